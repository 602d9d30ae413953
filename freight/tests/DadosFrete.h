#pragma once
// The freight tests' small world: company 1 (a carrier of its own goods, in CHAPECO/SC) with its
// freight parameters, its own entity (100) and a client entity (200, CURITIBA/PR), the towns, a
// cargo nature, a price code, an outgoing CFOP, and load list 50 with two billed invoices (1001 of
// 1200.5 kg, 1002 of 800 kg) and a cancelled one (1003).
#include <QString>

namespace frete::teste {

inline const char *const kDados = R"SQL(
DELETE FROM erp_pec.frete_ctrc_documento; DELETE FROM erp_pec.frete_ctrc_nota; DELETE FROM erp_pec.item_manifesto_carga;
DELETE FROM erp_pec.manifesto_carga; DELETE FROM erp_pec.frete_ctrc; DELETE FROM erp_mat.numero_nfe;
DELETE FROM erp_ven.item_saida_produto; DELETE FROM erp_mat.nota_saida; DELETE FROM erp_ven.romaneio;
DELETE FROM erp_ven.parametros; DELETE FROM erp_mat.fornecedor; DELETE FROM erp_fin.cliente; DELETE FROM erp_ven.entidade;
DELETE FROM erp_fin.cep; DELETE FROM erp_fin.cidade; DELETE FROM erp_pec.natureza_carga; DELETE FROM erp_pec.preco_frete;
DELETE FROM erp_mat.natureza_operacao; DELETE FROM erp.config_erp; DELETE FROM erp_fis.empresa;
INSERT INTO erp_fis.empresa (codigo_empresa, razao_social, cnpj, cidade, uf)
  VALUES (1, 'TRANSPORTES TESTE LTDA', '11222333000181', 'CHAPECO', 'SC'),
         (2, 'FILIAL TESTE LTDA', '11222333000262', 'CURITIBA', 'PR');
INSERT INTO erp_fin.cidade (id_cidade, descricao, uf) VALUES (10, 'CHAPECO', 'SC'), (20, 'CURITIBA', 'PR');
INSERT INTO erp_fin.cep (cep, codigo_cidade) VALUES ('89800-000', 10), ('80000-000', 20);
INSERT INTO erp_ven.entidade (id_entidade, nome, cpf_cnpj, endereco, numero, cidade, uf, rg_inscricao, tipo_entidade)
  VALUES (100, 'TRANSPORTES TESTE LTDA', '11.222.333/0001-81', 'RUA DAS PALMEIRAS', '100', 'CHAPECO', 'SC', '250000001', 'J'),
         (200, 'MERCADO CLIENTE LTDA', '99.888.777/0001-66', 'AV BRASIL', '2000', 'CURITIBA', 'PR', '9012345678', 'J'),
         (300, 'FILIAL TESTE LTDA', '11.222.333/0002-62', 'RUA XV', '15', 'CURITIBA', 'PR', '9000000001', 'J');
INSERT INTO erp_fin.cliente (codigo_cliente, razao_social, uf, id_entidade, cep)
  VALUES (500, 'MERCADO CLIENTE LTDA', 'PR', 200, '80000-000'), (501, 'TRANSPORTES TESTE LTDA', 'SC', 100, '89800-000');
INSERT INTO erp_mat.fornecedor (codigo_fornecedor, razao_social, id_entidade) VALUES (7, 'TRANSPORTES TESTE LTDA', 100);
INSERT INTO erp_ven.parametros (codigo_empresa, fornecedor_frete, fornecedor_titulo_frete, observacao_ctrc, icms_pago_tomador,
                                controla_ctrc_empresa, utiliza_cte, identificacao_ambiente_cte)
  VALUES (1, 7, 7, 'MERCADORIA SEGURADA', 0, 1, 0, 2);
INSERT INTO erp_pec.natureza_carga (id_natureza_carga, descricao) VALUES (1, 'CARNE BOVINA');
INSERT INTO erp_pec.preco_frete (id_preco_frete, codigo_empresa, complemento_cidade, tipo_frete, valor_frete, valor_pedagio)
  VALUES (3, 1, 'CURITIBA', 1, 85.37, 12.5);
INSERT INTO erp_mat.natureza_operacao (codigo_natureza_operacao, tipo_natureza, descricao, operacao)
  VALUES (6352, 'S', 'PRESTACAO DE SERVICO DE TRANSPORTE', 'S');
INSERT INTO erp.config_erp (gerar_titulo_frete_ctrc) VALUES (0);
INSERT INTO erp_ven.romaneio (sequencial_romaneio, codigo_empresa, placa_veiculo, uf_placa, frete)
  VALUES (50, 1, 'ABC1D23', 'SC', 'E');
INSERT INTO erp_mat.nota_saida (sequencial_nota_saida, codigo_empresa, nota_saida, serie, situacao, sequencial_romaneio,
                                codigo_cliente, valor_total, peso_bruto, sequencial_pedido, data_emissao)
  VALUES (1001, 1, 4501, '1', 'I', 50, 500, 15000.00, 1200.5, 9001, '2026-12-17'),
         (1002, 1, 4502, '1', 'I', 50, 500, 9000.00, 800, 9002, '2026-12-17'),
         (1003, 1, 4503, '1', 'C', 50, 500, 100.00, 300, 9003, '2026-12-17');
INSERT INTO erp_ven.item_saida_produto (id_item_saida_produto, sequencial_nota_saida, quantidade, peso)
  VALUES (1, 1001, 60, 1200.5), (2, 1002, 40, 800), (3, 1003, 10, 300);
SELECT erp.pkg_erp__set_empresa(1);
SELECT setval('erp_pec.sq_frete_ctrc', 100); SELECT setval('erp_pec.sq_frete_ctrc_nota', 100);
)SQL";

// A pending bill of company 1 from entity 100 to entity 200 (invoice 1001), key `id`, number `numero`.
inline QString FretePendente(int id, int numero, const QString &extra = {})
{
    return QStringLiteral(
               "INSERT INTO erp_pec.frete_ctrc (id_frete_ctrc, codigo_empresa, numero_ctrc, serie, data_emissao, situacao,"
               " id_entidade_remetente, id_entidade_destinatario, quempaga, id_cidade_coleta, id_cidade_entrega,"
               " id_natureza_carga, sequencial_nota_saida, peso_frete, valor_subtotal, valor_total, base_calculo,"
               " codigo_natureza_operacao, liberado, situacao_cte)"
               " VALUES (%1, 1, %2, 'U', date_trunc('day', localtimestamp), 'P', 100, 200, 1, 10, 20, 1, 1001,"
               " 1200.5, 102.49, 102.49, 102.49, 6352, 0, 'D'); %3")
        .arg(id)
        .arg(numero)
        .arg(extra);
}

}  // namespace frete::teste
