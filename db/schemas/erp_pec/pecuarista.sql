-- Cattle producers (an entity related to the entity type of code 5): the document they issue
-- their producer invoices under, a CPF (POSSUI_CNPJ 0) or a CNPJ.
CREATE TABLE IF NOT EXISTS erp_pec.pecuarista (
  id_entidade bigint PRIMARY KEY,   -- erp_ven.entidade
  possui_cnpj integer NOT NULL DEFAULT 0,
  cpf_cnpj    varchar(20),
  cnpj        varchar(20)
);
