-- The client's other contacts, its billing contacts, the reference point of its address and the
-- label model of its packages (added to the table of the same name); the invoices' print row
-- hands them to the customers' forms.
ALTER TABLE erp_fin.cliente
  ADD COLUMN IF NOT EXISTS fax                      varchar(20),
  ADD COLUMN IF NOT EXISTS caixa_postal             varchar(20),
  ADD COLUMN IF NOT EXISTS e_mail_cobranca          varchar(100),
  ADD COLUMN IF NOT EXISTS fone_cobranca            varchar(20),
  ADD COLUMN IF NOT EXISTS fax_cobranca             varchar(20),
  ADD COLUMN IF NOT EXISTS caixa_postal_cobranca    varchar(20),
  ADD COLUMN IF NOT EXISTS ponto_referencia         varchar(100),
  ADD COLUMN IF NOT EXISTS sequencial_modelo_rotulo integer;
