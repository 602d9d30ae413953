-- Releases of payable titles whose due date is shorter than the company's minimum term, read by
-- the stand-in of ERP_FIN.PKG_TITULO_PAGAR.LIBERACAOVENCIMENTOPAGAR: one row per title number,
-- supplier and due date released for a user.
CREATE TABLE erp_fin.liberacao_vencimento_pagar (
  codigo_empresa    integer NOT NULL,
  codigo_fornecedor integer NOT NULL,
  numero_titulo     varchar(30) NOT NULL,
  usuario_liberado  varchar(30) NOT NULL,
  data_vencimento   timestamp(0) NOT NULL
);
