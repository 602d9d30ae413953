-- Demo: an open purchase invoice of company 1 whose items are of every kind the item editor
-- handles (goods for resale, raw material, use and consumption, a fixed asset and a service), each
-- with its CFOP, situations, credits and unit cost, and its taxation lines generated at the end;
-- and the automatic entry-tax rules of its category (they apply once erp.config_erp has a start
-- day in inicio_imposto_entrada_auto). Self-contained: what it needs is upserted here.
INSERT INTO erp_fis.modelo_documento_efd (id_modelo_documento_efd, codigo, descricao, eletronico, especie_padrao, serie_padrao)
VALUES (7055, '55', 'Nota Fiscal Eletrônica', 1, 'NFe', '1')
ON CONFLICT DO NOTHING;
INSERT INTO erp_mat.estado (uf, nome, codigo_regiao_uf, codigo_orgao_sefaz) VALUES ('RS', 'Rio Grande do Sul', 'SUL', 43)
ON CONFLICT DO NOTHING;
INSERT INTO erp_mat.natureza_operacao (codigo_natureza_operacao, tipo_natureza, descricao, operacao) VALUES
  (1101, 'DE', 'COMPRA PARA INDUSTRIALIZACAO', 'E'), (1102, 'DE', 'COMPRA PARA COMERCIALIZACAO', 'E'),
  (1551, 'DE', 'COMPRA DE BEM PARA O ATIVO IMOBILIZADO', 'E'), (1556, 'DE', 'COMPRA DE MATERIAL PARA USO OU CONSUMO', 'E'),
  (1933, 'DE', 'AQUISICAO DE SERVICO TRIBUTADO PELO ISSQN', 'E')
ON CONFLICT DO NOTHING;
INSERT INTO erp_fis.situacao_tributaria (codigo_situacao_tributaria, descricao, codigo_tipo_tributacao) VALUES
  ('000', 'Tributada integralmente', 1), ('090', 'Outras', 3)
ON CONFLICT DO NOTHING;
-- The item editor reads the taxation type of an IPI situation and whether a PIS/COFINS one enters
-- the average cost: given here where no other file gave them.
INSERT INTO erp_fis.situacao_tributaria_ipi (codigo_situacao_ipi, descricao, operacao, codigo_tipo_tributacao) VALUES
  ('00', 'Entrada com recuperação de crédito', 'E', 1), ('03', 'Entrada não tributada', 'E', 2)
ON CONFLICT (codigo_situacao_ipi) DO UPDATE
  SET codigo_tipo_tributacao = coalesce(erp_fis.situacao_tributaria_ipi.codigo_tipo_tributacao, EXCLUDED.codigo_tipo_tributacao);
INSERT INTO erp_fis.situacao_tributaria_pis_cofins (codigo_situacao_pis_cofins, descricao, operacao, codigo_tipo_tributacao,
                                                    incide_custo_medio) VALUES
  ('50', 'Operação com direito a crédito', 'E', 1, 1), ('70', 'Operação de aquisição sem direito a crédito', 'E', 2, 0)
ON CONFLICT (codigo_situacao_pis_cofins) DO UPDATE
  SET incide_custo_medio = coalesce(erp_fis.situacao_tributaria_pis_cofins.incide_custo_medio, EXCLUDED.incide_custo_medio);
INSERT INTO erp_fis.classificacao_fiscal (id_classificacao_fiscal, codigo_ncm, descricao) VALUES
  (7101, '4402.90.00', 'Carvão vegetal'), (7102, '0504.00.11', 'Tripas de bovinos'),
  (7103, '4015.19.00', 'Luvas de borracha'), (7104, '8423.82.00', 'Balanças de pesagem'),
  (7105, '0000.00.00', 'Serviços')
ON CONFLICT DO NOTHING;

INSERT INTO erp_ven.entidade (id_entidade, nome, cpf_cnpj, tipo_entidade, uf) VALUES
  (7101, 'DISTRIBUIDORA SERRANA LTDA', '67.890.123/0001-16', 'J', 'RS')
ON CONFLICT DO NOTHING;
INSERT INTO erp_mat.fornecedor (codigo_fornecedor, razao_social, tipo_pessoa, cgc, uf, situacao, id_entidade) VALUES
  (7101, 'DISTRIBUIDORA SERRANA LTDA', 'J', '67890123000116', 'RS', 'A', 7101)
ON CONFLICT DO NOTHING;
INSERT INTO erp_mat.categoria_nota_entrada (sequencial_categoria_entrada, descricao, id_modelo_documento_efd, ativa, devolucao,
                                            frete, livro_fiscal, estoque, obrigatorio_ordem_compra, credita_icms)
VALUES (7101, 'COMPRAS DIVERSAS', 7055, 1, 0, 0, 1, 1, 0, 1)
ON CONFLICT DO NOTHING;
INSERT INTO erp_mat.almoxarifado (codigo_almoxarifado, codigo_empresa, descricao) VALUES (7101, 1, 'ALMOXARIFADO GERAL')
ON CONFLICT DO NOTHING;
-- (material, name, unit, kind: P product for resale, M material, S service; fiscal classification)
INSERT INTO erp_mat.material (codigo_material, descricao, codigo_unidade_medida, tipo_material, situacao, codigo_almoxarifado,
                              id_classificacao_fiscal, aplicacao_direta)
VALUES (7101, 'CARVÃO VEGETAL 5KG', 'UN', 'P', 'D', 7101, 7101, 0),
       (7102, 'TRIPA NATURAL BOVINA', 'KG', 'M', 'D', 7101, 7102, 0),
       (7103, 'LUVA NITRÍLICA CAIXA COM 100', 'CX', 'M', 'D', 7101, 7103, 1),
       (7104, 'BALANÇA RODOVIÁRIA 80 T', 'UN', 'M', 'D', 7101, 7104, 0),
       (7105, 'SERVIÇO DE CALIBRAÇÃO DE BALANÇA', 'UN', 'S', 'D', 7101, 7105, 1)
ON CONFLICT DO NOTHING;
INSERT INTO erp_mat.estoque (codigo_almoxarifado, codigo_material, quantidade)
SELECT 7101, m, 0 FROM unnest(ARRAY[7101, 7102, 7103, 7104, 7105]) m
ON CONFLICT DO NOTHING;

-- The invoice: products 27,550.00 + IPI 50.00 + services 300.00 = 27,900.00.
INSERT INTO erp_mat.nota_entrada (sequencial_nota_entrada, codigo_empresa, codigo_fornecedor, nota_entrada, serie, especie, situacao,
                                  origem, data_emissao, data_entrada, sequencial_categoria_entrada, id_modelo_documento_efd,
                                  total_produtos, descontos, despesas_acessorias, frete, valor_ipi, substituicao_icms,
                                  valor_servico, valor_total, codigo_indice, conferida, tipo_frete, senha, importada, observacoes,
                                  chave_acesso)
VALUES (71001, 1, 7101, 33101, '1', 'NFe', 'A', 'M', current_date - 2, current_date - 1, 7101, 7055, 27550.00, 0, 0, 0, 50.00, 0,
        300.00, 27900.00, 1, 'N', 'C', 71001, 0, 'Compras do mês: revenda, insumos, consumo, ativo e calibração',
        -- the supplier's NF-e key of the day of issue, so the demo stays valid whenever it is loaded
        erp_nfe.chave_acesso_nfe('RS', current_date - 2, '67890123000116', '55', '1', 33101, 1, 33101))
ON CONFLICT DO NOTHING;

-- Items. Unit costs: the value with the IPI that is not credited, less the credited ICMS, PIS and
-- COFINS, per stock unit:
--   resale       100 x 12.00 = 1,200.00; ICMS 17 % 204.00, PIS 1.65 % 19.80, COFINS 7.6 % 91.20 -> 885.00 / 100 = 8.85
--   raw material  50 x 20.00 = 1,000.00 + IPI 5 % 50.00 (credited); ICMS 12 % 120.00, PIS 16.50, COFINS 76.00
--                -> 787.50 / 50 = 15.75
--   consumption   10 x 35.00 = 350.00, nothing credited -> 35.00
--   fixed asset    1 x 25,000.00, ICMS 12 % 3,000.00 credited through CIAP, not in the item -> 25,000.00
--   service        1 x 300.00, ISS 5 % 15.00 (a direct application) -> 300.00
INSERT INTO erp_mat.item_entrada (sequencial_item_entrada, sequencial_nota_entrada, codigo_empresa, codigo_material,
                                  codigo_almoxarifado, quantidade, quantidade_conversao, quantidade_und, unidade_entrada,
                                  codigo_unidade_medida, valor_unitario_item, valor_mercadoria, valor_total, valor_ipi,
                                  desconto_nota, despesas_acessorias, acrescimo_nota, codigo_operacao, situacao_tributaria,
                                  codigo_tipo_tributacao, base_calculo_icms, aliquota_icms_nfe, valor_icms_nfe,
                                  situacao_tributaria_ipi, base_calculo_ipi, ipi, aliquota_ipi_nfe, valor_ipi_nfe,
                                  situacao_tributaria_pis, situacao_tributaria_cofins, base_calculo_pis, base_calculo_cofins,
                                  aliquota_percentual_pis, aliquota_percentual_cofins, aliquota_pis, aliquota_cofins,
                                  valor_pis_nfe, valor_cofins_nfe, credita_icms, credita_ipi, credita_pis, credita_cofins,
                                  tributacao_alterada_manual, valor_iss, aliquota_iss, base_calculo_iss, aplicacao_direta,
                                  utilizacao, id_classificacao_fiscal, valor_unitario, total_produtos_nota, descontos_nota,
                                  despesas_acessorias_nota, frete_nota)
VALUES
  (710011, 71001, 1, 7101, 7101, 100, 100, 100, 'UN', 'UN', 12.00, 1200.00, 1200.00, 0, 0, 0, 0, '1102', '000', 1,
   1200.00, 17, 204.00, '03', 1200.00, 0, 0, 0, '50', '50', 1200.00, 1200.00, 1.65, 7.6, 1.65, 7.6, 19.80, 91.20, 1, 0, 1, 1,
   0, 0, 0, 0, 0, 'C', 7101, 8.85, 27550.00, 0, 0, 0),
  (710012, 71001, 1, 7102, 7101, 50, 50, 50, 'KG', 'KG', 20.00, 1000.00, 1050.00, 50.00, 0, 0, 0, '1101', '000', 1,
   1000.00, 12, 120.00, '00', 1000.00, 5, 5, 50.00, '50', '50', 1000.00, 1000.00, 1.65, 7.6, 1.65, 7.6, 16.50, 76.00, 1, 1, 1, 1,
   0, 0, 0, 0, 0, 'C', 7102, 15.75, 27550.00, 0, 0, 0),
  (710013, 71001, 1, 7103, 7101, 10, 10, 10, 'CX', 'CX', 35.00, 350.00, 350.00, 0, 0, 0, 0, '1556', '090', 3,
   0, 0, 0, '03', 350.00, 0, 0, 0, '70', '70', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
   0, 0, 0, 0, 1, 'C', 7103, 35.00, 27550.00, 0, 0, 0),
  (710014, 71001, 1, 7104, 7101, 1, 1, 1, 'UN', 'UN', 25000.00, 25000.00, 25000.00, 0, 0, 0, 0, '1551', '000', 1,
   25000.00, 12, 3000.00, '03', 25000.00, 0, 0, 0, '70', '70', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
   0, 0, 0, 0, 0, 'C', 7104, 25000.00, 27550.00, 0, 0, 0),
  (710015, 71001, 1, 7105, 7101, 1, 1, 1, 'UN', 'UN', 300.00, 300.00, 300.00, 0, 0, 0, 0, '1933', '090', 3,
   0, 0, 0, '03', 300.00, 0, 0, 0, '70', '70', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
   0, 15.00, 5, 300.00, 1, 'C', 7105, 300.00, 27550.00, 0, 0, 0)
ON CONFLICT DO NOTHING;
SELECT erp_mat.pkg_tributacao_entrada__gera_tributacao_item(71001)
 WHERE NOT EXISTS (SELECT 1 FROM erp_mat.tributacao_entrada t WHERE t.sequencial_nota_entrada = 71001);

-- The category's automatic entry-tax rules: goods bought within the state taxed at 17 % with the
-- credit, the raw material's IPI credited, PIS and COFINS credited on the raw material.
INSERT INTO erp_fis.parametro_imp_ent_icms (id_parametro_imp_ent_icms, sequencial_categoria_entrada, uf_origem, uf_destino,
                                            id_classificacao_fiscal, codigo_natureza_operacao, codigo_situacao_tributaria,
                                            aliquota, credita_icms)
VALUES (7101, 7101, 'RS', 'RS', 7101, 1102, '000', 17, 1), (7102, 7101, 'RS', 'RS', 7102, 1101, '000', 12, 1)
ON CONFLICT DO NOTHING;
INSERT INTO erp_fis.parametro_imp_ent_ipi (id_parametro_imp_ent_ipi, sequencial_categoria_entrada, id_classificacao_fiscal,
                                           codigo_situacao_tributaria, aliquota, credita_ipi)
VALUES (7101, 7101, 7101, '03', 0, 0), (7102, 7101, 7102, '00', 5, 1)
ON CONFLICT DO NOTHING;
INSERT INTO erp_fis.parametro_imp_ent_piscofins (id_parametro_imp_ent_piscofins, sequencial_categoria_entrada,
                                                 id_classificacao_fiscal, codigo_situacao_tributaria, aliquota_pis,
                                                 aliquota_cofins, credita_pis, credita_cofins)
VALUES (7101, 7101, NULL, '50', 1.65, 7.6, 1, 1)
ON CONFLICT DO NOTHING;
