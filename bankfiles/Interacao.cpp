#include "Interacao.h"

#include "DateTime.h"

#include <cstdio>

namespace bankfiles {

namespace {

class InteracaoConsole : public Interacao {
public:
    void mensagem(TipoMensagem tipo, const QString &texto) override
    {
        const char *rotulo = tipo == TipoMensagem::Erro    ? "Erro"
                             : tipo == TipoMensagem::Aviso ? "Aviso"
                                                           : "Informação";
        std::fprintf(stderr, "[%s] %s\n", rotulo, qUtf8Printable(texto));
    }
    void visualizaRelatorio(const QStringList &cabecalho, const QStringList &linhas) override
    {
        for (const QString &l : cabecalho + linhas)
            std::fprintf(stderr, "%s\n", qUtf8Printable(l));
    }
};

InteracaoConsole g_console;
Interacao *g_atual = nullptr;
QDateTime g_relogio;

}  // namespace

Interacao &interacao() { return g_atual ? *g_atual : g_console; }
void defineInteracao(Interacao *i) { g_atual = i; }

QDateTime agora() { return g_relogio.isValid() ? g_relogio : DateTimeToQDateTime(Now()); }
void defineRelogio(const QDateTime &fixo) { g_relogio = fixo; }

}  // namespace bankfiles
