-- Attachments of a receivable title: the approval report of a manual title.
CREATE SEQUENCE erp_fin.sq_titulo_receber_anexo;
CREATE TABLE erp_fin.titulo_receber_anexo (
  id_titulo_receber_anexo   bigint PRIMARY KEY,
  sequencial_titulo_receber bigint NOT NULL,
  nome_relatorio            varchar(200),
  relatorio_aprovacao       bytea
);
