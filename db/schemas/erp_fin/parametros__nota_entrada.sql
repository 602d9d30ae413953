-- Financial approval of the payables of incoming invoices, per company: APROVA_TITULO_FECHAMENTO_NOTA
-- (1 = titles may be approved while the invoice is closed and still be reopened) and
-- PERMITE_APROVACAO_CRIADOR; and per title species, NECESSITA_APROVACAO.
ALTER TABLE erp_fin.parametros ADD COLUMN IF NOT EXISTS aprova_titulo_fechamento_nota integer NOT NULL DEFAULT 0;
ALTER TABLE erp_fin.parametros ADD COLUMN IF NOT EXISTS permite_aprovacao_criador integer NOT NULL DEFAULT 0;
ALTER TABLE erp_fin.especie_titulo ADD COLUMN IF NOT EXISTS necessita_aprovacao integer;
