-- Electronic-payment batches with their company, paying account and bank: the batch row the
-- remittance writers read.
CREATE VIEW erp_fin.v_pagamento_eletronico AS
SELECT p.sequencial_pagamento,
       p.numero_pagamento,
       p.codigo_empresa,
       e.razao_social AS razao_social_empresa,
       p.sequencial_conta_corrente,
       c.codigo_banco,
       b.leiaute_pagfor,
       p.data_pagamento,
       p.situacao,
       p.nome_arquivo,
       p.remessa_pix
  FROM erp_fin.pagamento_eletronico p
  JOIN erp_fis.empresa e ON e.codigo_empresa = p.codigo_empresa
  JOIN erp_fin.conta_corrente c ON c.sequencial_conta_corrente = p.sequencial_conta_corrente
  JOIN erp_fin.banco b ON b.codigo_banco = c.codigo_banco;
