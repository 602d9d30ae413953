-- Demo: a load list of today shipped from the warehouse by a carrier that issues its own MDF-e,
-- waiting for its plate and seal. Its warehouse return file has been read without divergences,
-- so the closing form shows its transport data (toll vouchers, freight payment) and the orders of
-- the storage shipment. One approved order of the supermarket (62_pedidos.sql), an indirect
-- export sold from a batch-formation shipment, rides on it: the closing form lists the shipments
-- that formed the batch and the item editor the incoming invoices exported. The load list is
-- listed last on the billing desk (the latest hour of the day). Its goods are to be distributed
-- by hand into invoices (the company distributes neither by quantity nor by weight).
INSERT INTO erp_ven.categoria_pedido (sequencial_categoria_pedido, descricao, sub_operacao, venda_exportacao_indireta,
                                      venda_exportacao_lote)
VALUES (9910, 'Exportação Indireta (formação de lote)', 'EXP', 1, 1)
ON CONFLICT DO NOTHING;
INSERT INTO erp_ven.categoria_pedido_representante (sequencial_categoria_pedido, codigo_representante) VALUES (9910, 621)
ON CONFLICT DO NOTHING;
INSERT INTO erp_ven.entidade (id_entidade, codigo_entidade, nome, ativa)
VALUES (9910, 9910, 'Transportes Armazém Frio Ltda', 1) ON CONFLICT DO NOTHING;
INSERT INTO erp_ven.transportadora (sequencial_transportadora, razao_social, cgc, gerar_conhecimento_transporte,
                                    mdfe_gerar, gera_mdfe_automatico, uf, id_entidade)
VALUES (9910, 'Transportes Armazém Frio Ltda', '08434283000191', 0, 1, 1, 'RS', 9910)
ON CONFLICT (sequencial_transportadora) DO NOTHING;

INSERT INTO erp_ven.romaneio (sequencial_romaneio, codigo_empresa, data, codigo_modalidade_frete, sequencial_transportadora,
                              local_expedicao, arquivo_importado, distribuir, observacoes)
VALUES (9910, 1, current_date + time '23:50', 0, 9910, 'A', convert_to('RETORNO ARMAZEM 9910', 'UTF8'), 'C',
        'Expedição pelo armazém')
ON CONFLICT DO NOTHING;

INSERT INTO erp_ven.pedido (sequencial_pedido, numero_pedido, codigo_empresa, codigo_cliente, codigo_entidade_cliente,
                            codigo_representante, codigo_entidade_representante, sequencial_categoria_pedido,
                            sequencial_condicao_pagamento, id_especie_cobranca, situacao, fechado, data_emissao,
                            sequencial_romaneio, ordem_carregamento, local_expedicao)
VALUES (99110, 99110, 1, 6201, 6201, 621, 6210, 9910, 621, 621, 'A', 1, current_date, 9910, 1, 'A')
ON CONFLICT DO NOTHING;
INSERT INTO erp_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, sequencial_produto, quantidade,
                                 quantidade_original, valor_unitario, tipo_unidade_medida)
VALUES (991101, 99110, 6201, 10, 10, 24.90, 'U')
ON CONFLICT DO NOTHING;

-- An open order of the same kind, typed two months ago and on no load list yet: its item, in
-- kilograms, names the incoming invoice (70_notas_entrada.sql) of all the goods it exports.
INSERT INTO erp_ven.pedido (sequencial_pedido, numero_pedido, codigo_empresa, codigo_cliente, codigo_entidade_cliente,
                            codigo_representante, codigo_entidade_representante, sequencial_categoria_pedido,
                            sequencial_tabela_preco, sequencial_condicao_pagamento, id_especie_cobranca, situacao, fechado,
                            data_emissao, pedido_cliente, sequencial_regiao_venda)
VALUES (99111, 99111, 1, 6202, 6202, 621, 6210, 9910, 622, 621, 621, 'E', 0, localtimestamp(0) - interval '60 days', 'S/N', 621)
ON CONFLICT DO NOTHING;
INSERT INTO erp_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, sequencial_produto, quantidade,
                                 quantidade_original, valor_unitario, valor_unitario_tabela, tipo_unidade_medida, modo_embarque)
VALUES (991111, 99111, 6203, 120.500, 120.500, 47.00, 43.00, 'P', 'B')
ON CONFLICT DO NOTHING;
INSERT INTO erp_ven.item_pedido_exportacao (id_item_pedido_exportacao, sequencial_item_pedido, sequencial_nota_entrada,
                                            codigo_material, quantidade_exportada, numero_re)
VALUES (99110, 991111, 70001, 6201, 120.500, '260000991100')
ON CONFLICT DO NOTHING;

-- The freight contract of the load list with the carrier: 1.500,00 on term, 500,00 in advance
-- and one instalment of 1.000,00, paid into the carrier's account at Itaú (50_pagamento_eletronico.sql).
INSERT INTO erp_fis.romaneio_pagamento_frete (id_romaneio_pagamento_frete, sequencial_romaneio, id_responsavel_pagamento,
                                              tipo_pagamento, valor_total_frete, codigo_banco, agencia, digito_agencia,
                                              valor_contrato, valor_adiantamento)
VALUES (99110, 9910, 9910, 1, 1500.00, 341, '1234', '5', 1500.00, 500.00)
ON CONFLICT DO NOTHING;
INSERT INTO erp_fis.rom_componentes_pag_frete (id_rom_componentes_pag_frete, id_romaneio_pagamento_frete, tipo_componente,
                                               valor_componente, descricao)
VALUES (99110, 99110, '01', 1500.00, 'Frete peso')
ON CONFLICT DO NOTHING;
INSERT INTO erp_fis.romaneio_pagamento_prazo (id_romaneio_pagamento_prazo, id_romaneio_pagamento_frete, data_vencimento,
                                              valor_parcela)
VALUES (99110, 99110, current_date + 30, 1000.00)
ON CONFLICT DO NOTHING;

-- The transport operation of these load lists, which their closing asks for while the company
-- integrates its cargo with the multi-CT-e platform.
INSERT INTO erp_ven.tipo_operacao_transp (id_tipo_operacao_transp, codigo_integracao_multicte, descricao)
  VALUES (8801, 'VENDA', 'Venda com frete contratado') ON CONFLICT DO NOTHING;
UPDATE erp_ven.romaneio SET id_tipo_operacao_transp = 8801
 WHERE sequencial_romaneio IN (9910) AND id_tipo_operacao_transp IS NULL;
