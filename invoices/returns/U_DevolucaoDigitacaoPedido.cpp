#include "U_DevolucaoDigitacaoPedido.h"

#include "Buttons.h"
#include "DBCtrls.h"
#include "DBGrids.h"
#include "Dialogs.h"
#include "ExtCtrls.h"
#include "Handlers.h"
#include "StdCtrls.h"
#include "TDatabase.h"
#include "Format.h"
#include "TField.h"
#include "U_DevolucaoMercadoria.h"
#include "U_DevolucaoMercadoriaAssistente.h"
#include "U_ERP_ClausulaIn.h"
#include "U_ERP_Consultas.h"
#include "U_ERP_DataSet.h"
#include "U_ERP_Sessao.h"

#include <QBoxLayout>
#include <QFormLayout>

#include <cmath>
#include <initializer_list>
#include <utility>

QPointer<TF_DevolucaoDigitacaoPedido> F_DevolucaoDigitacaoPedido;

using namespace devolucao;

namespace {

QString U(const char *utf8) { return QString::fromUtf8(utf8); }

// Two decimals, halves to the even neighbour.
double R(double x) { return std::nearbyint(x * 100.0) / 100.0; }

TField *F(TDataSet *d, const char *nome) { return d->FieldByName(QString::fromLatin1(nome)); }

QVariant Valor(TDataSet *d, const char *nome)
{
    TField *f = F(d, nome);
    return f->IsNull() ? QVariant() : f->AsVariant();
}

std::unique_ptr<TQuery> Abre(const QString &sql, std::initializer_list<std::pair<const char *, QVariant>> parametros)
{
    auto q = std::make_unique<TQuery>();
    q->SQL.SetText(sql);
    for (const auto &[nome, valor] : parametros)
        if (TParam *p = q->Params.FindParam(QString::fromLatin1(nome)))
            p->SetAsVariant(valor);
    q->Open();
    return q;
}

void Executa(const QString &sql, std::initializer_list<std::pair<const char *, QVariant>> parametros)
{
    TQuery q;
    q.SQL.SetText(sql);
    for (const auto &[nome, valor] : parametros)
        if (TParam *p = q.Params.FindParam(QString::fromLatin1(nome)))
            p->SetAsVariant(valor);
    q.ExecSQL();
}

[[noreturn]] void RecusaMsg(const QString &texto, TMsgDlgType tipo)
{
    MessageDlg(texto, tipo, TMsgDlgButtons{mbOK}, 0);
    Abort();
}

TDevolucaoMercadoria *Devolucao() { return F_DevolucaoMercadoria; }

const char *const kSqlItens =
    "SELECT /*PRG #5122*/ i.sequencial_item_pedido, i.sequencial_produto, i.sequencial_pedido, i.quantidade,\n"
    "       i.valor_unitario, i.valor_unitario_tabela, i.acrescimo_financeiro, i.desconto, i.data_validade,\n"
    "       i.modo_embarque, i.preco_custo, i.expedido AS expedido_item, i.rotulo, i.quantidade_faturamento,\n"
    "       i.unidade_medida_faturamento, i.valor_unitario_faturamento, i.peso_minimo_negociado,\n"
    "       i.valor_unitario_minimo,\n"
    "       CASE i.tipo_unidade_medida WHEN 'U' THEN 'UN' WHEN 'P' THEN 'KG' ELSE i.tipo_unidade_medida END\n"
    "         AS tipo_unidade_medida,\n"
    "       CASE WHEN i.tipo_unidade_medida = 'U' THEN 'UNIDADE' ELSE 'QUILOS' END AS desc_unidade,\n"
    "       p.codigo_produto, p.nome, p.sequencial_linha, p.peso_bruto,\n"
    "       round(CASE WHEN i.tipo_unidade_medida = 'U' THEN i.quantidade * p.peso_liquido * i.valor_unitario\n"
    "                  ELSE i.quantidade * i.valor_unitario END, 2) AS valor_total,\n"
    "       (SELECT count(*) FROM erp_ven.item_pedido_lote l WHERE l.sequencial_item_pedido = i.sequencial_item_pedido\n"
    "           AND l.sequencial_produto = i.sequencial_produto) AS expedido\n"
    "  FROM erp_ven.item_pedido i JOIN erp_ven.produto p ON p.sequencial_produto = i.sequencial_produto\n"
    " WHERE i.sequencial_pedido = :SEQUENCIAL_PEDIDO AND i.sequencial_item_pedido > 0\n"
    " ORDER BY i.sequencial_item_pedido";

}  // namespace

TF_DevolucaoDigitacaoPedido::TF_DevolucaoDigitacaoPedido(QObject *AOwner) : TF_DetailGrid2(AOwner)
{
    SetName(QStringLiteral("F_DevolucaoDigitacaoPedido"));
    SetCaption(U("Digitação Pedido"));
    resize(1000, 640);

    auto *form = new QFormLayout;
    auto campo = [&](const char *nome, const char *rotulo, TLabel **descricao) {
        auto *h = new QHBoxLayout;
        auto *e = new TDBEdit(this, QString::fromLatin1(nome));
        h->addWidget(e);
        if (descricao) {
            *descricao = new TLabel(this);
            h->addWidget(*descricao, 1);
        }
        form->addRow(U(rotulo), h);
        return e;
    };
    DBEdit2 = campo("DBEdit2", "Empresa", &L_Empresa);
    DBEdit4 = campo("DBEdit4", "Cliente", &L_Cliente);
    DBEdit1 = campo("DBEdit1", "Agente", &L_Representante);
    Panel_EquipeVenda = new TPanel(this, QStringLiteral("Panel_EquipeVenda"));
    {
        auto *h = new QHBoxLayout(Panel_EquipeVenda);
        h->setContentsMargins(0, 0, 0, 0);
        h->addWidget(new TLabel(this, {}, QStringLiteral("Equipe de Venda")));
        dbEquipeVenda = new TDBEdit(this, QStringLiteral("dbEquipeVenda"));
        h->addWidget(dbEquipeVenda);
    }
    form->addRow(Panel_EquipeVenda);
    Panel_RegiaoVenda = new TPanel(this, QStringLiteral("Panel_RegiaoVenda"));
    {
        auto *h = new QHBoxLayout(Panel_RegiaoVenda);
        h->setContentsMargins(0, 0, 0, 0);
        h->addWidget(new TLabel(this, {}, U("Região de Venda")));
        DBEdit7 = new TDBEdit(this, QStringLiteral("DBEdit7"));
        h->addWidget(DBEdit7);
    }
    form->addRow(Panel_RegiaoVenda);
    Panel_Secao = new TPanel(this, QStringLiteral("Panel_Secao"));
    {
        auto *h = new QHBoxLayout(Panel_Secao);
        h->setContentsMargins(0, 0, 0, 0);
        h->addWidget(new TLabel(this, {}, U("Seção")));
        DBEdit9 = new TDBEdit(this, QStringLiteral("DBEdit9"));
        h->addWidget(DBEdit9);
    }
    form->addRow(Panel_Secao);
    DBEdit3 = campo("DBEdit3", "Categoria", &L_Categoria);
    DBEdit5 = campo("DBEdit5", "Tabela de Preço", &L_Tabela);
    B_TabelaPreco = new TSpeedButton(this, QStringLiteral("B_TabelaPreco"), QStringLiteral("..."));
    DBEdit6 = campo("DBEdit6", "Condição de Pagamento", &L_Condicao);
    B_CondicaoPagamento = new TSpeedButton(this, QStringLiteral("B_CondicaoPagamento"), QStringLiteral("..."));
    DBEdit11 = campo("DBEdit11", "Espécie de Pagamento", &L_Especie);
    CheckBox1 = new TCheckBox(this, QStringLiteral("CheckBox1"), QStringLiteral("Data Entrega"));
    form->addRow(CheckBox1);
    MemoRomaneio = new TMemo(this, QStringLiteral("MemoRomaneio"));
    MemoRomaneio->setMaximumHeight(48);
    form->addRow(QStringLiteral(" Obs. Romaneio "), MemoRomaneio);
    B_TabelaPreco->setVisible(false);
    B_CondicaoPagamento->setVisible(false);
    ClientLayout()->addLayout(form);

    auto *botoes = new QHBoxLayout;
    b_adiciona = new TSpeedButton(this, QStringLiteral("b_adiciona"), QStringLiteral("&Adiciona Itens"));
    b_Composicao = new TSpeedButton(this, QStringLiteral("b_Composicao"), U("&Composição"));
    b_Composicao->SetHint(U("Inclui Produto Composição"));
    SpeedButton4 = new TSpeedButton(this, QStringLiteral("SpeedButton4"), QStringLiteral("Exclui Item"));
    b_devolucao = new TSpeedButton(this, QStringLiteral("b_devolucao"), U("&Devolução"));
    b_devolucao->setVisible(false);  // only when opened from an order history, which this system lacks
    L_ValorTotalPedido = new TLabel(this, QStringLiteral("L_ValorTotalPedido"));
    botoes->addWidget(b_adiciona);
    botoes->addWidget(b_Composicao);
    botoes->addWidget(SpeedButton4);
    botoes->addWidget(b_devolucao);
    botoes->addStretch(1);
    botoes->addWidget(new TLabel(this, {}, QStringLiteral("Valor Total Pedido")));
    botoes->addWidget(L_ValorTotalPedido);
    ClientLayout()->addLayout(botoes);

    Q_Item_Pedido.SetName(QStringLiteral("Q_Item_Pedido"));
    Q_Item_Pedido.SQL.SetText(QString::fromUtf8(kSqlItens));
    Q_Item_Pedido.SetCachedUpdates(true);
    UpdQ_Item_Pedido.ModifySQL.SetText(QStringLiteral(
        "UPDATE erp_ven.item_pedido SET quantidade = :QUANTIDADE, valor_unitario = :VALOR_UNITARIO,\n"
        "       valor_unitario_tabela = :VALOR_UNITARIO_TABELA, preco_custo = :PRECO_CUSTO,\n"
        "       tipo_unidade_medida = :TIPO_UNIDADE_MEDIDA, valor_unitario_faturamento = :VALOR_UNITARIO_FATURAMENTO,\n"
        "       unidade_medida_faturamento = :UNIDADE_MEDIDA_FATURAMENTO, quantidade_faturamento = :QUANTIDADE_FATURAMENTO,\n"
        "       peso_minimo_negociado = :PESO_MINIMO_NEGOCIADO, valor_unitario_minimo = :VALOR_UNITARIO_MINIMO\n"
        " WHERE sequencial_item_pedido = :OLD_SEQUENCIAL_ITEM_PEDIDO"));
    UpdQ_Item_Pedido.DeleteSQL.SetText(
        QStringLiteral("DELETE FROM erp_ven.item_pedido WHERE sequencial_item_pedido = :OLD_SEQUENCIAL_ITEM_PEDIDO"));
    Q_Item_Pedido.SetUpdateObject(&UpdQ_Item_Pedido);
    DS_Item_Pedido.SetDataSet(&Q_Item_Pedido);
    Q_Item_Pedido.AfterInsert = [](TDataSet *) { Abort(); };  // items come only from the return
    Q_Item_Pedido.BeforePost = [this](TDataSet *d) { Q_Item_PedidoBeforePost(d); };
    Q_Item_Pedido.AfterPost = [this](TDataSet *d) { Q_Item_PedidoAfterPost(d); };

    DBGrid1 = new TDBGrid(this, QStringLiteral("DBGrid1"));
    DBGrid1->SetDataSource(&DS_Item_Pedido);
    DBGrid1->AddColumn(QStringLiteral("CODIGO_PRODUTO"), QStringLiteral("Produto"))->ReadOnly = true;
    DBGrid1->AddColumn(QStringLiteral("NOME"), U("Descrição"))->ReadOnly = true;
    DBGrid1->AddColumn(QStringLiteral("DATA_VALIDADE"), QStringLiteral("Validade"))->ReadOnly = true;
    DBGrid1->AddColumn(QStringLiteral("QUANTIDADE"), QStringLiteral("Quantidade"))->DisplayFormat = QStringLiteral("###,##0.00");
    DBGrid1->AddColumn(QStringLiteral("TIPO_UNIDADE_MEDIDA"), QStringLiteral("Und"))->ReadOnly = true;
    DBGrid1->AddColumn(QStringLiteral("VALOR_UNITARIO"), U("Unitário"))->DisplayFormat = QStringLiteral("###,##0.00");
    auto *total = DBGrid1->AddColumn(QStringLiteral("VALOR_TOTAL"), QStringLiteral("Total"));
    total->ReadOnly = true;
    total->DisplayFormat = QStringLiteral("#,###,###,##0.00");
    ClientLayout()->addWidget(DBGrid1, 1);

    using W = TF_DevolucaoDigitacaoPedido;
    DBEdit2->OnExit = Handler(this, &W::DBEdit2Exit);
    DBEdit4->OnExit = Handler(this, &W::DBEdit4Exit);
    DBEdit1->OnExit = Handler(this, &W::DBEdit1Exit);
    DBEdit3->OnExit = Handler(this, &W::DBEdit3Exit);
    DBEdit5->OnExit = Handler(this, &W::DBEdit5Exit);
    DBEdit6->OnExit = Handler(this, &W::DBEdit6Exit);
    DBEdit11->OnExit = Handler(this, &W::DBEdit11Exit);
    b_adiciona->OnClick = Handler(this, &W::b_adicionaClick);
    b_Composicao->OnClick = Handler(this, &W::b_ComposicaoClick);
    SpeedButton4->OnClick = Handler(this, &W::SpeedButton4Click);
    CheckBox1->OnClick = [this](TObject *) {
        TQuery *p = Pedido();
        if (!CheckBox1->Checked() && p && (p->State() == dsEdit || p->State() == dsInsert))
            F(p, "DATA_ENTREGA")->Clear();
    };
    b_adiciona->SetEnabled(true);  // until it has run
    b_Composicao->SetEnabled(false);
    FirstTabField = DBEdit2;
    efetivado = false;
    Historico_Pedido = false;
}

TF_DevolucaoDigitacaoPedido::~TF_DevolucaoDigitacaoPedido()
{
    DBGrid1->SetDataSource(nullptr);
    for (TDBEdit *e : {DBEdit2, DBEdit9, DBEdit3, DBEdit5, DBEdit6, DBEdit11, DBEdit4, DBEdit1, dbEquipeVenda, DBEdit7})
        e->SetDataSource(nullptr);
}

TQuery *TF_DevolucaoDigitacaoPedido::Pedido() const { return Assistente ? &Assistente->Q_Pedido : nullptr; }

bool TF_DevolucaoDigitacaoPedido::ValidaTabelaPreco()
{
    try {
        const QVariant v = RetornaConfiguracao(QStringLiteral("utiliza_tabela_preco"));
        return !v.isNull() && v.toInt() == 1;
    } catch (const Exception &) {
        return false;
    }
}

void TF_DevolucaoDigitacaoPedido::FormShow(TObject *Sender)
{
    if (!Assistente)
        throw Exception(U("A digitação do pedido de devolução precisa do assistente de devolução."));
    const std::pair<TDBEdit *, const char *> ligacoes[] = {
        {DBEdit2, "CODIGO_EMPRESA"}, {DBEdit9, "ID_SECAO_COMERCIAL"}, {DBEdit3, "SEQUENCIAL_CATEGORIA_PEDIDO"},
        {DBEdit5, "NUMERO_TABELA"}, {DBEdit6, "CODIGO_CONDICAO_PAGAMENTO"}, {DBEdit11, "ID_ESPECIE_COBRANCA"},
        {DBEdit4, "CODIGO_ENTIDADE_CLIENTE"}, {DBEdit1, "CODIGO_ENTIDADE_REPRESENTANTE"},
        {dbEquipeVenda, "CODIGO_EQUIPE_VENDA"}, {DBEdit7, "SEQUENCIAL_REGIAO_VENDA"}};
    for (const auto &[e, campo] : ligacoes) {
        e->SetDataSource(&Assistente->DS_Pedido);
        e->SetDataField(QString::fromLatin1(campo));
    }
    TF_DetailGrid2::FormShow(Sender);
    // The numbering row of a new order is written with the order's insert (the base form's
    // creation installs an empty hook).
    OnCommit = [this](bool excluindo) {
        if (!excluindo && Assistente)
            Assistente->GravaOcorrenciaPedido();
    };
    TQuery *p = Pedido();
    MainTable = p;
    const qint64 empresaDevolucao = Devolucao() ? Devolucao()->codigoEmpresa : F(p, "CODIGO_EMPRESA")->AsLargeInt();
    auto parametro = [](const char *coluna, const QVariant &empresa) {
        return RetornaCampo(QStringLiteral("erp_ven.parametros"), QString::fromLatin1(coluna),
                            QStringLiteral("codigo_empresa"), empresa);
    };
    vFiltroCategoriaVenda = parametro("filtro_categoria_pedido", empresaDevolucao).toInt();
    vFiltro_digitacao_pedido = parametro("filtro_digitacao_pedido", empresaDevolucao).toString();
    Panel_EquipeVenda->setVisible(vFiltro_digitacao_pedido == QLatin1String("E"));
    Panel_RegiaoVenda->setVisible(!Panel_EquipeVenda->isVisibleTo(this));
    tabela_preco_descentralizada = parametro("tabela_preco_descentralizada", Valor(p, "CODIGO_EMPRESA")).toInt();
    LimiteItensPedido = RetornaConfiguracao(QStringLiteral("limite_itens_pedido")).toInt();
    if (p->State() == dsEdit)
        CheckBox1->SetChecked(!F(p, "DATA_ENTREGA")->IsNull());
    Panel_Secao->setVisible(Abre(QStringLiteral("SELECT 1 FROM erp_ven.secao_comercial_cliente WHERE codigo_cliente = :c"),
                                 {{"c", Valor(p, "CODIGO_CLIENTE")}})
                                ->RecordCount() > 0);
    ReabreItens();
    {
        auto q = Abre(QStringLiteral("SELECT visualizar_pedidos, alterar_pedidos FROM erp_rh.funcionario"
                                     " WHERE upper(username) = upper(:usuario)"),
                      {{"usuario", UsuarioAtual()}});
        m_visualizarPedidos = q->IsEmpty() ? 0 : q->FieldByName(QStringLiteral("visualizar_pedidos"))->AsInteger();
    }
    // The price table is open while the customer has no table of his own.
    const bool tabelaLivre = F(p, "TABELA_CLIENTE")->IsNull();
    DBEdit5->SetReadOnly(!tabelaLivre);
    B_TabelaPreco->SetEnabled(tabelaLivre);
    sair = false;
    const bool condicaoLivre = p->State() == dsInsert || m_visualizarPedidos == 1;
    DBEdit6->SetReadOnly(!condicaoLivre);
    B_CondicaoPagamento->SetEnabled(condicaoLivre);
    b_devolucao->setVisible(Historico_Pedido);

    // The connected representative.
    auto rep = Abre(QStringLiteral("SELECT e.codigo_entidade, r.codigo_representante, r.tipo_agente, e.fantasia\n"
                                   "  FROM erp_fin.representante r JOIN erp_ven.entidade e ON e.id_entidade = r.id_entidade\n"
                                   "  JOIN erp_rh.funcionario f ON f.id_entidade = e.id_entidade\n"
                                   " WHERE upper(f.username) = upper(:usuario) LIMIT 1"),
                    {{"usuario", UsuarioAtual()}});
    vRepresentanteDigitando = !rep->IsEmpty();
    vCodigoRepresentanteConectado = vRepresentanteDigitando ? rep->FieldByName(QStringLiteral("codigo_entidade"))->AsFloat() : 0;
    vTipoRepresentante = vRepresentanteDigitando ? rep->FieldByName(QStringLiteral("tipo_agente"))->AsString() : QString();
    if (vRepresentanteDigitando && vFiltro_digitacao_pedido == QLatin1String("E")) {
        if (p->State() == dsInsert) {
            F(p, "CODIGO_ENTIDADE_REPRESENTANTE")->SetAsFloat(vCodigoRepresentanteConectado);
            F(p, "CODIGO_REPRESENTANTE")->SetAsVariant(rep->FieldByName(QStringLiteral("codigo_representante"))->AsVariant());
            F(p, "NOME_FANTASIA_REPRESENTANTE")->SetAsString(rep->FieldByName(QStringLiteral("fantasia"))->AsString());
        }
        const bool livre = vTipoRepresentante == QLatin1String("S") || vTipoRepresentante == QLatin1String("G");
        DBEdit1->SetReadOnly(!livre);
    } else if (!vRepresentanteDigitando) {
        DBEdit1->SetReadOnly(false);
    }
    DBEdit2->SetFocus();
}

void TF_DevolucaoDigitacaoPedido::ReabreItens(qint64 posicionaEm)
{
    Q_Item_Pedido.Close();
    Q_Item_Pedido.ParamByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->SetAsVariant(Valor(Pedido(), "SEQUENCIAL_PEDIDO"));
    Q_Item_Pedido.Open();
    if (posicionaEm != 0)
        Q_Item_Pedido.Locate(QStringLiteral("SEQUENCIAL_ITEM_PEDIDO"), posicionaEm);
    auto total = Abre(QStringLiteral(
                          "SELECT round(coalesce(sum(CASE WHEN i.tipo_unidade_medida = 'U'\n"
                          "            THEN i.quantidade * p.peso_liquido * i.valor_unitario\n"
                          "            ELSE i.quantidade * i.valor_unitario END), 0), 2) AS total\n"
                          "  FROM erp_ven.item_pedido i JOIN erp_ven.produto p ON p.sequencial_produto = i.sequencial_produto\n"
                          " WHERE i.sequencial_pedido = :pedido"),
                      {{"pedido", Valor(Pedido(), "SEQUENCIAL_PEDIDO")}});
    L_ValorTotalPedido->SetCaption(
        FormatFloat(QStringLiteral("#,###,###,##0.00"), total->FieldByName(QStringLiteral("total"))->AsFloat()));
}

void TF_DevolucaoDigitacaoPedido::GravaCabecalho()
{
    TQuery *p = Pedido();
    if (p->State() != dsEdit && p->State() != dsInsert)
        p->Edit();
    Grava();
    p->Edit();
}

// ---- header fields ------------------------------------------------------------------------------

void TF_DevolucaoDigitacaoPedido::DBEdit2Exit(TObject *)
{
    L_Empresa->SetCaption(RetornaCampo(QStringLiteral("erp_fis.empresa"), QStringLiteral("razao_social"),
                                       QStringLiteral("codigo_empresa"), Valor(Pedido(), "CODIGO_EMPRESA"))
                              .toString());
}

void TF_DevolucaoDigitacaoPedido::DBEdit4Exit(TObject *)
{
    TQuery *p = Pedido();
    if (F(p, "CODIGO_ENTIDADE_CLIENTE")->IsNull() || sair || !RegistroAlterado(p))
        return;
    // The typed entity code gives the customer's key; the checks use keys.
    auto cli = Abre(QStringLiteral("SELECT c.codigo_cliente, e.fantasia, e.id_entidade,\n"
                                   "       (SELECT count(*) FROM erp_ven.secao_comercial_cliente s\n"
                                   "         WHERE s.codigo_cliente = c.codigo_cliente) AS tem_secao\n"
                                   "  FROM erp_ven.entidade e LEFT JOIN erp_fin.cliente c ON c.id_entidade = e.id_entidade\n"
                                   " WHERE e.codigo_entidade = :entidade"),
                    {{"entidade", Valor(p, "CODIGO_ENTIDADE_CLIENTE")}});
    const QVariant cliente = cli->IsEmpty() ? QVariant() : cli->FieldByName(QStringLiteral("codigo_cliente"))->AsVariant();
    if (!Abre(QStringLiteral("SELECT 1 FROM erp_ven.pedido WHERE codigo_cliente = :cliente"
                             " AND trunc(data_emissao) = trunc(localtimestamp(0)) AND sequencial_pedido <> :pedido"),
              {{"cliente", cliente}, {"pedido", Valor(p, "SEQUENCIAL_PEDIDO")}})
             ->IsEmpty() &&
        MessageDlg(U("Já existe pedido para este Cliente nesta mesma data! Deseja continuar?"), mtConfirmation,
                   TMsgDlgButtons{mbYes, mbNo}, 0) != mrYes)
        Abort();
    if (!Abre(QStringLiteral("SELECT 1 FROM (SELECT tipo FROM erp_fin.historico_bloqueio_cliente"
                             "  WHERE codigo_cliente = :cliente ORDER BY data DESC, id_historico_bloqueio DESC LIMIT 1) h"
                             " WHERE h.tipo = 'B'"),
              {{"cliente", cliente}})
             ->IsEmpty())
        RecusaMsg(U("Não é possível realizar esta operação com um Cliente Bloqueado!"), mtError);
    if (Abre(QStringLiteral("SELECT 1 FROM erp_fin.cliente_representante WHERE codigo_cliente = :cliente"
                            " AND codigo_representante = :representante"),
             {{"cliente", cliente}, {"representante", Valor(p, "CODIGO_REPRESENTANTE")}})
            ->IsEmpty())
        RecusaMsg(QStringLiteral("Esse Cliente não é desse Representante!"), mtError);
    F(p, "CODIGO_CLIENTE")->SetAsVariant(cliente);
    F(p, "NOME_FANTASIA_CLIENTE")->SetAsString(cli->FieldByName(QStringLiteral("fantasia"))->AsString());
    L_Cliente->SetCaption(cli->FieldByName(QStringLiteral("fantasia"))->AsString());
    auto situacao = Abre(QStringLiteral("SELECT codigo_situacao_cliente, sequencial_tabela_preco FROM erp_fin.cliente"
                                        " WHERE codigo_cliente = :cliente"),
                         {{"cliente", cliente}});
    F(p, "SEQUENCIAL_SITUACAO_CLIENTE")->SetAsVariant(situacao->FieldByName(QStringLiteral("codigo_situacao_cliente"))->AsVariant());
    Visualiza_Descontos();
    const int temSecao = cli->FieldByName(QStringLiteral("tem_secao"))->AsInteger();
    Panel_Secao->setVisible(temSecao > 0);
    if (temSecao == 0 && F(p, "NUMERO_TABELA")->IsNull()) {
        auto tab = Abre(QStringLiteral("SELECT t.numero_tabela FROM erp_fin.cliente c JOIN erp_ven.tabela_preco t\n"
                                       "  ON t.sequencial_tabela_preco = c.sequencial_tabela_preco\n"
                                       " WHERE c.codigo_cliente = :cliente AND coalesce(t.cancelado, 0) <> 1"),
                        {{"cliente", cliente}});
        if (!tab->IsEmpty()) {
            F(p, "NUMERO_TABELA")->SetAsVariant(tab->FieldByName(QStringLiteral("numero_tabela"))->AsVariant());
            F(p, "TABELA_CLIENTE")->SetAsVariant(situacao->FieldByName(QStringLiteral("sequencial_tabela_preco"))->AsVariant());
            DBEdit5Exit(DBEdit5);
            DBEdit5->SetReadOnly(true);
            B_TabelaPreco->SetEnabled(false);
        } else {
            DBEdit5->SetReadOnly(false);
            B_TabelaPreco->SetEnabled(true);
        }
    }
    if (F(p, "CODIGO_CONDICAO_PAGAMENTO")->IsNull()) {
        auto cond = Abre(QStringLiteral("SELECT cp.codigo_condicao_pagamento, cp.descricao FROM erp_fin.cliente c\n"
                                        "  JOIN erp_fin.condicao_situacao s ON s.codigo_situacao_cliente = c.codigo_situacao_cliente\n"
                                        "  JOIN erp_ven.condicao_pagamento cp ON cp.sequencial_condicao_pagamento = s.sequencial_condicao_pagamento\n"
                                        " WHERE c.codigo_cliente = :cliente"),
                         {{"cliente", cliente}});
        if (cond->RecordCount() == 1) {
            F(p, "CODIGO_CONDICAO_PAGAMENTO")->SetAsVariant(cond->FieldByName(QStringLiteral("codigo_condicao_pagamento"))->AsVariant());
            F(p, "DESCRICAO_CONDICAO_PAGAMENTO")->SetAsString(cond->FieldByName(QStringLiteral("descricao"))->AsString());
            L_Condicao->SetCaption(cond->FieldByName(QStringLiteral("descricao"))->AsString());
        }
    }
    if (F(p, "ID_ESPECIE_COBRANCA")->IsNull()) {
        auto esp = Abre(QStringLiteral("SELECT e.id_especie_cobranca, k.descricao, e.padrao FROM erp_fin.especie_cobranca_cliente e\n"
                                       "  LEFT JOIN erp_fin.especie_cobranca k ON k.id_especie_cobranca = e.id_especie_cobranca\n"
                                       " WHERE e.codigo_cliente = :cliente"),
                        {{"cliente", cliente}});
        especie_pagamento_cliente = !esp->IsEmpty();
        int padroes = 0;
        QVariant id;
        QString descricao;
        for (esp->First(); !esp->Eof(); esp->Next())
            if (esp->FieldByName(QStringLiteral("padrao"))->AsInteger() == 1) {
                ++padroes;
                id = esp->FieldByName(QStringLiteral("id_especie_cobranca"))->AsVariant();
                descricao = esp->FieldByName(QStringLiteral("descricao"))->AsString();
            }
        if (padroes == 1) {
            F(p, "ID_ESPECIE_COBRANCA")->SetAsVariant(id);
            F(p, "DESCRICAO_ESPECIE_COBRANCA")->SetAsString(descricao);
            L_Especie->SetCaption(descricao);
        }
    }
}

void TF_DevolucaoDigitacaoPedido::DBEdit1Exit(TObject *)
{
    TQuery *p = Pedido();
    if (F(p, "CODIGO_ENTIDADE_REPRESENTANTE")->IsNull() || sair || !RegistroAlterado(p))
        return;
    const QVariant entidade = Valor(p, "CODIGO_ENTIDADE_REPRESENTANTE");
    if (vFiltro_digitacao_pedido == QLatin1String("E")) {
        auto q = Abre(QStringLiteral(
                          "SELECT DISTINCT r.codigo_representante, r.razao_social, r.fantasia AS nome_fantasia\n"
                          "  FROM erp_fin.representante r\n"
                          "  JOIN erp_ven.equipe_venda_membro m ON m.codigo_representante = r.codigo_representante\n"
                          "  JOIN erp_ven.equipe_venda_usuario u ON u.codigo_equipe_venda = m.codigo_equipe_venda\n"
                          " WHERE r.codigo_entidade = :entidade AND u.username = :usuario\n"
                          "   AND (coalesce(:equipe, '') IN ('', '0') OR m.codigo_equipe_venda::text = :equipe)"),
                      {{"entidade", entidade}, {"usuario", UsuarioAtual()}, {"equipe", F(p, "CODIGO_EQUIPE_VENDA")->AsString()}});
        if (q->IsEmpty()) {
            MessageDlg(U("Este representante não existe ou não está relacionado\rcom a Equipe de Venda informada !"),
                       mtWarning, TMsgDlgButtons{mbOK}, 0);
            if (!vRepresentanteDigitando)
                DBEdit1->SetFocus();
            Abort();
        }
        F(p, "CODIGO_REPRESENTANTE")->SetAsVariant(q->FieldByName(QStringLiteral("codigo_representante"))->AsVariant());
        F(p, "NOME_FANTASIA_REPRESENTANTE")->SetAsString(q->FieldByName(QStringLiteral("nome_fantasia"))->AsString());
    } else if (vFiltro_digitacao_pedido == QLatin1String("R")) {
        auto q = Abre(QStringLiteral("SELECT r.codigo_representante, e.fantasia FROM erp_ven.entidade e\n"
                                     "  JOIN erp_fin.representante r ON r.id_entidade = e.id_entidade\n"
                                     " WHERE e.codigo_entidade = :entidade"),
                      {{"entidade", entidade}});
        F(p, "CODIGO_REPRESENTANTE")->SetAsVariant(q->IsEmpty() ? QVariant() : q->FieldByName(QStringLiteral("codigo_representante"))->AsVariant());
        F(p, "NOME_FANTASIA_REPRESENTANTE")->SetAsString(q->IsEmpty() ? QString() : q->FieldByName(QStringLiteral("fantasia"))->AsString());
    }
    L_Representante->SetCaption(F(p, "NOME_FANTASIA_REPRESENTANTE")->AsString());
    F(p, "FORMA_PEDIDO")->SetAsVariant(RetornaCampo(QStringLiteral("erp_fin.representante"), QStringLiteral("venda_padrao"),
                                                    QStringLiteral("codigo_representante"), Valor(p, "CODIGO_REPRESENTANTE")));
    Visualiza_Descontos();
}

void TF_DevolucaoDigitacaoPedido::DBEdit3Exit(TObject *)
{
    TQuery *p = Pedido();
    if (F(p, "SEQUENCIAL_CATEGORIA_PEDIDO")->AsInteger() == 0 || !RegistroAlterado(p))
        return;
    const QString rep = QStringLiteral("EXISTS (SELECT 1 FROM erp_ven.categoria_pedido_representante r"
                                       " WHERE r.sequencial_categoria_pedido = c.sequencial_categoria_pedido"
                                       " AND r.codigo_representante = :representante)");
    const QString cli = QStringLiteral("EXISTS (SELECT 1 FROM erp_ven.categoria_pedido_cliente k"
                                       " WHERE k.sequencial_categoria_pedido = c.sequencial_categoria_pedido"
                                       " AND k.codigo_cliente = :cliente)");
    const QString condicao = vFiltroCategoriaVenda == 0   ? rep
                             : vFiltroCategoriaVenda == 1 ? cli
                                                          : QStringLiteral("(%1 OR %2)").arg(rep, cli);
    auto q = Abre(QStringLiteral("SELECT c.descricao FROM erp_ven.categoria_pedido c"
                                 " WHERE c.sequencial_categoria_pedido = :categoria AND ") + condicao,
                  {{"categoria", Valor(p, "SEQUENCIAL_CATEGORIA_PEDIDO")},
                   {"representante", Valor(p, "CODIGO_REPRESENTANTE")},
                   {"cliente", Valor(p, "CODIGO_CLIENTE")}});
    if (q->IsEmpty()) {
        MessageDlg(U("Essa Categoria não pertence a este Cliente ou Representante!"), mtWarning, TMsgDlgButtons{mbOK}, 0);
        DBEdit3->SetFocus();
        Abort();
    }
    F(p, "DESCRICAO_CATEGORIA")->SetAsString(q->FieldByName(QStringLiteral("descricao"))->AsString());
    L_Categoria->SetCaption(q->FieldByName(QStringLiteral("descricao"))->AsString());
}

void TF_DevolucaoDigitacaoPedido::DBEdit5Exit(TObject *)
{
    TQuery *p = Pedido();
    if (F(p, "NUMERO_TABELA")->AsInteger() == 0 || !RegistroAlterado(p))
        return;
    if (Abre(QStringLiteral("SELECT 1 FROM erp_ven.tabela_preco t JOIN erp_ven.tabela_preco_representante r\n"
                            "  ON r.sequencial_tabela_preco = t.sequencial_tabela_preco\n"
                            " WHERE t.numero_tabela = :numero AND r.codigo_representante = :representante\n"
                            "   AND (CAST(:por_empresa AS integer) <> 1 OR t.codigo_empresa = :empresa)"),
             {{"numero", Valor(p, "NUMERO_TABELA")},
              {"representante", Valor(p, "CODIGO_REPRESENTANTE")},
              {"por_empresa", tabela_preco_descentralizada},
              {"empresa", Valor(p, "CODIGO_EMPRESA")}})
            ->IsEmpty())
        RecusaMsg(U("Essa Tabela de Preço não pertence a este Representante!"), mtError);
    auto d = Abre(QStringLiteral("SELECT descricao FROM erp_ven.tabela_preco WHERE numero_tabela = :numero"
                                 " AND codigo_empresa = :empresa"),
                  {{"numero", Valor(p, "NUMERO_TABELA")}, {"empresa", Valor(p, "CODIGO_EMPRESA")}});
    F(p, "DESCRICAO_TABELA_PRECO")->SetAsString(d->IsEmpty() ? QString() : d->FieldByName(QStringLiteral("descricao"))->AsString());
    L_Tabela->SetCaption(F(p, "DESCRICAO_TABELA_PRECO")->AsString());
}

void TF_DevolucaoDigitacaoPedido::DBEdit6Exit(TObject *)
{
    TQuery *p = Pedido();
    if (F(p, "CODIGO_CONDICAO_PAGAMENTO")->IsNull())
        return;
    auto q = Abre(QStringLiteral("SELECT cp.descricao FROM erp_ven.condicao_pagamento cp\n"
                                 "  JOIN erp_fin.condicao_situacao s ON s.sequencial_condicao_pagamento = cp.sequencial_condicao_pagamento\n"
                                 "  JOIN erp_fin.cliente c ON c.codigo_situacao_cliente = s.codigo_situacao_cliente\n"
                                 " WHERE cp.codigo_condicao_pagamento = :codigo AND c.codigo_cliente = :cliente"),
                  {{"codigo", Valor(p, "CODIGO_CONDICAO_PAGAMENTO")}, {"cliente", Valor(p, "CODIGO_CLIENTE")}});
    if (q->IsEmpty())
        RecusaMsg(U("Esta Condição de Pagamento não é autorizada para este Cliente!"), mtError);
    F(p, "DESCRICAO_CONDICAO_PAGAMENTO")->SetAsString(q->FieldByName(QStringLiteral("descricao"))->AsString());
    L_Condicao->SetCaption(q->FieldByName(QStringLiteral("descricao"))->AsString());
}

void TF_DevolucaoDigitacaoPedido::DBEdit11Exit(TObject *)
{
    TQuery *p = Pedido();
    if (F(p, "ID_ESPECIE_COBRANCA")->AsInteger() == 0 || !RegistroAlterado(p))
        return;
    const bool doCliente = especie_pagamento_cliente;
    auto q = Abre(doCliente ? QStringLiteral("SELECT k.descricao FROM erp_fin.especie_cobranca_cliente e\n"
                                             "  JOIN erp_fin.especie_cobranca k ON k.id_especie_cobranca = e.id_especie_cobranca\n"
                                             " WHERE e.codigo_cliente = :dono AND e.id_especie_cobranca = :especie")
                            : QStringLiteral("SELECT k.descricao FROM erp_fin.especie_cobranca_repres e\n"
                                             "  JOIN erp_fin.especie_cobranca k ON k.id_especie_cobranca = e.id_especie_cobranca\n"
                                             " WHERE e.codigo_representante = :dono AND e.id_especie_cobranca = :especie"),
                  {{"dono", doCliente ? Valor(p, "CODIGO_CLIENTE") : Valor(p, "CODIGO_REPRESENTANTE")},
                   {"especie", Valor(p, "ID_ESPECIE_COBRANCA")}});
    if (q->IsEmpty())
        RecusaMsg(doCliente ? U("Essa Espécie de Pagamento não é autorizada para este Cliente!")
                         : U("Essa Espécie de Pagamento não é desse Representante!"),
               mtError);
    F(p, "DESCRICAO_ESPECIE_COBRANCA")->SetAsString(q->FieldByName(QStringLiteral("descricao"))->AsString());
    L_Especie->SetCaption(q->FieldByName(QStringLiteral("descricao"))->AsString());
}

void TF_DevolucaoDigitacaoPedido::Visualiza_Descontos()
{
    TQuery *p = Pedido();
    auto r = Abre(QStringLiteral("SELECT coalesce(desconto_promocional, 0) AS promocional, coalesce(desconto_concedido, 0) AS"
                                 " concedido, coalesce(desconto_especial, 0) AS especial FROM erp_fin.representante"
                                 " WHERE codigo_representante = :representante"),
                  {{"representante", Valor(p, "CODIGO_REPRESENTANTE")}});
    const int promocional = r->IsEmpty() ? 0 : r->FieldByName(QStringLiteral("promocional"))->AsInteger();
    const int concedido = r->IsEmpty() ? 0 : r->FieldByName(QStringLiteral("concedido"))->AsInteger();
    const int especial = r->IsEmpty() ? 0 : r->FieldByName(QStringLiteral("especial"))->AsInteger();
    const int permite = RetornaCampo(QStringLiteral("erp_fin.cliente"), QStringLiteral("permitir_desconto_especial"),
                                     QStringLiteral("codigo_cliente"), Valor(p, "CODIGO_CLIENTE"))
                            .toInt();
    if (promocional != 1 && concedido != 1 && !(permite == 1 && especial == 1))
        return;
    if (p->State() != dsEdit && p->State() != dsInsert)
        return;
    if (promocional != 1)
        F(p, "DESCONTO_PROMOCIONAL")->SetAsInteger(0);
    if (concedido != 1)
        F(p, "DESCONTO_DUPLICATA")->SetAsInteger(0);
    if (!(permite == 1 && especial == 1))
        F(p, "DESCONTO_ESPECIAL")->SetAsInteger(0);
}

// ---- items ----------------------------------------------------------------------------------------

void TF_DevolucaoDigitacaoPedido::b_adicionaClick(TObject *)
{
    TQuery *p = Pedido();
    TDevolucaoMercadoria *d = Devolucao();
    if (b_adiciona->Enabled() && d) {
        if (p->State() == dsEdit || p->State() == dsInsert) {
            GravaCabecalho();
            Executa(QStringLiteral("INSERT INTO erp_ven.devolucao_pedido_refaturado (id_devolucao_pedido_refaturado,\n"
                                   "       id_devolucao_pedido, sequencial_pedido)\n"
                                   "VALUES (nextval('erp_ven.sq_devolucao_pedido_refaturado'), :id, :pedido)\n"
                                   "ON CONFLICT DO NOTHING"),
                    {{"id", d->idDevolucaoPedido}, {"pedido", Valor(p, "SEQUENCIAL_PEDIDO")}});
        }
        const QVariant pedido = Valor(p, "SEQUENCIAL_PEDIDO");
        for (const ItemDevolvido &i : d->itens) {
            const QVariant permite = RetornaCampo(QStringLiteral("erp_ven.produto"), QStringLiteral("permite_carregar_producao_dia"),
                                                  QStringLiteral("sequencial_produto"), i.sequencialProduto);
            if (!Abre(QStringLiteral("SELECT 1 FROM erp_ven.item_pedido WHERE sequencial_produto = :produto"
                                     " AND sequencial_pedido = :pedido"),
                      {{"produto", i.sequencialProduto}, {"pedido", pedido}})
                     ->IsEmpty())
                continue;  // products already on the order keep their item
            const bool refaturamento = d->tipo == kRefaturamento;
            Executa(QStringLiteral("INSERT INTO erp_ven.item_pedido (sequencial_item_pedido, sequencial_pedido,\n"
                                   "       sequencial_produto, quantidade, valor_unitario, tipo_unidade_medida, modo_embarque,\n"
                                   "       permite_carregar_producao_dia, expedido, unidade_medida_faturamento,\n"
                                   "       valor_unitario_faturamento, quantidade_faturamento, valor_unitario_tabela)\n"
                                   "VALUES (:item, :pedido, :produto, :quantidade, :valor_unitario, :unidade, 'B', :permite, 1,\n"
                                   "        :unidade_faturamento, :valor_faturamento, :quantidade_faturamento, :valor_tabela)"),
                    {{"item", ProximoSequencial(QStringLiteral("ERP_VEN.SQ_ITEM_PEDIDO"))},
                     {"pedido", pedido},
                     {"produto", i.sequencialProduto},
                     {"quantidade", i.tipoUnidadeMedida != QLatin1String("U") ? i.quantidade : i.quantidadeCaixas},
                     {"valor_unitario", i.unidadeMedidaFaturamento.isEmpty() ? 0.0 : i.valorUnitario},
                     {"unidade", i.tipoUnidadeMedida},
                     {"permite", permite},
                     {"unidade_faturamento", i.unidadeMedidaFaturamento},
                     {"valor_faturamento", i.valorUnitarioFaturamento},
                     {"quantidade_faturamento", i.quantidadeFaturamento},
                     {"valor_tabela", refaturamento ? QVariant(i.valorUnitarioTabela) : QVariant()}});
        }
    }
    ReabreItens();
    b_adiciona->SetEnabled(false);
    b_Composicao->SetEnabled(true);
}

void TF_DevolucaoDigitacaoPedido::b_ComposicaoClick(TObject *)
{
    if (Q_Item_Pedido.IsEmpty() || Q_Item_Pedido.State() == dsInsert)
        return;
    TQuery *p = Pedido();
    if (p->State() == dsEdit || p->State() == dsInsert)
        GravaCabecalho();
    auto comp = Abre(QStringLiteral("SELECT sequencial_produto_filho, quantidade FROM erp_ven.composicao"
                                    " WHERE sequencial_produto = :produto"),
                     {{"produto", Valor(&Q_Item_Pedido, "SEQUENCIAL_PRODUTO")}});
    if (comp->IsEmpty())
        RecusaMsg(U("Este produto não possui composição!"), mtInformation);
    SpeedButton4Click(SpeedButton4);
    const TDevolucaoMercadoria *d = Devolucao();
    const QString unidade = d && d->itemAtual >= 0 && d->itemAtual < d->itens.size() ? d->itens[d->itemAtual].tipoUnidadeMedida
                                                                                    : QString();
    for (comp->First(); !comp->Eof(); comp->Next()) {
        const QVariant filho = comp->FieldByName(QStringLiteral("sequencial_produto_filho"))->AsVariant();
        Executa(QStringLiteral("INSERT INTO erp_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, sequencial_produto,\n"
                               "       quantidade, valor_unitario, tipo_unidade_medida, modo_embarque, permite_carregar_producao_dia)\n"
                               "VALUES (nextval('erp_ven.sq_item_pedido'), :pedido, :produto, 0, 0, :unidade, 'B',\n"
                               "        (SELECT permite_carregar_producao_dia FROM erp_ven.produto WHERE sequencial_produto = :produto))"),
                {{"pedido", Valor(p, "SEQUENCIAL_PEDIDO")}, {"produto", filho}, {"unidade", unidade}});
    }
    ReabreItens();
}

void TF_DevolucaoDigitacaoPedido::SpeedButton4Click(TObject *)
{
    if (Q_Item_Pedido.IsEmpty())
        return;
    TTransactionScope transacao(TDatabase::DatabaseByName(QStringLiteral("Data_Base")));
    Q_Item_Pedido.Delete();
    Q_Item_Pedido.ApplyUpdates();
    transacao.Commit();
    Q_Item_Pedido.CommitUpdates();
    b_adiciona->SetEnabled(true);
}

void TF_DevolucaoDigitacaoPedido::Q_Item_PedidoBeforePost(TDataSet *DataSet)
{
    TQuery *p = Pedido();
    // 1. Unit back to its stored letter.
    TField *und = F(DataSet, "TIPO_UNIDADE_MEDIDA");
    if (und->AsString() == QLatin1String("KG"))
        und->SetAsString(QStringLiteral("P"));
    else if (und->AsString() == QLatin1String("UN"))
        und->SetAsString(QStringLiteral("U"));
    // 2. Item limit: an order already at the limit takes no further post.
    const int itens = Abre(QStringLiteral("SELECT /*PRG#4189*/ count(*) AS n FROM erp_ven.item_pedido WHERE sequencial_pedido = :p"),
                           {{"p", Valor(p, "SEQUENCIAL_PEDIDO")}})
                          ->FieldByName(QStringLiteral("n"))
                          ->AsInteger();
    if (LimiteItensPedido > 0 && itens >= LimiteItensPedido)
        RecusaMsg(QStringLiteral("Quantidade de itens maior que a quantidade permitida."), mtWarning);
    // 3. The product is on the order's price table.
    if (Abre(QStringLiteral("SELECT 1 FROM erp_ven.item_preco WHERE sequencial_produto = :produto"
                            " AND sequencial_tabela_preco = :tabela"),
             {{"produto", Valor(DataSet, "SEQUENCIAL_PRODUTO")}, {"tabela", Valor(p, "SEQUENCIAL_TABELA_PRECO")}})
            ->IsEmpty())
        RecusaMsg(U("Este produto não pertence à esta tabela! "), mtError);
    // 4.
    const QVariant tabelaSalva = Valor(DataSet, "VALOR_UNITARIO_TABELA");
    double pm = 0;
    // 5. Minimum prices.
    if (ValidaTabelaPreco()) {
        auto t = Abre(QStringLiteral("SELECT t.tipo_preco FROM erp_ven.tabela_preco t WHERE t.sequencial_tabela_preco = :tabela"),
                      {{"tabela", Valor(p, "SEQUENCIAL_TABELA_PRECO")}});
        const QString tipoPreco = t->IsEmpty() ? QString() : t->FieldByName(QStringLiteral("tipo_preco"))->AsString();
        Q_UNUSED(tipoPreco);  // no cash condition is configured in this database
        const double quantidade = F(DataSet, "QUANTIDADE")->AsFloat();
        const bool porPeso = und->AsString() == QLatin1String("P");
        auto ppl = Abre(QStringLiteral(
                            "SELECT * FROM erp_ven.pkg_tabela_preco__ppl_tabela_preco(:tabela, :produto, :empresa, :cliente,\n"
                            "       :condicao, :data, :linha, :regiao, :representante, :especie, :secao, :peso, NULL, NULL, NULL)"),
                        {{"tabela", Valor(p, "SEQUENCIAL_TABELA_PRECO")},
                         {"produto", Valor(DataSet, "SEQUENCIAL_PRODUTO")},
                         {"empresa", Valor(p, "CODIGO_EMPRESA")},
                         {"cliente", Valor(p, "CODIGO_CLIENTE")},
                         {"condicao", Valor(p, "SEQUENCIAL_CONDICAO_PAGAMENTO")},
                         {"data", Valor(p, "DATA_EMISSAO")},
                         {"linha", sequencial_linha},
                         {"regiao", Valor(p, "SEQUENCIAL_REGIAO_VENDA")},
                         {"representante", Valor(p, "CODIGO_REPRESENTANTE")},
                         {"especie", Valor(p, "ID_ESPECIE_COBRANCA")},
                         {"secao", Valor(p, "ID_SECAO_COMERCIAL")},
                         {"peso", porPeso ? quantidade : quantidade * F(DataSet, "PESO_BRUTO")->AsFloat()}});
        if (!ppl->IsEmpty()) {
            auto c = [&](const char *n) { return ppl->FieldByName(QString::fromLatin1(n)); };
            pm = c("preco_minimo")->AsFloat();
            const double unitario = R(F(DataSet, "VALOR_UNITARIO")->AsFloat());
            auto recusaPreco = [](double mostrado) {
                RecusaMsg(QStringLiteral("Valor unitário não pode ser menor que %1 !").arg(QString::number(mostrado, 'f', 2).replace(QLatin1Char('.'), QLatin1Char(','))),
                       mtWarning);
            };
            if (c("tabela_preco_base")->AsLargeInt() != 0) {
                if (c("sequencial_produto_base")->IsNull())
                    RecusaMsg(QStringLiteral("O Produto %1 não está informado na Tabela Base %2 .Verifique!")
                               .arg(F(DataSet, "CODIGO_PRODUTO")->AsString(), c("numero_tabela_base")->AsString()),
                           mtWarning);
                if (R(c("preco_base")->AsFloat()) > unitario) {
                    if (c("preco_liberado")->AsFloat() > 0) {
                        if (R(c("preco_liberado")->AsFloat()) > unitario)
                            recusaPreco(c("preco_liberado")->AsFloat());
                    } else if (R(c("preco_promocao")->AsFloat()) <= 0) {
                        recusaPreco(c("preco_base")->AsFloat());
                    } else if (unitario < R(c("preco_promocao")->AsFloat())) {
                        recusaPreco(c("preco_promocao")->AsFloat());
                    }
                }
            } else if (R(pm) > unitario) {
                recusaPreco(pm);
            }
            F(DataSet, "VALOR_UNITARIO_TABELA")->SetAsFloat(pm);
            F(DataSet, "PESO_MINIMO_NEGOCIADO")->SetAsVariant(c("peso_minimo_negociado")->AsVariant());
            F(DataSet, "VALOR_UNITARIO_MINIMO")->SetAsFloat(pm);
        }
    }
    // 6. A re-invoicing keeps the table price of the return.
    if (Devolucao() && Devolucao()->tipo == kRefaturamento) {
        F(DataSet, "VALOR_UNITARIO_TABELA")->SetAsVariant(tabelaSalva);
        return;
    }
    // 7. Commission composed over the table price.
    auto comissao = Abre(QStringLiteral("SELECT t.composicao FROM erp_fin.tipo_comissao t JOIN erp_fin.representante r"
                                        " ON r.id_tipo_comissao = t.id_tipo_comissao WHERE r.codigo_representante = :r"),
                         {{"r", Valor(p, "CODIGO_REPRESENTANTE")}});
    if (!comissao->IsEmpty() && comissao->FieldByName(QStringLiteral("composicao"))->AsString() == QLatin1String("O")) {
        if (RetornaConfiguracao(QStringLiteral("valor_unitario_tabela_preco")).toString() == QLatin1String("T")) {
            auto v = Abre(QStringLiteral("SELECT erp_ven.pkg_tabela_preco__valor_unitario_tabela(:tabela, :produto, :linha,"
                                         " :condicao, :cliente, :regiao) AS valor_tabela"),
                          {{"tabela", Valor(p, "SEQUENCIAL_TABELA_PRECO")},
                           {"produto", Valor(DataSet, "SEQUENCIAL_PRODUTO")},
                           {"linha", sequencial_linha},
                           {"condicao", Valor(p, "SEQUENCIAL_CONDICAO_PAGAMENTO")},
                           {"cliente", Valor(p, "CODIGO_CLIENTE")},
                           {"regiao", Valor(p, "SEQUENCIAL_REGIAO_VENDA")}});
            F(DataSet, "VALOR_UNITARIO_TABELA")->SetAsVariant(v->FieldByName(QStringLiteral("valor_tabela"))->AsVariant());
        } else {
            F(DataSet, "VALOR_UNITARIO_TABELA")->SetAsFloat(pm);
        }
    }
}

void TF_DevolucaoDigitacaoPedido::Q_Item_PedidoAfterPost(TDataSet *DataSet)
{
    const qint64 item = F(DataSet, "SEQUENCIAL_ITEM_PEDIDO")->AsLargeInt();
    {
        TTransactionScope transacao(TDatabase::DatabaseByName(QStringLiteral("Data_Base")));
        Q_Item_Pedido.ApplyUpdates();
        transacao.Commit();
    }
    Q_Item_Pedido.CommitUpdates();
    ReabreItens(item);
}

// ---- saving and closing -------------------------------------------------------------------------

void TF_DevolucaoDigitacaoPedido::B_GravaClick(TObject *)
{
    efetivado = true;
    TQuery *p = Pedido();
    if (p->State() != dsEdit && p->State() != dsInsert)
        p->Edit();
    Grava();
    Close();
}

void TF_DevolucaoDigitacaoPedido::FormClose(TObject *Sender, TCloseAction &Action)
{
    TF_DetailGrid2::FormClose(Sender, Action);
    // The closing rules act only when the form really closes.
    if (Action == caNone || !Assistente)
        return;
    TQuery *p = Pedido();
    const QVariant pedido = Valor(p, "SEQUENCIAL_PEDIDO");
    const double chave = Assistente->pedido;
    if (Q_Item_Pedido.Active() && Q_Item_Pedido.State() == dsEdit)
        Q_Item_Pedido.Post();
    ReabreItens();
    if (Q_Item_Pedido.IsEmpty()) {
        Executa(QStringLiteral("DELETE FROM erp_ven.devolucao_pedido_refaturado WHERE sequencial_pedido = :pedido"
                               " AND id_devolucao_pedido = :id"),
                {{"pedido", chave}, {"id", Devolucao() ? Devolucao()->idDevolucaoPedido : 0.0}});
        Executa(QStringLiteral("DELETE FROM erp_ven.pedido WHERE sequencial_pedido = :pedido"), {{"pedido", chave}});
        return;
    }
    for (Q_Item_Pedido.First(); !Q_Item_Pedido.Eof(); Q_Item_Pedido.Next()) {
        if (F(&Q_Item_Pedido, "VALOR_UNITARIO")->AsFloat() > 0)
            continue;
        if (MessageDlg(U("Há produto(s) com valor unitário zerado! Se abandonar a tela seu pedido será excluído. "
                         "Deseja continuar?"),
                       mtConfirmation, TMsgDlgButtons{mbYes, mbNo}, 0) != mrYes) {
            Action = caNone;
            return;
        }
        Executa(QStringLiteral("DELETE FROM erp_ven.devolucao_pedido_refaturado WHERE sequencial_pedido = :pedido"),
                {{"pedido", pedido}});
        Executa(QStringLiteral("DELETE FROM erp_ven.item_pedido WHERE sequencial_pedido = :pedido"), {{"pedido", pedido}});
        Executa(QStringLiteral("DELETE FROM erp_ven.pedido WHERE sequencial_pedido = :pedido"), {{"pedido", pedido}});
        return;
    }
    if (!efetivado)
        return;
    const qint64 romaneio = ProximoSequencial(QStringLiteral("Erp_Ven.SQ_Romaneio"));
    const TDevolucaoMercadoria *d = Devolucao();
    Executa(QStringLiteral("INSERT INTO erp_ven.romaneio (sequencial_romaneio, codigo_empresa, data, data_saida,\n"
                           "       sequencial_regiao_venda, usuario_visto, observacoes, placa_veiculo, numero_lacre,\n"
                           "       sequencial_transportadora, liberado)\n"
                           "VALUES (:romaneio, :empresa, localtimestamp(0), :saida, :regiao, :usuario, :observacoes, :placa,\n"
                           "        :lacre, :transportadora, 1)"),
            {{"romaneio", romaneio},
             {"empresa", Valor(p, "CODIGO_EMPRESA")},
             {"saida", Valor(p, "DATA_EMISSAO")},
             {"regiao", Valor(p, "SEQUENCIAL_REGIAO_VENDA")},
             {"usuario", UsuarioAtual()},
             {"observacoes", MemoRomaneio->Text()},
             {"placa", d ? d->placaVeiculo : QString()},
             {"lacre", d ? d->numeroLacre : QString()},
             {"transportadora", d && d->sequencialTransportadora != 0 ? QVariant(d->sequencialTransportadora) : QVariant()}});
    Executa(QStringLiteral("UPDATE erp_ven.pedido SET ordem_carregamento = 0, sequencial_romaneio = :romaneio\n"
                           " WHERE sequencial_pedido IN (SELECT numero FROM erp.clausula_in WHERE chave = 0)"),
            {{"romaneio", romaneio}});
}
