#pragma once
// The launch forms ("Forma de Lançamento") of the paying banks whose choices are a fixed list on
// the payment-data screen, what each choice writes into the modality row, and which page of the
// bank's tab a launch code belongs to.
#include "ModalidadeTitulo.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace pagamento {

struct EntradaFormaLancamento {
    QString texto;    // as shown (and stored in DESCRICAO_MODALIDADE)
    QString codigo;   // MODALIDADE_PAGAMENTO
};

inline const QString LeiauteCnab240 = QStringLiteral("CNAB 240");

// The fixed list of a paying bank in screen order: Banco Real 356, Unibanco 409, Citibank 745,
// Itaú 341, Santander 33, Bradesco 237 in its CNAB 240 layout. Empty for every other bank.
const QList<EntradaFormaLancamento> &FormasLancamento(int banco, const QString &leiaute = {});

// What the title tells the launch-form choice.
struct TituloDaModalidade {
    qint64 codigoFornecedor = 0;
    QString observacaoPagfor;     // the title's electronic-payment note
};
TituloDaModalidade LeTituloDaModalidade(qint64 sequencialTitulo);

struct ResultadoFormaLancamento {
    bool aplicada = false;        // false when no entry was chosen (or the bank has no fixed list)
    QString informacao;           // Santander credit to a supplier without an account there
    QString aviso;                // Santander launch form that cannot carry the title's note
};

inline const QString MsgSomenteTransferencia = QStringLiteral(
    "Atenção !\r\n\r\nÉ necessário que o fornecedor, possua uma conta no Banco Santander para efetuar o pagamento!!");
inline const QString TituloSomenteTransferencia = QStringLiteral(".:: Somente Transferência Bancária ::.");
inline const QString MsgObservacaoPagfor = QStringLiteral(
    "Atenção! O Título possui observação Pagamento Eletrônico e a Modalidade selecionada não permite o envio.\r\n"
    "Por Favor verificar.");

// The choice of entry `indice` (from 0; -1 = none) of the paying bank's list on the row: the code,
// DESCRICAO_MODALIDADE, the defaults of a new row (`novo`), the entry's own steps, the INSS
// parameter emptied unless the code is "16". PIX transfers take the supplier's key when the row
// has none; Santander reads the supplier's bank when the row is stored (reads the database).
ResultadoFormaLancamento AplicaFormaLancamento(RegistroModalidade &registro, const QString &leiaute, int indice,
                                               bool novo, const TituloDaModalidade &titulo);

// The page of the bank's tab that a launch code shows (object name, e.g. "TabTributoItau");
// empty when the code is named nowhere for the bank (the tab stays as it is).
QString PaginaDaModalidade(int banco, const QString &leiaute, const QString &codigo);

} // namespace pagamento

namespace pagamento {

inline const QString MsgCodigoPagamentoNaoLocalizado = QStringLiteral("Atenção! \rCódigo de Pagamento não localizado!");

enum class ParametroInss { SemCodigo, Encontrado, NaoEncontrado };
// The INSS payment parameter of the code the row holds (CODIGO_PARAMETRO_PAG_INSS): found, its
// key goes into ID_PARAMETRO_PAGAMENTO_INSS and its description into `descricao`; not found, both
// are emptied. An empty code or 0 reads nothing and changes nothing.
ParametroInss LocalizaParametroInss(RegistroModalidade &registro, QString *descricao);
// The description of the row's stored parameter (empty when none).
QString DescricaoParametroInss(const RegistroModalidade &registro);

} // namespace pagamento
