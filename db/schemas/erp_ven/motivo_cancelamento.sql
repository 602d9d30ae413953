-- Reasons for cancelling an order. Key 1 is the system's own (automatic cancellation) and is
-- never offered to the user.
CREATE TABLE erp_ven.motivo_cancelamento (
  sequencial_motivo_cancelamento integer PRIMARY KEY,
  descricao                      varchar(100) NOT NULL
);
