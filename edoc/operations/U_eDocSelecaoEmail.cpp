/*
 * Walks the whole selection once, gathering the numbers of the refused documents, then reports
 * them together in one message or, if there were no rows at all, asks for a selection; both cases
 * end in Abort.
 */
#include "U_eDocSelecaoEmail.h"

#include "Dialogs.h"
#include "Exceptions.h"
#include "TField.h"
#include "TQuery.h"

#include <QStringList>

namespace edoc {

void verificaSelecaoEmail(TQuery *selecao, const TSelecaoEmail &s)
{
    QStringList recusados;
    int linhas = 0;
    for (selecao->First(); !selecao->Eof(); selecao->Next()) {
        ++linhas;
        const QString situacao = selecao->FieldByName(s.campoSituacao)->AsString();
        // A situation such as "AB" passes the first-letter test but not the exact one; an empty
        // situation fails both.
        const bool aceita = s.situacaoExata
            ? situacao == QLatin1String("A") || situacao == QLatin1String("C")
            : situacao.startsWith(QLatin1Char('A')) || situacao.startsWith(QLatin1Char('C'));
        if (!aceita)
            recusados << selecao->FieldByName(s.campoNumero)->AsString();
    }
    // An empty selection has no refusals, so it falls through to the row count below.
    if (!recusados.isEmpty()) {
        MessageDlg(QStringLiteral("Para a(s) ") + s.documentos + QLatin1Char(' ') + recusados.join(QLatin1Char(','))
                       + QStringLiteral(" selecionada(s) não é permitido envio de email! Somente é permitido enviar "
                                        "e-mail de ")
                       + s.plural + QStringLiteral(" Autorizadas ou Canceladas! "),
                   mtWarning, {mbOK});
        Abort();
    }
    if (linhas == 0) {
        MessageDlg(QStringLiteral("Atenção! Selecione ") + s.umDocumento + QStringLiteral(" para prosseguir! "), mtWarning,
                   {mbOK});
        Abort();
    }
}

}  // namespace edoc
