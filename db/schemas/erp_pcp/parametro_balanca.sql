-- Device settings of a workstation of a company (scales and the serial bar-code reader).
CREATE TABLE erp_pcp.parametro_balanca (
  codigo_empresa        integer      NOT NULL,
  estacao               varchar(60)  NOT NULL,   -- station name in upper case
  porta_leitor          varchar(60),             -- serial port of the bar-code reader
  bits_segundos_leitor  integer,
  bits_dados_leitor     integer,
  bits_parada_leitor    numeric(3,1),
  paridade_leitor       varchar(10),
  controle_fluxo_leitor varchar(10),
  tipo_leitor           varchar(1),              -- S serial cheque reader, L code line typed or scanned
  PRIMARY KEY (codigo_empresa, estacao)
);
