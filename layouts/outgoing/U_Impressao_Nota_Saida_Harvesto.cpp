// Harvesto's continuous form: 72 lines of 83 columns at 6 lines per inch, 10 cpi, the item band
// in comp12. Each invoice its own job on the port of its billing type, the printer set-up shown
// for each one and the preview switched on for the run. The form prints the invoice's own number
// and draws none; an invoice is marked printed with its company's billing series (series '1'
// when the company does not number its invoices) and the order's print date, its titles untouched.
//
// The titles, three a line, fill lines 21 to 24 above the band. The band holds 11 rows (25 to
// 35); a longer invoice goes on over continuation sheets (LeiauteFolhas.h) of 10 rows below the
// carry-in line, so the carry-out line keeps line 36, above the CAT 32/96 text of line 37. Every
// row takes one line. Below the totals: the ICMS line (the discounted ICMS of a sale to a public
// body, or up to three reduced bases), the tax notes on lines 60 to 63, the classifications below
// them (clear of the sheet text of line 65) and the receipt stub. A closed sheet's asterisks over
// the carrier's town stop before those over its state.
// What the form does alone: the ICMS line and the salesman's line.
#include "Celulas.h"
#include "FormularioHarvesto.h"
#include "LeiauteFolhas.h"
#include "LeiautesNotaSaida.h"
#include "LeiturasNota.h"
#include "OpcoesLeiaute.h"

#include "TField.h"
#include "TQuery.h"
#include "U_Nota_Faturada.h"

namespace saida {
namespace {

constexpr Modelo kModeloHarvesto{kPaginaHarvesto, kHarvesto, Trabalho::PorNota, 0, 0, true, 0};
// The receipt stub of every sheet: the customer and the total "#0.00" without labels (its number
// goes with the header). Eight classifications at most.
constexpr RodapeFiscal kRodapeHarvesto{.linhaResumo = 58, .linhaPauta = 0, .ultimaPauta = 0, .linhaClassificacao = 59, .rotuloCliente = "",
                                       .rotuloValor = "", .mascaraCanhoto = "#0.00", .maximoClassificacoes = 8};
// A product sold by the kilogram shows its pieces after the description and its net weight in the
// quantity column.
constexpr ColunasProduto kProdutoHarvesto{.codigo = "#####", .quilo = 20, .quantidade = "##,###.000", .icms = "#0"};
constexpr CampoFolha kCabecalhoHarvesto[] = {{"hora_primeira", "HORA_SAIDA", CampoFolha::Primeira}};
constexpr Folhas kFolhasHarvesto{.ultimaLinha = 35, .mascaras = kMascarasHarvesto,
                                  .saida = "A TRANSPORTAR...........................................", .mascaraSaida = "##,###,##0.00",
                                  .entrada = "DE TRANSPORTE...........................................", .mascaraEntrada = "###,###,##0.00",
                                  .produto = &kProdutoHarvesto, .cabecalho = kCabecalhoHarvesto, .primeiraFolha = true,
                                  .contagem = Contagem::Registros, .numeroProprio = true, .observacaoNumaLinha = true,
                                  .transportaObservacao = true, .lacreSoDaPrimeiraOrdem = true, .catFolhaFechada = "cat_continua",
                                  .portaFaturamento = "/*PRG#6197*/", .previa = Previa::PrimeiroTrabalho, .folgaFolha = 2};
// Three titles a line from line 21, as many lines as there are above the band; no amount in words.
constexpr const char *kVagasHarvesto[] = {"1", "2", "3"};
constexpr Opcoes kOpcoesHarvesto{.extenso = false, .titulosLadoALado = kVagasHarvesto, .itens = &TF_Nota_Faturada::Q_Item_Nota_Harvesto};
// The order's number and its salesman's code in the foot.
constexpr Coluna kPedidoHarvesto[] = {ColunaCampo("pedido_numero", "NUMERO_PEDIDO"), ColunaCampo("representante", "CODIGO_REPRESENTANTE")};
// A reduced base in each slot of its line: its text and its base.
constexpr Coluna kReduzida1[] = {
    ColunaTexto("reduzida_texto1", "OBSERVACAO"), ColunaNumero("reduzida_base1", "BASE_CALCULO", "###,###,##0.00"),
};
constexpr Coluna kReduzida2[] = {
    ColunaTexto("reduzida_texto2", "OBSERVACAO"), ColunaNumero("reduzida_base2", "BASE_CALCULO", "###,###,##0.00"),
};
constexpr Coluna kReduzida3[] = {
    ColunaTexto("reduzida_texto3", "OBSERVACAO"), ColunaNumero("reduzida_base3", "BASE_CALCULO", "###,###,##0.00"),
};
constexpr std::span<const Coluna> kReduzidas[] = {kReduzida1, kReduzida2, kReduzida3};

class LeiauteHarvesto final : public ComOpcoes<LeiauteFolhasExportacao<false>> {
public:
    using ComOpcoes::ComOpcoes;

protected:
    // The ICMS line on line 59, then the tax notes from line 60 when the products' total differs
    // from the ICMS base, 70 characters a line.
    void Observacoes() override
    {
        if (V("VENDA_ORGAO_PUBLICO") != 0)
            IcmsDescontado();
        else
            BasesReduzidas();
        fimResumo = NotasFiscais() - 1;
    }

    void Rodape() override
    {
        Poe("vendedor", QStringLiteral("Vendedor: ") + S("NOME_FANTASIA_REPRESENTANTE").left(30) + S("FONE_REPRESENTANTE"));
        PoeColunas(nota, kPedidoHarvesto);
        Poe("sequencia", QStringLiteral("Seq.") + M("000", V("ORDEM_CARREGAMENTO")));
        // The classifications below the notes; on a continued invoice a line further down, and
        // below the sheet text when they would come within two lines of it.
        ClassificacoesDaFolha(fimResumo, "folha");
        Canhoto();
    }

private:
    // A sale to a public body: the ICMS on the items' reduced bases, discounted.
    void IcmsDescontado()
    {
        TQuery q;
        AbreDaNota(q, K("SEQUENCIAL_NOTA_SAIDA"),
                   QStringLiteral("/*PRG#6197*/ SELECT sum(round((coalesce(i.base_icms, 0) - round(coalesce(i.base_icms, 0)"
                                  " * coalesce(g.aliquota_reducao, 0) / 100, 2)) * g.aliquota_icms / 100, 2)) AS VALOR_ICMS") +
                       ItensGrupoIcms() + QStringLiteral(" WHERE i.sequencial_nota_saida = :sequencial_nota_saida AND g.aliquota_icms > 0"));
        const double valor = ValorCampo(q, "VALOR_ICMS");
        if (valor > 0)
            Poe("icms_descontado", QStringLiteral("Valor do ICMS descontado R$ ") + M("#,###,##0.00", valor));
    }

    // The reduced bases of the invoice's ICMS, one a rate, three at most on the line.
    void BasesReduzidas()
    {
        TQuery q;
        AbreDaNota(q, K("SEQUENCIAL_NOTA_SAIDA"),
                   QStringLiteral("/*PRG#6197*/ SELECT v.aliquota AS ALIQUOTA,"
                                  " 'Base C.Reduz.' || replace(trim_scale(v.aliquota)::text, '.', ',') || '%.R$' AS OBSERVACAO,"
                                  " sum(v.base_calculo) AS BASE_CALCULO FROM (SELECT DISTINCT t.aliquota, t.base_calculo"
                                  " FROM erp_fis.tributacao_saida t JOIN (SELECT DISTINCT i.sequencial_nota_saida") +
                       ItensGrupoIcms() +
                       QStringLiteral(" WHERE coalesce(g.aliquota_reducao, 0) > 0) r ON r.sequencial_nota_saida = t.sequencial_nota_saida"
                                      " WHERE t.sequencial_nota_saida = :sequencial_nota_saida AND trim(t.observacao) <> ''"
                                      " AND t.aliquota > 0) v GROUP BY v.aliquota ORDER BY v.aliquota"));
        int vaga = 0;
        for (q.First(); !q.Eof() && vaga < 3; q.Next())
            PoeColunas(q, kReduzidas[vaga++]);
    }
};

}  // namespace
}  // namespace saida

ERP_NOTA_SAIDA(ImprimeNotaSaidaHarvesto, saida::LeiauteHarvesto, saida::kOpcoesHarvesto, saida::kModeloHarvesto, saida::kRodapeHarvesto,
               saida::kFolhasHarvesto)
