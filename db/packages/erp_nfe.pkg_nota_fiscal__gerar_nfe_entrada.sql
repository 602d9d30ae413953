-- The electronic document of an own incoming invoice: the entry NF-e a company issues for goods it
-- receives from a sender who issues none, the rural producer who sells it cattle above all.
-- erp_mat.nota_entrada becomes erp_nfe.nota_fiscal of direction 0 (entry) —
-- the issuer's company, number, series and species of the invoice, the sender (the supplier, its
-- rural property giving the address and the producer's registration) as the counterparty, the
-- carrier, plate, volumes and weights of the invoice, the totals summed from the items — and its
-- items become erp_nfe.item_nota with their own fiscal data. The items are read, by the origin,
-- through erp_nfe.v_item_nota_entrada: 'ES' the invoice's own items (erp_mat.item_entrada), and
-- for a cattle entry 'FEA' its species items (erp_pec.item_especie_nota), 'FEM' its description
-- lines (erp_pec.item_descricao_nota), 'FE' both. A cattle entry's document is always the whole
-- entry: asked for as 'FEA' or 'FEM', or handed over by the incoming list (which hands every own
-- invoice over as 'ES') without items of its own, it takes every cattle item the invoice has,
-- whatever origin a document built before kept. A document whose items do not make the
-- invoice's total (vNF the sum of its parts) is refused, never built as a part of it. An item
-- without its ICMS tax situation, or without its fiscal operation, stops the document with a
-- message naming the item: never declared untaxed by default. A new document is in typing ('D'),
-- its key computed as the outgoing ones are (with a code drawn at random), and the invoice points
-- at it (nota_entrada.id_nota_fiscal); one that exists is rebuilt in place (id, situation,
-- emission form and code kept, the key computed again from the rebuilt fields) unless it was
-- already authorised, cancelled or denied, was sent and has no answer yet (processing, but for an
-- EPEC contingency's, rebuilt under its key), or is not this invoice's. A cancelled invoice gets
-- no document. Its means of payment are the purchase's (erp_nfe.meio_pagamento_nota_entrada):
-- "Sem pagamento" (90) without payable titles. An optional text field is written null, never empty.
CREATE OR REPLACE FUNCTION erp_nfe.pkg_nota_fiscal__gerar_nfe_entrada(p_sequencial_nota bigint, p_origem varchar)
  RETURNS void
  LANGUAGE plpgsql
AS $$
DECLARE
  v_ne      erp_mat.nota_entrada%ROWTYPE;
  v_id      bigint;
  v_sit     varchar(1);
  v_seq     bigint;
  v_forma   integer;
  v_tipo    integer;
  v_novo    boolean;
  v_modelo  varchar(4);
  v_cnf     bigint;
  v_item    record;
  v_origem  varchar(3) := p_origem;
  v_orig    varchar(3);
  v_itens   varchar[];
  v_soma    numeric;
BEGIN
  SELECT * INTO v_ne FROM erp_mat.nota_entrada WHERE sequencial_nota_entrada = p_sequencial_nota FOR UPDATE;
  IF NOT FOUND THEN
    RAISE EXCEPTION 'Nota fiscal de origem % não encontrada para gerar a NF-e.', p_sequencial_nota;
  END IF;
  IF v_ne.situacao = 'C' THEN
    RETURN;
  END IF;
  IF v_ne.nota_entrada IS NULL THEN
    RAISE EXCEPTION 'Nota fiscal de entrada % sem número: não é possível gerar a NF-e.', p_sequencial_nota;
  END IF;

  v_id := v_ne.id_nota_fiscal;
  SELECT situacao, sequencial_nota, tipo_documento, origem, forma_emissao INTO v_sit, v_seq, v_tipo, v_orig, v_forma
    FROM erp_nfe.nota_fiscal WHERE id_nota_fiscal = v_id;
  v_novo := NOT FOUND;
  -- A document already sent, or one of another invoice, is never rewritten; nor one sent whose
  -- answer is pending or was lost ('P') until "Resolve" records what the service holds, but for
  -- an EPEC contingency's, rebuilt under the key the authority registered.
  IF NOT v_novo AND (v_sit IN ('A', 'C', 'G') OR v_seq IS DISTINCT FROM p_sequencial_nota
                     OR v_tipo IS DISTINCT FROM 0 OR (v_sit = 'P' AND v_forma IS DISTINCT FROM 4)) THEN
    RETURN;
  END IF;

  -- Where the items are. A cattle entry's document is the whole entry's: asked for its species
  -- ('FEA') or its description lines ('FEM') alone, or handed over by the incoming list ('ES')
  -- without items of its own, it takes every cattle item the invoice has ('FE' when it has both
  -- kinds), whatever origin a document built before kept.
  IF p_origem IN ('FE', 'FEA', 'FEM')
     OR (p_origem = 'ES' AND NOT EXISTS (SELECT 1 FROM erp_nfe.v_item_nota_entrada i
                                          WHERE i.sequencial_nota_entrada = p_sequencial_nota AND i.origem_item = 'ES')) THEN
    SELECT CASE WHEN bool_or(i.origem_item = 'FEA') AND bool_or(i.origem_item = 'FEM') THEN 'FE'
                WHEN bool_or(i.origem_item = 'FEA') THEN 'FEA'
                WHEN bool_or(i.origem_item = 'FEM') THEN 'FEM' END
      INTO v_orig
      FROM erp_nfe.v_item_nota_entrada i
     WHERE i.sequencial_nota_entrada = p_sequencial_nota AND i.origem_item IN ('FEA', 'FEM');
    v_origem := coalesce(v_orig, p_origem);
  END IF;
  v_itens := CASE WHEN v_origem = 'FE' THEN ARRAY['FEA', 'FEM']::varchar[] ELSE ARRAY[v_origem]::varchar[] END;

  -- Every item carries its ICMS situation and its fiscal operation.
  SELECT x.k, x.codigo, x.descricao, x.falta INTO v_item
    FROM (SELECT row_number() OVER (ORDER BY i.ordem, i.id_item) AS k,
                 i.codigo_material::text AS codigo,
                 coalesce(nullif(trim(i.detalhes), ''), m.descricao) AS descricao,
                 CASE WHEN nullif(trim(i.situacao_tributaria), '') IS NULL THEN 'a situação tributária do ICMS'
                      WHEN nullif(left(erp.so_numero(i.codigo_operacao), 4), '') IS NULL THEN 'a natureza de operação (CFOP)'
                 END AS falta
            FROM erp_nfe.v_item_nota_entrada i
            LEFT JOIN erp_mat.material m ON m.codigo_material = i.codigo_material
           WHERE i.sequencial_nota_entrada = p_sequencial_nota AND i.origem_item = ANY (v_itens)) x
   WHERE x.falta IS NOT NULL
   ORDER BY x.k LIMIT 1;
  IF FOUND THEN
    RAISE EXCEPTION '%', format('O item %s%s da nota fiscal de entrada %s não tem %s: informe-a no item da nota.',
      v_item.k, coalesce(' (' || CASE WHEN v_item.codigo IS NOT NULL THEN 'material ' || concat_ws(' - ', v_item.codigo, v_item.descricao)
                                     ELSE nullif(v_item.descricao, '') END || ')', ''),
      v_ne.nota_entrada, v_item.falta);
  END IF;

  IF v_novo THEN
    v_id := nextval('erp_nfe.sq_nota_fiscal');
    INSERT INTO erp_nfe.nota_fiscal (id_nota_fiscal, situacao, forma_emissao, sequencial_nota, tipo_documento)
    VALUES (v_id, 'D', 1, p_sequencial_nota, 0);
    UPDATE erp_mat.nota_entrada SET id_nota_fiscal = v_id WHERE sequencial_nota_entrada = p_sequencial_nota;
  END IF;

  DELETE FROM erp_nfe.item_nota WHERE id_nota_fiscal = v_id;
  INSERT INTO erp_nfe.item_nota (
    id_item_nota, id_nota_fiscal, numero_item, codigo_produto, descricao, ncm, cfop, unidade_medida, unidade_comercial,
    unidade_tributavel, quantidade, valor_unitario, valor_total, valor_frete, valor_desconto, valor_outros, origem,
    cst_icms, mod_bc, base_icms, aliquota_icms, valor_icms, reducao_base, mod_bc_st, base_icms_st, aliquota_icms_st,
    valor_icms_st, reducao_base_st, ipi_enquadramento, cst_ipi, tag_ipi, base_ipi, aliquota_ipi, valor_ipi,
    cst_pis, base_pis, aliquota_pis, valor_pis, cst_cofins, base_cofins, aliquota_cofins, valor_cofins)
  SELECT nextval('erp_nfe.sq_item_nota'), v_id, x.k, x.codigo, x.descricao, x.ncm, x.cfop, x.un, x.un, x.un,
         x.quantidade, x.valor_unitario_, x.valor_total, nullif(x.valor_frete, 0), nullif(x.desconto, 0),
         nullif(x.outros, 0), x.origem, x.cst, coalesce(x.modalidade_icms, 3),
         CASE WHEN x.cst IN ('00', '10', '20', '51', '70', '90') THEN coalesce(x.base_calculo_icms, 0) END,
         CASE WHEN x.cst IN ('00', '10', '20', '51', '70', '90') THEN coalesce(x.aliquota_icms_nfe, 0) END,
         CASE WHEN x.cst IN ('00', '10', '20', '51', '70', '90') THEN coalesce(x.valor_icms_nfe,
                round(coalesce(x.base_calculo_icms, 0) * coalesce(x.aliquota_icms_nfe, 0) / 100, 2)) END,
         CASE WHEN x.cst IN ('20', '51', '70', '90') THEN x.reducao_icms END,
         CASE WHEN x.valor_icms_st > 0 THEN 4 END,
         CASE WHEN x.valor_icms_st > 0 THEN x.base_calculo_icms_st END,
         CASE WHEN x.valor_icms_st > 0 THEN x.aliquota_icms_st END,
         CASE WHEN x.valor_icms_st > 0 THEN x.valor_icms_st END,
         CASE WHEN x.valor_icms_st > 0 THEN x.aliquota_reducao_icms_st END,
         '999', x.cst_ipi, CASE WHEN x.valor_ipi_nfe > 0 THEN '07' END,
         CASE WHEN x.valor_ipi_nfe > 0 THEN x.base_calculo_ipi END,
         CASE WHEN x.valor_ipi_nfe > 0 THEN x.aliquota_ipi_nfe END,
         CASE WHEN x.valor_ipi_nfe > 0 THEN x.valor_ipi_nfe END,
         x.cst_pis, CASE WHEN x.cst_pis IN ('01', '02') THEN x.base_calculo_pis END,
         CASE WHEN x.cst_pis IN ('01', '02') THEN x.aliquota_percentual_pis END,
         CASE WHEN x.cst_pis IN ('01', '02') THEN x.valor_pis_nfe END,
         x.cst_cofins, CASE WHEN x.cst_cofins IN ('01', '02') THEN x.base_calculo_cofins END,
         CASE WHEN x.cst_cofins IN ('01', '02') THEN x.aliquota_percentual_cofins END,
         CASE WHEN x.cst_cofins IN ('01', '02') THEN x.valor_cofins_nfe END
    FROM (SELECT row_number() OVER (ORDER BY i.ordem, i.id_item)::integer AS k, i.*,
                 coalesce(i.codigo_material::text, '0') AS codigo,
                 left(coalesce(nullif(trim(i.detalhes), ''), m.descricao, 'Item'), 120) AS descricao,
                 nullif(left(erp.so_numero(cf.codigo_ncm), 8), '') AS ncm,
                 left(erp.so_numero(i.codigo_operacao), 4) AS cfop,
                 coalesce(nullif(trim(i.unidade_entrada), ''), nullif(trim(i.codigo_unidade_medida), ''),
                          nullif(trim(m.codigo_unidade_medida), ''), 'UN') AS un,
                 coalesce(i.valor_unitario_item, i.valor_unitario,
                          CASE WHEN i.quantidade > 0 THEN round(i.valor_total / i.quantidade, 10) END) AS valor_unitario_,
                 i.desconto_nota AS desconto, i.despesas_acessorias AS outros,
                 CASE WHEN length(trim(i.situacao_tributaria)) = 3
                      THEN left(trim(i.situacao_tributaria), 1)::integer ELSE 0 END AS origem,
                 right(trim(i.situacao_tributaria), 2) AS cst,
                 -- entry situations of IPI, PIS and COFINS when the item has none of its own
                 coalesce(right(nullif(trim(i.situacao_tributaria_ipi), ''), 2),
                          CASE WHEN coalesce(i.valor_ipi_nfe, 0) > 0 THEN '00' ELSE '03' END) AS cst_ipi,
                 coalesce(right(nullif(trim(i.situacao_tributaria_pis), ''), 2), '07') AS cst_pis,
                 coalesce(right(nullif(trim(i.situacao_tributaria_cofins), ''), 2), '07') AS cst_cofins
            FROM erp_nfe.v_item_nota_entrada i
            LEFT JOIN erp_mat.material m ON m.codigo_material = i.codigo_material
            LEFT JOIN erp_fis.classificacao_fiscal cf
                   ON cf.id_classificacao_fiscal = coalesce(i.id_classificacao_fiscal, m.id_classificacao_fiscal)
           WHERE i.sequencial_nota_entrada = p_sequencial_nota AND i.origem_item = ANY (v_itens)) x;

  -- The document is the whole invoice or none: its items must make the invoice's total (vNF is
  -- the sum of its parts), never a part of the invoice under the whole one's total.
  SELECT coalesce(sum(i.valor_total), 0) + coalesce(sum(i.valor_icms_st), 0) + coalesce(sum(i.valor_frete), 0)
         + coalesce(sum(i.valor_ipi), 0) + coalesce(sum(i.valor_outros), 0) - coalesce(sum(i.valor_desconto), 0)
    INTO v_soma
    FROM erp_nfe.item_nota i WHERE i.id_nota_fiscal = v_id;
  IF v_ne.valor_total IS NOT NULL AND v_ne.valor_total <> v_soma THEN
    RAISE EXCEPTION '%', format('O total da nota fiscal de entrada %s (%s) não é a soma dos itens da NF-e (%s): confira os '
                                'itens e os valores da nota.', v_ne.nota_entrada,
                                translate(to_char(v_ne.valor_total, 'FM999,999,999,990.00'), ',.', '.,'),
                                translate(to_char(v_soma, 'FM999,999,999,990.00'), ',.', '.,'));
  END IF;

  DELETE FROM erp_nfe.duplicata WHERE id_nota_fiscal = v_id;
  DELETE FROM erp_nfe.nota_fiscal_devolucao WHERE id_nota_fiscal = v_id;

  SELECT md.codigo INTO v_modelo
    FROM erp_fis.modelo_documento_efd md
   WHERE md.id_modelo_documento_efd = coalesce(v_ne.id_modelo_documento_efd,
           (SELECT c.id_modelo_documento_efd FROM erp_mat.categoria_nota_entrada c
             WHERE c.sequencial_categoria_entrada = v_ne.sequencial_categoria_entrada));
  -- The key's code: eight digits drawn at random, never the invoice number, kept through rebuilds.
  LOOP
    v_cnf := ('x' || substr(md5(gen_random_uuid()::text), 1, 15))::bit(60)::bigint % 100000000;
    EXIT WHEN v_cnf <> v_ne.nota_entrada % 100000000;
  END LOOP;

  UPDATE erp_nfe.nota_fiscal n
     SET codigo_empresa = v_ne.codigo_empresa, sequencial_nota = p_sequencial_nota, tipo_documento = 0,
         origem = v_origem, numero_documento = v_ne.nota_entrada,
         serie = coalesce(nullif(erp.so_numero(v_ne.serie), ''), '1'), especie = coalesce(nullif(trim(v_ne.especie), ''), 'NF'),
         -- Issued at the server's wall-clock time of the invoice's day, kept through a rebuild that day.
         data_emissao = CASE WHEN coalesce(v_ne.data_emissao, v_ne.data_entrada) IS NULL THEN localtimestamp(0)
                             WHEN coalesce(v_ne.data_emissao, v_ne.data_entrada)::timestamp(0)
                                  <> date_trunc('day', coalesce(v_ne.data_emissao, v_ne.data_entrada)::timestamp(0))
                               THEN coalesce(v_ne.data_emissao, v_ne.data_entrada)::timestamp(0)
                             WHEN date_trunc('day', n.data_emissao) = coalesce(v_ne.data_emissao, v_ne.data_entrada)::timestamp(0)
                                  AND n.data_emissao <> coalesce(v_ne.data_emissao, v_ne.data_entrada)::timestamp(0)
                               THEN n.data_emissao
                             ELSE coalesce(v_ne.data_emissao, v_ne.data_entrada)::timestamp(0) + localtimestamp(0)::time END,
         -- The invoice keeps the day of entry alone, not its time: the document states none (the
         -- DANFE's entry date and time blank) rather than an entry at midnight.
         data_saida_entrada = NULL,
         categoria = v_ne.sequencial_categoria_entrada, finalidade = 1,
         natureza_operacao = left(coalesce((SELECT no.descricao FROM erp_nfe.item_nota i
                                              JOIN erp_mat.natureza_operacao no
                                                ON no.codigo_natureza_operacao::text = i.cfop
                                             WHERE i.id_nota_fiscal = v_id ORDER BY i.numero_item LIMIT 1),
                                           nullif(trim(cat.descricao), ''), 'COMPRA'), 60),
         -- the means the purchase is paid by (its payable titles'), "Sem pagamento" without titles
         forma_pgto_sefaz = coalesce(pg.meio, '90'),
         desc_meio_pagamento_sefaz = CASE WHEN pg.meio = '99' THEN pg.descricao END,
         codigo_cliente = NULL, codigo_entidade_dest = coalesce(f.id_entidade, t.id_entidade),
         id_entidade_dest = coalesce(f.id_entidade, t.id_entidade),
         nome_dest = left(coalesce(nullif(trim(f.razao_social), ''), t.nome), 100),
         dest_documento = nullif(erp.so_numero(coalesce(nullif(trim(f.cgc), ''), t.cpf_cnpj)), ''),
         dest_ie = CASE WHEN upper(trim(d.ie)) = 'ISENTO' THEN NULL ELSE nullif(erp.so_numero(d.ie), '') END,
         dest_ind_ie = erp_nfe.indicador_ie_destinatario(d.ie),
         dest_logradouro = nullif(left(trim(d.logradouro), 60), ''),
         dest_numero = left(coalesce(nullif(trim(d.numero), ''), 'S/N'), 60),
         dest_complemento = NULL,
         dest_bairro = nullif(left(trim(coalesce(nullif(trim(d.bairro), ''), cep.bairro)), 60), ''),
         dest_codigo_municipio = ci.codigo_municipio_ibge::text,
         dest_municipio = nullif(left(trim(coalesce(ci.descricao, f.cidade, t.cidade)), 60), ''),
         dest_uf = nullif(trim(coalesce(ci.uf, f.uf, t.uf)), ''),
         dest_cep = nullif(erp.so_numero(d.cep), ''),
         dest_codigo_pais = '1058', dest_pais = 'BRASIL',
         dest_fone = nullif(left(erp.so_numero(coalesce(nullif(trim(d.fone), ''), f.fone, t.fone)), 14), ''),
         dest_suframa = NULL,
         modalidade_frete = CASE WHEN v_ne.tipo_frete = 'C' THEN 0 WHEN v_ne.tipo_frete = 'F' THEN 1
                                 WHEN tr.sequencial_transportadora IS NULL THEN 9 ELSE 0 END,
         id_entidade_transp = tr.id_entidade, transp_documento = nullif(erp.so_numero(tr.cgc), ''),
         transp_nome = nullif(left(trim(tr.razao_social), 60), ''),
         transp_ie = CASE WHEN upper(trim(tr.inscricao_estadual)) = 'ISENTO' THEN 'ISENTO'
                          ELSE nullif(left(erp.so_numero(tr.inscricao_estadual), 14), '') END,
         transp_endereco = nullif(left(concat_ws(', ', nullif(trim(tr.endereco), ''), nullif(trim(tr.numero), '')), 60), ''),
         transp_municipio = nullif(left(trim(tr.cidade), 60), ''), transp_uf = nullif(trim(tr.uf), ''),
         placa = nullif(translate(upper(coalesce(nullif(trim(v_ne.placa_veiculo), ''), tr.placa_veiculo)), '- .', ''), ''),
         uf_placa = coalesce(nullif(trim(v_ne.uf_placa), ''), nullif(trim(tr.uf_placa), '')),
         rntc = nullif(trim(tr.rntrc), ''), placa_reboque = NULL,
         quantidade_volumes = coalesce(v_ne.quantidade_volumes,
                                       (SELECT sum(i.quantidade_und) FROM erp_nfe.v_item_nota_entrada i
                                         WHERE i.sequencial_nota_entrada = p_sequencial_nota
                                           AND i.origem_item = ANY (v_itens))),
         especie_volumes = nullif(trim(v_ne.especie_volumes), ''), marca_volumes = NULL,
         peso_liquido = v_ne.peso_liquido, peso_bruto = v_ne.peso_bruto, numero_lacre = NULL,
         base_icms = s.base_icms, valor_icms = s.valor_icms, base_icms_st = s.base_icms_st,
         valor_icms_st = s.valor_icms_st, valor_produtos = s.valor_produtos, valor_frete = s.valor_frete,
         valor_desconto = s.valor_desconto, valor_ipi = s.valor_ipi, valor_pis = s.valor_pis,
         valor_cofins = s.valor_cofins, valor_outros = s.valor_outros,
         valor_icms_inter_uf_destino = NULL, valor_fcp_uf_destino = NULL, valor_icms_uf_remetente = NULL,
         valor_total = coalesce(v_ne.valor_total,
                                s.valor_produtos + coalesce(s.valor_icms_st, 0) + coalesce(s.valor_frete, 0)
                                + coalesce(s.valor_ipi, 0) + coalesce(s.valor_outros, 0) - coalesce(s.valor_desconto, 0)),
         -- one line of text: the invoice's observations with their line breaks as blanks
         informacoes_complementares = nullif(left(regexp_replace(concat_ws(' ', nullif(trim(v_ne.observacoes_adicionais), ''),
                                                                           nullif(trim(v_ne.observacoes), '')),
                                                                 '\s+', ' ', 'g'), 4000), ''),
         id_modelo_documento_efd = coalesce(v_ne.id_modelo_documento_efd, cat.id_modelo_documento_efd),
         senha_chave_acesso = CASE WHEN NOT v_novo AND v_sit = 'P' THEN n.senha_chave_acesso  -- its key stays
                                   WHEN v_novo OR coalesce(n.senha_chave_acesso, '') !~ '^[0-9]{8}$'
                                     THEN lpad(v_cnf::text, 8, '0')
                                   WHEN n.senha_chave_acesso::bigint = v_ne.nota_entrada % 100000000
                                     THEN lpad(v_cnf::text, 8, '0')
                                   ELSE n.senha_chave_acesso END
    FROM (SELECT 1) um
    LEFT JOIN erp_mat.categoria_nota_entrada cat ON cat.sequencial_categoria_entrada = v_ne.sequencial_categoria_entrada
    LEFT JOIN erp_mat.fornecedor f ON f.codigo_fornecedor = v_ne.codigo_fornecedor
    LEFT JOIN erp_ven.entidade t ON t.id_entidade = f.id_entidade
    LEFT JOIN erp_pec.propriedade_rural r ON r.id_propriedade = v_ne.id_propriedade_rural
    -- the sender's address: its rural property's when the goods come from one, else the supplier's
    CROSS JOIN LATERAL (
      SELECT CASE WHEN r.id_propriedade IS NOT NULL AND nullif(trim(r.endereco), '') IS NOT NULL
                  THEN r.endereco ELSE coalesce(nullif(trim(f.endereco), ''), t.endereco) END AS logradouro,
             CASE WHEN r.id_propriedade IS NOT NULL AND nullif(trim(r.endereco), '') IS NOT NULL
                  THEN r.numero ELSE coalesce(nullif(trim(f.numero), ''), t.numero) END AS numero,
             CASE WHEN r.id_propriedade IS NOT NULL AND nullif(trim(r.endereco), '') IS NOT NULL
                  THEN r.bairro ELSE coalesce(nullif(trim(f.bairro), ''), t.bairro) END AS bairro,
             coalesce(nullif(trim(r.cep), ''), nullif(trim(f.cep), ''), t.cep) AS cep,
             nullif(trim(r.telefone), '') AS fone,
             -- the producer's registration of the property, else the supplier's state registration
             coalesce(nullif(trim(r.inscricao_produtor), ''), nullif(trim(f.inscricao_estadual), ''),
                      CASE WHEN coalesce(t.tipo_entidade, f.tipo_pessoa) = 'J' THEN t.rg_inscricao END) AS ie) d
    LEFT JOIN erp_fin.cep cep ON cep.cep = d.cep
    LEFT JOIN LATERAL (SELECT x.* FROM erp_fin.cidade x
                        WHERE x.id_cidade = cep.codigo_cidade
                           OR (x.uf = coalesce(f.uf, t.uf) AND upper(x.descricao) = upper(trim(coalesce(f.cidade, t.cidade))))
                        ORDER BY (x.id_cidade = cep.codigo_cidade) DESC NULLS LAST LIMIT 1) ci ON true
    LEFT JOIN erp_ven.transportadora tr ON tr.sequencial_transportadora = v_ne.sequencial_transportadora
    LEFT JOIN LATERAL erp_nfe.meio_pagamento_nota_entrada(p_sequencial_nota) pg ON true
    CROSS JOIN (SELECT sum(i.base_icms) AS base_icms, sum(i.valor_icms) AS valor_icms,
                       sum(i.base_icms_st) AS base_icms_st, sum(i.valor_icms_st) AS valor_icms_st,
                       coalesce(sum(i.valor_total), 0) AS valor_produtos, sum(i.valor_frete) AS valor_frete,
                       sum(i.valor_desconto) AS valor_desconto, sum(i.valor_ipi) AS valor_ipi,
                       sum(i.valor_pis) AS valor_pis, sum(i.valor_cofins) AS valor_cofins,
                       sum(i.valor_outros) AS valor_outros
                  FROM erp_nfe.item_nota i WHERE i.id_nota_fiscal = v_id) s
   WHERE n.id_nota_fiscal = v_id;

  -- The key of the fields just written, as for the outgoing documents; an EPEC document rebuilt
  -- while pending keeps the key the authority registered.
  IF v_novo OR v_sit IS DISTINCT FROM 'P' THEN
    PERFORM erp_nfe.pkg_nota_fiscal__chave_dos_campos(v_id, v_modelo);
  END IF;
END $$;
