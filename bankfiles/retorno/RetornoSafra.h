#pragma once
// Banco Safra's supplier-payment return reader (400-position records) without the database: the
// structure of the file, the read map by payment kind letter ("C", "L", "K"), the occurrence and
// reason codes, the status rule and the result rows.
//
// Failure handling: the whole file is read and converted before any row is produced, so an empty
// file, a file cut short (no trailer, or a trailer numbering other records), a record of another
// length, an unknown record type, a detail without its item kind (38/1), or a value or payment
// date that does not convert raises ErroRetorno (file, line, field, value) and yields no rows at
// all. An empty value field reads 0.
#include "retorno/RetornoCnab240.h"

namespace bankfiles::retorno {

// Reads `conteudo` as the Safra return file `nomeArquivo` and fills `resultado` (rows replaced;
// TipoRetorno and LegendaRetorno are kept as the caller left them). Raises ErroRetorno or
// ArquivoDeRemessa; on either `resultado.linhas` is empty and ProcessaHabilitado false.
void LeRetornoSafra(const QString &nomeArquivo, const QByteArray &conteudo, Localizador &localizador,
                    ResultadoRetorno &resultado);

}  // namespace bankfiles::retorno
