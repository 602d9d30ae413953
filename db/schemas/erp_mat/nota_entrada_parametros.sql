-- Incoming-invoice parameters of a company: the display mask of document numbers (country 5860),
-- whether an invoice may carry several purchase orders and whether the divergence console is used
-- (its two situations "awaiting analysis" and "analysed" appear in the list).
CREATE TABLE IF NOT EXISTS erp_mat.nota_entrada_parametros (
  codigo_empresa                integer PRIMARY KEY,
  mascara_numero_documento      varchar(30),
  permite_varias_ordens_compra  integer NOT NULL DEFAULT 0,
  utiliza_console_divergencia   integer NOT NULL DEFAULT 0,
  consulta_chave_acesso_sefaz   integer NOT NULL DEFAULT 0
);
