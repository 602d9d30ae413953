#pragma once
// The multi-CT-e tests' small world: company 1 (CHAPECO/SC) with its MultiCTe API (address set by
// the test, token "TK-SEGREDO-123", branch 12) and the seven logged resources; carrier 30 with its
// entity; driver 40; load list 70 with a tractor and two trailers of the fleet, and three
// authorized invoices (5001, 5002, 5003) of orders 9101, 9102, 9103, each with one chilled item.
#include <QString>

namespace frete::teste {

inline const char *const kDadosMultiCTe = R"SQL(
DELETE FROM erp_ven.item_multicte; DELETE FROM erp_ven.romaneio_multicte; DELETE FROM erp_mat.integracao_log;
DELETE FROM erp_mat.integracao_recurso; DELETE FROM erp_mat.integracao_api;
DELETE FROM erp_nfe.item_nota; DELETE FROM erp_mat.nota_saida; DELETE FROM erp_nfe.nota_fiscal; DELETE FROM erp_ven.pedido;
DELETE FROM erp_ven.romaneio; DELETE FROM erp_ven.parametros; DELETE FROM erp_ven.transportadora;
DELETE FROM erp_rh.funcionario; DELETE FROM erp_ven.entidade; DELETE FROM erp_fin.cep; DELETE FROM erp_fin.cidade;
DELETE FROM erp_fro.equipamento; DELETE FROM erp_fro.tipo_frota; DELETE FROM erp_ven.tipo_operacao_transp;
DELETE FROM erp_ven.produto; DELETE FROM erp_mat.material; DELETE FROM erp_mat.grupo; DELETE FROM erp_ven.tipo_conservacao;
DELETE FROM erp_fis.modelo_documento_efd; DELETE FROM erp_fis.empresa;
INSERT INTO erp_fis.empresa (codigo_empresa, razao_social, nome_fantasia, cnpj, inscricao_estadual, endereco, numero, bairro,
                             cep, cidade, uf, tipo_pessoa)
  VALUES (1, 'FRIGORIFICO TESTE LTDA', 'FRIGO TESTE', '11222333000181', '250000001', 'RUA DAS PALMEIRAS', '100', 'CENTRO',
          '89800-000', 'CHAPECO', 'SC', 'J');
INSERT INTO erp_fin.cidade (id_cidade, descricao, uf, codigo_municipio_ibge)
  VALUES (10, 'CHAPECO', 'SC', 4204202), (20, 'CURITIBA', 'PR', 4106902);
INSERT INTO erp_fin.cep (cep, codigo_cidade) VALUES ('89800-000', 10), ('80000-000', 20);
INSERT INTO erp_ven.entidade (id_entidade, nome, fantasia, cpf_cnpj, cep)
  VALUES (400, 'TRANSPORTADORA RAPIDA LTDA', 'RAPIDA', '55666777000199', '80000-000'),
         (410, 'JOAO MOTORISTA', NULL, '12345678909', NULL);
INSERT INTO erp_ven.transportadora (sequencial_transportadora, razao_social, id_entidade, cgc, endereco, numero, bairro, cep,
                                    inscricao_estadual, rntrc, liberacao_pagamento, uf)
  VALUES (30, 'TRANSPORTADORA RAPIDA LTDA', 400, '55666777000199', 'AV DAS TORRES', '500', 'BOQUEIRAO', '80000-000',
          '9012345678', '12345678', 1, 'SC');
INSERT INTO erp_rh.funcionario (codigo_funcionario, nome, id_entidade) VALUES (40, 'JOAO MOTORISTA', 410);
INSERT INTO erp_fro.tipo_frota (codigo_tipo, descricao) VALUES (1, 'CAVALO 6X2'), (2, 'CARRETA FRIGORIFICA'), (3, 'CARRETA 3 EIXOS');
INSERT INTO erp_fro.equipamento (codigo_equipamento, descricao, numero_placa, capacidade_carga, codigo_tipo, rntrc, renavam,
                                 tipo_rodado, tipo_carroceria)
  VALUES (1, 'CAVALO', 'ABC-1D23', 27000, 1, '12345678', '00987654321', '03', NULL),
         (2, 'CARRETA', 'XYZ9E87', 25000, 2, '87654321', '11111111111', NULL, '02'),
         (3, 'CARRETA 2', 'QWE 4R56', 30000, 3, '87654322', '22222222222', NULL, '05');
INSERT INTO erp_ven.tipo_operacao_transp (id_tipo_operacao_transp, codigo_integracao_multicte, descricao)
  VALUES (5, 'VENDA', 'VENDA FOB');
INSERT INTO erp_mat.integracao_api (id_integracao_api, nome, url, token) VALUES (3, 'MULTICTE', 'http://x', 'TK-SEGREDO-123');
INSERT INTO erp_mat.integracao_recurso (id_integracao_recurso, id_integracao_api, nome_recurso)
  VALUES (31, 3, 'AdicionarCarga'), (32, 3, 'EnviarArquivoXMLNFe'), (33, 3, 'IntegrarNotasFiscais'),
         (34, 3, 'BuscarCTesPorCarga'), (35, 3, 'BuscarMDFesPorCarga'), (36, 3, 'SolicitarCancelamentoDaCarga'),
         (37, 3, 'ConsultarDetalhesCancelamentoDaCarga');
INSERT INTO erp_ven.parametros (codigo_empresa, codigo_filial_integ_multi_cte, id_integracao_api_multi_cte)
  VALUES (1, '12', 3);
INSERT INTO erp_ven.romaneio (sequencial_romaneio, codigo_empresa, placa_veiculo, placa_carreta, placa_carreta2, uf_placa,
                              sequencial_transportadora, codigo_motorista, tipo_transporte, km_inicial, km_final,
                              id_tipo_operacao_transp)
  VALUES (70, 1, 'ABC 1D23', 'XYZ-9E87', 'QWE4R56', 'SC', 30, 40, 'TE', 1000, 1350, 5);
INSERT INTO erp_ven.tipo_conservacao (id_tipo_conservacao, descricao) VALUES (1, 'Resfriado'), (2, 'CONGELADO');
INSERT INTO erp_mat.grupo (codigo_familia, codigo_grupo, descricao) VALUES (1, 2, 'CORTES BOVINOS');
INSERT INTO erp_mat.material (codigo_material, descricao, peso_liquido, peso_bruto, codigo_familia, codigo_grupo)
  VALUES (600, 'PICANHA', 1, 1.05, 1, 2);
INSERT INTO erp_ven.produto (sequencial_produto, codigo_produto, nome, codigo_material, id_tipo_conservacao)
  VALUES (60, 1010, 'PICANHA RESFRIADA', 600, 1);
INSERT INTO erp_fis.modelo_documento_efd (id_modelo_documento_efd, codigo, descricao) VALUES (55, '55', 'NF-e');
INSERT INTO erp_ven.pedido (sequencial_pedido, numero_pedido, codigo_empresa, sequencial_romaneio, ordem_carregamento)
  SELECT 9100 + n, 9100 + n, 1, 70, n FROM generate_series(1, 3) n;
INSERT INTO erp_nfe.nota_fiscal (id_nota_fiscal, situacao, numero_documento, serie, especie, codigo_empresa,
                                 id_modelo_documento_efd, id_entidade_dest, nome_dest, dest_documento, dest_logradouro,
                                 dest_numero, dest_bairro, dest_cep, dest_codigo_municipio, dest_municipio, dest_ie,
                                 dest_codigo_pais, valor_total, peso_bruto, peso_liquido, arquivo_nfe)
  SELECT 3000 + n, 'A', 5000 + n, '1', 'NFE', 1, 55, 200, 'MERCADO CLIENTE LTDA', '99888777000166', ' AV BRASIL ', '2000',
         'CENTRO', '80000000', '4106902', 'CURITIBA', '9012345670', '1058', 2995.00, 1200.5, 1150.25,
         '<nfeProc versao="4.00"><nNF>' || (5000 + n) || '</nNF><xNome>Açougue</xNome></nfeProc>'
    FROM generate_series(1, 3) n;
INSERT INTO erp_mat.nota_saida (sequencial_nota_saida, codigo_empresa, id_nota_fiscal, sequencial_pedido, situacao,
                                nota_saida, serie, sequencial_romaneio, valor_total)
  SELECT 2000 + n, 1, 3000 + n, 9100 + n, 'I', 5000 + n, '1', 70, 2995.00 FROM generate_series(1, 3) n;
INSERT INTO erp_nfe.item_nota (id_item_nota, id_nota_fiscal, numero_item, sequencial_produto, codigo_produto, descricao,
                               quantidade, unidade_medida, valor_unitario)
  SELECT 4000 + n, 3000 + n, 1, 60, '1010', 'PICANHA RESFRIADA', 50, 'KG', 59.9 FROM generate_series(1, 3) n;
SELECT setval('erp_ven.sq_item_multicte', 100); SELECT setval('erp_ven.sq_romaneio_multicte', 100);
)SQL";

}  // namespace frete::teste
