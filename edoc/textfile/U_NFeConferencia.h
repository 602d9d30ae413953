#pragma once
// The conference print of the invoices handed to the NF-e emitter (key list 2): per invoice the
// issuer, the recipient or sender, the tax totals, the carrier and volumes, the instalments, the
// items and the additional data, read from the invoice views.
#include "U_Preview.h"

#include <QImage>
#include <QList>
#include <QMap>
#include <QStringList>

namespace edoc {

class TRelatorioConferenciaNFe : public TRelatorio {
public:
    TRelatorioConferenciaNFe();

    // The invoices of key list 2 (Q_Relatorio).
    int QuantidadeNotas() const { return int(m_notas.size()); }
    QString TituloRelatorio() const override { return QStringLiteral("Conferência NF-e"); }
    int QuantidadePaginas() override { return int(m_paginas.size()); }
    QPageLayout LayoutPagina(int pagina) override;
    void DesenhaPagina(QPainter &painter, int pagina) override;

    static constexpr int kItensPorPagina = 18;

private:
    using TLinha = QMap<QString, QString>;
    struct Nota {
        TLinha dados;
        QList<TLinha> itens, fatura;
    };
    QList<Nota> m_notas;
    QList<QPair<int, int>> m_paginas;  // invoice, part of its items
    QImage m_logo;
};

}  // namespace edoc
