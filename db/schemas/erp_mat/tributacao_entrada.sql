-- Tax rows of incoming invoices: per tax type (1 ICMS, 2 IPI, 3 PIS, 4 COFINS) the base, the rate
-- and the tax credited; the taxation type (3: taxed), the nature of operation and a note of the row.
CREATE TABLE erp_mat.tributacao_entrada (
  id_tributacao_entrada   bigint PRIMARY KEY,
  sequencial_nota_entrada bigint NOT NULL,
  tipo_imposto            integer NOT NULL,
  base_calculo            numeric(15,2),
  aliquota                numeric(7,2),
  imposto_creditado       numeric(15,2),
  codigo_tipo_tributacao  integer,
  codigo_natureza_operacao integer,
  observacoes             varchar(500)
);
CREATE INDEX tributacao_entrada_nota ON erp_mat.tributacao_entrada (sequencial_nota_entrada);
