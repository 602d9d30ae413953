#pragma once
// TF_Rel_Cheque_Emitido ("Relação Cheques Emitidos"): the cheques of a run or of the number
// range with the titles each pays, ordered by date, supplier and cheque number, a group per
// change of supplier ("Fornecedor" and the name, in italics) closed by the group's sum, and the
// sum of all at the end. A cheque that pays no title shows its payee as the supplier.
#include "U_Relatorio_Default.h"

#include <QList>

class TQuery;

class TF_Rel_Cheque_Emitido : public TF_Relatorio_Default {
    Q_OBJECT
public:
    explicit TF_Rel_Cheque_Emitido(QObject *AOwner);
    ~TF_Rel_Cheque_Emitido() override;

    TQuery *Q_Relatorio;  // the cheques' payments, as read
    TQuery *Q_Linhas;     // the printed lines: group heads, details, group sums
    TQRLabel *QRLabel_Banco;
    TQRLabel *QRLabel_Total;
    QString nomeBanco;

    // Reads the payments of `movimentos` and lays out the lines; `banco` heads every page.
    void Monta(const QList<qint64> &movimentos, const QString &banco);
    void SetFontSize(int pontos);
    // The sum of all cheques' lines.
    double Total() const { return m_total; }

    void QRBand2BeforePrint();

private:
    double m_total = 0;
};
