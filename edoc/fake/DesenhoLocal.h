#pragma once
// The drawing the local service's prints share (DANFE, DACTE, DAMDFE, the coupons' receipts): how
// a fiscal print writes values (amounts, documents, postal codes, dates, the access key in groups
// of four) and the pen that draws boxes, captioned fields and the key's Code 128 on a page in
// millimetres.
#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QString>
#include <QStringList>

#include <memory>

#include <zint.h>

namespace edoc::local::desenho {

// ---- how a fiscal print writes values ----------------------------------------------------------

// A decimal of the XML ("1234.5") written with `casas` decimals, thousands with a point and the
// decimals after a comma ("1.234,50"); digits only, no floating point on the way.
inline QString Numero(const QString &valor, int casas = 2)
{
    QString v = valor.trimmed();
    if (v.isEmpty())
        v = QStringLiteral("0");
    const bool negativo = v.startsWith(QLatin1Char('-'));
    if (negativo)
        v.remove(0, 1);
    const int ponto = v.indexOf(QLatin1Char('.'));
    QString inteiro = ponto < 0 ? v : v.left(ponto);
    QString fracao = ponto < 0 ? QString() : v.mid(ponto + 1);
    if (inteiro.isEmpty())
        inteiro = QStringLiteral("0");
    fracao = fracao.leftJustified(casas, QLatin1Char('0'), true);
    for (qsizetype i = inteiro.size() - 3; i > 0; i -= 3)
        inteiro.insert(i, QLatin1Char('.'));
    return (negativo ? QStringLiteral("-") : QString()) + inteiro + (casas > 0 ? QLatin1Char(',') + fracao : QString());
}

inline QString Cnpj(const QString &d)
{
    if (d.size() == 14)
        return QStringLiteral("%1.%2.%3/%4-%5").arg(d.mid(0, 2), d.mid(2, 3), d.mid(5, 3), d.mid(8, 4), d.mid(12, 2));
    if (d.size() == 11)
        return QStringLiteral("%1.%2.%3-%4").arg(d.mid(0, 3), d.mid(3, 3), d.mid(6, 3), d.mid(9, 2));
    return d;
}

inline QString Cep(const QString &c) { return c.size() == 8 ? c.left(5) + QLatin1Char('-') + c.mid(5) : c; }

// The date ("dd/mm/yyyy") and the time ("hh:mm:ss") of an XML date and time.
inline QString Data(const QString &dh)
{
    const QString d = dh.left(10);
    return d.size() == 10 && d.at(4) == QLatin1Char('-') ? d.mid(8, 2) + QLatin1Char('/') + d.mid(5, 2) + QLatin1Char('/') + d.left(4) : dh;
}
inline QString Hora(const QString &dh) { return dh.size() >= 19 ? dh.mid(11, 8) : QString(); }

// The key in groups of four digits, as the DANFE prints it.
inline QString ChaveAgrupada(const QString &chave)
{
    QStringList grupos;
    for (qsizetype i = 0; i < chave.size(); i += 4)
        grupos << chave.mid(i, 4);
    return grupos.join(QLatin1Char(' '));
}

// ---- drawing (millimetres) ----------------------------------------------------------

class TDesenho {
public:
    TDesenho(QPainter &p, double pontosPorMm) : m_p(p), m_k(pontosPorMm) {}

    QRectF mm(double x, double y, double w, double h) const { return {x * m_k, y * m_k, w * m_k, h * m_k}; }

    void fonte(double pontos, bool negrito = false)
    {
        QFont f(QStringLiteral("DejaVu Sans"));
        f.setStyleHint(QFont::SansSerif);
        f.setPointSizeF(pontos);
        f.setBold(negrito);
        // No ligatures ("fi" drawn as one glyph): the text copied or searched in the PDF reads
        // as written.
        f.setStyleStrategy(QFont::PreferNoShaping);
        m_p.setFont(f);
    }
    void caixa(double x, double y, double w, double h)
    {
        m_p.setPen(QPen(Qt::black, 0.2 * m_k));
        m_p.setBrush(Qt::NoBrush);
        m_p.drawRect(mm(x, y, w, h));
    }
    void linha(double x1, double y1, double x2, double y2)
    {
        m_p.setPen(QPen(Qt::black, 0.2 * m_k));
        m_p.drawLine(QPointF(x1 * m_k, y1 * m_k), QPointF(x2 * m_k, y2 * m_k));
    }
    // Text fitted to its box: shrunk to the box's width down to 4.5 points, then elided.
    void texto(double x, double y, double w, double h, const QString &t, int alinha = Qt::AlignLeft | Qt::AlignVCenter,
               double pontos = 7, bool negrito = false)
    {
        fonte(pontos, negrito);
        QRectF r = mm(x + 0.6, y, w - 1.2, h);
        double tamanho = pontos;
        while (tamanho > 4.5 && QFontMetricsF(m_p.font(), m_p.device()).horizontalAdvance(t) > r.width()) {
            tamanho -= 0.5;
            fonte(tamanho, negrito);
        }
        const QString visto = QFontMetricsF(m_p.font(), m_p.device()).elidedText(t, Qt::ElideRight, r.width());
        m_p.setPen(Qt::black);
        m_p.drawText(r, alinha, visto);
    }
    // A column's caption whole, on as many lines as it needs (a narrow column breaks it at its
    // blanks rather than cut it).
    void rotulo(double x, double y, double w, double h, const QString &t)
    {
        const QRectF r = mm(x + 0.3, y, w - 0.6, h);
        double tamanho = 5;
        fonte(tamanho, true);
        while (tamanho > 3.5 && QFontMetricsF(m_p.font(), m_p.device()).horizontalAdvance(t) > r.width()) {
            tamanho -= 0.25;
            fonte(tamanho, true);
        }
        m_p.setPen(Qt::black);
        m_p.drawText(r, Qt::AlignCenter | Qt::TextWordWrap, t);
    }
    // A text of several lines in its box, from the top.
    void paragrafo(double x, double y, double w, double h, const QString &t, double pontos = 6.5)
    {
        fonte(pontos);
        m_p.setPen(Qt::black);
        m_p.drawText(mm(x + 0.8, y, w - 1.6, h), Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, t);
    }
    // A field of the DANFE: its caption at the top of the box, its value below.
    void campo(double x, double y, double w, double h, const QString &titulo, const QString &valor,
               int alinha = Qt::AlignLeft | Qt::AlignVCenter, double pontos = 8)
    {
        caixa(x, y, w, h);
        texto(x, y + 0.2, w, 2.6, titulo, Qt::AlignLeft | Qt::AlignTop, 5);
        texto(x, y + 2.6, w, h - 2.8, valor, alinha, pontos);
    }
    void tituloBloco(double x, double y, const QString &t) { texto(x - 0.6, y, 150, 3.2, t, Qt::AlignLeft | Qt::AlignVCenter, 6.5, true); }

    // The key's Code 128 (set C: pairs of digits) with zint, bars as rectangles.
    bool codigoBarras(const QString &dados, double x, double y, double w, double h, QString *erro)
    {
        std::unique_ptr<zint_symbol, void (*)(zint_symbol *)> s(ZBarcode_Create(), ZBarcode_Delete);
        s->symbology = BARCODE_CODE128;
        s->show_hrt = 0;
        s->whitespace_width = 0;
        s->border_width = 0;
        const QByteArray texto = dados.toLatin1();
        if (ZBarcode_Encode(s.get(), reinterpret_cast<const unsigned char *>(texto.constData()), int(texto.size())) >= ZINT_ERROR
            || ZBarcode_Buffer_Vector(s.get(), 0) >= ZINT_ERROR || !s->vector || s->vector->width <= 0) {
            if (erro)
                *erro = QStringLiteral("Código de barras da chave não gerado: %1").arg(QString::fromLatin1(s->errtxt));
            return false;
        }
        const double escala = w / s->vector->width;
        m_p.save();
        m_p.setPen(Qt::NoPen);
        m_p.setBrush(Qt::black);
        for (zint_vector_rect *r = s->vector->rectangles; r; r = r->next)
            m_p.drawRect(mm(x + r->x * escala, y, r->width * escala, h));
        m_p.restore();
        return true;
    }

    // A QR code of `dados` (zint, error correction M), `lado` mm square with its top left at x, y.
    bool codigoQr(const QString &dados, double x, double y, double lado, QString *erro)
    {
        std::unique_ptr<zint_symbol, void (*)(zint_symbol *)> s(ZBarcode_Create(), ZBarcode_Delete);
        s->symbology = BARCODE_QRCODE;
        s->option_1 = 2;  // level M
        s->show_hrt = 0;
        s->whitespace_width = 0;
        s->border_width = 0;
        const QByteArray texto = dados.toUtf8();
        if (ZBarcode_Encode(s.get(), reinterpret_cast<const unsigned char *>(texto.constData()), int(texto.size())) >= ZINT_ERROR
            || ZBarcode_Buffer_Vector(s.get(), 0) >= ZINT_ERROR || !s->vector || s->vector->width <= 0) {
            if (erro)
                *erro = QStringLiteral("QR Code não gerado: %1").arg(QString::fromLatin1(s->errtxt));
            return false;
        }
        const double escala = lado / qMax(s->vector->width, s->vector->height);
        m_p.save();
        m_p.setPen(Qt::NoPen);
        m_p.setBrush(Qt::black);
        for (zint_vector_rect *r = s->vector->rectangles; r; r = r->next)
            m_p.drawRect(mm(x + r->x * escala, y + r->y * escala, r->width * escala, r->height * escala));
        m_p.restore();
        return true;
    }

private:
    QPainter &m_p;
    double m_k;
};


}  // namespace edoc::local::desenho
