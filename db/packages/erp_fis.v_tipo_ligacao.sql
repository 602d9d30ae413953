-- ERP_FIS.V_TIPO_LIGACAO and ERP_FIS.V_GRUPO_TENSAO: the connection types and voltage groups the
-- energy tab of the incoming-invoice editor offers.
CREATE OR REPLACE VIEW erp_fis.v_tipo_ligacao AS SELECT codigo, descricao FROM erp_fis.tipo_ligacao;
CREATE OR REPLACE VIEW erp_fis.v_grupo_tensao AS SELECT codigo, descricao FROM erp_fis.grupo_tensao;
