#include "OrdemCompraAnimaisEditor.h"

#include "Buttons.h"
#include "ConsultaItemEntrada.h"
#include "DBGrids.h"
#include "Dialogs.h"
#include "SituacaoNota.h"
#include "StdCtrls.h"
#include "TDatabase.h"
#include "TField.h"
#include "U_ERP_Consultas.h"
#include "U_Nota_Entrada_Detalhe_Novo.h"
#include "U_Nota_Entrada_Novo.h"
#include "U_PesquisaGlobal5.h"

#include <QBoxLayout>

namespace notaentrada {

bool PossuiOrdemCompraAnimais(qint64 nota)
{
    TQuery q;
    q.SQL.SetText(QStringLiteral("SELECT 1 FROM erp_mat.nota_entrada_ordem_compra_gado WHERE sequencial_nota_entrada = :N LIMIT 1"));
    q.ParamByName(QStringLiteral("N"))->SetAsLargeInt(nota);
    q.Open();
    return !q.IsEmpty();
}

QString SqlOrdensCompraAnimais(bool foraDaNota)
{
    return QStringLiteral(
               "SELECT o.id_ordem_compra_gado AS \"Número\", to_char(o.valor_total, 'FM999G999G999D90') AS \"Valor\",\n"
               "       o.id_entidade_proprietario AS \"Código\", e.nome AS \"Pecuarista\", pr.descricao AS \"Propriedade\"\n"
               "  FROM erp_pec.ordem_compra_gado o\n"
               "  LEFT JOIN erp_ven.entidade e ON e.id_entidade = o.id_entidade_proprietario\n"
               "  LEFT JOIN erp_pec.propriedade_rural pr ON pr.id_propriedade = o.id_propriedade\n"
               " WHERE o.valor_total > 0\n") +
           (foraDaNota ? QStringLiteral("   AND NOT EXISTS (SELECT 1 FROM erp_mat.nota_entrada_ordem_compra_gado l\n"
                                        "                    WHERE l.id_ordem_compra_gado = o.id_ordem_compra_gado "
                                        "AND l.sequencial_nota_entrada = :N)\n")
                       : QString()) +
           QStringLiteral(" ORDER BY o.data_emissao DESC NULLS LAST, o.id_ordem_compra_gado DESC");
}

}  // namespace notaentrada

namespace {

void Edita(TQuery &h)
{
    if (h.State() != dsEdit && h.State() != dsInsert)
        h.Edit();
}

}  // namespace

TOrdemCompraAnimaisEditor::TOrdemCompraAnimaisEditor(TF_Nota_Entrada_Detalhe_Novo *ed) : QObject(ed), m_ed(ed)
{
    QWidget *grupo = ed->gbOrdemCompraAnimais;
    auto *v = new QVBoxLayout;
    v->setContentsMargins(0, 0, 0, 0);
    auto *barra = new QHBoxLayout;
    BotaoNaBarra(btnAdicionaOc, grupo, barra, "btnAdicionaOc", "Adiciona", "Adiciona registro ");
    BotaoNaBarra(btnExcluiOc, grupo, barra, "btnExcluiOc", "Exclui", "Exclui registro ");
    barra->addStretch();
    v->addLayout(barra);
    qryOrdCompAnimais.SetName(QStringLiteral("qryOrdCompAnimais"));
    qryOrdCompAnimais.SQL.SetText(QStringLiteral(
        "SELECT l.id_nota_entrada_ord_comp_gado, l.sequencial_nota_entrada, l.id_ordem_compra_gado,\n"
        "       o.id_entidade_proprietario AS id_pecuarista, e.nome AS pecuarista, pr.descricao AS propriedade, o.valor_total\n"
        "  FROM erp_mat.nota_entrada_ordem_compra_gado l\n"
        "  LEFT JOIN erp_pec.ordem_compra_gado o ON o.id_ordem_compra_gado = l.id_ordem_compra_gado\n"
        "  LEFT JOIN erp_ven.entidade e ON e.id_entidade = o.id_entidade_proprietario\n"
        "  LEFT JOIN erp_pec.propriedade_rural pr ON pr.id_propriedade = o.id_propriedade\n"
        " WHERE l.sequencial_nota_entrada = :SEQUENCIAL_NOTA_ENTRADA\n"
        " ORDER BY l.id_nota_entrada_ord_comp_gado"));
    qryOrdCompAnimais.SetCachedUpdates(true);
    updOrdCompAnimais.InsertSQL.SetText(QStringLiteral(
        "INSERT INTO erp_mat.nota_entrada_ordem_compra_gado (id_nota_entrada_ord_comp_gado, sequencial_nota_entrada,\n"
        "       id_ordem_compra_gado) VALUES (:ID_NOTA_ENTRADA_ORD_COMP_GADO, :SEQUENCIAL_NOTA_ENTRADA, :ID_ORDEM_COMPRA_GADO)"));
    updOrdCompAnimais.ModifySQL.SetText(QStringLiteral(
        "UPDATE erp_mat.nota_entrada_ordem_compra_gado SET id_ordem_compra_gado = :ID_ORDEM_COMPRA_GADO\n"
        " WHERE id_nota_entrada_ord_comp_gado = :OLD_ID_NOTA_ENTRADA_ORD_COMP_GADO"));
    updOrdCompAnimais.DeleteSQL.SetText(QStringLiteral(
        "DELETE FROM erp_mat.nota_entrada_ordem_compra_gado WHERE id_nota_entrada_ord_comp_gado = :OLD_ID_NOTA_ENTRADA_ORD_COMP_GADO"));
    qryOrdCompAnimais.SetUpdateObject(&updOrdCompAnimais);
    qryOrdCompAnimais.AfterOpen = [](TDataSet *d) {
        if (TField *f = d->FindField(QStringLiteral("VALOR_TOTAL")))
            f->SetDisplayFormat(QStringLiteral("###,###,##0.00"));
    };
    qryOrdCompAnimais.AfterPost = [this](TDataSet *) { Grava(); };
    qryOrdCompAnimais.AfterDelete = [this](TDataSet *) { Grava(); };
    dsOrdCompAnimais.SetDataSet(&qryOrdCompAnimais);
    dsOrdCompAnimais.OnDataChange = [this](TDataSource *, TField *campo) {
        if (!campo)
            Habilita();
    };
    view_OrdCompAnimais = new TDBGrid(grupo, QStringLiteral("view_OrdCompAnimais"));
    view_OrdCompAnimais->SetDataSource(&dsOrdCompAnimais);
    view_OrdCompAnimais->SetReadOnly(true);
    for (const auto &[campo, titulo] : std::initializer_list<std::pair<const char *, const char *>>{
             {"ID_ORDEM_COMPRA_GADO", "Número"}, {"PECUARISTA", "Pecuarista"}, {"PROPRIEDADE", "Propriedade"},
             {"VALOR_TOTAL", "Valor"}})
        view_OrdCompAnimais->AddColumn(QString::fromLatin1(campo), QString::fromUtf8(titulo));
    view_OrdCompAnimais->setMinimumHeight(70);
    view_OrdCompAnimais->setMaximumHeight(110);
    m_grade = view_OrdCompAnimais;
    v->addWidget(view_OrdCompAnimais);
    if (auto *l = qobject_cast<QBoxLayout *>(grupo->layout()))
        l->addLayout(v, 1);
    btnAdicionaOc->OnClick = [this](TObject *) { btnAdicionaOcClick(); };
    btnExcluiOc->OnClick = [this](TObject *) { btnExcluiOcClick(); };
}

TOrdemCompraAnimaisEditor::~TOrdemCompraAnimaisEditor()
{
    if (m_grade)
        m_grade->SetDataSource(nullptr);
}

void TOrdemCompraAnimaisEditor::Abre()
{
    qryOrdCompAnimais.Close();
    qryOrdCompAnimais.ParamByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))
        ->SetAsLargeInt(m_ed->Chave());
    qryOrdCompAnimais.Open();
    Habilita();
}

void TOrdemCompraAnimaisEditor::Habilita()
{
    TQuery &h = m_ed->Lista->Q_Nota_Entrada;
    if (!h.Active() || h.IsEmpty())
        return;
    const QString s = m_ed->H("SITUACAO")->AsString();
    const bool livre = !notaentrada::SituacaoTravaNota(s);
    btnAdicionaOc->SetEnabled(livre);
    btnExcluiOc->SetEnabled(livre && qryOrdCompAnimais.Active() && !qryOrdCompAnimais.IsEmpty());
}

void TOrdemCompraAnimaisEditor::Grava()
{
    item_entrada::GravaNaHora(qryOrdCompAnimais);
}

void TOrdemCompraAnimaisEditor::btnAdicionaOcClick(const QVariant &escolhido)
{
    if (!btnAdicionaOc->isEnabled())
        return;
    TQuery &h = m_ed->Lista->Q_Nota_Entrada;
    // The header is saved before its first order is linked: the save does not ask for one yet.
    Edita(h);
    m_ed->valida_ordem_compra_animais = false;
    try {
        m_ed->Grava();
    } catch (...) {
        m_ed->valida_ordem_compra_animais = true;
        Edita(h);
        throw;
    }
    m_ed->valida_ordem_compra_animais = true;
    Edita(h);
    const qint64 nota = m_ed->Chave();
    QVariant ordem = escolhido;
    if (ordem.isNull()) {
        if (!F_PesquisaGlobal5)
            F_PesquisaGlobal5 = CreateForm<TF_PesquisaGlobal5>(Application);
        ordem = F_PesquisaGlobal5->Open(notaentrada::SqlOrdensCompraAnimais(true), 1, notaentrada::kBuscaOrdensCompraAnimais, 1,
                                        pgWordSearch, {}, {{QStringLiteral("N"), nota}});
    }
    try {
        if (!ordem.isNull() && ordem.isValid()) {
            qryOrdCompAnimais.Insert();
            qryOrdCompAnimais.FieldByName(QStringLiteral("ID_NOTA_ENTRADA_ORD_COMP_GADO"))
                ->SetAsLargeInt(ProximoSequencial(QStringLiteral("erp_mat.sq_nota_entrada_ord_comp_gado")));
            qryOrdCompAnimais.FieldByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->SetAsLargeInt(nota);
            qryOrdCompAnimais.FieldByName(QStringLiteral("ID_ORDEM_COMPRA_GADO"))->SetAsLargeInt(ordem.toLongLong());
            qryOrdCompAnimais.Post();
        }
    } catch (...) {
        if (qryOrdCompAnimais.State() == dsInsert)
            qryOrdCompAnimais.Cancel();
        qryOrdCompAnimais.CancelUpdates();
        Abre();
        throw;
    }
    Abre();
}

void TOrdemCompraAnimaisEditor::btnExcluiOcClick()
{
    if (!btnExcluiOc->isEnabled() || !qryOrdCompAnimais.Active() || qryOrdCompAnimais.IsEmpty())
        return;
    if (MessageDlg(QStringLiteral("Deseja excluir registro?"), mtConfirmation, {mbYes, mbNo}) != mrYes)
        return;
    try {
        qryOrdCompAnimais.Delete();
    } catch (...) {
        qryOrdCompAnimais.CancelUpdates();
        Abre();
        throw;
    }
    Abre();
}
