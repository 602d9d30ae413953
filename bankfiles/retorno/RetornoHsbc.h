#pragma once
// HSBC's supplier-payment return reader (240-position records) without the database: the return
// kind from the file header, the lote's service type (50: transfers) and payment form, segments
// A and J, the first occurrence code and the status rule.
//
// Failure handling: the whole file is read and converted before any row is produced, so an empty
// file, a file cut short (no file trailer, or one counting other records), a record longer than
// 240 positions, an unknown record type, a detail before any lote header, or a value, date or
// number that does not convert raises ErroRetorno (file, line, field, value) and yields no rows
// at all; a file whose header marks a remittance (143/1 "1") raises ArquivoDeRemessa. A line
// shorter than 240 positions (trailing blanks cut by a transfer tool) reads its missing fields as
// blanks.
#include "retorno/RetornoCnab240.h"

namespace bankfiles::retorno {

void LeRetornoHsbc(const QString &nomeArquivo, const QByteArray &conteudo, Localizador &localizador,
                   ResultadoRetorno &resultado);

}  // namespace bankfiles::retorno
