INSERT INTO erp_fis.empresa (codigo_empresa, razao_social, nome_fantasia, cnpj, inscricao_estadual,
                             ramo_atividade, sif)
VALUES (1, 'Frigorífico Demonstração Ltda', 'Frigo Demo', '11222333000181', '1234567890', 'FRIG', '0001')
ON CONFLICT (codigo_empresa) DO UPDATE SET razao_social = EXCLUDED.razao_social, nome_fantasia = EXCLUDED.nome_fantasia,
  cnpj = EXCLUDED.cnpj, inscricao_estadual = EXCLUDED.inscricao_estadual, ramo_atividade = EXCLUDED.ramo_atividade, sif = EXCLUDED.sif;
