#pragma once
// Boleto homologation key: for each (bank account, collection species) with a row in
// erp_fin.homologacao_boleto, the 58 parameters that shape its boletos, joined with "|" and
// stored scrambled (EmbaralhaTexto). While the pair is in homologation each generated boleto
// rewrites the key; once homologated, each boleto's parameters are compared field by field with
// it and every difference becomes a divergence row of the checking user.
#include <QString>
#include <QStringList>

namespace erp::boleto {

constexpr int kCamposChaveHomologacao = 58;
// The label stored in campo_alterado for field `i` (0-based).
QString RotuloCampoHomologacao(int i);

// The version-1 key: the values joined with "|" (no quoting).
QString MontaChaveHomologacaoBoleto(const QStringList &valores);

struct TVerificacaoHomologacao {
    bool ComRegistro = false;     // the pair has a homologation row
    bool EmHomologacao = false;   // the key was rewritten; "ATENÇÃO! Conta Corrente em Homologação!"
    int Divergencias = 0;         // rows written by this check
    QString Mensagem;             // the warning to show, if any
};

// Checks the boleto of `titulo` issued from account `conta` (the correspondent account when the
// title has one) and species `especie` with the plain current key. Empties the user's
// divergence rows first. Works on the "Data_Base" session, inside the caller's transaction.
TVerificacaoHomologacao ValidaHomologacaoBoleto(qint64 titulo, qint64 conta, qint64 especie, const QString &chaveAtual);

// Whether the last check of this user found divergences.
bool ExisteDivergenciaHomologacao();

}  // namespace erp::boleto
