-- Outgoing invoices.
CREATE TABLE erp_mat.nota_saida (
  sequencial_nota_saida bigint PRIMARY KEY,
  codigo_empresa        integer,
  numero_nota           integer,
  id_nota_fiscal        bigint,             -- its electronic document (erp_nfe.nota_fiscal)
  sequencial_pedido     bigint,
  situacao              varchar(1),           -- "C" cancelled
  nota_saida                    integer,
  sequencial_romaneio           bigint,
  especie                       varchar(5),
  serie                         varchar(5),
  data_emissao                  timestamp(0),
  data_saida                    timestamp(0),
  total_produtos                numeric,
  valor_total                   numeric,
  quantidade_volumes            numeric,
  especie_volumes               varchar(60),
  marca                         varchar(60),
  peso_liquido                  numeric,
  peso_bruto                    numeric,
  codigo_cliente                integer,
  sequencial_transportadora     integer,
  tipo_frete                    varchar(1),
  frete                         numeric,
  observacoes                   varchar(4000),
  sequencial_categoria_pedido   integer,
  observacoes_corpo             varchar(4000),
  selo_fiscal                   varchar(20),
  sequencial_condicao_pagamento integer,
  aliquota_frete                numeric,
  selo_fiscal_numero            varchar(10),
  selo_fiscal_digito            varchar(2),
  selo_fiscal_serie             varchar(5),
  observacoes_livros_fiscais    varchar(500),
  origem                        varchar(1),  -- 'M': stand-alone invoice
  desconto                      numeric
);
CREATE INDEX nota_saida_romaneio ON erp_mat.nota_saida (sequencial_romaneio);
CREATE SEQUENCE erp_mat.sq_nota_saida;
