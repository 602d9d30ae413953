-- Demo: the address and tax data company 1 issues its NF-e with (after the company itself).
UPDATE erp_fis.empresa
   SET uf = coalesce(uf, 'RS'), cidade = coalesce(cidade, 'Porto Alegre'),
       endereco = coalesce(endereco, 'Avenida das Industrias'), numero = coalesce(numero, '1500'),
       bairro = coalesce(bairro, 'Distrito Industrial'), cep = coalesce(cep, '91000-000'),
       fone = coalesce(fone, '(51) 3333-4444'), codigo_municipio_ibge = coalesce(codigo_municipio_ibge, '4314902'),
       regime_tributario = 3, tipo_pessoa = 'J'
 WHERE codigo_empresa = 1;
