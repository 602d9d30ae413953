#include "U_Titulo_Pagar_Detalhe_Custo.h"

#include "DBCtrls.h"
#include "Dialogs.h"
#include "Exceptions.h"
#include "Format.h"
#include "StdCtrls.h"
#include "TDataSource.h"
#include "TField.h"
#include "TQuery.h"
#include "Buttons.h"
#include "U_ERP_Consultas.h"
#include "U_ERP_Sessao.h"
#include "U_PesquisaGlobal.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>

namespace {

QVariant PrimeiroCusto(const QString &sql, const QList<std::pair<QString, QVariant>> &params)
{
    TQuery q;
    q.SQL.SetText(sql);
    for (const auto &[nome, valor] : params)
        q.ParamByName(nome)->SetAsVariant(valor);
    q.Open();
    return q.IsEmpty() ? QVariant() : q.Fields[0]->AsVariant();
}

// An employee row of the session user granted the object in hand (oc.codigo_objeto_custo).
const char *const kObjetoDoUsuario =
    "EXISTS (SELECT 1 FROM erp_ger.objeto_custo_funcionario ocf "
    "JOIN erp_rh.funcionario f ON f.codigo_funcionario = ocf.codigo_funcionario AND upper(f.username) = :U "
    "WHERE ocf.codigo_objeto_custo = oc.codigo_objeto_custo)";

// The destinations a user may post to: active financial commitments of an expense or
// non-operating group; under the unified chart those whose account is a leaf account of the
// company or of the company it is a branch of, otherwise those of the company with an object
// granted to the user. :CODIGO = 0 lists them all (the lookup).
QString SqlDestinos(bool unificado)
{
    QString sql = QStringLiteral(
        "SELECT /*PRG #4046*/ e.descricao AS \"Descrição\", e.codigo_empenho AS \"%1\" FROM erp_ger.empenho e "
        "JOIN erp_ger.grupo_empenho g ON g.codigo_grupo_empenho = e.codigo_grupo_empenho "
        "WHERE e.ativo = 1 AND e.tipo_empenho_financeiro = 1 AND g.tipo IN ('D', 'I') "
        "AND (:CODIGO = 0 OR e.codigo_empenho = :CODIGO) AND ")
                      .arg(unificado ? QStringLiteral("Conta Contábil") : QStringLiteral("Código Empenho"));
    if (unificado)
        sql += QStringLiteral(
            "EXISTS (SELECT 1 FROM erp_fis.conta_contabil cc WHERE cc.conta = e.codigo_empenho "
            "AND (cc.codigo_empresa = :E OR cc.codigo_empresa IN (SELECT fl.codigo_empresa_filial FROM erp_fis.filial fl "
            "WHERE fl.codigo_empresa = :E)) AND erp_fis.pkg_conta_contabil__possui_filhos(cc.codigo_conta_contabil) = 0)");
    else
        sql += QStringLiteral(
            "EXISTS (SELECT 1 FROM erp_ger.empenho_conta ec JOIN erp_ger.objeto_custo_funcionario ocf "
            "ON ocf.codigo_objeto_custo = ec.codigo_objeto_custo JOIN erp_rh.funcionario f "
            "ON f.codigo_funcionario = ocf.codigo_funcionario AND upper(f.username) = :U "
            "WHERE ec.codigo_empenho = e.codigo_empenho AND ec.codigo_empresa = :E)");
    return sql + QStringLiteral(" ORDER BY e.descricao");
}

// The cost objects valid for the row: active and granted to the user; under the unified chart,
// where its account has several objects, linked to that account; otherwise linked to the
// commitment for the company. :CODIGO = 0 lists them all (the lookup).
QString SqlObjetos(bool unificado)
{
    QString sql = QStringLiteral(
        "SELECT /*PRG #4046*/ oc.descricao AS \"Descrição\", oc.codigo_objeto_custo AS \"Código\" "
        "FROM erp_ger.objeto_custo oc WHERE oc.ativo = 1 AND (:CODIGO = 0 OR oc.codigo_objeto_custo = :CODIGO) AND ")
                      + QString::fromLatin1(kObjetoDoUsuario);
    if (unificado)
        sql += QStringLiteral(
            " AND (:VARIOS = 0 OR EXISTS (SELECT 1 FROM erp_fis.conta_contabil_objeto_custo o "
            "WHERE o.codigo_objeto_custo = oc.codigo_objeto_custo AND o.codigo_conta_contabil = :CONTA))");
    else
        sql += QStringLiteral(
            " AND EXISTS (SELECT 1 FROM erp_ger.empenho_conta ec WHERE ec.codigo_objeto_custo = oc.codigo_objeto_custo "
            "AND ec.codigo_empenho = :EMPENHO AND ec.codigo_empresa = :E)");
    return sql + QStringLiteral(" ORDER BY oc.descricao");
}

// The account of a code under the unified chart, for the company or the company it is a branch
// of: its key, whether it has a cost centre and how many objects are linked to it.
struct ContaContabil {
    qint64 chave = 0;
    bool centroCusto = false;
    int objetos = 0;
    QVariant unicoObjeto;
};

ContaContabil LeConta(qint64 conta, qint64 empresa)
{
    TQuery q;
    q.SQL.SetText(QStringLiteral(
        "/*PRG #4046*/ SELECT cc.codigo_conta_contabil, coalesce(cc.possui_centro_custo, 0), "
        "(SELECT count(*) FROM erp_fis.conta_contabil_objeto_custo o WHERE o.codigo_conta_contabil = cc.codigo_conta_contabil), "
        "(SELECT min(o.codigo_objeto_custo) FROM erp_fis.conta_contabil_objeto_custo o "
        "  WHERE o.codigo_conta_contabil = cc.codigo_conta_contabil) "
        "FROM erp_fis.conta_contabil cc WHERE cc.conta = :CONTA AND (cc.codigo_empresa = :E OR cc.codigo_empresa IN "
        "(SELECT f.codigo_empresa_filial FROM erp_fis.filial f WHERE f.codigo_empresa = :E)) "
        "ORDER BY cc.codigo_empresa = :E DESC LIMIT 1"));
    q.ParamByName("CONTA")->SetAsLargeInt(conta);
    q.ParamByName("E")->SetAsLargeInt(empresa);
    q.Open();
    ContaContabil c;
    if (q.IsEmpty())
        return c;
    c.chave = q.Fields[0]->AsLargeInt();
    c.centroCusto = q.Fields[1]->AsInteger() != 0;
    c.objetos = q.Fields[2]->AsInteger();
    if (c.objetos == 1)
        c.unicoObjeto = q.Fields[3]->AsVariant();
    return c;
}

}  // namespace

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
    // a code box with its lookup button and its description beside it
    auto comBusca = [&](const char *nome, const char *campo, const char *rotulo, const char *botao, const char *descricao,
                        TSpeedButton *&b, TLabel *&d) {
        auto *linha = new QWidget;
        auto *h = new QHBoxLayout(linha);
        h->setContentsMargins(0, 0, 0, 0);
        auto *e = new TDBEdit(linha, QString::fromLatin1(nome));
        e->SetDataSource(ds);
        e->SetDataField(QString::fromLatin1(campo));
        e->setMaximumWidth(110);
        h->addWidget(e);
        b = new TSpeedButton(linha, QString::fromLatin1(botao));
        b->SetCaption(QStringLiteral("..."));
        e->SetLookupButton(b);
        h->addWidget(b);
        d = new TLabel(linha, QString::fromLatin1(descricao));
        h->addWidget(d, 1);
        f->addRow(QString::fromUtf8(rotulo), linha);
        return e;
    };
    DBEdit_Valor = edit("DBEdit_Valor", "VALOR", "Valor");
    DBEdit_Empenho = comBusca("DBEdit_Empenho", "CODIGO_EMPENHO", "Empenho", "B_Empenho", "L_DescricaoEmpenho", B_Empenho,
                              L_DescricaoEmpenho);
    DBEdit_ObjetoCusto = comBusca("DBEdit_ObjetoCusto", "CODIGO_OBJETO_CUSTO", "Objeto Custo", "B_ObjetoCusto",
                                  "L_DescricaoObjeto", B_ObjetoCusto, L_DescricaoObjeto);
    DBEdit_Observacao = edit("DBEdit_Observacao", "OBSERVACAO", "Observaçâo");
    DBEdit_Historico = comBusca("DBEdit_Historico", "CODIGO_HISTORICO", "Histórico Contábil", "B_Historico",
                                "L_DescricaoHistorico", B_Historico, L_DescricaoHistorico);
    P_Historico = DBEdit_Historico->parentWidget();
    m_campos = f;
    DBEdit_Empenho->OnExit = [this](TObject *s) { DBEdit_EmpenhoExit(s); };
    DBEdit_ObjetoCusto->OnExit = [this](TObject *s) { DBEdit_ObjetoCustoExit(s); };
    DBEdit_Historico->OnExit = [this](TObject *s) { DBEdit_HistoricoExit(s); };
    B_Empenho->OnClick = [this](TObject *s) { B_EmpenhoClick(s); };
    B_ObjetoCusto->OnClick = [this](TObject *s) { B_ObjetoCustoClick(s); };
    B_Historico->OnClick = [this](TObject *s) { B_HistoricoClick(s); };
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

bool TF_Titulo_Pagar_Detalhe_Custo::Editando() const
{
    const TDataSet *d = DBEdit_Empenho->DataSource() ? DBEdit_Empenho->DataSource()->DataSet() : nullptr;
    return d && (d->State() == dsEdit || d->State() == dsInsert);
}

void TF_Titulo_Pagar_Detalhe_Custo::FormShow(TObject *Sender)
{
    TF_DetailGrid2::FormShow(Sender);
    m_unificado = RetornaConfiguracao(QStringLiteral("plano_contas_unificado")).toInt() == 1;
    if (auto *rotulo = qobject_cast<QLabel *>(m_campos->labelForField(DBEdit_Empenho->parentWidget())))
        rotulo->setText(m_unificado ? QStringLiteral("Conta Contábil") : QStringLiteral("Empenho"));
    const bool historico = PrimeiroCusto(QStringLiteral("SELECT valor_n FROM erp_fis.parametro_contabil WHERE nome = :N"),
                                         {{"N", QStringLiteral("p$_visualiza_historico_titulo_pagar")}})
                               .toInt() == 1;
    P_Historico->setVisible(historico);
    if (QWidget *rotulo = m_campos->labelForField(P_Historico))
        rotulo->setVisible(historico);
    // rows of an accounting origin keep their destination
    const TDataSet *d = DBEdit_Empenho->DataSource() ? DBEdit_Empenho->DataSource()->DataSet() : nullptr;
    const bool travado = d && d->FindField(QStringLiteral("ORIGEM")) && d->FindField(QStringLiteral("ORIGEM"))->AsString() == "A";
    for (QWidget *w : std::initializer_list<QWidget *>{DBEdit_Empenho, B_Empenho, DBEdit_ObjetoCusto, B_ObjetoCusto})
        w->setEnabled(!travado);
    // the descriptions of the row's own codes
    L_DescricaoEmpenho->SetCaption({});
    L_DescricaoObjeto->SetCaption({});
    L_DescricaoHistorico->SetCaption({});
    if (d && !DBEdit_Empenho->Text().trimmed().isEmpty()) {
        const QVariant descricao = PrimeiroCusto(QStringLiteral("SELECT descricao FROM erp_ger.empenho WHERE codigo_empenho = :C"),
                                                 {{"C", DBEdit_Empenho->Text().trimmed().toLongLong()}});
        if (!descricao.isNull())
            L_DescricaoEmpenho->SetCaption(QStringLiteral("(%1) %2").arg(DBEdit_Empenho->Text().trimmed(), descricao.toString()));
    }
    if (d && !DBEdit_ObjetoCusto->Text().trimmed().isEmpty())
        L_DescricaoObjeto->SetCaption(PrimeiroCusto(QStringLiteral("SELECT descricao FROM erp_ger.objeto_custo WHERE codigo_objeto_custo = :C"),
                                                    {{"C", DBEdit_ObjetoCusto->Text().trimmed().toLongLong()}}).toString());
    if (d && !DBEdit_Historico->Text().trimmed().isEmpty())
        DBEdit_HistoricoExit(DBEdit_Historico);
    AtualizaTotais();
}

void TF_Titulo_Pagar_Detalhe_Custo::DBEdit_EmpenhoExit(TObject *)
{
    const QString codigo = DBEdit_Empenho->Text().trimmed();
    if (!Editando() || !DBEdit_Empenho->isEnabled() || codigo.isEmpty())
        return;
    TDataSet *d = DBEdit_Empenho->DataSource()->DataSet();
    TQuery q;
    q.SQL.SetText(SqlDestinos(m_unificado));
    q.ParamByName("CODIGO")->SetAsLargeInt(codigo.toLongLong());
    q.ParamByName("E")->SetAsLargeInt(Empresa);
    if (!m_unificado)
        q.ParamByName("U")->SetAsString(UsuarioAtual().trimmed().toUpper());
    q.Open();
    if (q.IsEmpty()) {
        MessageDlg(m_unificado
                       ? QStringLiteral("Esta conta contábil pode não estar cadastrada, pode não estar ativa ou não estar marcada "
                                        "como visível para o módulo financeiro! Verifique o cadastro de Conta Contábil!")
                       : QStringLiteral("Este empenho pode não estar cadastrado ou então não permitido para o usuário, pode não "
                                        "estar ativo ou não ser um empenho financeiro! Verifique no cadastro de empenho!"),
                   mtWarning, {mbOK});
        L_DescricaoEmpenho->SetCaption({});
        Abort();
    }
    L_DescricaoEmpenho->SetCaption(QStringLiteral("(%1) %2").arg(codigo, q.Fields[0]->AsString()));
    if (!m_unificado)
        return;
    // the account's objects: one is taken and locked, none without a cost centre clears the box
    const ContaContabil conta = LeConta(codigo.toLongLong(), Empresa);
    const bool origemContabil = d->FindField(QStringLiteral("ORIGEM")) && d->FieldByName(QStringLiteral("ORIGEM"))->AsString() == "A";
    if (conta.chave != 0 && conta.centroCusto && conta.objetos == 1) {
        d->FieldByName(QStringLiteral("CODIGO_OBJETO_CUSTO"))->SetAsVariant(conta.unicoObjeto);
        L_DescricaoObjeto->SetCaption(PrimeiroCusto(QStringLiteral("SELECT descricao FROM erp_ger.objeto_custo WHERE codigo_objeto_custo = :C"),
                                                    {{"C", conta.unicoObjeto}}).toString());
        DBEdit_ObjetoCusto->SetReadOnly(true);
        B_ObjetoCusto->setEnabled(false);
    } else if (conta.chave != 0 && !conta.centroCusto) {
        d->FieldByName(QStringLiteral("CODIGO_OBJETO_CUSTO"))->Clear();
        L_DescricaoObjeto->SetCaption({});
        DBEdit_ObjetoCusto->SetReadOnly(true);
        B_ObjetoCusto->setEnabled(false);
    } else if (!origemContabil) {
        DBEdit_ObjetoCusto->SetReadOnly(false);
        B_ObjetoCusto->setEnabled(true);
    }
}

void TF_Titulo_Pagar_Detalhe_Custo::DBEdit_ObjetoCustoExit(TObject *)
{
    const QString codigo = DBEdit_ObjetoCusto->Text().trimmed();
    if (!Editando() || !DBEdit_ObjetoCusto->isEnabled() || DBEdit_ObjetoCusto->ReadOnly() || codigo.isEmpty())
        return;
    const qint64 empenho = DBEdit_Empenho->Text().trimmed().toLongLong();
    TQuery q;
    q.SQL.SetText(SqlObjetos(m_unificado));
    q.ParamByName("CODIGO")->SetAsLargeInt(codigo.toLongLong());
    q.ParamByName("U")->SetAsString(UsuarioAtual().trimmed().toUpper());
    if (m_unificado) {
        const ContaContabil conta = LeConta(empenho, Empresa);
        q.ParamByName("VARIOS")->SetAsInteger(conta.objetos > 1 ? 1 : 0);
        q.ParamByName("CONTA")->SetAsLargeInt(conta.chave);
    } else {
        q.ParamByName("EMPENHO")->SetAsLargeInt(empenho);
        q.ParamByName("E")->SetAsLargeInt(Empresa);
    }
    q.Open();
    if (q.IsEmpty()) {
        MessageDlg(m_unificado
                       ? QStringLiteral("Este objeto de custo pode não estar cadastrado ou então não permitido para o usuário, "
                                        "pode não estar ativo ou não pertencer a esta conta contábil! Verifique no cadastro de "
                                        "Conta Contábil!")
                       : QStringLiteral("Este objeto de custo pode não estar cadastrado ou então não permitido para o usuário, "
                                        "pode não estar ativo ou não pertencer a este empenho! Verifique no cadastro de empenho!"),
                   mtWarning, {mbOK});
        L_DescricaoObjeto->SetCaption({});
        Abort();
    }
    L_DescricaoObjeto->SetCaption(q.Fields[0]->AsString());
}

void TF_Titulo_Pagar_Detalhe_Custo::DBEdit_HistoricoExit(TObject *)
{
    const QString codigo = DBEdit_Historico->Text().trimmed();
    L_DescricaoHistorico->SetCaption(
        codigo.isEmpty() ? QString()
                         : PrimeiroCusto(QStringLiteral("SELECT descricao FROM erp_fis.historico WHERE codigo_historico = :C"),
                                         {{"C", codigo.toLongLong()}}).toString());
}

void TF_Titulo_Pagar_Detalhe_Custo::B_EmpenhoClick(TObject *)
{
    if (!Editando())
        return;
    DBEdit_Empenho->SetFocus();
    CriaPesquisasGlobais();
    F_PesquisaGlobal->Query->Close();
    F_PesquisaGlobal->Query->SQL.SetText(SqlDestinos(m_unificado));
    F_PesquisaGlobal->Query->ParamByName("CODIGO")->SetAsLargeInt(0);
    F_PesquisaGlobal->Query->ParamByName("E")->SetAsLargeInt(Empresa);
    if (!m_unificado)
        F_PesquisaGlobal->Query->ParamByName("U")->SetAsString(UsuarioAtual().trimmed().toUpper());
    F_PesquisaGlobal->ResultField = 2;
    F_PesquisaGlobal->WordSearch = false;
    const QVariant codigo = F_PesquisaGlobal->Open();
    if (codigo.isNull())
        return;
    DBEdit_Empenho->DataSource()->DataSet()->FieldByName(QStringLiteral("CODIGO_EMPENHO"))->SetAsVariant(codigo);
    DBEdit_EmpenhoExit(DBEdit_Empenho);
}

void TF_Titulo_Pagar_Detalhe_Custo::B_ObjetoCustoClick(TObject *)
{
    if (!Editando())
        return;
    DBEdit_ObjetoCusto->SetFocus();
    const qint64 empenho = DBEdit_Empenho->Text().trimmed().toLongLong();
    CriaPesquisasGlobais();
    F_PesquisaGlobal->Query->Close();
    F_PesquisaGlobal->Query->SQL.SetText(SqlObjetos(m_unificado));
    F_PesquisaGlobal->Query->ParamByName("CODIGO")->SetAsLargeInt(0);
    F_PesquisaGlobal->Query->ParamByName("U")->SetAsString(UsuarioAtual().trimmed().toUpper());
    if (m_unificado) {
        const ContaContabil conta = LeConta(empenho, Empresa);
        F_PesquisaGlobal->Query->ParamByName("VARIOS")->SetAsInteger(conta.objetos > 1 ? 1 : 0);
        F_PesquisaGlobal->Query->ParamByName("CONTA")->SetAsLargeInt(conta.chave);
    } else {
        F_PesquisaGlobal->Query->ParamByName("EMPENHO")->SetAsLargeInt(empenho);
        F_PesquisaGlobal->Query->ParamByName("E")->SetAsLargeInt(Empresa);
    }
    F_PesquisaGlobal->ResultField = 2;
    F_PesquisaGlobal->WordSearch = false;
    const QVariant codigo = F_PesquisaGlobal->Open();
    if (codigo.isNull())
        return;
    DBEdit_ObjetoCusto->DataSource()->DataSet()->FieldByName(QStringLiteral("CODIGO_OBJETO_CUSTO"))->SetAsVariant(codigo);
    DBEdit_ObjetoCustoExit(DBEdit_ObjetoCusto);
}

void TF_Titulo_Pagar_Detalhe_Custo::B_HistoricoClick(TObject *)
{
    if (!Editando())
        return;
    DBEdit_Historico->SetFocus();
    CriaPesquisasGlobais();
    F_PesquisaGlobal->Query->Close();
    F_PesquisaGlobal->Query->SQL.SetText(QStringLiteral(
        "SELECT /*PRG #6101*/ codigo_historico AS \"Código\", descricao AS \"Descrição\" FROM erp_fis.historico "
        "ORDER BY descricao"));
    F_PesquisaGlobal->ResultField = 1;
    F_PesquisaGlobal->WordSearch = false;
    const QVariant codigo = F_PesquisaGlobal->Open();
    if (codigo.isNull())
        return;
    TDataSet *d = DBEdit_Historico->DataSource()->DataSet();
    d->FieldByName(QStringLiteral("CODIGO_HISTORICO"))->SetAsVariant(codigo);
    d->FieldByName(QStringLiteral("ID_HISTORICO"))
        ->SetAsVariant(PrimeiroCusto(QStringLiteral("SELECT id_historico FROM erp_fis.historico WHERE codigo_historico = :C"),
                                     {{"C", codigo}}));
    DBEdit_HistoricoExit(DBEdit_Historico);
}
