-- Free observation rows of a receivable title.
CREATE SEQUENCE erp_fin.sq_titulo_receber_observacao;
CREATE TABLE erp_fin.titulo_receber_observacao (
  id_titulo_receber_observacao bigint PRIMARY KEY,
  sequencial_titulo_receber    bigint NOT NULL,
  observacao1                  varchar(100),
  observacao2                  varchar(100),
  observacao3                  varchar(100),
  observacao4                  numeric
);
