#pragma once
// The search periods the lists offer in their period combos ("Hoje" ... "Periodo Personalizado")
// and the dates each stands for.
#include <QDate>
#include <QStringList>

#include <utility>

// The combo's items, in their order; the last one takes the dates typed by the user.
QStringList PeriodosPesquisa();
// First and last day of `periodo` (one of the items) for the day `hoje`; "Periodo Personalizado"
// gives `de` .. `ate`; an unknown text gives `hoje` alone.
std::pair<QDate, QDate> PeriodoPesquisa(const QString &periodo, const QDate &hoje, const QDate &de = {},
                                        const QDate &ate = {});
