// The export table of a library: exports under their exact names that pass their arguments on,
// and configured names resolved only in the library's own table.
#include <QStringList>
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <exception>

namespace {

using Imprime1 = void (*)(void *);
using Imprime2 = void (*)(void *, void *);
using Tela = void (*)(const char *, QStringList *);
using TelaCopias = void (*)(const char *, QStringList *, int);

class Exportacoes : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        s_handle = dlopen(ERP_MODTESTE_PATH, RTLD_NOW | RTLD_LOCAL);
        ASSERT_NE(s_handle, nullptr) << dlerror();
    }
    static void TearDownTestSuite() { dlclose(s_handle); }

    template <class F>
    static F Simbolo(const char *nome)
    {
        return reinterpret_cast<F>(dlsym(s_handle, nome));
    }
    static inline void *s_handle = nullptr;
};

TEST_F(Exportacoes, TheHostCallsEachExportByItsExactNameAndItPassesTheArgumentsOn)
{
    QStringList registro;
    auto imprime = Simbolo<Imprime1>("ex_impressao_teste");
    ASSERT_NE(imprime, nullptr);
    imprime(&registro);
    auto sorbeta = Simbolo<Imprime2>("ex_ImpressaoTesteSorbeta");
    ASSERT_NE(sorbeta, nullptr);
    sorbeta(&registro, reinterpret_cast<void *>(3));
    EXPECT_EQ(registro, QStringList({"ImprimeTeste", "ImprimeTesteNestorraSorbeta 3"}));

    for (const char *outro : {"EX_IMPRESSAO_TESTE", "ex_impressaoTesteSorbeta", "ImprimeTeste"})
        EXPECT_EQ(dlsym(s_handle, outro), nullptr) << outro;
}

TEST_F(Exportacoes, AScreenResolvesAConfiguredNameOnlyInTheLibrarysTable)
{
    auto tela = Simbolo<Tela>("ex_teste_tela_imprime");
    ASSERT_NE(tela, nullptr);
    const QString erro = QStringLiteral("ErroCarregandoDll: erro tratado");
    struct Caso {
        const char *nome, *configurado;
        QString resultado;
    } casos[] = {
        {"exact name", "ex_impressao_teste", "ImprimeTeste"},
        {"letter case differs", "EX_IMPRESSAO_TESTE", erro},
        {"blanks around the name", " ex_impressao_teste", erro},
        {"empty name", "", erro},
        {"exported but not in the table", "ex_impressao_fora_da_tabela", erro},
        {"another export of the library", "LibExit", erro},
        {"a routine's own name", "ImprimeTeste", erro},
        {"a symbol of the process", "dlopen", erro},
        {"an export taking other arguments", "ex_ImpressaoTesteSorbeta", erro},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        QStringList registro;
        tela(c.configurado, &registro);
        EXPECT_EQ(registro, QStringList{c.resultado});
    }

    auto telaCopias = Simbolo<TelaCopias>("ex_teste_tela_imprime_copias");
    ASSERT_NE(telaCopias, nullptr);
    QStringList registro;
    telaCopias("ex_ImpressaoTesteSorbeta", &registro, 2);
    telaCopias("ex_impressao_teste", &registro, 2);
    EXPECT_EQ(registro, QStringList({"ImprimeTesteNestorraSorbeta 2", erro}));
}

TEST_F(Exportacoes, WhatTheLayoutRaisesReachesTheScreenUnchanged)
{
    auto tela = Simbolo<Tela>("ex_teste_tela_imprime");
    ASSERT_NE(tela, nullptr);
    QStringList registro;
    try {
        tela("ex_impressao_teste_erro", &registro);
        ADD_FAILURE() << "the layout's error was swallowed";
    } catch (const std::exception &e) {
        EXPECT_STREQ(e.what(), "falha do layout");
    }
    EXPECT_TRUE(registro.isEmpty());
}

}  // namespace
