-- Companies of the installation.
CREATE TABLE erp_fis.empresa (
  codigo_empresa     integer PRIMARY KEY,
  razao_social       varchar(100) NOT NULL,
  nome_fantasia      varchar(100),
  cnpj               varchar(14),
  inscricao_estadual varchar(20),
  ramo_atividade     varchar(4),     -- branch of activity: 'FRIG', 'SOAP', ...
  sif                varchar(10),    -- federal inspection number
  logotipo           bytea,  -- company logo (an image file's bytes)
  endereco           varchar(100),
  bairro             varchar(60),
  cidade             varchar(60),
  cep                varchar(9),
  uf                 varchar(2),
  codigo_indice      integer,         -- currency of the company's titles (erp_fin.indice)
  smtp                          varchar(100),  -- mail server of the billing mailbox
  pop3                          integer,
  mail_faturamento_saida        varchar(100),
  senha_faturamento             varchar(100),  -- its password: read only to log in, never shown or logged
  porta                         integer,
  possui_conexao_segura_ssl     integer,
  utiliza_autenticacao_servidor integer,
  codigo_pais                   varchar(4),    -- country code of the company ('55' Brazil)
  numero                        varchar(10),
  fone                          varchar(20),
  fax                           varchar(20),
  incide_iss                    integer        -- 1: the ISS of its service invoices is deducted from their total
);
