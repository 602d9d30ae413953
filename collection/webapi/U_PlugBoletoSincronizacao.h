#pragma once
// The web-API services of the collection-parameter homologation, on the database: the sync of a
// parameter record's bank account and collection agreement ("Sincronizar").
#include "U_HomologacaoServicos.h"
#include "U_PlugBoletoCedente.h"

namespace plugboleto {

class TServicosPlugBoleto : public THomologacaoServicos {
public:
    TServicosPlugBoleto() = default;
    explicit TServicosPlugBoleto(TConfiguracaoPlugBoleto configuracao) : m_cfg(std::move(configuracao)), m_temCfg(true) {}

    // Registers (first sync: POST) or updates (later: PUT) the record's account and agreement at
    // the service. The ids of a registration are stored at once (ID_CONTA_PLUGBOLETO of
    // ERP_FIN.CONTA_CORRENTE, ID_CONVENIO_PLUGBOLETO of ERP_FIN.ESPECIE_COBRANCA, and both on the
    // record); a completed sync records who, when and the two replies on the record
    // (NOME_ARQUIVO_SYNC "arq_json_sincronizacao.txt_<key>") and shows "Dados Sincronizados com
    // Sucesso!". A failure raises with the service's message; ids stored before it remain.
    void SincronizaConta(qint64 sequencialParametroCobranca) override;

private:
    TConfiguracaoPlugBoleto Configuracao() const { return m_temCfg ? m_cfg : TConfiguracaoPlugBoleto::Le(); }
    TConfiguracaoPlugBoleto m_cfg;
    bool m_temCfg = false;
};

// Puts the web-API services in place of the stand-ins of the homologation (library start-up).
void InstalaServicosPlugBoleto();

}  // namespace plugboleto
