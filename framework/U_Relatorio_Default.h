#pragma once
// List reports built from bands (TQuickRep) and the base report TF_Relatorio_Default: company
// logo and title on every page, a line, and the footer "ERP - Sistemas Corporativos" with the
// date and time of printing and the page number.
//
// A report is a page (A4, portrait or landscape) with bands stacked from the top margin: the
// title band (first page only), the page header, the column header, one detail band per record
// of DataSet, the summary (after the last record); the page footer sits at the bottom of every
// page. Items sit on a band at Left/Top with Width/Height, in pixels of 1/96 inch.
//
//   auto *r = CreateReport<TF_Relatorio_Default>(Application);
//   r->DataSet = Q_Titulos;
//   auto *d = r->AddBand(rbDetail, 17);
//   d->AddPrintable<TQRDBText>()->DataField = "NUMERO_TITULO";
//   r->QRLabel1->Caption = "Títulos";
//   r->Preview();
#include "DBGrids.h"
#include "U_Preview.h"

#include <QFont>
#include <QImage>
#include <QList>
#include <QObject>
#include <QString>

#include <functional>

class TDataSet;
class TField;
class TQRBand;
class TQuickRep;

enum TQRBandType { rbTitle, rbPageHeader, rbColumnHeader, rbDetail, rbSummary, rbPageFooter };
enum TQROrientation { poPortraitQR, poLandscapeQR };

// The glyphs of a page's texts waiting to be drawn, those of one font together (see
// TQRPrintable::DesenhaTexto).
struct TQRGlifosPendentes;

// What an item is drawn with: the record (row of the data set) and the page.
struct TQRContexto {
    int Registro = -1;  // 0-based visible record of the report's data set; -1 on other bands
    int Pagina = 0;     // 1-based
    int Paginas = 0;
    double Impressao = 0;  // date and time the report was prepared (TDateTime)
    // Where the band being drawn starts on the page (report units): an item's Left and Top are
    // taken from there. The painter is not moved for each band, so that a page of hundreds of
    // rows is not written out as as many changes of the drawing state.
    double X = 0, Y = 0;
    // Where the texts of the page leave their glyphs (none: each text is drawn at once). Anything
    // else drawn on the page draws them first (TQRPrintable::DesenhaPendentes), so what overlaps
    // is painted in the same order.
    TQRGlifosPendentes *Pendentes = nullptr;
};

// An item of a band.
class TQRPrintable : public QObject {
    Q_OBJECT
public:
    explicit TQRPrintable(TQRBand *band);
    TQRBand *Band() const;

    int Left = 0, Top = 0, Width = 65, Height = 17;
    bool Enabled = true;
    // Texts: placed inside Width (cut at its right edge); with AlignToBand, aligned to the band's
    // edges instead of the item's own.
    TAlignment Alignment = taLeftJustify;
    bool AlignToBand = false;
    bool AutoSize = true;
    bool Transparent = true;
    QFont Font;  // pixel size in report units (1/96 inch)
    int Tag = 0;

    int Right() const { return Left + Width; }
    virtual void Desenha(QPainter &painter, const TQRContexto &contexto) const = 0;

protected:
    // Draws `texto` by Alignment (AlignToBand: against the band), cut to the space it has, in the
    // band that starts at the context's X and Y.
    void DesenhaTexto(QPainter &painter, const TQRContexto &contexto, const QString &texto) const;

public:
    // Draws the glyphs the context's texts left waiting; what draws anything but such a text
    // calls it first.
    static void DesenhaPendentes(QPainter &painter, const TQRContexto &contexto);
};

class TQRLabel : public TQRPrintable {
    Q_OBJECT
public:
    using TQRPrintable::TQRPrintable;
    QString Caption;
    void Desenha(QPainter &painter, const TQRContexto &contexto) const override;
};

// The DisplayText of a field of the report's data set (or DataSet when set) on each record.
class TQRDBText : public TQRPrintable {
    Q_OBJECT
public:
    using TQRPrintable::TQRPrintable;
    TDataSet *DataSet = nullptr;
    QString DataField;
    void Desenha(QPainter &painter, const TQRContexto &contexto) const override;

private:
    mutable const TField *m_campo = nullptr;
    mutable TDataSet *m_dataSetCampo = nullptr;
};

enum TQRSysDataType { qrsDateTime, qrsDate, qrsTime, qrsPageNumber, qrsPageCount, qrsReportTitle };

// Facts of the printing: Text followed by the date and time ("dd/mm/yyyy hh:nn:ss"), the date,
// the time, the page number, the page count, or the report's title.
class TQRSysData : public TQRPrintable {
    Q_OBJECT
public:
    using TQRPrintable::TQRPrintable;
    TQRSysDataType Data = qrsDateTime;
    QString Text;
    void Desenha(QPainter &painter, const TQRContexto &contexto) const override;
};

enum TQRShapeType { qrsHorLine, qrsVertLine, qrsRectangle };

class TQRShape : public TQRPrintable {
    Q_OBJECT
public:
    using TQRPrintable::TQRPrintable;
    TQRShapeType Shape = qrsHorLine;
    int PenWidth = 1;
    void Desenha(QPainter &painter, const TQRContexto &contexto) const override;
};

// A picture, scaled into Width x Height keeping its proportions (Stretch: filling it).
class TQRImage : public TQRPrintable {
    Q_OBJECT
public:
    using TQRPrintable::TQRPrintable;
    QImage Picture;
    bool Stretch = false;
    void Desenha(QPainter &painter, const TQRContexto &contexto) const override;
};

class TQRBand : public QObject {
    Q_OBJECT
public:
    TQRBand(TQuickRep *report, TQRBandType type, int height, const QString &name = {});
    TQuickRep *Report() const;
    TQRBandType BandType;
    int Height;
    bool Enabled = true;
    // The band's width: the page's width between the margins.
    int Width() const;

    // Adds an item placed 10 units to the right of the rightmost item already on the band (the
    // first at 1), as the report designer places items added at run time.
    template <class T>
    T *AddPrintable()
    {
        const int left = ProximaPosicao();
        auto *item = new T(this);
        item->Left = left;
        return item;
    }
    // The items in the order added (removed ones gone).
    QList<TQRPrintable *> Items() const;

private:
    int ProximaPosicao() const;
};

class TQuickRep : public QObject, public TRelatorio {
    Q_OBJECT
public:
    explicit TQuickRep(QObject *AOwner);
    ~TQuickRep() override;

    TDataSet *DataSet = nullptr;
    QString ReportTitle;
    TQROrientation Orientation() const { return m_orientation; }
    void SetOrientation(TQROrientation orientation) { m_orientation = orientation; }
    // A4; margins in millimetres.
    double TopMargin = 10, BottomMargin = 10, LeftMargin = 10, RightMargin = 10;

    TQRBand *AddBand(TQRBandType type, int height, const QString &name = {});
    QList<TQRBand *> Bands() const;

    // Runs each time the report is prepared (preview, print, PDF), before anything is drawn.
    std::function<void(TQuickRep *)> BeforePrint;

    // Prepares the report (BeforePrint, counting its records and pages).
    void Prepare();
    // The preview window (TF_Preview), modal.
    void Preview();
    // The print dialog, then the printer.
    void Print();
    // Every page to a PDF file (replacing it); Exception when it cannot be written.
    void ExportToPDF(const QString &arquivo);

    // Pixels of the page, at 96 per inch.
    int PageWidth() const;
    int PageHeight() const;
    // Records on each page (the pages after the first) and pages, as Prepare counted them.
    int RecordCount() const { return m_registros; }

    // --- TRelatorio ---
    QString TituloRelatorio() const override { return ReportTitle; }
    int QuantidadePaginas() override;
    QPageLayout LayoutPagina(int pagina) override;
    void DesenhaPagina(QPainter &painter, int pagina) override;

private:
    struct Pagina {
        int primeiro = 0, ultimo = -1;  // records on the page
        bool titulo = false, sumario = false;
    };
    TQRBand *Banda(TQRBandType type) const;
    int AlturaBanda(TQRBandType type) const;
    void DesenhaPreparada(QPainter &painter, const Pagina &p, int indice) const;

    TQROrientation m_orientation = poPortraitQR;
    QList<Pagina> m_paginas;
    int m_registros = 0;
    double m_impressao = 0;
    bool m_preparado = false;
};

// Creates a report (owner `AOwner`, freed with it).
template <class T>
T *CreateReport(QObject *AOwner)
{
    return new T(AOwner);
}

namespace erp::relatorio {
// The bands and items both base reports share (TF_Relatorio_Default and TF_Relatorio_Default5),
// created on `relatorio`; `geracao5` writes QRLabel4 with its leading blank.
struct BandasPadrao {
    TQRBand *QRBand2;
    TQRImage *QRImage1;
    TQRLabel *QRLabel1;
    TQRShape *LinhaCabecalho;
    TQRBand *QRBand4;
    TQRShape *LinhaRodape;
    TQRLabel *QRLabel4;
    TQRLabel *QRLabel5;
    TQRSysData *QRSysData1;
    TQRLabel *QRLabel6;
    TQRSysData *QRSysData2;
};
BandasPadrao MontaBandasPadrao(TQuickRep *relatorio, bool geracao5);
// Loads the company logo into `imagem` once (see TF_Relatorio_Default::CarregaLogotipo).
void CarregaLogotipo(TQRImage *imagem);
// The font of the report items: Arial (or the nearest face installed) at `pixels` report units.
QFont FonteRelatorio(int pixels, bool negrito = false);
}  // namespace erp::relatorio

// The base list report (A4 portrait): page header QRBand2 with the company logo QRImage1, the
// title QRLabel1 (right-aligned to the band, "Título do Relatório" until set) and the line
// QRShape1; page footer QRBand4 with the line QRShape2, QRLabel4 "ERP - Sistemas Corporativos",
// QRLabel5 "Emissão:", the date and time QRSysData1, QRLabel6 "Página:" and the page number
// QRSysData2 (right-aligned to the band).
class TF_Relatorio_Default : public TQuickRep {
    Q_OBJECT
public:
    explicit TF_Relatorio_Default(QObject *AOwner);

    TQRBand *QRBand2;
    TQRImage *QRImage1;
    TQRLabel *QRLabel1;
    TQRShape *QRShape1;
    TQRBand *QRBand4;
    TQRShape *QRShape2;
    TQRLabel *QRLabel4;
    TQRLabel *QRLabel5;
    TQRSysData *QRSysData1;
    TQRLabel *QRLabel6;
    TQRSysData *QRSysData2;

    // Loads the company logo once per report: when QRImage1 is enabled and its Tag is still 0,
    // Tag becomes 1 and the picture the logo (LogotipoEmpresa); without one the report prints
    // without logo.
    void CarregaLogotipo();
};
