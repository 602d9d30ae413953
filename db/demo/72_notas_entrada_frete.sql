-- Demo: the freight side of incoming invoices in company 1. A fuel station's open invoice whose
-- category demands fuel-supply orders, with two free orders of a trip to take (and one cancelled,
-- not offered); an open freight invoice of a carrier listing the goods invoice it carried, in the
-- entry book as the transport services taken are.
INSERT INTO erp_ven.entidade (id_entidade, nome, cpf_cnpj, tipo_entidade, uf) VALUES
  (7221, 'POSTO ESTRELA DO SUL LTDA', '72.010.000/0001-83', 'J', 'RS'),
  (7222, 'TRANSPORTES CAMPO ABERTO LTDA', '72.020.000/0001-64', 'J', 'RS'),
  (7223, 'EMBALAGENS SERRANAS LTDA', '72.030.000/0001-45', 'J', 'RS')
ON CONFLICT (id_entidade) DO UPDATE SET nome = coalesce(EXCLUDED.nome, entidade.nome);
INSERT INTO erp_mat.fornecedor (codigo_fornecedor, razao_social, tipo_pessoa, cgc, uf, situacao, id_entidade) VALUES
  (7221, 'POSTO ESTRELA DO SUL LTDA', 'J', '72010000000183', 'RS', 'A', 7221),
  (7222, 'TRANSPORTES CAMPO ABERTO LTDA', 'J', '72020000000164', 'RS', 'A', 7222),
  (7223, 'EMBALAGENS SERRANAS LTDA', 'J', '72030000000145', 'RS', 'A', 7223)
ON CONFLICT (codigo_fornecedor) DO UPDATE SET
  razao_social = coalesce(EXCLUDED.razao_social, fornecedor.razao_social),
  situacao = coalesce(EXCLUDED.situacao, fornecedor.situacao),
  id_entidade = coalesce(EXCLUDED.id_entidade, fornecedor.id_entidade);
INSERT INTO erp_mat.categoria_nota_entrada (sequencial_categoria_entrada, descricao, ativa, devolucao, frete, livro_fiscal,
                                            estoque, obrigatorio_ordem_compra, exige_ordem_abastecimento)
VALUES (7221, 'ABASTECIMENTO DA FROTA', 1, 0, 0, 0, 0, 0, 1),
       (7222, 'FRETE SOBRE COMPRAS', 1, 0, 1, 1, 0, 0, 0),
       (7223, 'COMPRA DE EMBALAGENS', 1, 0, 0, 0, 0, 0, 0)
ON CONFLICT (sequencial_categoria_entrada) DO UPDATE SET
  descricao = EXCLUDED.descricao, ativa = EXCLUDED.ativa, frete = EXCLUDED.frete, livro_fiscal = EXCLUDED.livro_fiscal,
  exige_ordem_abastecimento = EXCLUDED.exige_ordem_abastecimento;
INSERT INTO erp_mat.nota_entrada (sequencial_nota_entrada, codigo_empresa, codigo_fornecedor, nota_entrada, serie, especie,
                                  situacao, origem, data_emissao, data_entrada, sequencial_categoria_entrada, total_produtos,
                                  valor_servico, valor_total, codigo_indice, tipo_frete, senha, importada)
VALUES (72001, 1, 7221, 4410, '1', 'NF', 'A', 'M', current_date - 2, current_date - 1, 7221, 1260.00, 0, 1260.00, 1, 'C', 72001, 0),
       (72002, 1, 7222, 915, '1', 'NF', 'A', 'M', current_date - 2, current_date - 1, 7222, 0, 340.00, 340.00, 1, 'C', 72002, 0),
       (72003, 1, 7223, 6120, '1', 'NF', 'F', 'M', current_date - 2, current_date - 1, 7223, 2150.00, 0, 2150.00, 1, 'C', 72003, 0)
ON CONFLICT DO NOTHING;
-- The carrier's invoice is a model 1 invoice: its header saves (the freight split is added from
-- its editor only after the header is saved).
INSERT INTO erp_fis.modelo_documento_efd (id_modelo_documento_efd, codigo, descricao, eletronico, especie_padrao, serie_padrao)
VALUES (7001, '01', 'Nota Fiscal modelo 1/1A', 0, 'NF', '1')
ON CONFLICT (id_modelo_documento_efd) DO NOTHING;
UPDATE erp_mat.nota_entrada SET id_modelo_documento_efd = 7001
 WHERE sequencial_nota_entrada = 72002 AND id_modelo_documento_efd IS NULL;
-- The transport service taken is booked (Convênio SINIEF s/nº 1970 art. 70): the carrier's 340.00
-- within the state at 12 %, ICMS 40.80 credited (LC 87/96 art. 20).
INSERT INTO erp_mat.item_entrada (sequencial_item_entrada, sequencial_nota_entrada, codigo_material, quantidade,
                                  quantidade_und, unidade_entrada, valor_unitario_item, valor_mercadoria, valor_total,
                                  codigo_operacao, situacao_tributaria, base_calculo_icms, aliquota_icms_nfe, valor_icms_nfe,
                                  situacao_tributaria_ipi, situacao_tributaria_pis, situacao_tributaria_cofins, credita_icms,
                                  credita_ipi, valor_unitario)
VALUES (720021, 72002, 7006, 1, 1, 'UN', 340.00, 340.00, 340.00, '1353', '000', 340.00, 12, 40.80, '03', '70', '70', 1, 0,
        299.20)
ON CONFLICT DO NOTHING;
INSERT INTO erp_fis.cte_viagem (id_cte_viagem, codigo_empresa, data_emissao)
VALUES (72001, 1, current_date - 3)
ON CONFLICT DO NOTHING;
INSERT INTO erp_fis.cte_viagem_abastecimento (id_cte_viagem_abastecimento, codigo_ordem_abastecimento, id_cte_viagem,
                                              codigo_fornecedor, quantidade, data_cancelamento, sequencial_nota_entrada)
VALUES (72001, 72001, 72001, 7221, 420, NULL, NULL),
       (72002, 72002, 72001, 7221, 380, NULL, NULL),
       (72003, 72003, 72001, 7221, 200, current_date - 2, NULL)
ON CONFLICT DO NOTHING;
INSERT INTO erp_mat.frete_nota_entrada (sequencial_frete_nota_entrada, sequencial_nota_frete, sequencial_nota_entrada)
VALUES (72001, 72002, 72003)
ON CONFLICT DO NOTHING;
-- The packaging purchase the carrier brought was typed to the two sectors that use it, 60 % and
-- 40 %: the freight's cost goes to them in the same shares when the carrier's invoice is closed.
INSERT INTO erp_ger.empenho (codigo_empenho, descricao, ativo, tipo_empenho_financeiro)
VALUES (7221, 'EMBALAGENS', 1, 0)
ON CONFLICT DO NOTHING;
INSERT INTO erp_ger.objeto_custo (codigo_objeto_custo, descricao, ativo)
VALUES (7221, 'DESOSSA', 1), (7222, 'EMBUTIDOS', 1)
ON CONFLICT DO NOTHING;
INSERT INTO erp_mat.nota_entrada_custo (id_nota_entrada_custo, sequencial_nota_entrada, codigo_empenho, codigo_objeto_custo,
                                        valor, origem)
VALUES (720031, 72003, 7221, 7221, 1290.00, 'M'), (720032, 72003, 7221, 7222, 860.00, 'M')
ON CONFLICT DO NOTHING;
SELECT setval('erp_mat.sq_frete_nota_entrada', greatest(72001, (SELECT max(sequencial_frete_nota_entrada) FROM erp_mat.frete_nota_entrada)));
