-- Boletos on pre-printed forms: the layouts that print the boletos of Banco do Brasil and
-- Bradesco on their banks' continuous forms (the billing desk's and the invoiced-notes dialog's
-- dot-matrix boletos). A name set before is kept.
INSERT INTO erp_fin.banco (codigo_banco) VALUES (1) ON CONFLICT DO NOTHING;
UPDATE erp_fin.banco SET procedure_imprime_boleto = 'ex_imprime_boletos_nota_saida_banco_do_brasil'
 WHERE codigo_banco = 1 AND procedure_imprime_boleto IS NULL;
INSERT INTO erp_fin.banco (codigo_banco) VALUES (237) ON CONFLICT DO NOTHING;
UPDATE erp_fin.banco SET procedure_imprime_boleto = 'ex_imprime_boletos_nota_saida_bradesco'
 WHERE codigo_banco = 237 AND procedure_imprime_boleto IS NULL;
