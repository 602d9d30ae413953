-- Demo: 40 receivable titles of company 1 across the origins (manual "Diversos" and "Previsões",
-- billing, contract, advance, conversion), the states the screens treat differently (open, due
-- later, overdue, settled, partly settled, waiting for approval, approved, refused) and two
-- species, with collection instructions, observation rows, follow-up comments, settlements, a
-- stored boleto and an inconsistency, so that every tab of the editor shows something.
-- Open it with: erp-host --lib ModFinanceiro --export ex_titulo_receber
INSERT INTO erp_fin.indice (codigo_indice, descricao, cifra, mascara)
VALUES (1, 'REAL', 'R$', ',0.00'), (2, 'Dólar', 'US$', ',0.00')
ON CONFLICT DO NOTHING;
INSERT INTO erp_fin.cotacao_indice (codigo_indice, data, valor)
SELECT 2, date_trunc('day', localtimestamp(0)) - g * interval '1 day', 5.10 + (g % 7) * 0.01
  FROM generate_series(0, 120) g ON CONFLICT DO NOTHING;
INSERT INTO erp_fin.especie_titulo (sequencial_especie_titulo, codigo_especie, descricao)
VALUES (1, 'DM', 'DUPLICATA MERCANTIL'), (2, 'NP', 'NOTA PROMISSÓRIA')
ON CONFLICT DO NOTHING;
INSERT INTO erp_fin.especie_cobranca (id_especie_cobranca, descricao, tipo, codigo_banco, percentual_mora_diaria, multa)
VALUES (1, 'Cobrança Itaú', 'CO', 341, 0.033, 2), (2, 'Carteira', 'CA', NULL, 0, 0) ON CONFLICT DO NOTHING;
INSERT INTO erp_ger.grupo_empenho (codigo_grupo_empenho, descricao, tipo)
VALUES (1, 'Receitas', 'R'), (2, 'Não Operacionais', 'I') ON CONFLICT DO NOTHING;
INSERT INTO erp_ger.empenho (codigo_empenho, descricao, ativo, tipo_empenho_financeiro, codigo_grupo_empenho)
VALUES (3101, 'Venda de Carnes', 1, 1, 1), (3102, 'Venda de Couro', 1, 1, 1), (3901, 'Receitas Diversas', 1, 1, 2)
ON CONFLICT DO NOTHING;
INSERT INTO erp_ven.entidade (id_entidade, nome, ativa)
SELECT 6000 + g, 'Cliente Demo ' || g, CASE WHEN g = 8 THEN 0 ELSE 1 END FROM generate_series(1, 8) g
ON CONFLICT DO NOTHING;
INSERT INTO erp_fin.cliente (codigo_cliente, razao_social, uf, id_entidade, cgc, nome_fantazia)
VALUES (601, 'Açougue Boi Bravo Ltda', 'SP', 6001, '60611122000146', 'Boi Bravo'),
       (602, 'Supermercado Central S.A.', 'SP', 6002, '22333444000262', 'Central'),
       (603, 'Churrascaria Gaúcha, Filial Centro', 'RS', 6003, '33444555000181', 'Gaúcha'),
       (604, 'Mercado "Bom Preço"', 'MG', 6004, '44555666000181', 'Bom Preço'),
       (605, 'Curtume Vale Verde', 'GO', 6005, '55666777000181', 'Vale Verde'),
       (606, 'Frigorífico Parceiro', 'MT', 6006, '66777888000262', 'Parceiro'),
       (607, 'Exportadora Atlântico', 'SC', 6007, '77888999000181', 'Atlântico'),
       (608, 'Cliente Inativo Ltda', 'PR', 6008, '88999000000198', 'Inativo')
ON CONFLICT DO NOTHING;
-- Companies, all of them: their documents print as CNPJ.
UPDATE erp_fin.cliente SET tipo_pessoa = 'J' WHERE codigo_cliente BETWEEN 601 AND 608 AND tipo_pessoa IS NULL;
-- The butcher's shop of São Paulo pays ICMS: its registration of twelve digits, both check digits
-- by São Paulo's weights (1, 3 to 8, 10 and 3, 2, 10 to 2).
UPDATE erp_fin.cliente SET inscricao_estadual = '606.111.227.101' WHERE codigo_cliente = 601 AND inscricao_estadual IS NULL;
INSERT INTO erp_fin.representante (codigo_representante, razao_social, id_entidade)
VALUES (71, 'Representações Sul', 6001) ON CONFLICT DO NOTHING;
-- Settlement types: with the collection parameters (55_parametros_cobranca.sql).
-- The company does not require the approval of the receivables its clerks type: approval happens
-- outside this system, so a typed title gets its boleto as soon as it is saved. The titles below
-- in the other approval states keep them (the list shows each one's).
INSERT INTO erp_fin.parametros (codigo_empresa, codigo_especie_cobranca, juros_mora, obrig_aprov_receber_manuais,
                                obrigatorio_objeto_custo, separador_sufixo_parcela)
VALUES (1, 1, 1, 0, 0, '-')
ON CONFLICT (codigo_empresa) DO UPDATE SET
  codigo_especie_cobranca = coalesce(EXCLUDED.codigo_especie_cobranca, parametros.codigo_especie_cobranca),
  juros_mora = coalesce(EXCLUDED.juros_mora, parametros.juros_mora),
  obrig_aprov_receber_manuais = coalesce(EXCLUDED.obrig_aprov_receber_manuais, parametros.obrig_aprov_receber_manuais),
  obrigatorio_objeto_custo = coalesce(EXCLUDED.obrigatorio_objeto_custo, parametros.obrigatorio_objeto_custo),
  separador_sufixo_parcela = coalesce(EXCLUDED.separador_sufixo_parcela, parametros.separador_sufixo_parcela);
INSERT INTO erp_fin.instrucao_cobranca (codigo_instrucao_cobranca, descricao, complemento, tipo_complemento,
                                        visivel_titulo_receber, necessita_aprovacao, campo_modificacao, atualiza_titulo)
VALUES (1, 'Protestar', 1, 'C', 1, 0, NULL, 0),
       (2, 'Conceder desconto', 1, 'C', 1, 1, 'T', 1),
       (3, 'Prorrogar vencimento', 1, 'D', 1, 0, NULL, 1),
       (4, 'Alterar espécie de cobrança', 1, 'C', 1, 0, 'I', 1),
       (5, 'Baixar título', 0, 'V', 1, 0, NULL, 0)
ON CONFLICT DO NOTHING;

-- The titles: key 6000 + n. Origins by n: D most, P every 7th, F every 5th, T 13, A 17, O 19.
INSERT INTO erp_fin.titulo_receber (
  sequencial_titulo_receber, codigo_empresa, codigo_empresa_local, codigo_cliente, numero_titulo,
  sequencial_especie_titulo, codigo_empenho, id_especie_cobranca, codigo_banco, codigo_indice,
  data_emissao, data_vencimento_original, data_vencimento, valor, multa, mora_diaria, desconto,
  origem, manual, situacao_aprovacao, codigo_representante, observacao, usuario_criacao, data_criacao)
SELECT 6000 + n, 1, 1,
       CASE WHEN n % 10 = 0 THEN NULL ELSE 601 + n % 7 END,
       CASE WHEN n % 5 = 0 THEN 'NF' || (4500 + n) || '-1' ELSE 'TR' || lpad(n::text, 4, '0') || '-' || (1 + n % 3) END,
       1 + n % 2, CASE WHEN n % 9 = 0 THEN 3901 WHEN n % 4 = 0 THEN 3102 ELSE 3101 END,
       1 + n % 2, CASE WHEN n % 2 = 1 THEN 341 END, CASE WHEN n % 11 = 0 THEN 2 ELSE 1 END,
       date_trunc('day', localtimestamp(0)) - (60 - n) * interval '1 day',
       date_trunc('day', localtimestamp(0)) + (n - 20) * interval '3 day',
       date_trunc('day', localtimestamp(0)) + (n - 20) * interval '3 day',
       round(350 + n * 137.45, 2), CASE WHEN n % 3 = 0 THEN 2 ELSE 0 END, round((350 + n * 137.45) * 0.00033, 2), 0,
       CASE WHEN n % 19 = 0 THEN 'O' WHEN n % 17 = 0 THEN 'A' WHEN n % 13 = 0 THEN 'T'
            WHEN n % 7 = 0 THEN 'P' WHEN n % 5 = 0 THEN 'F' ELSE 'D' END,
       CASE WHEN n % 19 = 0 OR n % 17 = 0 OR n % 13 = 0 OR n % 7 = 0 OR n % 5 = 0 THEN 0 ELSE 1 END,
       CASE WHEN n IN (3, 11) THEN 'N' WHEN n IN (6, 23) THEN 'A' WHEN n = 12 THEN 'R' ELSE 'P' END,
       CASE WHEN n % 4 = 1 THEN 71 END,
       CASE WHEN n = 2 THEN 'Cliente pediu boleto por e-mail, com desconto até o vencimento.' END,
       'DEMO', localtimestamp(0) - (60 - n) * interval '1 day'
  FROM generate_series(1, 40) n
ON CONFLICT DO NOTHING;

-- Settled titles (the first eight due before today), one partly settled and one settled by its
-- own date only (no settlement row).
UPDATE erp_fin.titulo_receber SET data_baixa = data_vencimento + interval '1 day', valor_recebido = valor,
       usuario_baixa = 'DEMO', codigo_tipo_baixa = 1
 WHERE sequencial_titulo_receber BETWEEN 6001 AND 6008;
INSERT INTO erp_fin.recebimento_fatura (id_recebimento_fatura, sequencial_titulo_receber, codigo_tipo_baixa, data,
                                        valor, acrescimo, desconto, valor_liquido, usuario, data_criacao, observacao)
SELECT 6000 + n, 6000 + n, 1, t.data_baixa, t.valor, 0, 0, t.valor, 'DEMO', t.data_baixa, 'Recebido no caixa'
  FROM generate_series(1, 7) n JOIN erp_fin.titulo_receber t ON t.sequencial_titulo_receber = 6000 + n
ON CONFLICT DO NOTHING;
INSERT INTO erp_fin.recebimento_fatura (id_recebimento_fatura, sequencial_titulo_receber, codigo_tipo_baixa, data,
                                        valor, acrescimo, desconto, valor_liquido, usuario, data_criacao, observacao)
VALUES (6100, 6014, 1, localtimestamp(0) - interval '2 day', 500, 0, 0, 500, 'DEMO', localtimestamp(0), 'Parcial'),
       (6101, 6014, 3, localtimestamp(0) - interval '1 day', 100, 0, 0, 100, 'DEMO', localtimestamp(0), 'Abatimento')
ON CONFLICT DO NOTHING;

INSERT INTO erp_fin.instrucao_titulo (sequencial_instrucao_receber, sequencial_titulo_receber, codigo_instrucao_cobranca,
                                      data, usuario, usuario_criacao, complemento, observacao, data_criacao,
                                      numero_remessa)
VALUES (6001, 6015, 1, localtimestamp(0) - interval '5 day', 10, 'DEMO', '5 dias', 'Protestar após cinco dias úteis.',
        localtimestamp(0) - interval '5 day', 88),
       (6002, 6015, 3, localtimestamp(0) - interval '2 day', 10, 'DEMO', '30/12/2026', NULL,
        localtimestamp(0) - interval '2 day', NULL),
       (6003, 6021, 2, localtimestamp(0) - interval '1 day', 10, 'DEMO', '50,00', 'Desconto negociado com o comprador.',
        localtimestamp(0) - interval '1 day', NULL)
ON CONFLICT DO NOTHING;
INSERT INTO erp_fin.titulo_receber_observacao (id_titulo_receber_observacao, sequencial_titulo_receber,
                                               observacao1, observacao2, observacao3, observacao4)
VALUES (6001, 6015, '10', '4521', '1', 1250.00), (6002, 6015, '20', '4530', '1', 980.50) ON CONFLICT DO NOTHING;
INSERT INTO erp_fin.comentario_titulo_receber (id_comentario_titulo_receber, sequencial_titulo_receber, comentario,
                                               data_ocorrencia, data_prox_ocorrencia, usuario)
VALUES (6001, 6016, 'Cliente informou que paga na próxima semana.', localtimestamp(0) - interval '3 day',
        localtimestamp(0) + interval '4 day', 'DEMO'),
       (6002, 6016, 'Ligação sem resposta.', localtimestamp(0) - interval '6 day', NULL, 'DEMO')
ON CONFLICT DO NOTHING;
INSERT INTO erp_fin.titulo_receber_boleto (id_titulo_receber_boleto, sequencial_titulo_receber, nome_arquivo, origem,
                                           valor_boleto, usuario_criacao, data_criacao)
VALUES (6001, 6021, 'BOLETO_6021.pdf', 'M', 3236.45, 'DEMO', localtimestamp(0) - interval '1 day') ON CONFLICT DO NOTHING;
INSERT INTO erp_fin.titulo_receb_inconsistencia (id_titulo_receb_inconsistencia, sequencial_titulo_receber, mensagem)
VALUES (6001, 6022, 'Somente é permitido gerar boletos para títulos de Espécie Cobrança do Tipo Cobrança!')
ON CONFLICT DO NOTHING;

-- New rows numbered after the demo's.
SELECT setval('erp_fin.sq_titulo_receber', greatest(7000, (SELECT max(sequencial_titulo_receber) FROM erp_fin.titulo_receber)));
SELECT setval('erp_fin.sq_instrucao_titulo', 7000);
SELECT setval('erp_fin.sq_titulo_receber_observacao', 7000);
SELECT setval('erp_fin.sq_comentario_titulo_receber', 7000);
SELECT setval('erp_fin.sq_titulo_receber_boleto', 7000);
SELECT setval('erp_fin.sq_titulo_receb_inconsistencia', 7000);

-- A collection title of whoever loads the demo, overdue, its boleto already generated (stored
-- without its file, as the boleto of 6021): the clerk e-mails it to the customer again from its
-- page "Boleto".
INSERT INTO erp_fin.titulo_receber (
  sequencial_titulo_receber, codigo_empresa, codigo_empresa_local, codigo_cliente, numero_titulo,
  sequencial_especie_titulo, codigo_empenho, id_especie_cobranca, codigo_banco, codigo_indice,
  data_emissao, data_vencimento_original, data_vencimento, valor, multa, mora_diaria, desconto,
  origem, manual, situacao_aprovacao, codigo_representante, observacao, usuario_criacao, data_criacao)
VALUES (9950, 1, 1, 602, 'TR9950-1', 1, 3101, 1, 341, 1,
        date_trunc('day', localtimestamp(0)) - interval '40 day', date_trunc('day', localtimestamp(0)) - interval '10 day',
        date_trunc('day', localtimestamp(0)) - interval '10 day', 2480.00, 2, 0.82, 0,
        'D', 1, 'P', NULL, 'Boleto a reenviar ao cliente por e-mail.', upper(session_user), localtimestamp(0) - interval '40 day')
ON CONFLICT DO NOTHING;
INSERT INTO erp_fin.titulo_receber_boleto (id_titulo_receber_boleto, sequencial_titulo_receber, nome_arquivo, origem,
                                           valor_boleto, usuario_criacao, data_criacao)
VALUES (9950, 9950, 'BOLETO_9950.pdf', 'M', 2480.00, upper(session_user), localtimestamp(0) - interval '40 day')
ON CONFLICT DO NOTHING;
