#pragma once
// TF_Recebimento_Titulo_Cheque_Detalhe ("Detalhe Recebimento Cheque"): one post-dated cheque of a
// settlement, typed or read from its CMC-7 line by the workstation's serial reader. The cheque
// is edited in memory; the cheque settlement screen writes it with the settlement.
#include "C_Filter.h"
#include "U_GravaBaixa.h"
#include "U_LeitorCMC7.h"

class TEdit;
class TLabel;
class TDateEdit;

class QComboBox;

// "Configurar" of the cheque detail: the reader's serial settings (port, speed, data bits,
// parity, stop bits, flow control), shown with the current ones. OK applies them to the port and
// stores them in the workstation's reader row (erp_pcp.parametro_balanca) when it has one.
class TF_ConfiguraPortaLeitor : public TFilter {
    Q_OBJECT
public:
    explicit TF_ConfiguraPortaLeitor(QObject *AOwner);
    QComboBox *cbPorta, *cbVelocidade, *cbBitsDados, *cbParidade, *cbBitsParada, *cbFluxo;
    void Mostra(const receivables::baixa::ConfiguracaoLeitor &c);
    // The settings chosen, as the workstation's row stores them.
    QString Porta() const;
    int Velocidade() const;
    int BitsDados() const;
    QString Paridade() const, BitsParada() const, Fluxo() const;
    void B_OKClick(TObject *Sender) override;
};

class TF_Recebimento_Titulo_Cheque_Detalhe : public TFilter {
    Q_OBJECT
public:
    explicit TF_Recebimento_Titulo_Cheque_Detalhe(QObject *AOwner);

    // Set by the cheque settlement screen before showing.
    receivables::baixa::ChequeBaixa cheque;  // in: the row; out (after OK): the edited one
    bool inserindo = false;                  // a new cheque
    bool mostra_valor = false;               // first cheque: propose the receipts' total
    qint64 somaLiquido = 0;                  // the receipts' net total, cents
    qint64 codigoClienteAtual = 0, codigoEmpenhoAtual = 0;  // of the current receipt
    int recebimentos = 0;                    // receipts of the settlement
    int v_total_cheques_inserido = 0;        // cheques before this one

    // Public fields of the form.
    int utiliza_leitor_cheque = 0;
    QString Tipo_Leitor;
    bool recusado = false;   // a second cheque for several titles: closed without saving
    bool novo = false;       // closed by B_Novo: save and start another cheque

    TEdit *DBEdit1;   // "Banco"
    TLabel *DBText1;  // bank name
    TEdit *DBEdit7;   // "Agência"
    TEdit *DBEdit2;   // "Conta"
    TEdit *DBEdit3;   // "Cheque"
    TEdit *DBEdit9;   // "Valor"
    TEdit *DBEdit5;   // "Portador"
    TEdit *DBEdit12;  // "Espécie"
    TLabel *DBText15;
    TEdit *DBEdit4;   // "Código Barra"
    TDateEdit *DBDateEdit1;  // "Vencimento Original"
    TDateEdit *DBDateEdit2;  // "Vencimento"
    TLabel *Label6;   // "Empenho" / "Conta Contábil"
    TLabel *DBText2, *Label11, *DBText3, *DBText4;
    TLabel *ComLed1;
    TSpeedButton *b_banco, *B_Especie, *B_CodigoBarra, *B_Porta, *B_Novo;
    receivables::baixa::LeitorCMC7 *leitor;

    void FormShow(TObject *Sender);
    void ConfiguraLeitor();
    receivables::baixa::ConfiguracaoLeitor configuracaoLeitor;  // the port's current settings
    void B_PortaClick(TObject *Sender);
    // A code line (typed, scanned or read by the reader) into the cheque's fields.
    // The reader's packets move the focus on to "Vencimento Original".
    void LeCodigo(const QString &texto, bool moveFoco = true);
    void DBEdit1Exit();
    void DBEdit12Exit();
    void DBEdit4Exit();
    void DBDateEdit1Exit();
    void DBDateEdit2Exit();
    void B_CodigoBarraClick(TObject *Sender);
    void B_OKClick(TObject *Sender) override;
    void B_NovoClick(TObject *Sender);

private:
    void Recolhe();
    void Pacote(const receivables::baixa::LeituraCheque &l);
};

// A window of the cheque settlement whose OnShow gave its labels and buttons more to show grows
// to what its layout now needs, as far as the screen has room.
void CresceAoConteudo(QWidget *janela);
