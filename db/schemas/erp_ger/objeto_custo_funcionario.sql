-- The cost objects granted to an employee (user).
CREATE TABLE erp_ger.objeto_custo_funcionario (
  codigo_objeto_custo integer NOT NULL,
  codigo_funcionario  integer NOT NULL,
  PRIMARY KEY (codigo_objeto_custo, codigo_funcionario)
);
