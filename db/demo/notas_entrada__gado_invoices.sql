-- Demo: an open cattle invoice of company 1 paying a livestock purchase order (its category asks
-- for one: group "Ordem Compra Animais", a second order free to link) and an open export-expense
-- invoice spread over a commercial invoice of an export sales order (tab "Invoices").
INSERT INTO erp_fis.modelo_documento_efd (id_modelo_documento_efd, codigo, descricao, eletronico, especie_padrao, serie_padrao)
VALUES (7001, '01', 'Nota Fiscal modelo 1/1A', 0, 'NF', '1')
ON CONFLICT (id_modelo_documento_efd) DO NOTHING;
INSERT INTO erp_mat.estado (uf, nome, codigo_regiao_uf, codigo_orgao_sefaz) VALUES ('RS', 'Rio Grande do Sul', 'SUL', 43)
ON CONFLICT (uf) DO NOTHING;
INSERT INTO erp_ven.entidade (id_entidade, nome, cpf_cnpj, tipo_entidade, uf) VALUES
  (7061, 'AGROPECUÁRIA CAMPOS DE CIMA LTDA', '67.890.123/0001-16', 'J', 'RS'),
  (7062, 'DESPACHOS PORTO RIO GRANDE LTDA', '78.901.234/0001-05', 'J', 'RS')
ON CONFLICT (id_entidade) DO UPDATE SET nome = EXCLUDED.nome, cpf_cnpj = EXCLUDED.cpf_cnpj, uf = EXCLUDED.uf;
INSERT INTO erp_mat.fornecedor (codigo_fornecedor, razao_social, tipo_pessoa, cgc, uf, situacao, id_entidade) VALUES
  (7061, 'AGROPECUÁRIA CAMPOS DE CIMA LTDA', 'J', '67890123000116', 'RS', 'A', 7061),
  (7062, 'DESPACHOS PORTO RIO GRANDE LTDA', 'J', '78901234000105', 'RS', 'A', 7062)
ON CONFLICT (codigo_fornecedor) DO UPDATE SET razao_social = EXCLUDED.razao_social, cgc = EXCLUDED.cgc, uf = EXCLUDED.uf,
  situacao = EXCLUDED.situacao, id_entidade = EXCLUDED.id_entidade;
INSERT INTO erp_mat.categoria_nota_entrada (sequencial_categoria_entrada, descricao, id_modelo_documento_efd, ativa, devolucao,
                                            frete, livro_fiscal, estoque, obrigatorio_ordem_compra, credita_icms,
                                            exige_ordem_compra_animais, utiliza_invoice)
VALUES (7061, 'COMPRA DE GADO PARA ABATE', 7001, 1, 0, 0, 1, 0, 0, 0, 1, 0),
       (7062, 'DESPESAS DE EXPORTAÇÃO', 7001, 1, 0, 0, 1, 0, 0, 0, 0, 1)
ON CONFLICT (sequencial_categoria_entrada) DO UPDATE SET descricao = EXCLUDED.descricao,
  id_modelo_documento_efd = EXCLUDED.id_modelo_documento_efd, ativa = EXCLUDED.ativa,
  exige_ordem_compra_animais = EXCLUDED.exige_ordem_compra_animais, utiliza_invoice = EXCLUDED.utiliza_invoice;

-- Livestock purchase orders of the farm: 7061 paid by the cattle invoice, 7062 still to be linked.
INSERT INTO erp_pec.propriedade_rural (id_propriedade, id_entidade, descricao) VALUES (7061, 7061, 'FAZENDA BOA VISTA')
ON CONFLICT (id_propriedade) DO UPDATE SET id_entidade = EXCLUDED.id_entidade, descricao = EXCLUDED.descricao;
INSERT INTO erp_pec.ordem_compra_gado (id_ordem_compra_gado, id_propriedade, id_entidade_proprietario, valor_total, data_emissao)
VALUES (7061, 7061, 7061, 18500.00, current_date - 3), (7062, 7061, 7061, 9800.00, current_date - 1)
ON CONFLICT (id_ordem_compra_gado) DO UPDATE SET id_propriedade = EXCLUDED.id_propriedade,
  id_entidade_proprietario = EXCLUDED.id_entidade_proprietario, valor_total = EXCLUDED.valor_total,
  data_emissao = EXCLUDED.data_emissao;

-- The commercial invoice of an export sales order.
INSERT INTO erp_ven.ordem_venda (id_ordem_venda, descricao) VALUES (7061, 'EXPORTAÇÃO DE CORTES BOVINOS - JAPÃO')
ON CONFLICT (id_ordem_venda) DO UPDATE SET descricao = EXCLUDED.descricao;
INSERT INTO erp_ven.invoice (id_invoice, id_ordem_venda, numero_invoice) VALUES (7061, 7061, 'INV-7061/2026')
ON CONFLICT (id_invoice) DO UPDATE SET id_ordem_venda = EXCLUDED.id_ordem_venda, numero_invoice = EXCLUDED.numero_invoice;

INSERT INTO erp_mat.nota_entrada (sequencial_nota_entrada, codigo_empresa, codigo_fornecedor, nota_entrada, serie, especie,
                                  situacao, origem, data_emissao, data_entrada, sequencial_categoria_entrada,
                                  id_modelo_documento_efd, total_produtos, descontos, despesas_acessorias, frete, valor_ipi,
                                  substituicao_icms, valor_servico, valor_total, codigo_indice, conferida, tipo_frete, senha,
                                  importada, observacoes)
VALUES (70061, 1, 7061, 4601, '1', 'NF', 'A', 'M', current_date - 2, current_date - 1, 7061, 7001, 18500.00, 0, 0, 0, 0, 0, 0,
        18500.00, 1, 'N', 'C', 70061, 0, 'Lote de 20 novilhos - ordem de compra 7061'),
       (70062, 1, 7062, 982, '1', 'NF', 'A', 'M', current_date - 2, current_date - 1, 7062, 7001, 0, 0, 0, 0, 0, 0, 1200.00,
        1200.00, 1, 'N', 'C', 70062, 0, 'Despacho aduaneiro do embarque INV-7061/2026')
ON CONFLICT (sequencial_nota_entrada) DO NOTHING;
INSERT INTO erp_mat.nota_entrada_ordem_compra_gado (id_nota_entrada_ord_comp_gado, sequencial_nota_entrada, id_ordem_compra_gado)
VALUES (70061, 70061, 7061)
ON CONFLICT (id_nota_entrada_ord_comp_gado) DO NOTHING;
INSERT INTO erp_mat.nota_entrada_invoice (id_nota_entrada_invoice, sequencial_nota_entrada, id_invoice, valor)
VALUES (70062, 70062, 7061, 1200.00)
ON CONFLICT (id_nota_entrada_invoice) DO NOTHING;
