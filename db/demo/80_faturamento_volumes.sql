-- Demo: the group's packaging distributor, a company of another branch of activity ('OUTR') that
-- prints its invoices on forms (no NF-e) and keeps the volumes of each invoice on the invoiced-notes
-- panel ("Alterar Volumes"): load list 9920 of today, its one order billed, its invoice printed.
INSERT INTO erp_fis.empresa (codigo_empresa, razao_social, nome_fantasia, cnpj, cidade, uf, ramo_atividade)
VALUES (9920, 'Embalagens Frigo Demo Ltda', 'Embalagens Demo', '99200000000100', 'Porto Alegre', 'RS', 'OUTR')
ON CONFLICT DO NOTHING;
INSERT INTO erp_ven.parametros (codigo_empresa, serie, especie) VALUES (9920, '1', 'NF') ON CONFLICT (codigo_empresa) DO NOTHING;
INSERT INTO erp_ven.romaneio (sequencial_romaneio, codigo_empresa, data, numero_lacre, codigo_modalidade_frete, observacoes)
VALUES (9920, 9920, current_date + time '10:00', 'LC-99201', 9, 'Retira no balcão')
ON CONFLICT DO NOTHING;
-- Ten boxes for the butcher's shop Boi Bravo (client 601), at 5,50 a box.
INSERT INTO erp_ven.pedido (sequencial_pedido, numero_pedido, codigo_empresa, codigo_cliente, sequencial_romaneio,
                            ordem_carregamento, situacao, fechado)
VALUES (99200, 99200, 9920, 601, 9920, 1, 'F', 1) ON CONFLICT DO NOTHING;
INSERT INTO erp_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, sequencial_produto, quantidade,
                                 quantidade_original, valor_unitario, tipo_unidade_medida, expedido, quantidade_peso)
VALUES (99200, 99200, 6202, 10, 10, 5.50, 'U', 1, 10) ON CONFLICT DO NOTHING;
INSERT INTO erp_mat.nota_saida (sequencial_nota_saida, codigo_empresa, nota_saida, serie, especie, situacao,
                                sequencial_romaneio, sequencial_pedido, codigo_cliente, valor_total, uf, data_emissao,
                                data_saida)
VALUES (99200, 9920, 99200, '1', 'NF', 'I', 9920, 99200, 601, 55.00, 'SP', localtimestamp(0), localtimestamp(0))
ON CONFLICT DO NOTHING;
