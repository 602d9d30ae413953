-- Administrative (1) or judicial (2) processes of a company reported to EFD-Reinf, and the
-- suspensions of the contribution each one grants.
CREATE SEQUENCE IF NOT EXISTS erp_fis.sq_reinf_processo;
CREATE TABLE IF NOT EXISTS erp_fis.reinf_processo (
  id_reinf_processo    bigint PRIMARY KEY DEFAULT nextval('erp_fis.sq_reinf_processo'),
  numero_processo      varchar(21) NOT NULL,
  codigo_tipo_processo integer NOT NULL,
  inicio_validade      timestamp(0),
  fim_validade         timestamp(0),
  codigo_empresa       integer NOT NULL
);
CREATE SEQUENCE IF NOT EXISTS erp_fis.sq_reinf_processo_suspensao;
CREATE TABLE IF NOT EXISTS erp_fis.reinf_processo_suspensao (
  id_reinf_processo_suspensao bigint PRIMARY KEY DEFAULT nextval('erp_fis.sq_reinf_processo_suspensao'),
  id_reinf_processo           bigint NOT NULL,
  codigo_suspensao            varchar(14),
  codigo_indicativo_suspensao varchar(2),
  data_decisao                timestamp(0)
);
