-- Types of bank account.
CREATE TABLE erp_fin.tipo_conta_corrente (
  id_tipo_conta integer PRIMARY KEY,
  descricao     varchar(60)
);
