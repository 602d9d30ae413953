// Fontalvo's wide continuous form: 96 lines of 175 columns at 8 lines per inch, 20 cpi, one job
// per invoice, always shown in the preview first; the invoice's own number, marked printed with
// its company's billing series when the job reached the printer. Titles two a line, twenty band
// rows a page (LeiauteFolhas.h) with the page number over the boxes of a continued page and on
// the last one, the tax classifications one a line.
//
// Titles keep to their lines above the band (25 to 31, fourteen titles). The carry lines'
// dotted labels are cut to what fits in comp12 before the total's column.
#include "LeiauteFolhas.h"
#include "LeiautesNotaSaida.h"

#include "TField.h"
#include "TParams.h"
#include "TQuery.h"
#include "TRDprint.h"
#include "DateTime.h"
#include "U_ERP_Texto.h"
#include "U_Nota_Faturada.h"

namespace saida {
namespace {

using A = Alinha;
constexpr Pagina kPaginaFontalvo{96, 175, TLPP::Oito, TFonteTamanho::S20cpp};

// Band groups: 1 product, 2 text, 3 observation row with 4 its SUFRAMA discount (which comes on
// short rows of its own), 9 the carry lines.
constexpr Celula kFontalvo[] = {
    {"xx", 4, 1, 110, 2},
    {"numero", 4, 1, 155, 6},
    {"natureza", 11, 1, 2, 40},
    {"cfop", 11, 1, 62, 16},
    {"cliente", 15, 1, 2, 100},
    {"cnpj", 15, 1, 110, 18},
    {"emissao", 15, 1, 151, 10},
    {"endereco", 17, 1, 2, 86},
    {"bairro", 17, 1, 90, 38},
    {"cep", 17, 1, 130, 10},
    {"saida", 17, 1, 151, 10},
    {"cidade", 20, 1, 2, 72},
    {"fone", 20, 1, 75, 26},
    {"uf", 20, 1, 103, 2},
    {"ie", 20, 1, 115, 20},
    {"hora", 20, 1, 152, 8},
    {"titulo_valor_impar", 25, 7, 52, 10, Normal, A::Direita},
    {"titulo_vencimento_impar", 25, 7, 90, 10},
    {"titulo_valor_par", 25, 7, 120, 10, Normal, A::Direita},
    {"titulo_vencimento_par", 25, 7, 149, 10},
    {"item_codigo", 32, 21, 1, 5, Normal, A::Direita, 1},
    {"item_descricao", 32, 21, 11, 27, Normal, A::Esquerda, 1},
    {"item_peso", 32, 21, 69, 12, Normal, A::Direita, 1},
    {"item_classificacao", 32, 21, 87, 4, Normal, A::Esquerda, 1},
    {"item_st", 32, 21, 93, 3, Normal, A::Esquerda, 1},
    {"item_unidade", 32, 21, 100, 3, Normal, A::Esquerda, 1},
    {"item_quantidade", 32, 21, 103, 12, Normal, A::Direita, 1},
    {"item_unitario", 32, 21, 122, 9, Normal, A::Direita, 1},
    {"item_total", 32, 21, 145, 10, Normal, A::Direita, 1},
    {"item_icms", 32, 21, 160, 2, Normal, A::Direita, 1},
    {"texto_descricao", 32, 21, 2, 40, Normal, A::Esquerda, 2},
    {"texto_lacre", 32, 21, 11, 40, Normal, A::Esquerda, 5},
    {"texto_total", 32, 21, 65, 10, Normal, A::Direita, 2},
    {"obs_corpo", 32, 21, 2, 130, Comp20, A::Esquerda, 3},
    {"obs_total", 32, 21, 65, 10, Normal, A::Direita, 4},
    {"transporte", 32, 22, 8, 45, Comp12, A::Esquerda, 9},
    {"base_icms", 60, 1, 3, 10, Normal, A::Direita},
    {"icms", 60, 1, 40, 10, Normal, A::Direita},
    {"total_produtos", 60, 1, 145, 10, Normal, A::Direita},
    {"frete", 63, 1, 3, 10, Normal, A::Direita},
    {"despesas", 63, 1, 40, 10, Normal, A::Direita},
    {"ipi", 63, 1, 110, 10, Normal, A::Direita},
    {"total_nota", 63, 1, 145, 10, Normal, A::Direita},
    {"transp_nome", 67, 1, 2, 86},
    {"transp_frete", 67, 1, 89, 1},
    {"placa", 67, 1, 105, 10},
    {"transp_cnpj", 67, 1, 135, 18},
    {"transp_endereco", 69, 1, 2, 72},
    {"transp_cidade", 69, 1, 75, 48},
    {"transp_uf", 69, 1, 124, 2},
    {"transp_ie", 69, 1, 135, 20},
    {"volumes", 72, 1, 6, 20},
    {"especie", 72, 1, 30, 19},
    {"marca", 72, 1, 50, 39},
    {"peso_bruto", 72, 1, 90, 10, Normal, A::Direita},
    {"peso_liquido", 72, 1, 150, 10, Normal, A::Direita},
    {"classificacao1", 77, 9, 2, 30},
    {"pagina", 89, 1, 153, 7},
    {"rodape_fantasia", 90, 1, 80, 50},
    {"rodape_placa", 90, 1, 132, 10},
    {"rodape_numero", 90, 1, 151, 6},
};
static_assert(valido(kPaginaFontalvo, kFontalvo));

constexpr Mascara kMascarasFontalvo[] = {
    {60, 3, "**********"}, {60, 40, "**********"}, {60, 77, "**********"}, {60, 115, "**********"}, {60, 145, "**********"},
    {63, 3, "**********"}, {63, 40, "**********"}, {63, 77, "**********"}, {63, 115, "**********"}, {63, 145, "**********"},
    {67, 3, "********************"}, {67, 89, "**"}, {67, 105, "**********"}, {67, 124, "**"}, {67, 135, "**********"},
    {69, 3, "********************"}, {69, 75, "********************"}, {69, 124, "**"}, {69, 135, "**********"},
    {72, 3, "**"}, {72, 30, "**********"}, {72, 45, "**********"}, {72, 75, "**********"}, {72, 105, "**********"},
    {72, 150, "**********"},
};
static_assert(valido(kPaginaFontalvo, kMascarasFontalvo));

constexpr Modelo kModeloFontalvo{kPaginaFontalvo, kFontalvo, Trabalho::PorNota, 0, 0, true, 0};
constexpr RodapeFiscal kRodapeFontalvo{0, 0, 0, 76};
// Twenty rows a page: lines 32 to 51 on the first, 33 to 52 under the carry-in line after.
constexpr Folhas kFolhasFontalvo{51, kMascarasFontalvo, "A TRANSPORTAR.....................", "##,###,##0.00",
                                 "DE TRANSPORTE.....................", "###,###,##0.00", 10, 52};

class LeiauteFontalvo final : public LeiauteFolhas {
public:
    using LeiauteFolhas::LeiauteFolhas;

protected:
    // Every job starts in the preview.
    TRDprint &Impressora() override
    {
        p.RDprint->OpcoesPreview.Preview = true;
        return *p.RDprint;
    }

    bool NumeraFormulario() const override { return false; }

    void Cabecalho() override
    {
        LeiauteFolhas::Cabecalho();
        p.numero_nota_inicial = numero;
        Poe("rodape_fantasia", S("NOME_FANTAZIA"));
        Poe("rodape_placa", S("PLACA_VEICULO"));
        Poe("rodape_numero", M("000000", numero));
    }

    void Extenso() override {}

    // Two titles a line from line 25, odd ones on the left.
    void Titulos() override
    {
        TQuery &f = p.Q_Fatura;
        f.Close();
        f.ParamByName(QStringLiteral("sequencial_nota_saida"))->SetAsFloat(V("SEQUENCIAL_NOTA_SAIDA"));
        f.Open();
        const Celula &area = C("titulo_valor_impar");
        int l = area.linha;
        int n = 0;
        for (f.First(); !f.Eof() && l < area.linha + area.linhas; f.Next(), ++n) {
            const bool par = n % 2 == 1;
            TField *venc = f.FieldByName(QStringLiteral("data_vencimento"));
            Poe(par ? "titulo_vencimento_par" : "titulo_vencimento_impar",
                venc->IsNull() ? QString() : FormatDateTime(QStringLiteral("dd/mm/yyyy"), venc->AsDateTime()), l);
            Poe(par ? "titulo_valor_par" : "titulo_valor_impar", M("###,###,##0.00", f.FieldByName(QStringLiteral("valor"))->AsFloat()), l);
            if (par)
                ++l;
        }
        f.Close();
    }

    QString ConsultaItens() override { return p.Q_Item_Nota_Geral.SQL.Text(); }

    void ItensAbertos() override
    {
        const int linhas = itens.RecordCount();
        paginas = linhas <= 20 ? 1 : (linhas + 19) / 20;
    }

    // Every row adds its amount to the carried total; the seal row prints only on the invoice of
    // the load list's first-loaded order.
    void Linha(TQuery &q) override
    {
        auto f = [&](const char *c) { return q.FieldByName(QString::fromLatin1(c)); };
        const double total = f("TOTAL_ITEM")->AsFloat();
        if (!f("CODIGO_PRODUTO")->AsString().isEmpty()) {
            Poe("item_codigo", M("#####", f("CODIGO_PRODUTO")->AsFloat()), linha);
            Poe("item_descricao", f("DESCRICAO")->AsString(), linha);
            Poe("item_peso", M("##,###.000", f("PESO_LIQUIDO")->AsFloat()), linha);
            Poe("item_classificacao", f("CODIGO_CLASSIFICACAO")->AsString(), linha);
            Poe("item_st", f("CODIGO_SITUACAO_TRIBUTARIA")->AsString(), linha);
            Poe("item_unidade", f("CODIGO_UNIDADE_MEDIDA")->AsString(), linha);
            Poe("item_quantidade", M("##,###.000", f("QUANTIDADE")->AsFloat()), linha);
            Poe("item_unitario", M("###,###,##0.00", f("VALOR_UNITARIO")->AsFloat()), linha);
            Poe("item_total", M("###,###,##0.00", total), linha);
            if (!suframa)
                Poe("item_icms", M("#0", f("ALIQUOTA_ICMS")->AsFloat()), linha);
        } else if (!f("OBSERVACAO_CORPO")->AsString().isEmpty()) {
            Poe("obs_corpo", JuntaLinhas(f("OBSERVACAO_CORPO")->AsString()), linha);
            if (f("DESCONTO_SUFRAMA")->AsFloat() != 0)
                Poe("obs_total", M("###,###,##0.00", f("DESCONTO_SUFRAMA")->AsFloat()), linha);
        } else if (f("TIPO")->AsInteger() != 3 || V("ORDEM_CARREGAMENTO") == V("MENOR_ORDEM_CARREGAMENTO")) {
            Poe(f("TIPO")->AsInteger() == 3 ? "texto_lacre" : "texto_descricao", f("DESCRICAO")->AsString(), linha);
            if (total > 0)
                Poe("texto_total", M("###,###,##0.00", total), linha);
        }
        Transporta(total);
    }

    void Observacoes() override {}
    void Frete() override {}

    void FechaFolha() override { Poe("pagina", M("00", folhaAtual) + QStringLiteral(" / ") + M("00", paginas)); }

    QString DocumentoTransportador() const override { return DocumentoPorTipoPessoa(); }

    QString InscricaoTransportador() const override { return InscricaoSemZero(); }

    void Transportador() override
    {
        TransportadorIdentificacao();
        VolumesPesoExportacao(true);
    }

    void Rodape() override
    {
        if (paginas > 1)
            Poe("pagina", M("00", paginas) + QStringLiteral(" / ") + M("00", paginas));
        fimResumo = paginas > 1 ? 77 : 76;
        Classificacoes();
    }

    void Marca() override { MarcaComSerieDaEmpresa(); }

private:
    int paginas = 1;
};

}  // namespace
}  // namespace saida

void ImprimeNotaSaidaFontalvo(TF_Nota_Faturada **painel)
{
    saida::LeiauteFontalvo(**painel, saida::kModeloFontalvo, saida::kRodapeFontalvo, saida::kFolhasFontalvo).Executa();
}
