-- Calls offered by an outside API: one row per resource (name and service path).
CREATE SEQUENCE erp_mat.sq_integracao_recurso;
CREATE TABLE erp_mat.integracao_recurso (
  id_integracao_recurso bigint PRIMARY KEY,
  id_integracao_api     bigint NOT NULL REFERENCES erp_mat.integracao_api,
  nome_recurso          varchar(100) NOT NULL,
  stored_procedure      varchar(500),   -- path appended to the API's address
  frequencia            integer,
  id_job                integer,
  resolve_automatico    integer,
  ponteiro_integracao   varchar(30),    -- "dd/mm/yyyy hh:mm:ss" of the last call
  ultima_mensagem       varchar(4000)
);
CREATE INDEX integracao_recurso_api ON erp_mat.integracao_recurso (id_integracao_api);
