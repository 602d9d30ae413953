-- Purchase orders as the XML import reads them: a direct order (its items carry their own cost
-- allocation and application 'A' direct / 'E' stock), the purchase requests behind the items of
-- the others (TIPO 2: direct application, with the account, cost object and store asked for).
ALTER TABLE erp_mat.ordem_compra ADD COLUMN IF NOT EXISTS direta integer NOT NULL DEFAULT 0;
ALTER TABLE erp_mat.item_compra ADD COLUMN IF NOT EXISTS tipo_aplicacao varchar(1);

CREATE TABLE IF NOT EXISTS erp_mat.item_compra_custo (
  id_item_compra_custo bigint PRIMARY KEY,
  id_item_compra       bigint NOT NULL,
  codigo_empenho       integer,
  codigo_objeto_custo  integer,
  valor                numeric(15,2) NOT NULL DEFAULT 0
);
CREATE INDEX IF NOT EXISTS item_compra_custo_item ON erp_mat.item_compra_custo (id_item_compra);

CREATE TABLE IF NOT EXISTS erp_mat.solicitacao_compra (
  id_solicitacao_compra bigint PRIMARY KEY,
  id_item_compra        bigint,
  numero_processo       integer,
  ano_processo          integer,
  codigo_material       integer,
  tipo                  integer,
  codigo_almoxarifado   integer,
  codigo_empenho        integer,
  codigo_objeto_custo   integer
);
CREATE INDEX IF NOT EXISTS solicitacao_compra_item ON erp_mat.solicitacao_compra (id_item_compra);
