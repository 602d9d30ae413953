-- The measure type the CT-e states for each unit code of its cargo.
CREATE VIEW erp_fis.v_cte_tipo_medida (unidade_medida, tipo_medida) AS
  VALUES ('00', 'M3'), ('01', 'PESO BRUTO'), ('02', 'PESO BRUTO'), ('03', 'UNIDADE'), ('04', 'LITROS'),
         ('05', 'MMBTU');
