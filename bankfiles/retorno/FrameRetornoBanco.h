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

// Every column a reader filled in a row goes into Q_Retorno (the bank's code, the item to post and
// the scheduling where the bank's layout has them); what it left empty stays empty.
void ProcessaRetornoBanco(ParametrosRetornoPagamento &p, const QString &tag, const LeitorRetorno &leitor);

}  // namespace bankfiles::retorno
