// The group "Ordem Compra Animais" of the incoming-invoice editor: a category that asks for
// livestock orders refuses the header without one; "Adiciona" saves the header without asking for
// the order it is about to receive and links the chosen one (orders with a value that this invoice
// does not link yet, the newest first; another invoice's link does not hide an order); "Exclui"
// unlinks after the question; a closed invoice changes nothing.
#include "Buttons.h"
#include "Exceptions.h"
#include "GeometriaTela.h"
#include "OrdemCompraAnimaisEditor.h"
#include "TField.h"
#include "U_Nota_Entrada_Detalhe_Novo.h"
#include "U_Nota_Entrada_Novo.h"
#include "U_PesquisaGlobal5.h"

#include "UiDataBaseFixture.h"

using namespace erp::test;

namespace {

const char *kRecusa = "A Categoria informada exige que seja informada ao menos uma ordem de compra de animais!!";

// Seeds one open invoice, 900, whose category demands a livestock order, and four orders to tell
// apart by value, date and existing link. The tests work through the list form and its modal
// editor, then read the links back from the database.
class OrdemCompraAnimais : public UiDataBaseTest {
protected:
    void SetUp() override
    {
        UiDataBaseTest::SetUp();
        Local("TRUNCATE erp_mat.nota_entrada, erp_mat.nota_entrada_ordem_compra_gado, erp_pec.ordem_compra_gado, "
              "erp_pec.propriedade_rural, erp_fis.empresa, erp.config_erp, erp_mat.fornecedor, erp_mat.categoria_nota_entrada, "
              "erp_fis.modelo_documento_efd");
        // Only the two entities used here are removed. The table is not truncated, so its other
        // rows stay, and the insert further down can be repeated for each test.
        Local("DELETE FROM erp_ven.entidade WHERE id_entidade IN (41, 42)");
        Local("INSERT INTO erp.config_erp (ativa_nota_entrada_unificada, codigo_pais_empresa) VALUES (1, 55)");
        Local("INSERT INTO erp_fis.empresa (codigo_empresa, razao_social, uf, cnpj) VALUES (1, 'Frigorífico Sul', 'RS', "
              "'11222333000181')");
        Local("INSERT INTO erp_fis.modelo_documento_efd (id_modelo_documento_efd, codigo, descricao, eletronico) VALUES "
              "(1, '01', 'Nota Fiscal', 0)");
        // The state table is not emptied either, so RS may already be present, and the conflict
        // clause lets the insert pass.
        Local("INSERT INTO erp_mat.estado (uf, nome, codigo_orgao_sefaz) VALUES ('RS', 'Rio Grande do Sul', 43) "
              "ON CONFLICT DO NOTHING");
        Local("INSERT INTO erp_mat.fornecedor (codigo_fornecedor, razao_social, cgc, uf, situacao) VALUES "
              "(10, 'Agropecuária Campos Ltda', '12345678000195', 'RS', 'A')");
        Local("INSERT INTO erp_mat.categoria_nota_entrada (sequencial_categoria_entrada, descricao, ativa, "
              "exige_ordem_compra_animais) VALUES (5, 'Compra de Gado', 1, 1)");
        Local("INSERT INTO erp_ven.entidade (id_entidade, nome) VALUES (41, 'João Pecuarista'), (42, 'Ana Criadora')");
        Local("INSERT INTO erp_pec.propriedade_rural (id_propriedade, id_entidade, descricao) VALUES "
              "(61, 41, 'Fazenda Boa Vista'), (62, 42, 'Estância Santa Rita')");
        // 503 has no value; 504 is already another invoice's (901).
        Local("INSERT INTO erp_pec.ordem_compra_gado (id_ordem_compra_gado, id_propriedade, id_entidade_proprietario, "
              "valor_total, data_emissao) VALUES (501, 61, 41, 1500.00, '2026-11-20'), (502, 62, 42, 2000.00, '2026-11-25'), "
              "(503, 61, 41, 0, '2026-11-27'), (504, 62, 42, 800.00, '2026-11-22')");
        // Invoice 901 is seeded only through this link. It serves to show that a link of another
        // invoice neither hides order 504 nor disappears when invoice 900 unlinks one of its own.
        Local("INSERT INTO erp_mat.nota_entrada_ordem_compra_gado (id_nota_entrada_ord_comp_gado, sequencial_nota_entrada, "
              "id_ordem_compra_gado) VALUES (90001, 901, 504)");
        Local("INSERT INTO erp_mat.nota_entrada (sequencial_nota_entrada, codigo_empresa, codigo_fornecedor, nota_entrada, "
              "serie, especie, situacao, origem, data_emissao, data_entrada, sequencial_categoria_entrada, "
              "id_modelo_documento_efd, valor_total) VALUES (900, 1, 10, 7001, '1', 'NF', 'A', 'M', '2026-11-28', "
              "'2026-12-01', 5, 1, 1500.00)");
        Local("SELECT erp.pkg_erp__set_empresa(1)");
    }
    void TearDown() override
    {
        // The form goes before the base class tears down its part. This also runs when a failed
        // assertion has ended the test early, and it is skipped if the form was never created or
        // is already gone.
        if (lista)
            lista->Free();
        UiDataBaseTest::TearDown();
    }
    QString Vinculos()
    {
        // Reads the table itself, not the editor's query, so it shows what was really stored.
        // Sorting by the link's key gives "501,502" when 502 was linked later with a higher key.
        // Without links the aggregate is NULL and the result is an empty string.
        return Local("SELECT string_agg(id_ordem_compra_gado::text, ',' ORDER BY id_nota_entrada_ord_comp_gado) "
                     "FROM erp_mat.nota_entrada_ordem_compra_gado WHERE sequencial_nota_entrada = 900").toString();
    }
    // Takes the value through DisplayText, so its format is checked as well: 1500.00 must read
    // 1.500,00. It leaves the query on its first record, so a caller that needs another one has to
    // locate it afterwards.
    static QString Linhas(TQuery &q)
    {
        QStringList l;
        for (q.First(); !q.Eof(); q.Next())
            l << QStringLiteral("%1;%2;%3;%4").arg(q.FieldByName("ID_ORDEM_COMPRA_GADO")->AsString(),
                                                  q.FieldByName("PECUARISTA")->AsString(),
                                                  q.FieldByName("PROPRIEDADE")->AsString(),
                                                  q.FieldByName("VALOR_TOTAL")->DisplayText());
        q.First();
        return l.join('|');
    }
    void Edita(TF_Nota_Entrada_Detalhe_Novo &ed)
    {
        TQuery &h = ed.Lista->Q_Nota_Entrada;
        // A field can be written only while the dataset is in edit or insert state. After a
        // refused save the header may still be in edit, after a good one it is not, so the state
        // is tested first.
        if (h.State() != dsEdit && h.State() != dsInsert)
            h.Edit();
    }
    // A QPointer becomes null when the form is deleted elsewhere, which keeps TearDown from
    // freeing it twice.
    QPointer<TF_Nota_Entrada_Novo> lista;
};

TEST_F(OrdemCompraAnimais, ACattleInvoiceLinksItsOrdersAndIsSavedOnlyWithOne)
{
    lista = CreateForm<TF_Nota_Entrada_Novo>(Application);
    showAndActivate(lista);
    lista->AbreNota(900);
    // Nothing in this body runs yet. It is executed when B_AlteraClick, at the end of the test,
    // opens the editor modally. A failed ASSERT inside it leaves only the lambda, not the test.
    dialogs.expectModal<TF_Nota_Entrada_Detalhe_Novo>([&](TF_Nota_Entrada_Detalhe_Novo &ed) {
        TOrdemCompraAnimaisEditor &o = *ed.OrdensAnimais;
        ASSERT_FALSE(ed.gbOrdemCompraAnimais->isHidden());
        // On a 1366x768 screen the group with its orders fits.
        ed.resize(kLarguraTela - kMolduraLados, kAlturaTela - kMolduraAltura);
        // Lets the pending resize and layout events run, otherwise the geometry check could
        // measure the old positions.
        QCoreApplication::processEvents();
        EXPECT_EQ(ProblemasGeometria(&ed).join('\n'), "");
        EXPECT_TRUE(o.btnAdicionaOc->isEnabled());
        EXPECT_FALSE(o.btnExcluiOc->isEnabled()) << "nothing to unlink yet";

        // No order linked: the header is refused.
        Edita(ed);
        ed.Lista->Q_Nota_Entrada.FieldByName("OBSERVACOES")->SetAsString("Lote de novilhos");
        dialogs.expectMessage(kRecusa);
        // The refusal is the message followed by EAbort. The typed text stays in the header and is
        // not entered again: the click on btnAdicionaOc below is what saves it.
        EXPECT_THROW(ed.Grava(), EAbort);
        dialogs.verify();

        // "Adiciona" saves the header first without asking for the order, then offers the orders
        // with a value this invoice does not link, the newest first (504 is another invoice's).
        dialogs.expectModal<TF_PesquisaGlobal5>([&](TF_PesquisaGlobal5 &p) {
            QStringList numeros;
            for (p.Query->First(); !p.Query->Eof(); p.Query->Next())
                numeros << p.Query->Fields[0]->AsString();
            // Newest first by issue date: 25, 22 and 20 November. Order 503, of 27 November, would
            // lead the list but has value 0. Sorting by number would put 504 first.
            EXPECT_EQ(numeros.join(' '), "502 504 501");
            ASSERT_TRUE(p.Query->Locate(QStringLiteral("Número"), 501));
            click(QStringLiteral("B_OK"), &p);
        });
        click("btnAdicionaOc");
        dialogs.verify();
        EXPECT_EQ(Local("SELECT observacoes FROM erp_mat.nota_entrada WHERE sequencial_nota_entrada = 900").toString(),
                  "Lote de novilhos") << "the header was saved before the link";
        EXPECT_EQ(Vinculos(), "501");
        EXPECT_EQ(Linhas(o.qryOrdCompAnimais), "501;João Pecuarista;Fazenda Boa Vista;1.500,00");
        EXPECT_TRUE(o.btnExcluiOc->isEnabled());

        // The order linked is offered no more; a lookup left without a choice links nothing.
        dialogs.expectModal<TF_PesquisaGlobal5>([&](TF_PesquisaGlobal5 &p) {
            EXPECT_FALSE(p.Query->Locate(QStringLiteral("Número"), 501));
            // Of the three orders offered before, 502 and 504 remain.
            EXPECT_EQ(p.Query->RecordCount(), 2);
            click(QStringLiteral("B_Cancela"), &p);
        });
        click("btnAdicionaOc");
        EXPECT_EQ(Vinculos(), "501");

        // With its order the header is saved.
        Edita(ed);
        ed.Lista->Q_Nota_Entrada.FieldByName("OBSERVACOES")->SetAsString("Lote de novilhos - GTA 123");
        EXPECT_NO_THROW(ed.Grava());
        EXPECT_EQ(Local("SELECT observacoes FROM erp_mat.nota_entrada WHERE sequencial_nota_entrada = 900").toString(),
                  "Lote de novilhos - GTA 123");

        // A second order, then unlinking: "No" keeps it, "Yes" takes the current one off.
        o.btnAdicionaOcClick(502);
        EXPECT_EQ(Vinculos(), "501,502");
        ASSERT_TRUE(o.qryOrdCompAnimais.Locate("ID_ORDEM_COMPRA_GADO", 502));
        dialogs.expectMessage("Deseja excluir registro?", mrNo);
        click("btnExcluiOc");
        EXPECT_EQ(Vinculos(), "501,502");
        // Unlinking acts on the current record, so 502 is located again and the result does not
        // depend on where the first question left the cursor.
        ASSERT_TRUE(o.qryOrdCompAnimais.Locate("ID_ORDEM_COMPRA_GADO", 502));
        dialogs.expectMessage("Deseja excluir registro?", mrYes);
        click("btnExcluiOc");
        EXPECT_EQ(Vinculos(), "501");
        EXPECT_EQ(Local("SELECT count(*) FROM erp_mat.nota_entrada_ordem_compra_gado WHERE sequencial_nota_entrada = 901").toInt(), 1)
            << "another invoice's link stays";
        // Drops any edit still open on the header before the editor is closed.
        ed.Lista->Q_Nota_Entrada.Cancel();
        click("B_Sair");
    });
    lista->B_AlteraClick(nullptr);
}

TEST_F(OrdemCompraAnimais, TheButtonsFollowTheInvoicesSituation)
{
    // The link is inserted directly so that there is an order to unlink. With an empty list
    // btnExcluiOc would be disabled even on an open invoice, and the cases could not be told
    // apart.
    Local("INSERT INTO erp_mat.nota_entrada_ordem_compra_gado (id_nota_entrada_ord_comp_gado, sequencial_nota_entrada, "
          "id_ordem_compra_gado) VALUES (90002, 900, 501)");
    const struct {
        const char *situacao;
        bool livre;
    } casos[] = {{"A", true}, {"D", true}, {"F", false}, {"O", false}, {"C", false}};
    lista = CreateForm<TF_Nota_Entrada_Novo>(Application);
    showAndActivate(lista);
    for (const auto &c : casos) {
        // The situation is changed in the table before AbreNota reads the invoice, so each round
        // opens the editor on the new state.
        Local(QStringLiteral("UPDATE erp_mat.nota_entrada SET situacao = '%1' WHERE sequencial_nota_entrada = 900").arg(c.situacao));
        lista->AbreNota(900);
        dialogs.expectModal<TF_Nota_Entrada_Detalhe_Novo>([&](TF_Nota_Entrada_Detalhe_Novo &ed) {
            TOrdemCompraAnimaisEditor &o = *ed.OrdensAnimais;
            // A locked invoice still shows its orders; only changing them is barred.
            EXPECT_EQ(o.qryOrdCompAnimais.RecordCount(), 1) << c.situacao;
            EXPECT_EQ(o.btnAdicionaOc->isEnabled(), c.livre) << c.situacao;
            EXPECT_EQ(o.btnExcluiOc->isEnabled(), c.livre) << c.situacao;
            // The question is expected only where unlinking is allowed. It is answered with "No",
            // so the one link survives for the next round.
            if (c.livre)
                dialogs.expectMessage("Deseja excluir registro?", mrNo);
            // The handler is called directly because a click on a disabled button would not reach
            // it. This way the handler's own check is tested, not just the button's state.
            o.btnExcluiOcClick();  // locked: nothing asked, nothing unlinked
            if (ed.Lista->Q_Nota_Entrada.State() == dsEdit)
                ed.Lista->Q_Nota_Entrada.Cancel();
            // Only situation D asks before leaving. The expectation is conditional because one
            // left unanswered would make the verify below fail in the other rounds.
            if (QString::fromLatin1(c.situacao) == QLatin1String("D"))
                dialogs.expectMessage("Ainda possue(m) divergência(s) para esta nota. Deseja realmente sair?", mrYes);
            click("B_Sair");
        });
        lista->B_AlteraClick(nullptr);
        dialogs.verify();
        EXPECT_EQ(Vinculos(), "501") << c.situacao;
    }
}

}  // namespace
