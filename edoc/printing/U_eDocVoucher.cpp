// The return-credit voucher of an incoming return invoice.
#include "U_eDocVoucher.h"

#include "Format.h"
#include "TField.h"
#include "TQuery.h"
#include "U_ERP_Consultas.h"
#include "U_Relatorio_Default.h"

#include <QPainter>

namespace edoc {

namespace {

// QVoucher: the incoming invoice of the return, the returned outgoing invoice (or coupon) and the
// voucher's number, only while the credit is unused.
const char *const kVoucher = R"SQL(
SELECT NE.NOTA_ENTRADA, NE.SERIE, NE.VALOR_TOTAL,
       NS.NOTA_SAIDA, NS.SERIE AS SERIE_SAIDA, NE.SEQUENCIAL_NOTA_ENTRADA, E.RAZAO_SOCIAL AS EMPRESA
  FROM ERP_MAT.NOTA_ENTRADA NE
  JOIN ERP_VEN.BOLETIM_OCORRENCIA_DEV B ON B.ID_BOLETIM_OCORRENCIA_DEV = NE.ID_BOLETIM_OCORRENCIA_DEV
  LEFT JOIN ERP_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_NOTA_SAIDA = B.SEQUENCIAL_NOTA_SAIDA
  LEFT JOIN ERP_FIS.EMPRESA E ON E.CODIGO_EMPRESA = NE.CODIGO_EMPRESA
 WHERE NE.ID_NOTA_FISCAL IN (SELECT NUMERO FROM ERP.CLAUSULA_IN WHERE CHAVE = 1)
   AND B.OPCAO_DEVOLUCAO = 'C' AND coalesce(B.VOUCHER_UTILIZADO, 0) = 0
 ORDER BY NE.SEQUENCIAL_NOTA_ENTRADA)SQL";

constexpr double kLargura = 794, kMargem = 40;

}  // namespace

TRelatorioVoucher::TRelatorioVoucher()
{
    TQuery QVoucher;
    QVoucher.SQL.SetText(QString::fromUtf8(kVoucher));
    QVoucher.Open();
    for (; !QVoucher.Eof(); QVoucher.Next()) {
        auto c = [&](const char *nome) { return QVoucher.FieldByName(QString::fromLatin1(nome)); };
        m_vouchers << Voucher{c("NOTA_ENTRADA")->AsString(), c("SERIE")->AsString(), c("NOTA_SAIDA")->AsString(),
                              c("SERIE_SAIDA")->AsString(), c("SEQUENCIAL_NOTA_ENTRADA")->AsString(), c("EMPRESA")->AsString(),
                              c("VALOR_TOTAL")->AsFloat()};
    }
    if (m_vouchers.isEmpty())
        return;
    // The logo is loaded once; without one (or when it cannot be read) the voucher prints without.
    try {
        if (auto logo = LogotipoEmpresa())
            m_logo = *logo;
    } catch (...) {
    }
}

QPageLayout TRelatorioVoucher::LayoutPagina(int)
{
    return QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF());
}

void TRelatorioVoucher::DesenhaPagina(QPainter &p, int pagina)
{
    using erp::relatorio::FonteRelatorio;
    const Voucher &v = m_vouchers.at(pagina);
    const double w = kLargura - 2 * kMargem;
    p.drawRect(QRectF(kMargem, 30, w, 230));
    if (!m_logo.isNull())
        p.drawImage(QRectF(kMargem + 10, 40, 120, 60), m_logo);
    p.setFont(FonteRelatorio(10));
    p.drawText(QRectF(kMargem + 140, 40, w - 150, 18), Qt::AlignLeft, v.empresa);
    p.setFont(FonteRelatorio(18, true));
    p.drawText(QRectF(kMargem, 70, w, 30), Qt::AlignHCenter, QStringLiteral("VOUCHER"));
    auto linha = [&](double y, const QString &r1, const QString &v1, const QString &r2, const QString &v2) {
        p.setFont(FonteRelatorio(10, true));
        p.drawText(QRectF(kMargem + 20, y, 170, 18), Qt::AlignLeft, r1);
        p.drawText(QRectF(kMargem + 400, y, 60, 18), Qt::AlignLeft, r2);
        p.setFont(FonteRelatorio(10));
        p.drawText(QRectF(kMargem + 190, y, 200, 18), Qt::AlignLeft, v1);
        p.drawText(QRectF(kMargem + 460, y, 200, 18), Qt::AlignLeft, v2);
    };
    linha(120, QStringLiteral("Número Nota Entrada:"), v.notaEntrada, QStringLiteral("Série:"), v.serieEntrada);
    linha(145, QStringLiteral("Cupom:"), v.cupom, QStringLiteral("Série:"), v.serieCupom);
    linha(170, QStringLiteral("Número Voucher:"), v.voucher, QString(), QString());
    p.setFont(FonteRelatorio(14, true));
    p.drawText(QRectF(kMargem, 205, w, 26), Qt::AlignHCenter,
               QStringLiteral("R$ ") + FormatFloat(QStringLiteral("#,##0.00"), v.valor));
}

}  // namespace edoc
