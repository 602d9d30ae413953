-- Stand-in of the asset routines of ERP_MAT.PKG_ITEM_ENTRADA: an incoming item under asset
-- control becomes one asset (erp_fis.bem) per unit, numbered from its initial code, each unit with
-- its row of erp_mat.item_entrada_bem (serial number and plate). The caller runs them in the
-- transaction that stores the item, so the assets and the item are written together or not at all.

-- GERA_ITEM_ENTRADA_BEM: the item's unit rows brought in line with its stock quantity (whole units;
-- rows beyond it removed from the last).
CREATE OR REPLACE FUNCTION erp_mat.pkg_item_entrada__gera_item_entrada_bem(p_sequencial_item_entrada numeric,
                                                                           p_quantidade_new numeric)
RETURNS void LANGUAGE plpgsql AS $$
DECLARE
  v_alvo integer := greatest(floor(coalesce(p_quantidade_new, 0)), 0);
  v_tem  integer;
BEGIN
  SELECT count(*) INTO v_tem FROM erp_mat.item_entrada_bem WHERE sequencial_item_entrada = p_sequencial_item_entrada;
  IF v_tem < v_alvo THEN
    INSERT INTO erp_mat.item_entrada_bem (sequencial_item_entrada)
    SELECT p_sequencial_item_entrada FROM generate_series(1, v_alvo - v_tem);
  ELSIF v_tem > v_alvo THEN
    DELETE FROM erp_mat.item_entrada_bem
     WHERE id_item_entrada_bem IN (SELECT id_item_entrada_bem FROM erp_mat.item_entrada_bem
                                    WHERE sequencial_item_entrada = p_sequencial_item_entrada
                                    ORDER BY id_item_entrada_bem DESC LIMIT v_tem - v_alvo);
  END IF;
END $$;

-- EXCLUIR_BEM: the item's assets removed (their unit rows stay, without asset).
CREATE OR REPLACE FUNCTION erp_mat.pkg_item_entrada__excluir_bem(p_sequencial_item_entrada numeric)
RETURNS void LANGUAGE plpgsql AS $$
BEGIN
  UPDATE erp_mat.item_entrada_bem SET id_bem = NULL WHERE sequencial_item_entrada = p_sequencial_item_entrada;
  DELETE FROM erp_fis.bem WHERE sequencial_item_entrada = p_sequencial_item_entrada;
END $$;

-- The next asset code over all companies: 1 for the first, else the highest plus 1.
CREATE OR REPLACE FUNCTION erp_mat.pkg_item_entrada__proximo_codigo_bem()
RETURNS integer LANGUAGE sql STABLE AS $$
  SELECT coalesce(max(codigo_bem::numeric)::integer, 0) + 1 FROM erp_fis.bem WHERE codigo_bem ~ '^[0-9]+$'
$$;

-- INCLUIR_BEM: one asset per unit of the item (quantidade, whole units), the first with the initial
-- code and the next ones with the following codes (a code another item already uses is passed
-- over), each with the item's asset data and the unit value as acquisition value, and tied in order
-- to the item's unit rows.
CREATE OR REPLACE FUNCTION erp_mat.pkg_item_entrada__incluir_bem(
    p_sequencial_nota_entrada numeric, p_quantidade numeric, p_sequencial_item_entrada numeric,
    p_descricao_bem varchar, p_complemento_bem varchar, p_id_categoria_bem numeric, p_id_marca_bem numeric,
    p_id_modelo_bem numeric, p_valor_total numeric, p_valor_base_depreciacao_bem numeric, p_vida_util_bem numeric,
    p_taxa_depreciacao_bem numeric, p_valor_depreciacao_acumulada numeric, p_codigo_objeto_custo_bem numeric,
    p_id_local_bem numeric, p_responsavel_bem varchar, p_id_bem numeric, p_observacao_local_bem varchar,
    p_codigo_bem_inicial numeric, p_valor_base_ciap numeric, p_credita_pis numeric, p_aliquota_pis numeric,
    p_credita_cofins numeric, p_aliquota_cofins numeric, p_id_agregado numeric, p_numero_parcela_ciap_bem numeric,
    p_valor_original_ciap_bem numeric)
RETURNS void LANGUAGE plpgsql AS $$
DECLARE
  v_empresa integer;
  v_codigo  integer := coalesce(p_codigo_bem_inicial, erp_mat.pkg_item_entrada__proximo_codigo_bem())::integer;
  v_id      integer;
  v_unidade record;
  v_n       integer := greatest(floor(coalesce(p_quantidade, 0)), 0);
  k         integer := 0;
BEGIN
  SELECT codigo_empresa INTO v_empresa FROM erp_mat.nota_entrada WHERE sequencial_nota_entrada = p_sequencial_nota_entrada;
  PERFORM erp_mat.pkg_item_entrada__gera_item_entrada_bem(p_sequencial_item_entrada, v_n);
  FOR v_unidade IN SELECT id_item_entrada_bem FROM erp_mat.item_entrada_bem
                    WHERE sequencial_item_entrada = p_sequencial_item_entrada ORDER BY id_item_entrada_bem LOOP
    k := k + 1;
    EXIT WHEN k > v_n;
    WHILE EXISTS (SELECT 1 FROM erp_fis.bem WHERE codigo_bem = v_codigo::text
                             AND coalesce(sequencial_item_entrada, -1) <> p_sequencial_item_entrada) LOOP
      v_codigo := v_codigo + 1;
    END LOOP;
    v_id := nextval('erp_fis.sq_bem');
    INSERT INTO erp_fis.bem (id_bem, codigo_bem, descricao, codigo_empresa, sequencial_item_entrada, complemento, id_categoria,
                             id_marca_bem, id_modelo_bem, valor_aquisicao, valor_base_depreciacao, vida_util, taxa_depreciacao,
                             valor_depreciacao_acumulada, codigo_objeto_custo, id_local, responsavel, observacao_local,
                             valor_base_ciap, credita_pis, aliquota_pis, credita_cofins, aliquota_cofins, numero_parcela_ciap,
                             valor_original_ciap, id_agregado)
    VALUES (v_id, v_codigo::text, p_descricao_bem, v_empresa, p_sequencial_item_entrada, p_complemento_bem, p_id_categoria_bem,
            p_id_marca_bem, p_id_modelo_bem, p_valor_total, p_valor_base_depreciacao_bem, p_vida_util_bem,
            p_taxa_depreciacao_bem, p_valor_depreciacao_acumulada, p_codigo_objeto_custo_bem, p_id_local_bem,
            p_responsavel_bem, p_observacao_local_bem, p_valor_base_ciap, p_credita_pis, p_aliquota_pis, p_credita_cofins,
            p_aliquota_cofins, p_numero_parcela_ciap_bem, p_valor_original_ciap_bem, p_id_agregado);
    UPDATE erp_mat.item_entrada_bem SET id_bem = v_id WHERE id_item_entrada_bem = v_unidade.id_item_entrada_bem;
    v_codigo := v_codigo + 1;
  END LOOP;
END $$;
