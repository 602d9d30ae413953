#pragma once
// The run of a return reader on the host's record (the CNAB 240 readers and the banks' own): empties
// Q_Retorno, reads the file, looks the items up on the finance tables (program tag `tag`) and
// appends the rows. Errors reach the caller with Q_Retorno empty and ProcessaHabilitado false; a
// remittance file shows the warning and stops silently.
#include <QByteArray>
#include <QString>

#include <functional>

#include "retorno/RetornoPagfor.h"
#include "retorno/U_RetornoPagamento.h"

namespace bankfiles::retorno {

using LeitorRetorno = std::function<void(const QString &nomeArquivo, const QByteArray &conteudo,
                                         LocalizadorPagfor &localizador, ResultadoRetorno &resultado)>;

// The columns of a row the run writes into Q_Retorno: the CNAB 240 readers' rows fill the bank's
// code, the row to post and the scheduling; the other readers' rows leave those columns empty.
enum class ColunasRetorno { Banco, Cnab240 };

void ProcessaRetornoBanco(ParametrosRetornoPagamento &p, const QString &tag, const LeitorRetorno &leitor,
                          ColunasRetorno colunas = ColunasRetorno::Banco);

}  // namespace bankfiles::retorno
