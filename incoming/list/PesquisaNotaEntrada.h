#pragma once
// The typed criterion of the incoming-invoice list's search: the field's column expression, an
// operator of the fixed list and the value, always bound as the parameter PESQUISA.
#include <QString>
#include <QVariant>

namespace erp::incoming {

enum class CampoPesquisa { Documento = 0, ChaveAcesso = 1, CodigoEmitente = 2, CnpjEmitente = 3, NomeEmitente = 4 };

struct CriterioPesquisa {
    QString sql;      // " AND <expression> <operator> :PESQUISA", empty for no criterion
    QVariant valor;   // the value bound to PESQUISA
    QString erro;     // set when the value does not suit the field: the message to show
};

// The field's caption as the field box lists it.
QString NomeCampoPesquisa(CampoPesquisa campo);

// The criterion for the invoices tab. `operador` is one of "Contendo", "Iniciado", "Finalizado",
// "=", "<", "<=", ">", ">=", "<>" (anything else counts as "="); an empty (trimmed) value gives
// no criterion. Numbers for "Documento" and "Código Emitente"; digits only for the access key and
// the CPF/CNPJ; names compared in upper case.
CriterioPesquisa CriterioNotasEntrada(CampoPesquisa campo, const QString &operador, const QString &texto);

}  // namespace erp::incoming
