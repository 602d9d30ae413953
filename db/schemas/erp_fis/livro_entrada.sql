-- Entry book of the fiscal records: one row per incoming invoice and operation code (CFOP),
-- written when the invoice is closed and removed when it is reopened.
CREATE SEQUENCE IF NOT EXISTS erp_fis.sq_livro_entrada;
CREATE TABLE erp_fis.livro_entrada (
  id_livro_entrada         bigint PRIMARY KEY,
  sequencial_nota_entrada  bigint NOT NULL,
  codigo_empresa           integer NOT NULL,
  data_entrada             timestamp(0),
  data_emissao             timestamp(0),
  nota_entrada             bigint,
  serie                    varchar(5),
  especie                  varchar(10),
  codigo_fornecedor        integer,
  codigo_cliente           integer,
  codigo_natureza_operacao varchar(10),
  valor_contabil           numeric(15,2) NOT NULL,
  base_calculo_icms        numeric(15,2),
  valor_icms               numeric(15,2),
  base_calculo_ipi         numeric(15,2),
  valor_ipi                numeric(15,2)
);
CREATE INDEX livro_entrada_nota ON erp_fis.livro_entrada (sequencial_nota_entrada);
