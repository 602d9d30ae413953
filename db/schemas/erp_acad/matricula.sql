-- Enrolments; a payable title of academic origin names one in its DOCUMENTO.
CREATE TABLE erp_acad.matricula (
  id_matricula integer PRIMARY KEY,
  id_serie     integer NOT NULL,
  nome_aluno   varchar(100),
  ano          integer,
  id_pessoa_matriculada integer,
  situacao     varchar(20)
);
