#pragma once
// What the writers of the single-lote layouts (PAG-FOR, Safra) share: the run's rows, the
// payment date, a header written once before the first record, and the records numbered in the
// order they are written.
#include <QDate>
#include <QDateTime>
#include <QString>

#include <functional>

#include "cnab/Registro.h"
#include "remessa/LinhaDados.h"

namespace bankfiles::remessa {

// The batch's payment date (data_pagamento of the payment row); its absence raises
// cnab::ErroCampo.
QDate DataPagamentoRemessa(const LinhaDados &pagamento);

class EscritorSequencial {
public:
    EscritorSequencial(const EscritorSequencial &) = delete;
    EscritorSequencial &operator=(const EscritorSequencial &) = delete;

    qint64 quantidadeDetalhes = 0;
    qint64 valorGeradoCentavos = 0;  // sum of the payment values written

protected:
    EscritorSequencial(const LinhaDados &pagamento, const LinhaDados &parametro, const QDateTime &agora,
                       std::function<void(const QString &)> grava);
    virtual ~EscritorSequencial() = default;

    // The layout's file header.
    virtual void cabecalho() = 0;
    // The header, once, before the first record.
    void abre();
    // The next record's number (the header is 1).
    qint64 proximoSequencial() const { return m_registros + 1; }
    void grava(const QString &registro);
    // A detail record and its payment value.
    void gravaDetalhe(const cnab::Registro &r, qint64 valorPagamentoCentavos);

    const LinhaDados &m_pag;
    const LinhaDados &m_par;
    QDateTime m_agora;
    QDate m_dataPagamento;

private:
    std::function<void(const QString &)> m_grava;
    bool m_aberto = false;
    qint64 m_registros = 0;
};

}  // namespace bankfiles::remessa
