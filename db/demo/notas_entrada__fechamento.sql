-- Demo: a carrier's freight document ready to be closed (invoice 70010, 1000.00). The carrier has
-- an instalment rule of three (33.33 %, 33.33 %, 33.34 % at 30, 60 and 90 days), so closing it
-- writes three payable titles of 333.30, 333.30 and 333.40, besides its row of the entry book.
INSERT INTO erp.config_erp (calculo_faturamento) SELECT 'METODO_A' WHERE NOT EXISTS (SELECT 1 FROM erp.config_erp);
UPDATE erp.config_erp SET utiliza_fechamento_fin_frete = 1;

INSERT INTO erp_fis.modelo_documento_efd (id_modelo_documento_efd, codigo, descricao, eletronico, especie_padrao, serie_padrao)
VALUES (7057, '57', 'Conhecimento de Transporte Eletrônico', 1, 'CTe', '1')
ON CONFLICT (id_modelo_documento_efd) DO UPDATE SET
  codigo = coalesce(EXCLUDED.codigo, modelo_documento_efd.codigo),
  descricao = coalesce(EXCLUDED.descricao, modelo_documento_efd.descricao),
  eletronico = coalesce(EXCLUDED.eletronico, modelo_documento_efd.eletronico),
  especie_padrao = coalesce(EXCLUDED.especie_padrao, modelo_documento_efd.especie_padrao),
  serie_padrao = coalesce(EXCLUDED.serie_padrao, modelo_documento_efd.serie_padrao);
INSERT INTO erp_mat.natureza_operacao (codigo_natureza_operacao, tipo_natureza, descricao, operacao)
VALUES (1353, 'DE', 'AQUISICAO DE SERVICO DE TRANSPORTE', 'E')
ON CONFLICT (codigo_natureza_operacao, tipo_natureza) DO UPDATE SET
  descricao = coalesce(EXCLUDED.descricao, natureza_operacao.descricao),
  operacao = coalesce(EXCLUDED.operacao, natureza_operacao.operacao);
INSERT INTO erp_fis.situacao_tributaria (codigo_situacao_tributaria, descricao, codigo_tipo_tributacao)
VALUES ('000', 'Tributada integralmente', 1)
ON CONFLICT (codigo_situacao_tributaria) DO UPDATE SET
  descricao = coalesce(EXCLUDED.descricao, situacao_tributaria.descricao),
  codigo_tipo_tributacao = coalesce(EXCLUDED.codigo_tipo_tributacao, situacao_tributaria.codigo_tipo_tributacao);
INSERT INTO erp_ven.entidade (id_entidade, nome, cpf_cnpj, tipo_entidade, uf)
VALUES (7003, 'TRANSPORTES SERRA GAÚCHA LTDA', '34.567.890/0001-30', 'J', 'RS')
ON CONFLICT (id_entidade) DO UPDATE SET nome = coalesce(EXCLUDED.nome, entidade.nome),
  cpf_cnpj = coalesce(EXCLUDED.cpf_cnpj, entidade.cpf_cnpj),
  tipo_entidade = coalesce(EXCLUDED.tipo_entidade, entidade.tipo_entidade),
  uf = coalesce(EXCLUDED.uf, entidade.uf);
INSERT INTO erp_mat.fornecedor (codigo_fornecedor, razao_social, tipo_pessoa, cgc, uf, situacao, id_entidade)
VALUES (7003, 'TRANSPORTES SERRA GAÚCHA LTDA', 'J', '34567890000130', 'RS', 'A', 7003)
ON CONFLICT (codigo_fornecedor) DO UPDATE SET
  razao_social = coalesce(EXCLUDED.razao_social, fornecedor.razao_social),
  tipo_pessoa = coalesce(EXCLUDED.tipo_pessoa, fornecedor.tipo_pessoa),
  cgc = coalesce(EXCLUDED.cgc, fornecedor.cgc), uf = coalesce(EXCLUDED.uf, fornecedor.uf),
  situacao = coalesce(EXCLUDED.situacao, fornecedor.situacao),
  id_entidade = coalesce(EXCLUDED.id_entidade, fornecedor.id_entidade);
INSERT INTO erp_mat.categoria_nota_entrada (sequencial_categoria_entrada, descricao, id_modelo_documento_efd, ativa, devolucao,
                                            frete, livro_fiscal, estoque, obrigatorio_ordem_compra, credita_icms)
VALUES (7003, 'CONHECIMENTO DE FRETE', 7057, 1, 0, 1, 1, 0, 0, 1)
ON CONFLICT (sequencial_categoria_entrada) DO UPDATE SET
  descricao = coalesce(EXCLUDED.descricao, categoria_nota_entrada.descricao),
  id_modelo_documento_efd = coalesce(EXCLUDED.id_modelo_documento_efd, categoria_nota_entrada.id_modelo_documento_efd),
  ativa = coalesce(EXCLUDED.ativa, categoria_nota_entrada.ativa),
  devolucao = coalesce(EXCLUDED.devolucao, categoria_nota_entrada.devolucao),
  frete = coalesce(EXCLUDED.frete, categoria_nota_entrada.frete),
  livro_fiscal = coalesce(EXCLUDED.livro_fiscal, categoria_nota_entrada.livro_fiscal),
  estoque = coalesce(EXCLUDED.estoque, categoria_nota_entrada.estoque),
  obrigatorio_ordem_compra = coalesce(EXCLUDED.obrigatorio_ordem_compra, categoria_nota_entrada.obrigatorio_ordem_compra),
  credita_icms = coalesce(EXCLUDED.credita_icms, categoria_nota_entrada.credita_icms);
INSERT INTO erp_mat.material (codigo_material, descricao, codigo_unidade_medida) VALUES (7006, 'FRETE DE INSUMOS', 'UN')
ON CONFLICT (codigo_material) DO UPDATE SET
  descricao = coalesce(EXCLUDED.descricao, material.descricao),
  codigo_unidade_medida = coalesce(EXCLUDED.codigo_unidade_medida, material.codigo_unidade_medida);
INSERT INTO erp_mat.almoxarifado (codigo_almoxarifado, codigo_empresa, descricao) VALUES (7001, 1, 'ALMOXARIFADO DE INSUMOS')
ON CONFLICT (codigo_almoxarifado) DO UPDATE SET
  codigo_empresa = coalesce(EXCLUDED.codigo_empresa, almoxarifado.codigo_empresa),
  descricao = coalesce(EXCLUDED.descricao, almoxarifado.descricao);

-- Its titles take the company's default species, duplicata, which the demo user may use.
INSERT INTO erp_fin.especie_titulo (sequencial_especie_titulo, codigo_especie, descricao) VALUES (1, 'DM', 'DUPLICATA MERCANTIL')
ON CONFLICT DO NOTHING;
INSERT INTO erp_fin.especie_titulo_usuario (id_especie_titulo, usuario) VALUES (1, 'DEMO')
ON CONFLICT DO NOTHING;

INSERT INTO erp_ven.transportadora (sequencial_transportadora, razao_social, id_entidade, cgc, uf,
                                    id_transp_parametros_regras, criterio_aprovacao_parcelas)
VALUES (7003, 'TRANSPORTES SERRA GAÚCHA LTDA', 7003, '34567890000130', 'RS', 7001, 'T')
ON CONFLICT (sequencial_transportadora) DO UPDATE SET id_transp_parametros_regras = 7001, criterio_aprovacao_parcelas = 'T';
INSERT INTO erp_ven.transp_parametros_parcelas (id_transp_parametros_regras, numero, percentual, dias_vencimento)
VALUES (7001, 1, 33.33, 30), (7001, 2, 33.33, 60), (7001, 3, 33.34, 90)
ON CONFLICT DO NOTHING;

-- A freight document names the cities it carried between.
INSERT INTO erp_fin.cidade (id_cidade, codigo, descricao, uf, codigo_municipio_ibge) VALUES
  (7001, 7001, 'CAXIAS DO SUL', 'RS', 4305108), (7002, 7002, 'PORTO ALEGRE', 'RS', 4314902)
ON CONFLICT (id_cidade) DO UPDATE SET codigo = coalesce(EXCLUDED.codigo, cidade.codigo),
  descricao = coalesce(EXCLUDED.descricao, cidade.descricao), uf = coalesce(EXCLUDED.uf, cidade.uf),
  codigo_municipio_ibge = coalesce(EXCLUDED.codigo_municipio_ibge, cidade.codigo_municipio_ibge);
-- Its CT-e access key carries the issue month, so it is made here with its check digit (modulus 11).
INSERT INTO erp_mat.nota_entrada (sequencial_nota_entrada, codigo_empresa, codigo_fornecedor, nota_entrada, serie, especie,
                                  situacao, origem, data_emissao, data_entrada, sequencial_categoria_entrada,
                                  id_modelo_documento_efd, total_produtos, descontos, despesas_acessorias, frete, valor_ipi,
                                  substituicao_icms, valor_servico, valor_total, codigo_indice, conferida, tipo_frete, senha,
                                  importada, chave_acesso, observacoes, origem_frete, destino_frete)
SELECT 70010, 1, 7003, 8802, '1', 'CTe', 'A', 'M', current_date - 2, current_date - 1, 7003, 7057, 0, 0, 0, 0, 0, 0,
       1000.00, 1000.00, 1, 'N', 'C', 70010, 0, k.chave || CASE WHEN k.resto < 2 THEN 0 ELSE 11 - k.resto END,
       'Frete de insumos do mês, pronto para fechar', 7001, 7002
  FROM (SELECT c.chave, (SELECT sum(substr(c.chave, 44 - i, 1)::integer * (2 + (i - 1) % 8))
                           FROM generate_series(1, 43) i) % 11 AS resto
          FROM (SELECT '43' || to_char(current_date - 2, 'YYMM') || '34567890000130' || '57' || '001' || '000008802'
                       || '1' || '00008802' AS chave) c) k
ON CONFLICT DO NOTHING;
INSERT INTO erp_mat.item_entrada (sequencial_item_entrada, sequencial_nota_entrada, codigo_material, codigo_almoxarifado,
                                  quantidade, quantidade_und, unidade_entrada, valor_unitario_item, valor_mercadoria, valor_total,
                                  desconto_nota, despesas_acessorias, acrescimo_nota, codigo_operacao, situacao_tributaria,
                                  base_calculo_icms, aliquota_icms_nfe, valor_icms_nfe, situacao_tributaria_ipi,
                                  situacao_tributaria_pis, situacao_tributaria_cofins, credita_icms, credita_ipi,
                                  tributacao_alterada_manual, valor_iss, aliquota_iss, base_calculo_iss, valor_unitario)
VALUES (700101, 70010, 7006, 7001, 1, 1, 'UN', 1000.00, 1000.00, 1000.00, 0, 0, 0, '1353', '000', 1000.00, 12, 120.00,
        '03', '70', '70', 1, 0, 0, 0, 0, 0, 880.00)
ON CONFLICT DO NOTHING;
SELECT erp_mat.pkg_tributacao_entrada__gera_tributacao_item(70010)
 WHERE NOT EXISTS (SELECT 1 FROM erp_mat.tributacao_entrada t WHERE t.sequencial_nota_entrada = 70010);
