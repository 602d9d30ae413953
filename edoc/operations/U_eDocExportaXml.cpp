// "Exporta XML": the authorised or cancelled documents of the selection saved as XML files in a
// folder the user chooses, one file per document, the XML asked of the document service and kept
// only when it is that document's (the document of its kind, alone or with its authorisation,
// whose own key is the one asked). The file's name comes from
// the document (its access key, or an NFS-e's number) reduced to letters and digits, and the file
// must land inside the chosen folder: nothing is written anywhere else.
#include "U_eDoc.h"

#include "U_CTeTransmissao.h"
#include "U_NFSe.h"

#include "CodificaURL.h"
#include "DateTime.h"
#include "Dialogs.h"
#include "Exceptions.h"
#include "TField.h"
#include "TQuery.h"
#include "U_eDocServico.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QXmlStreamReader>

namespace {

// The file of a document inside `pasta`: `nome` keeps only letters, digits, "-" and "_"; a name
// left empty, or a path that would leave the folder, is refused.
QString arquivoNaPasta(const QString &pasta, const QString &nome)
{
    QString limpo;
    for (const QChar c : nome)
        if ((c.isLetterOrNumber() && c.unicode() < 128) || c == QLatin1Char('-') || c == QLatin1Char('_'))
            limpo += c;
    if (limpo.isEmpty())
        throw Exception(QStringLiteral("Nome de arquivo inválido para o documento: \"") + nome + QStringLiteral("\""));
    const QDir dir(pasta);
    const QString caminho = dir.absoluteFilePath(limpo + QStringLiteral(".xml"));
    const QString base = QFileInfo(dir.absolutePath()).canonicalFilePath();
    if (base.isEmpty() || QFileInfo(QFileInfo(caminho).absolutePath()).canonicalFilePath() != base)
        throw Exception(QStringLiteral("A pasta de destino \"") + pasta + QStringLiteral("\" não está disponível."));
    return caminho;
}

void gravaBytes(const QString &caminho, const QByteArray &conteudo)
{
    QSaveFile f(caminho);
    if (!f.open(QIODevice::WriteOnly) || f.write(conteudo) < 0 || !f.commit())
        throw Exception(QStringLiteral("Não foi possível gravar o arquivo ") + caminho + QStringLiteral(": ") + f.errorString());
}

// A downloaded file is kept only when it is an XML document (after an optional byte-order mark
// and blanks, its first character opens a tag).
bool pareceXml(const QByteArray &corpo)
{
    QByteArray b = corpo.startsWith("\xEF\xBB\xBF") ? corpo.mid(3) : corpo;
    return b.trimmed().startsWith('<');
}

// The kind of electronic document asked for: its name in the messages, the roots its XML may
// have (the document, or the document with its authorisation protocol: never an event's XML)
// and the element names that carry its access key (the Id of its information group, "NFe" +
// key, which is the document's own key, and the key element of its protocol).
struct TTipoXml {
    const char *nome;
    QStringList raizes;
    QString prefixoId;
    QString elementoId;
    QString elementoChave;
};
const TTipoXml kXmlNFe{"NF-e", {QStringLiteral("nfeProc"), QStringLiteral("NFe")}, QStringLiteral("NFe"),
                       QStringLiteral("infNFe"), QStringLiteral("chNFe")};
const TTipoXml kXmlCTe{"CT-e", {QStringLiteral("cteProc"), QStringLiteral("CTe")}, QStringLiteral("CTe"),
                       QStringLiteral("infCte"), QStringLiteral("chCTe")};
const TTipoXml kXmlMDFe{"MDF-e", {QStringLiteral("mdfeProc"), QStringLiteral("MDFe")}, QStringLiteral("MDFe"),
                        QStringLiteral("infMDFe"), QStringLiteral("chMDFe")};

// The service's answer is written only when it is the XML of the document asked for: an XML
// document whose root is the kind's document (or the document with its protocol), whose
// information group's Id is the key asked for (a key named elsewhere, in a protocol, is not the
// document's), and whose protocol, when it has one, is of that key too. Anything else (an empty
// answer, a text, an error page, an event's XML, another document's XML) is an error that says
// what came back, and no file is left behind.
void gravaXml(const QString &caminho, const QString &xml, const TTipoXml &tipo, const QString &chave)
{
    const QByteArray corpo = xml.toUtf8();
    if (!pareceXml(corpo))
        throw Exception(QStringLiteral("O Manager eDoc não devolveu um XML."));
    const QString pedido = QStringLiteral("O Manager eDoc não devolveu o XML da ") + QLatin1String(tipo.nome)
        + QStringLiteral(" ") + chave + QStringLiteral(": ");
    QXmlStreamReader r(corpo);
    QString raiz;
    QStringList chaves, protocolos;
    int protocolo = 0;  // inside the authorisation protocol (protNFe, protCTe, protMDFe)
    while (!r.atEnd()) {
        const QXmlStreamReader::TokenType token = r.readNext();
        if (token == QXmlStreamReader::EndElement && r.name().startsWith(QLatin1String("prot")))
            --protocolo;
        if (token != QXmlStreamReader::StartElement)
            continue;
        const QString nome = r.name().toString();
        if (nome.startsWith(QLatin1String("prot")))
            ++protocolo;
        if (raiz.isEmpty())
            raiz = nome;
        if (nome == tipo.elementoId) {
            const QString id = r.attributes().value(QStringLiteral("Id")).toString();
            chaves << (id.startsWith(tipo.prefixoId) ? id.mid(tipo.prefixoId.size()) : id);
        } else if (nome == tipo.elementoChave && protocolo > 0) {
            protocolos << r.readElementText(QXmlStreamReader::SkipChildElements).trimmed();
        }
    }
    if (r.hasError() && raiz.isEmpty())
        throw Exception(QStringLiteral("O Manager eDoc não devolveu um XML."));
    if (!tipo.raizes.contains(raiz))
        throw Exception(pedido + QStringLiteral("devolveu um documento <") + raiz + QStringLiteral(">."));
    if (r.hasError())
        throw Exception(pedido + QStringLiteral("o XML devolvido está incompleto ou mal formado (") + r.errorString()
                        + QStringLiteral(")."));
    chaves.removeDuplicates();
    chaves.removeAll(QString());
    if (chaves.isEmpty())
        throw Exception(pedido + QStringLiteral("devolveu um documento sem chave de acesso."));
    if (chaves != QStringList{chave})
        throw Exception(pedido + QStringLiteral("devolveu o XML do documento ") + chaves.join(QStringLiteral(", "))
                        + QStringLiteral("."));
    protocolos.removeDuplicates();
    protocolos.removeAll(chave);
    if (!protocolos.isEmpty())
        throw Exception(pedido + QStringLiteral("devolveu o documento com o protocolo do documento ")
                        + protocolos.join(QStringLiteral(", ")) + QStringLiteral("."));
    gravaBytes(caminho, corpo);
}

// The numbers of the selected documents whose situation begins with neither A nor C, and how
// many are selected.
QString naoExportaveis(TQuery *selecao, int &quantidade)
{
    QStringList numeros;
    quantidade = 0;
    for (selecao->First(); !selecao->Eof(); selecao->Next()) {
        ++quantidade;
        const QString s = selecao->FieldByName(QStringLiteral("SITUACAO"))->AsString();
        if (!s.startsWith(QLatin1Char('A')) && !s.startsWith(QLatin1Char('C')))
            numeros << selecao->FieldByName(QStringLiteral("NUMERO_DOCUMENTO"))->AsString();
    }
    return numeros.join(QLatin1Char(','));
}

}  // namespace

void TF_eDoc::btnExportaClick(TObject *) { exportarXmlFacade(); }

void TF_eDoc::verificaSelecaoExportaXml(TQuery *selecao)
{
    int quantidade = 0;
    const QString numeros = naoExportaveis(selecao, quantidade);
    if (!numeros.isEmpty()) {
        MessageDlg(QStringLiteral("A(s) nota(s) ") + numeros
                       + QStringLiteral(" selecionada(s) não podem ser exportadas! Somente é permitido exportar XML de notas "
                                        "fiscais Autorizadas ou Canceladas! "),
                   mtWarning, {mbOK});
        Abort();
    }
    if (quantidade == 0) {
        MessageDlg(QStringLiteral("Atenção! Selecione uma nota para prosseguir! "), mtWarning, {mbOK});
        Abort();
    }
}

void TF_eDoc::verificaSelecaoExportaXMLMDFe(TQuery *selecao)
{
    int quantidade = 0;
    const QString numeros = naoExportaveis(selecao, quantidade);
    if (!numeros.isEmpty()) {
        MessageDlg(QStringLiteral("O(s) MDFe(s) ") + numeros
                       + QStringLiteral(" selecionado(s) não podem ser exportados! Somente é permitido exportar XML de MDFes "
                                        "Autorizados ou Cancelados! "),
                   mtWarning, {mbOK});
        Abort();
    }
    if (quantidade == 0) {
        MessageDlg(QStringLiteral("Atenção! Selecione uma MDFe para prosseguir! "), mtWarning, {mbOK});
        Abort();
    }
}

void TF_eDoc::verificaSelecaoExportaXMLCTe(TQuery *selecao)
{
    int quantidade = 0;
    const QString numeros = naoExportaveis(selecao, quantidade);
    if (!numeros.isEmpty()) {
        MessageDlg(QStringLiteral("A(s) CTe(s) ") + numeros
                       + QStringLiteral(" selecionada(s) não podem ser exportadas! Somente é permitido exportar XML de CTes "
                                        "Autorizadas ou Canceladas! "),
                   mtWarning, {mbOK});
        Abort();
    }
    if (quantidade == 0) {
        MessageDlg(QStringLiteral("Atenção! Selecione uma CTe para prosseguir! "), mtWarning, {mbOK});
        Abort();
    }
}

void TF_eDoc::exportarXmlFacade()
{
    // On the NFS-e tab the ticked invoices, as its other operations take them.
    const bool mdfe = abaMDFeAtiva(), cte = abaCTeAtiva(), nfse = abaNFSeAtiva();
    const auto selecao = [this, mdfe, cte, nfse] {
        return mdfe ? selecionarMDFe()
            : cte   ? edoc::TControleCTe::De(*this).selecionarCTe()
            : nfse  ? edoc::TControleNFSe::De(*this).selecionarNFSe()
                    : selecionarNFe();
    };
    if (mdfe)
        verificaSelecaoExportaXMLMDFe(selecao());
    else if (cte)
        verificaSelecaoExportaXMLCTe(selecao());
    else
        verificaSelecaoExportaXml(selecao());
    if (MessageDlg(QStringLiteral("Deseja realmente Exportar o XML?"), mtConfirmation, {mbYes, mbNo}) != mrYes)
        return;
    habilitaBotoesOperacao(false, false);
    struct Reabilita {
        TF_eDoc *f;
        ~Reabilita() { f->habilitaBotoesOperacao(true, false); }
    } reabilita{this};
    QString pasta;
    if (!SelectDirectory(QStringLiteral("Selecione a pasta"), QString(), pasta) || pasta.trimmed().isEmpty())
        return;
    try {
        limparLog();
        gerenciaExportacao(selecao(), pasta);
        exibirLog(QString(), clGreen);
        exibirLog(QStringLiteral("Xml gerado com Sucesso no caminho: ") + pasta, clGreen);
    } catch (const EAbort &) {
        throw;
    } catch (const Exception &e) {
        exibirLog(QStringLiteral(" "), clRed);
        exibirLog(e.Message(), clRed);
    }
}

void TF_eDoc::gerenciaExportacao(TQuery *selecao, const QString &pasta)
{
    for (selecao->First(); !selecao->Eof(); selecao->Next()) {
        const QString chave = selecao->FieldByName(QStringLiteral("CHAVE_ACESSO"))->AsString().trimmed();
        if (abaMDFeAtiva())
            exportarXmlMDFe(chave, pasta);
        else if (abaCTeAtiva())
            exportarXmlCTe(chave, pasta);
        else
            exportarXmlNFe(chave, pasta, selecao->FieldByName(QStringLiteral("ID_NOTA_FISCAL"))->AsFloat());
    }
}

void TF_eDoc::exportarXmlNFe(const QString &chave, const QString &pasta, double id_nota_fiscal)
{
    try {
        exibirLog(QStringLiteral("Recuperando XML"));
        if (!abaNFSeAtiva()) {
            const QString caminho = arquivoNaPasta(pasta, chave);
            const QString xml = Servico().Get(QStringLiteral("/DizadazAVODoz/nfe/xml?ChaveNota=") + CodificaURL(chave));
            Servico().validaException(xml);
            gravaXml(caminho, xml, kXmlNFe, chave);
            return;
        }
        // An NFS-e: the service makes the file available at an address it answers. The request
        // asks for this invoice alone (its own number and issue date) in the issuer's
        // municipality; the file is named after the invoice's number.
        TQuery nota;
        nota.SQL.SetText(QStringLiteral(
            "SELECT NUMERO_DOCUMENTO, DATA_EMISSAO FROM ERP_NFE.NOTA_FISCAL WHERE ID_NOTA_FISCAL = :ID_NOTA_FISCAL"));
        nota.ParamByName(QStringLiteral("ID_NOTA_FISCAL"))->SetAsLargeInt(qint64(id_nota_fiscal));
        nota.Open();
        if (nota.IsEmpty())
            throw Exception(QStringLiteral("Nota fiscal não encontrada: ") + QString::number(qint64(id_nota_fiscal)));
        const QString numero = nota.FieldByName(QStringLiteral("NUMERO_DOCUMENTO"))->AsString().trimmed();
        const QString data = FormatDateTime(QStringLiteral("dd/mm/yyyy"), nota.FieldByName(QStringLiteral("DATA_EMISSAO"))->AsDateTime());
        const QString caminho = arquivoNaPasta(pasta, numero);
        edoc::TControleNFSe &nfse = edoc::TControleNFSe::De(*this);
        const QStringList linhas = {QStringLiteral("DtInicial=") + data,   QStringLiteral("DtFinal=") + data,
                                    QStringLiteral("NInicial=") + numero,  QStringLiteral("NFinal=") + numero,
                                    QStringLiteral("Tipo=EMISSAO"),        QStringLiteral("NomeCidade=") + nfse.cidade(),
                                    QStringLiteral("URL=1"),               QStringLiteral("CNPJ=") + nfse.cnpj()};
        const QString endereco = Servico().PostTexto(QStringLiteral("/DizadazAVODoz/nfse/exportaxml"),
                                                     CodificaURL(linhas.join(QStringLiteral("\r\n"))));
        Servico().validaException(endereco);
        const QByteArray xml = edoc::BaixaArquivoServico(ServerURL, endereco, QStringLiteral("XML"));
        if (!pareceXml(xml))
            throw Exception(QStringLiteral("O Manager eDoc não devolveu um XML."));
        gravaBytes(caminho, xml);
    } catch (const Exception &e) {
        MessageDlg(QStringLiteral("Problemas ao exportar XML!\r") + e.Message(), mtError, {mbOK});
        habilitaBotoesOperacao(true, false);
        throw Exception(e.Message());
    }
}

void TF_eDoc::exportarXmlCTe(const QString &chave, const QString &pasta)
{
    try {
        exibirLog(QStringLiteral("Recuperando XML"));
        const QString caminho = arquivoNaPasta(pasta, chave);
        // The issuer's group and CNPJ the console's service settings hold, each value encoded.
        const QString xml = Servico().Get(QStringLiteral("/DizadazAVODoz/cte/xml?Grupo=") + CodificaURL(Servico().grupo())
                                          + QStringLiteral("&CNPJ=") + CodificaURL(Servico().cnpj())
                                          + QStringLiteral("&chavenota=") + CodificaURL(chave));
        Servico().validaException(xml);
        gravaXml(caminho, xml, kXmlCTe, chave);
    } catch (const Exception &e) {
        MessageDlg(QStringLiteral("Problemas ao exportar XML!\r") + e.Message(), mtError, {mbOK});
        habilitaBotoesOperacao(true, false);
        throw Exception(e.Message());
    }
}

void TF_eDoc::exportarXmlMDFe(const QString &chave, const QString &pasta)
{
    try {
        exibirLog(QStringLiteral("Recuperando XML"));
        const QString caminho = arquivoNaPasta(pasta, chave);
        const QString xml = Servico().Get(QStringLiteral("/DizadazAVODoz/mdfe/xml?ChaveNota=") + CodificaURL(chave));
        Servico().validaException(xml);
        gravaXml(caminho, xml, kXmlMDFe, chave);
    } catch (const Exception &e) {
        MessageDlg(QStringLiteral("Problemas ao exportar XML!\r") + e.Message(), mtError, {mbOK});
        habilitaBotoesOperacao(true, false);
        throw Exception(e.Message());
    }
}
