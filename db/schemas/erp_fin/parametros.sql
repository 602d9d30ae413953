-- Finance parameters per company.
CREATE TABLE erp_fin.parametros (
  codigo_empresa              integer PRIMARY KEY,
  codigo_especie_cobranca     integer,         -- 0: the company does not collect by species
  juros_mora                  numeric,
  obrig_aprov_receber_manuais integer,         -- 1: manual receivable titles need approval
  obrigatorio_objeto_custo    integer,         -- 1: titles need a cost object
  separador_sufixo_parcela    varchar(1),      -- separator before the instalment number
  imprimir_valor_extenso      integer          -- cheques: not 0 repeats the value before the words
);
