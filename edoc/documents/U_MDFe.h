#pragma once
// The MDF-e (electronic cargo manifest, model 58, layout 3.00) as TX2 text. The billing run
// creates the MDF-e (erp_fis.mdfe and its child rows); this writer reads them through one tag
// query per block, writes the blocks in the layout's order and stores the text on the MDF-e row
// (ARQUIVO_TX2). Three technical notes (2021.001, 2021.002, 2022.001) switch fields on from the
// date they are in force for the issuer.
#include <QColor>
#include <QString>
#include <QStringList>

#include <functional>

namespace edoc {

// One MDF-e in flight through the send road.
struct TMDFe {
    qint64 id_mdfe = 0;
    QStringList MDFe;              // the TX2 lines of this MDF-e
    QString chave_acesso;          // 44 digits
    QString descricaoFormaEmissao; // "NORMAL" or "CONTINGENCIA"
    QString situacao;
    QString descricao_situacao;
    QString retorno_completo;
};

// What the writer reads of the console.
struct TContextoMDFe {
    QString ambiente;  // the console's environment label; its first letter selects the notes' dates
    QString csrt;      // the technical responsible's CSRT (secret); empty: no hash is sent
    std::function<void(const QString &texto, const QColor &cor)> exibirLog = {};  // the console's log
};

class TEscritorMDFe {
public:
    explicit TEscritorMDFe(TContextoMDFe contexto = {});

    // The next batch number (sequence erp_fis.sq_mdfe_numero_lote); one serves a whole batch.
    static qint64 gerarNumeroLoteMDFe();

    // Writes the TX2 text of the MDF-e `mdfe.id_mdfe` into a new list in `mdfe.MDFe`, sets its
    // access key and stores the text on the row. An MDF-e without access key raises "Atenção! A
    // Chave de acesso não foi gerada corretamente!" before any line is written; a database error
    // of a block propagates.
    void gerarMDFeTX2(TMDFe &mdfe, qint64 numeroLote);

    // Stores the text of `mdfe.MDFe` (lines joined by line breaks) in ARQUIVO_TX2; a failure to
    // store is ignored (the batch is sent all the same).
    static void gravaArquivoTX2MDFe(const TMDFe &mdfe);

    // A technical note in force for the MDF-e: its date for the MDF-e's company, model and the
    // console's environment lies after 01/01/2021 and not after the server's current date.
    bool notaTecnicaVigente(const QString &nota, const QString &versao, qint64 id_mdfe) const;
    bool notaTecnica2021001Vigente(qint64 id_mdfe) const;

    static QString HashCSRT(const QString &csrt, const QString &chave);

private:
    QString LetraAmbiente() const;
    TContextoMDFe m_ctx;
};

}  // namespace edoc
