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
    static const QByteArray inicio("\x02<", 2);
    static const QByteArray fim(":\x03", 2);
    QList<QByteArray> pacotes;
    m_buffer += bytes;
    for (;;) {
        if (!m_dentro) {
            const int i = m_buffer.indexOf(inicio);
            if (i < 0) {
                // Keep a lone STX at the end: the "<" may come in the next piece.
                m_buffer = m_buffer.endsWith('\x02') ? QByteArray("\x02", 1) : QByteArray();
                return pacotes;
            }
            m_buffer.remove(0, i + inicio.size());
            m_dentro = true;
        }
        const int f = m_buffer.indexOf(fim);
        const int novo = m_buffer.indexOf(inicio);
        if (novo >= 0 && (f < 0 || novo < f)) {  // a new start before this frame ended
            ++m_descartados;
            m_buffer.remove(0, novo);
            m_dentro = false;
            continue;
        }
        if (f < 0) {
            if (m_buffer.size() > kMaximo) {
                ++m_descartados;
                m_buffer.clear();
                m_dentro = false;
            }
            return pacotes;
        }
        if (f > kMaximo)
            ++m_descartados;
        else
            pacotes << m_buffer.left(f);
        m_buffer.remove(0, f + fim.size());
        m_dentro = false;
    }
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
