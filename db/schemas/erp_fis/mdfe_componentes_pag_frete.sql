-- Components of a freight payment of an MDF-e (erp_fis.v_tipo_componente_frete).
CREATE SEQUENCE erp_fis.sq_mdfe_componentes_pag_frete;
CREATE TABLE erp_fis.mdfe_componentes_pag_frete (
  id_mdfe_componentes_pag_frete bigint PRIMARY KEY,
  id_mdfe_pagamento_frete       bigint NOT NULL,
  tipo_componente               varchar(2),
  valor                         numeric(15,2),
  descricao                     varchar(100)
);
CREATE INDEX mdfe_componentes_pag_frete_pag ON erp_fis.mdfe_componentes_pag_frete (id_mdfe_pagamento_frete);
