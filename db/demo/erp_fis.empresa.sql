INSERT INTO erp_fis.empresa (codigo_empresa, razao_social, nome_fantasia, cnpj, inscricao_estadual,
                             ramo_atividade, sif)
VALUES (1, 'Frigorífico Demonstração Ltda', 'Frigo Demo', '11222333000181', '1234567890', 'FRIG', '0001');
