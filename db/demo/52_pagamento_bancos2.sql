-- Demo: approved electronic-payment batches for the Santander, Itaú and Unibanco layouts (the
-- suppliers and the company come from 50_pagamento_eletronico.sql). Send one with:
--   erp-host --lib ModFinanceiro --remessa <batch>
--
-- Batch 7, Santander CNAB 240 (bank 33, account 41): credit in a Santander account (01), the Itaú
-- boleto of title 9542 stored by its whole bar code for another title (31) and a GPS (17).
--   bar code: 341 9 6 1390 0000031570 1090000012345123450123000 (due factor 1390 = 19/03/2026,
--   check digit 6 by FEBRABAN modulo 11)
INSERT INTO erp_fin.banco (codigo_banco, nome, remessa_pagamento_eletronico, retorno_pagamento_eletronico,
                           leiaute_pagfor, versao_leiaute_arquivo_pagfor, densidade_gravacao_pagfor)
VALUES (33, 'Banco Santander (Brasil) S.A.', 'ex_gera_pagamento_eletronico_santander',
        'ex_processar_retorno_santander', 'CNAB 240', '060', '00000')
ON CONFLICT (codigo_banco) DO UPDATE
   SET remessa_pagamento_eletronico = EXCLUDED.remessa_pagamento_eletronico,
       retorno_pagamento_eletronico = EXCLUDED.retorno_pagamento_eletronico,
       leiaute_pagfor = EXCLUDED.leiaute_pagfor,
       versao_leiaute_arquivo_pagfor = EXCLUDED.versao_leiaute_arquivo_pagfor,
       densidade_gravacao_pagfor = EXCLUDED.densidade_gravacao_pagfor;

INSERT INTO erp_fin.agencia (codigo_banco, codigo_agencia, digito_agencia, nome)
VALUES (33, '4455', '1', 'Santander Empresas')
ON CONFLICT DO NOTHING;

INSERT INTO erp_fin.conta_corrente (sequencial_conta_corrente, numero_conta, digito, codigo_banco, codigo_agencia,
                                    codigo_empresa, descricao)
VALUES (41, '130012345', '6', 33, '4455', 1, 'Conta Pagamentos Santander')
ON CONFLICT DO NOTHING;

-- The agreement code: bank, agency and the company's twelve-digit code.
INSERT INTO erp_fin.parametro_pagamento_eletronico (sequencial_conta_corrente, diretorio_arquivo_remessa,
                                                    identificacao_empresa, codigo_convenio_pagamento,
                                                    sequencial_paga_eletronico)
VALUES (41, '/tmp/', '4455130012345', '00334455000130012345', 0)
ON CONFLICT DO NOTHING;

INSERT INTO erp_fin.titulo_pagar (sequencial_titulo_pagar, codigo_empresa, codigo_fornecedor, numero_titulo, parcela,
                                  origem, data_emissao, data_vencimento, valor, desconto, tipo_desconto, data_desconto,
                                  desconto_diario, abatimento, despesas, multa, valor_mora_diaria)
VALUES (9561, 1, 5001, 'NF 2261', 1, 'M', '2026-02-27', '2026-03-20', 520.00, 0, null, null, 0, 0, 0, 0, 0),
       (9562, 1, 5002, 'NF 7862', 1, 'M', '2026-02-28', '2026-03-19', 315.70, 0, null, null, 0, 0, 0, 0, 0),
       (9563, 1, 5004, 'GPS 032026', 1, 'D', '2026-03-01', '2026-03-20', 410.00, 0, null, null, 0, 0, 0, 0, 0)
ON CONFLICT DO NOTHING;

INSERT INTO erp_fin.titulo_pagar_modalidade
       (id_titulo_pagar_modalidade, sequencial_titulo_pagar, codigo_banco, modalidade_pagamento, finalidade_doc,
        tipo_documento, comp_tipo_servico, codigo_compensacao, tipo_conta, codigo_banco_fornecedor,
        codigo_agencia_fornecedor, digito_agencia_fornecedor, conta_corrente, digito_conta_corrente,
        codigo_barra, campo_livre, fator_vencimento, digito_codigo_barra, valor_documento, data_vencimento_boleto, tipo_contribuinte, id_contribuinte,
        nome_contribuinte, codigo_receita_tributo, exercicio, valor_outras_entidades)
VALUES (661, 9561, 33, '01', '20', '05', '01', '000', '01', '033', '4455', '1', '130098765', '2',
        null, null, null, null, null, null, null, null, null, null, null, null),
       (662, 9562, 33, '31', '20', null, null, null, null, '341', null, null, null, null,
        '34196139000000315701090000012345123450123000', '1090000012345123450123000', '1390', '6', 315.70, '2026-03-19', null, null, null, null, null, null),
       (663, 9563, 33, '17', '22', null, null, null, null, null, null, null, null, null,
        null, null, null, null, null, null, '01', '12345678909', 'João Contribuinte', '2100', '032026', 0)
ON CONFLICT DO NOTHING;

INSERT INTO erp_fin.pagamento_eletronico (sequencial_pagamento, numero_pagamento, codigo_empresa,
                                          sequencial_conta_corrente, data_pagamento, situacao, remessa_pix,
                                          usuario, data_cadastro)
VALUES (7, 7, 1, 41, '2026-03-10', 'A', 0, 'ERP', '2026-03-05')
ON CONFLICT DO NOTHING;

INSERT INTO erp_fin.item_pagamento_eletronico (sequencial_item_pagamento, sequencial_pagamento,
                                               sequencial_titulo_pagar, id_titulo_pagar_modalidade, valor_pagamento)
VALUES (561, 7, 9561, 661, 520.00), (562, 7, 9562, 662, 315.70), (563, 7, 9563, 663, 410.00)
ON CONFLICT DO NOTHING;

SELECT setval('erp_fin.sq_pagamento_eletronico', greatest(7, (SELECT last_value FROM erp_fin.sq_pagamento_eletronico)));
SELECT setval('erp_fin.sq_item_pagamento_eletronico', greatest(563, (SELECT last_value FROM erp_fin.sq_item_pagamento_eletronico)));
SELECT setval('erp_fin.sq_titulo_pagar', greatest(9563, (SELECT last_value FROM erp_fin.sq_titulo_pagar)));
SELECT setval('erp_fin.sq_titulo_pagar_modalidade', greatest(663, (SELECT last_value FROM erp_fin.sq_titulo_pagar_modalidade)));

-- Batch 8, Itaú CNAB 240 (SISPAG, account 42 at bank 341): credit in an Itaú account (01), the
-- Bradesco boleto of title 9523 typed from its bar code for another title (31) and a DARF (16).
--   bar code: 237 9 1 1389 0000064000 1111090000009876500222220 (due factor 1389 = 18/03/2026,
--   check digit 1 by FEBRABAN modulo 11)
-- The bank register of 341 names the generic CNAB 240 writer (batch 1), so the account of the
-- SISPAG agreement is registered under a bank entry of its own, 1341 "Itaú SISPAG", that names
-- Itaú's writer and reader (the file carries Itaú's code 341 as the layout has it).
INSERT INTO erp_fin.banco (codigo_banco, nome, remessa_pagamento_eletronico, retorno_pagamento_eletronico,
                           leiaute_pagfor)
VALUES (1341, 'Banco Itaú S.A. (SISPAG)', 'ex_gera_pagamento_eletronico_itau', 'ex_processar_retorno_itau', 'CNAB 240')
ON CONFLICT (codigo_banco) DO UPDATE
   SET remessa_pagamento_eletronico = EXCLUDED.remessa_pagamento_eletronico,
       retorno_pagamento_eletronico = EXCLUDED.retorno_pagamento_eletronico,
       leiaute_pagfor = EXCLUDED.leiaute_pagfor;

INSERT INTO erp_fin.agencia (codigo_banco, codigo_agencia, digito_agencia, nome)
VALUES (1341, '1234', '5', 'Centro')
ON CONFLICT DO NOTHING;

INSERT INTO erp_fin.conta_corrente (sequencial_conta_corrente, numero_conta, digito, codigo_banco, codigo_agencia,
                                    codigo_empresa, descricao)
VALUES (42, '45678', '9', 1341, '1234', 1, 'Conta Pagamentos Itaú SISPAG')
ON CONFLICT (sequencial_conta_corrente) DO UPDATE SET codigo_banco = EXCLUDED.codigo_banco;

INSERT INTO erp_fin.parametro_pagamento_eletronico (sequencial_conta_corrente, diretorio_arquivo_remessa,
                                                    identificacao_empresa, codigo_convenio_pagamento,
                                                    sequencial_paga_eletronico)
VALUES (42, '/tmp/', null, null, 0)
ON CONFLICT DO NOTHING;

INSERT INTO erp_fin.titulo_pagar (sequencial_titulo_pagar, codigo_empresa, codigo_fornecedor, numero_titulo, parcela,
                                  origem, data_emissao, data_vencimento, valor, desconto, tipo_desconto, data_desconto,
                                  desconto_diario, abatimento, despesas, multa, valor_mora_diaria)
VALUES (9571, 1, 5001, 'NF 2271', 1, 'M', '2026-02-27', '2026-03-20', 780.00, 0, null, null, 0, 0, 0, 0, 0),
       (9572, 1, 5002, 'NF 7872', 1, 'M', '2026-02-28', '2026-03-18', 640.00, 0, null, null, 0, 0, 0, 0, 0),
       (9573, 1, 5004, 'DARF 0220', 1, 'D', '2026-03-01', '2026-03-20', 185.00, 0, null, null, 0, 0, 0, 0, 0)
ON CONFLICT DO NOTHING;

INSERT INTO erp_fin.titulo_pagar_modalidade
       (id_titulo_pagar_modalidade, sequencial_titulo_pagar, codigo_banco, modalidade_pagamento, finalidade_doc,
        tipo_documento, comp_tipo_servico, codigo_compensacao, tipo_conta, codigo_banco_fornecedor,
        codigo_agencia_fornecedor, digito_agencia_fornecedor, conta_corrente, digito_conta_corrente,
        campo_livre, nosso_numero, fator_vencimento, digito_codigo_barra, codigo_indice, valor_documento,
        data_vencimento_boleto, tipo_contribuinte, id_contribuinte, nome_contribuinte, codigo_receita_tributo,
        numero_referencia_tributo, exercicio, valor_outras_entidades)
VALUES (671, 9571, 341, '01', '20', '05', '01', '000', '01', '341', '1234', '5', '55555', '1',
        null, null, null, null, null, null, null, null, null, null, null, null, null, null),
       (672, 9572, 341, '31', '20', null, null, null, null, '237', null, null, null, null,
        '1111090000009876500222220', '98765', '1389', '1', '09', 640.00, '2026-03-18',
        null, null, null, null, null, null, null),
       (673, 9573, 341, '16', '22', null, null, null, null, null, null, null, null, null,
        null, null, null, null, null, null, null,
        '02', '11222333000181', 'Frigorífico Demonstração Ltda', '0220', '1708202601', '28022026', 0)
ON CONFLICT DO NOTHING;

INSERT INTO erp_fin.pagamento_eletronico (sequencial_pagamento, numero_pagamento, codigo_empresa,
                                          sequencial_conta_corrente, data_pagamento, situacao, remessa_pix,
                                          usuario, data_cadastro)
VALUES (8, 8, 1, 42, '2026-03-10', 'A', 0, 'ERP', '2026-03-05')
ON CONFLICT DO NOTHING;

INSERT INTO erp_fin.item_pagamento_eletronico (sequencial_item_pagamento, sequencial_pagamento,
                                               sequencial_titulo_pagar, id_titulo_pagar_modalidade, valor_pagamento)
VALUES (571, 8, 9571, 671, 780.00), (572, 8, 9572, 672, 640.00), (573, 8, 9573, 673, 185.00)
ON CONFLICT DO NOTHING;

SELECT setval('erp_fin.sq_pagamento_eletronico', greatest(8, (SELECT last_value FROM erp_fin.sq_pagamento_eletronico)));
SELECT setval('erp_fin.sq_item_pagamento_eletronico', greatest(573, (SELECT last_value FROM erp_fin.sq_item_pagamento_eletronico)));
SELECT setval('erp_fin.sq_titulo_pagar', greatest(9573, (SELECT last_value FROM erp_fin.sq_titulo_pagar)));
SELECT setval('erp_fin.sq_titulo_pagar_modalidade', greatest(673, (SELECT last_value FROM erp_fin.sq_titulo_pagar_modalidade)));

-- Batch 9, Unibanco "contas a pagar" (bank 409, account 43): credit in a Unibanco account (01),
-- TED to a Unibanco account with purpose 2 (02, clearing 7) and a DARF (06).
INSERT INTO erp_fin.banco (codigo_banco, nome, remessa_pagamento_eletronico, retorno_pagamento_eletronico,
                           leiaute_pagfor, versao_leiaute_arquivo_pagfor, densidade_gravacao_pagfor)
VALUES (409, 'Unibanco - União de Bancos Brasileiros S.A.', 'ex_gera_pagamento_eletronico_unibanco',
        'ex_processar_retorno_unibanco', null, null, null)
ON CONFLICT (codigo_banco) DO UPDATE
   SET remessa_pagamento_eletronico = EXCLUDED.remessa_pagamento_eletronico,
       retorno_pagamento_eletronico = EXCLUDED.retorno_pagamento_eletronico;

INSERT INTO erp_fin.agencia (codigo_banco, codigo_agencia, digito_agencia, nome)
VALUES (409, '0512', '3', 'Unibanco Paulista')
ON CONFLICT DO NOTHING;

INSERT INTO erp_fin.conta_corrente (sequencial_conta_corrente, numero_conta, digito, codigo_banco, codigo_agencia,
                                    codigo_empresa, descricao)
VALUES (43, '123456', '7', 409, '0512', 1, 'Conta Pagamentos Unibanco')
ON CONFLICT DO NOTHING;

INSERT INTO erp_fin.parametro_pagamento_eletronico (sequencial_conta_corrente, diretorio_arquivo_remessa,
                                                    identificacao_empresa, codigo_convenio_pagamento,
                                                    sequencial_paga_eletronico)
VALUES (43, '/tmp/', null, null, 0)
ON CONFLICT DO NOTHING;

INSERT INTO erp_fin.titulo_pagar (sequencial_titulo_pagar, codigo_empresa, codigo_fornecedor, numero_titulo, parcela,
                                  origem, data_emissao, data_vencimento, valor, desconto, tipo_desconto, data_desconto,
                                  desconto_diario, abatimento, despesas, multa, valor_mora_diaria)
VALUES (9591, 1, 5001, 'NF 2291', 1, 'M', '2026-02-27', '2026-03-20', 1234.56, 0, null, null, 0, 0, 0, 0, 0),
       (9592, 1, 5002, 'NF 7892', 1, 'M', '2026-02-28', '2026-03-18', 500.00, 0, null, null, 0, 0, 0, 0, 0),
       (9593, 1, 5004, 'DARF 0220', 1, 'D', '2026-03-01', '2026-03-20', 260.00, 0, null, null, 0, 0, 0, 0, 0)
ON CONFLICT DO NOTHING;

INSERT INTO erp_fin.titulo_pagar_modalidade
       (id_titulo_pagar_modalidade, sequencial_titulo_pagar, codigo_banco, modalidade_pagamento, finalidade_doc,
        tipo_documento, comp_tipo_servico, codigo_compensacao, tipo_conta, codigo_banco_fornecedor,
        codigo_agencia_fornecedor, digito_agencia_fornecedor, conta_corrente, digito_conta_corrente,
        campo_livre, nosso_numero, fator_vencimento, digito_codigo_barra, codigo_indice, valor_documento,
        data_vencimento_boleto, tipo_contribuinte, id_contribuinte, nome_contribuinte, codigo_receita_tributo,
        numero_referencia_tributo, exercicio, valor_outras_entidades)
VALUES (691, 9591, 409, '01', '1', '05', '01', '3', '01', '409', '1234', '0', '0000123456', '1',
        null, null, null, null, null, null, null, null, null, null, null, null, null, null),
       (692, 9592, 409, '02', '2', '05', '01', '7', '01', '409', '0099', '1', '55555', 'K',
        null, null, null, null, null, null, null, null, null, null, null, null, null, null),
       (693, 9593, 409, '06', '1', null, null, '1', null, null, null, null, null, null,
        null, null, null, null, null, null, null,
        '2', '11222333000181', 'Frigorífico Demonstração Ltda', '0220', '1708202601', '28022026', 0)
ON CONFLICT DO NOTHING;

INSERT INTO erp_fin.pagamento_eletronico (sequencial_pagamento, numero_pagamento, codigo_empresa,
                                          sequencial_conta_corrente, data_pagamento, situacao, remessa_pix,
                                          usuario, data_cadastro)
VALUES (9, 9, 1, 43, '2026-03-10', 'A', 0, 'ERP', '2026-03-05')
ON CONFLICT DO NOTHING;

INSERT INTO erp_fin.item_pagamento_eletronico (sequencial_item_pagamento, sequencial_pagamento,
                                               sequencial_titulo_pagar, id_titulo_pagar_modalidade, valor_pagamento)
VALUES (591, 9, 9591, 691, 1234.56), (592, 9, 9592, 692, 500.00), (593, 9, 9593, 693, 260.00)
ON CONFLICT DO NOTHING;

SELECT setval('erp_fin.sq_pagamento_eletronico', greatest(9, (SELECT last_value FROM erp_fin.sq_pagamento_eletronico)));
SELECT setval('erp_fin.sq_item_pagamento_eletronico', greatest(593, (SELECT last_value FROM erp_fin.sq_item_pagamento_eletronico)));
SELECT setval('erp_fin.sq_titulo_pagar', greatest(9593, (SELECT last_value FROM erp_fin.sq_titulo_pagar)));
SELECT setval('erp_fin.sq_titulo_pagar_modalidade', greatest(693, (SELECT last_value FROM erp_fin.sq_titulo_pagar_modalidade)));
