// The older layouts of the supplier's documents through the same reader: the NF-e 2.00 and 3.10
// and CT-e 2.00 samples (values read by hand from each file), CT-e 1.04 files written here from the
// published layout (toma03, the CSTxx ICMS groups, the sender's NF-e under rem), the NF-e 2.00
// emission date (dEmi), and the form each layout goes to. The samples are read from the shared
// folder; the tests that need them skip when it is absent.
#include "AmostrasXmlFornecedor.h"
#include "LeiautesXml.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QFileInfo>

using namespace erp::entrada::xml;

namespace {

// ---- The samples ----------------------------------------------------------------------------

struct CasoAntigo {
    // File name in the samples folder. It is also what gtest prints for the case and the source of
    // the test's name, and gtest wants those names unique, so a file stands in the table once.
    const char *arquivo;
    TipoXml tipo;
    // Compared as text with the version found in the file, so both decimals are written.
    const char *versao;
    FormaImportacaoXml forma;
    const char *chave, *numero, *data;  // data dd/mm/yyyy
    const char *emitente, *destinatario, *tomador;
    int itens;            // NF-e det; CT-e vPrest/Comp
    // Compared as text with valorTotal, so it follows the spelling that comes out of the reader:
    // the CT-e without decimals expects "200", and "200.00" would fail although the amount is the
    // same.
    const char *total;    // vNF, vTPrest
    // Converted to Currency before it is compared, unlike total, so the number of decimals written
    // here does not decide the result.
    const char *somaDup;  // the duplicates added by hand ("" none)
    const char *recusa;  // "" when the file reads; else a piece of the reader's refusal
};

// gtest finds this overload through the namespace of its argument, so it has to stay beside the
// struct. Without it a failing case would be printed as the raw bytes of the row.
void PrintTo(const CasoAntigo &c, std::ostream *os) { *os << c.arquivo; }

// Rows fill CasoAntigo by position and many members are const char *, so two swapped texts still
// compile. The refused row leaves its header fields blank because the test returns before it
// compares them.
const CasoAntigo kAntigos[] = {
    // vProd 49.23 + vIPI 2.46 = 51.69; one duplicate of 51.69.
    {"nfe200-ipi-fci-01.xml", TipoXml::NFe, "2.00", FormaImportacaoXml::LeiauteAntigo,
     "35131060891033000109550010000445251634720505", "44525", "18/10/2013", "60891033000109", "82743287000880", "", 1,
     "51.69", "51.69", ""},
    // 689.91 of five items; seven duplicates of 689.91 each (4,829.37).
    {"nfe310-csosn101-5itens-01.xml", TipoXml::NFe, "3.10", FormaImportacaoXml::Mapeamento,
     "35150300822602000124550010009923461099234656", "992346", "27/03/2015", "00822602000124", "99999999000191", "", 5,
     "689.91", "4829.37", ""},
    // Its items from the tenth on have no imposto, which the layout requires of every item (and
    // the fifty add to 176.18 against a declared vProd of 76.08): refused, naming the first.
    {"nfe310-csosn-50itens-totais-incoerentes-01.xml", TipoXml::NFe, "3.10", FormaImportacaoXml::Mapeamento,
     "", "", "", "", "", "", 0, "", "", "infNFe/det[10]/imposto"},
    // Inside a sending batch; 5,288.00 + 1,500.00 = 6,788.00; the recipient a person.
    {"nfe310-veiculo-cpf-01.xml", TipoXml::NFe, "3.10", FormaImportacaoXml::Mapeamento,
     "21150605198872000120550010000821841836565171", "82184", "03/09/2018", "99999999000191", "99999999901", "", 1,
     "6788.00", "6788.00", ""},
    // Amounts without decimals; toma03 3: the recipient pays.
    {"cte200-rodoviario-valores-sem-decimais-01.xml", TipoXml::CTe, "2.00", FormaImportacaoXml::Mapeamento,
     "43160981450900000132570010000000111000000100", "11", "09/09/2016", "81450900000132", "81450900000132",
     "81450900000132", 0, "200", "", ""},
    {"cte200-vrec-maior-que-vtprest-01.xml", TipoXml::CTe, "2.00", FormaImportacaoXml::Mapeamento,
     "51121006145774000197570010000000131004100705", "13", "02/10/2012", "06145774000197", "37442605000142",
     "37442605000142", 0, "50635.27", "", ""},
};

// Keeps no state of its own; it carries one row of kAntigos to the test body through GetParam.
class AmostraAntiga : public testing::TestWithParam<CasoAntigo> {};

// Goes from the cheap step to the full one: identification and routing first, then either the
// expected refusal or the whole read, the header taken from it, the duplicates and the declared
// totals.
TEST_P(AmostraAntiga, ReadAndRoutedToItsForm)
{
    PRECISA_AMOSTRAS();
    const CasoAntigo &c = GetParam();
    const QByteArray bytes = Amostra(QLatin1String(c.arquivo));
    // Stops here on a file that is missing from the folder, since the checks below would otherwise
    // fail on empty bytes with messages about the layout.
    ASSERT_FALSE(bytes.isEmpty()) << "amostra ausente: " << c.arquivo;
    // This runs for the refused row as well. A document can be identified as NF-e 3.10 and routed
    // to Mapeamento and still be refused by the full read, as the fifty-item sample is.
    const IdentificacaoXml id = IdentificaXmlFornecedor(bytes);
    EXPECT_EQ(id.tipo, c.tipo);
    EXPECT_EQ(id.versao, QLatin1String(c.versao));
    EXPECT_EQ(FormaDoXml(id), c.forma);

    // An empty recusa means the file must read. A row with text ends inside this block, so nothing
    // below applies to it.
    if (!QByteArray(c.recusa).isEmpty()) {
        const QString msg = Recusa(bytes);
        // Just a piece of the message is matched, the path of the element, so the wording around
        // it can change without touching the table.
        EXPECT_TRUE(msg.contains(QLatin1String(c.recusa))) << msg.toStdString();
        return;
    }
    // Declared outside the try block because the checks after it use the result.
    XmlFornecedor d;
    try {
        d = LeXmlFornecedor(bytes);
    } catch (const Exception &e) {
        // Turns the reader's exception into a failure that shows its message. FAIL also returns
        // from the test body, so the checks below do not run on a document that was not read.
        FAIL() << e.Message().toStdString();
    }
    // The header is one shape for both kinds of document, which lets the same six comparisons
    // serve NF-e and CT-e rows.
    const CabecalhoXml cab = CabecalhoDoXml(d);
    EXPECT_EQ(cab.chaveAcesso, QLatin1String(c.chave));
    EXPECT_EQ(cab.numeroNota, QLatin1String(c.numero));
    EXPECT_EQ(cab.dataEmissao, QLatin1String(c.data));
    EXPECT_EQ(cab.cnpjEmitente, QLatin1String(c.emitente));
    // The field holds a person's number too, whatever its name says: the vehicle sample expects
    // the 11 digits of a CPF here, the other rows that read expect 14.
    EXPECT_EQ(cab.cnpjDestinatario, QLatin1String(c.destinatario));
    EXPECT_EQ(cab.valorTotal, QLatin1String(c.total));
    // One XmlFornecedor has both an nfe and a cte part, and the expected type picks which is
    // looked at. Both lists have the same type, so the reference binds to the one inside d and
    // nothing is copied.
    const QList<DuplicataXml> &dups = c.tipo == TipoXml::NFe ? d.nfe.duplicatas : d.cte.duplicatas;
    Currency soma;
    for (const DuplicataXml &x : dups)
        soma += ValorXml(x.valor);
    // A blank somaDup becomes a plain Currency(), the value soma keeps when the loop has nothing
    // to add. This way the expectation does not depend on how ValorXml takes an empty text.
    EXPECT_EQ(soma, QByteArray(c.somaDup).isEmpty() ? Currency() : ValorXml(QLatin1String(c.somaDup)));
    if (c.tipo == TipoXml::NFe)
        EXPECT_EQ(d.nfe.itens.size(), c.itens);
    else {
        // For a CT-e the same column counts the Comp elements of vPrest. Both samples expect 0, so
        // the total stands there with no components to add up.
        EXPECT_EQ(d.cte.componentes.size(), c.itens);
        // The payer's document is already resolved from the toma code. In the first CT-e row
        // issuer, recipient and payer share one number; in the second the issuer differs, so that
        // row is the one that tells issuer and payer apart.
        EXPECT_EQ(d.cte.tomadorDocumento, QLatin1String(c.tomador));
    }
    // An empty list means that the declared totals agree with their parts. The second call just
    // builds the failure text, one divergence to a line.
    EXPECT_TRUE(DivergenciasTotais(d).isEmpty()) << DivergenciasTotais(d).join(u'\n').toStdString();
}

// gtest takes letters, digits and underscores in these names, while the sample files have hyphens
// and dots, hence the conversion by NomeDaAmostra.
INSTANTIATE_TEST_SUITE_P(Amostras, AmostraAntiga, testing::ValuesIn(kAntigos),
                         [](const testing::TestParamInfo<CasoAntigo> &i) { return NomeDaAmostra(i.param.arquivo); });

TEST(AmostraAntigaDetalhe, ItemTaxesOfTheOlderLayouts)
{
    PRECISA_AMOSTRAS();
    {
        // NF-e 2.00: origin 5 with CST 00, 12 % of 49.23 declared as 5.90; IPI 5 % = 2.46.
        const XmlFornecedor d = LeXmlFornecedor(Amostra(QStringLiteral("nfe200-ipi-fci-01.xml")));
        // ASSERT rather than EXPECT, because the next line indexes the list and must not be
        // reached when it is empty.
        ASSERT_EQ(d.nfe.itens.size(), 1);
        const ItemNFeXml &it = d.nfe.itens[0];
        // The 2.00 layout gives a day with no time, and it lands in the same dhEmi field, without
        // a time being made up for it.
        EXPECT_EQ(d.nfe.dhEmi, QStringLiteral("2013-10-18"));
        EXPECT_EQ(it.icms.grupo, QStringLiteral("ICMS00"));
        // For an NF-e the origin digit is put in front of the two-digit CST: origin 5 and CST 00
        // give "500".
        EXPECT_EQ(it.icms.cst, QStringLiteral("500"));
        EXPECT_EQ(it.icms.base, QStringLiteral("49.23"));
        // The declared amount is kept, not recomputed: 12 % of 49.23 is 5.9076, which would round
        // to 5.91.
        EXPECT_EQ(it.icms.valor, QStringLiteral("5.90"));
        EXPECT_EQ(it.ipi.grupo, QStringLiteral("IPITrib"));
        EXPECT_EQ(it.ipi.valor, QStringLiteral("2.46"));
        EXPECT_EQ(it.pis.valor, QStringLiteral("0.32"));
        EXPECT_EQ(it.cofins.valor, QStringLiteral("1.48"));
        // QString compares null and empty as equal, so either passes. What matters is that the
        // absent element does not turn into a zero amount.
        EXPECT_EQ(d.nfe.totais.vFCP, QString());  // not in the layout
        ASSERT_EQ(d.nfe.duplicatas.size(), 1);
        EXPECT_EQ(DataXml(d.nfe.duplicatas[0].vencimento), QDate(2013, 12, 17));
    }
    {
        // NF-e 3.10 Simples Nacional: CSOSN 101 with a 2.56 % credit of 3.54 on 138.30.
        const XmlFornecedor d = LeXmlFornecedor(Amostra(QStringLiteral("nfe310-csosn101-5itens-01.xml")));
        const ItemNFeXml &it = d.nfe.itens[0];
        // A CSOSN has three digits already and goes into cst as it is, with no origin digit before
        // it, unlike the "500" above.
        EXPECT_EQ(it.icms.cst, QStringLiteral("101"));
        // The four decimals of the file are kept. 2.56 % of 138.30 is 3.54048, which agrees with
        // the 3.54 checked next.
        EXPECT_EQ(it.icms.aliquotaCreditoSn, QStringLiteral("2.5600"));
        EXPECT_EQ(it.icms.valorCreditoSn, QStringLiteral("3.54"));
        EXPECT_EQ(it.ipi.grupo, QStringLiteral("IPINT"));
        EXPECT_EQ(it.ipi.cst, QStringLiteral("53"));
    }
    {
        // CT-e 2.00: 17 % of 50,635.27 = 8,607.9959, declared 8,608.00; the referenced NF-e of infDoc.
        const XmlFornecedor d = LeXmlFornecedor(Amostra(QStringLiteral("cte200-vrec-maior-que-vtprest-01.xml")));
        EXPECT_EQ(d.cte.icms.grupo, QStringLiteral("ICMS00"));
        EXPECT_EQ(d.cte.icms.valor, QStringLiteral("8608.00"));
        // The amount to receive is larger than the 50,635.27 of vTPrest. The reader keeps both as
        // declared, and the table test above expects no divergence for this same file.
        EXPECT_EQ(d.cte.valorReceber, QStringLiteral("59243.23"));
        EXPECT_EQ(d.cte.expedidorDocumento, QStringLiteral("06145774000197"));
        const XmlFornecedor s = LeXmlFornecedor(Amostra(QStringLiteral("cte200-rodoviario-valores-sem-decimais-01.xml")));
        // Both sides go through ValorXml because this file writes amounts without decimals; as
        // texts the two could differ while the value is the same.
        EXPECT_EQ(ValorXml(s.cte.icms.valor), ValorXml(QStringLiteral("34.00")));  // 17 % of 200
        EXPECT_EQ(s.cte.nfesReferenciadas,
                  QList<QString>{QStringLiteral("43160472202112000136550000000010571048440722")});
    }
}

// ---- CT-e 1.04 and NF-e 2.00 written here ----------------------------------------------------------

// A CT-e 1.04 as the published layout has it: toma03, the ICMS group `icms` (CST00 ... CST90), the
// sender's NF-e under rem, the invoice and instalments under infCTeNorm/cobr.
QByteArray CTe104(const QByteArray &icms, const QByteArray &toma = "<toma03><toma>0</toma></toma03>")
{
    // icms and toma are spliced in as raw XML, so callers pass complete, well-formed elements. The
    // Id repeats other fields of the document (state 43, the issuer's CNPJ, model 57, series 1,
    // number 789, code 00000789, digit 1), so a change to one of them belongs in the key too. The
    // tests below edit the result by searching for exact text, which makes the spelling and
    // attribute order here part of what they rely on.
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>"
           "<cteProc versao=\"1.04\" xmlns=\"http://www.portalfiscal.inf.br/cte\"><CTe>"
           "<infCte versao=\"1.04\" Id=\"CTe43110312345678000190570010000007891000007891\">"
           "<ide><cUF>43</cUF><cCT>00000789</cCT><CFOP>6352</CFOP><natOp>Prestacao de servico de transporte</natOp>"
           "<forPag>1</forPag><mod>57</mod><serie>1</serie><nCT>789</nCT><dhEmi>2011-03-14T08:30:00</dhEmi>"
           "<tpImp>1</tpImp><tpEmis>1</tpEmis><cDV>1</cDV><tpAmb>1</tpAmb><tpCTe>0</tpCTe><procEmi>0</procEmi>"
           "<verProc>1.0</verProc><cMunEmi>4314902</cMunEmi><xMunEmi>Porto Alegre</xMunEmi><UFEmi>RS</UFEmi>"
           "<modal>01</modal><tpServ>0</tpServ><cMunIni>4314902</cMunIni><xMunIni>Porto Alegre</xMunIni>"
           "<UFIni>RS</UFIni><cMunFim>3550308</cMunFim><xMunFim>Sao Paulo</xMunFim><UFFim>SP</UFFim>"
           "<retira>1</retira>" + toma + "</ide>"
           "<emit><CNPJ>12345678000190</CNPJ><IE>0960000001</IE><xNome>Transportes Pampa Ltda</xNome>"
           "<enderEmit><xLgr>Av. Brasil</xLgr><nro>10</nro><xBairro>Centro</xBairro><cMun>4314902</cMun>"
           "<xMun>Porto Alegre</xMun><UF>RS</UF></enderEmit></emit>"
           "<rem><CNPJ>98765432000110</CNPJ><IE>ISENTO</IE><xNome>Frigorifico Sul</xNome>"
           "<enderReme><xLgr>Rua A</xLgr><nro>1</nro><xBairro>B</xBairro><cMun>4314902</cMun>"
           "<xMun>Porto Alegre</xMun><UF>RS</UF></enderReme>"
           "<infNFe><chave>43110398765432000110550010000012341000012345</chave></infNFe>"
           "<infNFe><chave>43110398765432000110550010000012351000012356</chave></infNFe></rem>"
           "<dest><CNPJ>11222333000144</CNPJ><IE>ISENTO</IE><xNome>Atacado Paulista</xNome>"
           "<enderDest><xLgr>Rua C</xLgr><nro>2</nro><xBairro>D</xBairro><cMun>3550308</cMun>"
           "<xMun>Sao Paulo</xMun><UF>SP</UF></enderDest></dest>"
           "<vPrest><vTPrest>1530.45</vTPrest><vRec>1530.45</vRec>"
           "<Comp><xNome>FRETE PESO</xNome><vComp>1400.00</vComp></Comp>"
           "<Comp><xNome>PEDAGIO</xNome><vComp>130.45</vComp></Comp></vPrest>"
           "<imp><ICMS>" + icms + "</ICMS></imp>"
           "<infCTeNorm><infCarga><vMerc>48000.00</vMerc><proPred>CARNE BOVINA</proPred>"
           "<infQ><cUnid>01</cUnid><tpMed>PESO BRUTO</tpMed><qCarga>12000.0000</qCarga></infQ></infCarga>"
           "<cobr><fat><nFat>789</nFat><vOrig>1530.45</vOrig><vDesc>0.00</vDesc><vLiq>1530.45</vLiq></fat>"
           "<dup><nDup>789-1</nDup><dVenc>2011-04-13</dVenc><vDup>765.23</vDup></dup>"
           "<dup><nDup>789-2</nDup><dVenc>2011-05-13</dVenc><vDup>765.22</vDup></dup></cobr>"
           "<infModal versaoModal=\"1.04\"><rodo><RNTRC>12345678</RNTRC><dPrev>2011-03-16</dPrev><lota>1</lota>"
           "</rodo></infModal></infCTeNorm>"
           "</infCte></CTe><protCTe versao=\"1.04\"/></cteProc>";
}

// The plain taxed group, for tests whose subject is not ICMS. It is a QByteArray built during
// static initialisation, so use it from test bodies and not from another global.
const QByteArray kCst00 = "<CST00><CST>00</CST><vBC>1530.45</vBC><pICMS>12.00</pICMS><vICMS>183.65</vICMS></CST00>";

TEST(XmlEscritoAntigo, CTe104HeaderPayerReferencesAndInstalments)
{
    const IdentificacaoXml id = IdentificaXmlFornecedor(CTe104(kCst00));
    EXPECT_EQ(id.versao, QStringLiteral("1.04"));
    EXPECT_EQ(FormaDoXml(id), FormaImportacaoXml::LeiauteAntigo);
    const XmlFornecedor d = LeXmlFornecedor(CTe104(kCst00));
    const CTeXml &c = d.cte;
    // The protCTe written by the builder has a version and no content, and the document still
    // reads as authorised.
    EXPECT_TRUE(d.autorizado);
    // The key is the Id attribute without its "CTe" prefix.
    EXPECT_EQ(c.chaveAcesso, QStringLiteral("43110312345678000190570010000007891000007891"));
    // tomador keeps the raw code, while tomadorDocumento is the number of the party the code
    // points to.
    EXPECT_EQ(c.tomador, QStringLiteral("0"));
    EXPECT_EQ(c.tomadorDocumento, QStringLiteral("98765432000110"));  // toma 0: the sender
    EXPECT_EQ(c.ufInicio, QStringLiteral("RS"));
    EXPECT_EQ(c.ufFim, QStringLiteral("SP"));
    // The references come out in file order. The extra parentheses are needed because the macro
    // would otherwise split its arguments at the comma inside the braces.
    EXPECT_EQ(c.nfesReferenciadas, (QList<QString>{QStringLiteral("43110398765432000110550010000012341000012345"),
                                                   QStringLiteral("43110398765432000110550010000012351000012356")}));
    // 1,400.00 + 130.45 = 1,530.45 = vTPrest; 765.23 + 765.22 = 1,530.45.
    EXPECT_TRUE(DivergenciasTotais(d).isEmpty());
    ASSERT_EQ(c.duplicatas.size(), 2);
    EXPECT_EQ(ValorXml(c.duplicatas[0].valor) + ValorXml(c.duplicatas[1].valor), ValorXml(QStringLiteral("1530.45")));
    EXPECT_EQ(DataXml(c.duplicatas[1].vencimento), QDate(2011, 5, 13));
    // The emission time of 08:30 is dropped and the day is turned into the header's dd/mm/yyyy.
    EXPECT_EQ(CabecalhoDoXml(d).dataEmissao, QStringLiteral("14/03/2011"));
    // The toma4 of another payer.
    const XmlFornecedor t = LeXmlFornecedor(CTe104(
        kCst00, "<toma4><toma>4</toma><CNPJ>55666777000188</CNPJ><xNome>Outro</xNome></toma4>"));
    // This number belongs to no other party in the document, so it can have come from toma4 alone.
    EXPECT_EQ(t.cte.tomadorDocumento, QStringLiteral("55666777000188"));
}

struct CasoCst104 {
    // Serves both as the name of the test and as the group name the reader must report.
    const char *nome;
    const char *grupo;
    // An empty text is the expected value where the group has no such element, so a missing rate
    // or credit must stay empty and not become zero.
    const char *cst, *aliquota, *base, *valor, *reducao, *credito;
};
void PrintTo(const CasoCst104 &c, std::ostream *os) { *os << c.nome; }

// The ICMS groups of layout 1.04, each with the elements of its published group; 12 % of 1,530.45
// = 183.654, declared 183.65; with 20 % reduction the base 1,224.36 at 12 % = 146.92.
const CasoCst104 kCst104[] = {
    {"CST00", "<CST00><CST>00</CST><vBC>1530.45</vBC><pICMS>12.00</pICMS><vICMS>183.65</vICMS></CST00>", "00",
     "12.00", "1530.45", "183.65", "", ""},
    {"CST20", "<CST20><CST>20</CST><pRedBC>20.00</pRedBC><vBC>1224.36</vBC><pICMS>12.00</pICMS><vICMS>146.92</vICMS>"
              "</CST20>", "20", "12.00", "1224.36", "146.92", "20.00", ""},
    {"CST45", "<CST45><CST>41</CST></CST45>", "41", "", "", "", "", ""},
    {"CST80", "<CST80><CST>90</CST><vBC>1530.45</vBC><pICMS>12.00</pICMS><vICMS>183.65</vICMS><vCred>36.73</vCred>"
              "</CST80>", "90", "12.00", "1530.45", "183.65", "", "36.73"},
    {"CST81", "<CST81><CST>90</CST><pRedBC>20.00</pRedBC><vBC>1224.36</vBC><pICMS>12.00</pICMS><vICMS>146.92</vICMS>"
              "</CST81>", "90", "12.00", "1224.36", "146.92", "20.00", ""},
    {"CST90", "<CST90><CST>90</CST><pRedBC>20.00</pRedBC><vBC>1224.36</vBC><pICMS>12.00</pICMS><vICMS>146.92</vICMS>"
              "<vCred>10.00</vCred></CST90>", "90", "12.00", "1224.36", "146.92", "20.00", "10.00"},
};

class Cst104 : public testing::TestWithParam<CasoCst104> {};

TEST_P(Cst104, GroupRead)
{
    const CasoCst104 &c = GetParam();
    const XmlFornecedor d = LeXmlFornecedor(CTe104(c.grupo));
    const IcmsXml &i = d.cte.icms;
    EXPECT_TRUE(i.conhecido);
    EXPECT_EQ(i.grupo, QLatin1String(c.nome));
    // The code is the one inside the group, which need not match the group's name: CST45 carries
    // 41 here, and CST80 and CST81 carry 90. A CT-e code has no origin digit, so it stays at two
    // digits.
    EXPECT_EQ(i.cst, QLatin1String(c.cst));
    EXPECT_EQ(i.aliquota, QLatin1String(c.aliquota));
    EXPECT_EQ(i.base, QLatin1String(c.base));
    EXPECT_EQ(i.valor, QLatin1String(c.valor));
    EXPECT_EQ(i.reducao, QLatin1String(c.reducao));
    EXPECT_EQ(i.valorCredito, QLatin1String(c.credito));
}

INSTANTIATE_TEST_SUITE_P(Escritos, Cst104, testing::ValuesIn(kCst104),
                         [](const testing::TestParamInfo<CasoCst104> &i) { return std::string(i.param.nome); });

TEST(XmlEscritoAntigo, OlderLayoutsKeepTheReadersRules)
{
    // A decimal comma in a 1.04 CT-e is refused naming the element, as in the later layouts.
    QByteArray virgula = CTe104(kCst00);
    // replace leaves the bytes alone when the text is not found. If the builder's vTPrest changes,
    // this search text has to change with it.
    virgula.replace("<vTPrest>1530.45</vTPrest>", "<vTPrest>1530,45</vTPrest>");
    EXPECT_TRUE(Recusa(virgula).contains(u"<vTPrest>")) << Recusa(virgula).toStdString();
    // A DOCTYPE is refused whatever the layout.
    const QByteArray doctype = "<?xml version=\"1.0\"?><!DOCTYPE cteProc [<!ENTITY x SYSTEM \"file:///etc/passwd\">]>"
                               + CTe104(kCst00).mid(CTe104(kCst00).indexOf("<cteProc"));
    // The builder's own XML declaration is cut off first, since a second one in the middle would
    // already be malformed. The entity is declared but not used in the document, so the refusal
    // comes from the DOCTYPE itself.
    EXPECT_TRUE(Recusa(doctype).contains(u"DOCTYPE"));
    // An NF-e 2.00 needs its dEmi; dhEmi alone is not the 2.00 layout.
    QByteArray nfe = Amostra(QStringLiteral("nfe200-ipi-fci-01.xml"));
    // Just this step needs a sample, so it is passed over when the folder is absent and the rest
    // of the test still runs.
    if (!nfe.isEmpty()) {
        nfe.replace("<dEmi>2013-10-18</dEmi>", "<dhEmi>2013-10-18T10:00:00-03:00</dhEmi>");
        EXPECT_TRUE(Recusa(nfe).contains(u"infNFe/ide/dEmi")) << Recusa(nfe).toStdString();
    }
    // A version no form reads: named with the versions that are read.
    QByteArray cte103 = CTe104(kCst00);
    // The trailing Id limits the change to infCte. cteProc and protCTe go on saying 1.04, so the
    // refusal shows that the version is taken from infCte and not from the wrapper.
    cte103.replace("versao=\"1.04\" Id", "versao=\"1.03\" Id");
    // The whole list of versions is part of the expected text, so supporting another CT-e version
    // means changing this line as well.
    EXPECT_TRUE(Recusa(cte103).contains(u"CT-e na versão \"1.03\" do leiaute: só as versões 1.04, 2.00, 3.00, 4.00"))
        << Recusa(cte103).toStdString();
    EXPECT_THROW(FormaDoXml(IdentificaXmlFornecedor(cte103)), EXmlFornecedor);
}

TEST(FormaDoXml, EachLayoutToItsForm)
{
    struct Caso {
        TipoXml tipo;
        const char *versao;
        int forma;  // -1: refused
    };
    // The pair decides, not the version alone: 2.00 is LeiauteAntigo for an NF-e and Mapeamento
    // for a CT-e, 3.00 is read for a CT-e and refused for an NF-e, and 3.10 the other way round.
    // Versions are matched as text, so "2.0" is not "2.00".
    const Caso casos[] = {
        {TipoXml::NFe, "2.00", int(FormaImportacaoXml::LeiauteAntigo)},
        {TipoXml::NFe, "3.10", int(FormaImportacaoXml::Mapeamento)},
        {TipoXml::NFe, "4.00", int(FormaImportacaoXml::Atual)},
        {TipoXml::NFe, "2.0", -1},
        {TipoXml::NFe, "3.00", -1},
        {TipoXml::NFe, "", -1},
        {TipoXml::CTe, "1.04", int(FormaImportacaoXml::LeiauteAntigo)},
        {TipoXml::CTe, "2.00", int(FormaImportacaoXml::Mapeamento)},
        {TipoXml::CTe, "3.00", int(FormaImportacaoXml::Atual)},
        {TipoXml::CTe, "4.00", int(FormaImportacaoXml::Atual)},
        {TipoXml::CTe, "3.10", -1},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.versao));
        const IdentificacaoXml id{c.tipo, QLatin1String(c.versao)};
        // The forms are held as int so that -1, which is no form, can mark a refusal in the same
        // column.
        if (c.forma < 0)
            EXPECT_THROW(FormaDoXml(id), EXmlFornecedor);
        else
            EXPECT_EQ(int(FormaDoXml(id)), c.forma);
    }
}

}  // namespace
