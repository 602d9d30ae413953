-- Natures of the carried cargo, with the title data a freight of that nature proposes.
CREATE TABLE erp_pec.natureza_carga (
  id_natureza_carga       bigint PRIMARY KEY,
  descricao               varchar(60),
  situacao                varchar(1) DEFAULT 'A',   -- 'I' inactive
  inclui_titulo_pagar     integer DEFAULT 0,        -- 1: the freight includes a payable title
  codigo_empenho_pagar    varchar(30),
  codigo_empenho_receber  varchar(30),
  objeto_custo_pagar      integer,
  objeto_custo_receber    integer
);
