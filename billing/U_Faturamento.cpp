#include "U_Faturamento.h"

#include <algorithm>

#include "U_eDoc.h"
#include "U_ERP_Periodo.h"
#include "U_DistribuicaoMarchantPeso.h"
#include "U_DistribuicaoMarchant_Tela.h"
#include "U_Gera_Nota_Saida.h"
#include "U_Faturamento_Detalhe.h"
#include "U_DigitacaoPedido.h"
#include "U_DigitacaoPedidoDetalhe.h"

#include "Buttons.h"
#include "ComCtrls.h"
#include "DBGrids.h"
#include "Dialogs.h"
#include "Format.h"
#include "Math.h"
#include "Exceptions.h"
#include "ExtCtrls.h"
#include "Forms.h"
#include "Menus.h"
#include "StdCtrls.h"
#include "Strings.h"
#include "TDataSource.h"
#include "TDatabase.h"
#include "TField.h"
#include "TQuery.h"
#include "TRDprint.h"
#include "TUpdateSQL.h"
#include "ToolEdit.h"
#include "U_ConsultaClienteSefaz.h"
#include "U_ERP_Auditoria.h"
#include "U_ERP_ClausulaIn.h"
#include "U_ERP_Consultas.h"
#include "U_DocumentosInconsistentes.h"
#include "U_ERP_Sessao.h"
#include "U_FaturamentoAntecipadoContainer.h"
#include "U_Exportacoes.h"
#include "U_Faturamento_Agrupar_Romaneios.h"
#include "U_Faturamento_Detalhe_Romaneio.h"
#include "U_Faturamento_Impressao_Parametros.h"
#include "U_NumEdit.h"
#include "U_Nota_Faturada.h"
#include "U_VerificaPeso.h"
#include "U_IntegracaoMonitoramentoViagens.h"
#include "Handlers.h"
#include "U_GerarFrete.h"
#include "U_Nota_Faturada_CTRC.h"
#include "U_MultiCTe.h"

#include <QHeaderView>
#include <QApplication>
#include <cmath>
#include <QBoxLayout>
#include <QDir>
#include <QHBoxLayout>
#include <tuple>

QPointer<TF_Faturamento> F_Faturamento;

namespace {

const QString kSelecao = QStringLiteral("SELECAO_EDOC");

// Q_Romaneio: one row per master or stand-alone load list of the period with its billing state.
// Companies: :CODIGO_EMPRESA, or with 0 every company the user may see.
// The load list's own columns here are those the state, the buttons and the grid's order read,
// and the row's key; those the grid only shows for the rows in view (observations, carrier's
// name and automatic MDF-e, master mark) and the others the load-list forms and the row's write
// (Upd_Romaneio) read, with the names the closing form shows beside their codes, are read by
// kSqlRomaneioAdiadas. Left out of both, because nothing reads them through the desk: the
// warehouse return file stored by the import (ARQUIVO_IMPORTADO, which the closing form reads by
// key), the trip monitoring's sent and returned XML with their dates and users, the route
// planner's route (the closing form asks by key whether there is one), and the routing and
// monitoring marks (kilometres, transshipment, printed, expedition flags) only their own
// integrations read by key. The table's own MARCHANT column (nothing writes it) is left out too:
// the row's MARCHANT is the count of the load list's marchant orders, which the distribution
// button, the billing run and the boleto print read.
const char *const kSqlRomaneio = R"SQL(WITH EP AS MATERIALIZED (SELECT CODIGO_EMPRESA FROM ERP.EMPRESAS_PERMITIDAS)
SELECT /*PRG#4405*/ X.* FROM (
SELECT R.SEQUENCIAL_ROMANEIO, R.CODIGO_EMPRESA, R.SEQUENCIAL_ROMANEIO_MESTRE, R.PLACA_VEICULO, R.NUMERO_LACRE,
       R.DATA, R.CODIGO_VEICULO, R.SEQUENCIAL_TRANSPORTADORA, R.CODIGO_MODALIDADE_FRETE, R.DISTRIBUIR, R.ID_MDFE,
       DATE_TRUNC('day', R.DATA)::timestamp(0) DATA_ROMANEIO,
       C.PEDIDOS, C.PEDIDOS_FATURADOS, C.NOTAS_FISCAIS, C.NOTAS_IMPRESSAS, C.QUANTIDADE_BOLETOS,
       C.QUANTIDADE_DUPLICATAS, C.MARCHANT, C.DATA_FATURAMENTO, 0 OBRIGA_CONFERENCIA_PESAGEM,
       CASE
         WHEN C.PEDIDOS_FATURADOS < C.PEDIDOS AND R.PLACA_VEICULO IS NOT NULL AND R.UF_PLACA IS NOT NULL
              AND R.NUMERO_LACRE IS NOT NULL THEN 'A'
         WHEN R.USUARIO_LIBERACAO_FATURAMENTO IS NOT NULL AND C.DATA_FATURAMENTO IS NULL THEN 'A'
         WHEN C.PEDIDOS_FATURADOS < C.PEDIDOS AND R.CODIGO_MODALIDADE_FRETE = 9 AND R.NUMERO_LACRE IS NOT NULL THEN 'A'
         WHEN C.PEDIDOS_FATURADOS < C.PEDIDOS THEN 'P'
         WHEN C.NOTAS_IMPRESSAS < C.NOTAS_FISCAIS THEN 'F'
         WHEN C.NOTAS_IMPRESSAS > 0 AND C.NOTAS_IMPRESSAS = C.NOTAS_FISCAIS THEN 'I'
         WHEN C.PEDIDOS_FATURADOS = C.PEDIDOS THEN 'F'
         ELSE 'P'
       END TIPO_ROMANEIO,
       E.RAMO_ATIVIDADE, 0 SELECAO_EDOC
  FROM ERP_VEN.ROMANEIO R
  JOIN EP ON EP.CODIGO_EMPRESA = R.CODIGO_EMPRESA
  JOIN ERP_FIS.EMPRESA E ON E.CODIGO_EMPRESA = R.CODIGO_EMPRESA
  JOIN (SELECT NVL(R2.SEQUENCIAL_ROMANEIO_MESTRE, R2.SEQUENCIAL_ROMANEIO) SEQ,
               COUNT(*) FILTER (WHERE P.SITUACAO <> 'C') PEDIDOS,
               COUNT(*) FILTER (WHERE P.SITUACAO = 'F') PEDIDOS_FATURADOS,
               NVL(SUM(NN.NOTAS), 0) NOTAS_FISCAIS, NVL(SUM(NN.AUTORIZADAS), 0) NOTAS_IMPRESSAS,
               MAX(NN.DATA_SAIDA) DATA_FATURAMENTO,
               COUNT(*) FILTER (WHERE EC.TIPO = 'CO') QUANTIDADE_BOLETOS,
               COUNT(*) FILTER (WHERE EC.TIPO = 'CA') QUANTIDADE_DUPLICATAS,
               COUNT(*) FILTER (WHERE TC.COMPOSICAO = 'R' AND RP.CODIGO_ENTIDADE = P.CODIGO_ENTIDADE_CLIENTE) MARCHANT
          FROM ERP_VEN.ROMANEIO R2
          JOIN ERP_VEN.PEDIDO P ON P.SEQUENCIAL_ROMANEIO = R2.SEQUENCIAL_ROMANEIO
          -- counted as integers, so that the load list's sums are bigint sums, not numeric ones
          LEFT JOIN (SELECT N.SEQUENCIAL_PEDIDO, COUNT(*)::int NOTAS,
                            -- printed, cancelled or denied, or its NF-e authorised (not yet printed)
                            COUNT(*) FILTER (WHERE N.SITUACAO IN ('C', 'R', 'I') OR NF.SITUACAO = 'A')::int AUTORIZADAS,
                            MAX(N.DATA_SAIDA) DATA_SAIDA
                       FROM ERP_MAT.NOTA_SAIDA N
                       -- only the invoices of the period's orders: joined to the order by its key
                       -- (one order an invoice), so that the orders are not gathered into a list
                       -- of their own first
                       JOIN ERP_VEN.PEDIDO P3 ON P3.SEQUENCIAL_PEDIDO = N.SEQUENCIAL_PEDIDO
                       JOIN ERP_VEN.ROMANEIO R3 ON R3.SEQUENCIAL_ROMANEIO = P3.SEQUENCIAL_ROMANEIO
                       LEFT JOIN ERP_NFE.NOTA_FISCAL NF ON NF.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL
                      WHERE NVL(N.ORIGEM, 'F') <> 'M'
                        AND R3.DATA BETWEEN :DATA_INICIAL AND :DATA_FINAL
                        AND (:CODIGO_EMPRESA = 0 OR R3.CODIGO_EMPRESA = :CODIGO_EMPRESA
                             OR R3.SEQUENCIAL_ROMANEIO_MESTRE IS NOT NULL)
                      GROUP BY N.SEQUENCIAL_PEDIDO) NN ON NN.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO
          LEFT JOIN ERP_FIN.ESPECIE_COBRANCA EC ON EC.ID_ESPECIE_COBRANCA = P.ID_ESPECIE_COBRANCA
          LEFT JOIN ERP_FIN.REPRESENTANTE RP ON RP.CODIGO_REPRESENTANTE = P.CODIGO_REPRESENTANTE
          LEFT JOIN ERP_FIN.TIPO_COMISSAO TC ON TC.ID_TIPO_COMISSAO = RP.ID_TIPO_COMISSAO
         WHERE R2.DATA BETWEEN :DATA_INICIAL AND :DATA_FINAL
           -- the chosen company's only (with <Todas> the condition is true and planned away); a
           -- child load list counts into its master, whatever its own company, so children stay
           AND (:CODIGO_EMPRESA = 0 OR R2.CODIGO_EMPRESA = :CODIGO_EMPRESA OR R2.SEQUENCIAL_ROMANEIO_MESTRE IS NOT NULL)
           AND EXISTS (SELECT 1 FROM ERP_VEN.ITEM_PEDIDO I
                        WHERE I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO AND NVL(I.QUANTIDADE, 0) > 0)
         GROUP BY NVL(R2.SEQUENCIAL_ROMANEIO_MESTRE, R2.SEQUENCIAL_ROMANEIO)) C ON C.SEQ = R.SEQUENCIAL_ROMANEIO
 WHERE R.DATA BETWEEN :DATA_INICIAL AND :DATA_FINAL
   AND (:CODIGO_EMPRESA = 0 OR R.CODIGO_EMPRESA = :CODIGO_EMPRESA)
   AND R.SEQUENCIAL_ROMANEIO_MESTRE IS NULL
   AND R.SITUACAO IS DISTINCT FROM 'C'
   AND (R.TRANSBORDO_CARGA IS NULL OR R.TRANSBORDO_CARGA = 0)
   AND C.PEDIDOS > 0
   -- the load lists with a returned order: one hashed list read once for the search, not
   -- probed load list by load list
   AND R.SEQUENCIAL_ROMANEIO NOT IN (SELECT PD.SEQUENCIAL_ROMANEIO FROM ERP_VEN.PEDIDO PD
                                      WHERE PD.NOTA_DEVOLUCAO IS NOT NULL AND PD.SEQUENCIAL_ROMANEIO IS NOT NULL)
-- the state worked out once a row: merged into the filter below, it was worked out for each of
-- the four states tested and again for the row
OFFSET 0) X
WHERE (X.TIPO_ROMANEIO = 'P' AND :PENDENTES = 1) OR (X.TIPO_ROMANEIO = 'A' AND :APTOS = 1)
   OR (X.TIPO_ROMANEIO = 'F' AND :FATURADOS = 1) OR (X.TIPO_ROMANEIO = 'I' AND :AURORIZADOS = 1)
ORDER BY X.DATA, X.SEQUENCIAL_ROMANEIO DESC)SQL";

// The load list's other columns, those the load-list forms working on the desk's row and its
// write (Upd_Romaneio) read, with the names the closing form shows beside its codes, and those
// the grid shows only for the rows in view: read by the keys of the listed load lists when a form
// or the grid first reads one (see TQuery::SetDeferredColumns), not with the search, which lists
// thousands of load lists.
const char *const kSqlRomaneioAdiadas = R"SQL(SELECT /*PRG#4405*/ R.SEQUENCIAL_ROMANEIO,
       R.ID_PESAGEM, R.LOCAL_EXPEDICAO, R.DATA_SAIDA, R.SEQUENCIAL_REGIAO_VENDA, R.USUARIO_VISTO,
       R.LIBERADO, R.EXPEDIDO, R.UF_PLACA, R.PLACA_CARRETA, R.PLACA_CARRETA2, R.HORARIO_LACRE,
       R.DATA_LIBERACAO_FATURAMENTO, R.USUARIO_LIBERACAO_FATURAMENTO, R.ID_ARMAZEM_EXPORTACAO,
       R.SEQUENCIAL_NOTA_ENTRADA, R.CODIGO_MOTORISTA, R.CODIGO_ENTREGADOR, R.CODIGO_ENTREGADOR2,
       R.QUANTIDADE_GANCHO, R.QUANTIDADE_PALLET, R.NUMERO_CERTIFICADO, R.CARREGAMENTO, R.SELO_FISCAL_NUMERO,
       R.SELO_FISCAL_DIGITO, R.SELO_FISCAL_SERIE, R.NUMERO_CONTAINER, R.NUMERO_LACRE_AGENCIA, R.LACRE_NAVIO,
       R.LACRE_INSPECAO, R.DIFERENCA_PESO, R.DATA_LIBERACAO_PESO, R.USUARIO_LIBERACAO_PESO,
       R.JUSTIFICATIVA_LIBERACAO_PESO, R.CODIGO_OBJETO_CUSTO, R.OBSERVACOES, R.VALOR_FRETE_TABELA,
       R.VALOR_DESCARGA, R.VALOR_PEDAGIO, R.VALOR_SEGURO, R.DESPESA_ADICIONAL_FRETE, R.PAGAR_ENTREGA,
       R.JUSTIFICATIVA_ALTERACAO_FRETE, R.DATA_FECHAMENTO_FRETE, R.USUARIO_FECHAMENTO_FRETE, R.VALOR_FRETE,
       R.CAPACIDADE_CARGA, R.FRETE, R.DESPESA_ADICIONAL_PEDIDO, R.TIPO_CARGA, R.SQ_PRODUTO_PREDOMINANTE,
       R.CEP_INICIAL, R.CEP_FINAL, R.SITUACAO, R.HORARIO_SAIDA, R.HORARIO_SAIDA_REMESSA, R.EXPORTACAO,
       R.DATA_BAIXA, R.NOME_MOTORISTA, R.STATUS_MONITORAMENTO, R.ID_VIAGEM_TRAFEGUS,
       R.ID_VIAGEM_MONITORAMENTO, R.PROTOCOLO_ENVIO_MONI, R.TIPO_TRANSPORTE, R.ID_INTEGRACAO_RAVEX,
       R.CODIGO_SETOR_ENTREGA, R.ID_SETOR_ENTREGA, R.ID_TIPO_OPERACAO_TRANSP,
       EQ.DESCRICAO VEICULO_DESCRICAO, EQ.CAPACIDADE_CARGA, FM.NOME MOTORISTA_NOME, FE.NOME ENTREGADOR_NOME,
       FE2.NOME ENTREGADOR_NOME2, NE.NOTA_ENTRADA, NE.DATA_EMISSAO, SE.DESCRICAO DESCRICAO_SETOR_ENTREGA,
       PR.CODIGO_PRODUTO, PR.NOME DESC_PRODUTO, E.CEP PRODUTO_PREDOMINANTE_CEP,
       NVL(R.POSSUI_ROMANEIO_TRANSBORDO, 0) POSSUI_TRANSBORDO,
       SUBSTR(R.OBSERVACOES, 1, 1024) OBSERVACOES_ROMANEIO, T.RAZAO_SOCIAL,
       CASE WHEN R.SEQUENCIAL_TRANSPORTADORA IS NULL THEN ''
            WHEN NVL(T.GERA_MDFE_AUTOMATICO, 0) = 1 THEN 'Sim' ELSE 'Não' END GERA_MDFE_AUTOMATICO,
       -- a master: other load lists name it
       CASE WHEN EXISTS (SELECT 1 FROM ERP_VEN.ROMANEIO F WHERE F.SEQUENCIAL_ROMANEIO_MESTRE = R.SEQUENCIAL_ROMANEIO)
            THEN 1 ELSE 0 END RM,
       CASE WHEN MC.ITENS > 0 THEN 1 ELSE 0 END MULTI_CTE,
       -- a load list outside any multi-CT-e cargo has no situation to show
       CASE WHEN MC.ITENS = 0 THEN '' WHEN MC.INTEGRADOS = MC.ITENS THEN 'Integrado' ELSE 'Pendente' END SITUACAO_MULTI_CTE,
       CASE WHEN NVL(PM.ATIVAR_INTEGRACAO_MULTI_CTE, 0) = 1 THEN MC.CTES ELSE CF.CTES END QTD_CTE,
       CASE WHEN NVL(PM.ATIVAR_INTEGRACAO_MULTI_CTE, 0) = 1 THEN MC.AUTORIZADOS ELSE CF.AUTORIZADOS END QTD_CTE_AUTORIZADOS,
       CASE PM.LAYOUT_INTEGRACAO
         WHEN 'P' THEN CASE R.STATUS_MONITORAMENTO WHEN '0' THEN 'Pendente' WHEN '1' THEN 'Carregamento Confirmado'
                                                   WHEN '2' THEN 'Viagem em Liberacao' WHEN '3' THEN 'Viagem Liberada' ELSE '' END
         WHEN 'T' THEN CASE R.STATUS_MONITORAMENTO WHEN '0' THEN 'Pendente' WHEN '1' THEN 'Agendada'
                                                   WHEN '2' THEN 'Efetivada' WHEN '3' THEN 'Cancelada' ELSE '' END
         -- sent once the trip has its ids and every order and order item of it its own
         WHEN 'X' THEN CASE WHEN R.ID_INTEGRACAO_RAVEX IS NOT NULL AND R.ID_VIAGEM_MONITORAMENTO IS NOT NULL
                             AND NOT EXISTS (SELECT 1 FROM ERP_VEN.PEDIDO MP
                                               LEFT JOIN ERP_VEN.ITEM_PEDIDO MI ON MI.SEQUENCIAL_PEDIDO = MP.SEQUENCIAL_PEDIDO
                                              WHERE MP.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO
                                                AND (MP.ID_INTEGRACAO_RAVEX IS NULL
                                                     OR (MI.SEQUENCIAL_ITEM_PEDIDO IS NOT NULL AND MI.ID_INTEGRACAO_RAVEX IS NULL)))
                            THEN 'Enviada' ELSE 'Pendente' END
         ELSE '' END MONITORAMENTO
  FROM ERP_VEN.ROMANEIO R
  JOIN ERP_FIS.EMPRESA E ON E.CODIGO_EMPRESA = R.CODIGO_EMPRESA
  LEFT JOIN ERP_VEN.PARAMETROS PM ON PM.CODIGO_EMPRESA = R.CODIGO_EMPRESA
  LEFT JOIN ERP_VEN.TRANSPORTADORA T ON T.SEQUENCIAL_TRANSPORTADORA = R.SEQUENCIAL_TRANSPORTADORA
  -- the multi-CT-e cargo's orders with the CT-e the platform returned for them
  CROSS JOIN LATERAL (SELECT COUNT(*) ITENS, COUNT(*) FILTER (WHERE NVL(I.INTEGRADO, 0) = 1) INTEGRADOS,
                             COUNT(I.CTE_CHAVE_ACESSO) CTES,
                             COUNT(I.CTE_CHAVE_ACESSO) FILTER (WHERE I.CTE_SITUACAO = 'A') AUTORIZADOS
                        FROM ERP_VEN.ITEM_MULTICTE I WHERE I.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO) MC
  -- without the integration: the company's own freight bills of the load list's invoices, where
  -- the carrier issues them
  CROSS JOIN LATERAL (SELECT COUNT(*) CTES, COUNT(*) FILTER (WHERE FC.SITUACAO_CTE = 'A') AUTORIZADOS
                        FROM ERP_PEC.FRETE_CTRC FC
                        JOIN ERP_MAT.NOTA_SAIDA NS ON NS.SEQUENCIAL_NOTA_SAIDA = FC.SEQUENCIAL_NOTA_SAIDA
                        JOIN ERP_VEN.TRANSPORTADORA TC ON TC.SEQUENCIAL_TRANSPORTADORA = R.SEQUENCIAL_TRANSPORTADORA
                       WHERE NS.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO AND FC.SITUACAO <> 'C'
                         AND NVL(TC.GERAR_CONHECIMENTO_TRANSPORTE, 0) = 1) CF
  LEFT JOIN ERP_FRO.EQUIPAMENTO EQ ON EQ.CODIGO_EQUIPAMENTO = R.CODIGO_VEICULO
  LEFT JOIN ERP_RH.FUNCIONARIO FM ON FM.CODIGO_FUNCIONARIO = R.CODIGO_MOTORISTA
  LEFT JOIN ERP_RH.FUNCIONARIO FE ON FE.CODIGO_FUNCIONARIO = R.CODIGO_ENTREGADOR
  LEFT JOIN ERP_RH.FUNCIONARIO FE2 ON FE2.CODIGO_FUNCIONARIO = R.CODIGO_ENTREGADOR2
  LEFT JOIN ERP_MAT.NOTA_ENTRADA NE ON NE.SEQUENCIAL_NOTA_ENTRADA = R.SEQUENCIAL_NOTA_ENTRADA
  LEFT JOIN ERP_VEN.SETOR_ENTREGA SE ON SE.ID_SETOR_ENTREGA = R.ID_SETOR_ENTREGA
  LEFT JOIN ERP_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = R.SQ_PRODUTO_PREDOMINANTE
 -- the keys through a subquery, so that the plan does not hang on how many there are: prepared
 -- (TQuery::SetDeferredColumns), the statement then keeps one plan for every reading instead of
 -- being planned anew for each list of keys (its dozen joins took longer to plan than to run)
 WHERE R.SEQUENCIAL_ROMANEIO = ANY(CAST((SELECT CAST(:CHAVES AS BIGINT[])) AS BIGINT[])))SQL";

// Q_MDFe: load lists of the period with a carrier whose invoices are all authorised, with their
// manifest. SEM_MDFE lists those without a manifest number.
const char *const kSqlMDFe = R"SQL(WITH EP AS MATERIALIZED (SELECT CODIGO_EMPRESA FROM ERP.EMPRESAS_PERMITIDAS)
SELECT /*PRG#4405*/ 0 SELECAO, R.SEQUENCIAL_ROMANEIO, DATE_TRUNC('day', R.DATA)::timestamp(0) DATA_ROMANEIO,
       SUBSTR(R.OBSERVACOES, 1, 1024) OBS_ROMANEIO, R.SEQUENCIAL_TRANSPORTADORA CODIGO_TRANSPORTADORA,
       T.RAZAO_SOCIAL NOME_TRANSPORTADORA, NVL(T.GERAR_CONHECIMENTO_TRANSPORTE, 0) GERAR_CONHECIMENTO_TRANSPORTE,
       R.PLACA_VEICULO, R.CODIGO_EMPRESA, M.ID_MDFE, M.CHAVE_ACESSO, M.SITUACAO_MDFE,
       CASE M.SITUACAO_MDFE WHEN 'D' THEN 'Aberto' WHEN 'P' THEN 'Aberto' WHEN 'A' THEN 'Emitido' WHEN 'G' THEN 'Denegado'
                       WHEN 'C' THEN 'Cancelado' WHEN 'E' THEN 'Encerrado' ELSE '' END SITUACAO_DESCRICAO,
       CASE WHEN M.ID_MDFE IS NOT NULL THEN '58' END MODELO_CODIGO_DOCUMENTO,
       CASE WHEN M.ID_MDFE IS NOT NULL THEN 'MDF' END ESPECIE, M.NUMERO_MDFE, M.SERIE, M.DATA_EMISSAO
  FROM ERP_VEN.ROMANEIO R
  JOIN EP ON EP.CODIGO_EMPRESA = R.CODIGO_EMPRESA
  JOIN ERP_VEN.TRANSPORTADORA T ON T.SEQUENCIAL_TRANSPORTADORA = R.SEQUENCIAL_TRANSPORTADORA
  LEFT JOIN ERP_FIS.MDFE M ON M.ID_MDFE = (SELECT MAX(M2.ID_MDFE) FROM ERP_FIS.MDFE M2
                                            WHERE M2.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO)
 WHERE R.DATA >= :DATA_INICIAL AND R.DATA < :DATA_FINAL
   AND (:CODIGO_EMPRESA = 0 OR R.CODIGO_EMPRESA = :CODIGO_EMPRESA)
   AND R.SEQUENCIAL_ROMANEIO_MESTRE IS NULL
   AND EXISTS (SELECT 1 FROM ERP_MAT.NOTA_SAIDA N JOIN ERP_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = N.SEQUENCIAL_PEDIDO
                WHERE P.SEQUENCIAL_ROMANEIO IN (SELECT F.SEQUENCIAL_ROMANEIO FROM ERP_VEN.ROMANEIO F
                                                 WHERE F.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO
                                                    OR F.SEQUENCIAL_ROMANEIO_MESTRE = R.SEQUENCIAL_ROMANEIO)
                  AND NVL(N.ORIGEM, 'F') <> 'M')
   -- authorised load lists, and those whose manifest the billing run requested already
   AND (M.ID_MDFE IS NOT NULL
        OR NOT EXISTS (SELECT 1 FROM ERP_MAT.NOTA_SAIDA N JOIN ERP_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = N.SEQUENCIAL_PEDIDO
                        WHERE P.SEQUENCIAL_ROMANEIO IN (SELECT F.SEQUENCIAL_ROMANEIO FROM ERP_VEN.ROMANEIO F
                                                         WHERE F.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO
                                                            OR F.SEQUENCIAL_ROMANEIO_MESTRE = R.SEQUENCIAL_ROMANEIO)
                          AND NVL(N.ORIGEM, 'F') <> 'M' AND N.SITUACAO IS DISTINCT FROM 'I'
                          AND N.SITUACAO NOT IN ('C', 'R')))
   AND ((M.NUMERO_MDFE IS NULL AND :SEM_MDFE = 1)
     OR (M.NUMERO_MDFE IS NOT NULL AND ((M.SITUACAO_MDFE IN ('D', 'P') AND :ABERTO = 1) OR (M.SITUACAO_MDFE = 'A' AND :EMITIDO = 1)
          OR (M.SITUACAO_MDFE = 'G' AND :DENEGADO = 1) OR (M.SITUACAO_MDFE = 'C' AND :CANCELADO = 1)
          OR (M.SITUACAO_MDFE = 'E' AND :ENCERRADO = 1))))
 ORDER BY R.DATA, R.SEQUENCIAL_ROMANEIO)SQL";

TSpeedButton *botao(QWidget *pai, const char *nome, const QString &texto, const QString &dica = {})
{
    auto *b = new TSpeedButton(pai, QString::fromLatin1(nome), texto);
    if (!dica.isEmpty())
        b->SetHint(dica);
    return b;
}

TQuery *novaConsulta(QObject *, const char *nome, const QString &sql)
{
    auto *q = new TQuery(QString::fromLatin1(nome));
    q->SQL.SetText(sql);
    return q;
}

}  // namespace

TF_Faturamento::TF_Faturamento(QObject *AOwner) : TF_Single_Form(AOwner)
{
    SetName(QStringLiteral("F_Faturamento"));
    SetCaption(QStringLiteral("Faturamento de Saída"));
    // The desk's grid of load lists takes the screen (a 1366x768 screen less its frame): opened
    // at the size of its controls it showed four rows.
    resize(1350, 700);

    B_Localiza = botao(ToolBar1, "B_Localiza", QStringLiteral("&Localiza"), QStringLiteral("Localizar Romaneio"));
    b_frete = botao(ToolBar1, "b_frete", QStringLiteral("Fre&te"));
    b_frete->SetVisible(false);
    b_distribuir = botao(ToolBar1, "b_distribuir", QStringLiteral("Dis&tribuir"), QStringLiteral("Distribuir Pedidos"));
    b_distribuir->SetVisible(false);
    b_distribuir->OnClick = Handler(this, &TF_Faturamento::b_distribuirClick);
    b_ordem_entrega = botao(ToolBar1, "b_ordem_entrega", QStringLiteral("&Ordem Entrega"));
    b_ordem_entrega->SetVisible(false);
    b_imprime_duplicata = botao(ToolBar1, "b_imprime_duplicata", QStringLiteral("D&uplicata"), QStringLiteral("Imprime Duplicatas"));
    b_imprime_boleto = botao(ToolBar1, "b_imprime_boleto", QStringLiteral("&Boleto"), QStringLiteral("Imprime Boletos"));
    b_ordem_entrega->SetHint(QStringLiteral("Imprime Ordem de Entrega"));

    // Top panel: company and billing date.
    auto *topo = new TPanel(this, QStringLiteral("pnlTopoPrincipalFaturamento"));
    auto *lt = new QHBoxLayout(topo);
    combo_empresas = new TComboBox(topo, QStringLiteral("combo_empresas"));
    combo_empresas->SetStyle(csDropDownList);
    lt->addWidget(new TLabel(topo, QStringLiteral("lblEmpresa"), QStringLiteral("Empresa")));
    lt->addWidget(combo_empresas, 1);
    lt->addWidget(new TLabel(topo, QStringLiteral("lblDataFaturamento"), QStringLiteral("Data Faturamento")));
    AdrockDateTimeEdit3 = new TDateEdit(topo, QStringLiteral("AdrockDateTimeEdit3"));
    lt->addWidget(AdrockDateTimeEdit3);
    pnl_DataFaturamento = new TPanel(topo, QStringLiteral("pnl_DataFaturamento"));
    {
        auto *lc = new QHBoxLayout(pnl_DataFaturamento);
        btn_abrir = botao(pnl_DataFaturamento, "btn_abrir", QStringLiteral("Abrir"));
        btn_Fechar = botao(pnl_DataFaturamento, "btn_Fechar", QStringLiteral("Fechar"));
        btnAtualizar = botao(pnl_DataFaturamento, "btnAtualizar", QStringLiteral("Atualizar"));
        btnAtualizar->SetHint(QStringLiteral("Atualiza Controle Data Faturamento"));
        pnl_EtiquetaSituacaoFat = new TLabel(pnl_DataFaturamento, QStringLiteral("pnl_EtiquetaSituacaoFat"), QString());
        pnl_EtiquetaSituacaoFat->SetVisible(false);
        lblDescAbertura = new TLabel(pnl_DataFaturamento, QStringLiteral("lblDescAbertura"), QString());
        lblDescFechamento = new TLabel(pnl_DataFaturamento, QStringLiteral("lblDescFechamento"), QString());
        for (QWidget *w : std::initializer_list<QWidget *>{btn_abrir, btn_Fechar, btnAtualizar, pnl_EtiquetaSituacaoFat})
            lc->addWidget(w);
        lc->addWidget(new TLabel(pnl_DataFaturamento, QStringLiteral("lblAbertura"), QStringLiteral("Abertura:")));
        lc->addWidget(lblDescAbertura);
        lc->addWidget(new TLabel(pnl_DataFaturamento, QStringLiteral("lblFechamento"), QStringLiteral("Fechamento:")));
        lc->addWidget(lblDescFechamento);
    }
    pnl_DataFaturamento->SetVisible(false);
    lt->addWidget(pnl_DataFaturamento);
    ClientLayout()->addWidget(topo);

    pgcPrincipal = new TPageControl(this, QStringLiteral("pgcPrincipal"));
    tbsExpedicao = new TTabSheet(pgcPrincipal, QStringLiteral("tbsExpedicao"), QStringLiteral(" Expedição "));
    tbsRomaneio = new TTabSheet(pgcPrincipal, QStringLiteral("tbsRomaneio"), QStringLiteral(" Romaneio "));
    tbsFaturamento = new TTabSheet(pgcPrincipal, QStringLiteral("tbsFaturamento"), QStringLiteral(" Faturamento "));
    tbsMDFe = new TTabSheet(pgcPrincipal, QStringLiteral("tbsMDFe"), QStringLiteral(" MDFe "));
    tbsExpedicao->SetTabVisible(false);
    tbsRomaneio->SetTabVisible(false);
    ClientLayout()->addWidget(pgcPrincipal, 1);

    // Faturamento tab.
    auto *lf = new QVBoxLayout(tbsFaturamento);
    auto *filtros = new TPanel(tbsFaturamento, QStringLiteral("pnlFiltros"));
    auto *lfi = new QHBoxLayout(filtros);
    ComboPeriodo = new TComboBox(filtros, QStringLiteral("ComboPeriodo"));
    ComboPeriodo->SetStyle(csDropDownList);
    ComboPeriodo->Items->Assign(PeriodosPesquisa());
    ComboPeriodo->SetItemIndex(0);
    lfi->addWidget(ComboPeriodo);
    pnData = new TPanel(filtros, QStringLiteral("pnData"));
    auto *ld = new QHBoxLayout(pnData);
    DataInicial = new TDateEdit(pnData, QStringLiteral("DataInicial"));
    DataFinal = new TDateEdit(pnData, QStringLiteral("DataFinal"));
    ld->addWidget(DataInicial);
    ld->addWidget(DataFinal);
    pnData->SetVisible(false);
    lfi->addWidget(pnData);
    cbPendentes = new TCheckBox(filtros, QStringLiteral("cbPendentes"), QStringLiteral("Pendentes"));
    cbPendentes->SetChecked(true);
    cbAptosFaturar = new TCheckBox(filtros, QStringLiteral("cbAptosFaturar"), QStringLiteral("Aptos a Faturar"));
    cbFaturados = new TCheckBox(filtros, QStringLiteral("cbFaturados"), QStringLiteral("Faturados"));
    cbAutorizados = new TCheckBox(filtros, QStringLiteral("cbAutorizados"), QStringLiteral("Autorizados"));
    for (TCheckBox *c : {cbPendentes, cbAptosFaturar, cbFaturados, cbAutorizados})
        lfi->addWidget(c);
    lfi->addStretch(1);
    lf->addWidget(filtros);

    auto *funcoes = new TPanel(tbsFaturamento, QStringLiteral("pnlFuncoes"));
    auto *lb = new QHBoxLayout(funcoes);
    b_Pedidos = botao(funcoes, "b_Pedidos", QStringLiteral("Pe&didos"));
    b_fechamento = botao(funcoes, "b_fechamento", QStringLiteral("F&echamento"));
    b_faturar = botao(funcoes, "b_faturar", QStringLiteral("&Faturar"),
                      QStringLiteral("Gerar Notas Fiscais para os Pedidos do Romaneio"));
    b_eDoc = botao(funcoes, "b_eDoc", QStringLiteral("&eDoc"));
    b_Agrupar = botao(funcoes, "b_Agrupar", QStringLiteral("&Agrupar"));
    b_MultiCTe = botao(funcoes, "b_MultiCTe", QStringLiteral("&Multi CTe"));
    b_MultiCTe->SetVisible(false);
    b_Monitoramento = botao(funcoes, "b_Monitoramento", QStringLiteral("Monitoramento"));
    b_Monitoramento->SetVisible(false);
    b_NotasFaturadas = botao(funcoes, "b_NotasFaturadas", QStringLiteral("&Notas Faturadas"));
    for (TSpeedButton *b : {b_Pedidos, b_fechamento, b_faturar, b_eDoc, b_Agrupar, b_MultiCTe, b_Monitoramento,
                            b_NotasFaturadas})
        lb->addWidget(b);
    lb->addStretch(1);
    btnSelecionarTodos = botao(funcoes, "btnSelecionarTodos", QStringLiteral("Selecionar Todos"));
    btnDesmarcarTodos = botao(funcoes, "btnDesmarcarTodos", QStringLiteral("Desmarcar Todos"));
    btnInverterSelecao = botao(funcoes, "btnInverterSelecao", QStringLiteral("Inverter Seleção"));
    for (TSpeedButton *b : {btnSelecionarTodos, btnDesmarcarTodos, btnInverterSelecao})
        lb->addWidget(b);
    lf->addWidget(funcoes);

    cxGrid1 = new TDBGrid(tbsFaturamento, QStringLiteral("cxGrid1"));
    lf->addWidget(cxGrid1, 1);
    LblMensagem = new TLabel(tbsFaturamento, QStringLiteral("LblMensagem"));
    LblMensagem->SetVisible(false);
    lf->addWidget(LblMensagem);
    gpbObservacoesFaturamento = new TGroupBox(tbsFaturamento, QStringLiteral("gpbObservacoesFaturamento"),
                                              QStringLiteral("Observações p/ faturamento"));
    auto *lo = new QVBoxLayout(gpbObservacoesFaturamento);
    grdObservacoes = new TDBGrid(gpbObservacoesFaturamento, QStringLiteral("grdObservacoes"));
    grdObservacoes->SetReadOnly(true);
    grdObservacoes->AddColumn(QStringLiteral("NUMERO_PEDIDO"), QStringLiteral("Pedido"));
    grdObservacoes->AddColumn(QStringLiteral("OBSERVACAO_NOTA"), QStringLiteral("Observação"));
    grdObservacoes->horizontalHeader()->setStretchLastSection(true);
    lo->addWidget(grdObservacoes);
    gpbObservacoesFaturamento->SetVisible(false);
    lf->addWidget(gpbObservacoesFaturamento);

    Timer1 = new TTimer(this, QStringLiteral("Timer1"));
    Timer1->SetInterval(60000);
    Timer1->SetEnabled(false);

    // Expedition tab.
    auto *le = new QVBoxLayout(tbsExpedicao);
    auto *pe = new TPanel(tbsExpedicao, QStringLiteral("pnlPedidoExpedicao"));
    auto *lpe = new QHBoxLayout(pe);
    lpe->addWidget(new TLabel(pe, QStringLiteral("lblPedido"), QStringLiteral("&Pedido")));
    edtPedidoExpedicao = new TEdit(pe, QStringLiteral("edtPedidoExpedicao"));
    lpe->addWidget(edtPedidoExpedicao);
    btnLocalizaPedidos = botao(pe, "btnLocalizaPedidos", QStringLiteral("Localizar"));
    btnConcluirExpedicao = botao(pe, "btnConcluirExpedicao", QStringLiteral("&Concluir Expedição"));
    btnEditarPedido = botao(pe, "btnEditarPedido", QStringLiteral("&Editar Pedido"));
    for (TSpeedButton *b : {btnLocalizaPedidos, btnConcluirExpedicao, btnEditarPedido})
        lpe->addWidget(b);
    lblPedidoExpedicao = new TLabel(pe, QStringLiteral("lblPedidoExpedicao"));
    lpe->addWidget(lblPedidoExpedicao, 1);
    le->addWidget(pe);
    viewPedidoExpedicao = new TDBGrid(tbsExpedicao, QStringLiteral("viewPedidoExpedicao"));
    le->addWidget(viewPedidoExpedicao, 1);
    Q_Pedido = novaConsulta(this, "Q_Pedido", QStringLiteral(
        "SELECT 0 SELECIONA, P.SEQUENCIAL_PEDIDO, P.NUMERO_PEDIDO, P.DATA_EMISSAO, P.DATA_ENTREGA,\n"
        "       P.SEQUENCIAL_CATEGORIA_PEDIDO, C.DESCRICAO DESCRICAO_CATEGORIA, P.CODIGO_CLIENTE,\n"
        "       SUBSTR(ERP_FIN.PKG_CLIENTE__RETORNA_NOME_CLIENTE(P.CODIGO_CLIENTE, P.CODIGO_EMPRESA), 1, 60) NOME_CLIENTE,\n"
        "       P.CODIGO_REPRESENTANTE, R.FANTASIA RAZAO_SOCIAL_REPRESENTANTE, P.SITUACAO, P.SEQUENCIAL_ROMANEIO, P.EXPEDIDO,\n"
        "       (SELECT COUNT(*) FROM ERP_VEN.ITEM_PEDIDO I WHERE I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO) QUANTIA_ITENS,\n"
        "       (SELECT COUNT(*) FROM ERP_VEN.ITEM_PEDIDO I WHERE I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO\n"
        "           AND I.EXPEDIDO = 1) COUNT_EXPEDIDO\n"
        "FROM ERP_VEN.PEDIDO P\n"
        "LEFT JOIN ERP_VEN.CATEGORIA_PEDIDO C ON C.SEQUENCIAL_CATEGORIA_PEDIDO = P.SEQUENCIAL_CATEGORIA_PEDIDO\n"
        "LEFT JOIN ERP_FIN.REPRESENTANTE R ON R.CODIGO_REPRESENTANTE = P.CODIGO_REPRESENTANTE\n"
        "WHERE P.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO\n"
        "  AND P.CODIGO_EMPRESA IN (SELECT CODIGO_EMPRESA FROM ERP.EMPRESAS_PERMITIDAS)\n"
        "  AND (:CODIGO_EMPRESA = 0 OR P.CODIGO_EMPRESA = :CODIGO_EMPRESA)"));
    Q_Item_Pedido = novaConsulta(this, "Q_Item_Pedido", QStringLiteral(
        "SELECT I.SEQUENCIAL_ITEM_PEDIDO, I.SEQUENCIAL_PEDIDO, PR.CODIGO_PRODUTO, PR.NOME DESCRICAO, I.EXPEDIDO,\n"
        "       CASE WHEN I.TIPO_UNIDADE_MEDIDA = 'U' THEN I.QUANTIDADE * NVL(PR.PESO_LIQUIDO, 0) ELSE I.QUANTIDADE END\n"
        "         QUANTIDADE_PESO_PEDIDO,\n"
        "       CASE WHEN I.TIPO_UNIDADE_MEDIDA = 'U' THEN I.QUANTIDADE\n"
        "            ELSE I.QUANTIDADE / NULLIF(PR.PESO_LIQUIDO, 0) END QUANTIDADE_UND_PEDIDO,\n"
        "       CASE WHEN NVL(I.QUANTIDADE_EXPEDIDO, 0) = 0 THEN\n"
        "         CASE WHEN I.TIPO_UNIDADE_MEDIDA = 'U' THEN I.QUANTIDADE ELSE I.QUANTIDADE / NULLIF(PR.PESO_LIQUIDO, 0) END\n"
        "       ELSE I.QUANTIDADE_EXPEDIDO END QUANTIDADE_EXPEDIDO,\n"
        "       CASE WHEN NVL(I.QUANTIDADE_PESO, 0) = 0 THEN\n"
        "         CASE WHEN I.TIPO_UNIDADE_MEDIDA = 'U' THEN I.QUANTIDADE * NVL(PR.PESO_LIQUIDO, 0) ELSE I.QUANTIDADE END\n"
        "       ELSE I.QUANTIDADE_PESO END QUANTIDADE_PESO,\n"
        "       I.QUANTIDADE_PESO_BRUTO, I.TIPO_UNIDADE_MEDIDA, I.VALOR_UNITARIO, P.CODIGO_EMPRESA\n"
        "FROM ERP_VEN.ITEM_PEDIDO I\n"
        "JOIN ERP_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = I.SEQUENCIAL_PEDIDO\n"
        "LEFT JOIN ERP_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO\n"
        "WHERE I.SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO AND I.MODO_EMBARQUE = 'B' AND P.SITUACAO = 'A'\n"
        "ORDER BY I.SEQUENCIAL_ITEM_PEDIDO"));
    Upd_Item_Pedido = new TUpdateSQL;
    Upd_Item_Pedido->ModifySQL.SetText(QStringLiteral(
        "UPDATE /*PRG#4407*/ ERP_VEN.ITEM_PEDIDO SET QUANTIDADE_EXPEDIDO = :QUANTIDADE_EXPEDIDO,\n"
        "  QUANTIDADE_PESO = :QUANTIDADE_PESO, QUANTIDADE_PESO_BRUTO = :QUANTIDADE_PESO_BRUTO, EXPEDIDO = 0\n"
        "WHERE SEQUENCIAL_ITEM_PEDIDO = :OLD_SEQUENCIAL_ITEM_PEDIDO"));
    Q_Item_Pedido->SetCachedUpdates(true);
    Q_Item_Pedido->SetUpdateObject(Upd_Item_Pedido);
    DS_Item_Pedido = new TDataSource(Q_Item_Pedido);
    viewPedidoExpedicao->SetDataSource(DS_Item_Pedido);
    for (const auto &[campo, titulo, editavel] :
         {std::tuple{"CODIGO_PRODUTO", "Produto", false}, std::tuple{"DESCRICAO", "Descrição", false},
          std::tuple{"QUANTIDADE_PESO_PEDIDO", "Peso", false}, std::tuple{"QUANTIDADE_UND_PEDIDO", "Quantidade", false},
          std::tuple{"QUANTIDADE_EXPEDIDO", "Quantidade", true}, std::tuple{"QUANTIDADE_PESO", "Peso", true}}) {
        TColumn *col = viewPedidoExpedicao->AddColumn(QString::fromLatin1(campo), QString::fromUtf8(titulo));
        col->ReadOnly = !editavel;
    }
    Q_Item_Pedido->BeforePost = [this](TDataSet *) {
        TField *qtd = Q_Item_Pedido->FieldByName(QStringLiteral("QUANTIDADE_EXPEDIDO"));
        TField *peso = Q_Item_Pedido->FieldByName(QStringLiteral("QUANTIDADE_PESO"));
        if (qtd->IsNull() || qtd->AsFloat() < 0) {
            MessageDlg(QStringLiteral("A \"quantidade\" não pode ser menor que zero!"), mtWarning, {mbOK});
            Abort();
        }
        if (peso->IsNull() || peso->AsFloat() < 0) {
            MessageDlg(QStringLiteral("O \"peso\" não pode ser menor zero!"), mtWarning, {mbOK});
            Abort();
        }
    };
    Q_Item_Pedido->AfterPost = [this](TDataSet *) {
        Q_Item_Pedido->ApplyUpdates();
        Q_Item_Pedido->CommitUpdates();
    };
    btnLocalizaPedidos->OnClick = Handler(this, &TF_Faturamento::btnLocalizaPedidosClick);
    btnConcluirExpedicao->OnClick = Handler(this, &TF_Faturamento::btnConcluirExpedicaoClick);
    btnEditarPedido->OnClick = Handler(this, &TF_Faturamento::btnEditarPedidoClick);

    // MDF-e tab.
    auto *lm = new QVBoxLayout(tbsMDFe);
    auto *fm = new TPanel(tbsMDFe, QStringLiteral("pnlFiltrosMDFe"));
    // The filters on one row, the actions on the next: side by side they are wider than the
    // screen.
    auto *linhasMDFe = new QVBoxLayout(fm);
    auto *lfm = new QHBoxLayout;
    auto *acoesMDFe = new QHBoxLayout;
    linhasMDFe->addLayout(lfm);
    linhasMDFe->addLayout(acoesMDFe);
    comboPeriodoMDfe = new TComboBox(fm, QStringLiteral("comboPeriodoMDfe"));
    comboPeriodoMDfe->SetStyle(csDropDownList);
    comboPeriodoMDfe->Items->Assign(PeriodosPesquisa());
    comboPeriodoMDfe->SetItemIndex(0);
    lfm->addWidget(comboPeriodoMDfe);
    pnDataMDFe = new TPanel(fm, QStringLiteral("pnDataMDFe"));
    auto *ldm = new QHBoxLayout(pnDataMDFe);
    DataIniMDFe = new TDateEdit(pnDataMDFe, QStringLiteral("DataIniMDFe"));
    DataFimMDFe = new TDateEdit(pnDataMDFe, QStringLiteral("DataFimMDFe"));
    ldm->addWidget(DataIniMDFe);
    ldm->addWidget(new TLabel(pnDataMDFe, QStringLiteral("lblA"), QStringLiteral("a")));
    ldm->addWidget(DataFimMDFe);
    pnDataMDFe->SetVisible(false);
    lfm->addWidget(pnDataMDFe);
    cbMDFeAbertos = new TCheckBox(fm, QStringLiteral("cbMDFeAbertos"), QStringLiteral("Abertos"));
    cbMDFeEmitidos = new TCheckBox(fm, QStringLiteral("cbMDFeEmitidos"), QStringLiteral("Emitidos"));
    cbMDFeDenegados = new TCheckBox(fm, QStringLiteral("cbMDFeDenegados"), QStringLiteral("Denegados"));
    cbMDFeEncerrados = new TCheckBox(fm, QStringLiteral("cbMDFeEncerrados"), QStringLiteral("Encerrados"));
    cbSemMDFe = new TCheckBox(fm, QStringLiteral("cbSemMDFe"), QStringLiteral("Sem MDFe"));
    cbSemMDFe->SetChecked(true);
    cbMDFeCancelados = new TCheckBox(fm, QStringLiteral("cbMDFeCancelados"), QStringLiteral("Cancelados"));
    for (TCheckBox *cb : {cbMDFeAbertos, cbMDFeEmitidos, cbMDFeDenegados, cbMDFeEncerrados, cbSemMDFe, cbMDFeCancelados}) {
        lfm->addWidget(cb);
        cb->OnClick = Handler(this, &TF_Faturamento::B_LocalizaClick);
    }
    b_eDocMDFe = botao(fm, "b_eDocMDFe", QStringLiteral("e&Doc"));
    btnGerarMDFe = botao(fm, "btnGerarMDFe", QStringLiteral("&Gerar MDFe"));
    SpeedButton9 = botao(fm, "SpeedButton9", QStringLiteral("Inverter Seleção"));
    SpeedButton10 = botao(fm, "SpeedButton10", QStringLiteral("Desmarcar Todos"));
    SpeedButton11 = botao(fm, "SpeedButton11", QStringLiteral("Selecionar Todos"));
    lfm->addStretch(1);
    for (TSpeedButton *b : {b_eDocMDFe, btnGerarMDFe, SpeedButton9, SpeedButton10, SpeedButton11})
        acoesMDFe->addWidget(b);
    acoesMDFe->addStretch(1);
    lm->addWidget(fm);
    grdMDFe = new TDBGrid(tbsMDFe, QStringLiteral("grdMDFe"));
    lm->addWidget(grdMDFe, 1);
    Q_MDFe = novaConsulta(this, "Q_MDFe", QString::fromUtf8(kSqlMDFe));
    Q_MDFe->SetCachedUpdates(true);
    DS_MDFe = new TDataSource(Q_MDFe);
    grdMDFe->SetDataSource(DS_MDFe);
    grdMDFe->SetOptions({dgEditing, dgTitles, dgColumnResize, dgColLines, dgRowLines, dgAlwaysShowSelection});
    {
        struct Coluna {
            const char *campo;
            const char *titulo;
        };
        const Coluna colunas[] = {
            {"SELECAO", ""}, {"SEQUENCIAL_ROMANEIO", "Romaneio"}, {"DATA_ROMANEIO", "Data"}, {"OBS_ROMANEIO", "Observações"},
            {"CODIGO_TRANSPORTADORA", "Transportadora"}, {"NOME_TRANSPORTADORA", "Razão Social"},
            {"PLACA_VEICULO", "Placa"}, {"SITUACAO_DESCRICAO", "Situação MDFe"}, {"CHAVE_ACESSO", "Chave"},
            {"MODELO_CODIGO_DOCUMENTO", "Mod."}, {"ESPECIE", "Esp."}, {"NUMERO_MDFE", "Documento"}, {"SERIE", "Série"},
            {"DATA_EMISSAO", "Emissão"}, {"SITUACAO_MDFE", ""}};
        for (const Coluna &c : colunas) {
            TColumn *col = grdMDFe->AddColumn(QString::fromLatin1(c.campo), QString::fromUtf8(c.titulo));
            if (col->FieldName == QLatin1String("SELECAO")) {
                col->CheckBox = true;
                col->ValueChecked = QStringLiteral("1");
                col->ValueUnchecked = QStringLiteral("0");
            } else {
                col->ReadOnly = true;
            }
            if (col->FieldName == QLatin1String("SITUACAO_MDFE"))
                col->SetVisible(false);
        }
    }
    grdMDFe->OnGetCellColors = [this](TObject *, int row, TColumn *, TColor &, TColor &fonte) {
        const QString s = grdMDFe->ValueAt(row, QStringLiteral("SITUACAO_MDFE")).toString();
        if (s == QLatin1String("A"))
            fonte = clHighlight;
        else if (s == QLatin1String("G"))
            fonte = clGray;
        else if (s == QLatin1String("C"))
            fonte = RGB(255, 146, 36);
        else if (s == QLatin1String("E"))
            fonte = clGreen;
        else if (s.isEmpty() && grdMDFe->ValueAt(row, QStringLiteral("ID_MDFE")).isNull())
            fonte = clRed;
    };
    btnGerarMDFe->OnClick = Handler(this, &TF_Faturamento::btnGerarMDFeClick);
    b_eDocMDFe->OnClick = Handler(this, &TF_Faturamento::b_eDocMDFeClick);
    SpeedButton11->OnClick = [this](TObject *) { SelecionaMDFe(1); };
    SpeedButton10->OnClick = [this](TObject *) { SelecionaMDFe(0); };
    SpeedButton9->OnClick = [this](TObject *) { SelecionaMDFe(-1); };
    comboPeriodoMDfe->OnSelect = [this](TObject *) {
        if (comboPeriodoMDfe->ItemIndex() == 6) {
            pnDataMDFe->SetVisible(true);
            DataIniMDFe->SetFocus();
            return;
        }
        pnDataMDFe->SetVisible(false);
        B_LocalizaClick(nullptr);
    };

    // Dashboard of the day's invoices.
    pnlDashBoard = new TPanel(topo, QStringLiteral("pnlDashBoard"));
    auto *lpn = new QHBoxLayout(pnlDashBoard);
    struct Tile {
        TLabel **numero;
        const char *nome;
        const char *titulo;
        const char *estado;
        const char *dica;
    };
    const Tile tiles[] = {{&DBTXT_Faturadas, "DBTXT_Faturadas", "Faturadas", "F", "Clique aqui para visualizar as notas Faturadas"},
                          {&DBTXT_Autorizadas, "DBTXT_Autorizadas", "Autorizadas", "A",
                           "Clique aqui para visualizar as notas Autorizadas"},
                          {&DBTXT_Digitacao, "DBTXT_Digitacao", "Digitação", "DI", "Clique aqui para visualizar as notas em Digitação"},
                          {&DBTXT_Processamento, "DBTXT_Processamento", "Processamento", "P",
                           "Clique aqui para visualizar as notas em Processamento"},
                          {&DBTXT_Contingencia, "DBTXT_Contingencia", "Contingências", "CO",
                           "Clique aqui para visualizar as notas em Contingência"},
                          {&DBTXT_Anteriores, "DBTXT_Anteriores", "Anteriores", "COA",
                           "Clique aqui para visualizar as Contingências Anteriores"},
                          {&DBTXT_Denegadas, "DBTXT_Denegadas", "Denegadas", "D", "Clique aqui para visualizar as notas Denegadas"},
                          {&DBTXT_Canceladas, "DBTXT_Canceladas", "Canceladas", "C", "Clique aqui para visualizar as notas Canceladas"}};
    for (const Tile &t : tiles) {
        auto *legenda = new TLabel(pnlDashBoard, QStringLiteral("lbl_") + QString::fromLatin1(t.nome), QString::fromUtf8(t.titulo));
        lpn->addWidget(legenda);
        *t.numero = new TLabel(pnlDashBoard, QString::fromLatin1(t.nome), QStringLiteral("0"));
        lpn->addWidget(*t.numero);
        // the tile tells what a click shows; the invoiced count's number itself carries no hint
        legenda->SetHint(QString::fromUtf8(t.dica));
        if (*t.numero != DBTXT_Faturadas)
            (*t.numero)->SetHint(QString::fromUtf8(t.dica));
        const QString estado = QString::fromLatin1(t.estado);
        legenda->OnClick = [this, estado](TObject *) {
            if (!ExibeDocumentosPainel) {
                MessageDlg(QStringLiteral("A lista de documentos inconsistentes não está disponível nesta instalação."),
                           mtWarning, {mbOK});
                return;
            }
            ExibeDocumentosPainel(estado);
        };
        (*t.numero)->OnClick = [this, estado](TObject *) {
            if (!ExibeDocumentosPainel) {
                MessageDlg(QStringLiteral("A lista de documentos inconsistentes não está disponível nesta instalação."),
                           mtWarning, {mbOK});
                return;
            }
            ExibeDocumentosPainel(estado);
        };
    }
    pnlDashBoard->SetVisible(false);
    lt->addWidget(pnlDashBoard);
    Q_Painel = novaConsulta(this, "Q_Painel", QStringLiteral(
        "SELECT /*PRG#4405*/\n"
        "  COUNT(*) FILTER (WHERE N.DATA_SAIDA::date = :DATA_FATURAMENTO AND P.SITUACAO = 'F' AND NF.FORMA_EMISSAO = 1) QTD_FATURADA,\n"
        "  COUNT(*) FILTER (WHERE N.DATA_SAIDA::date = :DATA_FATURAMENTO AND NF.SITUACAO = 'A' AND NF.FORMA_EMISSAO = 1) QTD_AUTORIZADA,\n"
        "  COUNT(*) FILTER (WHERE N.DATA_SAIDA::date = :DATA_FATURAMENTO AND NF.SITUACAO = 'D' AND NF.FORMA_EMISSAO = 1) QTD_DIGITACAO,\n"
        "  COUNT(*) FILTER (WHERE N.DATA_SAIDA::date = :DATA_FATURAMENTO AND NF.SITUACAO = 'P' AND NF.FORMA_EMISSAO = 1) QTD_PROCESSAMENTO,\n"
        "  COUNT(*) FILTER (WHERE N.DATA_SAIDA::date = :DATA_FATURAMENTO AND NF.SITUACAO = 'P' AND NF.FORMA_EMISSAO IN (2, 3, 4, 5)) QTD_CONTINGENCIA,\n"
        "  COUNT(*) FILTER (WHERE N.DATA_SAIDA::date < :DATA_FATURAMENTO AND NF.SITUACAO = 'P' AND NF.FORMA_EMISSAO IN (2, 3, 4, 5)) QTD_ANTERIORES,\n"
        "  COUNT(*) FILTER (WHERE N.DATA_SAIDA::date = :DATA_FATURAMENTO AND NF.SITUACAO = 'G' AND NF.FORMA_EMISSAO = 1) QTD_DENEGADA,\n"
        "  COUNT(*) FILTER (WHERE N.DATA_SAIDA::date = :DATA_FATURAMENTO AND NF.SITUACAO = 'C') QTD_CANCELADA,\n"
        "  UPPER(SESSION_USER) USUARIO_CONECTADO\n"
        "FROM ERP_MAT.NOTA_SAIDA N\n"
        "JOIN ERP_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = N.SEQUENCIAL_PEDIDO\n"
        "JOIN ERP_NFE.NOTA_FISCAL NF ON NF.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL\n"
        "WHERE N.ORIGEM = 'A' AND N.CODIGO_EMPRESA = :CODIGO_EMPRESA AND N.DATA_SAIDA::date <= :DATA_FATURAMENTO"));

    Q_ControleDataFaturamento = novaConsulta(this, "Q_ControleDataFaturamento", QStringLiteral(
        "SELECT C.CODIGO_EMPRESA, C.DATA_FATURAMENTO, C.SITUACAO, C.USUARIO_ABERTURA, C.DATA_ABERTURA,\n"
        "       C.USUARIO_FECHAMENTO, C.DATA_FECHAMENTO,\n"
        "       C.USUARIO_ABERTURA || ' ' || TO_CHAR(C.DATA_ABERTURA, 'DD/MM/YYYY HH24:MI:SS') DESC_ABERTURA,\n"
        "       C.USUARIO_FECHAMENTO || ' ' || TO_CHAR(C.DATA_FECHAMENTO, 'DD/MM/YYYY HH24:MI:SS') DESC_FECHAMENTO\n"
        "FROM ERP_FIS.CONTROLE_DATA_FATURAMENTO C\n"
        "WHERE C.DATA_FATURAMENTO = :DATA_FATURAMENTO AND C.CODIGO_EMPRESA = :CODIGO_EMPRESA"));
    btn_abrir->OnClick = Handler(this, &TF_Faturamento::btn_abrirClick);
    btn_Fechar->OnClick = Handler(this, &TF_Faturamento::btn_FecharClick);
    btnAtualizar->OnClick = [this](TObject *) {
        AtualizaPainel();
        AtualizaControleDataFaturamento();
    };

    // Datasets.
    Q_Empresa = novaConsulta(this, "Q_Empresa", QStringLiteral(
        "SELECT /*PRG#4405*/ CODIGO_EMPRESA, RAZAO_SOCIAL, CODIGO_PAIS FROM (\n"
        "SELECT E.CODIGO_EMPRESA, '(' || ERP.CODIGO_EMPRESA_TEXTO(E.CODIGO_EMPRESA) || ') ' || E.RAZAO_SOCIAL RAZAO_SOCIAL,\n"
        "       55 CODIGO_PAIS, 1 ORDEM\n"
        "  FROM ERP_FIS.EMPRESA E WHERE ERP.PERMISSAO_EMPRESA(E.CODIGO_EMPRESA) = 1\n"
        "UNION ALL SELECT 0, '<Todas>', 55, 0) X ORDER BY ORDEM, RAZAO_SOCIAL"));
    DS_Empresa = new TDataSource(Q_Empresa);
    Q_Parametros = novaConsulta(this, "Q_Parametros", QStringLiteral(
        "SELECT /*PRG#4405*/ P.* FROM ERP_VEN.PARAMETROS P WHERE P.CODIGO_EMPRESA = :CODIGO_EMPRESA"));

    Q_Romaneio = novaConsulta(this, "Q_Romaneio", QString::fromUtf8(kSqlRomaneio));
    Q_Romaneio->SetDeferredColumns(QString::fromUtf8(kSqlRomaneioAdiadas), QStringLiteral("SEQUENCIAL_ROMANEIO"));
    Upd_Romaneio = new TUpdateSQL;
    Upd_Romaneio->ModifySQL.SetText(QStringLiteral(
        "UPDATE /*PRG#4405*/ ERP_VEN.ROMANEIO SET PLACA_VEICULO = :PLACA_VEICULO, UF_PLACA = :UF_PLACA,\n"
        "  NUMERO_LACRE = :NUMERO_LACRE, CODIGO_VEICULO = :CODIGO_VEICULO, PLACA_CARRETA = :PLACA_CARRETA,\n"
        "  PLACA_CARRETA2 = :PLACA_CARRETA2, SEQUENCIAL_TRANSPORTADORA = :SEQUENCIAL_TRANSPORTADORA,\n"
        "  ID_PESAGEM = :ID_PESAGEM, CODIGO_MODALIDADE_FRETE = :CODIGO_MODALIDADE_FRETE,\n"
        "  DATA_FECHAMENTO_FRETE = :DATA_FECHAMENTO_FRETE, HORARIO_SAIDA = :HORARIO_SAIDA,\n"
        "  HORARIO_SAIDA_REMESSA = :HORARIO_SAIDA_REMESSA, DIFERENCA_PESO = :DIFERENCA_PESO,\n"
        "  DATA_LIBERACAO_PESO = :DATA_LIBERACAO_PESO, USUARIO_LIBERACAO_PESO = :USUARIO_LIBERACAO_PESO,\n"
        "  JUSTIFICATIVA_LIBERACAO_PESO = :JUSTIFICATIVA_LIBERACAO_PESO,\n"
        "  DATA_LIBERACAO_FATURAMENTO = :DATA_LIBERACAO_FATURAMENTO,\n"
        "  USUARIO_LIBERACAO_FATURAMENTO = :USUARIO_LIBERACAO_FATURAMENTO, OBSERVACOES = :OBSERVACOES,\n"
        "  HORARIO_LACRE = :HORARIO_LACRE, ID_ARMAZEM_EXPORTACAO = :ID_ARMAZEM_EXPORTACAO,\n"
        "  SEQUENCIAL_NOTA_ENTRADA = :SEQUENCIAL_NOTA_ENTRADA, CODIGO_MOTORISTA = :CODIGO_MOTORISTA,\n"
        "  CODIGO_ENTREGADOR = :CODIGO_ENTREGADOR, CODIGO_ENTREGADOR2 = :CODIGO_ENTREGADOR2,\n"
        "  QUANTIDADE_GANCHO = :QUANTIDADE_GANCHO, QUANTIDADE_PALLET = :QUANTIDADE_PALLET,\n"
        "  NUMERO_CERTIFICADO = :NUMERO_CERTIFICADO, CARREGAMENTO = :CARREGAMENTO,\n"
        "  SELO_FISCAL_NUMERO = :SELO_FISCAL_NUMERO, SELO_FISCAL_DIGITO = :SELO_FISCAL_DIGITO,\n"
        "  SELO_FISCAL_SERIE = :SELO_FISCAL_SERIE, NUMERO_CONTAINER = :NUMERO_CONTAINER,\n"
        "  NUMERO_LACRE_AGENCIA = :NUMERO_LACRE_AGENCIA, LACRE_NAVIO = :LACRE_NAVIO, LACRE_INSPECAO = :LACRE_INSPECAO,\n"
        "  CODIGO_SETOR_ENTREGA = :CODIGO_SETOR_ENTREGA, ID_SETOR_ENTREGA = :ID_SETOR_ENTREGA,\n"
        "  ID_TIPO_OPERACAO_TRANSP = :ID_TIPO_OPERACAO_TRANSP,\n"
        // Freight values and the transport-document data the freight and transport forms edit.
        "  VALOR_FRETE = :VALOR_FRETE, VALOR_FRETE_TABELA = :VALOR_FRETE_TABELA, VALOR_DESCARGA = :VALOR_DESCARGA,\n"
        "  VALOR_PEDAGIO = :VALOR_PEDAGIO, VALOR_SEGURO = :VALOR_SEGURO, DESPESA_ADICIONAL_FRETE = :DESPESA_ADICIONAL_FRETE,\n"
        "  JUSTIFICATIVA_ALTERACAO_FRETE = :JUSTIFICATIVA_ALTERACAO_FRETE, USUARIO_FECHAMENTO_FRETE = :USUARIO_FECHAMENTO_FRETE,\n"
        "  TIPO_CARGA = :TIPO_CARGA, SQ_PRODUTO_PREDOMINANTE = :SQ_PRODUTO_PREDOMINANTE, CEP_INICIAL = :CEP_INICIAL,\n"
        "  CEP_FINAL = :CEP_FINAL, PAGAR_ENTREGA = :PAGAR_ENTREGA, DESPESA_ADICIONAL_PEDIDO = :DESPESA_ADICIONAL_PEDIDO\n"
        "WHERE SEQUENCIAL_ROMANEIO = :OLD_SEQUENCIAL_ROMANEIO"));
    Q_Romaneio->SetCachedUpdates(true);
    Q_Romaneio->SetUpdateObject(Upd_Romaneio);
    DS_Romaneio = new TDataSource(Q_Romaneio);
    Q_ObservacaoFaturamento = novaConsulta(this, "Q_ObservacaoFaturamento", QStringLiteral(
        "SELECT NUMERO_PEDIDO, SUBSTR(OBSERVACAO_NOTA, 1, 1024) OBSERVACAO_NOTA FROM ERP_VEN.PEDIDO\n"
        "WHERE SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO AND OBSERVACAO_NOTA IS NOT NULL ORDER BY NUMERO_PEDIDO"));
    DS_ObservacaoFaturamento = new TDataSource(Q_ObservacaoFaturamento);
    grdObservacoes->SetDataSource(DS_ObservacaoFaturamento);
    Montagem = new faturamento::TMontagemRomaneio(tbsRomaneio, [this] { return EmpresaCombo(); }, Q_Parametros);
    Q_Pedido_RomaneioTMP = Montagem->Q_Pedido_RomaneioTMP;  // the orders of the load list under assembly
    Q_AgruparRomaneios = novaConsulta(this, "Q_AgruparRomaneios", QStringLiteral(
        "SELECT /*PRG#4405*/ R.SEQUENCIAL_ROMANEIO, DATE_TRUNC('day', R.DATA)::timestamp(0) DATA_ROMANEIO,\n"
        "       (SELECT COUNT(*) FROM ERP_VEN.PEDIDO P WHERE P.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO\n"
        "           AND P.SITUACAO IS DISTINCT FROM 'C') PEDIDOS,\n"
        "       (SELECT COUNT(*) FROM ERP_MAT.NOTA_SAIDA N WHERE N.SEQUENCIAL_ROMANEIO = R.SEQUENCIAL_ROMANEIO) NOTAS_FISCAIS,\n"
        "       R.PLACA_VEICULO, R.SEQUENCIAL_TRANSPORTADORA, T.RAZAO_SOCIAL, R.CODIGO_EMPRESA\n"
        "  FROM ERP_VEN.ROMANEIO R\n"
        "  LEFT JOIN ERP_VEN.TRANSPORTADORA T ON T.SEQUENCIAL_TRANSPORTADORA = R.SEQUENCIAL_TRANSPORTADORA\n"
        " WHERE R.SEQUENCIAL_ROMANEIO IN (SELECT NUMERO FROM ERP.CLAUSULA_IN WHERE CHAVE = 14)\n"
        " ORDER BY R.SEQUENCIAL_ROMANEIO"));
    DS_AgruparRomaneios = new TDataSource(Q_AgruparRomaneios);
    // The weighing, with the load list being billed; what the load lists of the weighing shipped
    // (their items' weight, as the stored difference counts it).
    Q_Pesagem = novaConsulta(this, "Q_Pesagem", QStringLiteral(
        "SELECT /*PRG#4405*/ PS.ID_PESAGEM,\n"
        "       PS.ID_PESAGEM || ' - ' || NVL(R.PLACA_VEICULO, '') || ' - ' || NVL(TO_CHAR(PS.DATA_PESO_BRUTO, 'DD/MM/YYYY HH24:MI'), '') PESAGEM,\n"
        "       NVL(PS.PESO_LIQUIDO, NVL(PS.PESO_BRUTO, 0) - NVL(PS.TARA, 0)) PESO_LIQUIDO_PESAGEM,\n"
        "       NVL(PS.TARA, 0) TARA_PESAGEM, NVL(PS.PESO_BRUTO, 0) PESO_BRUTO_PESAGEM,\n"
        "       R.SEQUENCIAL_ROMANEIO || ' - ' || NVL(TO_CHAR(NVL(R.DATA_SAIDA, R.DATA), 'DD/MM/YYYY'), '') ROMANEIO,\n"
        "       NVL(I.PESO_LIQUIDO, 0) PESO_LIQUIDO_ROMANEIO, NVL(I.CAIXAS, 0) QTDE_CAIXAS_ROMANEIO,\n"
        "       NVL(I.PESO_BRUTO, 0) PESO_BRUTO_ROMANEIO, NVL(R.QUANTIDADE_GANCHO, 0) QUANTIDADE_GANCHO,\n"
        "       NVL(R.QUANTIDADE_PALLET, 0) QUANTIDADE_PALLET, 0::numeric DIFERENCA_PESO_CAIXARIA, 0::numeric DIFERENCA_PESO_TENDAL,\n"
        "       NVL(R.DIFERENCA_PESO, 0) DIFERENCA_PESO, 0 PESAGEM_LOCAL_EMBARQUE\n"
        "  FROM ERP_PEC.PESAGEM PS\n"
        "  LEFT JOIN ERP_VEN.ROMANEIO R ON R.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO\n"
        "  LEFT JOIN (SELECT SUM(NVL(IP.QUANTIDADE_PESO, 0)) PESO_LIQUIDO, SUM(NVL(IP.QUANTIDADE_EXPEDIDO, 0)) CAIXAS,\n"
        "                    SUM(NVL(IP.QUANTIDADE_PESO_BRUTO, NVL(IP.QUANTIDADE_PESO, 0))) PESO_BRUTO\n"
        "               FROM ERP_VEN.ITEM_PEDIDO IP JOIN ERP_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = IP.SEQUENCIAL_PEDIDO\n"
        "              WHERE P.SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO AND P.SITUACAO IS DISTINCT FROM 'C') I ON TRUE\n"
        " WHERE PS.ID_PESAGEM = :ID_PESAGEM"));
    Q_PesoRomaneios = novaConsulta(this, "Q_PesoRomaneios", QStringLiteral(
        "SELECT /*PRG#4405*/ NVL(SUM(NVL(I.QUANTIDADE_PESO, 0)), 0) QUANTIDADE_PESO, 0::numeric PESO_TOTAL_GANCHO,\n"
        "       NVL(SUM(NVL(I.QUANTIDADE_EXPEDIDO, 0)), 0) QUANTIDADE_EXPEDIDO, 0::numeric PESO_TOTAL_PALLET,\n"
        "       NVL(SUM(NVL(I.QUANTIDADE_PESO, 0)), 0) PESO_TOTAL_EXPEDIDO,\n"
        "       SUBSTR((SELECT STRING_AGG(R2.SEQUENCIAL_ROMANEIO::text, ', ' ORDER BY R2.SEQUENCIAL_ROMANEIO)\n"
        "                 FROM ERP_VEN.ROMANEIO R2 WHERE R2.ID_PESAGEM = :ID_PESAGEM), 1, 200) ROMANEIO\n"
        "  FROM ERP_VEN.ITEM_PEDIDO I\n"
        "  JOIN ERP_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = I.SEQUENCIAL_PEDIDO\n"
        "  JOIN ERP_VEN.ROMANEIO R ON R.SEQUENCIAL_ROMANEIO = P.SEQUENCIAL_ROMANEIO\n"
        " WHERE R.ID_PESAGEM = :ID_PESAGEM AND P.SITUACAO IS DISTINCT FROM 'C'"));

    // The grid: the columns of the desk, in order.
    cxGrid1->SetDataSource(DS_Romaneio);
    cxGrid1->SetOptions({dgEditing, dgTitles, dgColumnResize, dgColLines, dgRowLines, dgAlwaysShowSelection});
    struct Coluna {
        const char *campo;
        const char *titulo;
    };
    const Coluna colunas[] = {
        {"SELECAO_EDOC", " "}, {"SEQUENCIAL_ROMANEIO", "Romaneio"}, {"SEQUENCIAL_ROMANEIO_MESTRE", "Rom. Mestre"},
        {"POSSUI_TRANSBORDO", "Transbordo"}, {"PLACA_VEICULO", "Placa"}, {"DATA_ROMANEIO", "Data"},
        {"DATA_FATURAMENTO", "Data Faturamento"}, {"PEDIDOS", "Pedido"}, {"NOTAS_FISCAIS", "Notas Fiscais"},
        {"NOTAS_IMPRESSAS", "Notas Autorizadas"}, {"SITUACAO_MULTI_CTE", "Multi CTe"}, {"MONITORAMENTO", "Monitoramento"},
        {"QTD_CTE", "CTes "}, {"QTD_CTE_AUTORIZADOS", "CTes Autorizados"}, {"QUANTIDADE_BOLETOS", "Boletos"},
        {"QUANTIDADE_DUPLICATAS", "Duplicatas"}, {"SEQUENCIAL_REGIAO_VENDA", "Região de Venda"},
        {"OBSERVACOES_ROMANEIO", "Observações"}, {"SEQUENCIAL_TRANSPORTADORA", "Transportadora"},
        {"RAZAO_SOCIAL", "Razão Social"}, {"GERA_MDFE_AUTOMATICO", "MDFe Automático"}, {"TIPO_ROMANEIO", ""},
        {"CODIGO_MODALIDADE_FRETE", ""}, {"CODIGO_VEICULO", ""}, {"ID_MDFE", ""}, {"RM", ""}};
    for (const Coluna &c : colunas) {
        TColumn *col = cxGrid1->AddColumn(QString::fromLatin1(c.campo), QString::fromUtf8(c.titulo));
        if (col->FieldName == kSelecao) {
            col->CheckBox = true;
            col->ValueChecked = QStringLiteral("1");
            col->ValueUnchecked = QStringLiteral("0");
        } else {
            col->ReadOnly = true;
        }
        if (QString::fromUtf8(c.titulo).isEmpty() && col->FieldName != kSelecao)
            col->SetVisible(false);
    }
    cxGrid1->ColumnByFieldName(QStringLiteral("DATA_ROMANEIO"))->DisplayFormat = QStringLiteral("dd/mm/yyyy");
    cxGrid1->ColumnByFieldName(QStringLiteral("DATA_FATURAMENTO"))->DisplayFormat = QStringLiteral("dd/mm/yyyy");
    cxGrid1->OnGetCellColors = [this](TObject *, int row, TColumn *, TColor &, TColor &fonte) {
        const QString tipo = cxGrid1->ValueAt(row, QStringLiteral("TIPO_ROMANEIO")).toString();
        if (tipo == QLatin1String("A"))
            fonte = RGB(62, 158, 255);
        else if (tipo == QLatin1String("F"))
            fonte = clNavy;
        else if (tipo == QLatin1String("I"))
            fonte = clGreen;
    };

    // The form's menu keys.
    struct Tecla {
        const char *nome, *titulo, *tecla;
        TSpeedButton *botao;
    };
    const Tecla teclas[] = {{"Faturar1", "&Faturar", "Ctrl+F", b_faturar}, {"Pedidos1", "&Pedidos", "Ctrl+P", b_Pedidos},
                            {"eDoc1", "e&Doc", "Ctrl+D", b_eDoc}, {"Fechamento1", "F&echamento", "Ctrl+E", b_fechamento},
                            {"ExecutaConsulta1", "Executa Consulta", "F9", B_Localiza},
                            {"ConcluirExpedicao1", "Concluir Expedição", "F5", btnConcluirExpedicao}};
    for (const Tecla &t : teclas) {
        TMenuItem *item = PopupMenu3->Add(QString::fromLatin1(t.nome), QString::fromUtf8(t.titulo),
                                          TextToShortCut(QString::fromLatin1(t.tecla)));
        TSpeedButton *b = t.botao;
        item->OnClick = [b](TObject *) { b->Click(); };
    }

    // Handlers.
    B_Localiza->OnClick = Handler(this, &TF_Faturamento::B_LocalizaClick);
    b_faturar->OnClick = Handler(this, &TF_Faturamento::b_faturarClick);
    b_eDoc->OnClick = Handler(this, &TF_Faturamento::b_eDocClick);
    b_MultiCTe->OnClick = Handler(this, &TF_Faturamento::b_MultiCTeClick);
    b_Monitoramento->OnClick = Handler(this, &TF_Faturamento::b_MonitoramentoClick);
    b_Pedidos->OnClick = Handler(this, &TF_Faturamento::b_PedidosClick);
    b_NotasFaturadas->OnClick = Handler(this, &TF_Faturamento::b_NotasFaturadasClick);
    b_Agrupar->OnClick = Handler(this, &TF_Faturamento::b_AgruparClick);
    b_fechamento->OnClick = Handler(this, &TF_Faturamento::b_fechamentoClick);
    btnSelecionarTodos->OnClick = [this](TObject *) { SelecionaTodos(1); };
    btnDesmarcarTodos->OnClick = [this](TObject *) { SelecionaTodos(0); };
    btnInverterSelecao->OnClick = [this](TObject *) { SelecionaTodos(-1); };
    for (TCheckBox *c : {cbPendentes, cbAptosFaturar, cbFaturados, cbAutorizados})
        c->OnClick = [this](TObject *sender) {
            Publico.cbPendentes = cbPendentes->Checked();
            B_LocalizaClick(sender);
        };
    ComboPeriodo->OnSelect = Handler(this, &TF_Faturamento::ComboPeriodoChange);
    combo_empresas->OnSelect = Handler(this, &TF_Faturamento::combo_empresasChange);
    Timer1->OnTimer = [this](TObject *) {
        if (Q_Romaneio->Active() && !Q_Romaneio->IsEmpty())
            empresa = Q_Romaneio->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsFloat();
        if (faturamento::TExecucaoFaturamento::FaturaComFilhos(vRamoAtividade) && exibindoNotasPaineis == 0)
            B_LocalizaClick(nullptr);
    };
    connectHandler(pgcPrincipal, &QTabWidget::currentChanged, this, [this] {
        if (!m_mostrando && isVisible() && pgcPrincipal->ActivePage() == tbsRomaneio && !Montagem->Q_Pedido_RomaneioTMP->Active()) {
            // Coming to the assembly: an empty one, with the orders and open load lists of now.
            Montagem->edtRomaneio->SetText(QStringLiteral("Novo"));
            Montagem->AtualizaRomaneiosNaoFaturados();
            Montagem->AtualizaPedidosParaRomanear();
        }
        if (!m_mostrando && isVisible()
            && (pgcPrincipal->ActivePage() == tbsFaturamento || pgcPrincipal->ActivePage() == tbsMDFe))
            B_LocalizaClick(nullptr);
    });
    DS_Romaneio->OnDataChange = [this](TDataSource *, TField *campo) {
        if (campo == nullptr && Q_Romaneio->Active())
            AtualizaBotoesRomaneio();
    };

    // The public state of the desk.
    Publico.Q_Romaneio = Q_Romaneio;
    Publico.DS_Romaneio = DS_Romaneio;
    Publico.Q_Parametros = Q_Parametros;
    Publico.Q_Pesagem = Q_Pesagem;
    Publico.Q_PesoRomaneios = Q_PesoRomaneios;
    Publico.Q_Empresa = Q_Empresa;
    AdrockDateTimeEdit3->OnChange = [this](TObject *) {
        // While a date is being typed it may not be a date yet: the forms then see none.
        try {
            Publico.dataFaturamento = AdrockDateTimeEdit3->IsEmpty() ? QDate() : DateTimeToQDate(AdrockDateTimeEdit3->Date());
        } catch (const Exception &) {
            Publico.dataFaturamento = QDate();
        }
        if (FparametroControleDataFaturamento == 1 && !m_mostrando && !Publico.dataFaturamento.isNull()) {
            AtualizaPainel();
            AtualizaControleDataFaturamento();
        }
    };
    Publico.Q_Pedido_RomaneioTMP = Q_Pedido_RomaneioTMP;
    Q_Romaneio->BeforeEdit = [this](TDataSet *) {
        m_selecaoAntes = Q_Romaneio->FieldByName(kSelecao)->AsVariant();
        m_lacreAntes = Q_Romaneio->FieldByName(QStringLiteral("NUMERO_LACRE"))->AsVariant();
        m_pendentesAntes = Q_Romaneio->UpdatesPending();
    };
    Q_Romaneio->BeforePost = [this](TDataSet *) { Q_RomaneioBeforePost(); };
    Q_Romaneio->AfterPost = [this](TDataSet *) {
        if (Q_Romaneio->FieldByName(kSelecao)->AsVariant() == m_selecaoAntes)
            Publico.grava_romaneio = true;
        else if (!m_pendentesAntes)
            Q_Romaneio->CommitUpdates();  // a tick marks the row on the desk; it is nothing to save
    };
    Publico.ValidaRomaneio = [this] { Q_RomaneioBeforePost(); };
    Publico.PesquisaRomaneio = [this] { B_LocalizaClick(nullptr); };
    Publico.AtivaTimer = [this](bool ligado) { Timer1->SetEnabled(ligado); };
    Publico.ExibeNotasFaturadas = [this](qint64 romaneio) {
        if (!AbreNotasFaturadas) {
            MessageDlg(QStringLiteral("O painel de notas faturadas não está disponível nesta instalação."), mtWarning, {mbOK});
            return;
        }
        AbreNotasFaturadas(romaneio);
    };
    Publico.DS_AgruparRomaneios = DS_AgruparRomaneios;
    Publico.cbPendentes = cbPendentes->Checked();
    romaneio::DefineFaturamento(&Publico);

    // The screens of the load lists and their invoices, each on the desk's current row.
    AbreNotasFaturadas = [this](qint64) { notas::AbreNotaFaturada(Application); };
    // The invoiced-notes panel's freight-bill button: generation, or the options of a load list
    // that has bills.
    auto notasFrete = [](const QList<notas::NotaFrete> &n) {
        QList<TF_GerarFrete::Nota> r;
        for (const notas::NotaFrete &x : n)
            r.append({x.sequencialNotaSaida, x.sequencialPedido});
        return r;
    };
    notas::DefineAcoesFrete(
        {[notasFrete](qint64 romaneio, int empresa, const QList<notas::NotaFrete> &n) {
             frete::AbreGeracaoFrete(Application, romaneio, empresa, notasFrete(n));
         },
         [notasFrete](qint64 romaneio, int empresa, const QList<notas::NotaFrete> &n) {
             frete::AbreOpcoesCTRC(Application, romaneio, empresa, notasFrete(n));
         }});
    AbreConsoleEDoc = [this](const QList<qint64> &romaneios) {
        LimpaClausulaIn(14);
        for (qint64 r : romaneios)
            InsereClausulaIn(14, r);
        F_eDoc = CreateForm<TF_eDoc>(this);
        struct Libera {
            ~Libera()
            {
                if (F_eDoc)
                    F_eDoc->Free();
            }
        } libera;
        if (FparametroControleDataFaturamento == 1) {
            F_eDoc->vParametroDataFaturamento = 1;
            F_eDoc->vDataFaturamento = DateToStr(AdrockDateTimeEdit3->Date());
            F_eDoc->vCodigoEmpresa = qint64(empresa);
        }
        F_eDoc->gerenciarRomaneio();
    };
    AbreConsoleMDFe = [this](const QList<qint64> &mdfes) {
        LimpaClausulaIn(16);
        for (qint64 m : mdfes)
            InsereClausulaIn(16, m);
        F_eDoc = CreateForm<TF_eDoc>(this);
        struct Libera {
            ~Libera()
            {
                if (F_eDoc)
                    F_eDoc->Free();
            }
        } libera;
        F_eDoc->gerenciarMDFe();
    };
    b_imprime_duplicata->OnClick = Handler(this, &TF_Faturamento::b_imprime_duplicataClick);
    b_imprime_boleto->OnClick = Handler(this, &TF_Faturamento::b_imprime_boletoClick);
    ExibeDocumentosPainel = [this](const QString &estado) { MostraDocumentosPainel(estado); };
    b_ordem_entrega->OnClick = Handler(this, &TF_Faturamento::b_ordem_entregaClick);
    Q_Impressao_Boleto = new TQuery(QStringLiteral("Q_Impressao_Boleto"));
    Q_Impressao_Boleto_Laser = new TQuery(QStringLiteral("Q_Impressao_Boleto_Laser"));
    RDprint = std::make_unique<TRDprint>();
    if (!F_Faturamento_Impressao_Parametros)
        F_Faturamento_Impressao_Parametros = CreateForm<TF_Faturamento_Impressao_Parametros>(Application);
    VerificaPeso = [](qint64) {
        F_VerificaPeso = CreateForm<TF_VerificaPeso>(Application);
        struct Libera {
            ~Libera() { delete F_VerificaPeso.data(); }
        } libera;
        return F_VerificaPeso->ShowModal() == mrOk;
    };
    AbreFechamentoRomaneio = [this] {
        auto *detalhe = CreateForm<TF_Faturamento_Detalhe_Romaneio>(Application);
        struct Libera {
            TF_Faturamento_Detalhe_Romaneio *f;
            ~Libera() { f->Free(); }
        } libera{detalhe};
        detalhe->AlteraRegistro(Q_Romaneio);
    };
    // The orders of a load list ("Pe&didos"), and the orders from which a load list billed order
    // by order is billed; that screen starts the run through the desk's public faturar.
    AbrePedidosRomaneio = [this](qint64 romaneio) {
        auto *detalhe = CreateForm<TF_Faturamento_Detalhe>(this);
        struct Libera {
            TF_Faturamento_Detalhe *f;
            ~Libera() { f->Free(); }
        } libera{detalhe};
        detalhe->Q_Pedido->Close();
        detalhe->Q_Pedido->ParamByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->SetAsLargeInt(romaneio);
        detalhe->Q_Pedido->Open();
        detalhe->ShowModal();
    };
    AbreConsultaPedidos = [](qint64 romaneio) {
        F_Faturamento_Consulta_Pedidos = CreateForm<TF_Faturamento_Consulta_Pedidos>(Application);
        struct Libera {
            ~Libera() { delete F_Faturamento_Consulta_Pedidos.data(); }
        } libera;
        F_Faturamento_Consulta_Pedidos->Q_Pedidos->Close();
        F_Faturamento_Consulta_Pedidos->Q_Pedidos->ParamByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->SetAsLargeInt(romaneio);
        F_Faturamento_Consulta_Pedidos->Q_Pedidos->Open();
        F_Faturamento_Consulta_Pedidos->ShowModal();
    };
    Publico.faturar = [this] { faturar(); };
    AbreAgrupamento = [this](const QList<qint64> &) {
        Q_AgruparRomaneios->Close();
        Q_AgruparRomaneios->Open();
        auto *agrupar = CreateForm<TF_Faturamento_Agrupar_Romaneios>(Application);
        struct Libera {
            TF_Faturamento_Agrupar_Romaneios *f;
            ~Libera() { f->Free(); }
        } libera{agrupar};
        agrupar->ShowModal();
        Q_AgruparRomaneios->Close();
    };
}

TF_Faturamento::~TF_Faturamento()
{
    if (romaneio::F_Faturamento() == &Publico)
        romaneio::DefineFaturamento(nullptr);
    cxGrid1->SetDataSource(nullptr);
    grdObservacoes->SetDataSource(nullptr);
    grdMDFe->SetDataSource(nullptr);
    viewPedidoExpedicao->SetDataSource(nullptr);
    for (TDataSource *ds : {DS_Romaneio, DS_Empresa, DS_ObservacaoFaturamento, DS_MDFe, DS_Item_Pedido, DS_AgruparRomaneios}) {
        ds->SetDataSet(nullptr);
        delete ds;
    }
    for (TQuery *q : {Q_Romaneio, Q_Empresa, Q_Parametros, Q_ObservacaoFaturamento, Q_MDFe, Q_Painel,
                      Q_Pedido, Q_Item_Pedido, Q_AgruparRomaneios, Q_Pesagem, Q_PesoRomaneios, Q_Impressao_Boleto,
                      Q_Impressao_Boleto_Laser})
        delete q;
    delete Upd_Romaneio;
    delete Upd_Item_Pedido;
}

void TF_Faturamento::FormDestroy(TObject *Sender)
{
    TF_Single_Form::FormDestroy(Sender);
    Timer1->SetEnabled(false);
    if (F_Nota_Faturada)
        F_Nota_Faturada->Free();
    if (F_Faturamento_Impressao_Parametros)
        F_Faturamento_Impressao_Parametros->Free();
    if (romaneio::F_Faturamento() == &Publico)
        romaneio::DefineFaturamento(nullptr);
}

qint64 TF_Faturamento::EmpresaCombo() const
{
    const int i = combo_empresas->ItemIndex();
    return i >= 0 && i < m_empresas.size() ? m_empresas.at(i) : 0;
}

void TF_Faturamento::SelecionaEmpresa(qint64 codigo)
{
    const int i = m_empresas.indexOf(codigo);
    combo_empresas->SetItemIndex(i);
    Q_Empresa->Locate(QStringLiteral("CODIGO_EMPRESA"), codigo);
    vRamoAtividade = RamoAtividadeEmpresa(codigo == 0 ? EmpresaAtual().toLongLong() : codigo);
    empresa = double(codigo == 0 ? EmpresaAtual().toLongLong() : codigo);
    Publico.codigoEmpresa = int(empresa);
}

void TF_Faturamento::abreParametros(qint64 codigoEmpresa)
{
    Q_Parametros->Close();
    Q_Parametros->ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsLargeInt(codigoEmpresa);
    Q_Parametros->Open();
}

void TF_Faturamento::FormShow(TObject *Sender)
{
    TF_Single_Form::FormShow(Sender);
    m_mostrando = true;
    struct Fim {
        bool &b;
        ~Fim() { b = false; }
    } fim{m_mostrando};
    calculo_faturamento = RetornaConfiguracao(QStringLiteral("calculo_faturamento")).toString();
    Metodo_Faturamento = calculo_faturamento;
    Calculo_Mora = RetornaConfiguracao(QStringLiteral("calculo_mora")).toString();
    forma_faturamento = RetornaConfiguracao(QStringLiteral("forma_faturamento")).toString();

    Q_Empresa->Close();
    Q_Empresa->Open();
    combo_empresas->Items->Clear();
    m_empresas.clear();
    for (Q_Empresa->First(); !Q_Empresa->Eof(); Q_Empresa->Next()) {
        m_empresas << Q_Empresa->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsLargeInt();
        combo_empresas->Items->Add(Q_Empresa->FieldByName(QStringLiteral("RAZAO_SOCIAL"))->AsString());
    }
    const TDateTime hoje = DateOf(DataHoraServidor());
    DataInicial->SetDate(hoje - 1);
    DataFinal->SetDate(hoje);
    SelecionaEmpresa(EmpresaAtual().toLongLong());
    abreParametros(qint64(empresa));
    LeDataFaturamento();
    ProcessoSimplificadoExpedicaoManual = !Q_Parametros->IsEmpty()
        && Q_Parametros->FieldByName(QStringLiteral("EXPEDICAO_MANUAL_SIMPLIFICADA"))->AsInteger() == 1;
    tbsExpedicao->SetTabVisible(ProcessoSimplificadoExpedicaoManual);
    tbsRomaneio->SetTabVisible(ProcessoSimplificadoExpedicaoManual);
    pgcPrincipal->SetActivePage(ProcessoSimplificadoExpedicaoManual ? tbsExpedicao : tbsFaturamento);
    SetParametroControleDataFaturamento(
        !Q_Parametros->IsEmpty() && Q_Parametros->FieldByName(QStringLiteral("ATIVAR_CONTROLE_DT_FATURAMENTO"))->AsInteger() == 1
            ? 1 : 0);
    if (FparametroControleDataFaturamento == 1) {
        AtualizaPainel();
        AtualizaControleDataFaturamento();
    }
    b_ordem_entrega->SetVisible(vRamoAtividade.compare(QLatin1String("AGRI"), Qt::CaseInsensitive) == 0);
    AtualizaVisibilidadeIntegracoes();
    const bool automatica = !Q_Parametros->IsEmpty()
        && Q_Parametros->FieldByName(QStringLiteral("PESQUISA_AUTOMATICA_ROMANEIO"))->AsInteger() == 1;
    if (ProcessoSimplificadoExpedicaoManual) {
        Timer1->SetEnabled(false);
        edtPedidoExpedicao->SetFocus();
    } else if (automatica) {
        Timer1->SetEnabled(true);
    } else {
        B_LocalizaClick(nullptr);
    }
}

void TF_Faturamento::combo_empresasChange(TObject *)
{
    SelecionaEmpresa(EmpresaCombo());
    // The billing date of the chosen company (the control's status is refreshed by its own button).
    LeDataFaturamento();
    abreParametros(qint64(empresa));
    AtualizaVisibilidadeIntegracoes();
    pgcPrincipal->SetActivePage(tbsFaturamento);
    B_LocalizaClick(nullptr);
    if (!Q_Parametros->IsEmpty() && Q_Parametros->FieldByName(QStringLiteral("PESQUISA_AUTOMATICA_ROMANEIO"))->AsInteger() == 1)
        Timer1->SetEnabled(true);
}

void TF_Faturamento::LeDataFaturamento()
{
    const qint64 codigo = EmpresaCombo() == 0 ? EmpresaAtual().toLongLong() : EmpresaCombo();
    TQuery q(QStringLiteral("Q_DataFaturamento"));
    q.SQL.SetText(QStringLiteral(
        "SELECT /*PRG# 4405*/ erp_ven.pkg_nota_saida__data_faturamento(CAST(:codigo_empresa AS bigint)) data_faturamento"));
    q.ParamByName(QStringLiteral("codigo_empresa"))->SetAsLargeInt(codigo);
    q.Open();
    const TDateTime data = q.IsEmpty() || q.Fields[0]->IsNull() ? DateOf(DataHoraServidor()) : DateOf(q.Fields[0]->AsDateTime());
    AdrockDateTimeEdit3->SetDate(data);
    Publico.dataFaturamento = DateTimeToQDate(data);
}

void TF_Faturamento::AtualizaVisibilidadeIntegracoes()
{
    const bool temParametros = Q_Parametros->Active() && !Q_Parametros->IsEmpty();
    auto parametro = [&](const char *nome) {
        TField *f = temParametros ? Q_Parametros->FindField(QString::fromLatin1(nome)) : nullptr;
        return f && !f->IsNull() ? f->AsString().trimmed() : QString();
    };
    b_MultiCTe->SetVisible(parametro("ATIVAR_INTEGRACAO_MULTI_CTE") == QLatin1String("1"));
    const QString layout = parametro("LAYOUT_INTEGRACAO").toUpper();
    b_Monitoramento->SetVisible(parametro("UTILIZA_MONITORAMENTO_VIAGEM") == QLatin1String("1")
                                && (layout == QLatin1String("P") || layout == QLatin1String("T")
                                    || layout == QLatin1String("R") || layout == QLatin1String("X")));
}

void TF_Faturamento::ComboPeriodoChange(TObject *)
{
    if (ComboPeriodo->ItemIndex() == 6) {
        pnData->SetVisible(true);
        DataInicial->SetFocus();
        return;
    }
    pnData->SetVisible(false);
    B_LocalizaClick(nullptr);
}

void TF_Faturamento::defineDatasPeriodo()
{
    const auto [ini, fim] = PeriodoPesquisa(ComboPeriodo->Text(), DateTimeToQDate(DateOf(DataHoraServidor())));
    DataInicial->SetDate(QDateToDateTime(ini));
    DataFinal->SetDate(QDateToDateTime(fim));
}

void TF_Faturamento::B_LocalizaClick(TObject *Sender)
{
    if (pgcPrincipal->ActivePage() == tbsMDFe) {
        PesquisaMDFe();
        return;
    }
    if (pgcPrincipal->ActivePage() == tbsExpedicao) {
        // The expedition tab's search is its order search; an automatic search leaves the tab alone.
        if (Sender == B_Localiza)
            btnLocalizaPedidosClick(btnLocalizaPedidos);
        return;
    }
    if (pgcPrincipal->ActivePage() == tbsRomaneio) {
        Montagem->AtualizaPedidosParaRomanear();
        return;
    }
    qint64 atual = 0;
    if (Q_Romaneio->Active() && !Q_Romaneio->IsEmpty())
        atual = Q_Romaneio->FieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->AsLargeInt();
    if (ComboPeriodo->ItemIndex() == 6) {
        if (DataInicial->IsEmpty() || DataFinal->IsEmpty()) {
            MessageDlg(QStringLiteral("Data Inicial e Data Final não podem ser nulas !"), mtWarning, {mbOK});
            DataInicial->SetFocus();
            Q_Romaneio->Close();
            Abort();
        }
        if (DataFinal->Date() < DataInicial->Date()) {
            MessageDlg(QStringLiteral("Data inicial não pode ser maior que a final !"), mtWarning, {mbOK});
            DataInicial->SetFocus();
            Q_Romaneio->Close();
            Abort();
        }
    } else {
        defineDatasPeriodo();
    }
    empresa = double(EmpresaCombo() == 0 ? EmpresaAtual().toLongLong() : EmpresaCombo());
    Q_Romaneio->Close();
    Q_Romaneio->ParamByName(QStringLiteral("DATA_INICIAL"))->SetAsDateTime(DateOf(DataInicial->Date()));
    Q_Romaneio->ParamByName(QStringLiteral("DATA_FINAL"))->SetAsDateTime(DateOf(DataFinal->Date()) + 86399.0 / 86400.0);
    Q_Romaneio->ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsLargeInt(EmpresaCombo());
    Q_Romaneio->ParamByName(QStringLiteral("PENDENTES"))->SetAsInteger(cbPendentes->Checked() ? 1 : 0);
    Q_Romaneio->ParamByName(QStringLiteral("APTOS"))->SetAsInteger(cbAptosFaturar->Checked() ? 1 : 0);
    Q_Romaneio->ParamByName(QStringLiteral("FATURADOS"))->SetAsInteger(cbFaturados->Checked() ? 1 : 0);
    Q_Romaneio->ParamByName(QStringLiteral("AURORIZADOS"))->SetAsInteger(cbAutorizados->Checked() ? 1 : 0);
    Q_Romaneio->Open();
    for (const char *f : {"DESPESA_ADICIONAL_PEDIDO", "CAPACIDADE_CARGA"})
        if (TField *campo = Q_Romaneio->FindField(QString::fromLatin1(f)))
            campo->SetDisplayFormat(QStringLiteral("##,##0.00"));
    if (atual != 0 && faturamento::TExecucaoFaturamento::FaturaComFilhos(vRamoAtividade))
        Q_Romaneio->Locate(QStringLiteral("SEQUENCIAL_ROMANEIO"), atual);
    AtualizaBotoesRomaneio();
}

void TF_Faturamento::AtualizaBotoesRomaneio()
{
    b_frete->SetVisible(false);
    Q_ObservacaoFaturamento->Close();
    if (!Q_Romaneio->Active() || Q_Romaneio->IsEmpty()) {
        gpbObservacoesFaturamento->SetVisible(false);
        return;
    }
    Q_ObservacaoFaturamento->ParamByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))
        ->SetAsLargeInt(Q_Romaneio->FieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->AsLargeInt());
    Q_ObservacaoFaturamento->Open();
    gpbObservacoesFaturamento->SetVisible(!Q_ObservacaoFaturamento->IsEmpty());
    b_faturar->SetCaption(QStringLiteral("&Faturar"));
    b_faturar->SetHint(QStringLiteral("Gerar Notas Fiscais para os Pedidos do Romaneio"));
    const QString ramo = Q_Romaneio->FieldByName(QStringLiteral("RAMO_ATIVIDADE"))->AsString();
    if (faturamento::TExecucaoFaturamento::FaturaComFilhos(ramo)) {
        const bool mostra = (Q_Romaneio->FieldByName(QStringLiteral("MARCHANT"))->AsInteger() > 0
                             || Q_Romaneio->FieldByName(QStringLiteral("DISTRIBUIR"))->AsString() == QLatin1String("C"))
            && Q_Romaneio->FieldByName(QStringLiteral("TIPO_ROMANEIO"))->AsString() == QLatin1String("P");
        b_distribuir->SetVisible(mostra);
        b_distribuir->SetEnabled(mostra);
    }
}

void TF_Faturamento::AtualizaRomaneios(qint64 romaneio)
{
    if (romaneio == 0 && Q_Romaneio->Active() && !Q_Romaneio->IsEmpty())
        romaneio = Q_Romaneio->FieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->AsLargeInt();
    Q_Romaneio->Close();
    Q_Romaneio->Open();
    if (romaneio != 0)
        Q_Romaneio->Locate(QStringLiteral("SEQUENCIAL_ROMANEIO"), romaneio);
    AtualizaBotoesRomaneio();
}

QList<qint64> TF_Faturamento::RomaneiosSelecionados() const
{
    QList<qint64> lista;
    if (!Q_Romaneio->Active())
        return lista;
    for (int row = 0; row < Q_Romaneio->RecordCount(); ++row)
        if (cxGrid1->ValueAt(row, kSelecao).toInt() == 1)
            lista << cxGrid1->ValueAt(row, QStringLiteral("SEQUENCIAL_ROMANEIO")).toLongLong();
    return lista;
}

int TF_Faturamento::QuantidadeRomaneiosSelecionados() const
{
    return int(RomaneiosSelecionados().size());
}

void TF_Faturamento::SelecionaTodos(int modo)
{
    if (modo != -1 && Q_Romaneio->Active()) {
        // Marking all starts from a fresh list: rows added since the search appear too.
        Q_Romaneio->Close();
        Q_Romaneio->Open();
    }
    if (!Q_Romaneio->Active() || Q_Romaneio->IsEmpty())
        return;
    const qint64 atual = Q_Romaneio->FieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->AsLargeInt();
    for (Q_Romaneio->First(); !Q_Romaneio->Eof(); Q_Romaneio->Next()) {
        const int valor = Q_Romaneio->FieldByName(kSelecao)->AsInteger();
        const int novo = modo == -1 ? 1 - valor : modo;
        if (novo == valor)
            continue;
        Q_Romaneio->Edit();
        Q_Romaneio->FieldByName(kSelecao)->SetAsInteger(novo);
        Q_Romaneio->Post();
    }
    Q_Romaneio->Locate(QStringLiteral("SEQUENCIAL_ROMANEIO"), atual);
}

// ---- billing ------------------------------------------------------------------------------------

bool TF_Faturamento::cobrarFreteCliente(double sequencialRomaneio)
{
    TQuery q;
    q.SQL.SetText(QStringLiteral(
        "SELECT MAX(NVL(COBRAR_FRETE_VENDA, 0)) FROM ERP_VEN.PEDIDO WHERE SEQUENCIAL_ROMANEIO = :SEQUENCIAL_ROMANEIO"));
    q.ParamByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->SetAsLargeInt(qint64(sequencialRomaneio));
    q.Open();
    return !q.IsEmpty() && q.Fields[0]->AsInteger() > 0;
}

bool TF_Faturamento::RomaneioOrdemTransferenciaAbate(double)
{
    // erp_pcp.ordem_transferencia records no load list here (no transf_romaneio column): no load
    // list is closed by a slaughter transfer order.
    return false;
}

void TF_Faturamento::GeraArquivosPedido(qint64 romaneio)
{
    TQuery q;
    q.SQL.SetText(QStringLiteral(
        "SELECT /*PRG#4405*/ A.COMANDO, P.SEQUENCIAL_PEDIDO, P.CODIGO_EMPRESA FROM ERP_VEN.PEDIDO P\n"
        "JOIN ERP_VEN.ARQUIVO_FATURAMENTO A ON A.CODIGO_CLIENTE = P.CODIGO_CLIENTE\n"
        "WHERE P.SITUACAO = 'F' AND A.COMANDO IS NOT NULL\n"
        "  AND P.SEQUENCIAL_ROMANEIO IN (SELECT R.SEQUENCIAL_ROMANEIO FROM ERP_VEN.ROMANEIO R\n"
        "       WHERE R.SEQUENCIAL_ROMANEIO = :R OR R.SEQUENCIAL_ROMANEIO_MESTRE = :R)\n"
        "ORDER BY P.SEQUENCIAL_PEDIDO, A.ID_ARQUIVO_FATURAMENTO"));
    q.ParamByName(QStringLiteral("R"))->SetAsLargeInt(romaneio);
    q.Open();
    for (; !q.Eof(); q.Next()) {
        faturamento::LinhaArquivoPedido linha;
        linha.comando = q.Fields[0]->AsString().trimmed();
        linha.sequencialPedido = q.Fields[1]->AsLargeInt();
        linha.codigoEmpresa = q.Fields[2]->AsLargeInt();
        linha.diretorio = QDir::tempPath();
        try {
            erp::shell::ChamaExportacao(linha.comando, static_cast<const faturamento::LinhaArquivoPedido *>(&linha));
        } catch (const ErroCarregandoDll &) {
            MessageDlg(QStringLiteral("Não foi possível gerar os arquivos de Exportação de Pedido!"), mtError, {mbOK});
        }
    }
}

void TF_Faturamento::LimpaEnvioArquivoFaturamento(qint64)
{
    // The file-sending queue (erp_ven.envio_arquivo_faturamento) is kept by the order-file
    // writers; none of them queues a send in this installation.
}

int TF_Faturamento::UtilizaICMSSTRet(double ARomaneio)
{
    TQuery q;
    q.SQL.SetText(QStringLiteral(
        "SELECT /*PRG#4405*/ COUNT(*) FROM ERP_VEN.PEDIDO P\n"
        "JOIN ERP_VEN.ITEM_PEDIDO I ON I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO\n"
        "JOIN ERP_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO\n"
        "JOIN ERP_FIN.CLIENTE C ON C.CODIGO_CLIENTE = P.CODIGO_CLIENTE\n"
        "JOIN ERP_MAT.ESTADO UF ON UF.UF = C.UF\n"
        "JOIN ERP_VEN.ITEM_GRUPO_ICMS G ON G.ID_GRUPO_ICMS = PR.ID_GRUPO_ICMS\n"
        "  AND G.SEQUENCIAL_CATEGORIA_PEDIDO = P.SEQUENCIAL_CATEGORIA_PEDIDO AND G.CODIGO_REGIAO_UF = UF.CODIGO_REGIAO_UF\n"
        "WHERE P.SEQUENCIAL_ROMANEIO = :R AND G.SITUACAO_TRIBUTARIA = '060' AND G.CALCULA_ICMSST_RETIDO_ANT = 1"));
    q.ParamByName(QStringLiteral("R"))->SetAsLargeInt(qint64(ARomaneio));
    q.Open();
    return q.Fields[0]->AsInteger();
}

qint64 TF_Faturamento::RetornaMaterial(qint64 produto)
{
    TQuery q;
    q.SQL.SetText(QStringLiteral("SELECT CODIGO_MATERIAL FROM ERP_VEN.PRODUTO WHERE SEQUENCIAL_PRODUTO = :P"));
    q.ParamByName(QStringLiteral("P"))->SetAsLargeInt(produto);
    q.Open();
    return q.IsEmpty() ? 0 : q.Fields[0]->AsLargeInt();
}

bool TF_Faturamento::ExisteQtdSuficiente(double AEmpresa, double AMaterial, double AQtd)
{
    TQuery q;
    q.SQL.SetText(QStringLiteral(
        "SELECT /*PRG#4405*/ NVL(SUM(I.QUANTIDADE), 0) QUANTIDADE_TOTAL FROM ERP_MAT.ITEM_ENTRADA I\n"
        "JOIN ERP_MAT.NOTA_ENTRADA N ON N.SEQUENCIAL_NOTA_ENTRADA = I.SEQUENCIAL_NOTA_ENTRADA\n"
        "WHERE N.CODIGO_EMPRESA = :EMPRESA AND I.CODIGO_MATERIAL = :MATERIAL\n"
        "  AND I.VALOR_ICMS_ST_RETIDO > 0 AND I.BASE_ICMS_ST_RETIDO > 0 AND I.QUANTIDADE > 0"));
    q.ParamByName(QStringLiteral("EMPRESA"))->SetAsLargeInt(qint64(AEmpresa));
    q.ParamByName(QStringLiteral("MATERIAL"))->SetAsLargeInt(qint64(AMaterial));
    q.Open();
    return q.Fields[0]->AsFloat() >= AQtd;
}

bool TF_Faturamento::VerificaICMSRetido(double ASequencial)
{
    // The stock is that of the load list's own company (with "<Todas>" the combo holds none).
    TQuery q;
    q.SQL.SetText(QStringLiteral(
        "SELECT /*PRG#4405*/ I.SEQUENCIAL_PRODUTO, SUM(I.QUANTIDADE) QUANTIDADE, MAX(R.CODIGO_EMPRESA) CODIGO_EMPRESA\n"
        "FROM ERP_VEN.ITEM_PEDIDO I JOIN ERP_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = I.SEQUENCIAL_PEDIDO\n"
        "JOIN ERP_VEN.ROMANEIO R ON R.SEQUENCIAL_ROMANEIO = P.SEQUENCIAL_ROMANEIO\n"
        "WHERE P.SEQUENCIAL_ROMANEIO = :R GROUP BY I.SEQUENCIAL_PRODUTO ORDER BY I.SEQUENCIAL_PRODUTO"));
    q.ParamByName(QStringLiteral("R"))->SetAsLargeInt(qint64(ASequencial));
    q.Open();
    for (; !q.Eof(); q.Next()) {
        const qint64 material = RetornaMaterial(q.Fields[0]->AsLargeInt());
        if (!ExisteQtdSuficiente(q.Fields[2]->AsFloat(), double(material), q.Fields[1]->AsFloat()))
            return false;
    }
    return true;
}

bool TF_Faturamento::GeraLogErp(double sequencial)
{
    // Auditing follows the installation's switch (GravaLogAuditoria); the row is written in its
    // own session, so it stays whatever the billing does afterwards.
    GravaLogAuditoria(QStringLiteral("SEQUENCIAL_ROMANEIO %1 - ICMS-ST Retido Anteriormente não foi gerado para alguns "
                                     "itens porque não foi encontrado quantidade suficiente de alguns produtos nas Notas "
                                     "de Entrada.").arg(qint64(sequencial)),
                      QStringLiteral("Insert"), QStringLiteral("F_Faturamento"));
    return true;
}

void TF_Faturamento::b_faturarClick(TObject *)
{
    const QList<qint64> selecionados = RomaneiosSelecionados();
    if (selecionados.isEmpty()) {
        MessageDlg(QStringLiteral("Não foi selecionado um romaneio para gerar as notas fiscais."), mtWarning, {mbOK});
        Abort();
    }
    if (selecionados.size() > 1) {
        MessageDlg(QStringLiteral("É permitido selecionar apenas 1 romaneio para gerar as notas fiscais."), mtWarning, {mbOK});
        Abort();
    }
    const qint64 romaneio = selecionados.first();
    if (!Q_Romaneio->Locate(QStringLiteral("SEQUENCIAL_ROMANEIO"), romaneio))
        Abort();
    forma_faturamento = RetornaConfiguracao(QStringLiteral("forma_faturamento")).toString();
    abreParametros(Q_Romaneio->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsLargeInt());
    const bool temParametros = !Q_Parametros->IsEmpty();
    auto parametro = [&](const char *nome) {
        return temParametros ? Q_Parametros->FieldByName(QString::fromLatin1(nome))->AsInteger() : 0;
    };
    if (parametro("HORA_SAIDA_FATURAMENTO") == 1) {
        const QString hora = Q_Romaneio->FieldByName(QStringLiteral("HORARIO_SAIDA"))->AsString().trimmed();
        if (hora.isEmpty() || hora == QLatin1String("0")) {
            MessageDlg(QStringLiteral("O horário de saída deve ser preenchido manualmente no Romaneio antes de faturar\"."),
                       mtWarning, {mbOK});
            Abort();
        }
        if (Q_Romaneio->FieldByName(QStringLiteral("EXPORTACAO"))->AsInteger() == 1
            && Q_Romaneio->FieldByName(QStringLiteral("HORARIO_SAIDA_REMESSA"))->AsString().trimmed().isEmpty()) {
            MessageDlg(QStringLiteral("O horário de saída \"Simples Remessa\" deve ser preenchido manualmente no Romaneio "
                                      "antes de faturar\"."),
                       mtWarning, {mbOK});
            Abort();
        }
    }
    if (Q_Romaneio->FieldByName(QStringLiteral("TIPO_ROMANEIO"))->AsString() != QLatin1String("A")) {
        MessageDlg(QStringLiteral("Para faturar o Romaneio deve estar com a situação \"Apto a Faturar\"."), mtWarning, {mbOK});
        Abort();
    }
    if (FparametroControleDataFaturamento == 1) {
        // The billing date of the load list's own company (the desk may show "<Todas>").
        TQuery controle(QStringLiteral("Q_ControleDataFaturamento"));
        controle.SQL.SetText(Q_ControleDataFaturamento->SQL.Text());
        controle.ParamByName(QStringLiteral("DATA_FATURAMENTO"))->SetAsDate(AdrockDateTimeEdit3->Date());
        controle.ParamByName(QStringLiteral("CODIGO_EMPRESA"))
            ->SetAsLargeInt(Q_Romaneio->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsLargeInt());
        controle.Open();
        const QString situacao = controle.IsEmpty() ? QString() : controle.FieldByName(QStringLiteral("SITUACAO"))->AsString();
        if (situacao.isEmpty() || situacao == QLatin1String("P")) {
            MessageDlg(QStringLiteral("Operação não permitida! A Data de Faturamento escolhida não foi aberta!"), mtWarning, {mbOK});
            Abort();
        }
        if (situacao == QLatin1String("F")) {
            MessageDlg(QStringLiteral("Operação não permitida! A Data de Faturamento escolhida está Fechada!"), mtWarning, {mbOK});
            Abort();
        }
    }

    // Registry status of the clients.
    {
        TQuery q;
        q.SQL.SetText(QStringLiteral(
            "SELECT COUNT(1) CONSULTA_SEFAZ FROM ERP_VEN.PEDIDO P\n"
            "JOIN ERP_VEN.ROMANEIO R ON R.SEQUENCIAL_ROMANEIO = P.SEQUENCIAL_ROMANEIO\n"
            "LEFT JOIN ERP_VEN.CATEGORIA_PEDIDO C ON C.SEQUENCIAL_CATEGORIA_PEDIDO = P.SEQUENCIAL_CATEGORIA_PEDIDO\n"
            "WHERE (R.SEQUENCIAL_ROMANEIO = :R OR R.SEQUENCIAL_ROMANEIO_MESTRE = :R)\n"
            "  AND NVL(C.CONSULTA_SIT_CLIENTE_SEFAZ, 1) = 1"));
        q.ParamByName(QStringLiteral("R"))->SetAsLargeInt(romaneio);
        q.Open();
        if (q.Fields[0]->AsInteger() > 0) {
            QPointer<TF_FaturamentoConsultaClienteSefaz> consulta = CreateForm<TF_FaturamentoConsultaClienteSefaz>(Application);
            struct Libera {
                QPointer<TF_FaturamentoConsultaClienteSefaz> &f;
                ~Libera() { if (f) f->Free(); }
            } libera{consulta};
            consulta->gerenciaConsultaClienteSefaz(double(romaneio));
            if (consulta->bloqueado) {
                MessageDlg(QStringLiteral("OPERAÇÃO NÃO PERMITIDA! O Romaneio (%1) possui Cliente(s) Bloqueado(s). \n")
                               .arg(romaneio) + consulta->sMsg,
                           mtError, {mbOK});
                Abort();
            }
            if (consulta->qtdeNaoConsultado > 0) {
                if (MessageDlg(QStringLiteral("Existem pedidos que não puderam ser consultados na Sefaz. Deseja Liberar o "
                                              "Romaneio para Faturar?"),
                               mtConfirmation, {mbYes, mbNo}) != mrYes
                    || !consulta->validarPedidosSemConsulta())
                    Abort();
            }
        }
    }

    try {
        GeraArquivosPedido(romaneio);
    } catch (const Exception &e) {
        MessageDlg(e.Message(), mtError, {mbOK});
    }

    if (UtilizaICMSSTRet(double(romaneio)) > 0 && !VerificaICMSRetido(double(romaneio))) {
        if (MessageDlg(QStringLiteral("O Romaneio selecionado possui ítens configurados para calcular o ICMS-ST Retido "
                                      "Anteriormente, porém não foi encontrado quantidade suficiente destes produtos nas "
                                      "Notas de Entrada! Deseja continuar?"),
                       mtConfirmation, {mbYes, mbNo}) != mrYes)
            Abort();
        GeraLogErp(double(romaneio));
    }

    if (FaturamentoAntecipadoRomaneio(romaneio)) {
        faturamentoAntecipado();
    } else if (forma_faturamento != QLatin1String("P")) {
        faturar();
    } else if (AbreConsultaPedidos) {
        AbreConsultaPedidos(romaneio);
        if (FparametroControleDataFaturamento == 1)
            AtualizaPainel();
    } else {
        MessageDlg(QStringLiteral("A tela de pedidos do romaneio não está disponível nesta instalação."), mtWarning, {mbOK});
    }
    LimpaEnvioArquivoFaturamento(romaneio);
    if (parametro("PESQUISA_AUTOMATICA_ROMANEIO") != 1)
        AtualizaRomaneios(romaneio);
    else
        Timer1->SetEnabled(true);
}

namespace {
double NVL0(TField *f) { return f->IsNull() ? 0.0 : f->AsFloat(); }
}  // namespace

bool TF_Faturamento::FaturamentoAntecipadoRomaneio(qint64 romaneio)
{
    TQuery q(QStringLiteral("Q_FaturamentoAntecipado"));
    q.SQL.SetText(QStringLiteral(
        "SELECT NVL(C.FATURAMENTO_ANTECIPADO, 0) FATURAMENTO_ANTECIPADO FROM ERP_VEN.CONTAINER C\n"
        "  JOIN ERP_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = C.SEQUENCIAL_PEDIDO\n"
        " WHERE P.SEQUENCIAL_ROMANEIO = :R ORDER BY C.ID_CONTAINER LIMIT 1"));
    q.ParamByName(QStringLiteral("R"))->SetAsLargeInt(romaneio);
    q.Open();
    return !q.IsEmpty() && q.Fields[0]->AsInteger() == 1;
}

void TF_Faturamento::faturamentoAntecipado()
{
    const qint64 romaneio = Q_Romaneio->FieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->AsLargeInt();
    QPointer<TF_FaturamentoAntecipadoContainer> dialogo = CreateForm<TF_FaturamentoAntecipadoContainer>(this);
    struct Libera {
        QPointer<TF_FaturamentoAntecipadoContainer> &f;
        ~Libera() { if (f) f->Free(); }
    } libera{dialogo};
    if (dialogo->ShowModal() != mrOk)
        return;
    if (dialogo->SequencialNotaFiscalAntecipada <= 0) {
        MessageDlg(QStringLiteral("ATENÇÃO! Nota Fiscal Antecipada não informada. O Faturamento será abortado."), mtError,
                   {mbOK});
    } else {
        TQuery q(QStringLiteral("Q_FaturamentoAntecipadoPacote"));
        TTransactionScope t(q.Database());
        q.SQL.SetText(QStringLiteral(
            "SELECT /*PRG# 4405*/ ERP_VEN.PKG_NOTA_SAIDA__FATURAMENTO_ANTECIPADO(CAST(:SEQUENCIAL_ROMANEIO AS bigint),"
            " CAST(:NOTA_ANTECIPADA AS bigint))"));
        q.ParamByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->SetAsLargeInt(romaneio);
        q.ParamByName(QStringLiteral("NOTA_ANTECIPADA"))->SetAsLargeInt(dialogo->SequencialNotaFiscalAntecipada);
        q.Open();
        q.Close();
        t.Commit();
    }
    Q_Romaneio->Close();
    Q_Romaneio->Open();
}

void TF_Faturamento::GravaDiferencaPesoRomaneio(qint64 pesagem)
{
    double maximo = 0, minimo = 0;
    if (Q_Parametros->Active() && !Q_Parametros->IsEmpty()) {
        maximo = NVL0(Q_Parametros->FieldByName(QStringLiteral("PESO_MAXIMO_BALANCAO")));
        minimo = NVL0(Q_Parametros->FieldByName(QStringLiteral("PESO_MINIMO_BALANCAO")));
    }
    // The fleet type of the weighing's vehicle has its own tolerance when both of its limits are set.
    {
        TQuery frota(QStringLiteral("Q_PesoTipoFrota"));
        frota.SQL.SetText(QStringLiteral(
            "SELECT TF.PESO_MAXIMO_FROTA_BALANCAO, TF.PESO_MINIMO_FROTA_BALANCAO\n"
            "  FROM ERP_VEN.ROMANEIO R\n"
            "  JOIN ERP_FRO.EQUIPAMENTO E ON E.CODIGO_EQUIPAMENTO = R.CODIGO_VEICULO\n"
            "  JOIN ERP_FRO.TIPO_FROTA TF ON TF.CODIGO_TIPO = E.CODIGO_TIPO\n"
            " WHERE R.ID_PESAGEM = :P AND TF.PESO_MAXIMO_FROTA_BALANCAO > 0 AND TF.PESO_MINIMO_FROTA_BALANCAO > 0\n"
            " ORDER BY R.SEQUENCIAL_ROMANEIO LIMIT 1"));
        frota.ParamByName(QStringLiteral("P"))->SetAsLargeInt(pesagem);
        frota.Open();
        if (!frota.IsEmpty()) {
            maximo = frota.Fields[0]->AsFloat();
            minimo = frota.Fields[1]->AsFloat();
        }
    }
    const qint64 romaneio = Q_Romaneio->Active() && !Q_Romaneio->IsEmpty()
                                ? Q_Romaneio->FieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->AsLargeInt()
                                : 0;
    AbrePesagem(romaneio, pesagem);
    if (Q_Pesagem->IsEmpty())
        return;
    const double diferenca = std::round((Q_Pesagem->FieldByName(QStringLiteral("PESO_LIQUIDO_PESAGEM"))->AsFloat()
                                         - Q_PesoRomaneios->FieldByName(QStringLiteral("PESO_TOTAL_EXPEDIDO"))->AsFloat())
                                        * 1000.0)
                             / 1000.0;
    const double gravada = diferenca > maximo || diferenca < -minimo ? diferenca : 0.0;
    TQuery g;
    g.SQL.SetText(QStringLiteral(
        "UPDATE /*PRG#4405*/ ERP_VEN.ROMANEIO SET DIFERENCA_PESO = :D, USUARIO_LIBERACAO_PESO = NULL,\n"
        "       DATA_LIBERACAO_PESO = NULL, JUSTIFICATIVA_LIBERACAO_PESO = NULL\n"
        " WHERE ID_PESAGEM = :P AND DATA_LIBERACAO_PESO IS NULL"));
    g.ParamByName(QStringLiteral("D"))->SetAsFloat(gravada);
    g.ParamByName(QStringLiteral("P"))->SetAsLargeInt(pesagem);
    g.ExecSQL();
    // the weighing again, with the difference just stored (what the load lists shipped is the same)
    Q_Pesagem->Close();
    Q_Pesagem->Open();
}

void TF_Faturamento::AbrePesagem(qint64 romaneio, qint64 pesagem)
{
    Q_Pesagem->Close();
    Q_Pesagem->ParamByName(QStringLiteral("ID_PESAGEM"))->SetAsLargeInt(pesagem);
    Q_Pesagem->ParamByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->SetAsLargeInt(romaneio);
    Q_Pesagem->Open();
    Q_PesoRomaneios->Close();
    Q_PesoRomaneios->ParamByName(QStringLiteral("ID_PESAGEM"))->SetAsLargeInt(pesagem);
    Q_PesoRomaneios->Open();
}

void TF_Faturamento::faturar()
{
    Timer1->SetEnabled(false);
    forma_faturamento = RetornaConfiguracao(QStringLiteral("forma_faturamento")).toString();
    const qint64 romaneio = Q_Romaneio->FieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->AsLargeInt();
    const qint64 empresaRomaneio = Q_Romaneio->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsLargeInt();
    const bool temParametros = !Q_Parametros->IsEmpty();
    auto parametro = [&](const char *nome) {
        return temParametros ? Q_Parametros->FieldByName(QString::fromLatin1(nome))->AsInteger() : 0;
    };

    // Exported quantities: what each order exports of a product must be what it bills of it.
    {
        TQuery exportados(QStringLiteral("Q_ItemPedidoExportacao"));
        exportados.SQL.SetText(QStringLiteral(
            "SELECT /*PRG#4405*/ P.SEQUENCIAL_PEDIDO, PR.SEQUENCIAL_PRODUTO, PR.CODIGO_PRODUTO, PR.NOME DESCRICAO,\n"
            "       SUM(E.QUANTIDADE_EXPORTADA) QUANTIDADE_EXPORTADA\n"
            "  FROM ERP_VEN.ITEM_PEDIDO_EXPORTACAO E\n"
            "  JOIN ERP_VEN.ITEM_PEDIDO I ON I.SEQUENCIAL_ITEM_PEDIDO = E.SEQUENCIAL_ITEM_PEDIDO\n"
            "  JOIN ERP_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = I.SEQUENCIAL_PEDIDO\n"
            "  JOIN ERP_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = I.SEQUENCIAL_PRODUTO\n"
            " WHERE P.SEQUENCIAL_ROMANEIO = :R\n"
            " GROUP BY P.SEQUENCIAL_PEDIDO, PR.SEQUENCIAL_PRODUTO, PR.CODIGO_PRODUTO, PR.NOME\n"
            " ORDER BY P.SEQUENCIAL_PEDIDO, PR.CODIGO_PRODUTO"));
        exportados.ParamByName(QStringLiteral("R"))->SetAsLargeInt(romaneio);
        exportados.Open();
        TQuery semLeitor(QStringLiteral("Q_ValidaPedidoSemLeitor"));
        semLeitor.SQL.SetText(QStringLiteral(
            "SELECT /*PRG#4405*/ I.QUANTIDADE_PESO, I.QUANTIDADE_FATURAR, I.VALOR_UNITARIO\n"
            "  FROM ERP_VEN.ITEM_PEDIDO I JOIN ERP_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = I.SEQUENCIAL_PEDIDO\n"
            " WHERE I.SEQUENCIAL_PEDIDO = :PEDIDO AND I.SEQUENCIAL_PRODUTO = :PRODUTO\n"
            "   AND I.MODO_EMBARQUE = 'B' AND P.SITUACAO = 'A'\n"
            " ORDER BY I.SEQUENCIAL_ITEM_PEDIDO"));
        for (; !exportados.Eof(); exportados.Next()) {
            const QString descricao = exportados.FieldByName(QStringLiteral("DESCRICAO"))->AsString();
            semLeitor.Close();
            semLeitor.ParamByName(QStringLiteral("PEDIDO"))->SetAsLargeInt(exportados.FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->AsLargeInt());
            semLeitor.ParamByName(QStringLiteral("PRODUTO"))->SetAsLargeInt(exportados.FieldByName(QStringLiteral("SEQUENCIAL_PRODUTO"))->AsLargeInt());
            semLeitor.Open();
            if (semLeitor.IsEmpty()) {
                MessageDlg(QStringLiteral("ATENÇÃO! Produto : %1, não encontrato para o Faturamento!").arg(descricao), mtWarning, {mbOK});
                Abort();
            }
            const double peso = NVL0(semLeitor.FieldByName(QStringLiteral("QUANTIDADE_PESO")));
            const double exportada = NVL0(exportados.FieldByName(QStringLiteral("QUANTIDADE_EXPORTADA")));
            if (Round(peso * 1000.0) != Round(exportada * 1000.0)) {  // quantities to the gram
                MessageDlg(QStringLiteral("ATENÇÃO! O produto: %1, possui a quantidade a faturar de ( %2 ) e a quantidade "
                                          "exportada de ( %3 ) !").arg(descricao, FloatToStr(peso), FloatToStr(exportada)),
                           mtWarning, {mbOK});
                Abort();
            }
        }
    }

    // Freight closing.
    if (parametro("FECHAMENTO_FRETE_FATURAMENTO") == 1) {
        TQuery frete;
        frete.SQL.SetText(QStringLiteral(
            "SELECT /*PRG#4405*/ CODIGO_MODALIDADE_FRETE, DATA_FECHAMENTO_FRETE FROM ERP_VEN.ROMANEIO\n"
            " WHERE SEQUENCIAL_ROMANEIO = :R AND FRETE = 'E' AND NVL(VALOR_FRETE, 0) = 0"));
        frete.ParamByName(QStringLiteral("R"))->SetAsLargeInt(romaneio);
        frete.Open();
        if (!frete.IsEmpty() && !frete.Fields[0]->IsNull() && frete.Fields[0]->AsInteger() == 0) {
            MessageDlg(QStringLiteral("ATENÇÃO! Valor do Frete não informado no Romaneio."), mtWarning, {mbOK});
            Abort();
        }
    }
    if (parametro("FECHAMENTO_FRETE_FATURAMENTO") == 1
        && Q_Romaneio->FieldByName(QStringLiteral("CODIGO_MODALIDADE_FRETE"))->AsInteger() == 0
        && !Q_Romaneio->FieldByName(QStringLiteral("CODIGO_MODALIDADE_FRETE"))->IsNull()
        && Q_Romaneio->FieldByName(QStringLiteral("DATA_FECHAMENTO_FRETE"))->IsNull()) {
        MessageDlg(QStringLiteral("ATENÇÃO! É necessário calcular o frete na tela de fechamento, antes de realizar o "
                                  "faturamento do Romaneio: %1").arg(romaneio),
                   mtWarning, {mbOK});
        Abort();
    }

    // Marchant distribution: automatic marchant invoices need the distribution first.
    {
        const QString distribuicao = temParametros ? Q_Parametros->FieldByName(QStringLiteral("DISTRIBUICAO_MARCHANT"))->AsString()
                                                   : QString();
        const QString ramo = RamoAtividadeEmpresa(empresaRomaneio);
        if (distribuicao == QLatin1String("A")
            && (Q_Romaneio->FieldByName(QStringLiteral("MARCHANT"))->AsInteger() > 0
                || (Q_Romaneio->FieldByName(QStringLiteral("DISTRIBUIR"))->AsString() == QLatin1String("C")
                    && faturamento::TExecucaoFaturamento::FaturaComFilhos(ramo)))) {
            TQuery q(QStringLiteral("Q_Distribuicao"));
            q.SQL.SetText(QStringLiteral(
                "SELECT /*PRG#4405*/ D.ID_DISTRIBUICAO_MARCHANT FROM ERP_VEN.DISTRIBUICAO_MARCHANT D\n"
                "  JOIN ERP_VEN.DISTRIBUICAO_MARCHANT_ITEM I ON I.ID_DISTRIBUICAO_MARCHANT = D.ID_DISTRIBUICAO_MARCHANT\n"
                "  JOIN ERP_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = D.SEQUENCIAL_PEDIDO\n"
                " WHERE P.SEQUENCIAL_ROMANEIO = :R LIMIT 1"));
            q.ParamByName(QStringLiteral("R"))->SetAsLargeInt(romaneio);
            q.Open();
            if (q.IsEmpty()) {
                ShowMessage(QStringLiteral("É necessário fazer a distribuição! "));
                Abort();
            }
        }
    }

    // Truck weighing.
    if (parametro("DESABILITAR_PESAGEM_BALANCAO") == 0 && Q_Romaneio->FieldByName(QStringLiteral("ID_PESAGEM"))->IsNull()
        && Q_Romaneio->FieldByName(QStringLiteral("OBRIGA_CONFERENCIA_PESAGEM"))->AsInteger() > 0) {
        MessageDlg(QStringLiteral("Atenção! Para este romaneio é obrigatório a pesagem do caminhão. Por favor, informe a "
                                  "pesagem para continuar com o faturamento!"),
                   mtError, {mbOK});
        Abort();
    }
    const QVariant pesagem = Q_Romaneio->FieldByName(QStringLiteral("ID_PESAGEM"))->AsVariant();
    if (parametro("DESABILITAR_PESAGEM_BALANCAO") == 0 && !pesagem.isNull()) {
        TQuery q;
        q.SQL.SetText(QStringLiteral("SELECT PESO_BRUTO, TO_CHAR(DATA_CRIACAO, 'DD/MM/YYYY') FROM ERP_PEC.PESAGEM WHERE ID_PESAGEM = :P"));
        q.ParamByName(QStringLiteral("P"))->SetAsVariant(pesagem);
        q.Open();
        if (!q.IsEmpty() && NVL0(q.Fields[0]) == 0) {
            MessageDlg(QStringLiteral("ATENÇÃO! A Pesagem número %1 do dia %2 não possui \"Peso Bruto\" informado!")
                           .arg(pesagem.toString(), q.Fields[1]->AsString()),
                       mtWarning, {mbOK});
            Abort();
        }
    }

    // Weight difference: the truck's net weight against what the load lists of its weighing
    // shipped; outside the tolerance it is stored (in its own commit) on every load list of the
    // weighing not released yet, and a load list with an unreleased difference needs the release.
    if (!pesagem.isNull()) {
        GravaDiferencaPesoRomaneio(pesagem.toLongLong());
        TQuery l;
        l.SQL.SetText(QStringLiteral("SELECT DIFERENCA_PESO, ID_PESAGEM, USUARIO_LIBERACAO_PESO, JUSTIFICATIVA_LIBERACAO_PESO"
                                     " FROM ERP_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = :R"));
        l.ParamByName(QStringLiteral("R"))->SetAsLargeInt(romaneio);
        l.Open();
        if (!l.IsEmpty() && NVL0(l.Fields[0]) != 0 && !l.Fields[1]->IsNull() && l.Fields[2]->IsNull() && l.Fields[3]->IsNull()) {
            if (!VerificaPeso) {
                MessageDlg(QStringLiteral("A tela de liberação do peso de carregamento não está disponível nesta instalação."),
                           mtWarning, {mbOK});
                Abort();
            }
            if (!VerificaPeso(romaneio))
                Abort();
        }
    }

    // Pending orders.
    {
        TQuery q;
        q.SQL.SetText(QStringLiteral(
            "SELECT /*PRG#4405*/ COUNT(*) COUNT_TOTAL_PEDIDOS, COUNT(*) FILTER (WHERE P.SITUACAO = 'E') COUNT_PEDIDOS_PENDENTES\n"
            "FROM ERP_VEN.PEDIDO P WHERE P.SEQUENCIAL_ROMANEIO IN (SELECT R.SEQUENCIAL_ROMANEIO FROM ERP_VEN.ROMANEIO R\n"
            "  WHERE R.SEQUENCIAL_ROMANEIO = :R OR R.SEQUENCIAL_ROMANEIO_MESTRE = :R)"));
        q.ParamByName(QStringLiteral("R"))->SetAsLargeInt(romaneio);
        q.Open();
        if (q.Fields[0]->AsInteger() > 0 && q.Fields[0]->AsInteger() == q.Fields[1]->AsInteger()) {
            MessageDlg(QStringLiteral("Todos os pedidos deste romaneio estão com a situação Pendente. \n"
                                      "Para faturar é necessário que haja pelo menos um pedido Aprovado."),
                       mtWarning, {mbOK});
            Abort();
        }
    }

    if (MessageDlg(QStringLiteral("Confirma a geração do Faturamento ?"), mtInformation, {mbYes, mbNo}) != mrYes)
        Abort();

    faturamento::DadosFaturamento dados;
    dados.romaneio = romaneio;
    dados.codigoEmpresa = empresaRomaneio;
    dados.dataFaturamento = AdrockDateTimeEdit3->IsEmpty() ? QDate() : DateTimeToQDate(AdrockDateTimeEdit3->Date());
    dados.quantidadeBoletos = Q_Romaneio->FieldByName(QStringLiteral("QUANTIDADE_BOLETOS"))->AsInteger();
    dados.marchant = Q_Romaneio->FieldByName(QStringLiteral("MARCHANT"))->AsInteger();
    dados.distribuir = Q_Romaneio->FieldByName(QStringLiteral("DISTRIBUIR"))->AsString();
    dados.distribuicaoMarchant = temParametros ? Q_Parametros->FieldByName(QStringLiteral("DISTRIBUICAO_MARCHANT"))->AsString()
                                               : QString();
    dados.incluirLinhaDigitavelDanfe = parametro("INCLUIR_LINHA_DIGITAVEL_DANFE");

    faturamento::TExecucaoFaturamento execucao(TDatabase::DatabaseByName(QStringLiteral("Data_Base")));
    execucao.Servicos = ServicosFaturamento;
    if (!execucao.Servicos.Mensagem) {
        execucao.Servicos.Mensagem = [this](const QString &texto) {
            LblMensagem->SetCaption(texto);
            LblMensagem->SetVisible(true);
            QCoreApplication::processEvents();
        };
    }
    if (!execucao.Servicos.DistribuicaoManual) {
        execucao.Servicos.DistribuicaoManual = [this](qint64) {
            if (MessageDlg(QStringLiteral("Deseja distribuir?"), mtConfirmation, {mbYes, mbNo}) != mrYes)
                return false;
            // The manual invoices of the load list, inside the run's transaction.
            Publico.distribuido = true;
            F_Gera_Nota_Saida = CreateForm<TF_Gera_Nota_Saida>(this);
            struct Libera {
                ~Libera() { delete F_Gera_Nota_Saida.data(); }
            } libera;
            F_Gera_Nota_Saida->ShowModal();
            return true;
        };
    }
    execucao.Executa(dados);  // a failure has rolled everything back and reaches the error window
    Publico.distribuido = execucao.distribuido;

    LblMensagem->SetCaption(QStringLiteral("Processamento Concluído!"));
    MessageDlg(QStringLiteral("Processamento Concluído!"), mtInformation, {mbOK});
    LblMensagem->SetVisible(false);

    // The webhook owed by the billing, now that it is committed, and any left from earlier
    // failures; a failure leaves the message queued for the next run.
    for (const QString &erro : faturamento::EnviaWebhooksPendentes(
             TDatabase::DatabaseByName(QStringLiteral("Data_Base")), 0, PostaWebhook))
        MessageDlg(erro, mtWarning, {mbOK});

    Q_Romaneio->Close();
    Q_Romaneio->Open();
    Q_Romaneio->Locate(QStringLiteral("SEQUENCIAL_ROMANEIO"), romaneio);
}

// ---- other screens -----------------------------------------------------------------------------

void TF_Faturamento::b_eDocClick(TObject *)
{
    const QList<qint64> selecionados = RomaneiosSelecionados();
    if (selecionados.isEmpty()) {
        MessageDlg(QStringLiteral("Selecione um romaneio para continuar."), mtWarning, {mbOK});
        Abort();
    }
    for (int row = 0; row < Q_Romaneio->RecordCount(); ++row) {
        if (cxGrid1->ValueAt(row, kSelecao).toInt() != 1)
            continue;
        const QString tipo = cxGrid1->ValueAt(row, QStringLiteral("TIPO_ROMANEIO")).toString();
        if (tipo != QLatin1String("F") && tipo != QLatin1String("I")) {
            MessageDlg(QStringLiteral("Para continuar todos os romaneios selecionados devem estar na situação \"Faturado\" "
                                      "ou \"Autorizado\"."),
                       mtWarning, {mbOK});
            Abort();
        }
    }
    QList<qint64> romaneios = selecionados;
    TQuery filhos;
    filhos.SQL.SetText(QStringLiteral(
        "SELECT SEQUENCIAL_ROMANEIO FROM ERP_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO_MESTRE = ANY(:MESTRES::bigint[])\n"
        "ORDER BY SEQUENCIAL_ROMANEIO"));
    QStringList chaves;
    for (qint64 r : selecionados)
        chaves << QString::number(r);
    filhos.ParamByName(QStringLiteral("MESTRES"))->SetAsString(QLatin1Char('{') + chaves.join(QLatin1Char(',')) + QLatin1Char('}'));
    filhos.Open();
    for (; !filhos.Eof(); filhos.Next())
        romaneios << filhos.Fields[0]->AsLargeInt();
    struct Fim {
        TF_Faturamento *f;
        ~Fim() { f->exibindoNotasPaineis = 0; }
    } fim{this};
    if (!AbreConsoleEDoc) {
        MessageDlg(QStringLiteral("O console de documentos eletrônicos não está disponível nesta instalação. As notas "
                                  "dos romaneios selecionados não foram enviadas."),
                   mtWarning, {mbOK});
        return;
    }
    AbreConsoleEDoc(romaneios);
    if (FparametroControleDataFaturamento == 1)
        AtualizaPainel();
    AtualizaRomaneios(0);
}

QString TF_Faturamento::MotivoSelecaoNaoAutorizada() const
{
    for (int row = 0; row < Q_Romaneio->RecordCount(); ++row) {
        if (cxGrid1->ValueAt(row, kSelecao).toInt() != 1
            || cxGrid1->ValueAt(row, QStringLiteral("TIPO_ROMANEIO")).toString() == QLatin1String("I"))
            continue;
        // A load list whose invoices are authorised but whose orders are not all billed is held
        // back by its orders: that is what the clerk must mend.
        if (cxGrid1->ValueAt(row, QStringLiteral("PEDIDOS_FATURADOS")).toLongLong()
            < cxGrid1->ValueAt(row, QStringLiteral("PEDIDOS")).toLongLong())
            return QStringLiteral("Para continuar todos os pedidos do romaneio %1 devem estar na situação \"Faturado\".")
                .arg(cxGrid1->ValueAt(row, QStringLiteral("SEQUENCIAL_ROMANEIO")).toString());
        return QStringLiteral("Para continuar todas as NFes devem estar na situação \"Autorizado\".");
    }
    return {};
}

void TF_Faturamento::b_MultiCTeClick(TObject *)
{
    const QList<qint64> selecionados = RomaneiosSelecionados();
    if (selecionados.isEmpty()) {
        MessageDlg(QStringLiteral("Não foi selecionado um romaneio para realizar a integração Multi CTe."), mtWarning, {mbOK});
        Abort();
    }
    if (selecionados.size() > 1) {
        MessageDlg(QStringLiteral("É permitido selecionar apenas 1 romaneio para realizar a integração Multi CTe."), mtWarning,
                   {mbOK});
        Abort();
    }
    if (const QString motivo = MotivoSelecaoNaoAutorizada(); !motivo.isEmpty()) {
        MessageDlg(motivo, mtWarning, {mbOK});
        Abort();
    }
    if (!b_MultiCTe->Enabled())
        return;
    if (AbreMultiCTe)
        AbreMultiCTe(selecionados.first());
    else
        frete::AbreMultiCTe(this, selecionados.first());
}

void TF_Faturamento::b_MonitoramentoClick(TObject *)
{
    const QList<qint64> selecionados = RomaneiosSelecionados();
    if (selecionados.isEmpty()) {
        MessageDlg(QStringLiteral("Não foi selecionado um romaneio para realizar o monitoramento."), mtWarning, {mbOK});
        Abort();
    }
    if (const QString motivo = MotivoSelecaoNaoAutorizada(); !motivo.isEmpty()) {
        MessageDlg(motivo, mtWarning, {mbOK});
        Abort();
    }
    if (!b_Monitoramento->Enabled())
        return;
    // Each ticked load list's trip, one after the other in view order, each in its own console.
    const QString layout = Q_Parametros->IsEmpty() ? QString()
        : Q_Parametros->FieldByName(QStringLiteral("LAYOUT_INTEGRACAO"))->AsString().trimmed().toUpper();
    for (const qint64 romaneio : selecionados) {
        if (layout == QLatin1String("T")) {
            TQuery u;
            u.SQL.SetText(QStringLiteral(
                "update erp_ven.romaneio set status_monitoramento = '0' where status_monitoramento = 'P' "
                "and sequencial_romaneio = :sequencial_romaneio"));
            u.ParamByName(QStringLiteral("sequencial_romaneio"))->SetAsLargeInt(romaneio);
            u.ExecSQL();
        }
        if (AbreMonitoramentoViagens)
            AbreMonitoramentoViagens(EmpresaCombo(), romaneio, layout);
        else
            monitoramento::AbreMonitoramentoViagens(this, EmpresaCombo(), romaneio, layout);
    }
    B_LocalizaClick(nullptr);
}

void TF_Faturamento::b_PedidosClick(TObject *)
{
    const QList<qint64> selecionados = RomaneiosSelecionados();
    if (selecionados.isEmpty()) {
        MessageDlg(QStringLiteral("Não foi selecionado um romaneio para exibir os pedidos."), mtWarning, {mbOK});
        Abort();
    }
    if (selecionados.size() > 1) {
        MessageDlg(QStringLiteral("É permitido selecionar apenas 1 romaneio para exibir os pedidos ."), mtWarning, {mbOK});
        Abort();
    }
    if (!AbrePedidosRomaneio) {
        MessageDlg(QStringLiteral("A tela de pedidos do romaneio não está disponível nesta instalação."), mtWarning, {mbOK});
        return;
    }
    const bool ligado = Timer1->Enabled();
    Timer1->SetEnabled(false);
    AbrePedidosRomaneio(selecionados.first());
    Timer1->SetEnabled(ligado);
}

void TF_Faturamento::b_NotasFaturadasClick(TObject *)
{
    const qint64 romaneio = Q_Romaneio->Active() && !Q_Romaneio->IsEmpty()
        ? Q_Romaneio->FieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->AsLargeInt()
        : 0;
    if (!AbreNotasFaturadas) {
        MessageDlg(QStringLiteral("O painel de notas faturadas não está disponível nesta instalação."), mtWarning, {mbOK});
        return;
    }
    AbreNotasFaturadas(romaneio);
}

// ---- MDF-e tab -----------------------------------------------------------------------------------

void TF_Faturamento::PesquisaMDFe()
{
    QDate ini, fim;
    if (comboPeriodoMDfe->ItemIndex() == 6) {
        if (DataIniMDFe->IsEmpty() || DataFimMDFe->IsEmpty()) {
            MessageDlg(QStringLiteral("Data Inicial e Data Final não podem ser nulas !"), mtWarning, {mbOK});
            Q_MDFe->Close();
            Abort();
        }
        if (DataFimMDFe->Date() < DataIniMDFe->Date()) {
            MessageDlg(QStringLiteral("Data inicial não pode ser maior que a final !"), mtWarning, {mbOK});
            Q_MDFe->Close();
            Abort();
        }
        ini = DateTimeToQDate(DataIniMDFe->Date());
        fim = DateTimeToQDate(DataFimMDFe->Date());
    } else {
        std::tie(ini, fim) = PeriodoPesquisa(comboPeriodoMDfe->Text(), DateTimeToQDate(DateOf(DataHoraServidor())));
        DataIniMDFe->SetDate(QDateToDateTime(ini));
        DataFimMDFe->SetDate(QDateToDateTime(fim));
    }
    Q_MDFe->Close();
    Q_MDFe->ParamByName(QStringLiteral("DATA_INICIAL"))->SetAsDateTime(QDateToDateTime(ini));
    Q_MDFe->ParamByName(QStringLiteral("DATA_FINAL"))->SetAsDateTime(QDateToDateTime(fim.addDays(1)));
    Q_MDFe->ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsLargeInt(EmpresaCombo());
    const std::pair<const char *, TCheckBox *> filtros[] = {{"ABERTO", cbMDFeAbertos}, {"EMITIDO", cbMDFeEmitidos},
                                                           {"DENEGADO", cbMDFeDenegados}, {"CANCELADO", cbMDFeCancelados},
                                                           {"ENCERRADO", cbMDFeEncerrados}, {"SEM_MDFE", cbSemMDFe}};
    for (const auto &[nome, caixa] : filtros)
        Q_MDFe->ParamByName(QString::fromLatin1(nome))->SetAsInteger(caixa->Checked() ? 1 : 0);
    Q_MDFe->Open();
}

QList<qint64> TF_Faturamento::RomaneiosMDFeSelecionados() const
{
    QList<qint64> lista;
    if (!Q_MDFe->Active())
        return lista;
    for (int row = 0; row < Q_MDFe->RecordCount(); ++row)
        if (grdMDFe->ValueAt(row, QStringLiteral("SELECAO")).toInt() == 1)
            lista << grdMDFe->ValueAt(row, QStringLiteral("SEQUENCIAL_ROMANEIO")).toLongLong();
    return lista;
}

void TF_Faturamento::SelecionaMDFe(int modo)
{
    if (!Q_MDFe->Active() || Q_MDFe->IsEmpty())
        return;
    for (Q_MDFe->First(); !Q_MDFe->Eof(); Q_MDFe->Next()) {
        const int valor = Q_MDFe->FieldByName(QStringLiteral("SELECAO"))->AsInteger();
        const int novo = modo == -1 ? 1 - valor : modo;
        if (novo == valor)
            continue;
        Q_MDFe->Edit();
        Q_MDFe->FieldByName(QStringLiteral("SELECAO"))->SetAsInteger(novo);
        Q_MDFe->Post();
    }
    Q_MDFe->First();
}

void TF_Faturamento::btnGerarMDFeClick(TObject *)
{
    const QList<qint64> selecionados = RomaneiosMDFeSelecionados();
    if (selecionados.isEmpty()) {
        MessageDlg(QStringLiteral("Não foi selecionado um Romaneio para gerar o MDFe."), mtWarning, {mbOK});
        Abort();
    }
    if (selecionados.size() > 1) {
        MessageDlg(QStringLiteral("É permitido selecionar apenas 1 romaneio para gerar o MDFe."), mtWarning, {mbOK});
        Abort();
    }
    const qint64 romaneio = selecionados.first();
    if (!Q_MDFe->Locate(QStringLiteral("SEQUENCIAL_ROMANEIO"), romaneio))
        Abort();
    if (!Q_MDFe->FieldByName(QStringLiteral("ID_MDFE"))->IsNull()) {
        MessageDlg(QStringLiteral("Para gerar o MDFe o Romaneio deve estar com a situação \"Sem MDFe\"."), mtWarning, {mbOK});
        Abort();
    }
    if (Q_MDFe->FieldByName(QStringLiteral("GERAR_CONHECIMENTO_TRANSPORTE"))->AsInteger() == 0) {
        // The manifest goes out in the name of the load list's company: its own carrier is needed.
        TQuery propria;
        propria.SQL.SetText(QStringLiteral(
            " select t.id_entidade, t.razao_social, t.cgc \n   from erp_ven.transportadora t, \n        erp_fis.empresa e \n"
            "  where t.cgc = e.cnpj \n    and e.codigo_empresa = :codigo_empresa "));
        propria.ParamByName(QStringLiteral("codigo_empresa"))
            ->SetAsLargeInt(Q_MDFe->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsLargeInt());
        propria.Open();
        if (propria.IsEmpty()) {
            MessageDlg(QStringLiteral("Não é possível gerar o MDFe porque a transportadora \"%1 - %2\" está configurada para "
                                      "gerar o MDFe em nome da Empresa do Romaneio e não foi encontrada uma transportadora "
                                      "com o mesmo CNPJ cadastrado.")
                           .arg(Q_MDFe->FieldByName(QStringLiteral("CODIGO_TRANSPORTADORA"))->AsString(),
                                Q_MDFe->FieldByName(QStringLiteral("NOME_TRANSPORTADORA"))->AsString()),
                       mtWarning, {mbOK});
            Abort();
        }
    }
    TQuery gera;
    gera.SQL.SetText(QStringLiteral("SELECT /*PRG# 4405*/ ERP_FIS.PKG_MDFE__FATURAR_MDFE_ROMANEIO(:seq_romaneio, 1)"));
    gera.ParamByName(QStringLiteral("seq_romaneio"))->SetAsLargeInt(romaneio);
    gera.ExecSQL();
    MessageDlg(QStringLiteral("Operação concluída."), mtInformation, {mbOK});
    PesquisaMDFe();
}

void TF_Faturamento::b_eDocMDFeClick(TObject *)
{
    const QList<qint64> selecionados = RomaneiosMDFeSelecionados();
    if (selecionados.isEmpty()) {
        MessageDlg(QStringLiteral("Selecione um romaneio para continuar!"), mtWarning, {mbOK});
        Abort();
    }
    for (int row = 0; row < Q_MDFe->RecordCount(); ++row) {
        if (grdMDFe->ValueAt(row, QStringLiteral("SELECAO")).toInt() == 1
            && grdMDFe->ValueAt(row, QStringLiteral("ID_MDFE")).toString().trimmed().isEmpty()) {
            MessageDlg(QStringLiteral("Para continuar todos os romaneios selecionados devem estar com situação diferente de "
                                      "\"Sem MDFe\"."),
                       mtWarning, {mbOK});
            Abort();
        }
    }
    QList<qint64> mdfes;
    for (int row = 0; row < Q_MDFe->RecordCount(); ++row)
        if (grdMDFe->ValueAt(row, QStringLiteral("SELECAO")).toInt() == 1)
            mdfes << grdMDFe->ValueAt(row, QStringLiteral("ID_MDFE")).toLongLong();
    exibindoNotasPaineis = 0;
    if (!AbreConsoleMDFe) {
        MessageDlg(QStringLiteral("O console de documentos eletrônicos não está disponível nesta instalação. Os MDF-e "
                                  "selecionados não foram enviados."),
                   mtWarning, {mbOK});
        return;
    }
    AbreConsoleMDFe(mdfes);
    PesquisaMDFe();
}

// ---- dashboard ---------------------------------------------------------------------------------

void TF_Faturamento::AtualizaPainel()
{
    Q_Painel->Close();
    Q_Painel->ParamByName(QStringLiteral("DATA_FATURAMENTO"))->SetAsDate(AdrockDateTimeEdit3->Date());
    Q_Painel->ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsLargeInt(EmpresaCombo());
    Q_Painel->Open();
    const std::pair<TLabel *, const char *> numeros[] = {
        {DBTXT_Faturadas, "QTD_FATURADA"}, {DBTXT_Autorizadas, "QTD_AUTORIZADA"}, {DBTXT_Digitacao, "QTD_DIGITACAO"},
        {DBTXT_Processamento, "QTD_PROCESSAMENTO"}, {DBTXT_Contingencia, "QTD_CONTINGENCIA"},
        {DBTXT_Anteriores, "QTD_ANTERIORES"}, {DBTXT_Denegadas, "QTD_DENEGADA"}, {DBTXT_Canceladas, "QTD_CANCELADA"}};
    for (const auto &[rotulo, campo] : numeros)
        rotulo->SetCaption(QString::number(Q_Painel->FieldByName(QString::fromLatin1(campo))->AsInteger()));
}

void TF_Faturamento::MostraDocumentosPainel(const QString &estado)
{
    QPointer<TF_DocumentosInconsistentes> lista = CreateForm<TF_DocumentosInconsistentes>(nullptr);
    struct Libera {
        QPointer<TF_DocumentosInconsistentes> &f;
        ~Libera() { if (f) f->Free(); }
    } libera{lista};
    lista->Faturamento = this;
    TQuery *q = lista->Q_DocumentosInconsistentes;
    q->Close();
    HabilitaCriteriosSQL(q, TF_DocumentosInconsistentes::Criterios, false);
    HabilitaCriteriosSQL(q, TF_DocumentosInconsistentes::CriteriosDoEstado(estado), true);
    q->ParamByName(QStringLiteral("data_faturamento"))->SetAsDate(AdrockDateTimeEdit3->Date());
    q->ParamByName(QStringLiteral("codigo_empresa"))->SetAsLargeInt(EmpresaCombo());
    q->Open();
    if (q->IsEmpty()) {
        MessageDlg(QStringLiteral("Sem dados para exibir!"), mtInformation, {mbOK});
        Abort();
    }
    lista->ShowModal();
}

void TF_Faturamento::SetParametroControleDataFaturamento(int valor)
{
    FparametroControleDataFaturamento = valor;
    pnl_DataFaturamento->SetVisible(valor == 1);
    pnlDashBoard->SetVisible(valor == 1);
}

void TF_Faturamento::AtualizaControleDataFaturamento()
{
    Q_ControleDataFaturamento->Close();
    Q_ControleDataFaturamento->ParamByName(QStringLiteral("DATA_FATURAMENTO"))->SetAsDate(AdrockDateTimeEdit3->Date());
    Q_ControleDataFaturamento->ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsLargeInt(EmpresaCombo());
    Q_ControleDataFaturamento->Open();
    const bool vazio = Q_ControleDataFaturamento->IsEmpty();
    const QString situacao = vazio ? QString() : Q_ControleDataFaturamento->FieldByName(QStringLiteral("SITUACAO"))->AsString();
    lblDescAbertura->SetCaption(vazio ? QString() : Q_ControleDataFaturamento->FieldByName(QStringLiteral("DESC_ABERTURA"))->AsString());
    lblDescFechamento->SetCaption(vazio ? QString() : Q_ControleDataFaturamento->FieldByName(QStringLiteral("DESC_FECHAMENTO"))->AsString());
    if (situacao == QLatin1String("A")) {
        pnl_EtiquetaSituacaoFat->SetCaption(QStringLiteral("ABERTO"));
        pnl_EtiquetaSituacaoFat->SetColor(clGreen);
        pnl_EtiquetaSituacaoFat->SetVisible(true);
        btn_abrir->SetEnabled(false);
        btn_Fechar->SetEnabled(true);
    } else if (situacao == QLatin1String("F")) {
        pnl_EtiquetaSituacaoFat->SetCaption(QStringLiteral("FECHADO"));
        pnl_EtiquetaSituacaoFat->SetColor(clGray);
        pnl_EtiquetaSituacaoFat->SetVisible(true);
        btn_abrir->SetEnabled(true);
        btn_Fechar->SetEnabled(false);
    } else {
        pnl_EtiquetaSituacaoFat->SetVisible(false);
        btn_abrir->SetEnabled(true);
        btn_Fechar->SetEnabled(false);
    }
}

void TF_Faturamento::btn_abrirClick(TObject *)
{
    const QString dia = AdrockDateTimeEdit3->Text();
    if (MessageDlg(QStringLiteral("Deseja Abrir o Faturamento do dia ") + dia + QStringLiteral("?"), mtConfirmation,
                   {mbYes, mbNo}) != mrYes)
        return;
    AtualizaControleDataFaturamento();
    AtualizaPainel();
    try {
        TQuery q;
        q.SQL.SetText(QStringLiteral("SELECT ERP_MAT.PKG_NOTA_SAIDA__ABRIR_DATA_FATURAMENTO(CAST(:CODIGO_EMPRESA AS bigint), CAST(:DATA_FATURAMENTO AS date))"));
        q.ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsLargeInt(EmpresaCombo());
        q.ParamByName(QStringLiteral("DATA_FATURAMENTO"))->SetAsDate(AdrockDateTimeEdit3->Date());
        q.Open();
    } catch (const Exception &e) {
        MessageDlg(QStringLiteral("Erro: ") + e.Message(), mtInformation, {mbOK});
        return;
    }
    AtualizaControleDataFaturamento();
}

void TF_Faturamento::btn_FecharClick(TObject *)
{
    const QString dia = AdrockDateTimeEdit3->Text();
    if (MessageDlg(QStringLiteral("Deseja Fechar o Faturamento do dia ") + dia + QStringLiteral("?"), mtConfirmation,
                   {mbYes, mbNo}) != mrYes)
        return;
    AtualizaControleDataFaturamento();
    AtualizaPainel();
    try {
        TQuery c;
        c.SQL.SetText(QStringLiteral(
            "SELECT COUNT(*) FROM ERP_MAT.NOTA_SAIDA N\n"
            "JOIN ERP_NFE.NOTA_FISCAL NF ON NF.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL\n"
            "WHERE N.CODIGO_EMPRESA = :CODIGO_EMPRESA AND N.DATA_SAIDA::date = :DATA_FATURAMENTO AND N.ORIGEM = 'A'\n"
            "  AND NF.SITUACAO = 'P' AND NF.FORMA_EMISSAO IN (2, 3, 4, 5)"));
        c.ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsLargeInt(EmpresaCombo());
        c.ParamByName(QStringLiteral("DATA_FATURAMENTO"))->SetAsDate(AdrockDateTimeEdit3->Date());
        c.Open();
        if (c.Fields[0]->AsInteger() > 0
            && MessageDlg(QStringLiteral("Encontramos notas em contingência que não foram transmitidas ainda. Deseja continuar?"),
                          mtConfirmation, {mbYes, mbNo}) != mrYes)
            return;
        TQuery q;
        q.SQL.SetText(QStringLiteral("SELECT ERP_MAT.PKG_NOTA_SAIDA__FECHAR_DATA_FATURAMENTO(CAST(:CODIGO_EMPRESA AS bigint), CAST(:DATA_FATURAMENTO AS date))"));
        q.ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsLargeInt(EmpresaCombo());
        q.ParamByName(QStringLiteral("DATA_FATURAMENTO"))->SetAsDate(AdrockDateTimeEdit3->Date());
        q.Open();
    } catch (const Exception &e) {
        MessageDlg(QStringLiteral("Erro: ") + e.Message(), mtInformation, {mbOK});
        return;
    }
    AtualizaControleDataFaturamento();
}

// ---- printing ---------------------------------------------------------------------------------

bool TF_Faturamento::PerguntaFaixaImpressao(bool boleto)
{
    TF_Faturamento_Impressao_Parametros *d = F_Faturamento_Impressao_Parametros;
    if (!d)
        d = F_Faturamento_Impressao_Parametros = CreateForm<TF_Faturamento_Impressao_Parametros>(Application);
    for (QWidget *w : std::initializer_list<QWidget *>{d->boleto_1, d->boleto_2, d->CurrencyEdit1, d->Label5, d->b_banco,
                                                       d->rgTipoImpressao})
        w->setVisible(boleto);
    for (const char *nome : {"Label6", "Label3", "Label4"})
        if (auto *w = d->findChild<QWidget *>(QString::fromLatin1(nome)))
            w->setVisible(boleto);
    // The ticked load lists (else the current one) are the proposed range.
    QList<qint64> romaneios = RomaneiosSelecionados();
    if (romaneios.isEmpty() && Q_Romaneio->Active() && !Q_Romaneio->IsEmpty())
        romaneios << Q_Romaneio->FieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->AsLargeInt();
    d->RomaneioInicialProposto = romaneios.isEmpty() ? 0 : double(*std::min_element(romaneios.begin(), romaneios.end()));
    d->RomaneioFinalProposto = romaneios.isEmpty() ? 0 : double(*std::max_element(romaneios.begin(), romaneios.end()));
    return d->ShowModal() == mrOk;
}

QList<qint64> TF_Faturamento::NotasDaFaixaImpressao()
{
    TQuery q;
    q.SQL.SetText(QStringLiteral(
        "SELECT /*PRG# 4405*/ DISTINCT N.sequencial_nota_saida sequencial_nota_saida, n.sequencial_romaneio "
        "FROM ERP_MAT.Nota_Saida N, ERP_VEN.Romaneio R \n"
        " WHERE n.sequencial_romaneio = r.sequencial_romaneio \n"
        "   AND r.sequencial_romaneio BETWEEN :sequencial_romaneio_inicial AND :sequencial_romaneio_final\n"
        "   AND n.situacao IN ('G','I') \n"
        "ORDER BY n.sequencial_romaneio, n.sequencial_nota_saida "));
    q.ParamByName(QStringLiteral("sequencial_romaneio_inicial"))->SetAsLargeInt(qint64(F_Faturamento_Impressao_Parametros->Romaneio_Inicial->Value()));
    q.ParamByName(QStringLiteral("sequencial_romaneio_final"))->SetAsLargeInt(qint64(F_Faturamento_Impressao_Parametros->Romaneio_Final->Value()));
    q.Open();
    QList<qint64> notas;
    for (q.First(); !q.Eof(); q.Next())
        notas << q.Fields[0]->AsLargeInt();
    return notas;
}

void TF_Faturamento::b_imprime_duplicataClick(TObject *)
{
    // The refresh timer stays off while printing and comes back as configured, however the print ends.
    Timer1->SetEnabled(false);
    struct Religa {
        TF_Faturamento *f;
        ~Religa()
        {
            if (!f->Q_Parametros->IsEmpty()
                && f->Q_Parametros->FieldByName(QStringLiteral("PESQUISA_AUTOMATICA_ROMANEIO"))->AsInteger() == 1)
                f->Timer1->SetEnabled(true);
        }
    } religa{this};
    if (!PerguntaFaixaImpressao(false))
        return;
    const QList<qint64> notasFaixa = NotasDaFaixaImpressao();
    if (notasFaixa.isEmpty()) {
        MessageDlg(QStringLiteral("Não há duplicatas a serem impressas !"), mtInformation, {mbOK});
        Abort();
    }
    // Invoices without receivable titles have no duplicata, unless a marchant load list prints
    // its duplicatas without titles.
    {
        QStringList lista;
        for (qint64 nota : notasFaixa)
            lista << QString::number(nota);
        TQuery q;
        q.SQL.SetText(QStringLiteral(
            "SELECT (SELECT count(*) FROM erp_fin.titulo_receber t WHERE t.sequencial_nota_saida = ANY (CAST(:NOTAS AS bigint[])))\n"
            "     + (SELECT count(*) FROM erp_mat.nota_saida n JOIN erp_ven.pedido p ON p.sequencial_romaneio = n.sequencial_romaneio\n"
            "          JOIN erp_fin.representante r ON r.codigo_representante = p.codigo_representante\n"
            "         WHERE n.sequencial_nota_saida = ANY (CAST(:NOTAS AS bigint[])) AND r.id_tipo_comissao = 3)"));
        q.ParamByName(QStringLiteral("NOTAS"))->SetAsString(QLatin1Char('{') + lista.join(QLatin1Char(',')) + QLatin1Char('}'));
        q.Open();
        if (q.Fields[0]->AsInteger() == 0) {
            MessageDlg(QStringLiteral("Não há duplicatas a serem impressas !"), mtInformation, {mbOK});
            Abort();
        }
    }
    TF_Nota_Faturada *painel = F_Nota_Faturada ? F_Nota_Faturada.data() : notas::CriaNotaFaturada(Application);
    painel->clausula_in.clear();
    // Key list 1 for the forms that read the selection there, key list 0 for the text-file forms.
    LimpaClausulaIn(1);
    LimpaClausulaIn(0);
    for (qint64 nota : notasFaixa) {
        painel->clausula_in += (painel->clausula_in.isEmpty() ? QString() : QStringLiteral(",")) + QString::number(nota);
        InsereClausulaIn(1, QVariant(nota));
        InsereClausulaIn(0, QVariant(nota));
    }
    painel->VerificouCondEspeciais = false;
    try {
        erp::shell::ChamaExportacao(RetornaConfiguracao(QStringLiteral("imprime_duplicata")).toString().trimmed(), &painel);
    } catch (const ErroCarregandoDll &) {
        MessageDlg(QStringLiteral("Não foi possível executar a impressão da(s) duplicata(s)!"), mtError, {mbOK});
    }
}

// ---- the load-list row ---------------------------------------------------------------------------

bool TF_Faturamento::TransportadoraTerceira(qint64 transportadora)
{
    TQuery q;
    q.SQL.SetText(QStringLiteral(
        "SELECT NVL(T.GERAR_CONHECIMENTO_TRANSPORTE, 0) GERAR_CONHECIMENTO_TRANSPORTE,\n"
        "       NOT EXISTS (SELECT 1 FROM ERP_FIS.EMPRESA E\n"
        "                    WHERE REGEXP_REPLACE(E.CNPJ, '[^0-9]', '', 'g') = REGEXP_REPLACE(T.CGC, '[^0-9]', '', 'g')) TERCEIRA\n"
        "FROM ERP_VEN.TRANSPORTADORA T WHERE T.SEQUENCIAL_TRANSPORTADORA = :T"));
    q.ParamByName(QStringLiteral("T"))->SetAsLargeInt(transportadora);
    q.Open();
    transp_conhecimento_tr = q.IsEmpty() ? 0 : q.Fields[0]->AsInteger();
    return q.IsEmpty() || q.Fields[1]->AsBoolean();
}

void TF_Faturamento::Q_RomaneioBeforePost()
{
    TQuery *r = Q_Romaneio;
    auto campo = [r](const char *nome) { return r->FieldByName(QString::fromLatin1(nome)); };
    const int modalidade = campo("CODIGO_MODALIDADE_FRETE")->AsInteger();
    const bool comTransporte = modalidade != 2 && modalidade != 9;
    const qint64 romaneio = campo("SEQUENCIAL_ROMANEIO")->AsLargeInt();
    const QString lacre = campo("NUMERO_LACRE")->AsString();

    if (Publico.grava_romaneio && Publico.frete && campo("NUMERO_LACRE")->AsVariant() != m_lacreAntes
        && !lacre.isEmpty() && campo("USUARIO_LIBERACAO_FATURAMENTO")->IsNull()) {
        MessageDlg(QStringLiteral("Atenção! É Necessário fazer o Encerramento do Frete, caso informado o número do lacre!"),
                   mtWarning, {mbOK});
        Abort();
    }
    // A tick of the desk's grid posts nothing else.
    if (campo("SELECAO_EDOC")->AsVariant() != m_selecaoAntes)
        return;

    // The closing form's save: the transport operation goes with the multi-CT-e integration,
    // asked for where it is on, cleared where it is off.
    if (Publico.grava_romaneio && Q_Parametros->Active() && !Q_Parametros->IsEmpty()) {
        TField *multiCte = Q_Parametros->FindField(QStringLiteral("ATIVAR_INTEGRACAO_MULTI_CTE"));
        if (!multiCte || multiCte->AsInteger() != 1) {
            if (!campo("ID_TIPO_OPERACAO_TRANSP")->IsNull())
                campo("ID_TIPO_OPERACAO_TRANSP")->Clear();
        } else if (campo("ID_TIPO_OPERACAO_TRANSP")->AsInteger() <= 0) {
            MessageDlg(QStringLiteral("Operação não permitida! É obrigatório informar o Tipo Operação. Por favor verifique."),
                       mtInformation, {mbOK});
            Abort();
        }
    }

    if (Publico.grava_romaneio) {
        if (m_lacreAntes.toString().isEmpty() && !lacre.isEmpty()) {
            TQuery q;
            q.SQL.SetText(QStringLiteral("SELECT COUNT(*) FROM ERP_VEN.PEDIDO WHERE SEQUENCIAL_ROMANEIO = :R AND EXPEDIDO = 0"));
            q.ParamByName(QStringLiteral("R"))->SetAsLargeInt(romaneio);
            q.Open();
            if (q.Fields[0]->AsInteger() > 0) {
                MessageDlg(QStringLiteral("Não é permitido gravar o número do lacre no romaneio, pois existem pedidos que não "
                                          "foram encerrados na Expedição. Por favor, verifique!"),
                           mtWarning, {mbOK});
                Abort();
            }
        }
        if (comTransporte && campo("SEQUENCIAL_TRANSPORTADORA")->AsString().trimmed().isEmpty()) {
            MessageDlg(QStringLiteral("É necessário selecionar a Transportadora !"), mtError, {mbOK});
            Abort();
        }
        // Hooks go with bone-in meat only, and never more than the bone-in meat shipped: the
        // pieces shipped without batch, else the batches shipped.
        if (const double ganchos = campo("QUANTIDADE_GANCHO")->AsFloat(); ganchos != 0) {
            TQuery q;
            q.SQL.SetText(QStringLiteral(
                "SELECT quantidade FROM ("
                " SELECT 1 AS ordem, sum(i.quantidade_expedido) AS quantidade"
                "   FROM erp_ven.pedido p JOIN erp_ven.item_pedido i ON i.sequencial_pedido = p.sequencial_pedido"
                "   JOIN erp_ven.produto pr ON pr.sequencial_produto = i.sequencial_produto"
                "  WHERE p.sequencial_romaneio = :R AND p.expedido = 1 AND i.expedido = 1 AND pr.tipo_classificacao = 'CCO'"
                "    AND NOT EXISTS (SELECT 1 FROM erp_ven.item_pedido_lote l WHERE l.sequencial_item_pedido = i.sequencial_item_pedido)"
                " HAVING sum(i.quantidade_expedido) > 0"
                " UNION ALL"
                " SELECT 2, count(*)"
                "   FROM erp_ven.pedido p JOIN erp_ven.item_pedido i ON i.sequencial_pedido = p.sequencial_pedido"
                "   JOIN erp_ven.produto pr ON pr.sequencial_produto = i.sequencial_produto"
                "   JOIN erp_ven.item_pedido_lote l ON l.sequencial_item_pedido = i.sequencial_item_pedido"
                "  WHERE p.sequencial_romaneio = :R AND p.expedido = 1 AND i.expedido = 1 AND pr.tipo_classificacao = 'CCO'"
                " HAVING count(*) > 0) osso ORDER BY ordem LIMIT 1"));
            q.ParamByName(QStringLiteral("R"))->SetAsLargeInt(romaneio);
            q.Open();
            if (q.IsEmpty()) {
                MessageDlg(QStringLiteral("Operação não permitida! Foi informado a quantidade de ganchos, mas o romaneio não "
                                          "possui carregamento de carne com osso!"),
                           mtError, {mbOK});
                Abort();
            }
            if (std::abs(ganchos) > q.Fields[0]->AsFloat()) {
                MessageDlg(QStringLiteral("Operação não permitida! Quantidade de ganchos maior que o carregamento de carne c/ "
                                          "osso (%1)!").arg(q.Fields[0]->AsString()),
                           mtError, {mbOK});
                Abort();
            }
        }
    }

    if (Publico.GravandoFreteRomaneio) {
        if (TField *j = r->FindField(QStringLiteral("JUSTIFICATIVA_ALTERACAO_FRETE"));
            j && j->AsString().trimmed().size() < 15) {
            MessageDlg(QStringLiteral("É Necessário informar uma Justificativa maior que 15 caracteres"), mtWarning, {mbOK});
            Abort();
        }
    }

    if (comTransporte && campo("SEQUENCIAL_TRANSPORTADORA")->AsLargeInt() > 0) {
        TQuery q;
        q.SQL.SetText(QStringLiteral("SELECT ID_ENTIDADE, RAZAO_SOCIAL FROM ERP_VEN.TRANSPORTADORA WHERE SEQUENCIAL_TRANSPORTADORA = :T"));
        q.ParamByName(QStringLiteral("T"))->SetAsLargeInt(campo("SEQUENCIAL_TRANSPORTADORA")->AsLargeInt());
        q.Open();
        if (!q.IsEmpty() && !q.Fields[1]->AsString().isEmpty() && !q.Fields[0]->IsNull()
            && EntidadeAtiva(q.Fields[0]->AsLargeInt()) == 0) {
            MessageDlg(QStringLiteral("Atenção! Essa Transportadora encontra-se inativada no Sistema. Verificar o Cadastro de "
                                      "Entidades! "),
                       mtError, {mbOK});
            Abort();
        }
    }
    // The crew and the vehicle as they stand on the row, whoever set them.
    if (comTransporte) {
        const std::pair<const char *, const char *> equipe[] = {
            {"CODIGO_MOTORISTA", "Atenção! Esse Mototrista encontra-se inativada no Sistema. Verificar o Cadastro de Entidades! "},
            {"CODIGO_ENTREGADOR", "Atenção! Esse Entregador 1 encontra-se inativada no Sistema. Verificar o Cadastro de Entidades! "},
            {"CODIGO_ENTREGADOR2", "Atenção! Esse Entregador 2 encontra-se inativada no Sistema. Verificar o Cadastro de Entidades! "}};
        for (const auto &[coluna, mensagem] : equipe) {
            if (campo(coluna)->AsLargeInt() <= 0)
                continue;
            TQuery q;
            q.SQL.SetText(QStringLiteral("SELECT id_entidade, nome FROM erp_rh.funcionario WHERE codigo_funcionario = :C"));
            q.ParamByName(QStringLiteral("C"))->SetAsLargeInt(campo(coluna)->AsLargeInt());
            q.Open();
            if (!q.IsEmpty() && !q.Fields[1]->AsString().isEmpty() && !q.Fields[0]->IsNull()
                && EntidadeAtiva(q.Fields[0]->AsLargeInt()) == 0) {
                MessageDlg(QString::fromUtf8(mensagem), mtError, {mbOK});
                Abort();
            }
        }
    }
    if (!campo("CODIGO_VEICULO")->IsNull()) {
        TQuery q;
        q.SQL.SetText(QStringLiteral("SELECT ativo_inativo FROM erp_fro.equipamento WHERE codigo_equipamento = :C"));
        q.ParamByName(QStringLiteral("C"))->SetAsLargeInt(campo("CODIGO_VEICULO")->AsLargeInt());
        q.Open();
        if (q.IsEmpty()) {
            MessageDlg(QStringLiteral("Atenção! Veículo não localizado. Verifique!"), mtWarning, {mbOK});
            Abort();
        }
        if (q.Fields[0]->AsString() != QLatin1String("A")) {
            MessageDlg(QStringLiteral("Atenção! Veículo encontra-se Inativo no sistema. Verifique!"), mtWarning, {mbOK});
            Abort();
        }
    }
}

void TF_Faturamento::b_AgruparClick(TObject *)
{
    const QList<qint64> selecionados = RomaneiosSelecionados();
    if (selecionados.isEmpty()) {
        MessageDlg(QStringLiteral("Selecione um romaneio para continuar."), mtWarning, {mbOK});
        Abort();
    }
    if (MessageDlg(QStringLiteral("Deseja agrupar os romaneios? Esse processo não poderá ser desfeito."), mtConfirmation,
                   {mbYes, mbNo}) != mrYes)
        Abort();
    LimpaClausulaIn(14);
    QList<qint64> aceitos;
    QVariantList referencia;
    const char *const comparados[] = {"DATA_ROMANEIO", "DATA_FATURAMENTO", "PLACA_VEICULO", "CODIGO_VEICULO",
                                      "SEQUENCIAL_TRANSPORTADORA", "CODIGO_MOTORISTA"};
    const char *const mensagens[] = {
        "Para continuar todos os romaneios selecionados devem ser da mesma \"Data\".",
        "Para continuar todos os romaneios selecionados devem ser da mesma \"Data Faturamento\".",
        "Para continuar todos os romaneios selecionados devem ter a mesma \"Placa\".",
        "Para continuar todos os romaneios selecionados devem ter o mesmo \"Veículo\".",
        "Para continuar todos os romaneios selecionados devem ser a mesma \"Transportadora\".",
        "Para continuar todos os romaneios selecionados devem o mesmo \"Motorista\"."};
    auto recusa = [](const char *texto) {
        MessageDlg(QString::fromUtf8(texto), mtWarning, {mbOK});
        Abort();
    };
    for (qint64 r : selecionados) {
        if (!Q_Romaneio->Locate(QStringLiteral("SEQUENCIAL_ROMANEIO"), r))
            continue;
        if (referencia.isEmpty())
            for (const char *c : comparados)
                referencia << Q_Romaneio->FieldByName(QString::fromLatin1(c))->AsVariant();
        for (int i = 0; i < 6; ++i)
            if (Q_Romaneio->FieldByName(QString::fromLatin1(comparados[i]))->AsVariant() != referencia.at(i))
                recusa(mensagens[i]);
        if (Q_Romaneio->FieldByName(QStringLiteral("TIPO_ROMANEIO"))->AsString() != QLatin1String("I"))
            recusa("Para continuar todos os romaneios selecionados devem estar \"Faturados\" e \"Autorizados\".");
        if (!Q_Romaneio->FieldByName(QStringLiteral("ID_MDFE"))->IsNull())
            recusa("Para continuar nenhum romaneio selecionado pode ter MDF-e relacionado.");
        if (!Q_Romaneio->FieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO_MESTRE"))->IsNull())
            recusa("Para continuar nenhum romaneio selecionado pode ter \"Romaneio Mestre\".");
        if (Q_Romaneio->FieldByName(QStringLiteral("RM"))->AsInteger() == 1)
            recusa("Para continuar nenhum romaneio selecionado pode ser um \"Romaneio Mestre\".");
        InsereClausulaIn(14, r);
        aceitos << r;
    }
    if (!AbreAgrupamento) {
        MessageDlg(QStringLiteral("A tela de agrupamento de romaneios não está disponível nesta instalação."), mtWarning,
                   {mbOK});
        return;
    }
    AbreAgrupamento(aceitos);
    AtualizaRomaneios(0);
}

void TF_Faturamento::DistribuirClick(TObject *)
{
    if (!Q_Romaneio->Active() || Q_Romaneio->IsEmpty())
        return;
    const bool ligado = Timer1->Enabled();
    Timer1->SetEnabled(false);
    TQuery q;
    q.SQL.SetText(QStringLiteral(" update /*PRG# 4405*/ erp_ven.romaneio \n    set distribuir = 'C' \n"
                                 "  where sequencial_romaneio = :sequencial_romaneio "));
    q.ParamByName(QStringLiteral("sequencial_romaneio"))
        ->SetAsLargeInt(Q_Romaneio->FieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->AsLargeInt());
    q.ExecSQL();
    B_LocalizaClick(nullptr);
    Timer1->SetEnabled(ligado
                       || (!Q_Parametros->IsEmpty()
                           && Q_Parametros->FieldByName(QStringLiteral("PESQUISA_AUTOMATICA_ROMANEIO"))->AsInteger() == 1));
}

void TF_Faturamento::b_fechamentoClick(TObject *)
{
    const QList<qint64> selecionados = RomaneiosSelecionados();
    if (selecionados.isEmpty()) {
        MessageDlg(QStringLiteral("Não foi selecionado um romaneio para realizar o Fechamento."), mtWarning, {mbOK});
        Abort();
    }
    if (selecionados.size() > 1) {
        MessageDlg(QStringLiteral("É permitido selecionar apenas 1 romaneio para realizar o Fechamento ."), mtWarning, {mbOK});
        Abort();
    }
    const qint64 romaneio = selecionados.first();
    if (!Q_Romaneio->Locate(QStringLiteral("SEQUENCIAL_ROMANEIO"), romaneio) || RomaneioOrdemTransferenciaAbate(double(romaneio)))
        Abort();
    const QString local = Q_Romaneio->FieldByName(QStringLiteral("LOCAL_EXPEDICAO"))->AsString();
    const int modalidade = Q_Romaneio->FieldByName(QStringLiteral("CODIGO_MODALIDADE_FRETE"))->AsInteger();
    if (forma_faturamento == QLatin1String("R") && local == QLatin1String("L")) {
        TQuery q;
        q.SQL.SetText(QStringLiteral(
            "SELECT COUNT(*) FROM ERP_VEN.ITEM_PEDIDO I JOIN ERP_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = I.SEQUENCIAL_PEDIDO\n"
            "WHERE P.SEQUENCIAL_ROMANEIO = :R AND I.EXPEDIDO = 0 AND I.MODO_EMBARQUE = 'L'"));
        q.ParamByName(QStringLiteral("R"))->SetAsLargeInt(romaneio);
        q.Open();
        if (q.Fields[0]->AsInteger() > 0) {
            MessageDlg(QStringLiteral("Existem itens com leitor que ainda não foram encerrados na expedição. Por favor, "
                                      "verifique! "),
                       mtError, {mbOK});
            Abort();
        }
    }
    const bool fechaFrete = Q_Parametros->Active() && !Q_Parametros->IsEmpty()
        && Q_Parametros->FieldByName(QStringLiteral("FECHAMENTO_FRETE_FATURAMENTO"))->AsInteger() == 1;
    Publico.frete = fechaFrete && (modalidade == 0 || (modalidade == 3 && cobrarFreteCliente(double(romaneio))));
    const bool automatica = Q_Parametros->Active() && !Q_Parametros->IsEmpty()
        && Q_Parametros->FieldByName(QStringLiteral("PESQUISA_AUTOMATICA_ROMANEIO"))->AsInteger() == 1;
    Timer1->SetEnabled(false);
    if (Publico.frete)
        Publico.grava_romaneio = false;
    struct Fim {
        TTimer *t;
        bool ligar;
        ~Fim()
        {
            if (ligar)
                t->SetEnabled(true);
        }
    } fim{Timer1, automatica};
    if (!AbreFechamentoRomaneio) {
        MessageDlg(QStringLiteral("A tela de fechamento do romaneio não está disponível nesta instalação."), mtWarning, {mbOK});
        return;
    }
    AbreFechamentoRomaneio();
    AtualizaRomaneios(romaneio);
    AtualizaBotoesRomaneio();
}

// ---- expedition tab ------------------------------------------------------------------------------

void TF_Faturamento::FechaPedidoExpedicao()
{
    Q_Item_Pedido->Close();
    Q_Pedido->Close();
    lblPedidoExpedicao->SetCaption(QString());
}

void TF_Faturamento::btnEditarPedidoClick(TObject *)
{
    // Without an order on the tab there is nothing to edit.
    if (!Q_Item_Pedido->Active() || Q_Item_Pedido->IsEmpty())
        return;
    const qint64 pedido = Q_Item_Pedido->FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->AsLargeInt();
    const qint64 empresa = Q_Item_Pedido->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsLargeInt();
    {
        // The hidden order list lends its MainTable (and its save checks) to the editor.
        TF_DigitacaoPedido *anterior = F_DigitacaoPedido;
        auto *lista = new TF_DigitacaoPedido(this);
        F_DigitacaoPedido = lista;
        struct Libera {
            TF_DigitacaoPedido *lista, *anterior;
            ~Libera()
            {
                F_DigitacaoPedidoDetalhe = nullptr;
                F_DigitacaoPedido = anterior;
                delete lista;
            }
        } libera{lista, anterior};
        lista->origem = QStringLiteral("CA");
        if (empresa > 0 && empresa != lista->CodigoEmpresa) {
            lista->CodigoEmpresa = empresa;
            lista->AbreParametros();
        }
        lista->PesquisaPedido(pedido);
        if (lista->MainTable->IsEmpty())
            return;
        auto *editor = CreateForm<TF_DigitacaoPedidoDetalhe>(this);
        F_DigitacaoPedidoDetalhe = editor;
        struct LiberaEditor {
            TF_DigitacaoPedidoDetalhe *f;
            ~LiberaEditor() { f->Free(); }
        } liberaEditor{editor};
        editor->FEdicaoDoRomaneio = true;
        editor->AlteraRegistro(lista->MainTable);
    }
    btnLocalizaPedidosClick(btnLocalizaPedidos);
    if (viewPedidoExpedicao->CanFocus())
        viewPedidoExpedicao->SetFocus();
}

void TF_Faturamento::btnLocalizaPedidosClick(TObject *)
{
    auto para = [this](const QString &texto, TMsgDlgType tipo) {
        if (!texto.isEmpty())
            MessageDlg(texto, tipo, {mbOK});
        FechaPedidoExpedicao();
        if (edtPedidoExpedicao->isVisible())
            edtPedidoExpedicao->SetFocus();
        Abort();
    };
    if (edtPedidoExpedicao->Text().trimmed().isEmpty())
        para(QStringLiteral("Informe o número do pedido!"), mtWarning);
    const qint64 pedido = StrToInt(edtPedidoExpedicao->Text().trimmed());
    Q_Pedido->Close();
    Q_Pedido->ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsLargeInt(EmpresaCombo());
    Q_Pedido->ParamByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->SetAsLargeInt(pedido);
    Q_Pedido->Open();
    if (Q_Pedido->IsEmpty())
        para(QStringLiteral("Pedido não encontrado!"), mtWarning);
    const QString situacao = Q_Pedido->FieldByName(QStringLiteral("SITUACAO"))->AsString();
    if (Q_Pedido->FieldByName(QStringLiteral("EXPEDIDO"))->AsInteger() == 1) {
        if (situacao == QLatin1String("F"))
            para(QStringLiteral("Pedido já faturado. Nenhuma alteração será permitida."), mtWarning);
        if (situacao != QLatin1String("A"))
            para(QStringLiteral("Pedido deve estar com situação \"Aprovado\"."), mtWarning);
        if (Q_Pedido->FieldByName(QStringLiteral("QUANTIA_ITENS"))->AsInteger()
                == Q_Pedido->FieldByName(QStringLiteral("COUNT_EXPEDIDO"))->AsInteger()
            && MessageDlg(QStringLiteral("Pedido já foi expedido. Deseja alterar os dados de expedição?"), mtConfirmation,
                          {mbYes, mbNo}) != mrYes)
            para(QString(), mtWarning);
    } else if (situacao != QLatin1String("A")) {
        para(QStringLiteral("Pedido deve estar com situação \"Aprovado\"."), mtWarning);
    }
    lblPedidoExpedicao->SetCaption(QStringLiteral("%1 - %2").arg(Q_Pedido->FieldByName(QStringLiteral("NUMERO_PEDIDO"))->AsString(),
                                                                Q_Pedido->FieldByName(QStringLiteral("NOME_CLIENTE"))->AsString()));
    Q_Item_Pedido->Close();
    Q_Item_Pedido->ParamByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->SetAsLargeInt(pedido);
    Q_Item_Pedido->Open();
}

void TF_Faturamento::btnConcluirExpedicaoClick(TObject *)
{
    if (!Q_Pedido->Active() || Q_Pedido->IsEmpty())
        return;
    if (MessageDlg(QStringLiteral("Deseja concluir a expedição do pedido?"), mtConfirmation, {mbYes, mbNo}) != mrYes)
        return;
    TDatabase *db = TDatabase::DatabaseByName(QStringLiteral("Data_Base"));
    TTransactionScope transacao(db);
    TQuery q;
    q.SQL.SetText(QStringLiteral(" UPDATE ERP_VEN.ITEM_PEDIDO SET EXPEDIDO = 1 \n  WHERE SEQUENCIAL_PEDIDO = :SEQUENCIAL_PEDIDO   "));
    q.ParamByName(QStringLiteral("SEQUENCIAL_PEDIDO"))
        ->SetAsLargeInt(Q_Pedido->FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->AsLargeInt());
    q.ExecSQL();
    transacao.Commit();
    if (pnlDashBoard->isVisibleTo(this))
        AtualizaPainel();
    FechaPedidoExpedicao();
    edtPedidoExpedicao->Clear();
    if (edtPedidoExpedicao->isVisible())
        edtPedidoExpedicao->SetFocus();
}

void TF_Faturamento::b_distribuirClick(TObject *)
{
    if (!Q_Romaneio->Active() || Q_Romaneio->IsEmpty())
        return;
    const QString modo = Q_Parametros->Active() && !Q_Parametros->IsEmpty()
                             ? Q_Parametros->FieldByName(QStringLiteral("DISTRIBUICAO_MARCHANT"))->AsString()
                             : QString();
    if (modo == QLatin1String("A")) {
        F_DistribuicaoMarchant = CreateForm<TF_DistribuicaoMarchant>(Application);
        struct Libera {
            ~Libera() { delete F_DistribuicaoMarchant.data(); }
        } libera;
        F_DistribuicaoMarchant->ShowModal();
    } else if (modo == QLatin1String("M")) {
        F_DistribuicaoMarchantPeso = CreateForm<TF_DistribuicaoMarchantPeso>(Application);
        struct Libera {
            ~Libera() { delete F_DistribuicaoMarchantPeso.data(); }
        } libera;
        F_DistribuicaoMarchantPeso->ShowModal();
    } else {
        Timer1->SetEnabled(false);
        F_Gera_Nota_Saida = CreateForm<TF_Gera_Nota_Saida>(this);
        struct Libera {
            TF_Faturamento *f;
            ~Libera()
            {
                delete F_Gera_Nota_Saida.data();
                if (!f->Q_Parametros->IsEmpty()
                    && f->Q_Parametros->FieldByName(QStringLiteral("PESQUISA_AUTOMATICA_ROMANEIO"))->AsInteger() == 1)
                    f->Timer1->SetEnabled(true);
            }
        } libera{this};
        F_Gera_Nota_Saida->ShowModal();
    }
    B_LocalizaClick(nullptr);
}
