#pragma once
// Automatic entry-tax rules: whether they are in force and from which day, and the three lookups
// that pick the one ICMS, IPI or PIS/COFINS rule an incoming item takes. The import forms, the
// item editor of an incoming invoice and the unattended CT-e imports call them with the same
// meaning. Everything here only reads.
#include "DateTime.h"

#include <QString>
#include <QVariantList>

// One rule: its table's columns in the fixed order below, each with the database value (Null
// stays Null); or the single element 0 when no rule applies. Callers address values by position.
using TRetornaRegra = QVariantList;

// Positions of the ICMS rule (erp_fis.parametro_imp_ent_icms).
namespace RegraIcms {
enum : int {
    Id = 0, Categoria, UfOrigem, UfDestino, Natureza, Enquadramento, DataInicial, DataFinal,
    Cfop, Cst, Aliquota, AliquotaReducao, PercStInterno, PercStMva, PercStReducao,
    AliquotaDiferimento, UsuarioCriacao, DataCriacao, UsuarioAlteracao, DataAlteracao,
    ClassificacaoFiscal, AliquotaDiferencial, CreditaIcms, CreditaIcmsSt,
    CreditaDiferencialAliquota, FormatoIcmsStRetido, AliquotaOrigem, AliquotaIcmsInterno,
    Colunas
};
}
// Positions of the IPI rule (erp_fis.parametro_imp_ent_ipi).
namespace RegraIpi {
enum : int {
    Id = 0, Categoria, Entidade, DataInicial, DataFinal, Cst, Aliquota, UsuarioCriacao,
    DataCriacao, UsuarioAlteracao, DataAlteracao, ClassificacaoFiscal, CreditaIpi, DebitaIpi,
    Colunas
};
}
// Positions of the PIS/COFINS rule (erp_fis.parametro_imp_ent_piscofins).
namespace RegraPisCofins {
enum : int {
    Id = 0, Categoria, Enquadramento, Entidade, DataInicial, DataFinal, BaseCredito, TipoCredito,
    Cst, AliquotaPis, AliquotaCofins, CreditoPresumido, UsuarioCriacao, DataCriacao,
    UsuarioAlteracao, DataAlteracao, ClassificacaoFiscal, CreditaPis, CreditaCofins,
    Colunas
};
}

// True when erp.config_erp has a start day for the automatic rules; false when it is empty or the
// table has no row. Database errors reach the caller.
bool ImpostoEntradaAutomatico();
// That start day (a QDateTime); Null when the table has no row.
QVariant InicioImpostoEntradaAutomatico();
// True when a document of `data` is handled by the automatic rules: they are in force and the day
// of `data` is not before the start day (the same day counts, at any time). An empty date (0)
// counts as before any start day.
bool ModoImpostoEntradaAutomatico(TDateTime data);

// The rule a found lookup returned: element 0 (its id) above 0.
bool RegraEncontrada(const TRetornaRegra &regra);

// The lookups. Candidates are the category's rules valid on the day of `dataEntrada` (a rule's
// first and last days are optional); of those, the best tier of how the optional criteria match
// wins (see the .cpp). A criterion the caller does not have is passed as 0. No rule gives [0]; a
// query that cannot run raises the database's error (it is not taken for a missing rule).
TRetornaRegra BuscaRegraImpostoEntradaICMS(int categoria, const QString &ufOrigem,
                                           const QString &ufDestino, int natureza,
                                           int enquadramento, qint64 classificacaoFiscal,
                                           TDateTime dataEntrada);
TRetornaRegra BuscaRegraImpostoEntradaIPI(int categoria, qint64 classificacaoFiscal,
                                          qint64 idEntidade, TDateTime dataEntrada);
TRetornaRegra BuscaRegraImpostoEntradaPISCOFINS(int categoria, qint64 classificacaoFiscal,
                                                int enquadramento, qint64 idEntidade,
                                                TDateTime dataEntrada);
