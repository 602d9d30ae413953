// Umbrisa's return invoices on its continuous form (66 lines of 160 columns at 6 lines per inch,
// 20 cpi), after the screen's print dialog: the incoming invoice's number, a kilo product's
// quantity after its description, the return's own observation in three lines of 152. The band
// holds 17 rows (lines 19 to 35): a full sheet closes with the carried subtotal, the authorisation
// text, asterisks over its boxes, "Folha NN / NN - Continua..." and the stub; the next one repeats
// the header and opens with the same subtotal. The print is recorded unless the incoming invoice
// itself was printed or cancelled, or the return was cancelled.
#include "LeiauteDevolucao.h"
#include "LeiautesDevolucao.h"

#include "DateTime.h"
#include "TField.h"
#include "TRDprint.h"
#include "U_ERP_Texto.h"

#include <QRegularExpression>

namespace devolucao {
namespace {

using saida::Alinha;
using saida::Celula;
using saida::Normal;
using A = Alinha;

constexpr saida::Pagina kPaginaUmbrisa{66, 160, TLPP::Seis, TFonteTamanho::S20cpp};

// Band groups: 1 product, 2 discount, 3 the carried subtotal. Alternatives on one line: the
// issue date of the first sheet (5) and of the others (6), a kilo product's weight (7) or another
// product's quantity (1), the observation box (4) or the authorisation text of a closed sheet (8).
constexpr Celula kUmbrisa[] = {
    {"xx", 3, 1, 119, 2},
    {"numero", 3, 1, 144, 6, saida::Expandido},
    {"natureza", 8, 1, 1, 40, saida::Comp17},
    {"cfop", 8, 1, 56, 10},
    {"cliente", 11, 1, 1, 100},
    {"cnpj", 11, 1, 104, 18},
    {"emissao_primeira", 11, 1, 146, 10, Normal, A::Esquerda, 5},
    {"emissao_seguinte", 11, 1, 148, 10, Normal, A::Esquerda, 6},
    {"endereco", 13, 1, 1, 78},
    {"bairro", 13, 1, 80, 43},
    {"cep", 13, 1, 124, 10},
    {"saida", 13, 1, 146, 10},
    {"cidade", 15, 1, 1, 64},
    {"fone", 15, 1, 66, 30},
    {"uf", 15, 1, 97, 2},
    {"ie", 15, 1, 106, 20},
    {"item_codigo", 19, 17, 2, 7, Normal, A::Direita, 1},
    {"item_descricao", 19, 17, 14, 41, Normal, A::Esquerda, 1},  // up to the weight's column
    {"item_peso", 19, 17, 55, 12, Normal, A::Direita, 1},
    {"item_st", 19, 17, 77, 7, Normal, A::Esquerda, 1},
    {"item_unidade", 19, 17, 85, 3, Normal, A::Esquerda, 1},
    {"item_peso_kg", 19, 17, 91, 12, Normal, A::Direita, 7},
    {"item_quantidade", 19, 17, 94, 7, Normal, A::Direita, 1},
    {"item_unitario", 19, 17, 106, 10, Normal, A::Direita, 1},
    {"item_total", 19, 17, 126, 10, Normal, A::Direita, 1},
    {"item_icms", 19, 17, 140, 5, Normal, A::Esquerda, 1},
    {"desconto_descricao", 19, 17, 14, 40, Normal, A::Esquerda, 2},
    {"desconto_valor", 19, 17, 126, 10, Normal, A::Direita, 2},
    {"transporte_entrada", 19, 1, 10, 35, Normal, A::Esquerda, 3},
    {"transporte_saida", 36, 1, 28, 34, Normal, A::Esquerda, 3},
    {"observacao", 37, 3, 1, 152, Normal, A::Esquerda, 4},
    {"autorizacao", 39, 1, 12, 56, Normal, A::Esquerda, 8},
    {"base_icms", 42, 1, 12, 14},
    {"icms", 42, 1, 44, 14},
    {"base_st", 42, 1, 80, 14},
    {"icms_st", 42, 1, 110, 14},
    {"total_produtos", 42, 1, 138, 14},
    {"frete", 44, 1, 12, 14},
    {"seguro", 44, 1, 44, 14},
    {"despesas", 44, 1, 80, 14},
    {"ipi", 44, 1, 110, 14},
    {"total_nota", 44, 1, 138, 14},
    {"transp_nome", 47, 1, 1, 92},
    {"transp_frete", 47, 1, 94, 1},
    {"placa", 47, 1, 102, 8, saida::Comp12},
    {"transp_documento", 47, 1, 128, 18},
    {"transp_endereco", 49, 1, 1, 80},
    {"transp_cidade", 49, 1, 82, 37},
    {"transp_uf", 49, 1, 120, 2},
    {"transp_ie", 49, 1, 128, 20},
    {"volumes", 51, 1, 5, 14},
    {"especie", 51, 1, 20, 40},
    {"peso_bruto_simples", 51, 1, 116, 12},
    {"peso_liquido_simples", 51, 1, 142, 12},
    {"referencias_titulo", 54, 1, 23, 30},
    {"referencias", 55, 4, 23, 49},
    {"folha", 59, 1, 2, 30},
    {"canhoto_cliente", 63, 1, 40, 60},
    {"canhoto_total", 63, 1, 105, 27},
    {"numero_canhoto", 63, 1, 144, 6, saida::Expandido},
};
static_assert(saida::valido(kPaginaUmbrisa, kUmbrisa));

constexpr Asteriscos kAsteriscos[] = {
    {42, 12, "******"}, {42, 44, "******"}, {42, 80, "******"}, {42, 110, "******"}, {42, 138, "******"},
    {44, 12, "******"}, {44, 44, "******"}, {44, 80, "******"}, {44, 110, "******"}, {44, 138, "******"},
    {47, 2, "****************"}, {47, 94, "**"}, {47, 102, "********"}, {47, 128, "********"},
    {49, 2, "****************"}, {49, 82, "****************"}, {49, 120, "***"}, {49, 128, "*********"},
    {51, 5, "***"}, {51, 20, "*****"}, {51, 116, "*******"}, {51, 142, "*******"},
};

constexpr Modelo kModeloUmbrisa{kPaginaUmbrisa, kUmbrisa, true, 0, false};

class LeiauteUmbrisa : public LeiauteDevolucao {
public:
    using LeiauteDevolucao::LeiauteDevolucao;

protected:
    bool Grava() const override  // and a cancelled return stays cancelled
    {
        return S("SITUACAO") != QLatin1String("I") && S("SITUACAO") != QLatin1String("C") && S("SITUACAO_DEVOLUCAO") != QLatin1String("C");
    }

    void ImprimeDevolucao() override
    {
        folha = 1;
        folhas = 1;
        naFolha = 0;
        produtos = 0;
        transportado = 0;
        LeiauteDevolucao::ImprimeDevolucao();
    }

    void Cabecalho() override
    {
        LeiauteDevolucao::Cabecalho();
        TField *emissao = devolucoes.FieldByName(QStringLiteral("DATA_EMISSAO"));
        if (!emissao->IsNull())
            Poe(folha == 1 ? "emissao_primeira" : "emissao_seguinte", FormatDateTime(QStringLiteral("dd/mm/yyyy"), emissao->AsDateTime()));
    }

    void LinhaProduto(TQuery &item) override
    {
        if (produtos++ == 0)  // the sheets the band takes: 17 rows on the first, 16 on each further one
            folhas = itens.RecordCount() <= 17 ? 1 : 2 + (itens.RecordCount() - 18) / 16;
        Reserva();
        auto v = [&](const char *campo) { return item.FieldByName(QString::fromLatin1(campo))->AsFloat(); };
        const bool kg = F(item, "CODIGO_UNIDADE_MEDIDA") == QLatin1String("KG");
        const QString descricao = F(item, "DESCRICAO_PRODUTO").left(40);
        Poe("item_codigo", M("#######", v("CODIGO_PRODUTO")), linha);
        Poe("item_descricao", kg ? descricao + QStringLiteral(" - ") + M("00#.###", v("QUANTIDADE")) : descricao, linha);
        Poe("item_peso", M("#,###,###.000", v("PESO")), linha);
        Poe("item_st", F(item, "CODIGO_SITUACAO_TRIBUTARIA"), linha);
        Poe("item_unidade", F(item, "CODIGO_UNIDADE_MEDIDA").left(3), linha);
        if (kg)
            Poe("item_peso_kg", M("#,###,###.000", v("PESO")), linha);
        else if (v("QUANTIDADE") != 0)
            Poe("item_quantidade", M("00#.###", v("QUANTIDADE")), linha);
        Poe("item_unitario", M("###,###,##0.00", v("VALOR_UNITARIO")), linha);
        Poe("item_total", M("###,###,##0.00", v("VALOR_TOTAL_PRODUTO")), linha);
        Poe("item_icms", M("#0.0", v("ALIQUOTA_ICMS")), linha);
        transportado += v("VALOR_TOTAL_PRODUTO");
        proxima = linha + 1;
    }

    // Below the products the discounts of the returned invoices, on as many sheets as they need;
    // then the return's own observation.
    void Observacoes() override
    {
        linha = produtos ? proxima : C("item_codigo").linha;
        for (itens.First(); !itens.Eof(); itens.Next()) {
            if (!F(itens, "CODIGO_PRODUTO").isEmpty())
                continue;
            Reserva();
            Poe("desconto_descricao", F(itens, "DESCRICAO_PRODUTO").left(40), linha);
            const double desconto = itens.FieldByName(QStringLiteral("VALOR_DESCONTO"))->AsFloat();
            if (desconto > 0)
                Poe("desconto_valor", M("#,0.00;0", desconto), linha);
            ++linha;
        }
        const QString texto = JuntaLinhas(S("OBSERVACAO_DEVOLUCAO"));
        for (int i = 0; i < 3; ++i)
            Poe("observacao", texto.mid(152 * i, 152), C("observacao").linha + i);
    }

    void Transportador() override
    {
        LeiauteDevolucao::Transportador();
        Poe("transp_documento", DocumentoTransportador());
        Poe("peso_bruto_simples", M("###.00", V("PESO_BRUTO")));
        Poe("peso_liquido_simples", M("###.00", V("PESO_LIQUIDO")));
    }

    void Canhoto() override
    {
        if (folha > 1)
            Poe("folha", QStringLiteral("Folha %1 / %1").arg(folha, 2, 10, QLatin1Char('0')));
        Stub();
    }

private:
    void Stub()
    {
        Poe("canhoto_cliente", (QStringLiteral("Cliente: ") + S("RAZAO_SOCIAL_CLIENTE")).left(60));
        Poe("canhoto_total", QStringLiteral("Valor Total: ") + M("###,###,##0.00", V("VALOR_TOTAL")));
        Poe("numero_canhoto", M("000000", numero));
    }

    // The carrier's CNPJ or CPF by the kind of its entity; as stored when it holds no digit.
    QString DocumentoTransportador() const
    {
        QString documento = S("CGC_TRANSPORTADORA");
        TQuery q;
        q.SQL.SetText(QStringLiteral("SELECT e.tipo_entidade FROM erp_ven.transportadora t JOIN erp_ven.entidade e"
                                     " ON e.id_entidade = t.id_entidade WHERE t.sequencial_transportadora = :transportadora"));
        q.ParamByName(QStringLiteral("transportadora"))->SetAsLargeInt(qint64(V("SEQUENCIAL_TRANSPORTADORA")));
        q.Open();
        const QString tipo = F(q, "TIPO_ENTIDADE");
        if (!documento.contains(QRegularExpression(QStringLiteral("\\d"))))
            return documento;
        return tipo == QLatin1String("J") ? FormataCNPJ(documento) : tipo == QLatin1String("F") ? FormataCPF(documento) : documento;
    }

    // Before a row: a full sheet closes on the carried subtotal and the row opens the next one,
    // below the same subtotal.
    void Reserva()
    {
        if (naFolha++ < (folha == 1 ? 17 : 16))
            return;
        Poe("transporte_saida", QStringLiteral("A TRANSPORTAR....    ") + M("##,###,##0.00", transportado));
        Poe("autorizacao", QStringLiteral("EMISSAO AUTORIZADA PELA PORTARIA CAT No. 32/96 ARTIGO 32"));
        for (const Asteriscos &a : kAsteriscos)
            rd.Imp(a.linha, a.coluna, QString::fromLatin1(a.texto));
        Poe("folha", QStringLiteral("Folha %1 / %2 - Continua...").arg(folha, 2, 10, QLatin1Char('0')).arg(folhas, 2, 10, QLatin1Char('0')));
        Stub();
        rd.Novapagina();
        ++folha;
        Cabecalho();
        naFolha = 1;
        linha = C("transporte_entrada").linha;
        if (transportado > 0)
            Poe("transporte_entrada", QStringLiteral("DE TRANSPORTE .....  ") + M("###,##0.00", transportado), linha);
        ++linha;
    }

    int folha = 1, folhas = 0;
    int naFolha = 0;          // rows on the current sheet
    int produtos = 0;         // product rows of the return so far
    int proxima = 0;          // the line below the last product
    double transportado = 0;  // the products printed so far
};

}  // namespace
}  // namespace devolucao

void ImprimeNotaDevolucaoUmbrisa(TF_Devolucao_Nota_Saida *tela, TRDprint *printer)
{
    devolucao::LeiauteUmbrisa(*tela, *printer, devolucao::kModeloUmbrisa).Executa();
}
