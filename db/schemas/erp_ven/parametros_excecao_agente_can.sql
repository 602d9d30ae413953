-- Days after which a representative's pending orders are cancelled, instead of the company's.
CREATE TABLE erp_ven.parametros_excecao_agente_can (
  codigo_empresa       integer NOT NULL,
  codigo_representante integer NOT NULL,
  dias_cancelamento    integer,
  PRIMARY KEY (codigo_empresa, codigo_representante)
);
