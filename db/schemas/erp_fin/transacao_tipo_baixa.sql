-- The transaction code under which each kind of settlement (erp_fin.tipo_baixa.tipo) is posted.
CREATE SEQUENCE erp_fin.sq_transacao_tipo_baixa;
CREATE TABLE erp_fin.transacao_tipo_baixa (
  id_transacao_tipo_baixa bigint PRIMARY KEY,
  tipo                    varchar(1)  NOT NULL,  -- the settlement type's kind (B bank, C cheque, ...)
  codigo_transacao        varchar(30) NOT NULL,
  descricao               varchar(100)
);
CREATE INDEX transacao_tipo_baixa_tipo ON erp_fin.transacao_tipo_baixa (tipo);
