#include "BoletimOcorrenciaEditor.h"

#include "Buttons.h"
#include "DBCtrls.h"
#include "DBGrids.h"
#include "DateTime.h"
#include "Dialogs.h"
#include "Exceptions.h"
#include "ExtCtrls.h"
#include "SituacaoNota.h"
#include "StdCtrls.h"
#include "TField.h"
#include "U_ERP_Sessao.h"
#include "U_Nota_Entrada_Detalhe_Novo.h"
#include "U_Nota_Entrada_Novo.h"
#include "U_PesquisaGlobal5.h"

#include <QBoxLayout>

namespace notaentrada {

namespace {

QVariant Primeiro(const QString &sql, std::initializer_list<std::pair<const char *, QVariant>> ps)
{
    TQuery q;
    q.SQL.SetText(sql);
    for (const auto &[n, v] : ps)
        q.ParamByName(QString::fromLatin1(n))->SetAsVariant(v);
    q.Open();
    return q.IsEmpty() ? QVariant() : q.Fields[0]->AsVariant();
}

}  // namespace

ValorBoletim ValorDoBoletim(qint64 boletim)
{
    TQuery q;
    q.SQL.SetText(QStringLiteral(
        "SELECT x.codigo_cliente, sum(x.valor) FROM (\n"
        "  SELECT ns.sequencial_nota_saida, b.sequencial_pedido, coalesce(ns.codigo_cliente, b.codigo_cliente) AS codigo_cliente,\n"
        "         round(sum(CASE WHEN coalesce(i.codigo_unidade_medida, '') IN ('KG', '') THEN coalesce(i.peso, 0)\n"
        "                        ELSE coalesce(i.quantidade, 0) END) * coalesce(i.valor_unitario, 0), 2) AS valor\n"
        "    FROM erp_ven.boletim_ocorrencia_dev b\n"
        "    JOIN erp_ven.boletim_ocorrencia_dev_item i ON i.id_boletim_ocorrencia_dev = b.id_boletim_ocorrencia_dev\n"
        "    LEFT JOIN erp_mat.nota_saida ns ON ns.sequencial_pedido = b.sequencial_pedido\n"
        "   WHERE b.id_boletim_ocorrencia_dev = :B AND coalesce(b.operacao, '') <> 'R'\n"
        "   GROUP BY ns.sequencial_nota_saida, b.sequencial_pedido, coalesce(ns.codigo_cliente, b.codigo_cliente),\n"
        "            i.sequencial_produto, i.valor_unitario, i.codigo_unidade_medida) x\n"
        " GROUP BY x.sequencial_nota_saida, x.sequencial_pedido, x.codigo_cliente\n"
        " ORDER BY x.sequencial_nota_saida NULLS LAST LIMIT 1"));
    q.ParamByName(QStringLiteral("B"))->SetAsLargeInt(boletim);
    q.Open();
    ValorBoletim v;
    if (!q.IsEmpty()) {
        v.existe = true;
        v.cliente = q.Fields[0]->AsVariant();
        v.valor = q.Fields[1]->AsCurrency();
    }
    return v;
}

bool BoletimPedidoCartao(qint64 nota)
{
    return !Primeiro(QStringLiteral("SELECT 1 FROM erp_ven.boletim_ocorrencia_dev b\n"
                                    "  JOIN erp_ven.pedido p ON p.sequencial_pedido = b.sequencial_pedido\n"
                                    "  JOIN erp_fin.especie_cobranca e ON e.id_especie_cobranca = p.id_especie_cobranca\n"
                                    " WHERE b.sequencial_nota_entrada = :N AND e.tipo = 'CT' LIMIT 1"),
                     {{"N", nota}})
                .isNull();
}

QString SqlBoletinsDisponiveis()
{
    return QStringLiteral(
        "SELECT b.id_boletim_ocorrencia_dev AS \"Número\", b.data AS \"Data\", b.sequencial_pedido AS \"Pedido\",\n"
        "       CASE WHEN b.gera_recepcao_fisica = 1 THEN 'Sim' ELSE 'Não' END AS \"Efetuar Devolução Física\",\n"
        "       b.codigo_cliente AS \"Código\", c.razao_social AS \"Cliente\"\n"
        "  FROM erp_ven.boletim_ocorrencia_dev b\n"
        "  LEFT JOIN erp_fin.cliente c ON c.codigo_cliente = b.codigo_cliente\n"
        " WHERE b.nota_entrada = 0 AND coalesce(b.operacao, '') <> 'R' AND b.codigo_empresa = :EMPRESA\n"
        "   AND (b.codigo_cliente = :CLIENTE OR c.cgc_matriz = :CGC)");
}

}  // namespace notaentrada

using namespace notaentrada;

namespace {

}  // namespace

TBoletimOcorrenciaEditor::TBoletimOcorrenciaEditor(TF_Nota_Entrada_Detalhe_Novo *ed) : QObject(ed), m_ed(ed)
{
    auto *painel = new TPanel(ed->gbBoletimOcorrencia, QStringLiteral("pnBoletins"));
    auto *v = new QVBoxLayout(painel);
    v->setContentsMargins(0, 0, 0, 0);
    auto *barra = new QHBoxLayout;
    BotaoNaBarra(SpeedButton8, painel, barra, "SpeedButton8", "Adiciona", "Adiciona registro ");
    BotaoNaBarra(SpeedButton9, painel, barra, "SpeedButton9", "Exclui", "Exclui registro ");
    barra->addStretch();
    v->addLayout(barra);
    Q_BO.SetName(QStringLiteral("Q_BO"));
    Q_BO.SQL.SetText(QStringLiteral(
        "SELECT b.id_boletim_ocorrencia_dev, b.data, b.sequencial_pedido, ns.nota_saida,\n"
        "       CASE b.operacao WHEN 'I' THEN 'Integral' WHEN 'P' THEN 'Parcial' END AS tipo_devolucao,\n"
        "       CASE WHEN b.gera_recepcao_fisica = 1 THEN 'Sim' ELSE 'Não' END AS devolucao_fisica\n"
        "  FROM erp_ven.boletim_ocorrencia_dev b JOIN erp_mat.nota_saida ns ON ns.sequencial_pedido = b.sequencial_pedido\n"
        " WHERE b.sequencial_nota_entrada = :SEQUENCIAL_NOTA_ENTRADA AND coalesce(b.operacao, '') <> 'R'\n"
        "UNION\n"
        "SELECT b.id_boletim_ocorrencia_dev, b.data, b.sequencial_pedido, ns.nota_saida,\n"
        "       CASE b.operacao WHEN 'I' THEN 'Integral' WHEN 'P' THEN 'Parcial' END,\n"
        "       CASE WHEN b.gera_recepcao_fisica = 1 THEN 'Sim' ELSE 'Não' END\n"
        "  FROM erp_ven.boletim_ocorrencia_dev b JOIN erp_mat.nota_saida ns ON ns.sequencial_nota_saida = b.sequencial_nota_saida\n"
        " WHERE b.sequencial_nota_entrada = :SEQUENCIAL_NOTA_ENTRADA AND coalesce(b.operacao, '') <> 'R'\n"
        "   AND b.opcao_devolucao IN ('C', 'N')\n"
        " ORDER BY 1, 4"));
    DS_BO.SetDataSet(&Q_BO);
    DS_BO.OnDataChange = [this](TDataSource *, TField *campo) {
        if (!campo)
            Habilita();
    };
    view_BO = new TDBGrid(painel, QStringLiteral("view_BO"));
    view_BO->SetDataSource(&DS_BO);
    view_BO->SetReadOnly(true);
    for (const auto &[campo, titulo] : std::initializer_list<std::pair<const char *, const char *>>{
             {"ID_BOLETIM_OCORRENCIA_DEV", "B.O."}, {"DATA", "Data"}, {"SEQUENCIAL_PEDIDO", "Pedido"}, {"NOTA_SAIDA", "N.F."},
             {"TIPO_DEVOLUCAO", "Tipo Devolução"}})
        view_BO->AddColumn(QString::fromLatin1(campo), QString::fromUtf8(titulo));
    view_BO->setMinimumHeight(70);
    view_BO->setMaximumHeight(110);
    m_grade = view_BO;
    v->addWidget(view_BO);
    if (auto *l = qobject_cast<QBoxLayout *>(ed->gbBoletimOcorrencia->layout()))
        l->addWidget(painel);
    SpeedButton8->OnClick = [this](TObject *) { SpeedButton8Click(); };
    SpeedButton9->OnClick = [this](TObject *) { SpeedButton9Click(); };
}

TBoletimOcorrenciaEditor::~TBoletimOcorrenciaEditor()
{
    if (m_grade)
        m_grade->SetDataSource(nullptr);
}

void TBoletimOcorrenciaEditor::AbreBoletins()
{
    const qint64 nota = m_ed->Chave();
    v_atualiza_boletim =
        Primeiro(QStringLiteral("SELECT coalesce(c.imprime_nota_devolucao, 0) FROM erp_mat.nota_entrada n\n"
                                "  JOIN erp_mat.categoria_nota_entrada c ON c.sequencial_categoria_entrada = n.sequencial_categoria_entrada\n"
                                " WHERE n.sequencial_nota_entrada = :N"),
                 {{"N", nota}})
            .toInt() == 0;
    Q_BO.Close();
    Q_BO.ParamByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->SetAsLargeInt(nota);
    Q_BO.Open();
    Habilita();
}

void TBoletimOcorrenciaEditor::Habilita()
{
    if (!m_ed->Lista->Q_Nota_Entrada.Active() || m_ed->Lista->Q_Nota_Entrada.IsEmpty())
        return;
    const QString s = m_ed->H("SITUACAO")->AsString();
    const bool livre = !notaentrada::SituacaoTravaNota(s);
    SpeedButton8->SetEnabled(livre);
    SpeedButton9->SetEnabled(livre && Q_BO.Active() && !Q_BO.IsEmpty());
}

void TBoletimOcorrenciaEditor::vincula(qint64 boletim, bool vincular)
{
    TQuery u;
    u.SQL.SetText(QStringLiteral("UPDATE erp_ven.boletim_ocorrencia_dev SET sequencial_nota_entrada = :N%1\n"
                                 " WHERE id_boletim_ocorrencia_dev = :B AND coalesce(operacao, '') <> 'R'")
                      .arg(v_atualiza_boletim ? (vincular ? QStringLiteral(", nota_entrada = 1") : QStringLiteral(", nota_entrada = 0"))
                                              : QString()));
    u.ParamByName(QStringLiteral("N"))->SetAsVariant(vincular ? QVariant(m_ed->Chave())
                                                              : QVariant());
    u.ParamByName(QStringLiteral("B"))->SetAsLargeInt(boletim);
    u.ExecSQL();
}

void TBoletimOcorrenciaEditor::PreencherDados(bool adiciona, qint64 boletim)
{
    const ValorBoletim v = ValorDoBoletim(boletim);
    TQuery &h = m_ed->Lista->Q_Nota_Entrada;
    if (h.State() != dsEdit && h.State() != dsInsert)
        h.Edit();
    const bool primeiro = adiciona && Q_BO.IsEmpty();
    if (!adiciona) {
        m_ed->H("TOTAL_PRODUTOS")->SetAsCurrency(m_ed->H("TOTAL_PRODUTOS")->AsCurrency() - v.valor);
    } else if (!primeiro) {
        m_ed->H("TOTAL_PRODUTOS")->SetAsCurrency(m_ed->H("TOTAL_PRODUTOS")->AsCurrency() + v.valor);
    } else {
        m_ed->H("CODIGO_CLIENTE")->SetAsVariant(v.cliente);
        m_ed->CarregaCliente(false);
        if (m_ed->H("DATA_EMISSAO")->IsNull())
            m_ed->H("DATA_EMISSAO")->SetAsDateTime(QDateToDateTime(DateTimeToQDate(DataHoraServidor())));
        m_ed->H("TOTAL_PRODUTOS")->SetAsCurrency(v.valor);
    }
    m_ed->H("VALOR_TOTAL")->SetAsCurrency(m_ed->H("TOTAL_PRODUTOS")->AsCurrency());
}

void TBoletimOcorrenciaEditor::regraFinanceira()
{
    if (!m_ed->cxDB_RegraFinanceira->isVisible())
        return;
    const bool cartao = BoletimPedidoCartao(m_ed->Chave());
    m_ed->cxDB_RegraFinanceira->setEnabled(!cartao);
    if (cartao) {
        TQuery &h = m_ed->Lista->Q_Nota_Entrada;
        if (h.State() != dsEdit && h.State() != dsInsert)
            h.Edit();
        m_ed->H("REGRA_FINANCEIRA_DEVOLUCAO")->SetAsString(QStringLiteral("R"));
    }
}

void TBoletimOcorrenciaEditor::SpeedButton8Click(const QVariant &escolhido)
{
    if (!SpeedButton8->isEnabled())
        return;
    QVariant boletim = escolhido;
    if (boletim.isNull()) {
        if (!F_PesquisaGlobal5)
            F_PesquisaGlobal5 = CreateForm<TF_PesquisaGlobal5>(Application);
        boletim = F_PesquisaGlobal5->Open(SqlBoletinsDisponiveis(), 1, 1, 1, pgWordSearch, {},
                                          {{QStringLiteral("EMPRESA"), m_ed->H("CODIGO_EMPRESA")->AsVariant()},
                                           {QStringLiteral("CLIENTE"), m_ed->H("CODIGO_CLIENTE")->AsVariant()},
                                           {QStringLiteral("CGC"), m_ed->H("CGC_CLIENTE")->AsVariant()}});
    }
    TQuery &h = m_ed->Lista->Q_Nota_Entrada;
    if (!boletim.isNull() && boletim.isValid()) {
        const qint64 b = boletim.toLongLong();
        if (m_ed->DBEdit_TotalProdutos->hasFocus())
            m_ed->DBEdit_ValorServico->setFocus();
        if (Primeiro(QStringLiteral("SELECT 1 FROM erp_ven.boletim_ocorrencia_dev_item i JOIN erp_ven.boletim_ocorrencia_dev b\n"
                                    "    ON b.id_boletim_ocorrencia_dev = i.id_boletim_ocorrencia_dev\n"
                                    " WHERE i.id_boletim_ocorrencia_dev = :B AND coalesce(b.operacao, '') <> 'R' LIMIT 1"),
                     {{"B", b}})
                .isNull()) {
            MessageDlg(QStringLiteral("Não foram encontrados itens para este B.O. selecionado ! Favor verificar este B.O. "),
                       mtWarning, {mbOK});
            return;
        }
        const Currency produtos = m_ed->H("TOTAL_PRODUTOS")->AsCurrency(), total = m_ed->H("VALOR_TOTAL")->AsCurrency();
        try {
            const bool primeiro = Q_BO.IsEmpty();
            PreencherDados(true, b);
            if (primeiro) {
                m_ed->Grava();
                if (h.State() != dsEdit && h.State() != dsInsert)
                    h.Edit();
            }
            vincula(b, true);
            AbreBoletins();
        } catch (const Exception &e) {
            try {
                vincula(b, false);
            } catch (const Exception &) {
            }
            if (h.State() != dsEdit && h.State() != dsInsert)
                h.Edit();
            m_ed->H("TOTAL_PRODUTOS")->SetAsCurrency(produtos);
            m_ed->H("VALOR_TOTAL")->SetAsCurrency(total);
            MessageDlg(QStringLiteral("Problemas ao adicionar o B.O.! ") + e.Message(), mtError, {mbOK});
            AbreBoletins();
        }
    }
    // The header's sums and weights from the items, whatever was chosen.
    m_ed->AtualizaValorNota();
    m_ed->Valor_Total(nullptr);
    m_ed->PesoNota();
    m_ed->vSelecao = true;
    try {
        m_ed->AbreItens();
    } catch (...) {
        m_ed->vSelecao = false;
        throw;
    }
    m_ed->vSelecao = false;
    regraFinanceira();
}

void TBoletimOcorrenciaEditor::SpeedButton9Click()
{
    if (!SpeedButton9->isEnabled() || !Q_BO.Active() || Q_BO.IsEmpty())
        return;
    const qint64 b = Q_BO.FieldByName(QStringLiteral("ID_BOLETIM_OCORRENCIA_DEV"))->AsLargeInt();
    try {
        if (MessageDlg(QStringLiteral("Deseja excluir o registro selecionado?"), mtConfirmation, {mbYes, mbNo}) == mrYes) {
            vincula(b, false);
            PreencherDados(false, b);
        }
        AbreBoletins();
        regraFinanceira();
    } catch (const Exception &e) {
        vincula(b, true);
        MessageDlg(QStringLiteral("Problemas ao excluir o B.O.! ") + e.Message(), mtError, {mbOK});
        AbreBoletins();
    }
}
