#pragma once
// The root forms of the screens, one per generation: TF_Global_Form (classic), TF_Global_Form5
// (second generation) and TCF_Global_Form7 (generation 7). Each holds the white tool-bar panel at
// the top of the window; a descendant adds its buttons to ToolBar1 (they line up left to right
// in creation order) and its own controls below the panel:
//
//   class TF_Painel : public TF_Single_Form5 {
//   public:
//       explicit TF_Painel(QObject *AOwner) : TF_Single_Form5(AOwner)
//       {
//           SetCaption("Painel");
//           B_Atualiza = new TSpeedButton(ToolBar1, "B_Atualiza", "&Atualiza");
//           B_Atualiza->OnClick = Handler(this, &TF_Painel::B_AtualizaClick);
//           Panel1 = new TPanel(this, "Panel1");
//           ClientLayout()->addWidget(Panel1, 1);   // or place it with setGeometry
//       }
//       void FormShow(TObject *Sender) override
//       {
//           TF_Single_Form5::FormShow(Sender);      // the inherited handler first
//           ...
//       }
//   };
//   F_Painel = CreateForm<TF_Painel>(this);         // runs OnCreate (FormCreate)
//
// The base forms' texts follow the interface language (IdiomaAtivo: 1 Portuguese, 2 Spanish,
// 3 English) through Qt's translation system; see SincronizaIdiomaFormsBase.
#include "Forms.h"

#include <QStringList>

class QVBoxLayout;
class TBevel;
class TDataSet;
class TPanel;
class TToolBar;
class TToolButton;

// Makes the translation of the base forms' texts follow the active interface language
// (IdiomaAtivo of U_ERP_Sessao): installs the matching translator when the language changed
// since the last call and re-translates every base form alive. Cheap when nothing changed; the
// base forms call it when they are created and shown, and the library calls it when the host's
// LANGUAGE parameter has been read.
void SincronizaIdiomaFormsBase();

// The tool-bar panel of the base forms (Panel_ToolBar with Panel_TopToolBar, ToolBar1 and
// Bevel_Panel, plus Panel_Separator_1 when asked), created on `form` at the top of its
// client layout. The detail forms build theirs with it too.
struct TPainelFerramentas {
    TPanel *Panel_ToolBar = nullptr;
    TPanel *Panel_TopToolBar = nullptr;
    TPanel *Panel_Separator_1 = nullptr;  // only when asked for
    TToolBar *ToolBar1 = nullptr;
    TBevel *Bevel_Panel = nullptr;
};
TPainelFerramentas CriaPainelFerramentas(TForm *form, bool comSeparador);

// What the roots share: the caption "<Inserir um Título>", centred on the screen when first
// shown, a vertical client layout whose first item is the tool-bar panel.
class TF_Base_Form : public TForm {
    Q_OBJECT
public:
    explicit TF_Base_Form(QObject *AOwner);
    // The form's layout: the tool-bar panel first; add the screen's main widgets after it
    // (with a stretch factor to fill the window), or position controls yourself.
    QVBoxLayout *ClientLayout() const;
    // Sets the base forms' texts in the active language (see SincronizaIdiomaFormsBase).
    Q_INVOKABLE virtual void TraduzTextos() {}

protected:
    void showEvent(QShowEvent *event) override;

private:
    bool m_centred = false;
};

// The classic root.
class TF_Global_Form : public TF_Base_Form {
    Q_OBJECT
public:
    explicit TF_Global_Form(QObject *AOwner);

    TPanel *Panel_ToolBar;     // white, top, 37 pixels high
    TPanel *Panel_TopToolBar;  // white strip of 5 pixels
    TToolBar *ToolBar1;        // buttons 26 x 70
    TBevel *Bevel_Panel;       // bottom line of the panel

    // Closes the form.
    virtual void B_SairClick(TObject *Sender);
};

// The second-generation root: the same panel with a one-pixel separator left of ToolBar1.
class TF_Global_Form5 : public TF_Base_Form {
    Q_OBJECT
public:
    explicit TF_Global_Form5(QObject *AOwner);

    TPanel *Panel_ToolBar;
    TPanel *Panel_TopToolBar;
    TToolBar *ToolBar1;
    TBevel *Bevel_Panel;
    TPanel *Panel_Separator_1;
};

// Generation 7: the panel, a separator button on the tool bar, Enter as Tab (KeyPreview) and
// the provider-flag helpers of its datasets.
class TCF_Global_Form7 : public TF_Base_Form {
    Q_OBJECT
public:
    explicit TCF_Global_Form7(QObject *AOwner);

    TPanel *Panel_ToolBar;
    TPanel *Panel_TopToolBar;
    TToolBar *ToolBar1;
    TBevel *Bevel_Panel;
    TPanel *Panel_Separator_1;
    TToolButton *Template_Separator1;

    // Enter: in a data grid the next column (from the last back to the first); elsewhere,
    // memos included, the next control in tab order.
    virtual void FormKeyPress(TObject *Sender, QChar &Key);

    // Every field of `DataSet` named in `Field` gets the provider flags `Flags` and loses its
    // Required flag. An unknown name raises the dataset's "Field not found" error.
    void SetFlagField(TDataSet *DataSet, const QStringList &Field, int Flags);
    // Every field of `DataSet` whose name (ignoring case) is one of `Keys` gets in-update,
    // in-where and in-key; every other field loses in-where and keeps its other flags.
    void SetFlagKey(TDataSet *DataSet, const QStringList &Keys);
};
