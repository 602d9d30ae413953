-- Demo: a sales return. Order 9001 of the steakhouse "Brasa Viva" (company 1, representative 621
-- Carlos) was invoiced (invoice 90001, title 90001 of R$ 7.907,00, open) and shipped: ten boxes
-- of ribs (DV-01 to DV-10, 18 kg each, 10 x 18 x 24,90 = 4.482,00) and five of picanha (DV-11 to
-- DV-15, 10 kg each, 50 kg x 68,50 = 3.425,00). A return of part of it goes through the
-- goods-return wizard: the reasons, the finance parameters' instruction codes (11 partial
-- abatement, 12 integral, 13 classification, 14 bonus, 15 abatement on another sale) and the
-- order-entry rules of the re-invoicing order (region mode, category, price table, payment
-- condition and species of the representative) are set up here.
INSERT INTO erp_fin.regiao_venda (sequencial_regiao_venda, nome) VALUES (901, 'Grande São Paulo')
ON CONFLICT DO NOTHING;
INSERT INTO erp_ven.entidade (id_entidade, codigo_entidade, nome, fantasia, ativa)
VALUES (9001, 9001, 'Churrascaria Brasa Viva Ltda', 'Brasa Viva', 1) ON CONFLICT DO NOTHING;
INSERT INTO erp_fin.cliente (codigo_cliente, razao_social, uf, id_entidade, cgc, nome_fantazia, codigo_situacao_cliente,
                             limite_credito, sequencial_regiao_venda, sequencial_tabela_preco)
VALUES (9001, 'Churrascaria Brasa Viva Ltda', 'SP', 9001, '90013344000128', 'Brasa Viva', 1, 50000, 901, 621)
ON CONFLICT DO NOTHING;
UPDATE erp_fin.cliente SET tipo_pessoa = 'J' WHERE codigo_cliente = 9001 AND tipo_pessoa IS NULL;
-- The steakhouse pays ICMS in São Paulo: twelve digits with both of its check digits.
UPDATE erp_fin.cliente SET inscricao_estadual = '900.133.444.204' WHERE codigo_cliente = 9001 AND inscricao_estadual IS NULL;
INSERT INTO erp_fin.cliente_representante (codigo_cliente, codigo_representante) VALUES (9001, 621) ON CONFLICT DO NOTHING;
INSERT INTO erp_fin.regiao_representante (sequencial_regiao_venda, codigo_entidade) VALUES (901, 6210) ON CONFLICT DO NOTHING;
INSERT INTO erp_fin.regiao_usuario (usuario, sequencial_regiao_venda) VALUES ('DEMO', 901), (upper(session_user), 901)
ON CONFLICT DO NOTHING;
INSERT INTO erp_ven.categoria_pedido_representante (sequencial_categoria_pedido, codigo_representante)
VALUES (621, 621) ON CONFLICT DO NOTHING;
INSERT INTO erp_ven.tabela_preco_representante (codigo_representante, sequencial_tabela_preco) VALUES (621, 621)
ON CONFLICT DO NOTHING;
INSERT INTO erp_fin.condicao_situacao (codigo_situacao_cliente, sequencial_condicao_pagamento, codigo_empresa)
VALUES (1, 621, 1) ON CONFLICT DO NOTHING;
INSERT INTO erp_ven.parametros (codigo_empresa) VALUES (1) ON CONFLICT DO NOTHING;
UPDATE erp_ven.parametros SET filtro_categoria_pedido = 0, filtro_digitacao_pedido = 'R', tabela_preco_descentralizada = 0
 WHERE codigo_empresa = 1;

INSERT INTO erp_ven.setor_ocorrencia_devolucao (id_setor_ocorrencia_devolucao, descricao)
VALUES (901, 'Expedição'), (902, 'Comercial') ON CONFLICT DO NOTHING;
INSERT INTO erp_ven.motivo_devolucao_venda (codigo_motivo_devolucao_venda, descricao, quebra_peso, confirmar_motivo,
                                            id_setor_ocorrencia_devolucao, ativo)
VALUES (901, 'Produto fora da temperatura', 0, 1, 901, 1), (902, 'Pedido em duplicidade', 0, 0, 902, 1),
       (903, 'Quebra de peso no transporte', 1, 1, 901, 1)
ON CONFLICT DO NOTHING;
SELECT setval('erp_ven.sq_motivo_devolucao_venda',
              greatest((SELECT max(codigo_motivo_devolucao_venda) FROM erp_ven.motivo_devolucao_venda), 1));

INSERT INTO erp_fin.instrucao_cobranca (codigo_instrucao_cobranca, descricao, complemento, tipo_complemento,
                                        visivel_titulo_receber, necessita_aprovacao, campo_modificacao, atualiza_titulo)
VALUES (11, 'Abatimento por devolução parcial', 1, 'N', 1, 0, NULL, 1),
       (12, 'Abatimento por devolução integral', 1, 'N', 1, 0, NULL, 1),
       (13, 'Classificação sem envio', 1, 'N', 1, 0, NULL, 1),
       (14, 'Bonificação', 1, 'N', 1, 0, NULL, 1),
       (15, 'Abatimento em outra venda', 1, 'N', 1, 0, NULL, 1)
ON CONFLICT DO NOTHING;
INSERT INTO erp_fin.parametros (codigo_empresa) VALUES (1) ON CONFLICT DO NOTHING;
UPDATE erp_fin.parametros SET codigo_instrucao_parcial = 11, codigo_instrucao_integral = 12, classificacao_sem_envio = 13,
       codigo_bonificacao = 14, devolucao_outra_venda_s_envio = 15
 WHERE codigo_empresa = 1;

-- The invoiced order, its invoice and title, and the shipped boxes.
INSERT INTO erp_ven.pedido (sequencial_pedido, numero_pedido, codigo_empresa, codigo_cliente, codigo_entidade_cliente,
                            codigo_representante, codigo_entidade_representante, sequencial_categoria_pedido,
                            sequencial_tabela_preco, sequencial_condicao_pagamento, id_especie_cobranca, situacao,
                            fechado, data_emissao, sequencial_regiao_venda, pedido_cliente)
VALUES (9001, 9001, 1, 9001, 9001, 621, 6210, 621, 621, 621, 621, 'F', 1, localtimestamp(0) - interval '5 days', 901,
        'BV-118')
ON CONFLICT DO NOTHING;
INSERT INTO erp_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, sequencial_produto, quantidade,
                                 quantidade_original, valor_unitario, valor_unitario_tabela, tipo_unidade_medida,
                                 modo_embarque, expedido)
VALUES (90011, 9001, 6201, 10, 10, 24.90, 22.50, 'U', 'L', 1),
       (90012, 9001, 6202, 50, 50, 68.50, 62.00, 'P', 'L', 1)
ON CONFLICT DO NOTHING;
INSERT INTO erp_ven.item_pedido_lote (id_item_pedido_lote, sequencial_item_pedido, numero_caixa, sequencial_produto, peso,
                                      quantidade, data_producao, liberado)
SELECT 90000 + n, CASE WHEN n <= 10 THEN 90011 ELSE 90012 END, 'DV-' || lpad(n::text, 2, '0'),
       CASE WHEN n <= 10 THEN 6201 ELSE 6202 END, CASE WHEN n <= 10 THEN 18 ELSE 10 END, 1,
       date_trunc('day', localtimestamp(0)) - interval '8 days', 1
  FROM generate_series(1, 15) n
ON CONFLICT DO NOTHING;
SELECT setval('erp_ven.sq_item_pedido_lote', greatest((SELECT max(id_item_pedido_lote) FROM erp_ven.item_pedido_lote), 1));
INSERT INTO erp_mat.nota_saida (sequencial_nota_saida, codigo_empresa, nota_saida, sequencial_pedido, situacao, especie,
                                serie, data_emissao, data_saida, codigo_cliente, valor_total, total_produtos)
VALUES (90001, 1, 90001, 9001, 'A', 'NFE', '1', localtimestamp(0) - interval '4 days', localtimestamp(0) - interval '4 days',
        9001, 7907.00, 7907.00)
ON CONFLICT DO NOTHING;
INSERT INTO erp_fin.titulo_receber (sequencial_titulo_receber, codigo_empresa, codigo_empresa_local, codigo_cliente,
                                    numero_titulo, sequencial_especie_titulo, codigo_empenho, id_especie_cobranca, codigo_indice,
                                    data_emissao, data_vencimento_original, data_vencimento, valor, multa, mora_diaria,
                                    desconto, origem, manual, situacao_aprovacao, codigo_representante, usuario_criacao,
                                    data_criacao)
VALUES (90001, 1, 1, 9001, 'NF90001-1', 1, 3101, 1, 1, date_trunc('day', localtimestamp(0)) - interval '4 days',
        date_trunc('day', localtimestamp(0)) + interval '24 days', date_trunc('day', localtimestamp(0)) + interval '24 days',
        7907.00, 0, 0, 0, 'F', 0, 'A', 621, 'DEMO', localtimestamp(0) - interval '4 days')
ON CONFLICT DO NOTHING;
INSERT INTO erp_fin.relacionamento_titulo_receber (sequencial_titulo_receber, sequencial_nota_saida, sequencial_pedido)
SELECT 90001, 90001, 9001
 WHERE NOT EXISTS (SELECT 1 FROM erp_fin.relacionamento_titulo_receber WHERE sequencial_titulo_receber = 90001);
