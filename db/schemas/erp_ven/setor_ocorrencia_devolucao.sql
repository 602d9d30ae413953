-- Sectors answerable for the occurrence behind a returned sale.
CREATE TABLE erp_ven.setor_ocorrencia_devolucao (
  id_setor_ocorrencia_devolucao integer PRIMARY KEY,
  descricao                     varchar(100)
);
