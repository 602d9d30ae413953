-- Payable titles.
CREATE SEQUENCE erp_fin.sq_titulo_pagar;
CREATE TABLE erp_fin.titulo_pagar (
  sequencial_titulo_pagar integer PRIMARY KEY,
  codigo_empresa          integer       NOT NULL,
  codigo_fornecedor       integer       NOT NULL,
  numero_titulo           varchar(30)   NOT NULL,
  parcela                 integer,
  origem                  varchar(1),              -- M invoices, T contracts, A advances, D expenses, ...
  data_emissao            timestamp(0),
  data_vencimento         timestamp(0),
  data_vencimento_original timestamp(0),
  valor                   numeric(15,2) NOT NULL,
  valor_mora_diaria       numeric(15,4),           -- daily interest when late
  multa                   numeric(15,2),
  desconto                numeric(15,4),           -- value, or percentage when tipo_desconto is 'P'
  tipo_desconto           varchar(1),
  data_desconto           timestamp(0),
  desconto_diario         numeric(15,4),
  abatimento              numeric(15,2),
  despesas                numeric(15,2),
  data_baixa              timestamp(0),            -- settled when set
  observacao              varchar(500)
);
CREATE INDEX titulo_pagar_fornecedor ON erp_fin.titulo_pagar (codigo_fornecedor);
