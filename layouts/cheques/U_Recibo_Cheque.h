#pragma once
// TF_Recibo_Cheque: one receipt (about half an A4 page) per cheque and payee for the payee to
// sign: cheque number, bank, the amounts (gross, additions, discounts, net), "Recebemos de" the
// company, the words of the whole cheque, the titles paid, place and date, and the payee under
// the signature line. A cheque paying titles of two payees gives two receipts with its number.
#include "U_Relatorio_Default.h"

#include <QList>

class TQuery;

class TF_Recibo_Cheque : public TQuickRep {
    Q_OBJECT
public:
    explicit TF_Recibo_Cheque(QObject *AOwner);
    ~TF_Recibo_Cheque() override;

    TQuery *Q_Recibo;  // the receipts, as read
    TQuery *Q_Linhas;  // the receipts with their texts, as printed
    TQRBand *QRBand1;

    // Reads the receipts of `movimentos` of account `conta` for company `empresa`.
    void Monta(const QList<qint64> &movimentos, qint64 empresa, qint64 conta);
    // Before the report prints: the receipts read again.
    void F_Recibo_ChequeBeforePrint();

private:
    QList<qint64> m_movimentos;
    qint64 m_empresa = 0, m_conta = 0;
};
