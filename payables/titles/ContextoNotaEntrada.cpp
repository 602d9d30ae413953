#include "ContextoNotaEntrada.h"

ProvedorNotaEntrada &F_Nota_Entrada_Detalhe_Novo()
{
    static ProvedorNotaEntrada provedor;
    return provedor;
}

std::optional<NotaEntradaEmContexto> NotaEntradaAtual()
{
    if (!F_Nota_Entrada_Detalhe_Novo())
        return std::nullopt;
    return F_Nota_Entrada_Detalhe_Novo()();
}
