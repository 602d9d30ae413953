-- CT-e numbers voided at the tax authority, one row per range, by issuing carrier
-- (ID_ENTIDADE_EMIT, an entity). CODIGO_EMPRESA is empty for a range of a carrier that is not a
-- company of the installation.
CREATE SEQUENCE erp_fis.sq_cte_inutilizacao;
CREATE TABLE erp_fis.cte_inutilizacao (
  id_cte_inutilizacao bigint PRIMARY KEY,
  serie               integer,
  numero_inicial      integer,
  numero_final        integer,
  data_criacao        timestamp(0),
  usuario_criacao     varchar(30),
  motivo              varchar(255),
  codigo_empresa      integer,
  numero_protocolo    varchar(20),
  id_entidade_emit    bigint
);
CREATE INDEX cte_inutilizacao_emitente ON erp_fis.cte_inutilizacao (id_entidade_emit);
