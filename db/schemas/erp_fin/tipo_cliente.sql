-- Client types (their description is sent as the delivery's client type to the trip monitoring).
CREATE TABLE IF NOT EXISTS erp_fin.tipo_cliente (
  sequencial_tipo_cliente integer PRIMARY KEY,
  descricao               varchar(60),
  id_integracao_ravex     varchar(40)
);
