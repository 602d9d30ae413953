#include "U_DocumentosInconsistentes.h"

#include "Buttons.h"
#include "ComCtrls.h"
#include "DBGrids.h"
#include "DateTime.h"
#include "Forms.h"
#include "StdCtrls.h"
#include "TDataSource.h"
#include "TField.h"
#include "TQuery.h"
#include "ToolEdit.h"
#include "U_ERP_ClausulaIn.h"
#include "U_Faturamento.h"

#include <QBoxLayout>

namespace {

// Invoices of the electronic billing (origin 'A') of a company with their document (its model, else
// the category's), order and addressee; the counts and dates run over every listed row.
const char *const kSql = R"SQL(SELECT X.* FROM (
SELECT /*PRG# 4405*/ CAST(MD.CODIGO AS varchar) MODELO, N.ESPECIE, N.SERIE, N.NOTA_SAIDA NUMERO_DOCUMENTO, N.SEQUENCIAL_ROMANEIO,
       SUBSTR(ERP_NFE.DESCRICAO_SITUACAO(NF.SITUACAO), 1, 100) SITUACAO_NOTA,
       SUBSTR(ERP_NFE.DESCRICAO_FORMA_EMISSAO(NF.FORMA_EMISSAO), 1, 100) MODO,
       CAST(CASE WHEN NVL(NF.REENTREGA, 0) = 1 THEN 'Sim' ELSE 'Não' END AS varchar) REENTREGA, CL.CODIGO_CLIENTE CODIGO_ENTIDADE_DEST, CL.RAZAO_SOCIAL NOME_DEST, N.DATA_EMISSAO,
       COUNT(*) FILTER (WHERE NVL(N.ORIGEM, 'F') <> 'M') OVER () NOTAS_FISCAIS,
       COUNT(*) FILTER (WHERE NVL(N.ORIGEM, 'F') <> 'M' AND (N.SITUACAO IN ('C', 'R', 'I')
                        OR (N.SITUACAO = 'G' AND NVL(C.GERA_DOC_SEM_VALIDADE_FISCAL, 0) <> 0))) OVER () NOTAS_IMPRESSAS,
       MIN(R.DATA) OVER () MENOR_DATA, MAX(R.DATA) OVER () MAIOR_DATA
  FROM ERP_MAT.NOTA_SAIDA N
  JOIN ERP_NFE.NOTA_FISCAL NF ON NF.ID_NOTA_FISCAL = N.ID_NOTA_FISCAL
  LEFT JOIN ERP_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = N.SEQUENCIAL_PEDIDO
  LEFT JOIN ERP_VEN.CATEGORIA_PEDIDO C ON C.SEQUENCIAL_CATEGORIA_PEDIDO = NVL(N.SEQUENCIAL_CATEGORIA_PEDIDO, P.SEQUENCIAL_CATEGORIA_PEDIDO)
  LEFT JOIN ERP_FIS.MODELO_DOCUMENTO_EFD MD ON MD.ID_MODELO_DOCUMENTO_EFD = NVL(NF.ID_MODELO_DOCUMENTO_EFD, C.ID_MODELO_DOCUMENTO_EFD)
  LEFT JOIN ERP_FIN.CLIENTE CL ON CL.CODIGO_CLIENTE = NVL(N.CODIGO_CLIENTE, P.CODIGO_CLIENTE)
  LEFT JOIN ERP_VEN.ROMANEIO R ON R.SEQUENCIAL_ROMANEIO = N.SEQUENCIAL_ROMANEIO
 WHERE N.ORIGEM = 'A' AND N.CODIGO_EMPRESA = :codigo_empresa
   /*CRITERIO-DATA-SAIDA(I)*/ AND CAST(N.DATA_SAIDA AS date) = :data_faturamento /*CRITERIO-DATA-SAIDA(F)*/
   /*CRITERIO-CONTINGENCIA-ANTERIORES(I)*/ AND CAST(N.DATA_SAIDA AS date) < :data_faturamento /*CRITERIO-CONTINGENCIA-ANTERIORES(F)*/
   /*CRITERIO-EMISSAO-NORMAL(I)*/ AND NF.FORMA_EMISSAO = 1 /*CRITERIO-EMISSAO-NORMAL(F)*/
   /*CRITERIO-EMISSAO-CONTINGENCIA(I)*/ AND NF.FORMA_EMISSAO IN (2, 3, 4, 5) /*CRITERIO-EMISSAO-CONTINGENCIA(F)*/
   /*CRITERIO-FATURADO(I)*/ AND P.SITUACAO = 'F' /*CRITERIO-FATURADO(F)*/
   /*CRITERIO-AUTORIZADO(I)*/ AND NF.SITUACAO = 'A' /*CRITERIO-AUTORIZADO(F)*/
   /*CRITERIO-DIGITACAO(I)*/ AND NF.SITUACAO = 'D' /*CRITERIO-DIGITACAO(F)*/
   /*CRITERIO-PROCESSAMENTO(I)*/ AND NF.SITUACAO = 'P' /*CRITERIO-PROCESSAMENTO(F)*/
   /*CRITERIO-CONTINGENCIA(I)*/ AND NF.SITUACAO = 'P' /*CRITERIO-CONTINGENCIA(F)*/
   /*CRITERIO-DENEGADO(I)*/ AND NF.SITUACAO = 'G' /*CRITERIO-DENEGADO(F)*/
   /*CRITERIO-CANCELADA(I)*/ AND NF.SITUACAO = 'C' /*CRITERIO-CANCELADA(F)*/
) X
 WHERE 1 = 1 /*CRITERIO-FATURADO-02(I)*/ AND X.NOTAS_IMPRESSAS < X.NOTAS_FISCAIS /*CRITERIO-FATURADO-02(F)*/
 ORDER BY X.NUMERO_DOCUMENTO)SQL";

}  // namespace

const QStringList TF_DocumentosInconsistentes::Criterios = {
    QStringLiteral("CRITERIO-DATA-SAIDA"), QStringLiteral("CRITERIO-EMISSAO-NORMAL"), QStringLiteral("CRITERIO-FATURADO"),
    QStringLiteral("CRITERIO-FATURADO-02"), QStringLiteral("CRITERIO-AUTORIZADO"), QStringLiteral("CRITERIO-DIGITACAO"),
    QStringLiteral("CRITERIO-PROCESSAMENTO"), QStringLiteral("CRITERIO-CONTINGENCIA"),
    QStringLiteral("CRITERIO-CONTINGENCIA-ANTERIORES"), QStringLiteral("CRITERIO-EMISSAO-CONTINGENCIA"),
    QStringLiteral("CRITERIO-DENEGADO"), QStringLiteral("CRITERIO-CANCELADA")};

QStringList TF_DocumentosInconsistentes::CriteriosDoEstado(const QString &estado)
{
    const QString data = QStringLiteral("CRITERIO-DATA-SAIDA"), normal = QStringLiteral("CRITERIO-EMISSAO-NORMAL");
    if (estado == QLatin1String("F"))
        return {data, normal};
    if (estado == QLatin1String("A"))
        return {data, normal, QStringLiteral("CRITERIO-AUTORIZADO")};
    if (estado == QLatin1String("DI"))
        return {data, normal, QStringLiteral("CRITERIO-DIGITACAO")};
    if (estado == QLatin1String("P"))
        return {data, normal, QStringLiteral("CRITERIO-PROCESSAMENTO")};
    if (estado == QLatin1String("CO"))
        return {data, QStringLiteral("CRITERIO-CONTINGENCIA"), QStringLiteral("CRITERIO-EMISSAO-CONTINGENCIA"),
                QStringLiteral("CRITERIO-PROCESSAMENTO")};
    if (estado == QLatin1String("COA"))
        return {QStringLiteral("CRITERIO-CONTINGENCIA-ANTERIORES"), QStringLiteral("CRITERIO-CONTINGENCIA"),
                QStringLiteral("CRITERIO-EMISSAO-CONTINGENCIA"), QStringLiteral("CRITERIO-PROCESSAMENTO")};
    if (estado == QLatin1String("D"))
        return {data, normal, QStringLiteral("CRITERIO-DENEGADO")};
    if (estado == QLatin1String("C"))
        return {data, normal, QStringLiteral("CRITERIO-CANCELADA")};
    return {};
}

TF_DocumentosInconsistentes::TF_DocumentosInconsistentes(QObject *AOwner) : TF_Consult_Form5(AOwner)
{
    SetName(QStringLiteral("F_DocumentosInconsistentes"));
    SetCaption(QStringLiteral("Documentos Inconsistentes"));
    B_Localiza->SetCaption(QStringLiteral("Exibir Notas"));
    B_Localiza->SetHint(QStringLiteral("Exibir as notas inconsistentes na tela principal"));
    b_detalhe->SetVisible(false);
    b_imprime->SetVisible(false);
    Q_DocumentosInconsistentes = new TQuery(QStringLiteral("Q_DocumentosInconsistentes"));
    Q_DocumentosInconsistentes->SQL.SetText(QString::fromUtf8(kSql));
    DS_DocumentosInconsistentes = new TDataSource(Q_DocumentosInconsistentes);
    grdDocumentos = new TDBGrid(this, QStringLiteral("grdDocumentos"));
    grdDocumentos->SetDataSource(DS_DocumentosInconsistentes);
    grdDocumentos->SetOptions({dgTitles, dgColumnResize, dgColLines, dgRowLines, dgRowSelect, dgAlwaysShowSelection});
    const std::pair<const char *, const char *> colunas[] = {
        {"MODELO", "Mod"}, {"ESPECIE", "Esp"}, {"SERIE", "Série"}, {"NUMERO_DOCUMENTO", "Documento"},
        {"SEQUENCIAL_ROMANEIO", "Romaneio"}, {"SITUACAO_NOTA", "Situação"}, {"MODO", "Modo"}, {"REENTREGA", "Reentrega"},
        {"CODIGO_ENTIDADE_DEST", "Destinatário"}, {"NOME_DEST", "Razão Social"}, {"DATA_EMISSAO", "Emissão"}};
    for (const auto &[campo, titulo] : colunas)
        grdDocumentos->AddColumn(QString::fromLatin1(campo), QString::fromUtf8(titulo))->ReadOnly = true;
    grdDocumentos->ColumnByFieldName(QStringLiteral("DATA_EMISSAO"))->DisplayFormat = QStringLiteral("dd/mm/yyyy");
    ClientLayout()->addWidget(grdDocumentos, 1);
}

TF_DocumentosInconsistentes::~TF_DocumentosInconsistentes()
{
    grdDocumentos->SetDataSource(nullptr);
    DS_DocumentosInconsistentes->SetDataSet(nullptr);
    delete DS_DocumentosInconsistentes;
    delete Q_DocumentosInconsistentes;
}

void TF_DocumentosInconsistentes::B_LocalizaClick(TObject *Sender)
{
    TF_Consult_Form5::B_LocalizaClick(Sender);
    TQuery *q = Q_DocumentosInconsistentes;
    LimpaClausulaIn(99);
    QDate menor, maior;
    if (q->Active()) {
        for (q->First(); !q->Eof(); q->Next()) {
            if (!q->FieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->IsNull())
                InsereClausulaIn(99, QVariant(q->FieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->AsLargeInt()));
            if (!menor.isValid() && !q->FieldByName(QStringLiteral("MENOR_DATA"))->IsNull()) {
                menor = DateTimeToQDate(q->FieldByName(QStringLiteral("MENOR_DATA"))->AsDateTime());
                maior = DateTimeToQDate(q->FieldByName(QStringLiteral("MAIOR_DATA"))->AsDateTime());
            }
        }
    }
    if (TF_Faturamento *f = Faturamento) {
        for (TCheckBox *c : {f->cbPendentes, f->cbAptosFaturar, f->cbFaturados, f->cbAutorizados})
            c->SetChecked(true);
        // The desk searches the period of the listed load lists.
        if (menor.isValid()) {
            f->ComboPeriodo->SetItemIndex(6);
            f->DataInicial->SetDate(QDateToDateTime(menor));
            f->DataFinal->SetDate(QDateToDateTime(maior));
        }
        f->exibindoNotasPaineis = 1;
        f->B_LocalizaClick(nullptr);
        f->exibindoNotasPaineis = 1;
    }
    SetModalResult(mrOk);
}
