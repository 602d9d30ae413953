#include "PassosLeituras.h"

#include "U_ERP_Consultas.h"
#include "U_Nota_Faturada.h"

#include <QVariant>

namespace saida {

QString ItensDoMetodo(TF_Nota_Faturada &painel, std::span<const char *const> metodos, bool apara)
{
    QString metodo = RetornaConfiguracao(QStringLiteral("calculo_faturamento")).toString();
    if (apara)
        metodo = metodo.trimmed();
    for (const char *m : metodos)
        if (metodo == QLatin1String(m))
            return painel.Q_Item_Nota_MetodoC.SQL.Text();
    return painel.Q_Item_Nota.SQL.Text();
}

}  // namespace saida
