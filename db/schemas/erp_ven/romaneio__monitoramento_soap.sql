-- The trip of a load list on the SOAP monitoring road (added to the table of the same name):
-- copies of the last request and answer, the send and the cancellation. status_monitoramento
-- holds letters on this road: 'P' pending (also when null), 'A' sent, 'C' cancelled, 'M' sent by hand.
ALTER TABLE erp_ven.romaneio
  ADD COLUMN IF NOT EXISTS possui_romaneio_transbordo  integer NOT NULL DEFAULT 0,  -- 1: the cargo travels on trans-shipment load lists
  ADD COLUMN IF NOT EXISTS xml_envio_monitoramento     text,
  ADD COLUMN IF NOT EXISTS xml_retorno_monitoramento   text,
  ADD COLUMN IF NOT EXISTS data_envio_monitoramento    timestamp(0),
  ADD COLUMN IF NOT EXISTS usuario_envio_monitoramento varchar(30),
  ADD COLUMN IF NOT EXISTS protocolo_envio_moni        integer,       -- the trip's id at the service
  ADD COLUMN IF NOT EXISTS data_cancelamento_moni      timestamp(0),
  ADD COLUMN IF NOT EXISTS usuario_cancelamento_moni   varchar(30);
