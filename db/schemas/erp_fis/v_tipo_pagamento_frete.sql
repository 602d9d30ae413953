-- Kinds of freight payment of the MDF-e (indPag): 0 cash, 1 term.
CREATE OR REPLACE VIEW erp_fis.v_tipo_pagamento_frete (codigo, descricao) AS
VALUES (0, 'Pagamento a Vista'::varchar(60)), (1, 'Pagamento a Prazo');
