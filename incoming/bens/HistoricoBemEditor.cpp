#include "HistoricoBemEditor.h"

#include "Buttons.h"
#include "ComCtrls.h"
#include "DBCtrls.h"
#include "DBGrids.h"
#include "Dialogs.h"
#include "Exceptions.h"
#include "TDatabase.h"
#include "TField.h"
#include "U_ERP_Consultas.h"
#include "U_Nota_Entrada_Detalhe_Novo.h"
#include "U_Nota_Entrada_Novo.h"
#include "U_PesquisaGlobal.h"

#include <QBoxLayout>
#include <QFormLayout>

namespace {

// The invoice's assets named by its items' cost distribution.
const char *kBensDaNota =
    "SELECT b.id_bem, b.codigo_bem, b.descricao FROM erp_fis.bem b\n"
    " WHERE EXISTS (SELECT 1 FROM erp_mat.objeto_custo_item_entrada o\n"
    "                WHERE o.id_bem = b.id_bem AND o.sequencial_nota_entrada = :N)\n";

}  // namespace

TF_Nota_Entrada_Detalhe_Historico_Equipamento_Novo::TF_Nota_Entrada_Detalhe_Historico_Equipamento_Novo(QObject *AOwner,
                                                                                                         TDataSource *ds)
    : TF_DetailGrid2(AOwner)
{
    SetName(QStringLiteral("F_Nota_Entrada_Detalhe_Historico_Equipamento_Novo"));
    SetCaption(QStringLiteral("Detalhes Histórico do Equipamento"));
    auto *f = new QFormLayout;
    DBEdit_Bem = new TDBEdit(this, QStringLiteral("DBEdit_Bem"));
    DBEdit_Bem->SetDataSource(ds);
    DBEdit_Bem->SetDataField(QStringLiteral("CODIGO_BEM"));
    DBText_Descricao = new TDBText(this, QStringLiteral("DBText_Descricao"));
    DBText_Descricao->SetDataSource(ds);
    DBText_Descricao->SetDataField(QStringLiteral("DESCRICAO"));
    auto *bem = new QHBoxLayout;
    bem->addWidget(DBEdit_Bem);
    b_bem = new TSpeedButton(this, QStringLiteral("b_bem"));
    b_bem->SetCaption(QStringLiteral("..."));
    DBEdit_Bem->SetLookupButton(b_bem);
    bem->addWidget(b_bem);
    bem->addWidget(DBText_Descricao, 1);
    f->addRow(QStringLiteral("Bem"), bem);
    DBMemo_Observacoes = new TDBMemo(this, QStringLiteral("DBMemo_Observacoes"));
    DBMemo_Observacoes->SetDataSource(ds);
    DBMemo_Observacoes->SetDataField(QStringLiteral("OBSERVACOES"));
    f->addRow(QStringLiteral("Observação"), DBMemo_Observacoes);
    ClientLayout()->addLayout(f);
    DBEdit_Bem->OnExit = [this](TObject *) { DBEdit_BemExit(); };
    b_bem->OnClick = [this](TObject *) { b_bemClick(); };
    FirstTabField = DBEdit_Bem;
    resize(560, 300);
}

bool TF_Nota_Entrada_Detalhe_Historico_Equipamento_Novo::DBEdit_BemExit()
{
    TDataSet *d = MainTable;
    if (!d || (d->State() != dsInsert && d->State() != dsEdit))
        return true;
    const QString codigo = d->FieldByName(QStringLiteral("CODIGO_BEM"))->AsString().trimmed();
    if (codigo.isEmpty())
        return true;
    TQuery q;
    q.SQL.SetText(QString::fromLatin1(kBensDaNota) + QStringLiteral("   AND b.codigo_bem = :C"));
    q.ParamByName(QStringLiteral("N"))->SetAsLargeInt(SequencialNotaEntrada);
    q.ParamByName(QStringLiteral("C"))->SetAsString(codigo);
    q.Open();
    if (q.IsEmpty()) {
        MessageDlg(QStringLiteral("Bem Inválido! Não existe lançamento para o mesmo nesta nota !"), mtInformation, {mbOK});
        if (isVisible())
            DBEdit_Bem->SetFocus();
        return false;
    }
    d->FieldByName(QStringLiteral("ID_BEM"))->SetAsLargeInt(q.Fields[0]->AsLargeInt());
    d->FieldByName(QStringLiteral("CODIGO_BEM"))->SetAsString(q.Fields[1]->AsString());
    d->FieldByName(QStringLiteral("DESCRICAO"))->SetAsString(q.Fields[2]->AsString());
    return true;
}

void TF_Nota_Entrada_Detalhe_Historico_Equipamento_Novo::b_bemClick()
{
    if (!b_bem->isEnabled() || !MainTable)
        return;
    F_PesquisaGlobal->Query->SQL.SetText(
        QStringLiteral("SELECT x.codigo_bem AS \"Código\", x.descricao AS \"Descrição\", x.codigo_identificador AS \"Código "
                       "Identificador\" FROM (\n") +
        QString::fromLatin1(kBensDaNota).replace(QStringLiteral("b.id_bem, b.codigo_bem, b.descricao"),
                                                 QStringLiteral("b.id_bem, b.codigo_bem, b.descricao, b.codigo_identificador")) +
        QStringLiteral(") x WHERE upper(coalesce(x.descricao, '')) LIKE :WordSearch ORDER BY 2"));
    F_PesquisaGlobal->Query->ParamByName(QStringLiteral("N"))->SetAsLargeInt(SequencialNotaEntrada);
    F_PesquisaGlobal->ResultField = 1;
    F_PesquisaGlobal->WordSearch = true;
    const QVariant codigo = F_PesquisaGlobal->Open();
    if (codigo.isNull())
        return;
    MainTable->FieldByName(QStringLiteral("CODIGO_BEM"))->SetAsString(codigo.toString());
    DBEdit_BemExit();
}

THistoricoBemEditor::THistoricoBemEditor(TF_Nota_Entrada_Detalhe_Novo *ed) : QObject(ed), m_ed(ed)
{
    TabSheetEquipamento =
        new TTabSheet(ed->PageControl1, QStringLiteral("TabSheetEquipamento"), QStringLiteral("Histórico do Bem"));
    auto *v = new QVBoxLayout(TabSheetEquipamento);
    auto *b = new QHBoxLayout;
    BotaoNaBarra(b_AdicionaHistorico, TabSheetEquipamento, b, "b_AdicionaHistorico", "Adiciona", "Adiciona registro ");
    BotaoNaBarra(b_ModificaHist, TabSheetEquipamento, b, "b_ModificaHist", "Modifica", "Modifica registro ");
    BotaoNaBarra(b_ExcluiHistorico, TabSheetEquipamento, b, "b_ExcluiHistorico", "Exclui", "Exclui registro ");
    b->addStretch();
    v->addLayout(b);
    Q_HistoricoEquip.SetName(QStringLiteral("Q_HistoricoEquip"));
    Q_HistoricoEquip.SQL.SetText(QStringLiteral(
        "SELECT h.id_historico_nota_equipamento, h.sequencial_nota_entrada, h.id_bem, h.observacoes, b.codigo_bem,\n"
        "       b.descricao, rpad(coalesce(h.observacoes, ''), 50)::varchar(50) AS observacao\n"
        "  FROM erp_mat.historico_nota_equipamento h LEFT JOIN erp_fis.bem b ON b.id_bem = h.id_bem\n"
        " WHERE h.sequencial_nota_entrada = :SEQUENCIAL_NOTA_ENTRADA\n"
        " ORDER BY h.id_historico_nota_equipamento"));
    Q_HistoricoEquip.SetCachedUpdates(true);
    Upd_HistoricoEquip.InsertSQL.SetText(QStringLiteral(
        "INSERT INTO erp_mat.historico_nota_equipamento (id_historico_nota_equipamento, sequencial_nota_entrada, id_bem,\n"
        "       observacoes) VALUES (:ID_HISTORICO_NOTA_EQUIPAMENTO, :SEQUENCIAL_NOTA_ENTRADA, :ID_BEM, :OBSERVACOES)"));
    Upd_HistoricoEquip.ModifySQL.SetText(QStringLiteral(
        "UPDATE erp_mat.historico_nota_equipamento SET id_bem = :ID_BEM, observacoes = :OBSERVACOES\n"
        " WHERE id_historico_nota_equipamento = :OLD_ID_HISTORICO_NOTA_EQUIPAMENTO"));
    Upd_HistoricoEquip.DeleteSQL.SetText(QStringLiteral(
        "DELETE FROM erp_mat.historico_nota_equipamento WHERE id_historico_nota_equipamento = :OLD_ID_HISTORICO_NOTA_EQUIPAMENTO"));
    Q_HistoricoEquip.SetUpdateObject(&Upd_HistoricoEquip);
    Q_HistoricoEquip.AfterInsert = [this](TDataSet *d) {
        d->FieldByName(QStringLiteral("ID_HISTORICO_NOTA_EQUIPAMENTO"))
            ->SetAsLargeInt(ProximoSequencial(QStringLiteral("erp_mat.sq_historico_nota_equipamento")));
        d->FieldByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))
            ->SetAsLargeInt(m_ed->Chave());
    };
    Q_HistoricoEquip.BeforePost = [this](TDataSet *d) {
        // The asset must be named by the invoice's item cost distribution.
        TQuery q;
        q.SQL.SetText(QString::fromLatin1(kBensDaNota) + QStringLiteral("   AND b.id_bem = :B"));
        q.ParamByName(QStringLiteral("N"))->SetAsLargeInt(d->FieldByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->AsLargeInt());
        q.ParamByName(QStringLiteral("B"))->SetAsVariant(d->FieldByName(QStringLiteral("ID_BEM"))->AsVariant());
        q.Open();
        if (d->FieldByName(QStringLiteral("ID_BEM"))->IsNull() || q.IsEmpty()) {
            MessageDlg(QStringLiteral("Bem Inválido! Não existe lançamentos para o mesmo nesta nota !"), mtInformation, {mbOK});
            if (F_Historico && F_Historico->isVisible())
                F_Historico->DBEdit_Bem->SetFocus();
            Abort();
        }
        d->FieldByName(QStringLiteral("OBSERVACAO"))
            ->SetAsString(d->FieldByName(QStringLiteral("OBSERVACOES"))->AsString().left(40));
    };
    DS_HistoricoEquip.SetDataSet(&Q_HistoricoEquip);
    view_HistoricoEquip = new TDBGrid(TabSheetEquipamento, QStringLiteral("view_HistoricoEquip"));
    view_HistoricoEquip->SetDataSource(&DS_HistoricoEquip);
    view_HistoricoEquip->SetReadOnly(true);
    view_HistoricoEquip->AddColumn(QStringLiteral("CODIGO_BEM"), QStringLiteral("Bem"));
    view_HistoricoEquip->AddColumn(QStringLiteral("DESCRICAO"), QStringLiteral("Descrição"));
    view_HistoricoEquip->AddColumn(QStringLiteral("OBSERVACAO"), QStringLiteral("Observação"));
    m_grade = view_HistoricoEquip;
    v->addWidget(view_HistoricoEquip, 1);
    F_Historico = CreateForm<TF_Nota_Entrada_Detalhe_Historico_Equipamento_Novo>(ed, &DS_HistoricoEquip);
    b_AdicionaHistorico->OnClick = [this](TObject *) { b_AdicionaHistoricoClick(); };
    b_ModificaHist->OnClick = [this](TObject *) { b_ModificaHistClick(); };
    b_ExcluiHistorico->OnClick = [this](TObject *) { b_ExcluiHistoricoClick(); };
    view_HistoricoEquip->OnDblClick = [this](TObject *) {
        if (b_ModificaHist->isEnabled())
            b_ModificaHistClick();
    };
}

THistoricoBemEditor::~THistoricoBemEditor()
{
    if (m_grade)
        m_grade->SetDataSource(nullptr);
    if (F_Historico)
        F_Historico->Free();
}

void THistoricoBemEditor::AbreHistorico()
{
    TQuery &h = m_ed->Lista->Q_Nota_Entrada;
    Q_HistoricoEquip.Close();
    Q_HistoricoEquip.ParamByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))
        ->SetAsLargeInt(h.FieldByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->AsLargeInt());
    Q_HistoricoEquip.Open();
    const QString s = h.FieldByName(QStringLiteral("SITUACAO"))->AsString();
    const bool livre = s != QLatin1String("F") && s != QLatin1String("C") && s != QLatin1String("R");
    b_AdicionaHistorico->SetEnabled(livre);
    b_ModificaHist->SetEnabled(livre && !Q_HistoricoEquip.IsEmpty());
    b_ExcluiHistorico->SetEnabled(livre && !Q_HistoricoEquip.IsEmpty());
}

void THistoricoBemEditor::b_AdicionaHistoricoClick()
{
    if (!b_AdicionaHistorico->isEnabled())
        return;
    TQuery &h = m_ed->Lista->Q_Nota_Entrada;
    if (h.State() != dsEdit && h.State() != dsInsert)
        h.Edit();
    m_ed->Grava();
    if (h.State() != dsEdit && h.State() != dsInsert)
        h.Edit();
    F_Historico->SequencialNotaEntrada = h.FieldByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->AsLargeInt();
    F_Historico->NovoRegistro(&Q_HistoricoEquip);
    AbreHistorico();
}

void THistoricoBemEditor::b_ModificaHistClick()
{
    if (!b_ModificaHist->isEnabled() || Q_HistoricoEquip.IsEmpty())
        return;
    F_Historico->SequencialNotaEntrada =
        m_ed->Chave();
    F_Historico->AlteraRegistro(&Q_HistoricoEquip);
    AbreHistorico();
}

void THistoricoBemEditor::b_ExcluiHistoricoClick()
{
    if (!b_ExcluiHistorico->isEnabled() || Q_HistoricoEquip.IsEmpty())
        return;
    F_Historico->ExcluiRegistro(&Q_HistoricoEquip);
    AbreHistorico();
}
