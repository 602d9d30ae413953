#include "U_Titulo_Receber_Novo_Detalhe_Instrucao.h"

#include "Buttons.h"
#include "DBCtrls.h"
#include "Dialogs.h"
#include "Exceptions.h"
#include "StdCtrls.h"
#include "Strings.h"
#include "TDataSource.h"
#include "TField.h"
#include "TQuery.h"
#include "U_ERP_Consultas.h"
#include "U_ERP_Sessao.h"
#include "U_PesquisaGlobal.h"
#include "U_Titulo_Receber_Novo.h"
#include "U_Titulo_Receber_Novo_Detalhe.h"

#include <QFormLayout>

namespace {
TField *F(TDataSet *t, const char *nome) { return t->FieldByName(QString::fromLatin1(nome)); }
}

TF_Titulo_Receber_Novo_Detalhe_Instrucao::TF_Titulo_Receber_Novo_Detalhe_Instrucao(
    QObject *AOwner, TF_Titulo_Receber_Novo_Detalhe *editor)
    : TF_DetailGrid2(AOwner), Editor(editor)
{
    SetName(QStringLiteral("F_Titulo_Receber_Novo_Detalhe_Instrucao"));
    SetCaption(QStringLiteral("Detalhes Instrução"));
    TDataSource *ds = editor->DSQ_Instrucao_Titulo;
    auto *painel = new QWidget(this);
    auto *f = new QFormLayout(painel);
    auto edit = [&](const char *nome, const char *campo) {
        auto *e = new TDBEdit(painel, QString::fromLatin1(nome));
        e->SetDataSource(ds);
        e->SetDataField(QString::fromLatin1(campo));
        return e;
    };
    DBEdit_Data = edit("DBEdit_Data", "DATA");
    f->addRow(QStringLiteral("Data"), DBEdit_Data);
    DBEdit_Codigo = edit("DBEdit_Codigo", "CODIGO_INSTRUCAO_COBRANCA");
    SB_Instrucao = new TSpeedButton(painel, QStringLiteral("SB_Instrucao"), QStringLiteral("..."));
    DBEdit_Codigo->SetLookupButton(SB_Instrucao);
    f->addRow(QStringLiteral("Instrução"), DBEdit_Codigo);
    f->addRow(QString(), SB_Instrucao);
    DBText_Descricao = new TDBText(painel, QStringLiteral("DBText_Descricao"));
    DBText_Descricao->SetDataSource(ds);
    DBText_Descricao->SetDataField(QStringLiteral("DESCRICAO"));
    f->addRow(QString(), DBText_Descricao);
    DBEdit_Complemento = edit("DBEdit_Complemento", "COMPLEMENTO");
    f->addRow(QStringLiteral("Complemento"), DBEdit_Complemento);
    DBMemo_Observacao = new TDBMemo(painel, QStringLiteral("DBMemo_Observacao"));
    DBMemo_Observacao->SetDataSource(ds);
    DBMemo_Observacao->SetDataField(QStringLiteral("OBSERVACAO"));
    DBMemo_Observacao->SetMaxLength(1024);
    f->addRow(QStringLiteral("Observação"), DBMemo_Observacao);
    ClientLayout()->addWidget(painel, 1);
    FirstTabField = DBEdit_Data;
    DBEdit_Codigo->OnExit = Handler(this, &TF_Titulo_Receber_Novo_Detalhe_Instrucao::CodigoExit);
    SB_Instrucao->OnClick = Handler(this, &TF_Titulo_Receber_Novo_Detalhe_Instrucao::SB_InstrucaoClick);
    TQuery *q = editor->Q_Instrucao;
    q->OnNewRecord = [this](TDataSet *d) {
        F(d, "SEQUENCIAL_INSTRUCAO_RECEBER")->SetAsLargeInt(ProximoSequencial(QStringLiteral("erp_fin.sq_instrucao_titulo")));
        F(d, "SEQUENCIAL_TITULO_RECEBER")->SetAsVariant(F(Editor->Lista->Q_Titulo_Receber, "CHAVE")->Value());
        F(d, "USUARIO")->SetAsLargeInt(CodigoUsuarioAtual());
        F(d, "USERNAME")->SetAsString(UsuarioAtual());
        const TDateTime agora = DataHoraServidor();
        F(d, "DATA")->SetAsDateTime(agora);
        F(d, "DATA_CRIACAO")->SetAsDateTime(agora);
    };
    q->BeforePost = [this](TDataSet *d) { AntesDeGravar(d); };
    q->BeforeDelete = [this](TDataSet *d) { AntesDeExcluir(d); };
}

void TF_Titulo_Receber_Novo_Detalhe_Instrucao::Novo()
{
    MainTable->Append();
}

void TF_Titulo_Receber_Novo_Detalhe_Instrucao::FormShow(TObject *Sender)
{
    TF_DetailGrid2::FormShow(Sender);
    const bool novo = MainTable->State() == dsInsert;
    for (QWidget *w : std::initializer_list<QWidget *>{DBEdit_Data, DBEdit_Codigo, DBEdit_Complemento, DBText_Descricao, SB_Instrucao})
        w->setEnabled(novo);
    TDataSet *titulo = Editor->Lista->Q_Titulo_Receber;
    if (titulo->State() == dsInsert) {
        F(MainTable, "DATA")->SetAsDateTime(DateOf(DataHoraServidor()));
        DBEdit_Data->SetEnabled(false);
    } else if (titulo->State() == dsEdit) {
        DBEdit_Data->SetEnabled(false);
    }
    if (DBEdit_Codigo->CanFocus())
        DBEdit_Codigo->setFocus();
}

void TF_Titulo_Receber_Novo_Detalhe_Instrucao::CodigoExit(TObject *)
{
    TDataSet *d = MainTable;
    if (!d || (d->State() != dsInsert && d->State() != dsEdit))
        return;
    if (DBEdit_Codigo->Text().isEmpty()) {
        F(d, "COMPLEMENTO")->SetAsVariant(QVariant());
        return;
    }
    TQuery q;
    q.SQL.SetText(QStringLiteral(
        "SELECT descricao, complemento, tipo_complemento,"
        "       erp_fin.pkg_instrucao_cobranca__permissao_usuario(codigo_instrucao_cobranca) AS permissao"
        "  FROM erp_fin.instrucao_cobranca WHERE codigo_instrucao_cobranca = :C AND visivel_titulo_receber = 1"));
    q.ParamByName(QStringLiteral("C"))->SetAsString(DBEdit_Codigo->Text());
    q.Open();
    if (q.IsEmpty()) {
        MessageDlg(QStringLiteral("A instrução de cobrança informada não é válida."), mtError, {mbOK});
        Abort();
    }
    if (F(&q, "PERMISSAO")->AsInteger() == 0) {
        MessageDlg(QStringLiteral("Operação não permitida! Usuário: \"") + UsuarioAtual()
                       + QStringLiteral("\", não tem permissão na instrução de cobrança: \"") + F(&q, "DESCRICAO")->AsString()
                       + QStringLiteral("\".  Por favor, verifique"),
                   mtInformation, {mbOK});
        Abort();
    }
    if (F(&q, "COMPLEMENTO")->AsInteger() == 1) {
        DBEdit_Complemento->SetEnabled(true);
        DBEdit_Complemento->SetColor(clWindow);
        DBEdit_Complemento->SetReadOnly(false);
        const QString tipo = F(&q, "TIPO_COMPLEMENTO")->AsString();
        DBEdit_Complemento->setInputMask(tipo == QLatin1String("D") ? QStringLiteral("99/99/0000") : QString());
        if (tipo == QLatin1String("V")) {
            F(d, "COMPLEMENTO")->SetAsString(QStringLiteral("."));
            DBEdit_Complemento->SetReadOnly(true);
        }
    } else {
        DBEdit_Complemento->setInputMask(QString());
        F(d, "COMPLEMENTO")->SetAsString(QStringLiteral("."));
        DBEdit_Complemento->SetEnabled(false);
        DBEdit_Complemento->SetColor(clMenu);
    }
    F(d, "DESCRICAO")->SetAsVariant(F(&q, "DESCRICAO")->Value());
}

void TF_Titulo_Receber_Novo_Detalhe_Instrucao::SB_InstrucaoClick(TObject *)
{
    DBEdit_Codigo->SetFocus();
    if (!F_PesquisaGlobal)
        return;
    F_PesquisaGlobal->Query->Close();
    F_PesquisaGlobal->Query->SQL.SetText(QStringLiteral(
        "SELECT descricao AS \"Descrição\", codigo_instrucao_cobranca AS \"Código\" FROM erp_fin.instrucao_cobranca"
        " WHERE upper(descricao) LIKE :WordSearch AND visivel_titulo_receber = 1"
        "   AND erp_fin.pkg_instrucao_cobranca__permissao_usuario(codigo_instrucao_cobranca) = 1"));
    F_PesquisaGlobal->ResultField = 2;
    F_PesquisaGlobal->WordSearch = true;
    const QVariant r = F_PesquisaGlobal->Open();
    if (r.isNull() || !r.isValid())
        return;
    F(MainTable, "CODIGO_INSTRUCAO_COBRANCA")->SetAsVariant(r);
    CodigoExit(DBEdit_Codigo);
}

void TF_Titulo_Receber_Novo_Detalhe_Instrucao::AntesDeGravar(TDataSet *d)
{
    if (F(d, "CODIGO_INSTRUCAO_COBRANCA")->IsNull()) {
        MessageDlg(QStringLiteral("É necessário informar uma instrução de cobrança! Por Favor verifique! ."), mtError, {mbOK});
        if (DBEdit_Codigo->CanFocus())
            DBEdit_Codigo->setFocus();
        Abort();
    }
    TQuery q;
    q.SQL.SetText(QStringLiteral("SELECT descricao, campo_modificacao,"
                                 " erp_fin.pkg_instrucao_cobranca__permissao_usuario(codigo_instrucao_cobranca) AS permissao"
                                 " FROM erp_fin.instrucao_cobranca WHERE codigo_instrucao_cobranca = :C"));
    q.ParamByName(QStringLiteral("C"))->SetAsVariant(F(d, "CODIGO_INSTRUCAO_COBRANCA")->Value());
    q.Open();
    if (q.IsEmpty() || F(&q, "PERMISSAO")->AsInteger() == 0) {
        MessageDlg(QStringLiteral("Operação não permitida! Usuário: \"") + UsuarioAtual()
                       + QStringLiteral("\", não tem permissão na instrução de cobrança: \"")
                       + (q.IsEmpty() ? QString() : F(&q, "DESCRICAO")->AsString()) + QStringLiteral("\".  Por favor, verifique"),
                   mtInformation, {mbOK});
        Abort();
    }
    if (F(&q, "CAMPO_MODIFICACAO")->AsString() == QLatin1String("I")) {
        MessageBox(QStringLiteral("ATENÇÃO: Instrução que altera a espécie de cobrança do titulo deverá ser cadastrada a "
                                  "partir do programa específico para inclusão de instruções -> \"Cadastro de Instruções\""),
                   QStringLiteral(".:: Atenção ::."), MB_OK | MB_ICONINFORMATION);
        Abort();
    }
    F(d, "OBSERVACAO_MOSTRAR")->SetAsVariant(F(d, "OBSERVACAO")->Value());
    if (!F(d, "ID_BOLETIM_OCORRENCIA_DEV")->IsNull()) {
        MessageDlg(QStringLiteral("Esta instrução foi gerada através da uma devolução financeira, utilize este programa "
                                  "(Devolução Financeira) para efetuar a manutenção da instrução."),
                   mtError, {mbOK});
        Abort();
    }
    if (DBEdit_Complemento->CanFocus() && !DBEdit_Complemento->ReadOnly() && Trim(F(d, "COMPLEMENTO")->AsString()).isEmpty()) {
        MessageDlg(QStringLiteral("É necessário preencher o complemento para esta instrução! Por Favor verifique! ."), mtError, {mbOK});
        Abort();
    }
}

void TF_Titulo_Receber_Novo_Detalhe_Instrucao::AntesDeExcluir(TDataSet *d)
{
    TQuery q;
    q.SQL.SetText(QStringLiteral(
        "SELECT (SELECT atualiza_titulo FROM erp_fin.instrucao_cobranca WHERE codigo_instrucao_cobranca = :C) AS atualiza,"
        "       (SELECT max(it.data_criacao) FROM erp_fin.instrucao_titulo it JOIN erp_fin.instrucao_cobranca ic"
        "           ON ic.codigo_instrucao_cobranca = it.codigo_instrucao_cobranca"
        "         WHERE it.sequencial_titulo_receber = :T AND ic.atualiza_titulo = 1) AS ultima"));
    q.ParamByName(QStringLiteral("C"))->SetAsVariant(F(d, "CODIGO_INSTRUCAO_COBRANCA")->Value());
    q.ParamByName(QStringLiteral("T"))->SetAsVariant(F(d, "SEQUENCIAL_TITULO_RECEBER")->Value());
    q.Open();
    if (F(&q, "ATUALIZA")->AsInteger() == 1 && !F(&q, "ULTIMA")->IsNull()
        && F(&q, "ULTIMA")->AsDateTime() != F(d, "DATA_CRIACAO")->AsDateTime()) {
        MessageDlg(QStringLiteral("Exclusão Não Permitida! As instruções que estão configuradas para atualizar dados do titulo "
                                  "devem ser excluídas de acordo com a ordem de criação das mesmas, a última criada deverá ser "
                                  "a primeira a ser excluída."),
                   mtError, {mbOK});
        Abort();
    }
    if (!F(d, "ID_BOLETIM_OCORRENCIA_DEV")->IsNull()) {
        MessageDlg(QStringLiteral("Esta instrução foi gerada através da uma devolução financeira, utilize este programa "
                                  "(Devolução Financeira) para efetuar a manutenção da instrução."),
                   mtError, {mbOK});
        Abort();
    }
}
