-- What removing an item of an incoming invoice takes with it. The item's batches, import
-- additions, assets, their locations and CIAP instalments live in tables other areas keep; each is
-- looked at only when this database has it (and its item column), so the caller can delete the
-- item and its dependants in one transaction whatever those areas have built.

-- How many printed batch labels and physical-reception adjustments the item has.
CREATE OR REPLACE FUNCTION erp_mat.pkg_item_entrada__pendencias_exclusao(p_item numeric,
    OUT etiquetas_impressas integer, OUT ajustes_recepcao integer)
LANGUAGE plpgsql STABLE AS $$
BEGIN
  etiquetas_impressas := 0;
  ajustes_recepcao := 0;
  IF EXISTS (SELECT 1 FROM information_schema.columns WHERE table_schema = 'erp_mat' AND table_name = 'lote_validade'
             AND column_name = 'etiqueta_impressa')
     AND EXISTS (SELECT 1 FROM information_schema.columns WHERE table_schema = 'erp_mat' AND table_name = 'lote_validade'
                 AND column_name = 'sequencial_item_entrada') THEN
    EXECUTE 'SELECT count(*) FROM erp_mat.lote_validade WHERE sequencial_item_entrada = $1 AND etiqueta_impressa = 1'
      INTO etiquetas_impressas USING p_item;
  END IF;
  IF to_regclass('erp_mat.conta_corrente_estoque_ajuste') IS NOT NULL THEN
    EXECUTE 'SELECT count(*) FROM erp_mat.conta_corrente_estoque_ajuste a JOIN erp_mat.item_entrada i
               ON i.codigo_material = a.codigo_material AND i.sequencial_nota_entrada = a.sequencial_nota_entrada
              WHERE i.sequencial_item_entrada = $1'
      INTO ajustes_recepcao USING p_item;
  END IF;
END $$;

-- Deletes the item's dependent rows (the caller deletes the item in the same transaction).
CREATE OR REPLACE FUNCTION erp_mat.pkg_item_entrada__exclui_dependentes(p_item numeric)
RETURNS void LANGUAGE plpgsql AS $$
DECLARE
  t text;
BEGIN
  FOREACH t IN ARRAY ARRAY['erp_mat.item_entrada_adicao', 'erp_mat.item_entrada_bem_ciap', 'erp_fis.localizacao_bem',
                           'erp_mat.item_entrada_bem', 'erp_fis.bem', 'erp_mat.conta_corrente_estoque_ajuste'] LOOP
    IF EXISTS (SELECT 1 FROM information_schema.columns
                WHERE table_schema = split_part(t, '.', 1) AND table_name = split_part(t, '.', 2)
                  AND column_name = 'sequencial_item_entrada') THEN
      EXECUTE format('DELETE FROM %s WHERE sequencial_item_entrada = $1', t) USING p_item;
    END IF;
  END LOOP;
  IF to_regclass('erp_mat.conta_corrente_estoque_ajuste') IS NOT NULL
     AND NOT EXISTS (SELECT 1 FROM information_schema.columns WHERE table_schema = 'erp_mat'
                      AND table_name = 'conta_corrente_estoque_ajuste' AND column_name = 'sequencial_item_entrada') THEN
    EXECUTE 'DELETE FROM erp_mat.conta_corrente_estoque_ajuste a USING erp_mat.item_entrada i
              WHERE i.sequencial_item_entrada = $1 AND a.codigo_material = i.codigo_material
                AND a.sequencial_nota_entrada = i.sequencial_nota_entrada' USING p_item;
  END IF;
END $$;
