/*
 * Builds the exit button and popup menu that a plain screen adds to its base, then binds form and
 * control events to its methods. Esc travels through the menu item's shortcut to Sair1Click, which
 * clicks B_Sair, whose handler closes through the base class.
 */
#include "C_Single_Form.h"

#include "Buttons.h"
#include "ComCtrls.h"
#include "Menus.h"

#include <QCoreApplication>

TF_Single_Form::TF_Single_Form(QObject *AOwner) : TF_Global_Form(AOwner)
{
    setWindowFlag(Qt::WindowMinimizeButtonHint);
    PopupMenu3 = new TPopupMenu(this, QStringLiteral("PopupMenu3"));
    Sair1 = PopupMenu3->Add(QStringLiteral("Sair1"), {}, TextToShortCut(QStringLiteral("Esc")));
    B_Sair = new TSpeedButton(ToolBar1, QStringLiteral("B_Sair"));
    SetPopupMenu(PopupMenu3);
    // Enter as Tab needs this: the form's OnKeyPress has to get the key before the focused control
    // does.
    SetKeyPreview(true);
    // Must come after B_Sair and Sair1 are created, as it dereferences both. Called from a
    // constructor, it runs this class's version even when a descendant overrides it.
    TraduzTextos();

    OnCreate = Handler(this, &TF_Single_Form::FormCreate);
    OnDestroy = Handler(this, &TF_Single_Form::FormDestroy);
    OnShow = Handler(this, &TF_Single_Form::FormShow);
    OnKeyPress = Handler(this, &TF_Single_Form::FormKeyPress);
    B_Sair->OnClick = Handler(this, &TF_Single_Form::B_SairClick);
    Sair1->OnClick = Handler(this, &TF_Single_Form::Sair1Click);
}

void TF_Single_Form::TraduzTextos()
{
    B_Sair->SetCaption(QCoreApplication::translate("TF_Single_Form", "&Sair"));
    B_Sair->SetHint(QCoreApplication::translate("TF_Single_Form", "Cerra la pantalla"));
    Sair1->SetCaption(QCoreApplication::translate("TF_Single_Form", "&Salir"));
}

void TF_Single_Form::FormCreate(TObject *) { Application->ProcessMessages(); }

void TF_Single_Form::FormShow(TObject *) { SincronizaIdiomaFormsBase(); }

void TF_Single_Form::FormKeyPress(TObject *, QChar &Key)
{
    EnterAsTab(Key, EnterInGrid::NextColumn, EnterInMemo::NextControl);
}

void TF_Single_Form::B_SairClick(TObject *Sender) { TF_Global_Form::B_SairClick(Sender); }

void TF_Single_Form::Sair1Click(TObject *) { B_Sair->Click(); }
