-- The number under which the invoice's signed stub came back from the delivery (empty: pending).
ALTER TABLE erp_mat.nota_saida ADD COLUMN IF NOT EXISTS numero_canhoto_devolvido varchar(20);
