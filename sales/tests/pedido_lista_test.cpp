// The order list against the database: its search (fields, operators, periods, situations and who
// sees which order), the checks and completions of every saved order header, the new order's
// defaults and the delivery limit, the cancellation with the card void, the move to another
// company and the order report read back from its PDF.
#include "Buttons.h"
#include "DBCtrls.h"
#include "ExtCtrls.h"
#include "Forms.h"
#include "StdCtrls.h"
#include "TField.h"
#include "TQuery.h"
#include "U_CheckoutCartao.h"
#include "U_DigitacaoPedido.h"
#include "U_DigitacaoPedidoCancelamento.h"
#include "U_DigitacaoPedidoParametroRelatorio.h"
#include "U_DigitacaoPedidoConsultaSaldo.h"
#include "U_Preview.h"
#include "TRDprint.h"
#include "PrintOutput.h"
#include "DBGrids.h"
#include "U_ERP_ClausulaIn.h"
#include "LeituraPdf.h"
#include "UiDataBaseFixture.h"

#include <QDate>
#include <QTemporaryDir>

using namespace erp::test;

namespace {

QString U(const char *utf8) { return QString::fromUtf8(utf8); }

// Companies 1 and 2 allowed to the user, 3 not; client 10 (entity 100) of agent 5 (entity 200) in
// region 1 on a registered CEP; price table 10 (one price for every condition), condition "30"
// with one instalment allowed for the client's situation; category 1 of the agent; charge types 1
// (bill), 2 (card through the card service) and 3 (card outside it); two cancellation reasons.
const char *const Cadastro = R"(
DELETE FROM erp_ven.item_pedido; DELETE FROM erp_ven.pedido; DELETE FROM erp_fin.cliente_representante;
DELETE FROM erp_fin.cliente; DELETE FROM erp_ven.entidade; DELETE FROM erp_ven.parametros; DELETE FROM erp.config_erp;
DELETE FROM erp_ven.categoria_pedido; DELETE FROM erp_ven.categoria_pedido_representante; DELETE FROM erp_fin.representante;
DELETE FROM erp_ven.produto; DELETE FROM erp_mat.material; DELETE FROM erp_ven.tabela_preco; DELETE FROM erp_ven.condicao_pagamento;
DELETE FROM erp_ven.parcela_condicao; DELETE FROM erp_fin.condicao_situacao; DELETE FROM erp_fin.especie_cobranca;
DELETE FROM erp_rh.funcionario; DELETE FROM erp_fin.cep; DELETE FROM erp_fin.cidade; DELETE FROM erp_fin.regiao_venda;
DELETE FROM erp_fin.regiao_usuario; DELETE FROM erp_fin.historico_bloqueio_cliente; DELETE FROM erp_ven.ocorrencia_tabela_preco;
DELETE FROM erp_mat.inutilizacao_nfe; DELETE FROM erp_ven.motivo_cancelamento; DELETE FROM erp_mat.nota_saida;
DELETE FROM erp_ven.equipe_venda_usuario; DELETE FROM erp_ven.equipe_venda; DELETE FROM erp_ven.boletim_pedido_refaturado;
DELETE FROM erp.empresa_usuario; DELETE FROM erp_fin.especie_cobranca_repres; DELETE FROM erp_fin.especie_cobranca_cliente;
INSERT INTO erp_fis.empresa (codigo_empresa, razao_social, cnpj) VALUES (1, 'Frigorífico Modelo', '12345678000195'),
  (2, 'Filial Sul', NULL), (3, 'Filial Norte', NULL) ON CONFLICT (codigo_empresa) DO UPDATE SET razao_social = excluded.razao_social,
  cnpj = excluded.cnpj;
INSERT INTO erp.config_erp (calculo_faturamento) VALUES ('METODO_A');
INSERT INTO erp_ven.parametros (codigo_empresa, dias_maximo_entrega) VALUES (1, 10), (2, NULL);
INSERT INTO erp_ven.categoria_pedido (sequencial_categoria_pedido, descricao) VALUES (1, 'Venda'), (2, 'Bonificação');
INSERT INTO erp_ven.categoria_pedido_representante VALUES (1, 5);
INSERT INTO erp_fin.cidade (id_cidade, descricao, uf, codigo_municipio_ibge) VALUES (1, 'Porto Alegre', 'RS', 4314902),
  (2, 'Vila Nova', 'RS', NULL);
INSERT INTO erp_fin.cep (cep, codigo_cidade) VALUES ('90000-000', 1), ('95000-000', 2), ('96000-000', NULL);
INSERT INTO erp_ven.entidade (id_entidade, codigo_entidade, nome, cep) VALUES (100, 100, 'Mercado Central', '90000-000'),
  (200, 200, 'Agente Norte', '90000-000');
INSERT INTO erp_fin.regiao_venda VALUES (1, 'Capital'), (2, 'Serra');
INSERT INTO erp_fin.cliente (codigo_cliente, razao_social, nome_fantazia, uf, id_entidade, cgc, cep, cidade, endereco,
                             sequencial_regiao_venda, codigo_situacao_cliente, tipo_pessoa)
VALUES (10, 'Mercado Central Ltda', 'Central', 'RS', 100, '11111111000111', '90000-000', 'Porto Alegre', 'Rua A, 10',
        1, 1, 'J');
INSERT INTO erp_fin.representante (codigo_representante, id_entidade, codigo_entidade, fantasia, razao_social)
VALUES (5, 200, 200, 'Norte', 'Agente Norte Ltda');
INSERT INTO erp_fin.cliente_representante (codigo_cliente, codigo_representante) VALUES (10, 5);
INSERT INTO erp_ven.tabela_preco (sequencial_tabela_preco, numero_tabela, descricao, tipo_preco) VALUES (1, 10, 'Varejo', 'UN');
INSERT INTO erp_ven.condicao_pagamento VALUES (1, '30', '30 dias', '30'), (2, '0', 'Sem parcelas', '');
INSERT INTO erp_ven.parcela_condicao (sequencial_condicao_pagamento, numero_parcela, dias) VALUES (1, 1, 30);
INSERT INTO erp_fin.condicao_situacao (codigo_situacao_cliente, sequencial_condicao_pagamento) VALUES (1, 1), (1, 2);
INSERT INTO erp_fin.especie_cobranca (id_especie_cobranca, descricao, tipo, tipo_integracao_api) VALUES
  (1, 'Boleto', 'BL', 0), (2, 'Cartão', 'CT', 1), (3, 'Cartão POS', 'CT', 0);
INSERT INTO erp_mat.material (codigo_material, descricao, tipo_material) VALUES (1, 'Carne', 'P');
INSERT INTO erp_ven.produto (sequencial_produto, codigo_produto, nome, codigo_material, peso_liquido, codigo_unidade_medida,
                             codigo_unidade_peso) VALUES (1, '1001', 'Costela', 1, 1, 'KG', 'KG'),
  (2, '1002', 'Picanha', 1, 1, 'KG', 'KG');
INSERT INTO erp_ven.motivo_cancelamento VALUES (1, 'Automático'), (2, 'Cliente desistiu');
INSERT INTO erp_fin.especie_cobranca_repres (codigo_representante, id_especie_cobranca) VALUES (5, 1), (5, 2), (5, 3);
)";

class PedidoListaTest : public UiDataBaseTest {
protected:
    void SetUp() override
    {
        UiDataBaseTest::SetUp();
        sql(QString::fromUtf8(Cadastro));
        usuario = Local("SELECT upper(session_user)").toString();
        sql(QStringLiteral("INSERT INTO erp_rh.funcionario (codigo_funcionario, nome, username, visualizar_pedidos,"
                           " cancelar_pedido) VALUES (1, 'Vendedor', '%1', 1, 1)").arg(usuario));
        sql(QStringLiteral("INSERT INTO erp.empresa_usuario VALUES ('%1', 1), ('%1', 2)").arg(usuario));
        Local("SELECT set_config('erp.no_insert', '0', false), set_config('erp.no_update', '0', false),"
              " set_config('erp.no_delete', '0', false), set_config('erp.empresa', '1', false)");
        lista = new TF_DigitacaoPedido(nullptr);
        lista->CodigoEmpresa = 1;
        Application->OnException = [this](TObject *, const Exception &e) { erros << e.Message(); };
    }
    void TearDown() override
    {
        DefineCheckoutCartao({});
        delete lista;
        Application->OnException = nullptr;
        UiDataBaseTest::TearDown();
    }

    // A closed order of client 10 and agent 5, issued `dias` days from today, with one item of
    // `qtde` kilos at `preco`.
    qint64 Pedido(int dias = 0, const QString &situacao = QStringLiteral("E"), double qtde = 10, double preco = 5,
                  int especie = 1, int empresa = 1)
    {
        const qint64 seq = sql("SELECT nextval('erp_ven.sq_pedido')").toLongLong();
        sql(QStringLiteral("INSERT INTO erp_ven.pedido (sequencial_pedido, numero_pedido, codigo_empresa, codigo_cliente,"
                           " codigo_entidade_cliente, codigo_representante, codigo_entidade_representante,"
                           " sequencial_categoria_pedido, sequencial_tabela_preco, sequencial_condicao_pagamento,"
                           " id_especie_cobranca, situacao, fechado, data_emissao, sequencial_regiao_venda,"
                           " codigo_modalidade_frete)"
                           " VALUES (%1, %1, %5, 10, 100, 5, 200, 1, 1, 1, %4, '%3', 1,"
                           " current_date + %2, 1, 0)")
                .arg(seq).arg(dias).arg(situacao).arg(especie).arg(empresa));
        if (qtde > 0)
            sql(QStringLiteral("INSERT INTO erp_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, sequencial_produto,"
                               " quantidade, valor_unitario, tipo_unidade_medida) VALUES"
                               " (nextval('erp_ven.sq_item_pedido'), %1, 1, %2, %3, 'P')")
                    .arg(seq).arg(qtde).arg(preco));
        return seq;
    }
    QStringList Listados()
    {
        QStringList r;
        TQuery *m = lista->MainTable;
        for (m->First(); !m->Eof(); m->Next())
            r << m->FieldByName("SEQUENCIAL_PEDIDO")->AsString();
        r.sort();
        return r;
    }
    static QStringList Chaves(std::initializer_list<qint64> l)
    {
        QStringList r;
        for (qint64 v : l)
            r << QString::number(v);
        r.sort();
        return r;
    }
    QVariant Coluna(qint64 seq, const char *coluna)
    {
        return sql(QStringLiteral("SELECT %1 FROM erp_ven.pedido WHERE sequencial_pedido = %2").arg(QString::fromLatin1(coluna)).arg(seq));
    }

    TF_DigitacaoPedido *lista = nullptr;
    QString usuario;
    QStringList erros;
};

// ---- search --------------------------------------------------------------------------------------

TEST_F(PedidoListaTest, SearchFieldsPeriodsAndSituations)
{
    const qint64 hoje = Pedido(0);
    const qint64 ontem = Pedido(-1, "A");
    const qint64 antigo = Pedido(-100, "C");
    const qint64 aberto = Pedido(0, "E", 0);  // no items: "Incompleto"
    const qint64 outraEmpresa = Pedido(0, "E", 10, 5, 1, 2);
    sql(QStringLiteral("UPDATE erp_ven.pedido SET fechado = 0 WHERE sequencial_pedido = %1").arg(aberto));

    struct Caso {
        const char *campo, *operador;
        QString texto;
        const char *periodo;
        std::vector<int> situacoes;
        QStringList esperado;
    };
    const std::vector<Caso> casos = {
        {"Número Pedido", "=", {}, "Hoje", {}, Chaves({hoje, aberto})},
        {"Número Pedido", "=", {}, "Ontem", {}, Chaves({ontem})},
        {"Número Pedido", "=", {}, "Hoje", {1}, Chaves({hoje})},                // Pendente
        {"Número Pedido", "=", {}, "Hoje", {0}, Chaves({aberto})},              // Incompleto
        {"Número Pedido", "=", {}, "Hoje", {0, 1, 2, 3, 4, 5, 6, 7}, Chaves({hoje, aberto})},
        // An order number ignores the period and the situations.
        {"Número Pedido", "=", QString::number(antigo), "Hoje", {1}, Chaves({antigo})},
        {"Número Pedido", "=", QString::number(outraEmpresa), "Hoje", {}, {}},
        {"Cliente", "=", "10", "Mês Passado", {}, {}},
        {"Cliente", "<>", "10", "Hoje", {}, {}},
        {"CNPJ/CPF Cliente", "Iniciado", "1111", "Hoje", {}, Chaves({hoje, aberto})},
        {"Categoria", "=", "2", "Hoje", {}, {}},
    };
    for (const Caso &c : casos) {
        lista->ComboCampo = U(c.campo);
        lista->ComboOperador = QString::fromLatin1(c.operador);
        lista->Word_Search = c.texto;
        lista->ComboPeriodo = U(c.periodo);
        lista->Situacoes = {};
        for (int s : c.situacoes)
            lista->Situacoes[size_t(s)] = true;
        lista->B_LocalizaClick();
        EXPECT_EQ(Listados(), c.esperado) << c.campo << " " << c.operador << " " << c.texto.toStdString() << " " << c.periodo;
    }
    // The period of the last days of the month before, and the totals of the listed orders.
    lista->ComboCampo = U("Número Pedido");
    lista->Word_Search.clear();
    lista->ComboPeriodo = QStringLiteral("Hoje");
    lista->Situacoes = {};
    lista->B_LocalizaClick();
    EXPECT_DOUBLE_EQ(lista->MainTable->FieldByName("VALOR_TOTAL_GERAL")->AsFloat(), 50);
    EXPECT_EQ(lista->MainTable->FieldByName("TOTAL_PEDIDO")->AsInteger(), 2);
}

TEST_F(PedidoListaTest, PeriodsFromTheServerDay)
{
    const QDate segunda(2026, 12, 14);
    using P = std::pair<QDate, QDate>;
    EXPECT_EQ(TF_DigitacaoPedido::Periodo("Semana Passada", segunda, {}, {}), P(QDate(2026, 12, 7), QDate(2026, 12, 13)));
    EXPECT_EQ(TF_DigitacaoPedido::Periodo("Esta Semana", QDate(2026, 12, 17), {}, {}), P(segunda, QDate(2026, 12, 17)));
    EXPECT_EQ(TF_DigitacaoPedido::Periodo(U("Mês Passado"), QDate(2026, 3, 5), {}, {}),
              P(QDate(2026, 2, 1), QDate(2026, 2, 28)));
    EXPECT_EQ(TF_DigitacaoPedido::Periodo(U("Este Mês"), QDate(2026, 3, 5), {}, {}), P(QDate(2026, 3, 1), QDate(2026, 3, 5)));
}

TEST_F(PedidoListaTest, UsersSeeTheirRegionsAndTeams)
{
    const qint64 regiao1 = Pedido(0);
    const qint64 regiao2 = Pedido(0);
    const qint64 equipe = Pedido(0);
    sql(QStringLiteral("UPDATE erp_ven.pedido SET sequencial_regiao_venda = 2 WHERE sequencial_pedido = %1").arg(regiao2));
    sql("INSERT INTO erp_ven.equipe_venda (codigo_equipe_venda, descricao) VALUES (7, 'Capital')");
    sql(QStringLiteral("UPDATE erp_ven.pedido SET id_equipe_venda = 7, codigo_equipe_venda = 7 WHERE sequencial_pedido = %1")
            .arg(equipe));
    // Sees every region, but no team.
    lista->B_LocalizaClick();
    EXPECT_EQ(Listados(), Chaves({regiao1, regiao2}));
    // Only his regions; a member of the team who sees the team's orders.
    sql(QStringLiteral("UPDATE erp_rh.funcionario SET visualizar_pedidos = 0 WHERE username = '%1'").arg(usuario));
    sql(QStringLiteral("INSERT INTO erp_fin.regiao_usuario VALUES ('%1', 1)").arg(usuario));
    sql(QStringLiteral("INSERT INTO erp_ven.equipe_venda_usuario VALUES (7, '%1', 1)").arg(usuario));
    lista->B_LocalizaClick();
    EXPECT_EQ(Listados(), Chaves({regiao1, equipe}));
    // A member who sees only the orders he typed.
    sql("UPDATE erp_ven.equipe_venda_usuario SET visualiza_pedido_equipe = 0");
    lista->B_LocalizaClick();
    EXPECT_EQ(Listados(), Chaves({regiao1}));
}

TEST_F(PedidoListaTest, PrintMarksAreNeverWritten)
{
    const qint64 a = Pedido(0), b = Pedido(0);
    lista->B_LocalizaClick();
    lista->MarcaPedidosExibidos(1);
    lista->InverteMarcacaoPedidos();
    lista->MainTable->Locate("SEQUENCIAL_PEDIDO", a);
    lista->MainTable->Edit();
    lista->vSelecao = true;  // the grid's tick
    lista->MainTable->FieldByName("SELECIONA")->SetAsInteger(1);
    lista->MainTable->Post();
    lista->MainTable->CommitUpdates();
    EXPECT_FALSE(lista->MainTable->UpdatesPending());
    EXPECT_EQ(lista->MainTable->FieldByName("SELECIONA")->AsInteger(), 1);
    lista->MainTable->Locate("SEQUENCIAL_PEDIDO", b);
    EXPECT_EQ(lista->MainTable->FieldByName("SELECIONA")->AsInteger(), 0);
}

// ---- header checks on save ---------------------------------------------------------------------

TEST_F(PedidoListaTest, HeaderChecksInTheirOrderWithTheirMessages)
{
    struct Caso {
        const char *nome;
        QString preparo;  // SQL run before the save
        std::function<void(TQuery *)> altera;
        QString mensagem;  // empty: the save passes
    };
    const std::vector<Caso> casos = {
        {"entity without CEP", "UPDATE erp_ven.entidade SET cep = NULL WHERE id_entidade = 100", {},
         U("Verifique o cadastro de entidade!\nCEP da entidade do cliente não informado!")},
        {"entity CEP without town", "UPDATE erp_ven.entidade SET cep = '96000-000' WHERE id_entidade = 100", {},
         U("Verifique o cadastro de CEP!\nCidade não informada para o CEP da entidade do cliente!\nCEP: 96000-000")},
        {"town without IBGE code", "UPDATE erp_ven.entidade SET cep = '95000-000' WHERE id_entidade = 100", {},
         U("Verifique o cadastro de cidade!\nCódigo do município no IBGE não informado!\nCidade: 2 - Vila Nova")},
        {"client without CEP", "UPDATE erp_fin.cliente SET cep = NULL", {},
         U("Verifique o detalhe do cliente no cadastro de entidade!\nCEP do cliente não informado!")},
        {"no region anywhere", "UPDATE erp_fin.cliente SET sequencial_regiao_venda = NULL",
         [](TQuery *m) { m->FieldByName("SEQUENCIAL_REGIAO_VENDA")->Clear(); },
         U(" Este cliente não tem uma região de venda cadastrada.")},
        {"reserved number without series", {}, [](TQuery *m) { m->FieldByName("NUMERO_RESERVADO_NOTA")->SetAsInteger(55); },
         U("O Campo Número Nota  Fiscal Reservado foi preenchido e o campo série está vazio! Por Favor Verifique!")},
        {"blocked client",
         "INSERT INTO erp_fin.historico_bloqueio_cliente (id_historico_bloqueio, data, tipo, codigo_cliente) VALUES"
         " (1, localtimestamp - interval '1 day', 'D', 10), (2, localtimestamp, 'B', 10)",
         {}, U("Não é possível realizar esta operação com um Cliente Bloqueado!")},
        {"card order of a blocked client passes the block",
         "INSERT INTO erp_fin.historico_bloqueio_cliente (id_historico_bloqueio, data, tipo, codigo_cliente) VALUES"
         " (1, localtimestamp, 'B', 10)",
         [](TQuery *m) { m->FieldByName("ID_ESPECIE_COBRANCA")->SetAsInteger(2); }, {}},
        {"client of another agent", "DELETE FROM erp_fin.cliente_representante", {},
         U("Esse Cliente não é deste Representante!")},
        {"blocked price table",
         "INSERT INTO erp_ven.ocorrencia_tabela_preco VALUES (1, localtimestamp - interval '1 day', 'L', 'X'),"
         " (1, localtimestamp, 'B', 'X')",
         {}, U("Não é possível realizar esta operação com uma Tabela Bloqueada!")},
        {"condition not for the client's situation", "DELETE FROM erp_fin.condicao_situacao WHERE sequencial_condicao_pagamento = 1",
         {}, U("Esta Condição de Pagamento não é autorizada para este Cliente!")},
        {"condition of another table", "UPDATE erp_ven.tabela_preco SET tipo_preco = 'CA'", {},
         U("Esta Condição de Pagamento não está cadastrada para a tabela de preço informada !")},
        {"species not of the agent", "DELETE FROM erp_fin.especie_cobranca_repres WHERE id_especie_cobranca = 1", {},
         U("Essa Espécie Cobrança não é desse Representante ou não permitida para a Condição de Pagamento!")},
        {"category of another agent", {}, [](TQuery *m) { m->FieldByName("SEQUENCIAL_CATEGORIA_PEDIDO")->SetAsInteger(2); },
         U("Categoria de Pedido inválida para o Agente ou não permitida para a empresa do  Pedido!")},
        {"category kept for another company",
         "DELETE FROM erp_ven.categoria_pedido_empresa; UPDATE erp_ven.categoria_pedido SET permissao_empresa = 1;"
         " INSERT INTO erp_ven.categoria_pedido_empresa VALUES (1, 2)",
         {}, U("Categoria de Pedido inválida para o Agente ou não permitida para a empresa do  Pedido!")},
        {"category allowed to the order's company",
         "DELETE FROM erp_ven.categoria_pedido_empresa; UPDATE erp_ven.categoria_pedido SET permissao_empresa = 1;"
         " INSERT INTO erp_ven.categoria_pedido_empresa VALUES (1, 2), (1, 1)",
         {}, {}},
        {"goods returned to a third party without its warehouse",
         "UPDATE erp_ven.categoria_pedido SET retorno_benef_terceiro = 1;"
         " DELETE FROM erp_mat.almoxarifado WHERE id_entidade_relacionada = 100",
         {}, U("Não existe almoxarifado cadastrado com o tipo 'Estoque de Terceiro' para o terceiro 100 - Mercado Central Ltda")},
        {"goods returned to a third party with its warehouse",
         "UPDATE erp_ven.categoria_pedido SET retorno_benef_terceiro = 1;"
         " DELETE FROM erp_mat.almoxarifado WHERE codigo_almoxarifado = 990;"
         " INSERT INTO erp_mat.almoxarifado (codigo_almoxarifado, codigo_empresa, descricao, id_entidade_relacionada)"
         " VALUES (990, 1, 'Terceiro', 100)",
         {}, {}},
        {"client entity of another agent", {}, [](TQuery *m) { m->FieldByName("CODIGO_ENTIDADE_CLIENTE")->SetAsInteger(200); },
         U("Este Cliente não pertence ao Agente informado! ")},
        {"category change with an item lacking the ICMS group for the client's destination",
         "INSERT INTO erp_mat.estado (uf, nome, codigo_regiao_uf) VALUES ('RS', 'Rio Grande do Sul', 'S')"
         "  ON CONFLICT (uf) DO UPDATE SET codigo_regiao_uf = 'S';"
         " UPDATE erp_ven.produto SET sequencial_grupo_icms = 7; DELETE FROM erp_ven.item_grupo_icms;"
         " INSERT INTO erp_ven.item_grupo_icms (sequencial_categoria_pedido, codigo_regiao_uf, sequencial_grupo_icms)"
         "  VALUES (1, 'S', 7), (2, 'N', 7);"
         " INSERT INTO erp_ven.categoria_pedido_representante VALUES (2, 5)",
         [](TQuery *m) { m->FieldByName("SEQUENCIAL_CATEGORIA_PEDIDO")->SetAsInteger(2); },
         U("Operação cancelada! Os seguintes itens não possuem grupo de icms informado para a categoria 2 e destino S\n"
           "Grupo ICMS: 7\nProdutos: \n1001 Costela\n")},
        {"category change with the ICMS group of every item",
         "INSERT INTO erp_mat.estado (uf, nome, codigo_regiao_uf) VALUES ('RS', 'Rio Grande do Sul', 'S')"
         "  ON CONFLICT (uf) DO UPDATE SET codigo_regiao_uf = 'S';"
         " UPDATE erp_ven.produto SET sequencial_grupo_icms = 7; DELETE FROM erp_ven.item_grupo_icms;"
         " INSERT INTO erp_ven.item_grupo_icms (sequencial_categoria_pedido, codigo_regiao_uf, sequencial_grupo_icms)"
         "  VALUES (2, 'S', 7);"
         " INSERT INTO erp_ven.categoria_pedido_representante VALUES (2, 5)",
         [](TQuery *m) { m->FieldByName("SEQUENCIAL_CATEGORIA_PEDIDO")->SetAsInteger(2); }, {}},
        {"category change of an order in shipment, entry consistency differs",
         "UPDATE erp_ven.pedido SET situacao = 'A'; UPDATE erp_ven.item_pedido SET quantidade_expedido = 2;"
         " UPDATE erp_ven.categoria_pedido SET gera_consistencia_entrada = 1 WHERE sequencial_categoria_pedido = 2;"
         " INSERT INTO erp_ven.categoria_pedido_representante VALUES (2, 5)",
         [](TQuery *m) { m->FieldByName("SEQUENCIAL_CATEGORIA_PEDIDO")->SetAsInteger(2); },
         U("Não é permitido alterar a Categoria Pedido 1 para categoria 2, pois divergem no parâmetro Gera Consistência "
           "Entrada.\nInforme uma categoria com o parâmetro Gera Consistência Entrada, parametrizado conforme a categoria "
           "anterior, ou caso \nseja necessário gere um novo pedido com a categoria desejada, e transfira as caixas "
           "expedidas pelo programa de \"Exportação Produtos Expedidos\".")},
        {"category change of an approved order is not judged by its shipment",
         "UPDATE erp_ven.pedido SET situacao = 'A';"
         " UPDATE erp_ven.categoria_pedido SET gera_consistencia_entrada = 1 WHERE sequencial_categoria_pedido = 2;"
         " INSERT INTO erp_ven.categoria_pedido_representante VALUES (2, 5)",
         [](TQuery *m) { m->FieldByName("SEQUENCIAL_CATEGORIA_PEDIDO")->SetAsInteger(2); }, {}},
        {"SUFRAMA expired for a validating category",
         "UPDATE erp_ven.categoria_pedido SET valida_suframa = 1;"
         " UPDATE erp_fin.cliente SET suframa = '200400500', data_validade_suframa = current_date - 1",
         {},
         U("A data de validade SUFRAMA deste cliente venceu dia ") +
             QDate::currentDate().addDays(-1).toString(QStringLiteral("dd/MM/yyyy")) +
             U("!\nAtualize o cadastro do Cliente ou escolha outra Categoria de Pedido que não valide clientes suframa.")},
        {"SUFRAMA valid until today",
         "UPDATE erp_ven.categoria_pedido SET valida_suframa = 1;"
         " UPDATE erp_fin.cliente SET suframa = '200400500', data_validade_suframa = current_date",
         {}, {}},
        {"SUFRAMA expired, category does not validate it",
         "UPDATE erp_fin.cliente SET suframa = '200400500', data_validade_suframa = current_date - 30", {}, {}},
        {"invoiced with its electronic invoice sent",
         "DELETE FROM erp_nfe.nota_fiscal WHERE id_nota_fiscal = 900;"
         " INSERT INTO erp_nfe.nota_fiscal (id_nota_fiscal, situacao, sequencial_nota) VALUES (900, 'A', 900);"
         " INSERT INTO erp_mat.nota_saida (sequencial_nota_saida, id_nota_fiscal, sequencial_pedido)"
         " SELECT 900, 900, max(sequencial_pedido) FROM erp_ven.pedido",
         [](TQuery *m) { m->FieldByName("SITUACAO")->SetAsString("F"); },
         U("Alteração não permitida! O Pedido já foi faturado e a Nota Fiscal transmitida!")},
        {"invoiced with its electronic invoice still typed",
         "DELETE FROM erp_nfe.nota_fiscal WHERE id_nota_fiscal = 900;"
         " INSERT INTO erp_nfe.nota_fiscal (id_nota_fiscal, situacao, sequencial_nota) VALUES (900, 'D', 900);"
         " INSERT INTO erp_mat.nota_saida (sequencial_nota_saida, id_nota_fiscal, sequencial_pedido)"
         " SELECT 900, 900, max(sequencial_pedido) FROM erp_ven.pedido",
         [](TQuery *m) { m->FieldByName("SITUACAO")->SetAsString("F"); }, {}},
        {"inactive client", "UPDATE erp_ven.entidade SET ativa = 0 WHERE id_entidade = 100", {},
         U("Atenção! Esse Cliente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ")},
        {"inactive agent", "UPDATE erp_ven.entidade SET ativa = 0 WHERE id_entidade = 200", {},
         U("Atenção! Esse Agente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ")},
        {"freight charged with modality 1", {},
         [](TQuery *m) {
             m->FieldByName("COBRAR_FRETE_VENDA")->SetAsInteger(1);
             m->FieldByName("CODIGO_MODALIDADE_FRETE")->SetAsInteger(1);
         },
         U("Atenção! Só é permitido cobrar frete do cliente caso a modalidade for ZERO ou TRÊS! ")},
        {"freight charged with modality 3", {},
         [](TQuery *m) {
             m->FieldByName("COBRAR_FRETE_VENDA")->SetAsInteger(1);
             m->FieldByName("CODIGO_MODALIDADE_FRETE")->SetAsInteger(3);
         },
         {}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        sql("BEGIN");
        sql(QString::fromUtf8(Cadastro));  // a clean registry for every case
        sql("COMMIT");
        sql(QStringLiteral("INSERT INTO erp.empresa_usuario VALUES ('%1', 1), ('%1', 2)").arg(usuario));
        sql(QStringLiteral("INSERT INTO erp_rh.funcionario (codigo_funcionario, nome, username, visualizar_pedidos)"
                           " VALUES (1, 'Vendedor', '%1', 1)").arg(usuario));
        const qint64 seq = Pedido(0);
        if (!c.preparo.isEmpty())
            sql(c.preparo);
        lista->PesquisaPedido(seq);
        TQuery *m = lista->MainTable;
        m->Edit();
        m->FieldByName("PEDIDO_CLIENTE")->SetAsString("X1");
        if (c.altera)
            c.altera(m);
        if (c.mensagem.isEmpty()) {
            m->Post();
            m->ApplyUpdates();
            m->CommitUpdates();
            EXPECT_EQ(Coluna(seq, "pedido_cliente").toString(), "X1");
        } else {
            dialogs.expectMessage(c.mensagem);
            EXPECT_THROW(m->Post(), EAbort);
            EXPECT_EQ(m->State(), dsEdit);
            m->Cancel();
        }
        dialogs.verify();
    }
}

TEST_F(PedidoListaTest, AlteringApprovedOrShippedOrdersNeedsItsOwnRight)
{
    sql("UPDATE erp_ven.categoria_pedido SET necessita_aprovacao = 'S' WHERE sequencial_categoria_pedido = 1");
    const qint64 aprovado = Pedido(0, "A");
    const qint64 expedido = Pedido(0, "E");
    sql(QStringLiteral("UPDATE erp_ven.pedido SET modo_embarque = 1 WHERE sequencial_pedido = %1").arg(expedido));

    lista->PesquisaPedido(aprovado);
    dialogs.expectMessage(U("ATENÇÃO! Usuário sem permissão para alterar pedido Aprovado! Verifique as permissões do "
                            "funcionário!"));
    lista->B_AlteraClick(nullptr);
    dialogs.verify();
    EXPECT_FALSE(lista->AlteraHabilitado);
    lista->B_AlteraClick(nullptr);  // "Altera" stays off for this order: nothing is shown
    dialogs.verify();

    lista->PesquisaPedido(expedido);
    EXPECT_TRUE(lista->AlteraHabilitado);
    dialogs.expectMessage(U("ATENÇÃO! Usuário sem permissão para alterar pedido Expedido! Verifique as permissões do "
                            "funcionário!"));
    lista->B_AlteraClick(nullptr);
    dialogs.verify();
    EXPECT_FALSE(lista->AlteraHabilitado);
}

TEST_F(PedidoListaTest, RegionAndTeamRulesOfTheCompanyFilter)
{
    sql("INSERT INTO erp_ven.equipe_venda (codigo_equipe_venda, descricao, id_equipe_venda) VALUES (7, 'Capital', 70),"
        " (8, 'Interior', 80)");
    sql("INSERT INTO erp_ven.equipe_venda_membro VALUES (7, 5)");
    sql(QStringLiteral("INSERT INTO erp_ven.equipe_venda_usuario VALUES (7, '%1', 1), (8, '%1', 1)").arg(usuario));
    struct Caso {
        const char *filtro;
        int visualizarPedidos;
        QVariant equipe;
        QString mensagem;
        const char *preparo = "";  // run after the region registrations are reset; %1 is the user
    };
    const QString semPermissao = QStringLiteral("O usuário \"") + usuario +
                                 U("\" não possui permissão de cadastro de pedidos\nna Equipe de Venda informada ou a "
                                   "equipe de venda não existe.\n\nInforme uma Equipe de Venda válida!");
    const std::vector<Caso> casos = {
        {"R", 1, {}, {}},                                                     // region 1 exists
        {"R", 0, {}, U("Região de Venda não permitida para o usuário! ")},    // not one of the user's
        {"E", 1, {}, U("Atenção! É Obrigatório informar a Equipe de Venda. Por favor verifique.")},
        {"E", 1, 9, semPermissao},
        {"E", 1, 8, U("Este representante não existe ou não está relacionado\ncom a Equipe de Venda informada !")},
        {"E", 1, 7, {}},
        // The region's species, its agents and the user's regions.
        {"R", 1, {}, U("Espécie de Cobrança não permitida para esta Região de Venda! "),
         "INSERT INTO erp_fin.regiao_especie_cobranca VALUES (1, 2)"},
        {"R", 1, {}, {}, "INSERT INTO erp_fin.regiao_especie_cobranca VALUES (1, 2), (1, 1)"},
        {"R", 1, {}, U("Este agente não é permitido para a região do cliente!"), "DELETE FROM erp_fin.regiao_representante"},
        {"R", 1, {},
         U("Região de Venda não permitida para o usuário!\nUsuário sem permissão de visualizar todas as regiões de venda"),
         "UPDATE erp_rh.funcionario SET visualizar_regioes = 0"},
        {"R", 1, {}, {}, "UPDATE erp_rh.funcionario SET visualizar_regioes = 0; INSERT INTO erp_fin.regiao_usuario VALUES ('%1', 1)"},
        {"R", 0, {}, U("Este não é um agente válido ou \nRegião de Venda não permitida para o usuário! "),
         "INSERT INTO erp_fin.regiao_usuario VALUES ('%1', 1); DELETE FROM erp_fin.regiao_representante"},
        {"R", 0, {}, {}, "INSERT INTO erp_fin.regiao_usuario VALUES ('%1', 1)"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.filtro) + " " + c.equipe.toString().toStdString() + " " + c.preparo);
        sql(QStringLiteral("UPDATE erp_ven.parametros SET filtro_digitacao_pedido = '%1'").arg(c.filtro));
        sql(QStringLiteral("UPDATE erp_rh.funcionario SET visualizar_pedidos = %1").arg(c.visualizarPedidos));
        sql("DELETE FROM erp_fin.regiao_especie_cobranca; DELETE FROM erp_fin.regiao_usuario;"
            " DELETE FROM erp_fin.regiao_representante; INSERT INTO erp_fin.regiao_representante VALUES (1, 200);"
            " UPDATE erp_rh.funcionario SET visualizar_regioes = 1");
        if (*c.preparo)
            sql(QString::fromUtf8(c.preparo).arg(usuario));
        lista->AbreParametros();
        const qint64 seq = Pedido(0);
        lista->PesquisaPedido(seq);
        TQuery *m = lista->MainTable;
        m->Edit();
        m->FieldByName("CODIGO_EQUIPE_VENDA")->SetAsVariant(c.equipe);
        if (c.mensagem.isEmpty()) {
            m->Post();
            m->ApplyUpdates();
            m->CommitUpdates();
        } else {
            dialogs.expectMessage(c.mensagem);
            EXPECT_THROW(m->Post(), EAbort);
            m->Cancel();
        }
        dialogs.verify();
    }
    // The team's key goes with the order.
    EXPECT_EQ(sql("SELECT id_equipe_venda FROM erp_ven.pedido WHERE codigo_equipe_venda = 7").toInt(), 70);
}

TEST_F(PedidoListaTest, SaveCompletesFreightTypeRegionAndTableKey)
{
    const qint64 seq = Pedido(0);
    sql(QStringLiteral("UPDATE erp_ven.pedido SET sequencial_regiao_venda = NULL WHERE sequencial_pedido = %1").arg(seq));
    sql("UPDATE erp_fin.regiao_venda SET sequencial_setor_venda = 4 WHERE sequencial_regiao_venda = 1");
    lista->PesquisaPedido(seq);
    TQuery *m = lista->MainTable;
    m->Edit();
    m->FieldByName("CODIGO_MODALIDADE_FRETE")->SetAsInteger(2);
    m->Post();
    m->ApplyUpdates();
    EXPECT_EQ(Coluna(seq, "tipo_frete").toString(), "F");
    EXPECT_EQ(Coluna(seq, "sequencial_regiao_venda").toInt(), 1);
    EXPECT_EQ(Coluna(seq, "sequencial_setor_venda").toInt(), 4);  // the region's sector
    EXPECT_EQ(lista->codigo_agente, 5);
    // The print marks of the list are never checked.
    sql("UPDATE erp_ven.entidade SET ativa = 0");
    m->Edit();
    lista->vSelecao = true;
    m->Post();
    EXPECT_FALSE(lista->vSelecao);
}

TEST_F(PedidoListaTest, NetworkDistributionOffRemovesTheStoresSplit)
{
    const qint64 seq = Pedido(0);
    sql(QStringLiteral("UPDATE erp_ven.pedido SET distribuicao_rede = 1 WHERE sequencial_pedido = %1").arg(seq));
    sql(QStringLiteral("INSERT INTO erp_ven.pedido_distribuicao_rede (id_pedido_distribuicao_rede, sequencial_item_pedido)"
                       " SELECT 1, sequencial_item_pedido FROM erp_ven.item_pedido WHERE sequencial_pedido = %1").arg(seq));
    lista->PesquisaPedido(seq);
    TQuery *m = lista->MainTable;
    m->Edit();
    m->FieldByName("PEDIDO_CLIENTE")->SetAsString("X2");  // still on: the split stays
    m->Post();
    m->ApplyUpdates();
    m->CommitUpdates();
    EXPECT_EQ(Local("SELECT count(*) FROM erp_ven.pedido_distribuicao_rede").toInt(), 1);
    m->Edit();
    m->FieldByName("DISTRIBUICAO_REDE")->SetAsInteger(0);
    m->Post();
    m->ApplyUpdates();
    m->CommitUpdates();
    EXPECT_EQ(Local("SELECT count(*) FROM erp_ven.pedido_distribuicao_rede").toInt(), 0);
}

TEST_F(PedidoListaTest, ReservedInvoiceNumberBelongsToOneOrder)
{
    const qint64 a = Pedido(0), b = Pedido(0);
    auto reserva = [&](qint64 seq, int numero) {
        lista->PesquisaPedido(seq);
        TQuery *m = lista->MainTable;
        m->Edit();
        m->FieldByName("NUMERO_RESERVADO_NOTA")->SetAsInteger(numero);
        m->FieldByName("SERIE_RESERVADO_NOTA")->SetAsString("1");
        m->Post();
        m->ApplyUpdates();
        m->CommitUpdates();
    };
    reserva(a, 500);
    reserva(a, 500);  // its own reservation again
    EXPECT_EQ(Local(QStringLiteral("SELECT count(*) FROM erp_mat.inutilizacao_nfe WHERE sequencial_pedido = %1").arg(a)).toInt(), 1);
    dialogs.expectMessage(U("Numeração de Nota Fiscal Reservada não permitida! Numeração Reservada para o Pedido ") +
                          QString::number(a) + U("! Verifique!"));
    EXPECT_THROW(reserva(b, 500), EAbort);
    lista->MainTable->Cancel();
    reserva(a, 0);  // 0 removes it
    EXPECT_EQ(Local("SELECT count(*) FROM erp_mat.inutilizacao_nfe").toInt(), 0);
}

// ---- new orders and the delivery limit -----------------------------------------------------------

TEST_F(PedidoListaTest, NewOrderDefaultsAndNumberingControl)
{
    sql("UPDATE erp.config_erp SET controla_numeracao_pedido = 1");
    sql("UPDATE erp_ven.parametros SET frete_padrao = 3 WHERE codigo_empresa = 1");
    delete lista;
    lista = new TF_DigitacaoPedido(nullptr);
    lista->CodigoEmpresa = 1;
    lista->ComboCampo = U("Região de Venda");
    lista->Word_Search = "2";
    lista->Data = QDate::currentDate().addDays(3);
    lista->PesquisaPedido(0);
    TQuery *m = lista->MainTable;
    m->Append();
    const qint64 seq = m->FieldByName("SEQUENCIAL_PEDIDO")->AsLargeInt();
    EXPECT_GT(seq, 0);
    EXPECT_EQ(m->FieldByName("USUARIO_DIGITACAO")->AsString(), usuario);
    EXPECT_EQ(m->FieldByName("SEQUENCIAL_REGIAO_VENDA")->AsInteger(), 2);
    EXPECT_EQ(m->FieldByName("CODIGO_MODALIDADE_FRETE")->AsInteger(), 3);
    EXPECT_EQ(m->FieldByName("DATA_EMISSAO")->AsDateTime(), QDateToDateTime(QDate::currentDate().addDays(3)));
    EXPECT_EQ(Local(QStringLiteral("SELECT count(*) FROM erp_ven.ocorrencia_pedido WHERE sequencial_pedido = %1").arg(seq)).toInt(), 1);
    m->Cancel();
    // A past day gives today.
    lista->Data = QDate::currentDate().addDays(-3);
    m->Append();
    EXPECT_EQ(DateTimeToQDateTime(m->FieldByName("DATA_EMISSAO")->AsDateTime()).date(), QDate::currentDate());
    m->Cancel();
}

TEST_F(PedidoListaTest, NewOrderAlertsOfTheUsersEarlierOrders)
{
    sql(QStringLiteral("UPDATE erp_rh.funcionario SET id_entidade = 200 WHERE username = '%1'").arg(usuario));
    const qint64 antigo = Pedido(-3);
    sql(QStringLiteral("UPDATE erp_ven.pedido SET data_entrega = current_date + 2, data_criacao = current_date - 3"
                       " WHERE sequencial_pedido = %1").arg(antigo));
    sql("UPDATE erp_ven.parametros SET emitir_alerta_pedido_pendente = 1, cancelar_aut_pedidos = 1,"
        " dias_cancelamento_pedido = 5, emitir_alert_pedido_dt_futura = 1 WHERE codigo_empresa = 1");
    sql("INSERT INTO erp_ven.parametros_excecao_agente_can VALUES (1, 5, 4)");
    lista->AbreParametros();
    lista->PesquisaPedido(0);
    // Delivery in 2 days + the agent's 4 days.
    dialogs.expectMessage(U("Atenção! Existem pedidos pendentes digitados em dias anteriores, verifique para atualizar as "
                            "infromações. Não havendo atualizações o pedido será cancelado em 6 dias!"))
        .withType(mtWarning);
    dialogs.expectMessage(U("Atenção! Existem pedidos digitados em dias anteriores com data entrega futura, verifique os pedidos "
                            "para evitar futuros problemas!"));
    lista->MainTable->Append();
    lista->MainTable->Cancel();
    dialogs.verify();
    // On a load list it is no longer pending.
    sql("INSERT INTO erp_ven.romaneio (sequencial_romaneio) VALUES (901)");
    sql(QStringLiteral("UPDATE erp_ven.pedido SET sequencial_romaneio = 901 WHERE sequencial_pedido = %1").arg(antigo));
    lista->MainTable->Append();
    lista->MainTable->Cancel();
}

TEST_F(PedidoListaTest, DeliveryDateWithinTheCompanyLimit)
{
    const qint64 seq = Pedido(0);
    struct Caso {
        int dias;
        bool passa;
    };
    for (const Caso c : {Caso{10, true}, Caso{11, false}, Caso{-1, false}, Caso{0, true}}) {
        SCOPED_TRACE(c.dias);
        lista->PesquisaPedido(seq);
        TQuery *m = lista->MainTable;
        m->Edit();
        m->FieldByName("DATA_ENTREGA")->SetAsDateTime(QDateToDateTime(QDate::currentDate().addDays(c.dias)));
        if (c.passa) {
            m->Post();
        } else {
            dialogs.expectMessage(U("Data de Entrega ultrapassou o limite permitido de 10 dias! Verificar o Parametro "
                                    "\"Dias Máximo Entrega\" nos cadastro de Parametro Comercial!"))
                .withType(mtError);
            EXPECT_THROW(m->Post(), EAbort);
        }
        m->CancelUpdates();
    }
}

// ---- cancellation and the card void -------------------------------------------------------------

struct CartaoFalso : ICheckoutCartao {
    QStringList *chamadas = nullptr;
    QString statusCancelamento = "OK";
    bool consultaFalha = false;
    QString CriarLinkPagamento(const QString &, QString &) override { return "OK"; }
    QString ConsultarPagamentoIDLink(const QString &id, QString &json) override
    {
        *chamadas << "consulta " + id;
        if (consultaFalha)
            throw Exception("tempo esgotado");
        json = R"({"orderNumber": "ORD-77", "status": 2})";
        return "OK";
    }
    QString CancelarTransacao(const QString &id, QString &) override
    {
        *chamadas << "cancela " + id;
        return statusCancelamento;
    }
    QString ExcluirLinkPagamento(const QString &id, QString &) override
    {
        *chamadas << "exclui " + id;
        return "OK";
    }
};

TEST_F(PedidoListaTest, CancellationAsksTheReasonAndVoidsTheCard)
{
    QStringList chamadas;
    QString statusCancelamento = "OK";
    bool consultaFalha = false;
    DefineCheckoutCartao([&] {
        auto f = std::make_unique<CartaoFalso>();
        f->chamadas = &chamadas;
        f->statusCancelamento = statusCancelamento;
        f->consultaFalha = consultaFalha;
        return f;
    });
    auto cancela = [&](qint64 seq, int motivo, std::function<void()> depois = {}) {
        lista->PesquisaPedido(seq);
        dialogs.expectMessage("Deseja cancelar o pedido selecionado ?", mrYes);
        dialogs.expectModal<TF_DigitacaoPedidoCancelamento>([&](TF_DigitacaoPedidoCancelamento &d) {
            EXPECT_EQ(d.cmbMotivo->KeyValue().toInt(), 0);
            EXPECT_EQ(d.cmbMotivo->count(), 2);  // blank and reason 2; the system's reason 1 is not offered
            if (motivo == 0)
                dialogs.expectMessage(U("É Necessário Informar o Motivo de Cancelamento!")).withType(mtWarning);
            d.cmbMotivo->SetKeyValue(motivo);
            click("btnConfirmar", &d);
            if (depois)
                depois();
            if (d.isVisible())
                d.Close();
        });
        lista->B_CancelaClick();
    };

    // No reason: the dialog stays open and nothing changes.
    const qint64 boleto = Pedido(0);
    cancela(boleto, 0);
    EXPECT_EQ(Coluna(boleto, "situacao").toString(), "E");
    cancela(boleto, 2);
    EXPECT_EQ(Coluna(boleto, "situacao || sequencial_motivo_cancelamento").toString(), "C2");
    EXPECT_TRUE(chamadas.isEmpty());

    // Card order through a link: the transaction number is asked, the charge voided, the link deleted.
    const qint64 cartao = Pedido(0, "E", 10, 5, 2);
    sql(QStringLiteral("UPDATE erp_ven.pedido SET id_link = 'LNK' WHERE sequencial_pedido = %1").arg(cartao));
    cancela(cartao, 2);
    const QString id = QString::number(cartao);
    EXPECT_EQ(chamadas, QStringList({"consulta " + id, "cancela " + id, "exclui " + id}));
    EXPECT_EQ(Coluna(cartao, "situacao").toString(), "C");

    // The transaction number already stored: no query.
    chamadas.clear();
    const qint64 conhecido = Pedido(0, "E", 10, 5, 2);
    sql(QStringLiteral("UPDATE erp_ven.pedido SET id_link = 'LNK', order_number_link = 'ORD-1' WHERE sequencial_pedido = %1")
            .arg(conhecido));
    cancela(conhecido, 2);
    EXPECT_EQ(chamadas, QStringList({"cancela " + QString::number(conhecido), "exclui " + QString::number(conhecido)}));

    // A void the card service refuses stops the cancellation: the charge stays, so does the order.
    chamadas.clear();
    statusCancelamento = "Transação não encontrada";
    const qint64 recusado = Pedido(0, "E", 10, 5, 2);
    sql(QStringLiteral("UPDATE erp_ven.pedido SET id_link = 'LNK', order_number_link = 'ORD-2' WHERE sequencial_pedido = %1")
            .arg(recusado));
    cancela(recusado, 2);
    EXPECT_EQ(Coluna(recusado, "situacao").toString(), "E");
    ASSERT_EQ(erros.size(), 1);
    EXPECT_TRUE(erros[0].startsWith(U("Erro cancelamento Cielo (CancelarTransacao) \r"))) << erros[0].toStdString();
    EXPECT_TRUE(erros[0].contains(U("Transação não encontrada")));
    EXPECT_EQ(chamadas, QStringList({"cancela " + QString::number(recusado)}));

    // A query that raises: its error, nothing cancelled.
    erros.clear();
    chamadas.clear();
    consultaFalha = true;
    const qint64 falha = Pedido(0, "E", 10, 5, 2);
    sql(QStringLiteral("UPDATE erp_ven.pedido SET id_link = 'LNK' WHERE sequencial_pedido = %1").arg(falha));
    cancela(falha, 2);
    EXPECT_EQ(Coluna(falha, "situacao").toString(), "E");
    ASSERT_EQ(erros.size(), 1);
    EXPECT_EQ(erros[0], U("Erro cancelamento Cielo (ConsultarPagamentoIDLink) \rtempo esgotado"));

    // A card order without a link needs no card call; a card outside the card service is not cancelled.
    chamadas.clear();
    const qint64 semLink = Pedido(0, "E", 10, 5, 2);
    cancela(semLink, 2);
    EXPECT_EQ(Coluna(semLink, "situacao").toString(), "C");
    const qint64 pos = Pedido(0, "E", 10, 5, 3);
    cancela(pos, 2);
    EXPECT_EQ(Coluna(pos, "situacao").toString(), "E");
    EXPECT_TRUE(chamadas.isEmpty());
}

TEST_F(PedidoListaTest, CancellationRefusals)
{
    const qint64 faturado = Pedido(0, "F");
    sql(QStringLiteral("INSERT INTO erp_mat.nota_saida (sequencial_nota_saida, sequencial_pedido, situacao) VALUES (1, %1, 'I')")
            .arg(faturado));
    lista->PesquisaPedido(faturado);
    dialogs.expectMessage("Deseja cancelar o pedido selecionado ?", mrYes);
    dialogs.expectMessage(U("É necessário cancelar a(s) nota(s) referente(s) a este pedido! "));
    EXPECT_THROW(lista->B_CancelaClick(), EAbort);

    const qint64 refaturado = Pedido(0);
    sql(QStringLiteral("INSERT INTO erp_ven.boletim_pedido_refaturado VALUES (1, 44, NULL, %1)").arg(refaturado));
    lista->PesquisaPedido(refaturado);
    dialogs.expectMessage("Deseja cancelar o pedido selecionado ?", mrYes);
    dialogs.expectMessage(U("Não é possivel Cancelar o Pedido ") + QString::number(refaturado) +
                          U(", ele esta vinculado ao Boletim de Ocorrencia 44"));
    EXPECT_THROW(lista->B_CancelaClick(), EAbort);

    // An order a planned route holds asks once more; "no" leaves it as it was.
    const qint64 roteirizado = Pedido(0);
    sql(QStringLiteral("DELETE FROM erp_ven.retorno_roteirizador_pedido WHERE id_retorno_roteirizador_pedido = 9901"));
    sql(QStringLiteral("INSERT INTO erp_ven.retorno_roteirizador_pedido (id_retorno_roteirizador_pedido, id_retorno_roteirizador,"
                       " codigo_empresa, placa, ordem_carregamento, sequencial_pedido)"
                       " SELECT 9901, 77, codigo_empresa, 'ABC1D23', 1, sequencial_pedido FROM erp_ven.pedido"
                       " WHERE sequencial_pedido = %1").arg(roteirizado));
    lista->PesquisaPedido(roteirizado);
    dialogs.expectMessage("Deseja cancelar o pedido selecionado ?", mrYes);
    dialogs.expectMessage(U("O pedido que está tentando cancelar está vinculado ao roteirizador 77, deseja realmente "
                            "cancelar o pedido?"), mrNo);
    lista->B_CancelaClick();
    dialogs.verify();
    EXPECT_EQ(Coluna(roteirizado, "situacao").toString(), "E");
    sql(QStringLiteral("DELETE FROM erp_ven.retorno_roteirizador_pedido WHERE id_retorno_roteirizador_pedido = 9901"));
}

// ---- moving an order ----------------------------------------------------------------------------

TEST_F(PedidoListaTest, MoveOffersOnlyOtherAllowedCompanies)
{
    const qint64 seq = Pedido(0);
    lista->PesquisaPedido(seq);
    dialogs.expectModal<TF_DigitacaoPedidoMover>([&](TF_DigitacaoPedidoMover &d) {
        EXPECT_EQ(d.txtPedido->Caption(), QString::number(seq));
        EXPECT_EQ(d.txtEmpresa->Caption(), U("1 - Frigorífico Modelo"));
        EXPECT_EQ(d.txtTotalPedido->Caption(), "50,00") << "the order's total as the session writes money";
        EXPECT_EQ(d.ComboEmpresa->count(), 1);  // company 2 only: not 1 (its own), not 3 (not allowed)
        EXPECT_EQ(d.ComboEmpresa->KeyValue().toInt(), 2);
        dialogs.expectMessage(QStringLiteral("O Pedido %1 será cancelado na Empresa 1 e será movido para a Empresa 2."
                                             " Confirma a operação?").arg(seq),
                              mrYes);
        click("B_Confirmar", &d);
    });
    lista->B_MoverPedidoClick();
    EXPECT_EQ(Coluna(seq, "situacao").toString(), "C");
    EXPECT_EQ(sql(QStringLiteral("SELECT codigo_empresa || '/' || (SELECT count(*) FROM erp_ven.item_pedido i"
                                 " WHERE i.sequencial_pedido = p.sequencial_pedido) FROM erp_ven.pedido p"
                                 " WHERE sequencial_pedido_origem = %1").arg(seq)).toString(),
              "2/1");

    // Refusals: on a load list, cancelled, open.
    lista->PesquisaPedido(seq);
    dialogs.expectMessage(U("Atenção! Não é possível mover este pedido pois o mesmo encontra-se cancelado! Por favor verifique."));
    EXPECT_THROW(lista->B_MoverPedidoClick(), EAbort);
    const qint64 aberto = Pedido(0);
    sql(QStringLiteral("UPDATE erp_ven.pedido SET fechado = 0 WHERE sequencial_pedido = %1").arg(aberto));
    lista->PesquisaPedido(aberto);
    dialogs.expectMessage(U("Atenção! Não é possível mover este pedido pois o mesmo encontra-se aberto! Por favor verifique."));
    EXPECT_THROW(lista->B_MoverPedidoClick(), EAbort);
}

// ---- the order report -----------------------------------------------------------------------------

TEST_F(PedidoListaTest, OrderReportAsPdf)
{
    const qint64 a = Pedido(0, "E", 10, 5);
    const qint64 b = Pedido(0, "E", 2, 12.345);
    const qint64 c = Pedido(0, "A", 3, 4);
    sql(QStringLiteral("INSERT INTO erp_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, sequencial_produto,"
                       " quantidade, valor_unitario, tipo_unidade_medida) VALUES (nextval('erp_ven.sq_item_pedido'), %1, 2, 1, 7,"
                       " 'P')").arg(b));
    sql(QStringLiteral("UPDATE erp_ven.pedido SET observacao_pedido = 'Entregar cedo', observacao_nota = 'Nota unica'"
                       " WHERE sequencial_pedido = %1").arg(a));
    QTemporaryDir dir;
    lista->ComboCampo = U("Número Pedido");
    lista->B_LocalizaClick();
    auto imprime = [&](int formato, std::initializer_list<qint64> pedidos, int layout = 0) {
        LimpaClausulaIn(2);
        for (qint64 p : pedidos)
            InsereClausulaIn(2, QVariant(p));
        auto *f = CreateForm<TF_DigitacaoPedidoParametroRelatorio>(Application);
        f->RadioGroup1->SetItemIndex(layout);
        f->RadioGroup2->SetItemIndex(formato);
        const QString arquivo = dir.filePath(QStringLiteral("pedidos%1%2.pdf").arg(formato).arg(layout));
        f->GravaPDF(arquivo);
        f->Free();
        return arquivo;
    };
    // Two per page: orders 1 and 2 on page 1, order 3 on page 2; one per page: three pages.
    const QString dois = imprime(2, {a, b, c});
    EXPECT_EQ(PaginasPdf(dois), 2);
    EXPECT_EQ(PaginasPdf(imprime(1, {a, b, c})), 3);
    EXPECT_EQ(PaginasPdf(imprime(0, {a, b, c})), 1);
    const QString p1 = TextoPdf(dois, 1, 1);
    EXPECT_TRUE(p1.contains("Pedidos de Venda"));
    EXPECT_TRUE(p1.contains(U("Número Pedido: ") + QString::number(a)));
    EXPECT_TRUE(p1.contains(U("Número Pedido: ") + QString::number(b)));
    EXPECT_FALSE(p1.contains(U("Número Pedido: ") + QString::number(c)));
    EXPECT_TRUE(p1.contains("Empresa: Frigorífico Modelo"));
    EXPECT_TRUE(p1.contains("CNPJ: 12.345.678/0001-95"));
    EXPECT_TRUE(p1.contains("Cliente: Mercado Central Ltda"));
    EXPECT_TRUE(p1.contains("PEDIDO: Entregar cedo"));
    EXPECT_TRUE(p1.contains("FATURAMENTO: Nota unica"));
    EXPECT_TRUE(p1.contains(U("Página 1 de 2")));
    EXPECT_TRUE(p1.contains("BRUMALIS Software"));
    // Item rows and totals: order a 10 kg at 5,00; order b with a price of three decimals shows four.
    EXPECT_TRUE(QRegularExpression(QStringLiteral("1001\\s+Costela\\s+10,000\\s+10,000\\s+Peso\\s+5,00\\s+50,00")).match(p1).hasMatch())
        << p1.toStdString();
    EXPECT_TRUE(QRegularExpression(QStringLiteral("1001\\s+Costela\\s+2,000\\s+2,000\\s+Peso\\s+12,3450\\s+24,69")).match(p1).hasMatch());
    EXPECT_TRUE(QRegularExpression(QStringLiteral("1002\\s+Picanha\\s+1,000\\s+1,000\\s+Peso\\s+7,0000\\s+7,00")).match(p1).hasMatch());
    EXPECT_TRUE(QRegularExpression(QStringLiteral("TOTAL\\s+3,000\\s+3,000\\s+31,69")).match(p1).hasMatch());
    EXPECT_TRUE(TextoPdf(dois, 2, 2).contains(U("Número Pedido: ") + QString::number(c)));

    // Distribution layout: requested quantity and unit.
    const QString dist = imprime(1, {a}, 2);
    const QString t = TextoPdf(dist);
    EXPECT_TRUE(t.contains("Qtde. Solicitada"));
    EXPECT_TRUE(QRegularExpression(QStringLiteral("1001\\s+Costela\\s+10,000\\s+Peso")).match(t).hasMatch()) << t.toStdString();
}

TEST_F(PedidoListaTest, DotMatrixLayoutTwoOrdersAPageWithContinuation)
{
    const qint64 a = Pedido(0, "E", 10, 5);
    const qint64 b = Pedido(0, "E", 2, 12.345);
    const qint64 c = Pedido(0, "E", 0);
    // Order c holds 20 items: 17 fit its block, the rest go on the next page.
    sql(QStringLiteral("INSERT INTO erp_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, sequencial_produto,"
                       " quantidade, valor_unitario, tipo_unidade_medida) SELECT nextval('erp_ven.sq_item_pedido'), %1, 2, g, 3,"
                       " 'P' FROM generate_series(1, 20) g").arg(c));
    // The client's phone is its entity's.
    sql("UPDATE erp_ven.entidade SET fone = '(51) 3222-1000' WHERE id_entidade = 100");
    LimpaClausulaIn(2);
    for (qint64 p : {a, b, c})
        InsereClausulaIn(2, QVariant(p));
    auto saida = std::make_shared<erp::print::RecordingOutput>();
    TRDprint rd;
    rd.DefinirSaida(saida);
    rd.TamanhoQteLinhas = 66;
    rd.Abrir();
    pedidos::ImprimeMatricial(rd, pedidos::LePedidos(false), pedidos::Formato::DoisPorPagina);
    rd.Fechar();
    const auto &paginas = saida->pages();
    ASSERT_EQ(paginas.size(), 3u);
    const auto &p1 = paginas[0];
    EXPECT_TRUE(p1.lineText(2).startsWith(QStringLiteral(" PEDIDO %1").arg(a)));
    EXPECT_TRUE(p1.lineText(2).trimmed().endsWith(QStringLiteral("DATA ") + QDate::currentDate().toString("dd/MM/yyyy")));
    EXPECT_EQ(p1.lineText(3).trimmed(), QString(80, '-'));
    EXPECT_TRUE(p1.lineText(4).startsWith(" CLIENTE    10 - Mercado Central Ltda"));
    EXPECT_EQ(p1.lineText(4).mid(49, 14), "VENDEDOR Norte");
    // The city's line, from column 50: the phone after its label of nine characters.
    EXPECT_EQ(p1.lineText(6).mid(49).trimmed(), "FONE     (51) 3222-1000");
    EXPECT_EQ(p1.lineText(9).left(18), U(" PRODUTO DESCRIÇÃO"));
    const QString item = p1.lineText(11);
    EXPECT_EQ(item.mid(1, 4), "1001");
    EXPECT_EQ(item.mid(9, 7), "Costela");
    EXPECT_EQ(item.mid(51, 2), "KG");
    EXPECT_EQ(item.mid(59, 5), "10,00");
    EXPECT_EQ(item.left(80).right(5), " 5,00");
    EXPECT_EQ(p1.lineText(29).trimmed(), "FAVOR CONFERIR A MERCADORIA NO ATO DA ENTREGA");
    // The second order of the page starts at line 36; its price of three decimals shows four.
    EXPECT_TRUE(p1.lineText(36).startsWith(QStringLiteral(" PEDIDO %1").arg(b)));
    EXPECT_EQ(p1.lineText(45).left(80).right(8), " 12,3450");
    // Order c: 17 items, the marker, then the rest on page 3 from line 12 with the closing lines.
    const auto &p2 = paginas[1];
    EXPECT_TRUE(p2.lineText(2).startsWith(QStringLiteral(" PEDIDO %1").arg(c)));
    EXPECT_TRUE(p2.lineText(27).contains(" 17,00"));
    EXPECT_EQ(p2.lineText(28).trimmed(), "**Continua**");
    EXPECT_TRUE(p2.lineText(29).trimmed().isEmpty());
    const auto &p3 = paginas[2];
    EXPECT_TRUE(p3.lineText(12).contains(" 18,00"));
    EXPECT_TRUE(p3.lineText(14).contains(" 20,00"));
    EXPECT_EQ(p3.lineText(30).trimmed(), "NAO ACEITAREMOS RECLAMACOES POSTERIORES");
}

TEST_F(PedidoListaTest, PrintTakesTheMarkedOrdersOrTheCurrentOne)
{
    const qint64 a = Pedido(0), b = Pedido(0);
    lista->B_LocalizaClick();
    auto impressos = [&] {
        QStringList r;
        dialogs.expectModal<TF_DigitacaoPedidoParametroRelatorio>([&](TF_DigitacaoPedidoParametroRelatorio &f) {
            for (const auto &p : pedidos::LePedidos(false))
                r << p.campos.value("SEQUENCIAL_PEDIDO").toString();
            f.Close();
        });
        lista->B_PrintClick();
        return r;
    };
    lista->MainTable->Locate("SEQUENCIAL_PEDIDO", b);
    EXPECT_EQ(impressos(), Chaves({b}));
    lista->MainTable->Edit();
    lista->vSelecao = true;  // the grid's tick
    lista->MainTable->FieldByName("SELECIONA")->SetAsInteger(1);
    lista->MainTable->Post();
    lista->MainTable->Locate("SEQUENCIAL_PEDIDO", a);
    EXPECT_EQ(impressos(), Chaves({b}));
    lista->MarcaPedidosExibidos(1);
    EXPECT_EQ(impressos(), Chaves({a, b}));
}

// ---- stock balance ----------------------------------------------------------------------------------

TEST_F(PedidoListaTest, StockBalanceOfTheRegionOrTeamOfTheDay)
{
    sql("INSERT INTO erp_ven.equipe_venda (codigo_equipe_venda, descricao) VALUES (7, 'Capital')");
    sql("INSERT INTO erp_ven.disponibilidade_venda VALUES (1, 1, current_date), (2, 1, current_date - 1)");
    sql("INSERT INTO erp_ven.disponibilidade_produto VALUES (10, 1, 1), (11, 1, 2), (12, 2, 1)");
    sql("INSERT INTO erp_ven.disponibilidade_regiao VALUES (10, 1, 100, 20, 30), (11, 1, 0, 50, 0), (12, 1, 999, 0, 0),"
        " (10, 2, 7, 0, 0)");
    sql("INSERT INTO erp_ven.disponibilidade_equipe_venda VALUES (11, 7, 40, NULL, 15)");
    auto mostra = [&](const char *filtro, const char *campo, const char *texto) {
        sql(QStringLiteral("UPDATE erp_ven.parametros SET filtro_digitacao_pedido = %1").arg(QString::fromLatin1(filtro)));
        lista->ComboCampo = U(campo);
        lista->Word_Search = QString::fromLatin1(texto);
        QStringList linhas;
        bool imprimiu = false;
        dialogs.expectModal<TF_DigitacaoPedidoConsultaSaldo>([&](TF_DigitacaoPedidoConsultaSaldo &f) {
            if (TQuery *q = f.Consulta())
                for (q->First(); !q->Eof(); q->Next())
                    linhas << q->FieldByName("DESCRICAO_PRODUTO")->AsString() + " " + q->FieldByName("ESTOQUE")->AsString() +
                                  "/" + q->FieldByName("VENDIDOS")->AsString() + "/" + q->FieldByName("DISPONIVEL")->AsString();
            if (f.Consulta())
                dialogs.expectModal<TF_Preview>([&](TF_Preview &p) {
                    imprimiu = true;
                    p.Close();
                });
            click("SpeedButton1", &f);
            f.Close();
        });
        lista->B_Pesquisa_PrincipalClick();
        return std::make_pair(linhas, imprimiu);
    };
    // Region 1 today: product 1002 had no initial allotment; yesterday's does not count.
    auto r = mostra("'R'", "Região de Venda", "1");
    EXPECT_EQ(r.first, QStringList{"001001-Costela 120/30/90"});
    EXPECT_TRUE(r.second);
    r = mostra("'E'", "Equipe de Venda", " 7 ");
    EXPECT_EQ(r.first, QStringList{"001002-Picanha 40/15/25"});
    // Neither view: nothing shown, nothing printed.
    r = mostra("NULL", "Cliente", "10");
    EXPECT_TRUE(r.first.isEmpty());
    EXPECT_FALSE(r.second);
}

// ---- load-list checks ------------------------------------------------------------------------------

TEST_F(PedidoListaTest, LoadListFreightModalitiesAndOverdueClients)
{
    sql("INSERT INTO erp_ven.romaneio (sequencial_romaneio) VALUES (900)");
    const qint64 a = Pedido(0), b = Pedido(0);
    sql("UPDATE erp_ven.pedido SET sequencial_romaneio = 900");
    EXPECT_TRUE(lista->ValidaTipoFretePedidoRomaneio(900));  // the rule is off
    sql("UPDATE erp_ven.parametros SET validar_tipo_frete_romaneio = 1");
    lista->AbreParametros();
    EXPECT_TRUE(lista->ValidaTipoFretePedidoRomaneio(900));
    EXPECT_TRUE(lista->ValidaTipoFretePedidoRomaneio(901));  // no orders yet
    sql(QStringLiteral("UPDATE erp_ven.pedido SET codigo_modalidade_frete = 1 WHERE sequencial_pedido = %1").arg(b));
    dialogs.expectMessage(U("Não podem ser misturados em um mesmo Romaneio pedidos com Modalidades de Frete diferentes. Verifique!"))
        .withCaption(U("Atenção"));
    EXPECT_FALSE(lista->ValidaTipoFretePedidoRomaneio(900));
    (void)a;

    // Without the company's rule no debt counts: the inclusion user is the current user.
    EXPECT_TRUE(lista->validaClienteInadimplenteRomaneio(1, 10));
    EXPECT_EQ(lista->usuarioInclusaoRomaneio, usuario);
    sql("INSERT INTO erp_fin.especie_cobranca (id_especie_cobranca, descricao, tipo) VALUES (9, 'Carteira', 'CA')");
    sql("INSERT INTO erp_fin.titulo_receber (sequencial_titulo_receber, numero_titulo, codigo_cliente, id_especie_cobranca,"
        " data_vencimento, valor, codigo_empresa_local, codigo_empresa) VALUES (1, 'T1', 10, 9, DATE '2026-01-05', 100, 1, 1)");
    EXPECT_TRUE(lista->validaClienteInadimplenteRomaneio(1, 10));
    sql("UPDATE erp_ven.parametros SET valida_cliente_dev_romaneio = 1");
    dialogs.expectMessage(U("O cliente \"10 - Mercado Central Ltda\" possui título vencido desde 05/01/2026. "
                            "Confirma a inclusão deste pedido no Romaneio?"),
                          mrNo)
        .withCaption(U(".:Aviso:."));
    EXPECT_FALSE(lista->validaClienteInadimplenteRomaneio(1, 10));
}

}  // namespace
