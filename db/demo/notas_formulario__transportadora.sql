-- Demo: an invoice of the pre-printed forms carried by a carrier of its own. Load list 8261 of
-- company 1 takes invoice 9004 (order 7061) of the grocery Mercearia São Cristóvão to Chapecó by
-- Transportes Oeste (RODOVIA BR 282 900, XANXERE/SC, state registration 255.987.650), FOB: 100 kg
-- of picanha at 2,50 (250,00) and accessory expenses of 12,34, total 262,34, ICMS 12% on the
-- whole (the expenses enter the base: LC 87/96 art. 13 §1º II a), one title of 262,34. The
-- client's phone, fax and e-mail are on its record. Self-contained: what it needs is upserted here.
INSERT INTO erp_fis.empresa (codigo_empresa, razao_social) VALUES (1, 'Frigorífico Demonstração Ltda') ON CONFLICT DO NOTHING;
INSERT INTO erp_ven.parametros (codigo_empresa) VALUES (1) ON CONFLICT DO NOTHING;
INSERT INTO erp_mat.natureza_operacao (codigo_natureza_operacao, tipo_natureza, descricao)
VALUES (5101, 'DE', 'VENDA DE PRODUCAO DO ESTABELECIMENTO') ON CONFLICT DO NOTHING;
INSERT INTO erp_ven.categoria_pedido (sequencial_categoria_pedido, descricao, serie, especie, valida_suframa)
VALUES (8201, 'Venda Formulario', '1', 'NF', 0) ON CONFLICT DO NOTHING;
INSERT INTO erp_ven.produto (sequencial_produto, codigo_produto, nome, descricao_faturamento, codigo_unidade_medida,
                             id_classificacao_fiscal, sequencial_grupo_icms)
VALUES (8201, '1001', 'Picanha', 'PICANHA BOVINA RESFRIADA', 'KG', 8201, 8201) ON CONFLICT DO NOTHING;

INSERT INTO erp_ven.transportadora (sequencial_transportadora, razao_social, cgc, endereco, numero, cidade, uf,
                                    inscricao_estadual, placa_veiculo)
VALUES (82501, 'TRANSPORTES OESTE LTDA', '55666777000181', 'RODOVIA BR 282', '900', 'XANXERE', 'SC', '255.987.650', 'MNO4P56')
ON CONFLICT DO NOTHING;
-- the carrier's entity: a legal person
INSERT INTO erp_ven.entidade (id_entidade, codigo_entidade, nome, cpf_cnpj, tipo_entidade)
VALUES (8262, 8262, 'TRANSPORTES OESTE LTDA', '55.666.777/0001-81', 'J') ON CONFLICT DO NOTHING;
UPDATE erp_ven.transportadora SET id_entidade = 8262 WHERE sequencial_transportadora = 82501 AND id_entidade IS NULL;

INSERT INTO erp_ven.entidade (id_entidade, codigo_entidade, nome, cpf_cnpj, tipo_entidade)
VALUES (8261, 8261, 'MERCEARIA SAO CRISTOVAO LTDA', '33444555000181', 'J') ON CONFLICT DO NOTHING;
INSERT INTO erp_fin.cliente (codigo_cliente, razao_social, nome_fantazia, endereco, numero, bairro, cidade, uf, cep, cgc,
                             inscricao_estadual, tipo_pessoa, id_entidade, fone, fax, email)
VALUES (8261, 'MERCEARIA SAO CRISTOVAO LTDA', 'Sao Cristovao', 'RUA DAS FLORES', '455', 'CENTRO', 'CHAPECO', 'SC',
        '89800-000', '33444555000181', '254.987.001', 'J', 8261, '(49) 3322-4455', '(49) 3322-4456',
        'compras@saocristovao.com.br')
ON CONFLICT DO NOTHING;

INSERT INTO erp_ven.romaneio (sequencial_romaneio, codigo_empresa, data, placa_veiculo, sequencial_transportadora)
VALUES (8261, 1, DATE '2026-03-03', 'MNO4P56', 82501) ON CONFLICT DO NOTHING;
INSERT INTO erp_ven.pedido (sequencial_pedido, numero_pedido, codigo_empresa, codigo_cliente, sequencial_categoria_pedido,
                            situacao, sequencial_romaneio)
VALUES (82601, 7061, 1, 8261, 8201, 'F', 8261) ON CONFLICT DO NOTHING;
INSERT INTO erp_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, sequencial_produto, quantidade,
                                 quantidade_original, valor_unitario, tipo_unidade_medida, expedido, quantidade_peso,
                                 quantidade_expedido)
VALUES (826011, 82601, 8201, 100, 100, 2.50, 'P', 1, 100, 4) ON CONFLICT DO NOTHING;
INSERT INTO erp_mat.nota_saida (sequencial_nota_saida, codigo_empresa, nota_saida, sequencial_pedido, situacao, sequencial_romaneio,
                                codigo_cliente, origem, sequencial_categoria_pedido, data_emissao, data_saida, tipo_frete, frete,
                                despesas_acessorias, total_produtos, valor_total, quantidade_volumes, especie_volumes, marca,
                                peso_bruto, peso_liquido, sequencial_transportadora)
VALUES (82601, 1, 9004, 82601, 'G', 8261, 8261, 'F', 8201, DATE '2026-03-03', DATE '2026-03-03', 'F', 0, 12.34, 250.00, 262.34,
        4, 'CAIXA', 'NESTORRA', 104.00, 100.00, 82501)
ON CONFLICT DO NOTHING;
INSERT INTO erp_ven.item_saida_produto (id_item_saida_produto, sequencial_nota_saida, sequencial_produto, quantidade, peso,
                                        valor_unitario, codigo_situacao_tributaria, codigo_natureza_operacao, aliquota_icms)
VALUES (826011, 82601, 8201, 4, 100, 2.50, '000', 5101, 12) ON CONFLICT DO NOTHING;
-- ICMS: 12% of 262,34 = 31,4808, 31,48.
INSERT INTO erp_fis.tributacao_saida (sequencial_nota_saida, tipo_imposto, tipo_tributacao, codigo_natureza_operacao,
                                      base_calculo, aliquota, imposto_debitado, observacao)
SELECT 82601, 1, 1, 5101, 262.34, 12, 31.48, 'VENDA PRODUCAO'
 WHERE NOT EXISTS (SELECT 1 FROM erp_fis.tributacao_saida t WHERE t.sequencial_nota_saida = 82601);
INSERT INTO erp_fin.titulo_receber (sequencial_titulo_receber, numero_titulo, valor, data_vencimento, codigo_empresa,
                                    codigo_empresa_local, codigo_empenho, sequencial_especie_titulo, codigo_cliente,
                                    data_emissao)
VALUES (82601, '9004-1', 262.34, DATE '2026-04-02', 1, 1, 3101, 1, 8261, DATE '2026-03-03')
ON CONFLICT DO NOTHING;
INSERT INTO erp_fin.relacionamento_titulo_receber (sequencial_titulo_receber, sequencial_nota_saida, sequencial_pedido)
SELECT 82601, 82601, 82601
 WHERE NOT EXISTS (SELECT 1 FROM erp_fin.relacionamento_titulo_receber r WHERE r.sequencial_titulo_receber = 82601);

-- The transport operation of these load lists, which their closing asks for while the company
-- integrates its cargo with the multi-CT-e platform.
INSERT INTO erp_ven.tipo_operacao_transp (id_tipo_operacao_transp, codigo_integracao_multicte, descricao)
  VALUES (8801, 'VENDA', 'Venda com frete contratado') ON CONFLICT DO NOTHING;
UPDATE erp_ven.romaneio SET id_tipo_operacao_transp = 8801
 WHERE sequencial_romaneio IN (8261) AND id_tipo_operacao_transp IS NULL;
