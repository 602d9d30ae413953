-- Demo: stand-alone invoices of company 1 (clients 6201 and 6204 of the billing demo), one of
-- each kind: goods sold (open), a service (awaiting emission), an export (open, with its port
-- still to be typed) and a return to a supplier (emitted, printed by hand).
INSERT INTO erp_ven.categoria_pedido (sequencial_categoria_pedido, descricao, ativa, operacao, permite_nota_avulsa,
                                      nota_servico_eletronica, sub_operacao, especie, serie)
VALUES (8205, 'Venda Avulsa', 1, 'V', 1, 0, NULL, NULL, NULL),
       (8202, 'Prestação de Serviço', 1, 'V', 1, 1, NULL, NULL, NULL),
       (8203, 'Exportação Avulsa', 1, 'V', 1, 0, 'EXP', NULL, NULL),
       (8204, 'Devolução a Fornecedor', 1, 'D', 1, 0, NULL, NULL, NULL)
ON CONFLICT DO NOTHING;
INSERT INTO erp_mat.nota_saida (sequencial_nota_saida, origem, codigo_empresa, nota_saida, especie, serie,
                                sequencial_categoria_pedido, codigo_cliente, data_emissao, data_saida, codigo_indice,
                                tipo_frete, finalidade_emissao, total_produtos, valor_total, peso_liquido, peso_bruto,
                                nota_manual, situacao, observacoes_corpo)
VALUES (82001, 'M', 1, 5001, 'NF', '1', 8205, 6201, current_date, current_date, 1, 'C', '1', 1250.00, 1250.00, 50, 50,
        0, NULL, 'Venda de miúdos'),
       (82002, 'M', 1, 5002, 'NFS', '1', 8202, 6204, current_date - 1, current_date - 1, 1, 'C', '1', 800.00, 800.00, 0, 0,
        0, 'G', 'Serviço de desossa'),
       (82003, 'M', 1, 5003, 'NF', '1', 8203, 6201, current_date - 2, current_date - 2, 1, 'F', '1', 18400.00, 18400.00,
        2000, 2080, 0, NULL, 'Exportação de couro salgado'),
       (82004, 'M', 1, 5004, 'NF', '1', 8204, 6204, current_date - 3, current_date - 3, 1, 'C', '1', 312.50, 312.50, 25,
        25, 1, 'I', 'Devolução de embalagens')
ON CONFLICT DO NOTHING;
-- The service invoice's RPS (its NF-e record in 88_edoc_nfse.sql) and its municipal service code.
UPDATE erp_mat.nota_saida SET id_nota_fiscal = 82002, codigo_atividade_servico = '1401' WHERE sequencial_nota_saida = 82002;
