-- Finance parameters per commitment, under a company's parameters (erp_fin.parametros.id_parametro).
CREATE TABLE erp_fin.parametros_empenho (
  id_parametro           integer NOT NULL,
  codigo_empenho         integer NOT NULL,
  dias_minimo_vencimento integer,          -- overrides the company's minimum due term
  PRIMARY KEY (id_parametro, codigo_empenho)
);
