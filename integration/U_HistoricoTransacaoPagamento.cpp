#include "U_HistoricoTransacaoPagamento.h"

#include "DBGrids.h"
#include "TDataSource.h"
#include "TField.h"
#include "TParams.h"
#include "TQuery.h"

#include <QHeaderView>
#include <QVBoxLayout>

QPointer<TF_HistoricoTransacaoPagamento> F_HistoricoTransacaoPagamento;

TF_HistoricoTransacaoPagamento::TF_HistoricoTransacaoPagamento(QObject *AOwner) : TF_Single_Form5(AOwner)
{
    SetName(QStringLiteral("F_HistoricoTransacaoPagamento"));
    SetCaption(QStringLiteral("Histórico Transação Pagamento"));
    Q_HistoricoTransacaoPagamento = new TQuery(QStringLiteral("Q_HistoricoTransacaoPagamento"));
    Q_HistoricoTransacaoPagamento->SQL.SetText(QStringLiteral(
        "SELECT CASE h.operacao WHEN 'A' THEN 'Pré-Autorização Crédito' WHEN 'C' THEN 'Cancelamento'\n"
        "            WHEN 'P' THEN 'Consulta Pré-Autorização' WHEN 'F' THEN 'Consulta Faturamento'\n"
        "            WHEN 'V' THEN 'Captura de Valor' END AS operacao,\n"
        "       h.data, h.data_evento, h.vigencia_autorizacao AS vigencia, h.valor,\n"
        "       CASE h.status WHEN 1 THEN 'Pendente' WHEN 2 THEN 'Pago' WHEN 3 THEN 'Negado' WHEN 4 THEN 'Expirado'\n"
        "            WHEN 5 THEN 'Cancelado' WHEN 6 THEN 'Não Finalizado' WHEN 7 THEN 'Autorizado'\n"
        "            ELSE 'Chargeback' END AS status,\n"
        "       m.significado AS motivo\n"
        "  FROM erp_ven.historico_transacao_cartao h\n"
        "  LEFT JOIN erp_ven.motivo_autorizacao_pagamento m ON m.codigo_resposta = h.motivo\n"
        " WHERE h.sequencial_pedido = :SEQUENCIAL_PEDIDO\n"
        " ORDER BY h.data, h.data_evento, h.id_historico_transacao_cartao"));
    DS_HistoricoTransacaoPagamento = new TDataSource(Q_HistoricoTransacaoPagamento);
    DBGrid1 = new TDBGrid(this, QStringLiteral("DBGrid1"));
    DBGrid1->SetDataSource(DS_HistoricoTransacaoPagamento);
    const QList<QPair<QString, QString>> colunas = {
        {QStringLiteral("OPERACAO"), QStringLiteral("Operação")}, {QStringLiteral("DATA"), QStringLiteral("Data")},
        {QStringLiteral("DATA_EVENTO"), QStringLiteral("Data Evento")}, {QStringLiteral("VIGENCIA"), QStringLiteral("Vigência")},
        {QStringLiteral("VALOR"), QStringLiteral("Valor")}, {QStringLiteral("STATUS"), QStringLiteral("Status")},
        {QStringLiteral("MOTIVO"), QStringLiteral("Motivo")}};
    for (const auto &c : colunas)
        DBGrid1->AddColumn(c.first, c.second)->ReadOnly = true;
    DBGrid1->SetReadOnly(true);
    DBGrid1->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
    ClientLayout()->addWidget(DBGrid1, 1);
    resize(800, 360);
}

TF_HistoricoTransacaoPagamento::~TF_HistoricoTransacaoPagamento()
{
    DBGrid1->SetDataSource(nullptr);
    delete DS_HistoricoTransacaoPagamento;
    delete Q_HistoricoTransacaoPagamento;
}

void TF_HistoricoTransacaoPagamento::FormShow(TObject *Sender)
{
    TF_Single_Form5::FormShow(Sender);
    Q_HistoricoTransacaoPagamento->Close();
    Q_HistoricoTransacaoPagamento->ParamByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->SetAsLargeInt(qint64(m_pedido));
    Q_HistoricoTransacaoPagamento->Open();
    Q_HistoricoTransacaoPagamento->FieldByName(QStringLiteral("VALOR"))->SetDisplayFormat(QStringLiteral(",0.00"));
}
