// Fuzz run of the supplier XML reader: the public NF-e and CT-e samples (every layout) and a few
// documents written here, mutated from a fixed seed. Reading must either return a document
// (whose own totals can then be compared) or raise EXmlFornecedor with a message for the user;
// never crash, hang or throw anything else. The signature check reads the same mutations and never
// raises. ERP_FUZZ_ITERACOES=N makes the run longer.
#include "AssinaturaXml.h"
#include "LeitorXmlFornecedor.h"
#include "Mutador.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>

#include <exception>

using namespace erp::entrada::xml;

namespace {

QString PastaAmostras()
{
    const QString env = qEnvironmentVariable("ERP_AMOSTRAS_XML_FORNECEDOR");
    return env.isEmpty() ? QStringLiteral(ERP_AMOSTRAS_XML_FORNECEDOR) : env;
}

}  // namespace

TEST(LeitorXmlFornecedorFuzz, ReaderReturnsOrRaisesItsMessage)
{
    QList<QByteArray> corpus = {
        "<?xml version=\"1.0\"?><!DOCTYPE a [<!ENTITY e \"x\">]><nfeProc>&e;</nfeProc>",
        "<cteProc versao=\"3.00\" xmlns=\"http://www.portalfiscal.inf.br/cte\"><CTe><infCte versao=\"3.00\" Id=\"CTe1\">"
        "<ide><nCT>1</nCT><serie>1</serie><dhEmi>2024-01-01</dhEmi></ide><emit><CNPJ>1</CNPJ></emit>"
        "<vPrest><vTPrest>1.00</vTPrest><Comp><vComp>1.00</vComp></Comp></vPrest><imp><ICMS><ICMS45><CST>45</CST>"
        "</ICMS45></ICMS></imp></infCte></CTe></cteProc>",
    };
    const QDir pasta(PastaAmostras());
    for (const QString &a : pasta.entryList({QStringLiteral("*.xml")}, QDir::Files)) {
        QFile f(pasta.filePath(a));
        if (f.open(QIODevice::ReadOnly))
            corpus << f.readAll();
    }
    if (corpus.size() == 2)
        GTEST_SKIP() << "pasta de amostras XML de fornecedor ausente: " << PastaAmostras().toStdString();

    erp::net::testing::Mutador mutador(corpus, 20261219);
    const int iteracoes = erp::net::testing::Mutador::Iteracoes(1500);
    int lidos = 0;
    for (int i = 0; i < iteracoes && !HasFailure(); ++i) {
        const QByteArray xml = mutador.Proxima();
        try {
            const AssinaturaXml a = VerificaAssinaturaXml(xml);
            EXPECT_TRUE(!a.valida || a.assinado);
        } catch (...) {
            ADD_FAILURE() << "the signature check threw at iteration " << i;
        }
        try {
            const XmlFornecedor doc = LeXmlFornecedor(xml);
            DivergenciasTotais(doc);
            ++lidos;
        } catch (const EXmlFornecedor &) {
        } catch (const std::exception &e) {
            ADD_FAILURE() << "threw " << e.what() << " at iteration " << i;
        } catch (...) {
            ADD_FAILURE() << "a foreign exception at iteration " << i;
        }
    }
    // The mutations leave some documents readable: the run reaches the reading of the values.
    EXPECT_GT(lidos, 0);
}
