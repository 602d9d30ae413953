// Dravino's return invoices on its continuous form: 66 lines of 140 columns at 6 lines per inch,
// 12 cpi; the entry mark "X", the incoming invoice's number as plain digits, the returned products
// only (each product's ICMS observation on the line below it), the return's own observation in
// three lines of 80, the volumes of the returned invoices. The item band holds lines 21 to 35
// above the observation box: a full sheet closes with the carried subtotal and asterisks over its
// boxes, and the next one repeats the header and opens with the same subtotal. Printing marks the
// return 'I' (unless it or its incoming invoice is cancelled); no number or sequence is written.
#include "LeiauteDevolucaoFolhas.h"
#include "LeiautesDevolucao.h"

#include "DateTime.h"
#include "Format.h"
#include "TField.h"
#include "TRDprint.h"
#include "U_ERP_Texto.h"

#include <QRegularExpression>

namespace devolucao {
namespace {

using A = Alinha;

constexpr saida::Pagina kPaginaDravino{66, 140, TLPP::Seis, TFonteTamanho::S12cpp};

// Band groups: 1 product, 2 the product's observation, 3 the carried subtotal; 4 the observation
// box, never printed on a sheet that carries its subtotal on.
constexpr Celula kDravino[] = {
    {"marca", 2, 1, 109, 1},
    {"nota", 3, 1, 124, 6},
    {"natureza", 7, 1, 2, 25},
    {"cfop", 7, 1, 47, 10},
    {"cliente", 10, 1, 2, 86},
    {"cnpj", 10, 1, 90, 18},
    {"emissao", 10, 1, 125, 10},
    {"endereco", 12, 1, 2, 62},
    {"bairro", 12, 1, 65, 38},
    {"cep_folha", 12, 1, 104, 10},
    {"saida", 12, 1, 125, 10},
    {"cidade", 14, 1, 2, 81},
    {"uf", 14, 1, 84, 2},
    {"ie", 14, 1, 90, 20},
    {"hora_folha", 14, 1, 126, 8},
    {"item_codigo", 21, 15, 1, 8, Normal, A::Direita, 1},
    {"item_descricao", 21, 15, 10, 50, Normal, A::Esquerda, 1},
    {"item_classificacao", 21, 15, 62, 4, Normal, A::Esquerda, 1},
    {"item_st", 21, 15, 67, 3, Normal, A::Esquerda, 1},
    {"item_unidade", 21, 15, 74, 3, Normal, A::Esquerda, 1},
    {"item_quantidade", 21, 15, 84, 10, Normal, A::Direita, 1},
    {"item_unitario", 21, 15, 95, 10, Normal, A::Direita, 1},
    {"item_total", 21, 15, 115, 11, Normal, A::Direita, 1},
    {"item_icms", 21, 15, 132, 5, Normal, A::Direita, 1},
    {"item_observacao", 22, 14, 15, 80, Normal, A::Esquerda, 2},
    {"transporte_entrada", 21, 1, 10, 35, Normal, A::Esquerda, 3},
    {"transporte_saida", 35, 2, 28, 34, Normal, A::Esquerda, 3},
    {"observacao", 36, 3, 30, 80, Normal, A::Esquerda, 4},
    {"base_icms", 42, 1, 10, 15, Normal, A::Direita},
    {"icms", 42, 1, 35, 15, Normal, A::Direita},
    {"base_st", 42, 1, 72, 14},
    {"icms_st", 42, 1, 99, 14},
    {"total_produtos", 42, 1, 114, 21, Normal, A::Direita},
    {"frete", 44, 1, 10, 15, Normal, A::Direita},
    {"seguro", 44, 1, 72, 14},
    {"ipi", 44, 1, 91, 15, Normal, A::Direita},
    {"total_nota", 44, 1, 114, 21, Normal, A::Direita},
    {"transp_nome", 47, 1, 2, 78},
    {"transp_frete", 47, 1, 81, 1},
    {"placa", 47, 1, 85, 8},
    {"transp_cnpj", 47, 1, 107, 18},
    {"transp_endereco", 49, 1, 2, 61},
    {"transp_cidade", 49, 1, 64, 36},
    {"transp_uf", 49, 1, 101, 2},
    {"transp_ie", 49, 1, 107, 20},
    {"volumes_notas", 51, 1, 4, 16},
    {"especie", 51, 1, 21, 40},
    {"peso_bruto", 51, 1, 103, 9, Normal, A::Direita},
    {"peso_liquido", 51, 1, 126, 9, Normal, A::Direita},
    {"referencias_titulo", 53, 1, 23, 30},
    {"referencias", 54, 4, 23, 49},
    {"nota_canhoto", 63, 1, 124, 6},
};
static_assert(saida::valido(kPaginaDravino, kDravino));

// Over the total, carrier and volume boxes of a sheet that carries its subtotal on.
constexpr Asteriscos kAsteriscos[] = {
    {42, 14, "******"}, {42, 40, "******"}, {42, 63, "******"}, {42, 93, "******"}, {42, 123, "******"},
    {44, 14, "******"}, {44, 40, "******"}, {44, 63, "******"}, {44, 93, "******"}, {44, 123, "******"},
    {47, 6, "****************"}, {47, 82, "***"}, {47, 87, "********"}, {47, 102, "***"}, {47, 114, "********"},
    {49, 6, "****************"}, {49, 65, "****************"}, {49, 102, "***"}, {49, 114, "*********"},
    {51, 6, "***"}, {51, 28, "*****"}, {51, 103, "*******"}, {51, 127, "*******"},
};

constexpr Modelo kModeloDravino{kPaginaDravino, kDravino, false, 0, false, 0, false, true, {.gravaEntrada = false}};
constexpr Folhas kFolhasDravino{0, 0, kAsteriscos, false};  // sheets closed by the band's lines

class LeiauteDravino : public LeiauteDevolucaoFolhas {
public:
    using LeiauteDevolucaoFolhas::LeiauteDevolucaoFolhas;

protected:
    void ImprimeDevolucao() override
    {
        LeiauteDevolucaoFolhas::ImprimeDevolucao();
        if (S("SITUACAO") == QLatin1String("C") || S("SITUACAO_DEVOLUCAO") == QLatin1String("C"))
            return;  // a cancelled invoice or return stays as it is
        TQuery q;  // in the run's transaction: kept only when the job reached the printer
        q.SQL.SetText(QStringLiteral("UPDATE erp_ven.devolucao_cliente SET situacao = 'I' WHERE id_devolucao_cliente = :id"));
        q.ParamByName(QStringLiteral("id"))->SetAsLargeInt(devolucoes.FieldByName(QStringLiteral("ID_DEVOLUCAO_CLIENTE"))->AsLargeInt());
        q.ExecSQL();
    }

    void Cabecalho() override
    {
        LeiauteDevolucao::Cabecalho();
        Poe("marca", QStringLiteral("X"));
        Poe("nota", Numero());
        // the postal code as stored, on a further sheet 99999-999 from its digits
        const QString cep = S("CEP_CLIENTE"), digitos = QString(cep).remove(QRegularExpression(QStringLiteral("\\D")));
        Poe("cep_folha", folha == 1 ? cep : digitos.left(5) + QLatin1Char('-') + digitos.mid(5, 3));
        if (folha == 1)
            Poe("hora_folha", FormatDateTime(QStringLiteral("hh:nn:ss"), Now()));
    }

    // A row and the product's observation below it: the sheet closes before a row that would not fit.
    void LinhaProduto(TQuery &item) override
    {
        const QString observacao = JuntaLinhas(F(item, "OBSERVACAO"));
        const Celula &banda = C("item_codigo");
        if (linha + (observacao.isEmpty() ? 0 : 1) > banda.linha + banda.linhas - 1)
            FechaFolha();
        LinhaPercentual(item);
        Poe("item_classificacao", Classificacao(item), linha);
        if (!observacao.isEmpty())
            Poe("item_observacao", observacao, ++linha);
        transportado += item.FieldByName(QStringLiteral("VALOR_TOTAL_PRODUTO"))->AsFloat();
    }

    void Observacoes() override { ObservacaoDevolucao("observacao"); }

    void Transportador() override
    {
        LeiauteDevolucao::Transportador();
        TQuery q;
        q.SQL.SetText(QStringLiteral("SELECT sum(ns.quantidade_volumes) volumes FROM erp_mat.nota_saida ns"
                                     " JOIN erp_ven.devolucao_cliente_nota dcn ON ns.sequencial_nota_saida = dcn.sequencial_nota_saida"
                                     " WHERE dcn.id_devolucao_cliente = :id"));
        q.ParamByName(QStringLiteral("id"))->SetAsLargeInt(devolucoes.FieldByName(QStringLiteral("ID_DEVOLUCAO_CLIENTE"))->AsLargeInt());
        q.Open();
        Poe("volumes_notas", F(q, "VOLUMES"));
    }

    void Canhoto() override { CanhotoFolha(); }
    void CanhotoFolha() override { Poe("nota_canhoto", Numero()); }

private:
    QString Numero() const { return QString::number(qint64(numero)).right(6); }

    // The short classification code of the item's product.
    static QString Classificacao(TQuery &item)
    {
        TQuery q;
        q.SQL.SetText(QStringLiteral("SELECT cf.codigo_classificacao FROM erp_ven.produto p JOIN erp_fis.classificacao_fiscal cf"
                                     " ON cf.id_classificacao_fiscal = p.id_classificacao_fiscal WHERE p.sequencial_produto = :produto"));
        q.ParamByName(QStringLiteral("produto"))->SetAsLargeInt(item.FieldByName(QStringLiteral("SEQUENCIAL_PRODUTO"))->AsLargeInt());
        q.Open();
        return F(q, "CODIGO_CLASSIFICACAO");
    }
};

}  // namespace
}  // namespace devolucao

void ImprimeNotaDevolucaoDravino(TF_Devolucao_Nota_Saida *tela, TRDprint *printer)
{
    devolucao::LeiauteDravino(*tela, *printer, devolucao::kModeloDravino, devolucao::kFolhasDravino).Executa();
}
