-- A date-time of the server's wall clock (a timestamp without zone, as the documents keep them) as
-- the NF-e, NFC-e, MDF-e and their events write it: YYYY-MM-DDThh:mm:ss and the server's offset
-- from UTC at that time. The authority's schema (TDateTimeUTC) takes only whole-hour offsets from
-- -11:00 to +12:00; a server in a zone outside them (+05:30, +13:00, -12:00, ...) has the same
-- instant written on Brasília's clock (-03:00). Null for null.
CREATE OR REPLACE FUNCTION erp_nfe.data_hora_nfe(p_data timestamp)
  RETURNS text
  LANGUAGE sql STABLE
AS $$
  SELECT CASE WHEN p_data IS NULL THEN NULL
              WHEN extract(timezone FROM p_data::timestamptz) BETWEEN -11 * 3600 AND 12 * 3600
                   AND extract(timezone FROM p_data::timestamptz)::integer % 3600 = 0
                THEN to_char(p_data::timestamptz, 'YYYY-MM-DD"T"HH24:MI:SSTZH:TZM')
              ELSE to_char(p_data::timestamptz AT TIME ZONE INTERVAL '-03:00', 'YYYY-MM-DD"T"HH24:MI:SS') || '-03:00' END
$$;
