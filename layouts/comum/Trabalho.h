#pragma once
// What every layout's print run asks of its job and its connection.
#include "Formulario.h"
#include "PrintTypes.h"
#include "TDatabase.h"
#include "TRDprint.h"

namespace leiaute {

// The job reached the printer, directly or from its preview.
inline bool Enviado(TResultadoImpressao r)
{
    return r == TResultadoImpressao::Impresso || r == TResultadoImpressao::VisualizadoEImpresso;
}

// The session the library works on (the host's connection).
inline TDatabase *Banco() { return TDatabase::DatabaseByName(QStringLiteral("Data_Base")); }

// The form's page on the printer, printed through the system's print manager.
inline void DefinePagina(TRDprint &rd, const saida::Pagina &pagina)
{
    rd.TamanhoQteLinhas = pagina.linhas;
    rd.TamanhoQteColunas = pagina.colunas;
    rd.TamanhoQteLPP = pagina.lpp;
    rd.FonteTamanhoPadrao = pagina.passo;
    rd.UsaGerenciadorImpr = true;
}

}  // namespace leiaute
