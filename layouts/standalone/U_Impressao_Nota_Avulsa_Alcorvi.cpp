// Alcorvi's stand-alone invoice form: 88 lines of 166 columns at 8 lines per inch, 12 cpi, each
// invoice under its own number. The payment condition and six instalments on lines 21 and 22;
// two item areas side by side, the goods from line 26 (twelve lines a sheet) and the services
// from line 42 (passes of thirteen lines), each with the invoice's discounts (in the services
// area when the invoice has services, else in the goods area). A sheet that goes on carries each
// area's subtotal, asterisks over its boxes and the number; the next repeats the header and
// brings the subtotals in. The last sheet: the services total and ISS, the totals, carrier and
// volumes, the ICMS (or additional) observations from line 70 and the tax observations below.
#include "LeiauteNotaAvulsa.h"
#include "LeiautesNotaAvulsa.h"

#include "Rotinas.h"
#include "TField.h"
#include "TQuery.h"
#include "U_ERP_Texto.h"

namespace avulsa {
namespace {

constexpr Pagina kPaginaAlcorvi{88, 166, TLPP::Oito, TFonteTamanho::S12cpp};

// Goods area (lines 26 to 41): group 1 the goods and their description's further pieces, 2 the
// goods' discounts, 9 the carried subtotal; services area (42 to 56): 6 the services, 5 their
// discounts, 7 the carried subtotal; 10 the amounts carried in, 3 the invoice observation below
// either area, 4 the services boxes beside the services. From line 70: 12 the observation area
// in normal pitch, 13 in comp12 pieces, 14 the tax observations below it. The instalments' values
// narrowed where the next slot's date begins, the services' totals where their unit price ends
// (same right edge).
constexpr Celula kAlcorvi[] = {
    {"numero", 3, 1, 86, 6},
    {"xx", 4, 1, 63, 2},
    {"natureza", 11, 1, 1, 30},
    {"cfop", 11, 1, 33, 10},
    {"cliente", 14, 1, 2, 60},
    {"cnpj", 14, 1, 63, 18},
    {"emissao", 14, 1, 86, 10},
    {"endereco", 16, 1, 2, 46},
    {"bairro", 16, 1, 49, 23},
    {"cep", 16, 1, 73, 10},
    {"saida", 16, 1, 86, 10},
    {"cidade", 18, 1, 2, 42},
    {"fone", 18, 1, 45, 14},
    {"uf", 18, 1, 59, 2},
    {"ie", 18, 1, 63, 20},
    {"condicao", 21, 1, 1, 27},
    {"titulo_vencimento1", 21, 1, 28, 10},
    {"titulo_valor1", 21, 1, 38, 11, Normal, A::Direita},
    {"titulo_vencimento2", 22, 1, 28, 10},
    {"titulo_valor2", 22, 1, 38, 11, Normal, A::Direita},
    {"titulo_vencimento3", 21, 1, 51, 10},
    {"titulo_valor3", 21, 1, 61, 11, Normal, A::Direita},
    {"titulo_vencimento4", 22, 1, 51, 10},
    {"titulo_valor4", 22, 1, 61, 11, Normal, A::Direita},
    {"titulo_vencimento5", 21, 1, 74, 10},
    {"titulo_valor5", 21, 1, 84, 11, Normal, A::Direita},
    {"titulo_vencimento6", 22, 1, 74, 10},
    {"titulo_valor6", 22, 1, 84, 11, Normal, A::Direita},
    {"item_codigo", 26, 16, 1, 6, Normal, A::Direita, 1},
    {"item_descricao", 26, 16, 8, 45, Normal, A::Esquerda, 1},
    {"item_st", 26, 16, 57, 3, Normal, A::Esquerda, 1},
    {"item_unidade", 26, 16, 62, 3, Normal, A::Esquerda, 1},
    {"item_quantidade", 26, 16, 65, 7, Normal, A::Direita, 1},
    {"item_unitario", 26, 16, 74, 10, Normal, A::Direita, 1},
    {"item_total", 26, 16, 84, 10, Normal, A::Direita, 1},
    {"item_icms", 26, 16, 95, 2, Normal, A::Direita, 1},
    {"desconto", 26, 16, 8, 45, Normal, A::Esquerda, 2},
    {"desconto_percentual", 26, 16, 74, 10, Normal, A::Direita, 2},
    {"desconto_valor", 26, 16, 84, 10, Normal, A::Direita, 2},
    {"transporte", 26, 16, 28, 34, Normal, A::Esquerda, 9},
    {"transporte_entrada", 26, 1, 2, 34, Normal, A::Esquerda, 10},
    {"servico", 42, 15, 5, 45, Normal, A::Esquerda, 6},
    {"servico_quantidade", 42, 15, 50, 7, Normal, A::Direita, 6},
    {"servico_unitario", 42, 15, 65, 10, Normal, A::Direita, 6},
    {"servico_total", 42, 15, 75, 9, Normal, A::Direita, 6},
    {"servico_desconto", 42, 15, 8, 38, Normal, A::Esquerda, 5},
    {"servico_desconto_percentual", 42, 15, 65, 10, Normal, A::Direita, 5},
    {"servico_desconto_valor", 42, 15, 75, 9, Normal, A::Direita, 5},
    {"transporte_servico", 42, 15, 28, 34, Normal, A::Esquerda, 7},
    {"transporte_servico_entrada", 42, 1, 2, 34, Normal, A::Esquerda, 10},
    {"obs_corpo", 26, 31, 7, 90, Normal, A::Esquerda, 3},
    {"valor_iss", 48, 1, 84, 10, Normal, A::Direita, 4},
    {"total_servicos", 53, 1, 84, 10, Normal, A::Direita, 4},
    {"base_icms", 58, 1, 8, 16},
    {"icms", 58, 1, 24, 16},
    {"base_st", 58, 1, 50, 16},
    {"icms_st", 58, 1, 70, 12},
    {"total_produtos_itens", 58, 1, 82, 14},
    {"frete", 60, 1, 8, 16},
    {"seguro", 60, 1, 24, 16},
    {"despesas", 60, 1, 50, 16},
    {"ipi", 60, 1, 70, 12},
    {"total_nota", 60, 1, 82, 14},
    {"transp_nome", 63, 1, 4, 52},
    {"transp_frete", 63, 1, 56, 4},
    {"placa", 63, 1, 60, 15},
    {"transp_cnpj", 63, 1, 75, 18},
    {"transp_endereco", 65, 1, 4, 44},
    {"transp_cidade", 65, 1, 48, 22},
    {"transp_uf", 65, 1, 70, 2},
    {"transp_ie", 65, 1, 75, 20},
    {"volumes", 67, 1, 10, 10},
    {"especie", 67, 1, 20, 20},
    {"peso_bruto", 67, 1, 72, 13},
    {"peso_liquido", 67, 1, 85, 13},
    {"obs_area", 70, 1, 7, 48, Normal, A::Esquerda, 12},
    {"obs_area_comp", 70, 4, 7, 45, Comp12, A::Esquerda, 13},
    {"obs_imposto", 70, 14, 7, 46, Normal, A::Esquerda, 14},
    {"numero_rodape", 84, 1, 87, 6},
};
static_assert(valido(kPaginaAlcorvi, kAlcorvi));

// The boxes of a sheet that goes on (the ISS and services total apart: only with services).
constexpr saida::Mascara kMascarasAlcorvi[] = {
    {58, 8, "******"},  {58, 24, "******"}, {58, 50, "******"}, {58, 70, "******"}, {58, 82, "******"},
    {60, 8, "******"},  {60, 24, "******"}, {60, 50, "******"}, {60, 70, "******"}, {60, 82, "******"},
    {63, 4, "****************"}, {63, 56, "*"}, {63, 60, "********"}, {63, 75, "********"},
    {65, 4, "****************"}, {65, 48, "****************"}, {65, 70, "**"}, {65, 75, "*********"},
    {67, 10, "***"}, {67, 20, "*****"}, {67, 72, "*******"}, {67, 85, "*******"},
};
constexpr saida::Mascara kMascarasServicosAlcorvi[] = {{48, 86, "******"}, {53, 86, "******"}};
static_assert(valido(kPaginaAlcorvi, kMascarasAlcorvi) && valido(kPaginaAlcorvi, kMascarasServicosAlcorvi));

constexpr Curso kCursoAlcorvi{.totais = {.substituicaoZerada = true, .freteDaCaixa = false, .mascaraPeso = "###.000"}};
constexpr Modelo kModeloAlcorvi{kPaginaAlcorvi, kAlcorvi, 1000, 0, false, nullptr, &kCursoAlcorvi};
// The goods area full at twelve lines, services in passes of thirteen lines that count every
// line, the last goods row waiting for more than twelve services whatever the goods area holds,
// no accents, the goods' code by its mask.
constexpr LeiauteMercadoriasServicos::Areas kAreasAlcorvi{
    .item = {"00#.###", 4, "###,##0.0000", "#0"}, .pecasSeguintes = 4, .mascaras = kMascarasAlcorvi,
    .mascarasServicos = kMascarasServicosAlcorvi, .numeroPe = "numero_rodape", .cheia = 12, .passo = 13, .esperaSempre = true,
    .porLinha = true, .semAcentos = true, .mascaraUnitarioServico = "###,##0.0000", .mascaraCodigo = "######"};

// The goods (tipo 'P') or the services ('S') of the invoice, then its discounts (tipo 'D', empty
// key) when it has at least one such item: the form's own, in the order of the key's text, the
// goods' descriptions without leading blanks.
QString ConsultaArea(char tipo)
{
    return QStringLiteral(
               "SELECT * FROM ("
               "SELECT CAST(ns.sequencial_item_nota_servico AS text) AS chave, 'I' AS tipo, ns.codigo_produto, "
               "%1 AS descricao, CASE WHEN ns.codigo_unidade_medida = '0' THEN 0 ELSE ns.quantidade END AS quantidade, "
               "%2 AS valor_unitario, ns.valor_total, ns.icms, ns.codigo_situacao_tributaria, ns.codigo_unidade_medida "
               "FROM erp_mat.item_nota_servico ns WHERE ns.sequencial_nota_saida = :nota AND ns.tipo = '%3' "
               "UNION ALL "
               "SELECT '', 'D', NULL, %4, 0, d.percentual, d.valor, 0, '', '' "
               "FROM erp_mat.nota_saida_desconto d WHERE d.sequencial_nota_saida = :nota AND EXISTS ("
               "  SELECT 1 FROM erp_mat.item_nota_servico i WHERE i.sequencial_nota_saida = :nota AND i.tipo = '%3')"
               ") x ORDER BY chave = '', chave, descricao")
        .arg(tipo == 'P' ? QLatin1String("ltrim(ns.descricao)") : QLatin1String("ns.descricao"),
             tipo == 'P' ? QLatin1String("CASE WHEN ns.codigo_unidade_medida = '0' THEN 0 ELSE ns.valor_unitario END")
                         : QLatin1String("ns.valor_unitario"),
             QLatin1String(tipo == 'P' ? "P" : "S"), QLatin1String(kDescricaoDesconto));
}

// The goods-and-services course with the areas' rows of its own queries (the discounts among
// them, in the key's text order) and the invoice observation below the goods, or with services
// alone below each services pass.
class LeiauteAlcorvi final : public LeiauteMercadoriasServicos {
public:
    explicit LeiauteAlcorvi(TRDprint &printer) : LeiauteMercadoriasServicos(printer, kModeloAlcorvi, kAreasAlcorvi) {}

protected:
    // The instalments, both areas, the body observation, the services' boxes, the goods' own box
    // (the goods' sum, the discounts not in it) and the observations from line 70; the frame's
    // course the header before them, the totals and the number after.
    void CorpoDoCurso(const Curso &) override
    {
        Titulos();
        Bandas(false);
        if (TemMercadorias())
            ObservacaoCorpo(linha);
        if (TemServicos())
            TotaisServicos();
        Poe("total_produtos_itens", M("###,###,##0.00", SomaDaNota("SELECT sum(valor_total) AS v FROM erp_mat.item_nota_servico "
                                                                "WHERE sequencial_nota_saida = :nota AND tipo = 'P'")));
        ObservacoesFinais();
    }

private:
    QString ConsultaArea(char tipo) const override { return avulsa::ConsultaArea(tipo); }
    // With services alone, the invoice observation below each services pass.
    void PassoFeito() override
    {
        if (!TemMercadorias())
            ObservacaoCorpo(linhaServico);
    }

    // The entity's name alone; a further sheet's nature cut to 25 characters.
    void Cabecalho() override { PoeCabecalho({.naturezaComCodigo = true, .natureza = folha == 1 ? 0 : 25, .nome = "NOME_ENTIDADE"}); }

    // The payment condition and the first six instalments by due date, two a column pair: the
    // titles with their stored due date and of any kind, unlike the frame's titles.
    void Titulos()
    {
        TQuery titulos;
        AbreDaNota(titulos, QStringLiteral(
            "SELECT t.data_vencimento, t.valor, cp.descricao AS descricao_pagamento "
            "FROM erp_fin.relacionamento_titulo_receber r "
            "JOIN erp_fin.titulo_receber t ON t.sequencial_titulo_receber = r.sequencial_titulo_receber "
            "JOIN erp_mat.nota_saida n ON n.sequencial_nota_saida = r.sequencial_nota_saida "
            "LEFT JOIN erp_ven.condicao_pagamento cp ON cp.sequencial_condicao_pagamento = n.sequencial_condicao_pagamento "
            "WHERE r.sequencial_nota_saida = :nota ORDER BY t.data_vencimento, t.numero_titulo"));
        if (!titulos.Eof())
            Poe("condicao", QStringLiteral("Condicao.:") + S(titulos, "DESCRICAO_PAGAMENTO"));
        TitulosNumerados(titulos);
    }

    // The invoice observation from the line below `l` (one line, or up to four of 90 characters
    // when longer than 90); `l` comes back on its last line.
    void ObservacaoCorpo(int &l)
    {
        const QString texto = JuntaLinhas(S("OBSERVACOES_CORPO"));
        const QStringList pecas = Pedacos(texto, 90, 4);
        for (int i = 0; i < pecas.size(); ++i)
            Poe("obs_corpo", pecas[i], l + 1 + i);
        l += texto.size() > 90 ? 4 : 1;
    }

    // The ICMS observations joined by "/" (else the additional observations) from line 70, whole
    // up to 48 characters, else in comp12 pieces of 45 (177 at most); the tax observations below,
    // in pieces of 46 (the fifth of 25).
    void ObservacoesFinais()
    {
        QStringList textos;
        TQuery icms;
        AbreObservacoesIcms(icms);
        for (icms.First(); !icms.Eof(); icms.Next())
            textos << JuntaLinhas(icms.FieldByName(QStringLiteral("OBSERVACAO"))->AsString());
        QString texto = textos.join(QLatin1Char('/'));
        if (texto.isEmpty())
            texto = JuntaLinhas(S("OBSERVACOES_ADICIONAIS"));
        int l = C("obs_area").linha;
        if (!texto.isEmpty() && texto.size() <= 48)
            Poe("obs_area", texto, l++);
        else if (!texto.isEmpty())
            for (const QString &p : PedacosDe(texto, {45, 45, 45, 42}))
                Poe("obs_area_comp", p, l++);
        try {
            TQuery tributos;
            AbreDaNota(tributos, QStringLiteral(
                "SELECT DISTINCT o.sequencial_natureza_operacao, o.observacao FROM erp_mat.observacao_imposto o "
                "JOIN erp_fis.tributacao_saida t ON t.codigo_natureza_operacao = o.sequencial_natureza_operacao "
                " AND t.tipo_imposto = o.codigo_tipo_imposto "
                "WHERE t.sequencial_nota_saida = :nota ORDER BY 1, 2"));
            for (tributos.First(); !tributos.Eof(); tributos.Next()) {
                const QString obs = JuntaLinhas(tributos.FieldByName(QStringLiteral("OBSERVACAO"))->AsString());
                for (const QString &p : PedacosDe(obs, {46, 46, 46, 46, 25}))
                    Poe("obs_imposto", p, l++);
            }
        } catch (const std::exception &) {
            // the tax observations are a courtesy of the form: the invoice prints without them
        }
    }

};

}  // namespace
}  // namespace avulsa

ERP_NOTA_AVULSA(ImprimeNotaAvulsaAlcorvi, avulsa::LeiauteAlcorvi)
