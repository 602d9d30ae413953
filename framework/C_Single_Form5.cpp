/*
 * Gives the second-generation base form an exit button, a popup menu with an Esc item and the
 * event bindings of a plain screen. A click on B_Sair closes the form directly, and Esc arrives at
 * the same place by way of Sair1Click.
 */
#include "C_Single_Form5.h"

#include "Buttons.h"
#include "ComCtrls.h"
#include "Menus.h"

#include <QCoreApplication>

TF_Single_Form5::TF_Single_Form5(QObject *AOwner) : TF_Global_Form5(AOwner)
{
    setWindowFlag(Qt::WindowMinimizeButtonHint);
    B_Sair = new TSpeedButton(ToolBar1, QStringLiteral("B_Sair"));
    PopupMenu3 = new TPopupMenu(this, QStringLiteral("PopupMenu3"));
    Sair1 = PopupMenu3->Add(QStringLiteral("Sair1"), {}, TextToShortCut(QStringLiteral("Esc")));
    SetPopupMenu(PopupMenu3);
    SetKeyPreview(true);
    // The captions go to B_Sair and Sair1, so both must exist by now. A descendant's override is
    // not reached from here, because its part of the object is not yet constructed.
    TraduzTextos();

    // The bindings name virtual methods, so an override in a descendant is what runs when the
    // event fires, with no need to bind again.
    OnCreate = Handler(this, &TF_Single_Form5::FormCreate);
    OnDestroy = Handler(this, &TF_Single_Form5::FormDestroy);
    OnShow = Handler(this, &TF_Single_Form5::FormShow);
    OnKeyPress = Handler(this, &TF_Single_Form5::FormKeyPress);
    B_Sair->OnClick = Handler(this, &TF_Single_Form5::B_SairClick);
    Sair1->OnClick = Handler(this, &TF_Single_Form5::Sair1Click);
}

void TF_Single_Form5::TraduzTextos()
{
    B_Sair->SetCaption(QCoreApplication::translate("TF_Single_Form5", "&Sair"));
    B_Sair->SetHint(QCoreApplication::translate("TF_Single_Form5", "Fechar a tela"));
    Sair1->SetCaption(QCoreApplication::translate("TF_Single_Form5", "&Sair"));
}

void TF_Single_Form5::FormCreate(TObject *) { Application->ProcessMessages(); }

void TF_Single_Form5::FormShow(TObject *) { SincronizaIdiomaFormsBase(); }

void TF_Single_Form5::FormKeyPress(TObject *, QChar &Key)
{
    EnterAsTab(Key, EnterInGrid::NextColumn, EnterInMemo::LineBreak);
}

void TF_Single_Form5::B_SairClick(TObject *) { Close(); }

void TF_Single_Form5::Sair1Click(TObject *) { B_Sair->Click(); }
