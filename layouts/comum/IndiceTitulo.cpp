#include "IndiceTitulo.h"

#include "Exceptions.h"
#include "TField.h"
#include "TQuery.h"

namespace saida {

double FatorIndice(TQuery &indice, const QString &data, const QString &nota)
{
    if (indice.IsEmpty())
        return 1;
    const QString moeda = indice.FieldByName(QStringLiteral("descricao"))->AsString().trimmed();
    if (moeda.toUpper() == QLatin1String("REAL"))
        return 1;
    TField *valor = indice.FieldByName(QStringLiteral("valor_indice"));
    if (valor->IsNull())
        throw Exception(QStringLiteral("Não há cotação do índice %1 em %2: a nota %3 não pode ser impressa.").arg(moeda, data, nota));
    return valor->AsFloat();
}

}  // namespace saida
