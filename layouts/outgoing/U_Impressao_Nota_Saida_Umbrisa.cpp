// Umbrisa's continuous form: 66 lines of 160 columns at 6 lines per inch, 20 cpi; the printer
// chosen once in the print dialog, then one job per invoice. The form prints the invoice's own
// number and draws none; an invoice is marked printed with its company's billing series
// (series '1' when the company does not number its invoices) and the order's print date, its
// titles untouched.
//
// The band holds 17 lines (19 to 35); a longer invoice goes on over continuation sheets
// (LeiauteFolhas.h): a closed sheet shows the carried total on line 36, asterisks over its
// boxes, "Folha nn / nn - Continua..." and the stub, and the next sheet repeats the header (the
// issue date two columns further right, no seal line). The sheet count is that of the band's
// lines (17 on the first sheet, 16 on each further one), observation rows with all their lines.
// The lower block (summary, or the contract and the order's note), the sheet text and the
// classifications run down from line 54, each below the other.
// What the form does alone: the lower block by the customer's state and base percentage (its
// summary heading printed also without rows).
#include "Celulas.h"
#include "FormularioUmbrisa.h"
#include "LeiauteFolhas.h"
#include "LeiautesNotaSaida.h"
#include "LeiturasNota.h"
#include "OpcoesLeiaute.h"
#include "TextosNota.h"

#include "Rotinas.h"
#include "U_ERP_Texto.h"

namespace saida {
namespace {

constexpr Modelo kModeloUmbrisa{kPaginaUmbrisa, kUmbrisa, Trabalho::PorNotaEscolhaUnica, 0, 0, false, 0};
constexpr RodapeFiscal kRodapeUmbrisa{54, 0, 0, 54};
constexpr ColunasProduto kProdutoUmbrisa{.descricao = 40, .quilo = 40, .pesoQuilo = "#,###,###.000", .semQuantidadeZero = true,
                                         .unitario = "###,###,##0.0000", .icmsSuframa = true};
// The issue date two columns further right on a continuation sheet.
constexpr CampoFolha kCabecalhoUmbrisa[] = {
    {"emissao_primeira", "DATA_EMISSAO", CampoFolha::Primeira, true},
    {"emissao_continuacao", "DATA_EMISSAO", CampoFolha::Seguintes, true},
};
// Every row, an observation row too, adds its amount to the carried total.
constexpr Folhas kFolhasUmbrisa{.ultimaLinha = 35, .mascaras = kMascarasUmbrisa, .saida = "A TRANSPORTAR....    ",
                                .entrada = "DE TRANSPORTE .....  ", .mascaraEntrada = "###,###,##0.00", .produto = &kProdutoUmbrisa,
                                .cabecalho = kCabecalhoUmbrisa, .primeiraFolha = true, .contagem = Contagem::Linhas,
                                .numeroProprio = true, .transportaObservacao = true, .catFolhaFechada = "cat"};
// No amount in words, no titles, the ICMS-ST boxes at "0,00".
constexpr Opcoes kOpcoesUmbrisa{.extenso = false, .substituicao = false, .titulos = false};

class LeiauteUmbrisa final : public ComOpcoes<LeiauteFolhas> {
public:
    using ComOpcoes::ComOpcoes;

protected:
    // The tax notes on lines 37 to 39 (to 38 above the authorisation text of a continued
    // invoice), 152 characters a line.
    void Observacoes() override { NotasFiscais(); }

    QString DocumentoTransportador() const override { return DocumentoPorTipoPessoa(); }

    void Rodape() override
    {
        LeiauteNotaSaida::Rodape();  // the order's number
        int l = 54;
        const double base = ParametroEmpresa("PERCENTUAL_BASE");
        if (S("UF_CLIENTE").isEmpty()) {
            // The order's note, 79 characters a line from line 54, five lines at most.
            Poe("contrato", NumeroContrato(K("SEQUENCIAL_NOTA_SAIDA")));
            const Celula &c = C("observacao_pedido");
            ImprimeNasLinhas(*rd, c, JuntaLinhas(RetiraCaracteresEspeciais(ObservacaoNotaPedido(K("SEQUENCIAL_PEDIDO")))));
            l = c.linha + c.linhas - 1;
        } else if (base == 0) {
            Poe("resumo_titulo", QString::fromLatin1(kTituloResumo));
            l = LinhasResumo(l);
        }
        ClassificacoesDaFolha(l, "folha", l + 1);
        Canhoto();
    }
};

}  // namespace
}  // namespace saida

ERP_NOTA_SAIDA(ImprimeNotaSaidaUmbrisa, saida::LeiauteUmbrisa, saida::kOpcoesUmbrisa, saida::kModeloUmbrisa, saida::kRodapeUmbrisa,
               saida::kFolhasUmbrisa)
