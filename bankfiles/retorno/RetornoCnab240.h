#pragma once
// The FEBRABAN CNAB 240 supplier-payment return readers without the database: the walk over
// record types and segments, the read maps of segments A, I, J, O and N of each bank, the
// status rules and the result rows. Item look-ups go through Localizador.
//
// Failure handling: the whole file is read and converted before any row is produced, so a
// record that cannot be read at all (longer than 240 positions, an unknown record type, a detail
// before any lote header) or a value, date or number that does not convert raises ErroRetorno
// (file, line, field, value) and yields no rows at all; a file whose header marks a remittance
// (143/1 "1") raises ArquivoDeRemessa. A line cut short of its trailing blanks reads as if they were there; an
// empty file, a file without its trailer or with another record count, and segments the bank
// does not use are read as they stand.
#include <QByteArray>
#include <QDate>
#include <QList>
#include <QString>
#include <QVariant>
#include <QtGlobal>

#include <optional>

#include "Exceptions.h"

namespace bankfiles::retorno {

class ErroRetorno : public Exception {
public:
    using Exception::Exception;
};

// A remittance file given to a reader that refuses one; the caller shows the warning
// "Atenção! Não pode ser processado no Retorno um arquivo de Remessa!".
class ArquivoDeRemessa : public Exception {
public:
    ArquivoDeRemessa() : Exception(QStringLiteral("Atenção! Não pode ser processado no Retorno um arquivo de Remessa!")) {}
};

struct ItemLocalizado {
    qint64 sequencial_titulo_pagar = 0;
    qint64 id_titulo_pagar_modalidade = 0;
};

// The item look-ups of the return frame; each returns nothing when the item is not located
// (for any reason).
class Localizador {
public:
    virtual ~Localizador() = default;
    // erp_fin.item_pagamento_eletronico by sequencial_item_pagamento, retorno not 'O'.
    virtual std::optional<ItemLocalizado> LocalizaItem(qint64 numero) = 0;
    // erp_fin.item_pagamento_transferencia by id_item_pagamento_transf, retorno not 'O'.
    virtual bool LocalizaTransferencia(qint64 numero) = 0;
};

// One result row; an empty optional is an empty column.
struct LinhaRetorno {
    qint64 ID = 0;
    QString SITUACAO, CGC, FORNECEDOR;
    std::optional<qint64> BANCO;
    QString AGENCIA, DIGITO_AGENCIA;
    std::optional<qint64> CONTA_CORRENTE;
    QString DIGITO_CONTA_CORRENTE, CAMPO_TOTAL, NUMERO_PAGAMENTO;
    std::optional<qint64> VALOR_DOCUMENTO_CENTAVOS, VALOR_PAGAMENTO_CENTAVOS;
    std::optional<qint64> TIPO_DOCUMENTO, FORMA_PAGAMENTO;
    std::optional<QDate> DATA_VENCIMENTO, DATA_PAGAMENTO;
    QString IR1, IR2, IR3, IR4, IR5, NUMERO_TITULO, TIPO;
    std::optional<qint64> CODIGO_BANCO, ID_TITULO_PAGAR_MODALIDADE, PROCESSAR, AGENDAMENTO;
};

struct ResultadoRetorno {
    QList<LinhaRetorno> linhas;
    int TipoRetorno = 0;             // in/out: left unchanged where the bank's rule says so
    QString LegendaRetorno;          // in/out
    bool ProcessaHabilitado = false;
};

enum class Banco240 { Brasil, Generico, BradescoCNAB240, Real, Itau, Santander };

// Reads `conteudo` (the file's bytes) as the return file `nomeArquivo` of the bank's layout and
// fills `resultado` (its rows are replaced). Raises ErroRetorno or ArquivoDeRemessa; on either
// `resultado.linhas` is empty and ProcessaHabilitado false.
void LeRetornoCnab240(Banco240 banco, const QString &nomeArquivo, const QByteArray &conteudo,
                      Localizador &localizador, ResultadoRetorno &resultado);

// The number formed by the digits of the text in order; 0 when it has none. Never fails.
qint64 ConverteSomenteNumeros(const QString &texto);

}  // namespace bankfiles::retorno
