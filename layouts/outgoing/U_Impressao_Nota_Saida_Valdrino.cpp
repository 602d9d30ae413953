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

#include "DateTime.h"
#include "Format.h"
#include "TField.h"
#include "TParams.h"
#include "TQuery.h"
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
constexpr Folhas kFolhasValdrino{38, kMascarasValdrino, "A TRANSPORTAR....    ", "##,###,##0.00", "DE TRANSPORTE .....  ", "###,###,##0.00"};

class LeiauteValdrino final : public LeiauteFolhas {
public:
    LeiauteValdrino(TF_Nota_Faturada &painel, const Modelo &modelo, const char *leiaute, bool novo)
        : LeiauteFolhas(painel, modelo, kRodapeValdrino, kFolhasValdrino), m_leiaute(leiaute), m_novo(novo)
    {
    }

protected:
    TRDprint &Impressora() override { return *p.RDprint1; }

    QString ConsultaNotas(const QString &selecao) override
    {
        // The panel's print row with the rural property's data before the client's, the
        // client's phone and person kind and the order's representative.
        return QStringLiteral(
                   "/*PRG#4492*/ SELECT v.*, cl.tipo_pessoa AS tipo_pessoa_cliente,"
                   " coalesce(pr.endereco, v.endereco_cliente) AS endereco_valdrino,"
                   " coalesce(pr.cidade, v.cidade_cliente) AS cidade_valdrino,"
                   " CASE WHEN cl.uf = 'EX' THEN NULL ELSE coalesce(pr.uf, v.uf_cliente) END AS uf_valdrino,"
                   " CASE WHEN cl.uf = 'EX' THEN NULL ELSE coalesce(pr.cep, v.cep_cliente) END AS cep_valdrino,"
                   " CASE WHEN cl.uf = 'EX' THEN NULL ELSE cl.fone END AS fone_valdrino,"
                   " CASE WHEN cl.uf = 'EX' THEN NULL ELSE coalesce(pr.inscricao_produtor, v.inscricao_estadual_cliente) END AS ie_valdrino,"
                   " NULL::varchar AS cnpj_pr, ns.data_saida AS data_hora_saida,"
                   " v.codigo_representante || '-' || coalesce(v.representante_fantasia, '') AS representante_valdrino"
                   " FROM (") +
               p.sql_impressao + selecao +
               QStringLiteral(") v JOIN erp_mat.nota_saida ns ON ns.sequencial_nota_saida = v.sequencial_nota_saida"
                              " LEFT JOIN erp_fin.cliente cl ON cl.codigo_cliente = v.codigo_cliente"
                              " LEFT JOIN erp_coop.propriedade_rural pr ON pr.id_propriedade_rural = ns.id_propriedade_rural"
                              "\n ORDER BY v.nota_saida");
    }

    QString ConsultaItens() override { return p.Q_Item_Nota_Valdrino.SQL.Text(); }

    bool PulaSeisZeros() const override { return true; }

    QString Numero() const
    {
        const QString texto = QString::number(qint64(numero));
        return texto.size() > 6 ? texto.right(6) : texto;
    }

    void Cabecalho() override
    {
        Poe("xx", QStringLiteral("X"));
        Poe("numero", Numero());
        Poe("natureza", S("DESCRICAO_NATUREZA_OPERACAO"));
        Poe("cfop", S("CODIGO_NATUREZA_OPERACAO"));
        Poe("cliente", S("CODIGO_CLIENTE") + QStringLiteral("- ") + S("RAZAO_SOCIAL_CLIENTE"));
        // A person's CPF, or the CNPJ of a company (ValdrinoNovo: also of the rural property).
        const bool juridica = S("TIPO_PESSOA_CLIENTE") == QLatin1String("J") || (m_novo && !S("CNPJ_PR").isEmpty());
        Poe("cnpj", Inscricao(juridica ? QStringLiteral("J") : QStringLiteral("F"), S("CGC_CLIENTE")));
        Poe("emissao", D("DATA_EMISSAO"));
        Poe("endereco", S("ENDERECO_VALDRINO"));
        Poe("bairro", S("BAIRRO_CLIENTE"));
        Poe("cep", S("CEP_VALDRINO"));
        Poe("saida", D("DATA_SAIDA"));
        TField *saida = nota.FieldByName(QStringLiteral("DATA_HORA_SAIDA"));
        if (!saida->IsNull() && saida->AsDateTime() != std::floor(saida->AsDateTime()))
            Poe("hora", QLatin1Char(' ') + FormatDateTime(QStringLiteral("hh:nn:ss"), saida->AsDateTime()));
        Poe("cidade", S("CIDADE_VALDRINO"));
        Poe("fone", S("FONE_VALDRINO"));
        Poe("uf", S("UF_VALDRINO"));
        Poe("ie", S("IE_VALDRINO"));
    }

    void Extenso() override {}

    // The order's first title, on the first page.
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
        q.ParamByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->SetAsFloat(V("SEQUENCIAL_PEDIDO"));
        q.Open();
        if (q.IsEmpty())
            return;
        const QString numero = q.FieldByName(QStringLiteral("NUMERO_TITULO"))->AsString().trimmed();
        const qsizetype traco = numero.indexOf(QLatin1Char('-'));
        Poe("titulo", QStringLiteral("Titulo : ") + Numero() + QLatin1Char('-') + (traco < 0 ? numero : numero.mid(traco + 1)) +
                          QStringLiteral("  VENC : ") +
                          DataCampo(q, "VENCIMENTO") +
                          QStringLiteral(" Valor : ") + FloatToStr(q.FieldByName(QStringLiteral("VALOR"))->AsFloat()));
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

    void LinhaProduto(TQuery &q) override
    {
        auto f = [&](const char *c) { return q.FieldByName(QString::fromLatin1(c)); };
        auto taxa = [&](const char *c, const char *nula) { return Aliquota(f(c), nula); };
        Poe("item_grupo", f("CODIGO_GRUPO")->AsString(), linha);
        Poe("item_codigo", M("######", f("CODIGO_PRODUTO")->AsFloat()), linha);
        Poe("item_descricao", f("NOME_PRODUTO")->AsString(), linha);
        Poe("item_quantidade", M("###", f("QUANTIDADE")->AsFloat()), linha);
        Poe("item_pc", QStringLiteral("PC"), linha);
        Poe("item_st", f("CODIGO_SITUACAO_TRIBUTARIA")->AsString(), linha);
        Poe("item_unidade", f("CODIGO_UNIDADE_MEDIDA")->AsString(), linha);
        Poe("item_peso", M("##0.000#", f("PESO_LIQUIDO")->AsFloat()), linha);
        Poe("item_unitario", M("###,###,##0.00", f("VALOR_UNITARIO")->AsFloat()), linha);
        Poe("item_total", M("###,###,##0.00", f("VALOR_TOTAL_PRODUTO")->AsFloat()), linha);
        Poe("item_icms", taxa("ALIQUOTA_ICMS", m_novo ? "##%" : "###%"), linha);
        Poe("item_aliquota_ipi", taxa("ALIQUOTA_IPI", "##%"), linha);
        Poe("item_ipi", M("###,##0.00", f("VALOR_IPI")->AsFloat()), linha);
        Transporta(f("VALOR_TOTAL_PRODUTO")->AsFloat());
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

    void Transportador() override
    {
        const bool propria = S("TIPO_TRANSPORTE") == QLatin1String("PR");
        if (propria)
            Poe("carga_propria", QStringLiteral("CARGA PROPRIA"));
        const QString nome = S("RAZAO_SOCIAL_TRANSPORTADORA");
        Poe("transp_nome", nome.isEmpty() ? QStringLiteral("O PROPRIO") : nome);
        if (!propria)
            Poe("transp_frete", S("TIPO_FRETE"));
        Poe("placa", S("PLACA_VEICULO"));
        Poe("transp_uf", S("UF_TRANSPORTADORA"));
        Poe("transp_cnpj", S("CGC_TRANSPORTADORA"));
        Poe("transp_endereco", S("ENDERECO_TRANSPORTADORA"));
        Poe("transp_cidade", S("CIDADE_TRANSPORTADORA"));
        Poe("transp_ie", S("INSCRICAO_ESTADUAL_TRANSP"));
        VolumesPesoGravados();
    }

    void Rodape() override
    {
        Comum();
        const double icmsFrete = V("VALOR_ICMS_FRETE");
        if (icmsFrete != 0) {
            Poe("icms_frete", QStringLiteral("ICMS do Frete R$ ") + S("VALOR_ICMS_FRETE") + QStringLiteral(" , a ser recolhido em conta"));
            Poe("icms_frete", QStringLiteral(" grafica."), C("icms_frete").linha + 1);
        }
    }

    // What every page's foot shows, also over the masks of a continued page.
    void FechaFolha() override { Comum(); }

    void Comum()
    {
        Poe("diversas", QStringLiteral("DIVERSAS"));
        Poe("pedido", S("NUMERO_PEDIDO"));
        const QString ref = S("PEDIDO_CLIENTE");
        if (ref != QLatin1String("S/N") && ref != QLatin1String("-"))
            Poe("pedido_cliente", QStringLiteral("Ref. Pedido Nº ") + ref);
        Poe("posto_fiscal", QStringLiteral("CODIGO DO POSTO FISCAL: ") + Parametro(m_leiaute, "codigo_posto_fiscal"));
        Poe("representante", S("REPRESENTANTE_VALDRINO"));
        Poe("canhoto_numero", Numero());
    }

private:
    const char *m_leiaute;
    bool m_novo;
    bool saltar = false;  // a blank line is due before the next line of the band
};

}  // namespace
}  // namespace saida

void ImprimeNotaSaidaValdrino(TF_Nota_Faturada **painel)
{
    saida::LeiauteValdrino(**painel, saida::kModeloValdrino, "ex_impressao_nota_saida_valdrino", false).Executa();
}

void ImprimeNotaSaidaValdrinoNovo(TF_Nota_Faturada **painel)
{
    saida::LeiauteValdrino(**painel, saida::kModeloValdrinoNovo, "ex_ImpressaoNotaSaidaValdrinoNovo", true).Executa();
}
