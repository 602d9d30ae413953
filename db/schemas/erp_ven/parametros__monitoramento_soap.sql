-- The SOAP monitoring road of a company (added to the table of the same name): the service's
-- address and login, the cancellation code and the trip fields sent with every trip.
ALTER TABLE erp_ven.parametros
  ADD COLUMN IF NOT EXISTS web_service_url     varchar(200),
  ADD COLUMN IF NOT EXISTS web_service_usuario varchar(60),
  ADD COLUMN IF NOT EXISTS web_service_senha   varchar(60),
  ADD COLUMN IF NOT EXISTS codigo_cancelamento varchar(20),
  ADD COLUMN IF NOT EXISTS temperatura_minima  integer,
  ADD COLUMN IF NOT EXISTS temperatura_maxima  integer,
  ADD COLUMN IF NOT EXISTS tipo_monitoramento  varchar(20);
