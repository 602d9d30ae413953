#pragma once
// The payment history of a payable title: its settlements (title payments, invoice settlements,
// reversed payments and the reversals themselves), the amounts settled per currency, the amount
// settled outside any payment-modality row, and the printed history.
#include "Currency.h"
#include "U_Preview.h"

#include <QDate>
#include <QList>
#include <QString>

// The history's statement (parameters SEQUENCIAL and HOJE). The first source ends its conditions
// with the marker "/*FILTRO*/".
QString SqlHistoricoPagamento();

struct LinhaHistoricoPagamento {
    int Estorno = 0;  // 1: the movement that reverses a payment
    QString Situacao, Conciliado, Cifra, Documento, Observacao, Usuario;
    QDate Data;
    QString DataCriacao;
    int TipoBaixa = 0;
    QString Banco, Agencia, Conta;
    Currency Bruto, Acrescimos, Descontos, Liquido;
    double Cotacao = 0;
};

struct HistoricoPagamento {
    QList<LinhaHistoricoPagamento> Linhas;
    Currency ValorAberto;     // still to pay, in the title's currency (as its open-value function)
    Currency ValorLiquidado;  // net settled: payments less their reversals
    // A title in a foreign currency: today's rate of its index (0 when there is none) and the
    // open value converted at it, to the cent.
    bool Existe = false;  // the title is stored
    bool Estrangeiro = false;
    Currency Cotacao, ValorAbertoNacional;
    QString CifraTitulo, CifraNacional;
};

// valor x cotação to the cent (half away from zero).
Currency ConverteParaNacional(Currency valor, Currency cotacao);
// The open value as the history shows it: "7.500,00"; for a foreign title its currency, and the
// conversion: "€ 7.500,00 = R$ 41.835,00 à cotação de 5,5780".
QString TextoEmAberto(const HistoricoPagamento &h);

// The history of title `titulo` on the server's date `hoje`; `semModalidade` keeps, of the title
// payments, only those that belong to no payment-modality row.
HistoricoPagamento LeHistoricoPagamento(qint64 titulo, const QDate &hoje, bool semModalidade = false);

// Amounts settled per currency (the summary below the history).
struct ResumoLiquidado {
    Currency Nacional, Estrangeira1, Estrangeira2;
    int ContaMoedaInternacional = 0;
    QString CifraNacional, CifraEstrangeira1, CifraInternacional1, CifraInternacional2;
};
ResumoLiquidado LeResumoLiquidado(qint64 titulo);

// The gross amount settled on the title outside any payment-modality row (reversals subtracted).
Currency ValorBaixadoSemModalidade(qint64 titulo, const QDate &hoje);

// The captions of the settled lines of the summary: "Liquidado", "Liquidado (US$) ", ... ; an
// empty caption hides its line.
struct LegendasResumo {
    QString Nacional, Estrangeira1, Estrangeira2, Painel;
};
LegendasResumo LegendasDoResumo(const ResumoLiquidado &r, const QString &cifraTitulo, bool estrangeiro);

// "Histórico Pagamento": the title's data in the header, one line per history row, the summary.
struct CabecalhoHistorico {
    QString Empresa, Numero, Fornecedor;
    QDate Vencimento;
    Currency Valor, ValorLiquido;
};
class TRelatorioHistoricoPagamento : public TRelatorio {
public:
    TRelatorioHistoricoPagamento(CabecalhoHistorico cabecalho, HistoricoPagamento historico, ResumoLiquidado resumo,
                                 LegendasResumo legendas);
    QString TituloRelatorio() const override { return QStringLiteral("Histórico Pagamento"); }
    int QuantidadePaginas() override;
    QPageLayout LayoutPagina(int pagina) override;
    void DesenhaPagina(QPainter &painter, int pagina) override;

private:
    static constexpr int kLinhasPorPagina = 40;
    CabecalhoHistorico m_cab;
    HistoricoPagamento m_hist;
    ResumoLiquidado m_resumo;
    LegendasResumo m_legendas;
};

// "Im&prime" of the history page: information "Não há Dados para Imprimir! " for an empty
// history, else the report in the preview.
void ImprimeHistoricoPagamento(qint64 titulo);
