#pragma once
// Unibanco's supplier-payment return reader (records up to 500 positions) without the database:
// the header, the detail records of type 1 (registered boleto) and type 2 by sub-type (65/1:
// credits, boletos, sub-type 9, sub-type 6 taxes), the trailer; the read map, the status rule and
// the result rows.
//
// Failure handling: the whole file is read and converted before any row is produced, so an empty
// file, a file cut short (no trailer), a record longer than 500 positions, an unknown record type,
// or a value or payment date that does not convert raises ErroRetorno (file, line, field, value)
// and yields no rows at all. Shorter records read their missing positions as blanks. A remittance
// ("REMESSA" in the header) is refused.
#include "retorno/RetornoCnab240.h"

namespace bankfiles::retorno {

// Reads `conteudo` as the Unibanco return file `nomeArquivo` and fills `resultado` (rows replaced;
// TipoRetorno and LegendaRetorno are kept as the caller left them; ProcessaHabilitado true).
// Raises ErroRetorno or ArquivoDeRemessa; on either `resultado.linhas` is empty and
// ProcessaHabilitado false.
void LeRetornoUnibanco(const QString &nomeArquivo, const QByteArray &conteudo, Localizador &localizador,
                       ResultadoRetorno &resultado);

}  // namespace bankfiles::retorno
