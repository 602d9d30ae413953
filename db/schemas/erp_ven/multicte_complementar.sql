-- The complementary CT-e that the multi-CT-e integration brought back (a CT-e complementing the
-- freight of a load list's CT-e), with its XML, as the incoming-invoice list imports them.
CREATE TABLE IF NOT EXISTS erp_ven.multicte_complementar (
  id_multicte_complementar bigint PRIMARY KEY,
  sequencial_romaneio      bigint,
  protocolo_integracao     bigint,
  cte_numero               bigint,
  cte_serie                varchar(5),
  cte_chave_acesso         varchar(44),
  cte_data_emissao         timestamp(0),
  cte_situacao             varchar(1),
  cte_xml                  text,
  cte_log_erros            varchar(4000),
  cte_finalizado           integer NOT NULL DEFAULT 0
);
CREATE INDEX IF NOT EXISTS multicte_complementar_chave ON erp_ven.multicte_complementar (cte_chave_acesso);
