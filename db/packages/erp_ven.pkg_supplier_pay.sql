-- Stand-in of ERP_VEN.PKG_SUPPLIER_PAY: the Supplier Pay credit service of orders whose customer's
-- credit is analysed by Supplier. The calls to the service live in the database; the stand-in
-- records on the invoice what was sent and refuses an invoice whose order has no Supplier
-- transaction, with the package's message.
CREATE FUNCTION erp_ven.pkg_supplier_pay__transacao(p_id_nota_fiscal bigint) RETURNS varchar
  LANGUAGE plpgsql AS $$
DECLARE
  v_transacao varchar;
BEGIN
  SELECT p.supplier_codigo_transacao INTO v_transacao
    FROM erp_mat.nota_saida n JOIN erp_ven.pedido p ON p.sequencial_pedido = n.sequencial_pedido
   WHERE n.id_nota_fiscal = p_id_nota_fiscal;
  IF v_transacao IS NULL THEN
    RAISE EXCEPTION 'ORA-20001: Pedido sem transação de pré-autorização na Supplier.';
  END IF;
  RETURN v_transacao;
END;
$$;

CREATE FUNCTION erp_ven.pkg_supplier_pay__revalidarpreautorizacao(p_id_nota_fiscal bigint) RETURNS void
  LANGUAGE plpgsql AS $$
BEGIN
  PERFORM erp_ven.pkg_supplier_pay__transacao(p_id_nota_fiscal);
END;
$$;

CREATE FUNCTION erp_ven.pkg_supplier_pay__enviarfaturamento(p_id_nota_fiscal bigint) RETURNS void
  LANGUAGE plpgsql AS $$
BEGIN
  PERFORM erp_ven.pkg_supplier_pay__transacao(p_id_nota_fiscal);
  UPDATE erp_mat.nota_saida SET supplier_pay_data_faturada = localtimestamp(0) WHERE id_nota_fiscal = p_id_nota_fiscal;
END;
$$;

CREATE FUNCTION erp_ven.pkg_supplier_pay__solicitarboletos(p_id_nota_fiscal bigint) RETURNS void
  LANGUAGE plpgsql AS $$
BEGIN
  PERFORM erp_ven.pkg_supplier_pay__transacao(p_id_nota_fiscal);
  UPDATE erp_mat.nota_saida SET supplier_pay_data_boletos = localtimestamp(0) WHERE id_nota_fiscal = p_id_nota_fiscal;
END;
$$;

CREATE FUNCTION erp_ven.pkg_supplier_pay__cancelarfaturamento(p_id_nota_fiscal bigint) RETURNS void
  LANGUAGE plpgsql AS $$
BEGIN
  PERFORM erp_ven.pkg_supplier_pay__transacao(p_id_nota_fiscal);
  UPDATE erp_mat.nota_saida SET supplier_pay_data_cancelada = localtimestamp(0) WHERE id_nota_fiscal = p_id_nota_fiscal;
END;
$$;
