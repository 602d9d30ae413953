-- Trip monitoring in the demo: the company sends its trips to Trafegus, answered on the loopback
-- address by `erp-servicos-demo` (integration/demo, port 8089; plain http only because it is
-- local, setting Rede/PermiteHttpSemTls), and one billed load list waits for "Envia".
-- Keys from 8800 up.
INSERT INTO erp_mat.integracao_api (id_integracao_api, nome, url, usuario, senha) VALUES
  (8800, 'Trafegus (demonstração)', 'http://127.0.0.1:8089/trafegus/', 'demo', 'demo-trafegus')
ON CONFLICT DO NOTHING;
INSERT INTO erp_mat.integracao_recurso (id_integracao_recurso, id_integracao_api, nome_recurso, stored_procedure) VALUES
  (8800, 8800, 'Authenticate', 'login'),
  (8801, 8800, 'BuscarVeiculo', 'veiculo/'),
  (8802, 8800, 'EnviarVeiculo', 'veiculo'),
  (8803, 8800, 'BuscarMotorista', 'motorista/'),
  (8804, 8800, 'EnviarMotorista', 'motorista'),
  (8805, 8800, 'BuscarAjudante', 'ajudante/'),
  (8806, 8800, 'EnviarAjudante', 'ajudante'),
  (8807, 8800, 'BuscarTransportador', 'transportador/'),
  (8808, 8800, 'EnviarTransportador', 'transportador'),
  (8809, 8800, 'InserirViagem', 'viagem'),
  (8810, 8800, 'AtualizarViagem', 'viagem/:id_viagem/status'),
  (8811, 8800, 'cancelarViagem', 'viagem/:id_viagem/status')
ON CONFLICT DO NOTHING;

INSERT INTO erp_ven.parametros (codigo_empresa) VALUES (1) ON CONFLICT (codigo_empresa) DO NOTHING;
UPDATE erp_ven.parametros SET layout_integracao = 'T', utiliza_monitoramento_viagem = 1, id_api_carga_trafegus = 8800,
       codigo_pgr_padrao = '55'
 WHERE codigo_empresa = 1;

-- The load list: truck, driver, carrier, one order billed and its authorised invoice.
INSERT INTO erp_fro.equipamento (codigo_equipamento, descricao, numero_placa, tipo_rodado)
VALUES (8800, 'VOLVO FH 460 FRIGORIFICO', 'MON 8A00', '01') ON CONFLICT DO NOTHING;
INSERT INTO erp_ven.entidade (id_entidade, nome, cpf_cnpj) VALUES (8800, 'CARLOS MOTORISTA DEMO', '52998224725')
ON CONFLICT DO NOTHING;
INSERT INTO erp_rh.funcionario (codigo_funcionario, nome, id_entidade) VALUES (8800, 'CARLOS MOTORISTA DEMO', 8800)
ON CONFLICT DO NOTHING;
-- The company's drivers are the employees of function 10, with their CPF (the MDF-e's "Inserir
-- Condutor" lists them).
INSERT INTO erp.config_erp (calculo_faturamento) SELECT 'METODO_A' WHERE NOT EXISTS (SELECT 1 FROM erp.config_erp);
UPDATE erp.config_erp SET codigo_funcao_motorista = 10 WHERE codigo_funcao_motorista IS NULL;
UPDATE erp_rh.funcionario SET codigo_funcao = 10, cpf = coalesce(cpf, '52998224725') WHERE codigo_funcionario = 8800;
INSERT INTO erp_ven.transportadora (sequencial_transportadora, razao_social, cgc)
VALUES (8800, 'TRANSPORTADORA DEMONSTRACAO LTDA', '11444777000161') ON CONFLICT DO NOTHING;
INSERT INTO erp_ven.romaneio (sequencial_romaneio, codigo_empresa, data, placa_veiculo, uf_placa, codigo_veiculo,
                              codigo_motorista, sequencial_transportadora, liberado)
VALUES (8800, 1, localtimestamp(0), 'MON 8A00', 'SC', 8800, 8800, 8800, 1) ON CONFLICT DO NOTHING;
INSERT INTO erp_ven.pedido (sequencial_pedido, numero_pedido, codigo_empresa, codigo_cliente, sequencial_romaneio,
                            ordem_carregamento, situacao, fechado)
VALUES (8800, 88001, 1, 601, 8800, 1, 'F', 1) ON CONFLICT DO NOTHING;
-- What the order sold (the desk lists a load list by its orders' items): 1.000 kg of picanha at
-- 12,8504 the kilogram, the invoice's 12.850,40.
INSERT INTO erp_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, sequencial_produto, quantidade,
                                 quantidade_original, valor_unitario, tipo_unidade_medida, expedido, quantidade_peso)
VALUES (88001, 8800, 6202, 1000, 1000, 12.8504, 'P', 1, 1000) ON CONFLICT DO NOTHING;
INSERT INTO erp_mat.nota_saida (sequencial_nota_saida, codigo_empresa, nota_saida, serie, situacao, sequencial_romaneio,
                                sequencial_pedido, codigo_cliente, valor_total, uf, id_nota_fiscal, data_emissao)
VALUES (8800, 1, 88001, '1', 'I', 8800, 8800, 601, 12850.40, 'SP', 8800, localtimestamp(0)) ON CONFLICT DO NOTHING;
INSERT INTO erp_nfe.nota_fiscal (id_nota_fiscal, situacao, sequencial_nota, numero_documento, serie)
VALUES (8800, 'A', 8800, 88001, '1') ON CONFLICT DO NOTHING;

-- The transport operation of these load lists, which their closing asks for while the company
-- integrates its cargo with the multi-CT-e platform.
INSERT INTO erp_ven.tipo_operacao_transp (id_tipo_operacao_transp, codigo_integracao_multicte, descricao)
  VALUES (8801, 'VENDA', 'Venda com frete contratado') ON CONFLICT DO NOTHING;
UPDATE erp_ven.romaneio SET id_tipo_operacao_transp = 8801
 WHERE sequencial_romaneio IN (8800) AND id_tipo_operacao_transp IS NULL;
