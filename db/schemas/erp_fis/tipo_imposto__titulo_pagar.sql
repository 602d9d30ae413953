-- Withheld taxes and the payables of an incoming invoice: GERA_TITULO_PAGAR (1 = the tax has a
-- payable of its own) and CONSIDERA_VALOR_FINANCEIRO (1 = it is still taken from the supplier's title).
ALTER TABLE erp_fis.tipo_imposto ADD COLUMN IF NOT EXISTS gera_titulo_pagar integer NOT NULL DEFAULT 0;
ALTER TABLE erp_fis.tipo_imposto ADD COLUMN IF NOT EXISTS considera_valor_financeiro integer NOT NULL DEFAULT 0;
