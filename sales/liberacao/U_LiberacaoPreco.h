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

// The condition cp of a price release fits the table t: a 'CA' table lists it, a 'CO' table has
// a price for it, a 'UN' table takes any. One condition of the SQL, shared by every release screen.
extern const char *const kCondicaoServeTabela;

class TF_LiberacaoPrecoDetalhe;
class TPanel;
class TSpeedButton;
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
    TPanel *Panel2;              // holds "Planilha de Liberação"; shown while the release's table varies by quantity
    TSpeedButton *SpeedButton1;  // "Planilha de Liberação"

    // The release detail form, created with the list.
    TF_LiberacaoPrecoDetalhe *Detalhe() const { return m_detalhe; }

    // The company chosen on screen (the combo); every release is read and written for it.
    qint64 EmpresaSelecionada() const;
    void SelecionaEmpresa(qint64 empresa);

    // Where a discount stands against the user's bands.
    enum class Alcada { DentroDaFaixa, ForaComPermissao, Recusada };
    // Refuses (message, silent abort) when the user may not grant the discount.
    Alcada VerificaFaixaUsuario(double anterior, double liberado);
    // The same judgement without refusing: Recusada with the message the refusal shows.
    Alcada AvaliaFaixaUsuario(double anterior, double liberado, QString &mensagem);
    // Table price of a product (preco, custo, and its forced-sale flag); false when the table has
    // no price for it.
    bool PrecoTabelaProduto(qint64 tabela, qint64 produto, const QVariant &condicao, double unidade, double &preco,
                            double &custo, QVariant *vendaLiberada = nullptr);
    // The payment condition allowed for the client and the table.
    bool CondicaoValida(qint64 cliente, const QVariant &condicao, qint64 tabela);

    // Posts the current row and applies it in one transaction (what the detail form's save does).
    void GravaLiberacao();

    void FormCreate(TObject *Sender) override;
    void FormDestroy(TObject *Sender) override;
    void FormShow(TObject *Sender) override;
    // Acts by sender: B_Novo a new release, B_Altera (and the grid) the current one, B_Exclui
    // deletes it after the question.
    void B_NovoClick(TObject *Sender);
    void B_AlteraClick(TObject *Sender) override;
    void B_ExcluiClick(TObject *Sender) override;
    void SpeedButton1Click(TObject *Sender);
    void B_LocalizaClick(TObject *Sender) override;
    void DBLookupComboBox1CloseUp(TObject *Sender);
    void MainTableAfterOpen(TDataSet *DataSet) override;
    void MainTableAfterInsert(TDataSet *DataSet);
    void MainTableBeforePost(TDataSet *DataSet);

private:
    void AbreParametros();
    QVariant Valor(const QString &sql, const QVariantMap &parametros);
    TQuery *Q_Execucao;
    TF_LiberacaoPrecoDetalhe *m_detalhe = nullptr;
};

extern TF_LiberacaoPreco *F_LiberacaoPreco;
