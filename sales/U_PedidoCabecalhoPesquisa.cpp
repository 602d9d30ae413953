// The order header's commercial section and port of origin, the lookups of the client, the agent
// and the commercial terms (category, price table, payment condition, collection species), the
// tabs the category asks for and the order's observation row (members of
// TF_DigitacaoPedidoDetalhe and TF_DigitacaoPedido).
#include "Buttons.h"
#include "ComCtrls.h"
#include "DBCtrls.h"
#include "Dialogs.h"
#include "Exceptions.h"
#include "ExtCtrls.h"
#include "Forms.h"
#include "Handlers.h"
#include "StdCtrls.h"
#include "TDataSource.h"
#include "TDatabase.h"
#include "TField.h"
#include "TQuery.h"
#include "TUpdateSQL.h"
#include "U_DigitacaoPedido.h"
#include "U_DigitacaoPedidoDetalhe.h"
#include "U_ERP_Consultas.h"
#include "U_ERP_DataSet.h"
#include "U_PesquisaGlobal5.h"

#include <QBoxLayout>
#include <QHBoxLayout>

namespace {

QString U(const char *utf8) { return QString::fromUtf8(utf8); }

bool EmEdicao(TQuery *q) { return q->State() == dsEdit || q->State() == dsInsert; }

int Parametro(const char *coluna)
{
    TQuery *par = F_DigitacaoPedido->Q_Parametros;
    const QString nome = QString::fromLatin1(coluna);
    return par->Active() && !par->IsEmpty() && par->FindField(nome) ? par->FieldByName(nome)->AsInteger() : 0;
}

// A typed code bound into a query: 0 when it is not a number.
qint64 Numero(TField *f)
{
    bool ok = false;
    const qint64 n = f->AsString().trimmed().toLongLong(&ok);
    return ok ? n : 0;
}

// F3 (key code 114) in a code edit clicks its lookup button while that is enabled.
TKeyEvent F3(TSpeedButton *botao)
{
    return [botao](TObject *, WORD &Key, TShiftState) {
        if (Key == 114 && botao->Enabled())
            botao->Click();
    };
}

// The observation row: one per order, written as an insert or an update of the same key.
const char *const SqlObservacoes = R"(SELECT :SEQUENCIAL_PEDIDO::bigint AS sequencial_pedido,
       (SELECT o.observacao_nota_remessa FROM erp_ven.pedido_observacao o
         WHERE o.sequencial_pedido = :SEQUENCIAL_PEDIDO::bigint)::varchar(2000) AS observacao_nota_remessa)";

const char *const SqlGravaObservacoes = R"(INSERT INTO erp_ven.pedido_observacao (sequencial_pedido, observacao_nota_remessa)
VALUES (:SEQUENCIAL_PEDIDO, :OBSERVACAO_NOTA_REMESSA)
ON CONFLICT (sequencial_pedido) DO UPDATE SET observacao_nota_remessa = excluded.observacao_nota_remessa)";

}  // namespace

// ---- the order list's observation row -----------------------------------------------------------------

void TF_DigitacaoPedido::CriaObservacoes()
{
    Q_Observacoes = new TQuery(QStringLiteral("Q_Observacoes"));
    Q_Observacoes->SQL.SetText(QString::fromUtf8(SqlObservacoes));
    auto *upd = new TUpdateSQL();
    upd->SQL(ukModify).SetText(QString::fromUtf8(SqlGravaObservacoes));
    upd->SQL(ukInsert).SetText(QString::fromUtf8(SqlGravaObservacoes));
    upd->SQL(ukDelete).SetText(QStringLiteral("DELETE FROM erp_ven.pedido_observacao WHERE sequencial_pedido = :OLD_SEQUENCIAL_PEDIDO"));
    Q_Observacoes->SetCachedUpdates(true);
    Q_Observacoes->SetUpdateObject(upd);
    DS_Observacoes = new TDataSource(Q_Observacoes);
}

void TF_DigitacaoPedido::DestroiObservacoes()
{
    delete DS_Observacoes;
    TUpdateSQL *upd = Q_Observacoes ? Q_Observacoes->UpdateObject() : nullptr;
    delete Q_Observacoes;
    delete upd;
}

void TF_DigitacaoPedidoDetalhe::AbreObservacoes()
{
    TQuery *o = F_DigitacaoPedido->Q_Observacoes;
    if (o->Active())
        o->CancelUpdates();
    o->Close();
    o->ParamByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->SetAsLargeInt(M()->FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->AsLargeInt());
    o->Open();
    if (!EmEdicao(o))
        o->Edit();
}

void TF_DigitacaoPedidoDetalhe::GravaObservacoesPedido(bool Excluindo)
{
    TQuery *o = F_DigitacaoPedido->Q_Observacoes;
    if (Excluindo || !o->Active())
        return;
    // A new order gets its key when the row is stored: the observation row follows it.
    const qint64 pedido = M()->FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->AsLargeInt();
    if (o->State() == dsEdit) {
        o->FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->SetAsLargeInt(pedido);
        o->Post();
    }
    if (o->UpdatesPending()) {
        o->ApplyUpdates();
        o->CommitUpdates();
    }
    // Kept in edit state for the next save of the same showing.
    if (!EmEdicao(o))
        o->Edit();
}

// ---- controls -----------------------------------------------------------------------------------------

void TF_DigitacaoPedidoDetalhe::CriaCabecalhoPesquisa()
{
    TDataSource *ds = F_DigitacaoPedido->DS_MainTable;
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

    // Lookup buttons of the commercial terms and of the client and agent, beside their edits.
    auto *cabecalho = findChild<TPanel *>(QStringLiteral("Panel_Cabecalho"));
    const auto botao = [&](const char *nome, QWidget *depoisDe) {
        auto *b = new TSpeedButton(cabecalho, QString::fromLatin1(nome), QStringLiteral("..."));
        // Into the row of the header that holds the edit, just after it.
        if (cabecalho)
            for (QBoxLayout *linha : cabecalho->findChildren<QBoxLayout *>())
                if (const int i = linha->indexOf(depoisDe); i >= 0) {
                    linha->insertWidget(i + 1, b);
                    break;
                }
        return b;
    };
    B_Categoria = botao("B_Categoria", DBEdit3);
    B_TabelaPreco = botao("B_TabelaPreco", DBEdit5);
    B_CondicaoPagamento = botao("B_CondicaoPagamento", DBEdit6);
    B_EspeciePagamento = botao("B_EspeciePagamento", DBEdit11);
    B_Cliente->SetCaption(QStringLiteral("..."));
    b_representante->SetCaption(QStringLiteral("..."));

    // Commercial section: a panel of the header.
    Panel_Secao = new TPanel(this, QStringLiteral("Panel_Secao"));
    auto *ls = new QHBoxLayout(Panel_Secao);
    DBEdit9 = edit(Panel_Secao, "DBEdit9", "ID_SECAO_COMERCIAL");
    b_secao = new TSpeedButton(Panel_Secao, QStringLiteral("b_secao"), QStringLiteral("..."));
    ls->addWidget(new TLabel(Panel_Secao, {}, U("Seção")));
    ls->addWidget(DBEdit9);
    ls->addWidget(b_secao);
    ls->addWidget(texto(Panel_Secao, "lblDescricaoSecao", "DESCRICAO_SECAO_COMERCIAL"), 1);
    ClientLayout()->insertWidget(2, Panel_Secao);

    // Port of origin: the export tab.
    Tab_Exp = new TTabSheet(PageControl1, QStringLiteral("Tab_Exp"), U("E&xportação"));
    auto *lx = new QHBoxLayout(Tab_Exp);
    DBEdit14 = edit(Tab_Exp, "DBEdit14", "SEQUENCIAL_PORTO");
    b_porto = new TSpeedButton(Tab_Exp, QStringLiteral("b_porto"), QStringLiteral("..."));
    lx->addWidget(new TLabel(Tab_Exp, {}, QStringLiteral("Porto Origem")));
    lx->addWidget(DBEdit14);
    lx->addWidget(b_porto);
    lx->addWidget(texto(Tab_Exp, "lblDescricaoPorto", "DESCRICAO_PORTO"), 1);
    Tab_Exp->SetTabVisible(false);

    // The remittance invoice's additional data: the order's observation row.
    DBMemoNotaRemessa = new TDBMemo(tabRemessaContaOrdem, QStringLiteral("DBMemoNotaRemessa"));
    DBMemoNotaRemessa->SetDataSource(F_DigitacaoPedido->DS_Observacoes);
    DBMemoNotaRemessa->SetDataField(QStringLiteral("OBSERVACAO_NOTA_REMESSA"));
    if (auto *lr = tabRemessaContaOrdem->layout()) {
        lr->addWidget(new TLabel(tabRemessaContaOrdem, {}, U("Observação Dados Adic. Nota Remessa")));
        lr->addWidget(DBMemoNotaRemessa);
    }

    b_secao->OnClick = Handler(this, &TF_DigitacaoPedidoDetalhe::b_secaoClick);
    DBEdit9->OnExit = Handler(this, &TF_DigitacaoPedidoDetalhe::DBEdit9Exit);
    b_porto->OnClick = Handler(this, &TF_DigitacaoPedidoDetalhe::b_portoClick);
    DBEdit14->OnExit = Handler(this, &TF_DigitacaoPedidoDetalhe::DBEdit14Exit);
    B_Categoria->OnClick = Handler(this, &TF_DigitacaoPedidoDetalhe::B_CategoriaClick);
    B_TabelaPreco->OnClick = Handler(this, &TF_DigitacaoPedidoDetalhe::B_TabelaPrecoClick);
    B_CondicaoPagamento->OnClick = Handler(this, &TF_DigitacaoPedidoDetalhe::B_CondicaoPagamentoClick);
    B_EspeciePagamento->OnClick = Handler(this, &TF_DigitacaoPedidoDetalhe::B_EspeciePagamentoClick);
    B_Cliente->OnClick = Handler(this, &TF_DigitacaoPedidoDetalhe::B_ClienteClick);
    b_representante->OnClick = Handler(this, &TF_DigitacaoPedidoDetalhe::b_representanteClick);
    DBEdit9->OnKeyDown = F3(b_secao);
    DBEdit14->OnKeyDown = F3(b_porto);
    DBEdit3->OnKeyDown = F3(B_Categoria);
    DBEdit5->OnKeyDown = F3(B_TabelaPreco);
    DBEdit6->OnKeyDown = F3(B_CondicaoPagamento);
    DBEdit11->OnKeyDown = F3(B_EspeciePagamento);
    DBEdit1->OnKeyDown = F3(b_representante);
}

// ---- section ------------------------------------------------------------------------------------------

void TF_DigitacaoPedidoDetalhe::b_secaoClick(TObject *)
{
    PesquisaCabecalho(DBEdit9,
                      U("SELECT s.descricao AS \"Descrição\", s.id_secao_comercial AS \"Código\""
                        "  FROM erp_ven.secao_comercial s"
                        " WHERE EXISTS (SELECT 1 FROM erp_ven.secao_comercial_cliente sc"
                        "                WHERE sc.id_secao_comercial = s.id_secao_comercial"
                        "                  AND sc.codigo_cliente = :CODIGO_CLIENTE)"),
                      2, 1, 3, QStringLiteral("ID_SECAO_COMERCIAL"),
                      {{QStringLiteral("CODIGO_CLIENTE"), M()->FieldByName(QStringLiteral("CODIGO_CLIENTE"))->AsLargeInt()}},
                      &TF_DigitacaoPedidoDetalhe::DBEdit9Exit);
}

// A section of the client brings its price table (without the price-table exit: the table's
// negotiated-quantity type and unit variation stay as they were).
void TF_DigitacaoPedidoDetalhe::DBEdit9Exit(TObject *)
{
    TQuery *m = M();
    TField *secao = m->FieldByName(QStringLiteral("ID_SECAO_COMERCIAL"));
    if (secao->IsNull() || !RegistroAlterado(m))
        return;
    TQuery q;
    q.SQL.SetText(QStringLiteral(
        "SELECT s.descricao AS descricao_secao, t.sequencial_tabela_preco, t.numero_tabela, t.descricao AS descricao_tabela"
        "  FROM erp_ven.secao_comercial s"
        "  JOIN erp_ven.secao_comercial_cliente sc ON sc.id_secao_comercial = s.id_secao_comercial"
        "  JOIN erp_ven.tabela_preco t ON t.sequencial_tabela_preco = sc.sequencial_tabela_preco"
        " WHERE s.id_secao_comercial = :ID_SECAO_COMERCIAL AND sc.codigo_cliente = :CODIGO_CLIENTE"));
    q.ParamByName(QStringLiteral("ID_SECAO_COMERCIAL"))->SetAsLargeInt(Numero(secao));
    q.ParamByName(QStringLiteral("CODIGO_CLIENTE"))->SetAsLargeInt(m->FieldByName(QStringLiteral("CODIGO_CLIENTE"))->AsLargeInt());
    q.Open();
    if (q.IsEmpty())
        return;
    if (!EmEdicao(m))
        m->Edit();
    m->FieldByName(QStringLiteral("DESCRICAO_SECAO_COMERCIAL"))->SetAsVariant(q.FieldByName(QStringLiteral("DESCRICAO_SECAO"))->Value());
    m->FieldByName(QStringLiteral("SEQUENCIAL_TABELA_PRECO"))->SetAsVariant(q.FieldByName(QStringLiteral("SEQUENCIAL_TABELA_PRECO"))->Value());
    m->FieldByName(QStringLiteral("NUMERO_TABELA"))->SetAsString(q.FieldByName(QStringLiteral("NUMERO_TABELA"))->AsString());
    m->FieldByName(QStringLiteral("DESCRICAO_TABELA_PRECO"))->SetAsVariant(q.FieldByName(QStringLiteral("DESCRICAO_TABELA"))->Value());
    Secao_OK = true;
    TabelaPreco_OK = true;
}

// ---- port ---------------------------------------------------------------------------------------------

void TF_DigitacaoPedidoDetalhe::b_portoClick(TObject *)
{
    PesquisaCabecalho(DBEdit14,
                      U("SELECT p.sequencial_porto AS \"Código\", p.descricao AS \"Descrição\", p.uf AS \"UF\""
                        "  FROM erp_ven.porto p ORDER BY p.descricao"),
                      1, 2, 1, QStringLiteral("SEQUENCIAL_PORTO"), {}, &TF_DigitacaoPedidoDetalhe::DBEdit14Exit);
}

void TF_DigitacaoPedidoDetalhe::DBEdit14Exit(TObject *)
{
    TQuery *m = M();
    TField *porto = m->FieldByName(QStringLiteral("SEQUENCIAL_PORTO"));
    if (porto->AsString().trimmed().isEmpty())
        return;
    const QString descricao = RetornaCampo(QStringLiteral("erp_ven.porto"), QStringLiteral("descricao"),
                                           QStringLiteral("sequencial_porto"), Numero(porto))
                                  .toString();
    TField *f = m->FieldByName(QStringLiteral("DESCRICAO_PORTO"));
    if (f->AsString() == descricao)
        return;
    if (!EmEdicao(m))
        m->Edit();
    f->SetAsString(descricao);
}

// ---- category, price table, payment condition, collection species -----------------------------------

void TF_DigitacaoPedidoDetalhe::B_CategoriaClick(TObject *)
{
    TQuery *m = M();
    const int filtro = Parametro("FILTRO_CATEGORIA_PEDIDO");
    // Active categories the company may use, of the agent, of the client or of both.
    const QString empresa = QStringLiteral(
        " AND (coalesce(cp.permissao_empresa, 0) = 0"
        "      OR (cp.permissao_empresa = 1 AND EXISTS (SELECT 1 FROM erp_ven.categoria_pedido_empresa ce"
        "           WHERE ce.sequencial_categoria_pedido = cp.sequencial_categoria_pedido AND ce.codigo_empresa = :EMPRESA)))");
    const QString agente = U(
        "SELECT cp.sequencial_categoria_pedido AS \"Código\", cp.descricao AS \"Descrição\", cpr.\"DEFAULT\" AS \"Padrão\","
        "       cp.categoria_default AS \"Principal\", 'R'::varchar(1) AS \"Tipo\""
        "  FROM erp_ven.categoria_pedido cp JOIN erp_ven.categoria_pedido_representante cpr"
        "    ON cpr.sequencial_categoria_pedido = cp.sequencial_categoria_pedido"
        " WHERE cpr.codigo_representante = :REPRESENTANTE AND cp.ativa = 1") + empresa;
    const QString cliente = U(
        "SELECT cp.sequencial_categoria_pedido AS \"Código\", cp.descricao AS \"Descrição\", cpc.\"DEFAULT\" AS \"Padrão\","
        "       cp.categoria_default AS \"Principal\", 'C'::varchar(1) AS \"Tipo\""
        "  FROM erp_ven.categoria_pedido cp JOIN erp_ven.categoria_pedido_cliente cpc"
        "    ON cpc.sequencial_categoria_pedido = cp.sequencial_categoria_pedido"
        " WHERE cpc.codigo_cliente = :CLIENTE AND cp.ativa = 1") + empresa;
    QString sql;
    switch (filtro) {
    case 0:
        sql = U("SELECT \"Código\", \"Descrição\", \"Padrão\" FROM (") + agente + U(") x ORDER BY \"Padrão\" DESC, \"Principal\" DESC");
        break;
    case 1:
        sql = U("SELECT \"Código\", \"Descrição\", \"Padrão\" FROM (") + cliente + U(") x ORDER BY \"Padrão\" DESC, \"Principal\" DESC");
        break;
    case 2:
        sql = U("SELECT * FROM (") + agente + U(" UNION ") + cliente + U(") x ORDER BY \"Tipo\" DESC, \"Padrão\" DESC, \"Principal\" DESC");
        break;
    default:
        sql = U("SELECT * FROM (") + agente + U(" UNION ") + cliente + U(") x ORDER BY \"Tipo\", \"Padrão\" DESC, \"Principal\" DESC");
        break;
    }
    QList<QPair<QString, QVariant>> parametros{{QStringLiteral("EMPRESA"), m->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsLargeInt()}};
    if (filtro != 1)
        parametros.append({QStringLiteral("REPRESENTANTE"), m->FieldByName(QStringLiteral("CODIGO_REPRESENTANTE"))->AsLargeInt()});
    if (filtro != 0)
        parametros.append({QStringLiteral("CLIENTE"), m->FieldByName(QStringLiteral("CODIGO_CLIENTE"))->AsLargeInt()});
    PesquisaCabecalho(DBEdit3, sql, 1, 2, 3, QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO"), parametros,
                      &TF_DigitacaoPedidoDetalhe::DBEdit3Exit);
}

QString TF_DigitacaoPedidoDetalhe::alimentaSqlTabelaPreco(const QString &pTipo, QList<QPair<QString, QVariant>> *parametros)
{
    TQuery *m = M();
    const qint64 cliente = m->FieldByName(QStringLiteral("CODIGO_CLIENTE"))->AsLargeInt();
    const QString doCliente = U(
        "SELECT t.descricao AS \"Descrição\", t.numero_tabela AS \"Número\", t.sequencial_tabela_preco,"
        "       t.variacao_unidade_vendida, t.tipo_qtde_negociada"
        "  FROM erp_ven.tabela_preco t JOIN erp_fin.cliente_tabela_preco cl ON cl.sequencial_tabela_preco = t.sequencial_tabela_preco"
        " WHERE cl.codigo_cliente = :CODIGO_CLIENTE ORDER BY t.numero_tabela");
    TQuery q;
    q.SQL.SetText(doCliente);
    q.ParamByName(QStringLiteral("CODIGO_CLIENTE"))->SetAsLargeInt(cliente);
    q.Open();
    if (!q.IsEmpty()) {
        if (parametros)
            parametros->append({QStringLiteral("CODIGO_CLIENTE"), cliente});
        return doCliente;
    }
    const bool descentralizada = Parametro("TABELA_PRECO_DESCENTRALIZADA") == 1;
    const QString colunas = pTipo == "L" ? U("t.descricao AS \"Descrição\", t.numero_tabela AS \"Número\"")
                                         : QStringLiteral("t.descricao, t.numero_tabela, t.sequencial_tabela_preco,"
                                                          " t.variacao_unidade_vendida, t.tipo_qtde_negociada");
    if (parametros) {
        parametros->append({QStringLiteral("CODIGO_REPRESENTANTE"), m->FieldByName(QStringLiteral("CODIGO_REPRESENTANTE"))->AsLargeInt()});
        if (descentralizada)
            parametros->append({QStringLiteral("CODIGO_EMPRESA"), m->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsLargeInt()});
    }
    return QStringLiteral("SELECT ") + colunas
           + QStringLiteral(" FROM erp_ven.tabela_preco t JOIN erp_ven.tabela_preco_representante tr"
                            "   ON tr.sequencial_tabela_preco = t.sequencial_tabela_preco"
                            " WHERE tr.codigo_representante = :CODIGO_REPRESENTANTE AND coalesce(t.cancelado, 0) <> 1")
           + (descentralizada ? QStringLiteral(" AND t.codigo_empresa = :CODIGO_EMPRESA") : QString());
}

void TF_DigitacaoPedidoDetalhe::B_TabelaPrecoClick(TObject *)
{
    QList<QPair<QString, QVariant>> parametros;
    const QString sql = alimentaSqlTabelaPreco(QStringLiteral("L"), &parametros);
    PesquisaCabecalho(DBEdit5, sql, 2, 1, 3, QStringLiteral("NUMERO_TABELA"), parametros, &TF_DigitacaoPedidoDetalhe::DBEdit5Exit);
}

void TF_DigitacaoPedidoDetalhe::B_CondicaoPagamentoClick(TObject *)
{
    TQuery *m = M();
    QString serve = CondicaoServeTabela();
    serve.replace(QStringLiteral(":CONDICAO"), QStringLiteral("p.sequencial_condicao_pagamento"));
    PesquisaCabecalho(DBEdit6,
                      U("SELECT DISTINCT p.descricao AS \"Descrição\", p.codigo_condicao_pagamento AS \"Código\""
                        "  FROM erp_ven.condicao_pagamento p"
                        "  JOIN erp_fin.condicao_situacao s ON s.sequencial_condicao_pagamento = p.sequencial_condicao_pagamento"
                        "  JOIN erp_fin.cliente c ON c.codigo_situacao_cliente = s.codigo_situacao_cliente"
                        " WHERE c.codigo_cliente = :CODIGO_CLIENTE"
                        "   AND EXISTS (SELECT 1 FROM erp_ven.parcela_condicao pc"
                        "                WHERE pc.sequencial_condicao_pagamento = p.sequencial_condicao_pagamento)"
                        "   AND (s.codigo_empresa IS NULL OR s.codigo_empresa = :CODIGO_EMPRESA) AND ") + serve,
                      2, 1, 3, QStringLiteral("CODIGO_CONDICAO_PAGAMENTO"),
                      {{QStringLiteral("CODIGO_CLIENTE"), m->FieldByName(QStringLiteral("CODIGO_CLIENTE"))->AsLargeInt()},
                       {QStringLiteral("CODIGO_EMPRESA"), m->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsLargeInt()},
                       {QStringLiteral("NUMERO_TABELA"), m->FieldByName(QStringLiteral("NUMERO_TABELA"))->AsString().trimmed()}},
                      &TF_DigitacaoPedidoDetalhe::DBEdit6Exit);
}

void TF_DigitacaoPedidoDetalhe::B_EspeciePagamentoClick(TObject *)
{
    if (Parametro("BUSCA_ESPECIE_COBRANCA_VENDA") != 0)
        return;
    TQuery *m = M();
    const bool doCliente = especie_pagamento_cliente != 0;
    const QString tipo = U("CASE c.tipo WHEN 'CO' THEN 'Cobrança' WHEN 'CA' THEN 'Carteira' WHEN 'CH' THEN 'Cheque-Pré'"
                           " WHEN 'AV' THEN 'À Vista' WHEN 'CT' THEN 'Cartão de Crédito' ELSE c.tipo END");
    const QString sql = U("SELECT DISTINCT c.descricao AS \"Descrição\", c.id_especie_cobranca AS \"Código\", ") + tipo
                        + U("::varchar(30) AS \"Tipo\" FROM erp_fin.especie_cobranca c")
                        + (doCliente ? QStringLiteral(" JOIN erp_fin.especie_cobranca_cliente ec ON ec.id_especie_cobranca = c.id_especie_cobranca"
                                                      " WHERE ec.codigo_cliente = :CODIGO")
                                     : QStringLiteral(" JOIN erp_fin.especie_cobranca_repres cr ON cr.id_especie_cobranca = c.id_especie_cobranca"
                                                      " WHERE cr.codigo_representante = :CODIGO"))
                        + QStringLiteral(" AND erp_fin.pkg_especie_cobranca__especie_cobranca_permitida(c.id_especie_cobranca, :CONDICAO) = 1");
    const QList<QPair<QString, QVariant>> parametros{
        {QStringLiteral("CODIGO"), m->FieldByName(doCliente ? QStringLiteral("CODIGO_CLIENTE") : QStringLiteral("CODIGO_REPRESENTANTE"))->AsLargeInt()},
        {QStringLiteral("CONDICAO"), m->FieldByName(QStringLiteral("SEQUENCIAL_CONDICAO_PAGAMENTO"))->AsLargeInt()}};
    TQuery q;
    q.SQL.SetText(sql);
    for (const auto &[nome, valor] : parametros)
        q.ParamByName(nome)->SetAsVariant(valor);
    q.Open();
    if (q.IsEmpty()) {
        MessageDlg(doCliente ? U("As Espécies de Cobrança permitidas neste Cliente não estão cadastradas na Condição, verifique!")
                             : U("As Espécies de Cobrança permitidas neste Representante não estão cadastradas na Condição, verifique!"),
                   mtWarning, {mbOK});
        Abort();
    }
    PesquisaCabecalho(DBEdit11, sql, 2, 1, 3, QStringLiteral("ID_ESPECIE_COBRANCA"), parametros,
                      &TF_DigitacaoPedidoDetalhe::DBEdit11Exit);
}

void TF_DigitacaoPedidoDetalhe::AtualizaAbasCategoria()
{
    TQuery *m = M();
    TQuery q;
    q.SQL.SetText(QStringLiteral("SELECT sub_operacao, gerar_nota_remessa FROM erp_ven.categoria_pedido"
                                 " WHERE sequencial_categoria_pedido = :CATEGORIA"));
    q.ParamByName(QStringLiteral("CATEGORIA"))->SetAsLargeInt(Numero(m->FieldByName(QStringLiteral("SEQUENCIAL_CATEGORIA_PEDIDO"))));
    q.Open();
    const auto limpa = [m](const char *campo) {
        TField *f = m->FieldByName(QString::fromLatin1(campo));
        if (f->IsNull())
            return;
        if (!EmEdicao(m))
            m->Edit();
        f->Clear();
    };
    const bool exportacao = !q.IsEmpty() && (q.FieldByName(QStringLiteral("SUB_OPERACAO"))->AsString() == "EXP" || vUf_Cliente == "EX");
    Tab_Exp->SetTabVisible(exportacao);
    if (!exportacao) {
        limpa("SEQUENCIAL_PORTO");
        limpa("DESCRICAO_PORTO");
    }
    if (q.IsEmpty())
        return;
    const bool remessa = q.FieldByName(QStringLiteral("GERAR_NOTA_REMESSA"))->AsInteger() == 1;
    tabRemessaContaOrdem->SetTabVisible(remessa);
    if (remessa)
        return;
    limpa("CODIGO_CLIENTE_REMESSA");
    TQuery *o = F_DigitacaoPedido->Q_Observacoes;
    if (o->Active() && !o->IsEmpty() && !o->FieldByName(QStringLiteral("OBSERVACAO_NOTA_REMESSA"))->AsString().trimmed().isEmpty()) {
        if (!EmEdicao(o))
            o->Edit();
        o->FieldByName(QStringLiteral("OBSERVACAO_NOTA_REMESSA"))->Clear();
    }
}

// ---- client and agent ---------------------------------------------------------------------------------

bool TF_DigitacaoPedidoDetalhe::VisualizaTodasRegioes() const
{
    TQuery q;
    q.SQL.SetText(QStringLiteral("SELECT coalesce(max(visualizar_pedidos), 0) AS v FROM erp_rh.funcionario"
                                 " WHERE username = upper(session_user)"));
    q.Open();
    return q.FieldByName(QStringLiteral("V"))->AsInteger() != 0;
}

void TF_DigitacaoPedidoDetalhe::B_ClienteClick(TObject *)
{
    TQuery *m = M();
    QString filtro;
    QList<QPair<QString, QVariant>> parametros;
    const bool modoRegiao = vFiltro_digitacao_pedido() == "R";
    const bool comAgente = !m->FieldByName(QStringLiteral("CODIGO_ENTIDADE_REPRESENTANTE"))->IsNull();
    const QString ativo = QStringLiteral(" AND cr.data_exclusao IS NULL AND cr.usuario_exclusao IS NULL");
    if (!modoRegiao) {
        if (!m->FieldByName(QStringLiteral("CODIGO_REPRESENTANTE"))->IsNull()) {
            filtro = QStringLiteral(" AND cr.codigo_representante = :CODIGO_REPRESENTANTE") + ativo;
            parametros.append({QStringLiteral("CODIGO_REPRESENTANTE"), Numero(m->FieldByName(QStringLiteral("CODIGO_REPRESENTANTE")))});
        }
    } else if (comAgente) {
        // The agent's clients of the order's region, or of any region of the agent.
        filtro = QStringLiteral(" AND cr.codigo_representante = :CODIGO_REPRESENTANTE") + ativo;
        parametros.append({QStringLiteral("CODIGO_REPRESENTANTE"), Numero(m->FieldByName(QStringLiteral("CODIGO_REPRESENTANTE")))});
        const qint64 regiao = m->FieldByName(QStringLiteral("SEQUENCIAL_REGIAO_VENDA"))->AsLargeInt();
        if (regiao != 0) {
            filtro += QStringLiteral(" AND c.sequencial_regiao_venda = :REGIAO");
            parametros.append({QStringLiteral("REGIAO"), regiao});
        } else {
            filtro += QStringLiteral(" AND c.sequencial_regiao_venda IN (SELECT rr.sequencial_regiao_venda"
                                     " FROM erp_fin.regiao_representante rr WHERE rr.codigo_entidade = :AGENTE)");
            parametros.append({QStringLiteral("AGENTE"), Numero(m->FieldByName(QStringLiteral("CODIGO_ENTIDADE_REPRESENTANTE")))});
        }
    }
    if (!F_PesquisaGlobal5)
        F_PesquisaGlobal5 = CreateForm<TF_PesquisaGlobal5>(Application);
    const QVariant escolhido = F_PesquisaGlobal5->Open(
        U("SELECT * FROM (SELECT DISTINCT e.codigo_entidade AS \"Código\", e.fantasia AS \"Fantasia\", e.nome AS \"Razão Social\","
          " e.cpf_cnpj AS \"CNPJ\" FROM erp_fin.cliente c"
          "  JOIN erp_fin.cliente_representante cr ON cr.codigo_cliente = c.codigo_cliente"
          "  JOIN erp_ven.entidade e ON e.id_entidade = c.id_entidade WHERE 1 = 1")
            + filtro + QStringLiteral(") x ORDER BY 2"),
        1, 2, 3, pgWordSearch, QString(), parametros);
    if (escolhido.isNull() || !escolhido.isValid())
        return;
    if (!EmEdicao(m))
        m->Edit();
    m->FieldByName(QStringLiteral("CODIGO_ENTIDADE_CLIENTE"))->SetAsVariant(escolhido);
    if (modoRegiao && comAgente)
        DBEdit4Exit(DBEdit4);
    else
        PreencheClienteSelecionado();
}

void TF_DigitacaoPedidoDetalhe::b_representanteClick(TObject *)
{
    TQuery *m = M();
    QString sql;
    QList<QPair<QString, QVariant>> parametros;
    const bool comCliente = !m->FieldByName(QStringLiteral("CODIGO_ENTIDADE_CLIENTE"))->IsNull();
    if (vFiltro_digitacao_pedido() != "R") {
        // Members of the user's sales teams (of the order's team when it has one).
        const QString equipe = m->FieldByName(QStringLiteral("CODIGO_EQUIPE_VENDA"))->AsString().trimmed();
        sql = U("SELECT * FROM (SELECT DISTINCT e.codigo_entidade AS \"Código\", r.fantasia AS \"Nome Fantasia\","
                " r.razao_social AS \"Razão Social\""
                "  FROM erp_fin.representante r JOIN erp_ven.entidade e ON e.id_entidade = r.id_entidade"
                "  JOIN erp_ven.equipe_venda_membro mb ON mb.codigo_representante = r.codigo_representante"
                "  JOIN erp_ven.equipe_venda_usuario u ON u.codigo_equipe_venda = mb.codigo_equipe_venda"
                " WHERE upper(u.username) = upper(session_user)");
        if (!equipe.isEmpty() && equipe != "0") {
            sql += QStringLiteral(" AND mb.codigo_equipe_venda::text = :EQUIPE");
            parametros.append({QStringLiteral("EQUIPE"), equipe});
        }
        sql += QStringLiteral(") x ORDER BY 2");
    } else {
        // Agents of a region with user assignments: the user's own regions unless the user sees
        // every region, the order's region when it has one, the client's agents when it has one.
        sql = U("SELECT * FROM (SELECT DISTINCT e.codigo_entidade AS \"Código\", e.fantasia AS \"Nome Fantasia\""
                "  FROM erp_fin.representante r JOIN erp_ven.entidade e ON e.id_entidade = r.id_entidade"
                "  JOIN erp_fin.regiao_representante rr ON rr.codigo_entidade = e.codigo_entidade"
                "  JOIN erp_fin.regiao_venda rv ON rv.sequencial_regiao_venda = rr.sequencial_regiao_venda"
                "  JOIN erp_fin.regiao_usuario ru ON ru.sequencial_regiao_venda = rv.sequencial_regiao_venda"
                " WHERE 1 = 1");
        if (!VisualizaTodasRegioes())
            sql += QStringLiteral(" AND ru.usuario = upper(session_user)");
        const qint64 regiao = m->FieldByName(QStringLiteral("SEQUENCIAL_REGIAO_VENDA"))->AsLargeInt();
        if (regiao != 0) {
            sql += QStringLiteral(" AND rv.sequencial_regiao_venda = :REGIAO");
            parametros.append({QStringLiteral("REGIAO"), regiao});
        }
        if (comCliente) {
            sql += QStringLiteral(" AND EXISTS (SELECT 1 FROM erp_fin.cliente_representante cr"
                                  "  JOIN erp_fin.cliente c ON c.codigo_cliente = cr.codigo_cliente"
                                  "  JOIN erp_ven.entidade ec ON ec.id_entidade = c.id_entidade"
                                  " WHERE cr.codigo_representante = r.codigo_representante AND ec.codigo_entidade = :CLIENTE"
                                  "   AND cr.data_exclusao IS NULL AND cr.usuario_exclusao IS NULL)");
            parametros.append({QStringLiteral("CLIENTE"), Numero(m->FieldByName(QStringLiteral("CODIGO_ENTIDADE_CLIENTE")))});
        }
        sql += QStringLiteral(") x ORDER BY 2");
    }
    if (!F_PesquisaGlobal5)
        F_PesquisaGlobal5 = CreateForm<TF_PesquisaGlobal5>(Application);
    const QVariant escolhido = F_PesquisaGlobal5->Open(sql, 1, 2, 3, pgWordSearch, QString(), parametros);
    if (escolhido.isNull() || !escolhido.isValid())
        return;
    if (!EmEdicao(m))
        m->Edit();
    m->FieldByName(QStringLiteral("CODIGO_ENTIDADE_REPRESENTANTE"))->SetAsVariant(escolhido);
    DBEdit1Exit(DBEdit1);
    if (comCliente || vFiltro_digitacao_pedido() != "R")
        DBEdit4Exit(DBEdit4);
}
