// The NestorraPirelto plant's return invoices. The return selected on the screen decides the form
// of the whole run: company 4 prints on the Ranfila plant's form, company 5 on Quadrelo's, after
// which the export ends with the silent abort; any other company prints on Pirelto's own form
// (88 lines of 165 columns at 8 lines per inch, 20 cpi): the products and the discounts of the
// returned invoices by description, 25 rows on the first sheet (lines 27 to 51) and 24 below the
// carried subtotal on the others; the last row goes to a new sheet with the observations when they
// would not fit below it. A closed sheet carries the products' subtotal on, its boxes filled with
// asterisks; up to thirteen referenced invoices.
#include "LeiauteDevolucao.h"
#include "LeiautesDevolucao.h"

#include "Dialogs.h"
#include "Exceptions.h"
#include "TField.h"
#include "TRDprint.h"
#include "U_Devolucao_Nota_Saida.h"
#include "U_ERP_Texto.h"

namespace devolucao {
namespace {

using saida::Alinha;
using saida::Celula;
using saida::Normal;
using A = Alinha;

constexpr saida::Pagina kPaginaPirelto{88, 165, TLPP::Oito, TFonteTamanho::S20cpp};

// Band groups: 1 product, 2 discount, 3 the invoice's observations, 4 the carried subtotals
// (the carry-out line below the last row, on line 52 when the sheet is full).
constexpr Celula kPirelto[] = {
    {"xx", 2, 1, 115, 2},
    {"numero", 3, 1, 147, 6, saida::Expandido},
    {"natureza", 9, 1, 3, 40, saida::Comp17},
    {"cfop", 9, 1, 55, 10},
    {"cliente", 12, 1, 3, 100},
    {"cnpj", 12, 1, 104, 18},
    {"emissao", 12, 1, 150, 10},
    {"endereco", 14, 1, 3, 86},
    {"bairro", 14, 1, 90, 28},
    {"cep", 14, 1, 119, 10},
    {"saida", 14, 1, 150, 10},
    {"cidade", 16, 1, 3, 60},
    {"fone", 16, 1, 64, 28},
    {"uf", 16, 1, 93, 2},
    {"ie", 16, 1, 103, 20},
    {"hora", 16, 1, 150, 8},
    {"transporte_entrada", 27, 1, 10, 41, Normal, A::Esquerda, 4},
    {"item_codigo", 27, 25, 2, 7, Normal, A::Direita, 1},
    {"item_descricao", 27, 25, 14, 40, Normal, A::Esquerda, 1},
    {"item_quantidade", 27, 25, 61, 8, Normal, A::Direita, 1},
    {"item_classificacao", 27, 25, 71, 5, Normal, A::Esquerda, 1},
    {"item_st", 27, 25, 79, 5, Normal, A::Esquerda, 1},
    {"item_unidade", 27, 25, 89, 3, Normal, A::Esquerda, 1},
    {"item_peso", 27, 25, 100, 10, Normal, A::Direita, 1},
    {"item_unitario", 27, 25, 120, 10, Normal, A::Direita, 1},
    {"item_total", 27, 25, 140, 10, Normal, A::Direita, 1},
    {"item_icms", 27, 25, 153, 4, Normal, A::Esquerda, 1},
    {"texto_descricao", 27, 25, 14, 40, Normal, A::Esquerda, 2},
    {"texto_total", 27, 25, 135, 10, Normal, A::Direita, 2},
    {"observacao", 27, 25, 11, 141, Normal, A::Esquerda, 3},
    {"transporte_saida", 28, 24, 10, 41, Normal, A::Esquerda, 4},
    {"base_icms", 52, 1, 19, 14},
    {"icms", 52, 1, 50, 14},
    {"base_st", 52, 1, 85, 14},
    {"icms_st", 52, 1, 115, 14},
    {"total_produtos", 52, 1, 145, 14},
    {"frete", 54, 1, 19, 14},
    {"seguro", 54, 1, 50, 14},
    {"despesas", 54, 1, 85, 14},
    {"ipi", 54, 1, 115, 14},
    {"total_nota", 54, 1, 145, 14},
    {"transp_nome", 58, 1, 3, 95},
    {"transp_frete", 58, 1, 99, 1},
    {"placa", 58, 1, 107, 8, saida::Comp12},
    {"transp_cnpj", 58, 1, 133, 18},
    {"transp_endereco", 60, 1, 3, 92},
    {"transp_cidade", 60, 1, 96, 29},
    {"transp_uf", 60, 1, 126, 2},
    {"transp_ie", 60, 1, 133, 20},
    {"volumes", 62, 1, 11, 11},
    {"especie", 62, 1, 23, 40},
    {"peso_bruto", 62, 1, 125, 9, Normal, A::Direita},
    {"peso_liquido", 62, 1, 149, 9, Normal, A::Direita},
    {"referencias_titulo", 64, 1, 3, 30},
    {"referencias", 65, 13, 3, 49},
    {"numero_canhoto", 69, 1, 108, 6},
    {"numero_rodape", 83, 1, 147, 6, saida::Expandido},
};
static_assert(saida::valido(kPaginaPirelto, kPirelto));

// Over the total and carrier boxes of a closed sheet.
struct Asteriscos {
    int linha, coluna;
    const char *texto;
};
constexpr Asteriscos kAsteriscos[] = {
    {52, 19, "********"}, {52, 50, "********"}, {52, 85, "********"}, {52, 115, "********"}, {52, 145, "********"},
    {54, 19, "********"}, {54, 50, "********"}, {54, 85, "********"}, {54, 115, "********"}, {54, 145, "********"},
    {58, 3, "********"}, {58, 99, "*"}, {58, 107, "********"}, {58, 133, "********"},
    {60, 3, "********"}, {60, 96, "********"}, {60, 126, "**"}, {60, 133, "********"},
    {62, 11, "*****"}, {62, 23, "*****"}, {62, 125, "********"}, {62, 149, "********"},
};

constexpr Modelo kModeloPirelto{kPaginaPirelto, kPirelto, false, 0, true};

// The returned products and the discounts of the returned invoices, by description.
const QString kItensPirelto = QStringLiteral("SELECT * FROM (") + QString::fromUtf8(kProdutosDevolvidos) + QStringLiteral(R"SQL(UNION ALL
SELECT 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, NULL, coalesce(CASE nsd.tipo WHEN 'PR' THEN 'DESCONTO PROMOCIONAL.....:  '
                                                 WHEN 'CO' THEN 'DESCONTO CONCEDIDO.......:  ' END, '')
       || trim(to_char(nsd.percentual, '990.00')) || '%',
       NULL, NULL, NULL, NULL, NULL, 0, 0, ns.nota_saida, nsd.valor
  FROM erp_ven.devolucao_cliente_nota dn
  JOIN erp_mat.nota_saida ns ON ns.sequencial_nota_saida = dn.sequencial_nota_saida
  JOIN erp_mat.nota_saida_desconto nsd ON nsd.sequencial_nota_saida = dn.sequencial_nota_saida
 WHERE dn.id_devolucao_cliente = :id_devolucao_cliente AND nsd.tipo <> 'ES') t
 ORDER BY descricao_produto, id_devolucao_cliente_nota, id_devolucao_cliente_item
)SQL");

class LeiautePirelto : public LeiauteDevolucao {
public:
    using LeiauteDevolucao::LeiauteDevolucao;

protected:
    void Cabecalho() override
    {
        LeiauteDevolucao::Cabecalho();
        Poe("numero_rodape", M("000000", numero));
    }

    void Itens() override
    {
        itens.Close();
        itens.SQL.SetText(kItensPirelto);
        itens.ParamByName(QStringLiteral("id_devolucao_cliente"))->SetAsLargeInt(
            devolucoes.FieldByName(QStringLiteral("ID_DEVOLUCAO_CLIENTE"))->AsLargeInt());
        itens.Open();
        const int observacoes = (int(JuntaLinhas(S("OBSERVACOES")).trimmed().size()) + 140) / 141;
        linha = C("item_codigo").linha - 1;
        naFolha = 0;
        transportado = 0;
        for (itens.First(); !itens.Eof(); itens.Next()) {
            ++linha;
            ++naFolha;
            // a full sheet, or the last row that would leave no room for the observations
            if (naFolha > 25 || (itens.RecNo() == itens.RecordCount() && naFolha + observacoes > 25))
                FechaFolha();
            if (F(itens, "CODIGO_PRODUTO").isEmpty()) {
                Poe("texto_descricao", F(itens, "DESCRICAO_PRODUTO").left(40), linha);
                if (Valor(itens, "VALOR_DESCONTO") > 0)
                    Poe("texto_total", M("#,0.00;0", Valor(itens, "VALOR_DESCONTO")), linha);
            } else {
                LinhaProduto(itens);
                transportado += Valor(itens, "VALOR_TOTAL_PRODUTO");
            }
        }
    }

    void Observacoes() override
    {
        if (!itens.IsEmpty())  // a return without rows prints no observations
            LeiauteDevolucao::Observacoes();
    }

    void Canhoto() override { Poe("numero_canhoto", M("000000", numero)); }

private:
    static double Valor(TQuery &q, const char *campo) { return q.FieldByName(QString::fromLatin1(campo))->AsFloat(); }

    // The current line takes the carry-out line; the pending row goes on the next sheet.
    void FechaFolha()
    {
        const QString saida = QStringLiteral("A TRANSPORTAR....           ") + M("##,###,##0.00", transportado);
        Poe("transporte_saida", saida, linha);
        const int fim = C("transporte_saida").coluna + int(saida.size());
        for (const Asteriscos &a : kAsteriscos)
            if (a.linha != linha || a.coluna >= fim)  // the carry-out line stays readable
                rd.Imp(a.linha, a.coluna, QString::fromLatin1(a.texto));
        rd.Novapagina();
        Cabecalho();
        linha = C("transporte_entrada").linha;
        Poe("transporte_entrada", QStringLiteral("DE TRANSPORTE....           ") + M("##,###,##0.00", transportado), linha);
        ++linha;
        naFolha = 2;
    }

    int naFolha = 0;          // lines of the current sheet's band
    double transportado = 0;  // the products printed so far
};

// The company of the return on the screen's current row; a failed lookup is told and counts as 0.
qint64 EmpresaDaTela(TF_Devolucao_Nota_Saida &tela)
{
    try {
        TField *id = tela.Q_Devolucao.Active() ? tela.Q_Devolucao.FindField(QStringLiteral("ID_DEVOLUCAO_CLIENTE")) : nullptr;
        return id && !tela.Q_Devolucao.Eof() ? LeiauteDevolucao::EmpresaDaDevolucao(id->AsLargeInt()) : 0;
    } catch (const Exception &) {
        MessageBox(QStringLiteral("Nota Fiscal não encontrada para impressão."), QStringLiteral(".:: Advertência ::."),
                   MB_OK | MB_ICONWARNING);
        return 0;
    }
}

}  // namespace
}  // namespace devolucao

void ImprimeNotaDevolucaoNestorraPirelto(TF_Devolucao_Nota_Saida *tela, TRDprint *printer)
{
    const qint64 empresa = devolucao::EmpresaDaTela(*tela);
    if (empresa == 4) {
        ImprimeNotaDevolucaoNestorraRanfila(tela, printer);
        Abort();
    }
    if (empresa == 5) {
        ImprimeNotaDevolucaoNestorraQuadrelo(tela, printer);
        Abort();
    }
    devolucao::LeiautePirelto(*tela, *printer, devolucao::kModeloPirelto).Executa();
}
