#pragma once
// Sending one e-mail through the company's SMTP server (libcurl): plain SMTP, STARTTLS required
// when the company asks for a secure connection (SMTPS on port 465), login only when the server
// needs it. The mailbox password is used for the login and nothing else: it never reaches a
// message, a log or the result. Every send has a time limit; a failure comes back as text.
#include <QString>
#include <QStringList>

namespace romaneio {

struct ContaEmail {
    QString servidor;        // smtp
    int porta = 25;          // porta
    QString usuario;         // mail_faturamento_saida (also the sender)
    QString senha;           // senha_faturamento
    bool autenticar = false; // utiliza_autenticacao_servidor
    bool ssl = false;        // possui_conexao_segura_ssl
};

struct Email {
    QString remetente;
    QStringList destinatarios;
    QString assunto;
    QString corpo;           // lines may end with CR alone; sent with CR LF
    QString tipo = QStringLiteral("text/plain");
};

struct ResultadoEmail {
    bool enviado = false;
    QString erro;            // why it was not sent (never holds the password)
};

ResultadoEmail EnviaEmail(const ContaEmail &conta, const Email &email, int timeoutSegundos = 30);

// "a@x;b@y;" and "a@x, b@y" alike: the addresses, trimmed, empty ones left out.
QStringList SeparaEnderecos(const QString &lista);

}  // namespace romaneio
