-- Collection-instruction codes a goods return proposes for the titles of the returned order.
ALTER TABLE erp_fin.parametros ADD COLUMN IF NOT EXISTS codigo_instrucao_parcial integer;
ALTER TABLE erp_fin.parametros ADD COLUMN IF NOT EXISTS codigo_instrucao_integral integer;
ALTER TABLE erp_fin.parametros ADD COLUMN IF NOT EXISTS classificacao_sem_envio integer;
ALTER TABLE erp_fin.parametros ADD COLUMN IF NOT EXISTS codigo_bonificacao integer;
ALTER TABLE erp_fin.parametros ADD COLUMN IF NOT EXISTS devolucao_outra_venda_s_envio integer;
