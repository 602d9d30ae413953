-- Delivery places of a client other than its main address (orders point at one through
-- erp_ven.pedido.sequencial_local_entrega; null there means the client's own address).
CREATE TABLE erp_fin.local_entrega (
  sequencial_local_entrega bigint PRIMARY KEY,
  codigo_cliente           integer NOT NULL,
  endereco                 varchar(100),
  numero                   varchar(10),
  bairro                   varchar(60),
  cidade                   varchar(60),
  cep                      varchar(9),
  uf                       varchar(2),
  situacao                 varchar(2)     -- 'EX': no longer in use
);
CREATE INDEX local_entrega_cliente ON erp_fin.local_entrega (codigo_cliente);
