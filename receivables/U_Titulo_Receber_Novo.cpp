#include "U_Titulo_Receber_Novo.h"

#include "Buttons.h"
#include "ComCtrls.h"
#include "DBCtrls.h"
#include "DBGrids.h"
#include "DateTime.h"
#include "Dialogs.h"
#include "Exceptions.h"
#include "ExtCtrls.h"
#include "Format.h"
#include "Math.h"
#include "Menus.h"
#include "StdCtrls.h"
#include "Strings.h"
#include "TDataSource.h"
#include "TDatabase.h"
#include "TField.h"
#include "TQuery.h"
#include "TUpdateSQL.h"
#include "U_ContextoTitulos.h"
#include "U_ERP_Consultas.h"
#include "U_ERP_Sessao.h"
#include "U_ExportaTitulosCsv.h"
#include "U_RelatorioTituloReceber.h"
#include "U_TituloReceberSQL.h"
#include "U_Rel_Titulos_Receber.h"
#include "U_Titulo_Receber_Inconsistencias.h"
#include "U_Titulo_Receber_Novo_Detalhe.h"
#include "Variants.h"

#include <QBoxLayout>
#include <QGridLayout>

QPointer<TF_Titulo_Receber_Novo> F_Titulo_Receber_Novo;

using namespace receivables;

namespace {

TField *F(TDataSet *t, const char *nome) { return t->FieldByName(QString::fromLatin1(nome)); }

QVariant Um(const QString &sql, const QVariantMap &params = {})
{
    TQuery q;
    q.SQL.SetText(sql);
    for (auto it = params.begin(); it != params.end(); ++it)
        q.ParamByName(it.key())->SetAsVariant(it.value());
    q.Open();
    return q.IsEmpty() ? QVariant() : q.Fields.Fields(0)->Value();
}

void Erro(const QString &msg)
{
    MessageDlg(msg, mtError, {mbOK});
    Abort();
}

}  // namespace

TF_Titulo_Receber_Novo::TF_Titulo_Receber_Novo(QObject *AOwner) : TF_EntryGrid2(AOwner)
{
    SetName(QStringLiteral("F_Titulo_Receber_Novo"));
    SetCaption(QStringLiteral("Títulos a Receber"));

    Q_Titulo_Receber = new TQuery(QStringLiteral("Q_Titulo_Receber"));
    Upd_Titulo_Receber = new TUpdateSQL;
    PreparaUpdTituloReceber(*Upd_Titulo_Receber);
    Q_Titulo_Receber->SQL.SetText(SqlTituloReceber());
    Q_Titulo_Receber->SetCachedUpdates(true);
    Q_Titulo_Receber->SetUpdateObject(Upd_Titulo_Receber);
    Q_Titulo_Receber->ParamByName(QStringLiteral("ABERTO"))->SetAsString(QStringLiteral("S"));
    Q_Titulo_Receber->ParamByName(QStringLiteral("VENCIDO"))->SetAsString(QStringLiteral("S"));
    Q_Titulo_Receber->ParamByName(QStringLiteral("LIQUIDADO"))->SetAsString(QStringLiteral("S"));
    Q_Titulo_Receber->ParamByName(QStringLiteral("CHAVE"))->SetAsLargeInt(0);
    Q_Titulo_Receber->ParamByName(QStringLiteral("EMPRESA"))->SetAsInteger(43);
    DS_Titulo_Receber = new TDataSource(Q_Titulo_Receber);
    Q_Empresa = new TQuery(QStringLiteral("Q_Empresa"));
    Q_Empresa->SQL.SetText(QStringLiteral(
        "SELECT codigo_empresa, razao_social FROM ("
        " SELECT 0 AS codigo_empresa, '<Todas>'::varchar AS razao_social"
        " UNION ALL"
        " SELECT e.codigo_empresa, '(' || erp.codigo_empresa_texto(e.codigo_empresa) || ') ' || e.razao_social"
        "   FROM erp_fis.empresa e WHERE erp.permissao_empresa(e.codigo_empresa) = 1) x"
        " ORDER BY razao_social"));

    B_Exportar = new TSpeedButton(ToolBar1, QStringLiteral("B_Exportar"), QStringLiteral("E&xportar"));
    B_Boleto = new TSpeedButton(ToolBar1, QStringLiteral("B_Boleto"), QStringLiteral("&Boleto"));
    Exportar1 = PopupMenu1->Add(QStringLiteral("Exportar1"), QStringLiteral("Exportar"));

    Panel_Filtro = new TPanel(this, QStringLiteral("Panel_Filtro"));
    auto *g = new QGridLayout(Panel_Filtro);
    g->addWidget(new TLabel(Panel_Filtro, QStringLiteral("Label_Situacao"), QStringLiteral("Situação")), 0, 0);
    CB_Abertos = new TCheckBox(Panel_Filtro, QStringLiteral("CB_Abertos"), QStringLiteral("Abertos"));
    CB_Abertos->SetChecked(true);
    CB_Liquidados = new TCheckBox(Panel_Filtro, QStringLiteral("CB_Liquidados"), QStringLiteral("Liquidados"));
    CB_Vencidos = new TCheckBox(Panel_Filtro, QStringLiteral("CB_Vencidos"), QStringLiteral("Vencidos"));
    g->addWidget(CB_Abertos, 1, 0);
    g->addWidget(CB_Liquidados, 2, 0);
    g->addWidget(CB_Vencidos, 3, 0);
    g->addWidget(new TLabel(Panel_Filtro, QStringLiteral("Label_Empresa"), QStringLiteral("Em&presa")), 0, 1);
    CB_Empresa = new TComboBox(Panel_Filtro, QStringLiteral("CB_Empresa"));
    CB_Empresa->SetStyle(csDropDownList);
    g->addWidget(CB_Empresa, 1, 1, 1, 3);
    g->addWidget(new TLabel(Panel_Filtro, QStringLiteral("Label_Campo"), QStringLiteral("&Campo")), 2, 1);
    CB_Campo = new TComboBox(Panel_Filtro, QStringLiteral("CB_Campo"));
    CB_Campo->SetStyle(csDropDownList);
    for (const CriterioCampo &c : kCriterios)
        CB_Campo->Items->Add(QString::fromUtf8(c.item));
    g->addWidget(CB_Campo, 3, 1);
    g->addWidget(new TLabel(Panel_Filtro, QStringLiteral("Label_Operador"), QStringLiteral("&Operador")), 2, 2);
    CB_Operador = new TComboBox(Panel_Filtro, QStringLiteral("CB_Operador"));
    CB_Operador->SetStyle(csDropDownList);
    g->addWidget(CB_Operador, 3, 2);
    g->addWidget(new TLabel(Panel_Filtro, QStringLiteral("Label_Conteudo"), QStringLiteral("Con&teúdo")), 2, 3);
    E_Conteudo = new TEdit(Panel_Filtro, QStringLiteral("E_Conteudo"));
    g->addWidget(E_Conteudo, 3, 3);
    RB_Maiusculas = new TRadioButton(Panel_Filtro, QStringLiteral("RB_Maiusculas"), QStringLiteral("&Maiúsculas"));
    RB_Maiusculas->SetChecked(true);
    RB_Minusculas = new TRadioButton(Panel_Filtro, QStringLiteral("RB_Minusculas"), QStringLiteral("Minúsc&ulas"));
    RB_Identico = new TRadioButton(Panel_Filtro, QStringLiteral("RB_Identico"), QStringLiteral("I&dêntico"));
    g->addWidget(RB_Maiusculas, 1, 4);
    g->addWidget(RB_Minusculas, 2, 4);
    g->addWidget(RB_Identico, 3, 4);
    B_Pesquisa = new TSpeedButton(Panel_Filtro, QStringLiteral("B_Pesquisa"), QStringLiteral("Pesquisar"));
    B_Pesquisa->SetHint(QStringLiteral("Pesquisar (F9)"));
    g->addWidget(B_Pesquisa, 3, 5);
    ClientLayout()->addWidget(Panel_Filtro);

    DBGrid1 = new TDBGrid(this, QStringLiteral("DBGrid1"));
    DBGrid1->SetDataSource(DS_Titulo_Receber);
    struct Col { const char *campo, *titulo; };
    const Col colunas[] = {
        {"CODIGO_EMPRESA", "Empresa"}, {"CHAVE", "Chave"}, {"CODIGO_ESPECIE", "Esp."},
        {"NUMERO_TITULO", "Número"}, {"CODIGO_CLIENTE", "Cliente"}, {"DESCRICAO_TITULO", "Favorecido"},
        {"CIDADE_CLIENTE", "Cidade"}, {"DATA_VENCIMENTO", "Vencimento"}, {"CIFRA", "Moeda"},
        {"VALOR", "Valor"}, {"check", "Gerar"}, {"GERADO", "Gerado"},
        {"DESCRICAO_ESPECIE_COBRANCA", "Espécie Cobrança"}, {"VALOR_CANCELADO", "Valor Cancelado"},
        {"VALOR_RECEBIDO_GRID", "Valor Recebido"}, {"VALOR_ATUALIZADO", "Valor Atualizado"},
        {"DATA_EMISSAO", "Emissão"}, {"CODIGO_TIPO_BAIXA", "Tipo Baixa"}, {"CODIGO_EMPENHO", "Empenho"},
        {"DATA_BAIXA", "Liquidacao"}, {"SEQUENCIAL_BORDERO", "Borderô"}};
    for (const Col &c : colunas) {
        TColumn *col = DBGrid1->AddColumn(QString::fromLatin1(c.campo), QString::fromUtf8(c.titulo));
        col->ReadOnly = QLatin1String(c.campo) != QLatin1String("check");
        if (QLatin1String(c.campo) == QLatin1String("check")) {
            col->CheckBox = true;
            col->ValueChecked = QStringLiteral("1");
            col->ValueUnchecked = QStringLiteral("0");
        }
    }
    DBGrid1->OnGetCellColors = [this](TObject *, int row, TColumn *, TColor &fundo, TColor &fonte) {
        Q_UNUSED(fundo);
        if (!Q_Titulo_Receber->Active())
            return;
        if (!DBGrid1->ValueAt(row, QStringLiteral("DATA_BAIXA")).isNull())
            fonte = clBlack;
        else if (DBGrid1->ValueAt(row, QStringLiteral("DATA_VENCIMENTO")).toDateTime().date()
                 < DateTimeToQDate(Date()))
            fonte = clRed;
        else
            fonte = clBlue;
    };
    ClientLayout()->addWidget(DBGrid1, 1);
    auto *marcas = new TPanel(this, QStringLiteral("Panel_Marcas"));
    auto *hl = new QHBoxLayout(marcas);
    B_SelecionarTodos = new TSpeedButton(marcas, QStringLiteral("B_SelecionarTodos"), QStringLiteral("Selecionar Todos"));
    B_SelecionarTodos->SetHint(QStringLiteral("Selecionar Todos"));
    B_DesmarcarTodos = new TSpeedButton(marcas, QStringLiteral("B_DesmarcarTodos"), QStringLiteral("Desmarcar Todos"));
    B_DesmarcarTodos->SetHint(QStringLiteral("Desmarcar Todos"));
    B_InverterSelecao = new TSpeedButton(marcas, QStringLiteral("B_InverterSelecao"), QString::fromUtf8("Inverter Seleção"));
    B_InverterSelecao->SetHint(QStringLiteral("Inverter Seleção"));
    hl->addWidget(B_SelecionarTodos);
    hl->addWidget(B_DesmarcarTodos);
    hl->addWidget(B_InverterSelecao);
    hl->addStretch(1);
    ClientLayout()->addWidget(marcas);

    B_Novo->OnClick = Handler(this, &TF_Titulo_Receber_Novo::B_NovoClick);
    B_Pesquisa->OnClick = Handler(this, &TF_Titulo_Receber_Novo::B_PesquisaClick);
    B_Exportar->OnClick = Handler(this, &TF_Titulo_Receber_Novo::B_ExportarClick);
    Exportar1->OnClick = Handler(this, &TF_Titulo_Receber_Novo::B_ExportarClick);
    B_Boleto->OnClick = Handler(this, &TF_Titulo_Receber_Novo::B_BoletoClick);
    CB_Empresa->OnChange = Handler(this, &TF_Titulo_Receber_Novo::CB_EmpresaChange);
    CB_Campo->OnChange = Handler(this, &TF_Titulo_Receber_Novo::CB_CampoChange);
    CB_Abertos->OnClick = Handler(this, &TF_Titulo_Receber_Novo::SituacaoClick);
    CB_Liquidados->OnClick = Handler(this, &TF_Titulo_Receber_Novo::SituacaoClick);
    CB_Vencidos->OnClick = Handler(this, &TF_Titulo_Receber_Novo::SituacaoClick);
    B_SelecionarTodos->OnClick = [this](TObject *) { MarcaTodos(1); };
    B_DesmarcarTodos->OnClick = [this](TObject *) { MarcaTodos(0); };
    B_InverterSelecao->OnClick = [this](TObject *) { MarcaTodos(-1); };
    DBGrid1->OnDblClick = [this](TObject *) { B_Altera->Click(); };
    // The "Gerado" cell of a title whose boleto failed shows its inconsistencies.
    DBGrid1->OnCellClick = [this](TColumn *coluna) {
        if (coluna && coluna->FieldName.compare(QStringLiteral("GERADO"), Qt::CaseInsensitive) == 0)
            MostraInconsistencias();
    };
    OnKeyDown = [this](TObject *, WORD &Key, TShiftState) {
        if (Key == Qt::Key_F9) {
            B_PesquisaClick(this);
            Key = 0;
        }
    };

    Q_Titulo_Receber->BeforeOpen = [this](TDataSet *d) { Q_Titulo_ReceberBeforeOpen(d); };
    Q_Titulo_Receber->AfterOpen = [this](TDataSet *d) { Q_Titulo_ReceberAfterOpen(d); };
    Q_Titulo_Receber->AfterInsert = [this](TDataSet *d) { Q_Titulo_ReceberAfterInsert(d); };
    Q_Titulo_Receber->BeforePost = [this](TDataSet *d) { Q_Titulo_ReceberBeforePost(d); };
    Q_Titulo_Receber->AfterPost = [this](TDataSet *d) { Q_Titulo_ReceberAfterPost(d); };
    Q_Titulo_Receber->BeforeEdit = [this](TDataSet *d) { Q_Titulo_ReceberBeforeEdit(d); };
}

TF_Titulo_Receber_Novo::~TF_Titulo_Receber_Novo()
{
    DS_Titulo_Receber->SetDataSet(nullptr);
    delete DS_Titulo_Receber;
    delete Q_Titulo_Receber;
    delete Upd_Titulo_Receber;
    delete Q_Empresa;
}

void TF_Titulo_Receber_Novo::FormCreate(TObject *Sender)
{
    TF_EntryGrid2::FormCreate(Sender);
    if (!F_Titulo_Receber_Novo)
        F_Titulo_Receber_Novo = this;
    ConsultaParametrosCobranca = false;
    Detalhe = CreateForm<TF_Titulo_Receber_Novo_Detalhe>(this, this);
    MainTable = Q_Titulo_Receber;
    m_sqlOriginal = Q_Titulo_Receber->SQL.Text();
    Q_Empresa->Open();
    CB_Empresa->Items->Clear();
    QStringList itens;
    for (Q_Empresa->First(); !Q_Empresa->Eof(); Q_Empresa->Next())
        itens << Q_Empresa->FieldByName(QStringLiteral("RAZAO_SOCIAL"))->AsString();
    CB_Empresa->Items->Assign(itens);
    Q_Empresa->Locate(QStringLiteral("CODIGO_EMPRESA"), 0);
    CB_Empresa->SetItemIndex(itens.indexOf(QStringLiteral("<Todas>")));
    id_adiantamento_fornecedor = vSeqPedido = vSeqNotaSaida = 0;
    m_parcelas.clear();
}

void TF_Titulo_Receber_Novo::FormShow(TObject *Sender)
{
    m_marcando = false;
    B_PesquisaClick(Sender);
    TF_EntryGrid2::FormShow(Sender);
    CB_Campo->SetItemIndex(0);
    CB_CampoChange(CB_Campo);
    consulta = false;
    B_Print->SetEnabled(true);
    setWindowState(windowState() | Qt::WindowMaximized);
}

void TF_Titulo_Receber_Novo::FormDestroy(TObject *Sender)
{
    if (vSeqNotaSaida > 0)
        VinculaParcelas();
    TF_EntryGrid2::FormDestroy(Sender);
    if (F_Titulo_Receber_Novo == this)
        F_Titulo_Receber_Novo = nullptr;
}

// ---- search ----------------------------------------------------------------------------------

void TF_Titulo_Receber_Novo::B_PesquisaClick(TObject *)
{
    m_marcando = false;
    TWaitCursor espera;
    Q_Titulo_Receber->Close();
    Q_Titulo_Receber->SQL.SetText(m_sqlOriginal);
    const int i = CB_Empresa->ItemIndex();
    qint64 empresa = 0;
    if (i >= 0 && Q_Empresa->Active()) {
        Q_Empresa->SetRecNo(i + 1);
        empresa = Q_Empresa->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsLargeInt();
    }
    Q_Titulo_Receber->ParamByName(QStringLiteral("EMPRESA"))->SetAsLargeInt(empresa);
    Q_Titulo_Receber->ParamByName(QStringLiteral("CHAVE"))->SetAsLargeInt(0);
    auto sn = [](TCheckBox *c) { return c->Checked() ? QStringLiteral("S") : QStringLiteral("N"); };
    Q_Titulo_Receber->ParamByName(QStringLiteral("ABERTO"))->SetAsString(sn(CB_Abertos));
    Q_Titulo_Receber->ParamByName(QStringLiteral("LIQUIDADO"))->SetAsString(sn(CB_Liquidados));
    Q_Titulo_Receber->ParamByName(QStringLiteral("VENCIDO"))->SetAsString(sn(CB_Vencidos));
    Q_Titulo_Receber->Open();
}

void TF_Titulo_Receber_Novo::Q_Titulo_ReceberBeforeOpen(TDataSet *)
{
    TQuery &q = *Q_Titulo_Receber;
    const QString usuario = Trim(UsuarioAtual());
    const QVariant ver = Um(QStringLiteral("SELECT visualizar_titulo_receber FROM erp_rh.funcionario"
                                           " WHERE username = :USUARIO LIMIT 1"),
                            {{QStringLiteral("USUARIO"), usuario}});
    const bool somenteProprios = ver.isNull() || ver.toInt() == 0;
    const qint64 empresa = q.ParamByName(QStringLiteral("EMPRESA"))->AsLargeInt();
    const qint64 chave = q.ParamByName(QStringLiteral("CHAVE"))->AsLargeInt();
    const QString aberto = q.ParamByName(QStringLiteral("ABERTO"))->AsString();
    const QString liquidado = q.ParamByName(QStringLiteral("LIQUIDADO"))->AsString();
    const QString vencido = q.ParamByName(QStringLiteral("VENCIDO"))->AsString();
    int indice = -1;
    QString operador;
    QVariant valor;
    if (!E_Conteudo->Text().isEmpty() && CB_Campo->ItemIndex() >= 0) {
        indice = CB_Campo->ItemIndex();
        operador = CB_Operador->Text();
        const int caixa = RB_Maiusculas->Checked() ? 0 : RB_Minusculas->Checked() ? 1 : 2;
        valor = ValorCriterio(indice, operador, E_Conteudo->Text(), caixa);
    }
    AplicaCriterios(q, somenteProprios, empresa, chave, aberto, liquidado, vencido, indice, operador);
    q.ParamByName(QStringLiteral("HOJE"))->SetAsDateTime(DateOf(DataHoraServidor()));
    q.ParamByName(QStringLiteral("USUARIO"))->SetAsString(usuario);
    if (indice >= 0 && !(indice == 1 && chave != 0))
        q.ParamByName(QString::fromLatin1(kCriterios.at(size_t(indice)).parametro))->SetAsVariant(valor);
    // The session keeps the statement of each set of blocks prepared, so that the next opening
    // with the same blocks is not parsed again (about a millisecond of the server's an opening).
    // The parameters left unset have their types from the statement's own casts, as when the
    // text is sent whole. Only outside a transaction: there a statement the server refused to
    // prepare would end the transaction, where the text run by itself fails alone.
    if (!q.Database()->InTransaction()) {
        try {
            q.Prepare();
        } catch (const EDatabaseError &) {
            // Run as text: Open reports what is wrong with it.
        }
    }
}

void TF_Titulo_Receber_Novo::Q_Titulo_ReceberAfterOpen(TDataSet *t)
{
    for (const char *c : {"VALOR", "VALOR_CONVERTIDO", "VALOR_CANCELADO", "VALOR_RECEBIDO", "VALOR_LUCRO_PERDA",
                          "ABATIMENTO", "DESCONTO", "MULTA", "VALOR_ATUALIZADO", "VALOR_ABERTO",
                          "VALOR_RECEBIDO_GRID", "VALOR_TOTAL_CONVERTIDO", "VALOR_ATUALIZADO_DOLAR",
                          "VALOR_ABERTO_DOLAR"})
        if (TField *f = t->FindField(QString::fromLatin1(c)))
            f->SetDisplayFormat(QStringLiteral(",0.00"));
    for (const char *c : {"MORA_DIARIA", "VALOR_FECHAMENTO_CAMBIO", "VALOR_CAMBIO", "COTACAO_HOJE"})
        if (TField *f = t->FindField(QString::fromLatin1(c)))
            f->SetDisplayFormat(QStringLiteral(",0.0000"));
    if (Detalhe)
        Detalhe->AbreHistoricoLista();
}

void TF_Titulo_Receber_Novo::CB_EmpresaChange(TObject *)
{
    const int i = CB_Empresa->ItemIndex();
    if (i < 0 || !Q_Empresa->Active())
        return;
    Q_Empresa->SetRecNo(i + 1);
    Q_Titulo_Receber->Close();
    Q_Titulo_Receber->ParamByName(QStringLiteral("EMPRESA"))
        ->SetAsLargeInt(Q_Empresa->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsLargeInt());
    Q_Titulo_Receber->Open();
}

void TF_Titulo_Receber_Novo::CB_CampoChange(TObject *)
{
    CB_Operador->Items->Assign(OperadoresCampo(std::max(0, CB_Campo->ItemIndex())));
    CB_Operador->SetItemIndex(0);
}

void TF_Titulo_Receber_Novo::SituacaoClick(TObject *Sender)
{
    if (!CB_Abertos->Checked() && !CB_Liquidados->Checked() && !CB_Vencidos->Checked()) {
        if (Sender == CB_Abertos)
            CB_Liquidados->SetChecked(true);
        else
            CB_Abertos->SetChecked(true);
    }
}

// ---- operations ------------------------------------------------------------------------------

void TF_Titulo_Receber_Novo::B_NovoClick(TObject *)
{
    Detalhe->b_parcela->SetEnabled(true);
    Detalhe->NovoRegistro(Q_Titulo_Receber);
}

void TF_Titulo_Receber_Novo::B_AlteraClick(TObject *)
{
    if (!Q_Titulo_Receber->Active() || Q_Titulo_Receber->IsEmpty())
        return;
    Detalhe->b_parcela->SetEnabled(false);
    Detalhe->AlteraRegistro(Q_Titulo_Receber);
}

void TF_Titulo_Receber_Novo::B_ExcluiClick(TObject *)
{
    if (!Q_Titulo_Receber->Active() || Q_Titulo_Receber->IsEmpty())
        return;
    Detalhe->ExcluiRegistro(Q_Titulo_Receber);
}

void TF_Titulo_Receber_Novo::B_PrintClick(TObject *)
{
    if (!Q_Titulo_Receber->Active())
        return;
    auto *r = CreateReport<TF_Rel_Titulos_Receber>(this);
    struct Libera {
        TF_Rel_Titulos_Receber *r;
        ~Libera() { delete r; }
    } libera{r};
    r->Monta(Q_Titulo_Receber, CB_Abertos->Checked(), CB_Liquidados->Checked(), CB_Vencidos->Checked(),
             Trim(UsuarioAtual()), CB_Empresa->Text());
    DBGrid1->setUpdatesEnabled(false);
    struct Retoma {
        TDBGrid *g;
        ~Retoma() { g->setUpdatesEnabled(true); }
    } retoma{DBGrid1};
    r->Preview();
}

void TF_Titulo_Receber_Novo::MarcaTodos(int modo)
{
    if (!Q_Titulo_Receber->Active())
        return;
    m_marcando = true;
    Q_Titulo_Receber->DisableControls();
    try {
        for (Q_Titulo_Receber->First(); !Q_Titulo_Receber->Eof(); Q_Titulo_Receber->Next())
            GravaMarca(modo);
    } catch (...) {
        Q_Titulo_Receber->EnableControls();
        throw;
    }
    Q_Titulo_Receber->EnableControls();
}

void TF_Titulo_Receber_Novo::GravaMarca(int modo)
{
    TField *m = F(Q_Titulo_Receber, "check");
    const int atual = m->AsInteger();
    Q_Titulo_Receber->Edit();
    m->SetAsInteger(modo < 0 ? (atual == 1 ? 0 : 1) : modo);
    Q_Titulo_Receber->Post();
}

void TF_Titulo_Receber_Novo::B_ExportarClick(TObject *)
{
    TSaveDialog dlg(this);
    dlg.Title = QString::fromUtf8(kTituloDialogoCsv);
    dlg.Filter = QStringLiteral("Arquivo CSV (UTF-8)|*.csv");
    if (!dlg.Execute())
        return;
    if (Trim(dlg.FileName).isEmpty()) {
        MessageDlg(QStringLiteral("ATENÇÃO: Escolha um arquivo de saída válido !"), mtError, {mbOK});
        return;
    }
    if (!Q_Titulo_Receber->Active() || Q_Titulo_Receber->IsEmpty()) {
        MessageDlg(QStringLiteral("Não há dados para serem gerados !"), mtInformation, {mbOK});
        return;
    }
    QString nome = dlg.FileName;
    if (!nome.endsWith(QStringLiteral(".csv"), Qt::CaseInsensitive))
        nome += QStringLiteral(".csv");
    ExportaTitulosCsv(*Q_Titulo_Receber, nome);
    MessageDlg(QStringLiteral("Arquivo gerado !"), mtInformation, {mbOK});
}

void TF_Titulo_Receber_Novo::B_BoletoClick(TObject *)
{
    TQuery *q = Q_Titulo_Receber;
    struct Marcado { qint64 chave; int boletos; QString tipo; bool liquidado; };
    QList<Marcado> marcados;  // in display order
    if (q->Active())
        for (int r = 0; r < q->RowCountForView(); ++r)
            if (DBGrid1->ValueAt(r, QStringLiteral("check")).toString() == QLatin1String("1"))
                marcados << Marcado{DBGrid1->ValueAt(r, QStringLiteral("CHAVE")).toLongLong(),
                                    DBGrid1->ValueAt(r, QStringLiteral("QTDE_BOLETOS")).toInt(),
                                    DBGrid1->ValueAt(r, QStringLiteral("TIPO_COBRANCA")).toString(),
                                    !DBGrid1->ValueAt(r, QStringLiteral("DATA_BAIXA")).isNull()};
    if (marcados.isEmpty()) {
        MessageDlg(QStringLiteral("Nenhum título foi selecionado."), mtWarning, {mbOK});
        return;
    }
    const QString s = marcados.size() >= 2 ? QStringLiteral("s") : QString();
    if (MessageDlg(QStringLiteral("Confirma a geração do%1 boleto%1 do%1 Título%1 selecionado%1?").arg(s),
                   mtConfirmation, {mbYes, mbNo}) != mrYes)
        return;
    AcoesBoleto *acoes = AcoesBoletoDefinidas();
    DBGrid1->setUpdatesEnabled(false);
    // Always at the end, also after an error: flag cleared, grid back, list reloaded so that
    // "Gerado" and the counts are current.
    struct Fim {
        TF_Titulo_Receber_Novo *l;
        bool concluido = false;
        ~Fim()
        {
            l->Detalhe->ImpressaoBoletoPelaTelaTituloReceber = false;
            l->DBGrid1->setUpdatesEnabled(true);
            if (concluido)
                return;
            l->Q_Titulo_Receber->Close();
            QMetaObject::invokeMethod(l, [p = QPointer<TF_Titulo_Receber_Novo>(l)] {
                if (p && !p->Q_Titulo_Receber->Active())
                    p->Q_Titulo_Receber->Open();
            }, Qt::QueuedConnection);
        }
    } fim{this};
    BoletosNovos = 0;
    for (const Marcado &m : marcados)
        if (m.boletos == 0)
            ++BoletosNovos;
    Detalhe->vMostrouTelaImpressaoBoleto = false;
    Detalhe->vErroHomologacao = false;
    if (BoletosNovos > 0) {
        if (acoes) {
            Detalhe->ImpressaoBoletoPelaTelaTituloReceber = true;
            acoes->Executa(QStringLiteral("Lote"), *Detalhe);
            Detalhe->ImpressaoBoletoPelaTelaTituloReceber = false;
        } else {
            MessageDlg(QString::fromUtf8(kSemAcoesBoleto), mtWarning, {mbOK});
        }
    }
    for (const Marcado &m : marcados) {
        if (m.boletos == 0)
            continue;
        Detalhe->ImpressaoBoletoPelaTelaTituloReceber = true;
        try {
            q->Locate(QStringLiteral("CHAVE"), m.chave);
            TQuery del;
            del.SQL.SetText(QStringLiteral("DELETE FROM erp_fin.titulo_receb_inconsistencia WHERE sequencial_titulo_receber = :T"));
            del.ParamByName(QStringLiteral("T"))->SetAsLargeInt(m.chave);
            del.ExecSQL();
            if (m.tipo != QLatin1String("CO")) {
                InsereInconsistencia(double(m.chave), QStringLiteral("Somente é permitido gerar boletos para títulos de "
                                                                    "Espécie Cobrança do Tipo Cobrança!"));
            } else if (m.liquidado) {
                InsereInconsistencia(double(m.chave), QStringLiteral("Não é permitido gerar boleto de títulos liquidados!"));
            } else {
                if (!acoes)
                    throw Exception(QString::fromUtf8(kSemAcoesBoleto));
                // The stored boleto is viewed or printed once the boleto dialog has been shown;
                // before that the dialog opens for the title.
                acoes->Executa(Detalhe->vMostrouTelaImpressaoBoleto ? QStringLiteral("ImprimeGerado")
                                                                    : QStringLiteral("DialogoBoleto"),
                               *Detalhe);
                Detalhe->vMostrouTelaImpressaoBoleto = true;
            }
        } catch (const EAbort &) {
        } catch (const std::exception &e) {
            InsereInconsistencia(double(m.chave), QString::fromUtf8(e.what()));
        }
    }
    if (Detalhe->vErroHomologacao && acoes)
        acoes->Executa(QStringLiteral("DivergenciaHomologacao"), *Detalhe);
    Detalhe->ImpressaoBoletoPelaTelaTituloReceber = false;
    q->Close();
    q->Open();
    fim.concluido = true;
}

// ---- new title, save checks, after save ------------------------------------------------------

void TF_Titulo_Receber_Novo::Q_Titulo_ReceberAfterInsert(TDataSet *t)
{
    F(t, "CHAVE")->SetAsLargeInt(ProximoSequencial(QStringLiteral("erp_fin.sq_titulo_receber")));
    qint64 empresa = 0;
    const int i = CB_Empresa->ItemIndex();
    if (i >= 0 && Q_Empresa->Active()) {
        Q_Empresa->SetRecNo(i + 1);
        empresa = Q_Empresa->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsLargeInt();
    }
    if (empresa == 0)
        empresa = EmpresaAtual().toLongLong();
    F(t, "CODIGO_EMPRESA")->SetAsLargeInt(empresa);
    F(t, "CODIGO_EMPRESA_LOCAL")->SetAsLargeInt(empresa);
    if (!Contexto().notaFaturadaAtual || !Contexto().notaFaturadaAtual()) {
        F(t, "RAZAO_SOCIAL_EMPRESA_ORIGEM")
            ->SetAsVariant(RetornaCampo(QStringLiteral("erp_fis.empresa"), QStringLiteral("razao_social"),
                                        QStringLiteral("codigo_empresa"), empresa));
    }
    F(t, "RAZAO_SOCIAL_EMPRESA")
        ->SetAsVariant(RetornaCampo(QStringLiteral("erp_fis.empresa"), QStringLiteral("razao_social"),
                                    QStringLiteral("codigo_empresa"), empresa));
    F(t, "ORIGEM")->SetAsString(QStringLiteral("D"));
    F(t, "MANUAL")->SetAsInteger(1);
    F(t, "SITUACAO_APROVACAO")->SetAsString(QStringLiteral("P"));
    F(t, "DESCRICAO_SITUACAO_APROVACAO")->SetAsString(QStringLiteral("Pendente"));
    F(t, "codigo_indice")
        ->SetAsVariant(RetornaCampo(QStringLiteral("erp_fis.empresa"), QStringLiteral("codigo_indice"),
                                    QStringLiteral("codigo_empresa"), empresa));
    // The issue date is a business date: the server's, not the workstation's.
    F(t, "DATA_EMISSAO")->SetAsDateTime(DateOf(DataHoraServidor()));
    const QVariant especie = Um(QStringLiteral("SELECT max(codigo_especie) FROM erp_fin.especie_titulo"));
    F(t, "CODIGO_ESPECIE")->SetAsVariant(especie);
    F(t, "Descricao_Especie_Titulo")
        ->SetAsVariant(RetornaCampo(QStringLiteral("erp_fin.especie_titulo"), QStringLiteral("descricao"),
                                    QStringLiteral("codigo_especie"), especie));
    F(t, "VALOR_FECHAMENTO_CAMBIO")->SetAsFloat(0);
    const QVariant cifra = Um(QStringLiteral("SELECT i.cifra FROM erp_fin.indice i JOIN erp.config_erp c"
                                             " ON c.moeda_nacional = i.codigo_indice"));
    if (!cifra.isNull())
        F(t, "CIFRA_MOEDA_NACIONAL")->SetAsVariant(cifra);
    F(t, "NUMERO_TITULO_BANCO")->SetAsString(QStringLiteral("."));
}

void TF_Titulo_Receber_Novo::Q_Titulo_ReceberBeforeEdit(TDataSet *)
{
    if (Detalhe)
        Detalhe->TravaOrigensEdicao();
}

void TF_Titulo_Receber_Novo::Q_Titulo_ReceberBeforePost(TDataSet *t)
{
    if (m_marcando)
        return;
    TField *marca = F(t, "check");
    if (!marca->IsNull() && marca->Value() != marca->OldValue() && t->State() == dsEdit)
        return;
    const bool inserindo = t->State() == dsInsert;
    const QString origem = F(t, "ORIGEM")->AsString();
    // 1, 2
    if (inserindo)
        F(t, "MANUAL")->SetAsInteger(origem == QLatin1String("D") ? 1 : 0);
    F(t, "SEQUENCIAL_ESPECIE_TITULO")
        ->SetAsVariant(RetornaCampo(QStringLiteral("erp_fin.especie_titulo"), QStringLiteral("sequencial_especie_titulo"),
                                    QStringLiteral("codigo_especie"), F(t, "Codigo_Especie")->AsString()));
    // 3
    const QVariant obrigatorio = Um(QStringLiteral("SELECT obrigatorio_objeto_custo FROM erp_fin.parametros"
                                                   " WHERE codigo_empresa = :E"),
                                    {{QStringLiteral("E"), F(t, "CODIGO_EMPRESA")->AsLargeInt()}});
    // 4
    if (inserindo && !(Contexto().faturamentoNotaSaidaAberto && Contexto().faturamentoNotaSaidaAberto())
        && origem == QLatin1String("F")) {
        MessageDlg(QStringLiteral("Não é possível incluir títulos com a Origem Faturamento!"), mtInformation, {mbOK});
        Abort();
    }
    // 5
    if (!F(t, "CODIGO_CLIENTE")->IsNull())
        F(t, "DESCRICAO_TITULO")
            ->SetAsVariant(RetornaCampo(QStringLiteral("erp_fin.cliente"), QStringLiteral("razao_social"),
                                        QStringLiteral("codigo_cliente"), F(t, "CODIGO_CLIENTE")->AsLargeInt()));
    else
        F(t, "DESCRICAO_TITULO")
            ->SetAsVariant(RetornaCampo(QStringLiteral("erp_ger.empenho"), QStringLiteral("descricao"),
                                        QStringLiteral("codigo_empenho"), F(t, "CODIGO_EMPENHO")->AsString()));
    // 6
    const int unificado = Detalhe ? Detalhe->plano_contas_unificado
                                  : RetornaConfiguracao(QStringLiteral("plano_contas_unificado")).toInt();
    const QVariant grupo = Um(QStringLiteral("SELECT count(*) FROM erp_ger.empenho e JOIN erp_ger.grupo_empenho g"
                                             " ON g.codigo_grupo_empenho = e.codigo_grupo_empenho"
                                             " WHERE e.codigo_empenho = :C AND g.tipo IN ('R', 'I')"),
                              {{QStringLiteral("C"), F(t, "CODIGO_EMPENHO")->Value()}});
    if (grupo.toInt() == 0)
        Erro(unificado == 1
                 ? QStringLiteral("A Conta Contábil deve pertencer a um grupo do tipo 'Receitas' ou 'Não Operacionais' !")
                 : QStringLiteral("O empenho deve pertencer a um grupo de empenho do tipo 'Receitas' ou 'Não Operacionais' !"));
    // 7
    const bool semObjeto = F(t, "CODIGO_OBJETO_CUSTO")->IsNull();
    if (unificado == 1) {
        const auto conta = Detalhe->verifica_conta_contabil(F(t, "CODIGO_EMPENHO")->AsFloat());
        if (conta.possui_objeto_custo >= 1) {
            if (inserindo && obrigatorio.toInt() == 1 && semObjeto) {
                ShowMessage(QStringLiteral("Objeto de Custo Obrigatório"));
                Abort();
            }
            const QVariant ok = Um(QStringLiteral(
                "SELECT count(*) FROM erp_ger.objeto_custo o JOIN erp_fis.conta_contabil_objeto_custo c"
                " ON c.codigo_objeto_custo = o.codigo_objeto_custo"
                " WHERE o.ativo = 1 AND o.codigo_objeto_custo = :O AND c.codigo_conta_contabil = :C"),
                {{QStringLiteral("O"), F(t, "CODIGO_OBJETO_CUSTO")->Value()},
                 {QStringLiteral("C"), conta.codigo_conta_contabil}});
            if (ok.toInt() == 0)
                Erro(QStringLiteral("Objeto de Custo não permitido para esta Conta Contábil! Verificar Tabela de Rateio! "));
        }
        if (conta.possui_centro_custo == 0 && !F(t, "CODIGO_OBJETO_CUSTO")->IsNull())
            F(t, "CODIGO_OBJETO_CUSTO")->SetAsVariant(QVariant());
        if (!F(t, "CODIGO_EMPENHO")->IsNull()) {
            const QVariant valida = Um(QStringLiteral(
                "SELECT count(*) FROM erp_ger.empenho e JOIN erp_fis.conta_contabil c ON c.conta = e.codigo_empenho"
                " WHERE e.codigo_empenho = :C AND e.ativo = 1 AND e.tipo_empenho_financeiro = 1"
                "   AND (c.codigo_empresa = :E OR c.codigo_empresa IN"
                "        (SELECT f.codigo_empresa FROM erp_fis.filial f WHERE f.codigo_empresa_filial = :E))"
                "   AND erp_fis.pkg_conta_contabil__possui_filhos(c.codigo_conta_contabil) = 0"),
                {{QStringLiteral("C"), F(t, "CODIGO_EMPENHO")->Value()},
                 {QStringLiteral("E"), F(t, "CODIGO_EMPRESA")->Value()}});
            if (valida.toInt() == 0)
                Erro(QStringLiteral("Conta Contábil inválida, não pertencente á empresa ou não visível no Módulo "
                                    "Financeiro! É necessário configurá-la no cadastro de Plano de Contas! "));
        }
    } else if (inserindo && obrigatorio.toInt() == 1 && semObjeto) {
        ShowMessage(QStringLiteral("Objeto de Custo Obrigatório"));
        Abort();
    }
    // 8
    F(t, "TIPO_COBRANCA")
        ->SetAsVariant(RetornaCampo(QStringLiteral("erp_fin.especie_cobranca"), QStringLiteral("tipo"),
                                    QStringLiteral("id_especie_cobranca"), F(t, "ID_ESPECIE_COBRANCA")->Value()));
    // 9
    if (Detalhe)
        Detalhe->ValidaContaCorrente();
    // 10
    VerificaAdiantamento(t);
    // 11
    struct Ent { const char *codigo, *nome, *tabela, *chave, *msg; };
    const Ent entidades[] = {
        {"codigo_cliente", "RAZAO_SOCIAL_CLIENTE", "erp_fin.cliente", "codigo_cliente",
         "Atenção! Esse Cliente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "},
        {"CODIGO_CLIENTE_EMITENTE", "EMITENTE", "erp_fin.cliente", "codigo_cliente",
         "Atenção! Esse Emitente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "},
        {"CODIGO_REPRESENTANTE", "RAZAO_SOCIAL_REPRESENTANTE", "erp_fin.representante", "codigo_representante",
         "Atenção! Esse Agente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! "}};
    for (const Ent &e : entidades) {
        TField *codigo = F(t, e.codigo);
        if (codigo->IsNull() || codigo->AsLargeInt() == 0 || F(t, e.nome)->AsString().isEmpty())
            continue;
        const QVariant id = RetornaCampo(QString::fromLatin1(e.tabela), QStringLiteral("id_entidade"),
                                         QString::fromLatin1(e.chave), codigo->AsLargeInt());
        if (id.toString().isEmpty() || EntidadeAtiva(id.toLongLong()) != 1)
            Erro(QString::fromUtf8(e.msg));
    }
    // 12
    VerificaDataEmissao(t);
    // 13
    if (origem != QLatin1String("F")) {
        if (Trim(F(t, "USUARIO_APROVA")->AsString()).isEmpty() && !Trim(F(t, "USUARIO_CRIACAO")->AsString()).isEmpty())
            F(t, "USUARIO_APROVA")->SetAsString(F(t, "USUARIO_CRIACAO")->AsString());
        if (F(t, "DATA_APROVA")->IsNull() && !F(t, "DATA_CRIACAO")->IsNull())
            F(t, "DATA_APROVA")->SetAsVariant(F(t, "DATA_CRIACAO")->Value());
    }
    // A title the list cannot show is not stored: its company must be one the user may see and
    // it must have a due date.
    if (F(t, "CODIGO_EMPRESA")->IsNull()
        || Um(QStringLiteral("SELECT 1 FROM erp.empresas_permitidas WHERE codigo_empresa = :E"),
              {{QStringLiteral("E"), F(t, "CODIGO_EMPRESA")->AsLargeInt()}}).isNull()) {
        MessageDlg(QStringLiteral("Empresa não permitida ou não cadastrada!"), mtError, {mbOK});
        if (Detalhe && Detalhe->DBEdit30->CanFocus())
            Detalhe->DBEdit30->setFocus();
        Abort();
    }
    // A currency that does not exist is not stored (the list would show it empty and the editor
    // take the title for a foreign one).
    TF_Titulo_Receber_Novo_Detalhe::VerificaMoeda(t, Detalhe ? Detalhe->DBEdit13 : nullptr);
    // A due date typed and saved at once (the save button takes no focus, so the field was never
    // left) becomes the title's due date as leaving the field makes it.
    if (F(t, "DATA_VENCIMENTO")->IsNull() && Detalhe)
        Detalhe->DBDateEdit_VencimentoOriginalExit(Detalhe->DBDateEdit_VencimentoOriginal);
    if (F(t, "DATA_VENCIMENTO")->IsNull()) {
        MessageDlg(QStringLiteral("Atenção! Informe a data de vencimento! "), mtInformation, {mbOK});
        if (Detalhe && Detalhe->DBDateEdit_VencimentoOriginal->CanFocus())
            Detalhe->DBDateEdit_VencimentoOriginal->setFocus();
        Abort();
    }
    // The due date moved to the local company's next working day (no message).
    if (!F(t, "DATA_VENCIMENTO")->IsNull()) {
        const QVariant prorrogado = Um(QStringLiteral("SELECT erp_fin.pkg_financeiro__vencimento_prorrogado(:E, :V)"),
                                       {{QStringLiteral("E"), F(t, "CODIGO_EMPRESA_LOCAL")->Value()},
                                        {QStringLiteral("V"), F(t, "DATA_VENCIMENTO")->Value()}});
        if (!prorrogado.isNull() && prorrogado.toDateTime() != F(t, "DATA_VENCIMENTO")->Value().toDateTime())
            F(t, "DATA_VENCIMENTO")->SetAsVariant(prorrogado);
    }
}

void TF_Titulo_Receber_Novo::VerificaAdiantamento(TDataSet *t)
{
    const QVariant adiantamento = RetornaCampo(QStringLiteral("erp_fin.adiantamento_resarcimento"),
                                               QStringLiteral("id_adiantamento_fornecedor"),
                                               QStringLiteral("sequencial_titulo_receber"), F(t, "CHAVE")->AsLargeInt());
    if (!adiantamento.isNull())
        id_adiantamento_fornecedor = adiantamento.toDouble();
    if (id_adiantamento_fornecedor == 0)
        return;
    TQuery q;
    q.SQL.SetText(QStringLiteral(
        "SELECT a.data_criacao, a.valor_adiantamento,"
        "       (SELECT coalesce(sum(coalesce(v.valor_pago, 0)), 0) FROM erp_mat.vencimentos_nota v"
        "         WHERE v.sequencial_titulo_pagar = a.sequencial_titulo_pagar) AS pago,"
        "       (SELECT coalesce(sum(coalesce(t.valor, 0)), 0) FROM erp_fin.adiantamento_resarcimento r"
        "          JOIN erp_fin.titulo_receber t ON t.sequencial_titulo_receber = r.sequencial_titulo_receber"
        "         WHERE r.id_adiantamento_fornecedor = a.id_adiantamento_fornecedor"
        "           AND r.sequencial_titulo_receber <> :T) AS outros"
        "  FROM erp_fin.adiantamento_fornecedor a WHERE a.id_adiantamento_fornecedor = :A"));
    q.ParamByName(QStringLiteral("A"))->SetAsFloat(id_adiantamento_fornecedor);
    q.ParamByName(QStringLiteral("T"))->SetAsLargeInt(F(t, "CHAVE")->AsLargeInt());
    q.Open();
    if (q.IsEmpty())
        return;
    const double valor = F(t, "VALOR")->AsFloat();
    const double pago = q.FieldByName(QStringLiteral("PAGO"))->AsFloat();
    const double outros = q.FieldByName(QStringLiteral("OUTROS"))->AsFloat();
    const double limite = q.FieldByName(QStringLiteral("VALOR_ADIANTAMENTO"))->AsFloat();
    if (RoundTo(valor + pago + outros, -2) > RoundTo(limite, -2)) {
        ShowMessage(QStringLiteral("Este título pertence a um Adiantamento de Fornecedores do dia ")
                    + DateToStr(q.FieldByName(QStringLiteral("DATA_CRIACAO"))->AsDateTime())
                    + QStringLiteral(".A somatória dos ressarcimentos: ") + FormatFloat(QStringLiteral("####0.00"), valor + outros)
                    + QStringLiteral(" com valor compensado :") + FormatFloat(QStringLiteral("####0.00"), pago)
                    + QStringLiteral(", ultrapassa o valor do adiantamento:") + FormatFloat(QStringLiteral("####0.00"), limite)
                    + QStringLiteral(". Por Favor, verifique!"));
        Abort();
    }
}

bool TF_Titulo_Receber_Novo::habilitarDataEmissao(TDataSet *dataSet)
{
    if (!dataSet || dataSet->State() != dsInsert || !F(dataSet, "Origem")->AsString().startsWith(QLatin1Char('D')))
        return false;
    const QVariant dias = RetornaCampo(QStringLiteral("erp_fis.parametro_contabil"), QStringLiteral("valor_n"),
                                       QStringLiteral("nome"), QStringLiteral("p$dias_emissao_titulo_avulso"));
    return !dias.isNull() && dias.toDouble() > 0;
}

void TF_Titulo_Receber_Novo::VerificaDataEmissao(TDataSet *t)
{
    if (!habilitarDataEmissao(t))
        return;
    const int d = RetornaCampo(QStringLiteral("erp_fis.parametro_contabil"), QStringLiteral("valor_n"),
                               QStringLiteral("nome"), QStringLiteral("p$dias_emissao_titulo_avulso")).toInt();
    // "Today" is the server's date, as every business date.
    const TDateTime hoje = DateOf(DataHoraServidor());
    const TDateTime emissao = DateOf(F(t, "DATA_EMISSAO")->AsDateTime());
    if (!F(t, "DATA_EMISSAO")->IsNull() && emissao >= hoje - d && emissao <= hoje) {
        if (Detalhe)
            Detalhe->TravaDataEmissao();
        return;
    }
    MessageBox(QStringLiteral("Data de Emissão não permitida!\r Informe uma data entre ") + DateToStr(hoje - d)
                   + QStringLiteral(" e ") + DateToStr(hoje),
               QStringLiteral("Atenção"), MB_OK | MB_ICONWARNING);
    Abort();
}

void TF_Titulo_Receber_Novo::Q_Titulo_ReceberAfterPost(TDataSet *t)
{
    if (m_marcando)
        return;
    id_adiantamento_fornecedor = 0;
    const qint64 titulo = F(t, "CHAVE")->AsLargeInt();
    if (Contexto().notaFaturadaAtual && !avulsa) {
        if (auto nota = Contexto().notaFaturadaAtual())
            VinculaNota(titulo, nota->sequencialNotaSaida, nota->sequencialPedido, true);
    } else if (Contexto().notaAvulsaAtual && avulsa) {
        if (auto nota = Contexto().notaAvulsaAtual())
            VinculaNota(titulo, nota->sequencialNotaSaida, 0, false);
    }
    if (Detalhe)
        Detalhe->DepoisDeGravar();
    m_marcando = false;
}

void TF_Titulo_Receber_Novo::VinculaNota(qint64 titulo, qint64 nota, qint64 pedido, bool comPedido)
{
    TQuery u;
    u.SQL.SetText(comPedido
                      ? QStringLiteral("UPDATE erp_fin.relacionamento_titulo_receber SET sequencial_pedido = :P"
                                       " WHERE sequencial_titulo_receber = :T AND sequencial_nota_saida = :N")
                      // Without an order the existing link stays as it is: the update only finds it.
                      : QStringLiteral("UPDATE erp_fin.relacionamento_titulo_receber SET sequencial_nota_saida = :N"
                                       " WHERE sequencial_titulo_receber = :T AND sequencial_nota_saida = :N"));
    if (comPedido) {
        if (pedido != 0)
            u.ParamByName(QStringLiteral("P"))->SetAsLargeInt(pedido);
        else
            u.ParamByName(QStringLiteral("P"))->SetAsVariant(QVariant());
    }
    u.ParamByName(QStringLiteral("T"))->SetAsLargeInt(titulo);
    u.ParamByName(QStringLiteral("N"))->SetAsLargeInt(nota);
    u.ExecSQL();
    if (u.RowsAffected() > 0)
        return;
    TQuery i;
    i.SQL.SetText(QStringLiteral("INSERT INTO erp_fin.relacionamento_titulo_receber"
                                 " (id_relacionamento_titulo_receb, sequencial_titulo_receber, sequencial_pedido, sequencial_nota_saida)"
                                 " VALUES (nextval('erp_fin.sq_relacionamento_titulo_receb'), :T, :P, :N)"));
    i.ParamByName(QStringLiteral("T"))->SetAsLargeInt(titulo);
    if (pedido != 0)
        i.ParamByName(QStringLiteral("P"))->SetAsLargeInt(pedido);
    else
        i.ParamByName(QStringLiteral("P"))->SetAsVariant(QVariant());
    i.ParamByName(QStringLiteral("N"))->SetAsLargeInt(nota);
    i.ExecSQL();
}

void TF_Titulo_Receber_Novo::VinculaParcelas()
{
    // The instalments this list created, not a key list other lists of the session may share.
    for (qint64 chave : m_parcelas) {
        if (Um(QStringLiteral("SELECT count(*) FROM erp_fin.titulo_receber WHERE sequencial_titulo_receber = :T"),
               {{QStringLiteral("T"), chave}}).toInt() == 0)
            continue;
        VinculaNota(chave, qint64(vSeqNotaSaida), qint64(vSeqPedido), true);
    }
}

void TF_Titulo_Receber_Novo::MostraInconsistencias()
{
    TQuery *t = Q_Titulo_Receber;
    if (!t->Active() || t->IsEmpty() || F(t, "GERADO")->AsString() != QStringLiteral("Não")
        || F(t, "QTDE_INCONSISTENCIAS")->AsInteger() == 0)
        return;
    auto *d = CreateForm<TF_Titulo_Receber_Inconsistencias>(this);
    d->ShowModal();
    d->Free();
}

void TF_Titulo_Receber_Novo::InsereInconsistencia(double sequencial_titulo_receber, const QString &msg)
{
    TQuery q;
    q.SQL.SetText(QStringLiteral("INSERT INTO erp_fin.titulo_receb_inconsistencia"
                                 " (id_titulo_receb_inconsistencia, sequencial_titulo_receber, mensagem)"
                                 " VALUES (nextval('erp_fin.sq_titulo_receb_inconsistencia'), :T, :M)"));
    q.ParamByName(QStringLiteral("T"))->SetAsFloat(sequencial_titulo_receber);
    q.ParamByName(QStringLiteral("M"))->SetAsString(msg);
    q.ExecSQL();
}

void TF_Titulo_Receber_Novo::GeraRelatorio(double Chave, TDateTime Data, int GeraArquivo)
{
    RelatorioTituloReceber(qint64(Chave), Data, GeraArquivo);
}
