-- Load lists.
CREATE TABLE erp_ven.romaneio (
  sequencial_romaneio        bigint PRIMARY KEY,
  codigo_empresa             integer,
  sequencial_romaneio_mestre bigint,          -- master load list of a child load list
  id_pesagem                 bigint,
  local_expedicao            varchar(1)
);
CREATE INDEX romaneio_pesagem ON erp_ven.romaneio (id_pesagem);
