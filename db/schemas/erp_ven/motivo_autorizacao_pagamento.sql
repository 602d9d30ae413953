-- Reasons the card acquirer gives for an answer.
CREATE TABLE erp_ven.motivo_autorizacao_pagamento (
  codigo_resposta varchar(20) PRIMARY KEY,
  significado     varchar(500)
);
