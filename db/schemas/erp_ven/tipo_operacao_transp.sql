-- Carrier operation types of the multi-CT-e integration.
CREATE TABLE IF NOT EXISTS erp_ven.tipo_operacao_transp (
  id_tipo_operacao_transp    bigint PRIMARY KEY,
  codigo_integracao_multicte varchar(20),
  descricao                  varchar(100)
);
