#pragma once
// Writing settlements of receivable titles. Each call is one unit of work: all its rows or none.
// Inside a transaction the caller opened (the goods-return wizard's) it works under a savepoint
// and never commits or rolls back the caller's work. Every value reaches SQL bound.
#include "U_PropostaBaixa.h"

#include <QList>

class TDatabase;

namespace receivables::baixa {

// The bank movement of a settlement of type B.
struct MovimentoBaixa {
    qint64 chave = 0;                 // 0: drawn from erp_fin.sq_movimento_bancario on writing
    qint64 sequencialContaCorrente = 0;
    qint64 codigoEmpresa = 0;
    QDate data;
    int codigoHistorico = 0;
    QString especie;
    QString documento;
};

// The ledger account code (erp_fis.conta_contabil) of an account number for the collecting
// company or a company that has it as a branch; 0 for an empty number or none found.
qint64 CodigoContaContabil(TDatabase *db, qint64 numeroConta, qint64 empresaLocal);

// One movement of the sum of the net amounts and one erp_fin.recebimento_titulo row per
// proposal (each with the movement key and the movement's date). Returns the movement key.
// Raises (EDatabaseError) with nothing written when any statement fails.
qint64 GravaBaixaBanco(TDatabase *db, const QList<Proposta> &propostas, MovimentoBaixa movimento,
                       qint64 empresaLocal);

// One direct settlement row (types D, F, N) in erp_fin.recebimento_fatura.
void GravaBaixaDireta(TDatabase *db, const Proposta &proposta, qint64 empresaLocal);

// Tells the clerk that the settlement just written is done ("Baixa realizada com sucesso."),
// unless it was written inside a caller's transaction (the goods-return wizard's), which still
// decides whether it stays.
void InformaBaixaRealizada(TDatabase *db);

// Sum of the net amounts, in cents.
qint64 TotalLiquido(const QList<Proposta> &propostas);

// The pending titles with these keys (through key list 1), as the proposals need them: fine,
// interest and updated value on the base date (today when it is not valid).
QList<TituloPendente> CarregaPendentes(TDatabase *db, const QList<qint64> &chaves, const QDate &base);

// The financial parameters of a company (account codes turned into account numbers); false
// when the company has no row.
bool CarregaParametros(TDatabase *db, qint64 empresa, ParametrosBaixa &p);

}  // namespace receivables::baixa

namespace receivables::baixa {

// A new title of a conversion (species "NPR" as a rule), held in memory until the conversion is
// confirmed.
struct NovoTituloConversao {
    qint64 chave = 0;  // 0: drawn from erp_fin.sq_titulo_receber on writing (the number too)
    QString numeroTitulo;
    QDate vencimento;
    qint64 valor = 0;  // cents
    qint64 codigoEmpresa = 0, codigoCliente = 0, codigoEmpenho = 0, codigoRepresentante = 0;
    qint64 codigoIndice = 0, idEspecieCobranca = 0, sequencialEspecieTitulo = 0;
    QDate emissao;
    QString observacao;
    qint64 codigoEmpresaLocal = 0;      // 0: the title's company
    qint64 codigoBanco = 0;
    QDate vencimentoOriginal;           // invalid: the due date
    qint64 multa = 0, despesas = 0;     // cents
    double moraDiaria = 0, desconto = 0;  // reais per day; percentage
    QDate dataDesconto;
    QString numeroTituloBanco;
};

// The refusal of a conversion whose totals differ (empty when they agree to the cent).
QString ConfereTotaisConversao(const QList<Proposta> &origens, const QList<NovoTituloConversao> &novos);

// Writes the new titles, the conversion (date, client), one item per origin title and per new
// title, and settles each origin title by a direct settlement row of its proposal's type (the
// conversion type) for its open amount, as one unit of work. Returns the conversion key; the new
// titles' keys are filled in.
qint64 GravaConversao(TDatabase *db, const QDate &data, qint64 codigoCliente, const QList<Proposta> &origens,
                      QList<NovoTituloConversao> &novos);

// Cancels a settlement as one unit of work.
void CancelaBaixaDireta(TDatabase *db, qint64 idRecebimentoFatura);
void CancelaBaixaBanco(TDatabase *db, qint64 movimento);
// A conversion: its origins open again (their settlement rows of a conversion type go) and its
// new titles are deleted with its items and its row. Refused (Exception, nothing written) when a
// new title has a settlement or a boleto.
void CancelaConversao(TDatabase *db, qint64 conversao);
// Takes one title out of a bank movement: the movement is deleted with its last title, and
// otherwise takes the sum of the remaining net amounts.
void RetiraTituloDoMovimento(TDatabase *db, qint64 movimento, qint64 titulo);

}  // namespace receivables::baixa

namespace receivables::baixa {

// "&Baixar" up to the hand-over: the type checked, the refusals of the titles' collection
// species, the company's financial parameters, one client for a conversion, and the proposals
// of the chosen titles at the base date (in memory: nothing is written).
struct PreparoBaixa {
    bool ok = false;
    QString tipo;                 // B, C, V, D, F or N
    QString mensagem;             // the refusal (empty: a silent one)
    bool aviso = false;           // the refusal is a warning, not information or error
    QList<Proposta> propostas;
    QList<TituloPendente> titulos;
};
PreparoBaixa PreparaBaixa(TDatabase *db, int codigoTipoBaixa, const QList<qint64> &chaves, const QDate &base,
                          qint64 empresaLocal, bool devolucaoIntegral = false);

}  // namespace receivables::baixa

namespace receivables::baixa {

// A post-dated cheque of a settlement of type C, held in memory until the settlement is confirmed.
struct ChequeBaixa {
    qint64 chave = 0;  // 0: drawn from erp_fin.sq_cheque_pre on writing
    QString codigoBanco, banco, codigoAgencia, numeroConta, numeroCheque, portador;
    QString codigoEspecie, descricaoEspecie, codigoBarra;
    qint64 valor = 0;  // cents
    QDate vencimentoOriginal, vencimento;
    qint64 codigoCliente = 0, codigoEmpenho = 0, codigoRepresentante = 0;
};

// Where the cheques of a settlement go: the deposit account, the companies and the date.
struct DestinoCheques {
    qint64 sequencialContaCorrente = 0;
    qint64 codigoEmpresa = 0, codigoEmpresaLocal = 0;
    QDate data;
};

// The refusal of a cheque settlement whose cheques do not add up to the receipts (the sums
// compared as they are shown, to the cent); empty when they agree.
QString ConfereTotaisCheque(const QList<Proposta> &recebimentos, const QList<ChequeBaixa> &cheques);
// Several titles are paid by exactly one cheque; one title may be paid by several.
bool PermiteNovoCheque(int recebimentos, int cheques);
// Writes the cheques, one erp_fin.recebimento_titulo_cheque row per receipt and one link per
// (receipt, cheque) pair, as one unit of work. The cheques' keys are filled in; returns the
// receipts' keys.
QList<qint64> GravaBaixaCheque(TDatabase *db, const QList<Proposta> &recebimentos, QList<ChequeBaixa> &cheques,
                               const DestinoCheques &destino, qint64 empresaLocal);
// Cancels the settlement of a cheque (erp_fin.pkg_cheque_pre.excluir) as one unit of work.
void CancelaBaixaCheque(TDatabase *db, qint64 chequePre);

}  // namespace receivables::baixa
