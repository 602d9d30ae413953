-- Traceability documents of a load list as last generated, with the state of their sending.
CREATE SEQUENCE erp_ven.sq_safetrace;
CREATE TABLE erp_ven.safetrace (
  id_safetrace        bigint PRIMARY KEY,
  sequencial_romaneio bigint NOT NULL,
  xml_remessa         text,
  data_geracao        timestamp(0),
  usuario_geracao     varchar(100),
  situacao            varchar(1),    -- 'E' sent, 'P' pending (a run failed)
  enviado_manual      integer,
  data_envio          timestamp(0),
  usuario_envio       varchar(100)
);
CREATE INDEX safetrace_romaneio ON erp_ven.safetrace (sequencial_romaneio);
