#pragma once
// TCheckCGC: check digits of a CNPJ (formerly CGC; Receita Federal rule, modulo 11 with weights
// 2 to 9 from the right). Set the text, then read Valido.
//
// The text may carry the mask characters ".", "-", "/" and blanks; what remains must be 1 to 14
// digits (fewer are padded with zeros on the left). Fourteen equal digits are not a valid CNPJ.
#include <QString>

class TCheckCGC {
public:
    void SetCGC(const QString &texto) { m_texto = texto; }
    const QString &CGC() const { return m_texto; }

    bool Valido() const;
    // "99.999.999/9999-99" of the fourteen digits; empty when the text is not a CNPJ of 1 to 14
    // digits.
    QString CGCFormatado() const;

    // The two check digits of the twelve base digits (exactly twelve digits, else EConvertError).
    static QString Digitos(const QString &base12);

private:
    QString m_texto;
};
