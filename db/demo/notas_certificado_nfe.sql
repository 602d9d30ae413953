-- Demo: the certificate plant (company 97, Nestorra Chapecó, SC) issues its stand-alone invoices as
-- NF-e, so that an invoice of its products (9701 to 9707) to the butcher's shop of Lages (client
-- 9701) can be typed, closed, sent to the document service and printed with its sanitary
-- certificate (notas_certificado.sql holds the plant, the client and the products; each row is
-- written here whole, whichever file comes first).
--
-- The plant's tax data, as its NF-e carry them: CNPJ 44.333.555/0001-20 and state registration
-- 256.987.416 (Santa Catarina's check digit: weights 9 to 2, modulus 11), Chapecó's IBGE code.
INSERT INTO erp_fis.empresa (codigo_empresa, razao_social, nome_fantasia, cidade, uf, endereco, sif, cnpj, inscricao_estadual,
                             numero, bairro, cep, fone, codigo_municipio_ibge, regime_tributario, tipo_pessoa)
VALUES (97, 'NESTORRA ALIMENTOS SA', 'NESTORRA CHAPECO', 'CHAPECO', 'SC', 'RODOVIA SC 283 KM 2', '2401', '44333555000120',
        '256987416', 'S/N', 'DISTRITO INDUSTRIAL', '89801-000', '(49) 3321-9700', '4204202', 3, 'J')
ON CONFLICT (codigo_empresa) DO UPDATE SET cnpj = coalesce(empresa.cnpj, EXCLUDED.cnpj),
  inscricao_estadual = coalesce(empresa.inscricao_estadual, EXCLUDED.inscricao_estadual),
  numero = coalesce(empresa.numero, EXCLUDED.numero), bairro = coalesce(empresa.bairro, EXCLUDED.bairro),
  cep = coalesce(empresa.cep, EXCLUDED.cep), fone = coalesce(empresa.fone, EXCLUDED.fone),
  codigo_municipio_ibge = coalesce(empresa.codigo_municipio_ibge, EXCLUDED.codigo_municipio_ibge),
  regime_tributario = coalesce(empresa.regime_tributario, EXCLUDED.regime_tributario),
  tipo_pessoa = coalesce(empresa.tipo_pessoa, EXCLUDED.tipo_pessoa);
-- Its NF-e go to the demo's document service in homologation, as company 1's do.
INSERT INTO erp_nfe.parametros (codigo_empresa, edoc_host, edoc_porta, edoc_grupo, edoc_usuario, edoc_senha, edoc_delimitador,
                                versao_xml, versao_procedimento, identificacao_ambiente_nfe, envia_hash_resp_tecnico)
VALUES (97, 'http://127.0.0.1', 8089, 'DEMO', 'edoc-demo', 'edoc-demo', '|', '4.00', 'ERP Brumalis 1.0', 2, 0)
ON CONFLICT (codigo_empresa) DO NOTHING;
-- Its billing parameters: it issues NF-e, in homologation.
INSERT INTO erp_ven.parametros (codigo_empresa, utiliza_nfe, identificacao_ambiente_nfe) VALUES (97, 1, 2)
ON CONFLICT (codigo_empresa) DO UPDATE SET utiliza_nfe = 1, identificacao_ambiente_nfe = 2;

-- The client with its entity (active), its registration of Santa Catarina (254.123.783) and its
-- town, Lages.
INSERT INTO erp_ven.entidade (id_entidade, codigo_entidade, nome, ativa, cep, cpf_cnpj)
VALUES (9701, 9701, 'ACOUGUE BOA CARNE LTDA', 1, '88501-000', '77888999000181')
ON CONFLICT DO NOTHING;
INSERT INTO erp_fin.cidade (id_cidade, codigo, descricao, uf, codigo_municipio_ibge) VALUES (9701, 9701, 'LAGES', 'SC', 4209300)
ON CONFLICT (id_cidade) DO NOTHING;
INSERT INTO erp_fin.cep (cep, codigo_cidade) VALUES ('88501-000', 9701) ON CONFLICT DO NOTHING;
INSERT INTO erp_fin.cliente (codigo_cliente, razao_social, cidade, uf, endereco, numero, bairro, cep, codigo_cidade, id_entidade,
                             cgc, tipo_pessoa, inscricao_estadual, nome_fantazia)
VALUES (9701, 'ACOUGUE BOA CARNE LTDA', 'LAGES', 'SC', 'RUA DAS FLORES', '120', 'CENTRO', '88501-000', 9701, 9701,
        '77888999000181', 'J', '254123783', 'BOA CARNE')
ON CONFLICT (codigo_cliente) DO UPDATE SET id_entidade = coalesce(cliente.id_entidade, EXCLUDED.id_entidade),
  cgc = coalesce(cliente.cgc, EXCLUDED.cgc), tipo_pessoa = coalesce(cliente.tipo_pessoa, EXCLUDED.tipo_pessoa),
  inscricao_estadual = coalesce(cliente.inscricao_estadual, EXCLUDED.inscricao_estadual),
  bairro = coalesce(cliente.bairro, EXCLUDED.bairro), cep = coalesce(cliente.cep, EXCLUDED.cep),
  codigo_cidade = coalesce(cliente.codigo_cidade, EXCLUDED.codigo_cidade),
  nome_fantazia = coalesce(cliente.nome_fantazia, EXCLUDED.nome_fantazia);

-- The products with their unit (sold by the kilogram), their fiscal classification (NCM; the meat
-- at PIS/COFINS rate zero, CST 06, Lei 10.925/2004) and the plant's stock place.
INSERT INTO erp_mat.unidade_medida (codigo_unidade_medida, descricao) VALUES ('KG', 'Quilograma') ON CONFLICT DO NOTHING;
INSERT INTO erp_mat.almoxarifado (codigo_almoxarifado, codigo_empresa, descricao) VALUES (9701, 97, 'CAMARA FRIA CHAPECO')
ON CONFLICT DO NOTHING;
INSERT INTO erp_mat.material (codigo_material, descricao, tipo_material, codigo_almoxarifado)
VALUES (9701, 'Carne bovina - Chapeco', 'P', 9701) ON CONFLICT DO NOTHING;
INSERT INTO erp_mat.estoque (codigo_almoxarifado, codigo_material, quantidade) VALUES (9701, 9701, 0) ON CONFLICT DO NOTHING;
INSERT INTO erp_fis.classificacao_fiscal (id_classificacao_fiscal, codigo_ncm, descricao, codigo_situacao_pis_cofins, aliquota_pis,
                                          aliquota_cofins)
VALUES (9701, '0201.30.00', 'Carnes desossadas de bovino, frescas ou refrigeradas', '06', 0, 0),
       (9702, '0202.20.90', 'Outras pecas nao desossadas de bovino, congeladas', '06', 0, 0),
       (9703, '0206.22.00', 'Figados de bovino, congelados', '06', 0, 0),
       (9704, '1502.10.11', 'Sebo bovino em bruto', '06', 0, 0),
       (9705, '2301.10.10', 'Farinhas de ossos', '06', 0, 0)
ON CONFLICT DO NOTHING;
INSERT INTO erp_ven.produto (sequencial_produto, codigo_produto, nome, descricao_certificado, especie_volume, comestivel,
                             codigo_unidade_medida, codigo_unidade_peso, codigo_material, id_classificacao_fiscal,
                             sequencial_grupo_icms, peso_liquido, quantidade_embalagem)
VALUES (9701, '9701', 'Picanha', 'PICANHA BOVINA RESFRIADA', 'CX', 1, 'KG', 'KG', 9701, 9701, 9851, 1, 1),
       (9702, '9702', 'Contra-file', 'CONTRA FILE BOVINO RESFRIADO', 'CX', 1, 'KG', 'KG', 9701, 9701, 9851, 1, 1),
       (9703, '9703', 'Alcatra', 'ALCATRA BOVINA RESFRIADA', 'CX', 1, 'KG', 'KG', 9701, 9701, 9851, 1, 1),
       (9704, '9704', 'Costela', 'COSTELA BOVINA CONGELADA', 'CX', 1, 'KG', 'KG', 9701, 9702, 9851, 1, 1),
       (9705, '9705', 'Figado', 'FIGADO BOVINO CONGELADO', 'SC', 1, 'KG', 'KG', 9701, 9703, 9851, 1, 1),
       (9706, '9706', 'Sebo', NULL, 'SC', 0, 'KG', 'KG', 9701, 9704, 9851, 1, 1),
       (9707, '9707', 'Farinha de osso', 'FARINHA DE OSSO', 'BAG', 0, 'KG', 'KG', 9701, 9705, 9851, 1, 1)
ON CONFLICT (sequencial_produto) DO UPDATE SET
  codigo_unidade_medida = coalesce(produto.codigo_unidade_medida, EXCLUDED.codigo_unidade_medida),
  codigo_unidade_peso = coalesce(produto.codigo_unidade_peso, EXCLUDED.codigo_unidade_peso),
  codigo_material = coalesce(produto.codigo_material, EXCLUDED.codigo_material),
  id_classificacao_fiscal = coalesce(produto.id_classificacao_fiscal, EXCLUDED.id_classificacao_fiscal),
  sequencial_grupo_icms = coalesce(produto.sequencial_grupo_icms, EXCLUDED.sequencial_grupo_icms),
  peso_liquido = coalesce(produto.peso_liquido, EXCLUDED.peso_liquido),
  quantidade_embalagem = coalesce(produto.quantidade_embalagem, EXCLUDED.quantidade_embalagem);

-- The plant's stand-alone NF-e category (its own species and series, "NFe" 1). A sale within
-- Santa Catarina (the demo's region "SUL", which only this plant's in-state sales use with this
-- category) leaves with CFOP 5101 at the state's general internal rate, 17 % (Lei 10.297/1996 of
-- Santa Catarina, art. 19, I), CST 000.
INSERT INTO erp_ven.categoria_pedido (sequencial_categoria_pedido, descricao, ativa, operacao, permite_nota_avulsa,
                                      nota_servico_eletronica, utiliza_serie_especifica, serie_especifica,
                                      especie_especifica)
VALUES (9706, 'Venda Avulsa NF-e - Chapeco', 1, 'V', 1, 0, 1, '1', 'NFe')
ON CONFLICT (sequencial_categoria_pedido) DO NOTHING;
INSERT INTO erp_ven.grupo_icms (sequencial_grupo_icms, codigo_grupo_icms, descricao)
VALUES (9851, 'AVULSA SC', 'Produtos das notas avulsas de Santa Catarina')
ON CONFLICT (sequencial_grupo_icms) DO NOTHING;
INSERT INTO erp_mat.estado (uf, nome, codigo_regiao_uf) VALUES ('SC', 'Santa Catarina', 'SUL') ON CONFLICT (uf) DO NOTHING;
INSERT INTO erp_mat.natureza_operacao (codigo_natureza_operacao, tipo_natureza, descricao)
VALUES (5101, 'DE', 'VENDA DE PRODUCAO DO ESTABELECIMENTO')
ON CONFLICT DO NOTHING;
INSERT INTO erp_ven.item_grupo_icms (sequencial_categoria_pedido, codigo_regiao_uf, sequencial_grupo_icms,
                                     codigo_situacao_tributaria, codigo_natureza_operacao, aliquota_icms, aliquota_reducao)
SELECT 9706, 'SUL', 9851, '000', 5101, 17, 0
 WHERE NOT EXISTS (SELECT 1 FROM erp_ven.item_grupo_icms i
                    WHERE i.sequencial_categoria_pedido = 9706 AND i.codigo_regiao_uf = 'SUL' AND i.sequencial_grupo_icms = 9851);
-- In the national currency (index 1), which closing the invoice asks for.
INSERT INTO erp_fin.indice (codigo_indice, descricao, mascara, cifra) VALUES (1, 'REAL', ',0.00', 'R$') ON CONFLICT DO NOTHING;
