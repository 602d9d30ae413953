-- Post-dated cheques received for receivable titles.
CREATE SEQUENCE erp_fin.sq_cheque_pre;
CREATE TABLE erp_fin.cheque_pre (
  sequencial_cheque_pre     bigint PRIMARY KEY,
  codigo_empresa            integer,
  codigo_empresa_local      integer,
  data                      timestamp(0),
  tipo_pessoa               varchar(1),
  codigo_banco              varchar(3),
  codigo_agencia            varchar(10),
  numero_conta              varchar(20),
  numero_cheque             varchar(20),
  valor                     numeric(15,2),
  portador                  varchar(60),
  codigo_especie            varchar(10),
  codigo_barra              varchar(30),   -- the cheque's CMC-7 line
  vencimento_original       date,
  vencimento                date,
  codigo_cliente            integer,
  codigo_empenho            integer,
  codigo_representante      integer,
  numero_cobranca           integer NOT NULL DEFAULT 0,
  sequencial_conta_corrente integer,        -- account the cheque is deposited into
  data_baixa                timestamp(0)    -- settled (paid or written off); null while open
);
CREATE INDEX cheque_pre_data ON erp_fin.cheque_pre (data);
