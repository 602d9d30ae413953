-- The municipal registration of a party, which its service invoices (NFS-e) carry.
ALTER TABLE erp_ven.entidade
  ADD COLUMN IF NOT EXISTS inscricao_municipal varchar(20);
