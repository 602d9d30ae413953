-- Demo data of the payables: currencies and rates, species, payable titles of several suppliers,
-- origins and currencies with their cost rows and occurrences, the bank register with the banks
-- of the remittance layouts and one boleto bar-code layout per bank.

INSERT INTO erp_fin.indice (codigo_indice, descricao, mascara, cifra)
VALUES (1, 'REAL', ',0.00', 'R$'), (2, 'Dólar', ',0.00', 'US$'), (3, 'Euro', ',0.00', '€')
ON CONFLICT DO NOTHING;
INSERT INTO erp_fin.cotacao_indice (codigo_indice, data, valor)
SELECT 2, current_date - g, 5.10 + (g % 7) * 0.01 FROM generate_series(0, 60) g
UNION ALL
SELECT 3, d, 5.55 + (extract(day FROM d) / 1000.0) FROM generate_series(current_date - 60, current_date, '1 day') d
ON CONFLICT DO NOTHING;

INSERT INTO erp_fin.especie_titulo (sequencial_especie_titulo, codigo_especie, descricao)
VALUES (1, 'DM', 'DUPLICATA MERCANTIL'), (2, 'NP', 'NOTA PROMISSÓRIA'), (3, 'NF', 'Nota Fiscal'),
       (4, 'BOL', 'Boleto'), (5, 'CTR', 'Contrato')
ON CONFLICT DO NOTHING;
SELECT setval('erp_fin.sq_especie_titulo', 10);
INSERT INTO erp_fin.especie_titulo_usuario (id_especie_titulo, usuario)
SELECT e, u FROM generate_series(1, 5) e, (VALUES ('DEMO'), ('POSTGRES'), (upper(session_user))) v(u)
ON CONFLICT DO NOTHING;
-- The demo user, the employee row of the login DEMO (it may also change the cost distribution of
-- payable titles, reopen orders, make load lists from the order list, cancel printed invoices and
-- correct invoices by hand).
INSERT INTO erp_rh.funcionario (codigo_funcionario, nome, username, visualizar_titulo_pagar, alterar_distribuicao,
                                permite_excluir_ocorrencia, permite_reabrir_pedido, permite_gerar_rom_tela_pedido,
                                permite_excluir_distrib_fin, cancelar_pedido, alterar_nota_saida)
VALUES (61, 'Usuário de Demonstração', 'DEMO', 1, 1, 1, 1, 1, 1, 1, 1)
ON CONFLICT DO NOTHING;
-- Whoever loads the demo (the build's own user) works with the same employee rights, unless the
-- login already has its own employee row.
INSERT INTO erp_rh.funcionario (codigo_funcionario, nome, username, visualizar_titulo_pagar, alterar_distribuicao,
                                permite_excluir_ocorrencia, permite_reabrir_pedido, permite_gerar_rom_tela_pedido,
                                permite_excluir_distrib_fin, cancelar_pedido, alterar_nota_saida)
SELECT 62, 'Usuário da Instalação', upper(session_user), 1, 1, 1, 1, 1, 1, 1, 1
 WHERE upper(session_user) <> 'DEMO'
   AND NOT EXISTS (SELECT 1 FROM erp_rh.funcionario WHERE username = upper(session_user))
ON CONFLICT DO NOTHING;

INSERT INTO erp_mat.fornecedor (codigo_fornecedor, razao_social, nome_fantasia, tipo_pessoa, cgc, cidade, uf, situacao)
VALUES (6101, 'Frigorífico Boi Gordo Ltda', 'Boi Gordo', 'J', '11444777000161', 'Barretos', 'SP', 'A'),
       (6102, 'Embalagens Vale do Paraíba S.A.', 'EmbaVale', 'J', '45997418000153', 'Taubaté', 'SP', 'A'),
       (6103, 'Transportadora Rota Sul Ltda', 'Rota Sul', 'J', '60746948000112', 'Curitiba', 'PR', 'A'),
       (6104, 'Maquinas Frigor GmbH', 'Frigor', 'J', null, 'Hamburgo', null, 'A'),
       (6105, 'Fazenda Santa Luzia', 'Santa Luzia', 'F', '52998224725', 'Goiânia', 'GO', 'A'),
       (6106, 'Fornecedor Desativado Ltda', null, 'J', '07526557000100', 'Santos', 'SP', 'I')
ON CONFLICT DO NOTHING;

INSERT INTO erp_mat.nota_entrada (sequencial_nota_entrada, codigo_empresa, codigo_indice, codigo_fornecedor,
                                  nota_entrada, valor_total)
VALUES (6101, 1, 1, 6102, 88123, 9000.00)
ON CONFLICT DO NOTHING;
-- The packing list the supplier sent with it, attached to the invoice.
INSERT INTO erp_mat.nota_entrada_anexos (id_nota_entrada_anexos, sequencial_nota_entrada, descricao, nome_arquivo, arquivo)
VALUES (9950, 6101, 'Romaneio de entrega', 'romaneio-88123.txt',
        convert_to('Romaneio da NF 88123: 3.000 caixas de papelão ondulado', 'UTF8'))
ON CONFLICT DO NOTHING;

INSERT INTO erp_fin.titulo_pagar (sequencial_titulo_pagar, codigo_empresa, codigo_empresa_local, codigo_fornecedor,
  numero_titulo, origem, sequencial_especie_titulo, data_emissao, data_vencimento_original, data_vencimento, valor,
  codigo_indice, multa, juros_multa, valor_mora_diaria, juros_mora, desconto, tipo_desconto, data_desconto,
  desconto_diario, abatimento, despesas, numero_titulo_banco, sequencial_nota_entrada, codigo_banco,
  modalidade_pagamento, situacao_aprovacao, usuario_criacao, data_baixa, valor_pago, observacao)
VALUES
  (6101, 1, 1, 6101, 'GADO-0412', 'D', 1, current_date - 20, current_date + 10, current_date + 10, 185000.00,
   1, 3700.00, 2, 61.67, 0.0333, 0, 'P', null, 0, 0, 0, '.', null, 341, '00', 'A', 'DEMO', null, null,
   'Compra de gado - lote 412'),
  (6102, 1, 1, 6102, '88123-1', 'M', 3, current_date - 15, current_date - 3, current_date - 3, 3000.00,
   1, 60.00, 2, 1.00, 0.0333, 0, 'P', null, 0, 0, 0, '88123', 6101, 237, '00', 'N', 'DEMO', null, null, null),
  (6103, 1, 1, 6102, '88123-2', 'M', 3, current_date - 15, current_date + 27, current_date + 27, 3000.00,
   1, 60.00, 2, 1.00, 0.0333, 5, 'P', current_date + 20, 0, 0, 0, '88123', 6101, 237, '00', 'N', 'DEMO', null, null, null),
  (6104, 1, 1, 6103, 'CTE-5521', 'D', 4, current_date - 40, current_date - 10, current_date - 10, 4250.75,
   1, 85.02, 2, 1.42, 0.0333, 0, 'P', null, 0, 0, 0, '.', null, 1, '00', 'N', 'DEMO',
   current_date - 8, 4335.77, 'Frete pago com atraso'),
  (6105, 1, 1, 6104, 'INV-2026-077', 'T', 5, current_date - 30, current_date + 30, current_date + 30, 12500.00,
   3, 0, 0, 0, 0, 0, 'P', null, 0, 0, 0, '.', null, 341, '00', 'N', 'DEMO', null, null, 'Contrato de manutenção'),
  (6106, 1, 1, 6104, 'INV-2026-078', 'A', 2, current_date - 5, current_date + 60, current_date + 60, 8000.00,
   2, 0, 0, 0, 0, 0, 'P', null, 0, 0, 0, '.', null, 341, '00', 'N', 'DEMO', null, null, 'Adiantamento em dólar'),
  (6107, 1, 1, 6105, 'PREV-07', 'P', 2, current_date, current_date + 45, current_date + 45, 22000.00,
   1, 0, 0, 0, 0, 0, 'V', null, 2.50, 0, 0, '.', null, null, '00', 'N', 'DEMO', null, null, 'Previsão de compra'),
  (6108, 1, 1, 6103, 'CTE-5600', 'D', 4, current_date - 2, current_date + 12, current_date + 12, 1980.00,
   1, 0, 0, 0, 0, 50, 'V', current_date + 5, 0, 30.00, 15.00, '.', null, 104, '00', 'N', 'DEMO', null, null, null)
ON CONFLICT DO NOTHING;
SELECT setval('erp_fin.sq_titulo_pagar', greatest((SELECT max(sequencial_titulo_pagar) FROM erp_fin.titulo_pagar), 10000));

INSERT INTO erp_fin.custo_titulo_pagar (id_custo_titulo_pagar, sequencial_titulo_pagar, codigo_objeto_custo, valor, origem)
VALUES (6101, 6101, 110, 185000.00, 'D'),
       (6102, 6102, 210, 1800.00, 'M'), (6103, 6102, 220, 1200.00, 'M'),
       (6104, 6103, 210, 1800.00, 'M'), (6105, 6103, 220, 1200.00, 'M'),
       (6106, 6104, 310, 4250.75, 'D')
ON CONFLICT DO NOTHING;
SELECT setval('erp_fin.sq_custo_titulo_pagar', 10000);

INSERT INTO erp_fin.ocorrencia_pagar (id_ocorrencia_pagar, descricao, complemento, tipo_complemento, campo_modificacao,
                                      tipo_modificacao, atualiza_titulo)
VALUES (1, 'Abatimento concedido', 1, 'N', 'A', 'A', 1), (2, 'Prorrogação de vencimento', 1, 'D', 'V', 'S', 0),
       (3, 'Observação', 0, 'U', null, null, 0)
ON CONFLICT DO NOTHING;
INSERT INTO erp_fin.historico_ocorrencia (id_historico_ocorrencia, id_ocorrencia_pagar, sequencial_titulo_pagar, data,
                                          usuario, complemento, observacao, data_criacao)
VALUES (6101, 1, 6108, current_date, 'DEMO', '30,00', 'Avaria em parte da carga', localtimestamp(0))
ON CONFLICT DO NOTHING;
SELECT setval('erp_fin.sq_historico_ocorrencia', 10000);

-- Bank register: the banks of the remittance layouts.
INSERT INTO erp_fin.banco (codigo_banco, nome) VALUES
  (1, 'Banco do Brasil S.A.'), (33, 'Banco Santander (Brasil) S.A.'), (41, 'Banrisul'),
  (104, 'Caixa Econômica Federal'), (237, 'Banco Bradesco S.A.'), (341, 'Banco Itaú S.A.'),
  (356, 'Banco ABN AMRO Real S.A.'), (399, 'HSBC Bank Brasil'), (422, 'Banco Safra S.A.'),
  (637, 'Banco Sofisa S.A.'), (756, 'Banco Cooperativo do Brasil - Sicoob')
ON CONFLICT (codigo_banco) DO UPDATE SET nome = coalesce(EXCLUDED.nome, banco.nome);
-- Each bank's cheque layout, unless the bank has its own (65_cheques.sql).
UPDATE erp_fin.banco b
   SET home_page = v.home_page, codigo_ispb = v.ispb, banco_correspondente = 0,
       leiaute_pagfor = coalesce(b.leiaute_pagfor, 'CNAB 240'),
       numero_inicial_remessa_pagfor = coalesce(b.numero_inicial_remessa_pagfor, 1),
       tipo_numeracao_boleto = coalesce(b.tipo_numeracao_boleto, 'B'),
       numero_documento_boleto = coalesce(b.numero_documento_boleto, 'T'),
       quantidade_linhas = coalesce(b.quantidade_linhas, 24), largura = coalesce(b.largura, 80),
       impressao_oitavos = coalesce(b.impressao_oitavos, 0), quantidade_cheques = coalesce(b.quantidade_cheques, 1),
       linha_valor = coalesce(b.linha_valor, 2), coluna_valor = coalesce(b.coluna_valor, 60),
       linha_extenso1 = coalesce(b.linha_extenso1, 5), coluna_extenso1 = coalesce(b.coluna_extenso1, 12),
       linha_extenso2 = coalesce(b.linha_extenso2, 7), coluna_extenso2 = coalesce(b.coluna_extenso2, 2),
       linha_nominal = coalesce(b.linha_nominal, 9), coluna_nominal = coalesce(b.coluna_nominal, 6),
       linha_data = coalesce(b.linha_data, 11), coluna_data = coalesce(b.coluna_data, 40),
       linha_ano = coalesce(b.linha_ano, 11), coluna_ano = coalesce(b.coluna_ano, 70),
       ano_quantidade_casas = coalesce(b.ano_quantidade_casas, 4),
       descricao_vencimento = coalesce(b.descricao_vencimento, 'BOM PARA '),
       coluna_valor_cheque2 = coalesce(b.coluna_valor_cheque2, 0),
       coluna_extenso1_cheque2 = coalesce(b.coluna_extenso1_cheque2, 0),
       coluna_extenso2_cheque2 = coalesce(b.coluna_extenso2_cheque2, 0),
       coluna_nominal_cheque2 = coalesce(b.coluna_nominal_cheque2, 0),
       coluna_data_cheque2 = coalesce(b.coluna_data_cheque2, 0),
       coluna_ano_cheque2 = coalesce(b.coluna_ano_cheque2, 0),
       coluna_valor_cheque3 = coalesce(b.coluna_valor_cheque3, 0),
       coluna_extenso1_cheque3 = coalesce(b.coluna_extenso1_cheque3, 0),
       coluna_extenso2_cheque3 = coalesce(b.coluna_extenso2_cheque3, 0),
       coluna_nominal_cheque3 = coalesce(b.coluna_nominal_cheque3, 0),
       coluna_data_cheque3 = coalesce(b.coluna_data_cheque3, 0),
       coluna_ano_cheque3 = coalesce(b.coluna_ano_cheque3, 0)
  FROM (VALUES (1, 'www.bb.com.br', '00000000'), (33, 'www.santander.com.br', '90400888'),
               (41, 'www.banrisul.com.br', '92702067'), (104, 'www.caixa.gov.br', '00360305'),
               (237, 'www.bradesco.com.br', '60746948'), (341, 'www.itau.com.br', '60701190'),
               (356, 'www.bancoreal.com.br', '33066408'), (399, 'www.hsbc.com.br', '01701201'),
               (422, 'www.safra.com.br', '58160789'), (637, 'www.sofisa.com.br', '60889128'),
               (756, 'www.sicoob.com.br', '02038232')) v(codigo, home_page, ispb)
 WHERE b.codigo_banco = v.codigo;

-- One boleto bar-code layout per bank: the FEBRABAN bar code (tipo 0) and typed line (tipo 1).
INSERT INTO erp_fin.tipo_codbar (id_tipo_codbar, codigo_banco, descricao, codigo_barra_padrao)
SELECT b.codigo_banco, b.codigo_banco, 'Boleto padrão FEBRABAN', 1 FROM erp_fin.banco b
 WHERE b.codigo_banco IN (1, 33, 41, 104, 237, 341, 356, 399, 422, 637, 756)
ON CONFLICT DO NOTHING;
INSERT INTO erp_fin.config_boleto (sequencial_config_boleto, id_tipo_codbar, codigo_banco, ordem, descricao, nome_campo,
                                   posicao, tamanho, tipo)
SELECT t.id_tipo_codbar * 100 + c.n, t.id_tipo_codbar, null, c.ordem, c.descricao, c.campo, c.posicao, c.tamanho, c.tipo
  FROM erp_fin.tipo_codbar t,
       (VALUES (1, 1, 'Banco', 'codigo_banco_fornecedor', 1, 3, 0), (2, 2, 'Moeda', 'moeda', 4, 1, 0),
               (3, 3, 'Dígito verificador', 'digito_codigo_barra', 5, 1, 0),
               (4, 4, 'Fator de vencimento', 'fator_vencimento', 6, 4, 0),
               (5, 5, 'Valor', 'valor_documento', 10, 10, 0), (6, 6, 'Campo livre', 'campo_livre', 20, 25, 0),
               (7, 1, 'Banco', 'codigo_banco_fornecedor', 1, 3, 1), (8, 2, 'Moeda', 'moeda', 4, 1, 1),
               (9, 3, 'Dígito verificador', 'digito_codigo_barra', 33, 1, 1),
               (10, 4, 'Fator de vencimento', 'fator_vencimento', 34, 4, 1),
               (11, 5, 'Valor', 'valor_documento', 38, 10, 1)) c(n, ordem, descricao, campo, posicao, tamanho, tipo)
 WHERE t.id_tipo_codbar IN (1, 33, 41, 104, 237, 341, 356, 399, 422, 637, 756)
ON CONFLICT DO NOTHING;
SELECT setval('erp_fin.sq_tipo_codbar', 1000);
SELECT setval('erp_fin.sq_config_boleto', 100000);

-- The demo login's employee row and the installation's may also cancel orders, release sale
-- prices and see the shipping criteria of order items.
UPDATE erp_rh.funcionario SET cancelar_pedido = 1, permite_liberar_preco_venda = 1, visualiza_criterio_expedicao = 1
 WHERE codigo_funcionario IN (61, 62);
-- Both see every receivable title of their companies, not only those they typed (the boleto
-- titles 64001-64019 among them).
UPDATE erp_rh.funcionario SET visualizar_titulo_receber = 1 WHERE codigo_funcionario IN (61, 62);
