#pragma once
// Steps that choose what an outgoing form reads for its invoice.
#include <QString>

#include <span>

class TF_Nota_Faturada;

namespace saida {

// The item band's statement by the system's billing method (calculo_faturamento): the panel's
// Q_Item_Nota_MetodoC for one of `metodos`, its Q_Item_Nota for any other; with `apara` the method
// is compared without the blanks around it.
QString ItensDoMetodo(TF_Nota_Faturada &painel, std::span<const char *const> metodos, bool apara);

}  // namespace saida
