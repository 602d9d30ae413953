#pragma once
// Grid columns that take the width of what they show.
class TDBGrid;

// From now on, each time the grid's rows are read again, every column takes the width of its
// title and contents, at most `maximo` pixels: names are read whole. The contents measured are
// those of the rows shown and of the rows around them, kLinhasMedidasAjusteColunas in all.
constexpr int kLinhasMedidasAjusteColunas = 80;
void AjustaColunasAoConteudo(TDBGrid *grid, int maximo);
