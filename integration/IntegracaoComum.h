#pragma once
// Small pieces shared by the outside-service clients: statements with bound parameters on a named
// database, a JSON writer that keeps member order, the standard error object, the address rules
// and time-outs of the clients, the coloured line of their consoles' progress logs.
#include "UiTypes.h"

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <QUrl>
#include <QVariant>
#include <QVariantMap>

#include <memory>

class QTextEdit;
class TQuery;

namespace integracao {

// Opens `sql` on the database named `banco` with the parameters bound by name.
std::unique_ptr<TQuery> Abre(const QString &banco, const QString &sql, const QVariantMap &parametros = {});
// Runs a statement that returns no rows; the rows affected.
int Executa(const QString &banco, const QString &sql, const QVariantMap &parametros = {});
// The first column of the first row; Null when no row.
QVariant Valor(const QString &banco, const QString &sql, const QVariantMap &parametros = {});

// Appends `texto` as the next line of a console's progress log in colour `cor` (bold unless
// black) and leaves the cursor after it.
void AcrescentaLinhaLog(QTextEdit *memo, const QString &texto, TColor cor);

inline const QString kDataBase = QStringLiteral("Data_Base");
// The autonomous session of "Data_Base" (its writes survive the caller's rollback); its name.
QString BancoAutonomo();

// A JSON object whose members keep the order in which they are added; written compact.
class JsonObjeto {
public:
    JsonObjeto &texto(const QString &nome, const QString &valor);
    JsonObjeto &numero(const QString &nome, double valor);
    JsonObjeto &inteiro(const QString &nome, qint64 valor);
    JsonObjeto &literalNumerico(const QString &nome, const QString &literal);  // "0" when not a number
    JsonObjeto &nulo(const QString &nome);
    JsonObjeto &logico(const QString &nome, bool valor);
    JsonObjeto &objeto(const QString &nome, const JsonObjeto &valor);
    JsonObjeto &lista(const QString &nome, const QList<JsonObjeto> &valores);
    bool vazio() const { return m_membros.isEmpty(); }
    QByteArray json() const;

private:
    QList<QPair<QString, QByteArray>> m_membros;  // name -> JSON text of the value
};

QByteArray JsonTexto(const QString &valor);  // a JSON string literal

// {"errorCode":"404","status":"Erro","message":<mensagem>}
QString RetornaJsonErro(const QString &mensagem);

// Time-out of every REST call of the clients (ms).
constexpr int TempoLimiteRest = 30000;

}  // namespace integracao
