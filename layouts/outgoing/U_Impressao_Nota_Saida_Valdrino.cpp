// Valdrino's form and its later revision (ValdrinoNovo, with the IPI columns): 68 lines at 8
// lines per inch, 17 cpi, one job for the run on the printer as it stands, as many pages per
// invoice as its band needs (LeiauteFolhas.h), marked with series '1'. The cells reach column
// 137 at 17 cpi (8 inches), so the page is 140 columns wide. The print row carries the rural
// property's address, phone and registration in place of the client's and the order's
// representative; the first page has the line of the order's first title.
//
// A page's band holds 20 lines from line 19; a full page closes with "A TRANSPORTAR" on line 39
// and asterisks over its totals, carrier and volume boxes, with the order, the tax-post text,
// the representative and the number still printed; the next page opens with "DE TRANSPORTE".
// The tax-post code is a setting of the layout ("codigo_posto_fiscal", form 999-9).
#include "Celulas.h"
#include "FormularioValdrino.h"
#include "LeiauteFolhas.h"
#include "LeiautesNotaSaida.h"
#include "OpcoesLeiaute.h"
#include "TextosNota.h"

#include "DateTime.h"
#include "Format.h"
#include "TField.h"
#include "TParams.h"
#include "U_ERP_Texto.h"
#include "U_Nota_Faturada.h"

#include <cmath>
#include <utility>

namespace saida {
namespace {

constexpr Mascara kMascarasValdrino[] = {
    {41, 24, "******"}, {41, 52, "******"}, {41, 72, "******"}, {41, 94, "******"}, {41, 115, "******"},
    {43, 24, "******"}, {43, 52, "******"}, {43, 94, "******"}, {43, 115, "******"},
    {46, 24, "****************"}, {48, 24, "****************"},
    {46, 95, "*******"}, {48, 81, "*******"}, {50, 102, "*******"}, {50, 119, "*******"},
    {46, 114, "********"}, {48, 114, "*********"}, {50, 30, "***"}, {50, 46, "*****"},
};
static_assert(valido(kPaginaValdrino, kMascarasValdrino));

constexpr Modelo kModeloValdrino{kPaginaValdrino, kValdrino, Trabalho::PorExecucaoDireta, 0, 0, false, 0, true};
constexpr Modelo kModeloValdrinoNovo{kPaginaValdrino, kValdrinoNovo.celulas(), Trabalho::PorExecucaoDireta, 0, 0, false, 0, true};
constexpr RodapeFiscal kRodapeValdrino{0, 0, 0, 0};
// The product row of both forms but its ICMS rate, whose mask of a null rate differs between them;
// the IPI columns are ValdrinoNovo's.
constexpr Coluna kColunasValdrino[] = {
    ColunaTexto("item_grupo", "CODIGO_GRUPO"), ColunaNumero("item_codigo", "CODIGO_PRODUTO", "######"),
    ColunaTexto("item_descricao", "NOME_PRODUTO"), ColunaNumero("item_quantidade", "QUANTIDADE", "###"), ColunaFixa("item_pc", "PC"),
    ColunaTexto("item_st", "CODIGO_SITUACAO_TRIBUTARIA"), ColunaTexto("item_unidade", "CODIGO_UNIDADE_MEDIDA"),
    ColunaNumero("item_peso", "PESO_LIQUIDO", "##0.000#"), ColunaNumero("item_unitario", "VALOR_UNITARIO", "###,###,##0.00"),
    ColunaNumero("item_total", "VALOR_TOTAL_PRODUTO", "###,###,##0.00"),
};
constexpr Coluna kIcmsValdrino[] = {ColunaTaxa("item_icms", "ALIQUOTA_ICMS", "###%")};
constexpr Coluna kIcmsIpiValdrinoNovo[] = {
    ColunaTaxa("item_icms", "ALIQUOTA_ICMS", "##%"), ColunaTaxa("item_aliquota_ipi", "ALIQUOTA_IPI", "##%"),
    ColunaNumero("item_ipi", "VALOR_IPI", "###,##0.00"),
};
constexpr auto kProdutoValdrino = junta(kColunasValdrino, kIcmsValdrino);
constexpr auto kProdutoValdrinoNovo = junta(kColunasValdrino, kIcmsIpiValdrinoNovo);

// The header's cells of the print row, the rural property's address, phone and registration
// before the client's.
constexpr Coluna kCabecalhoValdrino[] = {
    ColunaFixa("xx", "X"), ColunaCampo("natureza", "DESCRICAO_NATUREZA_OPERACAO"), ColunaCampo("cfop", "CODIGO_NATUREZA_OPERACAO"),
    ColunaData("emissao", "DATA_EMISSAO"), ColunaCampo("endereco", "ENDERECO_VALDRINO"), ColunaCampo("bairro", "BAIRRO_CLIENTE"),
    ColunaCampo("cep", "CEP_VALDRINO"), ColunaData("saida", "DATA_SAIDA"), ColunaCampo("cidade", "CIDADE_VALDRINO"),
    ColunaCampo("fone", "FONE_VALDRINO"), ColunaCampo("uf", "UF_VALDRINO"), ColunaCampo("ie", "IE_VALDRINO"),
};

// What every page's foot shows, also over the masks of a continued page, but the order's reference.
constexpr TextoPe kPeValdrino[] = {
    PeFixo("diversas", "DIVERSAS"), PeCampo("pedido", "NUMERO_PEDIDO"), PeCampo("representante", "REPRESENTANTE_VALDRINO"),
    PeParametro("posto_fiscal", "codigo_posto_fiscal", "CODIGO DO POSTO FISCAL: "), PeNumero("canhoto_numero"),
};
constexpr Folhas kFolhasValdrino{.ultimaLinha = 38, .mascaras = kMascarasValdrino, .saida = "A TRANSPORTAR....    ",
                                 .entrada = "DE TRANSPORTE .....  ", .mascaraEntrada = "###,###,##0.00", .pe = kPeValdrino,
                                 .leiaute = "ex_impressao_nota_saida_valdrino", .colunasProduto = kProdutoValdrino,
                                 .totalTransportado = "VALOR_TOTAL_PRODUTO"};
constexpr Folhas kFolhasValdrinoNovo{.ultimaLinha = 38, .mascaras = kMascarasValdrino, .saida = "A TRANSPORTAR....    ",
                                     .entrada = "DE TRANSPORTE .....  ", .mascaraEntrada = "###,###,##0.00", .pe = kPeValdrino,
                                     .leiaute = "ex_ImpressaoNotaSaidaValdrinoNovo", .colunasProduto = kProdutoValdrinoNovo,
                                     .totalTransportado = "VALOR_TOTAL_PRODUTO"};

// The panel's second printer and its own item statement; no amount in words; no number ending in six zeros.
constexpr Opcoes kOpcoesValdrino{.extenso = false, .impressora = &TF_Nota_Faturada::RDprint1, .pulaSeisZeros = true,
                                 .itens = &TF_Nota_Faturada::Q_Item_Nota_Valdrino};

class LeiauteValdrino final : public ComOpcoes<LeiauteFolhas> {
public:
    using ComOpcoes::ComOpcoes;

protected:
    QString ConsultaNotas(const QString &selecao) override
    {
        // The panel's print row with the rural property's data before the client's, the
        // client's phone, the order's representative and the kind of transport
        // of the order's load list (the panel's row has none). A client abroad ('EX') prints no
        // document, state registration, phone, CEP or state, the property's neither.
        return QStringLiteral(
                   "/*PRG#4492*/ SELECT v.*,"
                   " coalesce(pr.endereco, v.endereco_cliente) AS endereco_valdrino,"
                   " coalesce(pr.cidade, v.cidade_cliente) AS cidade_valdrino,"
                   " CASE WHEN cl.uf = 'EX' THEN NULL ELSE coalesce(pr.uf, v.uf_cliente) END AS uf_valdrino,"
                   " CASE WHEN cl.uf = 'EX' THEN NULL ELSE coalesce(pr.cep, v.cep_cliente) END AS cep_valdrino,"
                   " CASE WHEN cl.uf = 'EX' THEN NULL ELSE cl.fone END AS fone_valdrino,"
                   " CASE WHEN cl.uf = 'EX' THEN NULL ELSE coalesce(pr.inscricao_produtor, v.inscricao_estadual_cliente) END AS ie_valdrino,"
                   " CASE WHEN cl.uf = 'EX' THEN NULL ELSE regexp_replace(pr.cnpj, '[^0-9]', '', 'g') END AS cnpj_pr,"
                   " ns.data_saida AS data_hora_saida,"
                   " v.codigo_representante || '-' || coalesce(v.representante_fantasia, '') AS representante_valdrino,"
                   " r.tipo_transporte AS tipo_transporte_romaneio"
                   " FROM (") +
               p.sql_impressao + selecao +
               QStringLiteral(") v JOIN erp_mat.nota_saida ns ON ns.sequencial_nota_saida = v.sequencial_nota_saida"
                              " LEFT JOIN erp_fin.cliente cl ON cl.codigo_cliente = v.codigo_cliente"
                              " LEFT JOIN erp_coop.propriedade_rural pr ON pr.id_propriedade_rural = ns.id_propriedade_rural"
                              " LEFT JOIN erp_ven.pedido pe ON pe.sequencial_pedido = ns.sequencial_pedido"
                              " LEFT JOIN erp_ven.romaneio r ON r.sequencial_romaneio = pe.sequencial_romaneio"
                              "\n ORDER BY v.nota_saida");
    }

    QString Numero() const { return SeisUltimosDigitos(numero); }

    void Cabecalho() override
    {
        PoeColunas(nota, kCabecalhoValdrino);
        Poe("numero", Numero());
        Poe("cliente", S("CODIGO_CLIENTE") + QStringLiteral("- ") + S("RAZAO_SOCIAL_CLIENTE"));
        // The rural property's CNPJ before the client's document (DocumentoCliente).
        const QString propriedade = S("CNPJ_PR");
        Poe("cnpj", propriedade.isEmpty() ? DocumentoCliente() : Inscricao(QStringLiteral("J"), propriedade));
        TField *saida = nota.FieldByName(QStringLiteral("DATA_HORA_SAIDA"));
        if (!saida->IsNull() && saida->AsDateTime() != std::floor(saida->AsDateTime()))
            Poe("hora", QLatin1Char(' ') + FormatDateTime(QStringLiteral("hh:nn:ss"), saida->AsDateTime()));
    }

    // The order's first title, on the first page: the order's, not the invoice's titles of the
    // panel's statements, its due date as the configuration says.
    void Titulos() override
    {
        TQuery q;
        q.SQL.SetText(QStringLiteral(
            "SELECT /*PRG#4492*/ T.NUMERO_TITULO, T.VALOR,"
            " CASE WHEN C.IMPRESSAO_VENCIMENTO_FAT = 'O' THEN T.DATA_VENCIMENTO_ORIGINAL ELSE T.DATA_VENCIMENTO END AS VENCIMENTO"
            "  FROM ERP_FIN.TITULO_RECEBER T"
            "  JOIN ERP_FIN.RELACIONAMENTO_TITULO_RECEBER R ON R.SEQUENCIAL_TITULO_RECEBER = T.SEQUENCIAL_TITULO_RECEBER"
            "  LEFT JOIN ERP.CONFIG_ERP C ON true"
            " WHERE R.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO ORDER BY T.DATA_VENCIMENTO, T.NUMERO_TITULO LIMIT 1"));
        q.ParamByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->SetAsLargeInt(K("SEQUENCIAL_PEDIDO"));
        q.Open();
        if (!q.IsEmpty())
            Poe("titulo", LinhaTitulo(Numero(), TextoCampo(q, "NUMERO_TITULO"), DataCampo(q, "VENCIMENTO"), FloatToStr(ValorCampo(q, "VALOR"))));
    }

    // Product rows (an item), discounts and ICMS group observations, which take a blank line
    // after them.
    void Linha(TQuery &q) override
    {
        auto f = [&](const char *c) { return q.FieldByName(QString::fromLatin1(c)); };
        if (f("ID_ITEM_SAIDA_PRODUTO")->AsFloat() != 0)
            return LinhaProduto(q);
        if (f("OBSERVACAO")->IsNull()) {
            Poe("desconto_descricao", f("NOME_PRODUTO")->AsString(), linha);
            Poe("desconto_valor", M("###,###,##0.00", f("VALOR_TOTAL_PRODUTO")->AsFloat()), linha);
            return;
        }
        Poe("obs_item", JuntaLinhas(f("OBSERVACAO")->AsString()), linha);
        saltar = true;
    }

    // The blank line after an observation row is taken when the band goes on, so it never
    // opens a page by itself.
    void Avanca() override
    {
        if (std::exchange(saltar, false))
            LeiauteFolhas::Avanca();
        LeiauteFolhas::Avanca();
    }

    // The order's note, with a blank line before and after it.
    void Observacoes() override
    {
        if (S("OBSERVACAO_NOTA").isEmpty())
            return;
        saltar = false;
        Avanca();
        Poe("observacao_nota", JuntaLinhas(S("OBSERVACAO_NOTA")), linha);
    }

    void Frete() override {}

    // No expenses on this form (they show "0,00") and no IPI box.
    void Totais() override { PoeTotais({.observacoes = true, .despesas = false, .ipi = false}); }

    // An own load prints "CARGA PROPRIA" and no freight payer.
    bool ImprimeTipoFrete() const override { return S("TIPO_TRANSPORTE_ROMANEIO") != QLatin1String("PR"); }

    void Transportador() override
    {
        if (!ImprimeTipoFrete())
            Poe("carga_propria", QStringLiteral("CARGA PROPRIA"));
        TransportadorIdentificacao();
        VolumesPesoGravados();
    }

    void Rodape() override
    {
        if (V("VALOR_ICMS_FRETE") != 0)
            PoeLinhas("icms_frete", {QStringLiteral("ICMS do Frete R$ ") + S("VALOR_ICMS_FRETE") + QStringLiteral(" , a ser recolhido em conta"),
                                     QStringLiteral(" grafica.")});
    }

    // The client's order reference on every page, but a reference "S/N" or "-".
    void PeDasFolhas() override
    {
        LeiauteFolhas::PeDasFolhas();
        const QString ref = S("PEDIDO_CLIENTE");
        if (ref != QLatin1String("S/N") && ref != QLatin1String("-"))
            Poe("pedido_cliente", QStringLiteral("Ref. Pedido Nº ") + ref);
    }

private:
    bool saltar = false;  // a blank line is due before the next line of the band
};

}  // namespace
}  // namespace saida

ERP_NOTA_SAIDA(ImprimeNotaSaidaValdrino, saida::LeiauteValdrino, saida::kOpcoesValdrino, saida::kModeloValdrino, saida::kRodapeValdrino,
               saida::kFolhasValdrino)
ERP_NOTA_SAIDA(ImprimeNotaSaidaValdrinoNovo, saida::LeiauteValdrino, saida::kOpcoesValdrino, saida::kModeloValdrinoNovo,
               saida::kRodapeValdrino, saida::kFolhasValdrinoNovo)
