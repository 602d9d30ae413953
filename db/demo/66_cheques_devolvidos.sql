-- Demo: return reasons of the clearing house and one cheque of client 6202 ("Rede Gaúcha de
-- Alimentos - Centro") returned for lack of funds, due next month: with the company's overdue
-- check switched on (erp_ven.parametros.valida_cliente_dev_romaneio = 1) putting that client's
-- orders on a load list asks about it.
INSERT INTO erp_fin.motivo_devolucao (codigo_motivo_devolucao, descricao) VALUES
  (11, 'Cheque sem fundos - 1ª apresentação'),
  (12, 'Cheque sem fundos - 2ª apresentação'),
  (13, 'Conta encerrada'),
  (14, 'Prática espúria'),
  (20, 'Folha de cheque cancelada por solicitação do correntista'),
  (21, 'Contra-ordem ou oposição ao pagamento'),
  (28, 'Contra-ordem por furto ou roubo'),
  (31, 'Erro formal')
ON CONFLICT (codigo_motivo_devolucao) DO NOTHING;

INSERT INTO erp_fin.cheque_pre (sequencial_cheque_pre, codigo_empresa, codigo_empresa_local, data, codigo_banco,
                                codigo_agencia, numero_conta, numero_cheque, valor, vencimento, vencimento_original,
                                codigo_cliente)
VALUES (nextval('erp_fin.sq_cheque_pre'), 1, 1, localtimestamp(0), '341', '0450', '123456', '000812', 1250.00,
        current_date + 30, current_date + 30, 6202);
INSERT INTO erp_fin.movimento_cheque_pre (id_movimento_cheque_pre, sequencial_cheque_pre, tipo, data,
                                          codigo_motivo_devolucao, usuario)
VALUES (nextval('erp_fin.sq_movimento_cheque_pre'), currval('erp_fin.sq_cheque_pre'), 2, localtimestamp(0), 11, 'ERP');
