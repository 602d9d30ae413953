#include "U_Exportacoes.h"

#include <vector>

namespace erp::shell {

namespace {

std::span<const TExportacao> SemTerminador(std::span<const TExportacao> tabela)
{
    while (!tabela.empty() && !tabela.back().Nome)
        tabela = tabela.first(tabela.size() - 1);
    return tabela;
}

std::span<const TExportacao> &Tabela()
{
    static std::span<const TExportacao> tabela;
    return tabela;
}

struct TabelaBiblioteca {
    const void *biblioteca;
    std::span<const TExportacao> tabela;
};
// Never destroyed: a library's own static objects, which take their table back, may outlive
// this library's at the end of the process.
std::vector<TabelaBiblioteca> &Bibliotecas()
{
    static auto *bibliotecas = new std::vector<TabelaBiblioteca>;
    return *bibliotecas;
}

const TExportacao *ProcuraEm(std::span<const TExportacao> tabela, const QString &nome)
{
    for (const TExportacao &e : tabela) {
        if (e.Nome && nome == QLatin1String(e.Nome))
            return &e;
    }
    return nullptr;
}

}  // namespace

void DefineTabelaExportacoes(std::span<const TExportacao> tabela) { Tabela() = SemTerminador(tabela); }

std::span<const TExportacao> TabelaExportacoes() { return Tabela(); }

void RegistraTabelaBiblioteca(const void *biblioteca, std::span<const TExportacao> tabela)
{
    for (TabelaBiblioteca &b : Bibliotecas()) {
        if (b.biblioteca == biblioteca) {
            b.tabela = SemTerminador(tabela);
            return;
        }
    }
    Bibliotecas().push_back({biblioteca, SemTerminador(tabela)});
}

void RetiraTabelaBiblioteca(const void *biblioteca)
{
    std::erase_if(Bibliotecas(), [biblioteca](const TabelaBiblioteca &b) { return b.biblioteca == biblioteca; });
}

const TExportacao *ProcuraExportacao(const QString &nome)
{
    if (nome.isEmpty())
        return nullptr;
    if (const TExportacao *e = ProcuraEm(Tabela(), nome))
        return e;
    for (const TabelaBiblioteca &b : Bibliotecas()) {
        if (const TExportacao *e = ProcuraEm(b.tabela, nome))
            return e;
    }
    return nullptr;
}

const TExportacao &ResolveExportacao(const QString &nome)
{
    const TExportacao *e = ProcuraExportacao(nome);
    if (!e)
        throw ErroCarregandoDll();
    return *e;
}

void detail::AssinaturaIncompativel() { throw ErroCarregandoDll(); }

}  // namespace erp::shell
