#include "U_EnviaEmail.h"

#include <QDateTime>
#include <QLocale>
#include <QRegularExpression>

#ifdef ERP_COM_CURL
#include <curl/curl.h>
#endif

#include <cstring>
#include <mutex>

namespace romaneio {

#ifdef ERP_COM_CURL
namespace {

struct Leitura {
    QByteArray dados;
    qsizetype pos = 0;
};

size_t LeDados(char *buffer, size_t size, size_t nitems, void *userdata)
{
    auto *l = static_cast<Leitura *>(userdata);
    const qsizetype resta = l->dados.size() - l->pos;
    const qsizetype n = std::min<qsizetype>(resta, qsizetype(size * nitems));
    if (n > 0) {
        std::memcpy(buffer, l->dados.constData() + l->pos, size_t(n));
        l->pos += n;
    }
    return size_t(n);
}

QByteArray CabecalhoCodificado(const QString &texto)
{
    bool ascii = true;
    for (QChar c : texto)
        if (c.unicode() > 126 || c.unicode() < 32)
            ascii = false;
    if (ascii)
        return texto.toLatin1();
    return "=?UTF-8?B?" + texto.toUtf8().toBase64() + "?=";
}

QByteArray Endereco(const QString &e) { return '<' + e.trimmed().toUtf8() + '>'; }

QByteArray MontaMensagem(const Email &email)
{
    QByteArray m;
    const QString data = QLocale::c().toString(QDateTime::currentDateTime(), QStringLiteral("ddd, dd MMM yyyy HH:mm:ss "))
                         + QDateTime::currentDateTime().toString(QStringLiteral("t")).remove(QLatin1Char(':'));
    m += "Date: " + data.toLatin1() + "\r\n";
    m += "From: " + Endereco(email.remetente) + "\r\n";
    QList<QByteArray> para;
    for (const QString &d : email.destinatarios)
        para << Endereco(d);
    m += "To: " + para.join(", ") + "\r\n";
    m += "Subject: " + CabecalhoCodificado(email.assunto) + "\r\n";
    m += "MIME-Version: 1.0\r\n";
    m += "Content-Type: " + email.tipo.toLatin1() + "; charset=UTF-8\r\n";
    m += "Content-Transfer-Encoding: 8bit\r\n\r\n";
    QString corpo = email.corpo;
    corpo.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    m += corpo.toUtf8().replace("\n", "\r\n");
    if (!m.endsWith("\r\n"))
        m += "\r\n";
    return m;
}

}  // namespace
#endif

QStringList SeparaEnderecos(const QString &lista)
{
    QStringList r;
    for (const QString &p : lista.split(QRegularExpression(QStringLiteral("[;,]"))))
        if (!p.trimmed().isEmpty())
            r << p.trimmed();
    return r;
}

#ifndef ERP_COM_CURL
ResultadoEmail EnviaEmail(const ContaEmail &, const Email &, int)
{
    return {false, QStringLiteral("Envio de e-mail indisponível nesta instalação (libcurl ausente).")};
}
#else
ResultadoEmail EnviaEmail(const ContaEmail &conta, const Email &email, int timeoutSegundos)
{
    static std::once_flag init;
    std::call_once(init, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });

    ResultadoEmail r;
    if (conta.servidor.trimmed().isEmpty()) {
        r.erro = QStringLiteral("Servidor de e-mail não configurado.");
        return r;
    }
    if (email.destinatarios.isEmpty()) {
        r.erro = QStringLiteral("Nenhum destinatário.");
        return r;
    }
    CURL *curl = curl_easy_init();
    if (!curl) {
        r.erro = QStringLiteral("Não foi possível iniciar o envio de e-mail.");
        return r;
    }
    const bool smtps = conta.ssl && conta.porta == 465;
    const QByteArray url = (smtps ? "smtps://" : "smtp://") + conta.servidor.trimmed().toUtf8() + ':'
                           + QByteArray::number(conta.porta > 0 ? conta.porta : 25);
    const QByteArray de = Endereco(email.remetente);
    Leitura leitura{MontaMensagem(email), 0};
    curl_slist *rcpt = nullptr;
    for (const QString &d : email.destinatarios)
        rcpt = curl_slist_append(rcpt, Endereco(d).constData());
    char erro[CURL_ERROR_SIZE] = {};

    curl_easy_setopt(curl, CURLOPT_URL, url.constData());
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, erro);
    curl_easy_setopt(curl, CURLOPT_VERBOSE, 0L);  // the dialogue would show the login
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_TIMEOUT, long(timeoutSegundos));
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT, long(std::min(timeoutSegundos, 15)));
    if (conta.ssl && !smtps)
        curl_easy_setopt(curl, CURLOPT_USE_SSL, long(CURLUSESSL_ALL));
    QByteArray usuario, senha;
    if (conta.autenticar) {
        usuario = conta.usuario.toUtf8();
        senha = conta.senha.toUtf8();
        curl_easy_setopt(curl, CURLOPT_USERNAME, usuario.constData());
        curl_easy_setopt(curl, CURLOPT_PASSWORD, senha.constData());
    }
    curl_easy_setopt(curl, CURLOPT_MAIL_FROM, de.constData());
    curl_easy_setopt(curl, CURLOPT_MAIL_RCPT, rcpt);
    curl_easy_setopt(curl, CURLOPT_READFUNCTION, LeDados);
    curl_easy_setopt(curl, CURLOPT_READDATA, &leitura);
    curl_easy_setopt(curl, CURLOPT_UPLOAD, 1L);
    const CURLcode rc = curl_easy_perform(curl);
    if (rc == CURLE_OK) {
        r.enviado = true;
    } else {
        QString texto = QString::fromUtf8(erro[0] ? erro : curl_easy_strerror(rc));
        if (!senha.isEmpty())
            texto.replace(QString::fromUtf8(senha), QStringLiteral("***"));
        r.erro = texto;
    }
    curl_slist_free_all(rcpt);
    senha.fill('\0');
    curl_easy_cleanup(curl);
    return r;
}
#endif

}  // namespace romaneio
