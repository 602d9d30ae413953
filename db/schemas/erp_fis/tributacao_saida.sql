-- Tax lines of an outgoing invoice (erp_mat.nota_saida), one per tax, taxation and operation
-- nature, as the invoicing package computes them (erp_ven.pkg_nota_saida__tributacao).
-- TIPO_TRIBUTACAO: 1 taxed, 2 exempt, 3 other, 4 difference, 5 substitution.
CREATE SEQUENCE erp_fis.sq_tributacao_saida;
CREATE TABLE erp_fis.tributacao_saida (
  sequencial_tributacao_saida bigint PRIMARY KEY DEFAULT nextval('erp_fis.sq_tributacao_saida'),
  sequencial_nota_saida       bigint NOT NULL,
  tipo_imposto                integer NOT NULL,   -- erp_fis.tipo_imposto
  tipo_tributacao             integer NOT NULL,
  codigo_natureza_operacao    numeric,
  base_calculo                numeric(15,2),
  aliquota                    numeric,
  imposto_debitado            numeric(15,2),
  observacao                  varchar(100)
);
CREATE INDEX tributacao_saida_nota ON erp_fis.tributacao_saida (sequencial_nota_saida);
