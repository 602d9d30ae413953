-- Deboning weighings of a production order: the lot weighed into the deboning.
CREATE TABLE IF NOT EXISTS erp_pec.pesagem_desossa (
  id_pesagem_desossa bigint PRIMARY KEY,
  id_ordem_producao  bigint,
  id_lote_entrada    bigint,
  id_registro_abate  bigint,
  data_movimento     timestamp(0)
);
