#pragma once
// The library's own export table: the exports that configuration columns may name (customer
// print layouts, order-file writers), each under its exact, case-sensitive name, with the
// routine it forwards to. A library defines its exports and its table from one list
// (modules/<library>/<library>.cpp, macros below), so the two never differ; a screen resolves a
// configured name only in this table, never through the process's symbol table.
//
//   // in the library's list of exports:
//   #define ERP_ROTINAS(X) X(1, ex_impressao_duplicata_casmelo, ImprimeDuplicataCasmelo)
//   ERP_ROTINAS(ERP_DEFINE_EXPORTACAO_ROTINA)
//   const erp::shell::TExportacao kRotinas[] = {ERP_ROTINAS(ERP_ENTRADA_EXPORTACAO_ROTINA) {}};
//
//   // in a screen (the variable's address, as the layout expects it):
//   try {
//       erp::shell::ChamaExportacao(RetornaConfiguracao("imprime_duplicata").toString().trimmed(),
//                                   &F_Nota_Faturada);
//   } catch (const ErroCarregandoDll &) {
//       MessageDlg("Não foi possível executar a impressão da(s) duplicata(s)!", mtError, {mbOK});
//   }
//
// An export takes 1 to 3 word-size arguments (pointers, or integers that fit a register) and
// passes them to its routine unchanged, in order; it adds no handling of its own: whatever the
// routine raises reaches its caller.
#include "Exceptions.h"

#include <QString>

#include <cstdint>
#include <span>
#include <type_traits>
#include <typeinfo>

// A configured export name that cannot be used: empty, not in the library's table, or naming
// an export whose arguments are not the ones the screen passes. Its text is "erro tratado";
// the screen catches it and shows its own message for the document kind.
class ErroCarregandoDll : public Exception {
public:
    ErroCarregandoDll() : Exception(QStringLiteral("erro tratado")) {}
};

namespace erp::shell {

using FuncaoExportacao = void (*)();

// One entry of the table. Funcao is the extern "C" export itself, taking Argumentos words
// (void *); Assinatura is the type void(A...) of the routine it forwards to.
struct TExportacao {
    const char *Nome = nullptr;
    int Argumentos = 0;
    const std::type_info *Assinatura = nullptr;
    FuncaoExportacao Funcao = nullptr;
};

// Makes `tabela` the program's own export table (a program that links the layouts itself, such
// as a test, sets it; an empty span clears it). Entries with a null name are ignored (the list's
// terminator).
void DefineTabelaExportacoes(std::span<const TExportacao> tabela);
std::span<const TExportacao> TabelaExportacoes();

// The screens are shared by the libraries a process loads (they live in the areas' shared
// libraries): each library adds its table under its own key when it is loaded and takes it back
// when it is unloaded (LibraryExports.h does both), so a table never outlives its library's code.
// Adding under a key already present replaces that library's table.
void RegistraTabelaBiblioteca(const void *biblioteca, std::span<const TExportacao> tabela);
void RetiraTabelaBiblioteca(const void *biblioteca);

// The entry of exactly that name (letter case included, no trimming), looked up in the program's
// own table, then in the tables of the loaded libraries in the order they were loaded; nullptr
// when none.
const TExportacao *ProcuraExportacao(const QString &nome);
// The same; an empty name or a name not in the table raises ErroCarregandoDll.
const TExportacao &ResolveExportacao(const QString &nome);

namespace detail {

template <class T>
inline constexpr bool PalavraValida = std::is_pointer_v<T> || std::is_integral_v<T> || std::is_enum_v<T>;

template <class T>
void *ParaPalavra(T valor)
{
    static_assert(PalavraValida<T>, "an export argument is a pointer or an integer");
    if constexpr (std::is_pointer_v<T>)
        return const_cast<void *>(static_cast<const void *>(valor));
    else
        return reinterpret_cast<void *>(static_cast<std::intptr_t>(valor));
}

template <class T>
T DePalavra(void *palavra)
{
    static_assert(PalavraValida<T>, "an export argument is a pointer or an integer");
    if constexpr (std::is_pointer_v<T>)
        return static_cast<T>(palavra);
    else
        return static_cast<T>(reinterpret_cast<std::intptr_t>(palavra));
}

template <class F>
struct Rotina;
template <class... A>
struct Rotina<void (*)(A...)> {
    using Assinatura = void(A...);
    static constexpr int Argumentos = int(sizeof...(A));
};

[[noreturn]] void AssinaturaIncompativel();

}  // namespace detail

// The export's body: calls `rotina` with the words converted to its parameter types.
template <class... A, class... W>
void Encaminha(void (*rotina)(A...), W... palavras)
{
    static_assert(sizeof...(A) == sizeof...(W), "the export has as many arguments as its routine");
    rotina(detail::DePalavra<A>(palavras)...);
}

// Resolves `nome` (ResolveExportacao) and calls the export with `argumentos`, whose types must
// be exactly the routine's parameter types; otherwise ErroCarregandoDll. Whatever the routine
// raises reaches the caller.
template <class... A>
void ChamaExportacao(const QString &nome, A... argumentos)
{
    static_assert(sizeof...(A) >= 1 && sizeof...(A) <= 3, "exports take 1 to 3 arguments");
    const TExportacao &e = ResolveExportacao(nome);
    if (e.Argumentos != int(sizeof...(A)) || !e.Assinatura || *e.Assinatura != typeid(void(A...)))
        detail::AssinaturaIncompativel();
    using Palavras = void (*)(std::conditional_t<true, void *, A>...);
    reinterpret_cast<Palavras>(e.Funcao)(detail::ParaPalavra(argumentos)...);
}

}  // namespace erp::shell

// ---- defining a library's exports --------------------------------------------------------------

#define ERP_EXPORT extern "C" __attribute__((visibility("default")))

// X(argumentos, nome, rotina) of a library's list: the export `nome`, forwarding to `rotina`.
#define ERP_DEFINE_EXPORTACAO_ROTINA(argumentos, nome, rotina) ERP_DEFINE_EXPORTACAO_ROTINA_##argumentos(nome, rotina)
#define ERP_DEFINE_EXPORTACAO_ROTINA_1(nome, rotina) \
    ERP_EXPORT void nome(void *a1) { ::erp::shell::Encaminha(&rotina, a1); }
#define ERP_DEFINE_EXPORTACAO_ROTINA_2(nome, rotina) \
    ERP_EXPORT void nome(void *a1, void *a2) { ::erp::shell::Encaminha(&rotina, a1, a2); }
#define ERP_DEFINE_EXPORTACAO_ROTINA_3(nome, rotina) \
    ERP_EXPORT void nome(void *a1, void *a2, void *a3) { ::erp::shell::Encaminha(&rotina, a1, a2, a3); }

// X(argumentos, nome, rotina) of a library's list: the table entry of that export.
#define ERP_ENTRADA_EXPORTACAO_ROTINA(argumentos, nome, rotina)                                          \
    ::erp::shell::TExportacao{#nome, argumentos,                                                      \
                              &typeid(::erp::shell::detail::Rotina<decltype(&rotina)>::Assinatura),   \
                              reinterpret_cast<::erp::shell::FuncaoExportacao>(&nome)},
