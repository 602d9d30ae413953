// Quelvar's stand-alone invoices on the form of its outgoing invoices (FormularioQuelvar.h): 72
// lines of 170 columns, the form draws the company's next number. The company's parameters choose
// the exit mark, the item columns (with or without IPI) and the foot (the freight's ICMS text or
// the ICMS rows). The band holds 14 lines from line 28 on the first sheet; an invoice that needs
// more goes on over further sheets: a full sheet ends with the carried subtotal, asterisks over
// its boxes and the stub's number, the next repeats the header and opens with the carried amount
// on line 27, then 13 band lines.
#include "FormularioQuelvar.h"
#include "LeiauteNotaAvulsa.h"
#include "LeiautesNotaAvulsa.h"

#include "TField.h"
#include "U_ERP_Consultas.h"

namespace avulsa {
namespace {

// Band: group 1 the item (the IPI columns on the form with them, kColunasIpi). The invoice
// observation on lines 41 and 42 (group 5: the band of a sheet ends on line 41). Foot from line
// 57: the freight's ICMS text (8) or the ICMS rows (7), the additional observation (9) and the
// company's texts (10) from line 61.
constexpr Celula kMudancasQuelvar[] = {
    // The code as TO_CHAR(code, '9999999') gives it: the sign's blank and seven places.
    {"item_codigo", 28, 15, 5, 8, Normal, A::Direita, 1},
    {"item_descricao", 28, 15, 15, 53, Normal, A::Esquerda, 1},
    {"transporte", 28, 15, 28, 34, Normal, A::Esquerda, 6},
    {"transporte_entrada", 27, 1, 10, 35},
    {"obs_corpo", 41, 2, 9, 150, Normal, A::Esquerda, 5},
    {"frete_icms", 57, 5, 10, 70, Normal, A::Esquerda, 8},
    {"resumo_titulo", 57, 1, 10, 70, Normal, A::Esquerda, 7},
    {"resumo_cfop", 58, 3, 10, 7, Normal, A::Direita, 7},
    {"resumo_base", 58, 3, 19, 12, Normal, A::Direita, 7},
    {"resumo_obs", 58, 3, 32, 22, Normal, A::Esquerda, 7},
    {"resumo_icms", 58, 3, 57, 12, Normal, A::Direita, 7},
    {"resumo_aliquota", 58, 3, 74, 6, Normal, A::Esquerda, 7},
    {"adicionais", 61, 4, 1, 80, Normal, A::Esquerda, 9},
    {"textos", 61, 6, 10, 70, Normal, A::Esquerda, 10},
    {"transp_cidade", 52, 1, 79, 43},
    {"transp_uf", 52, 1, 122, 2},
    saida::Fora("selo"),
    saida::Fora("ncm_titulo"),
    saida::Fora("item_ncm"),
    saida::Fora("desconto_texto"),
    saida::Fora("desconto_valor"),
    saida::Fora("observacao"),
    saida::Fora("observacoes"),
    saida::Fora("rodape"),
};
constexpr auto kQuelvar = NaFolha(saida::kPaginaQuelvar, saida::kQuelvar, kMudancasQuelvar);

// The form with IPI, by the company's parameters: the item cells move left for the IPI rate and
// amount, the ICMS-ST and IPI boxes stand at 116.
constexpr Celula kColunasIpi[] = {
    {"item_peso", 28, 15, 70, 12, Normal, A::Direita, 1},
    {"item_st", 28, 15, 86, 3, Normal, A::Esquerda, 1},
    {"item_unidade", 28, 15, 92, 3, Normal, A::Esquerda, 1},
    {"item_quantidade", 28, 15, 95, 7, Normal, A::Direita, 1},
    {"item_unitario", 28, 15, 103, 10, Normal, A::Direita, 1},
    {"item_total", 28, 15, 127, 10, Normal, A::Direita, 1},
    {"item_icms", 28, 15, 142, 6, Normal, A::Esquerda, 1},
    {"item_ipi", 28, 15, 148, 6, Normal, A::Esquerda, 1},
    {"item_ipi_valor", 28, 15, 154, 8, Normal, A::Direita, 1},
    {"icms_st", 45, 1, 116, 14},
    {"ipi", 47, 1, 116, 14},
};
// On the page with the rest of the form, naming no cell but the IPI rate and amount anew.
static_assert(NaFolha(saida::kPaginaQuelvar, kQuelvar, kColunasIpi).celulas().size() == kQuelvar.celulas().size() + 2);
// The item's figures: weight "#,###,###.000", prices in two decimals, the rates "##0.00".
constexpr OpcoesItem kItemQuelvar{"00#.###", 4, "###,###,##0.00", "##0.00", "##0.00", "#,###,###.000", nullptr, "##0.00"};

constexpr saida::Mascara kFechoQuelvar[] = {
    {45, 26, "******"}, {45, 60, "******"}, {45, 90, "******"}, {45, 120, "******"}, {45, 148, "******"},
    {47, 26, "******"}, {47, 60, "******"}, {47, 90, "******"}, {47, 120, "******"}, {47, 148, "******"},
    {50, 9, "****************"}, {50, 94, "**"}, {50, 103, "********"}, {50, 138, "********"},
    {52, 9, "****************"}, {52, 79, "****************"}, {52, 122, "***"}, {52, 138, "*********"},
    {54, 20, "***"}, {54, 34, "*****"}, {54, 130, "*******"}, {54, 152, "*******"},
};
// The band's last line 41 on the first sheet, 40 on a further one.
constexpr Continua kContinuaQuelvar{kFechoQuelvar, 28, 28, 0, true, false, 41, 40};
constexpr Modelo kModeloQuelvar{saida::kPaginaQuelvar, kQuelvar.celulas(), 1000, 0, true, &kContinuaQuelvar};

class LeiauteQuelvar final : public LeiauteNotaAvulsa {
public:
    using LeiauteNotaAvulsa::LeiauteNotaAvulsa;

protected:
    void ImprimeNota() override
    {
        AbreDaNota(extras, QStringLiteral(
            "SELECT n.aliquota_frete, n.id_propriedade_rural, n.sequencial_pedido, p.imprime_tipo_nota, p.imprime_ipi_nota, "
            "p.percentual_base, p.imprime_frete_nota FROM erp_mat.nota_saida n "
            "LEFT JOIN erp_ven.parametros p ON p.codigo_empresa = n.codigo_empresa WHERE n.sequencial_nota_saida = :nota"));
        celulasDaNota = V(extras, "IMPRIME_IPI_NOTA") == 1 ? std::span<const Celula>(kColunasIpi) : std::span<const Celula>();
        CabecalhoFolha();
        ItensDaNotaNaBanda(53, 4, kItemQuelvar);
        ObservacaoCorpo();
        Totais();
        Rodape();
    }

private:

    // The exit mark by the company's parameters; the document by the person type as stored; a
    // natural person without a rural property "ISENTO" (the outgoing form: any person but a company).
    void CabecalhoFolha() override
    {
        const int tipo = int(V(extras, "IMPRIME_TIPO_NOTA"));
        PoeCabecalho({.xx = tipo == 1 || tipo == 3 ? "XX" : nullptr, .documento = OpcoesCabecalho::Documento::PorTipo,
                      .inscricao = OpcoesCabecalho::Inscricao::Propria});
        const bool isento = S("TIPO_PESSOA") == QLatin1String("F") && extras.FieldByName(QStringLiteral("ID_PROPRIEDADE_RURAL"))->IsNull();
        Poe("ie", isento ? QStringLiteral("ISENTO") : S("INSCRICAO_ESTADUAL_CLIENTE"));
    }

    // The frame's boxes; the ICMS's "0,00" under substitution unless the company is a soap maker.
    void Totais()
    {
        const bool zera = V("BASE_ICMS_SUBSTITUICAO") > 0 &&
                          RamoAtividadeEmpresa(qint64(V("CODIGO_EMPRESA"))).trimmed() != QLatin1String("SOAP");
        PoeTotais({.freteDaCaixa = false, .mascaraPeso = "###.000", .icmsZerado = zera});
    }

    void Rodape()
    {
        const double base = V(extras, "PERCENTUAL_BASE");
        if (base > 0 && V(extras, "IMPRIME_FRETE_NOTA") == 1) {
            PoeLinhas("frete_icms", saida::ServicoTransporte(V("FRETE"), base, V(extras, "ALIQUOTA_FRETE"))
                                        << QStringLiteral("RESPONSAVEL PELO ICMS - IMBROSA EXPORT. DE ALIM. E LOGISTICA LTDA."));
        } else {
            Poe("resumo_titulo", QStringLiteral("Nat. Op. Base Calculo dos PRODUTOS   Valor do ICMS PRODUTOS  Aliquota"));
            ResumoIcms();
        }
        int l = C("adicionais").linha + PoeAdicionais(4);
        if (V("CODIGO_EMPRESA") == 6) {
            TQuery icms;
            AbreDaNota(icms, QStringLiteral("SELECT sum(t.base_calculo) AS base_calculo FROM erp_fis.tributacao_saida t "
                                            "WHERE t.sequencial_nota_saida = :nota AND t.tipo_imposto = 1 HAVING sum(t.imposto_debitado) > 0"));
            if (!icms.IsEmpty())
                Poe("textos", QStringLiteral("BASE ICMS(R$ ") + M("##,###,##0.00", V(icms, "BASE_CALCULO")) + QLatin1Char(')'), l++);
        }
        Poe("textos", QStringLiteral("FAVOR DEVOLVER O CANHOTO CARIMBADO E ASSINADO POR EXTENSO E DATADO."), l);
        Poe("numero_canhoto", M("000000", numero));
        if (V("CODIGO_EMPRESA") == 60)
            Poe("pedido_canhoto", QStringLiteral("Pedido No. - ") + S(extras, "SEQUENCIAL_PEDIDO"));
    }

    TQuery extras;  // the invoice's own columns and its company's parameters
};

}  // namespace
}  // namespace avulsa

ERP_NOTA_AVULSA(ImprimeNotaAvulsaQuelvar, avulsa::LeiauteQuelvar, avulsa::kModeloQuelvar)
