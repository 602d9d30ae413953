#include "U_ERP_DataSet.h"

#include "Exceptions.h"
#include "TDatabase.h"
#include "TQuery.h"
#include "Variants.h"

#include <QStringList>

TQuery *AbreConsulta(std::unique_ptr<TQuery> &consulta, const QString &sql)
{
    consulta = std::make_unique<TQuery>(QStringLiteral("Q_AbreConsulta"));
    consulta->SQL.SetText(sql);
    consulta->Open();
    return consulta.get();
}

void AtualizaMantendoPosicao(TDataSet *dataSet, const QString &colunaChave)
{
    if (!dataSet->Active() || dataSet->IsEmpty()) {
        dataSet->Close();
        dataSet->Open();
        return;
    }
    QString campos;
    QVariantList valores;
    if (TField *chave = colunaChave.isEmpty() ? nullptr : dataSet->FindField(colunaChave)) {
        campos = chave->FieldName();
        valores.append(chave->Value());
    } else {
        QStringList nomes;
        for (TField *field : dataSet->Fields) {
            if (field->FieldKind() != fkData || field->IsBlob())
                continue;
            nomes.append(field->FieldName());
            valores.append(field->Value());
        }
        campos = nomes.join(QLatin1Char(';'));
    }
    dataSet->Close();
    dataSet->Open();
    if (!dataSet->IsEmpty() && !campos.isEmpty())
        dataSet->Locate(campos, valores.size() == 1 ? valores.first() : QVariant(valores));
}

bool RegistroAlterado(const TDataSet *dataSet)
{
    if (!dataSet || !dataSet->Active())
        return false;
    const TDataSetState estado = dataSet->State();
    if (dataSet->IsEmpty() && estado != dsInsert)
        return false;
    for (TField *field : dataSet->Fields) {
        if (field->IsBlob()) {
            if (field->Modified())
                return true;
        } else if (estado == dsEdit) {
            if (VarToStr(field->Value()) != VarToStr(field->OldValue()))
                return true;
        } else if (estado == dsInsert) {
            if (!field->IsNull())
                return true;
        }
    }
    return false;
}

QVariant IIf(const QVariant &condicao, const QVariant &seVerdadeiro, const QVariant &seFalso)
{
    bool verdadeiro = false;
    if (VarIsNull(condicao)) {
        throw EConvertError(QStringLiteral("Could not convert variant of type (Null) into type (Boolean)"));
    } else if (condicao.metaType().id() == QMetaType::Bool) {
        verdadeiro = condicao.toBool();
    } else if (VarIsNumeric(condicao)) {
        verdadeiro = condicao.toDouble() != 0;
    } else {
        const QString texto = condicao.toString().trimmed();
        bool numero = false;
        const double valor = texto.toDouble(&numero);
        if (texto.compare(QLatin1String("true"), Qt::CaseInsensitive) == 0)
            verdadeiro = true;
        else if (texto.compare(QLatin1String("false"), Qt::CaseInsensitive) == 0)
            verdadeiro = false;
        else if (numero)
            verdadeiro = valor != 0;
        else
            throw EConvertError(QStringLiteral("Could not convert variant of type (%1) into type (Boolean)")
                                    .arg(QString::fromLatin1(condicao.typeName())));
    }
    return verdadeiro ? seVerdadeiro : seFalso;
}

void IniciaTransacaoFD(TDatabase *conexao, const TTransactionDesc &transacao)
{
    if (transacao.IsolationLevel != xilREADCOMMITTED)
        throw EDatabaseError(QStringLiteral("IniciaTransacaoFD: nível de isolamento não suportado"));
    conexao->StartTransaction();
}

void ConfirmaTransacaoFD(TDatabase *conexao) { conexao->Commit(); }

void DesfazTransacaoFD(TDatabase *conexao, const TTransactionDesc &) { conexao->Rollback(); }
