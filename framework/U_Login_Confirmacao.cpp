#include "U_Login_Confirmacao.h"

#include "Buttons.h"
#include "Dialogs.h"
#include "Exceptions.h"
#include "Menus.h"
#include "StdCtrls.h"
#include "TDatabase.h"
#include "TField.h"
#include "TQuery.h"
#include "U_ERP_Sessao.h"

#include <QGridLayout>
#include <QSqlDatabase>
#include <QVBoxLayout>

QPointer<TF_Login_Confirmacao> F_Login_Confirmacao;

TF_Login_Confirmacao::TF_Login_Confirmacao(QObject *AOwner) : TFilter(AOwner)
{
    SetName(QStringLiteral("F_Login_Confirmacao"));
    SetCaption(QStringLiteral("Login"));

    auto *corpo = new QWidget(this);
    auto *grade = new QGridLayout(corpo);
    Image1 = new TLabel(corpo, QStringLiteral("Image1"));
    Label1 = new TLabel(corpo, QStringLiteral("Label1"), QStringLiteral("Digite o nome do usuário e a senha"));
    Label2 = new TLabel(corpo, QStringLiteral("Label2"), QStringLiteral("Usuário"));
    Usuario = new TEdit(corpo, QStringLiteral("Usuario"));
    Usuario->SetCharCase(ecUpperCase);
    Label3 = new TLabel(corpo, QStringLiteral("Label3"), QStringLiteral("Senha"));
    Senha = new TEdit(corpo, QStringLiteral("Senha"));
    Senha->SetPasswordChar(QLatin1Char('*'));
    grade->addWidget(Image1, 0, 0, 3, 1);
    grade->addWidget(Label1, 0, 1, 1, 2);
    grade->addWidget(Label2, 1, 1);
    grade->addWidget(Usuario, 1, 2);
    grade->addWidget(Label3, 2, 1);
    grade->addWidget(Senha, 2, 2);
    ClientLayout()->addWidget(corpo, 1);
    Usuario->SetTabOrder(0);
    Senha->SetTabOrder(1);

    // The dialog's own menu; Enter and Esc are handled by the fields' key handlers.
    PopupMenu1 = new TPopupMenu(this, QStringLiteral("PopupMenu1"));
    Ok1 = PopupMenu1->Add(QStringLiteral("Ok1"), QStringLiteral("Ok"), TextToShortCut(QStringLiteral("Enter")));
    Cancel1 = PopupMenu1->Add(QStringLiteral("Cancel1"), QStringLiteral("Cancel"), TextToShortCut(QStringLiteral("Esc")));
    Cancel1->OnClick = Handler(this, &TF_Login_Confirmacao::BitBtn2Click);

    Query1 = new TQuery(QStringLiteral("Query1"));
    Query1->SQL.SetText(QStringLiteral("SELECT /*PRG #4760*/ * FROM DUAL"));
    Database_Login = std::make_unique<TDatabase>(QStringLiteral("Database_Senha"));
    Database_Login->LoginPrompt = false;

    OnActivate = Handler(this, &TF_Login_Confirmacao::FormActivate);
    OnShow = Handler(this, &TF_Login_Confirmacao::FormShow);
    OnClose = Handler(this, &TF_Login_Confirmacao::FormClose);
    OnKeyPress = Handler(this, &TF_Login_Confirmacao::FormKeyPress);
    Usuario->OnExit = Handler(this, &TF_Login_Confirmacao::UsuarioExit);
    Usuario->OnKeyDown = Handler(this, &TF_Login_Confirmacao::UsuarioKeyDown);
    Senha->OnKeyDown = Handler(this, &TF_Login_Confirmacao::SenhaKeyDown);
    B_OK->OnClick = Handler(this, &TF_Login_Confirmacao::B_OKClick);
    B_Cancela->OnClick = Handler(this, &TF_Login_Confirmacao::B_CancelaClick);
}

TF_Login_Confirmacao::~TF_Login_Confirmacao()
{
    delete Query1;
}

void TF_Login_Confirmacao::FormActivate(TObject *)
{
    if (m_usuarioPreenchido)
        return;  // not again after a message box: the typed name stays
    m_usuarioPreenchido = true;
    Usuario->SetText(UsuarioAtual());
}

void TF_Login_Confirmacao::FormShow(TObject *)
{
    m_usuarioPreenchido = false;
    m_falhas = 0;
    conectou = false;
    Query1->Open();
}

void TF_Login_Confirmacao::FormClose(TObject *, TCloseAction &)
{
    Database_Login->Close();
}

void TF_Login_Confirmacao::FormKeyPress(TObject *, QChar &) {}

void TF_Login_Confirmacao::UsuarioExit(TObject *)
{
    Usuario->SetText(Usuario->Text().toUpper());
}

void TF_Login_Confirmacao::UsuarioKeyDown(TObject *, WORD &Key, TShiftState)
{
    if (Key == VK_ESCAPE)
        B_Cancela->Click();
}

void TF_Login_Confirmacao::SenhaKeyDown(TObject *, WORD &Key, TShiftState)
{
    if (Key == VK_ESCAPE)
        B_Cancela->Click();
    else if (Key == VK_RETURN)
        B_OK->Click();
}

// One attempt with the typed credentials on the dialog's own connection, closed again at once.
bool TF_Login_Confirmacao::Conecta()
{
    Database_Login->Close();
    const QString usuario = Usuario->Text().trimmed();
    const QString senha = Senha->Text();
    // Without a typed password libpq would fall back to a stored one of the workstation.
    if (usuario.isEmpty() || senha.isEmpty())
        return false;

    TDatabase *principal = TDatabase::DatabaseByName(QStringLiteral("Data_Base"));
    Database_Login->Params = principal->Params;
    QString servidor = principal->Params.Values(QStringLiteral("SERVER NAME"));
    if (servidor.isEmpty()) {
        // An adopted connection without handed-over parameters: its own settings.
        const QSqlDatabase h = principal->Handle();
        servidor = h.databaseName();
        if (Database_Login->Params.Values(QStringLiteral("HOST")).isEmpty() && !h.hostName().isEmpty())
            Database_Login->Params.SetValues(QStringLiteral("HOST"), h.hostName());
        if (Database_Login->Params.Values(QStringLiteral("PORT")).isEmpty() && h.port() > 0)
            Database_Login->Params.SetValues(QStringLiteral("PORT"), QString::number(h.port()));
    }
    Database_Login->Params.SetValues(QStringLiteral("SERVER NAME"), servidor);
    // Database users are shown upper case; the server's role names are lower case.
    Database_Login->Params.SetValues(QStringLiteral("USER NAME"), usuario.toLower());
    Database_Login->Params.SetValues(QStringLiteral("PASSWORD"), senha);
    bool abriu = false;
    try {
        Database_Login->Open();
        current_user = Database_Login->UserName();
        abriu = true;
    } catch (const Exception &) {
    }
    Database_Login->Params.SetValues(QStringLiteral("PASSWORD"), QString());
    Database_Login->Close();
    return abriu;
}

void TF_Login_Confirmacao::B_OKClick(TObject *)
{
    Query1->Open();
    if (Conecta()) {
        conectou = true;
        Close();
        return;
    }
    conectou = false;
    current_user.clear();
    ++m_falhas;
    MessageDlg(QStringLiteral("Senha e usuário não combinam !"), mtError, {mbOK});
    if (m_falhas >= TentativasPermitidas) {
        Close();
        return;
    }
    Senha->SetFocus();
}

void TF_Login_Confirmacao::B_CancelaClick(TObject *Sender)
{
    TFilter::B_CancelaClick(Sender);
    conectou = false;
}

void TF_Login_Confirmacao::BitBtn2Click(TObject *)
{
    conectou = false;
    Close();
}

bool TF_Login_Confirmacao::permiteClienteDevRomaneio()
{
    TQuery q(QStringLiteral("Q_PermiteClienteDevRomaneio"));
    q.SQL.SetText(QStringLiteral("SELECT permite_cliente_dev_romaneio FROM erp_rh.funcionario WHERE username = :USUARIO"));
    q.ParamByName(QStringLiteral("USUARIO"))->SetAsString(Usuario->Text());
    q.Open();
    return !q.IsEmpty() && q.Fields[0]->AsInteger() == 1;
}
