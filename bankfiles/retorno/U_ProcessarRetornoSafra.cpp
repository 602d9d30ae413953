#include "retorno/U_ProcessarRetornoSafra.h"

#include "retorno/FrameRetornoBanco.h"
#include "retorno/RetornoSafra.h"

void ProcessarRetornoSafra(ParametrosRetornoPagamento &p)
{
    using namespace bankfiles::retorno;
    ProcessaRetornoBanco(p, QStringLiteral("/*PRG# 7327*/"),
                         [](const QString &nome, const QByteArray &conteudo, LocalizadorPagfor &localizador,
                            ResultadoRetorno &r) { LeRetornoSafra(nome, conteudo, localizador, r); });
}
