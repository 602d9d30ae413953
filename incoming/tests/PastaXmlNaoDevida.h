#pragma once
// Supplier files the company does not owe, built from the published nfe200-ipi-fci-01.xml (signed
// by its issuer, key 35131060891033000109550010000445251634720505, nNF 44525, vNF 51.69, its
// protocol's digVal its signature's DigestValue) for the tests and the benchmark of the folder
// import.
#include "AssinaturaTeste.h"
#include "LeitorXmlFornecedor.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QString>

namespace erp::test::pasta {

// The published NF-e as the same issuer's NF-e 44526: its key made again from its parts (Id, cDV,
// protocol), signed by the test's certificate, its protocol's digVal the digest of its infNFe (a
// protocol bound to it). `chave` receives the new key.
inline QByteArray NFeAssinadaPeloTeste(const assinatura::Certificado &cert, const QByteArray &bom, QString *chave)
{
    QByteArray t = bom;
    const qsizetype a = t.indexOf("<Signature"), b = t.indexOf("</Signature>") + 12;
    t.remove(a, b - a);
    t.replace("<nNF>44525</nNF>", "<nNF>44526</nNF>");
    const QString k = erp::entrada::xml::ChaveDasPartes(erp::entrada::xml::LeXmlFornecedor(t));
    t.replace("35131060891033000109550010000445251634720505", k.toLatin1());
    t.replace(QByteArray("<cDV>5</cDV>"), "<cDV>" + k.right(1).toLatin1() + "</cDV>");
    if (chave)
        *chave = k;
    t.replace("</infNFe>", "</infNFe>%SIG%");
    const QByteArray resumo = assinatura::Resumo(QByteArray(t).replace("%SIG%", ""), "//n:infNFe");
    t.replace("<digVal>dndW1koiOiYKZkXf7cWtg5vfL2Y=</digVal>", "<digVal>" + resumo + "</digVal>");
    return assinatura::Assinado(cert, t, "//n:infNFe", "NFe" + k.toLatin1());
}

// The authority's procEventoNFe of a cancellation (110111) of `chave` by the issuer 60891033000109,
// signed by the test's certificate, its retEvento answering `cStat` (135: registered, protocol
// 135130000000002).
inline QByteArray CancelamentoAssinado(const assinatura::Certificado &cert, const QString &chave, const QByteArray &cStat = "135")
{
    const QByteArray k = chave.toLatin1();
    const QByteArray evento =
        "<procEventoNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"1.00\"><evento versao=\"1.00\">"
        "<infEvento Id=\"ID110111" + k + "01\"><cOrgao>35</cOrgao><tpAmb>1</tpAmb><CNPJ>60891033000109</CNPJ><chNFe>" + k +
        "</chNFe><dhEvento>2013-10-20T10:00:00-03:00</dhEvento><tpEvento>110111</tpEvento><nSeqEvento>1</nSeqEvento>"
        "<verEvento>1.00</verEvento><detEvento versao=\"1.00\"><descEvento>Cancelamento</descEvento><nProt>135130000000001</nProt>"
        "<xJust>Pedido cancelado pelo cliente</xJust></detEvento></infEvento>%SIG%</evento><retEvento versao=\"1.00\"><infEvento>"
        "<tpAmb>1</tpAmb><verAplic>SP_EVENTOS</verAplic><cOrgao>35</cOrgao><cStat>" + cStat + "</cStat>"
        "<xMotivo>Evento registrado e vinculado a NF-e</xMotivo><chNFe>" + k + "</chNFe><tpEvento>110111</tpEvento>"
        "<nSeqEvento>1</nSeqEvento><dhRegEvento>2013-10-20T10:00:05-03:00</dhRegEvento><nProt>135130000000002</nProt>"
        "</infEvento></retEvento></procEventoNFe>";
    return assinatura::Assinado(cert, evento, "//n:evento/n:infEvento", "ID110111" + k + "01");
}

// Writes into `pasta`: a-nfe-44526.xml (the NF-e 44526 above) and z-cancelamento-44526.xml (its
// cancellation, named after it); b-protocolo-digitado.xml (the published NF-e with its digVal typed
// as "AAAA"); c-assinatura-editada.xml (its vNF edited after signing, 51.69 to 516.90);
// d-marcacao-oculta.xml (a start tag of 100,000 attributes behind "<?x <!-- ?>"). Answers the key
// of the NF-e 44526.
inline QString EscrevePastaNaoDevida(const QString &pasta, const QByteArray &bom, const assinatura::Certificado &cert)
{
    QString chave;
    const QByteArray cancelada = NFeAssinadaPeloTeste(cert, bom, &chave);
    QByteArray atributos;
    for (int k = 0; k < 100000; ++k)
        atributos += " a" + QByteArray::number(k) + "=\"1\"";
    const auto grava = [&](const char *nome, const QByteArray &xml) {
        QFile f(QDir(pasta).filePath(QLatin1String(nome)));
        if (f.open(QIODevice::WriteOnly))
            f.write(xml);
    };
    grava("a-nfe-44526.xml", cancelada);
    grava("b-protocolo-digitado.xml", QByteArray(bom).replace("dndW1koiOiYKZkXf7cWtg5vfL2Y=</digVal>", "AAAA</digVal>"));
    grava("c-assinatura-editada.xml", QByteArray(bom).replace("<vNF>51.69</vNF>", "<vNF>516.90</vNF>"));
    grava("d-marcacao-oculta.xml", QByteArray(bom).replace("<vNF>", "<?x <!-- ?><vNF" + atributos + ">"));
    grava("z-cancelamento-44526.xml", CancelamentoAssinado(cert, chave));
    return chave;
}

}  // namespace erp::test::pasta
