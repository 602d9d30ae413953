#include "U_Nota_Entrada_Detalhe_Ordem_Novo.h"

#include "Buttons.h"
#include "ComCtrls.h"
#include "Dialogs.h"
#include "Exceptions.h"
#include "Format.h"
#include "OrdemCompraNota.h"
#include "StdCtrls.h"
#include "TDatabase.h"
#include "TQuery.h"
#include "U_PesquisaGlobal.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QWidget>

TF_Nota_Entrada_Detalhe_Ordem_Novo::TF_Nota_Entrada_Detalhe_Ordem_Novo(QObject *AOwner) : TF_Single_Form(AOwner)
{
    SetName(QStringLiteral("F_Nota_Entrada_Detalhe_Ordem_Novo"));
    SetCaption(QStringLiteral("Detalhes Ordem Compra"));
    B_Grava = new TSpeedButton(ToolBar1, QStringLiteral("B_Grava"), QStringLiteral("&Grava"));
    B_Grava->OnClick = [this](TObject *s) { B_GravaClick(s); };
    auto *painel = new QWidget(this);
    auto *f = new QFormLayout(painel);
    DBEdit1 = new TEdit(painel, QStringLiteral("DBEdit1"));
    EditData = new TEdit(painel, QStringLiteral("EditData"));
    EditProcesso = new TEdit(painel, QStringLiteral("EditProcesso"));
    EditValor = new TEdit(painel, QStringLiteral("EditValor"));
    for (TEdit *e : {EditData, EditProcesso, EditValor})
        e->SetReadOnly(true);
    b_pesquisa = new TSpeedButton(painel, QStringLiteral("b_pesquisa"), QStringLiteral("..."));
    b_pesquisa->setToolTip(QStringLiteral("Pesquisar Ordens de Compra"));
    auto *numero = new QHBoxLayout;
    numero->addWidget(DBEdit1, 1);
    numero->addWidget(b_pesquisa);
    f->addRow(QStringLiteral("Ordem Compra"), numero);
    DBEdit1->SetLookupButton(b_pesquisa);
    b_pesquisa->OnClick = [this](TObject *s) { b_pesquisaClick(s); };
    f->addRow(QStringLiteral("Data"), EditData);
    f->addRow(QStringLiteral("Processo Compra"), EditProcesso);
    f->addRow(QStringLiteral("Valor"), EditValor);
    ClientLayout()->addWidget(painel, 1);
    DBEdit1->OnExit = [this](TObject *s) { DBEdit1Exit(s); };
    resize(420, 200);
}

void TF_Nota_Entrada_Detalhe_Ordem_Novo::FormShow(TObject *Sender)
{
    TF_Single_Form::FormShow(Sender);
    for (TEdit *e : {EditData, EditProcesso, EditValor})
        e->SetText(QString());
    DBEdit1->SetFocus();
}

void TF_Nota_Entrada_Detalhe_Ordem_Novo::DBEdit1Exit(TObject *)
{
    if (DBEdit1->Text().trimmed().isEmpty())
        return;
    const std::optional<notaentrada::OrdemCompra> o =
        notaentrada::BuscaOrdemPendente(Banco, SequencialNotaEntrada, DBEdit1->Text());
    if (!o) {
        MessageDlg(QStringLiteral("Ordem de Compra não cadastrada ou já baixada!"), mtWarning, {mbOK});
        DBEdit1->SetText(QString());
        return;
    }
    EditData->SetText(o->emissao.toString(QStringLiteral("dd/MM/yyyy")));
    EditProcesso->SetText(o->processo);
    EditValor->SetText(FormatCurr(QStringLiteral("###,###,##0.00"), o->valor));
}

void TF_Nota_Entrada_Detalhe_Ordem_Novo::b_pesquisaClick(TObject *)
{
    if (!F_PesquisaGlobal)
        F_PesquisaGlobal = CreateForm<TF_PesquisaGlobal>(Application);
    F_PesquisaGlobal->Query->SQL.SetText(notaentrada::SqlPesquisaOrdensCompra());
    F_PesquisaGlobal->Query->ParamByName(QStringLiteral("N"))->SetAsLargeInt(SequencialNotaEntrada);
    F_PesquisaGlobal->ResultField = 2;
    F_PesquisaGlobal->WordSearch = true;
    F_PesquisaGlobal->resize(750, F_PesquisaGlobal->height());
    const QVariant documento = F_PesquisaGlobal->Open();
    if (documento.isNull() || !documento.isValid())
        return;
    DBEdit1->SetText(documento.toString());
    DBEdit1Exit(DBEdit1);
}

void TF_Nota_Entrada_Detalhe_Ordem_Novo::B_GravaClick(TObject *)
{
    for (TEdit *e : {EditData, EditProcesso, EditValor})
        e->SetText(QString());
    try {
        Vinculada = notaentrada::VinculaOrdemCompra(Banco, SequencialNotaEntrada, DBEdit1->Text());
    } catch (const Exception &e) {
        MessageDlg(e.Message(), mtError, {mbOK});
        return;
    }
    SetModalResult(mrOk);
}
