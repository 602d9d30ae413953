-- Demo: an approved electronic-payment batch per bank layout, each with the modalities that
-- bank's file carries (the suppliers, agencies and the company account 11 come from
-- 50_pagamento_eletronico.sql). Send one with:
--   erp-host --lib ModFinanceiro --remessa <batch> --out /tmp/PG-demo.REM
--
-- Batch 2, Bradesco PAG-FOR (account 12): credit in a Bradesco account with a 2% discount
-- until 12/03 (01), DOC to another holder's Itaú account (03, kind "C"), Bradesco boleto typed
-- from its bar code (31) and a transfer to the company's account 11 (05). Agency 1111 and the
-- accounts at Bradesco carry the check digits of the bank's modulo 11 rule (1111-8, 45678-0,
-- 22222-4, the company's 33333-6 and 44444-8).
--   bar code of title 9513: 237 9 5 1387 0000087540 1111090000001234500222220
--   (due factor 1387 = 16/03/2026 after the restart at 1000 on 22/02/2025; check digit 5 by
--   FEBRABAN modulo 11)
INSERT INTO erp_fin.banco (codigo_banco, nome, remessa_pagamento_eletronico, retorno_pagamento_eletronico,
                           leiaute_pagfor, versao_leiaute_arquivo_pagfor, densidade_gravacao_pagfor)
VALUES (237, 'Banco Bradesco S.A.', 'ex_gera_pagamento_eletronico_bradesco', 'ex_processar_retorno_bradesco',
        'CNAB 500', null, null)
ON CONFLICT (codigo_banco) DO UPDATE
   SET remessa_pagamento_eletronico = EXCLUDED.remessa_pagamento_eletronico,
       retorno_pagamento_eletronico = EXCLUDED.retorno_pagamento_eletronico,
       leiaute_pagfor = EXCLUDED.leiaute_pagfor;

INSERT INTO erp_fin.conta_corrente (sequencial_conta_corrente, numero_conta, digito, codigo_banco, codigo_agencia,
                                    codigo_empresa, descricao)
VALUES (12, '33333', '6', 237, '1111', 1, 'Conta Pagamentos Bradesco')
ON CONFLICT DO NOTHING;

INSERT INTO erp_fin.parametro_pagamento_eletronico (sequencial_conta_corrente, diretorio_arquivo_remessa,
                                                    identificacao_empresa, codigo_convenio_pagamento,
                                                    sequencial_paga_eletronico, conta_complementar)
VALUES (12, '/tmp/', '00123456', null, 0, '0033336')
ON CONFLICT DO NOTHING;

INSERT INTO erp_fin.titulo_pagar (sequencial_titulo_pagar, codigo_empresa, codigo_fornecedor, numero_titulo, parcela,
                                  origem, data_emissao, data_vencimento, valor, desconto, tipo_desconto, data_desconto,
                                  desconto_diario, abatimento, despesas, multa, valor_mora_diaria)
VALUES (9511, 1, 5001, 'NF 2201', 1, 'M', '2026-02-27', '2026-03-20', 1200.00, 2, 'P', '2026-03-12', 0, 0, 0, 0, 0),
       (9512, 1, 5005, '4712', 1, 'D', '2026-02-25', '2026-03-10', 410.00, 0, null, null, 0, 0, 0, 0, 0),
       (9513, 1, 5002, 'NF 7801', 1, 'M', '2026-02-28', '2026-03-16', 875.40, 0, null, null, 0, 0, 0, 0, 0)
ON CONFLICT DO NOTHING;

INSERT INTO erp_fin.titulo_pagar_modalidade
       (id_titulo_pagar_modalidade, sequencial_titulo_pagar, codigo_banco, modalidade_pagamento, finalidade_doc,
        tipo_documento, tipo_conta, codigo_banco_fornecedor, codigo_agencia_fornecedor, digito_agencia_fornecedor,
        conta_corrente, digito_conta_corrente, campo_livre, carteira, nosso_numero, fator_vencimento,
        digito_codigo_barra, codigo_indice, valor_documento, data_vencimento_boleto)
VALUES (611, 9511, 237, '01', null, '05', '01', '237', '1111', '8', '45678', '0',
        null, null, null, null, null, null, null, null),
       (612, 9512, 237, '03', '01', '05', '01', '341', '4321', null, '123456', '7',
        'C', null, null, null, null, null, null, null),
       (613, 9513, 237, '31', null, null, null, '237', '1111', '8', '22222', '4',
        '1111090000001234500222220', '09', '00000012345', '1387', '5', '9', 875.40, '2026-03-16')
ON CONFLICT DO NOTHING;

INSERT INTO erp_fin.pagamento_eletronico (sequencial_pagamento, numero_pagamento, codigo_empresa,
                                          sequencial_conta_corrente, data_pagamento, situacao, remessa_pix,
                                          usuario, data_cadastro)
VALUES (2, 2, 1, 12, '2026-03-10', 'A', 0, 'ERP', '2026-03-05')
ON CONFLICT DO NOTHING;

INSERT INTO erp_fin.item_pagamento_eletronico (sequencial_item_pagamento, sequencial_pagamento,
                                               sequencial_titulo_pagar, id_titulo_pagar_modalidade, valor_pagamento)
VALUES (511, 2, 9511, 611, 1200.00), (512, 2, 9512, 612, 410.00), (513, 2, 9513, 613, 875.40)
ON CONFLICT DO NOTHING;

INSERT INTO erp_fin.item_pagamento_transferencia (id_item_pagamento_transf, sequencial_pagamento,
                                                  sequencial_conta_destino, valor, modalidade_pagamento,
                                                  finalidade_doc, codigo_compensacao, comp_tipo_servico, tipo_conta)
VALUES (13, 2, 11, 300.00, '05', null, null, null, '01')
ON CONFLICT DO NOTHING;

-- Batch 3, Bradesco CNAB 240 (account 13): TED to Banco do Brasil (41), PIX by CPF key (45),
-- Bradesco boleto typed from its bar code (31) and a DARF (16). The bank register names one
-- export per bank and bank 237 names the PAG-FOR one (batch 2), so the account of this agreement
-- is registered under a bank entry of its own, 1237 "Bradesco CNAB 240", that names the CNAB 240
-- writer and reader (the file carries Bradesco's code 237 as the layout has it).
--   bar code of title 9523: 237 9 1 1389 0000064000 1111090000009876500222220
--   (due factor 1389 = 18/03/2026; check digit 1)
INSERT INTO erp_fin.banco (codigo_banco, nome, remessa_pagamento_eletronico, retorno_pagamento_eletronico,
                           leiaute_pagfor)
VALUES (1237, 'Banco Bradesco S.A. (CNAB 240)', 'ex_gera_pagamento_eletronico_bradescocnab240',
        'ex_processar_retorno_bradescocnab240', 'CNAB 240')
ON CONFLICT (codigo_banco) DO UPDATE
   SET remessa_pagamento_eletronico = EXCLUDED.remessa_pagamento_eletronico,
       retorno_pagamento_eletronico = EXCLUDED.retorno_pagamento_eletronico,
       leiaute_pagfor = EXCLUDED.leiaute_pagfor;

INSERT INTO erp_fin.agencia (codigo_banco, codigo_agencia, digito_agencia, nome)
VALUES (1237, '1111', '8', 'Campinas')
ON CONFLICT DO NOTHING;

INSERT INTO erp_fin.conta_corrente (sequencial_conta_corrente, numero_conta, digito, codigo_banco, codigo_agencia,
                                    codigo_empresa, descricao)
VALUES (13, '44444', '8', 1237, '1111', 1, 'Conta Pagamentos Bradesco CNAB 240')
ON CONFLICT (sequencial_conta_corrente) DO UPDATE SET codigo_banco = EXCLUDED.codigo_banco;

INSERT INTO erp_fin.parametro_pagamento_eletronico (sequencial_conta_corrente, diretorio_arquivo_remessa,
                                                    identificacao_empresa, codigo_convenio_pagamento,
                                                    sequencial_paga_eletronico)
VALUES (13, '/tmp/', null, '000123', 0)
ON CONFLICT DO NOTHING;

INSERT INTO erp_fin.titulo_pagar (sequencial_titulo_pagar, codigo_empresa, codigo_fornecedor, numero_titulo, parcela,
                                  origem, data_emissao, data_vencimento, valor, desconto, tipo_desconto, data_desconto,
                                  desconto_diario, abatimento, despesas, multa, valor_mora_diaria)
VALUES (9521, 1, 5001, 'NF 2210', 1, 'M', '2026-02-27', '2026-03-20', 980.00, 0, null, null, 0, 0, 0, 0, 0),
       (9522, 1, 5005, '4720', 1, 'D', '2026-02-25', '2026-03-10', 150.00, 0, null, null, 0, 0, 0, 0, 0),
       (9523, 1, 5002, 'NF 7810', 1, 'M', '2026-02-28', '2026-03-18', 640.00, 0, null, null, 0, 0, 0, 0, 0),
       (9524, 1, 5004, 'DARF 1708', 1, 'D', '2026-03-01', '2026-03-20', 220.00, 0, null, null, 0, 0, 0, 0, 0)
ON CONFLICT DO NOTHING;

INSERT INTO erp_fin.titulo_pagar_modalidade
       (id_titulo_pagar_modalidade, sequencial_titulo_pagar, codigo_banco, modalidade_pagamento, finalidade_doc,
        tipo_documento, comp_tipo_servico, codigo_compensacao, tipo_conta, codigo_banco_fornecedor,
        codigo_agencia_fornecedor, digito_agencia_fornecedor, conta_corrente, digito_conta_corrente,
        campo_livre, carteira, nosso_numero, fator_vencimento, digito_codigo_barra, codigo_indice, valor_documento,
        data_vencimento_boleto, tipo_chave, chave_pix, informacao_pix,
        tipo_contribuinte, id_contribuinte, nome_contribuinte, codigo_receita_tributo, numero_referencia_tributo,
        exercicio, valor_outras_entidades)
VALUES (621, 9521, 237, '41', '20', '05', '01', '018', '01', '001', '4321', '0', '123456', '7',
        null, null, null, null, null, null, null, null, null, null, null, null, null, null, null, null, null, null),
       (622, 9522, 237, '45', '20', null, null, null, null, '341', null, null, null, null,
        null, null, null, null, null, null, null, null, 'CPF', '12345678909', 'Frete 4720',
        null, null, null, null, null, null, null),
       (623, 9523, 237, '31', '20', null, null, null, null, '237', '1111', '8', '22222', '4',
        '1111090000009876500222220', '09', '00000098765', '1389', '1', '09', 640.00, '2026-03-18', null, null, null,
        null, null, null, null, null, null, null),
       (624, 9524, 237, '16', '22', null, null, null, null, null, null, null, null, null,
        null, null, null, null, null, null, null, null, null, null, null,
        '02', '11222333000181', 'Frigorífico Demonstração Ltda', '1708', 'REF1708', '28022026', 0)
ON CONFLICT DO NOTHING;

INSERT INTO erp_fin.pagamento_eletronico (sequencial_pagamento, numero_pagamento, codigo_empresa,
                                          sequencial_conta_corrente, data_pagamento, situacao, remessa_pix,
                                          usuario, data_cadastro)
VALUES (3, 3, 1, 13, '2026-03-10', 'A', 1, 'ERP', '2026-03-05')
ON CONFLICT DO NOTHING;

INSERT INTO erp_fin.item_pagamento_eletronico (sequencial_item_pagamento, sequencial_pagamento,
                                               sequencial_titulo_pagar, id_titulo_pagar_modalidade, valor_pagamento)
VALUES (521, 3, 9521, 621, 980.00), (522, 3, 9522, 622, 150.00), (523, 3, 9523, 623, 640.00),
       (524, 3, 9524, 624, 220.00)
ON CONFLICT DO NOTHING;

-- Batch 4, HSBC CNAB 240 (bank 399, account 14): DOC to an Itaú account (03), INSS (34) and a
-- Bradesco boleto typed from its bar code (31; the code of title 9523 above, due factor 1389).
INSERT INTO erp_fin.banco (codigo_banco, nome, remessa_pagamento_eletronico, retorno_pagamento_eletronico,
                           leiaute_pagfor, versao_leiaute_arquivo_pagfor, densidade_gravacao_pagfor)
VALUES (399, 'HSBC Bank Brasil', 'ex_gera_pagamento_eletronico_hsbc', 'ex_processar_retorno_hsbc', 'CNAB 240', '020', '01600')
ON CONFLICT (codigo_banco) DO UPDATE SET nome = coalesce(EXCLUDED.nome, banco.nome),
  remessa_pagamento_eletronico = coalesce(EXCLUDED.remessa_pagamento_eletronico, banco.remessa_pagamento_eletronico),
  retorno_pagamento_eletronico = coalesce(EXCLUDED.retorno_pagamento_eletronico, banco.retorno_pagamento_eletronico),
  leiaute_pagfor = coalesce(EXCLUDED.leiaute_pagfor, banco.leiaute_pagfor),
  versao_leiaute_arquivo_pagfor = coalesce(EXCLUDED.versao_leiaute_arquivo_pagfor, banco.versao_leiaute_arquivo_pagfor),
  densidade_gravacao_pagfor = coalesce(EXCLUDED.densidade_gravacao_pagfor, banco.densidade_gravacao_pagfor);

INSERT INTO erp_fin.agencia (codigo_banco, codigo_agencia, digito_agencia, nome)
VALUES (399, '0456', null, 'Curitiba')
ON CONFLICT DO NOTHING;

INSERT INTO erp_fin.conta_corrente (sequencial_conta_corrente, numero_conta, digito, codigo_banco, codigo_agencia,
                                    codigo_empresa, descricao)
VALUES (14, '5551234', '8', 399, '0456', 1, 'Conta Pagamentos HSBC')
ON CONFLICT DO NOTHING;

INSERT INTO erp_fin.parametro_pagamento_eletronico (sequencial_conta_corrente, diretorio_arquivo_remessa,
                                                    identificacao_empresa, codigo_convenio_pagamento,
                                                    sequencial_paga_eletronico)
VALUES (14, '/tmp/', '654321', null, 0)
ON CONFLICT DO NOTHING;

INSERT INTO erp_fin.titulo_pagar (sequencial_titulo_pagar, codigo_empresa, codigo_fornecedor, numero_titulo, parcela,
                                  origem, data_emissao, data_vencimento, valor, desconto, tipo_desconto, data_desconto,
                                  desconto_diario, abatimento, despesas, multa, valor_mora_diaria)
VALUES (9531, 1, 5001, 'NF 2230', 1, 'M', '2026-02-27', '2026-03-20', 760.00, 0, null, null, 0, 0, 0, 0, 0),
       (9532, 1, 5004, 'GPS 022026', 1, 'D', '2026-03-01', '2026-03-20', 480.00, 0, null, null, 0, 0, 0, 0, 0),
       (9533, 1, 5002, 'NF 7810', 1, 'M', '2026-02-28', '2026-03-18', 640.00, 0, null, null, 0, 0, 0, 0, 0)
ON CONFLICT DO NOTHING;

INSERT INTO erp_fin.titulo_pagar_modalidade
       (id_titulo_pagar_modalidade, sequencial_titulo_pagar, codigo_banco, modalidade_pagamento, finalidade_doc,
        tipo_documento, codigo_compensacao, tipo_conta, codigo_banco_fornecedor, codigo_agencia_fornecedor,
        digito_agencia_fornecedor, conta_corrente, digito_conta_corrente, campo_livre, carteira, nosso_numero,
        fator_vencimento, digito_codigo_barra, codigo_indice, valor_documento, data_vencimento_boleto)
VALUES (631, 9531, 399, '03', '01', '05', '700', '01', '341', '4321', '0', '123456', '7',
        null, null, 'NN2230', null, null, null, null, null),
       (632, 9532, 399, '34', '22', null, '000', null, '399', null, null, null, null,
        null, null, null, null, null, null, null, null),
       (633, 9533, 399, '31', '20', null, null, null, '237', '1111', '8', '22222', '4',
        '1111090000009876500222220', '09', '00000098765', '1389', '1', '09', 640.00, '2026-03-18')
ON CONFLICT DO NOTHING;

INSERT INTO erp_fin.pagamento_eletronico (sequencial_pagamento, numero_pagamento, codigo_empresa,
                                          sequencial_conta_corrente, data_pagamento, situacao, remessa_pix,
                                          usuario, data_cadastro)
VALUES (4, 4, 1, 14, '2026-03-10', 'A', 0, 'ERP', '2026-03-05')
ON CONFLICT DO NOTHING;

INSERT INTO erp_fin.item_pagamento_eletronico (sequencial_item_pagamento, sequencial_pagamento,
                                               sequencial_titulo_pagar, id_titulo_pagar_modalidade, valor_pagamento)
VALUES (531, 4, 9531, 631, 760.00), (532, 4, 9532, 632, 480.00), (533, 4, 9533, 633, 640.00)
ON CONFLICT DO NOTHING;

-- Batch 5, Banco do Brasil CNAB 240 (bank 1, account 15): TED of 6,200.00 to an Itaú account
-- (03, clearing house 018), an Itaú boleto typed from its bar code (31, service 98) and a DARF (16).
--   bar code of title 9542: 341 9 6 1390 0000031570 1090000012345123450123000
--   (due factor 1390 = 19/03/2026; check digit 6)
INSERT INTO erp_fin.banco (codigo_banco) VALUES (1) ON CONFLICT DO NOTHING;
UPDATE erp_fin.banco
   SET remessa_pagamento_eletronico = 'ex_gera_pagamento_eletronico_brasil',
       retorno_pagamento_eletronico = 'ex_processar_retorno_brasil', leiaute_pagfor = 'CNAB 240'
 WHERE codigo_banco = 1 AND remessa_pagamento_eletronico IS NULL;

INSERT INTO erp_fin.agencia (codigo_banco, codigo_agencia, digito_agencia, nome)
VALUES (1, '3064', '1', 'Ribeirão Preto')
ON CONFLICT DO NOTHING;

INSERT INTO erp_fin.conta_corrente (sequencial_conta_corrente, numero_conta, digito, codigo_banco, codigo_agencia,
                                    codigo_empresa, descricao)
VALUES (15, '77881', '2', 1, '3064', 1, 'Conta Pagamentos Banco do Brasil')
ON CONFLICT DO NOTHING;

INSERT INTO erp_fin.parametro_pagamento_eletronico (sequencial_conta_corrente, diretorio_arquivo_remessa,
                                                    identificacao_empresa, codigo_convenio_pagamento,
                                                    sequencial_paga_eletronico)
VALUES (15, '/tmp/', null, '000456789', 0)
ON CONFLICT DO NOTHING;

INSERT INTO erp_fin.titulo_pagar (sequencial_titulo_pagar, codigo_empresa, codigo_fornecedor, numero_titulo, parcela,
                                  origem, data_emissao, data_vencimento, valor, desconto, tipo_desconto, data_desconto,
                                  desconto_diario, abatimento, despesas, multa, valor_mora_diaria)
VALUES (9541, 1, 5001, 'NF 2240', 1, 'M', '2026-02-27', '2026-03-20', 6200.00, 0, null, null, 0, 0, 0, 0, 0),
       (9542, 1, 5002, 'NF 7820', 1, 'M', '2026-02-28', '2026-03-19', 315.70, 0, null, null, 0, 0, 0, 0, 0),
       (9543, 1, 5004, 'DARF 0220', 1, 'D', '2026-03-01', '2026-03-20', 260.00, 0, null, null, 0, 0, 0, 0, 0)
ON CONFLICT DO NOTHING;

INSERT INTO erp_fin.titulo_pagar_modalidade
       (id_titulo_pagar_modalidade, sequencial_titulo_pagar, codigo_banco, modalidade_pagamento, finalidade_doc,
        tipo_documento, comp_tipo_servico, codigo_compensacao, tipo_conta, codigo_banco_fornecedor,
        codigo_agencia_fornecedor, digito_agencia_fornecedor, conta_corrente, digito_conta_corrente,
        campo_livre, nosso_numero, fator_vencimento, digito_codigo_barra, codigo_indice, valor_documento,
        data_vencimento_boleto, tipo_contribuinte, id_contribuinte, nome_contribuinte, codigo_receita_tributo,
        numero_referencia_tributo, exercicio, valor_outras_entidades)
VALUES (641, 9541, 1, '03', '20', '05', '01', '018', '01', '341', '4321', '0', '123456', '7',
        null, null, null, null, null, null, null, null, null, null, null, null, null, null),
       (642, 9542, 1, '31', '98', null, null, null, null, '341', null, null, null, null,
        '1090000012345123450123000', '12345', '1390', '6', '09', 315.70, '2026-03-19',
        null, null, null, null, null, null, null),
       (643, 9543, 1, '16', '22', null, null, null, null, null, null, null, null, null,
        null, null, null, null, null, null, null,
        '02', '11222333000181', 'Frigorífico Demonstração Ltda', '0220', '1708202601', '28022026', 0)
ON CONFLICT DO NOTHING;

INSERT INTO erp_fin.pagamento_eletronico (sequencial_pagamento, numero_pagamento, codigo_empresa,
                                          sequencial_conta_corrente, data_pagamento, situacao, remessa_pix,
                                          usuario, data_cadastro)
VALUES (5, 5, 1, 15, '2026-03-10', 'A', 0, 'ERP', '2026-03-05')
ON CONFLICT DO NOTHING;

INSERT INTO erp_fin.item_pagamento_eletronico (sequencial_item_pagamento, sequencial_pagamento,
                                               sequencial_titulo_pagar, id_titulo_pagar_modalidade, valor_pagamento)
VALUES (541, 5, 9541, 641, 6200.00), (542, 5, 9542, 642, 315.70), (543, 5, 9543, 643, 260.00)
ON CONFLICT DO NOTHING;

-- Batch 6, Banco Real CNAB 240 (bank 356, account 16): credit in an account (01), the Itaú boleto
-- of title 9542's bar code pieces for another title (31) and a GPS (17).
INSERT INTO erp_fin.banco (codigo_banco, nome, remessa_pagamento_eletronico, retorno_pagamento_eletronico,
                           leiaute_pagfor, versao_leiaute_arquivo_pagfor, densidade_gravacao_pagfor)
VALUES (356, 'Banco ABN AMRO Real S.A.', 'ex_gera_pagamento_eletronico_real', 'ex_processar_retorno_real', 'CNAB 240',
        '040', '00000')
ON CONFLICT (codigo_banco) DO UPDATE SET nome = coalesce(EXCLUDED.nome, banco.nome),
  remessa_pagamento_eletronico = coalesce(EXCLUDED.remessa_pagamento_eletronico, banco.remessa_pagamento_eletronico),
  retorno_pagamento_eletronico = coalesce(EXCLUDED.retorno_pagamento_eletronico, banco.retorno_pagamento_eletronico),
  leiaute_pagfor = coalesce(EXCLUDED.leiaute_pagfor, banco.leiaute_pagfor),
  versao_leiaute_arquivo_pagfor = coalesce(EXCLUDED.versao_leiaute_arquivo_pagfor, banco.versao_leiaute_arquivo_pagfor),
  densidade_gravacao_pagfor = coalesce(EXCLUDED.densidade_gravacao_pagfor, banco.densidade_gravacao_pagfor);

INSERT INTO erp_fin.agencia (codigo_banco, codigo_agencia, digito_agencia, nome)
VALUES (356, '0512', '3', 'Paulista')
ON CONFLICT DO NOTHING;

INSERT INTO erp_fin.conta_corrente (sequencial_conta_corrente, numero_conta, digito, codigo_banco, codigo_agencia,
                                    codigo_empresa, descricao)
VALUES (16, '5566778', '9', 356, '0512', 1, 'Conta Pagamentos Real')
ON CONFLICT DO NOTHING;

INSERT INTO erp_fin.parametro_pagamento_eletronico (sequencial_conta_corrente, diretorio_arquivo_remessa,
                                                    identificacao_empresa, codigo_convenio_pagamento,
                                                    sequencial_paga_eletronico)
VALUES (16, '/tmp/', null, null, 0)
ON CONFLICT DO NOTHING;

INSERT INTO erp_fin.titulo_pagar (sequencial_titulo_pagar, codigo_empresa, codigo_fornecedor, numero_titulo, parcela,
                                  origem, data_emissao, data_vencimento, valor, desconto, tipo_desconto, data_desconto,
                                  desconto_diario, abatimento, despesas, multa, valor_mora_diaria)
VALUES (9551, 1, 5001, 'NF 2250', 1, 'M', '2026-02-27', '2026-03-20', 430.00, 0, null, null, 0, 0, 0, 0, 0),
       (9552, 1, 5002, 'NF 7830', 1, 'M', '2026-02-28', '2026-03-19', 315.70, 0, null, null, 0, 0, 0, 0, 0),
       (9553, 1, 5004, 'GPS 032026', 1, 'D', '2026-03-01', '2026-03-20', 390.00, 0, null, null, 0, 0, 0, 0, 0)
ON CONFLICT DO NOTHING;

INSERT INTO erp_fin.titulo_pagar_modalidade
       (id_titulo_pagar_modalidade, sequencial_titulo_pagar, codigo_banco, modalidade_pagamento, finalidade_doc,
        tipo_documento, comp_tipo_servico, codigo_compensacao, tipo_conta, codigo_banco_fornecedor,
        codigo_agencia_fornecedor, digito_agencia_fornecedor, conta_corrente, digito_conta_corrente,
        campo_livre, nosso_numero, fator_vencimento, digito_codigo_barra, codigo_indice, valor_documento,
        data_vencimento_boleto, tipo_contribuinte, id_contribuinte, nome_contribuinte, codigo_receita_tributo,
        numero_referencia_tributo, exercicio, valor_outras_entidades)
VALUES (651, 9551, 356, '01', '20', '05', '01', '000', '01', '356', '0512', '3', '778899', '1',
        null, null, null, null, null, null, null, null, null, null, null, null, null, null),
       (652, 9552, 356, '31', '20', null, null, null, null, '341', null, null, null, null,
        '1090000012345123450123000', '12345', '1390', '6', '09', 315.70, '2026-03-19',
        null, null, null, null, null, null, null),
       (653, 9553, 356, '17', '22', null, null, null, null, null, null, null, null, null,
        null, null, null, null, null, null, null,
        '01', '12345678909', 'João Contribuinte', '2100', null, '032026', 0)
ON CONFLICT DO NOTHING;

INSERT INTO erp_fin.pagamento_eletronico (sequencial_pagamento, numero_pagamento, codigo_empresa,
                                          sequencial_conta_corrente, data_pagamento, situacao, remessa_pix,
                                          usuario, data_cadastro)
VALUES (6, 6, 1, 16, '2026-03-10', 'A', 0, 'ERP', '2026-03-05')
ON CONFLICT DO NOTHING;

INSERT INTO erp_fin.item_pagamento_eletronico (sequencial_item_pagamento, sequencial_pagamento,
                                               sequencial_titulo_pagar, id_titulo_pagar_modalidade, valor_pagamento)
VALUES (551, 6, 9551, 651, 430.00), (552, 6, 9552, 652, 315.70), (553, 6, 9553, 653, 390.00)
ON CONFLICT DO NOTHING;

SELECT setval('erp_fin.sq_pagamento_eletronico', greatest(6, (SELECT last_value FROM erp_fin.sq_pagamento_eletronico)));
SELECT setval('erp_fin.sq_item_pagamento_eletronico', greatest(553, (SELECT last_value FROM erp_fin.sq_item_pagamento_eletronico)));
SELECT setval('erp_fin.sq_item_pagamento_transferencia', greatest(13, (SELECT last_value FROM erp_fin.sq_item_pagamento_transferencia)));
SELECT setval('erp_fin.sq_titulo_pagar', greatest(9553, (SELECT last_value FROM erp_fin.sq_titulo_pagar)));
SELECT setval('erp_fin.sq_titulo_pagar_modalidade', greatest(653, (SELECT last_value FROM erp_fin.sq_titulo_pagar_modalidade)));
