#pragma once
// Banco Safra's supplier-payment remittance (400-position records), without the database: the
// writer of the records from typed rows. The item checks are the frame's common ones. The frame
// (U_GeraPagamentoEletronicoSafra) reads the host's queries, names and checks the file and marks
// the batch.
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>

#include "remessa/EscritorSequencial.h"
#include "remessa/LinhaDados.h"

namespace bankfiles::remessa {

// Messages of this layout's check of one item: a modality must be given.
QStringList ValidaItemSafra(const LinhaDados &item);

// The detail form of a Safra modality code: account credit, DOC or TED ("CC", "DOC", "TED"),
// cheque ("CHQ"), boleto (any other code, such as "COB" and "CAB").
enum class FormaSafra { Conta, Cheque, Boleto };
FormaSafra FormaPagamentoSafra(const QString &modalidade);

class EscritorSafra : public EscritorSequencial {
public:
    EscritorSafra(const LinhaDados &pagamento, const LinhaDados &parametro, const QDateTime &agora,
                  std::function<void(const QString &)> grava);

    void item(const LinhaDados &item);  // writes the header first, once
    void fecha();                        // the trailer

    qint64 acrescimosCentavos = 0;  // charges of the boleto items
    qint64 deducoesCentavos = 0;    // deductions of the boleto items

private:
    void cabecalho() override;

    cnab::Registros m_registros;  // the detail records, reused from item to item
};

}  // namespace bankfiles::remessa
