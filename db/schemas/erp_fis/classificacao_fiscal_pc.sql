-- PIS/COFINS situation and rates of a fiscal classification for a nature of operation (CFOP), for clients that are not end consumers.
CREATE TABLE erp_fis.classificacao_fiscal_pc (
  id_classificacao_fiscal        integer NOT NULL,
  codigo_natureza_operacao integer NOT NULL,
  codigo_situacao_pis_cofins     varchar(2),
  aliquota_pis                   numeric,
  aliquota_cofins                numeric,
  id_natureza_receita_pis_cofins integer,
  id_observacao_pis_cofins       integer
);
