-- A value as the document service's tx2 text writes it in a "NAME=value" line (the client's
-- gerarTags does the same for the blocks it writes): the value's lines trimmed of blanks and
-- control characters and joined by one blank, the whole trimmed of them again and then of the
-- other white space (no-break space, the wide spaces, line and paragraph separators). Null stays
-- null: the field is not written. A value of one line whose ends are printable ASCII comes back as it is
-- (the common case, told apart without trimming).
--
-- Every line break (CR LF, CR or LF) with the blanks and control characters around it becomes one
-- blank, which is the lines trimmed and joined: an empty line between two breaks leaves the two
-- blanks of its breaks.
CREATE OR REPLACE FUNCTION erp_nfe.tx2_valor(p_valor text) RETURNS text
  LANGUAGE sql IMMUTABLE PARALLEL SAFE
AS $$
  SELECT CASE WHEN ascii(p_valor) BETWEEN 33 AND 127 AND ascii(right(p_valor, 1)) BETWEEN 33 AND 127
                   AND strpos(p_valor, E'\n') = 0 AND strpos(p_valor, E'\r') = 0
              THEN p_valor
              ELSE btrim(btrim(replace(regexp_replace(replace(replace(p_valor, E'\r\n', E'\n'), E'\r', E'\n'),
                                                      '[\x01-\x09\x0b-\x20]*\n[\x01-\x09\x0b-\x20]*', E'\n', 'g'),
                                       E'\n', ' '),
                               E'\x01\x02\x03\x04\x05\x06\x07\x08\x09\x0a\x0b\x0c\x0d\x0e\x0f\x10'
                               '\x11\x12\x13\x14\x15\x16\x17\x18\x19\x1a\x1b\x1c\x1d\x1e\x1f\x20'),
                         E'\x09\x0a\x0b\x0c\x0d\x20\u0085\u00a0\u1680\u2000\u2001\u2002\u2003\u2004\u2005\u2006'
                         '\u2007\u2008\u2009\u200a\u2028\u2029\u202f\u205f\u3000') END
$$;
