#pragma once
// The average unit costs of an incoming invoice's items worked out again before the conference of
// an imported invoice, when its first item's taxation calls for it.
#include "ConferenciaNota.h"

#include <QVariant>

#include <optional>

class TDatabase;
class TF_Nota_Entrada_Detalhe_Novo;

namespace notaentrada {

// What the first item's situations say, each null when the item's code is not registered.
struct TributacaoPrimeiroItem {
    QVariant tipoIpi;          // codigo_tipo_tributacao of the IPI situation (1 taxed)
    QVariant tipoIcms;         // codigo_tipo_tributacao of the ICMS situation (1 taxed)
    QVariant substituicaoIcms; // substituicao_tributaria of the ICMS situation (1: tax substitution)
    QVariant tipoPisCofins;    // codigo_tipo_tributacao of the PIS/COFINS situation (1 taxed)
    QVariant aliquotaZero;     // tributado_aliquota_zero of the PIS/COFINS situation (1: taxed at rate zero)
};
// The costs are refreshed when the IPI situation is taxed or not registered; else when the ICMS
// situation is taxed, not registered or under tax substitution; else when the PIS/COFINS
// situation is not registered, or taxed and not at rate zero.
bool CustoPrecisaAtualizar(const TributacaoPrimeiroItem &t);
// The first item's situations (nullopt when the invoice has no item).
std::optional<TributacaoPrimeiroItem> LeTributacaoPrimeiroItem(TDatabase *db, qint64 nota);

// For an imported invoice (IMPORTADA = 1), the editor's atualizaDadosCustoMedioUnitario; answers
// true when it failed (its error is not shown: the conference counts it as a warning).
bool AtualizaCustoNotaImportada(TF_Nota_Entrada_Detalhe_Novo *editor);
// A cost refresh that failed leaves the invoice with a warning: situation "V" unless it has
// divergences; answers the findings as they stand then.
ResultadoConferencia RegistraAdvertenciaCusto(TDatabase *db, qint64 nota);

}  // namespace notaentrada
