-- Boletos the web API refused in a remittance request, one row each.
CREATE SEQUENCE erp_fin.sq_erros_remessa_plugboleto;
CREATE TABLE erp_fin.erros_remessa_plugboleto (
  id_erro_remessa    bigint PRIMARY KEY,
  sequencial_remessa bigint NOT NULL,
  erro               varchar(4000),
  data               timestamp(0)
);
