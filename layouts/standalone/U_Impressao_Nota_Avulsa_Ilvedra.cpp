// Ilvedra's and Gimbrel's stand-alone invoices on the forms of their outgoing invoices
// (FormularioIlvedra.h, FormularioGimbrel.h): 100 lines of 165 columns at 8 lines per inch,
// 20 cpi, one sheet an invoice under its own number, at most 20 body lines. Four instalments side
// by side, the items (from line 35 on Ilvedra's form, 32 on Gimbrel's, whose boxes lie three
// lines higher), the observations below them (no freight text), the totals, the carrier, the
// additional observations beside the ICMS rows and the classifications.
#include "FormularioGimbrel.h"
#include "FormularioIlvedra.h"
#include "LeiauteNotaAvulsa.h"
#include "LeiautesNotaAvulsa.h"

#include "Rotinas.h"
#include "TQuery.h"
#include "U_ERP_Texto.h"

namespace avulsa {
namespace {

using A = Alinha;
using saida::Comp12;
using saida::Normal;

// Item band: group 1 the item and its description's pieces, 3 the invoice observation, 4 the
// ICMS observations. Foot: 7 the ICMS rows, 8 the additional observations. The ICMS rows keep
// their figures where the form has them: each right-aligned figure ends where its box does.
constexpr Celula kMudancasIlvedra[] = {
    {"numero", 4, 1, 106, 6, Comp12},
    {"item_peso", 35, 24, 109, 6, Normal, A::Direita, 1},
    {"obs_corpo", 35, 24, 20, 133, Normal, A::Esquerda, 3},
    {"obs_icms", 35, 24, 20, 133, Normal, A::Esquerda, 4},
    {"resumo_cfop", 79, 6, 98, 7, Normal, A::Direita, 7},
    {"resumo_base", 79, 6, 105, 11, Normal, A::Direita, 7},
    {"resumo_obs", 79, 6, 117, 20, Normal, A::Esquerda, 7},
    {"resumo_icms", 79, 6, 137, 10, Normal, A::Direita, 7},
    {"adicionais", 79, 6, 12, 70, Normal, A::Esquerda, 8},
    {"classificacao1", 85, 2, 91, 16},
    {"classificacao2", 85, 2, 107, 16},
    {"classificacao3", 85, 2, 123, 16},
    {"classificacao4", 85, 2, 139, 16},
    saida::Fora("texto_descricao"),
    saida::Fora("texto_total"),
    saida::Fora("obs_total"),
    saida::Fora("observacao"),
    saida::Fora("marca"),
    saida::Fora("pedido"),
    saida::Fora("suframa"),
    saida::Fora("pauta_titulo"),
    saida::Fora("pauta_cabecalho1"),
    saida::Fora("pauta_cabecalho2"),
    saida::Fora("pauta_codigo1"),
    saida::Fora("pauta_preco1"),
    saida::Fora("pauta_codigo2"),
    saida::Fora("pauta_preco2"),
};
constexpr auto kIlvedra = saida::sobrepoe(saida::kIlvedra, kMudancasIlvedra);
static_assert(valido(saida::kPaginaIlvedra, kIlvedra.celulas()));

constexpr Modelo kModeloIlvedra{saida::kPaginaIlvedra, kIlvedra.celulas(), 20, 0, false};

// Gimbrel's: the same cells three lines higher, the due dates on line 25, the number expanded
// and no exit mark (the outgoing table's).
constexpr Celula kMudancasGimbrel[] = {
    {"titulo_vencimento1", 25, 1, 59, 20, Normal, A::Direita},
    {"titulo_vencimento2", 25, 1, 85, 20, Normal, A::Direita},
    {"titulo_vencimento3", 25, 1, 113, 20, Normal, A::Direita},
    {"titulo_vencimento4", 25, 1, 139, 20, Normal, A::Direita},
    {"item_peso", 32, 24, 109, 6, Normal, A::Direita, 1},
    {"obs_corpo", 32, 24, 20, 133, Normal, A::Esquerda, 3},
    {"obs_icms", 32, 24, 20, 133, Normal, A::Esquerda, 4},
    {"resumo_cfop", 76, 6, 98, 7, Normal, A::Direita, 7},
    {"resumo_base", 76, 6, 105, 11, Normal, A::Direita, 7},
    {"resumo_obs", 76, 6, 117, 20, Normal, A::Esquerda, 7},
    {"resumo_icms", 76, 6, 137, 10, Normal, A::Direita, 7},
    {"adicionais", 76, 6, 12, 70, Normal, A::Esquerda, 8},
    {"classificacao1", 82, 2, 91, 16},
    {"classificacao2", 82, 2, 107, 16},
    {"classificacao3", 82, 2, 123, 16},
    {"classificacao4", 82, 2, 139, 16},
    saida::Fora("texto_descricao"),
    saida::Fora("texto_total"),
    saida::Fora("obs_total"),
    saida::Fora("observacao"),
    saida::Fora("marca"),
    saida::Fora("pedido"),
    saida::Fora("suframa"),
    saida::Fora("pauta_titulo"),
    saida::Fora("pauta_cabecalho1"),
    saida::Fora("pauta_cabecalho2"),
    saida::Fora("pauta_codigo1"),
    saida::Fora("pauta_preco1"),
    saida::Fora("pauta_codigo2"),
    saida::Fora("pauta_preco2"),
};
constexpr auto kGimbrel = saida::sobrepoe(saida::kGimbrel, kMudancasGimbrel);
static_assert(valido(saida::kPagina100, kGimbrel.celulas()));

constexpr Modelo kModeloGimbrel{saida::kPagina100, kGimbrel.celulas(), 20, 0, false};

class LeiauteIlvedra final : public LeiauteNotaAvulsa {
public:
    using LeiauteNotaAvulsa::LeiauteNotaAvulsa;

protected:
    void ImprimeNota() override
    {
        PoeCabecalho(false);
        Titulos();
        TQuery itens;
        AbreItens(itens, true);
        BandaItens(itens, C("item_codigo").linha - 1);
        TextosCorpo();
        PoeTotais({.substituicaoZerada = true, .mascaraPeso = "###.000"});
        for (int i = 0; const QString &p : Pedacos(JuntaLinhas(S("OBSERVACOES_ADICIONAIS")), 70, 6))
            Poe("adicionais", p, C("adicionais").linha + i++);
        if (ResumoIcms() > 0)
            Poe("resumo_titulo", QStringLiteral("Nat. Op. Base Calc. ICMS             Valor do ICMS  Aliquota"));
        ListaClassificacoes();
    }

private:
    // The first four titles by due date, one a column.
    void Titulos()
    {
        TQuery titulos;
        AbreTitulos(titulos);
        int n = 0;
        for (titulos.First(); !titulos.Eof() && n < 4; titulos.Next()) {
            const std::string vaga = std::to_string(++n);
            Poe("titulo_numero" + vaga, S(titulos, "NUMERO_TITULO"));
            Poe("titulo_vencimento" + vaga, D(titulos, "DATA_VENCIMENTO"));
            Poe("titulo_valor" + vaga, M("###,###,##0.00", V(titulos, "VALOR")));
        }
    }
};

}  // namespace
}  // namespace avulsa

void ImprimeNotaAvulsaIlvedra(QObject *, TRDprint *printer)
{
    avulsa::LeiauteIlvedra(*printer, avulsa::kModeloIlvedra).Executa();
}

void ImprimeNotaAvulsaGimbrel(QObject *, TRDprint *printer)
{
    avulsa::LeiauteIlvedra(*printer, avulsa::kModeloGimbrel).Executa();
}
