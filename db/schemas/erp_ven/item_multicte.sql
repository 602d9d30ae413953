-- Orders of a load list inside a multi-CT-e cargo, with the CT-e the platform returned for each.
CREATE SEQUENCE erp_ven.sq_item_multicte;
CREATE TABLE erp_ven.item_multicte (
  id_item_multicte           bigint PRIMARY KEY,
  sequencial_romaneio        bigint NOT NULL,
  sequencial_pedido          bigint NOT NULL,
  integrado                  integer DEFAULT 0,  -- 1: the invoice's NF-e XML is integrated into the order
  protocolo_integracao       bigint,             -- the platform's order protocol
  protocolo_integracao_carga bigint,             -- the cargo protocol the order was added under
  token_nf                   varchar(200),
  cte_numero                 bigint,
  cte_serie                  varchar(5),
  cte_chave_acesso           varchar(44),
  cte_data_emissao           timestamp(0),
  cte_situacao               varchar(1),
  cte_xml                    text,
  cte_pdf                    bytea,
  cte_log_erros              varchar(4000),
  cte_finalizado             integer
);
CREATE INDEX item_multicte_romaneio ON erp_ven.item_multicte (sequencial_romaneio, sequencial_pedido);
CREATE INDEX item_multicte_protocolo ON erp_ven.item_multicte (protocolo_integracao);
