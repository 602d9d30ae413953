-- Weighing categories.
CREATE TABLE erp_pec.categoria_pesagem (
  id_categoria_pesagem integer PRIMARY KEY,
  descricao            varchar(60),
  confere_faturamento  integer NOT NULL DEFAULT 0  -- 1: offered at the shipping close
);
