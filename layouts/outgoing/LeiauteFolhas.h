#pragma once
// Forms on continuous paper whose item band goes on over as many sheets as the invoice needs.
// A sheet whose band is full closes with the carry-out line ("A TRANSPORTAR....", the total of
// the product and text rows laid out so far, without the row that did not fit) and asterisks
// over its total, carrier and volume boxes; the next sheet repeats the header and opens with the
// carry-in line ("DE TRANSPORTE....", the same total), the pending row below it. Totals, carrier
// and foot print on the last sheet only; there is no item limit.
//
// A sheet breaks when the band would go below its last line, whatever takes the lines (rows,
// further lines of an observation row, observations, the freight line, a blank line), so the
// carry-out line always stands just below the band and above the total boxes.
#include "LeiauteRodapeFiscal.h"
#include "PassosItens.h"
#include "PassosPeFolhas.h"

#include <span>
#include <string_view>

namespace saida {

// A header cell a form fills from the print row on some of its sheets.
struct CampoFolha {
    enum Folha { Todas, Primeira, Seguintes };
    std::string_view celula;
    const char *campo;    // of the print row; nullptr: the form number "000000"
    Folha folha = Todas;
    bool data = false;    // a date, dd/mm/yyyy
};

// How the sheets an invoice takes (folhasNota) are counted once its items are read.
enum class Contagem {
    Nenhuma,    // not counted (1)
    Linhas,     // ContaFolhas: the lines its rows take
    Registros,  // FolhasPara: one line a row
};

// When a job shows its preview.
enum class Previa {
    ComoEsta,          // as the printer stands
    CadaTrabalho,      // every job starts in the preview
    PrimeiroTrabalho,  // the run's first job; the printer set-up may switch it off for the next ones
};

struct Folhas {
    int ultimaLinha;                    // last line of a sheet's band; the carry-out line takes the next
    std::span<const Mascara> mascaras;  // over the boxes of a closed sheet
    // The carry-out and carry-in lines: text, then the total by its mask.
    std::string_view saida = "A TRANSPORTAR....           ";
    const char *mascaraSaida = "##,###,##0.00";
    std::string_view entrada = "DE TRANSPORTE....           ";
    const char *mascaraEntrada = "##,###,##0.00";
    int larguraTotal = 0;      // the carried total right-aligned in so many characters (0: as is)
    int ultimaContinuacao = 0; // last band line of a continuation sheet (0: as the first sheet's)
    int linhaEntrada = 0;      // line of the carry-in line, the rows below it (0: the band's first line)
    // The product row by these columns (nullptr: the frame's).
    const ColunasProduto *produto = nullptr;
    // The form's own header cells, on the sheets each names.
    std::span<const CampoFolha> cabecalho = {};
    bool primeiraFolha = false;         // the header takes the first sheet's step (PrimeiraFolha)
    Contagem contagem = Contagem::Nenhuma;
    // The invoice's own number, none drawn; marked printed with its company's billing series and
    // the order's print date, its titles untouched (MarcaComSerieDaEmpresa).
    bool numeroProprio = false;
    // An observation row on one line, its lines joined; with a discount, in cell
    // "obs_desconto_texto" where the form has it.
    bool observacaoNumaLinha = false;
    bool transportaObservacao = false;  // an observation row's amount is carried too
    // A seal row on the invoice of an order the load list did not load first is not printed, its
    // amount still carried (LacreDeOutraOrdem); a seal row that prints goes in cell "texto_lacre"
    // where the form has it.
    bool lacreSoDaPrimeiraOrdem = false;
    // A closed sheet's notes (NotasFolhaFechada, the authorisation text in this cell) and its
    // receipt stub (Canhoto); empty: no authorisation text, the sheet's number alone where the
    // form has the cell celulaContinua, else what the form's FechaFolha prints.
    std::string_view catFolhaFechada = {};
    // A closed sheet's number among its notes (NotasFolhaFechada): this text after it, in this cell.
    std::string_view continua = " - Continua...";
    std::string_view celulaContinua = "folha_continua";
    // Where set, the foot is the classifications alone, a line further down on the last sheet of a
    // continued invoice, whose number goes in this cell (ClassificacoesDaFolha).
    std::string_view soClassificacoes = {};
    // The program tag of the billing type's port statement: each job on the port of its invoice's
    // billing type (PortaDoFaturamento); nullptr: the printer's own port.
    const char *portaFaturamento = nullptr;
    Previa previa = Previa::ComoEsta;
    std::string_view rotuloFolha = "Folha ";  // before the sheet's "NN / NN" (TextoFolha)
    // The foot of every sheet (PeDasFolhas), the settings it shows of the layout `leiaute`.
    std::span<const TextoPe> pe = {};
    const char *leiaute = nullptr;
    // The product row by these columns of the item (ColunasLinha.h) instead of the frame's.
    std::span<const Coluna> colunasProduto = {};
    const char *totalTransportado = "TOTAL_ITEM";  // the item's field the sheets carry
    // On the last sheet of a continued invoice, classifications (ClassificacoesDaFolha) whose line
    // before them is at most so many lines above the sheet's number go below that number (0:
    // where they fall).
    int folgaFolha = 0;
};

class LeiauteFolhas : public LeiauteRodapeFiscal {
public:
    LeiauteFolhas(TF_Nota_Faturada &painel, const Modelo &modelo, const RodapeFiscal &rodape, const Folhas &folhas);

protected:
    // The header of every sheet, with the number of the receipt stub ("numero_canhoto").
    void Cabecalho() override;
    // On the first sheet only: the panel's first number of the run takes the invoice's, and the
    // fiscal seal's line prints where the form has its cell.
    void PrimeiraFolha();
    // The job's port and preview as the form's Folhas say.
    void PreparaImpressora(TRDprint &printer) override;
    // Every invoice starts on its first sheet with nothing carried.
    void ImprimeNota() override;
    bool NumeraFormulario() const override { return !folhas.numeroProprio; }
    void Marca() override;
    // The sheets counted as the form's Contagem says.
    void ItensAbertos() override;
    void Itens() override;
    void Avanca() override;
    void LinhaProduto(TQuery &item) override;
    void LinhaTexto(TQuery &item) override;
    void LinhaObservacao(TQuery &item) override;
    // The whole text, the cell's width a line.
    void ImprimeObservacao(const QString &texto, std::string_view nome = "observacao") override;
    void Frete() override;
    // The fiscal foot, or the classifications alone where the form's Folhas say so.
    void Rodape() override;
    // The freight line of the band: the freight's ICMS line where it prints (LinhaIcmsFrete), the
    // CIF text otherwise.
    virtual void LinhaFrete();
    // Where the form has the cells "frete_ms_*" and the invoice's company is of Mato Grosso do Sul:
    // the freight as the base, its ICMS at the freight's rate and the rate, on the current line;
    // false when it does not print.
    bool LinhaIcmsFrete();
    // The net weight right-aligned in 10, or the quantity of an item sold in its own unit in 8.
    QString PesoItem(TQuery &item) override;
    // After the last band row, before the observations.
    virtual void AposItens() {}
    // A sheet closes: after the masks, before the next sheet.
    virtual void FechaFolha();
    // The foot of every sheet, the form's `pe`: on a closed sheet before FechaFolha, on the last
    // one after the invoice's foot.
    virtual void PeDasFolhas();
    // Adds `valor` to the carried total.
    void Transporta(double valor);
    // The current line and the `linhas` - 1 below it stay on one sheet: when they would pass the
    // band, the sheet closes first and `linha` is the first row line of the next one.
    void Reserva(int linhas);
    // The carry-out (entrada false) or carry-in line with the carried total `total`, on `linha`:
    // the form's text followed by the total, in the cell "transporte" (the carry-in line in
    // "transporte_entrada" where the form has it); the total in a cell of its own, the line's
    // cell name and "_valor", where the form has one.
    virtual void LinhaTransporte(bool entrada, int linha, double total);
    // The sheets a band of `linhas` lines takes.
    int FolhasPara(int linhas) const;
    // The sheets the invoice's band takes: the lines of its rows (an observation row with all its
    // lines), as many as the band holds on the first sheet and one less (the carry-in line) on
    // each further one.
    int ContaFolhas();
    // An observation row's text without the line breaks it ends with.
    static QString TextoObservacao(TQuery &item);
    // "Folha NN / NN" (the form's rotuloFolha before "NN / NN"): sheet `n` of the invoice's
    // `folhasNota`.
    QString TextoFolha(int n) const;
    // On the last sheet of a continued invoice, its number (TextoFolha) in cell `celula` on line
    // `linha` (0: the cell's); false, nothing printed, for an invoice of one sheet.
    bool UltimaFolha(std::string_view celula = "folha", int linha = 0);
    // The classifications from the line after `l`; on the last sheet of a continued invoice its
    // number (UltimaFolha) in `celula` on line `linha` (0: the cell's) and the list a line further
    // down, below that number when it comes within the form's folgaFolha.
    void ClassificacoesDaFolha(int l, std::string_view celula, int linha = 0);
    // The notes of a closed sheet: the authorisation text of continued invoices in cell `cat` and
    // "Folha NN / NN - Continua..." in "folha_continua" (the form's continua and celulaContinua).
    void NotasFolhaFechada(std::string_view cat = "cat");
    // The tax notes of the billing method when the products' total differs from the ICMS base: in
    // cell "observacao" down its lines, each text's lines joined in three pieces of the cell's
    // width at most; then, on a continued invoice, the authorisation text in "cat", the notes
    // stopping above it where it stands among their lines. Returns the line below the notes.
    int NotasFiscais();
    // The texts of `q` (OBSERVACAO) in cell "observacao" from line `l` down to `ultima`, each
    // text's lines joined in `pedacos` pieces of the cell's width at most; the line below them.
    int LinhasNotas(TQuery &q, int l, int ultima, int pedacos);
    // On a continued invoice, the authorisation text in cell "cat".
    void AutorizacaoContinuada();

    const Folhas &folhas;
    int folhasNota = 1;       // sheets the invoice takes, for the forms that print their count
    qint64 transportado = 0;  // product and text rows laid out so far, in cents
    int folhaAtual = 1;       // sheet of the invoice being laid out (1 while its first sheet's header prints)

private:
    void QuebraPagina();
    void InutilizaTotais();
    bool m_previaLigada = false;  // the run's first job switched the preview on
};

// The forms of the order's items (Q_Item_Pedido) over continuation sheets: a product row's cells
// by the order item, the carrier's CNPJ or CPF by the kind of its entity and the volumes and
// weights as stored.
class LeiauteFolhasPedido : public LeiauteFolhas {
public:
    using LeiauteFolhas::LeiauteFolhas;

protected:
    QString ConsultaItens() override;
    QString DocumentoTransportador() const override { return DocumentoDaEntidadeTransportadora(); }
    void Transportador() override;
    // The carrier's name as the form prints it (empty: the frame's, "O PROPRIO" without one).
    virtual QString NomeTransportador() const { return {}; }
    // A product row: code, `descricao`, fiscal classification, tax situation, unit, quantity
    // ",0.00", unit price by `mascaraUnitario`, total "##,###,##0.00#" and ICMS rate ("0%"; 0 by
    // "##%" without one); the total is carried.
    void LinhaItemPedido(TQuery &item, const QString &descricao, const char *mascaraUnitario);
    // Marks the invoice printed ('I'), with series 'U' (a typed number) when `serieU`; its number,
    // titles and order stay. `tag` is the program tag of the form's statement.
    void MarcaImpressa(bool serieU, const char *tag = "");
};

// The carrier of the export forms over continuation sheets: its CNPJ or CPF by its person kind,
// its state registration without a "0", the volumes as a sale abroad shows them
// (VolumesPesoExportacao; `volumesZero`: also 0 volumes).
template <bool volumesZero>
class LeiauteFolhasExportacao : public LeiauteFolhas {
public:
    using LeiauteFolhas::LeiauteFolhas;

protected:
    QString DocumentoTransportador() const override { return DocumentoPorTipoPessoa(); }
    QString InscricaoTransportador() const override { return InscricaoSemZero(); }
    void Transportador() override
    {
        TransportadorIdentificacao();
        VolumesPesoExportacao(volumesZero);
    }
};

}  // namespace saida
