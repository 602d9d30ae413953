-- Installation data; NomeInstalacao reads the name.
CREATE TABLE erp.parameters (
  name varchar(100) NOT NULL
);
