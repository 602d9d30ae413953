-- CT-e settings of the issuer's electronic-document parameters (added to the table of the same
-- name): the CT-e layout the service expects ("4.00": one CT-e per request; otherwise batches).
ALTER TABLE erp_nfe.parametros
  ADD COLUMN IF NOT EXISTS versao_cte_modal varchar(4) DEFAULT '3.00';
