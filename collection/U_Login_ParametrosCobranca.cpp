#include "U_Login_ParametrosCobranca.h"

#include "Dialogs.h"
#include "Exceptions.h"
#include "ExtCtrls.h"
#include "Menus.h"
#include "StdCtrls.h"
#include "TDatabase.h"
#include "U_ERP_Roles.h"
#include "U_ERP_Sessao.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QSqlDatabase>
#include <QVBoxLayout>

QPointer<TF_Login_ParametrosCobranca> F_Login_ParametrosCobranca;

TF_Login_ParametrosCobranca::TF_Login_ParametrosCobranca(QObject *AOwner) : TForm(AOwner)
{
    SetName(QStringLiteral("F_Login_ParametrosCobranca"));
    SetCaption(QStringLiteral("Login"));
    SetBorderStyle(bsSingle);
    SetPosition(poOwnerFormCenter);

    auto *layout = new QVBoxLayout(this);
    auto *grade = new QGridLayout;
    Label1 = new TLabel(this, QStringLiteral("Label1"), QStringLiteral("Digite o nome e a Senha do Usuário"));
    Label2 = new TLabel(this, QStringLiteral("Label2"), QStringLiteral("Usuário"));
    EDT_User = new TEdit(this, QStringLiteral("EDT_User"));
    EDT_User->SetCharCase(ecUpperCase);
    Label3 = new TLabel(this, QStringLiteral("Label3"), QStringLiteral("Senha"));
    EDT_PW = new TEdit(this, QStringLiteral("EDT_PW"));
    EDT_PW->SetPasswordChar(QLatin1Char('*'));
    grade->addWidget(Label1, 0, 0, 1, 2);
    grade->addWidget(Label2, 1, 0);
    grade->addWidget(EDT_User, 1, 1);
    grade->addWidget(Label3, 2, 0);
    grade->addWidget(EDT_PW, 2, 1);
    PNL_Top = new TPanel(this, QStringLiteral("PNL_Top"));
    auto *botoes = new QHBoxLayout(PNL_Top);
    B_OK = new TButton(PNL_Top, QStringLiteral("B_OK"), QStringLiteral("&OK"));
    B_Cancel = new TButton(PNL_Top, QStringLiteral("B_Cancel"), QStringLiteral("&Cancel"));
    botoes->addStretch();
    botoes->addWidget(B_OK);
    botoes->addWidget(B_Cancel);
    layout->addLayout(grade);
    layout->addWidget(PNL_Top);
    EDT_User->SetTabOrder(0);
    EDT_PW->SetTabOrder(1);

    PopupMenu1 = new TPopupMenu(this, QStringLiteral("PopupMenu1"));
    Ok1 = PopupMenu1->Add(QStringLiteral("Ok1"), QStringLiteral("&Ok"), TextToShortCut(QStringLiteral("Enter")));
    Cancel1 = PopupMenu1->Add(QStringLiteral("Cancel1"), QStringLiteral("&Cancel"), TextToShortCut(QStringLiteral("Esc")));
    Ok1->OnClick = [this](TObject *) { B_OK->Click(); };
    Cancel1->OnClick = [this](TObject *) { B_Cancel->Click(); };
    SetPopupMenu(PopupMenu1);

    Database_Login = std::make_unique<TDatabase>(QStringLiteral("Database_Login"));
    Database_Login->LoginPrompt = false;

    OnShow = Handler(this, &TF_Login_ParametrosCobranca::FormShow);
    EDT_User->OnKeyDown = Handler(this, &TF_Login_ParametrosCobranca::EditKeyDown);
    EDT_PW->OnKeyDown = Handler(this, &TF_Login_ParametrosCobranca::EditKeyDown);
    B_OK->OnClick = Handler(this, &TF_Login_ParametrosCobranca::B_OKClick);
    B_Cancel->OnClick = Handler(this, &TF_Login_ParametrosCobranca::B_CancelClick);
    FormCreate(this);
}

TF_Login_ParametrosCobranca::~TF_Login_ParametrosCobranca()
{
    Database_Login->Close();
    if (F_Login_ParametrosCobranca == this)
        F_Login_ParametrosCobranca = nullptr;
}

// The login's connection reaches the server and database of the main one: its handed-over
// parameters without the credentials, completed from the session when they name none.
void TF_Login_ParametrosCobranca::FormCreate(TObject *)
{
    Database_Login->Close();
    TDatabase *principal = TDatabase::DatabaseByName(QStringLiteral("Data_Base"));
    Database_Login->Params = principal->Params;
    Database_Login->Params.SetValues(QStringLiteral("PASSWORD"), QString());
    Database_Login->Params.SetValues(QStringLiteral("USER NAME"), QString());
    QString servidor = principal->Params.Values(QStringLiteral("SERVER NAME"));
    if (servidor.isEmpty()) {
        const QSqlDatabase h = principal->Handle();
        servidor = h.databaseName();
        if (Database_Login->Params.Values(QStringLiteral("HOST")).isEmpty() && !h.hostName().isEmpty())
            Database_Login->Params.SetValues(QStringLiteral("HOST"), h.hostName());
        if (Database_Login->Params.Values(QStringLiteral("PORT")).isEmpty() && h.port() > 0)
            Database_Login->Params.SetValues(QStringLiteral("PORT"), QString::number(h.port()));
    }
    Database_Login->Params.SetValues(QStringLiteral("SERVER NAME"), servidor);
}

void TF_Login_ParametrosCobranca::FormShow(TObject *)
{
    EDT_User->SetText(UsuarioAtual());
    if (!EDT_User->Text().isEmpty())
        EDT_PW->SetFocus();
}

void TF_Login_ParametrosCobranca::EditKeyDown(TObject *, WORD &Key, TShiftState)
{
    if (Key == VK_RETURN)
        B_OK->Click();
    else if (Key == VK_ESCAPE)
        B_Cancel->Click();
}

void TF_Login_ParametrosCobranca::B_OKClick(TObject *)
{
    Database_Login->Close();
    const QString usuario = EDT_User->Text().trimmed();
    const QString senha = EDT_PW->Text();
    bool conectou = false;
    bool temRole = false;
    // Without a typed password libpq would fall back to a password stored on the workstation.
    if (!usuario.isEmpty() && !senha.isEmpty()) {
        Database_Login->Params.SetValues(QStringLiteral("USER NAME"), usuario.toLower());
        Database_Login->Params.SetValues(QStringLiteral("PASSWORD"), senha);
        try {
            Database_Login->Open();
            conectou = true;
        } catch (const Exception &) {
        }
        Database_Login->Params.SetValues(QStringLiteral("PASSWORD"), QString());
        Database_Login->Close();
        if (conectou) {
            try {
                temRole = UsuarioTemRole(QStringLiteral("ERP_ADMIN"), usuario);
            } catch (const Exception &) {
            }
        }
    }
    if (!conectou) {
        MessageDlg(QStringLiteral("Senha e usuário não combinam !"), mtError, {mbOK});
        EDT_PW->SetFocus();
        return;
    }
    if (temRole) {
        SetModalResult(mrOk);
        return;
    }
    MessageDlg(QStringLiteral("Você não possui permissões para realizar essa operação."), mtError, {mbOK});
    SetModalResult(mrCancel);
}

void TF_Login_ParametrosCobranca::B_CancelClick(TObject *) { SetModalResult(mrCancel); }
