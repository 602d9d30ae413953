-- PIS/COFINS situation and rates of a fiscal classification for the client.
CREATE TABLE erp_fis.classificacao_fiscal_cliente (
  id_classificacao_fiscal        integer NOT NULL,
  codigo_cliente integer NOT NULL,
  codigo_situacao_pis_cofins     varchar(2),
  aliquota_pis                   numeric,
  aliquota_cofins                numeric,
  id_natureza_receita_pis_cofins integer,
  id_observacao_pis_cofins       integer
);
