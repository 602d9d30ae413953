-- Cargo types of the MDF-e (tpCarga).
CREATE OR REPLACE VIEW erp_fis.v_tipo_carga (codigo, descricao) AS
VALUES ('01'::varchar(2), 'Granel sólido'::varchar(60)), ('02', 'Granel líquido'), ('03', 'Frigorificada'),
       ('04', 'Conteinerizada'), ('05', 'Carga Geral'), ('06', 'Neogranel'), ('07', 'Perigosa (granel sólido)'),
       ('08', 'Perigosa (granel líquido)'), ('09', 'Perigosa (carga frigorificada)'), ('10', 'Perigosa (conteinerizada)'),
       ('11', 'Perigosa (carga geral)');
