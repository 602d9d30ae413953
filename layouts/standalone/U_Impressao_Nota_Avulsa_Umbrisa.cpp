// Umbrisa's stand-alone invoices on the continuous form of its outgoing invoices
// (FormularioUmbrisa.h): each invoice under its own number, one job for the run. The item band
// holds 17 lines on the first sheet (19 to 35); an invoice that needs more goes on over further
// sheets: a full sheet ends with the carried total on line 36, asterisks over its boxes and the
// stub, the next repeats the header and opens with the carried amount on line 19, then 16 band
// lines. Only the last sheet carries the observations, totals, carrier, tax rows, additional
// data and classifications.
#include "FormularioUmbrisa.h"
#include "LeiauteNotaAvulsa.h"

#include "TField.h"

namespace avulsa {
namespace {

// Item band: group 1 the item's figures (the quantity of a KG item beside its description, of
// any other unit in the weight's place, group 12), 3 the body observation and the description's
// further pieces. Below the totals: 7 the ICMS rows, 8 the additional data, 14 the
// classifications.
constexpr Celula kMudancasUmbrisa[] = {
    {"numero", 3, 1, 144, 6, Comp12},
    {"natureza", 8, 1, 1, 40},
    {"emissao", 11, 1, 146, 10},
    {"item_descricao", 19, 17, 14, 40, Normal, A::Esquerda, 1},
    {"item_quantidade_kg", 19, 17, 58, 7, Normal, A::Direita, 1},
    {"item_ipi", 19, 17, 146, 4, Normal, A::Esquerda, 1},
    {"item_ipi_valor", 19, 17, 150, 8, Normal, A::Direita, 1},
    {"observacao", 37, 5, 1, 152, Normal, A::Esquerda, 16},
    {"resumo_titulo", 54, 1, 2, 70, Normal, A::Esquerda, 7},
    {"resumo_cfop", 55, 5, 2, 7, Normal, A::Direita, 7},
    {"resumo_base", 55, 5, 11, 12, Normal, A::Direita, 7},
    {"resumo_obs", 55, 5, 24, 22, Normal, A::Esquerda, 7},
    {"resumo_icms", 55, 5, 49, 12, Normal, A::Direita, 7},
    {"resumo_aliquota", 55, 5, 66, 6, Normal, A::Esquerda, 7},
    {"adicionais", 54, 6, 1, 79, Normal, A::Esquerda, 8},
    {"classificacao1", 59, 2, 1, 16, Normal, A::Esquerda, 14},
    {"classificacao2", 59, 2, 18, 16, Normal, A::Esquerda, 14},
    {"classificacao3", 59, 2, 34, 16, Normal, A::Esquerda, 14},
    {"classificacao4", 59, 2, 50, 16, Normal, A::Esquerda, 14},
    saida::Fora("emissao_primeira"),
    saida::Fora("emissao_continuacao"),
    saida::Fora("selo"),
    saida::Fora("texto_descricao"),
    saida::Fora("texto_total"),
    saida::Fora("cat"),
    saida::Fora("marca"),
    saida::Fora("pedido"),
    saida::Fora("contrato"),
    saida::Fora("observacao_pedido"),
    saida::Fora("folha"),
    saida::Fora("folha_continua"),
};
constexpr auto kUmbrisa = NaFolha(saida::kPaginaUmbrisa, saida::kUmbrisa, kMudancasUmbrisa);

constexpr Continua kContinuaUmbrisa{saida::kMascarasUmbrisa, 19, 20, 0, false, false, 35};
// The boxes' ICMS-ST 0,00, the freight as stored, the weights "###.000", the carrier's document
// by the kind of its entity. The additional data from the line after the tax rows (line 54
// without any) in pieces of 79 without special characters, the fifth only while the line is
// above the classifications' line 59, the pieces below line 59 too; the stub's name without a
// text before it.
constexpr Curso kCursoUmbrisa{.totais = {.substituicaoZerada = true, .freteDaCaixa = false, .mascaraPeso = "###.000", .documentoPorTipo = true},
                              .adicionaisDoResumo = OpcoesAdicionais{.pecas = 5, .quintaAte = 59, .limpa = true, .alemDaCelula = true},
                              .canhoto = {.cliente = ""}};
constexpr Modelo kModeloUmbrisa{saida::kPaginaUmbrisa, kUmbrisa.celulas(), 1000, 0, false, &kContinuaUmbrisa, &kCursoUmbrisa};

class LeiauteUmbrisa final : public LeiauteNotaAvulsa {
public:
    using LeiauteNotaAvulsa::LeiauteNotaAvulsa;

protected:
    // The frame's course with the band of the items and the body observation, then the ICMS
    // observations from line 37, pieces of 152, as far as line 41.
    void CorpoDoCurso(const Curso &) override
    {
        Itens();
        ObservacoesNaArea("observacao", 0, 0, 3);
    }

private:
    void RodapeFolha() override { Canhoto(kCursoUmbrisa.canhoto); }

    // Every item line (a code or not), its description in pieces of 40, at most five; then the
    // body observation in rows of 130, each broken at its carriage returns.
    // An item's row: a quantity in kilograms in its own column with the weight, another only when
    // it has one; the IPI amount. Kept apart from the outgoing Umbrisa form's kilo
    // rule, which puts a kilo item's quantity after its description.
    void LinhaItem(TQuery &itens, int l, const QString &descricao, const OpcoesItem &opcoes) override
    {
        Poe("item_codigo", S(itens, "CODIGO_PRODUTO"), l);
        Poe("item_descricao", descricao, l);
        if (S(itens, "CODIGO_UNIDADE_MEDIDA") == QLatin1String("KG")) {
            Poe("item_quantidade_kg", M("00#.###", V(itens, "QUANTIDADE")), l);
            Poe("item_peso", M("#,###,###.000", V(itens, "PESO")), l);
        } else if (V(itens, "QUANTIDADE") != 0) {
            Poe("item_quantidade", M("00#.###", V(itens, "QUANTIDADE")), l);
        }
        PoeValoresItem(itens, l, opcoes);
    }

    void Itens()
    {
        ItensDaNotaNaBanda(40, 5, {.mascaraValorIpi = "###,###,##0.00"});
        const QString observacao = nota.FieldByName(QStringLiteral("OBSERVACOES_CORPO"))->AsString();
        for (const QString &linhaObservacao : Pedacos(observacao, 130, 3)) {
            const QStringList partes = QString(linhaObservacao).remove(QLatin1Char('\n')).split(QLatin1Char('\r'));
            for (int i = 0; i < partes.size(); ++i) {
                if (i == partes.size() - 1 && partes[i].isEmpty())
                    break;
                Poe("obs_corpo", partes[i], LinhaNaBanda(Ultima()));
            }
        }
    }
};

}  // namespace
}  // namespace avulsa

ERP_NOTA_AVULSA(ImprimeNotaAvulsaUmbrisa, avulsa::LeiauteUmbrisa, avulsa::kModeloUmbrisa)
