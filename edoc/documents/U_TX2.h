#pragma once
// The service's "tx2" document text: lines that are either a field ("NAME=value") or a command
// word that opens or closes a block ("INCLUIR", "INCLUIRITEM", "INCLUIRPARTE=DI", ...). Each
// block is filled from a tag query whose column names are the field names and whose last column
// is a key that is never written.
#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QVarLengthArray>

class TDataSet;

namespace edoc {

// Appends the current row of `query` as field lines: every column but the last, in order; a null
// column writes nothing; a value has its lines trimmed and joined by one blank, and is trimmed
// again (a blank value writes "NAME=" alone). Names as the database reports them (upper case).
void gerarTags(QStringList &lista, const TDataSet &query);

// A value as a field line writes it (gerarTags' rule): its lines trimmed and joined by one blank,
// and trimmed again; a value with nothing to trim comes back as it is.
QString ValorTX2(QString valor);

// The decimal text `numero`, as the server writes a numeric ("-12.345", "7"), rounded to `casas`
// places (1 or more) half away from zero and written with exactly that many ("0.00" for zero,
// never "-0.00"). A text that is no number ("NaN", "Infinity") comes back as it is.
QString ArredondaDecimal(QByteArrayView numero, int casas);
// The same appended to `saida`.
void AcrescentaArredondado(QVarLengthArray<char, 256> &saida, QByteArrayView numero, int casas);

// The next batch number (sequence erp_nfe.sq_numero_lote), appended to the batch as "NumLote=<n>".
qint64 gerarNumeroLote(QStringList &lote);

// The lines joined with carriage return and line feed, as stored and as sent.
QString TextoTX2(const QStringList &linhas);
// The same text in UTF-8, encoded line by line into one buffer.
QByteArray TextoTX2Utf8(const QStringList &linhas);
// The form field of a send: "arquivo=" and the batch text encoded with CodificaURL.
QString CampoArquivo(const QStringList &linhas);

}  // namespace edoc
