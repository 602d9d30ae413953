#include "U_ERP_Periodo.h"

QStringList PeriodosPesquisa()
{
    return {QStringLiteral("Hoje"),           QStringLiteral("Ontem"),    QStringLiteral("Esta Semana"),
            QStringLiteral("Semana Passada"), QStringLiteral("Este Mês"), QStringLiteral("Mês Passado"),
            QStringLiteral("Periodo Personalizado")};
}

std::pair<QDate, QDate> PeriodoPesquisa(const QString &periodo, const QDate &hoje, const QDate &de, const QDate &ate)
{
    const QDate segunda = hoje.addDays(1 - hoje.dayOfWeek());
    const QDate primeiroMes(hoje.year(), hoje.month(), 1);
    if (periodo == QStringLiteral("Ontem"))
        return {hoje.addDays(-1), hoje.addDays(-1)};
    if (periodo == QStringLiteral("Esta Semana"))
        return {segunda, hoje};
    if (periodo == QStringLiteral("Semana Passada"))
        return {segunda.addDays(-7), segunda.addDays(-1)};
    if (periodo == QStringLiteral("Este Mês"))
        return {primeiroMes, hoje};
    if (periodo == QStringLiteral("Mês Passado"))
        return {primeiroMes.addMonths(-1), primeiroMes.addDays(-1)};
    if (periodo == QStringLiteral("Periodo Personalizado"))
        return {de, ate};
    return {hoje, hoje};
}
