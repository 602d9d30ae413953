// Yarvento's stand-alone invoice form: 66 lines of 160 columns at 6 lines per inch, 20 cpi, one
// job for the run, each invoice under its own number. The instalments one after the other from
// line 18, the items from line 22 (each on one line, its description whole), the observations and
// the CIF freight text below them, at most 13 body lines; the totals on 41 and 43, the carrier on
// 46 and 48, the volumes on 50.
#include "FormularioYarvento.h"
#include "LeiauteNotaAvulsa.h"
#include "LeiautesNotaAvulsa.h"

#include "Dialogs.h"
#include "Exceptions.h"
#include "TQuery.h"
#include "TRDprint.h"
#include "U_ERP_Texto.h"

namespace avulsa {
namespace {

using A = Alinha;
using saida::Comp12;
using saida::Normal;
constexpr Pagina kPaginaYarvento{66, 160, TLPP::Seis, TFonteTamanho::S20cpp};

// Item band: group 1 the items, 3 the invoice observation, 4 the ICMS observations, 5 the freight
// text (each line holds one kind).
constexpr Celula kYarvento[] = {
    {"xx", 4, 1, 96, 2},
    {"numero", 4, 1, 128, 6, Comp12},
    {"natureza", 9, 1, 1, 40},
    {"cfop", 9, 1, 52, 16},
    {"cliente", 12, 1, 1, 94},
    {"documento", 12, 1, 96, 18},
    {"emissao", 12, 1, 138, 10},
    {"endereco", 14, 1, 1, 80},
    {"bairro", 14, 1, 83, 28},
    {"cep", 14, 1, 111, 10},
    {"saida", 14, 1, 138, 10},
    {"cidade", 16, 1, 1, 67},
    {"fone", 16, 1, 68, 21},
    {"uf", 16, 1, 89, 7},
    {"ie", 16, 1, 96, 20},
    {"parcelas", 18, 3, 1, 160},
    {"item_codigo", 22, 19, 1, 5, Normal, A::Direita, 1},
    {"item_descricao", 22, 19, 9, 67, Normal, A::Esquerda, 1},  // printed whole, however long
    {"item_classificacao", 22, 19, 76, 4, Normal, A::Esquerda, 1},
    {"item_st", 22, 19, 84, 3, Normal, A::Esquerda, 1},
    {"item_unidade", 22, 19, 93, 3, Normal, A::Esquerda, 1},
    {"item_peso", 22, 19, 97, 6, Normal, A::Direita, 1},
    {"item_unitario", 22, 19, 108, 10, Normal, A::Direita, 1},
    {"item_total", 22, 19, 127, 10, Normal, A::Direita, 1},
    {"item_icms", 22, 19, 145, 4, Normal, A::Esquerda, 1},
    {"obs_corpo", 22, 19, 9, 150, Normal, A::Esquerda, 3},
    {"obs_icms", 22, 19, 9, 143, Normal, A::Esquerda, 4},
    {"frete_texto", 22, 19, 11, 100, Normal, A::Esquerda, 5},
    {"base_icms", 41, 1, 19, 14},
    {"icms", 41, 1, 50, 14},
    {"base_st", 41, 1, 85, 14},
    {"icms_st", 41, 1, 115, 14},
    {"total_produtos", 41, 1, 140, 14},
    {"frete", 43, 1, 19, 14},
    {"seguro", 43, 1, 50, 14},
    {"despesas", 43, 1, 85, 14},
    {"ipi", 43, 1, 115, 14},
    {"total_nota", 43, 1, 140, 14},
    {"transp_nome", 46, 1, 2, 70},
    {"transp_frete", 46, 1, 73, 1},
    {"placa", 46, 1, 79, 8, Comp12},
    {"transp_cnpj", 46, 1, 105, 18},
    {"transp_endereco", 48, 1, 2, 67},
    {"transp_cidade", 48, 1, 70, 26},
    {"transp_uf", 48, 1, 97, 2},
    {"transp_ie", 48, 1, 105, 20},
    {"volumes", 50, 1, 11, 8},
    {"especie", 50, 1, 20, 30},
    {"peso_bruto", 50, 1, 105, 10},
    {"peso_liquido", 50, 1, 138, 10},
};
static_assert(valido(kPaginaYarvento, kYarvento));

constexpr Modelo kModeloYarvento{kPaginaYarvento, kYarvento, 13, 12, false};

class LeiauteYarvento final : public LeiauteNotaAvulsa {
public:
    using LeiauteNotaAvulsa::LeiauteNotaAvulsa;

protected:
    void ImprimeNota() override
    {
        Cabecalho();
        Parcelas();
        Corpo();
        Totais();
    }

private:
    void Cabecalho() { PoeCabecalho(false); }

    // Every title in due-date order, side by side ten columns apart (PosicoesParcelasYarvento);
    // titles that do not fit the form stop the run with a message, nothing printed or written.
    void Parcelas()
    {
        TQuery titulos;
        AbreTitulos(titulos);
        QStringList textos;
        for (titulos.First(); !titulos.Eof(); titulos.Next())
            textos << S(titulos, "NUMERO_TITULO") + QStringLiteral("  ") + D(titulos, "DATA_VENCIMENTO") + QStringLiteral("  ") +
                          M("###,###,##0.00", V(titulos, "VALOR"));
        const auto posicoes = saida::PosicoesParcelasYarvento(textos);
        if (!posicoes) {
            MessageDlg(QString::fromUtf8(saida::kParcelasDemais), mtInformation, {mbOK});
            Abort();
        }
        for (int i = 0; i < textos.size(); ++i)
            rd.Imp((*posicoes)[i].linha, (*posicoes)[i].coluna, textos[i]);
    }

    void Corpo()
    {
        TQuery itens;
        AbreItens(itens, true);
        BandaItens(itens, 21, true);
        TextosCorpo();
    }

    void Totais() { PoeTotais({.substituicaoZerada = true, .mascaraPeso = "###.000"}); }
};

}  // namespace
}  // namespace avulsa

void ImprimeNotaAvulsaYarvento(QObject *, TRDprint *printer)
{
    avulsa::LeiauteYarvento(*printer, avulsa::kModeloYarvento).Executa();
}
