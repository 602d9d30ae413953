// Nestorra's stand-alone invoice form: 86 lines of 160 columns at 8 lines per inch, 20 cpi, one
// job for the run (set-up after opening it), at most 20 body lines. The amount in words from line
// 25 with the instalments beside its last line, the item band from line 33, the totals on lines
// 56 and 59, the carrier on 63 and 65, the SIF producer line 71, the ICMS summary from line 72
// with the additional observations below it, the classifications on 77 and 78 and the receipt
// stub on 86. The lists of companies 4 and 5 print on their plants' forms.
#include "FormularioNestorra.h"
#include "LeiauteNotaAvulsa.h"
#include "LeiautesNotaAvulsa.h"

#include "Rotinas.h"
#include "TQuery.h"
#include "TRDprint.h"
#include "U_ERP_Texto.h"

#include <algorithm>

namespace avulsa {
namespace {

using A = Alinha;
using saida::Comp12;
using saida::Normal;
using saida::kPaginaNestorra;

// The paper of Nestorra's outgoing invoices (FormularioNestorra.h) with the cells the stand-alone
// invoices fill otherwise: the additional observations where the guideline prices go.
// Item band (groups: 1 the item's figures, 2 its description pieces, which begin on the
// quantity's first column when full; 3 the invoice observation, 4 the ICMS observations, 5 the
// freight text).
constexpr Celula kMudancasNestorra[] = {
    {"numero", 4, 1, 98, 6, Comp12},
    {"natureza", 12, 1, 1, 40},
    {"cfop", 12, 1, 52, 16},
    {"titulo_numero", 25, 7, 101, 20},
    {"item_classificacao", 33, 22, 70, 4, Normal, A::Esquerda, 1},
    {"item_peso", 33, 22, 97, 6, Normal, A::Direita, 1},
    {"item_ipi", 33, 22, 155, 4, Normal, A::Esquerda, 1},
    {"item_descricao", 33, 22, 11, 50, Normal, A::Esquerda, 2},
    {"obs_corpo", 33, 22, 11, 150, Normal, A::Esquerda, 3},
    {"obs_icms", 33, 22, 11, 143, Normal, A::Esquerda, 4},
    {"produtor", 71, 1, 2, 79},
    {"adicionais", 72, 10, 2, 70},
};
constexpr auto kNestorra = saida::sobrepoe(saida::sobrepoe(saida::kNestorra, kForaAvulsa), kMudancasNestorra);
static_assert(valido(kPaginaNestorra, kNestorra.celulas()));

constexpr Modelo kModeloNestorra{kPaginaNestorra, kNestorra.celulas()};

class LeiauteNestorra final : public LeiauteNotaAvulsa {
public:
    using LeiauteNotaAvulsa::LeiauteNotaAvulsa;

protected:
    std::unique_ptr<LeiauteNotaAvulsa> Variante(qint64 empresa) override { return LeiautePlantaNestorra(rd, empresa); }

    void ImprimeNota() override
    {
        Cabecalho();
        ExtensoETitulos();
        Itens();
        Corpo();
        Totais();
        Rodape();
    }

private:
    void Cabecalho() { PoeCabecalho(); }

    // The amount in words, one piece of 80 a line from line 25; the first instalment on the line
    // of its last piece, the next four one line down each.
    void ExtensoETitulos()
    {
        linha = 25 + std::max(0, Extenso(25, 3) - 1);
        TQuery titulos;
        AbreTitulos(titulos);
        int n = 0;
        for (titulos.First(); !titulos.Eof(); titulos.Next()) {
            if (++n > 5)
                break;
            if (n > 1)
                ++linha;
            Poe("titulo_numero", S(titulos, "NUMERO_TITULO"), linha);
            Poe("titulo_vencimento", D(titulos, "DATA_VENCIMENTO"), linha);
            Poe("titulo_valor", CompletaEsquerda(M("###,###,##0.00", V(titulos, "VALOR")), 10), linha);
        }
    }

    void Itens()
    {
        TQuery itens;
        AbreItens(itens);
        BandaItens(itens, 32);
    }

    // The invoice observation (two pieces of 150), every ICMS observation (three of 143), a
    // blank line while the body is short, the CIF freight text; then the body limit.
    void Corpo() { TextosCorpo(); }

    void Totais() { PoeTotais({}); }

    void Rodape()
    {
        PoeProdutor();
        linha = 72 + ResumoIcms();
        for (const QString &p : Pedacos(JuntaLinhas(S("OBSERVACOES_ADICIONAIS")), 70, 2))
            Poe("adicionais", p, linha++);
        ListaClassificacoes();
        Canhoto();
    }
};

}  // namespace
}  // namespace avulsa

void ImprimeNotaAvulsaNestorra(QObject *, TRDprint *printer)
{
    avulsa::LeiauteNestorra(*printer, avulsa::kModeloNestorra).Executa();
}
