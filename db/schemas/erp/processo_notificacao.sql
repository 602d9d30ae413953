-- Notification processes: what an e-mail of the notification queue is about, with its default
-- sender. Process 1 works with the entities' finance addresses (FI), 2 with the purchasing ones
-- (CP).
CREATE TABLE erp.processo_notificacao (
  id_processo_notificacao integer PRIMARY KEY,
  descricao               varchar(100),
  remetente_default       varchar(200)
);
