-- Freight-bill switches (added to the table of the same name).
ALTER TABLE erp.config_erp
  ADD COLUMN IF NOT EXISTS gerar_titulo_frete_ctrc integer DEFAULT 0;  -- 1: payable data always gathered
