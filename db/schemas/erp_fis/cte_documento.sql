-- Documents a CT-e carries: NF-e (model 55, by key), paper invoices (01, 04) and other documents
-- (00 declaration, 10 other, 99 others).
CREATE SEQUENCE erp_fis.sq_cte_documento;
CREATE TABLE erp_fis.cte_documento (
  id_cte_documento      bigint PRIMARY KEY,
  id_cte                bigint NOT NULL,
  modelo                varchar(2) NOT NULL,
  serie                 varchar(3),
  numero                varchar(20),
  data_emissao          timestamp(0),
  valor_base_icms       numeric(15,2),
  valor_icms            numeric(15,2),
  valor_base_icms_st    numeric(15,2),
  valor_icms_st         numeric(15,2),
  valor_produtos        numeric(15,2),
  valor_documento       numeric(15,2),
  cfop                  varchar(4),
  chave_acesso          varchar(44),
  pin_suframa           varchar(9),
  data_previsao_entrega timestamp(0),
  descricao             varchar(100),       -- text of a document of model 00/10/99
  sequencial_nota_saida bigint,             -- the company's own outgoing invoice, when it is one
  retirada_diferente    integer DEFAULT 0,  -- pickup place of the document (2.00 layout)
  retirada_cnpj         varchar(14),
  retirada_nome         varchar(100),
  retirada_logradouro   varchar(100),
  retirada_numero       varchar(10),
  retirada_bairro       varchar(60),
  retirada_codigo_municipio varchar(7),
  retirada_cidade       varchar(60),
  retirada_uf           varchar(2)
);
CREATE INDEX cte_documento_cte ON erp_fis.cte_documento (id_cte);
