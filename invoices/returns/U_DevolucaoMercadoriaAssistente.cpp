#include "U_DevolucaoMercadoriaAssistente.h"

#include "Buttons.h"
#include "Dialogs.h"
#include "ExtCtrls.h"
#include "Handlers.h"
#include "StdCtrls.h"
#include "TDatabase.h"
#include "TField.h"
#include "TransferenciaCaixas.h"
#include "U_ContextoTitulos.h"
#include "U_DevolucaoDigitacaoPedido.h"
#include "U_DevolucaoExportacaoProdutosManual.h"
#include "U_DevolucaoMercadoria.h"
#include "U_ERP_ClausulaIn.h"
#include "U_ERP_Consultas.h"
#include "U_ExportacaoProdutosExpedidos.h"
#include "U_Instrucao_Titulo.h"
#include "U_MotivoDevolucao.h"
#include "U_NumEdit.h"
#include "U_PesquisaGlobal2.h"
#include "U_Recebimento_Titulo.h"
#include "U_Titulo_Pagar.h"
#include "U_Titulo_Pagar_Detalhe.h"
#include "U_Titulo_Receber_Novo.h"

#include <QBoxLayout>
#include <QStackedWidget>

QPointer<TF_DevolucaoMercadoriaAssistente> F_DevolucaoMercadoriaAssistente;

using namespace devolucao;

namespace {

QString U(const char *utf8) { return QString::fromUtf8(utf8); }

const QString kConcluir = QStringLiteral("&Concluir");
const QString kAvancar = QStringLiteral("&Avançar >");

TDatabase *Banco() { return TDatabase::DatabaseByName(QStringLiteral("Data_Base")); }

TDevolucaoMercadoria &Devolucao()
{
    if (!F_DevolucaoMercadoria)
        throw Exception(U("Nenhuma devolução de mercadoria em andamento."));
    return *F_DevolucaoMercadoria;
}

}  // namespace

TF_DevolucaoMercadoriaAssistente::TF_DevolucaoMercadoriaAssistente(QObject *AOwner) : TF_Single_Form(AOwner)
{
    SetName(QStringLiteral("F_DevolucaoMercadoriaAssistente"));
    SetCaption(U("Assistente - Devolução Mercadoria"));
    resize(620, 300);
    B_Sair->setVisible(false);  // every page has its own "&Cancelar"

    Notebook1 = new QStackedWidget(this);
    Notebook1->setObjectName(QStringLiteral("Notebook1"));
    ClientLayout()->addWidget(Notebook1, 1);

    QList<QVBoxLayout *> corpo;
    QList<QHBoxLayout *> botoes;
    for (int i = 0; i < 12; ++i) {
        auto *pagina = new QWidget(Notebook1);
        pagina->setObjectName(QStringLiteral("Pagina%1").arg(i));
        auto *v = new QVBoxLayout(pagina);
        auto *h = new QHBoxLayout;
        v->addStretch(1);
        v->addLayout(h);
        h->addStretch(1);
        corpo << v;
        botoes << h;
        Notebook1->addWidget(pagina);
    }
    auto texto = [&](int pagina, const QString &t) {
        corpo[pagina]->insertWidget(corpo[pagina]->count() - 2, new TLabel(this, {}, t));
    };
    auto botao = [&](int pagina, const char *nome, const QString &caption) {
        auto *b = new TSpeedButton(this, QString::fromLatin1(nome), caption);
        botoes[pagina]->addWidget(b);
        return b;
    };
    const QString voltar = QStringLiteral("< &Voltar");
    const QString cancelar = QStringLiteral("&Cancelar");

    // Page 0.
    texto(0, U("Clique no botão abaixo para atualizar o desconto e a quantidade devolvida do pedido:"));
    B_GerarPedido = new TSpeedButton(this, QStringLiteral("B_GerarPedido"), QStringLiteral("&Atualiza Pedido Devolvido"));
    corpo[0]->insertWidget(corpo[0]->count() - 2, B_GerarPedido);
    SpeedButton1 = botao(0, "SpeedButton1", voltar);
    SpeedButton2 = botao(0, "SpeedButton2", kAvancar);
    SpeedButton25 = botao(0, "SpeedButton25", cancelar);
    // Page 1.
    texto(1, U("Clique no Botão Instrução para realizar a Instrução desejada."));
    B_Instrucao = new TSpeedButton(this, QStringLiteral("B_Instrucao"), U("&Instrução"));
    corpo[1]->insertWidget(corpo[1]->count() - 2, B_Instrucao);
    SpeedButton5 = botao(1, "SpeedButton5", voltar);
    SpeedButton3 = botao(1, "SpeedButton3", kConcluir);
    SpeedButton26 = botao(1, "SpeedButton26", cancelar);
    // Page 2.
    texto(2, U("Clique no Botão Instrução para realizar a Instrução da Devolução Integral."));
    SpeedButton6 = new TSpeedButton(this, QStringLiteral("SpeedButton6"), U("&Instrução"));
    corpo[2]->insertWidget(corpo[2]->count() - 2, SpeedButton6);
    SpeedButton7 = botao(2, "SpeedButton7", voltar);
    SpeedButton9 = botao(2, "SpeedButton9", kAvancar);
    SpeedButton10 = botao(2, "SpeedButton10", cancelar);
    // Page 3.
    texto(3, U("Clique no botão Liquidação para liquidar os Títulos do pedido devolvido."));
    B_Liquidacao = new TSpeedButton(this, QStringLiteral("B_Liquidacao"), U("&Liquidação"));
    corpo[3]->insertWidget(corpo[3]->count() - 2, B_Liquidacao);
    SpeedButton12 = botao(3, "SpeedButton12", voltar);
    SpeedButton28 = botao(3, "SpeedButton28", kConcluir);
    SpeedButton29 = botao(3, "SpeedButton29", cancelar);
    // Page 4.
    texto(4, U("Clique no botão abaixo para gerar o pedido dos produtos devolvidos:"));
    b_Pedido = new TSpeedButton(this, QStringLiteral("b_Pedido"), QStringLiteral("&Gerar Pedido"));
    corpo[4]->insertWidget(corpo[4]->count() - 2, b_Pedido);
    SpeedButton16 = botao(4, "SpeedButton16", voltar);
    SpeedButton15 = botao(4, "SpeedButton15", kAvancar);
    SpeedButton27 = botao(4, "SpeedButton27", cancelar);
    // Page 5.
    texto(5, U("Clique no Botão Instrução para realizar a Instrução desejada."));
    SpeedButton4 = new TSpeedButton(this, QStringLiteral("SpeedButton4"), U("&Instrução"));
    corpo[5]->insertWidget(corpo[5]->count() - 2, SpeedButton4);
    SpeedButton11 = botao(5, "SpeedButton11", voltar);
    SpeedButton8 = botao(5, "SpeedButton8", kConcluir);
    SpeedButton30 = botao(5, "SpeedButton30", cancelar);
    // Page 6.
    texto(6, U("Informe o motivo da Devolução:"));
    {
        auto *h = new QHBoxLayout;
        CurrencyEdit1 = new TNumEdit(this, QStringLiteral("CurrencyEdit1"));
        CurrencyEdit1->SetDecimals(0);  // a reason code ("901"), not an amount
        SpeedButton17 = new TSpeedButton(this, QStringLiteral("SpeedButton17"), QStringLiteral("..."));
        Label16 = new TLabel(this, QStringLiteral("Label16"));
        SpeedButton21 = new TSpeedButton(this, QStringLiteral("SpeedButton21"), QStringLiteral("Motivos"));
        h->addWidget(CurrencyEdit1);
        h->addWidget(SpeedButton17);
        h->addWidget(Label16, 1);
        h->addWidget(SpeedButton21);
        corpo[6]->insertLayout(corpo[6]->count() - 2, h);
    }
    SpeedButton13 = botao(6, "SpeedButton13", cancelar);
    SpeedButton14 = botao(6, "SpeedButton14", QStringLiteral("&Avançar>"));
    // Page 7.
    texto(7, U("Clique no botão abaixo para lançar o Título a Receber:"));
    SpeedButton20 = new TSpeedButton(this, QStringLiteral("SpeedButton20"), U("&Título a Receber"));
    corpo[7]->insertWidget(corpo[7]->count() - 2, SpeedButton20);
    SpeedButton19 = botao(7, "SpeedButton19", voltar);
    SpeedButton18 = botao(7, "SpeedButton18", kConcluir);
    SpeedButton31 = botao(7, "SpeedButton31", cancelar);
    // Page 8.
    texto(8, U("Transfira as caixas expedidas do pedido devolvido para o pedido a refaturar:"));
    SpeedButton22 = new TSpeedButton(this, QStringLiteral("SpeedButton22"), U("Exportação dos Produtos Expedidos"));
    b_ExpManual = new TSpeedButton(this, QStringLiteral("b_ExpManual"), U("Exportação dos Produtos - Manual"));
    corpo[8]->insertWidget(corpo[8]->count() - 2, SpeedButton22);
    corpo[8]->insertWidget(corpo[8]->count() - 2, b_ExpManual);
    SpeedButton24 = botao(8, "SpeedButton24", voltar);
    SpeedButton23 = botao(8, "SpeedButton23", kAvancar);
    SpeedButton32 = botao(8, "SpeedButton32", cancelar);
    // Page 9.
    texto(9, U("Realize a Instrução ou lance o Título a Pagar do valor do desconto:"));
    SpeedButton33 = new TSpeedButton(this, QStringLiteral("SpeedButton33"), U("&Instrução"));
    SpeedButton37 = new TSpeedButton(this, QStringLiteral("SpeedButton37"), U("&Título Pagar"));
    corpo[9]->insertWidget(corpo[9]->count() - 2, SpeedButton33);
    corpo[9]->insertWidget(corpo[9]->count() - 2, SpeedButton37);
    SpeedButton35 = botao(9, "SpeedButton35", voltar);
    SpeedButton34 = botao(9, "SpeedButton34", kConcluir);
    SpeedButton36 = botao(9, "SpeedButton36", cancelar);
    // Page 10.
    texto(10, U("Informe o Pedido de Venda para Abatimento:"));
    {
        auto *h = new QHBoxLayout;
        CurrencyEdit2 = new TNumEdit(this, QStringLiteral("CurrencyEdit2"));
        SpeedButton38 = new TSpeedButton(this, QStringLiteral("SpeedButton38"), QStringLiteral("..."));
        h->addWidget(CurrencyEdit2);
        h->addWidget(SpeedButton38);
        h->addStretch(1);
        corpo[10]->insertLayout(corpo[10]->count() - 2, h);
    }
    SpeedButton40 = botao(10, "SpeedButton40", voltar);
    SpeedButton39 = botao(10, "SpeedButton39", kAvancar);
    SpeedButton41 = botao(10, "SpeedButton41", cancelar);
    // Page 11.
    cxRadioGroup1 = new TRadioGroup(this, QStringLiteral("cxRadioGroup1"));
    cxRadioGroup1->Items->Add(U("Instrução"));
    cxRadioGroup1->Items->Add(U("Título a Pagar"));
    cxRadioGroup1->SetItemIndex(0);
    corpo[11]->insertWidget(corpo[11]->count() - 2, cxRadioGroup1);
    SpeedButton43 = botao(11, "SpeedButton43", voltar);
    SpeedButton42 = botao(11, "SpeedButton42", kAvancar);
    SpeedButton44 = botao(11, "SpeedButton44", cancelar);

    using W = TF_DevolucaoMercadoriaAssistente;
    CurrencyEdit1->OnExit = Handler(this, &W::CurrencyEdit1Exit);
    CurrencyEdit1->OnKeyDown = [this](TObject *, WORD &key, TShiftState) {
        if (key == 114) {  // F3
            key = 0;
            SpeedButton17->Click();
        } else if (key == 13) {  // Enter checks the reason
            key = 0;
            CurrencyEdit1Exit(CurrencyEdit1);
        }
    };
    SpeedButton17->OnClick = Handler(this, &W::SpeedButton17Click);
    SpeedButton21->OnClick = Handler(this, &W::SpeedButton21Click);
    SpeedButton14->OnClick = Handler(this, &W::SpeedButton14Click);
    SpeedButton13->OnClick = Handler(this, &W::SpeedButton13Click);
    CurrencyEdit2->OnExit = Handler(this, &W::CurrencyEdit2Exit);
    CurrencyEdit2->OnKeyDown = [this](TObject *, WORD &key, TShiftState) {
        if (key == 114) {
            key = 0;
            SpeedButton38->Click();
        }
    };
    SpeedButton38->OnClick = Handler(this, &W::SpeedButton38Click);
    SpeedButton39->OnClick = Handler(this, &W::SpeedButton39Click);
    SpeedButton40->OnClick = Handler(this, &W::SpeedButton40Click);
    B_GerarPedido->OnClick = Handler(this, &W::B_GerarPedidoClick);
    SpeedButton2->OnClick = Handler(this, &W::SpeedButton2Click);
    SpeedButton1->OnClick = [this](TObject *) { MostraPagina(6); };
    for (TSpeedButton *b : {B_Instrucao, SpeedButton4, SpeedButton33, SpeedButton6})
        b->OnClick = Handler(this, &W::InstrucaoClick);
    SpeedButton7->OnClick = Handler(this, &W::VoltarClick);
    SpeedButton9->OnClick = Handler(this, &W::SpeedButton9Click);
    B_Liquidacao->OnClick = Handler(this, &W::B_LiquidacaoClick);
    SpeedButton12->OnClick = [this](TObject *) {
        MostraPagina(2);
        SpeedButton7->SetEnabled(false);
        SpeedButton9->SetEnabled(true);
    };
    SpeedButton28->OnClick = [this](TObject *) { Conclui(); };
    SpeedButton3->OnClick = Handler(this, &W::SpeedButton3Click);
    SpeedButton8->OnClick = Handler(this, &W::SpeedButton8Click);
    for (TSpeedButton *b : {SpeedButton5, SpeedButton11, SpeedButton35})
        b->OnClick = Handler(this, &W::VoltarClick);
    b_Pedido->OnClick = Handler(this, &W::b_PedidoClick);
    SpeedButton15->OnClick = Handler(this, &W::SpeedButton15Click);
    SpeedButton16->OnClick = [this](TObject *) {
        if (Tipo() == kRefaturamento)
            MostraPagina(0);
    };
    SpeedButton22->OnClick = Handler(this, &W::SpeedButton22Click);
    b_ExpManual->OnClick = Handler(this, &W::b_ExpManualClick);
    SpeedButton23->OnClick = Handler(this, &W::SpeedButton23Click);
    SpeedButton24->OnClick = Handler(this, &W::SpeedButton24Click);
    SpeedButton37->OnClick = Handler(this, &W::TituloPagar);
    SpeedButton34->OnClick = [this](TObject *) { Conclui(); };
    SpeedButton42->OnClick = Handler(this, &W::SpeedButton42Click);
    SpeedButton43->OnClick = [this](TObject *) { MostraPagina(8); };
    SpeedButton20->OnClick = Handler(this, &W::SpeedButton20Click);
    SpeedButton18->OnClick = [this](TObject *) { Conclui(); };
    SpeedButton19->OnClick = [this](TObject *) {
        MostraPagina(1);
        SpeedButton5->SetEnabled(true);
        SpeedButton3->SetEnabled(false);
    };
    for (TSpeedButton *b : {SpeedButton25, SpeedButton26, SpeedButton10, SpeedButton29, SpeedButton27, SpeedButton30,
                            SpeedButton31, SpeedButton32, SpeedButton36, SpeedButton41, SpeedButton44})
        b->OnClick = Handler(this, &W::CancelarClick);
    OnClose = Handler(this, &W::FormClose);

    // The order header (rules in U_DevolucaoPedidoRegras.cpp).
    Q_Pedido.SetName(QStringLiteral("Q_Pedido"));
    Q_Pedido.SetCachedUpdates(true);
    Q_Pedido.SetUpdateObject(&UPD_Pedido);
    DS_Pedido.SetDataSet(&Q_Pedido);
    Q_Pedido.AfterInsert = [this](TDataSet *d) { Q_PedidoAfterInsert(d); };
    Q_Pedido.BeforePost = [this](TDataSet *d) { Q_PedidoBeforePost(d); };
    Q_Pedido.AfterOpen = [](TDataSet *d) {
        for (const char *campo : {"VALOR_TOTAL", "VALOR_TOTAL_GERAL"})
            d->FieldByName(QString::fromLatin1(campo))->SetDisplayFormat(QStringLiteral(",0.00"));
        d->FieldByName(QStringLiteral("TOTAL_PESO"))->SetDisplayFormat(QStringLiteral(",0.0"));
    };
    DefineSqlPedido(Q_Pedido, UPD_Pedido);

    // The receivable-title editor asks whether a goods return has the title list open.
    receivables::Contexto().tituloDevolucao = [this] { return titulo_devolucao; };
}

TF_DevolucaoMercadoriaAssistente::~TF_DevolucaoMercadoriaAssistente()
{
    if (m_transacao)
        Desfaz();
    receivables::Contexto().tituloDevolucao = nullptr;
}

int TF_DevolucaoMercadoriaAssistente::Tipo() const { return Devolucao().tipo; }
bool TF_DevolucaoMercadoriaAssistente::Integral() const { return Devolucao().extensao == 1; }
bool TF_DevolucaoMercadoriaAssistente::DevolucaoIntegral() const
{
    return Tipo() == kDevolucao && Integral() && !Devolucao().quebraPeso;
}
int TF_DevolucaoMercadoriaAssistente::Pagina() const { return Notebook1->currentIndex(); }

void TF_DevolucaoMercadoriaAssistente::MostraPagina(int pagina)
{
    Notebook1->setCurrentIndex(pagina);
}

void TF_DevolucaoMercadoriaAssistente::FormShow(TObject *Sender)
{
    TF_Single_Form::FormShow(Sender);
    if (!m_transacao) {
        Banco()->StartTransaction();
        m_transacao = true;
    }
    sequencial_pedido_abatimento = 0;
    atualiza_item = false;
    if (Tipo() == kInstrucoes) {
        MostraPagina(5);
        SpeedButton11->SetEnabled(false);
        SpeedButton8->SetCaption(kConcluir);
        SpeedButton8->SetEnabled(false);
    } else {
        MostraPagina(6);
        SpeedButton14->SetEnabled(false);
    }
    SpeedButton1->SetEnabled(false);
    Devolucao().assistenteAberto = true;
}

// ---- transaction of the return --------------------------------------------------------------

void TF_DevolucaoMercadoriaAssistente::Conclui()
{
    if (m_transacao) {
        Banco()->Commit();
        m_transacao = false;
        ConcluiCentralPendentes(true);
    }
    Devolucao().concluido = true;
    Devolucao().assistenteAberto = false;
    Close();
}

void TF_DevolucaoMercadoriaAssistente::Desfaz()
{
    m_transacao = false;
    try {
        Banco()->Rollback();
    } catch (const Exception &) {
    }
    ConcluiCentralPendentes(false);
}

void TF_DevolucaoMercadoriaAssistente::RemoveItensDevolvidos()
{
    TDevolucaoMercadoria &d = Devolucao();
    d.itemAtual = 0;
    while (!d.itens.isEmpty()) {
        const int antes = int(d.itens.size());
        d.RemoveItemAtual();
        if (int(d.itens.size()) >= antes)
            break;  // the screen's action removed nothing: stop rather than loop
    }
}

void TF_DevolucaoMercadoriaAssistente::FormClose(TObject *, TCloseAction &)
{
    // Closing the window without "&Concluir" cancels the return.
    if (m_transacao) {
        Desfaz();
        if (F_DevolucaoMercadoria)
            F_DevolucaoMercadoria->concluido = false;
    }
}

void TF_DevolucaoMercadoriaAssistente::CancelarClick(TObject *)
{
    if (MessageDlg(U("Todo processo já realizado será desfeito! Deseja Continuar o Cancelamento? "), mtWarning,
                   TMsgDlgButtons{mbYes, mbNo}, 0) != mrYes)
        return;
    Desfaz();
    RemoveItensDevolvidos();
    Devolucao().concluido = false;
    Close();
}

void TF_DevolucaoMercadoriaAssistente::SpeedButton13Click(TObject *)
{
    Desfaz();
    RemoveItensDevolvidos();
    Devolucao().concluido = false;
    Close();
}

// ---- page 6: reason -----------------------------------------------------------------------------

void TF_DevolucaoMercadoriaAssistente::CurrencyEdit1Exit(TObject *)
{
    const qint64 codigo = qint64(CurrencyEdit1->Value());
    if (codigo == 0) {
        MessageDlg(U("É necessário informar o motivo da Devolução! "), mtInformation, TMsgDlgButtons{mbOK}, 0);
        CurrencyEdit1->SetFocus();
        Abort();
    }
    Label16->SetCaption(RetornaCampo(QStringLiteral("erp_ven.motivo_devolucao_venda"), QStringLiteral("descricao"),
                                     QStringLiteral("codigo_motivo_devolucao_venda"), codigo)
                            .toString());
    SpeedButton14->SetEnabled(true);
}

void TF_DevolucaoMercadoriaAssistente::SpeedButton17Click(TObject *)
{
    CurrencyEdit1->SetFocus();
    if (!F_PesquisaGlobal2)
        F_PesquisaGlobal2 = CreateForm<TF_PesquisaGlobal2>(Application);
    const QVariant escolhido = F_PesquisaGlobal2->Open(
        U("select /* PRG #5123 */ codigo_motivo_devolucao_venda \"Código\", descricao \"Descrição\" "
          "from erp_ven.motivo_devolucao_venda"),
        1, 2, 1, pgWordSearch);
    if (escolhido.isNull() || !escolhido.isValid())
        return;
    CurrencyEdit1->SetValue(escolhido.toDouble());
    CurrencyEdit1Exit(CurrencyEdit1);
}

void TF_DevolucaoMercadoriaAssistente::SpeedButton21Click(TObject *)
{
    F_MotivoDevolucao = CreateForm<TF_MotivoDevolucao>(this);
    try {
        F_MotivoDevolucao->ShowModal();
    } catch (...) {
        F_MotivoDevolucao->Free();
        throw;
    }
    F_MotivoDevolucao->Free();
}

void TF_DevolucaoMercadoriaAssistente::SpeedButton14Click(TObject *)
{
    switch (Tipo()) {
    case kDevolucao:
    case kRefaturamento:
    case kBonificacao:
    case kRetornoBonificacao:
    case kClassificacao:
    case kDevolucaoTituloPagar:
        MostraPagina(0);
        SpeedButton1->SetEnabled(true);
        SpeedButton2->SetEnabled(false);
        break;
    case kDevolucaoAbatimentoOutraVenda:
        MostraPagina(10);
        SpeedButton39->SetEnabled(false);
        SpeedButton40->SetEnabled(true);
        SpeedButton41->SetEnabled(true);
        break;
    default:
        break;  // a rejected return stays on the reason
    }
}

// ---- page 10: abatement order ---------------------------------------------------------------------

namespace {
// Orders of a customer and representative that still have an open title.
const char *const kSqlPedidosComTituloAberto =
    "SELECT DISTINCT p.sequencial_pedido AS \"Pedido\", p.codigo_empresa AS \"Empresa\",\n"
    "       p.sequencial_romaneio AS \"Romaneio\", p.data_emissao AS \"Emissão\"\n"
    "  FROM erp_ven.pedido p\n"
    "  JOIN erp_fin.relacionamento_titulo_receber r ON r.sequencial_pedido = p.sequencial_pedido\n"
    "  JOIN erp_fin.titulo_receber t ON t.sequencial_titulo_receber = r.sequencial_titulo_receber\n"
    " WHERE p.codigo_cliente = :codigo_cliente AND p.codigo_representante = :codigo_representante\n"
    "   AND t.data_baixa IS NULL";
}  // namespace

void TF_DevolucaoMercadoriaAssistente::CurrencyEdit2Exit(TObject *)
{
    const double valor = CurrencyEdit2->Value();
    if (valor <= 0)
        return;
    TQuery q;
    q.SQL.SetText(QString::fromUtf8(kSqlPedidosComTituloAberto) +
                  QStringLiteral(" AND p.sequencial_pedido = :sequencial_pedido"));
    q.ParamByName(QStringLiteral("codigo_cliente"))->SetAsLargeInt(Devolucao().codigoCliente);
    q.ParamByName(QStringLiteral("codigo_representante"))
        ->SetAsVariant(RetornaCampo(QStringLiteral("erp_ven.pedido"), QStringLiteral("codigo_representante"),
                                    QStringLiteral("sequencial_pedido"), Devolucao().sequencialPedido));
    q.ParamByName(QStringLiteral("sequencial_pedido"))->SetAsFloat(valor);
    q.Open();
    if (q.IsEmpty()) {
        SpeedButton39->SetEnabled(false);
        return;
    }
    sequencial_pedido_abatimento = valor;
    SpeedButton39->SetEnabled(true);
}

void TF_DevolucaoMercadoriaAssistente::SpeedButton38Click(TObject *)
{
    CurrencyEdit2->SetFocus();
    if (!F_PesquisaGlobal2)
        F_PesquisaGlobal2 = CreateForm<TF_PesquisaGlobal2>(Application);
    // The lookup dialog takes SQL text only: the two keys are our own numbers.
    const qint64 representante = RetornaCampo(QStringLiteral("erp_ven.pedido"), QStringLiteral("codigo_representante"),
                                              QStringLiteral("sequencial_pedido"), Devolucao().sequencialPedido)
                                     .toLongLong();
    QString sql = QString::fromUtf8(kSqlPedidosComTituloAberto);
    sql.replace(QStringLiteral(":codigo_cliente"), QString::number(Devolucao().codigoCliente));
    sql.replace(QStringLiteral(":codigo_representante"), QString::number(representante));
    const QVariant escolhido = F_PesquisaGlobal2->Open(sql, 1, 1, 1, pgWordSearch);
    if (escolhido.isNull() || !escolhido.isValid())
        return;
    CurrencyEdit2->SetValue(escolhido.toDouble());
    CurrencyEdit2Exit(CurrencyEdit2);
}

void TF_DevolucaoMercadoriaAssistente::SpeedButton39Click(TObject *)
{
    MostraPagina(0);
    SpeedButton1->SetEnabled(true);
    SpeedButton2->SetEnabled(false);
}

void TF_DevolucaoMercadoriaAssistente::SpeedButton40Click(TObject *)
{
    MostraPagina(6);
    SpeedButton15->SetEnabled(true);
    SpeedButton16->SetEnabled(false);
}

// ---- page 0: update of the returned order -------------------------------------------------------

double TF_DevolucaoMercadoriaAssistente::PedidoAgrupado(double *notaSaida) const
{
    TQuery q;
    q.SQL.SetText(QStringLiteral(
        "SELECT d.sequencial_pedido, n.sequencial_nota_saida, n.nota_saida, n.valor_total\n"
        "  FROM erp_ven.distribuicao_pedido d\n"
        "  JOIN erp_ven.item_distribuicao_pedido i ON i.id_distribuicao_pedido = d.id_distribuicao_pedido\n"
        "  JOIN erp_mat.nota_saida n ON n.sequencial_pedido = d.sequencial_pedido\n"
        " WHERE i.sequencial_pedido = :sequencial_pedido\n"
        "   AND EXISTS (SELECT 1 FROM erp_fin.relacionamento_titulo_receber r WHERE r.sequencial_pedido = d.sequencial_pedido)\n"
        " ORDER BY d.sequencial_pedido, n.sequencial_nota_saida"));
    q.ParamByName(QStringLiteral("sequencial_pedido"))->SetAsFloat(Devolucao().sequencialPedido);
    q.Open();
    if (q.IsEmpty())
        return 0;
    if (notaSaida)
        *notaSaida = q.FieldByName(QStringLiteral("sequencial_nota_saida"))->AsFloat();
    return q.FieldByName(QStringLiteral("sequencial_pedido"))->AsFloat();
}

void TF_DevolucaoMercadoriaAssistente::B_GerarPedidoClick(TObject *)
{
    if (MessageDlg(QStringLiteral("Confirma atualização do pedido? "), mtConfirmation, TMsgDlgButtons{mbYes, mbNo}, 0) !=
        mrYes)
        return;
    TDevolucaoMercadoria &d = Devolucao();
    if (d.quebraPeso)
        tipo_devolucao = QStringLiteral("Q");
    else if (d.tipo == kBonificacao || d.tipo == kRetornoBonificacao)
        tipo_devolucao = QStringLiteral("B");
    else if (d.tipo == kRefaturamento)
        tipo_devolucao = QStringLiteral("R");
    else if (d.tipo == kDevolucaoAbatimentoOutraVenda)
        tipo_devolucao = QStringLiteral("O");
    else
        tipo_devolucao = QStringLiteral("D");

    double nota = d.sequencialNotaSaida;
    if (d.pedidoAgrupado == 1) {
        double agrupada = 0;
        if (PedidoAgrupado(&agrupada) != 0)
            nota = agrupada;
    }
    const QVariant abatimento = sequencial_pedido_abatimento != 0 ? QVariant(sequencial_pedido_abatimento) : QVariant();
    // The recording and every item's update stand or fall together; a failure is shown.
    TTransactionScope etapa(Banco());
    try {
        TQuery proc;
        proc.SQL.SetText(QStringLiteral(
            "SELECT /* PRG #5123 */ erp_ven.pkg_devolucao_pedido__inclui_devolucao(:P_SEQUENCIAL_PEDIDO,\n"
            "       :P_SEQUENCIAL_NOTA_SAIDA, :P_CODIGO_MOTIVO_DEVOLUCAO, :P_TIPO_DEVOLUCAO,\n"
            "       :P_SEQUENCIAL_PEDIDO_ABATIMENTO) AS p_id_devolucao_pedido"));
        proc.ParamByName(QStringLiteral("P_SEQUENCIAL_PEDIDO"))->SetAsFloat(d.sequencialPedido);
        proc.ParamByName(QStringLiteral("P_SEQUENCIAL_NOTA_SAIDA"))->SetAsFloat(nota);
        proc.ParamByName(QStringLiteral("P_CODIGO_MOTIVO_DEVOLUCAO"))->SetAsFloat(CurrencyEdit1->Value());
        proc.ParamByName(QStringLiteral("P_TIPO_DEVOLUCAO"))->SetAsString(tipo_devolucao);
        proc.ParamByName(QStringLiteral("P_SEQUENCIAL_PEDIDO_ABATIMENTO"))->SetAsVariant(abatimento);
        proc.Open();
        d.idDevolucaoPedido = proc.FieldByName(QStringLiteral("p_id_devolucao_pedido"))->AsFloat();

        TQuery item;
        item.SQL.SetText(QStringLiteral(
            "SELECT /* PRG #5123 */ erp_ven.pkg_devolucao_pedido__atualiza_pedido(:id_devolucao_pedido,\n"
            "       :sequencial_pedido, :codigo_motivo_devolucao, :sequencial_produto, :tipo_devolucao, :desconto,\n"
            "       :quantidade_devolvida, :sequencial_pedido_abatimento)"));
        for (const ItemDevolvido &i : d.itens) {
            item.Close();
            item.ParamByName(QStringLiteral("id_devolucao_pedido"))->SetAsFloat(d.idDevolucaoPedido);
            item.ParamByName(QStringLiteral("sequencial_pedido"))->SetAsFloat(d.sequencialPedido);
            item.ParamByName(QStringLiteral("codigo_motivo_devolucao"))->SetAsFloat(CurrencyEdit1->Value());
            item.ParamByName(QStringLiteral("sequencial_produto"))->SetAsLargeInt(i.sequencialProduto);
            item.ParamByName(QStringLiteral("tipo_devolucao"))->SetAsString(tipo_devolucao);
            item.ParamByName(QStringLiteral("desconto"))->SetAsFloat(i.desconto);
            item.ParamByName(QStringLiteral("quantidade_devolvida"))->SetAsFloat(i.quantidade);
            item.ParamByName(QStringLiteral("sequencial_pedido_abatimento"))->SetAsVariant(abatimento);
            item.Open();
        }
        etapa.Commit();
    } catch (const Exception &e) {
        etapa.Rollback();
        d.idDevolucaoPedido = 0;
        atualiza_item = false;
        SpeedButton2->SetEnabled(false);
        SpeedButton1->SetEnabled(true);
        B_GerarPedido->SetEnabled(true);
        MessageDlg(U("Não foi possível atualizar o pedido devolvido: ") + e.Message(), mtError, TMsgDlgButtons{mbOK}, 0);
        return;
    }
    MessageDlg(U("Processamento Concluído!"), mtInformation, TMsgDlgButtons{mbOK}, 0);
    atualiza_item = true;
    SpeedButton1->SetEnabled(false);
    SpeedButton2->SetEnabled(true);
    B_GerarPedido->SetEnabled(!atualiza_item);
}

void TF_DevolucaoMercadoriaAssistente::SpeedButton2Click(TObject *Sender)
{
    if (DevolucaoIntegral()) {
        MostraPagina(2);
        SpeedButton7->SetEnabled(true);
        SpeedButton9->SetEnabled(false);
        return;
    }
    switch (Tipo()) {
    case kDevolucao:
    case kBonificacao:
        MostraPagina(1);
        SpeedButton5->SetEnabled(true);
        SpeedButton3->SetCaption(kConcluir);
        SpeedButton3->SetEnabled(false);
        break;
    case kRefaturamento:
        MostraPagina(4);
        SpeedButton16->SetEnabled(true);
        SpeedButton15->SetCaption(kAvancar);
        SpeedButton15->SetEnabled(false);
        break;
    case kClassificacao:
        MostraPagina(9);
        SpeedButton33->SetEnabled(true);
        SpeedButton37->SetEnabled(true);
        break;
    case kRetornoBonificacao: {
        TQuery q;
        q.SQL.SetText(QStringLiteral(
            "SELECT c.descricao AS descricao_categoria, c.operacao AS operacao_categoria\n"
            "  FROM erp_ven.pedido p JOIN erp_ven.categoria_pedido c ON c.sequencial_categoria_pedido = p.sequencial_categoria_pedido\n"
            " WHERE p.sequencial_pedido = :sequencial_pedido"));
        q.ParamByName(QStringLiteral("sequencial_pedido"))->SetAsFloat(Devolucao().sequencialPedido);
        q.Open();
        if (!q.IsEmpty() && q.FieldByName(QStringLiteral("operacao_categoria"))->AsString() == QLatin1String("B")) {
            Conclui();
            return;
        }
        MostraPagina(1);
        SpeedButton3->SetCaption(kAvancar);
        SpeedButton3->SetEnabled(false);
        break;
    }
    case kDevolucaoTituloPagar:
        if (SpeedButton2->Caption() != kConcluir)
            TituloPagar(Sender);
        else
            Conclui();
        return;
    case kDevolucaoAbatimentoOutraVenda:
        MostraPagina(5);
        SpeedButton11->SetEnabled(true);
        SpeedButton8->SetCaption(kConcluir);
        SpeedButton8->SetEnabled(false);
        break;
    default:
        break;
    }
}

// ---- instruction ----------------------------------------------------------------------------------

void TF_DevolucaoMercadoriaAssistente::InstrucaoClick(TObject *)
{
    SpeedButton37->SetEnabled(false);
    TDevolucaoMercadoria &d = Devolucao();
    auto reabilita = [this] {
        SpeedButton35->SetEnabled(false);
        SpeedButton5->SetEnabled(false);
        SpeedButton34->SetEnabled(true);
        SpeedButton3->SetEnabled(true);
        SpeedButton8->SetEnabled(true);
        SpeedButton7->SetEnabled(false);
        SpeedButton9->SetEnabled(true);
    };
    QPointer<TF_Instrucao_Titulo> f = CreateForm<TF_Instrucao_Titulo>(this);
    try {
        f->devolucao = true;
        double pedidoTitulos = d.sequencialPedido;
        if (tipo_devolucao == QLatin1String("O"))
            pedidoTitulos = sequencial_pedido_abatimento;
        else if (d.pedidoAgrupado == 1) {
            if (const double agrupado = PedidoAgrupado(); agrupado != 0)
                pedidoTitulos = agrupado;
        }
        f->dados_devolucao.tipo = d.tipo;
        f->dados_devolucao.integral = d.extensao == 1;
        f->dados_devolucao.quebraPeso = d.quebraPeso;
        f->dados_devolucao.sequencialPedido = qint64(pedidoTitulos);
        f->dados_devolucao.idDevolucaoPedido = qint64(d.idDevolucaoPedido);
        f->dados_devolucao.codigoInstrucaoIntegral = d.parametros.codigoInstrucaoIntegral;
        f->dados_devolucao.controlaNumeracaoPedido = RetornaConfiguracao(QStringLiteral("controla_numeracao_pedido")).toDouble();
        f->dados_devolucao.composicao = d.composicao;
        f->dados_devolucao.totalGeral = d.totalGeral;
        f->dados_devolucao.totalDesconto = d.totalDesconto;
        f->dados_devolucao.totalDesconto2 = d.totalDesconto2;
        f->dados_devolucao.totalValorIcmsSt = d.totalValorIcmsSt;
        f->dados_devolucao.descontoSobrepreco = d.descontoSobrepreco;
        f->ComboBox1->setEnabled(false);
        f->ComboBox2->setEnabled(false);
        f->CheckBox1->setEnabled(false);
        f->B_Pesquisa->SetEnabled(false);
        f->b_seleciona->SetEnabled(false);

        int codigo = 0;
        const ParametrosFinanceiros &p = d.parametros;
        if (d.tipo == kDevolucao && d.quebraPeso)
            codigo = p.classificacaoSemEnvio;
        else if (d.tipo == kClassificacao)
            codigo = p.classificacaoSemEnvio;
        else if ((d.tipo == kDevolucao || d.tipo == kRefaturamento) && d.extensao == 0)
            codigo = p.codigoInstrucaoParcial;
        else if (d.tipo == kDevolucao || d.tipo == kRefaturamento)
            codigo = p.codigoInstrucaoIntegral;
        else if (d.tipo == kBonificacao || d.tipo == kRetornoBonificacao)
            codigo = p.codigoBonificacao;
        else if (d.tipo == kDevolucaoAbatimentoOutraVenda)
            codigo = p.devolucaoOutraVendaSemEnvio;
        if (codigo != 0) {
            f->Edit_Instrucao->SetText(QString::number(codigo));
            f->Lb_Instrucao->SetCaption(RetornaCampo(QStringLiteral("erp_fin.instrucao_cobranca"), QStringLiteral("descricao"),
                                                     QStringLiteral("codigo_instrucao_cobranca"), codigo)
                                            .toString());
        }
        f->ShowModal();
    } catch (...) {
        if (f)
            f->Free();
        reabilita();
        throw;
    }
    if (f) {
        f->devolucao = false;
        f->Free();
    }
    reabilita();
}

void TF_DevolucaoMercadoriaAssistente::SpeedButton3Click(TObject *)
{
    if (SpeedButton3->Caption() != kConcluir) {
        MostraPagina(7);
        SpeedButton18->SetEnabled(false);
        return;
    }
    Conclui();
}

void TF_DevolucaoMercadoriaAssistente::SpeedButton8Click(TObject *)
{
    if (SpeedButton8->Caption() != kConcluir) {
        MostraPagina(4);
        SpeedButton16->SetEnabled(true);
        SpeedButton15->SetEnabled(false);
        return;
    }
    Conclui();
}

// ---- pages 2 and 3: whole return ---------------------------------------------------------------

void TF_DevolucaoMercadoriaAssistente::SpeedButton9Click(TObject *)
{
    MostraPagina(3);
    SpeedButton12->SetEnabled(true);
    SpeedButton28->SetEnabled(false);
}

void TF_DevolucaoMercadoriaAssistente::B_LiquidacaoClick(TObject *)
{
    // The settlement screen writes inside the return's transaction (savepoints, no commit), so a
    // later cancellation takes the settlement back with the rest of the return.
    try {
        AbreLiquidacaoDevolucao(this, Devolucao().codigoCliente, true);
    } catch (...) {
        SpeedButton12->SetEnabled(true);
        throw;
    }
    SpeedButton12->SetEnabled(false);
    SpeedButton28->SetEnabled(true);
}

void TF_DevolucaoMercadoriaAssistente::VoltarClick(TObject *)
{
    switch (Tipo()) {
    case kRefaturamento:
        MostraPagina(11);
        break;
    case kInstrucoes:
    case kDevolucaoRejeitada:
        break;
    default:
        MostraPagina(0);
        break;
    }
}

// ---- page 4: new order ------------------------------------------------------------------------------

void TF_DevolucaoMercadoriaAssistente::AbrePedido(double sequencialPedido)
{
    Q_Pedido.Close();
    Q_Pedido.ParamByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->SetAsFloat(sequencialPedido);
    Q_Pedido.Open();
}

void TF_DevolucaoMercadoriaAssistente::b_PedidoClick(TObject *)
{
    AbrePedido(Devolucao().sequencialPedido);
    LimpaClausulaIn(0);
    QPointer<TF_DevolucaoDigitacaoPedido> f = CreateForm<TF_DevolucaoDigitacaoPedido>(this);
    F_DevolucaoDigitacaoPedido = f;
    f->Assistente = this;
    try {
        f->NovoRegistro(&Q_Pedido);
    } catch (...) {
        if (f)
            f->Free();
        SpeedButton16->SetEnabled(false);
        SpeedButton15->SetEnabled(true);
        throw;
    }
    if (f)
        f->Free();
    SpeedButton16->SetEnabled(false);
    SpeedButton15->SetEnabled(true);
}

void TF_DevolucaoMercadoriaAssistente::SpeedButton15Click(TObject *)
{
    MostraPagina(8);
    b_ExpManual->setVisible(RetornaConfiguracao(QStringLiteral("calculo_faturamento")).toString() ==
                            QLatin1String("METODO_E"));
}

// ---- page 8: shipped boxes ------------------------------------------------------------------------

void TF_DevolucaoMercadoriaAssistente::SpeedButton22Click(TObject *)
{
    const TDevolucaoMercadoria &d = Devolucao();
    const bool automatico = d.tipo == kRefaturamento && d.extensao == 1;
    if (automatico &&
        MessageDlg(QStringLiteral("Deseja exportar todas as caixas do pedido origem (%1) para o pedido destino (%2) gerado?")
                       .arg(QString::number(qint64(d.sequencialPedido)), QString::number(qint64(pedido))),
                   mtConfirmation, TMsgDlgButtons{mbYes, mbNo}, 0) != mrYes)
        return;
    QPointer<TF_ExportacaoProdutosExpedidos> f = CreateForm<TF_ExportacaoProdutosExpedidos>(this);
    F_ExportacaoProdutosExpedidos = f;
    try {
        f->executandoDevolucao = true;
        f->nedtPedOrigem->SetValue(d.sequencialPedido);
        f->nedtPedOrigemExit(f->nedtPedOrigem);
        f->nedtPedDestino->SetValue(pedido);
        f->nedtPedDestinoExit(f->nedtPedDestino);
        if (automatico) {
            // The origin grid holds every box of the returned order before the move-all runs.
            f->Edt_ItemOrigem->SetValue(0);
            f->Edt_ItemOrigemExit(f->Edt_ItemOrigem);
            f->Edt_ItemDestino->SetValue(0);
            f->Edt_ItemDestinoExit(f->Edt_ItemDestino);
            f->AtualizarBotoesTransferencia();
            f->btnOrigemDestinoTodos->Click();
        } else {
            f->ShowModal();
        }
    } catch (...) {
        if (f)
            f->Free();
        throw;
    }
    if (f)
        f->Free();
}

void TF_DevolucaoMercadoriaAssistente::b_ExpManualClick(TObject *)
{
    QPointer<TF_DevolucaoExportacaoProdutosManual> f = CreateForm<TF_DevolucaoExportacaoProdutosManual>(this);
    F_DevolucaoExportacaoProdutosManual = f;
    try {
        f->ShowModal();
    } catch (...) {
        if (f)
            f->Free();
        throw;
    }
    if (f)
        f->Free();
}

void TF_DevolucaoMercadoriaAssistente::SpeedButton23Click(TObject *)
{
    if (Tipo() == kRefaturamento) {
        MostraPagina(11);
        SpeedButton42->SetEnabled(true);
        SpeedButton43->SetEnabled(true);
        SpeedButton44->SetEnabled(true);
    } else if (Tipo() == kDevolucaoTituloPagar) {
        MostraPagina(1);
        SpeedButton5->SetEnabled(true);
        SpeedButton3->SetCaption(kConcluir);
        SpeedButton3->SetEnabled(false);
    }
}

void TF_DevolucaoMercadoriaAssistente::SpeedButton24Click(TObject *)
{
    MostraPagina(4);
    SpeedButton16->SetEnabled(false);
    SpeedButton15->SetEnabled(true);
}

// ---- payable title ------------------------------------------------------------------------------

void TF_DevolucaoMercadoriaAssistente::TituloPagar(TObject *Sender)
{
    if (Sender == SpeedButton37)
        SpeedButton33->SetEnabled(false);
    const int pagina = Pagina();
    TDevolucaoMercadoria &d = Devolucao();
    QPointer<TF_Titulo_Pagar> lista = CreateForm<TF_Titulo_Pagar>(this);
    try {
        lista->Q_Empresa.Close();
        lista->Q_Empresa.Open();
        const qint64 empresa = lista->Q_Empresa.Fields.Fields(0)->AsLargeInt();
        lista->AbreTitulo(empresa, 0);  // no title: the list then holds only the one entered here
        lista->utiliza_devolucao = 1;
        lista->v_EmpresaDevolucao = d.codigoEmpresa;
        lista->v_ClienteDevolucao = d.clientePagar;
        lista->v_ValorDevolucao = Currency::fromDouble(d.valorDevolucao);
        lista->F_Titulo_Pagar_Detalhe->AtivaOuDesativa = 1;
        lista->F_Titulo_Pagar_Detalhe->b_parcela->SetEnabled(false);
        lista->F_Titulo_Pagar_Detalhe->NovoRegistro(&lista->Q_TituloPagar);
        gerou_titulo = lista->Q_TituloPagar.Active() && !lista->Q_TituloPagar.IsEmpty()
                           ? lista->Q_TituloPagar.FieldByName(QStringLiteral("sequencial_titulo_pagar"))->AsFloat()
                           : 0;
        // Only a title that was saved: a row left unsaved in the list is no title.
        if (gerou_titulo != 0) {
            TQuery salvo;
            salvo.SQL.SetText(QStringLiteral("SELECT 1 FROM erp_fin.titulo_pagar WHERE sequencial_titulo_pagar = :T"));
            salvo.ParamByName(QStringLiteral("T"))->SetAsLargeInt(qint64(gerou_titulo));
            salvo.Open();
            if (salvo.IsEmpty())
                gerou_titulo = 0;
        }
    } catch (...) {
        if (lista)
            lista->Free();
        throw;
    }
    if (lista)
        lista->Free();

    if (gerou_titulo != 0) {
        TQuery ins;
        ins.SQL.SetText(QStringLiteral(
            "INSERT INTO erp_ven.devolucao_pedido_pagar (id_devolucao_pedido_pagar, id_devolucao_pedido,\n"
            "       sequencial_titulo_pagar)\n"
            "VALUES (nextval('erp_ven.sq_devolucao_pedido_pagar'), :id_devolucao_pedido, :sequencial_titulo_pagar)"));
        ins.ParamByName(QStringLiteral("id_devolucao_pedido"))->SetAsFloat(d.idDevolucaoPedido);
        ins.ParamByName(QStringLiteral("sequencial_titulo_pagar"))->SetAsFloat(gerou_titulo);
        ins.ExecSQL();
        if (pagina == 0) {
            SpeedButton2->SetCaption(kConcluir);
            SpeedButton2->SetEnabled(true);
            SpeedButton1->SetEnabled(false);
            SpeedButton25->SetEnabled(false);
            B_GerarPedido->SetEnabled(false);
        } else if (pagina == 9) {
            SpeedButton35->SetEnabled(false);
            SpeedButton25->SetEnabled(false);
            B_GerarPedido->SetEnabled(false);
            SpeedButton34->SetEnabled(true);
        } else if (pagina == 11) {
            SpeedButton42->SetCaption(kConcluir);
            SpeedButton42->SetEnabled(true);
            SpeedButton43->SetEnabled(false);
            SpeedButton44->SetEnabled(true);
        }
        return;
    }
    if (pagina == 0) {
        SpeedButton2->SetCaption(QStringLiteral("&Avançar"));
        SpeedButton2->SetEnabled(true);
        SpeedButton1->SetEnabled(true);
        SpeedButton25->SetEnabled(true);
        B_GerarPedido->SetEnabled(true);
    } else if (pagina == 9) {
        SpeedButton34->SetEnabled(true);
        SpeedButton35->SetEnabled(true);
        SpeedButton25->SetEnabled(true);
        B_GerarPedido->SetEnabled(true);
    }
}

void TF_DevolucaoMercadoriaAssistente::SpeedButton42Click(TObject *Sender)
{
    if (SpeedButton42->Caption() == kConcluir) {
        Conclui();
        return;
    }
    if (Tipo() != kRefaturamento)
        return;
    if (cxRadioGroup1->ItemIndex() == 0) {
        MostraPagina(1);
        SpeedButton5->SetEnabled(true);
        SpeedButton3->SetCaption(kConcluir);
        SpeedButton3->SetEnabled(false);
    } else {
        TituloPagar(Sender);
    }
}

// ---- page 7: receivable title ------------------------------------------------------------------

void TF_DevolucaoMercadoriaAssistente::SpeedButton20Click(TObject *)
{
    QPointer<TF_Titulo_Receber_Novo> lista = CreateForm<TF_Titulo_Receber_Novo>(this);
    try {
        lista->Q_Empresa->Close();
        lista->Q_Empresa->Open();
        TQuery *q = lista->Q_Titulo_Receber;
        q->Close();
        q->ParamByName(QStringLiteral("EMPRESA"))->SetAsLargeInt(lista->Q_Empresa->Fields.Fields(0)->AsLargeInt());
        q->ParamByName(QStringLiteral("CHAVE"))->SetAsInteger(0);
        q->ParamByName(QStringLiteral("ABERTO"))->SetAsString(QStringLiteral("S"));
        q->ParamByName(QStringLiteral("LIQUIDADO"))->SetAsString(QStringLiteral("S"));
        q->ParamByName(QStringLiteral("VENCIDO"))->SetAsString(QStringLiteral("S"));
        q->Open();
        titulo_devolucao = true;
        lista->B_Novo->Click();
        SpeedButton18->SetEnabled(true);
    } catch (...) {
        if (lista)
            lista->Free();
        throw;
    }
    if (lista)
        lista->Free();
}
