-- Stand-ins of ERP_FIS.V_REINF_TIPO_PROCESSO and ERP_FIS.V_REINF_INDICATIVO_SUSPENSAO: the kinds of
-- process and the indicators of the suspension of a contribution of EFD-Reinf.
CREATE OR REPLACE VIEW erp_fis.v_reinf_tipo_processo AS
SELECT codigo, descricao FROM (VALUES (1, 'Administrativo'), (2, 'Judicial')) AS t(codigo, descricao);
CREATE OR REPLACE VIEW erp_fis.v_reinf_indicativo_suspensao AS
SELECT codigo, descricao FROM (VALUES
  ('01', 'Liminar em Mandado de Segurança'), ('02', 'Depósito Judicial do Montante Integral'),
  ('03', 'Depósito Administrativo do Montante Integral'), ('04', 'Antecipação de Tutela'),
  ('05', 'Liminar em Medida Cautelar'), ('08', 'Sentença em Mandado de Segurança Favorável ao Contribuinte'),
  ('09', 'Sentença em Ação Ordinária Favorável ao Contribuinte e Confirmada pelo TRF'),
  ('10', 'Acórdão do TRF Favorável ao Contribuinte'), ('11', 'Acórdão do STJ em Recurso Especial Favorável ao Contribuinte'),
  ('12', 'Acórdão do STF em Recurso Extraordinário Favorável ao Contribuinte'),
  ('13', 'Sentença 1ª instância não transitada em julgado com efeito suspensivo'),
  ('90', 'Decisão Definitiva a favor do contribuinte'), ('92', 'Sem suspensão da exigibilidade')
) AS t(codigo, descricao);
