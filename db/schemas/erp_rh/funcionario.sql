-- Staff, with the permission columns the screens test. username is upper-case, as the session
-- user is reported.
CREATE TABLE erp_rh.funcionario (
  codigo_funcionario   integer PRIMARY KEY,
  nome                 varchar(100),
  username             varchar(30),
  cte_permitir_faturar integer,               -- 0: may not manifest a CT-e (NULL: may)
  permite_cliente_dev_romaneio integer,       -- 1: may put a client with overdue titles on a load list
  id_entidade          bigint,                -- the employee's entity (erp_ven.entidade)
  permite_reabrir_pedido       integer,       -- 1: may reopen closed orders
  libera_pedido_sem_sintegra   integer,
  permite_liberar_preco_venda  integer
);
CREATE INDEX funcionario_username ON erp_rh.funcionario (username);
