// Collection instructions: refusals, the confirmation's rows and recomputed fine and interest,
// all or nothing also when the last write fails, the goods-return mode inside the wizard's
// transaction, the close check and the deletion of only this screen's instructions.
#include "DataBaseFixture.h"
#include "Exceptions.h"
#include "TDatabase.h"
#include "U_InstrucaoTitulo.h"
#include "U_Instrucao_Titulo.h"
#include "Buttons.h"
#include "Dialogs.h"
#include "StdCtrls.h"
#include "UiTesting.h"

#include <QTableWidget>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QCheckBox>
#include <QComboBox>
#include <QRadioButton>
#include "ToolEdit.h"
#include "DateTime.h"
#include "ExtCtrls.h"

using namespace receivables::baixa;

namespace {

class InstrucaoTest : public DataBaseTest {
protected:
    void SetUp() override
    {
        DataBaseTest::SetUp();
        Local("DROP TRIGGER IF EXISTS falha_teste ON erp_fin.instrucao_titulo");
        Local("DELETE FROM erp_ven.devolucao_pedido_instrucao");
        Local("DELETE FROM erp_fin.instrucao_titulo WHERE sequencial_titulo_receber BETWEEN 861 AND 869");
        Local("DELETE FROM erp_fin.relacionamento_titulo_receber WHERE sequencial_titulo_receber BETWEEN 861 AND 869");
        Local("DELETE FROM erp_fin.titulo_receber WHERE sequencial_titulo_receber BETWEEN 861 AND 869");
        Local("DELETE FROM erp_fin.instrucao_cobranca WHERE codigo_instrucao_cobranca BETWEEN 961 AND 969");
        Local("DELETE FROM erp_fin.especie_cobranca WHERE id_especie_cobranca BETWEEN 961 AND 969");
        Local("INSERT INTO erp_fin.instrucao_cobranca (codigo_instrucao_cobranca, descricao, complemento,"
              " tipo_complemento, campo_modificacao) VALUES (961, 'ABATIMENTO', 1, 'N', NULL),"
              " (962, 'ALTERA ESPECIE', 0, 'V', 'I')");
        Local("INSERT INTO erp_fin.especie_cobranca (id_especie_cobranca, descricao, tipo, codigo_banco,"
              " percentual_mora_diaria, multa) VALUES (961, 'BANCO 341', 'CO', 341, 0.2, 2), (962, 'CARTEIRA', 'CA', 341, 0.2, 2)");
        // 861 origin D of bank 1, 862 origin F, 863 origin D already of bank 341.
        Local("INSERT INTO erp_fin.titulo_receber (sequencial_titulo_receber, codigo_empresa, numero_titulo, valor,"
              " origem, codigo_banco, multa, mora_diaria) VALUES (861, 1, 'T861', 1000, 'D', 1, 7, 7),"
              " (862, 1, 'T862', 1000, 'F', 1, 7, 7), (863, 1, 'T863', 1000, 'D', 341, 7, 7)");
        Local("INSERT INTO erp_fin.relacionamento_titulo_receber (sequencial_titulo_receber, sequencial_pedido)"
              " VALUES (861, 9061), (862, 9061)");
    }
    void TearDown() override
    {
        Local("DROP TRIGGER IF EXISTS falha_teste ON erp_fin.instrucao_titulo");
        DataBaseTest::TearDown();
    }
    static InstrucaoPendente P(qint64 titulo, int instrucao, const QString &complemento, qint64 especie = 0)
    {
        InstrucaoPendente p;
        p.titulo = titulo;
        p.codigoInstrucao = instrucao;
        p.complemento = complemento;
        p.observacao = QStringLiteral(".");
        p.data = QDate(2026, 4, 2);
        p.idEspecieCobranca = especie;
        p.sequencialContaCorrente = especie ? 77 : 0;
        return p;
    }
    QString Linhas()
    {
        return Local("SELECT concat_ws(' | ',"
                     " (SELECT string_agg(concat_ws(',', i.sequencial_titulo_receber, i.codigo_instrucao_cobranca,"
                     "   i.data::date, i.complemento, i.observacao, i.seq_conta_corrente, (i.usuario IS NOT NULL)::int), ';'"
                     "   ORDER BY i.sequencial_instrucao_receber) FROM erp_fin.instrucao_titulo i"
                     "   WHERE i.sequencial_titulo_receber BETWEEN 861 AND 869),"
                     " (SELECT string_agg(concat_ws(',', t.sequencial_titulo_receber, t.multa, t.mora_diaria), ';'"
                     "   ORDER BY t.sequencial_titulo_receber) FROM erp_fin.titulo_receber t"
                     "   WHERE t.sequencial_titulo_receber BETWEEN 861 AND 869),"
                     " (SELECT count(*) FROM erp_ven.devolucao_pedido_instrucao))")
            .toString();
    }
    void FalhaNoTitulo(qint64 titulo)
    {
        Local("CREATE OR REPLACE FUNCTION erp_fin.falha_teste() RETURNS trigger LANGUAGE plpgsql AS $$"
              " BEGIN IF NEW.sequencial_titulo_receber = " + QString::number(titulo) + " THEN"
              " RAISE EXCEPTION 'falha injetada'; END IF; RETURN NEW; END $$");
        Local("CREATE TRIGGER falha_teste BEFORE INSERT ON erp_fin.instrucao_titulo FOR EACH ROW"
              " EXECUTE FUNCTION erp_fin.falha_teste()");
    }
};

TEST_F(InstrucaoTest, UnknownOrForbiddenInstructionsAndBadComplementsAreRefused)
{
    EXPECT_EQ(RecusaInstrucao(LeInstrucao(database.get(), 969), QStringLiteral("ANA")),
              QStringLiteral("Instrução cobrança inválida !"));
    DefinicaoInstrucao d = LeInstrucao(database.get(), 961);
    EXPECT_TRUE(d.existe && d.complemento);
    EXPECT_EQ(d.tipoComplemento, QStringLiteral("N"));
    EXPECT_EQ(RecusaInstrucao(d, QStringLiteral("ANA")), QString());
    d.permitida = false;
    EXPECT_EQ(RecusaInstrucao(d, QStringLiteral("ANA")),
              QStringLiteral("Operação não permitida! Usuário: \"ANA\", não tem permissão na instrução de cobrança: "
                             "\"ABATIMENTO\".  Por favor, verifique"));
    EXPECT_EQ(LeInstrucao(database.get(), 962).campoModificacao, QStringLiteral("I"));

    const struct { const char *tipo, *texto, *recusa; } casos[] = {
        {"D", "31/12/2026", ""}, {"D", "31/02/2026", "Data inválida. Por favor, verifique!"},
        {"D", "abc", "Data inválida. Por favor, verifique!"}, {"N", "1.234,50", ""}, {"N", "0", ""},
        {"N", "-1", "Não são permitidos valores negativos!"}, {"N", "x", "Não são permitidos valores negativos!"},
        {"C", "qualquer", ""}, {"V", ".", ""}};
    for (const auto &c : casos)
        EXPECT_EQ(RecusaComplemento(QString::fromLatin1(c.tipo), QString::fromUtf8(c.texto)), QString::fromUtf8(c.recusa))
            << c.tipo << " " << c.texto;
}

TEST_F(InstrucaoTest, ConfirmingWritesEveryRowAndRecomputesOnlyTitlesMovingToAnotherBank)
{
    const QList<qint64> chaves = ConfirmaInstrucoes(
        database.get(), {P(861, 962, QStringLiteral("961"), 961), P(862, 962, QStringLiteral("961"), 961),
                         P(863, 962, QStringLiteral("961"), 961), P(861, 961, QStringLiteral("12,50"))},
        false, 0);
    ASSERT_EQ(chaves.size(), 4);
    EXPECT_LT(chaves[0], chaves[3]);
    EXPECT_EQ(Linhas(), QStringLiteral(
        "861,962,2026-04-02,961,.,77,1;862,962,2026-04-02,961,.,77,1;863,962,2026-04-02,961,.,77,1;"
        "861,961,2026-04-02,12,50,.,1 | 861,2,2;862,7,7;863,7,7 | 0"));
}

TEST_F(InstrucaoTest, MethodCTurnsTheDailyInterestAndTheFineTheOtherWay)
{
    database->StartTransaction();  // the configuration row lives only in this test
    Local("DELETE FROM erp.config_erp");
    Local("INSERT INTO erp.config_erp (calculo_mora, calculo_multa) VALUES ('metodo_c', 'METODO_C')");
    ConfirmaInstrucoes(database.get(), {P(861, 962, QStringLiteral("961"), 961)}, false, 0);
    // Daily interest: the species percentage itself; fine: a percentage of the value.
    EXPECT_EQ(Local("SELECT concat_ws(',', multa, mora_diaria) FROM erp_fin.titulo_receber"
                    " WHERE sequencial_titulo_receber = 861").toString(), QStringLiteral("20,0.2"));
    database->Rollback();
}

TEST_F(InstrucaoTest, AFailureAtTheLastWriteLeavesEveryRowAsItWas)
{
    const QString antes = Linhas();
    FalhaNoTitulo(863);
    EXPECT_THROW(ConfirmaInstrucoes(database.get(), {P(861, 962, QStringLiteral("961"), 961), P(863, 961, QStringLiteral("1"))},
                                    false, 0),
                 EDatabaseError);
    EXPECT_EQ(database->TransactionLevel(), 0);
    EXPECT_EQ(Linhas(), antes);
}

TEST_F(InstrucaoTest, InReturnModeTheWizardsTransactionIsKeptAndOnlyThisScreensInstructionsAreDeleted)
{
    // An instruction given before this return, to a title of the same order.
    Local("INSERT INTO erp_fin.instrucao_titulo (sequencial_instrucao_receber, sequencial_titulo_receber,"
          " codigo_instrucao_cobranca, complemento) VALUES (nextval('erp_fin.sq_instrucao_titulo'), 862, 961, '40')");
    database->StartTransaction();  // the goods-return wizard's transaction
    Local("UPDATE erp_fin.titulo_receber SET abatimento = 1 WHERE sequencial_titulo_receber = 861");

    FalhaNoTitulo(862);
    EXPECT_THROW(ConfirmaInstrucoes(database.get(), {P(861, 961, QStringLiteral("60")), P(862, 961, QStringLiteral("1"))},
                                    true, 55),
                 EDatabaseError);
    EXPECT_EQ(database->TransactionLevel(), 1);
    EXPECT_EQ(Local("SELECT abatimento FROM erp_fin.titulo_receber WHERE sequencial_titulo_receber = 861").toInt(), 1);
    Local("DROP TRIGGER falha_teste ON erp_fin.instrucao_titulo");

    // Species changes are not recomputed in return mode; each instruction is tied to the return.
    const QList<qint64> chaves = ConfirmaInstrucoes(
        database.get(), {P(861, 961, QStringLiteral("60")), P(861, 962, QStringLiteral("961"), 961)}, true, 55);
    EXPECT_EQ(database->TransactionLevel(), 1);
    EXPECT_EQ(Local("SELECT string_agg(sequencial_instrucao_receber::text, ',' ORDER BY 1)"
                    " FROM erp_ven.devolucao_pedido_instrucao WHERE id_devolucao_pedido = 55").toString(),
              QStringLiteral("%1,%2").arg(chaves[0]).arg(chaves[1]));
    EXPECT_EQ(Local("SELECT multa FROM erp_fin.titulo_receber WHERE sequencial_titulo_receber = 861").toInt(), 7);

    // Close check of an integral return: 40 (earlier) + 60 = 100 against the total discount.
    DadosDevolucao d;
    d.integral = true;
    d.sequencialPedido = 9061;
    d.codigoInstrucaoIntegral = 961;
    d.totalDesconto = 100;
    EXPECT_EQ(PerguntaFechamentoDevolucao(database.get(), d), QString());
    d.totalDesconto = 1234.5;
    EXPECT_EQ(PerguntaFechamentoDevolucao(database.get(), d),
              QStringLiteral("Valor da Instrução (R$ 100,00) não confere com o Valor Total da Devolução (R$ 1.234,50)."
                             " Deseja Continuar!"));
    d.composicao = QStringLiteral("O");
    EXPECT_EQ(PerguntaFechamentoDevolucao(database.get(), d), QString());

    // "No": only the instructions confirmed here go, the earlier one of the order stays.
    ExcluiInstrucoesConfirmadas(database.get(), chaves);
    EXPECT_EQ(database->TransactionLevel(), 1);
    EXPECT_EQ(Local("SELECT string_agg(concat_ws(',', sequencial_titulo_receber, complemento), ';')"
                    " FROM erp_fin.instrucao_titulo WHERE sequencial_titulo_receber BETWEEN 861 AND 869").toString(),
              QStringLiteral("862,40"));
    EXPECT_EQ(Local("SELECT count(*) FROM erp_ven.devolucao_pedido_instrucao").toInt(), 0);
    database->Rollback();
}

TEST(InstrucaoDevolucao, TheSpeciesProposesTheInstructionAndTheComplementFollowsTheReturn)
{
    ParametrosInstrucaoDevolucao p{1, 2, 3, 4, 5, 6, 7, 8};
    const struct { int tipo; bool integral, quebra, eletronica; int esperado; } casos[] = {
        {6, false, false, true, 6}, {6, false, false, false, 5}, {0, true, true, true, 6},
        {0, false, false, true, 1}, {1, false, false, false, 3}, {0, true, false, true, 2},
        {1, true, false, false, 4}, {8, true, false, true, 7}, {8, false, false, false, 8}, {3, true, false, true, 99}};
    for (const auto &c : casos) {
        DadosDevolucao d;
        d.tipo = c.tipo;
        d.integral = c.integral;
        d.quebraPeso = c.quebra;
        EXPECT_EQ(InstrucaoDaEspecie(d, p, c.eletronica, 99), c.esperado) << c.tipo;
    }

    EXPECT_DOUBLE_EQ(Truncar(10.125), 10.13);
    EXPECT_DOUBLE_EQ(Truncar(10.124), 10.12);
    EXPECT_DOUBLE_EQ(Truncar(3.0), 3.0);

    DadosDevolucao d;
    d.composicao = QStringLiteral("O");
    d.descontoSobrepreco = 12.345;
    EXPECT_EQ(ComplementoDevolucao(d, 0, 0, 0), QStringLiteral("12,35"));
    d.composicao.clear();
    d.integral = true;
    d.totalDesconto2 = 1200;
    d.totalValorIcmsSt = 34.5;
    EXPECT_EQ(ComplementoDevolucao(d, 5000, 5000, 0), QStringLiteral("1.234,50"));
    EXPECT_EQ(ComplementoDevolucao(d, 900.25, 5000, 0), QStringLiteral("900,25"));  // the open value is less
    d.integral = false;
    d.totalGeral = 321.5;
    EXPECT_EQ(ComplementoDevolucao(d, 5000, 5000, 0), QStringLiteral("321,5"));
    d.controlaNumeracaoPedido = 1;
    d.totalDesconto = 80;
    EXPECT_EQ(ComplementoDevolucao(d, 0, 100, 30), QStringLiteral("70"));  // 100 < 30 + 80
    EXPECT_EQ(ComplementoDevolucao(d, 0, 200, 30), QStringLiteral("80"));
}

class InstrucaoTelaTest : public InstrucaoTest {
protected:
    erp::test::DialogScript dialogs;
    void TearDown() override
    {
        dialogs.verify();
        InstrucaoTest::TearDown();
    }
    static int LinhaDoTitulo(QTableWidget *g, qint64 chave)
    {
        for (int r = 0; r < g->rowCount(); ++r)
            if (g->item(r, 0)->text().toLongLong() == chave)
                return r;
        return -1;
    }
    // "&Adiciona" on the title `chave`, typing `complemento` (empty: keep the proposed one) in the
    // detail dialog; returns the complement the dialog proposed.
    QString Adiciona(TF_Instrucao_Titulo *f, qint64 chave, const QString &complemento)
    {
        const int r = LinhaDoTitulo(f->DBGrid1, chave);
        EXPECT_GE(r, 0) << chave;
        f->DBGrid1->setCurrentCell(r, 0);
        QString proposto;
        dialogs.expectModal<TF_Instrucao_Titulo_Detalhe>([&](TF_Instrucao_Titulo_Detalhe &d) {
            proposto = d.DBEdit1->Text();
            if (!complemento.isEmpty())
                d.DBEdit1->SetText(complemento);
            d.DBMemo1->SetText(QStringLiteral("obs"));
            erp::test::click(QStringLiteral("B_OK"), &d);
        });
        erp::test::click(QStringLiteral("b_adiciona"), f);
        return proposto;
    }
    QString Instrucoes()
    {
        return Local("SELECT string_agg(concat_ws(',', sequencial_titulo_receber, codigo_instrucao_cobranca, complemento,"
                     " observacao), ';' ORDER BY sequencial_instrucao_receber) FROM erp_fin.instrucao_titulo"
                     " WHERE sequencial_titulo_receber BETWEEN 861 AND 869").toString();
    }
};

TEST_F(InstrucaoTelaTest, PendingRowsAreAddedCheckedRemovedAndConfirmedAllOrNothing)
{
    auto *f = CreateForm<TF_Instrucao_Titulo>(Application);
    f->empresa = 1;
    f->hoje = QDate(2026, 4, 2);
    erp::test::showAndActivate(f);
    EXPECT_EQ(f->Lb_Instrucao->Caption(), QStringLiteral("< Nenhum >"));
    EXPECT_FALSE(f->b_confirmar->Enabled());

    f->Edit_Instrucao->SetText(QStringLiteral("969"));
    dialogs.expectMessage(QStringLiteral("Instrução cobrança inválida !"), mrOk).withType(mtError);
    EXPECT_THROW(f->Edit_InstrucaoExit(), EAbort);
    f->Edit_Instrucao->SetText(QStringLiteral("961"));
    f->Edit_InstrucaoExit();
    EXPECT_EQ(f->Lb_Instrucao->Caption(), QStringLiteral("ABATIMENTO"));

    // A negative complement is refused and the dialog stays open until a valid one.
    f->DBGrid1->setCurrentCell(LinhaDoTitulo(f->DBGrid1, 861), 0);
    dialogs.expectModal<TF_Instrucao_Titulo_Detalhe>([&](TF_Instrucao_Titulo_Detalhe &d) {
        d.DBEdit1->SetText(QStringLiteral("-5"));
        dialogs.expectMessage(QStringLiteral("Não são permitidos valores negativos!"), mrOk).withType(mtError);
        erp::test::click(QStringLiteral("B_OK"), &d);
        EXPECT_TRUE(d.isVisible());
        d.DBEdit1->SetText(QStringLiteral("12,50"));
        erp::test::click(QStringLiteral("B_OK"), &d);
    });
    erp::test::click(QStringLiteral("b_adiciona"), f);
    Adiciona(f, 862, QStringLiteral("3"));
    Adiciona(f, 863, QStringLiteral("4"));
    ASSERT_EQ(f->DBGrid2->rowCount(), 3);
    EXPECT_EQ(LinhaDoTitulo(f->DBGrid1, 861), -1);  // a title with a pending row is not offered
    EXPECT_EQ(f->Label6->Caption(), QStringLiteral("3000,00"));

    f->DBGrid2->setCurrentCell(2, 0);  // remove 863: listed again, total lowered
    erp::test::click(QStringLiteral("b_remove"), f);
    EXPECT_EQ(f->Label6->Caption(), QStringLiteral("2000,00"));
    EXPECT_GE(LinhaDoTitulo(f->DBGrid1, 863), 0);

    // A failure at the last write: nothing written, the pending rows stay for another try.
    const QString antes = Instrucoes();
    FalhaNoTitulo(862);
    dialogs.expectMessage(QStringLiteral("falha injetada"), mrOk).withType(mtError);
    erp::test::click(QStringLiteral("b_confirmar"), f);
    EXPECT_EQ(Instrucoes(), antes);
    EXPECT_EQ(f->DBGrid2->rowCount(), 2);

    Local("DROP TRIGGER falha_teste ON erp_fin.instrucao_titulo");
    dialogs.expectMessage(QStringLiteral("Operação confirmada !"), mrOk).withType(mtInformation);
    erp::test::click(QStringLiteral("b_confirmar"), f);
    EXPECT_EQ(Instrucoes(), QStringLiteral("861,961,12,50;862,961,3,obs"));
    EXPECT_EQ(f->DBGrid2->rowCount(), 0);
    EXPECT_EQ(f->Label6->Caption(), QStringLiteral("0,00"));
    EXPECT_FALSE(f->b_confirmar->Enabled());
    f->Free();
}

TEST_F(InstrucaoTelaTest, InReturnModeClosingWithAWrongTotalAndNoDeletesOnlyThisScreensInstructions)
{
    Local("INSERT INTO erp_fin.instrucao_titulo (sequencial_instrucao_receber, sequencial_titulo_receber,"
          " codigo_instrucao_cobranca, complemento) VALUES (nextval('erp_fin.sq_instrucao_titulo'), 862, 961, '40')");
    database->StartTransaction();  // the goods-return wizard's transaction
    auto *f = CreateForm<TF_Instrucao_Titulo>(Application);
    f->devolucao = true;
    f->hoje = QDate(2026, 4, 2);
    f->dados_devolucao.integral = true;
    f->dados_devolucao.sequencialPedido = 9061;
    f->dados_devolucao.idDevolucaoPedido = 55;
    f->dados_devolucao.codigoInstrucaoIntegral = 961;
    f->dados_devolucao.totalDesconto = 150;
    f->dados_devolucao.totalDesconto2 = 60;
    f->Edit_Instrucao->SetText(QStringLiteral("961"));
    erp::test::showAndActivate(f);
    ASSERT_EQ(f->DBGrid1->rowCount(), 2);  // the returned order's titles only

    EXPECT_EQ(Adiciona(f, 861, {}), QStringLiteral("60,00"));
    dialogs.expectMessage(QStringLiteral("Operação confirmada !"), mrOk);
    erp::test::click(QStringLiteral("b_confirmar"), f);
    EXPECT_EQ(database->TransactionLevel(), 1);
    EXPECT_EQ(f->Edit_Instrucao->Text(), QStringLiteral("961"));
    EXPECT_EQ(LinhaDoTitulo(f->DBGrid1, 861), -1);  // instructed in this return
    EXPECT_EQ(Local("SELECT count(*) FROM erp_ven.devolucao_pedido_instrucao WHERE id_devolucao_pedido = 55").toInt(), 1);

    dialogs.expectMessage(QStringLiteral("Valor da Instrução (R$ 100,00) não confere com o Valor Total da Devolução"
                                         " (R$ 150,00). Deseja Continuar!"), mrNo);
    EXPECT_FALSE(f->CloseQuery());
    EXPECT_EQ(Instrucoes(), QStringLiteral("862,961,40"));  // the earlier instruction stays
    EXPECT_EQ(Local("SELECT count(*) FROM erp_ven.devolucao_pedido_instrucao").toInt(), 0);
    EXPECT_EQ(database->TransactionLevel(), 1);

    dialogs.expectMessage(QStringLiteral("Valor da Instrução (R$ 40,00) não confere com o Valor Total da Devolução"
                                         " (R$ 150,00). Deseja Continuar!"), mrYes);
    EXPECT_TRUE(f->CloseQuery());
    f->Free();
    database->Rollback();
}

}  // namespace

TEST_F(InstrucaoTelaTest, TheSearchFiltersByAListedColumnAndPeriodAndSearchAndIncludeAccumulates)
{
    Local("UPDATE erp_fin.titulo_receber SET data_vencimento = '2026-05-10', data_emissao = '2026-04-01'"
          " WHERE sequencial_titulo_receber = 861");
    Local("UPDATE erp_fin.titulo_receber SET data_vencimento = '2026-06-10', data_emissao = '2026-04-02'"
          " WHERE sequencial_titulo_receber IN (862, 863)");
    auto *f = CreateForm<TF_Instrucao_Titulo>(Application);
    f->empresa = 1;
    f->hoje = QDate(2026, 4, 2);
    erp::test::showAndActivate(f);
    auto chaves = [&] {
        QStringList r;
        for (int i = 0; i < f->DBGrid1->rowCount(); ++i)
            r << f->DBGrid1->item(i, 0)->text();
        return r.join(QLatin1Char(' '));
    };
    EXPECT_EQ(chaves(), QStringLiteral("861 862 863"));
    // "Número" ending in "2"; a quote in the value is only a value.
    f->ComboBox1->setCurrentIndex(1);
    f->ComboBox2->setCurrentIndex(2);
    f->Edit_Pesquisa->SetText(QStringLiteral("t862"));
    erp::test::click(QStringLiteral("B_Pesquisa"), f);
    EXPECT_EQ(chaves(), QStringLiteral("862"));
    f->Edit_Pesquisa->SetText(QStringLiteral("x' OR '1'='1"));
    erp::test::click(QStringLiteral("B_Pesquisa"), f);
    EXPECT_EQ(chaves(), QString());
    // Due in May, or issued on 2 April.
    f->Edit_Pesquisa->SetText(QString());
    f->CheckBox1->setChecked(true);
    f->DateEdit_Inicial->SetDate(QDateToDateTime(QDate(2026, 5, 1)));
    f->DateEdit_Final->SetDate(QDateToDateTime(QDate(2026, 5, 31)));
    erp::test::click(QStringLiteral("B_Pesquisa"), f);
    EXPECT_EQ(chaves(), QStringLiteral("861"));
    f->RB_Emissao->setChecked(true);
    f->DateEdit_Inicial->SetDate(QDateToDateTime(QDate(2026, 4, 2)));
    f->DateEdit_Final->SetDate(QDateToDateTime(QDate(2026, 4, 2)));
    erp::test::click(QStringLiteral("B_Pesquisa"), f);
    EXPECT_EQ(chaves(), QStringLiteral("862 863"));
    f->CheckBox1->setChecked(false);

    // Search and include twice: the list keeps the titles of both runs (no instruction: the add refuses).
    f->ComboBox1->setCurrentIndex(0);
    f->ComboBox2->setCurrentIndex(3);
    f->Edit_Pesquisa->SetText(QStringLiteral("861"));
    dialogs.expectMessage(QStringLiteral("Instrução cobrança inválida !"), mrOk);
    erp::test::click(QStringLiteral("SpeedButton2"), f);
    f->Edit_Pesquisa->SetText(QStringLiteral("863"));
    dialogs.expectMessage(QStringLiteral("Instrução cobrança inválida !"), mrOk);
    erp::test::click(QStringLiteral("SpeedButton2"), f);
    EXPECT_EQ(chaves(), QStringLiteral("861 863"));
    EXPECT_EQ(Local("SELECT string_agg(numero::text, ' ' ORDER BY numero) FROM erp.clausula_in WHERE chave = 0").toString(),
              QStringLiteral("861 863"));
    f->Free();
}

TEST_F(InstrucaoTelaTest, AChangeOfSpeciesAsksForTheLocalCompanyAndAnAccountOfTheSpeciesBank)
{
    Local("INSERT INTO erp_fis.empresa (codigo_empresa, razao_social) VALUES (1, 'Empresa Um') ON CONFLICT DO NOTHING");
    Local("INSERT INTO erp_fin.banco (codigo_banco, nome) VALUES (341, 'Itaú') ON CONFLICT DO NOTHING");
    Local("DELETE FROM erp_fin.conta_corrente WHERE sequencial_conta_corrente IN (9661, 9662)");
    Local("INSERT INTO erp_fin.conta_corrente (sequencial_conta_corrente, numero_conta, nome, codigo_banco, codigo_agencia,"
          " codigo_empresa, ativa) VALUES (9661, '5566', 'Conta Itaú', 341, '0001', 1, 'S'),"
          " (9662, '7788', 'Conta de outra empresa', 341, '0001', 9, 'S')");
    const qint64 especie = Local("SELECT min(id_especie_cobranca) FROM erp_fin.especie_cobranca"
                                 " WHERE id_especie_cobranca BETWEEN 961 AND 969 AND tipo = 'CO' AND codigo_banco = 341").toLongLong();
    ASSERT_GT(especie, 0);
    auto *f = CreateForm<TF_Instrucao_Titulo>(Application);
    f->empresa = 1;
    f->hoje = QDate(2026, 4, 2);
    erp::test::showAndActivate(f);
    EXPECT_FALSE(f->Edit_Especie->isEnabled());
    f->Edit_Instrucao->SetText(QStringLiteral("962"));
    f->Edit_InstrucaoExit();
    ASSERT_TRUE(f->Edit_Especie->isEnabled());
    f->Edit_Especie->SetText(QString::number(especie));
    f->Edit_EspecieExit();
    EXPECT_TRUE(f->pnlContaCorrente->isVisibleTo(f));

    f->DBGrid1->setCurrentCell(LinhaDoTitulo(f->DBGrid1, 863), 0);
    dialogs.expectMessage(QStringLiteral("Informe a Empresa Local!"), mrOk);
    erp::test::click(QStringLiteral("b_adiciona"), f);
    f->EdtEmpresaLocal->SetText(QStringLiteral("1"));
    f->ValidaEmpresaLocal(false);
    EXPECT_EQ(f->lblDescricaoEmpresaLocal->Caption(), QStringLiteral("Empresa Um"));
    f->EdtContaCorrente->SetText(QStringLiteral("7788"));  // another company's account
    dialogs.expectMessage(QStringLiteral("Conta Corrente não cadastrada ou não pertence ao banco da Espécie de Cobrança!"), mrOk);
    EXPECT_FALSE(f->ValidaContaCorrente(false));
    f->EdtContaCorrente->SetText(QStringLiteral("5566"));
    EXPECT_TRUE(f->ValidaContaCorrente(false));
    EXPECT_EQ(f->lblDescricaoBanco->Caption(), QStringLiteral("341 - Itaú"));

    f->DBGrid1->setCurrentCell(LinhaDoTitulo(f->DBGrid1, 863), 0);
    erp::test::click(QStringLiteral("b_adiciona"), f);  // no dialog for a change of species
    ASSERT_EQ(f->pendentes.size(), 1);
    EXPECT_EQ(f->pendentes[0].complemento, QString::number(especie));
    dialogs.expectMessage(QStringLiteral("Operação confirmada !"), mrOk);
    erp::test::click(QStringLiteral("b_confirmar"), f);
    EXPECT_EQ(Local("SELECT concat_ws('/', codigo_instrucao_cobranca, complemento, observacao, seq_conta_corrente)"
                    " FROM erp_fin.instrucao_titulo WHERE sequencial_titulo_receber = 863").toString(),
              QStringLiteral("962/%1/./9661").arg(especie));
    f->Free();
}

TEST_F(InstrucaoTelaTest, SeveralSelectedTitlesTakeOneComplementFromOneDialog)
{
    auto *f = CreateForm<TF_Instrucao_Titulo>(Application);
    f->empresa = 1;
    f->hoje = QDate(2026, 4, 2);
    erp::test::showAndActivate(f);
    f->Edit_Instrucao->SetText(QStringLiteral("961"));
    f->Edit_InstrucaoExit();
    f->DBGrid1->clearSelection();
    f->DBGrid1->setSelectionMode(QAbstractItemView::MultiSelection);
    f->DBGrid1->selectRow(LinhaDoTitulo(f->DBGrid1, 863));
    f->DBGrid1->selectRow(LinhaDoTitulo(f->DBGrid1, 861));
    dialogs.expectModal<TF_Instrucao_Titulo_Detalhe>([&](TF_Instrucao_Titulo_Detalhe &d) {
        d.DBEdit1->SetText(QStringLiteral("10"));
        d.DBMemo1->SetText(QStringLiteral("lote"));
        erp::test::click(QStringLiteral("B_OK"), &d);
    });
    erp::test::click(QStringLiteral("b_adiciona"), f);
    ASSERT_EQ(f->pendentes.size(), 2);
    EXPECT_EQ(f->pendentes[0].titulo, 861);
    EXPECT_EQ(f->pendentes[1].titulo, 863);
    EXPECT_EQ(f->pendentes[1].complemento, QStringLiteral("10"));
    EXPECT_EQ(f->pendentes[1].observacao, QStringLiteral("lote"));
    EXPECT_EQ(f->Label6->Caption(), QStringLiteral("2000,00"));
    EXPECT_EQ(LinhaDoTitulo(f->DBGrid1, 861), -1);  // titles with a pending row are not offered
    f->Free();
}

TEST_F(InstrucaoTelaTest, ClosedFoldersBySpeciesSelectAllAndTheColumnTitleOrder)
{
    auto limpa = [this] {
        Local("DELETE FROM erp_ven.item_romaneio WHERE id_item_romaneio = 961");
        Local("DELETE FROM erp_ven.romaneio WHERE sequencial_romaneio = 961");
        Local("DELETE FROM erp_fin.especie_titulo WHERE sequencial_especie_titulo IN (961, 962)");
    };
    limpa();
    Local("INSERT INTO erp_fin.especie_titulo (sequencial_especie_titulo, codigo_especie, descricao, remessa_bancaria)"
          " VALUES (961, 'PF1', 'Duplicata Pasta', 1), (962, 'PF2', 'Promissória Pasta', 1)");
    Local("INSERT INTO erp_ven.romaneio (sequencial_romaneio) VALUES (961)");
    Local("INSERT INTO erp_ven.item_romaneio (id_item_romaneio, sequencial_romaneio, sequencial_pedido) VALUES (961, 961, 9061)");
    // 861 and 862 came from order 9061 of load list 961; 863 from no load list.
    Local("UPDATE erp_fin.titulo_receber SET id_especie_cobranca = 961, sequencial_especie_titulo = 961 + (sequencial_titulo_receber = 862)::int"
          " WHERE sequencial_titulo_receber BETWEEN 861 AND 863");
    Local("UPDATE erp_fin.titulo_receber SET numero_titulo = 'Z861' WHERE sequencial_titulo_receber = 861");
    auto *f = CreateForm<TF_Instrucao_Titulo>(Application);
    f->empresa = 1;
    erp::test::showAndActivate(f);
    auto chaves = [&] {
        QStringList r;
        for (int i = 0; i < f->DBGrid1->rowCount(); ++i)
            r << f->DBGrid1->item(i, 0)->text();
        return r.join(QLatin1Char(' '));
    };
    f->Edit_Pesquisa->SetText(QString());
    f->CheckBox2->setChecked(true);
    EXPECT_TRUE(f->cbEspecie->isVisible());
    EXPECT_FALSE(f->edEspecie->Enabled());
    erp::test::click(QStringLiteral("B_Pesquisa"), f);
    EXPECT_EQ(chaves(), QString()) << "the load list is still open";
    Local("UPDATE erp_ven.romaneio SET data_baixa = localtimestamp(0) WHERE sequencial_romaneio = 961");
    erp::test::click(QStringLiteral("B_Pesquisa"), f);
    EXPECT_EQ(chaves(), QStringLiteral("861 862"));
    f->cbEspecie->setChecked(true);
    f->edEspecie->SetText(QStringLiteral("PF2"));
    f->edEspecieExit();
    EXPECT_EQ(f->lbEspecie->Caption(), QStringLiteral("Promissória Pasta"));
    erp::test::click(QStringLiteral("B_Pesquisa"), f);
    EXPECT_EQ(chaves(), QStringLiteral("862"));
    // A title that already has a remittance instruction has left the closed folders.
    Local("UPDATE erp_fin.instrucao_cobranca SET gera_remessa = 1 WHERE codigo_instrucao_cobranca = 961");
    Local("INSERT INTO erp_fin.instrucao_titulo (sequencial_instrucao_receber, codigo_instrucao_cobranca,"
          " sequencial_titulo_receber) VALUES (nextval('erp_fin.sq_instrucao_titulo'), 961, 862)");
    erp::test::click(QStringLiteral("B_Pesquisa"), f);
    EXPECT_EQ(chaves(), QString());
    // The period and the closed folders exclude each other.
    f->CheckBox1->setChecked(true);
    EXPECT_FALSE(f->CheckBox2->isChecked());
    EXPECT_FALSE(f->cbEspecie->isVisible());
    f->CheckBox1->setChecked(false);

    // Every title, ordered by the clicked column; the order survives a new search.
    erp::test::click(QStringLiteral("B_Pesquisa"), f);
    EXPECT_EQ(chaves(), QStringLiteral("861 862 863"));
    emit f->DBGrid1->horizontalHeader()->sectionClicked(1);
    EXPECT_EQ(chaves(), QStringLiteral("862 863 861"));
    erp::test::click(QStringLiteral("B_Pesquisa"), f);
    EXPECT_EQ(chaves(), QStringLiteral("862 863 861"));
    f->DBGrid1->setCurrentCell(2, 0);
    erp::test::click(QStringLiteral("b_seleciona"), f);
    EXPECT_EQ(f->DBGrid1->selectionModel()->selectedRows().size(), 3);
    EXPECT_EQ(f->DBGrid1->currentRow(), 0);
    f->Free();
    Local("UPDATE erp_fin.instrucao_cobranca SET gera_remessa = 0 WHERE codigo_instrucao_cobranca = 961");
    limpa();
}
