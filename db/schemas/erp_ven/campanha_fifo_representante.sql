-- Representatives a FIFO campaign is offered to.
CREATE TABLE erp_ven.campanha_fifo_representante (
  id_campanha_fifo     bigint NOT NULL,
  codigo_representante integer NOT NULL,
  PRIMARY KEY (id_campanha_fifo, codigo_representante)
);
