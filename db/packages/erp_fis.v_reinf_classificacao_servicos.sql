-- Stand-in of ERP_FIS.V_REINF_CLASSIFICACAO_SERVICOS: the service classifications of EFD-Reinf
-- (its table 06) that an incoming item's social-security retention names.
CREATE OR REPLACE VIEW erp_fis.v_reinf_classificacao_servicos AS
SELECT codigo, descricao FROM (VALUES
  (100000001, 'Limpeza, conservação ou zeladoria'), (100000002, 'Vigilância ou segurança'),
  (100000003, 'Construção civil'), (100000004, 'Serviços de natureza rural'), (100000005, 'Digitação'),
  (100000006, 'Preparação de dados para processamento'), (100000007, 'Acabamento'), (100000008, 'Embalagem'),
  (100000009, 'Acondicionamento'), (100000010, 'Cobrança'), (100000011, 'Coleta ou reciclagem de lixo ou de resíduos'),
  (100000012, 'Copa'), (100000013, 'Hotelaria'), (100000014, 'Corte e ligação de serviços públicos'),
  (100000015, 'Distribuição'), (100000016, 'Treinamento e ensino'), (100000017, 'Entrega de contas e de documentos'),
  (100000018, 'Ligação de medidores'), (100000019, 'Leitura de medidores'),
  (100000020, 'Manutenção de instalações, de máquinas ou de equipamentos')
) AS t(codigo, descricao);
