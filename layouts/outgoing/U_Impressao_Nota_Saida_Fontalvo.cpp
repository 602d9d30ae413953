// Fontalvo's wide continuous form: 96 lines of 175 columns at 8 lines per inch, 20 cpi, one job
// per invoice, always shown in the preview first; the invoice's own number, marked printed with
// its company's billing series when the job reached the printer. Titles two a line, twenty band
// rows a page (LeiauteFolhas.h) with the page number over the boxes of a continued page and on
// the last one, the tax classifications one a line.
//
// Titles keep to their lines above the band (25 to 31, fourteen titles). The carry lines'
// dotted labels are cut to what fits in comp12 before the total's column.
#include "FormularioFontalvo.h"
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

constexpr Modelo kModeloFontalvo{kPaginaFontalvo, kFontalvo, Trabalho::PorNota, 0, 0, true, 0};
constexpr RodapeFiscal kRodapeFontalvo{0, 0, 0, 76};
// Twenty rows a page: lines 32 to 51 on the first, 33 to 52 under the carry-in line after.
constexpr Folhas kFolhasFontalvo{51, kMascarasFontalvo, "A TRANSPORTAR.....................", "##,###,##0.00",
                                 "DE TRANSPORTE.....................", "###,###,##0.00", 10, 52};

class LeiauteFontalvo final : public LeiauteFolhasExportacao<true> {
public:
    using LeiauteFolhasExportacao::LeiauteFolhasExportacao;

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
    void Titulos() override { TitulosLadoALado({"_impar", "_par"}); }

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
        } else if (!LacreDeOutraOrdem(q)) {
            Poe(f("TIPO")->AsInteger() == 3 ? "texto_lacre" : "texto_descricao", f("DESCRICAO")->AsString(), linha);
            if (total > 0)
                Poe("texto_total", M("###,###,##0.00", total), linha);
        }
        Transporta(total);
    }

    void Observacoes() override {}
    void Frete() override {}

    void FechaFolha() override { Poe("pagina", M("00", folhaAtual) + QStringLiteral(" / ") + M("00", paginas)); }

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
