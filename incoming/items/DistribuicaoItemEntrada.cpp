// The financial distribution of an incoming item over ledger accounts and cost objects, the switch
// "Aplicação Direta" that offers it, the apportionment table applied in one step, and the checks
// made when a distribution line is posted.
#include "DistribuicaoItemEntrada.h"
#include "U_Nota_Entrada_Detalhe_Item_Novo.h"

#include "Buttons.h"
#include "ConsultaItemEntrada.h"
#include "ComCtrls.h"
#include "DBCtrls.h"
#include "DBGrids.h"
#include "Dialogs.h"
#include "Exceptions.h"
#include "Format.h"
#include "Forms.h"
#include "Math.h"
#include "StdCtrls.h"
#include "TDatabase.h"
#include "TField.h"
#include "U_ERP_Consultas.h"
#include "U_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo.h"
#include "U_Nota_Entrada_Detalhe_Novo.h"
#include "U_Nota_Entrada_Novo.h"
#include "U_PesquisaGlobal2.h"

#include <QBoxLayout>

using item_entrada::Valor;
using item_entrada::Executa;

namespace {

// To the cent, a half to the even cent.
double Centavos(double v) { return RoundTo(v, -2); }

}  // namespace

// Builds the distribution page once: buttons, totals, the two queries with their events, the grid
// and the line dialog. The other methods dereference Distribuicao without testing it, so this must
// run before any of them. The parts are connected through lambdas that read Distribuicao again
// when they fire, not the local reference p.
void TF_Nota_Entrada_Detalhe_Item_Novo::CriaPaginaDistribuicao()
{
    Distribuicao = new TPaginaDistribuicao;
    TPaginaDistribuicao &p = *Distribuicao;
    auto *v = new QVBoxLayout(TabSheet2);
    v->setContentsMargins(2, 2, 2, 2);
    auto *barra = new QHBoxLayout;
    // The pointer is taken by reference so that the new button lands in the page structure, where
    // the handlers later find it. Object names are plain Latin-1, while captions and hints carry
    // accents and are read as UTF-8.
    auto botao = [&](TSpeedButton *&b, const char *nome, const char *caption, const char *dica) {
        b = new TSpeedButton(TabSheet2, QString::fromLatin1(nome));
        b->SetCaption(QString::fromUtf8(caption));
        b->setToolTip(QString::fromUtf8(dica));
        barra->addWidget(b);
    };
    botao(p.b_add_obj_custo_empenho, "b_add_obj_custo_empenho", "Adiciona", "Adiciona um novo registro");
    botao(p.b_modify_obj_custo_empenho, "b_modify_obj_custo_empenho", "Modifica", "Edita o registro corrente");
    botao(p.b_exc_obj_custo_empenho, "b_exc_obj_custo_empenho", "Exclui   ", "Exclui o registro corrente");
    barra->addSpacing(12);
    barra->addWidget(new TLabel(TabSheet2, QString(), QStringLiteral("Tabela")));
    p.Edit2 = new TEdit(TabSheet2, QStringLiteral("Edit2"));
    p.Edit2->setMaximumWidth(70);
    p.SpeedButton1 = new TSpeedButton(TabSheet2, QStringLiteral("SpeedButton1"));
    p.SpeedButton1->SetCaption(QStringLiteral("..."));
    p.Edit2->SetLookupButton(p.SpeedButton1);
    p.Label29 = new TLabel(TabSheet2, QStringLiteral("Label29"));
    p.Label29->setMinimumWidth(160);
    p.SpeedButton2 = new TSpeedButton(TabSheet2, QStringLiteral("SpeedButton2"));
    p.SpeedButton2->SetCaption(QStringLiteral("Aplicar"));
    for (QWidget *w : std::initializer_list<QWidget *>{p.Edit2, p.SpeedButton1, p.Label29, p.SpeedButton2})
        barra->addWidget(w);
    barra->addStretch();
    barra->addWidget(new TLabel(TabSheet2, QString(), QStringLiteral("Distribuído R$ ")));
    p.lbDistribuido = new TLabel(TabSheet2, QStringLiteral("lbDistribuido"));
    barra->addWidget(p.lbDistribuido);
    barra->addWidget(new TLabel(TabSheet2, QString(), QStringLiteral("A Distribuir R$ ")));
    p.lbADistribuir = new TLabel(TabSheet2, QStringLiteral("lbADistribuir"));
    barra->addWidget(p.lbADistribuir);
    v->addLayout(barra);

    TQuery &q = p.Q_Objeto_Custo_Empenho;
    q.SetName(QStringLiteral("Q_Objeto_Custo_Empenho"));
    // The account is an inner join, so a line whose account does not exist is not listed. Asset
    // and cost object are left joins, so a line without them still appears. NUM_OS_SERVICO shows
    // the fleet order when there is one and the industrial maintenance order otherwise.
    q.SQL.SetText(QStringLiteral(
        "SELECT /*PRG #1757*/ o.id_objeto_custo_item_entrada, o.codigo_material, o.codigo_almoxarifado, o.sequencial_nota_entrada, "
        "o.sequencial_item_entrada, o.codigo_objeto_custo, o.codigo_empenho, o.valor, o.id_bem, o.quantidade_combustivel, "
        "o.km_atual, o.num_os_manutencao_industrial, o.num_os_frotas, o.quantidade_os_manutencao, b.descricao AS descricao_bem, "
        "b.codigo_bem, e.descricao AS descricao_empenho, oc.descricao AS descricao_objeto_custo, "
        "CAST(NULL AS varchar(255)) AS desc_ordem_servico, coalesce(o.num_os_frotas, o.num_os_manutencao_industrial) AS "
        "num_os_servico FROM erp_mat.objeto_custo_item_entrada o LEFT JOIN erp_fis.bem b ON b.id_bem = o.id_bem "
        "JOIN erp_ger.empenho e ON e.codigo_empenho = o.codigo_empenho LEFT JOIN erp_ger.objeto_custo oc ON "
        "oc.codigo_objeto_custo = o.codigo_objeto_custo WHERE o.codigo_material = :MATERIAL AND o.codigo_almoxarifado = "
        ":ALMOXARIFADO AND o.sequencial_nota_entrada = :SEQUENCIAL_NOTA_ENTRADA ORDER BY o.id_objeto_custo_item_entrada"));
    // The result joins several tables, so edits are cached and written through the statements of
    // the update object below, which touch only erp_mat.objeto_custo_item_entrada.
    q.SetCachedUpdates(true);
    // One list feeds both INSERT and UPDATE, so a new stored column is added here and in the
    // SELECT above. The separator must stay a comma and one space, because the split below depends
    // on it. For example, valor yields the value :VALOR and the assignment valor = :VALOR.
    const QString colunas = QStringLiteral(
        "id_objeto_custo_item_entrada, codigo_material, codigo_almoxarifado, sequencial_nota_entrada, sequencial_item_entrada, "
        "codigo_objeto_custo, codigo_empenho, valor, id_bem, quantidade_combustivel, km_atual, num_os_manutencao_industrial, "
        "num_os_frotas, quantidade_os_manutencao");
    QStringList valores, atribuicoes;
    for (const QString &c : colunas.split(QStringLiteral(", "))) {
        valores << QLatin1Char(':') + c.toUpper();
        atribuicoes << c + QStringLiteral(" = :") + c.toUpper();
    }
    p.UPD_Objeto_Custo_Empenho.InsertSQL.SetText(QStringLiteral("INSERT INTO erp_mat.objeto_custo_item_entrada (%1) VALUES (%2)")
                                                     .arg(colunas, valores.join(QStringLiteral(", "))));
    // The key is itself among the assigned columns, so the row is found by its OLD_ value, the one
    // it had when it was read.
    p.UPD_Objeto_Custo_Empenho.ModifySQL.SetText(
        QStringLiteral("UPDATE erp_mat.objeto_custo_item_entrada SET %1 WHERE id_objeto_custo_item_entrada = "
                       ":OLD_ID_OBJETO_CUSTO_ITEM_ENTRADA")
            .arg(atribuicoes.join(QStringLiteral(", "))));
    p.UPD_Objeto_Custo_Empenho.DeleteSQL.SetText(QStringLiteral(
        "DELETE FROM erp_mat.objeto_custo_item_entrada WHERE id_objeto_custo_item_entrada = :OLD_ID_OBJETO_CUSTO_ITEM_ENTRADA"));
    q.SetUpdateObject(&p.UPD_Objeto_Custo_Empenho);
    p.DS_Objeto_Custo_Empenho.SetDataSet(&q);
    // The fields are configured at every opening, after the query has produced them. The joined
    // columns are made writable so that a description or asset code can be entered on the line.
    // They are absent from the column list above, so they are never stored; BeforePost turns
    // CODIGO_BEM into the stored ID_BEM.
    q.AfterOpen = [](TDataSet *d) {
        d->FieldByName(QStringLiteral("VALOR"))->SetDisplayFormat(QStringLiteral(",0.00"));
        d->FieldByName(QStringLiteral("QUANTIDADE_COMBUSTIVEL"))->SetDisplayFormat(QStringLiteral("##,###,##0.00"));
        d->FieldByName(QStringLiteral("KM_ATUAL"))->SetDisplayFormat(QStringLiteral("##,###,##0"));
        d->FieldByName(QStringLiteral("QUANTIDADE_OS_MANUTENCAO"))->SetDisplayFormat(QStringLiteral("###,###,##0.00"));
        for (const char *c : {"DESCRICAO_BEM", "CODIGO_BEM", "DESCRICAO_EMPENHO", "DESCRICAO_OBJETO_CUSTO", "DESC_ORDEM_SERVICO"})
            d->FieldByName(QString::fromLatin1(c))->SetReadOnly(false);
    };
    // A new line takes its key from the sequence at once, not when it is stored, so BeforePost can
    // already exclude the line by id from the sum of the others. The item's keys are copied from
    // the current item, which must therefore be the one the page shows.
    q.AfterInsert = [this](TDataSet *d) {
        auto l = [d](const char *c) { return d->FieldByName(QString::fromLatin1(c)); };
        l("ID_OBJETO_CUSTO_ITEM_ENTRADA")->SetAsLargeInt(ProximoSequencial(QStringLiteral("erp_mat.sq_objeto_custo_item_entrada")));
        TQuery &t = Distribuicao->Q_Total_Custo;
        // The balance still open is proposed as the value: with 100.00 to distribute and 60.00
        // already placed, the new line starts at 40.00. The figure is as fresh as the last
        // AbreDistribuicao, and without a total row the line starts at zero.
        l("VALOR")->SetAsFloat(t.Active() && !t.IsEmpty() ? t.FieldByName(QStringLiteral("A_DISTRIBUIR"))->AsFloat() : 0);
        l("CODIGO_MATERIAL")->SetAsVariant(F("CODIGO_MATERIAL")->Value());
        l("CODIGO_ALMOXARIFADO")->SetAsVariant(F("CODIGO_ALMOXARIFADO")->Value());
        l("SEQUENCIAL_NOTA_ENTRADA")->SetAsVariant(F("SEQUENCIAL_NOTA_ENTRADA")->Value());
        l("SEQUENCIAL_ITEM_ENTRADA")->SetAsVariant(F("SEQUENCIAL_ITEM_ENTRADA")->Value());
    };
    q.BeforePost = [this](TDataSet *) { Q_Objeto_Custo_EmpenhoBeforePost(); };

    TQuery &t = p.Q_Total_Custo;
    t.SetName(QStringLiteral("Q_Total_Custo"));
    // Computes the balance of the item. The invoice discount is shared by merchandise value, but
    // only when no item has a discount of its own. With a discount of 50, products of 1000 and an
    // item of 200, the share is 20 percent, or 10.00, and 190.00 remains to distribute if there is
    // no freight, expense or line. The test for a zero product and service total avoids a division
    // by zero.
    t.SQL.SetText(QStringLiteral(
        "SELECT /*PRG #1757*/ x.*, coalesce(round(x.valor_total + coalesce(x.valor_frete, 0) - CASE WHEN x.perc_desconto <> 0 THEN "
        "x.desconto_nota ELSE 0 END, 2) - x.valor_distribuido, 0) AS a_distribuir FROM (SELECT coalesce((SELECT sum(o.valor) FROM "
        "erp_mat.objeto_custo_item_entrada o WHERE o.sequencial_nota_entrada = n.sequencial_nota_entrada AND o.codigo_material = "
        "i.codigo_material), 0) AS valor_distribuido, i.valor_total + coalesce(i.despesas_acessorias, 0) AS valor_total, "
        "i.valor_mercadoria, i.valor_frete, CASE WHEN (SELECT coalesce(sum(coalesce(y.valor_desconto_item, 0)), 0) FROM "
        "erp_mat.item_entrada y WHERE y.sequencial_nota_entrada = n.sequencial_nota_entrada AND y.sequencial_item_entrada <> "
        "i.sequencial_item_entrada) + CAST(:VALOR_DESCONTO AS numeric) > 0 THEN 0 WHEN coalesce(n.total_produtos, 0) + "
        "coalesce(n.valor_servico, 0) = 0 THEN 0 ELSE round(coalesce(n.descontos, 0) * (i.valor_mercadoria * 100 / "
        "(coalesce(n.total_produtos, 0) + coalesce(n.valor_servico, 0))) / 100, 2) END AS desconto_nota, CASE WHEN (SELECT "
        "coalesce(sum(coalesce(y.valor_desconto_item, 0)), 0) FROM erp_mat.item_entrada y WHERE y.sequencial_nota_entrada = "
        "n.sequencial_nota_entrada AND y.sequencial_item_entrada <> i.sequencial_item_entrada) + CAST(:VALOR_DESCONTO AS numeric) > "
        "0 THEN 0 WHEN coalesce(n.total_produtos, 0) + coalesce(n.valor_servico, 0) = 0 THEN 0 ELSE coalesce(n.descontos, 0) * 100 "
        "/ (coalesce(n.total_produtos, 0) + coalesce(n.valor_servico, 0)) END AS perc_desconto FROM erp_mat.nota_entrada n JOIN "
        "erp_mat.item_entrada i ON i.sequencial_nota_entrada = n.sequencial_nota_entrada AND i.codigo_material = :MATERIAL WHERE "
        "n.sequencial_nota_entrada = :NOTA_ENTRADA ORDER BY i.sequencial_item_entrada) x"));
    p.DS_Total_Custo.SetDataSet(&t);
    // The two labels are refreshed only by opening this query, so a change in the lines shows up
    // after AbreDistribuicao. Without a total row both read zero.
    t.AfterOpen = [this](TDataSet *d) {
        Distribuicao->lbDistribuido->SetCaption(
            FormatFloat(QStringLiteral(",0.00"), d->IsEmpty() ? 0 : d->FieldByName(QStringLiteral("VALOR_DISTRIBUIDO"))->AsFloat()));
        Distribuicao->lbADistribuir->SetCaption(
            FormatFloat(QStringLiteral(",0.00"), d->IsEmpty() ? 0 : d->FieldByName(QStringLiteral("A_DISTRIBUIR"))->AsFloat()));
    };

    p.cxGridDistribuicao = new TDBGrid(TabSheet2, QStringLiteral("cxGridDistribuicao"));
    p.cxGridDistribuicao->SetDataSource(&p.DS_Objeto_Custo_Empenho);
    // Lines are not typed into the grid. A double click goes through the same method as the modify
    // button, so the item is stored before the dialog opens.
    p.cxGridDistribuicao->SetReadOnly(true);
    for (auto [campo, titulo] : {std::pair{"CODIGO_EMPENHO", "Conta Contábil"}, std::pair{"DESCRICAO_EMPENHO", "Descrição"},
                                 std::pair{"CODIGO_OBJETO_CUSTO", "Objeto Custo"},
                                 std::pair{"DESCRICAO_OBJETO_CUSTO", "Descrição Objeto Custo"}, std::pair{"CODIGO_BEM", "Bem"},
                                 std::pair{"DESCRICAO_BEM", "Descrição Bem"}, std::pair{"VALOR", "Valor"},
                                 std::pair{"QUANTIDADE_COMBUSTIVEL", "Qtde. Comb"}, std::pair{"KM_ATUAL", "Km Atual"},
                                 std::pair{"NUM_OS_SERVICO", "OS"}, std::pair{"QUANTIDADE_OS_MANUTENCAO", "Qtde. OS"}})
        p.cxGridDistribuicao->AddColumn(QString::fromLatin1(campo), QString::fromUtf8(titulo));
    // These columns start hidden because they depend on the invoice category and the material.
    // TabSheet2Show decides on them each time it runs.
    for (const char *c : {"QUANTIDADE_COMBUSTIVEL", "KM_ATUAL", "NUM_OS_SERVICO", "QUANTIDADE_OS_MANUTENCAO"})
        p.cxGridDistribuicao->ColumnByFieldName(QString::fromLatin1(c))->SetVisible(false);
    v->addWidget(p.cxGridDistribuicao, 1);

    // The page and the global variable hold the same dialog. The methods here go through the
    // page's pointer, so they keep working with their own dialog even if the global one is later
    // set to another.
    p.Dialogo = CreateForm<TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo>(nullptr, this);
    F_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo = p.Dialogo;
    p.b_add_obj_custo_empenho->OnClick = [this](TObject *) { b_add_obj_custo_empenhoClick(); };
    p.b_modify_obj_custo_empenho->OnClick = [this](TObject *) { b_modify_obj_custo_empenhoClick(); };
    p.b_exc_obj_custo_empenho->OnClick = [this](TObject *) { b_exc_obj_custo_empenhoClick(); };
    p.cxGridDistribuicao->OnDblClick = [this](TObject *) { b_modify_obj_custo_empenhoClick(); };
    // The search form is shared and created on first use. A null answer means that no table was
    // chosen, and the code already typed is left alone.
    p.SpeedButton1->OnClick = [this](TObject *) {
        Distribuicao->Edit2->SetFocus();
        if (!F_PesquisaGlobal2)
            F_PesquisaGlobal2 = CreateForm<TF_PesquisaGlobal2>(Application);
        const QVariant id = F_PesquisaGlobal2->Open(
            QStringLiteral("SELECT /*PRG #1757*/ id_tabela_rateio AS \"Tabela\", descricao AS \"Descrição\" FROM "
                           "erp_ger.tabela_rateio ORDER BY descricao"),
            1, 2, 1, pgWordSearch);
        if (id.isNull())
            return;
        Distribuicao->Edit2->SetText(id.toString());
        // Setting the text does not count on the user leaving the field, so the exit handler is
        // called directly. It is the only place that loads the description into Label29.
        Distribuicao->Edit2->OnExit(Distribuicao->Edit2);
    };
    p.Edit2->OnExit = [this](TObject *) {
        const QString texto = Distribuicao->Edit2->Text().trimmed();
        if (texto.isEmpty())
            return;
        // The caption is more than decoration: SpeedButton2Click quotes it when asking whether the
        // table should be applied.
        Distribuicao->Label29->SetCaption(RetornaCampo(QStringLiteral("erp_ger.tabela_rateio"), QStringLiteral("descricao"),
                                                       QStringLiteral("id_tabela_rateio"), texto)
                                              .toString());
    };
    // The key goes through the button's Click, so keyboard and mouse follow one path, and a
    // disabled button blocks both.
    p.Edit2->OnKeyDown = [this](TObject *, WORD &Key, TShiftState) {
        if (Key == 114 && Distribuicao->SpeedButton1->Enabled())
            Distribuicao->SpeedButton1->Click();
    };
    p.SpeedButton2->OnClick = [this](TObject *) { SpeedButton2Click(); };
}

// ---- Helpers of the page -------------------------------------------------------------------------

bool TF_Nota_Entrada_Detalhe_Item_Novo::MaterialFamiliaCombustivel()
{
    // The material counts as fuel only when both its group and its family equal those in the
    // parameters of the invoice's company. A company without parameters, or a null on either side,
    // gives no row and therefore false.
    return Valor(QStringLiteral("SELECT /*PRG #1757*/ 1 FROM erp_mat.material m JOIN erp_fro.parametro_empresa p ON "
                                "p.codigo_empresa = :EMPRESA AND p.codigo_grupo_combustivel = m.codigo_grupo AND "
                                "p.codigo_familia_combustivel = m.codigo_familia WHERE m.codigo_material = :MATERIAL"),
                 {{QStringLiteral("EMPRESA"), H("CODIGO_EMPRESA")->AsInteger()},
                  {QStringLiteral("MATERIAL"), F("CODIGO_MATERIAL")->AsLargeInt()}})
        .isValid();
}

// Tells whether the current line is linked to a trip expense. A line still being inserted is not
// stored yet and cannot be linked. The test for the table comes before the query that names it,
// since that query would fail in a database without the table.
bool TF_Nota_Entrada_Detalhe_Item_Novo::LinhaComDespesaViagem()
{
    TQuery &q = Distribuicao->Q_Objeto_Custo_Empenho;
    if (!q.Active() || q.IsEmpty() || q.State() == dsInsert || !ExisteDespesaViagem())
        return false;
    return Valor(QStringLiteral("SELECT /*PRG #1757*/ 1 FROM erp_fis.cte_viagem_despesa WHERE id_objeto_custo_item_entrada = :L "
                                "LIMIT 1"),
                 {{QStringLiteral("L"), q.FieldByName(QStringLiteral("ID_OBJETO_CUSTO_ITEM_ENTRADA"))->AsLargeInt()}})
        .isValid();
}

// to_regclass returns null for an unknown table instead of raising an error, so this can be asked
// in any installation. Code that names the trip expense table must ask here first.
bool TF_Nota_Entrada_Detalhe_Item_Novo::ExisteDespesaViagem()
{
    // The trip expenses belong to the freight area; an installation without them links none.
    return Valor(QStringLiteral("SELECT to_regclass('erp_fis.cte_viagem_despesa') IS NOT NULL")).toBool();
}

// Fits the grid to the invoice and loads the lines. Besides being the page's show handler by name,
// it is called directly by cbTipoAplicacaoClick after the tab is made visible.
void TF_Nota_Entrada_Detalhe_Item_Novo::TabSheet2Show()
{
    TPaginaDistribuicao &p = *Distribuicao;
    // A missing category row converts to 0 and so counts as not asking for equipment.
    const bool equipamento =
        Valor(QStringLiteral("SELECT /*PRG #1757*/ coalesce(informar_equipamento_item, 0) FROM erp_mat.categoria_nota_entrada WHERE "
                             "sequencial_categoria_entrada = :C"),
              {{QStringLiteral("C"), H("SEQUENCIAL_CATEGORIA_ENTRADA")->AsInteger()}})
            .toInt() == 1;
    // Fuel quantity and odometer need both conditions: the category asks for equipment and the
    // material is fuel. The material query is skipped when the category does not ask.
    const bool combustivel = equipamento && MaterialFamiliaCombustivel();
    p.cxGridDistribuicao->ColumnByFieldName(QStringLiteral("QUANTIDADE_COMBUSTIVEL"))->SetVisible(combustivel);
    p.cxGridDistribuicao->ColumnByFieldName(QStringLiteral("KM_ATUAL"))->SetVisible(combustivel);
    const bool os = H("EXIGE_OS_MNT_APLICACAO_DIRETA")->AsInteger() == 1;
    p.cxGridDistribuicao->ColumnByFieldName(QStringLiteral("NUM_OS_SERVICO"))->SetVisible(os);
    p.cxGridDistribuicao->ColumnByFieldName(QStringLiteral("QUANTIDADE_OS_MANUTENCAO"))->SetVisible(os);
    p.cxGridDistribuicao->RefreshColumns();
    AbreDistribuicao();
}

// Reloads balance and lines from the database for the current item, and is called after whatever
// may change either of them. Reopening loses the current line, so a caller that needs it must
// remember its id and locate it again.
void TF_Nota_Entrada_Detalhe_Item_Novo::AbreDistribuicao()
{
    TPaginaDistribuicao &p = *Distribuicao;
    p.Q_Total_Custo.Close();
    // The discount comes from the item as it stands in the form, while the query adds the stored
    // discounts of the other items. A discount just typed is thus taken into account before the
    // item is stored.
    p.Q_Total_Custo.ParamByName(QStringLiteral("VALOR_DESCONTO"))->SetAsFloat(V("VALOR_DESCONTO_ITEM"));
    p.Q_Total_Custo.ParamByName(QStringLiteral("MATERIAL"))->SetAsLargeInt(F("CODIGO_MATERIAL")->AsLargeInt());
    p.Q_Total_Custo.ParamByName(QStringLiteral("NOTA_ENTRADA"))->SetAsLargeInt(F("SEQUENCIAL_NOTA_ENTRADA")->AsLargeInt());
    p.Q_Total_Custo.Open();
    p.Q_Objeto_Custo_Empenho.Close();
    p.Q_Objeto_Custo_Empenho.ParamByName(QStringLiteral("ALMOXARIFADO"))->SetAsLargeInt(F("CODIGO_ALMOXARIFADO")->AsLargeInt());
    p.Q_Objeto_Custo_Empenho.ParamByName(QStringLiteral("MATERIAL"))->SetAsLargeInt(F("CODIGO_MATERIAL")->AsLargeInt());
    p.Q_Objeto_Custo_Empenho.ParamByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))
        ->SetAsLargeInt(F("SEQUENCIAL_NOTA_ENTRADA")->AsLargeInt());
    p.Q_Objeto_Custo_Empenho.Open();
}

// Compares the item's warehouse with the one recorded at the reception of the goods. With a
// reception row for material 10 in warehouse 3, an item of material 10 in warehouse 5 is refused.
// When no reception row is found, or the row is for another material, there is nothing to compare
// and the item passes.
bool TF_Nota_Entrada_Detalhe_Item_Novo::ValidaNotaAlmoxarifado()
{
    if (F("CODIGO_MATERIAL")->IsNull())
        return true;
    TQuery q;
    q.SQL.SetText(QStringLiteral(
        "SELECT /*PRG #1757*/ r.codigo_almoxarifado AS almoxarifado_recepcao, n.nota_entrada, n.serie, n.data_emissao, "
        "i.codigo_material, a.descricao AS nome_almoxarifado FROM erp_ven.item_recepcao_produto r JOIN erp_mat.nota_entrada n ON "
        "n.codigo_empresa = :CODIGO_EMPRESA AND n.codigo_fornecedor = :ENTIDADE AND n.nota_entrada = :NOTA_ENTRADA AND n.serie = "
        ":SERIE JOIN erp_mat.item_entrada i ON i.sequencial_nota_entrada = n.sequencial_nota_entrada AND i.codigo_almoxarifado = "
        "r.codigo_almoxarifado AND i.codigo_material = r.codigo_material LEFT JOIN erp_mat.almoxarifado a ON "
        "a.codigo_almoxarifado = r.codigo_almoxarifado WHERE r.sequencial_nota_entrada = n.sequencial_nota_entrada "
        "ORDER BY r.codigo_almoxarifado LIMIT 1"));
    q.ParamByName(QStringLiteral("CODIGO_EMPRESA"))->SetAsVariant(H("CODIGO_EMPRESA")->Value());
    q.ParamByName(QStringLiteral("ENTIDADE"))->SetAsVariant(H("CODIGO_FORNECEDOR")->Value());
    q.ParamByName(QStringLiteral("NOTA_ENTRADA"))->SetAsVariant(H("NOTA_ENTRADA")->Value());
    q.ParamByName(QStringLiteral("SERIE"))->SetAsVariant(H("SERIE")->Value());
    q.Open();
    if (!q.IsEmpty() && F("CODIGO_ALMOXARIFADO")->AsLargeInt() == q.Fields[0]->AsLargeInt())
        return true;
    if (q.IsEmpty() || F("CODIGO_MATERIAL")->AsLargeInt() != q.FieldByName(QStringLiteral("CODIGO_MATERIAL"))->AsLargeInt())
        return true;
    MessageDlg(QStringLiteral("O Almoxarifado: %1 - %2 está Divergente do Almoxarifado %3 - %4 Informado nos Itens da Nota: %5 "
                              "Série: %6 Emitida Dia: %7 Por Favor, Verifique o Almoxarifado!")
                   .arg(F("CODIGO_ALMOXARIFADO")->AsString(), F("NOME_ALMOXARIFADO")->AsString(), q.Fields[0]->AsString(),
                        q.FieldByName(QStringLiteral("NOME_ALMOXARIFADO"))->AsString(), q.FieldByName(QStringLiteral("NOTA_ENTRADA"))->AsString(),
                        q.FieldByName(QStringLiteral("SERIE"))->AsString(), q.FieldByName(QStringLiteral("DATA_EMISSAO"))->AsString()),
               mtError, {mbOK});
    // Abort raises an exception without a message of its own, so the return after it is there only
    // for the compiler. A divergence stops the caller too, even one that ignores the result.
    Abort();
    return false;
}

// The item stored before a line refers to it: its own checks set aside, the invoice's derivations kept.
void TF_Nota_Entrada_Detalhe_Item_Novo::GravaItemAntesDaDistribuicao()
{
    TQuery &item = NotaDetalhe->Q_Item_Entrada;
    // The derivations below write into the item's fields, which needs a dataset in edit mode.
    if (!EmEdicao())
        item.Edit();
    auto eventoBefore = item.BeforePost;
    // The handler is set aside only for this one post, and BeforePostItemEntrada is called by hand
    // in its place. It has to be put back on both ways out, or later posts of the item would run
    // without their checks.
    item.BeforePost = nullptr;
    try {
        NotaDetalhe->BeforePostItemEntrada();
        Grava();
    } catch (...) {
        // After a failure the item returns to edit mode with its handler restored, and the same
        // exception goes on. The caller therefore stops before it opens the dialog or applies a
        // table to an item that was not stored.
        item.BeforePost = eventoBefore;
        if (!EmEdicao())
            item.Edit();
        throw;
    }
    item.BeforePost = eventoBefore;
    // Storing ends the edit, so it is resumed here and the user can go on changing the item after
    // the distribution.
    if (!EmEdicao())
        item.Edit();
}

// ---- Lines -----------------------------------------------------------------------------------------

void TF_Nota_Entrada_Detalhe_Item_Novo::b_add_obj_custo_empenhoClick()
{
    TPaginaDistribuicao &p = *Distribuicao;
    if (!p.b_add_obj_custo_empenho->Enabled())
        return;
    // An empty answer from ValidaAlmoxarifado is treated as a refusal: direct application is
    // switched off and the insertion ends. An item without a warehouse reads as 0 and skips this
    // test.
    if (F("CODIGO_ALMOXARIFADO")->AsLargeInt() > 0 &&
        NotaDetalhe->ValidaAlmoxarifado(F("CODIGO_ALMOXARIFADO")->AsLargeInt(), H("CODIGO_EMPRESA")->AsLargeInt(),
                                        F("CODIGO_MATERIAL")->AsLargeInt())
            .isEmpty()) {
        if (DBEdit1->isEnabled())
            DBEdit1->SetFocus();
        // The field can only be written while the item is being edited, and this runs before
        // GravaItemAntesDaDistribuicao has made sure of that.
        if (EmEdicao())
            F("APLICACAO_DIRETA")->SetAsInteger(0);
        Abort();
    }
    // The order matters: the totals query reads the stored item, so the item is saved first and
    // the balance recalculated afterwards. The refusal below and the value proposed for the new
    // line both rest on that fresh balance.
    GravaItemAntesDaDistribuicao();
    AbreDistribuicao();
    // A zero balance alone is not a refusal; something must already have been distributed. An item
    // with 0.00 to distribute and 0.00 distributed still reaches the dialog, while one with 0.00
    // left and 100.00 distributed does not.
    if (p.Q_Total_Custo.IsEmpty() ||
        (p.Q_Total_Custo.FieldByName(QStringLiteral("A_DISTRIBUIR"))->AsFloat() == 0 &&
         p.Q_Total_Custo.FieldByName(QStringLiteral("VALOR_DISTRIBUIDO"))->AsFloat() > 0)) {
        MessageDlg(QStringLiteral("Não há mais Saldo a ser Distribuído!!!"), mtWarning, {mbOK});
        Abort();
    }
    // The result can be ignored because a divergence aborts.
    ValidaNotaAlmoxarifado();
    p.Dialogo->NovoRegistro(&p.Q_Objeto_Custo_Empenho);
    // The page is read again to show the new line and the reduced balance; the lock on the
    // material then follows from the lines just loaded.
    AbreDistribuicao();
    HabilitaMaterialPelaDistribuicao();
}

void TF_Nota_Entrada_Detalhe_Item_Novo::b_modify_obj_custo_empenhoClick()
{
    TPaginaDistribuicao &p = *Distribuicao;
    if (!p.b_modify_obj_custo_empenho->Enabled() || !p.Q_Objeto_Custo_Empenho.Active() || p.Q_Objeto_Custo_Empenho.IsEmpty())
        return;
    // The id is taken before the page is reloaded, because reopening the query loses the position
    // on the line.
    const qint64 linha = p.Q_Objeto_Custo_Empenho.FieldByName(QStringLiteral("ID_OBJETO_CUSTO_ITEM_ENTRADA"))->AsLargeInt();
    GravaItemAntesDaDistribuicao();
    AbreDistribuicao();
    // Button and line are tested again after storing and reloading. If the line is no longer
    // there, Locate fails and the dialog is not opened on a different one.
    if (!p.b_modify_obj_custo_empenho->Enabled() ||
        !p.Q_Objeto_Custo_Empenho.Locate(QStringLiteral("ID_OBJETO_CUSTO_ITEM_ENTRADA"), linha))
        return;
    p.Dialogo->AlteraRegistro(&p.Q_Objeto_Custo_Empenho);
    AbreDistribuicao();
}

void TF_Nota_Entrada_Detalhe_Item_Novo::b_exc_obj_custo_empenhoClick()
{
    TPaginaDistribuicao &p = *Distribuicao;
    if (!p.b_exc_obj_custo_empenho->Enabled() || !p.Q_Objeto_Custo_Empenho.Active() || p.Q_Objeto_Custo_Empenho.IsEmpty())
        return;
    // The trip expense of the line may be distributed again.
    if (ExisteDespesaViagem()) {
        const qint64 linha = p.Q_Objeto_Custo_Empenho.FieldByName(QStringLiteral("ID_OBJETO_CUSTO_ITEM_ENTRADA"))->AsLargeInt();
        // The id is captured by value, since the dialog calls back later, when the row may no
        // longer be current. The link is cleared only when the dialog reports a deletion. Without
        // the trip expense table the callback is not set at all.
        p.Dialogo->OnCommit = [linha](bool excluindo) {
            if (!excluindo)
                return;
            TQuery u;
            u.SQL.SetText(QStringLiteral("UPDATE /*PRG #1757*/ erp_fis.cte_viagem_despesa SET id_objeto_custo_item_entrada = NULL "
                                         "WHERE id_objeto_custo_item_entrada = :L"));
            u.ParamByName(QStringLiteral("L"))->SetAsLargeInt(linha);
            u.ExecSQL();
        };
    }
    p.Dialogo->ExcluiRegistro(&p.Q_Objeto_Custo_Empenho);
    // The same dialog serves insertion and modification, so the callback must not stay behind with
    // the id of this line.
    p.Dialogo->OnCommit = nullptr;
    AbreDistribuicao();
    HabilitaMaterialPelaDistribuicao();
}

// Lines are found by material, warehouse and invoice, so changing the material under existing
// lines would leave them behind. The controls open again when the last line is gone. Call this
// after AbreDistribuicao, as it judges by the lines loaded. Modifying a line does not need it,
// since the number of lines stays the same.
void TF_Nota_Entrada_Detalhe_Item_Novo::HabilitaMaterialPelaDistribuicao()
{
    const bool semLinhas = Distribuicao->Q_Objeto_Custo_Empenho.IsEmpty();
    DBEdit1->SetEnabled(semLinhas);
    b_fornecedor->SetEnabled(semLinhas);
}

// Runs before a line is posted, and an Abort in any check keeps the line from being posted. It
// also changes the line on the way: the value is rounded, ID_BEM is filled from the asset code,
// and the cost object may be cleared.
void TF_Nota_Entrada_Detalhe_Item_Novo::Q_Objeto_Custo_EmpenhoBeforePost()
{
    TPaginaDistribuicao &p = *Distribuicao;
    TQuery &q = p.Q_Objeto_Custo_Empenho;
    TF_Nota_Entrada_Detalhe_Item_Objeto_Custo_Detalhe_Novo &d = *p.Dialogo;
    auto l = [&](const char *c) { return q.FieldByName(QString::fromLatin1(c)); };
    // 1. Not more than the item still has to distribute.
    const double outras =
        Valor(QStringLiteral("SELECT /*PRG #1757*/ coalesce(sum(valor), 0) FROM erp_mat.objeto_custo_item_entrada WHERE "
                             "codigo_material = :M AND codigo_almoxarifado = :A AND sequencial_nota_entrada = :N AND "
                             "id_objeto_custo_item_entrada <> :L"),
              {{QStringLiteral("M"), F("CODIGO_MATERIAL")->AsLargeInt()},
               {QStringLiteral("A"), F("CODIGO_ALMOXARIFADO")->AsLargeInt()},
               {QStringLiteral("N"), F("SEQUENCIAL_NOTA_ENTRADA")->AsLargeInt()},
               {QStringLiteral("L"), l("ID_OBJETO_CUSTO_ITEM_ENTRADA")->AsLargeInt()}})
            .toDouble();
    // The limit is built from the item's current values in the form, less the other lines.
    // Merchandise 900, expenses 50, IPI 20 and freight 30, with 600 in other lines and no ICMS ST,
    // leave 400.00. Rounding removes the binary residue of the sum, which could otherwise refuse a
    // value that matches exactly.
    const double resto = Centavos(V("VALOR_MERCADORIA") + V("DESPESAS_ACESSORIAS") + V("VALOR_IPI") + V("VALOR_FRETE") - outras +
                                  V("VALOR_ICMS_ST"));
    // The value is rounded before the comparison, so both sides are in whole cents and the rounded
    // value is the one stored: 10.125 becomes 10.12.
    l("VALOR")->SetAsFloat(Centavos(l("VALOR")->AsFloat()));
    if (l("VALOR")->AsFloat() > resto) {
        MessageDlg(QStringLiteral("Valor maior que saldo a ser Distribuído!!!"), mtWarning, {mbOK});
        Abort();
    }
    // 2. The asset, when the category asks for it.
    if (d.DBEdit4->isVisibleTo(&d)) {
        TQuery b;
        b.SQL.SetText(QStringLiteral("SELECT /*PRG #1757*/ id_bem, data_baixa FROM erp_fis.bem WHERE codigo_bem = :C ORDER BY id_bem "
                                     "LIMIT 1"));
        b.ParamByName(QStringLiteral("C"))->SetAsString(l("CODIGO_BEM")->AsString());
        b.Open();
        // The user enters a code but the table stores the id. An unknown or blank code clears the
        // id first, so a refused line does not keep the id of a previously entered asset. If a
        // code is repeated, the lowest id is taken.
        l("ID_BEM")->SetAsVariant(b.IsEmpty() ? QVariant() : b.Fields[0]->Value());
        if (b.IsEmpty()) {
            MessageDlg(QStringLiteral("É obrigatório a escolha um patrimônio.!"), mtWarning, {mbOK});
            d.DBEdit4->SetFocus();
            Abort();
        }
        // A filled write-off date means the asset has left the books, so it cannot receive costs.
        if (!b.Fields[1]->IsNull()) {
            MessageDlg(QStringLiteral("OPERAÇÃO NÃO PERMITIDA! O Bem informado já foi baixado. Por favor verifique."), mtError, {mbOK});
            Abort();
        }
        // The cost object may belong to an asset other than the one entered, so its write-off date
        // is looked up separately. A line without a cost object skips this.
        if (!l("CODIGO_OBJETO_CUSTO")->IsNull() &&
            Valor(QStringLiteral("SELECT /*PRG #1757*/ data_baixa FROM erp_fis.bem WHERE codigo_objeto_custo = :O ORDER BY id_bem LIMIT 1"),
                  {{QStringLiteral("O"), l("CODIGO_OBJETO_CUSTO")->AsLargeInt()}})
                .isValid()) {
            MessageDlg(QStringLiteral("OPERAÇÃO NÃO PERMITIDA! O Objeto de Custo informado está vinculado a um Bem que já foi baixado. "
                                      "Por favor verifique."),
                       mtError, {mbOK});
            Abort();
        }
    }
    // 3. The account, on the unified chart.
    if (d.plano_contas_unificado == 1) {
        d.verifica_conta_contabil(l("CODIGO_EMPENHO")->Value());
        const QVariantMap conta{{QStringLiteral("E"), l("CODIGO_EMPENHO")->AsLargeInt()},
                                {QStringLiteral("EMPRESA"), H("CODIGO_EMPRESA")->AsInteger()}};
        TQuery c;
        // The account is looked for in the invoice's company and in the company it is a branch of;
        // the lowest code wins if both have it. The second column tells whether the account works
        // with cost objects, the third how many are linked to it.
        c.SQL.SetText(QStringLiteral(
            "SELECT /*PRG #1757*/ cc.codigo_conta_contabil, coalesce(cc.possui_centro_custo, 0), (SELECT count(*) FROM "
            "erp_fis.conta_contabil_objeto_custo x WHERE x.codigo_conta_contabil = cc.codigo_conta_contabil) FROM "
            "erp_fis.conta_contabil cc WHERE cc.conta = :E AND (cc.codigo_empresa = :EMPRESA OR cc.codigo_empresa IN (SELECT "
            "f.codigo_empresa FROM erp_fis.filial f WHERE f.codigo_empresa_filial = :EMPRESA)) ORDER BY 1 LIMIT 1"));
        c.ParamByName(QStringLiteral("E"))->SetAsVariant(conta.value(QStringLiteral("E")));
        c.ParamByName(QStringLiteral("EMPRESA"))->SetAsVariant(conta.value(QStringLiteral("EMPRESA")));
        c.Open();
        // Links act as a list of permitted cost objects, and only active ones count. An account
        // with no links accepts any object. With three links, an object outside them is refused,
        // and so is a blank one, which reads as 0.
        if (!c.IsEmpty() && c.Fields[2]->AsInteger() >= 1 &&
            !Valor(QStringLiteral("SELECT /*PRG #1757*/ 1 FROM erp_fis.conta_contabil_objeto_custo x JOIN erp_ger.objeto_custo o ON "
                                  "o.codigo_objeto_custo = x.codigo_objeto_custo AND o.ativo = 1 WHERE x.codigo_conta_contabil = :C "
                                  "AND x.codigo_objeto_custo = :O"),
                   {{QStringLiteral("C"), c.Fields[0]->Value()}, {QStringLiteral("O"), l("CODIGO_OBJETO_CUSTO")->AsLargeInt()}})
                 .isValid()) {
            MessageDlg(QStringLiteral("Objeto de Custo não permitido para esta Conta Contábil! Verificar Tabela de Rateio! "), mtError,
                       {mbOK});
            Abort();
        }
        // An account without a cost centre cannot carry a cost object, so the object is dropped
        // silently. This comes after the permission test, which still needs the value.
        if (!c.IsEmpty() && c.Fields[1]->AsInteger() == 0)
            l("CODIGO_OBJETO_CUSTO")->Clear();
        // The dialog's own rule for permitted accounts is reused, narrowed to this single account,
        // so an account is accepted here by the same query that the dialog builds. An empty result
        // means that the account is not available.
        if (!l("CODIGO_EMPENHO")->IsNull()) {
            QVariantMap params{{QStringLiteral("empenho"), l("CODIGO_EMPENHO")->AsLargeInt()}};
            const QString sql = d.ContasPermitidas(QStringLiteral("p.codigo_empenho = :empenho"), true, params, true);
            TQuery v;
            v.SQL.SetText(sql);
            // The map may hold entries that the generated SQL does not mention, so a value is set
            // only where the parameter exists.
            for (auto it = params.begin(); it != params.end(); ++it)
                if (v.Params.FindParam(it.key()))
                    v.ParamByName(it.key())->SetAsVariant(it.value());
            v.Open();
            if (v.IsEmpty()) {
                MessageDlg(QStringLiteral("Conta Contábil inválida, não pertencente á empresa ou não visível no Módulo Financeiro! É "
                                          "necessário configurá-la no cadastro de Plano de Contas! "),
                           mtError, {mbOK});
                Abort();
            }
        }
    }
    // 4. Fuel of a fleet purchase.
    if (d.gbFrotas->isVisibleTo(&d) && (l("QUANTIDADE_COMBUSTIVEL")->AsFloat() <= 0 || l("KM_ATUAL")->AsFloat() < 1)) {
        MessageDlg(QStringLiteral("O Material pertence a um Grupo da Família combustível. \r\nOs campos Quantidade e KM Atual são "
                                  "obrigatórios!"),
                   mtWarning, {mbOK});
        Abort();
    }
}

// ---- Direct application and the apportionment table ----------------------------------------------

void TF_Nota_Entrada_Detalhe_Item_Novo::cbTipoAplicacaoClick()
{
    TPaginaDistribuicao &p = *Distribuicao;
    // The next test depends on the lines, so the query must be open first.
    if (!p.Q_Objeto_Custo_Empenho.Active())
        AbreDistribuicao();
    // In an existing item with lines, switching off is undone and aborted, because the last branch
    // below would delete those lines. A new item is not held back and loses its lines there.
    if (!p.Q_Objeto_Custo_Empenho.IsEmpty() && isVisible() && !Novo && F("APLICACAO_DIRETA")->AsInteger() != 1) {
        F("APLICACAO_DIRETA")->SetAsInteger(1);
        MessageDlg(QStringLiteral("Não é possível desabilitar esta opção, pois existe uma ou mais distribuições financeiras "
                                  "relacionadas !"),
                   mtError, {mbOK});
        Abort();
    }
    // Until the form is shown, the click has no further effect; in particular, nothing is deleted
    // while it is being prepared.
    if (!isVisible())
        return;
    VerificaAplicacaoDireta();
    // The category can demand a distribution regardless of the switch. The tab then stays
    // available and the deletion branch is not reached.
    const bool sempre =
        Valor(QStringLiteral("SELECT /*PRG #1757*/ coalesce(objeto_custo_item_nota_entrada, 0) FROM erp_mat.categoria_nota_entrada "
                             "WHERE sequencial_categoria_entrada = :C"),
              {{QStringLiteral("C"), H("SEQUENCIAL_CATEGORIA_ENTRADA")->AsInteger()}})
            .toInt() != 0;
    if (sempre) {
        TabSheet2->SetTabVisible(true);
        TabSheet2Show();
    } else if (F("APLICACAO_DIRETA")->AsInteger() == 1) {
        TabSheet2->SetTabVisible(true);
        TabSheet2Show();
        DBMemoDetalhes->SetEnabled(true);
        DBMemoDetalhes->SetColor(clWindow);
    } else {
        // With the switch off and no demand from the category, the page is hidden and the item's
        // lines are removed directly in the database. The deletion is committed before
        // AbreDistribuicao reads again, so the grid and totals match what is stored.
        TabSheet2->SetTabVisible(false);
        DBMemoDetalhes->SetEnabled(false);
        DBMemoDetalhes->SetColor(clMenu);
        TTransactionScope t(NotaDetalhe->Q_Item_Entrada.Database());
        TQuery z;
        z.SQL.SetText(QStringLiteral("DELETE /*PRG #1757*/ FROM erp_mat.objeto_custo_item_entrada WHERE sequencial_nota_entrada = :N "
                                     "AND codigo_material = :M AND codigo_almoxarifado = :A"));
        z.ParamByName(QStringLiteral("N"))->SetAsLargeInt(F("SEQUENCIAL_NOTA_ENTRADA")->AsLargeInt());
        z.ParamByName(QStringLiteral("M"))->SetAsLargeInt(F("CODIGO_MATERIAL")->AsLargeInt());
        z.ParamByName(QStringLiteral("A"))->SetAsLargeInt(F("CODIGO_ALMOXARIFADO")->AsLargeInt());
        z.ExecSQL();
        t.Commit();
        AbreDistribuicao();
    }
    AjustaForm();
}

// Lets a database function create the lines from an apportionment table. The function receives
// only keys, so the item is stored first for its values to be found. These lines do not pass
// through the dataset, and Q_Objeto_Custo_EmpenhoBeforePost does not run for them.
void TF_Nota_Entrada_Detalhe_Item_Novo::SpeedButton2Click()
{
    TPaginaDistribuicao &p = *Distribuicao;
    GravaItemAntesDaDistribuicao();
    const QString tabela = p.Edit2->Text().trimmed();
    if (tabela.isEmpty())
        return;
    if (MessageDlg(QStringLiteral("Deseja incluir a Distribuição Financeira com base na Tabela ") + p.Label29->Caption() +
                       QStringLiteral("?"),
                   mtConfirmation, {mbYes, mbNo}) != mrYes)
        return;
    {
        // The block ends the transaction's scope before the page is reloaded.
        TTransactionScope t(NotaDetalhe->Q_Item_Entrada.Database());
        TQuery q;
        q.SQL.SetText(QStringLiteral("SELECT /*PRG #1757*/ erp_ger.pkg_tabela_rateio_item__incluir_distribuicao_entrada("
                                     ":p_id_tabela_rateio, :p_codigo_almoxarifado, :p_codigo_material, :p_sequencial_nota_entrada)"));
        q.ParamByName(QStringLiteral("p_id_tabela_rateio"))->SetAsLargeInt(tabela.toLongLong());
        q.ParamByName(QStringLiteral("p_codigo_almoxarifado"))->SetAsLargeInt(F("CODIGO_ALMOXARIFADO")->AsLargeInt());
        q.ParamByName(QStringLiteral("p_codigo_material"))->SetAsLargeInt(F("CODIGO_MATERIAL")->AsLargeInt());
        q.ParamByName(QStringLiteral("p_sequencial_nota_entrada"))->SetAsLargeInt(F("SEQUENCIAL_NOTA_ENTRADA")->AsLargeInt());
        // The function is called through a SELECT, so it is executed with Open and not with
        // ExecSQL.
        q.Open();
        t.Commit();
    }
    AbreDistribuicao();
    // The function may have created the first lines, so the lock on the material is worked out
    // again.
    HabilitaMaterialPelaDistribuicao();
}
