-- Demo: the company's own freight. Company 1 carries invoice 1101 of load list 8006 to Mercado
-- Serra Gaucha on trip 8101; the trip's CT-e 501 (layout 3.00, paid by the addressee) is closed
-- and waits in typing ('D') for the console's trip tab, with its freight letter to the
-- subcontracted truck owner and one fuel order of the trip.
INSERT INTO erp_nfe.parametros (codigo_empresa) VALUES (1) ON CONFLICT DO NOTHING;
UPDATE erp_nfe.parametros SET versao_cte_modal = '3.00' WHERE codigo_empresa = 1;

INSERT INTO erp_ven.entidade (id_entidade, codigo_entidade, nome, cpf_cnpj, tipo_entidade, rg_inscricao, uf, cidade) VALUES
  (8101, 8101, 'Frigorífico Demonstração Ltda', '11222333000181', 'J', '1234567897', 'RS', 'Porto Alegre'),
  (8061, 8061, 'Mercado Serra Gaucha Ltda', '87654321000198', 'J', '0290012341', 'RS', 'Caxias do Sul'),
  (8102, 8102, 'Transportes Boa Viagem Ltda', '45678912000155', 'J', '0960045678', 'RS', 'Canoas'),
  (8103, 8103, 'Carlos Gerente', '98765432100', 'F', NULL, 'RS', 'Porto Alegre')
ON CONFLICT DO NOTHING;
INSERT INTO erp_ven.transportadora (sequencial_transportadora, razao_social, id_entidade, cgc, gerar_conhecimento_transporte)
VALUES (8101, 'Frigorífico Demonstração Ltda', 8101, '11222333000181', 1)
ON CONFLICT DO NOTHING;

INSERT INTO erp_fis.categoria_cte (id_categoria_cte, descricao, documento_manual) VALUES
  (8101, 'CT-e de entrega a clientes', 0), (8102, 'Conhecimento manual', 1)
ON CONFLICT DO NOTHING;
INSERT INTO erp_mat.material (codigo_material, descricao, tipo_material) VALUES
  (8101, 'FRETE PESO - TRANSPORTE RODOVIARIO', 'S'), (8102, 'PEDAGIO', 'S')
ON CONFLICT DO NOTHING;
INSERT INTO erp_fis.cte_componente_transporte (id_cte_componente_transporte, codigo_material, descricao) VALUES
  (8101, 8101, 'Frete peso'), (8102, 8102, 'Pedágio')
ON CONFLICT DO NOTHING;
INSERT INTO erp_fis.seguradora (id_seguradora, nome, cnpj, utiliza_web_service, url_web_service, codigo_atm,
                                usuario_web_service, senha_web_service, bo_enviar_averbacao_pendente, numero_dia_envio)
VALUES (8101, 'Seguradora Estrada Segura S.A.', '33444555000262', 0, 'https://127.0.0.1:8090/index.soap', '81010001',
        'frigo.demo', 'averba-demo', 1, 30)
ON CONFLICT DO NOTHING;

INSERT INTO erp_fis.cte_viagem (id_cte_viagem, codigo_empresa, id_emitente, data_emissao, situacao, observacao)
VALUES (8101, 1, 8101, TIMESTAMP '2026-12-18 07:30:00', 'A', 'Entrega Serra Gaucha')
ON CONFLICT DO NOTHING;
INSERT INTO erp_fis.cte_viagem_pedido (id_cte_viagem_pedido, id_cte_viagem, id_categoria_cte, sequencial_nota_saida,
                                       carta_frete_seguro_valor, carta_frete_pedagio_valor, valor_inss_subcontratado,
                                       valor_sest_senat_subcontratado, valor_irrf_subcontratado)
VALUES (8101, 8101, 8101, 80061, 10.00, 50.00, 11.00, 2.50, 0)
ON CONFLICT DO NOTHING;
INSERT INTO erp_fis.cte_viagem_motorista (id_cte_viagem_motorista, id_cte_viagem, nome, cpf)
VALUES (8101, 8101, 'JOAO DA SILVA', '12345678909')
ON CONFLICT DO NOTHING;

INSERT INTO erp_fis.cte (
  id_cte, codigo_empresa, id_categoria_cte, id_cte_viagem_pedido, id_cte_viagem, especie, modelo, serie, numero_documento,
  codigo_numerico, digito_verificador, chave_acesso, situacao, fechado, versao_modal, tipo_cte, tipo_servico,
  tipo_impressao, forma_pagamento, processo_emissao, versao_processo, cfop, natureza_operacao, data_emissao, fuso_horario,
  forma_emissao, codigo_municipio_envio, municipio_envio, uf_envio, codigo_municipio_inicio, municipio_inicio, uf_inicio,
  codigo_municipio_fim, municipio_fim, uf_fim, retira,
  emitente_id_entidade, emitente_razao_social, emitente_nome_fantasia, emitente_cnpj, emitente_inscricao_estadual,
  emitente_logradouro, emitente_numero, emitente_bairro, emitente_codigo_municipio, emitente_cidade, emitente_cep,
  emitente_uf, emitente_fone, emitente_rntrc, emitente_regime_tributario,
  remetente_id_entidade, remetente_razao_social, remetente_nome_fantasia, remetente_cnpj, remetente_inscricao_estadual,
  remetente_logradouro, remetente_numero, remetente_bairro, remetente_codigo_municipio, remetente_cidade, remetente_cep,
  remetente_uf, remetente_codigo_pais, remetente_pais, remetente_fone,
  destinatario_id_entidade, destinatario_razao_social, destinatario_cnpj, destinatario_inscricao_estadual,
  destinatario_logradouro, destinatario_numero, destinatario_bairro, destinatario_codigo_municipio, destinatario_cidade,
  destinatario_cep, destinatario_uf, destinatario_codigo_pais, destinatario_pais, destinatario_email,
  tomador_papel, valor_prestacao_servico_total, valor_prestacao_serv_receber, valor_total_carga, produto_predominante,
  icms_cst, icms_base_calculo, icms_aliquota, icms_valor, observacoes_gerais, rntrc,
  subcontratado_id_entidade, subcontratado_adiantamento, data_criacao, usuario_criacao)
VALUES (
  8101, 1, 8101, 8101, 8101, 'CTe', '57', 1, 501, '00000501', 6, '43261211222333000181570010000005011000005016', 'D', 1,
  '3.00', 0, 0, 1, 1, 0, 'ERP Brumalis 1.0', '5353', 'PRESTACAO DE SERVICO DE TRANSPORTE', TIMESTAMP '2026-12-18 08:00:00',
  '-03:00', 1, '4314902', 'Porto Alegre', 'RS', '4314902', 'Porto Alegre', 'RS', '4305108', 'Caxias do Sul', 'RS', 1,
  8101, 'Frigorífico Demonstração Ltda', 'Frigo Demo', '11222333000181', '1234567897', 'Avenida das Industrias', '1500',
  'Distrito Industrial', '4314902', 'Porto Alegre', '91000000', 'RS', '5133334444', '12345678', 3,
  8101, 'Frigorífico Demonstração Ltda', 'Frigo Demo', '11222333000181', '1234567897', 'Avenida das Industrias', '1500',
  'Distrito Industrial', '4314902', 'Porto Alegre', '91000000', 'RS', '1058', 'BRASIL', '5133334444',
  8061, 'Mercado Serra Gaucha Ltda', '87654321000198', '0290012341', 'Rua Sinimbu', '900', 'Centro', '4305108',
  'Caxias do Sul', '95020000', 'RS', '1058', 'BRASIL', 'compras@mercadoserra.com.br',
  3, 850.00, 850.00, 2414.85, 'CARNES E DERIVADOS', '00', 850.00, 12.00, 102.00, 'Entrega agendada 08h-12h', '12345678',
  8102, 300.00, TIMESTAMP '2026-12-18 07:45:00', 'FATURISTA')
ON CONFLICT DO NOTHING;
INSERT INTO erp_fis.cte_documento (id_cte_documento, id_cte, modelo, serie, numero, data_emissao, valor_documento, chave_acesso,
                                   sequencial_nota_saida)
VALUES (8101, 8101, '55', '1', '1101', TIMESTAMP '2026-12-18 07:00:00', 2414.85,
        -- the key of NF-e 1101 of load list 8006 (the same rule and data that give it to the invoice)
        erp_nfe.chave_acesso_nfe('RS', current_date + time '07:00', '11222333000181', '55', '1', 1101, 1, 10061101), 80061)
ON CONFLICT DO NOTHING;
INSERT INTO erp_fis.cte_servico_componente (id_cte_servico_componente, id_cte, id_cte_componente_transporte, valor)
VALUES (8101, 8101, 8101, 800.00), (8102, 8101, 8102, 50.00)
ON CONFLICT DO NOTHING;
INSERT INTO erp_fis.cte_carga (id_cte_carga, id_cte, unidade_medida, quantidade)
VALUES (8101, 8101, '01', 1200.5), (8102, 8101, '03', 95)
ON CONFLICT DO NOTHING;
INSERT INTO erp_fis.cte_seguro (id_cte_seguro, id_cte, id_seguradora, responsavel_seguro, numero_apolice, valor_carga,
                                situacao_averbacao)
VALUES (8101, 8101, 8101, 4, '1180099', 2414.85, 'P')
ON CONFLICT DO NOTHING;
INSERT INTO erp_fis.cte_viagem_pedido_seguro (id_cte_viagem_pedido_seguro, id_cte_viagem_pedido, id_seguradora)
VALUES (8101, 8101, 8101)
ON CONFLICT DO NOTHING;
INSERT INTO erp_fis.cte_veiculo (id_cte_veiculo, id_cte, codigo_interno, renavam, placa, tara, capacidade_kg, capacidade_m3,
                                 tipo_propriedade, tipo_rodado, tipo_carroceria, uf, proprietario_tipo_pessoa,
                                 proprietario_cpf_cnpj, proprietario_rntrc, proprietario_nome,
                                 proprietario_inscricao_estadual, proprietario_uf)
VALUES (8101, 8101, 'C01', '123456789', 'IKR2B31', 8500, 14000, 60, 'T', '03', '00', 'RS', 'J', '45678912000155',
        '87654321', 'Transportes Boa Viagem Ltda', '0960045678', 'RS'),
       (8102, 8101, 'R01', '987654321', 'IKR7C45', 7000, 26000, 90, 'T', '00', '02', 'RS', 'J', '45678912000155',
        '87654321', 'Transportes Boa Viagem Ltda', '0960045678', 'RS')
ON CONFLICT DO NOTHING;
INSERT INTO erp_fis.cte_motorista (id_cte_motorista, id_cte, nome, cpf)
VALUES (8101, 8101, 'JOAO DA SILVA', '12345678909')
ON CONFLICT DO NOTHING;
INSERT INTO erp_fis.cte_carta_frete (sequencial_carta_frete, id_cte, total_subcontratacao, valor_subcontratacao,
                                     quantidade_entregue, percentual_tolerancia, tipo_tolerancia, outros_descontos)
VALUES (8101, 8101, 1000.00, 950.00, 1200.5, 0.5, 'P', 20.00)
ON CONFLICT DO NOTHING;
INSERT INTO erp_fis.cte_viagem_abastecimento (id_cte_viagem_abastecimento, codigo_ordem_abastecimento, id_cte_viagem,
                                              completar_tanque, quantidade, id_entidade_gerente)
VALUES (8101, 81001, 8101, 0, 300, 8103)
ON CONFLICT DO NOTHING;
