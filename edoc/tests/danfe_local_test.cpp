// The local document service's NF-e as a real service keeps and prints it: the XML written from
// the TX2 text it received (with the authority's protocol), and the DANFE drawn from that XML in
// the layout of the NF-e manual's DANFE annex, read back as poppler reads the PDF.
#include "DanfeLocal.h"
#include "ServicoEDocLocal.h"

#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using edoc::local::TDocumentoEDoc;

QString Texto(const char *nome)
{
    QFile f(QStringLiteral(ERP_EDOC_TEST_DATA "/") + QLatin1String(nome));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly)) << nome;
    return QString::fromUtf8(f.readAll());
}

// The fixture's NF-e 1101 (nfe_st_ipi.tx2) as the service holds it once authorised.
TDocumentoEDoc Autorizada(const QString &texto)
{
    TDocumentoEDoc d;
    d.tipo = QStringLiteral("nfe");
    d.chave = QStringLiteral("43260311222333000181550010000011011100611011");
    d.serie = QStringLiteral("1");
    d.numero = QStringLiteral("1101");
    d.situacao = QStringLiteral("AUTORIZADA");
    d.cstat = QStringLiteral("100");
    d.motivo = QStringLiteral("Autorizado o uso da NF-e");
    d.protocolo = QStringLiteral("143260000012345");
    d.dtAutorizacao = QStringLiteral("10/03/2026 08:05:00");
    d.texto = texto;
    return d;
}

// The text of the pages `primeira` to `ultima` of a PDF (poppler, layout kept, blanks collapsed).
QString TextoPdf(const QByteArray &pdf, int primeira = 1, int ultima = 0)
{
    QTemporaryDir pasta;
    QFile f(pasta.filePath(QStringLiteral("danfe.pdf")));
    if (!f.open(QIODevice::WriteOnly) || f.write(pdf) != pdf.size())
        return QStringLiteral("(não gravado)");
    f.close();
    QStringList argumentos{QStringLiteral("-layout"), QStringLiteral("-f"), QString::number(primeira)};
    if (ultima > 0)
        argumentos << QStringLiteral("-l") << QString::number(ultima);
    argumentos << f.fileName() << QStringLiteral("-");
    QProcess p;
    p.start(QStringLiteral("pdftotext"), argumentos);
    if (!p.waitForFinished(30000) || p.exitCode() != 0)
        return QStringLiteral("(pdftotext: %1)").arg(QString::fromUtf8(p.readAllStandardError()));
    return QString::fromUtf8(p.readAllStandardOutput()).simplified();
}

TEST(DanfeLocal, TheXmlCarriesTheTextsFieldsInTheirGroupsAndTheProtocol)
{
    const QString xml = edoc::local::XmlNFeProc(Autorizada(Texto("nfe_st_ipi.tx2")));
    // Each field under its group of the NF-e layout, with its tag's own spelling.
    for (const char *visto :
         {"<infNFe Id=\"NFe43260311222333000181550010000011011100611011\" versao=\"4.00\">", "<natOp>VENDA DE PRODUCAO DO ESTABELECIMENTO</natOp>",
          "<serie>1</serie><nNF>1101</nNF>", "<emit><CNPJ>11222333000181</CNPJ>", "<enderEmit><xLgr>Avenida das Industrias</xLgr><nro>1500</nro>",
          "<dest><CNPJ>87654321000198</CNPJ>", "<xMun>Caxias do Sul</xMun><UF>RS</UF><CEP>95020000</CEP>",
          "<det nItem=\"1\"><prod><cProd>20101</cProd>", "<CFOP>5401</CFOP>",
          // CST 10 is the group ICMS10, CST 00 ICMS00; a taxed IPI is IPITrib, CST 53 IPINT.
          "<ICMS><ICMS10><orig>0</orig><CST>10</CST>", "<ICMS><ICMS00><orig>0</orig><CST>00</CST>",
          "<IPITrib><CST>50</CST><vBC>1500.00</vBC><pIPI>5.0000</pIPI><vIPI>75.00</vIPI></IPITrib>", "<IPINT><CST>53</CST></IPINT>",
          "<ICMSTot><vBC>2220.00</vBC><vICMS>377.40</vICMS>", "<vNF>2414.85</vNF>", "<modFrete>0</modFrete>",
          "<veicTransp><placa>IKR2B31</placa><UF>RS</UF><RNTC>12345678</RNTC></veicTransp>",
          "<fat><nFat>1101</nFat><vOrig>2414.85</vOrig>", "<dup><nDup>001</nDup><dVenc>2026-04-09</dVenc><vDup>1207.42</vDup></dup>",
          "<dup><nDup>002</nDup><dVenc>2026-05-09</dVenc><vDup>1207.43</vDup></dup>",
          "<infCpl>Pedido 80061. Carga refrigerada: conservar entre 0 e 4 graus.</infCpl>",
          "<chNFe>43260311222333000181550010000011011100611011</chNFe>", "<nProt>143260000012345</nProt><cStat>100</cStat>"})
        EXPECT_TRUE(xml.contains(QString::fromUtf8(visto))) << visto << "\n" << xml.toStdString();
    // The payment group and the e-mail lines of the text are no fields of the document.
    EXPECT_FALSE(xml.contains(QStringLiteral("2414.85</vPag>")));
    EXPECT_FALSE(xml.contains(QStringLiteral("mercadoserra.com.br,fiscal")));
    EXPECT_EQ(xml.count(QStringLiteral("<det ")), 2);
}

TEST(DanfeLocal, TheDanfeShowsTheKeyProtocolPartiesBillsTaxesCarrierItemsAndAdditionalData)
{
    QString erro;
    const QByteArray pdf = edoc::local::DanfePdf(edoc::local::XmlNFeProc(Autorizada(Texto("nfe_st_ipi.tx2"))), &erro);
    ASSERT_FALSE(pdf.isEmpty()) << erro.toStdString();
    const QString danfe = TextoPdf(pdf);
    // Amounts and quantities as the DANFE writes them: thousands with a point, decimals after a
    // comma; quantities and unit prices with four decimals, weights with three; dates day first.
    for (const char *visto :
         {"DANFE", "4326 0311 2223 3300 0181 5500 1000 0011 0111 0061 1011", "143260000012345 - 10/03/2026 08:05:00",
          "Nº 000.001.101", "SÉRIE 1", "FOLHA 1/1", "11.222.333/0001-81", "1234567897", "87.654.321/0001-98", "0290012341",
          "Rua Sinimbu, 1200 Loja 2", "95020-000", "Caxias do Sul", "10/03/2026", "08:30:00",
          // trade bills
          "Núm.: 001", "Venc.: 09/04/2026", "Valor: 1.207,42", "Núm.: 002", "Valor: 1.207,43",
          // tax calculation, two rows of nine: base 2.220,00, ICMS 377,40, ST base 2.205,00 and ST
          // 119,85, no import tax, no destination share (sender's, fund), PIS 36,63, products
          // 2.220,00; no freight, insurance, discount or other costs, IPI 75,00, no destination's
          // ICMS, no approximate total of taxes, COFINS 168,72, total 2.414,85
          "2.220,00 377,40 2.205,00 119,85 0,00 0,00 0,00 36,63 2.220,00",
          "0,00 0,00 0,00 0,00 75,00 0,00 0,00 168,72 2.414,85",
          // carrier and volumes (modFrete 0 in the layout's wording)
          "Frota Propria Frigo Demo", "0-Contratação do Frete por conta do Remetente (CIF)", "IKR2B31", "CAIXA", "FRIGO DEMO", "140,500", "136,000",
          // items: code, description, NCM, CST (origin and situation), CFOP, unit, quantity, unit
          // price, total, ICMS base and value, IPI value, rates
          "20101 Linguica toscana resfriada 16010000 010 5401 KG 100,0000 15,0000 1.500,00 1.500,00 255,00 75,00 17,00 5,00",
          "10101 Costela bovina em caixa 18 kg 02012020 000 5101 KG 36,0000 20,0000 720,00 720,00 122,40 0,00 17,00 0,00",
          // additional data, with the homologation notice
          "SEM VALOR FISCAL", "Pedido 80061."})
        EXPECT_TRUE(danfe.contains(QString::fromUtf8(visto))) << visto << "\n" << danfe.toStdString();
}

// A sale to another state's final consumer (nfe_interestadual_difal.tx2): the destination's share
// in its own boxes of the tax block (NT 2015.003: vICMSUFDest 36,25 = (17 % - 12 %) of the 725,00 base;
// vFCPUFDest and vICMSUFRemet 0,00), the PIS 11,96 and COFINS 55,10 beside them; every box of
// the block and every column of the items captioned whole.
TEST(DanfeLocal, TheTaxBlockHoldsTheDestinationsShareAndEveryBoxCaptionedWhole)
{
    TDocumentoEDoc d = Autorizada(Texto("nfe_interestadual_difal.tx2"));
    const QString xml = edoc::local::XmlNFeProc(d);
    for (const char *visto : {"<vFCPUFDest>0.00</vFCPUFDest><vICMSUFDest>36.25</vICMSUFDest><vICMSUFRemet>0.00</vICMSUFRemet>"})
        EXPECT_TRUE(xml.contains(QLatin1String(visto))) << visto << "\n" << xml.toStdString();
    QString erro;
    const QByteArray pdf = edoc::local::DanfePdf(xml, &erro);
    ASSERT_FALSE(pdf.isEmpty()) << erro.toStdString();
    const QString danfe = TextoPdf(pdf);
    for (const char *visto :
         {"BASE DE CÁLC. DO ICMS", "VALOR DO ICMS", "BASE DE CÁLC. ICMS S.T.", "VALOR DO ICMS SUBST.", "V. IMP. IMPORTAÇÃO",
          "V. ICMS UF REMET.", "V. FCP UF DEST.", "VALOR DO PIS", "V. TOTAL PRODUTOS", "VALOR DO FRETE", "VALOR DO SEGURO",
          "DESCONTO", "OUTRAS DESPESAS", "VALOR TOTAL IPI", "V. ICMS UF DEST.", "V. TOT. TRIB.", "VALOR DA COFINS",
          "VALOR TOTAL DA NOTA",
          // base 725,00, ICMS 87,00 (12 %), no ST, no import tax, the sender's share and the fund
          // nothing, PIS 11,96, products 700,00; freight 25,00, no insurance, discount, other
          // costs or IPI, the destination's 36,25, no approximate total, COFINS 55,10, total 725,00
          "725,00 87,00 0,00 0,00 0,00 0,00 0,00 11,96 700,00", "25,00 0,00 0,00 0,00 0,00 36,25 0,00 55,10 725,00",
          // the items' captions, none cut
          "VALOR ICMS", "ALÍQ. ICMS", "B.CÁLC ICMS", "VALOR IPI"})
        EXPECT_TRUE(danfe.contains(QString::fromUtf8(visto))) << visto << "\n" << danfe.toStdString();
    EXPECT_FALSE(danfe.contains(QChar(0x2026))) << "a caption or value cut short\n" << danfe.toStdString();
}

// The protocol's time is the authority's (Brasília, -03:00) as the service received it, on any
// machine's zone: 00:56 of São Paulo is written with its -03:00 and printed as 00:56.
TEST(DanfeLocal, TheProtocolsTimeIsTheAuthoritysOwn)
{
    TDocumentoEDoc d = Autorizada(Texto("nfe_st_ipi.tx2"));
    d.dtAutorizacao = QStringLiteral("11/03/2026 00:56:00");
    const QString xml = edoc::local::XmlNFeProc(d);
    EXPECT_TRUE(xml.contains(QStringLiteral("<dhRecbto>2026-03-11T00:56:00-03:00</dhRecbto>"))) << xml.toStdString();
    const QString danfe = TextoPdf(edoc::local::DanfePdf(xml));
    EXPECT_TRUE(danfe.contains(QStringLiteral("143260000012345 - 11/03/2026 00:56:00"))) << danfe.toStdString();
}

TEST(DanfeLocal, ItemsBeyondTheFirstPageGoOnTheNextPagesUnderTheirOwnHeader)
{
    // Thirty items of the second item's kind: the first page holds twelve, the next ones the rest.
    QString texto = Texto("nfe_st_ipi.tx2");
    const qsizetype inicio = texto.lastIndexOf(QStringLiteral("INCLUIRITEM"));
    const qsizetype fim = texto.indexOf(QStringLiteral("SALVARITEM"), inicio) + 10;
    const QString item = texto.mid(inicio, fim - inicio);
    QString itens;
    for (int n = 1; n <= 30; ++n)
        itens += QString(item).replace(QStringLiteral("NITEM_H02=2"), QStringLiteral("NITEM_H02=%1").arg(n))
                     .replace(QStringLiteral("CPROD_I02=10101"), QStringLiteral("CPROD_I02=9%1").arg(n, 4, 10, QLatin1Char('0')))
                 + QLatin1Char('\n');
    const qsizetype primeiro = texto.indexOf(QStringLiteral("INCLUIRITEM"));
    texto = texto.left(primeiro) + itens + texto.mid(fim);
    const QByteArray pdf = edoc::local::DanfePdf(edoc::local::XmlNFeProc(Autorizada(texto)));
    ASSERT_FALSE(pdf.isEmpty());
    const QString primeira = TextoPdf(pdf, 1, 1);
    EXPECT_TRUE(primeira.contains(QStringLiteral("90001 "))) << primeira.toStdString();
    EXPECT_TRUE(primeira.contains(QStringLiteral("90012 "))) << primeira.toStdString();
    EXPECT_FALSE(primeira.contains(QStringLiteral("90013 "))) << primeira.toStdString();
    EXPECT_TRUE(primeira.contains(QStringLiteral("FOLHA 1/2"))) << primeira.toStdString();
    const QString segunda = TextoPdf(pdf, 2, 2);
    for (const char *visto : {"FOLHA 2/2", "4326 0311 2223 3300 0181 5500 1000 0011 0111 0061 1011", "DADOS DO PRODUTO / SERVIÇO",
                              "90013 ", "90030 "})
        EXPECT_TRUE(segunda.contains(QString::fromUtf8(visto))) << visto << "\n" << segunda.toStdString();
    EXPECT_FALSE(segunda.contains(QStringLiteral("DESTINATÁRIO"))) << segunda.toStdString();
}

TEST(DanfeLocal, AnXmlWithoutTheDocumentIsRefusedWithItsReason)
{
    for (const char *xml : {"<nfeProc><protNFe/></nfeProc>", "<nfeProc><NFe><infNFe Id=\"NFe1\">"}) {
        QString erro;
        EXPECT_TRUE(edoc::local::DanfePdf(QString::fromUtf8(xml), &erro).isEmpty()) << xml;
        EXPECT_FALSE(erro.isEmpty()) << xml;
    }
}

}  // namespace
