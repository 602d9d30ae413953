#include "U_Titulo_Pagar_Detalhe_Ocorrencia.h"

#include "DBCtrls.h"
#include "Dialogs.h"
#include "Exceptions.h"
#include "StdCtrls.h"
#include "TDataSource.h"
#include "TField.h"
#include "TQuery.h"
#include "U_ERP_Sessao.h"

#include <QFormLayout>

namespace {

struct TipoOcorrencia {
    bool existe = false;
    QString descricao, tipoComplemento, campoModificacao;
    int complemento = 0, permissao = 0;
};

TipoOcorrencia LeTipo(qint64 id)
{
    TQuery q;
    q.SQL.SetText(QStringLiteral("SELECT descricao, coalesce(complemento, 0), tipo_complemento, campo_modificacao, "
                                 "erp_fin.pkg_ocorrencia_pagar__permissao_usuario(id_ocorrencia_pagar) "
                                 "FROM erp_fin.ocorrencia_pagar WHERE id_ocorrencia_pagar = :ID"));
    q.ParamByName("ID")->SetAsLargeInt(id);
    q.Open();
    TipoOcorrencia t;
    if (q.IsEmpty())
        return t;
    t.existe = true;
    t.descricao = q.Fields[0]->AsString();
    t.complemento = q.Fields[1]->AsInteger();
    t.tipoComplemento = q.Fields[2]->AsString();
    t.campoModificacao = q.Fields[3]->AsString();
    t.permissao = q.Fields[4]->AsInteger();
    return t;
}

[[noreturn]] void SemPermissao(const QString &descricao)
{
    MessageDlg(QStringLiteral("Operação não permitida! Usuário: \"%1\", não tem permissão na oocorrencia a pagar: \"%2\".  "
                              "Por favor, verifique!").arg(UsuarioAtual(), descricao),
               mtError, {mbOK});
    Abort();
}

}  // namespace

TF_Titulo_Pagar_Detalhe_Ocorrencia::TF_Titulo_Pagar_Detalhe_Ocorrencia(QObject *AOwner, TDataSource *ds)
    : TF_DetailGrid2(AOwner)
{
    SetName(QStringLiteral("F_Titulo_Pagar_Detalhe_Ocorrencia"));
    SetCaption(QStringLiteral("Detalhes Ocorrências"));
    auto *f = new QFormLayout;
    auto edit = [&](const char *nome, const char *campo, const char *rotulo) {
        auto *e = new TDBEdit(this, QString::fromLatin1(nome));
        e->SetDataSource(ds);
        e->SetDataField(QString::fromLatin1(campo));
        f->addRow(QString::fromUtf8(rotulo), e);
        return e;
    };
    DBEdit_Codigo = edit("DBEdit_Codigo", "ID_OCORRENCIA_PAGAR", "Ocorrência");
    L_Descricao = new TLabel(this, QStringLiteral("L_Descricao"));
    f->addRow(QString(), L_Descricao);
    DBEdit_Data = edit("DBEdit_Data", "DATA", "Data");
    DBEdit_Data->SetEnabled(false);
    DBEdit_Complemento = edit("DBEdit_Complemento", "COMPLEMENTO", "Complemento");
    DBMemo_Observacao = new TDBMemo(this, QStringLiteral("DBMemo_Observacao"));
    DBMemo_Observacao->SetDataSource(ds);
    DBMemo_Observacao->SetDataField(QStringLiteral("OBSERVACAO"));
    f->addRow(QStringLiteral("Observação"), DBMemo_Observacao);
    ClientLayout()->addLayout(f);
    DBEdit_Codigo->OnExit = [this](TObject *s) { DBEdit_CodigoExit(s); };
    FirstTabField = DBEdit_Codigo;
}

void TF_Titulo_Pagar_Detalhe_Ocorrencia::DBEdit_CodigoExit(TObject *)
{
    if (!MainTable || (MainTable->State() != dsInsert && MainTable->State() != dsEdit))
        return;
    TField *codigo = MainTable->FieldByName(QStringLiteral("ID_OCORRENCIA_PAGAR"));
    if (codigo->IsNull())
        return;
    const TipoOcorrencia t = LeTipo(codigo->AsLargeInt());
    if (t.existe && t.permissao == 0)
        SemPermissao(t.descricao);
    TField *complemento = MainTable->FieldByName(QStringLiteral("COMPLEMENTO"));
    if (t.complemento == 1 && t.tipoComplemento != "V") {
        DBEdit_Complemento->SetEnabled(true);
        if (t.tipoComplemento == "C" && t.campoModificacao == "G") {
            complemento->SetAsString(QStringLiteral("."));
            DBEdit_Complemento->SetEnabled(false);
        }
    } else {
        complemento->SetAsString(QStringLiteral("."));
        DBEdit_Complemento->SetEnabled(false);
    }
    MainTable->FieldByName(QStringLiteral("DESCRICAO_OCORRENCIA"))->SetAsString(t.descricao);
    L_Descricao->SetCaption(t.descricao);
}

void TF_Titulo_Pagar_Detalhe_Ocorrencia::OcorrenciaBeforePost(TDataSet *DataSet)
{
    const TipoOcorrencia t = LeTipo(DataSet->FieldByName(QStringLiteral("ID_OCORRENCIA_PAGAR"))->AsLargeInt());
    if (!t.existe) {
        MessageDlg(QStringLiteral("Ocorrência inexistente!"), mtError, {mbOK});
        DBEdit_Codigo->SetFocus();
        Abort();
    }
    if (t.permissao == 0) {
        DBEdit_Codigo->SetFocus();
        SemPermissao(t.descricao);
    }
    const QString complemento = DataSet->FieldByName(QStringLiteral("COMPLEMENTO"))->AsString();
    if (complemento.isEmpty()) {
        MessageDlg(QStringLiteral("Por Favor informe o Complemento!"), mtWarning, {mbOK});
        Abort();
    }
    if (t.tipoComplemento == "D" && !QDate::fromString(complemento, QStringLiteral("dd/MM/yyyy")).isValid()) {
        MessageDlg(QStringLiteral("Informe uma data válida no Complemento (dd/mm/aaaa)!"), mtWarning, {mbOK});
        Abort();
    }
}

void VerificaExclusaoOcorrencia(TDataSet *ocorrencias)
{
    const qint64 id = ocorrencias->FieldByName(QStringLiteral("ID_HISTORICO_OCORRENCIA"))->AsLargeInt();
    TQuery q;
    q.SQL.SetText(QStringLiteral(
        "SELECT (SELECT coalesce(max(f.permite_excluir_ocorrencia), 0) FROM erp_rh.funcionario f WHERE f.username = :U), "
        "erp_fin.pkg_ocorrencia_pagar__permissao_usuario(h.id_ocorrencia_pagar), "
        "(h.sequencial_nota_entrada IS NOT NULL AND h.origem = 'A' AND h.observacao LIKE '(CVF)%'), "
        "coalesce(o.atualiza_titulo, 0) = 1 AND EXISTS ("
        "  SELECT 1 FROM erp_fin.historico_ocorrencia h2 JOIN erp_fin.ocorrencia_pagar o2 "
        "  ON o2.id_ocorrencia_pagar = h2.id_ocorrencia_pagar WHERE h2.sequencial_titulo_pagar = h.sequencial_titulo_pagar "
        "  AND o2.atualiza_titulo = 1 AND (coalesce(h2.data_criacao, '-infinity'), h2.id_historico_ocorrencia) > "
        "  (coalesce(h.data_criacao, '-infinity'), h.id_historico_ocorrencia)) "
        "FROM erp_fin.historico_ocorrencia h LEFT JOIN erp_fin.ocorrencia_pagar o ON o.id_ocorrencia_pagar = h.id_ocorrencia_pagar "
        "WHERE h.id_historico_ocorrencia = :ID"));
    q.ParamByName("U")->SetAsString(UsuarioAtual().trimmed().toUpper());
    q.ParamByName("ID")->SetAsLargeInt(id);
    q.Open();
    if (q.IsEmpty())
        return;
    if (q.Fields[0]->AsInteger() == 0) {
        MessageDlg(QStringLiteral("Usuário não possui permissão para excluir a Ocorrência !"), mtInformation, {mbOK});
        Abort();
    }
    if (q.Fields[1]->AsInteger() == 0) {
        MessageDlg(QStringLiteral("Operação não permitida! Usuário: \"%1\", não tem permissão na Ocorrência à pagar.  "
                                  "Por favor, verifique!").arg(UsuarioAtual()),
                   mtError, {mbOK});
        Abort();
    }
    if (q.Fields[2]->AsBoolean()) {
        MessageDlg(QStringLiteral("Operação não Permitida. A Ocorrência foi gerada automaticamente conforme Regra de "
                                  "Vencimento em dias Fixo. Por favor verifique."), mtError, {mbOK});
        Abort();
    }
    if (q.Fields[3]->AsBoolean()) {
        MessageDlg(QStringLiteral("Exclusão Não Permitida! As instruções que estão configuradas para atualizar dados do "
                                  "titulo devem ser excluídas de acordo com a ordem de criação das mesmas, a última "
                                  "criada deverá ser a primeira a ser excluída."), mtError, {mbOK});
        Abort();
    }
}
