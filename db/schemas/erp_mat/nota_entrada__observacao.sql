-- The incoming invoice's electronic document and the observations printed in its body.
ALTER TABLE erp_mat.nota_entrada
  ADD COLUMN IF NOT EXISTS id_nota_fiscal          bigint,
  ADD COLUMN IF NOT EXISTS observacoes_adicionais  varchar(4000);
