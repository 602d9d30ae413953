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
#include "LeiauteRodapeFiscal.h"
#include "LeiautesNestorra.h"
#include "LeiautesNotaSaida.h"

#include "TField.h"
#include "TQuery.h"
#include "U_Nota_Faturada.h"

namespace saida {
namespace {

using A = Alinha;
constexpr Pagina kPaginaPlanta{96, 150, TLPP::Oito, TFonteTamanho::S20cpp};

// Item band groups: 1 product, 2 text, 3 observation row, 4 observations, 5 freight line. Foot:
// 6 the SUFRAMA line, 7 the ICMS summary and the guideline list.
constexpr Celula kRanfila[] = {
    {"xx", 3, 1, 87, 2},
    {"numero", 3, 1, 120, 6, Expandido},
    {"natureza", 8, 1, 5, 40},
    {"cfop", 8, 1, 48, 16},
    {"cliente", 11, 1, 5, 86},
    {"cnpj", 11, 1, 92, 18},
    {"emissao", 11, 1, 123, 10},
    {"endereco", 13, 1, 5, 75},
    {"bairro", 13, 1, 81, 22},
    {"cep", 13, 1, 104, 10},
    {"saida", 13, 1, 123, 10},
    {"cidade", 15, 1, 5, 55},
    {"fone", 15, 1, 61, 21},
    {"uf", 15, 1, 83, 2},
    {"ie", 15, 1, 92, 20},
    {"hora", 15, 1, 123, 8},
    // Titles 1 and 2 on line 17, 3 and 4 on line 18, 5 on the right of line 19.
    {"titulo_numero1", 17, 1, 12, 25},
    {"titulo_vencimento1", 17, 1, 38, 10},
    {"titulo_valor1", 17, 1, 57, 10, Normal, A::Direita},
    {"titulo_numero2", 17, 1, 79, 24},
    {"titulo_vencimento2", 17, 1, 104, 10},
    {"titulo_valor2", 17, 1, 123, 10, Normal, A::Direita},
    {"titulo_numero3", 18, 1, 12, 25},
    {"titulo_vencimento3", 18, 1, 38, 10},
    {"titulo_valor3", 18, 1, 57, 10, Normal, A::Direita},
    {"titulo_numero4", 18, 1, 79, 24},
    {"titulo_vencimento4", 18, 1, 104, 10},
    {"titulo_valor4", 18, 1, 123, 10, Normal, A::Direita},
    {"titulo_numero5", 19, 1, 79, 24},
    {"titulo_vencimento5", 19, 1, 104, 10},
    {"titulo_valor5", 19, 1, 123, 10, Normal, A::Direita},
    {"item_codigo", 22, 20, 6, 7, Normal, A::Direita, 1},
    {"item_descricao", 22, 20, 16, 40, Normal, A::Esquerda, 1},
    {"item_quantidade", 22, 20, 68, 7, Normal, A::Direita, 1},
    {"item_st", 22, 20, 78, 3, Normal, A::Esquerda, 1},
    {"item_unidade", 22, 20, 82, 3, Normal, A::Esquerda, 1},
    {"item_peso", 22, 20, 91, 7, Normal, A::Direita, 1},
    {"item_unitario", 22, 20, 104, 10, Normal, A::Direita, 1},
    {"item_total", 22, 20, 122, 10, Normal, A::Direita, 1},
    {"item_icms", 22, 20, 134, 4, Normal, A::Esquerda, 1},
    {"texto_descricao", 22, 20, 16, 50, Normal, A::Esquerda, 2},
    {"texto_total", 22, 20, 122, 10, Normal, A::Direita, 2},
    {"obs_corpo", 22, 20, 16, 105, Normal, A::Esquerda, 3},
    {"obs_total", 22, 20, 122, 10, Normal, A::Direita, 3},
    // 135 characters reach the form's right edge (column 150).
    {"observacao", 22, 20, 16, 135, Normal, A::Esquerda, 4},
    {"frete_texto", 22, 20, 16, 89, Normal, A::Esquerda, 5},
    {"base_icms", 43, 1, 21, 14},
    {"icms", 43, 1, 46, 14},
    {"base_st", 43, 1, 75, 14},
    {"icms_st", 43, 1, 101, 14},
    {"total_produtos", 43, 1, 126, 14},
    {"frete", 45, 1, 21, 14},
    {"seguro", 45, 1, 46, 14},
    {"despesas", 45, 1, 75, 14},
    {"ipi", 45, 1, 101, 14},
    {"total_nota", 45, 1, 126, 14},
    {"transp_nome", 48, 1, 5, 83},
    {"transp_frete", 48, 1, 89, 1},
    {"placa", 48, 1, 92, 8},
    {"transp_cnpj", 48, 1, 120, 18},
    {"transp_endereco", 50, 1, 5, 68},
    {"transp_cidade", 50, 1, 74, 27},
    {"transp_uf", 50, 1, 102, 2},
    {"transp_ie", 50, 1, 120, 20},
    {"volumes", 52, 1, 11, 20},
    {"especie", 52, 1, 32, 19},
    {"marca", 52, 1, 52, 47},
    {"peso_bruto", 52, 1, 100, 10},
    {"peso_liquido", 52, 1, 120, 10},
    {"pedido", 54, 1, 30, 40},
    {"produtor", 55, 3, 5, 48},
    {"suframa", 58, 1, 5, 48, Normal, A::Esquerda, 6},
    {"resumo_cfop", 55, 4, 54, 7, Normal, A::Direita, 7},
    {"resumo_base", 55, 4, 63, 12, Normal, A::Direita, 7},
    {"resumo_obs", 55, 4, 76, 18, Normal, A::Esquerda, 7},
    {"resumo_icms", 55, 4, 95, 12, Normal, A::Direita, 7},
    {"resumo_aliquota", 55, 4, 111, 6, Normal, A::Esquerda, 7},
    {"pauta_titulo", 58, 1, 5, 13, Normal, A::Esquerda, 7},
    {"pauta_cabecalho1", 59, 1, 5, 21, Normal, A::Esquerda, 7},
    {"pauta_cabecalho2", 59, 1, 32, 21, Normal, A::Esquerda, 7},
    {"pauta_cabecalho3", 59, 1, 59, 21, Normal, A::Esquerda, 7},
    {"pauta_codigo1", 60, 2, 5, 7, Normal, A::Direita, 7},
    {"pauta_preco1", 60, 2, 14, 12, Normal, A::Direita, 7},
    {"pauta_codigo2", 60, 2, 32, 7, Normal, A::Direita, 7},
    {"pauta_preco2", 60, 2, 41, 12, Normal, A::Direita, 7},
    {"pauta_codigo3", 60, 2, 59, 7, Normal, A::Direita, 7},
    {"pauta_preco3", 60, 2, 68, 12, Normal, A::Direita, 7},
    {"classificacao1", 62, 2, 54, 16},
    {"classificacao2", 62, 2, 70, 16},
    {"classificacao3", 62, 2, 86, 16},
    {"classificacao4", 62, 2, 102, 16},
    {"motorista", 63, 1, 5, 49},
    {"canhoto_emissao", 66, 1, 20, 10},
    {"canhoto_cliente", 66, 1, 36, 52},
    {"canhoto_valor", 66, 1, 90, 27},
    {"canhoto_numero", 66, 1, 118, 6, Expandido},
    {"canhoto2_cliente", 70, 1, 11, 52},
    {"canhoto2_romaneio", 70, 1, 75, 39},
    {"canhoto2_emissao", 70, 1, 114, 10},
    {"lista_codigo", 72, 25, 9, 7, Normal, A::Direita},
    {"lista_descricao", 72, 25, 17, 70},
    {"lista_peso", 72, 25, 101, 7, Normal, A::Direita},
    {"lista_unitario", 72, 25, 108, 10, Normal, A::Direita},
    {"lista_total", 72, 25, 122, 10, Normal, A::Direita},
};
static_assert(valido(kPaginaPlanta, kRanfila));

// Quadrelo: the header, titles and band higher up, four title slots, the guideline list under
// the producer text, one receipt stub.
constexpr Celula kMudancasQuadrelo[] = {
    {"xx", 2, 1, 85, 2},
    {"numero", 2, 1, 120, 6, Expandido},
    {"natureza", 7, 1, 5, 40},
    {"cfop", 7, 1, 47, 16},
    {"cliente", 10, 1, 5, 86},
    {"cnpj", 11, 1, 88, 18},
    {"emissao", 11, 1, 123, 10},
    {"endereco", 12, 1, 5, 75},
    {"bairro", 13, 1, 81, 21},
    {"cep", 13, 1, 103, 10},
    {"saida", 13, 1, 123, 10},
    {"cidade", 14, 1, 5, 55},
    {"fone", 15, 1, 61, 19},
    {"uf", 15, 1, 81, 2},
    {"ie", 15, 1, 92, 20},
    {"hora", 15, 1, 123, 8},
    Fora("titulo_numero5"),
    Fora("titulo_vencimento5"),
    Fora("titulo_valor5"),
    {"item_codigo", 21, 18, 6, 7, Normal, A::Direita, 1},
    {"item_descricao", 21, 18, 16, 40, Normal, A::Esquerda, 1},
    {"item_quantidade", 21, 18, 72, 7, Normal, A::Direita, 1},
    {"item_st", 21, 18, 83, 3, Normal, A::Esquerda, 1},
    {"item_unidade", 21, 18, 87, 3, Normal, A::Esquerda, 1},
    {"item_peso", 21, 18, 91, 7, Normal, A::Direita, 1},
    {"item_unitario", 21, 18, 100, 10, Normal, A::Direita, 1},
    {"item_total", 21, 18, 118, 10, Normal, A::Direita, 1},
    {"item_icms", 21, 18, 133, 4, Normal, A::Esquerda, 1},
    {"texto_descricao", 21, 18, 16, 50, Normal, A::Esquerda, 2},
    {"texto_total", 21, 18, 118, 10, Normal, A::Direita, 2},
    {"obs_corpo", 21, 18, 16, 101, Normal, A::Esquerda, 3},
    {"obs_total", 21, 18, 118, 10, Normal, A::Direita, 3},
    {"observacao", 21, 18, 16, 135, Normal, A::Esquerda, 4},
    {"frete_texto", 21, 18, 16, 89, Normal, A::Esquerda, 5},
    {"base_icms", 39, 1, 21, 14},
    {"icms", 39, 1, 46, 14},
    {"base_st", 39, 1, 75, 14},
    {"icms_st", 39, 1, 101, 14},
    {"total_produtos", 39, 1, 126, 14},
    {"frete", 41, 1, 21, 14},
    {"seguro", 41, 1, 46, 14},
    {"despesas", 41, 1, 75, 14},
    {"ipi", 41, 1, 101, 14},
    {"total_nota", 41, 1, 126, 14},
    {"transp_nome", 45, 1, 5, 83},
    {"transp_frete", 45, 1, 89, 1},
    {"placa", 45, 1, 92, 8},
    {"transp_cnpj", 45, 1, 120, 18},
    {"transp_endereco", 46, 1, 5, 100},
    {"transp_cidade", 47, 1, 74, 27},
    {"transp_uf", 47, 1, 102, 2},
    {"transp_ie", 47, 1, 120, 20},
    {"volumes", 48, 1, 11, 20},
    {"especie", 48, 1, 32, 19},
    {"marca", 48, 1, 52, 47},
    {"peso_bruto", 49, 1, 100, 10},
    {"peso_liquido", 49, 1, 120, 10},
    {"pedido", 50, 1, 30, 40},
    {"produtor", 51, 3, 5, 48},
    {"suframa", 55, 1, 5, 48, Normal, A::Esquerda, 6},
    {"resumo_cfop", 51, 4, 54, 7, Normal, A::Direita, 7},
    {"resumo_base", 51, 4, 63, 12, Normal, A::Direita, 7},
    {"resumo_obs", 51, 4, 76, 18, Normal, A::Esquerda, 7},
    {"resumo_icms", 51, 4, 95, 12, Normal, A::Direita, 7},
    {"resumo_aliquota", 51, 4, 111, 6, Normal, A::Esquerda, 7},
    {"pauta_titulo", 54, 1, 5, 13, Normal, A::Esquerda, 7},
    {"pauta_cabecalho1", 55, 1, 5, 21, Normal, A::Esquerda, 7},
    {"pauta_cabecalho2", 55, 1, 32, 21, Normal, A::Esquerda, 7},
    {"pauta_cabecalho3", 55, 1, 59, 21, Normal, A::Esquerda, 7},
    {"pauta_codigo1", 56, 3, 5, 7, Normal, A::Direita, 7},
    {"pauta_preco1", 56, 3, 14, 12, Normal, A::Direita, 7},
    {"pauta_codigo2", 56, 3, 32, 7, Normal, A::Direita, 7},
    {"pauta_preco2", 56, 3, 41, 12, Normal, A::Direita, 7},
    {"pauta_codigo3", 56, 3, 59, 7, Normal, A::Direita, 7},
    {"pauta_preco3", 56, 3, 68, 12, Normal, A::Direita, 7},
    {"classificacao1", 59, 2, 54, 16},
    {"classificacao2", 59, 2, 70, 16},
    {"classificacao3", 59, 2, 86, 16},
    {"classificacao4", 59, 2, 102, 16},
    {"motorista", 61, 1, 5, 100},
    {"canhoto_emissao", 64, 1, 20, 10},
    {"canhoto_cliente", 64, 1, 36, 52},
    {"canhoto_valor", 64, 1, 90, 27},
    {"canhoto_numero", 64, 1, 118, 6, Expandido},
    Fora("canhoto2_cliente"),
    Fora("canhoto2_romaneio"),
    Fora("canhoto2_emissao"),
    Fora("lista_codigo"),
    Fora("lista_descricao"),
    Fora("lista_peso"),
    Fora("lista_unitario"),
    Fora("lista_total"),
};
constexpr auto kQuadrelo = sobrepoe(kRanfila, kMudancasQuadrelo);
static_assert(valido(kPaginaPlanta, kQuadrelo.celulas()));

constexpr Modelo kModeloRanfila{kPaginaPlanta, kRanfila, Trabalho::PorNota, 20, 19, true, 5};
constexpr Modelo kModeloQuadrelo{kPaginaPlanta, kQuadrelo.celulas(), Trabalho::PorNota, 17, 19, true, 4};
constexpr RodapeFiscal kRodapeRanfila{54, 59, 61, 61, true};
constexpr RodapeFiscal kRodapeQuadrelo{50, 55, 58, 58, true};

class LeiautePlanta final : public LeiauteRodapeFiscal {
public:
    using LeiauteRodapeFiscal::LeiauteRodapeFiscal;

protected:
    void Extenso() override {}
    void Canhoto() override
    {
        Poe("canhoto_emissao", D("DATA_EMISSAO"));
        LeiauteRodapeFiscal::Canhoto();
        Poe("canhoto_numero", M("000000", numero));
        if (!Tem("lista_codigo"))
            return;
        // The second stub repeats the invoice's products, each on the line of its band row.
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

std::unique_ptr<LeiauteNotaSaida> LeiautePlantaNestorra(TF_Nota_Faturada &painel, qint64 empresa)
{
    if (empresa == 4)
        return std::make_unique<LeiautePlanta>(painel, kModeloRanfila, kRodapeRanfila);
    if (empresa == 5)
        return std::make_unique<LeiautePlanta>(painel, kModeloQuadrelo, kRodapeQuadrelo);
    return nullptr;
}

}  // namespace saida

void ImprimeNotaSaidaNestorraRanfila(TF_Nota_Faturada **painel)
{
    saida::LeiautePlanta(**painel, saida::kModeloRanfila, saida::kRodapeRanfila).Executa();
}

void ImprimeNotaSaidaNestorraQuadrelo(TF_Nota_Faturada **painel)
{
    saida::LeiautePlanta(**painel, saida::kModeloQuadrelo, saida::kRodapeQuadrelo).Executa();
}
