#pragma once
// Collection instructions given to open receivable titles: the pending rows held in memory, the
// checks made before a row is added, the confirmation that writes them (one unit of work; inside
// the goods-return wizard's transaction a savepoint that never commits or rolls back the
// wizard's work) and the goods-return rules (instruction by species, complement, close check).
#include <QDate>
#include <QList>
#include <QString>

class TDatabase;

namespace receivables::baixa {

// One pending instruction row.
struct InstrucaoPendente {
    qint64 titulo = 0;
    QString numeroTitulo, numeroTituloBanco, favorecido;
    QDate vencimento;
    double valor = 0;
    int codigoInstrucao = 0;
    QString descricaoInstrucao;
    QDate data;
    QString complemento, observacao;
    qint64 idEspecieCobranca = 0;      // 0: no change of species
    qint64 sequencialContaCorrente = 0;  // 0: none
};

// An instruction type as the screen needs it.
struct DefinicaoInstrucao {
    bool existe = false;
    bool permitida = false;
    QString descricao, campoModificacao, tipoComplemento;
    bool complemento = false;
};

DefinicaoInstrucao LeInstrucao(TDatabase *db, int codigo);

// Empty when the instruction may be used, else the refusal: "Instrução cobrança inválida !" or the
// missing right with the user and the instruction's description.
QString RecusaInstrucao(const DefinicaoInstrucao &d, const QString &usuario);

// Empty when the complement fits the instruction's type ("D" a date, "N" a number not negative).
QString RecusaComplemento(const QString &tipoComplemento, const QString &complemento);

// The return context the goods-return wizard fills before showing the screen.
struct DadosDevolucao {
    int tipo = 0;
    bool integral = false;
    bool quebraPeso = false;
    double controlaNumeracaoPedido = 0;
    qint64 sequencialPedido = 0;
    qint64 idDevolucaoPedido = 0;
    QString composicao;
    double totalGeral = 0, totalDesconto = 0, totalDesconto2 = 0, totalValorIcmsSt = 0, descontoSobrepreco = 0;
    int codigoInstrucaoIntegral = 0;
};

// Instruction codes of the company's finance parameters used by the return mode.
struct ParametrosInstrucaoDevolucao {
    int parcial = 0, integral = 0, parcialDeposito = 0, integralDeposito = 0;
    int classificacaoSemEnvio = 0, classificacaoComEnvio = 0, outraVendaComEnvio = 0, outraVendaSemEnvio = 0;
};

// The instruction proposed for a collection species in return mode (`atual` when no rule applies).
int InstrucaoDaEspecie(const DadosDevolucao &d, const ParametrosInstrucaoDevolucao &p, bool cobrancaEletronica,
                       int atual);

// A value rounded to cents: truncated cents plus one when the next digit is 5 or more.
double Truncar(double x);

// The complement computed for a title added in return mode (numbers in the Brazilian form).
QString ComplementoDevolucao(const DadosDevolucao &d, double valorAberto, double valor, double abatimento);

// Writes the pending rows. Normal mode: a title of origin "D" moving to a "CO" species of another
// bank has its fine and daily interest recomputed. Return mode (`devolucao`): each instruction
// is tied to the return and nothing is recomputed. All rows or none; returns the keys written.
QList<qint64> ConfirmaInstrucoes(TDatabase *db, const QList<InstrucaoPendente> &pendentes, bool devolucao,
                                 qint64 idDevolucaoPedido);

// Close check of an integral return: empty when nothing is to be asked, else the question.
QString PerguntaFechamentoDevolucao(TDatabase *db, const DadosDevolucao &d);

// Deletes the instructions confirmed in this screen (their keys), also from the return's links.
void ExcluiInstrucoesConfirmadas(TDatabase *db, const QList<qint64> &chaves);

}  // namespace receivables::baixa
