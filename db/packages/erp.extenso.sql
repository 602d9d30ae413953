-- Stand-in of ERP.EXTENSO: an amount in reais written in words, in Portuguese
-- ("mil e duzentos reais e cinquenta centavos"); amounts up to the billions.
CREATE OR REPLACE FUNCTION erp.extenso__centena(p_numero integer) RETURNS varchar
  LANGUAGE plpgsql IMMUTABLE
AS $$
DECLARE
  unidades  varchar[] := ARRAY['um','dois','três','quatro','cinco','seis','sete','oito','nove','dez','onze','doze',
                               'treze','quatorze','quinze','dezesseis','dezessete','dezoito','dezenove'];
  dezenas   varchar[] := ARRAY['','vinte','trinta','quarenta','cinquenta','sessenta','setenta','oitenta','noventa'];
  centenas  varchar[] := ARRAY['cento','duzentos','trezentos','quatrocentos','quinhentos','seiscentos','setecentos',
                               'oitocentos','novecentos'];
  c integer := p_numero / 100;
  r integer := p_numero % 100;
  partes varchar[] := ARRAY[]::varchar[];
BEGIN
  IF p_numero = 0 THEN
    RETURN '';
  END IF;
  IF p_numero = 100 THEN
    RETURN 'cem';
  END IF;
  IF c > 0 THEN
    partes := partes || centenas[c];
  END IF;
  IF r >= 20 THEN
    partes := partes || dezenas[r / 10];
    IF r % 10 > 0 THEN
      partes := partes || unidades[r % 10];
    END IF;
  ELSIF r > 0 THEN
    partes := partes || unidades[r];
  END IF;
  RETURN array_to_string(partes, ' e ');
END $$;

CREATE OR REPLACE FUNCTION erp.extenso(p_valor numeric) RETURNS varchar
  LANGUAGE plpgsql IMMUTABLE
AS $$
DECLARE
  inteiro  bigint := trunc(abs(coalesce(p_valor, 0)));
  centavos integer := round((abs(coalesce(p_valor, 0)) - trunc(abs(coalesce(p_valor, 0)))) * 100);
  grupos   varchar[] := ARRAY['', 'mil', 'milhão', 'bilhão'];
  plurais  varchar[] := ARRAY['', 'mil', 'milhões', 'bilhões'];
  partes   varchar[] := ARRAY[]::varchar[];
  n bigint := inteiro;
  g integer := 1;
  trio integer;
  texto varchar;
  resultado varchar := '';
BEGIN
  WHILE n > 0 AND g <= 4 LOOP
    trio := n % 1000;
    IF trio > 0 THEN
      IF g = 1 THEN
        texto := erp.extenso__centena(trio);
      ELSIF g = 2 THEN
        texto := CASE WHEN trio = 1 THEN 'mil' ELSE erp.extenso__centena(trio) || ' mil' END;
      ELSE
        texto := erp.extenso__centena(trio) || ' ' || CASE WHEN trio = 1 THEN grupos[g] ELSE plurais[g] END;
      END IF;
      partes := texto || partes;
    END IF;
    n := n / 1000;
    g := g + 1;
  END LOOP;
  IF array_length(partes, 1) IS NOT NULL THEN
    -- "e" joins the last group when it is below one hundred or a round hundred.
    resultado := partes[1];
    FOR i IN 2 .. array_length(partes, 1) LOOP
      IF i = array_length(partes, 1) AND (inteiro % 1000 < 100 OR inteiro % 100 = 0) THEN
        resultado := resultado || ' e ' || partes[i];
      ELSE
        resultado := resultado || ' ' || partes[i];
      END IF;
    END LOOP;
    IF inteiro % 1000000 = 0 AND inteiro >= 1000000 THEN
      resultado := resultado || ' de';
    END IF;
    resultado := resultado || CASE WHEN inteiro = 1 THEN ' real' ELSE ' reais' END;
  END IF;
  IF centavos > 0 THEN
    resultado := resultado || CASE WHEN resultado = '' THEN '' ELSE ' e ' END || erp.extenso__centena(centavos)
                 || CASE WHEN centavos = 1 THEN ' centavo' ELSE ' centavos' END;
  END IF;
  RETURN resultado;
END $$;
