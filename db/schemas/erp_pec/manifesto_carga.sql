-- Cargo manifests: the invoices carried under one freight bill, printed as a conference list.
CREATE SEQUENCE erp_pec.sq_manifesto_carga;
CREATE TABLE erp_pec.manifesto_carga (
  id_manifesto_carga   bigint PRIMARY KEY,
  numero_manifesto     integer,
  data_emissao         timestamp(0),
  situacao             varchar(1),     -- 'G' generated, 'I' printed, 'C' cancelled
  usuario_emissao      varchar(30),
  usuario_cancelamento varchar(30),
  data_cancelamento    timestamp(0),
  motivo_cancelamento  varchar(200),
  usuario_reemissao    varchar(30),
  observacao           varchar(500),
  id_frete_ctrc        bigint,
  codigo_empresa       integer
);
CREATE INDEX manifesto_carga_frete ON erp_pec.manifesto_carga (id_frete_ctrc);
