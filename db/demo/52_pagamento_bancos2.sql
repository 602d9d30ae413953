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
       leiaute_pagfor = EXCLUDED.leiaute_pagfor;

INSERT INTO erp_fin.agencia (codigo_banco, codigo_agencia, digito_agencia, nome)
VALUES (33, '4455', '1', 'Santander Empresas')
ON CONFLICT DO NOTHING;

INSERT INTO erp_fin.conta_corrente (sequencial_conta_corrente, numero_conta, digito, codigo_banco, codigo_agencia,
                                    codigo_empresa, descricao)
VALUES (41, '130012345', '6', 33, '4455', 1, 'Conta Pagamentos Santander')
ON CONFLICT (sequencial_conta_corrente) DO NOTHING;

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
