#include "U_DigitacaoPedidoCancelamento.h"

#include "Buttons.h"
#include "DBCtrls.h"
#include "Dialogs.h"
#include "Exceptions.h"
#include "Handlers.h"
#include "StdCtrls.h"
#include "TDataSource.h"
#include "TField.h"
#include "TQuery.h"
#include "U_CheckoutCartao.h"
#include "U_DigitacaoPedido.h"
#include "U_ERP_Sessao.h"

#include <QBoxLayout>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

QString U(const char *utf8) { return QString::fromUtf8(utf8); }

// The member `nome` of a JSON object as text (numbers as written), empty when absent.
QString CampoJson(const QString &json, const QString &nome)
{
    const QJsonValue v = QJsonDocument::fromJson(json.toUtf8()).object().value(nome);
    if (v.isString())
        return v.toString();
    if (v.isDouble())
        return QString::number(v.toDouble(), 'f', 0);
    return {};
}

// Runs one call of the card service on a new client; an exception becomes the error of that step.
template <class F>
QString ChamaCartao(const char *etapa, F chamada)
{
    try {
        std::unique_ptr<ICheckoutCartao> cliente = NovoCheckoutCartao();
        return chamada(*cliente);
    } catch (const std::exception &e) {
        throw Exception(U(etapa) + QStringLiteral(" \r") + QString::fromUtf8(e.what()));
    }
}

}  // namespace

// ---- cancellation --------------------------------------------------------------------------------

TF_DigitacaoPedidoCancelamento::TF_DigitacaoPedidoCancelamento(QObject *AOwner) : TF_Single_Form5(AOwner)
{
    SetName(QStringLiteral("F_DigitacaoPedidoCancelamento"));
    SetCaption(U("Motivo Cancelamento Pedido"));
    Q_Motivo = new TQuery(QStringLiteral("Q_Motivo"));
    Q_Motivo->SQL.SetText(QStringLiteral(
        "SELECT 0 AS sequencial_motivo_cancelamento, ''::varchar(100) AS descricao"
        " UNION ALL SELECT sequencial_motivo_cancelamento, descricao FROM erp_ven.motivo_cancelamento"
        "  WHERE sequencial_motivo_cancelamento <> 1"
        " ORDER BY 1"));
    DS_Motivo = new TDataSource(Q_Motivo);
    Q_Pedido = new TQuery(QStringLiteral("Q_Pedido"));
    Q_Pedido->SQL.SetText(QStringLiteral(
        "SELECT p.id_link, p.order_number_link, e.tipo, e.tipo_integracao_api"
        "  FROM erp_ven.pedido p LEFT JOIN erp_fin.especie_cobranca e ON e.id_especie_cobranca = p.id_especie_cobranca"
        " WHERE p.sequencial_pedido = :SEQUENCIAL_PEDIDO"));
    new TLabel(this, QStringLiteral("lblMotivo"), QStringLiteral("Motivo"));
    cmbMotivo = new TDBLookupComboBox(this, QStringLiteral("cmbMotivo"));
    cmbMotivo->SetListSource(DS_Motivo);
    cmbMotivo->SetKeyField(QStringLiteral("SEQUENCIAL_MOTIVO_CANCELAMENTO"));
    cmbMotivo->SetListField(QStringLiteral("DESCRICAO"));
    btnConfirmar = new TSpeedButton(this, QStringLiteral("btnConfirmar"), QStringLiteral("&Confirmar"));
    btnConfirmar->setToolTip(QStringLiteral("Confirmar o Cancelamento"));
    btnConfirmar->OnClick = Handler(this, &TF_DigitacaoPedidoCancelamento::btnConfirmarClick);
    ClientLayout()->addWidget(findChild<QWidget *>(QStringLiteral("lblMotivo")));
    ClientLayout()->addWidget(cmbMotivo);
    ClientLayout()->addWidget(btnConfirmar);
}

TF_DigitacaoPedidoCancelamento::~TF_DigitacaoPedidoCancelamento()
{
    delete DS_Motivo;
    delete Q_Motivo;
    delete Q_Pedido;
}

void TF_DigitacaoPedidoCancelamento::FormShow(TObject *Sender)
{
    TF_Single_Form5::FormShow(Sender);
    Q_Motivo->Close();
    Q_Motivo->Open();
    cmbMotivo->SetKeyValue(0);
}

bool TF_DigitacaoPedidoCancelamento::CancelaPagamentoCartao(qint64 seq)
{
    Q_Pedido->Close();
    Q_Pedido->ParamByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->SetAsLargeInt(seq);
    Q_Pedido->Open();
    if (Q_Pedido->FieldByName(QStringLiteral("TIPO"))->AsString() != QStringLiteral("CT"))
        return true;
    if (Q_Pedido->FieldByName(QStringLiteral("TIPO_INTEGRACAO_API"))->AsInteger() != 1)
        return false;
    if (Q_Pedido->FieldByName(QStringLiteral("ID_LINK"))->AsString().trimmed().isEmpty())
        return true;
    const QString id = QString::number(seq);
    QString numero = Q_Pedido->FieldByName(QStringLiteral("ORDER_NUMBER_LINK"))->AsString().trimmed();
    if (numero.isEmpty()) {
        QString json;
        const QString status = ChamaCartao("Erro cancelamento Cielo (ConsultarPagamentoIDLink)",
                                           [&](ICheckoutCartao &c) { return c.ConsultarPagamentoIDLink(id, json); });
        if (status == QStringLiteral("OK"))
            numero = CampoJson(json, QStringLiteral("orderNumber"));
    }
    // A void or a link deletion the service refuses stops the cancellation: the order must not
    // be cancelled while its charge or its payment link stays live.
    if (!numero.isEmpty()) {
        QString json;
        const QString status = ChamaCartao("Erro cancelamento Cielo (CancelarTransacao)",
                                           [&](ICheckoutCartao &c) { return c.CancelarTransacao(id, json); });
        if (status != QStringLiteral("OK"))
            throw Exception(U("Erro cancelamento Cielo (CancelarTransacao) \r") + status);
    }
    QString json;
    const QString status = ChamaCartao("Erro cancelamento Cielo(ExcluirLinkPagamento)",
                                       [&](ICheckoutCartao &c) { return c.ExcluirLinkPagamento(id, json); });
    if (status != QStringLiteral("OK"))
        throw Exception(U("Erro cancelamento Cielo(ExcluirLinkPagamento) \r") + status);
    return true;
}

void TF_DigitacaoPedidoCancelamento::btnConfirmarClick(TObject *)
{
    const QVariant motivo = cmbMotivo->KeyValue();
    if (motivo.isNull() || motivo.toInt() == 0) {
        MessageDlg(U("É Necessário Informar o Motivo de Cancelamento!"), mtWarning, {mbOK});
        Abort();
    }
    const qint64 seq = qint64(pedido);
    if (!CancelaPagamentoCartao(seq)) {
        Close();
        return;
    }
    TQuery q;
    q.SQL.SetText(QStringLiteral("SELECT /*PRG# 0263*/ erp_ven.pkg_pedido__cancelar(:SEQUENCIAL_PEDIDO, :DATA,"
                                 " :SEQUENCIAL_MOTIVO)"));
    q.ParamByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->SetAsLargeInt(seq);
    q.ParamByName(QStringLiteral("DATA"))->SetAsDateTime(DataHoraServidor());
    q.ParamByName(QStringLiteral("SEQUENCIAL_MOTIVO"))->SetAsInteger(motivo.toInt());
    q.Open();
    m_cancelado = true;
    Close();
}

// ---- move --------------------------------------------------------------------------------------

TF_DigitacaoPedidoMover::TF_DigitacaoPedidoMover(QObject *AOwner) : TF_Single_Form5(AOwner)
{
    SetName(QStringLiteral("F_DigitacaoPedidoMover"));
    SetCaption(QStringLiteral("Mover Pedido"));
    Q_Empresa = new TQuery(QStringLiteral("Q_Empresa"));
    Q_Empresa->SQL.SetText(QStringLiteral(
        "SELECT e.codigo_empresa, '(' || erp.codigo_empresa_texto(e.codigo_empresa) || ') ' || e.razao_social AS razao_social"
        "  FROM erp_fis.empresa e"
        " WHERE e.codigo_empresa IN (SELECT codigo_empresa FROM erp.empresas_permitidas)"
        "   AND e.codigo_empresa <> :CODIGO_EMPRESA_ORIGEM"
        " ORDER BY 2"));
    DS_Empresa = new TDataSource(Q_Empresa);
    auto rotulo = [this](const char *nome, const QString &texto = {}) {
        auto *l = new TLabel(this, QString::fromLatin1(nome), texto);
        ClientLayout()->addWidget(l);
        return l;
    };
    rotulo("lblOrigem", QStringLiteral("Pedido Origem"));
    txtEmpresa = rotulo("txtEmpresa");
    txtPedido = rotulo("txtPedido");
    txtAgente = rotulo("txtAgente");
    txtCliente = rotulo("txtCliente");
    txtCategoria = rotulo("txtCategoria");
    txtTotalPedido = rotulo("txtTotalPedido");
    rotulo("lblDestino", QStringLiteral("Empresa Destino"));
    ComboEmpresa = new TDBLookupComboBox(this, QStringLiteral("ComboEmpresa"));
    ComboEmpresa->SetListSource(DS_Empresa);
    ComboEmpresa->SetKeyField(QStringLiteral("CODIGO_EMPRESA"));
    ComboEmpresa->SetListField(QStringLiteral("RAZAO_SOCIAL"));
    ClientLayout()->addWidget(ComboEmpresa);
    B_Confirmar = new TSpeedButton(this, QStringLiteral("B_Confirmar"), QStringLiteral("&Confirmar"));
    B_Confirmar->OnClick = Handler(this, &TF_DigitacaoPedidoMover::B_ConfirmarClick);
    ClientLayout()->addWidget(B_Confirmar);
}

TF_DigitacaoPedidoMover::~TF_DigitacaoPedidoMover()
{
    delete DS_Empresa;
    delete Q_Empresa;
}

void TF_DigitacaoPedidoMover::FormShow(TObject *Sender)
{
    TF_Single_Form5::FormShow(Sender);
    TQuery *m = F_DigitacaoPedido->MainTable;
    auto campo = [m](const char *c) { return m->FieldByName(QString::fromLatin1(c))->AsString(); };
    txtEmpresa->SetCaption(campo("CODIGO_EMPRESA") + QStringLiteral(" - ") + F_DigitacaoPedido->NomeEmpresa());
    txtPedido->SetCaption(campo("NUMERO_PEDIDO"));
    txtAgente->SetCaption(campo("CODIGO_ENTIDADE_REPRESENTANTE") + QStringLiteral(" - ") +
                          campo("NOME_FANTASIA_REPRESENTANTE"));
    txtCliente->SetCaption(campo("CODIGO_ENTIDADE_CLIENTE") + QStringLiteral(" - ") + campo("NOME_FANTASIA_CLIENTE"));
    txtCategoria->SetCaption(campo("SEQUENCIAL_CATEGORIA_PEDIDO") + QStringLiteral(" - ") +
                             campo("DESCRICAO_CATEGORIA"));
    txtTotalPedido->SetCaption(m->FieldByName(QStringLiteral("VALOR_TOTAL_GRID"))->DisplayText());
    Q_Empresa->Close();
    Q_Empresa->ParamByName(QStringLiteral("CODIGO_EMPRESA_ORIGEM"))->SetAsLargeInt(
        m->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsLargeInt());
    Q_Empresa->Open();
    if (!Q_Empresa->IsEmpty())
        ComboEmpresa->SetKeyValue(Q_Empresa->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsVariant());
}

void TF_DigitacaoPedidoMover::B_ConfirmarClick(TObject *)
{
    const QVariant destino = ComboEmpresa->KeyValue();
    // With no other company allowed there is nowhere to move the order to.
    if (destino.isNull()) {
        MessageDlg(U("Nenhuma Empresa Destino disponível para o usuário!"), mtWarning, {mbOK});
        Abort();
    }
    TQuery *m = F_DigitacaoPedido->MainTable;
    const QString texto = QStringLiteral("O Pedido ") + m->FieldByName(QStringLiteral("NUMERO_PEDIDO"))->AsString() +
                          U(" será cancelado na Empresa ") + m->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsString() +
                          U(" e será movido para a Empresa ") + destino.toString() + U(". Confirma a operação?");
    if (MessageDlg(texto, mtConfirmation, {mbYes, mbNo}) != mrYes)
        return;
    TQuery q;
    q.SQL.SetText(QStringLiteral("SELECT erp_ven.pkg_pedido__mover_pedido_empresa(:SEQUENCIAL_PEDIDO_ORIGEM,"
                                 " :CODIGO_EMPRESA_DESTINO)"));
    q.ParamByName(QStringLiteral("SEQUENCIAL_PEDIDO_ORIGEM"))->SetAsLargeInt(
        m->FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->AsLargeInt());
    q.ParamByName(QStringLiteral("CODIGO_EMPRESA_DESTINO"))->SetAsInteger(destino.toInt());
    q.Open();
    Close();
}
