-- Demo: load lists of today on the billing desk (company 1, a meat packer): one apt for billing
-- with three approved orders, a master with its child load list, one still pending (no seal) and
-- one without freight (modality 9) apt without a plate. The company's own fleet asks for the
-- MDF-e when a load list is billed; invoices of company 1 are numbered from 1001.
INSERT INTO erp_ven.categoria_pedido (sequencial_categoria_pedido, descricao, ativa, consulta_sit_cliente_sefaz)
VALUES (8001, 'Venda Romaneio', 1, 0) ON CONFLICT DO NOTHING;
-- Representative 621 types orders of this category (the billing road's orders).
INSERT INTO erp_ven.categoria_pedido_representante (sequencial_categoria_pedido, codigo_representante) VALUES (8001, 621)
ON CONFLICT DO NOTHING;
-- Load lists are made from the order list ("Gerar Romaneio"), by the clerks allowed to.
INSERT INTO erp.config_erp (calculo_faturamento) SELECT 'METODO_A' WHERE NOT EXISTS (SELECT 1 FROM erp.config_erp);
UPDATE erp.config_erp SET gerar_romaneio_pedido = 1;
-- The invoiced-notes panel lets the clerks allowed to add and correct invoices by hand.
UPDATE erp.config_erp SET faturamento_manual = 1;
-- The company's sales series and species (what billing writes on its invoices).
INSERT INTO erp_ven.parametros (codigo_empresa, serie, especie) VALUES (1, '1', 'NF')
ON CONFLICT (codigo_empresa) DO UPDATE SET serie = EXCLUDED.serie, especie = EXCLUDED.especie;
INSERT INTO erp_ven.parcela_condicao VALUES (622, 1, 30), (622, 2, 60), (622, 3, 90), (621, 1, 28)
ON CONFLICT DO NOTHING;
-- Each carrier is an active business partner (the load list's carrier lookup lists partners).
INSERT INTO erp_ven.entidade (id_entidade, nome, ativa, cpf_cnpj)
VALUES (8001, 'Frota Própria Frigo Demo', 1, '11222333000181'), (8002, 'Transportes Serra Ltda', 1, '55666777000262')
ON CONFLICT DO NOTHING;
-- Their addresses and state registrations, as the NF-e they carry name them.
INSERT INTO erp_ven.transportadora (sequencial_transportadora, razao_social, cgc, gerar_conhecimento_transporte,
                                    gera_mdfe_automatico, id_entidade, endereco, numero, bairro, cidade, uf,
                                    inscricao_estadual)
VALUES (8001, 'Frota Própria Frigo Demo', '11222333000181', 0, 1, 8001, 'Avenida das Industrias', '1500',
        'Distrito Industrial', 'Porto Alegre', 'RS', '1234567897'),
       (8002, 'Transportes Serra Ltda', '55666777000262', 1, 0, 8002, 'Rodovia BR 116, km 10', 'S/N', 'Industrial', 'Canoas',
        'RS', '0960078908')
ON CONFLICT (sequencial_transportadora) DO UPDATE SET
  endereco = coalesce(EXCLUDED.endereco, transportadora.endereco), numero = coalesce(EXCLUDED.numero, transportadora.numero),
  bairro = coalesce(EXCLUDED.bairro, transportadora.bairro), cidade = coalesce(EXCLUDED.cidade, transportadora.cidade),
  uf = coalesce(EXCLUDED.uf, transportadora.uf),
  inscricao_estadual = coalesce(EXCLUDED.inscricao_estadual, transportadora.inscricao_estadual),
  razao_social = coalesce(EXCLUDED.razao_social, transportadora.razao_social),
  cgc = coalesce(EXCLUDED.cgc, transportadora.cgc),
  gerar_conhecimento_transporte = coalesce(EXCLUDED.gerar_conhecimento_transporte, transportadora.gerar_conhecimento_transporte),
  gera_mdfe_automatico = coalesce(EXCLUDED.gera_mdfe_automatico, transportadora.gera_mdfe_automatico),
  id_entidade = coalesce(EXCLUDED.id_entidade, transportadora.id_entidade);
INSERT INTO erp_mat.numero_nfe (codigo_empresa, tipo_documento, ultimo_numero) VALUES (1, 'NS', 1000) ON CONFLICT DO NOTHING;

INSERT INTO erp_ven.romaneio (sequencial_romaneio, codigo_empresa, data, placa_veiculo, uf_placa, numero_lacre,
                              codigo_modalidade_frete, sequencial_transportadora, sequencial_romaneio_mestre, observacoes)
VALUES (8001, 1, current_date + time '07:30', 'IKR2B31', 'RS', 'LC-80011', 0, 8001, NULL, 'Carga refrigerada: 0 a 4 °C'),
       (8002, 1, current_date + time '08:10', 'IJK5D44', 'RS', 'LC-80021', 0, 8002, NULL, NULL),
       (8003, 1, current_date + time '08:15', NULL, NULL, NULL, 0, 8002, 8002, NULL),
       (8004, 1, current_date + time '09:00', 'IKR2B31', 'RS', NULL, 0, 8001, NULL, 'Aguardando lacre'),
       (8005, 1, current_date + time '09:30', NULL, NULL, 'LC-80051', 9, NULL, NULL, 'Retira no balcão')
ON CONFLICT DO NOTHING;

INSERT INTO erp_ven.pedido (sequencial_pedido, numero_pedido, codigo_empresa, codigo_cliente, codigo_entidade_cliente,
                            codigo_representante, codigo_entidade_representante, sequencial_categoria_pedido,
                            sequencial_condicao_pagamento, id_especie_cobranca, situacao, fechado, data_emissao,
                            sequencial_romaneio, ordem_carregamento, observacao_nota)
VALUES (80011, 80011, 1, 6201, 6201, 621, 6210, 8001, 622, 621, 'A', 1, current_date, 8001, 1, 'Entregar na doca 3'),
       (80012, 80012, 1, 6204, 6204, 621, 6210, 8001, 621, 621, 'A', 1, current_date, 8001, 2, NULL),
       (80013, 80013, 1, 6205, 6205, 621, 6210, 8001, NULL, 621, 'A', 1, current_date, 8001, 3, NULL),
       (80021, 80021, 1, 6202, 6202, 621, 6210, 8001, 622, 621, 'A', 1, current_date, 8002, 1, NULL),
       (80031, 80031, 1, 6203, 6203, 621, 6210, 8001, 621, 621, 'A', 1, current_date, 8003, 1, NULL),
       (80041, 80041, 1, 6201, 6201, 621, 6210, 8001, 621, 621, 'A', 1, current_date, 8004, 1, NULL),
       (80051, 80051, 1, 6205, 6205, 621, 6210, 8001, NULL, 621, 'A', 1, current_date, 8005, 1, NULL)
ON CONFLICT DO NOTHING;

INSERT INTO erp_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, sequencial_produto, quantidade,
                                 quantidade_original, valor_unitario, tipo_unidade_medida, expedido, quantidade_peso)
VALUES (800111, 80011, 6201, 12, 12, 24.90, 'U', 1, 214.350),
       (800112, 80011, 6202, 35.750, 35.750, 68.50, 'P', 1, 35.750),
       (800121, 80012, 6201, 40, 40, 23.75, 'U', 1, 719.880),
       (800131, 80013, 6202, 8.420, 8.420, 69.90, 'P', 1, 8.420),
       (800211, 80021, 6201, 20, 20, 24.10, 'U', 1, 361.200),
       (800311, 80031, 6202, 15.300, 15.300, 67.00, 'P', 1, 15.300),
       (800411, 80041, 6201, 5, 5, 24.90, 'U', 0, NULL),
       (800511, 80051, 6202, 2.500, 2.500, 72.00, 'P', 1, 2.500)
ON CONFLICT DO NOTHING;

-- The orders' collection species (62_pedidos.sql) is homologated for the Bradesco collection account.
INSERT INTO erp_fin.banco (codigo_banco) VALUES (237) ON CONFLICT DO NOTHING;
UPDATE erp_fin.banco SET sequencial_conta_corrente = 6407 WHERE codigo_banco = 237 AND sequencial_conta_corrente IS NULL;
INSERT INTO erp_fin.homologacao_boleto (id_homologacao_boleto, id_especie_cobranca, sequencial_conta_corrente)
VALUES (8001, 621, 6407) ON CONFLICT (id_homologacao_boleto) DO NOTHING;

-- The transport operation of these load lists, which their closing asks for while the company
-- integrates its cargo with the multi-CT-e platform.
INSERT INTO erp_ven.tipo_operacao_transp (id_tipo_operacao_transp, codigo_integracao_multicte, descricao)
  VALUES (8801, 'VENDA', 'Venda com frete contratado') ON CONFLICT DO NOTHING;
UPDATE erp_ven.romaneio SET id_tipo_operacao_transp = 8801
 WHERE sequencial_romaneio IN (8001, 8002, 8003, 8004, 8005) AND id_tipo_operacao_transp IS NULL;
