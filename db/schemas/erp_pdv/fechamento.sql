-- Cash closings of a terminal.
CREATE TABLE erp_pdv.fechamento (
  id_fechamento    bigint PRIMARY KEY,
  sequencial_pdv   integer NOT NULL,
  data_fechamento  timestamp(0) NOT NULL
);
