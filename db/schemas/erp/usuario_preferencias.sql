-- A user's preferences, by the user's entity: whether the electronic-document service prints
-- the user's documents (utiliza_impressao_edoc 1) and on which of its printers.
CREATE SEQUENCE erp.sq_usuario_preferencias;
CREATE TABLE erp.usuario_preferencias (
  id_usuario_preferencias bigint PRIMARY KEY,
  id_entidade             bigint NOT NULL,
  utiliza_impressao_edoc  integer NOT NULL DEFAULT 0,
  impressora              varchar(200)
);
CREATE UNIQUE INDEX usuario_preferencias_entidade ON erp.usuario_preferencias (id_entidade);
