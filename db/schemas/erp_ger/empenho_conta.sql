-- The commitments a company may post to, per cost object.
CREATE TABLE erp_ger.empenho_conta (
  codigo_empenho      integer NOT NULL,
  codigo_empresa      integer NOT NULL,
  codigo_objeto_custo integer NOT NULL,
  PRIMARY KEY (codigo_empenho, codigo_empresa, codigo_objeto_custo)
);
