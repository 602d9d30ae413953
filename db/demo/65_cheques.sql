-- Demo: supplier-payment cheques to print on the cheque screen (erp-host, ModFinanceiro,
-- "Impressão de Cheques"): Santander's cheque layout (two cheques side by side on a 24-line
-- sheet at six lines per inch), agency 0101 and account 6501 of company 1, four unnumbered
-- cheques (two paying titles, one paying two titles of one supplier, one for a commitment)
-- and one printed cheque (number 1000, so the screen proposes 1001).
INSERT INTO erp_fin.banco (codigo_banco, nome, sequencial_conta_corrente, quantidade_linhas, largura,
                           quantidade_cheques, impressao_oitavos, digito_impressora_cheque, linha_valor, coluna_valor,
                           linha_extenso1, coluna_extenso1, linha_extenso2, coluna_extenso2, linha_nominal,
                           coluna_nominal, linha_data, coluna_data, linha_ano, coluna_ano, ano_quantidade_casas)
VALUES (33, 'Banco Santander (Brasil) S.A.', 6501, 24, 80, 2, 0, '0', 2, 58, 5, 12, 7, 3, 9, 6, 11, 34, 11, 70, 4)
ON CONFLICT (codigo_banco) DO UPDATE
   SET sequencial_conta_corrente = coalesce(erp_fin.banco.sequencial_conta_corrente, EXCLUDED.sequencial_conta_corrente),
       quantidade_linhas = EXCLUDED.quantidade_linhas, largura = EXCLUDED.largura,
       quantidade_cheques = EXCLUDED.quantidade_cheques, impressao_oitavos = EXCLUDED.impressao_oitavos,
       linha_valor = EXCLUDED.linha_valor, coluna_valor = EXCLUDED.coluna_valor,
       linha_extenso1 = EXCLUDED.linha_extenso1, coluna_extenso1 = EXCLUDED.coluna_extenso1,
       linha_extenso2 = EXCLUDED.linha_extenso2, coluna_extenso2 = EXCLUDED.coluna_extenso2,
       linha_nominal = EXCLUDED.linha_nominal, coluna_nominal = EXCLUDED.coluna_nominal,
       linha_data = EXCLUDED.linha_data, coluna_data = EXCLUDED.coluna_data,
       linha_ano = EXCLUDED.linha_ano, coluna_ano = EXCLUDED.coluna_ano,
       ano_quantidade_casas = EXCLUDED.ano_quantidade_casas, digito_impressora_cheque = EXCLUDED.digito_impressora_cheque;

INSERT INTO erp_fin.agencia (codigo_banco, codigo_agencia, digito_agencia, nome)
VALUES (33, '0101', '5', 'Santander Centro')
ON CONFLICT DO NOTHING;

INSERT INTO erp_fin.conta_corrente (sequencial_conta_corrente, numero_conta, digito, codigo_banco, codigo_agencia,
                                    codigo_empresa, descricao, nome)
VALUES (6501, '130065011', '2', 33, '0101', 1, 'Conta Cheques Santander', 'Conta Cheques Santander')
ON CONFLICT DO NOTHING;

INSERT INTO erp_fin.parametros (codigo_empresa, imprimir_valor_extenso) VALUES (1, 0)
ON CONFLICT (codigo_empresa) DO UPDATE SET
  imprimir_valor_extenso = coalesce(EXCLUDED.imprimir_valor_extenso, parametros.imprimir_valor_extenso);

INSERT INTO erp_mat.fornecedor (codigo_fornecedor, razao_social, tipo_pessoa, cgc, endereco, numero, cidade, uf)
VALUES (6501, 'Embalagens Paulista Ltda', 'J', '61222333000150', 'Rua das Caixas', '120', 'Osasco', 'SP'),
       (6502, 'Sal e Temperos Irmãos Souza', 'J', '62333444000104', 'Av. do Porto', '45', 'Santos', 'SP')
ON CONFLICT DO NOTHING;

INSERT INTO erp_fin.especie_titulo (sequencial_especie_titulo, codigo_especie, descricao)
VALUES (1, 'DM', 'DUPLICATA MERCANTIL')
ON CONFLICT DO NOTHING;

INSERT INTO erp_fin.titulo_pagar (sequencial_titulo_pagar, codigo_empresa, codigo_fornecedor, numero_titulo,
                                  numero_titulo_banco, origem, data_emissao, data_vencimento, valor,
                                  sequencial_especie_titulo)
SELECT v.seq, 1, v.fornecedor, v.numero, v.banco, 'M', DATE '2026-02-20', DATE '2026-03-10', v.valor,
       1
  FROM (VALUES (6501, 6501, 'EP-3301', '.', 1250.00::numeric),
               (6502, 6501, 'EP-3302', '00012345678', 749.90::numeric),
               (6503, 6502, 'ST-88', '-', 318.45::numeric)) AS v(seq, fornecedor, numero, banco, valor)
ON CONFLICT DO NOTHING;

INSERT INTO erp_fin.movimento_bancario (sequencial_movimento_bancario, sequencial_conta_corrente, codigo_empresa,
                                        codigo_especie_movimento, documento, nominal, valor, data, imprime_recibo,
                                        codigo_empenho)
VALUES (6501, 6501, 1, 'CHE', '-', 'Embalagens Paulista Ltda', 1999.90, DATE '2026-03-10', 1, NULL),
       (6502, 6501, 1, 'CHE', '-', 'Sal e Temperos Irmãos Souza', 318.45, DATE '2026-03-10', 1, NULL),
       (6503, 6501, 1, 'CHE', '-', 'Cartório do 2º Ofício', 57.30, DATE '2026-03-11', 0, NULL),
       (6504, 6501, 1, 'CHE', '-', 'José da Silva', 1000000.00, DATE '2026-03-12', 0, NULL),
       (6505, 6501, 1, 'CHE', '1000', 'Embalagens Paulista Ltda', 480.00, DATE '2026-02-27', 1, NULL)
ON CONFLICT DO NOTHING;

INSERT INTO erp_fin.pagamento_titulo (sequencial_pagamento_titulo, sequencial_movimento_bancario,
                                      sequencial_titulo_pagar, valor_bruto, acrescimo1, acrescimo2, desconto1,
                                      desconto2, valor_liquido)
VALUES (6501, 6501, 6501, 1250.00, 0, 0, 0, 0, 1250.00),
       (6502, 6501, 6502, 749.90, 0, 0, 0, 0, 749.90),
       (6503, 6502, 6503, 320.00, 0, 0, 1.55, 0, 318.45)
ON CONFLICT DO NOTHING;
