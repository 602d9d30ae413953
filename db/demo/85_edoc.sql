-- Demo: electronic documents. Company 1 sends its NF-e to the local electronic-document service
-- (edoc/fake, answered by erp-servicos-demo or erp-edoc-demo on 127.0.0.1:8089) in homologation.
-- Load list 8006 of today is billed: its two invoices wait in typing ('D') for the console,
-- one within the state with ICMS substitution and IPI, one to a final consumer in another state
-- with the destination's share of ICMS (DIFAL).
INSERT INTO erp_nfe.parametros (codigo_empresa) VALUES (1) ON CONFLICT DO NOTHING;
UPDATE erp_nfe.parametros
   SET edoc_delimitador = '|', versao_xml = '4.00', versao_procedimento = 'ERP Brumalis 1.0',
       identificacao_ambiente_nfe = 2, envia_hash_resp_tecnico = 0,
       resp_tecnico_cnpj = '99888777000100', resp_tecnico_contato = 'Suporte ERP',
       resp_tecnico_email = 'suporte@erp.com.br', resp_tecnico_fone = '5130304040'
 WHERE codigo_empresa = 1;
-- The billing parameters' environment is the one the document service's parameters name: the
-- invoiced-notes panel, the stand-alone invoices and the billing run read it there.
INSERT INTO erp_ven.parametros (codigo_empresa) VALUES (1)
ON CONFLICT DO NOTHING;
UPDATE erp_ven.parametros SET identificacao_ambiente_nfe = 2 WHERE codigo_empresa = 1;

-- Technical notes in force (every company, model 55, both environments).
INSERT INTO erp_pdv.nota_tecnica_vigencia (codigo_tecnico, versao, codigo_empresa, modelo_documento, ambiente, data_vigencia) VALUES
  ('2020.006', 1.00, NULL, NULL, NULL, '2021-04-05'),
  ('2020.006', 1.10, NULL, NULL, NULL, '2021-04-05'),
  ('2020.006', 1.20, NULL, NULL, NULL, '2022-06-01'),
  ('2020.005', 1.00, NULL, NULL, NULL, '2021-06-01'),
  ('2020.005', 1.20, NULL, NULL, NULL, '2022-06-01');

-- Recipients: a supermarket of the same state and a consumer in Santa Catarina.
-- Their addresses are those of their NF-e below (the towns and postal codes: nfe_grupos_icms.sql).
INSERT INTO erp_fin.cliente (codigo_cliente, razao_social, uf, id_entidade, cgc, nome_fantazia, tipo_pessoa,
                             inscricao_estadual, consumidor_final, email, endereco, numero, bairro, cidade, codigo_cidade,
                             cep)
VALUES (8061, 'Mercado Serra Gaucha Ltda', 'RS', 8061, '87654321000198', 'Mercado Serra', 'J', '0290012341', 0,
        'compras@mercadoserra.com.br', 'Rua Sinimbu', '1200', 'Centro', 'Caxias do Sul', 8061, '95020-000'),
       (8062, 'Ana Paula Souza', 'SC', 8062, '12345678909', 'Ana Paula', 'F', NULL, 1, 'ana.souza@email.com.br',
        'Rua Bocaiuva', '45', 'Centro', 'Florianópolis', 8062, '88015-530')
ON CONFLICT DO NOTHING;
INSERT INTO erp_ven.entidade_email (id_entidade_email, id_entidade, tipo_mail, email) VALUES
  (8061, 8061, 'FA', 'nfe@mercadoserra.com.br'), (8062, 8061, 'FA', 'fiscal@mercadoserra.com.br'),
  (8063, 8001, 'FA', 'logistica@frigodemo.com.br'), (8064, 8062, 'FA', 'ana.souza@email.com.br')
ON CONFLICT DO NOTHING;

-- Its truck (the fleet's 8101, 81_frete_romaneio.sql) and its driver, the MDF-e's (Carlos, of the
-- drivers' function 10, 88_monitoramento.sql).
INSERT INTO erp_fro.equipamento (codigo_equipamento, descricao, numero_placa, capacidade_carga, ativo_inativo,
                                 condicao_equipamento, codigo_tipo)
VALUES (8101, 'Truck Baú Frigorífico', 'IKR2B31', 14000, 'A', 'P', 8101) ON CONFLICT DO NOTHING;
INSERT INTO erp_ven.entidade (id_entidade, nome, cpf_cnpj) VALUES (8800, 'CARLOS MOTORISTA DEMO', '52998224725')
ON CONFLICT DO NOTHING;
INSERT INTO erp_rh.funcionario (codigo_funcionario, nome, id_entidade, codigo_funcao, cpf)
VALUES (8800, 'CARLOS MOTORISTA DEMO', 8800, 10, '52998224725') ON CONFLICT DO NOTHING;
INSERT INTO erp_ven.romaneio (sequencial_romaneio, codigo_empresa, data, placa_veiculo, uf_placa, placa_carreta,
                              numero_lacre, codigo_modalidade_frete, sequencial_transportadora, observacoes, codigo_veiculo,
                              codigo_motorista)
VALUES (8006, 1, current_date + time '06:45', 'IKR2B31', 'RS', 'IKR-5C12', 'LC-80061', 0, 8001, 'Faturado: NF-e a enviar',
        8101, 8800)
ON CONFLICT DO NOTHING;
INSERT INTO erp_ven.pedido (sequencial_pedido, numero_pedido, codigo_empresa, codigo_cliente, sequencial_categoria_pedido,
                            id_especie_cobranca, situacao, fechado, data_emissao, data_faturamento, sequencial_romaneio,
                            ordem_carregamento)
VALUES (80061, 80061, 1, 8061, 8001, 621, 'F', 1, current_date, current_date, 8006, 1),
       (80062, 80062, 1, 8062, 8001, 621, 'F', 1, current_date, current_date, 8006, 2)
ON CONFLICT DO NOTHING;
-- The supermarket buys on 30/60 days, the consumer pays at sight.
INSERT INTO erp_ven.condicao_pagamento (sequencial_condicao_pagamento, codigo_condicao_pagamento, descricao, dias)
VALUES (8006, '30/60', '30/60 dias', '30/60'), (8007, '0', 'À vista', '0') ON CONFLICT DO NOTHING;
INSERT INTO erp_ven.parcela_condicao (sequencial_condicao_pagamento, numero_parcela, dias)
VALUES (8006, 1, 30), (8006, 2, 60), (8007, 1, 0) ON CONFLICT DO NOTHING;
UPDATE erp_ven.pedido SET sequencial_condicao_pagamento = CASE sequencial_pedido WHEN 80061 THEN 8006 ELSE 8007 END
 WHERE sequencial_pedido IN (80061, 80062) AND sequencial_condicao_pagamento IS NULL;
-- What the two orders sold (the billing desk lists load lists whose orders have items).
INSERT INTO erp_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, sequencial_produto, quantidade,
                                 quantidade_original, valor_unitario, tipo_unidade_medida, expedido, quantidade_peso)
VALUES (800611, 80061, 6202, 100, 100, 15.00, 'P', 1, 100),
       (800612, 80061, 6201, 36, 36, 20.00, 'P', 1, 36),
       (800621, 80062, 6202, 10, 10, 70.00, 'P', 1, 10)
ON CONFLICT DO NOTHING;
INSERT INTO erp_mat.nota_saida (sequencial_nota_saida, codigo_empresa, numero_nota, id_nota_fiscal, sequencial_pedido,
                                situacao, nota_saida, especie, serie, data_emissao, data_saida, sequencial_romaneio,
                                codigo_cliente, origem, valor_produtos, valor_total)
VALUES (80061, 1, 1101, 8006001, 80061, 'G', 1101, 'NF', '1', current_date + time '07:00', current_date + time '07:00',
        8006, 8061, 'F', 2220.00, 2414.85),
       (80062, 1, 1102, 8006002, 80062, 'G', 1102, 'NF', '1', current_date + time '07:00', current_date + time '07:00',
        8006, 8062, 'F', 700.00, 725.00)
ON CONFLICT DO NOTHING;
-- Carried by the company's own fleet (carrier 8001, which mails its drivers the load list's invoices).
UPDATE erp_mat.nota_saida SET sequencial_transportadora = 8001 WHERE sequencial_romaneio = 8006;

INSERT INTO erp_nfe.nota_fiscal (
  id_nota_fiscal, situacao, forma_emissao, sequencial_nota, tipo_documento, numero_documento, especie, serie,
  data_emissao, data_saida_entrada, codigo_entidade_dest, nome_dest, codigo_empresa, senha_chave_acesso,
  natureza_operacao, finalidade, origem, categoria, forma_pgto_sefaz, desc_meio_pagamento_sefaz,
  codigo_cliente, id_entidade_dest, dest_documento, dest_ie, dest_ind_ie, dest_logradouro, dest_numero, dest_complemento,
  dest_bairro, dest_codigo_municipio, dest_municipio, dest_uf, dest_cep, dest_codigo_pais, dest_pais, dest_fone,
  modalidade_frete, id_entidade_transp, transp_documento, transp_nome, transp_ie, transp_endereco, transp_municipio,
  transp_uf, placa, uf_placa, rntc, placa_reboque, quantidade_volumes, especie_volumes, marca_volumes, peso_liquido,
  peso_bruto, numero_lacre,
  base_icms, valor_icms, valor_icms_desonerado, valor_fcp, base_icms_st, valor_icms_st, valor_fcp_st, valor_fcp_st_ret,
  valor_produtos, valor_frete, valor_seguro, valor_desconto, valor_ii, valor_ipi, valor_pis, valor_cofins, valor_outros,
  valor_total, valor_tot_trib, valor_icms_inter_uf_destino, valor_fcp_uf_destino, valor_icms_uf_remetente,
  informacoes_complementares)
VALUES
 (8006001, 'D', 1, 80061, 1, 1101, 'NF', '1', current_date + time '07:00', current_date + time '07:30', 8061,
  'Mercado Serra Gaucha Ltda', 1, '10061101', 'VENDA DE PRODUCAO DO ESTABELECIMENTO', 1, 'F', 8001, '15', NULL,
  8061, 8061, '87654321000198', '0290012341', 1, 'Rua Sinimbu', '1200', 'Loja 2', 'Centro', '4305108', 'Caxias do Sul',
  'RS', '95020000', '1058', 'BRASIL', '5432215000',
  0, 8001, '11222333000181', 'Frota Propria Frigo Demo', '1234567897', 'Avenida das Industrias, 1500', 'Porto Alegre',
  'RS', 'IKR2B31', 'RS', '12345678', 'IKR-5C12', 10, 'CAIXA', 'FRIGO DEMO', 136.000, 140.500, 'LC-80061',
  2220.00, 377.40, NULL, NULL, 2205.00, 119.85, NULL, NULL,
  2220.00, NULL, NULL, NULL, NULL, 75.00, 36.63, 168.72, NULL,
  2414.85, NULL, NULL, NULL, NULL,
  'Pedido 80061. Carga refrigerada: conservar entre 0 e 4 graus.'),
 (8006002, 'D', 1, 80062, 1, 1102, 'NF', '1', current_date + time '07:00', current_date + time '07:30', 8062,
  'Ana Paula Souza', 1, '10061102', 'VENDA A CONSUMIDOR FINAL', 1, 'F', 8001, '16', 'Deposito em conta',
  8062, 8062, '12345678909', NULL, 9, 'Rua Bocaiuva', '45', NULL, 'Centro', '4205407', 'Florianopolis',
  'SC', '88015530', '1058', 'BRASIL', '48999887766',
  0, NULL, '55666777000262', 'Transportes Serra Ltda', '0960078908', 'Rodovia BR 116, km 10', 'Canoas',
  'RS', 'IJK5D44', 'RS', '87654321', NULL, 1, 'CAIXA', 'FRIGO DEMO', 10.000, 10.800, 'LC-80062',
  700.00, 84.00, NULL, NULL, NULL, NULL, NULL, NULL,
  700.00, 25.00, NULL, NULL, NULL, NULL, 11.96, 55.10, NULL,
  725.00, NULL, 35.00, 14.00, 0.00,
  'Pedido 80062. DIFAL recolhido pelo remetente.')
ON CONFLICT DO NOTHING;
UPDATE erp_nfe.nota_fiscal n
   SET chave_acesso = erp_nfe.chave_acesso_nfe('RS', n.data_emissao, '11222333000181', '55', n.serie, n.numero_documento,
                                               n.forma_emissao, n.senha_chave_acesso::bigint)
 WHERE n.id_nota_fiscal IN (8006001, 8006002);

INSERT INTO erp_nfe.item_nota (
  id_item_nota, id_nota_fiscal, numero_item, sequencial_produto, codigo_produto, descricao, ncm, cest, cfop, ean,
  unidade_medida, unidade_comercial, unidade_tributavel, quantidade, valor_unitario, valor_total, valor_frete,
  origem, cst_icms, mod_bc, base_icms, aliquota_icms, valor_icms,
  mod_bc_st, mva_st, base_icms_st, aliquota_icms_st, valor_icms_st,
  ipi_enquadramento, cst_ipi, tag_ipi, base_ipi, aliquota_ipi, valor_ipi,
  cst_pis, base_pis, aliquota_pis, valor_pis, cst_cofins, base_cofins, aliquota_cofins, valor_cofins,
  base_uf_dest, perc_fcp_uf_dest, aliquota_interna_uf_dest, aliquota_interestadual, perc_partilha,
  valor_fcp_uf_dest, valor_icms_uf_dest, valor_icms_uf_remet, pedido_cliente, item_pedido_cliente)
VALUES
 (80060011, 8006001, 1, 6202, '20101', 'Linguica toscana resfriada', '16010000', '1707700', '5401', '7891234567895',
  'KG', 'KG', 'KG', 100.0000, 15.00, 1500.00, NULL,
  0, '10', 3, 1500.00, 17.0000, 255.00,
  4, 40.0000, 2205.00, 17.0000, 119.85,
  '999', '50', '07', 1500.00, 5.0000, 75.00,
  '01', 1500.00, 1.6500, 24.75, '01', 1500.00, 7.6000, 114.00,
  NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 'OC-55120', 1),
 (80060012, 8006001, 2, 6201, '10101', 'Costela bovina em caixa 18 kg', '02012020', NULL, '5101', NULL,
  'KG', 'KG', 'KG', 36.0000, 20.00, 720.00, NULL,
  0, '00', 3, 720.00, 17.0000, 122.40,
  NULL, NULL, NULL, NULL, NULL,
  '999', '53', NULL, NULL, NULL, NULL,
  '01', 720.00, 1.6500, 11.88, '01', 720.00, 7.6000, 54.72,
  NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, 'OC-55120', 2),
 (80060021, 8006002, 1, 6202, '10102', 'Picanha bovina resfriada', '02013000', NULL, '6108', '7898357410015',
  'KG', 'KG', 'KG', 10.0000, 70.00, 700.00, 25.00,
  0, '00', 3, 725.00, 12.0000, 87.00,
  NULL, NULL, NULL, NULL, NULL,
  '999', '53', NULL, NULL, NULL, NULL,
  '01', 725.00, 1.6500, 11.96, '01', 725.00, 7.6000, 55.10,
  725.00, 0.0000, 17.0000, 12.0000, 100.0000, 0.00, 36.25, 0.00, NULL, NULL)
ON CONFLICT DO NOTHING;
-- The interstate invoice's ICMS and DIFAL on the goods and the freight: (700.00 + 25.00) x SC's
-- 17 % - 87.00 = 36.25, all of it SC's; SC has instituted no poverty fund. The consumer pays by
-- a deposit into the company's account (payment means 16).
UPDATE erp_nfe.nota_fiscal SET base_icms = 725.00, valor_icms = 87.00, valor_icms_inter_uf_destino = 36.25,
                               valor_fcp_uf_destino = 0.00
 WHERE id_nota_fiscal = 8006002;

-- The invoices' receivable titles as the billing wrote them: the instalments of each order's payment
-- condition from the billing date (2.414,85 in two: 1.207,42 and the remaining 1.207,43 on the
-- last; 725,00 at sight), numbered "<invoice>-<instalment>", approved, tied to the invoice and its
-- order, and collected by the orders' species (621, the Bradesco boleto) on the bank's collection
-- account (6407, 64_boleto.sql), whose boletos the desk prints.
INSERT INTO erp_fin.titulo_receber (sequencial_titulo_receber, codigo_empresa, codigo_empresa_local, codigo_cliente,
                                    numero_titulo, id_especie_cobranca, sequencial_especie_titulo, codigo_empenho,
                                    codigo_banco, sequencial_conta_corrente, data_emissao, data_vencimento,
                                    data_vencimento_original, valor, sequencial_nota_saida, origem, sequencial_romaneio,
                                    situacao_aprovacao, situacao_duplicata)
VALUES (800611, 1, 1, 8061, '1101-1', 621, 1, 3101, 237, 6407, current_date, current_date + 30, current_date + 30,
        1207.42, 80061, 'F', 8006, 'A', 'G'),
       (800612, 1, 1, 8061, '1101-2', 621, 1, 3101, 237, 6407, current_date, current_date + 60, current_date + 60,
        1207.43, 80061, 'F', 8006, 'A', 'G'),
       (800621, 1, 1, 8062, '1102-1', 621, 1, 3101, 237, 6407, current_date, current_date, current_date,
        725.00, 80062, 'F', 8006, 'A', 'G')
ON CONFLICT DO NOTHING;
INSERT INTO erp_fin.relacionamento_titulo_receber (sequencial_titulo_receber, sequencial_nota_saida, sequencial_pedido,
                                                   id_relacionamento_titulo_receb)
SELECT r.titulo, r.nota, r.nota, r.titulo
  FROM (VALUES (800611, 80061), (800612, 80061), (800621, 80062)) AS r(titulo, nota)
 WHERE NOT EXISTS (SELECT 1 FROM erp_fin.relacionamento_titulo_receber x WHERE x.sequencial_titulo_receber = r.titulo);
-- Their NF-e's instalments, as the document takes them from the titles by due date.
INSERT INTO erp_nfe.duplicata (id_nota_fiscal, numero_parcela, data_vencimento, valor) VALUES
  (8006001, 1, current_date + 30, 1207.42), (8006001, 2, current_date + 60, 1207.43),
  (8006002, 1, current_date, 725.00)
ON CONFLICT DO NOTHING;
INSERT INTO erp_nfe.nota_fiscal_autoriza_xml (id_nota_fiscal, documento) VALUES (8006001, '99888777000100');

-- The MDF-e of billed load list 8006 (its two invoices unloaded in Caxias do Sul and
-- Florianópolis), as the billing run creates it, with the road data the console sends: loading
-- in Porto Alegre, a seal, the company's insurance and the freight paid on term by PIX (or the
-- bank account, before the technical note of PIX payments is in force).
INSERT INTO erp_fin.cidade (id_cidade, codigo, descricao, uf, codigo_municipio_ibge) VALUES
  (8701, 8701, 'PORTO ALEGRE', 'RS', 4314902), (8702, 8702, 'CAXIAS DO SUL', 'RS', 4305108),
  (8703, 8703, 'FLORIANOPOLIS', 'SC', 4205407)
ON CONFLICT (id_cidade) DO UPDATE SET codigo = coalesce(EXCLUDED.codigo, cidade.codigo),
  descricao = coalesce(EXCLUDED.descricao, cidade.descricao), uf = coalesce(EXCLUDED.uf, cidade.uf),
  codigo_municipio_ibge = coalesce(EXCLUDED.codigo_municipio_ibge, cidade.codigo_municipio_ibge);
DO $$ BEGIN PERFORM erp_fis.pkg_mdfe__faturar_mdfe_romaneio(8006, 1); END $$;
-- The issuer's state and key from the demo company's own data (this file may load before the
-- company's row: nothing here reads it).
UPDATE erp_fis.mdfe SET uf_inicio = 'RS', uf_fim = 'SC', tipo_carga = 5, produto_predominante = 'CARNE BOVINA RESFRIADA',
       rntrc = '12345678',
       chave_acesso = erp_nfe.chave_acesso_nfe('RS', coalesce(data_emissao, data_criacao), '11222333000181', '58',
                                               coalesce(serie, '1'), numero_mdfe, forma_emissao, id_mdfe)
 WHERE sequencial_romaneio = 8006;
UPDATE erp_ven.romaneio r SET id_mdfe = m.id_mdfe FROM erp_fis.mdfe m
 WHERE m.sequencial_romaneio = 8006 AND r.sequencial_romaneio = 8006;
-- The truck: tare, capacity, wheels (truck) and body (closed box); its driver.
UPDATE erp_fis.mdfe_veiculo v SET tara = 8500, capacidade_kg = 14000, capacidade_m3 = 60, tipo_rodado = '03',
       tipo_carroceria = '02', uf = coalesce(v.uf, 'RS'), codigo = coalesce(v.codigo, 'V8006')
  FROM erp_fis.mdfe m WHERE m.id_mdfe = v.id_mdfe AND m.sequencial_romaneio = 8006 AND v.ordem = 1;
INSERT INTO erp_fis.mdfe_motorista (id_mdfe_motorista, id_mdfe, nome, cpf)
SELECT nextval('erp_fis.sq_mdfe_motorista'), m.id_mdfe, 'CARLOS MOTORISTA DEMO', '52998224725'
  FROM erp_fis.mdfe m
 WHERE m.sequencial_romaneio = 8006 AND NOT EXISTS (SELECT 1 FROM erp_fis.mdfe_motorista d WHERE d.id_mdfe = m.id_mdfe);
-- The freight's payer: the company itself.
INSERT INTO erp_ven.entidade (id_entidade, nome, cpf_cnpj) VALUES (8706, 'Frigorífico Demonstração Ltda', '11222333000181')
ON CONFLICT DO NOTHING;
UPDATE erp_fis.mdfe_documento d
   SET municipio_descarregamento_id = c.id_cidade, cep_descarregamento = n.dest_cep
  FROM erp_nfe.nota_fiscal n, erp_fin.cidade c
 WHERE n.id_nota_fiscal = d.id_nota_fiscal AND c.codigo_municipio_ibge::text = n.dest_codigo_municipio
   AND c.id_cidade BETWEEN 8701 AND 8703  -- this file's cities: other files name the same towns
   AND d.id_mdfe = (SELECT id_mdfe FROM erp_fis.mdfe WHERE sequencial_romaneio = 8006);
INSERT INTO erp_fis.mdfe_local_carregamento (id_mdfe_local_carregamento, id_mdfe, id_cidade, cep)
SELECT nextval('erp_fis.sq_mdfe_local_carregamento'), id_mdfe, 8701, '90010-000' FROM erp_fis.mdfe WHERE sequencial_romaneio = 8006;
INSERT INTO erp_fis.mdfe_lacre (id_mdfe_lacre, id_mdfe, numero_lacre)
SELECT nextval('erp_fis.sq_mdfe_lacre'), id_mdfe, 'LAC-8006' FROM erp_fis.mdfe WHERE sequencial_romaneio = 8006;
INSERT INTO erp_fis.mdfe_seguro (id_mdfe_seguro, id_mdfe, responsavel, responsavel_cnpj, seguradora_nome, seguradora_cnpj,
                                 numero_apolice)
SELECT nextval('erp_fis.sq_mdfe_seguro'), id_mdfe, 1, '11222333000181', 'SEGURADORA DEMO', '33444555000262', 'AP-8006'
  FROM erp_fis.mdfe WHERE sequencial_romaneio = 8006;
INSERT INTO erp_fis.mdfe_pagamento_frete (id_mdfe_pagamento_frete, id_mdfe, id_responsavel_pagamento, tipo_pagamento,
                                          valor_contrato, chave_pix, codigo_banco, agencia)
SELECT nextval('erp_fis.sq_mdfe_pagamento_frete'), id_mdfe, 8706, 1, 1800, 'frete@frigodemo.example', 1, '1234'
  FROM erp_fis.mdfe WHERE sequencial_romaneio = 8006;
INSERT INTO erp_fis.mdfe_componentes_pag_frete (id_mdfe_componentes_pag_frete, id_mdfe_pagamento_frete, tipo_componente,
                                                valor, descricao)
SELECT nextval('erp_fis.sq_mdfe_componentes_pag_frete'), f.id_mdfe_pagamento_frete, '99', 1800, 'Frete peso'
  FROM erp_fis.mdfe_pagamento_frete f JOIN erp_fis.mdfe m ON m.id_mdfe = f.id_mdfe
 WHERE m.sequencial_romaneio = 8006
   AND NOT EXISTS (SELECT 1 FROM erp_fis.mdfe_componentes_pag_frete c WHERE c.id_mdfe_pagamento_frete = f.id_mdfe_pagamento_frete);
INSERT INTO erp_fis.mdfe_pagamento_prazo (id_mdfe_pagamento_prazo, id_mdfe_pagamento_frete, data_vencimento, valor)
SELECT nextval('erp_fis.sq_mdfe_pagamento_prazo'), f.id_mdfe_pagamento_frete, DATE '2026-12-30' + 30 * g, 900
  FROM erp_fis.mdfe_pagamento_frete f JOIN erp_fis.mdfe m ON m.id_mdfe = f.id_mdfe, generate_series(0, 1) g
 WHERE m.sequencial_romaneio = 8006;

-- The transport operation of these load lists, which their closing asks for while the company
-- integrates its cargo with the multi-CT-e platform.
INSERT INTO erp_ven.tipo_operacao_transp (id_tipo_operacao_transp, codigo_integracao_multicte, descricao)
  VALUES (8801, 'VENDA', 'Venda com frete contratado') ON CONFLICT DO NOTHING;
UPDATE erp_ven.romaneio SET id_tipo_operacao_transp = 8801
 WHERE sequencial_romaneio IN (8006) AND id_tipo_operacao_transp IS NULL;
