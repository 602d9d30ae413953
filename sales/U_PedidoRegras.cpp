#include "U_PedidoRegras.h"

#include "Math.h"

#include <cmath>

namespace pedido {

namespace {
double potencia(int casas) { return casas == 4 ? 10000.0 : 100.0; }
// Money is compared in whole cents: 109.68 + 890.32 is 1000.0000000000001 in binary, 0.7 + 0.1
// is 0.7999999999999999.
qint64 centavos(double valor) { return qint64(Round(valor * 100.0)); }
// The order reaches its minimum value.
bool AtingeMinimo(const FigurasPedido &f) { return centavos(f.valorTotal) >= centavos(f.pedidoMinimo); }
}  // namespace

double ArredondaCasasDecimais(int casas, double valor)
{
    const double p = potencia(casas);
    return double(Round(valor * p)) / p;
}

double TruncaCasasDecimais(int casas, double valor)
{
    const double p = potencia(casas);
    // Cut on the decimal form: 10.0001 * 10000 is 100000.99999999999 in binary.
    return std::trunc(RoundTo(valor * p, -6)) / p;
}

QString SituacaoPed(const FigurasPedido &f)
{
    const bool mix = f.pedidoMix.isValid() && !f.pedidoMix.isNull()
                     && (f.pedidoMix.toInt() == 0 || f.pedidoMix.toInt() == 1);
    if (f.fechado == 1 && f.situacao == "E" && f.quantiaItens > 0 && mix
        && (AtingeMinimo(f) || f.corteAutomatico == 1))
        return QStringLiteral("Pendente");
    if (f.situacao != "C"
        && (f.fechado == 0 || f.quantiaItens == 0
            || (!AtingeMinimo(f) && f.corteAutomatico == 0) || f.situacaoSintegra == "N"))
        return QStringLiteral("Incompleto");
    if (f.situacao == "A" && (f.quantidadeExpedido != 0 || f.quantidadePeso != 0)
        && f.quantiaItens == f.countExpedido && AtingeMinimo(f))
        return QString::fromUtf8("Em Expedição");
    if (f.situacao == "A" && f.quantiaItens == f.countExpedido && AtingeMinimo(f))
        return QStringLiteral("Expedido");
    if (f.situacao == "A")
        return QStringLiteral("Aprovado");
    if (f.situacao == "C")
        return QStringLiteral("Cancelado");
    if (f.situacao == "F")
        return QStringLiteral("Faturado");
    if (f.situacao == "R")
        return QStringLiteral("Reprovado");
    return {};
}

QString SituacaoPedido(const FigurasPedido &f)
{
    if (f.situacao == "C")
        return QStringLiteral("CA");
    return f.quantiaItens > 0 && AtingeMinimo(f) ? QStringLiteral("C") : QStringLiteral("E");
}

QString CondicaoPedido(const FigurasPedido &f)
{
    if (f.situacao == "C")
        return QStringLiteral("CANCELADO");
    if (f.notaSaida > 0 || f.pedidoPlataforma == 1 || (f.descontoEspecial == 100 && f.situacao == "F"))
        return QStringLiteral("FATURADO");
    return f.temRomaneio ? QStringLiteral("EXPEDIDO") : QStringLiteral("ABERTO");
}

TColor CorSituacaoPedido(const QString &s, TColor atual)
{
    auto rgb = [](int r, int g, int b) { return TColor(r | (g << 8) | (b << 16)); };
    if (s == "Pendente")
        return rgb(30, 144, 255);
    if (s == "Incompleto")
        return clRed;
    if (s == QString::fromUtf8("Em Expedição"))
        return rgb(60, 179, 113);
    if (s == "Expedido")
        return clGreen;
    if (s == "Aprovado")
        return clBlue;
    if (s == "Cancelado")
        return rgb(140, 0, 140);
    if (s == "Faturado")
        return clGray;
    if (s == "Reprovado")
        return rgb(255, 111, 40);
    return atual;
}

double LimiteEmVigor(double limitePedido, double limiteRede)
{
    if (limitePedido > 0)
        return limitePedido;
    if (limitePedido == 0 && limiteRede > 0)
        return limiteRede;
    return 0;
}

bool ExcedeLimitePedido(double limite, double valorTotalPedido, double valorPendente)
{
    return centavos(limite) > 0 && centavos(limite) < centavos(valorTotalPedido) + centavos(valorPendente);
}

bool ExcedeLimiteDia(double limite, double totalDia, double valorTotalPedido, double valorPendente)
{
    const qint64 resto = centavos(limite) - centavos(totalDia);
    if (resto <= 0)
        return false;
    return resto < centavos(valorTotalPedido) + centavos(valorPendente);
}

}  // namespace pedido
