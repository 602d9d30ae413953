#include "U_Nota_Entrada_Detalhe_Outra_Tributacao_Novo.h"

#include "Buttons.h"
#include "ConsultaItemEntrada.h"
#include "DBCtrls.h"
#include "Dialogs.h"
#include "Exceptions.h"
#include "ExtCtrls.h"
#include "StdCtrls.h"
#include "TField.h"
#include "U_Nota_Entrada_Detalhe_Novo.h"
#include "U_Nota_Entrada_Novo.h"
#include "U_PesquisaGlobal.h"

#include <QFormLayout>

namespace {
[[noreturn]] void RecusaNota(const QString &texto, TMsgDlgType tipo)
{
    MessageDlg(texto, tipo, {mbOK});
    Abort();
}
}  // namespace

TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo::TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo(
    QObject *AOwner, TF_Nota_Entrada_Detalhe_Novo *editor)
    : TF_DetailGrid2(AOwner), Editor(editor)
{
    SetName(QStringLiteral("F_Nota_Entrada_Detalhe_Outra_Tributacao_Novo"));
    SetCaption(QStringLiteral("Detalhes Imposto"));
    TDataSource *ds = &editor->DS_Outra_Tributacao;
    auto *f = new QFormLayout;
    auto edit = [&](const char *nome, const char *campo) {
        auto *e = new TDBEdit(this, QString::fromLatin1(nome));
        e->SetDataSource(ds);
        e->SetDataField(QString::fromLatin1(campo));
        return e;
    };
    DBEdit_Imposto = edit("DBEdit_Imposto", "CODIGO_TIPO_IMPOSTO");
    DBText_Imposto = new TDBText(this, QStringLiteral("DBText_Imposto"));
    DBText_Imposto->SetDataSource(ds);
    DBText_Imposto->SetDataField(QStringLiteral("NOME_IMPOSTO"));
    DBText_Imposto->setMinimumWidth(220);
    auto lupa = [&](QWidget *pai, const char *nome) {
        auto *b = new TSpeedButton(pai, QString::fromLatin1(nome));
        b->SetCaption(QStringLiteral("..."));
        return b;
    };
    b_imposto = lupa(this, "b_imposto");
    DBEdit_Imposto->SetLookupButton(b_imposto);
    auto *imposto = new QHBoxLayout;
    imposto->addWidget(DBEdit_Imposto);
    imposto->addWidget(b_imposto);
    imposto->addWidget(DBText_Imposto, 1);
    f->addRow(QStringLiteral("Imposto"), imposto);
    pnRetencao = new TPanel(this, QStringLiteral("pnRetencao"));
    auto *r = new QFormLayout(pnRetencao);
    r->setContentsMargins(0, 0, 0, 0);
    DBEdit_Retencao = new TDBEdit(pnRetencao, QStringLiteral("DBEdit_Retencao"));
    DBEdit_Retencao->SetDataSource(ds);
    DBEdit_Retencao->SetDataField(QStringLiteral("CODIGO_RETENCAO"));
    DBText_Retencao = new TDBText(pnRetencao, QStringLiteral("DBText_Retencao"));
    DBText_Retencao->SetDataSource(ds);
    DBText_Retencao->SetDataField(QStringLiteral("DESCRICAO_CODIGO_RETENCAO"));
    b_retencao = lupa(pnRetencao, "b_retencao");
    DBEdit_Retencao->SetLookupButton(b_retencao);
    auto *ret = new QHBoxLayout;
    ret->addWidget(DBEdit_Retencao);
    ret->addWidget(b_retencao);
    ret->addWidget(DBText_Retencao, 1);
    r->addRow(QStringLiteral("Código Retenção"), ret);
    f->addRow(pnRetencao);
    DBEdit_Base = edit("DBEdit_Base", "BASE_CALCULO");
    f->addRow(QStringLiteral("Base Cálculo"), DBEdit_Base);
    DBEdit_Aliquota = edit("DBEdit_Aliquota", "ALIQUOTA");
    f->addRow(QStringLiteral("Alíquota"), DBEdit_Aliquota);
    DBEdit_Valor = edit("DBEdit_Valor", "IMPOSTO_CREDITADO");
    chkLiberadoImposto = new TCheckBox(this, QStringLiteral("chkLiberadoImposto"));
    chkLiberadoImposto->SetCaption(QStringLiteral("Alterar valor"));
    chkLiberadoImposto->SetHint(QStringLiteral("Alterar o valor do imposto"));
    auto *valor = new QHBoxLayout;
    valor->addWidget(DBEdit_Valor);
    valor->addWidget(chkLiberadoImposto);
    f->addRow(QStringLiteral("Valor"), valor);
    lbRetencaoDispensada = new TLabel(this, QStringLiteral("lbRetencaoDispensada"));
    lbRetencaoDispensada->setWordWrap(true);
    lbRetencaoDispensada->SetVisible(false);
    f->addRow(lbRetencaoDispensada);
    lbEspecieRetencao = new TLabel(this, QStringLiteral("lbEspecieRetencao"));
    lbEspecieRetencao->setWordWrap(true);
    lbEspecieRetencao->SetVisible(false);
    f->addRow(lbEspecieRetencao);
    ClientLayout()->addLayout(f);
    FirstTabField = DBEdit_Imposto;
    DBEdit_Imposto->OnExit = [this](TObject *s) { ImpostoExit(s); };
    DBEdit_Retencao->OnExit = [this](TObject *s) { RetencaoExit(s); };
    DBEdit_Base->OnExit = [this](TObject *s) { BaseExit(s); };
    DBEdit_Aliquota->OnExit = [this](TObject *s) { AliquotaExit(s); };
    DBEdit_Valor->OnExit = [this](TObject *) { AtualizaRetencaoDispensada(); };
    chkLiberadoImposto->OnClick = [this](TObject *s) { chkLiberadoImpostoClick(s); };
    b_imposto->OnClick = [this](TObject *s) { b_impostoClick(s); };
    b_retencao->OnClick = [this](TObject *s) { b_retencaoClick(s); };
    setMinimumWidth(480);
}

void TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo::FormShow(TObject *Sender)
{
    TQuery &q = Editor->Q_Outra_Tributacao;
    // No tax chosen yet: no withholding code (the panel of the line shown before goes).
    if (q.FieldByName(QStringLiteral("CODIGO_TIPO_IMPOSTO"))->AsInteger() <= 0)
        pnRetencao->SetVisible(false);
    TF_DetailGrid2::FormShow(Sender);
    if (q.FieldByName(QStringLiteral("CODIGO_TIPO_IMPOSTO"))->AsInteger() > 0)
        ImpostoExit(nullptr);
    const QString situacao = Editor->H("SITUACAO")->AsString();
    const bool fechada = situacao == QLatin1String("F") || situacao == QLatin1String("C");
    const bool novo = q.State() == dsInsert;
    B_Novo->SetEnabled(!fechada);
    B_Grava->SetEnabled(!fechada);
    for (TDBEdit *e : {DBEdit_Base, DBEdit_Aliquota, DBEdit_Valor})
        e->setEnabled(!fechada);
    chkLiberadoImposto->setEnabled(!fechada);
    for (TDBEdit *e : {DBEdit_Imposto, DBEdit_Retencao}) {
        e->setEnabled(!fechada && novo);
        e->SetColor(!fechada && novo ? clWindow : clMenu);
    }
    b_imposto->SetEnabled(!fechada && novo);
    b_retencao->SetEnabled(!fechada && novo);
    if (!novo && q.FieldByName(QStringLiteral("TIPO_ALIQUOTA_IMP_RETENCAO"))->AsString() == QLatin1String("F"))
        DBEdit_Aliquota->setEnabled(false);
    if (DBEdit_Imposto->isEnabled())
        DBEdit_Imposto->SetFocus();
    else if (DBEdit_Base->isEnabled())
        DBEdit_Base->SetFocus();
    baseCalculo_Old = q.FieldByName(QStringLiteral("BASE_CALCULO"))->AsFloat();
    aliquota_Old = q.FieldByName(QStringLiteral("ALIQUOTA"))->AsFloat();
    baseCalculo_New = aliquota_New = 0;
    chkLiberadoImposto->SetChecked(q.FieldByName(QStringLiteral("LIBERADO_IMPOSTO_CREDITADO"))->AsInteger() == 1);
    chkLiberadoImpostoClick(nullptr);
    AtualizaRetencaoDispensada();
}

void TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo::AtualizaRetencaoDispensada()
{
    TQuery &q = Editor->Q_Outra_Tributacao;
    const double valor = q.FieldByName(QStringLiteral("IMPOSTO_CREDITADO"))->AsFloat();
    // The dispensation is the document's: the other lines of the tax's kind (of this type or of
    // another type of the same kind, as PIS, COFINS and CSLL typed apart are one CSRF) count with
    // this one; of income tax, only those paid under the same revenue code (each income is judged
    // by itself, erp_mat.retencao_dispensada_nota).
    const int imposto = q.FieldByName(QStringLiteral("CODIGO_TIPO_IMPOSTO"))->AsInteger();
    const TField *codigo = q.FindField(QStringLiteral("CODIGO_RETENCAO"));
    const bool dispensada =
        valor > 0 && imposto > 0 &&
        item_entrada::Valor(
            QStringLiteral("SELECT erp_mat.retencao_dispensada((:T)::integer, (:V)::numeric\n"
                           "         + coalesce((SELECT sum(t.imposto_creditado) FROM erp_mat.tributacao_entrada t\n"
                           "                      WHERE t.sequencial_nota_entrada = :N\n"
                           "                        AND (t.tipo_imposto = (:T)::integer\n"
                           "                             OR erp_mat.especie_retencao(t.tipo_imposto)\n"
                           "                                = erp_mat.especie_retencao((:T)::integer))\n"
                           "                        AND (coalesce(erp_mat.especie_retencao((:T)::integer), '') <> 'IRRF'\n"
                           "                             OR erp_mat.codigo_receita_retencao(t.tipo_imposto, t.id_tipo_retencao_irrf)\n"
                           "                                IS NOT DISTINCT FROM\n"
                           "                                coalesce((:R)::integer, erp_mat.codigo_receita_retencao((:T)::integer, NULL)))\n"
                           "                        AND t.id_tributacao_entrada <> :L), 0))"),
            {{QStringLiteral("T"), imposto},
             {QStringLiteral("V"), q.FieldByName(QStringLiteral("IMPOSTO_CREDITADO"))->AsCurrency().toDouble()},
             {QStringLiteral("N"), Editor->Chave()},
             {QStringLiteral("R"), codigo && codigo->AsInteger() > 0 ? QVariant(codigo->AsInteger()) : QVariant()},
             {QStringLiteral("L"), q.FieldByName(QStringLiteral("SEQUENCIAL_TRIBUTACAO_ENTRADA"))->AsLargeInt()}})
            .toBool();
    // Each tax its own minimum: R$ 10.00 or less of IRRF and CSRF, below R$ 10.00 of social security.
    const bool previdencia =
        dispensada && item_entrada::Valor(QStringLiteral("SELECT erp_mat.especie_retencao((:T)::integer)"),
                                          {{QStringLiteral("T"), imposto}}).toString() == QLatin1String("INSS");
    lbRetencaoDispensada->SetCaption(
        !dispensada   ? QString()
        : previdencia ? QStringLiteral("Retenção dispensada: este imposto soma menos de R$ 10,00 na nota e não é retido do "
                                       "fornecedor.")
                      : QStringLiteral("Retenção dispensada: este imposto soma R$ 10,00 ou menos na nota e não é retido do "
                                       "fornecedor."));
    lbRetencaoDispensada->SetVisible(dispensada);
    // The kind that decides the minimum, as the tax type records it or as it is told from its
    // withholding codes; a type whose kind cannot be told is withheld whatever its value.
    const QStringList especie =
        imposto > 0 ? item_entrada::Valor(QStringLiteral("SELECT concat_ws('|', coalesce(especie, ''), origem_especie) "
                                                         "FROM erp_mat.v_tipo_imposto_especie WHERE tipo_imposto = :T"),
                                          {{QStringLiteral("T"), imposto}})
                          .toString()
                          .split(QLatin1Char('|'), Qt::SkipEmptyParts)
                    : QStringList();
    lbEspecieRetencao->SetCaption(
        especie.isEmpty() ? QString()
        : especie.size() < 2
            ? QStringLiteral("Espécie da retenção não identificada no cadastro do tipo de imposto: retida qualquer que "
                             "seja o valor.")
        : especie.at(1) == QLatin1String("derivada")
            ? QStringLiteral("Espécie da retenção: %1 (pelos códigos de retenção do tipo de imposto).").arg(especie.at(0))
            : QStringLiteral("Espécie da retenção: %1.").arg(especie.at(0)));
    lbEspecieRetencao->SetVisible(!especie.isEmpty());
}

void TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo::ImpostoExit(TObject *)
{
    TQuery &q = Editor->Q_Outra_Tributacao;
    TQuery t;
    t.SQL.SetText(QStringLiteral(
        "SELECT t.descricao, t.retencao_fonte, t.incluir_dirf, t.tipo_aliquota_imp_retencao, t.aliquota_fixa_imp_retencao, "
        "coalesce(t.permitir_todas_categorias, 1) AS todas, "
        "EXISTS (SELECT 1 FROM erp_fis.tipo_imposto_categoria_entrada c WHERE c.tipo_imposto = t.tipo_imposto "
        "        AND c.sequencial_categoria_entrada = :CATEGORIA) AS da_categoria "
        "FROM erp_fis.tipo_imposto t WHERE t.tipo_imposto = :T "
        "AND NOT (t.tipo_imposto = ANY (CASE WHEN :FRETE <> 0 THEN ARRAY[1, 2] ELSE ARRAY[1, 2, 3, 4, 8, 11] END))"));
    t.ParamByName(QStringLiteral("T"))->SetAsInteger(q.FieldByName(QStringLiteral("CODIGO_TIPO_IMPOSTO"))->AsInteger());
    t.ParamByName(QStringLiteral("CATEGORIA"))
        ->SetAsVariant(Editor->H("SEQUENCIAL_CATEGORIA_ENTRADA")->Value());
    t.ParamByName(QStringLiteral("FRETE"))
        ->SetAsInteger(Editor->H("EH_FRETE")->AsInteger());
    t.Open();
    const bool editando = q.State() == dsInsert || q.State() == dsEdit;
    bool dirf = false;
    if (!t.IsEmpty()) {
        if (editando)
            q.FieldByName(QStringLiteral("NOME_IMPOSTO"))->SetAsString(t.FieldByName(QStringLiteral("DESCRICAO"))->AsString());
        if (t.FieldByName(QStringLiteral("TODAS"))->AsInteger() != 1 && !t.FieldByName(QStringLiteral("DA_CATEGORIA"))->AsBoolean())
            RecusaNota(QStringLiteral("Atenção! Este tipo de imposto não é permitido para esta operação de entrada! Verifique o "
                                  "cadastro de Tipo Imposto!"),
                   mtWarning);
        if (t.FieldByName(QStringLiteral("TIPO_ALIQUOTA_IMP_RETENCAO"))->AsString() == QLatin1String("F")) {
            DBEdit_Aliquota->setEnabled(false);
            if (editando)
                q.FieldByName(QStringLiteral("ALIQUOTA"))->SetAsVariant(t.FieldByName(QStringLiteral("ALIQUOTA_FIXA_IMP_RETENCAO"))->Value());
        } else {
            const QString s = Editor->H("SITUACAO")->AsString();
            DBEdit_Aliquota->setEnabled(s != QLatin1String("F") && s != QLatin1String("C"));
        }
        dirf = t.FieldByName(QStringLiteral("INCLUIR_DIRF"))->AsInteger() == 1;
    }
    pnRetencao->SetVisible(dirf);
    if (!dirf && editando && !q.FieldByName(QStringLiteral("CODIGO_RETENCAO"))->IsNull())
        q.FieldByName(QStringLiteral("CODIGO_RETENCAO"))->Clear();
}

void TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo::RetencaoExit(TObject *)
{
    TQuery &q = Editor->Q_Outra_Tributacao;
    // A tax without withholding code hides the field: leaving it then asks nothing.
    if ((q.State() != dsInsert && q.State() != dsEdit) || pnRetencao->isHidden())
        return;
    if (q.FieldByName(QStringLiteral("CODIGO_RETENCAO"))->AsInteger() <= 0)
        RecusaNota(QStringLiteral("Atenção! Código Retenção não localizado. Por favor verifique."), mtWarning);
    const QVariant id = Editor->RetencaoPermitida(q.FieldByName(QStringLiteral("CODIGO_TIPO_IMPOSTO"))->AsInteger(),
                                                  q.FieldByName(QStringLiteral("CODIGO_RETENCAO"))->AsInteger());
    if (id.isNull())
        RecusaNota(QStringLiteral("Atenção! Este tipo de retenção não é permitido para este imposto! Verifique o cadastro de Tipo "
                              "Imposto!"),
               mtWarning);
    TQuery d;
    d.SQL.SetText(QStringLiteral("SELECT descricao FROM erp_fis.tipo_retencao_irrf WHERE id_tipo_retencao_irrf = :I"));
    d.ParamByName(QStringLiteral("I"))->SetAsVariant(id);
    d.Open();
    q.FieldByName(QStringLiteral("DESCRICAO_CODIGO_RETENCAO"))->SetAsVariant(d.IsEmpty() ? QVariant() : d.Fields[0]->Value());
    // The income tax's minimum is judged under its revenue code.
    AtualizaRetencaoDispensada();
}

void TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo::b_impostoClick(TObject *)
{
    if (!b_imposto->Enabled())
        return;
    if (isVisible() && DBEdit_Imposto->isEnabled())
        DBEdit_Imposto->SetFocus();
    TQuery &h = Editor->Lista->Q_Nota_Entrada;
    TQuery *l = F_PesquisaGlobal->Query;
    // The entry taxes of the company's country that the category may use.
    l->SQL.SetText(QStringLiteral(
        "SELECT t.tipo_imposto AS \"Código\", t.descricao AS \"Nome\"\n"
        "  FROM erp_fis.tipo_imposto t\n"
        "  JOIN erp_fis.pais_tipo_imposto p ON p.tipo_imposto = t.tipo_imposto AND p.codigo_pais = :PAIS::text\n"
        " WHERE t.entrada = 1\n"
        "   AND (coalesce(t.permitir_todas_categorias, 1) = 1 OR EXISTS (\n"
        "        SELECT 1 FROM erp_fis.tipo_imposto_categoria_entrada c\n"
        "         WHERE c.tipo_imposto = t.tipo_imposto AND c.sequencial_categoria_entrada = :CATEGORIA))\n"
        "   AND NOT (t.tipo_imposto = ANY (CASE WHEN :FRETE <> 0 THEN ARRAY[1, 2] ELSE ARRAY[1, 2, 3, 4, 8, 11] END))\n"
        " ORDER BY t.tipo_imposto"));
    l->ParamByName(QStringLiteral("PAIS"))->SetAsInteger(h.FieldByName(QStringLiteral("CODIGO_PAIS"))->AsInteger());
    l->ParamByName(QStringLiteral("CATEGORIA"))->SetAsVariant(h.FieldByName(QStringLiteral("SEQUENCIAL_CATEGORIA_ENTRADA"))->Value());
    l->ParamByName(QStringLiteral("FRETE"))->SetAsInteger(h.FieldByName(QStringLiteral("EH_FRETE"))->AsInteger());
    F_PesquisaGlobal->ResultField = 1;
    F_PesquisaGlobal->WordSearch = false;
    const QVariant codigo = F_PesquisaGlobal->Open();
    if (codigo.isNull())
        return;
    TQuery &q = Editor->Q_Outra_Tributacao;
    if (q.State() != dsInsert && q.State() != dsEdit)
        q.Edit();
    q.FieldByName(QStringLiteral("CODIGO_TIPO_IMPOSTO"))->SetAsVariant(codigo);
    ImpostoExit(DBEdit_Imposto);
}

void TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo::b_retencaoClick(TObject *)
{
    if (!b_retencao->Enabled())
        return;
    if (isVisible() && DBEdit_Retencao->isEnabled())
        DBEdit_Retencao->SetFocus();
    TQuery &q = Editor->Q_Outra_Tributacao;
    TQuery *l = F_PesquisaGlobal->Query;
    l->SQL.SetText(QStringLiteral(
        "SELECT tri.codigo_retencao AS \"Código Retenção\", tri.descricao AS \"Descrição\"\n"
        "  FROM erp_fis.tipo_retencao_irrf tri\n"
        "  JOIN erp_fis.tipo_imposto_ret_permitido p ON p.id_tipo_retencao_irrf = tri.id_tipo_retencao_irrf\n"
        " WHERE p.tipo_imposto = :T ORDER BY tri.codigo_retencao"));
    l->ParamByName(QStringLiteral("T"))->SetAsInteger(q.FieldByName(QStringLiteral("CODIGO_TIPO_IMPOSTO"))->AsInteger());
    F_PesquisaGlobal->ResultField = 1;
    F_PesquisaGlobal->WordSearch = false;
    const QVariant codigo = F_PesquisaGlobal->Open();
    if (codigo.isNull())
        return;
    if (q.State() != dsInsert && q.State() != dsEdit)
        q.Edit();
    q.FieldByName(QStringLiteral("CODIGO_RETENCAO"))->SetAsVariant(codigo);
    RetencaoExit(DBEdit_Retencao);
}

void TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo::BaseExit(TObject *)
{
    SaiValor(QStringLiteral("BASE_CALCULO"), baseCalculo_New, baseCalculo_Old);
}

void TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo::AliquotaExit(TObject *)
{
    SaiValor(QStringLiteral("ALIQUOTA"), aliquota_New, aliquota_Old);
}

// Leaving the base or the rate: a changed value unticks the typed-value box and the tax value
// follows base x rate again.
void TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo::SaiValor(const QString &campo, double &novo, double &antigo)
{
    TQuery &q = Editor->Q_Outra_Tributacao;
    if (q.State() != dsInsert && q.State() != dsEdit)
        return;
    novo = q.FieldByName(campo)->AsFloat();
    if (novo != antigo && chkLiberadoImposto->Checked()) {
        chkLiberadoImposto->SetChecked(false);
        chkLiberadoImpostoClick(nullptr);
    }
    Editor->CalculaOutroImposto(chkLiberadoImposto->Checked());
    antigo = novo;
    AtualizaRetencaoDispensada();
}

void TF_Nota_Entrada_Detalhe_Outra_Tributacao_Novo::chkLiberadoImpostoClick(TObject *)
{
    TQuery &q = Editor->Q_Outra_Tributacao;
    const bool marcado = chkLiberadoImposto->Checked();
    if (q.State() == dsInsert || q.State() == dsEdit)
        q.FieldByName(QStringLiteral("LIBERADO_IMPOSTO_CREDITADO"))->SetAsInteger(marcado ? 1 : 0);
    DBEdit_Valor->SetReadOnly(!marcado);
    DBEdit_Valor->SetColor(marcado ? TColor(0xE1FFFF) : clBtnFace);
    if (marcado && isVisible() && DBEdit_Valor->isEnabled())
        DBEdit_Valor->SetFocus();
    else if (!marcado)
        Editor->CalculaOutroImposto(false);
}
