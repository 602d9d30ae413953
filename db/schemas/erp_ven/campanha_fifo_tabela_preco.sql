-- Price tables (by their number) a FIFO campaign is offered on.
CREATE TABLE erp_ven.campanha_fifo_tabela_preco (
  id_campanha_fifo bigint NOT NULL,
  numero_tabela    integer NOT NULL,
  PRIMARY KEY (id_campanha_fifo, numero_tabela)
);
