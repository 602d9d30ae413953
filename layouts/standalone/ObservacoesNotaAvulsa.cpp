// The stand-alone forms' steps for the observations of an invoice in an area of the form or on
// the item band.
#include "LeiauteNotaAvulsa.h"

#include "U_ERP_Texto.h"

namespace avulsa {

void LeiauteNotaAvulsa::ObservacoesNaArea(std::string_view celula, int primeira, int pecasCorpo, int pecasIcms, std::string_view celulaIcms)
{
    const Celula &area = C(celula);
    int l = primeira ? primeira : area.linha;
    const auto poe = [&](std::string_view nome, const QString &texto, int pecas) {
        for (const QString &p : Pedacos(JuntaLinhas(texto), C(nome).largura, pecas)) {
            ++corpo;
            ConfereLimite();
            if (l < area.linha + area.linhas)
                Poe(nome, p, l++);
        }
    };
    poe(celula, S("OBSERVACOES_CORPO"), pecasCorpo);
    if (pecasIcms == 0)
        return;  // a form without the ICMS observations in the area
    TQuery observacoes;
    AbreObservacoesIcms(observacoes);
    for (observacoes.First(); !observacoes.Eof(); observacoes.Next())
        poe(celulaIcms.empty() ? celula : celulaIcms, S(observacoes, "OBSERVACAO"), pecasIcms);
}

void LeiauteNotaAvulsa::ObservacoesIcmsNaBanda(std::initializer_list<int> larguras)
{
    TQuery observacoes;
    AbreObservacoesIcms(observacoes);
    for (observacoes.First(); !observacoes.Eof(); observacoes.Next()) {
        LinhaNaBanda(Ultima());
        for (const QString &p : PedacosDe(S(observacoes, "OBSERVACAO"), larguras))
            Poe("obs_icms", p, LinhaNaBanda(Ultima()));
    }
}

void LeiauteNotaAvulsa::ObservacoesIcmsNaArea(std::initializer_list<int> larguras, int primeira, bool regimeRicms)
{
    const Celula &area = C("obs_icms");
    int l = primeira ? primeira : area.linha;
    TQuery observacoes;
    AbreObservacoesIcms(observacoes, regimeRicms);
    for (observacoes.First(); !observacoes.Eof(); observacoes.Next())
        for (const QString &p : PedacosDe(JuntaLinhas(S(observacoes, "OBSERVACAO")), larguras))
            if (l < area.linha + area.linhas)
                Poe("obs_icms", p, l++);
}

QStringList LeiauteNotaAvulsa::PedacosDe(const QString &texto, std::initializer_list<int> larguras)
{
    QStringList r;
    for (int de = 0; const int largura : larguras) {
        if (de >= texto.size())
            break;
        r << texto.mid(de, largura);
        de += largura;
    }
    return r;
}

}  // namespace avulsa
