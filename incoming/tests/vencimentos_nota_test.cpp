// The due dates of an incoming invoice before closing, through the editor's tab "Financeiro":
// what a new due date would pay (advances linked, withheld taxes), the withheld taxes without
// payable parameters, the due date the purchase terms propose, a title entered through the
// payables screens, the advances linked from their dialog, the carrier's automatic instalments,
// and deleting or unlinking the titles.
#include "Buttons.h"
#include "ComCtrls.h"
#include "DBCtrls.h"
#include "DBGrids.h"
#include "Exceptions.h"
#include "TField.h"
#include "U_Nota_Entrada_Detalhe_Novo.h"
#include "U_Nota_Entrada_Detalhe_Titulo_Adiantamento.h"
#include "U_Nota_Entrada_Novo.h"
#include "U_Titulo_Pagar_Detalhe.h"
#include "VencimentosNota.h"
#include "TitulosAutomaticosNota.h"
#include "ProtocoloPagamento.h"
#include "U_Preview.h"

#include <QItemSelectionModel>
#include <QStringList>

#include "UiDataBaseFixture.h"

using namespace erp::test;

namespace {

Currency C(qint64 centavos) { return Currency::fromCents(centavos); }

class VencimentosNota : public UiDataBaseTest {
protected:
    void SetUp() override
    {
        UiDataBaseTest::SetUp();
        Local("TRUNCATE erp_mat.nota_entrada, erp_mat.item_entrada, erp_mat.tributacao_entrada, erp_mat.categoria_nota_entrada, "
              "erp_mat.fornecedor, erp_ven.entidade, erp_fis.empresa, erp.config_erp, erp_fin.titulo_pagar, "
              "erp_mat.vencimentos_nota, erp_mat.nota_entrada_custo, erp_fin.custo_titulo_pagar, erp_fin.parametros, "
              "erp_ven.transportadora, erp_ven.transp_parametros_parcelas, erp_fis.tipo_imposto, erp_mat.parametro_materiais, "
              "erp_fin.especie_titulo, erp_fin.especie_titulo_usuario, erp_fis.tipo_imposto_titulo, erp_mat.ordem_compra, "
              "erp_mat.ordem_compra_entregue, erp_mat.pagamento_compra, erp_mat.forma_pagamento, erp_rh.funcionario, "
              "erp_fin.indice, erp_fis.filial, erp_fin.parametro_local_cobranca, erp_fis.modelo_documento_efd");
        Local("INSERT INTO erp_fis.modelo_documento_efd (id_modelo_documento_efd, codigo, descricao, eletronico) VALUES "
              "(1, '01', 'Nota Fiscal', 0), (3, '57', 'Conhecimento de Transporte Eletrônico', 0)");
        Local("INSERT INTO erp.config_erp (ativa_nota_entrada_unificada, codigo_pais_empresa, moeda_nacional) VALUES (1, 55, 1)");
        Local("INSERT INTO erp_fin.indice VALUES (1, 'Real', NULL, 'R$')");
        Local("INSERT INTO erp_fis.empresa (codigo_empresa, razao_social, uf, cnpj) VALUES (1, 'Frigorífico Sul', 'RS', "
              "'11222333000181'), (2, 'Frigorífico Sul Filial', 'RS', '11222333000262'), (3, 'Outro Grupo', 'SP', "
              "'44555666000199')");
        Local("INSERT INTO erp_fis.filial (codigo_empresa, codigo_empresa_filial) VALUES (1, 2)");
        Local("INSERT INTO erp_fin.parametros (codigo_empresa, dias_minimo_vencimento) VALUES (1, 30)");
        Local("INSERT INTO erp_fin.especie_titulo (sequencial_especie_titulo, codigo_especie, descricao) VALUES (1, 'DUP', "
              "'Duplicata'), (2, 'FRT', 'Frete')");
        Local("INSERT INTO erp_fin.especie_titulo_usuario (id_especie_titulo, usuario) VALUES (1, upper(session_user))");
        Local("INSERT INTO erp_mat.parametro_materiais (codigo_empresa, sequencial_especie_default) VALUES (1, 1)");
        Local("INSERT INTO erp_rh.funcionario (codigo_funcionario, nome, username, visualizar_titulo_pagar) VALUES "
              "(1, 'Teste', upper(session_user), 1)");
        Local("INSERT INTO erp_ven.entidade (id_entidade, nome) VALUES (10, 'Embalagens Paulista'), (20, 'Transportes Serra')");
        // 10 and its branch 11 are one family; 12 is another supplier.
        Local("INSERT INTO erp_mat.fornecedor (codigo_fornecedor, razao_social, cgc, cgc_matriz, uf, situacao, id_entidade) "
              "VALUES (10, 'Embalagens Paulista Ltda', '12345678000195', NULL, 'SP', 'A', 10), "
              "(11, 'Embalagens Paulista Filial', '12345678000276', '12345678000195', 'SP', 'A', NULL), "
              "(12, 'Papelaria Central', '98765432000198', NULL, 'SP', 'A', NULL), "
              "(20, 'Transportes Serra Ltda', '34567890000193', NULL, 'RS', 'A', 20)");
        Local("INSERT INTO erp_mat.categoria_nota_entrada (sequencial_categoria_entrada, descricao, ativa, estoque, livro_fiscal, "
              "obrigatorio_titulo_pagar, frete, sequencial_especie_titulo) VALUES (1, 'Serviços', 1, 0, 0, 1, 0, 1), "
              "(2, 'Frete', 1, 0, 0, 0, 1, 1)");
        Local("INSERT INTO erp_fis.tipo_imposto (tipo_imposto, descricao, entrada, retencao_fonte) VALUES (12, 'ISS Retido', 1, 1)");
        // Invoice 700: 100.00 of services, 5.00 of ISS withheld (5 %; a municipal tax, no federal
        // dispensation of R$ 10.00), 30.00 of advance 80 already used.
        Local("INSERT INTO erp_mat.nota_entrada (sequencial_nota_entrada, codigo_empresa, codigo_fornecedor, nota_entrada, serie, "
              "especie, situacao, origem, data_emissao, data_entrada, sequencial_categoria_entrada, valor_servico, valor_total, "
              "codigo_indice, id_modelo_documento_efd) VALUES (700, 1, 10, 55, '1', 'NF', 'A', 'M', '2026-11-30', '2026-12-01', 1, 100.00, "
              "100.00, 1, 1)");
        Local("INSERT INTO erp_mat.tributacao_entrada (id_tributacao_entrada, sequencial_nota_entrada, tipo_imposto, base_calculo, "
              "aliquota, imposto_creditado, origem) VALUES (7001, 700, 12, 100.00, 5, 5.00, 'M')");
        Local("INSERT INTO erp_fin.titulo_pagar (sequencial_titulo_pagar, codigo_empresa, codigo_fornecedor, numero_titulo, valor, "
              "origem, valor_pago, data_emissao, data_vencimento, data_baixa, sequencial_nota_entrada) VALUES "
              "(80, 1, 10, 'AD-1', 30.00, 'A', 30.00, '2026-11-10', '2026-11-20', '2026-11-20', 700)");
        Local("INSERT INTO erp_mat.vencimentos_nota (sequencial_nota_entrada, sequencial_titulo_pagar, valor_pago) VALUES (700, 80, "
              "30.00)");
        Local("SELECT erp.pkg_erp__set_empresa(1)");
    }
    void TearDown() override
    {
        if (lista)
            lista->Free();
        UiDataBaseTest::TearDown();
    }
    QString Texto(const QString &sql) { return Local(sql).toString(); }
    QString Erro(const std::function<void()> &f)
    {
        try {
            f();
        } catch (const Exception &e) {
            return e.Message();
        }
        return {};
    }
    // Opens the editor of `nota` on its tab "Financeiro" and runs `passos` there.
    void NoFinanceiro(qint64 nota, const std::function<void(TF_Nota_Entrada_Detalhe_Novo &)> &passos)
    {
        if (!lista) {
            lista = CreateForm<TF_Nota_Entrada_Novo>(Application);
            showAndActivate(lista);
        }
        lista->AbreNota(nota);
        dialogs.expectModal<TF_Nota_Entrada_Detalhe_Novo>([&](TF_Nota_Entrada_Detalhe_Novo &ed) {
            ed.PageControl1->SetActivePage(ed.TabSheetCusto);
            ed.PageControl1Change(nullptr);
            passos(ed);
            click("B_Sair");
        });
        lista->B_AlteraClick(nullptr);
    }
    // The editor's due dates: "number value" in grid order, and the total caption.
    static QString Grade(TF_Nota_Entrada_Detalhe_Novo &ed)
    {
        QStringList linhas;
        for (ed.Q_Titulo_Pagar.First(); !ed.Q_Titulo_Pagar.Eof(); ed.Q_Titulo_Pagar.Next())
            linhas << ed.Q_Titulo_Pagar.FieldByName("NUMERO_TITULO")->AsString() + QLatin1Char(' ') +
                          ed.Q_Titulo_Pagar.FieldByName("VALOR_TITULO")->DisplayText();
        ed.Q_Titulo_Pagar.First();
        return linhas.join(QLatin1Char('|')) + QStringLiteral(" / ") + ed.lbTotalTitulos->Caption();
    }
    static void VaiPara(TF_Nota_Entrada_Detalhe_Novo &ed, const QString &numero)
    {
        ASSERT_TRUE(ed.Q_Titulo_Pagar.Locate("NUMERO_TITULO", numero)) << numero.toStdString();
    }
    QPointer<TF_Nota_Entrada_Novo> lista;
};

TEST_F(VencimentosNota, WhatANewDueDatePays)
{
    struct Caso {
        const char *nome;
        const char *preparo;
        Currency adiantado, aPagar, retido;
        bool gera;
        const char *mensagem;
    };
    const Caso casos[] = {
        {"100.00 less 30.00 of advance and 5.00 withheld proposes 65.00", "", C(3000), C(7000), C(500), true, ""},
        {"a withheld tax that makes its own title is not taken",
         "INSERT INTO erp_fis.tipo_imposto (tipo_imposto, descricao, entrada, retencao_fonte, gera_titulo_pagar, "
         "considera_valor_financeiro) VALUES (13, 'ISS retido', 1, 1, 1, 0); "
         "INSERT INTO erp_mat.tributacao_entrada (id_tributacao_entrada, sequencial_nota_entrada, tipo_imposto, "
         "imposto_creditado, origem) VALUES (7002, 700, 13, 3.00, 'M')",
         C(3000), C(7000), C(500), true, ""},
        {"withheld taxes equal to what is left generate nothing",
         "UPDATE erp_mat.tributacao_entrada SET imposto_creditado = 70.00", C(3000), C(7000), C(7000), false, ""},
        {"a title generated from a taxation line is no advance",
         "UPDATE erp_fin.titulo_pagar SET sequencial_tributacao_entrada = 7001", C(0), C(10000), C(500), true, ""},
        {"an invoice of total zero", "UPDATE erp_mat.nota_entrada SET valor_total = 0; DELETE FROM erp_mat.vencimentos_nota",
         C(0), C(0), C(0), false, "Atenção! Não é possível adicionar título, pois o valor total da nota é igual a zero!"},
        {"advances above the total", "UPDATE erp_mat.nota_entrada SET valor_total = 20.00", C(0), C(0), C(0), false,
         "Atenção! Não é possível adicionar título, pois a somatória dos títulos é superior ao valor total da nota!"},
    };
    for (const Caso &c : casos) {
        Local("BEGIN");
        if (*c.preparo)
            Local(QString::fromUtf8(c.preparo));
        notaentrada::ValoresVencimento v;
        EXPECT_EQ(Erro([&] { v = notaentrada::AvaliaNovoVencimento(database.get(), 700); }), QString::fromUtf8(c.mensagem))
            << c.nome;
        if (!*c.mensagem) {
            EXPECT_EQ(v.adiantado, c.adiantado) << c.nome;
            EXPECT_EQ(v.aPagar, c.aPagar) << c.nome;
            EXPECT_EQ(v.retido, c.retido) << c.nome;
            EXPECT_EQ(v.GeraTitulo(), c.gera) << c.nome;
        }
        Local("ROLLBACK");
    }
    // The withheld taxes that generate payables need their parameters for the invoice's company.
    Local("UPDATE erp_fis.tipo_imposto SET gera_titulo_pagar = 1 WHERE tipo_imposto = 12");
    EXPECT_EQ(notaentrada::ImpostosRetidosSemParametro(database.get(), 700),
              "Configure os parâmetros para Geração do Título a Pagar Em Detalhes do Cadastro Tipo Imposto!\n"
              "Tipo Imposto: \n12-ISS Retido");
    Local("INSERT INTO erp_fis.tipo_imposto_titulo (codigo_tipo_imposto, codigo_empresa) VALUES (12, 2)");
    EXPECT_FALSE(notaentrada::ImpostosRetidosSemParametro(database.get(), 700).isEmpty()) << "another company's parameters";
    Local("INSERT INTO erp_fis.tipo_imposto_titulo (codigo_tipo_imposto, codigo_empresa) VALUES (12, 1)");
    EXPECT_EQ(notaentrada::ImpostosRetidosSemParametro(database.get(), 700), "");
}

TEST_F(VencimentosNota, TheDueDateOfThePurchaseTerms)
{
    // Order 2026/15 of process 40 delivered by invoice 700 (issued 2026-11-30, entered 2026-12-01).
    Local("INSERT INTO erp_mat.ordem_compra (ano_ordem_compra, numero_ordem_compra, numero_ordem, codigo_empresa, "
          "codigo_fornecedor, ano_processo, numero_processo) VALUES (2026, 15, 'OC-15', 1, 10, 2026, 40)");
    Local("INSERT INTO erp_mat.forma_pagamento (codigo_forma_pagamento, descricao, dias) VALUES (1, '28 dias', 28), "
          "(2, '14 dias', 14), (3, 'Antecipado', -5), (4, '45 dias', 45)");
    struct Caso {
        const char *nome;
        const char *agenda;  // rows of the process's schedule: (id, form, schedule date)
        const char *dias;    // the company's minimum term
        const char *compra, *proposto;
        bool dosDocumentos;
    };
    const Caso casos[] = {
        {"the schedule's earliest row gives its form's days", "(1, 2, '2026-12-20'), (2, 1, '2026-12-10')", "30",
         "2026-12-28", "2026-12-31", true},
        {"a date before the issue is dropped", "(1, 3, '2026-12-01'), (2, 4, '2026-12-10')", "30", "2027-01-14",
         "2027-01-14", true},
        {"without schedule: issue plus the minimum term", "", "30", "2026-12-30", "2026-12-31", true},
        {"without schedule nor minimum term: nothing", "", "0", "", "2026-12-01", false},
    };
    for (const Caso &c : casos) {
        Local("BEGIN");
        Local(QStringLiteral("UPDATE erp_fin.parametros SET dias_minimo_vencimento = %1").arg(QLatin1String(c.dias)));
        Local("INSERT INTO erp_mat.ordem_compra_entregue VALUES (700, 15, 2026)");
        if (*c.agenda)
            Local(QStringLiteral("INSERT INTO erp_mat.pagamento_compra (id_pagamento_compra, codigo_forma_pagamento, "
                                 "data_vencimento, codigo_fornecedor, ano_processo, numero_processo) "
                                 "SELECT a.id, a.forma, a.data::timestamp, 10, 2026, 40 FROM (VALUES %1) a(id, forma, data)")
                      .arg(QLatin1String(c.agenda)));
        const QDate compra = notaentrada::VencimentoOrdemCompra(database.get(), 700);
        EXPECT_EQ(compra.isValid() ? compra.toString(Qt::ISODate) : QString(), QLatin1String(c.compra)) << c.nome;
        const notaentrada::VencimentoProposto v = notaentrada::VencimentoDoTitulo(database.get(), 700);
        EXPECT_EQ(v.data.toString(Qt::ISODate), QLatin1String(c.proposto)) << c.nome;
        EXPECT_EQ(v.dosDocumentos, c.dosDocumentos) << c.nome;
        Local("ROLLBACK");
    }
    // No delivered order: the minimum term after the entry, and the clerk types the due dates.
    const notaentrada::VencimentoProposto v = notaentrada::VencimentoDoTitulo(database.get(), 700);
    EXPECT_EQ(v.data.toString(Qt::ISODate), "2026-12-31");
    EXPECT_FALSE(v.dosDocumentos);
}

// A customer return: the sales order its occurrence report returns has a payment condition, whose
// first instalment (issue 2026-11-30 plus its fewest days) is the due date when later than the
// minimum term (entry 2026-12-01 plus 30 days = 2026-12-31).
TEST_F(VencimentosNota, TheDueDateOfAReturnFollowsTheSalesOrdersPaymentCondition)
{
    Local("TRUNCATE erp_ven.boletim_ocorrencia_dev, erp_ven.pedido, erp_ven.parcela_condicao CASCADE");
    Local("INSERT INTO erp_ven.pedido (sequencial_pedido, sequencial_condicao_pagamento) VALUES (77, 5)");
    Local("INSERT INTO erp_ven.boletim_ocorrencia_dev (id_boletim_ocorrencia_dev, sequencial_pedido, sequencial_nota_entrada) "
          "VALUES (101, 77, 700)");
    struct Caso {
        const char *nome, *parcelas, *devolucao, *proposto;
    } casos[] = {
        // 45 and 75 days: 2026-11-30 + 45 = 2027-01-14, after the minimum term
        {"the condition's first instalment", "(5, 1, 45), (5, 2, 75)", "2027-01-14", "2027-01-14"},
        // 10 days: 2026-12-10, before the minimum term's 2026-12-31, which stands
        {"the minimum term when later", "(5, 1, 10)", "2026-12-10", "2026-12-31"},
    };
    for (const Caso &c : casos) {
        Local("DELETE FROM erp_ven.parcela_condicao");
        Local(QStringLiteral("INSERT INTO erp_ven.parcela_condicao (sequencial_condicao_pagamento, numero_parcela, dias) "
                             "VALUES %1").arg(QLatin1String(c.parcelas)));
        EXPECT_EQ(notaentrada::VencimentoDevolucao(database.get(), 700).toString(Qt::ISODate), QLatin1String(c.devolucao))
            << c.nome;
        const notaentrada::VencimentoProposto v = notaentrada::VencimentoDoTitulo(database.get(), 700);
        EXPECT_EQ(v.data.toString(Qt::ISODate), QLatin1String(c.proposto)) << c.nome;
        EXPECT_TRUE(v.dosDocumentos) << c.nome;
    }
    Local("TRUNCATE erp_ven.boletim_ocorrencia_dev, erp_ven.pedido, erp_ven.parcela_condicao CASCADE");
}

TEST_F(VencimentosNota, ATitleEnteredThroughThePayablesScreensThenDeletedAndTheAdvanceUnlinked)
{
    NoFinanceiro(700, [&](TF_Nota_Entrada_Detalhe_Novo &ed) {
        EXPECT_EQ(Grade(ed), "AD-1 30,00 / Total: 30,00");
        ASSERT_TRUE(ed.b_add_vencimento->isEnabled());
        dialogs.expectModal<TF_Titulo_Pagar_Detalhe>([&](TF_Titulo_Pagar_Detalhe &d) {
            TQuery &t = *d.MainTable;
            EXPECT_EQ(t.FieldByName("VALOR")->AsCurrency(), C(6500));
            EXPECT_EQ(t.FieldByName("NUMERO_TITULO")->AsString(), "55");
            EXPECT_EQ(t.FieldByName("CODIGO_FORNECEDOR")->AsInteger(), 10);
            EXPECT_EQ(t.FieldByName("SEQUENCIAL_NOTA_ENTRADA")->AsInteger(), 700);
            EXPECT_TRUE(t.FieldByName("DATA_VENCIMENTO")->IsNull()) << "no purchase document gave a due date";
            EXPECT_FALSE(d.B_Novo->isVisible());
            type("DBDate_VencimentoOriginal", "15/01/2027");
            pressTab();
            click("B_Grava");
        });
        click("b_add_vencimento");
        EXPECT_EQ(Grade(ed), "AD-1 30,00|55 65,00 / Total: 95,00");
        EXPECT_EQ(Texto("SELECT concat_ws(';', data_emissao::date, data_vencimento::date, valor, origem, codigo_empresa_local) "
                        "FROM erp_fin.titulo_pagar WHERE numero_titulo = '55'"),
                  "2026-12-01;2027-01-15;65.00;M;1");

        VaiPara(ed, "55");
        dialogs.expectMessage("Deseja excluir registro?", mrYes);
        click("b_exclui_vencimento");
        EXPECT_EQ(Grade(ed), "AD-1 30,00 / Total: 30,00");

        // Unlinking the advance asks first; No keeps it.
        VaiPara(ed, "AD-1");
        dialogs.expectMessage("Deseja DESVINCULAR o título de adiantamento da Nota?", mrNo);
        click("b_exclui_vencimento");
        EXPECT_EQ(Grade(ed), "AD-1 30,00 / Total: 30,00");
        dialogs.expectMessage("Deseja DESVINCULAR o título de adiantamento da Nota?", mrYes);
        click("b_exclui_vencimento");
        EXPECT_EQ(Grade(ed), " / Total: 0,00");
        EXPECT_FALSE(ed.b_exclui_vencimento->isEnabled());
    });
    EXPECT_EQ(Texto("SELECT concat_ws(';', count(*), max(numero_titulo), max(sequencial_nota_entrada)) "
                    "FROM erp_fin.titulo_pagar"),
              "1;AD-1") << "the advance stays, free for another invoice";
    EXPECT_EQ(Texto("SELECT count(*) FROM erp_mat.vencimentos_nota"), "0");
}

TEST_F(VencimentosNota, AdvancesOfTheSuppliersFamilyAreLinkedBeforeTheTitle)
{
    Local("DELETE FROM erp_mat.vencimentos_nota; DELETE FROM erp_fin.titulo_pagar");
    // 81 of the branch supplier in the branch company, settled; 82 not settled; 83 of another
    // supplier and 84 of another group are not offered; 85 is used up by another invoice.
    Local("INSERT INTO erp_fin.titulo_pagar (sequencial_titulo_pagar, codigo_empresa, codigo_fornecedor, numero_titulo, valor, "
          "origem, valor_pago, data_emissao, data_vencimento, data_baixa) VALUES "
          "(81, 2, 11, 'AD-2', 40.00, 'A', 40.00, '2026-11-01', '2026-11-05', '2026-11-05'), "
          "(82, 1, 10, 'AD-3', 20.00, 'A', 0, '2026-11-02', '2026-12-05', NULL), "
          "(83, 1, 12, 'AD-4', 50.00, 'A', 50.00, '2026-11-03', '2026-11-05', '2026-11-05'), "
          "(84, 3, 10, 'AD-5', 50.00, 'A', 50.00, '2026-11-04', '2026-11-05', '2026-11-05'), "
          "(85, 1, 10, 'AD-6', 10.00, 'A', 10.00, '2026-11-05', '2026-11-05', '2026-11-05')");
    Local("INSERT INTO erp_mat.vencimentos_nota (sequencial_nota_entrada, sequencial_titulo_pagar, valor_pago) VALUES (999, 85, "
          "10.00)");
    NoFinanceiro(700, [&](TF_Nota_Entrada_Detalhe_Novo &ed) {
        dialogs.expectModal<TF_Nota_Entrada_Detalhe_Titulo_Adiantamento>([&](TF_Nota_Entrada_Detalhe_Titulo_Adiantamento &a) {
            QStringList oferecidos;
            for (int l = 0; l < a.Q_Titulo_Adiantamento.RecordCount(); ++l)
                oferecidos << a.DBGrid1->DisplayTextAt(l, "NUMERO_TITULO") + QLatin1Char(' ') +
                                  a.DBGrid1->DisplayTextAt(l, "VALOR_ABERTO");
            EXPECT_EQ(oferecidos.join(QLatin1Char('|')), "AD-2 40,00|AD-3 20,00");
            a.DBGrid1->clearSelection();
            dialogs.expectMessage("ATENÇÃO: É necessário selecionar o(s) Titulo(s) !");
            click("SpeedButton1");
            a.DBGrid1->selectAll();
            dialogs.expectMessage("O adiantamento não está liquidado! Efetue a liquidação deste título (AD-3) para poder "
                                  "inclui-lo nos Vencimentos desta Nota!");
            click("SpeedButton1");
            EXPECT_EQ(Grade(ed), "AD-2 40,00 / Total: 40,00") << "the settled advance before it is linked";
            EXPECT_EQ(a.Q_Titulo_Adiantamento.RecordCount(), 1) << "AD-2 has nothing left to offer";
            // 100.00 less the 40.00 of the advance and the 5.00 withheld.
            dialogs.expectModal<TF_Titulo_Pagar_Detalhe>([&](TF_Titulo_Pagar_Detalhe &d) {
                EXPECT_EQ(d.MainTable->FieldByName("VALOR")->AsCurrency(), C(5500));
                d.MainTable->Cancel();
                click("B_Sair");
            });
            click("B_Sair");
        });
        click("b_add_vencimento");
        EXPECT_EQ(Grade(ed), "AD-2 40,00 / Total: 40,00") << "the title left unsaved is not stored";
    });
    EXPECT_EQ(Texto("SELECT string_agg(concat_ws(';', sequencial_titulo_pagar, valor_pago), '|' ORDER BY 1) "
                    "FROM erp_mat.vencimentos_nota WHERE sequencial_nota_entrada = 700"),
              "81;40.00");
}

TEST_F(VencimentosNota, TheCarriersInstalmentsAreWrittenAtOnceAndDeletedTogether)
{
    Local("UPDATE erp.config_erp SET utiliza_fechamento_fin_frete = 1");
    Local("UPDATE erp_mat.parametro_materiais SET complemento_titulo = 1");
    Local("INSERT INTO erp_ven.transportadora (sequencial_transportadora, razao_social, id_entidade, "
          "id_transp_parametros_regras, criterio_aprovacao_parcelas) VALUES (20, 'Transportes Serra Ltda', 20, 5, 'S')");
    Local("INSERT INTO erp_ven.transp_parametros_parcelas VALUES (5, 1, 33.33, 30), (5, 2, 33.33, 60), (5, 3, 33.34, 90)");
    Local("INSERT INTO erp_mat.nota_entrada (sequencial_nota_entrada, codigo_empresa, codigo_fornecedor, nota_entrada, serie, "
          "especie, situacao, origem, data_emissao, data_entrada, sequencial_categoria_entrada, valor_servico, valor_total, "
          "codigo_indice, id_modelo_documento_efd) VALUES (600, 1, 20, 8802, '1', 'CTe', 'A', 'M', '2026-11-30', '2026-12-01', 2, "
          "1000.00, 1000.00, 1, 1)");
    Local("INSERT INTO erp_mat.tributacao_entrada (id_tributacao_entrada, sequencial_nota_entrada, tipo_imposto, base_calculo, "
          "aliquota, imposto_creditado, origem) VALUES (6001, 600, 12, 1000.00, 1.5, 15.00, 'M')");
    // The category's species must be the user's.
    Local("UPDATE erp_mat.categoria_nota_entrada SET sequencial_especie_titulo = 2 WHERE sequencial_categoria_entrada = 2");
    NoFinanceiro(600, [&](TF_Nota_Entrada_Detalhe_Novo &ed) {
        dialogs.expectMessage("Espécie de Título não permitida para o usuário! Por favor, verifique!");
        click("b_add_vencimento");
        EXPECT_EQ(Grade(ed), " / Total: 0,00");
    });
    Local("UPDATE erp_mat.categoria_nota_entrada SET sequencial_especie_titulo = 1 WHERE sequencial_categoria_entrada = 2");
    NoFinanceiro(600, [&](TF_Nota_Entrada_Detalhe_Novo &ed) {
        click("b_add_vencimento");
        // 1000.00 in thirds (333.30, 333.30, 333.40), the 15.00 withheld from the first.
        EXPECT_EQ(Grade(ed), "8802/1 318,30|8802/2 333,30|8802/3 333,40 / Total: 985,00");
        EXPECT_EQ(Texto("SELECT string_agg(concat_ws(';', parcela, data_vencimento::date, situacao_aprovacao, "
                        "codigo_fornecedor, numero_titulo_banco), '|' ORDER BY parcela) FROM erp_fin.titulo_pagar "
                        "WHERE sequencial_nota_entrada = 600"),
                  "1;2026-12-31;A;20;.|2;2027-01-30;N;20;.|3;2027-03-01;N;20;.");
        VaiPara(ed, "8802/2");
        click("b_exclui_vencimento");
        EXPECT_EQ(Grade(ed), " / Total: 0,00") << "every automatic instalment goes";
    });
    EXPECT_EQ(Texto("SELECT count(*) FROM erp_fin.titulo_pagar WHERE sequencial_nota_entrada = 600"), "0");
    // An imported CT-e whose authorisation nobody has confirmed: the same instalments, none approved.
    Local("UPDATE erp_mat.nota_entrada SET retencao_pagamento = 'autorização não conferida' WHERE sequencial_nota_entrada = 600");
    NoFinanceiro(600, [&](TF_Nota_Entrada_Detalhe_Novo &) {
        click("b_add_vencimento");
        EXPECT_EQ(Texto("SELECT string_agg(concat_ws(';', parcela, situacao_aprovacao), '|' ORDER BY parcela) FROM erp_fin.titulo_pagar "
                        "WHERE sequencial_nota_entrada = 600"),
                  "1;N|2;N|3;N");
    });
}

TEST_F(VencimentosNota, TheButtonsFollowTheSituationAndTheTitle)
{
    Local("INSERT INTO erp_fin.titulo_pagar (sequencial_titulo_pagar, codigo_empresa, codigo_fornecedor, numero_titulo, valor, "
          "origem, valor_pago, data_vencimento, sequencial_nota_entrada, sequencial_tributacao_entrada) VALUES "
          "(90, 1, 10, 'ISS-55', 5.00, 'M', 0, '2026-12-20', 700, 7001)");
    struct Caso {
        const char *nome;
        const char *preparo;
        const char *titulo;
        bool adiciona, modifica, exclui;
    };
    const Caso casos[] = {
        {"an open invoice's advance", "", "AD-1", true, true, true},
        {"the title of a withheld tax is not deleted here", "", "ISS-55", true, true, false},
        {"a closed invoice only shows", "UPDATE erp_mat.nota_entrada SET situacao = 'F'", "AD-1", false, true, false},
        {"a category without payables", "UPDATE erp_mat.categoria_nota_entrada SET obrigatorio_titulo_pagar = 2", "AD-1",
         false, false, false},
    };
    for (const Caso &c : casos) {
        if (*c.preparo)
            Local(QString::fromUtf8(c.preparo));
        NoFinanceiro(700, [&](TF_Nota_Entrada_Detalhe_Novo &ed) {
            VaiPara(ed, QString::fromUtf8(c.titulo));
            EXPECT_EQ(ed.b_add_vencimento->isEnabled(), c.adiciona) << c.nome;
            EXPECT_EQ(ed.b_modifica_vencimento->isEnabled(), c.modifica) << c.nome;
            EXPECT_EQ(ed.b_exclui_vencimento->isEnabled(), c.exclui) << c.nome;
        });
        Local("UPDATE erp_mat.nota_entrada SET situacao = 'A'; "
              "UPDATE erp_mat.categoria_nota_entrada SET obrigatorio_titulo_pagar = 1");
    }
}

TEST_F(VencimentosNota, ThePaymentProtocolHasOneVoucherPerTitleWithThePayeesBank)
{
    Local("UPDATE erp_mat.fornecedor SET nome_fantasia = 'Paulista Embalagens', endereco = 'Rua das Indústrias', "
          "numero = '700', cep = '13050-000', bairro = 'Distrito Industrial', cidade = 'Campinas' WHERE codigo_fornecedor = 10");
    Local("UPDATE erp_mat.fornecedor SET codigo_banco = '341', codigo_agencia = '1234', digito_agencia = '5', "
          "conta_corrente_fornecedor = '98765', digito_conta_corrente = '0' WHERE codigo_fornecedor = 11");
    Local("INSERT INTO erp_fin.banco (codigo_banco, nome) VALUES (341, 'Itaú') ON CONFLICT DO NOTHING");
    // Without titles other than the advance: nothing to print.
    dialogs.expectMessage("Não existe Protocolo a ser impresso!");
    notaentrada::ImprimeProtocoloPagamento(database.get(), 700);
    Local("INSERT INTO erp_fin.titulo_pagar (sequencial_titulo_pagar, codigo_empresa, codigo_empresa_local, codigo_fornecedor, "
          "codigo_favorecido, numero_titulo, numero_titulo_banco, valor, origem, valor_pago, data_emissao, data_vencimento, "
          "sequencial_nota_entrada, sequencial_especie_titulo, observacao) VALUES (95, 1, 1, 10, 11, '55', '.', 65.00, 'M', 0, "
          "'2026-12-01', '2027-01-15', 700, 1, 'Pagar por transferência')");
    const QList<notaentrada::ProtocoloTitulo> t = notaentrada::LeProtocolo(database.get(), 700);
    ASSERT_EQ(t.size(), 1) << "the advance is left out";
    EXPECT_EQ(notaentrada::LinhasProtocolo(t.first()),
              QStringList({"Protocolo de Pagamento", "Vencimento: 15/01/2027    Chave: 95", "CNPJ: 12.345.678/0001-95",
                           "Fornecedor: 10 - Embalagens Paulista Ltda", "Paulista Embalagens", "Rua das Indústrias, 700",
                           "CEP 13050-000 - Distrito Industrial - Campinas - SP",
                           "Emissão: 01/12/2026    Empresa: 1    Empresa Local 1",
                           "Banco:     DUP 55    Número Boleto: .    Valor: 65,00",
                           "Nota Entrada: NF 55    Data Entrada: 01/12/2026", "Categoria: 1 - Serviços    Valor Nota: 100,00",
                           "Observações: Pagar por transferência", "Vendedor: Embalagens Paulista Filial",
                           "Banco: 341 - Itaú    Agência: 1234    Dígito: 5    Conta: 98765    Dígito: 0",
                           "______________________    ______________________    ______________________",
                           "Recepção                  Conferência               Autorização"}));
    // A payee without bank prints no bank region.
    Local("UPDATE erp_fin.titulo_pagar SET codigo_favorecido = NULL WHERE sequencial_titulo_pagar = 95");
    EXPECT_FALSE(notaentrada::LinhasProtocolo(notaentrada::LeProtocolo(database.get(), 700).first()).join('|').contains("Agência"));
    dialogs.expectModal<TF_Preview>(mrCancel);
    notaentrada::ImprimeProtocoloPagamento(database.get(), 700);
}

TEST_F(VencimentosNota, StoredBeforeItsDetailWithItsCostRowAndTheReturnsContractualDiscount)
{
    Local("TRUNCATE erp_ven.parametros, erp_ven.boletim_ocorrencia_dev, erp_ven.boletim_ocorrencia_dev_item, erp_ven.item_pedido");
    Local("UPDATE erp.config_erp SET insere_titulo_automatico_nf = 1, data_sistema_custo_ne = '2026-12-01'");
    Local("UPDATE erp_fis.empresa SET codigo_objeto_custo = 7 WHERE codigo_empresa = 1");
    // Distributed whole; order 2026/15 of 50.00 charged to commitment 410 was delivered.
    Local("INSERT INTO erp_mat.nota_entrada_custo (id_nota_entrada_custo, sequencial_nota_entrada, codigo_empenho, valor) VALUES "
          "(1, 700, 410, 100.00)");
    Local("INSERT INTO erp_mat.ordem_compra (ano_ordem_compra, numero_ordem_compra, numero_ordem, codigo_empresa, "
          "codigo_fornecedor, valor_total, codigo_empenho) VALUES (2026, 15, 'OC-15', 1, 10, 50.00, 410)");
    Local("INSERT INTO erp_mat.ordem_compra_entregue VALUES (700, 15, 2026)");
    // The invoice brings back an order item of 2 % contractual discount (another of 1.5 %).
    Local("INSERT INTO erp_ven.parametros (codigo_empresa, gera_desc_tit_acordo_comercial) VALUES (1, 1)");
    Local("INSERT INTO erp_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, desconto_contratual) VALUES "
          "(9001, 1, 2), (9002, 1, 1.5)");
    Local("INSERT INTO erp_ven.boletim_ocorrencia_dev (id_boletim_ocorrencia_dev, sequencial_nota_entrada) VALUES (71, 700)");
    Local("INSERT INTO erp_ven.boletim_ocorrencia_dev_item (id_boletim_ocorrencia_dev_item, id_boletim_ocorrencia_dev, "
          "sequencial_produto, sequencial_item_pedido) VALUES (1, 71, 1, 9001), (2, 71, 1, 9002)");
    NoFinanceiro(700, [&](TF_Nota_Entrada_Detalhe_Novo &ed) {
        ASSERT_TRUE(ed.b_add_vencimento->isEnabled());
        dialogs.expectModal<TF_Titulo_Pagar_Detalhe>([&](TF_Titulo_Pagar_Detalhe &d) {
            // Already stored, with its cost row: 50.00 / 100.00 of the 65.00 = 32.50.
            EXPECT_EQ(Texto("SELECT concat_ws(';', numero_titulo, valor, desconto, origem) FROM erp_fin.titulo_pagar "
                            "WHERE sequencial_nota_entrada = 700 AND origem = 'M'"),
                      "55;65.00;2.0000;M");
            EXPECT_EQ(Texto("SELECT concat_ws(';', codigo_objeto_custo, codigo_empenho, valor) FROM erp_fin.custo_titulo_pagar"),
                      "7;410;32.50");
            TQuery &t = *d.MainTable;
            EXPECT_EQ(t.FieldByName("DESCONTO")->AsCurrency(), C(200)) << "the rate, not the amount";
            EXPECT_EQ(t.FieldByName("DESC_TIPO_DESCONTO")->AsString(), "%");
            click("B_Grava");
        });
        click("b_add_vencimento");
        EXPECT_EQ(Texto("SELECT (data_desconto::date = greatest(data_vencimento::date, current_date))::text FROM "
                        "erp_fin.titulo_pagar WHERE numero_titulo = '55'"),
                  "true") << "the discount date is the due date, or today when that has passed";
        // Left without saving, the stored title is taken back with its cost row.
        dialogs.expectModal<TF_Titulo_Pagar_Detalhe>([&](TF_Titulo_Pagar_Detalhe &) {
            EXPECT_EQ(Texto("SELECT count(*) FROM erp_fin.titulo_pagar WHERE origem = 'M'"), "2");
            click("B_Sair");
        });
        click("b_add_vencimento");
    });
    EXPECT_EQ(Texto("SELECT count(*) FROM erp_fin.titulo_pagar WHERE origem = 'M'"), "1");
    EXPECT_EQ(Texto("SELECT count(*) FROM erp_fin.custo_titulo_pagar"), "1");
    // Without the company's parameter no discount is given.
    Local("UPDATE erp_ven.parametros SET gera_desc_tit_acordo_comercial = 0");
    EXPECT_FALSE(notaentrada::DescontoContratualNota(database.get(), 700).has_value());
    Local("UPDATE erp_ven.parametros SET gera_desc_tit_acordo_comercial = 1");
    const auto d = notaentrada::DescontoContratualNota(database.get(), 700);
    ASSERT_TRUE(d.has_value());
    EXPECT_EQ(d->taxa, C(200));
    EXPECT_EQ(d->valor, C(200)) << "2 % of 100.00";
    EXPECT_EQ(notaentrada::DataDescontoContratual(QDate(2027, 1, 15), QDate(2026, 12, 19)), QDate(2027, 1, 15));
    EXPECT_EQ(notaentrada::DataDescontoContratual(QDate(2026, 12, 1), QDate(2026, 12, 19)), QDate(2026, 12, 19));
}

TEST_F(VencimentosNota, DeletingADueDateBringsTheWithheldTaxTitlesToThePaymentDate)
{
    // Two due dates of the invoice and the title of its withheld ISS.
    // (The linked advance, due 2026-11-20, is not one of them.)
    Local("INSERT INTO erp_fin.titulo_pagar (sequencial_titulo_pagar, codigo_empresa, codigo_empresa_local, codigo_fornecedor, "
          "numero_titulo, valor, origem, valor_pago, data_emissao, data_vencimento, sequencial_nota_entrada, "
          "sequencial_tributacao_entrada, sequencial_especie_titulo, codigo_indice, usuario_criacao) VALUES "
          "(81, 1, 1, 10, '55', 30.00, 'M', 0, '2026-12-01', '2027-01-15', 700, NULL, 1, 1, upper(session_user)), "
          "(82, 1, 1, 10, '55 a 2', 35.00, 'M', 0, '2026-12-01', '2027-02-10', 700, NULL, 1, 1, upper(session_user)), "
          "(83, 1, 1, 10, 'ISS 55', 5.00, 'M', 0, '2026-12-01', '2026-12-20', 700, 7001, 1, 1, upper(session_user))");
    NoFinanceiro(700, [&](TF_Nota_Entrada_Detalhe_Novo &ed) {
        VaiPara(ed, "55");
        dialogs.expectMessage("Deseja excluir registro?", mrYes);
        click("b_exclui_vencimento");
    });
    EXPECT_EQ(Texto("SELECT string_agg(concat_ws(';', numero_titulo, data_vencimento::date), '|' ORDER BY numero_titulo) "
                    "FROM erp_fin.titulo_pagar WHERE sequencial_nota_entrada = 700 AND origem = 'M'"),
              "55 a 2;2027-02-10|ISS 55;2027-02-10");
}

}  // namespace
