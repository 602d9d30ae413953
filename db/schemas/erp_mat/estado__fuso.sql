-- The time zone of a state as the electronic documents write it ("-03:00"); the CT-e
-- cancellation event carries the issuing company's.
ALTER TABLE erp_mat.estado ADD COLUMN fuso_horario varchar(6);
