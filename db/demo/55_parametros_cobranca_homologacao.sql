-- Demo: a collection-parameter record whose homologation has every step done and the term of
-- responsibility accepted, waiting to be finished (the clerk proves who he is at "Finalizar
-- Homologação"): Banco do Brasil account 9940 of company 1, its own collection species 9940.
INSERT INTO erp_fin.agencia (codigo_banco, codigo_agencia, digito_agencia, nome)
VALUES (1, '3001', '7', 'Agência Centro BB') ON CONFLICT DO NOTHING;
INSERT INTO erp_fin.carteira (codigo_carteira, tipo_cobranca, imprime_boleto, descricao, carteira_impressao,
                              carteira_remessa, dias_protesto, dias_devolucao)
VALUES (9940, 0, 1, 'COBRANCA SIMPLES BB', '17', '17', 0, 0) ON CONFLICT DO NOTHING;
INSERT INTO erp_fin.carteira_banco (id_carteira_banco, codigo_banco, codigo_carteira)
VALUES (9940, 1, 9940) ON CONFLICT DO NOTHING;
INSERT INTO erp_fin.conta_corrente (sequencial_conta_corrente, numero_conta, digito, codigo_banco, codigo_agencia,
                                    codigo_empresa, descricao, nome, ativa, numero_boleto, tipo_remessa, id_tipo_conta)
VALUES (9940, '99401', '5', 1, '3001', 1, 'Cobrança BB Homologação', 'COBRANCA BB HOMOLOGACAO', 'S', 0, 'BM', 2)
ON CONFLICT DO NOTHING;
INSERT INTO erp_fin.especie_cobranca (id_especie_cobranca, tipo, descricao, codigo_empenho, percentual_mora_diaria,
                                      multa, impressao_vencimento_fat, nao_emite_boleto_faturamento, codigo_banco,
                                      codigo_carteira, sequencial_especie_titulo, codigo_instrucao_cobranca,
                                      cobranca_eletronica)
VALUES (9940, 'CO', 'COBRANCA BB HOMOLOGACAO', 1101, 0.033, 2, 'O', 0, 1, 9940, 1, 91, 1) ON CONFLICT DO NOTHING;
INSERT INTO erp_fin.parametros_cobranca (sequencial_parametro_cobranca, codigo_empresa, sequencial_conta_corrente,
    codigo_carteira, id_especie_cobranca, descricao, carteira_impressao, carteira_remessa, especie_cobranca,
    codigo_empenho, codigo_instrucao_cobranca, nosso_numero_ini, nosso_numero_fim, numero_boleto,
    local_pagamento, codigo_cedente, digito_cedente, nome_beneficiario, percentual_mora_diaria, multa,
    passo2, passo3, passo4, termo_responsabilidade, homologada)
VALUES (9940, 1, 9940, 9940, 9940, 'COBRANCA BB HOMOLOGACAO', '17', '17', 1, 1101, 91, 1, 99999, 0,
        'PAGÁVEL EM QUALQUER BANCO ATÉ O VENCIMENTO', '99401', '5', 'FRIGORIFICO DEMONSTRACAO LTDA', 0.033, 2,
        1, 1, 1, 1, 0)
ON CONFLICT DO NOTHING;

-- A second record of the same bank half-way through its homologation, Banco do Brasil account
-- 9941 of company 1 with its collection species 9941: step 2 done (its three test titles created
-- with their inclusion instructions and our numbers, as "Gerar Boletos" leaves them), the bank sent
-- the remittance that carried them (number 1) and answered with its return (each title's entry
-- confirmed), which steps 3 and 4 pick.
INSERT INTO erp_fin.conta_corrente (sequencial_conta_corrente, numero_conta, digito, codigo_banco, codigo_agencia,
                                    codigo_empresa, descricao, nome, ativa, numero_boleto, tipo_remessa, id_tipo_conta)
VALUES (9941, '99412', '3', 1, '3001', 1, 'Cobrança BB Homologação Remessa', 'COBRANCA BB HOMOLOGACAO REMESSA', 'S', 3,
        'BM', 2)
ON CONFLICT DO NOTHING;
INSERT INTO erp_fin.especie_cobranca (id_especie_cobranca, tipo, descricao, codigo_empenho, percentual_mora_diaria,
                                      multa, impressao_vencimento_fat, nao_emite_boleto_faturamento, codigo_banco,
                                      codigo_carteira, sequencial_especie_titulo, codigo_instrucao_cobranca,
                                      cobranca_eletronica)
VALUES (9941, 'CO', 'COBRANCA BB HOMOLOGACAO REMESSA', 1101, 0.033, 2, 'O', 0, 1, 9940, 1, 91, 1) ON CONFLICT DO NOTHING;
INSERT INTO erp_fin.parametros_cobranca (sequencial_parametro_cobranca, codigo_empresa, sequencial_conta_corrente,
    codigo_carteira, id_especie_cobranca, descricao, carteira_impressao, carteira_remessa, especie_cobranca,
    codigo_empenho, codigo_instrucao_cobranca, nosso_numero_ini, nosso_numero_fim, numero_boleto,
    local_pagamento, codigo_cedente, digito_cedente, nome_beneficiario, percentual_mora_diaria, multa,
    passo2, usuario_passo2, data_passo2, passo3, passo4, termo_responsabilidade, homologada)
VALUES (9941, 1, 9941, 9940, 9941, 'COBRANCA BB HOMOLOGACAO REMESSA', '17', '17', 1, 1101, 91, 1, 99999, 3,
        'PAGÁVEL EM QUALQUER BANCO ATÉ O VENCIMENTO', '99412', '3', 'FRIGORIFICO DEMONSTRACAO LTDA', 0.033, 2,
        1, 'DEMO', date_trunc('day', localtimestamp(0)) - interval '3 day' + time '10:00', 0, 0, 0, 0)
ON CONFLICT DO NOTHING;
-- The test titles of client 900 (due 31, 41 and 51 days after they were made; values from the
-- record's fine up to 50), each with the our-number its bank drew for it: Banco do Brasil numbers
-- its boletos per bank, so its counter stands at least at the third (the next title of the
-- agreement draws the fourth, never a number the bank already holds).
INSERT INTO erp_fin.banco (codigo_banco) VALUES (1) ON CONFLICT DO NOTHING;
UPDATE erp_fin.banco SET numero_boleto = greatest(coalesce(numero_boleto, 0), 3) WHERE codigo_banco = 1;
INSERT INTO erp_fin.titulo_receber (sequencial_titulo_receber, id_especie_cobranca, codigo_indice, codigo_empenho,
                                    codigo_cliente, data_emissao, data_vencimento, data_vencimento_original, valor,
                                    numero_titulo, multa, mora_diaria, codigo_empresa, codigo_empresa_local, homologacao,
                                    sequencial_especie_titulo, codigo_representante, codigo_banco,
                                    sequencial_conta_corrente, origem, situacao_aprovacao, numero_titulo_banco,
                                    usuario_criacao)
SELECT 99410 + n, 9941, 1, 1101, 900, current_date - 3, current_date - 3 + 21 + 10 * n, current_date - 3 + 21 + 10 * n,
       v, 'HOMBB-' || n, 2, round(v * 0.033 / 100, 2), 1, 1, 1, 1, 1, 1, 9941, 'D', 'A', n::text, 'DEMO'
  FROM (VALUES (1, 17.00), (2, 29.00), (3, 43.00)) AS t(n, v)
ON CONFLICT DO NOTHING;
-- The remittance the bank took (its file sent two days ago) and each title's inclusion instruction in it.
INSERT INTO erp_fin.remessa (sequencial_remessa, codigo_empresa, codigo_banco, data, numero_remessa, usuario,
                             sequencial_conta_corrente, situacao, nome_arquivo, data_envio)
VALUES (9941, 1, 1, date_trunc('day', localtimestamp(0)) - interval '2 day' + time '11:00', 1, 'DEMO', 9941, 'G',
        'CB9941001.REM', current_date - 2)
ON CONFLICT DO NOTHING;
INSERT INTO erp_fin.instrucao_titulo (sequencial_instrucao_receber, codigo_instrucao_cobranca, sequencial_titulo_receber,
                                      data, usuario, situacao_aprovacao, usuario_criacao, observacao, data_criacao,
                                      complemento, origem, sequencial_remessa)
SELECT 99410 + n, 1, 99410 + n, current_date - 3, 10, 'A', 'DEMO', 'Instrução de Remessa de Inclusão p/ Boletos de Homologação',
       current_date - 3, '.', 'M', 9941
  FROM generate_series(1, 3) n
ON CONFLICT DO NOTHING;
-- The bank's return of yesterday: each title's entry confirmed (movement 02 of its return).
INSERT INTO erp_fin.retorno (sequencial_retorno, codigo_empresa, codigo_banco, nome_arquivo, data, sequencial_conta_corrente)
VALUES (9941, 1, 1, 'CB9941001.RET', date_trunc('day', localtimestamp(0)) - interval '1 day' + time '08:00', 9941)
ON CONFLICT DO NOTHING;
INSERT INTO erp_fin.arquivo_retorno (id_arquivo_retorno, sequencial_retorno, codigo_empresa, sequencial_titulo_receber,
                                     sequencial_conta_corrente, numero_conta_corrente, digito_conta_corrente, numero_agencia,
                                     digito_agencia, nosso_numero, seu_numero, numero_titulo, carteira_titulo,
                                     codigo_ocorrencia, descricao_ocorrencia, data_movimento, valor_titulo, conciliado,
                                     situacao)
SELECT 99410 + n, 9941, 1, 99410 + n, 9941, '99412', '3', '3001', '7', lpad(n::text, 10, '0'), 'HOMBB-' || n,
       'HOMBB-' || n, '17', 2, 'ENTRADA CONFIRMADA', current_date - 1, v, 'N', 'O'
  FROM (VALUES (1, 17.00), (2, 29.00), (3, 43.00)) AS t(n, v)
ON CONFLICT DO NOTHING;
