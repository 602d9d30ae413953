// Fontalvo's return invoices on its outgoing invoices' wide continuous form (96 lines of 175
// columns at 8 lines per inch, 20 cpi), shown in the preview after the printer's set-up, on
// Harvesto's kind of sheets (LeiauteDevolucaoHarvesto) of 15 rows: lines 32 to 46 on the first,
// 33 to 47 below the carried subtotal on the others. Each product's weight and quantity in their
// columns; the referenced invoices (six at most) from line 50; the sheet note "NN / NN" over the
// boxes of a continued sheet and on the last one; the stub is the incoming invoice's number.
#include "FormularioFontalvo.h"
#include "LeiauteDevolucaoHarvesto.h"
#include "LeiautesDevolucao.h"

#include "TField.h"

namespace devolucao {
namespace {

using A = Alinha;

// Band groups: 1 product, 2 discount and SUFRAMA rows, 9 and 10 the carry lines; the referenced
// invoices (20) below the band's lines; the sheet note of a closed sheet (15) or of the last one
// (13).
constexpr Celula kMudancasFontalvo[] = {
    {"xx", 4, 1, 125, 2},
    {"cfop_ponto", 11, 1, 62, 16},
    {"documento", 15, 1, 110, 18},
    {"inscricao", 20, 1, 115, 20},
    {"linha_descricao", 32, 21, 11, 50, Normal, A::Esquerda, 2},
    {"linha_valor", 32, 21, 145, 10, Normal, A::Direita, 2},
    {"transporte_saida", 32, 17, 8, 56, Normal, A::Esquerda, 9},
    {"transporte_saida_valor", 32, 17, 66, 9, Normal, A::Direita, 9},
    {"transporte_entrada", 32, 1, 8, 56, Normal, A::Esquerda, 10},
    {"transporte_entrada_valor", 32, 1, 65, 10, Normal, A::Direita, 10},
    {"referencias_titulo", 50, 1, 2, 30, Normal, A::Esquerda, 20},
    {"referencias", 51, 6, 2, 49, Normal, A::Esquerda, 20},
    {"folha", 89, 1, 153, 7, Normal, A::Esquerda, 13},
    {"folha_continua", 89, 1, 153, 7, Normal, A::Esquerda, 15},
    Fora("cfop"), Fora("cnpj"), Fora("ie"), Fora("hora"), Fora("titulo_valor_impar"), Fora("titulo_vencimento_impar"),
    Fora("titulo_valor_par"), Fora("titulo_vencimento_par"), Fora("texto_descricao"), Fora("texto_lacre"), Fora("texto_total"),
    Fora("obs_corpo"), Fora("obs_total"), Fora("transporte"), Fora("marca"), Fora("classificacao1"), Fora("pagina"),
    Fora("rodape_fantasia"), Fora("rodape_placa"),
};
constexpr auto kFontalvo = saida::sobrepoe(saida::kFontalvo, kMudancasFontalvo);
static_assert(saida::valido(saida::kPaginaFontalvo, kFontalvo.celulas()));

constexpr Modelo kModeloFontalvo{saida::kPaginaFontalvo, kFontalvo.celulas(), false, 0, false, 0, true};
constexpr Folhas kFolhasFontalvo{15, 15, saida::kMascarasFontalvo, false};

class LeiauteFontalvo final : public LeiauteDevolucaoHarvesto {
public:
    using LeiauteDevolucaoHarvesto::LeiauteDevolucaoHarvesto;

protected:
    void ImprimeProduto(TQuery &item) override
    {
        auto v = [&](const char *campo) { return item.FieldByName(QString::fromLatin1(campo))->AsFloat(); };
        Poe("item_codigo", M("#####", v("CODIGO_PRODUTO")), linha);
        Poe("item_descricao", F(item, "DESCRICAO_PRODUTO"), linha);
        Poe("item_peso", M("##,###.000", v("PESO")), linha);
        Poe("item_classificacao", F(item, "CLASSIFICACAO_FISCAL"), linha);
        Poe("item_st", F(item, "CODIGO_SITUACAO_TRIBUTARIA"), linha);
        Poe("item_unidade", F(item, "CODIGO_UNIDADE_MEDIDA").left(2), linha);
        Poe("item_quantidade", M("##,###.000", v("QUANTIDADE")), linha);
        Poe("item_unitario", M("###,###,##0.00", v("VALOR_UNITARIO")), linha);
        Poe("item_total", M("###,###,##0.00", v("VALOR_TOTAL_PRODUTO")), linha);
        if (S("SUFRAMA").isEmpty())
            Poe("item_icms", M("#0", v("ALIQUOTA_ICMS")), linha);
    }

    QString NotaFolha(int n, bool) const override
    {
        return QStringLiteral("%1 / %2").arg(n, 2, 10, QLatin1Char('0')).arg(total, 2, 10, QLatin1Char('0'));
    }

    void CanhotoFolha() override { Poe("rodape_numero", M("000000", numero)); }
};

}  // namespace
}  // namespace devolucao

void ImprimeNotaDevolucaoFontalvo(TF_Devolucao_Nota_Saida *tela, TRDprint *printer)
{
    devolucao::LeiauteFontalvo(*tela, *printer, devolucao::kModeloFontalvo, devolucao::kFolhasFontalvo).Executa();
}
