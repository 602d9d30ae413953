-- Use of the ICMS-ST retained on incoming items by outgoing invoices: one row per outgoing
-- invoice and incoming item (incoming invoice + material) whose retained ICMS-ST it uses.
CREATE SEQUENCE erp_ven.sq_controle_icmsst_retido;
CREATE TABLE erp_ven.controle_icmsst_retido (
  id_controle_icmsst_retido bigint PRIMARY KEY,
  sequencial_nota_saida     bigint NOT NULL,
  sequencial_nota_entrada   bigint NOT NULL,
  codigo_material           bigint NOT NULL,
  unidades_utilizadas       numeric(15,4) NOT NULL DEFAULT 0,
  unidades_disponiveis      numeric(15,4)
);
CREATE INDEX controle_icmsst_retido_saida ON erp_ven.controle_icmsst_retido (sequencial_nota_saida);
CREATE INDEX controle_icmsst_retido_entrada ON erp_ven.controle_icmsst_retido (sequencial_nota_entrada, codigo_material);
