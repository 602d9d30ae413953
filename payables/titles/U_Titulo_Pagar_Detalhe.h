#pragma once
// TF_Titulo_Pagar_Detalhe: the modal editor of one payable title, on the current row of the
// list's Q_TituloPagar: header (origin, companies, species, number, supplier), the page
// "Documento" with dates, currency and the money fields and their rules, the cost distribution,
// occurrences and attachments, and the instalment button.
#include "C_DetailGrid2.h"
#include "Currency.h"
#include "TDataSource.h"
#include "TQuery.h"
#include "TUpdateSQL.h"

#include <QPointer>

class TDBComboBox;
class TDBDateEdit;
class TDBEdit;
class TDBGrid;
class TDBMemo;
class TDBRadioGroup;
class TF_GerarParcelasContasPagar;
class TF_Titulo_Pagar_Detalhe_Anexos;
class TF_Titulo_Pagar_Detalhe_Custo;
class TF_Titulo_Pagar_Detalhe_Ocorrencia;
class TF_Titulo_Pagar;
class TLabel;
class TMenuItem;
class TPageControl;
class TPopupMenu;
class TSpeedButton;
class TTabSheet;

class TF_Titulo_Pagar_Detalhe : public TF_DetailGrid2 {
    Q_OBJECT
public:
    TF_Titulo_Pagar_Detalhe(QObject *AOwner, TF_Titulo_Pagar *lista);
    ~TF_Titulo_Pagar_Detalhe() override;

    // --- components ---
    TDBRadioGroup *RG_Origem;
    TDBEdit *DBEdit_EmpresaLocal;
    TDBEdit *DBEdit_Empresa;
    TDBEdit *DBEdit_Especie;
    TDBEdit *DBEdit_Numero;
    TDBEdit *DBEdit_Fornecedor;
    TLabel *L_Fornecedor;
    TSpeedButton *B_Fornecedor;  // lookup of the supplier (F3 in its field)
    TSpeedButton *B_Banco;       // lookup of the carrying bank (F3 in its field)
    TSpeedButton *B_Especie, *B_Indice, *B_Empresa, *B_EmpresaLocal;  // lookups (F3 in their fields)
    TDBDateEdit *DBDate_FechamentoCambio;  // "Fechamento Câmbio", foreign currency only
    TDBEdit *DBEdit_ValorFechamentoCambio;
    TDBEdit *DBEdit_Contrato;   // ID_CONTRATO, origin T
    TDBEdit *DBEdit_Documento;  // DOCUMENTO, origin C
    TTabSheet *TabSheet6;       // "Nota Entrada" / "Compensação"
    TQuery Q_NotaEntrada;
    TDataSource DS_NotaEntrada;
    TDBGrid *DBGrid_NotaEntrada;
    // "&Vencimentos": the due-date dialog of the current invoice (only for a stored invoice);
    // " &Anexos": its attachments and those of its titles (enabled exactly while invoices are listed).
    TSpeedButton *B_Vencimentos, *B_AnexosNota;
    // A title held by its invoice (an imported document whose authorisation nothing but the file
    // vouches for): the reason in red and "Confirmar A&utorização", which asks and releases the
    // invoice's payables. Both hidden for a title nothing holds.
    QWidget *P_Retencao;
    TLabel *L_Retencao;
    TSpeedButton *B_ConfirmaAutorizacao;
    void MostraRetencao();
    void B_ConfirmaAutorizacaoClick(TObject *Sender);
    void B_VencimentosClick(TObject *Sender);
    void B_AnexosNotaClick(TObject *Sender);
    // The note of the current occurrence in the read-only viewer (nothing for an empty note).
    void MostraObservacaoOcorrencia();
    TPageControl *PageControl1;
    TTabSheet *TabSheet1;   // "Documento"
    TTabSheet *TabSheet2;   // "Distribuição Financeira"
    TTabSheet *TabSheet5;   // "Ocorrências"
    TTabSheet *tabAnexos;   // "Anexos"
    TTabSheet *tbFavorecido;  // "Favorecido"
    // payment history: the title's settlements and reversals, the settled amounts per currency
    TTabSheet *TabSheet3;     // "Histórico Pagamento"
    TQuery Q_Baixa;
    TDataSource DS_Baixa;
    TDBGrid *DBGrid_Baixa;
    // "Modalidade Pagamento": the title's payment instructions and their totals; "Ad&iciona" and
    // "&Modifica" open the payment data of the title (a new row for the carrying bank, the
    // current row's paying bank) and read the list again afterwards.
    TTabSheet *tbModalidade;
    TQuery Q_Titulo_Modalidade;
    TDataSource DS_Titulo_Modalidade;
    TDBGrid *DBGrid_Modalidade;
    TLabel *L_TotalLancado, *L_TotalLiquidado, *L_TotalRejeitado, *L_TotalModalidade, *L_ModalidadeBaixada;
    TSpeedButton *B_AdicionaModalidade, *B_ModificaModalidade, *B_ExcluiModalidade;
    TPopupMenu *pmModalidade;  // "Ad&iciona" (Ins), "&Modifica" (Enter), "Excl&ui" (Ctrl+Del)
    TDBEdit *DBEdit_ValorCarteira;  // "Valor Carteira"
    void AbreModalidades();
    void B_AdicionaModalidadeClick(TObject *Sender);
    void B_ModificaModalidadeClick(TObject *Sender);
    // Deletes the current payment instruction at once: after "Deseja excluir registro?" in one
    // transaction, or without a question for a goods return. An instruction already in an
    // electronic payment is kept (the batch would point at nothing).
    void B_ExcluiModalidadeClick(TObject *Sender);
    TLabel *L_LiquidadoNacional, *L_LiquidadoEstrangeira1, *L_LiquidadoEstrangeira2, *L_EmAberto;
    TSpeedButton *B_ImprimeHistorico;  // "Im&prime"
    TPopupMenu *pmHistorico;
    TMenuItem *Imprime2;               // "Imprime" (Ctrl+P)
    // read-only approval trail of the page "Documento"
    TDBEdit *DBEdit_UsuarioCriacao, *DBEdit_DataCriacao, *DBEdit_UsuarioVisto, *DBEdit_DataVisto,
        *DBEdit_UsuarioAprovacao, *DBEdit_DataAprovacao, *DBEdit_UsuarioRedirecionamento, *DBEdit_DataRedirecionamento;
    QString sql_baixa;
    // rate table of the cost page (unified chart of accounts only)
    class TEdit *E_Tabela;    // "Tabela"
    TLabel *L_Tabela;
    TSpeedButton *B_AplicaTabela;
    // The cost rows of a title that pays an incoming invoice follow the invoice's distribution,
    // scaled to the title's value (after the value changes; the title is saved first).
    void GeraCustoTituloPagar();
    // Fills the distribution from the rate table typed in "Tabela", after a question.
    void AplicaTabelaRateio();
    // the two read-only cancellation histories
    TTabSheet *TabSheet7;                    // "Histórico Cancelamento PagFor" (shown only with rows)
    TTabSheet *tbHistoricoCancelamentoBaixa;  // "Hist. Cancelamento Baixa"
    TQuery Q_HistoricoCancelamentoPagFor, Q_HistoricoCancelamento;
    TDataSource DS_HistoricoCancelamentoPagFor, DS_HistoricoCancelamento;
    TDBGrid *DBGrid_CancelamentoPagFor, *DBGrid_CancelamentoBaixa;
    // Reopens the history and the summary of the current title.
    void AbreHistorico();
    // The gross amount settled outside any payment-modality row.
    Currency ValorBaixadoSemModalidade();
    TDBEdit *DBEdit_Favorecido;
    TLabel *L_RazaoFavorecido, *L_CgcFavorecido, *L_BancoFav, *L_AgenciaFav, *L_ContaFav;
    TDBDateEdit *DBDate_Emissao;
    TDBDateEdit *DBDate_VencimentoOriginal;
    TDBDateEdit *DBDate_Vencimento;
    TDBEdit *DBEdit_Indice;
    TLabel *L_CotacaoDia;
    TDBEdit *DBEdit_Valor;
    TDBEdit *DBEdit_JurosMulta;
    TDBEdit *DBEdit_Multa;
    TDBEdit *DBEdit_JurosMora;
    TDBEdit *DBEdit_MoraDiaria;
    TDBEdit *DBEdit_ValorJuros;
    TDBEdit *DBEdit_Desconto;
    TDBComboBox *DBCombo_TipoDesconto;
    TDBDateEdit *DBDate_DataDesconto;
    TDBEdit *DBEdit_DescontoDiario;
    TDBEdit *DBEdit_Abatimento;
    TDBEdit *DBEdit_Despesas;
    TDBEdit *DBEdit_TaxaBoleto;
    TDBEdit *DBEdit_ValorAtualizado;
    TDBEdit *DBEdit_ValorLiquido;
    TDBEdit *DBEdit_Banco;
    TDBEdit *DBEdit_NumeroBanco;
    TDBMemo *DBMemo_Observacao;
    TDBEdit *DBEdit_ObservacaoPagfor;
    TSpeedButton *b_parcela;  // "G&erar Parcelas"
    TQuery Q_Custo_Titulo_Pagar;
    TDataSource DS_Custo_Titulo_Pagar;
    TDBGrid *DBGrid_Custo;
    TQuery Q_HistoricoOcorrencia;
    TDataSource DS_HistoricoOcorrencia;
    TDBGrid *DBGrid_Ocorrencia;
    TQuery Q_TituloPagarAnexos;
    TDataSource DS_TituloPagarAnexos;
    TDBGrid *DBGrid_Anexos;
    TSpeedButton *B_AbreAnexo;
    TUpdateSQL UpdateCusto, UpdateOcorrencia, UpdateAnexos;
    TSpeedButton *B_AdicionaCusto, *B_ModificaCusto, *B_ExcluiCusto;
    TSpeedButton *B_AdicionaOcorrencia, *B_ExcluiOcorrencia;
    TSpeedButton *B_AdicionaAnexo, *B_ModificaAnexo, *B_ExcluiAnexo;
    QPointer<TF_Titulo_Pagar_Detalhe_Custo> F_Titulo_Pagar_Detalhe_Custo;
    QPointer<TF_Titulo_Pagar_Detalhe_Ocorrencia> F_Titulo_Pagar_Detalhe_Ocorrencia;
    QPointer<TF_Titulo_Pagar_Detalhe_Anexos> F_Titulo_Pagar_Detalhe_Anexos;

    // --- public state ---
    int AtivaOuDesativa = 1;
    bool v_nota_entrada_fechado = false;
    bool gerou_parcela = false;
    TF_Titulo_Pagar *Lista;
    QPointer<TF_GerarParcelasContasPagar> F_GerarParcelasContasPagar;

    // --- operations ---
    // Refreshes VALOR_ATUALIZADO and VALOR_LIQUIDO of the row (edit or insert only).
    void Calcula_Valor_Liquido();
    // The net value of the row for payment today (the server's date).
    Currency ValorLiquidoCalculado();
    // The rate of the index on the server's date; no value when the index has none.
    std::optional<Currency> CotacaoIndice(qint64 indice);
    // Saves the title row at once (post and apply), without a transaction of its own.
    void Gravar();
    // "&Grava": a title needs its number and a species before the base save runs.
    void Grava() override;
    // Moves the focus to the named control when it can take it.
    void FocaCampo(const QString &nome);
    void AtivaDesativaControle();
    // The sum rule of the cost distribution: for a species that requires it, the stored
    // distribution must equal the title's value to the cent; else the message and an abort.
    void Verifica_Rateio();
    // Saves a title being inserted or edited before a detail row is added to it, and puts it
    // back into edit.
    void SalvaTituloAntes();

    // --- handlers ---
    void FormCreate(TObject *Sender) override;
    void FormShow(TObject *Sender) override;
    void Novo() override;
    void DBEdit_EspecieExit(TObject *Sender);
    void DBEdit_NumeroExit(TObject *Sender);
    void DBEdit_FornecedorExit(TObject *Sender);
    void MostraFornecedor();
    void DBEdit_EmpresaExit(TObject *Sender);
    void DBDate_VencimentoOriginalExit(TObject *Sender);
    void DBDate_VencimentoExit(TObject *Sender);
    void DBEdit_IndiceExit(TObject *Sender);
    void DBEdit_ValorExit(TObject *Sender);
    void DBEdit_JurosMultaExit(TObject *Sender);
    void DBEdit_JurosMoraExit(TObject *Sender);
    void DBEdit_ValorJurosExit(TObject *Sender);
    void DBEdit_DescontoExit(TObject *Sender);
    void DBEdit_DescontoDiarioExit(TObject *Sender);
    void DBDate_DataDescontoExit(TObject *Sender);
    void DBEdit_BancoExit(TObject *Sender);
    void b_parcelaClick(TObject *Sender);
    void B_AbreAnexoClick(TObject *Sender);
    void B_FornecedorClick(TObject *Sender);
    // Lookups of the enrolment (origin C, F3 in the document) and of the favoured party (F3 in its field).
    TSpeedButton *B_Matricula;
    TSpeedButton *B_Favorecido;
    void B_MatriculaClick(TObject *Sender);
    void B_FavorecidoClick(TObject *Sender);
    void B_BancoClick(TObject *Sender);
    void B_EspecieClick(TObject *Sender);
    void B_IndiceClick(TObject *Sender);
    void B_EmpresaClick(TObject *Sender);
    // Shows the exchange closing for a foreign-currency title; a national one has none (cleared).
    void AtualizaPainelFechamentoCambio();
    // The origin chosen: the origin-dependent controls; leaving M, T or A unlinks the title's
    // invoices (with the title's save).
    void RG_OrigemClick(TObject *Sender);
    void RG_OrigemChange();
    // Leaving the favoured party: it must own an account registered for the title's supplier.
    void DBEdit_FavorecidoExit(TObject *Sender);
    void MostraFavorecido();
    void B_AdicionaCustoClick(TObject *Sender);
    void B_ModificaCustoClick(TObject *Sender);
    void B_ExcluiCustoClick(TObject *Sender);
    // The checks of a cost row before it is posted: commitment and cost object the user may post
    // to, the commitment's group, the minimum due term, invoice-generated rows kept as generated.
    void Q_Custo_Titulo_PagarBeforePost(TDataSet *DataSet);
    void Q_Custo_Titulo_PagarBeforeDelete(TDataSet *DataSet);
    // Whether the title's cost rows come from its incoming invoice (they change only there).
    bool CustoGeradoPelaNota();
    void B_AdicionaOcorrenciaClick(TObject *Sender);
    void B_ExcluiOcorrenciaClick(TObject *Sender);
    void B_AdicionaAnexoClick(TObject *Sender);
    void B_ModificaAnexoClick(TObject *Sender);
    void B_ExcluiAnexoClick(TObject *Sender);

private:
    bool m_desvinculaNotas = false;
    bool m_alterando = false;
    QVariant m_favorecidoAntes;
    TField *F(const char *nome) const;
    bool Editando() const;
    void AbreDetalhes();
    void AtualizaAbatimento();
    void VerificaDataDesconto();
};

// Normalises a typed title number: "$", "@", "^", "`", "~", "ª", "´", "º" become ".", accented
// vowels lose their accents; every other character ("Ç", "Ñ" included) is kept.
QString NormalizaNumeroTitulo(const QString &numero);
