#include "FormasDeValores.h"

namespace saida {

void ImprimeFolhas(TF_Nota_Faturada **painel, const FormaFolhas &forma)
{
    ComOpcoes<LeiauteFolhas>(**painel, forma.opcoes, forma.modelo, forma.rodape, forma.folhas).Executa();
}

}  // namespace saida
