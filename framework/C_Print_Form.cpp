/*
 * Builds the classic print-parameter screen and puts a guard between its two work buttons and the
 * handlers a descendant binds to them. The constructor creates the controls and binds the form's
 * events; FormCreate then installs the guard, so descendant handlers have to be bound before
 * OnCreate runs. From then on a click goes through Executa, which holds back a second click
 * through the flag that both buttons share.
 */
#include "C_Print_Form.h"

#include "Buttons.h"
#include "ComCtrls.h"
#include "Dialogs.h"
#include "Menus.h"

namespace erp::impressao {

// Call once per form. A second call would store the guard itself as the kept handler: Executa
// would set the flag, call itself, find the flag set and return, so the real work would not run.
void BotoesProtegidos::Instala(TForm *form, TSpeedButton *visualiza, TSpeedButton *imprime)
{
    EventoVisualizaFilho = visualiza->OnClick;
    EventoImprimeFilho = imprime->OnClick;
    // The lambda captures `this`, so this struct must stay at the same address while the buttons
    // can be clicked.
    visualiza->OnClick = [this, form](TObject *Sender) { Executa(form, Sender, EventoVisualizaFilho); };
    imprime->OnClick = [this, form](TObject *Sender) { Executa(form, Sender, EventoImprimeFilho); };
    BotaoClicado = false;
}

void BotoesProtegidos::Executa(TForm *form, TObject *Sender, const TNotifyEvent &filho)
{
    // Comes before the flag is set, so an exception from the exit handling leaves the buttons
    // usable.
    form->SetActiveControl(nullptr);
    if (BotaoClicado)
        return;
    BotaoClicado = true;
    // Clears the flag on leaving the scope, also when `filho` throws; otherwise both buttons would
    // stay dead.
    struct Libera {
        bool &clicado;
        ~Libera() { clicado = false; }
    } libera{BotaoClicado};
    if (filho)
        filho(Sender);
}

}  // namespace erp::impressao

TF_Print_Form::TF_Print_Form(QObject *AOwner) : TF_Base_Form(AOwner)
{
    SetCaption(QStringLiteral("Relatorio"));
    const TPainelFerramentas p = CriaPainelFerramentas(this, false);
    Panel_ToolBar = p.Panel_ToolBar;
    Panel_TopToolBar = p.Panel_TopToolBar;
    ToolBar1 = p.ToolBar1;
    Bevel_Panel = p.Bevel_Panel;
    B_Visualiza = new TSpeedButton(ToolBar1, QStringLiteral("B_Visualiza"), QStringLiteral("&Visualiza"));
    B_Visualiza->SetHint(QStringLiteral("Exibe o relatório no vídeo"));
    B_Imprime = new TSpeedButton(ToolBar1, QStringLiteral("B_Imprime"), QStringLiteral("&Imprime"));
    B_Imprime->SetHint(QStringLiteral("Imprime o relatório"));
    ToolButton7 = new TToolButton(ToolBar1, QStringLiteral("ToolButton7"));
    ToolButton7->SetStyle(tbsSeparator);
    B_Sair = new TSpeedButton(ToolBar1, QStringLiteral("B_Sair"), QStringLiteral("&Sair"));
    B_Sair->SetHint(QStringLiteral("Fecha a tela"));
    PrintDialog1 = new TPrintDialog(this);
    PrintDialog1->setObjectName(QStringLiteral("PrintDialog1"));
    PopupMenu1 = new TPopupMenu(this, QStringLiteral("PopupMenu1"));
    Visualiza1 = PopupMenu1->Add(QStringLiteral("Visualiza1"), QStringLiteral("&Visualiza"), TextToShortCut(QStringLiteral("Ctrl+L")));
    Imprime1 = PopupMenu1->Add(QStringLiteral("Imprime1"), QStringLiteral("&Imprime"), TextToShortCut(QStringLiteral("Ctrl+P")));
    N1 = PopupMenu1->Add(QStringLiteral("N1"), QStringLiteral("-"));
    Sair1 = PopupMenu1->Add(QStringLiteral("Sair1"), QStringLiteral("&Sair"), TextToShortCut(QStringLiteral("Esc")));
    SetPopupMenu(PopupMenu1);
    SetKeyPreview(true);

    OnCreate = Handler(this, &TF_Print_Form::FormCreate);
    OnShow = Handler(this, &TF_Print_Form::FormShow);
    OnKeyPress = Handler(this, &TF_Print_Form::FormKeyPress);
    B_Sair->OnClick = Handler(this, &TF_Print_Form::B_SairClick);
}

void TF_Print_Form::FormCreate(TObject *)
{
    Application->ProcessMessages();
    m_botoes.Instala(this, B_Visualiza, B_Imprime);
}

void TF_Print_Form::FormShow(TObject *)
{
    B_Imprime->SetEnabled(true);
    B_Visualiza->SetEnabled(true);
}

void TF_Print_Form::FormKeyPress(TObject *, QChar &Key)
{
    EnterAsTab(Key, EnterInGrid::NextColumn, EnterInMemo::NextControl);
}

void TF_Print_Form::B_SairClick(TObject *) { Close(); }

void TF_Print_Form::B_ConfiguraClick(TObject *) { PrintDialog1->Execute(); }
