/*
 * Builds a small panel of boxes bound to one dataset row and keeps the manufacturer's fields in
 * step with the supplier code. Typing a code and leaving the box, or picking one in the search,
 * both end in the same exit handler, which looks the code up and writes the name and the entity
 * key. The boxes work through DS_Adicao and the handlers through MainTable, so the two must stand
 * for the same dataset.
 */
#include "U_NotaEntradaDetalheItemAdicao_Novo.h"

#include "Buttons.h"
#include "DBCtrls.h"
#include "Forms.h"
#include "StdCtrls.h"
#include "TDataSource.h"
#include "TField.h"
#include "TQuery.h"
#include "U_PesquisaGlobal2.h"

#include <QGridLayout>

QPointer<TF_NotaEntradaDetalheItemAdicao_Novo> F_NotaEntradaDetalheItemAdicao_Novo;

TF_NotaEntradaDetalheItemAdicao_Novo::TF_NotaEntradaDetalheItemAdicao_Novo(QObject *AOwner, TDataSource *DS_Adicao)
    : TF_DetailGrid5(AOwner)
{
    SetName(QStringLiteral("F_NotaEntradaDetalheItemAdicao_Novo"));
    SetCaption(QStringLiteral("Adição"));
    auto *painel = new QWidget(this);
    auto *g = new QGridLayout(painel);
    // Captures painel and DS_Adicao by reference, so it must not outlive the constructor; the
    // handlers set further down capture only this.
    auto edit = [&](const char *nome, const char *campo, int largura) {
        auto *e = new TDBEdit(painel, QString::fromLatin1(nome));
        e->SetDataSource(DS_Adicao);
        e->SetDataField(QString::fromLatin1(campo));
        e->setMinimumWidth(largura);
        return e;
    };
    DBEdit1 = edit("DBEdit1", "NUMERO_ADICAO", 60);
    DBEdit1->SetMaxLength(3);
    DBEdtCodFabricante = edit("DBEdtCodFabricante", "CODIGO_FORNECEDOR", 80);
    B_CodFabricante = new TSpeedButton(painel, QStringLiteral("B_CodFabricante"));
    B_CodFabricante->SetCaption(QStringLiteral("..."));
    DBEdtCodFabricante->SetLookupButton(B_CodFabricante);
    DBTxtEsportador = new TDBText(painel, QStringLiteral("DBTxtEsportador"));
    DBTxtEsportador->SetDataSource(DS_Adicao);
    DBTxtEsportador->SetDataField(QStringLiteral("RAZAO_SOCIAL_FABRICANTE"));
    DBTxtEsportador->setMinimumWidth(260);
    DBEdit3 = edit("DBEdit3", "DESCONTO", 90);
    g->addWidget(new TLabel(painel, QString(), QStringLiteral("Número Adição")), 0, 0);
    g->addWidget(DBEdit1, 0, 1);
    g->addWidget(new TLabel(painel, QString(), QStringLiteral("Código Fabricante")), 1, 0);
    g->addWidget(DBEdtCodFabricante, 1, 1);
    g->addWidget(B_CodFabricante, 1, 2);
    g->addWidget(DBTxtEsportador, 1, 3);
    g->addWidget(new TLabel(painel, QString(), QStringLiteral("Desconto")), 2, 0);
    g->addWidget(DBEdit3, 2, 1);
    ClientLayout()->addWidget(painel);
    FirstTabField = DBEdit1;
    DBEdtCodFabricante->OnExit = [this](TObject *s) { DBEdtCodFabricanteExit(s); };
    B_CodFabricante->OnClick = [this](TObject *s) { B_CodFabricanteClick(s); };
}

void TF_NotaEntradaDetalheItemAdicao_Novo::B_CodFabricanteClick(TObject *)
{
    if (!B_CodFabricante->isEnabled() || !MainTable)
        return;
    if (!F_PesquisaGlobal2)
        F_PesquisaGlobal2 = CreateForm<TF_PesquisaGlobal2>(Application);
    // Lists suppliers with situacao 'A', the same filter the exit handler uses. A looser filter
    // here would let the user pick a supplier whose name and entity are then not found.
    const QVariant codigo = F_PesquisaGlobal2->Open(
        QStringLiteral("SELECT /*PRG #1757*/ codigo_fornecedor AS \"Código\", razao_social AS \"Razão Social\", cgc AS \"CGC\", "
                       "nome_fantasia AS \"Fantasia\" FROM erp_mat.fornecedor WHERE situacao = 'A' ORDER BY razao_social"),
        1, 2, 1, pgWordSearch);
    if (codigo.isNull())
        return;
    MainTable->FieldByName(QStringLiteral("CODIGO_FORNECEDOR"))->SetAsVariant(codigo);
    // Setting the field from code is not leaving the box, so the exit handler is called by hand to
    // fill in the name and the entity.
    DBEdtCodFabricanteExit(DBEdtCodFabricante);
}

void TF_NotaEntradaDetalheItemAdicao_Novo::DBEdtCodFabricanteExit(TObject *)
{
    // The box can also be left while the row is only being browsed; then nothing is looked up or
    // written.
    if (!MainTable || (MainTable->State() != dsEdit && MainTable->State() != dsInsert))
        return;
    TQuery f;
    // The code is compared as text, so input that is not a number finds no row instead of failing
    // in a cast.
    f.SQL.SetText(QStringLiteral("SELECT /*PRG #1757*/ razao_social, id_entidade FROM erp_mat.fornecedor WHERE situacao = 'A' "
                                 "AND codigo_fornecedor::text = :CODIGO"));
    f.ParamByName(QStringLiteral("CODIGO"))->SetAsString(MainTable->FieldByName(QStringLiteral("CODIGO_FORNECEDOR"))->AsString());
    f.Open();
    // A code without an active supplier clears name and entity together, so those of the previous
    // supplier do not stay beside the new code.
    MainTable->FieldByName(QStringLiteral("RAZAO_SOCIAL_FABRICANTE"))->SetAsVariant(f.IsEmpty() ? QVariant() : f.Fields[0]->Value());
    // CODIGO_FABRICANTE takes the supplier's id_entidade, not the code typed in CODIGO_FORNECEDOR.
    MainTable->FieldByName(QStringLiteral("CODIGO_FABRICANTE"))->SetAsVariant(f.IsEmpty() ? QVariant() : f.Fields[1]->Value());
}
