#include "retorno/U_ProcessarRetornoHSBC.h"

#include "retorno/FrameRetornoBanco.h"
#include "retorno/RetornoHsbc.h"

void ProcessarRetornoHSBC(ParametrosRetornoPagamento &p)
{
    using namespace bankfiles::retorno;
    ProcessaRetornoBanco(p, QStringLiteral("/*PRG# 7328*/"),
                         [](const QString &nome, const QByteArray &conteudo, LocalizadorPagfor &localizador,
                            ResultadoRetorno &r) { LeRetornoHsbc(nome, conteudo, localizador, r); });
}
