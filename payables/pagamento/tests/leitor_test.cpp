// The serial bar-code reader against a pseudo-terminal pair the test opens itself: the reader
// opens the slave side as its port, the test writes what a scanner would send on the master.
#include "CodBarPagamento.h"
#include "DataBaseFixture.h"
#include "LeitorCodBar.h"

#include <QSignalSpy>
#include <QTest>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <pty.h>
#include <termios.h>
#include <unistd.h>

using namespace pagamento;

namespace {

class ParPty {
public:
    ParPty()
    {
        char nome[256] = {};
        if (openpty(&mestre, &escravo, nome, nullptr, nullptr) == 0) {
            caminho = QString::fromLocal8Bit(nome);
            termios t{};
            tcgetattr(escravo, &t);
            cfmakeraw(&t);
            tcsetattr(escravo, TCSANOW, &t);
        }
    }
    ~ParPty()
    {
        if (mestre >= 0)
            ::close(mestre);
        if (escravo >= 0)
            ::close(escravo);
    }
    void Envia(const QByteArray &dados) const
    {
        ASSERT_EQ(::write(mestre, dados.constData(), size_t(dados.size())), dados.size());
    }
    int mestre = -1, escravo = -1;
    QString caminho;
};

ParametrosLeitor Parametros(const QString &porta)
{
    return {porta, 9600, 8, 1, QStringLiteral("Nenhum"), QStringLiteral("Nenhum")};
}

const QByteArray boletoBB = "00191987600001234560000002852596000012345617";

} // namespace

TEST(LeitorCodBar, StationSettingsAsStored)
{
    LeitorCodBar leitor;
    QSerialPort &p = leitor.porta();
    EXPECT_EQ(p.baudRate(), 9600);   // design defaults
    EXPECT_EQ(p.flowControl(), QSerialPort::HardwareControl);

    leitor.AplicaParametros({"/dev/ttyS3", 19200, 7, 1.5, QStringLiteral("Par"), QStringLiteral("Software")});
    EXPECT_EQ(p.portName(), QStringLiteral("ttyS3"));
    EXPECT_EQ(p.baudRate(), 19200);
    EXPECT_EQ(p.dataBits(), QSerialPort::Data7);
    EXPECT_EQ(p.stopBits(), QSerialPort::OneAndHalfStop);
    EXPECT_EQ(p.parity(), QSerialPort::EvenParity);
    EXPECT_EQ(p.flowControl(), QSerialPort::SoftwareControl);

    // Values outside the accepted ones: rate, data bits and flow control unchanged; stop bits
    // 2 or 0 are two; an unknown parity name is space parity.
    leitor.AplicaParametros({"ttyS3", 57600, 9, 2, QStringLiteral("Even"), QStringLiteral("RTS")});
    EXPECT_EQ(p.baudRate(), 19200);
    EXPECT_EQ(p.dataBits(), QSerialPort::Data7);
    EXPECT_EQ(p.stopBits(), QSerialPort::TwoStop);
    EXPECT_EQ(p.parity(), QSerialPort::SpaceParity);
    EXPECT_EQ(p.flowControl(), QSerialPort::SoftwareControl);
    leitor.AplicaParametros({"ttyS3", 2400, 5, 0, QStringLiteral("Ímpar"), QStringLiteral("Nenhum")});
    EXPECT_EQ(p.baudRate(), 2400);
    EXPECT_EQ(p.stopBits(), QSerialPort::TwoStop);
    EXPECT_EQ(p.parity(), QSerialPort::OddParity);
    EXPECT_EQ(p.flowControl(), QSerialPort::NoFlowControl);
    EXPECT_EQ(LeitorCodBar::TextoStatus(true), QStringLiteral("Leitor CodBar ativado"));
    EXPECT_EQ(LeitorCodBar::TextoStatus(false), QStringLiteral("Leitor CodBar desativado"));
}

TEST(LeitorCodBar, ScansThroughAPseudoTerminal)
{
    ParPty pty;
    ASSERT_FALSE(pty.caminho.isEmpty());
    LeitorCodBar leitor;
    QSignalSpy conexao(&leitor, &LeitorCodBar::conexaoMudou);
    leitor.AplicaParametros(Parametros(pty.caminho));
    QString erro;
    ASSERT_TRUE(leitor.Abre(&erro)) << erro.toStdString() << " " << leitor.porta().errorString().toStdString();
    ASSERT_TRUE(leitor.Conectado());
    ASSERT_EQ(conexao.count(), 1);
    EXPECT_TRUE(conexao.at(0).at(0).toBool());
    QSignalSpy leituras(&leitor, &LeitorCodBar::leitura);

    // A good scan, with the blanks some scanners send around it.
    pty.Envia("  " + boletoBB + " \r\n");
    ASSERT_TRUE(leituras.wait(3000));
    ASSERT_EQ(leituras.count(), 1);
    EXPECT_EQ(leituras.at(0).at(0).toString(), QString::fromLatin1(boletoBB));
    EXPECT_EQ(VerificaBoleto(leituras.at(0).at(0).toString(), CodigoBarra), QString());

    // One scan split across reads arrives once, whole.
    leituras.clear();
    pty.Envia(boletoBB.left(17));
    QTest::qWait(80);
    pty.Envia(boletoBB.mid(17) + "\r");
    QTest::qWait(80);
    EXPECT_EQ(leituras.count(), 0);
    pty.Envia("\n");
    ASSERT_TRUE(leituras.wait(3000));
    ASSERT_EQ(leituras.count(), 1);
    EXPECT_EQ(leituras.at(0).at(0).toString(), QString::fromLatin1(boletoBB));

    // Noise: a line of rubbish arrives as a reading the decoding refuses; a flood without an
    // end of line is dropped; empty lines give nothing; the next scan is intact.
    leituras.clear();
    pty.Envia(QByteArray("\x02#?\x7f", 4) + "\r\n");
    ASSERT_TRUE(leituras.wait(3000));
    EXPECT_NE(VerificaBoleto(leituras.last().at(0).toString(), CodigoBarra), QString());
    leituras.clear();
    pty.Envia(QByteArray(LeitorCodBar::TamanhoMaximoLeitura + 100, 'x'));
    QTest::qWait(100);
    pty.Envia("\r\n\r\n" + boletoBB + "\r\n");
    ASSERT_TRUE(leituras.wait(3000));
    QTest::qWait(50);
    ASSERT_EQ(leituras.count(), 1);
    EXPECT_EQ(leituras.at(0).at(0).toString(), QString::fromLatin1(boletoBB));

    // A scan with a wrong check digit reaches the entry and is refused there.
    leituras.clear();
    QByteArray errado = boletoBB;
    errado[4] = '7';
    pty.Envia(errado + "\r\n");
    ASSERT_TRUE(leituras.wait(3000));
    EXPECT_EQ(VerificaBoleto(leituras.at(0).at(0).toString(), CodigoBarra), MsgCodBarIncorreto);

    leitor.Fecha();
    EXPECT_FALSE(leitor.Conectado());
    EXPECT_FALSE(conexao.last().at(0).toBool());
}

class LeitorCodBarDb : public DataBaseTest {};

TEST_F(LeitorCodBarDb, StationRowOpensThePort)
{
    ParPty pty;
    ASSERT_FALSE(pty.caminho.isEmpty());
    LeitorCodBar leitor;
    QString erro;
    // No row for the station: the reader stays closed, no error.
    EXPECT_TRUE(leitor.ConfiguraLeitorCodBar(1, QStringLiteral("caixa-01"), &erro));
    EXPECT_FALSE(leitor.Conectado());
    EXPECT_EQ(erro, QString());

    Local(QStringLiteral("INSERT INTO erp_pcp.parametro_balanca (codigo_empresa, estacao, porta_leitor, "
                         "bits_segundos_leitor, bits_dados_leitor, bits_parada_leitor, paridade_leitor, "
                         "controle_fluxo_leitor) VALUES (1, 'CAIXA-01', '%1', 57600, 8, 1, 'Nenhum', 'Nenhum'), "
                         "(1, 'CAIXA-02', '/dev/nao-existe', 9600, 8, 1, 'Nenhum', 'Nenhum')")
              .arg(pty.caminho));
    ASSERT_TRUE(leitor.ConfiguraLeitorCodBar(1, QStringLiteral("caixa-01"), &erro)) << erro.toStdString();
    EXPECT_TRUE(leitor.Conectado());
    EXPECT_EQ(leitor.porta().baudRate(), 9600);   // 57600 is not a rate of the list
    QSignalSpy leituras(&leitor, &LeitorCodBar::leitura);
    pty.Envia(boletoBB + "\r\n");
    ASSERT_TRUE(leituras.wait(3000));
    EXPECT_EQ(leituras.at(0).at(0).toString(), QString::fromLatin1(boletoBB));

    // A port that cannot be opened: the one message, the reader closed.
    EXPECT_FALSE(leitor.ConfiguraLeitorCodBar(1, QStringLiteral("CAIXA-02"), &erro));
    EXPECT_EQ(erro, MsgErroAbrirLeitor);
    EXPECT_FALSE(leitor.Conectado());
}
