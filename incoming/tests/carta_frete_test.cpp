// The freight side of the incoming-invoice editor: the group "Carta Frete" (shown with the letter,
// its CT-e and company for an invoice generated from a freight letter, hidden for any other
// invoice); the group "Ordem Abastecimento" (only free orders of the supplier offered, taken and
// given back at once, an order taken meanwhile by another clerk refused); the tab "Rateio de
// Frete" with the goods invoices of a freight invoice (each number resolved among the supplier's
// invoices of the company, ambiguous numbers chosen, another entry day confirmed, an unknown or
// malformed number refused, rows deleted); the tab "Transporte" (the carrier taken with its plate,
// an unknown or inactive one refused; a transport document's modalities imposed by its category,
// copied only when category or model changed, the tab locked or freed by them and the situation;
// a CT-e's carrier proposed from its issuer).
#include "Buttons.h"
#include "CartaFreteEditor.h"
#include "ComCtrls.h"
#include "DBCtrls.h"
#include "DBGrids.h"
#include "OrdemAbastecimentoEditor.h"
#include "RateioFreteEditor.h"
#include "TransporteEditor.h"
#include "U_PesquisaGlobal.h"
#include "U_PesquisaGlobal2.h"
#include "U_PesquisaGlobal5.h"
#include "StdCtrls.h"
#include "TField.h"
#include "U_Nota_Entrada_Detalhe_Novo.h"
#include "U_Nota_Entrada_Novo.h"

#include "UiDataBaseFixture.h"

#include <tuple>

using namespace erp::test;

namespace {

// One seeded data set serves all the tests here and in the derived fixture. Expected strings quote
// its keys directly, so changing an id, date or amount in SetUp means changing the expectations
// that name it.
class CartaFrete : public UiDataBaseTest {
protected:
    void SetUp() override
    {
        UiDataBaseTest::SetUp();
        // PostgreSQL refuses to truncate a table that a foreign key references unless the
        // referencing table is in the same command, so the tables go together in one statement.
        // Emptying them first also keeps the fixed keys inserted below from colliding with earlier
        // rows.
        Local("TRUNCATE erp_mat.nota_entrada, erp_mat.categoria_nota_entrada, erp_fis.empresa, erp.config_erp, "
              "erp_mat.fornecedor, erp_fis.cte, erp_fis.cte_carta_frete, erp_fis.modelo_documento_efd, erp_fis.cte_viagem, "
              "erp_fis.cte_viagem_abastecimento, erp_mat.frete_nota_entrada, erp_ven.transportadora, erp_ven.entidade, "
              "erp_mat.modalidade_transporte");
        Local("INSERT INTO erp_fis.modelo_documento_efd (id_modelo_documento_efd, codigo, descricao, eletronico) VALUES "
              "(1, '01', 'Nota Fiscal', 0)");
        Local("INSERT INTO erp.config_erp (ativa_nota_entrada_unificada, codigo_pais_empresa) VALUES (1, 55)");
        Local("INSERT INTO erp_fis.empresa (codigo_empresa, razao_social, uf, cnpj) VALUES (1, 'Frigorífico Sul', 'RS', "
              "'11222333000181')");
        Local("INSERT INTO erp_mat.fornecedor (codigo_fornecedor, razao_social, cgc, uf, situacao) VALUES "
              "(20, 'Transportes Serra Ltda', '34567890000193', 'RS', 'A')");
        Local("INSERT INTO erp_mat.categoria_nota_entrada (sequencial_categoria_entrada, descricao, ativa) VALUES "
              "(1, 'Frete subcontratado', 1)");
        // Series 7 and number 1502 are what the editor later shows joined as "71502"; 2500.00 is
        // the service total, kept different from the letter's 1875.50 so the two amounts can be
        // told apart on screen.
        Local("INSERT INTO erp_fis.cte (id_cte, codigo_empresa, serie, numero_documento, valor_prestacao_servico_total) "
              "VALUES (4401, 1, 7, 1502, 2500.00)");
        Local("INSERT INTO erp_fis.cte_carta_frete (sequencial_carta_frete, id_cte, valor_subcontratacao) VALUES "
              "(88, 4401, 1875.50)");
        // The last column decides the first test: 960 points to letter 88 and 961 holds NULL
        // there, so the group must show for one and hide for the other.
        Local("INSERT INTO erp_mat.nota_entrada (sequencial_nota_entrada, codigo_empresa, codigo_fornecedor, nota_entrada, "
              "serie, especie, situacao, origem, data_emissao, data_entrada, sequencial_categoria_entrada, "
              "id_modelo_documento_efd, valor_total, sequencial_carta_frete) VALUES "
              "(960, 1, 20, 71, '1', 'NF', 'A', 'M', '2026-12-01', '2026-12-01', 1, 1, 1875.50, 88), "
              "(961, 1, 20, 72, '1', 'NF', 'A', 'M', '2026-12-01', '2026-12-01', 1, 1, 100.00, NULL)");
        // Fuel: 962 of the station 21 (open), 963 of the same station, closed. Freight: 970 of the
        // carrier 20 entered on 02/12; the goods invoices of the supplier 10 in company 1: 971 (901,
        // same day), 972 and 973 (both 902), 974 (903, another day); 975 is 901 in company 2, 976
        // is 901 of the supplier 11.
        Local("INSERT INTO erp_mat.fornecedor (codigo_fornecedor, razao_social, cgc, uf, situacao) VALUES "
              "(21, 'Posto Estrela', '45678901000175', 'RS', 'A'), (22, 'Posto Rota Sul', '56789012000100', 'RS', 'A'), "
              "(10, 'Embalagens Paulista Ltda', '12345678000195', 'SP', 'A'), (11, 'Papelaria Central', '98765432000198', "
              "'SP', 'A')");
        Local("INSERT INTO erp_mat.categoria_nota_entrada (sequencial_categoria_entrada, descricao, ativa, "
              "exige_ordem_abastecimento, frete) VALUES (2, 'Abastecimento de frota', 1, 1, 0), (3, 'Frete sobre compras', 1, 0, 1)");
        // The dates carry the cases. 973 is issued on 27/11, after 972 on 20/11, so it leads the
        // choice between the two 902s; it entered on 28/11 while freight invoice 970 entered on
        // 02/12, so choosing it raises the date question. 970's own number 88 has nothing to do
        // with letter 88: its letter column is left out.
        Local("INSERT INTO erp_mat.nota_entrada (sequencial_nota_entrada, codigo_empresa, codigo_fornecedor, nota_entrada, "
              "serie, especie, situacao, origem, data_emissao, data_entrada, sequencial_categoria_entrada, "
              "id_modelo_documento_efd, valor_total) VALUES "
              "(962, 1, 21, 3301, '1', 'NF', 'A', 'M', '2026-12-01', '2026-12-01', 2, 1, 900.00), "
              "(963, 1, 21, 3302, '1', 'NF', 'F', 'M', '2026-12-01', '2026-12-01', 2, 1, 450.00), "
              "(970, 1, 20, 88, '1', 'CTe', 'A', 'M', '2026-12-02', '2026-12-02', 3, 1, 310.00), "
              "(971, 1, 10, 901, '1', 'NF', 'F', 'M', '2026-12-01', '2026-12-02', 1, 1, 1234.50), "
              "(972, 1, 10, 902, '1', 'NF', 'F', 'M', '2026-11-20', '2026-12-02', 1, 1, 200.00), "
              "(973, 1, 10, 902, '2', 'NF', 'F', 'M', '2026-11-27', '2026-11-28', 1, 1, 300.00), "
              "(974, 1, 10, 903, '1', 'NF', 'F', 'M', '2026-11-29', '2026-11-30', 1, 1, 400.00), "
              "(975, 2, 10, 901, '1', 'NF', 'F', 'M', '2026-12-01', '2026-12-02', 1, 1, 500.00), "
              "(976, 1, 11, 901, '1', 'NF', 'F', 'M', '2026-12-01', '2026-12-02', 1, 1, 600.00)");
        // The orders of the station 21: 501 and 505 free, 502 cancelled, 503 on the closed 963;
        // 504 is another station's.
        Local("INSERT INTO erp_fis.cte_viagem (id_cte_viagem, codigo_empresa, data_emissao) VALUES "
              "(7001, 1, '2026-11-25'), (7002, 1, '2026-11-26')");
        // Each order that must not be offered fails for one reason: 502 has a cancellation date,
        // 503 an invoice, 504 another supplier. Trip 7001 of order 501 supplies the 25/11/2026
        // later read from the grid.
        Local("INSERT INTO erp_fis.cte_viagem_abastecimento (id_cte_viagem_abastecimento, codigo_ordem_abastecimento, "
              "id_cte_viagem, codigo_fornecedor, data_cancelamento, sequencial_nota_entrada) VALUES "
              "(1, 501, 7001, 21, NULL, NULL), (2, 502, 7001, 21, '2026-11-27', NULL), (3, 503, 7002, 21, NULL, 963), "
              "(4, 504, 7002, 22, NULL, NULL), (5, 505, 7002, 21, NULL, NULL)");
        Local("SELECT erp.pkg_erp__set_empresa(1)");
    }
    // Opens one invoice in the editor through a new list form, runs the steps while the editor is
    // open, then leaves by B_Sair. Steps that change the header must end with
    // lista->Q_Nota_Entrada.Cancel(), so the exit finds no edit pending. The editor reference is
    // for use inside the steps only.
    void NaNota(qint64 nota, const std::function<void(TF_Nota_Entrada_Detalhe_Novo &)> &passos)
    {
        lista = CreateForm<TF_Nota_Entrada_Novo>(Application);
        showAndActivate(lista);
        lista->AbreNota(nota);
        // Registered before the click below, because B_AlteraClick opens the editor modally and
        // control returns here only once it has closed.
        dialogs.expectModal<TF_Nota_Entrada_Detalhe_Novo>([&](TF_Nota_Entrada_Detalhe_Novo &ed) {
            // A failed ASSERT inside the steps returns from that lambda alone, so B_Sair is still
            // clicked and the modal editor still closes.
            passos(ed);
            click("B_Sair");
        });
        lista->B_AlteraClick(nullptr);
    }
    QString Texto(const QString &sql) { return Local(sql).toString(); }
    // The invoice each order is on ("-" when free), by order number.
    QString Ordens()
    {
        // In SQL, joining text with NULL gives NULL and string_agg skips NULLs, so without
        // coalesce a free order would drop out of the string instead of showing "-". As seeded the
        // result is "501:- 502:- 503:963 504:- 505:-"; the cancelled 502 reads like a free one.
        return Texto("SELECT string_agg(codigo_ordem_abastecimento || ':' || coalesce(sequencial_nota_entrada::text, '-'), ' ' "
                     "ORDER BY codigo_ordem_abastecimento) FROM erp_fis.cte_viagem_abastecimento");
    }
    // The goods invoices linked to freight invoices, as "freight>goods" pairs over the whole
    // table, in order of the link's own key.
    QString Rateio()
    {
        // string_agg over no rows is NULL; the outer coalesce turns that into an empty string,
        // while the inner one keeps a link without a goods invoice visible as "-".
        return Texto("SELECT coalesce(string_agg(sequencial_nota_frete || '>' || coalesce(sequencial_nota_entrada::text, '-'), ' ' "
                     "ORDER BY sequencial_frete_nota_entrada), '') FROM erp_mat.frete_nota_entrada");
    }
    // Reads one column of a lookup form's open query, joined by blanks in the order the rows are
    // offered, so both the filter and the sorting can be compared at once. A template, because it
    // is used with different lookup classes that each have a Query.
    template <class F>
    static QString Coluna(F &lookup, const char *coluna)
    {
        QStringList v;
        // The walk ends with the cursor past the last row, so a caller that wants to pick a row
        // has to Locate it afterwards.
        for (lookup.Query->First(); !lookup.Query->Eof(); lookup.Query->Next())
            v << lookup.Query->FieldByName(QString::fromUtf8(coluna))->AsString();
        return v.join(QLatin1Char(' '));
    }
    // The list form goes before the base fixture is torn down; a test that created none leaves
    // lista null and skips the Free.
    void TearDown() override
    {
        if (lista)
            lista->Free();
        UiDataBaseTest::TearDown();
    }
    // QPointer turns null by itself when the form is destroyed, so a form already gone is not
    // freed a second time in TearDown.
    QPointer<TF_Nota_Entrada_Novo> lista;
};

TEST_F(CartaFrete, ShownOnlyForAnInvoiceOfAFreightLetter)
{
    lista = CreateForm<TF_Nota_Entrada_Novo>(Application);
    showAndActivate(lista);
    // Both invoices go through the same list form, the one with the letter first, so the second
    // pass also shows that nothing of the letter stays behind.
    for (const qint64 nota : {960, 961}) {
        lista->AbreNota(nota);
        dialogs.expectModal<TF_Nota_Entrada_Detalhe_Novo>([&](TF_Nota_Entrada_Detalhe_Novo &ed) {
            TCartaFreteEditor &c = *ed.CartaFrete;
            if (nota == 960) {
                EXPECT_TRUE(c.gbCartaFrete->isVisible());
                EXPECT_EQ(c.Q_CartaFrete.RecordCount(), 1);
                EXPECT_EQ(c.DBText_CartaFrete->text(), "71502") << "the CT-e's series and number";
                // Amounts are shown in Brazilian format, a dot for thousands and a comma for
                // decimals: 1875.50 of the letter becomes "1.875,50" and 2500.00 of the CT-e
                // "2.500,00".
                EXPECT_EQ(c.DBText_ValorCarta->text(), "1.875,50");
                EXPECT_EQ(c.DBText_ValorCTe->text(), "2.500,00");
                EXPECT_EQ(c.DBText_Empresa->text(), "1 - Frigorífico Sul");
                EXPECT_EQ(c.DBText_ChaveCarta->text(), "88");
            } else {
                EXPECT_FALSE(c.gbCartaFrete->isVisible());
            }
            click("B_Sair");
        });
        lista->B_AlteraClick(nullptr);
    }
}

// One story in fixed order: each Ordens() string builds on the steps before it, and the closed
// invoice at the end relies on the order that was given to it midway.
TEST_F(CartaFrete, FuelOrdersTakenAndGivenBackAtOnce)
{
    NaNota(962, [&](TF_Nota_Entrada_Detalhe_Novo &ed) {
        TOrdemAbastecimentoEditor &o = *ed.OrdensAbastecimento;
        ASSERT_TRUE(ed.gbOrdemAbastecimento->isVisible());
        EXPECT_TRUE(o.Q_OrdemAbastecimento.IsEmpty());
        dialogs.expectModal<TF_PesquisaGlobal5>([&](TF_PesquisaGlobal5 &l) {
            EXPECT_EQ(Coluna(l, "Abastecimento"), "501 505") << "free orders of the station only";
            // Coluna has left the cursor at the end, so the row is found again before B_OK takes
            // the current one.
            ASSERT_TRUE(l.Query->Locate(QStringLiteral("Abastecimento"), 501));
            click(QStringLiteral("B_OK"), &l);
        });
        click("btnAdicionaOrdemAbastecimento");
        // Read from the database while the editor is still open and nothing has been saved by
        // hand: the click itself must have written the link.
        EXPECT_EQ(Ordens(), "501:962 502:- 503:963 504:- 505:-");
        ASSERT_EQ(o.Q_OrdemAbastecimento.RecordCount(), 1);
        // The order number is padded to five digits, 501 to "00501"; the other two cells come from
        // its trip, 7001 issued on 2026-11-25.
        EXPECT_EQ(o.view_OrdemAbastecimento->CellText(0, 0), "00501");
        EXPECT_EQ(o.view_OrdemAbastecimento->CellText(0, 1), "7001");
        EXPECT_EQ(o.view_OrdemAbastecimento->CellText(0, 2), "25/11/2026");

        // Another clerk takes 505 while the list is open: it stays theirs.
        dialogs.expectModal<TF_PesquisaGlobal5>([&](TF_PesquisaGlobal5 &l) {
            ASSERT_TRUE(l.Query->Locate(QStringLiteral("Abastecimento"), 505));
            // Done after the list has loaded, so 505 is still on offer there although it now
            // belongs to 963. Taking it has to look at the stored row again, not trust the list.
            Local("UPDATE erp_fis.cte_viagem_abastecimento SET sequencial_nota_entrada = 963 WHERE codigo_ordem_abastecimento = 505");
            click(QStringLiteral("B_OK"), &l);
        });
        // The warning appears during the same click as the lookup, so both answers are registered
        // before it.
        dialogs.expectMessage(QStringLiteral("A Ordem de Abastecimento 00505 não está mais disponível")).withType(mtWarning);
        click("btnAdicionaOrdemAbastecimento");
        EXPECT_EQ(Ordens(), "501:962 502:- 503:963 504:- 505:963");
        // Still one row: the refused order is not added to the grid either.
        EXPECT_EQ(o.Q_OrdemAbastecimento.RecordCount(), 1);

        // Given back only on Yes, and offered again at once.
        dialogs.expectMessage(QStringLiteral("Deseja remover a Ordem de Abastecimento selecionada?"), mrNo);
        // The row to remove is the current one of the grid, here 501, the only order 962 holds.
        click("btnExcluiOrdemAbastecimento");
        EXPECT_EQ(Ordens(), "501:962 502:- 503:963 504:- 505:963");
        dialogs.expectMessage(QStringLiteral("Deseja remover a Ordem de Abastecimento selecionada?"), mrYes);
        click("btnExcluiOrdemAbastecimento");
        EXPECT_EQ(Ordens(), "501:- 502:- 503:963 504:- 505:963");
        EXPECT_TRUE(o.Q_OrdemAbastecimento.IsEmpty());
        dialogs.expectModal<TF_PesquisaGlobal5>([&](TF_PesquisaGlobal5 &l) {
            // Only 501 remains on offer: 505, free at the start, now sits on 963.
            EXPECT_EQ(Coluna(l, "Abastecimento"), "501");
            click(QStringLiteral("B_Cancela"), &l);
        });
        click("btnAdicionaOrdemAbastecimento");
        EXPECT_EQ(Ordens(), "501:- 502:- 503:963 504:- 505:963");
    });
    // A closed invoice shows its orders and changes none.
    NaNota(963, [&](TF_Nota_Entrada_Detalhe_Novo &ed) {
        // Two orders: 503 from SetUp and 505, put on 963 by the UPDATE of the first half.
        TOrdemAbastecimentoEditor &o = *ed.OrdensAbastecimento;
        EXPECT_EQ(o.Q_OrdemAbastecimento.RecordCount(), 2);
        // No lookup or question is registered for these two clicks, because a closed invoice is to
        // ignore both buttons and open nothing.
        click("btnAdicionaOrdemAbastecimento");
        click("btnExcluiOrdemAbastecimento");
        EXPECT_EQ(Ordens(), "501:- 502:- 503:963 504:- 505:963");
    });
}

// The cases run in order against one open freight invoice, 970, and the links they save add up, so
// the expected string of a case includes the rows of the earlier ones.
TEST_F(CartaFrete, GoodsInvoicesOfAFreightInvoice)
{
    // Only a freight invoice's category shows the tab.
    NaNota(962, [&](TF_Nota_Entrada_Detalhe_Novo &ed) { EXPECT_FALSE(ed.RateioFrete->TabSheetFrete->TabVisible()); });
    NaNota(970, [&](TF_Nota_Entrada_Detalhe_Novo &ed) {
        TRateioFreteEditor &r = *ed.RateioFrete;
        ASSERT_TRUE(r.TabSheetFrete->TabVisible());
        ed.PageControl1->SetActivePage(r.TabSheetFrete);
        // Dialog texts are compared as written, so the double blank after "Existe" and the line
        // break belong to the expected message.
        const char *ambigua = "Existe  mais de uma Nota de Entrada com o Número 902 cadastrada para este Fornecedor\n"
                              "Por favor clique em OK e selecione a Nota desejada";
        // 28/11/2026 is the entry day of 973 and 02/12/2026 that of 970. The case for 903 gives
        // just a fragment of this sentence, which is enough for the expected message to match.
        const char *outroDia = "A nota entrada 902 a qual irá fazer o rateio possui data entrada 28/11/2026 diferente da nota "
                               "do frete 02/12/2026, deseja prosseguir ?";
        // One attempt to add a goods invoice: what is entered, the answers to give, and the state
        // expected afterwards.
        struct Caso {
            const char *nome;
            qint64 fornecedor;
            // Text and not a number, so that a malformed entry such as "9A" can reach the dialog.
            const char *numero;
            // Registers the dialogs that saving will raise, in the order they appear; empty when
            // the save should ask nothing.
            std::function<void()> respostas;
            const char *rateio;  // the rows after the save
            bool fecha;          // the dialog closed with the row saved
        };
        // A refused case repeats the string of the case before it, since nothing may be added. The
        // first 901 finds only 971, because 975 is in company 2 and 976 belongs to supplier 11;
        // the last case enters 901 for supplier 11 and gets 976.
        const Caso casos[] = {
            {"one invoice of the number in the company", 10, "901", [] {}, "970>971", true},
            {"the number of two invoices, the second chosen, its other day confirmed", 10, "902",
             [&] {
                 dialogs.expectMessage(QString::fromUtf8(ambigua)).withType(mtWarning);
                 dialogs.expectModal<TF_PesquisaGlobal2>([&](TF_PesquisaGlobal2 &l) {
                     // 973 was issued on 27/11/2026 and 972 on 20/11/2026, so 973 comes first
                     // although its key is higher.
                     EXPECT_EQ(Coluna(l, "Sequencial"), "973 972") << "latest issue first";
                     ASSERT_TRUE(l.Query->Locate(QStringLiteral("Sequencial"), 973));
                     click(QStringLiteral("B_OK"), &l);
                 });
                 // Asked only after the choice, since the entry day depends on which of the two
                 // invoices was taken; 972 entered on 02/12 like the freight invoice.
                 dialogs.expectMessage(QString::fromUtf8(outroDia), mrYes).withType(mtConfirmation);
             },
             "970>971 970>973", true},
            {"another entry day not confirmed", 10, "903",
             [&] { dialogs.expectMessage(QStringLiteral("data entrada 30/11/2026 diferente da nota do frete 02/12/2026"), mrNo); },
             "970>971 970>973", false},
            {"a number of no invoice of the supplier", 10, "904",
             [&] {
                 dialogs.expectMessage(QStringLiteral("Nota de Entrada 904 não encontrada para este Fornecedor!"))
                     .withType(mtWarning);
             },
             "970>971 970>973", false},
            {"a number that is no integer", 10, "9A",
             [&] { dialogs.expectMessage(QStringLiteral("'9A' não é um valor inteiro válido")); }, "970>971 970>973", false},
            {"the same number of another supplier", 11, "901", [] {}, "970>971 970>973 970>976", true},
        };
        for (const Caso &c : casos) {
            // A new dialog for each case, so the check that the invoice lookup starts disabled
            // holds every time and not just for the first.
            dialogs.expectModal<TF_Nota_Entrada_Frete_Novo>([&](TF_Nota_Entrada_Frete_Novo &d) {
                EXPECT_FALSE(d.b_nota->isEnabled()) << c.nome << ": the invoice lookup waits for the supplier";
                d.MainTable->FieldByName("CODIGO_FORNECEDOR")->SetAsLargeInt(c.fornecedor);
                // Setting the field from code moves no focus, so the handler of leaving the
                // supplier is called directly; it fills in the name and enables the lookup.
                d.DBEdit_FornecedorExit();
                EXPECT_TRUE(d.b_nota->isEnabled()) << c.nome;
                EXPECT_EQ(d.MainTable->FieldByName("RAZAO_SOCIAL")->AsString(),
                          c.fornecedor == 10 ? "Embalagens Paulista Ltda" : "Papelaria Central");
                d.MainTable->FieldByName("NOTA_ENTRADA")->SetAsString(QString::fromLatin1(c.numero));
                // Registered before B_Grava, because the questions come up inside the save.
                c.respostas();
                click("B_Grava", &d);
                // Compared while the dialog's handler is still running, which shows that B_Grava
                // itself writes the row and not the closing of the dialog.
                EXPECT_EQ(Rateio(), QLatin1String(c.rateio)) << c.nome;
                // A saved row closes the dialog on its own. After a refusal the entry is still
                // pending, so leaving asks whether to save it and No throws it away.
                if (!c.fecha) {
                    EXPECT_TRUE(d.isVisible()) << c.nome << ": the dialog stays on the refused row";
                    dialogs.expectMessage(QStringLiteral("Dados alterados. Deseja gravar o registro?"), mrNo);
                    click("B_Sair", &d);
                }
            });
            click("B_Adiciona_Nota");
            // Compared again after the dialog is gone: leaving a refused entry with No must not
            // have written it.
            EXPECT_EQ(Rateio(), QLatin1String(c.rateio)) << c.nome;
        }
        // The list with the goods invoices' data; a row deleted on Yes.
        ASSERT_EQ(r.Q_Frete_Nota.RecordCount(), 3);
        EXPECT_EQ(r.view_Frete_Nota->CellText(0, 0), "NF");
        EXPECT_EQ(r.view_Frete_Nota->CellText(0, 1), "901");
        EXPECT_EQ(r.view_Frete_Nota->CellText(0, 4), "Embalagens Paulista Ltda");
        // 1234.50 of invoice 971; the freight link itself holds no amount in this test's
        // expectations.
        EXPECT_EQ(r.view_Frete_Nota->CellText(0, 5), "1.234,50");
        EXPECT_EQ(r.view_Frete_Nota->CellText(1, 2), "2") << "the series of the invoice chosen";
        // Deleting acts on the current row, so the cursor is first put on 973, the middle one of
        // the three.
        ASSERT_TRUE(r.Q_Frete_Nota.Locate(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"), 973));
        dialogs.expectMessage(QStringLiteral("Deseja excluir registro?"), mrYes);
        click("B_Exclui_Nota");
        EXPECT_EQ(Rateio(), "970>971 970>976");
        EXPECT_EQ(r.Q_Frete_Nota.RecordCount(), 2);
    });
}

// Adds carriers, modalities and a transport document to the data of CartaFrete, and keeps its
// helpers. Tests change the header in memory, call the editor's handlers and cancel at the end.
class Transporte : public CartaFrete {
protected:
    void SetUp() override
    {
        // Must come first: it empties the carrier, entity and modality tables, and would wipe rows
        // inserted before it.
        CartaFrete::SetUp();
        // Code '57' is what makes an invoice a transport document in these tests; changing it to
        // '01' later frees the tab. Category 4 points to this model, so entering that category
        // brings '57' along.
        Local("INSERT INTO erp_fis.modelo_documento_efd (id_modelo_documento_efd, codigo, descricao, eletronico) VALUES "
              "(2, '57', 'Conhecimento de Transporte Eletrônico', 1)");
        // Id and code are equal for both modalities, so a test may set the category by id and
        // compare the invoice by code.
        Local("INSERT INTO erp_mat.modalidade_transporte (id_modalidade_transporte, codigo_modalidade_transporte, "
              "descricao_modalidade_transp, utiliza_placa) VALUES (1, 1, 'Rodoviário', 1), (2, 2, 'Ferroviário', 0)");
        // Carriers: 30 of the entity of supplier 20, 32 of supplier 23's, 31 of an inactive entity.
        Local("INSERT INTO erp_ven.entidade (id_entidade, nome, ativa) VALUES (620, 'Transportes Serra', 1), "
              "(621, 'Rodo Antigo', 0), (623, 'Expresso Pampa', 1), (624, 'Posto Sem Frota', 1)");
        // Each carrier has its own plate, so the plate alone tells which carrier's data was
        // copied.
        Local("INSERT INTO erp_ven.transportadora (sequencial_transportadora, razao_social, id_entidade, placa_veiculo, uf_placa) "
              "VALUES (30, 'Transportes Serra Ltda', 620, 'IKR7C45', 'RS'), (31, 'Rodo Antigo Ltda', 621, 'AAA1111', 'SC'), "
              "(32, 'Expresso Pampa Ltda', 623, 'IXP2B10', 'RS')");
        // An issuer leads to its carrier through the shared entity: supplier 20 to entity 620 to
        // carrier 30, and 23 to 623 to 32. Supplier 24 has entity 624, which no carrier uses.
        Local("UPDATE erp_mat.fornecedor SET id_entidade = 620 WHERE codigo_fornecedor = 20");
        Local("INSERT INTO erp_mat.fornecedor (codigo_fornecedor, razao_social, cgc, uf, situacao, id_entidade) VALUES "
              "(23, 'Expresso Pampa Ltda', '67890123000195', 'RS', 'A', 623), "
              "(24, 'Posto Sem Frota Ltda', '78901234000161', 'RS', 'A', 624)");
        // 4: CT-e of purchases; 980, a CT-e of carrier 30 by supplier 20, freight 'C', road.
        Local("INSERT INTO erp_mat.categoria_nota_entrada (sequencial_categoria_entrada, descricao, ativa, frete, "
              "id_modelo_documento_efd) VALUES (4, 'CT-e de compras', 1, 1, 2)");
        Local("INSERT INTO erp_mat.nota_entrada (sequencial_nota_entrada, codigo_empresa, codigo_fornecedor, nota_entrada, "
              "serie, especie, situacao, origem, data_emissao, data_entrada, sequencial_categoria_entrada, "
              "id_modelo_documento_efd, valor_total, sequencial_transportadora, tipo_frete, "
              "id_modalidade_transporte, origem_frete, destino_frete) VALUES "
              "(980, 1, 20, 4501, '1', 'CTe', 'A', 'M', '2026-12-01', '2026-12-01', 4, 2, 310.00, 30, 'C', 1, 1, 2)");
    }
    // A field of the invoice header in the list's query, which the editor works on too, so a value
    // set here is seen by its handlers and their results are read back here. It follows lista, so
    // after the form is replaced it reads the new one.
    TField *H(const char *c) { return lista->Q_Nota_Entrada.FieldByName(QString::fromLatin1(c)); }
};

TEST_F(Transporte, TheCarrierIsTakenWithItsPlateAndAnUnknownOrInactiveOneRefused)
{
    NaNota(980, [&](TF_Nota_Entrada_Detalhe_Novo &ed) {
        ASSERT_TRUE(ed.tbsTransporte->TabVisible());
        TTransporteNotaEditor &t = *ed.Transporte;
        // A null mensagem means the code is accepted; placa, uf and nome are what the header must
        // hold after leaving the field.
        struct Caso {
            QVariant codigo;
            const char *mensagem;
            const char *placa, *uf, *nome;
        };
        // The cases follow one another on the same header. The refused 99 and 31 therefore expect
        // the data of 32 taken before them, and 0 clears the name but leaves the plate and state
        // of 32 in place.
        const Caso casos[] = {
            {32, nullptr, "IXP2B10", "RS", "Expresso Pampa Ltda"},
            {99, "Tranportadora não encontrada ou não cadastrada!", "IXP2B10", "RS", "Expresso Pampa Ltda"},
            {31, "Atenção! Essa Transportadora encontra-se inativada no Sistema. Verificar o Cadastro de Entidades!", "IXP2B10",
             "RS", "Expresso Pampa Ltda"},
            {0, nullptr, "IXP2B10", "RS", ""},
            {30, nullptr, "IKR7C45", "RS", "Transportes Serra Ltda"},
        };
        for (const Caso &c : casos) {
            H("SEQUENCIAL_TRANSPORTADORA")->SetAsVariant(c.codigo);
            if (c.mensagem) {
                dialogs.expectMessage(QString::fromUtf8(c.mensagem));
                // Refusing shows the message and then throws EAbort, VCL's silent exception, which
                // stops the exit from the field without a second error box.
                EXPECT_THROW(t.DBEdit13Exit(), EAbort) << c.codigo.toInt();
            } else {
                t.DBEdit13Exit();
            }
            EXPECT_EQ(H("PLACA_VEICULO")->AsString(), c.placa) << c.codigo.toInt();
            EXPECT_EQ(H("UF_PLACA")->AsString(), c.uf) << c.codigo.toInt();
            EXPECT_EQ(H("RAZAO_SOCIAL")->AsString(), QString::fromUtf8(c.nome)) << c.codigo.toInt();
        }
        // The lookup over the carriers' names.
        dialogs.expectModal<TF_PesquisaGlobal>([&](TF_PesquisaGlobal &l) {
            ASSERT_TRUE(l.Query->Locate(QStringLiteral("Código"), 32));
            click(QStringLiteral("B_OK"), &l);
        });
        click("b_transportadora");
        // The last case left carrier 30, so 32 and its plate can only have come from the lookup.
        EXPECT_EQ(H("SEQUENCIAL_TRANSPORTADORA")->AsInteger(), 32);
        EXPECT_EQ(H("PLACA_VEICULO")->AsString(), "IXP2B10");
        // The cities of the carriage by their lookups, their names shown.
        Local("TRUNCATE erp_fin.cidade");
        Local("INSERT INTO erp_fin.cidade (id_cidade, codigo, descricao, uf) VALUES (1, 1, 'CAXIAS DO SUL', 'RS'), "
              "(2, 2, 'PORTO ALEGRE', 'RS')");
        // 980 starts with origin 1 and destination 2. The lookups pick the reverse, so both fields
        // must really change for the checks to pass.
        for (const auto &[botao, campo, nome, id] : {std::tuple{"btnCidadeOrigem", "ORIGEM_FRETE", "CID_ORIG_DESC", 2},
                                                     std::tuple{"btnCidadeDestino", "DESTINO_FRETE", "CID_DEST_DESC", 1}}) {
            // The copy in the capture is needed because C++17 does not let a lambda capture a
            // structured binding directly.
            dialogs.expectModal<TF_PesquisaGlobal5>([&, id = id](TF_PesquisaGlobal5 &l) {
                ASSERT_TRUE(l.Query->Locate(QStringLiteral("Código"), id));
                click(QStringLiteral("B_OK"), &l);
            });
            click(botao);
            EXPECT_EQ(H(campo)->AsInteger(), id) << botao;
            EXPECT_EQ(H(nome)->AsString(), id == 1 ? "CAXIAS DO SUL" : "PORTO ALEGRE") << botao;
        }
        // Drops the changes to the header, so B_Sair in NaNota meets no pending edit and 980 stays
        // as it was stored.
        lista->Q_Nota_Entrada.Cancel();
    });
}

TEST_F(Transporte, ATransportDocumentTakesTheModalitiesItsCategoryImposes)
{
    NaNota(980, [&](TF_Nota_Entrada_Detalhe_Novo &ed) {
        TTransporteNotaEditor &t = *ed.Transporte;
        // What the category imposes, the invoice's situation, and the expected result: livre is
        // whether the carrier can be edited, freteLivre whether the freight type can.
        struct Caso {
            const char *nome, *freteCategoria;
            QVariant modalidadeCategoria;
            const char *situacao;
            bool mudou;  // category or model changed since last applied
            bool livre, freteLivre;
            const char *tipoFrete;
            int modalidade;
        };
        // Copied values stay when the category stops imposing them: "F" from the fourth case is
        // still there in the last two. The third case separates locking from copying: the freight
        // type is locked as imposed, yet "C" remains because the category did not change.
        const Caso casos[] = {
            {"nothing imposed, open", nullptr, QVariant(), "A", true, true, true, "C", 1},
            {"nothing imposed, closed", nullptr, QVariant(), "F", true, false, false, "C", 1},
            {"freight imposed, not copied again", "F", QVariant(), "A", false, false, false, "C", 1},
            {"freight imposed, category changed", "F", QVariant(), "A", true, false, false, "F", 1},
            {"modality imposed, open: the tab freed", nullptr, 2, "A", true, true, true, "F", 2},
            {"modality imposed, cancelled: the tab stays locked", nullptr, 1, "C", true, false, true, "F", 1},
        };
        for (const Caso &c : casos) {
            // A value not imposed must be stored as SQL NULL, so the word goes in without quotes
            // while a freight type is quoted: nullptr gives NULL, "F" gives 'F'.
            Local(QStringLiteral("UPDATE erp_mat.categoria_nota_entrada SET tipo_frete = %1, id_modalidade_transporte = %2 "
                                 "WHERE sequencial_categoria_entrada = 4")
                      .arg(c.freteCategoria ? QStringLiteral("'%1'").arg(QLatin1String(c.freteCategoria)) : QStringLiteral("NULL"),
                           c.modalidadeCategoria.isNull() ? QStringLiteral("NULL") : c.modalidadeCategoria.toString()));
            H("SITUACAO")->SetAsString(QString::fromLatin1(c.situacao));
            // Records the present category and model as already applied; emptying the old category
            // right after makes the next call see a change. Reversing the two steps would hide it.
            t.GuardaAplicados();
            if (c.mudou)
                t.v_sequencial_categoria_entrada_old = QVariant();
            t.HabilitaTransporte();
            EXPECT_EQ(ed.DBEdit_Transportadora->isEnabled(), c.livre) << c.nome;
            EXPECT_EQ(ed.cbModalidadeFrete->isEnabled(), c.freteLivre) << c.nome;
            EXPECT_EQ(H("TIPO_FRETE")->AsString(), c.tipoFrete) << c.nome;
            EXPECT_EQ(H("CODIGO_MODALIDADE_TRANSPORTE")->AsInteger(), c.modalidade) << c.nome;
        }
        EXPECT_EQ(H("DESCRICAO_MODALIDADE_TRANSP")->AsString(), QString::fromUtf8("Rodoviário")) << "the modality's exit ran";
        // Another model than a transport document's frees the tab.
        H("CODIGO_MODELO_DOCUMENTO")->SetAsString("01");
        // The last case left the tab locked with the situation "C", so the carrier becoming
        // editable here is due to the model alone.
        t.HabilitaTransporte();
        EXPECT_TRUE(ed.DBEdit_Transportadora->isEnabled());
        lista->Q_Nota_Entrada.Cancel();
    });
}

TEST_F(Transporte, TheCarrierOfACTeFollowsItsIssuer)
{
    NaNota(980, [&](TF_Nota_Entrada_Detalhe_Novo &ed) {
        TTransporteNotaEditor &t = *ed.Transporte;
        // The same issuer: nothing asked.
        t.AtualizaTransportadoraCTe();
        // Supplier 20 and carrier 30 share entity 620, so the document already names its issuer's
        // carrier.
        EXPECT_EQ(H("SEQUENCIAL_TRANSPORTADORA")->AsInteger(), 30);
        // An issuer that is another carrier: asked, No keeps it, Yes takes the issuer's.
        H("CODIGO_FORNECEDOR")->SetAsInteger(23);
        dialogs.expectMessage(QStringLiteral("Deseja alterar a Transportadora da aba de Transporte ?"), mrNo);
        t.AtualizaTransportadoraCTe();
        EXPECT_EQ(H("SEQUENCIAL_TRANSPORTADORA")->AsInteger(), 30);
        // The same question comes again for the same issuer: answering No keeps the carrier but
        // does not count the change of issuer as dealt with.
        dialogs.expectMessage(QStringLiteral("Deseja alterar a Transportadora da aba de Transporte ?"), mrYes);
        t.AtualizaTransportadoraCTe();
        EXPECT_EQ(H("SEQUENCIAL_TRANSPORTADORA")->AsInteger(), 32);
        EXPECT_EQ(H("RAZAO_SOCIAL")->AsString(), "Expresso Pampa Ltda");
        // An issuer with no carrier of its own empties it.
        t.GuardaAplicados();
        H("CODIGO_FORNECEDOR")->SetAsInteger(24);
        // No question is registered here: with no carrier to propose, the field is emptied
        // directly.
        t.AtualizaTransportadoraCTe();
        EXPECT_TRUE(H("SEQUENCIAL_TRANSPORTADORA")->IsNull());
        EXPECT_EQ(H("RAZAO_SOCIAL")->AsString(), "");
        // Naming none, the issuer's carrier is taken without asking.
        t.GuardaAplicados();
        H("CODIGO_FORNECEDOR")->SetAsInteger(20);
        t.AtualizaTransportadoraCTe();
        // The field was empty, so there was no choice of the user to protect and 30 goes in
        // unasked.
        EXPECT_EQ(H("SEQUENCIAL_TRANSPORTADORA")->AsInteger(), 30);
        lista->Q_Nota_Entrada.Cancel();
    });
    // A new CT-e takes the issuer's carrier without asking, and loses it with its issuer.
    lista->Free();
    lista = CreateForm<TF_Nota_Entrada_Novo>(Application);
    showAndActivate(lista);
    dialogs.expectModal<TF_Nota_Entrada_Detalhe_Novo>([&](TF_Nota_Entrada_Detalhe_Novo &ed) {
        // Entering category 4 and leaving the field sets the document model, which the checks on
        // the tab depend on.
        type("DBEdit28", "4");
        pressTab();
        ASSERT_EQ(H("CODIGO_MODELO_DOCUMENTO")->AsString(), "57");
        ASSERT_TRUE(ed.tbsTransporte->TabVisible());
        TTransporteNotaEditor &t = *ed.Transporte;
        // A carrier other than the issuer's is set on purpose. On the stored 980 this difference
        // led to a question; on a new document 30 must replace 32 without one.
        H("SEQUENCIAL_TRANSPORTADORA")->SetAsInteger(32);
        H("CODIGO_FORNECEDOR")->SetAsInteger(20);
        t.AtualizaTransportadoraCTe();
        EXPECT_EQ(H("SEQUENCIAL_TRANSPORTADORA")->AsInteger(), 30);
        EXPECT_EQ(H("PLACA_VEICULO")->AsString(), "IKR7C45");
        // Supplier 20 becomes the applied issuer, so clearing it below is seen as a change.
        t.GuardaAplicados();
        H("CODIGO_FORNECEDOR")->Clear();
        t.AtualizaTransportadoraCTe();
        EXPECT_TRUE(H("SEQUENCIAL_TRANSPORTADORA")->IsNull());
        // Discards the new invoice before leaving, so nothing is saved and the exit has nothing to
        // ask.
        lista->Q_Nota_Entrada.Cancel();
        click("B_Sair");
    });
    // Opens the editor on a new invoice; the steps registered above run inside this call.
    lista->B_NovoClick(nullptr);
}

}  // namespace
