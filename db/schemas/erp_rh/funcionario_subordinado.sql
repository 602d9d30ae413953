-- Who answers to whom: codigo_funcionario is the superior of codigo_subordinado.
CREATE TABLE erp_rh.funcionario_subordinado (
  codigo_funcionario integer NOT NULL,
  codigo_subordinado integer NOT NULL,
  PRIMARY KEY (codigo_funcionario, codigo_subordinado)
);
CREATE INDEX funcionario_subordinado_sub ON erp_rh.funcionario_subordinado (codigo_subordinado);
