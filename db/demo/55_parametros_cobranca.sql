-- Collection-parameter demo: a second company, the registers the collection screens look codes up
-- in, a collection account of each company, one collection-parameter record in homologation and
-- the general parameters of company 1 (open, not locked).
INSERT INTO erp_fis.empresa (codigo_empresa, razao_social, nome_fantasia, cnpj, ramo_atividade, estabelecimento_industrial)
VALUES (2, 'Frigorífico Demonstração Filial Ltda', 'Frigo Filial', '11222333000262', 'FRIG', 1)
ON CONFLICT DO NOTHING;

INSERT INTO erp_fin.banco (codigo_banco, nome) VALUES (1, 'Banco do Brasil S.A.')
ON CONFLICT (codigo_banco) DO UPDATE SET nome = coalesce(EXCLUDED.nome, banco.nome);
INSERT INTO erp_fin.banco (codigo_banco) VALUES (1), (341) ON CONFLICT DO NOTHING;
UPDATE erp_fin.banco SET local_pagamento = 'PAGÁVEL EM QUALQUER BANCO ATÉ O VENCIMENTO',
       numero_documento_boleto = 'T', versao_leiaute_arquivo = '087', versao_leiaute_lote = '045',
       densidade_gravacao = '01600'
 WHERE codigo_banco IN (1, 341);
INSERT INTO erp_fin.agencia (codigo_banco, codigo_agencia, digito_agencia, nome)
VALUES (1, '3001', '7', 'Agência Centro BB') ON CONFLICT DO NOTHING;

INSERT INTO erp_fin.tipo_conta_corrente (id_tipo_conta, descricao)
VALUES (1, 'CONTA MOVIMENTO'), (2, 'CONTA COBRANÇA') ON CONFLICT DO NOTHING;

INSERT INTO erp_fin.conta_corrente (sequencial_conta_corrente, numero_conta, digito, codigo_banco, codigo_agencia,
                                    codigo_empresa, descricao, nome, ativa, numero_boleto, tipo_remessa, id_tipo_conta)
VALUES (20, '55501', '3', 341, '1234', 1, 'Cobrança Itaú', 'COBRANCA ITAU', 'S', 1500, 'BM', 2),
       (21, '66602', '1', 1, '3001', 1, 'Cobrança BB', 'COBRANCA BB', 'S', 0, 'BM', 2),
       (22, '77703', '9', 341, '1234', 2, 'Cobrança Filial', 'COBRANCA FILIAL', 'S', 0, 'BM', 2)
ON CONFLICT DO NOTHING;

INSERT INTO erp_fin.especie_titulo (sequencial_especie_titulo, codigo_especie, descricao)
VALUES (1, 'DM', 'DUPLICATA MERCANTIL'), (2, 'NP', 'NOTA PROMISSÓRIA')
ON CONFLICT DO NOTHING;
INSERT INTO erp_ger.empenho (codigo_empenho, descricao, ativo, tipo_empenho_financeiro)
VALUES (1101, 'CLIENTES NACIONAIS', 1, 1), (1102, 'CONTA ENCERRADA', 0, 1), (1103, 'CONTA GERENCIAL', 1, 0)
ON CONFLICT DO NOTHING;
INSERT INTO erp_fin.instrucao_cobranca (codigo_instrucao_cobranca, descricao, campo_modificacao, tipo_complemento, gera_remessa)
VALUES (91, 'ENTRADA DE TÍTULO', 'N', 'N', 1), (94, 'CONCESSÃO DE ABATIMENTO', 'A', 'N', 1)
ON CONFLICT DO NOTHING;
INSERT INTO erp_fin.historico_bancario (codigo_historico_bancario, descricao)
VALUES (10, 'LIQUIDAÇÃO DE COBRANÇA'), (11, 'TARIFA BANCÁRIA') ON CONFLICT DO NOTHING;
INSERT INTO erp_fin.tipo_baixa (codigo_tipo_baixa, descricao, tipo, receber)
VALUES (1, 'A Vista', 'D', 1), (2, 'Banco', 'B', 1), (3, 'Cancelamento', 'N', 1), (4, 'Cheque Pré-Datado', 'C', 1)
ON CONFLICT DO NOTHING;
-- Post-dated cheques are deposited in the Itaú collection account (20), which the clerk may change.
UPDATE erp_fin.tipo_baixa SET sequencial_conta_corrente = 20, permite_alterar_conta = 1
 WHERE codigo_tipo_baixa = 4 AND sequencial_conta_corrente IS NULL;
INSERT INTO erp_fin.representante (codigo_representante, razao_social)
VALUES (1, 'REPRESENTANTE DEMONSTRAÇÃO') ON CONFLICT DO NOTHING;
INSERT INTO erp_fin.indice (codigo_indice, descricao, cifra, mascara) VALUES (1, 'REAL', 'R$', ',0.00')
ON CONFLICT DO NOTHING;
INSERT INTO erp_fin.cliente (codigo_cliente, razao_social, uf)
VALUES (900, 'CLIENTE HOMOLOGAÇÃO LTDA', 'SP') ON CONFLICT DO NOTHING;
UPDATE erp_fin.cliente SET tipo_pessoa = 'J' WHERE codigo_cliente = 900 AND tipo_pessoa IS NULL;

INSERT INTO erp_fin.carteira (codigo_carteira, tipo_cobranca, imprime_boleto, descricao, carteira_impressao,
                              carteira_remessa, dias_protesto, dias_devolucao)
VALUES (9001, 0, 1, 'COBRANCA SIMPLES ITAU', '109', '109', 0, 0) ON CONFLICT DO NOTHING;
INSERT INTO erp_fin.especie_cobranca (id_especie_cobranca, tipo, descricao, codigo_empenho, percentual_mora_diaria,
                                      multa, impressao_vencimento_fat, nao_emite_boleto_faturamento, codigo_banco,
                                      codigo_carteira, sequencial_especie_titulo, codigo_instrucao_cobranca,
                                      cobranca_eletronica, meio_pagamento_sefaz)
VALUES (9001, 'CO', 'COBRANCA SIMPLES ITAU', 1101, 0.033, 2, 'O', 0, 341, 9001, 1, 91, 1, 15) ON CONFLICT DO NOTHING;
INSERT INTO erp_fin.carteira_banco (id_carteira_banco, codigo_banco, codigo_carteira)
VALUES (9001, 341, 9001) ON CONFLICT DO NOTHING;

INSERT INTO erp_fin.parametros_cobranca (sequencial_parametro_cobranca, codigo_empresa, sequencial_conta_corrente,
    codigo_carteira, id_especie_cobranca, descricao, carteira_impressao, carteira_remessa, especie_cobranca,
    codigo_empenho, codigo_instrucao_cobranca, nosso_numero_ini, nosso_numero_fim, numero_boleto,
    local_pagamento, codigo_cedente, digito_cedente, nome_beneficiario, percentual_mora_diaria, multa)
VALUES (9001, 1, 20, 9001, 9001, 'COBRANCA SIMPLES ITAU', '109', '109', 1, 1101, 91, 1001, 99999, 1500,
        'PAGÁVEL EM QUALQUER BANCO ATÉ O VENCIMENTO', '55501', '3', 'FRIGORIFICO DEMONSTRACAO LTDA', 0.033, 2)
ON CONFLICT DO NOTHING;

INSERT INTO erp_fin.parametros (codigo_empresa, imprime_boleto_laser, imprime_comprovante_entrega, enviar_email_boleto,
    banco_padrao, codigo_historico, sequencial_conta_corrente, codigo_tipo_baixa, diretorio_remessa, diretorio_retorno,
    tipo_desconto_cobranca, tipo_acrescimo_cobranca, parametros_cob_bloqueados, qt_titulos_homolog)
VALUES (1, 1, 0, 1, 341, 10, 20, 1, '/tmp/remessa', '/tmp/retorno', 'N', 'T', 0, 5)
ON CONFLICT (codigo_empresa) DO UPDATE SET
  imprime_boleto_laser = coalesce(EXCLUDED.imprime_boleto_laser, parametros.imprime_boleto_laser),
  imprime_comprovante_entrega = coalesce(EXCLUDED.imprime_comprovante_entrega, parametros.imprime_comprovante_entrega),
  enviar_email_boleto = coalesce(EXCLUDED.enviar_email_boleto, parametros.enviar_email_boleto),
  banco_padrao = coalesce(EXCLUDED.banco_padrao, parametros.banco_padrao),
  codigo_historico = coalesce(EXCLUDED.codigo_historico, parametros.codigo_historico),
  sequencial_conta_corrente = coalesce(EXCLUDED.sequencial_conta_corrente, parametros.sequencial_conta_corrente),
  codigo_tipo_baixa = coalesce(EXCLUDED.codigo_tipo_baixa, parametros.codigo_tipo_baixa),
  diretorio_remessa = coalesce(EXCLUDED.diretorio_remessa, parametros.diretorio_remessa),
  diretorio_retorno = coalesce(EXCLUDED.diretorio_retorno, parametros.diretorio_retorno),
  tipo_desconto_cobranca = coalesce(EXCLUDED.tipo_desconto_cobranca, parametros.tipo_desconto_cobranca),
  tipo_acrescimo_cobranca = coalesce(EXCLUDED.tipo_acrescimo_cobranca, parametros.tipo_acrescimo_cobranca),
  parametros_cob_bloqueados = coalesce(EXCLUDED.parametros_cob_bloqueados, parametros.parametros_cob_bloqueados),
  qt_titulos_homolog = coalesce(EXCLUDED.qt_titulos_homolog, parametros.qt_titulos_homolog);
