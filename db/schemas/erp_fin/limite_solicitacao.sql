-- Requests to change a client's credit limit. SITUACAO 'P' pending, 'E' being evaluated,
-- 'A' approved, 'C' refused; the evaluation fills the approval columns. ORIGEM: 'MA' manual,
-- 'TE' telemarketing, 'EN'/'ES' entity, 'PD' desktop order, 'PW' web order, 'FC' client profile.
CREATE SEQUENCE IF NOT EXISTS erp_fin.sq_limite_solicitacao;
CREATE TABLE erp_fin.limite_solicitacao (
  id_limite_solicitacao       bigint PRIMARY KEY,
  codigo_cliente              integer NOT NULL,
  data                        timestamp NOT NULL,
  usuario                     varchar(30),
  valor_solicitado            numeric,
  situacao                    varchar(1) NOT NULL DEFAULT 'P',
  data_situacao               timestamp,
  valor_anterior              numeric,
  valor_aprovado              numeric,
  valor_recomendado           numeric,
  observacao                  varchar(4000),
  sequencial_situacao_cliente integer,
  situacao_aprovada           varchar(1),
  data_aprovacao              timestamp,
  usuario_aprovacao           varchar(30),
  motivo                      varchar(4000),
  origem                      varchar(2)
);
CREATE INDEX limite_solicitacao_data ON erp_fin.limite_solicitacao (data);
