-- The part of an advance or contract title an incoming invoice uses. Linking the title to an
-- invoice (its SEQUENCIAL_NOTA_ENTRADA set) records the part: what is still open of the title, at
-- most what the invoice still has to pay; unlinking it removes the part.
CREATE FUNCTION erp_fin.titulo_pagar__vencimentos_nota() RETURNS trigger
  LANGUAGE plpgsql
AS $$
DECLARE
  v_aberto numeric;
  v_falta  numeric;
BEGIN
  IF coalesce(NEW.origem, 'M') NOT IN ('A', 'T') THEN
    RETURN NEW;
  END IF;
  IF OLD.sequencial_nota_entrada IS NOT NULL
     AND OLD.sequencial_nota_entrada IS DISTINCT FROM NEW.sequencial_nota_entrada THEN
    DELETE FROM erp_mat.vencimentos_nota
     WHERE sequencial_nota_entrada = OLD.sequencial_nota_entrada AND sequencial_titulo_pagar = NEW.sequencial_titulo_pagar;
  END IF;
  IF NEW.sequencial_nota_entrada IS NOT NULL
     AND NEW.sequencial_nota_entrada IS DISTINCT FROM OLD.sequencial_nota_entrada
     AND NOT EXISTS (SELECT 1 FROM erp_mat.vencimentos_nota
                      WHERE sequencial_nota_entrada = NEW.sequencial_nota_entrada
                        AND sequencial_titulo_pagar = NEW.sequencial_titulo_pagar) THEN
    SELECT coalesce(NEW.valor, 0) - coalesce(sum(vn.valor_pago), 0) INTO v_aberto
      FROM erp_mat.vencimentos_nota vn WHERE vn.sequencial_titulo_pagar = NEW.sequencial_titulo_pagar;
    SELECT coalesce(n.valor_total, 0)
           - coalesce((SELECT sum(vn.valor_pago) FROM erp_mat.vencimentos_nota vn
                        WHERE vn.sequencial_nota_entrada = n.sequencial_nota_entrada), 0)
      INTO v_falta
      FROM erp_mat.nota_entrada n WHERE n.sequencial_nota_entrada = NEW.sequencial_nota_entrada;
    IF least(v_aberto, coalesce(v_falta, 0)) > 0 THEN
      INSERT INTO erp_mat.vencimentos_nota (sequencial_nota_entrada, sequencial_titulo_pagar, codigo_fornecedor,
                                            data_vencimento, valor, valor_pago)
      VALUES (NEW.sequencial_nota_entrada, NEW.sequencial_titulo_pagar, NEW.codigo_fornecedor, NEW.data_vencimento,
              NEW.valor, least(v_aberto, v_falta));
    END IF;
  END IF;
  RETURN NEW;
END
$$;

CREATE TRIGGER titulo_pagar__vencimentos_nota
  AFTER UPDATE OF sequencial_nota_entrada ON erp_fin.titulo_pagar
  FOR EACH ROW EXECUTE FUNCTION erp_fin.titulo_pagar__vencimentos_nota();
