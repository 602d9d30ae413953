#pragma once
// What the boleto homologation needs from screens and services that live elsewhere: the
// receivable-title and boleto screens (test titles and their boletos) and the boleto web API
// (beneficiary, account and agreement sync, remittance and return files). The collection
// screens call them only through this interface; a later change installs the real ones.
//
// Until then every operation raises Exception with the message
//   "<operação>: não disponível nesta versão."
// so the user sees why the step did not run and nothing is recorded as done.
#include <QString>

#include <memory>

class THomologacaoServicos {
public:
    virtual ~THomologacaoServicos() = default;
    // Step 1 (web API accounts): beneficiary, account and agreement of the record at the API.
    virtual void SincronizaConta(qint64 sequencialParametroCobranca);
    // Step 2: the homologation test titles of the record's account and species.
    virtual void GeraTitulosHomologacao(qint64 sequencialParametroCobranca);
    // Step 3: the boletos of those titles.
    virtual void GeraBoletosHomologacao(qint64 sequencialParametroCobranca);
    // Step 4: the homologation remittance file.
    virtual void GeraRemessaHomologacao(qint64 sequencialParametroCobranca);
    // Step 5: the bank's return file of that remittance.
    virtual void ImportaRetornoHomologacao(qint64 sequencialParametroCobranca);
};

// The services in use (the stand-in above until another is installed).
THomologacaoServicos &HomologacaoServicos();
// Installs `servicos` (nullptr: back to the stand-in).
void InstalaHomologacaoServicos(std::unique_ptr<THomologacaoServicos> servicos);
