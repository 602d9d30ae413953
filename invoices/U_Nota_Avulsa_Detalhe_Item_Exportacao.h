#pragma once
// TF_Nota_Avulsa_Detalhe_item_exportacao ("Detalhes Serviços Exportação"): one exported quantity
// of a stand-alone invoice line sold for indirect export, with its export registration (R.E.) and
// the incoming invoice of the goods, a row of the item editor's Q_ItemExportacao. The incoming
// invoice is looked up among those whose lines (CFOP 1501/2501) of the line's material still have
// a balance not exported by issued invoices or by orders.
#include "C_DetailGrid5.h"

#include <QPointer>

class TDBEdit;
class TDBText;
class TSpeedButton;
class TF_Nota_Avulsa_Detalhe_Item;

class TF_Nota_Avulsa_Detalhe_item_exportacao : public TF_DetailGrid5 {
    Q_OBJECT
public:
    TF_Nota_Avulsa_Detalhe_item_exportacao(QObject *AOwner, TF_Nota_Avulsa_Detalhe_Item *item);

    TF_Nota_Avulsa_Detalhe_Item *Item;
    TDBEdit *DBEditRE;          // "Número R.E."
    TDBEdit *DBEditnota;        // "Chave Nota de Entrada"
    TSpeedButton *btnNE;
    TDBEdit *DBEditQuantidade;  // "Quantidade Exportada"

    void btnNEClick(TObject *Sender);
    void DBEditnotaExit(TObject *Sender);
};

extern QPointer<TF_Nota_Avulsa_Detalhe_item_exportacao> F_Nota_Avulsa_Detalhe_item_exportacao;

// TF_NotaAvulsaDetalheItemExportacaoRemessa ("Detalhes Serviços Exportação"): one exported
// quantity taken from an authorised shipment that formed an export lot (CFOP of lot formation),
// a row of the item editor's Q_ItemExportacaoSaida. A shipment already referenced by an export
// row is neither offered nor accepted.
class TF_NotaAvulsaDetalheItemExportacaoRemessa : public TF_DetailGrid5 {
    Q_OBJECT
public:
    TF_NotaAvulsaDetalheItemExportacaoRemessa(QObject *AOwner, TF_Nota_Avulsa_Detalhe_Item *item);

    TF_Nota_Avulsa_Detalhe_Item *Item;
    TDBEdit *DBEditRE, *DBEditnota, *DBEditQuantidade;
    TSpeedButton *btnNE;
    double vOldSequencialNotaSaida = 0;  // the shipment the row had when the dialog was shown

    void FormShow(TObject *Sender) override;
    void btnNEClick(TObject *Sender);
    void DBEditnotaExit(TObject *Sender);
};

extern QPointer<TF_NotaAvulsaDetalheItemExportacaoRemessa> F_NotaAvulsaDetalheItemExportacaoRemessa;
