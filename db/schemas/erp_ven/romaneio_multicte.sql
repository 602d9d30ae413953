-- Multi-CT-e cargo of a load list at the transport-management platform: one row per cargo; the
-- current cargo is the row whose cancellation is not 'C'.
CREATE SEQUENCE erp_ven.sq_romaneio_multicte;
CREATE TABLE erp_ven.romaneio_multicte (
  id_romaneio_multicte         bigint PRIMARY KEY,
  sequencial_romaneio          bigint NOT NULL,
  protocolo_integracao         bigint,          -- the platform's cargo protocol
  situacao_carga_multicte      varchar(40),     -- the platform's cargo situation (value name)
  mdfe_numero                  bigint,
  mdfe_serie                   varchar(5),
  mdfe_chave_acesso            varchar(44),
  mdfe_data_emissao            timestamp(0),
  mdfe_situacao                varchar(1),
  mdfe_pdf                     bytea,
  situacao_cancelamento        varchar(1),      -- null, 'E' asked, 'C' cancelled, 'R' rejected
  data_cancelamento            timestamp(0),
  motivo_cancelamento          varchar(2000),
  motivo_rejeicao_cancelamento varchar(2000),
  usuario_cancelamento         varchar(100)
);
CREATE INDEX romaneio_multicte_romaneio ON erp_ven.romaneio_multicte (sequencial_romaneio);
