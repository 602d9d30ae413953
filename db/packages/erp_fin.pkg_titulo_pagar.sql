-- Stand-in of ERP_FIN.PKG_TITULO_PAGAR, as far as the libraries call it.

-- LiberacaoVencimentoPagar: 1 when the title (company, supplier, number) has a release of its
-- due date for the user, 0 otherwise.
CREATE FUNCTION erp_fin.pkg_titulo_pagar__liberacaovencimentopagar(
    p_codigo_empresa numeric, p_codigo_fornecedor numeric, p_numero_titulo varchar,
    p_usuario_liberado varchar, p_data_vencimento timestamp) RETURNS integer
  LANGUAGE sql STABLE
AS $$
  SELECT CASE WHEN EXISTS (
           SELECT 1 FROM erp_fin.liberacao_vencimento_pagar l
            WHERE l.codigo_empresa = p_codigo_empresa
              AND l.codigo_fornecedor = p_codigo_fornecedor
              AND l.numero_titulo = p_numero_titulo
              AND upper(l.usuario_liberado) = upper(p_usuario_liberado)
              AND date_trunc('day', l.data_vencimento) = date_trunc('day', p_data_vencimento))
         THEN 1 ELSE 0 END
$$;

-- VALOR_ATUALIZADO: the amount to pay for the title on a date (the database side of the
-- editor's net value): face value less rebate, plus fine and daily interest after the first due
-- date (a Saturday or Sunday due date paid on the next Monday is on time), plus fixed interest,
-- less the discount up to its limit date and the daily discount before the due date, plus the
-- boleto fee. A title without a first due date carries no fine and no interest. A settled title
-- is worth 0; a title not stored gives NULL.
CREATE FUNCTION erp_fin.pkg_titulo_pagar__valor_atualizado(p_titulo numeric, p_data timestamp)
  RETURNS numeric
  LANGUAGE plpgsql STABLE
AS $$
DECLARE
  t erp_fin.titulo_pagar%ROWTYPE;
  hoje date := p_data::date;
  ref date;
  base numeric; multa numeric := 0; mora numeric := 0; juros numeric := 0;
  desconto numeric := 0; diario numeric := 0;
BEGIN
  SELECT * INTO t FROM erp_fin.titulo_pagar WHERE sequencial_titulo_pagar = p_titulo;
  IF NOT FOUND THEN RETURN NULL; END IF;
  IF t.data_baixa IS NOT NULL THEN RETURN 0; END IF;
  base := t.valor;
  IF coalesce(t.abatimento, 0) > 0 THEN base := base - t.abatimento; END IF;
  IF t.data_vencimento_original IS NOT NULL THEN
    ref := t.data_vencimento_original::date;
    IF extract(isodow FROM hoje) = 1 AND extract(isodow FROM ref) = 6 THEN ref := ref + 2; END IF;
    IF extract(isodow FROM hoje) = 1 AND extract(isodow FROM ref) = 7 THEN ref := ref + 1; END IF;
    IF hoje > ref AND coalesce(t.multa, 0) > 0 THEN multa := t.multa; END IF;
    IF hoje > ref AND coalesce(t.valor_mora_diaria, 0) > 0 THEN mora := t.valor_mora_diaria * (hoje - ref); END IF;
    IF t.data_vencimento_original::date > hoje AND coalesce(t.desconto_diario, 0) > 0 THEN
      diario := t.desconto_diario * (t.data_vencimento_original::date - hoje);
    END IF;
  END IF;
  IF coalesce(t.valor_juros, 0) > 0 THEN juros := t.valor_juros; END IF;
  IF t.data_desconto IS NOT NULL AND t.data_desconto::date >= hoje AND coalesce(t.desconto, 0) > 0 THEN
    desconto := CASE WHEN t.tipo_desconto = 'V' THEN t.desconto ELSE t.desconto / 100 * t.valor END;
  END IF;
  base := base + multa + mora + juros;
  IF coalesce(t.abatimento, 0) <= 0 THEN
    base := base - desconto - diario;
  ELSIF desconto > 0 THEN
    base := base - desconto;
  ELSE
    base := base - diario;
  END IF;
  RETURN round(base + coalesce(t.taxa_boleto, 0), 2);
END $$;

-- VALOR_LIQUIDADO: the amount settled on the title up to a date, in the given index: the paid
-- value of a title settled on or before the date, else 0.
CREATE FUNCTION erp_fin.pkg_titulo_pagar__valor_liquidado(p_titulo numeric, p_data timestamp,
                                                         p_indice numeric) RETURNS numeric
  LANGUAGE sql STABLE
AS $$
  SELECT coalesce(CASE WHEN t.data_baixa IS NOT NULL AND t.data_baixa::date <= p_data::date
                       THEN coalesce(t.valor_pago, t.valor) END, 0)
    FROM erp_fin.titulo_pagar t WHERE t.sequencial_titulo_pagar = p_titulo
$$;

-- VALOR_ABERTO: what is still to pay on a date: 0 for a settled title, else the updated value.
CREATE FUNCTION erp_fin.pkg_titulo_pagar__valor_aberto(p_titulo numeric, p_data timestamp)
  RETURNS numeric
  LANGUAGE sql STABLE
AS $$ SELECT erp_fin.pkg_titulo_pagar__valor_atualizado(p_titulo, p_data) $$;

-- DESCRICAO_TITULO: the party of a payable title (the favoured party when there is one).
CREATE FUNCTION erp_fin.descricao_titulo(p_titulo numeric) RETURNS varchar
  LANGUAGE sql STABLE
AS $$
  SELECT coalesce(fav.razao_social, t.razao_social_favorecido, f.razao_social)
    FROM erp_fin.titulo_pagar t
    LEFT JOIN erp_mat.fornecedor f ON f.codigo_fornecedor = t.codigo_fornecedor
    LEFT JOIN erp_mat.fornecedor fav ON fav.codigo_fornecedor = nullif(t.codigo_favorecido, 0)
   WHERE t.sequencial_titulo_pagar = p_titulo
$$;
