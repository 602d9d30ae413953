-- Standard observations of the taxation lines of incoming invoices, by CFOP, tax and taxation type;
-- a row without company serves every company.
CREATE TABLE IF NOT EXISTS erp_mat.observacao_imposto (
  id_observacao_imposto         bigint PRIMARY KEY,
  sequencial_natureza_operacao  integer NOT NULL,
  codigo_tipo_imposto           integer NOT NULL,
  codigo_tipo_tributacao        integer NOT NULL,
  codigo_empresa                integer,
  observacao                    varchar(500)
);
