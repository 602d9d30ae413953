// Elmarosa's form: 66 lines of 166 columns at 12 cpi, the printer chosen once and one job for the
// run, one page per invoice. No titles and no amount in words; the notes wrapped at 61 columns
// below the items; the ICMS summary (net of the freight when the freight prints on the invoice)
// or the freight-transport service lines; a receipt stub; marked with series '1'.
// What the form does alone: the lower block (the summary with the freight line, or the
// transport-service lines) by the company's base percentage and freight setting.
#include "LeiauteNotasQuebradas.h"
#include "LeiautesNotaSaida.h"
#include "LeiturasNota.h"
#include "OpcoesLeiaute.h"
#include "PassosResumo.h"
#include "TextosNota.h"

#include "TQuery.h"
#include "U_Nota_Faturada.h"

namespace saida {
namespace {

using A = Alinha;
constexpr Pagina kPaginaElmarosa{66, 166, TLPP::Seis, TFonteTamanho::S12cpp};

// Item rows (group 1) and the notes below them (group 4) never share a line: the notes start
// after the last row. Lower block: 7 the summary, 9 the summary net of the freight with its
// freight line (10), 8 the transport-service lines.
constexpr Celula kElmarosa[] = {
    {"xx", 2, 1, 61, 2},
    {"numero", 2, 1, 88, 6},
    {"natureza", 7, 1, 2, 28},
    {"cfop", 7, 1, 31, 16},
    {"cliente", 10, 1, 2, 58},
    {"cnpj", 10, 1, 62, 18},
    {"emissao", 10, 1, 86, 10},
    {"endereco", 12, 1, 2, 50},
    {"bairro", 12, 1, 53, 19},
    {"cep", 12, 1, 73, 10},
    {"saida", 12, 1, 86, 10},
    {"cidade", 14, 1, 2, 34},
    {"fone", 14, 1, 37, 19},
    {"uf", 14, 1, 57, 2},
    {"ie", 14, 1, 62, 22},
    {"selo", 15, 1, 10, 60},
    {"item_codigo", 23, 13, 1, 5, Normal, A::Direita, 1},
    {"item_descricao", 23, 13, 7, 40, Normal, A::Esquerda, 1},
    {"item_st", 23, 13, 51, 3, Normal, A::Esquerda, 1},
    // The quantity's first column is the unit's third: the unit keeps two characters.
    {"item_unidade", 23, 13, 55, 2, Normal, A::Esquerda, 1},
    {"item_quantidade", 23, 13, 57, 7, Normal, A::Direita, 1},
    {"item_peso", 23, 13, 65, 6, Normal, A::Direita, 1},
    {"item_unitario", 23, 13, 72, 8, Normal, A::Direita, 1},
    {"item_total", 23, 13, 83, 10, Normal, A::Direita, 1},
    {"item_icms", 23, 13, 94, 3, Normal, A::Esquerda, 1},
    {"notas", 33, 5, 11, 61, Normal, A::Esquerda, 4},
    {"observacoes", 38, 1, 40, 100},
    {"base_icms", 40, 1, 14, 14},
    {"icms", 40, 1, 30, 14},
    {"base_st", 40, 1, 55, 14},
    {"icms_st", 40, 1, 70, 12},
    {"total_produtos", 40, 1, 82, 14},
    {"frete", 42, 1, 14, 14},
    {"seguro", 42, 1, 30, 14},
    {"despesas", 42, 1, 55, 14},
    {"ipi", 42, 1, 70, 12},
    {"total_nota", 42, 1, 82, 14},
    {"transp_nome", 45, 1, 2, 54},
    {"transp_frete", 45, 1, 57, 1},
    {"placa", 45, 1, 59, 8},
    {"transp_cnpj", 45, 1, 75, 18},
    {"transp_endereco", 47, 1, 2, 44},
    {"transp_cidade", 47, 1, 48, 21},
    {"transp_uf", 47, 1, 70, 2},
    {"transp_ie", 47, 1, 75, 20},
    {"volumes", 49, 1, 10, 8},
    {"especie", 49, 1, 20, 30},
    {"peso_bruto", 49, 1, 67, 10},
    {"peso_liquido", 49, 1, 84, 10},
    {"pedido", 51, 1, 20, 40},
    {"resumo_titulo", 52, 1, 2, 41, Normal, A::Esquerda, 7},
    {"resumo_cfop", 53, 8, 2, 7, Normal, A::Direita, 7},
    {"resumo_base", 53, 8, 10, 12, Normal, A::Direita, 7},
    {"resumo_icms", 53, 8, 25, 12, Normal, A::Direita, 7},
    {"resumo_aliquota", 53, 8, 39, 6, Normal, A::Esquerda, 7},
    {"resumo_liquido_titulo", 52, 1, 2, 41, Normal, A::Esquerda, 9},
    {"resumo_liquido_cfop", 53, 8, 2, 7, Normal, A::Direita, 9},
    {"resumo_liquido_base", 53, 8, 11, 12, Normal, A::Direita, 9},
    {"resumo_liquido_obs", 53, 8, 24, 22, Normal, A::Esquerda, 9},
    {"resumo_liquido_icms", 53, 8, 49, 12, Normal, A::Direita, 9},
    {"resumo_liquido_aliquota", 53, 8, 66, 6, Normal, A::Esquerda, 9},
    {"frete_base_rotulo", 53, 8, 2, 26, Normal, A::Esquerda, 10},
    {"frete_base", 53, 8, 31, 12, Normal, A::Direita, 10},
    {"frete_icms_rotulo", 53, 8, 57, 12, Normal, A::Esquerda, 10},
    // "ICMS Frete: " ends at column 68: its amount follows it.
    {"frete_icms", 53, 8, 69, 12, Normal, A::Direita, 10},
    {"transporte_titulo", 52, 1, 2, 54, Normal, A::Esquerda, 8},
    {"transporte", 53, 3, 5, 41, Normal, A::Esquerda, 8},
    {"canhoto_numero", 61, 1, 86, 6},
    {"canhoto_cliente", 63, 1, 20, 50},
    {"canhoto_valor", 63, 1, 75, 17},
};
static_assert(valido(kPaginaElmarosa, kElmarosa));

// The rows would run into the notes past 13: the frame's item limit stops such an invoice.
constexpr Modelo kModeloElmarosa{kPaginaElmarosa, kElmarosa, Trabalho::PorExecucao, 13, 0, false, 0, true};
// Items of the method 'METODO_J' (blanks around it left out); the notes from line 34, 33 below ten
// rows, 35 below 11 or 12, 36 below more.
constexpr Quebra kQuebraElmarosa{"METODO_J", true, {34, 35, 36}};

// The freight line below the summary net of it: base and ICMS, no rate.
constexpr LinhaFreteIcms kFreteElmarosa{"frete_", "Base de Cálculo do Frete: ", "#,###,##0.00", "ICMS Frete: ", "#,###,##0.00"};

// Every row of the band a product row: Q_Item_Nota's rows without a product have no text or
// observation columns.
constexpr Opcoes kOpcoesElmarosa{.soProdutos = true};

class LeiauteElmarosa : public ComOpcoes<LeiauteNotasQuebradas> {
public:
    using ComOpcoes::ComOpcoes;

protected:
    void Rodape() override
    {
        LeiauteNotaSaida::Rodape();
        const double base = ParametroEmpresa("PERCENTUAL_BASE");
        const bool freteNaNota = ParametroEmpresa("imprime_frete_nota") == 1;
        const double frete = V("FRETE");
        const double aliquotaFrete = AliquotaFrete();
        if (base == 0) {
            TQuery &q = AbreDaNota(p.Q_Resumo, K("SEQUENCIAL_NOTA_SAIDA"));
            Poe(freteNaNota ? "resumo_liquido_titulo" : "resumo_titulo", QStringLiteral("Nat Op Base Calc ICMS  Valor do ICMS Aliq"));
            // With the freight line the rows are net of the freight and keep the box's last line for it.
            const ResumoIcms liquido{"resumo_liquido_", frete, aliquotaFrete * frete / 100, 1};
            const int l = PoeResumoIcms([&](std::string_view c, const QString &t, int linhaResumo) { Poe(c, t, linhaResumo); }, q,
                                  C("resumo_cfop"), 52, freteNaNota ? liquido : ResumoIcms{});
            q.Close();
            if (freteNaNota)
                PoeLinhaFreteIcms(kFreteElmarosa, l + 1, aliquotaFrete);
        } else if (base > 0 && freteNaNota) {
            QStringList servico = ServicoTransporte(frete, base, aliquotaFrete);
            Poe("transporte_titulo", servico.takeFirst());
            PoeLinhas("transporte", servico);
        }
        Canhoto();
    }
};

}  // namespace
}  // namespace saida

ERP_NOTA_SAIDA(ImprimeNotaSaidaElmarosa, saida::LeiauteElmarosa, saida::kOpcoesElmarosa, saida::kModeloElmarosa, saida::kQuebraElmarosa)
