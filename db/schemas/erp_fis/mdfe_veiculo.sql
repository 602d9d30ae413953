-- Vehicles of an MDF-e: ORDEM 1 the traction vehicle, 2 to 4 the trailers. The owner columns
-- count only when OUTRO_PROPRIETARIO is not 0 (the vehicle is not the issuer's).
CREATE SEQUENCE erp_fis.sq_mdfe_veiculo;
CREATE TABLE erp_fis.mdfe_veiculo (
  id_mdfe_veiculo       bigint PRIMARY KEY,
  id_mdfe               bigint NOT NULL,
  ordem                 integer NOT NULL,
  codigo                varchar(10),          -- cInt
  placa                 varchar(7),
  tara                  integer,
  capacidade_kg         integer,
  capacidade_m3         integer,
  tipo_rodado           varchar(2),
  tipo_carroceria       varchar(2),
  uf                    varchar(2),
  outro_proprietario    integer NOT NULL DEFAULT 0,
  proprietario_tipo     varchar(1),           -- 'F' person, 'J' company
  proprietario_cpf_cnpj varchar(14),
  proprietario_rntrc    varchar(8),
  proprietario_nome     varchar(60),
  proprietario_ie       varchar(14),
  proprietario_uf       varchar(2),
  UNIQUE (id_mdfe, ordem)
);
