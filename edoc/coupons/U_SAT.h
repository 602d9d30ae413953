#pragma once
// CF-e SAT: a PDV of a state that uses the SAT fiscal equipment issues its coupons through the SAT
// service of the PDV itself, which answers under the same "/DizadazAVODoz/" paths as the document
// service, at "http://" + SAT_IP + ":" + SAT_PORTA of erp_pdv.pdv. TSAT is one operation on one
// coupon (or one PDV): it writes the CF-e as TX2 text, sends, queries and cancels the sale and
// prints it. Status codes of the SAT: "06000" a sale emitted, "07000" a sale cancelled.
//
// The identification cookie of the SAT service ("DizadazAVODoz=cnpj=..&grupo=..&usuario=..&senha=..;")
// comes from the installation settings (organisation "Brumalis", application "ModFaturamento",
// group "SAT": cnpj, grupo, usuario, senha); it is built in memory per request and never logged.
#include "Exceptions.h"
#include "U_NFCe.h"

#include <QString>
#include <QStringList>

class TQuery;

namespace edoc {

// The SAT service has no sale for the coupon.
class TRegistroNaoEncontrado : public Exception {
public:
    using Exception::Exception;
};

// Every character of the first text replaced by the one at the same position of the second
// (accents dropped, "º" and "ª" as "."); the first position of a character decides.
QString ReplaceCaracteres(const QString &value);

class TSAT {
public:
    // One coupon: reads it with its PDV on the connection `tipoConexao` names and checks the SAT
    // settings (raises the first gap's message).
    TSAT(TCupomEDoc &cupons, double id_cupom, TTipoConexao tipoConexao);
    // One PDV, for printing without a coupon: checks only the SAT's address and port.
    TSAT(TCupomEDoc &cupons, double sequencialPDV);

    TRetornoManager enviarCFESat(int vExisteCST900, TNFCe &rCFe, QTextEdit *mmFita);
    TRetornoManager ConsultarCFeSAT();
    TRetornoManager CancelarCFESAT(const QString &Chave_Acesso, const QString &justificativa);
    void GerarTX2Sat(int vExisteCST900, TNFCe &rCFe, QTextEdit *mmFita);
    QString ImprimirCFE(const QString &chaveAcesso);

    // Writes every non-null field of the current row up to the column named "FIM".
    static void GerarTags(QStringList &arquivo, const TQuery &Q_Tags);

    QString descricao() const { return FDescricao; }
    QString chave() const { return FChave; }
    QString numeroCupom() const { return FNumeroCupom; }
    QString protocolo() const { return FProtocolo; }
    QString delimitador() const { return FDelimitador; }
    QString Stat() const { return FStat; }
    QString NomeImpressora() const { return FNomeImpressora; }
    QString Serie() const { return FSerie; }
    QString EnderecoBase() const;

private:
    QString Get(const QString &caminho) const;
    QString Post(const QString &caminho, const QString &corpo) const;
    void atualizarCupomSAT(const QString &situacao);
    void gravarTX2CupomSAT(const TNFCe &rCFe);
    void lerRetornoEnvioSAT(const QString &retorno);
    void lerRetornoConsultaSAT(const QString &retorno);
    void lerRetornoCancelamentoSAT(const QString &retorno);
    void validarExcecaoSAT(const QString &retorno) const;
    QStringList Campos(const QString &retorno) const;

    TCupomEDoc &m_cupons;
    QString FPortaSat, FIpSat, FSerie;
    bool FPermiteHttp = false;  // the PDV's own permission to reach its SAT over plain http
    double FSequencialPDV = 0;
    QString FIdCupom, FDelimitador, FDescricao, FChave, FNumeroCupom, FProtocolo, FStat, FNumeroCupomConsulta,
        FNomeImpressora, FFormaImpressao, FDataEmissao, FHoraEmissao;
};

}  // namespace edoc
