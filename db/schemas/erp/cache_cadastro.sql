-- Replies of the taxpayer-registry query, kept one day.
CREATE TABLE erp.cache_cadastro (
  cnpj varchar(20),
  uf   varchar(2),
  xml  varchar(4000),
  data timestamp(0) DEFAULT date_trunc('second', localtimestamp)
);
CREATE INDEX cache_cadastro_cnpj ON erp.cache_cadastro (cnpj, uf);
