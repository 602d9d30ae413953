-- The carrier's e-mail of the invoices it carries: sent when enviar_email_transportadora is 1,
-- with the subject and message of its text (erp.auto_texto).
ALTER TABLE erp_ven.transportadora
  ADD COLUMN IF NOT EXISTS enviar_email_transportadora integer,
  ADD COLUMN IF NOT EXISTS id_auto_texto integer;
