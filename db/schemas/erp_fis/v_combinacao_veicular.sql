-- Vehicle combination categories of a toll voucher of the MDF-e (categCombVeic).
CREATE OR REPLACE VIEW erp_fis.v_combinacao_veicular (codigo, descricao) AS
VALUES ('02'::varchar(2), 'Veículo Comercial 2 eixos'::varchar(60)), ('04', 'Veículo Comercial 3 eixos'),
       ('06', 'Veículo Comercial 4 eixos'), ('07', 'Veículo Comercial 5 eixos'), ('08', 'Veículo Comercial 6 eixos'),
       ('10', 'Veículo Comercial 7 eixos'), ('11', 'Veículo Comercial 8 eixos'), ('12', 'Veículo Comercial 9 eixos'),
       ('13', 'Veículo Comercial 10 eixos'), ('14', 'Veículo Comercial acima de 10 eixos');
