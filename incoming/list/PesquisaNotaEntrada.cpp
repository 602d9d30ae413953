#include "PesquisaNotaEntrada.h"

#include <QRegularExpression>

namespace erp::incoming {

QString NomeCampoPesquisa(CampoPesquisa campo)
{
    switch (campo) {
    case CampoPesquisa::Documento: return QStringLiteral("Documento");
    case CampoPesquisa::ChaveAcesso: return QStringLiteral("Chave de Acesso");
    case CampoPesquisa::CodigoEmitente: return QStringLiteral("Código Emitente");
    case CampoPesquisa::CnpjEmitente: return QStringLiteral("CPF/CNPJ Emitente");
    case CampoPesquisa::NomeEmitente: return QStringLiteral("Nome Emitente");
    }
    return {};
}

CriterioPesquisa CriterioNotasEntrada(CampoPesquisa campo, const QString &operador, const QString &texto)
{
    CriterioPesquisa c;
    QString valor = texto.trimmed().toUpper();
    if (valor.isEmpty())
        return c;
    const bool numerico = campo == CampoPesquisa::Documento || campo == CampoPesquisa::CodigoEmitente;
    if (numerico) {
        bool ok = false;
        const qlonglong n = valor.toLongLong(&ok);
        if (!ok) {
            c.erro = QStringLiteral("Conteúdo digitado é inválido para pesquisar o campo \"%1\".").arg(NomeCampoPesquisa(campo));
            return c;
        }
        c.valor = n;
    }
    if (campo == CampoPesquisa::ChaveAcesso || campo == CampoPesquisa::CnpjEmitente)
        valor.remove(QRegularExpression(QStringLiteral("\\D")));
    QString expressao;
    switch (campo) {
    case CampoPesquisa::Documento: expressao = QStringLiteral("n.nota_entrada"); break;
    case CampoPesquisa::ChaveAcesso: expressao = QStringLiteral("n.chave_acesso"); break;
    case CampoPesquisa::CodigoEmitente:
        expressao = QStringLiteral("CASE WHEN f.cgc IS NULL THEN n.codigo_cliente ELSE n.codigo_fornecedor END");
        break;
    case CampoPesquisa::CnpjEmitente:
        expressao = QStringLiteral("regexp_replace(coalesce(f.cgc, c.cgc), '\\D', '', 'g')");
        break;
    case CampoPesquisa::NomeEmitente:
        expressao = QStringLiteral("upper(CASE WHEN f.cgc IS NULL THEN c.razao_social ELSE f.razao_social END)");
        break;
    }
    static const QStringList comparacoes = {QStringLiteral("="), QStringLiteral("<"), QStringLiteral("<="),
                                            QStringLiteral(">"), QStringLiteral(">="), QStringLiteral("<>")};
    if (operador == QLatin1String("Contendo") || operador == QLatin1String("Iniciado") ||
        operador == QLatin1String("Finalizado")) {
        const QString texto = numerico ? QString::number(c.valor.toLongLong()) : valor;
        const QString padrao = operador == QLatin1String("Contendo")  ? QStringLiteral("%") + texto + QStringLiteral("%")
                               : operador == QLatin1String("Iniciado") ? texto + QStringLiteral("%")
                                                                       : QStringLiteral("%") + texto;
        c.sql = QStringLiteral(" AND (%1)::text LIKE :PESQUISA").arg(expressao);
        c.valor = padrao;
        return c;
    }
    const QString op = comparacoes.contains(operador) ? operador : QStringLiteral("=");
    if (numerico) {
        c.sql = QStringLiteral(" AND %1 %2 :PESQUISA::bigint").arg(expressao, op);
    } else {
        c.sql = QStringLiteral(" AND %1 %2 :PESQUISA::text").arg(expressao, op);
        c.valor = valor;
    }
    return c;
}

}  // namespace erp::incoming
