#include "U_VerificaPeso.h"

#include "Buttons.h"
#include "ComCtrls.h"
#include "Currency.h"
#include "Dialogs.h"
#include "Exceptions.h"
#include "ExtCtrls.h"
#include "Format.h"
#include "Forms.h"
#include "Handlers.h"
#include "StdCtrls.h"
#include "Strings.h"
#include "TField.h"
#include "TQuery.h"
#include "U_EnviaEmail.h"
#include "U_FaturamentoPublico.h"
#include "U_Login_Confirmacao.h"

#include <QGridLayout>
#include <QHBoxLayout>

QPointer<TF_VerificaPeso> F_VerificaPeso;

namespace romaneio {

LimitesPeso EscolheLimites(double maximoParametro, double minimoParametro, bool temTipoFrota, double maximoFrota,
                           double minimoFrota)
{
    if (temTipoFrota && maximoFrota > 0 && minimoFrota > 0)
        return {maximoFrota, minimoFrota};
    return {maximoParametro, minimoParametro};
}

bool ForaDaTolerancia(double diferenca, const LimitesPeso &limites)
{
    return diferenca > limites.maior || diferenca < -limites.menor;
}

}  // namespace romaneio

namespace {

QString U(const char *utf8) { return QString::fromUtf8(utf8); }

// The body of the release mail, evaluated by the database as the templates were written
// (numbers through to_char masks, lines ended by CR).
const char *const SqlCorpoPeso =
    "SELECT 'Em ' || to_char(localtimestamp, 'dd/mm/yyyy hh24:mi:ss') || ' o usuário ' || :USUARIO"
    " || ', liberou para faturamento o romaneio ' || :ROMANEIO"
    " || ' que apresenta uma diferença de pesagem no Balanção de ' || to_char(:DIFERENCA::numeric, '999999D999') || ' kg. '"
    " || chr(13) || chr(13)"
    " || 'Peso Balanção:     ' || to_char(:BALANCAO::numeric, '999999') || ' kg ' || chr(13)"
    " || 'Peso Carregamento: ' || to_char(:CARREGAMENTO::numeric, '999999D999') || ' kg ' || chr(13) || chr(13)"
    " || 'Justificativa da liberação: ' || :JUSTIFICATIVA || chr(13) || chr(13)"
    " || 'Para maiores detalhes sobre as diferenças apresentadas, utilizar o  '"
    " || '\"Relatório de Divergências Balanção X Carregamento\"' AS corpo";

const char *const SqlCorpoTara =
    "SELECT 'Em ' || to_char(localtimestamp, 'dd/mm/yyyy hh24:mi:ss') || ' o usuário ' || :USUARIO"
    " || ', pesou o caminhão ' || :PLACA || ' com diferença de tara referente a última pesagem.' || chr(13) || chr(13)"
    " || 'Tara Anterior:  ' || to_char(:TARA_ANTERIOR::numeric, '99999') || ' kg ' || chr(13)"
    " || 'Data Pesagem:   ' || coalesce(to_char(:DATA_ANTERIOR::timestamp, 'dd/mm/yyyy'), '') || chr(13)"
    " || 'Tara Atual:     ' || to_char(:TARA_ATUAL::numeric, '99999') || ' kg ' || chr(13)"
    " || 'Diferença:      ' || to_char(:DIFERENCA::numeric, '99999') || ' kg ' || chr(13)"
    " || 'Limite Maior:   ' || to_char(:LIMITE_MAIOR::numeric, '99999') || ' kg ' || chr(13)"
    " || 'Limite Menor:   ' || to_char(:LIMITE_MENOR::numeric, '99999') || ' kg ' || chr(13) || chr(13)"
    " || 'Justificativa da diferença: ' || :JUSTIFICATIVA || chr(13) || chr(13)"
    " || 'Para maiores detalhes sobre as diferenças apresentadas, utilizar o  '"
    " || '\"Relatório de Divergências Tara de Caminhões\"' AS corpo";

}  // namespace

// ---- the justification --------------------------------------------------------------------------------

TF_PesagemJustificativaDivergenciaCarregamento::TF_PesagemJustificativaDivergenciaCarregamento(QObject *AOwner)
    : TF_Single_Form5(AOwner)
{
    SetName(QStringLiteral("F_PesagemJustificativaDivergenciaCarregamento"));
    SetCaption(U("Justificativa Diferença de Peso"));
    btnGravar = new TSpeedButton(ToolBar1, QStringLiteral("btnGravar"), QStringLiteral("&Gravar"));
    btnGravar->SetHint(QStringLiteral("Gravar Justificativa"));
    btnGravar->OnClick = Handler(this, &TF_PesagemJustificativaDivergenciaCarregamento::btnGravarClick);

    lblMensagem = new TLabel(this, QStringLiteral("lblMensagem"));
    ClientLayout()->addWidget(lblMensagem);
    auto *grade = new QWidget(this);
    auto *g = new QGridLayout(grade);
    for (int i = 0; i < 5; ++i) {
        lblTitulos[i] = new TLabel(grade, QStringLiteral("lblTitulo%1").arg(i + 1));
        lblValores[i] = new TLabel(grade, QStringLiteral("lblValor%1").arg(i + 1));
        g->addWidget(lblTitulos[i], 0, i);
        g->addWidget(lblValores[i], 1, i);
        g->setColumnStretch(i, 1);  // five equal columns
    }
    ClientLayout()->addWidget(grade);
    ClientLayout()->addWidget(new TLabel(this, {}, QStringLiteral("Justifique a diferença para continuar!")));
    ClientLayout()->addWidget(new TLabel(this, {}, QStringLiteral("Justificativa")));
    memoJustificativa = new TMemo(this, QStringLiteral("memoJustificativa"));
    memoJustificativa->SetMaxLength(1020);
    ClientLayout()->addWidget(memoJustificativa, 1);
}

void TF_PesagemJustificativaDivergenciaCarregamento::FormShow(TObject *Sender)
{
    TF_Single_Form5::FormShow(Sender);
    const TDadosJustificativa &d = dadosJustificativa;
    lblMensagem->SetCaption(d.strMensagem);
    const auto kg = [](const QString &mascara, double v) { return FormatFloat(mascara, v) + QStringLiteral(" Kg"); };
    QStringList titulos, valores;
    if (d.tipo == QLatin1Char('T')) {
        titulos = {QStringLiteral("Pesagem Anterior"), QStringLiteral("Pesagem Atual"), U("Diferença"),
                   QStringLiteral("Limite Maior"), QStringLiteral("Limite Menor")};
        for (double v : {d.pesagem1, d.pesagem2, d.diferenca, d.limiteMaior, d.limiteMenor})
            valores << kg(QStringLiteral("###,###,##0"), v);
    } else {
        titulos = {U("Pesagem Caminhão"), QStringLiteral("Peso Carregamento"), U("Diferença"),
                   QStringLiteral("Limite Maior"), QStringLiteral("Limite Menor")};
        valores = {kg(QStringLiteral("###,###,##0"), d.pesagem1), kg(QStringLiteral("###,###,##0.000"), d.pesagem2),
                   kg(QStringLiteral("###,###,##0.000"), d.diferenca), kg(QStringLiteral("###,###,##0"), d.limiteMaior),
                   kg(QStringLiteral("###,###,##0"), d.limiteMenor)};
    }
    for (int i = 0; i < 5; ++i) {
        lblTitulos[i]->SetCaption(titulos[i]);
        lblValores[i]->SetCaption(valores[i]);
    }
}

void TF_PesagemJustificativaDivergenciaCarregamento::btnGravarClick(TObject *)
{
    const QString texto = memoJustificativa->Text();
    if (Trim(texto).length() < 10) {
        MessageDlg(QStringLiteral("A justificativa deverá conter pelo menos 10 (Dez) caracteres!"), mtWarning, {mbOK});
        memoJustificativa->setFocus();
        return;
    }
    if (dadosJustificativa.tipo == QLatin1Char('T')) {
        dadosJustificativa.strJustificativa = Trim(texto);
        SetModalResult(mrOk);
    } else {
        try {
            TQuery q;
            q.SQL.SetText(QStringLiteral(
                "UPDATE /*PRG#8978*/ erp_ven.romaneio SET data_liberacao_peso = localtimestamp(0),"
                " usuario_liberacao_peso = :USUARIO, justificativa_liberacao_peso = :JUSTIFICATIVA"
                " WHERE id_pesagem = :ID_PESAGEM"));
            q.ParamByName("USUARIO")->SetAsString(dadosJustificativa.usuario);
            q.ParamByName("JUSTIFICATIVA")->SetAsString(texto);  // as typed
            q.ParamByName("ID_PESAGEM")->SetAsLargeInt(qint64(dadosJustificativa.idPesagem));
            q.ExecSQL();
        } catch (const Exception &e) {
            MessageDlg(QStringLiteral("Operação Cancelada! Erro ao gravar justificativa. \r") + e.Message(), mtError, {mbOK});
            return;
        }
        SetModalResult(mrOk);
    }
    EnviaEmailLiberacao();
}

void TF_PesagemJustificativaDivergenciaCarregamento::EnviaEmailLiberacao()
{
    emailEnviado = false;
    erroEmail.clear();
    const TDadosJustificativa &d = dadosJustificativa;
    romaneio::ContaEmail conta;
    romaneio::Email email;
    {
        TQuery q;
        q.SQL.SetText(QStringLiteral(
            "SELECT smtp, pop3, mail_faturamento_saida, senha_faturamento, porta, possui_conexao_segura_ssl,"
            " utiliza_autenticacao_servidor FROM erp_fis.empresa WHERE codigo_empresa = :CODIGO_EMPRESA"));
        q.ParamByName("CODIGO_EMPRESA")->SetAsLargeInt(qint64(d.codigoEmpresa));
        q.Open();
        if (q.IsEmpty())
            return;
        conta.servidor = q.FieldByName("SMTP")->AsString();
        conta.porta = q.FieldByName("PORTA")->AsInteger();
        conta.usuario = q.FieldByName("MAIL_FATURAMENTO_SAIDA")->AsString();
        conta.senha = q.FieldByName("SENHA_FATURAMENTO")->AsString();
        conta.autenticar = q.FieldByName("UTILIZA_AUTENTICACAO_SERVIDOR")->AsInteger() == 1;
        conta.ssl = q.FieldByName("POSSUI_CONEXAO_SEGURA_SSL")->AsInteger() == 1;
        email.remetente = conta.usuario;
    }
    {
        TQuery q;
        q.SQL.SetText(QStringLiteral(
            "SELECT e.email FROM erp_ven.entidade_email e"
            "  JOIN erp_rh.funcionario sup ON sup.id_entidade = e.id_entidade"
            "  JOIN erp_rh.funcionario_subordinado fs ON fs.codigo_funcionario = sup.codigo_funcionario"
            "  JOIN erp_rh.funcionario sub ON sub.codigo_funcionario = fs.codigo_subordinado"
            " WHERE e.tipo_mail = 'PE' AND sub.username = trim(:USUARIO)"
            " ORDER BY e.id_entidade_email"));
        q.ParamByName("USUARIO")->SetAsString(d.usuario);
        q.Open();
        for (q.First(); !q.Eof(); q.Next())
            email.destinatarios << q.FieldByName("EMAIL")->AsString().trimmed();
        if (email.destinatarios.isEmpty())
            return;
    }
    dadosJustificativa.strJustificativa = Trim(memoJustificativa->Text());
    TQuery corpo;
    if (d.tipo == QLatin1Char('T')) {
        email.assunto = U("Divergência de Tara do caminhão ") + d.placa;
        corpo.SQL.SetText(QString::fromUtf8(SqlCorpoTara));
        corpo.ParamByName("PLACA")->SetAsString(d.placa);
        corpo.ParamByName("TARA_ANTERIOR")->SetAsFloat(d.pesagem1);
        if (d.ultimaPesagem.isValid())
            corpo.ParamByName("DATA_ANTERIOR")->SetAsString(d.ultimaPesagem.toString(Qt::ISODate));
        else
            corpo.ParamByName("DATA_ANTERIOR")->Clear();
        corpo.ParamByName("TARA_ATUAL")->SetAsFloat(d.pesagem2);
        corpo.ParamByName("LIMITE_MAIOR")->SetAsFloat(d.limiteMaior);
        corpo.ParamByName("LIMITE_MENOR")->SetAsFloat(d.limiteMenor);
    } else {
        email.assunto = U("Liberação Romaneio ") + d.romaneio + U(" com divergência de peso");
        corpo.SQL.SetText(QString::fromUtf8(SqlCorpoPeso));
        corpo.ParamByName("ROMANEIO")->SetAsString(d.romaneio);
        corpo.ParamByName("BALANCAO")->SetAsFloat(d.pesagem1);
        corpo.ParamByName("CARREGAMENTO")->SetAsFloat(d.pesagem2);
    }
    corpo.ParamByName("USUARIO")->SetAsString(d.usuario);
    corpo.ParamByName("DIFERENCA")->SetAsFloat(d.diferenca);
    corpo.ParamByName("JUSTIFICATIVA")->SetAsString(dadosJustificativa.strJustificativa);
    corpo.Open();
    email.corpo = corpo.FieldByName("CORPO")->AsString();

    const romaneio::ResultadoEmail r = romaneio::EnviaEmail(conta, email);
    emailEnviado = r.enviado;
    erroEmail = r.erro;
    if (!r.enviado)
        MessageDlg(U("A liberação foi gravada, mas o e-mail de aviso não pôde ser enviado:\r") + r.erro, mtWarning, {mbOK});
}

// ---- the check ----------------------------------------------------------------------------------------

TF_VerificaPeso::TF_VerificaPeso(QObject *AOwner) : TF_Single_Form5(AOwner)
{
    SetName(QStringLiteral("F_VerificaPeso"));
    SetCaption(U("Verificação de Pesos"));
    btnLiberarDivergencia = new TSpeedButton(ToolBar1, QStringLiteral("btnLiberarDivergencia"), U("Liberar Divergência"));
    btnLiberarDivergencia->OnClick = Handler(this, &TF_VerificaPeso::btnLiberarDivergenciaClick);
    OnClose = Handler(this, &TF_VerificaPeso::FormClose);

    // Each group shows its values beside their captions, two pairs a line; the values are read
    // from the desk's weighing queries on show.
    auto grupo = [this](const char *nome, const char *titulo, std::initializer_list<std::pair<const char *, const char *>> campos,
                        const char *consulta) {
        auto *g = new TGroupBox(this, QString::fromLatin1(nome), U(titulo));
        auto *l = new QGridLayout(g);
        int i = 0;
        for (const auto &[rotulo, campo] : campos) {
            auto *valor = new TLabel(g, QStringLiteral("lbl_") + QString::fromLatin1(campo));
            l->addWidget(new TLabel(g, {}, U(rotulo)), i / 2, (i % 2) * 2);
            l->addWidget(valor, i / 2, (i % 2) * 2 + 1);
            ValoresPesagem.append({valor, QString::fromLatin1(consulta), QString::fromLatin1(campo)});
            ++i;
        }
        ClientLayout()->addWidget(g);
        return g;
    };
    grupo("gbPesagem", "Pesagem",
          {{"Pesagem", "PESAGEM"}, {"Peso Líquido", "PESO_LIQUIDO_PESAGEM"}, {"Tara", "TARA_PESAGEM"},
           {"Peso Bruto", "PESO_BRUTO_PESAGEM"}},
          "P");
    grupo("gbRomaneioFaturar", "Romaneio a Faturar",
          {{"Romaneio", "ROMANEIO"}, {"Peso Líquido", "PESO_LIQUIDO_ROMANEIO"}, {"Qtde. Caixas", "QTDE_CAIXAS_ROMANEIO"},
           {"Peso Bruto", "PESO_BRUTO_ROMANEIO"}, {"Peso Ganchos", "QUANTIDADE_GANCHO"}, {"Peso Pallet", "QUANTIDADE_PALLET"}},
          "P");
    grupo("gbRomaneios", "Romaneios da Mesma Pesagem",
          {{"Peso Ganchos", "PESO_TOTAL_GANCHO"}, {"Peso Líquido", "QUANTIDADE_PESO"}, {"Peso Pallet", "PESO_TOTAL_PALLET"},
           {"Qtde. Caixas", "QUANTIDADE_EXPEDIDO"}, {"Peso Bruto", "PESO_TOTAL_EXPEDIDO"}, {"Romaneios", "ROMANEIO"}},
          "R");
    lblPesagem = findChild<TLabel *>(QStringLiteral("lbl_PESAGEM"));
    lblRomaneios = ValoresPesagem.last().rotulo;

    gbDiferenca = new TGroupBox(this, QStringLiteral("gbDiferenca"), U("Diferença"));
    auto *ld = new QHBoxLayout(gbDiferenca);
    ld->addWidget(new TLabel(gbDiferenca, {}, U("(Peso Líquido da Pesagem - Peso Bruto dos Romaneios)")));
    lbl_dif_peso_bruto = new TLabel(gbDiferenca, QStringLiteral("lbl_dif_peso_bruto"));
    ld->addWidget(lbl_dif_peso_bruto);
    ClientLayout()->addWidget(gbDiferenca);

    gbDiferencaLocalEmbarque = new TGroupBox(this, QStringLiteral("gbDiferencaLocalEmbarque"), U("Diferença"));
    auto *le = new QHBoxLayout(gbDiferencaLocalEmbarque);
    lblCaixaria = new TLabel(gbDiferencaLocalEmbarque, QStringLiteral("lblCaixaria"));
    lblTendal = new TLabel(gbDiferencaLocalEmbarque, QStringLiteral("lblTendal"));
    lblTotal = new TLabel(gbDiferencaLocalEmbarque, QStringLiteral("lblTotal"));
    for (auto [t, l] : {std::pair{"Caixaria", lblCaixaria}, {"Tendal", lblTendal}, {"Total", lblTotal}}) {
        le->addWidget(new TLabel(gbDiferencaLocalEmbarque, {}, QString::fromUtf8(t)));
        le->addWidget(l);
        le->addWidget(new TLabel(gbDiferencaLocalEmbarque, {}, QStringLiteral("kg")));
    }
    ClientLayout()->addWidget(gbDiferencaLocalEmbarque);

    Q_Funcionario = new TQuery(QStringLiteral("Q_Funcionario"));
    Q_Funcionario->SQL.SetText(QStringLiteral(
        "SELECT libera_carregamento_divergente FROM erp_rh.funcionario WHERE username = :USERNAME"));
    Q_PesoTipoFrota = new TQuery(QStringLiteral("Q_PesoTipoFrota"));
    Q_PesoTipoFrota->SQL.SetText(QStringLiteral(
        "SELECT tf.peso_maximo_frota_balancao, tf.peso_minimo_frota_balancao"
        "  FROM erp_ven.romaneio r"
        "  JOIN erp_fro.equipamento e ON e.codigo_equipamento = r.codigo_veiculo"
        "  JOIN erp_fro.tipo_frota tf ON tf.codigo_tipo = e.codigo_tipo"
        " WHERE r.id_pesagem = :ID_PESAGEM"
        "   AND tf.peso_maximo_frota_balancao > 0 AND tf.peso_minimo_frota_balancao > 0"
        " LIMIT 1"));
}

TF_VerificaPeso::~TF_VerificaPeso()
{
    delete Q_Funcionario;
    delete Q_PesoTipoFrota;
}

void TF_VerificaPeso::FormShow(TObject *Sender)
{
    TF_Single_Form5::FormShow(Sender);
    romaneio::Faturamento *desk = romaneio::F_Faturamento();
    TQuery *pesagem = desk->Q_Pesagem;
    TQuery *romaneios = desk->Q_PesoRomaneios;
    // Exact decimals: the weights have three places.
    diferenca = (pesagem->FieldByName("PESO_LIQUIDO_PESAGEM")->AsCurrency()
                 - romaneios->FieldByName("PESO_TOTAL_EXPEDIDO")->AsCurrency())
                    .toDouble();
    lbl_dif_peso_bruto->SetCaption(FormatFloat(QStringLiteral("###,###,##0.000"), diferenca));
    // weights with their three decimals, counts whole, texts as they come
    for (const ValorPesagem &v : ValoresPesagem) {
        TQuery *q = v.consulta == QLatin1String("P") ? pesagem : romaneios;
        TField *f = q && q->Active() ? q->FindField(v.campo) : nullptr;
        if (!f) {
            v.rotulo->SetCaption(QString());
            continue;
        }
        const bool texto = v.campo == QLatin1String("PESAGEM") || v.campo == QLatin1String("ROMANEIO");
        const bool contagem = v.campo.startsWith(QLatin1String("QTDE_")) || v.campo == QLatin1String("QUANTIDADE_EXPEDIDO")
                              || v.campo == QLatin1String("QUANTIDADE_GANCHO") || v.campo == QLatin1String("QUANTIDADE_PALLET");
        v.rotulo->SetCaption(texto      ? f->AsString()
                             : contagem ? FormatFloat(QStringLiteral("###,###,##0"), f->AsFloat())
                                        : FormatFloat(QStringLiteral("###,###,##0.000"), f->AsFloat()));
    }
    const bool localEmbarque = pesagem->FindField("PESAGEM_LOCAL_EMBARQUE")
                               && pesagem->FieldByName("PESAGEM_LOCAL_EMBARQUE")->AsInteger() == 1;
    gbDiferenca->setVisible(!localEmbarque);
    gbDiferencaLocalEmbarque->setVisible(localEmbarque);
    if (localEmbarque) {
        lblCaixaria->SetCaption(pesagem->FieldByName("DIFERENCA_PESO_CAIXARIA")->AsString());
        lblTendal->SetCaption(pesagem->FieldByName("DIFERENCA_PESO_TENDAL")->AsString());
        lblTotal->SetCaption(pesagem->FieldByName("DIFERENCA_PESO")->AsString());
    }
}

void TF_VerificaPeso::FormClose(TObject *, TCloseAction &)
{
    romaneio::Faturamento *desk = romaneio::F_Faturamento();
    if (desk && desk->Q_Pesagem)
        desk->Q_Pesagem->Close();
    if (desk && desk->Q_PesoRomaneios)
        desk->Q_PesoRomaneios->Close();
}

void TF_VerificaPeso::btnLiberarDivergenciaClick(TObject *)
{
    if (!btnLiberarDivergencia->isEnabled())
        return;
    romaneio::Faturamento *desk = romaneio::F_Faturamento();
    F_Login_Confirmacao = CreateForm<TF_Login_Confirmacao>(this);
    QString usuario;
    bool conectou = false;
    try {
        F_Login_Confirmacao->ShowModal();
        conectou = F_Login_Confirmacao->conectou;
        // The confirmed session user; the typed name when the dialog did not report one.
        usuario = F_Login_Confirmacao->current_user.isEmpty() ? F_Login_Confirmacao->Usuario->Text().toUpper()
                                                              : F_Login_Confirmacao->current_user;
    } catch (...) {
        delete F_Login_Confirmacao.data();
        throw;
    }
    delete F_Login_Confirmacao.data();
    if (!conectou)
        return;

    Q_Funcionario->Close();
    Q_Funcionario->ParamByName("USERNAME")->SetAsString(usuario);
    Q_Funcionario->Open();
    if (Q_Funcionario->FieldByName("LIBERA_CARREGAMENTO_DIVERGENTE")->AsInteger() != 1) {
        MessageDlg(U("Usuário sem permissão para Liberar Divergência de Peso!"), mtWarning, {mbOK});
        return;
    }

    const double idPesagem = desk->Q_Pesagem->FieldByName("ID_PESAGEM")->AsFloat();
    desk->Q_PesoRomaneios->Close();
    desk->Q_PesoRomaneios->Open();
    Q_PesoTipoFrota->Close();
    Q_PesoTipoFrota->ParamByName("ID_PESAGEM")->SetAsLargeInt(qint64(idPesagem));
    Q_PesoTipoFrota->Open();

    auto *j = CreateForm<TF_PesagemJustificativaDivergenciaCarregamento>(this);
    TDadosJustificativa &d = j->dadosJustificativa;
    d.codigoEmpresa = desk->Q_Romaneio->FieldByName("CODIGO_EMPRESA")->AsFloat();
    d.tipo = QLatin1Char('P');
    d.idPesagem = idPesagem;
    d.pesagem1 = desk->Q_Pesagem->FieldByName("PESO_LIQUIDO_PESAGEM")->AsFloat();
    d.pesagem2 = desk->Q_PesoRomaneios->FieldByName("PESO_TOTAL_EXPEDIDO")->AsFloat();
    d.diferenca = diferenca;
    d.romaneio = desk->Q_PesoRomaneios->FieldByName("ROMANEIO")->AsString();
    const romaneio::LimitesPeso limites = romaneio::EscolheLimites(
        desk->Q_Parametros->FieldByName("PESO_MAXIMO_BALANCAO")->AsFloat(),
        desk->Q_Parametros->FieldByName("PESO_MINIMO_BALANCAO")->AsFloat(), !Q_PesoTipoFrota->IsEmpty(),
        Q_PesoTipoFrota->IsEmpty() ? 0 : Q_PesoTipoFrota->FieldByName("PESO_MAXIMO_FROTA_BALANCAO")->AsFloat(),
        Q_PesoTipoFrota->IsEmpty() ? 0 : Q_PesoTipoFrota->FieldByName("PESO_MINIMO_FROTA_BALANCAO")->AsFloat());
    d.limiteMaior = limites.maior;
    d.limiteMenor = limites.menor;
    d.usuario = usuario;
    d.strMensagem = U("\"Diferença de peso maior que o limite permitido\"");
    TModalResult r = mrNone;
    try {
        r = j->ShowModal();
    } catch (...) {
        delete j;
        throw;
    }
    delete j;
    if (r == mrOk)
        SetModalResult(mrOk);
}
