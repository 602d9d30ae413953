-- Freight-bill parameters of a company (added to the table of the same name).
ALTER TABLE erp_ven.parametros
  ADD COLUMN IF NOT EXISTS fornecedor_frete             integer,       -- erp_mat.fornecedor of the freight
  ADD COLUMN IF NOT EXISTS fornecedor_titulo_frete      integer,       -- supplier of the freight's payable title
  ADD COLUMN IF NOT EXISTS observacao_ctrc              varchar(200),  -- standard observation of a bill
  ADD COLUMN IF NOT EXISTS icms_pago_tomador            integer DEFAULT 0,  -- 1: the total includes the ICMS
  ADD COLUMN IF NOT EXISTS especie_nota_frete           varchar(5),
  ADD COLUMN IF NOT EXISTS serie_nota_frete             varchar(5),
  ADD COLUMN IF NOT EXISTS controla_ctrc_empresa        integer DEFAULT 0,  -- 1: numbering of its own
  ADD COLUMN IF NOT EXISTS utiliza_cte                  integer DEFAULT 0,  -- 1: bills are released as CT-e
  ADD COLUMN IF NOT EXISTS identificacao_ambiente_cte   integer DEFAULT 2,  -- 1 production, 2 test
  ADD COLUMN IF NOT EXISTS serie_cte                    varchar(5),
  ADD COLUMN IF NOT EXISTS categoria_frete_saida        integer,       -- order category of freight invoices
  ADD COLUMN IF NOT EXISTS gerar_receber_frete_terceiro integer DEFAULT 0,
  ADD COLUMN IF NOT EXISTS objeto_custo_receber_frete   varchar(20),
  ADD COLUMN IF NOT EXISTS especie_cobranca_frete       varchar(20),
  ADD COLUMN IF NOT EXISTS empenho_receber_de_frete     varchar(30),
  ADD COLUMN IF NOT EXISTS empenho_receber_fe_frete     varchar(30),
  ADD COLUMN IF NOT EXISTS empenho_frete                varchar(30);
