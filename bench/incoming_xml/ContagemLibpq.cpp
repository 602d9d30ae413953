// libpq's sending functions taken over by the benchmark program (the program's own definitions
// come first for every library it loads), each counted and passed on to libpq's own.
#include "ContagemLibpq.h"

#include <libpq-fe.h>

#include <dlfcn.h>

#include <atomic>

namespace {

std::atomic<qint64> g_comandos{0}, g_idas{0};

template <typename F>
F Original(const char *nome)
{
    return reinterpret_cast<F>(dlsym(RTLD_NEXT, nome));
}

}  // namespace

namespace erp::bench {

ContagemLibpq ContagemAtualLibpq() { return {g_comandos.load(), g_idas.load()}; }

}  // namespace erp::bench

#define ERP_EXPORTA extern "C" __attribute__((visibility("default")))

ERP_EXPORTA PGresult *PQexec(PGconn *c, const char *sql)
{
    static const auto f = Original<PGresult *(*)(PGconn *, const char *)>("PQexec");
    ++g_comandos;
    ++g_idas;
    return f(c, sql);
}

ERP_EXPORTA PGresult *PQexecParams(PGconn *c, const char *sql, int n, const Oid *tipos, const char *const *valores,
                                   const int *tamanhos, const int *formatos, int formato)
{
    static const auto f = Original<decltype(&PQexecParams)>("PQexecParams");
    ++g_comandos;
    ++g_idas;
    return f(c, sql, n, tipos, valores, tamanhos, formatos, formato);
}

ERP_EXPORTA PGresult *PQexecPrepared(PGconn *c, const char *nome, int n, const char *const *valores, const int *tamanhos,
                                     const int *formatos, int formato)
{
    static const auto f = Original<decltype(&PQexecPrepared)>("PQexecPrepared");
    ++g_comandos;
    ++g_idas;
    return f(c, nome, n, valores, tamanhos, formatos, formato);
}

ERP_EXPORTA PGresult *PQprepare(PGconn *c, const char *nome, const char *sql, int n, const Oid *tipos)
{
    static const auto f = Original<decltype(&PQprepare)>("PQprepare");
    ++g_comandos;
    ++g_idas;
    return f(c, nome, sql, n, tipos);
}

ERP_EXPORTA int PQsendQueryParams(PGconn *c, const char *sql, int n, const Oid *tipos, const char *const *valores,
                                  const int *tamanhos, const int *formatos, int formato)
{
    static const auto f = Original<decltype(&PQsendQueryParams)>("PQsendQueryParams");
    ++g_comandos;
    if (PQpipelineStatus(c) == PQ_PIPELINE_OFF)
        ++g_idas;
    return f(c, sql, n, tipos, valores, tamanhos, formatos, formato);
}

ERP_EXPORTA int PQsendQueryPrepared(PGconn *c, const char *nome, int n, const char *const *valores, const int *tamanhos,
                                    const int *formatos, int formato)
{
    static const auto f = Original<decltype(&PQsendQueryPrepared)>("PQsendQueryPrepared");
    ++g_comandos;
    if (PQpipelineStatus(c) == PQ_PIPELINE_OFF)
        ++g_idas;
    return f(c, nome, n, valores, tamanhos, formatos, formato);
}

ERP_EXPORTA int PQpipelineSync(PGconn *c)
{
    static const auto f = Original<decltype(&PQpipelineSync)>("PQpipelineSync");
    ++g_idas;
    return f(c);
}
