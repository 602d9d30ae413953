// The pending titles of a settlement: by key, number and bank number (numeric keys gathered,
// typed text only ever bound), by client with a month, by period, within the companies chosen.
#include "DataBaseFixture.h"
#include "U_SelecaoPendentes.h"

using namespace receivables::baixa;

namespace {
QVariant S(const QString &s) { return erp::test::sql(s); }

class SelecaoTest : public DataBaseTest {
protected:
    void SetUp() override
    {
        DataBaseTest::SetUp();
        S("DELETE FROM erp_fin.recebimento_fatura WHERE sequencial_titulo_receber BETWEEN 861 AND 869");
        S("DELETE FROM erp_fin.titulo_receber WHERE sequencial_titulo_receber BETWEEN 861 AND 869");
        S("INSERT INTO erp_fin.titulo_receber (sequencial_titulo_receber, codigo_empresa, codigo_empresa_local, codigo_cliente,"
          " numero_titulo, numero_titulo_banco, valor, data_vencimento, data_baixa) VALUES"
          " (861, 1, 1, 70, 'N861', 'B861', 100, '2026-03-10', NULL),"
          " (862, 1, 1, 70, 'N862', 'B862', 100, '2026-04-10', NULL),"
          " (863, 2, 1, 70, 'N863', 'B863', 100, '2026-03-20', NULL),"
          " (864, 1, 1, 70, 'N864', 'B864', 100, '2026-03-15', '2026-03-01'),"
          " (865, 1, 3, 70, 'N865', 'B865', 100, '2026-03-15', NULL)");
        S("INSERT INTO erp_fin.recebimento_fatura (id_recebimento_fatura, sequencial_titulo_receber, valor, data)"
          " VALUES (nextval('erp_fin.sq_recebimento_fatura'), 864, 100, '2026-03-01')");
    }
};
}  // namespace

TEST_F(SelecaoTest, KeysNumbersAndBankNumbersAreGatheredAsKeys)
{
    SelecaoPendentes s;
    s.local = 1;
    EXPECT_EQ(s.AdicionaPorChave(database.get(), 861), QString());
    EXPECT_EQ(s.AdicionaPorChave(database.get(), 861), QString());  // once only
    EXPECT_EQ(s.AdicionaPorChave(database.get(), 864), QStringLiteral("Título receber inexistente nesta empresa ou já liquidado !"));
    EXPECT_EQ(s.AdicionaPorChave(database.get(), 865), QStringLiteral("Título receber inexistente nesta empresa ou já liquidado !"));
    EXPECT_EQ(s.AdicionaPorChave(database.get(), 0), QString());
    s.empresa = 1;
    EXPECT_FALSE(s.AdicionaPorChave(database.get(), 863).isEmpty());  // company 2
    EXPECT_EQ(s.Chaves(), QList<qint64>({861}));

    s.DefineCriterio(Criterio::NumeroTitulo);
    EXPECT_TRUE(s.Chaves().isEmpty());
    EXPECT_EQ(s.AdicionaPorNumero(database.get(), QStringLiteral(" N862 ")), QString());
    EXPECT_EQ(s.AdicionaPorNumero(database.get(), QStringLiteral("N864")), QStringLiteral("Título receber inexistente nesta empresa ou já liquidado!"));
    EXPECT_EQ(s.AdicionaPorNumero(database.get(), QStringLiteral("x' OR '1'='1")), QStringLiteral("Título receber inexistente nesta empresa ou já liquidado!"));
    EXPECT_EQ(s.Pendentes(database.get(), 0, 0, {}, {}), QList<qint64>({862}));

    s.DefineCriterio(Criterio::CodigoBarras);
    EXPECT_EQ(s.AdicionaPorNumero(database.get(), QStringLiteral("B864")), QString());  // a settled title is found too
    EXPECT_EQ(s.AdicionaPorNumero(database.get(), QStringLiteral("B999")), QStringLiteral("Título receber inexistente nesta empresa!"));
    EXPECT_EQ(s.Chaves(), QList<qint64>({864}));
}

TEST_F(SelecaoTest, ClientMonthAndPeriodListTheOpenTitlesOfTheCompanies)
{
    SelecaoPendentes s;
    s.local = 1;
    s.DefineCriterio(Criterio::Cliente);
    EXPECT_EQ(s.Pendentes(database.get(), 70, 0, {}, {}), QList<qint64>({861, 863, 862}));
    EXPECT_EQ(s.Pendentes(database.get(), 70, 3, {}, {}), QList<qint64>({861, 863}));
    EXPECT_TRUE(s.Pendentes(database.get(), 0, 0, {}, {}).isEmpty());
    s.empresa = 1;
    EXPECT_EQ(s.Pendentes(database.get(), 70, 0, {}, {}), QList<qint64>({861, 862}));
    s.empresa = 0;
    s.DefineCriterio(Criterio::Periodo);
    EXPECT_EQ(s.Pendentes(database.get(), 0, 0, QDate(2026, 3, 10), QDate(2026, 3, 20)), QList<qint64>({861, 863}));
    QString erro;
    EXPECT_TRUE(s.Pendentes(database.get(), 0, 0, QDate(2026, 3, 21), QDate(2026, 3, 20), &erro).isEmpty());
    EXPECT_EQ(erro, QStringLiteral("Data Inicial não pode ser maior que Data Final !"));
}
