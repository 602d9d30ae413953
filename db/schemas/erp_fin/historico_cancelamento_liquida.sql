-- Cancelled settlements of titles: tipo 'P' payable (id_documento = the payable title), 'R' receivable.
CREATE TABLE erp_fin.historico_cancelamento_liquida (
  id_historico_cancelamento_liquida integer PRIMARY KEY,
  tipo                              varchar(1) NOT NULL,
  id_documento                      integer NOT NULL,
  data                              timestamp(0),    -- the settlement that was cancelled
  valor                             numeric(15,2),
  usuario                           varchar(30),
  data_criacao                      timestamp(0)      -- when it was cancelled
);
CREATE INDEX historico_cancelamento_liquida_documento ON erp_fin.historico_cancelamento_liquida (tipo, id_documento);
