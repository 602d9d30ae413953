#include "remessa/LinhaDados.h"

#include "Exceptions.h"

#include <QRegularExpression>

#include <atomic>

namespace bankfiles {

qint64 centavosDe(Decimos4 valor)
{
    return valor >= 0 ? (valor + 50) / 100 : -((-valor + 50) / 100);
}

Coluna::Coluna(QString nome) : m_nome(std::move(nome))
{
    static std::atomic<int> proxima{0};
    m_id = proxima.fetch_add(1, std::memory_order_relaxed);
}

Decimos4 decimalDeTexto(const QString &textoOriginal)
{
    // Read in place: the writers convert every amount of every item this way.
    QStringView t = QStringView(textoOriginal).trimmed();
    bool negativo = false;
    if (t.startsWith(u'-')) {
        negativo = true;
        t = t.mid(1);
    }
    // "," as well as "." before the decimals; the first of them splits the number.
    qsizetype ponto = -1;
    for (qsizetype i = 0; i < t.size() && ponto < 0; ++i)
        if (t.at(i) == u'.' || t.at(i) == u',')
            ponto = i;
    const QStringView inteira = ponto < 0 ? t : t.left(ponto);
    const QStringView fracao = ponto < 0 ? QStringView() : t.mid(ponto + 1);
    bool ok = !t.isEmpty() && (!inteira.isEmpty() || !fracao.isEmpty()) && inteira.size() <= 14;
    for (QStringView parte : {inteira, fracao})
        for (QChar c : parte)
            ok = ok && c >= u'0' && c <= u'9';
    if (!ok)
        throw EConvertError(QStringLiteral("'%1' is not a valid floating point value").arg(textoOriginal));
    qint64 v = 0;
    for (QChar c : inteira)
        v = v * 10 + (c.unicode() - u'0');
    for (qsizetype i = 0; i < 4; ++i)
        v = v * 10 + (i < fracao.size() ? fracao.at(i).unicode() - u'0' : 0);
    if (fracao.size() > 4 && fracao.at(4) >= u'5')
        v += 1;
    return negativo ? -v : v;
}

// ---- LinhaMapa ----

struct LinhaMapa::Colunas {
    QStringList nomes;            // in lower case, in the order of the row's values
    QHash<QString, int> posicoes;  // name -> position
    // By a Coluna's id: its position + 1; 0 not looked up yet; -1 absent.
    mutable std::vector<int> porId;
    mutable int buscas = 0;

    int posicao(const Coluna &c) const
    {
        const size_t id = size_t(c.id());
        if (id < porId.size() && porId[id] != 0)
            return porId[id] > 0 ? porId[id] - 1 : -1;
        if (id >= porId.size())
            porId.resize(id + 1, 0);
        ++buscas;
        const int p = posicoes.value(c.nome().toLower(), -1);
        porId[id] = p >= 0 ? p + 1 : -1;
        return p;
    }
};

namespace {

// The sets of columns of the rows made last on this thread: a row of the same names shares one.
std::shared_ptr<const LinhaMapa::Colunas> colunasDe(QStringList nomes)
{
    thread_local std::vector<std::shared_ptr<const LinhaMapa::Colunas>> recentes;
    for (const auto &c : recentes)
        if (c->nomes == nomes)
            return c;
    auto novas = std::make_shared<LinhaMapa::Colunas>();
    novas->nomes = std::move(nomes);
    for (int i = 0; i < novas->nomes.size(); ++i)
        novas->posicoes.insert(novas->nomes.at(i), i);
    if (recentes.size() >= 8)
        recentes.erase(recentes.begin());
    recentes.push_back(novas);
    return novas;
}

}  // namespace

LinhaMapa::LinhaMapa() : m_colunas(colunasDe({})) {}

LinhaMapa::LinhaMapa(const QVariantMap &valores)
{
    // Two keys of the same name in another case are one column: the later one's value stays.
    QStringList nomes;
    nomes.reserve(valores.size());
    m_valores.reserve(valores.size());
    for (auto it = valores.begin(); it != valores.end(); ++it) {
        const QString nome = it.key().toLower();
        if (const qsizetype p = nomes.indexOf(nome); p >= 0) {
            m_valores[p] = it.value();
            continue;
        }
        nomes << nome;
        m_valores << it.value();
    }
    m_colunas = colunasDe(std::move(nomes));
}

void LinhaMapa::set(const QString &coluna, const QVariant &valor)
{
    const QString nome = coluna.toLower();
    if (const int p = m_colunas->posicoes.value(nome, -1); p >= 0) {
        m_valores[p] = valor;
        return;
    }
    QStringList nomes = m_colunas->nomes;
    nomes << nome;
    m_valores << valor;
    m_colunas = colunasDe(std::move(nomes));
}

int LinhaMapa::buscasDeColunas() const { return m_colunas->buscas; }

const QVariant *LinhaMapa::busca(const Coluna &coluna) const
{
    const int p = m_colunas->posicao(coluna);
    return p >= 0 ? &m_valores.at(p) : nullptr;
}

const QVariant *LinhaMapa::busca(const QString &coluna) const
{
    // Asked in lower case, the name is its own key; another name is looked up in lower case.
    int p = m_colunas->posicoes.value(coluna, -1);
    if (p < 0)
        for (QChar c : coluna)
            if (c.unicode() >= 0x80 || (c >= u'A' && c <= u'Z')) {
                p = m_colunas->posicoes.value(coluna.toLower(), -1);
                break;
            }
    return p >= 0 ? &m_valores.at(p) : nullptr;
}

namespace {

// An invalid variant is null as well.
bool nuloDe(const QVariant *v) { return !v || v->isNull(); }

QString textoDe(const QVariant *v)
{
    if (nuloDe(v))
        return {};
    const int tipo = v->typeId();
    if (tipo == QMetaType::QString)
        return *static_cast<const QString *>(v->constData());
    if (tipo == QMetaType::Double) {
        static const QRegularExpression zerosFinais(QStringLiteral("\\.?0+$"));
        return QString::number(v->toDouble(), 'f', 4).remove(zerosFinais);
    }
    if (tipo == QMetaType::QDate)
        return v->toDate().toString(Qt::ISODate);
    return v->toString();
}

Decimos4 valorDe(const QVariant *v)
{
    if (nuloDe(v))
        return 0;
    // A text or a whole number read where it is kept; a whole number of more than 14 digits
    // goes through its text, which refuses it.
    constexpr qint64 kLimite = 100'000'000'000'000;  // 10^14
    switch (v->typeId()) {
    case QMetaType::QString:
        return decimalDeTexto(*static_cast<const QString *>(v->constData()));
    case QMetaType::Int:
        return qint64(*static_cast<const int *>(v->constData())) * 10000;
    case QMetaType::LongLong:
        if (const qint64 n = *static_cast<const qint64 *>(v->constData()); n > -kLimite && n < kLimite)
            return n * 10000;
        break;
    case QMetaType::Double:
        return decimalDeTexto(QString::number(v->toDouble(), 'f', 6));
    default:
        break;
    }
    return decimalDeTexto(v->toString());
}

std::optional<QDate> dataDe(const QVariant *v)
{
    if (nuloDe(v))
        return std::nullopt;
    if (v->typeId() == QMetaType::QDate)
        return v->toDate();
    if (v->typeId() == QMetaType::QDateTime)
        return v->toDateTime().date();
    const QDate d = QDate::fromString(v->toString().left(10), QStringLiteral("yyyy-MM-dd"));
    if (!d.isValid())
        throw EConvertError(QStringLiteral("'%1' is not a valid date").arg(v->toString()));
    return d;
}

}  // namespace

std::optional<qint64> LinhaMapa::inteiroGuardado(const Coluna &coluna) const
{
    const QVariant *v = busca(coluna);
    if (nuloDe(v))
        return std::nullopt;
    switch (v->typeId()) {
    case QMetaType::Int: return *static_cast<const int *>(v->constData());
    case QMetaType::LongLong: return *static_cast<const qint64 *>(v->constData());
    default: return std::nullopt;
    }
}

bool LinhaMapa::nulo(const Coluna &coluna) const { return nuloDe(busca(coluna)); }
QString LinhaMapa::texto(const Coluna &coluna) const { return textoDe(busca(coluna)); }
Decimos4 LinhaMapa::valor(const Coluna &coluna) const { return valorDe(busca(coluna)); }
std::optional<QDate> LinhaMapa::data(const Coluna &coluna) const { return dataDe(busca(coluna)); }
bool LinhaMapa::nulo(const QString &coluna) const { return nuloDe(busca(coluna)); }
QString LinhaMapa::texto(const QString &coluna) const { return textoDe(busca(coluna)); }
Decimos4 LinhaMapa::valor(const QString &coluna) const { return valorDe(busca(coluna)); }
std::optional<QDate> LinhaMapa::data(const QString &coluna) const { return dataDe(busca(coluna)); }

}  // namespace bankfiles
