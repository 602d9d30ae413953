-- The terminals (PDV) of a company: printing of the coupon (FORMA_IMPRESSAO 'E' the service prints
-- on NFCE_IMPRESSORA, 'L' the PDF prints on the workstation, 'P' the service's print manager),
-- emission mode and contingency, and the address of the terminal's SAT service.
CREATE TABLE erp_pdv.pdv (
  sequencial_pdv            integer PRIMARY KEY,
  codigo_empresa            integer NOT NULL,
  descricao                 varchar(60),
  ativo                     integer DEFAULT 1,
  nfce_impressora           varchar(100),
  forma_impressao           varchar(1) DEFAULT 'E',
  serie_nota                varchar(3),
  tipo_emissao              integer DEFAULT 1,
  tipo_emissao_contingencia integer,
  contingencia_forma        varchar(1),
  contingencia_data         timestamp(0),
  contingencia_motivo       varchar(256),
  modo_integracao           varchar(1),
  sat_ip                    varchar(60),
  sat_porta                 varchar(10),
  sat_serie                 varchar(9),
  sat_versao                varchar(10),
  sat_sign_ac               varchar(400),
  sat_permite_http          smallint NOT NULL DEFAULT 0  -- 1: the SAT of this PDV is reached over plain http (local network)
);
