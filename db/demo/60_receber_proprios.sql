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
