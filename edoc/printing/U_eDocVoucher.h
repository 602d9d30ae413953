#pragma once
// The return-credit voucher: when an NF-e is the incoming invoice of a customer return whose
// occurrence report chose a credit ('C') not yet used, the customer gets a voucher numbered with
// the incoming invoice's sequence number, worth the invoice's total.
#include "U_Preview.h"

#include <QImage>
#include <QString>

namespace edoc {

class TRelatorioVoucher : public TRelatorio {
public:
    // Reads the voucher of that NF-e (none when it is no such return).
    explicit TRelatorioVoucher(qint64 id_nota_fiscal);

    bool TemVoucher() const { return m_tem; }
    QString TituloRelatorio() const override { return QStringLiteral("Voucher"); }
    int QuantidadePaginas() override { return m_tem ? 1 : 0; }
    QPageLayout LayoutPagina(int pagina) override;
    void DesenhaPagina(QPainter &painter, int pagina) override;

private:
    bool m_tem = false;
    qint64 m_boletim = 0;
    QString m_notaEntrada, m_serieEntrada, m_cupom, m_serieCupom, m_voucher, m_empresa;
    double m_valor = 0;
    QImage m_logo;
};

}  // namespace edoc
