#pragma once
// The bar-code reader on a serial port of the workstation: each reading is a text ended by
// CR LF. The port settings come from the station's row of erp_pcp.parametro_balanca; a reading
// is handed on trimmed, nothing is decoded on arrival.
#include <QByteArray>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QtSerialPort/QSerialPort>

namespace pagamento {

inline const QString MsgErroAbrirLeitor =
    QStringLiteral("Problemas ao abrir conexão com o leitor de CodBar!\rVerifique as suas configurações no cadastro de "
                   "parâmetros ou no botão \"Leitor\" desta Tela!");
inline const QString TextoLeitorAtivado = QStringLiteral("Leitor CodBar ativado");
inline const QString TextoLeitorDesativado = QStringLiteral("Leitor CodBar desativado");

// The reader columns of a station row, as stored.
struct ParametrosLeitor {
    QString porta;                 // porta_leitor
    QVariant bitsSegundos;         // bits_segundos_leitor
    QVariant bitsDados;            // bits_dados_leitor
    QVariant bitsParada;           // bits_parada_leitor
    QString paridade;              // paridade_leitor
    QString controleFluxo;         // controle_fluxo_leitor
};

class LeitorCodBar : public QObject {
    Q_OBJECT
public:
    explicit LeitorCodBar(QObject *parent = nullptr);
    ~LeitorCodBar() override;

    // Settings of the port as they stand (design defaults until a station row is applied).
    QSerialPort &porta() { return m_porta; }
    // Applies a station row: a value outside the accepted ones leaves that setting unchanged
    // (stop bits and parity have their catch-all values instead).
    void AplicaParametros(const ParametrosLeitor &p);
    // Opens the port with its current settings (closing it first). False and *erro on failure.
    bool Abre(QString *erro = nullptr);
    void Fecha();
    bool Conectado() const { return m_porta.isOpen(); }
    static QString TextoStatus(bool conectado) { return conectado ? TextoLeitorAtivado : TextoLeitorDesativado; }

    // The station's reader: reads its row (company, station name in upper case) and opens the
    // port; no row leaves it closed (true); a row whose port cannot be opened gives false.
    bool ConfiguraLeitorCodBar(int empresa, const QString &estacao, QString *erro = nullptr);

    // Longest text kept while waiting for CR LF; longer noise is dropped.
    static constexpr int TamanhoMaximoLeitura = 512;

signals:
    void leitura(const QString &texto);
    void conexaoMudou(bool conectado);

private:
    void Recebe();

    QSerialPort m_porta;
    QByteArray m_buffer;
};

} // namespace pagamento
