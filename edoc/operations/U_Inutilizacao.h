#pragma once
// Voiding ("inutilização") of document numbers that will never be used, so that the tax authority
// accepts the gap: the console's "Inutiliza" button opens TF_Inutilizacao_eDoc ("Inutilização",
// NF-e or NFS-e numbers of the current company) or, on the CT-e and trip tabs,
// TF_Inutilizacao_CTe ("Inutilização CTe", CT-e numbers of an issuing carrier). Each window sends
// the range to the electronic-document service with the connection settings of the company (and
// the carrier's CNPJ for CT-e), records it with the authority's protocol once the service answers
// status 102, and lists the ranges voided before.
#include "C_DetailGrid5.h"

#include <QList>
#include <QString>

#include <functional>
#include <memory>

class TComboBox;
class TDBEdit;
class TDBGrid;
class TDataSource;
class TEdit;
class TF_eDoc;
class TLabel;
class TQuery;
class TSpeedButton;
class TUpdateSQL;

namespace edoc {

class TClienteEDoc;

// The console's voiding facade: "Falta Desenvolver!" on the MDF-e tab, the CT-e window on the
// CT-e and trip tabs, the NF-e window otherwise (NFS-e numbers on the NFS-e tab).
void inutilizarFacade(TF_eDoc &console);

// The service's answer to a voiding: accepted only with status 102 and no exception or
// rejection; otherwise raises the authority's text (after the first two comma-separated fields).
void validaRetornoInutilizacaoEDoc(const QString &retorno);
// The protocol and the text to show of an accepted answer: NF-e/NFS-e drop the text up to the
// first ","; CT-e drop the status word after the protocol.
struct TRetornoInutilizacao {
    QString protocolo;
    QString texto;
};
TRetornoInutilizacao lerRetornoInutilizacaoNFe(const QString &retorno);
TRetornoInutilizacao lerRetornoInutilizacaoCTe(const QString &retorno);

// The authority answers that a request for this same range exists (status 563). Only the
// answer to the question asked again after a lost answer reads it as "this range is voided": the
// lost request voided it. Status 256 ("a number of the range is already voided") names one
// number of the range, not the range: it is a refusal like any other.
bool inutilizacaoJaRegistrada(const QString &retorno);
// What a range voided by such a request keeps in place of the protocol the authority never sent
// back (the list shows the ranges that have a protocol).
inline const QString kProtocoloNaoRecebido = QStringLiteral("NAO RECEBIDO");
// The answer of a voiding sent by `envia`, and whether it answers the question asked again.
// When the answer is lost the same voiding is asked once more: the authority answers it as
// voided now, or as already voided (inutilizacaoJaRegistrada), or refuses it, which then
// decides. A second failure raises the first one's text.
struct TRespostaInutilizacao {
    QString texto;
    bool repetida = false;  // the answer to the voiding asked again after a lost answer
};
TRespostaInutilizacao respostaInutilizacao(const std::function<QString()> &envia);
// The protocol and text of a voiding's answer, read by `le` once checked. A range the authority
// holds as requested already is taken as voided (kProtocoloNaoRecebido) when that is the answer
// to the question asked again after a lost answer; `jaGravada` finding it recorded here already
// raises Exception ("já está inutilizada e registrada"); any other answer is checked as a first
// answer, a refusal raising its text.
TRetornoInutilizacao resultadoInutilizacao(const TRespostaInutilizacao &resposta, const std::function<bool()> &jaGravada,
                                           TRetornoInutilizacao (*le)(const QString &));

}  // namespace edoc

// The NF-e and NFS-e voiding window.
class TF_Inutilizacao_eDoc : public TF_DetailGrid5 {
    Q_OBJECT
public:
    explicit TF_Inutilizacao_eDoc(QObject *AOwner);
    ~TF_Inutilizacao_eDoc() override;

    TDBEdit *DBEdit1, *DBEdit2, *DBEdit3, *DBEdit4;  // SERIE, NUMERO_INICIAL, NUMERO_FINAL, MOTIVO
    TComboBox *cmbOperacao;
    TDBGrid *cxGridInutilizacoes;
    TQuery *Q_inutilizacaoEdoc, *Q_Inutilizacoes;
    TDataSource *DS_inutilizacaoEdoc, *DS_Inutilizacoes;
    TUpdateSQL *upd_inutilizacaoEdoc;

    void setarTipoInutilizacao(double pnota_servico_eletronica);
    void FormShow(TObject *Sender) override;
    void FormClose(TObject *Sender, TCloseAction &Action) override;
    void B_GravaClick(TObject *Sender) override;
    void inutiliza();
    void enviarInutilizacao(const QString &numero_inicial, const QString &numero_final, double codigo_empresa,
                            const QString &serie, const QString &motivo);
    QString protocolo() const { return m_protocolo; }
    QString retorno() const { return m_retorno; }

private:
    int m_tipo = 0;  // 0 NF-e, 1 NFS-e
    QString m_protocolo, m_retorno;
};

// The CT-e voiding window.
class TF_Inutilizacao_CTe : public TF_DetailGrid5 {
    Q_OBJECT
public:
    explicit TF_Inutilizacao_CTe(QObject *AOwner);
    ~TF_Inutilizacao_CTe() override;

    TComboBox *DBLookupComboBox1;  // the companies ("Empresa")
    TEdit *edtEmitente;            // the carrier's entity code
    TSpeedButton *sbEmitente;
    TLabel *lblEmitente;
    TDBEdit *DBEdit1, *DBEdit2, *DBEdit3, *DBEdit4;  // SERIE, NUMERO_INICIAL, NUMERO_FINAL, MOTIVO
    TDBGrid *cxGridInutilizacoes;
    TQuery *Q_inutilizacaoCTe, *Q_Inutilizacoes;
    TDataSource *DS_inutilizacaoCTe, *DS_Inutilizacoes;
    TUpdateSQL *upd_inutilizacaoCTe;

    void FormShow(TObject *Sender) override;
    void FormClose(TObject *Sender, TCloseAction &Action) override;
    void B_GravaClick(TObject *Sender) override;
    void inutiliza();
    void enviarInutilizacao(const QString &numero_inicial, const QString &numero_final, double codigo_empresa,
                            const QString &serie, const QString &motivo);
    void setarEmitenteDefault();
    void atualizaGrid();
    void edtEmitenteExit();
    void sbEmitenteClick();
    void DBLookupComboBox1CloseUp();
    qint64 empresaEscolhida() const;
    qint64 emitenteDefault() const { return m_emitenteDefault; }
    QString protocolo() const { return m_protocolo; }
    QString retorno() const { return m_retorno; }

private:
    QList<qint64> m_empresas;
    qint64 m_emitenteDefault = 0;
    QString m_protocolo, m_retorno;
};
