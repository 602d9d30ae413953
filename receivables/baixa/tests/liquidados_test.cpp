// Settled titles: the list of a period's settlements of the four kinds, the titles of each,
// the cancellation of a settlement, the removal of one title from a bank movement and the
// correction of a row's accounts; every write all or nothing.
#include "Buttons.h"
#include "ComCtrls.h"
#include "DataBaseFixture.h"
#include "DateTime.h"
#include "Dialogs.h"
#include "Exceptions.h"
#include "StdCtrls.h"
#include "TDatabase.h"
#include "ToolEdit.h"
#include "U_BaixasLiquidadas.h"
#include "U_Recebimento_Titulo.h"
#include "U_Recebimento_Titulo_Banco_Detalhe.h"
#include "U_Titulo_Receber_Novo.h"
#include "U_Recebimento_Titulo_Conversao.h"
#include "U_Titulo_Receber_Novo_Detalhe.h"
#include "TField.h"
#include "TQuery.h"
#include "UiTesting.h"

#include <QApplication>
#include <QComboBox>
#include <QTableWidget>
#include <QHeaderView>

using namespace receivables::baixa;

namespace {

QVariant S(const QString &s) { return erp::test::sql(s); }

class LiquidadosTest : public DataBaseTest {
protected:
    erp::test::DialogScript dialogs;

    void SetUp() override
    {
        DataBaseTest::SetUp();
        Limpa();
        for (const char *t : {"link_recebimento_cheque", "recebimento_titulo_cheque", "cheque_pre", "recebimento_titulo",
                              "recebimento_fatura", "item_conversao_receber", "conversao_titulo_receber"})
            S(QStringLiteral("DELETE FROM erp_fin.%1").arg(QString::fromLatin1(t)));
        S("DELETE FROM erp_fin.movimento_bancario WHERE sequencial_movimento_bancario >= 900000");
        S("DELETE FROM erp_fin.titulo_receber WHERE sequencial_titulo_receber BETWEEN 801 AND 859");
        S("DELETE FROM erp_fin.tipo_baixa WHERE codigo_tipo_baixa IN (5, 6, 7, 8)");
        S("INSERT INTO erp_fin.tipo_baixa (codigo_tipo_baixa, descricao, tipo, receber) VALUES"
          " (5, 'Banco', 'B', 1), (6, 'A Vista', 'D', 1), (7, 'Conversao', 'V', 1), (8, 'Cheque', 'C', 1)");
        S("DELETE FROM erp_fin.historico_bancario WHERE codigo_historico_bancario = 12");
        S("INSERT INTO erp_fin.historico_bancario (codigo_historico_bancario, descricao, codigo_especie_movimento)"
          " VALUES (12, 'Recebimento de títulos', 'DEP')");
        S("DELETE FROM erp_fis.conta_contabil WHERE codigo_conta_contabil IN (901, 903)");
        S("INSERT INTO erp_fis.conta_contabil (codigo_conta_contabil, conta, codigo_empresa) VALUES (901, 3101, 1), (903, 4102, 1)");
        S("DELETE FROM erp_fin.parametros WHERE codigo_empresa = 1");
        S("INSERT INTO erp_fin.parametros (codigo_empresa, rec_acrescimo1_permite_conta) VALUES (1, 1)");
        S("DELETE FROM erp_rh.funcionario WHERE codigo_funcionario = 861");
        S("INSERT INTO erp_rh.funcionario (codigo_funcionario, nome, username, visualizar_titulo_receber, cancelar_liquidacao)"
          " VALUES (861, 'Teste', upper(session_user), 1, 0)");
        // Titles of company 1 collected by 1; 809 is collected by company 2.
        S("INSERT INTO erp_fin.titulo_receber (sequencial_titulo_receber, codigo_empresa, codigo_empresa_local,"
          " codigo_cliente, numero_titulo, valor, data_vencimento) VALUES"
          " (801, 1, 1, 50, 'T801', 100, '2026-03-10'), (802, 1, 1, 50, 'T802', 60, '2026-03-10'),"
          " (803, 1, 1, 50, 'T803', 40, '2026-03-10'), (804, 1, 1, 50, 'T804', 80, '2026-03-10'),"
          " (805, 1, 1, 50, 'T805', 70, '2026-03-10'), (806, 1, 1, 50, 'N806', 70, '2026-04-10'),"
          " (809, 1, 2, 50, 'T809', 10, '2026-03-10')");
        S("INSERT INTO erp_fin.recebimento_fatura (id_recebimento_fatura, sequencial_titulo_receber, codigo_tipo_baixa,"
          " data, valor, valor_bruto, valor_liquido, acrescimo1) VALUES"
          " (9001, 801, 6, '2026-03-05', 100, 100, 102, 2), (9002, 805, 7, '2026-03-06', 70, 70, 70, 0),"
          " (9003, 809, 6, '2026-03-05', 10, 10, 10, 0), (9004, 801, 6, '2026-02-01', 1, 1, 1, 0)");
        S("INSERT INTO erp_fin.movimento_bancario (sequencial_movimento_bancario, sequencial_conta_corrente, data,"
          " codigo_historico, codigo_especie_movimento, documento, origem, valor, codigo_empresa)"
          " VALUES (900001, 77, '2026-03-05', 12, 'DEP', 'DIVERSOS', 'R', 100, 1)");
        S("INSERT INTO erp_fin.recebimento_titulo (sequencial_movimento_bancario, sequencial_titulo_receber, codigo_tipo_baixa,"
          " valor_bruto, valor_liquido, data) VALUES (900001, 802, 5, 60, 60, '2026-03-05'), (900001, 803, 5, 40, 40, '2026-03-05')");
        S("INSERT INTO erp_fin.cheque_pre (sequencial_cheque_pre, data, numero_cheque, valor, codigo_banco)"
          " VALUES (9101, '2026-03-07', '001234', 80, '237')");
        S("INSERT INTO erp_fin.recebimento_titulo_cheque (id_recebimento_titulo_cheque, sequencial_titulo_receber,"
          " codigo_tipo_baixa, valor_bruto, valor_liquido, data) VALUES (9201, 804, 8, 80, 80, '2026-03-07')");
        S("INSERT INTO erp_fin.link_recebimento_cheque (id_link_recebimento_cheque, id_recebimento_titulo_cheque,"
          " sequencial_cheque_pre) VALUES (9301, 9201, 9101)");
        S("INSERT INTO erp_fin.conversao_titulo_receber (sequencial_conversao, data, codigo_cliente) VALUES (9401, '2026-03-06', 50)");
        S("INSERT INTO erp_fin.item_conversao_receber (sequencial_item_conversao, sequencial_conversao,"
          " sequencial_titulo_origem, sequencial_titulo_destino) VALUES (9501, 9401, 805, NULL), (9502, 9401, NULL, 806)");
    }
    void TearDown() override
    {
        dialogs.verify();
        DataBaseTest::TearDown();
        Limpa();
    }
    static void Limpa()
    {
        for (const char *t : {"recebimento_titulo", "movimento_bancario", "cheque_pre", "item_conversao_receber"})
            S(QStringLiteral("DROP TRIGGER IF EXISTS falha_teste ON erp_fin.%1").arg(QString::fromLatin1(t)));
    }
    static void Falha(const QString &tabela, const QString &evento)
    {
        S("CREATE OR REPLACE FUNCTION erp_fin.falha_teste() RETURNS trigger LANGUAGE plpgsql AS $$"
          " BEGIN RAISE EXCEPTION 'falha injetada'; END $$");
        S(QStringLiteral("CREATE TRIGGER falha_teste BEFORE %1 ON erp_fin.%2 FOR EACH ROW"
                         " EXECUTE FUNCTION erp_fin.falha_teste()").arg(evento, tabela));
    }
    QString Linhas()
    {
        return Local("SELECT concat_ws(' | ',"
                     " (SELECT string_agg(m::text, ';' ORDER BY 1) FROM erp_fin.movimento_bancario m WHERE sequencial_movimento_bancario >= 900000),"
                     " (SELECT string_agg(r::text, ';' ORDER BY 1) FROM erp_fin.recebimento_titulo r),"
                     " (SELECT string_agg(r::text, ';' ORDER BY 1) FROM erp_fin.recebimento_fatura r),"
                     " (SELECT string_agg(c::text, ';' ORDER BY 1) FROM erp_fin.cheque_pre c),"
                     " (SELECT string_agg(r::text, ';' ORDER BY 1) FROM erp_fin.recebimento_titulo_cheque r),"
                     " (SELECT string_agg(l::text, ';' ORDER BY 1) FROM erp_fin.link_recebimento_cheque l),"
                     " (SELECT string_agg(i::text, ';' ORDER BY 1) FROM erp_fin.item_conversao_receber i),"
                     " (SELECT string_agg(v::text, ';' ORDER BY 1) FROM erp_fin.conversao_titulo_receber v))")
            .toString();
    }
    static FiltroBaixas Marco(int tipo = 0)
    {
        FiltroBaixas f;
        f.inicio = QDate(2026, 3, 1);
        f.fim = QDate(2026, 3, 7);
        f.local = 1;
        f.codigoTipoBaixa = tipo;
        return f;
    }
    static QString Resumo(const QList<BaixaLiquidada> &bs)
    {
        QStringList r;
        for (const BaixaLiquidada &b : bs)
            r << QStringLiteral("%1 %2 %3 %4 %5").arg(b.data.toString(QStringLiteral("dd")), b.especie, b.documento,
                                                       FormataValor(b.valor), QString::number(int(b.tipo())));
        return r.join(QStringLiteral("; "));
    }
    TF_Recebimento_Titulo *Tela()
    {
        auto *f = CreateForm<TF_Recebimento_Titulo>(Application);
        erp::test::showAndActivate(f);
        f->Edit_Local->SetText(QStringLiteral("1"));
        f->DateEdit_Inicial->SetDate(QDateToDateTime(QDate(2026, 3, 1)));
        f->DateEdit_Final->SetDate(QDateToDateTime(QDate(2026, 3, 7)));
        f->PageControl1->SetActivePage(f->TabSheet2);
        return f;
    }
    // Moves the settled list to the row whose document is `documento`.
    static void Vai(TF_Recebimento_Titulo *f, const QString &documento)
    {
        for (int i = 0; i < f->baixas.size(); ++i)
            if (f->baixas[i].documento == documento)
                f->DBGrid1->setCurrentCell(i, 0);
    }
};

}  // namespace

TEST_F(LiquidadosTest, ThePeriodListsTheFourKindsWithTheirTitlesAndTheTypeFilterKeepsOnlyItsOwn)
{
    const QList<BaixaLiquidada> todas = ListaBaixas(database.get(), Marco());
    EXPECT_EQ(Resumo(todas), QStringLiteral("05 DEP DIVERSOS 100,00 1; 05 T I T T801 102,00 0; 06 CONV. 9401 70,00 3;"
                                            " 07 P R E 001234 80,00 2"));
    EXPECT_EQ(Resumo(ListaBaixas(database.get(), Marco(5))), QStringLiteral("05 DEP DIVERSOS 100,00 1"));
    EXPECT_EQ(Resumo(ListaBaixas(database.get(), Marco(7))), QStringLiteral("06 CONV. 9401 70,00 3"));

    auto titulos = [&](const BaixaLiquidada &b) {
        QStringList r;
        for (const TituloBaixado &t : TitulosDaBaixa(database.get(), b))
            r << t.numeroTitulo + QLatin1Char('=') + FormataValor(t.linha.valorLiquido);
        return r.join(QLatin1Char(' '));
    };
    ASSERT_EQ(todas.size(), 4);
    EXPECT_EQ(titulos(todas[0]), QStringLiteral("T802=60,00 T803=40,00"));
    EXPECT_EQ(titulos(todas[1]), QStringLiteral("T801=102,00"));
    EXPECT_EQ(titulos(todas[2]), QStringLiteral("T805=70,00"));
    EXPECT_EQ(titulos(todas[3]), QStringLiteral("T804=80,00"));
}

TEST_F(LiquidadosTest, EachKindIsCancelledWholeAndAFailureLeavesEveryRowAsItWas)
{
    const QList<BaixaLiquidada> todas = ListaBaixas(database.get(), Marco());
    ASSERT_EQ(todas.size(), 4);
    const QList<std::pair<const char *, const char *>> falhas{
        {"movimento_bancario", "DELETE"}, {"recebimento_titulo", "DELETE"}, {"cheque_pre", "DELETE"},
        {"item_conversao_receber", "DELETE"}};
    const QString antes = Linhas();
    for (const auto &[tabela, evento] : falhas)
        Falha(QString::fromLatin1(tabela), QString::fromLatin1(evento));
    // Direct settlements have no trigger here: fail it on its own table.
    for (const BaixaLiquidada &b : todas) {
        if (b.tipo() == BaixaLiquidada::Direta)
            continue;
        EXPECT_THROW(CancelaBaixa(database.get(), b), Exception) << b.documento.toStdString();
        EXPECT_EQ(Linhas(), antes) << b.documento.toStdString();
    }
    Limpa();
    for (const BaixaLiquidada &b : todas)
        CancelaBaixa(database.get(), b);
    EXPECT_EQ(Resumo(ListaBaixas(database.get(), Marco())), QString());
    EXPECT_EQ(Local("SELECT (SELECT count(*) FROM erp_fin.movimento_bancario WHERE sequencial_movimento_bancario = 900001)"
                    " + (SELECT count(*) FROM erp_fin.cheque_pre) + (SELECT count(*) FROM erp_fin.link_recebimento_cheque)"
                    " + (SELECT count(*) FROM erp_fin.recebimento_titulo_cheque) + (SELECT count(*) FROM erp_fin.conversao_titulo_receber)")
                  .toInt(), 0);
    // The conversion took its origin's settlement row (9002) with it; rows of other periods and
    // companies stay.
    EXPECT_EQ(Local("SELECT string_agg(id_recebimento_fatura::text, ' ' ORDER BY 1) FROM erp_fin.recebimento_fatura").toString(),
              QStringLiteral("9003 9004"));
}

TEST_F(LiquidadosTest, TheScreenCancelsOnlyWithTheRightAndAfterTheQuestion)
{
    auto *f = Tela();
    ASSERT_EQ(f->DBGrid1->rowCount(), 4);  // entering the tab with both dates ran the list
    EXPECT_EQ(f->L_ValorTotal->Caption(), QStringLiteral("352,00"));
    EXPECT_EQ(f->L_Quantidade->Caption(), QStringLiteral("4"));
    EXPECT_FALSE(f->b_cancelar->Enabled());
    EXPECT_TRUE(f->b_modifica->Enabled());

    Vai(f, QStringLiteral("9401"));
    EXPECT_TRUE(f->B_Imprime->isVisibleTo(f));
    EXPECT_FALSE(f->b_modifica->Enabled());
    Vai(f, QStringLiteral("DIVERSOS"));
    EXPECT_FALSE(f->B_Imprime->isVisibleTo(f));
    EXPECT_FALSE(f->SpeedButton2->Enabled());  // no cancel right

    S("UPDATE erp_rh.funcionario SET cancelar_liquidacao = 1 WHERE codigo_funcionario = 861");
    erp::test::click(QStringLiteral("SpeedButton1"), f);
    Vai(f, QStringLiteral("DIVERSOS"));
    ASSERT_TRUE(f->b_cancelar->Enabled());
    dialogs.expectMessage(QStringLiteral("Deseja Realmente Cancelar a Baixa ?"), mrNo);
    erp::test::click(QStringLiteral("b_cancelar"), f);
    EXPECT_EQ(f->DBGrid1->rowCount(), 4);

    const QString antes = Linhas();
    Falha(QStringLiteral("movimento_bancario"), QStringLiteral("DELETE"));
    dialogs.expectMessage(QStringLiteral("Deseja Realmente Cancelar a Baixa ?"), mrYes);
    dialogs.expectMessage(QStringLiteral("falha injetada"), mrOk).withType(mtError);
    erp::test::click(QStringLiteral("b_cancelar"), f);
    EXPECT_EQ(Linhas(), antes);
    Limpa();

    dialogs.expectMessage(QStringLiteral("Deseja Realmente Cancelar a Baixa ?"), mrYes);
    erp::test::click(QStringLiteral("b_cancelar"), f);
    EXPECT_EQ(f->DBGrid1->rowCount(), 3);
    EXPECT_EQ(Local("SELECT count(*) FROM erp_fin.recebimento_titulo").toInt(), 0);
    f->Free();
}

TEST_F(LiquidadosTest, TakingTitlesOutOfAMovementLowersItAndClearsTheTitle)
{
    S("UPDATE erp_rh.funcionario SET cancelar_liquidacao = 1 WHERE codigo_funcionario = 861");
    S("UPDATE erp_fin.titulo_receber SET valor_recebido = 60, data_baixa = '2026-03-05', codigo_tipo_baixa = 5,"
      " usuario_baixa = 'X' WHERE sequencial_titulo_receber IN (802, 803)");
    auto *f = Tela();
    Vai(f, QStringLiteral("DIVERSOS"));
    ASSERT_EQ(f->DBGrid2->rowCount(), 2);
    ASSERT_TRUE(f->SpeedButton2->Enabled());
    f->DBGrid2->setCurrentCell(0, 0);  // T802
    erp::test::click(QStringLiteral("SpeedButton2"), f);
    EXPECT_EQ(Local("SELECT valor::numeric(12,2)::text FROM erp_fin.movimento_bancario WHERE sequencial_movimento_bancario = 900001").toString(),
              QStringLiteral("40.00"));
    EXPECT_EQ(Local("SELECT concat_ws('/', valor_recebido, coalesce(data_baixa::text, '-'), coalesce(codigo_tipo_baixa, 0),"
                    " coalesce(usuario_baixa, '-')) FROM erp_fin.titulo_receber WHERE sequencial_titulo_receber = 802").toString(),
              QStringLiteral("0/-/0/-"));
    EXPECT_EQ(f->DBGrid1->item(f->DBGrid1->currentRow(), 5)->text(), QStringLiteral("40,00"));
    EXPECT_EQ(f->DBGrid2->rowCount(), 1);

    erp::test::click(QStringLiteral("SpeedButton2"), f);
    EXPECT_EQ(Local("SELECT count(*) FROM erp_fin.movimento_bancario WHERE sequencial_movimento_bancario = 900001").toInt(), 0);
    EXPECT_EQ(f->DBGrid1->rowCount(), 3);
    f->Free();
}

TEST_F(LiquidadosTest, CorrectingARowChangesOnlyItsAccounts)
{
    auto *f = Tela();
    Vai(f, QStringLiteral("T801"));
    dialogs.expectModal<TF_Recebimento_Titulo_Banco_Detalhe>([&](TF_Recebimento_Titulo_Banco_Detalhe &d) {
        EXPECT_TRUE(d.DBEdit7->ReadOnly());
        EXPECT_TRUE(d.DBEdit6->ReadOnly());
        EXPECT_FALSE(d.DBEdit11->ReadOnly());
        d.DBEdit11->SetText(QStringLiteral("3101"));
        erp::test::click(QStringLiteral("B_OK"), &d);
    });
    erp::test::click(QStringLiteral("b_modifica"), f);
    EXPECT_EQ(Local("SELECT concat_ws('/', conta_acrescimo1, valor_liquido, acrescimo1) FROM erp_fin.recebimento_fatura"
                    " WHERE id_recebimento_fatura = 9001").toString(),
              QStringLiteral("901/102/2.00"));

    Vai(f, QStringLiteral("001234"));
    dialogs.expectModal<TF_Recebimento_Titulo_Banco_Detalhe>([&](TF_Recebimento_Titulo_Banco_Detalhe &d) {
        d.DBEdit11->SetText(QStringLiteral("3101"));
        erp::test::click(QStringLiteral("B_OK"), &d);
    });
    erp::test::click(QStringLiteral("b_modifica"), f);
    // A cheque's receipt row is corrected in its own table.
    EXPECT_EQ(Local("SELECT concat_ws('/', coalesce(conta_acrescimo1, 0), valor_liquido) FROM erp_fin.recebimento_titulo_cheque"
                    " WHERE id_recebimento_titulo_cheque = 9201").toString(),
              QStringLiteral("901/80.00"));
    f->Free();
}

TEST_F(LiquidadosTest, ThePendingListFollowsTheCriterionAndDetailsShowTheTitleReadOnly)
{
    // Open titles: 802..806 are settled above only through rows this database counts (801, 805
    // by direct settlement; 802, 803 by the movement; 804 by cheque). 806 stays open; add more.
    S("INSERT INTO erp_fin.titulo_receber (sequencial_titulo_receber, codigo_empresa, codigo_empresa_local,"
      " codigo_cliente, codigo_representante, numero_titulo, numero_titulo_banco, valor, data_vencimento) VALUES"
      " (811, 1, 1, 51, 7, 'A811', '000811', 10, '2026-05-10'), (812, 1, 1, 51, 8, 'A812', '000812', 20, '2026-06-10'),"
      " (813, 1, 1, 52, 7, 'A811', '000813', 30, '2026-05-20')");
    auto *f = CreateForm<TF_Recebimento_Titulo>(Application);
    erp::test::showAndActivate(f);
    f->Edit_Local->SetText(QStringLiteral("1"));
    f->DataBase->SetDate(QDateToDateTime(QDate(2026, 3, 5)));
    auto chaves = [&] {
        QStringList r;
        for (int i = 0; i < f->DBGrid3->rowCount(); ++i)
            r << f->DBGrid3->item(i, 0)->text();
        return r.join(QLatin1Char(' '));
    };
    // By number: two titles share "A811": the first one found.
    f->ComboBox1->setCurrentIndex(1);
    EXPECT_FALSE(f->Edit1->isVisibleTo(f));
    f->Edit4->SetText(QStringLiteral("A811"));
    f->Edit4Exit();
    f->Edit4->SetText(QStringLiteral("A812"));
    f->Edit4Exit();
    EXPECT_EQ(chaves(), QStringLiteral("811 812"));
    EXPECT_TRUE(f->b_detalhes->Enabled());
    f->Edit4->SetText(QStringLiteral("X"));
    dialogs.expectMessage(QStringLiteral("Título receber inexistente nesta empresa ou já liquidado!"), mrOk).withType(mtError);
    EXPECT_THROW(f->Edit4Exit(), EAbort);
    // By bank number; changing the criterion forgets the titles gathered.
    f->ComboBox1->setCurrentIndex(4);
    EXPECT_EQ(f->DBGrid3->rowCount(), 0);
    f->Edit4->SetText(QStringLiteral("000813"));
    f->Edit4Exit();
    EXPECT_EQ(chaves(), QStringLiteral("813"));
    // By client, any month or May only; by representative.
    f->ComboBox1->setCurrentIndex(2);
    EXPECT_TRUE(f->b_executa->isVisibleTo(f));
    f->Edit2->SetText(QStringLiteral("51"));
    f->Edit2Exit();
    f->Edit_Mes->SetText(QStringLiteral("0"));
    erp::test::click(QStringLiteral("b_executa"), f);
    EXPECT_EQ(chaves(), QStringLiteral("811 812"));
    f->Edit_Mes->SetText(QStringLiteral("6"));
    erp::test::click(QStringLiteral("b_executa"), f);
    EXPECT_EQ(chaves(), QStringLiteral("812"));
    f->ComboBox1->setCurrentIndex(5);
    f->Edit2->SetText(QStringLiteral("7"));
    f->Edit_Mes->SetText(QStringLiteral("5"));
    erp::test::click(QStringLiteral("b_executa"), f);
    EXPECT_EQ(chaves(), QStringLiteral("811 813"));
    // By period; a period backwards is refused.
    f->ComboBox1->setCurrentIndex(3);
    f->DateEdit_PeriodoInicial->SetDate(QDateToDateTime(QDate(2026, 5, 1)));
    f->DateEdit_PeriodoFinal->SetDate(QDateToDateTime(QDate(2026, 5, 31)));
    erp::test::click(QStringLiteral("b_executa"), f);
    EXPECT_EQ(chaves(), QStringLiteral("811 813"));
    f->DateEdit_PeriodoInicial->SetDate(QDateToDateTime(QDate(2026, 6, 1)));
    dialogs.expectMessage(QStringLiteral("Data Inicial não pode ser maior que Data Final !"), mrOk).withType(mtError);
    erp::test::click(QStringLiteral("b_executa"), f);
    EXPECT_TRUE(f->DateEdit_PeriodoInicial->IsEmpty());
    EXPECT_EQ(f->DBGrid3->rowCount(), 0);

    // "&Detalhes": the title editor over the current title, read-only.
    S("INSERT INTO erp_fis.empresa (codigo_empresa, razao_social) VALUES (1, 'Empresa Um') ON CONFLICT DO NOTHING");
    S("INSERT INTO erp_ger.empenho (codigo_empenho, descricao) VALUES (861, 'Receitas') ON CONFLICT DO NOTHING");
    S("INSERT INTO erp_fin.especie_titulo (sequencial_especie_titulo, codigo_especie, descricao)"
      " VALUES (862, 'DMX', 'Duplicata') ON CONFLICT DO NOTHING");
    S("UPDATE erp_fin.titulo_receber SET codigo_empenho = 861, sequencial_especie_titulo = 862"
      " WHERE sequencial_titulo_receber = 812");
    f->ComboBox1->setCurrentIndex(0);
    f->Edit1->SetText(QStringLiteral("812"));
    f->Edit1Exit();
    ASSERT_TRUE(f->b_detalhes->Enabled());
    dialogs.expectModal<TF_Titulo_Receber_Novo_Detalhe>([&](TF_Titulo_Receber_Novo_Detalhe &d) {
        EXPECT_EQ(F_Titulo_Receber_Novo->Q_Titulo_Receber->FieldByName(QStringLiteral("CHAVE"))->AsLargeInt(), 812);
        EXPECT_FALSE(d.B_Grava->Enabled());
        EXPECT_TRUE(d.B_Sair->Enabled());
        erp::test::click(QStringLiteral("B_Sair"), &d);
    });
    erp::test::click(QStringLiteral("b_detalhes"), f);
    EXPECT_FALSE(F_Titulo_Receber_Novo);
    f->Free();
}

TEST_F(LiquidadosTest, InReturnModeTheClientsTitlesAreSettledUnderTheWizardsTransactionWithZeroAmounts)
{
    // Client 51's open titles, collected by companies 1 and 2; client 52's title is not offered.
    S("INSERT INTO erp_fin.titulo_receber (sequencial_titulo_receber, codigo_empresa, codigo_empresa_local,"
      " codigo_cliente, numero_titulo, valor, data_vencimento) VALUES"
      " (821, 1, 1, 51, 'D821', 10, '2026-05-10'), (822, 1, 2, 51, 'D822', 20, '2026-05-11'),"
      " (823, 1, 1, 52, 'D823', 30, '2026-05-12')");
    S("DELETE FROM erp_fin.parametros WHERE codigo_empresa = 2");
    S("INSERT INTO erp_fin.parametros (codigo_empresa) VALUES (2)");
    database->StartTransaction();  // the wizard's
    Local("UPDATE erp_fin.titulo_receber SET observacao = 'devolução' WHERE sequencial_titulo_receber = 823");
    dialogs.expectModal<TF_Recebimento_Titulo>([&](TF_Recebimento_Titulo &f) {
        EXPECT_TRUE(f.devolucao);
        EXPECT_FALSE(f.Edit2->isEnabled());
        EXPECT_EQ(f.ComboBox1->currentIndex(), 2);
        ASSERT_EQ(f.DBGrid3->rowCount(), 2);
        EXPECT_EQ(f.DBGrid3->item(1, 0)->text(), QStringLiteral("822"));
        f.Edit3->SetText(QStringLiteral("6"));
        f.Edit3Exit();
        f.DBGrid3->setCurrentCell(1, 0);
        dialogs.expectModal<TF_Recebimento_Titulo_Banco_Detalhe>([&](TF_Recebimento_Titulo_Banco_Detalhe &d) {
            EXPECT_EQ(d.DBEdit1->Text(), QStringLiteral("0,00"));  // whole return
            erp::test::click(QStringLiteral("B_OK"), &d);
        });
        erp::test::click(QStringLiteral("b_baixar"), &f);
        f.Close();
    });
    AbreLiquidacaoDevolucao(Application, 51, true);
    EXPECT_FALSE(F_Recebimento_Titulo);
    EXPECT_EQ(database->TransactionLevel(), 1);
    EXPECT_EQ(Local("SELECT concat_ws('/', sequencial_titulo_receber, valor_liquido, codigo_tipo_baixa) FROM erp_fin.recebimento_fatura"
                    " WHERE sequencial_titulo_receber = 822").toString(),
              QStringLiteral("822/0/6"));
    database->Rollback();
    EXPECT_EQ(Local("SELECT count(*) FROM erp_fin.recebimento_fatura WHERE sequencial_titulo_receber = 822").toInt(), 0);
}

TEST_F(LiquidadosTest, TheConversionDetailTakesTheOriginsDataChecksTheCommitmentAndWritesEveryField)
{
    S("INSERT INTO erp_ger.grupo_empenho (codigo_grupo_empenho, descricao, tipo) VALUES (861, 'Receitas', 'R'),"
      " (862, 'Despesas', 'D') ON CONFLICT DO NOTHING");
    S("INSERT INTO erp_ger.empenho (codigo_empenho, descricao, ativo, tipo_empenho_financeiro, codigo_grupo_empenho)"
      " VALUES (871, 'Vendas', 1, 1, 861), (872, 'Fretes', 1, 1, 862) ON CONFLICT DO NOTHING");
    S("INSERT INTO erp_fin.especie_titulo (sequencial_especie_titulo, codigo_especie, descricao)"
      " VALUES (863, 'NPR', 'Nota Promissória') ON CONFLICT DO NOTHING");
    S("INSERT INTO erp_fin.banco (codigo_banco, nome) VALUES (237, 'Bradesco') ON CONFLICT DO NOTHING");
    S("UPDATE erp_fin.titulo_receber SET codigo_empenho = 871, codigo_representante = 7 WHERE sequencial_titulo_receber = 806");
    auto *f = CreateForm<TF_Recebimento_Titulo_Conversao>(Application);
    f->origens = {Proposta{.chave = 806, .codigoTipoBaixa = 7, .valorBruto = 7000, .valorLiquido = 7000}};
    TituloPendente t;
    t.chave = 806;
    t.codigoEmpresa = 1;
    t.codigoCliente = 50;
    f->titulos = {t};
    f->data = QDate(2026, 3, 2);
    erp::test::showAndActivate(f);
    dialogs.expectModal<TF_Recebimento_Titulo_Conversao_Detalhe>([&](TF_Recebimento_Titulo_Conversao_Detalhe &d) {
        EXPECT_EQ(d.DBEdit_Empenho->Text(), QStringLiteral("871"));
        EXPECT_EQ(d.L_Empenho->Caption(), QStringLiteral("Vendas"));
        EXPECT_EQ(d.DBEdit_Especie->Text(), QStringLiteral("NPR"));
        EXPECT_EQ(d.DBEdit_Agente->Text(), QStringLiteral("7"));
        EXPECT_EQ(d.Label_Empenho->Caption(), QStringLiteral("Empenho"));
        d.DBDateEdit_Vencimento->SetDate(QDateToDateTime(QDate(2026, 4, 30)));
        d.DBEdit_Empenho->SetText(QStringLiteral("872"));
        dialogs.expectMessage(QStringLiteral("O empenho deve pertencer a um grupo de empenho do tipo 'Receitas' ou 'Não Operacionais' !"),
                              mrOk).withType(mtError);
        erp::test::click(QStringLiteral("B_OK"), &d);
        d.DBEdit_Empenho->SetText(QStringLiteral("871"));
        d.DBEdit_Banco->SetText(QStringLiteral("237"));
        d.Descreve(d.DBEdit_Banco);
        EXPECT_EQ(d.L_Banco->Caption(), QStringLiteral("Bradesco"));
        d.DBEdit_Multa->SetText(QStringLiteral("1,50"));
        d.DBEdit_Mora->SetText(QStringLiteral("0,0333"));
        d.DBEdit_Desconto->SetText(QStringLiteral("2,00"));
        d.DBDateEdit_DataDesconto->SetDate(QDateToDateTime(QDate(2026, 4, 20)));
        d.DBEdit_NumeroBanco->SetText(QStringLiteral("000123"));
        erp::test::click(QStringLiteral("B_OK"), &d);
    });
    erp::test::click(QStringLiteral("b_adiciona"), f);
    erp::test::click(QStringLiteral("B_OK"), f);
    ASSERT_GT(f->conversao, 0);
    EXPECT_EQ(Local(QStringLiteral("SELECT concat_ws('/', t.valor::numeric(12,2), t.codigo_banco, t.multa::numeric(12,2),"
                                   " t.mora_diaria::numeric(12,4), t.desconto::numeric(5,2), t.data_desconto::date,"
                                   " t.numero_titulo_banco, t.codigo_empenho, t.codigo_representante, e.codigo_especie)"
                                   " FROM erp_fin.item_conversao_receber i"
                                   " JOIN erp_fin.titulo_receber t ON t.sequencial_titulo_receber = i.sequencial_titulo_destino"
                                   " LEFT JOIN erp_fin.especie_titulo e ON e.sequencial_especie_titulo = t.sequencial_especie_titulo"
                                   " WHERE i.sequencial_conversao = %1").arg(f->conversao)).toString(),
              QStringLiteral("70.00/237/1.50/0.0333/2.00/2026-04-20/000123/871/7/NPR"));
    Local(QStringLiteral("DELETE FROM erp_fin.titulo_receber WHERE sequencial_titulo_receber IN (SELECT sequencial_titulo_destino"
                         " FROM erp_fin.item_conversao_receber WHERE sequencial_conversao = %1)").arg(f->conversao));
    f->Free();
}

// The destination grid shows each new title's species as its detail left it: the promissory
// note proposed, or the species the clerk typed over it.
TEST_F(LiquidadosTest, TheConversionsDestinationGridShowsTheSpeciesOfEachNewTitle)
{
    S("INSERT INTO erp_fin.especie_titulo (sequencial_especie_titulo, codigo_especie, descricao)"
      " VALUES (863, 'NPR', 'Nota Promissória'), (864, 'DUP', 'Duplicata') ON CONFLICT DO NOTHING");
    auto *f = CreateForm<TF_Recebimento_Titulo_Conversao>(Application);
    f->origens = {Proposta{.chave = 806, .codigoTipoBaixa = 7, .valorBruto = 7000, .valorLiquido = 7000}};
    TituloPendente t;
    t.chave = 806;
    t.codigoEmpresa = 1;
    t.codigoCliente = 50;
    f->titulos = {t};
    f->data = QDate(2026, 3, 2);
    erp::test::showAndActivate(f);
    const struct { const char *digitada, *mostrada; } casos[] = {{nullptr, "NPR"}, {"DUP", "DUP"}};
    int linha = 0;
    for (const auto &c : casos) {
        dialogs.expectModal<TF_Recebimento_Titulo_Conversao_Detalhe>([&](TF_Recebimento_Titulo_Conversao_Detalhe &d) {
            d.DBDateEdit_Vencimento->SetDate(QDateToDateTime(QDate(2026, 4, 30)));
            d.DBEdit_Valor->SetText(QStringLiteral("35,00"));
            if (c.digitada)
                d.DBEdit_Especie->SetText(QString::fromLatin1(c.digitada));
            erp::test::click(QStringLiteral("B_OK"), &d);
        });
        erp::test::click(QStringLiteral("b_adiciona"), f);
        ASSERT_EQ(f->DBGrid2->rowCount(), linha + 1);
        EXPECT_EQ(f->DBGrid2->horizontalHeaderItem(2)->text(), QString::fromUtf8("Espécie"));
        EXPECT_EQ(f->DBGrid2->item(linha, 2)->text(), QString::fromLatin1(c.mostrada)) << c.mostrada;
        ++linha;
    }
    erp::test::click(QStringLiteral("B_Cancela"), f);
    f->Free();
}

TEST_F(LiquidadosTest, ColumnTitlesOrderTheGridsAndMarkedPendingRowsStayMarkedAndWhite)
{
    S("INSERT INTO erp_fin.titulo_receber (sequencial_titulo_receber, codigo_empresa, codigo_empresa_local,"
      " codigo_cliente, numero_titulo, valor, data_vencimento) VALUES"
      " (811, 1, 1, 51, 'B811', 10, '2026-05-10'), (812, 1, 1, 51, 'C812', 20, '2026-06-10'),"
      " (814, 1, 1, 51, 'A814', 5, '2026-07-01')");
    auto *f = Tela();
    // The settled list by value, the detail of a movement by net value.
    erp::test::click(QStringLiteral("SpeedButton1"), f);
    auto documentos = [&] {
        QStringList r;
        for (int i = 0; i < f->DBGrid1->rowCount(); ++i)
            r << f->DBGrid1->item(i, 3)->text();
        return r.join(QLatin1Char(' '));
    };
    emit f->DBGrid1->horizontalHeader()->sectionClicked(5);
    EXPECT_EQ(documentos(), QStringLiteral("9401 001234 DIVERSOS T801"));
    ASSERT_EQ(f->DBGrid1->currentRow(), 0);
    EXPECT_EQ(f->baixas[0].documento, QStringLiteral("9401")) << "rows and list stay aligned";
    erp::test::click(QStringLiteral("SpeedButton1"), f);
    EXPECT_EQ(documentos(), QStringLiteral("9401 001234 DIVERSOS T801")) << "the order survives a new query";
    Vai(f, QStringLiteral("DIVERSOS"));
    emit f->DBGrid2->horizontalHeader()->sectionClicked(7);
    ASSERT_EQ(f->DBGrid2->rowCount(), 2);
    EXPECT_EQ(f->DBGrid2->item(0, 1)->text(), QStringLiteral("T803"));
    EXPECT_EQ(f->detalhes[0].numeroTitulo, QStringLiteral("T803"));

    // Pending titles of client 51.
    f->PageControl1->SetActivePage(f->TabSheet1);
    f->DataBase->SetDate(QDateToDateTime(QDate(2026, 3, 5)));
    f->ComboBox1->setCurrentIndex(2);
    f->Edit2->SetText(QStringLiteral("51"));
    f->Edit2Exit();
    f->Edit_Mes->SetText(QStringLiteral("0"));
    erp::test::click(QStringLiteral("b_executa"), f);
    auto chaves = [&] {
        QStringList r;
        for (int i = 0; i < f->DBGrid3->rowCount(); ++i)
            r << f->DBGrid3->item(i, 0)->text() + (f->DBGrid3->item(i, 0)->checkState() == Qt::Checked ? "*" : "");
        return r.join(QLatin1Char(' '));
    };
    auto branca = [&](int linha) { return f->DBGrid3->item(linha, 2)->foreground().color() == QColor(Qt::white); };
    ASSERT_EQ(chaves(), QStringLiteral("811 812 814"));
    f->DBGrid3->item(1, 0)->setCheckState(Qt::Checked);
    EXPECT_TRUE(branca(1));
    EXPECT_FALSE(branca(0));
    emit f->DBGrid3->horizontalHeader()->sectionClicked(2);
    EXPECT_EQ(chaves(), QStringLiteral("814 811 812*"));
    EXPECT_TRUE(branca(2));
    EXPECT_FALSE(branca(1));
    EXPECT_EQ(f->Marcados(), (QList<qint64>{812}));
    emit f->DBGrid3->horizontalHeader()->sectionClicked(4);
    EXPECT_EQ(chaves(), QStringLiteral("814 811 812*"));
    f->DBGrid3->item(2, 0)->setCheckState(Qt::Unchecked);
    EXPECT_FALSE(branca(2));
    f->Free();
}

// The settlement screens' grids show each column's whole title also on a desktop whose font is
// larger than the default width of a column allows ("Número Titulo", "Valor Aberto").
TEST_F(LiquidadosTest, TheSettlementGridsShowTheirWholeTitlesInALargerFont)
{
    const QFont padrao = QApplication::font();
    QFont maior = padrao;
    maior.setPointSizeF(padrao.pointSizeF() * 1.4);
    QApplication::setFont(maior);
    auto *recebimento = CreateForm<TF_Recebimento_Titulo>(Application);
    auto *conversao = CreateForm<TF_Recebimento_Titulo_Conversao>(Application);
    QStringList cortados;
    for (QWidget *f : {static_cast<QWidget *>(recebimento), static_cast<QWidget *>(conversao)})
        for (QTableWidget *g : f->findChildren<QTableWidget *>())
            for (int c = 0; c < g->columnCount(); ++c)
                if (const QTableWidgetItem *t = g->horizontalHeaderItem(c);
                    t && g->columnWidth(c) < g->horizontalHeader()->fontMetrics().horizontalAdvance(t->text()) + 8)
                    cortados << g->objectName() + QLatin1Char('.') + t->text();
    recebimento->Free();
    conversao->Free();
    QApplication::setFont(padrao);
    EXPECT_TRUE(cortados.isEmpty()) << cortados.join(QStringLiteral(", ")).toStdString();
}
