// Nestorra's stand-alone invoices on the continuous form of its outgoing invoices
// (FormularioNestorraContinuo.h), each under its own number: the amount in words from line 20
// with four instalments beside it, the body on 25 lines from line 28; an invoice that needs more
// goes on over further forms (the carried subtotal on line 53, the next form opening with it on
// line 28, then 24 body lines). Only the last form has the totals, carrier, producer line,
// additional observations beside the ICMS rows, the classifications and the stub. The lists of
// companies 4 and 5 print on their plants' forms.
#include "FormularioNestorraContinuo.h"
#include "LeiauteNotaAvulsa.h"
#include "LeiautesNotaAvulsa.h"

namespace avulsa {
namespace {

using A = Alinha;
using saida::Comp12;
using saida::Normal;

// Body groups: 1 the items and their description's further pieces, 3 the invoice observation,
// 4 the ICMS observations, 5 the freight text, 9 the carry lines; the additional observations
// where the outgoing invoices print the guideline list.
constexpr Celula kMudancasContinuo[] = {
    {"xx", 3, 1, 103, 2},
    {"numero", 4, 1, 149, 6, Comp12},
    {"natureza", 10, 1, 3, 40},
    {"fone", 17, 1, 66, 28},
    {"uf", 17, 1, 95, 2},
    {"numero_canhoto", 85, 1, 149, 6, Comp12},
    {"item_codigo", 28, 25, 2, 8, Normal, A::Direita, 1},
    {"item_descricao", 28, 25, 14, 45, Normal, A::Esquerda, 1},
    {"item_peso", 28, 25, 100, 10, Normal, A::Direita, 1},
    {"item_ipi", 28, 25, 157, 4, Normal, A::Esquerda, 1},
    {"obs_corpo", 28, 25, 7, 150, Normal, A::Esquerda, 3},
    {"obs_icms", 28, 25, 14, 145, Normal, A::Esquerda, 4},
    {"transp_uf", 65, 1, 127, 2},
    {"transp_ie", 65, 1, 130, 20},
    {"adicionais", 72, 2, 3, 70},
    saida::Fora("texto_descricao"),
    saida::Fora("texto_total"),
    saida::Fora("obs_total"),
    saida::Fora("observacao"),
    saida::Fora("marca"),
    saida::Fora("pedido"),
    saida::Fora("suframa"),
    saida::Fora("motorista"),
    saida::Fora("pauta_titulo"),
    saida::Fora("pauta_cabecalho1"),
    saida::Fora("pauta_cabecalho2"),
    saida::Fora("pauta_cabecalho3"),
    saida::Fora("pauta_codigo1"),
    saida::Fora("pauta_preco1"),
    saida::Fora("pauta_codigo2"),
    saida::Fora("pauta_preco2"),
    saida::Fora("pauta_codigo3"),
    saida::Fora("pauta_preco3"),
};
constexpr auto kContinuo = saida::sobrepoe(saida::kContinuo, kMudancasContinuo);
static_assert(valido(saida::kPaginaContinuo, kContinuo.celulas()));

// The carrier's name and address boxes voided from column 3.
constexpr saida::Mascara kMascarasContinuo[] = {
    {57, 19, "********"}, {57, 50, "********"}, {57, 85, "********"}, {57, 115, "********"}, {57, 145, "********"},
    {59, 19, "********"}, {59, 50, "********"}, {59, 85, "********"}, {59, 115, "********"}, {59, 145, "********"},
    {63, 3, "********"},  {63, 99, "*"},        {63, 107, "********"}, {63, 133, "********"},
    {65, 3, "********"},  {65, 96, "********"}, {65, 126, "**"},      {65, 133, "********"},
    {67, 5, "********"},  {67, 23, "********"}, {67, 128, "********"}, {67, 151, "********"},
};
static_assert(valido(saida::kPaginaContinuo, kMascarasContinuo));

constexpr Modelo kModeloContinuo{saida::kPaginaContinuo, kContinuo.celulas(), 1000, 0, false};

class LeiauteNestorraContinuo final : public LeiauteContinuo {
public:
    LeiauteNestorraContinuo(TRDprint &printer) : LeiauteContinuo(printer, kModeloContinuo, kMascarasContinuo) {}

protected:
    std::unique_ptr<LeiauteNotaAvulsa> Variante(qint64 empresa) override { return LeiautePlantaNestorra(rd, empresa); }

    void ImprimeNota() override
    {
        Cabecalho();
        Extenso(C("extenso").linha, C("extenso").linhas);
        TitulosNumerados();
        Corpo({"00#.###", 5});
        PoeTotais({});
        PoeProdutor();
        PoeAdicionais(2);
        ResumoIcms();
        ListaClassificacoes(4 * C("classificacao1").linhas);
        Canhoto();
    }
};

}  // namespace
}  // namespace avulsa

void ImprimeNotaAvulsaNestorraContinuo(QObject *, TRDprint *printer)
{
    avulsa::LeiauteNestorraContinuo(*printer).Executa();
}
