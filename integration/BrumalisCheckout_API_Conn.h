#pragma once
// TBrumalisCheckoutConn: the connection through which the card checkout calls the card
// acquirer's REST API. As the integration connection (Webhooks_API_Conn.h: configuration tables,
// log row format, status table, operation letters, standard error object), except that the API
// is chosen by id, the authentication is Basic or a bearer token, a path parameter may follow
// the service, earlier pending log rows are not superseded, it never raises, and every read
// and write runs on a session of its own that commits each statement by itself (the
// autonomous session of "Data_Base"), so its rows stay whatever the host's transaction does.
#include "IntegracaoComum.h"

#include <QString>

enum TAutenticacao { BASIC, OAUTH2 };

class TBrumalisCheckoutConn {
public:
    TBrumalisCheckoutConn();

    // The session every query of the checkout runs on.
    QString Banco() const { return m_banco; }

    QString RequestJson(const QString &AIdAPI, const QString &AOperacao, const QString &AServico,
                        const QString &ARecurso, const QString &Aid_integracao,
                        const integracao::JsonObjeto &AJson, const QString &AParametro, int &AStatusCode,
                        QString &AJsonRetorno, const QString &AMetodoLog, TAutenticacao AAutenticacao,
                        bool AVerificaVigencia, bool ADataVigente);
    bool RecursoHabilitado(const QString &AIdAPI, const QString &ANomeRecurso);
    // Raises when AIdAPI is not a whole number.
    QString RetornaNomeServico(const QString &AIdAPI, const QString &ANomeRecurso);
    static QString RetornaOperacao(const QString &AOperacao);

    // The reply put in place of a 404 without body when the pre-authorisation has expired.
    static QByteArray RetornaJsonExpirado();

private:
    void RegistraLog(const QString &AIdAPI, const QString &ARecurso, const QString &AMetodo, int AStatus,
                     const QString &Aid_integracao, const QString &AJsonEnvio, const QString &AJsonRetorno);
    QString m_banco;
};
