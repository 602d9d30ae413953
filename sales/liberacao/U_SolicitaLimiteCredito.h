#pragma once
// Credit-limit change requests (erp_fin.limite_solicitacao): TF_Solicita_Alteracao_Limite_Credito,
// the requests of a period (of one client or of all), and TF_Solicita_Alteracao_Limite_Credito_Detalhe,
// one request beside the client's credit situation. A request starts pending, with the server's
// date and time and the requesting user; the evaluation (outside these screens) approves or
// refuses it; an approved request can no longer be changed. The order editor asks for a request
// through DadosCliente with the origin "PD".
#include "C_DetailGrid5.h"
#include "C_EntryGrid5.h"

#include <QString>

#include <optional>
#include <utility>

class TDBEdit;
class TDBGrid;
class TDBMemo;
class TDBText;
class TDateEdit;
class TEdit;
class TGroupBox;
class TLabel;
class TQuery;
class TDataSource;
class TF_Solicita_Alteracao_Limite_Credito_Detalhe;

class TF_Solicita_Alteracao_Limite_Credito : public TF_EntryGrid5 {
    Q_OBJECT
public:
    explicit TF_Solicita_Alteracao_Limite_Credito(QObject *AOwner);
    ~TF_Solicita_Alteracao_Limite_Credito() override;

    TDateEdit *edtDataInicial, *edtDataFinal;
    TEdit *edtCliente;
    TLabel *lblCliente;
    TDBGrid *cxGrid;
    TQuery *Q_ValidaUsuario;

    void FormCreate(TObject *Sender) override;
    void FormShow(TObject *Sender) override;
    void B_LocalizaClick(TObject *Sender) override;
    void B_NovoClick(TObject *Sender);
    void B_AlteraClick(TObject *Sender) override;
    void edtClienteExit(TObject *Sender);
    void MainTableAfterOpen(TDataSet *DataSet) override;
    void MainTableAfterInsert(TDataSet *DataSet);

private:
    void AbreSolicitacoes();
    void ValidaPermissaoSolicitacao();
};

class TF_Solicita_Alteracao_Limite_Credito_Detalhe : public TF_DetailGrid5 {
    Q_OBJECT
public:
    TF_Solicita_Alteracao_Limite_Credito_Detalhe(QObject *AOwner, TF_Solicita_Alteracao_Limite_Credito *lista);
    ~TF_Solicita_Alteracao_Limite_Credito_Detalhe() override;

    TDBEdit *DBE_Codigo, *DBE_LimiteSolicitado;
    TSpeedButton *B_ProcuraCliente;
    TDBText *DBT_CNPJ, *DBT_RazaoSocial, *DBT_NomeFantasia, *DBT_Situacao, *DBT_User, *DBT_AprovadoPor, *DBT_Origem;
    TGroupBox *gbEstaSolicitacao;  // "Esta Solicitação"
    TDBText *DBT_DataUser;         // when it was asked (DATA_SITUACAO)
    TLabel *LBL_CNPJ, *LBL_RazaoSocial;
    TDBMemo *DBM_Motivo;
    TGroupBox *gbSituacaoCliente;
    TQuery *Q_Situacao_Cliente;
    TDataSource *DS_Situacao_Cliente;
    QList<QWidget *> ColunaRede;  // the "Rede" column of the client's situation

    // A new request for the client, from another screen (origin "PD" for the order editor).
    void DadosCliente(double ACodigoCliente, const QString &AOrigem);
    void ConfiguraMascaraValorSolicitado();

    void FormShow(TObject *Sender) override;
    void FormClose(TObject *Sender, TCloseAction &Action) override;
    void DBE_CodigoExit(TObject *Sender);

private:
    void ExibeLimitesRede();
    void ConfiguraTipoPessoa(const QString &tipo);
    TF_Solicita_Alteracao_Limite_Credito *m_lista;
    TQuery *Q_Cliente;
    std::optional<std::pair<qint64, QString>> m_pendente;  // the client and origin DadosCliente opens
};

extern TF_Solicita_Alteracao_Limite_Credito *F_Solicita_Alteracao_Limite_Credito;
extern TF_Solicita_Alteracao_Limite_Credito_Detalhe *F_Solicita_Alteracao_Limite_Credito_Detalhe;
