#include "U_Parcelas.h"

#include "Strings.h"

namespace receivables {

NumeroParcela DivideNumeroTitulo(const QString &numero, const QString &separador, bool temParametros)
{
    NumeroParcela r;
    QString copia = numero;
    copia.replace(QLatin1Char('/'), QLatin1Char('-'));
    copia.replace(QLatin1Char('-'), separador);
    // 1-based positions, as the rule is written.
    const int primeiro = separador.isEmpty() ? 0 : Pos(separador, copia);
    const int p1 = primeiro + 1;  // 1 when there is none
    int p2 = -1;
    if (primeiro > 0) {
        const int segundo = Pos(separador, Copy(copia, p1, copia.size()));
        if (segundo > 0)
            p2 = p1 + segundo - 2;
    }
    r.prefixo = primeiro > 0 ? Copy(numero, 1, p1 - 2) : QString();
    QString parcela = p2 < p1 ? Copy(copia, p1, copia.size()) : Copy(copia, p1, p2 - p1 + 1);
    parcela = Trim(parcela);
    if (parcela.isEmpty())
        parcela = QStringLiteral("1");
    bool ok = false;
    const int n = parcela.toInt(&ok);
    r.contador = (temParametros && ok) ? n + 1 : 1;
    return r;
}

}  // namespace receivables
