#pragma once
// The billing of one load list: everything the desk does after "Confirma a geração do
// Faturamento ?" runs here in one transaction of the "Data_Base" session: the invoicing package
// (for FRIG/SOAP companies over the load list and its child load lists, with the billing date),
// the boletos' typeable lines, the title numbers, the marchant invoices, the MDF-e request and
// the stock-reclassification message owed to the webhook API. Any failure rolls all of it back
// and is raised again with its text; the database is then as before the run.
//
// The webhook is not posted inside the transaction: the run writes an outbox row
// (erp_ven.envio_webhook_faturamento) and EnviaWebhooksPendentes posts it after the commit;
// a failed post keeps the row pending with its error for the next attempt.
#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>

class TDatabase;

namespace faturamento {

// The steps of the run, in order; the test seam can fail any of them.
enum class Etapa { Inicio, Pacote, Boletos, NumeroTitulos, Marchant, Mdfe, Reclassificacao, Commit };
QString NomeEtapa(Etapa etapa);

struct DadosFaturamento {
    qint64 romaneio = 0;
    qint64 codigoEmpresa = 0;         // the load list's company
    QDate dataFaturamento;            // used by FRIG/SOAP companies
    int quantidadeBoletos = 0;        // QUANTIDADE_BOLETOS of the desk's row
    int marchant = 0;                 // MARCHANT of the desk's row
    QString distribuir;               // DISTRIBUIR of the load list
    QString distribuicaoMarchant;     // DISTRIBUICAO_MARCHANT of the company's parameters
    int incluirLinhaDigitavelDanfe = 0;
};

// Services called inside the transaction. Empty members use the defaults.
struct ServicosFaturamento {
    // The boleto hand-off (typeable lines only when the flag is true). Default: the boleto
    // generation over the invoices of the load list (key lists 7 and 9).
    std::function<void(qint64 romaneio, qint64 empresa, bool somenteLinhaDigitavel)> GeraBoletosRomaneio;
    // Manual marchant distribution when it is not automatic: true when the clerk distributed.
    // Default: nothing distributed.
    std::function<bool(qint64 romaneio)> DistribuicaoManual;
    // Progress label ("Gerando o Faturamento...").
    std::function<void(const QString &)> Mensagem;
    // Test seam: called before each step; an exception thrown here fails the run at that step.
    std::function<void(Etapa)> AntesDaEtapa;
};

class TExecucaoFaturamento {
public:
    explicit TExecucaoFaturamento(TDatabase *database);

    ServicosFaturamento Servicos;
    bool distribuido = false;  // the run distributed the load list to marchant clients

    // Bills the load list; raises the failure's text after rolling everything back.
    void Executa(const DadosFaturamento &dados);

    // True for companies that bill the master load list with its children and the billing date.
    static bool FaturaComFilhos(const QString &ramoAtividade);
    // The load list and its child load lists, the master first.
    QList<qint64> RomaneioEFilhos(qint64 romaneio) const;
    // GeraMDFeAutomatico: the carrier registered with the company's own CNPJ asks for it.
    bool GeraMDFeAutomatico(qint64 empresa) const;
    // RomaneioPossuiReclassificacao: an order item of the load list drawn from a product account
    // with batches whose product's material has an EFD item type.
    bool RomaneioPossuiReclassificacao(qint64 romaneio) const;
    // Q_Atualiza_Nr_Titulo: the receivable titles of the load list's invoices (children included)
    // that are not printed, of a company in NF-e production, of a fiscal category and without an
    // NF-e text file take the invoice number with their own suffix ("ICMS Antecipado / " before
    // the title of the invoice's ICMS-ST paid in advance).
    void AtualizaNumeroTitulos(qint64 romaneio);
    // Q_Atualiza_Nr_Titulo_Marchant: the same with the lowest-numbered such invoice of the load
    // list's own orders for every receivable title of its order, and its payable titles renamed.
    void AtualizaNumeroTitulosMarchant(qint64 romaneio);

private:
    void geraBoletosPadrao(qint64 romaneio, qint64 empresa, bool somenteLinhaDigitavel);
    TDatabase *m_db;
};

// Posts the pending outbox rows (all of them, or those of one load list) through the
// webhook client; answers the errors ("Erro ao comunicar com o WebHooks " + line break +
// text), one per row that failed. Sent rows are marked; failed ones keep their error.
// `posta` replaces the client in tests (answers "OK" or the failure's text).
QStringList EnviaWebhooksPendentes(TDatabase *database, qint64 romaneio = 0,
                                   std::function<QString(qint64, const QString &)> posta = {});

}  // namespace faturamento
