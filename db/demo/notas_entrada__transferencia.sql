-- Demo: an open incoming invoice of company 1 that receives goods transferred from the group's
-- branch at Chapecó: 20 boxes of foam trays (a material kept by batches) at 45,00, 900,00, with no
-- ICMS (goods moved between establishments of the same owner: LC 87/96 art. 12 § 4º, as LC
-- 204/2023 wrote it). The transfer row makes it a transfer: the goods keep the batches they left
-- the branch with, so the item editor offers no batch page of its own and asks for no batch
-- total. Self-contained: what it needs is upserted here.
INSERT INTO erp_fis.empresa (codigo_empresa, razao_social) VALUES (1, 'Frigorífico Demonstração Ltda') ON CONFLICT DO NOTHING;
INSERT INTO erp_fis.modelo_documento_efd (id_modelo_documento_efd, codigo, descricao, eletronico, especie_padrao, serie_padrao)
VALUES (7055, '55', 'Nota Fiscal Eletrônica', 1, 'NFe', '1')
ON CONFLICT DO NOTHING;
INSERT INTO erp_mat.estado (uf, nome, codigo_regiao_uf) VALUES ('SC', 'Santa Catarina', 'SUL') ON CONFLICT DO NOTHING;
INSERT INTO erp_mat.natureza_operacao (codigo_natureza_operacao, tipo_natureza, descricao, operacao)
VALUES (2557, 'DE', 'TRANSFERENCIA DE MATERIAL DE USO OU CONSUMO', 'E')
ON CONFLICT DO NOTHING;
INSERT INTO erp_fis.situacao_tributaria (codigo_situacao_tributaria, descricao, codigo_tipo_tributacao)
VALUES ('090', 'Outras', 3) ON CONFLICT DO NOTHING;
INSERT INTO erp_fis.situacao_tributaria_ipi (codigo_situacao_ipi, descricao, operacao, codigo_tipo_tributacao)
VALUES ('03', 'Entrada não tributada', 'E', 2) ON CONFLICT DO NOTHING;
INSERT INTO erp_fis.situacao_tributaria_pis_cofins (codigo_situacao_pis_cofins, descricao, operacao, codigo_tipo_tributacao,
                                                    incide_custo_medio)
VALUES ('70', 'Operação de aquisição sem direito a crédito', 'E', 2, 0) ON CONFLICT DO NOTHING;
INSERT INTO erp_fis.classificacao_fiscal (id_classificacao_fiscal, codigo_ncm, descricao)
VALUES (7161, '3923.10.90', 'Caixas e bandejas de plástico') ON CONFLICT DO NOTHING;

INSERT INTO erp_ven.entidade (id_entidade, nome, cpf_cnpj, tipo_entidade, uf)
VALUES (7161, 'FRIGORIFICO DEMONSTRACAO LTDA - FILIAL CHAPECO', '11.222.333/0002-62', 'J', 'SC')
ON CONFLICT DO NOTHING;
INSERT INTO erp_mat.fornecedor (codigo_fornecedor, razao_social, tipo_pessoa, cgc, uf, situacao, id_entidade)
VALUES (7161, 'FRIGORIFICO DEMONSTRACAO LTDA - FILIAL CHAPECO', 'J', '11222333000262', 'SC', 'A', 7161)
ON CONFLICT DO NOTHING;
INSERT INTO erp_mat.categoria_nota_entrada (sequencial_categoria_entrada, descricao, id_modelo_documento_efd, ativa, devolucao,
                                            frete, livro_fiscal, estoque, obrigatorio_ordem_compra, credita_icms)
VALUES (7161, 'TRANSFERENCIA ENTRE FILIAIS', 7055, 1, 0, 0, 1, 1, 0, 0)
ON CONFLICT DO NOTHING;
INSERT INTO erp_mat.almoxarifado (codigo_almoxarifado, codigo_empresa, descricao) VALUES (7161, 1, 'ALMOXARIFADO EMBALAGENS')
ON CONFLICT DO NOTHING;
INSERT INTO erp_mat.material (codigo_material, descricao, codigo_unidade_medida, tipo_material, situacao, codigo_almoxarifado,
                              id_classificacao_fiscal, aplicacao_direta, utiliza_lote_validade)
VALUES (7161, 'BANDEJA DE ISOPOR CAIXA COM 500', 'CX', 'M', 'D', 7161, 7161, 0, 'S')
ON CONFLICT DO NOTHING;
INSERT INTO erp_mat.estoque (codigo_almoxarifado, codigo_material, quantidade) VALUES (7161, 7161, 0) ON CONFLICT DO NOTHING;

INSERT INTO erp_mat.nota_entrada (sequencial_nota_entrada, codigo_empresa, codigo_fornecedor, nota_entrada, serie, especie, situacao,
                                  origem, data_emissao, data_entrada, sequencial_categoria_entrada, id_modelo_documento_efd,
                                  total_produtos, descontos, despesas_acessorias, frete, valor_ipi, substituicao_icms,
                                  valor_servico, valor_total, codigo_indice, conferida, tipo_frete, senha, importada, observacoes)
VALUES (71601, 1, 7161, 4410, '1', 'NFe', 'A', 'M', current_date - 1, current_date, 7161, 7055, 900.00, 0, 0, 0, 0, 0,
        0, 900.00, 1, 'N', 'C', 71601, 0, 'Transferência de bandejas da filial de Chapecó')
ON CONFLICT DO NOTHING;
INSERT INTO erp_mat.entrada_transferencia (id_entrada_transferencia, sequencial_nota_entrada) VALUES (71601, 71601)
ON CONFLICT DO NOTHING;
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
                                  despesas_acessorias_nota, frete_nota, utiliza_lote_validade)
VALUES (716011, 71601, 1, 7161, 7161, 20, 20, 20, 'CX', 'CX', 45.00, 900.00, 900.00, 0, 0, 0, 0, '2557', '090', 3,
        0, 0, 0, '03', 900.00, 0, 0, 0, '70', '70', 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0,
        0, 0, 0, 0, 0, 'C', 7161, 45.00, 900.00, 0, 0, 0, 'S')
ON CONFLICT DO NOTHING;
