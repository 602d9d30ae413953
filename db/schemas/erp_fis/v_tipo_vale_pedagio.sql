-- Kinds of toll voucher of the MDF-e (tpValePed).
CREATE OR REPLACE VIEW erp_fis.v_tipo_vale_pedagio (codigo, descricao) AS
VALUES ('01'::varchar(2), 'TAG'::varchar(60)), ('02', 'Cupom'), ('03', 'Cartão'), ('04', 'Leitura de placa');
