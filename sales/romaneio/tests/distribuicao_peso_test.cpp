// The weight distribution of a marchant order through its screen and item dialog: clients of the
// order client's agents only, the payment condition of the client's situation, the collection
// species that needs a bank account, the available quantity, the weight proposed from the chosen
// average once the product already has weight distributed, and leaving with goods left.
#include "DBCtrls.h"
#include "Dialogs.h"
#include "ExtCtrls.h"
#include "Forms.h"
#include "StdCtrls.h"
#include "TField.h"
#include "TQuery.h"
#include "U_DistribuicaoMarchantDetalhePeso.h"
#include "U_DistribuicaoMarchantPeso.h"
#include "U_FaturamentoPublico.h"
#include "U_PesquisaGlobal2.h"
#include "UiDataBaseFixture.h"

using namespace erp::test;

namespace {

QString U(const char *utf8) { return QString::fromUtf8(utf8); }
using Detalhe = TF_DistribuicaoMarchantDetalhePeso;

// Order 9700 of client 9709 (agent 77) on load list 970: 10 of product P971 (12 kg shipped in
// three boxes, 1.5 kg a unit in the register) and 4 of P972. Entity 501 is a client of agent 77;
// 502 of agent 78 only; 503 of agent 77 but blocked.
const char *const Cadastro = R"(
DELETE FROM erp_ven.distribuicao_marchant_item; DELETE FROM erp_ven.distribuicao_marchant;
DELETE FROM erp_ven.item_pedido_lote WHERE sequencial_item_pedido IN (97001, 97002);
DELETE FROM erp_ven.item_pedido WHERE sequencial_pedido = 9700; DELETE FROM erp_ven.pedido WHERE sequencial_pedido = 9700;
DELETE FROM erp_ven.romaneio WHERE sequencial_romaneio = 970;
DELETE FROM erp_ven.produto WHERE sequencial_produto IN (971, 972);
DELETE FROM erp_fin.cliente_representante WHERE codigo_cliente IN (9701, 9702, 9703, 9709);
DELETE FROM erp_fin.historico_bloqueio_cliente WHERE codigo_cliente IN (9701, 9702, 9703);
DELETE FROM erp_fin.cliente WHERE codigo_cliente IN (9701, 9702, 9703, 9709);
DELETE FROM erp_ven.entidade WHERE id_entidade IN (97010, 97020, 97030);
DELETE FROM erp_fin.conta_corrente_especie WHERE id_especie_cobranca IN (971, 972);
DELETE FROM erp_fin.especie_cobranca WHERE id_especie_cobranca IN (971, 972);
DELETE FROM erp_fin.condicao_situacao WHERE codigo_situacao_cliente = 97;
DELETE FROM erp_ven.condicao_pagamento WHERE sequencial_condicao_pagamento IN (971, 972);
INSERT INTO erp_ven.produto (sequencial_produto, codigo_produto, nome, peso_bruto, codigo_unidade_medida) VALUES
  (971, 'P971', 'Costela', 1.5, 'KG'), (972, 'P972', 'Picanha', 1, 'KG');
INSERT INTO erp_ven.romaneio (sequencial_romaneio) VALUES (970);
INSERT INTO erp_ven.pedido (sequencial_pedido, numero_pedido, codigo_cliente, sequencial_romaneio) VALUES (9700, 9700, 9709, 970);
INSERT INTO erp_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, sequencial_produto, quantidade, quantidade_faturar,
  valor_unitario) VALUES (97001, 9700, 971, 10, 10, 20), (97002, 9700, 972, 4, 4, 30);
INSERT INTO erp_ven.item_pedido_lote (id_item_pedido_lote, sequencial_item_pedido, peso) VALUES
  (-9701, 97001, 4), (-9702, 97001, 4), (-9703, 97001, 4);
INSERT INTO erp_ven.entidade (id_entidade, codigo_entidade, nome) VALUES (97010, 501, 'Acougue A'), (97020, 502, 'Acougue B'),
  (97030, 503, 'Acougue C');
INSERT INTO erp_fin.cliente (codigo_cliente, razao_social, id_entidade, codigo_situacao_cliente) VALUES
  (9701, 'Acougue A Ltda', 97010, 97), (9702, 'B', 97020, 97), (9703, 'C', 97030, 97), (9709, 'Agente', NULL, 97);
INSERT INTO erp_fin.cliente_representante (codigo_cliente, codigo_representante) VALUES
  (9709, 77), (9701, 77), (9702, 78), (9703, 77);
INSERT INTO erp_fin.historico_bloqueio_cliente (id_historico_bloqueio, codigo_cliente, tipo, data) VALUES (-97, 9703, 'B', now());
INSERT INTO erp_fin.especie_cobranca (id_especie_cobranca, descricao, tipo) VALUES (971, 'Boleto', 'CO'), (972, 'Carteira', 'CA');
INSERT INTO erp_ven.condicao_pagamento (sequencial_condicao_pagamento, codigo_condicao_pagamento, descricao) VALUES
  (971, 'C5', '5 dias'), (972, 'X9', 'Nao permitida');
INSERT INTO erp_fin.condicao_situacao (codigo_situacao_cliente, sequencial_condicao_pagamento) VALUES (97, 971);
)";

class DistribuicaoPesoTest : public UiDataBaseTest {
protected:
    void SetUp() override
    {
        UiDataBaseTest::SetUp();
        sql(QString::fromUtf8(Cadastro));
        romaneio_.SQL.SetText(QStringLiteral("SELECT 970 AS sequencial_romaneio"));
        romaneio_.Open();
        desk.Q_Romaneio = &romaneio_;
        romaneio::DefineFaturamento(&desk);
    }
    void TearDown() override
    {
        romaneio::DefineFaturamento(nullptr);
        UiDataBaseTest::TearDown();
    }
    QString Distribuido()
    {
        return sql("SELECT string_agg(d.codigo_cliente || ':' || coalesce(d.sequencial_condicao_pagamento, 0) || ':'"
                   " || coalesce(d.id_especie_cobranca, 0) || ':' || i.sequencial_produto || ':' || i.quantidade || ':'"
                   " || i.valor_unitario || ':' || i.peso_marchant, ' ' ORDER BY i.id_distribuicao_marchant_item)"
                   " FROM erp_ven.distribuicao_marchant d JOIN erp_ven.distribuicao_marchant_item i"
                   " ON i.id_distribuicao_marchant = d.id_distribuicao_marchant")
            .toString();
    }
    romaneio::Faturamento desk;
    TQuery romaneio_;
};

}  // namespace

TEST_F(DistribuicaoPesoTest, DistributesByWeightToTheClientsOfTheOrderClientsAgents)
{
    F_DistribuicaoMarchantPeso = CreateForm<TF_DistribuicaoMarchantPeso>(Application);
    TF_DistribuicaoMarchantPeso &f = *F_DistribuicaoMarchantPeso;
    showAndActivate(&f);
    ASSERT_EQ(f.Q_Produto->RecordCount(), 2);
    EXPECT_DOUBLE_EQ(f.Q_Produto->FieldByName("PESO_MEDIO_EMBARCADO")->AsFloat(), 1.2);
    EXPECT_FALSE(f.Edit_Distribuicao->isVisible());

    for (const char *recusado : {"502", "503"}) {  // another agent's client; a blocked one
        SCOPED_TRACE(recusado);
        dialogs.expectMessage(QStringLiteral("Cliente bloqueado!"));
        retype("Edit_Cliente", QString::fromLatin1(recusado));
        EXPECT_FALSE(focus("Edit_Condicao"));
    }
    // The lookup offers the agent's unblocked client only and fills it in.
    dialogs.expectModal<TF_PesquisaGlobal2>([&](TF_PesquisaGlobal2 &p) {
        EXPECT_EQ(p.Query->RecordCount(), 1);
        EXPECT_EQ(p.Query->FieldByNumber(1)->AsInteger(), 501);
        click("B_OK", &p);
    });
    click("b_cliente", &f);
    EXPECT_EQ(f.Edit_Cliente->Text(), QStringLiteral("501"));
    EXPECT_EQ(f.Label_Cliente->Caption(), QStringLiteral("Acougue A Ltda"));
    retype("Edit_Cliente", "501");
    ASSERT_TRUE(focus("Edit_Condicao"));

    dialogs.expectMessage(U("Condição de Pagamento inexistente ou não permitida para este cliente ! "));
    retype("Edit_Condicao", "X9");
    EXPECT_FALSE(focus("Edit_Especie"));
    retype("Edit_Condicao", "C5");
    ASSERT_TRUE(focus("Edit_Especie"));
    EXPECT_EQ(f.Label_Condicao->Caption(), QStringLiteral("5 dias"));

    type("Edit_Especie", "971");  // a boleto species without a bank account
    focus("Edit_Cliente");
    dialogs.expectMessage(U("Espécie de Cobrança não configurada no Cadastro de Conta Corrente por Espécie de Cobrança! Verifique! "));
    click("b_adiciona");
    EXPECT_EQ(sql("SELECT count(*) FROM erp_ven.distribuicao_marchant").toInt(), 0);
    retype("Edit_Especie", "972");
    focus("Edit_Cliente");
    EXPECT_EQ(f.Label_especie->Caption(), QStringLiteral("Carteira"));

    // First item of the costela: no weight proposed; the order's price taken.
    dialogs.expectModal<Detalhe>([&](Detalhe &) {
        type("DBEdit_Produto", "P971");
        type("DBEdit_Quantidade", "12");
        dialogs.expectMessage(U("Quantidade Informada maior que disponível ! Qtde a ser inserida: 10"));
        focus("DBEdit_Valor");
        retype("DBEdit_Quantidade", "4");
        focus("DBEdit_Peso");
        EXPECT_EQ(f.Q_ItemDistribuicao->FieldByName("PESO_MARCHANT")->AsFloat(), 0);
        EXPECT_EQ(f.Q_ItemDistribuicao->FieldByName("VALOR_UNITARIO")->AsFloat(), 20);
        retype("DBEdit_Peso", "5");
        click("B_Grava");
    });
    click("b_adiciona");
    EXPECT_EQ(Distribuido(), QStringLiteral("9701:971:972:971:4:20:5"));
    EXPECT_DOUBLE_EQ(f.Q_Produto->FieldByName("QUANTIDADE")->AsFloat(), 6) << "P971 left";

    // The client again shows its distribution; the next item of the costela gets the shipped
    // average (12 kg / 10) times its quantity, into the same header.
    retype("Edit_Cliente", "501");
    focus("Edit_Condicao");
    EXPECT_TRUE(f.Edit_Distribuicao->isVisible());
    f.RadioGroup1->SetItemIndex(1);
    dialogs.expectModal<Detalhe>([&](Detalhe &) {
        type("DBEdit_Produto", "P971");
        type("DBEdit_Quantidade", "2");
        focus("DBEdit_Valor");
        EXPECT_DOUBLE_EQ(f.Q_ItemDistribuicao->FieldByName("PESO_MARCHANT")->AsFloat(), 2.4);
        // Enter in the price saves the item and starts the next one.
        pressEnter();
        EXPECT_EQ(sql("SELECT count(*) FROM erp_ven.distribuicao_marchant_item").toInt(), 2);
        EXPECT_EQ(f.Q_ItemDistribuicao->State(), dsInsert);
        EXPECT_TRUE(f.Q_ItemDistribuicao->FieldByName("CODIGO_PRODUTO")->AsString().isEmpty());
        dialogs.expectMessage(QStringLiteral("Dados alterados. Deseja gravar o registro?"), mrNo);
        click("B_Sair");
    });
    click("b_adiciona");
    EXPECT_EQ(Distribuido(), QStringLiteral("9701:971:972:971:4:20:5 9701:971:972:971:2:20:2.4"));
    EXPECT_EQ(sql("SELECT count(*) FROM erp_ven.distribuicao_marchant").toInt(), 1);

    dialogs.expectMessage(U("Não foram distribuídos todos os itens deste Pedido. Deseja sair? "), mrNo);
    click("B_Sair");
    EXPECT_TRUE(f.Visible());
    delete F_DistribuicaoMarchantPeso.data();
}
