#pragma once
// The invoice's own amounts kept consistent with its items: the invoice total, and the rounding
// remainder of the spreading of the invoice discount and accessory expenses over the items, in
// whole cents.
#include "Currency.h"

#include <QList>
#include <optional>

namespace erp::incoming {

// The header amounts that make the invoice total.
struct TotaisNota {
    Currency totalProdutos, descontos, frete, despesasAcessorias, valorIpi, substituicaoIcms, valorServico;
    // The other parts of a supplier's document total (vNF): insurance, FCP-ST, returned-goods IPI
    // and import tax, less the relieved ICMS.
    Currency outrasPartes = {};
};

// TOTAL_PRODUTOS - DESCONTOS + FRETE + DESPESAS_ACESSORIAS + VALOR_IPI + SUBSTITUICAO_ICMS + VALOR_SERVICO
// + the other parts.
Currency ValorTotalNota(const TotaisNota &t);

// One item as the spreading sees it: its value (valor_total) and its stored shares.
struct ItemRateio {
    qint64 chave = 0;
    Currency valorTotal;
    Currency descontoNota;    // share of the invoice discount
    Currency acrescimoNota;   // share of the invoice accessory expenses
};

// The item that takes the rounding remainder of the spreading and the amounts to add to it.
struct AjusteRateio {
    qint64 chave = 0;
    Currency diferencaDesconto, diferencaDespesas;
};

// The remainder goes to the item with the largest valor_total (the first in the given order
// among equals), only when the items' valor_total add up to the invoice's products plus
// services and the discounts or the expenses are above 0; none when both differences are 0.
std::optional<AjusteRateio> DiferencaRateio(const QList<ItemRateio> &itens, Currency produtosServicos,
                                            Currency despesas, Currency descontos);

// The share of `valorNota` of an item worth `valorItem` out of `totalNota`, rounded to the cent
// (a half to the even cent): valorItem x valorNota / totalNota; 0 when the total is not above 0.
Currency ParcelaRateio(Currency valorItem, Currency totalNota, Currency valorNota);

}  // namespace erp::incoming
