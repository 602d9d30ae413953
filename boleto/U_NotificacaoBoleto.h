#pragma once
// The boleto e-mail of a title: one notification with the client's financial addresses, the
// company's boleto text and the boleto PDF as attachment, written to the notification queue
// (TF_Notify::notificar); a separate process sends it. Nothing is sent from here.
#include <QString>

namespace erp::boleto {

struct TResultadoNotificacao {
    bool Resultado = true;  // false: the queue refused, or the missing addresses were reported
    bool Enfileirada = false;
    QString Aviso;          // what the user is told (missing configuration or addresses)
};

// `caminho`: the PDF to attach; empty attaches nothing. With `enviar` false, or when the title's
// company does not e-mail boletos, nothing is done. `telaTitulo`: missing configuration raises
// (the receivable-title screens collect it) instead of being returned as a warning.
TResultadoNotificacao GerarNotificacaoEnvioBoleto(qint64 titulo, const QString &caminho, bool enviar,
                                                  bool telaTitulo);

}  // namespace erp::boleto
