#include "RateioNota.h"

namespace erp::incoming {

Currency ValorTotalNota(const TotaisNota &t)
{
    return t.totalProdutos - t.descontos + t.frete + t.despesasAcessorias + t.valorIpi + t.substituicaoIcms +
           t.valorServico + t.outrasPartes;
}

Currency ParcelaRateio(Currency valorItem, Currency totalNota, Currency valorNota)
{
    if (totalNota <= Currency())
        return Currency();
    // Exact in integers: item and amount in cents of cents (4 decimals), the quotient in cents.
    const __int128 num = static_cast<__int128>(valorItem.raw()) * valorNota.raw();
    const __int128 den = static_cast<__int128>(totalNota.raw()) * 100;  // result in cents
    __int128 q = num / den;
    __int128 r = num % den;
    if (r < 0) {
        r = -r;
    }
    const bool negativo = (num < 0);
    const __int128 dobro = r * 2;
    if (dobro > den || (dobro == den && (q % 2 != 0)))
        q += negativo ? -1 : 1;
    return Currency::fromCents(static_cast<qint64>(q));
}

std::optional<AjusteRateio> DiferencaRateio(const QList<ItemRateio> &itens, Currency produtosServicos,
                                            Currency despesas, Currency descontos)
{
    if (itens.isEmpty() || (despesas <= Currency() && descontos <= Currency()))
        return std::nullopt;
    Currency soma, somaDesconto, somaDespesas;
    const ItemRateio *maior = nullptr;
    for (const ItemRateio &i : itens) {
        soma += i.valorTotal;
        somaDesconto += i.descontoNota;
        somaDespesas += i.acrescimoNota;
        if (!maior || i.valorTotal > maior->valorTotal)
            maior = &i;
    }
    if (soma != produtosServicos)
        return std::nullopt;
    AjusteRateio a{maior->chave, descontos - somaDesconto, despesas - somaDespesas};
    if (a.diferencaDesconto == Currency() && a.diferencaDespesas == Currency())
        return std::nullopt;
    return a;
}

}  // namespace erp::incoming
