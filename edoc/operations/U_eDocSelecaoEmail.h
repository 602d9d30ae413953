#pragma once
// The selection of an e-mail re-send, the same for every kind of document: at least one document,
// and only authorised or cancelled ones.
#include <QString>

class TQuery;

namespace edoc {

struct TSelecaoEmail {
    QString campoSituacao;  // "SITUACAO"
    QString campoNumero;    // "NUMERO_DOCUMENTO"
    QString documentos;     // "nota(s)": "Para a(s) nota(s) 12,13 selecionada(s) ..."
    QString plural;         // "notas fiscais": "... e-mail de notas fiscais Autorizadas ou Canceladas! "
    QString umDocumento;    // "uma nota": "Atenção! Selecione uma nota para prosseguir! "
    bool situacaoExata = false;  // the situation is "A" or "C" itself, not only its first letter
};

// Walks the selection from its first row; a refused document or an empty selection shows its
// message and ends the run (Abort).
void verificaSelecaoEmail(TQuery *selecao, const TSelecaoEmail &s);

}  // namespace edoc
