#include "IntegracaoComum.h"

#include "Controls.h"
#include "TDatabase.h"
#include "TParams.h"
#include "TQuery.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonValue>
#include <QRegularExpression>
#include <QTextCursor>
#include <QTextEdit>

namespace integracao {

namespace {
void Prepara(TQuery &q, const QString &banco, const QString &sql, const QVariantMap &parametros)
{
    q.SetDatabaseName(banco);
    q.SQL.SetText(sql);
    for (auto it = parametros.cbegin(); it != parametros.cend(); ++it)
        q.ParamByName(it.key())->SetAsVariant(it.value());
}
}  // namespace

std::unique_ptr<TQuery> Abre(const QString &banco, const QString &sql, const QVariantMap &parametros)
{
    auto q = std::make_unique<TQuery>(QStringLiteral("Q_Integracao"));
    Prepara(*q, banco, sql, parametros);
    q->Open();
    return q;
}

int Executa(const QString &banco, const QString &sql, const QVariantMap &parametros)
{
    TQuery q(QStringLiteral("Q_Integracao"));
    Prepara(q, banco, sql, parametros);
    q.ExecSQL();
    return q.RowsAffected();
}

QVariant Valor(const QString &banco, const QString &sql, const QVariantMap &parametros)
{
    auto q = Abre(banco, sql, parametros);
    if (q->IsEmpty())
        return {};
    return q->Fields[0]->AsVariant();
}

QString BancoAutonomo()
{
    return TDatabase::DatabaseByName(kDataBase)->Autonomous()->DatabaseName();
}

QByteArray JsonTexto(const QString &valor)
{
    // QJsonDocument of a one-element array writes a correctly escaped string: take it out.
    const QByteArray a = QJsonDocument(QJsonArray{valor}).toJson(QJsonDocument::Compact);
    return a.mid(1, a.size() - 2);
}

JsonObjeto &JsonObjeto::texto(const QString &nome, const QString &valor)
{
    m_membros.append({nome, JsonTexto(valor)});
    return *this;
}

JsonObjeto &JsonObjeto::numero(const QString &nome, double valor)
{
    const QByteArray a = QJsonDocument(QJsonArray{valor}).toJson(QJsonDocument::Compact);
    m_membros.append({nome, a.mid(1, a.size() - 2)});
    return *this;
}

JsonObjeto &JsonObjeto::inteiro(const QString &nome, qint64 valor)
{
    m_membros.append({nome, QByteArray::number(valor)});
    return *this;
}

JsonObjeto &JsonObjeto::literalNumerico(const QString &nome, const QString &literal)
{
    static const QRegularExpression numero(QStringLiteral("^-?(0|[1-9][0-9]*)(\\.[0-9]+)?([eE][+-]?[0-9]+)?$"));
    const QString t = literal.trimmed();
    m_membros.append({nome, numero.match(t).hasMatch() ? t.toLatin1() : QByteArray("0")});
    return *this;
}

JsonObjeto &JsonObjeto::nulo(const QString &nome)
{
    m_membros.append({nome, "null"});
    return *this;
}

JsonObjeto &JsonObjeto::logico(const QString &nome, bool valor)
{
    m_membros.append({nome, valor ? "true" : "false"});
    return *this;
}

JsonObjeto &JsonObjeto::objeto(const QString &nome, const JsonObjeto &valor)
{
    m_membros.append({nome, valor.json()});
    return *this;
}

JsonObjeto &JsonObjeto::lista(const QString &nome, const QList<JsonObjeto> &valores)
{
    QByteArray a = "[";
    for (int i = 0; i < valores.size(); ++i) {
        if (i)
            a += ',';
        a += valores[i].json();
    }
    a += ']';
    m_membros.append({nome, a});
    return *this;
}

QByteArray JsonObjeto::json() const
{
    QByteArray a = "{";
    for (int i = 0; i < m_membros.size(); ++i) {
        if (i)
            a += ',';
        a += JsonTexto(m_membros[i].first) + ':' + m_membros[i].second;
    }
    a += '}';
    return a;
}

QString RetornaJsonErro(const QString &mensagem)
{
    return QString::fromUtf8(JsonObjeto()
                                 .texto(QStringLiteral("errorCode"), QStringLiteral("404"))
                                 .texto(QStringLiteral("status"), QStringLiteral("Erro"))
                                 .texto(QStringLiteral("message"), mensagem)
                                 .json());
}

void AcrescentaLinhaLog(QTextEdit *memo, const QString &texto, TColor cor)
{
    QTextCharFormat formato;
    formato.setForeground(ColorToQColor(cor));
    formato.setFontWeight(cor == clBlack ? QFont::Normal : QFont::Bold);
    QTextCursor cursor(memo->document());
    cursor.movePosition(QTextCursor::End);
    if (!memo->document()->isEmpty())
        cursor.insertBlock();
    cursor.insertText(texto, formato);
    memo->setTextCursor(cursor);
}

}  // namespace integracao
