#pragma once
// TCheckCPF: check digits of a CPF (Receita Federal rule). Set the text, then read Valido.
//
// The text may carry the mask characters ".", "-", "/" and blanks; what remains must be 1 to 11
// digits (fewer are padded with zeros on the left, as a CPF stored as a number lost them).
// Eleven equal digits ("000.000.000-00", "111.111.111-11") are not valid CPFs.
#include <QString>

class TCheckCPF {
public:
    void SetCPF(const QString &texto) { m_texto = texto; }
    const QString &CPF() const { return m_texto; }

    bool Valido() const;
    // "999.999.999-99" of the eleven digits; empty when the text is not a CPF of 1 to 11 digits.
    QString CPFFormatado() const;

    // The two check digits of the nine base digits (exactly nine digits, else EConvertError).
    static QString Digitos(const QString &base9);

private:
    QString m_texto;
};

namespace erp::detail {
// The digits of a CPF or CNPJ text padded with zeros on the left to `tamanho`; empty when the
// text has other characters than digits and the mask ones (".", "-", "/", blank), no digit, or
// more than `tamanho` digits.
QString DigitosDocumento(const QString &texto, int tamanho);
}  // namespace erp::detail
