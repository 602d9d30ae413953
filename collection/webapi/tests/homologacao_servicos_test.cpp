// Step 2 of the boleto homologation on the demo database: the test titles of a collection
// record, their inclusion instructions and nosso numeros, and their boletos through the
// generation run.
#include "U_HomologacaoServicos.h"
#include "U_ServicosHomologacao.h"
#include "UiDataBaseFixture.h"

#include "TestDatabase.h"

#include <QDate>
#include <QDir>
#include <QFile>

using namespace plugboleto;

namespace {

// The demo data, loaded once into the test program's database, in the order scripts/db loads it.
void CarregaDemo()
{
    static bool carregado = false;
    if (carregado)
        return;
    carregado = true;
    QDir pasta(QStringLiteral(ERP_DEMO_DIR));
    for (const QString &nome : pasta.entryList({QStringLiteral("*.sql")}, QDir::Files, QDir::Name)) {
        QFile f(pasta.filePath(nome));
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << nome.toStdString();
        erp::test::sql(QString::fromUtf8(f.readAll()));
    }
}

class ServicosHomologacaoTest : public UiDataBaseTest {
protected:
    void SetUp() override
    {
        UiDataBaseTest::SetUp();
        CarregaDemo();
        ParametrosDeTeste();
        Local("UPDATE erp_fin.conta_corrente SET seq_conta_correspondente = NULL WHERE sequencial_conta_corrente = 20");
        Local("DELETE FROM erp_fin.titulo_receber WHERE homologacao = 1");
    }
    // Demo record 9001: company 1, account 20 (Itaú), species 9001, fine 2 %.
    void ParametrosDeTeste()
    {
        Local("UPDATE erp_fin.parametros SET n_prefixo_homolog = 'HOM-', codigo_cliente_homolog = 900,"
              " codigo_agente_homolog = 1, codigo_moeda_homolog = 1, conta_contabil_homolog = '1101',"
              " qt_titulos_homolog = 3 WHERE codigo_empresa = 1");
    }
    qint64 N(const QString &sql) { return Local(sql).toLongLong(); }
};

TEST_F(ServicosHomologacaoTest, APressCreatesTheTestTitlesWithInstructionAndNossoNumero)
{
    Local("UPDATE erp.config_erp SET calculo_multa = 'metodo_c', calculo_mora = 'METODO_C'");
    TServicosHomologacao s;
    s.GeraTitulosHomologacao(9001);
    ASSERT_EQ(s.TitulosGerados().size(), 3);
    const QString lista = [&] {
        QStringList l;
        for (qint64 t : s.TitulosGerados())
            l << QString::number(t);
        return l.join(',');
    }();
    const QDate hoje = QDate::currentDate();
    for (int i = 0; i < 3; ++i) {
        const QString t = QString::number(s.TitulosGerados().at(i));
        SCOPED_TRACE(t.toStdString());
        EXPECT_EQ(Local("SELECT data_vencimento::date FROM erp_fin.titulo_receber WHERE sequencial_titulo_receber = " + t).toDate(),
                  hoje.addDays(31 + 10 * i));
        EXPECT_EQ(Local("SELECT numero_titulo FROM erp_fin.titulo_receber WHERE sequencial_titulo_receber = " + t).toString(),
                  QStringLiteral("HOM-%1").arg(i + 1));
        const double valor = Local("SELECT valor FROM erp_fin.titulo_receber WHERE sequencial_titulo_receber = " + t).toDouble();
        EXPECT_GE(valor, 2);
        EXPECT_LT(valor, 50);
        EXPECT_EQ(valor, std::trunc(valor));
        // METODO_C: the fine becomes an amount, the daily interest stays the percentage.
        EXPECT_NEAR(Local("SELECT multa FROM erp_fin.titulo_receber WHERE sequencial_titulo_receber = " + t).toDouble(),
                    valor * 2 / 100, 0.005);
        EXPECT_NEAR(Local("SELECT mora_diaria FROM erp_fin.titulo_receber WHERE sequencial_titulo_receber = " + t).toDouble(),
                    0.033, 0.0001);
    }
    EXPECT_EQ(N("SELECT count(*) FROM erp_fin.titulo_receber WHERE homologacao = 1 AND origem = 'D' AND codigo_cliente = 900"
                " AND codigo_representante = 1 AND codigo_indice = 1 AND codigo_empresa = 1 AND codigo_empresa_local = 1"
                " AND id_especie_cobranca = 9001 AND codigo_banco = 341 AND sequencial_conta_corrente = 20"
                " AND seq_conta_correspondente IS NULL AND numero_titulo_banco IS NOT NULL AND sequencial_titulo_receber IN (" + lista + ")"),
              3);
    EXPECT_EQ(N("SELECT count(*) FROM erp_fin.instrucao_titulo WHERE codigo_instrucao_cobranca = 1 AND situacao_aprovacao = 'A'"
                " AND origem = 'M' AND complemento = '.' AND observacao = 'Instrução de Remessa de Inclusão p/ Boletos de Homologação'"
                " AND sequencial_titulo_receber IN (" + lista + ")"),
              3);

    // The next press numbers on from the newest homologation title.
    EXPECT_EQ(TServicosHomologacao::ProximoNumeroTituloHomologacao(), 4);
    s.GeraTitulosHomologacao(9001);
    EXPECT_EQ(Local("SELECT numero_titulo FROM erp_fin.titulo_receber WHERE sequencial_titulo_receber = "
                    + QString::number(s.TitulosGerados().at(0))).toString(), "HOM-4");
}

TEST_F(ServicosHomologacaoTest, OtherMethodsAndTheCorrespondentAccount)
{
    Local("UPDATE erp.config_erp SET calculo_multa = 'METODO_A', calculo_mora = NULL");
    Local("UPDATE erp_fin.conta_corrente SET seq_conta_correspondente = 21 WHERE sequencial_conta_corrente = 20");
    Local("UPDATE erp_fin.parametros SET qt_titulos_homolog = 1 WHERE codigo_empresa = 1");
    TServicosHomologacao s;
    s.GeraTitulosHomologacao(9001);
    ASSERT_EQ(s.TitulosGerados().size(), 1);
    const QString t = QString::number(s.TitulosGerados().at(0));
    const double valor = Local("SELECT valor FROM erp_fin.titulo_receber WHERE sequencial_titulo_receber = " + t).toDouble();
    EXPECT_EQ(Local("SELECT multa FROM erp_fin.titulo_receber WHERE sequencial_titulo_receber = " + t).toDouble(), 2);
    EXPECT_NEAR(Local("SELECT mora_diaria FROM erp_fin.titulo_receber WHERE sequencial_titulo_receber = " + t).toDouble(),
                valor * 0.033 / 100, 0.0001);
    // The title goes to the correspondent account and bank; the record's stay as correspondent.
    EXPECT_EQ(Local("SELECT concat_ws('/', codigo_banco, sequencial_conta_corrente, banco_correspondente, seq_conta_correspondente)"
                    " FROM erp_fin.titulo_receber WHERE sequencial_titulo_receber = " + t).toString(),
              "1/21/341/20");
}

TEST_F(ServicosHomologacaoTest, MissingTestParametersAreRefusedBeforeAnyTitle)
{
    const struct {
        const char *coluna;
        const char *mensagem;
    } casos[] = {
        {"n_prefixo_homolog", "Por Favor, informe o Prefixo na aba de Parametros Gerais."},
        {"codigo_moeda_homolog", "Por Favor, informe o Código da Moeda na aba de Parametros Gerais."},
        {"qt_titulos_homolog", "Por Favor, informe a Quantidade de Títulos na aba de Parametros Gerais."},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(c.coluna);
        ParametrosDeTeste();
        Local(QStringLiteral("UPDATE erp_fin.parametros SET %1 = NULL WHERE codigo_empresa = 1").arg(QLatin1String(c.coluna)));
        TServicosHomologacao s;
        try {
            s.GeraTitulosHomologacao(9001);
            ADD_FAILURE() << "no refusal";
        } catch (const Exception &e) {
            EXPECT_EQ(QString::fromUtf8(e.what()), QString::fromUtf8(c.mensagem));
        }
        EXPECT_EQ(N("SELECT count(*) FROM erp_fin.titulo_receber WHERE homologacao = 1"), 0);
    }
}

TEST_F(ServicosHomologacaoTest, TheBoletosOfAPressAreGeneratedAndStored)
{
    TServicosHomologacao s;
    s.GeraTitulosHomologacao(9001);
    const QList<qint64> titulos = s.TitulosGerados();
    ASSERT_EQ(titulos.size(), 3);
    s.GeraBoletosHomologacao(9001);
    for (qint64 t : titulos) {
        SCOPED_TRACE(t);
        EXPECT_EQ(N("SELECT count(*) FROM erp_fin.titulo_receber_boleto WHERE sequencial_titulo_receber = " + QString::number(t)), 1);
        EXPECT_EQ(Local("SELECT length(linha_digitavel_boleto) FROM erp_fin.titulo_receber WHERE sequencial_titulo_receber = "
                        + QString::number(t)).toInt(), 47);
    }
    // ModFinanceiro's installation is what the screens reach.
    InstalaServicosHomologacao();
    EXPECT_NE(dynamic_cast<TServicosHomologacao *>(&HomologacaoServicos()), nullptr);
    InstalaHomologacaoServicos(nullptr);
}

}  // namespace
