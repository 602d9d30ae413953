-- Invoices whose goods a freight bill carries: the company's own NF-e, other issuers' NF-e (by
-- access key) or printed model 1A invoices typed by hand. All invoices of a bill share one model.
CREATE SEQUENCE erp_pec.sq_frete_ctrc_nota;
CREATE TABLE erp_pec.frete_ctrc_nota (
  id_frete_ctrc_nota       bigint PRIMARY KEY,
  id_frete_ctrc            bigint NOT NULL,
  modelo_nf                varchar(2),      -- '55' NF-e, '1A' printed model 1A
  nota_fiscal_propria      integer,         -- 1 own invoice, 0 another issuer's
  sequencial_nota_saida    bigint,
  numero_documento         integer,
  serie                    varchar(5),
  data_emissao             timestamp(0),
  codigo_natureza_operacao numeric,
  base_calculo_icms        numeric,
  valor_icms               numeric,
  base_calculo_icms_st     numeric,
  valor_icms_st            numeric,
  valor_produtos           numeric,
  valor_total_nf           numeric,
  chave_acesso_nfe         varchar(44)
);
CREATE INDEX frete_ctrc_nota_frete ON erp_pec.frete_ctrc_nota (id_frete_ctrc);
