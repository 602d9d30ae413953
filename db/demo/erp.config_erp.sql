-- The one configuration row: whichever demo file loads first creates it, each sets only its own
-- columns (the forms' names are set by the files of those forms).
INSERT INTO erp.config_erp (calculo_faturamento) SELECT 'METODO_A' WHERE NOT EXISTS (SELECT 1 FROM erp.config_erp);
UPDATE erp.config_erp
   SET ativa_log_auditoria = 0, codigo_pais_empresa = 1058, moeda_nacional = 1, moeda_estrangeira1 = 2,
       calculo_faturamento = 'METODO_A', forma_faturamento = 'R', valor_unitario_tabela_preco = 'T',
       utiliza_pedido_plataforma = '0', impressao_vencimento_fat = 'V';
-- The cheques of a settlement are read from their CMC-7 line: the line is typed (or scanned) into
-- its box after its button, and fills the bank, agency, account and cheque number.
UPDATE erp.config_erp SET utiliza_leitor_cheque = 1;
-- The payables list prints payment receipts ("Recibo"), on the standard layout.
UPDATE erp.config_erp SET recibo_titulo_pagar = 1, imprime_recibo_pagar = coalesce(imprime_recibo_pagar, 'LAYOUT_A');
-- A receivable title names the current account it is collected into (the box beside its bank):
-- a boleto is generated only for a title with an account.
UPDATE erp.config_erp SET conta_corrente_titulo_receber = 1;
