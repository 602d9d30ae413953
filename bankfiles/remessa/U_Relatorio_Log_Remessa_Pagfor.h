#pragma once
// The problem report of a remittance run, "Inconsistências Arquivo Remessa Pag-For": the rows of
// erp_fin.log_remessa_pagfor of the run with the title number and the supplier name. Its page
// is rendered through the bank files' interaction seam (the report preview of the host, text
// on the command line).
#include <QList>
#include <QString>
#include <QStringList>
#include <QtGlobal>

struct LinhaRelatorioLogRemessa {
    QString SEQUENCIAL_TITULO_PAGAR, NUMERO_TITULO, CODIGO_FORNECEDOR, RAZAO_SOCIAL, OBSERVACAO;
};

class TF_Relatorio_Log_Remessa_Pagfor {
public:
    static QString Titulo() { return QStringLiteral("Inconsistências Arquivo Remessa Pag-For"); }
    QString QRLabel2, QRLabel3, QRLabel11;  // "Empresa: ...", "Data Pagamento: ...", "Número Pagamento: ..."

    // The rows of the run (Q_Relatorio): every log row of `execucao`, outer-joined to the title
    // and to the title's supplier.
    static QList<LinhaRelatorioLogRemessa> Q_Relatorio(qint64 execucao);
    // Title band and heading, then one line per row.
    QStringList Cabecalho() const;
    static QStringList Detalhe(const QList<LinhaRelatorioLogRemessa> &linhas);
    // Reads the rows and shows the preview.
    void Preview(qint64 execucao) const;
};
