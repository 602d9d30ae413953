#pragma once
// Attached files of a payable title: stored in the database, opened from a private copy.
#include <QByteArray>
#include <QString>

// The stored file name reduced to a safe base name: only the part after the last "/" or "\",
// control characters and the characters a shell or the file system treat specially replaced by
// "_", leading dots and blanks dropped, at most 120 characters (the extension kept). An empty
// result becomes "anexo".
QString NomeAnexoSeguro(const QString &nomeArmazenado);

// Writes `conteudo` under the safe base name of `nomeArmazenado` into a fresh private folder
// (mode 0700) made for this opening inside the temporary folder, and answers the file's path.
// The folders live until the program ends. Raises Exception when the file cannot be written.
QString GravaAnexoTemporario(const QString &nomeArmazenado, const QByteArray &conteudo);

// Reads the attachment `id` (ERP_FIN.TITULO_PAGAR_ANEXOS, or ERP_MAT.NOTA_ENTRADA_ANEXOS when
// `daNota`) and opens its private copy with the desktop's program (AbreArquivo). Answers the
// path written; an empty text when there is no such attachment.
QString AbreAnexo(qint64 id, bool daNota = false);

// Whether a file of this name would run as a program or script when opened (by its extension).
bool ArquivoExecutavel(const QString &nome);

// The attachments of one incoming invoice (parameter SEQUENCIAL_NOTA_ENTRADA): its own files
// (TIPO 'N', ORIGEM "Nota Entrada") and those of the payable titles that pay it, directly, through
// its due-date rows or through a cattle settlement that includes it (TIPO 'T', ORIGEM "Título - "
// and the title's number). ID_ANEXO is the key of the row in its own table.
QString SqlAnexosNotaEntrada();
