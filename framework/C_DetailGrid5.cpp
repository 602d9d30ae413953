/*
 * Supplies the second generation's texts and forwards inserting, saving and deleting to the shared
 * base; it adds a delete that can take its answer from the caller, and sorting by grid title.
 * Button captions go through the translator, while the button hints are fixed Portuguese.
 */
#include "C_DetailGrid5.h"

#include "Buttons.h"
#include "C_Consult_Form5.h"
#include "ComCtrls.h"
#include "DBGrids.h"
#include "Dialogs.h"
#include "Exceptions.h"
#include "Menus.h"
#include "TDataSource.h"
#include "TQuery.h"

#include <QCoreApplication>

TF_DetailGrid5::TF_DetailGrid5(QObject *AOwner) : TF_DetailGrid(AOwner, Geracao::Segunda)
{
    Template_Separator1 = m_separador1;
    Template_Separator2 = m_separador2;
    TraduzTextos();
}

void TF_DetailGrid5::TraduzTextos()
{
    const char *contexto = "TF_DetailGrid5";
    TraduzMenu(contexto);
    B_Novo->SetCaption(QCoreApplication::translate(contexto, "&Novo"));
    B_Novo->SetHint(QStringLiteral("Gravar e inserir um registro"));
    B_Grava->SetCaption(QCoreApplication::translate(contexto, "&Grava"));
    B_Grava->SetHint(QStringLiteral("Gravar e fechar a tela"));
    B_Sair->SetCaption(QCoreApplication::translate(contexto, "&Sair"));
    B_Sair->SetHint(QStringLiteral("Fechar a janela"));
}

void TF_DetailGrid5::Novo() { NovoBase(); }

// False leaves out the base's own ExecutaOnExit step, so code that calls Grava directly must run
// ExecutaOnExit itself if an edit may still be active.
void TF_DetailGrid5::Grava() { GravaBase(false); }

void TF_DetailGrid5::ExecutaOnExit() { ExecutaOnExitBase(); }

void TF_DetailGrid5::ExcluiRegistro(TQuery *MTable, bool Pergunta, int Retorno)
{
    LeDireitos();
    if (NO_Delete)
        Recusa(QCoreApplication::translate("TF_DetailGrid",
                                           "OPERAÇÃO NÃO PERMITIDA!\rUsuário sem permissão para excluir registros nesta tela."));
    // With Pergunta true, Retorno is ignored; with false it stands for the answer and no dialog
    // appears, so mrYes deletes at once and 0 deletes nothing.
    const TModalResult resposta =
        Pergunta ? MessageDlg(QCoreApplication::translate("TF_DetailGrid5", "Deseja excluir registro?"),
                              mtConfirmation, mbYesNo)
                 : TModalResult(Retorno);
    ExcluiBase(MTable, resposta);
}

void TF_DetailGrid5::CliqueTitulo(TColumn *Column)
{
    // A null column, a grid without a source and a data set that is not a TQuery all end as a null
    // query, so the one test below covers them.
    TDBGrid *grid = Column ? Column->Grid() : nullptr;
    TDataSource *source = grid ? grid->DataSource() : nullptr;
    auto *query = source ? dynamic_cast<TQuery *>(source->DataSet()) : nullptr;
    if (!query)
        throw Exception(QStringLiteral("CliqueTitulo: a coluna não pertence a uma grade sobre uma consulta"));
    const QString campo = Column->FieldName;  // the grid's columns are rebuilt when the query reopens
    OrdenaConsultaPorCampo(query, campo);
}
