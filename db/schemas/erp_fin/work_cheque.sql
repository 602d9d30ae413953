-- Working list of the cheque-printing screen. Each database session has its own list: the base
-- table keeps the writer's session and the view erp_fin.work_cheque shows, accepts and deletes
-- only the rows of the current session, so the screen needs no table of its own (no DDL) and two
-- workstations never see each other's lists.
CREATE TABLE erp_fin.work_cheque_dados (
  sessao                        text          NOT NULL DEFAULT erp.sessao_banco(),
  documento                     varchar(20)   NOT NULL,  -- cheque number; '-' while it has none
  nominal                       varchar(60),             -- payee
  valor                         numeric(15,2) NOT NULL,
  imprime                       integer,                 -- 1 listed; 0 taken off by a print run
  recibo                        integer,                 -- the movement's imprime_recibo
  sequencial_movimento_bancario integer       NOT NULL,
  sequencial_conta_corrente     integer       NOT NULL,
  data                          timestamp(0),
  PRIMARY KEY (sessao, sequencial_movimento_bancario)
);
CREATE INDEX ak_work_cheque_documento ON erp_fin.work_cheque_dados (sessao, documento);
REVOKE ALL ON erp_fin.work_cheque_dados FROM PUBLIC, erp_user;

CREATE VIEW erp_fin.work_cheque AS
  SELECT documento, nominal, valor, imprime, recibo, sequencial_movimento_bancario,
         sequencial_conta_corrente, data
    FROM erp_fin.work_cheque_dados
   WHERE sessao = erp.sessao_banco()
  WITH LOCAL CHECK OPTION;
