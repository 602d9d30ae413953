#include "C_Global_Form.h"

#include "ComCtrls.h"
#include "ExtCtrls.h"
#include "TDataSet.h"
#include "TField.h"
#include "U_ERP_Sessao.h"

#include <QApplication>
#include <QBoxLayout>
#include <QLibraryInfo>
#include <QScreen>
#include <QShowEvent>
#include <QTranslator>

#include <memory>

// ---- language -----------------------------------------------------------------------------------

namespace {

// The language whose translator is installed (1: none, the Portuguese source texts).
int g_idiomaInstalado = idPortugues;
std::unique_ptr<QTranslator> g_tradutor;

QString ArquivoTraducao(int idioma)
{
    switch (idioma) {
    case idEspanhol: return QStringLiteral(":/i18n/base_forms_es.qm");
    case idIngles: return QStringLiteral(":/i18n/base_forms_en.qm");
    default: return {};
    }
}

// Qt's own texts (the print and file dialogs, the standard buttons) in the session's language,
// from the translations Qt installs (Debian: qt6-translations-l10n); 0 while none is installed.
int g_idiomaQt = 0;
std::unique_ptr<QTranslator> g_tradutorQt;

QString ArquivoTraducaoQt(int idioma)
{
    switch (idioma) {
    case idEspanhol: return QStringLiteral("qtbase_es");
    case idIngles: return QStringLiteral("qtbase_en");
    default: return QStringLiteral("qtbase_pt_BR");
    }
}

void SincronizaIdiomaQt(int idioma)
{
    if (idioma == g_idiomaQt)
        return;
    if (g_tradutorQt) {
        QCoreApplication::removeTranslator(g_tradutorQt.get());
        g_tradutorQt.reset();
    }
    g_idiomaQt = idioma;
    auto tradutor = std::make_unique<QTranslator>();
    const QString pasta = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    if (tradutor->load(ArquivoTraducaoQt(idioma), pasta)) {
        QCoreApplication::installTranslator(tradutor.get());
        g_tradutorQt = std::move(tradutor);
    } else {
        qWarning("Qt's translation %s not found in %s; Qt's dialogs stay in English", qPrintable(ArquivoTraducaoQt(idioma)),
                 qPrintable(pasta));
    }
}

}  // namespace

void SincronizaIdiomaFormsBase()
{
    const int idioma = IdiomaAtivo();
    if (!QCoreApplication::instance())
        return;
    SincronizaIdiomaQt(idioma);
    if (idioma == g_idiomaInstalado)
        return;
    if (g_tradutor) {
        QCoreApplication::removeTranslator(g_tradutor.get());
        g_tradutor.reset();
    }
    const QString arquivo = ArquivoTraducao(idioma);
    if (!arquivo.isEmpty()) {
        auto tradutor = std::make_unique<QTranslator>();
        if (tradutor->load(arquivo)) {
            QCoreApplication::installTranslator(tradutor.get());
            g_tradutor = std::move(tradutor);
        } else {
            qWarning("base forms: translation %s not found; texts stay in Portuguese", qPrintable(arquivo));
        }
    }
    g_idiomaInstalado = idioma;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->metaObject()->indexOfMethod("TraduzTextos()") >= 0)
            QMetaObject::invokeMethod(w, "TraduzTextos", Qt::DirectConnection);
}

// ---- tool-bar panel -----------------------------------------------------------------------------

TPainelFerramentas CriaPainelFerramentas(TForm *form, bool comSeparador)
{
    auto *layout = qobject_cast<QVBoxLayout *>(form->layout());
    if (!layout) {
        layout = new QVBoxLayout(form);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->setSpacing(0);
    }
    TPainelFerramentas p;
    p.Panel_ToolBar = new TPanel(form, QStringLiteral("Panel_ToolBar"));
    p.Panel_ToolBar->SetBevelOuter(bvNone);
    p.Panel_ToolBar->SetColor(clWhite);
    p.Panel_ToolBar->setFixedHeight(37);
    auto *coluna = new QVBoxLayout(p.Panel_ToolBar);
    coluna->setContentsMargins(0, 0, 0, 0);
    coluna->setSpacing(0);

    p.Panel_TopToolBar = new TPanel(p.Panel_ToolBar, QStringLiteral("Panel_TopToolBar"));
    p.Panel_TopToolBar->SetBevelOuter(bvNone);
    p.Panel_TopToolBar->SetColor(clWhite);
    p.Panel_TopToolBar->setFixedHeight(5);
    coluna->addWidget(p.Panel_TopToolBar);

    auto *linha = new QHBoxLayout;
    linha->setContentsMargins(0, 0, 0, 0);
    linha->setSpacing(0);
    if (comSeparador) {
        p.Panel_Separator_1 = new TPanel(p.Panel_ToolBar, QStringLiteral("Panel_Separator_1"));
        p.Panel_Separator_1->SetBevelOuter(bvNone);
        p.Panel_Separator_1->SetColor(clWhite);
        p.Panel_Separator_1->setFixedWidth(1);
        linha->addWidget(p.Panel_Separator_1);
    }
    p.ToolBar1 = new TToolBar(p.Panel_ToolBar, QStringLiteral("ToolBar1"));
    p.ToolBar1->SetButtonHeight(26);
    p.ToolBar1->SetButtonWidth(70);
    p.ToolBar1->setFixedHeight(30);
    linha->addWidget(p.ToolBar1, 1);
    coluna->addLayout(linha);

    p.Bevel_Panel = new TBevel(p.Panel_ToolBar, QStringLiteral("Bevel_Panel"), bsBottomLine);
    p.Bevel_Panel->setFixedHeight(2);
    coluna->addWidget(p.Bevel_Panel);

    layout->insertWidget(0, p.Panel_ToolBar, 0, Qt::AlignTop);
    return p;
}

// ---- TF_Base_Form -------------------------------------------------------------------------------

TF_Base_Form::TF_Base_Form(QObject *AOwner) : TForm(AOwner)
{
    SincronizaIdiomaFormsBase();
    SetCaption(QStringLiteral("<Inserir um Título>"));
    setWindowFlags(Qt::Window | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowCloseButtonHint);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
}

QVBoxLayout *TF_Base_Form::ClientLayout() const { return qobject_cast<QVBoxLayout *>(layout()); }

void TF_Base_Form::showEvent(QShowEvent *event)
{
    if (!m_centred && !event->spontaneous()) {
        m_centred = true;
        if (QScreen *screen = this->screen()) {
            const QRect area = screen->availableGeometry();
            move(area.center() - QPoint(width() / 2, height() / 2));
        }
    }
    TForm::showEvent(event);
}

// ---- roots --------------------------------------------------------------------------------------

TF_Global_Form::TF_Global_Form(QObject *AOwner) : TF_Base_Form(AOwner)
{
    const TPainelFerramentas p = CriaPainelFerramentas(this, false);
    Panel_ToolBar = p.Panel_ToolBar;
    Panel_TopToolBar = p.Panel_TopToolBar;
    ToolBar1 = p.ToolBar1;
    Bevel_Panel = p.Bevel_Panel;
}

void TF_Global_Form::B_SairClick(TObject *) { Close(); }

TF_Global_Form5::TF_Global_Form5(QObject *AOwner) : TF_Base_Form(AOwner)
{
    const TPainelFerramentas p = CriaPainelFerramentas(this, true);
    Panel_ToolBar = p.Panel_ToolBar;
    Panel_TopToolBar = p.Panel_TopToolBar;
    ToolBar1 = p.ToolBar1;
    Bevel_Panel = p.Bevel_Panel;
    Panel_Separator_1 = p.Panel_Separator_1;
}

TCF_Global_Form7::TCF_Global_Form7(QObject *AOwner) : TF_Base_Form(AOwner)
{
    const TPainelFerramentas p = CriaPainelFerramentas(this, true);
    Panel_ToolBar = p.Panel_ToolBar;
    Panel_TopToolBar = p.Panel_TopToolBar;
    ToolBar1 = p.ToolBar1;
    Bevel_Panel = p.Bevel_Panel;
    Panel_Separator_1 = p.Panel_Separator_1;
    Template_Separator1 = new TToolButton(ToolBar1, QStringLiteral("Template_Separator1"));
    Template_Separator1->SetStyle(tbsSeparator);
    SetKeyPreview(true);
    OnKeyPress = Handler(this, &TCF_Global_Form7::FormKeyPress);
}

void TCF_Global_Form7::FormKeyPress(TObject *, QChar &Key)
{
    EnterAsTab(Key, EnterInGrid::NextColumn, EnterInMemo::NextControl);
}

void TCF_Global_Form7::SetFlagField(TDataSet *DataSet, const QStringList &Field, int Flags)
{
    for (const QString &nome : Field) {
        TField *campo = DataSet->FieldByName(nome);
        campo->SetProviderFlags(Flags);
        campo->SetRequired(false);
    }
}

void TCF_Global_Form7::SetFlagKey(TDataSet *DataSet, const QStringList &Keys)
{
    for (TField *campo : DataSet->Fields) {
        if (Keys.contains(campo->FieldName(), Qt::CaseInsensitive))
            campo->SetProviderFlags(pfInUpdate | pfInWhere | pfInKey);
        else
            campo->SetProviderFlags(campo->ProviderFlags() & ~pfInWhere);
    }
}
