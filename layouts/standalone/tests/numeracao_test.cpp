// Several workstations printing stand-alone invoices on the numbering forms at once, each a
// process with its own session (standalone_print_helper): the numbers are drawn under the
// sequence's lock and the lock is let go before anything is shown, so a workstation keeping its
// preview open holds up no other; a job shown and closed gives its number back; one invoice
// printed from several workstations at once gets one number; a workstation that cannot get the
// lock says so instead of waiting.
#include "DataBaseFixture.h"
#include "TestDatabase.h"
#include "../../comum/tests/PaginaTeste.h"

#include <QFile>
#include <QProcess>
#include <QSqlQuery>

#include <memory>
#include <vector>

using namespace erp::test;

namespace {

class Estacao {
public:
    Estacao(qint64 nota, const char *modo)
    {
        TestDatabase &t = TestDatabase::instance();
        m_processo.setProcessChannelMode(QProcess::SeparateChannels);
        m_processo.start(QStringLiteral(STANDALONE_PRINT_HELPER),
                         {t.host(), QString::number(t.port()), t.superUser(), t.name(), QString::number(nota),
                          QString::fromLatin1(modo)});
    }
    ~Estacao()
    {
        if (m_processo.state() != QProcess::NotRunning) {
            m_processo.kill();
            m_processo.waitForFinished(5000);
        }
    }
    // Waits (at most a minute) for a line of the helper that starts with `prefixo`.
    bool Espera(const QString &prefixo)
    {
        for (int i = 0; i < 600; ++i) {
            while (m_processo.canReadLine()) {
                const QString l = QString::fromUtf8(m_processo.readLine()).trimmed();
                m_linhas << l;
                if (l.startsWith(prefixo))
                    return true;
            }
            if (m_processo.state() == QProcess::NotRunning && !m_processo.canReadLine())
                return false;
            m_processo.waitForReadyRead(100);
        }
        return false;
    }
    void Responde(const char *linha)
    {
        m_processo.write(QByteArray(linha) + '\n');
        m_processo.waitForBytesWritten(5000);
    }
    // Waits for the end of the run; true when it ended well.
    bool Termina()
    {
        const bool fim = Espera(QStringLiteral("FIM"));
        m_processo.waitForFinished(60000);
        return fim && m_processo.exitCode() == 0;
    }
    bool Rodando() const { return m_processo.state() != QProcess::NotRunning; }
    QStringList Mensagens() const { return Com(QStringLiteral("MENSAGEM ")); }
    // The number printed in the form's number box ("" when nothing was printed).
    QString Numero() const
    {
        const QStringList c = Com(QStringLiteral("CELULA 3|86|"));
        return c.isEmpty() ? QString() : c.first();
    }
    QString Erros() { return QString::fromUtf8(m_processo.readAllStandardError()); }

private:
    QStringList Com(const QString &prefixo) const
    {
        QStringList r;
        for (const QString &l : m_linhas)
            if (l.startsWith(prefixo))
                r << l.mid(prefixo.size());
        return r;
    }
    QProcess m_processo;
    QStringList m_linhas;
};

class NumeracaoConcorrente : public ::testing::Test {
protected:
    static void SetUpTestSuite()
    {
        sql(leiaute_teste::Demo(QStringLiteral(ERP_DEMO_DIR "/notas_avulsas_formulario.sql")));
        // Eight more invoices like the demo one, 9861 to 9868.
        sql("INSERT INTO erp_mat.nota_saida (sequencial_nota_saida, origem, codigo_empresa, nota_saida, especie, serie, codigo_cliente,"
            " sequencial_categoria_pedido, sequencial_transportadora, tipo_frete, frete, data_emissao, data_saida, total_produtos,"
            " valor_total, despesas_acessorias, valor_ipi, quantidade_volumes, especie_volumes, peso_bruto, peso_liquido)"
            " SELECT 9860 + g, origem, codigo_empresa, 9860 + g, especie, serie, codigo_cliente, sequencial_categoria_pedido,"
            " sequencial_transportadora, tipo_frete, frete, data_emissao, data_saida, total_produtos, valor_total, despesas_acessorias,"
            " valor_ipi, quantidade_volumes, especie_volumes, peso_bruto, peso_liquido"
            " FROM erp_mat.nota_saida, generate_series(1, 8) g WHERE sequencial_nota_saida = 9851 ON CONFLICT DO NOTHING");
        sql("INSERT INTO erp_mat.item_nota_servico (sequencial_item_nota_servico, sequencial_nota_saida, tipo, codigo_produto,"
            " descricao, quantidade, peso, valor_unitario, valor_total, icms, ipi, codigo_situacao_tributaria, codigo_unidade_medida,"
            " codigo_natureza_operacao)"
            " SELECT 986000 + 10 * g + (i.sequencial_item_nota_servico - 985100), 9860 + g, tipo, codigo_produto, descricao, quantidade,"
            " peso, valor_unitario, valor_total, icms, ipi, codigo_situacao_tributaria, codigo_unidade_medida, codigo_natureza_operacao"
            " FROM erp_mat.item_nota_servico i, generate_series(1, 8) g WHERE i.sequencial_nota_saida = 9851 ON CONFLICT DO NOTHING");
        sql("UPDATE erp.config_erp SET controla_formulario = 0");
        // The demo invoice keeps out of the way of the numbers these runs give.
        sql("UPDATE erp_mat.nota_saida SET nota_saida = 9851 WHERE sequencial_nota_saida = 9851");
    }
    void SetUp() override
    {
        sql("UPDATE erp_mat.nota_saida SET situacao = NULL, nota_saida = sequencial_nota_saida"
            " WHERE sequencial_nota_saida BETWEEN 9861 AND 9868");
        sql("UPDATE erp_mat.nota_saida_sequencia SET sequencia_nota = 4520 WHERE codigo_empresa = 98");
        sql("DELETE FROM erp_mat.nota_saida_reserva");
    }
    // "situation number" of invoice `nota`.
    static QString Nota(qint64 nota)
    {
        return sql(QStringLiteral("SELECT concat_ws(' ', coalesce(situacao, '-'), nota_saida) FROM erp_mat.nota_saida"
                                  " WHERE sequencial_nota_saida = %1").arg(nota)).toString();
    }
    static int Sequencia() { return sql("SELECT sequencia_nota FROM erp_mat.nota_saida_sequencia WHERE codigo_empresa = 98").toInt(); }
    static int Reservas() { return sql("SELECT count(*) FROM erp_mat.nota_saida_reserva").toInt(); }
};

// One workstation keeps its preview open while seven others print: all seven end while that
// preview is still open, each with a number of its own; printed from the preview, the first
// keeps the number it showed. Numbers 4521 to 4528, each once, the company's last one 4528.
TEST_F(NumeracaoConcorrente, SevenWorkstationsPrintWhileAnEighthKeepsItsPreviewOpen)
{
    Estacao previa(9861, "previa");
    ASSERT_TRUE(previa.Espera(QStringLiteral("PREVIA"))) << previa.Erros().toStdString();
    std::vector<std::unique_ptr<Estacao>> outras;
    for (int i = 2; i <= 8; ++i)
        outras.push_back(std::make_unique<Estacao>(9860 + i, "direto"));
    QStringList numeros;
    for (auto &e : outras) {
        ASSERT_TRUE(e->Termina()) << e->Erros().toStdString();
        EXPECT_TRUE(e->Mensagens().isEmpty()) << e->Mensagens().join('\n').toStdString();
        numeros << e->Numero();
    }
    EXPECT_TRUE(previa.Rodando()) << "the preview is still open";
    EXPECT_EQ(Nota(9861), "- 9861") << "nothing written while its job is only shown";
    numeros.sort();
    EXPECT_EQ(numeros, QStringList({"004522", "004523", "004524", "004525", "004526", "004527", "004528"}));

    previa.Responde("imprime");
    ASSERT_TRUE(previa.Termina()) << previa.Erros().toStdString();
    EXPECT_EQ(previa.Numero(), "004521");
    EXPECT_EQ(Nota(9861), "I 4521");
    EXPECT_EQ(sql("SELECT string_agg(nota_saida::text, ',' ORDER BY nota_saida) FROM erp_mat.nota_saida"
                  " WHERE sequencial_nota_saida BETWEEN 9861 AND 9868").toString(),
              "4521,4522,4523,4524,4525,4526,4527,4528");
    EXPECT_EQ(Sequencia(), 4528);
    EXPECT_EQ(Reservas(), 0);
}

// A preview closed without printing writes nothing; its number, passed by the others meanwhile,
// is the next one drawn, so no number is lost.
TEST_F(NumeracaoConcorrente, APreviewClosedGivesItsNumberBackToTheNextJob)
{
    Estacao previa(9861, "previa");
    ASSERT_TRUE(previa.Espera(QStringLiteral("PREVIA"))) << previa.Erros().toStdString();
    for (qint64 n : {9862, 9863}) {
        Estacao e(n, "direto");
        ASSERT_TRUE(e.Termina()) << e.Erros().toStdString();
    }
    previa.Responde("fecha");
    ASSERT_TRUE(previa.Termina()) << previa.Erros().toStdString();
    EXPECT_EQ(previa.Numero(), "") << "nothing reached the printer";
    EXPECT_EQ(Nota(9861) + " | " + Nota(9862) + " | " + Nota(9863), "- 9861 | I 4522 | I 4523");
    EXPECT_EQ(Sequencia(), 4523);

    Estacao seguinte(9864, "direto");
    ASSERT_TRUE(seguinte.Termina()) << seguinte.Erros().toStdString();
    EXPECT_EQ(seguinte.Numero(), "004521");
    EXPECT_EQ(Nota(9864), "I 4521");
    EXPECT_EQ(Sequencia(), 4523) << "the company's last number never moves back";
    EXPECT_EQ(Reservas(), 0);
}

// One invoice printed from eight workstations at once: while the first shows it, the others are
// told it is being printed elsewhere and print nothing; once it is printed, a workstation prints
// it again with its number and writes nothing.
TEST_F(NumeracaoConcorrente, OneInvoiceFromEightWorkstationsTakesOneNumber)
{
    Estacao previa(9861, "previa");
    ASSERT_TRUE(previa.Espera(QStringLiteral("PREVIA"))) << previa.Erros().toStdString();
    std::vector<std::unique_ptr<Estacao>> outras;
    for (int i = 0; i < 7; ++i)
        outras.push_back(std::make_unique<Estacao>(9861, "direto"));
    for (auto &e : outras) {
        ASSERT_TRUE(e->Termina()) << e->Erros().toStdString();
        EXPECT_EQ(e->Mensagens(), QStringList{QString::fromUtf8(
                                      "A nota 9861 está sendo impressa em outra estação. Aguarde o fim daquela impressão.")});
        EXPECT_EQ(e->Numero(), "");
    }
    EXPECT_EQ(Sequencia(), 4520);
    previa.Responde("imprime");
    ASSERT_TRUE(previa.Termina()) << previa.Erros().toStdString();
    EXPECT_EQ(Nota(9861), "I 4521");

    Estacao reimpressao(9861, "direto");
    ASSERT_TRUE(reimpressao.Termina()) << reimpressao.Erros().toStdString();
    EXPECT_EQ(reimpressao.Numero(), "004521");
    EXPECT_EQ(Nota(9861), "I 4521");
    EXPECT_EQ(Sequencia(), 4521);
    EXPECT_EQ(Reservas(), 0);
}

// Another session keeps the sequence locked: the workstation waits a few seconds, then says so,
// printing and writing nothing (it ends while the lock is still held).
TEST_F(NumeracaoConcorrente, AWorkstationThatCannotGetTheLockSaysSo)
{
    QSqlDatabase outra = TestDatabase::instance().open(QStringLiteral("trava"));
    QSqlQuery q(outra);
    ASSERT_TRUE(q.exec("BEGIN"));
    ASSERT_TRUE(q.exec("LOCK TABLE erp_mat.nota_saida_sequencia IN EXCLUSIVE MODE"));
    Estacao e(9862, "direto");
    ASSERT_TRUE(e.Termina()) << e.Erros().toStdString();
    EXPECT_EQ(e.Mensagens(), QStringList{QString::fromUtf8("A numeração das notas está em uso por outra estação. "
                                                           "Aguarde alguns instantes e imprima novamente.")});
    EXPECT_EQ(e.Numero(), "");
    ASSERT_TRUE(q.exec("ROLLBACK"));
    EXPECT_EQ(Nota(9862), "- 9862");
    EXPECT_EQ(Sequencia(), 4520);
    EXPECT_EQ(Reservas(), 0);
}

}  // namespace
