#pragma once
// The return-credit vouchers: when an NF-e is the incoming invoice of a customer return whose
// occurrence report chose a credit ('C') not yet used, the customer gets a voucher numbered with
// the incoming invoice's sequence number, worth the invoice's total. One page per voucher of the
// selected NF-e (key list 1), every one of them, not only the last.
#include "U_Preview.h"

#include <QImage>
#include <QList>
#include <QString>

namespace edoc {

class TRelatorioVoucher : public TRelatorio {
public:
    // Reads the vouchers of the NF-e in key list 1 (none when no selected NF-e is such a return).
    TRelatorioVoucher();

    bool TemVoucher() const { return !m_vouchers.isEmpty(); }
    QString TituloRelatorio() const override { return QStringLiteral("Voucher"); }
    int QuantidadePaginas() override { return int(m_vouchers.size()); }
    QPageLayout LayoutPagina(int pagina) override;
    void DesenhaPagina(QPainter &painter, int pagina) override;

private:
    struct Voucher {
        QString notaEntrada, serieEntrada, cupom, serieCupom, voucher, empresa;
        double valor = 0;
    };
    QList<Voucher> m_vouchers;
    QImage m_logo;
};

}  // namespace edoc
