-- Product data printed on sanitary certificates and transit guides.
ALTER TABLE erp_ven.produto
  ADD COLUMN IF NOT EXISTS descricao_certificado varchar(100),  -- description on the certificate
  ADD COLUMN IF NOT EXISTS especie_volume        varchar(20),   -- volume species of the product
  ADD COLUMN IF NOT EXISTS comestivel            integer;       -- 1 edible, 0 inedible (empty read as 0)
