-- Layouts of the expedition and reception files customers receive: FORMATO the kind of file
-- ("T" text with ",", "P" text with ";", "F" fixed width, "I" text with "|", "J" JSON, "E" CSV with
-- a header), active flag and whether it is an expedition layout.
CREATE TABLE IF NOT EXISTS erp_ven.layout_arquivo_exp_rec (
  id_layout_arquivo_exp_rec integer PRIMARY KEY,
  descricao                 varchar(100),
  formato                   varchar(1),
  ativo                     integer DEFAULT 1,
  expedicao                 integer DEFAULT 1
);
