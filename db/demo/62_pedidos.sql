-- Demo: sales orders of company 1. Clients with credit and order limits (one of them a
-- branch of a store network whose head office holds the order limit, one with a day limit), a
-- representative with his product line and minimum order per collection species, a price table
-- with price bands, products sold in boxes and by the kilogram, and a few orders: open, closed,
-- invoiced and cancelled.
INSERT INTO erp_ven.parametros (codigo_empresa) VALUES (1) ON CONFLICT (codigo_empresa) DO NOTHING;
-- Company 1 takes requests for higher credit limits; the demo login and the installation's user
-- may ask for them from the order editor.
UPDATE erp_ven.parametros SET ativar_controle_anali_credito = 1 WHERE codigo_empresa = 1;
INSERT INTO erp_ven.permissao_analise_credito (codigo_empresa, usuario, solicitar_credito)
VALUES (1, 'DEMO', 1), (1, upper(session_user), 1) ON CONFLICT DO NOTHING;

INSERT INTO erp_ven.categoria_pedido (sequencial_categoria_pedido, descricao, bloqueio_por_limite, tolerancia)
VALUES (621, 'Venda Mercado Interno', 1, 10), (622, 'Bonificação', 0, 0)
ON CONFLICT DO NOTHING;
-- A bonus order's category: returning its goods needs no instruction.
UPDATE erp_ven.categoria_pedido SET operacao = 'B' WHERE sequencial_categoria_pedido = 622;

INSERT INTO erp_ven.entidade (id_entidade, codigo_entidade, nome) VALUES
  (6201, 6201, 'Supermercado Boa Mesa'), (6202, 6202, 'Rede Gaúcha Loja Centro'),
  (6203, 6203, 'Rede Gaúcha Loja Norte'), (6204, 6204, 'Rede Gaúcha Matriz'),
  (6205, 6205, 'Açougue do Zé'), (6210, 6210, 'Carlos Representações')
ON CONFLICT DO NOTHING;
-- The head office takes the boning service of the NFS-e demo: its municipal registration.
UPDATE erp_ven.entidade SET inscricao_municipal = '0987654' WHERE id_entidade = 6204;

INSERT INTO erp_fin.situacao_cliente (codigo_situacao_cliente, descricao) VALUES (1, 'Liberado'), (2, 'Em análise')
ON CONFLICT DO NOTHING;

INSERT INTO erp_fin.cliente (codigo_cliente, razao_social, uf, id_entidade, cgc, cgc_matriz, nome_fantazia,
                             codigo_situacao_cliente, tipo_limite_pedido, limite_pedido, limite_credito,
                             bloqueio_limite, exige_inf_pedido_compra_xml)
VALUES (6201, 'Supermercado Boa Mesa Ltda', 'SP', 6201, '45723174000110', NULL, 'Boa Mesa', 1, 'P', 20000, 80000, 1, 1),
       (6202, 'Rede Gaúcha de Alimentos Ltda - Centro', 'RS', 6202, '12345678000357', '12345678000276', 'Gaúcha Centro', 1, 'P', 0, 150000, 1, 0),
       (6203, 'Rede Gaúcha de Alimentos Ltda - Norte', 'RS', 6203, '12345678000438', '12345678000276', 'Gaúcha Norte', 1, 'P', 0, 150000, 1, 0),
       (6204, 'Rede Gaúcha de Alimentos SA', 'RS', 6204, '12345678000276', NULL, 'Gaúcha Matriz', 1, 'P', 50000, 300000, 1, 0),
       (6205, 'José da Silva Açougue ME', 'MG', 6205, '98765432000198', NULL, 'Açougue do Zé', 2, 'D', 3000, 10000, 1, 0)
ON CONFLICT DO NOTHING;
UPDATE erp_fin.cliente SET tipo_pessoa = 'J' WHERE codigo_cliente BETWEEN 6201 AND 6205 AND tipo_pessoa IS NULL;
-- The supermarket of São Paulo and the butcher of Belo Horizonte pay ICMS: each has its state
-- registration, valid by its state's check digits (São Paulo's twelve digits, Minas Gerais's
-- municipality 062, number, order and two digits).
UPDATE erp_fin.cliente SET inscricao_estadual = CASE codigo_cliente WHEN 6201 THEN '145.023.464.003' ELSE '062.307.904/0081' END
 WHERE codigo_cliente IN (6201, 6205) AND inscricao_estadual IS NULL;
-- The three shops of the Porto Alegre food chain are companies that pay ICMS as well: Rio Grande
-- do Sul's ten digits, municipality 096 (Porto Alegre), number and the modulus-11 digit.
UPDATE erp_fin.cliente
   SET inscricao_estadual = CASE codigo_cliente WHEN 6202 THEN '096/0012346' WHEN 6203 THEN '096/0023453' ELSE '096/0034560' END
 WHERE codigo_cliente IN (6202, 6203, 6204) AND inscricao_estadual IS NULL;
-- The clients' postal codes, registered with their towns (the order editor checks the entity's).
INSERT INTO erp_fin.cidade (id_cidade, codigo, descricao, uf, codigo_municipio_ibge) VALUES
  (6201, 6201, 'SAO PAULO', 'SP', 3550308), (6202, 6202, 'PORTO ALEGRE', 'RS', 4314902),
  (6203, 6203, 'BELO HORIZONTE', 'MG', 3106200)
ON CONFLICT (id_cidade) DO NOTHING;
INSERT INTO erp_fin.cep (cep, codigo_cidade) VALUES ('01310-100', 6201), ('90010-150', 6202), ('30110-000', 6203)
ON CONFLICT DO NOTHING;
UPDATE erp_ven.entidade SET cep = CASE id_entidade WHEN 6201 THEN '01310-100' WHEN 6205 THEN '30110-000' ELSE '90010-150' END
 WHERE id_entidade BETWEEN 6201 AND 6205 AND cep IS NULL;
UPDATE erp_fin.cliente SET cep = CASE codigo_cliente WHEN 6201 THEN '01310-100' WHEN 6205 THEN '30110-000' ELSE '90010-150' END
 WHERE codigo_cliente BETWEEN 6201 AND 6205 AND cep IS NULL;
-- Their addresses, as their invoices and duplicatas carry them.
UPDATE erp_fin.cliente c
   SET endereco = a.endereco, numero = a.numero, bairro = a.bairro, cidade = a.cidade, codigo_cidade = a.codigo_cidade
  FROM (VALUES (6201, 'Avenida Paulista', '1578', 'Bela Vista', 'São Paulo', 6201),
               (6202, 'Rua dos Andradas', '1001', 'Centro Histórico', 'Porto Alegre', 6202),
               (6203, 'Avenida Assis Brasil', '3500', 'Jardim Lindóia', 'Porto Alegre', 6202),
               (6204, 'Avenida Borges de Medeiros', '2105', 'Praia de Belas', 'Porto Alegre', 6202),
               (6205, 'Rua da Bahia', '905', 'Centro', 'Belo Horizonte', 6203))
       a (cliente, endereco, numero, bairro, cidade, codigo_cidade)
 WHERE c.codigo_cliente = a.cliente AND c.endereco IS NULL;
-- The clients' sales region, served by representative 621 (entity 6210) and the demo login: an
-- order typed for them passes the editor's region and representative checks.
INSERT INTO erp_fin.regiao_venda (sequencial_regiao_venda, nome) VALUES (621, 'Sul e Sudeste') ON CONFLICT DO NOTHING;
UPDATE erp_fin.cliente SET sequencial_regiao_venda = 621
 WHERE codigo_cliente BETWEEN 6201 AND 6205 AND sequencial_regiao_venda IS NULL;
INSERT INTO erp_fin.regiao_representante (sequencial_regiao_venda, codigo_entidade) VALUES (621, 6210) ON CONFLICT DO NOTHING;
-- The region is the demo login's and that of the database user loading the demo (the build's own user,
-- who runs scripts/demo unless ERP_DB_USER says otherwise).
INSERT INTO erp_fin.regiao_usuario (usuario, sequencial_regiao_venda) VALUES ('DEMO', 621), (upper(session_user), 621)
ON CONFLICT DO NOTHING;
INSERT INTO erp_fin.cliente_representante (codigo_cliente, codigo_representante)
SELECT c, 621 FROM generate_series(6201, 6205) c
 WHERE NOT EXISTS (SELECT 1 FROM erp_fin.cliente_representante r WHERE r.codigo_cliente = c AND r.codigo_representante = 621);

-- The representative's entity, so that its code typed in an order finds him.
INSERT INTO erp_fin.representante (codigo_representante, razao_social, codigo_entidade, id_entidade, fantasia, tipo_agente,
                                   venda_padrao)
VALUES (621, 'Carlos Representações Ltda', 6210, 6210, 'Carlos', 'A', 'VD') ON CONFLICT DO NOTHING;
INSERT INTO erp_ven.linha_representante VALUES (621, 1), (621, 2) ON CONFLICT DO NOTHING;

-- The beef leaves from the plant's cold store (6201, 82_notas_avulsas_nfe.sql).
INSERT INTO erp_mat.material (codigo_material, descricao, tipo_material, codigo_almoxarifado)
VALUES (6201, 'Carne bovina resfriada', 'P', 6201), (6202, 'Embutidos', 'P', NULL) ON CONFLICT DO NOTHING;
-- Fiscal classifications (NCM) the products' NF-e items carry, with their PIS/COFINS: the meat
-- sold at rate zero (CST 06, Lei 10.925/2004).
INSERT INTO erp_fis.classificacao_fiscal (id_classificacao_fiscal, codigo_ncm, descricao, codigo_situacao_pis_cofins, aliquota_pis,
                                          aliquota_cofins)
VALUES (6201, '0201.20.20', 'Carnes de bovino com osso, frescas ou refrigeradas', '06', 0, 0),
       (6202, '0201.30.00', 'Carnes desossadas de bovino, frescas ou refrigeradas', '06', 0, 0),
       (6203, '1601.00.00', 'Enchidos e produtos semelhantes, de carne', '06', 0, 0)
ON CONFLICT DO NOTHING;
-- Their ICMS groups (6201 beef, 6202 sausages: nfe_grupos_icms.sql).
INSERT INTO erp_ven.produto (sequencial_produto, codigo_produto, nome, sequencial_linha, codigo_material, peso_liquido,
                             quantidade_embalagem, codigo_unidade_medida, codigo_unidade_peso, id_classificacao_fiscal,
                             sequencial_grupo_icms)
VALUES (6201, '10101', 'Costela bovina em caixa 18 kg', 1, 6201, 18, 1, 'CX', 'KG', 6201, 6201),
       (6202, '10102', 'Picanha bovina resfriada', 1, 6201, 1, 1, 'KG', 'KG', 6202, 6201),
       (6203, '10103', 'Contrafilé bovino resfriado', 1, 6201, 1, 1, 'KG', 'KG', 6202, 6201),
       (6204, '20101', 'Linguiça toscana caixa 10 x 1 kg', 2, 6202, 10, 10, 'CX', NULL, 6203, 6202)
ON CONFLICT DO NOTHING;
-- How each product is shipped: boxes counted and read by the label reader, kilograms weighed.
UPDATE erp_ven.produto SET tipo_unidade_expedicao = CASE WHEN codigo_unidade_medida = 'CX' THEN 'U' ELSE 'P' END,
                           forma_expedicao_padrao = 'L'
 WHERE sequencial_produto BETWEEN 6201 AND 6204 AND tipo_unidade_expedicao IS NULL;

INSERT INTO erp_ven.tabela_preco (sequencial_tabela_preco, numero_tabela, descricao, codigo_empresa, tipo_preco)
VALUES (621, 100, 'Tabela Varejo SP', 1, 'UN'), (622, 200, 'Tabela Atacado RS', 1, 'UN') ON CONFLICT DO NOTHING;
INSERT INTO erp_ven.item_preco (sequencial_tabela_preco, sequencial_produto, preco, preco_minimo, preco_maximo,
                                preco_promocao)
VALUES (621, 6201, 24.90, 22.50, 29.90, NULL), (621, 6202, 69.90, 62.00, 79.90, 65.00),
       (621, 6203, 49.90, 45.00, 56.90, NULL), (621, 6204, 18.50, 16.90, 21.00, NULL),
       (622, 6201, 23.40, 21.00, 27.00, NULL), (622, 6202, 66.00, 60.00, 75.00, NULL),
       (622, 6203, 47.00, 43.00, 54.00, NULL)
ON CONFLICT DO NOTHING;
-- Representative 621 sells on both tables.
INSERT INTO erp_ven.tabela_preco_representante (codigo_representante, sequencial_tabela_preco) VALUES (621, 621), (621, 622)
ON CONFLICT DO NOTHING;

INSERT INTO erp_ven.condicao_pagamento VALUES (621, '28', '28 dias', '28'), (622, '30/60/90', '30/60/90 dias', '30/60/90')
ON CONFLICT DO NOTHING;
-- Clients in situation 1 buy on 28 days (the condition the order editor then proposes).
INSERT INTO erp_fin.condicao_situacao (codigo_situacao_cliente, sequencial_condicao_pagamento, codigo_empresa)
VALUES (1, 621, 1) ON CONFLICT DO NOTHING;
INSERT INTO erp_fin.especie_cobranca (id_especie_cobranca, descricao, tipo, tipo_integracao_api)
VALUES (621, 'Boleto Bancário', 'BL', 0), (622, 'Cartão de Crédito (link)', 'CT', 1) ON CONFLICT DO NOTHING;
-- The orders' collection species is a registered boleto of the Bradesco collection account: the
-- billed titles carry its title species, commitment and bank, so finance sees them in "Títulos a
-- Receber" and prints their boletos (the account is homologated for the species, 80_faturamento.sql).
UPDATE erp_fin.especie_cobranca
   SET tipo = 'CO', codigo_banco = 237, codigo_empenho = 3101, sequencial_especie_titulo = 1, cobranca_registrada = 1
 WHERE id_especie_cobranca = 621;
INSERT INTO erp_fin.especie_cobranca_repres VALUES (621, 621, 500), (621, 622, 0) ON CONFLICT DO NOTHING;


INSERT INTO erp_ven.pedido (sequencial_pedido, numero_pedido, codigo_empresa, codigo_cliente, codigo_entidade_cliente,
                            codigo_representante, codigo_entidade_representante, sequencial_categoria_pedido,
                            sequencial_tabela_preco, sequencial_condicao_pagamento, id_especie_cobranca, situacao,
                            fechado, data_emissao, data_entrega, pedido_cliente, distribuicao_rede)
VALUES (62001, 62001, 1, 6201, 6201, 621, 6210, 621, 621, 621, 621, 'E', 0, localtimestamp(0), NULL, 'OC-7781', 0),
       (62002, 62002, 1, 6202, 6202, 621, 6210, 621, 622, 622, 621, 'E', 1, localtimestamp(0), current_date + 2, 'S/N', 1),
       (62003, 62003, 1, 6205, 6205, 621, 6210, 621, 621, 621, 621, 'F', 1, localtimestamp(0) - interval '3 days', NULL, 'S/N', 0),
       (62004, 62004, 1, 6201, 6201, 621, 6210, 621, 621, 621, 622, 'C', 1, localtimestamp(0) - interval '1 day', NULL, 'OC-7702', 0)
ON CONFLICT DO NOTHING;
INSERT INTO erp_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, sequencial_produto, quantidade,
                                 quantidade_original, valor_unitario, valor_unitario_tabela, tipo_unidade_medida,
                                 modo_embarque)
VALUES (620011, 62001, 6201, 12, 12, 24.90, 22.50, 'U', 'L'),
       (620012, 62001, 6202, 35.750, 35.750, 68.50, 62.00, 'P', 'L'),
       (620013, 62001, 6204, 20, 20, 18.50, 16.90, 'U', 'L'),
       (620021, 62002, 6201, 40, 40, 23.40, 21.00, 'U', 'L'),
       (620022, 62002, 6203, 120.500, 120.500, 47.00, 43.00, 'P', 'L'),
       (620031, 62003, 6203, 18.250, 18.250, 49.90, 45.00, 'P', 'B'),
       (620041, 62004, 6202, 10, 10, 69.90, 62.00, 'P', 'L')
ON CONFLICT DO NOTHING;
INSERT INTO erp_ven.pedido_distribuicao_rede (id_pedido_distribuicao_rede, sequencial_item_pedido, codigo_cliente_1,
                                              codigo_cliente_2, quantidade_1, quantidade_2)
VALUES (62001, 620021, 6202, 6203, 25, 15), (62002, 620022, 6202, 6203, 70.5, 50)
ON CONFLICT DO NOTHING;
-- The orders are of their clients' sales region, as the order editor gives them: the order list
-- shows them to the users of that region.
UPDATE erp_ven.pedido SET sequencial_regiao_venda = 621
 WHERE sequencial_pedido BETWEEN 62001 AND 62004 AND sequencial_regiao_venda IS NULL;
SELECT setval('erp_ven.sq_pedido', greatest((SELECT max(sequencial_pedido) FROM erp_ven.pedido), 1));
SELECT setval('erp_ven.sq_item_pedido', greatest((SELECT max(sequencial_item_pedido) FROM erp_ven.item_pedido), 1));
SELECT setval('erp_ven.sq_pedido_distribuicao_rede',
              greatest((SELECT max(id_pedido_distribuicao_rede) FROM erp_ven.pedido_distribuicao_rede), 1));
