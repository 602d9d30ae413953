#include "U_Relatorio_Default.h"

#include "DateTime.h"
#include "TDataSet.h"
#include "TField.h"
#include "U_ERP_Consultas.h"

#include <QFontMetricsF>
#include <QGlyphRun>
#include <QRawFont>
#include <QPaintEngine>
#include <QPainter>
#include <QPageSize>

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>

namespace {

// Millimetres to report units.
int Unidades(double mm) { return int(std::lround(mm / 25.4 * erp::relatorio::kUnidadesPorPolegada)); }

// Font metrics are asked for every cell: keep them per font, with the advance of each character
// of the Latin range as it is first met. The report fonts neither kern nor join letters
// (FonteRelatorio), so a text of those characters is as wide as the sum of their advances: a
// listing's cells are measured without laying each one out.
struct MetricasFonte {
    QFont fonte;
    std::unique_ptr<QFontMetricsF> metricas;
    double ascent = 0;
    static constexpr char16_t kFimLatim = 0x250;  // below the combining marks
    std::array<double, kFimLatim> avancos{};       // -1: not yet asked
    // The font's glyphs, for drawing such a text without laying it out again: the glyph of each
    // character (-1: not yet asked; 0: the font has none, the text is drawn as a text).
    QRawFont bruta;
    std::array<qint32, kFimLatim> glifos{};
    // The same face at kPartesPdf times the size, for the PDF writer (TQRGlifosPendentes); made
    // when first drawn on one.
    QRawFont brutaPdf;
};

MetricasFonte &Metricas(const QFont &fonte)
{
    static MetricasFonte cache[4];
    static int proximo = 0;
    for (MetricasFonte &c : cache)
        if (c.metricas && c.fonte == fonte)
            return c;
    MetricasFonte &c = cache[proximo];
    proximo = (proximo + 1) % 4;
    c.fonte = fonte;
    c.metricas = std::make_unique<QFontMetricsF>(fonte);
    c.ascent = c.metricas->ascent();
    c.avancos.fill(-1);
    c.bruta = QRawFont::fromFont(fonte);
    c.glifos.fill(-1);
    c.brutaPdf = QRawFont();
    return c;
}

double Avanco(MetricasFonte &m, char16_t c)
{
    double &a = m.avancos[c];
    if (a < 0)
        a = m.metricas->horizontalAdvance(QChar(c));
    return a;
}

// Width of the first `n` characters of `texto`.
double Largura(MetricasFonte &m, const QString &texto, qsizetype n)
{
    // A font set elsewhere that kerns or joins letters is measured as the text it lays out.
    const bool porCaractere = !m.fonte.kerning() && (m.fonte.styleStrategy() & QFont::PreferNoShaping);
    double largura = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const char16_t c = texto[i].unicode();
        if (!porCaractere || c < 0x20 || c >= MetricasFonte::kFimLatim)
            return m.metricas->horizontalAdvance(texto.left(n));
        largura += Avanco(m, c);
    }
    return largura;
}

// Whether the text is measured and drawn a character at a time (see Largura).
bool PorCaractere(const MetricasFonte &m, const QString &texto)
{
    if (m.fonte.kerning() || !(m.fonte.styleStrategy() & QFont::PreferNoShaping))
        return false;
    for (const QChar c : texto)
        if (c.unicode() < 0x20 || c.unicode() >= MetricasFonte::kFimLatim)
            return false;
    return true;
}

// Appends the glyphs of a text of PorCaractere at the advances Largura sums, from `origem` on;
// false, with nothing appended, when the font lacks the glyph of one of its characters.
bool AcrescentaGlifos(MetricasFonte &m, const QString &texto, QPointF origem, QList<quint32> &indices,
                      QList<QPointF> &posicoes)
{
    if (!m.bruta.isValid())
        return false;
    const qsizetype antes = indices.size();
    double x = 0;
    for (qsizetype i = 0; i < texto.size(); ++i) {
        const char16_t c = texto[i].unicode();
        qint32 &g = m.glifos[c];
        if (g < 0) {
            const QList<quint32> achados = m.bruta.glyphIndexesForString(QString(QChar(c)));
            g = achados.size() == 1 ? qint32(achados[0]) : 0;
        }
        if (g == 0) {
            indices.resize(antes);
            posicoes.resize(antes);
            return false;
        }
        indices.append(quint32(g));
        posicoes.append(QPointF(origem.x() + x, origem.y()));
        x += Avanco(m, c);
    }
    return true;
}

// The glyphs of such a text as a run of its own.
bool Glifos(MetricasFonte &m, const QString &texto, QGlyphRun &corrida)
{
    QList<quint32> indices;
    QList<QPointF> posicoes;
    if (!AcrescentaGlifos(m, texto, QPointF(), indices, posicoes))
        return false;
    corrida.setRawFont(m.bruta);
    corrida.setGlyphIndexes(indices);
    corrida.setPositions(posicoes);
    return true;
}

// The painter hands a glyph's position to its engine in 64ths of a unit, cut toward zero; the PDF
// writer then writes the distance from the glyph before as a decimal of nine digits
// ("9.20312500 0 Td"). Drawn in 64ths of a unit with the face at 64 times its size, the same
// positions are whole numbers ("589 0 Td"): the writer formats and compresses a third less text
// a glyph, and each glyph sits exactly where it did (n/64 of a unit either way).
constexpr int kPartesPdf = 64;

const QRawFont &BrutaPdf(MetricasFonte &m)
{
    if (!m.brutaPdf.isValid() && m.bruta.isValid()) {
        m.brutaPdf = m.bruta;
        m.brutaPdf.setPixelSize(m.bruta.pixelSize() * kPartesPdf);
    }
    return m.brutaPdf;
}

bool NoPdf(QPainter &painter)
{
    const QPaintEngine *motor = painter.paintEngine();
    return motor && motor->type() == QPaintEngine::Pdf;
}

}  // namespace

// A text is drawn as its glyphs (see DesenhaTexto); the glyphs of the consecutive texts of a page
// of one font go to the writer as one run, placed where each text's own run would put them. A PDF
// writer starts a text object, its matrix and its colour for every run it is given: once a cell
// that was six times a row; the page it draws is the same.
struct TQRGlifosPendentes {
    QRawFont fonte;
    QRawFont fontePdf;  // the face at kPartesPdf times the size, when drawn on a PDF writer
    QList<quint32> indices;
    QList<QPointF> posicoes;

    void desenha(QPainter &painter)
    {
        if (indices.isEmpty())
            return;
        {
            QGlyphRun corrida;
            corrida.setGlyphIndexes(indices);
            if (fontePdf.isValid() && NoPdf(painter)) {
                // The position the painter would hand over, in whole 64ths (see kPartesPdf).
                for (QPointF &p : posicoes)
                    p = QPointF(double(int(p.x() * kPartesPdf)), double(int(p.y() * kPartesPdf)));
                corrida.setRawFont(fontePdf);
                corrida.setPositions(posicoes);
                painter.save();
                painter.scale(1.0 / kPartesPdf, 1.0 / kPartesPdf);
                painter.drawGlyphRun(QPointF(), corrida);
                painter.restore();
            } else {
                corrida.setRawFont(fonte);
                corrida.setPositions(posicoes);
                painter.drawGlyphRun(QPointF(), corrida);
            }
        }
        indices.clear();
        posicoes.clear();
    }
};

namespace erp::relatorio {

QFont FonteRelatorio(int pixels, bool negrito)
{
    // DejaVu Sans comes with the system (fonts-dejavu-core), so a report measures and reads the
    // same on every workstation; Arial, the original's face, where it is missing.
    QFont fonte;
    fonte.setFamilies({QStringLiteral("DejaVu Sans"), QStringLiteral("Arial")});
    fonte.setStyleHint(QFont::SansSerif, QFont::PreferNoShaping);
    fonte.setKerning(false);
    fonte.setPixelSize(pixels);
    fonte.setBold(negrito);
    return fonte;
}

BandasPadrao MontaBandasPadrao(TQuickRep *relatorio, bool geracao5)
{
    BandasPadrao b{};
    b.QRBand2 = relatorio->AddBand(rbPageHeader, 56, QStringLiteral("QRBand2"));
    const int largura = b.QRBand2->Width();
    b.QRImage1 = new TQRImage(b.QRBand2);
    b.QRImage1->setObjectName(QStringLiteral("QRImage1"));
    b.QRImage1->Left = 0;
    b.QRImage1->Top = 2;
    b.QRImage1->Width = 150;
    b.QRImage1->Height = 46;
    b.QRLabel1 = new TQRLabel(b.QRBand2);
    b.QRLabel1->setObjectName(QStringLiteral("QRLabel1"));
    b.QRLabel1->Caption = QStringLiteral("Título do Relatório");
    b.QRLabel1->Alignment = taRightJustify;
    b.QRLabel1->AlignToBand = true;
    b.QRLabel1->Top = 16;
    b.QRLabel1->Height = 24;
    b.QRLabel1->Font = FonteRelatorio(19, true);
    b.LinhaCabecalho = new TQRShape(b.QRBand2);
    b.LinhaCabecalho->setObjectName(geracao5 ? QStringLiteral("QRShape2") : QStringLiteral("QRShape1"));
    b.LinhaCabecalho->Top = 51;
    b.LinhaCabecalho->Height = 3;
    b.LinhaCabecalho->Width = largura;
    b.LinhaCabecalho->PenWidth = 2;

    b.QRBand4 = relatorio->AddBand(rbPageFooter, 24, QStringLiteral("QRBand4"));
    b.LinhaRodape = new TQRShape(b.QRBand4);
    b.LinhaRodape->setObjectName(geracao5 ? QStringLiteral("ShapeRodape") : QStringLiteral("QRShape2"));
    b.LinhaRodape->Top = 0;
    b.LinhaRodape->Height = 3;
    b.LinhaRodape->Width = largura;
    auto texto = [&](TQRPrintable *item, const char *nome, int left, int width) {
        item->setObjectName(QLatin1String(nome));
        item->Left = left;
        item->Top = 6;
        item->Width = width;
        item->Height = 14;
        item->Font = FonteRelatorio(11);
    };
    b.QRLabel4 = new TQRLabel(b.QRBand4);
    texto(b.QRLabel4, "QRLabel4", 0, 220);
    b.QRLabel4->Caption = geracao5 ? QStringLiteral(" ERP - Sistemas Corporativos") : QStringLiteral("ERP - Sistemas Corporativos");
    b.QRLabel5 = new TQRLabel(b.QRBand4);
    texto(b.QRLabel5, "QRLabel5", 446, 50);
    b.QRLabel5->Caption = QStringLiteral("Emissão:");
    b.QRSysData1 = new TQRSysData(b.QRBand4);
    texto(b.QRSysData1, "QRSysData1", 496, 132);
    b.QRSysData1->Data = qrsDateTime;
    b.QRLabel6 = new TQRLabel(b.QRBand4);
    texto(b.QRLabel6, "QRLabel6", 634, 44);
    b.QRLabel6->Caption = QStringLiteral("Página:");
    b.QRSysData2 = new TQRSysData(b.QRBand4);
    texto(b.QRSysData2, "QRSysData2", largura - 40, 40);
    b.QRSysData2->Data = qrsPageNumber;
    b.QRSysData2->Alignment = taRightJustify;
    b.QRSysData2->AlignToBand = true;
    return b;
}

void CarregaLogotipo(TQRImage *imagem)
{
    if (!imagem || !imagem->Enabled || imagem->Tag != 0)
        return;
    imagem->Tag = 1;
    try {
        if (std::unique_ptr<QImage> logo = LogotipoEmpresa())
            imagem->Picture = *logo;
    } catch (...) {
        // A missing logo never stops a report.
    }
}

}  // namespace erp::relatorio

// ---- items --------------------------------------------------------------------------------------

TQRPrintable::TQRPrintable(TQRBand *band) : QObject(band), Font(erp::relatorio::FonteRelatorio(11)) {}

TQRBand *TQRPrintable::Band() const { return static_cast<TQRBand *>(parent()); }

void TQRPrintable::DesenhaTexto(QPainter &painter, const TQRContexto &contexto, const QString &texto) const
{
    if (texto.isEmpty())
        return;
    MetricasFonte &m = Metricas(Font);
    const double inicio = AlignToBand ? 0 : Left;
    const double espaco = AlignToBand ? Band()->Width() : Width;
    QString t = texto;
    double largura = Largura(m, t, t.size());
    if (largura > espaco) {
        // Cut at the right edge of the space: the longest prefix that fits.
        int lo = 0, hi = int(t.size());
        while (lo < hi) {
            const int meio = (lo + hi + 1) / 2;
            if (Largura(m, t, meio) <= espaco)
                lo = meio;
            else
                hi = meio - 1;
        }
        t.truncate(lo);
        largura = Largura(m, t, t.size());
    }
    double x = inicio;
    if (Alignment == taRightJustify)
        x = inicio + espaco - largura;
    else if (Alignment == taCenter)
        x = inicio + (espaco - largura) / 2;
    const QPointF linhaBase(contexto.X + x, contexto.Y + Top + m.ascent);
    // A text of the font's own characters goes as its glyphs, placed as measured: laying it out
    // again to draw it would cost more than drawing it.
    if (PorCaractere(m, t)) {
        TQRGlifosPendentes *pendentes = contexto.Pendentes;
        if (!pendentes) {
            QGlyphRun corrida;
            if (Glifos(m, t, corrida)) {
                painter.drawGlyphRun(linhaBase, corrida);
                return;
            }
        } else {
            if (pendentes->fonte != m.bruta) {
                pendentes->desenha(painter);
                pendentes->fonte = m.bruta;
                pendentes->fontePdf = NoPdf(painter) ? BrutaPdf(m) : QRawFont();
            }
            // Where the painter would put them: the text's base line plus each glyph's advance.
            if (AcrescentaGlifos(m, t, linhaBase, pendentes->indices, pendentes->posicoes))
                return;
        }
    }
    DesenhaPendentes(painter, contexto);
    // The painter keeps the font of the cell before: setting the same font again makes the
    // painter look its face up anew for every cell.
    if (painter.font() != Font)
        painter.setFont(Font);
    painter.drawText(linhaBase, t);
}

void TQRPrintable::DesenhaPendentes(QPainter &painter, const TQRContexto &contexto)
{
    if (contexto.Pendentes)
        contexto.Pendentes->desenha(painter);
}

void TQRLabel::Desenha(QPainter &painter, const TQRContexto &contexto) const { DesenhaTexto(painter, contexto, Caption); }

void TQRDBText::Desenha(QPainter &painter, const TQRContexto &contexto) const
{
    TDataSet *ds = DataSet ? DataSet : Band()->Report()->DataSet;
    if (!ds || contexto.Registro < 0 || !ds->Active())
        return;
    if (m_dataSetCampo != ds || !m_campo) {
        m_campo = ds->FindField(DataField);
        m_dataSetCampo = ds;
    }
    if (m_campo)
        DesenhaTexto(painter, contexto, ds->DisplayTextAt(contexto.Registro, m_campo));
}

void TQRSysData::Desenha(QPainter &painter, const TQRContexto &contexto) const
{
    QString valor;
    switch (Data) {
    case qrsDateTime: valor = FormatDateTime(QStringLiteral("dd/mm/yyyy hh:nn:ss"), contexto.Impressao); break;
    case qrsDate: valor = FormatDateTime(QStringLiteral("dd/mm/yyyy"), contexto.Impressao); break;
    case qrsTime: valor = FormatDateTime(QStringLiteral("hh:nn:ss"), contexto.Impressao); break;
    case qrsPageNumber: valor = QString::number(contexto.Pagina); break;
    case qrsPageCount: valor = QString::number(contexto.Paginas); break;
    case qrsReportTitle: valor = Band()->Report()->ReportTitle; break;
    }
    DesenhaTexto(painter, contexto, Text + valor);
}

void TQRShape::Desenha(QPainter &painter, const TQRContexto &contexto) const
{
    DesenhaPendentes(painter, contexto);
    painter.setPen(QPen(Qt::black, PenWidth));
    painter.setBrush(Qt::NoBrush);
    const double x = contexto.X, y = contexto.Y;
    switch (Shape) {
    case qrsHorLine:
        painter.drawLine(QPointF(x + Left, y + Top + Height / 2.0), QPointF(x + Right(), y + Top + Height / 2.0));
        break;
    case qrsVertLine:
        painter.drawLine(QPointF(x + Left + Width / 2.0, y + Top), QPointF(x + Left + Width / 2.0, y + Top + Height));
        break;
    case qrsRectangle: painter.drawRect(QRectF(x + Left, y + Top, Width, Height)); break;
    }
    // Texts are drawn with the page's plain pen.
    painter.setPen(Qt::black);
}

void TQRImage::Desenha(QPainter &painter, const TQRContexto &contexto) const
{
    if (Picture.isNull())
        return;
    DesenhaPendentes(painter, contexto);
    QRectF alvo(contexto.X + Left, contexto.Y + Top, Width, Height);
    if (!Stretch) {
        QSizeF tamanho = QSizeF(Picture.size()).scaled(alvo.size(), Qt::KeepAspectRatio);
        alvo.setSize(tamanho);
    }
    painter.drawImage(alvo, Picture);
}

// ---- bands --------------------------------------------------------------------------------------

TQRBand::TQRBand(TQuickRep *report, TQRBandType type, int height, const QString &name)
    : QObject(report), BandType(type), Height(height)
{
    setObjectName(name);
}

TQuickRep *TQRBand::Report() const { return static_cast<TQuickRep *>(parent()); }

int TQRBand::Width() const
{
    const TQuickRep *r = Report();
    return r->PageWidth() - Unidades(r->LeftMargin) - Unidades(r->RightMargin);
}

QList<TQRPrintable *> TQRBand::Items() const
{
    QList<TQRPrintable *> itens;
    for (QObject *o : children())
        if (auto *item = qobject_cast<TQRPrintable *>(o))
            itens.append(item);
    return itens;
}

int TQRBand::ProximaPosicao() const
{
    int direita = -1;
    for (const TQRPrintable *item : Items())
        direita = std::max(direita, item->Right());
    return direita < 0 ? 1 : direita + 10;
}

// ---- report -------------------------------------------------------------------------------------

TQuickRep::TQuickRep(QObject *AOwner) : QObject(AOwner) {}

TQuickRep::~TQuickRep() = default;

TQRBand *TQuickRep::AddBand(TQRBandType type, int height, const QString &name)
{
    return new TQRBand(this, type, height, name);
}

QList<TQRBand *> TQuickRep::Bands() const
{
    QList<TQRBand *> bandas;
    for (QObject *o : children())
        if (auto *b = qobject_cast<TQRBand *>(o))
            bandas.append(b);
    return bandas;
}

TQRBand *TQuickRep::Banda(TQRBandType type) const
{
    for (TQRBand *b : Bands())
        if (b->BandType == type && b->Enabled)
            return b;
    return nullptr;
}

int TQuickRep::AlturaBanda(TQRBandType type) const
{
    const TQRBand *b = Banda(type);
    return b ? b->Height : 0;
}

int TQuickRep::PageWidth() const
{
    const QSizeF a4 = QPageSize(QPageSize::A4).size(QPageSize::Inch) * erp::relatorio::kUnidadesPorPolegada;
    return int(std::lround(m_orientation == poPortraitQR ? a4.width() : a4.height()));
}

int TQuickRep::PageHeight() const
{
    const QSizeF a4 = QPageSize(QPageSize::A4).size(QPageSize::Inch) * erp::relatorio::kUnidadesPorPolegada;
    return int(std::lround(m_orientation == poPortraitQR ? a4.height() : a4.width()));
}

void TQuickRep::Prepare()
{
    if (BeforePrint)
        BeforePrint(this);
    m_impressao = Now();
    m_registros = (DataSet && DataSet->Active()) ? DataSet->RecordCount() : 0;

    const int util = PageHeight() - Unidades(TopMargin) - Unidades(BottomMargin) - AlturaBanda(rbPageFooter);
    const int cabecalho = AlturaBanda(rbPageHeader) + AlturaBanda(rbColumnHeader);
    const int detalhe = Banda(rbDetail) ? std::max(1, AlturaBanda(rbDetail)) : 0;
    const int sumario = AlturaBanda(rbSummary);
    m_paginas.clear();
    Pagina p;
    p.titulo = true;
    int livre = util - cabecalho - AlturaBanda(rbTitle);
    int registro = 0;
    const int registros = detalhe ? m_registros : 0;
    p.primeiro = 0;
    while (registro < registros) {
        const int cabem = std::max(1, livre / detalhe);
        const int n = std::min(cabem, registros - registro);
        p.primeiro = registro;
        p.ultimo = registro + n - 1;
        registro += n;
        livre -= n * detalhe;
        if (registro < registros) {
            m_paginas.append(p);
            p = Pagina();
            livre = util - cabecalho;
        }
    }
    if (sumario > 0 && livre < sumario && registros > 0) {
        m_paginas.append(p);
        p = Pagina();
        p.primeiro = 0;
        p.ultimo = -1;
    }
    p.sumario = true;
    m_paginas.append(p);
    m_preparado = true;
}

int TQuickRep::QuantidadePaginas()
{
    if (!m_preparado)
        Prepare();
    return int(m_paginas.size());
}

QPageLayout TQuickRep::LayoutPagina(int)
{
    return QPageLayout(QPageSize(QPageSize::A4),
                       m_orientation == poPortraitQR ? QPageLayout::Portrait : QPageLayout::Landscape, QMarginsF());
}

void TQuickRep::DesenhaPagina(QPainter &painter, int pagina)
{
    if (!m_preparado)
        Prepare();
    if (pagina < 0 || pagina >= m_paginas.size())
        return;
    DesenhaPreparada(painter, m_paginas[pagina], pagina);
}

void TQuickRep::DesenhaPreparada(QPainter &painter, const Pagina &p, int indice) const
{
    TQRGlifosPendentes pendentes;
    TQRContexto contexto;
    contexto.Pendentes = &pendentes;
    contexto.Pagina = indice + 1;
    contexto.Paginas = int(m_paginas.size());
    contexto.Impressao = m_impressao;
    painter.setPen(Qt::black);
    const double x = Unidades(LeftMargin);
    double y = Unidades(TopMargin);
    auto desenhaItens = [&](const QList<TQRPrintable *> &itens, double topo) {
        contexto.X = x;
        contexto.Y = topo;
        for (const TQRPrintable *item : itens)
            if (item->Enabled)
                item->Desenha(painter, contexto);
    };
    auto desenha = [&](const TQRBand *banda, double topo) { desenhaItens(banda->Items(), topo); };
    auto empilha = [&](TQRBandType tipo) {
        if (const TQRBand *b = Banda(tipo)) {
            desenha(b, y);
            y += b->Height;
        }
    };
    if (p.titulo)
        empilha(rbTitle);
    empilha(rbPageHeader);
    empilha(rbColumnHeader);
    if (const TQRBand *detalhe = Banda(rbDetail)) {
        // The detail band's items are listed once for the page, not once a row.
        const QList<TQRPrintable *> itens = detalhe->Items();
        for (int r = p.primeiro; r <= p.ultimo; ++r) {
            contexto.Registro = r;
            desenhaItens(itens, y);
            y += detalhe->Height;
        }
        contexto.Registro = -1;
    }
    if (p.sumario)
        empilha(rbSummary);
    if (const TQRBand *rodape = Banda(rbPageFooter))
        desenha(rodape, PageHeight() - Unidades(BottomMargin) - rodape->Height);
    pendentes.desenha(painter);
}

void TQuickRep::Preview()
{
    Prepare();
    F_Preview = CreateForm<TF_Preview>(Application);
    struct Libera {
        ~Libera()
        {
            if (F_Preview)
                F_Preview->Free();
        }
    } libera;
    F_Preview->Execute(this);
}

void TQuickRep::Print()
{
    Prepare();
    erp::relatorio::ImprimeComDialogo(*this);
}

void TQuickRep::ExportToPDF(const QString &arquivo)
{
    Prepare();
    erp::relatorio::GravaPDF(*this, arquivo);
}

// ---- TF_Relatorio_Default -----------------------------------------------------------------------

TF_Relatorio_Default::TF_Relatorio_Default(QObject *AOwner) : TQuickRep(AOwner)
{
    setObjectName(QStringLiteral("F_Relatorio_Default"));
    const erp::relatorio::BandasPadrao b = erp::relatorio::MontaBandasPadrao(this, false);
    QRBand2 = b.QRBand2;
    QRImage1 = b.QRImage1;
    QRLabel1 = b.QRLabel1;
    QRShape1 = b.LinhaCabecalho;
    QRBand4 = b.QRBand4;
    QRShape2 = b.LinhaRodape;
    QRLabel4 = b.QRLabel4;
    QRLabel5 = b.QRLabel5;
    QRSysData1 = b.QRSysData1;
    QRLabel6 = b.QRLabel6;
    QRSysData2 = b.QRSysData2;
    BeforePrint = [this](TQuickRep *) { CarregaLogotipo(); };
}

void TF_Relatorio_Default::CarregaLogotipo() { erp::relatorio::CarregaLogotipo(QRImage1); }
