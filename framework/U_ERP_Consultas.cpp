#include "U_ERP_Consultas.h"

#include "Currency.h"
#include "Exceptions.h"
#include "Strings.h"
#include "TParams.h"
#include "TQuery.h"
#include "U_ERP_FragmentoSQL_p.h"
#include "Variants.h"

#include <QDate>
#include <QDateTime>
#include <QImage>

#include <exception>

namespace {

const QString kParametroChave = QStringLiteral("RETORNA_CAMPO_CHAVE");

// The key as text the server reads in any session setting: numbers with a decimal point, dates
// in ISO form.
QString TextoDaChave(const QVariant &valor)
{
    if (VarIsNull(valor))
        return {};
    switch (valor.metaType().id()) {
    case QMetaType::Double:
    case QMetaType::Float:
        return QString::number(valor.toDouble(), 'g', 15);
    case QMetaType::QDate:
        return valor.toDate().toString(Qt::ISODate);
    case QMetaType::QDateTime:
        return valor.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    case QMetaType::Bool:
        return valor.toBool() ? QStringLiteral("1") : QStringLiteral("0");
    default:
        break;
    }
    if (valor.metaType() == QMetaType::fromType<Currency>())
        return QString::number(valor.value<Currency>().toDouble(), 'f', 4);
    return valor.toString();
}

// Builds the lookup statement of RetornaCampo/RetornaRegistro after checking its fragments.
void MontaConsulta(TQuery &q, const QString &rotina, const QString &tabela, const QString &coluna,
                   const QString &colunaChave, const QString &condicao,
                   const QVariantMap &parametros)
{
    erp::sql::CheckTableList(rotina, tabela);
    erp::sql::CheckColumnExpression(rotina, coluna);
    erp::sql::CheckQualifiedIdentifier(rotina, colunaChave, 3);
    QStringList linhas{QStringLiteral("SELECT %1 FROM %2 WHERE %3 = :%4")
                           .arg(coluna.trimmed(), tabela.trimmed(), colunaChave.trimmed(), kParametroChave)};
    if (!condicao.trimmed().isEmpty()) {
        erp::sql::CheckCondition(rotina, condicao);
        linhas.append(QStringLiteral("AND (%1)").arg(condicao.trimmed()));
    }
    linhas.append(QStringLiteral("LIMIT 1"));
    q.SQL.Assign(linhas);
    for (auto it = parametros.cbegin(); it != parametros.cend(); ++it)
        q.ParamByName(it.key())->SetAsVariant(it.value());
}

}  // namespace

QVariant RetornaConfiguracao(const QString &coluna)
{
    erp::sql::CheckIdentifier(QStringLiteral("RetornaConfiguracao"), coluna);
    TQuery q(QStringLiteral("Q_RetornaConfiguracao"));
    q.SQL.SetText(QStringLiteral("SELECT %1 FROM erp.config_erp LIMIT 1").arg(coluna.trimmed()));
    q.Open();
    if (q.IsEmpty())
        return {};
    return q.Fields[0]->Value();
}

QVariant RetornaCampo(const QString &tabela, const QString &coluna, const QString &colunaChave,
                      const QVariant &valorChave, const QString &condicao,
                      const QVariantMap &parametros)
{
    TQuery q(QStringLiteral("Q_RetornaCampo"));
    MontaConsulta(q, QStringLiteral("RetornaCampo"), tabela, coluna, colunaChave, condicao, parametros);
    q.ParamByName(kParametroChave)->SetAsString(TextoDaChave(valorChave));
    q.Open();
    if (q.IsEmpty())
        return {};
    return q.Fields[0]->Value();
}

std::unique_ptr<TParams> RetornaRegistro(const QString &tabela, const QString &coluna,
                                         const QString &colunaChave, const QVariant &valorChave,
                                         const QString &condicao, const QVariantMap &parametros)
{
    TQuery q(QStringLiteral("Q_RetornaRegistro"));
    MontaConsulta(q, QStringLiteral("RetornaRegistro"), tabela, coluna, colunaChave, condicao, parametros);
    q.ParamByName(kParametroChave)->SetAsVariant(valorChave);
    q.Open();
    if (q.IsEmpty())
        return nullptr;
    auto registro = std::make_unique<TParams>();
    for (TField *field : q.Fields)
        registro->CreateParam(field->DataType(), field->FieldName(), ptInputOutput)
            ->SetAsTypedText(field->DataType(), field->AsString());
    return registro;
}

QString NomeDaEmpresa(qint64 codigoEmpresa)
{
    if (codigoEmpresa <= 0)
        return QStringLiteral("<Todas>");
    TQuery q(QStringLiteral("Q_NomeDaEmpresa"));
    q.SQL.SetText(QStringLiteral(
        "SELECT razao_social AS \"NOME\" FROM erp_fis.empresa WHERE codigo_empresa = :EMPRESA"));
    q.ParamByName(QStringLiteral("EMPRESA"))->SetAsLargeInt(codigoEmpresa);
    q.Open();
    return q.IsEmpty() ? QString() : AnsiUpperCase(q.FieldByName(QStringLiteral("NOME"))->AsString());
}

QString NomeInstalacao()
{
    TQuery q(QStringLiteral("Q_NomeInstalacao"));
    q.SQL.SetText(QStringLiteral("SELECT upper(min(name)) AS \"NAME\" FROM erp.parameters"));
    q.Open();
    return q.FieldByName(QStringLiteral("NAME"))->AsString();
}

QString RamoAtividadeEmpresa(qint64 codigoEmpresa)
{
    TQuery q(QStringLiteral("Q_RamoAtividadeEmpresa"));
    q.SQL.SetText(QStringLiteral(
        "SELECT ramo_atividade FROM erp_fis.empresa WHERE codigo_empresa = :CODIGO_EMPRESA"));
    q.ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsLargeInt(codigoEmpresa);
    q.Open();
    return q.IsEmpty() ? QString() : q.FieldByName(QStringLiteral("RAMO_ATIVIDADE"))->AsString();
}

std::unique_ptr<QImage> LogotipoEmpresa()
{
    try {
        TQuery q(QStringLiteral("Q_LogotipoEmpresa"));
        q.SQL.SetText(QStringLiteral(
            "SELECT logotipo FROM erp_fis.empresa WHERE codigo_empresa = erp.pkg_erp__get_empresa()"));
        q.Open();
        if (q.IsEmpty() || q.FieldByName(QStringLiteral("LOGOTIPO"))->IsNull())
            return nullptr;
        auto imagem = std::make_unique<QImage>();
        if (!imagem->loadFromData(q.FieldByName(QStringLiteral("LOGOTIPO"))->AsBytes()))
            return nullptr;
        return imagem;
    } catch (const std::exception &) {
        return nullptr;
    }
}

int EntidadeAtiva(qint64 idEntidade)
{
    TQuery q(QStringLiteral("Q_EntidadeAtiva"));
    q.SQL.SetText(QStringLiteral("SELECT ativa FROM erp_ven.entidade WHERE id_entidade = :ID_ENTIDADE"));
    q.ParamByName(QStringLiteral("ID_ENTIDADE"))->SetAsLargeInt(idEntidade);
    q.Open();
    return q.IsEmpty() ? 0 : q.FieldByName(QStringLiteral("ATIVA"))->AsInteger();
}

bool RecursoIntegracaoConfigurado(const QString &api, const QString &recurso)
{
    // strpos, not LIKE: a "%" or "_" in the API name is a character like any other. A missing
    // API name is contained in every name, as in the original's LIKE '%' || NULL || '%'.
    TQuery q(QStringLiteral("Q_RecursoIntegracaoConfigurado"));
    q.SQL.Assign(QStringList{
        QStringLiteral("SELECT 1 AS \"CONFIGURADO\""),
        QStringLiteral("  FROM erp_mat.integracao_api a"),
        QStringLiteral("  JOIN erp_mat.integracao_recurso r ON r.id_integracao_api = a.id_integracao_api"),
        QStringLiteral(" WHERE upper(r.nome_recurso) = upper(:RECURSO)"),
        QStringLiteral("   AND strpos(upper(a.nome), coalesce(upper(:API), '')) > 0"),
        QStringLiteral("   AND a.url IS NOT NULL"),
        QStringLiteral(" LIMIT 1"),
    });
    q.ParamByName(QStringLiteral("RECURSO"))->SetAsString(recurso);
    q.ParamByName(QStringLiteral("API"))->SetAsString(api);
    q.Open();
    return !q.IsEmpty();
}

QString TraduzMensagemErro(const QString &mensagem)
{
    TQuery q(QStringLiteral("Q_TraduzMensagemErro"));
    q.SQL.SetText(QStringLiteral("SELECT erp.pkg_erro__mensagem_pkg(:MENSAGEM) AS \"MENSAGEM\""));
    q.ParamByName(QStringLiteral("MENSAGEM"))->SetAsString(mensagem);
    q.Open();
    const QString traduzida = q.FieldByName(QStringLiteral("MENSAGEM"))->AsString();
    return Trim(traduzida).isEmpty() ? mensagem : traduzida;
}

qint64 ProximoSequencial(const QString &sequencia)
{
    const QString nome = Trim(sequencia);
    const QString naoExiste = QStringLiteral("Sequence %1 não existe!").arg(nome);
    if (!erp::sql::IsQualifiedIdentifier(nome, 2))
        throw Exception(naoExiste);
    // The name travels as a value (text read as regclass), not as SQL text.
    TQuery q(QStringLiteral("Q_ProximoSequencial"));
    q.SQL.SetText(QStringLiteral("SELECT nextval(:SEQUENCIA) AS \"SEQUENCIAL\""));
    q.ParamByName(QStringLiteral("SEQUENCIA"))->SetAsString(nome);
    try {
        q.Open();
    } catch (const EDatabaseError &e) {
        // undefined_table, invalid_schema_name, wrong_object_type (a table, not a sequence),
        // invalid_name: the name does not name a sequence. Anything else is another failure.
        static const QStringList naoESequencia{QStringLiteral("42P01"), QStringLiteral("3F000"),
                                               QStringLiteral("42809"), QStringLiteral("42602")};
        if (naoESequencia.contains(e.SqlState()))
            throw Exception(naoExiste);
        throw;
    }
    return q.FieldByName(QStringLiteral("SEQUENCIAL"))->AsLargeInt();
}
