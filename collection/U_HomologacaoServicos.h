#pragma once
// What the boleto homologation needs from screens and services that live elsewhere: the
// receivable-title and boleto screens (test titles and their boletos) and the boleto web API
// (beneficiary, account and agreement sync, remittance and return files). The collection
// screens call them only through this interface; a later change installs the real ones.
//
// Until then every operation that would produce something raises Exception with the message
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
    // Step 2: the boletos of those titles.
    virtual void GeraBoletosHomologacao(qint64 sequencialParametroCobranca);
    // Step 3: the homologation remittance file (its number goes to SEQUENCIAL_REMESSA).
    virtual void GeraRemessaHomologacao(qint64 sequencialParametroCobranca);
    // Step 4: the bank's return file of that remittance.
    virtual void ImportaRetornoHomologacao(qint64 sequencialParametroCobranca);
    // Finishing: the remittance instructions of the homologation remittance are removed. The
    // stand-in does nothing: until the boleto remittance exists no instruction can have been
    // written for a homologation remittance.
    virtual void RemoveInstrucoesRemessa(qint64 sequencialRemessa);
};

// The services in use (the stand-in above until another is installed).
THomologacaoServicos &HomologacaoServicos();
// Installs `servicos` (nullptr: back to the stand-in).
void InstalaHomologacaoServicos(std::unique_ptr<THomologacaoServicos> servicos);
