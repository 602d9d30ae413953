#include "BoletoPdf.h"

#include <QFont>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QPen>

#include <memory>

#include <zint.h>

namespace erp::boleto {

namespace {

constexpr double kBarraEstreitaMm = 0.254;
constexpr double kAlturaBarrasMm = 13.0;

struct Desenho {
    QPainter &p;
    double u;  // units per mm
    QRectF r(double x, double y, double w, double h) const { return QRectF(x * u, y * u, w * u, h * u); }

    void fonte(double pt, bool negrito = false)
    {
        QFont f(QStringLiteral("Nimbus Sans"));
        f.setFamilies({QStringLiteral("Nimbus Sans"), QStringLiteral("DejaVu Sans")});
        f.setPixelSize(qMax(1, qRound(pt * 25.4 / 72.0 * u)));
        f.setBold(negrito);
        // Hinting is for screens; on the PDF it only costs time (the hinting interpreter ran
        // for every glyph at the writer's resolution).
        f.setHintingPreference(QFont::PreferNoHinting);
        p.setFont(f);
    }
    void linha(double x1, double y1, double x2, double y2, double espessuraMm = 0.2)
    {
        p.setPen(QPen(Qt::black, espessuraMm * u));
        p.drawLine(QPointF(x1 * u, y1 * u), QPointF(x2 * u, y2 * u));
    }
    void texto(double x, double y, double w, double h, const QString &t, int alinhamento = Qt::AlignLeft | Qt::AlignVCenter)
    {
        p.setPen(Qt::black);
        p.drawText(r(x, y, w, h), alinhamento, t);
    }
    // A box of the slip: caption at the top, value below.
    void campo(double x, double y, double w, double h, const QString &rotulo, const QString &valor,
               int alinhamento = Qt::AlignLeft, bool negrito = false)
    {
        linha(x, y, x, y + h);
        linha(x, y + h, x + w, y + h);
        fonte(5.5);
        texto(x + 1, y + 0.3, w - 2, 2.6, rotulo, Qt::AlignLeft | Qt::AlignTop);
        fonte(8.5, negrito);
        texto(x + 1, y + 2.8, w - 2, h - 3, valor, alinhamento | Qt::AlignVCenter);
    }
};

QString data(const QDate &d) { return d.isValid() ? d.toString(QStringLiteral("dd/MM/yyyy")) : QString(); }

void desenhaBarras(Desenho &d, const QString &codigo, double x, double y)
{
    DesenhaCodigoBarras(d.p, d.u, TSimbologiaBarras::Intercalado2de5, codigo, x, y, kBarraEstreitaMm, kAlturaBarrasMm);
}

void cabecalho(Desenho &d, const TBoletoImpressao &b, double y, const QString &direita, bool linhaGrande)
{
    const double x = 15, w = 180;
    d.fonte(10, true);
    d.texto(x, y, 40, 7, b.NomeBanco, Qt::AlignLeft | Qt::AlignBottom);
    d.linha(x + 40, y + 1, x + 40, y + 7, 0.5);
    d.fonte(13, true);
    d.texto(x + 40, y, 20, 7, b.Calculado.BancoImpresso + QLatin1Char('-') + b.Calculado.DigitoBanco, Qt::AlignCenter | Qt::AlignBottom);
    d.linha(x + 60, y + 1, x + 60, y + 7, 0.5);
    d.fonte(linhaGrande ? 9.5 : 8, true);
    d.texto(x + 61, y, w - 61, 7, direita, Qt::AlignRight | Qt::AlignBottom);
    d.linha(x, y + 7, x + w, y + 7, 0.5);
}

}  // namespace

void DesenhaCodigoBarras(QPainter &painter, double unidadesPorMm, TSimbologiaBarras simbologia, const QString &dados,
                         double xMm, double yMm, double moduloMm, double alturaMm)
{
    std::unique_ptr<zint_symbol, void (*)(zint_symbol *)> s(ZBarcode_Create(), ZBarcode_Delete);
    s->symbology = simbologia == TSimbologiaBarras::EAN13 ? BARCODE_EANX : BARCODE_C25INTER;
    s->show_hrt = 0;
    s->whitespace_width = 0;
    s->border_width = 0;
    s->guard_descent = 0;  // every bar of the same height
    const QByteArray texto = dados.toLatin1();
    if (ZBarcode_Encode(s.get(), reinterpret_cast<const unsigned char *>(texto.constData()), texto.size()) >= ZINT_ERROR ||
        ZBarcode_Buffer_Vector(s.get(), 0) >= ZINT_ERROR || !s->vector)
        throw EBoleto(QStringLiteral("Código de barras não gerado: %1").arg(QString::fromLatin1(s->errtxt)));
    const double modulo = s->vector->width / s->width;  // vector units per narrow bar
    const auto mm = [unidadesPorMm](double x, double y, double w, double h) {
        return QRectF(x * unidadesPorMm, y * unidadesPorMm, w * unidadesPorMm, h * unidadesPorMm);
    };
    painter.save();
    painter.setPen(Qt::NoPen);
    painter.setBrush(Qt::black);
    for (zint_vector_rect *r = s->vector->rectangles; r; r = r->next)
        painter.drawRect(mm(xMm + r->x / modulo * moduloMm, yMm, r->width / modulo * moduloMm, alturaMm));
    painter.restore();
}

QString FormataValor(qint64 centavos)
{
    QString inteiro = QString::number(centavos / 100);
    for (qsizetype i = inteiro.size() - 3; i > 0; i -= 3)
        inteiro.insert(i, QLatin1Char('.'));
    return inteiro + QLatin1Char(',') + QStringLiteral("%1").arg(centavos % 100, 2, 10, QLatin1Char('0'));
}

void DesenhaBoleto(QPainter &painter, const TBoletoImpressao &b, double unidadesPorMm)
{
    Desenho d{painter, unidadesPorMm};
    const QString linha = FormataLinhaDigitavel(b.Calculado.LinhaDigitavel);
    const QString vencimento = b.Cobranca.Vencimento.isValid() ? data(b.Cobranca.Vencimento) : QStringLiteral("Contra Apresentação");
    const QString valor = FormataValor(b.Cobranca.ValorCentavos);
    const QString carteira = !b.CarteiraImpressa.isEmpty() ? b.CarteiraImpressa
                             : !b.Calculado.Carteira.isEmpty() ? b.Calculado.Carteira : b.Cobranca.Carteira;
    const double x = 15, w = 180, h = 8.5, dir = 45;

    // Payer's receipt.
    double y = 12;
    cabecalho(d, b, y, QStringLiteral("Recibo do Pagador"), false);
    y += 7;
    d.campo(x, y, w - dir, h, QStringLiteral("Beneficiário"), b.Cedente + (b.CedenteDocumento.isEmpty() ? QString() : QStringLiteral(" - ") + b.CedenteDocumento));
    d.campo(x + w - dir, y, dir, h, QStringLiteral("Vencimento"), vencimento, Qt::AlignRight, true);
    y += h;
    d.campo(x, y, 45, h, QStringLiteral("Agência / Código do Beneficiário"), b.Calculado.AgenciaCodigoCedente);
    d.campo(x + 45, y, 45, h, QStringLiteral("Número do documento"), b.NumeroDocumento);
    d.campo(x + 90, y, w - dir - 90, h, QStringLiteral("Data do documento"), data(b.DataDocumento));
    d.campo(x + w - dir, y, dir, h, QStringLiteral("Nosso Número"), b.Calculado.NossoNumeroImpresso, Qt::AlignRight);
    y += h;
    d.campo(x, y, w - dir, h, QStringLiteral("Pagador"), b.Sacado + (b.SacadoDocumento.isEmpty() ? QString() : QStringLiteral(" - ") + b.SacadoDocumento));
    d.campo(x + w - dir, y, dir, h, QStringLiteral("(=) Valor do Documento"), valor, Qt::AlignRight, true);
    y += h;
    d.fonte(6);
    d.texto(x, y + 0.5, w, 3, QStringLiteral("Autenticação mecânica"), Qt::AlignRight | Qt::AlignTop);
    y += 12;
    d.fonte(6);
    d.texto(x, y - 3.5, w, 3, QStringLiteral("Corte na linha pontilhada"), Qt::AlignRight | Qt::AlignBottom);
    painter.setPen(QPen(Qt::black, 0.2 * unidadesPorMm, Qt::DashLine));
    painter.drawLine(QPointF(x * unidadesPorMm, y * unidadesPorMm), QPointF((x + w) * unidadesPorMm, y * unidadesPorMm));
    y += 8;

    // Payment slip.
    cabecalho(d, b, y, linha, true);
    y += 7;
    d.campo(x, y, w - dir, h, QStringLiteral("Local de Pagamento"), b.LocalPagamento);
    d.campo(x + w - dir, y, dir, h, QStringLiteral("Vencimento"), vencimento, Qt::AlignRight, true);
    y += h;
    d.campo(x, y, w - dir, h, QStringLiteral("Beneficiário"), b.Cedente + (b.CedenteDocumento.isEmpty() ? QString() : QStringLiteral(" - ") + b.CedenteDocumento) + (b.EnderecoCedente.isEmpty() ? QString() : QStringLiteral(" - ") + b.EnderecoCedente));
    d.campo(x + w - dir, y, dir, h, QStringLiteral("Agência / Código do Beneficiário"), b.Calculado.AgenciaCodigoCedente, Qt::AlignRight);
    y += h;
    const double c = (w - dir) / 5;
    d.campo(x, y, c, h, QStringLiteral("Data do Documento"), data(b.DataDocumento));
    d.campo(x + c, y, c, h, QStringLiteral("Nº do Documento"), b.NumeroDocumento);
    d.campo(x + 2 * c, y, c, h, QStringLiteral("Espécie Doc."), b.EspecieDocumento);
    d.campo(x + 3 * c, y, c, h, QStringLiteral("Aceite"), b.Aceite);
    d.campo(x + 4 * c, y, c, h, QStringLiteral("Data Processamento"), data(b.DataProcessamento));
    d.campo(x + w - dir, y, dir, h, QStringLiteral("Nosso Número"), b.Calculado.NossoNumeroImpresso, Qt::AlignRight);
    y += h;
    d.campo(x, y, c, h, QStringLiteral("Uso do Banco"), b.UsoBanco);
    d.campo(x + c, y, c, h, QStringLiteral("Carteira"), carteira);
    d.campo(x + 2 * c, y, c, h, QStringLiteral("Espécie"), QStringLiteral("R$"));
    d.campo(x + 3 * c, y, c, h, QStringLiteral("Quantidade"), QString());
    d.campo(x + 4 * c, y, c, h, QStringLiteral("Valor"), QString());
    d.campo(x + w - dir, y, dir, h, QStringLiteral("(=) Valor do Documento"), valor, Qt::AlignRight, true);
    y += h;
    const double hi = 5 * h;
    d.linha(x, y, x, y + hi);
    d.linha(x, y + hi, x + w - dir, y + hi);
    d.fonte(5.5);
    d.texto(x + 1, y + 0.3, w - dir - 2, 2.6, QStringLiteral("Instruções (Texto de responsabilidade do beneficiário)"), Qt::AlignLeft | Qt::AlignTop);
    d.fonte(7.5);
    for (int i = 0; i < b.Instrucoes.size() && i < 8; ++i)
        d.texto(x + 1, y + 3.5 + i * 4.6, w - dir - 2, 4.6, b.Instrucoes.at(i));
    const qint64 deducao = b.DescontoCentavos + b.AbatimentoCentavos;
    d.campo(x + w - dir, y, dir, h, QStringLiteral("(-) Desconto / Abatimento"), deducao ? FormataValor(deducao) : QString(), Qt::AlignRight);
    d.campo(x + w - dir, y + h, dir, h, QStringLiteral("(-) Outras Deduções"), QString(), Qt::AlignRight);
    d.campo(x + w - dir, y + 2 * h, dir, h, QStringLiteral("(+) Mora / Multa"), b.MoraCentavos ? FormataValor(b.MoraCentavos) : QString(), Qt::AlignRight);
    d.campo(x + w - dir, y + 3 * h, dir, h, QStringLiteral("(+) Outros Acréscimos"), QString(), Qt::AlignRight);
    d.campo(x + w - dir, y + 4 * h, dir, h, QStringLiteral("(=) Valor Cobrado"), QString(), Qt::AlignRight);
    y += hi;
    const double hs = 17;
    d.linha(x, y, x, y + hs);
    d.linha(x, y + hs, x + w, y + hs, 0.5);
    d.fonte(5.5);
    d.texto(x + 1, y + 0.3, 20, 2.6, QStringLiteral("Pagador"), Qt::AlignLeft | Qt::AlignTop);
    d.fonte(8);
    d.texto(x + 1, y + 3, w - 2, 3.5, b.Sacado + (b.SacadoDocumento.isEmpty() ? QString() : QStringLiteral(" - CNPJ/CPF: ") + b.SacadoDocumento));
    for (int i = 0; i < b.SacadoEndereco.size() && i < 2; ++i)
        d.texto(x + 1, y + 6.5 + i * 3.5, w - 2, 3.5, b.SacadoEndereco.at(i));
    d.fonte(5.5);
    d.texto(x + 1, y + hs - 3.2, 30, 3, QStringLiteral("Sacador/Avalista"), Qt::AlignLeft | Qt::AlignVCenter);
    d.fonte(7);
    d.texto(x + 20, y + hs - 3.2, w - 21, 3, b.SacadorAvalista);
    y += hs;
    d.fonte(6);
    d.texto(x + 100, y + 0.5, w - 100, 3, QStringLiteral("Autenticação mecânica - Ficha de Compensação"), Qt::AlignRight | Qt::AlignTop);
    desenhaBarras(d, b.Calculado.CodigoBarras, x + 5, y + 4);
}

void GeraPdfBoletos(const QList<TBoletoImpressao> &boletos, const QString &arquivo)
{
    constexpr int kResolucao = 1200;
    QPdfWriter pdf(arquivo);
    pdf.setResolution(kResolucao);
    pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
    pdf.setCreator(QStringLiteral("ERP - Boletos"));
    QPainter painter;
    if (!painter.begin(&pdf))
        throw EBoleto(QStringLiteral("Não foi possível gravar o arquivo %1").arg(arquivo));
    for (qsizetype i = 0; i < boletos.size(); ++i) {
        if (i > 0)
            pdf.newPage();
        DesenhaBoleto(painter, boletos.at(i), kResolucao / 25.4);
    }
    if (!painter.end())
        throw EBoleto(QStringLiteral("Não foi possível gravar o arquivo %1").arg(arquivo));
}

}  // namespace erp::boleto
