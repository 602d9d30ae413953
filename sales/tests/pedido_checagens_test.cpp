// The order save's checks that read the open order editor (agent or client price table, the
// delivery place and the client's commercial section, grouped platform orders, the export port),
// the client's registry status against a fake electronic-document service, the
// commercial-agreement discount, and the overdue-client check of the load lists with its returned
// cheques.
#include "CadastroFixture.h"

#include "Buttons.h"
#include "ComCtrls.h"
#include "DBCtrls.h"
#include "Forms.h"
#include "StdCtrls.h"
#include "TField.h"
#include "TQuery.h"
#include "U_ClienteInadimplente.h"
#include "U_DigitacaoPedido.h"
#include "U_SEFAZ.h"
#include "U_DigitacaoPedidoChecagens.h"
#include "U_DigitacaoPedidoDetalhe.h"

#include <QDate>

using namespace erp::test;
using namespace erp::net::testing;

namespace {

QString U(const char *utf8) { return QString::fromUtf8(utf8); }

// Client 10 (entity 100, a legal person) of agent 5 (entity 200) in region 1 on a registered CEP;
// client 13 is the head office of client 10's network; price table 1 (number 10, one price for
// every condition) of the agent; condition "30" allowed for the client's situation; category
// 1 of the agent (its clients queried in the registry) and category 2 (not queried); species 1
// (bill) and 3 (card outside the card service).
const char *const Cadastro = R"(
DELETE FROM erp_ven.item_pedido; DELETE FROM erp_ven.pedido; DELETE FROM erp_fin.cliente_representante;
DELETE FROM erp_fin.cliente; DELETE FROM erp_ven.entidade; DELETE FROM erp_ven.parametros; DELETE FROM erp.config_erp;
DELETE FROM erp_ven.categoria_pedido; DELETE FROM erp_ven.categoria_pedido_representante; DELETE FROM erp_fin.representante;
DELETE FROM erp_ven.produto; DELETE FROM erp_mat.material; DELETE FROM erp_ven.tabela_preco; DELETE FROM erp_ven.condicao_pagamento;
DELETE FROM erp_ven.parcela_condicao; DELETE FROM erp_fin.condicao_situacao; DELETE FROM erp_fin.especie_cobranca;
DELETE FROM erp_rh.funcionario; DELETE FROM erp_fin.regiao_venda; DELETE FROM erp_fin.historico_bloqueio_cliente;
DELETE FROM erp_fin.ocorrencia_cliente; DELETE FROM erp_ven.ocorrencia_tabela_preco; DELETE FROM erp_mat.nota_saida;
DELETE FROM erp.empresa_usuario; DELETE FROM erp_fin.especie_cobranca_repres; DELETE FROM erp_fin.especie_cobranca_cliente;
DELETE FROM erp_ven.tabela_preco_representante; DELETE FROM erp_fin.cliente_tabela_preco; DELETE FROM erp_ven.secao_comercial_cliente;
DELETE FROM erp_ven.distribuicao_pedido; DELETE FROM erp_ven.item_distribuicao_pedido; DELETE FROM erp_ven.porto;
DELETE FROM erp_ven.condicao_desconto; DELETE FROM erp_fin.titulo_receber; DELETE FROM erp_fin.cheque_pre;
DELETE FROM erp_fin.movimento_cheque_pre; DELETE FROM erp_fin.motivo_devolucao; DELETE FROM erp.cache_cadastro;
DELETE FROM erp_fin.cep; DELETE FROM erp_fin.cidade; DELETE FROM erp_fin.local_entrega;
INSERT INTO erp.config_erp (calculo_faturamento) VALUES ('METODO_A');
INSERT INTO erp_ven.parametros (codigo_empresa) VALUES (1);
INSERT INTO erp_ven.categoria_pedido (sequencial_categoria_pedido, descricao, consulta_sit_cliente_sefaz) VALUES
  (1, 'Venda', NULL), (2, 'Bonificação', 0);
INSERT INTO erp_ven.categoria_pedido_representante VALUES (1, 5), (2, 5);
INSERT INTO erp_fin.cidade (id_cidade, descricao, uf, codigo_municipio_ibge) VALUES (1, 'Porto Alegre', 'RS', 4314902);
INSERT INTO erp_fin.cep (cep, codigo_cidade) VALUES ('90000-000', 1);
INSERT INTO erp_ven.entidade (id_entidade, codigo_entidade, nome, cep) VALUES (100, 100, 'Mercado Central', '90000-000'),
  (200, 200, 'Agente Norte', '90000-000'), (130, 130, 'Rede Matriz', '90000-000');
INSERT INTO erp_fin.regiao_venda VALUES (1, 'Capital');
INSERT INTO erp_fin.cliente (codigo_cliente, razao_social, nome_fantazia, uf, id_entidade, cgc, cgc_matriz, cep, cidade,
                             sequencial_regiao_venda, codigo_situacao_cliente, tipo_pessoa)
VALUES (10, 'Mercado Central Ltda', 'Central', 'RS', 100, '11111111000111', '13131313000113', '90000-000', 'Porto Alegre',
        1, 1, 'J'),
       (13, 'Rede Matriz SA', 'Matriz', 'RS', 130, '13.131.313/0001-13', NULL, '90000-000', 'Porto Alegre', 1, 1, 'J');
INSERT INTO erp_fin.representante (codigo_representante, id_entidade, codigo_entidade, fantasia, razao_social)
VALUES (5, 200, 200, 'Norte', 'Agente Norte Ltda');
INSERT INTO erp_fin.cliente_representante (codigo_cliente, codigo_representante) VALUES (10, 5);
INSERT INTO erp_ven.tabela_preco (sequencial_tabela_preco, numero_tabela, descricao, tipo_preco) VALUES (1, 10, 'Varejo', 'UN');
INSERT INTO erp_ven.tabela_preco_representante VALUES (5, 1);
INSERT INTO erp_ven.condicao_pagamento VALUES (1, '30', '30 dias', '30');
INSERT INTO erp_ven.parcela_condicao (sequencial_condicao_pagamento, numero_parcela, dias) VALUES (1, 1, 30);
INSERT INTO erp_fin.condicao_situacao (codigo_situacao_cliente, sequencial_condicao_pagamento) VALUES (1, 1);
INSERT INTO erp_fin.especie_cobranca (id_especie_cobranca, descricao, tipo, tipo_integracao_api) VALUES
  (1, 'Boleto', 'BL', 0), (3, 'Cartão POS', 'CT', 0), (9, 'Carteira', 'CA', 0);
INSERT INTO erp_fin.especie_cobranca_repres (codigo_representante, id_especie_cobranca) VALUES (5, 1), (5, 3);
INSERT INTO erp_mat.material (codigo_material, descricao, tipo_material) VALUES (1, 'Carne', 'P');
INSERT INTO erp_ven.produto (sequencial_produto, codigo_produto, nome, codigo_material, peso_liquido, codigo_unidade_medida,
                             codigo_unidade_peso) VALUES (1, '1001', 'Costela', 1, 1, 'KG', 'KG');
)";

class ChecagensTest : public CadastroTest {
protected:
    void SetUp() override
    {
        CadastroTest::SetUp();
        usuario = Local("SELECT upper(session_user)").toString();
        Registro();
        Local("SELECT set_config('erp.no_insert', '0', false), set_config('erp.no_update', '0', false),"
              " set_config('erp.no_delete', '0', false), set_config('erp.empresa', '1', false)");
        lista = new TF_DigitacaoPedido(nullptr);
        lista->CodigoEmpresa = 1;
        lista->AbreParametros();
    }
    void TearDown() override
    {
        delete lista;
        CadastroTest::TearDown();
    }
    // A clean registry (each case of a table starts from it).
    void Registro()
    {
        sql("BEGIN");
        sql(QString::fromUtf8(Cadastro));
        sql("COMMIT");
        sql(QStringLiteral("INSERT INTO erp.empresa_usuario VALUES ('%1', 1)").arg(usuario));
        sql(QStringLiteral("INSERT INTO erp_rh.funcionario (codigo_funcionario, nome, username, visualizar_pedidos,"
                           " alterar_pedidos) VALUES (1, 'Vendedor', '%1', 1, 1)").arg(usuario));
    }
    // A closed order of client 10 and agent 5 with one item, its registry status "H".
    qint64 Pedido()
    {
        const qint64 seq = sql("SELECT nextval('erp_ven.sq_pedido')").toLongLong();
        sql(QStringLiteral("INSERT INTO erp_ven.pedido (sequencial_pedido, numero_pedido, codigo_empresa, codigo_cliente,"
                           " codigo_entidade_cliente, codigo_representante, codigo_entidade_representante,"
                           " sequencial_categoria_pedido, sequencial_tabela_preco, sequencial_condicao_pagamento,"
                           " id_especie_cobranca, situacao, fechado, data_emissao, sequencial_regiao_venda,"
                           " codigo_modalidade_frete, situacao_sintegra)"
                           " VALUES (%1, %1, 1, 10, 100, 5, 200, 1, 1, 1, 1, 'E', 1, current_date, 1, 0, 'H')")
                .arg(seq));
        sql(QStringLiteral("INSERT INTO erp_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, sequencial_produto,"
                           " quantidade, valor_unitario, tipo_unidade_medida) VALUES"
                           " (nextval('erp_ven.sq_item_pedido'), %1, 1, 10, 5, 'P')")
                .arg(seq));
        return seq;
    }
    QString Coluna(qint64 seq, const QString &expressao)
    {
        return sql(QStringLiteral("SELECT (%1)::text FROM erp_ven.pedido WHERE sequencial_pedido = %2").arg(expressao).arg(seq))
            .toString();
    }
    // Saves the order's current row as the editor does; false when a check refused it (with
    // `mensagem` shown; the row stays in edit).
    bool Grava(const QString &mensagem = {})
    {
        TQuery *m = lista->MainTable;
        if (!mensagem.isEmpty()) {
            dialogs.expectMessage(mensagem);
            EXPECT_THROW(m->Post(), EAbort);
            EXPECT_EQ(m->State(), dsEdit);
            m->Cancel();
            return false;
        }
        m->Post();
        m->ApplyUpdates();
        m->CommitUpdates();
        return true;
    }

    TF_DigitacaoPedido *lista = nullptr;
    QString usuario;
};

// ---- checks that read the order editor -----------------------------------------------------------

TEST_F(ChecagensTest, EditorChecksRefuseInTheirPlaceWithTheirMessages)
{
    struct Caso {
        const char *nome;
        QString preparo;                                       // SQL run before the editor opens
        std::function<void(TF_DigitacaoPedidoDetalhe &)> tela;  // the editor's state
        std::function<void(TQuery *)> altera;
        QString mensagem;  // empty: the save passes
        QString coluna = {}, esperado = {};  // what the passing save stored
    };
    const QString tabelaAlheia = U("Essa Tabela de Preço não pertence a este Representante!");
    const QString semAgente = QStringLiteral("DELETE FROM erp_ven.tabela_preco_representante");
    auto tabelaLivre = [](TF_DigitacaoPedidoDetalhe &f) {
        f.DBEdit5->SetEnabled(true);
        f.B_TabelaPreco->SetEnabled(true);
    };
    auto exportacao = [](TF_DigitacaoPedidoDetalhe &f) {
        auto *tab = f.findChild<TTabSheet *>(QStringLiteral("Tab_Exp"));
        if (!tab)
            tab = new TTabSheet(f.PageControl1, QStringLiteral("Tab_Exp"), U("Exportação"));
        tab->SetTabVisible(true);
        while (f.PageControl1->PageCount() < 6)
            new TTabSheet(f.PageControl1, {}, QStringLiteral("-"));
        f.PageControl1->SetActivePageIndex(0);
    };
    auto porto = [](TQuery *m) { m->FieldByName("SEQUENCIAL_PORTO")->SetAsInteger(77); };
    const std::vector<Caso> casos = {
        {"table of neither the agent nor the client while it may be chosen", semAgente, tabelaLivre, {}, tabelaAlheia},
        {"the table's check comes before the payment condition's",
         semAgente + "; DELETE FROM erp_fin.condicao_situacao", tabelaLivre, {}, tabelaAlheia},
        {"table of the client", semAgente + "; INSERT INTO erp_fin.cliente_tabela_preco VALUES (10, 1, 1)", tabelaLivre, {},
         {}},
        {"table of the agent", {}, tabelaLivre, {}, {}},
        {"table fixed by the editor", semAgente, [](TF_DigitacaoPedidoDetalhe &f) {
             f.DBEdit5->SetEnabled(false);
             f.B_TabelaPreco->SetEnabled(false);
         }, {}, {}},
        {"delivery place of the client kept",
         "INSERT INTO erp_fin.local_entrega (sequencial_local_entrega, codigo_cliente, endereco) VALUES (51, 10, 'Doca 2');"
         " UPDATE erp_ven.pedido SET sequencial_local_entrega = 51",
         {}, {}, {}, "coalesce(sequencial_local_entrega, 0)", "51"},
        {"delivery place of another client dropped",
         "INSERT INTO erp_fin.local_entrega (sequencial_local_entrega, codigo_cliente, endereco) VALUES (50, 13, 'Outra');"
         " UPDATE erp_ven.pedido SET sequencial_local_entrega = 50",
         {}, {}, {}, "coalesce(sequencial_local_entrega, 0)", "0"},
        {"section not among the client's", "INSERT INTO erp_ven.secao_comercial_cliente (codigo_cliente, id_secao_comercial) VALUES (10, 7)", {},
         [](TQuery *m) { m->FieldByName("ID_SECAO_COMERCIAL")->SetAsInteger(8); },
         U("Seção inválida para o cliente informado !")},
        {"section of the client kept", "INSERT INTO erp_ven.secao_comercial_cliente (codigo_cliente, id_secao_comercial) VALUES (10, 7)", {},
         [](TQuery *m) { m->FieldByName("ID_SECAO_COMERCIAL")->SetAsInteger(7); }, {}, "id_secao_comercial", "7"},
        {"section of a client without sections cleared", {}, {},
         [](TQuery *m) { m->FieldByName("ID_SECAO_COMERCIAL")->SetAsInteger(8); }, {}, "coalesce(id_secao_comercial, 0)",
         "0"},
        {"platform order already grouped and invoiced",
         "UPDATE erp.config_erp SET utiliza_pedido_plataforma = '1'; UPDATE erp_ven.pedido SET pedido_plataforma = 1;"
         " INSERT INTO erp_ven.distribuicao_pedido VALUES (1, 9999);"
         " INSERT INTO erp_ven.item_distribuicao_pedido SELECT 1, sequencial_pedido FROM erp_ven.pedido",
         {}, {}, U("Alteração não permitida! O Pedido já foi agrupado pelo programa de Agrupamento de Pedidos!")},
        {"grouped platform order while the editor changes its items",
         "UPDATE erp.config_erp SET utiliza_pedido_plataforma = '1'; UPDATE erp_ven.pedido SET pedido_plataforma = 1;"
         " INSERT INTO erp_ven.distribuicao_pedido VALUES (1, 9999);"
         " INSERT INTO erp_ven.item_distribuicao_pedido SELECT 1, sequencial_pedido FROM erp_ven.pedido",
         [](TF_DigitacaoPedidoDetalhe &f) { f.modifica_item = true; }, {}, {}},
        {"grouping whose invoice was cancelled",
         "UPDATE erp.config_erp SET utiliza_pedido_plataforma = '1'; UPDATE erp_ven.pedido SET pedido_plataforma = 1;"
         " INSERT INTO erp_ven.distribuicao_pedido VALUES (1, 9999);"
         " INSERT INTO erp_ven.item_distribuicao_pedido SELECT 1, sequencial_pedido FROM erp_ven.pedido;"
         " INSERT INTO erp_mat.nota_saida (sequencial_nota_saida, sequencial_pedido, situacao) VALUES (9999, 9999, 'C')",
         {}, {}, {}},
        {"unregistered port of an indirect export", "UPDATE erp_ven.categoria_pedido SET venda_exportacao_indireta = 1",
         exportacao, porto,
         U("ATENÇÃO: O campo Porto de Origem na aba Exportação precisa ser preenchido com um valor válido! Por favor verifique.")},
        {"registered port of an indirect export",
         "UPDATE erp_ven.categoria_pedido SET venda_exportacao_indireta = 1; INSERT INTO erp_ven.porto VALUES (77, 'Rio Grande')",
         exportacao, porto, {}, "sequencial_porto", "77"},
        {"unregistered port of a sale that is no export", {}, exportacao, porto, {}, "sequencial_porto", "77"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        Registro();
        const qint64 seq = Pedido();
        if (!c.preparo.isEmpty())
            sql(c.preparo);
        lista->PesquisaPedido(seq);
        dialogs.expectModal<TF_DigitacaoPedidoDetalhe>([&](TF_DigitacaoPedidoDetalhe &f) {
            if (c.tela)
                c.tela(f);
            TQuery *m = lista->MainTable;
            if (m->State() != dsEdit)
                m->Edit();
            m->FieldByName("PEDIDO_CLIENTE")->SetAsString("X1");
            if (c.altera)
                c.altera(m);
            if (Grava(c.mensagem)) {
                EXPECT_EQ(Coluna(seq, "pedido_cliente"), "X1");
                if (!c.coluna.isEmpty()) {
                    EXPECT_EQ(Coluna(seq, c.coluna), c.esperado);
                }
            } else if (c.mensagem.startsWith(U("ATENÇÃO: O campo Porto"))) {
                EXPECT_EQ(f.PageControl1->ActivePageIndex(), 5) << "the export page is shown";
            }
            click("B_Sair");
        });
        lista->B_AlteraClick(nullptr);
        dialogs.verify();
    }
}

// ---- registry status -------------------------------------------------------------------------------

// A new client or category asks the registry (through the electronic-document service) for the
// client's status; an answer is kept with the client, a registration not enabled also blocks it;
// a failed query is "not consulted" and stores nothing.
TEST_F(ChecagensTest, RegistryStatusOfANewClientOrCategory)
{
    struct Caso {
        const char *nome;
        QString preparo;
        std::optional<FakeReply> resposta;  // none: the registry must not be asked
        int categoria;
        QString situacao;
        int ocorrencias, bloqueios;
    };
    const QList<Caso> casos = {
        {"enabled registration", {}, FakeReply::xml(Resposta("111", Infcad("1", "1", "X"))), 1, "H", 1, 0},
        {"registration not enabled", {}, FakeReply::xml(Resposta("111", Infcad("1", "0", "X"))), 1, "B", 1, 1},
        {"service failure", {}, FakeReply::code(500, "erro"), 1, "N", 0, 0},
        {"a person is never queried", "UPDATE erp_fin.cliente SET tipo_pessoa = 'F'", std::nullopt, 1, "H", 0, 0},
        {"category that does not query", {}, std::nullopt, 2, "H", 0, 0},
        {"unchanged client and category keep the stored status", "UPDATE erp_ven.pedido SET situacao_sintegra = 'N'",
         std::nullopt, 0, "N", 0, 0},
    };
    // Every query goes through the one registry form the list keeps; the form goes with the list.
    const QPointer<TF_SEFAZ> sefaz = lista->F_SEFAZ;
    ASSERT_FALSE(sefaz.isNull());
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        Registro();
        const qint64 seq = Pedido();
        // The order is saved with the other category and moved to the case's one.
        sql(QStringLiteral("UPDATE erp_ven.pedido SET sequencial_categoria_pedido = %1 WHERE sequencial_pedido = %2")
                .arg(c.categoria == 1 ? 2 : 1)
                .arg(seq));
        if (!c.preparo.isEmpty())
            sql(c.preparo);
        if (c.resposta)
            fake->enqueue(*c.resposta);
        const int pedidos = fake->requests().size();
        lista->PesquisaPedido(seq);
        TQuery *m = lista->MainTable;
        m->Edit();
        if (c.categoria)
            m->FieldByName("SEQUENCIAL_CATEGORIA_PEDIDO")->SetAsInteger(c.categoria);
        else
            m->FieldByName("PEDIDO_CLIENTE")->SetAsString("X2");
        ASSERT_TRUE(Grava());
        EXPECT_EQ(Coluna(seq, "situacao_sintegra"), c.situacao);
        EXPECT_EQ(fake->requests().size() - pedidos, c.resposta ? 1 : 0);
        EXPECT_EQ(sql("SELECT count(*) FROM erp_fin.ocorrencia_cliente WHERE codigo_cliente = 10 AND tipo_consulta = 'Z'"
                      " AND historico = 'Consulta Automática Sefaz' AND nome_arquivo = '11111111000111' ||"
                      " to_char(current_date, 'DDMMYYYY') || '.xml' AND arquivo LIKE '%<retConsCad%'")
                      .toInt(),
                  c.ocorrencias);
        EXPECT_EQ(sql("SELECT count(*) FROM erp_fin.historico_bloqueio_cliente WHERE codigo_cliente = 10 AND tipo = 'B'"
                      " AND motivo = 'NEGATIVADO - INATIVO NA SEFAZ' AND tipo_motivo = 7")
                      .toInt(),
                  c.bloqueios);
        EXPECT_EQ(lista->F_SEFAZ, sefaz);
        if (c.ocorrencias) {
            EXPECT_TRUE(sefaz->XMLCadastro.XML.contains(QStringLiteral("<retConsCad")));
        }
    }
    delete lista;
    lista = nullptr;
    EXPECT_TRUE(sefaz.isNull());
}

// The editor shows the status and offers the manual enabling only to an order not consulted.
TEST_F(ChecagensTest, EditorShowsTheRegistryStatusAndOffersTheManualEnabling)
{
    const qint64 seq = Pedido();
    sql(QStringLiteral("UPDATE erp_ven.pedido SET sequencial_categoria_pedido = 2 WHERE sequencial_pedido = %1").arg(seq));
    for (const auto &[resposta, texto, habilita] :
         {std::tuple{FakeReply::code(503), U("Não foi possível consultar..."), true},
          std::tuple{FakeReply::xml(Resposta("111", Infcad("1", "0", "X"))), U("NÃO HABILITADO - VENDA BLOQUEADA!"), false}}) {
        SCOPED_TRACE(texto.toStdString());
        sql(QStringLiteral("UPDATE erp_ven.pedido SET sequencial_categoria_pedido = 2 WHERE sequencial_pedido = %1").arg(seq));
        sql("DELETE FROM erp.cache_cadastro");
        fake->enqueue(resposta);
        lista->PesquisaPedido(seq);
        dialogs.expectModal<TF_DigitacaoPedidoDetalhe>([&](TF_DigitacaoPedidoDetalhe &f) {
            TQuery *m = lista->MainTable;
            if (m->State() != dsEdit)
                m->Edit();
            m->FieldByName("SEQUENCIAL_CATEGORIA_PEDIDO")->SetAsInteger(1);
            ASSERT_TRUE(Grava());
            EXPECT_EQ(f.txtSituacaoConsultaSefaz->Caption(), texto);
            EXPECT_EQ(f.btnHabilitaPedido->Enabled(), habilita);
            click("B_Sair");
        });
        lista->B_AlteraClick(nullptr);
    }
}

// The registry's rows are written inside the editor's save: a refusal by a later check takes them
// back with the order's changes.
TEST_F(ChecagensTest, RegistryRowsGoWithARefusedSave)
{
    const qint64 seq = Pedido();
    sql(QStringLiteral("UPDATE erp_ven.pedido SET sequencial_categoria_pedido = 2, fechado = 0 WHERE sequencial_pedido = %1")
            .arg(seq));
    fake->enqueue(FakeReply::xml(Resposta("111", Infcad("1", "0", "X"))));
    lista->PesquisaPedido(seq);
    dialogs.expectModal<TF_DigitacaoPedidoDetalhe>([&](TF_DigitacaoPedidoDetalhe &) {
        TQuery *m = lista->MainTable;
        if (m->State() != dsEdit)
            m->Edit();
        m->FieldByName("SEQUENCIAL_CATEGORIA_PEDIDO")->SetAsInteger(1);
        m->FieldByName("COBRAR_FRETE_VENDA")->SetAsInteger(1);
        m->FieldByName("CODIGO_MODALIDADE_FRETE")->SetAsInteger(1);
        dialogs.expectMessage(U("Fechar o pedido?"), mrNo);
        dialogs.expectMessage(U("Atenção! Só é permitido cobrar frete do cliente caso a modalidade for ZERO ou TRÊS! "));
        click("B_Grava");
        EXPECT_EQ(fake->requests().size(), 1) << "the registry was asked before the refusal";
        m->Cancel();
        click("B_Sair");
    });
    lista->B_AlteraClick(nullptr);
    EXPECT_EQ(sql("SELECT count(*) FROM erp_fin.ocorrencia_cliente").toInt(), 0);
    EXPECT_EQ(sql("SELECT count(*) FROM erp_fin.historico_bloqueio_cliente").toInt(), 0);
    EXPECT_EQ(Coluna(seq, "sequencial_categoria_pedido || situacao_sintegra"), "2H");
}

// ---- commercial agreement ------------------------------------------------------------------------

// The agreement that fits the order most closely gives its discount (the financial one, else the
// instruction one) and its increment flag; the head office's agreements shared with its network
// come after the client's own; no agreement clears both.
TEST_F(ChecagensTest, CommercialAgreementOfTheOrder)
{
    const QString colunas = QStringLiteral(
        "INSERT INTO erp_ven.condicao_desconto (id_condicao_desconto, tipo, codigo_empresa, codigo_cliente,"
        " codigo_representante, id_especie_cobranca, id_secao_comercial, desconto_financeiro, acrescer_financeiro,"
        " desconto_instrucao, acrescer_instrucao, incluir_rede) VALUES ");
    struct Caso {
        const char *nome;
        QString acordos;  // rows of erp_ven.condicao_desconto
        QString esperado;  // valor/acrescer
    };
    const QList<Caso> casos = {
        {"no agreement clears what the order had", {}, "-/0"},
        {"an agreement of every order", "(1, 'A', NULL, NULL, NULL, NULL, NULL, 2, 0, NULL, NULL, 0)", "2/0"},
        {"the client's own agreement before the general one",
         "(1, 'A', NULL, NULL, NULL, NULL, NULL, 2, 0, NULL, NULL, 0),"
         " (2, 'A', 1, 10, NULL, 3, NULL, 0, 0, 4.5, 1, 0)",
         "4.5/1"},
        {"an agreement of another species does not fit", "(1, 'A', NULL, 10, NULL, 1, NULL, 2, 0, NULL, NULL, 0)", "-/0"},
        {"an agreement of another company does not fit", "(1, 'A', 2, 10, NULL, NULL, NULL, 2, 0, NULL, NULL, 0)", "-/0"},
        {"an order without section takes an agreement of a section",
         "(1, 'A', NULL, 10, NULL, NULL, 7, 6, 1, NULL, NULL, 0)", "6/1"},
        {"the head office's agreement shared with its network",
         "(1, 'A', NULL, 13, NULL, NULL, NULL, 5, 1, NULL, NULL, 1)", "5/1"},
        {"the head office's agreement kept to itself", "(1, 'A', NULL, 13, NULL, NULL, NULL, 5, 1, NULL, NULL, 0)", "-/0"},
        {"the client's own agreement before its network's",
         "(1, 'A', NULL, 13, 5, 3, NULL, 5, 1, NULL, NULL, 1), (2, 'A', NULL, NULL, NULL, NULL, NULL, 1, 0, NULL, NULL, 0)",
         "1/0"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        Registro();
        const qint64 seq = Pedido();
        sql(QStringLiteral("UPDATE erp_ven.pedido SET condicao_desconto_valor = 9, condicao_desconto_acrescer = 1"
                           " WHERE sequencial_pedido = %1").arg(seq));
        if (!c.acordos.isEmpty())
            sql(colunas + c.acordos);
        lista->PesquisaPedido(seq);
        TQuery *m = lista->MainTable;
        m->Edit();
        m->FieldByName("ID_ESPECIE_COBRANCA")->SetAsInteger(3);  // a changed species looks the agreement up again
        ASSERT_TRUE(Grava());
        EXPECT_EQ(Coluna(seq, "coalesce(trim_scale(condicao_desconto_valor)::text, '-') || '/' || condicao_desconto_acrescer"),
                  c.esperado);
    }
}

// ---- overdue clients of a load list --------------------------------------------------------------

// A client's debts at the company: open boleto or portfolio titles due before today and open
// cheques the bank returned, due or not; the oldest is asked about.
TEST_F(ChecagensTest, OverdueDebtsIncludeReturnedCheques)
{
    const QDate hoje = sql("SELECT current_date").toDate();
    auto data = [&](int dias) { return hoje.addDays(dias).toString(QStringLiteral("dd/MM/yyyy")); };
    const QString cheque = QStringLiteral(
        "INSERT INTO erp_fin.cheque_pre (sequencial_cheque_pre, codigo_empresa_local, numero_cheque, vencimento, valor,"
        " codigo_cliente, data_baixa) VALUES ");
    const QString movimento = QStringLiteral(
        "INSERT INTO erp_fin.movimento_cheque_pre (id_movimento_cheque_pre, sequencial_cheque_pre, tipo,"
        " codigo_motivo_devolucao) VALUES ");
    struct Caso {
        const char *nome;
        QString preparo;
        QString numero;  // the debt asked about; empty: none
        int dias = 0;    // its due date from today
    };
    const QList<Caso> casos = {
        {"returned cheque not yet due", cheque + "(1, 1, '000123', current_date + 10, 80, 10, NULL);" + movimento + "(1, 1, 2, 11)",
         "000123", 10},
        {"returned cheque due long ago", cheque + "(1, 1, '000123', current_date - 40, 80, 10, NULL);" + movimento + "(1, 1, 2, 12)",
         "000123", -40},
        {"cheque only deposited", cheque + "(1, 1, '000123', current_date - 5, 80, 10, NULL);" + movimento + "(1, 1, 1, NULL)",
         {}},
        {"returned without a return reason",
         cheque + "(1, 1, '000123', current_date - 5, 80, 10, NULL);" + movimento + "(1, 1, 2, NULL)", {}},
        {"returned cheque settled since",
         cheque + "(1, 1, '000123', current_date - 5, 80, 10, current_date - 1);" + movimento + "(1, 1, 2, 11)", {}},
        {"returned cheque at another company",
         cheque + "(1, 2, '000123', current_date - 5, 80, 10, NULL);" + movimento + "(1, 1, 2, 11)", {}},
        {"overdue title older than the returned cheque",
         cheque + "(1, 1, '000123', current_date - 5, 80, 10, NULL);" + movimento + "(1, 1, 2, 11);"
         " INSERT INTO erp_fin.titulo_receber (sequencial_titulo_receber, numero_titulo, codigo_cliente, id_especie_cobranca,"
         " data_vencimento, valor, codigo_empresa_local) VALUES (1, 'T1', 10, 9, current_date - 9, 100, 1)",
         "T1", -9},
        {"returned cheque older than the overdue title",
         cheque + "(1, 1, '000123', current_date - 12, 80, 10, NULL);" + movimento + "(1, 1, 2, 11);"
         " INSERT INTO erp_fin.titulo_receber (sequencial_titulo_receber, numero_titulo, codigo_cliente, id_especie_cobranca,"
         " data_vencimento, valor, codigo_empresa_local) VALUES (1, 'T1', 10, 9, current_date - 9, 100, 1)",
         "000123", -12},
        {"the company does not check",
         cheque + "(1, 1, '000123', current_date - 5, 80, 10, NULL);" + movimento + "(1, 1, 2, 11);"
         " UPDATE erp_ven.parametros SET valida_cliente_dev_romaneio = 0",
         {}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        Registro();
        sql("UPDATE erp_ven.parametros SET valida_cliente_dev_romaneio = 1;"
            " INSERT INTO erp_fin.motivo_devolucao VALUES (11, 'Sem fundos'), (12, 'Sem fundos, 2a apresentação')");
        sql(c.preparo);
        const auto debito = pedido::DebitoMaisAntigoCliente(1, 10);
        if (c.numero.isEmpty()) {
            EXPECT_FALSE(debito.has_value());
            EXPECT_TRUE(lista->validaClienteInadimplenteRomaneio(1, 10));
            EXPECT_EQ(lista->usuarioInclusaoRomaneio, usuario);
            continue;
        }
        ASSERT_TRUE(debito.has_value());
        EXPECT_EQ(debito->numero, c.numero);
        dialogs.expectMessage(U("O cliente \"10 - Mercado Central Ltda\" possui título vencido desde ") + data(c.dias) +
                                  U(". Confirma a inclusão deste pedido no Romaneio?"),
                              mrNo)
            .withCaption(U(".:Aviso:."));
        EXPECT_FALSE(lista->validaClienteInadimplenteRomaneio(1, 10));
        dialogs.verify();
    }
}

}  // namespace
