// The forms of Nestorra's plants: Ranfila (company 4) and Quadrelo (company 5), which is Ranfila's
// form with its blocks moved up. 96 lines of 150 columns at 8 lines per inch, 20 cpi, one job
// per invoice; no amount in words, titles in two columns, the ICMS-ST boxes always "0,00", the
// producer text in pieces of 48 and a receipt stub with the form number (Ranfila has a second
// stub with the invoice's products).
//
// The additional-data area is laid out so that no block prints over another: the producer text
// keeps its three lines, the SUFRAMA line and the guideline list start below it, the ICMS
// summary keeps to the lines above the guideline blocks on the right, and the driver's line
// stops before the tax classifications. Quadrelo's band holds 17 body lines, which is what fits
// above its total boxes on line 39.
#include "FormulariosPlanta.h"
#include "LeiauteRodapeFiscal.h"
#include "LeiautesNestorra.h"
#include "LeiautesNotaSaida.h"
#include "OpcoesLeiaute.h"

#include "U_Nota_Faturada.h"

namespace saida {
namespace {

constexpr Modelo kModeloRanfila{kPaginaPlanta, kRanfila, Trabalho::PorNota, 20, 19, true, 5};
constexpr Modelo kModeloQuadrelo{kPaginaPlanta, kQuadrelo.celulas(), Trabalho::PorNota, 17, 19, true, 4};
constexpr RodapeFiscal kRodapeRanfila{54, 59, 61, 61, true};
constexpr RodapeFiscal kRodapeQuadrelo{50, 55, 58, 58, true};
constexpr Opcoes kOpcoesPlanta{.extenso = false};

// Ranfila's second stub repeats the invoice's products, each on the line of its band row; it is
// this form's own (Quadrelo's table leaves its cells out).
class LeiautePlanta final : public ComOpcoes<LeiauteRodapeFiscal> {
public:
    using ComOpcoes::ComOpcoes;

protected:
    void Canhoto() override
    {
        ComOpcoes::Canhoto();
        if (!Tem("lista_codigo"))
            return;
        Poe("canhoto2_cliente", S("NOME_CLIENTE"));
        Poe("canhoto2_romaneio", S("SEQUENCIAL_ROMANEIO") + QLatin1Char('/') + M("000000", numero));
        Poe("canhoto2_emissao", D("DATA_EMISSAO"));
        const Celula &lista = C("lista_codigo");
        int l = lista.linha - 1;
        for (itens.First(); !itens.Eof() && l + 1 < lista.linha + lista.linhas; itens.Next()) {
            ++l;
            auto f = [&](const char *campo) { return itens.FieldByName(QString::fromLatin1(campo)); };
            if (f("CODIGO_PRODUTO")->AsString().isEmpty())
                continue;
            Poe("lista_codigo", M("#######", f("CODIGO_PRODUTO")->AsFloat()), l);
            Poe("lista_descricao", f("DESCRICAO")->AsString(), l);
            Poe("lista_peso", M("#####.00", f("PESO_LIQUIDO")->AsFloat()), l);
            Poe("lista_unitario", M("###,###,##0.00", f("VALOR_UNITARIO")->AsFloat()), l);
            Poe("lista_total", M("###,###,##0.00", f("TOTAL_ITEM")->AsFloat()), l);
        }
    }
};

}  // namespace

extern const LeiauteDaEmpresa kPlantasNestorra[2] = {
    {4, Cria<LeiautePlanta, kOpcoesPlanta, kModeloRanfila, kRodapeRanfila>},
    {5, Cria<LeiautePlanta, kOpcoesPlanta, kModeloQuadrelo, kRodapeQuadrelo>},
};

}  // namespace saida

void ImprimeNotaSaidaNestorraRanfila(TF_Nota_Faturada **painel)
{
    saida::kPlantasNestorra[0].leiaute(**painel)->Executa();
}

void ImprimeNotaSaidaNestorraQuadrelo(TF_Nota_Faturada **painel)
{
    saida::kPlantasNestorra[1].leiaute(**painel)->Executa();
}
