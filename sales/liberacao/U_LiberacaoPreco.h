#pragma once
// TF_LiberacaoPreco ("Liberação de Preço"): the price releases of one company (erp_ven.liberacao_preco)
// with the defaults of a new release and the rules checked when one is saved: the client and the
// agent active, the product and the released price given, the table of the company, the previous
// price read again from the table, the user's release bands (or his permission to release outside
// them), the payment condition of the table and the planned quantity of unit-variation tables.
// The user who saves a release is recorded as its releasing user.
#include "C_EntryGrid5.h"

#include <QString>

class TDataSource;
class TDBGrid;
class TDBLookupComboBox;
class TQuery;

class TF_LiberacaoPreco : public TF_EntryGrid5 {
    Q_OBJECT
public:
    explicit TF_LiberacaoPreco(QObject *AOwner);
    ~TF_LiberacaoPreco() override;

    TDBGrid *DBGrid1;
    TDBLookupComboBox *DBLookupComboBox1;
    TQuery *Q_Empresa;
    TDataSource *DS_Empresa;
    TQuery *Q_Parametros;
    TQuery *Q_PermissaoUsuario;

    // The company chosen on screen (the combo); every release is read and written for it.
    qint64 EmpresaSelecionada() const;
    void SelecionaEmpresa(qint64 empresa);

    // Where a discount stands against the user's bands.
    enum class Alcada { DentroDaFaixa, ForaComPermissao };
    // Refuses (message, silent abort) when the user may not grant the discount.
    Alcada VerificaFaixaUsuario(double anterior, double liberado);
    // Table price of a product (preco, custo); false when the table has no price for it.
    bool PrecoTabelaProduto(qint64 tabela, qint64 produto, const QVariant &condicao, double unidade, double &preco,
                            double &custo);
    // The payment condition allowed for the client and the table.
    bool CondicaoValida(qint64 cliente, const QVariant &condicao, qint64 tabela);

    // Posts the current row and applies it in one transaction (what the detail form's save does).
    void GravaLiberacao();

    void FormShow(TObject *Sender) override;
    void B_LocalizaClick(TObject *Sender) override;
    void DBLookupComboBox1CloseUp(TObject *Sender);
    void MainTableAfterOpen(TDataSet *DataSet) override;
    void MainTableAfterInsert(TDataSet *DataSet);
    void MainTableBeforePost(TDataSet *DataSet);

private:
    void AbreParametros();
    QVariant Valor(const QString &sql, const QVariantMap &parametros);
    TQuery *Q_Execucao;
};

extern TF_LiberacaoPreco *F_LiberacaoPreco;
