-- Animal transit guides of a cattle reception.
CREATE TABLE IF NOT EXISTS erp_pec.gta (
  id_gta              bigint PRIMARY KEY,
  id_recebimento_gado bigint,
  numero_gta          bigint
);
