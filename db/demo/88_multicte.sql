-- Demo of the multi-CT-e cargo and the meat traceability: the transport-management platform and
-- the traceability service answer at erp-servicos-demo (127.0.0.1:8089, integration/demo), plain
-- http only because it is local (setting Rede/PermiteHttpSemTls). Load list 8801 holds one
-- authorised NF-e of the demo client, ready for "Multi CTe" on the billing desk.
INSERT INTO erp_mat.integracao_api (id_integracao_api, nome, url, token) VALUES
  (8801, 'MultiCTe', 'http://127.0.0.1:8089/multicte/SGT.WebService', 'demo-token-multicte')
ON CONFLICT DO NOTHING;
INSERT INTO erp_mat.integracao_recurso (id_integracao_recurso, id_integracao_api, nome_recurso) VALUES
  (8821, 8801, 'AdicionarCarga'), (8822, 8801, 'EnviarArquivoXMLNFe'), (8823, 8801, 'IntegrarNotasFiscais'),
  (8824, 8801, 'BuscarCTesPorCarga'), (8825, 8801, 'BuscarMDFesPorCarga'), (8826, 8801, 'SolicitarCancelamentoDaCarga'),
  (8827, 8801, 'ConsultarDetalhesCancelamentoDaCarga')
ON CONFLICT DO NOTHING;
INSERT INTO erp_ven.parametros (codigo_empresa) VALUES (1) ON CONFLICT (codigo_empresa) DO NOTHING;
-- Traceability is configured but left off: the company switches it on (INTEGRA_SAFE_TRACE = 1)
-- and flags the customers that take part.
UPDATE erp_ven.parametros
   SET ativar_integracao_multi_cte = 1, codigo_filial_integ_multi_cte = '1', id_integracao_api_multi_cte = 8801,
       integra_safe_trace = 0, url_safe_trace = 'http://127.0.0.1:8089/safetrace', usuario_safe_trace = 'demo',
       senha_safe_trace = 'demo-safetrace', destinatario_safe_trace = 'qualidade@frigodemo.com.br'
 WHERE codigo_empresa = 1;
INSERT INTO erp_ven.tipo_operacao_transp (id_tipo_operacao_transp, codigo_integracao_multicte, descricao)
  VALUES (8801, 'VENDA', 'Venda com frete contratado') ON CONFLICT DO NOTHING;

-- Its truck (the fleet's 8101, 81_frete_romaneio.sql) and its driver, an employee of the drivers'
-- function (10) with his CPF, as the trip's monitoring and the MDF-e's driver need them.
INSERT INTO erp_fro.equipamento (codigo_equipamento, descricao, numero_placa, capacidade_carga, ativo_inativo,
                                 condicao_equipamento, codigo_tipo)
VALUES (8101, 'Truck Baú Frigorífico', 'IKR2B31', 14000, 'A', 'P', 8101) ON CONFLICT DO NOTHING;
INSERT INTO erp_ven.entidade (id_entidade, nome, cpf_cnpj) VALUES (8801, 'PAULO MOTORISTA DEMO', '71460238184')
ON CONFLICT DO NOTHING;
INSERT INTO erp_rh.funcionario (codigo_funcionario, nome, id_entidade, codigo_funcao, cpf)
VALUES (8801, 'PAULO MOTORISTA DEMO', 8801, 10, '71460238184') ON CONFLICT DO NOTHING;
INSERT INTO erp_ven.romaneio (sequencial_romaneio, codigo_empresa, data, placa_veiculo, uf_placa, sequencial_transportadora,
                              tipo_transporte, km_inicial, km_final, id_tipo_operacao_transp, observacoes, codigo_veiculo,
                              codigo_motorista)
VALUES (8801, 1, current_date + time '05:30', 'IKR2B31', 'RS', 8001, 'TE', 12000, 12140, 8801, 'Multi CTe: NF-e autorizada',
        8101, 8801)
ON CONFLICT DO NOTHING;
INSERT INTO erp_ven.pedido (sequencial_pedido, numero_pedido, codigo_empresa, codigo_cliente, situacao, fechado, data_emissao,
                            data_faturamento, sequencial_romaneio, ordem_carregamento)
VALUES (88011, 88011, 1, 8061, 'F', 1, current_date, current_date, 8801, 1)
ON CONFLICT DO NOTHING;
INSERT INTO erp_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, sequencial_produto, quantidade,
                                 quantidade_original, valor_unitario, tipo_unidade_medida, expedido, quantidade_peso)
VALUES (880111, 88011, 6202, 100, 100, 15.00, 'P', 1, 100),
       (880112, 88011, 6201, 36, 36, 20.00, 'P', 1, 36)
ON CONFLICT DO NOTHING;
INSERT INTO erp_nfe.nota_fiscal (id_nota_fiscal, situacao, forma_emissao, tipo_documento, numero_documento, especie, serie,
                                 data_emissao, codigo_empresa, id_entidade_dest, nome_dest, dest_documento, dest_ie,
                                 dest_logradouro, dest_numero, dest_bairro, dest_codigo_municipio, dest_municipio, dest_uf,
                                 dest_cep, dest_codigo_pais, peso_liquido, peso_bruto, valor_total, arquivo_nfe)
VALUES (8801001, 'A', 1, 1, 1201, 'NF', '1', current_date + time '06:00', 1, 8061, 'Mercado Serra Gaucha Ltda',
        '87654321000198', '0290012341', 'Rua Sinimbu', '1200', 'Centro', '4305108', 'Caxias do Sul', 'RS', '95020000',
        '1058', 136.000, 140.500, 2414.85, '<nfeProc versao="4.00"><NFe><infNFe><ide><nNF>1201</nNF></ide></infNFe></NFe></nfeProc>')
ON CONFLICT DO NOTHING;
INSERT INTO erp_mat.nota_saida (sequencial_nota_saida, codigo_empresa, numero_nota, id_nota_fiscal, sequencial_pedido, situacao,
                                nota_saida, especie, serie, data_emissao, sequencial_romaneio, codigo_cliente, valor_total)
VALUES (88011, 1, 1201, 8801001, 88011, 'I', 1201, 'NF', '1', current_date + time '06:00', 8801, 8061, 2414.85)
ON CONFLICT DO NOTHING;
