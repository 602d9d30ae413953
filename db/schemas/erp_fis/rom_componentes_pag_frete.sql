-- Components of a freight payment ('99' is the free component with a description).
CREATE SEQUENCE erp_fis.sq_rom_componentes_pag_frete;
CREATE TABLE erp_fis.rom_componentes_pag_frete (
  id_rom_componentes_pag_frete bigint PRIMARY KEY,
  id_romaneio_pagamento_frete  bigint NOT NULL,
  tipo_componente              varchar(2),
  valor_componente             numeric,
  descricao                    varchar(60)
);
CREATE INDEX rom_componentes_pag_frete_pag ON erp_fis.rom_componentes_pag_frete (id_romaneio_pagamento_frete);
