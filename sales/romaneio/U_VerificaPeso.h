#pragma once
// Loading-weight check of the billing run and the supervisor's release.
//
// TF_VerificaPeso shows the truck weighing beside the load lists of that weighing and the
// difference; "Liberar Divergência" asks a supervisor to log in (TF_Login_Confirmacao), checks
// his LIBERA_CARREGAMENTO_DIVERGENTE and opens TF_PesagemJustificativaDivergenciaCarregamento,
// which records the release with its justification on every load list of the weighing and
// mails the supervisor's superiors. The dialog ends with mrOk once released.
#include "C_Single_Form5.h"

#include <QDateTime>
#include <QList>
#include <QPointer>
#include <QString>

class TGroupBox;
class TLabel;
class TMemo;
class TQuery;
class TSpeedButton;

namespace romaneio {

// The tolerance of a weighing: the fleet type's limits when both are above 0, else the company's.
struct LimitesPeso {
    double maior = 0;  // kg the truck may weigh above the load lists
    double menor = 0;  // kg it may weigh below them
};
LimitesPeso EscolheLimites(double maximoParametro, double minimoParametro, bool temTipoFrota, double maximoFrota,
                           double minimoFrota);
// Outside the tolerance: difference above the upper limit or below minus the lower limit.
bool ForaDaTolerancia(double diferenca, const LimitesPeso &limites);

}  // namespace romaneio

struct TDadosJustificativa {
    double codigoEmpresa = 0;
    QChar tipo = QLatin1Char('P');  // 'P' loading weight, 'T' truck tare
    double idPesagem = 0;
    double pesagem1 = 0;
    double pesagem2 = 0;
    double diferenca = 0;
    double limiteMenor = 0;
    double limiteMaior = 0;
    QString romaneio;
    QDateTime ultimaPesagem;
    QString placa;
    QString strMensagem;
    QString usuario;
    QString strJustificativa;
};

class TF_PesagemJustificativaDivergenciaCarregamento : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_PesagemJustificativaDivergenciaCarregamento(QObject *AOwner);

    TDadosJustificativa dadosJustificativa;
    QChar tipoJustificativa;
    double idPesagem = 0;

    TLabel *lblMensagem;
    TLabel *lblTitulos[5];
    TLabel *lblValores[5];
    TMemo *memoJustificativa;  // at most 1020 characters
    TSpeedButton *btnGravar;   // "&Gravar"

    // What happened to the mail of the last release (for the caller and the tests).
    bool emailEnviado = false;
    QString erroEmail;

    void FormShow(TObject *Sender) override;
    void btnGravarClick(TObject *Sender);

private:
    void EnviaEmailLiberacao();
};

class TF_VerificaPeso : public TF_Single_Form5 {
    Q_OBJECT
public:
    explicit TF_VerificaPeso(QObject *AOwner);
    ~TF_VerificaPeso() override;

    TGroupBox *gbDiferenca;
    TGroupBox *gbDiferencaLocalEmbarque;
    TLabel *lbl_dif_peso_bruto;
    TLabel *lblCaixaria, *lblTendal, *lblTotal;
    TLabel *lblPesagem, *lblRomaneios;
    // the value labels of the three weight groups: which query ("P" the weighing, "R" the load
    // lists of the weighing) and which field each shows
    struct ValorPesagem {
        TLabel *rotulo;
        QString consulta, campo;
    };
    QList<ValorPesagem> ValoresPesagem;
    TSpeedButton *btnLiberarDivergencia;  // "Liberar Divergência"
    TQuery *Q_Funcionario;
    TQuery *Q_PesoTipoFrota;

    double diferenca = 0;

    void FormShow(TObject *Sender) override;
    void FormClose(TObject *Sender, TCloseAction &Action);
    void btnLiberarDivergenciaClick(TObject *Sender);
};

extern QPointer<TF_VerificaPeso> F_VerificaPeso;
