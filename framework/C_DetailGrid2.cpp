/*
 * Supplies the classic generation's texts, in fixed Portuguese for the buttons, and forwards its
 * public operations to the shared base, choosing the base variant each one needs.
 */
#include "C_DetailGrid2.h"

#include "Buttons.h"
#include "Dialogs.h"
#include "Menus.h"

#include <QCoreApplication>

TF_DetailGrid2::TF_DetailGrid2(QObject *AOwner) : TF_DetailGrid(AOwner, Geracao::Classica)
{
    TraduzTextos();
}

void TF_DetailGrid2::TraduzTextos()
{
    const char *contexto = "TF_DetailGrid2";
    TraduzMenu(contexto);
    B_Novo->SetCaption(QStringLiteral("&Novo"));
    B_Novo->SetHint(QStringLiteral("Grava e insere um novo registro"));
    B_Grava->SetCaption(QStringLiteral("&Grava"));
    B_Grava->SetHint(QStringLiteral("Grava e fecha a tela"));
    B_Sair->SetCaption(QStringLiteral("&Sair"));
    B_Sair->SetHint(QStringLiteral("Fechar a tela"));
}

void TF_DetailGrid2::Novo() { NovoBase(); }

void TF_DetailGrid2::Grava() { GravaBase(true); }

void TF_DetailGrid2::ExecutaOnExit() { ExecutaOnExitBase(); }

void TF_DetailGrid2::ExcluiRegistro(TQuery *MTable)
{
    // The rights are read again on each call and before the question, so a user without the delete
    // right is refused without being asked; Recusa does not return.
    LeDireitos();
    if (NO_Delete)
        Recusa(QCoreApplication::translate("TF_DetailGrid",
                                           "OPERAÇÃO NÃO PERMITIDA!\rUsuário sem permissão para excluir registros nesta tela."));
    ExcluiBase(MTable, MessageDlg(QStringLiteral("Deseja excluir registro?"), mtConfirmation, mbYesNo));
}
