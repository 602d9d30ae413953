#pragma once
// TF_Recebimento_Titulo_Banco_Detalhe ("Detalhes Recebimento Título"): one settlement proposal
// of one title: gross, two additions and two deductions with their ledger accounts, net, date and
// remark. "&Bruto" types the gross amount and computes the net one, "&Líquido" the reverse. The
// proposal is edited in memory; the caller writes it.
#include "C_Filter.h"
#include "U_PropostaBaixa.h"

class TEdit;
class TLabel;
class TRadioButton;
class TDateEdit;
class TMemo;

class TF_Recebimento_Titulo_Banco_Detalhe : public TFilter {
    Q_OBJECT
public:
    explicit TF_Recebimento_Titulo_Banco_Detalhe(QObject *AOwner);

    receivables::baixa::Proposta proposta;  // in: the proposal; out (after OK): the edited one
    qint64 empresaLocal = 0;
    bool confirmado = false;  // the Tag of the original: true = confirmed
    bool somenteContas = false;  // correcting a settled row: only the accounts may change

    TEdit *DBEdit1;   // VALOR_BRUTO
    TEdit *DBEdit6;   // VALOR_LIQUIDO
    TEdit *DBEdit7, *DBEdit8, *DBEdit9, *DBEdit10;      // ACRESCIMO1, ACRESCIMO2, DESCONTO1, DESCONTO2
    TEdit *DBEdit11, *DBEdit12, *DBEdit13, *DBEdit14;  // CONTA_CA1, CONTA_CA2, CONTA_CD1, CONTA_CD2
    TRadioButton *RB_Bruto, *RB_Liquido;
    TDateEdit *DBDateEdit1;
    TMemo *DBMemo1;

    void FormShow(TObject *Sender);
    void Atualiza_Valor();
    void Verifica_Opcao();
    void B_OKClick(TObject *Sender) override;
    // Reads the eight parameters of the collecting company: each account and amount is editable
    // only when its parameter is 1.
    void AplicaPermissoes();
};
