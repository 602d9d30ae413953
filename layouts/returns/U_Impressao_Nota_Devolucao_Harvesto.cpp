// Harvesto's return invoices on its outgoing invoices' continuous form (72 lines of 83 columns at
// 6 lines per inch, 10 cpi), after the screen's print dialog, on Kormalt's sheets
// (LeiauteDevolucaoFolhas): 11 rows from line 25 on the first, 10 below the carried subtotal on
// the others, so that a sheet that goes on again keeps its carry-out line on line 36, above the
// authorisation text of line 37. The band: the returned products with the description they were
// billed under and the nature that undoes the sale's, then the discounts and the SUFRAMA code of
// the returned invoices. Below the referenced invoices (three at most) the tax notes of the first
// returned invoice's items when the products' total differs from the ICMS base. The incoming
// invoice's number; the print is recorded unless the incoming invoice itself was printed or
// cancelled, or the return was cancelled.
#include "FormularioHarvesto.h"
#include "LeiauteDevolucaoHarvesto.h"
#include "LeiautesDevolucao.h"

#include "TField.h"
#include "U_ERP_Texto.h"

namespace devolucao {
namespace {

using A = Alinha;

// The distinct tax notes of the ICMS groups of an outgoing invoice's items (GrupoIcms).
const char *const kNotasFiscais = R"SQL(
SELECT DISTINCT replace(substr(ig.observacao, 1, 450), chr(13), '') observacao
  FROM erp_ven.item_saida_produto i
  JOIN erp_mat.nota_saida ns ON ns.sequencial_nota_saida = i.sequencial_nota_saida
  JOIN erp_ven.produto p ON p.sequencial_produto = i.sequencial_produto)SQL";

// Band groups: 1 product, 2 discount and SUFRAMA rows, 9 and 10 the carry lines; the referenced
// invoices (20) and the tax notes below them (21); the sheet note of a closed sheet (15) or of the
// last one (13). Where the map's widths would run a cell into the next one (the customer's name
// into the CNPJ, the district into the postal code, the nature into the classification, the
// unit into the quantity, the stub's name into its total) the outgoing form's are kept.
constexpr Celula kMudancasHarvesto[] = {
    {"xx", 6, 1, 61, 2},
    {"cfop_ponto", 11, 1, 28, 16, Comp20},
    {"documento", 14, 1, 53, 18},
    {"inscricao", 18, 1, 53, 20},
    {"linha_descricao", 25, 11, 8, 50, Comp12, A::Esquerda, 2},
    {"linha_valor", 25, 11, 65, 10, Comp12, A::Direita, 2},
    {"transporte_saida", 25, 12, 8, 56, Normal, A::Esquerda, 9},
    {"transporte_saida_valor", 25, 12, 66, 9, Normal, A::Direita, 9},
    {"transporte_entrada", 25, 1, 8, 56, Normal, A::Esquerda, 10},
    {"transporte_entrada_valor", 25, 1, 65, 10, Normal, A::Direita, 10},
    {"autorizacao", 37, 1, 8, 56},
    {"referencias_titulo", 59, 1, 2, 30},
    {"referencias", 60, 3, 2, 49, Normal, A::Esquerda, 20},
    {"notas_fiscais", 60, 9, 2, 70, Comp17, A::Esquerda, 21},
    Fora("texto_descricao"), Fora("texto_total"), Fora("cfop"), Fora("cnpj"), Fora("ie"), Fora("hora_primeira"), Fora("selo"),
    Fora("titulo_vencimento1"), Fora("titulo_valor1"), Fora("titulo_vencimento2"), Fora("titulo_valor2"),
    Fora("titulo_vencimento3"), Fora("titulo_valor3"), Fora("obs_corpo"), Fora("obs_desconto_texto"), Fora("obs_total"),
    Fora("transporte"), Fora("transporte_valor"), Fora("transporte_entrada"), Fora("transporte_entrada_valor"), Fora("cat"),
    Fora("cat_continua"), Fora("marca"), Fora("vendedor"), Fora("pedido_numero"), Fora("representante"),
    Fora("sequencia"), Fora("icms_descontado"), Fora("reduzida_texto1"), Fora("reduzida_base1"), Fora("reduzida_texto2"),
    Fora("reduzida_base2"), Fora("reduzida_texto3"), Fora("reduzida_base3"), Fora("observacao"), Fora("classificacao1"),
    Fora("classificacao2"), Fora("classificacao3"), Fora("classificacao4"),
};
constexpr auto kHarvesto = saida::sobrepoe(saida::kHarvesto, kMudancasHarvesto);
static_assert(saida::valido(saida::kPaginaHarvesto, kHarvesto.celulas()));

// A kilo product's quantity follows the first 20 characters of its description, its weight in
// the quantity's column.
constexpr Modelo kModeloHarvesto{
    .pagina = saida::kPaginaHarvesto, .celulas = kHarvesto.celulas(), .dialogo = true, .limiteCorpo = 0, .substituicao = false,
    .produto = {.descricao = 0, .quantidade = "##,###.000", .icms = "#0", .quilo = 20, .semIcmsSuframa = true}};
constexpr DadosCanhoto kCanhotoHarvesto{"", "", "#0.00"};
constexpr Folhas kFolhasHarvesto{.linhasPrimeira = 11, .linhas = 10, .asteriscos = saida::kMascarasHarvesto,
                                 .observacoesCorpo = false, .canhoto = &kCanhotoHarvesto};

class LeiauteHarvesto final : public LeiauteDevolucaoHarvesto {
public:
    using LeiauteDevolucaoHarvesto::LeiauteDevolucaoHarvesto;

protected:
    // The referenced invoices from line 60, then from the line below them the tax notes, 70
    // characters a line in three pieces at most, down to the line above the sheet note of a
    // continued return (else above the stub).
    void Referencias() override
    {
        LeiauteDevolucao::Referencias();
        if (V("TOTAL_PRODUTOS") == V("BASE_ICMS") || itens.IsEmpty())
            return;
        const Celula &area = C("notas_fiscais");
        const int ultima = total > 1 ? C("folha").linha - 1 : area.linha + area.linhas - 1;
        itens.First();
        TQuery notas;
        Abre(notas,
             QString::fromUtf8(kNotasFiscais) + GrupoIcms()
                 + QStringLiteral(" WHERE i.sequencial_nota_saida = :nota AND nullif(rtrim(ig.observacao), '') IS NOT NULL ORDER BY 1"),
             "nota", itens.FieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))->AsLargeInt());
        for (int l = C("referencias").linha + referencias; !notas.Eof(); notas.Next())
            for (const QString &pedaco : Pedacos(JuntaLinhas(F(notas, "OBSERVACAO")), area.largura, 3))
                if (l <= ultima)
                    Poe("notas_fiscais", pedaco, l++);
    }
};

}  // namespace
}  // namespace devolucao

void ImprimeNotaDevolucaoHarvesto(TF_Devolucao_Nota_Saida *tela, TRDprint *printer)
{
    devolucao::LeiauteHarvesto(*tela, *printer, devolucao::kModeloHarvesto, devolucao::kFolhasHarvesto).Executa();
}
