-- Demo: a receivable title of whoever loads the demo (its creating user is the loading session's),
-- so that a clerk who sees only the titles he created finds one with a collection instruction
-- carrying an observation and a boleto inconsistency: title 99401, collected in the portfolio
-- (collection species 2, no boleto), open, due in forty days.
INSERT INTO erp_fin.titulo_receber (
  sequencial_titulo_receber, codigo_empresa, codigo_empresa_local, codigo_cliente, numero_titulo,
  sequencial_especie_titulo, codigo_empenho, id_especie_cobranca, codigo_indice, data_emissao,
  data_vencimento_original, data_vencimento, valor, multa, mora_diaria, desconto, origem, manual,
  situacao_aprovacao, observacao)
VALUES (99401, 1, 1, 602, 'TR9940-1', 1, 3101, 2, 1, current_date - 5, current_date + 40, current_date + 40,
        1234.50, 0, 0.41, 0, 'D', 1, 'A', 'Cobrança em carteira, combinada com o comprador.')
ON CONFLICT DO NOTHING;
INSERT INTO erp_fin.instrucao_titulo (sequencial_instrucao_receber, sequencial_titulo_receber, codigo_instrucao_cobranca,
                                      data, usuario, complemento, observacao, data_criacao)
VALUES (99401, 99401, 1, localtimestamp(0) - interval '1 day', 10, '5 dias',
        'Protestar após cinco dias úteis, se não houver acordo.', localtimestamp(0) - interval '1 day')
ON CONFLICT DO NOTHING;
INSERT INTO erp_fin.titulo_receb_inconsistencia (id_titulo_receb_inconsistencia, sequencial_titulo_receber, mensagem)
VALUES (99401, 99401, 'Somente é permitido gerar boletos para títulos de Espécie Cobrança do Tipo Cobrança!')
ON CONFLICT DO NOTHING;
-- The settlement type that converts open titles into new ones (promissory notes).
INSERT INTO erp_fin.tipo_baixa (codigo_tipo_baixa, descricao, tipo, receber)
VALUES (9940, 'Conversão em Promissórias', 'V', 1)
ON CONFLICT DO NOTHING;
-- The bank-withdrawal instruction of company 1 (what "Substituir" and "Complementar" of a boleto
-- need on the title first) and title 99402 of the homologation account 9940: its boleto stored,
-- withdrawn from the bank, not paid yet, so that a substitute boleto may be issued.
INSERT INTO erp_fin.instrucao_cobranca (codigo_instrucao_cobranca, descricao, complemento, tipo_complemento,
                                        visivel_titulo_receber, necessita_aprovacao, campo_modificacao, atualiza_titulo,
                                        gera_remessa)
VALUES (9940, 'Pedido de baixa', 0, 'V', 1, 0, NULL, 0, 0)
ON CONFLICT DO NOTHING;
INSERT INTO erp_ven.parametros (codigo_empresa, codigo_instrucao_cancelamento) VALUES (1, 9940)
ON CONFLICT (codigo_empresa) DO UPDATE
   SET codigo_instrucao_cancelamento = coalesce(parametros.codigo_instrucao_cancelamento, EXCLUDED.codigo_instrucao_cancelamento);
INSERT INTO erp_fin.titulo_receber (
  sequencial_titulo_receber, codigo_empresa, codigo_empresa_local, codigo_cliente, numero_titulo,
  sequencial_especie_titulo, codigo_empenho, id_especie_cobranca, codigo_banco, sequencial_conta_corrente,
  codigo_indice, data_emissao, data_vencimento_original, data_vencimento, valor, multa, mora_diaria, desconto,
  origem, manual, situacao_aprovacao)
VALUES (99402, 1, 1, 603, 'TR9940-2', 1, 3101, 9940, 1, 9940, 1, current_date - 10, current_date + 45,
        current_date + 45, 2468.90, 2, 0.81, 0, 'D', 1, 'A')
ON CONFLICT DO NOTHING;
INSERT INTO erp_fin.titulo_receber_boleto (id_titulo_receber_boleto, sequencial_titulo_receber, nome_arquivo, origem,
                                           valor_boleto, data_criacao)
VALUES (99402, 99402, 'BOLETO_99402.pdf', 'M', 2468.90, localtimestamp(0) - interval '9 day')
ON CONFLICT DO NOTHING;
INSERT INTO erp_fin.instrucao_titulo (sequencial_instrucao_receber, sequencial_titulo_receber, codigo_instrucao_cobranca,
                                      data, usuario, observacao, data_criacao)
VALUES (99402, 99402, 9940, localtimestamp(0) - interval '2 day', 10, 'Baixa pedida ao banco para troca do boleto.',
        localtimestamp(0) - interval '2 day')
ON CONFLICT DO NOTHING;
-- Title 99403 of the same account, without a boleto yet: the account is not homologated for
-- boleto printing, so a boleto run over it stops there; the differences the loading user's latest
-- homologation check found are still listed for him.
INSERT INTO erp_fin.titulo_receber (
  sequencial_titulo_receber, codigo_empresa, codigo_empresa_local, codigo_cliente, numero_titulo,
  sequencial_especie_titulo, codigo_empenho, id_especie_cobranca, codigo_banco, sequencial_conta_corrente,
  codigo_indice, data_emissao, data_vencimento_original, data_vencimento, valor, multa, mora_diaria, desconto,
  origem, manual, situacao_aprovacao)
VALUES (99403, 1, 1, 604, 'TR9940-3', 1, 3101, 9940, 1, 9940, 1, current_date - 3, current_date + 50,
        current_date + 50, 980.00, 2, 0.32, 0, 'D', 1, 'A')
ON CONFLICT DO NOTHING;
INSERT INTO erp_fin.divergencia_homologacao_boleto (sequencial_conta_corrente, id_especie_cobranca,
                                                    sequencial_titulo_receber, campo_alterado, valor_antigo, valor_novo)
SELECT 9940, 9940, 99402, v.campo, v.antigo, v.novo
  FROM (VALUES ('Carteira Boleto', '17', '18'), ('Mora Diária', '0,033', '0,05')) AS v(campo, antigo, novo)
 WHERE NOT EXISTS (SELECT 1 FROM erp_fin.divergencia_homologacao_boleto d
                    WHERE d.sequencial_titulo_receber = 99402 AND d.usuario = upper(session_user));
