// The CMC-7 cheque reader: the code line split into its fields, the port settings of the
// peripheral row, the framing of packets in pieces, and the reader on a pseudo-terminal that the
// test opens itself (the master side plays the device).
#include "U_LeitorCMC7.h"

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

using namespace receivables::baixa;

namespace {
const QByteArray kPacote = QByteArray("\x02<23712345<0010012345>812345678901:\x03");
const QByteArray kLinha = QByteArray("23712345<0010012345>812345678901");
}

TEST(LeitorCMC7, TheCodeLineGivesBankAgencyChequeAndAccount)
{
    const LeituraCheque l = InterpretaCMC7(QStringLiteral("<23712345<0010012345>812345678901:"));
    ASSERT_TRUE(l.ok) << l.erro.toStdString();
    EXPECT_EQ(l.codigoBanco, QStringLiteral("237"));
    EXPECT_EQ(l.codigoAgencia, QStringLiteral("1234"));
    EXPECT_EQ(l.numeroCheque, QStringLiteral("001234"));
    EXPECT_EQ(l.numeroConta, QStringLiteral("567890"));
    EXPECT_EQ(l.codigoBarra, QStringLiteral("237123450010012345812345678901"));

    const LeituraCheque curta = InterpretaCMC7(QStringLiteral("23712345<0010012345>81234567890"));
    EXPECT_FALSE(curta.ok);
    EXPECT_EQ(curta.erro, QStringLiteral("Quantidade de caracteres inválida para o código de barras !"));
    const LeituraCheque letras = InterpretaCMC7(QStringLiteral("2371234A<0010012345>812345678901"));
    EXPECT_FALSE(letras.ok);
    EXPECT_EQ(letras.erro, QStringLiteral("Erro na leitura do cheque!"));
    EXPECT_TRUE(InterpretaCMC7(QStringLiteral("?23712345<0010012345>8123456789Ç01!")).ok);
}

TEST(LeitorCMC7, PeripheralRowSettingsAndTheirDefaults)
{
    ConfiguracaoLeitor c;
    EXPECT_EQ(c.porta, QStringLiteral("COM2"));
    EXPECT_EQ(c.velocidade, 2400);
    EXPECT_EQ(c.bitsDados, QSerialPort::Data7);
    EXPECT_EQ(c.paridade, QSerialPort::NoParity);
    EXPECT_EQ(c.bitsParada, QSerialPort::OneStop);
    EXPECT_EQ(c.controleFluxo, QSerialPort::NoFlowControl);

    AplicaParametrosLeitor(c, QStringLiteral("/dev/ttyS1"), 19200, 8, QStringLiteral("1.5"), QStringLiteral("Par"),
                           QStringLiteral("Hardware"));
    EXPECT_EQ(c.porta, QStringLiteral("/dev/ttyS1"));
    EXPECT_EQ(c.velocidade, 19200);
    EXPECT_EQ(c.bitsDados, QSerialPort::Data8);
    EXPECT_EQ(c.bitsParada, QSerialPort::OneAndHalfStop);
    EXPECT_EQ(c.paridade, QSerialPort::EvenParity);
    EXPECT_EQ(c.controleFluxo, QSerialPort::HardwareControl);

    // Values outside the lists: speed, data bits and flow keep what they had; stop bits other
    // than 1 and 1.5 are two; an unknown parity is space.
    AplicaParametrosLeitor(c, QString(), 57600, 9, QStringLiteral("2"), QStringLiteral("Espaço"), QStringLiteral("?"));
    EXPECT_EQ(c.porta, QStringLiteral("/dev/ttyS1"));
    EXPECT_EQ(c.velocidade, 19200);
    EXPECT_EQ(c.bitsDados, QSerialPort::Data8);
    EXPECT_EQ(c.bitsParada, QSerialPort::TwoStop);
    EXPECT_EQ(c.paridade, QSerialPort::SpaceParity);
    EXPECT_EQ(c.controleFluxo, QSerialPort::HardwareControl);

    struct { const char *texto; QSerialPort::Parity p; } paridades[] = {
        {"Nenhum", QSerialPort::NoParity}, {"Ímpar", QSerialPort::OddParity}, {"Marca", QSerialPort::MarkParity}};
    for (const auto &p : paridades) {
        AplicaParametrosLeitor(c, {}, 0, 0, QStringLiteral("1"), QString::fromUtf8(p.texto), QStringLiteral("Software"));
        EXPECT_EQ(c.paridade, p.p) << p.texto;
        EXPECT_EQ(c.bitsParada, QSerialPort::OneStop);
        EXPECT_EQ(c.controleFluxo, QSerialPort::SoftwareControl);
    }
}

TEST(LeitorCMC7, FramesArePiecedTogetherAndBrokenOnesDropped)
{
    {
        EnquadradorCMC7 e;  // one byte at a time, with noise before
        QList<QByteArray> todos;
        for (char ch : QByteArray("lixo\x02") + kPacote)
            todos += e.Alimenta(QByteArray(1, ch));
        ASSERT_EQ(todos.size(), 1);
        EXPECT_EQ(todos[0], QByteArray("23712345<0010012345>812345678901"));
        EXPECT_EQ(e.Descartados(), 0);
    }
    {
        EnquadradorCMC7 e;  // a frame cut short by a new start, then a good one, in one piece
        const QList<QByteArray> p = e.Alimenta(QByteArray("\x02<2371234") + kPacote + kPacote.left(10));
        ASSERT_EQ(p.size(), 1);
        EXPECT_EQ(e.Descartados(), 1);
        EXPECT_EQ(e.Alimenta(kPacote.mid(10)).size(), 1);
    }
    {
        EnquadradorCMC7 e;  // a start without an end never grows without bound
        EXPECT_TRUE(e.Alimenta(QByteArray("\x02<") + QByteArray(300, '1')).isEmpty());
        EXPECT_EQ(e.Descartados(), 1);
        EXPECT_TRUE(e.Alimenta(QByteArray(":\x03")).isEmpty());  // the end of the dropped frame
        EXPECT_EQ(e.Alimenta(kPacote).size(), 1);
    }
}

TEST(LeitorCMC7, FramingDoesNotDependOnHowTheBytesArrive)
{
    const QByteArray inicio("\x02<", 2), fim(":\x03", 2);
    const QByteArray cheio = QByteArray(EnquadradorCMC7::kMaximo, '7');  // the longest text kept
    const QByteArray fluxo = QByteArray("ruido") + kPacote
                             + inicio + QByteArray(200, '1')           // too long, never ended
                             + kPacote                                 // read after it
                             + inicio + cheio + fim                    // kept
                             + inicio + cheio + "8" + fim              // one byte too many: dropped
                             + kPacote + QByteArray("\x02x:\x03\x02", 5) + kPacote;
    const QList<QByteArray> esperados = {kLinha, kLinha, cheio, kLinha, kLinha};
    auto le = [](const QList<QByteArray> &pedacos, int &descartados) {
        EnquadradorCMC7 e;
        QList<QByteArray> r;
        for (const QByteArray &p : pedacos)
            r += e.Alimenta(p);
        descartados = e.Descartados();
        return r;
    };
    int descartados = 0;
    EXPECT_EQ(le({fluxo}, descartados), esperados);
    EXPECT_EQ(descartados, 2);
    for (int corte = 1; corte < fluxo.size(); ++corte) {
        SCOPED_TRACE(corte);
        ASSERT_EQ(le({fluxo.left(corte), fluxo.mid(corte)}, descartados), esperados);
        ASSERT_EQ(descartados, 2);
    }
    QList<QByteArray> bytes;
    for (char b : fluxo)
        bytes << QByteArray(1, b);
    EXPECT_EQ(le(bytes, descartados), esperados);
    EXPECT_EQ(descartados, 2);
}

class LeitorPty : public ::testing::Test {
protected:
    void SetUp() override
    {
        char nome[256] = {};
        ASSERT_EQ(openpty(&mestre, &escravo, nome, nullptr, nullptr), 0);
        caminho = QString::fromLocal8Bit(nome);
    }
    void TearDown() override
    {
        leitor.Fecha();
        ::close(escravo);
        ::close(mestre);
    }
    void Envia(const QByteArray &b) { ASSERT_EQ(::write(mestre, b.constData(), size_t(b.size())), b.size()); }

    int mestre = -1, escravo = -1;
    QString caminho;
    LeitorCMC7 leitor;
};

TEST_F(LeitorPty, PacketsFromTheDeviceGiveChequesOrClearMessages)
{
    qRegisterMetaType<receivables::baixa::LeituraCheque>();
    QSignalSpy conectado(&leitor, &LeitorCMC7::Conectado);
    QSignalSpy lidos(&leitor, &LeitorCMC7::ChequeLido);
    QSignalSpy invalidos(&leitor, &LeitorCMC7::LeituraInvalida);
    ConfiguracaoLeitor c;
    // A Linux pseudo-terminal always runs 8 data bits without parity (its driver forces them).
    AplicaParametrosLeitor(c, caminho, 9600, 8, QStringLiteral("1"), QStringLiteral("Nenhum"), QStringLiteral("Nenhum"));
    ASSERT_TRUE(leitor.Abre(c)) << leitor.Erro().toStdString();
    ASSERT_EQ(conectado.size(), 1);
    EXPECT_TRUE(conectado[0][0].toBool());

    // A good packet.
    Envia(kPacote);
    ASSERT_TRUE(lidos.wait(3000));
    auto cheque = [&](int i) { return lidos[i][0].value<LeituraCheque>(); };
    EXPECT_EQ(cheque(0).codigoBanco, QStringLiteral("237"));
    EXPECT_EQ(cheque(0).numeroConta, QStringLiteral("567890"));

    // A packet split across reads.
    Envia(kPacote.left(15));
    QTest::qWait(100);
    EXPECT_EQ(lidos.size(), 1);
    Envia(kPacote.mid(15));
    ASSERT_TRUE(lidos.wait(3000));
    EXPECT_EQ(cheque(1).codigoBarra, QStringLiteral("237123450010012345812345678901"));

    // Wrong length.
    Envia(QByteArray("\x02<2371234<0010012345>812345678901:\x03"));
    ASSERT_TRUE(invalidos.wait(3000));
    EXPECT_EQ(invalidos.last()[0].toString(), QStringLiteral("Quantidade de caracteres inválida para o código de barras !"));

    // Broken framing: a frame that never ends before the next begins; the next still reads.
    Envia(QByteArray("\x02<23712345<00100") + kPacote);
    ASSERT_TRUE(lidos.wait(3000));
    EXPECT_EQ(lidos.size(), 3);
    EXPECT_EQ(invalidos.last()[0].toString(), QStringLiteral("Erro na leitura do cheque!"));

    leitor.Fecha();
    EXPECT_FALSE(conectado.last()[0].toBool());
}

TEST(LeitorCMC7, APortThatCannotOpenSaysSo)
{
    LeitorCMC7 l;
    ConfiguracaoLeitor c;
    c.porta = QStringLiteral("/dev/nao-existe-leitor");
    EXPECT_FALSE(l.Abre(c));
    EXPECT_FALSE(l.Erro().isEmpty());
    EXPECT_FALSE(l.Aberto());
    EXPECT_TRUE(LeitorCMC7::MensagemFalhaAbertura().startsWith(QStringLiteral("Problemas ao abrir conexão com o leitor de CodBar!\n")));
}
