-- Produced boxes, one row per labelled box: product, quantity, dates, pallet and address, and
-- whether it was shipped or cancelled. The box's own address serves when its pallet has none.
CREATE TABLE erp_pcp.lote_entrada (
  id_lote_entrada          bigint PRIMARY KEY,
  numero_caixa             varchar(30),
  sequencial_produto       integer NOT NULL,
  quantidade               numeric,
  data_producao            timestamp,
  data_etiqueta            timestamp,
  data_impressa            timestamp,
  data_validade            date,
  id_pallet                bigint,
  id_endereco_almoxarifado integer,
  expedido                 integer NOT NULL DEFAULT 0,
  cancelado                integer NOT NULL DEFAULT 0,
  codigo_sif               varchar(10)      -- inspection service number of the producing plant
);
CREATE INDEX lote_entrada_produto ON erp_pcp.lote_entrada (sequencial_produto) WHERE expedido = 0 AND cancelado = 0;
CREATE INDEX lote_entrada_pallet ON erp_pcp.lote_entrada (id_pallet);
