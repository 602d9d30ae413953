-- The fields of an expedition/reception layout: a column (CAMPO) of the expedition data view, its
-- position (ORDEM) and its format (a number, date or text mask).
CREATE TABLE IF NOT EXISTS erp_ven.layout_exp_rec_campos (
  id_layout_arquivo_exp_rec integer NOT NULL,
  campo                     varchar(60) NOT NULL,
  ordem                     integer NOT NULL,
  formato                   varchar(100),
  PRIMARY KEY (id_layout_arquivo_exp_rec, ordem)
);
