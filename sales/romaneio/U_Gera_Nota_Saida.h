#pragma once
// TF_Gera_Nota_Saida ("Gera Nota Fiscal"): outgoing invoices built by hand from a marchant or
// distributed load list, one client at a time. "Gerar Nota" checks the client and stores the
// invoice header; its number is drawn under a lock on the company's numbering row inside the
// same transaction, so two clerks never get the same number. Closing deletes the headers left
// without items and undoes the billing of a load list left without invoices.
#include "C_Single_Form.h"

#include <QDate>
#include <QPointer>
#include <QString>
#include <QVariant>

class TCheckBox;
class TDBGrid;
class TDataSource;
class TEdit;
class TLabel;
class TQuery;
class TSpeedButton;
class TDateEdit;

namespace romaneio {

struct NovaNotaSaida {
    qint64 sequencialRomaneio = 0;
    int codigoEmpresa = 0;
    int codigoCliente = 0;
    int categoria = 0;
    qint64 sequencialPedido = 0;
    QDate emissao, saida;
    QVariant transportadora;
    QString especieVolumes, marca;
    bool nfeProducao = false;  // UTILIZA_NFE = 1 and production environment
};

struct NotaGerada {
    qint64 sequencial = 0;
    int numero = 0;
    QString especie, serie;
};

// Draws the number and stores the header (situation 'G'), in one transaction of `database`
// (a savepoint inside the caller's). Numbers: NF-e in production through GERAR_NUMERO_NFE,
// unless the category makes documents of no fiscal value (its kind and series, highest + 1);
// without NF-e (or in homologation) the highest 'NF' number + 200, series '-' or 'U'.
NotaGerada GravaCabecalhoNotaSaida(const NovaNotaSaida &n, const QString &database = QStringLiteral("Data_Base"));

// Whether the client's latest block-history entry (latest date, then highest id) is a block.
bool ClienteBloqueado(int codigoCliente);

}  // namespace romaneio

class TF_Gera_Nota_Saida : public TF_Single_Form {
    Q_OBJECT
public:
    explicit TF_Gera_Nota_Saida(QObject *AOwner);
    ~TF_Gera_Nota_Saida() override;

    double nota_saida = 0;
    double peso_bruto = 0, peso_liquido = 0;
    int utiliza_nfe = 0;
    int tipo_ambiente = 0;

    TEdit *Edit2;   // client
    TEdit *Edit3;   // order category
    TLabel *Label4, *Label7, *Label8;
    // under the invoice's items: its pieces and kilos, and the weight already on the load list's
    // invoices
    TLabel *L_TotalPecas, *L_TotalQuilos, *L_PesoDistribuido;
    void AtualizaTotais();
    TDateEdit *AdrockDateTimeEdit2;  // emission
    TDateEdit *AdrockDateTimeEdit1;  // exit
    TCheckBox *CheckBox1;            // "Utiliza Pauta"
    TSpeedButton *SpeedButton1, *SpeedButton2, *SpeedButton3, *b_executa;
    TSpeedButton *b_Detalhe;  // "&Detalhes": the invoice's taxes, then the invoiced-notes panel
    void b_DetalheClick(TObject *Sender);
    TQuery *Q_Pedido;
    TQuery *Q_Parametros;
    TQuery *Q_Item_Saida;  // items of the invoice being built (display only)
    TDataSource *DS_Item_Saida;
    TDBGrid *DBGrid2;

    void FormShow(TObject *Sender) override;
    void FormClose(TObject *Sender, TCloseAction &Action);
    void b_executaClick(TObject *Sender);
    void SpeedButton3Click(TObject *Sender);  // "&Nova Nota"
    void SpeedButton1Click(TObject *Sender);  // "&Adiciona": the product dialog, items added one by one
    void SpeedButton2Click(TObject *Sender);  // "&Remove": the current item, its batches freed
    // "&Adiciona" with the product typed and its quantity: the product of the load list, its
    // price (the pauta price when "Utiliza Pauta" is ticked and the configuration names a table)
    // and discount; the item takes its batches. False (with the message) when refused.
    bool AdicionaProduto(const QString &codigoProduto, double quantidade);
    void AtivaQuery();
    void Edit2Exit(TObject *Sender);
    void Edit3Exit(TObject *Sender);
};

extern QPointer<TF_Gera_Nota_Saida> F_Gera_Nota_Saida;
