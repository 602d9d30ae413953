-- Occurrences of the warehouse separation on a pallet; an open one (not reversed) holds the pallet.
CREATE TABLE erp_ven.lote_separacao_ocorrencia (
  id_lote_separacao_ocorrencia bigint PRIMARY KEY,
  id_pallet                    bigint NOT NULL,
  data_ocorrencia              timestamp,
  data_estorno                 timestamp
);
