-- Receivable titles.
CREATE TABLE erp_fin.titulo_receber (
  sequencial_titulo_receber bigint PRIMARY KEY,
  codigo_empresa            integer,
  codigo_cliente            integer,
  numero_titulo             varchar(30),
  id_especie_cobranca       integer,
  codigo_banco              integer,
  sequencial_conta_corrente integer,
  seq_conta_correspondente  integer,          -- account of the correspondent bank, when moved there
  data_emissao              timestamp(0),
  data_vencimento           timestamp(0),
  valor                     numeric
);
