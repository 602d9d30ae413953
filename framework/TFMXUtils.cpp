/*
 * Converts text character by character: accented letters to ASCII, characters to hexadecimal
 * digits and back, and quotes removed. ReplaceHexToString relies on HexToString for each escape it
 * finds, so a change to what HexToString returns also changes how escapes are decoded.
 */
#include "TFMXUtils.h"

#include "Exceptions.h"
#include "Strings.h"

QString TFMXUtils::RemoveAcento(const QString &texto)
{
    QString resultado;
    resultado.reserve(texto.size());
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const QChar c = texto.at(i);
        if (c.unicode() < 0x80) {
            resultado += c;
            continue;
        }
        if (c.isHighSurrogate() && i + 1 < texto.size() && texto.at(i + 1).isLowSurrogate())
            ++i;  // one character outside the basic plane: one "?"
        // The question mark stands unless exactly one ASCII character is left once the marks are
        // dropped: "é" splits into "e" plus an accent and gives "e", while "½" splits into three
        // characters and stays "?".
        QChar ascii = QLatin1Char('?');
        if (!c.isSurrogate()) {
            QString base;
            for (QChar d : QString(c).normalized(QString::NormalizationForm_KD))
                if (d.category() != QChar::Mark_NonSpacing)
                    base += d;
            if (base.size() == 1 && base.at(0).unicode() < 0x80)
                ascii = base.at(0);
        }
        resultado += ascii;
    }
    return resultado;
}

QString TFMXUtils::ReplaceCommaText(const QString &texto)
{
    QString resultado = texto;
    resultado.remove(QLatin1Char('"'));
    return resultado;
}

QString TFMXUtils::StringToHex(const QString &texto)
{
    QString resultado;
    for (QChar c : texto)
        resultado += QStringLiteral("%1").arg(c.unicode(), 2, 16, QLatin1Char('0')).toUpper();
    return resultado;
}

QString TFMXUtils::HexToString(const QString &hex)
{
    QString caracteres;
    for (qsizetype i = 0; i < hex.size(); i += 2) {
        const QString par = hex.mid(i, 2);
        char16_t codigo = 0;
        for (QChar c : par) {
            const int valor = QStringView(u"0123456789ABCDEF").indexOf(c.toUpper());
            if (valor < 0)
                throw EConvertError(QStringLiteral("'$%1' is not a valid integer value").arg(par));
            codigo = char16_t(codigo * 16 + valor);
        }
        caracteres += QChar(codigo);
    }
    // Copy counts from 1, so the first pair, the high half of a four-digit escape, is dropped:
    // "00E9" is read as codes 00 and E9 and gives "é".
    return Copy(caracteres, 2, 100);
}

QString TFMXUtils::ReplaceHexToString(const QString &texto)
{
    static const QString escape = QStringLiteral("\\u");
    QString resultado = texto;
    // The search restarts from the beginning because replace() changes every occurrence of the
    // sequence, which moves later positions.
    for (qsizetype p = resultado.indexOf(escape); p >= 0; p = resultado.indexOf(escape)) {
        const QString sequencia = resultado.mid(p, 6);
        const QString caractere = HexToString(sequencia.mid(2, 4));
        // Each pass makes the text shorter, so the loop ends.
        resultado.replace(sequencia, caractere);
    }
    return resultado;
}
