#include "U_Recebimento_Titulo_Cheque_Detalhe.h"

#include <QLayout>
#include <QScreen>

#include "Buttons.h"
#include "ComCtrls.h"
#include "DateTime.h"
#include "Dialogs.h"
#include "Exceptions.h"
#include "ExtCtrls.h"
#include "Format.h"
#include "UiTypes.h"
#include "StdCtrls.h"
#include "TField.h"
#include "TQuery.h"
#include "ToolEdit.h"
#include "U_ERP_Arquivos.h"
#include "U_ERP_Consultas.h"
#include "U_ERP_Sessao.h"
#include "U_PesquisaGlobal5.h"

#include <QComboBox>
#include <QFormLayout>
#include <QSerialPortInfo>
#include <QHBoxLayout>

using namespace receivables::baixa;

namespace {

void Erro(const QString &msg)
{
    MessageDlg(msg, mtError, {mbOK});
    Abort();
}

QString Le(const QString &sql, const QString &param, const QVariant &valor)
{
    TQuery q;
    q.SQL.SetText(sql);
    q.ParamByName(param)->SetAsVariant(valor);
    q.Open();
    return q.IsEmpty() ? QString() : q.Fields.Fields(0)->AsString();
}

void Editavel(TEdit *e, bool editavel)
{
    e->SetReadOnly(!editavel);
    e->SetColor(editavel ? clWindow : clBtnFace);
}

QString Valor(qint64 centavos) { return FormatFloat(QStringLiteral(",0.00"), double(centavos) / 100.0); }

}  // namespace

TF_Recebimento_Titulo_Cheque_Detalhe::TF_Recebimento_Titulo_Cheque_Detalhe(QObject *AOwner) : TFilter(AOwner)
{
    SetName(QStringLiteral("F_Recebimento_Titulo_Cheque_Detalhe"));
    SetCaption(QStringLiteral("Detalhe Recebimento Cheque"));
    auto *painel = new TPanel(this, QStringLiteral("Panel1"));
    auto *f = new QFormLayout(painel);
    auto linha = [&](const QString &rotulo, QWidget *a, QWidget *b = nullptr, QWidget *c = nullptr) {
        auto *h = new QHBoxLayout;
        for (QWidget *w : {a, b, c})
            if (w)
                h->addWidget(w);
        f->addRow(new TLabel(painel, QString(), rotulo), h);
    };
    DBEdit1 = new TEdit(painel, QStringLiteral("DBEdit1"));
    b_banco = new TSpeedButton(painel, QStringLiteral("b_banco"), QStringLiteral("..."));
    DBText1 = new TLabel(painel, QStringLiteral("DBText1"));
    linha(QStringLiteral("Banco"), DBEdit1, b_banco, DBText1);
    DBEdit7 = new TEdit(painel, QStringLiteral("DBEdit7"));
    linha(QStringLiteral("Agência"), DBEdit7);
    DBEdit2 = new TEdit(painel, QStringLiteral("DBEdit2"));
    linha(QStringLiteral("Conta"), DBEdit2);
    DBEdit3 = new TEdit(painel, QStringLiteral("DBEdit3"));
    linha(QStringLiteral("Cheque"), DBEdit3);
    DBEdit9 = new TEdit(painel, QStringLiteral("DBEdit9"));
    linha(QStringLiteral("Valor"), DBEdit9);
    DBEdit5 = new TEdit(painel, QStringLiteral("DBEdit5"));
    linha(QStringLiteral("Portador"), DBEdit5);
    DBEdit12 = new TEdit(painel, QStringLiteral("DBEdit12"));
    B_Especie = new TSpeedButton(painel, QStringLiteral("B_Especie"), QStringLiteral("..."));
    DBText15 = new TLabel(painel, QStringLiteral("DBText15"));
    linha(QStringLiteral("Espécie"), DBEdit12, B_Especie, DBText15);
    DBEdit4 = new TEdit(painel, QStringLiteral("DBEdit4"));
    B_CodigoBarra = new TSpeedButton(painel, QStringLiteral("B_CodigoBarra"), QStringLiteral("..."));
    linha(QStringLiteral("Código Barra"), DBEdit4, B_CodigoBarra);
    DBDateEdit1 = new TDateEdit(painel, QStringLiteral("DBDateEdit1"));
    linha(QStringLiteral("Vencimento Original"), DBDateEdit1);
    DBDateEdit2 = new TDateEdit(painel, QStringLiteral("DBDateEdit2"));
    linha(QStringLiteral("Vencimento"), DBDateEdit2);
    DBText2 = new TLabel(painel, QStringLiteral("DBText2"));
    Label11 = new TLabel(painel, QStringLiteral("Label11"));
    linha(QStringLiteral("Cliente"), DBText2, Label11);
    Label6 = new TLabel(painel, QStringLiteral("Label6"), QStringLiteral("Empenho"));
    DBText3 = new TLabel(painel, QStringLiteral("DBText3"));
    DBText4 = new TLabel(painel, QStringLiteral("DBText4"));
    f->addRow(Label6);
    f->addRow(DBText3, DBText4);
    B_Porta = new TSpeedButton(painel, QStringLiteral("B_Porta"), QStringLiteral("Configurar"));
    ComLed1 = new TLabel(painel, QStringLiteral("ComLed1"));
    f->addRow(B_Porta, ComLed1);
    B_Novo = new TSpeedButton(ToolBar1, QStringLiteral("B_Novo"), QStringLiteral("&Novo"));
    ClientLayout()->addWidget(painel, 1);

    leitor = new LeitorCMC7(this);
    connect(leitor, &LeitorCMC7::ChequeLido, this, &TF_Recebimento_Titulo_Cheque_Detalhe::Pacote);
    connect(leitor, &LeitorCMC7::LeituraInvalida, this, [this](const QString &) {
        if (isActiveWindow())
            MessageDlg(QStringLiteral("Erro na leitura do cheque!"), mtError, {mbOK});
    });
    connect(leitor, &LeitorCMC7::Conectado, this, [this](bool ativo) {
        ComLed1->SetHint(ativo ? QStringLiteral("Leitor Ativado") : QStringLiteral("Leitor Desativado"));
    });

    DBEdit1->SetLookupButton(b_banco);
    DBEdit12->SetLookupButton(B_Especie);
    b_banco->OnClick = [this](TObject *) {
        if (!F_PesquisaGlobal5)
            F_PesquisaGlobal5 = CreateForm<TF_PesquisaGlobal5>(Application);
        const QVariant v = F_PesquisaGlobal5->Open(
            QStringLiteral("SELECT nome AS \"Banco\", codigo_banco AS \"Código\" FROM erp_fin.banco"), 2, 1, 1, pgWordSearch);
        if (v.isNull() || !v.isValid())
            return;
        DBEdit1->SetText(v.toString());
        DBEdit1Exit();
        DBEdit1->SetFocus();
    };
    B_Especie->OnClick = [this](TObject *) {
        DBEdit12->SetFocus();
        if (!F_PesquisaGlobal5)
            F_PesquisaGlobal5 = CreateForm<TF_PesquisaGlobal5>(Application);
        const QVariant v = F_PesquisaGlobal5->Open(
            QStringLiteral("SELECT descricao AS \"Descrição\", codigo_especie AS \"Código\" FROM erp_fin.especie_titulo"
                           " ORDER BY descricao"), 2, 1, 1, pgWordSearch);
        if (v.isNull() || !v.isValid())
            return;
        DBEdit12->SetText(v.toString());
        DBEdit12Exit();
    };
    DBEdit1->OnExit = [this](TObject *) { DBEdit1Exit(); };
    DBEdit12->OnExit = [this](TObject *) { DBEdit12Exit(); };
    DBEdit4->OnExit = [this](TObject *) { DBEdit4Exit(); };
    DBDateEdit1->OnExit = [this](TObject *) { DBDateEdit1Exit(); };
    DBDateEdit2->OnExit = [this](TObject *) { DBDateEdit2Exit(); };
    B_CodigoBarra->OnClick = Handler(this, &TF_Recebimento_Titulo_Cheque_Detalhe::B_CodigoBarraClick);
    B_Novo->OnClick = Handler(this, &TF_Recebimento_Titulo_Cheque_Detalhe::B_NovoClick);
    B_Porta->OnClick = Handler(this, &TF_Recebimento_Titulo_Cheque_Detalhe::B_PortaClick);
    OnShow = Handler(this, &TF_Recebimento_Titulo_Cheque_Detalhe::FormShow);
}

void TF_Recebimento_Titulo_Cheque_Detalhe::FormShow(TObject *)
{
    // The reader's button and light, when shown, may need a wider window.
    struct Cresce {
        QWidget *janela;
        ~Cresce() { CresceAoConteudo(janela); }
    } cresce{this};
    recusado = novo = false;
    Label6->SetCaption(RetornaConfiguracao(QStringLiteral("plano_contas_unificado")).toInt() != 0
                           ? QStringLiteral("Conta Contábil") : QStringLiteral("Empenho"));
    if (inserindo) {
        cheque.codigoCliente = codigoClienteAtual;
        cheque.codigoEmpenho = codigoEmpenhoAtual;
        if (mostra_valor)
            cheque.valor = somaLiquido;
    }
    // Several titles are paid by one cheque only.
    if (recebimentos < 2 || v_total_cheques_inserido < 1) {
        B_Novo->SetEnabled(true);
    } else if (inserindo) {
        recusado = true;
        SetModalResult(mrCancel);
        return;
    } else {
        B_Novo->SetEnabled(false);
    }
    DBEdit1->SetText(cheque.codigoBanco);
    DBText1->SetCaption(cheque.banco);
    DBEdit7->SetText(cheque.codigoAgencia);
    DBEdit2->SetText(cheque.numeroConta);
    DBEdit3->SetText(cheque.numeroCheque);
    DBEdit9->SetText(Valor(cheque.valor));
    DBEdit5->SetText(cheque.portador);
    DBEdit12->SetText(cheque.codigoEspecie);
    DBText15->SetCaption(cheque.descricaoEspecie);
    DBEdit4->SetText(cheque.codigoBarra);
    DBDateEdit1->SetDate(cheque.vencimentoOriginal.isValid() ? QDateToDateTime(cheque.vencimentoOriginal) : 0);
    DBDateEdit2->SetDate(cheque.vencimento.isValid() ? QDateToDateTime(cheque.vencimento) : 0);
    DBText2->SetCaption(QString::number(cheque.codigoCliente));
    Label11->SetCaption(Le(QStringLiteral("SELECT razao_social FROM erp_fin.cliente WHERE codigo_cliente = :C"),
                           QStringLiteral("C"), cheque.codigoCliente));
    DBText3->SetCaption(cheque.codigoEmpenho ? QString::number(cheque.codigoEmpenho) : QString());
    DBText4->SetCaption(Le(QStringLiteral("SELECT descricao FROM erp_ger.empenho WHERE codigo_empenho = :E"),
                           QStringLiteral("E"), cheque.codigoEmpenho));

    utiliza_leitor_cheque = RetornaConfiguracao(QStringLiteral("utiliza_leitor_cheque")).toInt();
    const bool comLeitor = utiliza_leitor_cheque == 1;
    B_Porta->SetVisible(comLeitor);
    ComLed1->SetVisible(comLeitor);
    for (TEdit *e : {DBEdit1, DBEdit7, DBEdit2, DBEdit3})
        Editavel(e, !comLeitor);
    b_banco->SetEnabled(!comLeitor);
    if (!comLeitor) {
        Editavel(DBEdit4, false);
        B_CodigoBarra->SetEnabled(false);
        DBEdit1->SetFocus();
        return;
    }
    // The box that has the focus reads the line the clerk types as well as the reader's: a keyboard
    // reader types it, a serial one sends it (the button only brings the focus back to the box).
    try {
        ConfiguraLeitor();
        B_CodigoBarra->SetEnabled(Tipo_Leitor != QLatin1String("L"));
    } catch (const EAbort &) {
        B_CodigoBarra->SetEnabled(false);
    }
    Editavel(DBEdit4, true);
    DBEdit4->SetFocus();
}

void TF_Recebimento_Titulo_Cheque_Detalhe::ConfiguraLeitor()
{
    TQuery q;
    q.SQL.SetText(QStringLiteral("SELECT /*PRG #6018 */ * FROM erp_pcp.parametro_balanca"
                                 " WHERE codigo_empresa = :EMPRESA AND estacao = :ESTACAO"));
    q.ParamByName(QStringLiteral("EMPRESA"))->SetAsVariant(EmpresaAtual());
    q.ParamByName(QStringLiteral("ESTACAO"))->SetAsString(NomeComputadorCliente().toUpper());
    q.Open();
    Tipo_Leitor = q.IsEmpty() ? QString() : q.FieldByName(QStringLiteral("TIPO_LEITOR"))->AsString().trimmed();
    if (q.IsEmpty() || Tipo_Leitor != QLatin1String("S"))
        return;
    ConfiguracaoLeitor c;
    AplicaParametrosLeitor(c, q.FieldByName(QStringLiteral("PORTA_LEITOR"))->AsString(),
                           q.FieldByName(QStringLiteral("BITS_SEGUNDOS_LEITOR"))->AsInteger(),
                           q.FieldByName(QStringLiteral("BITS_DADOS_LEITOR"))->AsInteger(),
                           q.FieldByName(QStringLiteral("BITS_PARADA_LEITOR"))->AsString(),
                           q.FieldByName(QStringLiteral("PARIDADE_LEITOR"))->AsString(),
                           q.FieldByName(QStringLiteral("CONTROLE_FLUXO_LEITOR"))->AsString());
    configuracaoLeitor = c;
    if (!leitor->Abre(c))
        Erro(LeitorCMC7::MensagemFalhaAbertura());
}

void TF_Recebimento_Titulo_Cheque_Detalhe::B_PortaClick(TObject *)
{
    // The port is closed while the settings are chosen and opened again afterwards, with the new
    // settings after OK; errors are not shown here (the indicator tells).
    leitor->Fecha();
    try {
        auto *d = CreateForm<TF_ConfiguraPortaLeitor>(this);
        d->Mostra(configuracaoLeitor);
        if (d->ShowModal() == mrOk) {
            ConfiguracaoLeitor c = configuracaoLeitor;
            c.porta = d->Porta();
            AplicaParametrosLeitor(c, d->Porta(), d->Velocidade(), d->BitsDados(), d->BitsParada(), d->Paridade(), d->Fluxo());
            configuracaoLeitor = c;
            TQuery q;
            q.SQL.SetText(QStringLiteral(
                "UPDATE erp_pcp.parametro_balanca SET porta_leitor = :PORTA, bits_segundos_leitor = :VELOCIDADE,"
                " bits_dados_leitor = :DADOS, bits_parada_leitor = :PARADA, paridade_leitor = :PARIDADE,"
                " controle_fluxo_leitor = :FLUXO WHERE codigo_empresa = :EMPRESA AND estacao = :ESTACAO"));
            q.ParamByName(QStringLiteral("PORTA"))->SetAsString(d->Porta());
            q.ParamByName(QStringLiteral("VELOCIDADE"))->SetAsInteger(d->Velocidade());
            q.ParamByName(QStringLiteral("DADOS"))->SetAsInteger(d->BitsDados());
            q.ParamByName(QStringLiteral("PARADA"))->SetAsFloat(d->BitsParada().toDouble());
            q.ParamByName(QStringLiteral("PARIDADE"))->SetAsString(d->Paridade());
            q.ParamByName(QStringLiteral("FLUXO"))->SetAsString(d->Fluxo());
            q.ParamByName(QStringLiteral("EMPRESA"))->SetAsVariant(EmpresaAtual());
            q.ParamByName(QStringLiteral("ESTACAO"))->SetAsString(NomeComputadorCliente().toUpper());
            q.ExecSQL();
        }
        d->Free();
    } catch (const EAbort &) {
    } catch (const std::exception &) {
    }
    leitor->Abre(configuracaoLeitor);
}

TF_ConfiguraPortaLeitor::TF_ConfiguraPortaLeitor(QObject *AOwner) : TFilter(AOwner)
{
    SetName(QStringLiteral("F_ConfiguraPortaLeitor"));
    SetCaption(QStringLiteral("Configurar"));
    auto *painel = new TPanel(this, QStringLiteral("Panel1"));
    auto *f = new QFormLayout(painel);
    auto combo = [&](const char *nome, const char *rotulo, const QStringList &itens, bool editavel = false) {
        auto *c = new QComboBox(painel);
        c->setObjectName(QString::fromLatin1(nome));
        c->addItems(itens);
        c->setEditable(editavel);
        f->addRow(new TLabel(painel, QString(), QString::fromUtf8(rotulo)), c);
        return c;
    };
    QStringList portas;
    for (const QSerialPortInfo &i : QSerialPortInfo::availablePorts())
        portas << i.portName();
    cbPorta = combo("cbPorta", "Porta", portas, true);
    cbVelocidade = combo("cbVelocidade", "Velocidade",
                         {QStringLiteral("2400"), QStringLiteral("4800"), QStringLiteral("9600"), QStringLiteral("14400"),
                          QStringLiteral("19200"), QStringLiteral("38400")});
    cbBitsDados = combo("cbBitsDados", "Bits de Dados",
                        {QStringLiteral("5"), QStringLiteral("6"), QStringLiteral("7"), QStringLiteral("8")});
    cbParidade = combo("cbParidade", "Paridade",
                       {QStringLiteral("Nenhum"), QStringLiteral("Par"), QStringLiteral("Ímpar"), QStringLiteral("Marca"),
                        QStringLiteral("Espaço")});
    cbBitsParada = combo("cbBitsParada", "Bits de Parada", {QStringLiteral("1"), QStringLiteral("1.5"), QStringLiteral("2")});
    cbFluxo = combo("cbFluxo", "Controle de Fluxo",
                    {QStringLiteral("Nenhum"), QStringLiteral("Hardware"), QStringLiteral("Software")});
    ClientLayout()->addWidget(painel, 1);
}

void TF_ConfiguraPortaLeitor::Mostra(const ConfiguracaoLeitor &c)
{
    cbPorta->setCurrentText(c.porta);
    cbVelocidade->setCurrentText(QString::number(c.velocidade));
    cbBitsDados->setCurrentText(QString::number(int(c.bitsDados)));
    switch (c.paridade) {
    case QSerialPort::NoParity: cbParidade->setCurrentIndex(0); break;
    case QSerialPort::EvenParity: cbParidade->setCurrentIndex(1); break;
    case QSerialPort::OddParity: cbParidade->setCurrentIndex(2); break;
    case QSerialPort::MarkParity: cbParidade->setCurrentIndex(3); break;
    default: cbParidade->setCurrentIndex(4); break;
    }
    cbBitsParada->setCurrentIndex(c.bitsParada == QSerialPort::OneStop ? 0 : c.bitsParada == QSerialPort::OneAndHalfStop ? 1 : 2);
    cbFluxo->setCurrentIndex(c.controleFluxo == QSerialPort::HardwareControl ? 1
                             : c.controleFluxo == QSerialPort::SoftwareControl ? 2 : 0);
}

QString TF_ConfiguraPortaLeitor::Porta() const { return cbPorta->currentText().trimmed(); }
int TF_ConfiguraPortaLeitor::Velocidade() const { return cbVelocidade->currentText().toInt(); }
int TF_ConfiguraPortaLeitor::BitsDados() const { return cbBitsDados->currentText().toInt(); }
QString TF_ConfiguraPortaLeitor::Paridade() const { return cbParidade->currentText(); }
QString TF_ConfiguraPortaLeitor::BitsParada() const { return cbBitsParada->currentText(); }
QString TF_ConfiguraPortaLeitor::Fluxo() const { return cbFluxo->currentText(); }

void TF_ConfiguraPortaLeitor::B_OKClick(TObject *Sender)
{
    if (Porta().isEmpty()) {
        MessageDlg(QStringLiteral("Informe a porta do leitor!"), mtWarning, {mbOK});
        cbPorta->setFocus();
        Abort();
    }
    TFilter::B_OKClick(Sender);
    SetModalResult(mrOk);
}

void TF_Recebimento_Titulo_Cheque_Detalhe::Pacote(const LeituraCheque &l)
{
    if (!isActiveWindow())
        return;  // another form is in front: the packet is dropped
    LeCodigo(l.codigoBarra);
}

void TF_Recebimento_Titulo_Cheque_Detalhe::LeCodigo(const QString &texto, bool moveFoco)
{
    QString limpo;
    for (const QChar ch : texto)
        if (!QStringLiteral("!:<>?Çç").contains(ch))
            limpo += ch;
    limpo = limpo.trimmed();
    if (limpo.isEmpty())
        return;
    DBEdit1->SetText(limpo.mid(0, 3));
    DBEdit1Exit();
    DBEdit7->SetText(limpo.mid(3, 4));
    DBEdit3->SetText(limpo.mid(11, 6));
    DBEdit2->SetText(limpo.mid(23, 6));
    DBEdit4->SetText(limpo);
    if (moveFoco && DBDateEdit1->isEnabled())
        DBDateEdit1->SetFocus();
}

void TF_Recebimento_Titulo_Cheque_Detalhe::DBEdit1Exit()
{
    bool ok = false;
    const int codigo = DBEdit1->Text().trimmed().toInt(&ok);
    DBText1->SetCaption(ok ? Le(QStringLiteral("SELECT nome FROM erp_fin.banco WHERE codigo_banco = :B"),
                                QStringLiteral("B"), codigo)
                           : QString());
}

void TF_Recebimento_Titulo_Cheque_Detalhe::DBEdit12Exit()
{
    DBText15->SetCaption(Le(QStringLiteral("SELECT descricao FROM erp_fin.especie_titulo WHERE codigo_especie = :E"),
                            QStringLiteral("E"), DBEdit12->Text().trimmed()));
}

void TF_Recebimento_Titulo_Cheque_Detalhe::DBEdit4Exit()
{
    if (utiliza_leitor_cheque == 1 && !DBEdit4->ReadOnly())
        LeCodigo(DBEdit4->Text(), false);  // the focus is already leaving the box
    const QString codigo = DBEdit4->Text().trimmed();
    if (inserindo && !codigo.isEmpty() && codigo.size() != 30) {
        DBEdit4->SetFocus();
        Erro(QStringLiteral("Quantidade de caracteres inválida para o código de barras !"));
    }
}

void TF_Recebimento_Titulo_Cheque_Detalhe::DBDateEdit1Exit()
{
    if (!inserindo || DBDateEdit1->IsEmpty())
        return;
    const QDate d = DateTimeToQDate(DBDateEdit1->Date());
    if (d < DateTimeToQDate(Date())) {
        DBDateEdit1->SetFocus();
        Erro(QStringLiteral("Data de vencimento não pode ser menor que a data atual!"));
    }
    DBDateEdit2->SetDate(QDateToDateTime(d));
}

void TF_Recebimento_Titulo_Cheque_Detalhe::DBDateEdit2Exit()
{
    if (DBDateEdit2->IsEmpty())
        return;
    if (DateTimeToQDate(DBDateEdit2->Date()) < DateTimeToQDate(Date())) {
        DBDateEdit2->SetFocus();
        Erro(QStringLiteral("Data de vencimento não pode ser menor que a data atual!"));
    }
}

void TF_Recebimento_Titulo_Cheque_Detalhe::B_CodigoBarraClick(TObject *)
{
    Editavel(DBEdit4, true);
    DBEdit4->SetFocus();
}

void TF_Recebimento_Titulo_Cheque_Detalhe::Recolhe()
{
    QString v = DBEdit9->Text().trimmed();
    v.remove(QLatin1Char('.')).replace(QLatin1Char(','), QLatin1Char('.'));
    bool ok = false;
    const double valor = v.toDouble(&ok);
    if (!ok || valor <= 0)
        Erro(QStringLiteral("Valor inválido !"));
    const QDate vencimento = DateTimeToQDate(DBDateEdit2->Date());
    if (!vencimento.isValid())
        Erro(QStringLiteral("Informe o Vencimento !"));
    cheque.codigoBanco = DBEdit1->Text().trimmed();
    cheque.banco = DBText1->Caption();
    cheque.codigoAgencia = DBEdit7->Text().trimmed();
    cheque.numeroConta = DBEdit2->Text().trimmed();
    cheque.numeroCheque = DBEdit3->Text().trimmed();
    cheque.valor = Centavos(valor);
    cheque.portador = DBEdit5->Text().trimmed();
    cheque.codigoEspecie = DBEdit12->Text().trimmed();
    cheque.descricaoEspecie = DBText15->Caption();
    cheque.codigoBarra = DBEdit4->Text().trimmed();
    cheque.vencimentoOriginal = DBDateEdit1->IsEmpty() ? vencimento : DateTimeToQDate(DBDateEdit1->Date());
    cheque.vencimento = vencimento;
}

void TF_Recebimento_Titulo_Cheque_Detalhe::B_OKClick(TObject *Sender)
{
    Recolhe();
    Label11->SetCaption(QString());
    TFilter::B_OKClick(Sender);
    SetModalResult(mrOk);
}

void TF_Recebimento_Titulo_Cheque_Detalhe::B_NovoClick(TObject *)
{
    Recolhe();
    Label11->SetCaption(QString());
    novo = true;
    SetModalResult(mrOk);
}

void CresceAoConteudo(QWidget *janela)
{
    QLayout *layout = janela->layout();
    if (!layout)
        return;
    // The texts just given to its labels lay out first.
    for (QLayout *l : janela->findChildren<QLayout *>())
        l->activate();
    layout->activate();
    const QRect area = janela->screen() ? janela->screen()->availableGeometry() : QRect(0, 0, 1366, 768);
    const QSize tamanho = janela->size().expandedTo(layout->minimumSize().boundedTo(area.size()));
    if (tamanho == janela->size())
        return;
    if (janela->minimumSize() == janela->maximumSize())
        janela->setFixedSize(tamanho);
    else
        janela->resize(tamanho);
}
