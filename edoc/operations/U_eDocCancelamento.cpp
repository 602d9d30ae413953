#include "U_eDocCancelamento.h"

#include "Buttons.h"
#include "ComCtrls.h"
#include "DBGrids.h"
#include "Dialogs.h"
#include "Exceptions.h"
#include "ExtCtrls.h"
#include "Handlers.h"
#include "StdCtrls.h"
#include "TDataSource.h"
#include "TField.h"
#include "TQuery.h"
#include "U_PesquisaGlobal5.h"
#include "U_eDoc.h"

#include <QKeyEvent>
#include <QHBoxLayout>
#include <QVBoxLayout>

QPointer<TF_eDocCancelamento> F_eDocCancelamento;

namespace edoc {
namespace {
TransferenciaExpedicao *g_transferencia = nullptr;
}
void DefineTransferenciaExpedicao(TransferenciaExpedicao *transferencia) { g_transferencia = transferencia; }
TransferenciaExpedicao *TransferenciaExpedicaoDefinida() { return g_transferencia; }
const char *const kSemTransferenciaExpedicao =
    "A transferência de produtos expedidos entre pedidos ainda não está disponível nesta instalação: o cancelamento "
    "com \"Novo Faturamento\" não pode prosseguir. Para cancelar sem transferir a expedição, use \"Desistência da Venda\".";

TSessaoCancelamento::TSessaoCancelamento(TF_eDoc &console, int imprime)
{
    F_eDocCancelamento = CreateForm<TF_eDocCancelamento>(&console);
    F_eDocCancelamento->imprime = imprime;
    console.DadosCancelamento.justificativa.clear();
    console.DadosCancelamento.cancelamento_nota = false;
}

TSessaoCancelamento::~TSessaoCancelamento()
{
    if (F_eDocCancelamento)
        F_eDocCancelamento->Free();
}

QString JustificativaCancelamento(const QString &digitada, const QString &anterior)
{
    if (!digitada.trimmed().isEmpty())
        return digitada.trimmed();
    return anterior.isEmpty() ? QStringLiteral("Erro na Digitação da Nota Fiscal") : anterior;
}

void AvisaErroCancelamento(const QString &documento)
{
    MessageDlg(QStringLiteral("Ocorreu um erro durante o cancelamento da ") + documento
                   + QStringLiteral(".\rVerifique a mensagem destacada em vermelho no campo \"Progresso\" !"),
               mtError, {mbOK});
}

void DesfazTransferenciaSemCancelamento(TF_eDoc &console, TQuery &selecao, qint64 id_nota_fiscal)
{
    TransferenciaExpedicao *t = TransferenciaExpedicaoDefinida();
    if (!t || console.DadosCancelamento.motivo != QLatin1String("N") || !selecao.Active()
        || !selecao.FindField(QStringLiteral("SEQUENCIAL_PEDIDO_DESTINO")))
        return;
    // The destination of this invoice: its row's (the grid of several invoices, when its transfer
    // was finished), else the one of the dialog (one invoice with reader items).
    qint64 destino = 0;
    if (selecao.FieldByName(QStringLiteral("FINALIZADA_TRANFERENCIA_PEDIDO"))->AsInteger() == 1)
        destino = selecao.FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO_DESTINO"))->AsLargeInt();
    else if (selecao.FieldByName(QStringLiteral("QTD_ITENS_LEITOR"))->AsInteger() > 0)
        destino = console.DadosCancelamento.sequencial_pedido_destino;
    const qint64 origem = selecao.FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->AsLargeInt();
    if (destino <= 0 || origem <= 0 || destino == origem)
        return;
    TQuery q;
    q.SQL.SetText(QStringLiteral("SELECT situacao FROM erp_nfe.nota_fiscal WHERE id_nota_fiscal = :ID"));
    q.ParamByName(QStringLiteral("ID"))->SetAsLargeInt(id_nota_fiscal);
    q.Open();
    const bool cancelada = !q.IsEmpty() && q.Fields[0]->AsString() == QLatin1String("C");
    q.Close();
    if (cancelada)
        return;
    bool desfeita = false;
    try {
        desfeita = t->DesfazerTransferenciaPedidoOrigemDestino(origem, destino);
    } catch (const Exception &) {
        desfeita = false;
    }
    if (desfeita)
        console.exibirLog(QStringLiteral("A NFe %1 não foi cancelada: os produtos expedidos voltaram do pedido %2 para o pedido %3.")
                              .arg(selecao.FieldByName(QStringLiteral("NUMERO_DOCUMENTO"))->AsString())
                              .arg(destino)
                              .arg(origem));
    else
        console.exibirLog(QStringLiteral("Atenção! A NFe %1 não foi cancelada, mas a transferência dos produtos expedidos do "
                                         "pedido %2 para o pedido %3 não pôde ser desfeita! Desfaça-a na tela de "
                                         "transferência.")
                              .arg(selecao.FieldByName(QStringLiteral("NUMERO_DOCUMENTO"))->AsString())
                              .arg(origem)
                              .arg(destino),
                          clRed);
}

bool DocumentoEmMDFe(qint64 id_cte, qint64 id_nota_fiscal, const QString &texto)
{
    TQuery q;
    q.SQL.SetText(QStringLiteral(R"SQL(
SELECT M.ID_MDFE, M.SITUACAO_MDFE, ERP_FIS.PKG_MDFE__DESCRICAO_SITUACAO(M.SITUACAO_MDFE) AS DESCRICAO_SITUACAO
  FROM ERP_FIS.MDFE M JOIN ERP_FIS.MDFE_DOCUMENTO D ON D.ID_MDFE = M.ID_MDFE
 WHERE (:ID_CTE = 0 AND D.ID_NOTA_FISCAL = :ID_NOTA_FISCAL) OR (:ID_NOTA_FISCAL = 0 AND D.ID_CTE = :ID_CTE)
 ORDER BY M.ID_MDFE)SQL"));
    q.ParamByName(QStringLiteral("ID_CTE"))->SetAsLargeInt(id_cte);
    q.ParamByName(QStringLiteral("ID_NOTA_FISCAL"))->SetAsLargeInt(id_nota_fiscal);
    q.Open();
    if (q.IsEmpty())
        return false;
    const QString s = q.FieldByName(QStringLiteral("SITUACAO_MDFE"))->AsString();
    if (s == QLatin1String("D") || s == QLatin1String("C"))
        return false;
    MessageDlg(texto + QStringLiteral(" a um MDFe que está com a situação \"")
                   + q.FieldByName(QStringLiteral("DESCRICAO_SITUACAO"))->AsString() + QStringLiteral("\"!"),
               mtWarning, {mbOK});
    return true;
}
}  // namespace edoc

namespace {

qint64 numero(const QString &texto)
{
    bool ok = false;
    const qint64 n = texto.trimmed().toLongLong(&ok);
    return ok ? n : 0;
}

}  // namespace

TF_eDocCancelamento::TF_eDocCancelamento(QObject *AOwner) : TF_Single_Form5(AOwner)
{
    SetName(QStringLiteral("F_eDocCancelamento"));
    SetCaption(QStringLiteral("Cancelamento"));
    resize(640, 420);
    B_Sair->SetCaption(QStringLiteral("&OK"));
    B_Sair->SetHint(QStringLiteral("Confirma os dados"));
    SpeedButton3 = new TSpeedButton(ToolBar1, QStringLiteral("SpeedButton3"), QStringLiteral("&Sair"));
    SpeedButton3->SetHint(QStringLiteral("Fecha a tela"));
    B_Sair->OnClick = Handler(this, &TF_eDocCancelamento::SpeedButton3Click);
    SpeedButton3->OnClick = Handler(this, &TF_eDocCancelamento::B_SairClick);

    pnlJustificativa = new TPanel(this, QStringLiteral("pnlJustificativa"));
    {
        auto *l = new QVBoxLayout(pnlJustificativa);
        l->addWidget(new TLabel(pnlJustificativa, QStringLiteral("lblJustificativa"), QStringLiteral("Justificativa")));
        MemoJustificativaCancelamento = new TMemo(pnlJustificativa, QStringLiteral("MemoJustificativaCancelamento"));
        l->addWidget(MemoJustificativaCancelamento);
    }
    ClientLayout()->addWidget(pnlJustificativa, 1);
    pnlMotivoCancelamento = new TPanel(this, QStringLiteral("pnlMotivoCancelamento"));
    {
        auto *l = new QHBoxLayout(pnlMotivoCancelamento);
        l->addWidget(new TLabel(pnlMotivoCancelamento, QStringLiteral("lblMotivo"), QStringLiteral("Motivo")));
        rdbDesistenciaVenda = new TRadioButton(pnlMotivoCancelamento, QStringLiteral("rdbDesistenciaVenda"),
                                               QStringLiteral("Desistência da Venda"));
        rdbNovoFaturamento = new TRadioButton(pnlMotivoCancelamento, QStringLiteral("rdbNovoFaturamento"),
                                              QStringLiteral("Novo Faturamento"));
        rdbDesistenciaVenda->SetChecked(true);
        l->addWidget(rdbDesistenciaVenda);
        l->addWidget(rdbNovoFaturamento);
        l->addStretch(1);
    }
    ClientLayout()->addWidget(pnlMotivoCancelamento);
    pnlRecepcaoFisica = new TPanel(this, QStringLiteral("pnlRecepcaoFisica"));
    {
        auto *l = new QHBoxLayout(pnlRecepcaoFisica);
        l->addWidget(new TLabel(pnlRecepcaoFisica, QStringLiteral("lblRecepcaoFisica"), QStringLiteral("Recepção Física")));
        edtRecepcaoFisica = new TEdit(pnlRecepcaoFisica, QStringLiteral("edtRecepcaoFisica"));
        spBtnPesquisaRecepFisica = new TSpeedButton(pnlRecepcaoFisica, QStringLiteral("spBtnPesquisaRecepFisica"), QStringLiteral("..."));
        edtRecepcaoFisica->SetLookupButton(spBtnPesquisaRecepFisica);
        l->addWidget(edtRecepcaoFisica);
        l->addWidget(spBtnPesquisaRecepFisica);
        l->addStretch(1);
    }
    ClientLayout()->addWidget(pnlRecepcaoFisica);
    pnlPedidoDestino = new TPanel(this, QStringLiteral("pnlPedidoDestino"));
    {
        auto *l = new QHBoxLayout(pnlPedidoDestino);
        l->addWidget(new TLabel(pnlPedidoDestino, QStringLiteral("lblPedidoDestino"), QStringLiteral("Pedido Destino")));
        edtPedidoDestino = new TEdit(pnlPedidoDestino, QStringLiteral("edtPedidoDestino"));
        spBtnPesquisaPedidoDestino = new TSpeedButton(pnlPedidoDestino, QStringLiteral("spBtnPesquisaPedidoDestino"), QStringLiteral("..."));
        edtPedidoDestino->SetLookupButton(spBtnPesquisaPedidoDestino);
        btnTranferenciaExpedicao = new TSpeedButton(pnlPedidoDestino, QStringLiteral("btnTranferenciaExpedicao"),
                                                    QStringLiteral("Transferir Expedição"));
        btnTranferenciaExpedicao->SetHint(QStringLiteral("Transferir Expedição do Pedido Origem para o Pedido Destino"));
        l->addWidget(edtPedidoDestino);
        l->addWidget(spBtnPesquisaPedidoDestino);
        l->addWidget(btnTranferenciaExpedicao);
        l->addStretch(1);
    }
    ClientLayout()->addWidget(pnlPedidoDestino);
    pnlDocumentosItensLeitor = new TPanel(this, QStringLiteral("pnlDocumentosItensLeitor"));
    {
        auto *l = new QVBoxLayout(pnlDocumentosItensLeitor);
        l->addWidget(new TLabel(pnlDocumentosItensLeitor, QStringLiteral("lblDocumentosLeitor"),
                                QStringLiteral(" Documentos com Leitor ")));
        dtsDocumentosComLeitor = new TDataSource;
        cxGrid2Level1NotasFat = new TDBGrid(pnlDocumentosItensLeitor, QStringLiteral("cxGrid2Level1NotasFat"));
        cxGrid2Level1NotasFat->SetDataSource(dtsDocumentosComLeitor);
        cxGrid2Level1NotasFat->AddColumn(QStringLiteral("NUMERO_DOCUMENTO"), QStringLiteral("Documento"))->ReadOnly = true;
        cxGrid2Level1NotasFat->AddColumn(QStringLiteral("ID_RECEPCAO_PRODUTO"), QStringLiteral("Recepção Física"));
        cxGrid2Level1NotasFat->AddColumn(QStringLiteral("SEQUENCIAL_PEDIDO_DESTINO"), QStringLiteral("Pedido Destino"));
        TColumn *t = cxGrid2Level1NotasFat->AddColumn(QStringLiteral("FINALIZADA_TRANFERENCIA_PEDIDO"),
                                                      QStringLiteral("Transferência Expedição"));
        t->CheckBox = true;
        t->ValueChecked = QStringLiteral("1");
        t->ValueUnchecked = QStringLiteral("0");
        t->ReadOnly = true;
        l->addWidget(cxGrid2Level1NotasFat);
        auto *botoes = new QHBoxLayout;
        // A lookup of the grid's current cell: captioned with what it looks up.
        btnPesquisaDocumento = new TSpeedButton(pnlDocumentosItensLeitor, QStringLiteral("btnPesquisaDocumento"),
                                                QStringLiteral("Pesquisa Documento"));
        btnPesquisaDocumento->SetHint(QStringLiteral("Pesquisa a Recepção Física ou o Pedido Destino do documento (F3)"));
        btnTransferenciaDocumento = new TSpeedButton(pnlDocumentosItensLeitor, QStringLiteral("btnTransferenciaDocumento"),
                                                     QStringLiteral("Transferir Expedição"));
        btnTransferenciaDocumento->SetHint(QStringLiteral("Transferir Expedição do Pedido Origem para o Pedido Destino do documento"));
        botoes->addWidget(btnPesquisaDocumento);
        botoes->addWidget(btnTransferenciaDocumento);
        botoes->addStretch(1);
        l->addLayout(botoes);
        cxGrid2Level1NotasFat->installEventFilter(this);
        btnPesquisaDocumento->OnClick = [this](TObject *) { cxGrid2Level1NotasFatPesquisa(); };
        btnTransferenciaDocumento->OnClick = [this](TObject *) { cxGrid2Level1NotasFatTransferencia(); };
    }
    ClientLayout()->addWidget(pnlDocumentosItensLeitor, 1);
    pnlRealizouTransferencia = new TPanel(this, QStringLiteral("pnlRealizouTransferencia"));
    {
        auto *l = new QHBoxLayout(pnlRealizouTransferencia);
        ckbRealizaTransferencia = new TCheckBox(pnlRealizouTransferencia, QStringLiteral("ckbRealizaTransferencia"),
                                                QStringLiteral("Realizou Transferência dos Produtos Expedidos"));
        ckbRealizaTransferencia->SetEnabled(false);
        l->addWidget(ckbRealizaTransferencia);
    }
    ClientLayout()->addWidget(pnlRealizouTransferencia);

    rdbDesistenciaVenda->OnClick = Handler(this, &TF_eDocCancelamento::rdbDesistenciaVendaClick);
    rdbNovoFaturamento->OnClick = Handler(this, &TF_eDocCancelamento::rdbNovoFaturamentoClick);
    edtRecepcaoFisica->OnExit = Handler(this, &TF_eDocCancelamento::edtRecepcaoFisicaExit);
    spBtnPesquisaRecepFisica->OnClick = Handler(this, &TF_eDocCancelamento::spBtnPesquisaRecepFisicaClick);
    edtPedidoDestino->OnExit = Handler(this, &TF_eDocCancelamento::edtPedidoDestinoExit);
    spBtnPesquisaPedidoDestino->OnClick = Handler(this, &TF_eDocCancelamento::spBtnPesquisaPedidoDestinoClick);
    btnTranferenciaExpedicao->OnClick = Handler(this, &TF_eDocCancelamento::btnTranferenciaExpedicaoClick);
    OnCloseQuery = Handler(this, &TF_eDocCancelamento::FormCloseQuery);
}

TF_eDocCancelamento::~TF_eDocCancelamento() { delete dtsDocumentosComLeitor; }

TF_eDoc *TF_eDocCancelamento::console() const
{
    if (auto *c = qobject_cast<TF_eDoc *>(parent()))
        return c;
    return F_eDoc.data();
}

qint64 TF_eDocCancelamento::empresaDocumento() const
{
    TF_eDoc *c = console();
    if (!c || !c->Q_NFeSelecionada->Active() || c->Q_NFeSelecionada->IsEmpty())
        return 0;
    return c->Q_NFeSelecionada->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsLargeInt();
}

void TF_eDocCancelamento::FormCreate(TObject *Sender)
{
    TF_Single_Form5::FormCreate(Sender);
    vConfirma = false;
}

void TF_eDocCancelamento::FormShow(TObject *Sender)
{
    TF_Single_Form5::FormShow(Sender);
    oldPedido = newPedido = 0;
    edtRecepcaoFisica->SetText(QString());
    edtPedidoDestino->SetText(QString());
    ckbRealizaTransferencia->SetChecked(false);
    verificaItensLeitor();
    contarDocumentosComLeitor();
    carregarParametrosCancelamento();
    configurarControlesMotivo();
    if (TF_eDoc *c = console(); c && c->Q_NFeSelecionada->Active()) {
        dtsDocumentosComLeitor->SetDataSet(c->Q_NFeSelecionada);
        c->Q_NFeSelecionada->SetFilter(QStringLiteral("QTD_ITENS_LEITOR >= 1"));
        c->Q_NFeSelecionada->SetFiltered(true);
    }
    configurarControlesTransferencia();
}

void TF_eDocCancelamento::verificaItensLeitor()
{
    vExistePedidoItensLeitor = false;
    TF_eDoc *c = console();
    if (!c || !c->Q_NFeSelecionada->Active())
        return;
    for (c->Q_NFeSelecionada->First(); !c->Q_NFeSelecionada->Eof(); c->Q_NFeSelecionada->Next())
        if (c->Q_NFeSelecionada->FieldByName(QStringLiteral("QTD_ITENS_LEITOR"))->AsInteger() > 0)
            vExistePedidoItensLeitor = true;
    c->Q_NFeSelecionada->First();
}

void TF_eDocCancelamento::contarDocumentosComLeitor()
{
    vQtdNfeSelecComLeitor = 0;
    TF_eDoc *c = console();
    if (!c || !c->Q_NFeSelecionada->Active())
        return;
    TQuery *q = c->Q_NFeSelecionada;
    for (q->First(); !q->Eof(); q->Next()) {
        q->Edit();
        q->FieldByName(QStringLiteral("ID_RECEPCAO_PRODUTO"))->Clear();
        q->FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO_DESTINO"))->Clear();
        q->Post();
        if (q->FieldByName(QStringLiteral("QTD_ITENS_LEITOR"))->AsInteger() > 0)
            ++vQtdNfeSelecComLeitor;
    }
    q->First();
}

void TF_eDocCancelamento::carregarParametrosCancelamento()
{
    vNotaFaturamento = vExigeRecepcaoFisicaDesistencia = vRecepcaoAutomatica = vVariosDocumentosComLeitor = false;
    TF_eDoc *c = console();
    if (!c || !c->Q_NFeSelecionada->Active()) {
        for (TPanel *p : {pnlMotivoCancelamento, pnlRecepcaoFisica, pnlPedidoDestino, pnlDocumentosItensLeitor})
            p->SetVisible(false);
        return;
    }
    vNotaFaturamento = c->TabSheetRomaneio->TabVisible();
    TQuery q;
    q.SQL.SetText(QStringLiteral(
        "SELECT NVL(EXIGE_RECEPCAO_CANCELAMENTO, 0), NVL(REALIZA_RECEPCAO_AUTO, 0) FROM ERP_VEN.PARAMETROS\n"
        " WHERE CODIGO_EMPRESA = :EMPRESA"));
    q.ParamByName(QStringLiteral("EMPRESA"))->SetAsLargeInt(empresaDocumento());
    q.Open();
    if (!q.IsEmpty()) {
        vExigeRecepcaoFisicaDesistencia = q.Fields[0]->AsInteger() == 1;
        vRecepcaoAutomatica = q.Fields[1]->AsInteger() == 1;
    }
    pnlMotivoCancelamento->SetVisible(vExistePedidoItensLeitor);
    const bool recepcao = vExigeRecepcaoFisicaDesistencia && vExistePedidoItensLeitor && vQtdNfeSelecComLeitor == 1;
    pnlRecepcaoFisica->SetVisible(recepcao);
    edtRecepcaoFisica->SetEnabled(recepcao);
    spBtnPesquisaRecepFisica->SetEnabled(edtRecepcaoFisica->Enabled());
    pnlPedidoDestino->SetVisible(vExistePedidoItensLeitor && vQtdNfeSelecComLeitor == 1);
    pnlDocumentosItensLeitor->SetVisible(vExigeRecepcaoFisicaDesistencia && vQtdNfeSelecComLeitor > 1);
    vVariosDocumentosComLeitor = pnlDocumentosItensLeitor->Visible();
    if (!vNotaFaturamento)
        for (TPanel *p : {pnlMotivoCancelamento, pnlRecepcaoFisica, pnlPedidoDestino, pnlDocumentosItensLeitor})
            p->SetVisible(false);
}

void TF_eDocCancelamento::configurarControlesMotivo()
{
    for (QWidget *w : std::initializer_list<QWidget *>{edtRecepcaoFisica, spBtnPesquisaRecepFisica, edtPedidoDestino,
                                                       spBtnPesquisaPedidoDestino})
        w->setEnabled(false);
    if (!vNotaFaturamento || !vExistePedidoItensLeitor)
        return;
    const bool desistencia = rdbDesistenciaVenda->Checked();
    const bool novo = rdbNovoFaturamento->Checked();
    if (vQtdNfeSelecComLeitor == 1) {
        if (desistencia) {
            if (!edtPedidoDestino->Text().isEmpty()) {
                edtPedidoDestino->SetText(QString());
                ckbRealizaTransferencia->SetChecked(false);
            }
            pnlRecepcaoFisica->SetVisible(true);
            edtRecepcaoFisica->SetEnabled(vExigeRecepcaoFisicaDesistencia);
            spBtnPesquisaRecepFisica->SetEnabled(vExigeRecepcaoFisicaDesistencia);
        } else if (novo) {
            if (!edtRecepcaoFisica->Text().isEmpty())
                edtRecepcaoFisica->SetText(QString());
            edtPedidoDestino->SetEnabled(true);
            spBtnPesquisaPedidoDestino->SetEnabled(true);
        }
        return;
    }
    bool grade = false;
    if (desistencia)
        grade = vExigeRecepcaoFisicaDesistencia || vRecepcaoAutomatica;
    else if (novo)
        grade = true;
    if (vRecepcaoAutomatica)
        grade = true;
    else if (!vExigeRecepcaoFisicaDesistencia)
        grade = novo;
    pnlDocumentosItensLeitor->SetVisible(grade);
    if (TColumn *col = cxGrid2Level1NotasFat->ColumnByFieldName(QStringLiteral("ID_RECEPCAO_PRODUTO"))) {
        col->SetVisible(desistencia);
        col->ReadOnly = vRecepcaoAutomatica;
    }
    if (TColumn *col = cxGrid2Level1NotasFat->ColumnByFieldName(QStringLiteral("SEQUENCIAL_PEDIDO_DESTINO")))
        col->SetVisible(novo);
    cxGrid2Level1NotasFat->RefreshColumns();
}

void TF_eDocCancelamento::configurarControlesTransferencia()
{
    const bool novo = rdbNovoFaturamento->Checked();
    const bool grade = pnlDocumentosItensLeitor->Visible();
    btnTranferenciaExpedicao->SetVisible(!grade && novo);
    pnlRealizouTransferencia->SetVisible(!grade && novo && pnlPedidoDestino->Visible());
    if (TColumn *col = cxGrid2Level1NotasFat->ColumnByFieldName(QStringLiteral("FINALIZADA_TRANFERENCIA_PEDIDO")))
        col->SetVisible(grade && novo);
    btnTransferenciaDocumento->SetVisible(grade && novo);
    btnPesquisaDocumento->SetEnabled(novo || !vRecepcaoAutomatica);
    cxGrid2Level1NotasFat->RefreshColumns();
}

void TF_eDocCancelamento::rdbDesistenciaVendaClick(TObject *)
{
    if (!desfazerTransferencias()) {
        rdbNovoFaturamento->SetChecked(true);
        return;
    }
    configurarControlesMotivo();
    configurarControlesTransferencia();
}

void TF_eDocCancelamento::rdbNovoFaturamentoClick(TObject *)
{
    configurarControlesMotivo();
    configurarControlesTransferencia();
}

QString TF_eDocCancelamento::sqlPesquisaRecepcaoFisica() const
{
    return QStringLiteral(R"SQL(
SELECT R.ID_RECEPCAO_PRODUTO AS "Nº Recepção Física", R.DATA_RECEPCAO AS "Data Recepção"
  FROM ERP_VEN.RECEPCAO_PRODUTO R
 WHERE R.TIPO_RECEPCAO = 'N' AND R.DATA_ENCERRAMENTO IS NOT NULL AND R.CODIGO_EMPRESA = :EMPRESA
   AND R.SEQUENCIAL_NOTA_SAIDA = :NOTA
   AND EXISTS (SELECT 1 FROM ERP_VEN.ITEM_RECEPCAO_PRODUTO I WHERE I.ID_RECEPCAO_PRODUTO = R.ID_RECEPCAO_PRODUTO)
   AND EXISTS (SELECT 1 FROM ERP_MAT.NOTA_SAIDA S JOIN ERP_VEN.ITEM_PEDIDO IP ON IP.SEQUENCIAL_PEDIDO = S.SEQUENCIAL_PEDIDO
                WHERE S.SEQUENCIAL_NOTA_SAIDA = R.SEQUENCIAL_NOTA_SAIDA AND IP.MODO_EMBARQUE = 'L')
 ORDER BY R.ID_RECEPCAO_PRODUTO DESC)SQL");
}

QString TF_eDocCancelamento::sqlPesquisaPedidoDestino() const
{
    return QStringLiteral(R"SQL(
SELECT P.SEQUENCIAL_PEDIDO AS "Nº Pedido Destino", E.RAZAO_SOCIAL AS "Cliente", E.NOME_FANTASIA AS "Nome Fantasia",
       P.DATA_EMISSAO AS "Data Emissao"
  FROM ERP_VEN.PEDIDO P
  LEFT JOIN ERP_VEN.ENTIDADE E ON E.ID_ENTIDADE = P.CODIGO_CLIENTE
 WHERE P.SITUACAO = 'A' AND P.SEQUENCIAL_ROMANEIO IS NOT NULL AND P.CODIGO_EMPRESA = :EMPRESA
   AND NOT EXISTS (SELECT 1 FROM ERP_VEN.ITEM_PEDIDO I JOIN ERP_VEN.ITEM_PEDIDO_LOTE L
                     ON L.SEQUENCIAL_ITEM_PEDIDO = I.SEQUENCIAL_ITEM_PEDIDO
                    WHERE I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO)
 ORDER BY P.SEQUENCIAL_PEDIDO DESC)SQL");
}

void TF_eDocCancelamento::spBtnPesquisaRecepFisicaClick(TObject *)
{
    if (edtRecepcaoFisica->CanFocus())
        edtRecepcaoFisica->SetFocus();
    TF_eDoc *c = console();
    const qint64 nota = c && c->Q_NFeSelecionada->Active()
        ? c->Q_NFeSelecionada->FieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))->AsLargeInt() : 0;
    const QVariant v = F_PesquisaGlobal5->Open(sqlPesquisaRecepcaoFisica(), 1, 1, 3, pgWordSearch, {},
                                               {{QStringLiteral("EMPRESA"), empresaDocumento()}, {QStringLiteral("NOTA"), nota}});
    if (!v.isNull())
        edtRecepcaoFisica->SetText(v.toString());
    edtRecepcaoFisicaExit(nullptr);
}

void TF_eDocCancelamento::edtRecepcaoFisicaExit(TObject *) { ValidarRecepcaoFisica(); }

void TF_eDocCancelamento::ValidarRecepcaoFisica()
{
    TF_eDoc *c = console();
    if (!c || !c->Q_NFeSelecionada->Active())
        return;
    const bool umDocumento = !vVariosDocumentosComLeitor && !edtRecepcaoFisica->Text().trimmed().isEmpty();
    const qint64 recepcao = umDocumento ? numero(edtRecepcaoFisica->Text())
                                        : c->Q_NFeSelecionada->FieldByName(QStringLiteral("ID_RECEPCAO_PRODUTO"))->AsLargeInt();
    if (recepcao == 0)
        return;
    TQuery q;
    q.SQL.SetText(QStringLiteral("SELECT COUNT(*) FROM (") + sqlPesquisaRecepcaoFisica()
                  + QStringLiteral(") X WHERE X.\"Nº Recepção Física\" = :RECEPCAO"));
    q.ParamByName(QStringLiteral("EMPRESA"))->SetAsLargeInt(empresaDocumento());
    q.ParamByName(QStringLiteral("NOTA"))->SetAsLargeInt(c->Q_NFeSelecionada->FieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))->AsLargeInt());
    q.ParamByName(QStringLiteral("RECEPCAO"))->SetAsLargeInt(recepcao);
    q.Open();
    if (q.Fields[0]->AsInteger() > 0)
        return;
    if (umDocumento)
        MessageDlg(QStringLiteral("Não é possível cancelar a Nota porque a Recepção Física informada não foi Encerrado! Por "
                                  "favor, verifique!"),
                   mtWarning, {mbOK});
    else
        MessageDlg(QStringLiteral("Documento Nº ") + c->Q_NFeSelecionada->FieldByName(QStringLiteral("NUMERO_DOCUMENTO"))->AsString()
                       + QStringLiteral(", não será possível cancelar a Nota porque a Recepção Física informada não foi "
                                        "Encerrado! Por favor, verifique!"),
                   mtWarning, {mbOK});
    Abort();
}

void TF_eDocCancelamento::spBtnPesquisaPedidoDestinoClick(TObject *)
{
    if (edtPedidoDestino->CanFocus())
        edtPedidoDestino->SetFocus();
    const QVariant v = F_PesquisaGlobal5->Open(sqlPesquisaPedidoDestino(), 1, 2, 3, pgWordSearch, {},
                                               {{QStringLiteral("EMPRESA"), empresaDocumento()}});
    if (!v.isNull())
        edtPedidoDestino->SetText(v.toString());
    edtPedidoDestinoExit(nullptr);
}

void TF_eDocCancelamento::edtPedidoDestinoExit(TObject *)
{
    ValidaPedidoDestino();
    newPedido = numero(edtPedidoDestino->Text());
    TF_eDoc *c = console();
    const qint64 origem = c && c->Q_NFeSelecionada->Active()
        ? c->Q_NFeSelecionada->FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->AsLargeInt() : 0;
    if (newPedido > 0 && !ValidaPedido(origem, newPedido, oldPedido))
        newPedido = oldPedido;
    if (oldPedido > 0 && oldPedido != newPedido) {
        const qint64 destino = vPedidoDestino;
        vPedidoDestino = oldPedido;
        const bool desfeito = desfazerTransferencias();
        vPedidoDestino = destino;
        if (!desfeito) {
            edtPedidoDestino->SetText(QString::number(oldPedido));
            newPedido = oldPedido;
        } else {
            ckbRealizaTransferencia->SetChecked(false);
        }
    }
    oldPedido = newPedido;
}

bool TF_eDocCancelamento::ValidaPedido(qint64 vOrigem, qint64 vDestino, qint64 vOldDestino)
{
    if (vOrigem == vDestino) {
        MessageDlg(QStringLiteral("O Pedido de Destino informado não pode ser o mesmo que o Pedido Origem! "), mtWarning, {mbOK});
        return false;
    }
    if (vDestino == vOldDestino)
        return true;
    TQuery q;
    q.SQL.SetText(QStringLiteral(
        "SELECT COUNT(*) FROM ERP_VEN.ITEM_PEDIDO I JOIN ERP_VEN.ITEM_PEDIDO_LOTE L ON L.SEQUENCIAL_ITEM_PEDIDO = "
        "I.SEQUENCIAL_ITEM_PEDIDO WHERE I.SEQUENCIAL_PEDIDO = :PEDIDO"));
    q.ParamByName(QStringLiteral("PEDIDO"))->SetAsLargeInt(vDestino);
    q.Open();
    if (q.Fields[0]->AsInteger() > 0) {
        MessageDlg(QStringLiteral("Não é possível cancelar a Nota porque o Pedido informado já esta expedido! Por favor, "
                                  "verifique!"),
                   mtWarning, {mbOK});
        return false;
    }
    return true;
}

void TF_eDocCancelamento::ValidaPedidoDestino()
{
    TF_eDoc *c = console();
    const bool umDocumento = !vVariosDocumentosComLeitor && !edtPedidoDestino->Text().trimmed().isEmpty();
    const qint64 destino = umDocumento ? numero(edtPedidoDestino->Text())
        : (c && c->Q_NFeSelecionada->Active()
               ? c->Q_NFeSelecionada->FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO_DESTINO"))->AsLargeInt() : 0);
    if (destino == 0)
        return;
    if (rdbNovoFaturamento->Checked() && pnlRealizouTransferencia->Visible() && ckbRealizaTransferencia->Checked())
        return;
    if (rdbNovoFaturamento->Checked() && pnlDocumentosItensLeitor->Visible() && c && c->Q_NFeSelecionada->Active()
        && c->Q_NFeSelecionada->FieldByName(QStringLiteral("FINALIZADA_TRANFERENCIA_PEDIDO"))->AsInteger() > 0)
        return;
    TQuery q;
    q.SQL.SetText(QStringLiteral(R"SQL(
SELECT COUNT(P.SEQUENCIAL_PEDIDO) AS TOTAL, MAX(NVL(R.EXPEDIDO, 0)) AS EXPEDIDO,
       (SELECT COUNT(*) FROM ERP_VEN.ITEM_PEDIDO I JOIN ERP_VEN.ITEM_PEDIDO_LOTE L ON L.SEQUENCIAL_ITEM_PEDIDO = I.SEQUENCIAL_ITEM_PEDIDO
          JOIN ERP_VEN.PEDIDO O ON O.SEQUENCIAL_PEDIDO = I.SEQUENCIAL_PEDIDO
         WHERE O.SEQUENCIAL_ROMANEIO = MAX(P.SEQUENCIAL_ROMANEIO) AND O.SEQUENCIAL_PEDIDO <> :PEDIDO) AS EXPEDIDO_PEDIDO,
       (SELECT COUNT(*) FROM ERP_VEN.ITEM_PEDIDO I JOIN ERP_VEN.ITEM_PEDIDO_LOTE L ON L.SEQUENCIAL_ITEM_PEDIDO = I.SEQUENCIAL_ITEM_PEDIDO
         WHERE I.SEQUENCIAL_PEDIDO = :PEDIDO) AS EXPEDIDO_PEDIDO_ATUAL
  FROM ERP_VEN.PEDIDO P JOIN ERP_VEN.ROMANEIO R ON R.SEQUENCIAL_ROMANEIO = P.SEQUENCIAL_ROMANEIO
 WHERE P.SEQUENCIAL_PEDIDO = :PEDIDO AND P.SITUACAO = 'A' AND P.CODIGO_EMPRESA = :EMPRESA)SQL"));
    q.ParamByName(QStringLiteral("PEDIDO"))->SetAsLargeInt(destino);
    q.ParamByName(QStringLiteral("EMPRESA"))->SetAsLargeInt(empresaDocumento());
    q.Open();
    if (q.FieldByName(QStringLiteral("TOTAL"))->AsInteger() == 0) {
        MessageDlg(QStringLiteral("Não é possível cancelar a Nota porque o Pedido informado não é valido, não possui "
                                  "Romaneio ou não está na situação de Aprovado! Por favor, verifique!"),
                   mtWarning, {mbOK});
        Abort();
    }
    QString recusa;
    if (q.FieldByName(QStringLiteral("EXPEDIDO"))->AsInteger() == 1 && q.FieldByName(QStringLiteral("EXPEDIDO_PEDIDO"))->AsInteger() > 0)
        recusa = QStringLiteral("Não é possível cancelar a Nota porque o Pedido informado possui Romaneio Expedido! Por "
                                "favor, verifique!");
    else if (q.FieldByName(QStringLiteral("EXPEDIDO"))->AsInteger() == 1
             && q.FieldByName(QStringLiteral("EXPEDIDO_PEDIDO_ATUAL"))->AsInteger() > 0)
        recusa = QStringLiteral("Não é possível cancelar a Nota porque o Pedido informado possui expedição! Por favor, "
                                "verifique!");
    if (!recusa.isEmpty()) {
        MessageDlg(recusa, mtWarning, {mbOK});
        if (edtPedidoDestino->CanFocus() && !edtPedidoDestino->Text().isEmpty()) {
            edtPedidoDestino->SetText(QString());
            ckbRealizaTransferencia->SetChecked(false);
        } else if (c && c->Q_NFeSelecionada->Active()) {
            c->Q_NFeSelecionada->Edit();
            c->Q_NFeSelecionada->FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO_DESTINO"))->Clear();
            c->Q_NFeSelecionada->Post();
        }
        Abort();
    }
    // Items of a similar-products group or of a composition cannot be moved to the destination
    // order by the automatic transfer: the clerk moves them by hand.
    TQuery itens;
    itens.SQL.SetText(QStringLiteral(
        "SELECT coalesce(max(CASE WHEN EXISTS (SELECT 1 FROM erp_ven.grupo_produto g"
        "                                    WHERE g.sequencial_produto = i.sequencial_produto"
        "                                       OR g.produto_substituido = i.sequencial_produto) THEN 1 ELSE 0 END), 0) AS similar,"
        "       coalesce(max(CASE WHEN pr.romaneio_composicao = 1"
        "                           OR erp_mat.composicao_virtual(pr.codigo_material) = 1 THEN 1 ELSE 0 END), 0) AS composicao"
        "  FROM erp_ven.item_pedido i LEFT JOIN erp_ven.produto pr ON pr.sequencial_produto = i.sequencial_produto"
        " WHERE i.sequencial_pedido = :PEDIDO"));
    itens.ParamByName(QStringLiteral("PEDIDO"))->SetAsLargeInt(destino);
    itens.Open();
    const QString composicao = QStringLiteral("O Pedido de Destino informado possui itens de Composição ou Similares e será "
                                              "obrigado a fazer a transferência de produtos Expedidos manualmente!");
    if (itens.FieldByName(QStringLiteral("SIMILAR"))->AsInteger() == 1) {
        MessageDlg(composicao + QLatin1Char(' '), mtWarning, {mbOK});
        Abort();
    }
    if (itens.FieldByName(QStringLiteral("COMPOSICAO"))->AsInteger() == 1) {
        MessageDlg(composicao, mtWarning, {mbOK});
        Abort();
    }
}

void TF_eDocCancelamento::btnTranferenciaExpedicaoClick(TObject *)
{
    lerDadosCancelamento();
    TF_eDoc *c = console();
    if (vPedidoDestino < 1 || !c || !c->Q_NFeSelecionada->Active())
        return;
    edoc::TransferenciaExpedicao *t = edoc::TransferenciaExpedicaoDefinida();
    if (!t) {
        MessageDlg(QString::fromUtf8(edoc::kSemTransferenciaExpedicao), mtWarning, {mbOK});
        return;
    }
    const bool finalizada = t->SetarPedidoOrigemDestino(
        c->Q_NFeSelecionada->FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->AsLargeInt(), vPedidoDestino);
    ckbRealizaTransferencia->SetChecked(finalizada);
    oldPedido = vPedidoDestino;
    if (finalizada)
        MessageDlg(QStringLiteral("Transferência Concluída"), mtInformation, {mbOK});
    else
        MessageDlg(QStringLiteral("Não é possível prosseguir com o Cancelamento porque restaram itens da expedição pra "
                                  "serem transferidos para o Pedido de Destino! Por favor, clique novamente em "
                                  "\"Transferência Expedição\""),
                   mtWarning, {mbOK});
}

bool TF_eDocCancelamento::desfazerTransferencias()
{
    TF_eDoc *c = console();
    if (!vNotaFaturamento || !c || !c->Q_NFeSelecionada->Active() || vConfirma)
        return true;
    edoc::TransferenciaExpedicao *t = edoc::TransferenciaExpedicaoDefinida();
    if (!t)
        return true;  // nothing can have been transferred
    if (pnlPedidoDestino->Visible() && vPedidoDestino > 0 && ckbRealizaTransferencia->Checked())
        return t->DesfazerTransferenciaPedidoOrigemDestino(
            c->Q_NFeSelecionada->FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->AsLargeInt(), vPedidoDestino);
    // The grid: every row whose items went to a destination order gets them back, whatever the
    // reason now checked (switching to "Desistência da Venda" must not leave them there).
    if (m_transferido.isEmpty())
        return true;
    TQuery *q = c->Q_NFeSelecionada;
    bool desfeitas = true;
    for (q->First(); !q->Eof() && desfeitas; q->Next()) {
        const qint64 id = q->FieldByName(QStringLiteral("ID_NOTA_FISCAL"))->AsLargeInt();
        const qint64 destino = m_transferido.value(id, 0);
        if (destino <= 0)
            continue;
        desfeitas = t->DesfazerTransferenciaPedidoOrigemDestino(q->FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->AsLargeInt(),
                                                                 destino);
        if (desfeitas) {
            m_transferido.remove(id);
            q->Edit();
            q->FieldByName(QStringLiteral("FINALIZADA_TRANFERENCIA_PEDIDO"))->SetAsInteger(0);
            q->Post();
        }
    }
    q->First();
    return desfeitas;
}

bool TF_eDocCancelamento::desfazerTransferencia(qint64 ADestino, qint64 AOrigem)
{
    TF_eDoc *c = console();
    if (!vNotaFaturamento || !c || !c->Q_NFeSelecionada->Active() || vConfirma || ADestino <= 0 || AOrigem <= 0)
        return true;
    edoc::TransferenciaExpedicao *t = edoc::TransferenciaExpedicaoDefinida();
    return !t || t->DesfazerTransferenciaPedidoOrigemDestino(AOrigem, ADestino);
}

bool TF_eDocCancelamento::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == cxGrid2Level1NotasFat && event->type() == QEvent::KeyPress) {
        const int tecla = static_cast<QKeyEvent *>(event)->key();
        if (tecla == Qt::Key_F3 || tecla == Qt::Key_Return || tecla == Qt::Key_Enter) {
            erp::ui::RunGuarded(this, [this, tecla] {
                if (tecla == Qt::Key_F3)
                    cxGrid2Level1NotasFatPesquisa();
                else
                    cxGrid2Level1NotasFatConfirmaLinha();
            });
            return true;
        }
    }
    return TF_Single_Form5::eventFilter(watched, event);
}

void TF_eDocCancelamento::cxGrid2Level1NotasFatPesquisa()
{
    TF_eDoc *c = console();
    if (!c || !c->Q_NFeSelecionada->Active() || c->Q_NFeSelecionada->IsEmpty())
        return;
    TQuery *q = c->Q_NFeSelecionada;
    const bool desistencia = rdbDesistenciaVenda->Checked();
    if (desistencia && vRecepcaoAutomatica)
        return;  // the reception is the automatic one
    const QVariant v = desistencia
        ? F_PesquisaGlobal5->Open(sqlPesquisaRecepcaoFisica(), 1, 1, 3, pgWordSearch, {},
                                  {{QStringLiteral("EMPRESA"), empresaDocumento()},
                                   {QStringLiteral("NOTA"), q->FieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))->AsLargeInt()}})
        : F_PesquisaGlobal5->Open(sqlPesquisaPedidoDestino(), 1, 1, 3, pgWordSearch, {},
                                  {{QStringLiteral("EMPRESA"), empresaDocumento()}});
    if (v.isNull())
        return;
    q->Edit();
    q->FieldByName(desistencia ? QStringLiteral("ID_RECEPCAO_PRODUTO") : QStringLiteral("SEQUENCIAL_PEDIDO_DESTINO"))
        ->SetAsLargeInt(numero(v.toString()));
    q->Post();
}

void TF_eDocCancelamento::cxGrid2Level1NotasFatConfirmaLinha()
{
    TF_eDoc *c = console();
    if (!c || !c->Q_NFeSelecionada->Active() || c->Q_NFeSelecionada->IsEmpty())
        return;
    TQuery *q = c->Q_NFeSelecionada;
    if (rdbNovoFaturamento->Checked()) {
        // A destination changed after a transfer: the items go back from the previous one first.
        const qint64 id = q->FieldByName(QStringLiteral("ID_NOTA_FISCAL"))->AsLargeInt();
        const qint64 anterior = m_transferido.value(id, 0);
        const qint64 novo = q->FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO_DESTINO"))->AsLargeInt();
        if (anterior > 0 && anterior != novo) {
            q->Edit();
            if (desfazerTransferencia(anterior, q->FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->AsLargeInt())) {
                m_transferido.remove(id);
                q->FieldByName(QStringLiteral("FINALIZADA_TRANFERENCIA_PEDIDO"))->SetAsInteger(0);
            } else {
                q->FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO_DESTINO"))->SetAsLargeInt(anterior);
            }
            q->Post();
        }
    } else {
        ValidarRecepcaoFisica();
    }
    ValidaPedidoDestino();
    q->Next();
}

void TF_eDocCancelamento::cxGrid2Level1NotasFatTransferencia()
{
    TF_eDoc *c = console();
    if (!rdbNovoFaturamento->Checked() || !c || !c->Q_NFeSelecionada->Active() || c->Q_NFeSelecionada->IsEmpty())
        return;
    TQuery *q = c->Q_NFeSelecionada;
    vPedidoDestino = q->FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO_DESTINO"))->AsLargeInt();
    if (vPedidoDestino <= 0)
        return;
    // The goods go only to an order that may take them.
    ValidaPedidoDestino();
    edoc::TransferenciaExpedicao *t = edoc::TransferenciaExpedicaoDefinida();
    if (!t) {
        MessageDlg(QString::fromUtf8(edoc::kSemTransferenciaExpedicao), mtWarning, {mbOK});
        return;
    }
    const qint64 id = q->FieldByName(QStringLiteral("ID_NOTA_FISCAL"))->AsLargeInt();
    const bool finalizada = t->SetarPedidoOrigemDestino(q->FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->AsLargeInt(),
                                                        vPedidoDestino);
    m_transferido.insert(id, vPedidoDestino);
    if (finalizada)
        MessageDlg(QStringLiteral("Transferência Concluída"), mtInformation, {mbOK});
    if (q->Locate(QStringLiteral("ID_NOTA_FISCAL"), id)) {
        q->Edit();
        q->FieldByName(QStringLiteral("FINALIZADA_TRANFERENCIA_PEDIDO"))->SetAsInteger(finalizada ? 1 : 0);
        q->Post();
    }
}

bool TF_eDocCancelamento::verificaTransferenciaConcluida()
{
    if (pnlRealizouTransferencia->Visible())
        return ckbRealizaTransferencia->Checked();
    TF_eDoc *c = console();
    if (pnlDocumentosItensLeitor->Visible() && rdbNovoFaturamento->Checked() && c) {
        TQuery *q = c->Q_NFeSelecionada;
        for (q->First(); !q->Eof(); q->Next())
            if (q->FieldByName(QStringLiteral("FINALIZADA_TRANFERENCIA_PEDIDO"))->AsInteger() != 1)
                return false;
    }
    return true;
}

void TF_eDocCancelamento::lerDadosCancelamento()
{
    vMotivoCancelamento = rdbDesistenciaVenda->Checked() ? QStringLiteral("D") : QStringLiteral("N");
    vRecepcaoFisica = vMotivoCancelamento == QLatin1String("D") ? numero(edtRecepcaoFisica->Text()) : 0;
    vPedidoDestino = vMotivoCancelamento == QLatin1String("N") ? numero(edtPedidoDestino->Text()) : 0;
}

void TF_eDocCancelamento::validaJustificativa(const QString &justificativa)
{
    if (justificativa.size() < 15) {
        MessageDlg(QStringLiteral("A justificativa deve conter mais de 15 caracteres!"), mtError, {mbOK});
        Abort();
    }
}

void TF_eDocCancelamento::SpeedButton3Click(TObject *)
{
    validaJustificativa(MemoJustificativaCancelamento->Text());
    TF_eDoc *c = console();
    if (vNotaFaturamento && vExistePedidoItensLeitor) {
        if (!rdbDesistenciaVenda->Checked() && !rdbNovoFaturamento->Checked()) {
            MessageDlg(QStringLiteral("ATENÇÃO! Informe o Motivo do Cancelamento. Por favor verifique!"), mtWarning, {mbOK});
            Abort();
        }
        const bool desistencia = rdbDesistenciaVenda->Checked();
        if (pnlDocumentosItensLeitor->Visible() && c) {
            TQuery *q = c->Q_NFeSelecionada;
            for (q->First(); !q->Eof(); q->Next()) {
                const QString doc = q->FieldByName(QStringLiteral("NUMERO_DOCUMENTO"))->AsString();
                if (desistencia && vExigeRecepcaoFisicaDesistencia && q->FieldByName(QStringLiteral("ID_RECEPCAO_PRODUTO"))->AsLargeInt() < 1) {
                    MessageDlg(QStringLiteral("ATENÇÃO!\rPara o motivo \"Desistência da Venda\" é obrigatório informar uma "
                                              "Recepção Física encerrada para Documento Nº ")
                                   + doc + QStringLiteral(",\r e a mesma se encontra sem preenchimento! Por favor, verifique!"),
                               mtWarning, {mbOK});
                    return;
                }
                if (!desistencia && q->FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO_DESTINO"))->AsLargeInt() < 1) {
                    MessageDlg(QStringLiteral("ATENÇÃO!\rPara o motivo \"Novo Faturamento\" é obrigatório informar um "
                                              "Pedido de Destino para Documento Nº ")
                                   + doc + QStringLiteral(",\r e o mesmo se encontra sem preenchimento! Por favor, verifique!"),
                               mtWarning, {mbOK});
                    return;
                }
            }
        } else if (desistencia && vExigeRecepcaoFisicaDesistencia && vQtdNfeSelecComLeitor == 1
                   && edtRecepcaoFisica->Text().trimmed().isEmpty()) {
            MessageDlg(QStringLiteral("ATENÇÃO! Para o motivo \"Desistência da Venda\" é obrigatório informar uma Recepção "
                                      "Física encerrada e a mesma se encontra sem preenchimento! Por favor, verifique!"),
                       mtWarning, {mbOK});
            if (edtRecepcaoFisica->CanFocus())
                edtRecepcaoFisica->SetFocus();
            Abort();
        } else if (!desistencia && edtPedidoDestino->Text().trimmed().isEmpty()) {
            MessageDlg(QStringLiteral("ATENÇÃO! Para o motivo \"Novo Faturamento\" é obrigatório informar uma Pedido de "
                                      "Destino e o mesmo se encontra sem preenchimento! Por favor, verifique!"),
                       mtWarning, {mbOK});
            if (edtPedidoDestino->CanFocus())
                edtPedidoDestino->SetFocus();
            Abort();
        }
        if (!verificaTransferenciaConcluida()) {
            MessageDlg(QStringLiteral("ATENÇÃO!\rNão é possível prosseguir com o Cancelamento porque restaram itens da "
                                      "expedição pra serem transferidos para o Pedido de Destino! Por favor, clique "
                                      "novamente em \"Transferência Expedição."),
                       mtWarning, {mbOK});
            return;
        }
    }
    vGradeConfirmada = vNotaFaturamento && vExistePedidoItensLeitor && pnlDocumentosItensLeitor->Visible();
    if (c) {
        c->Q_NFeSelecionada->SetFiltered(false);
        if (!c->Q_ParametrosVendas->IsEmpty()
            && c->Q_ParametrosVendas->FieldByName(QStringLiteral("UTILIZA_NFE"))->AsInteger() == 1)
            imprime = 0;
    }
    lerDadosCancelamento();
    if (c)
        c->dadosCancelamento(MemoJustificativaCancelamento->Text(), vMotivoCancelamento, imprime, vRecepcaoFisica,
                             vPedidoDestino, true);
    vConfirma = true;
    Close();
}

void TF_eDocCancelamento::B_SairClick(TObject *)
{
    lerDadosCancelamento();
    TF_eDoc *c = console();
    if (c) {
        c->dadosCancelamento(MemoJustificativaCancelamento->Text(), vMotivoCancelamento, 0, vRecepcaoFisica,
                             vPedidoDestino, false);
        c->Q_NFeSelecionada->SetFiltered(false);
    }
    Close();
}

void TF_eDocCancelamento::FormCloseQuery(TObject *, bool &CanClose)
{
    if (!vConfirma && !desfazerTransferencias())
        CanClose = false;
    else if (TF_eDoc *c = console())
        c->Q_NFeSelecionada->SetFiltered(false);
}
