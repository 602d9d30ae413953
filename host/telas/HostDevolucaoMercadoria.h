#pragma once
// The host program's goods-return screen ("Devolução de Mercadoria"): the clerk finds a billed
// invoice by its number, chooses the kind and extent of the return and how much of each of the
// order's products comes back; "Assistente" hands the return (TDevolucaoMercadoria) to the
// goods-return wizard of the sales returns and says how it ended.
#include "Forms.h"
#include "U_DevolucaoMercadoria.h"

#include <QPointer>

class QTableWidget;
class TButton;
class TCheckBox;
class TLabel;
class TNumEdit;
class TRadioGroup;

class TF_HostDevolucaoMercadoria : public TForm {
public:
    explicit TF_HostDevolucaoMercadoria(QObject *AOwner);

    TNumEdit *EdtNota;
    TButton *BtnLocaliza, *BtnAssistente, *BtnSair;
    TLabel *LblCliente;
    TRadioGroup *RgTipo, *RgExtensao;
    TCheckBox *ChkQuebraPeso;
    QTableWidget *GrdItens;  // product, description, unit, sold, returned (editable), unit price

    // Finds the invoice of the current company with the typed number; false (said) when none.
    bool Localiza();
    // Builds the return from the screen and runs the wizard on it.
    void Assistente();
    // The return as the screen holds it now.
    TDevolucaoMercadoria Devolucao() const;

private:
    qint64 m_notaSaida = 0, m_pedido = 0, m_cliente = 0, m_empresa = 0, m_romaneio = 0;
    double m_transportadora = 0;
    QString m_placa, m_lacre;
    struct Item {
        qint64 produto = 0;
        QString unidade, unidadeFaturamento;
        double quantidade = 0, valor = 0, valorUnitario = 0, valorTabela = 0, valorFaturamento = 0;
        int caixas = 0;
    };
    QList<Item> m_itens;
};

extern QPointer<TF_HostDevolucaoMercadoria> F_HostDevolucaoMercadoria;
