INSERT INTO erp.config_erp (ativa_log_auditoria, codigo_pais_empresa, moeda_nacional,
                            moeda_estrangeira1, calculo_faturamento, forma_faturamento,
                            valor_unitario_tabela_preco, utiliza_pedido_plataforma,
                            impressao_vencimento_fat, imprime_duplicata)
VALUES (0, 1058, 1, 2, 'METODO_A', 'R', 'T', '0', 'V', 'ex_impressao_duplicata_valdrino');
