#pragma once
// Grid columns that take the width of what they show.
class TDBGrid;

// From now on, each time the grid's rows are read again, every column takes the width of its
// title and contents, at most `maximo` pixels: names are read whole.
void AjustaColunasAoConteudo(TDBGrid *grid, int maximo);
