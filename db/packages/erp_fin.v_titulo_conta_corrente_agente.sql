-- The agents' commission entries of each receivable title: the entries of the orders the title
-- came from, with the payable title that released them.
CREATE VIEW erp_fin.v_titulo_conta_corrente_agente AS
SELECT r.sequencial_titulo_receber, c.id_conta_corrente_agente, t.codigo_empresa, c.data_criacao,
       c.data AS data_liberacao,
       CASE WHEN c.sequencial_titulo_liberacao IS NULL THEN 'Pendente' ELSE 'Liberado' END AS situacao,
       c.id_especie_comissao, e.nome AS especie_comissao, c.documento, c.valor_base, c.aliquota_comissao,
       c.valor AS valor_comissao, c.tipo_liberacao AS tipo, c.operacao, c.sequencial_pedido,
       c.sequencial_titulo_liberacao AS sequencial_titulo_pagar, tp.data_emissao AS emissao_titulo_pagar,
       tp.data_vencimento AS vencimento_titulo_pagar, c.codigo_representante, rp.razao_social AS nome_representante
  FROM erp_fin.conta_corrente_agente c
  JOIN (SELECT DISTINCT sequencial_titulo_receber, sequencial_pedido FROM erp_fin.relacionamento_titulo_receber
         WHERE sequencial_pedido IS NOT NULL) r ON r.sequencial_pedido = c.sequencial_pedido
  JOIN erp_fin.titulo_receber t ON t.sequencial_titulo_receber = r.sequencial_titulo_receber
  LEFT JOIN erp_fin.especie_comissao e ON e.id_especie_comissao = c.id_especie_comissao
  LEFT JOIN erp_fin.titulo_pagar tp ON tp.sequencial_titulo_pagar = c.sequencial_titulo_liberacao
  LEFT JOIN erp_fin.representante rp ON rp.codigo_representante = c.codigo_representante;
