/*
 * Builds and feeds the comparison of an invoice's physical reception: a grid with one row per
 * material, a memo bound to the same row, and a second grid with the components of that material.
 * The constructor wires queries, data sources and widgets once. ConfiguraPorCategoria then decides
 * from the entry category whether the group shows and how its columns read, and Abre loads both
 * queries for the current invoice. Moving in the upper grid fires OnDataChange, which refilters
 * the already loaded components through filtraDetalhe without a new query.
 */
#include "RecepcaoFisicaEditor.h"

#include "DBCtrls.h"
#include "DBGrids.h"
#include "StdCtrls.h"
#include "TField.h"
#include "U_Nota_Entrada_Detalhe_Novo.h"
#include "U_Nota_Entrada_Novo.h"

#include <QBoxLayout>

#include <cmath>

namespace {

const char *kFormatoPeso = "#,###,###,##0.0000";
const char *kFormatoPesoSaida = "#,###,###,##0.000";
const char *kFormatoPecas = "#,###,###,##0.00";

// The column pairs of the comparison: band caption, pieces field, weight field.
struct Par {
    // The field names serve both to find the dataset field and to find the grid column, so they
    // must match the query's columns. The caption is a prefix to which " Pç", " Kg" or "
    // Quantidade" is added.
    const char *banda, *pecas, *peso;
};
// The order here is the order of the grid's column pairs. Each entry needs both fields in the
// result of Q_DivergenciaRecepcaoFisica, because AfterOpen and ConfiguraPorCategoria use them
// without a null check.
const Par kPares[] = {{"Nota Fiscal", "QTDE_NOTA", "PESO_NOTA"},
                      {"Recepção", "QTDE_RECEPCAO", "PESO_RECEPCAO"},
                      {"Refaturamento", "QTDE_REFATURAMENTO", "PESO_REFATURAMENTO"},
                      {"Ajus.Entrada(-)", "QTDE_AJUSTE_ENTRADA", "PESO_AJUSTE_ENTRADA"},
                      {"Ajus.Saída(+)", "QTDE_AJUSTE_SAIDA", "PESO_AJUSTE_SAIDA"},
                      {"NF Saída", "QTDE_SAIDA", "PESO_SAIDA"},
                      {"NF Compl.", "QTDE_NF_COMPLEMENTO", "PESO_NF_COMPLEMENTO"},
                      {"NF Dev.", "QTDE_NF_DEVOLUCAO", "PESO_NF_DEVOLUCAO"},
                      {"Diferença", "DIFERENCA_QTDE", "DIFERENCA_PESO"}};
// The pairs whose pieces a material reception hides and whose weight it calls the quantity.
const char *kParesMaterial[] = {"QTDE_NOTA", "QTDE_RECEPCAO", "QTDE_NF_COMPLEMENTO", "QTDE_NF_DEVOLUCAO", "DIFERENCA_QTDE"};

const TColor kFocoFundo = RGB(10, 36, 106);

}  // namespace

TRecepcaoFisicaEditor::TRecepcaoFisicaEditor(TF_Nota_Entrada_Detalhe_Novo *ed, QWidget *pai) : QObject(ed), m_ed(ed)
{
    // The group and the widgets inside it hang from the parent widget, while this object hangs
    // from the editor form. The two can therefore be destroyed in either order, which the
    // destructor has to cope with.
    gbRecepcaoFisica = new TGroupBox(pai, QStringLiteral("gbRecepcaoFisica"), QStringLiteral("Detalhes da Recepção Física"));
    auto *v = new QVBoxLayout(gbRecepcaoFisica);
    v->setContentsMargins(4, 2, 4, 2);
    v->setSpacing(2);
    Q_DivergenciaRecepcaoFisica.SetName(QStringLiteral("Q_DivergenciaRecepcaoFisica"));
    // The tolerance becomes right-aligned text with a decimal comma: 2.5 gives "2.50", then
    // "2,50%", padded on the left to nine characters. A null tolerance reads "0,00%".
    Q_DivergenciaRecepcaoFisica.SQL.SetText(QStringLiteral(
        "SELECT d.*, left(d.codigo_material || ' - ' || coalesce(d.descricao, ''), 255) AS produto,\n"
        "       lpad(replace(to_char(coalesce(d.tolerancia, 0), 'FM999999990.00'), '.', ',') || '%', 9) AS tolerancia_desc\n"
        "  FROM erp_mat.pkg_nota_entrada__ppl_divergencia_nota(:SEQUENCIAL_NOTA_ENTRADA) d\n"
        " ORDER BY d.codigo_material"));
    // The formats are set after each opening, on the fields of the result just opened.
    Q_DivergenciaRecepcaoFisica.AfterOpen = [](TDataSet *d) {
        for (const Par &p : kPares) {
            d->FieldByName(QString::fromLatin1(p.pecas))->SetDisplayFormat(QString::fromLatin1(kFormatoPecas));
            d->FieldByName(QString::fromLatin1(p.peso))
                ->SetDisplayFormat(QString::fromLatin1(QLatin1String(p.peso) == QLatin1String("PESO_SAIDA") ? kFormatoPesoSaida
                                                                                                          : kFormatoPeso));
        }
    };
    DS_DivergenciaRecepcaoFisica.SetDataSet(&Q_DivergenciaRecepcaoFisica);
    view_RecepcaoFisica = new TDBGrid(gbRecepcaoFisica, QStringLiteral("view_RecepcaoFisica"));
    view_RecepcaoFisica->SetDataSource(&DS_DivergenciaRecepcaoFisica);
    view_RecepcaoFisica->SetReadOnly(true);
    // The bands' captions lead their columns' titles.
    for (const auto &[campo, titulo] : std::initializer_list<std::pair<const char *, const char *>>{
             {"PRODUTO", "Produto"}, {"UNIDADE", "Produto Und"}, {"TOLERANCIA_DESC", "Produto Tolerância"},
             {"CODIGO_MATERIAL", "Produto Código"}})
        view_RecepcaoFisica->AddColumn(QString::fromLatin1(campo), QString::fromUtf8(titulo));
    // Captions hold accented letters and are decoded as UTF-8; field names are plain ASCII, so
    // Latin-1 is enough for them.
    for (const Par &p : kPares) {
        view_RecepcaoFisica->AddColumn(QString::fromLatin1(p.pecas), QString::fromUtf8(p.banda) + QStringLiteral(" Pç"));
        view_RecepcaoFisica->AddColumn(QString::fromLatin1(p.peso), QString::fromUtf8(p.banda) + QStringLiteral(" Kg"));
    }
    view_RecepcaoFisica->OnGetCellColors = [this](TObject *, int linha, TColumn *coluna, TColor &fundo, TColor &fonte) {
        if (!coluna || coluna->FieldName != QLatin1String("DIFERENCA_PESO"))
            return;
        // The focused row gets its own background and white text, and returns before the sign
        // test, so a negative difference is not red while its row is current.
        if (linha == view_RecepcaoFisica->Row()) {
            fundo = kFocoFundo;
            fonte = clWhite;
            return;
        }
        // The sign is taken after rounding to whole kilos: -0.4 rounds to zero and stays black,
        // while -0.5 rounds to -1 and turns red.
        fonte = std::round(view_RecepcaoFisica->ValueAt(linha, QStringLiteral("DIFERENCA_PESO")).toDouble()) < 0 ? clRed : clBlack;
    };
    v->addWidget(view_RecepcaoFisica, 2);
    auto *resolucao = new QHBoxLayout;
    resolucao->addWidget(new TLabel(gbRecepcaoFisica, QString(), QStringLiteral("Resolução da Divergência")));
    DBMemo_ComoResolver = new TDBMemo(gbRecepcaoFisica, QStringLiteral("DBMemo_ComoResolver"));
    DBMemo_ComoResolver->SetDataSource(&DS_DivergenciaRecepcaoFisica);
    DBMemo_ComoResolver->SetDataField(QStringLiteral("COMO_RESOLVER"));
    DBMemo_ComoResolver->SetReadOnly(true);
    DBMemo_ComoResolver->setMaximumHeight(44);
    resolucao->addWidget(DBMemo_ComoResolver, 1);
    v->addLayout(resolucao);

    Q_DivergenciaRecepcaoFisicaDet.SetName(QStringLiteral("Q_DivergenciaRecepcaoFisicaDet"));
    Q_DivergenciaRecepcaoFisicaDet.SQL.SetText(QStringLiteral(
        "SELECT * FROM erp_mat.recepcao_fisica_componentes(:SEQUENCIAL_NOTA_ENTRADA) ORDER BY material_pai, codigo_produto"));
    Q_DivergenciaRecepcaoFisicaDet.AfterOpen = [](TDataSet *d) {
        for (const char *c : {"QTDE_RECEPCAO", "QTDE_NF_COMPLEMENTO", "QTDE_NF_DEVOLUCAO", "QTDE_AJUSTE_ENTRADA", "QTDE_AJUSTE_SAIDA"})
            d->FieldByName(QString::fromLatin1(c))->SetDisplayFormat(QString::fromLatin1(kFormatoPecas));
        d->FieldByName(QStringLiteral("QTDE_REFATURAMENTO"))->SetDisplayFormat(QStringLiteral("#,###,###,##0"));
        for (const char *c : {"PESO_RECEPCAO", "PESO_REFATURAMENTO", "PESO_NF_COMPLEMENTO", "PESO_NF_DEVOLUCAO"})
            d->FieldByName(QString::fromLatin1(c))->SetDisplayFormat(QString::fromLatin1(kFormatoPesoSaida));
    };
    DS_DivergenciaRecepcaoFisicaDet.SetDataSet(&Q_DivergenciaRecepcaoFisicaDet);
    view_RecepcaoFisicaDet = new TDBGrid(gbRecepcaoFisica, QStringLiteral("view_RecepcaoFisicaDet"));
    view_RecepcaoFisicaDet->SetDataSource(&DS_DivergenciaRecepcaoFisicaDet);
    view_RecepcaoFisicaDet->SetReadOnly(true);
    for (const auto &[campo, titulo] : std::initializer_list<std::pair<const char *, const char *>>{
             {"CODIGO_PRODUTO", "Componente"}, {"DESCRICAO", "Descrição"}, {"UNIDADE", "Und"},
             {"QTDE_RECEPCAO", "Recepção Pç"}, {"PESO_RECEPCAO", "Recepção Kg"},
             {"QTDE_REFATURAMENTO", "Refaturamento Pç"}, {"PESO_REFATURAMENTO", "Refaturamento Kg"},
             {"QTDE_AJUSTE_ENTRADA", "Ajus.Entrada(-) Pç"}, {"QTDE_AJUSTE_SAIDA", "Ajus.Saída(+) Pç"},
             {"QTDE_NF_COMPLEMENTO", "NF Compl. Pç"}, {"PESO_NF_COMPLEMENTO", "NF Compl. Kg"},
             {"QTDE_NF_DEVOLUCAO", "NF Dev. Pç"}, {"PESO_NF_DEVOLUCAO", "NF Dev. Kg"}})
        view_RecepcaoFisicaDet->AddColumn(QString::fromLatin1(campo), QString::fromUtf8(titulo));
    v->addWidget(view_RecepcaoFisicaDet, 1);
    // These guarded pointers become null when a widget is destroyed first, which the plain public
    // pointers cannot tell.
    m_grade = view_RecepcaoFisica;
    m_gradeDet = view_RecepcaoFisicaDet;
    m_memo = DBMemo_ComoResolver;
    // The components follow the material of the current row.
    DS_DivergenciaRecepcaoFisica.OnDataChange = [this](TDataSource *, TField *campo) {
        if (!campo)
            filtraDetalhe();
    };
    // Hidden until ConfiguraPorCategoria finds a category that asks for the group.
    gbRecepcaoFisica->SetVisible(false);
}

TRecepcaoFisicaEditor::~TRecepcaoFisicaEditor()
{
    // The queries and data sources are members and die right after this body. The handler goes
    // first, so that detaching cannot call back into filtraDetalhe, and then the widgets still
    // alive are detached from them.
    DS_DivergenciaRecepcaoFisica.OnDataChange = nullptr;
    if (m_grade)
        m_grade->SetDataSource(nullptr);
    if (m_gradeDet)
        m_gradeDet->SetDataSource(nullptr);
    if (m_memo)
        m_memo->SetDataSource(nullptr);
}

void TRecepcaoFisicaEditor::ConfiguraPorCategoria()
{
    TQuery c;
    c.SQL.SetText(QStringLiteral(
        "SELECT coalesce(possui_recepcao_fisica, 0), coalesce(solicitar_boletim_ocorrencia, 0), coalesce(possui_recepcao_material, 0)\n"
        "  FROM erp_mat.categoria_nota_entrada WHERE sequencial_categoria_entrada = :C"));
    c.ParamByName(QStringLiteral("C"))
        ->SetAsVariant(m_ed->H("SEQUENCIAL_CATEGORIA_ENTRADA")->AsVariant());
    c.Open();
    // An invoice without a known category shows no group.
    if (c.IsEmpty()) {
        gbRecepcaoFisica->SetVisible(false);
        return;
    }
    const bool material = c.Fields[2]->AsInteger() == 1;
    // Any one of the three flags is enough. With 0, 0 and 1 the group shows and the columns take
    // their material form.
    gbRecepcaoFisica->SetVisible(c.Fields[0]->AsInteger() == 1 || c.Fields[1]->AsInteger() == 1 || material);
    // isVisibleTo asks whether the group itself is hidden, regardless of whether the tab around it
    // is on screen now.
    if (!gbRecepcaoFisica->isVisibleTo(gbRecepcaoFisica->parentWidget()))
        return;
    // Materials are received by quantity only.
    for (const Par &p : kPares) {
        // Only pairs listed in kParesMaterial change form; "Refaturamento", for one, keeps pieces
        // and kilos even for materials.
        const bool soQuantidade =
            material && std::find_if(std::begin(kParesMaterial), std::end(kParesMaterial), [&](const char *q) {
                            return QLatin1String(q) == QLatin1String(p.pecas);
                        }) != std::end(kParesMaterial);
        // Visibility and title are both written on every call, so going from a material category
        // to another brings back the pieces column and the " Kg" title.
        view_RecepcaoFisica->ColumnByFieldName(QString::fromLatin1(p.pecas))->SetVisible(!soQuantidade);
        view_RecepcaoFisica->ColumnByFieldName(QString::fromLatin1(p.peso))
            ->SetTitle(QString::fromUtf8(p.banda) + (soQuantidade ? QStringLiteral(" Quantidade") : QStringLiteral(" Kg")));
    }
    view_RecepcaoFisica->RefreshColumns();
}

void TRecepcaoFisicaEditor::Abre()
{
    const qint64 nota = m_ed->Chave();
    // The components are opened before the comparison, so that a row change raised by opening the
    // comparison finds them active and can filter them.
    Q_DivergenciaRecepcaoFisicaDet.Close();
    Q_DivergenciaRecepcaoFisicaDet.ParamByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->SetAsLargeInt(nota);
    Q_DivergenciaRecepcaoFisicaDet.Open();
    Q_DivergenciaRecepcaoFisica.Close();
    Q_DivergenciaRecepcaoFisica.ParamByName(QStringLiteral("SEQUENCIAL_NOTA_ENTRADA"))->SetAsLargeInt(nota);
    Q_DivergenciaRecepcaoFisica.Open();
    view_RecepcaoFisicaDet->SetVisible(m_ed->existemItensCompostos());
    // Called explicitly so the filter is also right when the comparison comes back empty.
    filtraDetalhe();
}

void TRecepcaoFisicaEditor::filtraDetalhe()
{
    if (!Q_DivergenciaRecepcaoFisicaDet.Active())
        return;
    // Without a current material the filter asks for parent -1 instead of being switched off,
    // since an unfiltered grid would list the components of every material.
    const bool linha = Q_DivergenciaRecepcaoFisica.Active() && !Q_DivergenciaRecepcaoFisica.IsEmpty();
    Q_DivergenciaRecepcaoFisicaDet.SetFilter(
        linha ? QStringLiteral("MATERIAL_PAI = %1").arg(Q_DivergenciaRecepcaoFisica.FieldByName(QStringLiteral("CODIGO_MATERIAL"))->AsLargeInt())
              : QStringLiteral("MATERIAL_PAI = -1"));
    Q_DivergenciaRecepcaoFisicaDet.SetFiltered(true);
}
