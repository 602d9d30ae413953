-- Demo: automatic freight of company 1's load lists with the own fleet (carrier 8001): a truck
-- fleet type with its price per kg for the "Serra" delivery sector (0 to 300 km) and a closed
-- value for any other sector; toll and unloading per tonne come from the calculation.
INSERT INTO erp_fro.tipo_frota (codigo_tipo, descricao, capacidade_kg) VALUES (8101, 'Truck refrigerado', 14000)
ON CONFLICT DO NOTHING;
INSERT INTO erp_fro.equipamento (codigo_equipamento, descricao, numero_placa, capacidade_carga, ativo_inativo,
                                 condicao_equipamento, codigo_tipo)
VALUES (8101, 'Truck Baú Frigorífico', 'IKR2B31', 14000, 'A', 'P', 8101) ON CONFLICT DO NOTHING;
INSERT INTO erp_ven.setor_entrega (id_setor_entrega, codigo_setor_entrega, descricao, distancia_km)
VALUES (8101, 81, 'Serra', 180) ON CONFLICT DO NOTHING;
INSERT INTO erp_ven.calculo_frete (id_calculo_frete, descricao, utiliza_despesas_pedagio, permite_alterar_pedagio,
                                   valor_pedagio, utiliza_despesas_descarga, valor_descarga_tonelada, valor_entrega,
                                   quantidade_entrega)
VALUES (8101, 'Frota própria - Sul', 1, 1, 86.40, 1, 9.50, 25000, 3) ON CONFLICT DO NOTHING;
INSERT INTO erp_ven.transportadora_frete_venda (codigo_empresa, sequencial_transportadora, id_calculo_frete)
VALUES (1, 8001, 8101) ON CONFLICT DO NOTHING;
INSERT INTO erp_ven.preco_frete_destino_item (id_preco_frete_destino_item, id_calculo_frete, id_setor_entrega, tipo_valor)
VALUES (8101, 8101, 8101, 'P'), (8102, 8101, NULL, 'F') ON CONFLICT DO NOTHING;
INSERT INTO erp_ven.preco_frete_destino_frota (id_preco_frete_destino_item, codigo_tipo, valor)
VALUES (8101, 8101, 0.18), (8102, 8101, 1950) ON CONFLICT DO NOTHING;
INSERT INTO erp_ven.preco_frete_faixa_km (id_preco_frete_faixa_km, id_preco_frete_destino_item, faixa_km_inicial, faixa_km_final)
VALUES (8101, 8101, 0, 300), (8102, 8102, 0, 1000) ON CONFLICT DO NOTHING;
