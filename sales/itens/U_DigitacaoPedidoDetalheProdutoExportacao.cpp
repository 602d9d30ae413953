// The item editor's page "Exportação" (the drawback number; for indirect exports the incoming
// invoices the item comes from, whose exported quantities must add up to the item) and the dialog
// of one such invoice.
#include "U_DigitacaoPedidoDetalheProdutoExportacao.h"

#include "Buttons.h"
#include "ComCtrls.h"
#include "DBCtrls.h"
#include "DBGrids.h"
#include "Dialogs.h"
#include "Exceptions.h"
#include "ExtCtrls.h"
#include "Forms.h"
#include "Handlers.h"
#include "StdCtrls.h"
#include "TDataSource.h"
#include "TField.h"
#include "TQuery.h"
#include "TUpdateSQL.h"
#include "U_DigitacaoPedido.h"
#include "U_DigitacaoPedidoDetalheProduto.h"
#include "U_ERP_Consultas.h"
#include "U_PesquisaGlobal5.h"

#include <QGridLayout>
#include <QVBoxLayout>

TF_DigitacaoPedidoDetalheProdutoExportacao *F_DigitacaoPedidoDetalheProdutoExportacao = nullptr;

namespace {

QString U(const char *utf8) { return QString::fromUtf8(utf8); }
QString Geral(double v) { return QString::number(v, 'g', 15); }

// The invoice of a note with its supplier, through an item of the material bought for export
// (operation 1501 or 2501).
const char *const SqlNotaEntrada = R"(SELECT n.nota_entrada, n.data_entrada, n.serie, n.especie,
       f.codigo_fornecedor || '-' || f.razao_social AS fornecedor
  FROM erp_mat.nota_entrada n
  JOIN erp_mat.fornecedor f ON f.codigo_fornecedor = n.codigo_fornecedor
 WHERE n.sequencial_nota_entrada = :NOTA
   AND EXISTS (SELECT 1 FROM erp_mat.item_entrada ie WHERE ie.sequencial_nota_entrada = n.sequencial_nota_entrada
                  AND left(regexp_replace(coalesce(ie.codigo_operacao, ''), '[^0-9]', '', 'g'), 4) IN ('1501', '2501')))";

}  // namespace

// ---- the page ----------------------------------------------------------------------------------------

void TF_DigitacaoPedidoDetalheProduto::CriaPaginaExportacao()
{
    TDataSource *ds = m_pedido->DS_Item_Pedido;
    auto *layout = new QVBoxLayout(TabSheetExport);
    QWidget *p = TabSheetExport;
    auto *topo = new TPanel(p, QStringLiteral("pnlExportacao"));
    auto *gt = new QGridLayout(topo);
    auto *produto = new TDBText(topo, QStringLiteral("DBTextProdutoExp"));
    produto->SetDataSource(ds);
    produto->SetDataField(QStringLiteral("NOME"));
    lblpesoexpr = new TLabel(topo, QStringLiteral("lblpesoexpr"), QStringLiteral("Quilos"));
    lblQuantExpt = new TLabel(topo, QStringLiteral("lblQuantExpt"));
    DBEditdrAWN = new TDBEdit(topo, QStringLiteral("DBEditdrAWN"));
    DBEditdrAWN->SetDataSource(ds);
    DBEditdrAWN->SetDataField(QStringLiteral("NUMERO_DRAWNBACK"));
    gt->addWidget(new TLabel(topo, {}, QStringLiteral("Produto")), 0, 0);
    gt->addWidget(produto, 0, 1);
    gt->addWidget(lblpesoexpr, 1, 0);
    gt->addWidget(lblQuantExpt, 1, 1);
    gt->addWidget(new TLabel(topo, {}, QStringLiteral("Drawnback")), 2, 0);
    gt->addWidget(DBEditdrAWN, 2, 1);
    layout->addWidget(topo);

    GroupBoxExp = new TGroupBox(p, QStringLiteral("GroupBoxExp"), U("Nota Entrada Referenciada (Exportação Indireta)"));
    auto *gg = new QVBoxLayout(GroupBoxExp);
    Q_ItemPedidoExportacao = new TQuery(QStringLiteral("Q_ItemPedidoExportacao"));
    Q_ItemPedidoExportacao->SQL.SetText(QStringLiteral(
        "SELECT x.id_item_pedido_exportacao, x.sequencial_item_pedido, x.sequencial_nota_entrada, x.codigo_material,"
        "       x.quantidade_exportada, x.numero_re, n.nota_entrada, n.especie, n.serie, n.data_entrada,"
        "       f.codigo_fornecedor || '-' || f.razao_social AS fornecedor,"
        "       (SELECT sum(ie.quantidade) FROM erp_mat.item_entrada ie WHERE ie.sequencial_nota_entrada = x.sequencial_nota_entrada"
        "           AND ie.codigo_material = x.codigo_material) AS quantidade"
        "  FROM erp_ven.item_pedido_exportacao x"
        "  LEFT JOIN erp_mat.nota_entrada n ON n.sequencial_nota_entrada = x.sequencial_nota_entrada"
        "  LEFT JOIN erp_mat.fornecedor f ON f.codigo_fornecedor = n.codigo_fornecedor"
        " WHERE x.sequencial_item_pedido = :SEQUENCIAL_ITEM_PEDIDO ORDER BY x.id_item_pedido_exportacao"));
    Upd_ItemPedidoExportacao = new TUpdateSQL();
    Upd_ItemPedidoExportacao->SQL(ukInsert).SetText(QStringLiteral(
        "INSERT INTO erp_ven.item_pedido_exportacao (id_item_pedido_exportacao, sequencial_item_pedido, sequencial_nota_entrada,"
        " codigo_material, quantidade_exportada, numero_re) VALUES (:ID_ITEM_PEDIDO_EXPORTACAO, :SEQUENCIAL_ITEM_PEDIDO,"
        " :SEQUENCIAL_NOTA_ENTRADA, :CODIGO_MATERIAL, :QUANTIDADE_EXPORTADA, :NUMERO_RE)"));
    Upd_ItemPedidoExportacao->SQL(ukModify).SetText(QStringLiteral(
        "UPDATE erp_ven.item_pedido_exportacao SET sequencial_item_pedido = :SEQUENCIAL_ITEM_PEDIDO,"
        " sequencial_nota_entrada = :SEQUENCIAL_NOTA_ENTRADA, codigo_material = :CODIGO_MATERIAL,"
        " quantidade_exportada = :QUANTIDADE_EXPORTADA, numero_re = :NUMERO_RE"
        " WHERE id_item_pedido_exportacao = :OLD_ID_ITEM_PEDIDO_EXPORTACAO"));
    Upd_ItemPedidoExportacao->SQL(ukDelete).SetText(QStringLiteral(
        "DELETE FROM erp_ven.item_pedido_exportacao WHERE id_item_pedido_exportacao = :OLD_ID_ITEM_PEDIDO_EXPORTACAO"));
    Q_ItemPedidoExportacao->SetCachedUpdates(true);
    Q_ItemPedidoExportacao->SetUpdateObject(Upd_ItemPedidoExportacao);
    Q_ItemPedidoExportacao->OnNewRecord = [this](TDataSet *d) { Q_ItemPedidoExportacaoAfterInsert(d); };
    Q_ItemPedidoExportacao->BeforePost = [this](TDataSet *d) { Q_ItemPedidoExportacaoBeforePost(d); };
    Q_ItemPedidoExportacao->AfterOpen = [this](TDataSet *) {
        for (const char *c : {"QUANTIDADE_EXPORTADA", "QUANTIDADE"})
            Q_ItemPedidoExportacao->FieldByName(QString::fromLatin1(c))->SetDisplayFormat(QStringLiteral("###,###0.000"));
    };
    DS_ItemPedidoExportacao = new TDataSource(Q_ItemPedidoExportacao);
    cxGridExportacao = new TDBGrid(GroupBoxExp, QStringLiteral("cxGridExportacao"));
    cxGridExportacao->SetDataSource(DS_ItemPedidoExportacao);
    for (const auto &[campo, titulo] : QList<std::pair<const char *, const char *>>{
             {"ESPECIE", "Espécie"}, {"SERIE", "Série"}, {"NOTA_ENTRADA", "Documento"}, {"FORNECEDOR", "Fornecedor"},
             {"DATA_ENTRADA", "Emissão"}, {"QUANTIDADE", "Qtd. Compra"}, {"QUANTIDADE_EXPORTADA", "Qtd. Exportada"},
             {"NUMERO_RE", "Nro. RE"}})
        cxGridExportacao->AddColumn(QString::fromLatin1(campo), U(titulo));
    cxGridExportacao->SetReadOnly(true);
    gg->addWidget(cxGridExportacao, 1);
    auto *botoes = new TPanel(GroupBoxExp, QStringLiteral("Panel5expindireta"));
    auto *gb = new QHBoxLayout(botoes);
    btnincluiNEEXP = new TSpeedButton(botoes, QStringLiteral("btnincluiNEEXP"), QStringLiteral("Inclui Nota Referenciada"));
    btnAlteraItemExp = new TSpeedButton(botoes, QStringLiteral("btnAlteraItemExp"), U("Altera Nota Relacionada de exportação"));
    btnexcluiItemExp = new TSpeedButton(botoes, QStringLiteral("btnexcluiItemExp"), U("Exclui Nota Relacionada de Exportação"));
    for (TSpeedButton *b : {btnincluiNEEXP, btnAlteraItemExp, btnexcluiItemExp})
        gb->addWidget(b);
    gg->addWidget(botoes);
    layout->addWidget(GroupBoxExp, 1);
    btnincluiNEEXP->OnClick = Handler(this, &TF_DigitacaoPedidoDetalheProduto::btnincluiNEEXPClick);
    btnAlteraItemExp->OnClick = Handler(this, &TF_DigitacaoPedidoDetalheProduto::btnAlteraItemExpClick);
    btnexcluiItemExp->OnClick = Handler(this, &TF_DigitacaoPedidoDetalheProduto::btnexcluiItemExpClick);
    PageControl1->OnChange = [this](TObject *s) { PageControl1Change(s); };
    F_DigitacaoPedidoDetalheProdutoExportacao = CreateForm<TF_DigitacaoPedidoDetalheProdutoExportacao>(this, this);
}

void TF_DigitacaoPedidoDetalheProduto::DestroiPaginaExportacao()
{
    delete F_DigitacaoPedidoDetalheProdutoExportacao;
    delete DS_ItemPedidoExportacao;
    delete Q_ItemPedidoExportacao;
    delete Upd_ItemPedidoExportacao;
}

void TF_DigitacaoPedidoDetalheProduto::AbreNotasExportacao()
{
    Q_ItemPedidoExportacao->Close();
    Q_ItemPedidoExportacao->ParamByName("SEQUENCIAL_ITEM_PEDIDO")->SetAsVariant(I()->FieldByName("SEQUENCIAL_ITEM_PEDIDO")->Value());
    Q_ItemPedidoExportacao->Open();
}

void TF_DigitacaoPedidoDetalheProduto::ConfiguraExportacao()
{
    GroupBoxExp->SetVisible(false);
    TabSheetExport->SetTabVisible(false);
    if (Valor(QStringLiteral("SELECT coalesce(utiliza_exportacao, 0) FROM erp.config_erp LIMIT 1"), {}).toInt() != 0)
        return;
    Q_Execucao->Close();
    Q_Execucao->SQL.SetText(QStringLiteral(
        "SELECT sub_operacao, coalesce(venda_exportacao_indireta, 0) AS venda_exportacao_indireta"
        "  FROM erp_ven.categoria_pedido WHERE sequencial_categoria_pedido = :CATEGORIA"));
    Q_Execucao->ParamByName("CATEGORIA")->SetAsVariant(M()->FieldByName("SEQUENCIAL_CATEGORIA_PEDIDO")->Value());
    Q_Execucao->Open();
    const bool exportacao = !Q_Execucao->IsEmpty() && Q_Execucao->FieldByName("SUB_OPERACAO")->AsString() == QLatin1String("EXP");
    const bool indireta = exportacao && Q_Execucao->FieldByName("VENDA_EXPORTACAO_INDIRETA")->AsInteger() == 1;
    Q_Execucao->Close();
    if (!exportacao)
        return;
    TabSheetExport->SetTabVisible(true);
    if (indireta) {
        GroupBoxExp->SetVisible(true);
        AbreNotasExportacao();
        if ((Inserindo() || Editando()) && I()->FieldByName("MODO_EMBARQUE")->AsString() != QLatin1String("B"))
            I()->FieldByName("MODO_EMBARQUE")->SetAsString(QStringLiteral("B"));
        AdrockDBRadioGroup2->SetEnabled(false);
    }
}

double TF_DigitacaoPedidoDetalheProduto::PesoPorUnidade()
{
    const double medio = I()->FindField(QStringLiteral("PESO_MEDIO")) ? I()->FieldByName("PESO_MEDIO")->AsFloat() : 0;
    if (medio != 0)
        return medio;
    return Valor(QStringLiteral("SELECT coalesce(i.peso_medio_estoque, p.peso_liquido) FROM erp_ven.item_pedido i"
                                "  JOIN erp_ven.produto p ON p.sequencial_produto = i.sequencial_produto"
                                " WHERE i.sequencial_item_pedido = :ITEM"),
                 {{QStringLiteral("ITEM"), I()->FieldByName("SEQUENCIAL_ITEM_PEDIDO")->Value()}})
        .toDouble();
}

void TF_DigitacaoPedidoDetalheProduto::PageControl1Change(TObject *)
{
    if (PageControl1->ActivePage() != TabSheetExport)
        return;
    if (I()->FieldByName("TIPO_UNIDADE_MEDIDA")->AsString() == QLatin1String("P")) {
        lblpesoexpr->SetCaption(QStringLiteral("Quilos"));
        lblQuantExpt->SetCaption(I()->FieldByName("QUANTIDADE")->AsString());
        return;
    }
    double peso = I()->FindField(QStringLiteral("PESO_MEDIO")) ? I()->FieldByName("PESO_MEDIO")->AsFloat() : 0;
    const QString tipo = I()->FieldByName("TIPO_UNIDADE_MEDIDA")->AsString();
    if ((tipo == QLatin1String("UN") || tipo == QLatin1String("U")) && peso == 0) {
        if (Inserindo() || Editando()) {
            Grava();
            Altera();
            I()->FieldByName("TIPO_UNIDADE_MEDIDA")->SetAsString(QStringLiteral("U"));
        }
        peso = PesoPorUnidade();
    }
    lblpesoexpr->SetCaption(QStringLiteral("Unidade"));
    const double quantidade = I()->FindField(QStringLiteral("QUANTIDADE_ITEM")) ? I()->FieldByName("QUANTIDADE_ITEM")->AsFloat()
                                                                               : I()->FieldByName("QUANTIDADE")->AsFloat();
    lblQuantExpt->SetCaption(Geral(quantidade * peso));
}

void TF_DigitacaoPedidoDetalheProduto::validaQuantidadeExpIndireta()
{
    if (!TabSheetExport->TabVisible() || GroupBoxExp->isHidden() || M()->FieldByName("FECHADO")->AsInteger() != 0)
        return;
    double quantidade = I()->FieldByName("QUANTIDADE")->AsFloat();
    if (I()->FieldByName("TIPO_UNIDADE_MEDIDA")->AsString() != QLatin1String("P")) {
        const double unidades = I()->FindField(QStringLiteral("QUANTIDADE_ITEM")) ? I()->FieldByName("QUANTIDADE_ITEM")->AsFloat()
                                                                                 : I()->FieldByName("QUANTIDADE")->AsFloat();
        quantidade = unidades * PesoPorUnidade();
    }
    const double exportado = Valor(QStringLiteral("SELECT round(coalesce(sum(quantidade_exportada), 0), 3)"
                                                  "  FROM erp_ven.item_pedido_exportacao WHERE sequencial_item_pedido = :ITEM"),
                                   {{QStringLiteral("ITEM"), I()->FieldByName("SEQUENCIAL_ITEM_PEDIDO")->Value()}})
                                 .toDouble();
    const double diferenca = exportado - quantidade;
    if (std::abs(diferenca) < 1e-9)
        return;
    MessageDlg(U("Atenção! Na aba exportação, a quantidade informada que será exportada está ")
                   + (diferenca > 0 ? U("maior") : U("menor"))
                   + U(" que a quantidade do item do Pedido! Quantidade exportada:") + Geral(exportado)
                   + U(", Quantidade do pedido:") + Geral(quantidade) + U(".  Por Favor verifique!"),
               mtError, {mbOK});
    FocaEditAposMensagem();
    Abort();
}

void TF_DigitacaoPedidoDetalheProduto::btnincluiNEEXPClick(TObject *)
{
    GravaItemAntes();
    F_DigitacaoPedidoDetalheProdutoExportacao->NovoRegistro(Q_ItemPedidoExportacao);
    AbreNotasExportacao();
}

void TF_DigitacaoPedidoDetalheProduto::btnAlteraItemExpClick(TObject *)
{
    GravaItemAntes();
    if (!Q_ItemPedidoExportacao->IsEmpty())
        F_DigitacaoPedidoDetalheProdutoExportacao->AlteraRegistro(Q_ItemPedidoExportacao);
    AbreNotasExportacao();
}

void TF_DigitacaoPedidoDetalheProduto::btnexcluiItemExpClick(TObject *)
{
    GravaItemAntes();
    if (!Q_ItemPedidoExportacao->IsEmpty())
        F_DigitacaoPedidoDetalheProdutoExportacao->ExcluiRegistro(Q_ItemPedidoExportacao, true, 0);
    AbreNotasExportacao();
}

void TF_DigitacaoPedidoDetalheProduto::Q_ItemPedidoExportacaoAfterInsert(TDataSet *)
{
    TQuery *x = Q_ItemPedidoExportacao;
    x->FieldByName("ID_ITEM_PEDIDO_EXPORTACAO")->SetAsLargeInt(ProximoSequencial(QStringLiteral("erp_Ven.sq_item_pedido_exportacao")));
    x->FieldByName("SEQUENCIAL_ITEM_PEDIDO")->SetAsVariant(I()->FieldByName("SEQUENCIAL_ITEM_PEDIDO")->Value());
    x->FieldByName("CODIGO_MATERIAL")->SetAsVariant(RetornaCampo(QStringLiteral("erp_ven.produto"), QStringLiteral("codigo_material"),
                                                                 QStringLiteral("sequencial_produto"),
                                                                 I()->FieldByName("SEQUENCIAL_PRODUTO")->Value()));
}

void TF_DigitacaoPedidoDetalheProduto::Q_ItemPedidoExportacaoBeforePost(TDataSet *)
{
    TQuery *x = Q_ItemPedidoExportacao;
    TF_DigitacaoPedidoDetalheProdutoExportacao *d = F_DigitacaoPedidoDetalheProdutoExportacao;
    if (x->FieldByName("NUMERO_RE")->AsString().trimmed().isEmpty()) {
        MessageDlg(U("Atenção! É obrigatório informar o Número Registro de Exportação (R.E.)! Por favor verifique!"), mtError, {mbOK});
        if (d && d->DBEditRE->CanFocus())
            d->DBEditRE->SetFocus();
        Abort();
    }
    if (!(x->FieldByName("QUANTIDADE_EXPORTADA")->AsFloat() > 0)) {
        MessageDlg(U("Atenção! A quantidade exportada deve ser maior que zero! Por favor verifique!"), mtError, {mbOK});
        if (d && d->DBEditqtd->CanFocus())
            d->DBEditqtd->SetFocus();
        Abort();
    }
}

// ---- the dialog of one invoice -----------------------------------------------------------------------

TF_DigitacaoPedidoDetalheProdutoExportacao::TF_DigitacaoPedidoDetalheProdutoExportacao(QObject *AOwner,
                                                                                       TF_DigitacaoPedidoDetalheProduto *item)
    : TF_DetailGrid5(AOwner), m_item(item)
{
    SetName(QStringLiteral("F_DigitacaoPedidoDetalheProdutoExportacao"));
    SetCaption(U("Detalhe Itens Exportação"));
    TDataSource *ds = item->DS_ItemPedidoExportacao;
    auto *g = new QGridLayout();
    ClientLayout()->addLayout(g);
    auto edit = [&](const char *nome, const char *campo) {
        auto *e = new TDBEdit(this, QString::fromLatin1(nome));
        e->SetDataSource(ds);
        e->SetDataField(QString::fromLatin1(campo));
        return e;
    };
    auto texto = [&](const char *nome, const char *campo) {
        auto *t = new TDBText(this, QString::fromLatin1(nome));
        t->SetDataSource(ds);
        t->SetDataField(QString::fromLatin1(campo));
        return t;
    };
    DBEditRE = edit("DBEditRE", "NUMERO_RE");
    DBEditnota = edit("DBEditnota", "SEQUENCIAL_NOTA_ENTRADA");
    btnNE = new TSpeedButton(this, QStringLiteral("btnNE"), QStringLiteral("..."));
    DBTextNota = texto("DBTextNota", "NOTA_ENTRADA");
    DBTextSerie = texto("DBTextSerie", "SERIE");
    DBTextEntrada = texto("DBTextEntrada", "DATA_ENTRADA");
    DBTextFornecedor = texto("DBTextFornecedor", "FORNECEDOR");
    DBEditqtd = edit("DBEditqtd", "QUANTIDADE_EXPORTADA");
    int l = 0;
    g->addWidget(new TLabel(this, {}, U("Número R.E.")), l, 0);
    g->addWidget(DBEditRE, l++, 1);
    g->addWidget(new TLabel(this, {}, QStringLiteral("Chave Nota de Entrada")), l, 0);
    g->addWidget(DBEditnota, l, 1);
    g->addWidget(btnNE, l++, 2);
    for (const auto &[titulo, w] : QList<std::pair<const char *, QWidget *>>{
             {"Nota de Entrada", DBTextNota}, {"Série", DBTextSerie}, {"Data de Entrada", DBTextEntrada}, {"Fornecedor", DBTextFornecedor}}) {
        g->addWidget(new TLabel(this, {}, U(titulo)), l, 0);
        g->addWidget(w, l++, 1);
    }
    g->addWidget(new TLabel(this, {}, QStringLiteral("Quantidade Exportada")), l, 0);
    g->addWidget(DBEditqtd, l++, 1);
    btnNE->OnClick = Handler(this, &TF_DigitacaoPedidoDetalheProdutoExportacao::btnNEClick);
    DBEditnota->OnExit = Handler(this, &TF_DigitacaoPedidoDetalheProdutoExportacao::DBEditnotaExit);
    DBEditnota->OnKeyDown = [this](TObject *, WORD &Key, TShiftState) {
        if (Key == 114)
            btnNEClick(btnNE);
    };
    FirstTabField = DBEditRE;
}

TF_DigitacaoPedidoDetalheProdutoExportacao::~TF_DigitacaoPedidoDetalheProdutoExportacao()
{
    if (F_DigitacaoPedidoDetalheProdutoExportacao == this)
        F_DigitacaoPedidoDetalheProdutoExportacao = nullptr;
}

void TF_DigitacaoPedidoDetalheProdutoExportacao::btnNEClick(TObject *)
{
    if (DBEditnota->CanFocus())
        DBEditnota->SetFocus();
    if (!F_PesquisaGlobal5)
        F_PesquisaGlobal5 = CreateForm<TF_PesquisaGlobal5>(Application);
    // Invoices still holding a balance of the product's material: bought less what issued export
    // orders already took from them; those already linked to this item are left out.
    const QVariant chave = F_PesquisaGlobal5->Open(
        U("SELECT * FROM (SELECT n.sequencial_nota_entrada AS \"Código\", n.data_entrada AS \"Data Entrada\","
          " n.especie AS \"Espécie\", n.serie AS \"Série\", n.nota_entrada AS \"Documento\","
          " f.codigo_fornecedor || '-' || f.razao_social AS \"Fornecedor\", sum(ie.quantidade) AS \"Quantidade Compra\","
          " sum(ie.quantidade) - coalesce((SELECT sum(x.quantidade_exportada) FROM erp_ven.item_pedido_exportacao x"
          "   JOIN erp_ven.item_pedido i ON i.sequencial_item_pedido = x.sequencial_item_pedido"
          "   JOIN erp_ven.pedido pd ON pd.sequencial_pedido = i.sequencial_pedido"
          "  WHERE x.sequencial_nota_entrada = n.sequencial_nota_entrada AND x.codigo_material = p.codigo_material"
          "    AND coalesce(pd.situacao, 'A') <> 'C'), 0) AS \"Saldo\""
          " FROM erp_mat.nota_entrada n JOIN erp_mat.fornecedor f ON f.codigo_fornecedor = n.codigo_fornecedor"
          " JOIN erp_mat.item_entrada ie ON ie.sequencial_nota_entrada = n.sequencial_nota_entrada"
          " JOIN erp_ven.produto p ON p.codigo_material = ie.codigo_material AND p.codigo_produto = :PRODUTO"
          " WHERE left(regexp_replace(coalesce(ie.codigo_operacao, ''), '[^0-9]', '', 'g'), 4) IN ('1501', '2501')"
          "   AND NOT EXISTS (SELECT 1 FROM erp_ven.item_pedido_exportacao y WHERE y.sequencial_nota_entrada = n.sequencial_nota_entrada"
          "                    AND y.sequencial_item_pedido = :ITEM AND y.codigo_material = p.codigo_material)"
          " GROUP BY n.sequencial_nota_entrada, n.data_entrada, n.especie, n.serie, n.nota_entrada, f.codigo_fornecedor,"
          "          f.razao_social, p.codigo_material) s WHERE s.\"Saldo\" > 0"),
        1, 2, 3, pgSingle, QString(),
        {{QStringLiteral("PRODUTO"), m_item->Codigo_Produto->text().trimmed()},
         {QStringLiteral("ITEM"), m_item->MainTable->FieldByName("SEQUENCIAL_ITEM_PEDIDO")->Value()}});
    if (chave.isNull() || !chave.isValid())
        return;
    TQuery *x = m_item->Q_ItemPedidoExportacao;
    if (x->State() == dsBrowse)
        x->Edit();
    x->FieldByName("SEQUENCIAL_NOTA_ENTRADA")->SetAsVariant(chave);
    DBEditnotaExit(DBEditnota);
}

void TF_DigitacaoPedidoDetalheProdutoExportacao::DBEditnotaExit(TObject *)
{
    TQuery *x = m_item->Q_ItemPedidoExportacao;
    if (x->FieldByName("SEQUENCIAL_NOTA_ENTRADA")->IsNull())
        return;
    TQuery q;
    q.SQL.SetText(QString::fromUtf8(SqlNotaEntrada));
    q.ParamByName("NOTA")->SetAsVariant(x->FieldByName("SEQUENCIAL_NOTA_ENTRADA")->Value());
    q.Open();
    if (q.IsEmpty()) {
        MessageDlg(U("Atenção, nota não encontrada no sistema ou já foi exportado todo o saldo deste item! Por favor verifique!"),
                   mtWarning, {mbOK});
        Abort();
    }
    for (const char *c : {"NOTA_ENTRADA", "DATA_ENTRADA", "SERIE", "FORNECEDOR"})
        x->FieldByName(QString::fromLatin1(c))->SetAsVariant(q.FieldByName(QString::fromLatin1(c))->Value());
}

// ---- the billing unit (page "Critério Faturamento") ----------------------------------------------------

namespace {

// The conversion units of a product's material.
const char *const SqlUnidadesProduto = R"(SELECT u.descricao AS "Descrição", u.codigo_unidade_medida AS "Código"
  FROM erp_mat.unidade_medida u
  JOIN erp_mat.conversao_unidade c ON c.unidade_medida_conversao = u.codigo_unidade_medida
  JOIN erp_ven.produto p ON p.codigo_material = c.codigo_material
 WHERE p.codigo_produto = :PRODUTO)";

}  // namespace

void TF_DigitacaoPedidoDetalheProduto::CriaUnidadeFaturamento()
{
    auto *g = static_cast<QGridLayout *>(TabSheet3->layout());
    btnUnidade = new TSpeedButton(TabSheet3, QStringLiteral("btnUnidade"), QStringLiteral("..."));
    DBText7 = new TLabel(TabSheet3, QStringLiteral("DBText7"));
    g->addWidget(btnUnidade, 1, 2);
    g->addWidget(DBText7, 1, 3);
    btnUnidade->OnClick = Handler(this, &TF_DigitacaoPedidoDetalheProduto::btnUnidadeClick);
    DBEdit6->OnExit = Handler(this, &TF_DigitacaoPedidoDetalheProduto::DBEdit6Exit);
    DBEdit6->OnKeyDown = [this](TObject *, WORD &Key, TShiftState) {
        if (Key == 114)
            btnUnidadeClick(btnUnidade);
    };
}

QString TF_DigitacaoPedidoDetalheProduto::ProdutoUnidadeFaturamento() const
{
    const QString faturamento = I()->FieldByName("CODIGO_PRODUTO_FATURAMENTO")->AsString().trimmed();
    return faturamento.isEmpty() ? I()->FieldByName("CODIGO_PRODUTO")->AsString().trimmed() : faturamento;
}

void TF_DigitacaoPedidoDetalheProduto::btnUnidadeClick(TObject *)
{
    if (DBEdit6->CanFocus())
        DBEdit6->SetFocus();
    if (!F_PesquisaGlobal5)
        F_PesquisaGlobal5 = CreateForm<TF_PesquisaGlobal5>(Application);
    const QVariant unidade = F_PesquisaGlobal5->Open(QString::fromUtf8(SqlUnidadesProduto), 2, 1, 3, pgSingle, QString(),
                                                     {{QStringLiteral("PRODUTO"), ProdutoUnidadeFaturamento()}});
    if (unidade.isNull() || !unidade.isValid())
        return;
    if (!Inserindo() && !Editando())
        I()->Edit();
    I()->FieldByName("UNIDADE_MEDIDA_FATURAMENTO")->SetAsVariant(unidade);
    DBEdit6Exit(DBEdit6);
}

void TF_DigitacaoPedidoDetalheProduto::DBEdit6Exit(TObject *)
{
    const QString unidade = I()->FieldByName("UNIDADE_MEDIDA_FATURAMENTO")->AsString().trimmed();
    DBText7->SetCaption(QString());
    if (unidade.isEmpty())
        return;
    const QVariant descricao = Valor(QStringLiteral("SELECT \"Descrição\" FROM (") + QString::fromUtf8(SqlUnidadesProduto)
                                         + QStringLiteral(") x WHERE x.\"Código\" = :UNIDADE"),
                                     {{QStringLiteral("PRODUTO"), ProdutoUnidadeFaturamento()}, {QStringLiteral("UNIDADE"), unidade}});
    if (descricao.isNull()) {
        MessageDlg(U("Unidade de Medida não permitida! É preciso cadastrar esta unidade de medida nas conversões de unidade do "
                     "cadastro de produto."),
                   mtWarning, {mbOK});
        Abort();
    }
    DBText7->SetCaption(descricao.toString());
}
