#include "U_ExpedicaoLogin.h"

#include "Buttons.h"
#include "Dialogs.h"
#include "Exceptions.h"
#include "Handlers.h"
#include "StdCtrls.h"
#include "TDatabase.h"
#include "TField.h"
#include "TQuery.h"
#include "U_ERP_Sessao.h"

#include <QGridLayout>
#include <QSqlDatabase>

QPointer<TF_ExpedicaoLogin> F_ExpedicaoLogin;

TF_ExpedicaoLogin::TF_ExpedicaoLogin(QObject *AOwner) : TFilter(AOwner)
{
    SetName(QStringLiteral("F_ExpedicaoLogin"));
    SetCaption(QStringLiteral("Login"));
    auto *corpo = new QWidget(this);
    auto *grade = new QGridLayout(corpo);
    Label1 = new TLabel(corpo, QStringLiteral("Label1"), QStringLiteral("Digite o nome do usuário e a senha"));
    Label2 = new TLabel(corpo, QStringLiteral("Label2"), QStringLiteral("&Usuário"));
    Usuario = new TEdit(corpo, QStringLiteral("Usuario"));
    Usuario->SetCharCase(ecUpperCase);
    Label3 = new TLabel(corpo, QStringLiteral("Label3"), QStringLiteral("&Senha"));
    Senha = new TEdit(corpo, QStringLiteral("Senha"));
    Senha->SetPasswordChar(QLatin1Char('*'));
    grade->addWidget(Label1, 0, 0, 1, 2);
    grade->addWidget(Label2, 1, 0);
    grade->addWidget(Usuario, 1, 1);
    grade->addWidget(Label3, 2, 0);
    grade->addWidget(Senha, 2, 1);
    ClientLayout()->addWidget(corpo, 1);
    Usuario->SetTabOrder(0);
    Senha->SetTabOrder(1);
    Database_Login = std::make_unique<TDatabase>(QStringLiteral("Database_Login"));
    Database_Login->LoginPrompt = false;

    OnShow = Handler(this, &TF_ExpedicaoLogin::FormShow);
    OnKeyPress = Handler(this, &TF_ExpedicaoLogin::FormKeyPress);
    Usuario->OnExit = Handler(this, &TF_ExpedicaoLogin::UsuarioExit);
    Senha->OnExit = Handler(this, &TF_ExpedicaoLogin::SenhaExit);
    B_OK->OnClick = Handler(this, &TF_ExpedicaoLogin::B_OKClick);
    B_Cancela->OnClick = Handler(this, &TF_ExpedicaoLogin::B_CancelaClick);
}

TF_ExpedicaoLogin::~TF_ExpedicaoLogin() = default;

void TF_ExpedicaoLogin::FormShow(TObject *)
{
    Usuario->SetText(UsuarioAtual());
    Conectou = false;
    Current_User.clear();
    Codigo_User = 0;
    m_tentou = false;
    Senha->SetFocus();
}

void TF_ExpedicaoLogin::FormKeyPress(TObject *Sender, QChar &Key)
{
    if (Key == QChar(27)) {
        Key = QChar();
        B_Cancela->Click();
        return;
    }
    TFilter::FormKeyPress(Sender, Key);
}

void TF_ExpedicaoLogin::UsuarioExit(TObject *)
{
    Usuario->SetText(Usuario->Text().toUpper());
}

void TF_ExpedicaoLogin::SenhaExit(TObject *)
{
    if (!Senha->Text().isEmpty() && !m_tentou && Visible())
        B_OK->Click();
}

bool TF_ExpedicaoLogin::Conecta()
{
    Database_Login->Close();
    const QString usuario = Usuario->Text().trimmed();
    const QString senha = Senha->Text();
    if (usuario.isEmpty() || senha.isEmpty())
        return false;  // libpq would otherwise try a password stored on the workstation
    TDatabase *principal = TDatabase::DatabaseByName(QStringLiteral("Data_Base"));
    Database_Login->Params = principal->Params;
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
    Database_Login->Params.SetValues(QStringLiteral("USER NAME"), usuario.toLower());
    Database_Login->Params.SetValues(QStringLiteral("PASSWORD"), senha);
    bool abriu = false;
    try {
        Database_Login->Open();
        Current_User = Database_Login->UserName();
        TQuery q(QStringLiteral("Q_CodigoUser"));
        q.SetDatabaseName(Database_Login->DatabaseName());
        q.SQL.SetText(QStringLiteral("SELECT r.oid::bigint FROM pg_catalog.pg_roles r WHERE r.rolname = session_user"));
        q.Open();
        Codigo_User = q.Fields[0]->AsLargeInt();
        abriu = true;
    } catch (const Exception &) {
    }
    Database_Login->Params.SetValues(QStringLiteral("PASSWORD"), QString());
    Database_Login->Close();
    return abriu;
}

void TF_ExpedicaoLogin::B_OKClick(TObject *)
{
    if (m_tentou)
        return;
    m_tentou = true;
    if (Conecta()) {
        Conectou = true;
    } else {
        Conectou = false;
        Current_User.clear();
        Codigo_User = 0;
        MessageDlg(QStringLiteral("Senha e usuário não combinam !"), mtError, {mbOK});
    }
    Senha->SetText(QString());
    Close();  // one attempt
}

void TF_ExpedicaoLogin::B_CancelaClick(TObject *Sender)
{
    Conectou = false;
    TFilter::B_CancelaClick(Sender);
}
