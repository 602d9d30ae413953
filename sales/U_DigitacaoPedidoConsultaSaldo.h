#pragma once
// TF_DigitacaoPedidoConsultaSaldo ("Consulta Saldo Estoque"): the quantities of each product
// allotted for sale on the order list's day to the user's sales region or sales team (by the
// company's order filter), how much was sold and what is left; "&Imprime" previews them.
#include "C_Single_Form5.h"
#include "U_Preview.h"

class TDataSource;
class TDBGrid;
class TQuery;
class TSpeedButton;

class TF_DigitacaoPedidoConsultaSaldo : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_DigitacaoPedidoConsultaSaldo(QObject *AOwner);
    ~TF_DigitacaoPedidoConsultaSaldo() override;

    // "R" region view, "E" team view (the company's FILTRO_DIGITACAO_PEDIDO).
    QString vFiltro_digitacao_pedido;
    TQuery *Q_ConsultaEstoqueR, *Q_ConsultaEstoqueE;
    TDataSource *DS_Consulta;
    TDBGrid *cxGrid;
    TSpeedButton *SpeedButton1;  // "&Imprime"

    void FormShow(TObject *Sender) override;
    void SpeedButton1Click(TObject *Sender);
    // The query of the view shown (nullptr for another filter value).
    TQuery *Consulta() const;
};

// The printed stock balance of a view's rows.
class TRelatorioSaldoEstoque : public TRelatorio {
public:
    TRelatorioSaldoEstoque(TQuery *consulta, bool regiao) : m_consulta(consulta), m_regiao(regiao) {}
    QString TituloRelatorio() const override { return QStringLiteral("Saldo Estoque"); }
    int QuantidadePaginas() override;
    QPageLayout LayoutPagina(int pagina) override;
    void DesenhaPagina(QPainter &painter, int pagina) override;

private:
    TQuery *m_consulta;
    bool m_regiao;
};
