-- Trip monitoring of a load list (added to the table of the same name). status_monitoramento
-- holds digits for the REST providers (Trafegus: 1 inserted, 2 put into effect, 3 cancelled;
-- Pathfind: 1 loading confirmed, 2 release requested, 3 released; 0 not sent).
ALTER TABLE erp_ven.romaneio
  ADD COLUMN IF NOT EXISTS id_viagem_trafegus    varchar(30),   -- the trip's code at Trafegus
  ADD COLUMN IF NOT EXISTS polyline_roteirizador text;          -- the route planner's polyline of the trip
ALTER TABLE erp_ven.romaneio
  ADD COLUMN IF NOT EXISTS id_viagem_monitoramento varchar(40),  -- the invoiced trip's id at Ravex
  ADD COLUMN IF NOT EXISTS km_final                numeric;      -- estimated distance of the trip (km)
