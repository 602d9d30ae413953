-- Credit-bureau (Serasa PEFIN) communication batches: one remittance to the bureau, closed by a user.
CREATE SEQUENCE erp_fin.sq_serasa_pefin;
CREATE TABLE erp_fin.serasa_pefin (
  id_serasa_pefin    bigint PRIMARY KEY,
  codigo_empresa     integer,
  numero_remessa     integer,
  data_criacao       timestamp(0) DEFAULT localtimestamp(0),
  usuario_criacao    varchar(30) DEFAULT upper(session_user),
  data_fechamento    timestamp(0),     -- set with usuario_fechamento when the batch is closed
  usuario_fechamento varchar(30)
);
