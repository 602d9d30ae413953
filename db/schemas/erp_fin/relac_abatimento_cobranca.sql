-- The rebate instructions a collection return's settlement recorded, each with the receipt whose
-- discount it holds.
CREATE SEQUENCE erp_fin.sq_relac_abatimento_cobranca;
CREATE TABLE erp_fin.relac_abatimento_cobranca (
  id_relac_abatimento_cobranca bigint PRIMARY KEY,
  sequencial_instrucao_receber bigint NOT NULL,
  id_recebimento_titulo        bigint NOT NULL
);
CREATE INDEX relac_abatimento_cobranca_recebimento ON erp_fin.relac_abatimento_cobranca (id_recebimento_titulo);
