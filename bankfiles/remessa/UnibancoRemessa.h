#pragma once
// Unibanco's accounts-payable remittance (320 positions), without the database: the checks of one
// item, the control number and the writer of the records from typed rows.
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>

#include "cnab/Registro.h"
#include "remessa/LinhaDados.h"

namespace bankfiles::remessa {

// Messages of this layout's checks of one item, in order (the modality checks of titles, then
// the blank modality and a modality without a record for every item).
QStringList ValidaItemUnibanco(const LinhaDados &item);

// The 18-digit control number: (payee term + amount in cents) × operation, the 18 digits that
// start at position length − 18 of the product written with at least 18 digits (an 18-digit
// product whole, a 19-digit one without its last digit).
QString NumeroControleUnibanco(const QString &termoFavorecido, qint64 valorCentavos, const QString &operacao);

class EscritorUnibanco {
public:
    EscritorUnibanco(const LinhaDados &pagamento, const LinhaDados &parametro, const QDateTime &agora,
                     std::function<void(const QString &)> grava);

    void item(const LinhaDados &item);      // one detail record by the item's modality
    void fecha(const QString &qtdPagamentos);  // the trailer

    // The run's counters (for this bank RegistrosGerados + RegistrosControle = QuantidadeDetalhes).
    qint64 registrosGerados = 0;
    qint64 registrosControle = 1;
    qint64 quantidadeDetalhes = 1;
    qint64 valorGeradoCentavos = 0;
    qint64 valorPagamentoCentavos = 0;

private:
    const LinhaDados &m_par;
    std::function<void(const QString &)> m_grava;
    QDate m_dataPagamento, m_hoje;
    QString m_gravacao, m_pagamento;  // the run's two dates as the records write them (DDMMAA)
    QString m_agencia, m_conta, m_dvConta;
    qint64 m_numero = 1;
    QString m_termo01;  // the payee term of the last layout-01 record (layout 05 takes it)
    cnab::Registros m_registros;  // the detail records, reused from item to item
};

}  // namespace bankfiles::remessa
