-- Demo: a customer return printed on the customer's pre-printed form. The butcher's shop of the
-- form invoices (customer 8201) gives back part of invoice 9001 (2 units, 20 kg of picanha and
-- 1 unit, 30 kg of ribs, both at 2,50 a kilo); the company documents it with its incoming invoice
-- 57 (return of sale, CFOP 1201, ICMS 12% on 125,00), carried by Transportes Oeste. Invoice 9001
-- had a granted discount of 2,80% (3,50) and a special one, which return invoices leave out. The
-- producer's rural property 82501 has no district. The configuration prints return invoices on
-- the Ranfila plant's form.
INSERT INTO erp.config_erp (calculo_faturamento) SELECT 'METODO_A' WHERE NOT EXISTS (SELECT 1 FROM erp.config_erp);
UPDATE erp.config_erp SET imprime_nota_devolucao = 'ex_impressao_nota_devolucao_nestorra_ranfila';

INSERT INTO erp_mat.natureza_operacao (codigo_natureza_operacao, tipo_natureza, descricao)
VALUES (1201, 'E', 'DEVOLUCAO DE VENDA DE PRODUCAO DO ESTABELECIMENTO') ON CONFLICT DO NOTHING;
INSERT INTO erp_ven.transportadora (sequencial_transportadora, razao_social, cgc, endereco, numero, cidade, uf,
                                    inscricao_estadual, placa_veiculo)
VALUES (82501, 'TRANSPORTES OESTE LTDA', '55666777000181', 'RODOVIA BR 282', '900', 'XANXERE', 'SC', '255.987.650', 'MNO4P56')
ON CONFLICT DO NOTHING;
INSERT INTO erp_coop.propriedade_rural (id_propriedade_rural, inscricao_produtor, endereco, bairro, cidade, cep, uf, nome)
VALUES (82501, '2541234', 'ESTRADA GERAL KM 5', NULL, 'XAXIM', '89825-000', 'SC', 'SITIO BOA VISTA')
ON CONFLICT DO NOTHING;

INSERT INTO erp_mat.nota_entrada (sequencial_nota_entrada, codigo_empresa, codigo_cliente, nota_entrada, especie, serie,
                                  situacao, data_entrada, data_emissao, codigo_natureza_operacao, total_produtos, valor_total,
                                  descontos, frete, despesas_acessorias, especie_volumes, tipo_frete, peso_bruto, peso_liquido,
                                  sequencial_transportadora, observacoes)
VALUES (82501, 1, 8201, 57, 'NF', '1', 'F', DATE '2026-03-10', DATE '2026-03-10', 1201, 125.00, 125.00, 0, 0, 0, 'CAIXA',
        'C', 52.000, 50.000, 82501, 'DEVOLUCAO PARCIAL' || chr(13) || chr(10) || 'PRODUTO AVARIADO NO TRANSPORTE')
ON CONFLICT DO NOTHING;
INSERT INTO erp_mat.tributacao_entrada (id_tributacao_entrada, sequencial_nota_entrada, tipo_imposto, base_calculo, aliquota,
                                        imposto_creditado, codigo_tipo_tributacao, codigo_natureza_operacao, observacoes)
VALUES (82501, 82501, 1, 125.00, 12, 15.00, 3, 1201, 'ICMS DA DEVOLUCAO DE VENDA') ON CONFLICT DO NOTHING;

INSERT INTO erp_ven.devolucao_cliente (id_devolucao_cliente, sequencial_nota_entrada, situacao, tipo_nota, observacao)
VALUES (82501, 82501, 'G', 'DV', 'CLIENTE RECUSOU' || chr(13) || chr(10) || 'PARTE DA CARGA') ON CONFLICT DO NOTHING;
INSERT INTO erp_ven.devolucao_cliente_nota (id_devolucao_cliente_nota, id_devolucao_cliente, sequencial_nota_saida)
VALUES (82501, 82501, 82101) ON CONFLICT DO NOTHING;
INSERT INTO erp_ven.devolucao_cliente_item (id_devolucao_cliente_item, id_devolucao_cliente_nota, sequencial_produto, quantidade,
                                            valor_unitario, peso)
VALUES (825011, 82501, 8201, 2, 2.50, 20), (825012, 82501, 8202, 1, 2.50, 30) ON CONFLICT DO NOTHING;
INSERT INTO erp_mat.nota_saida_desconto (id_nota_saida_desconto, sequencial_nota_saida, tipo, valor, percentual)
VALUES (82501, 82101, 'CO', 3.50, 2.8), (82502, 82101, 'ES', 9.00, 1.0) ON CONFLICT DO NOTHING;

-- The ribs came back from lot L260301, received by stock movement 825012 (its document is the
-- return invoice's number once Casmelo's form prints it); Casmelo's return form names the place
-- that takes back empty packaging as its outgoing form does.
INSERT INTO erp_ven.conta_corrente_produto (seq_conta_corrente, codigo_produto, codigo_almoxarifado, operacao, quantidade, peso)
VALUES (825012, 1002, 1, 'E', 1, 30) ON CONFLICT DO NOTHING;
INSERT INTO erp_ven.devolucao_cliente_item_lote (id_devolucao_cliente_item_lote, id_devolucao_cliente_item, numero_lote,
                                                 sequencial_conta_corrente)
VALUES (825012, 825012, 'L260301', 825012) ON CONFLICT DO NOTHING;
INSERT INTO erp.leiaute_parametro (leiaute, parametro, valor)
VALUES ('ex_impressao_nota_devolucao_casmelo', 'local_devolucao_embalagem',
        'RODOVIA BR 282, KM 5 - DISTRITO INDUSTRIAL - CHAPECO/SC - TELEFONE PARA AGENDAMENTO       (49) 3322-1100')
ON CONFLICT DO NOTHING;
