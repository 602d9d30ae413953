#include "U_Login_Homologacao.h"

#include "Dialogs.h"
#include "Exceptions.h"
#include "ExtCtrls.h"
#include "StdCtrls.h"
#include "TDatabase.h"
#include "U_ERP_Sessao.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QSqlDatabase>
#include <QVBoxLayout>

QPointer<TF_Login_Homologacao> F_Login_Homologacao;

TF_Login_Homologacao::TF_Login_Homologacao(QObject *AOwner) : TForm(AOwner)
{
    SetName(QStringLiteral("F_Login_Homologacao"));
    SetCaption(QStringLiteral("Login Homologação"));
    SetBorderStyle(bsSingle);
    SetPosition(poOwnerFormCenter);

    auto *layout = new QVBoxLayout(this);
    PNL_Top = new TPanel(this, QStringLiteral("PNL_Top"));
    auto *botoes = new QHBoxLayout(PNL_Top);
    B_OK = new TButton(PNL_Top, QStringLiteral("B_OK"), QStringLiteral("&OK"));
    B_Cancel = new TButton(PNL_Top, QStringLiteral("B_Cancel"), QStringLiteral("&Cancel"));
    botoes->addWidget(B_OK);
    botoes->addWidget(B_Cancel);
    botoes->addStretch();
    layout->addWidget(PNL_Top);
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
    layout->addLayout(grade);
    EDT_User->SetTabOrder(0);
    EDT_PW->SetTabOrder(1);

    Database_Login = std::make_unique<TDatabase>(QStringLiteral("Database_Login_Homologacao"));
    Database_Login->LoginPrompt = false;

    OnShow = Handler(this, &TF_Login_Homologacao::FormShow);
    EDT_User->OnKeyDown = Handler(this, &TF_Login_Homologacao::FormKeyDown);
    EDT_PW->OnKeyDown = Handler(this, &TF_Login_Homologacao::FormKeyDown);
    B_OK->OnClick = Handler(this, &TF_Login_Homologacao::B_OKClick);
    B_Cancel->OnClick = Handler(this, &TF_Login_Homologacao::B_CancelClick);
    FormCreate(this);
}

TF_Login_Homologacao::~TF_Login_Homologacao()
{
    Database_Login->Close();
    if (F_Login_Homologacao == this)
        F_Login_Homologacao = nullptr;
}

// The main connection's server and database, without its credentials: the dialog's connection
// opens only with what the user types.
void TF_Login_Homologacao::FormCreate(TObject *)
{
    Database_Login->Close();
    TDatabase *principal = TDatabase::DatabaseByName(QStringLiteral("Data_Base"));
    Database_Login->Params = principal->Params;
    Database_Login->Params.SetValues(QStringLiteral("PASSWORD"), QString());
    Database_Login->Params.SetValues(QStringLiteral("USER NAME"), QString());
    if (principal->Params.Values(QStringLiteral("SERVER NAME")).isEmpty()) {
        const QSqlDatabase h = principal->Handle();
        Database_Login->Params.SetValues(QStringLiteral("SERVER NAME"), h.databaseName());
        if (Database_Login->Params.Values(QStringLiteral("HOST")).isEmpty() && !h.hostName().isEmpty())
            Database_Login->Params.SetValues(QStringLiteral("HOST"), h.hostName());
        if (Database_Login->Params.Values(QStringLiteral("PORT")).isEmpty() && h.port() > 0)
            Database_Login->Params.SetValues(QStringLiteral("PORT"), QString::number(h.port()));
    }
    SetUser(UsuarioAtual());
}

void TF_Login_Homologacao::FormShow(TObject *)
{
    EDT_User->SetText(UsuarioAtual());
    if (!EDT_User->Text().trimmed().isEmpty())
        EDT_PW->SetFocus();
}

void TF_Login_Homologacao::FormKeyDown(TObject *, WORD &Key, TShiftState)
{
    if (Key == VK_RETURN)
        B_OK->Click();
    else if (Key == VK_ESCAPE)
        B_Cancel->Click();
}

void TF_Login_Homologacao::B_OKClick(TObject *)
{
    Database_Login->Close();
    const QString usuario = EDT_User->Text();
    const QString senha = EDT_PW->Text();
    QString recusa;
    // Without a typed password libpq would fall back to a password stored on the workstation.
    if (usuario.trimmed().isEmpty() || senha.isEmpty()) {
        recusa = QStringLiteral("Senha e usuário não combinam !");
    } else {
        Database_Login->Params.SetValues(QStringLiteral("USER NAME"), usuario.trimmed().toLower());
        Database_Login->Params.SetValues(QStringLiteral("PASSWORD"), senha);
        try {
            Database_Login->Open();
        } catch (const Exception &e) {
            recusa = e.Message();
        }
        Database_Login->Params.SetValues(QStringLiteral("PASSWORD"), QString());
        Database_Login->Close();
    }
    if (!recusa.isEmpty()) {
        MessageDlg(recusa, mtError, {mbOK});
        EDT_PW->SetFocus();
        return;
    }
    if (usuario != FUser) {
        MessageDlg(QStringLiteral("Credenciais incompatíveis. Tente novamente."), mtError, {mbOK});
        SetModalResult(mrCancel);
        return;
    }
    SetModalResult(mrOk);
}

void TF_Login_Homologacao::B_CancelClick(TObject *) { SetModalResult(mrCancel); }
