-- Towns.
CREATE SEQUENCE erp_fin.sq_cidade;
CREATE TABLE erp_fin.cidade (
  id_cidade             bigint PRIMARY KEY,
  codigo                bigint,
  descricao             varchar(100),
  uf                    varchar(2),
  codigo_municipio_ibge bigint
);
CREATE INDEX cidade_uf_descricao ON erp_fin.cidade (uf, descricao);
