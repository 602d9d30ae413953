#pragma once
// Bar codes and typed lines of what a payable title is paid with: boletos (44-digit bar code,
// 47-digit typed line), split into payment-modality columns by the payee bank's layout, and the
// FEBRABAN utility-and-tax collection bar code (44 digits, typed line of four 12-digit blocks).
// Nothing here touches the database or a screen: the callers write what these return.
#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QVariant>

#include "Currency.h"

namespace pagamento {

// ---- messages shown to the clerk ------------------------------------------------------------------
inline const QString MsgQtdLinhaIncorreta = QStringLiteral("Atenção! Quantidade de dígitos da Linha Digitável Incorreta!");
inline const QString MsgLinhaIncorreta =
    QStringLiteral("Atenção! Linha Digitável Incorreta!\rDac´s da Linha Digitável não conferem!");
inline const QString MsgQtdCodBarIncorreta = QStringLiteral("Atenção! Quantidade de dígitos do Código de Barra Incorreta!");
inline const QString MsgCodBarIncorreto =
    QStringLiteral("Atenção! Código de Barra Incorreto!\rDígito verificador do Código de Barras não confere!");
inline const QString MsgDigitoNaoConfere = QStringLiteral("Atenção! Dígito Verificador não confere!");
inline const QString MsgBlocoDozeDigitos =
    QStringLiteral("Atenção! O Bloco da Linha digitável deverá conter 12 dígitos. Por favor verifique.");
inline const QString MsgBlocoUmPrimeiro =
    QStringLiteral("Atenção! O Bloco 1 deve ser preenchido antes de preencher os demais blocos. Por favor verifique.");
inline const QString MsgBlocoDigito = QStringLiteral("Atenção! Dígito Verificardo não confere!");
QString MsgLayoutMaiorQueTexto(int posicaoMaxima, int tamanhoTexto);

// ---- boletos ----------------------------------------------------------------------------------------

// The "Tipo Lay-Out" choice: the index is the TIPO of the layout rows.
enum TipoLayout { CodigoBarra = 0, LinhaDigitavel = 1 };

// Check of a boleto entry before it is decoded: empty when right, else the message to show.
// Bar code: at most 44 characters, the general check digit right. Typed line: fewer than 48
// characters, the three field check digits right and the general check digit (position 33) right
// for the bar code the line stands for. A character other than a digit is refused too.
QString VerificaBoleto(const QString &texto, TipoLayout tipo);

// The bar code of a boleto typed line: characters 1-3, 4, 33, 34-47, 5-9, 11-20, 22-31.
// Nothing is checked; a shorter line gives a shorter result.
QString LinhaDigitavelParaCodBarra(const QString &linha);

// ---- layout-driven split ----------------------------------------------------------------------------

// One field row of a bar-code layout (erp_fin.config_boleto through erp_fin.v_config_boleto).
struct CampoLayout {
    int ordem = 0;
    QString nomeCampo;   // column of erp_fin.titulo_pagar_modalidade
    QString descricao;
    int posicao = 1;     // first character, from 1
    int tamanho = 0;
};

// Columns a layout may fill, with how their text is converted. Only these names are ever
// written; a layout row naming anything else is refused.
enum class TipoColuna { Texto, Numero, Data };
struct ColunaModalidade {
    TipoColuna tipo = TipoColuna::Texto;
    int tamanhoMaximo = 0;   // texts: the column's varchar length
};
const QHash<QString, ColunaModalidade> &ColunasDecodificaveis();
bool ColunaDecodificavel(const QString &nome);

struct ResultadoDivisao {
    QString mensagem;                 // empty: decoded
    QHash<QString, QVariant> colunas; // every column the layout names (upper case) -> new value
                                      // (a null QVariant for none); empty when refused
    bool ok() const { return mensagem.isEmpty(); }
};

// Check of a layout row's place: it must lie within the 44 characters of a bar code or the 47
// of a typed line (position from 1, size at least 1). Empty when right, else the message.
// Used when a layout row is saved and when a layout is used.
QString VerificaPosicaoLayout(qint64 posicao, qint64 tamanho, TipoLayout tipo);

// Splits the text by the layout rows (any order; taken by ORDEM). A layout reaching beyond the
// text is refused with the count message; every column named is cleared first, then filled
// piece by piece. Pieces of one column are joined as digit texts and converted once:
// VALOR_DOCUMENTO gets two implied decimals. A piece a column cannot take refuses the whole
// split (nothing is half written). An empty text, "!" or an empty layout decode nothing (ok,
// no columns).
// A row before position 1 or of no size is refused. With `tipo`, every row must also lie
// within the 44 or 47 characters (VerificaPosicaoLayout).
ResultadoDivisao DivideCodBarra(const QString &texto, QList<CampoLayout> layout);
ResultadoDivisao DivideCodBarra(const QString &texto, const QList<CampoLayout> &layout, TipoLayout tipo);

// ---- decoded-fields grid --------------------------------------------------------------------------

// The grid of the bank tabs: one row per (description, column) of the layout with the value the
// record holds now. Edits stay in the grid; only cells the clerk edited are copied back, so an
// empty column stays NULL unless someone typed into its cell.
class GradeCamposBoleto {
public:
    struct Linha {
        QString descricao;
        QString nomeCampo;
        QString valor;
        bool editado = false;
    };
    // registro: current values of the record's columns, upper-case names.
    void Monta(const QList<CampoLayout> &layout, const QHash<QString, QVariant> &registro);
    void Limpa() { m_linhas.clear(); }
    const QList<Linha> &linhas() const { return m_linhas; }
    void Edita(int linha, const QString &valor);
    // Values to write into the record: the edited row (todos false: only row `linha`) or every
    // edited row. Texts converted as the split converts them; a conversion error fills *erro.
    QHash<QString, QVariant> ValoresParaRegistro(bool todos, int linha, QString *erro = nullptr) const;

private:
    QList<Linha> m_linhas;
};

// Shows a column value as the grid does: numbers with up to two decimals ("0" when empty for a
// number column), dates dd/MM/yyyy, texts as they are (a blank when empty).
QString TextoDaColuna(const QString &nome, const QVariant &valor);
// Converts a text for a column (the same rules as the split). Fills *erro when it cannot.
QVariant ConverteParaColuna(const QString &nome, const QString &texto, QString *erro);

// ---- FEBRABAN utility-and-tax collection ------------------------------------------------------------

struct TCodBarFEBRABAN {
    QString codigoBarra;
    QString linhaDigitavelBloco1, linhaDigitavelBloco2, linhaDigitavelBloco3, linhaDigitavelBloco4;
    QDate DataVencimento;   // null when the bar code carries none usable
    Currency Valor;
    QString LinhaDigitavel() const
    {
        return linhaDigitavelBloco1 + linhaDigitavelBloco2 + linhaDigitavelBloco3 + linhaDigitavelBloco4;
    }
};

// Modulus of a collection bar code or line: 10 when the value kind (3rd character) is 6 or 7,
// else 11.
int ModuloFEBRABAN(const QString &codigo);

// Decodes a collection bar code. Empty result message when right; otherwise the message and a
// cleared result. Refused: more than 44 characters, a character other than a digit, and a
// general check digit (position 4) that does not match. The due date (free area from position
// 20, or 24 for segment 6, as yyyyMMdd) counts only when it is a real date not before the
// title's issue date.
QString DecodificaCodBarFEBRABAN(const QString &codigo, const QDate &emissao, TCodBarFEBRABAN &resultado);

// Whether a 44-character collection bar code carries a usable due date (no check digit tested).
bool CodBarPossuiVencimento(const QString &codigo, const QDate &emissao);

// Check of one 12-character block of a collection typed line (the modulus from block 1).
// Empty when right, else the message.
QString VerificaBlocoFEBRABAN(const QString &bloco, const QString &bloco1);

// The bar code of a 48-character collection typed line: the first 11 characters of each block.
// Every block's check digit is verified first; *erro gets the message when one fails.
QString LinhaFEBRABANParaCodBarra(const QString &linha, QString *erro);

// ---- GPS payment codes ------------------------------------------------------------------------

// The kind of identifier a GPS payment code asks for ("1" DEBCAD, "2" reference, "3" CNPJ, "6" CEI,
// "7" NIT/PIS/PASEP, "8" NB, "9" collection title number), by the published GPS code table;
// empty for a code outside it.
QString TipoDocumentoGps(const QString &codigo);

} // namespace pagamento
