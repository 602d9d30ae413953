-- Product receptions: goods received at the gate, with the number and series of the invoice they
-- came with (document type 'N') and the entity that delivered them.
CREATE TABLE IF NOT EXISTS erp_ven.recepcao_produto (
  id_recepcao_produto bigint PRIMARY KEY,
  codigo_empresa      integer,
  id_entidade         bigint,
  data_recepcao       timestamp(0),
  numero_romaneio     varchar(20),
  numero_nota_entrada bigint,
  serie               varchar(5),
  tipo_documento      varchar(1) DEFAULT 'N'
);
CREATE INDEX IF NOT EXISTS recepcao_produto_nota ON erp_ven.recepcao_produto (numero_nota_entrada, serie);
