/*
 * Validates and formats a CPF held as free text, and supplies the digit extraction that the CNPJ
 * check shares. Text is reduced to digits and zero-filled before its check digits are recomputed,
 * so masked and unmasked forms give the same result.
 */
#include "CheckCPF.h"

#include "Exceptions.h"

QString erp::detail::DigitosDocumento(const QString &texto, int tamanho)
{
    QString digitos;
    for (QChar c : texto) {
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            digitos += c;
        else if (c != QLatin1Char('.') && c != QLatin1Char('-') && c != QLatin1Char('/')
                 && c != QLatin1Char(' '))
            return {};
    }
    // Refusing longer texts here also keeps the fill count below from going negative.
    if (digitos.isEmpty() || digitos.size() > tamanho)
        return {};
    return QString(tamanho - digitos.size(), QLatin1Char('0')) + digitos;
}

namespace {

// The digits of a CPF text padded to 11, or empty when the text is not one.
QString Normaliza(const QString &texto) { return erp::detail::DigitosDocumento(texto, 11); }

int Digito(const QString &base)
{
    // Weights 2, 3, ... from the rightmost digit (10 down to 2 for the first digit, 11 down to 2
    // for the second).
    int soma = 0;
    int peso = 2;
    for (qsizetype i = base.size() - 1; i >= 0; --i)
        soma += (base.at(i).unicode() - '0') * peso++;
    // Remainders 0 and 1 would give 11 and 10, which are not single digits, so both become 0.
    const int resto = soma % 11;
    return resto < 2 ? 0 : 11 - resto;
}

}  // namespace

QString TCheckCPF::Digitos(const QString &base9)
{
    bool soDigitos = base9.size() == 9;
    for (QChar c : base9)
        soDigitos = soDigitos && c >= QLatin1Char('0') && c <= QLatin1Char('9');
    if (!soDigitos)
        throw EConvertError(QStringLiteral("'%1' não tem os nove dígitos de um CPF").arg(base9));
    const int d1 = Digito(base9);
    // For 111444777 the first sum is 162, remainder 8, digit 3; with that 3 appended the second is
    // 204, remainder 6, digit 5, so the result is "35".
    const int d2 = Digito(base9 + QString::number(d1));
    return QString::number(d1) + QString::number(d2);
}

bool TCheckCPF::Valido() const
{
    const QString cpf = Normaliza(m_texto);
    // Repeated digits are refused explicitly, since such a number can satisfy the arithmetic.
    if (cpf.isEmpty() || cpf.count(cpf.at(0)) == cpf.size())
        return false;
    return Digitos(cpf.left(9)) == cpf.right(2);
}

QString TCheckCPF::CPFFormatado() const
{
    const QString cpf = Normaliza(m_texto);
    if (cpf.isEmpty())
        return {};
    return cpf.mid(0, 3) + QLatin1Char('.') + cpf.mid(3, 3) + QLatin1Char('.') + cpf.mid(6, 3)
        + QLatin1Char('-') + cpf.mid(9, 2);
}
