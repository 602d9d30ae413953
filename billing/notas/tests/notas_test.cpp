// The invoiced-notes panel against the database: what it lists and which actions it offers;
// cancelling, deleting and undoing the billing of invoices, each all-or-nothing (a failure
// injected by a trigger leaves every row as it was); releasing printed invoices; weighings and
// the net weight recomputed from what is stored; the print run handing every selected invoice
// to the configured layout; the print interface's text helpers.
#include "Buttons.h"
#include "DBGrids.h"
#include "DataBaseFixture.h"
#include "DateTime.h"
#include "Dialogs.h"
#include "Exceptions.h"
#include "Forms.h"
#include "Menus.h"
#include "StdCtrls.h"
#include "TField.h"
#include "TParams.h"
#include "TQuery.h"
#include "U_ContextoTitulos.h"
#include "U_Exportacoes.h"
#include "PrintOutput.h"
#include "ScriptedPrintDialogs.h"
#include "TRDprint.h"
#include "U_ERP_ClausulaIn.h"
#include "U_Faturamento_Mensagem.h"
#include "U_Faturamento_Nota_Saida.h"
#include "DBCtrls.h"
#include "U_FaturamentoPublico.h"
#include "U_Nota_Faturada.h"
#include "U_Nota_Faturada_Operacoes.h"
#include "U_PesquisaGlobal2.h"
#include "U_Preview.h"
#include "LeituraPdf.h"
#include "U_Titulo_Receber_Novo_Detalhe.h"
#include "UiTesting.h"

#include <QApplication>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

using namespace erp::test;

namespace {

// Runs one statement through the fixture and gives back its value. The tests use it both to
// prepare rows and to read back what an action has stored.
QVariant S(const QString &s) { return erp::test::sql(s); }

// What the test layout saw of the panel.
struct Visto {
    // Number of runs since SetUp. Tests that expect a refused print check that it stays 0, which
    // shows the layout was not reached at all.
    int chamadas = 0;
    QString clausulaIn;
    // Number of keys in list 0 at the moment of the call, or -1 when the count itself could not be
    // read, so that a failing query is not taken for an empty list.
    int chave0 = 0;
    int chavesNFe = 0;
};
// Global because the layout is a plain function called through the routine table and cannot carry
// a reference to the test. SetUp clears it, so each test starts from zero calls.
Visto g_visto;
// Points at the connection of the running fixture, set in SetUp. The layout counts the key list
// through it.
QSqlDatabase *g_conexao = nullptr;

// Takes the place of a real print layout. It prints nothing and only notes what the panel had
// prepared when it called: the key clause, the NF-e keys and the size of key list 0. It gets the
// address of the panel pointer, as the routine table's signature asks.
void LeiauteTeste(TF_Nota_Faturada **painel)
{
    ++g_visto.chamadas;
    g_visto.clausulaIn = (*painel)->clausula_in;
    g_visto.chavesNFe = (*painel)->ChavesNFe.size();
    QSqlQuery q(*g_conexao);
    q.exec(QStringLiteral("SELECT count(*) FROM erp.clausula_in WHERE chave = 0"));
    g_visto.chave0 = q.next() ? q.value(0).toInt() : -1;
}

}  // namespace

// The list is written once and expanded twice, first into the definitions of the routines and then
// into the entries of the table, so name and function cannot drift apart. A further test layout is
// one more X(...) here.
#define ROTINAS_TESTE(X) X(1, ex_teste_nota_saida, LeiauteTeste)
ROTINAS_TESTE(ERP_DEFINE_EXPORTACAO_ROTINA)
namespace {
// The table SetUp hands to the shell, closed by an empty entry. The panel finds the layout in it
// by the name stored in config_erp.imprime_nota_saida; a name without an entry, such as
// 'ex_nao_existe', leads to the message checked in the printing tests.
const erp::shell::TExportacao kRotinasTeste[] = {ROTINAS_TESTE(ERP_ENTRADA_EXPORTACAO_ROTINA){}};

class NotasTest : public DataBaseTest {
protected:
    // Loads the data that is only made once for the whole program run: companies, user, client,
    // products, settings and the failure triggers. Rows that tests use up are made anew in SetUp
    // instead.
    static void SetUpTestSuite()
    {
        static bool feito = false;  // once for the derived suites too
        // exchange returns the old value, so only the first call goes on. GoogleTest calls this
        // function again for the derived AgricolaTest, and a second round would insert the same
        // keys and create the same function twice.
        if (std::exchange(feito, true))
            return;
        // The invoice layout names the routine defined above. The layout for duplicatas names one
        // that is not in the table.
        S("INSERT INTO erp.config_erp (calculo_faturamento, forma_faturamento, faturamento_manual, controla_formulario,"
          " imprime_nota_saida, imprime_duplicata) VALUES ('METODO_A', 'P', 1, 0, 'ex_teste_nota_saida', 'ex_nao_existe')");
        S("UPDATE erp.config_erp SET ativa_log_auditoria = 0");
        // Company 3 gets no row in empresa_usuario below, which makes its invoice 506 the one that
        // the list has to hide. Company 1 is a meat packer ('FRIG') and company 2 is not, so both
        // calculation paths can be reached.
        S("INSERT INTO erp_fis.empresa (codigo_empresa, razao_social, ramo_atividade, cnpj) VALUES"
          " (1, 'Frigorífico Um', 'FRIG', '11222333000181'), (2, 'Comercial Dois', 'OUTR', NULL),"
          " (3, 'Frigorífico Restrito', 'FRIG', NULL)");
        S("INSERT INTO erp.empresa_usuario (username, codigo_empresa) VALUES (upper(session_user), 1), (upper(session_user), 2)");
        // The employee row carries the rights to cancel and to change invoices. It belongs to the
        // database login of the test session, as the panel looks its user up by that name.
        S("INSERT INTO erp_rh.funcionario (codigo_funcionario, nome, username, cancelar_pedido, alterar_nota_saida)"
          " VALUES (1, 'Faturista', upper(session_user), 1, 1)");
        S("INSERT INTO erp_fin.cliente (codigo_cliente, razao_social, nome_fantazia, endereco, numero, cidade, uf, cep, cgc,"
          " inscricao_estadual, bairro) VALUES (50, 'Açougue Boa Carne Ltda', 'Boa Carne', 'Rua das Flores', '120', 'Chapecó',"
          " 'SC', '89800-000', '11222333000181', '254.123.457', 'Centro')");
        S("INSERT INTO erp_ven.condicao_pagamento (sequencial_condicao_pagamento) VALUES (5)");
        // Product 700 belongs to ICMS group 9, for which a rate is entered below. Group 8 of
        // product 701 gets none on purpose: that product serves the test of an item that may not
        // be saved.
        S("INSERT INTO erp_ven.produto (sequencial_produto, codigo_produto, nome, sequencial_grupo_icms) VALUES"
          " (700, 'P700', 'Picanha', 9), (701, 'P701', 'Costela', 8)");
        S("INSERT INTO erp_mat.estado (uf, codigo_regiao_uf) VALUES ('SC', 'SUL') ON CONFLICT DO NOTHING");
        // Category 1, region SUL and group 9 give nature 5.101 at 12 % without reduction. An item
        // of product 700 added in the editor takes exactly these values.
        S("INSERT INTO erp_ven.item_grupo_icms (sequencial_categoria_pedido, codigo_regiao_uf, sequencial_grupo_icms,"
          " codigo_natureza_operacao, aliquota_icms, aliquota_reducao) VALUES (1, 'SUL', 9, 5.101, 12, NULL)");
        // Three instalments at 30, 60 and 90 days. The title test divides an invoice by them, and
        // the print header shows their sum, 180, as DIAS.
        S("INSERT INTO erp_ven.parcela_condicao (sequencial_condicao_pagamento, numero_parcela, dias) VALUES (5, 1, 30), (5, 2, 60), (5, 3, 90)");
        // Type CO makes an invoice show "Sim" under boleto, type CA under duplicata. Order 10 uses
        // the first and order 11 the second, so the list shows both.
        S("INSERT INTO erp_fin.especie_cobranca (id_especie_cobranca, tipo) VALUES (1, 'CO'), (2, 'CA')");
        S("INSERT INTO erp_ven.parametros (codigo_empresa, utiliza_nfe) VALUES (1, 0), (2, 0)");
        S("INSERT INTO erp_ven.categoria_pedido (sequencial_categoria_pedido, descricao, serie, especie) VALUES (1, 'Venda', '1', 'NF')");
        // Raises an error for the table named in the session setting notas.falha. The second
        // argument of current_setting gives null instead of an error when nothing was set, and
        // null matches no table. The result is coalesce(NEW, OLD) because a delete has no NEW, and
        // a BEFORE trigger that returns null would silently skip the row.
        S("CREATE FUNCTION public.falha_injetada() RETURNS trigger LANGUAGE plpgsql AS $$ BEGIN"
          " IF current_setting('notas.falha', true) = TG_TABLE_NAME THEN RAISE EXCEPTION 'falha injetada em %', TG_TABLE_NAME; END IF;"
          " RETURN coalesce(NEW, OLD); END $$");
        // The triggers fire on update and delete, not on insert, so test data can be inserted
        // while a failure is armed. TG_TABLE_NAME carries no schema, hence Falha("pedido") and not
        // "erp_ven.pedido".
        for (const char *t : {"erp_ven.pedido", "erp_ven.item_pedido_lote", "erp_fin.titulo_receber", "erp_mat.nota_saida"})
            S(QStringLiteral("CREATE TRIGGER falha_injetada BEFORE UPDATE OR DELETE ON %1 FOR EACH ROW "
                             "EXECUTE FUNCTION public.falha_injetada()").arg(QString::fromLatin1(t)));
    }

    // Puts back the rows that actions consume and the settings listed here, then opens load list
    // 100 at the desk. A column that a test changes and that is not reset here keeps its value for
    // later tests, which is why several tests end by restoring theirs.
    void SetUp() override
    {
        DataBaseTest::SetUp();
        g_conexao = &conexao;
        g_visto = {};
        // Registers the table with the test layout before any panel is made, so the name in
        // config_erp can be resolved.
        erp::shell::DefineTabelaExportacoes(kRotinasTeste);
        for (const char *t : {"erp_mat.nota_saida", "erp_ven.pedido", "erp_ven.item_pedido", "erp_ven.item_pedido_lote",
                              "erp_ven.item_saida_produto", "erp_ven.item_saida_produto_lote", "erp_ven.item_romaneio",
                              "erp_fin.titulo_receber", "erp_fin.relacionamento_titulo_receber", "erp_ven.romaneio",
                              "erp_mat.nota_saida_desconto", "erp_fis.tributacao_saida", "erp_ven.item_saida_produto_lote"})
            S(QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(t)));
        S("UPDATE erp_ven.produto SET aliquota_ipi = NULL");
        S("UPDATE erp_ven.item_grupo_icms SET margem_substituicao = NULL, aliquota_icms_interna = NULL, observacao = NULL");
        S("UPDATE erp.config_erp SET controla_formulario = 0, calculo_faturamento = 'METODO_A', imprime_nota_saida = 'ex_teste_nota_saida'");
        S("UPDATE erp_ven.parametros SET utiliza_nfe = 0, identificacao_ambiente_nfe = NULL");
        // Load list 100 is the one at the desk. List 200 exists to hold an order and an invoice
        // that the panel of list 100 has to leave out.
        S("INSERT INTO erp_ven.romaneio (sequencial_romaneio, codigo_empresa, marchant, distribuir) VALUES"
          " (100, 1, 0, 'C'), (200, 1, 0, NULL)");
        // Orders 10 and 11 are billed and belong to invoices 501 and 502, and order 12 is
        // cancelled with invoice 499. Order 13 travels on list 200, so its number 7013 is refused
        // when it is typed at the desk of list 100.
        S("INSERT INTO erp_ven.pedido (sequencial_pedido, numero_pedido, codigo_cliente, id_especie_cobranca, situacao,"
          " sequencial_romaneio) VALUES (10, 7010, 50, 1, 'F', 100), (11, 7011, 50, 2, 'F', 100), (12, 7012, 50, 1, 'C', 100), (13, 7013, 50, 1, 'F', 200)");
        // 501 printed, 502 generated (the highest live one), 499 cancelled; 504 stand-alone,
        // 505 on another load list, 506 of a company the user may not see.
        S("INSERT INTO erp_mat.nota_saida (sequencial_nota_saida, codigo_empresa, nota_saida, sequencial_pedido, situacao,"
          " sequencial_romaneio, valor_total, codigo_cliente, origem, serie, especie, sequencial_categoria_pedido) VALUES"
          " (1001, 1, 501, 10, 'I', 100, 100.00, 50, 'F', '1', 'NF', 1), (1002, 1, 502, 11, 'G', 100, 50.25, 50, 'F', '1', 'NF', 1),"
          " (1003, 1, 499, 12, 'C', 100, 70.00, 50, 'F', '1', 'NF', 1), (1004, 1, 504, 13, 'G', 100, 9.00, 50, 'M', '1', 'NF', 1),"
          " (1005, 1, 505, 13, 'G', 200, 9.00, 50, 'F', '1', 'NF', 1), (1006, 3, 506, 13, 'G', 100, 9.00, 50, 'F', '1', 'NF', 1)");
        S("INSERT INTO erp_ven.item_pedido (sequencial_item_pedido, sequencial_pedido) VALUES (20, 10), (21, 11)");
        // The weights 40 and 25 make the 65,000 in the list's footer. The items have no price yet;
        // a test that needs totals sets one itself.
        S("INSERT INTO erp_ven.item_saida_produto (id_item_saida_produto, sequencial_nota_saida, quantidade, peso)"
          " VALUES (9001, 1001, 2, 40), (9002, 1002, 1, 25)");
        // Batches distributed to the items of 1001 and 1002, and one free batch.
        S("INSERT INTO erp_ven.item_pedido_lote (id_item_pedido_lote, sequencial_item_pedido, distribuido, id_item_saida_produto)"
          " VALUES (30, 20, 1, 9001), (31, 21, 1, 9002), (32, 21, 0, NULL)");
        S("INSERT INTO erp_ven.item_romaneio (id_item_romaneio, sequencial_romaneio, sequencial_nota_saida) VALUES"
          " (40, 100, 1001), (41, 100, 1002)");
        // The two titles of 502 add up to its total, 25 + 25.25 = 50.25, so the comparison made
        // before printing finds nothing to ask until a test changes one of them.
        S("INSERT INTO erp_fin.titulo_receber (sequencial_titulo_receber, numero_titulo, valor) VALUES"
          " (60, '501-1', 100), (61, '502-1', 25), (62, '502-2', 25.25)");
        // Titles hang on the invoice through this link table. Removing the link is enough to make
        // an invoice count as having no titles, although the title row itself stays.
        S("INSERT INTO erp_fin.relacionamento_titulo_receber (sequencial_titulo_receber, sequencial_nota_saida,"
          " sequencial_pedido) VALUES (60, 1001, 10), (61, 1002, 11), (62, 1002, 11)");
        Local("SELECT erp.pkg_erp__set_empresa(1)");
        // Disarms the failure trigger, in case the session still carries a setting.
        Local("SELECT set_config('notas.falha', '', false)");

        Q_Romaneio.SQL.SetText(QStringLiteral("SELECT * FROM erp_ven.romaneio WHERE sequencial_romaneio = :R"));
        AbreRomaneio(100);
        // The desk holds a pointer to the fixture's query and the program holds a pointer to the
        // desk. Both are members of the test object, so TearDown must unregister the desk before
        // they are destroyed.
        mesa.Q_Romaneio = &Q_Romaneio;
        mesa.codigoEmpresa = 1;
        romaneio::DefineFaturamento(&mesa);
    }

    // The order matters: the dialog script is checked first, then the panel goes while the desk is
    // still registered, and only then is the desk withdrawn and the base class closed down.
    void TearDown() override
    {
        dialogs.verify();
        // Tests may leave their panel open; those that free it themselves leave nothing to do
        // here.
        if (F_Nota_Faturada)
            F_Nota_Faturada->Free();
        // Gives the events posted by the freed form their turn before the desk that it refers to
        // is taken away.
        QCoreApplication::processEvents();
        romaneio::DefineFaturamento(nullptr);
        Local("SELECT set_config('notas.falha', '', false)");
        DataBaseTest::TearDown();
    }

    // Points the desk at another load list. The query is closed first because the new parameter
    // only counts at the next Open. A panel made afterwards shows that list.
    void AbreRomaneio(qint64 r)
    {
        Q_Romaneio.Close();
        Q_Romaneio.ParamByName(QStringLiteral("R"))->SetAsLargeInt(r);
        Q_Romaneio.Open();
    }

    // Makes the panel as the program does and shows it. Showing reads the settings and the list,
    // so tests that change a parameter later close and show the panel again. The caller need not
    // free it, as TearDown does.
    TF_Nota_Faturada *Painel()
    {
        TF_Nota_Faturada *p = notas::CriaNotaFaturada(Application);
        p->Show();
        return p;
    }
    // Moves the current row to an invoice by its key, which also makes the buttons follow.
    // ASSERT_TRUE leaves only this helper on a failure, not the test that called it, so the checks
    // that follow would then run on the old row.
    static void Vai(TF_Nota_Faturada *p, qint64 nota)
    {
        ASSERT_TRUE(p->Q_Nota_Fiscal.Locate(QStringLiteral("sequencial_nota_saida"), nota)) << nota;
    }
    // Arms the failure for one table, or disarms it with an empty name. It uses Local because a
    // session setting is only seen by the triggers fired from that same session.
    void Falha(const char *tabela) { Local(QStringLiteral("SELECT set_config('notas.falha', '%1', false)").arg(QString::fromLatin1(tabela))); }

    // Every row an action may touch, as text, to compare before and after a failed action.
    QString Retrato()
    {
        // Each list is aggregated in a fixed order, so equal contents give equal text however the
        // rows lie in the table. An emptied table yields null, which the outer concat_ws leaves
        // out, so lost rows change the text as well.
        return S("SELECT concat_ws(' | ',"
                 " (SELECT string_agg(concat_ws(',', sequencial_nota_saida, nota_saida, situacao, observacoes_livros_fiscais,"
                 "   peso_liquido), ';' ORDER BY concat_ws(',', sequencial_nota_saida, nota_saida, situacao, observacoes_livros_fiscais,"
                 "   peso_liquido)) FROM erp_mat.nota_saida),"
                 " (SELECT string_agg(concat_ws(',', sequencial_pedido, situacao, reimprimir_nota), ';' ORDER BY concat_ws(',', sequencial_pedido, situacao, reimprimir_nota)) FROM erp_ven.pedido),"
                 " (SELECT string_agg(concat_ws(',', id_item_pedido_lote, distribuido, id_item_saida_produto), ';' ORDER BY concat_ws(',', id_item_pedido_lote, distribuido, id_item_saida_produto))"
                 "   FROM erp_ven.item_pedido_lote),"
                 " (SELECT string_agg(id_item_romaneio::text, ';' ORDER BY id_item_romaneio::text) FROM erp_ven.item_romaneio),"
                 " (SELECT string_agg(sequencial_titulo_receber::text, ';' ORDER BY sequencial_titulo_receber::text) FROM erp_fin.titulo_receber),"
                 " (SELECT string_agg(sequencial_titulo_receber::text, ';' ORDER BY sequencial_titulo_receber::text) FROM erp_fin.relacionamento_titulo_receber),"
                 " (SELECT string_agg(concat_ws(',', id_item_saida_produto_lote, peso), ';' ORDER BY concat_ws(',', id_item_saida_produto_lote, peso)) FROM erp_ven.item_saida_produto_lote))")
            .toString();
    }

    TQuery Q_Romaneio;
    romaneio::Faturamento mesa;
    // Holds the dialogs a test expects, in order. An expectation has to be entered before the
    // click that opens the dialog, because a modal window does not return until its handler has
    // closed it. verify() reports expectations that were not met.
    DialogScript dialogs;
};

// ---- the list and its buttons ----------------------------------------------------------------

TEST_F(NotasTest, ListsTheLiveAndCancelledInvoicesOfTheDeskLoadListOnly)
{
    // Covers the panel's whole life: the rows it lists, the footer made from them, and the hooks
    // it installs for the receivables screens while it exists.
    TF_Nota_Faturada *p = Painel();
    QStringList linhas;
    for (p->Q_Nota_Fiscal.First(); !p->Q_Nota_Fiscal.Eof(); p->Q_Nota_Fiscal.Next())
        linhas << QStringList{p->Q_Nota_Fiscal.FieldByName("nota_saida")->AsString(),
                              p->Q_Nota_Fiscal.FieldByName("descricao_situacao")->AsString(),
                              p->Q_Nota_Fiscal.FieldByName("boleto")->AsString(),
                              p->Q_Nota_Fiscal.FieldByName("duplicata")->AsString(),
                              p->Q_Nota_Fiscal.FieldByName("existe_titulo")->AsString()}
                      .join(' ');
    // Rows come by invoice number, and the last figure counts titles. 499 is shown although it is
    // cancelled, with no title; 504 has origin 'M', 505 lies on list 200 and 506 belongs to
    // company 3.
    EXPECT_EQ(linhas, (QStringList{"499 Cancelada Sim Não 0", "501 Impressa Sim Não 1", "502 Gerada Não Sim 2"}))
        << "stand-alone invoices, other load lists and companies the user may not see are left out";
    EXPECT_EQ(p->L_Quantidade->Caption(), "3");
    // 100,00 + 50,25. The 70,00 of the cancelled 499 stay out of the sum, while the count above
    // still includes that invoice.
    EXPECT_EQ(p->L_Valor_Total->Caption(), "150,25") << "the cancelled invoice is not summed";
    EXPECT_EQ(p->L_Peso_Total->Caption(), "65,000");
    EXPECT_EQ(p->Caption(), "Notas Faturadas  -  Romaneio: 100");
    EXPECT_TRUE(p->B_Desfazer->Visible());
    // The receivables side asks for the current invoice through a callback. It is read anew at
    // each call, so after moving to 1002 it answers with that invoice and its order 11.
    ASSERT_TRUE(receivables::Contexto().notaFaturadaAtual);
    Vai(p, 1002);
    EXPECT_EQ(receivables::Contexto().notaFaturadaAtual()->sequencialNotaSaida, 1002);
    EXPECT_EQ(receivables::Contexto().notaFaturadaAtual()->sequencialPedido, 11);
    ASSERT_TRUE(receivables::Contexto().faturamentoNotaSaidaAberto);
    EXPECT_TRUE(receivables::Contexto().faturamentoNotaSaidaAberto());
    p->Free();
    QCoreApplication::processEvents();
    // A hook left behind would call into a destroyed panel the next time a receivables screen
    // asked.
    EXPECT_FALSE(receivables::Contexto().notaFaturadaAtual) << "the hooks are cleared with the panel";
    EXPECT_FALSE(receivables::Contexto().faturamentoNotaSaidaAberto);
}

// One row per invoice whatever the user's employee rows are (none, one, two of the same login),
// the footer counted and summed from the same rows; the tool bar's Altera is the panel's Modifica.
TEST_F(NotasTest, OneRowPerInvoiceWhateverTheEmployeeRowsAndTheFooterFromTheSameRows)
{
    struct Caso {
        const char *nome;
        const char *sql;
    } casos[] = {
        {"a second employee row of the same login", "INSERT INTO erp_rh.funcionario (codigo_funcionario, nome, username,"
                                                    " alterar_nota_saida) VALUES (2, 'Outro', upper(session_user), 0)"},
        {"no employee row", "DELETE FROM erp_rh.funcionario WHERE username = upper(session_user)"},
    };
    // The cases build on each other: the first adds a second row of the same login, the second
    // removes both. A join that multiplied rows would show up in the first, one that dropped them
    // in the second.
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        S(QString::fromUtf8(c.sql));
        TF_Nota_Faturada *p = Painel();
        QStringList notas;
        for (p->Q_Nota_Fiscal.First(); !p->Q_Nota_Fiscal.Eof(); p->Q_Nota_Fiscal.Next())
            notas << p->Q_Nota_Fiscal.FieldByName("nota_saida")->AsString();
        EXPECT_EQ(notas, (QStringList{"499", "501", "502"}));
        EXPECT_EQ(p->L_Quantidade->Caption(), "3");
        EXPECT_EQ(p->L_Valor_Total->Caption(), "150,25");
        // The tool bar's Altera is Modifica: the same state, and it opens the invoice detail.
        Vai(p, 1002);
        EXPECT_EQ(p->B_Altera->Visible(), p->b_modifica->Visible());
        EXPECT_EQ(p->B_Altera->Enabled(), p->b_modifica->Enabled());
        // Without an employee row the right to change may be absent and the button off, so opening
        // the editor is only tried when it is on. That both buttons agree is checked in either
        // case.
        if (p->b_modifica->Enabled()) {
            dialogs.expectModal<TF_Faturamento_Nota_Saida>([&](TF_Faturamento_Nota_Saida &d) { d.Close(); });
            p->B_Altera->Click();
            dialogs.verify();
        }
        p->Free();
        QCoreApplication::processEvents();
    }
    // The employee row is made once per run, not in SetUp, so the one deleted by the second case
    // has to be put back for the tests that follow.
    S("INSERT INTO erp_rh.funcionario (codigo_funcionario, nome, username, cancelar_pedido, alterar_nota_saida)"
      " VALUES (1, 'Faturista', upper(session_user), 1, 1)");
}

// Checks the buttons for a cancelled, a printed and a generated invoice, then the popup menu,
// which has to obey the state of the buttons, and last the effect of numbered forms.
TEST_F(NotasTest, ButtonsFollowTheCurrentInvoice)
{
    struct Caso {
        qint64 nota;
        bool cancela, exclui, modifica, imprime, desfaz;
    };
    const Caso casos[] = {
        {1003, false, false, false, false, false},  // cancelled
        {1001, true, false, false, true, false},    // printed, forms not numbered: printed again
        {1002, false, true, true, true, true},      // generated, the highest: undo
    };
    TF_Nota_Faturada *p = Painel();
    for (const Caso &c : casos) {
        Vai(p, c.nota);
        EXPECT_EQ(p->b_Cancelar->Enabled(), c.cancela) << c.nota;
        EXPECT_EQ(p->b_excluir->Enabled(), c.exclui) << c.nota;
        EXPECT_EQ(p->b_modifica->Enabled(), c.modifica) << c.nota;
        EXPECT_EQ(p->b_imprime_nota->Enabled(), c.imprime) << c.nota;
        EXPECT_EQ(p->B_Desfazer->Enabled(), c.desfaz) << c.nota;
    }
    // The popup entries click their buttons only when these are enabled (and visible, for manual editing).
    Vai(p, 1003);
    p->Cancela1->Click();  // button disabled: nothing happens
    // With the button hidden and then enabled by the move to 1002, only the visibility can hold
    // the menu entry back. No question is entered in the dialog script, so a deletion that went
    // ahead would be noticed.
    p->b_excluir->SetVisible(false);
    Vai(p, 1002);
    p->Exclui2->Click();   // enabled but hidden: nothing happens
    p->SelecionarTodos1->Click();
    // "Select all" marks the cancelled invoice too; it is left out later, when the keys are
    // gathered for printing.
    EXPECT_EQ(p->Selecionadas.size(), 3);
    // With numbered forms a printed invoice must be released before printing again.
    S("UPDATE erp.config_erp SET controla_formulario = 1");
    // The setting for numbered forms is read when the panel is shown, so the change needs a new
    // Show. Invoice 1001, which could be printed again a moment ago, is then held back.
    p->Close();
    p->Show();
    Vai(p, 1001);
    EXPECT_FALSE(p->b_imprime_nota->Enabled());
}

// With fiscal seals the seal of a not yet printed invoice is typed into the grid and saved at
// once; a seal printed on another invoice is refused, and a failing save leaves nothing behind.
TEST_F(NotasTest, TheFiscalSealTypedInTheGridIsCheckedAndSaved)
{
    S("UPDATE erp_ven.parametros SET utiliza_selo_fiscal = 1 WHERE codigo_empresa = 1");
    // Invoice 1001 is given seal 1234567-8. Typing the same number and digit for 1002 makes the
    // conflict, and changing only the digit to 9 resolves it, so number and digit together
    // identify a seal.
    S("UPDATE erp_mat.nota_saida SET selo_fiscal_numero = '1234567', selo_fiscal_digito = '8' WHERE sequencial_nota_saida = 1001");
    TF_Nota_Faturada *p = Painel();
    QAbstractItemModel *m = p->DBGrid1->model();
    // Finds a column by its visible heading, so the test does not depend on the order of the
    // grid's columns. A missing heading gives -1, which the assertions below catch.
    auto coluna = [&](const QString &titulo) {
        for (int c = 0; c < m->columnCount(); ++c)
            if (m->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString() == titulo)
                return c;
        return -1;
    };
    const int selo = coluna(QStringLiteral("Selo Fiscal")), digito = coluna(QString::fromUtf8("Díg.")),
              nota = coluna(QStringLiteral("Nota Fiscal"));
    ASSERT_GE(selo, 0);
    ASSERT_GE(digito, 0);
    // Asks the model whether the cell of the current row may be edited. The answer changes from
    // row to row, since it depends on the state of the invoice, so it is asked again after each
    // move.
    auto editavel = [&](int c) { return bool(m->flags(m->index(p->DBGrid1->Row(), c)) & Qt::ItemIsEditable); };
    Vai(p, 1001);
    EXPECT_FALSE(editavel(selo)) << "a printed invoice keeps its seal";
    Vai(p, 1002);
    EXPECT_TRUE(editavel(selo));
    EXPECT_TRUE(editavel(digito));
    EXPECT_FALSE(editavel(nota)) << "only the seal is typed in the grid";

    // Writes through the grid's model as a typed value does, which puts the dataset into edit
    // state. Nothing reaches the database until the row is posted.
    auto digita = [&](int c, const char *texto) { m->setData(m->index(p->DBGrid1->Row(), c), QString::fromLatin1(texto), Qt::EditRole); };
    digita(selo, "1234567");
    digita(digito, "8");
    dialogs.expectMessage("Este número de Selo Fiscal já foi impresso em outra nota! Informe o número correto! ")
        .withType(mtInformation);
    // The refusal happens at the post: one message, then a silent abort. The row stays in edit
    // with the typed values, while the stored seal is still null.
    EXPECT_THROW(p->Q_Nota_Fiscal.Post(), EAbort);
    EXPECT_EQ(p->Q_Nota_Fiscal.State(), dsEdit) << "the typed seal stays to be corrected";
    EXPECT_TRUE(S("SELECT selo_fiscal_numero FROM erp_mat.nota_saida WHERE sequencial_nota_saida = 1002").isNull());

    // A failing write is rolled back and reported; the row shows what the database holds.
    digita(digito, "9");
    // The seal is valid now, but the trigger makes the update itself fail. In contrast to the
    // refusal above, the pending change is dropped, so the grid cannot show a seal that was not
    // stored.
    Falha("nota_saida");
    EXPECT_ANY_THROW(p->Q_Nota_Fiscal.Post());
    EXPECT_FALSE(p->Q_Nota_Fiscal.UpdatesPending());
    EXPECT_TRUE(S("SELECT selo_fiscal_numero FROM erp_mat.nota_saida WHERE sequencial_nota_saida = 1002").isNull());
    Falha("");

    // Moving on saves the corrected seal.
    Vai(p, 1002);
    digita(selo, "1234567");
    digita(digito, "9");
    // Leaving the row posts it without any further action. The current row is then the printed
    // 1001, and its seal cell is closed to editing.
    Vai(p, 1001);
    EXPECT_EQ(S("SELECT selo_fiscal_numero || '-' || selo_fiscal_digito FROM erp_mat.nota_saida WHERE sequencial_nota_saida = 1002")
                  .toString(),
              QStringLiteral("1234567-9"));
    EXPECT_FALSE(p->Q_Nota_Fiscal.UpdatesPending());
    EXPECT_FALSE(editavel(selo));

    // Without seals the grid stays read-only.
    S("UPDATE erp_ven.parametros SET utiliza_selo_fiscal = 0 WHERE codigo_empresa = 1");
    // The parameter for fiscal seals is read when the panel is shown, so it takes a new Show for
    // the grid to become read-only.
    p->Close();
    p->Show();
    Vai(p, 1002);
    EXPECT_TRUE(p->DBGrid1->ReadOnly());
}

// ---- cancellation ----------------------------------------------------------------------------

TEST_F(NotasTest, CancellingAPrintedInvoiceFreesItsBatchesAndClosesTheOrder)
{
    TF_Nota_Faturada *p = Painel();
    Vai(p, 1001);
    // The handler runs while the cancellation window is open. The two messages are entered inside
    // it because they only come once OK is clicked: first the question, then the notice that it is
    // done.
    dialogs.expectModal<TF_Nota_Fiscal_Cancela>([&](TF_Nota_Fiscal_Cancela &d) {
        EXPECT_TRUE(d.CheckBox1->isEnabled()) << "a printed invoice may be re-printed";
        d.Edit1->SetText("Preço errado");
        dialogs.expectMessage("Confirma o cancelamento da Nota de Saida!", mrYes);
        dialogs.expectMessage("Cancelamento Concluído!");
        d.B_OK->Click();
    });
    p->b_Cancelar->Click();
    // The typed reason is stored in the field for the fiscal books, next to the new state C.
    EXPECT_EQ(S("SELECT situacao || ' ' || observacoes_livros_fiscais FROM erp_mat.nota_saida WHERE sequencial_nota_saida = 1001"),
              "C Preço errado");
    // Order 10 has no other live invoice, so it is closed with it, and the re-print flag becomes 0
    // because the box was left unchecked.
    EXPECT_EQ(S("SELECT situacao || reimprimir_nota FROM erp_ven.pedido WHERE sequencial_pedido = 10"), "C0");
    // Batch 30 is free again: no longer marked as distributed and without a link to an invoice
    // item, which reads as "0-". Batch 31 of the other invoice has to stay as it was.
    EXPECT_EQ(S("SELECT distribuido || coalesce(id_item_saida_produto::text, '-') FROM erp_ven.item_pedido_lote "
                "WHERE id_item_pedido_lote = 30"), "0-");
    EXPECT_EQ(S("SELECT distribuido FROM erp_ven.item_pedido_lote WHERE id_item_pedido_lote = 31"), 1);
}

// Calls the operation directly to compare its paths for the same invoice. What happens to invoice,
// order and batches depends on the line of business, the distribution flag, the re-print flag and
// whether the order has another live invoice.
TEST_F(NotasTest, CancellationPathsDecideWhenTheOrderCloses)
{
    // A second live invoice of order 10.
    S("INSERT INTO erp_mat.nota_saida (sequencial_nota_saida, codigo_empresa, nota_saida, sequencial_pedido, situacao,"
      " sequencial_romaneio) VALUES (1007, 1, 507, 10, 'I', 100)");
    struct Caso {
        const char *nome;
        QString ramo;
        bool distribui, reimprimir;
        const char *notaDepois, *pedidoDepois, *loteDepois;
    };
    // The expected texts are the state of the invoice, the state of the order with its re-print
    // flag, and the distributed mark of batch 30. On the plain path the invoice itself stays 'I'
    // while its order is closed.
    const Caso casos[] = {
        {"package path, another live invoice keeps the order open", "FRIG", true, false, "C", "F0", "0"},
        {"re-print keeps the batches", "FRIG", true, true, "C", "F1", "1"},
        {"plain path closes the order unconditionally", "OUTR", false, true, "I", "C1", "1"},
    };
    for (const Caso &c : casos) {
        // The three updates put invoice, order and batch back to their starting state, so no case
        // inherits what the one before it did.
        S("UPDATE erp_mat.nota_saida SET situacao = 'I' WHERE sequencial_nota_saida = 1001");
        S("UPDATE erp_ven.pedido SET situacao = 'F', reimprimir_nota = NULL WHERE sequencial_pedido = 10");
        S("UPDATE erp_ven.item_pedido_lote SET distribuido = 1, id_item_saida_produto = 9001 WHERE id_item_pedido_lote = 30");
        notas::CancelaNotaSaida({1001, 10, "motivo", c.reimprimir, c.ramo, "METODO_A", c.distribui});
        EXPECT_EQ(S("SELECT situacao FROM erp_mat.nota_saida WHERE sequencial_nota_saida = 1001").toString(), c.notaDepois) << c.nome;
        EXPECT_EQ(S("SELECT situacao || coalesce(reimprimir_nota::text, '') FROM erp_ven.pedido WHERE sequencial_pedido = 10").toString(),
                  c.pedidoDepois) << c.nome;
        EXPECT_EQ(S("SELECT distribuido FROM erp_ven.item_pedido_lote WHERE id_item_pedido_lote = 30").toString(), c.loteDepois) << c.nome;
    }
    // Cancelling the second invoice closes the order.
    notas::CancelaNotaSaida({1007, 10, "motivo", false, "FRIG", "METODO_A", true});
    EXPECT_EQ(S("SELECT situacao FROM erp_ven.pedido WHERE sequencial_pedido = 10"), "C");
}

// ---- all or nothing ----------------------------------------------------------------------------

TEST_F(NotasTest, AFailureAnywhereLeavesTheRowsAsTheyWere)
{
    struct Caso {
        const char *nome;
        const char *tabela;
        std::function<void()> acao;
    };
    // Each case arms the failure at one table that the action writes. The cases marked as the last
    // step tell the most: everything before them has already been written, so only a rollback of
    // the whole action can bring the rows back.
    const Caso casos[] = {
        {"cancel, at the order", "pedido", [] { notas::CancelaNotaSaida({1001, 10, "x", false, "FRIG", "METODO_A", true}); }},
        {"cancel, at the batches", "item_pedido_lote",
         [] { notas::CancelaNotaSaida({1001, 10, "x", false, "FRIG", "METODO_A", true}); }},
        {"delete, at the titles", "titulo_receber", [] { notas::ExcluiNotaSaida(1002, "FRIG", {100, 0, "C"}); }},
        {"delete, at the batches (last step)", "item_pedido_lote", [] { notas::ExcluiNotaSaida(1002, "FRIG", {100, 0, "C"}); }},
        {"undo, at the order (last step)", "pedido", [] { notas::DesfazFaturamento(100, 11); }},
        {"release, at the invoices", "nota_saida", [] { notas::LiberaNotas({1001}); }},
        {"weighing, at the net weight", "nota_saida", [] { notas::GravaPesagem(9002, 0, 12.5); }},
    };
    const QString antes = Retrato();
    // Arms, acts and disarms before comparing, and the same picture serves for all cases: as each
    // of them has to leave no trace, the next one starts from the same rows.
    for (const Caso &c : casos) {
        Falha(c.tabela);
        EXPECT_THROW(c.acao(), Exception) << c.nome;
        Falha("");
        EXPECT_EQ(Retrato(), antes) << c.nome;
    }
    // A failed action must also end its transaction. Left open, it would swallow the work of the
    // next action or block it.
    EXPECT_FALSE(database->InTransaction());
}

// An invoice whose NF-e is authorised, or was sent and awaits its answer, is held as the authority
// has (or may have) it: cancelling, deleting, undoing the billing of or releasing it, generating its
// titles or taxes again or weighing its items is refused
// with the reason and what to do, and nothing is written. Under an NF-e in typing they go on.
TEST_F(NotasTest, AnInvoiceUnderAnAuthorisedOrPendingNFeIsLeftAsItWasSent)
{
    const QString autorizada = QStringLiteral(
        "A NF-e %1 desta nota fiscal está autorizada: a nota não pode ser reaberta nem alterada. Para corrigi-la, cancele a "
        "NF-e primeiro ou emita uma carta de correção.");
    const QString processando = QStringLiteral(
        "A NF-e %1 desta nota fiscal está em processamento: a nota não pode ser reaberta nem alterada até que o \"Resolve\" "
        "do gerenciador eDoc registre a resposta da SEFAZ. Se ela for autorizada, cancele a NF-e primeiro ou emita uma carta "
        "de correção.");
    S("INSERT INTO erp_nfe.nota_fiscal (id_nota_fiscal, situacao, tipo_documento, sequencial_nota, numero_documento, serie,"
      " codigo_empresa) VALUES (8801, 'A', 1, 1001, 501, '1', 1), (8802, 'A', 1, 1002, 502, '1', 1)");
    // Links each invoice to its NF-e by arithmetic: 501 gives 8800 + 501 - 500 = 8801, and 502
    // gives 8802.
    S("UPDATE erp_mat.nota_saida SET id_nota_fiscal = 8800 + nota_saida - 500 WHERE sequencial_nota_saida IN (1001, 1002)");
    struct Caso {
        const char *nome;
        int numero;  // the invoice's number, named by the message
        std::function<void()> acao;
    };
    // Each case names the invoice whose number the message has to show. The undo is called with
    // load list and order, so it has to find invoice 502 by itself before it can refuse.
    const Caso casos[] = {
        {"cancel", 501, [] { notas::CancelaNotaSaida({1001, 10, "x", false, "FRIG", "METODO_A", true}); }},
        {"delete", 502, [] { notas::ExcluiNotaSaida(1002, "FRIG", {100, 0, "C"}); }},
        {"undo", 502, [] { notas::DesfazFaturamento(100, 11); }},
        {"release", 501, [] { notas::LiberaNotas({1001}); }},
        {"titles", 502, [] { notas::GeraTitulos(1002, 5, 2, 5); }},
        {"taxes", 502, [] { notas::Tributacao(1002); }},
        {"weighing", 502, [] { notas::GravaPesagem(9002, 0, 12.5); }},
    };
    const QString antes = Retrato();
    // A stands for authorised and P for awaiting the answer. The two states give different
    // messages but have the same effect: nothing is written.
    for (const char *situacao : {"A", "P"}) {
        S(QStringLiteral("UPDATE erp_nfe.nota_fiscal SET situacao = '%1' WHERE id_nota_fiscal IN (8801, 8802)")
              .arg(QLatin1String(situacao)));
        for (const Caso &c : casos) {
            SCOPED_TRACE(std::string(c.nome) + " " + situacao);
            QString erro;
            // The exception is caught rather than only expected, because its text is part of the
            // result: it tells the clerk which NF-e is meant and what to do. If nothing is thrown,
            // erro stays empty and the comparison fails.
            try {
                c.acao();
            } catch (const Exception &e) {
                erro = e.Message();
            }
            EXPECT_EQ(erro, (*situacao == 'A' ? autorizada : processando).arg(c.numero));
            EXPECT_EQ(Retrato(), antes);
        }
    }
    EXPECT_FALSE(database->InTransaction());
    // State D, an NF-e still in typing, holds nothing back. The release then works as usual:
    // number 501 moves up by 1000 and the invoice becomes generated again.
    S("UPDATE erp_nfe.nota_fiscal SET situacao = 'D' WHERE id_nota_fiscal IN (8801, 8802)");
    notas::LiberaNotas({1001});
    EXPECT_EQ(S("SELECT nota_saida || situacao FROM erp_mat.nota_saida WHERE sequencial_nota_saida = 1001"), "1501G");
}

// The panel's buttons that delete, undo, release or cancel refuse an invoice under an authorised
// or pending NF-e before they ask anything: no confirmation, no reason typed for nothing. (A
// question shown first would be a message the test does not expect.)
TEST_F(NotasTest, TheButtonsRefuseAnInvoiceUnderAnNFeBeforeTheyAsk)
{
    const QString autorizada = QStringLiteral(
        "A NF-e 502 desta nota fiscal está autorizada: a nota não pode ser reaberta nem alterada. Para corrigi-la, cancele a "
        "NF-e primeiro ou emita uma carta de correção.");
    const QString processando = QStringLiteral(
        "A NF-e 502 desta nota fiscal está em processamento: a nota não pode ser reaberta nem alterada até que o \"Resolve\" "
        "do gerenciador eDoc registre a resposta da SEFAZ. Se ela for autorizada, cancele a NF-e primeiro ou emita uma carta "
        "de correção.");
    // SetUp does not clear the NF-e table, so the test removes its own row before inserting it. It
    // uses another key than the neighbouring tests for the same reason.
    S("DELETE FROM erp_nfe.nota_fiscal WHERE id_nota_fiscal = 8822");
    S("INSERT INTO erp_nfe.nota_fiscal (id_nota_fiscal, situacao, tipo_documento, sequencial_nota, numero_documento, serie,"
      " codigo_empresa) VALUES (8822, 'A', 1, 1002, 502, '1', 1)");
    S("UPDATE erp_mat.nota_saida SET id_nota_fiscal = 8822 WHERE sequencial_nota_saida = 1002");
    const QString antes = Retrato();
    TF_Nota_Faturada *p = Painel();
    Vai(p, 1002);
    // The invoice is made current and also selected, because some buttons act on the current row
    // and the release acts on the selection. Without a selection the release would stop earlier,
    // with another message.
    p->SelecionaNota(1002);
    for (const char *situacao : {"A", "P"}) {
        S(QStringLiteral("UPDATE erp_nfe.nota_fiscal SET situacao = '%1' WHERE id_nota_fiscal = 8822").arg(QLatin1String(situacao)));
        // One warning is entered per click and nothing else, so a confirmation asked before the
        // check would break the script. The panel stays open while the state changes in the
        // database, which shows that the state is read at the click.
        for (TSpeedButton *b : {p->b_excluir, p->B_Desfazer, p->SpeedButton1, p->b_Cancelar}) {
            SCOPED_TRACE(std::string(situacao) + " " + b->objectName().toStdString());
            dialogs.expectMessage(*situacao == 'A' ? autorizada : processando).withType(mtWarning);
            EXPECT_THROW(b->Click(), EAbort);
            EXPECT_EQ(Retrato(), antes);
        }
    }
}

// An invoice under an authorised NF-e, or one sent and awaiting its answer, is changed by no road
// of the panel: "Modifica" and "Alterar Volumes" do not open, and an editor opened before the
// NF-e went out refuses each of its buttons and its saves. Each time the clerk reads why, and the
// invoice, its items, discounts, titles, tax lines and weighings are as they were. (Invoice 502:
// 50.25 billed; its item priced at 2.50 less 10 % on 25 kg would make it 56.25.)
TEST_F(NotasTest, NoRoadChangesAnInvoiceUnderAnAuthorisedOrPendingNFe)
{
    const QString autorizada = QStringLiteral(
        "A NF-e 502 desta nota fiscal está autorizada: a nota não pode ser reaberta nem alterada. Para corrigi-la, cancele a "
        "NF-e primeiro ou emita uma carta de correção.");
    const QString processando = QStringLiteral(
        "A NF-e 502 desta nota fiscal está em processamento: a nota não pode ser reaberta nem alterada até que o \"Resolve\" "
        "do gerenciador eDoc registre a resposta da SEFAZ. Se ela for autorizada, cancele a NF-e primeiro ou emita uma carta "
        "de correção.");
    S("DELETE FROM erp_nfe.nota_fiscal WHERE id_nota_fiscal = 8812");
    S("INSERT INTO erp_nfe.nota_fiscal (id_nota_fiscal, situacao, tipo_documento, sequencial_nota, numero_documento, serie,"
      " codigo_empresa) VALUES (8812, 'D', 1, 1002, 502, '1', 1)");
    S("UPDATE erp_mat.nota_saida SET id_nota_fiscal = 8812, quantidade_volumes = 1 WHERE sequencial_nota_saida = 1002");
    // Gives the item a price whose total, 56.25, differs from the 50.25 stored on the invoice. If
    // any of the tried roads recomputed and saved the totals, the difference would show at once.
    S("UPDATE erp_ven.item_saida_produto SET tipo_unidade_medida = 'P', quantidade = 25, valor_unitario = 2.5, desconto = 10,"
      " sequencial_produto = 700 WHERE id_item_saida_produto = 9002");
    S("INSERT INTO erp_mat.nota_saida_desconto (id_nota_saida_desconto, sequencial_nota_saida, tipo, valor) VALUES"
      " (90001, 1002, 'PR', 1.25)");
    S("INSERT INTO erp_ven.item_saida_produto_lote (id_item_saida_produto_lote, id_item_saida_produto, peso) VALUES (95001, 9002, 25)");
    S("UPDATE erp_ven.condicao_pagamento SET codigo_condicao_pagamento = 'C306090' WHERE sequencial_condicao_pagamento = 5");
    // Widens the common picture by what the editor can touch: totals, volumes, freight, seal, item
    // values, discounts and the number of tax lines.
    auto retrato = [this] {
        return Retrato() + S(" SELECT concat_ws(' | ',"
                             " (SELECT concat_ws(',', valor_total, total_produtos, quantidade_volumes, frete, selo_fiscal)"
                             "   FROM erp_mat.nota_saida WHERE sequencial_nota_saida = 1002),"
                             " (SELECT string_agg(concat_ws(',', id_item_saida_produto, quantidade, peso, valor_unitario,"
                             "   aliquota_icms), ';' ORDER BY id_item_saida_produto) FROM erp_ven.item_saida_produto),"
                             " (SELECT string_agg(concat_ws(',', id_nota_saida_desconto, valor), ';') FROM erp_mat.nota_saida_desconto),"
                             " (SELECT count(*) FROM erp_fis.tributacao_saida))").toString();
    };
    const QString antes = retrato();
    // Switches the state of the NF-e in the database only, as another program would. The open
    // windows are not told, so each check has to look at the stored state.
    auto situacao = [](const char *s) {
        S(QStringLiteral("UPDATE erp_nfe.nota_fiscal SET situacao = '%1' WHERE id_nota_fiscal = 8812").arg(QLatin1String(s)));
    };
    TF_Nota_Faturada *p = Painel();
    Vai(p, 1002);
    // The panel's two roads: neither the editor nor the volumes grid opens.
    for (const char *s : {"A", "P"}) {
        SCOPED_TRACE(s);
        situacao(s);
        const QString &motivo = *s == 'A' ? autorizada : processando;
        for (TSpeedButton *b : {p->b_modifica, p->b_volumes}) {
            SCOPED_TRACE(b->objectName().toStdString());
            dialogs.expectMessage(motivo).withType(mtWarning);
            EXPECT_THROW(b->Click(), EAbort);
            EXPECT_EQ(retrato(), antes);
        }
    }
    // The editor, opened while the NF-e was in typing; the NF-e then goes out.
    situacao("D");
    // The handler is only registered here and runs at the click further down, when the NF-e is in
    // typing and the editor may open. Inside it the state changes to authorised and pending while
    // the window is already open.
    dialogs.expectModal<TF_Faturamento_Nota_Saida>([&](TF_Faturamento_Nota_Saida &d) {
        TQuery &n = p->Q_Nota_Fiscal;
        for (const char *s : {"A", "P"}) {
            SCOPED_TRACE(s);
            situacao(s);
            const QString &motivo = *s == 'A' ? autorizada : processando;
            // Agent, collection type and payment condition are filled in because generating titles
            // checks them first. With one of them missing the click would stop at that warning and
            // not at the NF-e.
            d.Edit_Agente->SetText("5");
            d.Edit_EspecieCobranca->SetText("2");
            d.Edit_Condicao->SetText("C306090");
            // All the editor's buttons that write are tried in one loop: titles, taxes, discounts
            // and items. The picture is compared after each one, so a failure names the button
            // through the trace.
            for (TSpeedButton *b : {d.b_GerarTitulos, d.b_AdicionarTitulos, d.b_ModificarTitulos, d.b_GerarTributacao,
                                    d.b_AdicionaDesconto, d.b_ModificaDesconto, d.b_ExcluiDesconto, d.b_AdicionaItem,
                                    d.b_ModificaItem, d.b_ExcluiItem}) {
                SCOPED_TRACE(b->objectName().toStdString());
                dialogs.expectMessage(motivo).withType(mtWarning);
                EXPECT_THROW(b->Click(), EAbort);
                EXPECT_EQ(retrato(), antes);
            }
            // The totals worked again (56.25) and the volumes typed, then saved: refused.
            d.Atualiza_Totais();
            // The recomputed totals and the typed volumes exist only in the edited row so far.
            // Saving has to refuse them without storing a part.
            n.FieldByName("QUANTIDADE_VOLUMES")->SetAsFloat(3);
            dialogs.expectMessage(motivo).withType(mtWarning);
            EXPECT_THROW(d.Grava(), EAbort);
            EXPECT_EQ(retrato(), antes);
            // A discount or an item posted by hand is not written either.
            d.Q_Desconto_Nota.Edit();
            d.Q_Desconto_Nota.FieldByName("VALOR")->SetAsFloat(9);
            dialogs.expectMessage(motivo).withType(mtWarning);
            EXPECT_THROW(d.Q_Desconto_Nota.Post(), EAbort);
            // A refused post leaves the row in edit with the typed value. The cancel drops it, so
            // the next round and the item check start from what is stored.
            d.Q_Desconto_Nota.Cancel();
            d.Q_Item_Saida.Edit();
            d.Q_Item_Saida.FieldByName("PESO")->SetAsFloat(30);
            dialogs.expectMessage(motivo).withType(mtWarning);
            EXPECT_THROW(d.Q_Item_Saida.Post(), EAbort);
            d.Q_Item_Saida.Cancel();
            EXPECT_EQ(retrato(), antes);
        }
        // The item's own editor, opened in typing as well: its weighing buttons.
        situacao("D");
        // The same late change one level deeper: the item editor opens under an NF-e in typing,
        // and its weighing buttons are tried after the NF-e has been authorised.
        dialogs.expectModal<TF_Faturamento_Nota_Saida_Item>([&](TF_Faturamento_Nota_Saida_Item &i) {
            situacao("A");
            for (TSpeedButton *b : {i.b_AdicionaPesagem, i.b_ExcluiPesagem}) {
                SCOPED_TRACE(b->objectName().toStdString());
                dialogs.expectMessage(autorizada).withType(mtWarning);
                EXPECT_THROW(b->Click(), EAbort);
            }
            d.Q_Item_Saida.Cancel();
            i.Close();
        });
        d.b_ModificaItem->Click();
        EXPECT_EQ(retrato(), antes);
        // Drops the recomputed totals still held by the panel's row, so that closing the editor
        // has nothing left to ask about.
        n.Cancel();
        d.Close();
    });
    situacao("D");
    p->b_modifica->Click();
    EXPECT_EQ(retrato(), antes);
    // Nor the body observation of the selected invoices.
    situacao("P");
    p->SelecionaNota(1002);
    // The observation window opens, since it changes nothing by itself; the refusal comes at OK.
    // The NF-e is in state P by then.
    dialogs.expectModal<TF_AtualizaObservacaoNota>([&](TF_AtualizaObservacaoNota &d) {
        d.Memo1->SetText("Frágil");
        dialogs.expectMessage(processando).withType(mtWarning);
        EXPECT_THROW(d.B_OK->Click(), EAbort);
        d.Close();
    });
    p->SpeedButton2->Click();
    EXPECT_EQ(S("SELECT coalesce(observacoes_corpo, '-') FROM erp_mat.nota_saida WHERE sequencial_nota_saida = 1002"), "-");
    // The seal typed into the list's grid is not written under the NF-e either.
    situacao("A");
    // A seal posted from the list takes yet another way into the invoice, without any button, and
    // is refused at the post like the others.
    p->Q_Nota_Fiscal.Edit();
    p->Q_Nota_Fiscal.FieldByName("selo_fiscal")->SetAsString("SELO-1");
    dialogs.expectMessage(autorizada).withType(mtWarning);
    EXPECT_THROW(p->Q_Nota_Fiscal.Post(), EAbort);
    p->Q_Nota_Fiscal.Cancel();
    EXPECT_EQ(retrato(), antes);
}

// ---- deletion and undo -------------------------------------------------------------------------

TEST_F(NotasTest, DeletingAGeneratedInvoiceRemovesItsTitlesAndLoadListItemsAndFreesItsBatches)
{
    TF_Nota_Faturada *p = Painel();
    Vai(p, 1002);
    // The question is entered before the click; answering it with yes runs the whole deletion, and
    // the list is read again afterwards.
    dialogs.expectMessage("Deseja excluir registro?", mrYes);
    p->b_excluir->Click();
    EXPECT_EQ(S("SELECT count(*) FROM erp_mat.nota_saida WHERE sequencial_nota_saida = 1002"), 0);
    // Titles 61 and 62 belonged to the deleted invoice. Title 60 of invoice 501 has to survive, as
    // do its link and load list item 40 below.
    EXPECT_EQ(S("SELECT string_agg(sequencial_titulo_receber::text, ',' ORDER BY sequencial_titulo_receber) FROM erp_fin.titulo_receber"), "60");
    EXPECT_EQ(S("SELECT string_agg(sequencial_titulo_receber::text, ',') FROM erp_fin.relacionamento_titulo_receber"), "60");
    EXPECT_EQ(S("SELECT string_agg(id_item_romaneio::text, ',') FROM erp_ven.item_romaneio"), "40");
    // Only batch 31, which was distributed to the deleted invoice, changes from 1 to 0. Batch 30
    // stays with invoice 501, and batch 32 was free before.
    EXPECT_EQ(S("SELECT string_agg(id_item_pedido_lote || ':' || distribuido, ',' ORDER BY id_item_pedido_lote) FROM erp_ven.item_pedido_lote").toString(),
              "30:1,31:0,32:0");
    EXPECT_EQ(p->Q_Nota_Fiscal.RecordCount(), 2);
}

// Undoing goes further than deleting: the invoice disappears with its items and titles, and its
// order goes back to state A, so it can be billed again. The button is on for 502 only because it
// has the highest number among the live invoices of the list.
TEST_F(NotasTest, UndoingTheBillingDeletesTheLastInvoiceAndApprovesItsOrder)
{
    TF_Nota_Faturada *p = Painel();
    Vai(p, 1002);
    ASSERT_TRUE(p->B_Desfazer->Enabled());
    dialogs.expectMessage("Deseja desfazer faturamento?", mrYes);
    dialogs.expectMessage("Processamento Concluído!");
    p->B_Desfazer->Click();
    EXPECT_EQ(S("SELECT count(*) FROM erp_mat.nota_saida WHERE sequencial_nota_saida = 1002"), 0);
    EXPECT_EQ(S("SELECT situacao FROM erp_ven.pedido WHERE sequencial_pedido = 11"), "A");
    EXPECT_EQ(S("SELECT count(*) FROM erp_fin.titulo_receber WHERE sequencial_titulo_receber IN (61, 62)"), 0);
    EXPECT_EQ(S("SELECT count(*) FROM erp_ven.item_saida_produto WHERE sequencial_nota_saida = 1002"), 0);
    // The footer is read again after the undo: of 150,25 only the 100,00 of invoice 501 are left.
    EXPECT_EQ(p->L_Valor_Total->Caption(), "100,00");

    // Answering no ends in a silent abort, with no second message.
    dialogs.expectMessage("Deseja desfazer faturamento?", mrNo);
    EXPECT_THROW(p->B_Desfazer->Click(), EAbort);
}

// ---- release for a new print -------------------------------------------------------------------

TEST_F(NotasTest, ReleasingPrintedInvoicesMovesTheirNumberUpAndMakesThemGenerated)
{
    TF_Nota_Faturada *p = Painel();
    Vai(p, 1001);
    // The release works on the selection, not on the current row: being on 1001 is not enough, and
    // an empty selection is refused.
    dialogs.expectMessage("ATENÇÃO: É necessário selecionar a(s) nota(s) !");
    EXPECT_THROW(p->SpeedButton1->Click(), EAbort);
    p->SelecionaNota(1001);
    dialogs.expectMessage("Deseja liberar as Notas Selecionadas para uma nova impressão? ", mrYes);
    dialogs.expectMessage("Processo concluído com sucesso!");
    p->SpeedButton1->Click();
    // 501 becomes 1501, which frees the old number for the next print, and the state goes from
    // printed to generated. The invoice that was not selected keeps both its number and its state.
    EXPECT_EQ(S("SELECT nota_saida || situacao FROM erp_mat.nota_saida WHERE sequencial_nota_saida = 1001"), "1501G");
    EXPECT_EQ(S("SELECT nota_saida || situacao FROM erp_mat.nota_saida WHERE sequencial_nota_saida = 1002"), "502G");
}

// ---- weighings -----------------------------------------------------------------------------------

TEST_F(NotasTest, TheNetWeightFollowsTheStoredWeighings)
{
    auto liquido = [] { return S("SELECT peso_liquido FROM erp_mat.nota_saida WHERE sequencial_nota_saida = 1002").toDouble(); };
    // A key of 0 adds a weighing and the call returns its new key; an existing key changes that
    // weighing. After 10 + 12.5 + 7.5 = 30 the second becomes 2.5, giving 20, and removing the
    // first leaves 10.
    const qint64 a = notas::GravaPesagem(9002, 0, 10.0);
    const qint64 b = notas::GravaPesagem(9002, 0, 12.5);
    notas::GravaPesagem(9002, 0, 7.5);
    EXPECT_DOUBLE_EQ(liquido(), 30.0);
    notas::GravaPesagem(9002, b, 2.5);
    // Adding the new weight on top of the old sum would give 32.5 here. The figure 20 shows that
    // the net weight is summed from the stored rows.
    EXPECT_DOUBLE_EQ(liquido(), 20.0) << "a changed weighing counts once, at its new weight";
    notas::ExcluiPesagem(a);
    EXPECT_DOUBLE_EQ(liquido(), 10.0);
}

// The weighings are compared by number for unit items and by total weight for the others. The
// result is the message to show, empty when they agree.
TEST_F(NotasTest, WeighingsAreCheckedAgainstTheItemQuantity)
{
    struct Caso {
        QList<double> pesos;
        bool porUnidade;
        double quantidade;
        QString erro;
    };
    // No weighings at all pass whatever the quantity. Four weighings match 3.7 units, and 10.0004
    // kg match 10, so neither comparison is exact. The messages show units as whole numbers and
    // weights with three decimals.
    const Caso casos[] = {
        {{}, true, 5, {}},
        {{1, 1, 1, 1}, true, 3.7, {}},
        {{4, 3, 3.0004}, false, 10, {}},
        {{1, 1}, true, 3, "O total de pesagens ( 2 ), não confere com a quantidade do item ( 3 ) !"},
        {{4.5, 3}, false, 7.25, "O total de pesagens ( 7,500 ), não confere com a quantidade do item ( 7,250 ) !"},
    };
    for (const Caso &c : casos) {
        // The check reads all the weighings of the item, so those of the case before have to go.
        S("DELETE FROM erp_ven.item_saida_produto_lote");
        for (double p : c.pesos)
            notas::GravaPesagem(9001, 0, p);
        EXPECT_EQ(notas::VerificaPesagens(9001, c.porUnidade, c.quantidade), c.erro) << c.quantidade;
    }
}

// Arguments: meat-packing company, item sold by weight, quantity, weight, unit price, discount in
// percent. Only when both flags are set does the weight count, 10.5 × 2 = 21; otherwise it is the
// quantity, 3 × 2 = 6, or 5.4 after 10 %.
TEST(NotasValor, TheLineValueIsRoundedToCentsHalfToEven)
{
    EXPECT_DOUBLE_EQ(notas::ValorTotalItem(true, true, 3, 10.5, 2.0, 0), 21.0) << "meat items by weight";
    EXPECT_DOUBLE_EQ(notas::ValorTotalItem(true, false, 3, 10.5, 2.0, 0), 6.0);
    EXPECT_DOUBLE_EQ(notas::ValorTotalItem(false, true, 3, 10.5, 2.0, 10), 5.4) << "others by quantity";
    // 0.125 has an exact binary form and is therefore a true tie: half to even gives 0.12, where
    // rounding half up would give 0.13.
    EXPECT_DOUBLE_EQ(notas::ValorTotalItem(false, false, 1, 0, 0.125, 0), 0.12);
}

// ---- manual invoices --------------------------------------------------------------------------

TEST_F(NotasTest, AManualMeatInvoiceTakesTheNextNumberOfItsSeriesAndNeedsAnOrderOfTheLoadList)
{
    // Series and carrier come from the company's sales parameters and are put into a new invoice.
    // The carrier's number only has to show up again below.
    S("UPDATE erp_ven.parametros SET serie = '1', sequencial_transportadora = 77 WHERE codigo_empresa = 1");
    TF_Nota_Faturada *p = Painel();
    qint64 chave = 0;
    dialogs.expectModal<TF_Faturamento_Nota_Saida>([&](TF_Faturamento_Nota_Saida &d) {
        TQuery &n = p->Q_Nota_Fiscal;
        // The highest number in series 1 is 506, of company 3, which this user may not even see. A
        // number taken from the visible invoices alone would collide with it.
        EXPECT_EQ(n.FieldByName("NOTA_SAIDA")->AsString(), "507") << "the series' highest number over all companies + 1";
        EXPECT_EQ(n.FieldByName("ESPECIE_VOLUMES")->AsString(), "CARNE BOVINA");
        EXPECT_EQ(n.FieldByName("SEQUENCIAL_TRANSPORTADORA")->AsString(), "77");
        EXPECT_EQ(n.FieldByName("SITUACAO")->AsString(), "G");
        EXPECT_FALSE(d.DBEdit_Serie->isEnabled()) << "series and species are fixed for meat-packing invoices";
        // The carrier and volume sections are captioned; each caption's letter reaches its first field.
        const struct { const char *rotulo, *titulo; QWidget *campo; } secoes[] = {
            {"Label_Transporte", "Trans&porte", d.DBEdit_Transportadora},
            {"Label_Volumes", "&Características dos Volumes", d.DBEdit_EspecieVolumes}};
        for (const auto &c : secoes) {
            SCOPED_TRACE(c.rotulo);
            // The labels are looked up by object name. The buddy is the control that receives the
            // focus from the underlined letter in the caption, so the test ties each section title
            // to its first field.
            auto *l = d.findChild<TLabel *>(QString::fromLatin1(c.rotulo));
            ASSERT_NE(l, nullptr);
            EXPECT_EQ(l->Caption(), QString::fromUtf8(c.titulo));
            EXPECT_EQ(l->buddy(), c.campo);
        }
        // The key is already assigned before the first save. It is kept outside the handler so
        // that the stored row can be read after the window has closed.
        chave = n.FieldByName("SEQUENCIAL_NOTA_SAIDA")->AsLargeInt();
        // A new invoice starts without an order, and the check against the load list catches that
        // too. The row stays open after the refusal, so order and client can be filled in and
        // saved in the same window.
        dialogs.expectMessage("O Pedido digitado não consta no Romaneio a ser Faturado !");
        EXPECT_THROW(d.Grava(), EAbort) << "order 0 is not on the load list";
        n.FieldByName("SEQUENCIAL_PEDIDO")->SetAsLargeInt(11);
        n.FieldByName("CODIGO_CLIENTE")->SetAsLargeInt(50);
        d.Grava();
        d.Close();
    });
    p->b_Adiciona->Click();
    // The invoice is tied to the load list and company at the desk without anybody typing them,
    // and its emission is stored as a day without a time of day.
    EXPECT_EQ(S(QStringLiteral("SELECT concat_ws(' ', nota_saida, situacao, sequencial_romaneio, codigo_empresa, especie, serie,"
                               " sequencial_transportadora, to_char(data_emissao, 'HH24:MI')) FROM erp_mat.nota_saida"
                               " WHERE sequencial_nota_saida = %1").arg(chave)).toString(),
              "507 G 100 1 NF 1 77 00:00");
    // The mark for a row being added must be cleared after the save, or a later change would be
    // treated as a new invoice.
    EXPECT_EQ(p->novo_registro, 0);
    EXPECT_EQ(p->Q_Nota_Fiscal.RecordCount(), 4);
    EXPECT_EQ(p->Q_Nota_Fiscal.FieldByName("DUPLICATA")->AsString(), "Sim") << "order 11 is collected in portfolio";
}

// The number is only suggested when the window opens and is not reserved. So it has to be checked
// again at the save, when another clerk may have used it.
TEST_F(NotasTest, AManualInvoiceNumberTakenMeanwhileIsRefusedAtTheSave)
{
    S("UPDATE erp_ven.parametros SET serie = '1' WHERE codigo_empresa = 1");
    TF_Nota_Faturada *p = Painel();
    dialogs.expectModal<TF_Faturamento_Nota_Saida>([&](TF_Faturamento_Nota_Saida &d) {
        TQuery &n = p->Q_Nota_Fiscal;
        ASSERT_EQ(n.FieldByName("NOTA_SAIDA")->AsString(), "507");
        // Another clerk saves number 507 of series 1 in the meantime.
        S("INSERT INTO erp_mat.nota_saida (sequencial_nota_saida, codigo_empresa, nota_saida, serie, situacao, sequencial_romaneio)"
          " VALUES (1010, 2, 507, '1', 'G', 200)");
        n.FieldByName("SEQUENCIAL_PEDIDO")->SetAsLargeInt(11);
        // The number was taken by company 2, yet the save for company 1 is refused: within a
        // series a number counts for all companies. The typed values are kept, so a new number is
        // all the clerk has to enter.
        EXPECT_THROW(d.Grava(), Exception);
        EXPECT_NE(n.State(), dsBrowse) << "the row stays in edit with the user's values";
        n.FieldByName("NOTA_SAIDA")->SetAsLargeInt(508);
        d.Grava();
        d.Close();
    });
    p->b_Adiciona->Click();
    // The filter on load list 100 sets this invoice apart from the other clerk's, which lies on
    // list 200.
    EXPECT_EQ(S("SELECT count(*) FROM erp_mat.nota_saida WHERE nota_saida = 508 AND sequencial_romaneio = 100"), 1);
    EXPECT_FALSE(database->InTransaction());
}

// The panel allows a new row only when its own add button has prepared one. Any other insert, for
// instance from the grid, is aborted without a message and leaves the dataset browsing.
TEST_F(NotasTest, AnInsertNotStartedByAddIsRefusedSilently)
{
    TF_Nota_Faturada *p = Painel();
    EXPECT_THROW(p->Q_Nota_Fiscal.Append(), EAbort);
    EXPECT_EQ(p->Q_Nota_Fiscal.State(), dsBrowse);
}

TEST_F(NotasTest, ChangingAnInvoiceRecomputesItsTotalsFromItemsAndDiscounts)
{
    S("UPDATE erp_ven.item_saida_produto SET tipo_unidade_medida = 'P', valor_unitario = 2.5, desconto = 10 WHERE id_item_saida_produto = 9002");
    // Two kinds of discount: the promotional 1.25 lowers the total, 56.25 - 1.25 = 55, while the
    // special one of 100 has no effect for this company. The large amount makes a mistake
    // impossible to overlook.
    S("INSERT INTO erp_mat.nota_saida_desconto (id_nota_saida_desconto, sequencial_nota_saida, tipo, valor) VALUES"
      " (90001, 1002, 'PR', 1.25), (90002, 1002, 'ES', 100)");
    TF_Nota_Faturada *p = Painel();
    Vai(p, 1002);
    dialogs.expectModal<TF_Faturamento_Nota_Saida>([&](TF_Faturamento_Nota_Saida &d) {
        EXPECT_TRUE(d.DBEdit1->ReadOnly()) << "the number is fixed once the invoice exists";
        d.Atualiza_Totais();
        d.Grava();
        d.Close();
    });
    p->b_modifica->Click();
    // 25 kg × (2.50 − 10%) = 56.25; the special discount does not lower a meat-packing invoice.
    EXPECT_EQ(S("SELECT total_produtos::float8 || ' ' || valor_total::float8 || ' ' || quantidade_volumes FROM erp_mat.nota_saida"
                " WHERE sequencial_nota_saida = 1002").toString(), "56.25 55 1");
}

// Tax lines: ICMS per operation nature and rate (the reduced part exempt), the substitution of an
// ICMS group with a margin, IPI at the product's rate; the meat-packing total adds IPI and
// substitution, and the layouts read the same sums.
TEST_F(NotasTest, TaxLinesAreComputedByTheInvoicingPackageAndEnterTheTotalsAndThePrint)
{
    // The natures give the tax lines and the header their descriptions. Items store a code as
    // 5.101, here it is 5101, so the lookup has to match both spellings.
    S("INSERT INTO erp_mat.natureza_operacao (codigo_natureza_operacao, tipo_natureza, descricao) VALUES"
      " (5101, 'S', 'Venda de produção do estabelecimento'), (5102, 'S', 'Venda de mercadoria') ON CONFLICT DO NOTHING");
    S("UPDATE erp_ven.produto SET aliquota_ipi = 5 WHERE sequencial_produto = 700");
    S("UPDATE erp_ven.item_grupo_icms SET margem_substituicao = 30, aliquota_icms_interna = 17 WHERE sequencial_grupo_icms = 9");
    // 25 kg × 10,00 = 250,00 at 12% with 20% reduction; 3 units × 10,00 = 30,00 without ICMS.
    S("UPDATE erp_ven.item_saida_produto SET sequencial_produto = 700, tipo_unidade_medida = 'P', valor_unitario = 10, desconto = 0,"
      " aliquota_icms = 12, aliquota_reducao = 20, codigo_natureza_operacao = 5.101 WHERE id_item_saida_produto = 9002");
    S("INSERT INTO erp_ven.item_saida_produto (id_item_saida_produto, sequencial_nota_saida, sequencial_produto, quantidade,"
      " valor_unitario, tipo_unidade_medida, desconto, aliquota_icms, codigo_natureza_operacao) VALUES"
      " (9003, 1002, 701, 3, 10, 'U', 0, 0, 5.102)");
    // An old line with an odd base of 999. The editor shows it when it opens, and it has to be
    // gone after the taxes are computed.
    S("INSERT INTO erp_fis.tributacao_saida (sequencial_nota_saida, tipo_imposto, tipo_tributacao, base_calculo) VALUES (1002, 1, 3, 999)");
    TF_Nota_Faturada *p = Painel();
    Vai(p, 1002);
    // ICMS on 80 % of 250 is 200 × 12 % = 24, with the other 50 exempt. Substitution: 250 plus the
    // 30 % margin is 325, at 17 % that is 55,25, less 250 × 12 % = 30, leaving 25,25. IPI is 250 ×
    // 5 % = 12,50. The substitution line has no rate, hence the two blanks.
    const QStringList esperadas = {"ICMS Tributado 5,101 200,00 12,0000 24,00", "ICMS Isentas 5,101 50,00 0,0000 0,00",
                                   "ICMS Isentas 5,102 30,00 0,0000 0,00", "ICMS Substituição 5,101 325,00  25,25",
                                   "IPI Tributado 5,101 250,00 5,0000 12,50"};
    dialogs.expectModal<TF_Faturamento_Nota_Saida>([&](TF_Faturamento_Nota_Saida &d) {
        EXPECT_EQ(d.Q_Tributacao_Saida.RecordCount(), 1) << "the stored lines are shown";
        // The second round must give the same five lines. If the old ones were kept, the list
        // would double.
        for (int vez = 0; vez < 2; ++vez) {  // computed again, the lines are replaced
            d.b_GerarTributacao->Click();
            QStringList linhas;
            for (d.Q_Tributacao_Saida.First(); !d.Q_Tributacao_Saida.Eof(); d.Q_Tributacao_Saida.Next()) {
                QStringList l;
                for (const char *c : {"DESCRICAO_IMPOSTO", "DESCRICAO_TRIBUTACAO", "CODIGO_NATUREZA_OPERACAO", "BASE_CALCULO", "ALIQUOTA",
                                      "IMPOSTO_DEBITADO"})
                    l << d.Q_Tributacao_Saida.FieldByName(QString::fromLatin1(c))->DisplayText();
                linhas << l.join(' ');
            }
            EXPECT_EQ(linhas, esperadas);
        }
        // The natures of all items are joined into one field of the invoice, while the description
        // comes out cut to its first 20 characters.
        EXPECT_EQ(p->Q_Nota_Fiscal.FieldByName("CODIGO_NATUREZA_OPERACAO")->AsString(), "5.101/5.102");
        EXPECT_EQ(p->Q_Nota_Fiscal.FieldByName("DESCRICAO_NATUREZA_OPERACAO")->AsString(), "Venda de produção do");
        // Products 280,00 + IPI 12,50 + substitution 25,25; freight only for a fixed-freight category.
        p->Q_Nota_Fiscal.FieldByName("FRETE")->SetAsFloat(40);
        d.Atualiza_Totais();
        // The 40,00 of freight are entered but do not count yet. Only with the category's fixed
        // freight flag does the total rise by them, to 357,75.
        EXPECT_DOUBLE_EQ(p->Q_Nota_Fiscal.FieldByName("VALOR_TOTAL")->AsFloat(), 317.75);
        S("UPDATE erp_ven.categoria_pedido SET frete_valor_fixo = 1 WHERE sequencial_categoria_pedido = 1");
        d.Atualiza_Totais();
        EXPECT_DOUBLE_EQ(p->Q_Nota_Fiscal.FieldByName("VALOR_TOTAL")->AsFloat(), 357.75);
        S("UPDATE erp_ven.categoria_pedido SET frete_valor_fixo = NULL");
        // Other companies: the freight, but under METODO_D not; the items' IPI and substitution
        // always, as the NF-e's total adds them (vNF = vProd - vDesc + vST + vIPI + vFrete):
        // 280,00 + 12,50 + 25,25 + 40,00 = 357,75, and without the freight 317,75.
        p->Q_Nota_Fiscal.FieldByName("CODIGO_EMPRESA")->SetAsInteger(2);
        d.Atualiza_Totais();
        EXPECT_DOUBLE_EQ(p->Q_Nota_Fiscal.FieldByName("VALOR_TOTAL")->AsFloat(), 357.75);
        S("UPDATE erp.config_erp SET calculo_faturamento = 'METODO_D'");
        d.Atualiza_Totais();
        EXPECT_DOUBLE_EQ(p->Q_Nota_Fiscal.FieldByName("VALOR_TOTAL")->AsFloat(), 317.75);
        S("UPDATE erp.config_erp SET calculo_faturamento = 'METODO_A'");
        // Cancelling drops the edited invoice row, with its company changed for the test. The tax
        // lines were stored by the button itself and survive, and the print below reads them.
        d.Cancela();
        d.Close();
    });
    p->b_modifica->Click();
    TQuery &q = p->Q_Imprime_Nota;
    q.Close();
    // sql_impressao ends inside its WHERE clause, so the caller narrows it by appending further
    // conditions. The layouts build on the same statement.
    q.SQL.SetText(p->sql_impressao + QStringLiteral(" AND n.sequencial_nota_saida = 1002"));
    q.Open();
    QStringList impostos;
    for (const char *c : {"CODIGO_NATUREZA_OPERACAO", "BASE_ICMS", "IMPOSTO_ICMS", "VALOR_TOTAL_IPI", "BASE_ICMS_SUBSTITUICAO",
                          "IMPOSTO_ICMS_SUBSTITUICAO"})
        impostos << q.FieldByName(QString::fromLatin1(c))->AsString();
    EXPECT_EQ(impostos.join('|'), "5.101/5.102|200|24|12,5|325|25,25");
    // Deleting the invoice takes its tax lines along.
    notas::ExcluiNotaSaida(1002, QStringLiteral("FRIG"), notas::Romaneio{100, 0, QString()});
    EXPECT_EQ(S("SELECT count(*) FROM erp_fis.tributacao_saida"), 0);
}

// The print's header sums each invoice's own tax lines: ICMS base and tax of the taxed lines
// (tributação 1), substitution base and tax (5), IPI (imposto 2); a line of another ICMS taxation
// enters none, an empty amount counts as nothing, and an invoice without lines reads zeros. Its
// natures are its items' distinct codes, lowest first, with their descriptions.
TEST_F(NotasTest, ThePrintHeaderSumsEachInvoicesOwnTaxLinesAndListsItsNatures)
{
    S("INSERT INTO erp_mat.natureza_operacao (codigo_natureza_operacao, tipo_natureza, descricao) VALUES"
      " (5101, 'S', 'Venda de produção do estabelecimento'), (6101, 'S', 'Venda fora do estado') ON CONFLICT DO NOTHING");
    S("UPDATE erp_ven.item_saida_produto SET codigo_natureza_operacao = 6101 WHERE id_item_saida_produto = 9001");
    // Invoice 1001 now has items with 6101 twice, 5.101 once and one without a nature. The header
    // must name each code once, lowest first, and pass over the empty one.
    S("INSERT INTO erp_ven.item_saida_produto (id_item_saida_produto, sequencial_nota_saida, quantidade, peso, codigo_natureza_operacao)"
      " VALUES (9003, 1001, 1, 1, 5.101), (9004, 1001, 1, 1, 6101), (9005, 1001, 1, 1, NULL), (9006, 1004, 1, 1, 5101)");
    // The lines are chosen so that each sum would be wrong if a filter were missing: two taxed
    // ICMS lines, one substitution, two IPI lines of different taxations, and one ICMS line of
    // taxation 2 that belongs to none of the sums.
    S("INSERT INTO erp_fis.tributacao_saida (sequencial_nota_saida, tipo_imposto, tipo_tributacao, base_calculo, imposto_debitado) VALUES"
      " (1001, 1, 1, 100.00, 12.00), (1001, 1, 1, 50.00, 3.50), (1001, 1, 5, 80.00, 14.40), (1001, 2, 1, 10.00, 1.00),"
      " (1001, 2, 5, 20.00, 2.00), (1001, 1, 2, 30.00, 3.60),"
      " (1004, 1, 1, 40.00, 0.00), (1004, 1, 5, 1.00, NULL)");
    struct Caso {
        qint64 nota;
        const char *naturezas, *descricoes, *baseIcms, *icms, *ipi, *baseSubstituicao, *substituicao, *destaca;
    } casos[] = {
        // 100 + 50; 12 + 3,50; IPI 1 + 2; the line of taxation 2 left out.
        {1001, "5.101/6101", "Venda de produção do estabelecimento/Venda fora do estado", "150", "15,5", "3", "80", "14,4", "1"},
        {1002, "", "", "0", "0", "0", "0", "0", "0"},
        {1004, "5101", "Venda de produção do estabelecimento", "40", "0", "0", "1", "0", "0"},
    };
    TF_Nota_Faturada *p = Painel();
    TQuery q;
    // The order by number matters: it brings the rows as 501, 502 and 504, the order of the cases,
    // since the loop below reads the query and the cases side by side.
    q.SQL.SetText(p->sql_impressao + QStringLiteral(" AND n.sequencial_nota_saida IN (1001, 1002, 1004) ORDER BY n.nota_saida"));
    q.Open();
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nota);
        ASSERT_FALSE(q.Eof());
        ASSERT_EQ(q.FieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))->AsLargeInt(), c.nota);
        QStringList lido;
        for (const char *f : {"CODIGO_NATUREZA_OPERACAO", "DESCRICAO_NATUREZA_OPERACAO", "BASE_ICMS", "IMPOSTO_ICMS",
                              "VALOR_TOTAL_IPI", "BASE_ICMS_SUBSTITUICAO", "IMPOSTO_ICMS_SUBSTITUICAO", "DESTACA_ICMS"})
            lido << q.FieldByName(QString::fromLatin1(f))->AsString();
        // The last column is 1 only for the invoice whose ICMS tax is above zero. Invoice 1004 has
        // a taxed base of 40 but a tax of 0, and reads 0.
        EXPECT_EQ(lido, QStringList({QString::fromUtf8(c.naturezas), QString::fromUtf8(c.descricoes), c.baseIcms, c.icms, c.ipi,
                                     c.baseSubstituicao, c.substituicao, c.destaca}));
        q.Next();
    }
    // The query must end with the last case: a join on tax lines or items that multiplied the
    // invoices would leave rows over.
    EXPECT_TRUE(q.Eof());
}

// An item changed in the editor keeps the value it now has, which the invoice's NF-e carries as
// vProd, and the invoice's total and the items' shares of its discount follow it. Item 9002
// (billed at 62.50, 25 kg x 2.50) is changed to 30 kg: 30 x 2.50 = 75.00; a discount of 1.00 of
// the invoice lies on its only item; total 75.00 - 1.00 = 74.00.
TEST_F(NotasTest, AnItemChangedInTheEditorKeepsItsNewValueForTheInvoiceAndItsNFe)
{
    S("UPDATE erp.config_erp SET calculo_faturamento = 'METODO_C'");  // no weighings asked
    // The item starts with the stored value of its old weight, 62.50. The new value can therefore
    // only come from the editor.
    S("UPDATE erp_ven.item_saida_produto SET sequencial_produto = 700, tipo_unidade_medida = 'P', valor_unitario = 2.5,"
      " desconto = 0, valor_total = 62.50 WHERE id_item_saida_produto = 9002");
    S("INSERT INTO erp_mat.nota_saida_desconto (id_nota_saida_desconto, sequencial_nota_saida, tipo, valor) VALUES (90003, 1002, 'PR', 1)");
    TF_Nota_Faturada *p = Painel();
    Vai(p, 1002);
    dialogs.expectModal<TF_Faturamento_Nota_Saida>([&](TF_Faturamento_Nota_Saida &d) {
        // Two windows are nested, so the item's handler is entered inside the editor's, before the
        // click that opens it. Saving the item does not save the invoice; that takes the second
        // Grava.
        dialogs.expectModal<TF_Faturamento_Nota_Saida_Item>([&](TF_Faturamento_Nota_Saida_Item &i) {
            d.Q_Item_Saida.FieldByName("PESO")->SetAsFloat(30);
            i.Grava();
            i.Close();
        });
        d.b_ModificaItem->Click();
        d.Grava();
        d.Close();
    });
    p->b_modifica->Click();
    S("UPDATE erp.config_erp SET calculo_faturamento = 'METODO_A'");
    EXPECT_EQ(S("SELECT valor_total::text FROM erp_ven.item_saida_produto WHERE id_item_saida_produto = 9002").toString(), "75.00");
    // The discount is spread over the items by the save of the invoice. With only one item the
    // whole 1.00 falls on it.
    EXPECT_EQ(S("SELECT valor_desconto_rateado::text FROM erp_ven.item_saida_produto WHERE id_item_saida_produto = 9002").toString(), "1.00");
    EXPECT_EQ(S("SELECT concat_ws(' ', total_produtos::numeric(15,2), valor_total::numeric(15,2)) FROM erp_mat.nota_saida"
                " WHERE sequencial_nota_saida = 1002").toString(), "75.00 74.00");
}

// A freight typed in the editor enters the total shown at once, but the invoice's stored total and
// its items' freight shares change only with the save: closing without saving leaves them as they
// were. Item 9002 (25 kg x 2.50 = 62.50) is the invoice's only item; the category charges a fixed
// freight, so the saved total is 62.50 + 7.50 = 70.00 and the whole 7.50 lies on the item.
TEST_F(NotasTest, AFreightTypedInTheEditorIsWrittenWithTheSaveOnly)
{
    S("UPDATE erp_ven.item_saida_produto SET sequencial_produto = 700, tipo_unidade_medida = 'P', valor_unitario = 2.5,"
      " desconto = 0, peso = 25, valor_total = 62.50 WHERE id_item_saida_produto = 9002");
    S("UPDATE erp_ven.categoria_pedido SET frete_valor_fixo = 1 WHERE sequencial_categoria_pedido = 1");
    S("UPDATE erp_mat.nota_saida SET frete = 0, valor_total = 62.50 WHERE sequencial_nota_saida = 1002");
    // The case without a save comes first, so the second one still starts from the untouched row.
    // Each holds the expected freight, total and item share; the dash means that no share has been
    // stored.
    const struct {
        bool grava;
        const char *gravado;  // frete, valor_total, the item's share
    } casos[] = {{false, "0.00 62.50 -"}, {true, "7.50 70.00 7.50"}};
    for (const auto &c : casos) {
        TF_Nota_Faturada *p = Painel();
        Vai(p, 1002);
        dialogs.expectModal<TF_Faturamento_Nota_Saida>([&](TF_Faturamento_Nota_Saida &d) {
            p->Q_Nota_Fiscal.FieldByName("FRETE")->SetAsFloat(7.5);
            // Setting the field from code does not move the focus, so the handler that recomputes
            // the total on leaving the control is called by hand.
            d.DBEdit_Frete->OnExit(d.DBEdit_Frete);
            EXPECT_DOUBLE_EQ(p->Q_Nota_Fiscal.FieldByName("VALOR_TOTAL")->AsFloat(), 70.00) << c.grava;
            // Reads the database while the editor is open and already shows 70.00. This is where a
            // total written too early would be caught.
            EXPECT_EQ(S("SELECT concat_ws(' ', n.frete::numeric(15,2), n.valor_total::numeric(15,2), coalesce(i.valor_frete_rateado::text, '-'))"
                        " FROM erp_mat.nota_saida n JOIN erp_ven.item_saida_produto i ON i.sequencial_nota_saida = n.sequencial_nota_saida"
                        " WHERE n.sequencial_nota_saida = 1002").toString(), "0.00 62.50 -")
                << "nothing is written while the clerk looks at the screen";
            if (c.grava)
                d.Grava();
            else
                dialogs.expectMessage("Dados alterados. Deseja gravar o registro?", mrNo);
            // Closing with changes asks whether to save them. The answer no was entered just
            // above, and only for the case that does not save, since after a save there is nothing
            // to ask.
            d.Close();
        });
        p->b_modifica->Click();
        EXPECT_EQ(S("SELECT concat_ws(' ', n.frete::numeric(15,2), n.valor_total::numeric(15,2), coalesce(i.valor_frete_rateado::text, '-'))"
                    " FROM erp_mat.nota_saida n JOIN erp_ven.item_saida_produto i ON i.sequencial_nota_saida = n.sequencial_nota_saida"
                    " WHERE n.sequencial_nota_saida = 1002").toString(), c.gravado) << c.grava;
    }
}

TEST_F(NotasTest, AnItemIsAddedWithItsWeighingsAndTheInvoiceFollowsThem)
{
    TF_Nota_Faturada *p = Painel();
    Vai(p, 1002);
    dialogs.expectModal<TF_Faturamento_Nota_Saida>([&](TF_Faturamento_Nota_Saida &d) {
        dialogs.expectModal<TF_Faturamento_Nota_Saida_Item>([&](TF_Faturamento_Nota_Saida_Item &i) {
            TQuery &item = d.Q_Item_Saida;
            EXPECT_EQ(item.FieldByName("TIPO_UNIDADE_MEDIDA")->AsString(), "P") << "a new item starts as a weight item";
            // Entering the code is enough to identify the product. Its nature and ICMS rate are
            // taken from its ICMS group at the save, as the stored row shows at the end.
            item.FieldByName("CODIGO_PRODUTO")->SetAsString("P700");
            item.FieldByName("QUANTIDADE")->SetAsFloat(20);
            item.FieldByName("PESO")->SetAsFloat(20);
            item.FieldByName("VALOR_UNITARIO")->SetAsFloat(3);
            dialogs.expectInput("Peso", "12");
            // A weighing hangs on the stored item, so a new item has to be written before its
            // first weighing.
            i.b_AdicionaPesagem->Click();  // saves the item first
            dialogs.expectMessage("O total de pesagens ( 12,000 ), não confere com a quantidade do item ( 20,000 ) !").withType(mtError);
            // At this point 12 of 20 kg are weighed. The item window cannot be left in peace until
            // the second weighing of 8 makes the sums equal.
            EXPECT_THROW(i.Verifica_Pesagens(), EAbort) << "closing the item is refused while its weighings disagree";
            dialogs.expectInput("Peso", "8");
            i.b_AdicionaPesagem->Click();
            i.Close();
        });
        d.b_AdicionaItem->Click();
        EXPECT_EQ(d.Q_Item_Saida.RecordCount(), 2);
        d.Grava();
        d.Close();
    });
    p->b_modifica->Click();
    // The quantities are those typed; nature 5.101 and rate 12 come from group 9. Its empty
    // reduction is stored as 0.
    EXPECT_EQ(S("SELECT concat_ws(' ', quantidade, peso, codigo_natureza_operacao, aliquota_icms, aliquota_reducao)"
                " FROM erp_ven.item_saida_produto WHERE sequencial_produto = 700").toString(), "20 20 5.101 12 0");
    EXPECT_EQ(S("SELECT concat_ws(' ', peso_liquido, total_produtos) FROM erp_mat.nota_saida WHERE sequencial_nota_saida = 1002").toString(),
              "45 60") << "25 kg of the item without weighings and the 20 kg weighed; 20 kg × 3,00";
}

// Discounts are rows of their own, posted at once and not together with the invoice. The total
// follows each change in the open editor but is stored only by the save.
TEST_F(NotasTest, DiscountsAreWrittenAtOnceAndLowerTheTotal)
{
    TF_Nota_Faturada *p = Painel();
    Vai(p, 1002);
    dialogs.expectModal<TF_Faturamento_Nota_Saida>([&](TF_Faturamento_Nota_Saida &d) {
        TQuery &desconto = d.Q_Desconto_Nota;
        // The clerk chooses a description and the type code follows from it: "Concedido" gives CO,
        // "Bonificação" gives TR. Until then a new row has the type PR.
        for (const char *descricao : {"Concedido", "Bonificação"}) {
            d.b_AdicionaDesconto->Click();
            EXPECT_EQ(desconto.FieldByName("TIPO")->AsString(), "PR");
            desconto.FieldByName("DESCRICAO_TIPO")->SetAsString(QString::fromUtf8(descricao));
            desconto.FieldByName("VALOR")->SetAsFloat(2.5);
            desconto.Post();
        }
        EXPECT_EQ(S("SELECT string_agg(tipo || ' ' || valor, ',' ORDER BY id_nota_saida_desconto) FROM erp_mat.nota_saida_desconto"
                    " WHERE sequencial_nota_saida = 1002").toString(), "CO 2.5,TR 2.5")
            << "written before the invoice is saved; a description other than the first three is an exchange";
        EXPECT_DOUBLE_EQ(p->Q_Nota_Fiscal.FieldByName("VALOR_TOTAL")->AsFloat(), -5.0) << "the item has no price";
        dialogs.expectMessage("Deseja excluir registro?", mrYes);
        // Removes one of the two discounts after the question, so the total rises from -5.0 to
        // -2.5. Negative totals are possible here because the item has no price.
        d.b_ExcluiDesconto->Click();
        EXPECT_DOUBLE_EQ(p->Q_Nota_Fiscal.FieldByName("VALOR_TOTAL")->AsFloat(), -2.5);
        d.Grava();
        d.Close();
    });
    p->b_modifica->Click();
    EXPECT_EQ(S("SELECT count(*) FROM erp_mat.nota_saida_desconto WHERE sequencial_nota_saida = 1002"), 1);
    EXPECT_EQ(S("SELECT valor_total FROM erp_mat.nota_saida WHERE sequencial_nota_saida = 1002").toString(), "-2.5");
}

TEST_F(NotasTest, TitlesAreGeneratedForTheInstalmentsOfThePaymentCondition)
{
    // Generating is only offered while the invoice has no titles, so the links of the two prepared
    // ones are removed.
    S("DELETE FROM erp_fin.relacionamento_titulo_receber WHERE sequencial_nota_saida = 1002");
    S("UPDATE erp_ven.condicao_pagamento SET codigo_condicao_pagamento = 'C306090' WHERE sequencial_condicao_pagamento = 5");
    S("UPDATE erp_mat.nota_saida SET data_emissao = DATE '2026-03-03', sequencial_condicao_pagamento = 5 WHERE sequencial_nota_saida = 1002");
    TF_Nota_Faturada *p = Painel();
    Vai(p, 1002);
    dialogs.expectModal<TF_Faturamento_Nota_Saida>([&](TF_Faturamento_Nota_Saida &d) {
        EXPECT_EQ(d.Edit_Condicao->Text(), "C306090");
        d.Edit_Condicao->SetText("0");
        struct Caso {
            const char *agente, *especie, *condicao, *mensagem;
        };
        // Each case leaves out one of the three entries and fills the other two, so the message
        // shows which check stopped it. A collection type or condition of 0 counts as not filled
        // in.
        const Caso casos[] = {
            {"", "2", "C306090", "Agente de Vendas deve ser informado!"},
            {"5", "0", "C306090", "Espécie de cobrança deve ser informada!"},
            {"5", "2", "0", "Condição de Pagamento deve ser informada!"},
        };
        for (const Caso &c : casos) {
            d.Edit_Agente->SetText(c.agente);
            d.Edit_EspecieCobranca->SetText(c.especie);
            d.Edit_Condicao->SetText(c.condicao);
            dialogs.expectMessage(QString::fromUtf8(c.mensagem)).withType(mtWarning);
            EXPECT_THROW(d.b_GerarTitulos->Click(), EAbort) << c.mensagem;
        }
        d.Edit_Condicao->SetText("XX");
        dialogs.expectMessage("Condição de Pagamento não cadastrada!");
        // An unknown condition gives a message but no abort, in contrast to a missing one. No
        // titles come of it, since the next click still finds the button ready and makes three.
        d.b_GerarTitulos->Click();
        d.Edit_Condicao->SetText("C306090");
        d.b_GerarTitulos->Click();
        EXPECT_EQ(d.Q_Titulos.RecordCount(), 3);
        EXPECT_FALSE(d.b_GerarTitulos->isEnabled()) << "with titles present no more are generated";
        d.Close();
    });
    p->b_modifica->Click();
    // 50.25 in three equal parts is 16.75 each, due 30, 60 and 90 days after emission. The join
    // also checks that the titles hang on invoice and order and carry the agent and collection
    // type typed in the tab.
    EXPECT_EQ(S("SELECT string_agg(numero_titulo || ' ' || to_char(data_vencimento, 'DD/MM/YYYY') || ' ' || valor, ', '"
                " ORDER BY numero_titulo) FROM erp_fin.titulo_receber t JOIN erp_fin.relacionamento_titulo_receber r"
                " USING (sequencial_titulo_receber) WHERE r.sequencial_nota_saida = 1002 AND r.sequencial_pedido = 11"
                " AND t.codigo_representante = 5 AND t.id_especie_cobranca = 2").toString(),
              "502-1 02/04/2026 16.75, 502-2 02/05/2026 16.75, 502-3 01/06/2026 16.75");
}

// The latest date decides, and on equal dates the highest key. Client 60 has no history and is
// free. 62 and 63 each have a block and a release at the same moment: the release has the higher
// key for 62, the block for 63.
TEST_F(NotasTest, AClientIsBlockedByTheLatestEntryOfItsLatestDate)
{
    S("INSERT INTO erp_fin.historico_bloqueio_cliente (id_historico_bloqueio, data, tipo, codigo_cliente) VALUES"
                    " (901, '2026-01-01 10:00', 'B', 61), (902, '2026-02-01 09:00', 'D', 61),"  // released later
                    " (903, '2026-02-01 08:00', 'B', 62), (904, '2026-02-01 08:00', 'D', 62),"  // same date: the highest id
                    " (906, '2026-03-01 08:00', 'B', 63), (905, '2026-03-01 08:00', 'D', 63),"
                    " (907, '2026-01-01 08:00', 'D', 64), (908, '2026-01-05 08:00', 'B', 64)");
    const std::pair<qint64, bool> casos[] = {{60, false}, {61, false}, {62, false}, {63, true}, {64, true}};
    for (const auto &[cliente, bloqueado] : casos)
        EXPECT_EQ(TF_Faturamento_Nota_Saida::ClienteBloqueado(cliente), bloqueado) << cliente;
    // SetUp does not clear this history, so the test takes its own rows out again.
    S("DELETE FROM erp_fin.historico_bloqueio_cliente WHERE id_historico_bloqueio BETWEEN 901 AND 908");
}

TEST_F(NotasTest, TheOrderNumberBringsItsOrderAndCategoryAndABlockedClientIsRefused)
{
    S("UPDATE erp_ven.parametros SET serie = '1' WHERE codigo_empresa = 1");
    // The orders need company and category for this test, as the lookup by number brings the
    // category along.
    S("UPDATE erp_ven.pedido SET codigo_empresa = 1, sequencial_categoria_pedido = 1");
    S("INSERT INTO erp_fin.cliente (codigo_cliente, razao_social) VALUES (51, 'Cliente Bloqueado')");
    S("INSERT INTO erp_fin.historico_bloqueio_cliente (id_historico_bloqueio, data, tipo, codigo_cliente) VALUES"
      " (911, '2026-01-01', 'B', 51)");
    TF_Nota_Faturada *p = Painel();
    dialogs.expectModal<TF_Faturamento_Nota_Saida>([&](TF_Faturamento_Nota_Saida &d) {
        TQuery &n = p->Q_Nota_Fiscal;
        n.FieldByName("NUMERO_PEDIDO")->SetAsInteger(7013);
        dialogs.expectMessage("O Pedido digitado não consta no Romaneio a ser Faturado !!!");
        // The exit handler is called directly, because setting a field from code does not move the
        // focus. It reads the field, not its sender, so nullptr will do.
        EXPECT_THROW(d.DBEdit_PedidoExit(nullptr), EAbort) << "order 7013 travels on another load list";

        // F3 offers the orders of the desk's load list; the chosen one brings its category.
        dialogs.expectModal<TF_PesquisaGlobal2>([&](TF_PesquisaGlobal2 &l) {
            QStringList oferecidos;
            for (l.Query->First(); !l.Query->Eof(); l.Query->Next())
                oferecidos << l.Query->Fields[0]->AsString();
            // The search is limited to the desk's load list: 7013 of list 200 is missing, while
            // the cancelled order 7012 is still offered.
            EXPECT_EQ(oferecidos, (QStringList{"7010", "7011", "7012"}));
            ASSERT_TRUE(l.Query->Locate(QStringLiteral("Número"), 7011));
            l.B_OK->Click();
        });
        d.b_Pedido->Click();
        EXPECT_EQ(n.FieldByName("SEQUENCIAL_PEDIDO")->AsString(), "11");
        EXPECT_EQ(n.FieldByName("SEQUENCIAL_CATEGORIA_PEDIDO")->AsString(), "1");
        EXPECT_EQ(n.FieldByName("DESCRICAO_CATEGORIA")->AsString(), "Venda");
        EXPECT_FALSE(d.DBEdit_Categoria->isEnabled()) << "the order's category is not changed by hand";

        // Emptying the number also takes back what it had brought: the category returns to 0 and
        // may be chosen by hand again.
        n.FieldByName("NUMERO_PEDIDO")->Clear();
        d.DBEdit_PedidoExit(nullptr);
        EXPECT_EQ(n.FieldByName("SEQUENCIAL_CATEGORIA_PEDIDO")->AsString(), "0");
        EXPECT_TRUE(d.DBEdit_Categoria->isEnabled());
        n.FieldByName("NUMERO_PEDIDO")->SetAsInteger(7011);
        d.DBEdit_PedidoExit(nullptr);
        EXPECT_EQ(n.FieldByName("SEQUENCIAL_PEDIDO")->AsString(), "11");

        n.FieldByName("CODIGO_CLIENTE")->SetAsInteger(51);
        dialogs.expectMessage("Não é possível realizar esta operação com um cliente bloqueado !").withType(mtError);
        // The block is checked as soon as the field is left, not only at the save.
        EXPECT_THROW(d.DBEdit_ClienteExit(nullptr), EAbort);
        // The client search leaves the blocked client out (METODO_C: every client, not only the agent's).
        S("UPDATE erp.config_erp SET calculo_faturamento = 'METODO_C'");
        dialogs.expectModal<TF_PesquisaGlobal2>([&](TF_PesquisaGlobal2 &l) {
            QStringList oferecidos;
            for (l.Query->First(); !l.Query->Eof(); l.Query->Next())
                oferecidos << l.Query->FieldByName(QStringLiteral("Código"))->AsString();
            // Of the two clients only 50 is left, so the blocked 51 cannot be picked from the
            // search either.
            EXPECT_EQ(oferecidos, QStringList{"50"});
            l.Query->First();
            l.B_OK->Click();
        });
        d.b_Cliente->Click();
        EXPECT_EQ(n.FieldByName("CODIGO_CLIENTE")->AsString(), "50");
        EXPECT_EQ(n.FieldByName("RAZAO_SOCIAL")->AsString(), "Açougue Boa Carne Ltda");
        d.Grava();
        d.Close();
    });
    p->b_Adiciona->Click();
    // Number 507 is the next of the series and identifies the new invoice. Order, category and
    // client are those left after all the refused entries.
    EXPECT_EQ(S("SELECT concat_ws(' ', sequencial_pedido, sequencial_categoria_pedido, codigo_cliente) FROM erp_mat.nota_saida"
                " WHERE nota_saida = 507").toString(),
              "11 1 50");
    S("DELETE FROM erp_fin.historico_bloqueio_cliente WHERE id_historico_bloqueio = 911");
    S("DELETE FROM erp_fin.cliente WHERE codigo_cliente = 51");
}

// The condition typed in the titles tab becomes the invoice's own only under two conditions
// together: the order's agent and the client are the same entity, and the commission type is of
// composition 'R'. Each of the other cases breaks one of them.
TEST_F(NotasTest, AMarchantOrdersInvoiceTakesThePaymentConditionOfTheTitlesTab)
{
    S("UPDATE erp_ven.condicao_pagamento SET codigo_condicao_pagamento = 'C306090' WHERE sequencial_condicao_pagamento = 5");
    S("UPDATE erp_fin.cliente SET id_entidade = 500 WHERE codigo_cliente = 50");
    S("INSERT INTO erp_fin.tipo_comissao (id_tipo_comissao, composicao) VALUES (81, 'R'), (82, 'P')");
    struct Caso {
        const char *nome;
        int entidade, tipoComissao;
        const char *condicao;
    } casos[] = {
        {"marchant: the agent is the client, commission composed by the agent", 500, 81, "5"},
        {"agent of another entity", 501, 81, ""},
        {"commission not composed by the agent", 500, 82, ""},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        // The agent is removed and inserted again with the entity and commission type of the case,
        // so only one agent with key 5 exists at a time.
        S("DELETE FROM erp_fin.representante WHERE codigo_representante = 5");
        S(QStringLiteral("INSERT INTO erp_fin.representante (codigo_representante, razao_social, id_entidade, id_tipo_comissao)"
                         " VALUES (5, 'Agente', %1, %2)").arg(c.entidade).arg(c.tipoComissao));
        S("UPDATE erp_ven.pedido SET codigo_representante = 5 WHERE sequencial_pedido = 11");
        // Empties the condition that the first case stored; otherwise the following cases would
        // find it and seem to have written it.
        S("UPDATE erp_mat.nota_saida SET sequencial_condicao_pagamento = NULL WHERE sequencial_nota_saida = 1002");
        TF_Nota_Faturada *p = Painel();
        Vai(p, 1002);
        dialogs.expectModal<TF_Faturamento_Nota_Saida>([&](TF_Faturamento_Nota_Saida &d) {
            EXPECT_EQ(d.Edit_Condicao->Text(), "0");
            d.Edit_Condicao->SetText("C306090");
            d.Grava();
            d.Close();
        });
        p->b_modifica->Click();
        EXPECT_EQ(S("SELECT coalesce(sequencial_condicao_pagamento::text, '') FROM erp_mat.nota_saida WHERE sequencial_nota_saida = 1002")
                      .toString(),
                  c.condicao);
        // The panel is freed within the loop, because each case makes a new one that has to read
        // the changed agent.
        F_Nota_Faturada->Free();
        QCoreApplication::processEvents();
    }
    S("DELETE FROM erp_fin.representante WHERE codigo_representante = 5");
    S("DELETE FROM erp_fin.tipo_comissao WHERE id_tipo_comissao IN (81, 82)");
}

TEST_F(NotasTest, ATitleAddedByHandStartsFromTheInvoiceAndItsTitlesTab)
{
    S("INSERT INTO erp_fin.especie_titulo (sequencial_especie_titulo, codigo_especie, descricao) VALUES (71, 'DM', 'Duplicata')"
      " ON CONFLICT DO NOTHING");
    // The collection type brings the title species and the commitment code along, so choosing type
    // 2 in the tab fills several fields of the new title.
    S("UPDATE erp_fin.especie_cobranca SET sequencial_especie_titulo = 71, codigo_empenho = 3101 WHERE id_especie_cobranca = 2");
    S("UPDATE erp_mat.nota_saida SET data_emissao = DATE '2026-03-03' WHERE sequencial_nota_saida = 1002");
    // Leaves one title linked to the invoice. The next number is then 502-2, the count of linked
    // titles plus one, although the unlinked title 62 still bears that number.
    S("DELETE FROM erp_fin.relacionamento_titulo_receber WHERE sequencial_titulo_receber = 62");
    TF_Nota_Faturada *p = Painel();
    Vai(p, 1002);
    dialogs.expectModal<TF_Faturamento_Nota_Saida>([&](TF_Faturamento_Nota_Saida &d) {
        ASSERT_EQ(d.Q_Titulos.RecordCount(), 1);
        // The agent is required before the title window opens, the same check as for the generated
        // titles.
        d.Edit_Agente->SetText("0");
        d.Edit_EspecieCobranca->SetText("2");
        dialogs.expectMessage("Agente de Vendas deve ser informado!").withType(mtWarning);
        EXPECT_THROW(d.b_AdicionarTitulos->Click(), EAbort);
        d.Edit_Agente->SetText("5");
        dialogs.expectModal<TF_Titulo_Receber_Novo_Detalhe>([&](TF_Titulo_Receber_Novo_Detalhe &t) {
            TDataSet *q = t.MainTable;
            ASSERT_EQ(q->State(), dsInsert);
            QStringList valores;
            for (const char *c : {"CODIGO_CLIENTE", "ORIGEM", "SEQUENCIAL_ESPECIE_TITULO", "CODIGO_ESPECIE", "CODIGO_EMPRESA",
                                  "CODIGO_REPRESENTANTE", "CODIGO_EMPENHO", "ID_ESPECIE_COBRANCA", "VALOR", "NUMERO_TITULO"})
                valores << q->FieldByName(QString::fromLatin1(c))->AsString();
            // Client, origin, company, emission and the total come from the invoice; agent and
            // collection type from the tab; species 71, DM and 3101 from the collection type.
            EXPECT_EQ(valores.join(' '), "50 F 71 DM 1 5 3101 2 50,25 502-2") << "meat invoices: the invoice total, number-counter";
            EXPECT_EQ(q->FieldByName("DATA_EMISSAO")->AsDateTime(), EncodeDate(2026, 3, 3));
            EXPECT_FALSE(t.RG_Origem->isEnabled());
            EXPECT_FALSE(t.B_Novo->isVisible());
            EXPECT_FALSE(t.B_Novo->Enabled());
            // The title is given up before its window closes, so nothing is stored and the list
            // still holds one title when it is read again.
            q->Cancel();
            t.Close();
        });
        d.b_AdicionarTitulos->Click();
        EXPECT_EQ(d.Q_Titulos.RecordCount(), 1) << "the titles are read again";
        d.Close();
    });
    p->b_modifica->Click();
}

// Reads the header statement for a whole load list and compares the columns that are worked out
// and not simply copied: freight code, days, lowest loading order and the data of a client abroad.
TEST_F(NotasTest, TheLayoutsReadEveryHeaderColumnOfTheSelectedInvoices)
{
    S("UPDATE erp_mat.nota_saida SET tipo_frete = 'C', sequencial_condicao_pagamento = 5 WHERE sequencial_nota_saida = 1002");
    S("UPDATE erp_mat.nota_saida SET tipo_frete = 'F' WHERE sequencial_nota_saida = 1001");
    // Order 10 gets loading position 3, order 11 gets 4 and order 12 gets 5. Every line shows 3,
    // the lowest position on the load list, not its own.
    S("UPDATE erp_ven.pedido SET ordem_carregamento = sequencial_pedido - 7 WHERE sequencial_romaneio = 100");
    S("UPDATE erp_fin.cliente SET uf = 'EX' WHERE codigo_cliente = 50");
    TF_Nota_Faturada *p = Painel();
    TQuery &q = p->Q_Imprime_Nota;
    q.Close();
    q.SQL.SetText(p->sql_impressao + QStringLiteral(" AND n.sequencial_romaneio = 100 AND n.codigo_empresa = 1 AND n.situacao <> 'C' ORDER BY n.nota_saida"));
    q.Open();
    // The number of columns is part of what layouts rely on. Adding or dropping a header column
    // means adjusting this figure and checking the layouts.
    EXPECT_EQ(q.FieldCount(), 122);
    QStringList linhas;
    for (q.First(); !q.Eof(); q.Next()) {
        QStringList l;
        for (const char *c : {"NOTA_SAIDA", "TIPO_FRETE", "DIAS", "NUMERO_PEDIDO", "RAZAO_SOCIAL_CLIENTE", "CGC_CLIENTE", "UF_CLIENTE",
                              "MENOR_ORDEM_CARREGAMENTO", "RAMO_ATIVIDADE", "DESCRICAO_CATEGORIA"})
            l << q.FieldByName(QString::fromLatin1(c))->AsString();
        linhas << l.join('|');
    }
    // Freight type C prints as 1, type F and an empty one as 2. The days are 30 + 60 + 90 = 180
    // for the only invoice with a payment condition. The stand-alone 504 appears here because the
    // print does not filter by origin.
    EXPECT_EQ(linhas, (QStringList{"501|2||7010|Açougue Boa Carne Ltda|||3|FRIG|Venda",
                                   "502|1|180|7011|Açougue Boa Carne Ltda|||3|FRIG|Venda",
                                   "504|2||7013|Açougue Boa Carne Ltda|||3|FRIG|Venda"}))
        << "clients abroad print no CNPJ nor state";
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^\\d\\d:\\d\\d:\\d\\d$")).match(q.FieldByName("HORA_SAIDA")->AsString()).hasMatch());
    // The client row is not renewed by SetUp, so its state has to be put back.
    S("UPDATE erp_fin.cliente SET uf = 'SC' WHERE codigo_cliente = 50");
}

// Every query offered to the layouts opens with its parameters and has the columns the layouts read.
TEST_F(NotasTest, ThePrintInterfaceQueriesOpenWithTheColumnsTheLayoutsRead)
{
    TF_Nota_Faturada *p = Painel();
    struct Caso {
        TQuery *q;
        const char *colunas;
    };
    // Lists the columns by query, separated by blanks. They are only looked up, not read, so a
    // query may return no rows and still pass.
    const Caso casos[] = {
        {&p->Q_Item_Nota, "CODIGO_PRODUTO tipo_frete DESCRICAO PESO_LIQUIDO CODIGO_SITUACAO_TRIBUTARIA CODIGO_UNIDADE_MEDIDA QUANTIDADE"
                          " VALOR_UNITARIO TOTAL_ITEM ALIQUOTA_ICMS VALOR_IPI ALIQUOTA_IPI NBM Codigo_Classificacao Classificacao_Fiscal"},
        {&p->Q_Item_Nota_Frig, "TIPO SEQUENCIAL_PRODUTO CODIGO_REPRESENTANTE DESCONTO_SUFRAMA OBSERVACAO_CORPO TIPO_UNIDADE_MEDIDA"
                               " CODIGO_UNIDADE_MEDIDA_FATURAM QUANTIDADE_REGISTROS TOTAL_PRODUTOS"},
        {&p->Q_Item_Nota_Geral, "TIPO DESCRICAO CODIGO_NATUREZA_OPERACAO QUANTIDADE_REGISTROS TOTAL_PRODUTOS"},
        {&p->Q_Item_Nota_Harvesto, "TIPO CODIGO_NATUREZA_OPERACAO"},
        {&p->Q_Item_Nota_MetodoC, "QUANTIDADE_REGISTROS CODIGO_PRODUTO NBM CODIGO_NCM aliquota_ipi valor_ipi total_produtos"},
        {&p->Q_Item_Nota_Valdrino, "OBSERVACAO ID_ITEM_SAIDA_PRODUTO SEQUENCIAL_ITEM_PEDIDO CODIGO_GRUPO NOME_PRODUTO SEQUENCIAL_GRUPO_ICMS"
                                   " VALOR_TOTAL_PRODUTO"},
        {&p->Q_Item_Pedido, "CODIGO_PRODUTO DESCRICAO_GRUPO DESCRICAO_LINHA VALOR_SUBSTITUICAO"},
        {&p->Q_Fatura, "numero_titulo data_vencimento valor"},
        {&p->Q_TituloNota, "TOTAL_TITULOS NUMERO_TITULO VALOR_PARCELA VALOR VENCIMENTO"},
        {&p->Q_Frete, "CODIGO_CLIENTE FRETE ALIQUOTA_ICMS tipo_frete"},
        {&p->Q_Observacao, "OBSERVACAO"},
        {&p->Q_Observacao_MetodoC, "OBSERVACAO"},
        {&p->Q_ObservacaoMarchant, "OBSERVACAO"},
        {&p->Q_Obs_Casmelo, "OBSERVACAO"},
        {&p->Q_Resumo, "CODIGO_NATUREZA_OPERACAO BASE_CALCULO ALIQUOTA IMPOSTO_DEBITADO OBSERVACAO CONTADOR"},
        {&p->Q_PesoNota, "PESO_LIQUIDO PESO_BRUTO"},
        {&p->Q_Nota_Farinha, "total aliquota tipo_frete contador"},
        {&p->Q_VerificaPauta, "preco"},
        {&p->Q_VerificaReducao, "aliquota reducao"},
        {&p->Q_PesquisaEmpresa, "CODIGO_EMPRESA UF_EMPRESA UF_NOTA"},
        {&p->Q_VerificaDistribuicao, "QUANTIDADE"},
        {&p->Q_Impressao_Duplicata_MetodoC, "sequencial_titulo_receber numero_titulo data_vencimento valor nota_saida razao_social uf"},
        {&p->Q_Duplicata_Marchant, "sequencial_titulo_receber numero_titulo data_vencimento valor nota_saida razao_social uf"},
    };
    for (const Caso &c : casos) {
        c.q->Close();
        // Fills the parameters by their names, so a query with a new combination needs no change
        // here: the company is 1, an order 11, the load list 100 and anything else the invoice key
        // 1002. The freight type is the one text parameter.
        for (int i = 0; i < c.q->ParamCount(); ++i) {
            TParam *par = c.q->Params.Items(i);
            if (par->Name().compare(QLatin1String("tipo_frete"), Qt::CaseInsensitive) == 0)
                par->SetAsString(QStringLiteral("C"));
            else
                par->SetAsLargeInt(par->Name().contains(QLatin1String("empresa"), Qt::CaseInsensitive) ? 1
                                   : par->Name().contains(QLatin1String("pedido"), Qt::CaseInsensitive)   ? 11
                                   : par->Name().contains(QLatin1String("romaneio"), Qt::CaseInsensitive) ? 100
                                                                                                         : 1002);
        }
        EXPECT_NO_THROW(c.q->Open()) << c.q->Name().toStdString();
        // A query that did not open is reported per column instead of being asked for its fields.
        for (const QString &coluna : QString::fromLatin1(c.colunas).split(' '))
            EXPECT_TRUE(c.q->Active() && c.q->FindField(coluna)) << c.q->Name().toStdString() << " " << coluna.toStdString();
    }
}

// The printed lines of a meat-packing invoice: its products, then the texts in their kinds.
TEST_F(NotasTest, TheMeatPackingLinesCarryTheProductsDiscountsSealObservationAndDeliveryPlace)
{
    S("UPDATE erp_ven.produto SET descricao_faturamento = 'PICANHA BOVINA RESFRIADA', descricao_exportacao = 'CHILLED RUMP CAP'"
      " WHERE sequencial_produto = 700");
    S("UPDATE erp_ven.item_saida_produto SET sequencial_produto = 700, valor_unitario = 10, quantidade = 2 WHERE id_item_saida_produto = 9002");
    // The weighings add up to 25.1 kg and override the item's own weight and quantity: the printed
    // product line is 25.1 × 10 = 251.
    S("INSERT INTO erp_ven.item_saida_produto_lote (id_item_saida_produto_lote, id_item_saida_produto, peso) VALUES (1, 9002, 12.5), (2, 9002, 12.6)");
    // One discount of each kind. The promotional one has its percentage stored; the granted one
    // has none, and it is worked out as 2.51 / 251 = 1.00 %. The special one is there to show that
    // it prints nothing.
    S("INSERT INTO erp_mat.nota_saida_desconto (id_nota_saida_desconto, sequencial_nota_saida, tipo, valor, percentual) VALUES"
      " (1, 1002, 'PR', 12.55, 5), (2, 1002, 'CO', 2.51, NULL), (3, 1002, 'ES', 1, 1), (4, 1002, 'SP', 1.65, 0.65), (5, 1002, 'IC', 3, NULL)");
    // 150 characters of observation do not fit one line: the first 130 go into the line of kind 4
    // and the remaining 20 into kind 5.
    S("UPDATE erp_mat.nota_saida SET total_produtos = 251, observacoes_corpo = repeat('A', 130) || repeat('B', 20) WHERE sequencial_nota_saida = 1002");
    S("UPDATE erp_ven.romaneio SET numero_lacre = '0' WHERE sequencial_romaneio = 100");
    S("INSERT INTO erp_fin.local_entrega (sequencial_local_entrega, codigo_cliente, endereco, numero, bairro, cidade, cep, uf) VALUES"
      " (7, 50, 'Rod. BR 282', 'km 5', 'Interior', 'Xanxerê', '89820-000', 'SC') ON CONFLICT DO NOTHING");
    // The order's delivery place replaces the client's address in the lines of kinds 8 and 9.
    // Without an agent no line for one is expected.
    S("UPDATE erp_ven.pedido SET sequencial_local_entrega = 7, codigo_representante = NULL WHERE sequencial_pedido = 11");
    TF_Nota_Faturada *p = Painel();
    TQuery &q = p->Q_Item_Nota_Frig;
    q.ParamByName("sequencial_nota_saida")->SetAsLargeInt(1002);
    q.Open();
    QStringList linhas;
    for (q.First(); !q.Eof(); q.Next())
        linhas << QStringLiteral("%1 %2 %3").arg(q.FieldByName("TIPO")->AsString(), q.FieldByName("DESCRICAO")->AsString(),
                                                 q.FieldByName("TOTAL_ITEM")->AsString()).trimmed();
    // The first figure is the kind of line, and it sets the order of printing. Kinds without
    // content leave a gap and no blank line.
    EXPECT_EQ(linhas, (QStringList{"1 PICANHA BOVINA RESFRIADA 251",  // 25,1 kg weighed × 10,00
                                   "2 DESCONTO CONCEDIDO.......:  1.00", "2 DESCONTO PROMOCIONAL.....:  5.00",
                                   "4 " + QString(130, 'A'), "5 " + QString(20, 'B'),
                                   "8 Local de Entrega: Boa Carne Endereco: Rod. BR 282 km 5",
                                   "9 Bairro: Interior Cidade: Xanxerê Cep: 89820-000 UF: SC", "11 ICMS DISPENSADO",
                                   "12 Desconto Referente PIS Suframa: 0.65"}))
        << "the special discount prints no line; a seal '0' is not printed";
    // The number of lines and the product total are repeated on each row, so a layout can read
    // them from wherever it stands.
    EXPECT_EQ(q.FieldByName("QUANTIDADE_REGISTROS")->AsInteger(), 9);
    EXPECT_DOUBLE_EQ(q.FieldByName("TOTAL_PRODUTOS")->AsFloat(), 251.0);
    S("UPDATE erp_fin.cliente SET uf = 'EX' WHERE codigo_cliente = 50");
    // Opens the query again, because the change of the client's state only counts for a new run.
    q.Close();
    q.Open();
    EXPECT_EQ(q.FieldByName("DESCRICAO")->AsString(), "CHILLED RUMP CAP") << "clients abroad get the export description";
    S("UPDATE erp_fin.cliente SET uf = 'SC' WHERE codigo_cliente = 50");
}

// The layouts' write-back: the invoice printed with its number, the order's titles renumbered
// (advances kept), the company's counter moved up only; a failure leaves everything as it was.
TEST_F(NotasTest, TheWriteBackMarksTheInvoiceRenumbersItsTitlesAndNeverMovesTheCounterBack)
{
    // Two more titles of order 11 that have no link to an invoice: an advance, number 63, and an
    // ordinary one whose number has no counter part.
    S("INSERT INTO erp_fin.titulo_receber (sequencial_titulo_receber, numero_titulo, valor, titulo_adiantamento) VALUES"
      " (63, 'AD-9', 5, 1), (64, '900', 1, 0)");
    S("INSERT INTO erp_fin.relacionamento_titulo_receber (sequencial_titulo_receber, sequencial_nota_saida, sequencial_pedido)"
      " VALUES (63, NULL, 11), (64, NULL, 11)");
    S("INSERT INTO erp_ven.conta_corrente_entidade (sequencial_conta_corrente_entidade, sequencial_nota_saida, documento)"
      " VALUES (1, 1002, '502'), (2, 1001, '501')");
    // Without a counter row the first write-back has to create one, and the failed attempt must
    // not leave one behind.
    S("DELETE FROM erp_mat.nota_saida_sequencia");
    TF_Nota_Faturada *p = Painel();
    // Serves all the write-back statements. Not each of them has a company parameter, so that one
    // is looked up first and only set when it exists.
    auto atualiza = [](TQuery &q, double nota, qint64 chave, qint64 pedido) {
        q.ParamByName("nota")->SetAsFloat(nota);
        q.ParamByName("sequencial_nota_saida")->SetAsFloat(chave);
        q.ParamByName("sequencial_pedido")->SetAsFloat(pedido);
        if (TParam *e = q.Params.FindParam("empresa"))
            e->SetAsFloat(1);
        q.ExecSQL();
    };
    auto titulos = [] {
        return S("SELECT string_agg(sequencial_titulo_receber || '=' || numero_titulo, ' ' ORDER BY sequencial_titulo_receber)"
                 " FROM erp_fin.titulo_receber").toString();
    };
    // A failure at the titles leaves the invoice, the order and the counter untouched.
    Falha("titulo_receber");
    // The titles are written after other rows have changed, so the failure there proves that
    // invoice, order and counter are taken back together.
    EXPECT_ANY_THROW(atualiza(p->Q_Atualiza_Nota, 777, 1002, 11));
    Falha("");
    EXPECT_EQ(S("SELECT nota_saida || situacao FROM erp_mat.nota_saida WHERE sequencial_nota_saida = 1002").toString(), "502G");
    EXPECT_EQ(S("SELECT count(*) FROM erp_mat.nota_saida_sequencia"), 0);
    EXPECT_TRUE(S("SELECT data_impressao_nota FROM erp_ven.pedido WHERE sequencial_pedido = 11").isNull());

    atualiza(p->Q_Atualiza_Nota, 777, 1002, 11);
    EXPECT_EQ(S("SELECT concat_ws(' ', nota_saida, situacao, serie) FROM erp_mat.nota_saida WHERE sequencial_nota_saida = 1002").toString(),
              "777 I 1");
    EXPECT_FALSE(S("SELECT data_impressao_nota FROM erp_ven.pedido WHERE sequencial_pedido = 11").isNull());
    // The part after the dash is kept: 502-1 becomes 777-1. A number without a dash, 900, is
    // replaced as a whole. The titles are found through the order, so 64 is included although it
    // has no link to the invoice.
    EXPECT_EQ(titulos(), "60=501-1 61=777-1 62=777-2 63=AD-9 64=777") << "another invoice's title and the advance keep their numbers";
    EXPECT_EQ(S("SELECT sequencia_nota FROM erp_mat.nota_saida_sequencia WHERE codigo_empresa = 1"), 777);
    // Re-printing an older invoice does not move the company's counter back.
    S("UPDATE erp_mat.nota_saida SET situacao = 'G' WHERE sequencial_nota_saida = 1001");
    // Prints invoice 1001 with a number below the counter. Its own title follows, 501-1 to 700-1,
    // but the counter keeps 777, so the next suggested number cannot repeat one already used.
    atualiza(p->Q_Atualiza_Nota, 700, 1001, 10);
    EXPECT_EQ(S("SELECT sequencia_nota FROM erp_mat.nota_saida_sequencia WHERE codigo_empresa = 1"), 777);
    EXPECT_EQ(titulos(), "60=700-1 61=777-1 62=777-2 63=AD-9 64=777");
    // With series and species: advances renumbered too, the current-account entries take the number.
    p->Q_Atualiza_NotaC.ParamByName("serie")->SetAsString("U");
    p->Q_Atualiza_NotaC.ParamByName("especie")->SetAsString("NFE");
    atualiza(p->Q_Atualiza_NotaC, 778, 1002, 11);
    EXPECT_EQ(S("SELECT concat_ws(' ', nota_saida, situacao, serie, especie) FROM erp_mat.nota_saida WHERE sequencial_nota_saida = 1002")
                  .toString(), "778 I U NFE");
    // In contrast to the first statement, the advance 63 is renumbered here as well, from AD-9 to
    // 778-9.
    EXPECT_EQ(titulos(), "60=700-1 61=778-1 62=778-2 63=778-9 64=778");
    // Only the entry tied to invoice 1002 takes the new number; the one of invoice 1001 keeps its
    // document.
    EXPECT_EQ(S("SELECT string_agg(documento, ',' ORDER BY sequencial_conta_corrente_entidade) FROM erp_ven.conta_corrente_entidade").toString(),
              "778,501");
    // Titles only.
    atualiza(p->Q_Atualiza_Titulo, 800, 1002, 11);
    // This statement leaves advances alone again: 63 stays 778-9 while the others move to 800. The
    // invoice keeps 778, as the next check shows.
    EXPECT_EQ(titulos(), "60=700-1 61=800-1 62=800-2 63=778-9 64=800");
    EXPECT_EQ(S("SELECT nota_saida FROM erp_mat.nota_saida WHERE sequencial_nota_saida = 1002"), 778);
    // SetUp clears neither the current-account entries nor the print moment of an order kept
    // elsewhere, so the test removes its own traces.
    S("DELETE FROM erp_ven.conta_corrente_entidade");
    S("UPDATE erp_ven.pedido SET data_impressao_nota = NULL");
}

// The summary by operation nature, the instalments and the titles numbered after the invoice.
TEST_F(NotasTest, TheSummaryAndInstalmentQueriesFollowTheTaxLinesAndTitles)
{
    // Four tax lines, of which only the two of ICMS with taxation 1 belong in the summary. The
    // exempt line and the IPI line have to stay out.
    S("INSERT INTO erp_fis.tributacao_saida (sequencial_nota_saida, tipo_imposto, tipo_tributacao, codigo_natureza_operacao,"
      " base_calculo, aliquota, imposto_debitado, observacao) VALUES (1002, 1, 1, 5.101, 200, 12, 24, 'Venda de produção do estabelecimento'),"
      " (1002, 1, 1, 511, 50, 7, 3.5, NULL), (1002, 1, 2, 5.101, 50, 0, 0, NULL), (1002, 2, 1, 5.101, 250, 5, 12.5, NULL)");
    // The second title is made due before the first, so an order by number and one by due moment
    // give different results.
    S("UPDATE erp_fin.titulo_receber SET data_vencimento = DATE '2026-02-15' WHERE sequencial_titulo_receber = 61");
    S("UPDATE erp_fin.titulo_receber SET data_vencimento = DATE '2026-01-20', numero_titulo = '502-2' WHERE sequencial_titulo_receber = 62");
    TF_Nota_Faturada *p = Painel();
    TQuery &r = p->Q_Resumo;
    r.ParamByName("sequencial_nota_saida")->SetAsLargeInt(1002);
    r.Open();
    QStringList resumo;
    for (r.First(); !r.Eof(); r.Next())
        resumo << QStringList{r.FieldByName("CODIGO_NATUREZA_OPERACAO")->AsString(), r.FieldByName("IMPOSTO_DEBITADO")->AsString(),
                              r.FieldByName("OBSERVACAO")->AsString(), r.FieldByName("CONTADOR")->AsString()}
                      .join('|');
    // The nature 5.101 comes out as 5.1, the description with 20 characters at most, and the
    // counter tells each line how many there are in all.
    EXPECT_EQ(resumo, (QStringList{"5.1|24|Venda de produção do|2", "511|3,5||2"})) << "taxed ICMS lines only";
    TQuery &f = p->Q_Fatura;
    f.ParamByName("sequencial_nota_saida")->SetAsLargeInt(1002);
    f.Open();
    EXPECT_EQ(f.FieldByName("numero_titulo")->AsString(), "502-2") << "instalments in due-date order";
    TQuery &t = p->Q_TituloNota;
    S("UPDATE erp_ven.categoria_pedido SET vencimento_nota = 'A' WHERE sequencial_categoria_pedido = 1");
    t.ParamByName("sequencial_nota_saida")->SetAsLargeInt(1002);
    t.Open();
    // Two titles, 25 + 25,25 = 50,25. With the category's flag set to 'A' the layouts print a
    // payment on presentation in place of a due day.
    EXPECT_EQ(QStringList({t.FieldByName("TOTAL_TITULOS")->AsString(), t.FieldByName("VALOR")->AsString(),
                           t.FieldByName("VENCIMENTO")->AsString()}).join('|'), "2|50,25|C/APRES.");
    S("UPDATE erp_ven.categoria_pedido SET vencimento_nota = NULL");
}

// The freight-bill button: shown when the group's own transport company carries the load list,
// "Gerar CTRC" while a live invoice has no freight bill, disabled on cancelled invoices.
TEST_F(NotasTest, TheFreightBillButtonFollowsTheCarrierAndTheBillsOfTheLoadList)
{
    S("UPDATE erp.config_erp SET exportacao_frete = 0");
    TF_Nota_Faturada *p = Painel();
    EXPECT_FALSE(p->b_Exportacao_Frete->Visible()) << "an outside carrier";
    p->Close();
    // The transport company is recognised by its registration number: carrier 77 has the same one
    // as company 5. ON CONFLICT lets the row stay when another test has already made it.
    S("INSERT INTO erp_fis.empresa (codigo_empresa, razao_social, ramo_atividade, cnpj) VALUES (5, 'Transportes do Grupo', 'TRAN',"
      " '55666777000188') ON CONFLICT DO NOTHING");
    S("INSERT INTO erp_ven.transportadora (sequencial_transportadora, razao_social, cgc) VALUES (77, 'Transportes do Grupo',"
      " '55666777000188') ON CONFLICT DO NOTHING");
    S("UPDATE erp_ven.romaneio SET sequencial_transportadora = 77 WHERE sequencial_romaneio = 100");
    // The carrier is checked when the panel is shown, so the button appears only after this new
    // Show.
    p->Show();
    EXPECT_TRUE(p->b_Exportacao_Frete->Visible());
    EXPECT_EQ(p->b_Exportacao_Frete->Caption(), "Gerar CTRC");
    Vai(p, 1003);
    EXPECT_FALSE(p->b_Exportacao_Frete->Enabled()) << "a cancelled invoice";
    S("DELETE FROM erp_pec.frete_ctrc");
    // Bills for 1001 and 1002 are enough: the cancelled 1003 does not need one, so every live
    // invoice of the list is covered.
    S("INSERT INTO erp_pec.frete_ctrc (id_frete_ctrc, sequencial_nota_saida, situacao) VALUES (1, 1001, 'P'), (2, 1002, 'I')");
    Vai(p, 1002);
    EXPECT_TRUE(p->b_Exportacao_Frete->Enabled());
    EXPECT_EQ(p->b_Exportacao_Frete->Caption(), "CTRC") << "every live invoice has its freight bill";

    // The button hands the selection to the freight screens: the options dialog while every
    // invoice has its bill, the generation while one has none; afterwards the caption is read again.
    QStringList abertos;
    // Makes a callback that writes down which screen was asked for, with load list, company and
    // the chosen invoice and order pairs. It records through a reference to a local list, so it
    // may not outlive this test.
    auto registra = [&](const char *tela) {
        return [&abertos, tela](qint64 romaneio, int empresa, const QList<notas::NotaFrete> &n) {
            QStringList ns;
            for (const notas::NotaFrete &x : n)
                ns << QStringLiteral("%1/%2").arg(x.sequencialNotaSaida).arg(x.sequencialPedido);
            abertos << QStringLiteral("%1 %2 %3 %4").arg(QLatin1String(tela)).arg(romaneio).arg(empresa).arg(ns.join(QLatin1Char(',')));
        };
    };
    notas::DefineAcoesFrete({registra("gerar"), registra("opcoes")});
    // The order of selection is kept: 1002 comes before 1001 in what the screens receive.
    p->Selecionadas = {1002, 1001};
    click(QStringLiteral("b_Exportacao_Frete"), p);
    S("DELETE FROM erp_pec.frete_ctrc WHERE id_frete_ctrc = 2");
    // The bill was removed behind the panel's back, so this click still opens the options. The
    // caption is read again afterwards, and only the third click asks for the generation.
    click(QStringLiteral("b_Exportacao_Frete"), p);
    EXPECT_EQ(p->b_Exportacao_Frete->Caption(), "Gerar CTRC");
    click(QStringLiteral("b_Exportacao_Frete"), p);
    const QString pedidos = S("SELECT sequencial_pedido FROM erp_mat.nota_saida WHERE sequencial_nota_saida = 1002").toString() + ","
        + S("SELECT sequencial_pedido FROM erp_mat.nota_saida WHERE sequencial_nota_saida = 1001").toString();
    const QString notasPedidos = QStringLiteral("1002/%1,1001/%2").arg(pedidos.section(',', 0, 0), pedidos.section(',', 1, 1));
    const QString empresa = S("SELECT codigo_empresa FROM erp_mat.nota_saida WHERE sequencial_nota_saida = 1002").toString();
    EXPECT_EQ(abertos, QStringList({QStringLiteral("opcoes 100 %1 %2").arg(empresa, notasPedidos),
                                    QStringLiteral("opcoes 100 %1 %2").arg(empresa, notasPedidos),
                                    QStringLiteral("gerar 100 %1 %2").arg(empresa, notasPedidos)}));
    // Withdraws the callbacks, which refer to this test's local list, before that list is gone.
    notas::DefineAcoesFrete({});
    S("DELETE FROM erp_pec.frete_ctrc");
}

// ---- agronomic prescriptions and delivery order ---------------------------------------------------

// An agricultural company's load list 300: invoice 601 (printed, a 5 L box of herbicide whose
// unit product is bought for soy, and fertiliser without crop), 602 (printed, its prescription
// issued already) and 603 (cancelled).
class AgricolaTest : public NotasTest {
protected:
    // Adds the agricultural data on top of the common data, then moves the desk to load list 300
    // of company 4.
    void SetUp() override
    {
        NotasTest::SetUp();
        // Starts with no prescriptions and agronomists. Companies and products are not cleared,
        // which is why their inserts below tolerate existing rows.
        for (const char *t : {"erp_agr.emissao_receituario", "erp_agr.receituario", "erp_agr.agronomo_art", "erp_agr.agronomo",
                              "erp_agr.cultura", "erp_agr.praga"})
            S(QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(t)));
        S("INSERT INTO erp_fis.empresa (codigo_empresa, razao_social, ramo_atividade, cnpj, inscricao_estadual, cidade, uf, endereco,"
          " numero) VALUES (4, 'Agropecuária Quatro', 'AGRI', '44555666000177', '255.000.111', 'Chapecó', 'SC', 'Av. Getúlio Vargas',"
          " '100') ON CONFLICT DO NOTHING");
        S("INSERT INTO erp.empresa_usuario (username, codigo_empresa) SELECT upper(session_user), 4"
          " WHERE NOT EXISTS (SELECT 1 FROM erp.empresa_usuario WHERE codigo_empresa = 4)");
        // The box and the single litre share material 88, a box holding 4 units. The order asks
        // for product 801 and the invoice sells 800, so the crop has to be found through the
        // material.
        S("INSERT INTO erp_ven.produto (sequencial_produto, codigo_produto, nome, codigo_material, quantidade_embalagem,"
          " codigo_unidade_medida) VALUES (800, 'H800', 'Herbicida 5L', 88, 4, 'CX'), (801, 'H801', 'Herbicida 1L', 88, 1, 'UN'),"
          " (802, 'A802', 'Adubo', 89, 1, 'SC') ON CONFLICT DO NOTHING");
        S("INSERT INTO erp_agr.cultura VALUES (1, 'Soja')");
        S("INSERT INTO erp_agr.praga VALUES (1, 'Buva')");
        S("INSERT INTO erp_agr.agronomo (id_agronomo, nome, cpf, crea, visto, endereco, bairro, cidade, uf) VALUES"
          " (1, 'Ana Agrônoma', '123.456.789-09', 'CREA 9', 'V7', 'Rua A', 'Centro', 'Chapecó', 'SC'), (2, 'Bruno Encerrado', NULL,"
          " NULL, NULL, NULL, NULL, NULL, NULL)");
        // The last column closes an ART. Agronomist 2 has only a closed one and must not be
        // offered.
        S("INSERT INTO erp_agr.agronomo_art VALUES (10, 1, 555, 0), (11, 2, 556, 1)");
        QStringList manejo;
        // Twelve lines of instructions, the second with 125 + 2 = 127 characters, to make the
        // print wrap one line and run out of room.
        for (int i = 1; i <= 12; ++i)
            manejo << (i == 2 ? QString(125, 'x') + "YZ" : QStringLiteral("Manejo %1").arg(i));
        S(QStringLiteral("INSERT INTO erp_agr.receituario (id_receituario, sequencial_produto, id_cultura, id_praga, dose, unidade_dose,"
                         " unidade_medida_area, descricao_unidade_area, numero_aplicacao, formulacao, modalidade_aplicacao, manejo,"
                         " recomendacao) VALUES (1, 801, 1, 1, 2, 'L', 'ha', 'Hectare', 1, 'SL', 'Terrestre', '%1', 'Não aplicar"
                         " com vento.')").arg(manejo.join(QStringLiteral("\r\n"))));
        // The driver is given by name only, without an employee code, so the delivery order has to
        // fall back on the name kept in the load list.
        S("INSERT INTO erp_ven.romaneio (sequencial_romaneio, codigo_empresa, placa_veiculo, data_saida, nome_motorista) VALUES"
          " (300, 4, 'MLK4A21', DATE '2026-03-05', 'Zé Motorista')");
        S("INSERT INTO erp_ven.pedido (sequencial_pedido, numero_pedido, codigo_cliente, situacao, sequencial_romaneio) VALUES"
          " (20, 7020, 50, 'F', 300), (21, 7021, 50, 'F', 300)");
        // Only the items of product 801 name a crop. The fertiliser without one is reported
        // instead of getting a prescription.
        S("INSERT INTO erp_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, sequencial_produto, id_cultura) VALUES"
          " (120, 20, 801, 1), (121, 20, 802, NULL), (122, 21, 801, 1)");
        S("INSERT INTO erp_mat.nota_saida (sequencial_nota_saida, codigo_empresa, nota_saida, sequencial_pedido, situacao,"
          " sequencial_romaneio, valor_total, codigo_cliente, origem, serie, sequencial_categoria_pedido) VALUES"
          " (2001, 4, 601, 20, 'I', 300, 10, 50, 'F', '1', 1), (2002, 4, 602, 21, 'I', 300, 10, 50, 'F', '1', 1),"
          " (2003, 4, 603, 21, 'C', 300, 10, 50, 'F', '1', 1)");
        S("INSERT INTO erp_ven.item_saida_produto (id_item_saida_produto, sequencial_nota_saida, sequencial_produto, quantidade,"
          " sequencial_item_pedido) VALUES (9101, 2001, 800, 2, 120), (9102, 2001, 802, 1, 121), (9103, 2002, 801, 5, 122),"
          " (9104, 2003, 801, 1, 122)");
        // The item of invoice 602 already has its prescription, so an agronomist has to be chosen
        // for 601 only.
        S("INSERT INTO erp_agr.emissao_receituario (numero_receita, id_receituario, id_item_saida_produto, id_agronomo, id_agronomo_art)"
          " VALUES (41, 1, 9103, 1, 10)");
        // The common SetUp has opened list 100 at the desk. Both the list and the company must be
        // changed, and before a panel is created.
        AbreRomaneio(300);
        mesa.codigoEmpresa = 4;
    }
};

// Follows the whole road: the button, the report of products without a crop, the choice of an
// agronomist, the list of prescriptions and the printed pages, read back cell by cell.
TEST_F(AgricolaTest, PrescriptionsAreIssuedUnderTheChosenAgronomistAndPrintedOnePerPage)
{
    TF_Nota_Faturada *p = Painel();
    Vai(p, 2003);
    EXPECT_TRUE(p->b_ordem_entrega->Visible());
    EXPECT_FALSE(p->b_receituario->Visible()) << "not for a cancelled invoice";
    Vai(p, 2001);
    EXPECT_TRUE(p->b_receituario->Visible());
    // The cancelled 2003 is selected on purpose; it has to drop out without a message.
    for (qint64 n : {2003, 2002, 2001})
        p->SelecionaNota(n);
    // The output keeps the pages in memory and the scripted dialogs answer the printer set-up, so
    // the print needs neither a printer nor a user.
    auto saida = std::make_shared<erp::print::RecordingOutput>();
    auto dialogos = std::make_shared<ScriptedPrintDialogs>();
    p->RDReceituario->DefinirSaida(saida);
    p->RDReceituario->DefinirDialogos(dialogos);
    dialogs.expectMessage("As receitas para os produtos A802 não foram geradas porque não possuem culturas no cadastro de pedidos !");
    dialogs.expectModal<TF_PesquisaGlobal2>([&](TF_PesquisaGlobal2 &l) {
        QStringList oferecidos;
        for (l.Query->First(); !l.Query->Eof(); l.Query->Next())
            oferecidos << l.Query->FieldByName(QStringLiteral("Nome"))->AsString();
        EXPECT_EQ(oferecidos, QStringList{"Ana Agrônoma"}) << "only agronomists with an open ART";
        ASSERT_TRUE(l.Query->Locate(QStringLiteral("Nome"), QStringLiteral("Ana Agrônoma")));
        l.B_OK->Click();
    });
    dialogs.expectModal<TF_Receituarios>([&](TF_Receituarios &r) {
        TQuery &q = r.Q_ReceituarioB;
        QStringList linhas;
        for (q.First(); !q.Eof(); q.Next())
            linhas << QStringList{q.FieldByName("NOTA_SAIDA")->AsString(), q.FieldByName("PRODUTO")->AsString(),
                                  q.FieldByName("AREA")->AsString(), q.FieldByName("TOTAL_ADQUIRIR")->AsString(),
                                  q.FieldByName("DOSAGEM_APLICACAO")->AsString(), q.FieldByName("DIAGNOSTICO")->AsString(),
                                  q.FieldByName("NOME_AGRONOMO")->AsString()}
                          .join('|');
        // 2 boxes × 4 units = 8 to buy, at 2 L per hectare for 4 ha. The second invoice has 5
        // single units, enough for 2,5 ha. The older prescription of 602 is listed together with
        // the new one.
        EXPECT_EQ(linhas, (QStringList{"Nota Fiscal Nr. 601|H800     - Herbicida 5L|4|8|2.000 L/ha|Buva|Ana Agrônoma",
                                       "Nota Fiscal Nr. 602|H801     - Herbicida 1L|2,5|5|2.000 L/ha|Buva|Ana Agrônoma"}))
            << "2 boxes of 4 units at 2 L/ha cover 4 ha; the cancelled invoice is left out";
        q.First();
        // Issuing does not select anything, so printing at once is refused until the rows are
        // marked.
        dialogs.expectMessage("ATENÇÃO: É necessário selecionar o(s) receituario(s) !");
        EXPECT_THROW(r.b_Imprimir->Click(), EAbort);
        r.b_SelecionarTodos->Click();
        dialogos->answerSetup(true);
        r.b_Imprimir->Click();
        r.Close();
    });
    p->b_receituario->Click();
    // Item 9102 has no crop and 9104 belongs to the cancelled invoice. 9103 keeps the prescription
    // it had.
    EXPECT_EQ(S("SELECT string_agg(id_item_saida_produto || ':' || id_agronomo || ':' || id_agronomo_art, ',' ORDER BY"
                " id_item_saida_produto) FROM erp_agr.emissao_receituario").toString(), "9101:1:10,9103:1:10")
        << "only the unit product bought for a crop gets a prescription";
    ASSERT_EQ(saida->jobs().size(), 1u);
    ASSERT_EQ(saida->pages().size(), 2u) << "one page per prescription";
    // Maps line and column to the printed text, since a prescription form is checked by position:
    // a text in the wrong cell misses its box on paper.
    QMap<QPair<int, int>, QString> celulas;
    for (const erp::print::Cell &c : saida->pages().at(0).cells())
        celulas[{c.line, c.column}] = c.text;
    const QString receita = S("SELECT numero_receita FROM erp_agr.emissao_receituario WHERE id_item_saida_produto = 9101").toString();
    // The number is right-aligned in 8 places, whatever the sequence has given; the ART below is
    // right-aligned in 12.
    EXPECT_EQ(celulas.value({5, 49}), QString(8 - receita.size(), ' ') + receita);
    EXPECT_EQ(celulas.value({5, 70}), "         555");
    EXPECT_EQ(celulas.value({10, 60}), "Nota Fiscal Nr. 601");
    EXPECT_EQ(celulas.value({26, 5}), "Manejo 1");
    EXPECT_EQ(celulas.value({27, 5}), QString(125, 'x')) << "a line of 127 characters takes two printed lines";
    EXPECT_EQ(celulas.value({28, 5}), "YZ");
    EXPECT_EQ(celulas.value({36, 5}), "Manejo 10");
    EXPECT_FALSE(QStringList(celulas.values()).contains("Manejo 12")) << "only the first 11 management lines are printed";
    EXPECT_EQ(celulas.value({37, 5}), "Nao aplicar com vento.") << "the recommendation starts at line 37, cleaned for the printer";
    EXPECT_EQ(celulas.value({52, 26}), "Ana Agrônoma");
}

TEST_F(AgricolaTest, ACancelledAgronomistSearchSkipsOnlyThatInvoice)
{
    // Without the earlier prescription both invoices ask for an agronomist, so there are two
    // searches to answer.
    S("DELETE FROM erp_agr.emissao_receituario");
    TF_Nota_Faturada *p = Painel();
    p->SelecionaNota(2001);
    p->SelecionaNota(2002);
    Vai(p, 2002);
    // The first search belongs to invoice 2001 and is cancelled, the second to 2002 and is
    // answered. No message about the fertiliser of 2001 is entered, as the invoice is skipped as a
    // whole.
    dialogs.expectModal<TF_PesquisaGlobal2>(mrCancel);
    dialogs.expectModal<TF_PesquisaGlobal2>([&](TF_PesquisaGlobal2 &l) {
        ASSERT_TRUE(l.Query->Locate(QStringLiteral("Nome"), QStringLiteral("Ana Agrônoma")));
        l.B_OK->Click();
    });
    dialogs.expectModal<TF_Receituarios>([&](TF_Receituarios &r) {
        EXPECT_EQ(r.Q_ReceituarioB.RecordCount(), 1);
        r.Close();
    });
    p->b_receituario->Click();
    // Only the item of 2002 has got a prescription; the cancelled search left nothing behind for
    // 2001.
    EXPECT_EQ(S("SELECT string_agg(id_item_saida_produto::text, ',') FROM erp_agr.emissao_receituario").toString(), "9103");
}

TEST_F(AgricolaTest, TheDeliveryOrderListsTheLiveInvoicesItemsOfTheLoadList)
{
    // A quantity above one thousand, to see the thousands separator in the printed order.
    S("UPDATE erp_ven.item_saida_produto SET quantidade = 1200 WHERE id_item_saida_produto = 9103");
    TF_Nota_Faturada *p = Painel();
    Vai(p, 2001);
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("ordem.pdf"));
    dialogs.expectModal<TF_Preview>([&](TF_Preview &v) {
        // The report has to be written while the preview is open: it lives inside
        // MostraOrdemEntrega and is gone, with its query closed, as soon as the window returns.
        erp::relatorio::GravaPDF(*v.Relatorio(), pdf);
        v.Close();
    });
    p->b_ordem_entrega->Click();
    // Collapses runs of blanks and line breaks, so the expected texts match whatever spacing the
    // extraction yields between columns.
    const QString texto = TextoPdf(pdf).simplified();
    // The pieces come from all parts of the page: header, client block, items and closing block.
    // An item line is matched as invoice, product, unit and quantity in a row, which also proves
    // that they stand on the same line.
    for (const char *esperado :
         {"Ordem de Entrega", "Nº 300", "Data 05/03/2026", "Agropecuária Quatro", "CNPJ: 44.555.666/0001-77 Insc.Est.: 255.000.111",
          "End.: Av. Getúlio Vargas, 100", "Cliente: Açougue Boa Carne Ltda", "Endereço: Rua das Flores 120 - 89800-000 - Chapecó/SC",
          "Motorista: - Zé Motorista", "Placa: MLK4A21", "601 Herbicida 5L CX 2", "601 Adubo SC 1", "602 Herbicida 1L UN 1.200",
          "Declaro para os devidos fins, que retirei os produtos acima discriminados em perfeito estado e condições de uso.",
          "Responsável pela Entrega", "Chapecó, "})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(esperado))) << esperado << "\n" << texto.toStdString();
    EXPECT_FALSE(texto.contains(QStringLiteral("603"))) << "cancelled invoices are not delivered";
    // A load list whose invoices are all cancelled has no delivery order.
    S("UPDATE erp_mat.nota_saida SET situacao = 'C' WHERE sequencial_romaneio = 300");
    // Reads the list again, as the invoices were cancelled behind the panel's back.
    p->Ativa_Query(300);
    dialogs.expectMessage("Não há ordens de entrega a serem impressas !");
    // Calls the handler itself and does not click, so the check inside it is reached whatever
    // state the button is in.
    EXPECT_THROW(p->b_ordem_entregaClick(nullptr), EAbort);
}

// Product 701 belongs to ICMS group 8, which has no rate for the category and region. The save is
// refused because nature and rate could not be filled in.
TEST_F(NotasTest, AnItemWithoutAnIcmsGroupIsNotSaved)
{
    TF_Nota_Faturada *p = Painel();
    Vai(p, 1002);
    dialogs.expectModal<TF_Faturamento_Nota_Saida>([&](TF_Faturamento_Nota_Saida &d) {
        dialogs.expectModal<TF_Faturamento_Nota_Saida_Item>([&](TF_Faturamento_Nota_Saida_Item &i) {
            d.Q_Item_Saida.FieldByName("CODIGO_PRODUTO")->SetAsString("P701");
            dialogs.expectMessage("Grupo Icms não encontrado para o produto!");
            EXPECT_THROW(i.Grava(), EAbort);
            // The refused item is given up in its window and in the editor's query. The invoice
            // row itself counts as changed, hence the question when the editor closes.
            i.Cancela();
            d.Q_Item_Saida.Cancel();
            i.Close();
        });
        d.b_AdicionaItem->Click();
        dialogs.expectMessage("Dados alterados. Deseja gravar o registro?", mrNo);
        d.Close();
    });
    p->b_modifica->Click();
    EXPECT_EQ(S("SELECT count(*) FROM erp_ven.item_saida_produto WHERE sequencial_produto = 701"), 0);
}

// The window edits the panel's own query, so moving to the next invoice posts the one before. Both
// changes are then stored by one save.
TEST_F(NotasTest, TheVolumesOfSeveralInvoicesAreSavedTogether)
{
    TF_Nota_Faturada *p = Painel();
    Vai(p, 1001);
    dialogs.expectModal<TF_Nota_Faturada_Volumes>([&](TF_Nota_Faturada_Volumes &d) {
        TQuery &n = p->Q_Nota_Fiscal;
        n.FieldByName("QUANTIDADE_VOLUMES")->SetAsFloat(12);
        n.Next();  // posts the row
        n.Edit();
        n.FieldByName("QUANTIDADE_VOLUMES")->SetAsFloat(7);
        // Stores the row still in edit together with the one posted by the move. The printed 1001
        // may have its volumes changed, while the third invoice of the list keeps none.
        d.Grava();
        d.Close();
    });
    p->b_volumes->Click();
    EXPECT_EQ(S("SELECT string_agg(sequencial_nota_saida || ':' || quantidade_volumes, ',' ORDER BY sequencial_nota_saida)"
                " FROM erp_mat.nota_saida WHERE quantidade_volumes IS NOT NULL").toString(), "1001:12,1002:7");
}

// ---- observations ------------------------------------------------------------------------------

TEST_F(NotasTest, TheBodyObservationIsWrittenOnTheSelectedGeneratedInvoicesOnly)
{
    S("UPDATE erp_mat.nota_saida SET observacoes_corpo = 'Entregar pela manhã' WHERE sequencial_nota_saida = 1002");
    // A second generated invoice, without any observation, to compare with 1002, which has one
    // already.
    S("INSERT INTO erp_mat.nota_saida (sequencial_nota_saida, codigo_empresa, nota_saida, sequencial_pedido, situacao,"
      " sequencial_romaneio) VALUES (1008, 1, 508, 11, 'G', 100)");
    TF_Nota_Faturada *p = Painel();
    for (qint64 n : {1002, 1008, 1001})
        p->SelecionaNota(n);
    Vai(p, 1002);
    dialogs.expectModal<TF_AtualizaObservacaoNota>([&](TF_AtualizaObservacaoNota &d) {
        // The window starts with the text of the current invoice, not of the first one selected.
        EXPECT_EQ(d.Memo1->Text(), "Entregar pela manhã");
        // In append mode the typed text is added after a blank to what each invoice has. So the
        // text of 1002 does not spread to 1008, although it was shown in the window.
        d.Acrescentar->setChecked(true);
        d.Memo1->SetText("Frágil");
        d.B_OK->Click();
    });
    p->SpeedButton2->Click();
    EXPECT_EQ(S("SELECT string_agg(sequencial_nota_saida || ':' || coalesce(observacoes_corpo, '-'), ',' ORDER BY sequencial_nota_saida)"
                " FROM erp_mat.nota_saida WHERE sequencial_nota_saida IN (1001, 1002, 1008)").toString(),
              "1001:-,1002:Entregar pela manhã Frágil,1008: Frágil")
        << "a printed invoice keeps its text; an empty one gets a leading blank";
}

// ---- printing ------------------------------------------------------------------------------------

TEST_F(NotasTest, PrintingHandsEverySelectedLiveInvoiceToTheConfiguredLayout)
{
    // 250 invoices: more than the 200 keys the original's run could hold.
    S("INSERT INTO erp_mat.nota_saida (sequencial_nota_saida, codigo_empresa, nota_saida, sequencial_pedido, situacao,"
      " sequencial_romaneio) SELECT 5000 + g, 1, 5000 + g, 10, 'G', 300 FROM generate_series(1, 250) g");
    // A load list of its own keeps the 250 invoices apart from the six of SetUp.
    S("INSERT INTO erp_ven.romaneio (sequencial_romaneio, codigo_empresa) VALUES (300, 1)");
    S("UPDATE erp_mat.nota_saida SET situacao = 'C' WHERE sequencial_nota_saida = 5001");
    // Environment 2, homologation, still runs the layout. Under production the pre-printed layout
    // is not called, as the test of documents without fiscal validity shows.
    S("UPDATE erp_ven.parametros SET utiliza_nfe = 1, identificacao_ambiente_nfe = 2");
    AbreRomaneio(300);
    TF_Nota_Faturada *p = Painel();
    dialogs.expectMessage("ATENÇÃO: É necessário selecionar a(s) nota(s) !");
    // Nothing is selected yet, so the print stops before the layout.
    EXPECT_THROW(p->b_imprime_nota->Click(), EAbort);
    EXPECT_EQ(g_visto.chamadas, 0);

    p->b_Selecionar->Click();
    p->b_imprime_nota->Click();
    EXPECT_EQ(g_visto.chamadas, 1);
    // 250 selected less the cancelled 5001. The keys travel in the table and not in the clause
    // text, which is why clausulaIn is empty below.
    EXPECT_EQ(g_visto.chave0, 249) << "meat-packing invoices go to key list 0, the cancelled one is skipped";
    EXPECT_EQ(g_visto.chavesNFe, 249);
    EXPECT_TRUE(g_visto.clausulaIn.isEmpty());

    S("UPDATE erp.config_erp SET imprime_nota_saida = 'ex_nao_existe'");
    dialogs.expectMessage("Não foi possível executar a impressão da(s) nota(s)!").withType(mtError);
    // An unknown layout name is reported but does not abort. The count of calls stays 1, from the
    // first print.
    p->b_imprime_nota->Click();
    EXPECT_EQ(g_visto.chamadas, 1);
}

// A company issuing NF-e whose billing parameters leave the environment out (nor production nor
// homologation) would print nothing through the layout and register nothing for the emitter: the
// panel says so and stops.
TEST_F(NotasTest, PrintingWithoutTheNfeEnvironmentSaysWhatIsMissing)
{
    S("UPDATE erp_ven.parametros SET utiliza_nfe = 1, identificacao_ambiente_nfe = NULL");
    TF_Nota_Faturada *p = Painel();
    Vai(p, 1002);
    p->SelecionaNota(1002);
    dialogs.expectMessage("A empresa 1 utiliza NF-e, mas o ambiente da NF-e (1 produção, 2 homologação) não está informado "
                          "nos parâmetros de vendas (identificação do ambiente). Nenhuma nota foi impressa nem enviada ao emissor.")
        .withType(mtWarning);
    // Checked before anything is handed over: the layout is not called and no key is gathered for
    // the NF-e.
    EXPECT_THROW(p->b_imprime_nota->Click(), EAbort);
    EXPECT_EQ(g_visto.chamadas, 0);
    EXPECT_EQ(g_visto.chavesNFe, 0);
}

TEST_F(NotasTest, AnOrderWhoseTitlesDoNotMatchItsInvoiceStopsThePrintUnlessConfirmed)
{
    S("UPDATE erp_fis.empresa SET codigo_pais = '55' WHERE codigo_empresa = 1");
    struct Caso {
        const char *nome;
        double titulo62;
        int travar;
        bool confirma;
        int chamadas;
        // The cases answered by keyboard check that Enter works on the focused button, just as a
        // click does.
        bool enter = false;  // answered with Enter on the button that has the focus
    } casos[] = {
        {"titles match the invoice: no question", 25.25, 0, false, 1},
        {"different, the user stops", 20, 0, false, 0},
        {"different, the user goes on", 20, 0, true, 1},
        {"different and locked by the parameters", 20, 1, false, 0},
        {"different, Enter on \"Sim\"", 20, 0, true, 1, true},
        {"different, Enter on \"Não\"", 20, 0, false, 0, true},
        {"locked, Enter leaves", 20, 1, false, 0, true},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        g_visto = {};
        // Title 61 stays at 25, so a value of 20 here makes 45,00 against an invoice of 50,25.
        // With 25.25 they agree and no window may come up.
        S(QStringLiteral("UPDATE erp_fin.titulo_receber SET valor = %1 WHERE sequencial_titulo_receber = 62").arg(c.titulo62));
        S(QStringLiteral("UPDATE erp_ven.parametros SET travar_fat_valor_divergente = %1 WHERE codigo_empresa = 1").arg(c.travar));
        TF_Nota_Faturada *p = Painel();
        Vai(p, 1002);
        p->SelecionaNota(1002);
        if (c.titulo62 != 25.25) {
            dialogs.expectModal<TF_Faturamento_Mensagem>([&](TF_Faturamento_Mensagem &m) {
                EXPECT_EQ(m.Label1->Caption(), "O Valor do Pedido 11 (R$ 50,25) não confere ");
                // With the lock set the window only informs: there is no way to go on, and the
                // remaining button reads "Sair".
                if (c.travar) {
                    EXPECT_EQ(m.Label2->Caption(), "com o valor do Título (R$ 45,00)!");
                    EXPECT_FALSE(m.BitBtn3->isVisible());
                    EXPECT_EQ(m.BitBtn2->Caption(), "&Sair");
                } else {
                    EXPECT_EQ(m.Label2->Caption(), "com o valor do Título (R$ 45,00)! Deseja continuar?");
                }
                if (c.enter) {
                    // In the locked case the focus is left alone, so Enter has to work on the
                    // window as it opens.
                    if (!c.travar)
                        (c.confirma ? m.BitBtn3 : m.BitBtn2)->SetFocus();
                    pressEnter();
                } else {
                    (c.confirma ? m.BitBtn3 : m.BitBtn2)->Click();
                }
            });
        }
        // A refused print ends in an abort, an allowed one returns normally. The number of calls
        // below tells whether the layout was really reached.
        if (c.chamadas)
            p->b_imprime_nota->Click();
        else
            EXPECT_THROW(p->b_imprime_nota->Click(), EAbort);
        EXPECT_EQ(g_visto.chamadas, c.chamadas);
        // The comparison runs through the selected invoices, and the panel must come back to the
        // row the clerk was on.
        EXPECT_EQ(p->Q_Nota_Fiscal.FieldByName("SEQUENCIAL_NOTA_SAIDA")->AsString(), "1002") << "the current row is kept";
        F_Nota_Faturada->Free();
        QCoreApplication::processEvents();
    }
    // The country code and the lock are not reset by SetUp.
    S("UPDATE erp_fis.empresa SET codigo_pais = NULL WHERE codigo_empresa = 1");
    S("UPDATE erp_ven.parametros SET travar_fat_valor_divergente = 0");
}

TEST_F(NotasTest, NumberedFormsAskForTheFirstNumber)
{
    S("UPDATE erp.config_erp SET controla_formulario = 1");
    TF_Nota_Faturada *p = Painel();
    Vai(p, 1002);
    p->SelecionaNota(1002);
    dialogs.expectModal<TF_Numero_Nota>([&](TF_Numero_Nota &d) {
        // The highest number of company 1 is 505. The 506 of company 3 does not count here, in
        // contrast to the number suggested for a manual invoice.
        EXPECT_EQ(d.CurrencyEdit1->Text(), "506") << "the company's highest number + 1 in the category's series";
        d.CurrencyEdit1->SetText("501");
        d.B_OK->Click();
    });
    dialogs.expectMessage("A última Nota de Saída impressa foi a 506\nConfirma a Impressão da Nota de número: 501?", mrYes);
    // After the clerk has confirmed the unusual number, it is still compared with the printed
    // invoices; 501 is among them and the print is refused.
    dialogs.expectMessage(" Já existe uma Nota impressa com este mesmo número!").withType(mtError);
    EXPECT_THROW(p->b_imprime_nota->Click(), EAbort);
    EXPECT_EQ(g_visto.chamadas, 0);

    dialogs.expectModal<TF_Numero_Nota>([&](TF_Numero_Nota &d) {
        // An entry that is not a number is refused with a warning of its own, and the layout is
        // not called.
        d.CurrencyEdit1->SetText("abc");
        d.B_OK->Click();
    });
    dialogs.expectMessage("Número Inválido!").withType(mtWarning);
    EXPECT_THROW(p->b_imprime_nota->Click(), EAbort);

    // Accepting the suggestion needs no further question. The number is then left in
    // numero_nota_inicial, where the layout finds the first number to use.
    dialogs.expectModal<TF_Numero_Nota>([&](TF_Numero_Nota &d) { d.B_OK->Click(); });
    p->b_imprime_nota->Click();
    EXPECT_EQ(g_visto.chamadas, 1);
    EXPECT_DOUBLE_EQ(p->numero_nota_inicial, 506);
}

// In production the number comes from the company's NF-e counter and not from the invoices: 900
// was the last one, so 901 is suggested.
TEST_F(NotasTest, ProductionNfeFormsSuggestTheNextNumberOfTheCompanysCounter)
{
    S("UPDATE erp.config_erp SET controla_formulario = 1");
    S("UPDATE erp_ven.parametros SET utiliza_nfe = 1, identificacao_ambiente_nfe = 1");
    S("DELETE FROM erp_mat.numero_nfe");
    S("INSERT INTO erp_mat.numero_nfe (codigo_empresa, tipo_documento, ultimo_numero) VALUES (1, 'NS', 900)");
    TF_Nota_Faturada *p = Painel();
    Vai(p, 1002);
    p->SelecionaNota(1002);
    dialogs.expectModal<TF_Numero_Nota>([&](TF_Numero_Nota &d) {
        EXPECT_EQ(d.CurrencyEdit1->Text(), "901");
        d.B_Cancela->Click();
    });
    p->b_imprime_nota->Click();
    EXPECT_EQ(g_visto.chamadas, 0) << "cancelled: nothing printed";
    // The counter has moved on although the window was cancelled: the number is taken when it is
    // suggested, not when it is used.
    EXPECT_EQ(S("SELECT ultimo_numero FROM erp_mat.numero_nfe WHERE codigo_empresa = 1 AND tipo_documento = 'NS'"), 901);
    S("DELETE FROM erp_mat.numero_nfe");
}

TEST_F(NotasTest, InvoicesWithoutFiscalValidityArePrintedAsDocumentsAndMarkedPrinted)
{
    S("INSERT INTO erp_ven.categoria_pedido (sequencial_categoria_pedido, descricao, serie, especie, gera_doc_sem_validade_fiscal)"
      " VALUES (2, 'Remessa', '1', 'NF', 1)");
    S("UPDATE erp_mat.nota_saida SET sequencial_categoria_pedido = 2, tipo_frete = 'C', data_emissao = DATE '2026-03-03'"
      " WHERE sequencial_nota_saida = 1002");
    // 25 kg × 2,01 = 50,25, the total of the invoice, so the printed line and the stored total
    // agree.
    S("UPDATE erp_ven.item_saida_produto SET sequencial_produto = 700, valor_unitario = 2.01 WHERE id_item_saida_produto = 9002");
    S("UPDATE erp_fin.titulo_receber SET data_vencimento = DATE '2026-04-02' WHERE sequencial_titulo_receber = 61");
    S("UPDATE erp_ven.parametros SET utiliza_nfe = 1, identificacao_ambiente_nfe = 1");
    // 501's NF-e is built for its text file: its items carry their tax situation (not taxed).
    S("UPDATE erp_ven.item_saida_produto SET codigo_situacao_tributaria = '041' WHERE sequencial_nota_saida = 1001");
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("doc.pdf"));
    TF_Nota_Faturada *p = Painel();
    // Without the preview and with a PDF as its output, the print runs through without a window,
    // and its text can be read back.
    p->RDprint_Doc->OpcoesPreview.Preview = false;
    p->RDprint_Doc->DefinirSaida(std::make_shared<erp::print::PdfOutput>(pdf));
    // Both invoices are selected, but only 1002 is in the category without fiscal validity. The
    // other one must not appear in the document.
    p->SelecionaNota(1001);
    p->SelecionaNota(1002);
    Vai(p, 1002);
    p->b_imprime_nota->Click();
    EXPECT_EQ(g_visto.chamadas, 0) << "production NF-e: no pre-printed layout";
    QProcess texto;
    // Needs the pdftotext program on the machine that runs the tests. The layout option keeps the
    // columns of a row on one line, so that an item can be matched as a whole.
    texto.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    ASSERT_TRUE(texto.waitForFinished(30000));
    QStringList linhas;
    // Drops blank lines and squeezes blanks, so the expected texts do not depend on column widths.
    for (const QString &l : QString::fromUtf8(texto.readAllStandardOutput()).split(QLatin1Char('\n')))
        if (!l.trimmed().isEmpty())
            linhas << l.simplified();
    const QString tudo = linhas.join(QLatin1Char('\n'));
    for (const char *esperado : {"Frigorífico Um Nº 00000502 Série 1", "DOCUMENTO SEM VALIDADE FISCAL", "50 - Açougue Boa Carne Ltda",
                                 "Frete por conta: 1 - Emitente", "P700 Picanha 1 25,000 2,01 50,25",
                                 "Valor Total de Produtos", "502-1 02/04/2026 25,00"})
        EXPECT_TRUE(tudo.contains(QString::fromUtf8(esperado))) << esperado << "\n" << tudo.toStdString();
    EXPECT_FALSE(tudo.contains(QStringLiteral("00000501"))) << "only categories without fiscal validity";
    // The document counts as a print: 502 is now marked printed and keeps its number. 501 was
    // printed before.
    EXPECT_EQ(S("SELECT string_agg(nota_saida || situacao, ',' ORDER BY nota_saida) FROM erp_mat.nota_saida"
                " WHERE sequencial_nota_saida IN (1001, 1002)").toString(),
              "501I,502I");
    S("UPDATE erp_mat.nota_saida SET situacao = 'G' WHERE sequencial_nota_saida = 1002");
    S("DELETE FROM erp_ven.categoria_pedido WHERE sequencial_categoria_pedido = 2");
}

// RetRec fills with blanks on the left, RetZero with zeros on the left and RetSpace with blanks on
// the right. With a text longer than the width only RetSpace cuts; the other two return it whole,
// so a number does not lose digits.
TEST(NotasTexto, TextHelpersPadAndCut)
{
    EXPECT_EQ(TF_Nota_Faturada::RetRec("12", 5), "   12");
    EXPECT_EQ(TF_Nota_Faturada::RetZero("12", 5), "00012");
    EXPECT_EQ(TF_Nota_Faturada::RetSpace("12", 5), "12   ");
    EXPECT_EQ(TF_Nota_Faturada::RetRec("12", 1), "12");
    EXPECT_EQ(TF_Nota_Faturada::RetZero("12", 1), "12");
    EXPECT_EQ(TF_Nota_Faturada::RetSpace("12", 1), "1");
}

}  // namespace

// The list and its footer reach the load list's invoices through the invoices' load-list index,
// not by reading every invoice of the books: all their readings of the invoices (the current
// invoice's by its key included) stay under the number of invoices the books hold. Whole-table
// reads are discouraged in the case's transaction (the fixture's tables are small enough for the
// planner to prefer them): a load list compared as a numeric could only read the invoices whole,
// by the table or along the key's index, once for the list and once for the footer.
TEST_F(NotasTest, TheListAndItsFooterReachTheLoadListsInvoicesByTheirIndex)
{
    TF_Nota_Faturada *p = Painel();
    // The counters read below only cover the current transaction, so the rows, the panel's queries
    // and both readings have to share one, in the panel's own session. That is why everything here
    // goes through Local.
    Local("BEGIN");
    // Holds until the rollback, so later tests plan their queries as usual.
    Local("SET LOCAL enable_seqscan = off");
    // A hundred invoices of another load list beside the load list's five.
    Local("INSERT INTO erp_mat.nota_saida (sequencial_nota_saida, codigo_empresa, sequencial_romaneio, nota_saida, situacao)"
          " SELECT 19000 + g, 1, 900, 19000 + g, 'G' FROM generate_series(1, 100) g");
    // Five invoices lie on list 100, one cancelled, one stand-alone and one of another company
    // among them. The list shows three, but the index has to fetch all five.
    ASSERT_EQ(Local("SELECT count(*) FROM erp_mat.nota_saida WHERE sequencial_romaneio = 100").toInt(), 5);
    const qint64 todas = Local("SELECT count(*) FROM erp_mat.nota_saida").toLongLong();
    // Adds the rows read by whole-table scans to those fetched through an index. The second figure
    // is null for a table without indexes, hence the coalesce.
    const QString lidas = QStringLiteral(
        "SELECT seq_tup_read + coalesce(idx_tup_fetch, 0) FROM pg_stat_xact_user_tables"
        " WHERE relid = 'erp_mat.nota_saida'::regclass");
    const qint64 antes = Local(lidas).toLongLong();
    p->Ativa_Query(100);
    EXPECT_EQ(p->L_Quantidade->Caption(), "3") << "the same three invoices";
    // The books hold 106 invoices here. One pass over all of them, for the list or for the footer,
    // would already reach that number.
    EXPECT_LT(Local(lidas).toLongLong() - antes, todas) << "no reading of every invoice";
    // Takes the hundred invoices and the planner setting away together. The panel is freed only
    // afterwards, so it closes outside the transaction.
    Local("ROLLBACK");
    p->Free();
    QCoreApplication::processEvents();
}
