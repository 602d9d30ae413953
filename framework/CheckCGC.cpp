/*
 * Validates and formats a CNPJ held as free text. Both paths first normalise the text to fourteen
 * digits; validation then recomputes the last two from the first twelve and compares.
 */
#include "CheckCGC.h"

#include "CheckCPF.h"
#include "Exceptions.h"

namespace {

bool SoDigitos(const QString &texto)
{
    for (QChar c : texto)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

// The digits of a CNPJ text padded to 14, or empty when the text is not one.
QString Normaliza(const QString &texto) { return erp::detail::DigitosDocumento(texto, 14); }

int Digito(const QString &base)
{
    int soma = 0;
    int peso = 2;
    for (qsizetype i = base.size() - 1; i >= 0; --i) {
        // Weights run 2 to 9 from the right and start again at 2.
        soma += (base.at(i).unicode() - '0') * peso;
        peso = peso == 9 ? 2 : peso + 1;
    }
    const int resto = soma % 11;
    return resto < 2 ? 0 : 11 - resto;
}

}  // namespace

QString TCheckCGC::Digitos(const QString &base12)
{
    if (base12.size() != 12 || !SoDigitos(base12))
        throw EConvertError(QStringLiteral("'%1' não tem os doze dígitos de um CNPJ").arg(base12));
    const int d1 = Digito(base12);
    // The second digit also covers the first, so the order matters: 112223330001 sums to 102,
    // remainder 3, digit 8; with the 8 appended the sum is 120, remainder 10, digit 1, giving
    // "81".
    const int d2 = Digito(base12 + QString::number(d1));
    return QString::number(d1) + QString::number(d2);
}

bool TCheckCGC::Valido() const
{
    const QString cnpj = Normaliza(m_texto);
    // The empty test comes first because at(0) needs a character.
    if (cnpj.isEmpty() || cnpj.count(cnpj.at(0)) == cnpj.size())
        return false;
    return Digitos(cnpj.left(12)) == cnpj.right(2);
}

QString TCheckCGC::CGCFormatado() const
{
    const QString cnpj = Normaliza(m_texto);
    if (cnpj.isEmpty())
        return {};
    return cnpj.mid(0, 2) + QLatin1Char('.') + cnpj.mid(2, 3) + QLatin1Char('.') + cnpj.mid(5, 3)
        + QLatin1Char('/') + cnpj.mid(8, 4) + QLatin1Char('-') + cnpj.mid(12, 2);
}
