-- Items of an occurrence report: the goods that came back, by product, with the order item they
-- came from and the client they are to be re-invoiced to (null: the report's own client).
CREATE TABLE erp_ven.boletim_ocorrencia_dev_item (
  id_boletim_ocorrencia_dev_item bigint PRIMARY KEY,
  id_boletim_ocorrencia_dev      bigint NOT NULL,
  sequencial_produto             integer NOT NULL,
  sequencial_item_pedido         bigint,          -- the returned order item
  quantidade                     numeric,
  peso                           numeric,
  valor_unitario                 numeric,
  codigo_unidade_medida          varchar(6),
  cliente_destino_refaturamento  integer
);
CREATE INDEX boletim_ocorrencia_dev_item_boletim ON erp_ven.boletim_ocorrencia_dev_item (id_boletim_ocorrencia_dev);
