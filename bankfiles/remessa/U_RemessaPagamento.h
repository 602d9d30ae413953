#pragma once
// The frame shared by the supplier-payment remittance writers: their one argument
// ParametrosRemessaPagamento, the library-wide state of the run under way, and the shared
// routines (padding, check digit of a boleto bar code, problem log, file check, file name,
// batch marking).
#include <QByteArray>
#include <QDate>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QtGlobal>

class TQuery;
class TCheckCGC;
class TCheckCPF;

// The file dialog a writer offers when the remittance file already exists.
class TOpenDialogRemessa {
public:
    virtual ~TOpenDialogRemessa() = default;
    QString FileName;                         // set before Execute; the chosen path after it
    QString DefaultExt = QStringLiteral("REM");
    virtual bool Execute() = 0;               // true when the user confirmed a name
};

// The one argument of every remittance writer, built afresh by the host for each call.
struct ParametrosRemessaPagamento {
    TQuery *Q_Pagamento = nullptr;   // open, one row of erp_fin.v_pagamento_eletronico (+ DATA_PAGAMENTO_ARQUIVO)
    TQuery *Q_Parametro = nullptr;   // open, zero or one row: bank, account and company parameters
    QString SqlArquivo;              // SQL of the item query; ends where an outer WHERE may follow
    TQuery *Q_Arquivo = nullptr;     // the item query (the writer sets its SQL and opens it)
    TQuery *Q_Remessa = nullptr;     // next file number of a payment date (:data -> remessa)
    TQuery *Q_Lote = nullptr;        // lotes of the batch (:sequencial_pagamento)
    TOpenDialogRemessa *OpenDialog1 = nullptr;
    TCheckCGC *CheckCGC1 = nullptr;
    TCheckCPF *CheckCPF1 = nullptr;
    // Written back by the writer.
    double ValorGerado = 0;        // sum of the payment values written
    double ValorPagamento = 0;     // total the file must add up to
    double RegistrosControle = 0;  // header and trailer records written
    double RegistrosGerados = 0;   // records written
};

// ---- State of the run under way (one run at a time in the library) ----
extern QString ArquivoRemessa;       // path of the file being written
extern double QuantidadeDetalhes;    // detail records written
extern int ErroRemessa;              // 1 once the run found a problem
extern qint64 ExecucaoRemessa;       // id of the run; keys its rows of erp_fin.log_remessa_pagfor
extern QString ProgramaRemessa;      // program tag of the writer's statements, e.g. "7863"

// ---- Text and number routines ----
// n - length zeros, then the text; a text of n or more characters comes back unchanged.
QString CompletaZerosEsquerda(const QString &texto, int n);
// The text, then n - length blanks; a text of n or more characters comes back unchanged.
QString CompletaEspacosDireita(const QString &texto, int n);
// The digits of the text read as a number, at least eight digits with leading zeros
// ("12.345-6" -> "00123456"; no digits -> "00000000").
QString FormataNumero8(const QString &texto);
// General check digit (position 5) of a 44-digit boleto bar code, FEBRABAN modulo 11: the
// trimmed text cut to 44 and right-padded with "0"; non-digits count as 0; 1 when the
// remainder is 0, 1 or 10, else 11 - remainder.
int CalculaDVCodigoBarras(const QString &codigoBarras);
// Due factor of a boleto bar code (FEBRABAN): days from 07/10/1997, restarting at 1000 on
// 22/02/2025 (so it always has four digits).
int FatorVencimento(const QDate &vencimento);

// ---- Problem log ----
// Records one problem of the run (ExecucaoRemessa) in erp_fin.log_remessa_pagfor through the
// database's autonomous session: the row survives whatever the caller's transaction does, and
// nothing pending on the shared connection is committed by it.
void RegistraLogRemessaPagfor(const QString &observacao, qint64 sequencialTituloPagar,
                              qint64 codigoFornecedor);
// Starts a run: a new ExecucaoRemessa, ErroRemessa 0, the writer's program tag.
void IniciaExecucaoRemessa(const QString &programa);
// Number of problems logged by the run.
int ProblemasExecucaoRemessa();

// ---- File check ----
struct ContagemRemessa {
    double valorGerado = 0, valorPagamento = 0, registrosControle = 0, registrosGerados = 0;
    double quantidadeDetalhes = 0;
};
// The messages of the check of a written file (lines without their CR LF), in the order they
// are shown; empty when the file passes. Raises EConvertError when a checked header or
// trailer column holds no number.
QStringList VerificaLinhasRemessa(const QList<QByteArray> &linhas, int banco,
                                  const QString &leiaute, const ContagemRemessa &contagem);
// Reads ArquivoRemessa back and shows each message of VerificaLinhasRemessa (information box);
// any message sets ErroRemessa to 1.
void ValidaTamanhoLinhasRemessa(ParametrosRemessaPagamento &p);

// ---- File name ----
// "PG" + day + month of `hoje` + remessa padded to two digits ("PG070303"; 100 -> "PG0703100").
QString NomePuroRemessa(const QDate &hoje, int remessa);

// ---- The file of a run ----
// The path under which a path as built or chosen is written: its folder as given, its file name
// in upper case. The existing-file question asks about this path.
QString CaminhoGravadoRemessa(const QString &caminho);

// The remittance file of a run. It is written under a temporary name in the folder of its final
// path (a hidden name whose extension is not the remittance's) and takes its final name only in
// ConcluiRemessa, together with the marking of the batch: a file under a batch's file name
// always means "sent". Every record goes through cnab::paraAnsiAproximado and gets CR LF; every
// write and the close are checked and a failure raises Exception naming the final path.
// Destroyed before it is concluded, it removes what it wrote. ArquivoRemessa names the
// temporary file while the file is being written and checked.
class ArquivoRemessaGravacao {
public:
    // Creates the temporary file; raises Exception when it cannot. Leftovers of this class's
    // temporary names in the folder (a run that crashed while writing) are removed first: those
    // no live run holds (each run keeps a lock on its own) and untouched for a minute.
    explicit ArquivoRemessaGravacao(const QString &caminhoFinal);
    ~ArquivoRemessaGravacao();
    ArquivoRemessaGravacao(const ArquivoRemessaGravacao &) = delete;
    ArquivoRemessaGravacao &operator=(const ArquivoRemessaGravacao &) = delete;

    void grava(const QString &registro);  // one record and its CR LF
    void fecha();                         // writes out and closes (once); raises on failure
    const QString &caminhoFinal() const { return m_final; }
    const QString &caminhoTemporario() const { return m_temporario; }
    bool falhouGravacao() const { return m_falhou; }  // a write, write-out or close failed
    // Gives the closed file its final name, never replacing a file of that name (raises then),
    // and drops the temporary name.
    void publica();
    // Removes the file under its final name again (a marking that did not commit).
    void retira();

private:
    QString m_final, m_temporario;
    int m_fd = -1;
    bool m_publicado = false;
    bool m_falhou = false;
};

// Step 13 for a run that wrote `arquivo`: in one transaction, the sequence of the parameter
// rows, the batch's NOME_ARQUIVO and SITUACAO 'E' (only while the batch is still approved:
// otherwise Exception, nothing marked and no file), the file's final name, the commit; then
// "Arquivo <final path> gerado !". Any failure leaves the batch unmarked and no file.
void ConcluiRemessa(ParametrosRemessaPagamento &p, bool somenteContaDoLote, ArquivoRemessaGravacao &arquivo,
                    const QString &nomePuro);

// A run stopped by `erro`: the cause first. When the file itself could not be written (a full
// disk, a folder gone) the cause is shown alone: what a check of the part written would find only
// follows from it. Otherwise (a value that does not fit its field) the check's findings on the
// part written follow.
void RelataFalhaGravacaoRemessa(ParametrosRemessaPagamento &p, const ArquivoRemessaGravacao &arquivo,
                                const QString &erro);

// ---- Steps of a writer's run on the host's queries ----
// Step 1: Q_Arquivo gets SqlArquivo (followed by `linhasExtras`) and is opened with
// :sequencial_pagamento and :data_pagamento of Q_Pagamento (and `outros` by name) bound.
void AbreItensRemessa(ParametrosRemessaPagamento &p, const QStringList &linhasExtras = {},
                      const QList<QPair<QString, QString>> &outros = {});
// Checks 1 and 2 of every writer on the current item row: a settled title, and (when
// validarCnpjCpf) the supplier's CPF or CNPJ check digits. Messages in order.
QStringList ValidaItemComumRemessa(ParametrosRemessaPagamento &p, bool validarCnpjCpf);
// The switch validar_cnpj_cpf of erp.config_erp equals 1.
bool ValidarCnpjCpfRemessa();
// Step 5: when the run logged problems, shows the problem report and
// "Envio do arquivo cancelado !" and stops silently (EAbort).
void TestaProblemasRemessa(ParametrosRemessaPagamento &p);
// Steps 6 to 9: the directory (or the error and a silent stop), the next file number, the file
// name and the existing-file dialog (cancel: silent stop). Returns the path as built or
// chosen; `nomePuro` gets the name without folder and extension.
QString EscolheArquivoRemessa(ParametrosRemessaPagamento &p, const QString &extensao, QString &nomePuro);
// Step 13, in one transaction (a savepoint inside the caller's): the sequence of the
// parameter rows (every row, or only the batch account's), the batch's NOME_ARQUIVO and
// SITUACAO 'E' (only while it is still approved: otherwise Exception and nothing changes); then
// "Arquivo <path> gerado !". Writers that write through ArquivoRemessaGravacao call ConcluiRemessa.
void MarcaRemessaEnviada(ParametrosRemessaPagamento &p, bool somenteContaDoLote, const QString &caminho,
                         const QString &nomePuro);
