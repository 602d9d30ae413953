-- Blocking history of materials: the latest row (greatest DATA) of a material tells whether it is
-- blocked (TIPO 'B') or released.
CREATE TABLE erp_mat.historico_bloqueio_material (
  id_historico    bigserial PRIMARY KEY,
  codigo_material integer NOT NULL,
  data            timestamp NOT NULL,
  tipo            varchar(1) NOT NULL
);
CREATE INDEX historico_bloqueio_material_material ON erp_mat.historico_bloqueio_material (codigo_material, data);
