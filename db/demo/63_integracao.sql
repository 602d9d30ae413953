-- Demo data of the outside-service clients. Every service address points at the loopback
-- address, port 8089, where `erp-servicos-demo` (integration/demo) answers as the outside
-- services would; plain http is used only because it is local (setting Rede/PermiteHttpSemTls).
-- Keys from 6300 up, so they do not meet the other areas' demo rows.

-- Webhook API with the reclassification resource, and the card acquirer's checkout API.
INSERT INTO erp_mat.integracao_api (id_integracao_api, nome, url, usuario, senha, token, validade_token) VALUES
  (6301, 'BrumalisWebhooks', 'http://127.0.0.1:8089/webhooks', 'demo', 'demo-webhooks', NULL, NULL),
  (6302, 'Cielo Checkout', 'http://127.0.0.1:8089/cielo', 'demo-client-id', 'demo-client-secret', NULL, NULL);
INSERT INTO erp_mat.integracao_recurso (id_integracao_recurso, id_integracao_api, nome_recurso, stored_procedure) VALUES
  (6301, 6301, 'Reclassificacao', 'reclassificacao'),
  (6310, 6302, 'Token', 'oauth/token'),
  (6311, 6302, 'CriarLinkPagamento', 'products'),
  (6312, 6302, 'AtualizarLinkPagamento', 'products'),
  (6313, 6302, 'ConsultarLinkPagamento', 'products'),
  (6314, 6302, 'ExcluirLinkPagamento', 'products'),
  (6315, 6302, 'ConsultarPagamentoIDLink', 'products'),
  (6316, 6302, 'ConsultarPagamentoCheckoutOrderNumber', 'orders'),
  (6317, 6302, 'CapturarTransacao', 'orders'),
  (6318, 6302, 'CancelarTransacao', 'orders');

-- Charge species paid through the card checkout.
INSERT INTO erp_fin.especie_cobranca (id_especie_cobranca, descricao, tipo_integracao_api, id_integracao_api) VALUES
  (6301, 'Cartão de crédito (link de pagamento)', 1, 6302);

-- Reasons the acquirer gives for an answer.
INSERT INTO erp_ven.motivo_autorizacao_pagamento (codigo_resposta, significado) VALUES
  ('00', 'Transação autorizada com sucesso'),
  ('05', 'Não autorizada'),
  ('51', 'Saldo insuficiente'),
  ('57', 'Cartão expirado');

-- The electronic-document service of company 1 (taxpayer-registry queries).
INSERT INTO erp_nfe.parametros (codigo_empresa, edoc_host, edoc_porta, edoc_grupo, edoc_usuario, edoc_senha) VALUES
  (1, 'http://127.0.0.1', 8089, 'DEMO', 'edoc-demo', 'edoc-demo')
ON CONFLICT (codigo_empresa) DO UPDATE SET edoc_host = coalesce(EXCLUDED.edoc_host, parametros.edoc_host),
  edoc_porta = coalesce(EXCLUDED.edoc_porta, parametros.edoc_porta),
  edoc_grupo = coalesce(EXCLUDED.edoc_grupo, parametros.edoc_grupo),
  edoc_usuario = coalesce(EXCLUDED.edoc_usuario, parametros.edoc_usuario),
  edoc_senha = coalesce(EXCLUDED.edoc_senha, parametros.edoc_senha);

-- Clients and a load list to check before billing: an active client, one the registry reports
-- as inactive, a natural person and a blocked client.
INSERT INTO erp_fin.cliente (codigo_cliente, razao_social, uf, cgc, nome_fantazia, tipo_pessoa, inscricao_estadual) VALUES
  (6301, 'Açougue Bom Corte Ltda', 'SP', '33000167000101', 'BOM CORTE', 'J', '110042490114'),
  (6302, 'Mercado Inativo Ltda', 'SP', '60701190000104', 'MERCADO INATIVO', 'J', '111222330446'),
  (6303, 'José da Silva', 'SP', '12345678909', 'JOSE DA SILVA', 'F', NULL),
  (6304, 'Churrascaria Bloqueada Ltda', 'SP', '11444777000161', 'CHURRASCARIA', 'J', '555666770886');
INSERT INTO erp_fin.historico_bloqueio_cliente (id_historico_bloqueio, data, motivo, tipo, codigo_cliente, usuario, tipo_motivo) VALUES
  (6301, '2026-01-10 09:00', 'Títulos em atraso', 'B', 6304, 'DEMO', 1);
INSERT INTO erp_ven.categoria_pedido (sequencial_categoria_pedido, descricao, ativa, consulta_sit_cliente_sefaz) VALUES
  (6301, 'Venda com consulta Sefaz', 1, 1),
  (6302, 'Transferência entre filiais', 1, 0);
INSERT INTO erp_ven.romaneio (sequencial_romaneio, codigo_empresa, sequencial_romaneio_mestre, local_expedicao) VALUES
  (6301, 1, NULL, 'L');
INSERT INTO erp_ven.pedido (sequencial_pedido, numero_pedido, codigo_empresa, codigo_cliente, sequencial_romaneio,
                            sequencial_categoria_pedido, data_emissao, data_entrega, local_expedicao,
                            id_especie_cobranca) VALUES
  (6301, 6301, 1, 6301, 6301, 6301, '2026-03-02 08:00', '2026-03-05', 'L', 6301),
  (6302, 6302, 1, 6302, 6301, 6301, '2026-03-02 08:10', '2026-03-05', 'L', NULL),
  (6303, 6303, 1, 6303, 6301, 6301, '2026-03-02 08:20', '2026-03-05', 'L', NULL),
  (6304, 6304, 1, 6304, 6301, 6302, '2026-03-02 08:30', '2026-03-05', 'L', NULL);

-- Items of the card-paid order, a stock entry and batches of another product (a reclassification
-- when the load list is billed).
INSERT INTO erp_fis.tipo_item_efd (codigo_tipo_item_efd, descricao) VALUES ('04', 'Produto acabado')
  ON CONFLICT DO NOTHING;
INSERT INTO erp_mat.material (codigo_material, descricao, codigo_tipo_item_efd) VALUES
  (6301, 'Meia carcaça bovina', '04');
INSERT INTO erp_ven.produto (sequencial_produto, codigo_produto, nome, peso_liquido, tipo_unidade_medida,
                             codigo_unidade_medida, codigo_unidade_peso, codigo_material, sequencial_grupo_icms) VALUES
  (6301, '6301', 'MEIA CARCACA BOVINA', 1, 'K', 'KG', 'KG', 6301, 6201),
  (6302, '6302', 'DIANTEIRO BOVINO', 1, 'K', 'KG', 'KG', NULL, 6201),
  (6303, '6303', 'LINGUICA TOSCANA 5KG', 5, 'U', 'UN', NULL, NULL, 6202);
INSERT INTO erp_ven.conta_corrente_produto (seq_conta_corrente, codigo_produto, codigo_almoxarifado, operacao,
                                            quantidade, peso, documento) VALUES
  (6301, 6301, 1, 'E', 2, 240, 'ABATE 6301');
INSERT INTO erp_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, sequencial_produto, quantidade, quantidade_peso,
                                 quantidade_expedido, expedido, embalagem, valor_unitario, peso_medio_estoque,
                                 seq_conta_corrente_entrada) VALUES
  (6301, 6301, 6302, 120, 118.4, NULL, 1, 'L', 24.9, NULL, 6301),
  (6302, 6301, 6303, 4, NULL, NULL, 0, NULL, 89.9, 5.1, NULL);
INSERT INTO erp_ven.item_pedido_lote (id_item_pedido_lote, sequencial_item_pedido, codigo_produto, codigo_almoxarifado, peso) VALUES
  (6301, 6301, 6302, 1, 60.2),
  (6302, 6301, 6302, 1, 58.2);

-- The transport operation of these load lists, which their closing asks for while the company
-- integrates its cargo with the multi-CT-e platform.
INSERT INTO erp_ven.tipo_operacao_transp (id_tipo_operacao_transp, codigo_integracao_multicte, descricao)
  VALUES (8801, 'VENDA', 'Venda com frete contratado') ON CONFLICT DO NOTHING;
UPDATE erp_ven.romaneio SET id_tipo_operacao_transp = 8801
 WHERE sequencial_romaneio IN (6301) AND id_tipo_operacao_transp IS NULL;
