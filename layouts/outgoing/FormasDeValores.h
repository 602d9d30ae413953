#pragma once
// A form over continuation sheets whose steps are all values: its options, its model, its foot
// and its sheets in one constant, so that a file of several such forms is one table of them and
// one routine prints any row of it.
#include "LeiauteFolhas.h"
#include "OpcoesLeiaute.h"

class TF_Nota_Faturada;

namespace saida {

struct FormaFolhas {
    Opcoes opcoes;
    Modelo modelo;
    RodapeFiscal rodape;
    Folhas folhas;
};

// The panel's run printed on `forma` (ComOpcoes<LeiauteFolhas> built with its values).
void ImprimeFolhas(TF_Nota_Faturada **painel, const FormaFolhas &forma);

}  // namespace saida
