-- The electronic-document settings of the issuer that the NF-e text and the service client read
-- (added to the table of the same name).
ALTER TABLE erp_nfe.parametros
  ADD COLUMN IF NOT EXISTS edoc_delimitador       varchar(5),    -- field delimiter of the service's answers
  ADD COLUMN IF NOT EXISTS versao_xml             varchar(10),   -- NF-e layout: "4.00" (a "3" selects the 3.x layout)
  ADD COLUMN IF NOT EXISTS versao_procedimento    varchar(20),   -- verProc
  ADD COLUMN IF NOT EXISTS envia_hash_resp_tecnico integer DEFAULT 0,
  ADD COLUMN IF NOT EXISTS id_csrt_resp_tecnico   varchar(2),
  ADD COLUMN IF NOT EXISTS resp_tecnico_cnpj      varchar(14),
  ADD COLUMN IF NOT EXISTS resp_tecnico_contato   varchar(60),
  ADD COLUMN IF NOT EXISTS resp_tecnico_email     varchar(60),
  ADD COLUMN IF NOT EXISTS resp_tecnico_fone      varchar(14);
