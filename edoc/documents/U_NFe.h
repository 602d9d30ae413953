#pragma once
// The NF-e of an invoice as TX2 text: header, billing, XML-download parties, items with their tax
// groups, payment and intermediary blocks and the e-mail lines, every value from a tag query on
// the invoice views (erp_nfe.vw_nfe2, vw_fatura2); the items' field lines written here from their
// stored values (erp_nfe.tx2_itens_nfe on erp_nfe.vw_item_nfe2). The writer checks what the
// service cannot know (entry category, series of a natural-person issuer, access key) and stores
// the finished text with the invoice; sending is the transmission's business.
#include <QColor>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>
#include <memory>

class TQuery;

namespace edoc::nfe {
class ConsultasPreparadas;
}

namespace edoc {

// One NF-e in flight.
struct TNFe {
    int id_nota = 0;
    QStringList NFe;             // the TX2 lines, written afresh by every gerarNFeTX2
    QString chave_acesso;
    QString descricaoFormaEmissao;
    QString situacao;
    QString descricao_situacao;
};

// What the writer reads of the console.
struct TContextoNFe {
    QString ambiente;            // lblAmbiente's text ("Homologação", "Produção"); empty: not shown yet
    QString impressora;          // the user's e-doc printer when one is chosen; empty: none
    QString csrt;                // the technical responsible's CSRT (secret); empty: no hash sent
    std::function<void(const QString &texto, const QColor &cor)> exibirLog;
    // The environment of the service's status answer, for a console that has not shown it.
    std::function<QString()> ambienteServico;
    // Puts the invoice back in typing (the transmission's situation writer).
    std::function<void(int idNota)> setarSituacaoNFeDigitacao;
};

class TEscritorNFe {
public:
    explicit TEscritorNFe(TContextoNFe contexto = {});

    // Writes the whole document into a new nfe.NFe, sets nfe.chave_acesso and stores the text.
    // Raises on the checks ("Atenção! A Chave de acesso não foi gerada corretamente!", the entry
    // category, the natural-person series); a payment mean not yet valid puts the invoice back
    // in typing and ends with EAbort.
    void gerarNFeTX2(TNFe &nfe);

    void gerarDINFeTX2(QStringList &lista, int idItemNota);
    void gerarAdicoesNFeTX2(QStringList &lista, int idItemNota);
    void gerarExportacaoItemNFeTX2(QStringList &lista, int idItemNota);
    void gerarDetExportNFeTX2(QStringList &lista, int idItemNota);
    void gerarReferenciasNFeTX2(QStringList &lista, int idNota);
    void gerarCobrancaNFeTX2(QStringList &lista, int idNota);
    void gerarExportacaoNFeTX2(QStringList &lista, int idNota);
    void gerarObservacaoContribuinteNFeTX2(QStringList &lista, int idNota);
    void gerarAutorizadosXmlNFeTX2(QStringList &lista, int idNota);
    void gerarPagamentoNFeTX2(QStringList &lista, int idNota);
    void gerarEmailNFeTX2(TNFe &nfe);

    // The environment letter of the tag queries: the first character of the console's label in
    // upper case, "P" when the label is empty.
    QString LetraAmbiente() const;

    static void validaRegraTransportadora(int idNota);
    void validaCategoriaNotaEntrada(int tpNF, int idNota);
    static void validaSeriePessoaFisica(int serie, bool pessoaFisica);
    static void gravaArquivoTX2NFe(const TNFe &nfe);
    struct TEmails {
        QString destinatario;
        QString numero;
        QString transportadora;
    };
    static TEmails buscaEmailsNFe(int idNota);
    // Base64 of the SHA-1 of the CSRT followed by the access key (the published rule).
    static QString HashCSRT(const QString &csrt, const QString &chave);

    // The text of the header's tag query (for the console's own queries and the tests).
    static QString SqlTagsNFe();

private:
    void Log(const QString &texto, const QColor &cor = Qt::black) const;
    // The header and item tag queries, prepared once per writer on the console's database:
    // the writer of a batch plans them once for all its invoices.
    TQuery &TagsNFe();
    TQuery &TagsNFeItem();
    // The item query with the invoice and the environment set.
    TQuery &ItensNFe(int idNota);
    // What the items carry besides their own lines: import declarations (an incoming invoice)
    // and export parts (an item that may have some), each read with statements of its own.
    struct TPartesItens {
        bool importacao = false;
        bool exportacao = false;
    };
    TPartesItens LePartesItens(int idNota);
    void EscreveItens(QStringList &lista, int idNota, TPartesItens partes);
    TContextoNFe m_ctx;
    std::shared_ptr<TQuery> m_tagsNFe;
    std::shared_ptr<TQuery> m_tagsNFeItem;
    // The writer's other queries, prepared once for all its invoices.
    std::shared_ptr<nfe::ConsultasPreparadas> m_consultas;
};

// Invoice lookups of the payment and item blocks.
QString modeloDocumentoNFe(int idNota);
int tipoDocumentoNFe(int idNota);
int empresaNFe(int idNota);
QString cnpjIntermediadorNFe(int idNota);
QString perfilCategoriaNFe(int idNota);

}  // namespace edoc
