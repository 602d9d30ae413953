-- Demo: the branch (company 2, a meat packer as well) distributes its load lists to marchant
-- clients by quantity. Load list 9911 of today, waiting for its plate and seal, is to be
-- distributed: one approved order of the supermarket (62_pedidos.sql) rides on it.
INSERT INTO erp_ven.parametros (codigo_empresa, distribuicao_marchant) VALUES (2, 'A')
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
