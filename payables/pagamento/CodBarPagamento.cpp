#include "CodBarPagamento.h"

#include <algorithm>
#include <climits>
#include <optional>

#include "Exceptions.h"
#include "Rotinas.h"

namespace pagamento {

namespace {

bool SoDigitos(const QString &texto)
{
    return std::all_of(texto.begin(), texto.end(), [](QChar c) { return c >= u'0' && c <= u'9'; });
}

int DigitoOuZero(const QString &texto, int posicao)   // posicao from 1
{
    if (posicao > texto.size())
        return 0;
    const QChar c = texto.at(posicao - 1);
    return (c >= u'0' && c <= u'9') ? c.unicode() - '0' : 0;
}

// Digits only, as a number with `decimais` implied decimals; nullopt when not a number.
std::optional<double> NumeroDosDigitos(const QString &digitos, int decimais)
{
    const QString t = digitos.trimmed();
    if (t.isEmpty() || !SoDigitos(t) || t.size() > 17)
        return std::nullopt;
    const qint64 inteiro = t.toLongLong();
    double valor = double(inteiro);
    for (int i = 0; i < decimais; ++i)
        valor /= 10.0;
    return valor;
}

} // namespace

QString MsgLayoutMaiorQueTexto(int posicaoMaxima, int tamanhoTexto)
{
    return QStringLiteral("Atenção! Quantidade de dígitos do Código de Barra é insuficiente para a parametrização desse banco!\r"
                          "Existem campos parametrizados que vão até a posição %1 e o código de barras informado possui apenas %2 posições.")
        .arg(posicaoMaxima)
        .arg(tamanhoTexto);
}

// ---- boletos ----------------------------------------------------------------------------------------

QString VerificaBoleto(const QString &texto, TipoLayout tipo)
{
    if (texto.isEmpty())
        return {};
    if (tipo == LinhaDigitavel) {
        if (texto.size() >= 48)
            return MsgQtdLinhaIncorreta;
        if (!SoDigitos(texto) || !ValidaLinhaDigitavel(texto))
            return MsgLinhaIncorreta;
        // The field digits do not cover the general digit: check it on the bar code the line
        // stands for, so a mistyped value or due-date factor is refused too.
        if (!ValidaCodigoBarras(LinhaDigitavelParaCodBarra(texto)))
            return MsgLinhaIncorreta;
        return {};
    }
    if (texto.size() > 44)
        return MsgQtdCodBarIncorreta;
    if (!SoDigitos(texto) || !ValidaCodigoBarras(texto))
        return MsgCodBarIncorreto;
    return {};
}

QString LinhaDigitavelParaCodBarra(const QString &linha)
{
    return linha.mid(0, 3) + linha.mid(3, 1) + linha.mid(32, 1) + linha.mid(33, 14) + linha.mid(4, 5) +
           linha.mid(10, 10) + linha.mid(21, 10);
}

// ---- columns ---------------------------------------------------------------------------------------

const QHash<QString, ColunaModalidade> &ColunasDecodificaveis()
{
    using T = TipoColuna;
    static const QHash<QString, ColunaModalidade> colunas = {
        {"MODALIDADE_PAGAMENTO", {T::Texto, 2}}, {"FINALIDADE_DOC", {T::Texto, 5}},
        {"TIPO_DOCUMENTO", {T::Texto, 2}}, {"COMP_TIPO_SERVICO", {T::Texto, 2}},
        {"CODIGO_COMPENSACAO", {T::Texto, 3}}, {"TIPO_CONTA", {T::Texto, 2}},
        {"CODIGO_BANCO_FORNECEDOR", {T::Texto, 3}}, {"CODIGO_ISPB", {T::Texto, 8}},
        {"CODIGO_AGENCIA_FORNECEDOR", {T::Texto, 10}}, {"DIGITO_AGENCIA_FORNECEDOR", {T::Texto, 2}},
        {"CONTA_CORRENTE", {T::Texto, 20}}, {"DIGITO_CONTA_CORRENTE", {T::Texto, 2}},
        {"CODIGO_BARRA", {T::Texto, 48}}, {"LINHA_DIGITAVEL", {T::Texto, 60}},
        {"CAMPO_LIVRE", {T::Texto, 25}}, {"CARTEIRA", {T::Texto, 5}}, {"NOSSO_NUMERO", {T::Texto, 20}},
        {"FATOR_VENCIMENTO", {T::Texto, 4}}, {"DIGITO_CODIGO_BARRA", {T::Texto, 1}},
        {"CODIGO_INDICE", {T::Texto, 2}}, {"MOEDA", {T::Texto, 2}}, {"VALOR_DOCUMENTO", {T::Numero, 0}},
        {"DATA_VENCIMENTO_BOLETO", {T::Data, 0}}, {"CODIGO_RASTREAMENTO", {T::Texto, 44}},
        {"RAZAO_SOCIAL_SACADOR", {T::Texto, 60}}, {"TIPO_PESSOA_SACADOR", {T::Texto, 1}},
        {"CNPJ_CPF_SACADOR", {T::Texto, 18}}, {"TIPO_CONTRIBUINTE", {T::Texto, 2}},
        {"ID_CONTRIBUINTE", {T::Texto, 20}}, {"NOME_CONTRIBUINTE", {T::Texto, 60}},
        {"CODIGO_RECEITA_TRIBUTO", {T::Texto, 6}}, {"NUMERO_REFERENCIA_TRIBUTO", {T::Texto, 20}},
        {"EXERCICIO", {T::Texto, 8}}, {"VALOR_RECEITA_BRUTA_ACUMULADA", {T::Numero, 0}},
        {"VALOR_OUTRAS_ENTIDADES", {T::Numero, 0}}, {"NUMERO_LACRE_CONECT_SOCIAL", {T::Texto, 9}},
        {"DIGITO_LACRE_CONECT_SOCIAL", {T::Texto, 2}}, {"TIPO_CHAVE", {T::Texto, 3}},
        {"CHAVE_PIX", {T::Texto, 99}}, {"INFORMACAO_PIX", {T::Texto, 65}},
    };
    return colunas;
}

bool ColunaDecodificavel(const QString &nome)
{
    return ColunasDecodificaveis().contains(nome.trimmed().toUpper());
}

QVariant ConverteParaColuna(const QString &nome, const QString &texto, QString *erro)
{
    const QString coluna = nome.trimmed().toUpper();
    const auto it = ColunasDecodificaveis().constFind(coluna);
    auto falha = [&](const QString &msg) {
        if (erro)
            *erro = msg;
        return QVariant();
    };
    if (it == ColunasDecodificaveis().constEnd())
        return falha(QStringLiteral("O campo \"%1\" não pode receber dados do código de barras.").arg(nome));
    switch (it->tipo) {
    case TipoColuna::Texto:
        if (texto.size() > it->tamanhoMaximo)
            return falha(QStringLiteral("\"%1\" não cabe no campo %2 (máximo %3 caracteres).")
                             .arg(texto, coluna)
                             .arg(it->tamanhoMaximo));
        return texto;
    case TipoColuna::Numero: {
        const auto v = NumeroDosDigitos(texto, coluna == QLatin1String("VALOR_DOCUMENTO") ? 2 : 0);
        if (!v) {
            // A value typed into the grid with its decimal separator.
            QString t = texto.trimmed();
            t.replace(QLatin1Char(','), QLatin1Char('.'));
            bool ok = false;
            const double d = t.toDouble(&ok);
            if (ok && t.contains(QLatin1Char('.')))
                return d;
            return falha(QStringLiteral("\"%1\" não é um valor numérico válido.").arg(texto));
        }
        return *v;
    }
    case TipoColuna::Data: {
        const QString t = texto.trimmed();
        for (const char *formato : {"dd/MM/yyyy", "ddMMyyyy", "yyyyMMdd"}) {
            const QDate d = QDate::fromString(t, QLatin1String(formato));
            if (d.isValid())
                return d;
        }
        return falha(QStringLiteral("\"%1\" não é uma data válida.").arg(texto));
    }
    }
    return {};
}

QString TextoDaColuna(const QString &nome, const QVariant &valor)
{
    const auto it = ColunasDecodificaveis().constFind(nome.trimmed().toUpper());
    const TipoColuna tipo = it == ColunasDecodificaveis().constEnd() ? TipoColuna::Texto : it->tipo;
    if (tipo == TipoColuna::Numero) {
        if (valor.isNull())
            return QStringLiteral("0");
        QString t = QString::number(valor.toDouble(), 'f', 2);
        while (t.endsWith(QLatin1Char('0')))
            t.chop(1);
        if (t.endsWith(QLatin1Char('.')))
            t.chop(1);
        return t;
    }
    if (tipo == TipoColuna::Data)
        return valor.isNull() ? QStringLiteral(" ") : valor.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    return valor.isNull() ? QStringLiteral(" ") : valor.toString();
}

// ---- layout-driven split ----------------------------------------------------------------------------

QString VerificaPosicaoLayout(qint64 posicao, qint64 tamanho, TipoLayout tipo)
{
    const int limite = tipo == CodigoBarra ? 44 : 47;
    if (posicao >= 1 && tamanho >= 1 && posicao <= limite && tamanho <= limite - posicao + 1)
        return {};
    return QStringLiteral("Atenção! O campo do layout (posição %1, tamanho %2) fica fora dos %3 caracteres %4.\r"
                          "Informe uma posição de 1 a %3 e um tamanho de pelo menos 1 que termine até o caractere %3.")
        .arg(posicao)
        .arg(tamanho)
        .arg(limite)
        .arg(tipo == CodigoBarra ? QStringLiteral("do código de barras") : QStringLiteral("da linha digitável"));
}

ResultadoDivisao DivideCodBarra(const QString &texto, const QList<CampoLayout> &layout, TipoLayout tipo)
{
    if (texto.isEmpty() || texto == QLatin1String("!") || layout.isEmpty())
        return {};
    for (const CampoLayout &c : layout)
        if (const QString erro = VerificaPosicaoLayout(c.posicao, c.tamanho, tipo); !erro.isEmpty())
            return {erro, {}};
    return DivideCodBarra(texto, layout);
}

ResultadoDivisao DivideCodBarra(const QString &texto, QList<CampoLayout> layout)
{
    ResultadoDivisao r;
    if (texto.isEmpty() || texto == QLatin1String("!") || layout.isEmpty())
        return r;
    std::stable_sort(layout.begin(), layout.end(),
                     [](const CampoLayout &a, const CampoLayout &b) { return a.ordem < b.ordem; });
    qint64 posicaoMaxima = 0;
    for (const CampoLayout &c : layout) {
        if (!ColunaDecodificavel(c.nomeCampo)) {
            r.mensagem = QStringLiteral("O campo \"%1\" do layout não pode receber dados do código de barras.")
                             .arg(c.nomeCampo);
            return r;
        }
        if (c.posicao < 1 || c.tamanho < 1) {
            r.mensagem = QStringLiteral("Atenção! O campo \"%1\" do layout tem posição %2 e tamanho %3: a posição começa "
                                        "em 1 e o tamanho é de pelo menos 1.")
                             .arg(c.nomeCampo)
                             .arg(c.posicao)
                             .arg(c.tamanho);
            return r;
        }
        // In 64 bits: a row typed near the integer limit never wraps around to a small end.
        posicaoMaxima = std::max(posicaoMaxima, qint64(c.posicao) + c.tamanho - 1);
    }
    if (posicaoMaxima > texto.size()) {
        r.mensagem = MsgLayoutMaiorQueTexto(int(std::min<qint64>(posicaoMaxima, INT_MAX)), int(texto.size()));
        return r;
    }
    // Pieces of one column joined as they come, converted once at the end.
    QHash<QString, QString> textos;
    QStringList ordem;
    for (const CampoLayout &c : layout) {
        const QString coluna = c.nomeCampo.trimmed().toUpper();
        if (!textos.contains(coluna))
            ordem << coluna;
        textos[coluna] += texto.mid(c.posicao - 1, c.tamanho);
    }
    QHash<QString, QVariant> colunas;
    for (const QString &coluna : ordem) {
        const QString &t = textos.value(coluna);
        if (t.isEmpty()) {
            colunas.insert(coluna, QVariant());
            continue;
        }
        QString erro;
        const QVariant v = ConverteParaColuna(coluna, t, &erro);
        if (!erro.isEmpty()) {
            r.mensagem = erro;
            return r;
        }
        colunas.insert(coluna, v);
    }
    r.colunas = colunas;
    return r;
}

// ---- grid ------------------------------------------------------------------------------------------

void GradeCamposBoleto::Monta(const QList<CampoLayout> &layout, const QHash<QString, QVariant> &registro)
{
    m_linhas.clear();
    QList<QPair<QString, QString>> vistos;
    QList<CampoLayout> ordenado = layout;
    std::stable_sort(ordenado.begin(), ordenado.end(),
                     [](const CampoLayout &a, const CampoLayout &b) { return a.ordem < b.ordem; });
    for (const CampoLayout &c : ordenado) {
        const QString coluna = c.nomeCampo.trimmed().toUpper();
        const QPair<QString, QString> par(c.descricao, coluna);
        if (vistos.contains(par))
            continue;
        vistos << par;
        m_linhas.append({c.descricao, coluna, TextoDaColuna(coluna, registro.value(coluna)), false});
    }
}

void GradeCamposBoleto::Edita(int linha, const QString &valor)
{
    if (linha < 0 || linha >= m_linhas.size())
        return;
    m_linhas[linha].valor = valor;
    m_linhas[linha].editado = true;
}

QHash<QString, QVariant> GradeCamposBoleto::ValoresParaRegistro(bool todos, int linha, QString *erro) const
{
    QHash<QString, QVariant> valores;
    for (int i = 0; i < m_linhas.size(); ++i) {
        if (!todos && i != linha)
            continue;
        const Linha &l = m_linhas.at(i);
        if (l.nomeCampo.isEmpty() || !l.editado)
            continue;
        const QString t = l.valor.trimmed();
        if (t.isEmpty()) {
            valores.insert(l.nomeCampo, QVariant());
            continue;
        }
        QString e;
        const QVariant v = ConverteParaColuna(l.nomeCampo, t, &e);
        if (!e.isEmpty()) {
            if (erro)
                *erro = e;
            return {};
        }
        valores.insert(l.nomeCampo, v);
    }
    return valores;
}

// ---- FEBRABAN collection -----------------------------------------------------------------------

int ModuloFEBRABAN(const QString &codigo)
{
    const int tipoValor = DigitoOuZero(codigo, 3);
    return (tipoValor == 6 || tipoValor == 7) ? 10 : 11;
}

namespace {

QDate VencimentoFEBRABAN(const QString &codigo, const QDate &emissao)
{
    const int inicio = codigo.mid(1, 1) == QLatin1String("6") ? 24 : 20;
    const QString t = codigo.mid(inicio - 1, 8);
    if (t.size() != 8 || !SoDigitos(t))
        return {};
    const QDate d = QDate::fromString(t, QStringLiteral("yyyyMMdd"));
    if (!d.isValid() || (emissao.isValid() && d < emissao))
        return {};
    return d;
}

} // namespace

QString DecodificaCodBarFEBRABAN(const QString &codigo, const QDate &emissao, TCodBarFEBRABAN &resultado)
{
    resultado = TCodBarFEBRABAN();
    if (codigo.size() > 44)
        return MsgQtdCodBarIncorreta;
    if (!SoDigitos(codigo))
        return MsgDigitoNaoConfere;
    const int modulo = ModuloFEBRABAN(codigo);
    const int geral = CalculaDigitoModulo(codigo.left(3) + codigo.mid(4), modulo);
    if (codigo.size() < 4 || geral != DigitoOuZero(codigo, 4))
        return MsgDigitoNaoConfere;

    TCodBarFEBRABAN r;
    r.codigoBarra = codigo;
    if (const auto v = NumeroDosDigitos(codigo.mid(4, 11), 0))
        r.Valor = Currency::fromCents(qint64(*v));
    r.DataVencimento = VencimentoFEBRABAN(codigo, emissao);
    QString *blocos[] = {&r.linhaDigitavelBloco1, &r.linhaDigitavelBloco2, &r.linhaDigitavelBloco3,
                         &r.linhaDigitavelBloco4};
    for (int i = 0; i < 4; ++i) {
        const QString b = codigo.mid(i * 11, 11);
        *blocos[i] = b + QString::number(CalculaDigitoModulo(b, modulo));
    }
    resultado = r;
    return {};
}

bool CodBarPossuiVencimento(const QString &codigo, const QDate &emissao)
{
    return codigo.size() == 44 && VencimentoFEBRABAN(codigo, emissao).isValid();
}

QString VerificaBlocoFEBRABAN(const QString &bloco, const QString &bloco1)
{
    if (bloco.size() != 12)
        return MsgBlocoDozeDigitos;
    if (bloco1.size() < 12)
        return MsgBlocoUmPrimeiro;
    if (!SoDigitos(bloco))
        return MsgBlocoDigito;
    if (CalculaDigitoModulo(bloco.left(11), ModuloFEBRABAN(bloco1)) != DigitoOuZero(bloco, 12))
        return MsgBlocoDigito;
    return {};
}

QString LinhaFEBRABANParaCodBarra(const QString &linha, QString *erro)
{
    if (linha.size() != 48) {
        if (erro)
            *erro = MsgBlocoDozeDigitos;
        return {};
    }
    QString codigo;
    for (int i = 0; i < 4; ++i) {
        const QString e = VerificaBlocoFEBRABAN(linha.mid(i * 12, 12), linha.left(12));
        if (!e.isEmpty()) {
            if (erro)
                *erro = e;
            return {};
        }
        codigo += linha.mid(i * 12, 11);
    }
    return codigo;
}

// ---- GPS payment codes ------------------------------------------------------------------------

QString TipoDocumentoGps(const QString &codigo)
{
    static const QHash<QString, QString> tipos = [] {
        const QList<QPair<const char *, QStringList>> grupos = {
            {"1", {"1201", "3204", "4006", "6440"}},
            {"2", {"6009", "6106", "6203", "6300", "8001", "8109", "8133", "8141", "8150", "8168", "8176", "8206", "8257"}},
            {"3", {"2003", "2011", "2020", "2100", "2119", "2305", "2402", "2437", "2445", "2500", "2607", "2615", "2631",
                   "2640", "2909", "2917", "3000", "4103", "4316", "5037", "5045", "5053", "5061", "5088", "5096", "5100",
                   "5118", "5126", "5134", "6408"}},
            {"6", {"2208", "2216", "2321", "2429", "2658", "2682", "2704", "2712", "2801", "2810", "3107", "6432"}},
            {"7", {"1007", "1104", "1120", "1147", "1406", "1457", "1503", "1554", "1600", "1651", "1708", "6467"}},
            {"8", {"6459", "9008", "9016"}},
            {"9", {"4200", "4308"}},
        };
        QHash<QString, QString> t;
        for (const auto &[tipo, codigos] : grupos)
            for (const QString &c : codigos)
                t.insert(c, QString::fromLatin1(tipo));
        return t;
    }();
    return tipos.value(codigo.trimmed());
}

} // namespace pagamento
