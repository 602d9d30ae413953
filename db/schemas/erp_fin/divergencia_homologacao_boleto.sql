-- Divergences of the latest boleto homologation check: one row per parameter that differs from
-- the homologated key. Rows belong to the user who ran the check, so that two users checking
-- at the same time keep their own.
CREATE TABLE erp_fin.divergencia_homologacao_boleto (
  sequencial_conta_corrente integer,
  id_especie_cobranca       integer,
  sequencial_titulo_receber bigint,
  campo_alterado            varchar(100),
  valor_antigo              varchar(4000),
  valor_novo                varchar(4000),
  usuario                   varchar(30) DEFAULT upper(session_user)
);
CREATE INDEX divergencia_homologacao_boleto_usuario ON erp_fin.divergencia_homologacao_boleto (usuario);
