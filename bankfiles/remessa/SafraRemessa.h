#pragma once
// Banco Safra's supplier-payment remittance (400-position records), without the database: the
// writer of the records from typed rows. The item checks are the frame's common ones. The frame
// (U_GeraPagamentoEletronicoSafra) reads the host's queries, names and checks the file and marks
// the batch.
#include <QDateTime>
#include <QString>
#include <QStringList>

#include <functional>

#include "remessa/LinhaDados.h"

namespace bankfiles::remessa {

// Messages of this layout's check of one item: a modality must be given.
QStringList ValidaItemSafra(const LinhaDados &item);

// The detail form of a Safra modality code: account credit, DOC or TED ("CC", "DOC", "TED"),
// cheque ("CHQ"), boleto (any other code, such as "COB" and "CAB").
enum class FormaSafra { Conta, Cheque, Boleto };
FormaSafra FormaPagamentoSafra(const QString &modalidade);

class EscritorSafra {
public:
    EscritorSafra(const LinhaDados &pagamento, const LinhaDados &parametro, const QDateTime &agora,
                  std::function<void(const QString &)> grava);

    void item(const LinhaDados &item);  // writes the header first, once
    void fecha();                        // the trailer

    qint64 quantidadeDetalhes = 0;
    qint64 valorGeradoCentavos = 0;
    qint64 acrescimosCentavos = 0;  // charges of the boleto items
    qint64 deducoesCentavos = 0;    // deductions of the boleto items

private:
    void grava(const QString &registro);
    void cabecalho();

    const LinhaDados &m_pag;
    const LinhaDados &m_par;
    QDateTime m_agora;
    std::function<void(const QString &)> m_grava;
    QDate m_dataPagamento;
    bool m_aberto = false;
    qint64 m_registros = 0;
};

}  // namespace bankfiles::remessa
