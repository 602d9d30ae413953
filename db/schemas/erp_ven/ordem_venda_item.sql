-- Products of a sales order (contract).
CREATE TABLE erp_ven.ordem_venda_item (
  id_ordem_venda     bigint NOT NULL,
  sequencial_produto integer NOT NULL,
  PRIMARY KEY (id_ordem_venda, sequencial_produto)
);
