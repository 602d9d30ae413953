-- Fleet equipment (trucks). ATIVO_INATIVO 'A' active; CONDICAO_EQUIPAMENTO 'P' own.
CREATE TABLE IF NOT EXISTS erp_fro.equipamento (
  codigo_equipamento   integer PRIMARY KEY,
  descricao            varchar(100),
  numero_placa         varchar(10),
  placa_carreta        varchar(10),
  capacidade_carga     numeric,
  ativo_inativo        varchar(1) NOT NULL DEFAULT 'A',
  condicao_equipamento varchar(1),
  codigo_tipo          integer          -- erp_fro.tipo_frota
);
