/*
 * Builds the side panel that links an imported invoice to purchase orders, livestock orders,
 * occurrence reports, a contract instalment and a financial distribution, and hands those choices
 * to the TImportacaoXml it was given. ExibePaineisCategoria clears the links and shows the boxes a
 * category needs; MostraDistribuicao switches the distribution grid to another invoice line;
 * Aplica finally copies everything over. The grids hold the links as text until then, except the
 * purchase orders, which are mirrored into the import at each change because the distribution is
 * proposed from them. Distribution entries of all materials are kept in m_distribuicao, of which
 * the grid shows one material at a time.
 */
#include "PainelVinculosImportacao.h"

#include "DateTime.h"
#include "Format.h"
#include "Dialogs.h"
#include "StdCtrls.h"
#include "TDatabase.h"
#include "TField.h"
#include "TQuery.h"
#include "ToolEdit.h"
#include "U_ERP_Sessao.h"
#include "U_PesquisaGlobal5.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QShortcut>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace erp::entrada::xml;

namespace {

QString U(const char *utf8) { return QString::fromUtf8(utf8); }

TDatabase *base() { return TDatabase::FindDatabase(QStringLiteral("Data_Base")); }

// The grid starts without rows and selects one whole row at a time, which suits the link lists
// where the "-" button removes the current row.
QTableWidget *lista(QWidget *pai, const char *nome, const QStringList &colunas)
{
    auto *g = new QTableWidget(0, colunas.size(), pai);
    g->setObjectName(QString::fromLatin1(nome));
    g->setHorizontalHeaderLabels(colunas);
    g->setSelectionBehavior(QAbstractItemView::SelectRows);
    g->setSelectionMode(QAbstractItemView::SingleSelection);
    g->horizontalHeader()->setStretchLastSection(true);
    g->verticalHeader()->hide();
    g->setMinimumHeight(70);
    return g;
}

// Appends a row and makes it the current one, so the "-" button acts on the row just added. Texts
// beyond the last column are ignored. Cells are read-only unless editavel is set.
void linha(QTableWidget *g, const QStringList &textos, bool editavel = false)
{
    const int r = g->rowCount();
    g->insertRow(r);
    for (int c = 0; c < textos.size() && c < g->columnCount(); ++c) {
        auto *it = new QTableWidgetItem(textos[c]);
        if (!editavel)
            it->setFlags(it->flags() & ~Qt::ItemIsEditable);
        g->setItem(r, c, it);
    }
    g->setCurrentCell(r, 0);
}

// A cell that has no item reads as empty, so callers need not test for it.
QString texto(QTableWidget *g, int r, int c) { return g->item(r, c) ? g->item(r, c)->text().trimmed() : QString(); }

// Writes 123456 cents as "1234.56", with a point and no grouping, a form that digitado takes back
// unchanged.
QString dinheiro(Currency c) { return QString::number(c.cents() / 100.0, 'f', 2); }

// Points are removed only if there is a comma: "1.234,56" becomes "1234.56", while "1234.56" goes
// to ValorXml as it is. Empty or unreadable text gives a zero amount instead of an exception.
Currency digitado(const QString &t)
{
    // "1.234,56" (the points group thousands) or "1234.56".
    QString s = t.trimmed();
    if (s.contains(QLatin1Char(','))) {
        s.remove(QLatin1Char('.'));
        s.replace(QLatin1Char(','), QLatin1Char('.'));
    }
    try {
        return s.isEmpty() ? Currency() : ValorXml(s);
    } catch (const Exception &) {
        return Currency();
    }
}

}  // namespace

// The import is held by reference, so it must outlive the panel. All boxes start hidden:
// ExibePaineisCategoria shows the link boxes and MostraDistribuicao the distribution.
TPainelVinculosImportacao::TPainelVinculosImportacao(QWidget *parent, TImportacaoXml &importacao)
    : QWidget(parent), m_imp(importacao)
{
    setObjectName(QStringLiteral("PainelVinculos"));
    setMaximumWidth(330);
    auto *raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(0, 0, 0, 0);
    // Builds one box with a grid and its "+" and "-" buttons. The widget pointers are taken by
    // reference because they are the panel's own fields, which the handlers below use, so the
    // three calls must come before those handlers are assigned.
    auto caixa = [&](TGroupBox *&gb, const char *nome, const QString &titulo, QTableWidget *&grade, const char *nomeGrade,
                     const QStringList &colunas, TButton *&adiciona, const char *nomeAdiciona, TButton *&exclui,
                     const char *nomeExclui) {
        gb = new TGroupBox(this, QString::fromLatin1(nome), titulo);
        auto *l = new QVBoxLayout(gb);
        grade = lista(gb, nomeGrade, colunas);
        l->addWidget(grade);
        auto *b = new QHBoxLayout;
        adiciona = new TButton(gb, QString::fromLatin1(nomeAdiciona), QStringLiteral("+"));
        exclui = new TButton(gb, QString::fromLatin1(nomeExclui), QStringLiteral("-"));
        adiciona->setToolTip(QStringLiteral("Adiciona registro "));
        exclui->setToolTip(QStringLiteral("Exclui registro "));
        b->addWidget(adiciona);
        b->addWidget(exclui);
        b->addStretch(1);
        l->addLayout(b);
        raiz->addWidget(gb);
        gb->hide();
    };
    caixa(gbOrdemCompra, "gbOrdemCompra", QStringLiteral("Ordem Compra"), GradeOrdemCompra, "GradeOrdemCompra",
          {QStringLiteral("Ordem Compra"), QStringLiteral("Documento")}, b_add_ordem, "b_add_ordem", b_exclui_ordem, "b_exclui_ordem");
    caixa(gbOcAnimais, "gbOcAnimais", QStringLiteral("Ordem Compra Animais"), GradeOcAnimais, "GradeOcAnimais",
          {U("Número"), QStringLiteral("Pecuarista"), QStringLiteral("Propriedade"), QStringLiteral("Valor")},
          btnAdicionaOcAnimais, "btnAdicionaOcAnimais",
          btnExcluiOcAnimais, "btnExcluiOcAnimais");
    caixa(gbBO, "gbBO", U("Boletim Ocorrência"), GradeBO, "GradeBO", {QStringLiteral("B.O."), QStringLiteral("Data"), QStringLiteral("Pedido")},
          btnAdicionaBO, "btnAdicionaBO", btnExcluiBO, "btnExcluiBO");

    gbContrato = new TGroupBox(this, QStringLiteral("gbContrato"), QStringLiteral("Contrato"));
    auto *lc = new QVBoxLayout(gbContrato);
    auto *c1 = new QHBoxLayout;
    edtContrato = new TEdit(gbContrato, QStringLiteral("edtContrato"));
    btnContrato = new TButton(gbContrato, QStringLiteral("btnContrato"), QStringLiteral("..."));
    txtContrato = new TLabel(gbContrato, QStringLiteral("txtContrato"), QString());
    c1->addWidget(new TLabel(gbContrato, QString(), QStringLiteral("Contrato")));
    c1->addWidget(edtContrato);
    c1->addWidget(btnContrato);
    lc->addLayout(c1);
    lc->addWidget(txtContrato);
    auto *c2 = new QHBoxLayout;
    edtParcela = new TEdit(gbContrato, QStringLiteral("edtParcela"));
    btnParcela = new TButton(gbContrato, QStringLiteral("btnParcela"), QStringLiteral("..."));
    edtDataVencimento = new TDateEdit(gbContrato, QStringLiteral("edtDataVencimento"));
    txtValor = new TLabel(gbContrato, QStringLiteral("txtValor"), QString());
    c2->addWidget(new TLabel(gbContrato, QString(), QStringLiteral("Parcela")));
    c2->addWidget(edtParcela);
    c2->addWidget(btnParcela);
    lc->addLayout(c2);
    auto *c3 = new QHBoxLayout;
    c3->addWidget(new TLabel(gbContrato, QString(), QStringLiteral("Vencimento")));
    c3->addWidget(edtDataVencimento);
    c3->addWidget(txtValor);
    lc->addLayout(c3);
    raiz->addWidget(gbContrato);
    gbContrato->hide();

    GBDistribuicao = new TGroupBox(this, QStringLiteral("GBDistribuicao"), U("Distribuição Financeira"));
    auto *ld = new QVBoxLayout(GBDistribuicao);
    GradeDistribuicao = lista(GBDistribuicao, "GradeDistribuicao",
                              {U("Código"), U("Conta Contábil"), U("Código"), QStringLiteral("Objeto Custo"), QStringLiteral("Valor")});
    // Single cells are selected here instead of rows, because codes and amounts are edited in
    // place and F3 depends on the current column.
    GradeDistribuicao->setSelectionBehavior(QAbstractItemView::SelectItems);
    ld->addWidget(GradeDistribuicao);
    auto *bd = new QHBoxLayout;
    BIncluirDistribuicao = new TButton(GBDistribuicao, QStringLiteral("BIncluirDistribuicao"), QStringLiteral("+"));
    BExcluirDistribuicao = new TButton(GBDistribuicao, QStringLiteral("BExcluirDistribuicao"), QStringLiteral("-"));
    BIncluirDistribuicao->setToolTip(U("Inclui Distribuição Financeira"));
    BExcluirDistribuicao->setToolTip(U("Exclui Distribuição Financeira"));
    bd->addWidget(BIncluirDistribuicao);
    bd->addWidget(BExcluirDistribuicao);
    bd->addStretch(1);
    ld->addLayout(bd);
    raiz->addWidget(GBDistribuicao);
    GBDistribuicao->hide();
    raiz->addStretch(1);

    // Collects the lookup's filters at the moment of the click, so a supplier or contract changed
    // since the panel was built is taken into account. The handlers capture it by value because
    // this local variable is gone once the constructor returns.
    auto contexto = [this] {
        ContextoVinculo c;
        c.empresa = m_imp.Empresa;
        c.cnpjEmitente = m_imp.Cabecalho().cnpjEmitente;
        c.fornecedor = m_imp.Fornecedor;
        c.contrato = edtContrato->Text().trimmed().toLongLong();
        return c;
    };
    // The order is added through AdicionaOrdemCompra, which updates the import's list first; the
    // callback, if one is set, therefore sees the new orders. Code that calls AdicionaOrdemCompra
    // directly does not trigger the callback.
    b_add_ordem->OnClick = [this, contexto](TObject *) {
        const QVariant ordem = pesquisa(PesquisaVinculo(Vinculo::OrdemCompra, contexto()));
        if (!ordem.isNull())
            AdicionaOrdemCompra(ordem.toString());
        if (AoMudarOrdens)
            AoMudarOrdens();
    };
    // The import's list is rebuilt from the grid before the callback runs. If the user declined
    // the removal, the rebuild gives the same orders again.
    b_exclui_ordem->OnClick = [this](TObject *) {
        exclui(GradeOrdemCompra);
        sincronizaOrdens();
        if (AoMudarOrdens)
            AoMudarOrdens();
    };
    btnAdicionaOcAnimais->OnClick = [this, contexto](TObject *) {
        const QVariant id = pesquisa(PesquisaVinculo(Vinculo::OrdemAnimais, contexto()));
        if (!id.isNull())
            AdicionaOrdemAnimais(id.toLongLong());
    };
    btnExcluiOcAnimais->OnClick = [this](TObject *) { exclui(GradeOcAnimais); };
    // Reports are looked up by customer, but the import knows the issuer only as an entity. The
    // entity's customer with the lowest code is taken, and without one there is nothing to search
    // by.
    btnAdicionaBO->OnClick = [this, contexto](TObject *) {
        TQuery q;
        q.SQL.SetText(QStringLiteral("SELECT /*PRG# 1757*/ codigo_cliente, cgc FROM erp_fin.cliente WHERE id_entidade = :I "
                                     "ORDER BY codigo_cliente LIMIT 1"));
        q.ParamByName(QStringLiteral("I"))->SetAsLargeInt(m_imp.IdEntidade);
        q.Open();
        if (q.IsEmpty()) {
            MessageDlg(U("Cliente não encontrado! "), mtWarning, {mbOK});
            return;
        }
        // The customer's code and CNPJ are added to a copy of the usual context, as only this
        // lookup needs them.
        ContextoVinculo c = contexto();
        c.cliente = q.Fields[0]->AsLargeInt();
        c.cnpjCliente = q.Fields[1]->AsString();
        const QVariant id = pesquisa(PesquisaVinculo(Vinculo::Boletim, c));
        if (!id.isNull())
            AdicionaBoletim(id.toLongLong());
    };
    btnExcluiBO->OnClick = [this](TObject *) { exclui(GradeBO); };
    btnContrato->OnClick = [this, contexto](TObject *) {
        // The field is emptied before edtContratoExit runs. That method then takes its branch for
        // no contract, which clears the rest without a message, so the user sees only the one
        // below.
        if (m_imp.Fornecedor <= 0) {
            edtContrato->SetText(QString());
            edtContratoExit();
            MessageDlg(U("É necessário informar o fornecedor!"), mtWarning, {mbOK});
            return;
        }
        // Text set by code does not emit editingFinished, so the exit handler is called here to
        // show the description.
        const QVariant id = pesquisa(PesquisaVinculo(Vinculo::Contrato, contexto()));
        if (!id.isNull()) {
            edtContrato->SetText(id.toString());
            edtContratoExit();
        }
    };
    btnParcela->OnClick = [this, contexto](TObject *) {
        if (edtContrato->Text().trimmed().toLongLong() <= 0) {
            MessageDlg(U("É necessário informar o contrato antes de pesquisar a parcela!"), mtWarning, {mbOK});
            return;
        }
        const QVariant id = pesquisa(PesquisaVinculo(Vinculo::Parcela, contexto()));
        if (id.isNull())
            return;
        // The lookup answers the title's sequential number, while the field holds the title number
        // the user knows; this query translates one into the other before edtParcelaExit loads the
        // due date and the amount.
        TQuery q;
        q.SQL.SetText(QStringLiteral("SELECT /*PRG# 1757*/ numero_titulo FROM erp_fin.titulo_pagar WHERE sequencial_titulo_pagar = :T"));
        q.ParamByName(QStringLiteral("T"))->SetAsVariant(id);
        q.Open();
        edtParcela->SetText(q.IsEmpty() ? QString() : q.Fields[0]->AsString());
        edtParcelaExit();
    };
    // editingFinished comes on Enter or when the field loses focus, so a typed contract is checked
    // by the same method as one chosen by the button.
    QObject::connect(edtContrato, &QLineEdit::editingFinished, this, [this] { edtContratoExit(); });
    QObject::connect(edtParcela, &QLineEdit::editingFinished, this, [this] { edtParcelaExit(); });

    BIncluirDistribuicao->OnClick = [this](TObject *) {
        // Without a line shown there is no material that the new row could belong to.
        if (!m_linha)
            return;
        linha(GradeDistribuicao, {QString(), QString(), QString(), QString(), dinheiro(Currency())}, true);
        // Columns 1 and 3 hold the names found for the codes to their left. They stay enabled but
        // can be neither selected nor edited, so only the code behind the grid fills them.
        GradeDistribuicao->item(GradeDistribuicao->rowCount() - 1, 1)->setFlags(Qt::ItemIsEnabled);
        GradeDistribuicao->item(GradeDistribuicao->rowCount() - 1, 3)->setFlags(Qt::ItemIsEnabled);
        GradeDistribuicao->setFocus();
        GradeDistribuicao->setCurrentCell(GradeDistribuicao->rowCount() - 1, 0);
    };
    BExcluirDistribuicao->OnClick = [this](TObject *) {
        // Only the grid row goes here; the kept entry follows when leDistribuicao next reads the
        // grid.
        const int r = GradeDistribuicao->currentRow();
        if (r >= 0)
            GradeDistribuicao->removeRow(r);
    };
    // The account and the cost object typed are checked and named.
    QObject::connect(GradeDistribuicao, &QTableWidget::itemChanged, this, [this](QTableWidgetItem *it) {
        // Only the two code columns are handled. Writing a name changes column 1 or 3 and emits
        // this signal again, and the column test ends that second call at once.
        const int c = it->column();
        if (c != 0 && c != 2)
            return;
        const QString v = it->text().trimmed();
        QTableWidgetItem *descricao = GradeDistribuicao->item(it->row(), c + 1);
        // While a row is being filled, a code cell can exist before the name cell beside it, and
        // there is nothing to write to yet.
        if (!descricao)
            return;
        if (v.isEmpty()) {
            descricao->setText(QString());
            return;
        }
        try {
            descricao->setText(c == 0 ? DescricaoContaContabil(base(), m_imp.Empresa, v.toLongLong())
                                      : DescricaoObjetoCusto(base(), v.toLongLong()));
        } catch (const Exception &e) {
            const QSignalBlocker bloqueio(GradeDistribuicao);
            it->setText(QString());
            MessageDlg(e.Message(), mtError, {mbOK});
        }
    });
    // F3 in the account or cost-object column: the lookups of the material's accounts and of the
    // user's cost objects.
    auto *f3 = new QShortcut(QKeySequence(Qt::Key_F3), GradeDistribuicao);
    // The shortcut also works while a cell's editor has the focus, since the editor is a child of
    // the grid.
    f3->setContext(Qt::WidgetWithChildrenShortcut);
    QObject::connect(f3, &QShortcut::activated, this, [this] {
        const int r = GradeDistribuicao->currentRow(), c = GradeDistribuicao->currentColumn();
        if (r < 0 || !m_linha || (c != 0 && c != 2))
            return;
        // The account already typed in the row is passed along, so the cost-object lookup knows
        // it. The chosen code is written into the cell below, which fires itemChanged and fills in
        // the name.
        ContextoPesquisa ctx;
        ctx.empresa = m_imp.Empresa;
        ctx.material = m_linha->material;
        ctx.conta = texto(GradeDistribuicao, r, 0).toLongLong();
        ctx.usuario = UsuarioAtual();
        const QVariant v = pesquisa(PesquisaCodigo(c == 0 ? 8 : 9, ctx));
        if (!v.isNull() && GradeDistribuicao->item(r, c))
            GradeDistribuicao->item(r, c)->setText(v.toString());
    });
}

// Runs the shared lookup form, created on first use and kept for later searches. A null or blank
// answer is returned as a null QVariant, so callers have a single test for a cancelled search.
QVariant TPainelVinculosImportacao::pesquisa(const PesquisaImportacao &p)
{
    if (!F_PesquisaGlobal5)
        F_PesquisaGlobal5 = CreateForm<TF_PesquisaGlobal5>(Application);
    TValoresParametros parametros;
    for (const auto &[nome, valor] : p.parametros)
        parametros.append({nome, valor});
    const QVariant r = F_PesquisaGlobal5->Open(p.sql, 1, p.colunaBusca, 3, pgWordSearch, QString(), parametros);
    return r.isNull() || r.toString().trimmed().isEmpty() ? QVariant() : r;
}

// Does nothing without a current row, and otherwise removes it only after the user confirms. The
// import is not updated here: the purchase-order button synchronises it afterwards, and the other
// lists are read by Aplica.
void TPainelVinculosImportacao::exclui(QTableWidget *grade)
{
    const int r = grade->currentRow();
    if (r < 0)
        return;
    if (MessageDlg(U("Confirma exclusão do registro selecionado?"), mtConfirmation, {mbYes, mbNo}) == mrYes)
        grade->removeRow(r);
}

// Expects the order as year, slash and number: year 2024 and number 15 match "2024/15" but not
// "2024/015", because the comparison is made on text. Returns false and leaves the grid alone if
// no order matches.
bool TPainelVinculosImportacao::AdicionaOrdemCompra(const QString &ordem)
{
    TQuery q;
    q.SQL.SetText(QStringLiteral("SELECT /*PRG# 1757*/ ano_ordem_compra, numero_ordem_compra, numero_ordem FROM erp_mat.ordem_compra\n"
                                 " WHERE ano_ordem_compra::text || '/' || numero_ordem_compra::text = :O"));
    q.ParamByName(QStringLiteral("O"))->SetAsString(ordem.trimmed());
    q.Open();
    if (q.IsEmpty())
        return false;
    linha(GradeOrdemCompra, {TextoOrdemCompra(q.Fields[0]->AsInteger(), q.Fields[1]->AsLargeInt()), q.Fields[2]->AsString()});
    sincronizaOrdens();
    return true;
}

// Rebuilds the import's list from the first column, so it has the grid's orders in the grid's
// sequence. It must follow every change of the rows, since MostraDistribuicao and the callback's
// receiver work with the import's list and not with the grid.
void TPainelVinculosImportacao::sincronizaOrdens()
{
    m_imp.OrdensCompra.clear();
    for (int r = 0; r < GradeOrdemCompra->rowCount(); ++r)
        m_imp.OrdensCompra << texto(GradeOrdemCompra, r, 0);
}

// An unknown id adds nothing and gives no message. The left joins keep an order whose owner or
// property is missing, with those cells blank. The amount is there for display; Aplica reads only
// the id in column 0.
void TPainelVinculosImportacao::AdicionaOrdemAnimais(qint64 id)
{
    TQuery q;
    q.SQL.SetText(QStringLiteral("SELECT /*PRG# 1757*/ o.id_ordem_compra_gado, e.nome, pr.descricao, o.valor_total\n"
                                 "  FROM erp_pec.ordem_compra_gado o\n"
                                 "  LEFT JOIN erp_ven.entidade e ON e.id_entidade = o.id_entidade_proprietario\n"
                                 "  LEFT JOIN erp_pec.propriedade_rural pr ON pr.id_propriedade = o.id_propriedade\n"
                                 " WHERE o.id_ordem_compra_gado = :I"));
    q.ParamByName(QStringLiteral("I"))->SetAsLargeInt(id);
    q.Open();
    if (!q.IsEmpty())
        linha(GradeOcAnimais, {q.Fields[0]->AsString(), q.Fields[1]->AsString(), q.Fields[2]->AsString(),
                               FormatCurr(QStringLiteral(" ,0.00;-,0.00"), q.Fields[3]->AsCurrency())});
}

// A report is accepted only if its operacao is not 'R' and it has at least one item; otherwise the
// user is warned and false is returned. The coalesce matters because a null operacao compared with
// 'R' would give null and drop the row.
bool TPainelVinculosImportacao::AdicionaBoletim(qint64 id)
{
    TQuery q;
    q.SQL.SetText(QStringLiteral("SELECT /*PRG# 1757*/ b.id_boletim_ocorrencia_dev, b.data, b.sequencial_pedido\n"
                                 "  FROM erp_ven.boletim_ocorrencia_dev b\n"
                                 " WHERE b.id_boletim_ocorrencia_dev = :I AND coalesce(b.operacao, ' ') <> 'R'\n"
                                 "   AND EXISTS (SELECT 1 FROM erp_ven.boletim_ocorrencia_dev_item i\n"
                                 "                WHERE i.id_boletim_ocorrencia_dev = b.id_boletim_ocorrencia_dev)"));
    q.ParamByName(QStringLiteral("I"))->SetAsLargeInt(id);
    q.Open();
    if (q.IsEmpty()) {
        MessageDlg(U("Não foram encontrados itens para este B.O. selecionado ! Favor verificar este B.O. "), mtWarning, {mbOK});
        return false;
    }
    linha(GradeBO, {q.Fields[0]->AsString(),
                    q.Fields[1]->IsNull() ? QString() : DateTimeToQDate(q.Fields[1]->AsDateTime()).toString(QStringLiteral("dd/MM/yyyy")),
                    q.Fields[2]->AsString()});
    return true;
}

// Called both when the field is left and after code has set it. Empty text, zero and text that is
// not a number all read as 0 and clear the whole contract box, instalment and due date included.
void TPainelVinculosImportacao::edtContratoExit()
{
    const qint64 contrato = edtContrato->Text().trimmed().toLongLong();
    auto limpa = [this] {
        edtContrato->SetText(QString());
        txtContrato->SetCaption(QString());
        txtValor->SetCaption(QString());
        edtParcela->SetText(QString());
        edtDataVencimento->SetText(QString());
    };
    if (contrato <= 0) {
        limpa();
        return;
    }
    // Tested after the empty case, so clearing the field never asks for a supplier.
    if (m_imp.Fornecedor <= 0) {
        limpa();
        MessageDlg(U("É necessário informar o fornecedor!"), mtWarning, {mbOK});
        return;
    }
    TQuery q;
    q.SQL.SetText(QStringLiteral("SELECT /*PRG# 1757*/ descricao FROM erp_fin.contrato WHERE id_contrato = :K"));
    q.ParamByName(QStringLiteral("K"))->SetAsLargeInt(contrato);
    q.Open();
    txtContrato->SetCaption(q.IsEmpty() ? QString() : q.Fields[0]->AsString());
    edtParcela->setFocus();
}

// An empty instalment is a valid choice and just clears the amount; a filled one needs a contract,
// because the title is searched within it.
void TPainelVinculosImportacao::edtParcelaExit()
{
    if (edtParcela->Text().trimmed().isEmpty()) {
        txtValor->SetCaption(QString());
        return;
    }
    if (edtContrato->Text().trimmed().toLongLong() <= 0) {
        txtValor->SetCaption(QString());
        MessageDlg(U("É necessário informar o contrato!"), mtWarning, {mbOK});
        return;
    }
    TQuery q;
    // Finds the contract's unpaid title with that number that is not tied to an existing entry
    // invoice. A title with a null sequencial_nota_entrada passes the NOT EXISTS, since null
    // equals no row. If several match, the one due first is used.
    q.SQL.SetText(QStringLiteral(
        "SELECT /*PRG# 1757*/ t.data_vencimento, t.numero_titulo, t.valor FROM erp_fin.titulo_pagar t\n"
        " WHERE t.id_contrato = :K AND t.numero_titulo = :N AND t.data_baixa IS NULL\n"
        "   AND NOT EXISTS (SELECT 1 FROM erp_mat.nota_entrada n WHERE n.sequencial_nota_entrada = t.sequencial_nota_entrada)\n"
        " ORDER BY t.data_vencimento, t.numero_titulo DESC LIMIT 1"));
    q.ParamByName(QStringLiteral("K"))->SetAsLargeInt(edtContrato->Text().trimmed().toLongLong());
    q.ParamByName(QStringLiteral("N"))->SetAsString(edtParcela->Text().trimmed());
    q.Open();
    if (q.IsEmpty())
        return;
    edtDataVencimento->SetDate(q.Fields[0]->AsDateTime());
    // The amount is shown with a decimal comma: 123456 cents become "1234.56" and then "1234,56".
    txtValor->SetCaption(QString::number(q.Fields[2]->AsCurrency().cents() / 100.0, 'f', 2).replace(QLatin1Char('.'), QLatin1Char(',')));
}

// To be called when the category changes, before links are added, as it empties the three link
// grids and the contract box.
void TPainelVinculosImportacao::ExibePaineisCategoria(const CategoriaImportacao &c)
{
    // The links of an earlier category go.
    for (QTableWidget *g : {GradeOrdemCompra, GradeOcAnimais, GradeBO})
        g->setRowCount(0);
    // The grid is already empty, so this empties the import's order list as well; otherwise the
    // orders of the former category would still feed the distribution.
    sincronizaOrdens();
    edtContrato->SetText(QString());
    // With the field blank this takes the clearing branch, which resets the instalment, the due
    // date and the captions without a message.
    edtContratoExit();
    // The ordinary and the livestock order boxes exclude each other. The ordinary one also needs
    // an existing category that is not a return, while the report and contract boxes each follow a
    // flag of their own.
    gbOrdemCompra->setVisible(c.existe && !c.devolucao && !c.exigeOrdemCompraAnimais);
    gbOcAnimais->setVisible(c.exigeOrdemCompraAnimais);
    gbBO->setVisible(c.solicitaBoletim);
    gbContrato->setVisible(c.contratoDespesa);
}

// Moves the grid's edits into m_distribuicao for the line still in m_linha, so that line must be
// alive when this runs. It has to be called before m_linha or the grid's rows are changed, or the
// edits are lost.
void TPainelVinculosImportacao::leDistribuicao()
{
    if (!m_linha)
        return;
    const qint64 material = m_linha->material;
    // All entries of the material are dropped and rebuilt from the rows, which is how changed and
    // deleted rows get through. Entries belong to the material, so two invoice lines with the same
    // material share them.
    m_distribuicao.erase(std::remove_if(m_distribuicao.begin(), m_distribuicao.end(),
                                        [material](const DistribuicaoImportacao &d) { return d.material == material; }),
                         m_distribuicao.end());
    for (int r = 0; r < GradeDistribuicao->rowCount(); ++r) {
        DistribuicaoImportacao d;
        d.idItem = m_linha->idItem;
        d.material = material;
        d.almoxarifado = m_linha->almoxarifado;
        // A blank or non-numeric code reads as 0, which preencheDistribuicao shows as an empty
        // cell again.
        d.conta = texto(GradeDistribuicao, r, 0).toLongLong();
        d.objetoCusto = texto(GradeDistribuicao, r, 2).toLongLong();
        d.valor = digitado(texto(GradeDistribuicao, r, 4));
        m_distribuicao << d;
    }
}

void TPainelVinculosImportacao::preencheDistribuicao()
{
    // Blocking the grid's signals keeps itemChanged from looking up each name a second time and
    // from showing its messages while the rows are filled.
    const QSignalBlocker bloqueio(GradeDistribuicao);
    GradeDistribuicao->setRowCount(0);
    if (!m_linha)
        return;
    for (const DistribuicaoImportacao &d : std::as_const(m_distribuicao)) {
        if (d.material != m_linha->material)
            continue;
        QString conta, objeto;
        // A name that cannot be found leaves its cell blank but the code stays visible, so a kept
        // entry is still shown and can be corrected.
        try {
            conta = d.conta > 0 ? DescricaoContaContabil(base(), m_imp.Empresa, d.conta) : QString();
            objeto = d.objetoCusto > 0 ? DescricaoObjetoCusto(base(), d.objetoCusto) : QString();
        } catch (const Exception &) {
        }
        linha(GradeDistribuicao, {d.conta > 0 ? QString::number(d.conta) : QString(), conta,
                                  d.objetoCusto > 0 ? QString::number(d.objetoCusto) : QString(), objeto, dinheiro(d.valor)},
              true);
        GradeDistribuicao->item(GradeDistribuicao->rowCount() - 1, 1)->setFlags(Qt::ItemIsEnabled);
        GradeDistribuicao->item(GradeDistribuicao->rowCount() - 1, 3)->setFlags(Qt::ItemIsEnabled);
    }
}

// Switches the grid to another invoice line, or to none when given null. The pointer is kept, so
// the line must stay valid until the next call here, and through Aplica as well.
void TPainelVinculosImportacao::MostraDistribuicao(const LinhaImportacao *l)
{
    // Must run while m_linha still points to the former line; after the assignment below, the old
    // rows would be stored under the new material.
    leDistribuicao();
    // Only a line applied directly and with a known material is distributed; for any other the
    // pointer becomes null, which also hides the box and disables the "+" button and F3.
    m_linha = l && l->aplicacaoDireta && l->material > 0 ? l : nullptr;
    // The linked orders' charges of a material not charged yet.
    if (m_linha && !m_imp.OrdensCompra.isEmpty() &&
        std::none_of(m_distribuicao.cbegin(), m_distribuicao.cend(),
                     [this](const DistribuicaoImportacao &d) { return d.material == m_linha->material; }))
        m_distribuicao << DistribuicaoOrdensCompra(base(), m_imp.OrdensCompra, OrdemCompraDireta(base(), m_imp.OrdensCompra), *m_linha);
    // Entries proposed from the orders above are shown just like typed ones. They are proposed
    // only while the material has none, so edits are not overwritten, but a material whose rows
    // were all deleted gets a proposal again when it is next shown.
    preencheDistribuicao();
    GBDistribuicao->setVisible(m_linha != nullptr);
}

// Copies the panel's state into the import. The lists are cleared and refilled from the grids, so
// calling it twice does not double the links.
void TPainelVinculosImportacao::Aplica()
{
    // The line on screen has not been read since its last edit, so it is read before anything is
    // checked.
    leDistribuicao();
    for (const DistribuicaoImportacao &d : std::as_const(m_distribuicao))
        ValidaValorDistribuicao(d);
    // Assigned only after every entry has passed the check: an exception from it leaves the
    // import's distribution, reports, contract and due date as they were.
    m_imp.Distribuicao = m_distribuicao;
    sincronizaOrdens();
    m_imp.OrdensCompraAnimais.clear();
    for (int r = 0; r < GradeOcAnimais->rowCount(); ++r)
        m_imp.OrdensCompraAnimais << texto(GradeOcAnimais, r, 0).toLongLong();
    m_imp.Boletins.clear();
    for (int r = 0; r < GradeBO->rowCount(); ++r)
        m_imp.Boletins << texto(GradeBO, r, 0).toLongLong();
    m_imp.Contrato = edtContrato->Text().trimmed().toLongLong();
    // Zero stands for no date. An empty or unreadable field leaves it at zero, and the import then
    // receives a null QDate instead of a day counted from zero.
    TDateTime vencimento = 0;
    try {
        vencimento = edtDataVencimento->Date();
    } catch (const Exception &) {
    }
    m_imp.VencimentoParcela = vencimento == 0 ? QDate() : DateTimeToQDate(vencimento);
}
