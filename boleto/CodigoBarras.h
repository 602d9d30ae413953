#pragma once
// The FEBRABAN bar code of a boleto and its typeable line, common to every bank.
//
// Bar code (44 digits): bank (3), currency "9" (1), general check digit (1), due-date factor
// (4), value in cents (10), free field of the bank (25). The typeable line (47 digits) is the
// bar code regrouped in five fields: bank + currency + free field 1-5 + mod-10 digit; free
// field 6-15 + mod-10 digit; free field 16-25 + mod-10 digit; the general check digit; factor
// and value.
#include <QDate>
#include <QString>

#include "Exceptions.h"

namespace erp::boleto {

// Bad input to a boleto computation: a value that does not fit its field, a non-digit where the
// bank wants digits, a bank without a rule.
class EBoleto : public Exception {
public:
    using Exception::Exception;
};

// Due-date factor: days since 07/10/1997. It reached 9999 on 21/02/2025 and restarts at 1000 on
// 22/02/2025 (and so every 9000 days). No due date gives "0000". Dates before 03/07/2000
// (factor 1000) raise EBoleto: no valid factor stands for them.
QString FatorVencimento(const QDate &vencimento);

// Check digit of a text of digits, modulo 10 (weights 2, 1, 2, ... from the right, products
// above 9 as the sum of their digits; 0 when the sum is a multiple of 10).
int Modulo10(const QString &digitos);
// Sum of digit x weight, weights 2..pesoMaximo from the right, repeating.
int SomaPesos(const QString &digitos, int pesoMaximo);

// The general check digit of the 43 other digits (bank .. free field, position 5 left out):
// 11 - (S mod 11) with weights 2 to 9, and 1 when that gives 0, 10 or 11.
int DigitoGeralCodigoBarras(const QString &codigoSemDigito43);

// Assembles the 44 digits. banco: 3 digits; valorCentavos: 0 .. 9999999999; campoLivre: 25 digits.
QString MontaCodigoBarras(const QString &banco, const QString &fator, qint64 valorCentavos,
                          const QString &campoLivre);

// The 47-digit typeable line of a 44-digit bar code, and back. LinhaDigitavelParaCodigo raises
// EBoleto when a field's check digit or the general digit does not match.
QString LinhaDigitavel(const QString &codigoBarras);
QString LinhaDigitavelParaCodigo(const QString &linha);
// "BBBMC.CCCCD CCCCC.CCCCCD CCCCC.CCCCCD D FFFFVVVVVVVVVV": the line as printed on the slip.
QString FormataLinhaDigitavel(const QString &linha);

// Only the digits of a text, left-padded with zeros to `largura`; raises EBoleto when there
// are more digits than `largura` (`campo` names the field in the message).
QString Digitos(const QString &texto, int largura, const QString &campo);

}  // namespace erp::boleto
