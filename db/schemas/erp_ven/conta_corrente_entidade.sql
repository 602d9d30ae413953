-- Current-account entries of an entity; DOCUMENTO is the number of the invoice that made them.
CREATE TABLE erp_ven.conta_corrente_entidade (
  sequencial_conta_corrente_entidade bigint PRIMARY KEY,
  id_entidade           bigint,
  sequencial_nota_saida bigint,
  documento             varchar(20),
  valor                 numeric
);
CREATE INDEX conta_corrente_entidade_nota ON erp_ven.conta_corrente_entidade (sequencial_nota_saida);
