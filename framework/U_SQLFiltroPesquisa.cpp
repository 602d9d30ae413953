#include "U_SQLFiltroPesquisa.h"

#include "Exceptions.h"
#include "TField.h"
#include "TParams.h"
#include "U_SQLOrdenacao.h"

bool OperadorLike(const QString &operador)
{
    return operador == QLatin1String("Contendo") || operador == QLatin1String("Iniciado") ||
           operador == QLatin1String("Finalizado");
}

TPredicadoPesquisa Predicado(const QString &operador, const QString &valor, const QString &parametro)
{
    const QString marcador = QLatin1Char(':') + parametro;
    if (operador == QLatin1String("Contendo"))
        return {QLatin1String("LIKE ") + marcador, QLatin1Char('%') + valor + QLatin1Char('%')};
    if (operador == QLatin1String("Iniciado"))
        return {QLatin1String("LIKE ") + marcador, valor + QLatin1Char('%')};
    if (operador == QLatin1String("Finalizado"))
        return {QLatin1String("LIKE ") + marcador, QLatin1Char('%') + valor};
    static const char *const comparacoes[] = {"=", "<", "<=", ">", ">=", "<>"};
    for (const char *c : comparacoes)
        if (operador == QLatin1String(c))
            return {QLatin1String(c) + QLatin1Char(' ') + marcador, valor};
    throw Exception(QStringLiteral("Operador de pesquisa desconhecido: %1").arg(operador));
}

QString ValorPorCaixa(const QString &valor, TModoCaixa modo)
{
    switch (modo) {
    case TModoCaixa::Maiusculas: return valor.toUpper();
    case TModoCaixa::Minusculas: return valor.toLower();
    case TModoCaixa::Identico: break;
    }
    return valor;
}

QString ExpressaoColunaPesquisa(const TField *campo, TModoCaixa modo, bool like)
{
    QString coluna = IdentificadorCampo(campo);
    if (!campo->IsStringField() && (like || modo != TModoCaixa::Identico))
        coluna = campo->IsDateTimeField() ? QLatin1String("to_char(") + coluna + QLatin1String(", 'DD/MM/YYYY')")
                                          : QLatin1String("CAST(") + coluna + QLatin1String(" AS varchar)");
    switch (modo) {
    case TModoCaixa::Maiusculas: return QLatin1String("Upper(") + coluna + QLatin1Char(')');
    case TModoCaixa::Minusculas: return QLatin1String("Lower(") + coluna + QLatin1Char(')');
    case TModoCaixa::Identico: break;
    }
    return coluna;
}

TStringList SQLPesquisa(const QString &sql, const QString &ordem)
{
    TStringList linhas;
    linhas.Add(QStringLiteral("SELECT * FROM ("));
    linhas.Add(sql);
    linhas.Add(QStringLiteral(") X"));  // PostgreSQL 15 wants an alias for a subquery
    linhas.Add(MarcadorWhere);
    linhas.Add(MarcadorOrderBy);
    if (!ordem.isEmpty())
        linhas.Add(QLatin1String("ORDER BY ") + ordem);
    return linhas;
}

void SQLTrocaPesquisa(TStringList &sql, const QString &condicao, const QString &linhaExtra)
{
    const int linhaMarcadorWhere = UltimaLinhaComMarcador(sql, MarcadorWhere);
    const int linhaMarcadorOrdem = UltimaLinhaComMarcador(sql, MarcadorOrderBy);
    if (linhaMarcadorWhere < 0 || linhaMarcadorOrdem < linhaMarcadorWhere)
        return;
    sql.BeginUpdate();
    for (int i = linhaMarcadorOrdem - 1; i >= linhaMarcadorWhere; --i)
        sql.Delete(i);
    int onde = linhaMarcadorWhere;
    sql.Insert(onde++, MarcadorWhere);
    sql.Insert(onde++, QLatin1String("WHERE ") + condicao);
    if (!linhaExtra.isEmpty())
        sql.Insert(onde, linhaExtra);
    sql.EndUpdate();
}

QString NomeParametroLivre(const QString &base, const TParams &usados)
{
    QString nome = base;
    for (int n = 2; usados.FindParam(nome); ++n)
        nome = base + QLatin1Char('_') + QString::number(n);
    return nome;
}
