#pragma once
// TF_eDocCancelamento ("Cancelamento"): the console's cancellation dialog. It always asks for the
// justification; on billed load lists whose orders were loaded with the reader it also asks why
// the sale is cancelled and, by the company's parameters, for the physical reception that took
// the goods back ("Desistência da Venda") or the destination order of the shipped goods ("Novo
// Faturamento"), whose transfer it drives through the sales-returns transfer screen, undoing the
// transfers when the user leaves without confirming. It hands its data to the console
// (dadosCancelamento) when it closes.
#include "C_Single_Form5.h"

#include <QPointer>
#include <QString>

class TCheckBox;
class TDataSource;
class TDBGrid;
class TEdit;
class TF_eDoc;
class TMemo;
class TPanel;
class TRadioButton;
class TQuery;
class TSpeedButton;

namespace edoc {

// What the cancellation asks of the sales-returns transfer screen (the shipped items of an order
// moved to another order, and back). Installed by that screen's area; none: the dialog says the
// screen is not available and a cancellation with a destination order cannot go on.
class TransferenciaExpedicao {
public:
    virtual ~TransferenciaExpedicao() = default;
    // Shows the transfer screen for the pair; true when nothing is left to transfer.
    virtual bool SetarPedidoOrigemDestino(qint64 origem, qint64 destino) = 0;
    // Moves the destination order's shipped items back to the origin; false when it could not.
    virtual bool DesfazerTransferenciaPedidoOrigemDestino(qint64 origem, qint64 destino) = 0;
};
void DefineTransferenciaExpedicao(TransferenciaExpedicao *transferencia);

// What every cancellation road of the console (NF-e, CT-e, MDF-e) shares.
//
// One cancellation: the dialog (F_eDocCancelamento, owner the console) exists while the object
// lives; the justification and the confirmation of the console's cancellation data are cleared
// before it shows. The dialog is freed on every path.
class TSessaoCancelamento {
public:
    explicit TSessaoCancelamento(TF_eDoc &console, int imprime = 0);
    ~TSessaoCancelamento();
    TSessaoCancelamento(const TSessaoCancelamento &) = delete;
    TSessaoCancelamento &operator=(const TSessaoCancelamento &) = delete;
};
// The justification recorded with a cancellation: the one typed in the dialog, else the one the
// document already holds, else "Erro na Digitação da Nota Fiscal".
QString JustificativaCancelamento(const QString &digitada, const QString &anterior);
// The error box of a document whose cancellation failed (`documento`: "NFe", "CTe").
void AvisaErroCancelamento(const QString &documento);
// After the cancellation of one invoice of the selection (`selecao` on its row): when the invoice
// is not cancelled after all (the service refused, the database cancellation was rolled back),
// the shipped items the dialog's "Novo Faturamento" moved to the destination order go back to
// the invoice's order, so the same goods are not on an authorised invoice and on a new order.
// A failed undo is reported in the console's log.
void DesfazTransferenciaSemCancelamento(TF_eDoc &console, TQuery &selecao, qint64 id_nota_fiscal);
// The MDF-e that lists the document (a CT-e or an invoice; the other id 0) when it is neither in
// typing nor cancelled: the document cannot be cancelled while it travels on it. Shows why
// (`texto`, which ends in "ligado"/"ligada", + " a um MDFe que está com a situação ...") and
// returns true.
bool DocumentoEmMDFe(qint64 id_cte, qint64 id_nota_fiscal, const QString &texto);
TransferenciaExpedicao *TransferenciaExpedicaoDefinida();
extern const char *const kSemTransferenciaExpedicao;

}  // namespace edoc

class TF_eDocCancelamento : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_eDocCancelamento(QObject *AOwner);
    ~TF_eDocCancelamento() override;

    TSpeedButton *SpeedButton3;  // "&Sair" (B_Sair reads "&OK")
    TPanel *pnlJustificativa, *pnlMotivoCancelamento, *pnlRecepcaoFisica, *pnlPedidoDestino, *pnlDocumentosItensLeitor,
        *pnlRealizouTransferencia;
    TMemo *MemoJustificativaCancelamento;
    TRadioButton *rdbDesistenciaVenda, *rdbNovoFaturamento;
    TEdit *edtRecepcaoFisica, *edtPedidoDestino;
    TSpeedButton *spBtnPesquisaRecepFisica, *spBtnPesquisaPedidoDestino, *btnTranferenciaExpedicao;
    TDBGrid *cxGrid2Level1NotasFat;
    TCheckBox *ckbRealizaTransferencia;

    int imprime = 0;  // set by the print-panel cancellation (1 "Formulário")

    QString vMotivoCancelamento;
    qint64 vRecepcaoFisica = 0;
    qint64 vPedidoDestino = 0;
    int vQtdNfeSelecComLeitor = 0;
    bool vExistePedidoItensLeitor = false;
    bool vConfirma = false;
    qint64 oldPedido = 0, newPedido = 0;
    bool vExigeRecepcaoFisicaDesistencia = false;
    bool vNotaFaturamento = false;
    bool vRecepcaoAutomatica = false;
    bool vVariosDocumentosComLeitor = false;

    void validaReimpressao(const QString &) {}
    void validaJustificativa(const QString &justificativa);
    void ValidarRecepcaoFisica();
    void ValidaPedidoDestino();
    bool ValidaPedido(qint64 vOrigem, qint64 vDestino, qint64 vOldDestino);

    void FormCreate(TObject *Sender) override;
    void FormShow(TObject *Sender) override;
    void FormCloseQuery(TObject *Sender, bool &CanClose);
    void SpeedButton3Click(TObject *Sender);  // "&OK"
    void B_SairClick(TObject *Sender) override;
    void rdbDesistenciaVendaClick(TObject *Sender);
    void rdbNovoFaturamentoClick(TObject *Sender);
    void edtRecepcaoFisicaExit(TObject *Sender);
    void spBtnPesquisaRecepFisicaClick(TObject *Sender);
    void edtPedidoDestinoExit(TObject *Sender);
    void spBtnPesquisaPedidoDestinoClick(TObject *Sender);
    void btnTranferenciaExpedicaoClick(TObject *Sender);

private:
    TF_eDoc *console() const;
    void verificaItensLeitor();
    void contarDocumentosComLeitor();
    void carregarParametrosCancelamento();
    void configurarControlesMotivo();
    void configurarControlesTransferencia();
    void lerDadosCancelamento();
    bool verificaTransferenciaConcluida();
    bool desfazerTransferencias();
    QString sqlPesquisaRecepcaoFisica() const;
    QString sqlPesquisaPedidoDestino() const;
    qint64 empresaDocumento() const;
    TDataSource *dtsDocumentosComLeitor;
};

extern QPointer<TF_eDocCancelamento> F_eDocCancelamento;
