-- Demo: two companies of the group in other branches of activity, both printing their invoices on
-- forms (no NF-e), each with a load list of today whose one order is billed. The packaging distributor ('OUTR') keeps the volumes of each invoice on the
-- invoiced-notes panel ("Alterar Volumes"), its invoice printed; the farm-supply store ('AGRI')
-- issues the agronomic prescriptions of its invoices there ("Receituário"), its invoice generated.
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

INSERT INTO erp_fis.empresa (codigo_empresa, razao_social, nome_fantasia, cnpj, cidade, uf, ramo_atividade)
VALUES (9921, 'Agropecuária Frigo Demo Ltda', 'Agro Demo', '99210000000183', 'Porto Alegre', 'RS', 'AGRI')
ON CONFLICT DO NOTHING;
INSERT INTO erp_ven.parametros (codigo_empresa, serie, especie) VALUES (9921, '1', 'NF') ON CONFLICT (codigo_empresa) DO NOTHING;
INSERT INTO erp_ven.romaneio (sequencial_romaneio, codigo_empresa, data, numero_lacre, codigo_modalidade_frete, observacoes)
VALUES (9921, 9921, current_date + time '10:30', 'LC-99211', 9, 'Retira no balcão')
ON CONFLICT DO NOTHING;
INSERT INTO erp_ven.pedido (sequencial_pedido, numero_pedido, codigo_empresa, codigo_cliente, sequencial_romaneio,
                            ordem_carregamento, situacao, fechado)
VALUES (99210, 99210, 9921, 601, 9921, 1, 'F', 1) ON CONFLICT DO NOTHING;
INSERT INTO erp_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, sequencial_produto, quantidade,
                                 quantidade_original, valor_unitario, tipo_unidade_medida, expedido, quantidade_peso)
VALUES (99210, 99210, 6202, 4, 4, 12.00, 'U', 1, 4) ON CONFLICT DO NOTHING;
INSERT INTO erp_mat.nota_saida (sequencial_nota_saida, codigo_empresa, nota_saida, serie, especie, situacao,
                                sequencial_romaneio, sequencial_pedido, codigo_cliente, valor_total, uf, data_emissao,
                                data_saida)
VALUES (99210, 9921, 99210, '1', 'NF', 'G', 9921, 99210, 601, 48.00, 'SP', localtimestamp(0), localtimestamp(0))
ON CONFLICT DO NOTHING;
-- Its document waits in typing for the console, which prints it on the company's form.
INSERT INTO erp_nfe.nota_fiscal (id_nota_fiscal, codigo_empresa, numero_documento, serie, situacao, data_emissao)
VALUES (99210, 9921, 99210, '1', 'D', localtimestamp(0)) ON CONFLICT DO NOTHING;
UPDATE erp_mat.nota_saida SET id_nota_fiscal = 99210 WHERE sequencial_nota_saida = 99210 AND id_nota_fiscal IS NULL;
-- The packaging distributor's load list went to the transport-management platform as a Multi
-- CT-e cargo (protocol 99200), which waits there for the carrier.
INSERT INTO erp_ven.romaneio_multicte (id_romaneio_multicte, sequencial_romaneio, protocolo_integracao,
                                       situacao_carga_multicte)
VALUES (9920, 9920, 99200, 'AgTransportador') ON CONFLICT DO NOTHING;
-- The packaging distributor's load list 9922, sealed and fetched at the counter, is apt for billing:
-- its one order, of no category (so its client's registry status is asked before billing), waits.
INSERT INTO erp_ven.romaneio (sequencial_romaneio, codigo_empresa, data, numero_lacre, codigo_modalidade_frete, observacoes)
VALUES (9922, 9920, current_date + time '11:00', 'LC-99221', 9, 'Retira no balcão')
ON CONFLICT DO NOTHING;
INSERT INTO erp_ven.pedido (sequencial_pedido, numero_pedido, codigo_empresa, codigo_cliente, sequencial_romaneio,
                            ordem_carregamento, situacao, fechado)
VALUES (99220, 99220, 9920, 601, 9922, 1, 'A', 1) ON CONFLICT DO NOTHING;
INSERT INTO erp_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, sequencial_produto, quantidade,
                                 quantidade_original, valor_unitario, tipo_unidade_medida, expedido, quantidade_peso)
VALUES (99220, 99220, 6202, 6, 6, 5.50, 'U', 1, 6) ON CONFLICT DO NOTHING;
