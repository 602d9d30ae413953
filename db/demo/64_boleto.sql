-- Boletos: one collection account for every bank with boleto rules, and one open, approved
-- title on each, ready for the generation run. Keys 6401-6419 (accounts), 64001-64019 (titles).
INSERT INTO erp_fin.banco (codigo_banco, nome) VALUES
  (1, 'Banco do Brasil S.A.'), (21, 'Banestes S.A.'), (33, 'Banco Santander (Brasil) S.A.'),
  (104, 'Caixa Econômica Federal'), (107, 'Banco BBM S.A.'), (741, 'Banco Ribeirão Preto S.A.'),
  (237, 'Banco Bradesco S.A.'), (224, 'Banco Fibra S.A.'), (246, 'Banco ABC Brasil S.A.'),
  (320, 'China Construction Bank (Brasil)'), (341, 'Banco Itaú S.A.'), (399, 'HSBC Bank Brasil'),
  (422, 'Banco Safra S.A.'), (453, 'Banco Rural S.A.'), (604, 'Banco Industrial do Brasil S.A.'),
  (643, 'Banco Pine S.A.'), (707, 'Banco Daycoval S.A.'), (756, 'Banco Cooperativo do Brasil - Sicoob')
ON CONFLICT (codigo_banco) DO UPDATE SET nome = coalesce(EXCLUDED.nome, banco.nome);
UPDATE erp_fin.banco SET local_pagamento = 'PAGÁVEL EM QUALQUER BANCO ATÉ O VENCIMENTO'
 WHERE local_pagamento IS NULL
   AND codigo_banco IN (1, 21, 33, 104, 107, 741, 237, 224, 246, 320, 399, 422, 453, 604, 643, 707, 756);

INSERT INTO erp_fin.agencia (codigo_banco, codigo_agencia, digito_agencia, nome) VALUES
  (1, '1584', '9', 'Centro'), (237, '1234', '5', 'Centro')
ON CONFLICT (codigo_banco, codigo_agencia) DO NOTHING;

INSERT INTO erp_fin.conta_corrente (sequencial_conta_corrente, numero_conta, digito, codigo_banco, codigo_agencia,
    codigo_empresa, descricao, nome, ativa, codigo_cedente, digito_cedente, codigo_empresa_banco,
    carteira_cobranca, nosso_numero_ini, nosso_numero_fim, aceite_cobranca) VALUES
  (6401, '210169', '6', 1,   '1584',  1, 'Cobrança Banco do Brasil', NULL, 'S', NULL, NULL, '1234567', '17', 1, 9999999, 'N'),
  (6402, '1234567', '8', 21, '0123',  1, 'Cobrança Banestes', NULL, 'S', NULL, NULL, NULL, NULL, 1, 99999999, 'N'),
  (6403, '13000123', '4', 33, '3300', 1, 'Cobrança Santander', NULL, 'S', '1234567', NULL, NULL, '101', 1, 999999999, 'N'),
  (6404, '00001234', '5', 104, '1234', 1, 'Cobrança Caixa', NULL, 'S', '123456', NULL, NULL, NULL, 1, 999999999, 'N'),
  (6405, '12345', '6', 107, '1234', 1, 'Cobrança BBM (Bradesco)', NULL, 'S', NULL, NULL, NULL, '09', 1, 99999999, 'N'),
  (6406, '12346', '4', 741, '1234', 1, 'Cobrança Ribeirão Preto (Bradesco)', NULL, 'S', NULL, NULL, NULL, '19', 1, 99999999, 'N'),
  (6407, '12347', '2', 237, '1234', 1, 'Cobrança Bradesco', NULL, 'S', NULL, NULL, NULL, '09', 1, 99999999, 'N'),
  (6408, '22401', '0', 224, '0001', 1, 'Cobrança Fibra', NULL, 'S', NULL, NULL, NULL, '09', 1, 99999999, 'N'),
  (6409, '24601', '0', 246, '0001', 1, 'Cobrança ABC Brasil', NULL, 'S', NULL, NULL, NULL, '09', 1, 99999999, 'N'),
  (6410, '32001', '0', 320, '0001', 1, 'Cobrança CCB Brasil', NULL, 'S', NULL, NULL, NULL, '09', 1, 99999999, 'N'),
  (6411, '12345', '7', 341, '0057', 1, 'Cobrança Itaú', NULL, 'S', NULL, NULL, NULL, '109', 1, 99999999, 'N'),
  (6412, '123456', '7', 399, '0123', 1, 'Cobrança HSBC', NULL, 'S', NULL, NULL, NULL, 'CSB', 1, 9999999999, 'N'),
  (6413, '12345678', '9', 422, '01234', 1, 'Cobrança Safra', NULL, 'S', NULL, NULL, NULL, NULL, 1, 99999999, 'N'),
  (6414, '45301', '0', 453, '0001', 1, 'Cobrança Rural', NULL, 'S', NULL, NULL, NULL, '09', 1, 99999999, 'N'),
  (6415, '60401', '0', 604, '0001', 1, 'Cobrança Banco Industrial', NULL, 'S', NULL, NULL, NULL, '09', 1, 99999999, 'N'),
  (6416, '64301', '0', 643, '0001', 1, 'Cobrança Pine', NULL, 'S', NULL, NULL, NULL, '09', 1, 99999999, 'N'),
  (6417, '70701', '0', 707, '0001', 1, 'Cobrança Daycoval', NULL, 'S', NULL, NULL, NULL, '09', 1, 99999999, 'N'),
  (6418, '00225', NULL, 756, '3069', 1, 'Cobrança Sicoob', NULL, 'S', '22', '5', '01', '1', 1, 9999999, 'N'),
  (6419, '53678', '1', 341, '0810', 1, 'Cobrança Itaú carteira 196', NULL, 'S', '12345', NULL, NULL, '196', 1, 99999999, 'N')
ON CONFLICT DO NOTHING;
-- Daycoval and Fibra print the operation code the bank gave the account, ABC Brasil and Pine
-- its payment agreement; all four collect on wallet 121.
UPDATE erp_fin.conta_corrente SET carteira_cobranca = '121', codigo_operacao = '1234567'
 WHERE sequencial_conta_corrente IN (6408, 6417);
UPDATE erp_fin.conta_corrente SET carteira_cobranca = '121', codigo_convenio_pagamento = '7654321'
 WHERE sequencial_conta_corrente IN (6409, 6416);
-- Banco Industrial prints the account's operation code too; its wallet is set up as the
-- remittance code "6", which the boleto prints as wallet 121, and its boletos name the
-- beneficiary set up on the account for that bank.
UPDATE erp_fin.conta_corrente SET carteira_cobranca = '6', codigo_operacao = '6040001',
       nome_beneficiario = 'Recebíveis Demo Cessionária Ltda'
 WHERE sequencial_conta_corrente = 6415;

INSERT INTO erp_fin.especie_cobranca (id_especie_cobranca, descricao, tipo, percentual_mora_diaria, multa, cobranca_registrada,
                                      codigo_empenho, sequencial_especie_titulo)
VALUES (64, 'Boleto bancário', 'CO', 0.033, 2, 1, 3101, 1)
ON CONFLICT (id_especie_cobranca) DO NOTHING;
-- Every collection account may print boletos of the species (still in homologation).
INSERT INTO erp_fin.homologacao_boleto (id_homologacao_boleto, id_especie_cobranca, sequencial_conta_corrente)
SELECT 6400 + n, 64, 6400 + n FROM generate_series(1, 19) n
ON CONFLICT (id_homologacao_boleto) DO NOTHING;

INSERT INTO erp_fin.cliente (codigo_cliente, razao_social, uf, cgc, nome_fantazia, cep, tipo_pessoa)
VALUES (6401, 'Casa de Carnes Boi Gordo Ltda', 'GO', '64012233000197', 'Boi Gordo', '74000-000', 'J')
ON CONFLICT (codigo_cliente) DO NOTHING;
-- A company that pays ICMS in Goiás: nine digits beginning 10, the last by modulus 11 (weights 9 to 2).
UPDATE erp_fin.cliente SET inscricao_estadual = '10.640.122-0' WHERE codigo_cliente = 6401 AND inscricao_estadual IS NULL;

INSERT INTO erp_fin.titulo_receber (sequencial_titulo_receber, codigo_empresa, codigo_cliente, numero_titulo,
    id_especie_cobranca, codigo_banco, sequencial_conta_corrente, data_emissao, data_vencimento,
    data_vencimento_original, valor, multa, mora_diaria, origem, situacao_aprovacao, codigo_empresa_local,
    codigo_empenho, sequencial_especie_titulo)
SELECT 64000 + c.n, 1, 6401, lpad((64000 + c.n)::text, 6, '0') || '/1', 64, cc.codigo_banco,
       cc.sequencial_conta_corrente, current_date, current_date + 30, current_date + 30,
       1000 + c.n * 137.45, 2, 1.10, 'D', 'A', 1, 3101, 1
  FROM generate_series(1, 19) AS c(n)
  JOIN erp_fin.conta_corrente cc ON cc.sequencial_conta_corrente = 6400 + c.n
ON CONFLICT (sequencial_titulo_receber) DO NOTHING;
