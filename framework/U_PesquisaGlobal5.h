#pragma once
// TF_PesquisaGlobal5: the lookup dialog of a field, an operator and a text, with an order field;
// a search that finds exactly one row picks it (see U_PesquisaGlobalComum.h). A column named
// ROWID is never offered for the search nor shown. One lasting instance, F_PesquisaGlobal5.
#include "U_PesquisaGlobalComum.h"

class TDataSet;

class TF_PesquisaGlobal5 : public TPesquisaGlobalComum {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal5(QObject *AOwner);

    TSpeedButton *B_Localiza;  // "&Localizar", enabled while a text is typed

    // As TF_PesquisaGlobal2::Open, with the operators "Iniciado", "Finalizado", "Contendo", "=",
    // "<", "<=", ">", ">=", "<>", and `OrderField` (a column of the query; any case) ordering
    // the list when not empty. An error of the query reaches the caller.
    QVariant Open(const QString &SQL, int ResultField, int DefaultField, int DefaultOperator, pgStyle Style,
                  const QString &OrderField = {}, const TValoresParametros &parametros = {});

    virtual void B_LocalizaClick(TObject *Sender);
    virtual void FormShow(TObject *Sender);
    virtual void Word_SearchChange(TObject *Sender);
    void Localizar1Click(TObject *Sender) override;
    virtual void QueryAfterOpen(TDataSet *DataSet);

private:
    bool m_focaPesquisa = false;
};

extern QPointer<TF_PesquisaGlobal5> F_PesquisaGlobal5;
