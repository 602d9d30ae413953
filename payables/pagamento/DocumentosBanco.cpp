#include "DocumentosBanco.h"

#include <QStringList>

namespace pagamento {

namespace {

// A code list as the tabs keep it: "01, 03, 05".
bool naLista(const QString &codigo, const char *lista)
{
    return !codigo.isEmpty() && QString::fromLatin1(lista).split(QStringLiteral(", ")).contains(codigo);
}

void limpa(RegistroModalidade &r, std::initializer_list<const char *> colunas)
{
    for (const char *c : colunas)
        r.define(QString::fromLatin1(c), QVariant());
}

void limpaBoleto(RegistroModalidade &r)
{
    limpa(r, {"CODIGO_BARRA", "LINHA_DIGITAVEL", "DATA_VENCIMENTO_BOLETO", "DATA_PAGAMENTO_BOLETO"});
}
void limpaFgts(RegistroModalidade &r) { limpa(r, {"ID_FGTS", "NUMERO_LACRE_CONECT_SOCIAL", "DIGITO_LACRE_CONECT_SOCIAL"}); }
void limpaTributo(RegistroModalidade &r)
{
    limpa(r, {"CODIGO_RECEITA_TRIBUTO", "NUMERO_REFERENCIA_TRIBUTO", "TIPO_CONTRIBUINTE", "ID_CONTRIBUINTE",
              "NOME_CONTRIBUINTE", "EXERCICIO", "VALOR_OUTRAS_ENTIDADES"});
}
void limpaInss(RegistroModalidade &r) { limpa(r, {"CODIGO_PARAMETRO_PAG_INSS", "ID_PARAMETRO_PAGAMENTO_INSS"}); }

bool vazio(const RegistroModalidade &r, const char *coluna)
{
    const QVariant v = r.valor(QString::fromLatin1(coluna));
    return v.isNull() || v.toString().trimmed().isEmpty();
}

struct Listas {
    const char *credito, *transferencia, *boleto, *tributo;   // the tab routine's
    const char *creditoNovo, *transferenciaNovo, *mantem;     // the new-record rules'
};

const Listas *listasDo(int banco)
{
    static const Listas banrisul{"01, 03, 05, 10, 41, 43, 45", "03, 05, 41, 43", "20, 30, 31", "16, 17, 18",
                                 "01, 03, 10, 41, 43, 45", "03, 41, 43, 10", "01, 10, 03, 41, 43, 45"};
    static const Listas sofisa{"01, 03, 04, 05, 41, 43, 44, 50, 70", "03, 41, 43, 44", "30, 31",
                               "16, 17, 18, 19, 20, 21, 22, 23, 24, 25, 26, 27",
                               "01, 03, 05, 41, 43, 44, 50, 70", "03, 41, 43, 44", "01, 03, 05, 41, 43, 44"};
    static const Listas sicoob{"01, 03, 05, 41, 43", "03, 41, 43", "30, 31", "16, 17, 18",
                               "01, 03, 05, 41, 43", "03, 41, 43", "01, 03, 05, 41, 43"};
    switch (banco) {
    case 41: return &banrisul;
    case 637: return &sofisa;
    case 756: return &sicoob;
    default: return nullptr;
    }
}

QString compensacaoTransferencia(const QString &c) { return c == QLatin1String("03") ? QStringLiteral("700") : QStringLiteral("018"); }

void regrasSafra(RegistroModalidade &r, bool novo, QString &ultima)
{
    const QString c = r.valor("MODALIDADE_PAGAMENTO").toString();
    if (novo)
        limpa(r, {"CODIGO_COMPENSACAO", "TIPO_CHAVE"});
    if (naLista(c, "CC, DOC, TED, CHQ")) {
        if (c != QLatin1String("CHQ"))
            r.define("CODIGO_COMPENSACAO", c == QLatin1String("DOC")   ? QStringLiteral("01")
                                           : c == QLatin1String("TED") ? QStringLiteral("02")
                                                                       : QStringLiteral("03"));
        r.define("TIPO_DOCUMENTO", QStringLiteral("OUT"));
        r.define("INDICATIVO_FORMA_PAGAMENTO", QStringLiteral("01"));
    } else if (naLista(c, "CAB, COB")) {
        if (vazio(r, "TIPO_DOCUMENTO"))
            r.define("TIPO_DOCUMENTO", QStringLiteral("OUT"));
        if (vazio(r, "INDICATIVO_FORMA_PAGAMENTO"))
            r.define("INDICATIVO_FORMA_PAGAMENTO", QStringLiteral("01"));
    }
    if (!novo)
        return;
    r.define("TIPO_PESSOA_FAVORECIDO", TipoPessoaDoDocumento(r.valor("CNPJ_CPF_FAVORECIDO")));
    r.define("TIPO_CONTRIBUINTE", 2);
    if (r.valor("CODIGO_BANCO_FORNECEDOR").toLongLong() == 0)
        r.define("CODIGO_BANCO_FORNECEDOR", QVariant());
    r.define("INDICATIVO_FORMA_PAGAMENTO", QStringLiteral("01"));
    r.define("TIPO_DOCUMENTO", QStringLiteral("OUT"));
    if (naLista(c, "CC, DOC, TED, CHQ")) {
        limpaBoleto(r);
        limpaFgts(r);
        limpaTributo(r);
        limpaInss(r);
        limpa(r, {"VALOR_DOCUMENTO", "FINALIDADE_DOC"});
        ultima = c;
    } else if (naLista(c, "CAB, COB")) {
        limpa(r, {"CODIGO_COMPENSACAO", "COMP_TIPO_SERVICO", "FINALIDADE_TED", "FINALIDADE_DOC", "ID_TIPO_CODBAR"});
        limpaFgts(r);
        limpaTributo(r);
        limpaInss(r);
        limpaBoleto(r);
        ultima = c;
    }
}

} // namespace

DocumentoBanco DocumentoDaModalidade(int banco, const QString &c)
{
    using enum DocumentoBanco;
    if (banco == 422) {
        if (naLista(c, "CC, DOC, TED, CHQ")) return Credito;
        if (naLista(c, "CAB, COB")) return Boleto;
        return Nenhum;
    }
    const Listas *l = listasDo(banco);
    if (!l)
        return Nenhum;
    if (naLista(c, l->credito)) return Credito;
    if (naLista(c, l->boleto)) return Boleto;
    if (c == QLatin1String("11")) return Contas;
    if (naLista(c, l->tributo)) return Tributo;
    if (banco == 637 && naLista(c, "45, 47")) return Pix;
    return Nenhum;
}

void AplicaRegrasDocumentosBanco(RegistroModalidade &r, bool novo, QString &ultima)
{
    const int banco = r.valor("CODIGO_BANCO").toInt();
    if (banco == 422) {
        regrasSafra(r, novo, ultima);
        return;
    }
    const Listas *l = listasDo(banco);
    if (!l)
        return;
    const QString c = r.valor("MODALIDADE_PAGAMENTO").toString();

    // What the tab shows for the code: the clearing code of a credit.
    if (banco == 41 && novo)
        limpa(r, {"CODIGO_COMPENSACAO", "TIPO_CHAVE"});
    if (naLista(c, l->credito)) {
        if (banco == 41) {
            if (naLista(c, "03, 05"))
                r.define("CODIGO_COMPENSACAO", QStringLiteral("700"));
            else if (naLista(c, "41, 43"))
                r.define("CODIGO_COMPENSACAO", QStringLiteral("018"));
            else if (c == QLatin1String("45"))
                r.define("CODIGO_COMPENSACAO", QStringLiteral("009"));
        } else if (naLista(c, l->transferencia)) {
            if (!novo)
                r.define("CODIGO_COMPENSACAO", compensacaoTransferencia(c));
        } else {
            limpa(r, {"CODIGO_COMPENSACAO"});
        }
    }
    if (!novo)
        return;

    // A new record: the defaults of the kind of payment, the columns of the others emptied.
    r.define("TIPO_PESSOA_FAVORECIDO", TipoPessoaDoDocumento(r.valor("CNPJ_CPF_FAVORECIDO")));
    r.define("TIPO_CONTRIBUINTE", 2);
    if (r.valor("CODIGO_BANCO_FORNECEDOR").toLongLong() == 0)
        r.define("CODIGO_BANCO_FORNECEDOR", QVariant());
    if (naLista(c, l->creditoNovo)) {
        limpaBoleto(r);
        limpaFgts(r);
        limpaTributo(r);
        limpaInss(r);
        limpa(r, {"VALOR_DOCUMENTO", "INDICATIVO_FORMA_PAGAMENTO"});
        if (!ultima.isEmpty() && !naLista(ultima, l->mantem))
            limpa(r, {"ID_TIPO_CODBAR"});
        if (banco != 41 || vazio(r, "FINALIDADE_DOC"))
            r.define("FINALIDADE_DOC", QStringLiteral("20"));
        if (banco != 41 || vazio(r, "COMP_TIPO_SERVICO"))
            r.define("COMP_TIPO_SERVICO", QStringLiteral("01"));
        if (banco != 41 || vazio(r, "FINALIDADE_TED"))
            r.define("FINALIDADE_TED", QStringLiteral("5"));
        r.define("INDICATIVO_FORMA_PAGAMENTO", QStringLiteral("01"));
        if (naLista(c, l->transferenciaNovo))
            r.define("CODIGO_COMPENSACAO", compensacaoTransferencia(c));
        else
            limpa(r, {"CODIGO_COMPENSACAO"});
        ultima = c;
        if (banco == 41 && c == QLatin1String("45")) {
            r.define("CODIGO_COMPENSACAO", QStringLiteral("009"));
            limpa(r, {"PIX_QRCODE", "LINHA_DIGITAVEL", "DATA_VENCIMENTO_BOLETO", "DATA_PAGAMENTO_BOLETO"});
        }
    } else if (naLista(c, l->boleto)) {
        limpa(r, {"CODIGO_COMPENSACAO", "COMP_TIPO_SERVICO", "FINALIDADE_TED", "INDICATIVO_FORMA_PAGAMENTO"});
        limpaFgts(r);
        limpaTributo(r);
        limpaInss(r);
        limpaBoleto(r);
        r.define("FINALIDADE_DOC", QStringLiteral("3"));
        ultima = c;
    } else if (naLista(c, l->tributo)) {
        limpa(r, {"CODIGO_COMPENSACAO", "COMP_TIPO_SERVICO", "FINALIDADE_TED", "INDICATIVO_FORMA_PAGAMENTO",
                  "ID_TIPO_CODBAR", "VALOR_DOCUMENTO"});
        limpaBoleto(r);
        if (c != QLatin1String("16")) {
            limpa(r, {"NUMERO_REFERENCIA_TRIBUTO"});
            limpaInss(r);
        }
        r.define("FINALIDADE_DOC", QStringLiteral("3"));
        ultima = c;
    } else if (banco == 637 && naLista(c, "45, 47")) {
        limpa(r, {"CODIGO_BANCO_FORNECEDOR", "BANCO_CREDITO", "CODIGO_AGENCIA_FORNECEDOR", "DIGITO_AGENCIA_FORNECEDOR",
                  "CONTA_CORRENTE", "DIGITO_CONTA_CORRENTE", "TIPO_CHAVE", "CHAVE_PIX", "PIX_QRCODE", "LINHA_DIGITAVEL",
                  "DATA_VENCIMENTO_BOLETO", "DATA_PAGAMENTO_BOLETO"});
    }
}

} // namespace pagamento
