#pragma once
// Small database questions of the screens: one configuration column, a keyed lookup of any
// column, the next value of a sequence, company and installation facts, the text of an error.
// Each routine runs one statement of its own on "Data_Base" (in whatever transaction the shared
// session is in), binds every value as a parameter and raises the database's errors unless a
// routine says otherwise.
//
// Texts that name tables, columns, sequences or conditions are SQL written by the calling code,
// never user input. They are checked before use (names: letters, digits, "_"; no quotes,
// semicolons or comments); a text of another shape raises EDatabaseError naming the routine.
#include <QString>
#include <QVariant>
#include <QVariantMap>

#include <memory>

class QImage;
class TParams;

// The value of one column of the one-row table erp.config_erp; Null when the table has no row.
// An unknown column raises the database's error.
QVariant RetornaConfiguracao(const QString &coluna);

// "SELECT <coluna> FROM <tabela> WHERE <colunaChave> = :chave [AND (<condicao>)]": the value of
// the first column of the first row the database returns, Null when there is none.
//   tabela      "schema.table", or several with aliases: "erp_ven.pedido p, erp_fin.cliente c"
//   coluna      a column or an expression over columns ("MAX(NVL(COBRAR_FRETE_VENDA, 0))")
//   colunaChave a column, optionally qualified by its alias
//   valorChave  bound as text, for the server to read as the key column's type (numbers with a
//               decimal point, dates as ISO text); Null (or an empty text) matches no row
//   condicao    optional; may join the tables and use named parameters ":NAME" whose values
//               come from `parametros`
QVariant RetornaCampo(const QString &tabela, const QString &coluna, const QString &colunaChave,
                      const QVariant &valorChave, const QString &condicao = {},
                      const QVariantMap &parametros = {});

// The same statement, the key bound with its own type. When a row exists, a new parameter list
// with one parameter per column of the first row: the column's name, its data type, direction
// input/output, and its value as the column's text (TField::AsString: numbers with the decimal
// comma, dates "dd/mm/yyyy[ hh:nn:ss]"); Null as an empty text, never Null. nullptr when there
// is no row.
std::unique_ptr<TParams> RetornaRegistro(const QString &tabela, const QString &coluna,
                                         const QString &colunaChave, const QVariant &valorChave,
                                         const QString &condicao = {},
                                         const QVariantMap &parametros = {});

// "<Todas>" for codes <= 0; otherwise the company's RAZAO_SOCIAL in capitals, empty when the
// company does not exist.
QString NomeDaEmpresa(qint64 codigoEmpresa);
// The installation's name (erp.parameters) in capitals; empty when there is none.
QString NomeInstalacao();
// The company's RAMO_ATIVIDADE ('FRIG', 'SOAP', ...); empty when there is no such company.
QString RamoAtividadeEmpresa(qint64 codigoEmpresa);
// The logo of the session company (LOGOTIPO of erp_fis.empresa) as a new image; nullptr when
// there is no such company, no picture, a picture that does not decode, or any failure: no error
// reaches the caller.
std::unique_ptr<QImage> LogotipoEmpresa();
// `ativa` of the entity (erp_ven.entidade); 0 when it does not exist.
int EntidadeAtiva(qint64 idEntidade);
// True when the API whose name contains `api` (capitals compared) has an address and a resource
// named `recurso` (capitals compared).
bool RecursoIntegracaoConfigurado(const QString &api, const QString &recurso);
// The user's message inside a database error text (erp.pkg_erro__mensagem_pkg); the text itself
// when that message is empty or blank.
QString TraduzMensagemErro(const QString &mensagem);

// The next value of the sequence named `sequencia` (blanks around the name ignored, a schema
// may qualify it). A name that is not a sequence of the database raises Exception
// "Sequence <name> não existe!" with the trimmed name; any other failure (connection, rights)
// raises the database's error.
qint64 ProximoSequencial(const QString &sequencia);
