-- A carrier's freight calculation (automatic freight of load lists): which expenses it adds and
-- with what values, which of them a supervisor may change, the unloading rate per tonne and the
-- per-delivery fee due above a number of deliveries.
CREATE TABLE erp_ven.calculo_frete (
  id_calculo_frete            bigint PRIMARY KEY,
  descricao                   varchar(60),
  utiliza_despesas_pedagio    integer NOT NULL DEFAULT 0,
  utiliza_despesas_seguro     integer NOT NULL DEFAULT 0,
  utiliza_despesas_descarga   integer NOT NULL DEFAULT 0,
  utiliza_despesas_adicionais integer NOT NULL DEFAULT 0,
  permite_alterar_pedagio     integer NOT NULL DEFAULT 0,
  permite_alterar_seguro      integer NOT NULL DEFAULT 0,
  permite_alterar_descarga    integer NOT NULL DEFAULT 0,
  permite_alterar_desp_adicio integer NOT NULL DEFAULT 0,
  valor_pedagio               numeric,
  valor_seguro                numeric,
  valor_despesas_adicionais   numeric,
  valor_descarga_tonelada     numeric,
  desconsiderar_capacidade    integer NOT NULL DEFAULT 0,  -- 1: unloading always on the gross weight
  valor_entrega               numeric,
  quantidade_entrega          integer                      -- deliveries included before the fee is due
);
