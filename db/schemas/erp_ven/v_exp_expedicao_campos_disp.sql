-- The fields an expedition layout may use: the columns of the expedition data view with the
-- names the layouts show; and, over it, v_arquivo_expedicao.
CREATE OR REPLACE VIEW erp_ven.v_exp_expedicao_campos_disp AS
SELECT campo, descricao, permite_edicao
  FROM (VALUES ('NUMERO_NOTA', 'Numero Nota', 0), ('SERIE', 'Serie', 0), ('DATA_EMISSAO', 'Data Emissao', 0),
               ('HORA_SAIDA', 'HORA Saida', 0), ('CODIGO_PRODUTO', 'Codigo Produto', 0),
               ('DESCRICAO_PRODUTO', 'Descricao Produto', 0), ('NUMERO_CAIXA', 'Numero Caixa', 0),
               ('PESO_CAIXA', 'Peso Caixa', 0), ('DATA_PRODUCAO', 'Data Producao', 0), ('QUANTIDADE', 'Quantidade', 0),
               ('VALOR_UNITARIO', 'Valor Unitario', 0), ('TEXTO_FIXO', 'Texto Fixo', 1), ('ZEROS', 'Zeros', 1))
       AS c (campo, descricao, permite_edicao);
-- The fields of each expedition layout with the names of the available fields, in order.
CREATE OR REPLACE VIEW erp_ven.v_arquivo_expedicao AS
SELECT c.id_layout_arquivo_exp_rec, c.campo, d.descricao, c.formato, c.ordem
  FROM erp_ven.layout_exp_rec_campos c
  JOIN erp_ven.v_exp_expedicao_campos_disp d ON d.campo = c.campo;
