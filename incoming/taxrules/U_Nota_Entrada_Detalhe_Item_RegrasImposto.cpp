#include "U_Nota_Entrada_Detalhe_Item_RegrasImposto.h"

#include "Buttons.h"
#include "ExtCtrls.h"
#include "GradeVertical.h"
#include "StdCtrls.h"
#include "TField.h"

#include <QHBoxLayout>
#include <QVBoxLayout>

QPointer<TF_Nota_Entrada_Detalhe_Item_RegrasImposto> F_Nota_Entrada_Detalhe_Item_RegrasImposto;

namespace {

QString U(const char *utf8) { return QString::fromUtf8(utf8); }

const char *const kIcms = R"SQL(
SELECT /*PRG #1757*/ p.*, c.descricao AS descricao_categoria_entrada, cf.codigo_ncm, 0 AS selecionado,
       CASE p.natureza_estabelecimento WHEN 1 THEN 'Distribuidor' WHEN 2 THEN 'Fabricante'
            WHEN 3 THEN 'Operador Logístico' WHEN 4 THEN 'Importador' ELSE '' END AS descricao_natureza,
       CASE p.enquadramento_estabelecimento WHEN 1 THEN 'Consumidor' WHEN 2 THEN 'Simples Nacional'
            ELSE '' END AS descricao_enquadramento,
       CASE WHEN p.difal_forma_calculo = 'D' THEN 'Base Dupla (Por Dentro)' ELSE 'Base Única (Por Fora)'
            END AS descricao_difal_forma_calculo
  FROM erp_fis.parametro_imp_ent_icms p
  JOIN erp_mat.categoria_nota_entrada c ON c.sequencial_categoria_entrada = p.sequencial_categoria_entrada
  LEFT JOIN erp_fis.classificacao_fiscal cf ON cf.id_classificacao_fiscal = p.id_classificacao_fiscal
 WHERE p.id_parametro_imp_ent_icms = :id_parametro_imp_ent_icms)SQL";

// A supplier is found by its entity; of several suppliers of one entity the lowest code shows.
const char *const kIpi = R"SQL(
SELECT /*PRG #1757*/ p.*, c.descricao AS descricao_categoria_entrada, cf.codigo_ncm, f.razao_social, f.cgc,
       0 AS selecionado
  FROM erp_fis.parametro_imp_ent_ipi p
  JOIN erp_mat.categoria_nota_entrada c ON c.sequencial_categoria_entrada = p.sequencial_categoria_entrada
  LEFT JOIN erp_fis.classificacao_fiscal cf ON cf.id_classificacao_fiscal = p.id_classificacao_fiscal
  LEFT JOIN LATERAL (SELECT razao_social, cgc FROM erp_mat.fornecedor
                      WHERE id_entidade = p.id_entidade ORDER BY codigo_fornecedor LIMIT 1) f ON true
 WHERE p.id_parametro_imp_ent_ipi = :id_parametro_imp_ent_ipi)SQL";

const char *const kPisCofins = R"SQL(
SELECT /*PRG #1757*/ p.*, c.descricao AS descricao_categoria_entrada, cf.codigo_ncm, f.razao_social, f.cgc,
       0 AS selecionado,
       CASE p.enquadramento_estabelecimento WHEN 1 THEN 'Pessoa Jurídica' WHEN 2 THEN 'Pessoa Física'
            WHEN 3 THEN 'Consumidor Final' ELSE '' END AS descricao_enquadramento
  FROM erp_fis.parametro_imp_ent_piscofins p
  JOIN erp_mat.categoria_nota_entrada c ON c.sequencial_categoria_entrada = p.sequencial_categoria_entrada
  LEFT JOIN erp_fis.classificacao_fiscal cf ON cf.id_classificacao_fiscal = p.id_classificacao_fiscal
  LEFT JOIN LATERAL (SELECT razao_social, cgc FROM erp_mat.fornecedor
                      WHERE id_entidade = p.id_entidade ORDER BY codigo_fornecedor LIMIT 1) f ON true
 WHERE p.id_parametro_imp_ent_piscofins = :id_parametro_imp_ent_piscofins)SQL";

using Linhas = QList<QPair<QString, QString>>;

Linhas Auditoria()
{
    return {{U("Usuário Criação"), QStringLiteral("USUARIO_CRIACAO")},
            {U("Data Criação"), QStringLiteral("DATA_CRIACAO")},
            {U("Usuário Alteração"), QStringLiteral("USUARIO_ALTERACAO")},
            {U("Data Alteração"), QStringLiteral("DATA_ALTERACAO")}};
}

// Rates as "#,0.00", days as "dd/mm/yyyy hh:mm".
void Formata(TDataSet *d, std::initializer_list<const char *> taxas)
{
    for (const char *t : taxas)
        if (TField *f = d->FindField(QString::fromLatin1(t)))
            f->SetDisplayFormat(QStringLiteral("#,0.00"));
    for (const char *t : {"DATA_INICIAL", "DATA_FINAL", "DATA_CRIACAO", "DATA_ALTERACAO"})
        if (TField *f = d->FindField(QString::fromLatin1(t)))
            f->SetDisplayFormat(QStringLiteral("dd/mm/yyyy hh:mm"));
}

}  // namespace

TF_Nota_Entrada_Detalhe_Item_RegrasImposto::TF_Nota_Entrada_Detalhe_Item_RegrasImposto(QObject *AOwner)
    : TForm(AOwner)
{
    SetName(QStringLiteral("F_Nota_Entrada_Detalhe_Item_RegrasImposto"));
    SetCaption(QStringLiteral("Regras de Impostos de Entrada"));
    SetPosition(poScreenCenter);
    SetBorderIcons({biSystemMenu, biMaximize});
    resize(1008, 561);

    auto *raiz = new QVBoxLayout(this);
    raiz->setContentsMargins(0, 0, 0, 0);
    raiz->setSpacing(0);
    Panel_ToolBar = new TPanel(this, QStringLiteral("Panel_ToolBar"));
    Panel_ToolBar->SetColor(clWhite);
    auto *barra = new QHBoxLayout(Panel_ToolBar);
    barra->setContentsMargins(4, 2, 4, 2);
    B_Sair = new TSpeedButton(Panel_ToolBar, QStringLiteral("B_Sair"), QStringLiteral("&Sair"));
    B_Sair->SetHint(QStringLiteral("Fechar a janela"));
    B_Sair->OnClick = [this](TObject *) { SetModalResult(mrCancel); };
    barra->addWidget(B_Sair);
    barra->addStretch(1);
    raiz->addWidget(Panel_ToolBar);

    auto *grupos = new QHBoxLayout;
    grupos->setContentsMargins(4, 4, 4, 4);
    raiz->addLayout(grupos, 1);
    auto grupo = [&](TGroupBox *&g, TGradeVertical *&v, const char *nome, const char *grade,
                     const char *legenda, int esticar) {
        g = new TGroupBox(this, QString::fromLatin1(nome), QString::fromLatin1(legenda));
        auto *l = new QVBoxLayout(g);
        v = new TGradeVertical(g, QString::fromLatin1(grade));
        l->addWidget(v);
        grupos->addWidget(g, esticar);
    };
    grupo(gbICMS, vgICMS, "gbICMS", "vgICMS", " ICMS ", 0);
    grupo(gbIPI, vgIPI, "gbIPI", "vgIPI", " IPI ", 0);
    grupo(gbPISCOFINS, vgPISCOFINS, "gbPISCOFINS", "vgPISCOFINS", " PIS/COFINS ", 1);

    vgICMS->DefineLinhas(Linhas{
        {U("Código Regra"), QStringLiteral("ID_PARAMETRO_IMP_ENT_ICMS")},
        {U("Código Categoria"), QStringLiteral("SEQUENCIAL_CATEGORIA_ENTRADA")},
        {U("Categoria"), QStringLiteral("DESCRICAO_CATEGORIA_ENTRADA")},
        {U("UF Origem"), QStringLiteral("UF_ORIGEM")},
        {U("UF Destino"), QStringLiteral("UF_DESTINO")},
        {U("Natureza"), QStringLiteral("DESCRICAO_NATUREZA")},
        {U("Enquadramento"), QStringLiteral("DESCRICAO_ENQUADRAMENTO")},
        {U("NCM"), QStringLiteral("CODIGO_NCM")},
        {U("Data Inicial"), QStringLiteral("DATA_INICIAL")},
        {U("Data Final"), QStringLiteral("DATA_FINAL")},
        {U("CFOP"), QStringLiteral("CODIGO_NATUREZA_OPERACAO")},
        {U("CST"), QStringLiteral("CODIGO_SITUACAO_TRIBUTARIA")},
        {U("Alíquota"), QStringLiteral("ALIQUOTA")},
        {U("Redução"), QStringLiteral("ALIQUOTA_REDUCAO")},
        {U("ST Interna"), QStringLiteral("PERC_ST_INTERNO")},
        {U("ST MVA"), QStringLiteral("PERC_ST_MVA")},
        {U("ST Redução"), QStringLiteral("PERC_ST_REDUCAO")},
        {U("Alíquota Diferimento"), QStringLiteral("ALIQUOTA_DIFERIMENTO")}}
        + Auditoria()
        + Linhas{{U("Alíquota Origem"), QStringLiteral("ALIQUOTA_ORIGEM")},
                 {U("Alíq. ICMS Interno"), QStringLiteral("ALIQUOTA_ICMS_INTERNO")},
                 {U("Alíquota Diferencial"), QStringLiteral("ALIQUOTA_DIFERENCIAL")},
                 {U("Forma Cálculo"), QStringLiteral("DESCRICAO_DIFAL_FORMA_CALCULO")}});
    const Linhas fornecedor{{U("Fornecedor"), QStringLiteral("ID_ENTIDADE")},
                            {U("CNPJ"), QStringLiteral("CGC")},
                            {U("Razão Social"), QStringLiteral("RAZAO_SOCIAL")}};
    const Linhas categoria{{U("Código Categoria"), QStringLiteral("SEQUENCIAL_CATEGORIA_ENTRADA")},
                           {U("Categoria"), QStringLiteral("DESCRICAO_CATEGORIA_ENTRADA")}};
    const Linhas dias{{U("Data Inicial"), QStringLiteral("DATA_INICIAL")},
                      {U("Data Final"), QStringLiteral("DATA_FINAL")}};
    vgIPI->DefineLinhas(Linhas{{U("Código Regra"), QStringLiteral("ID_PARAMETRO_IMP_ENT_IPI")}} + categoria
                        + fornecedor + Linhas{{U("NCM"), QStringLiteral("CODIGO_NCM")}} + dias
                        + Linhas{{U("CST"), QStringLiteral("CODIGO_SITUACAO_TRIBUTARIA")},
                                 {U("Alíquota"), QStringLiteral("ALIQUOTA")}}
                        + Auditoria());
    vgPISCOFINS->DefineLinhas(
        Linhas{{U("Código Regra"), QStringLiteral("ID_PARAMETRO_IMP_ENT_PISCOFINS")}} + categoria + fornecedor
        + Linhas{{U("Enquadramento"), QStringLiteral("DESCRICAO_ENQUADRAMENTO")},
                 {U("NCM"), QStringLiteral("CODIGO_NCM")}}
        + dias
        + Linhas{{U("Base de Crédito"), QStringLiteral("CODIGO_BASE_CREDITO")},
                 {U("Tipo de Crédito"), QStringLiteral("CODIGO_TIPO_CREDITO")},
                 {U("CST"), QStringLiteral("CODIGO_SITUACAO_TRIBUTARIA")},
                 {U("Alíquota PIS"), QStringLiteral("ALIQUOTA_PIS")},
                 {U("Alíquota COFINS"), QStringLiteral("ALIQUOTA_COFINS")},
                 {U("Crédito Presumido"), QStringLiteral("CREDITO_PRESUMIDO")}}
        + Auditoria());

    Q_ICMS.SetName(QStringLiteral("Q_ICMS"));
    Q_ICMS.SQL.SetText(QString::fromUtf8(kIcms));
    Q_ICMS.AfterOpen = [](TDataSet *d) {
        Formata(d, {"ALIQUOTA", "ALIQUOTA_REDUCAO", "PERC_ST_INTERNO", "PERC_ST_MVA", "PERC_ST_REDUCAO",
                    "ALIQUOTA_DIFERIMENTO", "ALIQUOTA_DIFERENCIAL", "ALIQUOTA_ORIGEM", "ALIQUOTA_ICMS_INTERNO"});
    };
    Q_IPI.SetName(QStringLiteral("Q_IPI"));
    Q_IPI.SQL.SetText(QString::fromUtf8(kIpi));
    Q_IPI.AfterOpen = [](TDataSet *d) { Formata(d, {"ALIQUOTA"}); };
    Q_PISCOFINS.SetName(QStringLiteral("Q_PISCOFINS"));
    Q_PISCOFINS.SQL.SetText(QString::fromUtf8(kPisCofins));
    Q_PISCOFINS.AfterOpen = [](TDataSet *d) { Formata(d, {"ALIQUOTA_PIS", "ALIQUOTA_COFINS", "CREDITO_PRESUMIDO"}); };

    OnShow = [this](TObject *s) { FormShow(s); };
    FormResize();
}

void TF_Nota_Entrada_Detalhe_Item_RegrasImposto::ChamaTela(double ID_ParametroICMS, double ID_ParametroIPI,
                                                           double ID_ParametroPISCOFINS)
{
    vID_ParametroICMS = ID_ParametroICMS;
    vID_ParametroIPI = ID_ParametroIPI;
    vID_ParametroPISCOFINS = ID_ParametroPISCOFINS;
    ShowModal();
}

void TF_Nota_Entrada_Detalhe_Item_RegrasImposto::FormShow(TObject *)
{
    const struct {
        TQuery *q;
        const char *parametro;
        double id;
        TGradeVertical *grade;
    } regras[] = {
        {&Q_ICMS, "id_parametro_imp_ent_icms", vID_ParametroICMS, vgICMS},
        {&Q_IPI, "id_parametro_imp_ent_ipi", vID_ParametroIPI, vgIPI},
        {&Q_PISCOFINS, "id_parametro_imp_ent_piscofins", vID_ParametroPISCOFINS, vgPISCOFINS},
    };
    for (const auto &r : regras) {
        r.q->Close();
        r.q->ParamByName(QString::fromLatin1(r.parametro))->SetAsLargeInt(qint64(r.id));
        r.q->Open();
        r.grade->Carrega(r.q);
    }
}

void TF_Nota_Entrada_Detalhe_Item_RegrasImposto::resizeEvent(QResizeEvent *event)
{
    TForm::resizeEvent(event);
    FormResize();
}

void TF_Nota_Entrada_Detalhe_Item_RegrasImposto::FormResize()
{
    // ICMS and IPI a third of the width less 100 each; PIS/COFINS the rest.
    const int largura = (width() - 100) / 3;
    gbICMS->setFixedWidth(largura);
    gbIPI->setFixedWidth(largura);
}
