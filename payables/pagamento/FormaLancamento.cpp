#include "FormaLancamento.h"

#include "TField.h"
#include "TQuery.h"
#include "U_ERP_Consultas.h"

#include <functional>

namespace pagamento {

namespace {

using E = EntradaFormaLancamento;

const QStringList CamposConta = {"CODIGO_AGENCIA_FORNECEDOR", "DIGITO_AGENCIA_FORNECEDOR", "CONTA_CORRENTE",
                                 "DIGITO_CONTA_CORRENTE"};

void Limpa(RegistroModalidade &r, const QStringList &colunas)
{
    for (const QString &c : colunas)
        r.define(c, QVariant());
}

QString Banco3(qint64 banco) { return QString::number(banco).rightJustified(3, u'0'); }

void LimpaInss(RegistroModalidade &r) { Limpa(r, {"CODIGO_PARAMETRO_PAG_INSS", "ID_PARAMETRO_PAGAMENTO_INSS"}); }
void LimpaContribuinte(RegistroModalidade &r) { Limpa(r, {"TIPO_CONTRIBUINTE", "ID_CONTRIBUINTE"}); }

bool Vazio(const QVariant &v) { return v.isNull() || v.toString().trimmed().isEmpty(); }

// The supplier's PIX key and key type, each only where the row has none.
void ChavePixDoFornecedor(RegistroModalidade &r, const TituloDaModalidade &t)
{
    for (const char *coluna : {"CHAVE_PIX", "TIPO_CHAVE"}) {
        if (!Vazio(r.valor(coluna)))
            continue;
        r.define(coluna, RetornaCampo(QStringLiteral("erp_mat.fornecedor"), QString::fromLatin1(coluna).toLower(),
                                      QStringLiteral("codigo_fornecedor"), t.codigoFornecedor)
                             .toString());
    }
}

// The supplier bank of a Santander launch: the one stored on this row, else the supplier
// register's, else the bank of the supplier's first active account.
void BancoFornecedorSantander(RegistroModalidade &r)
{
    TQuery q;
    q.SQL.SetText(QStringLiteral(
        "SELECT COALESCE((SELECT NULLIF(m.codigo_banco_fornecedor, '') FROM erp_fin.titulo_pagar_modalidade m "
        "                 WHERE m.id_titulo_pagar_modalidade = CAST(:MOD AS integer) LIMIT 1), "
        "                NULLIF(f.codigo_banco, ''), "
        "                (SELECT CAST(c.codigo_banco AS varchar) FROM erp_fin.conta_corrente_entidade c "
        "                 WHERE c.id_entidade = f.id_entidade AND c.ativa = 1 "
        "                 ORDER BY c.id_conta_corrente_entidade LIMIT 1)) "
        "FROM erp_fin.titulo_pagar t LEFT JOIN erp_mat.fornecedor f ON f.codigo_fornecedor = t.codigo_fornecedor "
        "WHERE t.sequencial_titulo_pagar = CAST(:TIT AS integer)"));
    q.ParamByName("TIT")->SetAsString(QString::number(r.sequencialTitulo));
    q.ParamByName("MOD")->SetAsString(QString::number(r.id));
    q.Open();
    if (q.IsEmpty())
        return;
    const qint64 banco = q.Fields[0]->AsString().trimmed().toLongLong();
    r.define("CODIGO_BANCO_FORNECEDOR", Banco3(banco));
    r.define("BANCO_CREDITO", RetornaCampo(QStringLiteral("erp_fin.banco"), QStringLiteral("nome"),
                                           QStringLiteral("codigo_banco"), banco)
                                  .toString());
}

const QList<E> ListaBradesco = {
    {"Cadastro de favorecidos \t", "99"},
    {"Cartão Salário\t", "04"},
    {"Cheque Pagamento / Administrativo\t", "02"},
    {"Crédito em Conta Corrente\t", "01"},
    {"Crédito em Conta Poupança\t", "05"},
    {"Débito em Conta Corrente\t", "50"},
    {"Depósito Judicial em Conta Corrente\t", "71"},
    {"Depósito Judicial em Poupança\t", "72"},
    {"DOC/TED\t", "03"},
    {"Extrato de Conta Corrente\t", "40"},
    {"Extrato de Conta Investimento\t", "73"},
    {"Extrato para Gestão de Caixa\t", "70"},
    {"Liquidação de Títulos do Próprio Banco", "30"},
    {"OP à Disposição\t", "10"},
    {"Pagamento com Autenticação\t", "20"},
    {"Pagamento de Contas e Tributos com Código de Barras\t", "11"},
    {"Pagamento de Títulos de Outros Bancos", "31"},
    {"Pix QR-CODE", "47"},
    {"Pix Transferência", "45"},
    {"TED - Mesma Titularidade \t", "43"},
    {"TED - Outra Titularidade \t", "41"},
    {"TED para Transferência de Conta Investimento\t", "44"},
    {"Tributo - DARF Normal\t", "16"},
    {"Tributo - DARF Simples\t", "18"},
    {"Tributo - DARJ\t", "21"},
    {"Tributo - DPVAT\t", "27"},
    {"Tributo - GARE-SP DR\t", "23"},
    {"Tributo - GARE-SP ICMS\t", "22"},
    {"Tributo - GARE-SP ITCMD\t", "24"},
    {"Tributo - GPS (Guia da Previdência Social)\t", "17"},
    {"Tributo - IPTU - Prefeituras\t", "19"},
    {"Tributo - IPVA\t", "25"},
    {"Tributo - Licenciamento\t", "26"},
};

const QList<E> ListaReal = {
    {"Crédito em Conta Corrente", "01"},
    {"Cheque Pagamento / Administrativo", "02"},
    {"DOC / TED", "03"},
    {"Recibo (OP à Disposição)", "10"},
    {"Pagamento de Contas e Tributos com Código de Barras", "11"},
    {"Tributo - DARF Normal", "16"},
    {"Tributo - GPS (Guia da Previdência Social)", "17"},
    {"Tributo - DARF Simples", "18"},
    {"Pagamento com Autenticação", "20"},
    {"Tributo - GARE SP ICMS", "22"},
    {"Tributo - GARE SP DR", "23"},
    {"Tributo - GARE SP ITCMD", "24"},
    {"Tributo - IPVA SP", "25"},
    {"Tributo - Licenciamento SP", "26"},
    {"Tributo - DPVAT SP", "27"},
    {"Liquidação de Títulos do Próprio Banco", "30"},
    {"Pagamento de Títulos de Outros Bancos", "31"},
    {"TED - Outra Titularidade", "41"},
    {"TED - Mesma Titularidade", "43"},
};

const QList<E> ListaUnibanco = {
    {"Crédito em Conta Corrente de Outros Bancos (DOC / TED)", "01"},
    {"Crédito em Conta Corrente do Unibanco", "02"},
    {"OCT (Ordem de Créd. por Teleprocessamento)/Cobrança Especial", "03"},
    {"Ordem Pagamento/Cheque Administrativo", "04"},
    {"Liquidação de Títulos do Próprio Banco", "30"},
    {"Pagamento de Títulos de Outros Bancos", "31"},
    {"Tributo - DARF Simples", "05"},
    {"Tributo - DARF Normal", "06"},
    {"Tributo - GPS (Guia da Previdência Social)", "07"},
};

const QList<E> ListaBrasil = {
    {"Crédito em Conta Corrente", "01"},
    {"Crédito Administrativo", "02"},
    {"DOC/TED - Documento de Crédito", "03"},
    {"Cartão Salário", "04"},
    {"Crédito em Conta Poupança", "05"},
    {"OP à disposição", "10"},
    {"Liquidação de Títulos do próprio Banco", "30"},
    {"Pagamento de Títulos de outros Bancos", "31"},
    {"Pagamento de Contas e Tributos com Código de Barras", "11"},
    {"Tributo - DARF Normal", "16"},
    {"Tributo - GPS (Guia da Previdência Social)", "17"},
    {"Tributo - DARF Simples", "18"},
    {"Tributo - DARJ", "21"},
    {"Tributo - GARE-SP ICMS", "22"},
    {"Tributo - GARE-SP DR", "23"},
    {"Tributo - GARE-SP ITCMD", "24"},
};

// Bradesco with the PAG-FOR layout (any layout but CNAB 240).
const QList<E> ListaPagfor = {
    {"Crédito Conta Corrente", "01"},
    {"Cheque OP - Ordem Pagamento", "02"},
    {"DOC - Documento Ordem de Crédito", "03"},
    {"Crédito Conta Corrente Real Time", "05"},
    {"TED CIP", "07"},
    {"TED STR", "08"},
    {"Título de Terceiro (Boleto Bancário)", "31"},
    {"Rastreamento de Titulo (DDA)", "30"},
};

const QList<E> ListaHsbc = {
    {"Crédito Conta Corrente", "01"},
    {"Crédito Administrativo", "02"},
    {"DOC - Documento de Crédito", "03"},
    {"Crédito em Conta Poupança", "05"},
    {"Emissão de Cheque Salário", "07"},
    {"Arrecadação de Tributos Federais", "34"},
    {"Liquidação de Títulos em Carteira de Cobrança no HSBC", "30"},
    {"Liquidação de Títulos em Carteira em outros Bancos", "31"},
};

const QList<E> ListaCitibank = {
    {"DOC COMPE", "071"},
    {"Transf. de fundos de uma conta Citibank para outra conta Citibank", "072"},
    {"Cheque administrativo", "073"},
    {"Pagamento de título bancário (Ficha de Compensação)", "081"},
    {"TED (novo)", "083"},
};

const QList<E> ListaItau = {
    {"CRÉDITO EM CONTA CORRENTE NO ITAÚ", "01"},
    {"CHEQUE PAGAMENTO/ADMINISTRATIVO", "02"},
    {"DOC \"C\"", "03"},
    {"CRÉDITO EM CONTA POUPANÇA NO ITAÚ", "05"},
    {"CRÉDITO EM CONTA CORRENTE DE MESMA TITULARIDADE", "06"},
    {"DOC \"D\"", "07"},
    {"ORDEM DE PAGAMENTO À DISPOSIÇÃO", "10"},
    {"PAGAMENTO DE CONCESSIONÁRIAS", "13"},
    {"DARF NORMAL", "16"},
    {"GPS - GUIA DA PREVIDÊNCIA SOCIAL", "17"},
    {"DARF SIMPLES", "18"},
    {"IPTU", "19"},
    {"GARE - SP ICMS", "22"},
    {"IPVA", "25"},
    {"DPVAT", "27"},
    {"GR-PR - COM CÓDIGO DE BARRAS", "28"},
    {"PAGAMENTO DE TÍTULOS EM COBRANÇA NO ITAÚ", "30"},
    {"PAGAMENTO DE TÍTULOS EM COBRANÇA EM OUTROS BANCOS", "31"},
    {"TED - OUTRO TITULAR", "41"},
    {"TED - MESMO TITULAR", "43"},
    {"CARTÃO SALÁRIO", "60"},
    {"PIX TRANSFERÊNCIA", "45"},
    {"PIX QR-CODE", "47"},
};

const QList<E> ListaSantander = {
    {"Crédito em Conta Corrente", "01"},
    {"Transferências para outros bancos (DOC, TED CIP e TED STR)", "03"},
    {"Crédito em Conta Poupança", "05"},
    {"Ordem de Pagamento/Recibo", "10"},
    {"Pagamento de Contas e Tributos com Código de Barras", "11"},
    {"Tributo - DARF Normal", "16"},
    {"Tributo - GPS (Guia da Previdência Social)", "17"},
    {"Tributo - DARF Simples", "18"},
    {"Caixa \"Autenticação\"", "20"},
    {"Tributo - GARE SP ICMS", "22"},
    {"Tributo - GARE SP DR", "23"},
    {"Tributo - GARE SP ITCMD", "24"},
    {"Tributo - IPVA SP, RS e MG", "25"},
    {"Tributo - LICENCIAMENTO SP, RS e MG", "26"},
    {"Tributo - DPVAT SP, RS e MG", "27"},
    {"Liquidação de Títulos do Próprio Banco", "30"},
    {"Liquidação de Títulos outros Bancos", "31"},
    {"Ordem de Crédito por Teleprocessamento - OCT", "35"},
};

// PIX launches clear what belongs to an account credit.
void PixTransferencia(RegistroModalidade &r, const TituloDaModalidade &t)
{
    ChavePixDoFornecedor(r, t);
    Limpa(r, {"CODIGO_BANCO_FORNECEDOR", "BANCO_CREDITO", "PIX_QRCODE"});
    Limpa(r, CamposConta);
}
void PixQrCode(RegistroModalidade &r)
{
    Limpa(r, {"CODIGO_BANCO_FORNECEDOR", "BANCO_CREDITO", "TIPO_CHAVE", "CHAVE_PIX"});
    Limpa(r, CamposConta);
}

int BancoDoRegistro(const RegistroModalidade &r) { return r.valor("CODIGO_BANCO").toInt(); }

} // namespace

const QList<EntradaFormaLancamento> &FormasLancamento(int banco, const QString &leiaute)
{
    static const QList<E> nenhuma;
    switch (banco) {
    case 237: return leiaute == LeiauteCnab240 ? ListaBradesco : ListaPagfor;
    case 399: return ListaHsbc;
    case 1: return ListaBrasil;
    case 356: return ListaReal;
    case 409: return ListaUnibanco;
    case 745: return ListaCitibank;
    case 341: return ListaItau;
    case 33: return ListaSantander;
    default: return nenhuma;
    }
}

TituloDaModalidade LeTituloDaModalidade(qint64 sequencialTitulo)
{
    TituloDaModalidade t;
    TQuery q;
    q.SQL.SetText(QStringLiteral("SELECT codigo_fornecedor, observacao_pagfor FROM erp_fin.titulo_pagar "
                                 "WHERE sequencial_titulo_pagar = :T"));
    q.ParamByName("T")->SetAsVariant(sequencialTitulo);
    q.Open();
    if (!q.IsEmpty()) {
        t.codigoFornecedor = q.Fields[0]->AsVariant().toLongLong();
        t.observacaoPagfor = q.Fields[1]->AsString();
    }
    return t;
}

ResultadoFormaLancamento AplicaFormaLancamento(RegistroModalidade &r, const QString &leiaute, int indice, bool novo,
                                               const TituloDaModalidade &titulo)
{
    ResultadoFormaLancamento res;
    const int banco = BancoDoRegistro(r);
    const QList<E> &lista = FormasLancamento(banco, leiaute);
    if (lista.isEmpty())
        return res;
    const bool escolhida = indice >= 0 && indice < lista.size();

    // Before the entry.
    if (banco == 356 || banco == 409 || banco == 745 || banco == 33)
        LimpaInss(r);
    if (banco == 745)
        Limpa(r, {"FINALIDADE_DOC", "CODIGO_COMPENSACAO"});
    if (banco == 33 && escolhida && indice != 0)
        BancoFornecedorSantander(r);

    // Defaults of a new row.
    if (novo) {
        // A person unless the document already on the row is a CNPJ.
        if (banco != 33)
            r.define("TIPO_PESSOA_FAVORECIDO", TipoPessoaDoDocumento(r.valor("CNPJ_CPF_FAVORECIDO")));
        if (banco == 237 || banco == 356 || banco == 341)
            r.define("TIPO_CONTRIBUINTE", QStringLiteral("2"));
        if (banco == 237)
            r.define("FINALIDADE_DOC", QStringLiteral("01"));
        if (banco == 356 || banco == 341 || banco == 33)
            r.define("FINALIDADE_DOC", QStringLiteral("20"));
        if (banco == 409)
            r.define("CODIGO_COMPENSACAO", QStringLiteral("5"));
    }

    if (!escolhida) {
        if (banco == 356)
            Limpa(r, {"RAZAO_SOCIAL_FAVORECIDO", "TIPO_PESSOA_FAVORECIDO"});
        return res;
    }
    const E &entrada = lista.at(indice);
    const QString &c = entrada.codigo;
    r.define("MODALIDADE_PAGAMENTO", c);
    r.define("DESCRICAO_MODALIDADE", entrada.texto);
    res.aplicada = true;

    if (banco == 1) {
        // Banco do Brasil: no INSS parameter; a new row is for the supplier ("20") unless the
        // entry says otherwise.
        LimpaInss(r);
        if (novo)
            r.define("FINALIDADE_DOC", QStringLiteral("20"));
        if (c == "01")
            r.define("CODIGO_BANCO_FORNECEDOR", Banco3(1));
        if (c == "02")
            Limpa(r, {"CONTA_CORRENTE", "DIGITO_CONTA_CORRENTE"});
        if (c == "01" || c == "02" || c == "03" || c == "04")
            LimpaContribuinte(r);
        if (c == "04")
            r.define("FINALIDADE_DOC", QStringLiteral("30"));
        if (c == "10") {
            Limpa(r, {"CODIGO_BANCO_FORNECEDOR", "BANCO_CREDITO"});
            Limpa(r, CamposConta);
        }
        if (novo && QStringList{"30", "31", "11", "16", "17", "18", "21", "22", "23", "24"}.contains(c))
            r.define("FINALIDADE_DOC", QStringLiteral("98"));
        if (novo && c == "18") {
            r.define("CODIGO_RECEITA_TRIBUTO", QStringLiteral("6106"));
            r.define("VALOR_RECEITA_BRUTA_ACUMULADA", 0);
        }
        return res;
    }

    if (banco == 237 && leiaute != LeiauteCnab240) {
        // PAG-FOR: a credit takes document type "05" and a TED CIP the "other holder" kind when new.
        if (c == "01" && novo)
            r.define("TIPO_DOCUMENTO", QStringLiteral("05"));
        if (c == "01")
            r.define("INSTRUCAO", QVariant());   // only a cheque/payment order carries one
        if (c == "07" && novo)
            r.define("CAMPO_LIVRE", QStringLiteral("C"));
        LimpaInss(r);
        return res;
    }

    switch (banco) {
    case 399: {
        // HSBC: its own account, account type and purpose by entry; only the federal taxes keep
        // the INSS payment parameter.
        auto bancoHsbc = [&r] {
            if (Vazio(r.valor("CODIGO_BANCO_FORNECEDOR")))
                r.define("CODIGO_BANCO_FORNECEDOR", Banco3(399));
        };
        if (c == "01") {
            if (novo)
                r.define("TIPO_CONTA", QStringLiteral("1"));
            bancoHsbc();
        }
        if (c == "02" || c == "07")
            bancoHsbc();
        if (c == "05") {
            r.define("TIPO_CONTA", QStringLiteral("2"));
            bancoHsbc();
        }
        if (c == "34") {
            r.define("FINALIDADE_DOC", QStringLiteral("95"));
            bancoHsbc();
            return res;
        }
        if (c == "30" || c == "31") {
            r.define("TIPO_CONTA", QStringLiteral("1"));
            r.define("FINALIDADE_DOC", QStringLiteral("1"));
        }
        if (c == "30")
            bancoHsbc();
        if (c == "31" && r.valor("CODIGO_BANCO_FORNECEDOR").toString().trimmed().toInt() == 399)
            r.define("CODIGO_BANCO_FORNECEDOR", QVariant());
        break;
    }
    case 237:
        if (c == "02")
            Limpa(r, CamposConta);
        else if (c == "45")
            PixTransferencia(r, titulo);
        else if (c == "47")
            PixQrCode(r);
        break;
    case 356: {
        const bool fgts = r.valor("PAGAMENTO_FGTS").toInt() == 1;
        if (c == "01" || c == "10") {
            r.define("CODIGO_BANCO_FORNECEDOR", Banco3(356));
        }
        if (c == "02" || c == "10")
            Limpa(r, {"CONTA_CORRENTE", "DIGITO_CONTA_CORRENTE"});
        if (QStringList{"01", "02", "03", "10", "31", "41", "43"}.contains(c))
            LimpaContribuinte(r);
        if (c == "11" && novo)
            r.define("FINALIDADE_DOC", fgts ? QStringLiteral("22") : QStringLiteral("98"));
        if (novo && QStringList{"16", "17", "18", "22", "23", "24", "25"}.contains(c))
            r.define("FINALIDADE_DOC", QStringLiteral("22"));
        if (c == "18" && novo) {
            r.define("CODIGO_RECEITA_TRIBUTO", QStringLiteral("6106"));
            r.define("VALOR_RECEITA_BRUTA_ACUMULADA", 0);
        }
        if (c == "26" || c == "27")
            r.define("FINALIDADE_DOC", QStringLiteral("22"));
        if (c == "27")
            r.define("NUMERO_PARCELA_NOTIFICACAO", QStringLiteral("5"));
        if (c == "30" || c == "31")
            r.define("FINALIDADE_DOC", QStringLiteral("98"));
        if (indice >= 5 && indice <= 14)   // the taxes and the payment with authentication
            Limpa(r, {"RAZAO_SOCIAL_FAVORECIDO", "TIPO_PESSOA_FAVORECIDO"});
        break;
    }
    case 409:
        if (indice <= 5)
            LimpaContribuinte(r);
        if (c == "01" && novo)
            r.define("FINALIDADE_DOC", QStringLiteral("2"));
        if (c == "02" && novo) {
            r.define("FINALIDADE_DOC", QStringLiteral("2"));
            r.define("CODIGO_COMPENSACAO", QStringLiteral("5"));
        }
        if (c == "02" || c == "03" || c == "04")
            r.define("CODIGO_BANCO_FORNECEDOR", Banco3(409));
        if (c == "03")
            Limpa(r, {"FINALIDADE_DOC"});
        if (c == "04" && novo)
            r.define("FINALIDADE_DOC", QStringLiteral("7"));
        if (c == "31")
            r.define("FINALIDADE_DOC", QStringLiteral("9"));
        if (c == "05" || c == "06" || c == "07") {
            r.define("TIPO_CONTRIBUINTE", QStringLiteral("1"));
            r.define("FINALIDADE_DOC", QStringLiteral("6"));
        }
        if (c == "05" && novo)
            r.define("CODIGO_RECEITA_TRIBUTO", QStringLiteral("6106"));
        break;
    case 745:
        if (c != "073")   // an administrative cheque keeps the branch where it is issued
            Limpa(r, {"CODIGO_FILIAL"});
        break;
    case 341:
        if (c == "02" || c == "10")
            Limpa(r, CamposConta);
        if (c == "45")
            PixTransferencia(r, titulo);
        if (c == "47")
            PixQrCode(r);
        if (c == "45" || c == "47")
            r.define("FINALIDADE_DOC", QStringLiteral("20"));   // "Fornecedores"
        break;
    case 33:
        if (c == "01")
            r.define("CODIGO_COMPENSACAO", QStringLiteral("000"));
        if (c == "03")
            r.define("CODIGO_COMPENSACAO", QStringLiteral("700"));
        if (c == "10")
            Limpa(r, CamposConta);
        if (c == "01" && r.valor("CODIGO_BANCO_FORNECEDOR").toString().trimmed().toInt() != 33) {
            res.informacao = MsgSomenteTransferencia;
            r.define("CODIGO_BANCO_FORNECEDOR", Banco3(33));
        }
        if (!QList<int>{0, 1, 2, 3, 8}.contains(indice) && !titulo.observacaoPagfor.trimmed().isEmpty())
            res.aviso = MsgObservacaoPagfor;
        break;
    }
    if (c != "16")
        LimpaInss(r);
    return res;
}

QString PaginaDaModalidade(int banco, const QString &leiaute, const QString &codigo)
{
    struct Pagina {
        const char *nome;
        QStringList codigos;
    };
    static const QHash<QString, QList<Pagina>> paginas = {
        {"1", {{"TabCreditoCCBB", {"01", "02", "03", "04", "05", "10"}},
               {"TabDupBancariaBB", {"11", "30", "31"}},
               {"TabTributoBB", {"16", "17", "18", "21", "22", "23", "24"}}}},
        {"33", {{"TabCreditoCCSantander", {"01", "03", "05", "10", "20", "35"}},
                {"TabDupBancariaSantander", {"30", "31"}},
                {"TabTributoSantander", {"16", "17", "18", "22", "23", "24"}},
                {"TabIpvaSantander", {"25", "26", "27"}},
                {"TabContasTributosComCodigoBarrasSantander", {"11"}}}},
        {"237", {{"TabSheet_cc", {"01", "05"}},
                 {"TabSheet_doc", {"03", "07", "08"}},
                 {"TabSheet_ChequeOp", {"02"}},
                 {"TabSheet_terceiro", {"31"}},
                 {"TabDDA", {"30"}}}},
        {"237 CNAB 240", {{"TabCreditoCCBradesco", {"01", "02", "03", "04", "05", "10", "41", "43"}},
                          {"TabDupBancariaBradesco", {"19", "30", "31"}},
                          {"TabTributoBradesco", {"16", "17", "18", "22"}},
                          {"TabIpvaBradeco", {"25", "27"}},
                          {"TabContasTributosComCodigoBarras", {"11"}},
                          {"TabPix", {"45", "47"}}}},
        {"341", {{"TabCreditoCCItau", {"01", "02", "03", "05", "06", "07", "10", "41", "43", "60"}},
                 {"TabDupBancariaItau", {"13", "19", "28", "30", "31"}},
                 {"TabTributoItau", {"16", "17", "18", "22"}},
                 {"TabIpvaItau", {"25", "27"}},
                 {"tbPIX", {"45", "47"}}}},
        {"356", {{"TabCreditoCCReal", {"01", "02", "03", "10", "20", "41", "43"}},
                 {"TabDupBancariaReal", {"11", "30", "31"}},
                 {"TabTributoReal", {"16", "17", "18", "19", "22", "23", "24"}},
                 {"TabIpvaReal", {"25", "26", "27"}}}},
        {"409", {{"TabCreditoCCUnb", {"01", "02", "03", "04"}},
                 {"TabDupBancariaUnb", {"30", "31"}},
                 {"TabTributoUnb", {"05", "06", "07"}}}},
        {"745", {{"TabCreditoCCCtb", {"071", "072", "073", "083"}}, {"TabDupBancariaCtb", {"081"}}}},
        {"399", {{"TabSheet1", {"01", "02", "03", "05", "07", "34"}}, {"TabSheet2", {"30", "31"}}}},
    };
    QString chave = QString::number(banco);
    if (banco == 237 && leiaute == LeiauteCnab240)
        chave += QStringLiteral(" CNAB 240");
    for (const Pagina &p : paginas.value(chave))
        if (p.codigos.contains(codigo))
            return QString::fromLatin1(p.nome);
    return {};
}

} // namespace pagamento

namespace pagamento {

ParametroInss LocalizaParametroInss(RegistroModalidade &r, QString *descricao)
{
    bool ok = false;
    const qint64 codigo = r.valor("CODIGO_PARAMETRO_PAG_INSS").toString().trimmed().toLongLong(&ok);
    if (!ok || codigo == 0)
        return ParametroInss::SemCodigo;
    TQuery q;
    q.SQL.SetText(QStringLiteral("SELECT id_parametro_pagamento_inss, descricao FROM erp_rh.parametro_pagamento_inss "
                                 "WHERE codigo = :CODIGO ORDER BY id_parametro_pagamento_inss"));
    q.ParamByName("CODIGO")->SetAsVariant(codigo);
    q.Open();
    if (q.IsEmpty()) {
        r.define("ID_PARAMETRO_PAGAMENTO_INSS", QVariant());
        if (descricao)
            descricao->clear();
        return ParametroInss::NaoEncontrado;
    }
    r.define("ID_PARAMETRO_PAGAMENTO_INSS", q.Fields[0]->AsVariant());
    if (descricao)
        *descricao = q.Fields[1]->AsString();
    return ParametroInss::Encontrado;
}

QString DescricaoParametroInss(const RegistroModalidade &r)
{
    if (r.valor("ID_PARAMETRO_PAGAMENTO_INSS").isNull())
        return {};
    return RetornaCampo(QStringLiteral("erp_rh.parametro_pagamento_inss"), QStringLiteral("substr(descricao, 1, 250)"),
                        QStringLiteral("id_parametro_pagamento_inss"), r.valor("ID_PARAMETRO_PAGAMENTO_INSS"))
        .toString();
}

} // namespace pagamento
