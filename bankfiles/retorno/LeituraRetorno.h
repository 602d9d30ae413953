#pragma once
// What every return reader does alike around its own read map: the file's records walked as views
// of its content (the content is never split nor copied whole; a record is decoded when it is
// read), the messages of a record that cannot be read, and the run that leaves no rows behind a
// failure.
#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>

#include <functional>
#include <optional>

#include "cnab/Layout.h"
#include "cnab/Registro.h"
#include "retorno/RetornoCnab240.h"

namespace bankfiles::retorno {

// A record of the file: its bytes (a view of the content, without the line end) and its 1-based
// line number.
struct RegistroBruto {
    QByteArrayView bytes;
    int numero = 0;
};

// Calls `f(const RegistroBruto &)` for each record of `conteudo` in order. Lines end in LF or
// CR LF; an empty line and the DOS end-of-file mark are no records but keep their line numbers.
template <class F>
void paraCadaRegistro(const QByteArray &conteudo, F &&f)
{
    const char *const dados = conteudo.constData();
    const qsizetype n = conteudo.size();
    qsizetype inicio = 0;
    int numero = 0;
    while (inicio < n) {
        const void *fim = memchr(dados + inicio, '\n', size_t(n - inicio));
        const qsizetype fimLinha = fim ? static_cast<const char *>(fim) - dados : n;
        qsizetype tamanho = fimLinha - inicio;
        ++numero;
        if (tamanho > 0 && dados[inicio + tamanho - 1] == '\r')
            --tamanho;
        if (tamanho > 0 && !(tamanho == 1 && dados[inicio] == '\x1A'))
            f(RegistroBruto{QByteArrayView(dados + inicio, tamanho), numero});
        inicio = fimLinha + 1;
    }
}

// The records of the file in order, as views of `conteudo` (which must outlive them), decoded one
// by one when read: for the readers that check the file's frame (header, trailer, count) before
// reading its records.
class RegistrosRetorno {
public:
    RegistrosRetorno(const QString &nomeArquivo, const QByteArray &conteudo);

    qsizetype size() const { return m_registros.size(); }
    bool isEmpty() const { return m_registros.isEmpty(); }
    cnab::LinhaLida operator[](qsizetype i) const { return lida(m_registros[i]); }
    cnab::LinhaLida first() const { return lida(m_registros.first()); }
    cnab::LinhaLida last() const { return lida(m_registros.last()); }

private:
    cnab::LinhaLida lida(const RegistroBruto &r) const;

    QString m_arquivo;
    QList<RegistroBruto> m_registros;
};

// The frame of a file of a bank's own layout: records of `tamanho` positions (at the most, where
// `ateTamanho`), the header (type "0" in `tipo`) first, then records of the types `tiposDepois`,
// none after the trailer (type "9"); `porRegistro`, where given, checks each record further. An
// empty file, a record of another length or of a type out of place raises ErroRetorno.
struct EstruturaArquivo {
    const char *leiaute;  // its name in the messages
    int tamanho;
    bool ateTamanho;
    cnab::ReadField tipo;
    const char *tiposDepois;
};
void verificaEstrutura(const RegistrosRetorno &linhas, const QString &nomeArquivo, const EstruturaArquivo &e,
                       const std::function<void(const cnab::LinhaLida &)> &porRegistro = {});

// The frame of a CNAB 240 file, checked on the records' bytes (one byte a position in the code
// page) before any is decoded: no record over 240 positions, each of a known type (position 8);
// a record that fails is named with `textoTipo` ("tipo de registro \"%1\" desconhecido" and
// the like). Returns the number of records.
qsizetype verificaRegistros240(const QString &nomeArquivo, const QByteArray &conteudo, const QString &textoTipo);

// The record decoded into `linha` (its text's room reused from the record before).
void decodifica(const QString &nomeArquivo, const RegistroBruto &registro, cnab::LinhaLida &linha);

// "Arquivo A, linha N: texto" as ErroRetorno.
[[noreturn]] void falha(const cnab::LinhaLida &l, const QString &texto);
// The same naming the field, its positions and its value, and why it does not serve.
[[noreturn]] void falhaCampo(const cnab::LinhaLida &l, const cnab::ReadField &f, const QString &porque);
// A column read as a number; an empty field (or none in the map) leaves the column empty.
std::optional<qint64> numeroOuVazio(const cnab::LinhaLida &l, const cnab::ReadField &f);

// The five return codes of a row (IR1 to IR5), read from their fields in order.
void leOcorrencias(const cnab::LinhaLida &l, const cnab::ReadField (&campos)[5], LinhaRetorno &row);
// Whether any of the row's five return codes is `codigo`.
bool temOcorrencia(const LinhaRetorno &row, QLatin1StringView codigo);

// Runs a reader `le` on `resultado` (its rows replaced). On any failure no rows are left and
// ProcessaHabilitado is false; a field that does not convert reaches the caller as ErroRetorno.
// The rows are emptied before the reader runs, or, Sobrescritas, left to the reader, which
// writes over them and removes those it did not write.
enum class Linhas { Esvaziadas, Sobrescritas };
void executaLeitura(ResultadoRetorno &resultado, const std::function<void()> &le, Linhas linhas = Linhas::Esvaziadas);

}  // namespace bankfiles::retorno
