-- FIFO campaigns: a company's offer, within a validity window, of older stock of some products to
-- some price tables and representatives; items of a campaign take their price and their shipping
-- criterion from it.
CREATE TABLE erp_ven.campanha_fifo (
  id_campanha_fifo      bigint PRIMARY KEY,
  codigo_empresa        integer NOT NULL,
  descricao             varchar(100),
  data_vigencia_inicial timestamp,
  data_vigencia_final   timestamp
);
