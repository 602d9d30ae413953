-- Exchange contracts of foreign-currency payable titles.
CREATE TABLE erp_fin.contrato_cambio (
  id_contrato_cambio      integer PRIMARY KEY,
  sequencial_titulo_pagar integer,
  numero_contrato         varchar(30),
  data_contrato           date,
  valor_cambio            numeric(15,4)
);
CREATE INDEX contrato_cambio_titulo ON erp_fin.contrato_cambio (sequencial_titulo_pagar);
