/*
 * Builds and drives the edit form for one price release, bound throughout to the record of the
 * list form's MainTable. When the user leaves a code field, its exit handler looks the code up,
 * writes the matching key and description into that record, and may go on to propose a price table
 * and payment condition or to fetch the current table price. The search buttons feed a chosen code
 * through the same exit handlers. An order item can also be handed over: a hidden request fills
 * vLiberacaoTelaPedido, opens the form through the list, and FormShow replays the item through
 * those handlers. Keys have to be filled in the order representative, client, table, condition,
 * product, because the later lookups read the earlier keys.
 */
#include "U_LiberacaoPrecoDetalhe.h"

#include "Buttons.h"
#include "DBCtrls.h"
#include "DateTime.h"
#include "Dialogs.h"
#include "Exceptions.h"
#include "ExtCtrls.h"
#include "Forms.h"
#include "Handlers.h"
#include "Menus.h"
#include "StdCtrls.h"
#include "TDataSource.h"
#include "TField.h"
#include "TQuery.h"
#include "U_ERP_Consultas.h"
#include "U_ERP_DataSet.h"
#include "U_LiberacaoPreco.h"
#include "U_PesquisaGlobal5.h"

#include <QGridLayout>
#include <QHBoxLayout>

TF_LiberacaoPrecoDetalhe *F_LiberacaoPrecoDetalhe = nullptr;

namespace {

// Literals with accented letters go through this helper, because they are stored as UTF-8 bytes
// and a Latin-1 conversion would garble them. Field and component names are plain ASCII, so
// fromLatin1 is enough for those.
QString U(const char *utf8) { return QString::fromUtf8(utf8); }

// A data set accepts field writes just in these two states, so code that writes to MainTable tests
// this first and then either calls Edit or skips the write.
bool Editando(TQuery *q) { return q->State() == dsEdit || q->State() == dsInsert; }

// The conditions of the client's situation that serve the table (same test as the list's save).
const char *const SqlCondicoesServemTabela = R"(SELECT DISTINCT cp.sequencial_condicao_pagamento, cp.codigo_condicao_pagamento, cp.descricao,
       coalesce(cs.principal, 0) AS principal
  FROM erp_ven.condicao_pagamento cp
  JOIN erp_fin.condicao_situacao cs ON cs.sequencial_condicao_pagamento = cp.sequencial_condicao_pagamento
  JOIN erp_fin.cliente c ON c.codigo_situacao_cliente = cs.codigo_situacao_cliente
  JOIN erp_ven.tabela_preco t ON t.sequencial_tabela_preco = :TABELA
 WHERE c.codigo_cliente = :CLIENTE
   AND )";

}  // namespace

// The form keeps a plain pointer to the list and binds its controls to the list's data source, so
// it edits the list's current row directly and the list has to outlive it. Controls are created
// first and the handlers attached last, so nothing fires while the form is half built.
TF_LiberacaoPrecoDetalhe::TF_LiberacaoPrecoDetalhe(QObject *AOwner, TF_LiberacaoPreco *lista)
    : TF_DetailGrid5(AOwner), m_lista(lista)
{
    SetName(QStringLiteral("F_LiberacaoPrecoDetalhe"));
    SetCaption(U("Detalhes da Liberação de Preço"));
    TDataSource *ds = lista->DS_MainTable;
    auto edit = [&](QWidget *pai, const char *nome, const char *campo) {
        auto *e = new TDBEdit(pai, QString::fromLatin1(nome));
        e->SetDataSource(ds);
        e->SetDataField(QString::fromLatin1(campo));
        return e;
    };
    auto texto = [&](QWidget *pai, const char *nome, const char *campo) {
        auto *t = new TDBText(pai, QString::fromLatin1(nome));
        t->SetDataSource(ds);
        t->SetDataField(QString::fromLatin1(campo));
        return t;
    };
    // The checked and unchecked values are the strings 1 and 0, which matches the tests elsewhere
    // in this form that read such fields with AsInteger and compare them with 1.
    auto caixa = [&](QWidget *pai, const char *nome, const QString &titulo, const char *campo) {
        auto *c = new TDBCheckBox(pai, QString::fromLatin1(nome), titulo);
        c->SetDataSource(ds);
        c->SetDataField(QString::fromLatin1(campo));
        c->SetValueChecked(QStringLiteral("1"));
        c->SetValueUnchecked(QStringLiteral("0"));
        return c;
    };
    auto botao = [&](QWidget *pai, const char *nome, const QString &dica) {
        auto *b = new TSpeedButton(pai, QString::fromLatin1(nome), QStringLiteral("..."));
        b->SetHint(dica);
        return b;
    };

    Panel1 = new TPanel(this, QStringLiteral("Panel1"));
    auto *g1 = new QGridLayout(Panel1);
    int l = 0;
    // The row counter l is captured by reference, so each call places one line of label, edit,
    // optional button and optional description and then moves to the next row. The description
    // text shows a field of the same record, which is how a name written by an exit handler
    // appears beside its code.
    auto linha = [&](const QString &titulo, TDBEdit *e, TSpeedButton *b, const char *descricao) {
        g1->addWidget(new TLabel(Panel1, {}, titulo), l, 0);
        g1->addWidget(e, l, 1);
        if (b)
            g1->addWidget(b, l, 2);
        if (descricao)
            g1->addWidget(texto(Panel1, "", descricao), l, 3);
        ++l;
    };
    DBEdit3 = edit(Panel1, "DBEdit3", "CODIGO_ENTIDADE_REPRESENTANTE");
    SpeedButton2 = botao(Panel1, "SpeedButton2", QStringLiteral("Pesquisa Representantes"));
    linha(QStringLiteral("Representante"), DBEdit3, SpeedButton2, "REPRESENTANTE");
    DBEdit1 = edit(Panel1, "DBEdit1", "CODIGO_ENTIDADE_CLIENTE");
    SpeedButton8 = botao(Panel1, "SpeedButton8", QStringLiteral("Pesquisa Clientes"));
    linha(QStringLiteral("Cliente"), DBEdit1, SpeedButton8, "CLIENTE");
    DBEdit5 = edit(Panel1, "DBEdit5", "NUMERO_TABELA");
    SpeedButton3 = botao(Panel1, "SpeedButton3", U("Pesquisa Tabela de Preços"));
    linha(U("Tabela Preço"), DBEdit5, SpeedButton3, "TABELA_PRECO");
    DBEdit6 = edit(Panel1, "DBEdit6", "CODIGO_CONDICAO_PAGAMENTO");
    SpeedButton4 = botao(Panel1, "SpeedButton4", U("Pesquisa Condições de Pagamento"));
    linha(U("Condição Pagamento"), DBEdit6, SpeedButton4, "CONDICAO_PAGAMENTO");
    DBEdit2 = edit(Panel1, "DBEdit2", "CODIGO_PRODUTO");
    SpeedButton1 = botao(Panel1, "SpeedButton1", QStringLiteral("Pesquisa Produtos"));
    linha(QStringLiteral("Produto"), DBEdit2, SpeedButton1, "PRODUTO");
    AdrockDBDateTimeEdit1 = new TDBDateEdit(Panel1, QStringLiteral("AdrockDBDateTimeEdit1"));
    AdrockDBDateTimeEdit1->SetDataSource(ds);
    AdrockDBDateTimeEdit1->SetDataField(QStringLiteral("DATA_VENCIMENTO"));
    g1->addWidget(new TLabel(Panel1, {}, QStringLiteral("Data")), l, 0);
    // The label above used the same l; the increment comes with the last widget of the row, so the
    // check box that follows lands on the next row.
    g1->addWidget(AdrockDBDateTimeEdit1, l++, 1);
    ckhLiberarRede = caixa(Panel1, "ckhLiberarRede", QStringLiteral("Liberar Rede"), "REDE");
    g1->addWidget(ckhLiberarRede, l++, 1);
    ClientLayout()->addWidget(Panel1);

    Panel2 = new TPanel(this, QStringLiteral("Panel2"));
    auto *g2 = new QHBoxLayout(Panel2);
    g2->addWidget(new TLabel(Panel2, {}, QStringLiteral("Quantidade Prevista")));
    DBEdit9 = edit(Panel2, "DBEdit9", "PESO_MINIMO_LIBERACAO");
    g2->addWidget(DBEdit9);
    ClientLayout()->addWidget(Panel2);

    Panel3 = new TPanel(this, QStringLiteral("Panel3"));
    auto *g3 = new QGridLayout(Panel3);
    // The counter is shared with the first grid, so it has to go back to 0 before Panel3 is laid
    // out; otherwise its rows would carry on from those of Panel1.
    l = 0;
    auto par = [&](const QString &titulo, QWidget *w) {
        g3->addWidget(new TLabel(Panel3, {}, titulo), l, 0);
        g3->addWidget(w, l++, 1);
    };
    DBText4 = texto(Panel3, "DBText4", "PRECO_ANTERIOR");
    par(U("Preço Anterior"), DBText4);
    DBEdit4 = edit(Panel3, "DBEdit4", "PRECO_LIBERADO");
    par(U("Preço Liberado"), DBEdit4);
    AdrockDBCheckBox1 = caixa(Panel3, "AdrockDBCheckBox1", U("Altera Comissão"), "ALTERA_COMISSAO");
    g3->addWidget(AdrockDBCheckBox1, l++, 1);
    DBEdit7 = edit(Panel3, "DBEdit7", "COMISSAO");
    par(U("Comissão"), DBEdit7);
    DBText8 = texto(Panel3, "DBText8", "PRECO_CUSTO_ANTERIOR");
    par(U("Preço Custo Anterior"), DBText8);
    cxDBCheckBox1 = caixa(Panel3, "cxDBCheckBox1", U("Altera Preço Custo"), "ALTERA_PRECO_CUSTO");
    g3->addWidget(cxDBCheckBox1, l++, 1);
    DBEdit8 = edit(Panel3, "DBEdit8", "PRECO_CUSTO_LIBERADO");
    par(U("Preço Custo Liberado"), DBEdit8);
    DBChk_VendaLiberada = caixa(Panel3, "DBChk_VendaLiberada", U("Forçar Venda Liberada"), "VENDA_LIBERADA");
    DBChk_VendaLiberada->SetHint(
        U("A venda para o produto ficará liberada, independentemente de estar bloqueada na tabela de preços"));
    g3->addWidget(DBChk_VendaLiberada, l++, 1);
    DBText7 = texto(Panel3, "DBText7", "USUARIO");
    par(U("Usuário Liberação"), DBText7);
    ClientLayout()->addWidget(Panel3);

    // These two queries have no data source and no owner. Q_Entidade keeps one fixed statement and
    // changes just its parameter, while Q_Consulta gets a new text for each use, so its results
    // must be copied out before another method reuses it.
    Q_Entidade = new TQuery(QStringLiteral("Q_Entidade"));
    Q_Entidade->SQL.SetText(QStringLiteral(
        "SELECT id_entidade, fantasia, ativa FROM erp_ven.entidade WHERE codigo_entidade = :CODIGO_ENTIDADE"));
    Q_Consulta = new TQuery(QStringLiteral("Q_Consulta"));

    DBEdit3->OnExit = Handler(this, &TF_LiberacaoPrecoDetalhe::DBEdit3Exit);
    DBEdit1->OnExit = Handler(this, &TF_LiberacaoPrecoDetalhe::DBEdit1Exit);
    DBEdit5->OnExit = Handler(this, &TF_LiberacaoPrecoDetalhe::DBEdit5Exit);
    DBEdit6->OnExit = Handler(this, &TF_LiberacaoPrecoDetalhe::DBEdit6Exit);
    DBEdit2->OnExit = Handler(this, &TF_LiberacaoPrecoDetalhe::DBEdit2Exit);
    AdrockDBDateTimeEdit1->OnExit = Handler(this, &TF_LiberacaoPrecoDetalhe::AdrockDBDateTimeEdit1Exit);
    DBEdit9->OnExit = Handler(this, &TF_LiberacaoPrecoDetalhe::DBEdit9Exit);
    DBEdit4->OnExit = Handler(this, &TF_LiberacaoPrecoDetalhe::DBEdit4Exit);
    AdrockDBCheckBox1->OnClick = Handler(this, &TF_LiberacaoPrecoDetalhe::AdrockDBCheckBox1Click);
    cxDBCheckBox1->OnClick = Handler(this, &TF_LiberacaoPrecoDetalhe::cxDBCheckBox1Click);
    SpeedButton2->OnClick = Handler(this, &TF_LiberacaoPrecoDetalhe::SpeedButton2Click);
    SpeedButton8->OnClick = Handler(this, &TF_LiberacaoPrecoDetalhe::SpeedButton8Click);
    SpeedButton3->OnClick = Handler(this, &TF_LiberacaoPrecoDetalhe::SpeedButton3Click);
    SpeedButton4->OnClick = Handler(this, &TF_LiberacaoPrecoDetalhe::SpeedButton4Click);
    SpeedButton1->OnClick = Handler(this, &TF_LiberacaoPrecoDetalhe::SpeedButton1Click);
    // F3 clicks the search button of the edit when that button is enabled.
    for (const auto &[e, b] : QList<std::pair<TDBEdit *, TSpeedButton *>>{
             {DBEdit3, SpeedButton2}, {DBEdit1, SpeedButton8}, {DBEdit5, SpeedButton3}, {DBEdit6, SpeedButton4}, {DBEdit2, SpeedButton1}})
        e->OnKeyDown = [b = b](TObject *, WORD &Key, TShiftState) {
            // The button pointer is copied into the lambda by an init capture, since a structured
            // binding cannot be captured by name in C++17, and the copy stays valid after the loop
            // ends. A disabled button blocks the key as well, so the shortcut cannot open a search
            // that FormShow or HabilitaCondicaoPagamento has switched off.
            if (Key == 114 && b->Enabled())
                b->Click();
        };
    FirstTabField = DBEdit3;
}

// The queries were created without an owner, so they are deleted here. The global pointer is reset
// just when it refers to this instance, because a form created for an order item may be destroyed
// while another one is registered there.
TF_LiberacaoPrecoDetalhe::~TF_LiberacaoPrecoDetalhe()
{
    delete Q_Entidade;
    delete Q_Consulta;
    if (F_LiberacaoPrecoDetalhe == this)
        F_LiberacaoPrecoDetalhe = nullptr;
}

// Shorthand for the list's data set. The form has no record of its own, so what it writes through
// this pointer shows in the list too.
TQuery *TF_LiberacaoPrecoDetalhe::L() const { return m_lista->MainTable; }

// A parameters query that is closed or has no row counts as not decentralised, and the tests run
// in that order so the field is read just when there is a row. The answer decides whether price
// tables are also filtered by company in the lookup, the proposal and the search.
bool TF_LiberacaoPrecoDetalhe::TabelaDescentralizada() const
{
    TQuery *p = m_lista->Q_Parametros;
    return p->Active() && !p->IsEmpty() && p->FieldByName("TABELA_PRECO_DESCENTRALIZADA")->AsInteger() == 1;
}

// ---- showing and closing -----------------------------------------------------------------------------

void TF_LiberacaoPrecoDetalhe::FormShow(TObject *Sender)
{
    TF_DetailGrid5::FormShow(Sender);
    TQuery *m = L();
    const bool inserindo = m->State() == dsInsert;
    // The identifying fields can be typed just while inserting. On an existing release the user
    // may change prices, commission and flags, but not whom or what it is for.
    for (TDBEdit *e : {DBEdit3, DBEdit1, DBEdit5, DBEdit6, DBEdit2, DBEdit9})
        e->SetReadOnly(!inserindo);
    AdrockDBDateTimeEdit1->SetReadOnly(!inserindo);
    for (TSpeedButton *b : {SpeedButton2, SpeedButton8, SpeedButton3, SpeedButton4, SpeedButton1})
        b->SetEnabled(inserindo);
    AdrockDBCheckBox1Click(AdrockDBCheckBox1);  // nothing yet: not active
    // While Ativo is false the check box handlers do nothing, so clicks raised by loading the
    // record cannot change it. From here on they respond to the user, and the two calls below set
    // the starting state of the dependent edits directly.
    Ativo = true;
    AplicaCheckBox(AdrockDBCheckBox1, DBEdit7, "COMISSAO");
    AplicaCheckBox(cxDBCheckBox1, DBEdit8, "PRECO_CUSTO_LIBERADO");
    HabilitaQuantidadePrevista(m->FieldByName("VARIACAO_UNIDADE_VENDIDA")->AsInteger() == 1);
    // This comes after the read-only and enabled states are set, because the hand-over locks
    // further controls and, through DBEdit5Exit, decides whether DBEdit6 accepts a condition. Run
    // earlier, its choices would be overwritten by the loops above.
    if (!vLiberacaoTelaPedido.isEmpty())
        AplicaLiberacaoTelaPedido();
    // A release tied to an order item is for viewing when it is opened from the visible list, so
    // its three panels are disabled. SolicitaLiberacaoItem does not show the list it creates, so
    // during an order's request the first test fails and the panels stay usable.
    const bool itemVistoDaLista = m_lista->Visible() && !m->FieldByName("SEQUENCIAL_ITEM_PEDIDO")->IsNull();
    for (TPanel *p : {Panel1, Panel2, Panel3})
        p->SetEnabled(!itemVistoDaLista);
    // The focus is requested last because AplicaCheckBox may have moved it to a commission or cost
    // edit. With the panels disabled DBEdit3 cannot take it, and the test skips the call.
    if (DBEdit3->CanFocus())
        DBEdit3->SetFocus();
}

void TF_LiberacaoPrecoDetalhe::FormClose(TObject *Sender, TCloseAction &Action)
{
    TF_DetailGrid5::FormClose(Sender, Action);
    // From here until the next FormShow, check box clicks raised by record changes are ignored.
    Ativo = false;
}

// Ties an edit to its check box: ticked, the edit is enabled and takes the focus; cleared, it is
// greyed out and its value goes to 0, so no leftover figure is stored beside a switched-off flag.
// For example, a COMISSAO of 3 becomes 0 when ALTERA_COMISSAO goes from 1 to 0. The state is read
// from the record and not from the control, so the same method serves both FormShow and the
// clicks.
void TF_LiberacaoPrecoDetalhe::AplicaCheckBox(TDBCheckBox *caixa, TDBEdit *edit, const char *campo)
{
    TQuery *m = L();
    const QString nome = caixa == AdrockDBCheckBox1 ? QStringLiteral("ALTERA_COMISSAO") : QStringLiteral("ALTERA_PRECO_CUSTO");
    if (m->FieldByName(nome)->AsInteger() == 1) {
        edit->SetEnabled(true);
        edit->SetColor(clWindow);
        if (edit->CanFocus())
            edit->SetFocus();
    } else {
        edit->SetEnabled(false);
        edit->SetColor(clBtnFace);
        // Showing a record that is merely being browsed must not write to it, so the zero is
        // stored just when the data set is already in edit or insert.
        if (Editando(m))
            m->FieldByName(QString::fromLatin1(campo))->SetAsFloat(0);
    }
}

void TF_LiberacaoPrecoDetalhe::AdrockDBCheckBox1Click(TObject *)
{
    if (Ativo)
        AplicaCheckBox(AdrockDBCheckBox1, DBEdit7, "COMISSAO");
}

void TF_LiberacaoPrecoDetalhe::cxDBCheckBox1Click(TObject *)
{
    if (Ativo)
        AplicaCheckBox(cxDBCheckBox1, DBEdit8, "PRECO_CUSTO_LIBERADO");
}

// ---- enabling ----------------------------------------------------------------------------------------

void TF_LiberacaoPrecoDetalhe::HabilitaCondicaoPagamento(bool ativa)
{
    TQuery *m = L();
    if (!ativa) {
        // Clearing the fields is a write, so the record is put into edit first. Opening the
        // condition writes nothing and leaves the state alone.
        if (!Editando(m))
            m->Edit();
        for (const char *c : {"CODIGO_CONDICAO_PAGAMENTO", "CONDICAO_PAGAMENTO", "SEQUENCIAL_CONDICAO_PAGAMENTO"})
            m->FieldByName(QString::fromLatin1(c))->Clear();
    }
    DBEdit6->SetReadOnly(!ativa);
    DBEdit6->SetColor(ativa ? clWindow : clMenu);
    SpeedButton4->SetEnabled(ativa);
    CondicaoAtiva = ativa;
}

// Shows or hides the list's Panel2 and copies the table's variation flag into the record. The
// hidden state is also what AdrockDBDateTimeEdit1Exit reads to decide whether the quantity takes
// part in the price lookup, so this has to run before that lookup. When the table does not vary,
// the quantity is cleared along with it.
void TF_LiberacaoPrecoDetalhe::HabilitaQuantidadePrevista(bool varia)
{
    TQuery *m = L();
    m_lista->Panel2->setHidden(!varia);
    if (!varia && Editando(m))
        m->FieldByName("PESO_MINIMO_LIBERACAO")->Clear();
    if (Editando(m))
        m->FieldByName("VARIACAO_UNIDADE_VENDIDA")->SetAsInteger(varia ? 1 : 0);
}

// ---- exits -------------------------------------------------------------------------------------------

void TF_LiberacaoPrecoDetalhe::DBEdit3Exit(TObject *)
{
    TQuery *m = L();
    TField *codigo = m->FieldByName("CODIGO_ENTIDADE_REPRESENTANTE");
    if (!codigo->IsNull() && codigo->AsLargeInt() != 0 && RegistroAlterado(m)) {
        Q_Entidade->Close();
        Q_Entidade->ParamByName("CODIGO_ENTIDADE")->SetAsLargeInt(codigo->AsLargeInt());
        Q_Entidade->Open();
        const QVariant id = Q_Entidade->IsEmpty() ? QVariant() : Q_Entidade->FieldByName("ID_ENTIDADE")->Value();
        const QVariant representante = id.isNull() ? QVariant()
                                                   : RetornaCampo(QStringLiteral("erp_fin.representante"),
                                                                  QStringLiteral("codigo_representante"),
                                                                  QStringLiteral("id_entidade"), id);
        // An unknown code sends the user back to the field, and Abort ends the handler here, so
        // neither the writes below nor the proposals run.
        if (representante.isNull()) {
            Q_Entidade->Close();
            MessageDlg(U("Representante não cadastrado!"), mtWarning, {mbOK});
            if (DBEdit3->CanFocus())
                DBEdit3->SetFocus();
            Abort();
        }
        m->FieldByName("CODIGO_REPRESENTANTE")->SetAsVariant(representante);
        // The name is read from the open query, so Q_Entidade is closed just after this. The id
        // was copied into a variable earlier and remains usable for the activity check.
        m->FieldByName("REPRESENTANTE")->SetAsVariant(Q_Entidade->FieldByName("FANTASIA")->Value());
        Q_Entidade->Close();
        if (EntidadeAtiva(id.toLongLong()) != 1) {
            MessageDlg(U("Atenção! Esse Agente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "), mtError, {mbOK});
            Abort();
        }
    }
    SugereTabelaECondicao();
}

// Works like DBEdit3Exit for the client, with one difference: code 0 is looked up and must exist,
// but it is excused from the activity check. A client that passes gives CODIGO_CLIENTE, which the
// condition checks and both proposals read.
void TF_LiberacaoPrecoDetalhe::DBEdit1Exit(TObject *)
{
    TQuery *m = L();
    TField *codigo = m->FieldByName("CODIGO_ENTIDADE_CLIENTE");
    if (!codigo->IsNull() && RegistroAlterado(m)) {
        Q_Entidade->Close();
        Q_Entidade->ParamByName("CODIGO_ENTIDADE")->SetAsLargeInt(codigo->AsLargeInt());
        Q_Entidade->Open();
        const QVariant id = Q_Entidade->IsEmpty() ? QVariant() : Q_Entidade->FieldByName("ID_ENTIDADE")->Value();
        const QVariant cliente = id.isNull() ? QVariant()
                                             : RetornaCampo(QStringLiteral("erp_fin.cliente"), QStringLiteral("codigo_cliente"),
                                                            QStringLiteral("id_entidade"), id);
        if (cliente.isNull()) {
            Q_Entidade->Close();
            MessageDlg(U("Cliente não cadastrado!"), mtWarning, {mbOK});
            if (DBEdit1->CanFocus())
                DBEdit1->SetFocus();
            Abort();
        }
        m->FieldByName("CODIGO_CLIENTE")->SetAsVariant(cliente);
        m->FieldByName("CLIENTE")->SetAsVariant(Q_Entidade->FieldByName("FANTASIA")->Value());
        Q_Entidade->Close();
        if (codigo->AsLargeInt() != 0 && EntidadeAtiva(id.toLongLong()) != 1) {
            MessageDlg(U("Atenção! Esse Cliente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "), mtError, {mbOK});
            Abort();
        }
    }
    SugereTabelaECondicao();
}

void TF_LiberacaoPrecoDetalhe::DBEdit5Exit(TObject *)
{
    TQuery *m = L();
    // The test looks at the text in the control while the query below uses the field, so code that
    // sets NUMERO_TABELA by itself must also set the text of DBEdit5 or this handler returns at
    // once.
    const QString texto = DBEdit5->text().trimmed();
    if (texto.isEmpty() || texto == QLatin1String("0") || !RegistroAlterado(m))
        return;
    Q_Consulta->Close();
    // The table number is compared as text, so input that is not a number finds no row and gets
    // the normal message instead of a conversion error from the database.
    QString sql = QStringLiteral(
        "SELECT sequencial_tabela_preco, descricao, tipo_preco, coalesce(variacao_unidade_vendida, 0) AS variacao_unidade_vendida"
        "  FROM erp_ven.tabela_preco WHERE numero_tabela::text = :NUMERO");
    // With decentralised tables the number is looked up within the company of the record. The
    // filter and its parameter are added under the same condition, because setting a parameter
    // missing from the statement, or leaving one unset, would break the query.
    if (TabelaDescentralizada())
        sql += QStringLiteral(" AND codigo_empresa = :EMPRESA");
    Q_Consulta->SQL.SetText(sql);
    Q_Consulta->ParamByName("NUMERO")->SetAsString(m->FieldByName("NUMERO_TABELA")->AsString());
    if (TabelaDescentralizada())
        Q_Consulta->ParamByName("EMPRESA")->SetAsLargeInt(m->FieldByName("CODIGO_EMPRESA")->AsLargeInt());
    Q_Consulta->Open();
    if (Q_Consulta->IsEmpty()) {
        Q_Consulta->Close();
        MessageDlg(U("Tabela de preço não cadastrada!"), mtWarning, {mbOK});
        if (DBEdit5->CanFocus())
            DBEdit5->SetFocus();
        Abort();
    }
    m->FieldByName("SEQUENCIAL_TABELA_PRECO")->SetAsVariant(Q_Consulta->FieldByName("SEQUENCIAL_TABELA_PRECO")->Value());
    m->FieldByName("TABELA_PRECO")->SetAsVariant(Q_Consulta->FieldByName("DESCRICAO")->Value());
    // A table of type UN takes no payment condition: condicao becomes false, and DBEdit6 is
    // emptied and locked. Any other type opens it. Both flags are copied out before the query is
    // closed.
    const bool condicao = Q_Consulta->FieldByName("TIPO_PRECO")->AsString() != QLatin1String("UN");
    const bool varia = Q_Consulta->FieldByName("VARIACAO_UNIDADE_VENDIDA")->AsInteger() == 1;
    Q_Consulta->Close();
    HabilitaCondicaoPagamento(condicao);
    HabilitaQuantidadePrevista(varia);
}

void TF_LiberacaoPrecoDetalhe::DBEdit6Exit(TObject *)
{
    TQuery *m = L();
    TField *codigo = m->FieldByName("CODIGO_CONDICAO_PAGAMENTO");
    // An empty code is turned into a real null, so tests with IsNull treat it as absent.
    if (codigo->AsString().isEmpty()) {
        codigo->Clear();
        return;
    }
    const QString texto = DBEdit6->text().trimmed();
    if (texto.isEmpty() || texto == QLatin1String("0") || !RegistroAlterado(m))
        return;
    const QVariant seq = RetornaCampo(QStringLiteral("erp_ven.condicao_pagamento"), QStringLiteral("sequencial_condicao_pagamento"),
                                      QStringLiteral("codigo_condicao_pagamento"), codigo->AsString());
    m->FieldByName("SEQUENCIAL_CONDICAO_PAGAMENTO")->SetAsVariant(seq);
    m->FieldByName("CONDICAO_PAGAMENTO")->SetAsVariant(
        seq.isNull() ? QVariant()
                     : RetornaCampo(QStringLiteral("erp_ven.condicao_pagamento"), QStringLiteral("descricao"),
                                    QStringLiteral("sequencial_condicao_pagamento"), seq));
    // The condition has to exist and also serve this client and price table, so both must have
    // been filled before this handler runs. A null key ends the test at once and does not reach
    // CondicaoValida. On refusal the three condition fields are emptied, so the code, description
    // and key stay consistent.
    if (seq.isNull()
        || !m_lista->CondicaoValida(m->FieldByName("CODIGO_CLIENTE")->AsLargeInt(), seq,
                                    m->FieldByName("SEQUENCIAL_TABELA_PRECO")->AsLargeInt())) {
        MessageDlg(U("Esta Condição de Pagamento não está cadastrada para a tabela de preço informada !"), mtWarning, {mbOK});
        for (const char *c : {"SEQUENCIAL_CONDICAO_PAGAMENTO", "CONDICAO_PAGAMENTO", "CODIGO_CONDICAO_PAGAMENTO"})
            m->FieldByName(QString::fromLatin1(c))->Clear();
        if (DBEdit6->CanFocus())
            DBEdit6->SetFocus();
        Abort();
    }
}

// Unlike the other code fields, the product is looked up again on each exit with text in it,
// whether or not the record changed. An empty field skips the lookup but still refreshes the
// price.
void TF_LiberacaoPrecoDetalhe::DBEdit2Exit(TObject *Sender)
{
    TQuery *m = L();
    if (!DBEdit2->text().trimmed().isEmpty()) {
        const QVariant produto = RetornaCampo(QStringLiteral("erp_ven.produto"), QStringLiteral("sequencial_produto"),
                                              QStringLiteral("codigo_produto"), m->FieldByName("CODIGO_PRODUTO")->AsString());
        if (produto.isNull()) {
            MessageDlg(U("Produto não cadastrado!"), mtWarning, {mbOK});
            if (DBEdit2->CanFocus())
                DBEdit2->SetFocus();
            Abort();
        }
        if (!Editando(m))
            m->Edit();
        m->FieldByName("SEQUENCIAL_PRODUTO")->SetAsVariant(produto);
        m->FieldByName("PRODUTO")->SetAsVariant(
            RetornaCampo(QStringLiteral("erp_ven.produto"), QStringLiteral("nome"), QStringLiteral("sequencial_produto"), produto));
    }
    AdrockDBDateTimeEdit1Exit(Sender);
}

// Fetches the current table price for the table, product, condition and quantity in the record.
// Several exits and the order hand-over end here, since a change in any of these can change the
// price. It runs just while inserting, so an existing release keeps the previous price it was
// stored with.
void TF_LiberacaoPrecoDetalhe::AdrockDBDateTimeEdit1Exit(TObject *)
{
    TQuery *m = L();
    if (m->State() != dsInsert)
        return;
    double preco = 0, custo = 0;
    QVariant vendaLiberada;
    // With the list's Panel2 hidden the table does not vary by quantity, and 0 is passed. isHidden
    // reports the explicit hide flag, so the answer does not depend on the list window being on
    // screen, which matters when an order item opens this form.
    const double unidade = m_lista->Panel2->isHidden() ? 0 : m->FieldByName("PESO_MINIMO_LIBERACAO")->AsFloat();
    // The condition is passed as a variant so that a missing one stays null instead of turning
    // into 0. When no price is found, the three fields keep what they had.
    if (m_lista->PrecoTabelaProduto(m->FieldByName("SEQUENCIAL_TABELA_PRECO")->AsLargeInt(),
                                    m->FieldByName("SEQUENCIAL_PRODUTO")->AsLargeInt(),
                                    m->FieldByName("SEQUENCIAL_CONDICAO_PAGAMENTO")->Value(), unidade, preco, custo, &vendaLiberada)) {
        m->FieldByName("PRECO_ANTERIOR")->SetAsFloat(preco);
        m->FieldByName("PRECO_CUSTO_ANTERIOR")->SetAsFloat(custo);
        m->FieldByName("VENDA_LIBERADA")->SetAsVariant(vendaLiberada);
    }
}

void TF_LiberacaoPrecoDetalhe::DBEdit9Exit(TObject *Sender) { AdrockDBDateTimeEdit1Exit(Sender); }

void TF_LiberacaoPrecoDetalhe::DBEdit4Exit(TObject *)
{
    TQuery *m = L();
    const double anterior = m->FieldByName("PRECO_ANTERIOR")->AsFloat();
    const double liberado = m->FieldByName("PRECO_LIBERADO")->AsFloat();
    // Just a price cut needs checking. Going from 10.00 to 10.00 or 10.50 returns here, while
    // 10.00 to 9.50 is measured against the user's range. A refusal is a warning at this point: it
    // does not abort, and the typed price stays in the record.
    if (anterior <= liberado)
        return;
    QString mensagem;
    if (m_lista->AvaliaFaixaUsuario(anterior, liberado, mensagem) == TF_LiberacaoPreco::Alcada::Recusada)
        MessageDlg(mensagem, mtWarning, {mbOK});
}

// ---- proposals ---------------------------------------------------------------------------------------

void TF_LiberacaoPrecoDetalhe::SugereTabelaECondicao()
{
    TQuery *m = L();
    // Both proposals need the client and the representative, so leaving the first of the two
    // fields does nothing yet, and leaving the second one triggers them. The table comes first
    // because the condition is chosen among those that serve it.
    if (m->FieldByName("CODIGO_ENTIDADE_REPRESENTANTE")->IsNull() || m->FieldByName("CODIGO_ENTIDADE_CLIENTE")->IsNull())
        return;
    SugereTabelaPreco();
    SugereCondicaoPagamento();
}

// Looks first at the client's own price tables, and turns to the representative's just when the
// record still has no table number. A representative's table is taken only if it is the single
// candidate, since nothing marks one of several as preferred.
void TF_LiberacaoPrecoDetalhe::SugereTabelaPreco()
{
    TQuery *m = L();
    const bool descentralizada = TabelaDescentralizada();
    // Both statements must name the price table t, take their key as :CHAVE and return a column
    // ordem, because the company filter and the sort order are appended here. The highest ordem
    // wins, then the lowest number: a client with table 5 (padrao 0) and table 9 (padrao 1) gets
    // 9, and with both at 0 gets 5.
    auto aplica = [&](const QString &sql, const QVariant &chave, bool soUma) {
        Q_Consulta->Close();
        Q_Consulta->SQL.SetText(sql + (descentralizada ? QStringLiteral(" AND t.codigo_empresa = :EMPRESA") : QString())
                                + QStringLiteral(" ORDER BY ordem DESC, t.numero_tabela"));
        Q_Consulta->ParamByName("CHAVE")->SetAsVariant(chave);
        if (descentralizada)
            Q_Consulta->ParamByName("EMPRESA")->SetAsLargeInt(m->FieldByName("CODIGO_EMPRESA")->AsLargeInt());
        Q_Consulta->Open();
        if (!Q_Consulta->IsEmpty() && (!soUma || Q_Consulta->RecordCount() == 1)) {
            if (!Editando(m))
                m->Edit();
            m->FieldByName("SEQUENCIAL_TABELA_PRECO")->SetAsVariant(Q_Consulta->FieldByName("SEQUENCIAL_TABELA_PRECO")->Value());
            m->FieldByName("NUMERO_TABELA")->SetAsVariant(Q_Consulta->FieldByName("NUMERO_TABELA")->Value());
            m->FieldByName("TABELA_PRECO")->SetAsVariant(Q_Consulta->FieldByName("DESCRICAO")->Value());
        }
        Q_Consulta->Close();
    };
    aplica(QStringLiteral("SELECT t.sequencial_tabela_preco, t.numero_tabela, t.descricao, coalesce(ct.padrao, 0) AS ordem"
                          "  FROM erp_fin.cliente_tabela_preco ct"
                          "  JOIN erp_ven.tabela_preco t ON t.sequencial_tabela_preco = ct.sequencial_tabela_preco"
                          " WHERE ct.codigo_cliente = :CHAVE AND coalesce(t.cancelado, 0) <> 1"),
           m->FieldByName("CODIGO_CLIENTE")->Value(), false);
    if (m->FieldByName("NUMERO_TABELA")->IsNull() && !m->FieldByName("CODIGO_REPRESENTANTE")->IsNull())
        aplica(QStringLiteral("SELECT t.sequencial_tabela_preco, t.numero_tabela, t.descricao, 0 AS ordem"
                              "  FROM erp_ven.tabela_preco_representante tr"
                              "  JOIN erp_ven.tabela_preco t ON t.sequencial_tabela_preco = tr.sequencial_tabela_preco"
                              " WHERE tr.codigo_representante = :CHAVE AND coalesce(t.cancelado, 0) <> 1"),
               m->FieldByName("CODIGO_REPRESENTANTE")->Value(), true);
}

// Takes the condition outright when exactly one serves the table. With several, it falls back to
// those marked principal and takes the one with the lowest code: from 10 and 20, with 20
// principal, it proposes 20. If neither search settles it, the record is left as it is.
void TF_LiberacaoPrecoDetalhe::SugereCondicaoPagamento()
{
    TQuery *m = L();
    auto abre = [&](bool principal) {
        Q_Consulta->Close();
        // The shared statement ends in an open AND, so kCondicaoServeTabela has to follow it
        // directly, with further filters and the sort after that. Column 2 of the sort is the
        // condition code.
        Q_Consulta->SQL.SetText((QString::fromUtf8(SqlCondicoesServemTabela) + QLatin1String(kCondicaoServeTabela))
                                + (principal ? QStringLiteral(" AND cs.principal = 1") : QString())
                                + QStringLiteral(" ORDER BY 2"));
        Q_Consulta->ParamByName("TABELA")->SetAsLargeInt(m->FieldByName("SEQUENCIAL_TABELA_PRECO")->AsLargeInt());
        Q_Consulta->ParamByName("CLIENTE")->SetAsLargeInt(m->FieldByName("CODIGO_CLIENTE")->AsLargeInt());
        Q_Consulta->Open();
    };
    auto aplica = [&] {
        if (!Editando(m))
            m->Edit();
        m->FieldByName("CODIGO_CONDICAO_PAGAMENTO")->SetAsVariant(Q_Consulta->FieldByName("CODIGO_CONDICAO_PAGAMENTO")->Value());
        m->FieldByName("CONDICAO_PAGAMENTO")->SetAsVariant(Q_Consulta->FieldByName("DESCRICAO")->Value());
        m->FieldByName("SEQUENCIAL_CONDICAO_PAGAMENTO")->SetAsVariant(Q_Consulta->FieldByName("SEQUENCIAL_CONDICAO_PAGAMENTO")->Value());
    };
    abre(false);
    if (Q_Consulta->RecordCount() == 1) {
        aplica();
    } else {
        abre(true);
        if (!Q_Consulta->IsEmpty())
            aplica();
    }
    Q_Consulta->Close();
}

// ---- an order item handed over -----------------------------------------------------------------------

void TF_LiberacaoPrecoDetalhe::AplicaLiberacaoTelaPedido()
{
    TQuery *m = L();
    const TLiberacaoTelaPedido &r = vLiberacaoTelaPedido.first();
    auto f = [m](const char *nome) { return m->FieldByName(QString::fromLatin1(nome)); };
    if (m->State() == dsEdit) {
        f("PRECO_LIBERADO")->SetAsFloat(r.PRECO_LIBERADO);
    } else if (m->State() == dsInsert) {
        f("CODIGO_EMPRESA")->SetAsFloat(r.CODIGO_EMPRESA);
        // The item's CODIGO_REPRESENTANTE and CODIGO_CLIENTE go into the entity code fields, and
        // the exit handlers derive the internal codes from them. The proposals run once the client
        // is in, and the order's own table number then replaces any proposed one.
        f("CODIGO_ENTIDADE_REPRESENTANTE")->SetAsFloat(r.CODIGO_REPRESENTANTE);
        DBEdit3Exit(DBEdit3);
        f("CODIGO_ENTIDADE_CLIENTE")->SetAsFloat(r.CODIGO_CLIENTE);
        DBEdit1Exit(DBEdit1);
        f("NUMERO_TABELA")->SetAsFloat(r.NUMERO_TABELA);
        DBEdit5->setText(f("NUMERO_TABELA")->AsString());
        DBEdit5Exit(DBEdit5);
        // Going through an integer keeps the digits intact: a double of 1234567 formatted directly
        // would give 1.23457e+06, which matches no product code. The table has to be in place
        // already, because DBEdit2Exit ends in a price lookup that reads its key.
        f("CODIGO_PRODUTO")->SetAsString(QString::number(qint64(r.CODIGO_PRODUTO)));
        DBEdit2->setText(f("CODIGO_PRODUTO")->AsString());
        DBEdit2Exit(DBEdit2);
        f("PRECO_ANTERIOR")->SetAsFloat(r.PRECO_ANTERIOR);
        f("PRECO_LIBERADO")->SetAsFloat(r.PRECO_LIBERADO);
        f("DATA_VENCIMENTO")->SetAsVariant(r.DATA);
        f("COMISSAO")->SetAsFloat(r.COMISSAO);
        f("ALTERA_COMISSAO")->SetAsFloat(r.ALTERA_COMISSAO);
        f("PRECO_CUSTO_ANTERIOR")->SetAsFloat(r.PRECO_CUSTO_ANTERIOR);
        f("PRECO_CUSTO_LIBERADO")->SetAsFloat(r.PRECO_CUSTO_LIBERADO);
        f("ALTERA_PRECO_CUSTO")->SetAsFloat(r.ALTERA_PRECO_CUSTO);
        f("VENDA_LIBERADA")->SetAsFloat(r.VENDA_LIBERADA);
        f("LIBERADO_PRECO_FORA_ALCADA")->SetAsFloat(r.LIBERADO_PRECO_FORA_ALCADA);
        f("SEQUENCIAL_ITEM_PEDIDO")->SetAsFloat(r.SEQUENCIAL_ITEM_PEDIDO);
        // DBEdit5Exit has just decided whether the table takes a condition. If it locked the
        // field, the order's condition is skipped and the three fields stay empty. Otherwise
        // DBEdit6Exit checks the code as usual and sets the key again from it.
        if (!DBEdit6->ReadOnly()) {
            f("SEQUENCIAL_CONDICAO_PAGAMENTO")->SetAsVariant(r.SEQUENCIAL_CONDICAO_PAGAMENTO != 0 ? QVariant(r.SEQUENCIAL_CONDICAO_PAGAMENTO)
                                                                                                 : QVariant());
            f("CODIGO_CONDICAO_PAGAMENTO")->SetAsString(r.CODIGO_CONDICAO_PAGAMENTO);
            DBEdit6->setText(r.CODIGO_CONDICAO_PAGAMENTO);
            DBEdit6Exit(DBEdit6);
        }
        // The lookup runs once with the condition in place and again through DBEdit9Exit after the
        // quantity is set. Where it finds a price, that replaces the previous price, previous cost
        // and sale flag copied above; the order's values remain when it finds none. The check of
        // the released price comes last, so it compares against the final previous price.
        AdrockDBDateTimeEdit1Exit(AdrockDBDateTimeEdit1);
        f("PESO_MINIMO_LIBERACAO")->SetAsFloat(r.PESO_MINIMO_LIBERACAO);
        DBEdit9Exit(DBEdit9);
        DBEdit4Exit(DBEdit4);
        B_Novo->SetEnabled(false);
    }
    // Whether the release is new or existing, what identifies it is fixed by the order, so the
    // code fields, the date and the searches are locked while the released price and the sale flag
    // stay open.
    for (TDBEdit *e : {DBEdit3, DBEdit1, DBEdit5, DBEdit6, DBEdit2, DBEdit9}) {
        e->SetEnabled(false);
        e->SetColor(clBtnFace);
    }
    AdrockDBDateTimeEdit1->SetEnabled(false);
    AdrockDBDateTimeEdit1->SetColor(clBtnFace);
    DBEdit4->SetEnabled(true);
    DBChk_VendaLiberada->SetEnabled(true);
    for (TSpeedButton *b : {SpeedButton2, SpeedButton8, SpeedButton3, SpeedButton4, SpeedButton1})
        b->SetEnabled(false);
}

// ---- searches ----------------------------------------------------------------------------------------

void TF_LiberacaoPrecoDetalhe::Pesquisa(TDBEdit *edit, const QString &sql, int resultado, int coluna, int operador,
                                        const QString &campo, const QList<QPair<QString, QVariant>> &parametros,
                                        void (TF_LiberacaoPrecoDetalhe::*saida)(TObject *))
{
    if (edit->CanFocus())
        edit->SetFocus();
    if (!F_PesquisaGlobal5)
        F_PesquisaGlobal5 = CreateForm<TF_PesquisaGlobal5>(Application);
    const QVariant escolhido = F_PesquisaGlobal5->Open(sql, resultado, coluna, operador, pgWordSearch, QString(), parametros);
    if (escolhido.isNull() || !escolhido.isValid())
        return;
    TQuery *m = L();
    if (!Editando(m))
        m->Edit();
    m->FieldByName(campo)->SetAsVariant(escolhido);
    // The text is set explicitly because several exit handlers test the control's text before they
    // look at the field.
    edit->setText(m->FieldByName(campo)->AsString());
    (this->*saida)(edit);
}

void TF_LiberacaoPrecoDetalhe::SpeedButton2Click(TObject *)
{
    Pesquisa(DBEdit3,
             U("SELECT e.codigo_entidade AS \"Código\", e.fantasia AS \"Nome Fantasia\" FROM erp_ven.entidade e"
               " WHERE EXISTS (SELECT 1 FROM erp_fin.representante r WHERE r.codigo_entidade = e.codigo_entidade)"),
             1, 2, 3, QStringLiteral("CODIGO_ENTIDADE_REPRESENTANTE"), {}, &TF_LiberacaoPrecoDetalhe::DBEdit3Exit);
}

// Lists just the clients linked to the chosen representative. While no representative is set the
// parameter is null, the comparison is not true for any row, and the search comes up empty.
void TF_LiberacaoPrecoDetalhe::SpeedButton8Click(TObject *)
{
    Pesquisa(DBEdit1,
             U("SELECT DISTINCT e.codigo_entidade AS \"Código\", e.fantasia AS \"Fantasia\", e.nome AS \"Razão Social\","
               " c.cgc AS \"CNPJ\" FROM erp_fin.cliente_representante cr"
               " JOIN erp_fin.cliente c ON c.codigo_cliente = cr.codigo_cliente"
               " JOIN erp_ven.entidade e ON e.id_entidade = c.id_entidade"
               " WHERE cr.codigo_representante = :CODIGO_REPRESENTANTE ORDER BY 2"),
             1, 2, 3, QStringLiteral("CODIGO_ENTIDADE_CLIENTE"),
             {{QStringLiteral("CODIGO_REPRESENTANTE"), L()->FieldByName("CODIGO_REPRESENTANTE")->Value()}},
             &TF_LiberacaoPrecoDetalhe::DBEdit1Exit);
}

void TF_LiberacaoPrecoDetalhe::SpeedButton3Click(TObject *)
{
    QList<QPair<QString, QVariant>> par{{QStringLiteral("CODIGO_REPRESENTANTE"), L()->FieldByName("CODIGO_REPRESENTANTE")->Value()}};
    QString sql = U("SELECT t.numero_tabela AS \"Número Tabela\", t.descricao AS \"Descrição\" FROM erp_ven.tabela_preco t"
                    " JOIN erp_ven.tabela_preco_representante tr ON tr.sequencial_tabela_preco = t.sequencial_tabela_preco"
                    " WHERE tr.codigo_representante = :CODIGO_REPRESENTANTE AND coalesce(t.cancelado, 0) <> 1");
    if (TabelaDescentralizada()) {
        sql += QStringLiteral(" AND t.codigo_empresa = :CODIGO_EMPRESA");
        // The parameter is added together with its filter, so the list passed to the search
        // matches the statement in both cases.
        par << QPair<QString, QVariant>{QStringLiteral("CODIGO_EMPRESA"), m_lista->EmpresaSelecionada()};
    }
    Pesquisa(DBEdit5, sql, 1, 1, 3, QStringLiteral("NUMERO_TABELA"), par, &TF_LiberacaoPrecoDetalhe::DBEdit5Exit);
}

// The shared statement is wrapped so the search shows just two columns, without the key and the
// principal mark. The description comes first here, so the code to return is column 2, where the
// other searches return column 1.
void TF_LiberacaoPrecoDetalhe::SpeedButton4Click(TObject *)
{
    Pesquisa(DBEdit6,
             U("SELECT DISTINCT x.descricao AS \"Descrição\", x.codigo_condicao_pagamento AS \"Código\" FROM (")
                 + (QString::fromUtf8(SqlCondicoesServemTabela) + QLatin1String(kCondicaoServeTabela)) + QStringLiteral(") x"),
             2, 1, 3, QStringLiteral("CODIGO_CONDICAO_PAGAMENTO"),
             {{QStringLiteral("TABELA"), L()->FieldByName("SEQUENCIAL_TABELA_PRECO")->Value()},
              {QStringLiteral("CLIENTE"), L()->FieldByName("CODIGO_CLIENTE")->Value()}},
             &TF_LiberacaoPrecoDetalhe::DBEdit6Exit);
}

void TF_LiberacaoPrecoDetalhe::SpeedButton1Click(TObject *)
{
    Pesquisa(DBEdit2,
             U("SELECT p.codigo_produto AS \"Código\", p.nome AS \"Descrição\" FROM erp_ven.produto p"
               " WHERE EXISTS (SELECT 1 FROM erp_ven.item_preco ip WHERE ip.sequencial_produto = p.sequencial_produto"
               " AND ip.sequencial_tabela_preco = :SEQUENCIAL_TABELA_PRECO)"),
             1, 2, 1, QStringLiteral("CODIGO_PRODUTO"),
             {{QStringLiteral("SEQUENCIAL_TABELA_PRECO"), L()->FieldByName("SEQUENCIAL_TABELA_PRECO")->Value()}},
             &TF_LiberacaoPrecoDetalhe::DBEdit2Exit);
}

// ---- the order editor's request ----------------------------------------------------------------------

namespace {

// Handles one request from the order editor from start to finish: it creates its own list, opens
// the matching release or a new one, and removes both the item and the list afterwards. The item
// has to be in vLiberacaoTelaPedido before the list opens the detail, since FormShow looks for it
// there.
void SolicitaLiberacaoItem(QObject *owner, const TLiberacaoTelaPedido &item)
{
    auto *lista = CreateForm<TF_LiberacaoPreco>(owner);
    TF_LiberacaoPrecoDetalhe *detalhe = lista->Detalhe();
    try {
        lista->SelecionaEmpresa(qint64(item.CODIGO_EMPRESA));
        detalhe->vLiberacaoTelaPedido = {item};
        lista->B_LocalizaClick(lista->B_Localiza);
        // The item's release of the order's day: one of this item, else a general one.
        TQuery q(QStringLiteral("Q_LiberacaoPreco"));
        // An empty quantity counts as 0 on both sides, because a null would otherwise equal
        // nothing and the release would be missed. This query uses the internal client and
        // representative codes of the order, not the entity codes that fill the form.
        q.SQL.SetText(QStringLiteral(
            "SELECT id_liberacao_preco FROM erp_ven.liberacao_preco"
            " WHERE codigo_cliente = :CLIENTE AND codigo_representante = :REPRESENTANTE"
            "   AND sequencial_tabela_preco = :TABELA AND codigo_empresa = :EMPRESA AND sequencial_produto = :PRODUTO"
            "   AND data_vencimento = :DATA AND coalesce(peso_minimo_liberacao, 0) = coalesce(:QUANTIDADE::numeric, 0)"
            "   AND (sequencial_item_pedido IS NULL OR sequencial_item_pedido = :ITEM)"
            " ORDER BY sequencial_item_pedido NULLS FIRST"));
        q.ParamByName("CLIENTE")->SetAsLargeInt(qint64(item.CODIGO_CLIENTE_PEDIDO));
        q.ParamByName("REPRESENTANTE")->SetAsLargeInt(qint64(item.CODIGO_REPRESENTANTE_PEDIDO));
        q.ParamByName("TABELA")->SetAsLargeInt(qint64(item.SEQUENCIAL_TABELA_PRECO));
        q.ParamByName("EMPRESA")->SetAsLargeInt(qint64(item.CODIGO_EMPRESA));
        q.ParamByName("PRODUTO")->SetAsLargeInt(qint64(item.SEQUENCIAL_PRODUTO));
        q.ParamByName("DATA")->SetAsVariant(item.DATA);
        q.ParamByName("QUANTIDADE")->SetAsFloat(item.QUANTIDADE_PREVISTA_PEDIDO);
        q.ParamByName("ITEM")->SetAsLargeInt(qint64(item.SEQUENCIAL_ITEM_PEDIDO));
        q.Open();
        QVariant existente;
        // Releases without an item sort first and the loop keeps the last id. With id 7 for no
        // item and id 12 for item 55, a request for item 55 opens 12; with just 7 present it opens
        // 7; with no rows the id stays null and a new release is started.
        for (q.First(); !q.Eof(); q.Next())
            existente = q.FieldByName("ID_LIBERACAO_PRECO")->Value();  // this item's rows come last
        q.Close();
        // The release must also be among the rows the list has loaded, as Locate searches there
        // and makes the row current for editing. If it is not, the request goes on as a new
        // release. Both cases use the same handler, and the button passed as sender tells them
        // apart.
        if (!existente.isNull() && lista->MainTable->Locate(QStringLiteral("ID_LIBERACAO_PRECO"), existente, 0))
            lista->B_NovoClick(lista->B_Altera);
        else
            lista->B_NovoClick(lista->B_Novo);
    } catch (...) {
        // An exception from any step, including an Abort in a replayed exit handler, must not
        // leave the item or the list behind. The item is cleared before the list is deleted, as
        // the detail form was obtained from it, and the exception then goes on to the order
        // editor.
        detalhe->vLiberacaoTelaPedido.clear();
        delete lista;
        throw;
    }
    detalhe->vLiberacaoTelaPedido.clear();
    delete lista;
}

}  // namespace

// Registers the request as a callback, so the order editor can ask for a release without knowing
// these forms. It has to run before the first request. An existing registration is kept, which
// also makes repeated calls harmless.
void InstalaLiberacaoPreco()
{
    if (!SolicitacaoLiberacaoPrecoDefinida())
        DefineSolicitacaoLiberacaoPreco(SolicitaLiberacaoItem);
}
