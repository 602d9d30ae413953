#include "U_LeitorCMC7.h"

namespace receivables::baixa {

void AplicaParametrosLeitor(ConfiguracaoLeitor &c, const QString &porta, int velocidade, int bitsDados,
                            const QString &bitsParada, const QString &paridade, const QString &controleFluxo)
{
    if (!porta.trimmed().isEmpty())
        c.porta = porta.trimmed();
    switch (velocidade) {
    case 2400: case 4800: case 9600: case 14400: case 19200: case 38400:
        c.velocidade = velocidade;
        break;
    default:
        break;
    }
    switch (bitsDados) {
    case 5: c.bitsDados = QSerialPort::Data5; break;
    case 6: c.bitsDados = QSerialPort::Data6; break;
    case 7: c.bitsDados = QSerialPort::Data7; break;
    case 8: c.bitsDados = QSerialPort::Data8; break;
    default: break;
    }
    const QString parada = bitsParada.trimmed().replace(QLatin1Char(','), QLatin1Char('.'));
    if (parada == QLatin1String("1"))
        c.bitsParada = QSerialPort::OneStop;
    else if (parada == QLatin1String("1.5"))
        c.bitsParada = QSerialPort::OneAndHalfStop;
    else
        c.bitsParada = QSerialPort::TwoStop;
    const QString par = paridade.trimmed();
    if (par == QLatin1String("Nenhum"))
        c.paridade = QSerialPort::NoParity;
    else if (par == QLatin1String("Par"))
        c.paridade = QSerialPort::EvenParity;
    else if (par == QStringLiteral("Ímpar"))
        c.paridade = QSerialPort::OddParity;
    else if (par == QLatin1String("Marca"))
        c.paridade = QSerialPort::MarkParity;
    else
        c.paridade = QSerialPort::SpaceParity;
    const QString fluxo = controleFluxo.trimmed();
    if (fluxo == QLatin1String("Nenhum"))
        c.controleFluxo = QSerialPort::NoFlowControl;
    else if (fluxo == QLatin1String("Hardware"))
        c.controleFluxo = QSerialPort::HardwareControl;
    else if (fluxo == QLatin1String("Software"))
        c.controleFluxo = QSerialPort::SoftwareControl;
}

LeituraCheque InterpretaCMC7(const QString &texto)
{
    LeituraCheque r;
    QString limpo;
    for (const QChar ch : texto)
        if (!QStringLiteral("!:<>?Çç").contains(ch))
            limpo += ch;
    limpo = limpo.trimmed();
    if (limpo.size() != 30) {
        r.erro = QStringLiteral("Quantidade de caracteres inválida para o código de barras !");
        return r;
    }
    for (const QChar ch : limpo)
        if (ch < QLatin1Char('0') || ch > QLatin1Char('9')) {
            r.erro = QStringLiteral("Erro na leitura do cheque!");
            return r;
        }
    r.ok = true;
    r.codigoBarra = limpo;
    r.codigoBanco = limpo.mid(0, 3);
    r.codigoAgencia = limpo.mid(3, 4);
    r.numeroCheque = limpo.mid(11, 6);
    r.numeroConta = limpo.mid(23, 6);
    return r;
}

QList<QByteArray> EnquadradorCMC7::Alimenta(const QByteArray &bytes)
{
    QList<QByteArray> pacotes;
    for (const char b : bytes) {
        const char anterior = m_anterior;
        m_anterior = b;
        if (anterior == '\x02' && b == '<') {  // a start, wherever it comes
            if (m_dentro && !m_excedido)
                ++m_descartados;  // the unfinished frame before it
            m_dentro = true;
            m_excedido = false;
            m_texto.clear();
            m_anterior = 0;  // the "<" begins no mark
            continue;
        }
        if (!m_dentro)
            continue;
        if (anterior == ':' && b == '\x03') {  // the end
            if (!m_excedido) {
                m_texto.chop(1);  // the ":"
                pacotes << m_texto;
            }
            m_dentro = false;
            m_excedido = false;
            m_texto.clear();
            m_anterior = 0;
            continue;
        }
        if (m_excedido)
            continue;
        m_texto += b;
        // The text may hold kMaximo bytes and the ":" of its end.
        if (m_texto.size() > kMaximo + 1 || (m_texto.size() == kMaximo + 1 && b != ':')) {
            ++m_descartados;
            m_excedido = true;
            m_texto.clear();
        }
    }
    return pacotes;
}

LeitorCMC7::LeitorCMC7(QObject *parent) : QObject(parent)
{
    connect(&m_porta, &QSerialPort::readyRead, this, &LeitorCMC7::Le);
}

LeitorCMC7::~LeitorCMC7() { Fecha(); }

QString LeitorCMC7::MensagemFalhaAbertura()
{
    return QStringLiteral("Problemas ao abrir conexão com o leitor de CodBar!\n"
                          "Verifique as suas configurações no cadastro de parâmetros ou no botão \"Leitor\" desta Tela!");
}

bool LeitorCMC7::Abre(const ConfiguracaoLeitor &c)
{
    Fecha();
    m_erro.clear();
    m_enquadrador = EnquadradorCMC7();
    m_porta.setPortName(c.porta);
    if (!m_porta.open(QIODevice::ReadOnly)) {
        m_erro = QStringLiteral("%1: %2").arg(c.porta, m_porta.errorString());
        return false;
    }
    const char *recusado = !m_porta.setBaudRate(c.velocidade) ? "velocidade"
                           : !m_porta.setDataBits(c.bitsDados) ? "bits de dados"
                           : !m_porta.setParity(c.paridade) ? "paridade"
                           : !m_porta.setStopBits(c.bitsParada) ? "bits de parada"
                           : !m_porta.setFlowControl(c.controleFluxo) ? "controle de fluxo"
                                                                       : nullptr;
    if (recusado) {
        m_erro = QStringLiteral("%1: %2").arg(QString::fromLatin1(recusado), m_porta.errorString());
        m_porta.close();
        return false;
    }
    // No handshake lines: DTR and RTS stay off.
    if (c.controleFluxo != QSerialPort::HardwareControl) {
        m_porta.setDataTerminalReady(false);
        m_porta.setRequestToSend(false);
    }
    emit Conectado(true);
    return true;
}

void LeitorCMC7::Fecha()
{
    if (m_porta.isOpen()) {
        m_porta.close();
        emit Conectado(false);
    }
}

bool LeitorCMC7::Aberto() const { return m_porta.isOpen(); }

void LeitorCMC7::Le()
{
    const int antes = m_enquadrador.Descartados();
    const QList<QByteArray> pacotes = m_enquadrador.Alimenta(m_porta.readAll());
    if (m_enquadrador.Descartados() != antes)
        emit LeituraInvalida(QStringLiteral("Erro na leitura do cheque!"));
    for (const QByteArray &p : pacotes) {
        const LeituraCheque l = InterpretaCMC7(QString::fromLatin1(p));
        if (l.ok)
            emit ChequeLido(l);
        else
            emit LeituraInvalida(l.erro);
    }
}

}  // namespace receivables::baixa
