#pragma once
// The CT-e (electronic freight bill, model 57, issued by the company as road carrier) as TX2 text.
// The CT-e is a row of erp_fis.cte with its child rows; each block of the text comes from one tag
// query whose column names are the TX2 field names. Three layouts are written, chosen per CT-e by
// its versao_modal: "4.00", "3.00" and the 2.00 layout for any other value. The writer also holds
// the checks the send runs on each CT-e before writing it (vehicles and ICMS fields) and the batch
// header of the layouts sent in batches. Sending is the transmission's business (U_CTeTransmissao).
#include <QColor>
#include <QString>
#include <QStringList>

#include <functional>

class TQuery;

namespace edoc {

// One CT-e in flight through the send road.
struct TCTe {
    qint64 id_cte = 0;
    QStringList CTe;               // the TX2 lines, written afresh by every gerarCTeTX2
    QString chave_acesso;
    QString descricaoFormaEmissao;
    QString situacao;
    QString descricao_situacao;
};

// What the writer reads of the console.
struct TContextoCTe {
    QString csrt;  // the technical responsible's CSRT (secret); empty: no hash sent
    std::function<void(const QString &texto, const QColor &cor)> exibirLog;
};

class TEscritorCTe {
public:
    explicit TEscritorCTe(TContextoCTe contexto = {});

    // Writes the CT-e `cte.id_cte` into a new cte.CTe, sets cte.chave_acesso and stores the text on
    // the CT-e. Raises "Atenção! A Chave de acesso não foi gerada corretamente!" (nothing written)
    // when the CT-e has no access key.
    void gerarCTeTX2(TCTe &cte);

    // The checks before a send; every failure is logged in red and makes the result false.
    // `texto` names the CT-e in the messages.
    bool validaTagsCTe(const QString &texto, qint64 id);

    // The blocks, each appended to cte.CTe.
    void gerarDocumentosCTeTX2(TCTe &cte);
    void gerarCompCTeTX2(TCTe &cte);
    void gerarInfQCTeTX2(TCTe &cte);
    void gerarSegCTeTX2(TCTe &cte);
    void gerarEmiDocAntCTeTX2(TCTe &cte);
    void gerarInfCTeMultimodalCTeTX2(TCTe &cte);
    void gerarInfCTeCompCTeTX2(TCTe &cte);
    void gerarCompCompCTeTX2(TCTe &cte, qint64 idComplemento);
    void gerarValePedCTeTX2(TCTe &cte);
    void gerarVeicCTeTX2(TCTe &cte);
    void gerarMotoCTeTX2(TCTe &cte);
    void gerarEmailDestinatarioCTeTX2(TCTe &cte);

    // The text stored on the CT-e (arquivo_tx2); a database failure is ignored.
    static void gravaArquivoTX2CTe(const TCTe &cte);

    // A state code as the checks accept it: empty, or one of the 27 states (any letter case).
    static bool ufValida(const QString &uf);

    // The text of the tag queries (also for the tests).
    static QString SqlTagsCTe();

private:
    void Log(const QString &texto, const QColor &cor = Qt::black) const;
    // Opens `sql` for the CT-e and writes one block per row between `abre` and `fecha`.
    void Bloco(TCTe &cte, const QString &sql, const QString &abre, const QString &fecha);
    TContextoCTe m_ctx;
};

// The next CT-e batch number (sequence erp_fis.sq_cte_numero_lote). For a layout other than "4.00"
// (the trimmed `versaoCTe`) the batch header is appended: "incluirenviCTe", "idLote=" + number,
// "versao=" + layout, "salvarenviCTe"; for "4.00" nothing is appended.
qint64 gerarNumeroLoteCTe(QStringList &lote, const QString &versaoCTe);

}  // namespace edoc
