/*
 * Gives the return readers their common steps: walking a file's records, checking its frame,
 * reading columns and turning failures into messages. Records remain raw bytes until decodifica
 * makes text of them and adds the file name and line number, which falha and falhaCampo then
 * quote. Both of these always throw, so code after a failed check is not reached. executaLeitura
 * surrounds a whole reading and clears the rows when anything is thrown.
 */
#include "retorno/LeituraRetorno.h"

#include <cstring>

namespace bankfiles::retorno {

RegistrosRetorno::RegistrosRetorno(const QString &nomeArquivo, const QByteArray &conteudo) : m_arquivo(nomeArquivo)
{
    paraCadaRegistro(conteudo, [this](const RegistroBruto &r) { m_registros << r; });
}

cnab::LinhaLida RegistrosRetorno::lida(const RegistroBruto &r) const
{
    cnab::LinhaLida l;
    decodifica(m_arquivo, r, l);
    return l;
}

void decodifica(const QString &nomeArquivo, const RegistroBruto &registro, cnab::LinhaLida &linha)
{
    linha.arquivo = nomeArquivo;
    linha.numero = registro.numero;
    cnab::deAnsi(registro.bytes, linha.texto);
}

void verificaEstrutura(const RegistrosRetorno &linhas, const QString &nomeArquivo, const EstruturaArquivo &e,
                       const std::function<void(const cnab::LinhaLida &)> &porRegistro)
{
    QString anterior;
    for (qsizetype i = 0; i < linhas.size(); ++i) {
        const cnab::LinhaLida l = linhas[i];
        if (e.ateTamanho ? l.texto.size() > e.tamanho : l.texto.size() != e.tamanho)
            falha(l, QStringLiteral("registro com %1 posições (o leiaute %2 tem %3%4)")
                         .arg(l.texto.size())
                         .arg(QString::fromUtf8(e.leiaute), e.ateTamanho ? QStringLiteral("até ") : QString())
                         .arg(e.tamanho));
        const QString tipo = cnab::campo(l, e.tipo);
        const QString esperado = i == 0 ? QStringLiteral("0") : QString::fromLatin1(e.tiposDepois);
        // The size test also refuses an empty type, since contains finds an empty text in any
        // string.
        if (tipo.size() != 1 || !esperado.contains(tipo))
            falhaCampo(l, e.tipo, i == 0 ? QStringLiteral("não é o registro header (0)")
                                         : QStringLiteral("não é um tipo de registro conhecido"));
        // With 1 and 9 allowed after the header, the types 0, 1, 9, 1 fail at the fourth record,
        // when anterior is 9; a second trailer fails the same way.
        if (anterior == QLatin1String("9"))
            falha(l, QStringLiteral("registro depois do trailer"));
        if (porRegistro)
            porRegistro(l);
        anterior = tipo;
    }
    if (linhas.isEmpty())
        throw ErroRetorno(QStringLiteral("Arquivo %1: vazio").arg(nomeArquivo));
}

qsizetype verificaRegistros240(const QString &nomeArquivo, const QByteArray &conteudo, const QString &textoTipo)
{
    constexpr cnab::ReadField kTipoRegistro{"tipo_registro", 8, 1};
    qsizetype quantidade = 0;
    paraCadaRegistro(conteudo, [&](const RegistroBruto &b) {
        ++quantidade;
        // Position 8 is index 7; a record shorter than 8 bytes counts as having a blank type,
        // which is not in the list below and fails.
        const char tipo = b.bytes.size() >= kTipoRegistro.start ? b.bytes[kTipoRegistro.start - 1] : ' ';
        // strchr also finds the terminating null of its text, so without its own test a null byte
        // would pass as a known type.
        if (b.bytes.size() <= 240 && tipo != '\0' && std::strchr("0123459", tipo))
            return;
        cnab::LinhaLida l;
        decodifica(nomeArquivo, b, l);
        if (l.texto.size() > 240)
            falha(l, QStringLiteral("registro com %1 posições (o leiaute CNAB 240 tem 240)").arg(l.texto.size()));
        l.texto.resize(240, u' ');
        falha(l, textoTipo.arg(cnab::campo(l, kTipoRegistro)));
    });
    return quantidade;
}

void falha(const cnab::LinhaLida &l, const QString &texto)
{
    throw ErroRetorno(QStringLiteral("Arquivo %1, linha %2: %3").arg(l.arquivo).arg(l.numero).arg(texto));
}

void falhaCampo(const cnab::LinhaLida &l, const cnab::ReadField &f, const QString &porque)
{
    // Both ends are inclusive: start 10 and length 5 give 10-14. The value and the reason are
    // filled in by one call, so a "%7" inside the file's value is not taken for a placeholder.
    throw ErroRetorno(QStringLiteral("Arquivo %1, linha %2, campo %3 (posições %4-%5): valor \"%6\" %7")
                          .arg(l.arquivo)
                          .arg(l.numero)
                          .arg(QString::fromLatin1(f.name.data(), qsizetype(f.name.size())))
                          .arg(f.start)
                          .arg(f.start + f.length - 1)
                          .arg(cnab::campo(l, f), porque));
}

std::optional<qint64> numeroOuVazio(const cnab::LinhaLida &l, const cnab::ReadField &f)
{
    // A length of 0 stands for a column the map lacks, and is tested before any position is read.
    if (f.length == 0 || cnab::vista(l, f).isEmpty())
        return std::nullopt;
    return cnab::inteiro(l, f);
}

void leOcorrencias(const cnab::LinhaLida &l, const cnab::ReadField (&campos)[5], LinhaRetorno &row)
{
    QString *irs[] = {&row.IR1, &row.IR2, &row.IR3, &row.IR4, &row.IR5};
    for (int k = 0; k < 5; ++k)
        *irs[k] = cnab::campo(l, campos[k]);
}

bool temOcorrencia(const LinhaRetorno &row, QLatin1StringView codigo)
{
    return row.IR1 == codigo || row.IR2 == codigo || row.IR3 == codigo || row.IR4 == codigo || row.IR5 == codigo;
}

void executaLeitura(ResultadoRetorno &resultado, const std::function<void()> &le, Linhas linhas)
{
    if (linhas == Linhas::Esvaziadas)
        resultado.linhas.clear();
    resultado.ProcessaHabilitado = false;
    try {
        le();
    } catch (const cnab::ErroCampo &e) {
        // The reader may have added rows or set the flag before the field failed, so both are
        // reset again.
        resultado.linhas.clear();
        resultado.ProcessaHabilitado = false;
        throw ErroRetorno(e.Message());
    } catch (...) {
        resultado.linhas.clear();
        resultado.ProcessaHabilitado = false;
        // The bare throw keeps the exception's type, so a caller such as ProcessaRetornoBanco can
        // still tell ArquivoDeRemessa from other errors.
        throw;
    }
}

}  // namespace bankfiles::retorno
