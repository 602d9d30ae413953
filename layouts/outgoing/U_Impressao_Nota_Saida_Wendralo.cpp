// The two forms of Wendralo: 66 lines at 12 cpi, one job for the run, one page per invoice,
// marked with series '1'. No titles and no amount in words; the body observation wrapped at 61
// columns below the items, the observation texts in the additional data, the slaughterhouse of
// the company's cattle and a receipt stub.
//   - Wendralo's (96 columns, its own printer): the printer chosen in the print dialog, items in
//     comp12 from line 19, a carrier CNPJ of 14 digits formatted, and a number of seven digits
//     printed by its last six (a Max + 1 ending in 000000 moves on by one);
//   - WendraloNorte's (166 columns): the printer set-up instead of the dialog, items from line
//     23, the due dates of an invoice collected by boleto.
// The items stop before the notes (18 rows on Wendralo's form, 13 on WendraloNorte's): a longer
// invoice ends the run with the frame's message instead of printing over the notes and totals.
// The CNPJs of the slaughterhouses are settings of the layout (erp.leiaute_parametro,
// "cnpj_abate_empresa_1" and "cnpj_abate_empresa_2").
// What the forms do alone: the slaughterhouse of each company, the due dates of an order collected
// by boleto, the seven-digit number, the carrier's CNPJ formatted and Wendralo's own printer.
#include "Celulas.h"
#include "LeiauteNotasQuebradas.h"
#include "LeiautesNotaSaida.h"
#include "LeiturasNota.h"
#include "OpcoesLeiaute.h"

#include "DateTime.h"
#include "TField.h"
#include "TParams.h"
#include "TQuery.h"
#include "U_ERP_Sessao.h"
#include "U_Nota_Faturada.h"

#include <QRegularExpression>

namespace saida {
namespace {

using A = Alinha;
constexpr Pagina kPaginaWendralo{66, 96, TLPP::Seis, TFonteTamanho::S12cpp};
constexpr Pagina kPaginaWendraloNorte{66, 166, TLPP::Seis, TFonteTamanho::S12cpp};

// Item rows (group 1) and the notes below them (group 4) never share a line: the notes start
// after the last row. Foot: 11 the slaughterhouse with the due dates above it, 12 the due dates
// alone.
constexpr Celula kWendralo[] = {
    {"xx", 3, 1, 60, 2},
    {"numero", 3, 1, 86, 6},
    // The code, "-" and the description stop before the code's own cell at column 30.
    {"natureza", 8, 1, 2, 28},
    {"cfop", 8, 1, 30, 16},
    {"cliente", 11, 1, 2, 59},
    {"cnpj", 11, 1, 62, 18},
    {"emissao", 11, 1, 85, 10},
    {"endereco", 13, 1, 2, 50},
    {"bairro", 13, 1, 53, 19},
    {"cep", 13, 1, 73, 10},
    {"saida", 13, 1, 85, 10},
    {"hora", 14, 1, 86, 5},
    {"cidade", 15, 1, 2, 35},
    {"fone", 15, 1, 38, 18},
    {"uf", 15, 1, 57, 2},
    {"ie", 15, 1, 62, 22},
    {"selo", 16, 1, 10, 60},
    {"item_codigo", 19, 18, 1, 5, Comp12, A::Direita, 1},
    {"item_descricao", 19, 18, 7, 40, Comp12, A::Esquerda, 1},
    {"item_st", 19, 18, 51, 3, Comp12, A::Esquerda, 1},
    {"item_unidade", 19, 18, 55, 2, Comp12, A::Esquerda, 1},
    {"item_quantidade", 19, 18, 57, 7, Comp12, A::Direita, 1},
    {"item_peso", 19, 18, 65, 6, Comp12, A::Direita, 1},
    {"item_unitario", 19, 18, 72, 8, Comp12, A::Direita, 1},
    {"item_total", 19, 18, 83, 10, Comp12, A::Direita, 1},
    {"item_icms", 19, 18, 94, 3, Comp12, A::Esquerda, 1},
    {"notas", 29, 10, 11, 61, Normal, A::Esquerda, 4},
    {"observacoes", 39, 1, 40, 57},
    {"base_icms", 41, 1, 8, 14},
    {"icms", 41, 1, 24, 14},
    {"base_st", 41, 1, 50, 14},
    {"icms_st", 41, 1, 70, 12},
    {"total_produtos", 41, 1, 82, 14},
    {"frete", 43, 1, 8, 14},
    {"seguro", 43, 1, 24, 14},
    {"despesas", 43, 1, 50, 14},
    {"ipi", 43, 1, 70, 12},
    {"total_nota", 43, 1, 82, 14},
    {"transp_nome", 46, 1, 2, 53},
    {"transp_frete", 46, 1, 56, 1},
    {"placa", 46, 1, 59, 8},
    {"transp_cnpj", 46, 1, 75, 18},
    {"transp_endereco", 48, 1, 2, 45},
    {"transp_cidade", 48, 1, 48, 18},
    {"transp_uf", 48, 1, 71, 2},
    {"transp_ie", 48, 1, 75, 20},
    {"volumes", 50, 1, 10, 8},
    {"especie", 50, 1, 20, 30},
    {"peso_bruto", 50, 1, 67, 10},
    {"peso_liquido", 50, 1, 84, 10},
    {"obs_linhas", 53, 4, 2, 61, Comp17},
    {"abate", 57, 2, 1, 60, Comp12, A::Esquerda, 11},
    {"rg", 62, 1, 54, 3, Comp12},
    {"canhoto_numero", 62, 1, 86, 6, Comp12},
    {"canhoto_cliente", 64, 1, 20, 50, Comp12},
    {"canhoto_valor", 64, 1, 75, 20, Comp12},
};
static_assert(valido(kPaginaWendralo, kWendralo));

// WendraloNorte: the header a line higher, the items lower and in the page's pitch, the
// observation texts on the three lines above the due dates of line 55. Its number has no
// seven-digit rule: "000000" gives six digits at least, a seven-digit number prints whole.
constexpr Celula kMudancasNorte[] = {
    {"xx", 2, 1, 60, 2},
    {"numero", 2, 1, 86, 7},
    {"natureza", 7, 1, 2, 28},
    {"cfop", 7, 1, 30, 16},
    {"cliente", 10, 1, 2, 59},
    {"cnpj", 10, 1, 62, 18},
    {"emissao", 10, 1, 86, 10},
    {"endereco", 12, 1, 2, 49},
    {"bairro", 12, 1, 52, 20},
    {"cep", 12, 1, 73, 10},
    {"saida", 12, 1, 86, 10},
    {"cidade", 14, 1, 2, 34},
    {"fone", 14, 1, 37, 18},
    {"uf", 14, 1, 56, 2},
    {"ie", 14, 1, 62, 22},
    {"hora", 14, 1, 86, 5},
    {"selo", 15, 1, 10, 60},
    {"item_codigo", 23, 13, 1, 5, Normal, A::Direita, 1},
    {"item_descricao", 23, 13, 7, 40, Normal, A::Esquerda, 1},
    {"item_st", 23, 13, 50, 3, Normal, A::Esquerda, 1},
    // The quantity's first column is the unit's third: the unit keeps two characters.
    {"item_unidade", 23, 13, 54, 2, Normal, A::Esquerda, 1},
    {"item_quantidade", 23, 13, 56, 7, Normal, A::Direita, 1},
    {"item_peso", 23, 13, 64, 6, Normal, A::Direita, 1},
    {"item_unitario", 23, 13, 72, 8, Normal, A::Direita, 1},
    {"item_total", 23, 13, 83, 10, Normal, A::Direita, 1},
    {"item_icms", 23, 13, 94, 3, Normal, A::Esquerda, 1},
    {"notas", 33, 5, 11, 61, Normal, A::Esquerda, 4},
    {"observacoes", 38, 1, 40, 57},
    {"base_icms", 40, 1, 8, 14},
    {"icms", 40, 1, 24, 14},
    {"base_st", 40, 1, 50, 14},
    {"icms_st", 40, 1, 70, 12},
    {"total_produtos", 40, 1, 82, 14},
    {"frete", 42, 1, 8, 14},
    {"seguro", 42, 1, 24, 14},
    {"despesas", 42, 1, 50, 14},
    {"ipi", 42, 1, 70, 12},
    {"total_nota", 42, 1, 82, 14},
    {"transp_nome", 45, 1, 2, 52},
    {"transp_frete", 45, 1, 55, 1},
    {"placa", 45, 1, 59, 8},
    {"transp_cnpj", 45, 1, 75, 18},
    {"transp_endereco", 47, 1, 2, 45},
    // The carrier's city whole, as the map prints it: 22 characters reach the state's box.
    {"transp_cidade", 47, 1, 48, 21, Normal, A::Esquerda, 0, true},
    {"transp_uf", 47, 1, 70, 2},
    {"transp_ie", 47, 1, 75, 20},
    {"volumes", 49, 1, 10, 8},
    {"especie", 49, 1, 20, 30},
    {"peso_bruto", 49, 1, 67, 10},
    {"peso_liquido", 49, 1, 84, 10},
    {"obs_linhas", 52, 3, 2, 61, Comp17},
    {"vencimentos_abate", 55, 1, 1, 160, Comp17, A::Esquerda, 11},
    {"abate", 56, 2, 1, 60, Normal, A::Esquerda, 11},
    {"vencimentos", 57, 1, 1, 160, Comp17, A::Esquerda, 12},
    {"rg", 61, 1, 54, 3},
    {"canhoto_numero", 61, 1, 86, 7},
    {"canhoto_cliente", 63, 1, 20, 50},
    {"canhoto_valor", 63, 1, 75, 20},
};
constexpr auto kWendraloNorte = sobrepoe(kWendralo, kMudancasNorte);
static_assert(valido(kPaginaWendraloNorte, kWendraloNorte.celulas()));

// The slaughterhouse of a company's cattle: its text, its town before the CNPJ and the layout's
// setting that holds the CNPJ. Company 1's prints only on an order below category 210.
struct Abate {
    qint64 empresa;
    const char *texto, *local, *parametro;
};
constexpr Abate kAbatesWendralo[] = {
    {1, "GADO ABATIDO NO FRIGOIFICO WENDRALO LTDA ", "HOSTRAVA/SP - CNPJ ", "cnpj_abate_empresa_1"},
    {2, "GADO ABATIDO NO FRIGORIFICO DOLVEMAR LTDA ", "ULMEDRA/SP - CNPJ ", "cnpj_abate_empresa_2"},
};
constexpr Abate kAbatesWendraloNorte[] = {
    {1, "GADO ABATIDO NO FRIGORIFICO WENDRALO LTDA ", "HOSTRAVA/SP - CNPJ ", "cnpj_abate_empresa_1"},
    {2, "GADO ABATIDO NO FRIGORIFICO DOLVEMAR LTDA ", "ULMEDRA/SP - CNPJ ", "cnpj_abate_empresa_2"},
};

// What each form sets: its model and options, then what the layout reads of it.
struct Wendralo {
    Modelo modelo;
    Opcoes opcoes;
    const char *leiaute;       // the export, whose settings the layout reads
    bool seteDigitos;          // a number of seven digits prints its last six
    bool codigoNaNatureza;     // "5101-VENDA ..." in the nature of operation
    bool cnpjTransportadora;   // a carrier CNPJ of 14 digits printed formatted
    const char *mascaraCodigo; // of the product code
    std::span<const Abate> abates;
    Quebra quebra;             // items of the method exactly 'METODO_E'; where the notes start
};

// Every row of the band prints as a product row; Wendralo's own form on the panel's fourth printer.
constexpr Wendralo kWendralos[] = {
    {{kPaginaWendralo, kWendralo, Trabalho::PorExecucao, 18, 0, false, 0, true},
     {.impressora = &TF_Nota_Faturada::RDprint4, .pulaSeisZeros = true, .soProdutos = true},
     "ex_impressao_nota_saida_wendralo", true, true, true, "####", kAbatesWendralo,
     {"METODO_E", false, {35, 36, 37}}},
    {{kPaginaWendraloNorte, kWendraloNorte.celulas(), Trabalho::PorExecucao, 13, 0, true, 0, true}, {.soProdutos = true},
     "ex_impressao_nota_saida_wendralonorte", false, false, false, "#####", kAbatesWendraloNorte,
     {"METODO_E", false, {34, 35, 36}}},
};

class LeiauteWendralo final : public ComOpcoes<LeiauteNotasQuebradas> {
public:
    LeiauteWendralo(TF_Nota_Faturada &painel, const Wendralo &w) : ComOpcoes(painel, w.opcoes, w.modelo, w.quebra), w(w)
    {
    }

protected:
    QString NumeroImpresso() const override
    {
        return w.seteDigitos && numero >= 1000000 ? SeisUltimosDigitos(numero) : M("000000", numero);
    }

    QString Natureza() const override
    {
        return w.codigoNaNatureza ? S("CODIGO_NATUREZA_OPERACAO") + QLatin1Char('-') + S("DESCRICAO_NATUREZA_OPERACAO").left(25)
                                  : S("DESCRICAO_NATUREZA_OPERACAO");
    }

    void DepoisDoCliente() override { Poe("hora", FormatDateTime(QStringLiteral("hh:nn"), DataHoraServidor())); }

    const char *MascaraCodigo() const override { return w.mascaraCodigo; }

    std::string_view CelulaObservacoes() const override { return "obs_linhas"; }

    QString DocumentoTransportador() const override
    {
        const QString cnpj = S("CGC_TRANSPORTADORA");
        return w.cnpjTransportadora && cnpj.size() == 14 ? Inscricao(QStringLiteral("J"), cnpj) : cnpj;
    }

    void Rodape() override
    {
        const qint64 empresa = nota.FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsLargeInt();
        const Abate *abate = nullptr;
        for (const Abate &a : w.abates)
            if (a.empresa == empresa && (empresa != 1 || V("CATEGORIA_PEDIDO_NOTA") < 210))
                abate = &a;
        if (abate) {
            const QString cnpj = Parametro(w.leiaute, abate->parametro).remove(QRegularExpression(QStringLiteral("[^0-9]")));
            Poe("abate", QString::fromLatin1(abate->texto));
            Poe("abate", QString::fromLatin1(abate->local) + (cnpj.isEmpty() ? QString() : Inscricao(QStringLiteral("J"), cnpj)),
                C("abate").linha + 1);
        }
        Vencimentos(abate != nullptr);
        Poe("rg", QStringLiteral("RG:"));
        Canhoto();
    }

    // The due dates of an invoice collected by boleto, above the slaughterhouse when it prints.
    void Vencimentos(bool abate)
    {
        if (!Tem("vencimentos"))
            return;
        TQuery cobranca;
        cobranca.SQL.SetText(QStringLiteral("Select 1 \n  from erp_ven.pedido p,\n       erp_fin.especie_cobranca e\n"
                                            " where p.sequencial_pedido = :sequencial_pedido \n"
                                            "   and p.id_especie_cobranca = e.id_especie_cobranca\n   and e.tipo = 'CO' "));
        cobranca.ParamByName(QStringLiteral("sequencial_pedido"))->SetAsLargeInt(K("SEQUENCIAL_PEDIDO"));
        cobranca.Open();
        if (cobranca.IsEmpty())
            return;
        TQuery &f = AbreDaNota(p.Q_Fatura, K("SEQUENCIAL_NOTA_SAIDA"));
        QString texto = QStringLiteral("Venc. ");
        for (f.First(); !f.Eof(); f.Next())
            texto += DataCampo(f, "data_vencimento") + QStringLiteral("  ");
        f.Close();
        Poe(abate ? "vencimentos_abate" : "vencimentos", texto);
    }

private:
    const Wendralo &w;
};

}  // namespace
}  // namespace saida

ERP_NOTA_SAIDA(ImprimeNotaSaidaWendralo, saida::LeiauteWendralo, saida::kWendralos[0])
ERP_NOTA_SAIDA(ImprimeNotaSaidaWendraloNorte, saida::LeiauteWendralo, saida::kWendralos[1])
