-- Kinds of entries of the agents' commission current account. GERAR_TITULO = 1: a closing of the
-- species generates its own payable title (it is then not settled by an incoming invoice).
CREATE TABLE erp_fin.especie_comissao (
  id_especie_comissao integer PRIMARY KEY,
  nome                varchar(60),
  gerar_titulo        integer NOT NULL DEFAULT 0
);
