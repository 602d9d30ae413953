#include "U_ConsultaClienteSefaz.h"

#include "ComCtrls.h"
#include "DateTime.h"
#include "Dialogs.h"
#include "Exceptions.h"
#include "Handlers.h"
#include "IntegracaoComum.h"
#include "StdCtrls.h"
#include "TDatabase.h"
#include "TField.h"
#include "TQuery.h"
#include "U_ERP_Sessao.h"
#include "U_ExpedicaoLogin.h"
#include "U_SEFAZ.h"

#include <QCoreApplication>
#include <QDate>
#include <QFont>
#include <QTextCursor>
#include <QTextEdit>
#include <QVBoxLayout>

using namespace integracao;

QPointer<TF_FaturamentoConsultaClienteSefaz> F_FaturamentoConsultaClienteSefaz;
QPointer<TF_ExpedicaoNovoConsultaClienteSefaz> F_ExpedicaoNovoConsultaClienteSefaz;

const QString TConsultaClienteSefaz::LinhaBorda =
    QStringLiteral("+--------+-------------------------------+-----------------+------------+");
const QString TConsultaClienteSefaz::LinhaTitulo =
    QStringLiteral("| PEDIDO | CLIENTE                       | SITUAÇÃO SEFAZ  |  BLOQUEADO |");

namespace {
const QColor kPreto(Qt::black);
const QColor kVermelho(Qt::red);
const QColor kVerde(0, 128, 0);

const QString kFalhaConsulta = QStringLiteral(
    "Não foi possível efetuar a consulta na Sefaz no momento da Expedição por problemas com conexão na Internet.");

// Columns of both order queries.
const QString kColunas = QStringLiteral(
    "SELECT p.sequencial_pedido, p.codigo_empresa, p.codigo_cliente, c.cgc, c.uf,\n"
    "       rpad(coalesce(substr(c.nome_fantazia, 1, 22), ''), 22) AS nome_fantasia, c.tipo_pessoa,\n"
    "       count(*) OVER () AS total\n"
    "  FROM erp_ven.pedido p\n"
    "  JOIN erp_ven.romaneio r ON r.sequencial_romaneio = p.sequencial_romaneio\n"
    "  LEFT JOIN erp_ven.categoria_pedido cp ON cp.sequencial_categoria_pedido = p.sequencial_categoria_pedido\n"
    "  LEFT JOIN erp_fin.cliente c ON c.codigo_cliente = p.codigo_cliente\n");
}  // namespace

TConsultaClienteSefaz::TConsultaClienteSefaz(QObject *AOwner, const QString &nome) : TF_Single_Form5(AOwner)
{
    SetName(nome);
    SetCaption(QStringLiteral("Consulta Cliente Sefaz"));
    lblConsultandoRomaneio = new TLabel(this, QStringLiteral("lblConsultandoRomaneio"));
    barraProgressoConsulta = new TProgressBar(this, QStringLiteral("barraProgressoConsulta"));
    redtResultado = new QTextEdit(this);
    redtResultado->setObjectName(QStringLiteral("redtResultado"));
    redtResultado->setReadOnly(true);
    redtResultado->setLineWrapMode(QTextEdit::NoWrap);
    QFont fonte(QStringLiteral("Lucida Console"));
    fonte.setStyleHint(QFont::Monospace);
    redtResultado->setFont(fonte);
    ClientLayout()->addWidget(lblConsultandoRomaneio);
    ClientLayout()->addWidget(barraProgressoConsulta);
    ClientLayout()->addWidget(redtResultado, 1);
    resize(640, 400);
    OnActivate = Handler(this, &TConsultaClienteSefaz::FormActivate);
    F_SEFAZ_Consulta = CreateForm<TF_SEFAZ>(this);
}

TConsultaClienteSefaz::~TConsultaClienteSefaz() = default;

QString TConsultaClienteSefaz::SqlGate() const
{
    return QStringLiteral(
        "SELECT sum(coalesce(cp.consulta_sit_cliente_sefaz, 1))\n"
        "  FROM erp_ven.pedido p\n"
        "  LEFT JOIN erp_ven.categoria_pedido cp ON cp.sequencial_categoria_pedido = p.sequencial_categoria_pedido\n"
        " WHERE p.sequencial_romaneio = :ROMANEIO");
}

bool TConsultaClienteSefaz::possuiPedidoConsultaSefaz()
{
    return Valor(kDataBase, SqlGate(), {{QStringLiteral("ROMANEIO"), qint64(romaneioConsulta)}}).toDouble() > 0;
}

void TConsultaClienteSefaz::gerenciaConsultaClienteSefaz(double romaneio)
{
    romaneioConsulta = romaneio;
    if (possuiPedidoConsultaSefaz()) {
        ShowModal();
    } else {
        bloqueado = false;
        qtdeNaoConsultado = 0;
        sMsg.clear();
    }
}

void TConsultaClienteSefaz::FormShow(TObject *Sender)
{
    TF_Single_Form5::FormShow(Sender);
    limpaResultado();
}

void TConsultaClienteSefaz::FormActivate(TObject *)
{
    executaConsultaSefaz();
}

void TConsultaClienteSefaz::executaConsultaSefaz()
{
    consultaPedidosRomaneio();
}

void TConsultaClienteSefaz::limpaResultado()
{
    barraProgressoConsulta->SetPosition(0);
    lblConsultandoRomaneio->SetCaption(QString());
    redtResultado->clear();
}

void TConsultaClienteSefaz::adicionaLinha(const QString &texto, const QColor &cor)
{
    QTextCursor cursor(redtResultado->document());
    cursor.movePosition(QTextCursor::End);
    QTextCharFormat formato;
    formato.setForeground(cor);
    formato.setFontWeight(QFont::Normal);
    if (!redtResultado->document()->isEmpty())
        cursor.insertBlock();
    cursor.insertText(texto, formato);
}

void TConsultaClienteSefaz::adicionaBloqueado(qint64 cliente)
{
    bloqueado = true;
    sMsg = sMsg.isEmpty() ? QString::number(cliente) : sMsg + QLatin1Char('\r') + QString::number(cliente);
}

QString TConsultaClienteSefaz::situacaoBloqueioCliente(qint64 cliente)
{
    const QVariant tipo = Valor(kDataBase, QStringLiteral(
        "SELECT tipo FROM erp_fin.historico_bloqueio_cliente WHERE codigo_cliente = :CLIENTE\n"
        " ORDER BY data DESC, id_historico_bloqueio DESC LIMIT 1"), {{QStringLiteral("CLIENTE"), cliente}});
    return tipo.isNull() ? QStringLiteral("N") : tipo.toString();
}

void TConsultaClienteSefaz::gravaOcorrenciaCliente(qint64 cliente, const QString &cgc, const QString &resposta,
                                                   bool falha)
{
    QString arquivo = resposta;
    arquivo.replace(QLatin1String("\r\n"), QLatin1String("\n")).replace(QLatin1Char('\n'), QLatin1String("\r\n"));
    Executa(kDataBase, QStringLiteral(
        "INSERT INTO erp_fin.ocorrencia_cliente (sequencial_ocorrencia_cliente, codigo_cliente, data, tipo_consulta,\n"
        "  tipo_ocorrencia, historico, data_criacao, usuario, arquivo, nome_arquivo)\n"
        "VALUES (nextval('erp_fin.sq_ocorrencia_cliente'), :CLIENTE, date_trunc('second', localtimestamp), 'Z', 0,\n"
        "  :HISTORICO, date_trunc('second', localtimestamp), :USUARIO, :ARQUIVO, :NOME_ARQUIVO)"),
        {{QStringLiteral("CLIENTE"), cliente},
         {QStringLiteral("HISTORICO"), falha ? kFalhaConsulta : QStringLiteral("Consulta Automática Sefaz")},
         {QStringLiteral("USUARIO"), UsuarioAtual()}, {QStringLiteral("ARQUIVO"), arquivo},
         {QStringLiteral("NOME_ARQUIVO"),
          arquivo.isEmpty() ? QString() : cgc + DateTimeToQDate(Date()).toString(QStringLiteral("ddMMyyyy")) + QStringLiteral(".xml")}});
}

void TConsultaClienteSefaz::gravaHistoricoBloqueioCliente(qint64 cliente)
{
    Executa(kDataBase, QStringLiteral(
        "INSERT INTO erp_fin.historico_bloqueio_cliente (id_historico_bloqueio, data, motivo, tipo, codigo_cliente,\n"
        "  usuario, tipo_motivo)\n"
        "VALUES (nextval('erp_fin.sq_historico_bloqueio_cliente'), date_trunc('second', localtimestamp),\n"
        "  'NEGATIVADO - INATIVO NA SEFAZ', 'B', :CLIENTE, :USUARIO, 7)"),
        {{QStringLiteral("CLIENTE"), cliente}, {QStringLiteral("USUARIO"), UsuarioAtual()}});
}

void TConsultaClienteSefaz::atualizaSituacaoSefazPedido(qint64 pedido, const QString &situacao)
{
    // The column name is one of the two fixed names of the subclasses.
    Executa(kDataBase, QStringLiteral("UPDATE erp_ven.pedido SET %1 = :SITUACAO WHERE sequencial_pedido = :PEDIDO")
                           .arg(ColunaSituacao()),
            {{QStringLiteral("SITUACAO"), situacao}, {QStringLiteral("PEDIDO"), pedido}});
}

void TConsultaClienteSefaz::consultaPedidosRomaneio()
{
    bloqueado = false;
    qtdeNaoConsultado = 0;
    sMsg.clear();
    m_naoConsultados.clear();
    auto pedidos = Abre(kDataBase, SqlPedidos(), {{QStringLiteral("ROMANEIO"), qint64(romaneioConsulta)}});
    if (pedidos->IsEmpty()) {
        adicionaLinha(QStringLiteral("NÃO EXISTEM PEDIDOS PARA CONSULTAR"), kPreto);
        return;
    }
    barraProgressoConsulta->SetMax(pedidos->FieldByName(QStringLiteral("TOTAL"))->AsInteger());
    lblConsultandoRomaneio->SetCaption(QStringLiteral("Consultando o Romaneio... ")
                                       + QString::number(qint64(romaneioConsulta)));
    adicionaLinha(LinhaBorda, kPreto);
    adicionaLinha(LinhaTitulo, kPreto);
    adicionaLinha(LinhaBorda, kPreto);
    for (; !pedidos->Eof(); pedidos->Next()) {
        barraProgressoConsulta->SetPosition(barraProgressoConsulta->Position() + 1);
        QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        const qint64 pedido = pedidos->FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->AsLargeInt();
        const qint64 cliente = pedidos->FieldByName(QStringLiteral("CODIGO_CLIENTE"))->AsLargeInt();
        const QString cgc = pedidos->FieldByName(QStringLiteral("CGC"))->AsString();
        const QString cabeca = QLatin1Char('|') + QString::number(pedido).rightJustified(8, QLatin1Char(' '))
            + QLatin1Char('|') + QString::number(cliente).rightJustified(8, QLatin1Char(' ')) + QLatin1Char('-')
            + pedidos->FieldByName(QStringLiteral("NOME_FANTASIA"))->AsString() + QLatin1Char('|');

        if (situacaoBloqueioCliente(cliente) == QLatin1String("B")) {
            adicionaLinha(cabeca + QStringLiteral(" NAO CONSULTADO  |     SIM    |"), kVermelho);
            adicionaBloqueado(cliente);
            continue;
        }
        if (pedidos->FieldByName(QStringLiteral("TIPO_PESSOA"))->AsString() != QLatin1String("J")) {
            atualizaSituacaoSefazPedido(pedido, QStringLiteral("H"));
            adicionaLinha(cabeca + TextoPessoaFisica(), kVerde);
            continue;
        }
        try {
            const int resultado = F_SEFAZ_Consulta->ConsultaCNPJ(
                pedidos->FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsFloat(), cgc,
                pedidos->FieldByName(QStringLiteral("UF"))->AsString());
            const QString resposta = F_SEFAZ_Consulta->XMLCadastro.XML;
            switch (resultado) {
            case 0:
                gravaOcorrenciaCliente(cliente, cgc, resposta, false);
                atualizaSituacaoSefazPedido(pedido, QStringLiteral("H"));
                adicionaLinha(cabeca + QStringLiteral(" HABILITADO      |     NÃO    |"), kVerde);
                break;
            case 1:
                gravaOcorrenciaCliente(cliente, cgc, resposta, false);
                gravaHistoricoBloqueioCliente(cliente);
                atualizaSituacaoSefazPedido(pedido, QStringLiteral("B"));
                adicionaLinha(cabeca + QStringLiteral(" BLOQUEADO       |     SIM    |"), kVermelho);
                adicionaBloqueado(cliente);
                break;
            case 2:
                gravaOcorrenciaCliente(cliente, cgc, resposta, false);
                atualizaSituacaoSefazPedido(pedido, QStringLiteral("H"));
                adicionaLinha(cabeca + QStringLiteral("UF sem Webservice|     NÃO    |"), kVerde);
                break;
            case -1:
                gravaOcorrenciaCliente(cliente, cgc, resposta, false);
                atualizaSituacaoSefazPedido(pedido, QStringLiteral("H"));
                adicionaLinha(cabeca + QStringLiteral(" ISENTO          |     NÃO    |"), kVerde);
                break;
            case 9:
                gravaOcorrenciaCliente(cliente, cgc, resposta, true);
                atualizaSituacaoSefazPedido(pedido, QStringLiteral("N"));
                adicionaLinha(cabeca + QStringLiteral(" NAO CONSULTADO  |     NÃO    |"), kPreto);
                qtdeNaoConsultado += 1;
                m_naoConsultados.append(pedido);
                break;
            default:
                gravaOcorrenciaCliente(cliente, cgc, resposta, true);
                atualizaSituacaoSefazPedido(pedido, QStringLiteral("N"));
                adicionaLinha(cabeca + TextoOutroResultado(), kPreto);
                qtdeNaoConsultado += 1;
                m_naoConsultados.append(pedido);
                break;
            }
        } catch (const EAbort &) {
            throw;
        } catch (const Exception &e) {
            qWarning("Consulta Sefaz do pedido %lld: %s", pedido, qPrintable(e.Message()));
            adicionaLinha(QStringLiteral("***ERRO NA CONSULTA A SEFAZ***"), kVermelho);
        }
    }
    adicionaLinha(LinhaBorda, kPreto);
}

bool TConsultaClienteSefaz::validarPedidosSemConsulta()
{
    QPointer<TF_ExpedicaoLogin> login = CreateForm<TF_ExpedicaoLogin>(this);
    bool conectou = false;
    QString supervisor;
    try {
        login->ShowModal();
        conectou = login->Conectou;
        supervisor = login->Current_User;
    } catch (const Exception &) {
        if (login)
            login->Free();
        Abort();
    }
    if (login)
        login->Free();
    if (!conectou)
        return false;
    // The right of the user who confirmed, not of the session's user.
    const QVariant direito = Valor(kDataBase, QStringLiteral(
        "SELECT libera_pedido_sem_sintegra FROM erp_rh.funcionario WHERE upper(trim(username)) = :USUARIO"),
        {{QStringLiteral("USUARIO"), supervisor.trimmed().toUpper()}});
    if (direito.isNull() || direito.toInt() != 1) {
        MessageDlg(QStringLiteral("Usuário sem permissão para Liberar Romaneio"), mtWarning, {mbOK});
        return false;
    }
    QStringList pedidos;
    for (const qint64 p : m_naoConsultados)
        pedidos << QString::number(p);
    TDatabase *autonoma = TDatabase::DatabaseByName(kDataBase)->Autonomous();
    TTransactionScope transacao(autonoma);
    Executa(autonoma->DatabaseName(), QStringLiteral(
        "INSERT INTO erp.log_erp (usuario, data, form, action, observacao)\n"
        "VALUES (:USUARIO, date_trunc('second', clock_timestamp())::timestamp, :FORM, 'liberacao', :OBS)"),
        {{QStringLiteral("USUARIO"), supervisor.toUpper()}, {QStringLiteral("FORM"), TelaLog()},
         {QStringLiteral("OBS"), QStringLiteral("Romaneio %1 liberado sem consulta Sefaz por %2 (sessão de %3). Pedidos: %4")
                                     .arg(qint64(romaneioConsulta)).arg(supervisor.toUpper(), UsuarioAtual(),
                                                                       pedidos.join(QStringLiteral(", ")))}});
    transacao.Commit();
    return true;
}

// ---- before billing ----

TF_FaturamentoConsultaClienteSefaz::TF_FaturamentoConsultaClienteSefaz(QObject *AOwner)
    : TConsultaClienteSefaz(AOwner, QStringLiteral("F_FaturamentoConsultaClienteSefaz"))
{
}

// The gate counts the same orders as the check: those of the load list and of its child load
// lists.
QString TF_FaturamentoConsultaClienteSefaz::SqlGate() const
{
    return QStringLiteral(
        "SELECT sum(coalesce(cp.consulta_sit_cliente_sefaz, 1))\n"
        "  FROM erp_ven.pedido p\n"
        "  JOIN erp_ven.romaneio r ON r.sequencial_romaneio = p.sequencial_romaneio\n"
        "  LEFT JOIN erp_ven.categoria_pedido cp ON cp.sequencial_categoria_pedido = p.sequencial_categoria_pedido\n"
        " WHERE coalesce(r.sequencial_romaneio_mestre, r.sequencial_romaneio) = :ROMANEIO");
}

QString TF_FaturamentoConsultaClienteSefaz::SqlPedidos() const
{
    return kColunas + QStringLiteral(
        " WHERE coalesce(r.sequencial_romaneio_mestre, r.sequencial_romaneio) = :ROMANEIO\n"
        "   AND coalesce(cp.consulta_sit_cliente_sefaz, 1) = 1\n"
        " ORDER BY p.sequencial_pedido");
}

QString TF_FaturamentoConsultaClienteSefaz::TextoPessoaFisica() const
{
    return QStringLiteral(" HABILITADO      |     NAO    |");
}

QString TF_FaturamentoConsultaClienteSefaz::TextoOutroResultado() const
{
    return QStringLiteral(" NAO CONSULTADO |     NÃO     |");
}

// ---- for shipping ----

TF_ExpedicaoNovoConsultaClienteSefaz::TF_ExpedicaoNovoConsultaClienteSefaz(QObject *AOwner)
    : TConsultaClienteSefaz(AOwner, QStringLiteral("F_ExpedicaoNovoConsultaClienteSefaz"))
{
}

QString TF_ExpedicaoNovoConsultaClienteSefaz::SqlPedidos() const
{
    return kColunas + QStringLiteral(
        " WHERE p.sequencial_romaneio = :ROMANEIO\n"
        "   AND coalesce(cp.consulta_sit_cliente_sefaz, 1) = 1\n"
        "   AND ((r.local_expedicao = 'M' AND p.local_expedicao = 'L') OR r.local_expedicao <> 'M')\n"
        " ORDER BY p.sequencial_pedido");
}

QString TF_ExpedicaoNovoConsultaClienteSefaz::TextoPessoaFisica() const
{
    return QStringLiteral(" HABILITADO      |     NÃO    |");
}

QString TF_ExpedicaoNovoConsultaClienteSefaz::TextoOutroResultado() const
{
    return QStringLiteral(" NAO CONSULTADO  |     NÃO    |");
}
