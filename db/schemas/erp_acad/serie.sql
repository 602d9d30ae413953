-- Grades (series) of a course.
CREATE TABLE erp_acad.serie (
  id_serie  integer PRIMARY KEY,
  id_curso  integer NOT NULL,
  descricao varchar(60)
);
