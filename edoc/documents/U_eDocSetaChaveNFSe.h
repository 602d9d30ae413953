#pragma once
// TF_eDocSetaChaveNFSe ("Informe Chave NFSe"): when the municipality accepted an RPS but did not
// return the NFS-e key, the user types the key read on the municipality's site (eight letters
// separated by a hyphen, e.g. ABCD-XYZW) and the dialog writes it into the service's own record
// of that RPS, turning it from REJEITADA into ENVIADA; the console then resolves the RPS at the
// service. The invoice itself changes only through the answer the console reads afterwards.
//
// The service's database ("EdocNFSe") is reached through a connection of its own
// (TConexaoEdocNFSe). Only the rejected record of this issuer's RPS, of this number and series
// (and of the handle the service answered, when there is one), is changed.
#include "C_Filter.h"

#include <QPointer>
#include <QString>

#include <memory>

class TDatabase;
class TEdit;
class TLabel;
class TQuery;

namespace edoc {

// The connection to the electronic-document service's database, where its NFS-e table
// "TspdNFSe" lives. Settings of organisation "Brumalis", application "ModFaturamento", group
// "EdocNFSe":
//   servidor   server name or socket folder     porta    port
//   banco      database name                    usuario, senha  the login
//   esquema    the schema of the service's tables (default: the login's search path)
// An entry left out is taken from the host's connection. The password is put into the
// connection's parameters only for the connect and removed right after it; it is never logged or
// shown. The session gets none of the ERP's settings: it is the service's database.
class TConexaoEdocNFSe {
public:
    static constexpr const char *kNome = "EdocNFSe";
    TConexaoEdocNFSe();
    ~TConexaoEdocNFSe();
    TConexaoEdocNFSe(const TConexaoEdocNFSe &) = delete;
    TConexaoEdocNFSe &operator=(const TConexaoEdocNFSe &) = delete;
    TDatabase *Database1;
    void Conecta();

private:
    std::unique_ptr<TDatabase> m_db;
    QString m_esquema;
};

}  // namespace edoc

class TF_eDocSetaChaveNFSe : public TFilter {
    Q_OBJECT
public:
    explicit TF_eDocSetaChaveNFSe(QObject *AOwner);
    ~TF_eDocSetaChaveNFSe() override;

    TLabel *Label1;   // "Informe Chave Consultada na Prefeitura"
    TEdit *edChave;   // upper case
    TLabel *Label2;   // "NFSe"
    TEdit *edNFSe;    // filled by the caller, disabled
    TLabel *Label3;   // the explanation
    TQuery *Q_SetaChave;

    // The issuer, the RPS series and the handle the service answered (may be empty).
    void Prepara(const QString &cnpj, const QString &serie, const QString &handle);
    void B_OKClick(TObject *Sender) override;

private:
    std::unique_ptr<edoc::TConexaoEdocNFSe> m_conexao;
    QString m_cnpj, m_serie, m_handle;
};

extern QPointer<TF_eDocSetaChaveNFSe> F_eDocSetaChaveNFSe;
