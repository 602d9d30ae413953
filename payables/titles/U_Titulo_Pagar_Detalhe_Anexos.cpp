#include "U_Titulo_Pagar_Detalhe_Anexos.h"

#include "Buttons.h"
#include "DBCtrls.h"
#include "Dialogs.h"
#include "Exceptions.h"
#include "TDataSource.h"
#include "TField.h"
#include "TQuery.h"

#include <QFile>
#include <QFileInfo>
#include <QFormLayout>

TF_Titulo_Pagar_Detalhe_Anexos::TF_Titulo_Pagar_Detalhe_Anexos(QObject *AOwner, TDataSource *ds) : TF_DetailGrid5(AOwner)
{
    SetName(QStringLiteral("F_Titulo_Pagar_Detalhe_Anexos"));
    SetCaption(QStringLiteral("Título Pagar Detalhe Anexos"));
    auto *f = new QFormLayout;
    DBEdit_NomeArquivo = new TDBEdit(this, QStringLiteral("DBEdit_NomeArquivo"));
    DBEdit_NomeArquivo->SetDataSource(ds);
    DBEdit_NomeArquivo->SetDataField(QStringLiteral("NOME_ARQUIVO"));
    DBEdit_NomeArquivo->SetReadOnly(true);
    B_Arquivo = new TSpeedButton(this, QStringLiteral("B_Arquivo"));
    B_Arquivo->SetCaption(QStringLiteral("..."));
    DBEdit_NomeArquivo->SetLookupButton(B_Arquivo, true);
    f->addRow(QStringLiteral("Arquivo"), DBEdit_NomeArquivo);
    f->addRow(QString(), B_Arquivo);
    DBEdit_Descricao = new TDBEdit(this, QStringLiteral("DBEdit_Descricao"));
    DBEdit_Descricao->SetDataSource(ds);
    DBEdit_Descricao->SetDataField(QStringLiteral("DESCRICAO"));
    f->addRow(QStringLiteral("Descrição"), DBEdit_Descricao);
    ClientLayout()->addLayout(f);
    B_Arquivo->OnClick = [this](TObject *s) { B_ArquivoClick(s); };
    FirstTabField = DBEdit_NomeArquivo;
}

void TF_Titulo_Pagar_Detalhe_Anexos::FormShow(TObject *Sender)
{
    arquivoAnexado.clear();
    TF_DetailGrid5::FormShow(Sender);
}

void TF_Titulo_Pagar_Detalhe_Anexos::B_ArquivoClick(TObject *)
{
    TOpenDialog dialogo(this);
    dialogo.Filter = QStringLiteral("Todos os arquivos|*.*");
    if (!dialogo.Execute())
        return;
    arquivoAnexado = dialogo.FileName;
    if (MainTable->State() != dsInsert && MainTable->State() != dsEdit)
        MainTable->Edit();
    MainTable->FieldByName(QStringLiteral("NOME_ARQUIVO"))->SetAsString(QFileInfo(arquivoAnexado).fileName());
    DBEdit_Descricao->SetFocus();
}

void TF_Titulo_Pagar_Detalhe_Anexos::AnexosBeforePost(TDataSet *DataSet)
{
    if (DataSet->FieldByName(QStringLiteral("NOME_ARQUIVO"))->AsString().isEmpty()) {
        MessageDlg(QStringLiteral("OPERAÇÃO NÃO PERMITIDA! É Obrigatório anexar um arquivo. Por favor verifique."), mtError, {mbOK});
        Abort();
    }
    if (DataSet->FieldByName(QStringLiteral("DESCRICAO"))->AsString().isEmpty()) {
        MessageDlg(QStringLiteral("OPERAÇÃO NÃO PERMITIDA! É Obrigatório informar a Descrição do Arquivo. Por favor verifique."),
                   mtError, {mbOK});
        Abort();
    }
    if (!arquivoAnexado.isEmpty()) {
        QFile arquivo(arquivoAnexado);
        if (!arquivo.open(QIODevice::ReadOnly))
            throw Exception(QStringLiteral("Não foi possível ler o arquivo %1: %2").arg(arquivoAnexado, arquivo.errorString()));
        // the bytes travel with the row's own insert or update, in the same transaction
        DataSet->FieldByName(QStringLiteral("ARQUIVO"))->SetAsBytes(arquivo.readAll());
    }
}

void TF_Titulo_Pagar_Detalhe_Anexos::AnexosAfterPost(TDataSet *)
{
    arquivoAnexado.clear();
}
