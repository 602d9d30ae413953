-- Cargo quantities of a CT-e. UNIDADE_MEDIDA is the unit code of the CT-e: '00' M3, '01' KG,
-- '02' TON, '03' UNIDADE, '04' LITROS, '05' MMBTU.
CREATE SEQUENCE erp_fis.sq_cte_carga;
CREATE TABLE erp_fis.cte_carga (
  id_cte_carga   bigint PRIMARY KEY,
  id_cte         bigint NOT NULL,
  unidade_medida varchar(2) NOT NULL,
  tipo_medida    varchar(20),          -- used when the unit has no measure type of its own
  quantidade     numeric(15,4) NOT NULL DEFAULT 0
);
CREATE INDEX cte_carga_cte ON erp_fis.cte_carga (id_cte);
