#pragma once
// The collection rules of each bank: the free field ("campo livre") of the bar code and the
// check digit of the our-number, keyed by the bank code of the collection account.
//
// Banks 107 and 741 issue through Bradesco: their boletos print as bank 237 with Bradesco's
// rules. Every other code prints as itself. Bank 320 issues under its correspondent bank's
// code and bank 453 does not publish its our-number digit: both are refused
// (MotivoBancoSemRegraBoleto) rather than given another bank's layout.
#include <QDate>
#include <QString>
#include <QStringList>

#include "CodigoBarras.h"

namespace erp::boleto {

struct TDadosCobranca {
    QString Banco;            // bank code of the account: "1", "021", "033", "104", "237", ...
    QString Agencia;          // digits only, without its check digit
    QString DigitoAgencia;
    QString Conta;            // account number, without its check digit
    QString DigitoConta;
    QString CodigoCedente;    // beneficiary code (Santander, Caixa, HSBC CNR, Sicoob client, Itaú client)
    QString DigitoCedente;
    QString Convenio;         // Banco do Brasil agreement (4, 6, 7 or 8 digits); Sicoob modality
    QString Operacao;         // operation code of 707, 224 and 604, payment agreement of 246 and 643
    QString NumeroDocumento;  // the title's number (Itaú wallets 106, 107, 122, 142, 143, 195, 196, 198)
    QString Carteira;         // wallet as the bank prints it (033, 707, 224, 604: or its remittance code,
                              // also with leading zeros; 237, 107, 741: one digit is padded, "9" is 09)
    QString NossoNumero;      // the sequence drawn for the title, without check digit
    QDate Vencimento;         // invalid: payable at sight (factor 0000)
    qint64 ValorCentavos = 0;
    bool CobrancaRegistrada = true;
    int Parcela = 1;          // Sicoob
};

struct TBoletoCalculado {
    QString BancoImpresso;         // "237" for 107/741, the code (3 digits) otherwise
    QString DigitoBanco;           // the bank code's check digit printed after it ("001-9")
    QString CampoLivre;            // 25 digits
    QString DigitoNossoNumero;     // "" when the bank's our-number has none
    QString NossoNumeroImpresso;   // as printed in the "Nosso Número" box
    QString AgenciaCodigoCedente;  // as printed in the "Agência / Código do Beneficiário" box
    QString Carteira;              // the wallet the free field carries where it stands for a
                                   // remittance code ("6" -> "121"); empty: as typed
    QString CodigoBarras;          // 44 digits
    QString LinhaDigitavel;        // 47 digits
};

// The bank codes with a rule, as the account stores them.
QStringList BancosSuportados();
// The code a bank's boletos print as ("237" for 107 and 741).
QString BancoImpresso(const QString &banco);

// Computes free field, our-number digit, bar code and typeable line. Raises EBoleto for a bank
// without a rule, for an our-number that is blank, not made of digits or zero, and for data
// that does not fit the bank's fields.
TBoletoCalculado CalculaBoleto(const TDadosCobranca &dados);

// Why boletos of the bank cannot be generated here, as a text for the user; empty when the
// rule is there. Given the account's wallet, also why the bank's rule cannot take that wallet
// (the refusal CalculaBoleto would raise for it: empty, too short, not the bank's), so that no
// our-number is drawn for it.
QString MotivoBancoSemRegraBoleto(const QString &banco);
QString MotivoBancoSemRegraBoleto(const QString &banco, const QString &carteira);

// True for a title without an our-number yet: blank, or the placeholders "." and "-" that the
// title screens write.
bool NossoNumeroVazio(const QString &nossoNumero);

// The our-number check digits of each bank, exposed for the homologation check and the tests.
QString DigitoNossoNumeroBradesco(const QString &carteira2, const QString &nossoNumero11);
QString DigitoNossoNumeroBB(const QString &nossoNumero);
QString DigitoNossoNumeroSantander(const QString &nossoNumero12);
QString DigitoNossoNumeroCaixa(const QString &nossoNumero17);
QString DigitoNossoNumeroSafra(const QString &nossoNumero8);
QString DigitoNossoNumeroBanestes(const QString &nossoNumero8);
QString DigitoNossoNumeroItau(const QString &agencia4, const QString &conta5,
                              const QString &carteira3, const QString &nossoNumero8);
QString DigitoNossoNumeroSicoob(const QString &cooperativa4, const QString &cliente10,
                                const QString &nossoNumero7);

}  // namespace erp::boleto
