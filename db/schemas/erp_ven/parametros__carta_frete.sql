-- Freight-letter header rule of a carrier's sales parameters (added to the table of the same
-- name): 1 = the letters of this carrier print without the issuer's header unless they carry a
-- CIOT registration.
ALTER TABLE erp_ven.parametros
  ADD COLUMN IF NOT EXISTS retirar_cabecalho_carta_frete integer DEFAULT 0;
