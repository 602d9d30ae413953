-- Stand-ins of the point of sale's formatting functions of the coupon documents.
-- FORMAT_VALOR_NFCE: a value with a point and the given number of decimals ('12.50'); null stays null.
CREATE FUNCTION erp_pdv.format_valor_nfce(p_valor numeric, p_decimais integer)
  RETURNS text
  LANGUAGE sql IMMUTABLE
AS $$
  SELECT round(p_valor, p_decimais)::text
$$;
-- FORMAT_DATE_NFCE: a date and time as the documents write it, with the Brasília offset
-- ('2026-03-10T08:00:00-03:00').
CREATE FUNCTION erp_pdv.format_date_nfce(p_data timestamp)
  RETURNS text
  LANGUAGE sql STABLE
AS $$
  SELECT erp_nfe.data_hora_nfe(p_data)
$$;
-- SO_NUMERO: the digits of a text ('' when none).
CREATE FUNCTION erp_pdv.so_numero(p_texto text)
  RETURNS text
  LANGUAGE sql IMMUTABLE
AS $$
  SELECT regexp_replace(coalesce(p_texto, ''), '[^0-9]', '', 'g')
$$;
-- DESCRICAO_SITUACAO: the name of a coupon situation.
CREATE FUNCTION erp_pdv.descricao_situacao(p_situacao varchar)
  RETURNS text
  LANGUAGE sql IMMUTABLE
AS $$
  SELECT CASE upper(p_situacao)
           WHEN 'D' THEN 'Em Digitação' WHEN 'P' THEN 'Em Processamento' WHEN 'A' THEN 'Autorizada'
           WHEN 'G' THEN 'Denegada' WHEN 'C' THEN 'Cancelada' WHEN 'B' THEN 'Não Transmitida'
           WHEN 'I' THEN 'Ignorada' WHEN 'R' THEN 'Em Digitação' ELSE p_situacao END
$$;
-- RETORNA_FORMA_PGTO_NFCE: the payment indicator of a coupon for the 3.10 layout: 0 cash when
-- every receipt is cash or card, else 1.
CREATE FUNCTION erp_pdv.retorna_forma_pgto_nfce(p_id_cupom numeric)
  RETURNS text
  LANGUAGE sql STABLE
AS $$
  SELECT CASE WHEN bool_and(fp.codigo_forma_pgto_sefaz IN ('01', '03', '04')) IS NOT FALSE THEN '0' ELSE '1' END
    FROM erp_pdv.cupom_recebimento r
    JOIN erp_pdv.forma_pagamento fp ON fp.id_forma_pagamento = r.id_forma_pagamento
   WHERE r.id_cupom = p_id_cupom
$$;
