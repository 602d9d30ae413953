#pragma once
// Dataset chores of the screens: opening an ad-hoc query, reopening a dataset on the same
// record, telling whether the record being edited changed, and the transaction calls of the
// electronic-document code.
#include <QString>
#include <QVariant>

#include <memory>

class TDataSet;
class TDatabase;
class TQuery;

// Creates a query on "Data_Base", sets its text, keeps it in `consulta` and opens it; returns
// it. When opening fails the error is raised and the created query stays in `consulta`.
TQuery *AbreConsulta(std::unique_ptr<TQuery> &consulta, const QString &sql);

// Closes and reopens the dataset and goes back to the record that was current: the one with the
// same value in `colunaChave` when that column exists, otherwise the one whose data fields (blobs
// aside) all hold the same values. When that record is gone the dataset stays on its first
// record. A closed dataset is just opened.
void AtualizaMantendoPosicao(TDataSet *dataSet, const QString &colunaChave);

// True when the current record shows a change, checking the fields in order:
//   - a blob field (any state): its modified flag;
//   - other fields in dsEdit: the new value's text differs from the old value's text;
//   - other fields in dsInsert: the field is not Null.
// False for nullptr, a closed dataset, a dataset without records (unless a record is being
// inserted), and in dsBrowse unless a blob was modified.
bool RegistroAlterado(const TDataSet *dataSet);

// `seVerdadeiro` when the condition reads as true, else `seFalso`. The condition is a Boolean, a
// number (true when not 0) or a text ("True"/"False" in any case, or a number); Null or any other
// value raises EConvertError.
QVariant IIf(const QVariant &condicao, const QVariant &seVerdadeiro, const QVariant &seFalso);

// Transactions of the electronic-document code, on a database of the data layer (nesting as
// TDatabase::StartTransaction: a start inside an open transaction opens a savepoint). Only the
// first isolation level, the server's default (read committed), is offered; any other raises
// EDatabaseError before anything starts. The rest of the descriptor takes no part.
enum TTransIsolationLevel { xilREADCOMMITTED, xilREPEATABLEREAD, xilDIRTYREAD, xilCUSTOM };
struct TTransactionDesc {
    quint32 TransactionID = 0;
    quint32 GlobalID = 0;
    TTransIsolationLevel IsolationLevel = xilREADCOMMITTED;
    quint32 CustomIsolation = 0;
};
void IniciaTransacaoFD(TDatabase *conexao, const TTransactionDesc &transacao);
void ConfirmaTransacaoFD(TDatabase *conexao);
void DesfazTransacaoFD(TDatabase *conexao, const TTransactionDesc &transacao);
