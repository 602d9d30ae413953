#include "U_Exportacoes.h"

namespace erp::shell {

namespace {
std::span<const TExportacao> &Tabela()
{
    static std::span<const TExportacao> tabela;
    return tabela;
}
}  // namespace

void DefineTabelaExportacoes(std::span<const TExportacao> tabela)
{
    while (!tabela.empty() && !tabela.back().Nome)
        tabela = tabela.first(tabela.size() - 1);
    Tabela() = tabela;
}

std::span<const TExportacao> TabelaExportacoes() { return Tabela(); }

const TExportacao *ProcuraExportacao(const QString &nome)
{
    if (nome.isEmpty())
        return nullptr;
    for (const TExportacao &e : Tabela()) {
        if (e.Nome && nome == QLatin1String(e.Nome))
            return &e;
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
