#pragma once
// The bank register: TF_Banco (list of banks), TF_Banco_Detalhe (one bank: identification,
// electronic-payment settings, cheque print layout, boleto bar-code types), TF_TipoCodBar (one
// bar-code type and its field rows), TF_Config_Boleto (one field row), TF_Copia_Config_Boleto
// (copy of a type to another bank) and the seven cheque-position dialogs.
#include "C_DetailGrid2.h"
#include "C_EntryGrid2.h"
#include "C_Filter.h"
#include "C_Single_Form.h"
#include "TDataSource.h"
#include "TQuery.h"
#include "TUpdateSQL.h"

#include <QPointer>
#include <QStringList>

class TDBCheckBox;
class TDBComboBox;
class TDBEdit;
class TDBGrid;
class TDBRadioGroup;
class TEdit;
class TLabel;
class TPageControl;
class TPopupMenu;
class TSpeedButton;
class TTabSheet;
class TF_Banco;
class TF_Banco_Detalhe;
class TF_TipoCodBar;
class TF_Config_Boleto;
class TF_Banco_Detalhe_Extrato_Bancario;

// The columns of erp_fin.titulo_pagar_modalidade a bar-code field row may fill (the decoding
// writes the row's NOME_CAMPO column): a fixed list, checked as well against the table.
const QStringList &CamposModalidadePermitidos();
bool NomeCampoModalidadeValido(const QString &nome);

// Copies the bar-code type `idTipoCodBar` with its field rows to the bank `bancoDestino` in one
// transaction; the copy is never the destination's default. Answers the new type's id (0 when the
// source type does not exist).
qint64 CopiaTipoCodBar(qint64 idTipoCodBar, qint64 bancoDestino);

class TF_Banco : public TF_EntryGrid2 {
    Q_OBJECT
public:
    explicit TF_Banco(QObject *AOwner);
    ~TF_Banco() override;
    TQuery Q_Banco;
    TUpdateSQL UpdateBanco;
    TDataSource DS_Banco;
    TDBGrid *DBGrid1;
    QPointer<TF_Banco_Detalhe> F_Banco_Detalhe;

    void FormCreate(TObject *Sender) override;
    void B_NovoClick(TObject *Sender);
    void B_AlteraClick(TObject *Sender) override;
    void B_ExcluiClick(TObject *Sender) override;
    void Q_BancoAfterInsert(TDataSet *DataSet);
    void Q_BancoBeforePost(TDataSet *DataSet);
};

class TF_Banco_Detalhe : public TF_DetailGrid2 {
    Q_OBJECT
public:
    TF_Banco_Detalhe(QObject *AOwner, TF_Banco *lista);
    ~TF_Banco_Detalhe() override;
    TF_Banco *Lista;
    TDBEdit *DBEdit1;            // "Banco"
    TDBEdit *DBEdit_Nome;        // "Nome"
    TDBEdit *DBEdit_HomePage;    // "Página Web"
    TDBCheckBox *DBCheck_Correspondente;  // "Banco Correspondente"
    TPageControl *PageControl1;
    TTabSheet *TS_PagamentoEletronico, *TS_Cheque, *TS_TipoCodBar;
    TDBEdit *DBEdit_Remessa, *DBEdit_Retorno, *edtCodigoISPB, *DBEdit_Versao, *DBEdit_Densidade, *DBEdit_NumeroInicial;
    TDBComboBox *DBCombo_Leiaute;
    // cheque page
    TSpeedButton *b_valor, *b_extenso1, *b_extenso2, *b_nominal, *b_cidade, *b_ano, *btVencimento;
    TDBEdit *DBEdit_QuantidadeLinhas, *DBEdit_Largura, *DBEdit_DigitoImpressora, *DBEdit_QuantidadeCheques;
    // bar-code types
    TQuery Q_TipoCodBar;
    TUpdateSQL UpdateTipoCodBar;
    TDataSource DS_TipoCodBar;
    TDBGrid *DBGrid_TipoCodBar;
    TSpeedButton *bt_AdicionaTpCodBar, *bt_ModificaTpCodBar, *bt_ExcluirTpCodBar, *b_copiaTpCodBar;
    QPointer<TF_TipoCodBar> F_TipoCodBar;
    // statement history codes
    TTabSheet *TS_Extrato;
    TQuery Q_HistConcBanco;
    TUpdateSQL UpdateHistConcBanco;
    TDataSource DS_HistConcBanco;
    TDBGrid *DBGrid3;
    TSpeedButton *b_adiciona, *b_modifica, *b_exclui;
    TPopupMenu *PopupMenuExtrato;  // "&Adiciona" (Ins), "&Modifica" (Alt+Enter), "&Exclui" (Ctrl+Del)
    QPointer<TF_Banco_Detalhe_Extrato_Bancario> F_Banco_Detalhe_Extrato_Bancario;
    // financial products
    TTabSheet *TS_Produtos;
    TQuery Q_ProdutoFinanceiro;
    TUpdateSQL UpdateProdutoFinanceiro;
    TDataSource DS_ProdutoFinanceiro;
    TDBGrid *DBGrid_Produtos;
    TSpeedButton *SpeedButton2, *SpeedButton4;  // "Adiciona", "Exclui"

    void FormShow(TObject *Sender) override;
    void DBEdit1Exit(TObject *Sender);
    void HistoricoClick(TObject *Sender);
    void SpeedButton2Click(TObject *Sender);
    void SpeedButton4Click(TObject *Sender);
    bool ExisteHomologacaoBoletoBanco(qint64 codigoBanco);
    void HabilitaIdentificacaoBanco(bool habilita);
    bool ExisteOutroTipoCodBarPadrao(qint64 codigoBanco, qint64 idTipoCodBar);
    void bt_AdicionaTpCodBarClick(TObject *Sender);
    void bt_ModificaTpCodBarClick(TObject *Sender);
    void bt_ExcluirTpCodBarClick(TObject *Sender);
    void b_copiaTpCodBarClick(TObject *Sender);
    void ChequeClick(TObject *Sender);

private:
    void GravaBancoAntes();
};

class TF_TipoCodBar : public TF_DetailGrid2 {
    Q_OBJECT
public:
    TF_TipoCodBar(QObject *AOwner, TF_Banco_Detalhe *banco);
    ~TF_TipoCodBar() override;
    TF_Banco_Detalhe *Banco;
    TDBEdit *DBEdit_Id, *DBEdit_Descricao;
    TDBCheckBox *DBCheck_Padrao;
    TQuery Q_Config_Boleto;
    TUpdateSQL UpdateConfigBoleto;
    TDataSource DS_Config_Boleto;
    TDBGrid *DBGrid_Campos;
    TSpeedButton *B_AdicionaCampo, *B_ModificaCampo, *B_ExcluiCampo;
    QPointer<TF_Config_Boleto> F_Config_Boleto;

    void FormShow(TObject *Sender) override;
    void ChamaCadastroConfigBoleto(TObject *Sender);
    void Q_Config_BoletoAfterInsert(TDataSet *DataSet);
    void Q_Config_BoletoBeforePost(TDataSet *DataSet);
};

class TF_Config_Boleto : public TF_DetailGrid2 {
    Q_OBJECT
public:
    TF_Config_Boleto(QObject *AOwner, TDataSource *ds);
    TDBEdit *DBEdit_Ordem, *DBEdit2, *DBEdit_Descricao, *DBEdit_Posicao, *DBEdit_Tamanho;
    TDBRadioGroup *RG_Tipo;
    void DBEdit2Exit(TObject *Sender);
};

// "Banco Extrato Bancário": one statement history code of the bank.
class TF_Banco_Detalhe_Extrato_Bancario : public TF_DetailGrid2 {
    Q_OBJECT
public:
    TF_Banco_Detalhe_Extrato_Bancario(QObject *AOwner, TDataSource *ds);
    TDBEdit *DBEdit1, *DBEdit2, *DBEdit3;  // description, credit code, debit code
    TLabel *L_DescCredito, *L_DescDebito;
    TDBCheckBox *DBCheck_Atualiza;
    TDBRadioGroup *RG_FormaBusca;
    // The code of the field left must be a bank history of a credit ('C') or debit ('D') species.
    void VerificaHistorico(TObject *Sender);
};

class TF_Copia_Config_Boleto : public TFilter {
    Q_OBJECT
public:
    explicit TF_Copia_Config_Boleto(QObject *AOwner);
    TLabel *L_BancoOrigem, *L_TipoCodBarOrigem, *Label36;
    TEdit *edtBanco;
    qint64 codigoBancoOrigem = 0;
    qint64 idTipoCodBarOrigem = 0;
    void edtBancoExit(TObject *Sender);
    void B_OKClick(TObject *Sender) override;
};

// One cheque-position dialog: "Linha" and "Coluna" of one printed item (and a third field for
// the year and the due-date line), bound to the bank row being edited.
class TF_Detalhe_Banco_Cheque : public TF_Single_Form {
    Q_OBJECT
public:
    TF_Detalhe_Banco_Cheque(QObject *AOwner, TDataSource *ds, const QString &nome, const QString &titulo,
                            const QString &linha, const QString &coluna);
    TDBEdit *DBEdit_Linha, *DBEdit_Coluna;
    TDBRadioGroup *RG_Caracteres = nullptr;     // year digits: "4 - AAAA" (4) / "2 - AA" (2)
    TDBEdit *DBEdit_Descricao = nullptr;        // due date: "Descrição"
    void FormShow(TObject *Sender) override;
    void B_SairClick(TObject *Sender) override;
};
