-- Outgoing invoices.
CREATE TABLE erp_mat.nota_saida (
  sequencial_nota_saida bigint PRIMARY KEY,
  codigo_empresa        integer,
  numero_nota           integer,
  id_nota_fiscal        bigint,             -- its electronic document (erp_nfe.nota_fiscal)
  sequencial_pedido     bigint,
  situacao              varchar(1),            -- "C" cancelled
  nota_saida            integer,            -- the invoice number of the manual generation
  especie               varchar(5),
  serie                 varchar(3),
  data_emissao          timestamp(0),
  data_saida            timestamp(0),
  sequencial_romaneio   bigint,
  codigo_cliente        integer,
  sequencial_categoria_pedido integer,
  sequencial_transportadora integer,
  tipo_frete            varchar(1),
  frete                 numeric,
  total_produtos        numeric,
  valor_total           numeric,
  peso_bruto            numeric,
  peso_liquido          numeric,
  quantidade_volumes    numeric,
  especie_volumes       varchar(30),
  marca                 varchar(30),
  origem                varchar(1),           -- 'F' billing of a load list, 'M' stand-alone
  valor_produtos        numeric(15,2),
  usuario_criacao       varchar(30),
  observacoes                   varchar(4000),
  observacoes_corpo             varchar(4000),
  selo_fiscal                   varchar(20),
  sequencial_condicao_pagamento integer,
  aliquota_frete                numeric,
  selo_fiscal_numero            varchar(10),
  selo_fiscal_digito            varchar(2),
  selo_fiscal_serie             varchar(5),
  observacoes_livros_fiscais    varchar(500),
  desconto                      numeric,
  id_propriedade_rural          bigint,   -- the client's rural property it is delivered to (erp_coop.propriedade_rural)
  base_icms                     numeric(15,2),   -- sums of the items' taxation
  valor_icms                    numeric(15,2),
  valor_icms_st_antecipado      numeric(15,2)    -- ICMS-ST paid in advance; its title is named "ICMS Antecipado / "
);
CREATE SEQUENCE IF NOT EXISTS erp_mat.sq_nota_saida;
CREATE INDEX IF NOT EXISTS nota_saida_romaneio ON erp_mat.nota_saida (sequencial_romaneio);
CREATE INDEX IF NOT EXISTS nota_saida_pedido ON erp_mat.nota_saida (sequencial_pedido);
-- An invoice number is given once per company and series, whatever made the invoice.
CREATE UNIQUE INDEX IF NOT EXISTS nota_saida_numero ON erp_mat.nota_saida (codigo_empresa, serie, nota_saida);
