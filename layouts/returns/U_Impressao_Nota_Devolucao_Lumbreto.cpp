// Lumbreto's return invoices on its continuous form (66 lines of 166 columns at 6 lines per inch,
// 20 cpi), after the screen's print dialog, on Kormalt's sheets (LeiauteDevolucaoFolhas) of 13
// rows: lines 25 to 37 on the first, 23 to 35 below the carried subtotal on the others. Where the
// forms are not controlled a return not printed yet takes the company's next invoice number,
// drawn under the sequence's lock, where the print is recorded; otherwise the incoming invoice's
// own number.
#include "LeiauteDevolucaoFolhas.h"
#include "LeiautesDevolucao.h"

#include "TField.h"
#include "U_ERP_Consultas.h"

namespace devolucao {
namespace {

using A = Alinha;

constexpr saida::Pagina kPaginaLumbreto{66, 166, TLPP::Seis, TFonteTamanho::S20cpp};

// Band groups: 1 product, 2 discount, 3 observation, 4 the carried subtotal; the authorisation
// text of a closed sheet (5) shares its line with nothing printed there; the sheet note of a
// closed sheet (6) or of the last one (7). The band is the first
// sheet's; on the others it opens two lines higher, below the carried subtotal.
constexpr Celula kLumbreto[] = {
    {"numero", 4, 1, 144, 6, saida::Expandido},
    {"xx", 8, 1, 102, 2},
    {"natureza", 14, 1, 2, 40, saida::Comp17},
    {"cfop", 14, 1, 49, 10},
    {"cliente", 17, 1, 2, 100},
    {"cnpj", 17, 1, 104, 18},
    {"emissao", 17, 1, 148, 10},
    {"endereco", 19, 1, 4, 74},
    {"bairro", 19, 1, 79, 44},
    {"cep", 19, 1, 124, 10},
    {"saida", 19, 1, 148, 10},
    {"cidade", 21, 1, 4, 61},
    {"fone", 21, 1, 66, 28},
    {"uf", 21, 1, 95, 2},
    {"ie", 21, 1, 106, 20},
    {"transporte_entrada", 22, 1, 10, 31, Normal, A::Esquerda, 4},
    {"item_codigo", 25, 13, 2, 7, Normal, A::Direita, 1},
    {"item_descricao", 25, 13, 12, 40, Normal, A::Esquerda, 1},
    {"item_peso", 25, 13, 72, 12, Normal, A::Direita, 1},
    {"item_st", 25, 13, 88, 5, Normal, A::Esquerda, 1},
    {"item_unidade", 25, 13, 94, 3, Normal, A::Esquerda, 1},
    {"item_quantidade", 25, 13, 99, 7, Normal, A::Direita, 1},
    {"item_unitario", 25, 13, 119, 10, Normal, A::Direita, 1},
    {"item_total", 25, 13, 145, 10, Normal, A::Direita, 1},
    {"item_icms", 25, 13, 156, 4, Normal, A::Esquerda, 1},
    {"desconto_descricao", 25, 13, 12, 40, Normal, A::Esquerda, 2},
    {"desconto_valor", 25, 13, 120, 10, Normal, A::Direita, 2},
    {"obs_corpo", 25, 13, 2, 130, Normal, A::Esquerda, 3},
    {"transporte_saida", 36, 3, 28, 34, Normal, A::Esquerda, 4},
    {"autorizacao", 39, 1, 12, 56, Normal, A::Esquerda, 5},
    {"base_icms", 42, 1, 12, 14},
    {"icms", 42, 1, 44, 14},
    {"base_st", 42, 1, 80, 14},
    {"icms_st", 42, 1, 110, 14},
    {"total_produtos", 42, 1, 138, 14},
    {"frete", 44, 1, 12, 14},
    {"seguro", 44, 1, 44, 14},
    {"despesas", 44, 1, 80, 14},
    {"ipi", 44, 1, 110, 14},
    {"total_nota", 44, 1, 138, 14},
    {"transp_nome", 47, 1, 2, 95},
    {"transp_frete", 47, 1, 98, 1},
    {"placa", 47, 1, 102, 8, saida::Comp12},
    {"transp_cnpj", 47, 1, 128, 18},
    {"transp_endereco", 49, 1, 2, 79},
    {"transp_cidade", 49, 1, 82, 37},
    {"transp_uf", 49, 1, 120, 2},
    {"transp_ie", 49, 1, 128, 20},
    {"volumes", 51, 1, 12, 7},
    {"especie", 51, 1, 20, 29},
    {"marca", 51, 1, 50, 7},
    {"folha_continua", 52, 1, 2, 27, Normal, A::Esquerda, 6},
    {"folha", 52, 1, 2, 13, Normal, A::Esquerda, 7},
    {"referencias_titulo", 53, 1, 23, 30},
    {"referencias", 54, 4, 23, 49},
    {"numero_canhoto", 63, 1, 144, 6, saida::Expandido},
};
static_assert(saida::valido(kPaginaLumbreto, kLumbreto));

constexpr Asteriscos kAsteriscos[] = {
    {42, 12, "******"}, {42, 44, "******"}, {42, 80, "******"}, {42, 110, "******"}, {42, 138, "******"},
    {44, 12, "******"}, {44, 44, "******"}, {44, 80, "******"}, {44, 110, "******"}, {44, 138, "******"},
    {47, 2, "****************"}, {47, 98, "**"}, {47, 102, "********"}, {47, 128, "********"},
    {49, 2, "****************"}, {49, 82, "****************"}, {49, 120, "***"}, {49, 128, "*********"},
    {51, 12, "***"}, {51, 20, "*****"}, {51, 116, "*******"}, {51, 142, "*******"},
};

constexpr Folhas kFolhasLumbreto{13, 13, kAsteriscos};
constexpr Modelo kModeloLumbreto{kPaginaLumbreto, kLumbreto, true, 0, false};

class LeiauteLumbreto : public LeiauteDevolucaoFolhas {
public:
    using LeiauteDevolucaoFolhas::LeiauteDevolucaoFolhas;

protected:
    bool Sorteia() const override
    {
        // a number is drawn only where it is recorded: a print that records nothing shows the
        // incoming invoice's own
        return RetornaConfiguracao(QStringLiteral("controla_formulario")).toInt() == 0 && S("SITUACAO_DEVOLUCAO") != QLatin1String("I")
               && Grava();
    }
    Impressao Prepara(leiaute::NumeracaoFormulario &n) override
    {
        if (!Sorteia())
            return {V("NOTA_ENTRADA"), Grava()};
        const qint64 id = devolucoes.FieldByName(QStringLiteral("ID_DEVOLUCAO_CLIENTE"))->AsLargeInt();
        return {n.Proximo(qint64(V("CODIGO_EMPRESA")), QStringLiteral("DV %1").arg(id), true, false,
                          QStringLiteral("A devolução %1").arg(id)),
                true};
    }
};

}  // namespace
}  // namespace devolucao

void ImprimeNotaDevolucaoLumbreto(TF_Devolucao_Nota_Saida *tela, TRDprint *printer)
{
    devolucao::LeiauteLumbreto(*tela, *printer, devolucao::kModeloLumbreto, devolucao::kFolhasLumbreto).Executa();
}
