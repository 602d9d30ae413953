-- Insurance of a CT-e's cargo. RESPONSAVEL_SEGURO: 0 sender, 1 dispatcher, 2 receiver,
-- 3 addressee, 4 the CT-e issuer, 5 the taker. SITUACAO_AVERBACAO of the endorsement with the
-- insurer: 'P' (or null) pending, 'A' endorsed, 'C' endorsement cancelled.
CREATE SEQUENCE erp_fis.sq_cte_seguro;
CREATE TABLE erp_fis.cte_seguro (
  id_cte_seguro            bigint PRIMARY KEY,
  id_cte                   bigint NOT NULL,
  id_seguradora            bigint,
  responsavel_seguro       integer NOT NULL DEFAULT 4,
  nome_seguradora          varchar(100),
  numero_apolice           varchar(20),
  numero_averbacao         varchar(40),
  valor_carga              numeric(15,2),
  situacao_averbacao       varchar(1),
  origem_averbacao         varchar(1),       -- 'A' endorsed automatically through the web service
  xml_retorno_averbacao    text,
  usuario_averbacao        varchar(30),
  data_averbacao           timestamp(0),
  xml_retorno_cancelamento text,
  usuario_cancelamento     varchar(30),
  data_cancelamento        timestamp(0)
);
CREATE INDEX cte_seguro_cte ON erp_fis.cte_seguro (id_cte);
