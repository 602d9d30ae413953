#include "retorno/U_RetornoPagamento.h"

#include "TField.h"
#include "TQuery.h"
#include "retorno/FrameRetornoBanco.h"
#include "retorno/RetornoCnab240.h"

namespace bankfiles::retorno {

void ProcessaRetornoCnab240(Banco240 banco, const QString &programa, ParametrosRetornoPagamento &p)
{
    ProcessaRetornoBanco(
        p, programa,
        [banco](const QString &nome, const QByteArray &conteudo, LocalizadorPagfor &localizador, ResultadoRetorno &r) {
            LeRetornoCnab240(banco, nome, conteudo, localizador, r);
        });
}

}  // namespace bankfiles::retorno

void CriaQ_Retorno(TQuery &q)
{
    q.Close();
    q.FieldDefs.Clear();
    q.FieldDefs.Add(QStringLiteral("ID"), ftLargeint);
    q.FieldDefs.Add(QStringLiteral("SITUACAO"), ftString, 26);
    q.FieldDefs.Add(QStringLiteral("CGC"), ftString, 26);
    q.FieldDefs.Add(QStringLiteral("FORNECEDOR"), ftString, 26);
    q.FieldDefs.Add(QStringLiteral("BANCO"), ftLargeint);
    q.FieldDefs.Add(QStringLiteral("AGENCIA"), ftString, 26);
    q.FieldDefs.Add(QStringLiteral("DIGITO_AGENCIA"), ftString, 26);
    q.FieldDefs.Add(QStringLiteral("CONTA_CORRENTE"), ftLargeint);
    q.FieldDefs.Add(QStringLiteral("DIGITO_CONTA_CORRENTE"), ftString, 26);
    q.FieldDefs.Add(QStringLiteral("CAMPO_TOTAL"), ftString, 51);
    q.FieldDefs.Add(QStringLiteral("NUMERO_PAGAMENTO"), ftString, 26);
    q.FieldDefs.Add(QStringLiteral("VALOR_DOCUMENTO"), ftCurrency);
    q.FieldDefs.Add(QStringLiteral("VALOR_PAGAMENTO"), ftCurrency);
    q.FieldDefs.Add(QStringLiteral("TIPO_DOCUMENTO"), ftLargeint);
    q.FieldDefs.Add(QStringLiteral("FORMA_PAGAMENTO"), ftLargeint);
    q.FieldDefs.Add(QStringLiteral("DATA_VENCIMENTO"), ftDateTime);
    q.FieldDefs.Add(QStringLiteral("DATA_PAGAMENTO"), ftDateTime);
    for (const char *ir : {"IR1", "IR2", "IR3", "IR4", "IR5"})
        q.FieldDefs.Add(QString::fromLatin1(ir), ftString, 26);
    q.FieldDefs.Add(QStringLiteral("NUMERO_TITULO"), ftString, 26);
    q.FieldDefs.Add(QStringLiteral("TIPO"), ftString, 1);
    q.FieldDefs.Add(QStringLiteral("CODIGO_BANCO"), ftLargeint);
    q.FieldDefs.Add(QStringLiteral("ID_TITULO_PAGAR_MODALIDADE"), ftLargeint);
    q.FieldDefs.Add(QStringLiteral("PROCESSAR"), ftLargeint);
    q.FieldDefs.Add(QStringLiteral("AGENDAMENTO"), ftLargeint);
    q.CreateDataSet();
    // The amounts as the return's grid shows them: with their cents, in the session's language.
    for (const char *c : {"VALOR_DOCUMENTO", "VALOR_PAGAMENTO"})
        q.FieldByName(QString::fromLatin1(c))->SetDisplayFormat(QStringLiteral(",0.00"));
}

