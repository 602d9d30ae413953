// The reader of the supplier's NF-e and CT-e XML: every public NF-e 4.00 and CT-e 3.00/4.00
// sample read with its header, items and own totals (values read by hand from each file), the
// tax groups of some of their items, the groups and rules that no sample shows on small files
// written here, and every refusal (malformed XML, DOCTYPE and entities, other versions, missing
// elements, bad numbers, a 50 MB input). The samples are read from the shared folder; the tests
// that need them skip when it is absent.
#include "AmostrasXmlFornecedor.h"
#include "LeitorXmlFornecedor.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QElapsedTimer>
#include <QFileInfo>

#include <malloc.h>

using namespace erp::entrada::xml;

namespace {

// ---- The public samples -------------------------------------------------------------------

struct CasoAmostra {
    const char *arquivo;
    TipoXml tipo;
    const char *versao;
    bool autorizado;
    const char *chave;
    const char *numero, *serie, *data;  // data as dd/mm/yyyy
    const char *emitente, *destinatario;
    int itens;          // NF-e: det; CT-e: vPrest/Comp
    const char *total;  // vNF, vTPrest
    int duplicatas;
    const char *divergencia;  // "" when the file's own totals agree; else a piece of the one report
};

void PrintTo(const CasoAmostra &c, std::ostream *os) { *os << c.arquivo; }

const CasoAmostra kAmostras[] = {
    {"nfe400-cnpj-alfanumerico-cpf-01.xml", TipoXml::NFe, "4.00", false,
     "35200159594315000157550010000000022062777169", "2", "1", "01/01/2020", "XT9CDVWJ000172", "76586507812", 1,
     "1950.00", 0, ""},
    {"nfe400-cpf-difal-ipi-frete-01.xml", TipoXml::NFe, "4.00", true, "42211275277525000178550030000276771368212013",
     "27677", "3", "15/12/2021", "75277525000178", "35029428895", 4, "19606.03", 1, ""},
    {"nfe400-csosn101-cpf-01.xml", TipoXml::NFe, "4.00", false, "35200159594315000157550010000000022062777169", "2",
     "1", "01/01/2020", "81583054000129", "76586507812", 1, "2778.29", 2, ""},
    {"nfe400-exportacao-frete-01.xml", TipoXml::NFe, "4.00", true, "42220575277525000178550030000292481295366801",
     "29248", "3", "27/05/2022", "75277525000178", "", 2, "64237.04", 1, ""},
    {"nfe400-ibscbs-ipi-01.xml", TipoXml::NFe, "4.00", false, "35260106916714000120550010000012451440396743", "1245",
     "1", "12/01/2026", "99999999999999", "56558703000275", 1, "103.00", 0, ""},
    {"nfe400-icmsst-desconto-41itens-01.xml", TipoXml::NFe, "4.00", true,
     "35180834128745000152550010000476861118934859", "47686", "1", "17/08/2018", "34128745000152", "95398560000152",
     41, "3251.92", 1, ""},
    {"nfe400-icmsst-ipi-desconto-interestadual-01.xml", TipoXml::NFe, "4.00", true,
     "35180834128745000152550010000476491552806942", "47649", "1", "17/08/2018", "34128745000152", "97493746000116",
     16, "879.68", 1, ""},
    // vNF = vProd + vIPI + vOutro, without the import tax vII of 13921.27 that the layout adds.
    {"nfe400-importacao-ii-vnf-sem-ii-01.xml", TipoXml::NFe, "4.00", true,
     "42210775277525000178550030000266631762885493", "26663", "3", "22/07/2021", "75277525000178", "", 3,
     "95700.68", 0, "vNF"},
    // Five duplicates; the later ones are commented out in the file.
    {"nfe400-ipi-interestadual-39itens-01.xml", TipoXml::NFe, "4.00", true,
     "00000000000000000000000000000000000000000000", "1", "1", "31/01/2024", "00000000000000", "00000000000000", 39,
     "11221.13", 5, ""},
    {"nfe400-retorno-industrializacao-10itens-01.xml", TipoXml::NFe, "4.00", true,
     "51028131939912773579363227442074024404685868", "8888", "1", "02/07/2026", "16132130906082", "42475560127256",
     10, "6633.59", 1, ""},
    {"cte300-multimodal-4comp-01.xml", TipoXml::CTe, "3.00", false, "35190611111111111111570040000222221000222222",
     "22222", "4", "14/06/2019", "11111111111111", "99999999999999", 4, "11807.75", 0, ""},
    {"cte300-rodoviario-icms12-01.xml", TipoXml::CTe, "3.00", false, "43120178408960000182570010000000041000000047",
     "4", "1", "06/01/2012", "78408960000182", "81639791000104", 0, "2300.00", 0, ""},
    {"cte300-simples-remetente-cpf-01.xml", TipoXml::CTe, "3.00", false,
     "51160624686092000173570010000000031000000020", "3", "1", "07/06/2016", "24686092000173", "03851469000122", 0,
     "4000.00", 0, ""},
    {"cte400-icms60-st-01.xml", TipoXml::CTe, "4.00", true, "42240302484555000343570020003396861082134657",
     "99203223", "2", "27/03/2024", "92382301841312", "02394820392092", 6, "221.19", 0, ""},
    {"cte400-rodoviario-6comp-01.xml", TipoXml::CTe, "4.00", true, "42240302484555000343570020003396861082134657",
     "99203223", "2", "27/03/2024", "92382301841312", "02394820392092", 6, "221.19", 0, ""},
    {"cte400-tomador-outros-01.xml", TipoXml::CTe, "4.00", true, "42240302484555000343570020003396861082134657",
     "99203223", "2", "27/03/2024", "92382301841312", "02394820392092", 6, "221.19", 0, ""},
};

class AmostraXml : public testing::TestWithParam<CasoAmostra> {};

TEST_P(AmostraXml, HeaderItemsAndOwnTotals)
{
    PRECISA_AMOSTRAS();
    const CasoAmostra &c = GetParam();
    const QByteArray bytes = Amostra(QString::fromLatin1(c.arquivo));
    ASSERT_FALSE(bytes.isEmpty()) << "amostra ausente: " << c.arquivo;

    const IdentificacaoXml id = IdentificaXmlFornecedor(bytes);
    EXPECT_EQ(id.tipo, c.tipo);
    EXPECT_EQ(id.versao, QLatin1String(c.versao));

    XmlFornecedor doc;
    try {
        doc = LeXmlFornecedor(bytes);
    } catch (const Exception &e) {
        FAIL() << e.Message().toStdString();
    }
    EXPECT_EQ(doc.tipo, c.tipo);
    EXPECT_EQ(doc.versao, QLatin1String(c.versao));
    EXPECT_EQ(doc.autorizado, c.autorizado);
    if (c.tipo == TipoXml::NFe) {
        const NFeXml &n = doc.nfe;
        EXPECT_EQ(n.id, QStringLiteral("NFe") + QLatin1String(c.chave));
        EXPECT_EQ(n.chaveAcesso, QLatin1String(c.chave));
        EXPECT_EQ(n.numero, QLatin1String(c.numero));
        EXPECT_EQ(n.serie, QLatin1String(c.serie));
        EXPECT_EQ(n.modelo, QStringLiteral("55"));
        EXPECT_EQ(DataXmlBrasileira(n.dhEmi), QLatin1String(c.data));
        EXPECT_EQ(n.emitenteDocumento, QLatin1String(c.emitente));
        EXPECT_EQ(n.destinatarioDocumento, QLatin1String(c.destinatario));
        EXPECT_EQ(n.itens.size(), c.itens);
        EXPECT_EQ(n.totais.vNF, QLatin1String(c.total));
        EXPECT_EQ(n.duplicatas.size(), c.duplicatas);
        for (int i = 0; i < n.itens.size(); ++i)
            EXPECT_EQ(n.itens[i].numero, QString::number(i + 1));
    } else {
        const CTeXml &t = doc.cte;
        EXPECT_EQ(t.id, QStringLiteral("CTe") + QLatin1String(c.chave));
        EXPECT_EQ(t.chaveAcesso, QLatin1String(c.chave));
        EXPECT_EQ(t.numero, QLatin1String(c.numero));
        EXPECT_EQ(t.serie, QLatin1String(c.serie));
        EXPECT_EQ(t.modelo, QStringLiteral("57"));
        EXPECT_EQ(DataXmlBrasileira(t.dhEmi), QLatin1String(c.data));
        EXPECT_EQ(t.emitenteDocumento, QLatin1String(c.emitente));
        EXPECT_EQ(t.destinatarioDocumento, QLatin1String(c.destinatario));
        EXPECT_EQ(t.componentes.size(), c.itens);
        EXPECT_EQ(t.valorPrestacao, QLatin1String(c.total));
        EXPECT_EQ(t.duplicatas.size(), c.duplicatas);
    }
    const QList<QString> div = DivergenciasTotais(doc);
    if (QByteArray(c.divergencia).isEmpty())
        EXPECT_TRUE(div.isEmpty()) << div.join(u'\n').toStdString();
    else {
        ASSERT_EQ(div.size(), 1) << div.join(u'\n').toStdString();
        EXPECT_TRUE(div.front().contains(QLatin1String(c.divergencia))) << div.front().toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Amostras, AmostraXml, testing::ValuesIn(kAmostras),
                         [](const testing::TestParamInfo<CasoAmostra> &i) { return NomeDaAmostra(i.param.arquivo); });

// Every NF-e 4.00 and CT-e 3.00/4.00 file of the folder is in the table above (a new sample is
// never passed over); the older layouts have their own test, and the file without a namespace is
// refused.
TEST(AmostraXmlPasta, EveryFileOfTheLayoutsIsReadAndTheOthersRefused)
{
    PRECISA_AMOSTRAS();
    QStringList doQuadro;
    for (const CasoAmostra &c : kAmostras)
        doQuadro << QString::fromLatin1(c.arquivo);
    const QStringList arquivos = QDir(PastaAmostras()).entryList({QStringLiteral("*.xml")}, QDir::Files);
    ASSERT_FALSE(arquivos.isEmpty());
    for (const QString &a : arquivos) {
        const bool dosLeiautes = a.startsWith(u"nfe400") || a.startsWith(u"cte300") || a.startsWith(u"cte400");
        if (dosLeiautes) {
            EXPECT_TRUE(doQuadro.contains(a)) << "amostra sem caso: " << a.toStdString();
            continue;
        }
        // The 2.00 file without a namespace is not a document of the published schema at all.
        if (a.contains(u"sem-namespace")) {
            const QString msg = Recusa(Amostra(a));
            EXPECT_TRUE(msg.contains(u"espaço de nomes")) << a.toStdString() << ": " << msg.toStdString();
            continue;
        }
        // The probe names the layout that the file's name gives ("nfe310" is NF-e 3.10).
        const IdentificacaoXml id = IdentificaXmlFornecedor(Amostra(a));
        EXPECT_EQ(id.tipo, a.startsWith(u"nfe") ? TipoXml::NFe : TipoXml::CTe) << a.toStdString();
        EXPECT_EQ(id.versao, a.mid(3, 1) + u'.' + a.mid(4, 2)) << a.toStdString();
    }
}

// ---- Tax groups of sample items --------------------------------------------------------------

struct CasoImposto {
    const char *arquivo;
    int item;  // 1-based det
    const char *grupo, *cst, *aliquota, *base, *valor, *reducao, *aliquotaSt, *baseSt, *valorSt;
    const char *ipiGrupo, *ipiCst, *ipiValor;
    const char *pisGrupo, *pisCst, *pisAliquota, *pisBase, *pisValor;
    const char *cofinsCst, *cofinsValor;
};

const CasoImposto kImpostos[] = {
    {"nfe400-icmsst-desconto-41itens-01.xml", 1, "ICMS70", "070", "18.00", "277.36", "49.92", "33.33", "18.00",
     "712.85", "78.39", "IPINT", "51", "", "PISAliq", "01", "0.65", "416.02", "2.70", "01", "12.48"},
    {"nfe400-icmsst-desconto-41itens-01.xml", 3, "ICMS20", "020", "18.00", "30.36", "5.47", "33.33", "", "", "",
     "IPINT", "51", "", "PISNT", "09", "", "", "", "09", ""},
    {"nfe400-retorno-industrializacao-10itens-01.xml", 1, "ICMS40", "050", "", "", "", "", "", "", "", "IPINT",
     "55", "", "PISNT", "08", "", "", "", "08", ""},
    {"nfe400-retorno-industrializacao-10itens-01.xml", 2, "ICMS51", "051", "", "", "", "", "", "", "", "IPINT",
     "53", "", "PISAliq", "01", "0.65", "1956.00", "12.71", "01", "58.68"},
    {"nfe400-csosn101-cpf-01.xml", 1, "ICMSSN101", "101", "", "", "", "", "", "", "", "IPITrib", "99", "0.00",
     "PISOutr", "49", "0.0000", "0.00", "0.00", "49", "0.00"},
    {"nfe400-ibscbs-ipi-01.xml", 1, "ICMS20", "020", "18.00", "67.00", "12.00", "33.33", "", "", "", "IPITrib", "50",
     "3.00", "PISAliq", "01", "0.65", "88.00", "0.57", "01", "2.64"},
    {"nfe400-exportacao-frete-01.xml", 1, "ICMS40", "041", "", "", "", "", "", "", "", "IPINT", "51", "", "PISNT",
     "08", "", "", "", "08", ""},
};

void PrintTo(const CasoImposto &c, std::ostream *os) { *os << c.arquivo << " item " << c.item; }

class ImpostoItemAmostra : public testing::TestWithParam<CasoImposto> {};

TEST_P(ImpostoItemAmostra, GroupsOfTheItem)
{
    PRECISA_AMOSTRAS();
    const CasoImposto &c = GetParam();
    const XmlFornecedor doc = LeXmlFornecedor(Amostra(QString::fromLatin1(c.arquivo)));
    ASSERT_GE(doc.nfe.itens.size(), c.item);
    const ItemNFeXml &it = doc.nfe.itens[c.item - 1];
    EXPECT_TRUE(it.icms.conhecido);
    EXPECT_EQ(it.icms.grupo, QLatin1String(c.grupo));
    EXPECT_EQ(it.icms.cst, QLatin1String(c.cst));
    EXPECT_EQ(it.icms.aliquota, QLatin1String(c.aliquota));
    EXPECT_EQ(it.icms.base, QLatin1String(c.base));
    EXPECT_EQ(it.icms.valor, QLatin1String(c.valor));
    EXPECT_EQ(it.icms.reducao, QLatin1String(c.reducao));
    EXPECT_EQ(it.icms.aliquotaSt, QLatin1String(c.aliquotaSt));
    EXPECT_EQ(it.icms.baseSt, QLatin1String(c.baseSt));
    EXPECT_EQ(it.icms.valorSt, QLatin1String(c.valorSt));
    EXPECT_EQ(it.ipi.grupo, QLatin1String(c.ipiGrupo));
    EXPECT_EQ(it.ipi.cst, QLatin1String(c.ipiCst));
    EXPECT_EQ(it.ipi.valor, QLatin1String(c.ipiValor));
    EXPECT_EQ(it.pis.grupo, QLatin1String(c.pisGrupo));
    EXPECT_EQ(it.pis.cst, QLatin1String(c.pisCst));
    EXPECT_EQ(it.pis.aliquota, QLatin1String(c.pisAliquota));
    EXPECT_EQ(it.pis.base, QLatin1String(c.pisBase));
    EXPECT_EQ(it.pis.valor, QLatin1String(c.pisValor));
    EXPECT_EQ(it.cofins.cst, QLatin1String(c.cofinsCst));
    EXPECT_EQ(it.cofins.valor, QLatin1String(c.cofinsValor));
}

INSTANTIATE_TEST_SUITE_P(Amostras, ImpostoItemAmostra, testing::ValuesIn(kImpostos));

// Item values, the Simples Nacional credit, the last volume and the duplicates as they stand.
TEST(AmostraXmlDetalhe, ItemValuesVolumesDuplicatesAndCTeParts)
{
    PRECISA_AMOSTRAS();
    {
        const XmlFornecedor d = LeXmlFornecedor(Amostra(QStringLiteral("nfe400-icmsst-desconto-41itens-01.xml")));
        const ItemNFeXml &i1 = d.nfe.itens.front();
        EXPECT_EQ(i1.codigo, QStringLiteral("2094"));
        EXPECT_EQ(i1.descricao, QStringLiteral("GRANOLA TRADICIONAL 800G"));
        EXPECT_EQ(i1.cfop, QStringLiteral("5401"));
        EXPECT_EQ(i1.unidade, QStringLiteral("UN"));
        EXPECT_EQ(i1.quantidade, QStringLiteral("36.0000"));
        EXPECT_EQ(i1.valorUnitario, QStringLiteral("12.8400000"));
        EXPECT_EQ(i1.valorProduto, QStringLiteral("462.24"));
        EXPECT_EQ(i1.valorDesconto, QStringLiteral("46.22"));
        EXPECT_EQ(d.nfe.itens[3].descricao, QStringLiteral("GRANOLA BANANA & MEL 800G"));  // &amp; in the file
        EXPECT_EQ(d.nfe.pesoBruto, QStringLiteral("198.700"));
        EXPECT_EQ(d.nfe.totais.vDesc, QStringLiteral("126.89"));
        EXPECT_EQ(d.nfe.totais.vST, QStringLiteral("263.58"));
    }
    {
        const XmlFornecedor d = LeXmlFornecedor(Amostra(QStringLiteral("nfe400-csosn101-cpf-01.xml")));
        EXPECT_EQ(d.nfe.itens[0].icms.aliquotaCreditoSn, QStringLiteral("3.2000"));
        EXPECT_EQ(d.nfe.itens[0].icms.valorCreditoSn, QStringLiteral("88.91"));
        ASSERT_EQ(d.nfe.duplicatas.size(), 2);
        EXPECT_EQ(d.nfe.duplicatas[1].numero, QStringLiteral("002"));
        EXPECT_EQ(DataXmlBrasileira(d.nfe.duplicatas[1].vencimento), QStringLiteral("16/06/2024"));
        EXPECT_EQ(d.nfe.duplicatas[1].valor, QStringLiteral("1433.60"));
        EXPECT_EQ(d.nfe.especieVolumes, QStringLiteral("volumes"));
        EXPECT_EQ(d.nfe.pesoLiquido, QStringLiteral("207.800"));
    }
    {
        const XmlFornecedor d = LeXmlFornecedor(Amostra(QStringLiteral("nfe400-ipi-interestadual-39itens-01.xml")));
        EXPECT_EQ(d.nfe.placa, QStringLiteral("AAA0D00"));
        EXPECT_EQ(d.nfe.duplicatas.back().numero, QStringLiteral("005"));
        EXPECT_EQ(d.nfe.duplicatas.front().valor, QStringLiteral("2440.92"));
        EXPECT_EQ(d.nfe.pesoBruto, QStringLiteral("315.547"));
    }
    {
        const XmlFornecedor d = LeXmlFornecedor(Amostra(QStringLiteral("cte400-icms60-st-01.xml")));
        const CTeXml &c = d.cte;
        EXPECT_EQ(c.cfop, QStringLiteral("6353"));
        EXPECT_EQ(c.municipioInicio, QStringLiteral("4216305"));
        EXPECT_EQ(c.municipioFim, QStringLiteral("3556453"));
        EXPECT_EQ(c.ufInicio, QStringLiteral("SC"));
        EXPECT_EQ(c.ufFim, QStringLiteral("SP"));
        EXPECT_EQ(c.tomador, QStringLiteral("0"));
        EXPECT_EQ(c.tomadorDocumento, QStringLiteral("23924902942209"));  // toma 0: the sender
        ASSERT_EQ(c.componentes.size(), 6);
        EXPECT_EQ(c.componentes[2].nome, QStringLiteral("PEDAGIO"));
        EXPECT_EQ(c.componentes[2].valor, QStringLiteral("13.11"));
        // The withheld ICMS of group 60, each in its own output (nothing in the ST base).
        EXPECT_EQ(c.icms.grupo, QStringLiteral("ICMS60"));
        EXPECT_EQ(c.icms.cst, QStringLiteral("60"));
        EXPECT_EQ(c.icms.baseStRetido, QStringLiteral("221.19"));
        EXPECT_EQ(c.icms.valorStRetido, QStringLiteral("20.00"));
        EXPECT_EQ(c.icms.aliquotaStRetido, QStringLiteral("12.00"));
        EXPECT_EQ(c.icms.valorCredito, QStringLiteral("5.00"));
        EXPECT_EQ(c.icms.baseSt, QString());
        EXPECT_EQ(c.nfesReferenciadas, QList<QString>{QStringLiteral("02394910232349239234934138491040891884149930")});
    }
    {
        const XmlFornecedor d = LeXmlFornecedor(Amostra(QStringLiteral("cte400-tomador-outros-01.xml")));
        EXPECT_EQ(d.cte.tomador, QStringLiteral("4"));
        EXPECT_EQ(d.cte.tomadorDocumento, QStringLiteral("92382301841312"));
    }
    {
        const XmlFornecedor d = LeXmlFornecedor(Amostra(QStringLiteral("cte300-simples-remetente-cpf-01.xml")));
        EXPECT_EQ(d.cte.icms.grupo, QStringLiteral("ICMSSN"));
        EXPECT_TRUE(d.cte.icms.conhecido);
        EXPECT_EQ(d.cte.icms.cst, QStringLiteral("90"));
        EXPECT_EQ(d.cte.remetenteDocumento, QStringLiteral("72304553915"));
        EXPECT_EQ(d.cte.tomadorDocumento, QStringLiteral("72304553915"));
    }
    {
        const XmlFornecedor d = LeXmlFornecedor(Amostra(QStringLiteral("cte300-rodoviario-icms12-01.xml")));
        EXPECT_EQ(d.cte.icms.cst, QStringLiteral("00"));
        EXPECT_EQ(d.cte.icms.aliquota, QStringLiteral("12.00"));
        EXPECT_EQ(d.cte.icms.base, QStringLiteral("2300.00"));
        EXPECT_EQ(d.cte.icms.valor, QStringLiteral("276.00"));
    }
    {
        const XmlFornecedor d = LeXmlFornecedor(Amostra(QStringLiteral("cte300-multimodal-4comp-01.xml")));
        EXPECT_EQ(d.cte.nfesReferenciadas.size(), 8);
    }
}

// ---- Files written here ------------------------------------------------------------------------

// A small authorised NF-e 4.00; `det` replaces the items, `extra` goes after total.
QByteArray NFe(const QByteArray &det, const QByteArray &versao = "4.00", const QByteArray &transp = {},
               const QByteArray &total = "<vProd>10.00</vProd><vNF>10.00</vNF>", const QByteArray &ide = {})
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<nfeProc versao=\"" + versao + "\" xmlns=\"http://www.portalfiscal.inf.br/nfe\"><NFe>\n"
           "<infNFe versao=\"" + versao + "\" Id=\"NFe43240112345678000190550010000001231000001234\">\n"
           "<ide>" + (ide.isEmpty() ? QByteArray("<mod>55</mod><serie>1</serie><nNF>123</nNF>") : ide)
        + "<dhEmi>2024-01-05T10:00:00-03:00</dhEmi></ide>\n"
          "<emit><CNPJ>12345678000190</CNPJ><xNome>Fornecedor</xNome></emit>\n"
          "<dest><CNPJ>98765432000110</CNPJ></dest>\n"
        + det + "\n<total><ICMSTot>" + total + "</ICMSTot></total>\n" + transp
        + "</infNFe></NFe><protNFe versao=\"4.00\"/></nfeProc>\n";
}

QByteArray Item(const QByteArray &imposto, const QByteArray &vProd = "10.00")
{
    return "<det nItem=\"1\"><prod><cProd>A1</cProd><xProd>Boi</xProd><CFOP>5101</CFOP><uCom>KG</uCom>"
           "<qCom>1.0000</qCom><vUnCom>10.00</vUnCom><vProd>" + vProd + "</vProd></prod><imposto>" + imposto
        + "</imposto></det>";
}

const char kItemOkTexto[] =
    "<det nItem=\"1\"><prod><cProd>A1</cProd><xProd>Boi</xProd><CFOP>5101</CFOP><uCom>KG</uCom>"
    "<qCom>1.0000</qCom><vUnCom>10.00</vUnCom><vProd>10.00</vProd></prod><imposto><ICMS><ICMS00><orig>0</orig>"
    "<CST>00</CST></ICMS00></ICMS></imposto></det>";

// A small CT-e 3.00 with `icms` inside imp/ICMS and `resto` after imp.
QByteArray CTe(const QByteArray &icms, const QByteArray &resto = {}, const QByteArray &versao = "3.00",
               const QByteArray &id = "CTe43240112345678000190570010000000451000000456")
{
    return "<?xml version=\"1.0\"?><cteProc versao=\"" + versao + "\" xmlns=\"http://www.portalfiscal.inf.br/cte\">"
           "<CTe><infCte versao=\"" + versao + "\" Id=\"" + id + "\">"
           "<ide><CFOP>6353</CFOP><mod>57</mod><serie>1</serie><nCT>45</nCT><dhEmi>2024-01-05T10:00:00-03:00</dhEmi>"
           "<toma3><toma>3</toma></toma3></ide>"
           "<emit><CNPJ>12345678000190</CNPJ></emit><dest><CPF>12345678909</CPF></dest>"
           "<vPrest><vTPrest>100.00</vTPrest><vRec>100.00</vRec></vPrest><imp><ICMS>" + icms + "</ICMS></imp>"
        + resto + "</infCte></CTe></cteProc>";
}

struct CasoIcmsEscrito {
    const char *nome;
    const char *grupoXml;
    bool conhecido;
    const char *cst, *aliquota, *base, *valor, *reducao, *reducaoSt, *baseSt, *valorDesonerado, *baseStRetido,
        *valorStRetido;
};

// The groups the samples do not show. ICMS30: its own ST reduction, no rate, base or value;
// SN102: the CSOSN alone; SN500 and 40: the withheld and the relieved amounts in their own
// outputs, never as base or value; ICMSPart and the single-phase 02: their situation read;
// an unknown group: kept by name, marked unknown, nothing read.
const CasoIcmsEscrito kIcmsEscritos[] = {
    {"ICMS30", "<ICMS30><orig>0</orig><CST>30</CST><modBCST>4</modBCST><pRedBCST>10.00</pRedBCST>"
               "<vBCST>90.00</vBCST><pICMSST>18.00</pICMSST><vICMSST>16.20</vICMSST></ICMS30>",
     true, "030", "", "", "", "", "10.00", "90.00", "", "", ""},
    {"ICMSSN102", "<ICMSSN102><orig>0</orig><CSOSN>102</CSOSN></ICMSSN102>", true, "102", "", "", "", "", "", "", "",
     "", ""},
    {"ICMSSN500", "<ICMSSN500><orig>0</orig><CSOSN>500</CSOSN><vBCSTRet>50.00</vBCSTRet><pST>18.00</pST>"
                  "<vICMSSTRet>9.00</vICMSSTRet></ICMSSN500>",
     true, "500", "", "", "", "", "", "", "", "50.00", "9.00"},
    {"ICMS40", "<ICMS40><orig>2</orig><CST>40</CST><vICMSDeson>12.00</vICMSDeson><motDesICMS>9</motDesICMS></ICMS40>",
     true, "240", "", "", "", "", "", "", "12.00", "", ""},
    {"ICMSPart", "<ICMSPart><orig>0</orig><CST>10</CST><modBC>3</modBC><vBC>10.00</vBC><pICMS>12.00</pICMS>"
                 "<vICMS>1.20</vICMS><modBCST>4</modBCST><vBCST>12.00</vBCST><pICMSST>18.00</pICMSST>"
                 "<vICMSST>0.96</vICMSST><pBCOp>100.00</pBCOp><UFST>SP</UFST></ICMSPart>",
     true, "010", "12.00", "10.00", "1.20", "", "", "12.00", "", "", ""},
    {"ICMS02", "<ICMS02><orig>0</orig><CST>02</CST><qBCMono>100.0000</qBCMono><adRemICMS>1.2000</adRemICMS>"
               "<vICMSMono>120.00</vICMSMono></ICMS02>",
     true, "002", "", "", "", "", "", "", "", "", ""},
    {"ICMS99X", "<ICMS99X><orig>0</orig><CST>99</CST><vICMS>5.00</vICMS></ICMS99X>", false, "", "", "", "", "", "",
     "", "", "", ""},
};

class IcmsEscrito : public testing::TestWithParam<CasoIcmsEscrito> {};

TEST_P(IcmsEscrito, GroupRead)
{
    const CasoIcmsEscrito &c = GetParam();
    const XmlFornecedor d = LeXmlFornecedor(NFe(Item("<ICMS>" + QByteArray(c.grupoXml) + "</ICMS>")));
    const IcmsXml &i = d.nfe.itens.front().icms;
    EXPECT_EQ(i.grupo, QLatin1String(c.nome));
    EXPECT_EQ(i.conhecido, c.conhecido);
    EXPECT_EQ(i.cst, QLatin1String(c.cst));
    EXPECT_EQ(i.aliquota, QLatin1String(c.aliquota));
    EXPECT_EQ(i.base, QLatin1String(c.base));
    EXPECT_EQ(i.valor, QLatin1String(c.valor));
    EXPECT_EQ(i.reducao, QLatin1String(c.reducao));
    EXPECT_EQ(i.reducaoSt, QLatin1String(c.reducaoSt));
    EXPECT_EQ(i.baseSt, QLatin1String(c.baseSt));
    EXPECT_EQ(i.valorDesonerado, QLatin1String(c.valorDesonerado));
    EXPECT_EQ(i.baseStRetido, QLatin1String(c.baseStRetido));
    EXPECT_EQ(i.valorStRetido, QLatin1String(c.valorStRetido));
}

INSTANTIATE_TEST_SUITE_P(Escritos, IcmsEscrito, testing::ValuesIn(kIcmsEscritos),
                         [](const testing::TestParamInfo<CasoIcmsEscrito> &i) { return std::string(i.param.nome); });

TEST(XmlEscrito, IpiPisCofinsGroupsVolumesAndKeys)
{
    // IPI with neither IPINT nor IPITrib: nothing; PISQtde: situation and value only.
    const XmlFornecedor d = LeXmlFornecedor(NFe(
        Item("<ICMS><ICMS00><orig>0</orig><CST>00</CST></ICMS00></ICMS><IPI><cEnq>999</cEnq></IPI>"
             "<PIS><PISQtde><CST>03</CST><qBCProd>10.0000</qBCProd><vAliqProd>0.1000</vAliqProd><vPIS>1.00</vPIS>"
             "</PISQtde></PIS><COFINS><COFINSQtde><CST>03</CST><qBCProd>10.0000</qBCProd><vAliqProd>0.5000"
             "</vAliqProd><vCOFINS>5.00</vCOFINS></COFINSQtde></COFINS>"),
        "4.00",
        "<transp><modFrete>0</modFrete><transporta><UF>SC</UF></transporta><vol><esp>CAIXA</esp><pesoL>1.000</pesoL>"
        "<pesoB>2.000</pesoB></vol><vol><esp>PALETE</esp><pesoL>30.000</pesoL><pesoB>35.500</pesoB></vol></transp>"));
    const ItemNFeXml &i = d.nfe.itens.front();
    EXPECT_EQ(i.icms.cst, QStringLiteral("000"));
    EXPECT_EQ(i.icms.reducao, QString());
    EXPECT_EQ(i.ipi.grupo, QString());
    EXPECT_EQ(i.ipi.cst, QString());
    EXPECT_EQ(i.pis.grupo, QStringLiteral("PISQtde"));
    EXPECT_EQ(i.pis.cst, QStringLiteral("03"));
    EXPECT_EQ(i.pis.valor, QStringLiteral("1.00"));
    EXPECT_EQ(i.pis.aliquota, QString());
    EXPECT_EQ(i.pis.base, QString());
    EXPECT_EQ(i.cofins.valor, QStringLiteral("5.00"));
    // The last of two volumes; the carrier's state.
    EXPECT_EQ(d.nfe.especieVolumes, QStringLiteral("PALETE"));
    EXPECT_EQ(d.nfe.pesoLiquido, QStringLiteral("30.000"));
    EXPECT_EQ(d.nfe.pesoBruto, QStringLiteral("35.500"));
    EXPECT_EQ(d.nfe.ufTransportadora, QStringLiteral("SC"));
    EXPECT_EQ(d.nfe.modalidadeFrete, QStringLiteral("0"));
    EXPECT_EQ(d.nfe.chaveAcesso, QStringLiteral("43240112345678000190550010000001231000001234"));
    EXPECT_EQ(d.nfe.id, QStringLiteral("NFe43240112345678000190550010000001231000001234"));
    EXPECT_TRUE(d.autorizado);
}

TEST(XmlEscrito, CTeGroupsInstalmentsReferencesAndKey)
{
    // ICMS45: situation only (its amounts convert to 0); ICMS90: the reduction and the credit in
    // their own outputs; ICMSOutraUF: its own element names.
    {
        const XmlFornecedor d = LeXmlFornecedor(CTe("<ICMS45><CST>45</CST></ICMS45>"));
        EXPECT_EQ(d.cte.icms.cst, QStringLiteral("45"));
        EXPECT_EQ(ValorXml(d.cte.icms.aliquota), Currency());
        EXPECT_EQ(ValorXml(d.cte.icms.base), Currency());
        EXPECT_EQ(ValorXml(d.cte.icms.valor), Currency());
        EXPECT_EQ(d.cte.destinatarioDocumento, QStringLiteral("12345678909"));  // dest/CPF
        EXPECT_EQ(d.cte.tomadorDocumento, QStringLiteral("12345678909"));       // toma 3: the recipient
        EXPECT_EQ(d.cte.chaveAcesso, QStringLiteral("43240112345678000190570010000000451000000456"));
    }
    {
        const XmlFornecedor d = LeXmlFornecedor(
            CTe("<ICMS90><CST>90</CST><pRedBC>20.00</pRedBC><vBC>80.00</vBC><pICMS>12.00</pICMS><vICMS>9.60</vICMS>"
                "<vCred>3.00</vCred></ICMS90>"));
        EXPECT_EQ(d.cte.icms.reducao, QStringLiteral("20.00"));
        EXPECT_EQ(d.cte.icms.base, QStringLiteral("80.00"));
        EXPECT_EQ(d.cte.icms.valor, QStringLiteral("9.60"));
        EXPECT_EQ(d.cte.icms.valorCredito, QStringLiteral("3.00"));
        EXPECT_EQ(d.cte.icms.aliquotaSt, QString());
        EXPECT_EQ(d.cte.icms.baseSt, QString());
        EXPECT_EQ(d.cte.icms.valorSt, QString());
    }
    {
        const XmlFornecedor d = LeXmlFornecedor(
            CTe("<ICMSOutraUF><CST>90</CST><pRedBCOutraUF>10.00</pRedBCOutraUF><vBCOutraUF>90.00</vBCOutraUF>"
                "<pICMSOutraUF>7.00</pICMSOutraUF><vICMSOutraUF>6.30</vICMSOutraUF></ICMSOutraUF>"));
        EXPECT_TRUE(d.cte.icms.conhecido);
        EXPECT_EQ(d.cte.icms.aliquota, QStringLiteral("7.00"));
        EXPECT_EQ(d.cte.icms.base, QStringLiteral("90.00"));
        EXPECT_EQ(d.cte.icms.valor, QStringLiteral("6.30"));
        EXPECT_EQ(d.cte.icms.reducao, QStringLiteral("10.00"));
    }
    // The instalments (cobr/dup) besides the invoice (cobr/fat); two referenced NF-e; the
    // complemented CT-e; an Id of another length taken whole.
    {
        const XmlFornecedor d = LeXmlFornecedor(CTe(
            "<ICMS00><CST>00</CST><vBC>100.00</vBC><pICMS>12.00</pICMS><vICMS>12.00</vICMS></ICMS00>",
            "<infCTeNorm><infDoc><infNFe><chave>43240111111111000111550010000000011000000011</chave></infNFe>"
            "<infNFe><chave>43240111111111000111550010000000021000000022</chave></infNFe></infDoc>"
            "<cobr><fat><nFat>45</nFat><vOrig>100.00</vOrig><vDesc>0.00</vDesc><vLiq>100.00</vLiq></fat>"
            "<dup><nDup>45-1</nDup><dVenc>2024-02-05</dVenc><vDup>60.00</vDup></dup>"
            "<dup><nDup>45-2</nDup><dVenc>2024-03-05</dVenc><vDup>40.00</vDup></dup></cobr></infCTeNorm>"
            "<infCteComp><chCTe>43231212345678000190570010000000401000000401</chCTe></infCteComp>",
            "4.00", "CTe123"));
        const CTeXml &c = d.cte;
        EXPECT_EQ(c.chaveAcesso, QStringLiteral("CTe123"));
        EXPECT_EQ(c.valorOriginalFatura, QStringLiteral("100.00"));
        EXPECT_EQ(c.valorLiquidoFatura, QStringLiteral("100.00"));
        ASSERT_EQ(c.duplicatas.size(), 2);
        EXPECT_EQ(c.duplicatas[1].numero, QStringLiteral("45-2"));
        EXPECT_EQ(DataXml(c.duplicatas[1].vencimento), QDate(2024, 3, 5));
        EXPECT_EQ(c.duplicatas[1].valor, QStringLiteral("40.00"));
        EXPECT_EQ(c.nfesReferenciadas.size(), 2);
        EXPECT_EQ(c.nfesReferenciadas[1], QStringLiteral("43240111111111000111550010000000021000000022"));
        EXPECT_EQ(c.ctesComplementados,
                  QList<QString>{QStringLiteral("43231212345678000190570010000000401000000401")});
        EXPECT_FALSE(d.autorizado);
    }
}

// NF-e and CT-e are UTF-8 (MOC 7.0, rejection 402). A UTF-8 document is read whatever its
// declaration's spelling of UTF-8 and with or without the UTF-8 mark; any other encoding, by its
// byte-order mark, its declaration, its NUL bytes or a byte sequence UTF-8 does not have, is refused
// before the parse with the reason. A '"' hidden in another encoding (the quote of a comment in
// UTF-16, an overlong "\xC0\xA2") would read differently to the scan of the bytes and to a parser.
TEST(XmlEscrito, OnlyUtf8IsReadAndAnyOtherEncodingIsRefusedBeforeTheParse)
{
    const QString descricao = QStringLiteral("Açúcar cristal não refinado");
    const QByteArray utf8 =
        NFe(QByteArray(kItemOkTexto).replace("<xProd>Boi</xProd>", "<xProd>" + descricao.toUtf8() + "</xProd>"));
    const QByteArray semDeclaracao = utf8.mid(utf8.indexOf('\n') + 1);
    for (const QByteArray &xml : {utf8, QByteArray(utf8).replace("encoding=\"UTF-8\"", "encoding='utf-8'"), semDeclaracao,
                                  "\xEF\xBB\xBF" + utf8}) {
        SCOPED_TRACE(xml.left(40).toStdString());
        EXPECT_EQ(LeXmlFornecedor(xml).nfe.itens.front().descricao, descricao);
    }
    const QString fim = QStringLiteral("; NF-e e CT-e são gravados em UTF-8 (rejeição 402) e o documento não será lido.");
    const QString texto = QString::fromUtf8(QByteArray(utf8).replace("encoding=\"UTF-8\"", "encoding=\"UTF-16\""));
    const auto utf16 = [&](bool grande) {
        QByteArray r;
        for (const QChar c : texto) {
            const char a = char(c.unicode() >> 8), b = char(c.unicode() & 0xFF);
            r += grande ? QByteArray{&a, 1} + QByteArray{&b, 1} : QByteArray{&b, 1} + QByteArray{&a, 1};
        }
        return r;
    };
    QByteArray utf32le;
    for (const QChar c : texto) {
        const char b[4] = {char(c.unicode() & 0xFF), char(c.unicode() >> 8), 0, 0};
        utf32le += QByteArray(b, 4);
    }
    QByteArray latin1 = QByteArray(utf8).replace("encoding=\"UTF-8\"", "encoding=\"ISO-8859-1\"");
    latin1.replace(descricao.toUtf8(), descricao.toLatin1());
    const struct {
        const char *nome;
        QByteArray xml;
        QString recusa;
    } casos[] = {
        {"UTF-16LE with its mark", "\xFF\xFE" + utf16(false),
         QStringLiteral("O arquivo XML está codificado em UTF-16 (marca de início UTF-16LE)") + fim},
        {"UTF-16BE with its mark", "\xFE\xFF" + utf16(true),
         QStringLiteral("O arquivo XML está codificado em UTF-16 (marca de início UTF-16BE)") + fim},
        {"UTF-32LE with its mark", QByteArray("\xFF\xFE\x00\x00", 4) + utf32le,
         QStringLiteral("O arquivo XML está codificado em UTF-32 (marca de início UTF-32LE)") + fim},
        {"UTF-16LE without a mark", utf16(false),
         QStringLiteral("O arquivo XML contém um byte nulo na linha 1 (texto em UTF-16 ou UTF-32 sem marca de início?)") + fim},
        {"UTF-8 bytes declared UTF-16", QByteArray(utf8).replace("encoding=\"UTF-8\"", "encoding=\"UTF-16\""),
         QStringLiteral("A declaração do XML indica a codificação \"UTF-16\"") + fim},
        {"ISO-8859-1 as declared", latin1, QStringLiteral("A declaração do XML indica a codificação \"ISO-8859-1\"") + fim},
        // The Latin-1 "ç" (0xE7) of the description, line 7, without another encoding declared.
        {"a Latin-1 byte in a UTF-8 file", QByteArray(utf8).replace(descricao.toUtf8(), descricao.toLatin1()),
         QStringLiteral("O arquivo XML não é UTF-8 válido na linha 7") + fim},
        {"an overlong '\"' in an attribute", QByteArray(utf8).replace("versao=\"4.00\" Id=", "versao=\"4.00\xC0\xA2 Id="),
         QStringLiteral("O arquivo XML não é UTF-8 válido na linha 3") + fim},
        {"an encoded surrogate", QByteArray(utf8).replace("<xProd>", "<xProd>\xED\xA0\x80"),
         QStringLiteral("O arquivo XML não é UTF-8 válido na linha 7") + fim},
        {"a sequence cut at the end of the file", utf8 + "\xC3", QStringLiteral("O arquivo XML não é UTF-8 válido na linha 10") + fim},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(ExcessoAtributosXml(c.xml), c.recusa);
        const qint64 antes = ArvoresXmlLidas();
        try {
            LeArvoreXml(c.xml);
            ADD_FAILURE() << "the file was read";
        } catch (const EXmlFornecedor &e) {
            EXPECT_EQ(e.Message(), c.recusa);
        }
        EXPECT_EQ(ArvoresXmlLidas(), antes + 1);  // one attempt, refused as it began
    }
}

// The root element as the reader reads it, whatever comes before it: a file's kind is known without
// reading the rest of it.
TEST(XmlEscrito, TheRootIsReadAfterWhateverComesBeforeIt)
{
    const QByteArray comentario = "<!-- " + QByteArray(5 * 1024, 'x') + " <procEventoNFe> -->\n";
    const QByteArray nfe = NFe(kItemOkTexto);
    const qsizetype inicio = nfe.indexOf("<nfeProc");
    const QByteArray comComentario = nfe.left(inicio) + comentario + nfe.mid(inicio);
    const ArvoreXml raiz = LeRaizXml(comComentario);
    ASSERT_TRUE(raiz.raiz());
    EXPECT_EQ(raiz.raiz().nome().toString(), QStringLiteral("nfeProc"));
    EXPECT_EQ(raiz.raiz().atributo(u"versao").toString(), QStringLiteral("4.00"));
    EXPECT_TRUE(raiz.raiz().filhos().empty());
    EXPECT_FALSE(EhEventoXml(raiz));
    const QByteArray evento = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>" + comentario +
                              "<procEventoNFe xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"1.00\"><evento/></procEventoNFe>";
    EXPECT_TRUE(EhEventoXml(LeRaizXml(evento)));
    // What the whole reading refuses before the root, the root's reading refuses too.
    EXPECT_THROW(LeRaizXml("\xFF\xFE" + QByteArray("<\0a\0/\0>\0", 8)), EXmlFornecedor);
    EXPECT_THROW(LeRaizXml("<!DOCTYPE a><a/>"), EXmlFornecedor);
}

TEST(XmlEscrito, OwnTotalsThatDisagreeAreReported)
{
    // Items 10.00 against a declared vProd of 12.00, and vNF 12.00 against 12.00 - 1.00 of discount.
    const XmlFornecedor d = LeXmlFornecedor(
        NFe(Item("<ICMS><ICMS00><orig>0</orig><CST>00</CST></ICMS00></ICMS>"), "4.00", {},
            "<vProd>12.00</vProd><vDesc>1.00</vDesc><vNF>12.00</vNF>"));
    const QList<QString> div = DivergenciasTotais(d);
    ASSERT_EQ(div.size(), 3) << div.join(u'\n').toStdString();
    EXPECT_TRUE(div[0].contains(u"vProd") && div[0].contains(u"12.00") && div[0].contains(u"10.00"));
    EXPECT_TRUE(div[1].contains(u"vDesc"));
    EXPECT_TRUE(div[2].contains(u"vNF") && div[2].contains(u"11.00"));
    EXPECT_EQ(d.nfe.totais.vProd, QStringLiteral("12.00"));  // kept as the document says
}

// A goods item of 10.00 and a service of 5.00 (ISSQN 5 % of 5.00 = 0.25; PIS 0.65 % = 0.0325, 0.03;
// COFINS 3 % = 0.15): the goods' vProd is 10.00 alone, the services' total 5.00, vNF 15.00. Each
// ISSQNtot total edited is refused naming both figures (rejections 605 to 609), and the service's
// value counted among the goods is a vProd of 15.00 against 10.00.
TEST(XmlEscrito, TheServicesTotalsAreTheirItemsWithAnIssqnGroup)
{
    const QByteArray servico =
        "<det nItem=\"2\"><prod><cProd>S1</cProd><xProd>Frete interno</xProd><CFOP>5933</CFOP><uCom>UN</uCom>"
        "<qCom>1.0000</qCom><vUnCom>5.00</vUnCom><vProd>5.00</vProd></prod><imposto>"
        "<ISSQN><vBC>5.00</vBC><vAliq>5.00</vAliq><vISSQN>0.25</vISSQN><cMunFG>4314902</cMunFG><cListServ>14.01</cListServ>"
        "<indISS>1</indISS><indIncentivo>2</indIncentivo></ISSQN>"
        "<PIS><PISAliq><CST>01</CST><vBC>5.00</vBC><pPIS>0.65</pPIS><vPIS>0.03</vPIS></PISAliq></PIS>"
        "<COFINS><COFINSAliq><CST>01</CST><vBC>5.00</vBC><pCOFINS>3.00</pCOFINS><vCOFINS>0.15</vCOFINS></COFINSAliq></COFINS>"
        "</imposto></det>";
    const auto documento = [&](const char *icmsTot, const char *issqnTot) {
        return NFe(Item("<ICMS><ICMS00><orig>0</orig><CST>00</CST></ICMS00></ICMS>") + servico, "4.00", {}, icmsTot)
            .replace("</ICMSTot></total>", QByteArray("</ICMSTot><ISSQNtot>") + issqnTot + "</ISSQNtot></total>");
    };
    const char *icmsTot = "<vProd>10.00</vProd><vNF>15.00</vNF>";
    const char *issqnTot = "<vServ>5.00</vServ><vBC>5.00</vBC><vISS>0.25</vISS><vPIS>0.03</vPIS><vCOFINS>0.15</vCOFINS>";
    {
        const XmlFornecedor d = LeXmlFornecedor(documento(icmsTot, issqnTot));
        EXPECT_TRUE(DivergenciasTotais(d).isEmpty()) << DivergenciasTotais(d).join(u'\n').toStdString();
        EXPECT_TRUE(d.nfe.itens[1].issqn);
        EXPECT_FALSE(d.nfe.itens[0].issqn);
    }
    const struct {
        const char *icms, *issqn;
        QString primeira;
    } casos[] = {
        {icmsTot, "<vServ>50.00</vServ><vBC>5.00</vBC><vISS>0.25</vISS><vPIS>0.03</vPIS><vCOFINS>0.15</vCOFINS>",
         QStringLiteral("Total dos serviços (ISSQNtot/vServ): o documento declara 50.00, a soma dá 5.00 (rejeição 605 da SEFAZ).")},
        {icmsTot, "<vServ>5.00</vServ><vBC>50.00</vBC><vISS>0.25</vISS><vPIS>0.03</vPIS><vCOFINS>0.15</vCOFINS>",
         QStringLiteral("Total da base de cálculo do ISS (ISSQNtot/vBC): o documento declara 50.00, a soma dá 5.00 (rejeição 606 da "
                        "SEFAZ).")},
        {icmsTot, "<vServ>5.00</vServ><vBC>5.00</vBC><vISS>2.50</vISS><vPIS>0.03</vPIS><vCOFINS>0.15</vCOFINS>",
         QStringLiteral("Total do ISS (ISSQNtot/vISS): o documento declara 2.50, a soma dá 0.25 (rejeição 607 da SEFAZ).")},
        {icmsTot, "<vServ>5.00</vServ><vBC>5.00</vBC><vISS>0.25</vISS><vPIS>0.30</vPIS><vCOFINS>0.15</vCOFINS>",
         QStringLiteral("Total do PIS dos serviços (ISSQNtot/vPIS): o documento declara 0.30, a soma dá 0.03 (rejeição 608 da SEFAZ).")},
        {icmsTot, "<vServ>5.00</vServ><vBC>5.00</vBC><vISS>0.25</vISS><vPIS>0.03</vPIS><vCOFINS>1.50</vCOFINS>",
         QStringLiteral("Total da COFINS dos serviços (ISSQNtot/vCOFINS): o documento declara 1.50, a soma dá 0.15 (rejeição 609 da "
                        "SEFAZ).")},
        {"<vProd>15.00</vProd><vNF>15.00</vNF>", issqnTot,
         QStringLiteral("Total dos produtos (vProd): o documento declara 15.00, a soma dá 10.00 (rejeição 564 da SEFAZ).")},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.primeira.toStdString());
        const XmlFornecedor d = LeXmlFornecedor(documento(c.icms, c.issqn));
        const QList<QString> recusados = TotaisRecusados(d);
        ASSERT_FALSE(recusados.isEmpty());
        EXPECT_EQ(recusados.first(), c.primeira);
    }
}

struct CasoRecusa {
    const char *nome;
    QByteArray xml;
    const char *mensagem;  // a piece of the message
};

void PrintTo(const CasoRecusa &c, std::ostream *os) { *os << c.nome; }

const QByteArray kItemOk = Item("<ICMS><ICMS00><orig>0</orig><CST>00</CST></ICMS00></ICMS>");

const CasoRecusa kRecusas[] = {
    {"Vazio", "  \n", "vazio"},
    {"NaoFechado", "<nfeProc xmlns=\"http://www.portalfiscal.inf.br/nfe\"><NFe><infNFe versao=\"4.00\">",
     "XML mal formado"},
    {"TagTrocada", NFe(kItemOk).replace("</emit>", "</emitt>"), "XML mal formado"},
    {"EntidadeNaoDeclarada", NFe(kItemOk).replace("<xNome>Fornecedor", "<xNome>&fornecedor;"), "XML mal formado"},
    {"DoctypeEntidadeInterna",
     "<?xml version=\"1.0\"?><!DOCTYPE nfeProc [<!ENTITY x \"yyyyyyyyyy\"><!ENTITY y \"&x;&x;&x;&x;\">]>"
     + NFe(kItemOk).mid(NFe(kItemOk).indexOf("<nfeProc")).replace("<xNome>Fornecedor", "<xNome>&y;"),
     "DOCTYPE"},
    {"DoctypeEntidadeExterna",
     "<?xml version=\"1.0\"?><!DOCTYPE nfeProc [<!ENTITY x SYSTEM \"file:///etc/passwd\">]>"
     + NFe(kItemOk).mid(NFe(kItemOk).indexOf("<nfeProc")).replace("<xNome>Fornecedor", "<xNome>&x;"),
     "DOCTYPE"},
    {"DoctypeExterno", "<?xml version=\"1.0\"?><!DOCTYPE nfeProc SYSTEM \"http://127.0.0.1:9/nfe.dtd\">"
                       + NFe(kItemOk).mid(NFe(kItemOk).indexOf("<nfeProc")),
     "DOCTYPE"},
    {"NFe300", NFe(kItemOk, "3.00"), "NF-e na versão \"3.00\" do leiaute: só as versões 2.00, 3.10, 4.00"},
    {"NFeSemVersao", NFe(kItemOk, ""), "só as versões 2.00, 3.10, 4.00"},
    {"CTe103", CTe("<ICMS00><CST>00</CST></ICMS00>", {}, "1.03"), "só as versões 1.04, 2.00, 3.00, 4.00"},
    {"OutroDocumento", "<mdfeProc xmlns=\"http://www.portalfiscal.inf.br/mdfe\"/>", "nem um CT-e"},
    {"SemNamespace", NFe(kItemOk).replace(" xmlns=\"http://www.portalfiscal.inf.br/nfe\"", ""), "espaço de nomes"},
    {"SemNumero", NFe(kItemOk, "4.00", {}, "<vProd>10.00</vProd><vNF>10.00</vNF>", "<mod>55</mod><serie>1</serie>"),
     "infNFe/ide/nNF"},
    {"SemVNF", NFe(kItemOk, "4.00", {}, "<vProd>10.00</vProd>"), "infNFe/total/ICMSTot/vNF"},
    {"SemItens", NFe({}), "infNFe/det"},
    {"ItemSemCodigo", NFe(QByteArray(kItemOk).replace("<cProd>A1</cProd>", "")), "infNFe/det[1]/prod/cProd"},
    {"CTeSemValor", CTe("<ICMS00/>").replace("<vTPrest>100.00</vTPrest>", ""), "infCte/vPrest/vTPrest"},
    {"CTeSemImp", CTe({}).replace("<imp><ICMS></ICMS></imp>", ""), "infCte/imp/ICMS"},
    // A decimal comma, named with its element and line (the item is on line 7).
    {"VirgulaDecimal", NFe(Item("<ICMS><ICMS00><orig>0</orig><CST>00</CST></ICMS00></ICMS>", "10,00")),
     "<vProd> na linha 7 contém \"10,00\""},
    {"NumeroDemais", NFe(Item("<ICMS><ICMS00><orig>0</orig><CST>00</CST><vBC>123456789012345.00</vBC></ICMS00>"
                              "</ICMS>")),
     "<vBC>"},
    {"AninhadoDemais", "<nfeProc xmlns=\"http://www.portalfiscal.inf.br/nfe\">" + QByteArray("<a>").repeated(200)
                           + QByteArray("</a>").repeated(200) + "</nfeProc>",
     "aninhados"},
    {"DuasNFeNoLote",
     "<enviNFe versao=\"4.00\" xmlns=\"http://www.portalfiscal.inf.br/nfe\"><NFe/><NFe/></enviNFe>", "lote"},
};

class RecusaXml : public testing::TestWithParam<CasoRecusa> {};

TEST_P(RecusaXml, RefusedWithItsMessage)
{
    const CasoRecusa &c = GetParam();
    const QString msg = Recusa(c.xml);
    EXPECT_TRUE(msg.contains(QString::fromUtf8(c.mensagem))) << "mensagem: \"" << msg.toStdString() << '"';
    EXPECT_FALSE(msg.contains(u"root:"));  // nothing of a local file ever reaches the message
}

INSTANTIATE_TEST_SUITE_P(Escritos, RecusaXml, testing::ValuesIn(kRecusas),
                         [](const testing::TestParamInfo<CasoRecusa> &i) { return std::string(i.param.nome); });

TEST(XmlEscrito, InputOverTheLimitIsRefusedBeforeReading)
{
    // A valid document made 50 MB by a comment: refused by its size, with the size in MB.
    QByteArray xml = NFe(kItemOk);
    xml.insert(xml.indexOf("<nfeProc"), "<!--" + QByteArray(50 * 1024 * 1024, 'x') + "-->");
    const QString msg = Recusa(xml);
    EXPECT_TRUE(msg.contains(u"50.0 MB") && msg.contains(u"limite de 10 MB")) << msg.toStdString();
    // The same document without the padding reads.
    EXPECT_EQ(Recusa(NFe(kItemOk)), QString());
}

// ---- The import form's header ------------------------------------------------------------------

TEST(CabecalhoXml, NFeAndCTeHeaders)
{
    PRECISA_AMOSTRAS();
    {
        const CabecalhoXml c = CabecalhoDoXml(LeXmlFornecedor(Amostra(QStringLiteral("nfe400-cpf-difal-ipi-frete-01.xml"))));
        EXPECT_EQ(c.chaveAcesso, QStringLiteral("42211275277525000178550030000276771368212013"));
        EXPECT_EQ(c.dataEmissao, QStringLiteral("15/12/2021"));
        EXPECT_EQ(c.numeroNota, QStringLiteral("27677"));
        EXPECT_EQ(c.serie, QStringLiteral("3"));
        EXPECT_EQ(c.especie, QStringLiteral("55"));
        EXPECT_EQ(c.despesasAcessorias, QStringLiteral("0.00"));
        EXPECT_EQ(c.valorTotal, QStringLiteral("19606.03"));
        EXPECT_EQ(c.valorTotalNumero, Currency::fromCents(1960603));
        EXPECT_EQ(c.descontos, QStringLiteral("0.00"));
        EXPECT_EQ(c.totalProdutos, QStringLiteral("18794.12"));
        EXPECT_EQ(c.valorServico, QString());
        EXPECT_EQ(c.valorIpi, QString());
        EXPECT_EQ(c.valorIpiNota, QStringLiteral("23.91"));
        EXPECT_EQ(c.valorFrete, QStringLiteral("788.00"));
        EXPECT_EQ(c.substituicaoIcms, QStringLiteral("0.00"));
        EXPECT_EQ(c.pesoBruto, QStringLiteral("360.000"));
        EXPECT_EQ(c.pesoLiquido, QStringLiteral("360.000"));
        EXPECT_EQ(c.especieVolumes, QStringLiteral("VOLUME"));
        EXPECT_EQ(c.ufTransportadora, QStringLiteral("SC"));
        EXPECT_EQ(c.modalidadeFrete, QStringLiteral("C"));  // modFrete 0
        EXPECT_EQ(c.cnpjEmitente, QStringLiteral("75277525000178"));
        EXPECT_EQ(c.cnpjDestinatario, QStringLiteral("35029428895"));  // dest/CPF
        EXPECT_EQ(c.municipioOrigem, QString());
    }
    {
        const CabecalhoXml c = CabecalhoDoXml(LeXmlFornecedor(Amostra(QStringLiteral("cte300-rodoviario-icms12-01.xml"))));
        EXPECT_EQ(c.chaveAcesso, QStringLiteral("43120178408960000182570010000000041000000047"));
        EXPECT_EQ(c.dataEmissao, QStringLiteral("06/01/2012"));
        EXPECT_EQ(c.numeroNota, QStringLiteral("4"));
        EXPECT_EQ(c.especie, QStringLiteral("57"));
        EXPECT_EQ(c.valorTotal, QStringLiteral("2300.00"));
        EXPECT_EQ(c.valorServico, QStringLiteral("2300.00"));
        EXPECT_EQ(c.valorTotalNumero, Currency::fromCents(230000));
        for (const QString &zero : {c.despesasAcessorias, c.descontos, c.totalProdutos, c.valorIpi, c.valorIpiNota,
                                    c.valorFrete, c.substituicaoIcms, c.pesoBruto, c.pesoLiquido, c.especieVolumes})
            EXPECT_EQ(zero, QStringLiteral("0"));
        EXPECT_EQ(c.placaTransporte, QString());
        EXPECT_EQ(c.modalidadeFrete, QString());
        EXPECT_EQ(c.municipioOrigem, QStringLiteral("4213609"));
        EXPECT_EQ(c.municipioDestino, QStringLiteral("4128203"));
        EXPECT_EQ(c.ufInicio, QStringLiteral("SC"));
        EXPECT_EQ(c.ufFim, QStringLiteral("PR"));
        EXPECT_EQ(c.cnpjEmitente, QStringLiteral("78408960000182"));
        EXPECT_EQ(c.cnpjDestinatario, QStringLiteral("81639791000104"));
    }
}

TEST(CabecalhoXml, FreightModeAndZeroTotal)
{
    const XmlFornecedor d = LeXmlFornecedor(NFe(kItemOk, "4.00", "<transp><modFrete>1</modFrete></transp>",
                                                "<vProd>10.00</vProd><vDesc>10.00</vDesc><vNF>0.00</vNF>"));
    const CabecalhoXml c = CabecalhoDoXml(d);
    EXPECT_EQ(c.modalidadeFrete, QStringLiteral("F"));
    EXPECT_EQ(c.valorTotalNumero, Currency());
}

TEST(CabecalhoXml, ReferencedDocumentByItsKey)
{
    // 43 2401 11111111000111 | 55 | 001 | 000000002 | 1 00000002 2
    const DocumentoPelaChave d = DocumentoDaChave(QStringLiteral("43240111111111000111550010000000021000000022"));
    EXPECT_EQ(d.modelo, QStringLiteral("55"));
    EXPECT_EQ(d.serie, QStringLiteral("001"));
    EXPECT_EQ(d.numero, QStringLiteral("2"));
    EXPECT_EQ(DocumentoDaChave(QStringLiteral("35190611111111111111570040000222221000222222")).numero,
              QStringLiteral("22222"));
}

// ---- Conversions -------------------------------------------------------------------------------

TEST(ValorXml, DecimalTextsOfTheDocument)
{
    const struct {
        const char *texto;
        qint64 raw;  // 1/10000
    } kOk[] = {
        {"", 0},          {"0", 0},          {"0.00", 0},          {"1234.56", 12345600},
        {"12.8400000", 128400}, {"23942.1312000000", 239421312}, {"3.20005", 32001}, {"3.20004999", 32000},
        {"-1.00005", -10001},   {"0007.5", 75000}, {"99999999999999.99", 999999999999999900},
    };
    for (const auto &c : kOk)
        EXPECT_EQ(ValorXml(QString::fromLatin1(c.texto)).raw(), c.raw) << c.texto;
    for (const char *ruim : {"1,00", "1e3", ".", "1.", ".5", "+1", " 1", "1 000", "1.2.3", "123456789012345",
                             "1.12345678901", "--1", "NaN"})
        EXPECT_THROW(ValorXml(QString::fromLatin1(ruim)), EConvertError) << ruim;
}

TEST(DataXml, EmissionAndDueDates)
{
    EXPECT_EQ(DataXmlBrasileira(QStringLiteral("2021-12-15T09:43:49-02:00")), QStringLiteral("15/12/2021"));
    EXPECT_EQ(DataXmlBrasileira(QStringLiteral("2024-05-30")), QStringLiteral("30/05/2024"));
    EXPECT_EQ(DataXml(QStringLiteral("2024-02-29T23:59:59-03:00")), QDate(2024, 2, 29));
    EXPECT_FALSE(DataXml(QStringLiteral("2023-02-29")).isValid());
    EXPECT_FALSE(DataXml(QString()).isValid());
}

}  // namespace

// ---- What the document says of itself: its key, its protocol, its shape ---------------------

// nfe200-ipi-fci-01.xml: key 35131060891033000109550010000445251634720505 (cUF 35, emitted
// 2013-10, CNPJ 60891033000109, model 55, series 1, number 44525, tpEmis 1, cNF 63472050, cDV 5),
// authorised by its protocol (cStat 100).
TEST(ChaveDoDocumento, TheKeyAgreesWithItsCheckDigitAndTheDocumentsParts)
{
    PRECISA_AMOSTRAS();
    const QByteArray bom = Amostra(QStringLiteral("nfe200-ipi-fci-01.xml"));
    ASSERT_FALSE(bom.isEmpty());
    const QByteArray chave = "35131060891033000109550010000445251634720505";
    auto comChave = [&](const QByteArray &nova) { return QByteArray(bom).replace(chave, nova); };
    struct Caso {
        const char *nome;
        QByteArray xml;
        QString erro;  // "" when the key agrees
    };
    const Caso casos[] = {
        {"as published", bom, QString()},
        // The last digit changed: by the modulo-11 rule the 43 digits give 5.
        {"its check digit changed", comChave("35131060891033000109550010000445251634720506"),
         QStringLiteral("o dígito verificador da chave não confere (a chave termina em 6, o cálculo dá 5).")},
        // cNF 63472051 in the key with its right digit (3 by the same rule), the document's cNF
        // and cDV left as they were.
        {"another numeric code with a right digit", comChave("35131060891033000109550010000445251634720513"),
         QStringLiteral("a chave não confere com o documento: código numérico (63472050 no documento, 63472051 na chave); "
                        "dígito verificador (cDV) (5 no documento, 3 na chave).")},
        {"too short", comChave("3513106089103300010955001000044525163472050"),
         QStringLiteral("a chave deve ter 44 caracteres.")},
        {"a path for a key", comChave("../../../../etc/passwd/000000000000000000000"),
         QStringLiteral("a chave tem o caractere \".\" na posição 1.")},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(ConfereChaveAcesso(LeXmlFornecedor(c.xml)), c.erro);
    }
    // Each part of the document against its place in the key.
    XmlFornecedor d = LeXmlFornecedor(bom);
    d.nfe.uf = QStringLiteral("43");
    d.nfe.dhEmi = QStringLiteral("2013-11-18");
    d.nfe.emitenteDocumento = QStringLiteral("11222333000181");
    d.nfe.serie = QStringLiteral("2");
    d.nfe.numero = QStringLiteral("44526");
    d.nfe.tipoEmissao = QStringLiteral("6");
    EXPECT_EQ(ConfereChaveAcesso(d),
              QStringLiteral("a chave não confere com o documento: estado (43 no documento, 35 na chave); ano e mês de emissão "
                             "(1311 no documento, 1310 na chave); CNPJ/CPF do emitente (11222333000181 no documento, "
                             "60891033000109 na chave); série (2 no documento, 001 na chave); número (44526 no documento, "
                             "000044525 na chave); tipo de emissão (6 no documento, 1 na chave)."));
}

TEST(ChaveDoDocumento, AnAlphanumericCnpjIsInTheKeyAndItsLettersCountInTheDigit)
{
    PRECISA_AMOSTRAS();
    // The issuer XT9CDVWJ000172; cUF 35, 2020-01, model 55, series 1, number 2, tpEmis 1, cNF
    // 06277716: each character counts its code less 48 ("X" 40, "T" 36, ...), which gives the
    // check digit 7. The published file's key holds another CNPJ and is refused.
    const QByteArray publicado = Amostra(QStringLiteral("nfe400-cnpj-alfanumerico-cpf-01.xml"));
    ASSERT_FALSE(publicado.isEmpty());
    EXPECT_TRUE(ConfereChaveAcesso(LeXmlFornecedor(publicado)).contains(QStringLiteral("CNPJ/CPF do emitente")));
    const QByteArray chave = "352001XT9CDVWJ000172550010000000021062777167";
    QByteArray xml = QByteArray(publicado).replace("35200159594315000157550010000000022062777169", chave);
    xml.replace("<cDV>9</cDV>", "<cDV>7</cDV>");
    EXPECT_EQ(ConfereChaveAcesso(LeXmlFornecedor(xml)), QString());
}

// The form of a key alone, as the downloads and the export check it: the alphanumeric CNPJ's
// letters only in its first twelve characters (key positions 7 to 18), its two check digits
// digits. 12ABC34501DE35 is the published example of an alphanumeric CNPJ; with cUF 35, 2603,
// model 55, series 1, number 10101, tpEmis 1 and cNF 00010101 the 43 characters give the check
// digit 0 (each character its code less 48, weights 2 to 9 from the right).
TEST(ChaveDoDocumento, TheFormOfAKeyWithAnAlphanumericCnpj)
{
    const QString alfanumerica = QStringLiteral("35260312ABC34501DE35550010000101011000101010");
    auto troca = [&](int posicao, QChar c) {
        QString k = alfanumerica;
        k[posicao - 1] = c;
        return k;
    };
    const struct {
        const char *nome;
        QString chave;
        QString erro;
    } casos[] = {
        {"alphanumeric CNPJ", alfanumerica, QString()},
        {"digits only", QStringLiteral("35260312345678000195550010000101011000101010"), QString()},
        {"a letter in the CNPJ's check digits", troca(19, u'A'), QStringLiteral("a chave tem o caractere \"A\" na posição 19.")},
        {"a letter in the model", troca(21, u'A'), QStringLiteral("a chave tem o caractere \"A\" na posição 21.")},
        {"a letter in the state", troca(1, u'A'), QStringLiteral("a chave tem o caractere \"A\" na posição 1.")},
        {"a small letter in the CNPJ", troca(9, u'a'), QStringLiteral("a chave tem o caractere \"a\" na posição 9.")},
        {"its check digit changed", troca(44, u'1'),
         QStringLiteral("o dígito verificador da chave não confere (a chave termina em 1, o cálculo dá 0).")},
        {"43 characters", alfanumerica.left(43), QStringLiteral("a chave deve ter 44 caracteres.")},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(ConfereFormaChaveAcesso(c.chave), c.erro);
    }
}

TEST(ProtocoloDoDocumento, TheProtocolTellsAuthorisedCancelledDeniedOrNothing)
{
    PRECISA_AMOSTRAS();
    const QByteArray bom = Amostra(QStringLiteral("nfe200-ipi-fci-01.xml"));
    ASSERT_FALSE(bom.isEmpty());
    const QByteArray chave = "35131060891033000109550010000445251634720505";
    auto cstat = [&](const char *c) { return QByteArray(bom).replace("<cStat>100</cStat>", QByteArray("<cStat>") + c + "</cStat>"); };
    // The document without its protocol: the bare NFe of the file.
    const qsizetype a = bom.indexOf("<NFe"), b = bom.indexOf("</NFe>") + 6;
    const QByteArray nua = bom.mid(a, b - a).replace("<NFe>", "<NFe xmlns=\"http://www.portalfiscal.inf.br/nfe\">");
    QByteArray evento = bom;
    evento.replace("</nfeProc>", "<procEventoNFe versao=\"1.00\"><evento versao=\"1.00\"><infEvento><chNFe>" + chave +
                                     "</chNFe><tpEvento>110111</tpEvento></infEvento></evento></procEventoNFe></nfeProc>");
    QByteArray outraChave = bom;
    outraChave.replace("<chNFe>" + chave, "<chNFe>35131060891033000109550010000445261634720502");
    struct Caso {
        const char *nome;
        QByteArray xml;
        SituacaoAutorizacao situacao;
    };
    const Caso casos[] = {
        {"authorised (100)", bom, SituacaoAutorizacao::Autorizado},
        {"authorised late (150)", cstat("150"), SituacaoAutorizacao::Autorizado},
        {"cancelled (101)", cstat("101"), SituacaoAutorizacao::Cancelado},
        {"denied (302)", cstat("302"), SituacaoAutorizacao::Denegado},
        {"refused (204)", cstat("204"), SituacaoAutorizacao::Outra},
        {"the protocol of another key", outraChave, SituacaoAutorizacao::Outra},
        {"a cancellation event beside it", evento, SituacaoAutorizacao::Cancelado},
        {"no protocol", nua, SituacaoAutorizacao::SemProtocolo},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(int(SituacaoDoDocumento(LeXmlFornecedor(c.xml))), int(c.situacao));
    }
}

TEST(FormaDoDocumento, ASecondCopyOfAPartOrTextBesideElementsIsRefused)
{
    PRECISA_AMOSTRAS();
    const QByteArray bom = Amostra(QStringLiteral("nfe200-ipi-fci-01.xml"));
    ASSERT_FALSE(bom.isEmpty());
    const qsizetype i = bom.indexOf("<infNFe"), f = bom.indexOf("</infNFe>") + 9;
    const QByteArray inf = bom.mid(i, f - i);
    QByteArray segundoInf = bom;
    segundoInf.insert(i, QByteArray(inf).replace("<vNF>51.69</vNF>", "<vNF>516.90</vNF>"));
    QByteArray segundaNFe = bom;
    segundaNFe.insert(bom.indexOf("<NFe"), bom.mid(bom.indexOf("<NFe"), bom.indexOf("</NFe>") + 6 - bom.indexOf("<NFe")));
    QByteArray estranho = bom;
    estranho.insert(f, "<infAdic><infCpl>x</infCpl></infAdic>");
    QByteArray misto = bom;
    misto.replace("<vNF>51.69</vNF>", "<vNF>5<Signature xmlns=\"http://www.w3.org/2000/09/xmldsig#\"/>1.69</vNF>");
    const struct {
        const char *nome;
        QByteArray xml;
        QString recusa;
    } casos[] = {
        {"two infNFe", segundoInf,
         QStringLiteral("O XML da NF-e tem mais de um elemento <infNFe> dentro de <NFe>; o leiaute admite um só e o documento não "
                        "será lido.")},
        {"two NFe in the process", segundaNFe,
         QStringLiteral("O XML da NF-e tem mais de um elemento <NFe> dentro de <nfeProc>; o leiaute admite um só e o documento não "
                        "será lido.")},
        {"an element of no layout beside infNFe", estranho,
         QStringLiteral("O XML da NF-e tem o elemento <infAdic> dentro de <NFe> (linha 1), fora do leiaute; o documento não será "
                        "lido.")},
        {"text beside an element", misto, QStringLiteral("XML inválido na linha 1: o elemento <vNF> mistura texto e elementos.")},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(Recusa(c.xml), c.recusa);
    }
}

TEST(FormaDoDocumento, AnElementWithManyAttributesIsRefusedBeforeItIsParsed)
{
    PRECISA_AMOSTRAS();
    const QByteArray bom = Amostra(QStringLiteral("nfe200-ipi-fci-01.xml"));
    ASSERT_FALSE(bom.isEmpty());
    QByteArray atributos;
    for (int n = 0; n < 100000; ++n)
        atributos += " a" + QByteArray::number(n) + "=\"1\"";
    QByteArray xml = bom;
    xml.replace("<vNF>", "<vNF" + atributos + ">");
    ASSERT_GT(xml.size(), 1000000);
    QElapsedTimer t;
    t.start();
    EXPECT_EQ(Recusa(xml), QStringLiteral("XML inválido na linha 1: um elemento com mais de 16 atributos, além do que os leiautes "
                                          "fiscais usam; o documento não será lido."));
    // Quoted values, comments and CDATA are not attributes: the file as published passes the scan.
    EXPECT_EQ(ExcessoAtributosXml(QByteArray(bom).replace("<vNF>", "<vNF><!-- a=1 b=2 c=3 d=4 e=5 f=6 g=7 h=8 i=9 j=1 k=1 l=1 "
                                                                     "m=1 n=1 o=1 p=1 q=1 -->")),
              QString());
    EXPECT_LT(t.elapsed(), 2000);  // the quadratic parse took minutes
}

// The scan reads the markup as the parser does: what opens a processing instruction, a comment or a
// CDATA section inside another of them is its text, so it hides nothing from the scan. Each prefix
// below stands before a start tag of 100,000 attributes, which the parser would check pairwise.
TEST(FormaDoDocumento, MarkupBeforeATagOfManyAttributesDoesNotHideItFromTheScan)
{
    QByteArray atributos;
    for (int n = 0; n < 100000; ++n)
        atributos += " a" + QByteArray::number(n) + "=\"1\"";
    const auto excesso = [](int linha) {
        return QStringLiteral("XML inválido na linha %1: um elemento com mais de 16 atributos, além do que os leiautes "
                              "fiscais usam; o documento não será lido.")
            .arg(linha);
    };
    struct Caso {
        const char *nome;
        QByteArray antes;
        QString recusa;
    } casos[] = {
        // A processing instruction ends at its "?>": "<!--" and "<![CDATA[" in it open nothing.
        {"a comment's opening inside a processing instruction", "<?x <!-- ?>", excesso(1)},
        {"a CDATA opening inside a processing instruction", "<?x <![CDATA[ ?>", excesso(1)},
        {"the XML declaration, then a processing instruction", "<?xml version=\"1.0\"?><?x <!-- ?>", excesso(1)},
        // A comment ends at its "-->", a CDATA section at its "]]>".
        {"a processing instruction's opening inside a comment", "<!-- <? -->", excesso(1)},
        {"a comment's opening inside a CDATA section", "<![CDATA[ <!-- ]]>", excesso(1)},
        // The lines inside the skipped markup are counted: the tag is on the fourth line.
        {"a processing instruction over three lines", "<?x\n<!--\n?>\n", excesso(4)},
        // A DOCTYPE is refused as the parser refuses it, whatever its entities hold.
        {"a DOCTYPE whose entity holds a comment's opening", "<!DOCTYPE nfeProc [<!ENTITY e \"<!--\">]>",
         QStringLiteral("O XML contém uma declaração DOCTYPE; documentos fiscais não a usam e este não será lido.")},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        const QByteArray xml = c.antes + "<nfeProc" + atributos + "></nfeProc>";
        EXPECT_EQ(ExcessoAtributosXml(xml), c.recusa);
        // The parse is refused by the scan, with the scan's reason.
        try {
            LeArvoreXml(xml);
            ADD_FAILURE() << "the file was parsed";
        } catch (const EXmlFornecedor &e) {
            EXPECT_EQ(e.Message(), c.recusa);
        }
    }
    // What a processing instruction, a comment or a CDATA section holds is not an attribute.
    const QByteArray iguais = "a=1 b=2 c=3 d=4 e=5 f=6 g=7 h=8 i=9 j=1 k=1 l=1 m=1 n=1 o=1 p=1 q=1";
    for (const QByteArray &dentro : {"<?x " + iguais + " ?>", "<?x > " + iguais + " ?>", "<!-- " + iguais + " -->",
                                     "<![CDATA[ " + iguais + " ]]>"}) {
        SCOPED_TRACE(dentro.constData());
        EXPECT_EQ(ExcessoAtributosXml("<nfeProc versao=\"4.00\">" + dentro + "</nfeProc>"), QString());
    }
}

TEST(FormaDoDocumento, AFileOfEmptyElementsIsRefusedAtTheElementLimit)
{
    // 9.6 MB of "<a/>", under the size limit: 2.4 million elements, far beyond a 990-item NF-e.
    QByteArray xml = "<nfeProc xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\">";
    xml += QByteArray("<a/>").repeated(2400000);
    xml += "</nfeProc>";
    ASSERT_LT(xml.size(), LimiteXmlFornecedor);
    QElapsedTimer t;
    t.start();
    EXPECT_EQ(Recusa(xml), QStringLiteral("XML inválido na linha 1: mais de 400000 elementos, além do que um documento fiscal tem."));
    EXPECT_LT(t.elapsed(), 5000);
}

// The distinct names and namespaces a file may use are bounded too (the layouts have some hundreds
// of names and three namespaces): a file made of new names or new namespaces is refused at the
// first one past the bound, with nothing more read.
TEST(FormaDoDocumento, AFileOfEverNewNamesOrNamespacesIsRefused)
{
    const QByteArray abre = "<nfeProc xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\">";
    QByteArray nomes = abre, espacos = abre;
    for (int i = 1; i <= 5000; ++i)
        nomes += "<e" + QByteArray::number(i) + "/>";
    for (int i = 1; i <= 40; ++i)
        espacos += "<a xmlns=\"urn:e" + QByteArray::number(i) + "\"/>";
    struct Caso {
        const char *nome;
        QByteArray xml;
        QString mensagem;
    } casos[] = {
        // nfeProc, versao and e1 ... e4094 are the 4,096 names; e4095 is one too many.
        {"5,000 element names", nomes + "</nfeProc>",
         QStringLiteral("XML inválido na linha 1: mais de 4096 nomes de elementos e atributos diferentes, além do que um "
                        "documento fiscal tem.")},
        // None, the NF-e's and urn:e1 ... urn:e30 are 32; urn:e31 is one too many.
        {"40 namespaces", espacos + "</nfeProc>",
         QStringLiteral("XML inválido na linha 1: mais de 32 espaços de nomes, além do que um documento fiscal usa.")},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        EXPECT_EQ(Recusa(c.xml), c.mensagem);
    }
    // At the bounds the files are read (a tree of them is made; the reader then finds no NF-e in them).
    nomes = abre;
    for (int i = 1; i <= 4094; ++i)
        nomes += "<e" + QByteArray::number(i) + "/>";
    EXPECT_NO_THROW(LeArvoreXml(nomes + "</nfeProc>"));
    espacos = abre;
    for (int i = 1; i <= 30; ++i)
        espacos += "<a xmlns=\"urn:e" + QByteArray::number(i) + "\"/>";
    EXPECT_NO_THROW(LeArvoreXml(espacos + "</nfeProc>"));
}

// The bytes the heap holds for this process now (glibc's count of the blocks in use, the large
// ones mapped apart included).
qint64 HeapEmUso()
{
    const struct mallinfo2 m = mallinfo2();
    return qint64(m.uordblks + m.hblkhd);
}

// The resident memory of this process (kB) and its peak since the peak was last reset (ResetaPico),
// as the kernel counts them: -1 where they cannot be read.
qint64 MemoriaResidente(const char *campo)
{
    QFile f(QStringLiteral("/proc/self/status"));
    if (!f.open(QIODevice::ReadOnly))
        return -1;
    for (const QByteArray &linha : f.readAll().split('\n'))
        if (linha.startsWith(campo))
            return linha.mid(qstrlen(campo)).trimmed().split(' ').value(0).toLongLong();
    return -1;
}
bool ResetaPico()
{
    QFile f(QStringLiteral("/proc/self/clear_refs"));
    return f.open(QIODevice::WriteOnly) && f.write("5") == 1;
}

// The parsed tree takes a small multiple of its file, whatever the file holds: one fixed record of
// 24 bytes for each element (a name shared by its elements, offsets into one buffer of texts), so
// that "<a/>", four bytes of the file, takes six times its size (24 / 4). Before, each element was a
// node of some 400 bytes with strings of its own for its name and namespace: over a hundred times
// (and some eighty times at the parse's peak). The heap is glibc's count of its blocks in use; the
// peak is the kernel's high-water mark of the resident memory, reset before each parse.
TEST(FormaDoDocumento, TheTreeTakesASmallMultipleOfItsFile)
{
    struct Caso {
        const char *nome;
        QByteArray xml;
        bool pico = true;  // whether the parse's peak is measured too
    };
    const QByteArray abre = "<nfeProc xmlns=\"http://www.portalfiscal.inf.br/nfe\" versao=\"4.00\">";
    const Caso casos[] = {
        // 300,000 elements under the element limit: 1.2 MB of the file, 7.2 MB of records.
        {"empty elements", abre + QByteArray("<a/>").repeated(300000) + "</nfeProc>"},
        {"short texts", abre + QByteArray("<vProd>1.00</vProd>").repeated(100000) + "</nfeProc>"},
        {"an attribute each", abre + QByteArray("<det nItem=\"1\"/>").repeated(100000) + "</nfeProc>"},
        {"a long text", abre + "<infCpl>" + QByteArray(2000000, 'x') + "</infCpl></nfeProc>"},
        // A '<' does not always start an element: these are all in a comment, which reserves no
        // records. (The parser itself holds a comment whole while it reads it, some eight times its
        // length: its peak is the parser's, not measured here.)
        {"a comment of '<'", abre + "<!--" + QByteArray(400000, '<') + "--></nfeProc>", false},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        malloc_trim(0);
        const bool pico = ResetaPico();
        const qint64 residente = MemoriaResidente("VmRSS:");
        const qint64 antes = HeapEmUso();
        const ArvoreXml arvore = LeArvoreXml(c.xml);
        const qint64 depois = HeapEmUso();
        // The peak of the parse itself (the parser's own buffers beside the tree) within the bound too.
        if (c.pico && pico && residente >= 0) {
            EXPECT_LE((MemoriaResidente("VmHWM:") - residente) * 1024, qint64(MultiploMemoriaArvoreXml) * c.xml.size() + 1024 * 1024)
                << "peak of the parse";
        }
        ASSERT_TRUE(arvore.raiz());
        const qint64 limite = qint64(MultiploMemoriaArvoreXml) * c.xml.size() + 256 * 1024;
        EXPECT_LE(depois - antes, limite) << "tree of " << (depois - antes) << " bytes for a file of " << c.xml.size();
        EXPECT_LE(arvore.BytesOcupados(), limite);
        if (arvore.BytesOcupados() > 1024 * 1024) {
            EXPECT_GE(depois - antes, arvore.BytesOcupados() / 2) << "the tree's own count is of what it holds";
        }
    }
}
