-- Demo: an own incoming invoice of company 1 — a cattle purchase from a rural producer, brought by
-- a carrier — whose NF-e text file the incoming-invoice road writes.
INSERT INTO erp_fin.cidade (id_cidade, codigo, descricao, uf, codigo_municipio_ibge) VALUES
  (8230001, 8230001, 'PASSO FUNDO', 'RS', 4314100)
ON CONFLICT DO NOTHING;
INSERT INTO erp_fin.cep (cep, logradouro, codigo_cidade, bairro) VALUES ('99010-000', 'Estrada Geral', 8230001, 'Interior')
ON CONFLICT DO NOTHING;
INSERT INTO erp_ven.entidade (id_entidade, nome, cpf_cnpj, tipo_entidade, rg_inscricao, endereco, numero, bairro, cidade, uf,
                              cep, fone) VALUES
  (8230, 'José D''Ávila Produtor', '123.456.789-09', 'F', '1234567', 'Estrada Geral', 'KM 12', 'Interior', 'PASSO FUNDO',
   'RS', '99010-000', '(54) 99876-5432'),
  (8231, 'TRANSPORTES PLANALTO LTDA', '22.333.444/0001-81', 'J', '0170012344', 'Rua Bento', '55', 'Centro', 'PASSO FUNDO',
   'RS', '99010-000', NULL)
ON CONFLICT DO NOTHING;
INSERT INTO erp_mat.fornecedor (codigo_fornecedor, razao_social, tipo_pessoa, cgc, id_entidade)
VALUES (8230, 'José D''Ávila Produtor', 'F', '12345678909', 8230) ON CONFLICT DO NOTHING;
INSERT INTO erp_ven.transportadora (sequencial_transportadora, razao_social, id_entidade, cgc, endereco, numero, cidade, uf,
                                    inscricao_estadual)
VALUES (8231, 'TRANSPORTES PLANALTO LTDA', 8231, '22333444000181', 'Rua Bento', '55', 'Passo Fundo', 'RS', '0170012344')
ON CONFLICT DO NOTHING;
INSERT INTO erp_pec.propriedade_rural (id_propriedade, id_entidade, descricao, endereco, cep, inscricao_produtor)
VALUES (8230, 8230, 'Fazenda Santa Rita', 'Linha São Roque', '99010-000', '096/1234563') ON CONFLICT DO NOTHING;
INSERT INTO erp_mat.categoria_nota_entrada (sequencial_categoria_entrada, descricao) VALUES (8230, 'Compra de Gado')
ON CONFLICT DO NOTHING;
INSERT INTO erp_mat.natureza_operacao (codigo_natureza_operacao, tipo_natureza, descricao)
VALUES (1101, 'E', 'COMPRA PARA INDUSTRIALIZACAO') ON CONFLICT DO NOTHING;
INSERT INTO erp_fis.classificacao_fiscal (id_classificacao_fiscal, codigo_ncm, descricao)
VALUES (8230, '0102.29.90', 'Bovinos vivos') ON CONFLICT DO NOTHING;
INSERT INTO erp_mat.material (codigo_material, descricao, id_classificacao_fiscal) VALUES
  (8231, 'BOI GORDO PARA ABATE', 8230), (8232, 'VACA GORDA PARA ABATE', 8230)
ON CONFLICT DO NOTHING;

INSERT INTO erp_mat.nota_entrada (sequencial_nota_entrada, codigo_empresa, codigo_fornecedor, nota_entrada, serie, especie,
                                  situacao, data_emissao, data_entrada, sequencial_categoria_entrada, total_produtos,
                                  descontos, despesas_acessorias, valor_total, tipo_frete, sequencial_transportadora,
                                  placa_veiculo, uf_placa, especie_volumes, peso_liquido, peso_bruto, observacoes,
                                  observacoes_adicionais, id_propriedade_rural, origem)
VALUES (82301, 1, 8230, 5501, '1', 'NFE', 'F', DATE '2026-03-05', DATE '2026-03-06', 8230, 106000.00, 0, 0, 106000.00, 'F',
        8231, 'MKT-4J21', 'RS', 'BOVINOS', 11250.5, 11400,
        'Animais com GTA 123456.' || chr(13) || chr(10) || 'Retirada na fazenda', 'Compra de produtor rural', 8230, 'M')
ON CONFLICT DO NOTHING;
INSERT INTO erp_mat.item_entrada (sequencial_item_entrada, sequencial_nota_entrada, codigo_material, detalhes, unidade_entrada,
                                  quantidade, quantidade_und, valor_unitario, valor_total, codigo_operacao, situacao_tributaria,
                                  modalidade_icms, base_calculo_icms, aliquota_icms_nfe, valor_icms_nfe,
                                  situacao_tributaria_ipi, base_calculo_ipi, aliquota_ipi_nfe, valor_ipi_nfe,
                                  situacao_tributaria_pis, base_calculo_pis, aliquota_percentual_pis, valor_pis_nfe,
                                  situacao_tributaria_cofins, base_calculo_cofins, aliquota_percentual_cofins, valor_cofins_nfe)
VALUES
  -- deferred ICMS, no IPI, PIS and COFINS suspended
  (823011, 82301, 8231, NULL, 'CB', 20, 20, 4500, 90000.00, '1101', '051', 3, 0, NULL, NULL,
   NULL, NULL, NULL, NULL, '008', NULL, NULL, NULL, '008', NULL, NULL, NULL),
  -- taxed ICMS, IPI of situation 50, PIS taxed and COFINS of situation 99
  (823012, 82301, 8232, 'Vaca gorda - lote 7 "Santa Rita"', 'CB', 5, 5, 3200, 16000.00, '1101', '000', 3, 16000, 12, 1920,
   '050', 16000, 0, 0, '001', 16000, 1.65, 264.00, '099', 16000, 7.60, 1216.00)
ON CONFLICT DO NOTHING;
INSERT INTO erp_mat.tributacao_entrada (id_tributacao_entrada, sequencial_nota_entrada, tipo_imposto, base_calculo, aliquota,
                                        imposto_creditado) VALUES
  (823011, 82301, 1, 16000, 12, 1920), (823012, 82301, 3, 16000, 1.65, 264), (823013, 82301, 4, 16000, 7.60, 1216)
ON CONFLICT DO NOTHING;
