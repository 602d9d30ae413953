-- Demo: the point of sale of company 1. PDV 1 ("Caixa 01") prints its NFC-e on the store's
-- printer through the local electronic-document service (127.0.0.1:8089, homologation); PDV 2
-- ("Caixa SAT") issues CF-e through a SAT service on 127.0.0.1:8091. Two coupons of PDV 1 wait in
-- typing ('D'): one of an anonymous consumer paid by card (TEF) and cash with change, one of an
-- identified consumer paid by PIX, with an e-mail address.
INSERT INTO erp_pdv.empresa (codigo_empresa, razao_social, nome_fantasia, cgc, inscricao_estadual, regime_tributario,
                             endereco, numero, bairro, cep, codigo_municipio_ibge, municipio, uf, fone)
VALUES (1, 'Frigorífico Demonstração Ltda', 'Frigo Demo', '11.222.333/0001-81', '123/4567897', 3,
        ' Rua das Indústrias ', '1500', 'Distrito Industrial', '95112-000', '4305108', 'Caxias do Sul', 'RS', '(54) 3220-1000')
ON CONFLICT DO NOTHING;
INSERT INTO erp_pdv.parametros (codigo_empresa, edoc_host, edoc_porta, edoc_grupo, edoc_usuario, edoc_senha, edoc_delimitador,
                                edoc_motivos_contingencia, versao_xml_nfce, versao_xml, identificacao_ambiente_nfce,
                                cnpj_resp_tecnico, nome_resp_tecnico, email_resp_tecnico, fone_resp_tecnico,
                                sat_delimitador, cnpj_software_house, sat_id_modelo_documento)
VALUES (1, 'http://127.0.0.1', '8089', 'DEMO', 'edoc-demo', 'edoc-demo', '|',
        'Falha de comunicação com a SEFAZ; ;Sem internet na loja', '4.00', '4.00', 2,
        '99888777000100', 'Suporte ERP', 'suporte@erp.com.br', '5130304040', '|', '99888777000100', 3)
ON CONFLICT DO NOTHING;
INSERT INTO erp_pdv.parametros_venda (codigo_empresa, serie) VALUES (1, '2') ON CONFLICT DO NOTHING;
INSERT INTO erp_pdv.pdv (sequencial_pdv, codigo_empresa, descricao, nfce_impressora, forma_impressao, serie_nota, tipo_emissao,
                         sat_ip, sat_porta, sat_serie, sat_versao, sat_sign_ac, sat_permite_http)
VALUES (1, 1, 'Caixa 01', 'EPSON-TM20', 'E', '1', 1, NULL, NULL, NULL, NULL, NULL, 0),
       (2, 1, 'Caixa SAT', NULL, 'L', '1', 1, '127.0.0.1', '8091', '900012345', '0.07',
        'SGR-SAT SISTEMA DE GESTAO E RETAGUARDA DO SAT', 1)
ON CONFLICT DO NOTHING;
INSERT INTO erp_pdv.modelo_documento_efd (id_modelo_documento_efd, codigo, descricao) VALUES
  (1, '65', 'Nota Fiscal de Consumidor Eletrônica'), (2, '55', 'Nota Fiscal Eletrônica'), (3, '59', 'Cupom Fiscal Eletrônico SAT')
ON CONFLICT DO NOTHING;
INSERT INTO erp_pdv.natureza_operacao (codigo_natureza_operacao, descricao) VALUES
  (5102, 'Venda de mercadoria adquirida de terceiros'), (5405, 'Venda de mercadoria com ST')
ON CONFLICT DO NOTHING;
INSERT INTO erp_pdv.forma_pagamento (id_forma_pagamento, descricao, codigo_forma_pgto_sefaz, ativo) VALUES
  (1, 'Dinheiro', '01', 1), (2, 'Cartão de Crédito', '03', 1), (3, 'Cartão de Débito', '04', 1), (4, 'PIX', '17', 1),
  (5, 'Crediário da loja', '05', 1), (6, 'Outros', '99', 1)
ON CONFLICT DO NOTHING;
INSERT INTO erp_pdv.entidade (id_entidade, razao_social, cpf_cnpj, tipo_pessoa, endereco, numero, bairro, cep,
                              codigo_municipio_ibge, municipio, uf, fone)
VALUES (8711, 'Ana Lima', '12345678909', 'F', 'Rua Sinimbu', '100', 'Centro', '95020-000', '4305108', 'CAXIAS DO SUL', 'RS',
        '(54) 99988-7766'),
       (8790, 'Cielo S.A.', '01027058000191', 'J', NULL, NULL, NULL, NULL, NULL, NULL, 'SP', NULL)
ON CONFLICT DO NOTHING;
INSERT INTO erp_pdv.cartao_operadora (id_cartao_operadora, descricao, rede, id_entidade) VALUES
  (1, 'Visa Crédito', 'CIELO', 8790), (2, 'Mastercard Débito', 'CIELO', 8790)
ON CONFLICT DO NOTHING;
INSERT INTO erp_pdv.categoria_pedido (sequencial_categoria_pedido, descricao, utiliza_intermediador, cnpj_intermediador,
                                      identificacao_perfil)
VALUES (1, 'Venda balcão', 0, NULL, NULL), (2, 'Venda por aplicativo', 1, '22333444000181', 'LOJA-FRIGODEMO')
ON CONFLICT DO NOTHING;

INSERT INTO erp_pdv.cupom (id_cupom, codigo_empresa, sequencial_pdv, tipo_nota, codigo_modelo_documento, id_modelo_documento_efd,
                           serie, numero_cupom, chave_acesso, senha_chave_acesso, data_emissao, tipo_emissao_nfce,
                           codigo_cliente, cpf, sequencial_categoria_pedido, observacoes, valor_troco, email,
                           valor_aproximado_tributos, valor_total_tributos, situacao, criacao_data, criacao_user)
VALUES (8701, 1, 1, 'NFCE', '65', 1, '1', 101, '43260311222333000181650010000001011000087017', '00008701',
        '2026-03-10 09:15:00', 1, NULL, '00000000000', 1, 'Obrigado pela preferência', 7.50, NULL, 20.50, 30.30, 'D',
        '2026-03-10 09:14:00', 'CAIXA01'),
       (8702, 1, 1, 'NFCE', '65', 1, '1', 102, '43260311222333000181650010000001021000087022', '00008702',
        '2026-03-10 10:40:00', 1, 8711, '12345678909', 1, NULL, NULL, 'ana.lima@email.com.br', 0, 16.76, 'D',
        '2026-03-10 10:39:00', 'CAIXA01')
ON CONFLICT DO NOTHING;
INSERT INTO erp_pdv.cupom_item (id_cupom_item, id_cupom, sequencial_ins, codigo_produto, descricao_produto, unidade, ncm, cest,
                                codigo_barra, codigo_natureza_operacao, quantidade, valor_unitario, valor_bruto, valor_total,
                                valor_desconto, origem, icms_cst, icms_modalidade, icms_base_calculo, icms_aliquota, icms_valor,
                                icms_aliquota_reducao, pis_cst, pis_base_calculo, pis_aliquota, pis_valor,
                                cofins_cst, cofins_base_calculo, cofins_aliquota, cofins_valor,
                                valor_aproximado_tributos, valor_total_tributos)
VALUES (870101, 8701, 1, '1001', 'PICANHA BOVINA RESFRIADA KG', 'KG', '0201.30.00', NULL, '7891234560012', 5102,
        1.25, 69.90, 87.38, 87.38, 0, 0, '000', 3, 87.38, 12, 10.49, 0, '01', 87.38, 1.65, 1.44, '01', 87.38, 7.60, 6.64,
        20.50, 20.50),
       (870102, 8701, 2, '2002', 'LINGUICA TOSCANA KG', 'KG', '1601.00.00', '17.077.00', NULL, 5405,
        2, 24.50, 49.00, 47.00, 2.00, 0, '060', NULL, 0, 0, 0, 0, '04', 0, 0, 0, '04', 0, 0, 0, 0, 9.80),
       (870201, 8702, 1, '3003', 'COSTELA BOVINA KG', 'KG', '0201.20.20', NULL, '7891234560036', 5102,
        3, 29.90, 89.70, 89.70, 0, 0, '020', 3, 53.82, 12, 6.46, 40, '01', 89.70, 1.65, 1.48, '01', 89.70, 7.60, 6.82,
        0, 16.76)
ON CONFLICT DO NOTHING;
INSERT INTO erp_pdv.cupom_recebimento (id_cupom_recebimento, id_cupom, id_forma_pagamento, valor, origem, id_cartao_operadora,
                                       rede_cartao, nome_adm_cartao, protocolo_autorizacao)
VALUES (870101, 8701, 2, 91.88, 'T', 1, 'CIELO', 'VISA', '123456'),
       (870102, 8701, 1, 42.50, 'M', NULL, NULL, NULL, NULL),
       (870201, 8702, 4, 89.70, 'M', NULL, NULL, NULL, NULL)
ON CONFLICT DO NOTHING;
INSERT INTO erp_pdv.tef_operacao (id_tef_operacao, id_cupom_recebimento, tipo_operacao, data_operacao)
VALUES (870101, 870101, 'CRT', '2026-03-10 09:14:30')
ON CONFLICT DO NOTHING;
