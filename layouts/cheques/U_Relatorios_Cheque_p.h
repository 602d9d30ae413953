#pragma once
// What the cheque reports share: the movement keys as one bound text parameter, an in-memory
// table of text columns built from rows, and report items placed in one call.
#include "U_Relatorio_Default.h"

#include <QList>
#include <QStringList>

class TQuery;

namespace cheques::relatorio {

// "12,15,20": bound as one parameter and read by the statement with
// `= ANY(string_to_array(:chaves, ',')::integer[])`.
QString ListaChaves(const QList<qint64> &chaves);

// An in-memory table with text columns `campos`, rows appended with Linha.
void CriaTabela(TQuery &tabela, const QStringList &campos);
void Linha(TQuery &tabela, const QStringList &valores);

TQRLabel *Rotulo(TQRBand *banda, int left, int top, int width, const QString &texto, bool negrito = false,
                 TAlignment alinhamento = taLeftJustify);
TQRDBText *Campo(TQRBand *banda, int left, int top, int width, const QString &campo, TAlignment alinhamento = taLeftJustify);
// Every text item of the report at `pontos` points.
void TamanhoFonte(TQuickRep *relatorio, int pontos);

}  // namespace cheques::relatorio
