-- Sales orders: the columns the outside-service clients read and write.
CREATE TABLE erp_ven.pedido (
  sequencial_pedido           bigint PRIMARY KEY,
  numero_pedido               bigint,
  codigo_empresa              integer,
  codigo_cliente              integer,
  sequencial_romaneio         bigint,
  sequencial_categoria_pedido integer,
  data_emissao                timestamp(0),
  data_entrega                timestamp(0),
  local_expedicao             varchar(1),
  situacao                    varchar(1),
  situacao_sefaz_faturamento  varchar(1),   -- "H" enabled, "B" blocked, "N" not consulted
  situacao_sefaz_expedicao    varchar(1),
  id_especie_cobranca         bigint,
  id_link                     varchar(100), -- payment link at the card acquirer
  url_link                    varchar(500),
  order_number_link           varchar(100),
  cartao_situacao             varchar(1),   -- 'P' pending, 'A' authorised, 'R' refused, 'C' cancelled
  data_alteracao              timestamp(0)
);
CREATE INDEX pedido_romaneio ON erp_ven.pedido (sequencial_romaneio);
