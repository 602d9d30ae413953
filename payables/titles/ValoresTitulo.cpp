#include "ValoresTitulo.h"

#include <stdexcept>

namespace {

// a × b for two four-decimal amounts, divided by `divisor`, rounded half away from zero to
// four decimals.
Currency MultiplicaDivide(Currency a, Currency b, qint64 divisor)
{
    const __int128 produto = __int128(a.raw()) * b.raw();
    const __int128 d = __int128(10000) * divisor;
    __int128 q = produto / d;
    const __int128 r = produto % d;
    if (2 * (r < 0 ? -r : r) >= d)
        q += produto < 0 ? -1 : 1;
    return Currency::fromRaw(qint64(q));
}

}  // namespace

Currency ValorLiquidoCalculado(const DadosValorTitulo &t, const QDate &hoje)
{
    if (t.Baixado)
        return Currency();
    const Currency zero;
    Currency base = t.Valor;
    const bool comAbatimento = t.Abatimento > zero;
    if (comAbatimento)
        base -= t.Abatimento;

    Currency multa, mora, desconto, descontoDiario;
    if (t.VencimentoOriginal.isValid()) {
        QDate referencia = t.VencimentoOriginal;
        if (hoje.dayOfWeek() == Qt::Monday && referencia.dayOfWeek() == Qt::Saturday)
            referencia = referencia.addDays(2);
        else if (hoje.dayOfWeek() == Qt::Monday && referencia.dayOfWeek() == Qt::Sunday)
            referencia = referencia.addDays(1);
        if (hoje > referencia) {
            if (t.Multa > zero)
                multa = t.Multa;
            if (t.MoraDiaria > zero)
                mora = Currency::fromRaw(t.MoraDiaria.raw() * referencia.daysTo(hoje));
        }
        if (t.VencimentoOriginal > hoje && t.DescontoDiario > zero)
            descontoDiario = Currency::fromRaw(t.DescontoDiario.raw() * hoje.daysTo(t.VencimentoOriginal));
    }
    const Currency juros = t.ValorJuros > zero ? t.ValorJuros : zero;
    if (t.DataDesconto.isValid() && t.DataDesconto >= hoje && t.Desconto > zero)
        desconto = t.DescontoPercentual ? MultiplicaDivide(t.Desconto, t.Valor, 100) : t.Desconto;

    Currency total = base + multa + mora + juros;
    if (!comAbatimento)
        total -= desconto + descontoDiario;
    else if (desconto > zero)
        total -= desconto;
    else
        total -= descontoDiario;
    return total + t.TaxaBoleto;
}

Currency PercentualDoValor(Currency percentual, Currency valor)
{
    return ArredondaCentavos(MultiplicaDivide(percentual, valor, 100));
}

Currency ArredondaValor(int casas, Currency valor)
{
    if (casas < 0 || casas > 4)
        throw std::invalid_argument("ArredondaValor: casas decimais fora de 0..4");
    qint64 passo = 1;
    for (int i = casas; i < 4; ++i)
        passo *= 10;
    const qint64 raw = valor.raw();
    qint64 q = raw / passo;
    const qint64 r = raw % passo;
    const qint64 r2 = 2 * (r < 0 ? -r : r);
    if (r2 > passo || (r2 == passo && (q % 2 != 0)))
        q += raw < 0 ? -1 : 1;
    return Currency::fromRaw(q * passo);
}

Currency ArredondaCentavos(Currency valor)
{
    const qint64 raw = valor.raw();
    qint64 q = raw / 100;
    const qint64 r = raw % 100;
    if (2 * (r < 0 ? -r : r) >= 100)
        q += raw < 0 ? -1 : 1;
    return Currency::fromRaw(q * 100);
}
