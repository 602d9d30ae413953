-- Demo: the duplicatas of invoice 9001 of load list 8201 (notas_formulario.sql) on the customers'
-- forms: its two titles of the portfolio species (kind "CA"), not yet printed ('G'), one with an
-- observation row; the customer's town, billing address and representative; invoice 9002's
-- order pays in two instalments (30 and 60 days). The configuration prints duplicatas on the
-- Dolvemar form.
INSERT INTO erp.config_erp (calculo_faturamento) SELECT 'METODO_A' WHERE NOT EXISTS (SELECT 1 FROM erp.config_erp);
UPDATE erp.config_erp SET imprime_duplicata = 'ex_impressao_duplicata_dolvemar';

INSERT INTO erp_fin.cidade (id_cidade, codigo, descricao, uf) VALUES (8291, 8291, 'CHAPECO', 'SC') ON CONFLICT DO NOTHING;
INSERT INTO erp_fin.especie_cobranca (id_especie_cobranca, descricao, tipo) VALUES (8291, 'CARTEIRA', 'CA') ON CONFLICT DO NOTHING;
INSERT INTO erp_fin.representante (codigo_representante, razao_social) VALUES (8291, 'REPRESENTANTE OESTE') ON CONFLICT DO NOTHING;
INSERT INTO erp_fin.cliente (codigo_cliente) VALUES (8201) ON CONFLICT DO NOTHING;
UPDATE erp_fin.cliente
   SET codigo_cidade = 8291, endereco_cobranca = 'AV. GETULIO VARGAS', numero_cobranca = '900',
       bairro_cobranca = 'PASSO DOS FORTES', cidade_cobranca = 'CHAPECO', uf_cobranca = 'SC', cep_cobranca = '89805-000'
 WHERE codigo_cliente = 8201;
INSERT INTO erp_fin.titulo_receber (sequencial_titulo_receber) VALUES (82201), (82202) ON CONFLICT DO NOTHING;
UPDATE erp_fin.titulo_receber
   SET codigo_cliente = 8201, id_especie_cobranca = 8291, codigo_representante = 8291, situacao_duplicata = 'G',
       data_emissao = DATE '2026-03-02', desconto = 0, mora_diaria = 0.75
 WHERE sequencial_titulo_receber IN (82201, 82202);
INSERT INTO erp_fin.titulo_receber_observacao (id_titulo_receber_observacao, sequencial_titulo_receber, observacao1,
                                               observacao2, observacao3, observacao4)
VALUES (82291, 82201, 'NF', '9001', 'LT', 12.5) ON CONFLICT DO NOTHING;

INSERT INTO erp_ven.condicao_pagamento (sequencial_condicao_pagamento, descricao) VALUES (8291, '30/60 DIAS') ON CONFLICT DO NOTHING;
INSERT INTO erp_ven.parcela_condicao (sequencial_condicao_pagamento, numero_parcela, dias)
VALUES (8291, 1, 30), (8291, 2, 60) ON CONFLICT DO NOTHING;
INSERT INTO erp_ven.pedido (sequencial_pedido) VALUES (82002) ON CONFLICT DO NOTHING;
UPDATE erp_ven.pedido SET sequencial_condicao_pagamento = 8291 WHERE sequencial_pedido = 82002;
