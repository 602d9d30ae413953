#pragma once
// The Bradesco PAG-FOR supplier-payment return reader (500-position records) without the
// database: the structure of the file, the read map of the transaction record, the status rules
// and the result rows. Item look-ups go through LocalizadorPagfor.
//
// Failure handling: the whole file is read and converted before any row is produced, so an
// empty file, a file cut short (no trailer, or a trailer counting other records), a record of
// another length, an unknown record type, or a value, date or number that does not convert
// raises ErroRetorno (file, line, field, value) and yields no rows at all.
#include "retorno/RetornoCnab240.h"

namespace bankfiles::retorno {

class LocalizadorPagfor : public Localizador {
public:
    // The payment data of a title by its DDA tracking code (erp_fin.titulo_pagar_modalidade).
    virtual std::optional<ItemLocalizado> LocalizaRastreamento(const QString &codigo) = 0;
    // The host's Q_LocalizaPagamento: the electronic-payment item of a payment modality
    // (id_titulo_pagar_modalidade); none when it has no item.
    virtual std::optional<qint64> LocalizaPagamento(qint64 idTituloPagarModalidade) = 0;
};

// Reads `conteudo` as the PAG-FOR return file `nomeArquivo` and fills `resultado` (its rows are
// replaced). Raises ErroRetorno or ArquivoDeRemessa; on either `resultado.linhas` is empty and
// ProcessaHabilitado false.
void LeRetornoPagfor(const QString &nomeArquivo, const QByteArray &conteudo, LocalizadorPagfor &localizador,
                     ResultadoRetorno &resultado);

}  // namespace bankfiles::retorno
