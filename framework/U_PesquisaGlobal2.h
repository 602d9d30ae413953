#pragma once
// TF_PesquisaGlobal2: the lookup dialog of a field, an operator and a text (see
// U_PesquisaGlobalComum.h). One lasting instance, F_PesquisaGlobal2.
//
//   QVariant codigo = F_PesquisaGlobal2->Open(
//       "SELECT codigo, nome FROM erp_fin.banco WHERE ativo = :ATIVO", 1, 2, 1, pgWordSearch,
//       {{"ATIVO", 1}});
//   if (!codigo.isNull()) ...
#include "U_PesquisaGlobalComum.h"

class TF_PesquisaGlobal2 : public TPesquisaGlobalComum {
    Q_OBJECT
public:
    explicit TF_PesquisaGlobal2(QObject *AOwner);

    TSpeedButton *B_Pesquisa;  // "&Pesquisar", on the search panel

    // Lists `SQL` (wrapped, see U_PesquisaGlobalComum.h) with the values of its named
    // parameters; with pgWordSearch the search panel offers the query's fields, the
    // `DefaultField`-th chosen, and the `DefaultOperator`-th operator of "Contendo",
    // "Iniciado", "Finalizado", "=", "<", "<=", ">", ">=", "<>". Returns the value of the
    // `ResultField`-th column (1-based) of the row chosen with OK; Null when cancelled. An error
    // of the query reaches the caller.
    QVariant Open(const QString &SQL, int ResultField, int DefaultField, int DefaultOperator, pgStyle Style,
                  const TValoresParametros &parametros = {});

    virtual void B_PesquisaClick(TObject *Sender);
    virtual void FormShow(TObject *Sender);
    void Localizar1Click(TObject *Sender) override;
};

extern QPointer<TF_PesquisaGlobal2> F_PesquisaGlobal2;
