-- The receivable titles of a CT-e (the freight the taker owes). A CT-e whose title has been
-- settled cannot be cancelled until the settlement is undone.
CREATE TABLE erp_fis.cte_titulo_receber (
  id_cte                    bigint NOT NULL,
  sequencial_titulo_receber bigint NOT NULL,
  PRIMARY KEY (id_cte, sequencial_titulo_receber)
);
CREATE INDEX cte_titulo_receber_titulo ON erp_fis.cte_titulo_receber (sequencial_titulo_receber);
