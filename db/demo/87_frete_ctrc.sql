-- Demo: company 1 carries its own goods. Load list 8701 is billed (two invoices to the client
-- "Mercado Serra Azul" in Curitiba, one cancelled), invoice 8701 has its freight bill 87 (pending,
-- with its carried NF-e), invoice 8702 still waits for one: "Gerar CTRC" of the invoiced-notes
-- panel generates it: the company issues its own freight bills (exportacao_frete shows the
-- button on every load list's panel).
INSERT INTO erp.config_erp (calculo_faturamento) SELECT 'METODO_A' WHERE NOT EXISTS (SELECT 1 FROM erp.config_erp);
UPDATE erp.config_erp SET exportacao_frete = 1;
INSERT INTO erp_fin.cidade (id_cidade, descricao, uf) VALUES (8711, 'CHAPECO', 'SC'), (8712, 'CURITIBA', 'PR')
ON CONFLICT DO NOTHING;
INSERT INTO erp_fin.cep (cep, codigo_cidade) VALUES ('89801-000', 8711), ('80010-000', 8712) ON CONFLICT DO NOTHING;
INSERT INTO erp_ven.entidade (id_entidade, nome, cpf_cnpj, endereco, numero, cidade, uf, rg_inscricao, tipo_entidade)
VALUES (8701, 'Frigorífico Demonstração Ltda', '11.222.333/0001-81', 'Rodovia SC-480', '1000', 'CHAPECO', 'SC', '254123457', 'J'),
       (8702, 'Mercado Serra Azul Ltda', '66.777.888/0001-81', 'Av. Sete de Setembro', '700', 'CURITIBA', 'PR', '9087654321', 'J')
ON CONFLICT DO NOTHING;
INSERT INTO erp_fin.cliente (codigo_cliente, razao_social, uf, id_entidade, cep)
VALUES (8701, 'Mercado Serra Azul Ltda', 'PR', 8702, '80010-000') ON CONFLICT DO NOTHING;
UPDATE erp_fin.cliente SET tipo_pessoa = 'J' WHERE codigo_cliente = 8701 AND tipo_pessoa IS NULL;
INSERT INTO erp_mat.fornecedor (codigo_fornecedor, razao_social, id_entidade)
VALUES (8701, 'Frigorífico Demonstração Ltda', 8701) ON CONFLICT DO NOTHING;
INSERT INTO erp_ven.parametros (codigo_empresa) VALUES (1) ON CONFLICT (codigo_empresa) DO NOTHING;
UPDATE erp_ven.parametros SET fornecedor_frete = 8701, fornecedor_titulo_frete = 8701,
       observacao_ctrc = 'MERCADORIA TRANSPORTADA SOB REFRIGERACAO', controla_ctrc_empresa = 1, utiliza_cte = 0,
       identificacao_ambiente_cte = 2
 WHERE codigo_empresa = 1;
INSERT INTO erp_pec.natureza_carga (id_natureza_carga, descricao) VALUES (8701, 'CARNE BOVINA RESFRIADA')
ON CONFLICT DO NOTHING;
INSERT INTO erp_pec.preco_frete (id_preco_frete, codigo_empresa, complemento_cidade, tipo_frete, valor_frete, valor_pedagio)
VALUES (8701, 1, 'CURITIBA E REGIAO', 1, 85.37, 42.60) ON CONFLICT DO NOTHING;
INSERT INTO erp_mat.natureza_operacao (codigo_natureza_operacao, tipo_natureza, descricao, operacao)
VALUES (6352, 'S', 'PRESTACAO DE SERVICO DE TRANSPORTE', 'S') ON CONFLICT DO NOTHING;
UPDATE erp_mat.natureza_operacao SET operacao = 'S' WHERE codigo_natureza_operacao = 6352;
INSERT INTO erp_ven.natureza_operacao_frete (uf_origem, uf_destino, codigo_natureza_operacao)
VALUES ('SC', 'PR', 6352) ON CONFLICT DO NOTHING;
INSERT INTO erp_ven.romaneio (sequencial_romaneio, codigo_empresa, data, placa_veiculo, uf_placa, frete)
VALUES (8701, 1, current_date + time '05:00', 'IKR2B31', 'SC', 'E') ON CONFLICT DO NOTHING;
-- The load list's orders (the third one cancelled with its invoice) and what they sold.
INSERT INTO erp_ven.pedido (sequencial_pedido, numero_pedido, codigo_empresa, codigo_cliente, situacao, fechado, data_emissao,
                            data_faturamento, sequencial_romaneio, ordem_carregamento)
VALUES (87011, 87011, 1, 8701, 'F', 1, current_date, current_date, 8701, 1),
       (87012, 87012, 1, 8701, 'F', 1, current_date, current_date, 8701, 2),
       (87013, 87013, 1, 8701, 'C', 1, current_date, current_date, 8701, 3)
ON CONFLICT DO NOTHING;
INSERT INTO erp_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, sequencial_produto, quantidade,
                                 quantidade_original, valor_unitario, tipo_unidade_medida, expedido, quantidade_peso)
VALUES (870111, 87011, 6201, 1250.4, 1250.4, 12.332694, 'P', 1, 1250.4),
       (870121, 87012, 6201, 760.25, 760.25, 11.746337, 'P', 1, 760.25)
ON CONFLICT DO NOTHING;
INSERT INTO erp_mat.nota_saida (sequencial_nota_saida, codigo_empresa, nota_saida, serie, situacao, sequencial_romaneio,
                                sequencial_pedido, codigo_cliente, valor_total, peso_bruto, quantidade_volumes,
                                especie_volumes, data_emissao, id_nota_fiscal)
VALUES (8701, 1, 87001, '1', 'I', 8701, 87011, 8701, 15420.80, 1250.4, 52, 'CAIXAS', localtimestamp(0), 8701),
       (8702, 1, 87002, '1', 'I', 8701, 87012, 8701, 8930.15, 760.25, 31, 'CAIXAS', localtimestamp(0), NULL),
       (8703, 1, 87003, '1', 'C', 8701, 87013, 8701, 410.00, 35, 2, 'CAIXAS', localtimestamp(0), NULL)
ON CONFLICT DO NOTHING;
-- Invoice 8701's authorised NF-e: its access key (state 42, 12/2026, the company's CNPJ, model 55,
-- series 1, number 87001, normal emission, code 00087001; check digit 8 by the modulo-11 rule).
INSERT INTO erp_nfe.nota_fiscal (id_nota_fiscal, situacao, forma_emissao, sequencial_nota, numero_documento, especie, serie,
                                 codigo_empresa, data_emissao, chave_acesso, valor_produtos, valor_total)
VALUES (8701, 'A', 1, 8701, 87001, 'NF', '1', 1, date_trunc('day', localtimestamp(0)) + time '06:00',
        '42261211222333000181550010000870011000870018', 15420.80, 15420.80)
ON CONFLICT DO NOTHING;
UPDATE erp_mat.nota_saida SET id_nota_fiscal = 8701 WHERE sequencial_nota_saida = 8701 AND id_nota_fiscal IS NULL;
INSERT INTO erp_ven.item_saida_produto (id_item_saida_produto, sequencial_nota_saida, quantidade, peso)
VALUES (8701, 8701, 52, 1250.4), (8702, 8702, 31, 760.25), (8703, 8703, 2, 35) ON CONFLICT DO NOTHING;
INSERT INTO erp_pec.frete_ctrc (id_frete_ctrc, codigo_empresa, numero_ctrc, serie, data_emissao, data_retorno, situacao,
       id_entidade_remetente, id_entidade_destinatario, endereco_destinatario, cidade_destinatario, uf_destinatario, quempaga, id_cidade_coleta, id_cidade_entrega, placa, uf_placa,
       id_natureza_carga, qtde_volumes, especie, peso_fatura, total_fatura, unidade_medida, sequencial_nota_saida,
       nota_saida_transportada, nota_propria, tipo_preco, id_preco_frete, peso_frete, valor_subtotal, valor_sec_cat,
       valor_despesas, valor_pedagio, valor_outros, valor_total, base_calculo, aliquota, valor_icms, codigo_frete,
       codigo_natureza_operacao, tipo_viagem, tipo_conhecimento, tipo_servico, tipo_frete, observacao, liberado, situacao_cte)
VALUES (87, 1, 87, 'U', date_trunc('day', localtimestamp), date_trunc('day', localtimestamp), 'P', 8701, 8702,
        'Av. Sete de Setembro 700', 'CURITIBA', 'PR', 0, 8701, 8702,
        'IKR2B31', 'SC', 8701, 52, 'CAIXAS', 1250.4, 15420.80, 1, 8701, 87001, 1, 1, 8701, 1250.4, 106.75, 0, 0, 42.60,
        0, 149.35, 149.35, 0, 0, 0, 6352, 'I', 'N', 0, 'P', 'MERCADORIA TRANSPORTADA SOB REFRIGERACAO', 0, 'D')
ON CONFLICT DO NOTHING;
-- The addressee's address, copied from its entity as the editor does when the addressee is chosen.
UPDATE erp_pec.frete_ctrc SET endereco_destinatario = 'Av. Sete de Setembro 700', cidade_destinatario = 'CURITIBA',
       uf_destinatario = 'PR'
 WHERE id_frete_ctrc = 87 AND endereco_destinatario IS NULL;
INSERT INTO erp_pec.frete_ctrc_nota (id_frete_ctrc_nota, id_frete_ctrc, modelo_nf, nota_fiscal_propria, sequencial_nota_saida,
                                     numero_documento, serie, data_emissao, valor_produtos, valor_total_nf,
                                     base_calculo_icms)
VALUES (87, 87, '55', 1, 8701, 87001, '1', date_trunc('day', localtimestamp(0)) + time '06:00', 15420.80, 15420.80, 15420.80)
ON CONFLICT DO NOTHING;
-- Invoice 88001 of load list 8800 (88_monitoramento.sql) went with freight bill 9920, printed on
-- paper: every invoice of that load list has its bill ("CTRC" on its invoiced-notes panel), and
-- the bill may go on a cargo manifest.
INSERT INTO erp_pec.frete_ctrc (id_frete_ctrc, codigo_empresa, numero_ctrc, serie, data_emissao, data_retorno, situacao,
       id_entidade_remetente, id_entidade_destinatario, quempaga, id_cidade_coleta, id_cidade_entrega, placa, uf_placa,
       id_natureza_carga, qtde_volumes, especie, peso_fatura, total_fatura, unidade_medida, sequencial_nota_saida,
       nota_saida_transportada, nota_propria, tipo_preco, id_preco_frete, peso_frete, valor_subtotal, valor_sec_cat,
       valor_despesas, valor_pedagio, valor_outros, valor_total, base_calculo, aliquota, valor_icms, codigo_frete,
       codigo_natureza_operacao, tipo_viagem, tipo_conhecimento, tipo_servico, tipo_frete, observacao, liberado)
VALUES (9920, 1, 9920, 'U', date_trunc('day', localtimestamp), date_trunc('day', localtimestamp), 'I', 8701, 6001, 0,
        8701, 8702, 'MON8A00', 'RS', 8701, 40, 'CAIXAS', 1000, 12850.40, 1, 8800, 88001, 1, 1, 8701, 1000, 85.37, 0, 0,
        0, 0, 85.37, 85.37, 0, 0, 0, 6352, 'I', 'N', 0, 'P', 'MERCADORIA TRANSPORTADA SOB REFRIGERACAO', 1)
ON CONFLICT DO NOTHING;
INSERT INTO erp_pec.frete_ctrc_nota (id_frete_ctrc_nota, id_frete_ctrc, modelo_nf, nota_fiscal_propria, sequencial_nota_saida,
                                     numero_documento, serie, data_emissao, valor_produtos, valor_total_nf,
                                     base_calculo_icms)
VALUES (9920, 9920, '55', 1, 8800, 88001, '1', date_trunc('day', localtimestamp(0)) + time '06:00', 12850.40, 12850.40, 12850.40)
ON CONFLICT DO NOTHING;
-- Invoice 1201 of load list 8801 (88_multicte.sql) waits for its freight bill 9921 to be printed:
-- the goods' nature asks for the payable title of the freight between the group's companies, so
-- the print first asks for that title's data.
INSERT INTO erp_pec.natureza_carga (id_natureza_carga, descricao, inclui_titulo_pagar)
VALUES (9920, 'CARNE BOVINA RESFRIADA - FRETE ENTRE EMPRESAS', 1) ON CONFLICT DO NOTHING;
INSERT INTO erp_pec.frete_ctrc (id_frete_ctrc, codigo_empresa, numero_ctrc, serie, data_emissao, data_retorno, situacao,
       id_entidade_remetente, id_entidade_destinatario, quempaga, id_cidade_coleta, id_cidade_entrega, placa, uf_placa,
       id_natureza_carga, qtde_volumes, especie, peso_fatura, total_fatura, unidade_medida, sequencial_nota_saida,
       nota_saida_transportada, nota_propria, tipo_preco, id_preco_frete, peso_frete, valor_subtotal, valor_sec_cat,
       valor_despesas, valor_pedagio, valor_outros, valor_total, base_calculo, aliquota, valor_icms, codigo_frete,
       codigo_natureza_operacao, tipo_viagem, tipo_conhecimento, tipo_servico, tipo_frete, observacao, liberado)
VALUES (9921, 1, 9921, 'U', date_trunc('day', localtimestamp), date_trunc('day', localtimestamp), 'P', 8701, 8061, 0,
        8701, 8702, 'IKR2B31', 'RS', 9920, 10, 'CAIXAS', 183.4, 2414.85, 1, 88011, 1201, 1, 1, 8701, 183.4, 15.66, 0, 0,
        0, 0, 15.66, 15.66, 0, 0, 0, 6352, 'I', 'N', 0, 'P', 'MERCADORIA TRANSPORTADA SOB REFRIGERACAO', 0)
ON CONFLICT DO NOTHING;
INSERT INTO erp_pec.frete_ctrc_nota (id_frete_ctrc_nota, id_frete_ctrc, modelo_nf, nota_fiscal_propria, sequencial_nota_saida,
                                     numero_documento, serie, data_emissao, valor_produtos, valor_total_nf,
                                     base_calculo_icms)
VALUES (9921, 9921, '55', 1, 88011, 1201, '1', date_trunc('day', localtimestamp(0)) + time '06:00', 2414.85, 2414.85, 2414.85)
ON CONFLICT DO NOTHING;
SELECT setval('erp_pec.sq_frete_ctrc', greatest(100, (SELECT max(id_frete_ctrc) FROM erp_pec.frete_ctrc)));
SELECT setval('erp_pec.sq_frete_ctrc_nota', greatest(100, (SELECT max(id_frete_ctrc_nota) FROM erp_pec.frete_ctrc_nota)));

-- The transport operation of these load lists, which their closing asks for while the company
-- integrates its cargo with the multi-CT-e platform.
INSERT INTO erp_ven.tipo_operacao_transp (id_tipo_operacao_transp, codigo_integracao_multicte, descricao)
  VALUES (8801, 'VENDA', 'Venda com frete contratado') ON CONFLICT DO NOTHING;
UPDATE erp_ven.romaneio SET id_tipo_operacao_transp = 8801
 WHERE sequencial_romaneio IN (8701) AND id_tipo_operacao_transp IS NULL;
