-- Products of a FIFO campaign.
CREATE TABLE erp_ven.campanha_fifo_item (
  id_campanha_fifo   bigint NOT NULL,
  sequencial_produto integer NOT NULL,
  PRIMARY KEY (id_campanha_fifo, sequencial_produto)
);
