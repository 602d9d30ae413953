#pragma once
// The serial CMC-7 cheque reader: the port settings of the workstation's peripheral row, the
// packets framed by STX "<" ... ":" ETX, and the cheque fields taken from the code line.
#include <QByteArray>
#include <QObject>
#include <QSerialPort>
#include <QString>

namespace receivables::baixa {

// Port settings; the defaults are those the reader starts with.
struct ConfiguracaoLeitor {
    QString porta = QStringLiteral("COM2");
    qint32 velocidade = 2400;
    QSerialPort::DataBits bitsDados = QSerialPort::Data7;
    QSerialPort::Parity paridade = QSerialPort::NoParity;
    QSerialPort::StopBits bitsParada = QSerialPort::OneStop;
    QSerialPort::FlowControl controleFluxo = QSerialPort::NoFlowControl;
};

// Applies the columns of erp_pcp.parametro_balanca to `c`: a speed or data-bit count outside
// the lists keeps the current value; stop bits "1" one, "1.5" one and a half, anything else two;
// parity "Nenhum", "Par", "Ímpar", "Marca", anything else space; flow "Nenhum", "Hardware",
// "Software", anything else keeps the current value. An empty port keeps the current port.
void AplicaParametrosLeitor(ConfiguracaoLeitor &c, const QString &porta, int velocidade, int bitsDados,
                            const QString &bitsParada, const QString &paridade, const QString &controleFluxo);

// A cheque read from its code line.
struct LeituraCheque {
    bool ok = false;
    QString erro;          // the message when not ok
    QString codigoBanco;   // characters 1-3
    QString codigoAgencia; // 4-7
    QString numeroCheque;  // 12-17
    QString numeroConta;   // 24-29
    QString codigoBarra;   // the whole cleaned line (30 digits)
};

// The code line without the reader's marks ("!", ":", "<", ">", "?", "Ç", "ç"), split into its
// fields. A line that is not 30 digits after cleaning is refused with its message.
LeituraCheque InterpretaCMC7(const QString &texto);

// Cuts packets out of the bytes as they arrive, one byte at a time, so that the packets and the
// dropped frames are the same however the port splits the stream. A frame opens with STX "<"
// and closes with ":" ETX; bytes outside a frame are dropped; a new start inside an unfinished
// frame drops the unfinished one (the new frame is read); a frame whose text grows beyond
// kMaximo bytes is dropped at once and the bytes up to its end or to the next start are passed
// over.
class EnquadradorCMC7 {
public:
    static constexpr int kMaximo = 128;
    // Feeds bytes; returns the complete packets (without the framing) and counts dropped frames.
    QList<QByteArray> Alimenta(const QByteArray &bytes);
    int Descartados() const { return m_descartados; }

private:
    QByteArray m_texto;      // the open frame's text so far (a ":" that may begin the end included)
    char m_anterior = 0;     // the byte before, for the two-byte marks
    bool m_dentro = false;   // a frame is open
    bool m_excedido = false; // the open frame grew too long: its bytes are passed over
    int m_descartados = 0;
};

// The reader on a serial port.
class LeitorCMC7 : public QObject {
    Q_OBJECT
public:
    explicit LeitorCMC7(QObject *parent = nullptr);
    ~LeitorCMC7() override;
    // Closes the port when open, applies the settings and opens it for reading. False with
    // Erro() set when the port cannot be opened or a setting is refused.
    bool Abre(const ConfiguracaoLeitor &c);
    void Fecha();
    bool Aberto() const;
    QString Erro() const { return m_erro; }
    static QString MensagemFalhaAbertura();

signals:
    void ChequeLido(const receivables::baixa::LeituraCheque &leitura);
    void LeituraInvalida(const QString &mensagem);
    void Conectado(bool ativo);  // "Leitor Ativado" / "Leitor Desativado"

private:
    void Le();
    QSerialPort m_porta;
    EnquadradorCMC7 m_enquadrador;
    QString m_erro;
};

}  // namespace receivables::baixa
