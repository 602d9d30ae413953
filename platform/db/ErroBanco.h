#pragma once
// What the user reads of an error the database server reported.
//
// The data layer raises a statement the server refused as an EErroOperacaoBanco: an
// EDatabaseError (Message() the server's own text, as code and logs compare it) that also names
// what the layer was doing, in Portuguese, the source text of context "ErroBanco" (e.g.
// "preparar o comando SQL"). The error window and the application's error box show the user
// MensagemErroBanco instead of the server's English text:
//   "Erro do banco de dados ao preparar o comando SQL.
//    Detalhe: prepared statement "erp_stmt_3" already exists"
#include "Exceptions.h"

#include <QString>

class EErroOperacaoBanco : public EDatabaseError {
public:
    EErroOperacaoBanco(const QString &message, Kind kind, const QString &serverText, const QString &sqlState,
                       const char *operacao)
        : EDatabaseError(message, kind, serverText, sqlState), m_operacao(operacao) {}
    // The operation's source text (untranslated).
    const char *Operacao() const { return m_operacao; }

private:
    const char *m_operacao;
};

// The text above, in the session's language, for a database error the server reported; empty
// for an application message (raised by the database's own routines: SQLSTATE class P0, already
// written for the user), for the layer's own texts (no SQLSTATE) and for any other exception:
// those are shown as they are.
QString MensagemErroBanco(const Exception &erro);
