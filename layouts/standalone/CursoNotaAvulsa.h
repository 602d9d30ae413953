#pragma once
// The course a stand-alone invoice form follows when it has no steps of its own
// (LeiauteNotaAvulsa::ImprimeNota): what it prints is what its cell table has, in this order,
//
//   header          the number, nature, customer and dates (CabecalhoFolha; the exit time by
//                   horaSaida, the customer as registered by clienteCadastrado), every sheet
//                   (a further sheet's cells where the Continua's own table moves them)
//   amount in words on the lines of the extenso cell
//   titles          by numbered cells (titulo_numero1…) or as many a line as their slots,
//                   beside the amount in words, or along the lines of the parcelas
//                   cell by the paper's positions (posicoesParcelas)
//   body            the item band from item_codigo's line and the texts below it (TextosCorpo),
//                   or a band that goes on over further sheets (larguraBanda); the forms with a
//                   body of their own, theirs (CorpoDoCurso)
//   totals          the boxes, carrier and volumes (totais)
//   producer        the SIF line (produtor cell), or with the additional observations in one
//                   area (dados_adicionais cell)
//   additional      observations in `adicionais` pieces of their cell's width (below the ICMS
//                   rows by adicionaisAbaixoDoResumo or as adicionaisDoResumo says; or these
//                   three lists one below the other by listasDoPe)
//   ICMS rows       from resumo_cfop's line below their title (tituloResumo), when there are any
//   classifications the pairs of the classificacao cells
//   number          beside the ICMS rows (numero_rodape cell)
//   stub            the customer and the total, its date and number (canhoto_cliente cell)
//   second stub     the customer, number and date again (via_cliente cell)
//   list of items   the items again, one a line (lista_codigo cell)
//
// and the data below says how a form's figures differ.
#include "Celulas.h"

#include <QStringList>

#include <array>
#include <optional>
#include <vector>

namespace saida {
struct PosicaoParcela;
}

namespace avulsa {

// The totals boxes and the carrier's block of the invoice row; a form says how its boxes differ.
struct OpcoesTotais {
    bool substituicaoZerada = false;   // the ICMS-ST boxes always "0,00"
    bool freteDaCaixa = true;          // the freight box by the freight type, else the freight as stored
    int cidadeTransportadora = 0;      // the carrier's town cut to this many characters (0: whole)
    const char *mascaraPeso = "###.00";
    bool proprio = true;               // an invoice without a carrier names "O PROPRIO", else nothing
    bool cnpjTransportadora = false;   // the carrier's CNPJ written with its separators (as stored without digits)
    bool documentoPorTipo = false;     // the carrier's CNPJ or CPF by the kind of its entity (as stored without digits)
    bool baseSemIcms = true;           // the ICMS base even when the invoice has no ICMS, else 0
    bool marca = false;                // the volumes' marks
    bool icmsZerado = false;           // the ICMS base and value boxes "0,00" (by a rule of the form's)
};

// An item row's figures; a form says how its quantity and classification differ.
struct OpcoesItem {
    const char *mascaraQuantidade = "00#.###";
    int classificacao = 4;  // characters of the classification code
    const char *mascaraUnitario = "###,###,##0.0000";
    const char *mascaraIcms = "#0.0";
    const char *mascaraIpi = "#0.0";
    const char *mascaraPeso = "#####.00";
    const char *taxaNula = nullptr;         // the ICMS and IPI rates as "0%", by this mask without one (saida::Aliquota)
    const char *mascaraValorIpi = nullptr;  // the IPI amount in "item_ipi_valor" (none: not printed)
    // An item without quantity, of a type other than a product or with a description past this
    // many characters a text line of a band (ItensNaBanda): its description alone in pieces of
    // item_texto's width, nothing carried (0: every item a row).
    int textoAlem = 0;
};

// The stub's texts; a form says how they differ.
struct OpcoesCanhoto {
    const char *cliente = "Cliente: ";       // before the customer's name
    const char *valor = "Valor Total: ";     // before the total
    const char *mascara = "###,###,##0.00";  // the total's
};

// The additional observations in pieces of their cell's width (PoeAdicionais).
struct OpcoesAdicionais {
    int pecas = 2;
    int primeira = 0;           // the first piece's line (0: the cell's own)
    int quintaAte = 0;          // the fifth and further pieces only on the lines up to this one (0: all)
    bool limpa = false;         // special characters out first
    bool alemDaCelula = false;  // the pieces past the cell's last line too
    int minimo = 0;             // below the ICMS rows: at least this many lines below resumo_cfop's line
    const char *celula = "adicionais";  // the cell they go in
};

// A company whose goods the SIF line names otherwise on a form's paper.
struct Produtora {
    qint64 empresa = 0;
    const char *nome = nullptr;
};

struct Curso {
    bool horaSaida = false;         // the exit time in its box
    bool clienteCadastrado = false; // the header's customer as registered (PoeCabecalho)
    bool unidadeDoItem = false;     // the unit typed on the item line, not the product's weight unit
    bool descricaoInteira = false;  // the item description whole on its line
    OpcoesItem item{};
    OpcoesTotais totais{};
    int adicionais = 2;             // pieces of the additional observations
    bool produtorTodaEmpresa = false;  // the SIF line with the company's name for every company
    const char *tituloResumo = nullptr;  // the ICMS rows' title (none: kTituloResumo)
    // Where the titles' texts ("number  due date  value") go on the paper; none when they do not
    // fit, which stops the run with the paper's message.
    std::optional<std::vector<saida::PosicaoParcela>> (*posicoesParcelas)(const QStringList &) = nullptr;
    const char *parcelasDemais = nullptr;
    // Titles one a line in the unnumbered titulo_numero, titulo_vencimento and titulo_valor cells
    // from the line of the amount in words' last piece, at most this many.
    int titulosNoExtenso = 0;
    Produtora produtora{};
    bool adicionaisAbaixoDoResumo = false;  // from resumo_cfop's line below the ICMS rows
    bool listasDoPe = false;        // additional observations, ICMS rows and classifications one below the other (ListasDoPe)
    int classificacoes = 8;         // most classification pairs
    bool linhaAposFrete = false;    // what follows the body starts below the freight text (TextosCorpo)
    int titulosPorLinha = 0;        // the numbered titles' slots 1 to this many a line (TitulosPorLinha)
    // The additional observations below the ICMS rows' area when there are rows, else from the
    // rows' title line; their fifth and further pieces only on the lines up to this one (0: all).
    bool adicionaisAbaixoDaAreaDoResumo = false;
    int adicionaisQuintaAte = 0;
    // A band that goes on over further sheets (the model's Continua): each item with the unit typed
    // on its line and its description in up to `pecasBanda` pieces of `larguraBanda`
    // (ItensDaNotaNaBanda; `porCodigo` in the order of the codes), each ICMS observation after a
    // blank band line in a piece of 55 and one of 100 (or, by `icmsNaArea`, one a line of
    // obs_icms's area below the band in a piece of each of these three widths), the invoice
    // observation in its cell.
    int larguraBanda = 0;
    int pecasBanda = 0;
    bool porCodigo = false;
    std::array<int, 3> icmsNaArea{};
    // Those in the area from this many lines below the band's last row when that is further down
    // (-1: from the area's line); `icmsRegimeRicms` as AbreObservacoesIcms' regimeRicms.
    int icmsAbaixoDaBanda = -1;
    bool icmsRegimeRicms = false;
    // The additional observations below the ICMS rows as these options say (AdicionaisAbaixoDoResumo).
    std::optional<OpcoesAdicionais> adicionaisDoResumo{};
    OpcoesCanhoto canhoto{};        // the stub's texts
};

}  // namespace avulsa
