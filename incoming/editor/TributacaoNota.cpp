// The incoming-invoice editor's tab "Impostos": the taxation lines generated from the items and
// the lines typed by the user (by CFOP), the DIFAL payables, and "Outros Impostos" (taxes withheld
// at source and the taxes of a company outside Brazil).
#include "U_Nota_Entrada_Detalhe_Novo.h"

#include "Buttons.h"
#include "ComCtrls.h"
#include "DBCtrls.h"
#include "DBGrids.h"
#include "DetalheNotaRotinas.h"
#include "ExtCtrls.h"
#include "Format.h"
#include "Menus.h"
#include "RateioNota.h"
#include "StdCtrls.h"
#include "U_ERP_Consultas.h"
#include "U_Nota_Entrada_Detalhe_Outra_Tributacao_Novo.h"
#include "U_Nota_Entrada_Detalhe_Tributacao_Novo.h"
#include "U_Nota_Entrada_Novo.h"
#include "U_PesquisaGlobal.h"
#include "U_PesquisaGlobal5.h"

#include <QBoxLayout>

using namespace erp::incoming;
using namespace notaentrada::detalhe;

// The tab "Impostos": the taxation lines by CFOP and "Outros Impostos".
void TF_Nota_Entrada_Detalhe_Novo::CriaAbaImpostos()
{
    // Builds the widgets, sets up both queries and connects every handler, but opens no data.
    // AtualizaGridsTributacao later fills the parameters and opens Q_Grid_Tributacao, and
    // AbreOutrosImpostos does the same for Q_Outra_Tributacao, so handlers attached here first run
    // when those methods open the queries.
    auto *v = new QVBoxLayout(TabSheetImpostos);
    gbTributacao = new TGroupBox(TabSheetImpostos, QStringLiteral("gbTributacao"), QStringLiteral("ICMS/IPI/PIS/COFINS/ISS"));
    auto *gv = new QVBoxLayout(gbTributacao);
    auto *linha = new QHBoxLayout;
    linha->addWidget(new TLabel(gbTributacao, QStringLiteral("lbNatureza"), QStringLiteral("Natureza Operação")));
    Edit1 = new TComboBox(gbTributacao, QStringLiteral("Edit1"));
    Edit1->setMinimumWidth(90);
    linha->addWidget(Edit1);
    SpeedButton1 = new TSpeedButton(gbTributacao, QStringLiteral("SpeedButton1"));
    SpeedButton1->SetCaption(QStringLiteral("..."));
    Edit1->SetLookupButton(SpeedButton1);
    linha->addWidget(SpeedButton1);
    SpeedButton1->OnClick = [this](TObject *s) { SpeedButton1Click(s); };
    lbNomeCfop = new TLabel(gbTributacao, QStringLiteral("lbNomeCfop"));
    linha->addWidget(lbNomeCfop, 1);
    b_gera_tributacao = new TSpeedButton(gbTributacao, QStringLiteral("b_gera_tributacao"));
    b_gera_tributacao->SetCaption(QStringLiteral("Processar"));
    linha->addWidget(b_gera_tributacao);
    gv->addLayout(linha);
    Q_Grid_Tributacao.SetName(QStringLiteral("Q_Grid_Tributacao"));
    // A CFOP of 0 or null switches the CFOP filter off, so an empty Edit1 lists the lines of every
    // CFOP. On a freight document tax 11 is left out here and appears under "Outros Impostos"
    // instead. The lateral join takes at most one configuration row and is a left join, so it
    // neither repeats nor drops taxation lines.
    Q_Grid_Tributacao.SQL.SetText(QStringLiteral(
        "SELECT /*PRG #1754*/ v.*, CASE v.codigo_tipo_imposto WHEN 1 THEN CASE WHEN cfg.codigo_pais_empresa = 5860 THEN "
        "'IVA' ELSE 'ICMS' END WHEN 2 THEN 'IPI' WHEN 3 THEN 'PIS' WHEN 4 THEN 'COFINS' WHEN 11 THEN 'ISS' END AS tipo_imposto\n"
        "  FROM erp_mat.v_tributacao_entrada v\n"
        "  LEFT JOIN LATERAL (SELECT codigo_pais_empresa FROM erp.config_erp LIMIT 1) cfg ON true\n"
        " WHERE v.sequencial_nota_entrada = :SEQUENCIAL_NOTA_ENTRADA\n"
        "   AND v.codigo_tipo_imposto IN (1, 2, 3, 4, 11) AND (coalesce(:FRETE, 0) = 0 OR v.codigo_tipo_imposto <> 11)\n"
        "   AND v.codigo_tipo_tributacao BETWEEN 1 AND 5\n"
        "   AND (coalesce(:CFOP, 0) = 0 OR v.codigo_natureza_operacao = :CFOP)\n"
        " ORDER BY tipo_imposto, v.codigo_tipo_tributacao, v.sequencial_tributacao_entrada"));
    DS_Grid_Tributacao.SetDataSet(&Q_Grid_Tributacao);
    // The fields can be looked up once the query is open, so the formats are set after each
    // opening. Amounts show two decimals and rates show four: a rate of 1.65 is displayed as
    // 1.6500.
    Q_Grid_Tributacao.AfterOpen = [this](TDataSet *) {
        for (const char *c : {"BASE_CALCULO", "IMPOSTO_CREDITADO"})
            Q_Grid_Tributacao.FieldByName(QString::fromLatin1(c))->SetDisplayFormat(QStringLiteral("#,###,###,##0.00"));
        for (const char *c : {"ALIQUOTA", "ALIQUOTA_ICMS_CORRESP"})
            Q_Grid_Tributacao.FieldByName(QString::fromLatin1(c))->SetDisplayFormat(QStringLiteral("#,###,###,##0.0000"));
    };
    // The query reads a view with joined columns, so changes are held as cached updates and
    // written to erp_mat.tributacao_entrada by the three statements of UpdateSQL1. The parameters
    // carry the view's field names, which differ from the table's columns:
    // SEQUENCIAL_TRIBUTACAO_ENTRADA goes to id_tributacao_entrada and CODIGO_TIPO_IMPOSTO to
    // tipo_imposto.
    Q_Grid_Tributacao.SetCachedUpdates(true);
    UpdateSQL1.InsertSQL.SetText(QStringLiteral(
        "INSERT INTO erp_mat.tributacao_entrada (id_tributacao_entrada, sequencial_nota_entrada, tipo_imposto, "
        "codigo_tipo_tributacao, codigo_natureza_operacao, base_calculo, aliquota, imposto_creditado, observacoes, "
        "reducao_base_icms, id_tributacao_base, aliquota_icms_corresp, origem) VALUES (:SEQUENCIAL_TRIBUTACAO_ENTRADA, "
        ":SEQUENCIAL_NOTA_ENTRADA, :CODIGO_TIPO_IMPOSTO, :CODIGO_TIPO_TRIBUTACAO, :CODIGO_NATUREZA_OPERACAO, "
        "coalesce(:BASE_CALCULO, 0), coalesce(:ALIQUOTA, 0), coalesce(:IMPOSTO_CREDITADO, 0), :OBSERVACOES, "
        ":REDUCAO_BASE_ICMS, :ID_TRIBUTACAO_BASE, :ALIQUOTA_ICMS_CORRESP, :ORIGEM)"));
    // The OLD_ prefix binds the key as it was read, so the row is still found if the field was
    // changed in the dataset. ORIGEM is not in the SET list: editing a line never turns a typed
    // line into a generated one or the reverse.
    UpdateSQL1.ModifySQL.SetText(QStringLiteral(
        "UPDATE erp_mat.tributacao_entrada SET tipo_imposto = :CODIGO_TIPO_IMPOSTO, codigo_tipo_tributacao = "
        ":CODIGO_TIPO_TRIBUTACAO, codigo_natureza_operacao = :CODIGO_NATUREZA_OPERACAO, base_calculo = coalesce(:BASE_CALCULO, 0), "
        "aliquota = coalesce(:ALIQUOTA, 0), imposto_creditado = coalesce(:IMPOSTO_CREDITADO, 0), observacoes = :OBSERVACOES, "
        "reducao_base_icms = :REDUCAO_BASE_ICMS, id_tributacao_base = :ID_TRIBUTACAO_BASE, "
        "aliquota_icms_corresp = :ALIQUOTA_ICMS_CORRESP, imposto_calculado = :IMPOSTO_CALCULADO "
        "WHERE id_tributacao_entrada = :OLD_SEQUENCIAL_TRIBUTACAO_ENTRADA"));
    UpdateSQL1.DeleteSQL.SetText(QStringLiteral(
        "DELETE FROM erp_mat.tributacao_entrada WHERE id_tributacao_entrada = :OLD_SEQUENCIAL_TRIBUTACAO_ENTRADA"));
    Q_Grid_Tributacao.SetUpdateObject(&UpdateSQL1);
    // The key is fetched as soon as the line is created, so it is known before the INSERT runs.
    // The numeric fields start at 0 instead of null, which spares later sums and comparisons from
    // handling null.
    Q_Grid_Tributacao.OnNewRecord = [this](TDataSet *d) {
        d->FieldByName(QStringLiteral("SEQUENCIAL_TRIBUTACAO_ENTRADA"))
            ->SetAsLargeInt(ProximoSequencial(QStringLiteral("erp_mat.sq_tributacao_entrada")));
        d->FieldByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->SetAsLargeInt(Chave());
        for (const char *c : {"IMPOSTO_CREDITADO", "ALIQUOTA", "BASE_CALCULO", "REDUCAO_BASE_ICMS", "IMPOSTO_CALCULADO"})
            d->FieldByName(QString::fromLatin1(c))->SetAsInteger(0);
        // 'M' marks a line typed by the user. GeraTributacao deletes only lines whose origin is
        // 'A' or null, so a line without this mark would be lost at the next "Processar".
        d->FieldByName(QStringLiteral("ORIGEM"))->SetAsString(QStringLiteral("M"));
    };
    Q_Grid_Tributacao.BeforePost = [this](TDataSet *d) {
        auto f = [&](const char *c) { return d->FieldByName(QString::fromLatin1(c)); };
        // The line takes its CFOP from Edit1 at the moment of posting, not from what the dataset
        // held before. Empty text would become 0 here, which is why b_adiciona_tributacaoClick
        // insists on a CFOP before a line can be added.
        f("CODIGO_NATUREZA_OPERACAO")->SetAsInteger(Edit1->Text().trimmed().toInt());
        f("DESCRICAO_NATUREZA_OPERACAO")->SetAsString(lbNomeCfop->Caption());
        static const char *const tipos[] = {"Tributado", "Isentas", "Outras", "Diferença"};
        const int tipo = f("CODIGO_TIPO_TRIBUTACAO")->AsInteger();
        // The codes start at 1 and the array at 0, so code 2 reads tipos[1], "Isentas". The range
        // test protects the array: the query also admits code 5, which has no entry, and for it
        // TRIBUTACAO keeps the value it already has.
        if (tipo >= 1 && tipo <= 4)
            f("TRIBUTACAO")->SetAsString(QString::fromUtf8(tipos[tipo - 1]));
        // The registered note is proposed only for a new line with no text. What the user typed is
        // never overwritten, and a note cleared while editing an existing line stays empty.
        if (d->State() == dsInsert && f("OBSERVACOES")->AsString().isEmpty())
            f("OBSERVACOES")->SetAsString(Observacao_Imposto(Edit1->Text().trimmed().toInt(), f("CODIGO_TIPO_IMPOSTO")->AsInteger(),
                                                             tipo, H("CODIGO_EMPRESA")->AsInteger()));
    };
    // Whether a line may be deleted depends on its ORIGEM, so the buttons are worked out again
    // each time the current row changes.
    Q_Grid_Tributacao.AfterScroll = [this](TDataSet *) { HabilitaTributacao(); };
    view_Tributacao = new TDBGrid(gbTributacao, QStringLiteral("view_Tributacao"));
    view_Tributacao->SetDataSource(&DS_Grid_Tributacao);
    view_Tributacao->SetReadOnly(true);
    pnBotoesTributacao = new TPanel(gbTributacao, QStringLiteral("pnBotoesTributacao"));
    {
        auto *bl = new QHBoxLayout(pnBotoesTributacao);
        bl->setContentsMargins(0, 0, 0, 0);
        b_adiciona_tributacao = new TSpeedButton(pnBotoesTributacao, QStringLiteral("b_adiciona_tributacao"));
        b_adiciona_tributacao->SetCaption(QStringLiteral("Adiciona"));
        b_exclui_tributacao = new TSpeedButton(pnBotoesTributacao, QStringLiteral("b_exclui_tributacao"));
        b_exclui_tributacao->SetCaption(QStringLiteral("Exclui"));
        bl->addWidget(b_adiciona_tributacao);
        bl->addWidget(b_exclui_tributacao);
        bl->addStretch();
        linha->addWidget(pnBotoesTributacao);
    }
    b_adiciona_tributacao->OnClick = [this](TObject *s) { b_adiciona_tributacaoClick(s); };
    b_exclui_tributacao->OnClick = [this](TObject *s) { b_exclui_tributacaoClick(s); };
    pmTributacao = new TPopupMenu(this, QStringLiteral("pmTributacao"));
    // The menu items press the toolbar buttons instead of repeating their work, so keyboard, menu
    // and mouse all pass through the same handlers and their Enabled tests.
    pmTributacao->Add(QStringLiteral("Adiciona1"), QStringLiteral("Adiciona"), TextToShortCut(QStringLiteral("Ins")))->OnClick =
        [this](TObject *) { b_adiciona_tributacao->Click(); };
    pmTributacao->Add(QStringLiteral("Exclui1"), QStringLiteral("Exclui"), TextToShortCut(QStringLiteral("Ctrl+Del")))->OnClick =
        [this](TObject *) { b_exclui_tributacao->Click(); };
    view_Tributacao->SetPopupMenu(pmTributacao);
    // The field names are plain ASCII, but the titles contain accents, so both are converted from
    // UTF-8. Reading them as Latin-1 would garble "Descrição" and "Alíquota".
    const std::pair<const char *, const char *> colunas[] = {
        {"TIPO_IMPOSTO", "Tipo Imposto"}, {"CODIGO_NATUREZA_OPERACAO", "Natureza"},
        {"DESCRICAO_NATUREZA_OPERACAO", "Descrição"}, {"TRIBUTACAO", "Tipo"}, {"BASE_CALCULO", "Base Cálculo"},
        {"ALIQUOTA", "Alíquota"}, {"IMPOSTO_CREDITADO", "Valor Imposto"}, {"OBSERVACOES", "Observações"}};
    for (const auto &[campo, titulo] : colunas)
        view_Tributacao->AddColumn(QString::fromUtf8(campo), QString::fromUtf8(titulo));
    gv->addWidget(view_Tributacao, 1);
    v->addWidget(gbTributacao, 1);
    gbOutrosImpostos = new TGroupBox(TabSheetImpostos, QStringLiteral("gbOutrosImpostos"), QStringLiteral("Outros Impostos"));
    auto *ov = new QVBoxLayout(gbOutrosImpostos);
    auto *ob = new QHBoxLayout;
    BotaoNaBarra(b_add_tributacao, gbOutrosImpostos, ob, "b_add_tributacao", "Adiciona");
    BotaoNaBarra(b_modifica_tributacao, gbOutrosImpostos, ob, "b_modifica_tributacao", "Modifica");
    BotaoNaBarra(b_del_tributacao, gbOutrosImpostos, ob, "b_del_tributacao", "Exclui");
    ob->addStretch();
    ov->addLayout(ob);
    Q_Outra_Tributacao.SetName(QStringLiteral("Q_Outra_Tributacao"));
    // With country code 55, taxes 1, 2, 3, 4 and 11 stay out of this list, because the upper grid
    // shows them; on a freight document tax 11 is let in again by the last condition. For any
    // other country code no tax is filtered out by type. Only lines with taxation type 1 are
    // listed, the same value that the INSERT below writes as a constant, so a line added here
    // shows up again after the reload.
    Q_Outra_Tributacao.SQL.SetText(QStringLiteral(
        "SELECT /*PRG #1754*/ v.*, t.descricao AS nome_imposto, t.retencao_fonte, t.base_calculo_cumulativa,\n"
        "       t.tipo_aliquota_imp_retencao, r.codigo_retencao, r.descricao AS descricao_codigo_retencao\n"
        "  FROM erp_mat.v_tributacao_entrada v\n"
        "  LEFT JOIN erp_fis.tipo_imposto t ON t.tipo_imposto = v.codigo_tipo_imposto\n"
        "  LEFT JOIN erp_fis.tipo_retencao_irrf r ON r.id_tipo_retencao_irrf = v.id_tipo_retencao_irrf\n"
        " WHERE v.sequencial_nota_entrada = :SEQUENCIAL_NOTA_ENTRADA AND v.codigo_tipo_tributacao = 1\n"
        "   AND ((:CODIGO_PAIS = 55 AND v.codigo_tipo_imposto NOT IN (1, 2, 3, 4, 11)) OR :CODIGO_PAIS <> 55\n"
        "        OR (coalesce(:FRETE, 0) = 1 AND v.codigo_tipo_imposto NOT IN (1, 2, 3, 4)))\n"
        " ORDER BY v.sequencial_tributacao_entrada"));
    Q_Outra_Tributacao.SetCachedUpdates(true);
    // A line typed by the user is kept through every regeneration of the generated lines.
    Upd_Outra_Tributacao.InsertSQL.SetText(QStringLiteral(
        "INSERT INTO erp_mat.tributacao_entrada (id_tributacao_entrada, sequencial_nota_entrada, tipo_imposto, "
        "codigo_tipo_tributacao, base_calculo, aliquota, imposto_creditado, codigo_natureza_operacao, destacado, "
        "id_tipo_retencao_irrf, liberado_imposto_creditado, origem) VALUES (:SEQUENCIAL_TRIBUTACAO_ENTRADA, "
        ":SEQUENCIAL_NOTA_ENTRADA, :CODIGO_TIPO_IMPOSTO, 1, coalesce(:BASE_CALCULO, 0), coalesce(:ALIQUOTA, 0), "
        "coalesce(:IMPOSTO_CREDITADO, 0), :CODIGO_NATUREZA_OPERACAO, :DESTACADO, :ID_TIPO_RETENCAO_IRRF, "
        ":LIBERADO_IMPOSTO_CREDITADO, 'M')"));
    // Neither the CFOP nor the origin is updated, so a line keeps the ones it was inserted with
    // even if Edit1 shows another CFOP when it is edited.
    Upd_Outra_Tributacao.ModifySQL.SetText(QStringLiteral(
        "UPDATE erp_mat.tributacao_entrada SET tipo_imposto = :CODIGO_TIPO_IMPOSTO, base_calculo = coalesce(:BASE_CALCULO, 0), "
        "aliquota = coalesce(:ALIQUOTA, 0), imposto_creditado = coalesce(:IMPOSTO_CREDITADO, 0), destacado = :DESTACADO, "
        "id_tipo_retencao_irrf = :ID_TIPO_RETENCAO_IRRF, liberado_imposto_creditado = :LIBERADO_IMPOSTO_CREDITADO "
        "WHERE id_tributacao_entrada = :OLD_SEQUENCIAL_TRIBUTACAO_ENTRADA"));
    Upd_Outra_Tributacao.DeleteSQL.SetText(QStringLiteral(
        "DELETE FROM erp_mat.tributacao_entrada WHERE id_tributacao_entrada = :OLD_SEQUENCIAL_TRIBUTACAO_ENTRADA"));
    Q_Outra_Tributacao.SetUpdateObject(&Upd_Outra_Tributacao);
    DS_Outra_Tributacao.SetDataSet(&Q_Outra_Tributacao);
    Q_Outra_Tributacao.OnNewRecord = [this](TDataSet *d) {
        d->FieldByName(QStringLiteral("SEQUENCIAL_TRIBUTACAO_ENTRADA"))
            ->SetAsLargeInt(ProximoSequencial(QStringLiteral("erp_mat.sq_tributacao_entrada")));
        d->FieldByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->SetAsLargeInt(Chave());
        // The CFOP is optional for these taxes. With Edit1 empty the field is left unset, because
        // converting the empty text would store 0 as if it were a CFOP.
        if (!Edit1->Text().trimmed().isEmpty())
            d->FieldByName(QStringLiteral("CODIGO_NATUREZA_OPERACAO"))->SetAsInteger(Edit1->Text().trimmed().toInt());
        // This is only the starting value: Q_Outra_TributacaoBeforePost sets it to 0 when the
        // chosen tax is withheld at source.
        d->FieldByName(QStringLiteral("DESTACADO"))->SetAsInteger(1);
        d->FieldByName(QStringLiteral("LIBERADO_IMPOSTO_CREDITADO"))->SetAsInteger(0);
        d->FieldByName(QStringLiteral("ORIGEM"))->SetAsString(QStringLiteral("M"));
    };
    Q_Outra_Tributacao.BeforePost = [this](TDataSet *d) { Q_Outra_TributacaoBeforePost(d); };
    Q_Outra_Tributacao.AfterPost = [this](TDataSet *d) { Q_Outra_TributacaoAfterPost(d); };
    Q_Outra_Tributacao.AfterScroll = [this](TDataSet *) { HabilitaOutrosImpostos(); };
    // The buttons are also worked out after each opening, so that a result with no rows disables
    // "Modifica" and "Exclui".
    Q_Outra_Tributacao.AfterOpen = [this](TDataSet *) {
        for (const char *c : {"BASE_CALCULO", "IMPOSTO_CREDITADO"})
            Q_Outra_Tributacao.FieldByName(QString::fromLatin1(c))->SetDisplayFormat(QStringLiteral("##,###,##0.00"));
        Q_Outra_Tributacao.FieldByName(QStringLiteral("ALIQUOTA"))->SetDisplayFormat(QStringLiteral("##,###,##0.0000"));
        HabilitaOutrosImpostos();
    };
    view_OutrosImpostos = new TDBGrid(gbOutrosImpostos, QStringLiteral("view_OutrosImpostos"));
    view_OutrosImpostos->SetDataSource(&DS_Outra_Tributacao);
    view_OutrosImpostos->SetReadOnly(true);
    for (const auto &[campo, titulo] : std::initializer_list<std::pair<const char *, const char *>>{
             {"NOME_IMPOSTO", "Imposto"}, {"BASE_CALCULO", "Base Cálculo"}, {"ALIQUOTA", "Alíquota"},
             {"IMPOSTO_CREDITADO", "Valor"}, {"VALOR_RETIDO", "Valor Retido"}})
        view_OutrosImpostos->AddColumn(QString::fromUtf8(campo), QString::fromUtf8(titulo));
    ov->addWidget(view_OutrosImpostos, 1);
    v->addWidget(gbOutrosImpostos, 1);
    b_add_tributacao->OnClick = [this](TObject *s) { b_add_tributacaoClick(s); };
    b_modifica_tributacao->OnClick = [this](TObject *s) { b_modifica_tributacaoClick(s); };
    b_del_tributacao->OnClick = [this](TObject *s) { b_del_tributacaoClick(s); };
    // A double click runs the same handler as the button. The Enabled test at its start is what
    // keeps a generated line from being opened for editing this way.
    view_OutrosImpostos->OnDblClick = [this](TObject *s) { b_modifica_tributacaoClick(s); };
    // Processing covers the whole invoice, since GeraTributacao receives only the invoice key. The
    // CFOP in Edit1 merely narrows what the reloaded grid shows.
    b_gera_tributacao->OnClick = [this](TObject *) {
        GeraTributacao();
        AtualizaGridsTributacao();
    };
    Edit1->OnExit = [this](TObject *s) { Edit1Exit(s); };
    // "Processar" follows the text while the user types. An empty field or "0" disables it;
    // AtualizaGridsTributacao and Edit1Exit apply the same rule, so all three places must change
    // together.
    Edit1->OnChange = [this](TObject *) {
        const QString t = Edit1->Text().trimmed();
        b_gera_tributacao->SetEnabled(!t.isEmpty() && t != QLatin1String("0"));
    };
}

void TF_Nota_Entrada_Detalhe_Novo::GeraTributacao()
{
    // A null origin counts as 'A', so lines without a mark are removed together with the generated
    // ones, while 'M' lines stay. The delete has to come before the function call: in the reverse
    // order it would also remove whatever the function had just written with origin 'A' or null.
    Executa(QStringLiteral("/*PRG# 4488*/ DELETE FROM erp_mat.tributacao_entrada WHERE sequencial_nota_entrada = :N "
                           "AND coalesce(origem, 'A') = 'A'"),
            {{QStringLiteral("N"), Chave()}});
    Executa(QStringLiteral("SELECT erp_mat.pkg_tributacao_entrada__gera_tributacao_item(:N)"), {{QStringLiteral("N"), Chave()}});
}

void TF_Nota_Entrada_Detalhe_Novo::AtualizaGridsTributacao()
{
    // The query is closed before its parameters change, because the new values take effect only at
    // the next opening.
    Q_Grid_Tributacao.Close();
    Q_Grid_Tributacao.ParamByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->SetAsLargeInt(Chave());
    Q_Grid_Tributacao.ParamByName(QStringLiteral("FRETE"))->SetAsInteger(H("EH_FRETE")->AsInteger());
    // Text that is empty or not a number converts to 0, and the query reads 0 as "all CFOPs". With
    // "1102" only the lines of CFOP 1102 are listed.
    Q_Grid_Tributacao.ParamByName(QStringLiteral("CFOP"))->SetAsInteger(Edit1->Text().trimmed().toInt());
    Q_Grid_Tributacao.Open();
    const QString t = Edit1->Text().trimmed();
    b_gera_tributacao->SetEnabled(!t.isEmpty() && t != QLatin1String("0"));
    // One CFOP may have several rows, one for each tipo_natureza; the first in that order supplies
    // the description, as it does in Edit1Exit. If none is found, the null result becomes an empty
    // caption. With Edit1 empty the label is not touched.
    if (!t.isEmpty())
        lbNomeCfop->SetCaption(Valor(QStringLiteral("SELECT descricao FROM erp_mat.natureza_operacao WHERE codigo_natureza_operacao = :C "
                                                    "ORDER BY tipo_natureza LIMIT 1"),
                                     {{QStringLiteral("C"), t.toInt()}}).toString());
}

void TF_Nota_Entrada_Detalhe_Novo::Edit1Exit(TObject *)
{
    const QString t = Edit1->Text().trimmed();
    b_gera_tributacao->SetEnabled(!t.isEmpty() && t != QLatin1String("0"));
    // Leaving the field empty is allowed and ends here: nothing is validated and the grid keeps
    // its current filter.
    if (t.isEmpty())
        return;
    TQuery q;
    q.SQL.SetText(QStringLiteral("SELECT tipo_natureza, descricao FROM erp_mat.natureza_operacao WHERE codigo_natureza_operacao = :C "
                                 "ORDER BY tipo_natureza LIMIT 1"));
    q.ParamByName(QStringLiteral("C"))->SetAsInteger(t.toInt());
    q.Open();
    // Focus can return to Edit1 only while it is visible, and only then does Abort stop the method
    // before the grid is reloaded. When the field is hidden, the message is shown and the method
    // goes on to the reload at the end.
    if (q.IsEmpty()) {
        MessageDlg(QStringLiteral("CFOP inexistente !"), mtError, {mbOK});
        if (Edit1->isVisible()) {
            Edit1->SetFocus();
            Abort();
        }
    } else {
        // The configuration query may be closed, so Active is tested before the field is read. In
        // that case the flag is false and the state checks below apply.
        const bool paraguai = Lista->Q_ConfigErp.Active() &&
                              Lista->Q_ConfigErp.FieldByName(QStringLiteral("CODIGO_PAIS_EMPRESA"))->AsInteger() == 5860;
        if (H("EH_FRETE")->AsInteger() == 0 && !paraguai) {
            const QString tipo = q.Fields[0]->AsString();
            const QString ufEmpresa = H("UF_EMPRESA")->AsString(), ufParte = H("UF_CLIENTE_FORNECEDOR")->AsString();
            QString erro;
            // The two states decide which tipo_natureza is accepted. SP with SP requires 'DE'; a
            // party in 'EX' requires 'EI'; SP with RJ requires 'FE'. So a CFOP of type 'FE' is
            // refused when both parties are in SP. Freight documents and companies with country
            // code 5860 skip the whole test.
            if (ufEmpresa == ufParte && tipo != QLatin1String("DE"))
                erro = QStringLiteral("Não pode utilizar esta CFOP, pois não é de Dentro do Estado!");
            else if (ufParte == QLatin1String("EX") && tipo != QLatin1String("EI"))
                erro = QStringLiteral("Não pode utilizar esta CFOP, pois não é Exportação/Importação !");
            else if (ufEmpresa != ufParte && ufParte != QLatin1String("EX") && tipo != QLatin1String("FE"))
                erro = QStringLiteral("Não pode utilizar esta CFOP, pois não é Fora do Estado!");
            if (!erro.isEmpty()) {
                MessageDlg(erro, mtError, {mbOK});
                if (Edit1->isVisible()) {
                    PageControl1->SetActivePage(TabSheetImpostos);
                    Edit1->SetFocus();
                    Abort();
                }
            }
        }
        lbNomeCfop->SetCaption(q.Fields[1]->AsString());
    }
    AtualizaGridsTributacao();
}

void TF_Nota_Entrada_Detalhe_Novo::AbreOutrosImpostos()
{
    // Country and freight come from the invoice header at each opening, so the list must be
    // reopened after either of them changes, or it goes on showing the former selection of taxes.
    Q_Outra_Tributacao.Close();
    Q_Outra_Tributacao.ParamByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->SetAsLargeInt(Chave());
    Q_Outra_Tributacao.ParamByName(QStringLiteral("CODIGO_PAIS"))->SetAsInteger(H("CODIGO_PAIS")->AsInteger());
    Q_Outra_Tributacao.ParamByName(QStringLiteral("FRETE"))->SetAsInteger(H("EH_FRETE")->AsInteger());
    Q_Outra_Tributacao.Open();
}

void TF_Nota_Entrada_Detalhe_Novo::HabilitaOutrosImpostos()
{
    // Row fields are read only when the query is open and has a row; the && keeps FieldByName from
    // being reached otherwise. With no row, both buttons end up disabled.
    const bool linha = Q_Outra_Tributacao.Active() && !Q_Outra_Tributacao.IsEmpty();
    const bool manual = linha && Q_Outra_Tributacao.FieldByName(QStringLiteral("ORIGEM"))->AsString() != QLatin1String("A");
    // The header query may be closed when a scroll event arrives, and the situation is then taken
    // as empty.
    const QString s = Lista->Q_Nota_Entrada.Active() ? H("SITUACAO")->AsString() : QString();
    b_modifica_tributacao->SetEnabled(manual);
    // Deleting has a further condition on the invoice's situation, which modifying does not have:
    // a typed line on an invoice in situation 'F' leaves "Modifica" enabled and "Exclui" disabled.
    b_del_tributacao->SetEnabled(manual && s != QLatin1String("C") && s != QLatin1String("F"));
}

QVariant TF_Nota_Entrada_Detalhe_Novo::RetencaoPermitida(int tipoImposto, int codigo)
{
    // Translates the withholding code the user enters into the id stored in the line, and only if
    // the pair of tax and withholding is registered as permitted. A null result means the pair is
    // not permitted, and the caller must test for it. If one code matches several permitted rows,
    // the lowest id is taken.
    return Valor(QStringLiteral("SELECT r.id_tipo_retencao_irrf FROM erp_fis.tipo_retencao_irrf r "
                                "JOIN erp_fis.tipo_imposto_ret_permitido p ON p.id_tipo_retencao_irrf = r.id_tipo_retencao_irrf "
                                "WHERE p.tipo_imposto = :T AND r.codigo_retencao = :C ORDER BY r.id_tipo_retencao_irrf LIMIT 1"),
                 {{QStringLiteral("T"), tipoImposto}, {QStringLiteral("C"), codigo}});
}

void TF_Nota_Entrada_Detalhe_Novo::CalculaOutroImposto(bool liberado)
{
    TQuery &q = Q_Outra_Tributacao;
    // A released amount belongs to the user and is not recalculated. The state test is needed
    // because a field can be assigned only while the record is being inserted or edited.
    if (liberado || (q.State() != dsInsert && q.State() != dsEdit))
        return;
    const Currency aliquota = Cur(q.FieldByName(QStringLiteral("ALIQUOTA")));
    // A rate of zero leaves the amount as it is, so a tax entered as a plain value without a rate
    // is not wiped. Otherwise a base of 1,000.00 at 1.5 gives 15.00.
    if (aliquota == Currency())
        return;
    // rate / 100 x base, to the cent (a half to the even cent)
    q.FieldByName(QStringLiteral("IMPOSTO_CREDITADO"))
        ->SetAsCurrency(ParcelaRateio(Cur(q.FieldByName(QStringLiteral("BASE_CALCULO"))), Currency::fromCents(10000), aliquota));
}

void TF_Nota_Entrada_Detalhe_Novo::b_add_tributacaoClick(TObject *)
{
    if (!b_add_tributacao->Enabled())
        return;
    // The invoice is saved first, because the new line refers to it through Chave(). The list is
    // opened before the entry form needs the dataset, and again afterwards so that the row is read
    // back with the columns that come from the view and the joins, such as the tax name.
    GravaMantendoEdicao();
    AbreOutrosImpostos();
    F_Outra_Tributacao->NovoRegistro(&Q_Outra_Tributacao);
    AbreOutrosImpostos();
}

void TF_Nota_Entrada_Detalhe_Novo::b_modifica_tributacaoClick(TObject *)
{
    if (!b_modifica_tributacao->Enabled() || Q_Outra_Tributacao.IsEmpty())
        return;
    // The flag belongs to Lista, not to this tab, so clearing it is visible to everything that
    // shares that object.
    Lista->NotaGeradaImportacao = false;
    F_Outra_Tributacao->AlteraRegistro(&Q_Outra_Tributacao);
    AbreOutrosImpostos();
}

void TF_Nota_Entrada_Detalhe_Novo::b_del_tributacaoClick(TObject *)
{
    if (!b_del_tributacao->Enabled() || Q_Outra_Tributacao.IsEmpty())
        return;
    F_Outra_Tributacao->ExcluiRegistro(&Q_Outra_Tributacao);
    AbreOutrosImpostos();
}

void TF_Nota_Entrada_Detalhe_Novo::Q_Outra_TributacaoBeforePost(TDataSet *DataSet)
{
    auto f = [&](const char *c) { return DataSet->FieldByName(QString::fromLatin1(c)); };
    const int pais = H("CODIGO_PAIS")->AsInteger();
    const bool frete = H("EH_FRETE")->AsInteger() != 0;
    TQuery t;
    // A tax type is accepted if it is registered for the invoice's country, is meant for entries,
    // and is open to all categories or to this one; a null permitir_todas_categorias counts as
    // open to all. With country code 55, types 1, 2, 3, 4 and 8 are refused, and 11 as well unless
    // the document is freight. So 11 passes on a freight invoice and is refused on a goods
    // invoice.
    t.SQL.SetText(QStringLiteral(
        "SELECT t.retencao_fonte, t.base_calculo_cumulativa, t.incluir_dirf FROM erp_fis.tipo_imposto t "
        "JOIN erp_fis.pais_tipo_imposto p ON p.tipo_imposto = t.tipo_imposto AND p.codigo_pais = :PAIS::text "
        "WHERE t.tipo_imposto = :T AND t.entrada = 1 "
        "AND (coalesce(t.permitir_todas_categorias, 1) = 1 OR EXISTS (SELECT 1 FROM erp_fis.tipo_imposto_categoria_entrada c "
        "     WHERE c.tipo_imposto = t.tipo_imposto AND c.sequencial_categoria_entrada = :CATEGORIA)) "
        "AND NOT (:PAIS = 55 AND t.tipo_imposto = ANY (CASE WHEN :FRETE = 1 THEN ARRAY[1, 2, 3, 4, 8] "
        "                                                   ELSE ARRAY[1, 2, 3, 4, 8, 11] END))"));
    t.ParamByName(QStringLiteral("PAIS"))->SetAsInteger(pais);
    t.ParamByName(QStringLiteral("T"))->SetAsInteger(f("CODIGO_TIPO_IMPOSTO")->AsInteger());
    // Passed as a variant so that a missing category stays null. The comparison then matches no
    // row, and only taxes open to all categories are accepted.
    t.ParamByName(QStringLiteral("CATEGORIA"))->SetAsVariant(H("SEQUENCIAL_CATEGORIA_ENTRADA")->Value());
    t.ParamByName(QStringLiteral("FRETE"))->SetAsInteger(frete ? 1 : 0);
    t.Open();
    if (t.IsEmpty()) {
        MessageDlg(QStringLiteral("Tipo imposto inválido !"), mtError, {mbOK});
        // The form and the visibility of its field are tested because a post need not come from an
        // open entry form. Abort, in either case, prevents the record from being posted.
        if (F_Outra_Tributacao && F_Outra_Tributacao->DBEdit_Imposto->isVisible())
            F_Outra_Tributacao->DBEdit_Imposto->SetFocus();
        Abort();
    }
    // The registration of the tax prevails over the line: whatever DESTACADO held, including the 1
    // set for a new record, becomes 0 for a tax withheld at source.
    if (t.FieldByName(QStringLiteral("RETENCAO_FONTE"))->AsInteger() == 1)
        f("DESTACADO")->SetAsInteger(0);
    const bool dirf = t.FieldByName(QStringLiteral("INCLUIR_DIRF"))->AsInteger() == 1;
    if (dirf && f("CODIGO_RETENCAO")->IsNull())
        RecusaNota(QStringLiteral("Atenção! É obrigatório informar o Código de Retenção. Por favor verifique."), mtWarning);
    // A tax that does not go into the DIRF keeps neither the code nor the id. This matters when
    // the user changes the tax of an existing line: the withholding chosen for the former tax
    // would otherwise be saved with the new one.
    if (!dirf || f("CODIGO_RETENCAO")->IsNull()) {
        if (!f("CODIGO_RETENCAO")->IsNull())
            f("CODIGO_RETENCAO")->Clear();
        f("ID_TIPO_RETENCAO_IRRF")->Clear();
    } else {
        // The id is looked up again at every post from the current tax and code, so it cannot lag
        // behind a change to either of them.
        const QVariant id = RetencaoPermitida(f("CODIGO_TIPO_IMPOSTO")->AsInteger(), f("CODIGO_RETENCAO")->AsInteger());
        if (id.isNull())
            RecusaNota(QStringLiteral("Atenção! Este tipo de retenção não é permitido para este imposto! Verifique o cadastro de "
                                      "Tipo Imposto!"),
                       mtWarning);
        f("ID_TIPO_RETENCAO_IRRF")->SetAsVariant(id);
    }
    // For a tax whose base is not cumulative, the base may not exceed the invoice total. Both are
    // compared in whole cents and equality is accepted: with a total of 1,000.00, a base of
    // 1,000.00 passes and 1,000.01 is refused. The message shows up to ten decimals, so it can
    // display more digits than were compared.
    if (t.FieldByName(QStringLiteral("BASE_CALCULO_CUMULATIVA"))->AsInteger() == 0) {
        const Currency base = Currency::fromCents(Cur(f("BASE_CALCULO")).cents());
        const Currency total = Currency::fromCents(Cur(H("VALOR_TOTAL")).cents());
        if (base > total) {
            MessageDlg(QStringLiteral("ATENÇÃO: a base de cálculo informada (%1) está maior que o total da nota (%2)")
                           .arg(FormatFloat(QStringLiteral("#.00########"), f("BASE_CALCULO")->AsFloat()),
                                FormatFloat(QStringLiteral("#.00########"), H("VALOR_TOTAL")->AsFloat())),
                       mtWarning, {mbOK});
            if (F_Outra_Tributacao && F_Outra_Tributacao->DBEdit_Base->isVisible())
                F_Outra_Tributacao->DBEdit_Base->SetFocus();
            Abort();
        }
    }
}

void TF_Nota_Entrada_Detalhe_Novo::Q_Outra_TributacaoAfterPost(TDataSet *)
{
    // Runs for new and changed lines alike. The database function is called directly here, not
    // through GeraTributacao, and this handler does not reload the upper grid.
    TravaDataEntrada();
    // The generated lines are made again; the user's lines (ORIGEM 'M') stay.
    Executa(QStringLiteral("SELECT erp_mat.pkg_tributacao_entrada__gera_tributacao_item(:N)"), {{QStringLiteral("N"), Chave()}});
}

void TF_Nota_Entrada_Detalhe_Novo::SpeedButton1Click(TObject *)
{
    if (!SpeedButton1->Enabled())
        return;
    if (isVisible() && Edit1->isEnabled())
        Edit1->SetFocus();
    // A freight document takes any entry CFOP; goods, those of the parties' states.
    const QString sql = QStringLiteral(
        "SELECT nome AS \"Descrição\", codigo_natureza_operacao AS \"Código\" FROM (\n"
        "  SELECT DISTINCT n.descricao AS nome, n.codigo_natureza_operacao FROM erp_mat.natureza_operacao n\n"
        "   WHERE n.operacao = 'E'\n"
        "     AND (:FRETE = 1 OR n.tipo_natureza = CASE WHEN :UF_EMPRESA = :UF_PARTE THEN 'DE'\n"
        "                                             WHEN :UF_PARTE = 'EX' THEN 'EI' ELSE 'FE' END)) cfops\n"
        " ORDER BY nome");
    // The search forms are created before F_PesquisaGlobal5 is used on the next statement.
    CriaPesquisasGlobais();
    const QVariant cfop = F_PesquisaGlobal5->Open(
        sql, 2, 1, 1, pgWordSearch, {},
        {{QStringLiteral("FRETE"), H("EH_FRETE")->AsInteger() == 1 ? 1 : 0},
         {QStringLiteral("UF_EMPRESA"), H("UF_EMPRESA")->AsString()},
         {QStringLiteral("UF_PARTE"), H("UF_CLIENTE_FORNECEDOR")->AsString()}});
    // A null result means nothing was chosen, so the CFOP already in Edit1 and the grid are left
    // as they were.
    if (cfop.isNull())
        return;
    Edit1->SetText(cfop.toString());
    // Setting the text from code does not make the field lose focus, so the exit handler is called
    // by hand. It validates the chosen CFOP, shows its description and reloads the grid filtered
    // by it.
    Edit1Exit(Edit1);
}

void TF_Nota_Entrada_Detalhe_Novo::ExcluiTitulosDifal(qint64 codigo_empresa, qint64 sequencial_nota_entrada)
{
    // Payables are touched only if the company's parameter is 1. A company without a parameter row
    // yields null, which converts to 0 and ends the method.
    if (Valor(QStringLiteral("SELECT coalesce(gerar_titulo_pagar_difal, 0) FROM erp_mat.parametro_materiais WHERE codigo_empresa = :E"),
              {{QStringLiteral("E"), codigo_empresa}}).toInt() != 1)
        return;
    TTransactionScope t(Lista->Q_Nota_Entrada.Database());
    // The payables are found through the taxation lines they point to: tax 1, taxation type 4,
    // with a rate differential filled in. They must therefore be deleted while those lines still
    // exist; once the lines are gone, the subquery returns nothing and the payables would remain.
    Executa(QStringLiteral("DELETE FROM erp_fin.titulo_pagar WHERE sequencial_nota_entrada = :N AND sequencial_tributacao_entrada IN "
                           "(SELECT id_tributacao_entrada FROM erp_mat.tributacao_entrada WHERE sequencial_nota_entrada = :N "
                           " AND codigo_tipo_tributacao = 4 AND diferencial_aliquota IS NOT NULL AND tipo_imposto = 1)"),
            {{QStringLiteral("N"), sequencial_nota_entrada}});
    t.Commit();
}

QString TF_Nota_Entrada_Detalhe_Novo::Observacao_Imposto(int CFOP, int Tipo_Imposto, int Tipo_Tributacao, int Codigo_empresa)
{
    // A note registered for the company wins over a general one, since NULLS LAST puts the row
    // without a company at the end. If company 3 has its own row and a general row also exists,
    // company 3 gets its own and the other companies get the general one. With no match the result
    // is an empty string.
    return Valor(QStringLiteral("SELECT observacao FROM erp_mat.observacao_imposto WHERE sequencial_natureza_operacao = :CFOP "
                                "AND codigo_tipo_imposto = :IMPOSTO AND codigo_tipo_tributacao = :TIPO "
                                "AND (codigo_empresa = :EMPRESA OR codigo_empresa IS NULL) "
                                "ORDER BY codigo_empresa NULLS LAST, id_observacao_imposto LIMIT 1"),
                 {{QStringLiteral("CFOP"), CFOP}, {QStringLiteral("IMPOSTO"), Tipo_Imposto}, {QStringLiteral("TIPO"), Tipo_Tributacao},
                  {QStringLiteral("EMPRESA"), Codigo_empresa}})
        .toString();
}

void TF_Nota_Entrada_Detalhe_Novo::HabilitaTributacao()
{
    const bool linhas = Q_Grid_Tributacao.Active() && !Q_Grid_Tributacao.IsEmpty();
    // While the items tab is visible, lines with origin 'A' cannot be deleted by hand. When it is
    // hidden, any line can be deleted, and an empty grid also enables "Adiciona", which this
    // method never disables.
    if (TabSheetItens->TabVisible()) {
        b_exclui_tributacao->SetEnabled(linhas &&
                                        Q_Grid_Tributacao.FieldByName(QStringLiteral("ORIGEM"))->AsString() != QLatin1String("A"));
    } else {
        b_exclui_tributacao->SetEnabled(linhas);
        if (!linhas)
            b_adiciona_tributacao->SetEnabled(true);
    }
}

void TF_Nota_Entrada_Detalhe_Novo::b_adiciona_tributacaoClick(TObject *)
{
    if (!b_adiciona_tributacao->Enabled())
        return;
    // BeforePost copies the CFOP from Edit1 into the line, so it has to be filled in before the
    // entry form opens.
    if (Edit1->Text().trimmed().isEmpty()) {
        if (Edit1->isVisible() && Edit1->isEnabled())
            Edit1->SetFocus();
        RecusaNota(QStringLiteral("Informe a Natureza de Operação!"));
    }
    // Saving comes first because the new line carries the invoice key. The reload then opens the
    // query for this invoice and CFOP, and the entry form inserts its record into that open
    // dataset.
    GravaMantendoEdicao();
    AtualizaGridsTributacao();
    F_Tributacao->NovoRegistro(&Q_Grid_Tributacao);
    PageControl1Change(nullptr);
}

void TF_Nota_Entrada_Detalhe_Novo::b_exclui_tributacaoClick(TObject *)
{
    if (!b_exclui_tributacao->Enabled())
        return;
    // A second check besides the button's state, which may not have been worked out again since
    // the grid was closed or emptied; here the user gets a message instead of a click without
    // effect.
    if (!Q_Grid_Tributacao.Active() || Q_Grid_Tributacao.IsEmpty()) {
        Application->MessageBox(QStringLiteral("Não existe Tributação gerada para ser removida!"),
                                QStringLiteral(".:: Advertência ::."), MB_OK | MB_ICONWARNING);
        return;
    }
    F_Tributacao->ExcluiRegistro(&Q_Grid_Tributacao);
    // The grid is read again after the deletion, which also sets the state of "Processar" from the
    // current CFOP.
    AtualizaGridsTributacao();
    PageControl1Change(nullptr);
}
