// Valdrino's return invoices on the forms of its outgoing and stand-alone invoices
// (FormularioValdrino.h), the older one and the newer one with the IPI columns: 68 lines at
// 8 lines per inch, 17 cpi, no printer set-up. The entry mark; a return not printed yet takes the
// company's next number (none ending in six zeros) under the sequence's lock, recorded unless
// its incoming invoice was printed or cancelled; a reprint shows the incoming invoice's number.
// The customer's address, registration, CNPJ and phone are those of the rural property named on
// the incoming invoice wherever it has them. A product row and its ICMS group's observation on the
// line below; a page's band ends on line 35, above the return's observation (17 lines, 16 below
// the carried subtotal on the next pages), and a full page closes with "A TRANSPORTAR....    ",
// asterisks over its boxes, "DIVERSAS", the tax post and the number.
#include "FormularioValdrino.h"
#include "LeiauteDevolucaoFolhas.h"
#include "LeiautesDevolucao.h"

#include "Celulas.h"
#include "TField.h"
#include "U_ERP_Texto.h"


namespace devolucao {
namespace {

using A = Alinha;

// The returns with the rural property of their incoming invoice in place of the customer's data.
const char *const kClienteValdrino = R"SQL(
       ne.despesas_acessorias, 0 quantidade_volumes, c.codigo_cliente, c.razao_social razao_social_cliente, c.tipo_pessoa,
       c.suframa, coalesce(pr.endereco, concat_ws(' ', c.endereco, c.numero)) endereco_cliente, coalesce(pr.bairro, c.bairro) bairro_cliente,
       CASE WHEN c.uf = 'EX' THEN '' ELSE coalesce(pr.inscricao_estadual, c.inscricao_estadual) END inscricao_estadual_cliente,
       coalesce(pr.cidade, c.cidade) cidade_cliente,
       CASE WHEN c.uf = 'EX' THEN '' ELSE coalesce(pr.cep, c.cep) END cep_cliente,
       CASE WHEN c.uf = 'EX' THEN '' ELSE coalesce(pr.uf, c.uf) END uf_cliente,
       coalesce(pr.cnpj, c.cgc) cgc_cliente, coalesce(pr.telefone, c.fone) fone_cliente
)SQL";

// The returned products valued by quantity, with their ICMS group's rule and the sold item's IPI.
const char *const kColunasValdrino = R"SQL(
SELECT i.id_devolucao_cliente_item, p.codigo_produto, p.descricao_faturamento descricao_produto, i.quantidade,
       i.valor_unitario, i.quantidade * i.valor_unitario valor_total_produto, ig.codigo_situacao_tributaria,
       ig.observacao observacao_item, ig.aliquota_icms, vend.aliquota_ipi, vend.valor_ipi
)SQL";

// Band groups: 1 product, 3 its ICMS group's observation, 9 the carry-out and 10 the carry-in
// line; the return's observation (12) on the lines the last page's band leaves.
constexpr Celula kMudancasValdrino[] = {
    {"xx", 3, 1, 112, 1},
    {"numero_simples", 3, 1, 130, 7},
    {"cliente_codigo", 11, 1, 24, 76},
    {"cnpj_gravado", 11, 1, 101, 18},
    {"cep_folha", 13, 1, 109, 10},
    {"item_quantidade", 19, 20, 95, 10, Normal, A::Direita, 1},
    {"obs_item", 19, 20, 33, 80, Normal, A::Esquerda, 3},
    {"transporte_entrada", 19, 1, 32, 36, Normal, A::Esquerda, 10},
    {"observacao_devolucao", 36, 3, 33, 80, Normal, A::Esquerda, 12},
    {"base_st", 41, 1, 72, 4},
    {"icms_st", 41, 1, 94, 4},
    {"ipi_zero", 43, 1, 94, 4},
    Fora("numero"), Fora("cliente"), Fora("cnpj"), Fora("cep"), Fora("hora"), Fora("titulo"), Fora("item_grupo"),
    Fora("item_pc"), Fora("item_unidade"), Fora("item_peso"), Fora("desconto_descricao"), Fora("desconto_valor"),
    Fora("observacao_nota"), Fora("observacoes"), Fora("despesas"), Fora("carga_propria"), Fora("placa"), Fora("transp_ie"),
    Fora("pedido"), Fora("pedido_cliente"), Fora("icms_frete"), Fora("representante"),
};
constexpr auto kValdrino = saida::sobrepoe(saida::kValdrino, kMudancasValdrino);
static_assert(saida::valido(saida::kPaginaValdrino, kValdrino.celulas()));
// The newer form's product row, from the tax situation on. The map's quantity and unit price share
// two columns, its IPI rate and amount one: right-aligned, each figure ends where the map's does.
constexpr Celula kMudancasValdrinoNovo[] = {
    {"item_st", 19, 20, 80, 3, Normal, A::Esquerda, 1},
    {"item_quantidade", 19, 20, 90, 8, Normal, A::Direita, 1},
    {"item_unitario", 19, 20, 98, 8, Normal, A::Direita, 1},
    {"item_total", 19, 20, 111, 11, Normal, A::Direita, 1},
    {"item_icms", 19, 20, 123, 3, Normal, A::Direita, 1},
    {"item_aliquota_ipi", 19, 20, 127, 3, Normal, A::Direita, 1},
    {"item_ipi", 19, 20, 130, 8, Normal, A::Direita, 1},
};
constexpr auto kValdrinoNovo = saida::sobrepoe(kValdrino, kMudancasValdrinoNovo);
static_assert(saida::valido(saida::kPaginaValdrino, kValdrinoNovo.celulas()));

// Over the boxes of a page the return goes on from.
constexpr Asteriscos kAsteriscos[] = {
    {41, 24, "******"}, {41, 52, "******"}, {41, 72, "******"}, {41, 94, "******"}, {41, 114, "******"},
    {43, 24, "******"}, {43, 52, "******"}, {43, 94, "******"}, {43, 114, "******"},
    {46, 24, "****************"}, {46, 109, "***"}, {46, 114, "********"},
    {48, 24, "****************"}, {48, 81, "*******"}, {48, 114, "*********"},
    {50, 30, "***"}, {50, 46, "*****"}, {50, 102, "*******"}, {50, 119, "*******"},
};

// A return not printed yet draws its number; it is recorded unless the incoming invoice was
// printed or cancelled.
constexpr Sorteio kSorteioValdrino{.sorteia = true, .semControle = false, .pulaSeisZeros = true, .gravaSorteado = false,
                                   .gravaEntrada = false};
constexpr Modelo kModeloValdrino{saida::kPaginaValdrino, kValdrino.celulas(), false, 0, false, 0, false, false, kSorteioValdrino};
constexpr Modelo kModeloValdrinoNovo{saida::kPaginaValdrino, kValdrinoNovo.celulas(), false, 0, false, 0, false, false,
                                     kSorteioValdrino};
constexpr Folhas kFolhasValdrino{0, 0, kAsteriscos, false};  // pages closed by their counted lines

class LeiauteValdrino final : public LeiauteDevolucaoFolhas {
public:
    LeiauteValdrino(TF_Devolucao_Nota_Saida &t, TRDprint &printer, const Modelo &m, bool novo)
        : LeiauteDevolucaoFolhas(t, printer, m, kFolhasValdrino), ipi(novo)
    {
    }

protected:
    QString ConsultaDevolucoes() const override
    {
        return MontaDevolucoes(QString::fromUtf8(kClienteValdrino), "ne.id_propriedade_rural", "ne.nota_entrada");
    }
    QString ConsultaItens() const override
    {
        return QString::fromUtf8(kColunasValdrino) + OrigemProdutosDevolvidos() +
               QStringLiteral(" WHERE dn.id_devolucao_cliente = :id_devolucao_cliente ORDER BY i.id_devolucao_cliente_item,"
                              " p.descricao_faturamento");
    }

    void ImprimeDevolucao() override
    {
        paginaLinhas = continuacao = 0;
        LeiauteDevolucaoFolhas::ImprimeDevolucao();
    }

    void Cabecalho() override
    {
        LeiauteDevolucao::Cabecalho();
        Poe("numero_simples", Numero());
        Poe("cliente_codigo", S("CODIGO_CLIENTE") + QStringLiteral("- ") + S("RAZAO_SOCIAL_CLIENTE"));
        Poe("cnpj_gravado", S("CGC_CLIENTE"));
        const QString cep = S("CEP_CLIENTE"), digitos = QString(cep).remove(QLatin1Char('-'));
        Poe("cep_folha", folha == 1 ? cep : digitos.left(5) + QLatin1Char('-') + digitos.mid(5, 3));
    }

    // The row on its line, its ICMS group's observation on the next, both on one page: a page
    // ends above the return's observation (line 35 at the latest), so a row that would pass it
    // closes the page first and opens the next one below the carried subtotal.
    void LinhaProduto(TQuery &item) override
    {
        const QString observacao = JuntaLinhas(F(item, "OBSERVACAO_ITEM"));
        const int linhas = observacao.isEmpty() ? 1 : 2;
        if (paginaLinhas > 0 && paginaLinhas + linhas > kUltimaLinha - C("item_codigo").linha + 1 - continuacao) {
            Poe("diversas", QStringLiteral("DIVERSAS"));
            FechaFolha();
            continuacao = 1;  // the next rows start below the carry-in line
            paginaLinhas = 0;
        }
        auto v = [&](const char *campo) { return item.FieldByName(QString::fromLatin1(campo))->AsFloat(); };
        Poe("item_codigo", M("######", v("CODIGO_PRODUTO")), linha);
        Poe("item_descricao", F(item, "DESCRICAO_PRODUTO"), linha);
        Poe("item_st", F(item, "CODIGO_SITUACAO_TRIBUTARIA"), linha);
        Poe("item_quantidade", M("##0.000#", v("QUANTIDADE")), linha);
        Poe("item_unitario", M("###,###,##0.00", v("VALOR_UNITARIO")), linha);
        Poe("item_total", M("###,###,##0.00", v("VALOR_TOTAL_PRODUTO")), linha);
        Poe("item_icms", Taxa(item, "ALIQUOTA_ICMS"), linha);
        if (ipi) {
            Poe("item_aliquota_ipi", Taxa(item, "ALIQUOTA_IPI"), linha);
            Poe("item_ipi", M("###,##0.00", v("VALOR_IPI")), linha);
        }
        if (!observacao.isEmpty())
            Poe("obs_item", observacao.left(80), ++linha);
        paginaLinhas += linhas;
        transportado += v("VALOR_TOTAL_PRODUTO");
    }

    void Observacoes() override { ObservacaoDevolucao("observacao_devolucao"); }

    void Totais() override
    {
        LeiauteDevolucao::Totais();
        Poe("ipi_zero", QStringLiteral("0,00"));
    }

    void CanhotoFolha() override
    {
        Poe("posto_fiscal", QStringLiteral("CODIGO DO POSTO FISCAL: 348-7"));
        Poe("canhoto_numero", Numero());
    }

    void LinhaTransporte(bool entrada, int l) override
    {
        if (entrada)
            Poe("transporte_entrada", QStringLiteral("DE TRANSPORTE .....  ") + M("###,###,##0.00", transportado), l);
        else
            Poe("transporte", QStringLiteral("A TRANSPORTAR....    ") + M("##,###,##0.00", transportado), l);
    }

private:
    // Plain digits, the last six of a longer number.
    QString Numero() const { return saida::SeisUltimosDigitos(numero); }

    // A rate as a whole number with "%"; "%" alone without one.
    static QString Taxa(TQuery &q, const char *campo)
    {
        TField *f = q.FieldByName(QString::fromLatin1(campo));
        return f->IsNull() ? QStringLiteral("%") : M("0%", f->AsFloat());
    }

    bool ipi;                // the newer form: the IPI columns
    static constexpr int kUltimaLinha = 35;  // the band's last line, above the return's observation
    int paginaLinhas = 0;    // band lines used on the current page
    int continuacao = 0;     // 1 on a page that opened with the carried subtotal
};

}  // namespace
}  // namespace devolucao

void ImprimeNotaDevolucaoValdrino(TF_Devolucao_Nota_Saida *tela, TRDprint *printer)
{
    devolucao::LeiauteValdrino(*tela, *printer, devolucao::kModeloValdrino, false).Executa();
}

void ImprimeNotaDevolucaoValdrinoNovo(TF_Devolucao_Nota_Saida *tela, TRDprint *printer)
{
    devolucao::LeiauteValdrino(*tela, *printer, devolucao::kModeloValdrinoNovo, true).Executa();
}
