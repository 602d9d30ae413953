#include "retorno/U_ProcessarRetornoUnibanco.h"

#include "retorno/FrameRetornoBanco.h"
#include "retorno/RetornoUnibanco.h"

void ProcessarRetornoUnibanco(ParametrosRetornoPagamento &p)
{
    using namespace bankfiles::retorno;
    ProcessaRetornoBanco(p, QStringLiteral("/*PRG #7973*/"),
                         [](const QString &nome, const QByteArray &conteudo, LocalizadorPagfor &localizador,
                            ResultadoRetorno &r) { LeRetornoUnibanco(nome, conteudo, localizador, r); });
}
