#pragma once
// TF_eDocObservacao ("Observações"): the free text printed in the body of the selected
// documents, edited before they are sent. The memo edits the console's Q_Observacoes row in
// memory; "Grava" writes the text into every selected document of the same kind in one
// transaction (outgoing invoices, incoming invoices, CT-e or MDF-e). Closing without "Grava" discards
// the change.
#include "C_DetailGrid5.h"

#include <QPointer>

class TDBMemo;
class TDataSource;
class TLabel;
class TQuery;

class TF_eDocObservacao : public TF_DetailGrid5 {
    Q_OBJECT
public:
    explicit TF_eDocObservacao(QObject *AOwner, TDataSource *DS_Observacoes = nullptr);

    TLabel *Label1;  // "Observações"
    TDBMemo *DBMemo1;
    bool SomenteLeitura = false;  // the console opens it read-only for cancelled invoices

    void FormShow(TObject *Sender) override;
    void B_GravaClick(TObject *Sender) override;
    void gravaObservacoes();
    void gravarObservacaoSaida(TQuery *Q_Notas);
    void gravarObservacaoEntrada(TQuery *Q_Notas);
    void gravarObservacaoMDFe(TQuery *Q_MDFe);
    void gravarObservacaoCTe(TQuery *Q_Notas);

private:
    // Asks before one text goes into several documents; writes `sql` (:OBSERVACOES, :ID) for
    // each row's `campoId` in one transaction.
    void grava(TQuery *documentos, const char *campoId, const QString &sql, const QString &pergunta);
    TDataSource *m_fonte;
};

extern QPointer<TF_eDocObservacao> F_eDocObservacao;
