-- Cancelled settlements of receivable titles: when each was cancelled and by whom, the day and the
-- amount of the settlement.
CREATE VIEW erp_fin.v_cancelamento_tit_receber AS
SELECT h.id_historico_cancelamento_liquida, h.id_documento AS sequencial_titulo_receber, t.numero_titulo AS titulo,
       h.data_criacao AS cancelamento, h.usuario, h.data AS baixa, h.valor
  FROM erp_fin.historico_cancelamento_liquida h
  JOIN erp_fin.titulo_receber t ON t.sequencial_titulo_receber = h.id_documento
 WHERE h.tipo = 'R';
