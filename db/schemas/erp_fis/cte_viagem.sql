-- Trips of the company's own freight: the issuing carrier (ID_EMITENTE, an entity) and up to four
-- vehicles (erp_fro.equipamento). The CT-e of a trip hang on its trip orders.
CREATE SEQUENCE erp_fis.sq_cte_viagem;
CREATE TABLE erp_fis.cte_viagem (
  id_cte_viagem   bigint PRIMARY KEY,
  codigo_empresa  integer NOT NULL,
  id_emitente     bigint,
  data_emissao    timestamp(0),
  codigo_veiculo  integer,
  codigo_veiculo2 integer,
  codigo_veiculo3 integer,
  codigo_veiculo4 integer,
  situacao        varchar(1) DEFAULT 'A',
  observacao      varchar(2000)
);
