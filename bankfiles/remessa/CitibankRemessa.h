#pragma once
// Citibank's supplier-payment file (PAY records of 600 positions, a TRL of 100), without the
// database: the check of one item and the writer of the records from typed rows.
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>

#include "cnab/Registro.h"

#include "remessa/LinhaDados.h"

namespace bankfiles::remessa {

// Messages of this layout's checks of one item (the blank-modality check last, as the frame
// orders it), in order.
QStringList ValidaItemCitibank(const LinhaDados &item);

class EscritorCitibank {
public:
    EscritorCitibank(const LinhaDados &pagamento, const LinhaDados &parametro, const QDateTime &agora,
                     std::function<void(const QString &)> grava);

    void item(const LinhaDados &item);  // one PAY record
    void fecha();                        // the TRL record

    qint64 quantidadeDetalhes = 0;
    qint64 valorGeradoCentavos = 0;

private:
    const LinhaDados &m_pag;
    const LinhaDados &m_par;
    std::function<void(const QString &)> m_grava;
    QDate m_dataPagamento;
    QString m_dataPagamentoTexto;  // YYMMDD, the same in every PAY record
    QString m_contaDebito;
    qint64 m_sequencial = 1;  // the first PAY record is number 2
    QString m_quantidade;
    // The PAY record, reused from item to item: its constants are written once.
    cnab::Registro m_pay;
};

}  // namespace bankfiles::remessa
