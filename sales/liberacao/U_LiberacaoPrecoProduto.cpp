#include "U_LiberacaoPrecoProduto.h"

#include "Buttons.h"
#include "ComCtrls.h"
#include "DBCtrls.h"
#include "DBGrids.h"
#include "DateTime.h"
#include "Dialogs.h"
#include "Exceptions.h"
#include "ExtCtrls.h"
#include "Format.h"
#include "Forms.h"
#include "Handlers.h"
#include "Rotinas.h"
#include "StdCtrls.h"
#include "TDataSource.h"
#include "TDatabase.h"
#include "TField.h"
#include "TQuery.h"
#include "ToolEdit.h"
#include "U_ERP_Consultas.h"
#include "U_ERP_Sessao.h"
#include "U_LiberacaoPreco.h"
#include "U_PesquisaGlobal5.h"

#include <QGridLayout>
#include <QHBoxLayout>

TF_LiberacaoPrecoProduto *F_LiberacaoPrecoProduto = nullptr;
TF_LiberacaoPrecoProdutoPadrao *F_LiberacaoPrecoProdutoPadrao = nullptr;

namespace {

QString U(const char *utf8) { return QString::fromUtf8(utf8); }

using Parametros = QList<QPair<QString, QVariant>>;

// The releases of the header: company, agent, client, table, condition (NULL stored = 0) and a
// validity range holding both dates.
const char *const FiltroLiberacao =
    "l.codigo_empresa = :EMPRESA::bigint AND l.codigo_representante = :REPRESENTANTE::bigint"
    " AND l.codigo_cliente = :CLIENTE::bigint AND l.sequencial_tabela_preco = :TABELA::bigint"
    " AND coalesce(l.sequencial_condicao_pagamento, 0) = :CONDICAO::bigint"
    " AND :DATA1::date BETWEEN l.data_vencimento AND coalesce(l.data_vencimento_final, l.data_vencimento)"
    " AND :DATA2::date BETWEEN l.data_vencimento AND coalesce(l.data_vencimento_final, l.data_vencimento)";

QString SqlProdutos()
{
    const QString filtro = QString::fromLatin1(FiltroLiberacao);
    const QString agrupado = QStringLiteral(
        "SELECT %1 AS padrao, p.codigo_produto, p.nome AS descricao, l.sequencial_produto,"
        "       min(l.preco_anterior) AS preco_anterior, min(l.preco_liberado) AS preco_liberado,"
        "       max(l.altera_comissao) AS altera_comissao, max(l.comissao) AS comissao,"
        "       max(l.peso_minimo_liberacao) AS peso_minimo_liberacao, coalesce(l.venda_liberada, 0) AS venda_liberada"
        "  FROM erp_ven.liberacao_preco l JOIN erp_ven.produto p ON p.sequencial_produto = l.sequencial_produto"
        " WHERE %2 AND %3 EXISTS (SELECT 1 FROM erp_ven.liberacao_preco_produto pp WHERE pp.sequencial_produto = l.sequencial_produto)"
        " GROUP BY p.codigo_produto, p.nome, l.sequencial_produto, l.sequencial_condicao_pagamento, coalesce(l.venda_liberada, 0)");
    return QStringLiteral("SELECT * FROM (/*PRG #6575*/ ") + agrupado.arg(QStringLiteral("1"), filtro, QString())
           + QStringLiteral(
                 " UNION ALL "
                 "SELECT 1, p.codigo_produto, p.nome, p.sequencial_produto,"
                 "       erp_ven.pkg_tabela_preco__preco_minimo(:TABELA::bigint, p.sequencial_produto::bigint, :EMPRESA::bigint,"
                 "         :CLIENTE::bigint, :CONDICAO::bigint, :DATA1::date, p.sequencial_linha::bigint,"
                 "         (SELECT c.sequencial_regiao_venda FROM erp_fin.cliente c WHERE c.codigo_cliente = :CLIENTE::bigint)::bigint,"
                 "         :REPRESENTANTE::bigint),"
                 "       0, 0, 0, 0, 0"
                 "  FROM erp_ven.liberacao_preco_produto pp JOIN erp_ven.produto p ON p.sequencial_produto = pp.sequencial_produto"
                 " WHERE NOT EXISTS (SELECT 1 FROM erp_ven.liberacao_preco l WHERE l.sequencial_produto = pp.sequencial_produto AND ")
           + filtro + QStringLiteral(") UNION ALL ") + agrupado.arg(QStringLiteral("0"), filtro, QStringLiteral("NOT"))
           + QStringLiteral(") x ORDER BY nullif(left(erp.so_numero(x.codigo_produto), 50), '')::numeric, x.codigo_produto");
}

}  // namespace

TF_LiberacaoPrecoProduto::TF_LiberacaoPrecoProduto(QObject *AOwner) : TF_Single_Form5(AOwner)
{
    SetName(QStringLiteral("F_LiberacaoPrecoProduto"));
    SetCaption(U("Planilha de Liberação"));

    b_execute = new TSpeedButton(ToolBar1, QStringLiteral("b_execute"), QStringLiteral("Execute"));
    B_Adiciona = new TSpeedButton(ToolBar1, QStringLiteral("B_Adiciona"), QStringLiteral("&Incluir"));
    B_Exclui = new TSpeedButton(ToolBar1, QStringLiteral("B_Exclui"), QStringLiteral("&Excluir"));
    b_produtos = new TSpeedButton(ToolBar1, QStringLiteral("b_produtos"), U("&Produtos Padrão"));
    b_execute->OnClick = Handler(this, &TF_LiberacaoPrecoProduto::b_executeClick);
    B_Adiciona->OnClick = Handler(this, &TF_LiberacaoPrecoProduto::B_AdicionaClick);
    B_Exclui->OnClick = Handler(this, &TF_LiberacaoPrecoProduto::B_ExcluiClick);
    b_produtos->OnClick = Handler(this, &TF_LiberacaoPrecoProduto::b_produtosClick);

    QEmpresa = new TQuery(QStringLiteral("QEmpresa"));
    QEmpresa->SQL.SetText(QStringLiteral(
        "SELECT * FROM (SELECT codigo_empresa, '(' || erp.codigo_empresa_texto(codigo_empresa) || ') ' || razao_social AS razao_social"
        "  FROM erp_fis.empresa WHERE erp.permissao_empresa(codigo_empresa) = 1"
        " UNION ALL SELECT 0, '<Todas>') e ORDER BY 2"));
    DS_Empresa = new TDataSource(QEmpresa);

    auto *cabecalho = new TPanel(this, QStringLiteral("pnlCabecalho"));
    auto *g = new QGridLayout(cabecalho);
    dblEmpresa = new TDBLookupComboBox(cabecalho, QStringLiteral("dblEmpresa"));
    dblEmpresa->SetListSource(DS_Empresa);
    dblEmpresa->SetKeyField(QStringLiteral("CODIGO_EMPRESA"));
    dblEmpresa->SetListField(QStringLiteral("RAZAO_SOCIAL"));
    dblEmpresa->OnClick = [this](TObject *s) { b_executeClick(s); };
    g->addWidget(new TLabel(cabecalho, {}, QStringLiteral("Empresa")), 0, 0);
    g->addWidget(dblEmpresa, 0, 1, 1, 3);
    AdrockDateTimeEdit1 = new TDateEdit(cabecalho, QStringLiteral("AdrockDateTimeEdit1"));
    AdrockDateTimeEdit2 = new TDateEdit(cabecalho, QStringLiteral("AdrockDateTimeEdit2"));
    AdrockDateTimeEdit2->OnExit = [this](TObject *s) { b_executeClick(s); };
    g->addWidget(new TLabel(cabecalho, {}, QStringLiteral("Data")), 1, 0);
    g->addWidget(AdrockDateTimeEdit1, 1, 1);
    g->addWidget(AdrockDateTimeEdit2, 1, 2);
    int linha = 2;
    auto campo = [&](const QString &titulo, const char *edit, const char *botao, const char *rotulo, TEdit *&e, TSpeedButton *&b,
                     TLabel *&l) {
        e = new TEdit(cabecalho, QString::fromLatin1(edit));
        b = new TSpeedButton(cabecalho, QString::fromLatin1(botao), QStringLiteral("..."));
        l = new TLabel(cabecalho, QString::fromLatin1(rotulo));
        g->addWidget(new TLabel(cabecalho, {}, titulo), linha, 0);
        g->addWidget(e, linha, 1);
        g->addWidget(b, linha, 2);
        g->addWidget(l, linha++, 3);
        e->OnKeyDown = [b](TObject *, WORD &Key, TShiftState) {
            if (Key == 114 && b->Enabled())
                b->Click();
        };
    };
    campo(QStringLiteral("Representante"), "NumEdit1", "SpeedButton2", "Label2", NumEdit1, SpeedButton2, Label2);
    campo(QStringLiteral("Cliente"), "NumEdit2", "SpeedButton8", "Label5", NumEdit2, SpeedButton8, Label5);
    campo(U("Tabela Preço"), "NumEdit3", "SpeedButton3", "Label6", NumEdit3, SpeedButton3, Label6);
    campo(U("Condição Pagamento"), "NumEdit4", "SpeedButton4", "Label9", NumEdit4, SpeedButton4, Label9);
    CheckBox1 = new TCheckBox(cabecalho, QStringLiteral("CheckBox1"), QStringLiteral("Rede"));
    CheckBox1->OnClick = Handler(this, &TF_LiberacaoPrecoProduto::CheckBox1Click);
    g->addWidget(CheckBox1, linha, 1);
    ClientLayout()->addWidget(cabecalho);
    NumEdit1->OnExit = Handler(this, &TF_LiberacaoPrecoProduto::NumEdit1Exit);
    NumEdit2->OnExit = Handler(this, &TF_LiberacaoPrecoProduto::NumEdit2Exit);
    NumEdit3->OnExit = Handler(this, &TF_LiberacaoPrecoProduto::NumEdit3Exit);
    NumEdit4->OnExit = Handler(this, &TF_LiberacaoPrecoProduto::NumEdit4Exit);
    SpeedButton2->OnClick = Handler(this, &TF_LiberacaoPrecoProduto::SpeedButton2Click);
    SpeedButton8->OnClick = Handler(this, &TF_LiberacaoPrecoProduto::SpeedButton8Click);
    SpeedButton3->OnClick = Handler(this, &TF_LiberacaoPrecoProduto::SpeedButton3Click);
    SpeedButton4->OnClick = Handler(this, &TF_LiberacaoPrecoProduto::SpeedButton4Click);

    Q_Produtos = new TQuery(QStringLiteral("Q_Produtos"));
    Q_Produtos->SQL.SetText(SqlProdutos());
    Q_Produtos->SetCachedUpdates(true);  // posts stay in the grid; Q_ProdutosBeforePost writes
    Q_Produtos->OnNewRecord = [this](TDataSet *d) { Q_ProdutosAfterInsert(d); };
    Q_Produtos->BeforePost = [this](TDataSet *d) { Q_ProdutosBeforePost(d); };
    Q_Produtos->AfterScroll = [this](TDataSet *) {
        AtualizaBotoes();
        AtualizaAjuda();
    };
    Q_Produtos->AfterOpen = [this](TDataSet *) {
        TField *codigo = Q_Produtos->FieldByName("CODIGO_PRODUTO");
        codigo->OnValidate = [this](TField *f) {
            // An unknown code is refused here; a known one fills the row once stored.
            if (m_buscandoProduto || f->AsString().trimmed().isEmpty())
                return;
            if (RetornaCampo(QStringLiteral("erp_ven.produto"), QStringLiteral("sequencial_produto"),
                             QStringLiteral("codigo_produto"), f->AsString().trimmed())
                    .isNull()) {
                MessageDlg(U("Produto não encontrado!"), mtError, {mbOK});
                Abort();
            }
        };
        codigo->OnChange = [this](TField *) {
            if (!m_buscandoProduto)
                BuscaProdutoPlanilha();
        };
        for (const char *c : {"PRECO_ANTERIOR", "PRECO_LIBERADO", "COMISSAO"})
            Q_Produtos->FieldByName(QString::fromLatin1(c))->SetDisplayFormat(QStringLiteral(",0.00"));
        Q_Produtos->FieldByName("PESO_MINIMO_LIBERACAO")->SetDisplayFormat(QStringLiteral(",0.000"));
        Q_Produtos->FieldByName("PESO_MINIMO_LIBERACAO")->OnChange = [this](TField *f) {
            auto *lista = qobject_cast<TF_LiberacaoPreco *>(Owner());
            if (v_variacao_unidade_vendida != 1 || m_buscandoProduto || !lista)
                return;
            // The planned quantity prices the row at its band of the table.
            double preco = 0, custo = 0;
            if (lista->PrecoTabelaProduto(qint64(v_sequencial_tabela_preco), Q_Produtos->FieldByName("SEQUENCIAL_PRODUTO")->AsLargeInt(),
                                          v_sequencial_condicao_pagamento, f->AsFloat(), preco, custo)) {
                m_buscandoProduto = true;
                Q_Produtos->FieldByName("PRECO_ANTERIOR")->SetAsFloat(preco);
                m_buscandoProduto = false;
            }
        };
        AtualizaBotoes();
    };
    DS_Produtos = new TDataSource(Q_Produtos);
    DTVProduto = new TDBGrid(this, QStringLiteral("DTVProduto"));
    DTVProduto->SetDataSource(DS_Produtos);
    DTVProduto->AddColumn(QStringLiteral("CODIGO_PRODUTO"), U("Código"));
    DTVProduto->AddColumn(QStringLiteral("DESCRICAO"), U("Descrição"))->ReadOnly = true;
    DTVProduto->AddColumn(QStringLiteral("PESO_MINIMO_LIBERACAO"), U("Peso Mínimo"));
    DTVProduto->AddColumn(QStringLiteral("PRECO_ANTERIOR"), U("Preço Tabela"))->ReadOnly = true;
    DTVProduto->AddColumn(QStringLiteral("PRECO_LIBERADO"), U("Preço Liberado"));
    for (const auto &[campo, titulo] : QList<std::pair<const char *, const char *>>{{"VENDA_LIBERADA", "Forçar Venda Liberada"},
                                                                                   {"ALTERA_COMISSAO", "Altera Comissão"}}) {
        TColumn *c = DTVProduto->AddColumn(QString::fromLatin1(campo), U(titulo));
        c->CheckBox = true;
        c->ValueChecked = QStringLiteral("1");
        c->ValueUnchecked = QStringLiteral("0");
    }
    DTVProduto->AddColumn(QStringLiteral("COMISSAO"), U("Comissão"));
    DTVProduto->OnColEnter = [this](TObject *) { AtualizaAjuda(); };
    ClientLayout()->addWidget(DTVProduto, 1);
    Panel1 = new TPanel(this, QStringLiteral("Panel1"));
    ClientLayout()->addWidget(Panel1);

    Q_Parametros = new TQuery(QStringLiteral("Q_Parametros"));
    Q_Parametros->SQL.SetText(QStringLiteral(
        "SELECT coalesce(liberar_preco_acordo_qtde_neg, 0) AS liberar_preco_acordo_qtde_neg"
        "  FROM erp_ven.parametros WHERE codigo_empresa = :CODIGO_EMPRESA"));
    Q_PermissaoUsuario = new TQuery(QStringLiteral("Q_PermissaoUsuario"));
    Q_PermissaoUsuario->SQL.SetText(QStringLiteral(
        "SELECT coalesce(permite_prec_fora_fx_liberacao, 0) AS permite_prec_fora_fx_liberacao FROM erp_rh.funcionario"
        " WHERE upper(username) = upper(trim(session_user)) LIMIT 1"));
    Q_Execucao = new TQuery(QStringLiteral("Q_Execucao"));
}

TF_LiberacaoPrecoProduto::~TF_LiberacaoPrecoProduto()
{
    delete DS_Produtos;
    delete Q_Produtos;
    delete DS_Empresa;
    delete QEmpresa;
    delete Q_Parametros;
    delete Q_PermissaoUsuario;
    delete Q_Execucao;
    if (F_LiberacaoPrecoProduto == this)
        F_LiberacaoPrecoProduto = nullptr;
}

QVariant TF_LiberacaoPrecoProduto::Valor(const QString &sql, const Parametros &parametros)
{
    Q_Execucao->Close();
    Q_Execucao->SQL.SetText(sql);
    for (const auto &[nome, valor] : parametros)
        Q_Execucao->ParamByName(nome)->SetAsVariant(valor);
    Q_Execucao->Open();
    const QVariant v = Q_Execucao->IsEmpty() ? QVariant() : Q_Execucao->FieldByNumber(1)->Value();
    Q_Execucao->Close();
    return v;
}

qint64 TF_LiberacaoPrecoProduto::EmpresaSelecionada() const
{
    const QVariant k = dblEmpresa->KeyValue();
    return k.isValid() && !k.isNull() ? k.toLongLong() : 0;
}

void TF_LiberacaoPrecoProduto::AbreParametros()
{
    Q_Parametros->Close();
    Q_Parametros->ParamByName("CODIGO_EMPRESA")->SetAsLargeInt(EmpresaSelecionada());
    Q_Parametros->Open();
}

// ---- opening -----------------------------------------------------------------------------------------

void TF_LiberacaoPrecoProduto::FormShow(TObject *Sender)
{
    TF_Single_Form5::FormShow(Sender);
    v_codigo_empresa = EmpresaAtual().toDouble();
    const TDateTime hoje = QDateToDateTime(DateTimeToQDate(DataHoraServidor()));
    AdrockDateTimeEdit1->SetDate(hoje);
    AdrockDateTimeEdit2->SetDate(hoje);
    QEmpresa->Close();
    QEmpresa->Open();
    dblEmpresa->SetKeyValue(qint64(v_codigo_empresa));
    QEmpresa->Locate(QStringLiteral("CODIGO_EMPRESA"), qint64(v_codigo_empresa), 0);
    AbreProdutos();
    if (dblEmpresa->CanFocus())
        dblEmpresa->SetFocus();
    Panel1->SetCaption(QString());
}

void TF_LiberacaoPrecoProduto::AbreProdutos()
{
    AbreParametros();
    Q_Produtos->Close();
    Q_Produtos->ParamByName("EMPRESA")->SetAsLargeInt(EmpresaSelecionada());
    Q_Produtos->ParamByName("REPRESENTANTE")->SetAsLargeInt(qint64(v_codigo_representante));
    Q_Produtos->ParamByName("CLIENTE")->SetAsLargeInt(qint64(v_codigo_cliente));
    Q_Produtos->ParamByName("TABELA")->SetAsLargeInt(qint64(v_sequencial_tabela_preco));
    Q_Produtos->ParamByName("CONDICAO")->SetAsLargeInt(qint64(v_sequencial_condicao_pagamento));
    Q_Produtos->ParamByName("DATA1")->SetAsVariant(DateTimeToQDate(AdrockDateTimeEdit1->Date()));
    Q_Produtos->ParamByName("DATA2")->SetAsVariant(DateTimeToQDate(AdrockDateTimeEdit2->Date()));
    Q_Produtos->Open();
    const bool parametro = !Q_Parametros->IsEmpty() && Q_Parametros->FieldByName("LIBERAR_PRECO_ACORDO_QTDE_NEG")->AsInteger() == 1;
    TColumn *peso = DTVProduto->Columns(2);
    peso->ReadOnly = !((!CheckBox1->Checked() && parametro) || v_variacao_unidade_vendida != 0);
    if (v_variacao_unidade_vendida == 1) {
        peso->SetTitle(QStringLiteral("Qtde Prevista"));
        peso->DisplayFormat = QStringLiteral(",0");
    } else if (!CheckBox1->Checked() && parametro) {
        peso->SetTitle(U("Peso Mínimo"));
        peso->DisplayFormat = QStringLiteral(",0.000");
    }
    DTVProduto->RefreshColumns();
}

void TF_LiberacaoPrecoProduto::AtualizaBotoes()
{
    // Nothing is released under "<Todas>": the grid takes rows only for a chosen company.
    const bool cabecalho = v_codigo_representante != 0 && v_codigo_cliente != 0 && v_sequencial_tabela_preco != 0
                           && EmpresaSelecionada() != 0;
    B_Adiciona->SetEnabled(cabecalho);
    DTVProduto->SetReadOnly(!cabecalho);
    B_Exclui->SetEnabled(cabecalho && Q_Produtos->Active() && !Q_Produtos->IsEmpty()
                         && Q_Produtos->FieldByName("PADRAO")->AsInteger() == 0);
}

void TF_LiberacaoPrecoProduto::AtualizaAjuda()
{
    TField *f = DTVProduto->SelectedField();
    Panel1->SetCaption(f && f->FieldName().compare(QLatin1String("VENDA_LIBERADA"), Qt::CaseInsensitive) == 0
                           ? U("* Forçar Venda Liberada: A Venda para o produto ficará liberada independentemente de estar "
                               "bloqueada na tabela de preço")
                           : QString());
}

void TF_LiberacaoPrecoProduto::CheckBox1Click(TObject *)
{
    const bool parametro = !Q_Parametros->IsEmpty() && Q_Parametros->FieldByName("LIBERAR_PRECO_ACORDO_QTDE_NEG")->AsInteger() == 1;
    DTVProduto->Columns(2)->ReadOnly = CheckBox1->Checked() || !parametro;
}

// ---- buttons -----------------------------------------------------------------------------------------

void TF_LiberacaoPrecoProduto::PostaPendente()
{
    if (Q_Produtos->Active() && (Q_Produtos->State() == dsEdit || Q_Produtos->State() == dsInsert))
        Q_Produtos->Post();
}

void TF_LiberacaoPrecoProduto::b_executeClick(TObject *)
{
    PostaPendente();
    AbreProdutos();
}

void TF_LiberacaoPrecoProduto::B_AdicionaClick(TObject *)
{
    if (!B_Adiciona->Enabled())
        return;
    PostaPendente();
    Q_Produtos->Append();
    if (DTVProduto->CanFocus())
        DTVProduto->SetFocus();
}

void TF_LiberacaoPrecoProduto::B_ExcluiClick(TObject *)
{
    if (!B_Exclui->Enabled())
        return;
    if (MessageDlg(QStringLiteral("Deseja excluir registro?"), mtConfirmation, {mbYes, mbNo}) != mrYes)
        return;
    if (Q_Produtos->State() == dsInsert)
        Q_Produtos->Cancel();
    else if (Q_Produtos->State() == dsEdit)
        Q_Produtos->Post();
    TQuery exclui;
    exclui.SQL.SetText(QString::fromLatin1("DELETE FROM erp_ven.liberacao_preco l WHERE l.sequencial_produto = :PRODUTO::bigint AND ")
                       + QString::fromLatin1(FiltroLiberacao));
    exclui.ParamByName("PRODUTO")->SetAsVariant(Q_Produtos->FieldByName("SEQUENCIAL_PRODUTO")->Value());
    exclui.ParamByName("EMPRESA")->SetAsLargeInt(EmpresaSelecionada());
    exclui.ParamByName("REPRESENTANTE")->SetAsLargeInt(qint64(v_codigo_representante));
    exclui.ParamByName("CLIENTE")->SetAsLargeInt(qint64(v_codigo_cliente));
    exclui.ParamByName("TABELA")->SetAsLargeInt(qint64(v_sequencial_tabela_preco));
    exclui.ParamByName("CONDICAO")->SetAsLargeInt(qint64(v_sequencial_condicao_pagamento));
    exclui.ParamByName("DATA1")->SetAsVariant(DateTimeToQDate(AdrockDateTimeEdit1->Date()));
    exclui.ParamByName("DATA2")->SetAsVariant(DateTimeToQDate(AdrockDateTimeEdit2->Date()));
    {
        TTransactionScope transacao(exclui.Database());
        exclui.ExecSQL();
        transacao.Commit();
    }
    AbreProdutos();
}

void TF_LiberacaoPrecoProduto::b_produtosClick(TObject *)
{
    auto *padrao = CreateForm<TF_LiberacaoPrecoProdutoPadrao>(this);
    F_LiberacaoPrecoProdutoPadrao = padrao;
    try {
        padrao->ShowModal();
    } catch (...) {
        delete padrao;
        throw;
    }
    delete padrao;
    AbreProdutos();
}

void TF_LiberacaoPrecoProduto::B_SairClick(TObject *Sender)
{
    PostaPendente();
    TF_Single_Form5::B_SairClick(Sender);
}

// ---- header ------------------------------------------------------------------------------------------

void TF_LiberacaoPrecoProduto::NumEdit1Exit(TObject *)
{
    v_codigo_representante = 0;
    const QString codigo = NumEdit1->text().trimmed();
    Q_Execucao->Close();
    Q_Execucao->SQL.SetText(QStringLiteral(
        "SELECT r.codigo_representante, e.id_entidade, e.fantasia FROM erp_ven.entidade e"
        "  LEFT JOIN erp_fin.representante r ON r.id_entidade = e.id_entidade WHERE e.codigo_entidade = :CODIGO"));
    Q_Execucao->ParamByName("CODIGO")->SetAsLargeInt(codigo.toLongLong());
    Q_Execucao->Open();
    const bool achou = !Q_Execucao->IsEmpty();
    const QVariant representante = achou ? Q_Execucao->FieldByName("CODIGO_REPRESENTANTE")->Value() : QVariant();
    const qint64 id = achou ? Q_Execucao->FieldByName("ID_ENTIDADE")->AsLargeInt() : 0;
    Label2->SetCaption(achou ? Q_Execucao->FieldByName("FANTASIA")->AsString() : QString());
    Q_Execucao->Close();
    if (!representante.isNull()) {
        v_codigo_representante = representante.toDouble();
        if (id != 0 && EntidadeAtiva(id) != 1) {
            v_codigo_representante = 0;
            MessageDlg(U("Atenção! Esse Agente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "), mtError, {mbOK});
            Abort();
        }
    }
}

void TF_LiberacaoPrecoProduto::NumEdit2Exit(TObject *)
{
    v_codigo_cliente = 0;
    Q_Execucao->Close();
    Q_Execucao->SQL.SetText(QStringLiteral(
        "SELECT c.codigo_cliente, e.id_entidade, e.fantasia FROM erp_ven.entidade e"
        "  LEFT JOIN erp_fin.cliente c ON c.id_entidade = e.id_entidade WHERE e.codigo_entidade = :CODIGO"));
    Q_Execucao->ParamByName("CODIGO")->SetAsLargeInt(NumEdit2->text().trimmed().toLongLong());
    Q_Execucao->Open();
    const bool achou = !Q_Execucao->IsEmpty();
    const QVariant cliente = achou ? Q_Execucao->FieldByName("CODIGO_CLIENTE")->Value() : QVariant();
    const qint64 id = achou ? Q_Execucao->FieldByName("ID_ENTIDADE")->AsLargeInt() : 0;
    Label5->SetCaption(achou ? Q_Execucao->FieldByName("FANTASIA")->AsString() : QString());
    Q_Execucao->Close();
    if (!cliente.isNull())
        v_codigo_cliente = cliente.toDouble();
    if (id != 0 && EntidadeAtiva(id) != 1) {
        v_codigo_cliente = 0;
        MessageDlg(U("Atenção! Esse Cliente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "), mtError, {mbOK});
        Abort();
    }
    const QVariant agente = Valor(QStringLiteral("SELECT max(er.codigo_entidade) FROM erp_fin.cliente_representante cr"
                                                 "  JOIN erp_fin.representante r ON r.codigo_representante = cr.codigo_representante"
                                                 "  JOIN erp_ven.entidade er ON er.id_entidade = r.id_entidade"
                                                 " WHERE cr.codigo_cliente = :CLIENTE AND cr.data_exclusao IS NULL"
                                                 "   AND cr.usuario_exclusao IS NULL"),
                                  {{QStringLiteral("CLIENTE"), v_codigo_cliente}});
    if (agente.isNull()) {
        MessageDlg(U("Atenção! O cliente informado não está parametrizado em nenhum Representante. Por favor, verifique!"), mtError,
                   {mbOK});
        Abort();
    }
    NumEdit1->setText(agente.toString());
    NumEdit1Exit(NumEdit1);
    const QVariant tabela = Valor(QStringLiteral("SELECT t.numero_tabela FROM erp_ven.tabela_preco_representante tr"
                                                 "  JOIN erp_ven.tabela_preco t ON t.sequencial_tabela_preco = tr.sequencial_tabela_preco"
                                                 " WHERE tr.codigo_representante = :REPRESENTANTE AND t.codigo_empresa = :EMPRESA"
                                                 "   AND coalesce(t.cancelado, 0) <> 1 ORDER BY t.numero_tabela LIMIT 1"),
                                  {{QStringLiteral("REPRESENTANTE"), v_codigo_representante},
                                   {QStringLiteral("EMPRESA"), EmpresaSelecionada()}});
    NumEdit3->setText(tabela.isNull() ? QString() : tabela.toString());
    NumEdit3Exit(NumEdit3);
}

void TF_LiberacaoPrecoProduto::NumEdit3Exit(TObject *)
{
    v_sequencial_tabela_preco = 0;
    Q_Execucao->Close();
    Q_Execucao->SQL.SetText(QStringLiteral(
        "SELECT sequencial_tabela_preco, descricao, coalesce(variacao_unidade_vendida, 0) AS variacao_unidade_vendida, tipo_preco"
        "  FROM erp_ven.tabela_preco WHERE numero_tabela::text = :NUMERO AND codigo_empresa = :EMPRESA"));
    Q_Execucao->ParamByName("NUMERO")->SetAsString(NumEdit3->text().trimmed());
    Q_Execucao->ParamByName("EMPRESA")->SetAsLargeInt(EmpresaSelecionada());
    Q_Execucao->Open();
    if (!Q_Execucao->IsEmpty()) {
        v_sequencial_tabela_preco = Q_Execucao->FieldByName("SEQUENCIAL_TABELA_PRECO")->AsFloat();
        Label6->SetCaption(Q_Execucao->FieldByName("DESCRICAO")->AsString());
        v_variacao_unidade_vendida = Q_Execucao->FieldByName("VARIACAO_UNIDADE_VENDIDA")->AsFloat();
        const bool condicao = Q_Execucao->FieldByName("TIPO_PRECO")->AsString() != QLatin1String("UN");
        Q_Execucao->Close();
        NumEdit4->SetEnabled(condicao);
        SpeedButton4->SetEnabled(condicao);
        if (condicao) {
            const QVariant codigo = Valor(QStringLiteral("SELECT cp.codigo_condicao_pagamento FROM erp_fin.condicao_situacao cs"
                                                         "  JOIN erp_fin.cliente c ON c.codigo_situacao_cliente = cs.codigo_situacao_cliente"
                                                         "  JOIN erp_ven.condicao_pagamento cp"
                                                         "    ON cp.sequencial_condicao_pagamento = cs.sequencial_condicao_pagamento"
                                                         " WHERE c.codigo_cliente = :CLIENTE LIMIT 1"),
                                          {{QStringLiteral("CLIENTE"), v_codigo_cliente}});
            NumEdit4->setText(codigo.isNull() ? QString() : codigo.toString());
            NumEdit4Exit(NumEdit4);
        } else {
            NumEdit4->clear();
        }
        return;
    }
    Q_Execucao->Close();
    // No such table: the client's own.
    Q_Execucao->SQL.SetText(QStringLiteral(
        "SELECT t.sequencial_tabela_preco, t.numero_tabela, t.descricao FROM erp_fin.cliente c"
        "  JOIN erp_ven.tabela_preco t ON t.sequencial_tabela_preco = c.sequencial_tabela_preco"
        " WHERE c.codigo_cliente = :CLIENTE AND coalesce(t.cancelado, 0) <> 1"));
    Q_Execucao->ParamByName("CLIENTE")->SetAsLargeInt(qint64(v_codigo_cliente));
    Q_Execucao->Open();
    if (!Q_Execucao->IsEmpty()) {
        v_sequencial_tabela_preco = Q_Execucao->FieldByName("SEQUENCIAL_TABELA_PRECO")->AsFloat();
        NumEdit3->setText(Q_Execucao->FieldByName("NUMERO_TABELA")->AsString());
        Label6->SetCaption(Q_Execucao->FieldByName("DESCRICAO")->AsString());
    } else {
        Label6->SetCaption(QString());
    }
    Q_Execucao->Close();
}

bool TF_LiberacaoPrecoProduto::CondicaoValida(const QVariant &condicao)
{
    return !Valor(QStringLiteral(
                      "SELECT 1 FROM erp_ven.condicao_pagamento cp"
                      "  JOIN erp_fin.condicao_situacao cs ON cs.sequencial_condicao_pagamento = cp.sequencial_condicao_pagamento"
                      "  JOIN erp_fin.cliente c ON c.codigo_situacao_cliente = cs.codigo_situacao_cliente"
                      "  JOIN erp_ven.tabela_preco t ON t.sequencial_tabela_preco = :TABELA"
                      " WHERE cp.sequencial_condicao_pagamento = :CONDICAO AND c.codigo_cliente = :CLIENTE"
                      "   AND ") + QLatin1String(kCondicaoServeTabela),
                  {{QStringLiteral("TABELA"), v_sequencial_tabela_preco},
                   {QStringLiteral("CONDICAO"), condicao},
                   {QStringLiteral("CLIENTE"), v_codigo_cliente}})
                .isNull();
}

void TF_LiberacaoPrecoProduto::NumEdit4Exit(TObject *)
{
    v_sequencial_condicao_pagamento = 0;
    const QString codigo = NumEdit4->text().trimmed();
    if (codigo.isEmpty())
        return;
    const QVariant id = RetornaCampo(QStringLiteral("erp_ven.condicao_pagamento"), QStringLiteral("sequencial_condicao_pagamento"),
                                     QStringLiteral("codigo_condicao_pagamento"), codigo);
    if (id.isNull()) {
        MessageBox(U("Condição não informada ou não cadastrada!"), U("Atenção"), MB_OK | MB_ICONWARNING);
        if (NumEdit4->CanFocus())
            NumEdit4->SetFocus();
        return;
    }
    v_sequencial_condicao_pagamento = id.toDouble();
    if (CondicaoValida(id)) {
        Label9->SetCaption(RetornaCampo(QStringLiteral("erp_ven.condicao_pagamento"), QStringLiteral("descricao"),
                                        QStringLiteral("sequencial_condicao_pagamento"), id)
                               .toString());
        AbreProdutos();
        return;
    }
    MessageDlg(U("Esta Condição de Pagamento não está cadastrada para a tabela de preço informada !"), mtWarning, {mbOK});
    v_sequencial_condicao_pagamento = 0;
    Label9->SetCaption(QString());
    if (NumEdit4->CanFocus())
        NumEdit4->SetFocus();
}

// ---- searches ----------------------------------------------------------------------------------------

QVariant TF_LiberacaoPrecoProduto::Pesquisa(const QString &sql, int resultado, int coluna, int operador, const Parametros &parametros)
{
    if (!F_PesquisaGlobal5)
        F_PesquisaGlobal5 = CreateForm<TF_PesquisaGlobal5>(Application);
    return F_PesquisaGlobal5->Open(sql, resultado, coluna, operador, pgWordSearch, QString(), parametros);
}

void TF_LiberacaoPrecoProduto::SpeedButton2Click(TObject *)
{
    const QVariant v = Pesquisa(U("SELECT DISTINCT e.codigo_entidade AS \"Código\", e.fantasia AS \"Fantasia\", e.nome AS \"Razão Social\""
                                  " FROM erp_fin.cliente_representante cr"
                                  " JOIN erp_fin.representante r ON r.codigo_representante = cr.codigo_representante"
                                  " JOIN erp_ven.entidade e ON e.id_entidade = r.id_entidade"
                                  " WHERE cr.codigo_cliente = :CLIENTE AND cr.data_exclusao IS NULL AND cr.usuario_exclusao IS NULL"
                                  " ORDER BY 2"),
                                1, 2, 3, {{QStringLiteral("CLIENTE"), v_codigo_cliente}});
    if (v.isNull() || !v.isValid())
        return;
    NumEdit1->setText(v.toString());
    NumEdit1Exit(NumEdit1);
}

void TF_LiberacaoPrecoProduto::SpeedButton8Click(TObject *)
{
    const QVariant v = Pesquisa(U("SELECT DISTINCT e.codigo_entidade AS \"Código\", e.fantasia AS \"Fantasia\", e.nome AS \"Razão Social\","
                                  " c.cgc AS \"CNPJ\" FROM erp_fin.cliente_representante cr"
                                  " JOIN erp_fin.cliente c ON c.codigo_cliente = cr.codigo_cliente"
                                  " JOIN erp_ven.entidade e ON e.id_entidade = c.id_entidade"
                                  " WHERE cr.data_exclusao IS NULL AND cr.usuario_exclusao IS NULL ORDER BY 2"),
                                1, 2, 3);
    if (v.isNull() || !v.isValid())
        return;
    NumEdit2->setText(v.toString());
    NumEdit2Exit(NumEdit2);
}

void TF_LiberacaoPrecoProduto::SpeedButton3Click(TObject *)
{
    const QVariant v = Pesquisa(U("SELECT t.numero_tabela AS \"Número Tabela\", t.descricao AS \"Descrição\" FROM erp_ven.tabela_preco t"
                                  " JOIN erp_ven.tabela_preco_representante tr ON tr.sequencial_tabela_preco = t.sequencial_tabela_preco"
                                  " WHERE tr.codigo_representante = :REPRESENTANTE AND t.codigo_empresa = :EMPRESA"
                                  " AND coalesce(t.cancelado, 0) <> 1"),
                                1, 1, 3,
                                {{QStringLiteral("REPRESENTANTE"), v_codigo_representante},
                                 {QStringLiteral("EMPRESA"), EmpresaSelecionada()}});
    if (v.isNull() || !v.isValid())
        return;
    NumEdit3->setText(v.toString());
    NumEdit3Exit(NumEdit3);
}

void TF_LiberacaoPrecoProduto::SpeedButton4Click(TObject *)
{
    const QVariant v = Pesquisa(
        U("SELECT DISTINCT cp.descricao AS \"Descrição\", cp.codigo_condicao_pagamento AS \"Código\" FROM erp_ven.condicao_pagamento cp"
          " JOIN erp_fin.condicao_situacao cs ON cs.sequencial_condicao_pagamento = cp.sequencial_condicao_pagamento"
          " JOIN erp_fin.cliente c ON c.codigo_situacao_cliente = cs.codigo_situacao_cliente"
          " JOIN erp_ven.tabela_preco t ON t.sequencial_tabela_preco = :TABELA"
          " WHERE c.codigo_cliente = :CLIENTE AND ") + QLatin1String(kCondicaoServeTabela),
        2, 1, 3, {{QStringLiteral("TABELA"), v_sequencial_tabela_preco}, {QStringLiteral("CLIENTE"), v_codigo_cliente}});
    if (v.isNull() || !v.isValid())
        return;
    NumEdit4->setText(v.toString());
    NumEdit4Exit(NumEdit4);
}

void TF_LiberacaoPrecoProduto::ProdutoClick(TObject *)
{
    const QVariant v = Pesquisa(U("SELECT p.codigo_produto AS \"Código\", p.nome AS \"Descrição\" FROM erp_ven.produto p"
                                  " WHERE NOT EXISTS (SELECT 1 FROM erp_ven.liberacao_preco_produto pp"
                                  "                    WHERE pp.sequencial_produto = p.sequencial_produto)"),
                                1, 2, 1);
    if (v.isNull() || !v.isValid())
        return;
    if (Q_Produtos->State() == dsBrowse)
        Q_Produtos->Edit();
    Q_Produtos->FieldByName("CODIGO_PRODUTO")->SetAsVariant(v);
}

// ---- rows --------------------------------------------------------------------------------------------

void TF_LiberacaoPrecoProduto::BuscaProdutoPlanilha()
{
    TQuery *q = Q_Produtos;
    Q_Execucao->Close();
    Q_Execucao->SQL.SetText(QStringLiteral(
        "SELECT p.sequencial_produto, p.nome,"
        "       erp_ven.pkg_tabela_preco__preco_minimo(:TABELA::bigint, p.sequencial_produto::bigint, :EMPRESA::bigint,"
        "         :CLIENTE::bigint, :CONDICAO::bigint, :DATA::date, p.sequencial_linha::bigint,"
        "         (SELECT c.sequencial_regiao_venda FROM erp_fin.cliente c WHERE c.codigo_cliente = :CLIENTE::bigint)::bigint)"
        "         AS preco_anterior"
        "  FROM erp_ven.produto p WHERE p.codigo_produto = :CODIGO"));
    Q_Execucao->ParamByName("TABELA")->SetAsLargeInt(qint64(v_sequencial_tabela_preco));
    Q_Execucao->ParamByName("EMPRESA")->SetAsLargeInt(EmpresaSelecionada());
    Q_Execucao->ParamByName("CLIENTE")->SetAsLargeInt(qint64(v_codigo_cliente));
    Q_Execucao->ParamByName("CONDICAO")->SetAsLargeInt(qint64(v_sequencial_condicao_pagamento));
    Q_Execucao->ParamByName("DATA")->SetAsVariant(DateTimeToQDate(AdrockDateTimeEdit1->Date()));
    Q_Execucao->ParamByName("CODIGO")->SetAsString(q->FieldByName("CODIGO_PRODUTO")->AsString().trimmed());
    Q_Execucao->Open();
    if (Q_Execucao->IsEmpty()) {
        Q_Execucao->Close();
        return;
    }
    m_buscandoProduto = true;
    q->FieldByName("DESCRICAO")->SetAsVariant(Q_Execucao->FieldByName("NOME")->Value());
    q->FieldByName("SEQUENCIAL_PRODUTO")->SetAsVariant(Q_Execucao->FieldByName("SEQUENCIAL_PRODUTO")->Value());
    q->FieldByName("PRECO_ANTERIOR")->SetAsFloat(Q_Execucao->FieldByName("PRECO_ANTERIOR")->AsFloat());
    for (const char *c : {"PRECO_LIBERADO", "COMISSAO", "ALTERA_COMISSAO"})
        q->FieldByName(QString::fromLatin1(c))->SetAsFloat(0);
    m_buscandoProduto = false;
    Q_Execucao->Close();
}

void TF_LiberacaoPrecoProduto::Q_ProdutosAfterInsert(TDataSet *)
{
    for (const char *c : {"PADRAO", "ALTERA_COMISSAO", "VENDA_LIBERADA"})
        Q_Produtos->FieldByName(QString::fromLatin1(c))->SetAsInteger(0);
}

void TF_LiberacaoPrecoProduto::VerificaFaixaUsuario(double anterior, double liberado, bool &foraDaFaixa)
{
    const double percentual = anterior != 0 ? Arredonda((anterior - liberado) / anterior * 100, 2) : 0;
    const double valor = Arredonda(anterior - liberado, 2);
    Q_Execucao->Close();
    Q_Execucao->SQL.SetText(QStringLiteral(
        "SELECT min(f.percentual_minimo) AS percentual_minimo, max(f.percentual_maximo) AS percentual_maximo, f.tipo_faixa"
        "  FROM erp_ven.faixa_liberacao_preco f"
        "  JOIN erp_ven.faixa_liberacao_preco_user u ON u.id_faixa_liberacao_preco = f.id_faixa_liberacao_preco"
        " WHERE upper(trim(u.usuario)) = upper(trim(session_user))"
        " GROUP BY f.tipo_faixa ORDER BY 1"));
    Q_Execucao->Open();
    struct Faixa {
        double minimo, maximo;
        bool valor;
    };
    QList<Faixa> faixas;
    for (Q_Execucao->First(); !Q_Execucao->Eof(); Q_Execucao->Next())
        faixas << Faixa{Q_Execucao->FieldByName("PERCENTUAL_MINIMO")->AsFloat(), Q_Execucao->FieldByName("PERCENTUAL_MAXIMO")->AsFloat(),
                        Q_Execucao->FieldByName("TIPO_FAIXA")->AsString() == QLatin1String("V")};
    Q_Execucao->Close();
    auto permissao = [this] {
        Q_PermissaoUsuario->Close();
        Q_PermissaoUsuario->Open();
        return !Q_PermissaoUsuario->IsEmpty() && Q_PermissaoUsuario->FieldByName("PERMITE_PREC_FORA_FX_LIBERACAO")->AsInteger() != 0;
    };
    QString mensagem;
    if (faixas.isEmpty()) {
        if (permissao()) {
            foraDaFaixa = true;
            return;
        }
        mensagem = U("Usuário não tem permissão para liberação de preço.");
    } else {
        // The type whose minimum is highest decides.
        const Faixa &f = faixas.last();
        const double medida = f.valor ? valor : percentual;
        if (f.minimo <= medida && medida <= f.maximo)
            return;
        if (permissao()) {
            foraDaFaixa = true;
            return;
        }
        mensagem = U("Usuário não tem permissão de liberação de preço de ")
                   + (f.valor ? FormatFloat(QStringLiteral("R$ ##,###,##0.0000"), liberado)
                              : QString::number(percentual).replace('.', ',') + QStringLiteral("%"));
    }
    MessageDlg(mensagem, mtWarning, {mbOK});
    Abort();
}

void TF_LiberacaoPrecoProduto::Q_ProdutosBeforePost(TDataSet *)
{
    TQuery *q = Q_Produtos;
    auto f = [q](const char *nome) { return q->FieldByName(QString::fromLatin1(nome)); };
    if (f("CODIGO_PRODUTO")->AsString().trimmed().isEmpty()) {
        q->Cancel();
        Abort();
    }
    // Releases are written for the company shown; "<Todas>" is no company to release for.
    if (EmpresaSelecionada() == 0) {
        MessageDlg(U("Escolha a empresa da liberação: com \"<Todas>\" não se liberam preços."), mtWarning, {mbOK});
        Abort();
    }
    if (f("PRECO_LIBERADO")->AsFloat() == 0) {
        f("COMISSAO")->SetAsFloat(0);
        f("ALTERA_COMISSAO")->SetAsInteger(0);
    }
    if (v_sequencial_condicao_pagamento != 0 && !CondicaoValida(v_sequencial_condicao_pagamento)) {
        MessageDlg(U("Esta Condição de Pagamento não está cadastrada para a tabela de preço informada !"), mtWarning, {mbOK});
        Abort();
    }
    // A released price of 0 releases nothing (the write skips it), so there is no discount to judge.
    bool foraDaFaixa = false;
    if (f("PRECO_LIBERADO")->AsFloat() != 0 && f("PRECO_ANTERIOR")->AsFloat() > f("PRECO_LIBERADO")->AsFloat())
        VerificaFaixaUsuario(f("PRECO_ANTERIOR")->AsFloat(), f("PRECO_LIBERADO")->AsFloat(), foraDaFaixa);

    TQuery grava;
    grava.SQL.SetText(QStringLiteral(
        "SELECT erp_ven.liberacao_preco__grava_planilha(:ID::bigint, :CLIENTE::bigint, :EMPRESA::bigint, :REPRESENTANTE::bigint,"
        " :TABELA::bigint, :CONDICAO::bigint, :PRODUTO::bigint, :PRECO_ANTERIOR::numeric, :PRECO_LIBERADO::numeric,"
        " :PESO::numeric, :COMISSAO::numeric, :ALTERA_COMISSAO::integer, :VENDA_LIBERADA::integer, :DATA1::date, :DATA2::date,"
        " :REDE::integer, :FORA::integer, :USUARIO)"));
    grava.ParamByName("ID")->SetAsLargeInt(ProximoSequencial(QStringLiteral("ERP_VEN.SQ_LIBERACAO_PRECO")));
    grava.ParamByName("CLIENTE")->SetAsLargeInt(qint64(v_codigo_cliente));
    grava.ParamByName("EMPRESA")->SetAsLargeInt(EmpresaSelecionada());
    grava.ParamByName("REPRESENTANTE")->SetAsLargeInt(qint64(v_codigo_representante));
    grava.ParamByName("TABELA")->SetAsLargeInt(qint64(v_sequencial_tabela_preco));
    grava.ParamByName("CONDICAO")->SetAsLargeInt(qint64(v_sequencial_condicao_pagamento));
    grava.ParamByName("PRODUTO")->SetAsVariant(f("SEQUENCIAL_PRODUTO")->Value());
    grava.ParamByName("PRECO_ANTERIOR")->SetAsVariant(f("PRECO_ANTERIOR")->Value());
    grava.ParamByName("PRECO_LIBERADO")->SetAsVariant(f("PRECO_LIBERADO")->Value());
    grava.ParamByName("PESO")->SetAsVariant(f("PESO_MINIMO_LIBERACAO")->Value());
    grava.ParamByName("COMISSAO")->SetAsVariant(f("COMISSAO")->Value());
    grava.ParamByName("ALTERA_COMISSAO")->SetAsInteger(f("ALTERA_COMISSAO")->AsInteger());
    grava.ParamByName("VENDA_LIBERADA")->SetAsInteger(f("VENDA_LIBERADA")->AsInteger());
    grava.ParamByName("DATA1")->SetAsVariant(DateTimeToQDate(AdrockDateTimeEdit1->Date()));
    grava.ParamByName("DATA2")->SetAsVariant(DateTimeToQDate(AdrockDateTimeEdit2->Date()));
    grava.ParamByName("REDE")->SetAsInteger(CheckBox1->Checked() ? 1 : 0);
    grava.ParamByName("FORA")->SetAsInteger(foraDaFaixa ? 1 : 0);
    grava.ParamByName("USUARIO")->SetAsString(UsuarioAtual());
    TTransactionScope transacao(grava.Database());
    grava.ExecSQL();
    transacao.Commit();
}

// ---- default products --------------------------------------------------------------------------------

TF_LiberacaoPrecoProdutoPadrao::TF_LiberacaoPrecoProdutoPadrao(QObject *AOwner) : TF_Single_Form5(AOwner)
{
    SetName(QStringLiteral("F_LiberacaoPrecoProdutoPadrao"));
    SetCaption(U("Produtos Padrão"));
    B_Adiciona = new TSpeedButton(ToolBar1, QStringLiteral("B_Adiciona"), QStringLiteral("&Adiciona"));
    B_Exclui = new TSpeedButton(ToolBar1, QStringLiteral("B_Exclui"), QStringLiteral("&Exclui"));
    B_Adiciona->OnClick = Handler(this, &TF_LiberacaoPrecoProdutoPadrao::B_AdicionaClick);
    B_Exclui->OnClick = Handler(this, &TF_LiberacaoPrecoProdutoPadrao::B_ExcluiClick);
    Q_Padrao = new TQuery(QStringLiteral("Q_Padrao"));
    Q_Padrao->SQL.SetText(QStringLiteral(
        "SELECT pp.id_liberacao_preco_produto, p.codigo_produto, p.nome AS descricao, pp.sequencial_produto"
        "  FROM erp_ven.liberacao_preco_produto pp JOIN erp_ven.produto p ON p.sequencial_produto = pp.sequencial_produto"
        " ORDER BY nullif(left(erp.so_numero(p.codigo_produto), 50), '')::numeric, p.codigo_produto"));
    DS_Padrao = new TDataSource(Q_Padrao);
    DBGrid1 = new TDBGrid(this, QStringLiteral("DBGrid1"));
    DBGrid1->SetDataSource(DS_Padrao);
    DBGrid1->AddColumn(QStringLiteral("CODIGO_PRODUTO"), QStringLiteral("Produto"));
    DBGrid1->AddColumn(QStringLiteral("DESCRICAO"), U("Descrição"));
    DBGrid1->SetReadOnly(true);
    ClientLayout()->addWidget(DBGrid1, 1);
}

TF_LiberacaoPrecoProdutoPadrao::~TF_LiberacaoPrecoProdutoPadrao()
{
    delete DS_Padrao;
    delete Q_Padrao;
    if (F_LiberacaoPrecoProdutoPadrao == this)
        F_LiberacaoPrecoProdutoPadrao = nullptr;
}

void TF_LiberacaoPrecoProdutoPadrao::FormShow(TObject *Sender)
{
    TF_Single_Form5::FormShow(Sender);
    Q_Padrao->Close();
    Q_Padrao->Open();
}

void TF_LiberacaoPrecoProdutoPadrao::AdicionaProduto(const QVariant &codigo)
{
    TQuery q;
    q.SQL.SetText(QStringLiteral(
        "INSERT INTO erp_ven.liberacao_preco_produto (id_liberacao_preco_produto, sequencial_produto)"
        " SELECT nextval('erp_ven.sq_liberacao_preco_produto'), sequencial_produto FROM erp_ven.produto WHERE codigo_produto = :CODIGO"
        " ON CONFLICT (sequencial_produto) DO NOTHING"));
    q.ParamByName("CODIGO")->SetAsString(codigo.toString());
    TTransactionScope transacao(q.Database());
    q.ExecSQL();
    transacao.Commit();
}

void TF_LiberacaoPrecoProdutoPadrao::B_AdicionaClick(TObject *)
{
    if (!F_PesquisaGlobal5)
        F_PesquisaGlobal5 = CreateForm<TF_PesquisaGlobal5>(Application);
    const QVariant v = F_PesquisaGlobal5->Open(
        U("SELECT p.codigo_produto AS \"Código\", p.nome AS \"Descrição\" FROM erp_ven.produto p"
          " WHERE NOT EXISTS (SELECT 1 FROM erp_ven.liberacao_preco_produto pp WHERE pp.sequencial_produto = p.sequencial_produto)"),
        1, 2, 1, pgWordSearch);
    if (v.isNull() || !v.isValid())
        return;
    AdicionaProduto(v);
    Q_Padrao->Close();
    Q_Padrao->Open();
}

void TF_LiberacaoPrecoProdutoPadrao::B_ExcluiClick(TObject *)
{
    if (Q_Padrao->IsEmpty())
        return;
    if (MessageDlg(QStringLiteral("Deseja excluir registro?"), mtConfirmation, {mbYes, mbNo}) != mrYes)
        return;
    TQuery q;
    q.SQL.SetText(QStringLiteral("DELETE FROM erp_ven.liberacao_preco_produto WHERE sequencial_produto = :PRODUTO"));
    q.ParamByName("PRODUTO")->SetAsLargeInt(Q_Padrao->FieldByName("SEQUENCIAL_PRODUTO")->AsLargeInt());
    TTransactionScope transacao(q.Database());
    q.ExecSQL();
    transacao.Commit();
    Q_Padrao->Close();
    Q_Padrao->Open();
}
