-- Demo: the branch (company 2, a meat packer as well) distributes its load lists to marchant
-- clients by quantity, cuts from its orders what stock does not cover and loads its trucks by
-- loading order. Load list 9911 of today,
-- waiting for its plate and seal, is to be distributed: one approved order of the supermarket
-- (62_pedidos.sql) rides on it. An open order of the Centro store, typed two months ago and on no
-- load list yet, is where its cuts are made.
INSERT INTO erp_ven.parametros (codigo_empresa, distribuicao_marchant, corte_automatico_pedido, utiliza_ordem_carregamento)
VALUES (2, 'A', 1, 1)
ON CONFLICT (codigo_empresa) DO NOTHING;

INSERT INTO erp_ven.romaneio (sequencial_romaneio, codigo_empresa, data, codigo_modalidade_frete, distribuir, observacoes)
VALUES (9911, 2, current_date + time '23:55', 9, 'C', 'Distribuição aos marchantes')
ON CONFLICT DO NOTHING;
INSERT INTO erp_ven.pedido (sequencial_pedido, numero_pedido, codigo_empresa, codigo_cliente, codigo_entidade_cliente,
                            codigo_representante, codigo_entidade_representante, sequencial_categoria_pedido,
                            sequencial_condicao_pagamento, id_especie_cobranca, situacao, fechado, data_emissao,
                            sequencial_romaneio, ordem_carregamento)
VALUES (99113, 99113, 2, 6201, 6201, 621, 6210, 621, 621, 621, 'A', 1, current_date, 9911, 1)
ON CONFLICT DO NOTHING;
INSERT INTO erp_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, sequencial_produto, quantidade,
                                 quantidade_original, valor_unitario, tipo_unidade_medida)
VALUES (991131, 99113, 6201, 10, 10, 24.90, 'U')
ON CONFLICT DO NOTHING;

INSERT INTO erp_ven.pedido (sequencial_pedido, numero_pedido, codigo_empresa, codigo_cliente, codigo_entidade_cliente,
                            codigo_representante, codigo_entidade_representante, sequencial_categoria_pedido,
                            sequencial_tabela_preco, sequencial_condicao_pagamento, id_especie_cobranca, situacao, fechado,
                            data_emissao, pedido_cliente, sequencial_regiao_venda)
VALUES (99114, 99114, 2, 6202, 6202, 621, 6210, 621, 622, 621, 621, 'E', 0, localtimestamp(0) - interval '60 days', 'S/N', 621)
ON CONFLICT DO NOTHING;
INSERT INTO erp_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, sequencial_produto, quantidade,
                                 quantidade_original, valor_unitario, valor_unitario_tabela, tipo_unidade_medida, modo_embarque)
VALUES (991141, 99114, 6201, 30, 30, 23.40, 21.00, 'U', 'L')
ON CONFLICT DO NOTHING;

-- Load list 9912 of the branch, sealed and apt to bill, carries a container of the supermarket
-- billed in advance: its billing asks for the invoice issued in advance. The category of its
-- order needs no registry check of the client.
INSERT INTO erp_ven.categoria_pedido (sequencial_categoria_pedido, descricao, consulta_sit_cliente_sefaz)
VALUES (9912, 'Venda em contêiner (faturamento antecipado)', 0)
ON CONFLICT DO NOTHING;
INSERT INTO erp_ven.romaneio (sequencial_romaneio, codigo_empresa, data, codigo_modalidade_frete, numero_lacre, observacoes)
VALUES (9912, 2, current_date + time '23:58', 9, 'LC-99120', 'Contêiner faturado antecipadamente')
ON CONFLICT DO NOTHING;
INSERT INTO erp_ven.pedido (sequencial_pedido, numero_pedido, codigo_empresa, codigo_cliente, codigo_entidade_cliente,
                            codigo_representante, codigo_entidade_representante, sequencial_categoria_pedido,
                            sequencial_condicao_pagamento, id_especie_cobranca, situacao, fechado, data_emissao,
                            sequencial_romaneio, ordem_carregamento)
VALUES (99115, 99115, 2, 6201, 6201, 621, 6210, 9912, 621, 621, 'A', 1, current_date, 9912, 1)
ON CONFLICT DO NOTHING;
INSERT INTO erp_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, sequencial_produto, quantidade,
                                 quantidade_original, valor_unitario, tipo_unidade_medida)
VALUES (991151, 99115, 6201, 10, 10, 24.90, 'U')
ON CONFLICT DO NOTHING;
INSERT INTO erp_ven.container (id_container, sequencial_pedido, numero_container, faturamento_antecipado)
VALUES (99115, 99115, 'MSKU9911500', 1)
ON CONFLICT DO NOTHING;

-- Load list 9913 of the branch, sealed and apt to bill, was weighed on the truck scale: 20 t net
-- against the 100 kg its order shipped, far beyond the branch's tolerance (none), so billing it
-- stops at the weight check until a supervisor releases the difference.
INSERT INTO erp_ven.categoria_pedido (sequencial_categoria_pedido, descricao, consulta_sit_cliente_sefaz)
VALUES (9913, 'Venda pesada na balança', 0)
ON CONFLICT DO NOTHING;
INSERT INTO erp_pec.pesagem (id_pesagem, data_criacao, peso_bruto, tara, data_tara, data_peso_bruto)
VALUES (9913, current_date + time '06:00', 30000, 10000, current_date + time '06:00', current_date + time '22:00')
ON CONFLICT DO NOTHING;
INSERT INTO erp_ven.romaneio (sequencial_romaneio, codigo_empresa, data, codigo_modalidade_frete, numero_lacre, id_pesagem,
                              observacoes)
VALUES (9913, 2, current_date + time '23:59', 9, 'LC-99130', 9913, 'Pesado na balança')
ON CONFLICT DO NOTHING;
INSERT INTO erp_ven.pedido (sequencial_pedido, numero_pedido, codigo_empresa, codigo_cliente, codigo_entidade_cliente,
                            codigo_representante, codigo_entidade_representante, sequencial_categoria_pedido,
                            sequencial_condicao_pagamento, id_especie_cobranca, situacao, fechado, data_emissao,
                            sequencial_romaneio, ordem_carregamento)
VALUES (99116, 99116, 2, 6201, 6201, 621, 6210, 9913, 621, 621, 'A', 1, current_date, 9913, 1)
ON CONFLICT DO NOTHING;
INSERT INTO erp_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, sequencial_produto, quantidade,
                                 quantidade_original, valor_unitario, tipo_unidade_medida, expedido, quantidade_peso)
VALUES (991161, 99116, 6202, 100, 100, 68.50, 'P', 1, 100)
ON CONFLICT DO NOTHING;
