-- Who redirected the title's payment and when (written by the redirection process; read only here).
ALTER TABLE erp_fin.titulo_pagar ADD COLUMN IF NOT EXISTS usuario_redirecionamento varchar(30);
ALTER TABLE erp_fin.titulo_pagar ADD COLUMN IF NOT EXISTS data_redirecionamento timestamp(0);
