#include "Mensagens.h"

#include <QCoreApplication>
#include <QRegularExpression>

namespace {

struct Conversao {
    const char *original;  // what follows "'<text>' is not a valid "
    const char *texto;     // the user's text, "%1" the value typed
};

// Longest first: "date and time" before "date".
constexpr Conversao kConversoes[] = {
    {"floating point value", QT_TRANSLATE_NOOP("Conversao", "'%1' não é um número válido")},
    {"integer value", QT_TRANSLATE_NOOP("Conversao", "'%1' não é um número inteiro válido")},
    {"date and time", QT_TRANSLATE_NOOP("Conversao", "'%1' não é uma data e hora válida")},
    {"date", QT_TRANSLATE_NOOP("Conversao", "'%1' não é uma data válida")},
    {"time", QT_TRANSLATE_NOOP("Conversao", "'%1' não é uma hora válida")},
    {"boolean value", QT_TRANSLATE_NOOP("Conversao", "'%1' não é um valor lógico válido")},
};

}  // namespace

QString MensagemParaUsuario(const QString &mensagem)
{
    if (!mensagem.contains(QLatin1String("' is not a valid ")))
        return mensagem;
    static const QRegularExpression erro(QStringLiteral(
        "'([^\\n]*?)' is not a valid (floating point value|integer value|date and time|date|time|boolean value)"));
    QString resultado;
    qsizetype de = 0;
    QRegularExpressionMatchIterator it = erro.globalMatch(mensagem);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        resultado += mensagem.mid(de, m.capturedStart() - de);
        for (const Conversao &c : kConversoes) {
            if (m.captured(2) == QLatin1String(c.original)) {
                resultado += QCoreApplication::translate("Conversao", c.texto).arg(m.captured(1));
                break;
            }
        }
        de = m.capturedEnd();
    }
    return resultado + mensagem.mid(de);
}
