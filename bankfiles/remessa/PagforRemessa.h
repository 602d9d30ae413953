#pragma once
// The Bradesco PAG-FOR supplier-payment remittance (500-position records), without the
// database: the checks of one item, the amounts of one item and the writer of the records from
// typed rows. The frame (U_GeraPagamentoEletronicoBradesco) reads the host's queries into these
// rows, logs the problems, names and checks the file and marks the batch.
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>

#include "remessa/EscritorSequencial.h"
#include "remessa/LinhaDados.h"

namespace bankfiles::remessa {

// Messages of this layout's checks of one item (the blank-modality check first), in the order
// they are recorded.
QStringList ValidaItemPagfor(const LinhaDados &item);

// The amounts of one item, in cents. Bradesco accepts a payment only when
// payment = document - discount + surcharge, so the surcharge is written whenever there is one
// (also beside a discount), and the discount deadline only with a discount.
struct ValoresPagfor {
    qint64 pagamento = 0;  // VALOR_BRUTO
    qint64 documento = 0;
    qint64 desconto = 0;   // E: rebate and discounts
    qint64 acrescimo = 0;  // F: expenses, fine and interest
};
ValoresPagfor CalculaValoresPagfor(const LinhaDados &item, const QDate &dataPagamento, const QDate &hoje);

// The same rules for any layout: expenses then fine or interest (late titles) as surcharge; the
// rebate, or else the discount up to its date, plus the daily discount, as discount. A boleto
// typed from its bar code (`boletoComCodigo`) without a document value has neither; its document
// value is the bar code's when `documentoDoBoleto`, else payment - surcharge + discount.
ValoresPagfor ValoresTitulo(const LinhaDados &item, bool titulo, bool boletoComCodigo, bool documentoDoBoleto,
                            const QDate &dataPagamento, const QDate &hoje);

// The CPF in the 15-position form of this layout: the nine digits of the number, zeros up to
// 13 positions, the two check digits. A CPF already in that form comes back as it is.
QString CpfPagfor(const QString &cpf);

// Writes the records of one file: header, one transaction record per item, trailer. Records go
// to `grava` without line ends. A value that does not fit its field raises cnab::ErroCampo.
class EscritorPagfor : public EscritorSequencial {
public:
    EscritorPagfor(const LinhaDados &pagamento, const LinhaDados &parametro, const QDateTime &agora,
                   std::function<void(const QString &)> grava);

    void item(const LinhaDados &item);  // writes the header first, once
    void fecha();                        // the trailer

private:
    void cabecalho() override;

    QString m_efetivacao, m_contaComplementar;
    // The transaction record, reused from item to item: its constants and the fields of the
    // same value for the whole file are written once, at the first item.
    cnab::Registro m_transacao;
    bool m_fixados = false;
};

}  // namespace bankfiles::remessa
