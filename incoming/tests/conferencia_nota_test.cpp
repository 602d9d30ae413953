// The conference of an incoming invoice with its purchase orders: the findings per rule (quantity,
// price, IPI, a material or an order missing) with the situation they give, and, through the
// editor, closing stopped by them, the warnings settled with a justification and the invoice
// closed with its deliveries received on the order; the physical reception's comparison per
// material and, under it, what each component of a composed item contributed from every source;
// through the purchasing console, the divergences sent and not resolved apart from the invoice's
// and the resolved ones.
#include "Buttons.h"
#include "ComCtrls.h"
#include "ConferenciaEditor.h"
#include "ConferenciaNota.h"
#include "DBCtrls.h"
#include "RecepcaoFisicaEditor.h"
#include "FechamentoNota.h"
#include "Exceptions.h"
#include "OrdemCompraNota.h"
#include "U_Nota_Entrada_Detalhe_Ordem_Novo.h"
#include "DBGrids.h"
#include "Menus.h"
#include "StdCtrls.h"
#include "TField.h"
#include "U_Nota_Entrada_Detalhe_Novo.h"
#include "U_Nota_Entrada_Novo.h"

#include <QStringList>

#include "U_PesquisaGlobal.h"
#include "UiDataBaseFixture.h"

using namespace erp::test;

namespace {

class ConferenciaNota : public UiDataBaseTest {
protected:
    void SetUp() override
    {
        UiDataBaseTest::SetUp();
        Local("TRUNCATE erp_mat.nota_entrada, erp_mat.item_entrada, erp_mat.categoria_nota_entrada, erp_mat.fornecedor, "
              "erp_fis.empresa, erp.config_erp, erp_mat.material, erp_mat.ordem_compra, erp_mat.item_compra, "
              "erp_mat.ordem_compra_entregue, erp_mat.entrega_ordem_compra_nota, erp_mat.nota_entrada_divergencia, "
              "erp_mat.parametro_materiais, erp_mat.parametro_materiais_usuario_cp, erp_fin.titulo_pagar, erp_fin.parametros, "
              "erp_fin.especie_titulo, erp_fin.especie_titulo_usuario, erp_fis.modelo_documento_efd, erp_mat.tributacao_entrada, "
              "erp_mat.nota_entrada_parametros, erp_mat.aprovacao_divergencia_workflow");
        Local("INSERT INTO erp.config_erp (ativa_nota_entrada_unificada, codigo_pais_empresa) VALUES (1, 55)");
        Local("INSERT INTO erp_fis.empresa (codigo_empresa, razao_social, uf, cnpj) VALUES (1, 'Frigorífico Sul', 'RS', "
              "'11222333000181')");
        Local("INSERT INTO erp_fis.modelo_documento_efd (id_modelo_documento_efd, codigo, descricao, eletronico) VALUES "
              "(1, '01', 'Nota Fiscal', 0)");
        Local("INSERT INTO erp_fin.parametros (codigo_empresa, dias_minimo_vencimento) VALUES (1, 30)");
        Local("INSERT INTO erp_fin.especie_titulo (sequencial_especie_titulo, codigo_especie, descricao) VALUES (1, 'DUP', "
              "'Duplicata')");
        Local("INSERT INTO erp_fin.especie_titulo_usuario (id_especie_titulo, usuario) VALUES (1, upper(session_user))");
        Local("INSERT INTO erp_mat.parametro_materiais (codigo_empresa, sequencial_especie_default, tolerancia_quantidade_oc) "
              "VALUES (1, 1, 5)");
        Local("INSERT INTO erp_mat.fornecedor (codigo_fornecedor, razao_social, cgc, uf, situacao) VALUES "
              "(10, 'Embalagens Paulista Ltda', '12345678000195', 'SP', 'A'), "
              "(12, 'Papelaria Central', '98765432000198', 'SP', 'A')");
        Local("INSERT INTO erp_mat.fornecedor (codigo_fornecedor, razao_social, cgc, cgc_matriz, uf, situacao) VALUES "
              "(11, 'Embalagens Paulista Filial', '12345678000276', '12345678000195', 'SP', 'A')");
        Local("INSERT INTO erp_mat.material (codigo_material, descricao) VALUES (100, 'Bandeja isopor'), (101, 'Filme PVC')");
        // 1 requires a purchase order, 2 does not.
        Local("INSERT INTO erp_mat.categoria_nota_entrada (sequencial_categoria_entrada, descricao, ativa, estoque, livro_fiscal, "
              "obrigatorio_titulo_pagar, obrigatorio_ordem_compra) VALUES (1, 'Compra com OC', 1, 0, 0, 0, 1), "
              "(2, 'Compra', 1, 0, 0, 0, 0)");
        // Order 2026/15: 10 trays at 10.00 with 5.00 of IPI.
        Local("INSERT INTO erp_mat.ordem_compra (ano_ordem_compra, numero_ordem_compra, numero_ordem, codigo_empresa, "
              "codigo_fornecedor) VALUES (2026, 15, 'OC-15', 1, 10)");
        Local("INSERT INTO erp_mat.item_compra (id_item_compra, ano_ordem_compra, numero_ordem_compra, codigo_material, "
              "quantidade, quantidade_recebida, valor_unitario, valor_ipi) VALUES (1, 2026, 15, 100, 10, 0, 10.00, 5.00)");
        Local("INSERT INTO erp_mat.nota_entrada (sequencial_nota_entrada, codigo_empresa, codigo_fornecedor, nota_entrada, serie, "
              "especie, situacao, origem, data_emissao, data_entrada, sequencial_categoria_entrada, total_produtos, valor_total, "
              "codigo_indice, id_modelo_documento_efd) VALUES (800, 1, 10, 901, '1', 'NF', 'A', 'M', '2026-11-30', "
              "'2026-12-01', 1, 100.00, 105.00, 1, 1)");
        Local("INSERT INTO erp_mat.item_entrada (sequencial_item_entrada, sequencial_nota_entrada, codigo_material, quantidade, "
              "valor_total, valor_ipi_nfe) VALUES (8001, 800, 100, 10, 100.00, 5.00)");
        Local("INSERT INTO erp_mat.ordem_compra_entregue VALUES (800, 15, 2026)");
        Local("SELECT erp.pkg_erp__set_empresa(1)");
    }
    void TearDown() override
    {
        if (lista)
            lista->Free();
        UiDataBaseTest::TearDown();
    }
    QString Texto(const QString &sql) { return Local(sql).toString(); }
    QString Achados()
    {
        return Texto("SELECT coalesce(string_agg(concat_ws(':', tipo, valor_a, valor_b), '|' ORDER BY "
                     "id_nota_entrada_divergencia), '') FROM erp_mat.nota_entrada_divergencia WHERE situacao <> 'R'");
    }
    QPointer<TF_Nota_Entrada_Novo> lista;
};

TEST_F(ConferenciaNota, TheFindingsOfEachRuleAndTheSituationTheyGive)
{
    struct Caso {
        const char *nome;
        const char *preparo;
        const char *achados;
        const char *situacao;
    };
    const Caso casos[] = {
        {"as ordered", "", "", "A"},
        {"a quantity above what the order awaits",
         "UPDATE erp_mat.item_entrada SET quantidade = 12, valor_total = 120.00, valor_ipi_nfe = 6.00", "O:12.0000:10.0000",
         "D"},
        {"within the 5 % quantity tolerance",
         "UPDATE erp_mat.item_entrada SET quantidade = 10.5, valor_total = 105.00, valor_ipi_nfe = 5.25", "", "A"},
        {"the order already partly received", "UPDATE erp_mat.item_compra SET quantidade_recebida = 5", "O:10.0000:5.0000",
         "D"},
        {"a price above the ordered one", "UPDATE erp_mat.item_entrada SET valor_total = 110.00", "O:11.00:10.00", "D"},
        {"a price below the ordered one", "UPDATE erp_mat.item_entrada SET valor_total = 90.00", "A:9.00:10.00", "V"},
        {"an IPI other than the order's", "UPDATE erp_mat.item_entrada SET valor_ipi_nfe = 6.00", "A:6.00:5.00", "V"},
        {"an IPI a cent off", "UPDATE erp_mat.item_entrada SET valor_ipi_nfe = 5.01", "", "A"},
        {"a material not ordered", "UPDATE erp_mat.item_entrada SET codigo_material = 101", "O:10.0000:0.0000", "D"},
        {"no order where the category requires one", "DELETE FROM erp_mat.ordem_compra_entregue", "O", "D"},
        {"no order where the category does not require one",
         "DELETE FROM erp_mat.ordem_compra_entregue; UPDATE erp_mat.nota_entrada SET sequencial_categoria_entrada = 2", "",
         "A"},
        {"a divergence and a warning together",
         "UPDATE erp_mat.item_entrada SET quantidade = 12, valor_total = 108.00, valor_ipi_nfe = 6.00",
         "O:12.0000:10.0000|A:9.00:10.00", "D"},
    };
    for (const Caso &c : casos) {
        Local("BEGIN");
        if (*c.preparo)
            Local(QString::fromUtf8(c.preparo));
        const notaentrada::ResultadoConferencia r = notaentrada::ConfereNota(database.get(), 800);
        EXPECT_EQ(Achados(), QLatin1String(c.achados)) << c.nome;
        EXPECT_EQ(Texto("SELECT situacao FROM erp_mat.nota_entrada"), QLatin1String(c.situacao)) << c.nome;
        EXPECT_EQ(r.Livre(), QLatin1String(c.situacao) == QLatin1String("A")) << c.nome;
        Local("ROLLBACK");
    }
    // Corrected, the invoice is checked again: its findings go and it is open again.
    Local("UPDATE erp_mat.item_entrada SET valor_total = 110.00");
    EXPECT_FALSE(notaentrada::ConfereNota(database.get(), 800).Livre());
    Local("UPDATE erp_mat.item_entrada SET valor_total = 100.00");
    EXPECT_TRUE(notaentrada::ConfereNota(database.get(), 800).Livre());
    EXPECT_EQ(Achados(), "");
    EXPECT_EQ(Texto("SELECT situacao FROM erp_mat.nota_entrada"), "A");
}

TEST_F(ConferenciaNota, PurchaseOrdersLinkedByTheirDocumentNumber)
{
    // 20 of the branch supplier, pending; 30 of another supplier; 40 settled; 50 issued after the invoice.
    Local("INSERT INTO erp_mat.ordem_compra (ano_ordem_compra, numero_ordem_compra, numero_ordem, codigo_empresa, "
          "codigo_fornecedor, data_emissao, valor_total, codigo_indice, ano_processo, numero_processo, enviada, aprovado, "
          "data_baixa) VALUES (2026, 20, 'OC-20', 1, 11, '2026-11-20', 250.00, 1, 2026, 7, 1, 'S', NULL), "
          "(2026, 30, 'OC-30', 1, 12, '2026-11-20', 90.00, 1, NULL, NULL, 1, 'S', NULL), "
          "(2026, 40, 'OC-40', 1, 10, '2026-11-20', 90.00, 1, NULL, NULL, 1, 'S', '2026-11-25'), "
          "(2026, 50, 'OC-50', 1, 10, '2026-12-05', 90.00, 1, NULL, NULL, 1, 'S', NULL)");
    Local("INSERT INTO erp_mat.item_compra (id_item_compra, ano_ordem_compra, numero_ordem_compra, codigo_material, "
          "quantidade, quantidade_recebida, valor_unitario) VALUES (20, 2026, 20, 101, 25, 0, 10.00), "
          "(30, 2026, 30, 101, 9, 0, 10.00), (40, 2026, 40, 101, 9, 0, 10.00), (50, 2026, 50, 101, 9, 0, 10.00)");
    Local("INSERT INTO erp_mat.nota_entrada_parametros (codigo_empresa, permite_varias_ordens_compra) VALUES (1, 1)");
    auto erro = [&](const char *documento) {
        try {
            notaentrada::VinculaOrdemCompra(database.get(), 800, QString::fromUtf8(documento));
        } catch (const Exception &e) {
            return e.Message();
        }
        return QString();
    };
    EXPECT_EQ(notaentrada::BuscaOrdemPendente(database.get(), 800, " OC-20 ")->valor, Currency::fromCents(25000));
    EXPECT_EQ(notaentrada::BuscaOrdemPendente(database.get(), 800, "OC-20")->processo, "2026/7");
    EXPECT_FALSE(notaentrada::BuscaOrdemPendente(database.get(), 800, "OC-40")) << "a settled order is not pending";
    EXPECT_FALSE(notaentrada::BuscaOrdemPendente(database.get(), 800, "OC-30")) << "another supplier's order";
    EXPECT_EQ(erro(""), "Ordem de Compra inválida!");
    EXPECT_EQ(erro("OC-30"), "Ordem compra inexistente ou não pertence ao mesmo fornecedor da nota !");
    Local("UPDATE erp_mat.categoria_nota_entrada SET validar_emissao_ordem_compra = 1");
    EXPECT_EQ(erro("OC-50"), "A emissão da ordem compra (05/12/2026) não pode ser maior que a emissão da nota (30/11/2026) !");
    Local("UPDATE erp_mat.categoria_nota_entrada SET validar_emissao_ordem_compra = 0");
    EXPECT_EQ(erro("OC-50"), "") << "the issue dates checked only where the category asks";
    Local("UPDATE erp_mat.nota_entrada_parametros SET permite_varias_ordens_compra = 0");
    EXPECT_EQ(erro("OC-20"), "Operação não permitida! Está configurado nos Parâmetros Nota Entrada que não permite Várias "
                             "Ordens de Compra para a mesma nota fiscal. Por favor verifique.");
    EXPECT_EQ(Texto("SELECT string_agg(numero_ordem_compra::text, ',' ORDER BY 1) FROM erp_mat.ordem_compra_entregue"), "15,50");

    // Through the editor's tab: the branch's order added by its number, then removed.
    Local("UPDATE erp_mat.nota_entrada_parametros SET permite_varias_ordens_compra = 1");
    Local("DELETE FROM erp_mat.ordem_compra_entregue WHERE numero_ordem_compra = 50");
    lista = CreateForm<TF_Nota_Entrada_Novo>(Application);
    showAndActivate(lista);
    lista->AbreNota(800);
    dialogs.expectModal<TF_Nota_Entrada_Detalhe_Novo>([&](TF_Nota_Entrada_Detalhe_Novo &ed) {
        ed.PageControl1->SetActivePage(ed.Conferencia->TabSheetConferencia);
        ed.PageControl1Change(nullptr);
        EXPECT_EQ(ed.Conferencia->Q_Ordem_Compra_Entregue.RecordCount(), 1);
        dialogs.expectMessage("Atencão! Existem itens lançados na Nota de Entrada. Confirmar a Operação ?", mrYes);
        dialogs.expectModal<TF_Nota_Entrada_Detalhe_Ordem_Novo>([&](TF_Nota_Entrada_Detalhe_Ordem_Novo &o) {
            // The lookup offers the pending orders of the company and the supplier's family that
            // no open invoice holds: not 15 (this invoice's), 30 (another supplier), 40 (settled).
            dialogs.expectModal<TF_PesquisaGlobal>([&](TF_PesquisaGlobal &p) {
                QStringList documentos;
                for (p.Query->First(); !p.Query->Eof(); p.Query->Next())
                    documentos << p.Query->FieldByName(QStringLiteral("Documento"))->AsString();
                EXPECT_EQ(documentos, (QStringList{"OC-20", "OC-50"}));
                ASSERT_TRUE(p.Query->Locate(QStringLiteral("Documento"), QStringLiteral("OC-20")));
                EXPECT_EQ(p.Query->FieldByName(QStringLiteral("Ordem Compra"))->AsString(), "2026/20");
                EXPECT_EQ(p.Query->FieldByName(QStringLiteral("Processo Compra"))->AsString(), "2026/7");
                EXPECT_EQ(p.Query->FieldByName(QStringLiteral("Valor"))->AsString(), "250,00");
                EXPECT_EQ(p.Query->FieldByName(QStringLiteral("Vr.Pendente"))->AsString(), "250,00") << "25 awaited at 10,00";
                click(QStringLiteral("B_OK"), &p);
            });
            click("b_pesquisa");
            EXPECT_EQ(o.DBEdit1->Text(), "OC-20");
            EXPECT_EQ(o.EditValor->Text(), "250,00") << "the number's exit ran";
            o.DBEdit1->SetText(QString());
            dialogs.expectMessage("Ordem de Compra não cadastrada ou já baixada!");
            type("DBEdit1", "OC-40");
            pressTab();
            EXPECT_EQ(o.DBEdit1->Text(), "");
            type("DBEdit1", "OC-20");
            pressTab();
            EXPECT_EQ(o.EditValor->Text(), "250,00");
            EXPECT_EQ(o.EditData->Text(), "20/11/2026");
            click("B_Grava");
        });
        click("b_add_ordem");
        EXPECT_EQ(ed.Conferencia->Q_Ordem_Compra_Entregue.RecordCount(), 2);
        ASSERT_TRUE(ed.Conferencia->Q_Ordem_Compra_Entregue.Locate("NUMERO_ORDEM", "OC-20"));
        dialogs.expectMessage("Deseja excluir registro?", mrYes);
        click("b_exclui_ordem");
        EXPECT_EQ(ed.Conferencia->Q_Ordem_Compra_Entregue.RecordCount(), 1);
        click("B_Sair");
    });
    lista->B_AlteraClick(nullptr);
    EXPECT_EQ(Texto("SELECT string_agg(numero_ordem_compra::text, ',') FROM erp_mat.ordem_compra_entregue"), "15");
}

TEST_F(ConferenciaNota, WarningsSettledThroughTheWorkflowAndDivergencesSentToAnalysis)
{
    Local("INSERT INTO erp_mat.nota_entrada_parametros (codigo_empresa, forma_baixar_divergencia) VALUES (1, 1)");
    auto erro = [](const std::function<void()> &f) {
        try {
            f();
        } catch (const Exception &e) {
            return e.Message();
        }
        return QString();
    };
    TDatabase *db = database.get();
    // A divergence open: no request.
    Local("UPDATE erp_mat.item_entrada SET valor_total = 110.00");
    EXPECT_EQ(erro([&] { notaentrada::SolicitaAprovacaoDivergencias(db, 800, "preço"); }),
              "Para baixar divergências pelo workflow é necessário resolver todas as divergências do tipo \"Obrigatório!\"");
    // Without findings nothing is asked.
    Local("UPDATE erp_mat.item_entrada SET valor_total = 100.00");
    notaentrada::SolicitaAprovacaoDivergencias(db, 800, "nada");
    EXPECT_EQ(Texto("SELECT count(*) FROM erp_mat.aprovacao_divergencia_workflow"), "0");
    // A warning: one pending request per justification, and closing waits for its approval.
    Local("UPDATE erp_mat.item_entrada SET valor_total = 90.00");
    EXPECT_FALSE(notaentrada::ConfereNota(db, 800).Livre());
    EXPECT_EQ(erro([&] { notaentrada::SolicitaAprovacaoDivergencias(db, 800, "  "); }), "Justificativa inválida !");
    notaentrada::SolicitaAprovacaoDivergencias(db, 800, "Desconto comercial");
    EXPECT_EQ(Texto("SELECT concat_ws(';', situacao, usuario = upper(session_user), justificativa) "
                    "FROM erp_mat.aprovacao_divergencia_workflow"),
              "P;t;Desconto comercial");
    EXPECT_EQ(notaentrada::SituacaoWorkflow(db, 800), "Pendente");
    notaentrada::TFechamentoNota f(db);
    EXPECT_EQ(erro([&] { f.Fecha(800); }), "A Nota de Entrada possui advertências não baixadas! Verifique a aba Conferência.");
    Local("UPDATE erp_mat.aprovacao_divergencia_workflow SET situacao = 'R'");
    EXPECT_EQ(notaentrada::SituacaoWorkflow(db, 800), "Reprovado");
    EXPECT_FALSE(erro([&] { f.Fecha(800); }).isEmpty()) << "a rejected request settles nothing";
    Local("UPDATE erp_mat.aprovacao_divergencia_workflow SET situacao = 'A'");
    EXPECT_TRUE(notaentrada::ConfereNota(db, 800).Livre()) << "approved warnings";
    f.Fecha(800);
    EXPECT_EQ(Texto("SELECT situacao FROM erp_mat.nota_entrada"), "F");
    f.Reabre(800);

    // Analysis: the previous situation kept and given back; refused once the console resolved one.
    Local("UPDATE erp_mat.item_entrada SET valor_total = 110.00");
    notaentrada::ConfereNota(db, 800);
    notaentrada::EnviaParaAnalise(db, 800);
    EXPECT_EQ(Texto("SELECT situacao || situacao_anterior FROM erp_mat.nota_entrada"), "OD");
    EXPECT_EQ(erro([&] { f.Fecha(800); }), "A Nota de Entrada não pode ser fechada na situação em que se encontra!");
    Local("UPDATE erp_mat.nota_entrada_divergencia SET situacao = 'R'");
    EXPECT_EQ(erro([&] { notaentrada::DesfazEnvioAnalise(db, 800); }),
              "É necessário desfazer a Resolução no Console de Divergências Compras Suprimentos antes de Desfazer o Envio!");
    Local("UPDATE erp_mat.nota_entrada_divergencia SET situacao = 'P'");
    notaentrada::DesfazEnvioAnalise(db, 800);
    EXPECT_EQ(Texto("SELECT situacao || coalesce(situacao_anterior, '-') FROM erp_mat.nota_entrada"), "D-");
}

TEST_F(ConferenciaNota, TheEditorLocksAnInvoiceUnderAnalysisOrAwaitingApproval)
{
    Local("INSERT INTO erp_mat.nota_entrada_parametros (codigo_empresa, forma_baixar_divergencia) VALUES (1, 1)");
    Local("UPDATE erp_mat.item_entrada SET valor_total = 110.00");
    notaentrada::ConfereNota(database.get(), 800);
    lista = CreateForm<TF_Nota_Entrada_Novo>(Application);
    showAndActivate(lista);
    lista->AbreNota(800);
    dialogs.expectModal<TF_Nota_Entrada_Detalhe_Novo>([&](TF_Nota_Entrada_Detalhe_Novo &ed) {
        ed.PageControl1->SetActivePage(ed.Conferencia->TabSheetConferencia);
        ed.PageControl1Change(nullptr);
        EXPECT_EQ(ed.Conferencia->b_EnviarAnalise->Caption(), "Enviar para Análise");
        dialogs.expectMessage("Confirma o envio das divergências da Nota Fiscal de Entrada para Análise?", mrYes);
        click("b_EnviarAnalise");
        EXPECT_EQ(ed.Conferencia->b_EnviarAnalise->Caption(), "Desfazer Envio");
        EXPECT_FALSE(ed.b_conferir_nota->isEnabled()) << "locked while under analysis";
        dialogs.expectMessage("Deseja \"desfazer\" o envio das divergências da Nota Fiscal de Entrada para Análise?", mrYes);
        click("b_EnviarAnalise");
        EXPECT_TRUE(ed.b_conferir_nota->isEnabled());
        dialogs.expectMessage("Ainda possue(m) divergência(s) para esta nota. Deseja realmente sair?", mrYes);
        click("B_Sair");
    });
    lista->B_AlteraClick(nullptr);
    EXPECT_EQ(Texto("SELECT situacao FROM erp_mat.nota_entrada"), "D");

    // A pending approval request: only reopening the divergences is left.
    Local("UPDATE erp_mat.item_entrada SET valor_total = 90.00");
    notaentrada::ConfereNota(database.get(), 800);
    notaentrada::SolicitaAprovacaoDivergencias(database.get(), 800, "Desconto comercial");
    lista->AbreNota(800);
    dialogs.expectModal<TF_Nota_Entrada_Detalhe_Novo>([&](TF_Nota_Entrada_Detalhe_Novo &ed) {
        ed.PageControl1->SetActivePage(ed.Conferencia->TabSheetConferencia);
        ed.PageControl1Change(nullptr);
        EXPECT_EQ(ed.Conferencia->lbWorkflow->Caption(), "Workflow: Pendente");
        EXPECT_FALSE(ed.b_conferir_nota->isEnabled());
        EXPECT_FALSE(ed.Conferencia->b_baixar->isEnabled());
        EXPECT_TRUE(ed.Conferencia->b_reabrir->isEnabled());
        // The request shown on its panel; the menu follows the buttons.
        EXPECT_EQ(ed.Conferencia->lblWorkflowSituacao->Caption(), "Pendente");
        EXPECT_EQ(ed.Conferencia->lblWorkflowJustificativa->Caption(), "Desconto comercial");
        EXPECT_EQ(ed.Conferencia->lblWorkflowUsuario->Caption(), Texto("SELECT upper(session_user)"));
        EXPECT_FALSE(ed.FecharNota1->Enabled());
        EXPECT_FALSE(ed.BaixarDivergncias1->Enabled());
        EXPECT_TRUE(ed.ReabrirDivergncias1->Enabled());
        click("B_Sair");
    });
    lista->B_AlteraClick(nullptr);
}

TEST_F(ConferenciaNota, PermittedUsersAreMatchedWithoutCaseOrBlanks)
{
    Local("INSERT INTO erp_mat.parametro_materiais_usuario_cp (codigo_empresa, usuario) VALUES (1, 'SUPERVISOR')");
    EXPECT_TRUE(notaentrada::UsuarioPodeBaixarDivergencias(database.get(), 1, "  supervisor "));
    EXPECT_FALSE(notaentrada::UsuarioPodeBaixarDivergencias(database.get(), 2, "supervisor")) << "another company";
    EXPECT_FALSE(notaentrada::UsuarioPodeBaixarDivergencias(database.get(), 1, "conferente"));
}

TEST_F(ConferenciaNota, ClosingFromTheEditorStopsAtTheFindingsAndTheWarningsAreSettledWithAJustification)
{
    lista = CreateForm<TF_Nota_Entrada_Novo>(Application);
    showAndActivate(lista);
    // 10 trays at 9.00: a warning.
    Local("UPDATE erp_mat.item_entrada SET valor_total = 90.00");
    lista->AbreNota(800);
    dialogs.expectModal<TF_Nota_Entrada_Detalhe_Novo>([&](TF_Nota_Entrada_Detalhe_Novo &ed) {
        dialogs.expectModal<TF_Consulta_Divergencia_Detalhe_Novo>([&](TF_Consulta_Divergencia_Detalhe_Novo &d) {
            EXPECT_EQ(d.Q_Compra.RecordCount(), 1);
            EXPECT_EQ(d.Q_Compra.FieldByName("OCORRENCIA")->AsString(),
                      "Preço unitário do material 100 - Bandeja isopor menor que o da Ordem de Compra.");
            click("B_Sair");
        });
        click("b_conferir_nota");
        EXPECT_EQ(ed.b_conferir_nota->Caption(), "&Fechar Nota");
        EXPECT_EQ(ed.PageControl1->ActivePage(), ed.Conferencia->TabSheetConferencia);
        EXPECT_EQ(ed.Conferencia->Q_Compra.RecordCount(), 1);
        ASSERT_TRUE(ed.Conferencia->b_baixar->isEnabled());
        EXPECT_EQ(Texto("SELECT situacao FROM erp_mat.nota_entrada"), "V");

        dialogs.expectModal<TF_Consulta_Divergencia_Baixar>([&](TF_Consulta_Divergencia_Baixar &) {
            dialogs.expectMessage("Justificativa inválida !");
            click("B_OK");
            type("Memo1", "Desconto comercial negociado");
            click("B_OK");
        });
        click("b_baixar");
        EXPECT_EQ(ed.b_conferir_nota->Caption(), "&Reabrir Nota");
        EXPECT_FALSE(ed.Conferencia->b_baixar->isEnabled());
        click("B_Sair");
    });
    lista->B_AlteraClick(nullptr);
    EXPECT_EQ(Texto("SELECT concat_ws(';', situacao, usuario_baixa_divergencia = upper(session_user), "
                    "data_baixa_divergencia IS NOT NULL, justificativa_baixa_divergen) FROM erp_mat.nota_entrada"),
              "F;t;t;Desconto comercial negociado");
    EXPECT_EQ(Texto("SELECT quantidade_recebida::text FROM erp_mat.item_compra"), "10.0000") << "the delivery received on the order";
}

TEST_F(ConferenciaNota, ADivergenceKeepsTheInvoiceOpenAndCannotBeSettled)
{
    lista = CreateForm<TF_Nota_Entrada_Novo>(Application);
    showAndActivate(lista);
    Local("UPDATE erp_mat.item_entrada SET quantidade = 12, valor_total = 120.00, valor_ipi_nfe = 6.00");
    lista->AbreNota(800);
    dialogs.expectModal<TF_Nota_Entrada_Detalhe_Novo>([&](TF_Nota_Entrada_Detalhe_Novo &ed) {
        dialogs.expectModal<TF_Consulta_Divergencia_Detalhe_Novo>(mrCancel);
        click("b_conferir_nota");
        EXPECT_EQ(ed.b_conferir_nota->Caption(), "&Fechar Nota");
        EXPECT_FALSE(ed.Conferencia->b_baixar->isEnabled());
        dialogs.expectMessage("Ainda possue(m) divergência(s) para esta nota. Deseja realmente sair?", mrYes);
        click("B_Sair");
    });
    lista->B_AlteraClick(nullptr);
    EXPECT_EQ(Texto("SELECT situacao FROM erp_mat.nota_entrada"), "D");
    EXPECT_EQ(Texto("SELECT quantidade_recebida::text FROM erp_mat.item_compra"), "0.0000");
}

TEST_F(ConferenciaNota, ThePhysicalReceptionPerMaterialAndItsComponents)
{
    Local("TRUNCATE erp_mat.divergencia_recepcao_fisica, erp_ven.produto, erp_ven.composicao, erp_ven.recepcao_produto, "
          "erp_ven.item_recepcao_material, erp_ven.item_recepcao_produto, erp_ven.boletim_ocorrencia_dev, "
          "erp_ven.boletim_pedido_refaturado, erp_ven.item_pedido, erp_ven.lote_devolucao, erp_ven.item_lote_devolucao, "
          "erp_ven.boletim_ocorrencia_dev_item, erp_mat.nota_devolucao, erp_mat.item_nota_devolucao, erp_mat.nota_saida, "
          "erp_mat.conta_corrente_estoque_ajuste");
    // Material 100 (the trays, the invoice's item) and 101; the database's comparison of both.
    Local("INSERT INTO erp_mat.divergencia_recepcao_fisica (sequencial_nota_entrada, codigo_material, tolerancia, qtde_nota, "
          "peso_nota, qtde_recepcao, peso_recepcao, peso_saida, diferenca_qtde, diferenca_peso, como_resolver) VALUES "
          "(800, 100, 2.5, 100, 1500.5, 98, 1480.25, 12.3456, -2, -20.25, 'Emitir nota de devolução da diferença'), "
          "(800, 101, 12, 10, 40, 10, 39.6, 0, 0, -0.4, NULL)");
    // The trays' product 1000 is composed of 1001 (kilos) and 1002 (units); 1003 is no component.
    Local("UPDATE erp_mat.fornecedor SET id_entidade = 510 WHERE codigo_fornecedor = 10");
    Local("INSERT INTO erp_ven.produto (sequencial_produto, codigo_produto, nome, codigo_material, codigo_unidade_medida, "
          "peso_liquido, apuracao_quantidade_expedida) VALUES (1000, 'BAND', 'Bandeja montada', 100, 'KG', 1, 1), "
          "(1001, 'BAND-A', 'Fundo da bandeja', 201, 'KG', 10, 1), (1002, 'BAND-B', 'Tampa da bandeja', 202, 'UN', 1, 1), "
          "(1003, 'CX', 'Caixa', 203, 'UN', 1, 1)");
    Local("INSERT INTO erp_ven.composicao (sequencial_produto, sequencial_produto_filho, quantidade) VALUES "
          "(1000, 1001, 1), (1000, 1002, 1)");
    // Receptions of the invoice's number and series: 1 of materials, 2 of the supplier's entity, 3 of
    // another entity (not counted).
    Local("INSERT INTO erp_ven.recepcao_produto (id_recepcao_produto, id_entidade, numero_nota_entrada, serie) VALUES "
          "(1, NULL, 901, '1'), (2, 510, 901, '1'), (3, 999, 901, '1')");
    Local("INSERT INTO erp_ven.item_recepcao_material (id_item_recepcao_material, id_recepcao_produto, sequencial_produto, "
          "quantidade, peso) VALUES (1, 1, 1001, 4, 40.5), (2, 1, 1002, 0, 3)");
    // Of the supplier's products, 1001 came relabelled from 1002 (counted under 1002's composition),
    // 1000 as itself (under its own material).
    Local("INSERT INTO erp_ven.item_recepcao_produto (id_item_recepcao_produto, id_recepcao_produto, sequencial_produto, "
          "sequencial_produto_origem, quantidade, peso) VALUES (1, 2, 1001, 1002, 2, 20), (2, 3, 1001, NULL, 9, 90), "
          "(3, 2, 1000, NULL, 1, 12)");
    // Report 70 re-invoiced order 7700 without a reception (report 71 had one); its batch returned 5 trays.
    Local("INSERT INTO erp_ven.boletim_ocorrencia_dev (id_boletim_ocorrencia_dev, sequencial_nota_entrada, refaturamento, "
          "gera_recepcao_fisica) VALUES (70, 800, 1, 0), (71, 800, 1, 1)");
    Local("INSERT INTO erp_ven.boletim_pedido_refaturado (id_boletim_pedido_refaturado, id_boletim_ocorrencia_dev, "
          "sequencial_pedido) VALUES (1, 70, 7700), (2, 71, 7701)");
    Local("INSERT INTO erp_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, sequencial_produto, quantidade) VALUES "
          "(1, 7700, 1001, 3), (2, 7701, 1001, 8)");
    Local("INSERT INTO erp_ven.boletim_ocorrencia_dev_item (id_boletim_ocorrencia_dev_item, id_boletim_ocorrencia_dev, "
          "sequencial_produto, quantidade) VALUES (1, 70, 1000, 5)");
    Local("INSERT INTO erp_ven.lote_devolucao (id_lote_devolucao, id_boletim_ocorrencia_dev) VALUES (1, 70)");
    Local("INSERT INTO erp_ven.item_lote_devolucao (id_item_lote_devolucao, id_lote_devolucao, id_boletim_ocorrencia_dev_item, "
          "quantidade, peso) VALUES (1, 1, 1, 5, 50)");
    // A closed complement of 901/1 (and an open one, not counted), an issued return, three adjustments.
    Local("INSERT INTO erp_mat.nota_entrada (sequencial_nota_entrada, codigo_empresa, codigo_fornecedor, nota_entrada, serie, "
          "especie, situacao, origem, data_emissao, data_entrada, sequencial_categoria_entrada, nota_complemento, "
          "serie_complemento) VALUES (805, 1, 10, 950, '1', 'NF', 'F', 'M', '2026-12-02', '2026-12-02', 2, 901, '1'), "
          "(806, 1, 10, 951, '1', 'NF', 'A', 'M', '2026-12-02', '2026-12-02', 2, 901, '1')");
    Local("INSERT INTO erp_mat.item_entrada (sequencial_item_entrada, sequencial_nota_entrada, codigo_material, quantidade, "
          "quantidade_caixa, valor_total) VALUES (8051, 805, 100, 15, 2, 1), (8061, 806, 100, 7, 7, 1)");
    Local("INSERT INTO erp_mat.nota_saida (sequencial_nota_saida, codigo_empresa, situacao, nota_saida) VALUES (9001, 1, 'I', 55)");
    Local("INSERT INTO erp_mat.nota_devolucao (sequencial_nota_devolucao, sequencial_nota_saida) VALUES (1, 9001)");
    Local("INSERT INTO erp_mat.item_nota_devolucao (id_item_nota_devolucao, sequencial_nota_devolucao, sequencial_nota_entrada, "
          "sequencial_produto, quantidade_caixa_digitada, quantidade_digitada) VALUES (1, 1, 800, 1002, 1, 6)");
    Local("INSERT INTO erp_mat.conta_corrente_estoque_ajuste (id_conta_corrente_estoque_ajuste, sequencial_nota_entrada, "
          "codigo_material, sequencial_produto, operacao, quantidade) VALUES (1, 800, 100, 1001, 'E', 1.5), "
          "(2, 800, 100, 1002, 'S', 0.5), (3, 800, 100, 1003, 'E', 9)");
    Local("UPDATE erp_mat.categoria_nota_entrada SET possui_recepcao_fisica = 1 WHERE sequencial_categoria_entrada = 1");

    lista = CreateForm<TF_Nota_Entrada_Novo>(Application);
    showAndActivate(lista);
    lista->AbreNota(800);
    dialogs.expectModal<TF_Nota_Entrada_Detalhe_Novo>([&](TF_Nota_Entrada_Detalhe_Novo &ed) {
        TRecepcaoFisicaEditor &r = *ed.Conferencia->Recepcao;
        ed.PageControl1->SetActivePage(ed.Conferencia->TabSheetConferencia);
        ed.PageControl1Change(nullptr);
        ASSERT_TRUE(r.gbRecepcaoFisica->isVisible());
        TDBGrid &g = *r.view_RecepcaoFisica;
        ASSERT_EQ(r.Q_DivergenciaRecepcaoFisica.RecordCount(), 2);
        auto celula = [&](int linha, const char *campo) {
            return g.CellText(linha, g.ColumnByFieldName(QString::fromLatin1(campo))->Index());
        };
        EXPECT_EQ(celula(0, "PRODUTO"), "100 - Bandeja isopor");
        EXPECT_EQ(celula(0, "TOLERANCIA_DESC"), "    2,50%");
        EXPECT_EQ(celula(1, "TOLERANCIA_DESC"), "   12,00%");
        EXPECT_EQ(celula(0, "PESO_NOTA"), "1.500,5000");
        EXPECT_EQ(celula(0, "QTDE_NOTA"), "100,00");
        EXPECT_EQ(celula(0, "PESO_SAIDA"), "12,346");
        EXPECT_EQ(celula(0, "DIFERENCA_PESO"), "-20,2500");
        EXPECT_EQ(r.DBMemo_ComoResolver->Text(), QString::fromUtf8("Emitir nota de devolução da diferença"));
        // The weight difference: red below zero once rounded; the focused row's cell white on dark blue.
        auto cores = [&](int linha) {
            TColor fundo = clWindow, fonte = clBlack;
            g.OnGetCellColors(nullptr, linha, g.ColumnByFieldName(QStringLiteral("DIFERENCA_PESO")), fundo, fonte);
            return std::pair{fundo, fonte};
        };
        EXPECT_EQ(cores(0), (std::pair{RGB(10, 36, 106), clWhite}));
        r.Q_DivergenciaRecepcaoFisica.Last();
        EXPECT_EQ(cores(0), (std::pair{TColor(clWindow), TColor(clRed)})) << "-20.25";
        r.Q_DivergenciaRecepcaoFisica.First();
        EXPECT_EQ(cores(1), (std::pair{TColor(clWindow), TColor(clBlack)})) << "-0.4 rounds to 0";

        // The components of the trays, from every source (worked by hand):
        //   BAND-A: receptions 4 (materials) + 2 (the supplier's products) pieces, 40.5 + 20 kg;
        //           re-invoiced 1 piece (no shipped quantity) of 3 x 10 kg; adjusted in 1.5.
        //   BAND-B: received with no quantity, 1 piece, no kilos (units); returned 1 box, 6;
        //           adjusted out 0.5.
        //   BAND:   the returned batch, 5 pieces and 50 kg, and 1 received as itself, 12 kg; the
        //           closed complement's 2 boxes, 15.
        ASSERT_TRUE(r.view_RecepcaoFisicaDet->isVisible()) << "the invoice has a composed item";
        TQuery &d = r.Q_DivergenciaRecepcaoFisicaDet;
        QStringList linhas;
        for (d.First(); !d.Eof(); d.Next()) {
            QStringList v;
            for (const char *c : {"CODIGO_PRODUTO", "QTDE_RECEPCAO", "PESO_RECEPCAO", "QTDE_REFATURAMENTO", "PESO_REFATURAMENTO",
                                  "QTDE_NF_COMPLEMENTO", "PESO_NF_COMPLEMENTO", "QTDE_NF_DEVOLUCAO", "PESO_NF_DEVOLUCAO",
                                  "QTDE_AJUSTE_ENTRADA", "QTDE_AJUSTE_SAIDA"})
                v << d.FieldByName(QString::fromLatin1(c))->DisplayText();
            linhas << v.join(QLatin1Char(' '));
        }
        EXPECT_EQ(linhas.join(QLatin1Char('|')),
                  "BAND 6,00 62,000 0 0,000 2,00 15,000 0,00 0,000 0,00 0,00|"
                  "BAND-A 6,00 60,500 1 30,000 0,00 0,000 0,00 0,000 1,50 0,00|"
                  "BAND-B 1,00 0,000 0 0,000 0,00 0,000 1,00 6,000 0,00 0,50");
        // The components follow the material of the current row (101 has none).
        r.Q_DivergenciaRecepcaoFisica.Last();
        EXPECT_TRUE(d.IsEmpty());
        r.Q_DivergenciaRecepcaoFisica.First();
        EXPECT_EQ(d.RecordCount(), 3);

        // Which categories show the group, and a material reception shows only the quantity.
        struct Caso {
            int fisica, boletim, material;
            bool mostra, pecas;
            const char *titulo;
        };
        const Caso casos[] = {{0, 0, 0, false, true, "Nota Fiscal Kg"},
                              {1, 0, 0, true, true, "Nota Fiscal Kg"},
                              {0, 1, 0, true, true, "Nota Fiscal Kg"},
                              {0, 0, 1, true, false, "Nota Fiscal Quantidade"}};
        for (const Caso &c : casos) {
            Local(QStringLiteral("UPDATE erp_mat.categoria_nota_entrada SET possui_recepcao_fisica = %1, "
                                 "solicitar_boletim_ocorrencia = %2, possui_recepcao_material = %3 "
                                 "WHERE sequencial_categoria_entrada = 1")
                      .arg(c.fisica).arg(c.boletim).arg(c.material));
            r.ConfiguraPorCategoria();
            EXPECT_EQ(r.gbRecepcaoFisica->isVisible(), c.mostra) << c.fisica << c.boletim << c.material;
            if (!c.mostra)
                continue;
            EXPECT_EQ(g.ColumnByFieldName(QStringLiteral("QTDE_NOTA"))->Visible(), c.pecas);
            EXPECT_EQ(g.ColumnByFieldName(QStringLiteral("DIFERENCA_QTDE"))->Visible(), c.pecas);
            EXPECT_TRUE(g.ColumnByFieldName(QStringLiteral("QTDE_REFATURAMENTO"))->Visible()) << "not a reception column";
            EXPECT_EQ(g.ColumnByFieldName(QStringLiteral("PESO_NOTA"))->Title(), QString::fromUtf8(c.titulo));
            EXPECT_EQ(g.ColumnByFieldName(QStringLiteral("PESO_REFATURAMENTO"))->Title(), "Refaturamento Kg");
        }
        click("B_Sair");
    });
    lista->B_AlteraClick(nullptr);
}

TEST_F(ConferenciaNota, ThroughThePurchasingConsoleSentDivergencesLeaveTheInvoicesGrid)
{
    Local("TRUNCATE erp_mat.nota_entrada_ocorr_item, erp_mat.nota_entrada_ocorrencia, erp_mat.ocorrencias_compras");
    // 1 not sent; 2 sent, its occurrence pending; 3 sent, its occurrence resolved.
    Local("UPDATE erp_mat.nota_entrada SET situacao = 'D'");
    Local("INSERT INTO erp_mat.nota_entrada_divergencia (id_nota_entrada_divergencia, sequencial_nota_entrada, descricao, "
          "valor_a, valor_b, tipo, situacao) VALUES (1, 800, 'Quantidade acima da ordem', 12, 10, 'O', 'P'), "
          "(2, 800, 'Preço abaixo da ordem', 9, 10, 'A', 'P'), (3, 800, 'Peso recebido diverge', 98, 100, 'O', 'P')");
    Local("INSERT INTO erp_mat.ocorrencias_compras (id_ocorrencias_compras, descricao) VALUES (5, 'Negociação de preço'), "
          "(6, 'Quebra de peso')");
    Local("INSERT INTO erp_mat.nota_entrada_ocorrencia (id_nota_entrada_ocorrencia, sequencial_nota_entrada, situacao) VALUES "
          "(41, 800, 'P'), (42, 800, 'R')");
    Local("INSERT INTO erp_mat.nota_entrada_ocorr_item (id_nota_entrada_ocorr_item, id_nota_entrada_ocorrencia, "
          "id_nota_entrada_divergencia, tipo_divergencia, id_ocorrencias_compras, justificativa, situacao, usuario_criacao, "
          "usuario_aprovacao) VALUES (1, 41, 2, 'NO', 5, NULL, 'P', 'ANA', NULL), "
          "(2, 42, 3, 'NF', 6, 'Peso conferido na balança', 'A', 'ANA', 'RUI')");
    Local("INSERT INTO erp_mat.nota_entrada_parametros (codigo_empresa, utiliza_console_divergencia) VALUES (1, 0)");
    auto valores = [](TQuery &q, const char *campo) {
        QStringList v;
        for (q.First(); !q.Eof(); q.Next())
            v << q.FieldByName(QString::fromLatin1(campo))->AsString();
        return v.join(QLatin1Char(' '));
    };
    lista = CreateForm<TF_Nota_Entrada_Novo>(Application);
    showAndActivate(lista);
    for (const int console : {0, 1}) {
        Local(QStringLiteral("UPDATE erp_mat.nota_entrada_parametros SET utiliza_console_divergencia = %1").arg(console));
        lista->AbreNota(800);
        dialogs.expectModal<TF_Nota_Entrada_Detalhe_Novo>([&](TF_Nota_Entrada_Detalhe_Novo &ed) {
            TConferenciaNotaEditor &c = *ed.Conferencia;
            ed.PageControl1->SetActivePage(c.TabSheetConferencia);
            ed.PageControl1Change(nullptr);
            EXPECT_EQ(c.tbsDivergenciaCompra->TabVisible(), console == 1);
            EXPECT_EQ(c.tbsDivergenciaResolvida->TabVisible(), console == 1);
            if (console == 0) {
                EXPECT_EQ(valores(c.Q_Compra, "ID_NOTA_ENTRADA_DIVERGENCIA"), "1 2 3") << "every divergence of the invoice";
                EXPECT_EQ(valores(c.Q_Compra, "SITUACAO"), "P P P");
            } else {
                EXPECT_EQ(valores(c.Q_Compra, "ID_NOTA_ENTRADA_DIVERGENCIA"), "1") << "only what was not sent";
                c.pgcConferencia->SetActivePage(c.tbsDivergenciaCompra);
                c.pgcConferenciaChange();
                EXPECT_EQ(valores(c.Q_DivergenciaCompra, "ID_NOTA_ENTRADA_DIVERGENCIA"), "2");
                EXPECT_EQ(valores(c.Q_DivergenciaCompra, "ID_NOTA_ENTRADA_OCORRENCIA"), "41");
                EXPECT_EQ(valores(c.Q_DivergenciaCompra, "DESCRICAO_SITUACAO"), "Pendente");
                EXPECT_EQ(valores(c.Q_DivergenciaCompra, "SITUACAO"), "P");
                EXPECT_TRUE(c.b_EnviarAnalise->isEnabled());
                EXPECT_EQ(c.b_EnviarAnalise->Caption(), QString::fromUtf8("Enviar para Análise"));
                c.pgcConferencia->SetActivePage(c.tbsDivergenciaResolvida);
                c.pgcConferenciaChange();
                ASSERT_EQ(c.Q_ItensOcorencias.RecordCount(), 1);
                EXPECT_EQ(valores(c.Q_ItensOcorencias, "ID_NOTA_ENTRADA_DIVERGENCIA"), "3");
                EXPECT_EQ(valores(c.Q_ItensOcorencias, "OCORRENCIA"), "Quebra de peso");
                EXPECT_EQ(valores(c.Q_ItensOcorencias, "TIPO_DIVERGENCIA"), QString::fromUtf8("Nota Entrada x Físico"));
                EXPECT_EQ(valores(c.Q_ItensOcorencias, "SITUACAO"), "Aprovada");
                EXPECT_EQ(valores(c.Q_ItensOcorencias, "JUSTIFICATIVA"), QString::fromUtf8("Peso conferido na balança"));
                // An approved occurrence item reads as resolved under "Divergências Compra".
                Local("UPDATE erp_mat.nota_entrada_ocorr_item SET situacao = 'A' WHERE id_nota_entrada_ocorr_item = 1");
                c.pgcConferencia->SetActivePage(c.tbsDivergenciaCompra);
                c.pgcConferenciaChange();
                EXPECT_EQ(valores(c.Q_DivergenciaCompra, "SITUACAO"), "R");
            }
            dialogs.expectMessage("Ainda possue(m) divergência(s) para esta nota. Deseja realmente sair?", mrYes);
            click("B_Sair");
        });
        lista->B_AlteraClick(nullptr);
    }
}

TEST_F(ConferenciaNota, WarningsOfThePhysicalReceptionAreNotSettledWhereTheStockControlKeepsThem)
{
    Local("UPDATE erp_mat.nota_entrada SET situacao = 'V'");
    Local("INSERT INTO erp_mat.nota_entrada_divergencia (id_nota_entrada_divergencia, sequencial_nota_entrada, descricao, "
          "valor_a, valor_b, tipo, situacao, tipo_divergencia) VALUES (7, 800, 'Peso recebido abaixo da nota', 98, 100, 'A', "
          "'P', 'RF')");
    lista = CreateForm<TF_Nota_Entrada_Novo>(Application);
    showAndActivate(lista);
    for (const int versao : {2, 1}) {
        Local(QStringLiteral("UPDATE erp.config_erp SET versao_controle_estoque = %1").arg(versao));
        lista->AbreNota(800);
        dialogs.expectModal<TF_Nota_Entrada_Detalhe_Novo>([&](TF_Nota_Entrada_Detalhe_Novo &ed) {
            ed.PageControl1->SetActivePage(ed.Conferencia->TabSheetConferencia);
            ASSERT_TRUE(ed.Conferencia->b_baixar->isEnabled());
            if (versao == 2)
                dialogs.expectMessage(QString::fromUtf8("Não é possível baixar divergências do tipo Recepção Física."))
                    .withType(mtWarning);
            else
                dialogs.expectModal<TF_Consulta_Divergencia_Baixar>(mrCancel);
            click("b_baixar");
            click("B_Sair");
        });
        lista->B_AlteraClick(nullptr);
        EXPECT_EQ(Texto("SELECT concat_ws(';', situacao, justificativa_baixa_divergen) FROM erp_mat.nota_entrada"), "V");
    }
}

}  // namespace
