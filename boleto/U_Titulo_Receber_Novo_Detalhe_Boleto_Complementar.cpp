#include "U_Titulo_Receber_Novo_Detalhe_Boleto_Complementar.h"

#include "Buttons.h"
#include "ComCtrls.h"
#include "DateTime.h"
#include "Dialogs.h"
#include "Exceptions.h"
#include "ExtCtrls.h"
#include "Math.h"
#include "StdCtrls.h"
#include "TField.h"
#include "TQuery.h"
#include "ToolEdit.h"
#include "U_ERP_Sessao.h"
#include "U_ERP_Validacoes.h"
#include "U_ImpressaoBoleto.h"
#include "U_Parcelas.h"
#include "U_Titulo_Receber_Novo.h"
#include "U_Titulo_Receber_Novo_Detalhe.h"
#include "U_Titulo_Receber_Novo_Detalhe_Boleto.h"

#include <QBoxLayout>
#include <QFormLayout>
#include <QLocale>
#include <QPointer>

namespace {

QString Moeda(double v) { return QLocale(QLocale::Portuguese, QLocale::Brazil).toString(v, 'f', 2); }

}  // namespace

TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar(
    QObject *AOwner, TF_Titulo_Receber_Novo_Detalhe *editor)
    : TF_Consult_Form5(AOwner), m_editor(editor)
{
    SetName(QStringLiteral("F_Titulo_Receber_Novo_Detalhe_Boleto_Complementar"));
    SetCaption(QStringLiteral("Título a Receber Detalhe - Boleto Complementar"));
    B_Localiza->SetVisible(false);
    B_Gravar = new TSpeedButton(this, QStringLiteral("B_Gravar"), QStringLiteral("&Gravar"));
    B_Gravar->SetHint(QStringLiteral("Gravar boleto complementar"));
    auto *corpo = new QWidget(this);
    auto *f = new QFormLayout(corpo);
    f->addRow(B_Gravar);
    txtCliente = new TLabel(corpo, QStringLiteral("txtCliente"));
    f->addRow(QStringLiteral("Cliente"), txtCliente);
    edtTitulo = new TEdit(corpo, QStringLiteral("edtTitulo"));
    f->addRow(QStringLiteral("Título"), edtTitulo);
    edtContaContabil = new TEdit(corpo, QStringLiteral("edtContaContabil"));
    f->addRow(QStringLiteral("Conta Contábil"), edtContaContabil);
    edtEspecieCobranca = new TEdit(corpo, QStringLiteral("edtEspecieCobranca"));
    f->addRow(QStringLiteral("Espécie Cobrança"), edtEspecieCobranca);
    edtBanco = new TEdit(corpo, QStringLiteral("edtBanco"));
    f->addRow(QStringLiteral("Banco"), edtBanco);
    edtContaCorrente = new TEdit(corpo, QStringLiteral("edtContaCorrente"));
    f->addRow(QStringLiteral("Conta Corrente"), edtContaCorrente);
    edtDataVencimento = new TDateEdit(corpo, QStringLiteral("edtDataVencimento"));
    f->addRow(QStringLiteral("Data Vencimento"), edtDataVencimento);
    cxRadioGroupValor = new TRadioGroup(corpo, QStringLiteral("cxRadioGroupValor"), QStringLiteral("Valor"));
    cxRadioGroupValor->Items->SetText(QStringLiteral("Aberto\nAtualizado"));
    cxRadioGroupValor->SetItemIndex(1);
    f->addRow(cxRadioGroupValor);
    txtValor = new TLabel(corpo, QStringLiteral("txtValor"));
    f->addRow(QStringLiteral("Valor"), txtValor);
    if (auto *l = qobject_cast<QVBoxLayout *>(layout()))
        l->addWidget(corpo, 1);
    B_Gravar->OnClick = Handler(this, &TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::B_GravarClick);
    b_detalhe->OnClick = Handler(this, &TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::b_detalheClick);
    b_imprime->OnClick = Handler(this, &TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::b_imprimeClick);
    cxRadioGroupValor->OnClick = Handler(this, &TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::cxRadioGroupValorClick);
    OnShow = Handler(this, &TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::FormShow);
}

QString TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::ProximoNumeroTitulo(qint64 titulo)
{
    TQuery q;
    q.SQL.SetText(QStringLiteral(
        "SELECT t.numero_titulo, t.codigo_empresa, t.codigo_cliente, t.sequencial_especie_titulo,"
        "       p.separador_sufixo_parcela, (p.codigo_empresa IS NOT NULL)::int AS tem_parametros"
        "  FROM erp_fin.titulo_receber t LEFT JOIN erp_fin.parametros p ON p.codigo_empresa = t.codigo_empresa"
        " WHERE t.sequencial_titulo_receber = :T"));
    q.ParamByName(QStringLiteral("T"))->SetAsLargeInt(titulo);
    q.Open();
    if (q.Eof())
        return {};
    const qint64 empresa = q.FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsLargeInt();
    const QString separador = q.FieldByName(QStringLiteral("SEPARADOR_SUFIXO_PARCELA"))->AsString();
    const bool temParametros = q.FieldByName(QStringLiteral("TEM_PARAMETROS"))->AsInteger() == 1;
    QString numero = q.FieldByName(QStringLiteral("NUMERO_TITULO"))->AsString();
    TQuery existe;
    existe.SQL.SetText(QStringLiteral(
        "SELECT count(*) FROM erp_fin.titulo_receber WHERE numero_titulo = :N AND codigo_empresa = :E"
        "   AND codigo_cliente = :C AND sequencial_especie_titulo = :S"));
    for (int tentativas = 0; tentativas < 1000; ++tentativas) {
        const receivables::NumeroParcela p = receivables::DivideNumeroTitulo(numero, separador, temParametros);
        const QString base = p.prefixo.trimmed().isEmpty() ? QString::number(p.contador) : p.prefixo;
        const QString proposto = FormataNumeroTitulo(base, separador, QString(), empresa, p.contador);
        existe.Close();
        existe.ParamByName(QStringLiteral("N"))->SetAsString(proposto);
        existe.ParamByName(QStringLiteral("E"))->SetAsLargeInt(empresa);
        existe.ParamByName(QStringLiteral("C"))->SetAsVariant(q.FieldByName(QStringLiteral("CODIGO_CLIENTE"))->Value());
        existe.ParamByName(QStringLiteral("S"))->SetAsVariant(q.FieldByName(QStringLiteral("SEQUENCIAL_ESPECIE_TITULO"))->Value());
        existe.Open();
        if (existe.FieldByNumber(1)->AsInteger() == 0)
            return proposto;
        numero = proposto;
    }
    return {};
}

qint64 TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::TituloGerado() const
{
    TQuery q;
    q.SQL.SetText(QStringLiteral(
        "SELECT max(t.sequencial_titulo_receber) FROM erp_fin.titulo_receber t"
        "  JOIN erp_fin.item_conversao_receber i ON i.sequencial_titulo_destino = t.sequencial_titulo_receber"
        " WHERE i.sequencial_titulo_origem = :T"));
    q.ParamByName(QStringLiteral("T"))->SetAsLargeInt(m_titulo);
    q.Open();
    return q.FieldByNumber(1)->AsLargeInt();
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::Estado(bool gerado)
{
    B_Gravar->SetCaption(gerado ? QStringLiteral("&Desfazer") : QStringLiteral("&Gravar"));
    b_detalhe->SetEnabled(gerado);
    b_imprime->SetEnabled(gerado);
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::FormShow(TObject *)
{
    m_titulo = m_editor->Lista->Q_Titulo_Receber->FieldByName(QStringLiteral("CHAVE"))->AsLargeInt();
    TQuery q;
    q.SQL.SetText(QStringLiteral(
        "SELECT t.codigo_cliente || ' - ' || coalesce(c.razao_social, '') AS cliente, t.codigo_empenho,"
        "       t.id_especie_cobranca, coalesce(t.banco_correspondente, t.codigo_banco) AS banco,"
        "       coalesce(t.seq_conta_correspondente, t.sequencial_conta_corrente) AS conta, cc.numero_conta,"
        "       t.data_vencimento,"
        "       erp_fin.pkg_titulo_receber__valor_aberto(t.sequencial_titulo_receber, localtimestamp(0)) AS aberto,"
        "       erp_fin.pkg_titulo_receber__valor_atualizado(t.sequencial_titulo_receber, localtimestamp(0)) AS atualizado"
        "  FROM erp_fin.titulo_receber t"
        "  LEFT JOIN erp_fin.cliente c ON c.codigo_cliente = t.codigo_cliente"
        "  LEFT JOIN erp_fin.conta_corrente cc"
        "    ON cc.sequencial_conta_corrente = coalesce(t.seq_conta_correspondente, t.sequencial_conta_corrente)"
        " WHERE t.sequencial_titulo_receber = :T"));
    q.ParamByName(QStringLiteral("T"))->SetAsLargeInt(m_titulo);
    q.Open();
    txtCliente->SetCaption(q.FieldByName(QStringLiteral("CLIENTE"))->AsString());
    edtContaContabil->SetText(q.FieldByName(QStringLiteral("CODIGO_EMPENHO"))->AsString());
    edtEspecieCobranca->SetText(q.FieldByName(QStringLiteral("ID_ESPECIE_COBRANCA"))->AsString());
    edtBanco->SetText(q.FieldByName(QStringLiteral("BANCO"))->AsString());
    edtContaCorrente->SetText(q.FieldByName(QStringLiteral("NUMERO_CONTA"))->AsString());
    v_sequencial_conta_corrente = q.FieldByName(QStringLiteral("CONTA"))->AsFloat();
    m_aberto = q.FieldByName(QStringLiteral("ABERTO"))->AsFloat();
    m_atualizado = q.FieldByName(QStringLiteral("ATUALIZADO"))->AsFloat();
    cxRadioGroupValorClick(nullptr);
    const TDateTime hoje = double(Trunc(DataHoraServidor()));
    const TDateTime venc = q.FieldByName(QStringLiteral("DATA_VENCIMENTO"))->AsDateTime();
    edtDataVencimento->SetDate(hoje > venc ? hoje : venc);
    v_numero_titulo = ProximoNumeroTitulo(m_titulo);
    edtTitulo->SetText(v_numero_titulo);
    Estado(false);
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::cxRadioGroupValorClick(TObject *)
{
    txtValor->SetCaption(Moeda(cxRadioGroupValor->ItemIndex() == 0 ? m_aberto : m_atualizado));
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::B_GravarClick(TObject *)
{
    if (B_Gravar->Caption() == QLatin1String("&Desfazer")) {
        if (MessageDlg(QStringLiteral("Deseja realmente desfazer a Conversão do Título?"), mtConfirmation, {mbYes, mbNo})
            != mrYes)
            return;
        const qint64 gerado = TituloGerado();
        TQuery b;
        b.SQL.SetText(QStringLiteral("SELECT count(*) FROM erp_fin.titulo_receber_boleto WHERE sequencial_titulo_receber = :T"));
        b.ParamByName(QStringLiteral("T"))->SetAsLargeInt(gerado);
        b.Open();
        if (b.FieldByNumber(1)->AsInteger() > 0) {
            MessageDlg(QStringLiteral("Operação não permitida o boleto já foi impresso!"), mtError, {mbOK});
            return;
        }
        TQuery x;
        x.SQL.SetText(QStringLiteral("SELECT erp_fin.pkg_titulo_receber__exclui_titulo_complementar(:T)"));
        x.ParamByName(QStringLiteral("T"))->SetAsLargeInt(m_titulo);
        x.Open();
        if (TituloGerado() == 0) {
            MessageDlg(QStringLiteral("Conversão desfeita com sucesso!"), mtInformation, {mbOK});
            Estado(false);
        }
        return;
    }
    TQuery banco;
    banco.SQL.SetText(QStringLiteral("SELECT count(*) FROM erp_fin.banco WHERE codigo_banco::text = :B"));
    banco.ParamByName(QStringLiteral("B"))->SetAsString(edtBanco->Text().trimmed());
    banco.Open();
    if (banco.FieldByNumber(1)->AsInteger() == 0) {
        MessageDlg(QStringLiteral("Banco inválido! Verifique!"), mtWarning, {mbOK});
        if (edtBanco->isEnabled())
            edtBanco->setFocus();
        return;
    }
    TQuery conta;
    conta.SQL.SetText(QStringLiteral(
        "SELECT min(cc.sequencial_conta_corrente) FROM erp_fin.conta_corrente cc"
        " WHERE cc.codigo_banco::text = :B AND cc.numero_conta = :N"
        "   AND (:L <> 1 OR cc.codigo_empresa = :E"
        "        OR cc.codigo_empresa IN (SELECT codigo_empresa FROM erp_fis.filial WHERE codigo_empresa_filial = :E))"));
    conta.ParamByName(QStringLiteral("B"))->SetAsString(edtBanco->Text().trimmed());
    conta.ParamByName(QStringLiteral("N"))->SetAsString(edtContaCorrente->Text().trimmed());
    conta.ParamByName(QStringLiteral("L"))->SetAsInteger(m_editor->nUtilizaEmpresaLocal);
    conta.ParamByName(QStringLiteral("E"))->SetAsVariant(
        m_editor->Lista->Q_Titulo_Receber->FieldByName(QStringLiteral("CODIGO_EMPRESA_LOCAL"))->Value());
    conta.Open();
    if (conta.FieldByNumber(1)->IsNull()) {
        MessageDlg(QStringLiteral("Número da conta inválido ou não pertence ao Banco! Verifique!"), mtWarning, {mbOK});
        if (edtContaCorrente->isEnabled())
            edtContaCorrente->setFocus();
        return;
    }
    v_sequencial_conta_corrente = conta.FieldByNumber(1)->AsFloat();
    TQuery g;
    g.SQL.SetText(QStringLiteral(
        "SELECT erp_fin.pkg_titulo_receber__gera_titulo_complementar(:p_sequencial_titulo_receber, :p_numero_titulo,"
        " :p_conta_contabil, :p_especie_cobranca, :p_banco, :p_conta_corrente, :p_data_vencimento, :p_origem_processo,"
        " :p_tipo_valor)"));
    g.ParamByName(QStringLiteral("p_sequencial_titulo_receber"))->SetAsLargeInt(m_titulo);
    g.ParamByName(QStringLiteral("p_numero_titulo"))->SetAsString(edtTitulo->Text());
    g.ParamByName(QStringLiteral("p_conta_contabil"))->SetAsLargeInt(edtContaContabil->Text().toLongLong());
    g.ParamByName(QStringLiteral("p_especie_cobranca"))->SetAsLargeInt(edtEspecieCobranca->Text().toLongLong());
    g.ParamByName(QStringLiteral("p_banco"))->SetAsLargeInt(edtBanco->Text().toLongLong());
    g.ParamByName(QStringLiteral("p_conta_corrente"))->SetAsLargeInt(qint64(v_sequencial_conta_corrente));
    g.ParamByName(QStringLiteral("p_data_vencimento"))->SetAsDateTime(edtDataVencimento->Date());
    g.ParamByName(QStringLiteral("p_origem_processo"))->SetAsString(v_origem_processo);
    g.ParamByName(QStringLiteral("p_tipo_valor"))->SetAsString(cxRadioGroupValor->ItemIndex() == 0 ? QStringLiteral("VA")
                                                                                                    : QStringLiteral("VT"));
    g.Open();
    const qint64 gerado = TituloGerado();
    if (gerado > 0) {
        MessageDlg(QStringLiteral("Conversão realizada com sucesso! Gerado a Chave %1").arg(gerado), mtInformation, {mbOK});
        Estado(true);
    }
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::b_detalheClick(TObject *)
{
    const qint64 gerado = TituloGerado();
    TQuery q;
    q.SQL.SetText(QStringLiteral(
        "SELECT sequencial_titulo_receber, numero_titulo, to_char(data_vencimento, 'DD/MM/YYYY') AS vencimento, valor"
        "  FROM erp_fin.titulo_receber WHERE sequencial_titulo_receber = :T"));
    q.ParamByName(QStringLiteral("T"))->SetAsLargeInt(gerado);
    q.Open();
    if (q.Eof())
        return;
    MessageDlg(QStringLiteral("Chave: %1\nNúmero: %2\nVencimento: %3\nValor: %4")
                   .arg(q.FieldByNumber(1)->AsString(), q.FieldByNumber(2)->AsString(), q.FieldByNumber(3)->AsString(),
                        Moeda(q.FieldByNumber(4)->AsFloat())),
               mtInformation, {mbOK});
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::b_imprimeClick(TObject *)
{
    const qint64 gerado = TituloGerado();
    if (gerado == 0)
        return;
    TQuery q;
    q.SQL.SetText(QStringLiteral(
        "SELECT (SELECT count(*) FROM erp_fin.titulo_receber_boleto b WHERE b.sequencial_titulo_receber = t.sequencial_titulo_receber) AS boletos,"
        "       coalesce(t.seq_conta_correspondente, t.sequencial_conta_corrente, 0) AS conta, cc.numero_conta,"
        "       coalesce(t.id_especie_cobranca, 0) AS especie, p.desconto_abatimento_boleto"
        "  FROM erp_fin.titulo_receber t"
        "  LEFT JOIN erp_fin.conta_corrente cc"
        "    ON cc.sequencial_conta_corrente = coalesce(t.seq_conta_correspondente, t.sequencial_conta_corrente)"
        "  LEFT JOIN erp_ven.parametros p ON p.codigo_empresa = t.codigo_empresa"
        " WHERE t.sequencial_titulo_receber = :T"));
    q.ParamByName(QStringLiteral("T"))->SetAsLargeInt(gerado);
    q.Open();
    if (q.FieldByName(QStringLiteral("BOLETOS"))->AsInteger() > 0) {
        erp::boleto::ImprimeBoletoGerado(gerado, true);
        return;
    }
    if (!BoletoHomologado(q.FieldByName(QStringLiteral("NUMERO_CONTA"))->AsString(), true,
                          q.FieldByName(QStringLiteral("ESPECIE"))->AsLargeInt(),
                          q.FieldByName(QStringLiteral("CONTA"))->AsLargeInt()))
        return;
    QPointer<TF_Titulo_Receber_Novo_Detalhe_Boleto> d = CreateForm<TF_Titulo_Receber_Novo_Detalhe_Boleto>(this, m_editor);
    struct Libera {
        QPointer<TF_Titulo_Receber_Novo_Detalhe_Boleto> &d;
        ~Libera() { if (d) d->Free(); }
    } libera{d};
    d->setSequencialTitulo(double(gerado));
    d->habilitaOpcaoValorDocumento(q.FieldByName(QStringLiteral("DESCONTO_ABATIMENTO_BOLETO"))->AsInteger() == 1);
    d->ShowModal();
}
