-- Vehicles of a CT-e. TIPO_PROPRIEDADE 'P' own, 'T' a third party's (the PROPRIETARIO_* columns).
-- TIPO_RODADO: '00' not applicable, '01' truck, '02' toco, '03' tractor unit, '04' van,
-- '05' utility, '06' others. TIPO_CARROCERIA '00' not applicable ... '05'.
CREATE SEQUENCE erp_fis.sq_cte_veiculo;
CREATE TABLE erp_fis.cte_veiculo (
  id_cte_veiculo                bigint PRIMARY KEY,
  id_cte                        bigint NOT NULL,
  codigo_veiculo                integer,          -- erp_fro.equipamento
  codigo_interno                varchar(10),
  renavam                       varchar(11),
  placa                         varchar(8),
  tara                          integer,
  capacidade_kg                 integer,
  capacidade_m3                 integer,
  tipo_propriedade              varchar(1) NOT NULL DEFAULT 'P',
  tipo_rodado                   varchar(2),
  tipo_carroceria               varchar(2),
  uf                            varchar(2),
  proprietario_tipo_pessoa      varchar(1),       -- 'F' person (CPF), 'J' company (CNPJ)
  proprietario_cpf_cnpj         varchar(14),
  proprietario_rntrc            varchar(8),
  proprietario_nome             varchar(100),
  proprietario_inscricao_estadual varchar(20),    -- 'ISENTO' when exempt
  proprietario_uf               varchar(2)
);
CREATE INDEX cte_veiculo_cte ON erp_fis.cte_veiculo (id_cte);
