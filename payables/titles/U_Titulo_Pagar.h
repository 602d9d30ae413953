#pragma once
// TF_Titulo_Pagar: the payable-title list, owner of the payable-title record. Other screens drive
// it without showing it (create, open on a key, insert or alter through the editor, delete);
// shown, it browses the titles of the permitted companies by situation and by a typed search.
// Its query Q_TituloPagar holds the title row every payables screen edits, with the record's
// rules: the defaults of a new title, the checks before saving and before deleting.
#include "C_EntryGrid2.h"
#include "TDataSource.h"
#include "TQuery.h"
#include "TUpdateSQL.h"

#include <QPointer>

class TCheckBox;
class TComboBox;
class TDBGrid;
class TDBLookupComboBox;
class TEdit;
class TF_Titulo_Pagar_Detalhe;
class TF_Titulo_Pagar_DataPagamento;
class TRadioGroup;
class TSpeedButton;

class TF_Titulo_Pagar : public TF_EntryGrid2 {
    Q_OBJECT
public:
    explicit TF_Titulo_Pagar(QObject *AOwner);
    ~TF_Titulo_Pagar() override;

    // --- components ---
    TQuery Q_TituloPagar;
    TUpdateSQL UpdateTituloPagar;
    TDataSource DS_TituloPagar;
    TQuery Q_Empresa;
    TDataSource DS_Empresa;
    TQuery Q_BloqueiaAlteracaoTitulo;
    TDBLookupComboBox *CB_Empresa;
    TCheckBox *CB_Abertos;
    TCheckBox *CB_Liquidados;
    TCheckBox *CB_Vencidos;
    TCheckBox *CB_PagFor;
    TComboBox *CB_Campo;
    TComboBox *CB_Operador;
    TEdit *E_Pesquisa;
    TRadioGroup *RG_Caixa;  // "&Maiúsculas", "Mi&núsculas", "&Idêntico"
    TSpeedButton *B_Pesquisa;
    TSpeedButton *B_Recibo;
    TSpeedButton *B_Mais;  // shows more titles than the first page
    TDBGrid *DBGrid1;

    // --- public members read and set by the screens that drive the list ---
    QPointer<TF_Titulo_Pagar_Detalhe> F_Titulo_Pagar_Detalhe;
    // the payment date of the receipts of one day (layouts C and D); lives as long as the list
    QPointer<TF_Titulo_Pagar_DataPagamento> F_Titulo_Pagar_DataPagamento;
    QString v_origem = QStringLiteral("O");
    int titulo = 0;
    int utiliza_devolucao = 0;
    qint64 v_EmpresaDevolucao = 0, v_ClienteDevolucao = 0;
    Currency v_ValorDevolucao;
    int v_CadastroContrato = 0;
    Currency v_ValorContrato;
    QString sql_titulo_pagar;
    // The list shows the newest titles up to this number (a page); "Mais títulos" widens it.
    static constexpr int kLinhasPorPagina = 500;
    int LimiteLinhas = kLinhasPorPagina;
    // Titles marked for a receipt (empty: the current title).
    QList<qint64> TitulosMarcados;

    // Opens Q_TituloPagar (the contract's step 2): the parameters given, HOJE and USUARIO set here,
    // the optional blocks switched as the situation, the user and the search ask.
    void AbreTitulos(qint64 empresa, qint64 chave, const QString &aberto, const QString &liquidado,
                     const QString &vencido, int retornoPagfor = 0);
    // Another screen's view of one title of the company (the query's `Chave`): key 0 gives no
    // title at all, so that screen can insert the title it enters and read back only that one.
    void AbreTitulo(qint64 empresa, qint64 chave);
    // The search of B_Pesquisa / F9.
    void Pesquisa();
    // Whether the record being inserted may get an issue date inside the window of
    // p$dias_emissao_titulo_avulso (origin D).
    bool habilitarDataEmissao(TDataSet *DataSet);
    // The rates of the day and the currency names in the row are read again (after a post).

    // --- handlers ---
    void FormCreate(TObject *Sender) override;
    void FormShow(TObject *Sender) override;
    void B_AlteraClick(TObject *Sender) override;
    void B_ExcluiClick(TObject *Sender) override;
    // "Listagem de Títulos a Pagar": the titles of the list with their totals, in the preview.
    void B_PrintClick(TObject *Sender) override;
    // The report itself (the caller shows or saves it, and frees it).
    class TF_Relatorio_Default *MontaRelatorio();
    void B_NovoClick(TObject *Sender);
    void B_PesquisaClick(TObject *Sender);
    void CB_CampoChange(TObject *Sender);
    void Q_TituloPagarNewRecord(TDataSet *DataSet);
    void Q_TituloPagarBeforePost(TDataSet *DataSet);
    void Q_TituloPagarBeforeDelete(TDataSet *DataSet);
    void Q_TituloPagarAfterEdit(TDataSet *DataSet);

    // The audit text of the current title (with its local company for an alteration).
    QString TextoLog(bool comLocal) const;

private:
    void AplicaPesquisa();
    int m_pesquisaCampo = -1;
    QString m_pesquisaOperador, m_pesquisaTexto;
    QVariant m_favorecidoAoEditar;
};

extern QPointer<TF_Titulo_Pagar> F_Titulo_Pagar;

// The list's statement (the optional blocks switched on): kept here for the benchmark and tests.
QString SqlTituloPagar();
