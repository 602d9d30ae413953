// Valdrino's stand-alone invoices on the forms of its outgoing invoices (FormularioValdrino.h),
// the older and the newer one with the IPI columns: 68 lines at 17 cpi, the form draws the
// company's next number. The band takes 14 lines from line 19 on the first page; an invoice that
// needs more goes on over further pages: a full page ends with the carried subtotal below its
// band, asterisks over its boxes and the number of the stub; the next repeats the header and
// opens with the carried amount on line 18, then 13 band lines. Only the last page carries the
// totals.
#include "FormularioValdrino.h"
#include "LeiauteNotaAvulsa.h"
#include "LeiautesNotaAvulsa.h"



namespace avulsa {
namespace {

// Item band: group 1 the item's figures, 3 the ICMS observations; the invoice observation on
// lines 35 to 38 (group 5: the band of a page ends on line 33 at the latest).
constexpr Celula kMudancasValdrino[] = {
    {"item_descricao", 19, 20, 33, 40, Normal, A::Esquerda, 1},
    {"item_quantidade", 19, 20, 95, 10, Normal, A::Direita, 1},
    {"item_unitario", 19, 20, 105, 12, Normal, A::Direita, 1},
    {"item_total", 19, 20, 120, 11, Normal, A::Direita, 1},
    {"obs_icms", 19, 20, 24, 100, Comp17, A::Esquerda, 3},
    {"transporte_entrada", 18, 1, 32, 35},
    {"obs_corpo", 35, 4, 33, 80, Normal, A::Esquerda, 5},
    {"icms_st", 41, 1, 102, 15, Normal, A::Direita},
    // Right-aligned to column 125, where the form's box ends, after the ICMS-ST box.
    {"total_produtos", 41, 1, 117, 9, Normal, A::Direita},
    {"ipi", 43, 1, 94, 12, Normal, A::Direita},
    {"total_nota", 43, 1, 106, 20, Normal, A::Direita},
    saida::Fora("item_pc"),
    saida::Fora("item_peso"),
    saida::Fora("obs_item"),
    saida::Fora("observacao_nota"),
    saida::Fora("despesas"),
    saida::Fora("carga_propria"),
};
// The newer form's item columns from the tax situation on; right-aligned, each figure ends
// where the form's column does.
constexpr Celula kMudancasValdrinoNovo[] = {
    {"item_st", 19, 20, 80, 3, Normal, A::Esquerda, 1},
    {"item_unidade", 19, 20, 88, 2, Normal, A::Esquerda, 1},
    {"item_quantidade", 19, 20, 90, 8, Normal, A::Direita, 1},
    {"item_unitario", 19, 20, 98, 10, Normal, A::Direita, 1},
    {"item_total", 19, 20, 111, 11, Normal, A::Direita, 1},
    {"item_icms", 19, 20, 123, 3, Normal, A::Direita, 1},
    {"item_ipi", 19, 20, 127, 3, Normal, A::Direita, 1},
    {"item_ipi_valor", 19, 20, 130, 8, Normal, A::Direita, 1},
};
constexpr auto kValdrino = saida::sobrepoe(saida::kValdrino, kMudancasValdrino);
static_assert(valido(saida::kPaginaValdrino, kValdrino.celulas()));
constexpr auto kValdrinoNovo = saida::sobrepoe(kValdrino, kMudancasValdrinoNovo);
static_assert(valido(saida::kPaginaValdrino, kValdrinoNovo.celulas()));

// Over the boxes of a page that is not the invoice's last.
constexpr saida::Mascara kFechoValdrino[] = {
    {41, 24, "******"}, {41, 52, "******"}, {41, 72, "******"}, {41, 94, "******"}, {41, 115, "******"},
    {43, 24, "******"}, {43, 52, "******"}, {43, 94, "******"}, {43, 115, "******"},
    {46, 24, "****************"}, {46, 95, "***"}, {46, 114, "********"},
    {48, 24, "****************"}, {48, 81, "*******"}, {48, 114, "*********"},
    {50, 30, "***"}, {50, 46, "*****"}, {50, 83, "*******"}, {50, 102, "*******"}, {50, 119, "*******"},
};
// The band's last line 32 on the first page, 31 on a further one.
constexpr Continua kContinuaValdrino{kFechoValdrino, 19, 19, 0, false, true, 32, 31};
// The items' descriptions in pieces of 40, at most five lines; the rates as whole numbers with
// "%", "%" alone without one; the newer form's IPI amount.
constexpr Curso kCursoValdrino{.item = {",0.00", 4, "#,##0.00####", "#0", "#0", "#####.00", "##%", "###,##0.00"},
                               .totais = {.freteDaCaixa = false, .mascaraPeso = "#,##0.000"}, .larguraBanda = 40, .pecasBanda = 5};
// Every page's foot (and the stub's number).
constexpr TextoCelula kRodapeValdrino[] = {{"diversas", "DIVERSAS"}, {"posto_fiscal", "CODIGO DO POSTO FISCAL: 348-7"}};
constexpr Modelo kModeloValdrino{saida::kPaginaValdrino, kValdrino.celulas(), 1000, 0, true, &kContinuaValdrino, &kCursoValdrino};
constexpr Modelo kModeloValdrinoNovo{saida::kPaginaValdrino, kValdrinoNovo.celulas(), 1000, 0, true, &kContinuaValdrino, &kCursoValdrino};

class LeiauteValdrino final : public LeiauteNotaAvulsa {
public:
    using LeiauteNotaAvulsa::LeiauteNotaAvulsa;

protected:
    // A number ending in six zeros (1000000, 2000000...) is not handed out.
    bool PulaSeisZeros() const override { return true; }

    void ImprimeNota() override
    {
        Parcela();
        LeiauteNotaAvulsa::ImprimeNota();
        Rodape();
    }

private:
    void RodapeFolha() override { Rodape(); }

    // Plain digits, the last six of a longer number.
    QString Numero() const { return saida::SeisUltimosDigitos(numero); }

    // The customer's code and name, document and registration as stored; a later page groups the
    // postal code's digits (a code stored with its hyphen keeps it once).
    void CabecalhoFolha() override
    {
        PoeCabecalho({.xx = "X", .numero = Numero(), .nome = nullptr, .documento = OpcoesCabecalho::Documento::Guardado,
                      .inscricao = OpcoesCabecalho::Inscricao::Guardada, .proprias = {"cep"}});
        Poe("cliente", S("CODIGO_CLIENTE") + QStringLiteral("- ") + S("RAZAO_SOCIAL_CLIENTE"));
        const QString cep = S("CEP_CLIENTE");
        const QString digitos = QString(cep).remove(QLatin1Char('-'));
        Poe("cep", folha == 1 ? cep : digitos.left(5) + QLatin1Char('-') + digitos.mid(5, 3));
    }

    // The first title: "Titulo : " with the invoice's number and the title's suffix, its due
    // date and amount.
    void Parcela()
    {
        TQuery titulos;
        AbreTitulos(titulos);
        if (titulos.IsEmpty())
            return;
        const QString titulo = S(titulos, "NUMERO_TITULO");
        const int traco = titulo.indexOf(QLatin1Char('-'));
        Poe("titulo", QStringLiteral("Titulo : ") + M("0", numero) + QLatin1Char('-') + (traco < 0 ? titulo : titulo.mid(traco + 1)) +
                          QStringLiteral("  VENC : ") + D(titulos, "DATA_VENCIMENTO") + QStringLiteral(" Valor : ") +
                          M("0.##########", V(titulos, "VALOR")));
    }

    void Rodape()
    {
        PoeTextos(kRodapeValdrino);
        Poe("canhoto_numero", Numero());
    }
};

}  // namespace
}  // namespace avulsa

ERP_NOTA_AVULSA(ImprimeNotaAvulsaValdrino, avulsa::LeiauteValdrino, avulsa::kModeloValdrino)
ERP_NOTA_AVULSA(ImprimeNotaAvulsaValdrinoNovo, avulsa::LeiauteValdrino, avulsa::kModeloValdrinoNovo)
