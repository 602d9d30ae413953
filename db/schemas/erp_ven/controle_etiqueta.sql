-- Last move of a shipped box (by its number) between two orders.
CREATE SEQUENCE erp_ven.sq_controle_etiqueta;
CREATE TABLE erp_ven.controle_etiqueta (
  id_controle_etiqueta      bigint PRIMARY KEY,
  numero_caixa              varchar(20),
  sequencial_pedido_origem  bigint,
  sequencial_pedido_destino bigint,
  data_transferencia        timestamp(0),
  usuario_transferencia     varchar(30)
);
CREATE INDEX controle_etiqueta_caixa ON erp_ven.controle_etiqueta (numero_caixa);
