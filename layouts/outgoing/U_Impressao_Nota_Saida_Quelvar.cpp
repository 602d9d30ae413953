// Quelvar's form: 72 lines of 170 columns at 6 lines per inch, 20 cpi, the printer chosen once
// and one job for the run, one page per invoice. The item band has a column set without IPI and
// one with it (the company's IMPRIME_IPI_NOTA); below the items, the promotional discount and
// the notes; a running foot (transport service or ICMS summary, company texts, the stub request
// and the order line) and the number again on the stub.
#include "Celulas.h"
#include "FormularioQuelvar.h"
#include "LeiauteNotaSaida.h"
#include "LeiautesNotaSaida.h"
#include "LeiturasNota.h"
#include "OpcoesLeiaute.h"
#include "PassosItens.h"
#include "PassosResumo.h"
#include "TextosNota.h"

#include "TField.h"
#include "TParams.h"
#include "U_ERP_Consultas.h"
#include "U_ERP_Sessao.h"
#include "U_Nota_Faturada.h"

namespace saida {
namespace {

// The rows, the discount and the notes must end above line 43: past that the frame's item
// limit stops the invoice.
constexpr Modelo kModeloQuelvar{kPaginaQuelvar, kQuelvar, Trabalho::PorExecucao, 15, 0, false, 0};
constexpr Modelo kModeloQuelvarIpi{kPaginaQuelvar, kQuelvarIpi.celulas(), Trabalho::PorExecucao, 15, 0, false, 0};

// The product row: every product's net weight, the ICMS rate also with a SUFRAMA registration;
// its IPI columns (cells of the form with them only) and the NCM its own.
constexpr ColunasProduto kProdutoQuelvar{.peso = "#,###,###.000", .icms = "##0.00", .icmsSuframa = true};
constexpr Coluna kColunasIpiQuelvar[] = {
    ColunaNumero("item_aliquota_ipi", "ALIQUOTA_IPI", "##0.00"), ColunaNumero("item_ipi", "VALOR_IPI", "##0.00"),
};

constexpr Coluna kCabecalhoQuelvar[] = {
    ColunaCampo("natureza", "DESCRICAO_NATUREZA_OPERACAO"), ColunaCampo("cfop", "CODIGO_NATUREZA_OPERACAO"),
    ColunaCampo("cliente", "NOME_CLIENTE"), ColunaFixa("ncm_titulo", "NCM"),
};
constexpr LinhaFreteIcms kFreteQuelvar{"frete_resumo_", "Base Cálculo FRETE:", "##,##0.00", "Valor ICMS Frete:", "##,##0.00", " Aliq:"};

// The items of the methods C and F read with the panel's statement of method C, every row a
// product row.
constexpr const char *kMetodosQuelvar[] = {"METODO_C", "METODO_F"};
// No amount in words, no titles.
constexpr Opcoes kOpcoesQuelvar{
    .extenso = false, .cabecalho = kCabecalhoQuelvar, .titulos = false, .metodosItens = kMetodosQuelvar, .soProdutos = true};

class LeiauteQuelvar : public ComOpcoes<LeiauteNotaSaida> {
public:
    using ComOpcoes::ComOpcoes;

protected:
    // The options' header between the number's cells and the registration and seal.
    void Cabecalho() override
    {
        const QString selo = LinhaSelo();  // opens the company's parameters
        Poe("numero", M("000000", numero));
        const int tipo = int(ParametroEmpresa("imprime_tipo_nota"));
        if (tipo == 1 || tipo == 3)
            Poe("xx", QStringLiteral("XX"));
        ComOpcoes::Cabecalho();
        Poe("ie", S("TIPO_PESSOA") == QLatin1String("J") ? S("INSCRICAO_ESTADUAL_CLIENTE") : QStringLiteral("ISENTO"));
        Poe("selo", selo);
    }

    void LinhaProduto(TQuery &q) override
    {
        PoeProduto([&](std::string_view c, const QString &t) { Poe(c, t, linha); }, q, kProdutoQuelvar, suframa);
        PoeColunas(q, kColunasIpiQuelvar, linha);
        TField *ncm = q.FindField(QStringLiteral("CODIGO_NCM")) ? q.FindField(QStringLiteral("CODIGO_NCM")) : q.FindField(QStringLiteral("NBM"));
        Poe("item_ncm", ncm ? ncm->AsString() : QString(), linha);
    }

    // After the rows: the promotional discount, then the notes, each on the lines that follow.
    void Observacoes() override
    {
        const double desconto = V("DESCONTO_PROMOCIONAL");
        if (desconto > 0) {
            double produtos = 0;
            for (itens.First(); !itens.Eof(); itens.Next())
                produtos += itens.FieldByName(QStringLiteral("TOTAL_ITEM"))->AsFloat();
            const auto linhaDesconto = [&](const QString &texto, const QString &valor) {
                Poe("desconto_texto", texto, linha);
                Poe("desconto_valor", valor, linha);
                ++linha;
                ++corpo;
            };
            linhaDesconto(QStringLiteral("SUBTOTAL.........: "), M("###,###,##0.00", produtos));
            linhaDesconto(QStringLiteral("DESCONTO (") + M("##0.00", desconto) + QStringLiteral("%) :"),
                          M("###,###,##0.00", produtos * desconto / 100));
            linhaDesconto({}, QStringLiteral("................. "));
            linhaDesconto(QStringLiteral("VALOR TOTAL......: "), M("###,###,##0.00", V("VALOR_TOTAL")));
        }
        if (!S("OBSERVACOES_CORPO").isEmpty())
            ImprimePedacos(S("OBSERVACOES_CORPO"), "observacao", 150);
        TQuery &q = AbreObservacoes();
        for (q.First(); !q.Eof(); q.Next())
            ImprimePedacos(q.FieldByName(QStringLiteral("OBSERVACAO"))->AsString(), "observacao", 139);
        q.Close();
    }

    // The boxes by the company's branch, the ICMS highlight and the order category.
    void Totais() override
    {
        PreparaTotais();
        const bool soap = RamoAtividadeEmpresa(nota.FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsLargeInt()) == QLatin1String("SOAP");
        const bool substituicao = V("BASE_ICMS_SUBSTITUICAO") > 0 && !soap;
        PoeTotais({.observacoes = true,
                   .baseIcms = !substituicao,
                   .icms = !substituicao && V("DESTACA_ICMS") == 1,
                   .frete = V("CATEGORIA_SEROSA") == 1});
    }

    // The kind "DIVERSOS" only when none is stored; the stored net weight when the items have none.
    void Transportador() override
    {
        TransportadorIdentificacao();
        VolumesPesoNota({.especieGravada = true, .liquidoGravado = true});
    }

    void Rodape() override;
};

// The foot runs down its area at column 10: the transport service whose ICMS the company retains
// (its base and ICMS only for a customer in another state) or the ICMS summary net of the freight
// the invoice carries, then the company's texts, the stub request and the order line.
void LeiauteQuelvar::Rodape()
{
    const Celula &area = C("rodape");
    int l = area.linha;
    auto poe = [&](int coluna, const QString &texto) { PoeNaArea("rodape", l, coluna, texto); };
    auto linhaRodape = [&](const QString &texto) {
        poe(10, texto);
        ++l;
    };
    const double frete = V("FRETE");
    const double base = ParametroEmpresa("PERCENTUAL_BASE");
    const bool freteNaNota = ParametroEmpresa("imprime_frete_nota") == 1;
    const double aliquotaFrete = AliquotaFrete();
    const bool serosa = V("CATEGORIA_SEROSA") == 1;
    const qint64 empresa = nota.FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsLargeInt();
    if (base > 0 && freteNaNota) {
        TQuery &ufs = p.Q_PesquisaEmpresa;
        ufs.Close();
        ufs.ParamByName(QStringLiteral("codigo_empresa"))->SetAsLargeInt(empresa);
        ufs.ParamByName(QStringLiteral("sequencial_nota_saida"))->SetAsLargeInt(K("SEQUENCIAL_NOTA_SAIDA"));
        ufs.Open();
        const bool outroEstado = !ufs.IsEmpty() && ufs.FieldByName(QStringLiteral("UF_EMPRESA"))->AsString() !=
                                                        ufs.FieldByName(QStringLiteral("UF_NOTA"))->AsString();
        ufs.Close();
        for (const QString &texto : ServicoTransporte(frete, base, aliquotaFrete, outroEstado))
            linhaRodape(texto);
        // The freight type of the invoice being printed (not of the panel's current one).
        TQuery tipo;
        AbreDaNota(tipo, K("SEQUENCIAL_NOTA_SAIDA"),
                   QStringLiteral("SELECT tipo_frete FROM erp_mat.nota_saida WHERE sequencial_nota_saida = :sequencial_nota_saida"));
        if (TextoCampo(tipo, "tipo_frete") != QLatin1String("F"))
            poe(10, QStringLiteral("RESPONSAVEL PELO ICMS - IMBROSA EXPORT. DE ALIM. E LOGISTICA LTDA"));
        ++l;
    } else if (base == 0) {
        linhaRodape(QStringLiteral("Nat. Op. Base Calculo dos PRODUTOS   Valor do ICMS PRODUTOS  Aliquota"));
        const bool liquido = !((!freteNaNota && !serosa) || (V("CALCULA_ICMS_SOBRE_FRETE") == 0 && serosa));
        const bool linhaFrete = freteNaNota || serosa;
        // The summary leaves room for the lines that follow it in the foot.
        const ResumoIcms resumo{.menosBase = liquido ? frete : 0, .menosIcms = liquido ? aliquotaFrete * frete / 100 : 0,
                                .reserva = (linhaFrete ? 1 : 0) + 2 + 1 + 3};
        l = 1 + PoeResumoIcms([&](std::string_view c, const QString &t, int linhaResumo) { Poe(c, t, linhaResumo); },
                              AbreDaNota(p.Q_Resumo, K("SEQUENCIAL_NOTA_SAIDA")), area, l - 1, resumo);
        p.Q_Resumo.Close();
        if (linhaFrete)
            PoeLinhaFreteIcms(kFreteQuelvar, l++, aliquotaFrete);
    }
    if (empresa == 6) {
        TQuery t;
        AbreDaNota(t, K("SEQUENCIAL_NOTA_SAIDA"),
                   QStringLiteral("SELECT coalesce(sum(base_calculo), 0) AS base, coalesce(sum(imposto_debitado), 0) AS icms FROM"
                                  " erp_fis.tributacao_saida WHERE sequencial_nota_saida = :sequencial_nota_saida AND tipo_imposto = 1"));
        if (ValorCampo(t, "icms") > 0)
            linhaRodape(QStringLiteral("BASE ICMS(R$ ") + M("##,###,##0.00", ValorCampo(t, "base")) + QStringLiteral(")"));
    }
    if (RamoAtividadeEmpresa(empresa) == QLatin1String("SOAP"))
        for (const char *texto : {"O DESTINATARIO DEVERA, COM RELACAO AS OPERACOES C/ MERCADORIAS RECEBIDAS",
                                  "COM IMPOSTO RETIDO, ESCRITURAR O DOCUMENTO FISCAL NOS TERMOS DO ARTIGO 278", "DO RICMS."})
            linhaRodape(QString::fromLatin1(texto));
    linhaRodape(QStringLiteral("FAVOR DEVOLVER O CANHOTO CARIMBADO E ASSINADO POR EXTENSO E DATADO."));
    poe(10, QStringLiteral("Pedido No. - ") + S("NUMERO_PEDIDO"));
    poe(33, QStringLiteral(" - ") + S("SEQUENCIAL_REGIAO_VENDA"));
    poe(38, QStringLiteral(" - ") + D("DATA_PEDIDO"));
    if (empresa == 60)
        Poe("pedido_canhoto", QStringLiteral("Pedido No. - ") + S("NUMERO_PEDIDO"));
    Poe("numero_canhoto", M("000000", numero));
}

}  // namespace
}  // namespace saida

void ImprimeNotaSaidaQuelvar(TF_Nota_Faturada **painel)
{
    // The column set follows the current company's parameter.
    TQuery par;
    par.SQL.SetText(QStringLiteral("SELECT imprime_ipi_nota FROM erp_ven.parametros WHERE codigo_empresa = :empresa"));
    par.ParamByName(QStringLiteral("empresa"))->SetAsLargeInt(EmpresaAtual().toLongLong());
    par.Open();
    const bool ipi = !par.IsEmpty() && par.FieldByName(QStringLiteral("imprime_ipi_nota"))->AsInteger() == 1;
    saida::LeiauteQuelvar(**painel, saida::kOpcoesQuelvar, ipi ? saida::kModeloQuelvarIpi : saida::kModeloQuelvar).Executa();
}
