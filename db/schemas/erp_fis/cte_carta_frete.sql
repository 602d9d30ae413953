-- Freight letters: the payment document the issuing carrier gives the subcontracted vehicle owner
-- of a CT-e. TIPO_TOLERANCIA of the breakage rule: 'T' total, 'P' the difference.
CREATE SEQUENCE erp_fis.sq_cte_carta_frete;
CREATE TABLE erp_fis.cte_carta_frete (
  sequencial_carta_frete bigint PRIMARY KEY,
  id_cte                 bigint NOT NULL,
  total_subcontratacao   numeric(15,2),
  valor_subcontratacao   numeric(15,2),
  quantidade_entregue    numeric(15,3),
  percentual_tolerancia  numeric(7,3),
  tipo_tolerancia        varchar(1),
  outros_descontos       numeric(15,2)
);
CREATE INDEX cte_carta_frete_cte ON erp_fis.cte_carta_frete (id_cte);
