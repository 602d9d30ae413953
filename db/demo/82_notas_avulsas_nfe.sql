-- Demo: a stand-alone invoice of company 1, which issues NF-e. Invoice 5005 sells 40 kg of picanha
-- (40 x 66,00 = 2.640,00) and 30 kg of sirloin (30 x 47,00 = 1.410,00) to the head office of "Rede
-- Gaúcha" in Porto Alegre, a sale within Rio Grande do Sul at the state's internal ICMS rate of 17 %
-- (448,80 + 239,70 = 688,50), freight CIF on the company's own fleet, one instalment at 28 days.
-- Closed in its editor, it gets its NF-e, which the document console sends and prints.
-- Its category proposes the NF-e's own species and series ("NFe" 1, as invoice 5005 carries them),
-- not the company's paper-invoice species of its billing parameters.
INSERT INTO erp_ven.categoria_pedido (sequencial_categoria_pedido, descricao, ativa, operacao, permite_nota_avulsa,
                                      nota_servico_eletronica, utiliza_serie_especifica, serie_especifica,
                                      especie_especifica)
VALUES (8206, 'Venda Avulsa NF-e', 1, 'V', 1, 0, 1, '1', 'NFe')
ON CONFLICT (sequencial_categoria_pedido) DO UPDATE SET permite_nota_avulsa = 1, ativa = 1, utiliza_serie_especifica = 1,
  serie_especifica = '1', especie_especifica = 'NFe';
-- Its invoices may list the NF-e they refer to and the containers of third parties' service orders
-- (the editor's "Documentos Referenciados" and "Container" tabs); invoice 5005 lists none.
UPDATE erp_ven.categoria_pedido SET informar_ref_nfe = 1, informar_os_terceiro = 1 WHERE sequencial_categoria_pedido = 8206;
INSERT INTO erp_fin.indice (codigo_indice, descricao, mascara, cifra) VALUES (1, 'REAL', ',0.00', 'R$') ON CONFLICT DO NOTHING;
INSERT INTO erp_mat.natureza_operacao (codigo_natureza_operacao, tipo_natureza, descricao)
VALUES (5101, 'DE', 'VENDA DE PRODUCAO DO ESTABELECIMENTO')
ON CONFLICT (codigo_natureza_operacao, tipo_natureza) DO UPDATE SET
  descricao = coalesce(EXCLUDED.descricao, natureza_operacao.descricao);

INSERT INTO erp_mat.nota_saida (sequencial_nota_saida, origem, codigo_empresa, nota_saida, especie, serie, codigo_cliente,
                                codigo_indice, sequencial_categoria_pedido, sequencial_transportadora, tipo_frete, frete,
                                data_emissao, data_saida, total_produtos, valor_total, despesas_acessorias, valor_ipi,
                                observacoes_corpo, quantidade_volumes, especie_volumes, peso_bruto, peso_liquido,
                                placa_veiculo, finalidade_emissao, nota_manual)
VALUES (82005, 'M', 1, 5005, 'NFe', '1', 6204, 1, 8206, 8001, 'C', 0, current_date, current_date, 4050, 4050, 0, 0,
        'Venda avulsa de cortes resfriados', 7, 'CAIXAS', 72, 70, 'IKR2B31', '1', 0)
ON CONFLICT DO NOTHING;
INSERT INTO erp_mat.item_nota_servico (sequencial_item_nota_servico, sequencial_nota_saida, tipo, codigo_produto,
                                       sequencial_produto, descricao, aliquota_icms_nfe,
                                       quantidade, peso, valor_unitario, valor_total, icms, ipi, codigo_situacao_tributaria,
                                       codigo_unidade_medida, codigo_natureza_operacao,
                                       base_calculo_icms, valor_icms_nfe, base_calculo_ipi, base_calculo_pis, base_calculo_cofins,
                                       aliquota_icms_st, aliquota_ipi_nfe, base_calculo_icms_st, desconto_percentual, desconto_valor,
                                       despesas_acessorias, ipi_valor, reducao_base_icms, reducao_base_icms_st, valor_cofins_nfe,
                                       valor_icms_st, valor_ipi_nfe, valor_pis_nfe)
VALUES (820051, 82005, 'P', 10102, 6202, 'PICANHA BOVINA RESFRIADA', 17, 40, 40, 66, 2640, 17, 0, '000', 'KG', 5101,
        2640, 448.80, 2640, 2640, 2640, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0),
       (820052, 82005, 'P', 10103, 6203, 'CONTRAFILE BOVINO RESFRIADO', 17, 30, 30, 47, 1410, 17, 0, '000', 'KG', 5101,
        1410, 239.70, 1410, 1410, 1410, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0)
ON CONFLICT DO NOTHING;
INSERT INTO erp_fis.tributacao_saida (sequencial_nota_saida, tipo_imposto, tipo_tributacao, codigo_natureza_operacao, base_calculo,
                                      aliquota, imposto_debitado, observacao)
SELECT 82005, 1, 1, 5101, 4050, 17, 688.50, 'VENDA DE PRODUCAO DO ESTABELECIMENTO'
 WHERE NOT EXISTS (SELECT 1 FROM erp_fis.tributacao_saida WHERE sequencial_nota_saida = 82005);
INSERT INTO erp_fin.titulo_receber (sequencial_titulo_receber, codigo_empresa, codigo_cliente, numero_titulo, data_emissao,
                                    data_vencimento, data_vencimento_original, valor, sequencial_nota_saida, codigo_empresa_local)
VALUES (820051, 1, 6204, '5005-1', current_date, current_date + 28, current_date + 28, 4050, 82005, 1)
ON CONFLICT DO NOTHING;
INSERT INTO erp_fin.relacionamento_titulo_receber (sequencial_titulo_receber, sequencial_nota_saida)
SELECT 820051, 82005
 WHERE NOT EXISTS (SELECT 1 FROM erp_fin.relacionamento_titulo_receber r WHERE r.sequencial_nota_saida = 82005);

-- The item editor of a stand-alone invoice takes an item's PIS/COFINS situation and rates from its
-- product's fiscal classification (method B; the beef's in 62_pedidos.sql); the outgoing
-- situations of the federal tables: IPI (CST 50 to 55, 99; fresh beef leaves IPI "não
-- tributada", 53) and PIS/COFINS (CST 01 to 09, 49).
INSERT INTO erp.config_erp (calculo_faturamento) SELECT 'METODO_A' WHERE NOT EXISTS (SELECT 1 FROM erp.config_erp);
UPDATE erp.config_erp SET metodo_pis_cofins = 'METODO_B' WHERE metodo_pis_cofins IS NULL;
INSERT INTO erp_fis.situacao_tributaria_ipi (codigo_situacao_ipi, descricao, operacao, codigo_tipo_tributacao,
                                             tributado_aliquota_zero) VALUES
  ('50', 'Saída tributada', 'S', 1, 0), ('51', 'Saída tributável com alíquota zero', 'S', 1, 1),
  ('52', 'Saída isenta', 'S', 2, 0), ('53', 'Saída não-tributada', 'S', 3, 0), ('54', 'Saída imune', 'S', 2, 0),
  ('55', 'Saída com suspensão', 'S', 2, 0), ('99', 'Outras saídas', 'S', 3, 0)
ON CONFLICT (codigo_situacao_ipi) DO NOTHING;
INSERT INTO erp_fis.situacao_tributaria_pis_cofins (codigo_situacao_pis_cofins, descricao, operacao, codigo_tipo_tributacao,
                                                    tributado_aliquota_zero) VALUES
  ('01', 'Operação tributável com alíquota básica', 'S', 1, 0),
  ('02', 'Operação tributável com alíquota diferenciada', 'S', 1, 0),
  ('04', 'Operação tributável monofásica - revenda a alíquota zero', 'S', 1, 1),
  ('06', 'Operação tributável a alíquota zero', 'S', 1, 1), ('07', 'Operação isenta da contribuição', 'S', 2, 0),
  ('08', 'Operação sem incidência da contribuição', 'S', 3, 0), ('09', 'Operação com suspensão da contribuição', 'S', 2, 0),
  ('49', 'Outras operações de saída', 'S', 3, 0)
ON CONFLICT (codigo_situacao_pis_cofins) DO NOTHING;
-- 6101: a sale of the establishment's production to another state.
INSERT INTO erp_mat.natureza_operacao (codigo_natureza_operacao, tipo_natureza, descricao)
VALUES (6101, 'FE', 'VENDA DE PRODUCAO DO ESTABELECIMENTO')
ON CONFLICT DO NOTHING;
-- The plant's cold store, the beef's default stock place (62_pedidos.sql), where the item editor
-- finds the product's fiscal classification and stock.
INSERT INTO erp_mat.almoxarifado (codigo_almoxarifado, codigo_empresa, descricao) VALUES (6201, 1, 'CÂMARA FRIA - EXPEDIÇÃO')
ON CONFLICT DO NOTHING;
INSERT INTO erp_mat.estoque (codigo_almoxarifado, codigo_material, quantidade) VALUES (6201, 6201, 0) ON CONFLICT DO NOTHING;
