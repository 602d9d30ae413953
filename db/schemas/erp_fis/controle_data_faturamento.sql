-- Open/closed state of a billing date per company: 'P' pending, 'A' open, 'F' closed.
CREATE TABLE erp_fis.controle_data_faturamento (
  codigo_empresa     bigint       NOT NULL,
  data_faturamento   date         NOT NULL,
  situacao           varchar(1)   NOT NULL DEFAULT 'P',
  usuario_abertura   varchar(30),
  data_abertura      timestamp(0),
  usuario_fechamento varchar(30),
  data_fechamento    timestamp(0),
  CONSTRAINT pk_controle_data_faturamento PRIMARY KEY (codigo_empresa, data_faturamento),
  CONSTRAINT ck_controle_data_faturamento_situacao CHECK (situacao IN ('P', 'A', 'F'))
);
