#pragma once
// The point-of-sale connection that the coupon interface works on: a session of its own on the
// database that holds the schema erp_pdv, beside the host's ("Data_Base"). The point-of-sale
// program creates the holder before it drives the console and frees it when it is done.
//
// Where the connection comes from: the settings of organisation "Brumalis", application
// "ModFaturamento", group "ConexaoPDV":
//   servidor   server name or socket folder     porta    port
//   banco      database name                    usuario, senha  the login
//   empresa    the session company (DEFAULT COMPANY)
// An entry left out is taken from the host's connection; without "usuario" the host's login is
// used. The password is put into the connection's parameters only for the connect and removed
// right after it, whether the connect succeeded or not; it is never logged or shown. After every
// connect the session gets the application role, the national-language settings and its company,
// as the host's connection does.
#include <QString>

#include <memory>

class TDatabase;

namespace edoc {

class TConexaoPDV {
public:
    // The DatabaseName the coupon interface uses by default (TCupomEDoc::ConexaoPDV).
    static constexpr const char *kNome = "PDV_DBXConnection";

    TConexaoPDV();
    ~TConexaoPDV();
    TConexaoPDV(const TConexaoPDV &) = delete;
    TConexaoPDV &operator=(const TConexaoPDV &) = delete;

    TDatabase *DBXConnection;
    // Connects from the settings when not connected.
    void Conecta();

private:
    std::unique_ptr<TDatabase> m_dbx;
};

}  // namespace edoc
