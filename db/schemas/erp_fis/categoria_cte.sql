-- Categories of CT-e. DOCUMENTO_MANUAL 1: the category's documents are typed by hand (no
-- electronic emission; they print on the manual conference report); DOCUMENTO_EMITIDO_FORA_SISTEMA
-- 1: the CT-e was issued by another system and is only registered here.
CREATE TABLE erp_fis.categoria_cte (
  id_categoria_cte               bigint PRIMARY KEY,
  descricao                      varchar(100) NOT NULL,
  documento_manual               integer NOT NULL DEFAULT 0,
  documento_emitido_fora_sistema integer NOT NULL DEFAULT 0
);
