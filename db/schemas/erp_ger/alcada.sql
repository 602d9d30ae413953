-- Approval hierarchies: an approval type (erp_ger.tipo_alcada) groups approval levels
-- (erp_ger.alcada), each level names the employees who endorse (TIPO 'V') or approve ('A') at it.
-- A payable title's species names the approval type its titles go through (erp_fin.especie_titulo).
CREATE TABLE IF NOT EXISTS erp_ger.tipo_alcada (
  id_tipo_alcada integer PRIMARY KEY,
  descricao      varchar(100)
);
CREATE TABLE IF NOT EXISTS erp_ger.alcada (
  id_alcada      integer PRIMARY KEY,
  id_tipo_alcada integer NOT NULL,
  descricao      varchar(100)
);
CREATE INDEX IF NOT EXISTS alcada_tipo ON erp_ger.alcada (id_tipo_alcada);
CREATE TABLE IF NOT EXISTS erp_ger.alcada_hierarquia (
  id_alcada_hierarquia integer PRIMARY KEY,
  id_alcada            integer NOT NULL,
  codigo_funcionario   integer NOT NULL,
  tipo                 varchar(1) NOT NULL  -- 'V' endorses, 'A' approves
);
CREATE INDEX IF NOT EXISTS alcada_hierarquia_alcada ON erp_ger.alcada_hierarquia (id_alcada);
ALTER TABLE erp_fin.especie_titulo ADD COLUMN IF NOT EXISTS id_tipo_alcada integer;
