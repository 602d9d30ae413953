#pragma once
// "Ordem de Entrega": the delivery order of a load list on A4 pages, drawn from the panel's
// Q_Ordem_Carregamento (one row per invoice item): the company and the load list on every page,
// per load list the client, the delivery place, carrier, driver and vehicle, the items, and at
// its end the date in words, the declaration of receipt and the signatures.
#include "U_Preview.h"

#include <QImage>
#include <QList>
#include <memory>

class TQuery;

namespace notas {

class TRelatorioOrdemEntrega : public TRelatorio {
public:
    explicit TRelatorioOrdemEntrega(TQuery &ordem);
    QString TituloRelatorio() const override { return QStringLiteral("Ordem de Entrega"); }
    int QuantidadePaginas() override;
    QPageLayout LayoutPagina(int pagina) override;
    void DesenhaPagina(QPainter &painter, int pagina) override;

private:
    struct Pagina {
        int primeira = 0, ultima = 0;  // 0-based rows drawn on the page
        bool abreGrupo = false, fechaGrupo = false;
    };
    void Desenha(QPainter &painter, const Pagina &p);
    void Prepara();
    TQuery &m_ordem;
    QList<Pagina> m_paginas;
    bool m_preparado = false;
    std::unique_ptr<QImage> m_logo;
};

// The statement of the delivery order's rows (the items of the invoices in key list 0).
QString SqlOrdemEntrega();
// Opens `ordem` (the statement above) and shows the delivery order in the preview window.
void MostraOrdemEntrega(TQuery &ordem);
void MostraOrdemEntrega();

}  // namespace notas
