// The return invoices of Nestorra's Ranfila plant (company 4) on the plant's invoice form: the
// entry mark in its own box, the entry date and time in the leaving boxes, the invoices the return
// refers to in the additional-data area (five at most) and the stub's second list with the returned
// products, each on the line of its band row.
#include "FormulariosPlanta.h"
#include "LeiauteDevolucao.h"
#include "LeiautesDevolucao.h"


namespace devolucao {
namespace {

constexpr Celula kMudancasRanfila[] = {
    {"xx", 3, 1, 100, 2},
    {"observacao", 22, 20, 16, 122, Normal, Alinha::Esquerda, 4},
    {"placa", 48, 1, 92, 8, saida::Comp12},
    {"peso_bruto", 52, 1, 100, 9, Normal, Alinha::Direita},
    {"peso_liquido", 52, 1, 120, 9, Normal, Alinha::Direita},
    {"referencias_titulo", 55, 1, 5, 30},
    {"referencias", 56, 5, 5, 49},
};
constexpr auto kRanfila = saida::sobrepoe(saida::sobrepoe(saida::kRanfila, kSemPauta), kMudancasRanfila);
static_assert(saida::valido(saida::kPaginaPlanta, kRanfila.celulas()));

constexpr Modelo kModeloRanfila{saida::kPaginaPlanta, kRanfila.celulas()};

class LeiauteRanfila final : public LeiauteDevolucao {
public:
    using LeiauteDevolucao::LeiauteDevolucao;

protected:
    void Canhoto() override
    {
        Poe("canhoto_numero", M("000000", numero));
        const Celula &lista = C("lista_codigo");
        int l = lista.linha;
        for (itens.First(); !itens.Eof() && l < lista.linha + lista.linhas; itens.Next(), ++l)
            if (!F(itens, "CODIGO_PRODUTO").isEmpty())
                PoeProduto(itens, "lista_", l);
    }
};

}  // namespace
}  // namespace devolucao

void ImprimeNotaDevolucaoNestorraRanfila(TF_Devolucao_Nota_Saida *tela, TRDprint *printer)
{
    devolucao::LeiauteRanfila(*tela, *printer, devolucao::kModeloRanfila).Executa();
}
