// The incoming-invoice editor's purchase documents on the header's right-hand side: the
// requester of a purchase without order, the product reception, the financial rule of a
// customer return, and the expense contract with its instalment.
#include "U_Nota_Entrada_Detalhe_Novo.h"

#include "ComCtrls.h"
#include "DBCtrls.h"
#include "DetalheNotaRotinas.h"
#include "RateioNota.h"
#include "U_ERP_Consultas.h"
#include "U_ERP_Sessao.h"
#include "U_Nota_Entrada_Novo.h"
#include "U_PesquisaGlobal.h"
#include "U_PesquisaGlobal5.h"

using namespace erp::incoming;
using namespace notaentrada::detalhe;

void TF_Nota_Entrada_Detalhe_Novo::ConfiguraSolicitante()
{
    utiliza_workflow = Valor(QStringLiteral("SELECT coalesce(max(ativo), 0) FROM erp_ger.grupo_workflow WHERE id_tabela_base = 1"))
                           .toInt();
    pnSolicitante->SetVisible(utiliza_workflow == 1 && obriga_ordem_compra == 0 && contrato_despesa == 0);
}

bool TF_Nota_Entrada_Detalhe_Novo::VerificaRegraFinanceira()
{
    if (cxDB_RegraFinanceira->isHidden() || !H("REGRA_FINANCEIRA_DEVOLUCAO")->AsString().trimmed().isEmpty())
        return true;
    const bool boletins = !Valor(QStringLiteral("SELECT 1 FROM erp_ven.boletim_ocorrencia_dev WHERE sequencial_nota_entrada = :N "
                                                "AND coalesce(operacao, '') <> 'R' LIMIT 1"),
                                 {{QStringLiteral("N"), Chave()}})
                               .isNull();
    if (!boletins)
        return true;
    MessageDlg(QStringLiteral("Atenção! Para continuar escolha a Regra Financeira na aba Dados!"), mtWarning, {mbOK});
    return false;
}

bool TF_Nota_Entrada_Detalhe_Novo::VerificaNovaDevolucaoFinanceira()
{
    const QVariant inicio = RetornaConfiguracao(QStringLiteral("INICIO_NOVA_DEV_FINANCEIRA"));
    return !inicio.isNull() && !inicio.toString().isEmpty() && !H("DATA_ENTRADA")->IsNull() &&
           DateTimeToQDate(H("DATA_ENTRADA")->AsDateTime()) >= inicio.toDate();
}

void TF_Nota_Entrada_Detalhe_Novo::b_solicitanteClick(TObject *)
{
    if (!b_solicitante->Enabled())
        return;
    if (isVisible() && DBEdit11->isEnabled())
        DBEdit11->SetFocus();
    F_PesquisaGlobal->Query->SQL.SetText(QStringLiteral(
        "SELECT f.nome AS \"Nome\", f.codigo_funcionario AS \"Código\"\n"
        "  FROM erp_rh.funcionario f JOIN erp_ven.entidade e ON e.id_entidade = f.id_entidade\n"
        " WHERE upper(f.nome) LIKE :WordSearch ORDER BY f.nome"));
    F_PesquisaGlobal->ResultField = 2;
    F_PesquisaGlobal->WordSearch = true;
    const QVariant codigo = F_PesquisaGlobal->Open();
    if (codigo.isNull())
        return;
    EditaCabecalho();
    H("CODIGO_FUNCIONARIO")->SetAsVariant(codigo);
    DBEdit11Exit(DBEdit11);
}

void TF_Nota_Entrada_Detalhe_Novo::DBEdit11Exit(TObject *)
{
    TQuery &h = Lista->Q_Nota_Entrada;
    if (h.State() != dsInsert && h.State() != dsEdit)
        return;
    TQuery q;
    q.SQL.SetText(QStringLiteral("SELECT nome, id_entidade FROM erp_rh.funcionario WHERE codigo_funcionario = :F"));
    q.ParamByName(QStringLiteral("F"))->SetAsVariant(H("CODIGO_FUNCIONARIO")->Value());
    q.Open();
    H("NOME")->SetAsVariant(q.IsEmpty() ? QVariant() : q.Fields[0]->Value());
    if (!q.IsEmpty() && !q.Fields[0]->IsNull() && !q.Fields[1]->IsNull() && EntidadeAtiva(q.Fields[1]->AsLargeInt()) == 0) {
        if (isVisible() && DBEdit11->isEnabled())
            DBEdit11->SetFocus();
        RecusaNota(QStringLiteral("Atenção! Esse Solicitante encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "));
    }
}

namespace {
// Receptions of the company and of the supplier's entity whose invoice has not been entered yet.
const char *kRecepcoesLivres =
    "SELECT r.id_recepcao_produto AS \"Código Recepção\", r.data_recepcao AS \"Data\", r.numero_romaneio AS \"Nº Romaneio\"\n"
    "  FROM erp_ven.recepcao_produto r\n"
    " WHERE r.codigo_empresa = :EMPRESA\n"
    "   AND r.id_entidade = (SELECT id_entidade FROM erp_mat.fornecedor WHERE codigo_fornecedor = :FORNECEDOR)\n"
    "   AND NOT EXISTS (SELECT 1 FROM erp_mat.nota_entrada n WHERE n.nota_entrada = r.numero_nota_entrada\n"
    "                      AND n.serie = r.serie AND n.sequencial_nota_entrada <> :NOTA)\n";
}  // namespace

void TF_Nota_Entrada_Detalhe_Novo::b_recepcaoClick(TObject *)
{
    if (!b_recepcao->Enabled())
        return;
    if (isVisible() && DBEdit16->isEnabled())
        DBEdit16->SetFocus();
    const QVariant id = F_PesquisaGlobal5->Open(
        QString::fromUtf8(kRecepcoesLivres) +
            QStringLiteral("   AND NOT EXISTS (SELECT 1 FROM erp_mat.nota_entrada n WHERE n.id_recepcao_produto = r.id_recepcao_produto)"),
        1, 1, 1, pgWordSearch, {},
        {{QStringLiteral("EMPRESA"), H("CODIGO_EMPRESA")->Value()},
         {QStringLiteral("FORNECEDOR"), H("CODIGO_FORNECEDOR")->Value()},
         {QStringLiteral("NOTA"), Chave()}});
    if (id.isNull())
        return;
    EditaCabecalho();
    H("ID_RECEPCAO_PRODUTO")->SetAsVariant(id);
    DBEdit16Exit(DBEdit16);
}

void TF_Nota_Entrada_Detalhe_Novo::DBEdit16Exit(TObject *)
{
    TQuery &h = Lista->Q_Nota_Entrada;
    if ((h.State() != dsInsert && h.State() != dsEdit) || H("ID_RECEPCAO_PRODUTO")->IsNull())
        return;
    // A reception already linked to another invoice is refused, unless it is this invoice's own.
    const bool propria = h.State() == dsEdit && H("ID_RECEPCAO_PRODUTO")->Value() == m_recepcaoCarregada;
    TQuery q;
    q.SQL.SetText(QString::fromUtf8(kRecepcoesLivres) + QStringLiteral("   AND r.id_recepcao_produto = :R") +
                  (propria ? QString()
                           : QStringLiteral("\n   AND NOT EXISTS (SELECT 1 FROM erp_mat.nota_entrada n WHERE n.id_recepcao_produto = "
                                            "r.id_recepcao_produto AND n.sequencial_nota_entrada <> :NOTA)")));
    q.ParamByName(QStringLiteral("EMPRESA"))->SetAsVariant(H("CODIGO_EMPRESA")->Value());
    q.ParamByName(QStringLiteral("FORNECEDOR"))->SetAsVariant(H("CODIGO_FORNECEDOR")->Value());
    q.ParamByName(QStringLiteral("NOTA"))->SetAsLargeInt(Chave());
    q.ParamByName(QStringLiteral("R"))->SetAsVariant(H("ID_RECEPCAO_PRODUTO")->Value());
    q.Open();
    if (q.IsEmpty()) {
        H("ID_RECEPCAO_PRODUTO")->Clear();
        if (isVisible() && DBEdit16->isEnabled())
            DBEdit16->SetFocus();
        RecusaNota(QStringLiteral("Recepção do Produto não informada no Sistema!"), mtWarning);
    }
}

namespace {

// The contract's titles still free for this invoice: not settled and not the instalment of another
// incoming invoice.
constexpr const char *kParcelasLivres =
    "  FROM erp_fin.titulo_pagar t\n"
    " WHERE t.data_baixa IS NULL\n"
    "   AND NOT EXISTS (SELECT 1 FROM erp_mat.nota_entrada n WHERE n.sequencial_titulo_pagar = t.sequencial_titulo_pagar\n"
    "                      AND n.sequencial_nota_entrada <> :NOTA)\n";

// The contracts with a value still pending for this invoice (the sum of their free titles above 0).
QString ContratosPendentes()
{
    return QStringLiteral("  FROM erp_fin.contrato k LEFT JOIN erp_fin.tipo_contrato tc ON tc.id_tipo_contrato = k.id_tipo_contrato\n"
                          "  JOIN (SELECT t.id_contrato, sum(t.valor) AS pendente\n") +
           QString::fromUtf8(kParcelasLivres) +
           QStringLiteral("         GROUP BY t.id_contrato) a ON a.id_contrato = k.id_contrato AND a.pendente > 0\n");
}

}  // namespace

void TF_Nota_Entrada_Detalhe_Novo::btnContratoClick(TObject *)
{
    if (!btnContrato->Enabled())
        return;
    if (isVisible() && DBEdit_Contrato->isEnabled())
        DBEdit_Contrato->SetFocus();
    if (H("CODIGO_FORNECEDOR")->IsNull()) {
        EditaCabecalho();
        for (const char *c : {"ID_CONTRATO", "DESCRICAO_CONTRATO", "VALOR_TITULO", "NUMERO_TITULO", "VENCIMENTO_PARCELA"})
            H(c)->Clear();
        RecusaNota(QStringLiteral("É necessário informar o fornecedor!"), mtWarning);
    }
    CriaPesquisasGlobais();
    const QVariant id = F_PesquisaGlobal5->Open(
        QStringLiteral("SELECT k.id_contrato AS \"Contrato\", k.descricao AS \"Descrição\", k.id_tipo_contrato AS \"Tipo\",\n"
                       "       tc.descricao AS \"Descrição Tipo\", to_char(a.pendente, 'FM999G999G990D90') AS \"Valor Pendente\"\n") +
            ContratosPendentes() + QStringLiteral(" WHERE k.codigo_fornecedor = :FORNECEDOR ORDER BY k.id_contrato"),
        1, 1, 1, pgWordSearch, {},
        {{QStringLiteral("FORNECEDOR"), H("CODIGO_FORNECEDOR")->Value()}, {QStringLiteral("NOTA"), Chave()}});
    if (id.isNull())
        return;
    EditaCabecalho();
    H("ID_CONTRATO")->SetAsVariant(id);
    edtContratoExit(DBEdit_Contrato);
}

void TF_Nota_Entrada_Detalhe_Novo::edtContratoExit(TObject *)
{
    const QString situacao = H("SITUACAO")->AsString();
    if (situacao != QLatin1String("A") && situacao != QLatin1String("D"))
        return;
    auto limpa = [this] {
        EditaCabecalho();
        for (const char *c : {"ID_CONTRATO", "DESCRICAO_CONTRATO", "VALOR_TITULO", "NUMERO_TITULO", "VENCIMENTO_PARCELA"})
            H(c)->Clear();
    };
    if (H("ID_CONTRATO")->IsNull()) {
        limpa();
        H("SEQUENCIAL_TITULO_PAGAR")->Clear();
        return;
    }
    if (H("CODIGO_FORNECEDOR")->IsNull()) {
        limpa();
        RecusaNota(QStringLiteral("É necessário informar o fornecedor!"), mtWarning);
    }
    TQuery q;
    q.SQL.SetText(QStringLiteral("SELECT substr(upper(trim(k.descricao)), 1, 250)\n") + ContratosPendentes() +
                  QStringLiteral(" WHERE k.id_contrato = :CONTRATO"));
    q.ParamByName(QStringLiteral("NOTA"))->SetAsLargeInt(Chave());
    q.ParamByName(QStringLiteral("CONTRATO"))->SetAsVariant(H("ID_CONTRATO")->Value());
    q.Open();
    EditaCabecalho();
    if (q.IsEmpty())
        H("DESCRICAO_CONTRATO")->Clear();
    else
        H("DESCRICAO_CONTRATO")->SetAsString(q.Fields[0]->AsString());
    if (isVisible() && edtParcela->isEnabled())
        edtParcela->SetFocus();
}

void TF_Nota_Entrada_Detalhe_Novo::btnParcelaClick(TObject *)
{
    if (!btnParcela->Enabled())
        return;
    if (isVisible() && edtParcela->isEnabled())
        edtParcela->SetFocus();
    if (H("ID_CONTRATO")->IsNull()) {
        EditaCabecalho();
        H("NUMERO_TITULO")->Clear();
        RecusaNota(QStringLiteral("É necessário informar o contrato antes de pesquisar a parcela!"), mtWarning);
    }
    CriaPesquisasGlobais();
    const QVariant id = F_PesquisaGlobal5->Open(
        QStringLiteral("SELECT t.sequencial_titulo_pagar AS \"Sequencial\", t.numero_titulo AS \"Número Título\",\n"
                       "       t.data_vencimento::date AS \"Data Vencimento\", to_char(t.valor, 'FM999G999G990D90') AS \"Valor\"\n") +
            QString::fromUtf8(kParcelasLivres) + QStringLiteral("   AND t.id_contrato = :CONTRATO ORDER BY t.data_vencimento DESC"),
        1, 2, 1, pgWordSearch, {},
        {{QStringLiteral("CONTRATO"), H("ID_CONTRATO")->Value()}, {QStringLiteral("NOTA"), Chave()}});
    if (id.isNull())
        return;
    TQuery q;
    q.SQL.SetText(QStringLiteral("SELECT numero_titulo FROM erp_fin.titulo_pagar WHERE sequencial_titulo_pagar = :TITULO"));
    q.ParamByName(QStringLiteral("TITULO"))->SetAsVariant(id);
    q.Open();
    EditaCabecalho();
    H("SEQUENCIAL_TITULO_PAGAR")->SetAsVariant(id);
    if (q.IsEmpty())
        H("NUMERO_TITULO")->Clear();
    else
        H("NUMERO_TITULO")->SetAsString(q.Fields[0]->AsString());
    edtParcelaExit(edtParcela);
}

void TF_Nota_Entrada_Detalhe_Novo::edtParcelaExit(TObject *)
{
    const QString situacao = H("SITUACAO")->AsString();
    if (situacao != QLatin1String("A") && situacao != QLatin1String("D"))
        return;
    if (H("NUMERO_TITULO")->AsString().trimmed().isEmpty()) {
        EditaCabecalho();
        for (const char *c : {"SEQUENCIAL_TITULO_PAGAR", "NUMERO_TITULO", "VALOR_TITULO"})
            H(c)->Clear();
        return;
    }
    if (H("ID_CONTRATO")->IsNull()) {
        EditaCabecalho();
        for (const char *c : {"NUMERO_TITULO", "SEQUENCIAL_TITULO_PAGAR", "VALOR_TITULO"})
            H(c)->Clear();
        RecusaNota(QStringLiteral("É necessário informar o contrato!"), mtWarning);
    }
    // With an instalment key set, that title is shown again; otherwise the typed number is looked up.
    const bool porChave = !H("SEQUENCIAL_TITULO_PAGAR")->IsNull();
    TQuery q;
    q.SQL.SetText(QStringLiteral("SELECT t.data_vencimento::date, t.numero_titulo, t.valor\n") + QString::fromUtf8(kParcelasLivres) +
                  (porChave ? QStringLiteral("   AND t.sequencial_titulo_pagar = :TITULO\n")
                            : QStringLiteral("   AND t.id_contrato = :CONTRATO AND t.numero_titulo = :NUMERO\n")) +
                  QStringLiteral(" ORDER BY t.data_vencimento, t.numero_titulo DESC LIMIT 1"));
    q.ParamByName(QStringLiteral("NOTA"))->SetAsLargeInt(Chave());
    if (porChave) {
        q.ParamByName(QStringLiteral("TITULO"))->SetAsVariant(H("SEQUENCIAL_TITULO_PAGAR")->Value());
    } else {
        q.ParamByName(QStringLiteral("CONTRATO"))->SetAsVariant(H("ID_CONTRATO")->Value());
        q.ParamByName(QStringLiteral("NUMERO"))->SetAsString(H("NUMERO_TITULO")->AsString().trimmed());
    }
    q.Open();
    if (q.IsEmpty())
        return;
    EditaCabecalho();
    H("VENCIMENTO_PARCELA")->SetAsDateTime(q.Fields[0]->AsDateTime());
    H("NUMERO_TITULO")->SetAsString(q.Fields[1]->AsString());
    H("VALOR_TITULO")->SetAsCurrency(q.Fields[2]->AsCurrency());
}

void TF_Nota_Entrada_Detalhe_Novo::edtDataVencimentoExit(TObject *)
{
    if (contrato_despesa != 1)
        return;
    if (H("VENCIMENTO_PARCELA")->IsNull() || H("VENCIMENTO_PARCELA")->AsDateTime() < H("DATA_ENTRADA")->AsDateTime())
        RecusaNota(QStringLiteral("Atenção! A data de entrada da nota não pode ser maior que a data de vencimento da parcela do "
                                  "título do contrato!"));
}
