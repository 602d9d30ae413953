/*
 * Runs the second-generation print screen: translated texts, guarded buttons, report preview and
 * the exports to spreadsheet and PDF. Texts go from TraduzTextos through Tr to an in-memory Qt
 * translator that looks up the active language on each request. Both spreadsheet exports fill a
 * Pasta, which owns the workbook; the file counts as written when Fecha succeeds. exportar_excel2
 * chooses each cell's kind from the field type, while exportar_excel tries to read the value's
 * text as a number and then as a date. The preview and export dialogs are held in global pointers
 * and freed by local scope guards.
 */
#include "C_Print_Form5.h"

#include "Buttons.h"
#include "ComCtrls.h"
#include "DateTime.h"
#include "Dialogs.h"
#include "Format.h"
#include "TDataSet.h"
#include "TField.h"
#include "U_ERP_Arquivos.h"
#include "U_ERP_Sessao.h"
#include "U_Preview.h"
#include "U_RelatorioExportar.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QTranslator>

#include <xlsxwriter.h>

#include <memory>
#include <vector>

QPointer<TF_Print_Form5> F_Print_Form5;

namespace {

// The form's texts in Spanish and English (the Portuguese ones are the source texts), through
// Qt's translation system; the language is the interface language at the time of asking.
class TraducaoPrintForm5 : public QTranslator {
public:
    // The texts come from a table in code, not from a loaded translation file, so the base class
    // would report this translator as empty and installTranslator would return false.
    bool isEmpty() const override { return false; }
    // A null string means "no translation here": Qt then asks the other translators and finally
    // uses the source text. With idIngles, "&Sair" gives "E&xit"; in Portuguese it gives null and
    // stays "&Sair".
    QString translate(const char *context, const char *sourceText, const char *, int) const override
    {
        if (qstrcmp(context, "TF_Print_Form5") != 0)
            return {};
        struct Texto {
            const char *pt, *es, *en;
        };
        // The first column is the lookup key and must equal, character for character, the literal
        // passed to Tr. A text changed in one place alone silently stays in Portuguese.
        static const Texto textos[] = {
            {"Relatorio", "Reporte", "Report"},
            {"&Visualiza", "&Ver", "&View"},
            {"Exibir o relatório em vídeo", "Vea el informe en video", "View the report on video"},
            {"&Imprime", "&Imprime", "&Print"},
            {"Imprimir o relatório", "Imprimir el informe", "Print the report"},
            {"&Envia", "&Envia", "&Send"},
            {"Enviar E-mail", "Enviar correo", "Send E-mail"},
            {"&Sair", "&Salir", "E&xit"},
            {"Fechar a janela", "Cierre la ventana", "Close the window"},
        };
        // Read on each call, so after a language change it is enough to run TraduzTextos again;
        // the translator need not be reinstalled.
        const int idioma = IdiomaAtivo();
        if (idioma != idEspanhol && idioma != idIngles)
            return {};
        const QString fonte = QString::fromUtf8(sourceText);
        for (const Texto &t : textos)
            if (fonte == QString::fromUtf8(t.pt))
                return QString::fromUtf8(idioma == idEspanhol ? t.es : t.en);
        return {};
    }
};

// Installed once; removed from Qt's application object when the library is unloaded (the
// translator's destructor does it).
void InstalaTraducao()
{
    static std::unique_ptr<TraducaoPrintForm5> traducao;
    // Without an application object nothing is created, and the next form constructed tries again.
    if (!traducao && QCoreApplication::instance()) {
        traducao = std::make_unique<TraducaoPrintForm5>();
        QCoreApplication::installTranslator(traducao.get());
    }
}

QString Tr(const char *texto) { return QCoreApplication::translate("TF_Print_Form5", texto); }

// A workbook of one sheet, closed (written) by Fecha.
class Pasta {
public:
    Pasta(const QString &arquivo, const char *folha)
        : m_arquivo(arquivo), m_livro(workbook_new(QFile::encodeName(arquivo).constData()))
    {
        // Throwing here leaves the object unconstructed, so the destructor does not run on the
        // null workbook.
        if (!m_livro)
            Falha();
        m_folha = workbook_add_worksheet(m_livro, folha);
        m_data = workbook_add_format(m_livro);
        format_set_num_format(m_data, "dd/mm/yyyy");
        m_dataHora = workbook_add_format(m_livro);
        format_set_num_format(m_dataHora, "dd/mm/yyyy hh:mm:ss");
    }
    ~Pasta()
    {
        // Reached with a workbook when an exception skipped Fecha; closing releases the library's
        // memory. The result is ignored because a destructor must not throw during unwinding.
        if (m_livro)
            workbook_close(m_livro);
    }
    void Texto(int l, int c, const QString &t)
    {
        // Empty text writes no cell at all. Rows and columns count from 0 here, as in the library.
        if (!t.isEmpty())
            worksheet_write_string(m_folha, lxw_row_t(l), lxw_col_t(c), t.toUtf8().constData(), nullptr);
    }
    void Numero(int l, int c, double v) { worksheet_write_number(m_folha, lxw_row_t(l), lxw_col_t(c), v, nullptr); }
    // Width in characters, as the spreadsheet counts them.
    void Largura(int c, double caracteres)
    {
        worksheet_set_column(m_folha, lxw_col_t(c), lxw_col_t(c), caracteres, nullptr);
    }
    void Momento(int l, int c, const QDateTime &m)
    {
        lxw_datetime dt{m.date().year(), m.date().month(), m.date().day(), m.time().hour(), m.time().minute(),
                        double(m.time().second())};
        // A time of exactly midnight is taken as "date without time": 05/03/2024 00:00:00 shows as
        // 05/03/2024, while 14:30:00 on that day shows with its time. Milliseconds are dropped.
        worksheet_write_datetime(m_folha, lxw_row_t(l), lxw_col_t(c), &dt, m.time() == QTime(0, 0) ? m_data : m_dataHora);
    }
    void Fecha()
    {
        lxw_workbook *livro = m_livro;
        // workbook_close frees the workbook even when it fails, so the pointer is cleared first;
        // otherwise the destructor would close it a second time after Falha throws.
        m_livro = nullptr;
        if (workbook_close(livro) != LXW_NO_ERROR) {
            // Removes whatever a failed write left under the target name before reporting the
            // error.
            QFile::remove(m_arquivo);
            Falha();
        }
    }

private:
    [[noreturn]] void Falha() const
    {
        throw Exception(QStringLiteral("Não foi possível gravar o arquivo %1.").arg(m_arquivo));
    }
    QString m_arquivo;
    lxw_workbook *m_livro;
    lxw_worksheet *m_folha = nullptr;
    lxw_format *m_data = nullptr;
    lxw_format *m_dataHora = nullptr;
};

// The text of a value as the field's AsString gives it (decimal comma, Brazilian dates).
QString TextoValor(const QVariant &v)
{
    // Decides by the type stored in the variant, not by the field's type. exportar_excel parses
    // this text back with TryStrToFloat and TryStrToDateTime, so the format must remain one that
    // those functions read.
    switch (v.typeId()) {
    case QMetaType::Double: return FloatToStr(v.toDouble());
    case QMetaType::QDateTime: return DateTimeToStr(QDateTimeToDateTime(v.toDateTime()));
    case QMetaType::QDate: return DateToStr(QDateToDateTime(v.toDate()));
    default: return v.toString();
    }
}

QDateTime Momento(const QVariant &v)
{
    // A plain date gets midnight, which makes Pasta::Momento choose the date-only format.
    return v.typeId() == QMetaType::QDate ? QDateTime(v.toDate(), QTime(0, 0)) : v.toDateTime();
}

}  // namespace

namespace erp::impressao {

void AbrePlanilha(const QString &caminho)
{
    if (!AbreArquivo(caminho))
        Application->MessageBox(QStringLiteral("Não foi possível iniciar o Microsoft Excel ou o OpenOffice.\r\n"
                                               "Verifique se algum destes softwares estão instalado!"),
                                QStringLiteral(".:: Advertência ::."), MB_OK | MB_ICONWARNING);
}

}  // namespace erp::impressao

TF_Print_Form5::TF_Print_Form5(QObject *AOwner) : TF_Base_Form(AOwner)
{
    // Must come before TraduzTextos below, or the first texts would be looked up without the
    // translator.
    InstalaTraducao();
    const TPainelFerramentas p = CriaPainelFerramentas(this, true);
    Panel_ToolBar = p.Panel_ToolBar;
    Panel_TopToolBar = p.Panel_TopToolBar;
    ToolBar1 = p.ToolBar1;
    Bevel_Panel = p.Bevel_Panel;
    Panel_Separator_1 = p.Panel_Separator_1;
    // Created without a caption, like B_Imprime, B_Envia and B_Sair; TraduzTextos supplies caption
    // and hint.
    B_Visualiza = new TSpeedButton(ToolBar1, QStringLiteral("B_Visualiza"));
    B_Imprime = new TSpeedButton(ToolBar1, QStringLiteral("B_Imprime"));
    B_Exportar = new TSpeedButton(ToolBar1, QStringLiteral("B_Exportar"), QStringLiteral("E&xportar"));
    B_Exportar->SetHint(QStringLiteral("Exportar"));
    B_Exportar->SetVisible(false);
    B_Envia = new TSpeedButton(ToolBar1, QStringLiteral("B_Envia"));
    B_Envia->SetVisible(false);
    ToolButton1 = new TToolButton(ToolBar1, QStringLiteral("ToolButton1"));
    ToolButton1->SetStyle(tbsSeparator);
    B_Sair = new TSpeedButton(ToolBar1, QStringLiteral("B_Sair"));
    PrintDialog1 = new TPrintDialog(this);
    PrintDialog1->setObjectName(QStringLiteral("PrintDialog1"));
    SetKeyPreview(true);
    // Inside a constructor the call reaches this class's version, not a descendant's override, so
    // a descendant has to set its own texts itself. All buttons it touches must exist by now.
    TraduzTextos();

    OnCreate = Handler(this, &TF_Print_Form5::FormCreate);
    OnShow = Handler(this, &TF_Print_Form5::FormShow);
    OnKeyPress = Handler(this, &TF_Print_Form5::FormKeyPress);
    B_Sair->OnClick = Handler(this, &TF_Print_Form5::B_SairClick);
}

// Can run again at any time after construction. Each run sets the caption back to the translation
// of "Relatorio", replacing a title a descendant has set, so an override should set its own title
// after calling this one.
void TF_Print_Form5::TraduzTextos()
{
    SetCaption(Tr("Relatorio"));
    B_Visualiza->SetCaption(Tr("&Visualiza"));
    B_Visualiza->SetHint(Tr("Exibir o relatório em vídeo"));
    B_Imprime->SetCaption(Tr("&Imprime"));
    B_Imprime->SetHint(Tr("Imprimir o relatório"));
    B_Envia->SetCaption(Tr("&Envia"));
    B_Envia->SetHint(Tr("Enviar E-mail"));
    B_Sair->SetCaption(Tr("&Sair"));
    B_Sair->SetHint(Tr("Fechar a janela"));
}

void TF_Print_Form5::FormCreate(TObject *)
{
    Application->ProcessMessages();
    // Runs from OnCreate, after the descendant's constructor, so the handlers bound there are the
    // ones kept. An override of FormCreate must call this one or the buttons stay unguarded.
    m_botoes.Instala(this, B_Visualiza, B_Imprime);
}

void TF_Print_Form5::FormKeyPress(TObject *, QChar &Key)
{
    EnterAsTab(Key, EnterInGrid::NextColumn, EnterInMemo::LineBreak);
}

void TF_Print_Form5::B_SairClick(TObject *) { Close(); }

void TF_Print_Form5::B_ConfiguraClick(TObject *) { PrintDialog1->Execute(); }

void TF_Print_Form5::ToolButton6Click(TObject *) { Close(); }

void TF_Print_Form5::Preview(TObject *, TRelatorio *Report)
{
    F_Preview = CreateForm<TF_Preview>(Application);
    // Frees the preview when the scope ends, also if Execute throws; the null test covers a
    // pointer cleared in the meantime.
    struct Libera {
        ~Libera()
        {
            if (F_Preview)
                F_Preview->Free();
        }
    } libera;
    F_Preview->Execute(Report);
}

// Exports every field, and replaces an existing file without asking, unlike exportar_excel.
void TF_Print_Form5::exportar_excel2(TDataSet *Q_Registro, const QString &caminho)
{
    try {
        Pasta pasta(caminho, "Relatório");
        const TFields &campos = Q_Registro->Fields;
        for (int c = 0; c < campos.Count(); ++c)
            pasta.Texto(0, c, campos[c]->DisplayLabel());
        const int registros = Q_Registro->RecordCount();
        // Sheet row 0 holds the labels, so record r goes to row r + 1: the first record (r = 0)
        // lands on the spreadsheet's second line.
        for (int r = 0; r < registros; ++r) {
            for (int c = 0; c < campos.Count(); ++c) {
                const TField *campo = campos[c];
                const QVariant valor = Q_Registro->ValueAt(r, campo);
                switch (campo->DataType()) {
                case ftFloat:
                case ftFMTBcd:
                    if (!valor.isNull())
                        pasta.Numero(r + 1, c, valor.toDouble());
                    break;
                // Spreadsheet numbers are doubles, so integers are exact up to 2^53
                // (9007199254740992). As with the other typed cases, a null leaves the cell blank
                // instead of writing 0.
                case ftInteger:
                case ftAutoInc:
                case ftLargeint:
                    if (!valor.isNull())
                        pasta.Numero(r + 1, c, double(valor.toLongLong()));
                    break;
                case ftDate:
                case ftDateTime:
                case ftTimeStamp:
                    if (!valor.isNull())
                        pasta.Momento(r + 1, c, Momento(valor));
                    break;
                default:
                    pasta.Texto(r + 1, c, Q_Registro->DisplayTextAt(r, campo));
                }
            }
        }
        // Kept inside the try so that a failed write ends in the error message below and not in
        // the offer to open the file. When an exception leaves the block, `pasta` is destroyed
        // before that message appears.
        pasta.Fecha();
    } catch (const std::exception &) {
        MessageDlg(QStringLiteral("Erro ao Gerar Arquivo! Por favor verifique se esta instalado o programa: Office ou "
                                  "OpenOffice."),
                   mtInformation, {mbOK}, 0);
        return;
    }
    if (Application->MessageBox(QStringLiteral("Exportação concluída! \r\nDeseja visualizar a planilha?"),
                                QStringLiteral(".:: Processo Concluído ::."), MB_YESNO | MB_ICONQUESTION) == IDYES)
        erp::impressao::AbrePlanilha(caminho);
}

bool TF_Print_Form5::PodeGravar(const QString &caminho)
{
    // The question appears only when the file exists; any answer other than Yes, including closing
    // the dialog, counts as a refusal.
    return !QFile::exists(caminho)
           || MessageDlg(QStringLiteral("O Arquivo informado já existe. \r\nDeseja sobrescrever o arquivo existente?"),
                         mtWarning, mbYesNo, 0) == mrYes;
}

void TF_Print_Form5::exportar_excel(TDataSet *Q_Registro, const QString &caminho, int NumeroTotalColunas)
{
    TWaitCursor ampulheta(crSQLWait);
    if (!PodeGravar(caminho))
        return;
    const TFields &campos = Q_Registro->Fields;
    // Zero or a negative number means all fields, and a larger number is cut to the field count: 5
    // requested with 3 fields gives 3.
    const int colunas = NumeroTotalColunas > 0 ? std::min(NumeroTotalColunas, campos.Count()) : campos.Count();
    // Nothing is caught in this method: a failure to create or write the workbook goes to the
    // caller as an exception, and the success message is skipped.
    Pasta pasta(caminho, "Plan1");
    // Columns start at the spreadsheet's default width; a caption wider than its column widens it
    // to the caption + 3 characters, a value wider than its column to the value + 5.
    constexpr double kLarguraPadrao = 8.43;
    std::vector<double> largura(size_t(std::max(colunas, 0)), kLarguraPadrao);
    for (int c = 0; c < colunas; ++c) {
        const QString titulo = campos[c]->DisplayLabel();
        pasta.Texto(0, c, titulo);
        // An 8-character caption fits in 8.43 and changes nothing; a 9-character one sets 12. A
        // later 12-character value still fits, and one of 13 sets 18.
        if (largura[c] < titulo.size())
            largura[c] = titulo.size() + 3;
    }
    const int registros = Q_Registro->RecordCount();
    for (int r = 0; r < registros; ++r) {
        for (int c = 0; c < colunas; ++c) {
            const QVariant valor = Q_Registro->ValueAt(r, campos[c]);
            // A null value writes no cell and does not count for the width.
            if (valor.isNull())
                continue;
            const QString texto = TextoValor(valor);
            if (texto.size() > largura[c])
                largura[c] = texto.size() + 5;
            // The order of the tests matters: string fields are settled first, then number, then
            // date, and text takes what is left. A double 1234.5 becomes "1234,5" and is read back
            // as a number; a date's text fails as a number, parses as a date and, being at
            // midnight, gets the date-only format.
            double numero = 0;
            TDateTime data = 0;
            // A text column stays text even when it reads as a number: codes and CNPJs keep
            // their leading zeros.
            if (IsStringType(campos[c]->DataType()))
                pasta.Texto(r + 1, c, texto);
            else if (TryStrToFloat(texto, numero))
                pasta.Numero(r + 1, c, numero);
            else if (TryStrToDateTime(texto, data))
                pasta.Momento(r + 1, c, DateTimeToQDateTime(data));
            else
                pasta.Texto(r + 1, c, texto);
        }
    }
    // Columns that were not widened keep the sheet's own default. The exact comparison of doubles
    // works because such columns still hold the very same constant, while widened ones hold whole
    // numbers.
    for (int c = 0; c < colunas; ++c)
        if (largura[c] != kLarguraPadrao)
            pasta.Largura(c, largura[c]);
    // Must precede the message: the workbook reaches the disk on closing, and a failure here
    // throws.
    pasta.Fecha();
    MessageDlg(QStringLiteral("Relatório exportado com sucesso"), mtInformation, {mbOK}, 0);
}

void TF_Print_Form5::exportar_pdf(TRelatorio *ppRelatorio, const QString &caminho)
{
    if (!PodeGravar(caminho))
        return;
    // The report is dereferenced, so it must not be null. An exception from here skips the success
    // message.
    erp::relatorio::GravaPDF(*ppRelatorio, caminho);
    MessageDlg(QStringLiteral("Relatório exportado com sucesso"), mtInformation, {mbOK}, 0);
}

void TF_Print_Form5::exportar_relatorio(TDataSet *Q_Registro, TRelatorio *ppRelatorio, int NumeroTotalColunas)
{
    F_RelatorioExportar = CreateForm<TF_RelatorioExportar>(Application);
    // Frees the dialog once ShowModal returns or throws.
    struct Libera {
        ~Libera()
        {
            if (F_RelatorioExportar)
                F_RelatorioExportar->Free();
        }
    } libera;
    // The dialog gets its data through these members, so they are set before ShowModal, which
    // blocks until it is closed. The dataset and the report must stay alive until then.
    F_RelatorioExportar->Q_Registro = Q_Registro;
    F_RelatorioExportar->ppRelatorio = ppRelatorio;
    F_RelatorioExportar->NumeroTotalColunas = NumeroTotalColunas;
    F_RelatorioExportar->ShowModal();
}
