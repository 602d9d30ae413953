-- Whether a carrier accepts the subcontracted-transport observation on freight bills (added to
-- the table of the same name).
ALTER TABLE erp_ven.transportadora
  ADD COLUMN IF NOT EXISTS aceita_obs_subcontrato integer DEFAULT 0;
