// The prints the local services hand out for an authorised document's file, as a real service
// draws them from the document's XML: the DACTE of a CT-e, the DAMDFE of an MDF-e, the receipt of
// an NFC-e and the extrato of a CF-e SAT. Each fetched as the console fetches it (the file's
// address), read back as poppler reads the PDF, its key's Code 128 read by a scanner.
#include "ServicoEDocLocal.h"
#include "ServicoSATLocal.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using edoc::local::TDocumentoEDoc;
using edoc::local::TRequisicaoEDoc;

QString Texto(const char *nome)
{
    QFile f(QStringLiteral(ERP_EDOC_TEST_DATA "/") + QLatin1String(nome));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << nome;
    return QString::fromUtf8(f.readAll());
}

TDocumentoEDoc Autorizado(const char *tipo, const char *chave, const char *arquivo)
{
    TDocumentoEDoc d;
    d.tipo = QLatin1String(tipo);
    d.chave = QLatin1String(chave);
    d.situacao = QStringLiteral("AUTORIZADA");
    d.cstat = QStringLiteral("100");
    d.motivo = QStringLiteral("Autorizado o uso");
    d.protocolo = QStringLiteral("143260000098765");
    d.dtAutorizacao = QStringLiteral("10/03/2026 08:05:00");
    d.texto = Texto(arquivo);
    return d;
}

TRequisicaoEDoc Get(const QString &caminho)
{
    TRequisicaoEDoc r;
    r.metodo = "GET";
    r.caminho = caminho;
    return r;
}

struct TLido {
    QString texto;   // pdftotext, blanks collapsed
    QString barras;  // the Code 128 zbarimg reads on the first page
    QString qr;      // the QR code it reads there
};

TLido Le(const QByteArray &pdf)
{
    TLido l;
    QTemporaryDir pasta;
    const QString arquivo = pasta.filePath(QStringLiteral("doc.pdf"));
    QFile f(arquivo);
    if (!f.open(QIODevice::WriteOnly) || f.write(pdf) != pdf.size())
        return l;
    f.close();
    QProcess texto;
    texto.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), arquivo, QStringLiteral("-")});
    texto.waitForFinished(60000);
    l.texto = QString::fromUtf8(texto.readAllStandardOutput()).simplified();
    QProcess imagem;
    imagem.start(QStringLiteral("pdftoppm"), {QStringLiteral("-r"), QStringLiteral("300"), QStringLiteral("-gray"), QStringLiteral("-png"),
                                             QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"), arquivo,
                                             pasta.filePath(QStringLiteral("pg"))});
    imagem.waitForFinished(120000);
    const QStringList paginas = QDir(pasta.path()).entryList({QStringLiteral("pg*.png")}, QDir::Files);
    if (paginas.isEmpty())
        return l;
    QProcess leitor;
    leitor.start(QStringLiteral("zbarimg"), {QStringLiteral("-q"), QStringLiteral("--raw"), QStringLiteral("-Sdisable"),
                                            QStringLiteral("-Scode128.enable"), pasta.filePath(paginas.first())});
    leitor.waitForFinished(120000);
    l.barras = QString::fromUtf8(leitor.readAllStandardOutput()).trimmed();
    QProcess leitorQr;
    leitorQr.start(QStringLiteral("zbarimg"), {QStringLiteral("-q"), QStringLiteral("--raw"), QStringLiteral("-Sdisable"),
                                              QStringLiteral("-Sqrcode.enable"), pasta.filePath(paginas.first())});
    leitorQr.waitForFinished(120000);
    l.qr = QString::fromUtf8(leitorQr.readAllStandardOutput()).trimmed();
    return l;
}

void Confere(const TLido &l, const QString &chave, std::initializer_list<const char *> vistos)
{
    EXPECT_EQ(l.barras, chave);
    for (const char *visto : vistos)
        EXPECT_TRUE(l.texto.contains(QString::fromUtf8(visto))) << visto << "\n" << l.texto.toStdString();
}

// The demo's CT-e 501 (cte_3_00.tx2): the carrier, sender and recipient with their documents; the
// service's 850,00 of freight by weight 800,00 and toll 50,00, all to receive; ICMS 12 % of 850,00
// = 102,00; the cargo of 2.414,85 in NF-e 1101.
TEST(ImpressosLocais, TheCTesFileIsItsDacte)
{
    edoc::local::TServicoEDocLocal servico;
    const char *chave = "43261211222333000181570010000005011000005016";
    servico.RegistraDocumento(Autorizado("cte", chave, "cte_3_00.tx2"));
    const auto r = servico.Responde(Get(QStringLiteral("/arquivos/%1.pdf").arg(QLatin1String(chave))));
    ASSERT_EQ(r.tipo, "application/pdf");
    const TLido l = Le(r.corpo);
    Confere(l, QLatin1String(chave),
            {"DACTE", "4326 1211 2223 3300 0181 5700 1000 0005 0110 0000 5016", "143260000098765 - 10/03/2026 08:05:00",
             "REMETENTE", "DESTINATÁRIO", "TOMADOR DO SERVIÇO", "CNPJ/CPF: 11.222.333/0001-81", "CNPJ/CPF: 87.654.321/0001-98",
             "Rua Sinimbu, 900", "Caxias do Sul - RS", "Porto Alegre - RS", "5353 - PRESTACAO DE SERVICO DE TRANSPORTE",
             "FRETE PESO - TR", "800,00", "PEDAGIO", "50,00", "VALOR TOTAL DO SERVIÇO", "VALOR A RECEBER", "850,00", "102,00",
             "12,00", "CARNES E DERIVADOS", "2.414,85", "4326 0311 2223 3300 0181 5500 1000 0011 0111 0061 1011",
             "Entrega agendada 08h-12h", "SEM VALOR FISCAL"});
    // The XML the service answers for it is the same document.
    const QString xml = servico.XmlAutorizado(*servico.Documento(QLatin1String(chave)));
    for (const char *visto : {"<infCte Id=\"CTe43261211222333000181570010000005011000005016\" versao=\"3.00\">",
                              "<vTPrest>850.00</vTPrest><vRec>850.00</vRec>", "<chCTe>43261211222333000181570010000005011000005016</chCTe>",
                              "<dhRecbto>2026-03-10T08:05:00-03:00</dhRecbto>"})
        EXPECT_TRUE(xml.contains(QLatin1String(visto))) << visto << "\n" << xml.toStdString();
}

// The MDF-e of mdfe_rodoviario.tx2: from SC to SP, one CT-e and two NF-e, 25.430,50 of goods
// weighing 1.500,0001 kg, tractor ABC1D23 and trailer XYZ9A87, driver João da Silva.
TEST(ImpressosLocais, TheMDFesFileIsItsDamdfe)
{
    edoc::local::TServicoEDocLocal servico;
    const char *chave = "42260311222333000181580010000000151000071006";
    servico.RegistraDocumento(Autorizado("mdfe", chave, "mdfe_rodoviario.tx2"));
    const auto r = servico.Responde(Get(QStringLiteral("/arquivos/%1.pdf").arg(QLatin1String(chave))));
    const TLido l = Le(r.corpo);
    Confere(l, QLatin1String(chave),
            {"DAMDFE", "4226 0311 2223 3300 0181 5800 1000 0000 1510 0007 1006", "143260000098765 - 10/03/2026 08:05:00",
             "Frigorifico Sul Ltda", "CNPJ: 11.222.333/0001-81", "RODOVIÁRIO", "SC", "SP", "CHAPECO", "25.430,50", "1.500,0001",
             "ABC1D23 / SC", "XYZ9A87 / SC", "JOAO DA SILVA - CPF 123.456.789-09", "01234567",
             "4226 0311 2223 3300 0181 5500 1000 0007 0110 0007 0010", "3526 0399 8887 7700 0282 5500 1000 0012 3410 0001 2342",
             "4126 0355 4443 3300 0100 5700 1000 0004 5610 0004 5676", "SAO PAULO", "CURITIBA", "Carga refrigerada"});
}

// The NFC-e of nfce_cupom_8701.tx2: two items (1,25 kg at 69,90 = 87,38; 2 kg at 24,50 = 49,00),
// 136,38 less 2,00 of discount = 134,38 to pay, paid 91,88 by credit card and 50,00 in cash,
// 7,50 of change.
TEST(ImpressosLocais, TheNFCesFileIsItsReceipt)
{
    edoc::local::TServicoEDocLocal servico;
    // A test CSC, as the issuer's setting in the service.
    servico.DefineCscNFCe(QStringLiteral("000001"), QStringLiteral("CSCDETESTE0123456789ABCDEFGHIJKLMNOP"));
    const char *chave = "43260311222333000181650010000001011000087017";
    servico.RegistraDocumento(Autorizado("nfce", chave, "nfce_cupom_8701.tx2"));
    const auto r = servico.Responde(Get(QStringLiteral("/arquivos/%1.pdf").arg(QLatin1String(chave))));
    const TLido l = Le(r.corpo);
    Confere(l, QLatin1String(chave),
            {"DANFE NFC-e", "Frigorífico Demonstração Ltda", "CNPJ: 11.222.333/0001-81", "1001", "87,38", "LINGUICA TOSCANA KG",
             "2,0000 KG x 24,50 = 49,00", "QTD. TOTAL DE ITENS 2", "VALOR TOTAL R$ 136,38", "DESCONTOS R$ 2,00",
             "VALOR A PAGAR R$ 134,38", "Cartão de Crédito 91,88", "Dinheiro 50,00", "TROCO R$ 7,50",
             "4326 0311 2223 3300 0181 6500 1000 0001 0110 0008 7017", "NFC-e nº 101 Série 1 10/03/2026 09:15:00",
             "CONSUMIDOR NÃO IDENTIFICADO", "143260000098765", "Consulta via leitor de QR Code",
             "Consulte pela Chave de Acesso em www.sefaz.rs.gov.br/nfce/consulta"});
    // The QR code, version 2 online, at RS's consultation address: p = key|2|tpAmb 2|CSC id 1|
    // SHA-1 of "43260311222333000181650010000001011000087017|2|2|1" followed by the CSC, worked
    // with sha1sum: 5431B7195A532B6FCBE30BC3295A8742FCC80203.
    const QString qr = QStringLiteral("https://www.sefaz.rs.gov.br/NFCE/NFCE-COM.aspx?p=43260311222333000181650010000001011000087017"
                                      "|2|2|1|5431B7195A532B6FCBE30BC3295A8742FCC80203");
    EXPECT_EQ(l.qr, qr);
    // The XML carries it outside the signed part, after infNFe.
    const QString xml = servico.XmlAutorizado(*servico.Documento(QLatin1String(chave)));
    EXPECT_TRUE(xml.contains(QStringLiteral("</infNFe><infNFeSupl><qrCode>") + QString(qr).replace(QLatin1Char('&'), QStringLiteral("&amp;"))
                             + QStringLiteral("</qrCode><urlChave>www.sefaz.rs.gov.br/nfce/consulta</urlChave></infNFeSupl></NFe>")))
        << xml.toStdString();
}

// Without a CSC in its configuration the service has no QR code to give: the receipt says nothing
// of one, and the XML has no infNFeSupl.
TEST(ImpressosLocais, WithoutACscTheNFCeHasNoQrCode)
{
    edoc::local::TServicoEDocLocal servico;
    const char *chave = "43260311222333000181650010000001011000087017";
    servico.RegistraDocumento(Autorizado("nfce", chave, "nfce_cupom_8701.tx2"));
    const TLido l = Le(servico.Responde(Get(QStringLiteral("/arquivos/%1.pdf").arg(QLatin1String(chave)))).corpo);
    EXPECT_EQ(l.barras, QLatin1String(chave));
    EXPECT_TRUE(l.qr.isEmpty()) << l.qr.toStdString();
    EXPECT_FALSE(servico.XmlAutorizado(*servico.Documento(QLatin1String(chave))).contains(QStringLiteral("infNFeSupl")));
}

// A CF-e SAT the equipment emitted: its file is the extrato with the key the equipment gave it,
// the consumer, the items (1,5 kg at 59,90 = 89,85; 2 at 24,50 less 1,00 = 48,00), the total
// 137,85 and the 12,15 of change on 150,00 in cash.
TEST(ImpressosLocais, TheSATSalesFileIsItsExtrato)
{
    edoc::local::TServicoSATLocal sat;
    TRequisicaoEDoc envio;
    envio.metodo = "POST";
    envio.caminho = QStringLiteral("/DizadazAVODoz/nfce/envia");
    envio.cabecalhos << qMakePair(QByteArray("Cookie"), QByteArray("DizadazAVODoz=cnpj=11222333000181;"));
    envio.corpo = QStringLiteral("Formato=tx2\r\nIdIntegracao=7701\r\nINCLUIR\r\nCNPJ_C02=11222333000181\r\nIE_C12=111111111111\r\n"
                                 "CPF_E03=52998224725\r\nXNOME_E04=Maria Souza\r\n"
                                 "INCLUIRITEM\r\nnItem_H02=1\r\ncProd_I02=1001\r\nxProd_I04=Picanha bovina\r\nuCom_I07=KG\r\n"
                                 "qCom_I08=1.500\r\nvUnCom_I09=59.90\r\nSALVARITEM\r\n"
                                 "INCLUIRITEM\r\nnItem_H02=2\r\ncProd_I02=2002\r\nxProd_I04=Linguica toscana\r\nuCom_I07=KG\r\n"
                                 "qCom_I08=2\r\nvUnCom_I09=24.50\r\nvDesc_I12=1.00\r\nSALVARITEM\r\n"
                                 "INCLUIRPARTE=PAGAMENTO\r\ncMP_WA03=01\r\nvMP_WA04=150.00\r\nSALVARPARTE=PAGAMENTO\r\nSALVAR")
                      .toUtf8()
                      .toPercentEncoding();
    const QStringList resposta = QString::fromUtf8(sat.Responde(envio).corpo).split(QLatin1Char('|'));
    ASSERT_GE(resposta.size(), 3) << resposta.join(QLatin1Char('|')).toStdString();
    const QString chave = resposta.at(1);
    ASSERT_EQ(chave.size(), 44);
    const auto r = sat.Responde(Get(QStringLiteral("/arquivos/%1.pdf").arg(chave)));
    ASSERT_EQ(r.tipo, "application/pdf");
    QStringList grupos;
    for (int i = 0; i < 44; i += 4)
        grupos << chave.mid(i, 4);
    const QByteArray agrupada = grupos.join(QLatin1Char(' ')).toUtf8();
    const TLido l = Le(r.corpo);
    Confere(l, chave,
            {"CUPOM FISCAL ELETRÔNICO - SAT", "CNPJ: 11.222.333/0001-81", "CPF/CNPJ do Consumidor: 529.982.247-25",
             "1 1001 Picanha bovina", "1,500 KG x 59,90 = 89,85", "2 2002 Linguica toscana", "2,000 KG x 24,50 = 48,00",
             "TOTAL R$ 137,85", "Dinheiro 150,00", "Troco R$ 12,15", agrupada.constData()});
}

}  // namespace
