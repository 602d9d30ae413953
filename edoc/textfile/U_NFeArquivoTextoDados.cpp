// The data queries of the NF-e text file of outgoing invoices. Masks: amounts
// "FM999999999999990.00", rates "FM99990.00", quantities with four decimals, weights with three
// after rounding to the company's weight decimals; the texts of the additional information write
// amounts the Brazilian way (1.234,56).
#include "U_NFeArquivoTextoDados.h"

namespace edoc::arquivotexto {

namespace {

// A Brazilian amount: "." groups and "," decimals, without blanks.
#define BRL(x) "trim(translate(to_char(" x ", '999,999,999,990.00'), ',.', '.,'))"
// Phone digits: the digits left-padded with blanks (or cut) to 11, characters 2 to 11, no blanks.
#define FONE(x) "replace(substr(lpad(erp.so_numero(" x "), 11, ' '), 2, 10), ' ', '')"
// A text without carriage returns and line feeds.
#define SEM_QUEBRA(x) "replace(replace(" x ", chr(13), ''), chr(10), '')"

// The issuing company's columns (E: the company, CIE: its city, P: the NF-e parameters), the same
// for outgoing and own incoming invoices.
QString Emitente()
{
    // This fragment is spliced into the column lists of SqlNotasSaida and SqlNotasEntrada, so the
    // text before it must end with a comma, and its own trailing comma must be followed by another
    // column. Both queries must keep the aliases E, P and CIE for it to resolve. CNAE is given
    // only when the company has a municipal registration. The CNPJ is padded back to 14 digits, so
    // 1234567000195 becomes 01234567000195. For the phone, 01134567890 fills all 11 places and
    // loses its first digit, giving 1134567890, while 34567890 gets three blanks on the left that
    // are removed again.
    return QStringLiteral(R"SQL(       coalesce(trim(P.VERSAO_PROCESSO_EMISSAO_NFE), ' ') AS "verProc",
       coalesce(trim(E.RAZAO_SOCIAL), '') AS "xNome",
       coalesce(trim(E.NOME_FANTASIA), ' ') AS "xFant",
       coalesce(erp.completar_ie(E.INSCRICAO_ESTADUAL, E.UF, E.TIPO_PESSOA), ' ') AS "IE",
       ' ' AS "IEST",
       coalesce(E.INSCRICAO_MUNICIPAL, ' ') AS "IM",
       coalesce(CASE WHEN E.INSCRICAO_MUNICIPAL IS NOT NULL THEN E.CNAE END, ' ') AS "CNAE",
       lpad(erp.so_numero(E.CNPJ), 14, '0') AS "CNPJ",
       coalesce(trim(E.ENDERECO), ' ') AS "xLgr",
       coalesce(trim(E.NUMERO), 'SN') AS "nro",
       ' ' AS "xCpl",
       coalesce(trim(E.BAIRRO), ' ') AS "xBairro",
       coalesce(CIE.CODIGO_MUNICIPIO_IBGE::text, ' ') AS "cMun",
       coalesce(initcap(trim(E.CIDADE)), ' ') AS "xMun",
       coalesce(E.UF, ' ') AS "UF",
       coalesce(replace(E.CEP, '-', ''), ' ') AS "CEP",
       '1058' AS "cPais", 'BRASIL' AS "xPais",
       coalesce(nullif()SQL" FONE("E.FONE") R"SQL(, ''), ' ') AS "fone",)SQL");
}

}  // namespace

// Returns one row per selected outgoing invoice, ordered by invoice number and then by sequence
// number. The query has no bind parameters: it reads the selection from ERP.CLAUSULA_IN under
// CHAVE 1, so that list must be filled before it runs. An invoice can be selected and still give
// no row, because the inner joins need its company's CEP and city, its romaneio, category, client,
// entity and parameters, and at least one row in TRIBUTACAO_SAIDA. In environment 1, invoices
// whose category has GERA_DOC_SEM_VALIDADE_FISCAL 1 are dropped as well; environment 2 lets them
// through.
QString SqlNotasSaida()
{
    // The lateral X decides the cases once for all columns: FAZENDA, EXTERIOR, the padded client
    // document, and TRANSP, which picks whose data fills the carrier. A carrier without digits in
    // its CGC on an F freight gives 'F', so the client's name and address are used. X reads PR and
    // T and is read by the PA join, so it must stay between them. Characters 36 to 43 of the
    // access key make cNF, with a zero in front to reach nine digits, and character 44 is cDV. In
    // infCpl, concat skips nulls, so a sentence whose CASE fails just disappears, whereas || would
    // blank the whole text.
    return QStringLiteral(R"SQL(
SELECT /*PRG #8110*/
       N.ID_NOTA_FISCAL, N.SEQUENCIAL_NOTA_SAIDA AS SEQUENCIAL_NOTA, N.CODIGO_EMPRESA, N.SEQUENCIAL_ROMANEIO,
       PED.SEQUENCIAL_LOCAL_ENTREGA,
       coalesce(trim(P.VERSAO_XML_NFE), ' ') AS "versao",
       'NFe' || erp_mat.chave_acesso_nfe(N.SEQUENCIAL_NOTA_SAIDA, 'S') AS "id",
       coalesce(erp.codigo_uf_ibge(E.UF)::text, ' ') AS "cUF",
       lpad(substr(erp_mat.chave_acesso_nfe(N.SEQUENCIAL_NOTA_SAIDA, 'S'), 36, 8), 9, '0') AS "cNF",
       coalesce(substr(erp_ven.concatena_cfop_saida(N.SEQUENCIAL_NOTA_SAIDA), 1, 60), ' ') AS "natOp",
       coalesce(CP.TIPO_CONDICAO, 0)::text AS "indPag",
       '55' AS "mod",
       coalesce(nullif(erp.so_numero(N.SERIE), ''), '1') AS "serie",
       N.NOTA_SAIDA AS "nNF",
       coalesce(to_char(N.DATA_EMISSAO, 'YYYY-MM-DD'), ' ') AS "dEmi",
       coalesce(to_char(N.DATA_SAIDA, 'YYYY-MM-DD'), ' ') AS "dSaiEnt",
       '1' AS "tpNF",
       coalesce(CIE.CODIGO_MUNICIPIO_IBGE::text, ' ') AS "cMunFG",
       coalesce(P.FORMATO_IMPRESSAO_DANFE, 1)::text AS "tpImp",
       '1' AS "tpEmis",
       coalesce(substr(erp_mat.chave_acesso_nfe(N.SEQUENCIAL_NOTA_SAIDA, 'S'), 44, 1), ' ') AS "cDV",
       coalesce(P.IDENTIFICACAO_AMBIENTE_NFE, 2)::text AS "tpAmb",
       '1' AS "finNFe", '3' AS "procEmi",
)SQL") + Emitente() + QStringLiteral(R"SQL(

       -- recipient (a farm invoice of an agricultural company takes the property's address)
       coalesce(trim(C.RAZAO_SOCIAL), ' ') AS "xNomedest",
       coalesce(CASE WHEN X.FAZENDA THEN erp.completar_ie(PR.INSCRICAO_ESTADUAL, PR.UF, 'J')
                     ELSE erp.completar_ie(C.INSCRICAO_ESTADUAL, C.UF, C.TIPO_PESSOA) END, ' ') AS "IEdest",
       coalesce(substr(C.SUFRAMA, 1, 9), ' ') AS "ISUF",
       CASE WHEN C.TIPO_PESSOA = 'J' THEN '02' ELSE '03' END AS "TAG_E02_03",
       coalesce(X.DOC_CLIENTE, ' ') AS "CNPJdest",
       coalesce(trim(CASE WHEN X.FAZENDA THEN PR.ENDERECO ELSE C.ENDERECO END), ' ') AS "xLgrdest",
       CASE WHEN X.FAZENDA THEN 'SN' ELSE coalesce(trim(C.NUMERO), 'SN') END AS "nrodest",
       ' ' AS "xCpldest",
       CASE WHEN X.FAZENDA THEN 'Sem bairro' ELSE coalesce(trim(C.BAIRRO), ' ') END AS "xBairrodest",
       CASE WHEN X.EXTERIOR THEN '9999999'
            ELSE coalesce(CASE WHEN X.FAZENDA THEN CIPR.CODIGO_MUNICIPIO_IBGE ELSE CIC.CODIGO_MUNICIPIO_IBGE END::text, ' ')
       END AS "cMundest",
       CASE WHEN X.EXTERIOR THEN 'Exterior'
            ELSE coalesce(initcap(trim(CASE WHEN X.FAZENDA THEN PR.CIDADE ELSE C.CIDADE END)), ' ') END AS "xMundest",
       CASE WHEN X.EXTERIOR THEN 'EX' ELSE coalesce(CASE WHEN X.FAZENDA THEN PR.UF ELSE C.UF END, ' ') END AS "UFdest",
       coalesce(replace(CASE WHEN X.FAZENDA THEN PR.CEP ELSE C.CEP END, '-', ''), ' ') AS "CEPdest",
       coalesce(CASE WHEN PA.CODIGO_BACEN = -1 THEN NULL ELSE PA.CODIGO_BACEN END::text, ' ') AS "cPaisdest",
       coalesce(upper(PA.DESCRICAO), ' ') AS "xPaisdest",
       coalesce(nullif()SQL" FONE("CASE WHEN X.FAZENDA THEN PR.FONE ELSE C.FONE END") R"SQL(, ''), ' ') AS "fonedest",

       -- delivery place of the order
       CASE WHEN PED.SEQUENCIAL_LOCAL_ENTREGA IS NOT NULL THEN coalesce(X.DOC_CLIENTE, ' ') ELSE ' ' END AS "CNPJentr",
       coalesce(trim(L.ENDERECO), ' ') AS "xLgrentr",
       coalesce(trim(L.NUMERO), ' ') AS "nroentr",
       ' ' AS "xCplentr",
       coalesce(trim(L.BAIRRO), ' ') AS "xBairroentr",
       CASE WHEN X.EXTERIOR THEN '9999999' ELSE coalesce(CIL.CODIGO_MUNICIPIO_IBGE::text, ' ') END AS "cMunentr",
       CASE WHEN X.EXTERIOR THEN 'Exterior' ELSE coalesce(initcap(trim(L.CIDADE)), ' ') END AS "xMunentr",
       CASE WHEN X.EXTERIOR THEN 'EX' ELSE coalesce(L.UF, ' ') END AS "UFentr",

       -- totals
       coalesce(to_char(erp_fis.base_icms(N.SEQUENCIAL_NOTA_SAIDA), 'FM999999999999990.00'), ' ') AS "vBC_ICMS",
       coalesce(to_char(erp_fis.valor_icms(N.SEQUENCIAL_NOTA_SAIDA), 'FM999999999999990.00'), ' ') AS "vICMS",
       coalesce(to_char(erp_fis.base_icms_substituicao(N.SEQUENCIAL_NOTA_SAIDA), 'FM999999999999990.00'), ' ') AS "vBCST_ICMS",
       coalesce(to_char(erp_fis.valor_icms_substituicao(N.SEQUENCIAL_NOTA_SAIDA), 'FM999999999999990.00'), ' ') AS "vST",
       coalesce(to_char(N.TOTAL_PRODUTOS, 'FM999999999999990.00'), ' ') AS "vProd",
       CASE WHEN P.EXIBE_VALOR_FRETE_NFE = 0 THEN ' '
            ELSE coalesce(to_char(N.FRETE, 'FM999999999999990.00'), ' ') END AS "vFrete",
       ' ' AS "vSeg",
       coalesce(to_char(N.DESCONTO_VALOR, 'FM999999999999990.00'), ' ') AS "vDesc",
       ' ' AS "vII",
       coalesce(to_char(N.VALOR_IPI, 'FM999999999999990.00'), ' ') AS "vIPI",
       coalesce(to_char(TS.PIS, 'FM999999999999990.00'), ' ') AS "vPIS",
       coalesce(to_char(TS.COFINS, 'FM999999999999990.00'), ' ') AS "vCOFINS",
       coalesce(to_char(N.DESPESAS_ACESSORIAS, 'FM999999999999990.00'), ' ') AS "vOutro",
       coalesce(to_char(N.VALOR_TOTAL, 'FM999999999999990.00'), ' ') AS "vNF",

       -- transport: a carrier without CNPJ stands for the client (FOB) or the issuer (CIF)
       CASE WHEN N.TIPO_FRETE = 'C' THEN '0' ELSE '1' END AS "modFrete",
       coalesce(CASE X.TRANSP WHEN 'F' THEN trim(C.RAZAO_SOCIAL) WHEN 'C' THEN trim(E.RAZAO_SOCIAL)
                              ELSE trim(T.RAZAO_SOCIAL) END, ' ') AS "xNome_TRANS",
       coalesce(CASE X.TRANSP
                  WHEN 'F' THEN CASE WHEN C.TIPO_PESSOA = 'J' THEN erp.completar_ie(C.INSCRICAO_ESTADUAL, C.UF, 'J') END
                  WHEN 'C' THEN erp.completar_ie(E.INSCRICAO_ESTADUAL, E.UF, E.TIPO_PESSOA)
                  ELSE CASE WHEN ET.TIPO_ENTIDADE = 'J' THEN erp.completar_ie(T.INSCRICAO_ESTADUAL, T.UF, 'J') END
                END, ' ') AS "IE_TRANS",
       coalesce(nullif(CASE X.TRANSP
                  WHEN 'F' THEN concat(trim(C.ENDERECO), ' ', trim(C.NUMERO))
                  WHEN 'C' THEN concat(trim(E.ENDERECO), ' ', trim(E.NUMERO))
                  ELSE concat(trim(T.ENDERECO), ' ', trim(T.NUMERO)) END, ''), ' ') AS "xEnder_TRANS",
       coalesce(CASE X.TRANSP WHEN 'F' THEN C.UF WHEN 'C' THEN E.UF ELSE T.UF END, ' ') AS "UF_TRANS",
       coalesce(CASE X.TRANSP WHEN 'F' THEN trim(C.CIDADE) WHEN 'C' THEN trim(E.CIDADE) ELSE trim(T.CIDADE) END, ' ') AS "xMun_TRANS",
       CASE X.TRANSP
         WHEN 'F' THEN CASE WHEN C.TIPO_PESSOA = 'J' THEN 'X04|' || lpad(erp.so_numero(C.CGC), 14, '0')
                            ELSE 'X05|' || lpad(erp.so_numero(C.CGC), 11, '0') END
         WHEN 'C' THEN 'X04|' || lpad(erp.so_numero(E.CNPJ), 14, '0')
         WHEN 'O' THEN ''
         ELSE CASE WHEN ET.TIPO_ENTIDADE = 'J' THEN 'X04|' || lpad(erp.so_numero(T.CGC), 14, '0')
                   ELSE 'X05|' || coalesce(nullif(lpad(erp.so_numero(ET.CPF_CNPJ), 11, '0'), '00000000000'), '') END
       END AS "CPF_CNPJ_TRANS",
       coalesce(nullif(translate(R.PLACA_VEICULO, '- .', ''), ''), ' ') AS "placa",
       coalesce(R.UF_PLACA, ' ') AS "UF_placa",
       ' ' AS "RNTC",
       coalesce(to_char(N.QUANTIDADE_VOLUMES, 'FM999999999999999'), ' ') AS "qVol",
       coalesce(trim(N.ESPECIE_VOLUMES), ' ') AS "esp",
       coalesce(trim(N.MARCA), ' ') AS "marca",
       ' ' AS "nVol",
       CASE WHEN P.EXIBE_PESO_NFE_SAIDA = 0 THEN ' '
            ELSE coalesce(to_char(round(N.PESO_LIQUIDO, coalesce(P.CASA_DECIMAL_PESO_NFE, 3)), 'FM999999999999990.000'), ' ')
       END AS "pesoL",
       CASE WHEN P.EXIBE_PESO_NFE_SAIDA = 0 THEN ' '
            ELSE coalesce(to_char(round(N.PESO_BRUTO, coalesce(P.CASA_DECIMAL_PESO_NFE, 3)), 'FM999999999999990.000'), ' ')
       END AS "pesoB",
       coalesce(R.NUMERO_LACRE, ' ') AS "nLacre",

       -- additional information
       coalesce(nullif(trim(substr()SQL" SEM_QUEBRA("N.OBSERVACOES") R"SQL(, 1, 255)), ''), ' ') AS "infAdFisco",
       )SQL" SEM_QUEBRA(R"SQL(concat(
         CASE WHEN PP.CNPJ IS NOT NULL AND E.SIF IS NOT NULL
              THEN 'MERCADORIA PRODUZIDA POR ' || coalesce(PP.NOME_PRODUTOR, E.RAZAO_SOCIAL) || ' SIF ' || E.SIF || '. ' END,
         CASE WHEN X.EXTERIOR THEN 'País destino: ' || coalesce(trim(PA.DESCRICAO), '') || '. ' END,
         'Romaneio: ' || N.SEQUENCIAL_ROMANEIO || '. ',
         CASE WHEN PED.NUMERO_PEDIDO IS NOT NULL THEN 'Nro pedido: ' || trim(PED.NUMERO_PEDIDO::text) || '. ' END,
         CASE WHEN PED.ORDEM_CARREGAMENTO IS NOT NULL THEN 'Seq.: ' || trim(PED.ORDEM_CARREGAMENTO::text) || '. ' END,
         CASE WHEN MOT.NOME IS NOT NULL THEN 'Motorista: ' || trim(MOT.NOME) || '. ' END,
         CASE WHEN N.FRETE > 0 AND P.EXIBE_VALOR_FRETE_NFE = 1 THEN 'Valor frete: ' || )SQL" BRL("N.FRETE") R"SQL( || '. ' END,
         CASE WHEN N.FRETE > 0 AND P.IMPRIME_ICMS_FRETE_NOTA = 1
              THEN ' Base Cálculo Frete: ' || )SQL" BRL("N.FRETE") R"SQL( || ' Valor ICMS frete: '
                   || )SQL" BRL("N.FRETE * coalesce(N.ALIQUOTA_FRETE, 0) / 100") R"SQL( || ' Aliq.: '
                   || trim(translate(to_char(coalesce(N.ALIQUOTA_FRETE, 0), '990.00'), '.', ',')) || '. ' END,
         CASE WHEN nullif(trim(R.NUMERO_LACRE), '') IS NOT NULL THEN 'Nro lacre: ' || trim(R.NUMERO_LACRE) || '. ' END,
         CASE WHEN nullif(trim(N.OBSERVACOES_CORPO), '') IS NOT NULL THEN trim(N.OBSERVACOES_CORPO) || '. ' END,
         CASE WHEN CAT.VALIDA_SUFRAMA = 1 AND C.SUFRAMA IS NOT NULL AND C.DATA_VALIDADE_SUFRAMA >= date_trunc('day', N.DATA_EMISSAO)
              THEN 'Cadastro SUFRAMA nro: ' || C.SUFRAMA || ' Validade: ' || to_char(C.DATA_VALIDADE_SUFRAMA, 'DD/MM/YYYY') || '. ' END,
         CASE WHEN P.UTILIZA_SELO_FISCAL = 1 AND nullif(trim(N.SELO_FISCAL), '') IS NOT NULL
              THEN 'Esta NF-e acompanha selo fiscal nro. ' || N.SELO_FISCAL || '. ' END,
         CASE WHEN nullif(trim(N.OBSERVACOES_ADICIONAIS), '') IS NOT NULL THEN trim(N.OBSERVACOES_ADICIONAIS) || '. ' END
       ))SQL") R"SQL( AS "infCpl"
  FROM ERP_MAT.NOTA_SAIDA N
  JOIN ERP_FIS.EMPRESA E ON E.CODIGO_EMPRESA = N.CODIGO_EMPRESA
  JOIN ERP_FIN.CEP CEPE ON CEPE.CEP = E.CEP
  JOIN ERP_FIN.CIDADE CIE ON CIE.ID_CIDADE = CEPE.CODIGO_CIDADE
  JOIN ERP_VEN.ROMANEIO R ON R.SEQUENCIAL_ROMANEIO = N.SEQUENCIAL_ROMANEIO
  LEFT JOIN ERP_VEN.PEDIDO PED ON PED.SEQUENCIAL_PEDIDO = N.SEQUENCIAL_PEDIDO
  JOIN ERP_VEN.CATEGORIA_PEDIDO CAT
    ON CAT.SEQUENCIAL_CATEGORIA_PEDIDO = coalesce(N.SEQUENCIAL_CATEGORIA_PEDIDO, PED.SEQUENCIAL_CATEGORIA_PEDIDO)
  JOIN ERP_FIN.CLIENTE C ON C.CODIGO_CLIENTE = N.CODIGO_CLIENTE
  JOIN ERP_VEN.ENTIDADE EC ON EC.ID_ENTIDADE = C.ID_ENTIDADE
  JOIN ERP_VEN.PARAMETROS P ON P.CODIGO_EMPRESA = N.CODIGO_EMPRESA
  JOIN (SELECT T.SEQUENCIAL_NOTA_SAIDA,
               sum(CASE WHEN T.TIPO_IMPOSTO = 3 THEN T.IMPOSTO_DEBITADO END) AS PIS,
               sum(CASE WHEN T.TIPO_IMPOSTO = 4 THEN T.IMPOSTO_DEBITADO END) AS COFINS
          FROM ERP_FIS.TRIBUTACAO_SAIDA T GROUP BY T.SEQUENCIAL_NOTA_SAIDA) TS
    ON TS.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA
  LEFT JOIN ERP_VEN.CONDICAO_PAGAMENTO CP ON CP.SEQUENCIAL_CONDICAO_PAGAMENTO = PED.SEQUENCIAL_CONDICAO_PAGAMENTO
  LEFT JOIN ERP_RH.FUNCIONARIO MOT ON MOT.CODIGO_FUNCIONARIO = R.CODIGO_MOTORISTA
  LEFT JOIN ERP_FIN.CEP CEPC ON CEPC.CEP = C.CEP
  LEFT JOIN ERP_FIN.CIDADE CIC ON CIC.ID_CIDADE = CEPC.CODIGO_CIDADE
  LEFT JOIN ERP_AGR.PROPRIEDADE_RURAL PR ON PR.ID_PROPRIEDADE_RURAL = N.ID_PROPRIEDADE_RURAL
  LEFT JOIN ERP_FIN.CEP CEPPR ON CEPPR.CEP = PR.CEP
  LEFT JOIN ERP_FIN.CIDADE CIPR ON CIPR.ID_CIDADE = CEPPR.CODIGO_CIDADE
  LEFT JOIN ERP_VEN.ENTIDADE EPR ON EPR.ID_ENTIDADE = PR.ID_ENTIDADE
  LEFT JOIN ERP_FIN.LOCAL_ENTREGA L ON L.SEQUENCIAL_LOCAL_ENTREGA = PED.SEQUENCIAL_LOCAL_ENTREGA
  LEFT JOIN ERP_FIN.CEP CEPL ON CEPL.CEP = L.CEP
  LEFT JOIN ERP_FIN.CIDADE CIL ON CIL.ID_CIDADE = CEPL.CODIGO_CIDADE
  LEFT JOIN ERP_VEN.TRANSPORTADORA T ON T.SEQUENCIAL_TRANSPORTADORA = N.SEQUENCIAL_TRANSPORTADORA
  LEFT JOIN ERP_VEN.ENTIDADE ET ON ET.ID_ENTIDADE = T.ID_ENTIDADE
  LEFT JOIN ERP_VEN.PLANTA_PRODUTORA_NFE PP ON PP.CNPJ = erp.so_numero(E.CNPJ)
  CROSS JOIN LATERAL (
    SELECT E.RAMO_ATIVIDADE = 'AGRI' AND PR.ID_PROPRIEDADE_RURAL IS NOT NULL AS FAZENDA,
           coalesce(C.TIPO_PESSOA = 'E', false) AS EXTERIOR,
           CASE WHEN C.TIPO_PESSOA = 'E' THEN NULL
                WHEN C.TIPO_PESSOA = 'J' THEN lpad(erp.so_numero(C.CGC), 14, '0')
                ELSE lpad(erp.so_numero(C.CGC), 11, '0') END AS DOC_CLIENTE,
           CASE WHEN T.SEQUENCIAL_TRANSPORTADORA IS NOT NULL AND erp.so_numero(T.CGC) = ''
                THEN CASE N.TIPO_FRETE WHEN 'F' THEN 'F' WHEN 'C' THEN 'C' ELSE 'O' END
                ELSE 'T' END AS TRANSP) X
  LEFT JOIN ERP_FIS.PAIS PA
    ON PA.CODIGO_PAIS = CASE WHEN X.FAZENDA THEN EPR.CODIGO_PAIS ELSE EC.CODIGO_PAIS END
 WHERE N.SEQUENCIAL_NOTA_SAIDA IN (SELECT NUMERO FROM ERP.CLAUSULA_IN WHERE CHAVE = 1)
   AND ((P.IDENTIFICACAO_AMBIENTE_NFE = 1 AND coalesce(CAT.GERA_DOC_SEM_VALIDADE_FISCAL, 0) <> 1)
        OR P.IDENTIFICACAO_AMBIENTE_NFE = 2)
 ORDER BY N.NOTA_SAIDA, N.SEQUENCIAL_NOTA_SAIDA
)SQL");
}

// Returns the item rows of one outgoing invoice, bound through :SEQUENCIAL_NOTA, so it runs once
// per row of SqlNotasSaida. The window that numbers nItem uses the same key as the final ORDER BY;
// both must change together, or the numbers would no longer run 1, 2, 3 in row order. The lot
// weights are summed per item before they are joined, since joining the lots directly would repeat
// an item once per lot. PAUTA is an aggregate without GROUP BY, so it yields exactly one row, with
// a null price when the product has no positive price in that table.
QString SqlItensSaida()
{
    // The lateral S reduces each tax code to its last two digits after padding to three: '020'
    // becomes '20', which selects TAG_N '04', and '0' becomes '00', which selects '02'. The
    // fallbacks agree with each other: a null ICMS code gives CST '40' with TAG_N '06', a null IPI
    // code '52' with '08', a null PIS code '07' with '04'. Change a default and its tag together.
    // Q.BASE is the quantity, or the weight when the item is not of type U and has no unit code.
    // With base 10, price 5.00 and discount 10, vProd is 10 * (5.00 - 0.50) = 45.00.
    return QStringLiteral(R"SQL(
SELECT /*PRG #8110*/
       row_number() OVER (ORDER BY I.ID_ITEM_SAIDA_PRODUTO)::text AS "nItem",
       CASE WHEN I.VALOR_UNITARIO < PAUTA.PRECO
            THEN 'Pauta Fiscal: Prod.: ' || PR.CODIGO_PRODUTO || ' Valor Pauta: ' || to_char(PAUTA.PRECO, 'FM999999999990.00') || '.'
            ELSE ' ' END AS "infAdProd",
       coalesce(trim(PR.CODIGO_PRODUTO), ' ') AS "cProd",
       ' ' AS "cEAN",
       concat(CASE WHEN C.UF = 'EX' THEN PR.DESCRICAO_EXPORTACAO ELSE PR.DESCRICAO_FATURAMENTO END,
              ' (', trim_scale(I.QUANTIDADE)::text, ')') AS "xProd",
       coalesce(lpad(replace(CF.CODIGO_NCM, '.', ''), 8, '0'), ' ') AS "NCM",
       ' ' AS "EX_TIPI", ' ' AS "genero",
       coalesce(to_char(I.CODIGO_NATUREZA_OPERACAO, 'FM0000'), ' ') AS "CFOP",
       coalesce(trim(coalesce(I.CODIGO_UNIDADE_MEDIDA, PR.CODIGO_UNIDADE_MEDIDA)), ' ') AS "uCom",
       coalesce(to_char(CASE WHEN I.TIPO_UNIDADE_MEDIDA = 'U' THEN I.QUANTIDADE
                             WHEN LT.PESO IS NOT NULL THEN LT.PESO
                             ELSE Q.BASE END, 'FM9999999999999990.0000'), ' ') AS "qCom",
       coalesce(to_char(I.VALOR_UNITARIO, 'FM9999999999999990.0000'), ' ') AS "vUnCom",
       coalesce(to_char(Q.BASE * (I.VALOR_UNITARIO - I.VALOR_UNITARIO * coalesce(I.DESCONTO, 0) / 100),
                        'FM999999999999990.00'), ' ') AS "vProd",
       ' ' AS "cEANtrib",
       coalesce(trim(coalesce(I.CODIGO_UNIDADE_MEDIDA, PR.CODIGO_UNIDADE_MEDIDA)), ' ') AS "uTrib",
       coalesce(to_char(Q.BASE, 'FM9999999999999990.0000'), ' ') AS "qTrib",
       coalesce(to_char(I.VALOR_UNITARIO, 'FM9999999999999990.0000'), ' ') AS "vUnTrib",
       ' ' AS "vFrete", ' ' AS "vSeg", ' ' AS "vDesc",
       CASE S.ICMS WHEN '00' THEN '02' WHEN '10' THEN '03' WHEN '20' THEN '04' WHEN '30' THEN '05' WHEN '40' THEN '06'
                   WHEN '51' THEN '07' WHEN '60' THEN '08' WHEN '70' THEN '09' WHEN '90' THEN '10' ELSE '06' END AS "TAG_N",
       '0' AS "orig",
       coalesce(S.ICMS, '40') AS "CST",
       coalesce(left(I.MODALIDADE_ICMS::text, 1), '3') AS "modBC",
       coalesce(to_char(CASE WHEN coalesce(erp_fis.valor_icms(I.SEQUENCIAL_NOTA_SAIDA), 0) = 0 THEN 0 ELSE I.BASE_ICMS END,
                        'FM999999999999990.00'), ' ') AS "vBC",
       coalesce(to_char(I.ALIQUOTA_ICMS, 'FM99990.00'), ' ') AS "pICMS",
       coalesce(to_char(I.VALOR_ICMS, 'FM999999999999990.00'), ' ') AS "vICMS",
       coalesce(left(I.MODALIDADE_ICMS_ST::text, 1), ' ') AS "modBCST",
       ' ' AS "pMVast",
       CASE WHEN I.MODALIDADE_ICMS_ST IS NOT NULL AND coalesce(I.ALIQUOTA_REDUCAO, 0) <> 0
            THEN to_char(I.ALIQUOTA_REDUCAO, 'FM99990.00') ELSE ' ' END AS "pRedBCST",
       CASE WHEN I.MODALIDADE_ICMS_ST IS NOT NULL
            THEN coalesce(to_char(I.BASE_CALCULO_ICMS_ST, 'FM999999999999990.00'), ' ') ELSE ' ' END AS "vBCST",
       CASE WHEN I.MODALIDADE_ICMS_ST IS NOT NULL
            THEN coalesce(to_char(I.ALIQUOTA_ICMS_ST, 'FM99990.00'), ' ') ELSE ' ' END AS "pICMSST",
       CASE WHEN I.MODALIDADE_ICMS_ST IS NOT NULL
            THEN to_char(coalesce(I.VALOR_ICMS_ST, 0), 'FM999999999999990.00') ELSE ' ' END AS "vICMSST",
       CASE WHEN coalesce(I.ALIQUOTA_REDUCAO, 0) = 0
                 AND (P.IDENTIFICACAO_AMBIENTE_NFE = 2 OR (S.ICMS = '90' AND P.IDENTIFICACAO_AMBIENTE_NFE = 1))
            THEN ' ' ELSE coalesce(to_char(I.ALIQUOTA_REDUCAO, 'FM99990.00'), ' ') END AS "pRedBC",
       CASE WHEN (SELECT max(CE.RECUPERA_IPI) FROM ERP.CONFIG_ERP CE) = 1 THEN 'SIM' ELSE 'NAO' END AS "CRIA_TAG_O",
       ' ' AS "clEnq", ' ' AS "CNPJProd", ' ' AS "cSelo", ' ' AS "qSelo", '999' AS "cEnq",
       CASE WHEN S.IPI IN ('00', '49', '50', '99') THEN '07' ELSE '08' END AS "TAG_O07_O08",
       coalesce(S.IPI, '52') AS "CST_IPI",
       coalesce(to_char(I.VALOR_IPI, 'FM999999999999990.00'), ' ') AS "vIPI",
       coalesce(to_char(I.BASE_CALCULO_IPI, 'FM999999999999990.00'), ' ') AS "vBCIPI",
       coalesce(to_char(I.ALIQUOTA_IPI, 'FM99990.00'), ' ') AS "pIPI",
       CASE WHEN S.PIS IN ('01', '02') THEN '02' WHEN S.PIS = '03' THEN '03' WHEN S.PIS = '99' THEN '05' ELSE '04' END AS "TAG_Q",
       coalesce(S.PIS, '07') AS "CST_PIS",
       coalesce(to_char(I.BASE_CALCULO_PIS, 'FM999999999999990.00'), ' ') AS "vBC_PIS",
       coalesce(to_char(I.ALIQUOTA_PERCENTUAL_PIS, 'FM99990.00'), ' ') AS "pPIS",
       coalesce(to_char(I.VALOR_PIS, 'FM999999999999990.00'), ' ') AS "vPIS",
       coalesce(to_char(CASE WHEN I.TIPO_UNIDADE_MEDIDA = 'P' THEN I.PESO ELSE I.QUANTIDADE END,
                        'FM9999999999999990.0000'), ' ') AS "qBCProd",
       coalesce(to_char(I.VALOR_PIS, 'FM9999999999999990.0000'), ' ') AS "vAliqProd",
       CASE WHEN S.COFINS IN ('01', '02') THEN '02' WHEN S.COFINS = '03' THEN '03' WHEN S.COFINS = '99' THEN '05' ELSE '04' END AS "TAG_S",
       coalesce(S.COFINS, '07') AS "CST_CONFINS",
       coalesce(to_char(I.BASE_CALCULO_COFINS, 'FM999999999999990.00'), ' ') AS "vBC_COFINS",
       coalesce(to_char(I.ALIQUOTA_PERCENTUAL_COFINS, 'FM99990.00'), ' ') AS "pCOFINS",
       coalesce(to_char(I.VALOR_COFINS, 'FM999999999999990.00'), ' ') AS "vCOFINS",
       coalesce(to_char(I.QUANTIDADE, 'FM9999999999999990.0000'), ' ') AS "qBCProd_COFINS",
       coalesce(to_char(I.VALOR_COFINS, 'FM9999999999999990.0000'), ' ') AS "vAliqProd_COFINS"
  FROM ERP_VEN.ITEM_SAIDA_PRODUTO I
  JOIN ERP_MAT.NOTA_SAIDA N ON N.SEQUENCIAL_NOTA_SAIDA = I.SEQUENCIAL_NOTA_SAIDA
  JOIN ERP_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO
  LEFT JOIN ERP_FIN.CLIENTE C ON C.CODIGO_CLIENTE = N.CODIGO_CLIENTE
  LEFT JOIN ERP_VEN.PARAMETROS P ON P.CODIGO_EMPRESA = N.CODIGO_EMPRESA
  LEFT JOIN ERP_FIS.CLASSIFICACAO_FISCAL CF ON CF.ID_CLASSIFICACAO_FISCAL = PR.ID_CLASSIFICACAO_FISCAL
  LEFT JOIN (SELECT L.ID_ITEM_SAIDA_PRODUTO, sum(L.PESO) AS PESO FROM ERP_VEN.ITEM_SAIDA_PRODUTO_LOTE L
              GROUP BY L.ID_ITEM_SAIDA_PRODUTO) LT ON LT.ID_ITEM_SAIDA_PRODUTO = I.ID_ITEM_SAIDA_PRODUTO
  CROSS JOIN LATERAL (
    SELECT CASE WHEN I.TIPO_UNIDADE_MEDIDA = 'U' THEN I.QUANTIDADE
                WHEN I.CODIGO_UNIDADE_MEDIDA IS NULL THEN I.PESO ELSE I.QUANTIDADE END AS BASE) Q
  CROSS JOIN LATERAL (
    SELECT substr(lpad(I.CODIGO_SITUACAO_TRIBUTARIA, 3, '0'), 2, 2) AS ICMS,
           substr(lpad(I.SITUACAO_TRIBUTARIA_IPI, 3, '0'), 2, 2) AS IPI,
           substr(lpad(I.SITUACAO_TRIBUTARIA_PIS, 3, '0'), 2, 2) AS PIS,
           substr(lpad(I.SITUACAO_TRIBUTARIA_COFINS, 3, '0'), 2, 2) AS COFINS) S
  LEFT JOIN LATERAL (
    SELECT max(IP.PRECO) AS PRECO FROM ERP_VEN.ITEM_PRECO IP
     WHERE IP.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO AND IP.PRECO > 0
       AND IP.SEQUENCIAL_TABELA_PRECO = (SELECT max(CE.TABELA_PAUTA) FROM ERP.CONFIG_ERP CE)) PAUTA ON true
 WHERE I.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA
 ORDER BY I.ID_ITEM_SAIDA_PRODUTO
)SQL");
}

// Returns the observation lines of one invoice in a single column, from three sources joined by
// UNION ALL: the discounted ICMS of a public body sale, the tax detail, and the notes of the ICMS
// groups. ORDEM keeps the sources in that sequence, SUB sorts inside the second one, and the text
// itself settles the rest. It binds :SEQUENCIAL_NOTA, :CODIGO_EMPRESA and :TPNF, each used in all
// three parts. Each part tests :TPNF = 'F', so another kind gets no rows. The company must match
// the invoice's own, otherwise the result is also empty.
QString SqlObservacoes()
{
    // The first part is an aggregate without GROUP BY, which yields a row even when nothing
    // matches; its HAVING removes that null row. It rounds per item before summing: base 1000 with
    // reduction 10 leaves 900, and at 18 percent that is 162,00. In the second part SUB is the tax
    // type times 100000 plus the operation code, so 5101 sorts as 105101 for ICMS, 305101 for PIS
    // and 405101 for COFINS. SUB has to stay in the select list, as the outer ORDER BY reads it.
    // DISTINCT in the third part writes a group's note once when several items share the group.
    return QStringLiteral(R"SQL(
SELECT /*PRG #8110*/ OBSERVACAO FROM (
  -- the ICMS a public body is discounted
  SELECT 1 AS ORDEM, 0 AS SUB, 'VALOR DO ICMS DESCONTADO R$ '
         || translate(to_char(round(sum(round((I.BASE_ICMS - round(I.BASE_ICMS * coalesce(I.ALIQUOTA_REDUCAO, 0) / 100, 2))
                                              * I.ALIQUOTA_ICMS / 100, 2)), 2), '999,999.99'), ',.', '.,') AS OBSERVACAO
    FROM ERP_MAT.NOTA_SAIDA N
    JOIN ERP_VEN.PEDIDO PED ON PED.SEQUENCIAL_PEDIDO = N.SEQUENCIAL_PEDIDO
    JOIN ERP_VEN.CATEGORIA_PEDIDO CAT ON CAT.SEQUENCIAL_CATEGORIA_PEDIDO = PED.SEQUENCIAL_CATEGORIA_PEDIDO
    JOIN ERP_VEN.ITEM_SAIDA_PRODUTO I ON I.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA
   WHERE N.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA AND N.CODIGO_EMPRESA = :CODIGO_EMPRESA AND :TPNF = 'F'
     AND CAT.VENDA_ORGAO_PUBLICO = 1
  HAVING sum(round((I.BASE_ICMS - round(I.BASE_ICMS * coalesce(I.ALIQUOTA_REDUCAO, 0) / 100, 2)) * I.ALIQUOTA_ICMS / 100, 2)) IS NOT NULL
  UNION ALL
  -- the tax detail of the invoice
  SELECT DISTINCT 2, T.TIPO_IMPOSTO * 100000 + coalesce(T.CODIGO_NATUREZA_OPERACAO, 0),
         'Nat. Op.: ' || rtrim(to_char(T.CODIGO_NATUREZA_OPERACAO, 'FM9999.9'), '.')
         || ' Base Calc. Prod.: ' || )SQL" BRL("T.BASE_CALCULO") R"SQL(
         || ' Valor ' || CASE T.TIPO_IMPOSTO WHEN 1 THEN 'ICMS' WHEN 3 THEN 'PIS' ELSE 'COFINS' END
         || ' Prod.: ' || )SQL" BRL("T.IMPOSTO_DEBITADO") R"SQL(
         || ' Aliq.: ' || )SQL" BRL("T.ALIQUOTA") R"SQL(
         || ' ' || coalesce(substr()SQL" SEM_QUEBRA("T.OBSERVACAO") R"SQL(, 1, 20), '') || '; '
    FROM ERP_MAT.NOTA_SAIDA N
    JOIN ERP_VEN.CATEGORIA_PEDIDO CAT ON CAT.SEQUENCIAL_CATEGORIA_PEDIDO =
         coalesce(N.SEQUENCIAL_CATEGORIA_PEDIDO, (SELECT PED.SEQUENCIAL_CATEGORIA_PEDIDO FROM ERP_VEN.PEDIDO PED
                                                   WHERE PED.SEQUENCIAL_PEDIDO = N.SEQUENCIAL_PEDIDO))
    JOIN ERP_FIS.TRIBUTACAO_SAIDA T ON T.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA
   WHERE N.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA AND N.CODIGO_EMPRESA = :CODIGO_EMPRESA AND :TPNF = 'F'
     AND T.TIPO_IMPOSTO IN (1, 3, 4) AND T.TIPO_TRIBUTACAO = 1
     AND coalesce(CAT.CALCULA_ICMS_SOBRE_FRETE, 0) = 0 AND coalesce(CAT.CATEGORIA_SEROSA, 0) = 0
  UNION ALL
  -- the notes of the ICMS groups of the items' products for the client's region
  SELECT DISTINCT 3, 0, )SQL" SEM_QUEBRA("G.OBSERVACAO") R"SQL(
    FROM ERP_MAT.NOTA_SAIDA N
    JOIN ERP_FIN.CLIENTE C ON C.CODIGO_CLIENTE = N.CODIGO_CLIENTE
    JOIN ERP_MAT.ESTADO UF ON UF.UF = C.UF
    JOIN ERP_VEN.ITEM_SAIDA_PRODUTO I ON I.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA
    JOIN ERP_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO
    JOIN ERP_VEN.ITEM_GRUPO_ICMS G
      ON G.SEQUENCIAL_CATEGORIA_PEDIDO = coalesce(N.SEQUENCIAL_CATEGORIA_PEDIDO,
                                                  (SELECT PED.SEQUENCIAL_CATEGORIA_PEDIDO FROM ERP_VEN.PEDIDO PED
                                                    WHERE PED.SEQUENCIAL_PEDIDO = N.SEQUENCIAL_PEDIDO))
     AND G.SEQUENCIAL_GRUPO_ICMS = PR.SEQUENCIAL_GRUPO_ICMS AND G.CODIGO_REGIAO_UF = UF.CODIGO_REGIAO_UF
   WHERE N.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA AND N.CODIGO_EMPRESA = :CODIGO_EMPRESA AND :TPNF = 'F'
     AND nullif(trim(G.OBSERVACAO), '') IS NOT NULL
) O ORDER BY ORDEM, SUB, OBSERVACAO
)SQL");
}

// Returns one row per listed receivable title of an outgoing invoice, with the invoice-wide totals
// repeated on each row. :SEQUENCIAL_NOTA picks the invoice and :NFAT is only echoed as the NFAT
// column. A title is reached through the invoice's order or through the invoice itself; an order
// link that names a different invoice is not followed, so an order billed in several invoices does
// not mix their titles. DISTINCT on the title's sequence number keeps a title that is reached by
// two links from being counted twice in the totals. With no listed title the result is empty and
// carries no totals either.
QString SqlTitulos()
{
    // The totals are window sums over V, worked out before the outer WHERE drops the titles that
    // are not LISTADO. Unlisted titles therefore still count in VORIG, VDESC and VLIQ, and moving
    // the filter inside V would change those amounts. A title is listed when it has a
    // representative whose commission type is not 'R'; a missing type counts as listed. Titles of
    // 100 and 200 with a discount of 5 on one of them give VORIG 300.00, VDESC 300 * 5 / 100 =
    // 15.00 and VLIQ 285.00. A zero discount is written as a blank. VDUP applies the index value
    // at the issue date, or 1 when there is none.
    return QStringLiteral(R"SQL(
SELECT /*PRG #8110*/ "NFAT", "VORIG", "VDESC", "VLIQ", "NDup", "DVenc", "VDup" FROM (
  SELECT :NFAT::text AS "NFAT",
         to_char(sum(V.VDUP) OVER (), 'FM999999999999990.00') AS "VORIG",
         CASE WHEN sum(V.VDUP) OVER () * sum(coalesce(V.DESCONTO, 0)) OVER () / 100 = 0 THEN ' '
              ELSE to_char(sum(V.VDUP) OVER () * sum(coalesce(V.DESCONTO, 0)) OVER () / 100, 'FM999999999999990.00') END AS "VDESC",
         to_char(sum(V.VDUP) OVER () - sum(V.VDUP) OVER () * sum(coalesce(V.DESCONTO, 0)) OVER () / 100,
                 'FM999999999999990.00') AS "VLIQ",
         coalesce(V.NUMERO_TITULO, ' ') AS "NDup",
         coalesce(to_char(V.VENCIMENTO, 'YYYY-MM-DD'), ' ') AS "DVenc",
         to_char(V.VDUP, 'FM999999999999990.00') AS "VDup",
         V.LISTADO, V.NUMERO_TITULO, V.SEQUENCIAL_TITULO_RECEBER
    FROM (SELECT DISTINCT T.SEQUENCIAL_TITULO_RECEBER, T.NUMERO_TITULO, T.DESCONTO,
                 T.VALOR * coalesce(erp_fin.valor_indice(T.CODIGO_INDICE, N.DATA_EMISSAO), 1) AS VDUP,
                 CASE WHEN EC.IMPRESSAO_VENCIMENTO_FAT = 'O' THEN T.DATA_VENCIMENTO_ORIGINAL ELSE T.DATA_VENCIMENTO END AS VENCIMENTO,
                 (T.CODIGO_REPRESENTANTE IS NOT NULL AND coalesce(TC.COMPOSICAO, ' ') <> 'R') AS LISTADO
            FROM ERP_MAT.NOTA_SAIDA N
            JOIN ERP_FIN.RELACIONAMENTO_TITULO_RECEBER R
              ON (R.SEQUENCIAL_PEDIDO = N.SEQUENCIAL_PEDIDO
                  AND (R.SEQUENCIAL_NOTA_SAIDA IS NULL OR R.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA))
              OR R.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA
            JOIN ERP_FIN.TITULO_RECEBER T ON T.SEQUENCIAL_TITULO_RECEBER = R.SEQUENCIAL_TITULO_RECEBER
            JOIN ERP_FIN.ESPECIE_COBRANCA EC ON EC.ID_ESPECIE_COBRANCA = T.ID_ESPECIE_COBRANCA
            LEFT JOIN ERP_FIN.REPRESENTANTE REP ON REP.CODIGO_REPRESENTANTE = T.CODIGO_REPRESENTANTE
            LEFT JOIN ERP_FIN.TIPO_COMISSAO TC ON TC.ID_TIPO_COMISSAO = REP.ID_TIPO_COMISSAO
           WHERE N.SEQUENCIAL_NOTA_SAIDA = :SEQUENCIAL_NOTA) V
) X WHERE X.LISTADO ORDER BY X.NUMERO_TITULO, X.SEQUENCIAL_TITULO_RECEBER
)SQL");
}

// Own incoming invoices (kind "ES"): T is the entity of the supplier, or of the client when the
// invoice has none; R the rural property the goods came from.
QString SqlNotasEntrada()
{
    // The aliases repeat those of SqlNotasSaida for the parts both kinds share, so a renamed
    // column must be renamed in both. C is joined only when the invoice has no supplier, and T is
    // an inner join, so an invoice with neither gives no row, nor does one whose entity has a CEP
    // without a city. Taxes and item quantities are summed per invoice in TE and VOL before
    // joining; joining the detail rows directly would multiply the invoice. When R has an address,
    // it replaces the entity's and the number becomes 'SN'. The carrier's plate wins over the one
    // on the invoice. The selection again comes from CLAUSULA_IN, CHAVE 1.
    return QStringLiteral(R"SQL(
SELECT /*PRG #8110*/
       N.ID_NOTA_FISCAL, N.SEQUENCIAL_NOTA_ENTRADA AS SEQUENCIAL_NOTA, N.CODIGO_EMPRESA,
       coalesce(trim(P.VERSAO_XML_NFE), ' ') AS "versao",
       'NFe' || erp_mat.chave_acesso_nfe(N.SEQUENCIAL_NOTA_ENTRADA, 'E') AS "id",
       coalesce(erp.codigo_uf_ibge(E.UF)::text, ' ') AS "cUF",
       lpad(substr(erp_mat.chave_acesso_nfe(N.SEQUENCIAL_NOTA_ENTRADA, 'E'), 36, 8), 9, '0') AS "cNF",
       coalesce(substr(erp_mat.concatena_cfop_entrada(N.SEQUENCIAL_NOTA_ENTRADA), 1, 60), ' ') AS "natOp",
       '0' AS "indPag",
       coalesce(MD.CODIGO, '55') AS "mod",
       coalesce(nullif(erp.so_numero(N.SERIE), ''), '1') AS "serie",
       N.NOTA_ENTRADA AS "nNF",
       coalesce(to_char(N.DATA_EMISSAO, 'YYYY-MM-DD'), ' ') AS "dEmi",
       coalesce(to_char(N.DATA_ENTRADA, 'YYYY-MM-DD'), ' ') AS "dSaiEnt",
       '0' AS "tpNF",
       coalesce(CIE.CODIGO_MUNICIPIO_IBGE::text, ' ') AS "cMunFG",
       coalesce(P.FORMATO_IMPRESSAO_DANFE, 1)::text AS "tpImp",
       '1' AS "tpEmis",
       coalesce(substr(erp_mat.chave_acesso_nfe(N.SEQUENCIAL_NOTA_ENTRADA, 'E'), 44, 1), ' ') AS "cDV",
       coalesce(P.IDENTIFICACAO_AMBIENTE_NFE, 2)::text AS "tpAmb",
       '1' AS "finNFe", '3' AS "procEmi",
)SQL") + Emitente() + QStringLiteral(R"SQL(

       -- the sender: the supplier's (or client's) entity; a rural property gives its address
       coalesce(trim(substr(T.NOME, 1, 60)), ' ') AS "xNomedest",
       coalesce(CASE WHEN R.ID_PROPRIEDADE IS NULL THEN erp.completar_ie(T.RG_INSCRICAO, T.UF, T.TIPO_ENTIDADE)
                     ELSE erp.completar_ie(R.INSCRICAO_PRODUTOR, coalesce(CIT.UF, T.UF), 'P') END, ' ') AS "IEdest",
       ' ' AS "ISUF",
       CASE WHEN T.TIPO_ENTIDADE = 'J' THEN '02' ELSE '03' END AS "TAG_E02_03",
       coalesce(CASE WHEN T.TIPO_ENTIDADE = 'J' THEN lpad(erp.so_numero(T.CPF_CNPJ), 14, '0')
                     ELSE lpad(erp.so_numero(T.CPF_CNPJ), 11, '0') END, '') AS "CNPJdest",
       coalesce(trim(coalesce(R.ENDERECO, T.ENDERECO)), ' ') AS "xLgrdest",
       CASE WHEN R.ENDERECO IS NULL THEN coalesce(trim(T.NUMERO), 'SN') ELSE 'SN' END AS "nrodest",
       ' ' AS "xCpldest",
       coalesce(trim(coalesce(R.BAIRRO, T.BAIRRO)), ' ') AS "xBairrodest",
       coalesce(CIT.CODIGO_MUNICIPIO_IBGE::text, ' ') AS "cMundest",
       coalesce(initcap(trim(coalesce(CIT.DESCRICAO, T.CIDADE))), ' ') AS "xMundest",
       coalesce(CIT.UF, T.UF, ' ') AS "UFdest",
       coalesce(replace(coalesce(R.CEP, T.CEP), '-', ''), ' ') AS "CEPdest",
       '1058' AS "cPaisdest", 'BRASIL' AS "xPaisdest",
       coalesce(nullif()SQL" FONE("T.FONE") R"SQL(, ''), nullif()SQL" FONE("R.TELEFONE") R"SQL(, ''), ' ') AS "fonedest",

       -- totals
       to_char(coalesce(erp_mat.f_base_icms(N.SEQUENCIAL_NOTA_ENTRADA), 0), 'FM999999999999990.00') AS "vBC_ICMS",
       to_char(coalesce(erp_mat.f_valor_icms(N.SEQUENCIAL_NOTA_ENTRADA), 0), 'FM999999999999990.00') AS "vICMS",
       to_char(coalesce(erp_fis.base_icms_substituicao_entr(N.SEQUENCIAL_NOTA_ENTRADA), 0), 'FM999999999999990.00') AS "vBCST_ICMS",
       to_char(coalesce(erp_fis.valor_icms_substituicao_entr(N.SEQUENCIAL_NOTA_ENTRADA), 0), 'FM999999999999990.00') AS "vST",
       coalesce(to_char(N.TOTAL_PRODUTOS, 'FM999999999999990.00'), ' ') AS "vProd",
       CASE WHEN P.EXIBE_VALOR_FRETE_NFE = 0 THEN ' '
            ELSE coalesce(to_char(N.FRETE, 'FM999999999999990.00'), ' ') END AS "vFrete",
       ' ' AS "vSeg",
       coalesce(to_char(N.DESCONTOS, 'FM999999999999990.00'), ' ') AS "vDesc",
       ' ' AS "vII",
       coalesce(to_char(TE.IPI, 'FM999999999999990.00'), ' ') AS "vIPI",
       coalesce(to_char(TE.PIS, 'FM999999999999990.00'), ' ') AS "vPIS",
       coalesce(to_char(TE.COFINS, 'FM999999999999990.00'), ' ') AS "vCOFINS",
       coalesce(to_char(N.DESPESAS_ACESSORIAS, 'FM999999999999990.00'), ' ') AS "vOutro",
       coalesce(to_char(N.VALOR_TOTAL, 'FM999999999999990.00'), ' ') AS "vNF",

       -- transport: always the invoice's carrier
       CASE WHEN N.TIPO_FRETE = 'C' THEN '0' ELSE '1' END AS "modFrete",
       coalesce(trim(TR.RAZAO_SOCIAL), ' ') AS "xNome_TRANS",
       coalesce(CASE WHEN ETR.TIPO_ENTIDADE = 'J' THEN erp.completar_ie(TR.INSCRICAO_ESTADUAL, TR.UF, 'J') END, ' ') AS "IE_TRANS",
       coalesce(nullif(concat(trim(TR.ENDERECO), ' ', trim(TR.NUMERO)), ' '), ' ') AS "xEnder_TRANS",
       coalesce(TR.UF, ' ') AS "UF_TRANS",
       coalesce(trim(TR.CIDADE), ' ') AS "xMun_TRANS",
       CASE WHEN ETR.TIPO_ENTIDADE = 'J' THEN 'X04|' || lpad(erp.so_numero(TR.CGC), 14, '0')
            ELSE 'X05|' || coalesce(nullif(lpad(erp.so_numero(ETR.CPF_CNPJ), 11, '0'), '00000000000'), '') END AS "CPF_CNPJ_TRANS",
       coalesce(nullif(translate(coalesce(TR.PLACA_VEICULO, N.PLACA_VEICULO), '- .', ''), ''), ' ') AS "placa",
       coalesce(TR.UF_PLACA, N.UF_PLACA, ' ') AS "UF_placa",
       ' ' AS "RNTC",
       coalesce(to_char(VOL.QUANTIDADE, 'FM999999999999999'), ' ') AS "qVol",
       coalesce(trim(N.ESPECIE_VOLUMES), ' ') AS "esp",
       ' ' AS "marca",
       ' ' AS "nVol",
       CASE WHEN P.EXIBE_PESO_NFE_ENTRADA = 0 THEN ' '
            ELSE coalesce(to_char(round(N.PESO_LIQUIDO, coalesce(P.CASA_DECIMAL_PESO_NFE, 3)), 'FM999999999999990.000'), ' ')
       END AS "pesoL",
       CASE WHEN P.EXIBE_PESO_NFE_ENTRADA = 0 THEN ' '
            ELSE coalesce(to_char(round(N.PESO_BRUTO, coalesce(P.CASA_DECIMAL_PESO_NFE, 3)), 'FM999999999999990.000'), ' ')
       END AS "pesoB",

       -- additional information
       ' ' AS "infAdFisco",
       coalesce(nullif(concat(
         CASE WHEN nullif(trim(N.OBSERVACOES_ADICIONAIS), '') IS NOT NULL
              THEN )SQL" SEM_QUEBRA("N.OBSERVACOES_ADICIONAIS") R"SQL( || '. ' END,
         trim()SQL" SEM_QUEBRA("substr(trim(N.OBSERVACOES), 1, 255)") R"SQL()), ''), ' ') AS "infCpl"
  FROM ERP_MAT.NOTA_ENTRADA N
  JOIN ERP_FIS.EMPRESA E ON E.CODIGO_EMPRESA = N.CODIGO_EMPRESA
  JOIN ERP_FIN.CEP CEPE ON CEPE.CEP = E.CEP
  JOIN ERP_FIN.CIDADE CIE ON CIE.ID_CIDADE = CEPE.CODIGO_CIDADE
  LEFT JOIN ERP_MAT.FORNECEDOR F ON F.CODIGO_FORNECEDOR = N.CODIGO_FORNECEDOR
  LEFT JOIN ERP_FIN.CLIENTE C ON C.CODIGO_CLIENTE = N.CODIGO_CLIENTE AND N.CODIGO_FORNECEDOR IS NULL
  JOIN ERP_VEN.ENTIDADE T ON T.ID_ENTIDADE = CASE WHEN N.CODIGO_FORNECEDOR IS NOT NULL THEN F.ID_ENTIDADE ELSE C.ID_ENTIDADE END
  JOIN ERP_FIN.CEP CEPT ON CEPT.CEP = T.CEP
  JOIN ERP_FIN.CIDADE CIT ON CIT.ID_CIDADE = CEPT.CODIGO_CIDADE
  JOIN ERP_VEN.PARAMETROS P ON P.CODIGO_EMPRESA = N.CODIGO_EMPRESA
  JOIN ERP_MAT.CATEGORIA_NOTA_ENTRADA CAT ON CAT.SEQUENCIAL_CATEGORIA_ENTRADA = N.SEQUENCIAL_CATEGORIA_ENTRADA
  LEFT JOIN ERP_FIS.MODELO_DOCUMENTO_EFD MD ON MD.ID_MODELO_DOCUMENTO_EFD = CAT.ID_MODELO_DOCUMENTO_EFD
  LEFT JOIN ERP_PEC.PROPRIEDADE_RURAL R ON R.ID_PROPRIEDADE = N.ID_PROPRIEDADE_RURAL
  LEFT JOIN ERP_VEN.TRANSPORTADORA TR ON TR.SEQUENCIAL_TRANSPORTADORA = N.SEQUENCIAL_TRANSPORTADORA
  LEFT JOIN ERP_VEN.ENTIDADE ETR ON ETR.ID_ENTIDADE = TR.ID_ENTIDADE
  LEFT JOIN (SELECT X.SEQUENCIAL_NOTA_ENTRADA,
                    sum(CASE WHEN X.TIPO_IMPOSTO = 2 THEN X.IMPOSTO_CREDITADO END) AS IPI,
                    sum(CASE WHEN X.TIPO_IMPOSTO = 3 THEN X.IMPOSTO_CREDITADO END) AS PIS,
                    sum(CASE WHEN X.TIPO_IMPOSTO = 4 THEN X.IMPOSTO_CREDITADO END) AS COFINS
               FROM ERP_MAT.TRIBUTACAO_ENTRADA X GROUP BY X.SEQUENCIAL_NOTA_ENTRADA) TE
    ON TE.SEQUENCIAL_NOTA_ENTRADA = N.SEQUENCIAL_NOTA_ENTRADA
  LEFT JOIN (SELECT I.SEQUENCIAL_NOTA_ENTRADA, sum(I.QUANTIDADE_UND) AS QUANTIDADE
               FROM ERP_MAT.ITEM_ENTRADA I GROUP BY I.SEQUENCIAL_NOTA_ENTRADA) VOL
    ON VOL.SEQUENCIAL_NOTA_ENTRADA = N.SEQUENCIAL_NOTA_ENTRADA
 WHERE N.SEQUENCIAL_NOTA_ENTRADA IN (SELECT NUMERO FROM ERP.CLAUSULA_IN WHERE CHAVE = 1)
 ORDER BY N.NOTA_ENTRADA, N.SEQUENCIAL_NOTA_ENTRADA
)SQL");
}

// Counterpart of SqlItensSaida for one incoming invoice, bound through :SEQUENCIAL_NOTA and
// returning the same column names, so that rows of either kind can be turned into lines by the
// same code. A column added to one query is needed in the other too. Material and fiscal
// classification are left joins: an item without a material still gets a row, with a blank code
// and NCM and its DETALHES as description. Numbering and final order both use
// SEQUENCIAL_ITEM_ENTRADA and must stay on the same key.
QString SqlItensEntrada()
{
    // Amounts are taken as stored on the item, so vProd is VALOR_TOTAL and is not recomputed from
    // quantity and price; the unit price is VALOR_UNITARIO_ITEM, or VALOR_UNITARIO when that is
    // null. The CFOP is the first four digits of the operation code, so '1.101.01' gives '1101'.
    // The NCM loses its dots and is padded to eight: '201.30.00' becomes '02013000'. vBC is forced
    // to zero on every item when the ICMS base of the whole invoice is zero. S cuts the tax codes
    // as in SqlItensSaida, so '051' becomes '51' and selects TAG_N '07', and a null code falls to
    // the same defaults.
    return QStringLiteral(R"SQL(
SELECT /*PRG #8110*/
       row_number() OVER (ORDER BY I.SEQUENCIAL_ITEM_ENTRADA)::text AS "nItem",
       ' ' AS "infAdProd",
       coalesce(trim(M.CODIGO_MATERIAL::text), ' ') AS "cProd",
       ' ' AS "cEAN",
       coalesce(trim(substr(coalesce(nullif(trim(I.DETALHES), ''), M.DESCRICAO), 1, 120)), ' ') AS "xProd",
       coalesce(lpad(replace(CF.CODIGO_NCM, '.', ''), 8, '0'), ' ') AS "NCM",
       ' ' AS "EX_TIPI", ' ' AS "genero",
       coalesce(nullif(left(erp.so_numero(I.CODIGO_OPERACAO), 4), ''), ' ') AS "CFOP",
       coalesce(nullif(trim(I.UNIDADE_ENTRADA), ''), ' ') AS "uCom",
       coalesce(to_char(I.QUANTIDADE, 'FM9999999999999990.0000'), ' ') AS "qCom",
       coalesce(to_char(coalesce(I.VALOR_UNITARIO_ITEM, I.VALOR_UNITARIO), 'FM9999999999999990.0000'), ' ') AS "vUnCom",
       coalesce(to_char(I.VALOR_TOTAL, 'FM999999999999990.00'), ' ') AS "vProd",
       ' ' AS "cEANtrib",
       coalesce(nullif(trim(I.UNIDADE_ENTRADA), ''), ' ') AS "uTrib",
       coalesce(to_char(I.QUANTIDADE, 'FM9999999999999990.0000'), ' ') AS "qTrib",
       coalesce(to_char(coalesce(I.VALOR_UNITARIO_ITEM, I.VALOR_UNITARIO), 'FM9999999999999990.0000'), ' ') AS "vUnTrib",
       ' ' AS "vFrete", ' ' AS "vSeg", ' ' AS "vDesc",
       CASE S.ICMS WHEN '00' THEN '02' WHEN '10' THEN '03' WHEN '20' THEN '04' WHEN '30' THEN '05' WHEN '40' THEN '06'
                   WHEN '51' THEN '07' WHEN '60' THEN '08' WHEN '70' THEN '09' WHEN '90' THEN '10' ELSE '06' END AS "TAG_N",
       '0' AS "orig",
       coalesce(S.ICMS, '40') AS "CST",
       coalesce(left(I.MODALIDADE_ICMS::text, 1), '3') AS "modBC",
       coalesce(to_char(CASE WHEN coalesce(erp_mat.f_base_icms(I.SEQUENCIAL_NOTA_ENTRADA), 0) = 0 THEN 0
                             ELSE I.BASE_CALCULO_ICMS END, 'FM999999999999990.00'), ' ') AS "vBC",
       coalesce(to_char(I.ALIQUOTA_ICMS_NFE, 'FM99990.00'), ' ') AS "pICMS",
       to_char(coalesce(I.VALOR_ICMS_NFE, 0), 'FM999999999999990.00') AS "vICMS",
       '3' AS "modBCST",
       ' ' AS "pMVast",
       CASE WHEN coalesce(I.ALIQUOTA_REDUCAO_ICMS_ST, 0) <> 0 THEN to_char(I.ALIQUOTA_REDUCAO_ICMS_ST, 'FM99990.00')
            ELSE ' ' END AS "pRedBCST",
       coalesce(to_char(I.BASE_CALCULO_ICMS_ST, 'FM999999999999990.00'), ' ') AS "vBCST",
       coalesce(to_char(I.ALIQUOTA_ICMS_ST, 'FM99990.00'), ' ') AS "pICMSST",
       coalesce(to_char(I.VALOR_ICMS_ST, 'FM999999999999990.00'), ' ') AS "vICMSST",
       CASE WHEN coalesce(I.REDUCAO_ICMS, 0) = 0 THEN ' ' ELSE to_char(I.REDUCAO_ICMS, 'FM99990.00') END AS "pRedBC",
       CASE WHEN (SELECT max(CE.RECUPERA_IPI) FROM ERP.CONFIG_ERP CE) = 1 THEN 'SIM' ELSE 'NAO' END AS "CRIA_TAG_O",
       ' ' AS "clEnq", ' ' AS "CNPJProd", ' ' AS "cSelo", ' ' AS "qSelo", '999' AS "cEnq",
       CASE WHEN S.IPI IN ('00', '49', '50', '99') THEN '07' ELSE '08' END AS "TAG_O07_O08",
       coalesce(S.IPI, '52') AS "CST_IPI",
       coalesce(to_char(I.VALOR_IPI_NFE, 'FM999999999999990.00'), ' ') AS "vIPI",
       coalesce(to_char(I.BASE_CALCULO_IPI, 'FM999999999999990.00'), ' ') AS "vBCIPI",
       coalesce(to_char(I.ALIQUOTA_IPI_NFE, 'FM99990.00'), ' ') AS "pIPI",
       CASE WHEN S.PIS IN ('01', '02') THEN '02' WHEN S.PIS = '03' THEN '03' WHEN S.PIS = '99' THEN '05' ELSE '04' END AS "TAG_Q",
       coalesce(S.PIS, '07') AS "CST_PIS",
       coalesce(to_char(I.BASE_CALCULO_PIS, 'FM999999999999990.00'), ' ') AS "vBC_PIS",
       coalesce(to_char(I.ALIQUOTA_PERCENTUAL_PIS, 'FM99990.00'), ' ') AS "pPIS",
       coalesce(to_char(I.VALOR_PIS_NFE, 'FM999999999999990.00'), ' ') AS "vPIS",
       coalesce(to_char(I.QUANTIDADE, 'FM9999999999999990.0000'), ' ') AS "qBCProd",
       coalesce(to_char(I.VALOR_PIS_NFE, 'FM9999999999999990.0000'), ' ') AS "vAliqProd",
       CASE WHEN S.COFINS IN ('01', '02') THEN '02' WHEN S.COFINS = '03' THEN '03' WHEN S.COFINS = '99' THEN '05' ELSE '04' END AS "TAG_S",
       coalesce(S.COFINS, '07') AS "CST_CONFINS",
       coalesce(to_char(I.BASE_CALCULO_COFINS, 'FM999999999999990.00'), ' ') AS "vBC_COFINS",
       coalesce(to_char(I.ALIQUOTA_PERCENTUAL_COFINS, 'FM99990.00'), ' ') AS "pCOFINS",
       coalesce(to_char(I.VALOR_COFINS_NFE, 'FM999999999999990.00'), ' ') AS "vCOFINS",
       coalesce(to_char(I.QUANTIDADE, 'FM9999999999999990.0000'), ' ') AS "qBCProd_COFINS",
       coalesce(to_char(I.VALOR_COFINS_NFE, 'FM9999999999999990.0000'), ' ') AS "vAliqProd_COFINS"
  FROM ERP_MAT.ITEM_ENTRADA I
  LEFT JOIN ERP_MAT.MATERIAL M ON M.CODIGO_MATERIAL = I.CODIGO_MATERIAL
  LEFT JOIN ERP_FIS.CLASSIFICACAO_FISCAL CF ON CF.ID_CLASSIFICACAO_FISCAL = M.ID_CLASSIFICACAO_FISCAL
  CROSS JOIN LATERAL (
    SELECT substr(lpad(I.SITUACAO_TRIBUTARIA, 3, '0'), 2, 2) AS ICMS,
           substr(lpad(I.SITUACAO_TRIBUTARIA_IPI, 3, '0'), 2, 2) AS IPI,
           substr(lpad(I.SITUACAO_TRIBUTARIA_PIS, 3, '0'), 2, 2) AS PIS,
           substr(lpad(I.SITUACAO_TRIBUTARIA_COFINS, 3, '0'), 2, 2) AS COFINS) S
 WHERE I.SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA
 ORDER BY I.SEQUENCIAL_ITEM_ENTRADA
)SQL");
}

}  // namespace edoc::arquivotexto
