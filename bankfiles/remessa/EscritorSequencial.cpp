/*
 * Hands records to the output callback and keeps the counts and the value total for writers of
 * single-lote files; abre must run before the first detail so that the header is record 1.
 */
#include "remessa/EscritorSequencial.h"

namespace bankfiles::remessa {

QDate DataPagamentoRemessa(const LinhaDados &pagamento)
{
    const auto d = pagamento.data(ERP_COLUNA("data_pagamento"));
    if (!d)
        throw cnab::ErroCampo(QStringLiteral("A coluna data_pagamento está vazia e deveria conter uma data"));
    return *d;
}

EscritorSequencial::EscritorSequencial(const LinhaDados &pagamento, const LinhaDados &parametro,
                                       const QDateTime &agora, std::function<void(const QString &)> grava)
    : m_pag(pagamento), m_par(parametro), m_agora(agora), m_dataPagamento(DataPagamentoRemessa(pagamento)),
      m_grava(std::move(grava))
{
}

void EscritorSequencial::abre()
{
    if (m_aberto)
        return;
    // m_aberto changes only after the header succeeded, so cabecalho must not call abre itself.
    cabecalho();
    m_aberto = true;
}

void EscritorSequencial::grava(const QString &registro)
{
    // Counted after the hand-over, so proximoSequencial still gives this record's number while it
    // is being built.
    m_grava(registro);
    ++m_registros;
}

void EscritorSequencial::gravaDetalhe(const cnab::Registro &r, qint64 valorPagamentoCentavos)
{
    grava(r.text());
    ++quantidadeDetalhes;
    valorGeradoCentavos += valorPagamentoCentavos;
}

}  // namespace bankfiles::remessa
