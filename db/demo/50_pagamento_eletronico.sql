-- Demo: an approved electronic-payment batch (number 1, paying account 10 at Itaú, bank 341)
-- with one item of every modality the generic CNAB 240 remittance writes: TED (41), credit
-- in account (01), boletos (30 composed bar code, 31 typed bar code), a utility bill with FGTS
-- (11, segments O and W), DARF (16), GPS (17), DARF Simples (18), and a transfer to another
-- account of the company. Send it with:
--   erp-host --lib ModFinanceiro --remessa 1 --out /tmp/PG-demo.REM
INSERT INTO erp_fin.banco (codigo_banco, nome, remessa_pagamento_eletronico, retorno_pagamento_eletronico,
                           leiaute_pagfor, versao_leiaute_arquivo_pagfor, densidade_gravacao_pagfor)
VALUES (341, 'Banco Itaú S.A.', 'ex_gera_pagamento_eletronico_cnab240', 'ex_processar_retorno_cnab240',
        'CNAB 240', '089', '01600'),
       (237, 'Banco Bradesco S.A.', null, null, null, null, null),
       (1, 'Banco do Brasil S.A.', null, null, null, null, null)
ON CONFLICT (codigo_banco) DO UPDATE
   SET remessa_pagamento_eletronico = EXCLUDED.remessa_pagamento_eletronico,
       retorno_pagamento_eletronico = EXCLUDED.retorno_pagamento_eletronico,
       leiaute_pagfor = EXCLUDED.leiaute_pagfor,
       versao_leiaute_arquivo_pagfor = EXCLUDED.versao_leiaute_arquivo_pagfor,
       densidade_gravacao_pagfor = EXCLUDED.densidade_gravacao_pagfor
 WHERE EXCLUDED.remessa_pagamento_eletronico IS NOT NULL;

INSERT INTO erp_fin.agencia (codigo_banco, codigo_agencia, digito_agencia, nome)
VALUES (341, '1234', '5', 'Centro'), (237, '1111', '8', 'Campinas')
ON CONFLICT DO NOTHING;

INSERT INTO erp_fin.conta_corrente (sequencial_conta_corrente, numero_conta, digito, codigo_banco, codigo_agencia,
                                    codigo_empresa, descricao, nome, ativa, id_tipo_conta)
VALUES (10, '98765', 'X', 341, '1234', 1, 'Conta Pagamentos Itaú', 'CONTA PAGAMENTOS ITAÚ', 'S', 1),
       (11, '22222', '4', 237, '1111', 1, 'Filial Campinas', 'FILIAL CAMPINAS', 'S', 1)
ON CONFLICT (sequencial_conta_corrente) DO UPDATE
   SET numero_conta = EXCLUDED.numero_conta, digito = EXCLUDED.digito, codigo_banco = EXCLUDED.codigo_banco,
       codigo_agencia = EXCLUDED.codigo_agencia, codigo_empresa = EXCLUDED.codigo_empresa, descricao = EXCLUDED.descricao,
       nome = EXCLUDED.nome, ativa = EXCLUDED.ativa, id_tipo_conta = EXCLUDED.id_tipo_conta;

INSERT INTO erp_fin.parametro_pagamento_eletronico (sequencial_conta_corrente, diretorio_arquivo_remessa,
                                                    identificacao_empresa, codigo_convenio_pagamento,
                                                    sequencial_paga_eletronico)
VALUES (10, '/tmp/', 'FRIGODEMO', '123456789', 0)
ON CONFLICT DO NOTHING;

INSERT INTO erp_mat.fornecedor (codigo_fornecedor, razao_social, tipo_pessoa, cgc, cpf, endereco, bairro, cidade, cep, uf, fone)
VALUES (5001, 'Açougue São José Ltda', 'J', '12345678000195', null, 'Av. Brasil, 500', 'Centro', 'Ribeirão Preto',
        '14010-000', 'SP', '1633330000'),
       (5002, 'Distribuidora Ômega Ltda', 'J', '98765432000198', null, 'Rua do Porto, 12', 'Cais', 'Santos',
        '11010-100', 'SP', null),
       (5003, 'Cia Energia Paulista', 'J', '33000167000101', null, 'Av. Paulista, 1000', 'Bela Vista', 'São Paulo',
        '01310-100', 'SP', null),
       (5004, 'Receita Federal do Brasil', 'J', '00394460000141', null, 'Esplanada dos Ministérios', 'Zona Cívico',
        'Brasília', '70048-900', 'DF', null),
       (5005, 'João Transportes', 'F', '12345678909', '12345678909', 'Rua Um, 1', 'Centro', 'Campinas',
        '13010-000', 'SP', null)
ON CONFLICT DO NOTHING;

INSERT INTO erp_fin.titulo_pagar (sequencial_titulo_pagar, codigo_empresa, codigo_fornecedor, numero_titulo, parcela,
                                  origem, data_emissao, data_vencimento, valor, desconto, tipo_desconto, data_desconto,
                                  desconto_diario, abatimento, despesas, multa, valor_mora_diaria)
VALUES (9501, 1, 5001, 'NF 123', 1, 'M', '2026-02-20', '2026-03-20', 1500.00, 20, 'V', '2026-03-12', 0.10, 5, 0, 0, 0),
       (9502, 1, 5005, '4711', 1, 'D', '2026-02-25', '2026-03-10', 320.00, 0, null, null, 0, 0, 0, 0, 0),
       (9503, 1, 5002, 'NF 7788', 1, 'M', '2026-02-28', '2026-03-31', 980.00, 2, 'P', '2026-03-15', 0, 0, 0, 0, 0),
       (9504, 1, 5002, 'NF 7790', 2, 'M', '2026-02-28', '2026-03-12', 1234.56, 0, null, null, 0, 0, 0, 0, 0),
       (9505, 1, 5003, 'CONTA 03/2026', 1, 'D', '2026-03-01', '2026-03-15', 143.59, 0, null, null, 0, 0, 0, 0, 0),
       (9506, 1, 5004, 'DARF 5952', 1, 'D', '2026-03-01', '2026-03-20', 1000.00, 0, null, null, 0, 0, 0, 20.00, 0),
       (9507, 1, 5004, 'GPS 022026', 1, 'D', '2026-03-01', '2026-03-20', 500.00, 0, null, null, 0, 0, 0, 0, 0),
       (9508, 1, 5004, 'DAS 022026', 1, 'D', '2026-03-01', '2026-03-20', 4500.00, 0, null, null, 0, 0, 0, 0, 0)
ON CONFLICT DO NOTHING;

INSERT INTO erp_fin.titulo_pagar_modalidade
       (id_titulo_pagar_modalidade, sequencial_titulo_pagar, codigo_banco, modalidade_pagamento, finalidade_doc,
        tipo_documento, comp_tipo_servico, codigo_compensacao, tipo_conta, codigo_banco_fornecedor,
        codigo_agencia_fornecedor, digito_agencia_fornecedor, conta_corrente, digito_conta_corrente,
        codigo_barra, campo_livre, carteira, nosso_numero, fator_vencimento, digito_codigo_barra, codigo_indice,
        valor_documento, data_vencimento_boleto, razao_social_sacador, tipo_pessoa_sacador, cnpj_cpf_sacador,
        tipo_contribuinte, id_contribuinte, nome_contribuinte, codigo_receita_tributo, numero_referencia_tributo,
        exercicio, valor_receita_bruta_acumulada, valor_outras_entidades, pagamento_fgts,
        numero_lacre_conect_social, digito_lacre_conect_social)
VALUES
  (601, 9501, 341, '41', '20', '05', '01', '018', '01', '001', '4321', '0', '123456', '7',
   null, null, null, null, null, null, null, null, null, null, null, null,
   null, null, null, null, null, null, null, null, null, null, null),
  (602, 9502, 341, '01', '20', '05', '01', '000', '01', '341', '1234', '5', '55555', '1',
   null, null, null, null, null, null, null, null, null, null, null, null,
   null, null, null, null, null, null, null, null, null, null, null),
  (603, 9503, 341, '30', '20', null, null, null, null, '237', null, null, null, null,
   null, '1234567890123456789012345', '09', '12345678901', null, null, '09', 0, '2026-03-31',
   'Maria Sacadora', 'F', '12345678909', null, null, null, null, null, null, null, null, null, null, null),
  (604, 9504, 341, '31', '20', null, null, null, null, '001', null, null, null, null,
   null, '0000001234567890123456789', null, null, '9652', '3', '09', 1234.56, '2026-03-12',
   null, null, null, null, null, null, null, null, null, null, null, null, null, null),
  (605, 9505, 341, '11', '22', null, null, null, null, null, null, null, null, null,
   '84670000001435900240200240500024384221010811', null, null, 'NN123', null, null, null, null, '2026-03-15',
   null, null, null, null, null, null, null, null, null, null, null, 1, '123456789', '01'),
  (606, 9506, 341, '16', '22', null, null, null, null, null, null, null, null, null,
   null, null, null, null, null, null, null, null, null, null, null, null,
   '02', '11222333000181', 'Frigorífico Demonstração Ltda', '5952', 'REF123', '28022026', null, 1.00, null, null, null),
  (607, 9507, 341, '17', '22', null, null, null, null, null, null, null, null, null,
   null, null, null, null, null, null, null, null, null, null, null, null,
   '01', '12345678909', 'João Contribuinte', '2100', null, '022026', null, 50.00, null, null, null),
  (608, 9508, 341, '18', '22', null, null, null, null, null, null, null, null, null,
   null, null, null, null, null, null, null, null, null, null, null, null,
   '02', '11222333000181', 'Frigorífico Demonstração Ltda', '6106', null, '28022026', 100000.00, 0, null, null, null)
ON CONFLICT DO NOTHING;

INSERT INTO erp_fin.pagamento_eletronico (sequencial_pagamento, numero_pagamento, codigo_empresa,
                                          sequencial_conta_corrente, data_pagamento, situacao, remessa_pix,
                                          usuario, data_cadastro)
VALUES (1, 1, 1, 10, '2026-03-10', 'A', 0, 'ERP', '2026-03-05')
ON CONFLICT DO NOTHING;

INSERT INTO erp_fin.item_pagamento_eletronico (sequencial_item_pagamento, sequencial_pagamento,
                                               sequencial_titulo_pagar, id_titulo_pagar_modalidade, valor_pagamento)
VALUES (501, 1, 9501, 601, 1500.00), (502, 1, 9502, 602, 320.00), (503, 1, 9503, 603, 980.00),
       (504, 1, 9504, 604, 1234.56), (505, 1, 9505, 605, 143.59), (506, 1, 9506, 606, 1000.00),
       (507, 1, 9507, 607, 500.00), (508, 1, 9508, 608, 4500.00)
ON CONFLICT DO NOTHING;

INSERT INTO erp_fin.item_pagamento_transferencia (id_item_pagamento_transf, sequencial_pagamento,
                                                  sequencial_conta_destino, valor, modalidade_pagamento,
                                                  finalidade_doc, codigo_compensacao, comp_tipo_servico, tipo_conta)
VALUES (12, 1, 11, 250.00, '41', '20', '018', '01', '02')
ON CONFLICT DO NOTHING;

SELECT setval('erp_fin.sq_pagamento_eletronico', 1);
SELECT setval('erp_fin.sq_item_pagamento_eletronico', 508);
SELECT setval('erp_fin.sq_item_pagamento_transferencia', 12);
SELECT setval('erp_fin.sq_titulo_pagar', 9508);
SELECT setval('erp_fin.sq_titulo_pagar_modalidade', 608);
