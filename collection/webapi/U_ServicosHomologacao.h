#pragma once
// The boleto homologation services as ModFinanceiro installs them: the web-API sync of the
// account (TServicosPlugBoleto) plus the test titles of step 2 and their boletos through the
// boleto generation run, and the removal of a homologation remittance's instructions.
#include "U_PlugBoletoSincronizacao.h"

#include <QList>
#include <QString>

namespace plugboleto {

class TServicosHomologacao : public TServicosPlugBoleto {
public:
    using TServicosPlugBoleto::TServicosPlugBoleto;

    // Creates QT_TITULOS_HOMOLOG test titles (HOMOLOGACAO = 1) of the record's account and
    // species, each with its inclusion instruction and its nosso numero. The titles are written
    // one statement at a time: an error in the middle keeps those written before it.
    void GeraTitulosHomologacao(qint64 sequencialParametroCobranca) override;
    // The boletos of the titles of the last GeraTitulosHomologacao, through the boleto
    // generation run (web-API accounts register there through the boleto area's road).
    void GeraBoletosHomologacao(qint64 sequencialParametroCobranca) override;
    // Web-API accounts: a remittance of the record's homologation titles. A row of
    // ERP_FIN.REMESSA (situation 'G', the account's next number) takes the titles' instructions;
    // the service is asked for the file by the account's remittance type ('PM' manual: the file
    // is saved in the remittance folder and stored on the row; 'PA' automatic: the service
    // forwards it); refused boletos go to ERP_FIN.ERROS_REMESSA_PLUGBOLETO. The record is tied
    // to the remittance (SEQUENCIAL_REMESSA, DATA_REMESSA, USUARIO_REMESSA, NOME_ARQUIVO_REMESSA).
    void GeraRemessaHomologacao(qint64 sequencialParametroCobranca) override;
    // Web-API accounts: the bank's return file (chosen in an open-file dialog in the company's
    // return folder, extension ".RET") is handed to the service and the items it reports become
    // rows of ERP_FIN.ARQUIVO_RETORNO of a new ERP_FIN.RETORNO row, to which the record is tied.
    void ImportaRetornoHomologacao(qint64 sequencialParametroCobranca) override;
    // Detaches the instructions of the remittance (erp_fin.pkg_instrucao_titulo__remove_instrucao_remessa).
    void RemoveInstrucoesRemessa(qint64 sequencialRemessa) override;

    // The first running number of a press: the number after the separator of the newest
    // homologation title (any company) plus one; 1 without any.
    static qint64 ProximoNumeroTituloHomologacao();
    // The titles the last press created (in creation order).
    const QList<qint64> &TitulosGerados() const { return m_titulos; }

private:
    QList<qint64> m_titulos;
};

// Installs TServicosHomologacao (what ModFinanceiro does when it loads).
void InstalaServicosHomologacao();

}  // namespace plugboleto
