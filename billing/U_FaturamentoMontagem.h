#pragma once
// The " Romaneio " tab of the billing desk: a load list is assembled out of the orders whose
// expedition is complete, or an open load list gets orders added and removed, its loading order
// fixed, its data typed and it is released to billing. The load list and its orders are kept in
// two in-memory tables until "&Grava" writes them in one transaction; adding to or removing from
// a load list that already exists changes the order rows at once.
#include <QList>
#include <QObject>
#include <QString>

#include <functional>

class TComboBox;
class TDataSource;
class TDBEdit;
class TDBGrid;
class TEdit;
class TLabel;
class TQuery;
class TSpeedButton;
class QWidget;

namespace faturamento {

class TMontagemRomaneio : public QObject {
    Q_OBJECT
public:
    // Builds the tab's controls inside `pagina`; `empresa` answers the desk's company (0: all),
    // `parametros` the desk's parameters query.
    TMontagemRomaneio(QWidget *pagina, std::function<qint64()> empresa, TQuery *parametros);
    ~TMontagemRomaneio() override;

    TDBGrid *viewPedidosExpedidos, *viewRomaneio;
    TSpeedButton *btnAdicionar, *btnRemover, *btnGravaRomaneio, *btnCancelaRomaneio, *btnOrdemUp, *btnOrdemDown;
    TLabel *lblNumeroRomaneio;
    TEdit *edtRomaneio;  // "Novo" or the number of the load list loaded from the combo
    TComboBox *ComboRomaneio;
    TDBEdit *dbeLacre, *DBEdit1, *cmbUF, *DBEdit2, *DBEdit7, *DBEdit8;

    TQuery *Q_PedidosExpedidos;    // the orders that may go on a load list
    TDataSource *DS_PedidosParaRomanear;
    TQuery *Q_RomaneioTMP;         // in memory: the load list under assembly (one row)
    TDataSource *DS_RomaneioTMP;
    TQuery *Q_Pedido_RomaneioTMP;  // in memory: its orders, in loading order
    TDataSource *DS_Pedido_RomaneioTMP;
    TQuery *Q_RomaneiosNaoFaturados;  // the combo's list: 'Novo', then the company's open load lists

    void AtualizaPedidosParaRomanear();
    void AtualizaRomaneiosNaoFaturados();
    void btnAdicionarClick();
    void btnRemoverClick();
    void btnOrdemUpClick() { moveOrdem(-1); }
    void btnOrdemDownClick() { moveOrdem(+1); }
    void btnCancelaRomaneioClick();
    void btnGravaRomaneioClick();
    void ComboRomaneioCloseUp();  // loads the chosen load list ("Novo": an empty assembly)
    void CarregaRomaneio();
    void HabilitaEdicaoRomaneio(bool habilita);
    QString ListaPedidosRomaneio() const;
    bool Novo() const;

private:
    void abreTabelas();
    void renumera();
    void moveOrdem(int passo);
    void gravaPedido(qint64 pedido, const QVariant &romaneio, int ordem, const QString &usuario = QString());
    bool validaTipoFrete(qint64 romaneio);
    static qint64 objetoCusto(qint64 pedido);
    std::function<qint64()> m_empresa;
    TQuery *m_parametros;
    QString m_sqlPedidos;
    QList<qint64> m_romaneiosCombo;  // combo index -> load list (0: "Novo")
};

}  // namespace faturamento
