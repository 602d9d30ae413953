-- Demo: the issuers of the public supplier XML files (their CNPJ, name and state as the files
-- give them) as suppliers of the demo, so that the copies scripts/demo writes into
-- build/demo/xml-fornecedores, addressed to company 1, load in the XML import. Self-contained.
INSERT INTO erp_ven.entidade (id_entidade, nome, cpf_cnpj, tipo_entidade, uf) VALUES
  (8951, 'BARTHOLO TRANSPORTES RODOVIARIOS LTDA', '81450900000132', 'J', 'PR'),
  (8952, 'INVIOSEG SEGURANCA PRIVADA LTDA', '06145774000197', 'J', 'MT'),
  (8953, 'XXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXXX', '11111111111111', 'J', 'SP'),
  (8954, 'KERBER E CIA. LTDA.', '78408960000182', 'J', 'SC'),
  (8955, 'P J TOSTA TRANSPORTES ME', '24686092000173', 'J', 'MT'),
  (8956, 'FANTASMA TRANSPORTES LTDA', '92382301841312', 'J', 'SC'),
  (8957, 'KRON INSTRUMENTOS ELETRICOS LTDA', '60891033000109', 'J', 'SP'),
  (8958, 'ACME SA', '99984626000136', 'J', 'MG'),
  (8959, 'Nome do Remetente Ltda', '62013294000143', 'J', 'SP'),
  (8960, 'Plotag Sistemas e Suprimentos Ltda', '00822602000124', 'J', 'SP'),
  (8961, 'TESTE MOTOS LTDA', '99999999000191', 'J', 'CE'),
  (8962, 'Empresa Lucro Presumido Ltda', 'XT9CDVWJ000172', 'J', 'SP'),
  (8963, 'Fornos Ltda.', '75277525000178', 'J', 'SC'),
  (8964, 'Empresa Simples Nacional Ltda', '81583054000129', 'J', 'SP'),
  (8965, 'ALUMINIO SUL DESC RESID IND EIRELI', '99999999999999', 'J', 'SP'),
  (8966, 'Alimentos Ltda.', '34128745000152', 'J', 'SP'),
  (8967, 'EMPRESA TESTE LTDA', '00000000000000', 'J', 'SC'),
  (8968, 'Pedro Alvares Cabral', '16132130906082', 'J', 'SP')
ON CONFLICT (id_entidade) DO NOTHING;
INSERT INTO erp_mat.fornecedor (codigo_fornecedor, razao_social, tipo_pessoa, cgc, uf, situacao, id_entidade)
SELECT id_entidade, nome, 'J', cpf_cnpj, uf, 'A', id_entidade FROM erp_ven.entidade WHERE id_entidade BETWEEN 8951 AND 8968
ON CONFLICT (codigo_fornecedor) DO NOTHING;
