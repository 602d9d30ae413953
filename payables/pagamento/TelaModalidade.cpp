#include "TelaModalidade.h"

#include "FormaLancamento.h"

#include <initializer_list>

namespace pagamento {

namespace {

bool em(const QString &c, std::initializer_list<const char *> lista)
{
    for (const char *x : lista)
        if (c == QLatin1String(x))
            return true;
    return false;
}

bool cnab240(const QString &leiaute) { return leiaute == QLatin1String("CNAB 240"); }

constexpr unsigned kConjuntoComFgts = PnFgts | PnExercicio | PnParcela | PnReceitaBruta | PnOutrasEntidades |
                                      PnInscricaoEstadual | PnDividaAtiva | PnTipoServico;
constexpr unsigned kConjuntoBradescoItau = PnExercicio | PnParcela | PnReceitaBruta | PnOutrasEntidades |
                                           PnInscricaoEstadual | PnDividaAtiva | PnHonorario | PnCodigoPagamento |
                                           PnTipoServico | PnReferencia;
constexpr unsigned kConjuntoUnibanco = kConjuntoComFgts | PnTipoDocumento;

PaineisTributo paineis(unsigned conjunto, unsigned mostrados, const char *legenda)
{
    return {true, conjunto, mostrados, legenda ? QString::fromUtf8(legenda) : QString()};
}

} // namespace

PaginaBanco TipoPaginaDaModalidade(int banco, const QString &leiautePagfor, const QString &codigo)
{
    using enum PaginaBanco;
    const QString p = PaginaDaModalidade(banco, leiautePagfor, codigo);
    if (p.startsWith(QLatin1String("TabCreditoCC")) || p == QLatin1String("TabSheet_cc") || p == QLatin1String("TabSheet_doc") ||
        p == QLatin1String("TabSheet1"))
        return Credito;
    if (p.startsWith(QLatin1String("TabDupBancaria")) || p == QLatin1String("TabSheet_terceiro") || p == QLatin1String("TabSheet2"))
        return Boleto;
    if (p.startsWith(QLatin1String("TabTributo")))
        return Tributo;
    if (p.startsWith(QLatin1String("TabIpva")))
        return Ipva;
    if (p.startsWith(QLatin1String("TabContasTributos")))
        return Contas;
    if (p == QLatin1String("TabPix") || p == QLatin1String("tbPIX"))
        return Pix;
    return Nenhuma;
}

PaineisTributo PaineisDaModalidade(int banco, const QString &leiautePagfor, const QString &c, bool fgts)
{
    const bool bradesco240 = banco == 237 && cnab240(leiautePagfor);
    if (banco == 1) {
        const unsigned s = kConjuntoComFgts;
        if (c == QLatin1String("16")) return paineis(s, PnExercicio | PnOutrasEntidades, "Exercício (DDMMAAAA)");
        if (c == QLatin1String("17")) return paineis(s, PnExercicio | PnOutrasEntidades, "Exercício (MMAAAA)");
        if (c == QLatin1String("18"))
            return paineis(s, PnExercicio | PnReceitaBruta | PnOutrasEntidades, "Exercício (MMAAAA)");
        if (c == QLatin1String("21")) return paineis(s, PnExercicio | PnInscricaoEstadual, "Exercício (MMAAAA) / N° Parcela");
        if (em(c, {"22", "23", "24"}))
            return paineis(s, PnExercicio | PnParcela | PnOutrasEntidades | PnInscricaoEstadual | PnDividaAtiva,
                           "Exercício (MMAAAA)");
    }
    if (banco == 33 || banco == 356) {
        const unsigned s = kConjuntoComFgts;
        if (c == QLatin1String("16"))
            return paineis(s, PnExercicio | PnOutrasEntidades | PnTipoServico, "Exercício (\"DDMMAAAA\")");
        if (c == QLatin1String("17"))
            return paineis(s, PnExercicio | PnOutrasEntidades | PnTipoServico, "Exercício (\"MMAAAA\")");
        if (c == QLatin1String("18"))
            return paineis(s, PnExercicio | PnReceitaBruta | PnOutrasEntidades | PnTipoServico,
                           "Exercício (\"DDMMAAAA\")");
        if (em(c, {"22", "23", "24"}))
            return paineis(s, PnExercicio | PnParcela | PnInscricaoEstadual | PnDividaAtiva | PnTipoServico,
                           "Exercício (\"MMAAAA\")");
    }
    if (banco == 356) {
        if (c == QLatin1String("19")) return paineis(kConjuntoComFgts, PnTipoServico, nullptr);
        // Credit codes: only the exercise and FGTS panels are hidden.
        if (em(c, {"01", "02", "03", "10"})) return paineis(PnExercicio | PnFgts, 0, nullptr);
    }
    if ((banco == 1 || banco == 356) && c == QLatin1String("11"))
        return paineis(kConjuntoComFgts, fgts ? unsigned(PnFgts) : 0u, nullptr);
    if (bradesco240 || banco == 341) {
        const unsigned s = kConjuntoBradescoItau;
        if (c == QLatin1String("16"))
            return paineis(s, PnExercicio | PnOutrasEntidades | PnCodigoPagamento | PnTipoServico | PnReferencia,
                           "Exercício (DDMMAAAA)");
        if (c == QLatin1String("17"))
            return paineis(s, PnExercicio | PnOutrasEntidades | PnTipoServico, "Exercício (MMAAAA)");
        if (c == QLatin1String("18"))
            return paineis(s, PnExercicio | PnReceitaBruta | PnOutrasEntidades | PnTipoServico, "Exercício (DDMMAAAA)");
        if (c == QLatin1String("22"))
            return paineis(s,
                           PnExercicio | PnParcela | PnInscricaoEstadual | PnDividaAtiva | PnHonorario | PnTipoServico,
                           "Exercício (MMAAAA)");
    }
    if (banco == 409) {
        const unsigned s = kConjuntoUnibanco;
        if (c == QLatin1String("05"))
            return paineis(s, PnExercicio | PnReceitaBruta | PnOutrasEntidades | PnTipoServico, "Exercício (AAAAMMDD)");
        if (c == QLatin1String("06")) return paineis(s, PnExercicio | PnOutrasEntidades | PnTipoServico, "Exercício (AAAAMMDD)");
        if (c == QLatin1String("07"))
            return paineis(s, PnExercicio | PnOutrasEntidades | PnTipoServico | PnTipoDocumento, "Exercício (AAAAMM)");
    }
    return {};
}

} // namespace pagamento
