// The expedition file of the customers who ask for it, queued as e-mail notifications.
#include "U_eDocArquivoExpedicao.h"

#include "DateTime.h"
#include "Exceptions.h"
#include "Forms.h"
#include "TField.h"
#include "TQuery.h"
#include "U_ERP_Arquivos.h"
#include "U_Notify.h"
#include "U_eDoc.h"

#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QJsonValue>
#include <QRegularExpression>

namespace edoc {

namespace {

const QString CRLF = QStringLiteral("\r\n");

// Case-sensitive, so a layout description must begin exactly with "Texto Fixo", "Data" or "Zeros"
// to get its special treatment.
bool comeca(const QString &nome, const char *prefixo) { return nome.startsWith(QLatin1String(prefixo)); }
// Matches HORA anywhere in the name and in any case, unlike the prefix tests. Where both apply,
// the order of the tests in the callers decides.
bool hora(const QString &nome) { return nome.toUpper().contains(QLatin1String("HORA")); }

// A text that reads as a date (dd/mm/yyyy, with or without the time).
bool comoData(const QString &texto, QDateTime &data)
{
    // The whole trimmed text must match one of the patterns: "05/03/2024 14:30" passes, while
    // "05/03/2024 x" fails all three. After a false return, data holds an invalid value and must
    // not be used.
    const QString t = texto.trimmed();
    for (const char *f : {"dd/MM/yyyy HH:mm:ss", "dd/MM/yyyy HH:mm", "dd/MM/yyyy"}) {
        data = QDateTime::fromString(t, QString::fromLatin1(f));
        if (data.isValid())
            return true;
    }
    return false;
}

// Turns a database value into the text form that comoData can read back, so a date column still
// reaches the cell's own format later on. Null gives an empty string.
QString textoDe(const QVariant &v)
{
    if (v.isNull())
        return {};
    // Midnight counts as a date without a time: 05/03/2024 00:00:00 becomes "05/03/2024". The
    // leading space in the removed text limits the match to the time part.
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime().toString(QStringLiteral("dd/MM/yyyy HH:mm:ss")).remove(QStringLiteral(" 00:00:00"));
    if (v.typeId() == QMetaType::QDate)
        return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    return v.toString();
}

QString jsonTexto(const QString &s)
{
    QString r = QStringLiteral("\"");
    for (const QChar c : s) {
        if (c == QLatin1Char('"') || c == QLatin1Char('\\'))
            r += QLatin1Char('\\') + c;
        else if (c.unicode() < 0x20)
            r += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
        else
            r += c;
    }
    return r + QLatin1Char('"');
}

}  // namespace

// Lays the text into an edit mask from left to right. Placeholders take the next character without
// checking its kind, and other mask characters are copied. With mask "00/00/0000" the text
// "05032024" gives "05/03/2024". Text beyond the last placeholder is dropped.
QString FormataMascaraEdicao(const QString &mascara, const QString &texto)
{
    // Only the part before the first semicolon is the pattern; the option sections after it are
    // ignored.
    const QString m = mascara.section(QLatin1Char(';'), 0, 0);
    QString r;
    qsizetype p = 0;
    for (qsizetype i = 0; i < m.size(); ++i) {
        const QChar c = m.at(i);
        // A backslash makes the next mask character a literal, so an escaped 0 is printed and
        // takes nothing from the text. A backslash at the very end has nothing to escape and is
        // copied itself.
        if (c == QLatin1Char('\\') && i + 1 < m.size()) {
            r += m.at(++i);
        } else if (QStringLiteral("09#LlAaCc").contains(c)) {
            // Short text is filled with spaces, which keeps the literals in place and the length
            // fixed: mask "000.000" with "12345" gives "123.45" and one space.
            r += p < texto.size() ? texto.at(p++) : QLatin1Char(' ');
        } else if (c == QLatin1Char('>') || c == QLatin1Char('<') || c == QLatin1Char('!')) {
            // case and alignment switches: no character of their own
        } else {
            r += c;
        }
    }
    return r;
}

// Doubles as the test for a known file type. An empty result makes conteudo return nothing and
// gerarArquivoExpedicao stop before it touches the disk.
QString TArquivoExpedicao::extensao(const QString &tipo)
{
    if (tipo == QLatin1String("T") || tipo == QLatin1String("P") || tipo == QLatin1String("F") || tipo == QLatin1String("I"))
        return QStringLiteral(".txt");
    if (tipo == QLatin1String("J"))
        return QStringLiteral(".json");
    if (tipo == QLatin1String("E"))
        return QStringLiteral(".csv");
    return {};
}

QString TArquivoExpedicao::regraNumero(const TCelulaExpedicao &c)
{
    if (c.valor.isNull() && c.formato.startsWith(QLatin1Char('9')))
        return QStringLiteral(" ");
    return m_console.formataValorMascara(c.formato, c.valor.toDouble());
}

// Last formatting step for text cells. It looks at the text and not at the cell name, so any value
// that reads as a date, even a fixed text, is rewritten with the cell's format. The date test
// comes before the edit mask, which is used only if comMascara is set and the format has a 9.
QString TArquivoExpedicao::dataOuMascara(const QString &texto, const TCelulaExpedicao &c, bool comMascara)
{
    QDateTime data;
    if (comoData(texto, data))
        return FormatDateTime(c.formato, QDateTimeToDateTime(data));
    if (comMascara && c.formato.contains(QLatin1Char('9')) && !comeca(c.nome, "Texto Fixo"))
        return FormataMascaraEdicao(c.formato, texto);
    return texto;
}

// Picks the text by cell name first and by format second. The order matters: a name such as "Data
// Hora" takes the date branch, and a fixed text whose format starts with 0 is never parsed as a
// number. The result then goes through dataOuMascara with the mask allowed.
QString TArquivoExpedicao::regraTexto(const TCelulaExpedicao &c)
{
    QString t;
    if (comeca(c.nome, "Texto Fixo"))
        t = c.formato;
    else if (comeca(c.nome, "Data"))
        t = textoDe(c.valor);
    else if (hora(c.nome))
        t = m_console.formataDataMascara(textoDe(c.valor), c.formato);
    else if (c.formato.startsWith(QLatin1Char('0')) || c.formato.startsWith(QLatin1Char('9'))) {
        // Null counts as 0, and a decimal comma is accepted: "12,5" is read as 12.5. An empty but
        // non-null text, or one with a thousands point such as "1.234,50", does not parse and
        // raises the exception, which gerarArquivoExpedicao reports with the name of the cell.
        bool ok = true;
        const double v = c.valor.isNull() ? 0 : textoDe(c.valor).replace(QLatin1Char(','), QLatin1Char('.')).toDouble(&ok);
        if (!ok)
            throw Exception(QStringLiteral("'%1' não é um número válido").arg(textoDe(c.valor)));
        t = m_console.formataValorMascara(c.formato, v);
    } else
        t = m_console.completaComEspacos(c.formato, c.valor);
    return dataOuMascara(t, c, true);
}

// Renders all rows as one string in the layout's file type. Before a cell is formatted its name
// goes into m_celulaAtual, so that an exception thrown on the way can be traced to the cell by
// gerarArquivoExpedicao.
QString TArquivoExpedicao::conteudo(const QList<TLinhaExpedicao> &linhas, const QString &tipo)
{
    QString s;
    if (extensao(tipo).isEmpty())
        return s;
    if (tipo == QLatin1String("J")) {
        QStringList objetos;
        for (const TLinhaExpedicao &l : linhas) {
            QStringList membros;
            for (const TCelulaExpedicao &c : l) {
                m_celulaAtual = c.nome;
                QString v;
                if (c.numerico) {
                    // Fifteen significant digits hide binary rounding noise, so 0.1 + 0.2 is
                    // written as 0.3. QString::number uses a point whatever the locale, as JSON
                    // requires. Null becomes 0.
                    v = QString::number(c.valor.isNull() ? 0.0 : c.valor.toDouble(), 'g', 15);
                } else {
                    // A fixed text has its content in the format, not in the value. Edit masks are
                    // switched off for JSON, but dates are still rewritten with the cell's format.
                    const QString t = comeca(c.nome, "Texto Fixo") ? c.formato : textoDe(c.valor);
                    v = jsonTexto(dataOuMascara(t, c, false));
                }
                membros << jsonTexto(c.nome) + QLatin1Char(':') + v;
            }
            objetos << QLatin1Char('{') + membros.join(QLatin1Char(',')) + QLatin1Char('}');
        }
        // With no rows this gives an empty array, "[]", followed by the line end.
        return QLatin1Char('[') + objetos.join(QLatin1Char(',')) + QLatin1Char(']') + CRLF;
    }
    // The heading line takes its names from the first row, which works because the rows are all
    // built from the same field list. No rows means no heading either.
    if (tipo == QLatin1String("E") && !linhas.isEmpty()) {
        QStringList nomes;
        for (const TCelulaExpedicao &c : linhas.first())
            nomes << c.nome;
        s += nomes.join(QLatin1Char(';')) + CRLF;
    }
    // Types F and E get an empty separator here: F cells run together without one, and E cells are
    // joined with a semicolon at the end of the row.
    const QString sep = tipo == QLatin1String("P") ? QStringLiteral(";")
                        : tipo == QLatin1String("I") ? QStringLiteral("|")
                        : tipo == QLatin1String("T") ? QStringLiteral(",")
                                                     : QString();
    for (const TLinhaExpedicao &l : linhas) {
        QStringList celulas;
        for (qsizetype i = 0; i < l.size(); ++i) {
            const TCelulaExpedicao &c = l.at(i);
            // The position is counted from 1, so the third cell is reported as "3 - " and its
            // name.
            m_celulaAtual = QString::number(i + 1) + QStringLiteral(" - ") + c.nome;
            QString t;
            // Fixed-width cells are not trimmed, because their padding is what keeps the columns
            // aligned.
            if (tipo == QLatin1String("F")) {
                t = c.numerico ? regraNumero(c) : regraTexto(c);
            } else if (tipo == QLatin1String("E")) {
                t = c.numerico ? regraNumero(c) : regraTexto(c).trimmed();
            } else if (i == 0 && tipo != QLatin1String("T")) {
                t = (c.numerico ? regraNumero(c) : regraTexto(c)).trimmed();
            } else if (tipo == QLatin1String("T")) {
                if (c.numerico) {
                    t = regraNumero(c);
                } else {
                    // The comma is the separator of type T, so commas in a column's text become
                    // points: "12,5" is written as "12.5". Fixed texts and zeros come from the
                    // format, since they have no value.
                    if (comeca(c.nome, "Texto Fixo") || comeca(c.nome, "Zeros"))
                        t = c.formato;
                    else if (hora(c.nome))
                        t = m_console.formataDataMascara(textoDe(c.valor), c.formato);
                    else
                        t = textoDe(c.valor).replace(QLatin1Char(','), QLatin1Char('.'));
                    t = dataOuMascara(t, c, false);
                }
                // Later cells also have commas replaced after formatting, as masks can bring in
                // new ones; the separator is added after that so it survives. Trimming comes last
                // and cuts only the right side: a null number shown as " " ends up as a bare ",",
                // while spaces between the comma and a value stay.
                t = i == 0 ? t.trimmed() : (sep + QString(t).replace(QLatin1Char(','), QLatin1Char('.'))).trimmed();
            } else {  // "P" and "I", later cells
                if (c.numerico) {
                    t = regraNumero(c);
                } else {
                    // A separator inside a fixed text is turned into a space, otherwise the text
                    // would be read as two columns.
                    if (comeca(c.nome, "Texto Fixo")) {
                        t = c.formato;
                        t.replace(sep, QStringLiteral(" "));
                    } else if (hora(c.nome))
                        t = m_console.formataDataMascara(textoDe(c.valor), c.formato);
                    else if (comeca(c.nome, "Zeros"))
                        t = c.formato;
                    else
                        t = textoDe(c.valor).replace(QLatin1Char(','), QLatin1Char('.'));
                    // Unlike type T, the edit mask applies here. The text is trimmed before the
                    // separator is added, so no spaces are left on either side of it; numbers keep
                    // their leading spaces.
                    t = dataOuMascara(t, c, true).trimmed();
                }
                t = (sep + t).trimmed();
            }
            celulas << t;
        }
        s += celulas.join(tipo == QLatin1String("E") ? QStringLiteral(";") : QString()) + CRLF;
    }
    return s;
}

// Goes through the selected invoices and makes a file for those whose customer has the option on
// and a usable layout. The flag FcontrolaExibicaoMSGExpedicao is reset for each row, then set or
// cleared by the two methods below, so after the loop it describes the last row alone.
void TArquivoExpedicao::enviarArquivoExpedicao(TQuery *selecao)
{
    TF_eDoc &f = m_console;
    bool primeiro = true;
    for (selecao->First(); !selecao->Eof(); selecao->Next()) {
        FcontrolaExibicaoMSGExpedicao = 0;
        const qint64 entidade = selecao->FieldByName(QStringLiteral("ID_ENTIDADE_DEST"))->AsLargeInt();
        TQuery pref;
        pref.SQL.SetText(QStringLiteral(
            "SELECT /*PRG#8339*/ C.ENVIAR_ARQUIVO_EXPEDICAO_EMAIL, C.ID_LAYOUT_ARQUIVO_EXP_REC\n"
            "  FROM ERP_FIN.CLIENTE C JOIN ERP_VEN.ENTIDADE E ON E.ID_ENTIDADE = C.ID_ENTIDADE\n"
            " WHERE C.ID_ENTIDADE = :ID_ENTIDADE"));
        pref.ParamByName(QStringLiteral("ID_ENTIDADE"))->SetAsLargeInt(entidade);
        pref.Open();
        // A missing customer row gives layout 0, and the invoice is then skipped by the
        // pref.IsEmpty() test further down.
        const qint64 layout = pref.IsEmpty() ? 0 : pref.FieldByName(QStringLiteral("ID_LAYOUT_ARQUIVO_EXP_REC"))->AsLargeInt();
        // Returns a row only when the layout cannot be used: 'A' if it is inactive, 'B' if it is
        // active but not of the expedition type. An inactive layout of the wrong type is reported
        // as inactive. This check runs before the customer's send option is looked at.
        TQuery estado;
        estado.SQL.SetText(QStringLiteral(
            "SELECT CASE WHEN NVL(ATIVO, 0) = 0 THEN 'A' ELSE 'B' END AS QUERY FROM ERP_VEN.LAYOUT_ARQUIVO_EXP_REC\n"
            " WHERE ID_LAYOUT_ARQUIVO_EXP_REC = :ID AND (NVL(ATIVO, 0) = 0 OR NVL(EXPEDICAO, 0) = 0)"));
        estado.ParamByName(QStringLiteral("ID"))->SetAsLargeInt(layout);
        estado.Open();
        if (!estado.IsEmpty()) {
            f.exibirLog(QStringLiteral("Arquivo Expedição não enviado porque o Layout %1 parametrizado nas Preferências do Cliente %2 %3")
                            .arg(layout)
                            .arg(entidade)
                            .arg(estado.FieldByName(QStringLiteral("QUERY"))->AsString() == QLatin1String("A")
                                     ? QStringLiteral("não está Ativo.")
                                     : QStringLiteral("não é do tipo Expedição.")),
                        clRed);
            continue;
        }
        if (pref.IsEmpty() || pref.FieldByName(QStringLiteral("ENVIAR_ARQUIVO_EXPEDICAO_EMAIL"))->AsInteger() != 1)
            continue;
        // The progress lines are logged once, at the first invoice that passes the checks, so a
        // run with nothing to send stays silent.
        if (primeiro) {
            f.exibirLog(QStringLiteral("Configurando Layout Da Expedição para envio de email..."));
            f.exibirLog(QStringLiteral("Carregando parâmetros..."));
            primeiro = false;
        }
        TQuery pedido;
        pedido.SQL.SetText(QStringLiteral(
            "SELECT P.NUMERO_PEDIDO FROM ERP_MAT.NOTA_SAIDA N JOIN ERP_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = N.SEQUENCIAL_PEDIDO\n"
            " WHERE N.ID_NOTA_FISCAL = :ID"));
        pedido.ParamByName(QStringLiteral("ID"))->SetAsLargeInt(selecao->FieldByName(QStringLiteral("ID_NOTA_FISCAL"))->AsLargeInt());
        pedido.Open();
        // An invoice without an order passes 0, which then replaces the order placeholder in the
        // subject and the message.
        gerarArquivoExpedicao(layout, selecao->FieldByName(QStringLiteral("NUMERO_DOCUMENTO"))->AsString(),
                              selecao->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsLargeInt(),
                              selecao->FieldByName(QStringLiteral("ID_NOTA_FISCAL"))->AsLargeInt(), entidade,
                              pedido.IsEmpty() ? 0 : pedido.FieldByName(QStringLiteral("NUMERO_PEDIDO"))->AsLargeInt());
    }
    if (FcontrolaExibicaoMSGExpedicao == 1 && vExisteAutoTexto)
        f.exibirLog(QStringLiteral("Envio de email com o Layout da Expedição finalizado."));
}

// Builds the file of one invoice, queues it for the customer's addresses and deletes it. Format
// errors are logged here rather than passed on, so that enviarArquivoExpedicao can go on with the
// next invoice.
void TArquivoExpedicao::gerarArquivoExpedicao(qint64 layout, const QString &numero, qint64 empresa, qint64 idNota,
                                              qint64 entidade, qint64 pedido)
{
    TF_eDoc &f = m_console;
    TQuery campos;
    campos.SQL.SetText(QStringLiteral(
        "SELECT V.CAMPO, V.DESCRICAO, V.FORMATO FROM ERP_VEN.V_ARQUIVO_EXPEDICAO V\n"
        " WHERE V.ID_LAYOUT_ARQUIVO_EXP_REC = :ID ORDER BY V.ORDEM"));
    campos.ParamByName(QStringLiteral("ID"))->SetAsLargeInt(layout);
    campos.Open();
    if (campos.IsEmpty())
        return;
    TQuery emails;
    emails.SQL.SetText(QStringLiteral(
        "SELECT ID_ENTIDADE, EMAIL, TIPO_MAIL, ID_CLIENTE_MAIL FROM ERP_VEN.ENTIDADE_EMAIL\n"
        " WHERE ID_ENTIDADE = :ID_ENTIDADE AND TIPO_MAIL = 'FA' GROUP BY ID_ENTIDADE, EMAIL, TIPO_MAIL, ID_CLIENTE_MAIL\n"
        " ORDER BY EMAIL"));
    emails.ParamByName(QStringLiteral("ID_ENTIDADE"))->SetAsLargeInt(entidade);
    emails.Open();

    // The data query: each layout field a column of the data view, under a positional alias; a
    // field the view does not have is read as NULL (fixed texts and zeros have no column).
    TQuery colunasVista;
    colunasVista.SQL.SetText(QStringLiteral(
        "SELECT upper(column_name) AS COLUNA FROM information_schema.columns\n"
        " WHERE table_schema = 'erp_ven' AND table_name = 'v_dados_layout_arquivo_exp_rec'"));
    colunasVista.Open();
    QStringList existentes;
    for (; !colunasVista.Eof(); colunasVista.Next())
        existentes << colunasVista.FieldByName(QStringLiteral("COLUNA"))->AsString();
    QStringList selecao;
    QList<QPair<QString, QString>> definicao;  // name, format
    int n = 0;
    for (campos.First(); !campos.Eof(); campos.Next(), ++n) {
        const QString campo = campos.FieldByName(QStringLiteral("CAMPO"))->AsString().trimmed().toUpper();
        // The field name enters the SQL only if it was found among the view's columns. Names are
        // compared in upper case but quoted in lower case, because quoted identifiers are
        // case-sensitive and the catalog query also looks for lower-case names.
        selecao << (existentes.contains(campo) ? QStringLiteral("D.\"%1\"").arg(campo.toLower()) : QStringLiteral("NULL::text"))
                       + QStringLiteral(" AS C%1").arg(n);
        // Must grow in step with selecao: column C0 belongs to definicao entry 0, C1 to entry 1,
        // and so on. The row loop below pairs them by index only.
        definicao << qMakePair(campos.FieldByName(QStringLiteral("DESCRICAO"))->AsString(),
                               campos.FieldByName(QStringLiteral("FORMATO"))->AsString());
    }
    TQuery dados;
    dados.SQL.SetText(QStringLiteral("SELECT /*PRG#8339*/ %1 FROM ERP_VEN.V_DADOS_LAYOUT_ARQUIVO_EXP_REC D\n"
                                     " WHERE D.ID_NOTA_FISCAL = :ID_NOTA_FISCAL")
                          .arg(selecao.join(QStringLiteral(", "))));
    dados.ParamByName(QStringLiteral("ID_NOTA_FISCAL"))->SetAsLargeInt(idNota);
    dados.Open();
    if (dados.IsEmpty()) {
        f.exibirLog(QStringLiteral("Arquivo Layout Da Expedição não foi gerado, pois não existe dados de Expedição por Leitora "
                                   "para envio do Arquivo por E-mail!"),
                    clRed);
        FcontrolaExibicaoMSGExpedicao = 0;
        return;
    }
    // Set to 1 in advance; the failures logged from here on put it back to 0.
    FcontrolaExibicaoMSGExpedicao = 1;
    // Cleared so that an error raised before the first cell does not name a cell of the previous
    // invoice.
    m_celulaAtual.clear();
    try {
        TQuery formato;
        formato.SQL.SetText(QStringLiteral("SELECT FORMATO FROM ERP_VEN.LAYOUT_ARQUIVO_EXP_REC WHERE ID_LAYOUT_ARQUIVO_EXP_REC = :ID"));
        formato.ParamByName(QStringLiteral("ID"))->SetAsLargeInt(layout);
        formato.Open();
        const QString tipo = formato.IsEmpty() ? QString() : formato.FieldByName(QStringLiteral("FORMATO"))->AsString();
        const QString ext = extensao(tipo);
        if (ext.isEmpty())
            return;
        QList<TLinhaExpedicao> linhas;
        for (; !dados.Eof(); dados.Next()) {
            TLinhaExpedicao l;
            for (int i = 0; i < definicao.size(); ++i) {
                TField *c = dados.Fields[i];
                const TFieldType t = c->DataType();
                // The column type decides between number and text rules. A field missing from the
                // view is selected as NULL::text and so counts as text.
                l << TCelulaExpedicao{definicao.at(i).first, definicao.at(i).second, c->IsNull() ? QVariant() : c->AsVariant(),
                                      IsFloatType(t) || t == ftInteger || t == ftSmallint || t == ftLargeint || t == ftWord};
            }
            linhas << l;
        }
        const QString arquivo = DiretorioTemporario() + QStringLiteral("EXPEDICAO_NF") + numero + ext;
        QFile::remove(arquivo);
        QFile saida(arquivo);
        // The content is written as Latin-1, one byte per character, which keeps fixed-width
        // positions equal in characters and bytes. The file is opened before conteudo runs, so a
        // format error can leave an empty file behind; the next run for the same number replaces
        // it.
        if (!saida.open(QIODevice::WriteOnly) || saida.write(conteudo(linhas, tipo).toLatin1()) < 0)
            throw Exception(QStringLiteral("Não foi possível gravar o arquivo %1.").arg(arquivo));
        // Closing flushes the buffered data, so the file is complete on disk before a notification
        // refers to it.
        saida.close();
        for (emails.First(); !emails.Eof(); emails.Next())
            notificarArquivoExpedicao(arquivo, emails.FieldByName(QStringLiteral("EMAIL"))->AsString(), empresa, numero,
                                      QString::number(idNota), pedido);
        // The attachments hold only the path, so the file must stay until the last address has
        // been handled.
        QFile::remove(arquivo);
        if (emails.IsEmpty()) {
            f.exibirLog(QStringLiteral("Este cliente não possui email parametrizado no cadastro de entidade, para o recebimento "
                                       "do documento %1!")
                            .arg(numero),
                        clRed);
            FcontrolaExibicaoMSGExpedicao = 0;
        }
    } catch (const EAbort &) {
        throw;
    } catch (const Exception &e) {
        f.exibirLog(QStringLiteral("Este cliente está configurado para enviar arquivo da Expedição por e-mail e o Layout configurado "
                                   "possui o campo ")
                        + m_celulaAtual
                        + QStringLiteral(" com problema de formato. Por favor, verifique o Cadastro de Layout de Arquivo "
                                         "Expedição/Recepção! ")
                        + e.Message(),
                    clRed);
        FcontrolaExibicaoMSGExpedicao = 0;
    }
}

// Queues one notification with the file attached for a single address. A failure clears the flag,
// and nothing sets it again for the same invoice, so one failed address is enough to hold back the
// closing message.
void TArquivoExpedicao::notificarArquivoExpedicao(const QString &arquivo, const QString &email, qint64 empresa,
                                                  const QString &numero, const QString &idNota, qint64 pedido)
{
    Q_UNUSED(numero);
    TF_eDoc &f = m_console;
    TQuery auto_;
    auto_.SQL.SetText(QStringLiteral(
        "SELECT A.MENSAGEM, A.ASSUNTO, PN.REMETENTE_DEFAULT FROM ERP_VEN.PARAMETROS P\n"
        "  JOIN ERP.AUTO_TEXTO A ON A.ID_AUTO_TEXTO = P.ID_AUTO_TEXTO_EXPED_FAT_EMAIL AND A.ID_PROCESSO_NOTIFICACAO = 7\n"
        "  JOIN ERP.PROCESSO_NOTIFICACAO PN ON PN.ID_PROCESSO_NOTIFICACAO = A.ID_PROCESSO_NOTIFICACAO\n"
        " WHERE P.CODIGO_EMPRESA = :EMPRESA"));
    auto_.ParamByName(QStringLiteral("EMPRESA"))->SetAsLargeInt(empresa);
    auto_.Open();
    // Kept in a member because enviarArquivoExpedicao reads it after its loop, before logging the
    // closing message.
    vExisteAutoTexto = !auto_.IsEmpty();
    if (!vExisteAutoTexto) {
        f.exibirLog(QStringLiteral("Não foi possível enviar o arquivo da Expedição por E-mail, porque o Auto Texto não foi "
                                   "configurado! Por favor, verifique os Parâmetros Comerciais, aba Faturamento / Arquivo "
                                   "Expedição!"),
                    clRed);
        FcontrolaExibicaoMSGExpedicao = 0;
        return;
    }
    // Each invoice's own order number.
    static const QRegularExpression kPedido(QStringLiteral("<NUMERO_PEDIDO>"), QRegularExpression::CaseInsensitiveOption);
    auto *notify = CreateForm<TF_Notify>(nullptr);
    auto *n = new TNotificacoes;
    n->chave = idNota;
    n->tabela = QStringLiteral("ERP_NFE.NOTA_FISCAL");
    n->remetente = auto_.FieldByName(QStringLiteral("REMETENTE_DEFAULT"))->AsString();
    n->destinatario = email;
    n->assunto = auto_.FieldByName(QStringLiteral("ASSUNTO"))->AsString().replace(kPedido, QString::number(pedido));
    n->mensagem = auto_.FieldByName(QStringLiteral("MENSAGEM"))->AsString().replace(kPedido, QString::number(pedido));
    n->codigoEmpresa = double(empresa);
    // The same process number as in the query above, which picks the text and the default sender;
    // the two must be changed together.
    n->idProcesso = 7;
    auto *anexo = new TAnexo;
    anexo->nomeArquivo = QFileInfo(arquivo).fileName();
    anexo->caminhoArquivo = arquivo;
    // Makes the notification's list the owner of the attachment, so it is released with the list
    // and needs no delete here.
    n->ListaAnexos.OwnsObjects = true;
    n->ListaAnexos.AddObject(anexo->nomeArquivo.toString(), anexo);
    TListaObjetos<TNotificacoes> lista(true);
    lista.AddObject(idNota, n);
    bool ok = false;
    // The form was created without an owner, so it is freed on both paths: here before the
    // exception goes on, and below after a normal return.
    try {
        ok = notify->notificar(&lista);
    } catch (...) {
        notify->Free();
        throw;
    }
    notify->Free();
    if (!ok) {
        f.exibirLog(QStringLiteral("ocorreu um erro e não foi possível gerar na Notificação o Layout da Expedição Verifique: ")
                        + email,
                    clRed);
        FcontrolaExibicaoMSGExpedicao = 0;
    }
}

}  // namespace edoc
