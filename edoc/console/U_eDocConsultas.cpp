// Small lookups and gates the console's operations share: the server's clock, the temporary
// folder, value formatting by the database's masks, technical-note dates, the billing-date check
// of the load-list invoices, the cattle-purchase checks and the DANFE's taxable unit.
#include "U_eDoc.h"

#include "Dialogs.h"
#include "Exceptions.h"
#include "StdCtrls.h"
#include "TField.h"
#include "TQuery.h"
#include "U_ERP_Arquivos.h"
#include "U_ERP_Consultas.h"
#include "U_eDocServico.h"

#include <QDir>

TDateTime TF_eDoc::ServerDate()
{
    TQuery q;
    q.SQL.SetText(QStringLiteral("SELECT LOCALTIMESTAMP(0)"));
    q.Open();
    return q.Fields[0]->AsDateTime();
}

QString TF_eDoc::GetNomeDiretorioTemp()
{
    const QString pasta = DiretorioTemporario();
    if (pasta.isEmpty())
        return {};
    return pasta.endsWith(QLatin1Char('/')) ? pasta : pasta + QLatin1Char('/');
}

QString TF_eDoc::formataDataMascara(const QString &valor, const QString &mascara)
{
    TQuery q;
    q.SQL.SetText(QStringLiteral("SELECT TO_CHAR(TO_DATE(:VALOR, 'DD/MM/YYYY HH24:MI:SS'), :MASCARA)"));
    q.ParamByName(QStringLiteral("VALOR"))->SetAsString(valor);
    q.ParamByName(QStringLiteral("MASCARA"))->SetAsString(QString(mascara).replace(QLatin1Char(','), QLatin1Char('.')));
    q.Open();
    return q.Fields[0]->AsString();
}

QString TF_eDoc::formataValorMascara(const QString &mascara, double valor)
{
    QString m = mascara;
    m.replace(QLatin1Char(','), QLatin1Char('.')).remove(QStringLiteral("FM"));
    TQuery q;
    q.SQL.SetText(QStringLiteral(
        "SELECT TRIM(LPAD(TO_CHAR(CAST(:VALOR AS numeric), 'FM' || :MASCARA), LENGTH(CAST(:MASCARA AS varchar))))"));
    q.ParamByName(QStringLiteral("VALOR"))->SetAsFloat(valor);
    q.ParamByName(QStringLiteral("MASCARA"))->SetAsString(m);
    q.Open();
    QString r = q.Fields[0]->AsString();
    if (mascara.contains(QLatin1Char(',')))
        r.replace(QLatin1Char('.'), QLatin1Char(','));
    return r;
}

QString TF_eDoc::completaComEspacos(const QString &padrao, const QVariant &valor)
{
    TQuery q;
    q.SQL.SetText(QStringLiteral("SELECT RPAD(CAST(:VALOR AS varchar), CAST(:TAMANHO AS integer)) AS RESULTADO"));
    const QString texto = valor.isNull() ? QString() : valor.toString();
    q.ParamByName(QStringLiteral("VALOR"))->SetAsString(texto.isEmpty() ? QStringLiteral(" ") : texto);
    q.ParamByName(QStringLiteral("TAMANHO"))->SetAsInteger(int(padrao.size()));
    q.Open();
    // An empty string is NULL to the database: a pattern of length 0 gives the empty text.
    return padrao.isEmpty() ? QString() : q.Fields[0]->AsString();
}

QString TF_eDoc::letraAmbiente() const
{
    const QString t = lblAmbiente->Caption().trimmed();
    return t.isEmpty() ? QStringLiteral("P") : t.left(1).toUpper();
}

void TF_eDoc::validaDataFaturamento(const QString &dataFaturamento, const QString &dataSaida, qint64 empresa)
{
    const TDateTime faturamento = StrToDate(dataFaturamento);
    TQuery q;
    q.SQL.SetText(QStringLiteral(
        "SELECT SITUACAO FROM ERP_FIS.CONTROLE_DATA_FATURAMENTO\n"
        " WHERE DATA_FATURAMENTO = :DATA_FATURAMENTO AND CODIGO_EMPRESA = :CODIGO_EMPRESA"));
    q.ParamByName(QStringLiteral("DATA_FATURAMENTO"))->SetAsDateTime(faturamento);
    q.ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsLargeInt(empresa);
    q.Open();
    const QString situacao = q.IsEmpty() ? QString() : q.Fields[0]->AsString().trimmed();
    if (situacao.isEmpty() || situacao == QLatin1String("P")) {
        MessageDlg(QStringLiteral("Operação não permitida! A Data de Faturamento escolhida não foi aberta! "), mtError, {mbOK});
        Abort();
    }
    if (situacao == QLatin1String("F")) {
        MessageDlg(QStringLiteral("Operação não permitida! A Data de Faturamento escolhida está Fechada! "), mtError, {mbOK});
        Abort();
    }
    const TDateTime saida = StrToDate(dataSaida.left(10));
    if (DateOf(saida) < DateOf(faturamento)) {
        MessageDlg(QStringLiteral("Operação não permitida! A nota selecionada não pertence a mesma data de faturamento "
                                  "escolhida na tela principal! (Data Saída Nota: ")
                       + dataSaida + QStringLiteral(" Data de Faturamento: ") + dataFaturamento + QStringLiteral(")"),
                   mtError, {mbOK});
        Abort();
    }
    if (DateOf(saida) > DateOf(faturamento)) {
        MessageDlg(QStringLiteral("A Data Movimento ") + dataSaida + QStringLiteral(" maior que a Data do Faturamento ")
                       + dataFaturamento,
                   mtError, {mbOK});
        Abort();
    }
}

void TF_eDoc::validaDataFaturamentoRomaneio()
{
    if (vParametroDataFaturamento != 1 || !Q_Romaneio->Active())
        return;
    for (Q_Romaneio->First(); !Q_Romaneio->Eof(); Q_Romaneio->Next()) {
        if (Q_Romaneio->FieldByName(QStringLiteral("FORMA_EMISSAO"))->AsInteger() != 1)
            continue;
        validaDataFaturamento(vDataFaturamento,
                              FormatDateTime(QStringLiteral("dd/mm/yyyy"),
                                             Q_Romaneio->FieldByName(QStringLiteral("DATA_SAIDA_ENTRADA"))->AsDateTime()),
                              vCodigoEmpresa);
    }
}

bool TF_eDoc::existeGuiaRecolhimento(qint64 ordem, qint64 empresa)
{
    TQuery q;
    q.SQL.SetText(QStringLiteral(
        "SELECT (SELECT NVL(MAX(INFORMAR_GUIA_RECOLHIMENTO), 0) FROM ERP_PEC.PARAMETRO_ORDEM_COMPRA_GADO\n"
        "         WHERE CODIGO_EMPRESA = :EMPRESA),\n"
        "       (SELECT COUNT(NUMERO_GUIA) FROM ERP_PEC.ORDEM_COMPRA_GUIA_REC_ICMS WHERE ID_ORDEM_COMPRA_GADO = :ORDEM)"));
    q.ParamByName(QStringLiteral("EMPRESA"))->SetAsLargeInt(empresa);
    q.ParamByName(QStringLiteral("ORDEM"))->SetAsLargeInt(ordem);
    q.Open();
    return q.Fields[0]->AsInteger() == 1 && q.Fields[1]->AsInteger() > 0;
}

bool TF_eDoc::existeApuracaoSigSifFechada(qint64 ordem)
{
    TQuery q;
    q.SQL.SetText(QStringLiteral(R"SQL(
SELECT COUNT(*) FROM ERP_PEC.ACERTO A
  JOIN ERP_PEC.ACERTO_LOTE AL ON AL.ID_ACERTO = A.ID_ACERTO
  JOIN ERP_PEC.LOTE_ABATE LA ON LA.ID_LOTE_ABATE = AL.ID_LOTE_ABATE
  JOIN ERP_PCP.SIGSIF_APURACAO_ABATE S ON S.DATA_ABATE = CAST(LA.DATA AS date)
  JOIN ERP_PCP.SIGSIF_APURACAO_ABATE_LOTE SL ON SL.ID_SIGSIF_APURACAO_ABATE = S.ID_SIGSIF_APURACAO_ABATE
                                            AND SL.ID_LOTE_ABATE = LA.ID_LOTE_ABATE
 WHERE A.ID_ORDEM_COMPRA_GADO = :ORDEM AND S.FECHAMENTO_DATA IS NOT NULL AND NVL(S.SITUACAO, ' ') <> 'A')SQL"));
    q.ParamByName(QStringLiteral("ORDEM"))->SetAsLargeInt(ordem);
    q.Open();
    return q.Fields[0]->AsInteger() > 0;
}

void TF_eDoc::setarModoUnidadeTributada()
{
    TQuery q;
    q.SQL.SetText(QStringLiteral(
        "SELECT COUNT(*) FROM ERP_NFE.ITEM_NOTA I\n"
        " WHERE I.ID_NOTA_FISCAL IN (SELECT NUMERO FROM ERP.CLAUSULA_IN WHERE CHAVE = 1)\n"
        "   AND I.UNIDADE_MEDIDA IS DISTINCT FROM I.UNIDADE_TRIBUTAVEL"));
    q.Open();
    QString valor = q.Fields[0]->AsInteger() > 0 ? QStringLiteral("1") : QStringLiteral("0");
    if (NomeInstalacao() == QLatin1String("FANTEROLBEEF"))
        valor = QStringLiteral("1");
    Servico().validaException(Servico().Get(QStringLiteral("/DizadazAVODoz/nfe/modo?ImprimirUnidadeTributada=") + valor));
}
