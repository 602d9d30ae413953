// A library built as ModFaturamento and ModFinanceiro are, with test layouts in its export
// table, and two exports that stand for a screen printing through a configured name.
#include "LibraryExports.h"

#include <QStringList>

namespace {

void ImprimeTeste(QStringList *registro) { registro->append(QStringLiteral("ImprimeTeste")); }

void ImprimeTesteNestorraSorbeta(QStringList *registro, int copias)
{
    registro->append(QStringLiteral("ImprimeTesteNestorraSorbeta %1").arg(copias));
}

void ImprimeTesteComErro(QStringList *) { throw Exception(QStringLiteral("falha do layout")); }

}  // namespace

#define ERP_ROTINAS_TESTE(X)                                        \
    X(1, ex_impressao_teste, ImprimeTeste)                          \
    X(2, ex_ImpressaoTesteSorbeta, ImprimeTesteNestorraSorbeta)     \
    X(1, ex_impressao_teste_erro, ImprimeTesteComErro)

ERP_ROTINAS_TESTE(ERP_DEFINE_EXPORTACAO_ROTINA)

namespace {
const erp::shell::TExportacao kRotinas[] = {ERP_ROTINAS_TESTE(ERP_ENTRADA_EXPORTACAO_ROTINA){}};
void DepoisDBSync() {}
}  // namespace

ERP_LIBRARY_ENTRY_POINTS(kRotinas, DepoisDBSync)

// Exported, but not in the table: no configured name reaches it.
ERP_EXPORT void ex_impressao_fora_da_tabela(QStringList *registro) { registro->append(QStringLiteral("fora")); }

// A screen of the library printing through the export a configuration names; it shows
// ErroCarregandoDll as its own message (here: appended to the record) and lets anything else
// through.
ERP_EXPORT void ex_teste_tela_imprime(const char *nome, QStringList *registro)
{
    try {
        erp::shell::ChamaExportacao(QString::fromUtf8(nome), registro);
    } catch (const ErroCarregandoDll &e) {
        registro->append(QStringLiteral("ErroCarregandoDll: ") + e.Message());
    }
}

ERP_EXPORT void ex_teste_tela_imprime_copias(const char *nome, QStringList *registro, int copias)
{
    try {
        erp::shell::ChamaExportacao(QString::fromUtf8(nome), registro, copias);
    } catch (const ErroCarregandoDll &e) {
        registro->append(QStringLiteral("ErroCarregandoDll: ") + e.Message());
    }
}
