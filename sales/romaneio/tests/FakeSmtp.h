#pragma once
// A minimal SMTP server on 127.0.0.1 for the tests: one connection at a time on an ephemeral
// port, in a thread of its own (the sender blocks the test's thread). It records the commands,
// the envelope and the message; AUTH is accepted for the expected user and password only.
#include <QByteArray>
#include <QList>
#include <QString>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <mutex>
#include <thread>

class FakeSmtp {
public:
    FakeSmtp(QByteArray usuario = {}, QByteArray senha = {}) : m_usuario(std::move(usuario)), m_senha(std::move(senha))
    {
        m_fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        a.sin_port = 0;
        int um = 1;
        ::setsockopt(m_fd, SOL_SOCKET, SO_REUSEADDR, &um, sizeof um);
        ::bind(m_fd, reinterpret_cast<sockaddr *>(&a), sizeof a);
        ::listen(m_fd, 4);
        socklen_t n = sizeof a;
        ::getsockname(m_fd, reinterpret_cast<sockaddr *>(&a), &n);
        m_porta = ntohs(a.sin_port);
        m_thread = std::thread([this] { Atende(); });
    }
    ~FakeSmtp()
    {
        m_fim = true;
        ::shutdown(m_fd, SHUT_RDWR);
        ::close(m_fd);
        m_thread.join();
    }
    int porta() const { return m_porta; }

    struct Mensagem {
        QByteArray de;
        QList<QByteArray> para;
        QByteArray dados;
        bool autenticado = false;
    };
    QList<Mensagem> mensagens() const
    {
        std::lock_guard l(m_mutex);
        return m_mensagens;
    }
    QList<QByteArray> comandos() const
    {
        std::lock_guard l(m_mutex);
        return m_comandos;
    }

private:
    static QByteArray LeLinha(int c, QByteArray &buf, bool &ok)
    {
        for (;;) {
            const int i = buf.indexOf("\r\n");
            if (i >= 0) {
                QByteArray l = buf.left(i);
                buf.remove(0, i + 2);
                return l;
            }
            char tmp[4096];
            const ssize_t n = ::recv(c, tmp, sizeof tmp, 0);
            if (n <= 0) {
                ok = false;
                return {};
            }
            buf.append(tmp, n);
        }
    }
    static void Envia(int c, const QByteArray &s) { ::send(c, s.constData(), size_t(s.size()), MSG_NOSIGNAL); }

    void Atende()
    {
        while (!m_fim) {
            const int c = ::accept(m_fd, nullptr, nullptr);
            if (c < 0)
                return;
            QByteArray buf;
            bool ok = true;
            Mensagem m;
            Envia(c, "220 localhost ESMTP fake\r\n");
            while (ok) {
                const QByteArray l = LeLinha(c, buf, ok);
                if (!ok)
                    break;
                {
                    std::lock_guard g(m_mutex);
                    m_comandos << l;
                }
                const QByteArray u = l.toUpper();
                if (u.startsWith("EHLO")) {
                    Envia(c, "250-localhost\r\n250 AUTH PLAIN LOGIN\r\n");
                } else if (u.startsWith("HELO")) {
                    Envia(c, "250 localhost\r\n");
                } else if (u.startsWith("AUTH PLAIN")) {
                    QByteArray cred = l.mid(11).trimmed();
                    if (cred.isEmpty()) {
                        Envia(c, "334 \r\n");
                        cred = LeLinha(c, buf, ok);
                    }
                    const QList<QByteArray> p = QByteArray::fromBase64(cred).split('\0');
                    if (p.size() == 3 && p[1] == m_usuario && p[2] == m_senha) {
                        m.autenticado = true;
                        Envia(c, "235 ok\r\n");
                    } else {
                        Envia(c, "535 authentication failed\r\n");
                    }
                } else if (u.startsWith("MAIL FROM:")) {
                    m.de = l.mid(10).trimmed();
                    Envia(c, "250 ok\r\n");
                } else if (u.startsWith("RCPT TO:")) {
                    m.para << l.mid(8).trimmed();
                    Envia(c, "250 ok\r\n");
                } else if (u == "DATA") {
                    Envia(c, "354 go ahead\r\n");
                    QByteArray dados;
                    for (;;) {
                        const QByteArray d = LeLinha(c, buf, ok);
                        if (!ok || d == ".")
                            break;
                        dados += (d.startsWith("..") ? d.mid(1) : d) + "\r\n";
                    }
                    m.dados = dados;
                    {
                        std::lock_guard g(m_mutex);
                        m_mensagens << m;
                    }
                    Envia(c, "250 queued\r\n");
                } else if (u == "QUIT") {
                    Envia(c, "221 bye\r\n");
                    break;
                } else {
                    Envia(c, "250 ok\r\n");
                }
            }
            ::close(c);
        }
    }

    QByteArray m_usuario, m_senha;
    int m_fd = -1;
    int m_porta = 0;
    std::atomic<bool> m_fim{false};
    std::thread m_thread;
    mutable std::mutex m_mutex;
    QList<Mensagem> m_mensagens;
    QList<QByteArray> m_comandos;
};
