-- Producer invoices of a cattle reception.
CREATE TABLE IF NOT EXISTS erp_pec.nota_fiscal_produtor (
  id_nota_fiscal_produtor     bigint PRIMARY KEY,
  id_recebimento_gado         bigint,
  numero_nota_fiscal_produtor bigint
);
