-- Financial accounts (empenhos) that titles are booked to.
CREATE TABLE erp_ger.empenho (
  codigo_empenho           integer PRIMARY KEY,
  descricao                varchar(100),
  ativo                    integer DEFAULT 1,
  tipo_empenho_financeiro  integer DEFAULT 1
);
