#include "U_Nota_Entrada_Detalhe_Item_Despesa_Novo.h"

#include "Buttons.h"
#include "ComCtrls.h"
#include "DBGrids.h"
#include "Dialogs.h"
#include "Exceptions.h"
#include "ExtCtrls.h"
#include "Format.h"
#include "Forms.h"
#include "StdCtrls.h"
#include "TDatabase.h"
#include "TField.h"
#include "U_ERP_Consultas.h"
#include "U_SQLFiltroPesquisa.h"
#include "U_SQLOrdenacao.h"

#include <QBoxLayout>

QPointer<TF_Nota_Entrada_Detalhe_Item_Despesa_Novo> F_Nota_Entrada_Detalhe_Item_Despesa_Novo;

namespace {

// The grid's columns: field and caption, in order (the search offers the captions).
struct ColunaDespesa {
    const char *campo, *titulo;
};
const ColunaDespesa kColunas[] = {
    {"SELECIONADO", "Selecionado"},       {"ID_CTE_VIAGEM", "Viagem"},
    {"ID_BEM", "Cód. Veiculo"},           {"DESCRICAO_BEM", "Descrição Veiculo"},
    {"CONTA_CONTABIL", "Conta"},          {"DESCRICAO_CONTA", "Descrição Conta"},
    {"CODIGO_OBJETO_CUSTO", "Cód. Obj. Custo"}, {"DESCRICAO_OBJ_CUSTO", "Descrição Objeto Custo"},
    {"DESPESA_VALOR", "Valor Despesa"},
};

// A number as typed: with the decimal comma or the point.
bool LeNumero(const QString &texto, double &numero)
{
    bool ok = false;
    numero = QLocale(QLocale::Portuguese, QLocale::Brazil).toDouble(texto, &ok);
    if (!ok)
        numero = texto.toDouble(&ok);
    return ok;
}

}  // namespace

TF_Nota_Entrada_Detalhe_Item_Despesa_Novo::TF_Nota_Entrada_Detalhe_Item_Despesa_Novo(QObject *AOwner, TQuery *item)
    : TF_EntryGrid2(AOwner), m_item(item)
{
    SetName(QStringLiteral("F_Nota_Entrada_Detalhe_Item_Despesa_Novo"));
    SetCaption(QStringLiteral("Distribuição Financiera de Despesa"));
    Q_ViagemDespesa.SetName(QStringLiteral("Q_ViagemDespesa"));
    m_sqlInicial = QStringLiteral(
        "SELECT /*PRG #1757*/ d.id_cte_viagem, d.id_cte_viagem_despesa, d.id_objeto_custo_item_entrada, d.quantidade, "
        "d.despesa_valor, d.id_bem, b.descricao AS descricao_bem, d.codigo_conta_contabil, c.conta AS conta_contabil, "
        "c.descricao AS descricao_conta, d.codigo_objeto_custo, o.descricao AS descricao_obj_custo, 0 AS selecionado "
        "FROM erp_fis.cte_viagem_despesa d LEFT JOIN erp_fis.bem b ON b.id_bem = d.id_bem "
        "LEFT JOIN erp_fis.conta_contabil c ON c.codigo_conta_contabil = d.codigo_conta_contabil AND c.codigo_empresa = "
        ":codigo_empresa LEFT JOIN erp_ger.objeto_custo o ON o.codigo_objeto_custo = d.codigo_objeto_custo "
        "WHERE d.codigo_fornecedor = :codigo_fornecedor AND d.id_objeto_custo_item_entrada IS NULL");
    Q_ViagemDespesa.SQL.SetText(QStringLiteral("SELECT * FROM (") + m_sqlInicial + QStringLiteral(") x ORDER BY id_cte_viagem, id_cte_viagem_despesa"));
    // The ticks live in the rows only.
    Q_ViagemDespesa.SetCachedUpdates(true);
    Q_ViagemDespesa.AfterOpen = [this](TDataSet *) {
        Q_ViagemDespesa.FieldByName(QStringLiteral("DESPESA_VALOR"))->SetDisplayFormat(QStringLiteral("0.00"));
    };
    ds_ViagemDespesa.SetDataSet(&Q_ViagemDespesa);
    Q_ViagemDespesa.AfterPost = [this](TDataSet *) {
        if (!m_andando)
            ds_ViagemDespesaUpdateData();
    };

    for (TControlBase *b : std::initializer_list<TControlBase *>{B_Novo, B_Altera, B_Exclui, B_Filtro, B_Print})
        b->SetVisible(false);
    btnGravar = new TSpeedButton(ToolBar1, QStringLiteral("btnGravar"), QStringLiteral("&Grava"));
    btnGravar->SetCaption(QStringLiteral("&Grava"));
    btnGravar->OnClick = [this](TObject *s) { btnGravarClick(s); };

    auto *pesquisa = new QHBoxLayout;
    ComboCampo = new TComboBox(this, QStringLiteral("ComboCampo"));
    ComboBox2 = new TComboBox(this, QStringLiteral("ComboBox2"));
    for (const char *o : {"Contendo", "Iniciado", "Finalizado", "=", "<", "<=", ">", ">=", "<>"})
        ComboBox2->Items->Add(QString::fromUtf8(o));
    edPesquisa = new TEdit(this, QStringLiteral("edPesquisa"));
    edPesquisa->setMinimumWidth(200);
    btnLocalizar = new TSpeedButton(this, QStringLiteral("btnLocalizar"));
    btnLocalizar->SetCaption(QStringLiteral("&Localizar"));
    pesquisa->addWidget(new TLabel(this, QString(), QStringLiteral("&Campo")));
    pesquisa->addWidget(ComboCampo);
    pesquisa->addWidget(new TLabel(this, QString(), QStringLiteral("&Operador")));
    pesquisa->addWidget(ComboBox2);
    pesquisa->addWidget(new TLabel(this, QString(), QStringLiteral("Co&nteúdo")));
    pesquisa->addWidget(edPesquisa, 1);
    pesquisa->addWidget(btnLocalizar);
    ClientLayout()->addLayout(pesquisa);

    cxGridDespesa = new TDBGrid(this, QStringLiteral("cxGridDespesa"));
    cxGridDespesa->SetDataSource(&ds_ViagemDespesa);
    for (const ColunaDespesa &c : kColunas) {
        TColumn *col = cxGridDespesa->AddColumn(QString::fromLatin1(c.campo), QString::fromUtf8(c.titulo));
        if (QLatin1String(c.campo) == QLatin1String("SELECIONADO")) {
            col->CheckBox = true;
            col->ValueChecked = QStringLiteral("1");
            col->ValueUnchecked = QStringLiteral("0");
        } else {
            col->ReadOnly = true;
        }
    }
    ClientLayout()->addWidget(cxGridDespesa, 1);
    Grid = cxGridDespesa;

    auto *rodape = new QHBoxLayout;
    rodape->addWidget(new TLabel(this, QString(), QStringLiteral("Total Selecionado:")));
    lblTotal = new TLabel(this, QStringLiteral("lblTotal"));
    rodape->addWidget(lblTotal);
    rodape->addStretch();
    auto botao = [&](TSpeedButton *&b, const char *nome, const char *dica) {
        b = new TSpeedButton(this, QString::fromLatin1(nome));
        b->SetCaption(QString::fromUtf8(dica));
        b->setToolTip(QString::fromUtf8(dica));
        rodape->addWidget(b);
    };
    botao(btnMarcarTodosImportar, "btnMarcarTodosImportar", "Selecionar Todos");
    botao(btnDesmarcarTodosImportar, "btnDesmarcarTodosImportar", "Desmarcar Todos");
    botao(btnInverterTodosImportar, "btnInverterTodosImportar", "Inverter Seleção");
    ClientLayout()->addLayout(rodape);

    edPesquisa->OnExit = [this](TObject *s) { edPesquisaExit(s); };
    btnLocalizar->OnClick = [this](TObject *s) { btnLocalizarClick(s); };
    btnMarcarTodosImportar->OnClick = [this](TObject *s) { btnMarcarTodosImportarClick(s); };
    btnDesmarcarTodosImportar->OnClick = [this](TObject *s) { btnDesmarcarTodosImportarClick(s); };
    btnInverterTodosImportar->OnClick = [this](TObject *s) { btnInverterTodosImportarClick(s); };
    resize(900, 460);
}

void TF_Nota_Entrada_Detalhe_Item_Despesa_Novo::FormCreate(TObject *Sender)
{
    TF_EntryGrid2::FormCreate(Sender);
    MainTable = &Q_ViagemDespesa;
}

void TF_Nota_Entrada_Detalhe_Item_Despesa_Novo::FormShow(TObject *Sender)
{
    TF_EntryGrid2::FormShow(Sender);
    ComboCampo->Items->Clear();
    for (const ColunaDespesa &c : kColunas)
        ComboCampo->Items->Add(QString::fromUtf8(c.titulo));
    ComboCampo->SetItemIndex(2);
    ComboBox2->SetItemIndex(0);
    lblTotal->SetCaption(FormatFloat(QStringLiteral(",0000000000.00"), 0));
}

void TF_Nota_Entrada_Detalhe_Item_Despesa_Novo::edPesquisaExit(TObject *Sender)
{
    if (!edPesquisa->Text().trimmed().isEmpty())
        btnLocalizarClick(Sender);
}

// The search: the chosen column against the typed value, always as a bound value; the column
// comes from the grid's own list.
void TF_Nota_Entrada_Detalhe_Item_Despesa_Novo::btnLocalizarClick(TObject *)
{
    TWaitCursor espera;
    const int k = ComboCampo->ItemIndex();
    const QString texto = edPesquisa->Text().trimmed();
    const QString ordem = QStringLiteral(") x ");
    QString condicao;
    QVariant valor;
    if (k >= 0 && k < int(std::size(kColunas)) && !texto.isEmpty()) {
        TField *campo = Q_ViagemDespesa.FindField(QString::fromLatin1(kColunas[k].campo));
        if (!campo)
            return;
        const QString operador = ComboBox2->Text();
        const bool like = OperadorLike(operador);
        double numero = 0;
        if (!campo->IsStringField() && !LeNumero(texto, numero)) {
            MessageDlg(QStringLiteral("Valor Inválido!"), mtError, {mbOK});
            Abort();
        }
        const TPredicadoPesquisa p = Predicado(operador, texto.toUpper(), QStringLiteral("PESQUISA"));
        // A number compared by = < > ... is compared as a number; LIKE compares the text forms.
        const bool comoNumero = !campo->IsStringField() && !like;
        condicao = (comoNumero ? IdentificadorCampo(campo) : ExpressaoColunaPesquisa(campo, TModoCaixa::Maiusculas, like)) +
                   QLatin1Char(' ') + p.texto;
        valor = comoNumero ? QVariant(numero) : QVariant(p.valor);
    }
    const QVariant empresa = Q_ViagemDespesa.ParamByName(QStringLiteral("codigo_empresa"))->Value();
    const QVariant fornecedor = Q_ViagemDespesa.ParamByName(QStringLiteral("codigo_fornecedor"))->Value();
    Q_ViagemDespesa.Close();
    Q_ViagemDespesa.SQL.SetText(QStringLiteral("SELECT * FROM (") + m_sqlInicial + ordem +
                                (condicao.isEmpty() ? QString() : QStringLiteral("WHERE ") + condicao) +
                                QStringLiteral(" ORDER BY id_cte_viagem, id_cte_viagem_despesa"));
    Q_ViagemDespesa.ParamByName(QStringLiteral("codigo_empresa"))->SetAsVariant(empresa);
    Q_ViagemDespesa.ParamByName(QStringLiteral("codigo_fornecedor"))->SetAsVariant(fornecedor);
    if (!condicao.isEmpty())
        Q_ViagemDespesa.ParamByName(QStringLiteral("PESQUISA"))->SetAsVariant(valor);
    Q_ViagemDespesa.Open();
    ds_ViagemDespesaUpdateData();
}

void TF_Nota_Entrada_Detalhe_Item_Despesa_Novo::Seleciona(int modo)
{
    if (!Q_ViagemDespesa.Active() || Q_ViagemDespesa.IsEmpty())
        return;
    const auto marca = Q_ViagemDespesa.GetBookmark();
    Q_ViagemDespesa.DisableControls();
    m_andando = true;
    auto devolve = [&] {
        m_andando = false;
        Q_ViagemDespesa.GotoBookmark(marca);
        Q_ViagemDespesa.EnableControls();
    };
    try {
        for (Q_ViagemDespesa.First(); !Q_ViagemDespesa.Eof(); Q_ViagemDespesa.Next()) {
            TField *s = Q_ViagemDespesa.FieldByName(QStringLiteral("SELECIONADO"));
            const int atual = s->AsInteger();
            const int novo = modo == 2 ? 1 - atual : modo;
            if (novo == atual)
                continue;
            Q_ViagemDespesa.Edit();
            s->SetAsInteger(novo);
            Q_ViagemDespesa.Post();
        }
    } catch (...) {
        devolve();
        throw;
    }
    devolve();
    ds_ViagemDespesaUpdateData();
}

void TF_Nota_Entrada_Detalhe_Item_Despesa_Novo::btnMarcarTodosImportarClick(TObject *) { Seleciona(1); }
void TF_Nota_Entrada_Detalhe_Item_Despesa_Novo::btnDesmarcarTodosImportarClick(TObject *) { Seleciona(0); }
void TF_Nota_Entrada_Detalhe_Item_Despesa_Novo::btnInverterTodosImportarClick(TObject *) { Seleciona(2); }

void TF_Nota_Entrada_Detalhe_Item_Despesa_Novo::ds_ViagemDespesaUpdateData()
{
    if (!Q_ViagemDespesa.Active())
        return;
    double total = 0;
    const auto marca = Q_ViagemDespesa.GetBookmark();
    Q_ViagemDespesa.DisableControls();
    for (Q_ViagemDespesa.First(); !Q_ViagemDespesa.Eof(); Q_ViagemDespesa.Next())
        if (Q_ViagemDespesa.FieldByName(QStringLiteral("SELECIONADO"))->AsInteger() == 1)
            total += Q_ViagemDespesa.FieldByName(QStringLiteral("DESPESA_VALOR"))->AsFloat();
    Q_ViagemDespesa.GotoBookmark(marca);
    Q_ViagemDespesa.EnableControls();
    lblTotal->SetCaption(FormatFloat(QStringLiteral(",00000000.00"), total));
}

// Each ticked expense becomes a distribution line of the item and takes its key; lines and links
// are written together or not at all.
void TF_Nota_Entrada_Detalhe_Item_Despesa_Novo::btnGravarClick(TObject *)
{
    auto fecha = [this] {
        m_andando = false;
        Q_ViagemDespesa.EnableControls();
        Close();
    };
    try {
        if (Q_ViagemDespesa.State() == dsEdit || Q_ViagemDespesa.State() == dsInsert)
            Q_ViagemDespesa.Post();
        Q_ViagemDespesa.DisableControls();
        m_andando = true;
        auto i = [&](const char *c) { return m_item->FieldByName(QString::fromLatin1(c))->AsVariant(); };
        TTransactionScope t(Q_ViagemDespesa.Database());
        for (Q_ViagemDespesa.First(); !Q_ViagemDespesa.Eof(); Q_ViagemDespesa.Next()) {
            auto d = [&](const char *c) { return Q_ViagemDespesa.FieldByName(QString::fromLatin1(c)); };
            if (d("SELECIONADO")->AsInteger() != 1)
                continue;
            const qint64 chave = ProximoSequencial(QStringLiteral("erp_mat.Sq_Objeto_Custo_Item_Entrada"));
            const QVariant empenho = RetornaCampo(QStringLiteral("erp_ger.empenho"), QStringLiteral("codigo_empenho"),
                                                  QStringLiteral("codigo_conta_contabil"), d("CODIGO_CONTA_CONTABIL")->AsVariant());
            TQuery ins;
            ins.SQL.SetText(QStringLiteral(
                "INSERT /*PRG #1757*/ INTO erp_mat.objeto_custo_item_entrada (id_objeto_custo_item_entrada, sequencial_nota_entrada, "
                "sequencial_item_entrada, codigo_material, codigo_almoxarifado, codigo_objeto_custo, codigo_empenho, valor, id_bem, "
                "quantidade_combustivel) VALUES (:ID, :NOTA, :ITEM, :MATERIAL, :ALMOXARIFADO, :OBJETO, :EMPENHO, :VALOR, :BEM, "
                ":QUANTIDADE)"));
            const std::pair<const char *, QVariant> valores[] = {
                {"ID", chave},
                {"NOTA", i("SEQUENCIAL_NOTA_ENTRADA")},
                {"ITEM", i("SEQUENCIAL_ITEM_ENTRADA")},
                {"MATERIAL", i("CODIGO_MATERIAL")},
                {"ALMOXARIFADO", i("CODIGO_ALMOXARIFADO")},
                {"OBJETO", d("CODIGO_OBJETO_CUSTO")->AsVariant()},
                {"EMPENHO", empenho},
                {"VALOR", d("DESPESA_VALOR")->AsVariant()},
                {"BEM", d("ID_BEM")->AsVariant()},
                {"QUANTIDADE", d("QUANTIDADE")->AsVariant()}};
            for (const auto &[p, v] : valores)
                ins.ParamByName(QString::fromLatin1(p))->SetAsVariant(v);
            ins.ExecSQL();
            TQuery liga;
            liga.SQL.SetText(QStringLiteral("UPDATE /*PRG #1757*/ erp_fis.cte_viagem_despesa d SET id_objeto_custo_item_entrada = :LINHA "
                                            "WHERE d.id_cte_viagem_despesa = :DESPESA"));
            liga.ParamByName(QStringLiteral("LINHA"))->SetAsLargeInt(chave);
            liga.ParamByName(QStringLiteral("DESPESA"))->SetAsLargeInt(d("ID_CTE_VIAGEM_DESPESA")->AsLargeInt());
            liga.ExecSQL();
            Q_ViagemDespesa.Edit();
            d("ID_OBJETO_CUSTO_ITEM_ENTRADA")->SetAsLargeInt(chave);
            Q_ViagemDespesa.Post();
        }
        t.Commit();
        Q_ViagemDespesa.CommitUpdates();
    } catch (...) {
        Q_ViagemDespesa.CancelUpdates();
        fecha();
        throw;
    }
    fecha();
}
