-- Carriers whose trips go to the SOAP monitoring service (added to the table of the same name).
ALTER TABLE erp_ven.transportadora
  ADD COLUMN IF NOT EXISTS utiliza_sistema_monitoramento integer;
