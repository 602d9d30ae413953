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
