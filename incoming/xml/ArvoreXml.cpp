#include "ArvoreXml.h"

#include <QXmlStreamReader>

#include <openssl/evp.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace erp::entrada::xml {

namespace {

constexpr int kProfundidadeMaxima = 40;  // the layouts nest about a dozen levels
// The distinct element and attribute names and namespaces a document may use (the layouts have a
// few hundred names and three namespaces).
constexpr int kNomesMaximos = 4096;
constexpr int kEspacosMaximos = 32;
// A canonical form is digested in pieces of this size.
constexpr qsizetype kBlocoCanonico = 64 * 1024;

[[noreturn]] void Falha(const QString &mensagem) { throw EXmlFornecedor(mensagem); }

QString VarreEtiquetas(const QByteArray &xml, qsizetype &etiquetas);
QString CodificacaoRecusada(const QByteArray &xml);

QString MensagemDoctype()
{
    return QStringLiteral("O XML contém uma declaração DOCTYPE; documentos fiscais não a usam e este não será lido.");
}

bool SoEspacos(QStringView t)
{
    for (const QChar c : t)
        if (!c.isSpace())
            return false;
    return true;
}

}  // namespace

// One element: 24 bytes, whatever its name and text.
struct RegistroNo {
    quint16 nome = 0;        // index into the distinct names
    quint8 espaco = 0;       // index into the namespaces (0: none)
    quint8 atributos = 0;    // how many attributes
    quint32 texto = 0;       // offset of its text in the texts
    quint32 tamanhoTexto = 0;
    quint32 fim = 0;         // index one past the last element of its subtree
    quint32 primeiroAtributo = 0;
    quint32 linha = 0;
};
static_assert(sizeof(RegistroNo) == 24);

struct RegistroAtributo {
    quint16 nome = 0;
    quint8 espaco = 0;
    quint32 valor = 0;
    quint32 tamanhoValor = 0;
};
static_assert(sizeof(RegistroAtributo) == 12);

struct DadosArvoreXml {
    QByteArray bytes;
    QString textos;                 // the texts and attribute values, one after the other
    std::vector<RegistroNo> nos;    // in document order; the root is the first
    std::vector<RegistroAtributo> atributos;
    std::vector<QString> nomes;     // the distinct element and attribute names
    QStringList espacos;            // the namespaces; the first is the empty one
    // The canonical forms taken while parsing: the digests of the document's infNFe / infCte and
    // the bytes of its signature's SignedInfo (each with the element it is of; -1 none, -2 more
    // than one candidate, which the signature check then refuses).
    qint64 noInf = -1;
    QByteArray sha1Inf, sha256Inf;
    qint64 noSignedInfo = -1;
    QByteArray canonicoSignedInfo;
    // The same of the authority's answer beside it, when it is signed: protNFe/protCTe's infProt,
    // retEvento/retEventoCTe's infEvento, and the SignedInfo of the answer's signature.
    qint64 noInfProtocolo = -1;
    QByteArray sha1InfProtocolo, sha256InfProtocolo;
    qint64 noSignedInfoProtocolo = -1;
    QByteArray canonicoSignedInfoProtocolo;

    QStringView texto(quint32 inicio, quint32 tamanho) const { return QStringView(textos).mid(inicio, tamanho); }
    QStringView nome(quint16 i) const { return nomes[i]; }
};

namespace {

std::atomic<qint64> g_arvoresLidas{0};

struct HashU16 {
    using is_transparent = void;
    size_t operator()(std::u16string_view v) const { return std::hash<std::u16string_view>()(v); }
};

// A set of ASCII characters, as the bits of 128.
struct Especiais {
    quint64 bits[2];
    bool tem(char16_t c) const { return c < 128 && (bits[c >> 6] >> (c & 63)) & 1; }
};
constexpr Especiais Conjunto(const char *s)
{
    Especiais e{{0, 0}};
    for (; *s; ++s)
        e.bits[quint8(*s) >> 6] |= quint64(1) << (quint8(*s) & 63);
    return e;
}
// What the canonical form escapes: nothing in a name, "&", "<", ">" and the carriage return in a
// text; "&", "<", '"', the tab, the line feed and the carriage return in an attribute's value.
constexpr Especiais kNada = Conjunto("");
constexpr Especiais kTexto = Conjunto("&<>\r");
constexpr Especiais kValor = Conjunto("&<\"\t\n\r");

// C14N 1.0 (without comments) of one element while the parser goes through it: its start and end
// tags, texts and processing instructions in document order, the namespaces in scope rendered on
// the element the form starts at and each change of them below it, the attributes in the order
// the recommendation gives (namespace URI, then local name), the texts escaped as it says. The
// parser's UTF-16 is written as UTF-8 straight into one buffer, escaped in the same pass; the bytes
// are kept (SignedInfo) or, a block at a time, digested with SHA-1 and SHA-256 as they come (the
// document's inf element: which of the two its signature or protocol names is known only later).
class FormaCanonica {
public:
    explicit FormaCanonica(bool guarda) : m_guarda(guarda)
    {
        m_saida.reserve(size_t(kBlocoCanonico) + 64);
        if (!m_guarda) {
            m_sha1 = Contexto(EVP_sha1());
            m_sha256 = Contexto(EVP_sha256());
        }
    }

    // Markup of the form itself (ASCII).
    void escreve(const char *s)
    {
        m_saida.append(s);
        descarrega();
    }
    // A name or a processing instruction's target and data, unescaped.
    void escreve(QStringView s) { escapa(s, kNada); }
    // A text: "&", "<", ">" and the carriage return escaped.
    void texto(QStringView t) { escapa(t, kTexto); }
    // An attribute's value: "&", "<", '"', the tab, the line feed and the carriage return escaped.
    void valor(QStringView t) { escapa(t, kValor); }

    // The kept bytes (SignedInfo).
    QByteArray bytes() const { return QByteArray(m_saida.data(), qsizetype(m_saida.size())); }
    // The digests of the whole form, once it is complete.
    QByteArray sha1() { return Final(m_sha1); }
    QByteArray sha256() { return Final(m_sha256); }

private:
    // `t` in UTF-8 with the characters of `especiais` written as the recommendation's references:
    // runs of plain ASCII copied whole, other characters encoded as QString::toUtf8 does (an
    // unpaired surrogate too).
    void escapa(QStringView t, const Especiais &especiais)
    {
        const char16_t *p = t.utf16();
        const char16_t *const fim = p + t.size();
        while (p < fim) {
            const char16_t *q = p;
            while (q < fim && *q < 0x80 && !especiais.tem(*q))
                ++q;
            if (q != p) {
                const size_t n = size_t(q - p), antes = m_saida.size();
                m_saida.resize(antes + n);
                char *o = m_saida.data() + antes;
                for (size_t i = 0; i < n; ++i)
                    o[i] = char(p[i]);
                p = q;
                descarrega();
                continue;
            }
            const char16_t c = *p;
            if (c < 0x80) {
                switch (c) {
                case u'&': m_saida.append("&amp;"); break;
                case u'<': m_saida.append("&lt;"); break;
                case u'>': m_saida.append("&gt;"); break;
                case u'"': m_saida.append("&quot;"); break;
                case u'\t': m_saida.append("&#x9;"); break;
                case u'\n': m_saida.append("&#xA;"); break;
                case u'\r': m_saida.append("&#xD;"); break;
                }
                ++p;
            } else if (c < 0x800) {
                m_saida.push_back(char(0xC0 | (c >> 6)));
                m_saida.push_back(char(0x80 | (c & 0x3F)));
                ++p;
            } else if (!QChar::isSurrogate(c)) {
                m_saida.push_back(char(0xE0 | (c >> 12)));
                m_saida.push_back(char(0x80 | ((c >> 6) & 0x3F)));
                m_saida.push_back(char(0x80 | (c & 0x3F)));
                ++p;
            } else {
                const qsizetype n = QChar::isHighSurrogate(c) && p + 1 < fim && QChar::isLowSurrogate(p[1]) ? 2 : 1;
                const QByteArray u = QStringView(p, n).toUtf8();
                m_saida.append(u.constData(), size_t(u.size()));
                p += n;
            }
            descarrega();
        }
    }

    struct LiberaContexto {
        void operator()(EVP_MD_CTX *c) const { EVP_MD_CTX_free(c); }
    };
    using PContexto = std::unique_ptr<EVP_MD_CTX, LiberaContexto>;
    // A digest begun (null where the library refuses it: its digest is then empty, which no
    // signature or protocol matches).
    static PContexto Contexto(const EVP_MD *md)
    {
        PContexto c(EVP_MD_CTX_new());
        if (c && EVP_DigestInit_ex(c.get(), md, nullptr) != 1)
            c.reset();
        return c;
    }

    // What is written of the digested form so far goes to the digests: a full block as it fills,
    // the rest at the end.
    void descarrega(bool fim = false)
    {
        if (m_guarda || (!fim && m_saida.size() < size_t(kBlocoCanonico)))
            return;
        for (PContexto *c : {&m_sha1, &m_sha256})
            if (*c && EVP_DigestUpdate(c->get(), m_saida.data(), m_saida.size()) != 1)
                c->reset();
        m_saida.clear();
    }
    QByteArray Final(PContexto &c)
    {
        descarrega(true);
        unsigned char md[EVP_MAX_MD_SIZE];
        unsigned int n = 0;
        if (!c || EVP_DigestFinal_ex(c.get(), md, &n) != 1) {
            c.reset();
            return {};
        }
        c.reset();  // a digest is finished once
        return QByteArray(reinterpret_cast<const char *>(md), qsizetype(n));
    }

    bool m_guarda;
    std::string m_saida;
    PContexto m_sha1, m_sha256;
};

struct Declaracao {
    QString prefixo, uri;
};

class Analisador {
public:
    // `formas`: whether the canonical forms are taken (a file without any "Signature" in it has no
    // signature to check them against).
    // `soRaiz`: the reading stops at the root's start tag (its name, namespace and attributes).
    Analisador(const QByteArray &xml, DadosArvoreXml &d, bool formas, bool soRaiz = false)
        : m_xml(xml), m_d(d), m_formasPedidas(formas), m_soRaiz(soRaiz)
    {
    }

    void Le()
    {
        bool temRaiz = false;
        while (!m_r.atEnd()) {
            const QXmlStreamReader::TokenType t = Proximo();
            if (t == QXmlStreamReader::DTD)
                Falha(MensagemDoctype());
            if (t == QXmlStreamReader::StartElement) {
                if (temRaiz)
                    break;  // the reader raises the "extra content" error below
                temRaiz = true;
                Elemento(0, {}, {});
                if (m_soRaiz)
                    return;
            }
        }
        if (m_r.hasError())
            Falha(QStringLiteral("XML mal formado na linha %1, coluna %2: %3")
                      .arg(m_r.lineNumber())
                      .arg(m_r.columnNumber())
                      .arg(m_r.errorString()));
        if (!temRaiz)
            Falha(QStringLiteral("O arquivo não contém um documento XML."));
    }

private:
    // The file is given to the parser a block at a time, so that the parser's own copy of it (in
    // UTF-16, twice its size) is of one block, not of the whole file.
    static constexpr qsizetype kBloco = 64 * 1024;
    const QByteArray &m_xml;
    qsizetype m_entregue = 0;
    QXmlStreamReader m_r;
    DadosArvoreXml &m_d;
    bool m_formasPedidas;
    bool m_soRaiz;
    std::unordered_map<std::u16string, quint16, HashU16, std::equal_to<>> m_indiceNomes;
    std::vector<Declaracao> m_escopo;  // the namespace declarations of the open elements, outermost first
    std::vector<std::pair<QString, QString>> m_atributosXml;  // xml:* attributes of the open elements
    std::vector<FormaCanonica *> m_formas;  // the canonical forms being taken
    // The namespaces and attributes of the start tag being written in canonical form (kept between
    // tags so that a tag allocates nothing).
    struct AtributoCanonico {
        QStringView uri, nome, qualificado, valor;
    };
    std::vector<std::pair<QStringView, QStringView>> m_nsCanonico;
    std::vector<AtributoCanonico> m_atCanonico;

    // The next token, the next block of the file given to the parser whenever it asks for more.
    QXmlStreamReader::TokenType Proximo()
    {
        for (;;) {
            const QXmlStreamReader::TokenType t = m_r.readNext();
            if (t != QXmlStreamReader::Invalid || m_r.error() != QXmlStreamReader::PrematureEndOfDocumentError ||
                m_entregue >= m_xml.size())
                return t;
            const qsizetype n = std::min(kBloco, m_xml.size() - m_entregue);
            m_r.addData(QByteArray::fromRawData(m_xml.constData() + m_entregue, n));
            m_entregue += n;
        }
    }

    quint32 Guarda(QStringView t)
    {
        const qsizetype inicio = m_d.textos.size();
        m_d.textos += t;
        return quint32(inicio);
    }
    quint16 Nome(QStringView nome)
    {
        const std::u16string_view v(reinterpret_cast<const char16_t *>(nome.utf16()), size_t(nome.size()));
        if (const auto it = m_indiceNomes.find(v); it != m_indiceNomes.end())
            return it->second;
        if (m_d.nomes.size() >= size_t(kNomesMaximos))
            Falha(QStringLiteral("XML inválido na linha %1: mais de %2 nomes de elementos e atributos diferentes, além do que "
                                 "um documento fiscal tem.")
                      .arg(m_r.lineNumber())
                      .arg(kNomesMaximos));
        const auto i = quint16(m_d.nomes.size());
        m_d.nomes.push_back(nome.toString());
        m_indiceNomes.emplace(std::u16string(v), i);
        return i;
    }
    quint8 Espaco(QStringView uri)
    {
        for (qsizetype i = 0; i < m_d.espacos.size(); ++i)
            if (m_d.espacos[i] == uri)
                return quint8(i);
        if (m_d.espacos.size() >= kEspacosMaximos)
            Falha(QStringLiteral("XML inválido na linha %1: mais de %2 espaços de nomes, além do que um documento fiscal usa.")
                      .arg(m_r.lineNumber())
                      .arg(kEspacosMaximos));
        m_d.espacos.append(uri.toString());
        return quint8(m_d.espacos.size() - 1);
    }

    // The binding of `prefixo` among the first `ate` declarations in scope (empty: none).
    QStringView Ligacao(QStringView prefixo, size_t ate) const
    {
        for (size_t i = ate; i-- > 0;)
            if (m_escopo[i].prefixo == prefixo)
                return m_escopo[i].uri;
        return {};
    }

    // The start tag of the current element in canonical form. `inicio` says whether the form starts
    // at it (every namespace in scope and the inherited xml:* attributes rendered) or is inside
    // (only the declarations that change what its parent has in scope); `escopoPai` is where the
    // parent's scope ends.
    void EtiquetaCanonica(FormaCanonica &f, bool inicio, size_t escopoPai, size_t atributosXmlPai)
    {
        std::vector<std::pair<QStringView, QStringView>> &ns = m_nsCanonico;
        ns.clear();
        if (inicio) {
            for (size_t i = 0; i < m_escopo.size(); ++i) {
                const Declaracao &d = m_escopo[i];
                if (d.prefixo == u"xml" || Ligacao(d.prefixo, m_escopo.size()) != d.uri)
                    continue;  // overridden further in
                if (d.prefixo.isEmpty() && d.uri.isEmpty())
                    continue;
                if (std::none_of(ns.begin(), ns.end(), [&](const auto &p) { return p.first == d.prefixo; }))
                    ns.emplace_back(d.prefixo, d.uri);
            }
        } else {
            for (size_t i = escopoPai; i < m_escopo.size(); ++i) {
                const Declaracao &d = m_escopo[i];
                if (d.prefixo != u"xml" && Ligacao(d.prefixo, escopoPai) != d.uri)
                    ns.emplace_back(d.prefixo, d.uri);
            }
        }
        std::sort(ns.begin(), ns.end(), [](const auto &a, const auto &b) { return a.first < b.first; });

        std::vector<AtributoCanonico> &at = m_atCanonico;
        at.clear();
        const QXmlStreamAttributes atributos = m_r.attributes();
        for (const QXmlStreamAttribute &a : atributos)
            at.push_back({a.namespaceUri(), a.name(), a.qualifiedName(), a.value()});
        if (inicio) {
            // xml:lang, xml:space and the like of the ancestors are carried onto the form's first element.
            static const QString kXmlNs = QStringLiteral("http://www.w3.org/XML/1998/namespace");
            for (size_t i = atributosXmlPai; i-- > 0;) {
                const auto &[qualificado, valor] = m_atributosXml[i];
                if (std::none_of(at.begin(), at.end(), [&](const AtributoCanonico &a) { return a.qualificado == qualificado; }))
                    at.push_back({kXmlNs, QStringView(qualificado).mid(4), qualificado, valor});
            }
        }
        std::sort(at.begin(), at.end(), [](const AtributoCanonico &a, const AtributoCanonico &b) {
            return a.uri != b.uri ? a.uri < b.uri : a.nome < b.nome;
        });

        f.escreve("<");
        f.escreve(m_r.qualifiedName());
        for (const auto &[prefixo, uri] : ns) {
            f.escreve(prefixo.isEmpty() ? " xmlns" : " xmlns:");
            f.escreve(prefixo);
            f.escreve("=\"");
            f.valor(uri);
            f.escreve("\"");
        }
        for (const AtributoCanonico &a : at) {
            f.escreve(" ");
            f.escreve(a.qualificado);
            f.escreve("=\"");
            f.valor(a.valor);
            f.escreve("\"");
        }
        f.escreve(">");
    }

    void Elemento(int profundidade, QStringView nomePai, QStringView nomeAvo)
    {
        if (m_d.nos.size() >= size_t(ElementosMaximosXml))
            Falha(QStringLiteral("XML inválido na linha %1: mais de %2 elementos, além do que um documento fiscal tem.")
                      .arg(m_r.lineNumber())
                      .arg(ElementosMaximosXml));
        if (profundidade > kProfundidadeMaxima)
            Falha(QStringLiteral("XML inválido na linha %1: elementos aninhados além de %2 níveis.")
                      .arg(m_r.lineNumber())
                      .arg(kProfundidadeMaxima));
        const size_t indice = m_d.nos.size();
        m_d.nos.emplace_back();
        {
            RegistroNo &no = m_d.nos.back();
            no.nome = Nome(m_r.name());
            no.espaco = Espaco(m_r.namespaceUri());
            no.linha = quint32(std::min<qint64>(m_r.lineNumber(), UINT32_MAX));
        }
        const QXmlStreamAttributes atributos = m_r.attributes();
        const quint32 primeiroAtributo = quint32(m_d.atributos.size());
        for (const QXmlStreamAttribute &a : atributos) {
            RegistroAtributo r;
            r.nome = Nome(a.name());
            r.espaco = Espaco(a.namespaceUri());
            r.tamanhoValor = quint32(a.value().size());
            r.valor = Guarda(a.value());
            m_d.atributos.push_back(r);
        }
        m_d.nos[indice].primeiroAtributo = primeiroAtributo;
        m_d.nos[indice].atributos = quint8(std::min<qsizetype>(atributos.size(), 255));
        if (m_soRaiz) {
            m_d.nos[indice].fim = quint32(m_d.nos.size());
            return;
        }

        // The namespaces and xml:* attributes this element brings into scope.
        const size_t escopoPai = m_escopo.size(), atributosXmlPai = m_atributosXml.size();
        // (The reader hands out its list of declarations by value: walked const, it is not copied.)
        const QXmlStreamNamespaceDeclarations declaracoes = m_r.namespaceDeclarations();
        for (const QXmlStreamNamespaceDeclaration &d : declaracoes)
            m_escopo.push_back({d.prefix().toString(), d.namespaceUri().toString()});
        for (const QXmlStreamAttribute &a : atributos)
            if (a.prefix() == u"xml")
                m_atributosXml.emplace_back(a.qualifiedName().toString(), a.value().toString());

        // The document's inf element (NFe/infNFe, CTe/infCte at the top of the document) and its
        // signature's SignedInfo have their canonical forms taken as they are read.
        const QStringView nome = m_d.nome(m_d.nos[indice].nome);
        std::unique_ptr<FormaCanonica> forma;
        qint64 *alvo = nullptr;
        if (!m_formasPedidas) {
        } else if (((nome == u"infNFe" || nome == u"infCte") && (nomePai == u"NFe" || nomePai == u"CTe") && profundidade <= 2) ||
                   (nome == u"infEvento" && (nomePai == u"evento" || nomePai == u"eventoCTe") && profundidade <= 2)) {
            alvo = &m_d.noInf;
            forma = std::make_unique<FormaCanonica>(false);
        } else if (nome == u"SignedInfo" && nomePai == u"Signature" &&
                   (nomeAvo == u"NFe" || nomeAvo == u"CTe" || nomeAvo == u"evento" || nomeAvo == u"eventoCTe") &&
                   profundidade <= 3) {
            alvo = &m_d.noSignedInfo;
            forma = std::make_unique<FormaCanonica>(true);
        } else if (((nome == u"infProt" && (nomePai == u"protNFe" || nomePai == u"protCTe")) ||
                    (nome == u"infEvento" && (nomePai == u"retEvento" || nomePai == u"retEventoCTe"))) &&
                   profundidade <= 2) {
            alvo = &m_d.noInfProtocolo;
            forma = std::make_unique<FormaCanonica>(false);
        } else if (nome == u"SignedInfo" && nomePai == u"Signature" &&
                   (nomeAvo == u"protNFe" || nomeAvo == u"protCTe" || nomeAvo == u"retEvento" || nomeAvo == u"retEventoCTe") &&
                   profundidade <= 3) {
            alvo = &m_d.noSignedInfoProtocolo;
            forma = std::make_unique<FormaCanonica>(true);
        }
        if (forma) {
            *alvo = *alvo == -1 ? qint64(indice) : -2;
            EtiquetaCanonica(*forma, true, escopoPai, atributosXmlPai);
        }
        for (FormaCanonica *f : m_formas)
            EtiquetaCanonica(*f, false, escopoPai, atributosXmlPai);
        if (forma)
            m_formas.push_back(forma.get());

        // The element's own text, written straight into the texts (no copy of it is made): kept only
        // when it has no child elements, trimmed.
        const qsizetype inicioTexto = m_d.textos.size();
        bool filhos = false;
        while (!m_r.atEnd()) {
            switch (Proximo()) {
            case QXmlStreamReader::StartElement:
                // Text beside child elements is not of the layouts, and what a signature covers of it
                // is not what a reader of the element would take: refused.
                if (!filhos && !SoEspacos(QStringView(m_d.textos).mid(inicioTexto)))
                    Falha(QStringLiteral("XML inválido na linha %1: o elemento <%2> mistura texto e elementos.")
                              .arg(m_r.lineNumber())
                              .arg(nome));
                if (!filhos)
                    m_d.textos.truncate(inicioTexto);  // the blanks before the first child
                filhos = true;
                Elemento(profundidade + 1, nome, nomePai);
                break;
            case QXmlStreamReader::Characters:
                if (!filhos)
                    m_d.textos += m_r.text();
                else if (!m_r.isWhitespace() && !SoEspacos(m_r.text()))
                    Falha(QStringLiteral("XML inválido na linha %1: o elemento <%2> mistura texto e elementos.")
                              .arg(m_r.lineNumber())
                              .arg(nome));
                for (FormaCanonica *f : m_formas)
                    f->texto(m_r.text());
                break;
            case QXmlStreamReader::ProcessingInstruction:
                for (FormaCanonica *f : m_formas) {
                    f->escreve("<?");
                    f->escreve(m_r.processingInstructionTarget());
                    if (!m_r.processingInstructionData().isEmpty()) {
                        f->escreve(" ");
                        f->escreve(m_r.processingInstructionData());
                    }
                    f->escreve("?>");
                }
                break;
            case QXmlStreamReader::EndElement: {
                for (FormaCanonica *f : m_formas) {
                    f->escreve("</");
                    f->escreve(m_r.qualifiedName());
                    f->escreve(">");
                }
                if (!filhos) {
                    const QStringView todo = QStringView(m_d.textos).mid(inicioTexto);
                    const QStringView t = todo.trimmed();
                    m_d.nos[indice].tamanhoTexto = quint32(t.size());
                    m_d.nos[indice].texto = t.isEmpty() ? 0 : quint32(inicioTexto + (t.data() - todo.data()));
                    if (t.isEmpty())
                        m_d.textos.truncate(inicioTexto);
                }
                m_d.nos[indice].fim = quint32(m_d.nos.size());
                m_escopo.resize(escopoPai);
                m_atributosXml.resize(atributosXmlPai);
                if (forma) {
                    m_formas.pop_back();
                    if (*alvo == qint64(indice)) {
                        if (alvo == &m_d.noInf) {
                            m_d.sha1Inf = forma->sha1();
                            m_d.sha256Inf = forma->sha256();
                        } else if (alvo == &m_d.noInfProtocolo) {
                            m_d.sha1InfProtocolo = forma->sha1();
                            m_d.sha256InfProtocolo = forma->sha256();
                        } else if (alvo == &m_d.noSignedInfoProtocolo) {
                            m_d.canonicoSignedInfoProtocolo = forma->bytes();
                        } else {
                            m_d.canonicoSignedInfo = forma->bytes();
                        }
                    }
                }
                return;
            }
            case QXmlStreamReader::DTD:
                Falha(MensagemDoctype());
            case QXmlStreamReader::EntityReference:
                Falha(QStringLiteral("O XML usa a entidade \"%1\", que não é aceita em documentos fiscais.")
                          .arg(m_r.name().toString()));
            default:
                break;
            }
        }
    }
};

}  // namespace

// ---- NoXml --------------------------------------------------------------------------------------

QStringView NoXml::nome() const { return m_d ? m_d->nome(m_d->nos[m_i].nome) : QStringView(); }
QStringView NoXml::espaco() const { return m_d ? QStringView(m_d->espacos[m_d->nos[m_i].espaco]) : QStringView(); }
QStringView NoXml::texto() const
{
    return m_d ? m_d->texto(m_d->nos[m_i].texto, m_d->nos[m_i].tamanhoTexto) : QStringView();
}
qint64 NoXml::linha() const { return m_d ? m_d->nos[m_i].linha : 0; }

int NoXml::atributos() const { return m_d ? m_d->nos[m_i].atributos : 0; }
QStringView NoXml::nomeAtributo(int i) const { return m_d->nome(m_d->atributos[m_d->nos[m_i].primeiroAtributo + i].nome); }
QStringView NoXml::valorAtributo(int i) const
{
    const RegistroAtributo &a = m_d->atributos[m_d->nos[m_i].primeiroAtributo + i];
    return m_d->texto(a.valor, a.tamanhoValor);
}
QStringView NoXml::atributo(QStringView nome) const
{
    for (int i = 0; i < atributos(); ++i)
        if (m_d->atributos[m_d->nos[m_i].primeiroAtributo + i].espaco == 0 && nomeAtributo(i) == nome)
            return valorAtributo(i);
    return {};
}

NoXml::Filhos NoXml::filhos() const
{
    if (!m_d)
        return Filhos(nullptr, 0, 0);
    return Filhos(m_d, m_i + 1, m_d->nos[m_i].fim);
}

NoXml::Filhos::iterator &NoXml::Filhos::iterator::operator++()
{
    m_i = m_d->nos[m_i].fim;
    return *this;
}

NoXml NoXml::filho(QStringView n) const
{
    for (const NoXml f : filhos())
        if (f.nome() == n)
            return f;
    return {};
}

int NoXml::quantos(QStringView n) const
{
    int r = 0;
    for (const NoXml f : filhos())
        r += f.nome() == n;
    return r;
}

NoXml NoXml::em(QStringView caminho) const
{
    NoXml no = *this;
    for (const QStringView parte : caminho.tokenize(u'/')) {
        no = no.filho(parte);
        if (!no)
            return {};
    }
    return no;
}

QString NoXml::textoEm(QStringView caminho) const
{
    const NoXml no = em(caminho);
    return no ? no.texto().toString() : QString();
}

// ---- ArvoreXml ----------------------------------------------------------------------------------

const QByteArray &ArvoreXml::bytes() const
{
    static const QByteArray vazio;
    return m_dados ? m_dados->bytes : vazio;
}

NoXml ArvoreXml::raiz() const { return m_dados && !m_dados->nos.empty() ? NoXml(m_dados.get(), 0) : NoXml(); }

QByteArray ArvoreXml::ResumoCanonico(NoXml inf, QCryptographicHash::Algorithm algoritmo) const
{
    if (!m_dados || inf.m_d != m_dados.get())
        return {};
    const bool documento = m_dados->noInf == qint64(inf.m_i);
    if (!documento && m_dados->noInfProtocolo != qint64(inf.m_i))
        return {};
    if (algoritmo == QCryptographicHash::Sha1)
        return documento ? m_dados->sha1Inf : m_dados->sha1InfProtocolo;
    if (algoritmo == QCryptographicHash::Sha256)
        return documento ? m_dados->sha256Inf : m_dados->sha256InfProtocolo;
    return {};
}

QByteArray ArvoreXml::Canonico(NoXml signedInfo) const
{
    if (!m_dados || signedInfo.m_d != m_dados.get())
        return {};
    if (m_dados->noSignedInfo == qint64(signedInfo.m_i))
        return m_dados->canonicoSignedInfo;
    if (m_dados->noSignedInfoProtocolo == qint64(signedInfo.m_i))
        return m_dados->canonicoSignedInfoProtocolo;
    return {};
}

qint64 ArvoreXml::BytesOcupados() const
{
    if (!m_dados)
        return 0;
    const DadosArvoreXml &d = *m_dados;
    qint64 n = qint64(sizeof(DadosArvoreXml));
    n += d.textos.capacity() * qint64(sizeof(QChar));
    n += qint64(d.nos.capacity() * sizeof(RegistroNo));
    n += qint64(d.atributos.capacity() * sizeof(RegistroAtributo));
    n += qint64(d.nomes.capacity() * sizeof(QString));
    for (const QString &nome : d.nomes)
        n += nome.capacity() * qint64(sizeof(QChar));
    for (const QString &e : d.espacos)
        n += e.capacity() * qint64(sizeof(QChar));
    n += d.canonicoSignedInfo.capacity() + d.sha1Inf.capacity() + d.sha256Inf.capacity();
    n += d.canonicoSignedInfoProtocolo.capacity() + d.sha1InfProtocolo.capacity() + d.sha256InfProtocolo.capacity();
    return n;
}

// What a file must be before it is parsed at all: within the size limit, not empty, and passing the
// byte scan of its tags. Answers the start tags the scan counted.
static qsizetype ConfereAntesDaLeitura(const QByteArray &xml)
{
    if (xml.size() > LimiteXmlFornecedor)
        Falha(QStringLiteral("O arquivo XML tem %1 MB, acima do limite de %2 MB para um documento de fornecedor.")
                  .arg(double(xml.size()) / (1024.0 * 1024.0), 0, 'f', 1)
                  .arg(LimiteXmlFornecedor / (1024 * 1024)));
    if (xml.trimmed().isEmpty())
        Falha(QStringLiteral("O arquivo XML está vazio."));
    qsizetype etiquetas = 0;
    if (const QString excesso = VarreEtiquetas(xml, etiquetas); !excesso.isEmpty())
        Falha(excesso);
    return etiquetas;
}

ArvoreXml LeArvoreXml(const QByteArray &xml)
{
    ++g_arvoresLidas;
    const qsizetype etiquetas = ConfereAntesDaLeitura(xml);
    auto d = std::make_shared<DadosArvoreXml>();
    d->bytes = xml;
    d->espacos.append(QString());
    // The records are reserved once for the start tags the scan counted, never grown past them.
    d->nos.reserve(size_t(std::min(etiquetas, qsizetype(ElementosMaximosXml))));
    // The canonical forms are taken for every document: a signature to check, a protocol's digest
    // and the authority's copy of the document (the key query's digVal) to compare with.
    Analisador(xml, *d, true).Le();
    ArvoreXml a;
    a.m_dados = std::move(d);
    return a;
}

ArvoreXml LeRaizXml(const QByteArray &xml)
{
    ConfereAntesDaLeitura(xml);
    auto d = std::make_shared<DadosArvoreXml>();
    d->bytes = xml;
    d->espacos.append(QString());
    Analisador(xml, *d, false, true).Le();
    ArvoreXml a;
    a.m_dados = std::move(d);
    return a;
}

qint64 ArvoresXmlLidas() { return g_arvoresLidas.load(); }

namespace {

// The scan of ExcessoAtributosXml; `etiquetas` counts the start tags it went through (comments,
// CDATA and the quoted values of attributes left out): the elements of a well-formed file. It
// follows the markup as the parser reads it, so that nothing the parser takes for a start tag is
// hidden from it: a processing instruction (the XML declaration too) ends at its "?>", a comment at
// its "-->", a CDATA section at its "]]>", an end tag at its ">" and a quoted value at its quote;
// a DOCTYPE is refused as the parser refuses it.
// Why the bytes are not the UTF-8 a supplier's NF-e and CT-e are written in (the authority refuses
// any other encoding, rejection 402), or empty. The parser would decode a UTF-16 or UTF-32 file by
// its byte-order mark, by its first bytes ("<\0" and the like) or by the declaration's "encoding",
// and the byte scan below would then read other characters than the parser does (a '"' byte inside
// a character, a quote the parser never sees): the file is refused before either reads it. With no
// other encoding named, no NUL byte and every sequence valid UTF-8, each ASCII byte is the
// character the parser reads, and the scan follows the markup as the parser does.
QString CodificacaoRecusada(const QByteArray &xml)
{
    const auto *b = reinterpret_cast<const unsigned char *>(xml.constData());
    const qsizetype n = xml.size();
    auto comeca = [&](std::initializer_list<unsigned char> marca) {
        return n >= qsizetype(marca.size()) && std::equal(marca.begin(), marca.end(), b);
    };
    const QString fim = QStringLiteral("; NF-e e CT-e são gravados em UTF-8 (rejeição 402) e o documento não será lido.");
    // The UTF-32 marks first: the little-endian one begins as UTF-16's.
    if (comeca({0x00, 0x00, 0xFE, 0xFF}))
        return QStringLiteral("O arquivo XML está codificado em UTF-32 (marca de início UTF-32BE)") + fim;
    if (comeca({0xFF, 0xFE, 0x00, 0x00}))
        return QStringLiteral("O arquivo XML está codificado em UTF-32 (marca de início UTF-32LE)") + fim;
    if (comeca({0xFE, 0xFF}))
        return QStringLiteral("O arquivo XML está codificado em UTF-16 (marca de início UTF-16BE)") + fim;
    if (comeca({0xFF, 0xFE}))
        return QStringLiteral("O arquivo XML está codificado em UTF-16 (marca de início UTF-16LE)") + fim;
    const qsizetype inicio = comeca({0xEF, 0xBB, 0xBF}) ? 3 : 0;
    // The declaration, when the file opens with one: its encoding, if it names one, is UTF-8.
    const QByteArray aberto = QByteArray::fromRawData(xml.constData() + inicio, n - inicio);
    if (aberto.startsWith("<?xml") && n - inicio > 5 && (aberto[5] == ' ' || aberto[5] == '\t' || aberto[5] == '\r' ||
                                                         aberto[5] == '\n')) {
        const qsizetype fimDeclaracao = aberto.indexOf("?>");
        const QByteArray declaracao = aberto.left(fimDeclaracao < 0 ? std::min<qsizetype>(aberto.size(), 512) : fimDeclaracao);
        if (const qsizetype e = declaracao.indexOf("encoding"); e >= 0) {
            qsizetype i = e + 8;
            auto espacos = [&] {
                while (i < declaracao.size() && (declaracao[i] == ' ' || declaracao[i] == '\t' || declaracao[i] == '\r' ||
                                                 declaracao[i] == '\n'))
                    ++i;
            };
            espacos();
            QByteArray nome;
            bool lido = false;
            if (i < declaracao.size() && declaracao[i] == '=') {
                ++i;
                espacos();
                if (i < declaracao.size() && (declaracao[i] == '"' || declaracao[i] == '\'')) {
                    const char aspas = declaracao[i];
                    const qsizetype f = declaracao.indexOf(aspas, i + 1);
                    if (f > i) {
                        nome = declaracao.mid(i + 1, f - i - 1);
                        lido = true;
                    }
                }
            }
            if (!lido)
                return QStringLiteral("A declaração do XML traz uma codificação que não pode ser lida") + fim;
            if (nome.toUpper() != "UTF-8") {
                QString mostrado;  // the name as given, printable ASCII only
                for (const char c : nome.left(40))
                    mostrado += c > 0x20 && c < 0x7F ? QChar::fromLatin1(c) : QChar(u'?');
                return QStringLiteral("A declaração do XML indica a codificação \"%1\"").arg(mostrado) + fim;
            }
        }
    }
    // Strict UTF-8: no NUL (a UTF-16 or UTF-32 file without a mark has them in every ASCII
    // character), no overlong form, no surrogate, nothing past U+10FFFF.
    qint64 linha = 1;
    for (qsizetype i = inicio; i < n;) {
        const unsigned char c = b[i];
        if (c == '\n')
            ++linha;
        if (c != 0 && c < 0x80) {
            ++i;
            continue;
        }
        if (c == 0)
            return QStringLiteral("O arquivo XML contém um byte nulo na linha %1 (texto em UTF-16 ou UTF-32 sem marca de início?)")
                       .arg(linha) +
                   fim;
        int extra = 0;
        unsigned int minimo = 0, cp = 0;
        if (c >= 0xC2 && c <= 0xDF) {
            extra = 1;
            minimo = 0x80;
            cp = c & 0x1F;
        } else if (c >= 0xE0 && c <= 0xEF) {
            extra = 2;
            minimo = 0x800;
            cp = c & 0x0F;
        } else if (c >= 0xF0 && c <= 0xF4) {
            extra = 3;
            minimo = 0x10000;
            cp = c & 0x07;
        }
        // The lead byte and all its continuation bytes within the file.
        bool valido = extra > 0 && i + extra < n;
        if (valido)
            for (int k = 1; k <= extra; ++k) {
                const unsigned char d = b[i + k];
                if ((d & 0xC0) != 0x80) {
                    valido = false;
                    break;
                }
                cp = (cp << 6) | (d & 0x3F);
            }
        if (valido && (cp < minimo || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)))
            valido = false;
        if (!valido)
            return QStringLiteral("O arquivo XML não é UTF-8 válido na linha %1").arg(linha) + fim;
        i += extra + 1;
    }
    return {};
}

QString VarreEtiquetas(const QByteArray &xml, qsizetype &etiquetas)
{
    if (QString codificacao = CodificacaoRecusada(xml); !codificacao.isEmpty())
        return codificacao;
    const char *p = xml.constData();
    const char *const fim = p + xml.size();
    qint64 linha = 1;
    // Skips past the first `ate` from p on (to the end when there is none), counting its lines.
    auto pula = [&](const char *ate) {
        const qsizetype n = qstrlen(ate);
        for (; p + n <= fim; ++p) {
            if (*p == '\n')
                ++linha;
            else if (memcmp(p, ate, size_t(n)) == 0) {
                p += n;
                return;
            }
        }
        for (; p < fim; ++p)
            if (*p == '\n')
                ++linha;
    };
    while (p < fim) {
        const char c = *p;
        if (c == '\n')
            ++linha;
        if (c != '<') {
            ++p;
            continue;
        }
        const qsizetype resta = fim - p;
        if (resta >= 2 && p[1] == '?') {
            p += 2;
            pula("?>");
            continue;
        }
        if (resta >= 4 && memcmp(p, "<!--", 4) == 0) {
            p += 4;
            pula("-->");
            continue;
        }
        if (resta >= 9 && memcmp(p, "<![CDATA[", 9) == 0) {
            p += 9;
            pula("]]>");
            continue;
        }
        if (resta >= 9 && memcmp(p, "<!DOCTYPE", 9) == 0)
            return MensagemDoctype();
        if (resta >= 2 && p[1] == '/') {
            p += 2;
            pula(">");
            continue;
        }
        if (resta >= 2 && p[1] == '!') {
            // No other declaration is markup of a document's content: the parser stops at it.
            ++p;
            continue;
        }
        // A start tag: its attributes are its '=' outside quoted values.
        ++etiquetas;
        int atributos = 0;
        char aspas = 0;
        for (++p; p < fim; ++p) {
            const char d = *p;
            if (d == '\n')
                ++linha;
            if (aspas) {
                if (d == aspas)
                    aspas = 0;
            } else if (d == '"' || d == '\'') {
                aspas = d;
            } else if (d == '=') {
                if (++atributos > AtributosMaximosXml)
                    return QStringLiteral("XML inválido na linha %1: um elemento com mais de %2 atributos, além do que os "
                                          "leiautes fiscais usam; o documento não será lido.")
                        .arg(linha)
                        .arg(AtributosMaximosXml);
            } else if (d == '>') {
                ++p;
                break;
            }
        }
    }
    return {};
}

}  // namespace

QString ExcessoAtributosXml(const QByteArray &xml)
{
    qsizetype etiquetas = 0;
    return VarreEtiquetas(xml, etiquetas);
}

}  // namespace erp::entrada::xml
