-- Courses of the academic area, per company.
CREATE TABLE erp_acad.curso (
  id_curso       integer PRIMARY KEY,
  codigo_empresa integer NOT NULL,
  descricao      varchar(100)
);
