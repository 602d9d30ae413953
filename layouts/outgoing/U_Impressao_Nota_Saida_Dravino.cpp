// Dravino's continuous form: 66 lines of 140 columns at 17 cpi on the panel's RDprint2, one job
// for the run after the printer set-up (given up: nothing printed or written). The form draws no
// number: it prints the invoice's own number, or the number the user typed, which advances by one
// per invoice marked; by its last six digits and without leading zeros. An invoice is marked
// printed (series 'U' with a typed number), nothing else of it changes.
//
// Titles two a line from line 17 to line 20, above the band. The band holds 18 lines (21 to 38):
// a product a line, a row without product a blank line, an observation row a blank line and its
// text; a longer invoice goes on over continuation sheets (LeiauteFolhas.h) carrying the products'
// total. The ICMS rate stands one column right of the total it would touch.
#include "LeiauteFolhas.h"
#include "LeiautesNotaSaida.h"

#include "Format.h"
#include "Rotinas.h"
#include "TField.h"
#include "TParams.h"
#include "TQuery.h"
#include "TRDprint.h"
#include "U_ERP_Texto.h"
#include "U_Nota_Faturada.h"

#include <QRegularExpression>
#include <QTime>

namespace saida {
namespace {

using A = Alinha;
constexpr Pagina kPaginaDravino{66, 140, TLPP::Seis, TFonteTamanho::S17cpp};

// Band groups: 1 product, 3 observation text, 9 and 10 the carry lines.
constexpr Celula kDravino[] = {
    {"xx", 2, 1, 90, 2},
    {"numero_texto", 3, 1, 124, 6},
    {"natureza", 7, 1, 2, 44},
    {"cfop_codigo", 7, 1, 47, 16},
    {"razao_cliente", 10, 1, 2, 86},
    {"cnpj", 10, 1, 90, 18},
    {"emissao", 10, 1, 125, 10},
    {"endereco", 12, 1, 2, 62},
    {"bairro", 12, 1, 65, 38},
    {"cep", 12, 1, 104, 10},
    {"saida", 12, 1, 125, 10},
    {"cidade", 14, 1, 2, 80},
    {"uf", 14, 1, 84, 2},
    {"ie", 14, 1, 90, 20},
    {"hora_estacao", 14, 1, 126, 8},
    {"titulo_numero1", 17, 4, 2, 20},
    {"titulo_vencimento1", 17, 4, 24, 19},
    {"titulo_valor1", 17, 4, 44, 21, Normal, A::Direita},
    {"titulo_numero2", 17, 4, 66, 20},
    {"titulo_vencimento2", 17, 4, 88, 19},
    {"titulo_valor2", 17, 4, 108, 21, Normal, A::Direita},
    {"item_codigo", 21, 18, 1, 8, Normal, A::Direita, 1},
    {"item_descricao", 21, 18, 10, 50, Normal, A::Esquerda, 1},
    {"item_classificacao", 21, 18, 62, 4, Normal, A::Esquerda, 1},
    {"item_st", 21, 18, 67, 6, Normal, A::Esquerda, 1},
    {"item_unidade", 21, 18, 74, 9, Normal, A::Esquerda, 1},
    {"item_quantidade", 21, 18, 84, 6, Normal, A::Direita, 1},
    {"item_unitario", 21, 18, 95, 12, Normal, A::Direita, 1},
    {"item_total", 21, 18, 119, 14, Normal, A::Direita, 1},
    {"item_icms", 21, 18, 133, 5, Normal, A::Direita, 1},
    {"obs_texto", 21, 18, 15, 125, Normal, A::Esquerda, 3},
    {"transporte", 21, 19, 28, 34, Normal, A::Esquerda, 9},
    {"transporte_entrada", 21, 1, 10, 35, Normal, A::Esquerda, 10},
    {"base_icms", 42, 1, 10, 15, Normal, A::Direita},
    {"icms", 42, 1, 35, 15, Normal, A::Direita},
    {"base_st", 42, 1, 72, 4},
    {"icms_st", 42, 1, 99, 4},
    {"total_produtos", 42, 1, 114, 21, Normal, A::Direita},
    {"frete", 44, 1, 10, 15, Normal, A::Direita},
    {"seguro", 44, 1, 72, 4},
    {"ipi", 44, 1, 91, 12, Normal, A::Direita},
    {"total_nota", 44, 1, 114, 21, Normal, A::Direita},
    {"transp_nome", 47, 1, 2, 78},
    {"transp_frete", 47, 1, 81, 1},
    {"placa", 47, 1, 85, 20},
    {"transp_cnpj", 47, 1, 107, 20},
    {"transp_endereco", 49, 1, 2, 61},
    {"transp_cidade", 49, 1, 64, 36},
    {"transp_uf", 49, 1, 101, 2},
    {"transp_ie", 49, 1, 107, 20},
    {"volumes", 51, 1, 4, 16},
    {"especie", 51, 1, 21, 40},
    {"peso_bruto", 51, 1, 103, 9, Normal, A::Direita},
    {"peso_liquido", 51, 1, 126, 9, Normal, A::Direita},
    {"observacao_nota", 54, 1, 10, 120},
    {"numero_texto_pe", 63, 1, 124, 6},
};
static_assert(valido(kPaginaDravino, kDravino));

constexpr Mascara kMascarasDravino[] = {
    {42, 14, "******"}, {42, 40, "******"}, {42, 63, "******"}, {42, 93, "******"}, {42, 123, "******"},
    {44, 14, "******"}, {44, 40, "******"}, {44, 63, "******"}, {44, 93, "******"}, {44, 123, "******"},
    {47, 6, "****************"}, {47, 82, "***"}, {47, 87, "********"}, {47, 102, "***"}, {47, 114, "********"},
    {49, 6, "****************"}, {49, 65, "****************"}, {49, 102, "***"}, {49, 114, "*********"},
    {51, 6, "***"}, {51, 28, "*****"}, {51, 103, "*******"}, {51, 127, "*******"},
};
static_assert(valido(kPaginaDravino, kMascarasDravino));

constexpr Modelo kModeloDravino{kPaginaDravino, kDravino, Trabalho::PorExecucao, 0, 0, true, 0};
constexpr RodapeFiscal kRodapeDravino{0, 0, 0, 0, true};
constexpr Folhas kFolhasDravino{38, kMascarasDravino, "A TRANSPORTAR....    ", "##,###,##0.00", "DE TRANSPORTE .....  ", "###,###,##0.00"};

class LeiauteDravino final : public LeiauteFolhas {
public:
    using LeiauteFolhas::LeiauteFolhas;

protected:
    TRDprint &Impressora() override { return *p.RDprint2; }

    // The typed form number is the number; otherwise the invoice's own.
    bool NumeraFormulario() const override { return p.controla_formulario > 0; }

    void Cabecalho() override
    {
        const QString numeroTexto = QString::number(qint64(numero)).right(6);
        Poe("xx", QStringLiteral("XX"));
        Poe("numero_texto", numeroTexto);
        Poe("natureza", S("DESCRICAO_NATUREZA_OPERACAO"));
        Poe("cfop_codigo", S("CODIGO_NATUREZA_OPERACAO"));
        Poe("razao_cliente", S("RAZAO_SOCIAL_CLIENTE"));
        Poe("cnpj", DocumentoCliente());
        DadosCliente();
        Poe("ie", S("INSCRICAO_ESTADUAL_CLIENTE"));
        Poe("hora_estacao", QTime::currentTime().toString(QStringLiteral("HH:mm:ss")));
        Poe("numero_texto_pe", numeroTexto);
    }

    void Extenso() override {}

    // Two titles a line from line 17, as many as the lines above the band hold.
    void Titulos() override
    {
        TQuery &t = AbreTitulosNota();
        const Celula &area = C("titulo_numero1");
        for (int n = 0; !t.Eof() && n < 2 * area.linhas; t.Next(), ++n)
            PoeTituloNota(n % 2 + 1, area.linha + n / 2);
        t.Close();
    }

    QString ConsultaItens() override { return p.Q_Item_Pedido.SQL.Text(); }

    void Linha(TQuery &q) override
    {
        if (q.FieldByName(QStringLiteral("ID_ITEM_SAIDA_PRODUTO"))->AsLargeInt() != 0) {
            LinhaProduto(q);
            return;
        }
        const QString observacao = q.FieldByName(QStringLiteral("OBSERVACAO"))->AsString();
        if (observacao.trimmed().isEmpty())
            return;  // its line stays blank
        Avanca();
        Poe("obs_texto", JuntaLinhas(observacao), linha);
    }

    void LinhaProduto(TQuery &q) override
    {
        auto f = [&](const char *c) { return q.FieldByName(QString::fromLatin1(c)); };
        Poe("item_codigo", f("CODIGO_PRODUTO")->AsString(), linha);
        Poe("item_descricao", f("NOME_PRODUTO")->AsString(), linha);
        Poe("item_classificacao", f("CLASSIFICACAO_FISCAL")->AsString(), linha);
        Poe("item_st", f("CODIGO_SITUACAO_TRIBUTARIA")->AsString(), linha);
        Poe("item_unidade", f("CODIGO_UNIDADE_MEDIDA")->AsString(), linha);
        Poe("item_quantidade", M(",0.00", f("QUANTIDADE")->AsFloat()), linha);
        Poe("item_unitario", M("#,##0.00####", f("VALOR_UNITARIO")->AsFloat()), linha);
        Poe("item_total", M("##,###,##0.00#", f("VALOR_TOTAL_PRODUTO")->AsFloat()), linha);
        TField *aliquota = f("ALIQUOTA_ICMS");
        Poe("item_icms", aliquota->IsNull() ? M("##%", 0) : M("0%", aliquota->AsFloat()), linha);
        Transporta(f("VALOR_TOTAL_PRODUTO")->AsFloat());
    }

    QString DocumentoTransportador() const override { return DocumentoDaEntidadeTransportadora(); }

    void Transportador() override
    {
        TransportadorIdentificacao();
        VolumesPesoGravados();
    }

    void Rodape() override { Poe("observacao_nota", JuntaLinhas(S("OBSERVACAO_NOTA"))); }

    void Marca() override
    {
        TQuery u;
        u.SQL.SetText(p.controla_formulario > 0
                          ? QStringLiteral("UPDATE ERP_MAT.NOTA_SAIDA SET SITUACAO = 'I', SERIE = 'U' WHERE SEQUENCIAL_NOTA_SAIDA = :sequencial")
                          : QStringLiteral("UPDATE ERP_MAT.NOTA_SAIDA SET SITUACAO = 'I' WHERE SEQUENCIAL_NOTA_SAIDA = :sequencial"));
        u.ParamByName(QStringLiteral("sequencial"))->SetAsFloat(V("SEQUENCIAL_NOTA_SAIDA"));
        u.ExecSQL();
    }
};

}  // namespace
}  // namespace saida

void ImprimeNotaSaidaDravino(TF_Nota_Faturada **painel)
{
    saida::LeiauteDravino(**painel, saida::kModeloDravino, saida::kRodapeDravino, saida::kFolhasDravino).Executa();
}
