#pragma once
// The supplier-payment cheque on paper: the bank's cheque layout (erp_fin.banco), the cheque
// face and back placed on the text printer by that layout, the amount in words split over the
// face's two lines, and the copy sheets sent as plain text to the printer.
//
// Lines and columns of a layout count from 1 and belong to the first cheque of a sheet; the
// cheque in slot k of a sheet (k = 0 for the first) is moved k x largura columns to the right.
#include "DateTime.h"
#include "PrintTypes.h"

#include <QByteArray>

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

class TRDprint;

namespace cheques {

struct LeiauteCheque {
    int codigoBanco = 0;
    QString nomeBanco;
    int quantidadeLinhas = 0;   // lines of one sheet
    int largura = 0;            // columns of one cheque
    int quantidadeCheques = 0;  // cheques side by side
    bool oitavos = false;       // eight lines per inch (IMPRESSAO_OITAVOS = 1), else six
    int linhaValor = 0, colunaValor = 0;
    int linhaExtenso1 = 0, colunaExtenso1 = 0;
    int linhaExtenso2 = 0, colunaExtenso2 = 0;
    int linhaNominal = 0, colunaNominal = 0;
    int linhaData = 0, colunaData = 0;
    int linhaAno = 0, colunaAno = 0;
};

// The layout of bank `codigoBanco`; empty when the bank does not exist. A bank whose sheet has
// no lines, no width or no cheques raises Exception "O banco <code> não tem o leiaute de cheque
// cadastrado !" (nothing could be placed on such a sheet).
std::optional<LeiauteCheque> LeLeiauteCheque(int codigoBanco);

// "(" ... ")" lines of the amount in words on the face. `palavras` is the amount in words in
// upper case; `valorFormatado` the value as the face prints it ("1.234,50"), repeated at the
// start of the first line when `repeteValor`. Words longer than the first line break at the
// last blank it can hold (the rest of that line in asterisks) and go on with the next word on
// the second line; only a word longer than the whole first line is cut at its end. The words end
// one position before the asterisks that fill the line, and a line that holds the end of the
// words closes with ")".
struct LinhasExtenso {
    QString linha1;
    QString linha2;
};
LinhasExtenso ExtensoCheque(const QString &palavras, const QString &valorFormatado, bool repeteValor);

// The two lines hold 110 characters of words: what does not fit (after the break between words)
// would be cut, and a cheque whose amount in words is cut is void.
inline constexpr int kMaximoExtensoCheque = 110;
bool ExtensoCabeNoCheque(const QString &palavras, const QString &valorFormatado = {}, bool repeteValor = false);
// "O valor por extenso do cheque de <nominal> (R$ 1.234,50) não cabe ..." for a cheque whose
// words do not fit.
QString MensagemExtensoNaoCabe(const QString &nominal, double valor);

// The amount in words of `valor` ("real", "reais", "centavo", "centavos"), in upper case.
QString ExtensoMaiusculo(double valor);

// "Janeiro" .. "Dezembro" (the cheque's date line); "JANEIRO" .. "DEZEMBRO" (the receipts).
QString NomeMesCheque(int mes);
QString NomeMesMaiusculo(int mes);

// One cheque face.
struct FrenteCheque {
    double valor = 0;
    QString nominal;
    TDateTime data = 0;
};

// Sets the printer's page for the layout (lines, columns of all cheques side by side, and,
// with `espacamento`, the line spacing).
void DefinePagina(TRDprint &rd, const LeiauteCheque &l, bool espacamento);

// Places cheque `c` in slot `slot` of the current page: the value "(1.234,50)", the words over
// two lines (the value repeated first when `repeteValor`), the payee followed by asterisks up
// to 55 characters, "<cidade>, dd    <Mês>" and the year. A cheque whose words would be cut
// raises Exception (MensagemExtensoNaoCabe) before anything of it is placed.
void ImprimeFrente(TRDprint &rd, const LeiauteCheque &l, int slot, const FrenteCheque &c, const QString &cidade,
                   bool repeteValor);

// A title a cheque pays, as its back and its copy show it.
struct TituloVerso {
    QString codigoEspecie;
    QString numeroTitulo;
    QString numeroTituloBanco;
};
// "<species>-<bank number>" per title ("<species>-<number>" when the bank number is "." or
// "-"), joined by ", ".
QString TextoVerso(const QList<TituloVerso> &titulos);
// Places the back of the cheque in slot `slot`: "Este cheque destina-se ao pagamento de: " and
// the titles' text in pieces (20 characters on the first line, 60 on each of five more).
void ImprimeVerso(TRDprint &rd, const LeiauteCheque &l, int slot, const QString &texto);

// The copy of one cheque for the payables file.
struct LinhaCopia {
    QString codigoEspecie;
    QString numeroTitulo;  // padded to 10
    QString razaoSocial;   // padded to 40 (38 for a commitment)
    double valorLiquido = 0;
};
struct Copia {
    int numero = 0;
    QString nomeBanco;
    QString agencia;
    TDateTime data = 0;
    QString documento;
    double valor = 0;     // the cheque's value
    QString extenso;      // its amount in words, upper case
    QString nominal;
    QList<LinhaCopia> linhas;
};
// The lines of the copy's sheets: 14 rows a sheet; a copy of up to 14 rows is one sheet of 34
// lines, a longer one continues on further sheets (34 lines the first and the last, 35 between).
QStringList LinhasCopia(const Copia &copia);
// The copy lines as the printer receives them: each line followed by CR LF, the characters in
// the printer's code page by `acentuacao` (Charset.h).
QByteArray BytesCopias(const QStringList &linhas, TAcentuacao acentuacao);
// Sends copy bytes to the destination of `rd`, as they are and without a shell: the print
// manager's queue (ImpressoraSistema) when UsaGerenciadorImpr, else the port PortaComunicacao
// (PrintOutput.h). Raises EImpressao when the destination cannot take them.
void EnviaCopias(const TRDprint &rd, const QByteArray &bytes);

}  // namespace cheques
