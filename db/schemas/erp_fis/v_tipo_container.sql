-- Container types (ISO 6346 size and type) of the service orders a stand-alone invoice carries.
CREATE OR REPLACE VIEW erp_fis.v_tipo_container (codigo, descricao) AS
VALUES ('20DV'::varchar(10), '20'' Dry Van'::varchar(60)), ('40DV', '40'' Dry Van'), ('40HC', '40'' High Cube'),
       ('20RF', '20'' Reefer'), ('40RF', '40'' Reefer'), ('40RH', '40'' Reefer High Cube');
