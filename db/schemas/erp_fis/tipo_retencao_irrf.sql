-- Withholding codes (DIRF) of taxes withheld at source, and the codes each tax type permits.
CREATE TABLE IF NOT EXISTS erp_fis.tipo_retencao_irrf (
  id_tipo_retencao_irrf integer PRIMARY KEY,
  codigo_retencao       integer NOT NULL,
  descricao             varchar(200)
);
CREATE TABLE IF NOT EXISTS erp_fis.tipo_imposto_ret_permitido (
  tipo_imposto          integer NOT NULL,
  id_tipo_retencao_irrf integer NOT NULL,
  PRIMARY KEY (tipo_imposto, id_tipo_retencao_irrf)
);
