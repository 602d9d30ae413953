#pragma once
// TF_NFe (" Nota Fiscal Eletrônica"): hands outgoing invoices, or one own incoming invoice, to
// the company's NF-e emitter, as the billing parameters name it (TIPO_EMISSOR):
//   1  the web emitter: the invoices' NF-e ids go to key list 2;
//   2  the text-file emitter: one pipe-delimited file with every invoice as records A to Z,
//      written into the configured folder, a copy of each invoice's part kept in
//      erp_mat.arquivo_texto_nfe (erp_mat.arquivo_texto_nfe_entrada for incoming invoices), and
//      the selected invoices that were left out listed.
// With the conference print configured (IMPRIME_DANFE_CONFERENCIA 1) the invoices handed over are
// shown in it at the end, and for the web emitter the user may open its page
// (http://IP_NFE:PORTA_NFE/erp-nfe/).
// The file appears whole or not at all: it is written to a temporary file beside the target and
// renamed over it at the end, so a failed write leaves no partial file.
//
// The caller creates the form, shows it, calls gerarNFe and releases the form. Errors reach the
// caller as exceptions whose text is the failed step's prefix, a carriage return and the cause.
#include "Forms.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <array>

class TLabel;
class TProgressBar;
class QTableWidget;
class QGroupBox;
class TButton;

// Invoice sequence numbers, entries 1 to 200 (entry 0 unused).
using TNronf = std::array<qint64, 201>;
// One row of the not-written list: sequence number, "Nota: ...", "Série: ...", "Destinatário: ...".
using TLinhaNota = std::array<QString, 4>;
using TMnota = QList<TLinhaNota>;

class TF_NFe : public TForm {
    Q_OBJECT
public:
    explicit TF_NFe(QObject *AOwner);

    // `tpnf` "F" outgoing invoices of the billing desk, "ES" an own incoming invoice (no delivery
    // place, seals, titles or observation rows); `nfini` the first form number (-1 none),
    // used for the numbering in homologation; `funcaoEmissor` 1 shows the progress.
    void gerarNFe(const TNronf &nronf, int count, const QString &tpnf, double nfini, int funcaoEmissor);

    // What the last call wrote (empty when no file was written).
    QString arquivoGerado() const { return m_arquivo; }

    TProgressBar *GaugeProgressao;
    TLabel *lblBuscandoNFs, *lblMontandoNFe, *lblGravandoNFe;

    // The lines of one invoice from its query rows (exposed for the record rules' tests): the
    // invoice row's columns, its item rows and its title rows (each a column -> value map),
    // the kind, the number written in record B and the observation text.
    using TLinha = QList<QPair<QString, QString>>;
    static QStringList montaNota(const TLinha &nota, const QList<TLinha> &itens, const QList<TLinha> &titulos,
                                 const QString &tpnf, const QString &numero, const QString &observacao);

private:
    QString m_arquivo;
    void passo(TLabel *atual, TLabel *anterior);
};

// "Atenção": the selected invoices no file was written for, with a hint on the usual causes.
class TF_NFe_Msg : public TForm {
    Q_OBJECT
public:
    explicit TF_NFe_Msg(QObject *AOwner);
    void preencher_grid(const TMnota &mtx_nota, int mtx_linha);

    QTableWidget *StringGrid1;
    TButton *btnOK, *btnDica;
    QGroupBox *GroupDica;
    void btnDicaClick(TObject *Sender);
    void FormShow(TObject *Sender);
};
