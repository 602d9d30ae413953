-- Demo: an own cattle-entry invoice of company 1 (Porto Alegre, RS) whose items are species items
-- and a description line — 32 head bought from a rural producer of Chapecó (SC) who issues no
-- invoice, carried by the producer's own truck. "Imprimir" of the incoming list builds its entry
-- NF-e (a cattle entry, origin 'FE'), and the console sends and prints it. Every row it needs is
-- here (the file does not depend on the others' order).
INSERT INTO erp_fin.cidade (id_cidade, codigo, descricao, uf, codigo_municipio_ibge)
VALUES (8243001, 8243001, 'CHAPECO', 'SC', 4204202)
ON CONFLICT DO NOTHING;
INSERT INTO erp_fin.cep (cep, logradouro, codigo_cidade, bairro) VALUES ('89812-970', 'Linha Faxinal', 8243001, 'Interior')
ON CONFLICT DO NOTHING;
INSERT INTO erp_ven.entidade (id_entidade, nome, cpf_cnpj, tipo_entidade, endereco, numero, bairro, cidade, uf, cep, fone)
VALUES (8243, 'João Schmitt', '111.444.777-35', 'F', 'Linha Faxinal', 'KM 12', 'Interior', 'CHAPECO', 'SC', '89812-970',
        '(49) 3322-0000')
ON CONFLICT DO NOTHING;
INSERT INTO erp_mat.fornecedor (codigo_fornecedor, razao_social, tipo_pessoa, cgc, id_entidade, uf, cidade, situacao)
VALUES (8243, 'João Schmitt', 'F', '11144477735', 8243, 'SC', 'CHAPECO', 'A')
ON CONFLICT DO NOTHING;
-- The producer is also registered as a client (same entity): the incoming list's print dialog
-- asks for the invoice's client before it builds the entry NF-e.
INSERT INTO erp_fin.cliente (codigo_cliente, razao_social, id_entidade, cgc, tipo_pessoa, uf, cidade)
VALUES (8243, 'João Schmitt', 8243, '11144477735', 'F', 'SC', 'CHAPECO')
ON CONFLICT DO NOTHING;
INSERT INTO erp_pec.propriedade_rural (id_propriedade, id_entidade, descricao, endereco, numero, bairro, cep,
                                       inscricao_produtor)
VALUES (8243, 8243, 'Fazenda Schmitt', 'Linha Faxinal', 'KM 12', 'Interior', '89812-970', '254.123.457')
ON CONFLICT DO NOTHING;
-- The document model of the NF-e (as the incoming invoices' file registers it).
INSERT INTO erp_fis.modelo_documento_efd (id_modelo_documento_efd, codigo, descricao, eletronico, especie_padrao, serie_padrao)
VALUES (7055, '55', 'Nota Fiscal Eletrônica', 1, 'NFe', '1') ON CONFLICT DO NOTHING;
-- The category of the cattle entries from other states that the company issues itself.
INSERT INTO erp_mat.categoria_nota_entrada (sequencial_categoria_entrada, descricao, atualiza_estoque_entrada,
                                            imprime_nota_devolucao)
VALUES (8243, 'Compra de gado de produtor de outro estado (NF-e própria)', 'S', 1)
ON CONFLICT DO NOTHING;
INSERT INTO erp_mat.natureza_operacao (codigo_natureza_operacao, tipo_natureza, descricao)
VALUES (2101, 'FE', 'COMPRA PARA INDUSTRIALIZACAO') ON CONFLICT DO NOTHING;
INSERT INTO erp_fis.classificacao_fiscal (id_classificacao_fiscal, codigo_ncm, descricao)
VALUES (8243, '0102.29.90', 'Bovinos vivos, outros')
ON CONFLICT DO NOTHING;
INSERT INTO erp_mat.material (codigo_material, descricao, id_classificacao_fiscal) VALUES
  (8243, 'BOI GORDO PARA ABATE', 8243), (8244, 'NOVILHA PARA ABATE', 8243)
ON CONFLICT DO NOTHING;

-- An interstate purchase from Santa Catarina: ICMS at 12 % on every head (Senate Resolution
-- 22/1989: 12 % between states of the South and Southeast), CFOP 2101.
--   20 steers x 4,980.00 = 99,600.00 -> ICMS 11,952.00
--   10 heifers x 3,600.00 = 36,000.00 -> ICMS 4,320.00
--   2 cull bulls (a description line) x 6,250.00 = 12,500.00 -> ICMS 1,500.00
-- Total 148,100.00, ICMS 17,772.00 (148,100.00 x 12 %).
INSERT INTO erp_mat.nota_entrada (sequencial_nota_entrada, codigo_empresa, codigo_fornecedor, nota_entrada, serie, especie,
                                  situacao, data_emissao, data_entrada, sequencial_categoria_entrada, total_produtos,
                                  descontos, despesas_acessorias, valor_total, tipo_frete, placa_veiculo, uf_placa,
                                  especie_volumes, quantidade_volumes, peso_liquido, peso_bruto, observacoes,
                                  id_propriedade_rural, origem,
                                  id_modelo_documento_efd)
VALUES (82402, 1, 8243, 7802, '1', 'NFE', 'F', current_date, current_date, 8243, 148100.00, 0, 0, 148100.00, 'F',
        'MLK-4B21', 'SC', 'BOVINOS', 32, 15120, 15400, 'GTA 881204. Retirada na fazenda', 8243, 'M', 7055)
ON CONFLICT DO NOTHING;
INSERT INTO erp_pec.item_especie_nota (id_item_especie_nota, sequencial_nota_entrada, codigo_material, quantidade,
                                       unidade_entrada, valor_unitario_item, valor_total, codigo_operacao,
                                       situacao_tributaria, base_calculo_icms, aliquota_icms_nfe, valor_icms_nfe)
VALUES (824021, 82402, 8243, 20, 'CB', 4980.00, 99600.00, '2101', '000', 99600.00, 12, 11952.00),
       (824022, 82402, 8244, 10, 'CB', 3600.00, 36000.00, '2101', '000', 36000.00, 12, 4320.00)
ON CONFLICT DO NOTHING;
INSERT INTO erp_pec.item_descricao_nota (id_item_descricao_nota, sequencial_nota_entrada, detalhes, id_classificacao_fiscal,
                                         quantidade, unidade_entrada, valor_unitario_item, valor_total, codigo_operacao,
                                         situacao_tributaria, base_calculo_icms, aliquota_icms_nfe, valor_icms_nfe)
VALUES (824023, 82402, 'TOUROS DE DESCARTE PARA ABATE', 8243, 2, 'CB', 6250.00, 12500.00, '2101', '000', 12500.00, 12,
        1500.00)
ON CONFLICT DO NOTHING;
