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
SELECT B.ID_BOLETIM_OCORRENCIA_DEV, NE.NOTA_ENTRADA, NE.SERIE, NE.VALOR_TOTAL,
       NS.NOTA_SAIDA, NS.SERIE AS SERIE_SAIDA, NE.SEQUENCIAL_NOTA_ENTRADA, E.RAZAO_SOCIAL AS EMPRESA
  FROM ERP_MAT.NOTA_ENTRADA NE
  JOIN ERP_VEN.BOLETIM_OCORRENCIA_DEV B ON B.ID_BOLETIM_OCORRENCIA_DEV = NE.ID_BOLETIM_OCORRENCIA_DEV
  LEFT JOIN ERP_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_NOTA_SAIDA = B.SEQUENCIAL_NOTA_SAIDA
  LEFT JOIN ERP_FIS.EMPRESA E ON E.CODIGO_EMPRESA = NE.CODIGO_EMPRESA
 WHERE NE.ID_NOTA_FISCAL = :ID_NOTAFISCAL
   AND B.OPCAO_DEVOLUCAO = 'C' AND coalesce(B.VOUCHER_UTILIZADO, 0) = 0)SQL";

constexpr double kLargura = 794, kMargem = 40;

}  // namespace

TRelatorioVoucher::TRelatorioVoucher(qint64 id_nota_fiscal)
{
    TQuery QVoucher;
    QVoucher.SQL.SetText(QString::fromUtf8(kVoucher));
    QVoucher.ParamByName(QStringLiteral("ID_NOTAFISCAL"))->SetAsLargeInt(id_nota_fiscal);
    QVoucher.Open();
    if (QVoucher.IsEmpty())
        return;
    m_tem = true;
    m_boletim = QVoucher.FieldByName(QStringLiteral("ID_BOLETIM_OCORRENCIA_DEV"))->AsLargeInt();
    m_notaEntrada = QVoucher.FieldByName(QStringLiteral("NOTA_ENTRADA"))->AsString();
    m_serieEntrada = QVoucher.FieldByName(QStringLiteral("SERIE"))->AsString();
    m_cupom = QVoucher.FieldByName(QStringLiteral("NOTA_SAIDA"))->AsString();
    m_serieCupom = QVoucher.FieldByName(QStringLiteral("SERIE_SAIDA"))->AsString();
    m_voucher = QVoucher.FieldByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->AsString();
    m_valor = QVoucher.FieldByName(QStringLiteral("VALOR_TOTAL"))->AsFloat();
    m_empresa = QVoucher.FieldByName(QStringLiteral("EMPRESA"))->AsString();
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

void TRelatorioVoucher::DesenhaPagina(QPainter &p, int)
{
    using erp::relatorio::FonteRelatorio;
    const double w = kLargura - 2 * kMargem;
    p.drawRect(QRectF(kMargem, 30, w, 230));
    if (!m_logo.isNull())
        p.drawImage(QRectF(kMargem + 10, 40, 120, 60), m_logo);
    p.setFont(FonteRelatorio(10));
    p.drawText(QRectF(kMargem + 140, 40, w - 150, 18), Qt::AlignLeft, m_empresa);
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
    linha(120, QStringLiteral("Número Nota Entrada:"), m_notaEntrada, QStringLiteral("Série:"), m_serieEntrada);
    linha(145, QStringLiteral("Cupom:"), m_cupom, QStringLiteral("Série:"), m_serieCupom);
    linha(170, QStringLiteral("Número Voucher:"), m_voucher, QString(), QString());
    p.setFont(FonteRelatorio(14, true));
    p.drawText(QRectF(kMargem, 205, w, 26), Qt::AlignHCenter,
               QStringLiteral("R$ ") + FormatFloat(QStringLiteral("#,##0.00"), m_valor));
}

}  // namespace edoc
