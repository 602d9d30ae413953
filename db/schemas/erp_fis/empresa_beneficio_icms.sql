-- ICMS benefits a company holds, by ICMS situation.
CREATE TABLE erp_fis.empresa_beneficio_icms (
  codigo_empresa             integer NOT NULL,
  codigo_situacao_tributaria varchar(3) NOT NULL,
  codigo_beneficio           varchar(20)
);
