#pragma once
// The two files read at the load-list closing: the boxing line's weight file of each order
// (".EXP", one box a line) and the export warehouse's physical-reception return file (fixed
// width, field positions registered per warehouse).
//
// Both imports read and check every line of every file before anything is written: a malformed
// line stops the import with the file, the line and the field named, and nothing is stored. The
// writes then run in one transaction level of "Data_Base", so an error midway leaves nothing
// behind either.
#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QVariant>

#include <functional>

namespace romaneio {

// Where and why a file was refused.
struct ErroArquivo {
    QString arquivo;  // file name without the folder
    int linha = 0;    // 1-based; 0 for the whole file
    QString campo;    // the field's name, empty for the whole line or file
    QString motivo;
    QString Mensagem() const;
};

// The refusal of an import; nothing was written.
class ArquivoInvalido : public std::exception {
public:
    explicit ArquivoInvalido(ErroArquivo erro);
    const ErroArquivo &Erro() const { return m_erro; }
    const char *what() const noexcept override { return m_texto.constData(); }

private:
    ErroArquivo m_erro;
    QByteArray m_texto;
};

// The text of a file: UTF-8, or the Windows code page when not valid UTF-8. Refused (erro filled,
// false) when it holds NUL bytes or control characters other than tab, CR and LF (a UTF-16 or
// binary file), naming the first line that has one.
bool TextoDoArquivo(const QString &arquivo, const QByteArray &conteudo, QString &texto, ErroArquivo &erro);

// ---- weight files ---------------------------------------------------------------------------------

// One box of a weight file.
struct CaixaPeso {
    int linha = 0;
    qint64 pedido = 0;          // positions 1-6
    QString codigoProduto;      // positions 29-32, as read (trimmed)
    QString textoPeso;          // positions 39-46, e.g. "0012,345"
    double peso = 0;            // net weight, kg
    double pesoEmbalagem = 0;   // positions 48-54
    int quantidade = 0;         // positions 56-58
    QDateTime dataProducao;     // positions 63-75
    QString numeroCaixa;
    QString idLote;
};

// The file name of an order's weight file: the order key "000000" + ".EXP".
QString NomeArquivoPesos(qint64 sequencialPedido);
// The folder the weight files are read from: the workstation setting "Romaneio/PastaArquivoPesos"
// (QSettings), "C:\WINDOWS\TEMP\" when not set.
QString PastaArquivosPesos();

// Reads every line of a weight file (blank lines are skipped). False with erro filled at the
// first malformed line; an empty file is refused as well.
bool LeArquivoPesos(const QString &arquivo, const QByteArray &conteudo, QList<CaixaPeso> &caixas, ErroArquivo &erro);

// Imports the weight files of every active order of the load list from `pasta`: first every file
// must exist (the first missing one is named: "Arquivo: (000123.EXP) para importação não
// Encontrado!!!"), then every line is read and checked (product and order item known), then the
// batches are inserted and the orders' items recomputed in one transaction. Returns the number of
// batches written; raises ArquivoInvalido (nothing written) on a refusal. `status` receives the
// progress texts of the status label.
int ImportaPesosRomaneio(qint64 sequencialRomaneio, const QString &pasta,
                         const std::function<void(const QString &)> &status = {});

// ---- warehouse return files ------------------------------------------------------------------------

struct CampoLayout {
    QString nome;
    int posicaoInicial = 0;  // 1-based
    int tamanho = 0;
};

// The fields of the warehouse's return-file layout, by start position (empty: none registered).
QList<CampoLayout> LayoutRetornoArmazem(qint64 idArmazemExportacao);

// One line of a return file; a field absent from the layout is a null QVariant.
struct LinhaRetorno {
    int linha = 0;
    int caracteres = 0;
    QVariant pedido, produto, peso, codigoBarras, unidade, carga, linhaEntrega;
    double quantidade = 1;  // 1 when the layout has no QUANTIDADE
};

// Reads every line of a return file by the layout (blank lines skipped). Refuses an empty file,
// an order key or product code that is not a whole number, and a quantity or weight that is not
// a number ('.' decimal; a blank value reads 0).
bool LeArquivoRetorno(const QString &arquivo, const QByteArray &conteudo, const QList<CampoLayout> &layout,
                      QList<LinhaRetorno> &linhas, ErroArquivo &erro);

struct ResultadoRetorno {
    int linhas = 0;             // lines stored in erp_ven.temp_remessa_armazenagem
    int inconsistencias = 0;
    int obrigatorias = 0;       // obligatory inconsistencies: the file was stored, not applied
    bool aplicado = false;      // erp_ven.pkg_romaneio.importacao_remessa ran
};

// Stores the file in the load list, checks each line and each order/product total through
// erp_ven.pkg_romaneio.valida_arquivo_remessa and, without obligatory inconsistencies, applies it;
// all in one transaction level. ArquivoInvalido (nothing written) for a malformed file.
ResultadoRetorno ImportaRetornoArmazem(qint64 sequencialRomaneio, const QString &arquivo, const QByteArray &conteudo,
                                       const QList<CampoLayout> &layout);
// Undoes an import (erp_ven.pkg_romaneio.desfazer_importacao_remessa), committed at once.
void DesfazImportacaoRetorno(qint64 sequencialRomaneio);

}  // namespace romaneio
