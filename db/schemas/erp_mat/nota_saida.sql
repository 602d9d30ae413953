-- Outgoing invoices.
CREATE TABLE erp_mat.nota_saida (
  sequencial_nota_saida bigint PRIMARY KEY,
  codigo_empresa        integer,
  numero_nota           integer,
  id_nota_fiscal        bigint,             -- its electronic document (erp_nfe.nota_fiscal)
  sequencial_pedido     bigint,
  situacao              varchar(1),           -- "C" cancelled
  -- Billing of load lists: the invoice number (nota_saida), its load list, dates and totals.
  nota_saida            integer,
  serie                 varchar(3),
  especie               varchar(5),
  origem                varchar(1),           -- 'F' billing of a load list, 'M' stand-alone
  sequencial_romaneio   bigint,
  codigo_cliente        integer,
  data_emissao          timestamp(0),
  data_saida            timestamp(0),
  valor_produtos        numeric(15,2),
  valor_total           numeric(15,2),
  peso_liquido          numeric,
  peso_bruto            numeric,
  usuario_criacao       varchar(30)
);
CREATE SEQUENCE IF NOT EXISTS erp_mat.sq_nota_saida;
CREATE INDEX IF NOT EXISTS nota_saida_romaneio ON erp_mat.nota_saida (sequencial_romaneio);
CREATE INDEX IF NOT EXISTS nota_saida_pedido ON erp_mat.nota_saida (sequencial_pedido);
CREATE UNIQUE INDEX IF NOT EXISTS nota_saida_numero ON erp_mat.nota_saida (codigo_empresa, serie, nota_saida)
  WHERE origem = 'F';
