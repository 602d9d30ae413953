#pragma once
// Payment receipts that read the title settlements: layouts B and E (what the party paid, E with
// the due dates), C and D (the payments of one day, with the payment descriptions) and F (the
// payment lines and the observation). Titles are the keys of key list 0; a party (the title's
// customer when it has one, else its supplier) gets one receipt for its settled titles and one
// for its open ones.
#include "C_Filter.h"
#include "Currency.h"
#include "U_Preview.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

class TDateEdit;

struct ReciboParte {
    QString TipoParte;          // 'F' supplier, 'C' customer
    qint64 CodigoParte = 0;
    bool BaixaLiquidada = false;
    QString AtualEmissao;       // "07 de março de 2026"
    QString Empresa, CidadeEmpresa;
    QString Parte, Endereco, Cidade, Uf, Cnpj, Fone;
    QString Numeros, Emissoes, Vencimentos, Observacao;
    Currency ValorTotal, ValorTitulo, ValorLiquido;
    // filled for the layout being printed
    Currency ValorPago;
    QStringList FormasPagamento;  // layout F: four texts per payment, joined by two blanks
    QString TextoReferente;       // layouts C and D
    QStringList Descricoes;       // layouts C and D
    QList<std::pair<QString, QString>> Observacoes;  // layout C: title text (or blank), observation
    Currency ValorRecibo;         // the amount printed and in words
};

// The receipts of key list 0 on `data` (empty: the server's date); `comPagamentoNaData` keeps only
// titles with a title payment on that day (layouts C and D).
QList<ReciboParte> LeRecibosParte(const QDate &data, bool comPagamentoNaData);
// What was paid on the party's titles of key list 0: payments, invoice settlements, reversals
// (the reversed payment counts, its reversal is subtracted) and rebate occurrences.
Currency ValorPagoParte(const QString &tipoParte, qint64 codigo);
// The payment lines of layout F.
QStringList FormasPagamentoParte(const QString &tipoParte, qint64 codigo);

struct PagamentoDoDia {
    QDate DataPagamento, DataBaixa;
    Currency TotalValorLiquido;
    int QtdBaixas = 0;
    QString NumeroTitulo, Observacao, Descricao;
};
// The party's title and invoice payments on `data` of settlement types that pay (B, C, D).
QList<PagamentoDoDia> HistoricoPagamentoParte(const QString &tipoParte, qint64 codigo, const QDate &data);
// The latest day title `titulo` received such a payment (invalid: none).
QDate UltimoPagamentoTitulo(qint64 titulo);
// Layout C/D step: the text, amount, descriptions and observations from the day's payments.
void PreparaReciboDoDia(ReciboParte &r, const QDate &data, int maxDescricoes);

// "Informe a data": the payment date of layouts C and D.
class TF_Titulo_Pagar_DataPagamento : public TFilter {
    Q_OBJECT
public:
    explicit TF_Titulo_Pagar_DataPagamento(QObject *AOwner);
    TDateEdit *data_pagamento;
    void B_OKClick(TObject *Sender) override;
    void B_CancelaClick(TObject *Sender) override;
};

class TReciboParte : public TRelatorio {
public:
    TReciboParte(const QString &layout, QList<ReciboParte> recibos);
    QString TituloRelatorio() const override { return QStringLiteral("Recibo"); }
    int QuantidadePaginas() override { return int(m_recibos.size()); }
    QPageLayout LayoutPagina(int pagina) override;
    void DesenhaPagina(QPainter &painter, int pagina) override;

private:
    void DesenhaVia(QPainter &p, const ReciboParte &r, int topo, const QString &via);
    QString m_layout;
    QList<ReciboParte> m_recibos;
};

// Layouts B to F from the list's current title `atual` (its number for the messages); key
// list 0 already holds the chosen titles. `dialogo` is the list's payment-date dialog.
void ImprimeReciboParte(const QString &layout, qint64 atual, TF_Titulo_Pagar_DataPagamento *dialogo);
