-- Demo: an open order of the northern store of the Rede Gaúcha network (62_pedidos.sql), typed two
-- months ago, whose boxes are split among the network's stores: the order editor's page
-- "Distribuição Rede" and its chooser of destination stores.
INSERT INTO erp_ven.pedido (sequencial_pedido, numero_pedido, codigo_empresa, codigo_cliente, codigo_entidade_cliente,
                            codigo_representante, codigo_entidade_representante, sequencial_categoria_pedido,
                            sequencial_tabela_preco, sequencial_condicao_pagamento, id_especie_cobranca, situacao, fechado,
                            data_emissao, pedido_cliente, distribuicao_rede, sequencial_regiao_venda)
VALUES (99112, 99112, 1, 6203, 6203, 621, 6210, 621, 622, 621, 621, 'E', 0, localtimestamp(0) - interval '60 days', 'S/N', 1, 621)
ON CONFLICT DO NOTHING;
INSERT INTO erp_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, sequencial_produto, quantidade,
                                 quantidade_original, valor_unitario, valor_unitario_tabela, tipo_unidade_medida, modo_embarque)
VALUES (991121, 99112, 6201, 40, 40, 23.40, 21.00, 'U', 'L')
ON CONFLICT DO NOTHING;
INSERT INTO erp_ven.pedido_distribuicao_rede (id_pedido_distribuicao_rede, sequencial_item_pedido, codigo_cliente_1,
                                              codigo_cliente_2, quantidade_1, quantidade_2)
VALUES (99112, 991121, 6202, 6203, 25, 15)
ON CONFLICT DO NOTHING;
