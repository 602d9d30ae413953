-- Items of a credit-bureau communication batch. An item of type 'B' carries the boleto sent to the
-- debtor: a temporary receivable title (sequencial_titulo_gerado) is made for it while its boleto is
-- generated, and the boleto is stored on the item.
CREATE SEQUENCE erp_fin.sq_serasa_pefin_item;
CREATE TABLE erp_fin.serasa_pefin_item (
  id_serasa_pefin_item      bigint PRIMARY KEY,
  id_serasa_pefin           bigint NOT NULL,
  tipo_comunicacao          varchar(1),      -- 'B' boleto
  codigo_empresa            integer,
  codigo_cliente            integer,
  data_emissao              timestamp(0),
  data_vencimento           timestamp(0),
  data_base                 timestamp(0),
  valor_boleto              numeric(15,2),
  id_especie_cobranca       integer,
  sequencial_conta_corrente integer,
  numero_titulo             varchar(30),
  numero_banco              varchar(30),     -- our-number of the boleto
  sequencial_titulo_gerado  bigint,
  boleto_impresso           bytea,
  nome_arquivo              varchar(200),
  linha_digitavel           varchar(60),
  linha_instrucao_1         varchar(70),
  linha_instrucao_2         varchar(70),
  linha_instrucao_3         varchar(70),
  linha_instrucao_4         varchar(70),
  linha_instrucao_5         varchar(70),
  linha_instrucao_6         varchar(70),
  linha_instrucao_7         varchar(70),
  linha_instrucao_8         varchar(70),
  local_pagamento           varchar(70)
);
CREATE INDEX serasa_pefin_item_lote ON erp_fin.serasa_pefin_item (id_serasa_pefin);
