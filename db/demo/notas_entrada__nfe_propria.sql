-- Demo: an own cattle-entry invoice of company 1 — 22 head bought from a rural producer of
-- Erechim who issues no invoice, carried by the producer's own truck — whose entry NF-e the
-- company issues itself: "Imprimir" of the incoming list builds it, and the console sends and
-- prints it. Every row it needs is here (the file does not depend on the others' order).
INSERT INTO erp_fin.cidade (id_cidade, codigo, descricao, uf, codigo_municipio_ibge)
VALUES (8240001, 8240001, 'ERECHIM', 'RS', 4307005)
ON CONFLICT DO NOTHING;
INSERT INTO erp_fin.cep (cep, logradouro, codigo_cidade, bairro) VALUES ('99700-970', 'Linha Alta', 8240001, 'Interior')
ON CONFLICT DO NOTHING;
INSERT INTO erp_ven.entidade (id_entidade, nome, cpf_cnpj, tipo_entidade, endereco, numero, bairro, cidade, uf, cep, fone)
VALUES (8240, 'Pedro Pereira', '529.982.247-25', 'F', 'Linha Alta', 'KM 4', 'Interior', 'ERECHIM', 'RS', '99700-970',
        '(54) 3321-0000')
ON CONFLICT DO NOTHING;
INSERT INTO erp_mat.fornecedor (codigo_fornecedor, razao_social, tipo_pessoa, cgc, id_entidade, uf, cidade, situacao)
VALUES (8240, 'Pedro Pereira', 'F', '52998224725', 8240, 'RS', 'ERECHIM', 'A')
ON CONFLICT DO NOTHING;
-- The producer is also registered as a client (same entity): the incoming list's print dialog
-- asks for the invoice's client before it builds the entry NF-e.
INSERT INTO erp_fin.cliente (codigo_cliente, razao_social, id_entidade, cgc, tipo_pessoa, uf, cidade)
VALUES (8240, 'Pedro Pereira', 8240, '52998224725', 'F', 'RS', 'ERECHIM')
ON CONFLICT DO NOTHING;
INSERT INTO erp_pec.propriedade_rural (id_propriedade, id_entidade, descricao, endereco, numero, bairro, cep,
                                       inscricao_produtor)
VALUES (8240, 8240, 'Sítio Pereira', 'Linha Alta', 'KM 4', 'Interior', '99700-970', '096/0101209')
ON CONFLICT DO NOTHING;
-- The document model of the NF-e (as the incoming invoices' file registers it).
INSERT INTO erp_fis.modelo_documento_efd (id_modelo_documento_efd, codigo, descricao, eletronico, especie_padrao, serie_padrao)
VALUES (7055, '55', 'Nota Fiscal Eletrônica', 1, 'NFe', '1') ON CONFLICT DO NOTHING;
-- The category of the entries the company issues itself.
INSERT INTO erp_mat.categoria_nota_entrada (sequencial_categoria_entrada, descricao, atualiza_estoque_entrada,
                                            imprime_nota_devolucao)
VALUES (8240, 'Compra de gado de produtor (NF-e própria)', 'S', 1)
ON CONFLICT DO NOTHING;
INSERT INTO erp_mat.natureza_operacao (codigo_natureza_operacao, tipo_natureza, descricao)
VALUES (1101, 'E', 'COMPRA PARA INDUSTRIALIZACAO') ON CONFLICT DO NOTHING;
INSERT INTO erp_fis.classificacao_fiscal (id_classificacao_fiscal, codigo_ncm, descricao)
VALUES (8240, '0102.29.90', 'Bovinos vivos') ON CONFLICT DO NOTHING;
INSERT INTO erp_mat.material (codigo_material, descricao, id_classificacao_fiscal) VALUES
  (8241, 'BOI GORDO PARA ABATE', 8240), (8242, 'VACA GORDA PARA ABATE', 8240)
ON CONFLICT DO NOTHING;

-- 18 steers with the ICMS deferred (situation 51) and 4 cows taxed at the 12 % typed on the item:
-- 93,600.00 + 15,402.00 = 109,002.00; ICMS 15,402.00 x 12 % = 1,848.24.
INSERT INTO erp_mat.nota_entrada (sequencial_nota_entrada, codigo_empresa, codigo_fornecedor, nota_entrada, serie, especie,
                                  situacao, data_emissao, data_entrada, sequencial_categoria_entrada, total_produtos,
                                  descontos, despesas_acessorias, valor_total, tipo_frete, placa_veiculo, uf_placa,
                                  especie_volumes, peso_liquido, peso_bruto, observacoes, id_propriedade_rural, origem,
                                  id_modelo_documento_efd)
VALUES (82401, 1, 8240, 7801, '1', 'NFE', 'F', current_date, current_date, 8240, 109002.00, 0, 0, 109002.00, 'F',
        'IJK-5E67', 'RS', 'BOVINOS', 10340, 10500, 'GTA 765432. Retirada no sítio', 8240, 'M', 7055)
ON CONFLICT DO NOTHING;
INSERT INTO erp_mat.item_entrada (sequencial_item_entrada, sequencial_nota_entrada, codigo_material, unidade_entrada,
                                  quantidade, quantidade_und, valor_unitario_item, valor_total, codigo_operacao,
                                  situacao_tributaria, base_calculo_icms, aliquota_icms_nfe, valor_icms_nfe,
                                  situacao_tributaria_pis, situacao_tributaria_cofins)
VALUES (824011, 82401, 8241, 'CB', 18, 18, 5200, 93600.00, '1101', '051', 0, NULL, NULL, '008', '008'),
       (824012, 82401, 8242, 'CB', 4, 4, 3850.50, 15402.00, '1101', '000', 15402.00, 12, 1848.24, '008', '008')
ON CONFLICT DO NOTHING;
