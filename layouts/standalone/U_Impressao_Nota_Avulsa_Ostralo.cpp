// Ostralo's continuous stand-alone invoice form: 66 lines of 166 columns at 12 cpi, each invoice
// under the company's next number (one found printed keeps its own). The goods from line 21,
// eight a sheet (seven below an amount brought in), with the product's observation below each in
// compressed print; the services from line 33 to 37; a sheet that goes on carries the amount of
// every row read so far, asterisks over its boxes and the number at its foot, and the next
// repeats the header and brings the amount in. The last sheet: the invoice observation, the
// services' ISS and total, the totals, carrier and volumes, and the withheld taxes from line 53.
#include "LeiauteTransporte.h"

namespace avulsa {
namespace {

// Item lines 21 to 29: group 1 the goods and their description's further pieces, 2 the products'
// observations (comp17), 9 the carried amount, 10 the amount brought in; 3 the invoice
// observation (29 to 32, last sheet); 6 the services (33 to 37). The quantity narrowed where the
// unit's box ends (same right edge); the tax lines end above the foot's number.
constexpr Celula kOstralo[] = {
    {"xx", 1, 1, 63, 2},
    {"numero", 1, 1, 86, 6},
    {"natureza", 6, 1, 1, 25},
    {"cfop", 6, 1, 33, 10},
    {"cliente_nome", 9, 1, 2, 60},
    {"cnpj", 9, 1, 63, 18},
    {"emissao", 9, 1, 85, 10},
    {"endereco", 11, 1, 2, 46},
    {"bairro", 11, 1, 48, 25},
    {"cep", 11, 1, 73, 10},
    {"saida", 11, 1, 85, 10},
    {"cidade", 13, 1, 2, 43},
    {"fone", 13, 1, 45, 14},
    {"uf", 13, 1, 59, 2},
    {"ie", 13, 1, 63, 20},
    {"hora", 13, 1, 85, 8},
    {"titulo_numero1", 16, 1, 2, 15},
    {"titulo_vencimento1", 16, 1, 17, 10},
    {"titulo_valor1", 16, 1, 31, 15, Normal, A::Direita},
    {"titulo_numero2", 17, 1, 2, 15},
    {"titulo_vencimento2", 17, 1, 17, 10},
    {"titulo_valor2", 17, 1, 31, 15, Normal, A::Direita},
    {"titulo_numero3", 16, 1, 50, 15},
    {"titulo_vencimento3", 16, 1, 65, 10},
    {"titulo_valor3", 16, 1, 78, 15, Normal, A::Direita},
    {"titulo_numero4", 17, 1, 50, 15},
    {"titulo_vencimento4", 17, 1, 65, 10},
    {"titulo_valor4", 17, 1, 78, 15, Normal, A::Direita},
    {"item_codigo", 21, 9, 1, 5, Normal, A::Direita, 1},
    {"item_descricao", 21, 9, 7, 36, Normal, A::Esquerda, 1},
    {"item_st", 21, 9, 48, 3, Normal, A::Esquerda, 1},
    {"item_unidade", 21, 9, 52, 3, Normal, A::Esquerda, 1},
    {"item_quantidade", 21, 9, 55, 5, Normal, A::Direita, 1},
    {"item_unitario", 21, 9, 65, 8, Normal, A::Direita, 1},
    {"item_total", 21, 9, 79, 10, Normal, A::Direita, 1},
    {"item_icms", 21, 9, 94, 2, Normal, A::Esquerda, 1},
    {"observacao_produto", 21, 9, 7, 100, Comp17, A::Esquerda, 2},
    {"transporte", 21, 9, 28, 34, Normal, A::Esquerda, 9},
    {"transporte_entrada", 21, 9, 1, 34, Normal, A::Esquerda, 10},
    {"obs_corpo", 29, 4, 7, 90, Normal, A::Esquerda, 3},
    {"servico", 33, 5, 2, 68, Normal, A::Esquerda, 6},
    {"valor_iss", 36, 1, 82, 14},
    {"total_servicos", 38, 1, 82, 14},
    {"base_icms", 41, 1, 8, 16},
    {"icms", 41, 1, 24, 16},
    {"base_st", 41, 1, 50, 16},
    {"icms_st", 41, 1, 70, 12},
    {"total_produtos_itens", 41, 1, 82, 14},
    {"frete", 43, 1, 8, 16},
    {"seguro", 43, 1, 24, 16},
    {"despesas", 43, 1, 50, 16},
    {"ipi", 43, 1, 70, 12},
    {"total_produtos", 43, 1, 82, 14},
    {"transp_nome", 46, 1, 4, 54},
    {"transp_frete", 46, 1, 58, 2},
    {"placa", 46, 1, 60, 15},
    {"transp_cnpj", 46, 1, 75, 18},
    {"transp_endereco", 48, 1, 4, 44},
    {"transp_cidade", 48, 1, 48, 23},
    {"transp_uf", 48, 1, 71, 4},
    {"transp_ie", 48, 1, 75, 20},
    {"volumes", 50, 1, 10, 10},
    {"especie", 50, 1, 20, 20},
    {"peso_bruto", 50, 1, 72, 13},
    {"peso_liquido", 50, 1, 85, 13},
    {"retencao", 53, 1, 2, 32},
    {"retencao_descricao", 54, 8, 2, 12},
    {"retencao_aliquota", 54, 8, 14, 8},
    {"retencao_valor", 54, 8, 22, 10, Normal, A::Direita},
    {"numero_pe", 62, 1, 5, 6},
};
static_assert(valido(kPaginaTransporte, kOstralo));

// The boxes of a sheet that goes on.
constexpr saida::Mascara kMascarasOstralo[] = {
    {36, 82, "*****"}, {38, 82, "*****"},
    {41, 8, "******"}, {41, 24, "******"}, {41, 50, "******"}, {41, 70, "******"}, {41, 82, "******"},
    {43, 8, "******"}, {43, 24, "******"}, {43, 50, "******"}, {43, 70, "******"}, {43, 82, "******"},
    {46, 4, "****************"}, {46, 58, "***"}, {46, 60, "********"}, {46, 75, "***"},
    {48, 4, "****************"}, {48, 48, "****************"}, {48, 71, "***"}, {48, 75, "*********"},
    {50, 10, "***"}, {50, 20, "*****"}, {50, 72, "*******"}, {50, 85, "*******"},
};
static_assert(valido(kPaginaTransporte, kMascarasOstralo));

// A withholding's tax, rate ("##0.00%") and amount.
constexpr saida::Coluna kRetencoes[] = {
    saida::ColunaCampo("retencao_descricao", "DESCRICAO"),
    saida::ColunaNumero("retencao_aliquota", "ALIQUOTA", "##0.00%"),
    saida::ColunaNumero("retencao_valor", "IMPOSTO_DEBITADO", "###,###,##0.00"),
};

constexpr Modelo kModeloOstralo{kPaginaTransporte, kOstralo, 1000, 0, true};

// The header: on further sheets the number and the nature after its code, no registration and no
// exit time; the texts without accents. The boxes of the services' ISS and total and of the goods'
// total.
constexpr Transporte kTransporteOstralo{8, 21, kMascarasOstralo, "numero_pe", true, true, false,
                                        {.substituicaoZerada = true, .freteDaCaixa = false, .mascaraPeso = "###.000", .proprio = false}, 42,
                                        "SELECT sum(valor_total * (iss / 100)) AS valor_iss, sum(valor_total) FILTER (WHERE tipo = 'S') AS total_servicos, "
                                        "sum(valor_total) FILTER (WHERE tipo = 'P') AS total_produtos_itens "
                                        "FROM erp_mat.item_nota_servico WHERE sequencial_nota_saida = :nota"};

class LeiauteOstralo final : public LeiauteTransporte {
public:
    explicit LeiauteOstralo(TRDprint &printer) : LeiauteTransporte(printer, kModeloOstralo, kTransporteOstralo) {}

protected:
    // The services in their area beside the goods, a service without an observation taking its
    // next line there: its description whole where it fits the area's 68 characters, else in
    // three pieces of 68 without accents, one a line.
    void LinhaTransporte(TQuery &itens, bool) override
    {
        const QString tipo = S(itens, "TIPO");
        if (tipo == QLatin1String("P")) {
            ItemTransporte(itens);
        } else if (tipo == QLatin1String("S")) {
            const QString texto = JuntaLinhas(S(itens, "DESCRICAO"));
            const int pecas = texto.size() <= 68 ? 1 : 3;
            for (int i = 0; i < pecas; ++i)
                Poe("servico", (pecas == 1 ? texto : RetiraAcentos(texto)).mid(68 * i, 68), linhaServico + i);
            linhaServico += pecas - 1;
        }
        const QString observacao = RetiraAcentos(S(itens, "OBSERVACAO"));
        if (tipo == QLatin1String("P") || !observacao.isEmpty())
            ObservacaoProduto(observacao);
        else
            ++linhaServico;
    }

    // The services' area from line 33 on the first sheet, 34 on the others.
    void IniciaFolha() override
    {
        LeiauteTransporte::IniciaFolha();
        linhaServico = C("servico").linha + (folha > 1 ? 1 : 0);
    }

    // The boxes and the withholdings of the invoice (taxes but ICMS, IPI and ISS) under their
    // heading.
    void Caixas() override
    {
        LeiauteTransporte::Caixas();
        if (LinhasDaConsulta(QStringLiteral(
            "SELECT i.descricao, t.aliquota, sum(t.imposto_debitado) AS imposto_debitado "
            "FROM erp_fis.tributacao_saida t JOIN erp_fis.tipo_imposto i ON i.tipo_imposto = t.tipo_imposto "
            "WHERE t.sequencial_nota_saida = :nota AND t.tipo_imposto NOT IN (1, 2, 11) "
            "GROUP BY i.descricao, t.aliquota ORDER BY i.descricao, t.aliquota"), kRetencoes) > 0)
            Poe("retencao", QStringLiteral("RETENCAO CONFORME LEI 10833/2003"));
    }

private:
    bool Cheia() const override { return linhaServico >= 38; }

    void Entrada() override
    {
        ++linha;
        ++linhaServico;
    }

    int linhaServico = 0;
};

}  // namespace
}  // namespace avulsa

ERP_NOTA_AVULSA(ImprimeNotaAvulsaOstralo, avulsa::LeiauteOstralo)
