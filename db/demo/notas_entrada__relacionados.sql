-- Demo: what a freight invoice of cattle can relate. The category 7205 "FRETE DE GADO" relates
-- documents; the producer Agropecuária Campo Verde (a cattle producer with a property) sold the
-- cattle of purchase order 7201, whose producer invoice 4501 came with the receipt 7201 and its
-- freight of 1850.00. A new invoice of the carrier under that category, of kind "Recebimento de
-- Gado", relates the producer invoice from the tab "Documentos Relacionados".
INSERT INTO erp_mat.categoria_nota_entrada (sequencial_categoria_entrada, descricao, id_modelo_documento_efd, ativa, devolucao,
                                            frete, livro_fiscal, estoque, obrigatorio_ordem_compra, credita_icms,
                                            relacionar_documentos)
VALUES (7205, 'FRETE DE GADO', 7057, 1, 0, 1, 1, 0, 0, 1, 1)
ON CONFLICT (sequencial_categoria_entrada) DO UPDATE SET
  descricao = coalesce(EXCLUDED.descricao, categoria_nota_entrada.descricao),
  frete = coalesce(EXCLUDED.frete, categoria_nota_entrada.frete),
  relacionar_documentos = coalesce(EXCLUDED.relacionar_documentos, categoria_nota_entrada.relacionar_documentos);
INSERT INTO erp_ven.tipo_entidade (id_tipo_entidade, codigo, descricao) VALUES (7205, 5, 'PECUARISTA')
ON CONFLICT DO NOTHING;
INSERT INTO erp_ven.entidade (id_entidade, codigo_entidade, nome, cpf_cnpj, tipo_entidade, uf, cep)
VALUES (7201, 7201, 'AGROPECUÁRIA CAMPO VERDE', '987.654.321-00', 'F', 'RS', '99010-000')
ON CONFLICT (id_entidade) DO UPDATE SET codigo_entidade = coalesce(EXCLUDED.codigo_entidade, entidade.codigo_entidade),
  nome = coalesce(EXCLUDED.nome, entidade.nome), cpf_cnpj = coalesce(EXCLUDED.cpf_cnpj, entidade.cpf_cnpj);
INSERT INTO erp_ven.relacionamento_entidade (id_entidade, id_tipo_entidade) VALUES (7201, 7205) ON CONFLICT DO NOTHING;
INSERT INTO erp_pec.pecuarista (id_entidade, possui_cnpj, cpf_cnpj) VALUES (7201, 0, '987.654.321-00')
ON CONFLICT DO NOTHING;
INSERT INTO erp_mat.fornecedor (codigo_fornecedor, razao_social, tipo_pessoa, cgc, uf, situacao, id_entidade)
VALUES (7201, 'AGROPECUÁRIA CAMPO VERDE', 'F', '98765432100', 'RS', 'A', 7201)
ON CONFLICT (codigo_fornecedor) DO UPDATE SET
  razao_social = coalesce(EXCLUDED.razao_social, fornecedor.razao_social),
  id_entidade = coalesce(EXCLUDED.id_entidade, fornecedor.id_entidade);
INSERT INTO erp_pec.propriedade_rural (id_propriedade, id_entidade, descricao, endereco, cep, inscricao_produtor)
VALUES (7201, 7201, 'Estância Boa Esperança', 'Linha Alegre', '99010-000', '096/7654327')
ON CONFLICT DO NOTHING;
INSERT INTO erp_pec.ordem_compra_gado (id_ordem_compra_gado, id_propriedade, id_entidade_proprietario) VALUES (7201, 7201, 7201)
ON CONFLICT DO NOTHING;
INSERT INTO erp_pec.nota_fiscal_produtor (id_nota_fiscal_produtor, id_entidade, id_propriedade_rural, especie, serie,
                                          numero_nota_fiscal_produtor, data_emissao, valor_total, id_ordem_compra_gado)
VALUES (7201, 7201, 7201, 'NFP', '1', 4501, current_date - 4, 48000.00, 7201)
ON CONFLICT (id_nota_fiscal_produtor) DO UPDATE SET id_ordem_compra_gado = EXCLUDED.id_ordem_compra_gado;
INSERT INTO erp_pec.recebimento_gado (id_recebimento_gado, id_ordem_compra_gado, data_emissao, valor_frete)
VALUES (7201, 7201, current_date - 3, 1850.00)
ON CONFLICT (id_recebimento_gado) DO UPDATE SET data_emissao = EXCLUDED.data_emissao, valor_frete = EXCLUDED.valor_frete;
-- An open freight invoice of the carrier TRANSPORTES BOA VIAGEM under that category, of kind
-- "Recebimento de Gado", with no related document yet: the one its editor's "Documentos
-- Relacionados" tab lists it takes from there.
INSERT INTO erp_fis.modelo_documento_efd (id_modelo_documento_efd, codigo, descricao, eletronico, especie_padrao, serie_padrao)
VALUES (7001, '01', 'Nota Fiscal modelo 1/1A', 0, 'NF', '1')
ON CONFLICT (id_modelo_documento_efd) DO NOTHING;
INSERT INTO erp_fin.indice (codigo_indice, descricao, mascara, cifra) VALUES (1, 'REAL', ',0.00', 'R$') ON CONFLICT DO NOTHING;
INSERT INTO erp_ven.entidade (id_entidade, nome, cpf_cnpj, tipo_entidade, uf)
VALUES (99301, 'TRANSPORTES BOA VIAGEM LTDA', '99.301.000/0001-99', 'J', 'RS')
ON CONFLICT (id_entidade) DO NOTHING;
INSERT INTO erp_mat.fornecedor (codigo_fornecedor, razao_social, tipo_pessoa, cgc, uf, situacao, id_entidade)
VALUES (99301, 'TRANSPORTES BOA VIAGEM LTDA', 'J', '99301000000199', 'RS', 'A', 99301)
ON CONFLICT (codigo_fornecedor) DO NOTHING;
INSERT INTO erp_mat.nota_entrada (sequencial_nota_entrada, codigo_empresa, codigo_fornecedor, nota_entrada, serie, especie,
                                  situacao, origem, data_emissao, data_entrada, sequencial_categoria_entrada,
                                  id_modelo_documento_efd, total_produtos, valor_servico, valor_total, codigo_indice,
                                  tipo_frete, senha, importada, tipo_documentos_relacionados, rateio_manual)
VALUES (99301, 1, 99301, 7730, '1', 'NF', 'A', 'M', current_date - 2, current_date - 1, 7205, 7001, 0, 1850.00, 1850.00, 1,
        'C', 99301, 0, 'RG', 0)
ON CONFLICT (sequencial_nota_entrada) DO NOTHING;
