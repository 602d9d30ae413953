-- Tax situations (CST) of PIS and COFINS. codigo_tipo_tributacao 1 taxed by rate, 2 and 3 taxed
-- otherwise; tributado_aliquota_zero 1: taxed at rate zero. operacao 'S' outgoing, 'E' incoming.
CREATE TABLE erp_fis.situacao_tributaria_pis_cofins (
  codigo_situacao_pis_cofins varchar(2) PRIMARY KEY,
  descricao                  varchar(200),
  operacao                   varchar(1),
  codigo_tipo_tributacao     integer,
  tributado_aliquota_zero    integer
);
