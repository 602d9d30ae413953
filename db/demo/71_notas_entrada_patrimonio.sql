-- Demo: an open purchase of a fixed asset by company 1 (invoice 71101, category "COMPRA DE
-- IMOBILIZADO", which controls assets and acquires them). Its one item, an electric forklift of
-- 48,000.00, carries the asset's data (description, category, useful life, depreciation rate and
-- base) but no asset yet: saving the item in the item editor registers the asset, with the next
-- free asset code. Self-contained: what it needs is upserted here.
INSERT INTO erp_fis.modelo_documento_efd (id_modelo_documento_efd, codigo, descricao, eletronico, especie_padrao, serie_padrao)
VALUES (7055, '55', 'Nota Fiscal Eletrônica', 1, 'NFe', '1')
ON CONFLICT DO NOTHING;
INSERT INTO erp_mat.estado (uf, nome, codigo_regiao_uf, codigo_orgao_sefaz) VALUES ('RS', 'Rio Grande do Sul', 'SUL', 43)
ON CONFLICT DO NOTHING;
INSERT INTO erp_mat.natureza_operacao (codigo_natureza_operacao, tipo_natureza, descricao, operacao) VALUES
  (1551, 'DE', 'COMPRA DE BEM PARA O ATIVO IMOBILIZADO', 'E')
ON CONFLICT DO NOTHING;
INSERT INTO erp_fis.situacao_tributaria (codigo_situacao_tributaria, descricao, codigo_tipo_tributacao) VALUES
  ('090', 'Outras', 3)
ON CONFLICT DO NOTHING;
INSERT INTO erp_fis.situacao_tributaria_ipi (codigo_situacao_ipi, descricao, operacao, codigo_tipo_tributacao) VALUES
  ('03', 'Entrada não tributada', 'E', 2)
ON CONFLICT (codigo_situacao_ipi) DO UPDATE
  SET codigo_tipo_tributacao = coalesce(erp_fis.situacao_tributaria_ipi.codigo_tipo_tributacao, EXCLUDED.codigo_tipo_tributacao);
INSERT INTO erp_fis.situacao_tributaria_pis_cofins (codigo_situacao_pis_cofins, descricao, operacao, codigo_tipo_tributacao,
                                                    incide_custo_medio) VALUES
  ('70', 'Operação de aquisição sem direito a crédito', 'E', 2, 0)
ON CONFLICT (codigo_situacao_pis_cofins) DO UPDATE
  SET incide_custo_medio = coalesce(erp_fis.situacao_tributaria_pis_cofins.incide_custo_medio, EXCLUDED.incide_custo_medio);
INSERT INTO erp_fis.classificacao_fiscal (id_classificacao_fiscal, codigo_ncm, descricao) VALUES
  (7111, '8427.10.11', 'Empilhadeiras autopropulsadas elétricas')
ON CONFLICT DO NOTHING;

INSERT INTO erp_ven.entidade (id_entidade, nome, cpf_cnpj, tipo_entidade, uf) VALUES
  (7111, 'MÁQUINAS DO VALE LTDA', '78.123.456/0001-36', 'J', 'RS')
ON CONFLICT DO NOTHING;
INSERT INTO erp_mat.fornecedor (codigo_fornecedor, razao_social, tipo_pessoa, cgc, uf, situacao, id_entidade) VALUES
  (7111, 'MÁQUINAS DO VALE LTDA', 'J', '78123456000136', 'RS', 'A', 7111)
ON CONFLICT DO NOTHING;
INSERT INTO erp_mat.categoria_nota_entrada (sequencial_categoria_entrada, descricao, id_modelo_documento_efd, ativa, devolucao,
                                            frete, livro_fiscal, estoque, obrigatorio_ordem_compra, credita_icms,
                                            controle_patrimonial, operacao_controle_patrimonial)
VALUES (7111, 'COMPRA DE IMOBILIZADO', 7055, 1, 0, 0, 1, 1, 0, 0, 1, 'A')
ON CONFLICT (sequencial_categoria_entrada) DO UPDATE SET
  controle_patrimonial = EXCLUDED.controle_patrimonial,
  operacao_controle_patrimonial = EXCLUDED.operacao_controle_patrimonial;
-- Machines depreciate 10 % a year over ten years.
INSERT INTO erp_fis.categoria (id_categoria, descricao, calcular_depreciacao, taxa_depreciacao) VALUES
  (7111, 'MÁQUINAS E EQUIPAMENTOS', 1, 10)
ON CONFLICT DO NOTHING;
INSERT INTO erp_mat.almoxarifado (codigo_almoxarifado, codigo_empresa, descricao) VALUES (7111, 1, 'PATRIMÔNIO')
ON CONFLICT DO NOTHING;
INSERT INTO erp_mat.material (codigo_material, descricao, codigo_unidade_medida, tipo_material, situacao, codigo_almoxarifado,
                              id_classificacao_fiscal, aplicacao_direta)
VALUES (7111, 'EMPILHADEIRA ELÉTRICA 2,5 T', 'UN', 'M', 'D', 7111, 7111, 0)
ON CONFLICT DO NOTHING;
INSERT INTO erp_mat.estoque (codigo_almoxarifado, codigo_material, quantidade) VALUES (7111, 7111, 0)
ON CONFLICT DO NOTHING;

-- Its payable takes the company's default species, duplicata, which the demo user may use.
INSERT INTO erp_fin.especie_titulo (sequencial_especie_titulo, codigo_especie, descricao) VALUES (1, 'DM', 'DUPLICATA MERCANTIL')
ON CONFLICT DO NOTHING;
INSERT INTO erp_fin.especie_titulo_usuario (id_especie_titulo, usuario) VALUES (1, 'DEMO')
ON CONFLICT DO NOTHING;

-- The invoice: one forklift of 48,000.00, no ICMS credited (an asset's ICMS goes through CIAP,
-- which this purchase does not book).
INSERT INTO erp_mat.nota_entrada (sequencial_nota_entrada, codigo_empresa, codigo_fornecedor, nota_entrada, serie, especie, situacao,
                                  origem, data_emissao, data_entrada, sequencial_categoria_entrada, id_modelo_documento_efd,
                                  total_produtos, descontos, despesas_acessorias, frete, valor_ipi, substituicao_icms,
                                  valor_servico, valor_total, codigo_indice, conferida, tipo_frete, senha, importada, observacoes,
                                  chave_acesso)
VALUES (71101, 1, 7111, 4501, '1', 'NFe', 'A', 'M', current_date - 2, current_date - 1, 7111, 7055, 48000.00, 0, 0, 0, 0, 0,
        0, 48000.00, 1, 'N', 'C', 71101, 0, 'Empilhadeira para a expedição: o bem nasce ao gravar o item',
        erp_nfe.chave_acesso_nfe('RS', current_date - 2, '78123456000136', '55', '1', 4501, 1, 4501))
ON CONFLICT DO NOTHING;
INSERT INTO erp_mat.item_entrada (sequencial_item_entrada, sequencial_nota_entrada, codigo_empresa, codigo_material,
                                  codigo_almoxarifado, quantidade, quantidade_conversao, quantidade_und, unidade_entrada,
                                  codigo_unidade_medida, valor_unitario_item, valor_mercadoria, valor_total, valor_ipi,
                                  desconto_nota, despesas_acessorias, acrescimo_nota, codigo_operacao, situacao_tributaria,
                                  codigo_tipo_tributacao, base_calculo_icms, aliquota_icms_nfe, valor_icms_nfe,
                                  situacao_tributaria_ipi, base_calculo_ipi, ipi, aliquota_ipi_nfe, valor_ipi_nfe,
                                  situacao_tributaria_pis, situacao_tributaria_cofins, base_calculo_pis, base_calculo_cofins,
                                  credita_icms, credita_ipi, credita_pis, credita_cofins, tributacao_alterada_manual,
                                  valor_iss, aliquota_iss, base_calculo_iss, aplicacao_direta, utilizacao,
                                  id_classificacao_fiscal, valor_unitario, total_produtos_nota, descontos_nota,
                                  despesas_acessorias_nota, frete_nota, descricao_bem, id_categoria_bem, vida_util_bem,
                                  taxa_depreciacao_bem, valor_base_depreciacao_bem)
VALUES (711011, 71101, 1, 7111, 7111, 1, 1, 1, 'UN', 'UN', 48000.00, 48000.00, 48000.00, 0, 0, 0, 0, '1551', '090', 3,
        0, 0, 0, '03', 48000.00, 0, 0, 0, '70', '70', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 'C', 7111, 48000.00, 48000.00, 0, 0, 0,
        'EMPILHADEIRA ELÉTRICA 2,5 T', 7111, 10, 10, 48000.00)
ON CONFLICT DO NOTHING;
-- The forklift goes to the dispatch (its location, so the asset takes that cost object).
INSERT INTO erp_ger.objeto_custo (codigo_objeto_custo, descricao, ativo) VALUES (7111, 'EXPEDIÇÃO', 1)
ON CONFLICT DO NOTHING;
INSERT INTO erp_fis.localizacao_bem (id_localizacao_bem, sequencial_item_entrada, codigo_objeto_custo, quantidade)
VALUES (711011, 711011, 7111, 1)
ON CONFLICT DO NOTHING;
SELECT erp_mat.pkg_tributacao_entrada__gera_tributacao_item(71101)
 WHERE NOT EXISTS (SELECT 1 FROM erp_mat.tributacao_entrada t WHERE t.sequencial_nota_entrada = 71101);
