-- Occurrences recorded on a payable title.
CREATE SEQUENCE erp_fin.sq_historico_ocorrencia;
CREATE TABLE erp_fin.historico_ocorrencia (
  id_historico_ocorrencia integer PRIMARY KEY,
  id_ocorrencia_pagar     integer NOT NULL,
  sequencial_titulo_pagar integer NOT NULL,
  data                    timestamp(0),
  usuario                 varchar(30),
  complemento             varchar(100),
  observacao              varchar(1024),
  data_criacao            timestamp(0),
  sequencial_nota_entrada integer,
  origem                  varchar(1)
);
CREATE INDEX historico_ocorrencia_titulo ON erp_fin.historico_ocorrencia (sequencial_titulo_pagar);
