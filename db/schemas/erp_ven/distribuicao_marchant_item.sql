-- Items of a marchant distribution.
CREATE SEQUENCE erp_ven.sq_distribuicao_marchant_item;
CREATE TABLE erp_ven.distribuicao_marchant_item (
  id_distribuicao_marchant_item bigint PRIMARY KEY,
  id_distribuicao_marchant      bigint NOT NULL,
  sequencial_produto            integer,
  quantidade                    numeric,
  valor_unitario                numeric,
  peso_marchant                 numeric       -- weight variant
);
CREATE INDEX distribuicao_marchant_item_dist ON erp_ven.distribuicao_marchant_item (id_distribuicao_marchant);
