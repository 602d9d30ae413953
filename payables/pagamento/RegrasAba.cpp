#include "RegrasAba.h"

#include "CodBarPagamento.h"
#include "FormaLancamento.h"

#include <QHash>

#include <algorithm>

namespace pagamento {

namespace {

// A code list written as one text: "01 02 03".
bool naLista(const QString &codigo, const char *lista)
{
    return !codigo.isEmpty() && QString::fromLatin1(lista).split(u' ', Qt::SkipEmptyParts).contains(codigo);
}

struct DefItem {
    const char *texto, *valor;
    const char *codigos;   // codes that offer the item; nullptr: always offered
};

GrupoEscolha grupo(const char *coluna, const char *titulo, std::initializer_list<DefItem> itens, const QString &codigo)
{
    GrupoEscolha g;
    g.coluna = QString::fromLatin1(coluna);
    g.titulo = QString::fromUtf8(titulo);
    for (const DefItem &i : itens) {
        g.textos << QString::fromUtf8(i.texto);
        g.valores << QString::fromLatin1(i.valor);
        g.habilitados << (i.codigos == nullptr || naLista(codigo, i.codigos));
    }
    return g;
}

const char *const kTipoServico = "Tipo do Serviço";

} // namespace

GrupoEscolha TipoServicoDaModalidade(int banco, const QString &leiaute, const QString &c)
{
    const PaginaBanco pagina = TipoPaginaDaModalidade(banco, leiaute, c);
    const bool boleto = pagina == PaginaBanco::Boleto;
    if (pagina != PaginaBanco::Credito && pagina != PaginaBanco::Nenhuma && !boleto)
        return {};
    const char *col = "FINALIDADE_DOC";
    switch (banco) {
    case 1: {
        if (boleto)
            return {};
        GrupoEscolha g = grupo(col, kTipoServico,
                               {{"Pagamento Fornecedor", "20", nullptr},
                                {"Pagamento de Salários", "30", nullptr},
                                {"Pagamento de Sinistros Segurados", "50", nullptr},
                                {"Despesas Viajante em Trânsito", "60", nullptr},
                                {"Pagamento Autorizado", "70", nullptr},
                                {"Pagamento a Credenciados", "75", nullptr},
                                {"Pagamento a Representantes / Vendedores", "80", nullptr},
                                {"Pagamento de Benefícios", "90", nullptr},
                                {"Pagamentos Diversos", "98", nullptr},
                                {"Pagamento de Contas, Tributos e Impostos", "22", nullptr}},
                               c);
        g.habilitados[0] = c != QLatin1String("05");
        return g;
    }
    case 237:
        if (leiaute != LeiauteCnab240)
            return {};
        if (boleto)
            return grupo(col, kTipoServico,
                         {{"Pagamento Fornecedores", "20", "30 31"},
                          {"Pagamentos Diversos", "98", "13 30 31"},
                          {"Tributos", "22", "19 28"}},
                         c);
        // Item 8 follows the codes that carry a payment of taxes collected by the favoured
        // party's bank; the items after it are always offered.
        return grupo(col, kTipoServico,
                     {{"Crédito em Conta", "01", "01 02 03 05 10 41"},
                      {"Pagamento de Aluguel/Condomínio", "02", "01 02 03 10 41"},
                      {"Pagamento de Duplicata/Títulos", "03", "01 02 03 05 10 30 31 41 43"},
                      {"Pagamento de Dividendos", "04", "16 17 18 19 21 22 25 27"},
                      {"Pagamento de Mensalidade Escolar", "05", "01 02 03 04 10 41"},
                      {"Pagamento de Salários", "06", "01 02 03 05 10 41"},
                      {"Pagamento a Fornecedores", "07", "01 02 03 10 41"},
                      {"Operações de Câmbios/Fundos/Bolsa de Valores", "08", "01 02 03 10 41"},
                      {"Repasse de Arrecadação/Pagamento de Tributos", "09", "01 02 03 05 06 10 30 31 41 43"},
                      {"Transferência Internacional em Reais", "10", nullptr},
                      {"DOC/TED para Poupança", "11", nullptr},
                      {"DOC/TED para Depósito Judicial", "12", nullptr},
                      {"Outros", "13", nullptr},
                      {"Pagamento de Bolsa Auxílio", "16", nullptr},
                      {"Remuneração a Cooperado", "17", nullptr},
                      {"Pagamento de Honorários", "18", nullptr},
                      {"Pagamento de Prebenda", "19", nullptr}},
                     c);
    case 341:
        if (boleto)
            return grupo(col, kTipoServico,
                         {{"Pagamento Fornecedores", "20", "13 30 31"},
                          {"Pagamentos Diversos", "98", "13 30 31"},
                          {"Tributos", "22", "19 28"}},
                         c);
        return grupo(col, kTipoServico,
                     {{"Dividendos", "10", "01 02 03 05 10 41"},
                      {"Debêntures", "15", "01 02 03 10 41"},
                      {"Fornecedores", "20", "01 02 03 05 06 07 10 13 30 31 41 43"},
                      {"Tributos", "22", "16 17 18 19 21 22 25 27 28 29"},
                      {"Salários", "30", "01 02 03 10 41 60"},
                      {"Fundos De Investimentos", "40", "01 02 03 05 10 41"},
                      {"Sinistros De Seguros", "50", "01 02 03 10 41"},
                      {"Despesas Viajante Em Trânsito", "60", "01 02 03 10 41"},
                      {"Representantes Autorizados", "80", "01 02 03 05 06 07 10 13 30 31 41 43"},
                      {"Benefícios", "90", nullptr},
                      {"Diversos", "98", nullptr}},
                     c);
    case 409: {
        if (boleto)
            return {};
        GrupoEscolha g = grupo(col, kTipoServico,
                               {{"Pagamento Salários", "1", "01 02"},
                                {"Pagamento de Fornecedores", "2", "01 02"},
                                {"Pagamento de Terceiros", "3", "01 02"},
                                {"Seviços", "4", "01 02"},
                                {"Ordem de Pagamento", "7", "04"},
                                {"Cheque Administrativo", "8", "04"}},
                               c);
        // A row without a code yet offers the payment order and the cheque.
        if (c.trimmed().isEmpty())
            g.habilitados[4] = g.habilitados[5] = true;
        return g;
    }
    default:
        return {};
    }
}

GrupoEscolha CompensacaoDaModalidade(int banco, const QString &c)
{
    if (banco != 409)
        return {};
    const PaginaBanco pagina = TipoPaginaDaModalidade(banco, QString(), c);
    if (pagina != PaginaBanco::Credito && pagina != PaginaBanco::Nenhuma)
        return {};
    return grupo("CODIGO_COMPENSACAO", "Câmara de Compensação",
                 {{"DOC", "5", nullptr}, {"TED", "7", nullptr}, {"TED Especial", "8", "01"}}, c);
}

GrupoEscolha CompensacaoSantander(int banco, const QString &c)
{
    if (banco != 33 || c != QLatin1String("03"))
        return {};
    return grupo("CODIGO_COMPENSACAO", "Câmara de Compensação",
                 {{"DOC", "700", nullptr}, {"TED CIP", "018", nullptr}, {"TED STR", "810", nullptr},
                  {"TED CIP ou STR", "888", nullptr}},
                 c);
}

GrupoEscolha FinalidadeMesmaTitularidade()
{
    return grupo("FINALIDADE_DOC", "Finalidade",
                 {{"Crédito em Conta Corrente", "1", nullptr}, {"DOC para Depósito Judicial", "12", nullptr}}, QString());
}

EdicaoCampos EdicaoDaModalidade(int banco, const QString &leiaute, const QString &c, bool favorecidoProprio)
{
    EdicaoCampos e;
    const bool semConta = c == QLatin1String("02") || c == QLatin1String("10");
    switch (banco) {
    case 1:
        e.bancoFornecedor = c != QLatin1String("10");
        e.agencia = e.conta = !semConta;
        break;
    case 33:
        e.bancoFornecedor = c != QLatin1String("01") && !favorecidoProprio;
        break;
    case 237:
        if (leiaute == LeiauteCnab240)
            e.agencia = e.conta = !semConta;
        break;
    case 341:
        e.agencia = e.conta = !semConta;
        break;
    case 356:
        e.bancoFornecedor = c != QLatin1String("01");
        e.conta = !semConta;
        break;
    default:
        break;
    }
    if (banco == 33 || banco == 356) {
        if (c == QLatin1String("16"))
            e.referencia = true;
        else if (c == QLatin1String("17"))
            e.referencia = false;
    } else if (banco == 409) {
        if (c == QLatin1String("05"))
            e.referencia = false;
        else if (c == QLatin1String("06") || c == QLatin1String("07"))
            e.referencia = true;
    }
    return e;
}

EdicaoPix EdicaoPixDaModalidade(int banco, const QString &leiaute, const QString &c)
{
    EdicaoPix p;
    const bool pixBanco = (banco == 237 && leiaute == LeiauteCnab240) || banco == 341 || banco == 637;
    if (!pixBanco || (c != QLatin1String("45") && c != QLatin1String("47")))
        return p;
    p.aplica = true;
    p.chave = c == QLatin1String("45");
    p.qrcode = !p.chave;
    p.finalidade = banco == 341 ? QStringLiteral("20") : QStringLiteral("01");
    return p;
}

QString LegendaPaginaSantander(const QString &c, const QString &textoLista, const QString &descricao)
{
    const PaginaBanco pagina = TipoPaginaDaModalidade(33, QString(), c);
    if (pagina == PaginaBanco::Nenhuma)
        return {};
    const QString s = textoLista.isEmpty() ? descricao : textoLista;
    if (pagina == PaginaBanco::Tributo || pagina == PaginaBanco::Ipva)
        return QStringLiteral("Tributos e Impostos SEM código de barras - ") + s;
    return s;
}

QString LegendaPaginaPagfor(const QString &codigo)
{
    static const QHash<QString, QString> legendas = {
        {QStringLiteral("01"), QStringLiteral("Crédito em Conta Corrente")},
        {QStringLiteral("05"), QStringLiteral("Crédito em Conta Corrente Real Time")},
        {QStringLiteral("03"), QStringLiteral("DOC - Documento de Ordem de Crédito")},
        {QStringLiteral("07"), QStringLiteral("TED CIP")},
        {QStringLiteral("08"), QStringLiteral("TED STR")},
        {QStringLiteral("02"), QStringLiteral("Cheque OP")},
        {QStringLiteral("31"), QStringLiteral("Título de Terceiro")},
        {QStringLiteral("30"), QStringLiteral("Rastreamento de Titulos (DDA)")},
    };
    return legendas.value(codigo.trimmed());
}

const QList<CodigoGps> &CodigosGps()
{
    static const QList<CodigoGps> lista = [] {
        // Descriptions kept for these codes; the others are offered by code and identifier kind.
        const QList<QPair<const char *, const char *>> descricoes = {
            {"1007", "Contribuinte Individual - Recolhimento Mensal - NIT/PIS/PASEP"},
            {"2003", "Empresas Optantes pelo Simples CNPJ"},
            {"2100", "Empresas em Geral CNPJ"},
            {"2208", "Empresas em Geral CEI"},
            {"2631", "Contribuição retida sobre a NF/Fatura da Empresa Prestadora de Serviço CNPJ"},
            {"2909", "Reclamatória Trabalhista CNPJ"},
            {"4006", "Pagamento de Débito DEBCAD (Preenchimento exclusivo pelo INSS)"},
            {"9008", "Devolução de Benefício NB (Preenchimento exclusivo pelo INSS)"},
        };
        static const char *const codigos[] = {
            "1201", "3204", "4006", "6440", "6009", "6106", "6203", "6300", "8001", "8109", "8133", "8141", "8150",
            "8168", "8176", "8206", "8257", "2003", "2011", "2020", "2100", "2119", "2305", "2402", "2437", "2445",
            "2500", "2607", "2615", "2631", "2640", "2909", "2917", "3000", "4103", "4316", "5037", "5045", "5053",
            "5061", "5088", "5096", "5100", "5118", "5126", "5134", "6408", "2208", "2216", "2321", "2429", "2658",
            "2682", "2704", "2712", "2801", "2810", "3107", "6432", "1007", "1104", "1120", "1147", "1406", "1457",
            "1503", "1554", "1600", "1651", "1708", "6467", "6459", "9008", "9016", "4200", "4308"};
        QList<CodigoGps> l;
        for (const char *c : codigos) {
            CodigoGps g;
            g.codigo = QString::fromLatin1(c);
            g.tipoDocumento = TipoDocumentoGps(g.codigo);
            for (const auto &[codigo, descricao] : descricoes)
                if (g.codigo == QLatin1String(codigo))
                    g.descricao = QString::fromUtf8(descricao);
            l << g;
        }
        std::sort(l.begin(), l.end(), [](const CodigoGps &a, const CodigoGps &b) { return a.codigo < b.codigo; });
        return l;
    }();
    return lista;
}

} // namespace pagamento
