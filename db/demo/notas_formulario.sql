-- Demo: invoices printed on the customers' pre-printed forms (company 1, numbering by the layout).
-- Load list 8201 carries two short invoices of the same customer (9001 with a seal, a body
-- observation, an ICMS-group observation, CIF freight, two instalments and a guideline price
-- above the sold price; 9002 with one product). The configuration prints outgoing invoices on the
-- Nestorra form; the company's last form number is 41.
INSERT INTO erp.config_erp (calculo_faturamento) SELECT 'METODO_A' WHERE NOT EXISTS (SELECT 1 FROM erp.config_erp);
UPDATE erp.config_erp SET imprime_nota_saida = 'ex_impressao_nota_saida_nestorra', controla_formulario = 0, tabela_pauta = 8201;

INSERT INTO erp_fis.empresa (codigo_empresa, razao_social, nome_fantasia, cnpj, inscricao_estadual, ramo_atividade, sif)
VALUES (1, 'Frigorífico Demonstração Ltda', 'Frigo Demo', '11222333000181', '1234567897', 'FRIG', '0001')
ON CONFLICT (codigo_empresa) DO UPDATE SET
  razao_social = coalesce(EXCLUDED.razao_social, empresa.razao_social),
  nome_fantasia = coalesce(EXCLUDED.nome_fantasia, empresa.nome_fantasia),
  cnpj = coalesce(EXCLUDED.cnpj, empresa.cnpj),
  inscricao_estadual = coalesce(EXCLUDED.inscricao_estadual, empresa.inscricao_estadual),
  ramo_atividade = coalesce(EXCLUDED.ramo_atividade, empresa.ramo_atividade),
  sif = coalesce(EXCLUDED.sif, empresa.sif);
INSERT INTO erp_ven.parametros (codigo_empresa) VALUES (1) ON CONFLICT DO NOTHING;
UPDATE erp_ven.parametros SET imprime_frete_nota = 1, percentual_base = 0 WHERE codigo_empresa = 1;
INSERT INTO erp_mat.nota_saida_sequencia (codigo_empresa, sequencia_nota) VALUES (1, 41) ON CONFLICT DO NOTHING;

INSERT INTO erp_mat.estado (uf, nome, codigo_regiao_uf) VALUES ('SC', 'Santa Catarina', 'SUL')
ON CONFLICT (uf) DO UPDATE SET nome = coalesce(EXCLUDED.nome, estado.nome),
  codigo_regiao_uf = coalesce(EXCLUDED.codigo_regiao_uf, estado.codigo_regiao_uf);
-- a sale of the establishment's production is undone by the return of that sale (1201)
INSERT INTO erp_mat.natureza_operacao (codigo_natureza_operacao, tipo_natureza, descricao, codigo_natureza_reversa)
VALUES (5101, 'DE', 'VENDA DE PRODUCAO DO ESTABELECIMENTO', 1201)
ON CONFLICT (codigo_natureza_operacao, tipo_natureza) DO UPDATE SET
  descricao = coalesce(EXCLUDED.descricao, natureza_operacao.descricao),
  codigo_natureza_reversa = coalesce(EXCLUDED.codigo_natureza_reversa, natureza_operacao.codigo_natureza_reversa);
INSERT INTO erp_fis.classificacao_fiscal (id_classificacao_fiscal, codigo_ncm, descricao)
VALUES (8201, '02013000', 'Carnes desossadas de bovino, frescas'), (8202, '02062900', 'Miudezas de bovino, congeladas')
ON CONFLICT DO NOTHING;
INSERT INTO erp_ven.categoria_pedido (sequencial_categoria_pedido, descricao, serie, especie, valida_suframa)
VALUES (8201, 'Venda Formulario', '1', 'NF', 0) ON CONFLICT DO NOTHING;
INSERT INTO erp_ven.item_grupo_icms (sequencial_categoria_pedido, codigo_regiao_uf, sequencial_grupo_icms,
                                    codigo_natureza_operacao, aliquota_icms, observacao)
SELECT 8201, e.codigo_regiao_uf, g.grupo, 5101, 12, g.observacao
  FROM erp_mat.estado e, (VALUES (8201, 'ICMS DIFERIDO PARCIALMENTE CONF. RICMS/SC'), (8202, NULL)) g (grupo, observacao)
 WHERE e.uf = 'SC' AND NOT EXISTS (SELECT 1 FROM erp_ven.item_grupo_icms i WHERE i.sequencial_grupo_icms = g.grupo
                                                                              AND i.sequencial_categoria_pedido = 8201);
INSERT INTO erp_ven.produto (sequencial_produto, codigo_produto, nome, descricao_faturamento, codigo_unidade_medida,
                             id_classificacao_fiscal, sequencial_grupo_icms)
VALUES (8201, '1001', 'Picanha', 'PICANHA BOVINA RESFRIADA', 'KG', 8201, 8201),
       (8202, '1002', 'Costela', 'COSTELA BOVINA CONGELADA', 'KG', 8202, 8202)
ON CONFLICT DO NOTHING;
INSERT INTO erp_ven.item_preco (sequencial_tabela_preco, sequencial_produto, preco) VALUES (8201, 8201, 3.00) ON CONFLICT DO NOTHING;

INSERT INTO erp_ven.entidade (id_entidade, codigo_entidade, nome, cpf_cnpj, tipo_entidade)
VALUES (8202, 8202, 'ACOUGUE BOA CARNE LTDA', '45789123000191', 'J') ON CONFLICT DO NOTHING;
INSERT INTO erp_fin.cliente (codigo_cliente, razao_social, nome_fantazia, endereco, numero, bairro, cidade, uf, cep, cgc,
                             inscricao_estadual, tipo_pessoa, id_entidade)
VALUES (8201, 'ACOUGUE BOA CARNE LTDA', 'Boa Carne', 'RUA DAS FLORES', '120', 'CENTRO', 'CHAPECO', 'SC', '89800-000',
        '45789123000191', '254.123.457', 'J', 8202)
ON CONFLICT (codigo_cliente) DO UPDATE SET
  razao_social = coalesce(EXCLUDED.razao_social, cliente.razao_social),
  nome_fantazia = coalesce(EXCLUDED.nome_fantazia, cliente.nome_fantazia),
  endereco = coalesce(EXCLUDED.endereco, cliente.endereco),
  numero = coalesce(EXCLUDED.numero, cliente.numero), bairro = coalesce(EXCLUDED.bairro, cliente.bairro),
  cidade = coalesce(EXCLUDED.cidade, cliente.cidade), uf = coalesce(EXCLUDED.uf, cliente.uf),
  cep = coalesce(EXCLUDED.cep, cliente.cep), cgc = coalesce(EXCLUDED.cgc, cliente.cgc),
  inscricao_estadual = coalesce(EXCLUDED.inscricao_estadual, cliente.inscricao_estadual),
  tipo_pessoa = coalesce(EXCLUDED.tipo_pessoa, cliente.tipo_pessoa),
  id_entidade = coalesce(EXCLUDED.id_entidade, cliente.id_entidade);
INSERT INTO erp_ven.entidade (id_entidade, codigo_entidade, nome, cpf_cnpj, tipo_entidade)
VALUES (8201, 8201, 'JOAO MOTORISTA', '123.456.789-09', 'F') ON CONFLICT DO NOTHING;
INSERT INTO erp_rh.funcionario (codigo_funcionario, nome, id_entidade) VALUES (8201, 'JOAO MOTORISTA', 8201) ON CONFLICT DO NOTHING;
UPDATE erp_rh.funcionario SET codigo_funcao = 10, cpf = coalesce(cpf, '12345678909') WHERE codigo_funcionario = 8201;
INSERT INTO erp_ven.romaneio (sequencial_romaneio, codigo_empresa, data, placa_veiculo, numero_lacre, codigo_motorista)
VALUES (8201, 1, DATE '2026-03-02', 'ABC1D23', '778899', 8201) ON CONFLICT DO NOTHING;
INSERT INTO erp_ven.pedido (sequencial_pedido, numero_pedido, codigo_empresa, codigo_cliente, sequencial_categoria_pedido,
                            situacao, sequencial_romaneio)
VALUES (82001, 7010, 1, 8201, 8201, 'F', 8201), (82002, 7011, 1, 8201, 8201, 'F', 8201)
ON CONFLICT (sequencial_pedido) DO UPDATE SET
  numero_pedido = coalesce(EXCLUDED.numero_pedido, pedido.numero_pedido),
  codigo_empresa = coalesce(EXCLUDED.codigo_empresa, pedido.codigo_empresa),
  codigo_cliente = coalesce(EXCLUDED.codigo_cliente, pedido.codigo_cliente),
  sequencial_categoria_pedido = coalesce(EXCLUDED.sequencial_categoria_pedido, pedido.sequencial_categoria_pedido),
  situacao = coalesce(EXCLUDED.situacao, pedido.situacao),
  sequencial_romaneio = coalesce(EXCLUDED.sequencial_romaneio, pedido.sequencial_romaneio);
-- What the orders sold, as their invoices below bill it (the desk lists a load list by its orders'
-- items): 300 kg of picanha at 2,50 and 200 kg of ribs at 2,4225; 50 kg of ribs.
INSERT INTO erp_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, sequencial_produto, quantidade,
                                 quantidade_original, valor_unitario, tipo_unidade_medida, expedido, quantidade_peso,
                                 quantidade_expedido)
VALUES (820011, 82001, 8201, 300, 300, 2.50, 'P', 1, 300, 10),
       (820012, 82001, 8202, 200, 200, 2.4225, 'P', 1, 200, 5),
       (820021, 82002, 8202, 50, 50, 2.4225, 'P', 1, 50, 2)
ON CONFLICT DO NOTHING;
INSERT INTO erp_mat.nota_saida (sequencial_nota_saida, codigo_empresa, nota_saida, sequencial_pedido, situacao, sequencial_romaneio,
                                codigo_cliente, origem, sequencial_categoria_pedido, data_emissao, data_saida, tipo_frete, frete,
                                total_produtos, valor_total, quantidade_volumes, especie_volumes, marca, peso_bruto, peso_liquido,
                                observacoes_corpo)
VALUES (82101, 1, 9001, 82001, 'G', 8201, 8201, 'F', 8201, DATE '2026-03-02', DATE '2026-03-02', 'C', 50.00, 1234.50, 1284.50,
        10, 'CAIXA', 'NESTORRA', 512.50, 500.00, 'PRODUTO SUJEITO A INSPECAO'),
       (82102, 1, 9002, 82002, 'G', 8201, 8201, 'F', 8201, DATE '2026-03-02', DATE '2026-03-02', 'F', 0, 121.13, 121.13,
        2, 'CAIXA', 'NESTORRA', 52.00, 50.00, NULL)
ON CONFLICT DO NOTHING;
INSERT INTO erp_ven.item_saida_produto (id_item_saida_produto, sequencial_nota_saida, sequencial_produto, quantidade, peso,
                                        valor_unitario, codigo_situacao_tributaria, codigo_natureza_operacao, aliquota_icms)
VALUES (821011, 82101, 8201, 10, 300, 2.50, '000', 5101, 12),
       (821012, 82101, 8202, 5, 200, 2.4225, '000', 5101, 12),
       (821021, 82102, 8202, 2, 50, 2.4225, '000', 5101, 12)
ON CONFLICT DO NOTHING;
INSERT INTO erp_fis.tributacao_saida (sequencial_nota_saida, tipo_imposto, tipo_tributacao, codigo_natureza_operacao,
                                      base_calculo, aliquota, imposto_debitado, observacao)
SELECT n, 1, 1, 5101, b, 12, round(b * 0.12, 2), 'VENDA PRODUCAO'
  FROM (VALUES (82101, 1234.50), (82102, 121.13)) v (n, b)
 WHERE NOT EXISTS (SELECT 1 FROM erp_fis.tributacao_saida t WHERE t.sequencial_nota_saida = v.n);
-- Company 1's titles of duplicatas (kind DM) on sales of meat (commitment 3101), as the
-- receivables list finds them.
INSERT INTO erp_fin.titulo_receber (sequencial_titulo_receber, numero_titulo, valor, data_vencimento, codigo_empresa,
                                    codigo_empresa_local, codigo_empenho, sequencial_especie_titulo)
VALUES (82201, '9001-1', 642.25, DATE '2026-04-01', 1, 1, 3101, 1),
       (82202, '9001-2', 642.25, DATE '2026-05-01', 1, 1, 3101, 1),
       (82203, '9002-1', 121.13, DATE '2026-04-01', 1, 1, 3101, 1)
ON CONFLICT (sequencial_titulo_receber) DO UPDATE SET
  numero_titulo = coalesce(EXCLUDED.numero_titulo, titulo_receber.numero_titulo),
  valor = coalesce(EXCLUDED.valor, titulo_receber.valor),
  data_vencimento = coalesce(EXCLUDED.data_vencimento, titulo_receber.data_vencimento),
  codigo_empresa = coalesce(EXCLUDED.codigo_empresa, titulo_receber.codigo_empresa),
  codigo_empresa_local = coalesce(EXCLUDED.codigo_empresa_local, titulo_receber.codigo_empresa_local),
  codigo_empenho = coalesce(EXCLUDED.codigo_empenho, titulo_receber.codigo_empenho),
  sequencial_especie_titulo = coalesce(EXCLUDED.sequencial_especie_titulo, titulo_receber.sequencial_especie_titulo);
INSERT INTO erp_fin.relacionamento_titulo_receber (sequencial_titulo_receber, sequencial_nota_saida, sequencial_pedido)
SELECT * FROM (VALUES (82201, 82101, 82001), (82202, 82101, 82001), (82203, 82102, 82002)) v (t, n, p)
 WHERE NOT EXISTS (SELECT 1 FROM erp_fin.relacionamento_titulo_receber r WHERE r.sequencial_titulo_receber = v.t);

-- The CNPJs of the slaughterhouses that the Wendralo forms name in their additional data.
INSERT INTO erp.leiaute_parametro (leiaute, parametro, valor)
VALUES ('ex_impressao_nota_saida_wendralo', 'cnpj_abate_empresa_1', '44555666000181'),
       ('ex_impressao_nota_saida_wendralo', 'cnpj_abate_empresa_2', '77888999000181'),
       ('ex_impressao_nota_saida_wendralonorte', 'cnpj_abate_empresa_1', '44555666000181'),
       ('ex_impressao_nota_saida_wendralonorte', 'cnpj_abate_empresa_2', '77888999000181')
ON CONFLICT DO NOTHING;

-- The tax-post code the Valdrino forms print in their foot.
INSERT INTO erp.leiaute_parametro (leiaute, parametro, valor)
VALUES ('ex_impressao_nota_saida_valdrino', 'codigo_posto_fiscal', '123-4'),
       ('ex_ImpressaoNotaSaidaValdrinoNovo', 'codigo_posto_fiscal', '123-4')
ON CONFLICT DO NOTHING;

-- The printer ports of the billing types (forms that print straight to a port).
INSERT INTO erp_ven.tipo_faturamento (id_tipo_faturamento, descricao, porta_impressora)
VALUES (3, 'Faturamento', 'LPT1'), (4, 'Nota de serviço', 'LPT2'), (5, 'Nota avulsa', 'LPT3')
ON CONFLICT DO NOTHING;

-- The notice lines Lumbreto's form prints on invoices of species "NS" of category 99.
INSERT INTO erp.leiaute_parametro (leiaute, parametro, valor)
VALUES ('ex_impressao_nota_saida_lumbreto', 'aviso1', 'NOVA INSCRIÇÃO ESTADUAL: 255.123.456.789'),
       ('ex_impressao_nota_saida_lumbreto', 'aviso2', 'NOVO ENDEREÇO: RODOVIA SC 480, 1500'),
       ('ex_impressao_nota_saida_lumbreto', 'aviso3', 'DISTRITO INDUSTRIAL - CHAPECO - SC - 89809-000')
ON CONFLICT DO NOTHING;

-- A stand-alone service invoice of the same customer (9003), printed by the host on Xandelo's
-- service form: two service lines (the second with a description of 85 characters), a body
-- observation, the ISS line and its electronic document still typed ('D'): the RPS of the
-- invoice's services, which the console's NFS-e tab sends.
INSERT INTO erp_nfe.nota_fiscal (id_nota_fiscal, situacao, forma_emissao, sequencial_nota, tipo_documento,
                                 numero_documento, especie, serie, data_emissao, codigo_empresa, origem, nome_dest,
                                 id_entidade_dest, codigo_cliente, dest_documento, dest_logradouro, dest_numero,
                                 dest_bairro, dest_codigo_municipio, dest_municipio, dest_uf, dest_cep, dest_pais,
                                 valor_total)
VALUES (82301, 'D', 1, 82103, 1, 9003, 'NFS', '1', DATE '2026-03-02', 1, 'A', 'ACOUGUE BOA CARNE LTDA', 8202, 8201,
        '45789123000191', 'RUA DAS FLORES', '120', 'CENTRO', '4204202', 'CHAPECO', 'SC', '89800000', 'BRASIL', 600.00)
ON CONFLICT DO NOTHING;
INSERT INTO erp_mat.nota_saida (sequencial_nota_saida, codigo_empresa, nota_saida, codigo_cliente, origem, data_emissao, data_saida,
                                total_produtos, valor_total, observacoes_corpo, id_nota_fiscal)
VALUES (82103, 1, 9003, 8201, 'M', DATE '2026-03-02', DATE '2026-03-02', 600.00, 600.00, 'SERVICO PRESTADO NO ABATEDOURO', 82301)
ON CONFLICT DO NOTHING;
UPDATE erp_mat.nota_saida SET codigo_atividade_servico = '1401' WHERE sequencial_nota_saida = 82103 AND codigo_atividade_servico IS NULL;
INSERT INTO erp_mat.item_nota_servico (sequencial_item_nota_servico, sequencial_nota_saida, tipo, codigo_produto, descricao,
                                       codigo_unidade_medida, quantidade, valor_unitario, valor_total)
VALUES (821031, 82103, 'S', 501, 'ABATE DE BOVINOS', 'UN', 10, 50.00, 500.00),
       (821032, 82103, 'S', 502, 'DESOSSA E EMBALAGEM A VACUO DE CORTES BOVINOS DESTINADOS AO MERCADO INTERNO - LOTE 20', 'UN', 0,
        100.00, 100.00)
ON CONFLICT DO NOTHING;
INSERT INTO erp_fis.tributacao_saida (sequencial_nota_saida, tipo_imposto, tipo_tributacao, codigo_natureza_operacao,
                                      base_calculo, aliquota, imposto_debitado, observacao)
SELECT 82103, 11, 1, 5933, 600.00, 5, 30.00, 'ISS'
 WHERE NOT EXISTS (SELECT 1 FROM erp_fis.tributacao_saida t WHERE t.sequencial_nota_saida = 82103);

-- Casmelo's form: the company's registration at the agriculture ministry and the place that
-- takes back empty packaging (104 characters: address, the scheduling words, the telephone), and
-- the observation it prints below the frozen ribs.
INSERT INTO erp.leiaute_parametro (leiaute, parametro, valor)
VALUES ('ex_impressao_nota_saida_casmelo', 'registro_ministerio_agricultura', 'EST SC 000123-4'),
       ('ex_impressao_nota_saida_casmelo', 'local_devolucao_embalagem',
        'RODOVIA BR 282, KM 5 - DISTRITO INDUSTRIAL - CHAPECO/SC - TELEFONE PARA AGENDAMENTO       (49) 3322-1100')
ON CONFLICT DO NOTHING;
UPDATE erp_ven.produto SET observacao = 'MANTER CONGELADO A -18 C' WHERE sequencial_produto = 8202 AND observacao IS NULL;

-- The transport operation of these load lists, which their closing asks for while the company
-- integrates its cargo with the multi-CT-e platform.
INSERT INTO erp_ven.tipo_operacao_transp (id_tipo_operacao_transp, codigo_integracao_multicte, descricao)
  VALUES (8801, 'VENDA', 'Venda com frete contratado') ON CONFLICT DO NOTHING;
UPDATE erp_ven.romaneio SET id_tipo_operacao_transp = 8801
 WHERE sequencial_romaneio IN (8201) AND id_tipo_operacao_transp IS NULL;
