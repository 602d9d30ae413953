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
#include "DateTime.h"
#include "FormularioDravino.h"
#include "LeiauteFolhas.h"
#include "LeiautesNotaSaida.h"
#include "OpcoesLeiaute.h"

#include "TField.h"
#include "TQuery.h"
#include "U_ERP_Texto.h"
#include "U_Nota_Faturada.h"

#include <QTime>

namespace saida {
namespace {

constexpr Modelo kModeloDravino{kPaginaDravino, kDravino, Trabalho::PorExecucao, 0, 0, true, 0};
constexpr RodapeFiscal kRodapeDravino{0, 0, 0, 0, true};
constexpr Folhas kFolhasDravino{38, kMascarasDravino, "A TRANSPORTAR....    ", "##,###,##0.00", "DE TRANSPORTE .....  ", "###,###,##0.00"};
// The header's cells of the print row as stored: the nature, its code unformatted, the customer's
// corporate name and state registration.
constexpr Coluna kCabecalhoDravino[] = {
    ColunaFixa("xx", "XX"),
    ColunaCampo("natureza", "DESCRICAO_NATUREZA_OPERACAO"),
    ColunaCampo("cfop_codigo", "CODIGO_NATUREZA_OPERACAO"),
    ColunaCampo("razao_cliente", "RAZAO_SOCIAL_CLIENTE"),
    ColunaCampo("ie", "INSCRICAO_ESTADUAL_CLIENTE"),
};
// The panel's second printer; no amount in words; the header by its columns; two of the invoice's
// titles a line from line 17, as many as the lines above the band hold.
constexpr const char *kVagasDravino[] = {"1", "2"};
constexpr Opcoes kOpcoesDravino{.extenso = false, .impressora = &TF_Nota_Faturada::RDprint2, .cabecalho = kCabecalhoDravino,
                                .titulosLadoALado = kVagasDravino, .titulosDaNota = true};

// Its own among the order-item forms: the number as typed or stored, its header cells, a row
// without product a blank line and the marking.
class LeiauteDravino final : public ComOpcoes<LeiauteFolhasPedido> {
public:
    using ComOpcoes::ComOpcoes;

protected:
    // The typed form number is the number; otherwise the invoice's own.
    bool NumeraFormulario() const override { return p.controla_formulario > 0; }

    // The frame's header of its columns, then the number twice and the workstation's time.
    void Cabecalho() override
    {
        ComOpcoes::Cabecalho();
        const QString numeroTexto = QString::number(qint64(numero)).right(6);
        Poe("numero_texto", numeroTexto);
        Poe("hora_estacao", DateTimeToQDateTime(Now()).toString(QStringLiteral("HH:mm:ss")));
        Poe("numero_texto_pe", numeroTexto);
    }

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
        LinhaItemPedido(q, q.FieldByName(QStringLiteral("NOME_PRODUTO"))->AsString(), "#,##0.00####");
    }

    void Rodape() override { Poe("observacao_nota", JuntaLinhas(S("OBSERVACAO_NOTA"))); }

    void Marca() override { MarcaImpressa(p.controla_formulario > 0); }
};

}  // namespace
}  // namespace saida

ERP_NOTA_SAIDA(ImprimeNotaSaidaDravino, saida::LeiauteDravino, saida::kOpcoesDravino, saida::kModeloDravino, saida::kRodapeDravino,
               saida::kFolhasDravino)
