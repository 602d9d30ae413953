#pragma once
// The boleto generation run over receivable titles: for each title, its our-number from the
// database, the boleto computed and rendered to a PDF file in the user's private temporary
// folder, the file stored in erp_fin.titulo_receber_boleto with its instruction lines, and the
// typeable line written into the title; at the end the files can be merged into one PDF.
//
// Transactions: every database step runs inside a nested transaction of the "Data_Base"
// session (a savepoint when the caller has a transaction open), so the run never commits the
// caller's work and a caller's rollback leaves no boleto row. Without an open transaction each
// title commits by itself. The files are rendered on worker threads while the next titles are
// read; each title is stored, in list order, in a transaction of its own with its file.
//
// Failures: a title that cannot get a boleto (no bank or account, not approved, data that does
// not fit the bank's fields, a file that cannot be written) is reported in its result and the
// run goes on with the next title; an our-number that cannot be drawn stops the run and is
// reported, since every later title would draw from the same range.
#include <QDateTime>
#include <QHash>
#include <QSet>
#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class QSqlQuery;

class TDatabase;

namespace erp::boleto {

struct TResultadoTitulo {
    qint64 Titulo = 0;
    bool Gerado = false;
    QString Erro;            // why no boleto was made
    QString Arquivo;         // PDF path (private temporary folder)
    QString NossoNumero;
    QString LinhaDigitavel;  // 47 digits
    QString CodigoBarras;    // 44 digits
    bool DivergenciaHomologacao = false;  // stopped by the homologation check
    bool EmailEnfileirado = false;
    QString AvisoEmail;      // missing e-mail configuration or addresses
    bool Reutilizado = false;  // the stored boleto was used (Arquivo: its copy), nothing generated
    bool Coletado = true;      // Arquivo goes to the final print
};

struct TResultadoGeracao {
    QList<TResultadoTitulo> Titulos;
    bool Interrompida = false;  // stopped by an our-number failure
    QString ErroNossoNumero;
    QStringList Avisos;          // homologation warnings shown to the user
    // The last title decides (EnviaBoletoApenasSeNaoExistir 1: false when it already had a boleto).
    bool ImpressaoFinal = true;
    int Gerados() const;
    QStringList Arquivos() const;  // the generated files, in title order
    QStringList Coletados() const; // generated or reused files of the collected titles, for the final print
    QString Relatorio() const;     // one line per failing title, and the stop reason
};

enum class TOperacaoBoleto { opEnviar, opReenviar, opVisualizar };

class TGeracaoBoleto {
public:
    explicit TGeracaoBoleto(TDatabase *database);

    QString Origem = QStringLiteral("M");  // "A" billing, "M" manual
    QString Justificativa;
    bool Enviar = false;      // queue the boleto e-mail of each generated title
    // Called from the receivable-title screens: each title is checked against the homologated
    // boleto parameters of its account and species; a title whose parameters diverge gets no
    // boleto (the divergences stay for the report, ExisteDivergenciaHomologacao).
    bool TelaTitulo = false;
    // False: a title that already has a stored boleto uses it instead of a new one; with
    // Operacao "N" the stored copy is e-mailed again (Enviar).
    bool Regerar = true;
    // The value of the boleto: 0 the title's value, 1 its open value (now, or at DataBase for a
    // foreign-currency title), 2 its updated value at DataBase, which is then the due date.
    int OpcaoValor = 0;
    QDateTime DataBase;
    QString Operacao = QStringLiteral("I");  // "N" send, "I" print, "V" view
    // 1: a title that already has a stored boleto is not collected for the final print.
    int EnviaBoletoApenasSeNaoExistir = 0;
    // Lets titles whose approval situation is not "A" through.
    bool SomenteLinhaDigitavel = false;
    int Imprimir = 1;      // 1: the final print goes to the printer; 0: it is opened
    int Faturamento = 0;   // 1: the billing desk; no final print
    // Not 0: the boleto belongs to that credit-bureau (Serasa PEFIN) item and is stored on the item
    // (file, typeable line, instruction lines, place of payment) instead of on the title: no
    // titulo_receber_boleto row, the title's typeable line untouched, no e-mail queued.
    qint64 IdSerasaPefinItem = 0;
    // Called before each title and once at the end: titles done, total.
    std::function<void(int feitos, int total)> Progresso;

    TResultadoGeracao Gerar(const QList<qint64> &titulos);

    // The callers' contract: with Origem "A" the open titles of the invoices in key list 9
    // (erp.clausula_in), ordered by invoice and title; otherwise the titles in key list 10, in
    // title order. An empty selection raises "Não há boletos a serem impressos!".
    TResultadoGeracao GerarDaListaDeChaves();

    // The boletos of the invoices in key list 9 (billing desk, document console): stored boletos
    // reused (opVisualizar prints them; opEnviar and opReenviar e-mail them again), the others
    // generated, then the collected files printed or opened unless Faturamento is 1. False when
    // a title failed or the final print failed; no title raises "Não há boletos a serem impressos!".
    bool GerenciarGeracaoBoleto(TOperacaoBoleto operacao, bool enviar, bool somenteLinhaDigitavel,
                                TResultadoGeracao *resultado = nullptr);
    // The print button: the boletos of the invoices in key list 9 (their our-numbers drawn)
    // rendered and printed (Imprimir 1) or opened, without storing them or writing the typeable
    // line. False when a title failed.
    bool ImpressaoLaser(TResultadoGeracao *resultado = nullptr);
    // Merges the generated files of a run into one PDF in the private temporary folder and
    // answers its path (MesclaPDFs); raises when there is no file.
    static QString MesclaBoletos(const TResultadoGeracao &resultado);

    // The stored file name of a boleto: "Tit" + our-number + document number + the date and
    // time + ".pdf", each part reduced to characters that are safe in a base name.
    static QString NomeArquivoBoleto(const QString &nossoNumero, const QString &numeroDocumento,
                                     const QDateTime &quando);

private:
    QString verificaTitulo(qint64 titulo);
    // Why a title not approved has no boleto: its outgoing invoice's NF-e not authorised, or else
    // the title's own approval (pending, waiting, refused).
    QString motivoNaoAprovado(qint64 titulo);
    // The refusal of a title with no bank, naming its invoice when it has one.
    QString semBanco(qint64 titulo, const QString &numeroTitulo);
    bool m_registradoApi = false;  // the last verificaTitulo registered the title through the web API
    bool verificaHomologacao(qint64 titulo, QString &aviso);  // true: divergent  // why the title cannot have a boleto, or ""
    // A title's boleto in two steps: its row read and the boleto computed and named (preparaTitulo),
    // then, once its file is rendered, the file stored with the title (gravaTitulo).
    struct TPreparo;
    TPreparo preparaTitulo(qint64 titulo);
    TResultadoTitulo gravaTitulo(TPreparo &p, const QByteArray &pdf);
    QSet<QString> m_nomesReservados;  // files named in the run whose rendering may not have ended
    // The statement of `sql` on the run's connection, prepared on its first use and kept for the
    // run's other titles; the caller binds every placeholder again.
    QSqlQuery &preparada(const QString &sql);
    TDatabase *m_db;
    QHash<QString, std::shared_ptr<QSqlQuery>> m_preparadas;
    bool m_semGravar = false;
};

}  // namespace erp::boleto
