-- Cost distribution of a payable title: the share of each cost object and commitment.
CREATE SEQUENCE erp_fin.sq_custo_titulo_pagar;
CREATE TABLE erp_fin.custo_titulo_pagar (
  id_custo_titulo_pagar   integer PRIMARY KEY,
  sequencial_titulo_pagar integer NOT NULL,
  codigo_objeto_custo     integer,
  codigo_empenho          integer,
  valor                   numeric(15,2) NOT NULL,
  origem                  varchar(1),
  id_historico            integer,
  observacao              varchar(500)
);
CREATE INDEX custo_titulo_pagar_titulo ON erp_fin.custo_titulo_pagar (sequencial_titulo_pagar);
