#pragma once
// TF_DigitacaoPedidoParametroRelatorio ("Impressão de Pedidos"): prints the orders the order list
// put in key list 2, one block per order with its items, in the layout and page format chosen:
// "Venda" and "Distribuição" as page reports (preview, printer or PDF), "Venda (Matricial)" on
// the dot-matrix printer.
#include "C_Print_Form5.h"
#include "U_Preview.h"

#include <QString>
#include <QVariantMap>

#include <vector>

class TCheckBox;
class TLabel;
class TQuery;
class TRadioGroup;
class TRDprint;

namespace pedidos {

// One order to print with its items, as the report reads them.
struct ItemImpresso {
    QVariantMap campos;
};
struct PedidoImpresso {
    QVariantMap campos;
    std::vector<ItemImpresso> itens;
};

// The orders in key list 2 (only those not yet printed when `somenteNaoImpressos`), sorted by key.
std::vector<PedidoImpresso> LePedidos(bool somenteNaoImpressos);

// ModeloB: the "B" model of the companies whose orders print on it (never chosen on screen).
enum class Layout { Venda = 0, Matricial = 1, Distribuicao = 2, ModeloB = 3 };
enum class Formato { Continuo = 0, UmPorPagina = 1, DoisPorPagina = 2 };

// The banded report of the orders.
class TRelatorioPedidos : public TRelatorio {
public:
    TRelatorioPedidos(std::vector<PedidoImpresso> pedidos, Layout layout, Formato formato);
    QString TituloRelatorio() const override { return QStringLiteral("Pedidos de Venda"); }
    int QuantidadePaginas() override;
    QPageLayout LayoutPagina(int pagina) override;
    void DesenhaPagina(QPainter &painter, int pagina) override;

    // Where each order starts: page (0-based) of every order, in order.
    std::vector<int> PaginasDosPedidos();

private:
    struct Trecho {
        int pedido = 0;
        int primeiroItem = 0, ultimoItem = -1;  // items drawn in this stretch
        bool cabecalho = true, rodape = true;   // order header / totals and notes drawn here
        int y = 0;
    };
    void Prepara();
    int AlturaCabecalho() const;
    int AlturaRodape(const PedidoImpresso &p) const;
    void DesenhaTrecho(QPainter &painter, const Trecho &t) const;

    std::vector<PedidoImpresso> m_pedidos;
    Layout m_layout;
    Formato m_formato;
    bool m_preparado = false;
    std::vector<std::vector<Trecho>> m_paginas;
    QString m_impressao;
    bool m_divergencia = false;
};

// The dot-matrix layout of the orders on an open job (33 lines a page for one order a page, 66
// for two): one block per order with its items, a continuation page when they do not fit.
void ImprimeMatricial(TRDprint &rd, const std::vector<PedidoImpresso> &pedidos, Formato formato);

}  // namespace pedidos

class TF_DigitacaoPedidoParametroRelatorio : public TF_Print_Form5 {
    Q_OBJECT
public:
    explicit TF_DigitacaoPedidoParametroRelatorio(QObject *AOwner);
    ~TF_DigitacaoPedidoParametroRelatorio() override;

    TLabel *Label2;  // the company name
    TRadioGroup *RadioGroup1;  // "Layout"
    TRadioGroup *RadioGroup2;  // "Formato Página"
    TCheckBox *CheckBox2;      // "Somente Pedidos não Impressos"
    int vQtdePedidos = 0;
    // The list's current order prints on the "B" model (read when the form is shown): the layout
    // and page choices are locked to "Venda", one a page.
    bool ModeloB = false;

    void FormShow(TObject *Sender) override;
    void B_VisualizaClick(TObject *Sender) override;
    void B_ImprimeClick(TObject *Sender) override;
    void RadioGroup1Click(TObject *Sender);
    void RadioGroup2Click(TObject *Sender);

    // The chosen banded layout written to a PDF file.
    void GravaPDF(const QString &arquivo);

private:
    void Imprime(bool visualiza);
    pedidos::Layout LayoutEscolhido() const;
};
