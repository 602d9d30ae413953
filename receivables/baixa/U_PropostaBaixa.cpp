#include "U_PropostaBaixa.h"

#include <QLocale>
#include <cmath>

namespace receivables::baixa {

qint64 Centavos(double reais)
{
    return qint64(std::llround(reais * 100.0));
}

namespace {
// gross × percentage / 100 to the cent, halves away from zero, without binary fractions:
// the percentage is taken to four decimals.
qint64 Percentual(qint64 bruto, double percentual)
{
    const qint64 p = qint64(std::llround(percentual * 10000.0));  // 1/10000 of a percent
    const __int128 prod = __int128(bruto) * p;                       // cents × 1e-6
    const __int128 den = 1000000;
    const __int128 q = prod >= 0 ? (prod + den / 2) / den : -((-prod + den / 2) / den);
    return qint64(q);
}
}  // namespace

Proposta PropoeBaixa(const TituloPendente &t, const ParametrosBaixa &p, int codigoTipoBaixa, const QDate &base)
{
    Proposta r;
    r.chave = t.chave;
    r.codigoTipoBaixa = codigoTipoBaixa;
    r.data = base;
    r.valorBruto = t.valorAberto;
    r.multa = t.valorMulta;
    r.mora = t.valorMora;
    r.atualizado = t.valorAtualizado;
    r.valorLiquido = r.atualizado;
    r.contaAcrescimo1 = p.contaAcrescimo1;
    r.contaAcrescimo2 = p.contaAcrescimo2;
    r.contaDesconto1 = p.contaDesconto1;
    r.contaDesconto2 = p.contaDesconto2;
    // Fine and interest are 0 unless the title is late on the base date.
    if (p.multaEmAcrescimo1) r.acrescimo1 += r.multa;
    if (p.multaEmAcrescimo2) r.acrescimo2 += r.multa;
    if (p.moraEmAcrescimo1) r.acrescimo1 += r.mora;
    if (p.moraEmAcrescimo2) r.acrescimo2 += r.mora;
    if (t.dataDesconto.isValid() && base <= t.dataDesconto) {
        const qint64 d = Percentual(r.valorBruto, t.descontoPercentual);
        if (p.descontoAteEmDesconto1) r.desconto1 += d;
        if (p.descontoAteEmDesconto2) r.desconto2 += d;
    }
    if (p.abatimentoEmDesconto1) r.desconto1 += t.abatimento;
    if (p.abatimentoEmDesconto2) r.desconto2 += t.abatimento;
    return r;
}

qint64 LiquidoDoBruto(const Proposta &p)
{
    return p.valorBruto + p.acrescimo1 + p.acrescimo2 - p.desconto1 - p.desconto2;
}

qint64 BrutoDoLiquido(const Proposta &p)
{
    return p.valorLiquido - p.acrescimo1 - p.acrescimo2 + p.desconto1 + p.desconto2;
}

QString FormataValor(qint64 centavos)
{
    const bool neg = centavos < 0;
    const qint64 a = neg ? -centavos : centavos;
    QString inteiro = QString::number(a / 100);
    for (int i = inteiro.size() - 3; i > 0; i -= 3)
        inteiro.insert(i, QLatin1Char('.'));
    return (neg ? QStringLiteral("-") : QString()) + inteiro + QLatin1Char(',')
           + QStringLiteral("%1").arg(a % 100, 2, 10, QLatin1Char('0'));
}

QString FaltaConta(const Proposta &p)
{
    if (p.acrescimo1 > 0 && p.contaAcrescimo1 <= 0)
        return QStringLiteral("Falta Conta Acréscimo 1 !");
    if (p.acrescimo2 > 0 && p.contaAcrescimo2 <= 0)
        return QStringLiteral("Falta Conta Acréscimo 2 !");
    if (p.desconto1 > 0 && p.contaDesconto1 <= 0)
        return QStringLiteral("Falta Conta Desconto 1 !");
    if (p.desconto2 > 0 && p.contaDesconto2 <= 0)
        return QStringLiteral("Falta Conta Desconto 2 !");
    return {};
}

qint64 ValorNovoTitulo(qint64 totalOrigem, const QList<qint64> &novos)
{
    qint64 falta = totalOrigem;
    for (qint64 v : novos)
        falta -= v;
    return falta > 0 ? falta : 0;
}

}  // namespace receivables::baixa
