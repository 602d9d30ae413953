-- Demo: the NFS-e of the stand-alone service invoice 5002 (boning service for Rede Gaúcha Matriz):
-- its RPS waits in typing ('D') for the console's NFS-e tab, with one service item and one title.
-- The company (its municipal registration in erp_fis.empresa.sql) issues from its own municipality
-- with the service's generic layout.
INSERT INTO erp_nfe.nota_fiscal (id_nota_fiscal, situacao, forma_emissao, sequencial_nota, tipo_documento,
                                 numero_documento, especie, serie, data_emissao, codigo_empresa, origem, nome_dest,
                                 id_entidade_dest, codigo_cliente, dest_documento, dest_logradouro, dest_numero,
                                 dest_bairro, dest_codigo_municipio, dest_municipio, dest_uf, dest_cep, dest_pais,
                                 valor_total)
VALUES (82002, 'D', 1, 82002, 1, 5002, 'NFS', '1', current_date - 1, 1, 'A', 'Rede Gaúcha de Alimentos SA', 6204, 6204,
        '12345678000276', 'Avenida Assis Brasil', '1500', 'Passo d''Areia', '4314902', 'PORTO ALEGRE', 'RS', '91010000',
        'BRASIL', 800.00)
ON CONFLICT DO NOTHING;
INSERT INTO erp_mat.item_nota_servico (sequencial_item_nota_servico, sequencial_nota_saida, tipo, descricao, quantidade,
                                       valor_unitario, valor_total, iss, inss, irrf, csll, base_calculo_pis,
                                       aliquota_percentual_pis, base_calculo_cofins, aliquota_percentual_cofins)
VALUES (82002, 82002, 'S', 'Serviço de desossa de dianteiro bovino', 1, 800.00, 800.00, 5, 0, 1.5, 1, 800.00, 0.65, 800.00, 3)
ON CONFLICT DO NOTHING;
INSERT INTO erp_fin.titulo_receber (sequencial_titulo_receber, codigo_empresa, codigo_cliente, numero_titulo, data_emissao,
                                    data_vencimento, valor, sequencial_nota_saida, origem, codigo_empresa_local,
                                    codigo_empenho, sequencial_especie_titulo)
VALUES (82002, 1, 6204, '5002-1', current_date - 1, current_date + 29, 800.00, 82002, 'M', 1, 3901, 1)
ON CONFLICT DO NOTHING;
INSERT INTO erp_fin.relacionamento_titulo_receber (sequencial_titulo_receber, sequencial_nota_saida)
SELECT 82002, 82002 WHERE NOT EXISTS (SELECT 1 FROM erp_fin.relacionamento_titulo_receber WHERE sequencial_titulo_receber = 82002);
INSERT INTO erp_ven.entidade_email (id_entidade_email, id_entidade, tipo_mail, email)
VALUES (82002, 6204, 'FA', 'fiscal@redegaucha.com.br')
ON CONFLICT DO NOTHING;
