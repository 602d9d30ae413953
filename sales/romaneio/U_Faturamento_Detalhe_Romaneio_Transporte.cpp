// The transport data of the closing form that complete the general-data panels (trailer plates,
// certificate and loading numbers, ship and inspection seals, plate masks by state) and the tab
// "Transporte" with the toll vouchers and the freight payments of the load list's transport
// documents, shown for carriers that generate the MDF-e automatically.
#include "U_Faturamento_Detalhe_Romaneio.h"

#include "Buttons.h"
#include "ComCtrls.h"
#include "DBCtrls.h"
#include "DBGrids.h"
#include "ExtCtrls.h"
#include "Handlers.h"
#include "StdCtrls.h"
#include "TDataSource.h"
#include "TField.h"
#include "TQuery.h"
#include "U_FaturamentoPublico.h"
#include "U_Faturamento_Detalhe_RomaneioPagamentoFrete.h"
#include "U_Faturamento_Detalhe_RomaneioValePedagio.h"
#include "U_ProdutoPredominante.h"
#include "U_TransporteRomaneio.h"
#include "Dialogs.h"
#include "Exceptions.h"
#include "Strings.h"

#include <QBoxLayout>
#include <QGridLayout>

using romaneio::F_Faturamento;

namespace {
QString U(const char *utf8) { return QString::fromUtf8(utf8); }

// Qt's mask characters for the plate masks ("l" a letter, "9" a digit, "a" a letter or digit,
// each optional), letters shown in upper case.
QString MascaraQt(const QString &mascara)
{
    // The leading ">" puts every letter typed after it in upper case. The result is built in a
    // second string, so a converted "a" is not read again as a mask letter: "lll-9999" becomes
    // ">aaa-0000".
    QString qt = QStringLiteral(">");
    for (QChar c : mascara) {
        // The same letter means different things on the two sides, so each source character is
        // mapped exactly once. In Qt "9" would demand a digit while "0" lets it be missing.
        // Characters without a mapping, such as the hyphen, pass through as literals.
        if (c == QLatin1Char('l'))
            qt += QLatin1Char('a');
        else if (c == QLatin1Char('9'))
            qt += QLatin1Char('0');
        else if (c == QLatin1Char('a'))
            qt += QLatin1Char('n');
        else
            qt += c;
    }
    return qt;
}
}  // namespace

// Defined here, where the headers of the toll voucher and freight payment classes are included, so
// that the smart pointers to them are destroyed with complete types.
TF_Faturamento_Detalhe_Romaneio::~TF_Faturamento_Detalhe_Romaneio() = default;

// Builds the controls once and leaves the tab hidden; AtualizaAbaTransporte later decides whether
// it shows and loads its data. The panels, cmbUF and PageControl1 must exist before this runs, and
// AtualizaAbaTransporte must not run before it, since it uses the tab, the query and the two
// helper objects created here.
void TF_Faturamento_Detalhe_Romaneio::CriaAbaTransporte()
{
    // Without the desk form the source is null, and the edits are created but bound to no row.
    TDataSource *ds = F_Faturamento() ? F_Faturamento()->DS_Romaneio : nullptr;
    // Creates a label and a bound edit in one of the existing panels. The optional last argument
    // hands the label back to callers that need to keep it.
    auto edita = [&](QWidget *pai, const char *nome, const char *campo, const QString &rotulo, TLabel **rot = nullptr) {
        auto *l = new TLabel(pai, QStringLiteral("lbl%1").arg(QLatin1String(nome)), rotulo);
        if (rot)
            *rot = l;
        auto *e = new TDBEdit(pai, QLatin1String(nome));
        e->SetDataSource(ds);
        e->SetDataField(QLatin1String(campo));
        // The bound controls made for input in this method all carry this tag; the read-only
        // product description does not.
        e->Tag = 99;
        // Label and edit are placed only when the panel has a box layout. With another kind of
        // layout, or none, they exist as children of the panel but nothing positions them.
        if (auto *lay = qobject_cast<QBoxLayout *>(pai->layout())) {
            lay->addWidget(l);
            lay->addWidget(e);
        }
        return e;
    };
    DBEdit17 = edita(pnlPlacaVeiculo, "DBEdit17", "PLACA_CARRETA", QStringLiteral("Placa 1a. Carreta"));
    DBEdit18 = edita(pnlPlacaVeiculo, "DBEdit18", "PLACA_CARRETA2", QStringLiteral("Placa 2a. Carreta"));
    DBEdit3 = edita(Panel2, "DBEdit3", "NUMERO_CERTIFICADO", U("Número Certificado"));
    DBEditCarregamento = edita(Panel2, "DBEditCarregamento", "CARREGAMENTO", QStringLiteral("Carregamento"), &LabelCarregamento);
    // The helper named this label "lblDBEditCarregamento"; the name is replaced so that a lookup
    // by object name finds it under the member's name.
    LabelCarregamento->setObjectName(QStringLiteral("LabelCarregamento"));
    dbEdtLacreNavio = edita(Panel5, "dbEdtLacreNavio", "LACRE_NAVIO", QStringLiteral("Lacre Navio"));
    dbEdtLacreInsp = edita(Panel5, "dbEdtLacreInsp", "LACRE_INSPECAO", U("Lacre Inspeção"));
    // The plate mask depends on the state, so it is worked out again when the state combo is left.
    cmbUF->OnExit = Handler(this, &TF_Faturamento_Detalhe_Romaneio::cmbUFExit);

    tbsTransporte = new TTabSheet(PageControl1, QStringLiteral("tbsTransporte"), QStringLiteral("Transporte"));
    auto *lt = new QVBoxLayout(tbsTransporte);
    PageControl3 = new TPageControl(tbsTransporte, QStringLiteral("PageControl3"));
    lt->addWidget(PageControl3, 1);
    // Makes a page with a row of buttons above a grid and stores the new objects through the
    // pointers it is given; a null painel means the caller does not need the panel. Its captures
    // are by reference, so it must not outlive this method.
    auto pagina = [&](const char *nome, const QString &titulo, TDBGrid **grade, TPanel **painel,
                      std::initializer_list<std::pair<TSpeedButton **, std::pair<const char *, const char *>>> botoes) {
        auto *t = new TTabSheet(PageControl3, QLatin1String(nome), titulo);
        auto *l = new QVBoxLayout(t);
        auto *p = new TPanel(t, QStringLiteral("pnl%1").arg(QLatin1String(nome)));
        if (painel)
            *painel = p;
        auto *lb = new QHBoxLayout(p);
        // Each entry pairs the member that receives the button with the button's name and caption,
        // and the buttons stand in the order of the list.
        for (const auto &[b, def] : botoes) {
            *b = new TSpeedButton(p, QLatin1String(def.first), QString::fromUtf8(def.second));
            lb->addWidget(*b);
        }
        lb->addStretch(1);
        l->addWidget(p);
        *grade = new TDBGrid(t, QStringLiteral("grd%1").arg(QLatin1String(nome)));
        (*grade)->SetReadOnly(true);
        l->addWidget(*grade, 1);
        return t;
    };
    // Predominant product of the MDF-e with its NCM and GTIN, cargo type and the trip's postal codes.
    TBS_ProdPredominante = new TTabSheet(PageControl3, QStringLiteral("TBS_ProdPredominante"), QStringLiteral("Produto Predominante"));
    {
        auto *g = new QGridLayout(TBS_ProdPredominante);
        // Only prepared here; AtualizaAbaTransporte opens it each time the tab is shown.
        Q_TipoCarga = new TQuery(QStringLiteral("Q_TipoCarga"));
        Q_TipoCarga->SQL.SetText(QStringLiteral(
            "SELECT codigo, descricao, codigo || ' - ' || descricao AS codigo_descricao"
            "  FROM erp_fis.v_tipo_carga ORDER BY codigo"));
        g->addWidget(new TLabel(TBS_ProdPredominante, QStringLiteral("lblTipoCarga"), QStringLiteral("Tipo Carga")), 0, 0);
        DBLCB_TipoCarga = new TDBLookupComboBox(TBS_ProdPredominante, QStringLiteral("DBLCB_TipoCarga"));
        DBLCB_TipoCarga->SetListSource(new TDataSource(Q_TipoCarga));
        // The code is the value stored in TIPO_CARGA, while the list shows code and description
        // joined by the query, such as "1 - text".
        DBLCB_TipoCarga->SetKeyField(QStringLiteral("CODIGO"));
        DBLCB_TipoCarga->SetListField(QStringLiteral("CODIGO_DESCRICAO"));
        DBLCB_TipoCarga->SetDataSource(ds);
        DBLCB_TipoCarga->SetDataField(QStringLiteral("TIPO_CARGA"));
        DBLCB_TipoCarga->Tag = 99;
        g->addWidget(DBLCB_TipoCarga, 0, 1, 1, 3);
        // Lays out one grid row: label in column 0, bound edit in column 1 and search button in
        // column 2. The edit is returned and the button comes back through the pointer.
        auto campo = [&](int linha, const char *nome, const char *dataField, const QString &rotulo, TSpeedButton **botao,
                         const char *nomeBotao) {
            g->addWidget(new TLabel(TBS_ProdPredominante, QStringLiteral("lbl%1").arg(QLatin1String(nome)), rotulo), linha, 0);
            auto *e = new TDBEdit(TBS_ProdPredominante, QLatin1String(nome));
            e->SetDataSource(ds);
            e->SetDataField(QLatin1String(dataField));
            e->Tag = 99;
            g->addWidget(e, linha, 1);
            *botao = new TSpeedButton(TBS_ProdPredominante, QLatin1String(nomeBotao), QStringLiteral("..."));
            g->addWidget(*botao, linha, 2);
            return e;
        };
        DBEProdPredominante = campo(1, "DBEProdPredominante", "CODIGO_PRODUTO", QStringLiteral("Produto Predominante"),
                                    &B_ProdPredominante, "B_ProdPredominante");
        // The description sits beside the product code and cannot be typed; it shows whatever the
        // row holds in DESC_PRODUTO.
        DBEDescProdPredominante = new TDBEdit(TBS_ProdPredominante, QStringLiteral("DBEDescProdPredominante"));
        DBEDescProdPredominante->SetDataSource(ds);
        DBEDescProdPredominante->SetDataField(QStringLiteral("DESC_PRODUTO"));
        DBEDescProdPredominante->SetReadOnly(true);
        g->addWidget(DBEDescProdPredominante, 1, 3);
        g->addWidget(new TLabel(TBS_ProdPredominante, QStringLiteral("lblNCM"), QStringLiteral("NCM:")), 2, 0);
        // NCM and GTIN are plain labels without a data field, so they do not follow the row by
        // themselves. AtualizaRotulosProduto and the two product handlers must set them.
        LBL_NCM = new TLabel(TBS_ProdPredominante, QStringLiteral("LBL_NCM"), QStringLiteral("-"));
        g->addWidget(LBL_NCM, 2, 1);
        g->addWidget(new TLabel(TBS_ProdPredominante, QStringLiteral("lblGTIN"), QStringLiteral("GTIN:")), 3, 0);
        LBL_GTIN = new TLabel(TBS_ProdPredominante, QStringLiteral("LBL_GTIN"), QString());
        g->addWidget(LBL_GTIN, 3, 1);
        DBE_CEPInicial = campo(4, "DBE_CEPInicial", "CEP_INICIAL", QStringLiteral("CEP Inicial"), &B_CEPInicial, "B_CEPInicial");
        DBE_CEPFinal = campo(5, "DBE_CEPFinal", "CEP_FINAL", QStringLiteral("CEP Final"), &B_CEPFinal, "B_CEPFinal");
        // The empty row 6 takes the spare height, which keeps rows 0 to 5 together at the top.
        g->setRowStretch(6, 1);
        // Typing and searching are two ways to the same fields: leaving an edit validates what was
        // typed, and the "..." button opens the search for it.
        DBEProdPredominante->OnExit = Handler(this, &TF_Faturamento_Detalhe_Romaneio::DBEProdPredominanteExit);
        DBE_CEPInicial->OnExit = Handler(this, &TF_Faturamento_Detalhe_Romaneio::DBE_CEPInicialExit);
        DBE_CEPFinal->OnExit = Handler(this, &TF_Faturamento_Detalhe_Romaneio::DBE_CEPFinalExit);
        B_ProdPredominante->OnClick = Handler(this, &TF_Faturamento_Detalhe_Romaneio::B_ProdPredominanteClick);
        B_CEPInicial->OnClick = Handler(this, &TF_Faturamento_Detalhe_Romaneio::B_CEPInicialClick);
        B_CEPFinal->OnClick = Handler(this, &TF_Faturamento_Detalhe_Romaneio::B_CEPFinalClick);
    }
    tbsValePedagio = pagina("tbsValePedagio", U("Vale Pedágio"), &grdValePedagio, nullptr,
                            {{&btnInserirValePedagio, {"btnInserirValePedagio", "Inclui"}},
                             {&btnAlterarValePedagio, {"btnAlterarValePedagio", "Altera"}},
                             {&btnExcluirValePedagio, {"btnExcluirValePedagio", "Exclui"}}});
    tbsPagamentoFrete = pagina("tbsPagamentoFrete", QStringLiteral("Pagamento Frete"), &CXG_PagamentoFrete, &PNL_PagFreteBotoes,
                               {{&B_AddPagFrete, {"B_AddPagFrete", "Adiciona"}}, {&B_ModPagFrete, {"B_ModPagFrete", "Modifica"}},
                                {&B_ExcluiPagFrete, {"B_ExcluiPagFrete", "Exclui"}}});
    // The page helper derives names from the page, here "grdtbsPagamentoFrete" and
    // "pnltbsPagamentoFrete"; grid and panel get their member names back.
    CXG_PagamentoFrete->setObjectName(QStringLiteral("CXG_PagamentoFrete"));
    PNL_PagFreteBotoes->setObjectName(QStringLiteral("PNL_PagFreteBotoes"));

    // The helper object supplies the grid's data source, so it has to be created before the grid
    // is bound. The rows come only with Abre.
    ValesPedagio = std::make_unique<romaneio::ValePedagioRomaneio>();
    grdValePedagio->SetDataSource(ValesPedagio->DS_CteValePedagio);
    grdValePedagio->AddColumn(QStringLiteral("FORNECEDOR_CNPJ"), QStringLiteral("CNPJ Fornecedor"));
    grdValePedagio->AddColumn(QStringLiteral("NUM_COMPROVANTE"), U("Número Comprovante"));
    grdValePedagio->AddColumn(QStringLiteral("RESPONSAVEL_CNPJ"), QStringLiteral("CNPJ Responsável pelo Pagamento"));
    grdValePedagio->AddColumn(QStringLiteral("VALOR"), U("Valor Vale Pedágio"));
    // Runs before a voucher is included; if it throws, Inclui is not reached. Changing and
    // deleting go straight to the helper object.
    auto salvaAntes = [this] { GravaEEdita(); };
    btnInserirValePedagio->OnClick = [this, salvaAntes](TObject *) {
        salvaAntes();
        ValesPedagio->Inclui(this);
    };
    btnAlterarValePedagio->OnClick = [this](TObject *) { ValesPedagio->Altera(this); };
    grdValePedagio->OnDblClick = [this](TObject *) { ValesPedagio->Altera(this); };
    btnExcluirValePedagio->OnClick = [this](TObject *) { ValesPedagio->Exclui(this); };

    PagamentosFrete = std::make_unique<romaneio::PagamentoFreteRomaneio>();
    CXG_PagamentoFrete->SetDataSource(PagamentosFrete->DS_PagamentoFrete);
    CXG_PagamentoFrete->AddColumn(QStringLiteral("FANTASIA"), U("Responsável Pagamento"));
    CXG_PagamentoFrete->AddColumn(QStringLiteral("DESC_PAGAMENTO"), QStringLiteral("Tipo Pagamento"));
    CXG_PagamentoFrete->AddColumn(QStringLiteral("VALOR_TOTAL_FRETE"), QStringLiteral("Valor Frete"));
    B_AddPagFrete->OnClick = Handler(this, &TF_Faturamento_Detalhe_Romaneio::B_AddPagFreteClick);
    B_ModPagFrete->OnClick = Handler(this, &TF_Faturamento_Detalhe_Romaneio::B_ModPagFreteClick);
    CXG_PagamentoFrete->OnDblClick = Handler(this, &TF_Faturamento_Detalhe_Romaneio::B_ModPagFreteClick);
    B_ExcluiPagFrete->OnClick = Handler(this, &TF_Faturamento_Detalhe_Romaneio::B_ExcluiPagFreteClick);
    // The handler already on the query is captured before being replaced and is called first, so
    // its work is kept. The buttons are then set from the new result: with no payments, changing
    // and deleting are disabled. They follow only an opening of the query, so it must be reopened
    // after payments are added or removed.
    PagamentosFrete->Q_PagamentoFrete->AfterOpen = [this, formato = PagamentosFrete->Q_PagamentoFrete->AfterOpen](TDataSet *d) {
        if (formato)
            formato(d);
        B_ModPagFrete->SetEnabled(!d->IsEmpty());
        B_ExcluiPagFrete->SetEnabled(!d->IsEmpty());
    };
    tbsTransporte->SetTabVisible(false);
}

// True when the load list's carrier has both MDF-e flags at 1, or when a carrier registered with
// the CNPJ of the company has them. A null flag counts as 0. For example, a carrier with flags 1
// and null fails the first test, but the answer is still true if the company's own carrier record
// has 1 and 1.
bool TF_Faturamento_Detalhe_Romaneio::TransportadoraGeraMDFe(qint64 empresa, qint64 transportadora)
{
    TQuery q;
    // Both tests are scalar subqueries inside coalesce, so the query returns one row with 0 or 1
    // in each column and needs no check for an empty result. LIMIT 1 is needed in the second
    // because several carriers may share a CNPJ, and a scalar subquery with two rows would fail.
    q.SQL.SetText(QStringLiteral(
        "SELECT coalesce((SELECT 1 FROM erp_ven.transportadora t WHERE t.sequencial_transportadora = :T"
        "   AND coalesce(t.mdfe_gerar, 0) = 1 AND coalesce(t.gera_mdfe_automatico, 0) = 1), 0) AS propria,"
        " coalesce((SELECT 1 FROM erp_ven.transportadora t JOIN erp_fis.empresa e ON e.cnpj = t.cgc"
        "   WHERE e.codigo_empresa = :E AND :E > 0 AND coalesce(t.mdfe_gerar, 0) = 1 AND coalesce(t.gera_mdfe_automatico, 0) = 1"
        "   LIMIT 1), 0) AS empresa"));
    q.ParamByName(QStringLiteral("T"))->SetAsLargeInt(transportadora);
    q.ParamByName(QStringLiteral("E"))->SetAsLargeInt(empresa);
    q.Open();
    return q.FieldByName(QStringLiteral("PROPRIA"))->AsInteger() == 1 || q.FieldByName(QStringLiteral("EMPRESA"))->AsInteger() == 1;
}

// Call it again whenever the carrier, the company or the current load list changes, because the
// visibility and the lists are worked out only here.
void TF_Faturamento_Detalhe_Romaneio::AtualizaAbaTransporte()
{
    // A null carrier hides the tab without running the query. A null company turns into 0, which
    // the query excludes with ":E > 0".
    const QVariant transportadora = CampoLinha(QStringLiteral("SEQUENCIAL_TRANSPORTADORA"));
    const bool visivel = !transportadora.isNull()
                         && TransportadoraGeraMDFe(CampoLinha(QStringLiteral("CODIGO_EMPRESA")).toLongLong(), transportadora.toLongLong());
    tbsTransporte->SetTabVisible(visivel);
    if (visivel) {
        PageControl1->SetVisible(true);
        // Index 0 is the predominant product page, the first one created in CriaAbaTransporte.
        PageControl3->SetActivePageIndex(0);
        ValesPedagio->Abre(SequencialRomaneio());
        PagamentosFrete->Abre(SequencialRomaneio());
        // Closed and opened again so that the cargo types are read afresh.
        if (Q_TipoCarga->Active())
            Q_TipoCarga->Close();
        Q_TipoCarga->Open();
        // The row can take values only while it is being edited or inserted, so in browse state it
        // is just displayed.
        if (Linha() && (Linha()->State() == dsEdit || Linha()->State() == dsInsert))
            romaneio::PreencheDadosTransporte(Linha(), Q_Parametros);
        // Comes after PreencheDadosTransporte, so the labels are looked up for the product code
        // the row holds by then.
        AtualizaRotulosProduto();
    }
}

namespace {
// Company of the desk's query, or 0 when the desk form is missing or its query is closed or empty.
int EmpresaDesk()
{
    TQuery *empresa = F_Faturamento() ? F_Faturamento()->Q_Empresa : nullptr;
    return empresa && empresa->Active() && !empresa->IsEmpty() ? empresa->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsInteger() : 0;
}

// A refusal of the transport page: the message, then the focus stays in the edit.
void RecusaTransporte(const QString &mensagem)
{
    // The validation and search functions return an empty text when there is nothing to refuse.
    if (mensagem.isEmpty())
        return;
    MessageDlg(mensagem, mtError, {mbOK});
    // Abort leaves by exception, so nothing after a refusal runs in the calling handler. The
    // callers therefore update their labels first.
    Abort();
}
}  // namespace

// Only looks up the two captions and writes nothing to the row, so unlike the exit handler it also
// works in browse state.
void TF_Faturamento_Detalhe_Romaneio::AtualizaRotulosProduto()
{
    const QString codigo = Linha() ? Trim(Linha()->FieldByName(QStringLiteral("CODIGO_PRODUTO"))->AsString()) : QString();
    if (codigo.isEmpty())
        return;
    LBL_NCM->SetCaption(romaneio::RetornaNCMProduto(codigo));
    LBL_GTIN->SetCaption(romaneio::RetornaGTINProduto(codigo, EmpresaDesk()));
}

void TF_Faturamento_Detalhe_Romaneio::DBEProdPredominanteExit(TObject *)
{
    if (!Linha() || (Linha()->State() != dsEdit && Linha()->State() != dsInsert))
        return;
    // The current captions go in as starting values, so a value the validation does not change
    // stays on screen.
    QString ncm = LBL_NCM->Caption(), gtin = LBL_GTIN->Caption();
    const QString erro = romaneio::ValidaProdutoPredominante(Linha(), EmpresaDesk(), &ncm, &gtin);
    LBL_NCM->SetCaption(ncm);
    LBL_GTIN->SetCaption(gtin);
    RecusaTransporte(erro);
}

void TF_Faturamento_Detalhe_Romaneio::B_ProdPredominanteClick(TObject *)
{
    if (!Linha() || (Linha()->State() != dsEdit && Linha()->State() != dsInsert))
        return;
    // The focus moves to the edit first, so that after a refusal the user is already in the field
    // to be corrected.
    DBEProdPredominante->SetFocus();
    QString ncm = LBL_NCM->Caption(), gtin = LBL_GTIN->Caption();
    const QString erro = romaneio::PesquisaProdutoPredominante(Linha(), EmpresaDesk(), &ncm, &gtin);
    LBL_NCM->SetCaption(ncm);
    LBL_GTIN->SetCaption(gtin);
    RecusaTransporte(erro);
}

// Outside edit and insert nothing is checked, so moving through the page while browsing gives no
// messages.
void TF_Faturamento_Detalhe_Romaneio::DBE_CEPInicialExit(TObject *)
{
    if (Linha() && (Linha()->State() == dsEdit || Linha()->State() == dsInsert))
        RecusaTransporte(romaneio::ValidaCEPRomaneio(Linha(), QStringLiteral("CEP_INICIAL")));
}

void TF_Faturamento_Detalhe_Romaneio::DBE_CEPFinalExit(TObject *)
{
    if (Linha() && (Linha()->State() == dsEdit || Linha()->State() == dsInsert))
        RecusaTransporte(romaneio::ValidaCEPRomaneio(Linha(), QStringLiteral("CEP_FINAL")));
}

void TF_Faturamento_Detalhe_Romaneio::B_CEPInicialClick(TObject *)
{
    if (!Linha() || (Linha()->State() != dsEdit && Linha()->State() != dsInsert))
        return;
    DBE_CEPInicial->SetFocus();
    RecusaTransporte(romaneio::PesquisaCEPRomaneio(Linha(), QStringLiteral("CEP_INICIAL")));
}

void TF_Faturamento_Detalhe_Romaneio::B_CEPFinalClick(TObject *)
{
    if (!Linha() || (Linha()->State() != dsEdit && Linha()->State() != dsInsert))
        return;
    DBE_CEPFinal->SetFocus();
    RecusaTransporte(romaneio::PesquisaCEPRomaneio(Linha(), QStringLiteral("CEP_FINAL")));
}

void TF_Faturamento_Detalhe_Romaneio::B_AddPagFreteClick(TObject *)
{
    if (!B_AddPagFrete->Enabled())
        return;
    // Same order as for the toll vouchers: GravaEEdita first, then the new payment.
    GravaEEdita();
    PagamentosFrete->Inclui(this);
}

// Also serves the double click on the grid, which is possible without any row. The button's state,
// set when the query opens, then stops the change.
void TF_Faturamento_Detalhe_Romaneio::B_ModPagFreteClick(TObject *)
{
    if (B_ModPagFrete->Enabled())
        PagamentosFrete->Altera(this);
}

void TF_Faturamento_Detalhe_Romaneio::B_ExcluiPagFreteClick(TObject *)
{
    if (B_ExcluiPagFrete->Enabled())
        PagamentosFrete->Exclui(this);
}

// Export orders take plates in any format, so the masks of the truck and both trailers are
// removed. Otherwise the truck's plate gets the mask of the state in UF_PLACA, read from the row
// and not from the combo.
void TF_Faturamento_Detalhe_Romaneio::AjustaMascarasPlaca()
{
    if (v_pedido_exportacao) {
        for (TDBEdit *e : {DBEditPlaca, DBEdit17, DBEdit18})
            e->setInputMask(QString());
        return;
    }
    DBEditPlaca->setInputMask(MascaraQt(MascaraPlaca(CampoLinha(QStringLiteral("UF_PLACA")).toString())));
}

void TF_Faturamento_Detalhe_Romaneio::cmbUFExit(TObject *) { AjustaMascarasPlaca(); }
