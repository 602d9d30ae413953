// Closing and reopening an incoming invoice: what closing writes (stock, entry book, cost, the
// payable titles and their instalments to the cent), a failure at any write leaving every table as
// before, reopening taking back exactly that, the refusals of reopening, and the reclassification
// message posted only after the commit.
#include "Exceptions.h"
#include "CalculoImpostosEntrada.h"
#include "FechamentoNota.h"
#include "VerificacoesFechamento.h"
#include "UiDataBaseFixture.h"

#include "TDatabase.h"
#include "TQuery.h"
#include "TestDatabase.h"

#include <QSqlDatabase>
#include <QStringList>

#include <atomic>
#include <functional>
#include <memory>
#include <thread>
#include <vector>

using namespace erp::test;
using notaentrada::EtapaFechamento;
using notaentrada::TFechamentoNota;

namespace {

Currency C(qint64 centavos) { return Currency::fromCents(centavos); }

// Runs `passo` in eight database sessions of their own at the same moment; answers how many failed.
int EmOitoSessoes(const std::function<void(TDatabase *)> &passo)
{
    constexpr int Sessoes = 8;
    TestDatabase &t = TestDatabase::instance();
    const QString host = t.host(), nome = t.name(), usuario = t.superUser();
    const int porta = t.port();
    std::vector<std::unique_ptr<TDatabase>> bancos;
    for (int i = 0; i < Sessoes; ++i)
        bancos.push_back(std::make_unique<TDatabase>(QStringLiteral("Sessao_%1").arg(i)));
    std::atomic<int> falhas{0}, prontas{0};
    std::vector<std::thread> threads;
    for (int i = 0; i < Sessoes; ++i) {
        threads.emplace_back([&, i] {
            const QString conexao = QStringLiteral("paralela_%1").arg(i);
            {
                QSqlDatabase d = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), conexao);
                d.setHostName(host);
                d.setPort(porta);
                d.setDatabaseName(nome);
                d.setUserName(usuario);
                if (!d.open()) {
                    ++falhas;
                    ++prontas;
                    return;
                }
                bancos[size_t(i)]->Attach(d);
                ++prontas;
                while (prontas < Sessoes)
                    std::this_thread::yield();
                try {
                    passo(bancos[size_t(i)].get());
                } catch (...) {
                    ++falhas;
                }
                bancos[size_t(i)]->Detach();
                d.close();
            }
            QSqlDatabase::removeDatabase(conexao);
        });
    }
    for (auto &th : threads)
        th.join();
    return falhas.load();
}

TEST(DivisaoParcelas, SharesAddUpToTheAmountAndTheWithheldTaxIsTakenOnce)
{
    struct Caso {
        const char *nome;
        Currency valor;
        QStringList percentuais;
        Currency retido;
        QList<Currency> esperado;
    };
    const Caso casos[] = {
        {"three thirds of 100.00", C(10000), {"33.33", "33.33", "33.34"}, C(0), {C(3333), C(3333), C(3334)}},
        {"three thirds of 1000.00", C(100000), {"33.3300", "33.3300", "33.3400"}, C(0), {C(33330), C(33330), C(33340)}},
        {"a half cent rounds away from zero", C(10001), {"50", "50"}, C(0), {C(5001), C(5000)}},
        {"the last share takes the rounding rest", C(5), {"33.3333", "33.3333", "33.3334"}, C(0), {C(2), C(2), C(1)}},
        {"one rule gives the whole amount", C(148500), {"100"}, C(0), {C(148500)}},
        {"withheld from the first share only", C(100000), {"33.33", "33.33", "33.34"}, C(1500), {C(31830), C(33330), C(33340)}},
        {"withheld beyond the first share", C(10000), {"33.33", "33.33", "33.34"}, C(4000), {C(0), C(2666), C(3334)}},
    };
    for (const Caso &c : casos) {
        const auto partes = notaentrada::DescontaRetencao(notaentrada::DivideParcelas(c.valor, c.percentuais), c.retido);
        EXPECT_EQ(partes, c.esperado) << c.nome;
        Currency soma;
        for (Currency p : partes)
            soma += p;
        EXPECT_EQ(soma, c.valor - c.retido) << c.nome;
    }
}

class FechamentoNota : public UiDataBaseTest {
protected:
    void SetUp() override
    {
        UiDataBaseTest::SetUp();
        Local("TRUNCATE erp_mat.nota_entrada, erp_mat.item_entrada, erp_mat.tributacao_entrada, erp_mat.categoria_nota_entrada, "
              "erp_mat.fornecedor, erp_ven.entidade, erp_fis.empresa, erp.config_erp, erp_mat.almoxarifado, erp_mat.estoque, "
              "erp_mat.material, erp_fin.titulo_pagar, erp_mat.vencimentos_nota, erp_mat.nota_entrada_custo, "
              "erp_fin.custo_titulo_pagar, erp_fis.livro_entrada, erp_mat.movimento_estoque_nota, "
              "erp_mat.titulo_fechamento_nota, erp_mat.envio_webhook_nota_entrada, erp_fin.parametros, "
              "erp_ven.transportadora, erp_ven.transp_parametros_parcelas, erp_fis.tipo_imposto, erp_mat.integracao_api, "
              "erp_mat.integracao_recurso, erp_mat.parametro_materiais, erp_fin.especie_titulo, "
              "erp_fin.item_pagamento_eletronico, erp_fin.especie_titulo_usuario, erp_fis.apuracao_icms, "
              "erp_fis.apuracao_pis_cofins, erp_fin.titulo_pagar_anexos, erp_mat.ordem_compra, erp_mat.item_compra, "
              "erp_mat.ordem_compra_entregue, erp_mat.entrega_ordem_compra_nota, erp_mat.nota_entrada_divergencia, "
              "erp_ven.lote_devolucao, erp_ven.boletim_ocorrencia_dev, erp_ven.motivo_devolucao_venda, erp_ven.parametros, "
              "erp_mat.divergencia_recepcao_fisica, erp_pcp.inventario, erp_pcp.inventario_produto, erp_pcp.parametros, "
              "erp_ven.produto");
        Local("INSERT INTO erp.config_erp (ativa_nota_entrada_unificada, codigo_pais_empresa) VALUES (1, 55)");
        Local("INSERT INTO erp_fis.empresa (codigo_empresa, razao_social, uf, cnpj) VALUES (1, 'Frigorífico Sul', 'RS', "
              "'11222333000181')");
        Local("INSERT INTO erp_fin.parametros (codigo_empresa, dias_minimo_vencimento) VALUES (1, 30)");
        Local("INSERT INTO erp_fin.especie_titulo (sequencial_especie_titulo, codigo_especie, descricao) VALUES (1, 'DUP', "
              "'Duplicata'), (2, 'FRT', 'Frete')");
        Local("INSERT INTO erp_fin.especie_titulo_usuario (id_especie_titulo, usuario) VALUES (1, upper(session_user))");
        Local("INSERT INTO erp_ven.entidade (id_entidade, nome) VALUES (10, 'Embalagens Paulista'), (20, 'Transportes Serra')");
        Local("INSERT INTO erp_mat.fornecedor (codigo_fornecedor, razao_social, cgc, uf, situacao, id_entidade) VALUES "
              "(10, 'Embalagens Paulista Ltda', '12345678000195', 'SP', 'A', 10), "
              "(20, 'Transportes Serra Ltda', '34567890000193', 'RS', 'A', 20)");
        // 1 purchase into stock and the books, due dates obligatory; 2 a carrier's freight document
        Local("INSERT INTO erp_mat.categoria_nota_entrada (sequencial_categoria_entrada, descricao, ativa, estoque, livro_fiscal, "
              "obrigatorio_titulo_pagar, frete) VALUES (1, 'Compra de Insumos', 1, 1, 1, 1, 0), (2, 'Frete', 1, 0, 0, 0, 1)");
        Local("INSERT INTO erp_mat.material (codigo_material, descricao) VALUES (100, 'Bandeja isopor'), (101, 'Filme PVC'), "
              "(102, 'Frete')");
        Local("INSERT INTO erp_mat.almoxarifado (codigo_almoxarifado, codigo_empresa, descricao) VALUES (1, 1, 'Central')");
        Local("INSERT INTO erp_mat.estoque (codigo_almoxarifado, codigo_material, quantidade) VALUES (1, 100, 5), (1, 101, 0)");
        // Invoice 500: 1000.00 + 500.00 less a discount of 15.00 = 1485.00, charged to commitment 77.
        Local("INSERT INTO erp_mat.nota_entrada (sequencial_nota_entrada, codigo_empresa, codigo_fornecedor, nota_entrada, serie, "
              "especie, situacao, origem, data_emissao, data_entrada, sequencial_categoria_entrada, total_produtos, descontos, "
              "valor_total, codigo_indice, codigo_empenho, codigo_objeto_custo) VALUES (500, 1, 10, 4321, '1', 'NF', 'A', 'M', "
              "'2026-11-30', '2026-12-01', 1, 1500.00, 15.00, 1485.00, 1, 77, 3)");
        Local("INSERT INTO erp_mat.item_entrada (sequencial_item_entrada, sequencial_nota_entrada, codigo_material, "
              "codigo_almoxarifado, quantidade, valor_total, desconto_nota, codigo_operacao, base_calculo_icms, "
              "valor_icms_nfe) VALUES (5001, 500, 100, 1, 4000, 1000.00, 10.00, '2101', 990.00, 118.80), "
              "(5002, 500, 101, 1, 50, 500.00, 5.00, '2101', 495.00, 59.40)");
        // Invoice 500 delivers orders 2026/15 and 2026/16: 3000 + 1500 still awaited of the trays,
        // 40 of the film.
        Local("INSERT INTO erp_mat.ordem_compra (ano_ordem_compra, numero_ordem_compra, numero_ordem, codigo_empresa, "
              "codigo_fornecedor) VALUES (2026, 15, 'OC-15', 1, 10), (2026, 16, 'OC-16', 1, 10)");
        Local("INSERT INTO erp_mat.item_compra (id_item_compra, ano_ordem_compra, numero_ordem_compra, codigo_material, "
              "quantidade, quantidade_recebida, valor_unitario) VALUES (1, 2026, 15, 100, 3000, 0, 0.25), "
              "(2, 2026, 16, 100, 2000, 500, 0.25), (3, 2026, 16, 101, 40, 0, 10.00)");
        Local("INSERT INTO erp_mat.ordem_compra_entregue VALUES (500, 15, 2026), (500, 16, 2026)");
        Local("SELECT erp.pkg_erp__set_empresa(1)");
    }

    void ConfiguraWebhook()
    {
        Local("INSERT INTO erp_mat.integracao_api (id_integracao_api, nome, url, usuario, senha) VALUES "
              "(10, 'BrumalisWebhooks', 'http://127.0.0.1:9', 'wh', 'wh-pw')");
        Local("INSERT INTO erp_mat.integracao_recurso (id_integracao_recurso, id_integracao_api, nome_recurso, "
              "stored_procedure) VALUES (20, 10, 'Reclassificacao', 'webhook/reclassificacao')");
    }

    // The rows of every table closing touches, without generated keys and times, as one text.
    QString Estado(bool comEnvios = true)
    {
        const QStringList consultas = {
            "SELECT codigo_empresa, codigo_empresa_local, codigo_fornecedor, numero_titulo, parcela, origem, data_emissao, "
            "data_vencimento, valor, valor_pago, sequencial_especie_titulo, numero_titulo_banco, sequencial_nota_entrada, "
            "codigo_empenho, codigo_objeto_custo, situacao_aprovacao FROM erp_fin.titulo_pagar",
            "SELECT codigo_almoxarifado, codigo_material, quantidade FROM erp_mat.estoque",
            "SELECT sequencial_nota_entrada, sequencial_item_entrada, codigo_almoxarifado, codigo_material, quantidade "
            "FROM erp_mat.movimento_estoque_nota",
            "SELECT sequencial_nota_entrada, codigo_empresa, data_entrada, nota_entrada, codigo_fornecedor, "
            "codigo_natureza_operacao, valor_contabil, base_calculo_icms, valor_icms FROM erp_fis.livro_entrada",
            "SELECT sequencial_nota_entrada, codigo_empenho, codigo_objeto_custo, valor, origem FROM erp_mat.nota_entrada_custo",
            "SELECT codigo_objeto_custo, codigo_empenho, valor, origem FROM erp_fin.custo_titulo_pagar",
            "SELECT sequencial_nota_entrada FROM erp_mat.titulo_fechamento_nota",
            "SELECT sequencial_nota_entrada, situacao, usuario_baixa_divergencia FROM erp_mat.nota_entrada",
            "SELECT id_item_compra, quantidade_recebida FROM erp_mat.item_compra",
            "SELECT sequencial_nota_entrada, id_item_compra, quantidade FROM erp_mat.entrega_ordem_compra_nota",
            "SELECT id_lote_devolucao, data_fim_processo IS NOT NULL, usuario_fim_processo FROM erp_ven.lote_devolucao",
        };
        QString s;
        for (const QString &c : consultas)
            s += Local(QStringLiteral("SELECT coalesce(string_agg(x::text, '|' ORDER BY x::text), '') FROM (%1) x").arg(c))
                     .toString() +
                 QLatin1Char('#');
        if (comEnvios)
            s += Local("SELECT coalesce(string_agg(x::text, '|' ORDER BY x::text), '') FROM "
                       "(SELECT sequencial_nota_entrada, operacao, situacao FROM erp_mat.envio_webhook_nota_entrada) x")
                     .toString();
        return s;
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
};

TEST_F(FechamentoNota, ClosingWritesStockBookCostAndOneTitleAtTheMinimumTerm)
{
    TFechamentoNota f(database.get());
    f.Fecha(500);
    EXPECT_EQ(Texto("SELECT situacao FROM erp_mat.nota_entrada WHERE sequencial_nota_entrada = 500"), "F");
    // One title of the whole invoice, due 30 days (the company's minimum term) after the entry.
    EXPECT_EQ(Texto("SELECT string_agg(concat_ws(';', codigo_empresa, codigo_empresa_local, codigo_fornecedor, numero_titulo, "
                    "parcela, origem, data_emissao::date, data_vencimento::date, data_vencimento_original::date, valor, "
                    "valor_pago, sequencial_especie_titulo, sequencial_nota_entrada, codigo_empenho, situacao_aprovacao), '|') "
                    "FROM erp_fin.titulo_pagar"),
              "1;1;10;4321;1;M;2026-12-01;2026-12-31;2026-12-31;1485.00;0.00;1;500;77;N");
    EXPECT_EQ(Texto("SELECT string_agg(concat_ws(';', codigo_material, quantidade), '|' ORDER BY codigo_material) "
                    "FROM erp_mat.estoque"),
              "100;4005|101;50");
    EXPECT_EQ(Texto("SELECT string_agg(concat_ws(';', codigo_natureza_operacao, valor_contabil, base_calculo_icms, valor_icms), "
                    "'|') FROM erp_fis.livro_entrada"),
              "2101;1485.00;1485.00;178.20");
    EXPECT_EQ(Texto("SELECT string_agg(concat_ws(';', codigo_empenho, codigo_objeto_custo, valor, origem), '|') "
                    "FROM erp_mat.nota_entrada_custo"),
              "77;3;1485.00;F");
    EXPECT_EQ(Texto("SELECT string_agg(concat_ws(';', codigo_empenho, codigo_objeto_custo, valor), '|') "
                    "FROM erp_fin.custo_titulo_pagar"),
              "77;3;1485.00");
    EXPECT_EQ(Erro([&] { f.Fecha(500); }), "A Nota de Entrada já está fechada!");
}

TEST_F(FechamentoNota, ClosingReceivesTheItemsOnTheirPurchaseOrdersAndReopeningTakesThemBack)
{
    TFechamentoNota f(database.get());
    f.Fecha(500);
    // 4000 trays: 3000 fill order 15, the other 1000 go to order 16 (1500 awaited); 50 rolls of
    // film on the only item awaiting 40, the excess with it.
    EXPECT_EQ(Texto("SELECT string_agg(concat_ws(';', id_item_compra, quantidade_recebida), '|' ORDER BY id_item_compra) "
                    "FROM erp_mat.item_compra"),
              "1;3000.0000|2;1500.0000|3;50.0000");
    f.Reabre(500);
    EXPECT_EQ(Texto("SELECT string_agg(concat_ws(';', id_item_compra, quantidade_recebida), '|' ORDER BY id_item_compra) "
                    "FROM erp_mat.item_compra"),
              "1;0.0000|2;500.0000|3;0.0000");
    // Open findings of the conference refuse closing; settled warnings do not.
    Local("INSERT INTO erp_mat.nota_entrada_divergencia (sequencial_nota_entrada, descricao, tipo) VALUES (500, 'x', 'A')");
    EXPECT_EQ(Erro([&] { f.Fecha(500); }), "A Nota de Entrada possui advertências não baixadas! Verifique a aba Conferência.");
    Local("INSERT INTO erp_mat.nota_entrada_divergencia (sequencial_nota_entrada, descricao, tipo) VALUES (500, 'y', 'O')");
    EXPECT_EQ(Erro([&] { f.Fecha(500); }), "A Nota de Entrada possui divergências em aberto! Verifique a aba Conferência.");
    Local("UPDATE erp_mat.nota_entrada_divergencia SET situacao = 'R' WHERE tipo = 'O'");
    Local("UPDATE erp_mat.nota_entrada SET data_baixa_divergencia = localtimestamp WHERE sequencial_nota_entrada = 500");
    f.Fecha(500);
    EXPECT_EQ(Texto("SELECT situacao FROM erp_mat.nota_entrada WHERE sequencial_nota_entrada = 500"), "F");
}

TEST_F(FechamentoNota, TheTitlesTakeASpeciesTheUserMayUse)
{
    struct Caso {
        const char *nome;
        const char *especieCategoria;  // SQL value
        QStringList permitidas;        // species the user may use
        QString esperado;              // the title's species, or the refusal
    };
    const Caso casos[] = {
        {"the category's species", "2", {"1", "2"}, "2"},
        {"the category's species not allowed: the company's default", "2", {"1"}, "1"},
        {"no species on the category: the company's default", "NULL", {"1"}, "1"},
        {"neither allowed", "2", {}, "Espécie de Título não permitida para o usuário! Verifique!"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        Local("DELETE FROM erp_fin.especie_titulo_usuario");
        for (const QString &e : c.permitidas)
            Local(QStringLiteral("INSERT INTO erp_fin.especie_titulo_usuario VALUES (%1, upper(session_user))").arg(e));
        Local(QStringLiteral("UPDATE erp_mat.categoria_nota_entrada SET sequencial_especie_titulo = %1 "
                             "WHERE sequencial_categoria_entrada = 1").arg(QString::fromLatin1(c.especieCategoria)));
        const QString antes = Estado();
        TFechamentoNota f(database.get());
        const QString erro = Erro([&] { f.Fecha(500); });
        if (erro.isEmpty()) {
            EXPECT_EQ(Texto("SELECT sequencial_especie_titulo FROM erp_fin.titulo_pagar"), c.esperado);
            f.Reabre(500);
        } else {
            EXPECT_EQ(erro, c.esperado);
            EXPECT_EQ(Estado(), antes) << "nothing written";
        }
    }
}

TEST_F(FechamentoNota, AFailureAtAnyWriteLeavesEveryTableAsBefore)
{
    ConfiguraWebhook();
    // A return batch of an occurrence report the invoice brings back is marked with the closing.
    Local("INSERT INTO erp_ven.boletim_ocorrencia_dev (id_boletim_ocorrencia_dev, sequencial_nota_entrada) VALUES (61, 500)");
    Local("INSERT INTO erp_ven.lote_devolucao (id_lote_devolucao, id_boletim_ocorrencia_dev) VALUES (610, 61)");
    const EtapaFechamento etapas[] = {EtapaFechamento::Inicio,       EtapaFechamento::LotesDevolucao,
                                      EtapaFechamento::Estoque,  EtapaFechamento::OrdemCompra,
                                      EtapaFechamento::LivroFiscal,
                                      EtapaFechamento::Custo,        EtapaFechamento::TitulosPagar,
                                      EtapaFechamento::Situacao,     EtapaFechamento::Reclassificacao,
                                      EtapaFechamento::Commit};
    const QString antes = Estado();
    for (EtapaFechamento falha : etapas) {
        TFechamentoNota f(database.get());
        f.AntesDaEtapa = [falha](EtapaFechamento e) {
            if (e == falha)
                throw Exception(QStringLiteral("falha injetada"));
        };
        EXPECT_EQ(Erro([&] { f.Fecha(500); }), "falha injetada") << int(falha);
        EXPECT_EQ(Estado(), antes) << "closing failed at step " << int(falha);
    }
    TFechamentoNota(database.get()).Fecha(500);
    const QString fechada = Estado();
    for (EtapaFechamento falha : etapas) {
        TFechamentoNota f(database.get());
        f.AntesDaEtapa = [falha](EtapaFechamento e) {
            if (e == falha)
                throw Exception(QStringLiteral("falha injetada"));
        };
        EXPECT_EQ(Erro([&] { f.Reabre(500); }), "falha injetada") << int(falha);
        EXPECT_EQ(Estado(), fechada) << "reopening failed at step " << int(falha);
    }
}

TEST_F(FechamentoNota, ReopeningTakesBackWhatClosingWroteAndClosingAgainGivesTheSameRows)
{
    ConfiguraWebhook();
    // The return batches of the invoice's occurrence report: finished by closing, open again after
    // reopening.
    Local("INSERT INTO erp_ven.boletim_ocorrencia_dev (id_boletim_ocorrencia_dev, sequencial_nota_entrada) VALUES (61, 500)");
    Local("INSERT INTO erp_ven.lote_devolucao (id_lote_devolucao, id_boletim_ocorrencia_dev) VALUES (610, 61), (611, 61)");
    const QString aberta = Estado(false);
    TFechamentoNota f(database.get());
    f.Fecha(500);
    const QString fechada = Estado(false);
    ASSERT_NE(fechada, aberta);
    f.Reabre(500);
    EXPECT_EQ(Estado(false), aberta);
    f.Fecha(500);
    EXPECT_EQ(Estado(false), fechada);
    // A file attached to a generated title goes with the title.
    Local("INSERT INTO erp_fin.titulo_pagar_anexos (id_titulo_pagar_anexos, sequencial_titulo_pagar, descricao, nome_arquivo, "
          "arquivo) SELECT 1, sequencial_titulo_pagar, 'Boleto', 'boleto.pdf', '\\x25504446' FROM erp_fin.titulo_pagar");
    f.Reabre(500);
    EXPECT_EQ(Texto("SELECT count(*) FROM erp_fin.titulo_pagar_anexos"), "0") << "no attachment left of a deleted title";
    f.Fecha(500);
    // Each of the four owes its reclassification message.
    EXPECT_EQ(Texto("SELECT string_agg(operacao, ',' ORDER BY id_envio) FROM erp_mat.envio_webhook_nota_entrada"), "I,D,I,D,I");
}

// The entry book of invoices with IPI, ST, freight and insurance, of use-and-consumption material
// and a fixed asset, and the payable each closing writes. Invoice 500 is rewritten for each case:
// 10 x 100.00 from São Paulo (company of Rio Grande do Sul), ICMS 12 % (Res. SF 22/89).
TEST_F(FechamentoNota, TheEntryBookAddsUpToTheDocumentAndCreditsOnlyWhatTheItemsCredit)
{
    struct Item {
        const char *cfop;
        const char *valores;  // valor_mercadoria, valor_ipi, valor_ipi_nfe, base_calculo_ipi, valor_icms_st, valor_frete,
                              // base_calculo_icms, valor_icms_nfe, credita_icms, credita_ipi
    };
    struct Caso {
        const char *nome;
        QList<Item> itens;
        const char *cabecalho;  // the header's parts of the document total
        const char *livro;      // CFOP;accounting value;ICMS base;ICMS;IPI base;IPI per row
        const char *titulo;     // the payable
        int industrial = 0;     // the company's establishment is industrial (-1: the company has not said)
        const char *ramo = "FRIG";  // the company's branch of activity
    };
    const Caso casos[] = {
        // Industrial buyer: IPI 10 % = 100.00 credited (RIPI art. 225), not in the ICMS base (CF art.
        // 155 §2º XI); the book's accounting value is the document, 1,000.00 + 100.00 = 1,100.00.
        {"IPI", {{"2101", "1000, 100, 100, 1000, 0, 0, 1000, 120, 1, 1"}}, "valor_ipi = 100, valor_total = 1100",
         "2101;1100.00;1000.00;120.00;1000.00;100.00", "1100.00"},
        // ST of 132.00 charged by the supplier: 1,000.00 + 132.00 = 1,132.00; the own ICMS 120.00 is
        // the credit.
        {"ST", {{"2403", "1000, 0, 0, 0, 132, 0, 1000, 120, 1, 0"}}, "substituicao_icms = 132, valor_total = 1132",
         "2403;1132.00;1000.00;120.00;0.00;0.00", "1132.00"},
        // Freight of 100.00 charged on the document enters its total and the ICMS base (LC 87/96 art.
        // 13 §1º II b): 1,100.00, ICMS 12 % = 132.00.
        {"freight", {{"2101", "1000, 0, 0, 0, 0, 100, 1100, 132, 1, 0"}}, "frete = 100, valor_total = 1100",
         "2101;1100.00;1100.00;132.00;0.00;0.00", "1100.00"},
        // Insurance of 30.00 is a part of the document kept on the invoice (vSeg of vNF): 1,030.00,
        // in the ICMS base as well (art. 13 §1º II a), 12 % = 123.60.
        {"insurance", {{"2101", "1000, 0, 0, 0, 0, 0, 1030, 123.60, 1, 0"}}, "valor_seguro = 30, valor_total = 1030",
         "2101;1030.00;1030.00;123.60;0.00;0.00", "1030.00"},
        // Material for use or consumption: the ICMS highlighted gives no credit (LC 87/96 art. 33 I),
        // booked under "Outras": base and ICMS 0, whether the item says so or has not said.
        {"use and consumption", {{"2556", "1000, 0, 0, 0, 0, 0, 1000, 120, 0, 0"}}, "valor_total = 1000",
         "2556;1000.00;0.00;0.00;0.00;0.00", "1000.00"},
        {"use and consumption, credit not decided", {{"2556", "1000, 0, 0, 0, 0, 0, 1000, 120, NULL, NULL"}},
         "valor_total = 1000", "2556;1000.00;0.00;0.00;0.00;0.00", "1000.00"},
        // An item stored with both switches ticked credits neither: the purpose decides (RIPI art.
        // 226 I for the IPI of 100.00, which stays in the accounting value, 1,100.00).
        {"use and consumption, both credits ticked", {{"2556", "1000, 100, 100, 1000, 0, 0, 1000, 120, 1, 1"}},
         "valor_ipi = 100, valor_total = 1100", "2556;1100.00;0.00;0.00;0.00;0.00", "1100.00"},
        // A fixed asset's ICMS is credited in 48 CIAP instalments (art. 20 §5º), not in the month.
        {"fixed asset", {{"2551", "1000, 0, 0, 0, 0, 0, 1000, 120, NULL, NULL"}}, "valor_total = 1000",
         "2551;1000.00;0.00;0.00;0.00;0.00", "1000.00"},
        // Two CFOPs share the insurance of 10.00 by their value: 600/1,000 x 10.00 = 6.00 to 2101,
        // the rest, 4.00, to 2556.
        {"insurance shared by the rows",
         {{"2101", "600, 0, 0, 0, 0, 0, 606, 72.72, 1, 0"}, {"2556", "400, 0, 0, 0, 0, 0, 404, 48.48, 0, 0"}},
         "valor_seguro = 10, valor_total = 1010",
         "2101;606.00;606.00;72.72;0.00;0.00|2556;404.00;0.00;0.00;0.00;0.00", "1010.00"},
        // Electricity of 1,000.00 bought under contracted demand, ICMS 17 % = 170.00: an industrial
        // establishment consumes it in its industrialisation and credits it (LC 87/96 art. 33 II b),
        // booked taxed; a commercial one may not before 2033 (art. 33 II d): "Outras", no credit.
        {"electricity under contracted demand, industrial", {{"1257", "1000, 0, 0, 0, 0, 0, 1000, 170, 1, 0"}},
         "valor_total = 1000", "1257;1000.00;1000.00;170.00;0.00;0.00", "1000.00", 1},
        {"electricity under contracted demand, commercial", {{"1257", "1000, 0, 0, 0, 0, 0, 1000, 170, 1, 0"}},
         "valor_total = 1000", "1257;1000.00;0.00;0.00;0.00;0.00", "1000.00", 0},
        // Fuel of 1,000.00 with ICMS 120.00 consumed by the establishment: the industrial one burns it
        // in its production, an input it credits (LC 87/96 art. 20; STJ EREsp 1.775.781/SP); for a
        // commercial one it is use and consumption (art. 33 I): no credit.
        {"fuel, industrial", {{"1653", "1000, 0, 0, 0, 0, 0, 1000, 120, 1, 0"}}, "valor_total = 1000",
         "1653;1000.00;1000.00;120.00;0.00;0.00", "1000.00", 1},
        {"fuel, commercial", {{"1653", "1000, 0, 0, 0, 0, 0, 1000, 120, 1, 0"}}, "valor_total = 1000",
         "1653;1000.00;0.00;0.00;0.00;0.00", "1000.00", 0},
        // A company that has not said whether it is industrial is told by its branch: a meat packer
        // slaughters and processes, a manufacturing industry (CNAE 1011-2, section C), and credits
        // its electricity under contracted demand (170.00) and its fuel (120.00); a packaging
        // distributor ('OUTR') trades and credits neither (LC 87/96 art. 33 I and II d). What the
        // company records prevails over its branch.
        {"electricity under contracted demand, meat packer that has not said", {{"1257", "1000, 0, 0, 0, 0, 0, 1000, 170, 1, 0"}},
         "valor_total = 1000", "1257;1000.00;1000.00;170.00;0.00;0.00", "1000.00", -1, "FRIG"},
        {"fuel, meat packer that has not said", {{"1653", "1000, 0, 0, 0, 0, 0, 1000, 120, 1, 0"}}, "valor_total = 1000",
         "1653;1000.00;1000.00;120.00;0.00;0.00", "1000.00", -1, "FRIG"},
        {"electricity under contracted demand, distributor that has not said", {{"2257", "1000, 0, 0, 0, 0, 0, 1000, 170, 1, 0"}},
         "valor_total = 1000", "2257;1000.00;0.00;0.00;0.00;0.00", "1000.00", -1, "OUTR"},
        {"fuel, meat packer recorded as not industrial", {{"1653", "1000, 0, 0, 0, 0, 0, 1000, 120, 1, 0"}},
         "valor_total = 1000", "1653;1000.00;0.00;0.00;0.00;0.00", "1000.00", 0, "FRIG"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        Local("DELETE FROM erp_mat.item_entrada WHERE sequencial_nota_entrada = 500");
        Local("DELETE FROM erp_mat.ordem_compra_entregue");
        Local("UPDATE erp_mat.nota_entrada SET total_produtos = 1000, descontos = 0, valor_ipi = 0, substituicao_icms = 0, "
              "frete = 0, valor_seguro = NULL, codigo_empenho = NULL WHERE sequencial_nota_entrada = 500");
        Local(QStringLiteral("UPDATE erp_mat.nota_entrada SET %1 WHERE sequencial_nota_entrada = 500")
                  .arg(QLatin1String(c.cabecalho)));
        Local(QStringLiteral("UPDATE erp_fis.empresa SET estabelecimento_industrial = %1, ramo_atividade = '%2' "
                             "WHERE codigo_empresa = (SELECT codigo_empresa FROM erp_mat.nota_entrada "
                             "WHERE sequencial_nota_entrada = 500)")
                  .arg(c.industrial < 0 ? QStringLiteral("NULL") : QString::number(c.industrial), QLatin1String(c.ramo)));
        int sequencial = 5100;
        for (const Item &i : c.itens)
            Local(QStringLiteral("INSERT INTO erp_mat.item_entrada (sequencial_item_entrada, sequencial_nota_entrada, "
                                 "codigo_material, codigo_almoxarifado, quantidade, codigo_operacao, valor_mercadoria, valor_ipi, "
                                 "valor_ipi_nfe, base_calculo_ipi, valor_icms_st, valor_frete, base_calculo_icms, valor_icms_nfe, "
                                 "credita_icms, credita_ipi) VALUES (%1, 500, 100, 1, 10, '%2', %3)")
                      .arg(++sequencial)
                      .arg(QLatin1String(i.cfop), QLatin1String(i.valores)));
        Local("UPDATE erp_mat.item_entrada SET valor_total = valor_mercadoria + valor_ipi + valor_icms_st "
              "WHERE sequencial_nota_entrada = 500");
        TFechamentoNota f(database.get());
        f.Fecha(500);
        EXPECT_EQ(Texto("SELECT string_agg(concat_ws(';', codigo_natureza_operacao, valor_contabil, base_calculo_icms, "
                        "valor_icms, base_calculo_ipi, valor_ipi), '|' ORDER BY codigo_natureza_operacao) "
                        "FROM erp_fis.livro_entrada"),
                  c.livro);
        EXPECT_EQ(Texto("SELECT string_agg(valor::text, '|') FROM erp_fin.titulo_pagar"), c.titulo);
        f.Reabre(500);
    }
}

// The company withholds from the supplier what it answers for: 11 % of a service for social
// security (Lei 8.212/91 art. 31), income tax and CSRF above R$ 10.00. The payable is net of it.
TEST_F(FechamentoNota, ThePayableIsNetOfTheWithholdingsAboveTheirThresholds)
{
    // Each type records the tax it stands for; 17 and 18 are named as a clerk may name them.
    Local("INSERT INTO erp_fis.tipo_imposto (tipo_imposto, descricao, entrada, retencao_fonte, incluir_dirf, "
          "reinf_retencao_previdenciaria, reinf_aliquota_principal, especie_retencao) VALUES "
          "(12, 'IRRF', 1, 1, 1, 0, NULL, 'IRRF'), (14, 'CSRF', 1, 1, 1, 0, NULL, 'CSRF'), "
          "(13, 'INSS Retido', 1, 1, 0, 1, 11, NULL), (15, 'IRRF s/ código', 1, 1, 0, 0, NULL, 'IRRF'), "
          "(16, 'CSRF s/ código', 1, 1, 0, 0, NULL, 'CSRF'), (17, 'Retenção de ISS', 1, 1, 0, 0, NULL, 'ISS'), "
          "(18, 'INSS Retido', 1, 1, 0, 0, NULL, 'INSS'), (19, 'PIS Retido', 1, 1, 1, 0, NULL, 'CSRF'), "
          "(20, 'COFINS Retido', 1, 1, 1, 0, NULL, 'CSRF'), (21, 'CSLL Retida', 1, 1, 1, 0, NULL, 'CSRF'), "
          "(22, 'Retenção s/ serviços PJ', 1, 1, 1, 0, NULL, NULL)");
    // 22 is a type of a database made before the kind was recorded: it has none, but its only
    // withholding code, 1708 (income tax on professional services rendered by a company, RIR/2018
    // art. 714), tells it is income tax.
    Local("INSERT INTO erp_fis.tipo_retencao_irrf (id_tipo_retencao_irrf, codigo_retencao, descricao) VALUES "
          "(7801, 1708, 'Serviços profissionais prestados por pessoa jurídica')");
    Local("INSERT INTO erp_fis.tipo_imposto_ret_permitido (tipo_imposto, id_tipo_retencao_irrf) VALUES (22, 7801)");
    // 3280: income tax on cleaning, security and labour-supply services rendered by a company, 1 %
    // (RIR/2018 art. 716).
    Local("INSERT INTO erp_fis.tipo_retencao_irrf (id_tipo_retencao_irrf, codigo_retencao, descricao) VALUES "
          "(7802, 3280, 'Serviços de limpeza, conservação, segurança e locação de mão de obra')");
    struct Caso {
        const char *nome;
        const char *servico;   // the service's value
        const char *retencao;  // the item's social-security retention (prev_total_geral), NULL for none
        const char *linha;     // withholdings typed in "Detalhes Imposto": tax, base, rate, value and, where the
                               // line names one, its withholding code's id; '|' between lines; empty for none
        const char *linhas;    // the withheld lines after the taxation is generated: tax;value;really withheld
        const char *titulo;
    };
    const Caso casos[] = {
        // 11 % of 1,000.00 = 110.00 withheld: 1,000.00 - 110.00 = 890.00.
        {"social security", "1000", "110", "", "13;110.00;110.00", "890.00"},
        // 11 % of 90.00 = 9.90, below R$ 10.00: nothing withheld (IN RFB 971/2009 art. 120).
        {"social security below R$ 10.00", "90", "9.90", "", "", "90.00"},
        // 1.5 % of 666.67 = 10.00005, 10.00 in cents: R$ 10.00 or less is not withheld (Lei 9.430/96 art. 67).
        {"income tax of R$ 10.00", "666.67", "NULL", "12, 666.67, 1.5, 10.00", "12;10.00;0.00", "666.67"},
        // 1.5 % of 700.00 = 10.50: withheld, 700.00 - 10.50 = 689.50.
        {"income tax above R$ 10.00", "700", "NULL", "12, 700, 1.5, 10.50", "12;10.50;10.50", "689.50"},
        // 4.65 % of 215.00 = 9.9975, 10.00: not withheld (Lei 10.833/2003 art. 31 §3º).
        {"CSRF of R$ 10.00", "215", "NULL", "14, 215, 4.65, 10.00", "14;10.00;0.00", "215.00"},
        // 4.65 % of 220.00 = 10.23: withheld, 209.77.
        {"CSRF above R$ 10.00", "220", "NULL", "14, 220, 4.65, 10.23", "14;10.23;10.23", "209.77"},
        // The dispensation is the tax's, whether or not its type asks for withholding codes:
        // 1.5 % of 666.00 = 9.99 of income tax and 4.65 % of 200.00 = 9.30 of CSRF, not withheld.
        {"income tax of R$ 9.99, the type without withholding codes", "666", "NULL", "15, 666, 1.5, 9.99", "15;9.99;0.00",
         "666.00"},
        {"CSRF of R$ 9.30, the type without withholding codes", "200", "NULL", "16, 200, 4.65, 9.30", "16;9.30;0.00",
         "200.00"},
        // The taker answers for the ISS it does not withhold (LC 116/2003 art. 6º) and no federal
        // minimum reaches it: 5 % of 160.00 = 8.00 withheld under a type whose name does not begin
        // with "ISS", 160.00 - 8.00 = 152.00.
        {"ISS of R$ 8.00 under a type not named after it", "160", "NULL", "17, 160, 5, 8.00", "17;8.00;8.00", "152.00"},
        // Social security typed under its kind, without the REINF flag: only a retention below
        // R$ 10.00 is dispensed (IN RFB 971/2009 art. 120 I). 11 % of 90.91 = 10.0001, 10.00: withheld,
        // 90.91 - 10.00 = 80.91; 11 % of 90.82 = 9.9902, 9.99: not withheld, 90.82.
        {"social security of exactly R$ 10.00", "90.91", "NULL", "18, 90.91, 11, 10.00", "18;10.00;10.00", "80.91"},
        {"social security of R$ 9.99", "90.82", "NULL", "18, 90.82, 11, 9.99", "18;9.99;0.00", "90.82"},
        // 1.5 % of 666.00 = 9.99 of income tax under the type without a kind of its own: its code 1708
        // makes it income tax, R$ 10.00 or less is not withheld (Lei 9.430/96 art. 67): 666.00.
        {"income tax of R$ 9.99 under a type told by its withholding code", "666", "NULL", "22, 666, 1.5, 9.99",
         "22;9.99;0.00", "666.00"},
        // PIS 0.65 % + COFINS 3 % + CSLL 1 % of 250.00 typed as three types: 1.625, 1.63; 7.50; 2.50.
        // They are the one retention of 4.65 % of Lei 10.833/2003 art. 31, whose §3º minimum reaches
        // the sum, 11.63, above R$ 10.00: all withheld, 250.00 - 11.63 = 238.37.
        {"CSRF typed as three types", "250", "NULL", "19, 250, 0.65, 1.63|20, 250, 3, 7.50|21, 250, 1, 2.50",
         "19;1.63;1.63|20;7.50;7.50|21;2.50;2.50", "238.37"},
        // Income tax is judged per income, each under its own revenue code (Lei 9.430/96 art. 67: the
        // tax of each amount paid taken by itself, SC Cosit 38/2013): professional services of
        // 600.00 at 1.5 % = 9.00 (1708) and cleaning of 400.00 at 1 % = 4.00 (3280) on one invoice
        // are each R$ 10.00 or less: neither is withheld, though they add up to 13.00: 1,000.00.
        {"income tax under two revenue codes, each of R$ 10.00 or less", "1000", "NULL",
         "12, 600, 1.5, 9.00, 7801|12, 400, 1, 4.00, 7802", "12;4.00;0.00|12;9.00;0.00", "1000.00"},
        // Two lines under the same code are the one income tax of that code: 1.5 % of 400.00 twice,
        // 6.00 + 6.00 = 12.00, above R$ 10.00: both withheld, 800.00 - 12.00 = 788.00.
        {"income tax of one revenue code on two lines", "800", "NULL", "12, 400, 1.5, 6.00, 7801|12, 400, 1.5, 6.00, 7801",
         "12;6.00;6.00|12;6.00;6.00", "788.00"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        Local("DELETE FROM erp_mat.item_entrada WHERE sequencial_nota_entrada = 500");
        Local("DELETE FROM erp_mat.tributacao_entrada");
        Local("DELETE FROM erp_mat.ordem_compra_entregue");
        Local(QStringLiteral("UPDATE erp_mat.nota_entrada SET total_produtos = 0, descontos = 0, valor_servico = %1, "
                             "valor_total = %1, codigo_empenho = NULL WHERE sequencial_nota_entrada = 500")
                  .arg(QLatin1String(c.servico)));
        Local(QStringLiteral("INSERT INTO erp_mat.item_entrada (sequencial_item_entrada, sequencial_nota_entrada, codigo_material, "
                             "quantidade, codigo_operacao, valor_mercadoria, valor_total, prev_possui_contribuicao, "
                             "codigo_tipo_imposto, prev_base_calculo, prev_aliquota, prev_total_geral) VALUES (5101, 500, 102, 1, "
                             "'2933', %1, %1, CASE WHEN %2 IS NULL THEN 0 ELSE 1 END, 13, %1, 11, %2)")
                  .arg(QLatin1String(c.servico), QLatin1String(c.retencao)));
        Local("SELECT erp_mat.pkg_tributacao_entrada__gera_tributacao_item(500)");
        int id = 9000;
        for (const QString &linha : QString::fromLatin1(c.linha).split(QLatin1Char('|'), Qt::SkipEmptyParts))
            Local(QStringLiteral("INSERT INTO erp_mat.tributacao_entrada (id_tributacao_entrada, sequencial_nota_entrada, "
                                 "tipo_imposto, base_calculo, aliquota, imposto_creditado, id_tipo_retencao_irrf, "
                                 "codigo_tipo_tributacao, destacado, origem) SELECT %1, 500, %2, %3, 1, 0, 'M'")
                      .arg(++id)
                      .arg(linha.section(QLatin1Char(','), 0, 3),
                           linha.count(QLatin1Char(',')) > 3 ? linha.section(QLatin1Char(','), 4) : QStringLiteral("NULL")));
        EXPECT_EQ(Texto("SELECT coalesce(string_agg(concat_ws(';', codigo_tipo_imposto, imposto_creditado, valor_retido), '|' "
                        "ORDER BY codigo_tipo_imposto, imposto_creditado), '') FROM erp_mat.v_tributacao_entrada "
                        "WHERE codigo_tipo_imposto > 11"),
                  c.linhas);
        TFechamentoNota f(database.get());
        f.Fecha(500);
        EXPECT_EQ(Texto("SELECT string_agg(valor::text, '|') FROM erp_fin.titulo_pagar"), c.titulo);
        f.Reabre(500);
    }
}

// A carrier's freight invoice of 100.00 carried goods invoice 500 (1,485.00, charged whole to
// commitment 77 by its closing) and goods invoice 510 (1,000.00, typed to two cost objects). The
// freight is part of the goods' cost (RIR/2018 art. 301 §1º), so closing spreads it over them by
// their totals: 100.00 x 1,485 / 2,485 = 59.7585, 59.76 to invoice 500; the rest, 40.24, to 510,
// shared by its rows: 40.24 x 600 / 1,000 = 24.144, 24.14, and the rest 16.10. The title's cost
// follows; reopening takes it all back. Under a cost system started after the entry nothing is
// spread.
TEST_F(FechamentoNota, AFreightInvoicesCostIsSpreadOverTheGoodsItCarried)
{
    Local("TRUNCATE erp_mat.frete_nota_entrada");
    Local("UPDATE erp.config_erp SET data_sistema_custo_ne = '2026-12-01'");
    Local("INSERT INTO erp_mat.nota_entrada (sequencial_nota_entrada, codigo_empresa, codigo_fornecedor, nota_entrada, serie, "
          "especie, situacao, origem, data_emissao, data_entrada, sequencial_categoria_entrada, total_produtos, valor_total, "
          "codigo_indice) VALUES (510, 1, 10, 4322, '1', 'NF', 'A', 'M', '2026-11-30', '2026-12-01', 1, 1000.00, 1000.00, 1), "
          "(800, 1, 20, 8803, '1', 'CTe', 'A', 'M', '2026-11-30', '2026-12-01', 2, 0, 100.00, 1)");
    Local("UPDATE erp_mat.nota_entrada SET valor_servico = 100.00 WHERE sequencial_nota_entrada = 800");
    Local("INSERT INTO erp_mat.nota_entrada_custo (id_nota_entrada_custo, sequencial_nota_entrada, codigo_empenho, "
          "codigo_objeto_custo, valor, origem) VALUES (9101, 510, 78, 4, 600.00, 'M'), (9102, 510, 79, NULL, 400.00, 'M')");
    Local("INSERT INTO erp_mat.frete_nota_entrada (sequencial_frete_nota_entrada, sequencial_nota_frete, "
          "sequencial_nota_entrada) VALUES (1, 800, 500), (2, 800, 510)");
    TFechamentoNota f(database.get());
    f.Fecha(500);
    const QString goods = "500;77;3;1485.00;F|510;78;4;600.00;M|510;79;400.00;M";
    auto custos = [&](const char *notas) {
        return Texto(QStringLiteral("SELECT coalesce(string_agg(concat_ws(';', sequencial_nota_entrada, codigo_empenho, "
                                    "codigo_objeto_custo, valor, origem), '|' ORDER BY sequencial_nota_entrada, "
                                    "id_nota_entrada_custo), '') FROM erp_mat.nota_entrada_custo "
                                    "WHERE sequencial_nota_entrada IN (%1)").arg(QLatin1String(notas)));
    };
    auto freteDistribuido = [&] {
        return Texto("SELECT coalesce(string_agg(concat_ws(';', sequencial_nota_carga, codigo_empenho, codigo_objeto_custo, valor, "
                     "origem), '|' ORDER BY sequencial_nota_carga, codigo_empenho), '') FROM erp_mat.nota_entrada_custo "
                     "WHERE sequencial_nota_entrada = 800");
    };
    auto custoTitulo = [&] {
        return Texto("SELECT coalesce(string_agg(concat_ws(';', c.codigo_empenho, c.codigo_objeto_custo, c.valor), '|' "
                     "ORDER BY c.codigo_empenho), '') FROM erp_fin.custo_titulo_pagar c JOIN erp_fin.titulo_pagar t "
                     "ON t.sequencial_titulo_pagar = c.sequencial_titulo_pagar WHERE t.sequencial_nota_entrada = 800");
    };
    const QString aberta = Estado();
    f.Fecha(800);
    EXPECT_EQ(freteDistribuido(), "500;77;3;59.76;R|510;78;4;24.14;R|510;79;16.10;R");
    EXPECT_EQ(custoTitulo(), "77;3;59.76|78;4;24.14|79;16.10");
    EXPECT_EQ(custos("500, 510"), goods) << "the goods invoices' own rows stay as they were";
    f.Reabre(800);
    EXPECT_EQ(freteDistribuido(), "");
    EXPECT_EQ(Estado(), aberta) << "reopening takes back what closing wrote";
    EXPECT_EQ(custos("500, 510"), goods);

    Local("UPDATE erp.config_erp SET data_sistema_custo_ne = '2026-12-02'");
    f.Fecha(800);
    EXPECT_EQ(freteDistribuido(), "") << "entered before the cost system";
    EXPECT_EQ(custoTitulo(), "");
    f.Reabre(800);
}

// A carrier's freight invoice 800 carried goods invoice 510 (1,500.00, typed to cost object 4 of
// commitment 78, 900.00, and to commitment 79, 600.00) and goods invoice 520 (1,000.00 into stock,
// no cost object: 70 trays of 700.00 and 30 rolls of 300.00, unit cost 10.00 each). The freight is
// part of the cost of the goods it carried (RIR/2018 art. 301 §1º), every carried invoice taking its
// share by its total; a stock purchase's share goes to its items' unit cost. The ICMS the freight's
// document credits is recoverable and no cost (RIR/2018 art. 301 §3º; LC 87/96 art. 20): only the
// freight net of it is spread. Each case worked by hand beside it; spread twice it is the same;
// reopening the closed freight invoice takes it all back.
TEST_F(FechamentoNota, TheFreightIsSharedByEveryCarriedInvoiceNetOfItsCreditedIcms)
{
    Local("TRUNCATE erp_mat.frete_nota_entrada, erp_mat.frete_item_entrada_custo");
    Local("UPDATE erp.config_erp SET data_sistema_custo_ne = '2026-12-01'");
    Local("INSERT INTO erp_mat.nota_entrada (sequencial_nota_entrada, codigo_empresa, codigo_fornecedor, nota_entrada, serie, "
          "especie, situacao, origem, data_emissao, data_entrada, sequencial_categoria_entrada, total_produtos, valor_total, "
          "codigo_indice) VALUES (510, 1, 10, 4322, '1', 'NF', 'A', 'M', '2026-11-30', '2026-12-01', 1, 1500.00, 1500.00, 1), "
          "(520, 1, 10, 4323, '1', 'NF', 'F', 'M', '2026-11-30', '2026-12-01', 1, 1000.00, 1000.00, 1), "
          "(800, 1, 20, 8803, '1', 'CTe', 'A', 'M', '2026-11-30', '2026-12-01', 2, 0, 150.00, 1)");
    Local("INSERT INTO erp_mat.nota_entrada_custo (id_nota_entrada_custo, sequencial_nota_entrada, codigo_empenho, "
          "codigo_objeto_custo, valor, origem) VALUES (9101, 510, 78, 4, 900.00, 'M'), (9102, 510, 79, NULL, 600.00, 'M')");
    Local("INSERT INTO erp_mat.item_entrada (sequencial_item_entrada, sequencial_nota_entrada, codigo_material, "
          "codigo_almoxarifado, quantidade, quantidade_und, valor_mercadoria, valor_total, codigo_operacao, valor_unitario) "
          "VALUES (5201, 520, 100, 1, 70, 70, 700.00, 700.00, '2101', 10), (5202, 520, 101, 1, 30, 30, 300.00, 300.00, "
          "'2101', 10)");
    Local("INSERT INTO erp_mat.frete_nota_entrada (sequencial_frete_nota_entrada, sequencial_nota_frete, "
          "sequencial_nota_entrada) VALUES (1, 800, 510), (2, 800, 520)");
    struct Caso {
        const char *nome;
        const char *icms;      // the freight document's ICMS and whether it is credited: "value, credita_icms"
        const char *custos;    // the freight's distribution: goods invoice;commitment;cost object;value
        const char *unitarios; // the stock purchase's unit costs
        double espalhado;      // the freight spread
    };
    const Caso casos[] = {
        // 150.00 x 1,000 / 2,500 = 60.00 to invoice 520: 60.00 x 700 / 1,000 = 42.00 on the trays,
        // 18.00 on the rolls, unit costs 10.00 + 42.00 / 70 = 10.60 and 10.00 + 18.00 / 30 = 10.60; the
        // rest, 90.00, to invoice 510: 90.00 x 900 / 1,500 = 54.00 and 36.00.
        {"a stock purchase and a cost-object purchase", "0, 0", "510;78;4;54.00|510;79;36.00", "10.6000|10.6000", 150},
        // ICMS 12 % of 150.00 = 18.00 credited: 132.00 spread. 132.00 x 1,000 / 2,500 = 52.80 to 520:
        // 36.96 and 15.84, unit costs 10.00 + 36.96 / 70 = 10.528 and 10.00 + 15.84 / 30 = 10.528; 79.20
        // to 510: 47.52 and 31.68.
        {"net of the ICMS credited", "18.00, 1", "510;78;4;47.52|510;79;31.68", "10.5280|10.5280", 132},
        // The same ICMS not credited (use and consumption, LC 87/96 art. 33 I) stays in the cost:
        // 150.00 spread as in the first case.
        {"the ICMS not credited", "18.00, 0", "510;78;4;54.00|510;79;36.00", "10.6000|10.6000", 150},
    };
    auto custos = [&] {
        return Texto("SELECT coalesce(string_agg(concat_ws(';', sequencial_nota_carga, codigo_empenho, codigo_objeto_custo, valor), "
                     "'|' ORDER BY sequencial_nota_carga, codigo_empenho), '') FROM erp_mat.nota_entrada_custo "
                     "WHERE sequencial_nota_entrada = 800");
    };
    auto unitarios = [&] {
        return Texto("SELECT string_agg(valor_unitario::numeric(15,4)::text, '|' ORDER BY sequencial_item_entrada) "
                     "FROM erp_mat.item_entrada WHERE sequencial_nota_entrada = 520");
    };
    TFechamentoNota f(database.get());
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        Local("DELETE FROM erp_mat.item_entrada WHERE sequencial_nota_entrada = 800");
        Local(QStringLiteral("INSERT INTO erp_mat.item_entrada (sequencial_item_entrada, sequencial_nota_entrada, codigo_material, "
                             "quantidade, valor_mercadoria, valor_total, codigo_operacao, base_calculo_icms, aliquota_icms_nfe, "
                             "valor_icms_nfe, credita_icms) VALUES (8001, 800, 102, 1, 150.00, 150.00, '1353', 150.00, 12, %1)")
                  .arg(QLatin1String(c.icms)));
        notaentrada::GeraCustoNotaFrete(database.get(), 800);
        notaentrada::GeraCustoNotaFrete(database.get(), 800);
        EXPECT_EQ(custos(), c.custos) << "spread twice, written once";
        EXPECT_EQ(unitarios(), c.unitarios);
        EXPECT_DOUBLE_EQ(Texto("SELECT (SELECT sum(valor) FROM erp_mat.frete_item_entrada_custo WHERE sequencial_nota_frete = 800) "
                               "+ (SELECT sum(valor) FROM erp_mat.nota_entrada_custo WHERE sequencial_nota_entrada = 800)")
                             .toDouble(),
                         c.espalhado)
            << "the shares add up to the freight spread";
        f.Fecha(800);
        EXPECT_EQ(custos(), c.custos) << "closing spreads it as the tab did";
        f.Reabre(800);
        EXPECT_EQ(custos(), "");
        EXPECT_EQ(unitarios(), "10.0000|10.0000") << "reopening takes the items' shares back";
    }
}

// A CT-e of 100.00 whose ICMS of 12.00 is credited carried goods invoice 610 (700.00, typed half to
// cost object 4 of commitment 78 and half to cost object 3 of commitment 77) and a second goods
// invoice of 300.00. What is spread is 100.00 - 12.00 = 88.00 (RIR/2018 art. 301 §§1º, 3º), by the
// carried invoices' totals: 88.00 x 700 / 1,000 = 61.60 to 610, 30.80 to each of its cost objects,
// and 26.40 to the other. In the payable of 100.00 each cost object bears its own 30.80; the 12.00
// credited (LC 87/96 art. 20) and the share of a stock purchase are said where they go, on lines
// without cost object, so that the payable's distribution still adds up to 100.00. A carried
// invoice whose items are not typed yet keeps its 26.40: nothing of it goes to 610, and the freight
// cannot be closed until that invoice can take it.
TEST_F(FechamentoNota, EachCostObjectBearsItsOwnShareOfTheFreightAndNoCarriedInvoicesShareGoesToAnother)
{
    Local("TRUNCATE erp_mat.frete_nota_entrada, erp_mat.frete_item_entrada_custo");
    Local("UPDATE erp.config_erp SET data_sistema_custo_ne = '2026-12-01'");
    Local("INSERT INTO erp_mat.nota_entrada (sequencial_nota_entrada, codigo_empresa, codigo_fornecedor, nota_entrada, serie, "
          "especie, situacao, origem, data_emissao, data_entrada, sequencial_categoria_entrada, total_produtos, valor_total, "
          "codigo_indice) VALUES (610, 1, 10, 4610, '1', 'NF', 'F', 'M', '2026-11-30', '2026-12-01', 1, 700.00, 700.00, 1), "
          "(620, 1, 10, 4620, '1', 'NF', 'F', 'M', '2026-11-30', '2026-12-01', 1, 300.00, 300.00, 1), "
          "(900, 1, 20, 8900, '1', 'CTe', 'A', 'M', '2026-11-30', '2026-12-01', 2, 0, 100.00, 1)");
    Local("UPDATE erp_mat.nota_entrada SET valor_servico = 100.00 WHERE sequencial_nota_entrada = 900");
    Local("INSERT INTO erp_mat.nota_entrada_custo (id_nota_entrada_custo, sequencial_nota_entrada, codigo_empenho, "
          "codigo_objeto_custo, valor, origem) VALUES (9201, 610, 78, 4, 350.00, 'M'), (9202, 610, 77, 3, 350.00, 'M')");
    Local("INSERT INTO erp_mat.item_entrada (sequencial_item_entrada, sequencial_nota_entrada, codigo_material, quantidade, "
          "valor_mercadoria, valor_total, codigo_operacao, base_calculo_icms, aliquota_icms_nfe, valor_icms_nfe, credita_icms) "
          "VALUES (9001, 900, 102, 1, 100.00, 100.00, '1353', 100.00, 12, 12.00, 1)");
    Local("INSERT INTO erp_mat.frete_nota_entrada (sequencial_frete_nota_entrada, sequencial_nota_frete, "
          "sequencial_nota_entrada) VALUES (1, 900, 610), (2, 900, 620)");
    auto custos = [&] {
        return Texto("SELECT coalesce(string_agg(concat_ws(';', sequencial_nota_carga, codigo_objeto_custo, valor), '|' "
                     "ORDER BY sequencial_nota_carga, id_nota_entrada_custo), '') FROM erp_mat.nota_entrada_custo "
                     "WHERE sequencial_nota_entrada = 900");
    };
    auto custoTitulo = [&] {
        return Texto("SELECT coalesce(string_agg(concat_ws(';', c.codigo_objeto_custo, c.valor, c.observacao), '|' "
                     "ORDER BY c.id_custo_titulo_pagar), '') FROM erp_fin.custo_titulo_pagar c JOIN erp_fin.titulo_pagar t "
                     "ON t.sequencial_titulo_pagar = c.sequencial_titulo_pagar WHERE t.sequencial_nota_entrada = 900");
    };
    TFechamentoNota f(database.get());

    // 620 a stock purchase of ten boxes at 30.00: its 26.40 goes to their unit cost, 30.00 + 2.64.
    Local("INSERT INTO erp_mat.item_entrada (sequencial_item_entrada, sequencial_nota_entrada, codigo_material, "
          "codigo_almoxarifado, quantidade, quantidade_und, valor_mercadoria, valor_total, codigo_operacao, valor_unitario) "
          "VALUES (6201, 620, 100, 1, 10, 10, 300.00, 300.00, '2101', 30)");
    f.Fecha(900);
    EXPECT_EQ(custos(), "610;4;30.80|610;3;30.80");
    EXPECT_EQ(Texto("SELECT valor_unitario::numeric(15,2) FROM erp_mat.item_entrada WHERE sequencial_item_entrada = 6201"),
              "32.64");
    EXPECT_EQ(custoTitulo(), QString::fromUtf8("4;30.80|3;30.80|12.00;ICMS do frete creditado: imposto a recuperar, não é custo|"
                                               "26.40;Frete das compras para estoque: no custo unitário dos seus itens"));
    EXPECT_EQ(Texto("SELECT sum(c.valor) FROM erp_fin.custo_titulo_pagar c JOIN erp_fin.titulo_pagar t "
                    "ON t.sequencial_titulo_pagar = c.sequencial_titulo_pagar WHERE t.sequencial_nota_entrada = 900"),
              Texto("SELECT sum(valor) FROM erp_fin.titulo_pagar WHERE sequencial_nota_entrada = 900"));
    f.Reabre(900);

    // 620's items not typed yet: it keeps its 26.40, 610 still bears 30.80 + 30.80, and the freight
    // is not closed.
    Local("DELETE FROM erp_mat.item_entrada WHERE sequencial_nota_entrada = 620");
    notaentrada::GeraCustoNotaFrete(database.get(), 900);
    EXPECT_EQ(custos(), "610;4;30.80|610;3;30.80");
    EXPECT_EQ(Erro([&] { f.Fecha(900); }),
              QString::fromUtf8("O frete não pode ser fechado: a(s) nota(s) transportada(s) 4620/1 ainda não possui(em) "
                                "itens, distribuição de custo ou empenho para receber a sua parte do frete. Lance os itens "
                                "antes de fechar o frete."));
    EXPECT_EQ(Texto("SELECT situacao FROM erp_mat.nota_entrada WHERE sequencial_nota_entrada = 900"), "A");
}

// "Financeiro" of a freight invoice opened by eight clerks at once: each session runs the spread
// the tab runs at the same moment, and the freight invoice still has its spread once (150.00 over
// cost rows of 900.00 and 600.00: 90.00 and 60.00), never added.
TEST_F(FechamentoNota, EightSessionsSpreadingTheFreightAtOnceLeaveItOnce)
{
    Local("TRUNCATE erp_mat.frete_nota_entrada, erp_mat.frete_item_entrada_custo");
    Local("UPDATE erp.config_erp SET data_sistema_custo_ne = '2026-12-01'");
    Local("INSERT INTO erp_mat.nota_entrada (sequencial_nota_entrada, codigo_empresa, codigo_fornecedor, nota_entrada, serie, "
          "especie, situacao, origem, data_emissao, data_entrada, sequencial_categoria_entrada, total_produtos, valor_total, "
          "codigo_indice) VALUES (510, 1, 10, 4322, '1', 'NF', 'F', 'M', '2026-11-30', '2026-12-01', 1, 1500.00, 1500.00, 1), "
          "(800, 1, 20, 8803, '1', 'CTe', 'A', 'M', '2026-11-30', '2026-12-01', 2, 0, 150.00, 1)");
    Local("INSERT INTO erp_mat.nota_entrada_custo (id_nota_entrada_custo, sequencial_nota_entrada, codigo_empenho, "
          "codigo_objeto_custo, valor, origem) VALUES (9101, 510, 78, 4, 900.00, 'M'), (9102, 510, 79, NULL, 600.00, 'M')");
    Local("INSERT INTO erp_mat.frete_nota_entrada (sequencial_frete_nota_entrada, sequencial_nota_frete, "
          "sequencial_nota_entrada) VALUES (1, 800, 510)");
    for (int rodada = 0; rodada < 3; ++rodada) {
        SCOPED_TRACE(rodada);
        ASSERT_EQ(EmOitoSessoes([](TDatabase *banco) { notaentrada::GeraCustoNotaFrete(banco, 800); }), 0);
        EXPECT_EQ(Texto("SELECT concat_ws(';', count(*), sum(valor)) FROM erp_mat.nota_entrada_custo "
                        "WHERE sequencial_nota_entrada = 800"),
                  "2;150.00");
        EXPECT_EQ(Texto("SELECT string_agg(concat_ws(';', codigo_empenho, valor), '|' ORDER BY codigo_empenho) "
                        "FROM erp_mat.nota_entrada_custo WHERE sequencial_nota_entrada = 800"),
                  "78;90.00|79;60.00");
    }
}

// The taxes of invoice 500 generated by eight sessions at once (clerks opening its "Impostos" tab
// together): one ICMS line of CFOP 2101, its items' bases 990.00 + 495.00 = 1,485.00 and ICMS
// 118.80 + 59.40 = 178.20, never one per session.
TEST_F(FechamentoNota, EightSessionsGeneratingTheTaxesAtOnceLeaveThemOnce)
{
    for (int rodada = 0; rodada < 3; ++rodada) {
        SCOPED_TRACE(rodada);
        Local("DELETE FROM erp_mat.tributacao_entrada");
        ASSERT_EQ(EmOitoSessoes([](TDatabase *banco) {
                      TQuery q;
                      q.SetDatabaseName(banco->DatabaseName());
                      q.SQL.SetText(QStringLiteral("SELECT erp_mat.pkg_tributacao_entrada__gera_tributacao_item(500)"));
                      q.Open();
                  }),
                  0);
        EXPECT_EQ(Texto("SELECT string_agg(concat_ws(';', tipo_imposto, codigo_tipo_tributacao, codigo_natureza_operacao, "
                        "base_calculo, imposto_creditado), '|') FROM erp_mat.tributacao_entrada WHERE sequencial_nota_entrada = 500"),
                  "1;1;2101;1485.00;178.20");
    }
}

// The closing's book, taxation lines and freight credit read the purpose of the CFOP in the database:
// it gives or takes the credit for the same codes as the item editor's list, for every entry CFOP.
TEST_F(FechamentoNota, TheDatabaseJudgesThePurposeOfEveryEntryCfopAsTheItemEditor)
{
    for (const bool industrial : {false, true}) {
        SCOPED_TRACE(industrial ? "industrial establishment" : "other establishment");
        QStringList cfops, esperado;
        for (int cfop = 1000; cfop <= 3999; ++cfop) {
            cfops << QString::number(cfop);
            if (!erp::incoming::CreditoPelaFinalidade(cfop, industrial))
                esperado << QString::number(cfop);
        }
        EXPECT_EQ(Texto(QStringLiteral("SELECT string_agg(c, ',' ORDER BY c) FROM unnest('{%1}'::text[]) c "
                                       "WHERE NOT erp_mat.credito_pela_finalidade(c, %2)")
                            .arg(cfops.join(QLatin1Char(',')))
                            .arg(industrial ? 1 : 0)),
                  esperado.join(QLatin1Char(',')));
        EXPECT_EQ(erp::incoming::FinalidadesSemCredito(industrial).size() * 3, esperado.size());
    }
}

// An invoice that gave rise to an outgoing return note cannot be reopened while that note's
// document stands; once it is cancelled the invoice reopens, no longer marked as imported.
TEST_F(FechamentoNota, ALiveReturnNoteHoldsTheInvoiceClosed)
{
    Local("TRUNCATE erp_mat.entrada_nota_devolucao, erp_mat.nota_devolucao, erp_mat.nota_saida, erp_nfe.nota_fiscal CASCADE");
    Local("INSERT INTO erp_nfe.nota_fiscal (id_nota_fiscal, situacao) VALUES (77, 'A')");
    Local("INSERT INTO erp_mat.nota_saida (sequencial_nota_saida, codigo_empresa, nota_saida, id_nota_fiscal) VALUES (9001, 1, 9001, 77)");
    Local("INSERT INTO erp_mat.nota_devolucao (sequencial_nota_devolucao, sequencial_nota_saida) VALUES (1, 9001)");
    Local("INSERT INTO erp_mat.entrada_nota_devolucao (sequencial_nota_entrada, id_nota_devolucao) VALUES (500, 1)");
    Local("UPDATE erp_mat.nota_entrada SET importada = 1 WHERE sequencial_nota_entrada = 500");
    TFechamentoNota f(database.get());
    f.Fecha(500);
    const QString fechada = Estado();
    EXPECT_EQ(Erro([&] { f.Reabre(500); }),
              "Atenção! Não é possivel reabrir a Nota, pois a mesma esta vinculada a uma Nota de Devolução. \nPor favor, verifique!");
    EXPECT_EQ(Estado(), fechada) << "nothing taken back";
    Local("UPDATE erp_nfe.nota_fiscal SET situacao = 'C'");
    f.Reabre(500);
    EXPECT_EQ(Texto("SELECT concat_ws(';', situacao, importada) FROM erp_mat.nota_entrada WHERE sequencial_nota_entrada = 500"),
              "A;0");
}

TEST_F(FechamentoNota, DueDatesTypedByTheClerkMustAddUpToTheInvoiceAndAreKept)
{
    Local("INSERT INTO erp_fin.titulo_pagar (sequencial_titulo_pagar, codigo_empresa, codigo_fornecedor, numero_titulo, valor, "
          "origem, sequencial_nota_entrada, valor_pago) VALUES (90, 1, 10, '4321', 1000.00, 'M', 500, 0)");
    const QString antes = Estado();
    TFechamentoNota f(database.get());
    EXPECT_EQ(Erro([&] { f.Fecha(500); }),
              "O total dos vencimentos ( 1.000,00 ) não confere com o \nvalor total da nota ( 1.485,00 ) !");
    EXPECT_EQ(Estado(), antes);

    Local("UPDATE erp_fin.titulo_pagar SET valor = 1485.00 WHERE sequencial_titulo_pagar = 90");
    f.Fecha(500);
    EXPECT_EQ(Texto("SELECT string_agg(sequencial_titulo_pagar::text, ',') FROM erp_fin.titulo_pagar"), "90")
        << "no title is generated beside the clerk's";
    // The invoice is charged whole to its commitment 77 and cost object 3 when it closes; the
    // clerk's title, typed without a distribution, bears that cost: 1,485.00 of 1,485.00.
    EXPECT_EQ(Texto("SELECT string_agg(concat_ws(';', codigo_empenho, codigo_objeto_custo, valor, origem), '|') "
                    "FROM erp_fin.custo_titulo_pagar WHERE sequencial_titulo_pagar = 90"),
              "77;3;1485.00;A");
    f.Reabre(500);
    EXPECT_EQ(Texto("SELECT concat_ws(';', count(*), sum(valor)) FROM erp_fin.titulo_pagar"), "1;1485.00")
        << "reopening keeps the clerk's title";
    EXPECT_EQ(Texto("SELECT count(*) FROM erp_fin.custo_titulo_pagar WHERE sequencial_titulo_pagar = 90"), "0")
        << "the commitment's row reopening takes off is no longer on the title";
    f.Fecha(500);
    EXPECT_EQ(Texto("SELECT string_agg(concat_ws(';', codigo_empenho, codigo_objeto_custo, valor, origem), '|') "
                    "FROM erp_fin.custo_titulo_pagar WHERE sequencial_titulo_pagar = 90"),
              "77;3;1485.00;A")
        << "closed again, once";
}

// Closing names the invoice's items on its payables and reopening takes them off (the clerk's title
// stays); reopening puts the product reception of the invoice's number and series, from its
// supplier, back in process, and leaves another supplier's or another series' alone.
TEST_F(FechamentoNota, ReopeningTakesTheItemsOffThePayablesAndOpensTheReceptionAgain)
{
    Local("TRUNCATE erp_ven.recepcao_produto");
    Local("INSERT INTO erp_ven.recepcao_produto (id_recepcao_produto, codigo_empresa, id_entidade, numero_nota_entrada, serie, "
          "data_fim_processo, usuario_fim_processo) VALUES (1, 1, 10, 4321, '1', '2026-12-02', 'PORTARIA'), "
          "(2, 1, 20, 4321, '1', '2026-12-02', 'PORTARIA'), (3, 1, 10, 4321, '2', '2026-12-02', 'PORTARIA')");
    Local("INSERT INTO erp_fin.titulo_pagar (sequencial_titulo_pagar, codigo_empresa, codigo_fornecedor, numero_titulo, valor, "
          "origem, sequencial_nota_entrada, valor_pago) VALUES (90, 1, 10, '4321', 1485.00, 'M', 500, 0)");
    TFechamentoNota f(database.get());
    f.Fecha(500);
    EXPECT_EQ(Texto("SELECT observacao_itens FROM erp_fin.titulo_pagar WHERE sequencial_titulo_pagar = 90"),
              "100 - Bandeja isopor, 101 - Filme PVC");
    f.Reabre(500);
    EXPECT_EQ(Texto("SELECT concat_ws(';', count(*), count(observacao_itens)) FROM erp_fin.titulo_pagar"), "1;0");
    EXPECT_EQ(Texto("SELECT string_agg(concat_ws(';', id_recepcao_produto, (data_fim_processo IS NULL)::text, usuario_fim_processo), "
                    "'|' ORDER BY id_recepcao_produto) FROM erp_ven.recepcao_produto"),
              "1;true|2;false;PORTARIA|3;false;PORTARIA");
}

TEST_F(FechamentoNota, FreightInstalmentsFollowTheCarrierRuleAndTakeTheWithheldTaxOnce)
{
    Local("UPDATE erp.config_erp SET utiliza_fechamento_fin_frete = 1");
    Local("INSERT INTO erp_ven.transportadora (sequencial_transportadora, razao_social, id_entidade, "
          "id_transp_parametros_regras, criterio_aprovacao_parcelas) VALUES (20, 'Transportes Serra Ltda', 20, 5, 'S')");
    Local("INSERT INTO erp_ven.transp_parametros_parcelas VALUES (5, 1, 33.33, 30), (5, 2, 33.33, 60), (5, 3, 33.34, 90)");
    Local("INSERT INTO erp_fis.tipo_imposto (tipo_imposto, descricao, entrada, retencao_fonte) VALUES (12, 'IRRF', 1, 1)");
    Local("INSERT INTO erp_mat.nota_entrada (sequencial_nota_entrada, codigo_empresa, codigo_fornecedor, nota_entrada, serie, "
          "especie, situacao, origem, data_emissao, data_entrada, sequencial_categoria_entrada, valor_servico, valor_total, "
          "codigo_indice) VALUES (600, 1, 20, 8802, '1', 'CTe', 'A', 'M', '2026-11-30', '2026-12-01', 2, 1000.00, 1000.00, 1)");
    Local("INSERT INTO erp_mat.item_entrada (sequencial_item_entrada, sequencial_nota_entrada, codigo_material, "
          "codigo_almoxarifado, quantidade, valor_total, codigo_operacao) VALUES (6001, 600, 102, 1, 1, 1000.00, '1353')");
    Local("INSERT INTO erp_mat.tributacao_entrada (id_tributacao_entrada, sequencial_nota_entrada, tipo_imposto, base_calculo, "
          "aliquota, imposto_creditado, origem) VALUES (6001, 600, 12, 1000.00, 1.5, 15.00, 'M')");
    TFechamentoNota f(database.get());
    f.Fecha(600);
    // 1000.00 in thirds: 333.30, 333.30, 333.40; the 15.00 withheld come off the first only.
    EXPECT_EQ(Texto("SELECT string_agg(concat_ws(';', numero_titulo, parcela, data_vencimento::date, valor, situacao_aprovacao), "
                    "'|' ORDER BY parcela) FROM erp_fin.titulo_pagar"),
              "8802/1;1;2026-12-31;318.30;A|8802/2;2;2027-01-30;333.30;N|8802/3;3;2027-03-01;333.40;N");
    EXPECT_EQ(Texto("SELECT sum(valor)::text FROM erp_fin.titulo_pagar"), "985.00");
    EXPECT_EQ(Texto("SELECT count(*) FROM erp_mat.movimento_estoque_nota"), "0") << "a freight category moves no stock";
    EXPECT_EQ(Texto("SELECT count(*) FROM erp_fis.livro_entrada"), "0") << "a category outside the books";

    // The same CT-e imported with nothing but its file to vouch for it: no instalment approved.
    f.Reabre(600);
    Local("DELETE FROM erp_mat.titulo_fechamento_nota");
    Local("DELETE FROM erp_fin.titulo_pagar");
    Local("UPDATE erp_mat.nota_entrada SET retencao_pagamento = 'autorização não conferida' WHERE sequencial_nota_entrada = 600");
    f.Fecha(600);
    EXPECT_EQ(Texto("SELECT string_agg(concat_ws(';', parcela, situacao_aprovacao), '|' ORDER BY parcela) FROM erp_fin.titulo_pagar"),
              "1;N|2;N|3;N");
}

TEST_F(FechamentoNota, TheTitleIsTheInvoiceNetOfLinkedAdvancesAndWithheldTaxes)
{
    // 100.00 with 30.00 of an advance already linked and 15.00 of income tax withheld (above the
    // R$ 10.00 of Lei 9.430/96 art. 67): 55.00 to pay.
    Local("INSERT INTO erp_fis.tipo_imposto (tipo_imposto, descricao, entrada, retencao_fonte) VALUES (12, 'IRRF', 1, 1)");
    Local("INSERT INTO erp_mat.nota_entrada (sequencial_nota_entrada, codigo_empresa, codigo_fornecedor, nota_entrada, serie, "
          "especie, situacao, origem, data_emissao, data_entrada, sequencial_categoria_entrada, valor_servico, valor_total, "
          "codigo_indice) VALUES (700, 1, 10, 55, '1', 'NF', 'A', 'M', '2026-11-30', '2026-12-01', 2, 100.00, 100.00, 1)");
    Local("INSERT INTO erp_mat.tributacao_entrada (id_tributacao_entrada, sequencial_nota_entrada, tipo_imposto, base_calculo, "
          "aliquota, imposto_creditado, origem) VALUES (7001, 700, 12, 100.00, 15, 15.00, 'M')");
    Local("INSERT INTO erp_fin.titulo_pagar (sequencial_titulo_pagar, codigo_empresa, codigo_fornecedor, numero_titulo, valor, "
          "origem, valor_pago, data_baixa) VALUES (80, 1, 10, 'AD-1', 30.00, 'A', 30.00, '2026-11-20')");
    Local("INSERT INTO erp_mat.vencimentos_nota (sequencial_nota_entrada, sequencial_titulo_pagar, valor_pago) VALUES (700, 80, "
          "30.00)");
    TFechamentoNota f(database.get());
    f.Fecha(700);
    EXPECT_EQ(Texto("SELECT string_agg(concat_ws(';', numero_titulo, valor, data_vencimento::date), '|') "
                    "FROM erp_fin.titulo_pagar WHERE sequencial_nota_entrada = 700"),
              "55;55.00;2026-12-31");
    f.Reabre(700);
    EXPECT_EQ(Texto("SELECT concat_ws(';', count(*), max(numero_titulo)) FROM erp_fin.titulo_pagar"), "1;AD-1")
        << "the advance stays, the generated title goes";
}

TEST_F(FechamentoNota, ReopeningRefusesClosedPeriodsAndPaidOrApprovedPayables)
{
    const QString pago = "Os títulos a pagar dessa nota já possuem pagamento! Por favor efetue o estorno do pagamento para "
                         "depois reabrir a nota!";
    const QString aprovado = "Os títulos a pagar dessa nota já passaram por aprovação financeira! Por favor efetue o "
                             "cancelamento da aprovação para depois reabrir a nota!";
    struct Caso {
        const char *nome;
        QStringList preparo;
        QString mensagem;  // empty: reopened
    };
    const Caso casos[] = {
        {"part paid", {"UPDATE erp_fin.titulo_pagar SET valor_pago = 100.00"}, pago},
        {"settled", {"UPDATE erp_fin.titulo_pagar SET data_baixa = localtimestamp(0)"}, pago},
        {"in a remittance",
         {"INSERT INTO erp_fin.item_pagamento_eletronico (sequencial_item_pagamento, sequencial_pagamento, "
          "sequencial_titulo_pagar) SELECT 1, 1, sequencial_titulo_pagar "
          "FROM erp_fin.titulo_pagar"},
         "Os títulos a pagar dessa nota já foram enviados ao banco em uma remessa! Por favor, verifique!"},
        {"approved under financial approval",
         {"UPDATE erp.config_erp SET aprovacao_pagamento = 1", "UPDATE erp_fin.titulo_pagar SET situacao_aprovacao = 'A'"},
         aprovado},
        {"seen under financial approval",
         {"UPDATE erp.config_erp SET aprovacao_pagamento = 1", "UPDATE erp_fin.titulo_pagar SET situacao_aprovacao = 'V'"},
         aprovado},
        {"approved, the company approves while closed",
         {"UPDATE erp.config_erp SET aprovacao_pagamento = 1", "UPDATE erp_fin.parametros SET aprova_titulo_fechamento_nota = 1",
          "UPDATE erp_fin.titulo_pagar SET situacao_aprovacao = 'A'"},
         {}},
        {"approved, the creator may approve and the species needs approval",
         {"UPDATE erp.config_erp SET aprovacao_pagamento = 1", "UPDATE erp_fin.parametros SET permite_aprovacao_criador = 1",
          "UPDATE erp_fin.especie_titulo SET necessita_aprovacao = 1",
          "UPDATE erp_fin.titulo_pagar SET situacao_aprovacao = 'A'"},
         aprovado},
        // The user approves in the hierarchy of approval type 5; type 6 is another's.
        {"approved, the creator may approve, the user approves in the species' hierarchy",
         {"UPDATE erp.config_erp SET aprovacao_pagamento = 1", "UPDATE erp_fin.parametros SET permite_aprovacao_criador = 1",
          "UPDATE erp_fin.especie_titulo SET necessita_aprovacao = 1, id_tipo_alcada = 5",
          "UPDATE erp_fin.titulo_pagar SET situacao_aprovacao = 'A'"},
         {}},
        {"approved, the creator may approve, the user is not in the species' hierarchy",
         {"UPDATE erp.config_erp SET aprovacao_pagamento = 1", "UPDATE erp_fin.parametros SET permite_aprovacao_criador = 1",
          "UPDATE erp_fin.especie_titulo SET necessita_aprovacao = 1, id_tipo_alcada = 6",
          "UPDATE erp_fin.titulo_pagar SET situacao_aprovacao = 'A'"},
         aprovado},
        {"ICMS/IPI period closed",
         {"INSERT INTO erp_fis.apuracao_icms VALUES (1, 1, '2026-12-01', '2026-12-31', '2027-01-05')"},
         "Não é possível reabrir a nota porque a Apuração ICMS/IPI deste período já está fechada. Por favor, reabra a "
         "apuração para prosseguir com a reabertura da Nota!"},
        {"PIS/COFINS period closed",
         {"INSERT INTO erp_fis.apuracao_pis_cofins VALUES (1, 1, '2026-11-01', '2026-12-31', '2027-01-05')"},
         "Não é possível reabrir a nota porque a Apuração PIS/COFINS deste período já está fechada. Por favor, reabra a "
         "apuração para prosseguir com a reabertura da Nota!"},
        {"both periods closed",
         {"INSERT INTO erp_fis.apuracao_icms VALUES (1, 1, '2026-12-01', '2026-12-31', '2027-01-05')",
          "INSERT INTO erp_fis.apuracao_pis_cofins VALUES (1, 1, '2026-12-01', '2026-12-01', '2027-01-05')"},
         "Não é possível reabrir a nota porque as Apurações ICMS/IPI e PIS/COFINS deste período já estão fechadas. Por "
         "favor, reabra as apurações para prosseguir com a reabertura da Nota!"},
        {"periods open, or closed for another month or company",
         {"INSERT INTO erp_fis.apuracao_icms VALUES (1, 1, '2026-12-01', '2026-12-31', NULL), "
          "(2, 1, '2026-11-01', '2026-11-30', '2026-12-05'), (3, 2, '2026-12-01', '2026-12-31', '2027-01-05')"},
         {}},
        {"approved without financial approval", {"UPDATE erp_fin.titulo_pagar SET situacao_aprovacao = 'A'"}, {}},
        {"pending approval", {"UPDATE erp.config_erp SET aprovacao_pagamento = 1"}, {}},
        // The invoice's own entry NF-e: authorised, or sent and awaiting its answer, it holds the
        // invoice as it was sent; in typing it does not.
        {"its entry NF-e authorised",
         {"INSERT INTO erp_nfe.nota_fiscal (id_nota_fiscal, situacao, tipo_documento, sequencial_nota, numero_documento) "
          "VALUES (501, 'A', 0, 500, 5001)",
          "UPDATE erp_mat.nota_entrada SET id_nota_fiscal = 501 WHERE sequencial_nota_entrada = 500"},
         "A NF-e 5001 desta nota fiscal está autorizada: a nota não pode ser reaberta nem alterada. Para corrigi-la, cancele "
         "a NF-e primeiro ou emita uma carta de correção."},
        {"its entry NF-e in processing",
         {"INSERT INTO erp_nfe.nota_fiscal (id_nota_fiscal, situacao, tipo_documento, sequencial_nota, numero_documento) "
          "VALUES (501, 'P', 0, 500, 5001)",
          "UPDATE erp_mat.nota_entrada SET id_nota_fiscal = 501 WHERE sequencial_nota_entrada = 500"},
         "A NF-e 5001 desta nota fiscal está em processamento: a nota não pode ser reaberta nem alterada até que o "
         "\"Resolve\" do gerenciador eDoc registre a resposta da SEFAZ. Se ela for autorizada, cancele a NF-e primeiro ou "
         "emita uma carta de correção."},
        {"its entry NF-e in typing",
         {"INSERT INTO erp_nfe.nota_fiscal (id_nota_fiscal, situacao, tipo_documento, sequencial_nota, numero_documento) "
          "VALUES (501, 'D', 0, 500, 5001)",
          "UPDATE erp_mat.nota_entrada SET id_nota_fiscal = 501 WHERE sequencial_nota_entrada = 500"},
         {}},
    };
    Local("TRUNCATE erp_ger.tipo_alcada, erp_ger.alcada, erp_ger.alcada_hierarquia, erp_rh.funcionario CASCADE");
    Local("INSERT INTO erp_rh.funcionario (codigo_funcionario, nome, username) VALUES (7, 'Clerk', upper(session_user)), "
          "(8, 'Other', 'OUTRO')");
    Local("INSERT INTO erp_ger.tipo_alcada VALUES (5, 'Compras'), (6, 'Diretoria')");
    Local("INSERT INTO erp_ger.alcada VALUES (50, 5, 'Compras'), (60, 6, 'Diretoria')");
    Local("INSERT INTO erp_ger.alcada_hierarquia VALUES (500, 50, 7, 'A'), (600, 60, 8, 'A'), (601, 60, 7, 'X')");
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        Local("UPDATE erp.config_erp SET aprovacao_pagamento = 0");
        Local("UPDATE erp_fin.parametros SET aprova_titulo_fechamento_nota = 0, permite_aprovacao_criador = 0");
        Local("UPDATE erp_fin.especie_titulo SET necessita_aprovacao = NULL, id_tipo_alcada = NULL");
        Local("DELETE FROM erp_fis.apuracao_icms");
        Local("DELETE FROM erp_fis.apuracao_pis_cofins");
        Local("UPDATE erp_mat.nota_entrada SET id_nota_fiscal = NULL WHERE sequencial_nota_entrada = 500");
        Local("DELETE FROM erp_nfe.nota_fiscal WHERE id_nota_fiscal = 501");
        TFechamentoNota f(database.get());
        f.Fecha(500);
        for (const QString &s : c.preparo)
            Local(s);
        const QString fechada = Estado();
        EXPECT_EQ(Erro([&] { f.Reabre(500); }), c.mensagem);
        if (!c.mensagem.isEmpty()) {
            EXPECT_EQ(Estado(), fechada) << "nothing taken back";
            // Undo the case so that the invoice can be reopened for the next one.
            Local("DELETE FROM erp_fin.item_pagamento_eletronico");
            Local("DELETE FROM erp_fis.apuracao_icms");
            Local("DELETE FROM erp_fis.apuracao_pis_cofins");
            Local("UPDATE erp_fin.titulo_pagar SET valor_pago = 0, data_baixa = NULL, situacao_aprovacao = 'N'");
            Local("UPDATE erp_nfe.nota_fiscal SET situacao = 'D' WHERE id_nota_fiscal = 501");
            f.Reabre(500);
        }
        EXPECT_EQ(Texto("SELECT situacao FROM erp_mat.nota_entrada WHERE sequencial_nota_entrada = 500"), "A");
        EXPECT_EQ(Texto("SELECT count(*) FROM erp_fin.titulo_pagar"), "0");
    }
    EXPECT_EQ(Erro([] {}), QString());
    EXPECT_EQ(Erro([&] { TFechamentoNota(database.get()).Reabre(500); }), "Somente uma Nota de Entrada fechada pode ser reaberta!");
}

TEST_F(FechamentoNota, TheReclassificationMessageIsPostedAfterTheCommitAndKeptWhenItFails)
{
    ConfiguraWebhook();
    TFechamentoNota(database.get()).Fecha(500);
    QString vistaDeFora;
    auto falha = [&](qint64 nota, const QString &operacao) {
        // The message goes out for an invoice already closed and committed.
        vistaDeFora = Texto(QStringLiteral("SELECT situacao FROM erp_mat.nota_entrada WHERE sequencial_nota_entrada = %1")
                                .arg(nota)) + operacao;
        return QStringLiteral("fora do ar");
    };
    EXPECT_EQ(notaentrada::EnviaWebhooksNotaEntrada(database.get(), 500, falha),
              QStringList{"Erro ao comunicar com o WebHooks \nfora do ar"});
    EXPECT_EQ(vistaDeFora, "FI");
    EXPECT_EQ(Texto("SELECT concat_ws(';', situacao, tentativas, ultimo_erro) FROM erp_mat.envio_webhook_nota_entrada"),
              "P;1;fora do ar");
    EXPECT_TRUE(notaentrada::EnviaWebhooksNotaEntrada(database.get(), 500, [](qint64, const QString &) {
        return QStringLiteral("OK");
    }).isEmpty());
    EXPECT_EQ(Texto("SELECT concat_ws(';', situacao, tentativas) FROM erp_mat.envio_webhook_nota_entrada"), "E;2");
}

}  // namespace

using namespace notaentrada;

namespace {

class VerificacoesFechamento : public FechamentoNota {
protected:
    void SetUp() override
    {
        FechamentoNota::SetUp();
        // Inventory 31 counted the trays (material 100) in the company's warehouse 1.
        Local("UPDATE erp_mat.categoria_nota_entrada SET atualiza_estoque_entrada = 'N' WHERE sequencial_categoria_entrada = 1");
        Local("INSERT INTO erp_ven.produto (sequencial_produto, codigo_produto, nome, codigo_material) VALUES "
              "(900, 'BDJ', 'Bandeja', 100)");
        Local("INSERT INTO erp_mat.almoxarifado (codigo_almoxarifado, codigo_empresa, descricao) VALUES (2, 2, 'Outra')");
        Local("INSERT INTO erp_pcp.inventario (id_inventario, situacao, codigo_almoxarifado) VALUES (31, 2, 1)");
        Local("INSERT INTO erp_pcp.inventario_produto VALUES (31, 900)");
        Local("INSERT INTO erp_pcp.parametros (codigo_empresa, utiliza_data_base_inventario) VALUES (1, 0)");
        Local("UPDATE erp_mat.nota_entrada SET data_criacao = '2026-12-01 09:00' WHERE sequencial_nota_entrada = 500");
    }
};

TEST_F(VerificacoesFechamento, AFinishedInventoryAfterTheEntryDate)
{
    // The invoice was entered on 2026-12-01 (written at 09:00).
    struct Caso {
        const char *nome, *acao;
        int dataBase;
        const char *base, *fim;
        int situacao;
        const char *atualiza;
        int almoxarifado;
        bool bloqueia;
    };
    const Caso casos[] = {
        {"counting ended the next day", "Fechar", 0, nullptr, "2026-12-02 10:00", 2, "N", 1, true},
        {"counting ended the same day", "Fechar", 0, nullptr, "2026-12-01 18:00", 2, "N", 1, false},
        {"base date the entry day: closed", "Fechar", 1, "2026-12-01 00:00", "2026-12-05", 2, "N", 1, false},
        {"base date the entry day: not reopened", "Reabrir", 1, "2026-12-01 00:00", "2026-12-05", 2, "N", 1, true},
        {"base date the next day", "Fechar", 1, "2026-12-02 00:00", "2026-11-01", 2, "N", 1, true},
        {"inventory not finished", "Fechar", 0, nullptr, "2026-12-02 10:00", 1, "N", 1, false},
        {"category updating stock at entry", "Fechar", 0, nullptr, "2026-12-02 10:00", 2, "S", 1, false},
        {"another company's warehouse", "Fechar", 0, nullptr, "2026-12-02 10:00", 2, "N", 2, false},
        {"reopening: written before counting ended that day", "Reabrir", 0, nullptr, "2026-12-01 18:00", 2, "N", 1, true},
        {"reopening: written after counting ended", "Reabrir", 0, nullptr, "2026-12-01 08:00", 2, "N", 1, false},
        {"any other action", "Consultar", 0, nullptr, "2026-12-02 10:00", 2, "N", 1, false},
    };
    for (const Caso &c : casos) {
        Local(QStringLiteral("UPDATE erp_pcp.parametros SET utiliza_data_base_inventario = %1").arg(c.dataBase));
        Local(QStringLiteral("UPDATE erp_pcp.inventario SET situacao = %1, codigo_almoxarifado = %2, data_base_estoque = %3, "
                             "data_fim_contagem = '%4'")
                  .arg(c.situacao)
                  .arg(c.almoxarifado)
                  .arg(c.base ? QStringLiteral("'%1'").arg(QString::fromLatin1(c.base)) : QStringLiteral("NULL"))
                  .arg(QString::fromLatin1(c.fim)));
        Local(QStringLiteral("UPDATE erp_mat.categoria_nota_entrada SET atualiza_estoque_entrada = '%1'").arg(c.atualiza));
        const QString acao = QString::fromLatin1(c.acao);
        EXPECT_EQ(InventarioFechado(database.get(), 500, acao),
                  c.bloqueia ? QStringLiteral("Atenção! Não é possível ") + acao +
                                   QStringLiteral(" a Nota pois existe o Inventário 31 finalizado com data posterior a data de "
                                                  "Entrada da Nota.")
                             : QString())
            << c.nome;
    }
}

TEST_F(VerificacoesFechamento, ClosingRefusedByAnInventoryOrAWeightLossLeavesTheBatchesOpen)
{
    Local("INSERT INTO erp_ven.boletim_ocorrencia_dev (id_boletim_ocorrencia_dev, sequencial_nota_entrada, "
          "codigo_motivo_devolucao_venda, gera_recepcao_fisica) VALUES (61, 500, 3, 0)");
    Local("INSERT INTO erp_ven.lote_devolucao (id_lote_devolucao, id_boletim_ocorrencia_dev) VALUES (610, 61), (611, 61)");
    Local("INSERT INTO erp_ven.motivo_devolucao_venda (codigo_motivo_devolucao_venda, descricao, quebra_peso) VALUES "
          "(3, 'Quebra de peso', 1)");
    Local("INSERT INTO erp_ven.parametros (codigo_empresa, limite_quebra_peso) VALUES (1, 2)");
    Local("INSERT INTO erp_mat.divergencia_recepcao_fisica VALUES (500, 100, 1.5, 'Emitir nota complementar')");
    const QString aberto = "610,f|611,f";  // no user either
    auto lotes = [&] {
        return Texto("SELECT string_agg(concat_ws(',', id_lote_devolucao, data_fim_processo IS NOT NULL, usuario_fim_processo = "
                     "upper(session_user)), '|' ORDER BY 1) FROM erp_ven.lote_devolucao");
    };
    const QString pesoDiverge =
        "Existe divergência, por favor verificar na aba conferência, detalhes da recepção física (Diferença)!";
    EXPECT_EQ(Erro([&] { TFechamentoNota(database.get()).Fecha(500); }), pesoDiverge);
    EXPECT_EQ(lotes(), aberto);
    // No weight-loss check when the reason is none, the report goes through physical reception,
    // there is no limit, or the difference is below 1.
    const std::pair<const char *, const char *> semVerificacao[] = {
        {"UPDATE erp_ven.motivo_devolucao_venda SET quebra_peso = 0", "UPDATE erp_ven.motivo_devolucao_venda SET quebra_peso = 1"},
        {"UPDATE erp_ven.boletim_ocorrencia_dev SET gera_recepcao_fisica = 1",
         "UPDATE erp_ven.boletim_ocorrencia_dev SET gera_recepcao_fisica = 0"},
        {"UPDATE erp_ven.parametros SET limite_quebra_peso = 0", "UPDATE erp_ven.parametros SET limite_quebra_peso = 2"},
        {"UPDATE erp_mat.divergencia_recepcao_fisica SET diferenca_ajuste_manual = 0.99",
         "UPDATE erp_mat.divergencia_recepcao_fisica SET diferenca_ajuste_manual = 1.5"},
    };
    for (const auto &[muda, volta] : semVerificacao) {
        Local(muda);
        EXPECT_FALSE(DivergenciaQuebraPeso(database.get(), 500)) << muda;
        Local(volta);
    }
    EXPECT_TRUE(DivergenciaQuebraPeso(database.get(), 500));
    // An import closes it and records the divergence.
    Local("UPDATE erp_pcp.inventario SET data_fim_contagem = '2026-12-02 10:00'");
    {
        TFechamentoNota f(database.get());
        f.SemUsuario = true;
        EXPECT_EQ(Erro([&] { f.Fecha(500); }),
                  "Atenção! Não é possível Fechar a Nota pois existe o Inventário 31 finalizado com data posterior a data de "
                  "Entrada da Nota.");
        EXPECT_TRUE(f.EncontrouDivergencia);
    }
    EXPECT_EQ(lotes(), aberto) << "the batches are marked only with a closing that stands";
    EXPECT_EQ(Texto("SELECT situacao FROM erp_mat.nota_entrada WHERE sequencial_nota_entrada = 500"), "A");
    Local("UPDATE erp_pcp.inventario SET data_fim_contagem = '2026-11-30 10:00'");
    {
        TFechamentoNota f(database.get());
        f.SemUsuario = true;
        f.Fecha(500);
    }
    EXPECT_EQ(lotes(), "610,t,t|611,t,t");
    EXPECT_EQ(Texto("SELECT situacao FROM erp_mat.nota_entrada WHERE sequencial_nota_entrada = 500"), "F");
    // Reopening after an inventory that counted the day of entry is refused.
    Local("UPDATE erp_pcp.inventario SET data_fim_contagem = '2026-12-01 18:00'");
    EXPECT_EQ(Erro([&] { TFechamentoNota(database.get()).Reabre(500); }),
              "Atenção! Não é possível Reabrir a Nota pois existe o Inventário 31 finalizado com data posterior a data de "
              "Entrada da Nota.");
    EXPECT_EQ(Texto("SELECT situacao FROM erp_mat.nota_entrada WHERE sequencial_nota_entrada = 500"), "F");
}

}  // namespace
