-- Billing parameters of the NF-e text file and of the web emitter (added to the table of the same
-- name): the folder the text file goes to, the web emitter's host and port, the conference print,
-- the emitter's process version, the DANFE form, whether freight and weights are shown, the ICMS
-- of the freight in the additional information and the decimals of weights.
ALTER TABLE erp_ven.parametros
  ADD COLUMN IF NOT EXISTS pasta_destino_nfe           varchar(250),
  ADD COLUMN IF NOT EXISTS ip_nfe                      varchar(100),
  ADD COLUMN IF NOT EXISTS porta_nfe                   integer,
  ADD COLUMN IF NOT EXISTS imprime_danfe_conferencia   integer DEFAULT 0,
  ADD COLUMN IF NOT EXISTS versao_processo_emissao_nfe varchar(20),
  ADD COLUMN IF NOT EXISTS formato_impressao_danfe     integer,
  ADD COLUMN IF NOT EXISTS exibe_valor_frete_nfe       integer DEFAULT 1,
  ADD COLUMN IF NOT EXISTS exibe_peso_nfe_saida        integer DEFAULT 1,
  ADD COLUMN IF NOT EXISTS exibe_peso_nfe_entrada      integer DEFAULT 1,
  ADD COLUMN IF NOT EXISTS imprime_icms_frete_nota     integer DEFAULT 0,
  ADD COLUMN IF NOT EXISTS casa_decimal_peso_nfe       integer DEFAULT 3;
