#include "AmostrasXmlDemo.h"

#include "ArvoreXml.h"
#include "LeitorXmlFornecedor.h"

#include <QRegularExpression>
#include <QStringList>

namespace erp::entrada::xml {

namespace {

// The first CNPJ, CPF or foreign id inside the first element `parte` of the text, replaced by the
// company's CNPJ; false when the element or the document is not there.
bool Enderecado(QString &texto, const QString &parte, const QString &cnpj)
{
    const QRegularExpression bloco(QStringLiteral("<%1>(.*?)</%1>").arg(parte), QRegularExpression::DotMatchesEverythingOption);
    const QRegularExpressionMatch m = bloco.match(texto);
    if (!m.hasMatch())
        return false;
    QString dentro = m.captured(1);
    static const QRegularExpression documento(QStringLiteral("<(CNPJ|CPF|idEstrangeiro)>[^<]*</(CNPJ|CPF|idEstrangeiro)>"));
    const QRegularExpressionMatch d = documento.match(dentro);
    if (!d.hasMatch())
        return false;
    dentro.replace(d.capturedStart(), d.capturedLength(), QStringLiteral("<CNPJ>%1</CNPJ>").arg(cnpj));
    texto.replace(m.capturedStart(1), m.capturedLength(1), dentro);
    return true;
}

}  // namespace

QByteArray CopiaEnderecada(const QByteArray &xml, const QString &cnpj, QString *erro)
{
    XmlFornecedor doc;
    try {
        doc = LeXmlFornecedor(xml);
    } catch (const Exception &e) {
        if (erro)
            *erro = e.Message();
        return {};
    }
    QString texto = QString::fromUtf8(xml);
    bool enderecado = false;
    if (doc.tipo == TipoXml::NFe) {
        enderecado = Enderecado(texto, QStringLiteral("dest"), cnpj);
    } else {
        static const QStringList partes = {QStringLiteral("rem"), QStringLiteral("exped"), QStringLiteral("receb"),
                                           QStringLiteral("dest")};
        bool ok = false;
        const int tomador = doc.cte.tomador.toInt(&ok);
        if (ok && tomador >= 0 && tomador < 4)
            enderecado = Enderecado(texto, partes[tomador], cnpj);
        else if (ok && tomador == 4)
            enderecado = Enderecado(texto, QStringLiteral("toma4"), cnpj);
    }
    if (!enderecado) {
        if (erro)
            *erro = QStringLiteral("o documento não tem destinatário (tomador) a endereçar.");
        return {};
    }
    if (!ConfereChaveAcesso(doc).isEmpty()) {
        const QString antiga = doc.tipo == TipoXml::NFe ? doc.nfe.chaveAcesso : doc.cte.chaveAcesso;
        const QString nova = ChaveDasPartes(doc);
        texto.replace(antiga, nova);
        texto.replace(QRegularExpression(QStringLiteral("<cDV>\\d</cDV>")), QStringLiteral("<cDV>%1</cDV>").arg(nova.right(1)));
        texto.replace(QRegularExpression(QStringLiteral("<(chNFe|chCTe)>[^<]*</(chNFe|chCTe)>")),
                      QStringLiteral("<\\1>%1</\\2>").arg(nova));
    }
    return ComProtocoloVinculado(texto.toUtf8());
}

QByteArray ComProtocoloVinculado(const QByteArray &xml)
{
    ArvoreXml arvore;
    try {
        arvore = LeArvoreXml(xml);
    } catch (const EXmlFornecedor &) {
        return xml;
    }
    const NoXml raiz = arvore.raiz();
    const bool cte = raiz.nome() == u"cteProc";
    if (!cte && raiz.nome() != u"nfeProc")
        return xml;
    const NoXml inf = raiz.filho(cte ? u"CTe" : u"NFe").filho(cte ? u"infCte" : u"infNFe");
    const QByteArray resumo = arvore.ResumoCanonico(inf, QCryptographicHash::Sha1).toBase64();
    if (resumo.isEmpty())
        return xml;
    QString texto = QString::fromUtf8(xml);
    const QString marca = cte ? QStringLiteral("<protCTe") : QStringLiteral("<protNFe");
    const qsizetype inicio = texto.indexOf(marca);
    if (inicio < 0)
        return xml;
    const QString digVal = QStringLiteral("<digVal>%1</digVal>").arg(QString::fromLatin1(resumo));
    static const QRegularExpression existente(QStringLiteral("<digVal>[^<]*</digVal>"));
    const QRegularExpressionMatch m = existente.match(texto, inicio);
    if (m.hasMatch()) {
        texto.replace(m.capturedStart(), m.capturedLength(), digVal);
    } else {
        const qsizetype nProt = texto.indexOf(QStringLiteral("</nProt>"), inicio);
        if (nProt < 0)
            return xml;
        texto.insert(nProt + 8, digVal);
    }
    return texto.toUtf8();
}

}  // namespace erp::entrada::xml
