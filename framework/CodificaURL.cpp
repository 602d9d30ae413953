/*
 * Encodes a text byte by byte from its UTF-8 form, copying the permitted ASCII characters and
 * escaping the others.
 */
#include "CodificaURL.h"

QString CodificaURL(const QString &texto)
{
    static const QByteArray livres = QByteArrayLiteral("@!$'()*-._");
    static const char hex[] = "0123456789ABCDEF";
    QString resultado;
    for (const char ch : texto.toUtf8()) {
        const auto b = static_cast<unsigned char>(ch);
        const bool alfanumerico = (b >= '0' && b <= '9') || (b >= 'A' && b <= 'Z') || (b >= 'a' && b <= 'z');
        if (alfanumerico || (b < 0x80 && livres.contains(char(b)))) {
            resultado += QLatin1Char(char(b));
        } else if (b == ' ') {
            resultado += QLatin1Char('+');
        } else {
            // High half first, then low half: "é" is the bytes C3 A9 in UTF-8 and becomes
            // "%C3%A9".
            resultado += QLatin1Char('%');
            resultado += QLatin1Char(hex[b >> 4]);
            resultado += QLatin1Char(hex[b & 0x0F]);
        }
    }
    return resultado;
}
