-- Route of an order at the monitoring provider (added to the table of the same name).
ALTER TABLE erp_ven.pedido
  ADD COLUMN IF NOT EXISTS rota_monitoramento_id  varchar(40),  -- route id (Pathfind idRoute)
  ADD COLUMN IF NOT EXISTS rota_monitoramento_poi varchar(40);  -- point of interest of the delivery
ALTER TABLE erp_ven.pedido
  ADD COLUMN IF NOT EXISTS id_entrega_monitoramento varchar(40);  -- the order's delivery (stop) at Ravex
