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
#include "UiTypes.h"
#include "U_ERP_Consultas.h"
#include "U_PesquisaGlobal5.h"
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

namespace {
QString Primeiro(const QString &sql, const QVariantMap &params)
{
    TQuery q;
    q.SQL.SetText(sql);
    for (auto it = params.begin(); it != params.end(); ++it)
        q.ParamByName(it.key())->SetAsVariant(it.value());
    q.Open();
    return q.IsEmpty() ? QString() : q.Fields.Fields(0)->AsString();
}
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
    auto campo = [&](const char *rotulo, const char *nome, const char *botao, const char *descricao, TSpeedButton *&b,
                     TLabel *&d) {
        auto *e = new TEdit(corpo, QString::fromLatin1(nome));
        b = new TSpeedButton(corpo, QString::fromLatin1(botao), QStringLiteral("..."));
        d = new TLabel(corpo, QString::fromLatin1(descricao));
        auto *h = new QHBoxLayout;
        h->addWidget(e);
        h->addWidget(b);
        h->addWidget(d, 1);
        f->addRow(QString::fromUtf8(rotulo), h);
        e->SetLookupButton(b);  // F3
        return e;
    };
    edtContaContabil = campo("Conta Contábil", "edtContaContabil", "btnContaContabil", "txtDescricaoContaContabil",
                             btnContaContabil, txtDescricaoContaContabil);
    edtEspecieCobranca = campo("Espécie Cobrança", "edtEspecieCobranca", "btnEspecieCobranca",
                               "txtDescricaoEspecieCobranca", btnEspecieCobranca, txtDescricaoEspecieCobranca);
    edtBanco = campo("Banco", "edtBanco", "btnBanco", "txtDescricaoBanco", btnBanco, txtDescricaoBanco);
    edtContaCorrente = campo("Conta Corrente", "edtContaCorrente", "btnContaCorrente", "txtDescricaoContaCorrente",
                             btnContaCorrente, txtDescricaoContaCorrente);
    edtContaContabil->OnExit = [this](TObject *) { edtContaContabilExit(); };
    edtEspecieCobranca->OnExit = [this](TObject *) { edtEspecieCobrancaExit(); };
    edtBanco->OnEnter = [this](TObject *) { OldCodBanco = edtBanco->Text().trimmed().toLongLong(); };
    edtContaCorrente->OnEnter = [this](TObject *) { OldCodBanco = edtBanco->Text().trimmed().toLongLong(); };
    edtBanco->OnExit = [this](TObject *) { edtBancoExit(); };
    edtContaCorrente->OnExit = [this](TObject *) { edtContaCorrenteExit(); };
    auto pesquisa = [this](TEdit *e, std::function<QString()> sql, int resultado, std::function<void()> saida) {
        return [this, e, sql, resultado, saida](TObject *) {
            if (!F_PesquisaGlobal5)
                F_PesquisaGlobal5 = CreateForm<TF_PesquisaGlobal5>(Application);
            const QVariant v = F_PesquisaGlobal5->Open(sql(), resultado, 1, 1, pgWordSearch);
            if (v.isNull() || !v.isValid())
                return;
            e->SetText(v.toString());
            saida();
        };
    };
    btnContaContabil->OnClick = pesquisa(edtContaContabil, [] {
        return QStringLiteral("SELECT e.descricao AS \"Descrição\", e.codigo_empenho AS \"Código\" FROM erp_ger.empenho e"
                              " JOIN erp_ger.grupo_empenho g ON g.codigo_grupo_empenho = e.codigo_grupo_empenho"
                              " WHERE g.tipo IN ('R', 'I') AND e.ativo = 1 AND e.tipo_empenho_financeiro = 1"
                              " ORDER BY e.codigo_empenho");
    }, 2, [this] { edtContaContabilExit(); });
    btnEspecieCobranca->OnClick = pesquisa(edtEspecieCobranca, [] {
        return QStringLiteral("SELECT id_especie_cobranca AS \"Código\", descricao AS \"Descrição\" FROM erp_fin.especie_cobranca");
    }, 1, [this] { edtEspecieCobrancaExit(); });
    btnBanco->OnClick = pesquisa(edtBanco, [] {
        return QStringLiteral("SELECT nome AS \"Nome\", codigo_banco AS \"Código\" FROM erp_fin.banco");
    }, 2, [this] { edtBancoExit(); });
    btnContaCorrente->OnClick = [this](TObject *) { PesquisaConta(); };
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
    txtDescricaoContaContabil->SetCaption(Primeiro(QStringLiteral("SELECT descricao FROM erp_ger.empenho WHERE codigo_empenho = :C"),
                                                   {{QStringLiteral("C"), edtContaContabil->Text().trimmed().toLongLong()}}));
    txtDescricaoEspecieCobranca->SetCaption(
        Primeiro(QStringLiteral("SELECT descricao FROM erp_fin.especie_cobranca WHERE id_especie_cobranca = :E"),
                 {{QStringLiteral("E"), edtEspecieCobranca->Text().trimmed().toLongLong()}}));
    txtDescricaoBanco->SetCaption(Primeiro(QStringLiteral("SELECT nome FROM erp_fin.banco WHERE codigo_banco = :B"),
                                           {{QStringLiteral("B"), edtBanco->Text().trimmed().toLongLong()}}));
    txtDescricaoContaCorrente->SetCaption(
        Primeiro(QStringLiteral("SELECT nome FROM erp_fin.conta_corrente WHERE sequencial_conta_corrente = :C"),
                 {{QStringLiteral("C"), qint64(v_sequencial_conta_corrente)}}));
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
    if (gerado == 0)
        return;
    auto *v = CreateForm<TF_Titulo_Receber_Novo_Detalhe_Boleto_Visualiza>(this);
    struct Libera {
        TF_Titulo_Receber_Novo_Detalhe_Boleto_Visualiza *v;
        ~Libera() { v->Free(); }
    } libera{v};
    v->Carrega(gerado);
    v->ShowModal();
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

// ---- field editing ---------------------------------------------------------------------------


void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::edtContaContabilExit()
{
    const qint64 codigo = edtContaContabil->Text().trimmed().toLongLong();
    TQuery q;
    q.SQL.SetText(QStringLiteral("SELECT descricao, ativo, tipo_empenho_financeiro FROM erp_ger.empenho WHERE codigo_empenho = :C"));
    q.ParamByName(QStringLiteral("C"))->SetAsLargeInt(codigo);
    q.Open();
    txtDescricaoContaContabil->SetCaption(q.IsEmpty() ? QString() : q.FieldByName(QStringLiteral("DESCRICAO"))->AsString());
    if (q.IsEmpty())
        return;
    const bool unificado = RetornaConfiguracao(QStringLiteral("plano_contas_unificado")).toInt() != 0;
    auto recusa = [this](const QString &m) {
        edtContaContabil->SetFocus();
        MessageDlg(m, mtWarning, {mbOK});
        Abort();
    };
    if (q.FieldByName(QStringLiteral("ATIVO"))->AsInteger() != 1)
        recusa(unificado ? QStringLiteral("Conta Contábil Desativada!!") : QStringLiteral("Empenho Desativado!!"));
    if (q.FieldByName(QStringLiteral("TIPO_EMPENHO_FINANCEIRO"))->AsInteger() != 1)
        recusa(unificado ? QStringLiteral("Conta Contábil não ativada para Financeiro!!")
                         : QStringLiteral("Empenho não ativado para Financeiro!!"));
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::edtEspecieCobrancaExit()
{
    const qint64 especie = edtEspecieCobranca->Text().trimmed().toLongLong();
    TQuery q;
    q.SQL.SetText(QStringLiteral("SELECT descricao, tipo, codigo_banco FROM erp_fin.especie_cobranca WHERE id_especie_cobranca = :E"));
    q.ParamByName(QStringLiteral("E"))->SetAsLargeInt(especie);
    q.Open();
    txtDescricaoEspecieCobranca->SetCaption(edtEspecieCobranca->Text().trimmed().isEmpty() || q.IsEmpty()
                                                ? QStringLiteral("< Todos >")
                                                : q.FieldByName(QStringLiteral("DESCRICAO"))->AsString());
    edtContaCorrente->SetText(QString());
    txtDescricaoContaCorrente->SetCaption(QString());
    v_sequencial_conta_corrente = 0;
    const bool correspondente = !Primeiro(QStringLiteral("SELECT banco_correspondente FROM erp_fin.titulo_receber"
                                                         " WHERE sequencial_titulo_receber = :T AND banco_correspondente IS NOT NULL"),
                                          {{QStringLiteral("T"), m_titulo}}).isEmpty();
    const bool fixa = !q.IsEmpty() && q.FieldByName(QStringLiteral("TIPO"))->AsString().trimmed() == QLatin1String("CO")
                      && !correspondente;
    if (fixa) {
        OldCodBanco = edtBanco->Text().trimmed().toLongLong();
        edtBanco->SetText(q.FieldByName(QStringLiteral("CODIGO_BANCO"))->AsString());
        edtBancoExit();
    }
    edtBanco->SetEnabled(!fixa);
    btnBanco->SetEnabled(!fixa);
    edtBanco->SetColor(fixa ? clBtnFace : clWindow);
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::edtBancoExit()
{
    const qint64 banco = edtBanco->Text().trimmed().toLongLong();
    if (banco == 0) {
        OldCodBanco = 0;
        txtDescricaoBanco->SetCaption(QString());
        Abort();
    }
    const QString nome = Primeiro(QStringLiteral("SELECT nome FROM erp_fin.banco WHERE codigo_banco = :B"), {{QStringLiteral("B"), banco}});
    if (nome.isEmpty()) {
        MessageDlg(QStringLiteral("Banco inválido! Verifique!"), mtError, {mbOK});
        Abort();
    }
    txtDescricaoBanco->SetCaption(nome);
    if (RetornaConfiguracao(QStringLiteral("conta_corrente_titulo_receber")).toInt() == 1 && banco != OldCodBanco) {
        // The bank's default account, with the local-company rule.
        const bool local = RetornaConfiguracao(QStringLiteral("utiliza_empresa_local")).toInt() == 1;
        TQuery c;
        c.SQL.SetText(QStringLiteral(
            "SELECT cc.sequencial_conta_corrente, cc.numero_conta, cc.nome FROM erp_fin.banco b"
            " JOIN erp_fin.conta_corrente cc ON cc.sequencial_conta_corrente = b.sequencial_conta_corrente"
            " JOIN erp_fin.titulo_receber t ON t.sequencial_titulo_receber = :T"
            " WHERE b.codigo_banco = :B AND cc.numero_conta IS NOT NULL"
            " AND (:LOCAL = 0 OR cc.codigo_empresa = t.codigo_empresa OR cc.codigo_empresa IN"
            "  (SELECT f.codigo_empresa FROM erp_fis.filial f WHERE f.codigo_empresa_filial = t.codigo_empresa))"));
        c.ParamByName(QStringLiteral("T"))->SetAsLargeInt(m_titulo);
        c.ParamByName(QStringLiteral("B"))->SetAsLargeInt(banco);
        c.ParamByName(QStringLiteral("LOCAL"))->SetAsInteger(local ? 1 : 0);
        c.Open();
        if (!c.IsEmpty()) {
            v_sequencial_conta_corrente = c.FieldByName(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE"))->AsFloat();
            edtContaCorrente->SetText(c.FieldByName(QStringLiteral("NUMERO_CONTA"))->AsString().trimmed());
            txtDescricaoContaCorrente->SetCaption(c.FieldByName(QStringLiteral("NOME"))->AsString());
        }
    }
    OldCodBanco = banco;
}

namespace {
// Accounts of a bank (active ones; with the local-company rule, of the title's company or its branches).
const char *kContasDoBanco =
    "SELECT cc.numero_conta AS \"Conta\", cc.nome AS \"Nome\", b.nome AS \"Banco\", a.nome AS \"Agência\","
    " cc.sequencial_conta_corrente AS \"ID\""
    " FROM erp_fin.conta_corrente cc"
    " JOIN erp_fin.banco b ON b.codigo_banco = cc.codigo_banco"
    " LEFT JOIN erp_fin.agencia a ON a.codigo_banco = cc.codigo_banco AND a.codigo_agencia = cc.codigo_agencia"
    " WHERE cc.codigo_banco = :BANCO AND coalesce(cc.ativa, 'S') = 'S'"
    " AND (:LOCAL = 0 OR cc.codigo_empresa = :EMPRESA OR cc.codigo_empresa IN"
    "  (SELECT f.codigo_empresa FROM erp_fis.filial f WHERE f.codigo_empresa_filial = :EMPRESA2))";
}  // namespace

void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::PesquisaConta()
{
    const bool local = RetornaConfiguracao(QStringLiteral("utiliza_empresa_local")).toInt() == 1;
    const qint64 empresa = Primeiro(QStringLiteral("SELECT codigo_empresa FROM erp_fin.titulo_receber WHERE sequencial_titulo_receber = :T"),
                                    {{QStringLiteral("T"), m_titulo}}).toLongLong();
    if (!F_PesquisaGlobal5)
        F_PesquisaGlobal5 = CreateForm<TF_PesquisaGlobal5>(Application);
    const QVariant v = F_PesquisaGlobal5->Open(QString::fromUtf8(kContasDoBanco), 5, 2, 1, pgWordSearch, {},
                                               {{QStringLiteral("BANCO"), edtBanco->Text().trimmed().toLongLong()},
                                                {QStringLiteral("LOCAL"), local ? 1 : 0},
                                                {QStringLiteral("EMPRESA"), empresa}, {QStringLiteral("EMPRESA2"), empresa}});
    if (v.isNull() || !v.isValid()) {
        edtContaCorrente->SetText(QString());
        txtDescricaoContaCorrente->SetCaption(QString());
        v_sequencial_conta_corrente = 0;
        return;
    }
    TQuery c;
    c.SQL.SetText(QStringLiteral("SELECT numero_conta, nome FROM erp_fin.conta_corrente WHERE sequencial_conta_corrente = :C"));
    c.ParamByName(QStringLiteral("C"))->SetAsLargeInt(v.toLongLong());
    c.Open();
    v_sequencial_conta_corrente = v.toDouble();
    edtContaCorrente->SetText(c.IsEmpty() ? QString() : c.FieldByName(QStringLiteral("NUMERO_CONTA"))->AsString().trimmed());
    txtDescricaoContaCorrente->SetCaption(c.IsEmpty() ? QString() : c.FieldByName(QStringLiteral("NOME"))->AsString());
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto_Complementar::edtContaCorrenteExit()
{
    const QString numero = edtContaCorrente->Text().trimmed();
    if (numero.isEmpty() || numero == QLatin1String("0")) {
        edtContaCorrente->SetText(QString());
        txtDescricaoContaCorrente->SetCaption(QString());
        v_sequencial_conta_corrente = 0;
        return;
    }
    try {
        const bool local = RetornaConfiguracao(QStringLiteral("utiliza_empresa_local")).toInt() == 1;
        const qint64 empresa = Primeiro(QStringLiteral("SELECT codigo_empresa FROM erp_fin.titulo_receber WHERE sequencial_titulo_receber = :T"),
                                        {{QStringLiteral("T"), m_titulo}}).toLongLong();
        TQuery q;
        q.SQL.SetText(QStringLiteral("SELECT count(*) FROM (%1) x WHERE \"Conta\" = :NUMERO").arg(QString::fromUtf8(kContasDoBanco)));
        q.ParamByName(QStringLiteral("BANCO"))->SetAsLargeInt(edtBanco->Text().trimmed().toLongLong());
        q.ParamByName(QStringLiteral("LOCAL"))->SetAsInteger(local ? 1 : 0);
        q.ParamByName(QStringLiteral("EMPRESA"))->SetAsLargeInt(empresa);
        q.ParamByName(QStringLiteral("EMPRESA2"))->SetAsLargeInt(empresa);
        q.ParamByName(QStringLiteral("NUMERO"))->SetAsString(numero);
        q.Open();
        if (q.Fields.Fields(0)->AsInteger() < 2) {
            TQuery c;
            c.SQL.SetText(QStringLiteral("SELECT sequencial_conta_corrente, nome FROM erp_fin.conta_corrente WHERE numero_conta = :N"
                                         " ORDER BY sequencial_conta_corrente LIMIT 1"));
            c.ParamByName(QStringLiteral("N"))->SetAsString(numero);
            c.Open();
            v_sequencial_conta_corrente = c.IsEmpty() ? 0 : c.FieldByName(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE"))->AsFloat();
            txtDescricaoContaCorrente->SetCaption(c.IsEmpty() ? QString() : c.FieldByName(QStringLiteral("NOME"))->AsString());
            return;
        }
    } catch (const EAbort &) {
        throw;
    } catch (const Exception &) {
        edtContaCorrente->SetText(QString());
        txtDescricaoContaCorrente->SetCaption(QString());
        v_sequencial_conta_corrente = 0;
        return;
    }
    MessageDlg(QStringLiteral("Existem várias contas correntes com o número informado..\r Informe a conta corrente desejada na"
                              " pesquisa a seguir!"), mtWarning, {mbOK});
    PesquisaConta();
}

// ---- the generated title, read-only --------------------------------------------------------------

TF_Titulo_Receber_Novo_Detalhe_Boleto_Visualiza::TF_Titulo_Receber_Novo_Detalhe_Boleto_Visualiza(QObject *AOwner)
    : TF_Consult_Form5(AOwner)
{
    SetName(QStringLiteral("F_Titulo_Receber_Novo_Detalhe_Boleto_Visualiza"));
    SetCaption(QStringLiteral("Detalhes Título Receber"));
    B_Localiza->SetVisible(false);
    auto *corpo = new QWidget(this);
    auto *f = new QFormLayout(corpo);
    for (const char *rotulo : {"Chave", "Local", "Empresa", "Espécie", "Número", "Cliente", "Emitente", "Agente", "Empenho",
                               "Espécie Cobrança", "Banco", "Objeto Custo", "Conta Corrente", "Emissão",
                               "Vencimento Original", "Vencimento", "Moeda", "Valor", "Multa", "Mora Diária", "Desconto",
                               "Abatimento", "Valor Atualizado", "Nº Título Banco", "Observação"}) {
        auto *l = new TLabel(corpo, QString());
        Campos.insert(QString::fromUtf8(rotulo), l);
        f->addRow(QString::fromUtf8(rotulo), l);
    }
    if (auto *l = qobject_cast<QVBoxLayout *>(layout()))
        l->addWidget(corpo, 1);
}

void TF_Titulo_Receber_Novo_Detalhe_Boleto_Visualiza::Carrega(qint64 titulo)
{
    TQuery q;
    q.SQL.SetText(QStringLiteral(
        "SELECT t.sequencial_titulo_receber::text AS \"Chave\", t.codigo_empresa_local::text AS \"Local\","
        " t.codigo_empresa::text AS \"Empresa\", e.codigo_especie AS \"Espécie\", t.numero_titulo AS \"Número\","
        " concat_ws(' - ', t.codigo_cliente, c.razao_social) AS \"Cliente\", t.codigo_cliente_emitente::text AS \"Emitente\","
        " t.codigo_representante::text AS \"Agente\", t.codigo_empenho::text AS \"Empenho\","
        " t.id_especie_cobranca::text AS \"Espécie Cobrança\", t.codigo_banco::text AS \"Banco\","
        " t.codigo_objeto_custo::text AS \"Objeto Custo\", cc.numero_conta AS \"Conta Corrente\","
        " to_char(t.data_emissao, 'DD/MM/YYYY') AS \"Emissão\","
        " to_char(t.data_vencimento_original, 'DD/MM/YYYY') AS \"Vencimento Original\","
        " to_char(t.data_vencimento, 'DD/MM/YYYY') AS \"Vencimento\", t.codigo_indice::text AS \"Moeda\","
        " to_char(t.valor, 'FM999G999G990D00') AS \"Valor\", to_char(t.multa, 'FM999G999G990D00') AS \"Multa\","
        " to_char(t.mora_diaria, 'FM999G999G990D0000') AS \"Mora Diária\", to_char(t.desconto, 'FM990D00') AS \"Desconto\","
        " to_char(t.abatimento, 'FM999G999G990D00') AS \"Abatimento\","
        " to_char(erp_fin.pkg_titulo_receber__valor_atualizado(t.sequencial_titulo_receber, localtimestamp(0)),"
        "   'FM999G999G990D00') AS \"Valor Atualizado\","
        " t.numero_titulo_banco AS \"Nº Título Banco\", t.observacao AS \"Observação\""
        " FROM erp_fin.titulo_receber t"
        " LEFT JOIN erp_fin.especie_titulo e ON e.sequencial_especie_titulo = t.sequencial_especie_titulo"
        " LEFT JOIN erp_fin.cliente c ON c.codigo_cliente = t.codigo_cliente"
        " LEFT JOIN erp_fin.conta_corrente cc ON cc.sequencial_conta_corrente = t.sequencial_conta_corrente"
        " WHERE t.sequencial_titulo_receber = :T"));
    q.ParamByName(QStringLiteral("T"))->SetAsLargeInt(titulo);
    q.Open();
    for (int i = 0; i < q.Fields.Count(); ++i) {
        const QString nome = q.Fields.Fields(i)->FieldName();
        for (auto it = Campos.begin(); it != Campos.end(); ++it)
            if (it.key().compare(nome, Qt::CaseInsensitive) == 0)
                it.value()->SetCaption(q.IsEmpty() ? QString() : q.Fields.Fields(i)->AsString());
    }
}
