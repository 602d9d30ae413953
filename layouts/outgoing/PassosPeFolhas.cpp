#include "LeiauteFolhas.h"

#include "Celulas.h"

namespace saida {

void LeiauteFolhas::PeDasFolhas()
{
    for (const TextoPe &t : folhas.pe) {
        QString texto;
        switch (t.origem) {
        case TextoPe::Origem::Campo: texto = S(t.nome); break;
        case TextoPe::Origem::Parametro: texto = ParametroDoLeiaute(folhas.leiaute, t.nome); break;
        case TextoPe::Origem::Numero: texto = SeisUltimosDigitos(numero); break;
        case TextoPe::Origem::Fixo: texto = QString::fromUtf8(t.nome); break;
        }
        Poe(t.celula, QString::fromUtf8(t.rotulo) + texto);
    }
}

}  // namespace saida
