#pragma once
// Service invoices (NFS-e) on the console's NFS-e tab. The console sends each service invoice as
// an RPS (the provisional receipt the municipality turns into an NFS-e) in a TX2 batch through
// the electronic-document service, reads the answer lines, and later asks the service again for
// the invoices left pending. The NFS-e shares erp_nfe.nota_fiscal, its situations and situation
// writers with the NF-e: D -> P (put in a batch) -> A, G, C, P, or back to D (discarded at the
// service first).
//
// One municipality, Birigui, has an RPS layout of its own (blocks and field names) and answers a
// send with a handle that the console resolves itself, after the user has typed the NFS-e key the
// municipality failed to return (TF_eDocSetaChaveNFSe); every other municipality uses the
// service's generic layout ("padrao=TecnoNFSe").
//
// The controller is a child of the console (TControleNFSe::De finds or creates it) and works on
// the console's log, buttons, tab and service client.
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>

class TDataSet;
class TF_eDoc;
class TQuery;

namespace edoc {

struct TRetornoManager;

// One RPS in flight.
struct TNFSe {
    qint64 id_nota = 0;
    QStringList NFe;  // the RPS lines
};

// What the RPS writer reads of the console.
struct TContextoNFSe {
    QString cidade;       // the issuer's municipality (Q_Parametros.cidade)
    QString impressora;   // "IMPRESSORA=" value when the user prints through the service; empty: none
};

bool MunicipioBirigui(const QString &cidade);

// The RPS text of one invoice: "INCLUIRRPS", the tag-query fields, the printer and e-mail lines,
// the title and service blocks of the Birigui layout, "SALVARRPS". The text is stored with the
// invoice (arquivo_tx2); a failure to store it does not stop the send.
class TEscritorNFSe {
public:
    explicit TEscritorNFSe(TContextoNFSe contexto);
    void gerarNFSe(TNFSe &rNFe);
    void gerarImpressoraTX2(TNFSe &rNFe) const;
    static void gerarEmailNFSeTX2(TNFSe &rNFe);
    // The print data of the invoice: null when it has no receivable title.
    static QVariant dadosImpressao(qint64 idNota);

    static QString SqlTagsNFSe();
    static QString SqlTagsNFSeBirigui();
    static QString SqlItensNFSeBirigui();
    static QString SqlFaturaNFSe();

private:
    TContextoNFSe m_contexto;
};

// One page of the conference report of service invoices (the invoices of key list 5), as shown.
struct TConferenciaNFSe {
    qint64 id = 0;
    QString numero, serie, emissao, chave, codigoSituacao, situacao;
    QStringList legenda;             // "Documento" "para" "Conferência", or "Documento" " " "Cancelado"
    QStringList prestador, tomador;  // the provider's lines ("Telefone: ", ...), the taker's
    QStringList servicos;            // one line per service item
    QString total, extenso;
    // Withheld taxes summed over the service items, each rounded to the cent per item.
    QString inss, irrf, csll, pis, cofins;
    QString aliquotaIss, iss;        // the highest ISS rate with "%", the ISS value
    QString aproximadoTributos;      // total / 100 x 17.59, with " (17,59%) Fonte IBPT"
};

class TControleNFSe : public QObject {
public:
    static TControleNFSe &De(TF_eDoc &console);

    // ---- the tab ----
    // The service invoices whose ids are in key list `chaveClausula`; the ids are read once, so
    // that the operations may use the key lists freely while the console shows.
    void gerenciarNFSe(int chaveClausula);
    TQuery *selecionarNFSe();            // the checked rows, as the console's Q_NFeSelecionada
    void gravaSelecaoNFSeAtual();        // the current row into key lists 1 (invoice) and 10 (title)
    void consultarStatusServicoNFSe();

    // ---- sending and resolving ----
    void enviarNFSeFacade(TQuery *selecao);
    void enviarLoteNFSe(TQuery *selecao);
    void resolverNFSeFacade(TQuery *selecao);
    void resolverNFSe(TQuery *selecao);
    TRetornoManager lerRetornoNFSe(const QString &linha);
    void tratarRetornoNFSe(const TRetornoManager &retorno);
    QString consultarNFSePorIntegracao(qint64 id);
    QString consultarNFSePorHandle(const QString &handle);
    QString consultarNFSePorRps(const QString &cnpj, const QString &numero, const QString &serie);
    QString consultarNFSeExistente(const QString &linha);
    static bool nfseEncontrada(const QString &resposta);
    QString buscarHandleNFSe(qint64 id);
    void descartarNFSe(qint64 id);

    // ---- cancellation: the request of an NFS-e's cancellation; the service's answer ----
    QString cancelarNFSeServico(qint64 id);

    // ---- DANFSE ----
    // The print request of the current row of `selecao` (PDF: the service answers the PDF's
    // address; otherwise it prints on the printer the console chose). Every value is encoded.
    QString enderecoImpressaoNFSe(TDataSet *selecao, bool pdf) const;
    // The PDF of the current row, downloaded from the service into the temporary folder.
    QString baixaPdfNFSe(TDataSet *selecao);
    // The conference report's pages for the invoices of key list 5.
    static QList<TConferenciaNFSe> LeConferenciaNFSe();
    // Prints the conference report of key list 5 (the cancelled invoices of a print run); false
    // when it has no page.
    bool imprimeConferenciaNFSe();
    // "Preview" on the NFS-e tab: the PDFs of the printable ticked invoices merged and opened,
    // the others in the conference report.
    void previewNFSe();

    // ---- e-mail ----
    void gerenciaReenvioemailsNFSe(TQuery *query);
    void verificaSelecaoReenviarEmailNFSe(TQuery *query);
    void gerenciaEnvioemailsNFSe(TQuery *query);
    void enviarEmailNFSe(const QString &chave, qint64 id, const QString &nome, const QString &numero, qint64 idEntidade);

    QString cidade() const;
    QString cnpj() const;

    // The key dialog (tests replace it): shown for an answer of the Birigui layout with the RPS
    // number, its series and the handle the service answered.
    std::function<void(const QString &numero, const QString &serie, const QString &handle)> mostraDialogoChave;

private:
    explicit TControleNFSe(TF_eDoc &console);
    void montaGrade();
    TF_eDoc &f;
    QString m_ids;  // the tab's invoices, "id,id,..."
};

}  // namespace edoc
