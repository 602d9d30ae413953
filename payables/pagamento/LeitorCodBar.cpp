#include "LeitorCodBar.h"

#include "TDatabase.h"
#include "TQuery.h"
#include "TField.h"

namespace pagamento {

LeitorCodBar::LeitorCodBar(QObject *parent)
    : QObject(parent)
{
    // Design defaults: 9600 baud, 8 data bits, no parity, one stop bit, RTS/CTS handshake.
    m_porta.setPortName(QStringLiteral("ttyS1"));
    m_porta.setBaudRate(QSerialPort::Baud9600);
    m_porta.setDataBits(QSerialPort::Data8);
    m_porta.setParity(QSerialPort::NoParity);
    m_porta.setStopBits(QSerialPort::OneStop);
    m_porta.setFlowControl(QSerialPort::HardwareControl);
    connect(&m_porta, &QSerialPort::readyRead, this, &LeitorCodBar::Recebe);
}

LeitorCodBar::~LeitorCodBar()
{
    if (m_porta.isOpen())
        m_porta.close();
}

void LeitorCodBar::AplicaParametros(const ParametrosLeitor &p)
{
    m_porta.setPortName(p.porta.trimmed());
    bool ok = false;
    const int baud = p.bitsSegundos.toInt(&ok);
    if (ok && (baud == 2400 || baud == 4800 || baud == 9600 || baud == 14400 || baud == 19200 || baud == 38400))
        m_porta.setBaudRate(baud);
    const int dados = p.bitsDados.toInt(&ok);
    if (ok && dados >= 5 && dados <= 8)
        m_porta.setDataBits(QSerialPort::DataBits(dados));
    const QString parada = p.bitsParada.toString().trimmed().replace(QLatin1Char(','), QLatin1Char('.'));
    const double vParada = parada.toDouble(&ok);
    if (ok && vParada == 1.0)
        m_porta.setStopBits(QSerialPort::OneStop);
    else if (ok && vParada == 1.5)
        m_porta.setStopBits(QSerialPort::OneAndHalfStop);
    else
        m_porta.setStopBits(QSerialPort::TwoStop);
    const QString paridade = p.paridade.trimmed();
    if (paridade == QStringLiteral("Nenhum"))
        m_porta.setParity(QSerialPort::NoParity);
    else if (paridade == QStringLiteral("Par"))
        m_porta.setParity(QSerialPort::EvenParity);
    else if (paridade == QStringLiteral("Ímpar"))
        m_porta.setParity(QSerialPort::OddParity);
    else if (paridade == QStringLiteral("Marca"))
        m_porta.setParity(QSerialPort::MarkParity);
    else
        m_porta.setParity(QSerialPort::SpaceParity);
    const QString fluxo = p.controleFluxo.trimmed();
    if (fluxo == QStringLiteral("Nenhum"))
        m_porta.setFlowControl(QSerialPort::NoFlowControl);
    else if (fluxo == QStringLiteral("Hardware"))
        m_porta.setFlowControl(QSerialPort::HardwareControl);
    else if (fluxo == QStringLiteral("Software"))
        m_porta.setFlowControl(QSerialPort::SoftwareControl);
}

bool LeitorCodBar::Abre(QString *erro)
{
    Fecha();
    m_buffer.clear();
    if (!m_porta.open(QIODevice::ReadOnly)) {
        if (erro)
            *erro = MsgErroAbrirLeitor;
        emit conexaoMudou(false);
        return false;
    }
    emit conexaoMudou(true);
    return true;
}

void LeitorCodBar::Fecha()
{
    if (m_porta.isOpen()) {
        m_porta.close();
        emit conexaoMudou(false);
    }
}

bool LeitorCodBar::ConfiguraLeitorCodBar(int empresa, const QString &estacao, QString *erro)
{
    Fecha();
    ParametrosLeitor p;
    try {
        TQuery q;
        q.SQL.SetText(QStringLiteral("/*PRG #6018 */ SELECT porta_leitor, bits_segundos_leitor, bits_dados_leitor, "
                                     "bits_parada_leitor, paridade_leitor, controle_fluxo_leitor "
                                     "FROM erp_pcp.parametro_balanca WHERE codigo_empresa = :EMPRESA AND estacao = :ESTACAO"));
        q.ParamByName(QStringLiteral("EMPRESA"))->SetAsVariant(empresa);
        q.ParamByName(QStringLiteral("ESTACAO"))->SetAsVariant(estacao.toUpper());
        q.Open();
        if (q.IsEmpty())
            return true;
        p.porta = q.Fields[0]->AsVariant().toString();
        p.bitsSegundos = q.Fields[1]->AsVariant();
        p.bitsDados = q.Fields[2]->AsVariant();
        p.bitsParada = q.Fields[3]->AsVariant();
        p.paridade = q.Fields[4]->AsVariant().toString();
        p.controleFluxo = q.Fields[5]->AsVariant().toString();
    } catch (const std::exception &) {
        if (erro)
            *erro = MsgErroAbrirLeitor;
        return false;
    }
    AplicaParametros(p);
    return Abre(erro);
}

void LeitorCodBar::Recebe()
{
    m_buffer += m_porta.readAll();
    for (;;) {
        const qsizetype fim = m_buffer.indexOf("\r\n");
        if (fim < 0)
            break;
        const QByteArray pacote = m_buffer.left(fim);
        m_buffer.remove(0, fim + 2);
        const QString texto = QString::fromLatin1(pacote).trimmed();
        if (!texto.isEmpty())
            emit leitura(texto);
    }
    if (m_buffer.size() > TamanhoMaximoLeitura)
        m_buffer.clear();
}

} // namespace pagamento
