#pragma once
// The expedition file: customers who ask for it in their preferences receive, for every invoice
// shipped to them, the expedition data of the invoice in a layout of their own (fixed width, text
// separated by ";", "|" or ",", JSON, or CSV with a header), queued as one e-mail notification per
// billing address with the file attached (erp.notificacao, sent by another process).
//
// The layout's fields name columns of the expedition data view; only columns the view has are
// read (the names never reach the SQL text otherwise), under positional aliases.
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>

class TF_eDoc;
class TQuery;

namespace edoc {

// One cell source: the field's name in the layout (DESCRICAO), its format, its value and whether
// the column is numeric.
struct TCelulaExpedicao {
    QString nome;
    QString formato;
    QVariant valor;
    bool numerico = false;
};
using TLinhaExpedicao = QList<TCelulaExpedicao>;

class TArquivoExpedicao {
public:
    explicit TArquivoExpedicao(TF_eDoc &console) : m_console(console) {}

    // Over the selection (ID_ENTIDADE_DEST, ID_NOTA_FISCAL, NOME_DEST, CODIGO_EMPRESA,
    // NUMERO_DOCUMENTO): the file of each invoice whose receiver asks for it.
    void enviarArquivoExpedicao(TQuery *selecao);

    // The file's text of the rows in the layout kind ("T", "P", "F", "I", "J", "E"; lines end with
    // CR LF); empty for any other kind. Raises on a value its format cannot take.
    QString conteudo(const QList<TLinhaExpedicao> &linhas, const QString &tipo);
    static QString extensao(const QString &tipo);  // ".txt", ".json", ".csv"; empty: no file

    bool vExisteAutoTexto = false;
    int FcontrolaExibicaoMSGExpedicao = 0;

private:
    void gerarArquivoExpedicao(qint64 layout, const QString &numero, qint64 empresa, qint64 idNota, qint64 entidade,
                               qint64 pedido);
    void notificarArquivoExpedicao(const QString &arquivo, const QString &email, qint64 empresa, const QString &numero,
                                   const QString &idNota, qint64 pedido);
    QString regraNumero(const TCelulaExpedicao &c);
    QString regraTexto(const TCelulaExpedicao &c);
    QString dataOuMascara(const QString &texto, const TCelulaExpedicao &c, bool comMascara);
    QString m_celulaAtual;  // position + " - " + name of the cell being formatted
    TF_eDoc &m_console;
};

// A VCL edit mask applied to a text (the part before the first ";" is the mask; "0", "9", "#",
// "L", "l", "A", "a", "C", "c" take the next character of the text, a blank when it has none;
// "\" makes the next character literal; any other character is written as it stands).
QString FormataMascaraEdicao(const QString &mascara, const QString &texto);

}  // namespace edoc
