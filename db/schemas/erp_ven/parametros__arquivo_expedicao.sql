-- The auto text (erp.auto_texto, notification process 7) of the expedition-file e-mails, added to
-- the table of the same name.
ALTER TABLE erp_ven.parametros
  ADD COLUMN IF NOT EXISTS id_auto_texto_exped_fat_email integer;
