-- When the invoice was first written (the inventory check of reopening compares it); the
-- differences the physical reception of returned goods found per material, after manual
-- adjustment (kept by the database's reception routines).
ALTER TABLE erp_mat.nota_entrada ADD COLUMN IF NOT EXISTS data_criacao timestamp(0) DEFAULT localtimestamp(0);
CREATE TABLE IF NOT EXISTS erp_mat.divergencia_recepcao_fisica (
  sequencial_nota_entrada bigint  NOT NULL,
  codigo_material         integer NOT NULL,
  diferenca_ajuste_manual numeric(15,4) NOT NULL DEFAULT 0,
  como_resolver           varchar(500),
  PRIMARY KEY (sequencial_nota_entrada, codigo_material)
);
