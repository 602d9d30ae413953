-- Demo: a stand-alone invoice printed on Nestorra's pre-printed form (company 98). Invoice 9851
-- sells two products to a Santa Catarina customer with three instalments, one ICMS line, an ICMS
-- observation of its products' group, CIF freight and its own carrier; the configuration prints
-- stand-alone invoices on the Nestorra form.
INSERT INTO erp.config_erp (calculo_faturamento) SELECT 'METODO_A' WHERE NOT EXISTS (SELECT 1 FROM erp.config_erp);
UPDATE erp.config_erp SET imprime_nota_avulsa = 'ex_impressao_nota_avulsa_nestorra';

INSERT INTO erp_fis.empresa (codigo_empresa, razao_social, nome_fantasia, cidade, uf, endereco, sif)
VALUES (98, 'NESTORRA ALIMENTOS SA', 'NESTORRA LAGES', 'LAGES', 'SC', 'RODOVIA BR 282 KM 5', '2401')
ON CONFLICT DO NOTHING;
INSERT INTO erp_mat.nota_saida_sequencia (codigo_empresa, sequencia_nota) VALUES (98, 4520) ON CONFLICT DO NOTHING;
INSERT INTO erp_ven.parametros (codigo_empresa, serie, especie) VALUES (98, '1', 'NF')
ON CONFLICT (codigo_empresa) DO UPDATE SET serie = EXCLUDED.serie, especie = EXCLUDED.especie;
INSERT INTO erp_mat.estado (uf, nome, codigo_regiao_uf) VALUES ('SC', 'Santa Catarina', 'SUL')
ON CONFLICT (uf) DO UPDATE SET nome = coalesce(EXCLUDED.nome, estado.nome),
  codigo_regiao_uf = coalesce(EXCLUDED.codigo_regiao_uf, estado.codigo_regiao_uf);
INSERT INTO erp_mat.natureza_operacao (codigo_natureza_operacao, tipo_natureza, descricao)
VALUES (5101, 'DE', 'VENDA DE PRODUCAO DO ESTABELECIMENTO')
ON CONFLICT (codigo_natureza_operacao, tipo_natureza) DO UPDATE SET
  descricao = coalesce(EXCLUDED.descricao, natureza_operacao.descricao);

INSERT INTO erp_ven.entidade (id_entidade, codigo_entidade, nome, cep, cpf_cnpj, endereco, numero, bairro, cidade, uf, rg_inscricao, fone)
VALUES (9851, 9851, 'FRIGOBOM COMERCIO DE CARNES LTDA', '88500-000', '12.345.678/0001-95', 'AV BRASIL', '1500', 'CENTRO',
        'LAGES', 'SC', '254123457', '(49) 3222-1000')
ON CONFLICT DO NOTHING;
INSERT INTO erp_fin.cliente (codigo_cliente, razao_social, id_entidade, cgc, tipo_pessoa, uf, cidade)
VALUES (9851, 'FRIGOBOM COMERCIO DE CARNES LTDA', 9851, '12345678000195', 'J', 'SC', 'LAGES') ON CONFLICT DO NOTHING;
-- A sale category that stand-alone invoices may take, so that the invoice can be closed.
INSERT INTO erp_ven.categoria_pedido (sequencial_categoria_pedido, descricao, operacao, permite_nota_avulsa, ativa)
VALUES (9851, 'VENDA AVULSA', 'V', 1, 1)
ON CONFLICT (sequencial_categoria_pedido) DO UPDATE SET permite_nota_avulsa = 1, ativa = 1;
-- The carrier with its (active) entity, as closing the invoice checks.
INSERT INTO erp_ven.entidade (id_entidade, codigo_entidade, nome, cpf_cnpj, uf)
VALUES (9853, 9853, 'TRANSPORTES RAPIDO SUL LTDA', '98.765.432/0001-98', 'SC') ON CONFLICT DO NOTHING;
INSERT INTO erp_ven.transportadora (sequencial_transportadora, razao_social, endereco, numero, cidade, uf, cgc, inscricao_estadual,
                                    id_entidade)
VALUES (9851, 'TRANSPORTES RAPIDO SUL LTDA', 'RUA DO PORTO', '45', 'CHAPECO', 'SC', '98765432000198', '255987650', 9853)
ON CONFLICT (sequencial_transportadora) DO UPDATE SET id_entidade = EXCLUDED.id_entidade;

INSERT INTO erp_fis.classificacao_fiscal (id_classificacao_fiscal, codigo_ncm, descricao, codigo_classificacao)
VALUES (9851, '02013000', 'CARNES DESOSSADAS', 'A'), (9852, '02062900', 'MIUDEZAS CONGELADAS', 'B') ON CONFLICT DO NOTHING;
INSERT INTO erp_ven.produto (sequencial_produto, codigo_produto, nome, codigo_unidade_peso, id_classificacao_fiscal, sequencial_grupo_icms)
VALUES (9851, '9851', 'Picanha', 'KG', 9851, 9851), (9852, '9852', 'Figado', 'KG', 9852, 9851) ON CONFLICT DO NOTHING;
INSERT INTO erp_ven.item_grupo_icms (sequencial_categoria_pedido, codigo_regiao_uf, sequencial_grupo_icms, codigo_situacao_tributaria,
                                     observacao)
SELECT 9851, e.codigo_regiao_uf, 9851, '000', 'ICMS CONFORME RICMS/SC ART. 26' FROM erp_mat.estado e WHERE e.uf = 'SC'
   AND NOT EXISTS (SELECT 1 FROM erp_ven.item_grupo_icms WHERE sequencial_categoria_pedido = 9851);

-- In the national currency (index 1), which closing the invoice asks for.
INSERT INTO erp_fin.indice (codigo_indice, descricao, mascara, cifra) VALUES (1, 'REAL', ',0.00', 'R$') ON CONFLICT DO NOTHING;
INSERT INTO erp_mat.nota_saida (sequencial_nota_saida, origem, codigo_empresa, nota_saida, especie, serie, codigo_cliente, codigo_indice,
                                sequencial_categoria_pedido, sequencial_transportadora, tipo_frete, frete, data_emissao, data_saida,
                                total_produtos, valor_total, despesas_acessorias, valor_ipi, observacoes_corpo,
                                observacoes_adicionais, quantidade_volumes, especie_volumes, peso_bruto, peso_liquido, placa_veiculo)
VALUES (9851, 'M', 98, 4521, 'NF', '1', 9851, 1, 9851, 9851, 'C', 150, DATE '2026-12-18', DATE '2026-12-18', 3125, 3125, 0, 0,
        'PEDIDO 7788 - ENTREGA NA CAMARA 2', 'MERCADORIA RESFRIADA. MANTER ENTRE 0 E 4 GRAUS.', 25, 'CAIXAS', 262.5, 250, 'MLK4J21')
ON CONFLICT DO NOTHING;
-- The items with the bases and taxes the item editor works out for them (ICMS 12 %, no IPI, PIS or
-- COFINS), so that looking at one changes nothing.
INSERT INTO erp_mat.item_nota_servico (sequencial_item_nota_servico, sequencial_nota_saida, tipo, codigo_produto, descricao,
                                       quantidade, peso, valor_unitario, valor_total, icms, ipi, codigo_situacao_tributaria,
                                       codigo_unidade_medida, codigo_natureza_operacao,
                                       base_calculo_icms, valor_icms_nfe, base_calculo_ipi, base_calculo_pis, base_calculo_cofins,
                                       aliquota_icms_st, aliquota_ipi_nfe, base_calculo_icms_st, desconto_percentual, desconto_valor,
                                       despesas_acessorias, ipi_valor, reducao_base_icms, reducao_base_icms_st, valor_cofins_nfe,
                                       valor_icms_st, valor_ipi_nfe, valor_pis_nfe)
VALUES (985101, 9851, 'P', 9851, 'PICANHA BOVINA RESFRIADA EMBALADA A VACUO', 100, 100, 18.75, 1875, 12, 0, '000', 'KG', 5101,
        1875, 225, 1875, 1875, 1875, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0),
       (985102, 9851, 'P', 9852, 'FIGADO BOVINO CONGELADO EMBALADO EM CAIXAS DE PAPELAO PARA MERCADO INTERNO', 150, 150, 8.3333, 1250, 12, 0,
        '000', 'KG', 5101, 1250, 150, 1250, 1250, 1250, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0)
ON CONFLICT DO NOTHING;
INSERT INTO erp_fis.tributacao_saida (sequencial_nota_saida, tipo_imposto, tipo_tributacao, codigo_natureza_operacao, base_calculo,
                                      aliquota, imposto_debitado, observacao)
SELECT 9851, 1, 1, 5101, 3125, 12, 375, 'VENDA DE PRODUCAO DO ESTABELECIMENTO'
 WHERE NOT EXISTS (SELECT 1 FROM erp_fis.tributacao_saida WHERE sequencial_nota_saida = 9851);

INSERT INTO erp_fin.especie_titulo (sequencial_especie_titulo, codigo_especie, descricao) VALUES (9851, 'DUP98', 'DUPLICATA')
ON CONFLICT DO NOTHING;
INSERT INTO erp_fin.titulo_receber (sequencial_titulo_receber, codigo_empresa, codigo_cliente, numero_titulo, data_emissao,
                                    data_vencimento, data_vencimento_original, valor, sequencial_nota_saida, sequencial_especie_titulo,
                                    codigo_empresa_local, codigo_empenho)
VALUES (985101, 98, 9851, '98510-1', DATE '2026-12-18', DATE '2027-01-17', DATE '2027-01-17', 1041.67, 9851, 9851, 98, 3101),
       (985102, 98, 9851, '98510-2', DATE '2026-12-18', DATE '2027-02-16', DATE '2027-02-16', 1041.67, 9851, 9851, 98, 3101),
       (985103, 98, 9851, '98510-3', DATE '2026-12-18', DATE '2027-03-18', DATE '2027-03-18', 1041.66, 9851, 9851, 98, 3101)
ON CONFLICT DO NOTHING;
INSERT INTO erp_fin.relacionamento_titulo_receber (sequencial_titulo_receber, sequencial_nota_saida)
SELECT t.sequencial_titulo_receber, 9851 FROM erp_fin.titulo_receber t
 WHERE t.sequencial_nota_saida = 9851
   AND NOT EXISTS (SELECT 1 FROM erp_fin.relacionamento_titulo_receber r WHERE r.sequencial_nota_saida = 9851);

-- Casmelo's stand-alone form names the place that takes back empty packaging as its outgoing and
-- return forms do.
INSERT INTO erp.leiaute_parametro (leiaute, parametro, valor)
VALUES ('ex_impressao_nota_avulsa_casmelo', 'local_devolucao_embalagem',
        'RODOVIA BR 282, KM 5 - DISTRITO INDUSTRIAL - CHAPECO/SC - TELEFONE PARA AGENDAMENTO       (49) 3322-1100')
ON CONFLICT DO NOTHING;
