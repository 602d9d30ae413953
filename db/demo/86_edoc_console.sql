-- Demo: the document console. Company 1 issues electronic invoices (the billing desk's "eDoc"
-- opens the full console), offers two contingency reasons and two of the service's printers, and
-- its carrier 8001 is told by e-mail which invoices it carries (queued in erp.notificacao).
INSERT INTO erp_ven.parametros (codigo_empresa) VALUES (1) ON CONFLICT DO NOTHING;
UPDATE erp_ven.parametros SET utiliza_nfe = 1, nfe_tarja_cancelada = 1 WHERE codigo_empresa = 1;
INSERT INTO erp_nfe.parametros (codigo_empresa) VALUES (1) ON CONFLICT DO NOTHING;
UPDATE erp_nfe.parametros
   SET edoc_motivos_contingencia = 'Falha de comunicação com a SEFAZ; Indisponibilidade do serviço de autorização',
       impressoras_edoc = 'Expedicao-Laser; Faturamento-Laser', qtd_dias_notificacao = 30
 WHERE codigo_empresa = 1;
INSERT INTO erp.auto_texto (id_auto_texto, id_processo_notificacao, assunto, mensagem) VALUES
  (8001, NULL, 'Romaneio <sequencial_romaneio> - <razao_social_empresa>',
   'Prezados <razao_social_transportadora>,' || chr(13) || chr(10) ||
   'seguem as notas fiscais do romaneio <sequencial_romaneio>, veículo <placa_veiculo>:' || chr(13) || chr(10) ||
   '<lista_dados_notas>')
ON CONFLICT DO NOTHING;
INSERT INTO erp_ven.transportadora (sequencial_transportadora, razao_social, id_entidade, cgc, enviar_email_transportadora,
                                    id_auto_texto)
VALUES (8001, 'Frota Própria Frigo Demo', 8001, '11222333000181', 1, 8001)
ON CONFLICT (sequencial_transportadora) DO UPDATE SET
  razao_social = coalesce(EXCLUDED.razao_social, transportadora.razao_social),
  id_entidade = coalesce(EXCLUDED.id_entidade, transportadora.id_entidade),
  cgc = coalesce(EXCLUDED.cgc, transportadora.cgc),
  enviar_email_transportadora = coalesce(EXCLUDED.enviar_email_transportadora, transportadora.enviar_email_transportadora),
  id_auto_texto = coalesce(EXCLUDED.id_auto_texto, transportadora.id_auto_texto);
UPDATE erp_ven.transportadora SET enviar_email_transportadora = 1, id_auto_texto = 8001, id_entidade = 8001
 WHERE sequencial_transportadora = 8001;
