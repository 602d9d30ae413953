#include "ArquivoSegredo.h"

#include "Exceptions.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace rtl {

QString ArquivoSegredo(const QSettings &s, const QString &nomeArquivo)
{
    return QFileInfo(s.fileName()).absolutePath() + QLatin1Char('/') + nomeArquivo;
}

void GravaSegredo(const QString &caminho, const QString &valor, const NomeSegredo &nome)
{
    QDir().mkpath(QFileInfo(caminho).absolutePath());
    const QByteArray destino = QFile::encodeName(caminho);
    const QByteArray temporario = destino + ".novo";
    const QByteArray conteudo = valor.toUtf8();
    ::unlink(temporario.constData());
    const int fd = ::open(temporario.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        throw Exception(QString::fromUtf8("Não foi possível gravar %1 em %2: %3")
                            .arg(nome.artigo, caminho, QString::fromLocal8Bit(std::strerror(errno))));
    const bool ok = ::write(fd, conteudo.constData(), size_t(conteudo.size())) == conteudo.size() && ::fsync(fd) == 0;
    ::close(fd);
    if (!ok || ::rename(temporario.constData(), destino.constData()) != 0) {
        ::unlink(temporario.constData());
        throw Exception(QString::fromUtf8("Não foi possível gravar %1 em %2.").arg(nome.artigo, caminho));
    }
}

QString LeSegredo(QSettings &s, const QString &chaveAntiga, const QString &caminho, const NomeSegredo &nome)
{
    if (!chaveAntiga.isEmpty() && s.contains(chaveAntiga)) {
        const QString antigo = s.value(chaveAntiga).toString();
        if (!QFileInfo::exists(caminho))
            GravaSegredo(caminho, antigo, nome);
        s.remove(chaveAntiga);
        s.sync();
    }
    QFile f(caminho);
    if (!f.exists())
        return {};
    const QFileDevice::Permissions outros = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup
                                            | QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;
    if (f.permissions() & outros)
        throw Exception(QString::fromUtf8("O arquivo %1 (%2) pode ser lido por outros usuários: "
                                          "restrinja-o ao dono (chmod 600).")
                            .arg(nome.preposicao, caminho));
    if (!f.open(QIODevice::ReadOnly))
        throw Exception(QString::fromUtf8("Não foi possível ler %1 em %2.").arg(nome.artigo, caminho));
    return QString::fromUtf8(f.readAll()).trimmed();
}

}  // namespace rtl
