-- Stored boletos of a title; the newest DATA_CRIACAO is the current one.
CREATE SEQUENCE erp_fin.sq_titulo_receber_boleto;
CREATE TABLE erp_fin.titulo_receber_boleto (
  id_titulo_receber_boleto  bigint PRIMARY KEY,
  sequencial_titulo_receber bigint NOT NULL,
  nome_arquivo              varchar(200),
  boleto_impresso           bytea,
  origem                    varchar(1),
  valor_boleto              numeric,
  justificativa             varchar(500),
  usuario_criacao           varchar(30),
  data_criacao              timestamp(0),
  linha_instrucao_1         varchar(70),
  linha_instrucao_2         varchar(70),
  linha_instrucao_3         varchar(70),
  linha_instrucao_4         varchar(70),
  linha_instrucao_5         varchar(70),
  linha_instrucao_6         varchar(70),
  linha_instrucao_7         varchar(70),
  linha_instrucao_8         varchar(70),
  mensagem_completa         text
);
CREATE INDEX titulo_receber_boleto_titulo ON erp_fin.titulo_receber_boleto (sequencial_titulo_receber);
