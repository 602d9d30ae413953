-- The producers' invoices an NF-e refers to: those of the cattle receipts its incoming invoice
-- relates to. The state is the rural property's (by its postal code), else the producer's; the
-- document the property's CNPJ, else the producer's CPF or CNPJ.
CREATE VIEW erp_nfe.vw_nota_fiscal_produtor2 AS
SELECT n.id_nota_fiscal,
       p.id_nota_fiscal_produtor,
       p.chave_acesso,
       coalesce(ci.uf, cp.uf) AS uf,
       erp.codigo_uf_ibge(coalesce(ci.uf, cp.uf)) AS codigo_uf,
       p.data_emissao,
       coalesce(nullif(regexp_replace(pr.cnpj, '[^0-9]', '', 'g'), ''), regexp_replace(e.cpf_cnpj, '[^0-9]', '', 'g')) AS documento,
       regexp_replace(pr.inscricao_produtor, '[^0-9]', '', 'g') AS inscricao_produtor,
       p.id_modelo_documento_efd,
       m.codigo AS modelo,
       p.especie,
       p.serie,
       p.numero_nota_fiscal_produtor AS numero
  FROM erp_nfe.nota_fiscal n
  JOIN erp_mat.nota_entrada_documentos d ON d.sequencial_nota_entrada = n.sequencial_nota AND d.tipo = 'R'
  JOIN erp_pec.nota_fiscal_produtor p ON p.id_nota_fiscal_produtor = d.id_nota_fiscal_produtor
  LEFT JOIN erp_pec.propriedade_rural pr ON pr.id_propriedade = p.id_propriedade_rural
  LEFT JOIN erp_fin.cep c ON c.cep = pr.cep
  LEFT JOIN erp_fin.cidade ci ON ci.id_cidade = c.codigo_cidade
  LEFT JOIN erp_ven.entidade e ON e.id_entidade = p.id_entidade
  LEFT JOIN erp_fin.cep ce ON ce.cep = e.cep
  LEFT JOIN erp_fin.cidade cp ON cp.id_cidade = ce.codigo_cidade
  LEFT JOIN erp_fis.modelo_documento_efd m ON m.id_modelo_documento_efd = p.id_modelo_documento_efd
 WHERE n.tipo_documento = 0 AND coalesce(p.situacao, ' ') <> 'C';
