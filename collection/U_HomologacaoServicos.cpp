#include "U_HomologacaoServicos.h"

#include "Exceptions.h"

namespace {
[[noreturn]] void Indisponivel(const char *operacao)
{
    throw Exception(QStringLiteral("%1: não disponível nesta versão.").arg(QString::fromUtf8(operacao)));
}
std::unique_ptr<THomologacaoServicos> &Instalados()
{
    static std::unique_ptr<THomologacaoServicos> servicos;
    return servicos;
}
}  // namespace

void THomologacaoServicos::SincronizaConta(qint64) { Indisponivel("Sincronização com a API de boletos"); }
void THomologacaoServicos::GeraTitulosHomologacao(qint64) { Indisponivel("Títulos de homologação"); }
void THomologacaoServicos::GeraBoletosHomologacao(qint64) { Indisponivel("Boletos de homologação"); }
void THomologacaoServicos::GeraRemessaHomologacao(qint64) { Indisponivel("Remessa de homologação"); }
void THomologacaoServicos::ImportaRetornoHomologacao(qint64) { Indisponivel("Retorno de homologação"); }

void THomologacaoServicos::RemoveInstrucoesRemessa(qint64) {}

THomologacaoServicos &HomologacaoServicos()
{
    static THomologacaoServicos padrao;
    return Instalados() ? *Instalados() : padrao;
}

void InstalaHomologacaoServicos(std::unique_ptr<THomologacaoServicos> servicos) { Instalados() = std::move(servicos); }
