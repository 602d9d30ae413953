-- Transport modalities of incoming goods (road, rail, ...): UTILIZA_PLACA 1 when the vehicle's
-- plate is asked for.
CREATE TABLE IF NOT EXISTS erp_mat.modalidade_transporte (
  id_modalidade_transporte     integer PRIMARY KEY,
  codigo_modalidade_transporte integer NOT NULL UNIQUE,
  descricao_modalidade_transp  varchar(60),
  utiliza_placa                integer
);
