#pragma once
// The client-status check of a load list against the taxpayer registry, shared by the check
// before billing (TF_FaturamentoConsultaClienteSefaz) and the check for shipping
// (TF_ExpedicaoNovoConsultaClienteSefaz): a modal window with a progress line and one table line
// per order; it records each registry answer with the client and marks each order with its
// registry situation ("H" enabled, "B" blocked, "N" not consulted).
//
// A registry that could not be consulted (no service parameters, no connection, error reply)
// counts as not consulted: the order is "N" and needs the supervisor's release; it is never
// taken for an exempt client.
//
// The release (validarPedidosSemConsulta) asks for a login first and checks the release right
// (libera_pedido_sem_sintegra) of the user who logged in; a granted release is recorded in
// erp.log_erp under that user, with the load list and its orders not consulted.
#include "C_Single_Form5.h"

#include <QColor>
#include <QPointer>
#include <QString>

class QTextEdit;
class TLabel;
class TProgressBar;
class TF_SEFAZ;

class TConsultaClienteSefaz : public TF_Single_Form5 {
    Q_OBJECT
public:
    TLabel *lblConsultandoRomaneio;
    TProgressBar *barraProgressoConsulta;
    QTextEdit *redtResultado;

    double romaneioConsulta = 0;
    bool bloqueado = false;
    QString sMsg;
    double qtdeNaoConsultado = 0;

    void gerenciaConsultaClienteSefaz(double romaneio);
    void executaConsultaSefaz();
    bool validarPedidosSemConsulta();

    void FormShow(TObject *Sender) override;
    void FormActivate(TObject *Sender);

    QPointer<TF_SEFAZ> F_SEFAZ_Consulta;  // the window's own registry query

    static const QString LinhaBorda;
    static const QString LinhaTitulo;

protected:
    TConsultaClienteSefaz(QObject *AOwner, const QString &nome);
    ~TConsultaClienteSefaz() override;

    // What differs between the two checks.
    virtual QString SqlGate() const;
    virtual QString SqlPedidos() const = 0;
    virtual QString ColunaSituacao() const = 0;   // column of erp_ven.pedido written
    virtual QString TextoPessoaFisica() const = 0;
    virtual QString TextoOutroResultado() const = 0;
    virtual QString TelaLog() const = 0;

private:
    bool possuiPedidoConsultaSefaz();
    void limpaResultado();
    void consultaPedidosRomaneio();
    QString situacaoBloqueioCliente(qint64 cliente);
    void gravaOcorrenciaCliente(qint64 cliente, const QString &cgc, const QString &resposta, bool falha);
    void gravaHistoricoBloqueioCliente(qint64 cliente);
    void atualizaSituacaoSefazPedido(qint64 pedido, const QString &situacao);
    void adicionaLinha(const QString &texto, const QColor &cor);
    void adicionaBloqueado(qint64 cliente);
    QList<qint64> m_naoConsultados;
};

class TF_FaturamentoConsultaClienteSefaz : public TConsultaClienteSefaz {
    Q_OBJECT
public:
    explicit TF_FaturamentoConsultaClienteSefaz(QObject *AOwner);

protected:
    QString SqlGate() const override;
    QString SqlPedidos() const override;
    QString ColunaSituacao() const override { return QStringLiteral("situacao_sefaz_faturamento"); }
    QString TextoPessoaFisica() const override;
    QString TextoOutroResultado() const override;
    QString TelaLog() const override { return QStringLiteral("F_FaturamentoConsultaClienteSefaz"); }
};

class TF_ExpedicaoNovoConsultaClienteSefaz : public TConsultaClienteSefaz {
    Q_OBJECT
public:
    explicit TF_ExpedicaoNovoConsultaClienteSefaz(QObject *AOwner);

protected:
    QString SqlPedidos() const override;
    QString ColunaSituacao() const override { return QStringLiteral("situacao_sefaz_expedicao"); }
    QString TextoPessoaFisica() const override;
    QString TextoOutroResultado() const override;
    QString TelaLog() const override { return QStringLiteral("F_ExpedicaoNovoConsultaClienteSefaz"); }
};

extern QPointer<TF_FaturamentoConsultaClienteSefaz> F_FaturamentoConsultaClienteSefaz;
extern QPointer<TF_ExpedicaoNovoConsultaClienteSefaz> F_ExpedicaoNovoConsultaClienteSefaz;
