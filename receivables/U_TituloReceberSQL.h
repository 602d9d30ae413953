#pragma once
// The statements of the receivable-title list (Q_Titulo_Receber and Upd_Titulo_Receber) and the
// rules that turn the filter panel into switched-on blocks, operators and bound values. No
// widgets: the list form and the tests use them alike.
//
// The main statement ends its WHERE clause with named optional blocks (see U_ERP_ClausulaIn.h):
// "CRITERIO-A" ... "CRITERIO-F", "CRITERIO-U", "CRITERIO-E" and "CRITERIO-00" ... "CRITERIO-17",
// each on one line, the typed criteria written with the operator placeholder "==".
#include <QString>
#include <QStringList>
#include <QVariant>

#include <array>

class TQuery;
class TUpdateSQL;

namespace receivables {

// The SQL of Q_Titulo_Receber, blocks switched on (the list switches them all off before each
// open and then on as the criteria ask).
QString SqlTituloReceber();
// Insert, modify and delete statements of Upd_Titulo_Receber.
void PreparaUpdTituloReceber(TUpdateSQL &upd);

// Every block name of the main statement.
QStringList BlocosCriterios();

// The situation blocks for ABERTO, LIQUIDADO, VENCIDO ('S' or 'N').
QStringList BlocosSituacao(const QString &aberto, const QString &liquidado, const QString &vencido);

// One typed criterion of the field combo ("&Campo").
enum class TipoCriterio { Texto, Numero, NumeroOuZero, Data };
struct CriterioCampo {
    const char *item;       // combo text
    const char *parametro;  // parameter of the block
    TipoCriterio tipo;
};
extern const std::array<CriterioCampo, 18> kCriterios;

// The operators offered for field `indice`: "=,<,<=,>,>=,<>" for numbers and dates, else
// "Contendo,Iniciado,Finalizado,=,<,<=,>,>=,<>".
QStringList OperadoresCampo(int indice);
// The SQL operator that replaces "==": LIKE for the three text operators, else the operator.
// Anything outside the fixed lists raises Exception (no text of the user reaches the SQL).
QString OperadorSQL(const QString &operador);
// The value as it is bound: cased (0 upper, 1 lower, 2 as typed), trimmed, wrapped in "%" for
// the LIKE operators, converted for numbers and dates (strict; EConvertError when it does not
// convert; NumeroOuZero gives 0 instead).
QVariant ValorCriterio(int indice, const QString &operador, const QString &texto, int caixa);

// Switches the blocks of one opening: all off, then "CRITERIO-U" when `somenteProprios`,
// "CRITERIO-E" when empresa <> 0, and either CRITERIO-01 with "=" (chave <> 0) or the situation
// blocks; the typed criterion `indice` (-1: none) with its operator substituted.
void AplicaCriterios(TQuery &q, bool somenteProprios, qint64 empresa, qint64 chave,
                     const QString &aberto, const QString &liquidado, const QString &vencido,
                     int indice, const QString &operador);

}  // namespace receivables
