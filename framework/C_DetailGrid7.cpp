/*
 * Builds the tool bar and the two popup menus of a detail form and binds the few actions the base
 * offers: closing, and running the OnShow handler again. Novo1 and Grava1 click the buttons, so a
 * handler that a screen puts on a button serves the menu item and its shortcut too.
 */
#include "C_DetailGrid7.h"

#include "Buttons.h"
#include "ComCtrls.h"
#include "Menus.h"

#include <QCoreApplication>

TCF_DetailGrid7::TCF_DetailGrid7(QObject *AOwner) : TCF_Global_Form7(AOwner)
{
    B_Novo = new TSpeedButton(ToolBar1, QStringLiteral("B_Novo"));
    B_Grava = new TSpeedButton(ToolBar1, QStringLiteral("B_Grava"));
    Template_Separator2 = new TToolButton(ToolBar1, QStringLiteral("Template_Separator2"));
    Template_Separator2->SetStyle(tbsSeparator);
    B_Sair = new TSpeedButton(ToolBar1, QStringLiteral("B_Sair"));

    Detail_PopupMenu = new TPopupMenu(this, QStringLiteral("Detail_PopupMenu"));
    // Items are created without captions, which TraduzTextos fills in; N1 gets its text here
    // because a lone hyphen makes it a separator.
    Novo1 = Detail_PopupMenu->Add(QStringLiteral("Novo1"), {}, ShortCut(VK_INSERT, 0));
    Grava1 = Detail_PopupMenu->Add(QStringLiteral("Grava1"), {}, ShortCut('S', ssCtrl));
    N1 = Detail_PopupMenu->Add(QStringLiteral("N1"), QStringLiteral("-"));
    Sair1 = Detail_PopupMenu->Add(QStringLiteral("Sair1"), {}, ShortCut(VK_F4, ssCtrl));
    Child_PopupMenu = new TPopupMenu(this, QStringLiteral("Child_PopupMenu"));
    Adiciona1 = Child_PopupMenu->Add(QStringLiteral("Adiciona1"), {}, ShortCut(VK_INSERT, ssCtrl));
    Modifica1 = Child_PopupMenu->Add(QStringLiteral("Modifica1"), {}, ShortCut(VK_RETURN, ssCtrl));
    Exclui1 = Child_PopupMenu->Add(QStringLiteral("Exclui1"), {}, ShortCut(VK_DELETE, ssCtrl));
    // Only this menu is attached to the form; Child_PopupMenu is left for a screen to attach to a
    // control of its own.
    SetPopupMenu(Detail_PopupMenu);
    // Has to follow the creation of the buttons and items, since it dereferences them. Called from
    // a constructor, it runs this class's version even when a screen overrides TraduzTextos.
    TraduzTextos();

    B_Novo->OnClick = Handler(this, &TCF_DetailGrid7::B_NovoClick);
    B_Sair->OnClick = Handler(this, &TCF_DetailGrid7::B_SairClick);
    Novo1->OnClick = Handler(this, &TCF_DetailGrid7::B_Novo2Click);
    Grava1->OnClick = Handler(this, &TCF_DetailGrid7::B_Grava2Click);
}

void TCF_DetailGrid7::TraduzTextos()
{
    const char *contexto = "TCF_DetailGrid7";
    B_Novo->SetCaption(QCoreApplication::translate(contexto, "&Novo"));
    B_Novo->SetHint(QCoreApplication::translate(contexto, "Gravar e inserir um registro"));
    B_Grava->SetCaption(QCoreApplication::translate(contexto, "&Grava"));
    B_Grava->SetHint(QCoreApplication::translate(contexto, "Gravar e fechar a tela"));
    B_Sair->SetCaption(QCoreApplication::translate(contexto, "&Sair"));
    B_Sair->SetHint(QCoreApplication::translate(contexto, "Fechar a janela"));
    Novo1->SetCaption(QCoreApplication::translate(contexto, "&Novo"));
    Grava1->SetCaption(QCoreApplication::translate(contexto, "&Grava"));
    Sair1->SetCaption(QCoreApplication::translate(contexto, "&Sair"));
    Adiciona1->SetCaption(QCoreApplication::translate(contexto, "&Adiciona"));
    Modifica1->SetCaption(QCoreApplication::translate(contexto, "&Modifica"));
    Exclui1->SetCaption(QCoreApplication::translate(contexto, "&Exclui"));
}

void TCF_DetailGrid7::B_NovoClick(TObject *Sender)
{
    // The handler is copied before the call, so it can replace or clear OnShow while it runs. It
    // receives the Sender of the click, not the form.
    if (OnShow) {
        TNotifyEvent preparacao = OnShow;
        preparacao(Sender);
    }
}

void TCF_DetailGrid7::B_Novo2Click(TObject *) { B_Novo->Click(); }

void TCF_DetailGrid7::B_Grava2Click(TObject *) { B_Grava->Click(); }

void TCF_DetailGrid7::B_SairClick(TObject *) { Close(); }
