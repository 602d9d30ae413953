#pragma once
// A supplier's XML document parsed once into a compact tree of its elements, which the layout
// probe, the reader and the signature check all read.
//
// The input is outside data: it is refused in any encoding but UTF-8 (a byte-order mark or a
// declaration naming another, a NUL byte, an invalid sequence), above LimiteXmlFornecedor bytes, with a start tag of
// more than AtributosMaximosXml attributes (found by a plain scan before the parse), with a
// DOCTYPE (DTD, entity declarations) or an entity reference, nested beyond the layouts' depth or
// with more than ElementosMaximosXml elements; no external entity is ever resolved.
//
// The tree takes a bounded multiple of the file's size: each element is one fixed record (its
// name an index into the document's distinct names, its text and attributes offsets into one
// buffer of texts), reserved once for the start tags the scan before the parse counted, so a file
// of many small elements does not grow a large heap; the parser is given the file a block at a
// time, so that its own copy is of one block. While the file is
// parsed, the C14N form (1.0, without comments) of the document's infNFe / infCte is digested and
// that of the signature's SignedInfo kept, so that the signature is checked without parsing the
// file again; the signature's digest and the protocol's digVal are compared with that one digest.
#include "Exceptions.h"

#include <QByteArray>
#include <QCryptographicHash>
#include <QString>
#include <QStringView>

#include <cstdint>
#include <memory>

namespace erp::entrada::xml {

// Size limit of one supplier document (a 990-item NF-e is under 1 MB).
constexpr qint64 LimiteXmlFornecedor = 10 * 1024 * 1024;

// The most attributes a start tag of the layouts carries (xmlns, versao, Id, nItem and a few of
// the signature's); a document with more on one element is refused before it is parsed.
constexpr int AtributosMaximosXml = 16;
// The most elements one document may have: a 990-item NF-e has under 100,000.
constexpr int ElementosMaximosXml = 400000;
// The most bytes the tree of a document takes, as a multiple of the file's size (plus a small
// constant): a file of nothing but empty elements ("<a/>", four bytes each) takes six.
constexpr int MultiploMemoriaArvoreXml = 8;

// A supplier XML that cannot be read: too big, with a DOCTYPE, malformed, of another kind or
// layout version, or without a required element. The message is for the user.
class EXmlFornecedor : public Exception {
public:
    using Exception::Exception;
};

// A plain scan of the bytes before any parser sees them: the refusal's message when one start tag
// carries more than AtributosMaximosXml attributes (or the file is not UTF-8, or has a DOCTYPE,
// which the parser refuses too), else empty. It reads processing instructions, comments, CDATA sections and quoted
// values as the parser does, so none of them hides a start tag from it. Linear in the size of the file
// (a parser checks an element's attributes against each other, which costs the square of their
// number).
QString ExcessoAtributosXml(const QByteArray &xml);

class ArvoreXml;
struct DadosArvoreXml;

// One element of a parsed document (a null element where a lookup found none). Cheap to copy; valid
// while its tree lives. `no->texto()` and `(*no).texto()` read as on a pointer.
class NoXml {
public:
    NoXml() = default;
    explicit operator bool() const { return m_d != nullptr; }
    bool operator==(const NoXml &o) const { return m_d == o.m_d && m_i == o.m_i; }
    const NoXml *operator->() const { return this; }
    const NoXml &operator*() const { return *this; }

    QStringView nome() const;    // local name
    QStringView espaco() const;  // namespace URI
    QStringView texto() const;   // a leaf's text, trimmed; empty for an element with children
    qint64 linha() const;        // the line of its start tag
    // The value of the attribute of that local name without a namespace prefix (empty if none).
    QStringView atributo(QStringView nome) const;
    int atributos() const;                     // how many attributes it has
    QStringView nomeAtributo(int i) const;     // local name of the i-th
    QStringView valorAtributo(int i) const;

    NoXml filho(QStringView nome) const;         // first child of that name
    NoXml em(QStringView caminho) const;         // the element at a path of child names ("ide/nNF")
    QString textoEm(QStringView caminho) const;  // its text, empty when there is none
    int quantos(QStringView nome) const;         // children of that name

    class Filhos;
    Filhos filhos() const;

private:
    friend class ArvoreXml;
    NoXml(const DadosArvoreXml *d, quint32 i) : m_d(d), m_i(i) {}
    const DadosArvoreXml *m_d = nullptr;  // the tree's data
    quint32 m_i = 0;                      // the element's index in document order
};

// The children of an element in document order.
class NoXml::Filhos {
public:
    class iterator {
    public:
        NoXml operator*() const { return NoXml(m_d, m_i); }
        iterator &operator++();
        bool operator!=(const iterator &o) const { return m_i != o.m_i; }

    private:
        friend class Filhos;
        iterator(const DadosArvoreXml *d, quint32 i) : m_d(d), m_i(i) {}
        const DadosArvoreXml *m_d;
        quint32 m_i;
    };
    iterator begin() const { return {m_d, m_inicio}; }
    iterator end() const { return {m_d, m_fim}; }
    bool empty() const { return m_inicio == m_fim; }
    NoXml front() const { return NoXml(m_d, m_inicio); }

private:
    friend class NoXml;
    Filhos(const DadosArvoreXml *d, quint32 inicio, quint32 fim) : m_d(d), m_inicio(inicio), m_fim(fim) {}
    const DadosArvoreXml *m_d;
    quint32 m_inicio, m_fim;
};

// A document's bytes parsed once: the tree of elements that the layout probe, the reader and the
// signature check read.
class ArvoreXml {
public:
    const QByteArray &bytes() const;
    NoXml raiz() const;  // null for a tree never read

    // The digest of the C14N form of `inf` when it is the document's infNFe / infCte (an event's
    // infEvento) or the authority's answer's infProt (retEvento's infEvento), whose form was taken
    // while parsing (empty otherwise).
    QByteArray ResumoCanonico(NoXml inf, QCryptographicHash::Algorithm algoritmo) const;
    // The C14N form of `signedInfo` when it is the SignedInfo of the document's signature or of
    // the authority's answer's, whose form was kept while parsing (empty otherwise).
    QByteArray Canonico(NoXml signedInfo) const;

    // The bytes the tree takes on the heap (its records, texts and canonical forms, at their
    // reserved sizes): at most MultiploMemoriaArvoreXml times the file plus a small constant.
    qint64 BytesOcupados() const;

private:
    friend ArvoreXml LeArvoreXml(const QByteArray &xml);
    friend ArvoreXml LeRaizXml(const QByteArray &xml);
    std::shared_ptr<const DadosArvoreXml> m_dados;
};

// Parses the bytes; every refusal of the input itself (size, attributes, DOCTYPE, entities, depth,
// elements, text beside elements, malformed text) raises EXmlFornecedor here.
ArvoreXml LeArvoreXml(const QByteArray &xml);

// The root element alone (its name, namespace and attributes, no children), read as LeArvoreXml
// reads it, after the same checks of the bytes: what kind of file it is, known without reading the
// rest of it. Raises EXmlFornecedor as LeArvoreXml does for what comes before the root.
ArvoreXml LeRaizXml(const QByteArray &xml);

// How many documents this process has parsed (LeArvoreXml, and the readers that take bytes): what
// a test or a benchmark counts to see that a file is parsed once.
qint64 ArvoresXmlLidas();

}  // namespace erp::entrada::xml
