-- Company 1, the demo's issuer: its address and tax data are those its NF-e, NFS-e and boletos carry.
-- A meat packer that slaughters and processes: an industrial establishment.
INSERT INTO erp_fis.empresa (codigo_empresa, razao_social, nome_fantasia, cnpj, inscricao_estadual, ramo_atividade, sif,
                             uf, cidade, endereco, numero, bairro, cep, fone, codigo_municipio_ibge, regime_tributario,
                             tipo_pessoa, inscricao_municipal, email_financeiro, estabelecimento_industrial)
VALUES (1, 'Frigorífico Demonstração Ltda', 'Frigo Demo', '11222333000181', '1234567897', 'FRIG', '0001',
        'RS', 'Porto Alegre', 'Avenida das Industrias', '1500', 'Distrito Industrial', '91000-000', '(51) 3333-4444',
        '4314902', 3, 'J', '5551234', 'financeiro@frigodemo.com.br', 1)
ON CONFLICT (codigo_empresa) DO UPDATE SET razao_social = EXCLUDED.razao_social, nome_fantasia = EXCLUDED.nome_fantasia,
  cnpj = EXCLUDED.cnpj, inscricao_estadual = EXCLUDED.inscricao_estadual, ramo_atividade = EXCLUDED.ramo_atividade,
  sif = EXCLUDED.sif, uf = EXCLUDED.uf, cidade = EXCLUDED.cidade, endereco = EXCLUDED.endereco, numero = EXCLUDED.numero,
  bairro = EXCLUDED.bairro, cep = EXCLUDED.cep, fone = EXCLUDED.fone, codigo_municipio_ibge = EXCLUDED.codigo_municipio_ibge,
  regime_tributario = EXCLUDED.regime_tributario, tipo_pessoa = EXCLUDED.tipo_pessoa,
  inscricao_municipal = EXCLUDED.inscricao_municipal, email_financeiro = EXCLUDED.email_financeiro,
  estabelecimento_industrial = EXCLUDED.estabelecimento_industrial;
