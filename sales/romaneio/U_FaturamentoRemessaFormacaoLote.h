#pragma once
// TF_FaturamentoRemessaFormacaoLote ("Remessa Formação Lote"): links the items of an export order
// of a load list to the batch-formation invoice (an authorised NF-e whose items carry a
// batch-formation CFOP) they leave from, with the quantity exported and the export registration
// number (RE). "&Ok" replaces the earlier link of each item to the same invoice and material and
// writes all of them in one transaction.
//
// romaneio::RemessaFormacaoLoteRomaneio is the closing form's list of those links with its add and
// delete buttons.
#include "C_Single_Form5.h"

class TDBGrid;
class TDataSet;
class TDataSource;
class TEdit;
class TLabel;
class TNumEdit;
class TPanel;
class TQuery;
class TSpeedButton;
class TUpdateSQL;

class TF_FaturamentoRemessaFormacaoLote : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_FaturamentoRemessaFormacaoLote(QObject *AOwner);
    ~TF_FaturamentoRemessaFormacaoLote() override;

    qint64 FSequencialRomaneio = 0;  // set by the caller before showing the dialog

    TLabel *txtRomaneio;
    TNumEdit *edtPedido;
    TSpeedButton *btnPedido;
    TLabel *txtPedido;
    TNumEdit *edtNFeLote;
    TSpeedButton *btnNFeLote;
    TLabel *txtNFeLote;
    TEdit *edtNumeroRE;
    TPanel *pnlAguarde;  // shown while the invoice's items are read
    TQuery *Q_Itens;     // the order's items on the chosen invoice; edited in memory
    TDataSource *DS_Itens;
    TDBGrid *grdItens;
    TSpeedButton *B_Confirmar;  // "&Ok"

    void FormShow(TObject *Sender) override;
    void btnPedidoClick(TObject *Sender);
    void edtPedidoExit(TObject *Sender);
    void btnNFeLoteClick(TObject *Sender);
    void edtNFeLoteEnter(TObject *Sender);
    void edtNFeLoteExit(TObject *Sender);
    void edtNumeroREExit(TObject *Sender);
    void B_ConfirmarClick(TObject *Sender);

private:
    void Q_ItensAfterOpen(TDataSet *DataSet);
    void Q_ItensBeforePost(TDataSet *DataSet);
    bool PedidoDoRomaneio(qint64 pedido, QString &nome) const;

    double FSequencialPedido = 0, FSequencialPedidoOLD = 0;
    double FIDNotaFiscal = 0, FIDNotaFiscalOld = 0;
    double FNumeroNFe = 0, FNumeroNFeOld = 0;
};

namespace romaneio {

// The batch-formation links of a load list's orders, grouped by order and invoice.
class RemessaFormacaoLoteRomaneio {
public:
    RemessaFormacaoLoteRomaneio();
    ~RemessaFormacaoLoteRomaneio();
    RemessaFormacaoLoteRomaneio(const RemessaFormacaoLoteRomaneio &) = delete;
    RemessaFormacaoLoteRomaneio &operator=(const RemessaFormacaoLoteRomaneio &) = delete;

    TQuery *Q_ItemPedidoExportacao;
    TDataSource *DS_ItemPedidoExportacao;

    void Abre(qint64 sequencialRomaneio);
    // "Inclui Remessa Formação Lote": the dialog for the load list, then the list re-read (also
    // when the dialog failed).
    void Inclui(QObject *owner);
    // "Exclui Remessa Formação Lote": the current link deleted at once after the question.
    void Exclui(QObject *owner);

private:
    qint64 m_romaneio = 0;
    TUpdateSQL *m_upd;
};

// Whether an order of the load list has a category of export sales from a batch-formation shipment.
bool RomaneioVendaExportacaoLote(qint64 sequencialRomaneio);

}  // namespace romaneio
