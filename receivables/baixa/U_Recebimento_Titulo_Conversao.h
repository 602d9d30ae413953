#pragma once
// TF_Recebimento_Titulo_Conversao ("Detalhes Recebimento", reduced): the titles to convert
// (origin) and the new titles (destination, held in memory until OK) made through the detail
// dialog with the amount still missing as default; OK checks the totals to the cent and writes
// the new titles with the conversion and its items in one unit; Cancela leaves nothing behind.
#include "C_Filter.h"
#include "U_GravaBaixa.h"

class TEdit;
class TLabel;
class TDateEdit;
class QTableWidget;

class TF_Recebimento_Titulo_Conversao_Detalhe : public TFilter {
    Q_OBJECT
public:
    explicit TF_Recebimento_Titulo_Conversao_Detalhe(QObject *AOwner);

    receivables::baixa::NovoTituloConversao titulo;  // in: the defaults; out (after OK): the edited one
    int plano_contas_unificado = 0;
    TEdit *DBEdit_Numero;
    TDateEdit *DBDateEdit_Vencimento;
    TEdit *DBEdit_Valor;
    TEdit *DBEdit_Local, *DBEdit_Empresa, *DBEdit_Especie, *DBEdit_Agente, *DBEdit_Empenho, *DBEdit_EspecieCobranca,
        *DBEdit_Banco, *DBEdit_Indice, *DBEdit_Multa, *DBEdit_Mora, *DBEdit_Desconto, *DBEdit_Despesas,
        *DBEdit_NumeroBanco, *DBEdit_Observacao;
    TDateEdit *DBDateEdit_Emissao, *DBDateEdit_VencimentoOriginal, *DBDateEdit_DataDesconto;
    TLabel *L_Cliente, *L_Chave, *L_Local, *L_Empresa, *L_Especie, *L_Agente, *L_Empenho, *L_EspecieCobranca, *L_Banco,
        *L_Indice, *Label_Empenho;
    TSpeedButton *b_Local, *b_empresa, *B_Especie, *b_representante, *b_empenho, *b_Especie_Cobranca, *b_banco, *b_indice;
    void FormShow(TObject *Sender);
    // The name beside a code field (its exit).
    void Descreve(TEdit *campo);
    void B_OKClick(TObject *Sender) override;
};

class TF_Recebimento_Titulo_Conversao : public TFilter {
    Q_OBJECT
public:
    explicit TF_Recebimento_Titulo_Conversao(QObject *AOwner);

    QList<receivables::baixa::Proposta> origens;
    QList<receivables::baixa::TituloPendente> titulos;  // of the origins, in the same order
    QDate data;                                          // the settlement's base date
    QList<receivables::baixa::NovoTituloConversao> novos;
    qint64 conversao = 0;                                // written on OK
    double valor_novo_titulo = 0;

    QTableWidget *DBGrid1;  // "Origem"
    QTableWidget *DBGrid2;  // "Destino"
    TLabel *L_Cliente, *L_Total, *L_TotalDestino;
    TSpeedButton *b_adiciona, *b_exclui_origem;

    void FormShow(TObject *Sender);
    void Mostra();
    void b_adicionaClick(TObject *Sender);
    void b_exclui_origemClick(TObject *Sender);
    void B_OKClick(TObject *Sender) override;
};
