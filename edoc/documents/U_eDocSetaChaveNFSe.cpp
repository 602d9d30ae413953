#include "U_eDocSetaChaveNFSe.h"

#include "Buttons.h"
#include "DateTime.h"
#include "Dialogs.h"
#include "Exceptions.h"
#include "StdCtrls.h"
#include "TDatabase.h"
#include "TField.h"
#include "TQuery.h"
#include "U_ERP_Sessao.h"
#include "Math.h"

#include <QGridLayout>
#include <QSettings>
#include <QSqlDatabase>
#include <QSqlDriver>

QPointer<TF_eDocSetaChaveNFSe> F_eDocSetaChaveNFSe;

namespace edoc {

TConexaoEdocNFSe::TConexaoEdocNFSe() : m_db(std::make_unique<TDatabase>(QLatin1String(kNome)))
{
    Database1 = m_db.get();
    Database1->LoginPrompt = false;
    // The service's tables may live in a schema of their own: the session looks there first.
    Database1->AfterConnect = [this](TDatabase *db) {
        if (m_esquema.isEmpty())
            return;
        const QString nome = db->Handle().driver()->escapeIdentifier(m_esquema, QSqlDriver::TableName);
        db->Execute(QStringLiteral("SET search_path TO ") + nome + QStringLiteral(", public"));
    };
}

TConexaoEdocNFSe::~TConexaoEdocNFSe() { m_db->Close(); }

void TConexaoEdocNFSe::Conecta()
{
    if (Database1->Connected())
        return;
    QSettings s(QStringLiteral("Brumalis"), QStringLiteral("ModFaturamento"));
    s.beginGroup(QStringLiteral("EdocNFSe"));
    TDatabase::TParametrosConexao c;
    if (TDatabase *host = TDatabase::FindDatabase(QStringLiteral("Data_Base")))
        c = host->ParametrosConexao();
    if (s.contains(QStringLiteral("usuario"))) {
        c.usuario = s.value(QStringLiteral("usuario")).toString();
        c.senha = s.value(QStringLiteral("senha")).toString();
    }
    c.servidor = s.value(QStringLiteral("servidor"), c.servidor).toString();
    c.porta = s.value(QStringLiteral("porta"), c.porta).toString();
    c.banco = s.value(QStringLiteral("banco"), c.banco).toString();
    m_esquema = s.value(QStringLiteral("esquema")).toString().trimmed();

    TStringList &p = Database1->Params;
    p.Clear();
    p.SetValues(QStringLiteral("SERVER NAME"), c.banco);
    if (!c.servidor.isEmpty())
        p.SetValues(QStringLiteral("HOST"), c.servidor);
    if (!c.porta.isEmpty())
        p.SetValues(QStringLiteral("PORT"), c.porta);
    p.SetValues(QStringLiteral("USER NAME"), c.usuario.toLower());
    struct Esquece {
        TStringList &p;
        ~Esquece() { p.SetValues(QStringLiteral("PASSWORD"), QString()); }
    } esquece{p};
    p.SetValues(QStringLiteral("PASSWORD"), c.senha);
    Database1->Open();
}

}  // namespace edoc

TF_eDocSetaChaveNFSe::TF_eDocSetaChaveNFSe(QObject *AOwner)
    : TFilter(AOwner), m_conexao(std::make_unique<edoc::TConexaoEdocNFSe>())
{
    SetName(QStringLiteral("F_eDocSetaChaveNFSe"));
    SetCaption(QStringLiteral("Informe Chave NFSe"));
    SetPosition(poScreenCenter);
    auto *painel = new QWidget(this);
    auto *g = new QGridLayout(painel);
    Label1 = new TLabel(painel, QStringLiteral("Label1"), QStringLiteral("Informe Chave Consultada na Prefeitura"));
    edChave = new TEdit(painel, QStringLiteral("edChave"));
    edChave->SetCharCase(ecUpperCase);
    Label2 = new TLabel(painel, QStringLiteral("Label2"), QStringLiteral("NFSe"));
    edNFSe = new TEdit(painel, QStringLiteral("edNFSe"));
    edNFSe->SetEnabled(false);
    Label3 = new TLabel(painel, QStringLiteral("Label3"),
                        QStringLiteral("A Prefeitura não retornou a chave da NFSe. Consulte-a no site da Prefeitura e "
                                       "informe-a acima: são 8 letras separadas por hífen, por exemplo ABCD-XYZW."));
    Label3->setWordWrap(true);
    g->addWidget(Label1, 0, 0);
    g->addWidget(Label2, 0, 1);
    g->addWidget(edChave, 1, 0);
    g->addWidget(edNFSe, 1, 1);
    g->addWidget(Label3, 2, 0, 1, 2);
    ClientLayout()->addWidget(painel);
    Q_SetaChave = new TQuery(QStringLiteral("Q_SetaChave"));
    Q_SetaChave->SetDatabaseName(QLatin1String(edoc::TConexaoEdocNFSe::kNome));
    resize(460, 200);
}

TF_eDocSetaChaveNFSe::~TF_eDocSetaChaveNFSe() { delete Q_SetaChave; }

void TF_eDocSetaChaveNFSe::Prepara(const QString &cnpj, const QString &serie, const QString &handle)
{
    m_cnpj = cnpj;
    m_serie = serie;
    m_handle = handle;
}

void TF_eDocSetaChaveNFSe::B_OKClick(TObject *)
{
    if (edChave->Text().trimmed().size() < 8 || edNFSe->Text().trimmed().isEmpty()) {
        MessageDlg(QStringLiteral("Informe a chave!"), mtWarning, {mbOK});
        Abort();
    }
    m_conexao->Conecta();
    Q_SetaChave->SQL.SetText(QStringLiteral(R"SQL(
UPDATE TspdNFSe
   SET nprotocolo = :NPROTOCOLO, dtautorizacao = :DTAUTORIZACAO, nnota = :NNOTA, codverificacao = NULL,
       situacao = 'ENVIADA'
 WHERE nrps = :NRPS AND situacao = 'REJEITADA' AND cnpj = :CNPJ AND serie = :SERIE
   AND (CAST(:HANDLE AS varchar) IS NULL OR CAST(handle AS varchar) = :HANDLE))SQL"));
    // Today by the server's clock (the host's session).
    const TDateTime hoje = Int(DataHoraServidor());
    Q_SetaChave->ParamByName(QStringLiteral("NPROTOCOLO"))
        ->SetAsString(edChave->Text().trimmed() + QStringLiteral("_") + FormatDateTime(QStringLiteral("dd/mm/yyyy"), hoje)
                      + QStringLiteral(" 00:00:00_1_2705101"));
    Q_SetaChave->ParamByName(QStringLiteral("DTAUTORIZACAO"))->SetAsDateTime(hoje);
    Q_SetaChave->ParamByName(QStringLiteral("NNOTA"))->SetAsString(edNFSe->Text().trimmed());
    Q_SetaChave->ParamByName(QStringLiteral("NRPS"))->SetAsString(edNFSe->Text().trimmed());
    Q_SetaChave->ParamByName(QStringLiteral("CNPJ"))->SetAsString(m_cnpj);
    Q_SetaChave->ParamByName(QStringLiteral("SERIE"))->SetAsString(m_serie);
    Q_SetaChave->ParamByName(QStringLiteral("HANDLE"))->SetAsString(m_handle);
    Q_SetaChave->ExecSQL();
    MessageDlg(QStringLiteral("Ok, chave aplicada!"), mtInformation, {mbOK});
    SetModalResult(mrOk);
}
