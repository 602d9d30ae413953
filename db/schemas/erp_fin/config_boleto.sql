-- Field rows of a bar-code layout: which positions of the bar code (tipo 0) or typed line
-- (tipo 1) go to which column of erp_fin.titulo_pagar_modalidade.
CREATE SEQUENCE erp_fin.sq_config_boleto;
CREATE TABLE erp_fin.config_boleto (
  sequencial_config_boleto integer PRIMARY KEY,
  id_tipo_codbar           integer NOT NULL,
  codigo_banco             integer,
  ordem                    integer,
  descricao                varchar(60),
  nome_campo               varchar(30),
  posicao                  integer,
  tamanho                  integer,
  tipo                     integer NOT NULL DEFAULT 0   -- 0 bar code, 1 typed line
);
CREATE INDEX config_boleto_tipo ON erp_fin.config_boleto (id_tipo_codbar);
