-- The CT-e as the document writer and the console read it: the CT-e row with the environment of
-- its company's electronic-document service (1 production, 2 homologation; homologation when the
-- company has no parameters).
CREATE VIEW erp_fis.v_cte AS
  SELECT c.*, coalesce(p.identificacao_ambiente_nfe, 2) AS tipo_ambiente
    FROM erp_fis.cte c
    LEFT JOIN erp_nfe.parametros p ON p.codigo_empresa = c.codigo_empresa;
