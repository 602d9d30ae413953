-- People of the academic area (students enrolled).
CREATE TABLE erp_acad.pessoa (
  id_pessoa integer PRIMARY KEY,
  nome      varchar(100)
);
