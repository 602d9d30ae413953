// Harvesto's stand-alone invoices on the form of its outgoing invoices (FormularioHarvesto.h),
// each under its own number: the titles three a line on lines 21 to 24, the goods from line 25
// (ten lines a sheet) and the services from line 39 side by side (LeiauteMercadoriasServicos),
// the invoice observation on lines 36 and 37, the services' and ISS totals beside them, the
// boxes, and from line 59 the discounted ICMS of a sale to a public body or the reduced bases,
// the additional observations and the ICMS observations; the stub on line 69. A further sheet's
// header has the exit time.
#include "FormularioHarvesto.h"
#include "LeiauteNotaAvulsa.h"

namespace avulsa {
namespace {

// The discounted ICMS of a sale to a public body: each part of each item's value (ICMS on its
// reduced base less the invoice's discount, the IPI when the company recovers it, the ISS) at its
// rate, rounded to the cent. Kept apart from the outgoing Harvesto form's: that one takes the
// ICMS group's reduction and rate of each item, and its reduced bases are three at most.
const char *const kIcmsDescontado = R"(WITH item AS (
  SELECT i.* FROM erp_mat.item_nota_servico i
   WHERE i.sequencial_nota_saida = :nota
     AND EXISTS (SELECT 1 FROM erp_fis.situacao_tributaria s WHERE s.codigo_situacao_tributaria = i.codigo_situacao_tributaria)),
desconto AS (SELECT coalesce(sum(percentual), 0) AS percentual FROM erp_mat.nota_saida_desconto WHERE sequencial_nota_saida = :nota)
SELECT sum(round(x.base * x.aliquota) / 100) AS v FROM (
  SELECT i.valor_total - i.valor_total * coalesce(i.reducao_base_icms, 0) / 100 - i.valor_total * d.percentual / 100 AS base,
         coalesce(i.icms, 0) AS aliquota
    FROM item i, desconto d
  UNION ALL
  SELECT i.valor_total - i.valor_total * d.percentual / 100, coalesce(i.ipi, 0)
    FROM item i, desconto d WHERE i.valor_total > 0 AND (SELECT recupera_ipi FROM erp.config_erp LIMIT 1) = 1
  UNION ALL
  SELECT i.valor_total - i.valor_total * coalesce(i.reducao_base_icms, 0) / 100 - i.valor_total * d.percentual / 100, i.iss
    FROM item i, desconto d WHERE i.iss > 0) x)";

// One line per rate of the invoice's taxed rows whose items and ICMS group rows reduce the base.
// The reduced-base rows, by rate, of the items with a base reduction whose group reduces it too
// (kItensGrupoIcms between the two parts).
const char *const kReduzidas = R"(SELECT v.aliquota,
       'Base Calc.Reduzida' || replace(trim_scale(v.aliquota)::text, '.', ',') || '%.R$' AS observacao,
       sum(v.base_calculo) AS base_calculo
  FROM (SELECT DISTINCT t.aliquota, t.base_calculo)";
const char *const kReduzidasFim = R"(JOIN erp_fis.tributacao_saida t ON t.sequencial_nota_saida = n.sequencial_nota_saida
         WHERE n.sequencial_nota_saida = :nota AND i.reducao_base_icms > 0 AND t.aliquota > 0 AND g.reducao > 0) v
 GROUP BY v.aliquota ORDER BY v.aliquota)";

// Goods area (lines 25 to 35): group 1 the goods, 2 their description's further pieces, 9 the
// carried subtotal, 10 the amounts carried in; services area (from 39): 6 the services' text, 8
// the income tax withheld, 7 the carried subtotal. From line 59: 23 the discounted ICMS, 24 the
// reduced bases, 25 the observations, one list below the other.
constexpr Celula kMudancasHarvesto[] = {
    {"hora", 18, 1, 74, 8},
    {"item_quantidade", 25, 10, 47, 6, Comp12, A::Direita, 1},
    {"descricao_segue", 25, 10, 8, 32, Comp12, A::Esquerda, 2},
    {"transporte", 25, 11, 28, 40, Normal, A::Esquerda, 9},
    {"transporte_entrada", 25, 1, 8, 40, Normal, A::Esquerda, 10},
    {"obs_corpo", 36, 2, 2, 95, Comp12},
    {"servico", 39, 8, 8, 27, Comp12, A::Esquerda, 6},
    {"servico_irrf", 39, 8, 8, 48, Comp12, A::Esquerda, 8},
    {"transporte_servico", 39, 8, 28, 40, Normal, A::Esquerda, 7},
    {"transporte_servico_entrada", 39, 1, 2, 40, Normal, A::Esquerda, 10},
    {"valor_iss", 42, 1, 70, 10, Normal, A::Direita},
    {"total_servicos", 44, 1, 70, 10, Normal, A::Direita},
    {"total_mercadorias", 47, 1, 70, 10, Normal, A::Direita},
    {"transp_uf", 54, 1, 62, 2},
    {"marca", 56, 1, 33, 22},
    {"icms_descontado", 59, 10, 2, 60, Comp12, A::Esquerda, 23},
    {"reduzida_texto", 59, 10, 2, 26, Comp17, A::Esquerda, 24},
    {"reduzida_base", 59, 10, 29, 10, Comp17, A::Direita, 24},
    {"observacoes", 59, 10, 2, 70, Comp17, A::Esquerda, 25},
    {"canhoto_valor", 69, 1, 57, 10, Normal, A::Direita},
    saida::Fora("hora_primeira"),
    saida::Fora("selo"),
    saida::Fora("transporte_valor"),
    saida::Fora("transporte_entrada_valor"),
    saida::Fora("obs_desconto_texto"),
    saida::Fora("cat"),
    saida::Fora("cat_continua"),
    saida::Fora("total_produtos"),
    saida::Fora("vendedor"),
    saida::Fora("pedido_numero"),
    saida::Fora("representante"),
    saida::Fora("sequencia"),
    saida::Fora("reduzida_texto1"),
    saida::Fora("reduzida_base1"),
    saida::Fora("reduzida_texto2"),
    saida::Fora("reduzida_base2"),
    saida::Fora("reduzida_texto3"),
    saida::Fora("reduzida_base3"),
    saida::Fora("folha"),
    saida::Fora("folha_continua"),
    saida::Fora("classificacao1"),
    saida::Fora("classificacao2"),
    saida::Fora("classificacao3"),
    saida::Fora("classificacao4"),
};
constexpr auto kHarvesto = NaFolhaDeSaida(saida::kPaginaHarvesto, saida::kHarvesto, kMudancasHarvesto);

// The service boxes of a closed sheet, on invoices with services.
constexpr saida::Mascara kMascarasServicos[] = {{42, 70, "******"}, {44, 70, "******"}};

// Three titles a line; the freight as stored, the carrier's CNPJ with its separators, the
// volumes' mark; the stub's name and total without texts before them, the total "#0.00".
constexpr Curso kCursoHarvesto{.totais = {.freteDaCaixa = false, .cnpjTransportadora = true, .marca = true},
                               .titulosPorLinha = 3,
                               .canhoto = {.cliente = "", .valor = "", .mascara = "#0.00"}};
constexpr Modelo kModeloHarvesto{saida::kPaginaHarvesto, kHarvesto.celulas(), 1000, 0, false, nullptr, &kCursoHarvesto};
// A closed sheet's boxes, the ISS ones of an invoice with services, and the stub's number on every
// sheet; the invoice observation on its own lines, the ICMS observations not among the goods.
constexpr LeiauteMercadoriasServicos::Areas kAreasHarvesto{.mascaras = saida::kMascarasHarvesto, .mascarasServicos = kMascarasServicos,
                                                           .numeroCanhoto = true, .observacoesApos = -1, .pecasIcms = 0};

// A reduced-base row: its base and its text.
constexpr saida::Coluna kReduzidasColunas[] = {
    saida::ColunaNumero("reduzida_base", "BASE_CALCULO", "###,###,##0.00"),
    saida::ColunaCampo("reduzida_texto", "OBSERVACAO"),
};

class LeiauteHarvesto final : public LeiauteMercadoriasServicos {
public:
    using LeiauteMercadoriasServicos::LeiauteMercadoriasServicos;

protected:
    // The frame's course and body, then the lists from line 59, each below the one before while
    // the area lasts.
    void CorpoDoCurso(const Curso &curso) override
    {
        LeiauteMercadoriasServicos::CorpoDoCurso(curso);
        int l = C("observacoes").linha;
        const auto adicionais = [&] { l += PoeAdicionais({.pecas = 4, .primeira = l, .celula = "observacoes"}); };
        if (V("VENDA_ORGAO_PUBLICO") != 0) {
            if (const double icms = SomaDaNota(kIcmsDescontado); icms > 0)
                Poe("icms_descontado", QStringLiteral("Valor do ICMS descontado R$ ") + M("#,###,##0.00", icms), l++);
            adicionais();
        } else {
            const int reduzidas =
                LinhasDaConsulta(QLatin1String(kReduzidas) + QLatin1String(kItensGrupoIcms) + QLatin1String(kReduzidasFim), kReduzidasColunas);
            l += reduzidas;
            if (reduzidas == 0 && SomaDaNota("SELECT count(*) AS v FROM erp_mat.item_nota_servico i JOIN erp_ven.produto p "
                                             "ON p.codigo_produto = CAST(i.codigo_produto AS varchar) WHERE i.sequencial_nota_saida = :nota") == 0)
                adicionais();
        }
        ObservacoesNaArea("observacoes", l, 0, 4);
    }
};

}  // namespace
}  // namespace avulsa

ERP_NOTA_AVULSA(ImprimeNotaAvulsaHarvesto, avulsa::LeiauteHarvesto, avulsa::kModeloHarvesto, avulsa::kAreasHarvesto)
