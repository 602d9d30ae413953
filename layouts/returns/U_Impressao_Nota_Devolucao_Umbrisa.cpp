// Umbrisa's return invoices on its continuous form (66 lines of 160 columns at 6 lines per inch,
// 20 cpi), after the screen's print dialog: the incoming invoice's number, a kilo product's
// quantity after its description, the return's own observation in three lines of 152. The band
// holds 17 rows (lines 19 to 35): a full sheet closes with the carried subtotal, the authorisation
// text, asterisks over its boxes, "Folha NN / NN - Continua..." and the stub; the next one repeats
// the header and opens with the same subtotal. The print is recorded unless the incoming invoice
// itself was printed or cancelled, or the return was cancelled.
#include "FormularioUmbrisa.h"
#include "LeiauteDevolucaoFolhas.h"
#include "LeiautesDevolucao.h"

#include "U_ERP_Texto.h"

#include <QRegularExpression>

namespace devolucao {
namespace {

using A = Alinha;

// The outgoing invoices' paper. Band groups: 1 product (7 a kilo product's weight in place of
// the quantity), 2 discount, 3 the carried subtotal; the observation box (16) or the
// authorisation text of a closed sheet (8).
constexpr Celula kMudancasUmbrisa[] = {
    {"xx", 3, 1, 119, 2},
    {"cfop", 8, 1, 56, 10},
    {"bairro", 13, 1, 80, 43},
    {"fone", 15, 1, 66, 30},
    {"item_descricao", 19, 17, 14, 41, Normal, A::Esquerda, 1},  // up to the weight's column
    {"item_peso", 19, 17, 55, 12, Normal, A::Direita, 1},
    {"item_st", 19, 17, 77, 7, Normal, A::Esquerda, 1},
    {"item_peso_kg", 19, 17, 91, 12, Normal, A::Direita, 7},
    {"item_quantidade", 19, 17, 94, 7, Normal, A::Direita, 1},
    {"item_icms", 19, 17, 140, 5, Normal, A::Esquerda, 1},
    {"desconto_descricao", 19, 17, 14, 40, Normal, A::Esquerda, 2},
    {"desconto_valor", 19, 17, 126, 10, Normal, A::Direita, 2},
    {"transporte_saida", 36, 1, 28, 34, Normal, A::Esquerda, 3},
    {"autorizacao", 39, 1, 12, 56, Normal, A::Esquerda, 8},
    {"especie", 51, 1, 20, 40},
    {"peso_bruto", 51, 1, 116, 12},
    {"peso_liquido", 51, 1, 142, 12},
    {"referencias_titulo", 54, 1, 23, 30},
    {"referencias", 55, 4, 23, 49},
    {"folha", 59, 1, 2, 30, Normal, A::Esquerda, 20},
    {"observacao_devolucao", 37, 3, 1, 152, Normal, A::Esquerda, 16},
    {"numero_canhoto", 63, 1, 144, 6, saida::Expandido},
    Fora("observacao"), Fora("canhoto_numero"), Fora("selo"), Fora("item_classificacao"), Fora("texto_descricao"), Fora("texto_total"),
    Fora("obs_corpo"), Fora("transporte"), Fora("cat"), Fora("marca"), Fora("pedido"), Fora("contrato"), Fora("resumo_titulo"), Fora("resumo_cfop"),
    Fora("resumo_base"), Fora("resumo_obs"), Fora("resumo_icms"), Fora("resumo_aliquota"), Fora("observacao_pedido"),
    Fora("classificacao1"), Fora("classificacao2"), Fora("classificacao3"), Fora("classificacao4"),
};
constexpr auto kUmbrisa = saida::sobrepoe(saida::kUmbrisa, kMudancasUmbrisa);
static_assert(saida::valido(saida::kPaginaUmbrisa, kUmbrisa.celulas()));

// A kilo product's quantity follows its description, its weight in its own column; no zero quantity.
constexpr Modelo kModeloUmbrisa{.pagina = saida::kPaginaUmbrisa, .celulas = kUmbrisa.celulas(), .dialogo = true, .limiteCorpo = 0,
                                .substituicao = false, .produto = {.quilo = 40, .semQuantidadeZero = true}, .pesos = "###.00"};
constexpr DadosCanhoto kCanhotoUmbrisa{"Cliente: ", "Valor Total: ", "###,###,##0.00"};
constexpr Folhas kFolhasUmbrisa{.linhasPrimeira = 17, .linhas = 16, .asteriscos = saida::kMascarasUmbrisa, .observacoesCorpo = false,
                                .canhoto = &kCanhotoUmbrisa};

class LeiauteUmbrisa : public LeiauteDevolucaoFolhas {
public:
    using LeiauteDevolucaoFolhas::LeiauteDevolucaoFolhas;

protected:
    // The carrier's CNPJ or CPF by the kind of its entity; as stored when it holds no digit.
    QString DocumentoTransportador() const override
    {
        QString documento = S("CGC_TRANSPORTADORA"), tipo = S("TIPO_ENTIDADE_TRANSPORTADORA");
        if (!documento.contains(QRegularExpression(QStringLiteral("\\d"))))
            return documento;
        return tipo == QLatin1String("J") ? FormataCNPJ(documento) : tipo == QLatin1String("F") ? FormataCPF(documento) : documento;
    }
};

}  // namespace
}  // namespace devolucao

void ImprimeNotaDevolucaoUmbrisa(TF_Devolucao_Nota_Saida *tela, TRDprint *printer)
{
    devolucao::LeiauteUmbrisa(*tela, *printer, devolucao::kModeloUmbrisa, devolucao::kFolhasUmbrisa).Executa();
}
