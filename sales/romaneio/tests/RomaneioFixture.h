#pragma once
// A load list 500 of company 1 with the orders 123 and 124 of client 10, each with bulk-loaded
// items of product 1234 (10 kg a box) and product 77 (by the kilo); a desk whose Q_Romaneio holds
// that load list, as the billing desk leaves it for the load-list forms.
#include "TDataSource.h"
#include "TField.h"
#include "TQuery.h"
#include "TUpdateSQL.h"
#include "U_FaturamentoPublico.h"
#include "UiDataBaseFixture.h"

#include <QTemporaryDir>

#include <memory>

namespace romaneio::test {

inline const char *const Cadastro = R"(
DELETE FROM erp_ven.item_pedido_lote; DELETE FROM erp_ven.item_pedido; DELETE FROM erp_ven.pedido;
DELETE FROM erp_ven.romaneio; DELETE FROM erp_ven.produto; DELETE FROM erp_fin.cliente; DELETE FROM erp_ven.parametros;
DELETE FROM erp_pec.pesagem; DELETE FROM erp_pec.categoria_pesagem; DELETE FROM erp_ven.armazem_exportacao;
DELETE FROM erp_ven.layout_imp_registro; DELETE FROM erp_ven.layout_imp_campo; DELETE FROM erp_ven.temp_remessa_armazenagem;
DELETE FROM erp_ven.romaneio_divergencia; DELETE FROM erp_ven.romaneio_certificado; DELETE FROM erp_ven.container;
DELETE FROM erp_fis.empresa WHERE codigo_empresa = 1; DELETE FROM erp.config_erp; DELETE FROM erp_ven.embalagem;
DELETE FROM erp_fro.equipamento; DELETE FROM erp_ven.parametro_equipamento; DELETE FROM erp_ven.transportadora;
DELETE FROM erp_ven.categoria_pedido WHERE sequencial_categoria_pedido = 1; DELETE FROM erp_fis.cte_pedido;
DELETE FROM erp_mat.estado; DELETE FROM erp_fis.modalidade_frete_nfe; DELETE FROM erp_ven.setor_entrega;
DELETE FROM erp_ven.tipo_operacao_transp;
INSERT INTO erp_ven.parametros (codigo_empresa) VALUES (1);
INSERT INTO erp_fin.cliente (codigo_cliente, razao_social) VALUES (10, 'Mercado Central');
INSERT INTO erp_ven.produto (sequencial_produto, codigo_produto, nome, peso_liquido, codigo_unidade_medida, codigo_unidade_peso) VALUES
  (1, '1234', 'Costela caixa', 10, 'CX', NULL), (2, '77', 'Picanha', 1, 'KG', 'KG');
INSERT INTO erp_ven.romaneio (sequencial_romaneio, codigo_empresa, data_saida, codigo_modalidade_frete) VALUES (500, 1, localtimestamp(0), 0);
INSERT INTO erp_ven.pedido (sequencial_pedido, numero_pedido, codigo_empresa, codigo_cliente, situacao, sequencial_romaneio, data_emissao)
VALUES (123, 9123, 1, 10, 'A', 500, localtimestamp(0)), (124, 9124, 1, 10, 'A', 500, localtimestamp(0));
INSERT INTO erp_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, sequencial_produto, quantidade, quantidade_original,
                                 valor_unitario, tipo_unidade_medida, modo_embarque) VALUES
  (1231, 123, 1, 10, 10, 20, 'U', 'B'), (1232, 123, 2, 50, 50, 30, 'P', 'B'), (1241, 124, 1, 5, 5, 20, 'U', 'B');
)";

class RomaneioTest : public UiDataBaseTest {
protected:
    void SetUp() override
    {
        UiDataBaseTest::SetUp();
        sql(QString::fromUtf8(Cadastro));
        Local("SELECT set_config('erp.no_insert', '0', false), set_config('erp.no_update', '0', false),"
              " set_config('erp.no_delete', '0', false)");
        desk.Q_Romaneio = new TQuery(QStringLiteral("Q_Romaneio"));
        desk.Q_Romaneio->SQL.SetText(QStringLiteral(
            "SELECT r.*, 0 AS notas_fiscais, NULL::timestamp AS data_faturamento,"
            " NULL::varchar AS razao_social, NULL::varchar AS veiculo_descricao,"
            " NULL::numeric AS capacidade_carga, NULL::varchar AS motorista_nome, NULL::varchar AS entregador_nome,"
            " NULL::varchar AS entregador_nome2, NULL::bigint AS id_cte_pedido, NULL::varchar AS polyline_roteirizador,"
            " NULL::integer AS nota_entrada, NULL::timestamp AS data_emissao, NULL::varchar AS descricao_setor_entrega,"
            " (SELECT pr.codigo_produto FROM erp_ven.produto pr WHERE pr.sequencial_produto = r.sq_produto_predominante) AS codigo_produto,"
            " (SELECT pr.nome FROM erp_ven.produto pr WHERE pr.sequencial_produto = r.sq_produto_predominante) AS desc_produto,"
            " (SELECT e.cep FROM erp_fis.empresa e WHERE e.codigo_empresa = r.codigo_empresa) AS produto_predominante_cep"
            " FROM erp_ven.romaneio r WHERE r.sequencial_romaneio = :R"));
        upd = std::make_unique<TUpdateSQL>();
        upd->SQL(ukModify).SetText(QStringLiteral(
            "UPDATE erp_ven.romaneio SET numero_lacre = :NUMERO_LACRE, horario_lacre = :HORARIO_LACRE, id_pesagem = :ID_PESAGEM,"
            " placa_veiculo = :PLACA_VEICULO, uf_placa = :UF_PLACA, data_liberacao_faturamento = :DATA_LIBERACAO_FATURAMENTO,"
            " usuario_liberacao_faturamento = :USUARIO_LIBERACAO_FATURAMENTO, sequencial_nota_entrada = :SEQUENCIAL_NOTA_ENTRADA,"
            " sequencial_transportadora = :SEQUENCIAL_TRANSPORTADORA, codigo_veiculo = :CODIGO_VEICULO, codigo_motorista = :CODIGO_MOTORISTA,"
            " codigo_entregador = :CODIGO_ENTREGADOR, codigo_entregador2 = :CODIGO_ENTREGADOR2, quantidade_gancho = :QUANTIDADE_GANCHO,"
            " quantidade_pallet = :QUANTIDADE_PALLET"
            " WHERE sequencial_romaneio = :OLD_SEQUENCIAL_ROMANEIO"));
        desk.Q_Romaneio->SetCachedUpdates(true);
        desk.Q_Romaneio->SetUpdateObject(upd.get());
        desk.DS_Romaneio = new TDataSource(desk.Q_Romaneio);
        desk.codigoEmpresa = 1;
        romaneio::DefineFaturamento(&desk);
    }
    void TearDown() override
    {
        romaneio::DefineFaturamento(nullptr);
        delete desk.DS_Romaneio;
        delete desk.Q_Romaneio;
        upd.reset();
        UiDataBaseTest::TearDown();
    }
    void AbreDesk(qint64 romaneio = 500)
    {
        desk.Q_Romaneio->Close();
        desk.Q_Romaneio->ParamByName(QStringLiteral("R"))->SetAsLargeInt(romaneio);
        desk.Q_Romaneio->Open();
    }
    QVariant sql(const QString &s) { return Local(s); }
    int Conta(const QString &tabelaEFiltro) { return sql(QStringLiteral("SELECT count(*) FROM ") + tabelaEFiltro).toInt(); }

    romaneio::Faturamento desk;
    std::unique_ptr<TUpdateSQL> upd;
};

}  // namespace romaneio::test
