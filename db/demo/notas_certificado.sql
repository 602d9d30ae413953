-- Demo: stand-alone invoices of meat products printed with their sanitary certificate or transit
-- guide (company 97, a Nestorra plant). 9701 carries five edible products of one customer; 9702
-- two inedible ones. The configuration prints both documents on the Nestorra forms.
INSERT INTO erp.config_erp (calculo_faturamento) SELECT 'METODO_A' WHERE NOT EXISTS (SELECT 1 FROM erp.config_erp);
UPDATE erp.config_erp SET imprime_certificado_inspecao = 'ex_impressao_certificado_sanitario_nestorra',
                          imprime_guia_transito = 'ex_impressao_guia_transito_nestorra';

INSERT INTO erp_fis.empresa (codigo_empresa, razao_social, nome_fantasia, cidade, uf, endereco, sif)
VALUES (97, 'NESTORRA ALIMENTOS SA', 'NESTORRA CHAPECO', 'CHAPECO', 'SC', 'RODOVIA SC 283 KM 2', '2401')
ON CONFLICT DO NOTHING;
INSERT INTO erp_ven.parametros (codigo_empresa, serie_certificado, graus_certificado, vias_certificado, informar_numero_sif)
VALUES (97, '1', 0, 3, 0)
ON CONFLICT (codigo_empresa) DO UPDATE SET
  serie_certificado = coalesce(EXCLUDED.serie_certificado, parametros.serie_certificado),
  graus_certificado = coalesce(EXCLUDED.graus_certificado, parametros.graus_certificado),
  vias_certificado = coalesce(EXCLUDED.vias_certificado, parametros.vias_certificado),
  informar_numero_sif = coalesce(EXCLUDED.informar_numero_sif, parametros.informar_numero_sif);
INSERT INTO erp_fin.cliente (codigo_cliente, razao_social, cidade, uf, endereco, numero)
VALUES (9701, 'ACOUGUE BOA CARNE LTDA', 'LAGES', 'SC', 'RUA DAS FLORES', '120') ON CONFLICT DO NOTHING;
UPDATE erp_fin.cliente SET tipo_pessoa = 'J' WHERE codigo_cliente = 9701 AND tipo_pessoa IS NULL;

-- Edible cuts with their certificate descriptions; by-products (inedible) without one.
INSERT INTO erp_ven.produto (sequencial_produto, codigo_produto, nome, descricao_certificado, especie_volume, comestivel)
VALUES (9701, '9701', 'Picanha', 'PICANHA BOVINA RESFRIADA', 'CX', 1),
       (9702, '9702', 'Contra-file', 'CONTRA FILE BOVINO RESFRIADO', 'CX', 1),
       (9703, '9703', 'Alcatra', 'ALCATRA BOVINA RESFRIADA', 'CX', 1),
       (9704, '9704', 'Costela', 'COSTELA BOVINA CONGELADA', 'CX', 1),
       (9705, '9705', 'Figado', 'FIGADO BOVINO CONGELADO', 'SC', 1),
       (9706, '9706', 'Sebo', NULL, 'SC', 0),
       (9707, '9707', 'Farinha de osso', 'FARINHA DE OSSO', 'BAG', 0)
ON CONFLICT DO NOTHING;
-- The plant sells in Santa Catarina: its products take the ICMS group of the state's stand-alone
-- invoices (notas_avulsas_formulario.sql), so that a stand-alone invoice of company 97 takes them.
UPDATE erp_ven.produto SET sequencial_grupo_icms = 9851
 WHERE sequencial_produto BETWEEN 9701 AND 9707 AND sequencial_grupo_icms IS NULL;

INSERT INTO erp_mat.nota_saida (sequencial_nota_saida, origem, codigo_empresa, nota_saida, especie, serie, codigo_cliente,
                                data_emissao, situacao, id_nota_fiscal)
VALUES (9701, 'M', 97, 4711, 'NFe', '1', 9701, DATE '2026-12-18', 'I', 9701),
       (9702, 'M', 97, 4712, 'NFe', '1', 9701, DATE '2026-12-18', 'I', 9702)
ON CONFLICT DO NOTHING;
INSERT INTO erp_mat.item_nota_servico (sequencial_item_nota_servico, sequencial_nota_saida, tipo, codigo_produto,
                                       descricao, codigo_unidade_medida, quantidade, peso)
VALUES (970101, 9701, 'P', 9701, 'PICANHA', 'KG', 40, 1234.5),
       (970102, 9701, 'P', 9702, 'CONTRA FILE', 'KG', 25, 612.75),
       (970103, 9701, 'P', 9703, 'ALCATRA', 'KG', 12, 301),
       (970104, 9701, 'P', 9704, 'COSTELA', 'KG', 8, 240.2),
       (970105, 9701, 'P', 9705, 'FIGADO', 'KG', 5, 98.1),
       (970201, 9702, 'P', 9706, 'SEBO BOVINO', 'KG', 10, 500),
       (970202, 9702, 'P', 9707, 'FARINHA DE OSSO', 'KG', 2, 1000)
ON CONFLICT DO NOTHING;
-- Their NF-e, so that the document console lists them.
INSERT INTO erp_nfe.nota_fiscal (id_nota_fiscal, numero_documento, serie, especie, situacao, forma_emissao, codigo_empresa)
VALUES (9701, 4711, '1', 'NFe', 'A', 1, 97), (9702, 4712, '1', 'NFe', 'A', 1, 97)
ON CONFLICT DO NOTHING;
-- The brand of invoice 4711 (Kormalt's certificate prints it).
UPDATE erp_mat.nota_saida SET marca = 'BOI FORTE' WHERE sequencial_nota_saida = 9701;
