#pragma once
// TF_LiberacaoPrecoDetalhe ("Detalhes da Liberação de Preço"): one price release, the current row
// of the release list's MainTable (every data control is bound to the list's DS_MainTable). The
// exits look up the agent, client, table, payment condition and product, propose the table and the
// condition of the client, read the previous price from the table and warn when the released price
// lies outside the user's bands. An order item handed over by the order editor
// (vLiberacaoTelaPedido) fills a new release, or only the released price of the item's existing
// release, and leaves just the prices and flags open to change.
#include "C_DetailGrid5.h"
#include "U_LiberacaoTelaPedido.h"

#include <QList>

class TDBCheckBox;
class TDBDateEdit;
class TDBEdit;
class TDBText;
class TF_LiberacaoPreco;
class TPanel;
class TQuery;
class TSpeedButton;

class TF_LiberacaoPrecoDetalhe : public TF_DetailGrid5 {
    Q_OBJECT
public:
    TF_LiberacaoPrecoDetalhe(QObject *AOwner, TF_LiberacaoPreco *lista);
    ~TF_LiberacaoPrecoDetalhe() override;

    TPanel *Panel1, *Panel2, *Panel3;
    TDBEdit *DBEdit3, *DBEdit1, *DBEdit5, *DBEdit6, *DBEdit2, *DBEdit9, *DBEdit4, *DBEdit7, *DBEdit8;
    TDBDateEdit *AdrockDBDateTimeEdit1;
    TDBCheckBox *ckhLiberarRede, *AdrockDBCheckBox1, *cxDBCheckBox1, *DBChk_VendaLiberada;
    TDBText *DBText4, *DBText7, *DBText8;
    TSpeedButton *SpeedButton2, *SpeedButton8, *SpeedButton3, *SpeedButton4, *SpeedButton1;
    TQuery *Q_Entidade;

    // The order item being released (one element while the order editor's request runs).
    QList<TLiberacaoTelaPedido> vLiberacaoTelaPedido;
    bool CondicaoAtiva = true;
    bool Ativo = false;

    void FormShow(TObject *Sender) override;
    void FormClose(TObject *Sender, TCloseAction &Action) override;
    void AdrockDBCheckBox1Click(TObject *Sender);
    void cxDBCheckBox1Click(TObject *Sender);
    void DBEdit3Exit(TObject *Sender);
    void DBEdit1Exit(TObject *Sender);
    void DBEdit5Exit(TObject *Sender);
    void DBEdit6Exit(TObject *Sender);
    void DBEdit2Exit(TObject *Sender);
    void AdrockDBDateTimeEdit1Exit(TObject *Sender);
    void DBEdit9Exit(TObject *Sender);
    void DBEdit4Exit(TObject *Sender);
    void SpeedButton2Click(TObject *Sender);
    void SpeedButton8Click(TObject *Sender);
    void SpeedButton3Click(TObject *Sender);
    void SpeedButton4Click(TObject *Sender);
    void SpeedButton1Click(TObject *Sender);

    void HabilitaCondicaoPagamento(bool ativa);
    void HabilitaQuantidadePrevista(bool varia);

private:
    void AplicaLiberacaoTelaPedido();
    void SugereTabelaECondicao();
    void SugereTabelaPreco();
    void SugereCondicaoPagamento();
    void AplicaCheckBox(TDBCheckBox *caixa, TDBEdit *edit, const char *campo);
    void Pesquisa(TDBEdit *edit, const QString &sql, int resultado, int coluna, int operador, const QString &campo,
                  const QList<QPair<QString, QVariant>> &parametros, void (TF_LiberacaoPrecoDetalhe::*saida)(TObject *));
    bool TabelaDescentralizada() const;
    TQuery *L() const;
    TF_LiberacaoPreco *m_lista;
    TQuery *Q_Consulta;
};

extern TF_LiberacaoPrecoDetalhe *F_LiberacaoPrecoDetalhe;

// Plugs the release screens into the order editor's price-release request: the list is created
// hidden for the order's company, the item's release of the order's day is opened for change when
// there is one, else a new release is opened filled from the item. A receiver already plugged in
// stays.
void InstalaLiberacaoPreco();
