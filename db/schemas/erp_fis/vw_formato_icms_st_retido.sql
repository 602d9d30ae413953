-- How the ICMS-ST of an incoming item was withheld when it gives no credit: 1 by the supplier as
-- substitute, 2 assessed when the goods entered the establishment.
CREATE OR REPLACE VIEW erp_fis.vw_formato_icms_st_retido (codigo, descricao) AS
VALUES (1, 'ICMS Retido por ST'::varchar(80)), (2, 'ICMS/ST Apurado no Momento da Entrada no Estabelecimento');
