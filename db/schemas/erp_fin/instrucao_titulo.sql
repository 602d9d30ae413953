-- Collection instructions given on a receivable title.
CREATE SEQUENCE erp_fin.sq_instrucao_titulo;
CREATE TABLE erp_fin.instrucao_titulo (
  sequencial_instrucao_receber bigint PRIMARY KEY,
  sequencial_titulo_receber    bigint NOT NULL,
  codigo_instrucao_cobranca    integer,
  data                         timestamp(0),
  usuario                      bigint,          -- numeric id of the creating database user
  usuario_criacao              varchar(30) DEFAULT upper(session_user),
  complemento                  varchar(100),
  observacao                   varchar(1024),
  data_criacao                 timestamp(0),
  situacao_aprovacao           varchar(1),
  id_boletim_ocorrencia_dev    bigint,
  numero_remessa               bigint,
  sequencial_retorno           bigint,
  seq_conta_corrente           bigint,          -- account of a change of collection species
  origem                       varchar(1)       -- M typed by hand, A automatic
);
CREATE INDEX instrucao_titulo_titulo ON erp_fin.instrucao_titulo (sequencial_titulo_receber);
