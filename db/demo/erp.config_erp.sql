-- The one configuration row: whichever demo file loads first creates it, each sets only its own
-- columns (the forms' names are set by the files of those forms).
INSERT INTO erp.config_erp (calculo_faturamento) SELECT 'METODO_A' WHERE NOT EXISTS (SELECT 1 FROM erp.config_erp);
UPDATE erp.config_erp
   SET ativa_log_auditoria = 0, codigo_pais_empresa = 1058, moeda_nacional = 1, moeda_estrangeira1 = 2,
       calculo_faturamento = 'METODO_A', forma_faturamento = 'R', valor_unitario_tabela_preco = 'T',
       utiliza_pedido_plataforma = '0', impressao_vencimento_fat = 'V';
