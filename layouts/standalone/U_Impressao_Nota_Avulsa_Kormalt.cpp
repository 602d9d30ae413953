// Kormalt's stand-alone invoices on the forms of its outgoing invoices (FormulariosKormalt.h), 166
// columns, each invoice under its own number; a list whose highest company is 6 prints on
// company 6's form (Kormalt Quimica). The items from line 20: 12 on Kormalt's first form, 13 on
// company 6's; an invoice that needs more goes on over further forms (the carried subtotal below
// the last item, asterisks over the boxes and the number, the next form opening with the carried
// amount, then a line less). On Kormalt's form an item without quantity, of a type other than a
// product or with a description past 200 characters is a text line (its description in pieces of
// 140, nothing added). Below the items the ICMS observations, above the invoice observation; then
// the boxes, the ICMS rows, the additional observations below them, on company 6's form the due
// dates, the classifications and the stub.
#include "FormulariosKormalt.h"
#include "LeiauteNotaAvulsa.h"

#include "TField.h"

#include <algorithm>

namespace avulsa {
namespace {

// Band: group 1 the product lines, 2 the text lines, 5 the ICMS observations below the last item,
// 9 and 10 the carry lines, 8 the invoice observation below them. Lower block: 7 the ICMS rows, 20 the additional observations below
// them, 18 the due dates, 14 the classifications.
constexpr Celula kMudancasKormalt[] = {
    {"xx", 4, 1, 106, 2, Comp12},
    {"numero", 4, 1, 144, 6, Comp12},
    {"natureza", 9, 1, 2, 40},
    {"item_peso", 20, 14, 58, 6, Normal, A::Direita, 1},
    {"item_ipi", 20, 14, 142, 4, Normal, A::Esquerda, 1},
    {"item_ipi_valor", 20, 14, 150, 8, Normal, A::Direita, 1},
    {"item_texto", 20, 14, 12, 140, Normal, A::Esquerda, 2},
    {"obs_icms", 32, 3, 6, 159, Normal, A::Esquerda, 5},
    {"transporte_entrada", 21, 1, 10, 35, Normal, A::Esquerda, 10},
    {"obs_corpo", 35, 2, 2, 150, Normal, A::Esquerda, 8},
    {"transp_frete", 44, 1, 98, 1},
    {"adicionais", 50, 7, 2, 70, Normal, A::Esquerda, 20},
    {"numero_canhoto", 62, 1, 142, 6, Expandido},
    saida::Fora("selo"),
    saida::Fora("ncm"),
    saida::Fora("nota_pedido"),
    saida::Fora("cat"),
    saida::Fora("cat_continua"),
    saida::Fora("observacoes"),
    saida::Fora("contrato"),
    saida::Fora("pauta_codigo"),
    saida::Fora("pauta_base"),
    saida::Fora("pauta_icms"),
    saida::Fora("observacao_pedido"),
    saida::Fora("cambio"),
    saida::Fora("folha"),
    saida::Fora("folha_continua"),
    saida::Fora("local_entrega"),
};
constexpr auto kKormalt = NaFolhaDeSaida(saida::kPaginaKormaltQuimica, saida::kKormalt, kMudancasKormalt);

// Company 6's (Kormalt's changes first): no weight, the ICMS and IPI rates whole, the IPI amount
// at 150, the stub on line 62.
constexpr Celula kMudancasQuimica[] = {
    {"xx", 4, 1, 108, 2, Comp12},
    {"natureza", 9, 1, 5, 40},
    {"cfop", 9, 1, 50, 16},
    {"item_icms", 20, 15, 135, 3, Normal, A::Esquerda, 1},
    {"item_ipi", 20, 15, 142, 3, Normal, A::Esquerda, 1},
    {"item_ipi_valor", 20, 15, 150, 14, Normal, A::Esquerda, 1},
    saida::Fora("item_peso"),
    saida::Fora("item_icms_inteiro"),
    saida::Fora("item_ipi_aliquota"),
    saida::Fora("item_texto"),
    {"transporte_entrada", 20, 1, 10, 35, Normal, A::Esquerda, 10},
    {"obs_icms", 20, 15, 6, 159, Normal, A::Esquerda, 5},
    {"obs_corpo", 35, 2, 4, 150, Normal, A::Esquerda, 8},
    {"transp_frete", 44, 1, 100, 1},
    {"adicionais", 51, 5, 3, 70, Normal, A::Esquerda, 20},
    {"canhoto_cliente", 62, 1, 31, 60},
    {"canhoto_valor", 62, 1, 96, 30},
};
constexpr auto kQuimica = NaFolha(saida::kPaginaKormaltQuimica, saida::sobrepoe(saida::kKormaltQuimica, kMudancasKormalt), kMudancasQuimica);

// The band's last line 31 on Kormalt's first form, 32 on a further one and on company 6's.
constexpr Continua kContinuaKormalt{saida::kMascarasKormalt, 22, 22, 0, true, false, 31, 32};
constexpr Continua kContinuaQuimica{saida::kMascarasKormaltQuimica, 21, 21, 0, true, false, 32};
// The boxes' ICMS-ST 0,00, the freight as stored, the weights "###.000"; the additional
// observations in seven pieces below the ICMS rows, at least two lines below their first. A list
// whose highest company is 6 on company 6's form.
constexpr Curso kCursoKormalt{.totais = {.substituicaoZerada = true, .freteDaCaixa = false, .mascaraPeso = "###.000"},
                              .adicionaisDoResumo = OpcoesAdicionais{.pecas = 7, .minimo = 2}};
void ImprimeNotaAvulsaKormaltQuimica(QObject *, TRDprint *printer);
constexpr Repasse kRepassesKormalt[] = {{6, ImprimeNotaAvulsaKormaltQuimica}};
constexpr Modelo kModeloKormalt{saida::kPaginaKormaltQuimica, kKormalt.celulas(), 1000, 0, false, &kContinuaKormalt, &kCursoKormalt, kRepassesKormalt};
constexpr Modelo kModeloQuimica{saida::kPaginaKormaltQuimica, kQuimica.celulas(), 1000, 0, false, &kContinuaQuimica, &kCursoKormalt};

// The frame's course with the body of the forms: the items, the ICMS observations, the invoice
// observation and, on company 6's form, the due dates of the lower block.
class LeiauteKormalt final : public LeiauteNotaAvulsa {
public:
    using LeiauteNotaAvulsa::LeiauteNotaAvulsa;

protected:
    void CorpoDoCurso(const Curso &) override
    {
        Itens();
        // The ICMS observations from line 32 on Kormalt's form, below a blank line on company 6's;
        // below the last item in any case and no further than the line above the invoice
        // observation.
        ObservacoesIcmsNaArea({139, 159, 152}, std::max(C("obs_icms").linha, linha + (quimica ? 1 : 0)), quimica);
        ObservacaoCorpo();
        if (quimica)
            Vencimentos();
    }

private:
    // The band's last line: Kormalt's 12 lines from 20, then 11 below the carried amount on 21;
    // company 6's 13, then 12 below it on 20.

    void Itens()
    {
        TQuery itens;
        AbreItens(itens, true);
        linha = C("item_codigo").linha;
        for (itens.First(); !itens.Eof(); itens.Next()) {
            const QString descricao = Descricao(itens.FieldByName(QStringLiteral("DESCRICAO"))->AsString());
            const bool produto = quimica || (V(itens, "QUANTIDADE") != 0 && S(itens, "TIPO") == QLatin1String("P") && descricao.size() <= 200);
            const int largura = produto ? 40 : 140;
            const QStringList pedacos = Pedacos(descricao, largura, quimica ? 5 : 10);
            const int l = LinhaNaBanda(Ultima());
            Poe("item_codigo", S(itens, "CODIGO_PRODUTO"), l);
            if (produto) {
                PoeItem(itens, l, pedacos.value(0), {"00#.###", 4, "###,###,##0.0000", quimica ? "#0" : "#0.0", quimica ? "#0" : "#0.0"});
                Poe("item_ipi_valor", M("###,###,##0.00", V(itens, "IPI_VALOR")), l);
                subtotal += V(itens, "VALOR_TOTAL");
            } else {
                Poe("item_texto", pedacos.value(0), l);
            }
            for (int i = 1; i < pedacos.size(); ++i)
                Poe(produto ? "item_descricao" : "item_texto", pedacos[i], LinhaNaBanda(Ultima()));
        }
    }

    // "Data Vencimento: " and the titles' due dates, each once, by date, " / " between them, cut
    // at 60 (the outgoing Kormalt form's puts " / " before each date when there are several).
    void Vencimentos()
    {
        TQuery titulos;
        AbreTitulos(titulos);
        QStringList datas;
        for (titulos.First(); !titulos.Eof(); titulos.Next())
            if (const QString d = D(titulos, "DATA_VENCIMENTO"); !d.isEmpty() && !datas.contains(d))
                datas << d;
        Poe("vencimentos", (QStringLiteral("Data Vencimento: ") + datas.join(QStringLiteral(" / "))).left(60));
    }

    const bool quimica = &modelo == &kModeloQuimica;
};

ERP_NOTA_AVULSA(ImprimeNotaAvulsaKormaltQuimica, LeiauteKormalt, kModeloQuimica)

}  // namespace
}  // namespace avulsa

ERP_NOTA_AVULSA(ImprimeNotaAvulsaKormalt, avulsa::LeiauteKormalt, avulsa::kModeloKormalt)
