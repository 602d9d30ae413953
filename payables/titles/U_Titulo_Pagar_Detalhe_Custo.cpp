#include "U_Titulo_Pagar_Detalhe_Custo.h"

#include "DBCtrls.h"
#include "Dialogs.h"
#include "Exceptions.h"
#include "Format.h"
#include "StdCtrls.h"
#include "TDataSource.h"
#include "TField.h"
#include "TQuery.h"
#include "U_ERP_Consultas.h"
#include "U_ERP_Sessao.h"

#include <QFormLayout>

void VerificaPermissaoDistribuicao(const QString &acao, const QString &situacaoAprovacao, const QString &origem)
{
    TQuery q;
    q.SQL.SetText(QStringLiteral("/*PRG #4050*/ SELECT coalesce(permite_excluir_distrib_fin, 0), alterar_distribuicao "
                                 "FROM erp_rh.funcionario WHERE username = :U LIMIT 1"));
    q.ParamByName("U")->SetAsString(UsuarioAtual().trimmed().toUpper());
    q.Open();
    if (q.IsEmpty() || q.Fields[0]->AsInteger() == 0) {
        MessageDlg(QStringLiteral("Usuário não possui permissão para %1 a Distribuição Financeira !").arg(acao),
                   mtInformation, {mbOK});
        Abort();
    }
    if (RetornaConfiguracao(QStringLiteral("aprovacao_pagamento")).toInt() != 1 ||
        (situacaoAprovacao != "A" && situacaoAprovacao != "V") || origem == "P")
        return;
    if (!q.Fields[1]->IsNull() && q.Fields[1]->AsInteger() == 0) {
        MessageDlg(QStringLiteral("Usuário não possui permissão para %1 a Distribuição Financeira de Títulos Aprovados ou "
                                  "Vistados !").arg(acao),
                   mtInformation, {mbOK});
        Abort();
    }
}

Currency TotalDistribuido(qint64 titulo)
{
    TQuery q;
    q.SQL.SetText(QStringLiteral("SELECT coalesce(sum(valor), 0) FROM erp_fin.custo_titulo_pagar "
                                 "WHERE sequencial_titulo_pagar = :T"));
    q.ParamByName("T")->SetAsLargeInt(titulo);
    q.Open();
    return q.Fields[0]->AsCurrency();
}

TF_Titulo_Pagar_Detalhe_Custo::TF_Titulo_Pagar_Detalhe_Custo(QObject *AOwner, TDataSource *ds) : TF_DetailGrid2(AOwner)
{
    SetName(QStringLiteral("F_Titulo_Pagar_Detalhe_Custo"));
    SetCaption(QStringLiteral("Distribuição Financeira"));
    auto *f = new QFormLayout;
    auto edit = [&](const char *nome, const char *campo, const char *rotulo) {
        auto *e = new TDBEdit(this, QString::fromLatin1(nome));
        e->SetDataSource(ds);
        e->SetDataField(QString::fromLatin1(campo));
        f->addRow(QString::fromUtf8(rotulo), e);
        return e;
    };
    DBEdit_Valor = edit("DBEdit_Valor", "VALOR", "Valor");
    DBEdit_Empenho = edit("DBEdit_Empenho", "CODIGO_EMPENHO", "Empenho");
    DBEdit_ObjetoCusto = edit("DBEdit_ObjetoCusto", "CODIGO_OBJETO_CUSTO", "Objeto Custo");
    DBEdit_Observacao = edit("DBEdit_Observacao", "OBSERVACAO", "Observaçâo");
    L_Distribuido = new TLabel(this, QStringLiteral("L_Distribuido"));
    f->addRow(QStringLiteral("Distribuído"), L_Distribuido);
    L_ADistribuir = new TLabel(this, QStringLiteral("L_ADistribuir"));
    f->addRow(QStringLiteral("A Distribuir"), L_ADistribuir);
    ClientLayout()->addLayout(f);
    FirstTabField = DBEdit_Valor;
}

void TF_Titulo_Pagar_Detalhe_Custo::AtualizaTotais()
{
    const Currency distribuido = TotalDistribuido(Titulo);
    L_Distribuido->SetCaption(FormatFloat("##,###,##0.00", distribuido.toDouble()));
    L_ADistribuir->SetCaption(FormatFloat("##,###,##0.00", (ValorTitulo - distribuido).toDouble()));
}

void TF_Titulo_Pagar_Detalhe_Custo::Grava()
{
    if (DBEdit_Empenho->Text().trimmed().isEmpty()) {
        MessageDlg(QStringLiteral("Cadastre um empenho válido!"), mtInformation, {mbOK});
        if (DBEdit_Empenho->CanFocus())
            DBEdit_Empenho->SetFocus();
        Abort();
    }
    TF_DetailGrid2::Grava();
}

void TF_Titulo_Pagar_Detalhe_Custo::FormShow(TObject *Sender)
{
    TF_DetailGrid2::FormShow(Sender);
    AtualizaTotais();
}
