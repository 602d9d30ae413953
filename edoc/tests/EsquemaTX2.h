/*
 * Reads the lines of a text into nested blocks, places their fields in element trees shaped by the
 * schemas' own declarations, writes those trees as XML and has libxml2 judge the result. The
 * document and its road modal grow as two separate trees; the modal's XML is then put inside the
 * document's and is also validated by itself. Tree nodes point at declarations owned by the schema
 * model, which stays in a per-layout cache for the whole run. Problems met while reading, building
 * or validating gather in one list of strings instead of stopping the work, and an empty list is
 * the verdict "valid".
 */
#pragma once
// Test side: a TX2 text turned into the XML its layout describes and judged by the tax
// authority's own schemas (libxml2). The field ids of the TX2 are the layouts' field ids: the
// name before the id is the element (any case), the id says in which group of the layout it lies
// where the name alone is not enough (the tables below), and the command words open the groups
// that repeat. The schemas are read from the shared folder of the installation
// (ERP_SCHEMAS_DIR), never copied into the project; without them the tests skip.
//
//     const edoc::teste::TResultadoEsquema r = edoc::teste::ValidaTX2(edoc::teste::TLeiaute::NFe400, linhas);
//     EXPECT_TRUE(r.erros.isEmpty()) << r.relatorio();
#include <gtest/gtest.h>
#include <libxml/parser.h>
#include <libxml/xmlschemas.h>

#include "RegrasNFe.h"

#include <QDir>
#include <QDomDocument>
#include <QFile>
#include <QHash>
#include <QMap>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>
#include <QTemporaryDir>

#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace edoc::teste {

// A new value needs its case in Pacote and its rules in ValidaTX2, where a layout other than
// NFe400 and MDFe300 gets the CT-e groups.
enum class TLeiaute { NFe400, CTe300, CTe400, MDFe300 };

// The folder of the official schemas (one sub-folder per package), empty when absent.
inline QString PastaEsquemas()
{
    // Order matters: the environment variable is tried first and so overrides the folder compiled
    // in by the macro. If its folder does not qualify, the compiled one still gets its turn.
    const QStringList candidatas = {qEnvironmentVariable("ERP_SCHEMAS_DIR"),
#ifdef ERP_SCHEMAS_DIR
                                    QStringLiteral(ERP_SCHEMAS_DIR),
#endif
    };
    // One file decides for the whole folder: it counts as the installation when the NF-e 4.00 root
    // schema lies in its nfe400 sub-folder.
    for (const QString &c : candidatas)
        if (!c.isEmpty() && QFile::exists(c + QStringLiteral("/nfe400/nfe_v4.00.xsd")))
            return c;
    return QString();
}

inline constexpr const char *kSemEsquemas =
    "the official schemas (NF-e 4.00, CT-e 3.00/4.00, MDF-e 3.00) are not installed: set ERP_SCHEMAS_DIR "
    "to their folder (see ../shared/schemas/README.md)";

struct TResultadoEsquema {
    QString xml;        // the document
    QString xmlModal;   // the road modal, for CT-e and MDF-e
    QStringList erros;  // the builder's and the schemas' complaints; empty when the text is valid
    QString relatorio() const
    {
        return (erros.join(QLatin1Char('\n')) + QStringLiteral("\n--- XML ---\n") + xml
                + (xmlModal.isEmpty() ? QString() : QStringLiteral("\n--- modal ---\n") + xmlModal));
    }
};

namespace detalhe {

// ---- the schema's element tree ---------------------------------------------------------------

// The element's name without its prefix ("xs:sequence" → "sequence").
inline QString Loc(const QDomElement &e) { return e.tagName().mid(e.tagName().indexOf(QLatin1Char(':')) + 1); }

// Declared ahead because the two types refer to each other: a declaration points at its type and a
// type lists its child declarations.
struct TTipo;
// Identity is the address, not the name: the builder compares TDecl pointers, so two declarations
// of one name in different groups are different elements.
struct TDecl {
    QString nome;
    // The builder only asks whether this is 1 (the element occurs at most once in its group) or
    // not; larger limits are left to the schema validation.
    int max = 1;
    const TTipo *tipo = nullptr;  // null: a simple element
};
// The content of a complex type as a flat list: nested sequences and choices are merged into it,
// so which elements exclude each other is no longer known here. Paths can be looked up without
// that, and the validation judges the rest.
struct TTipo {
    std::vector<const TDecl *> filhos;  // every element of the content, in the schema's order
    QStringList atributos;
};

// Owns all the declarations and types it hands out as raw pointers, so it must outlive the
// TConstrutor and the nodes built from it.
class TModelo {
public:
    explicit TModelo(const QStringList &arquivos)
    {
        for (const QString &a : arquivos) {
            QFile f(a);
            // A file that cannot be opened or parsed is passed over without a message. Types it
            // would have defined are then unknown, and decl() treats an element of an unknown type
            // as a simple one.
            if (!f.open(QIODevice::ReadOnly))
                continue;
            auto doc = std::make_unique<QDomDocument>();
            if (!doc->setContent(&f))
                continue;
            // Only the direct children of the schema element are indexed, by name without
            // namespace. When two files define the same name, the first file in the list wins.
            for (QDomElement e = doc->documentElement().firstChildElement(); !e.isNull(); e = e.nextSiblingElement()) {
                if (Loc(e) == QLatin1String("complexType") && !m_nomeados.contains(e.attribute(QStringLiteral("name"))))
                    m_nomeados.insert(e.attribute(QStringLiteral("name")), e);
                else if (Loc(e) == QLatin1String("element") && !m_globais.contains(e.attribute(QStringLiteral("name"))))
                    m_globais.insert(e.attribute(QStringLiteral("name")), e);
            }
            m_docs.push_back(std::move(doc));
        }
    }
    // Null when no file declares the name globally. Each call adds a new TDecl to the model, so
    // pointers from two calls for one name differ; TConstrutor therefore asks once per root and
    // keeps the result.
    const TDecl *global(const QString &nome) { return m_globais.contains(nome) ? decl(m_globais.value(nome)) : nullptr; }

private:
    // Without a colon indexOf gives -1, so mid(0) returns the name unchanged.
    static QString semPrefixo(const QString &s) { return s.mid(s.indexOf(QLatin1Char(':')) + 1); }

    const TDecl *decl(const QDomElement &e)
    {
        m_decls.emplace_back();
        TDecl &d = m_decls.back();
        // Of a reference only the name is kept: max stays 1 and tipo stays null, so the search
        // never descends into the referenced element.
        if (e.hasAttribute(QStringLiteral("ref"))) {
            d.nome = semPrefixo(e.attribute(QStringLiteral("ref")));
            return &d;
        }
        d.nome = e.attribute(QStringLiteral("name"));
        const QString mx = e.attribute(QStringLiteral("maxOccurs"), QStringLiteral("1"));
        d.max = mx == QLatin1String("unbounded") ? 1000000 : mx.toInt();
        // An inline type takes precedence over a named one. A type name absent from m_nomeados,
        // such as a built-in or a simpleType, leaves tipo null, and that null is what makes the
        // element a leaf for the builder.
        const QDomElement inl = e.firstChildElement(QStringLiteral("xs:complexType"));
        if (!inl.isNull())
            d.tipo = tipo(inl);
        else if (m_nomeados.contains(semPrefixo(e.attribute(QStringLiteral("type")))))
            d.tipo = tipoNomeado(semPrefixo(e.attribute(QStringLiteral("type"))));
        return &d;
    }
    const TTipo *tipoNomeado(const QString &nome)
    {
        // Elements that name the same type share one TTipo, hence also the same child TDecl
        // pointers. What tells their contents apart is the path that leads there, not the child's
        // address.
        if (const auto it = m_cache.constFind(nome); it != m_cache.cend())
            return *it;
        m_tipos.emplace_back();
        TTipo *t = &m_tipos.back();
        // The type goes into the cache before it is filled. A type that contains itself then finds
        // its own entry here instead of recursing without end, and ends up with a cyclic graph
        // that Busca has to bound by depth.
        m_cache.insert(nome, t);
        preenche(m_nomeados.value(nome), *t);
        return t;
    }
    // An inline type has no name to cache it under, so it is expanded anew each time its
    // declaration is visited.
    const TTipo *tipo(const QDomElement &ct)
    {
        m_tipos.emplace_back();
        TTipo *t = &m_tipos.back();
        preenche(ct, *t);
        return t;
    }
    // Collects attributes from the type itself and, for simpleContent, from the extension or
    // restriction inside it. Other children, such as annotations, add nothing.
    void preenche(const QDomElement &ct, TTipo &t)
    {
        for (QDomElement c = ct.firstChildElement(); !c.isNull(); c = c.nextSiblingElement()) {
            const QString n = Loc(c);
            if (n == QLatin1String("attribute"))
                t.atributos << c.attribute(QStringLiteral("name"));
            else if (n == QLatin1String("sequence") || n == QLatin1String("choice"))
                particulas(c, t);
            else if (n == QLatin1String("simpleContent"))
                for (QDomElement x = c.firstChildElement(); !x.isNull(); x = x.nextSiblingElement())
                    for (QDomElement a = x.firstChildElement(QStringLiteral("xs:attribute")); !a.isNull();
                         a = a.nextSiblingElement(QStringLiteral("xs:attribute")))
                        t.atributos << a.attribute(QStringLiteral("name"));
        }
    }
    // Recursion keeps the schema's reading order across nested groups, which Escreve later relies
    // on to sort. Occurrence limits written on the sequence or choice itself are not passed on to
    // its elements, and a wildcard contributes no child.
    void particulas(const QDomElement &grupo, TTipo &t)
    {
        for (QDomElement c = grupo.firstChildElement(); !c.isNull(); c = c.nextSiblingElement()) {
            const QString n = Loc(c);
            if (n == QLatin1String("element"))
                t.filhos.push_back(decl(c));
            else if (n == QLatin1String("sequence") || n == QLatin1String("choice"))
                particulas(c, t);
        }
    }

    // The parsed documents stay with the model because the two hashes below hold elements of their
    // trees.
    std::vector<std::unique_ptr<QDomDocument>> m_docs;
    QHash<QString, QDomElement> m_nomeados, m_globais;
    QHash<QString, TTipo *> m_cache;
    // Deques, not vectors: emplace_back on a deque leaves references to existing elements valid.
    // decl() and tipoNomeado() hold such a reference while the recursion adds more, and TDecl and
    // TTipo point at one another for good.
    std::deque<TDecl> m_decls;
    std::deque<TTipo> m_tipos;
};

// ---- the document being built ----------------------------------------------------------------

struct TNo {
    const TDecl *decl = nullptr;
    // Null marks the root of a tree; doModal() climbs to it to tell the document from the modal.
    TNo *pai = nullptr;
    QString valor;
    QList<QPair<QString, QString>> atributos;
    // In the order of creation, which follows the text; the schema's order is applied only when
    // Escreve writes the node.
    std::vector<std::unique_ptr<TNo>> filhos;
};

// A way down from a context node to a field or group. With infNFe as the context, a plate may have
// the decls transp, reboque, placa; for an attribute the decls end at its owner and are empty when
// the context itself owns it.
struct TCaminho {
    std::vector<const TDecl *> decls;  // from below the context down to the element
    QString atributo;                  // set: an attribute of the last decl (or of the context)
};

// Depth-first search for all places under a type where the name fits, attributes included,
// ignoring case. It only collects candidates; achaCaminho chooses among them. pilha holds the path
// to the current type and is back to its initial state on return.
inline void Busca(const TTipo *t, const QString &nome, std::vector<const TDecl *> &pilha, std::vector<TCaminho> &achados,
                  int profundidade)
{
    // The depth limit is what ends the search in types that contain themselves. Levels 0 to 9 are
    // visited, so a path has at most 10 declarations.
    if (!t || profundidade > 9)
        return;
    for (const QString &a : t->atributos)
        if (a.compare(nome, Qt::CaseInsensitive) == 0)
            achados.push_back({pilha, a});
    // A match does not end the descent: the same name may occur again below it, and those deeper
    // places are candidates too.
    for (const TDecl *d : t->filhos) {
        pilha.push_back(d);
        if (d->nome.compare(nome, Qt::CaseInsensitive) == 0)
            achados.push_back({pilha, {}});
        Busca(d->tipo, nome, pilha, achados, profundidade + 1);
        pilha.pop_back();
    }
}

// Starts with the node itself and goes up to the root, in lower case. A group the context already
// lies in thus satisfies the rules without appearing in the path below it.
inline QStringList NomesAcima(const TNo *no)
{
    QStringList n;
    for (; no; no = no->pai)
        n << no->decl->nome.toLower();
    return n;
}

// Gives text such as "transp/reboque/placa", with "@" before an attribute. Besides serving the
// messages, it is the key by which achaCaminho recognises two paths that read the same but pass
// through different declarations.
inline QString Descreve(const TCaminho &c)
{
    QStringList n;
    for (const TDecl *d : c.decls)
        n << d->nome;
    if (!c.atributo.isEmpty())
        n << QLatin1Char('@') + c.atributo;
    return n.join(QLatin1Char('/'));
}

// A field of the text: its line, name and id.
struct TCampo {
    QString linha, nome, id, valor;
    bool modal = false;  // "NAME_RODO_id": a field of the road modal
};
// Fields and sub-blocks are kept in two lists, so their order relative to each other is lost;
// coloca() handles all the fields of a block before its sub-blocks.
struct TBloco {
    QString comando;  // "" for the document's own fields
    std::vector<TCampo> campos;
    std::vector<std::unique_ptr<TBloco>> blocos;
};

// What a layout knows beyond the schema.
struct TRegras {
    // The groups a field lies under (lower case), from its id.
    std::function<QStringList(const TCampo &)> grupos;
    // The branches of the choices a block takes (lower case), from its fields.
    std::function<QSet<QString>(const TBloco &)> ramos;
    // The group a block's command opens; empty: the document itself (the batch and header blocks).
    std::function<QString(const TBloco &)> grupoDoBloco;
};

// Grows the two trees from the blocks. The caller must check that m_raiz.decl is not null before
// calling documento(), then call coloca(), and read the trees and erros afterwards. Without a
// modal name m_modal.decl stays null, which switches off the modal branches below.
class TConstrutor {
public:
    TConstrutor(TModelo &m, const QString &raiz, const QString &raizModal, TRegras regras)
        : m_regras(std::move(regras))
    {
        m_raiz.decl = m.global(raiz);
        if (!raizModal.isEmpty())
            m_modal.decl = m.global(raizModal);
    }
    QStringList erros;
    TNo m_raiz, m_modal;

    // The document's own element below the root (infNFe, infCte, infMDFe).
    TNo *documento()
    {
        // Created on first use from the first element the root's type declares, and the same node
        // is returned from then on. The root must have a complex type with at least one child.
        if (m_raiz.filhos.empty()) {
            auto no = std::make_unique<TNo>();
            no->decl = m_raiz.decl->tipo->filhos.front();
            no->pai = &m_raiz;
            m_raiz.filhos.push_back(std::move(no));
        }
        return m_raiz.filhos.front().get();
    }

    // Places one block under a context node: first its own fields, then its sub-blocks through
    // colocaBloco, which calls back here for the content of each. The sub-blocks thus find the
    // single groups the fields have already made.
    void coloca(const TBloco &b, TNo *ctx)
    {
        // The branches come from this block's fields alone, so a tax situation code acts only on
        // fields written in the same block.
        const QSet<QString> ramos = m_regras.ramos(b);
        // The groups made while this call places its fields. It starts empty for every block, and
        // so the next block opens a new occurrence of a repeating group instead of adding to the
        // previous one.
        std::vector<TNo *> criados;
        for (const TCampo &c : b.campos) {
            if (c.id.isEmpty())
                continue;  // a batch line ("idLote", "versao", e-mail addresses): not the document's
            // A marked field goes to the modal's root unless the context already lies in the
            // modal's tree, where it must stay in the group its block opened. A layout without a
            // modal ignores the mark here.
            TNo *alvo = c.modal && m_modal.decl && !doModal(ctx) ? &m_modal : ctx;
            TCampo campo = c;
            // The document is tried first and the modal only when that fails. The mark is set on
            // the copy before the second attempt because GruposMDFe reads the same number
            // differently with it; if that attempt fails too, the mark is taken back and the error
            // speaks of the document.
            if (!c.modal && !achaCaminho(ctx, c, ramos, nullptr) && m_modal.decl) {
                campo.modal = true;  // a field of the modal written without the modal's mark
                if (achaCaminho(doModal(ctx) ? ctx : &m_modal, campo, ramos, nullptr))
                    alvo = doModal(ctx) ? ctx : &m_modal;
                else
                    campo.modal = false;
            }
            colocaCampo(alvo, campo, ramos, criados);
        }
        for (const auto &sub : b.blocos)
            colocaBloco(*sub, ctx);
    }

private:
    bool doModal(const TNo *no) const
    {
        while (no->pai)
            no = no->pai;
        return no == &m_modal;
    }
    // Narrows the candidates step by step: groups demanded by the id, equal paths, the shallowest,
    // the branch of the tax situation. Succeeds only when exactly one remains. The trees are not
    // touched, so coloca() can use it as a plain test by passing null for the results.
    bool achaCaminho(TNo *ctx, const TCampo &c, const QSet<QString> &ramos, TCaminho *saida, QString *erro = nullptr)
    {
        std::vector<const TDecl *> pilha;
        std::vector<TCaminho> achados;
        Busca(ctx->decl->tipo, c.nome, pilha, achados, 0);
        const QStringList acima = NomesAcima(ctx);
        const QStringList grupos = m_regras.grupos(c);
        std::vector<TCaminho> filtrados;
        for (const TCaminho &a : achados) {
            // The names a group may be matched against are those above the context plus those
            // along the path. For an attribute the last declaration counts as well, since there it
            // is the group that holds the field.
            QStringList nomes = acima;
            for (const TDecl *d : a.decls)
                nomes << d->nome.toLower();
            if (a.atributo.isEmpty() && !a.decls.empty())
                nomes.removeLast();  // the element itself is not its group
            bool ok = true;
            // All demanded groups must be present, in any order; an id without groups lets every
            // candidate pass.
            for (const QString &g : grupos)
                ok = ok && nomes.contains(g);
            if (ok)
                filtrados.push_back(a);
        }
        {  // a group declared in two branches of a choice is one group for the text
            std::vector<TCaminho> unicos;
            QSet<QString> vistos;
            // The first of the equal paths is kept each time. Later fields of the same group
            // therefore get the same TDecl, and ultimo() finds the node already made; taking
            // another branch's declaration would open a second one.
            for (const TCaminho &a : filtrados)
                if (!vistos.contains(Descreve(a))) {
                    vistos.insert(Descreve(a));
                    unicos.push_back(a);
                }
            filtrados = unicos;
        }
        if (filtrados.size() > 1) {  // the nearest one when the others lie deeper
            // Larger than any path length, as Busca stops at 10 declarations.
            size_t menor = 1000;
            for (const TCaminho &a : filtrados)
                menor = std::min(menor, a.decls.size());
            std::vector<TCaminho> rasos;
            for (const TCaminho &a : filtrados)
                if (a.decls.size() == menor)
                    rasos.push_back(a);
            filtrados = rasos;
        }
        // Looked at only while more than one place is left. With N12 = 20 the branches hold
        // icms20, so of ICMS00/vBC, ICMS10/vBC and ICMS20/vBC the last one stays. Branches of
        // other taxes in the same set do no harm, because the id's groups have already limited the
        // candidates to one tax.
        if (filtrados.size() > 1 && !ramos.isEmpty()) {
            std::vector<TCaminho> noRamo;
            for (const TCaminho &a : filtrados) {
                bool dentro = false;
                for (const TDecl *d : a.decls)
                    dentro = dentro || ramos.contains(d->nome.toLower());
                if (dentro)
                    noRamo.push_back(a);
            }
            // Reached when the field exists only in groups other than the chosen one, or when the
            // code was unknown to RamosNFe and became "?", a name no element has.
            if (noRamo.empty()) {
                if (erro)
                    *erro = QStringLiteral("%1: not in the group its tax situation chooses (%2)")
                                .arg(c.linha, QStringList(ramos.begin(), ramos.end()).join(QStringLiteral(", ")));
                return false;
            }
            filtrados = noRamo;
        }
        if (filtrados.size() == 1) {
            if (saida)
                *saida = filtrados.front();
            return true;
        }
        if (erro) {
            if (filtrados.empty()) {
                *erro = QStringLiteral("%1: no such field in group %2 of the layout").arg(c.linha, ctx->decl->nome);
            } else {
                QStringList d;
                for (const TCaminho &a : filtrados)
                    d << Descreve(a);
                *erro = QStringLiteral("%1: ambiguous in %2 (%3)").arg(c.linha, ctx->decl->nome, d.join(QStringLiteral(", ")));
            }
        }
        return false;
    }

    // The latest occurrence of exactly this declaration directly under the node, or null.
    // Searching from the back makes additions go to the repetition opened last.
    static TNo *ultimo(TNo *pai, const TDecl *d)
    {
        for (auto it = pai->filhos.rbegin(); it != pai->filhos.rend(); ++it)
            if ((*it)->decl == d)
                return it->get();
        return nullptr;
    }
    // The returned pointer stays valid while the parent gains more children: the vector moves its
    // unique_ptrs, not the nodes they own.
    static TNo *novo(TNo *pai, const TDecl *d)
    {
        auto no = std::make_unique<TNo>();
        no->decl = d;
        no->pai = pai;
        pai->filhos.push_back(std::move(no));
        return pai->filhos.back().get();
    }

    // A group that occurs once is shared by every field that lies in it; one that repeats is
    // shared by the fields of the block that opened it.
    void colocaCampo(TNo *ctx, const TCampo &c, const QSet<QString> &ramos, std::vector<TNo *> &criados)
    {
        // Finds the path, walks it while reusing or creating groups, and adds the field at its
        // end. If the context has no place for the field, its parent is tried, but only for a
        // simple step down to a direct child element.
        TCaminho cam;
        QString erro;
        if (!achaCaminho(ctx, c, ramos, &cam, &erro)) {
            // A field of the group that holds the block's group, written in each of its parts
            // ("vTroco" in every payment part): placed once in that group.
            if (ctx->pai && ctx->pai->decl && ctx->pai->decl->tipo && achaCaminho(ctx->pai, c, ramos, &cam)
                && cam.atributo.isEmpty() && cam.decls.size() == 1) {
                // The first value written stays. An equal one from a later part is accepted
                // without a second element, a different one is reported.
                for (const auto &f : ctx->pai->filhos)
                    if (f->decl == cam.decls.back()) {
                        if (f->valor != c.valor)
                            erros << QStringLiteral("%1: differs from the value of another part").arg(c.linha);
                        return;
                    }
                novo(ctx->pai, cam.decls.back())->valor = c.valor;
                return;
            }
            erros << erro;
            return;
        }
        TNo *no = ctx;
        // For an element the last declaration is the field itself and is not walked; for an
        // attribute the whole path consists of groups. An attribute of the context gives zero
        // steps.
        const size_t grupos = cam.atributo.isEmpty() ? cam.decls.size() - 1 : cam.decls.size();
        for (size_t i = 0; i < grupos; ++i) {
            const TDecl *d = cam.decls[i];
            TNo *ex = ultimo(no, d);
            // A group that may repeat is reused only if this very block made it. If two blocks
            // both write fields of vol, the second finds the first block's node but not in its own
            // criados, and opens another vol.
            if (ex && (d->max == 1 || std::find(criados.begin(), criados.end(), ex) != criados.end())) {
                no = ex;
            } else {
                no = novo(no, d);
                criados.push_back(no);
            }
        }
        if (!cam.atributo.isEmpty()) {
            for (const auto &a : no->atributos)
                if (a.first == cam.atributo)
                    erros << QStringLiteral("%1: attribute written twice").arg(c.linha);
            no->atributos << qMakePair(cam.atributo, c.valor);
            return;
        }
        const TDecl *folha = cam.decls.back();
        // A second value for a single element is reported and still added, so the written XML
        // shows it too. A repeating simple element takes further values freely.
        if (folha->max == 1)
            for (const auto &f : no->filhos)
                if (f->decl == folha)
                    erros << QStringLiteral("%1: the field is written twice in its group").arg(c.linha);
        novo(no, folha)->valor = c.valor;
    }

    void colocaBloco(const TBloco &b, TNo *ctx)
    {
        const QString grupo = m_regras.grupoDoBloco(b);
        // A command that names no group adds no element: its fields land in the surrounding
        // context, or in the document's element when that context is the bare root.
        if (grupo.isEmpty()) {
            coloca(b, ctx == &m_raiz ? documento() : ctx);
            return;
        }
        // The modal's root already exists as m_modal, so a block of that name fills it directly
        // instead of looking for a child called the same.
        if (m_modal.decl && grupo.compare(m_modal.decl->nome, Qt::CaseInsensitive) == 0) {
            coloca(b, &m_modal);
            return;
        }
        // The group is looked up as if it were a field. The empty id yields no demanded groups and
        // no branches are passed, so its name must be unique at the shallowest level where it
        // occurs.
        TCampo g{b.comando, grupo, QString(), QString()};
        TCaminho cam;
        QString erro;
        TNo *base = ctx;
        if (!achaCaminho(base, g, {}, &cam, &erro)) {
            QString erroModal;
            // Only after the document has no place for the group is the modal's tree searched. If
            // both fail, the message kept is the document's.
            if (m_modal.decl && achaCaminho(&m_modal, g, {}, &cam, &erroModal)) {
                base = &m_modal;
            } else {
                erros << erro;
                return;
            }
        }
        TNo *no = base;
        // The groups on the way are shared: the latest occurrence is taken and one is created only
        // if missing. A nested part thus belongs to the parent written last. The last declaration
        // is the block's own group and is handled below.
        for (size_t i = 0; i + 1 < cam.decls.size(); ++i) {
            TNo *ex = ultimo(no, cam.decls[i]);
            no = ex ? ex : novo(no, cam.decls[i]);
        }
        const TDecl *d = cam.decls.back();
        if (!d->tipo) {  // a simple element that repeats: the block is one more occurrence
            for (const TCampo &c : b.campos)
                if (!c.id.isEmpty()) {
                    if (c.nome.compare(d->nome, Qt::CaseInsensitive) != 0)
                        erros << QStringLiteral("%1: not the field of its block %2").arg(c.linha, b.comando);
                    novo(no, d)->valor = c.valor;
                }
            return;
        }
        // Several blocks of a single group are merged into one node, while a repeating group such
        // as det gets a new node per block.
        TNo *ex = d->max == 1 ? ultimo(no, d) : nullptr;
        coloca(b, ex ? ex : novo(no, d));
    }

    TRegras m_regras;
};

// Writes a node and its descendants without line breaks. The namespace is declared only on the
// node passed first; children receive an empty ns and inherit the default one.
inline void Escreve(const TNo &no, QString &s, const QString &ns)
{
    s += QLatin1Char('<') + no.decl->nome;
    if (!ns.isEmpty())
        s += QStringLiteral(" xmlns=\"%1\"").arg(ns);
    // Values may hold any character of the text, and the four that toHtmlEscaped replaces (<, >, &
    // and the double quote) become entities that XML predefines as well.
    for (const auto &a : no.atributos)
        s += QStringLiteral(" %1=\"%2\"").arg(a.first, a.second.toHtmlEscaped());
    s += QLatin1Char('>');
    if (no.decl->tipo) {
        // Children in the schema's order; occurrences of one element keep the order of the text.
        std::vector<const TNo *> filhos;
        for (const auto &f : no.filhos)
            filhos.push_back(f.get());
        const auto &ordem = no.decl->tipo->filhos;
        // A sequence in a schema fixes the order of its elements, whereas a text may give its
        // fields in another one. Sorting by the position in the type's list bridges the two;
        // without it a correct text could be refused for its order.
        std::stable_sort(filhos.begin(), filhos.end(), [&](const TNo *a, const TNo *b) {
            return std::find(ordem.begin(), ordem.end(), a->decl) < std::find(ordem.begin(), ordem.end(), b->decl);
        });
        for (const TNo *f : filhos)
            Escreve(*f, s, QString());
    } else {
        s += no.valor.toHtmlEscaped();
    }
    s += QStringLiteral("</") + no.decl->nome + QLatin1Char('>');
}

// The id of a field line, split: "PLACA_X23" → (PLACA, X23); "CNPJ_RODO_29" → (CNPJ, 29, modal).
inline TCampo Campo(const QString &linha)
{
    TCampo c;
    c.linha = linha;
    // Only the first "=" separates, so a value may contain further ones: "NAME_X1=a=b" has the
    // value "a=b". LeBlocos calls this only for lines that contain the sign.
    const int igual = linha.indexOf(QLatin1Char('='));
    const QString nome = linha.left(igual);
    c.valor = linha.mid(igual + 1);
    // Only the name is split, so underscores in the value do not matter. The number of parts
    // decides the form: two with an id, three with RODO in the middle for the modal; other shapes
    // get no id and are passed over by coloca().
    const QStringList partes = nome.split(QLatin1Char('_'));
    if (partes.size() == 3 && partes.at(1).compare(QLatin1String("RODO"), Qt::CaseInsensitive) == 0) {
        c.nome = partes.at(0);
        c.id = partes.at(2);
        c.modal = true;
    } else if (partes.size() == 2) {
        c.nome = partes.at(0);
        c.id = partes.at(1).toUpper();
    } else {
        c.nome = nome;  // no id: a line of the batch
    }
    return c;
}

inline bool Abre(const QString &l) { return l.startsWith(QLatin1String("INCLUIR"), Qt::CaseInsensitive); }
inline bool Fecha(const QString &l) { return l.startsWith(QLatin1String("SALVAR"), Qt::CaseInsensitive); }
inline QString Grupo(const QString &comando)
{
    const int igual = comando.indexOf(QLatin1Char('='));
    if (igual >= 0)
        return comando.mid(igual + 1);  // "INCLUIRPARTE=DI"
    // 7 and 6 are the lengths of INCLUIR and SALVAR. A bare command gives an empty name, so a
    // plain SALVAR closes a plain INCLUIR.
    return comando.mid(Abre(comando) ? 7 : 6);  // "incluirComp", "salvarComp"
}

// Builds the tree of blocks with a stack of the open ones. The stack holds plain pointers; the
// blocks belong to their parent's list, and the root at the bottom is never popped.
inline std::unique_ptr<TBloco> LeBlocos(const QStringList &linhas, QStringList &erros)
{
    auto raiz = std::make_unique<TBloco>();
    std::vector<TBloco *> pilha{raiz.get()};
    for (const QString &bruta : linhas) {
        const QString l = bruta.trimmed();
        if (l.isEmpty())
            continue;
        // Commands are tested before fields, because one like "INCLUIRPARTE=DI" also contains "="
        // and would otherwise be read as a field.
        if (Abre(l)) {
            auto b = std::make_unique<TBloco>();
            b->comando = l;
            // Taken before the move on the next line, after which b is null.
            TBloco *p = b.get();
            pilha.back()->blocos.push_back(std::move(b));
            pilha.push_back(p);
        } else if (Fecha(l)) {
            // The names must agree, ignoring case. After a mismatch the open block stays open, so
            // the following fields still go into it.
            if (pilha.size() == 1 || Grupo(pilha.back()->comando).compare(Grupo(l), Qt::CaseInsensitive) != 0)
                erros << QStringLiteral("%1 closes a block it did not open").arg(l);
            else
                pilha.pop_back();
        } else if (l.contains(QLatin1Char('='))) {
            pilha.back()->campos.push_back(Campo(l));
        } else {
            erros << QStringLiteral("%1: neither field nor command").arg(l);
        }
    }
    // Names the innermost open block only, though others around it may be open too.
    if (pilha.size() > 1)
        erros << QStringLiteral("%1 never closed").arg(pilha.back()->comando);
    return raiz;
}

// ---- the layouts -----------------------------------------------------------------------------

// "X23" → ("X", 23).
inline QPair<QString, int> Id(const QString &id)
{
    // Whatever follows the digits is dropped: "E16A" gives E and 16, so a caller that cares about
    // the suffix has to look at the id itself. An id that does not fit comes back whole with -1,
    // which lies in none of the ranges.
    static const QRegularExpression re(QStringLiteral("^([A-Z]*)(\\d+)"));
    const auto m = re.match(id.toUpper());
    return m.hasMatch() ? qMakePair(m.captured(1), m.captured(2).toInt()) : qMakePair(id, -1);
}

inline QStringList GruposNFe(const TCampo &c)
{
    // The letters give the main group and number ranges add nested ones; achaCaminho then demands
    // them all. X23 yields transp and reboque, so transp/reboque/placa is kept and
    // transp/veicTransp/placa is dropped.
    const auto [letra, n] = Id(c.id);
    static const QMap<QString, QString> kLetra = {
        {"B", "ide"},   {"BA", "nfref"},   {"C", "emit"},   {"D", "avulsa"},     {"E", "dest"},        {"F", "retirada"},
        {"G", "entrega"}, {"GA", "autxml"}, {"I", "prod"},  {"LA", "comb"},      {"M", "imposto"},     {"N", "icms"},
        {"NA", "icmsufdest"}, {"O", "ipi"}, {"P", "ii"},    {"Q", "pis"},        {"R", "pisst"},       {"S", "cofins"},
        {"T", "cofinsst"}, {"U", "issqn"}, {"UA", "impostodevol"}, {"W", "total"}, {"X", "transp"},    {"Y", "cobr"},
        {"YA", "pag"},  {"YB", "infintermed"}, {"Z", "infadic"}, {"ZA", "exporta"}, {"ZB", "compra"}, {"ZC", "cana"},
        {"ZD", "infresptec"}};
    QStringList g;
    if (kLetra.contains(letra))
        g << kLetra.value(letra);
    auto faixa = [&](const char *l, int de, int ate, const char *grupo) {
        if (letra == QLatin1String(l) && n >= de && n <= ate)
            g << QString::fromLatin1(grupo);
    };
    const bool sufixo = !c.id.isEmpty() && c.id.back().isLetter();  // "E16A": after E16, not in it
    if (!sufixo) {
        faixa("C", 6, 16, "enderemit");
        faixa("E", 6, 16, "enderdest");
    }
    // From here on a suffix makes no difference: an id like X25A counts as 25 and falls in the
    // same range as X25.
    faixa("BA", 3, 9, "refnf");
    faixa("BA", 10, 18, "refnfp");
    faixa("BA", 20, 23, "refecf");
    faixa("Z", 4, 6, "obscont");
    faixa("Z", 7, 9, "obsfisco");
    faixa("W", 3, 16, "icmstot");
    faixa("W", 18, 22, "issqntot");
    faixa("W", 24, 31, "rettrib");
    faixa("X", 4, 10, "transporta");
    faixa("X", 12, 17, "rettransp");
    faixa("X", 19, 21, "veictransp");
    faixa("X", 23, 25, "reboque");
    faixa("X", 27, 32, "vol");
    faixa("X", 34, 34, "lacres");
    faixa("Y", 3, 6, "fat");
    faixa("Y", 8, 10, "dup");
    faixa("YA", 4, 8, "card");
    faixa("I", 19, 24, "di");
    faixa("I", 26, 29, "adi");
    faixa("I", 51, 51, "detexport");
    faixa("I", 53, 55, "exportind");
    return g;
}

// The tax situation chooses the group of ICMS, IPI, PIS and COFINS of an item.
inline QSet<QString> RamosNFe(const TBloco &b)
{
    // One set for all the taxes of the block: N12 = 20 with Q06 = 01 gives icms20 and pisaliq. The
    // names are in lower case because achaCaminho compares them with lower-case element names.
    QSet<QString> r;
    for (const TCampo &c : b.campos) {
        const QString v = c.valor.trimmed();
        if (c.id == QLatin1String("N12")) {
            static const QMap<QString, QString> k = {{"00", "icms00"}, {"10", "icms10"}, {"20", "icms20"}, {"30", "icms30"},
                                                     {"40", "icms40"}, {"41", "icms40"}, {"50", "icms40"}, {"51", "icms51"},
                                                     {"60", "icms60"}, {"70", "icms70"}, {"90", "icms90"}};
            // An unknown code must not leave the set empty, since that would skip the branch
            // check. "?" matches no element, so the fields that depend on the code are reported.
            r << k.value(v, QStringLiteral("?"));
        } else if (c.id == QLatin1String("N12A")) {
            static const QMap<QString, QString> k = {{"101", "icmssn101"}, {"102", "icmssn102"}, {"103", "icmssn102"},
                                                     {"300", "icmssn102"}, {"400", "icmssn102"}, {"201", "icmssn201"},
                                                     {"202", "icmssn202"}, {"203", "icmssn202"}, {"500", "icmssn500"},
                                                     {"900", "icmssn900"}};
            r << k.value(v, QStringLiteral("?"));
        } else if (c.id == QLatin1String("O09")) {
            // Four codes choose the taxed group and everything else the other one, so no IPI code
            // counts as unknown here.
            r << (QStringList{"00", "49", "50", "99"}.contains(v) ? QStringLiteral("ipitrib") : QStringLiteral("ipint"));
        } else if (c.id == QLatin1String("Q06") || c.id == QLatin1String("S06")) {
            // PIS and COFINS share one table and differ only in the prefix. A code outside 01 to
            // 09 goes to the last group: Q06 = 49 gives pisoutr.
            const QString p = c.id.startsWith(QLatin1Char('Q')) ? QStringLiteral("pis") : QStringLiteral("cofins");
            if (v == QLatin1String("01") || v == QLatin1String("02"))
                r << p + QStringLiteral("aliq");
            else if (v == QLatin1String("03"))
                r << p + QStringLiteral("qtde");
            else if (QStringList{"04", "05", "06", "07", "08", "09"}.contains(v))
                r << p + QStringLiteral("nt");
            else
                r << p + QStringLiteral("outr");
        }
    }
    return r;
}

inline QString GrupoBlocoNFe(const TBloco &b)
{
    // Upper case for the comparisons only; the original spelling is used when the name is passed
    // on unchanged.
    const QString c = b.comando.toUpper();
    if (c == QLatin1String("INCLUIR"))
        return QString();
    if (c == QLatin1String("INCLUIRITEM"))
        return QStringLiteral("det");
    // One command serves two groups, told apart by the fields: a Y id numbered up to 6 makes the
    // block the fat group, and a block without one is a dup.
    if (c == QLatin1String("INCLUIRCOBRANCA")) {
        for (const TCampo &f : b.campos)
            if (Id(f.id).first == QLatin1String("Y") && Id(f.id).second <= 6)
                return QStringLiteral("fat");
        return QStringLiteral("dup");
    }
    static const QMap<QString, QString> kParte = {{"NREF", "NFref"},         {"DI", "DI"},     {"ADI", "adi"},
                                                  {"DETEXPORT", "detExport"}, {"EXPORTIND", "exportInd"},
                                                  {"AUTXML", "autXML"},       {"YA", "detPag"}, {"YB", "infIntermed"},
                                                  {"OBSCONT", "obsCont"},     {"RASTRO", "rastro"}};
    // A name missing from the table is taken as the element's own name. Its case does not matter,
    // because Busca ignores case.
    return kParte.value(Grupo(c).toUpper(), Grupo(b.comando));
}

// The ids of this layout are plain numbers. One that is not becomes 0, which is in no range and so
// demands no group. The tests are independent, not alternatives: 105 yields both emit and
// enderemit, while 625 yields imp and icms90.
inline QStringList GruposCTe(const TCampo &c)
{
    const int n = c.id.toInt();
    auto em = [n](int de, int ate) { return n >= de && n <= ate; };
    QStringList g;
    if (em(4, 34) || em(57, 58) || em(602, 603) || em(672, 674) || n == 1406)
        g << QStringLiteral("ide");
    if (n == 36)
        g << QStringLiteral("toma3");
    if (em(38, 56))
        g << QStringLiteral("toma4");
    if (em(46, 55))
        g << QStringLiteral("endertoma");
    if (em(59, 93))
        g << QStringLiteral("compl");
    if (em(94, 110) || n == 1573)
        g << QStringLiteral("emit");
    if (em(100, 110))
        g << QStringLiteral("enderemit");
    if (em(111, 130) || n == 601)
        g << QStringLiteral("rem");
    if (em(119, 128))
        g << QStringLiteral("enderreme");
    if (em(164, 180) || n == 604)
        g << QStringLiteral("exped");
    if (em(171, 180))
        g << QStringLiteral("enderexped");
    if (em(181, 197))
        g << QStringLiteral("receb");
    if (em(188, 197))
        g << QStringLiteral("enderreceb");
    if (em(198, 215) || n == 608)
        g << QStringLiteral("dest");
    if (em(206, 215))
        g << QStringLiteral("enderdest");
    if (em(227, 232))
        g << QStringLiteral("vprest");
    if (em(233, 267) || em(609, 635) || em(675, 683) || n == 1409)
        g << QStringLiteral("imp");
    if (em(609, 612))
        g << QStringLiteral("icms00");
    if (em(613, 617))
        g << QStringLiteral("icms20");
    if (n == 618)
        g << QStringLiteral("icms45");
    if (em(619, 623))
        g << QStringLiteral("icms60");
    if (em(624, 629))
        g << QStringLiteral("icms90");
    if (em(630, 634))
        g << QStringLiteral("icmsoutrauf");
    if (n == 635 || n == 1409)
        g << QStringLiteral("icmssn");
    if (em(676, 683))
        g << QStringLiteral("icmsuffim");
    if (em(268, 276) || n == 671)
        g << QStringLiteral("infcarga");
    // The modal's root is itself called rodo, so fields placed in its tree meet this demand
    // through NomesAcima. This is how coloca()'s second attempt finds an unmarked modal field
    // there.
    if (em(303, 360) || em(1001, 1004))
        g << QStringLiteral("rodo");
    if (em(354, 355))
        g << QStringLiteral("moto");
    if (em(637, 640))
        g << QStringLiteral("fat");
    if (em(471, 476))
        g << QStringLiteral("infresptec");
    return g;
}

// Works like GruposCTe, but with two numberings: 28 means veictracao and prop with the modal's
// mark, and emit without it. That is why the mark has to be right before this is called.
inline QStringList GruposMDFe(const TCampo &c)
{
    const int n = c.id.toInt();
    auto em = [n](int de, int ate) { return n >= de && n <= ate; };
    QStringList g;
    if (c.modal) {
        if (n == 2)
            g << QStringLiteral("infantt");
        if (em(5, 9) || em(34, 36))
            g << QStringLiteral("veictracao");
        // Both names must lie on the path, so a prop or condutor outside veictracao does not
        // match.
        if (em(28, 33) || n == 11)
            g << QStringLiteral("veictracao") << QStringLiteral("prop");
        if (em(13, 14))
            g << QStringLiteral("veictracao") << QStringLiteral("condutor");
        if (n == 213)
            g << QStringLiteral("valeped");
        if (em(25, 27) || n == 71 || n == 212)
            g << QStringLiteral("disp");
        return g;
    }
    if (em(5, 19))
        g << QStringLiteral("ide");
    if (em(25, 40))
        g << QStringLiteral("emit");
    if (em(31, 40))
        g << QStringLiteral("enderemit");
    if (em(69, 76))
        g << QStringLiteral("tot");
    if (em(153, 159))
        g << QStringLiteral("seg");
    if (em(153, 154))
        g << QStringLiteral("infresp");
    if (em(155, 157))
        g << QStringLiteral("infseg");
    if (em(179, 184))
        g << QStringLiteral("infresptec");
    if (em(200, 207))
        g << QStringLiteral("prodpred");
    if (n == 204)
        g << QStringLiteral("inflocalcarrega");
    // The element names it is compared with are in lower case and the comparison is exact, so the
    // group must be lowered too.
    if (n == 207)
        g << QStringLiteral("infLocalDescarrega").toLower();
    return g;
}

// For CT-e and MDF-e a command mostly carries the element's own name, which is returned as it
// stands. The exceptions are the commands that open the document, which give an empty group.
inline QString GrupoBlocoDoc(const TBloco &b)
{
    const QString g = Grupo(b.comando);
    static const QStringList kDocumento = {"CTe", "enviCTe", "enviMDFe"};
    for (const QString &d : kDocumento)
        if (g.compare(d, Qt::CaseInsensitive) == 0)
            return QString();
    if (g.compare(QLatin1String("veic"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("veic");
    if (g.compare(QLatin1String("infCTeComp"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("infCteComp");
    return g;
}

// raiz is the file name of the main schema and raizNome the element it must declare. An empty
// modalXsd means the layout has no modal, and both Esquemas and ValidaTX2 test for that. ns is
// used for both trees.
struct TPacote {
    QString pasta, raiz, modalXsd, raizNome, ns;
};
inline TPacote Pacote(TLeiaute l)
{
    switch (l) {
    case TLeiaute::NFe400:
        return {QStringLiteral("nfe400"), QStringLiteral("nfe_v4.00.xsd"), QString(), QStringLiteral("NFe"),
                QStringLiteral("http://www.portalfiscal.inf.br/nfe")};
    case TLeiaute::CTe300:
        return {QStringLiteral("cte300"), QStringLiteral("cte_v3.00.xsd"), QStringLiteral("cteModalRodoviario_v3.00.xsd"),
                QStringLiteral("CTe"), QStringLiteral("http://www.portalfiscal.inf.br/cte")};
    case TLeiaute::CTe400:
        return {QStringLiteral("cte400"), QStringLiteral("cte_v4.00.xsd"), QStringLiteral("cteModalRodoviario_v4.00.xsd"),
                QStringLiteral("CTe"), QStringLiteral("http://www.portalfiscal.inf.br/cte")};
    case TLeiaute::MDFe300:
        return {QStringLiteral("mdfe300"), QStringLiteral("mdfe_v3.00.xsd"), QStringLiteral("mdfeModalRodoviario_v3.00.xsd"),
                QStringLiteral("MDFe"), QStringLiteral("http://www.portalfiscal.inf.br/mdfe")};
    }
    return {};
}

// The package in a temporary folder of its own, the signature made optional (the text is not
// signed yet: the service signs what it sends).
struct TEsquemas {
    // Removed from the disk together with this object, which the cache in Esquemas holds for the
    // whole run.
    QTemporaryDir pasta;
    std::unique_ptr<TModelo> modelo;
    // Null when a schema failed to compile, and modal also when the layout has none. Valida
    // reports a null schema as an error rather than skipping it.
    xmlSchemaPtr principal = nullptr, modal = nullptr;
};

// ctx must be the QStringList given when the callback was registered. The text is trimmed because
// libxml2 ends its messages with a line break.
inline void ColetaErro(void *ctx, const xmlError *e)
{
    auto *lista = static_cast<QStringList *>(ctx);
    *lista << QStringLiteral("schema: line %1: %2").arg(e->line).arg(QString::fromUtf8(e->message).trimmed());
}

// Returns null on failure, with the reasons added to erros; otherwise the caller owns the schema.
// The parser context is needed only while parsing and is freed in both cases.
inline xmlSchemaPtr Compila(const QString &arquivo, QStringList &erros)
{
    xmlSchemaParserCtxtPtr p = xmlSchemaNewParserCtxt(QFile::encodeName(arquivo).constData());
    xmlSchemaSetParserStructuredErrors(p, [](void *c, xmlErrorPtr e) { ColetaErro(c, e); }, &erros);
    xmlSchemaPtr s = xmlSchemaParse(p);
    xmlSchemaFreeParserCtxt(p);
    return s;
}

// Copying and compiling happen once per layout and the result is reused by later calls. The
// compiler's messages therefore reach only the caller that caused the work; later ones learn of a
// failure from the null schema in Valida.
inline TEsquemas &Esquemas(TLeiaute l, QStringList &erros)
{
    static std::map<TLeiaute, std::unique_ptr<TEsquemas>> cache;
    auto &e = cache[l];
    if (e)
        return *e;
    e = std::make_unique<TEsquemas>();
    const TPacote p = Pacote(l);
    const QDir origem(PastaEsquemas() + QLatin1Char('/') + p.pasta);
    QStringList arquivos;
    for (const QString &n : origem.entryList({QStringLiteral("*.xsd")}, QDir::Files)) {
        QFile f(origem.filePath(n));
        if (!f.open(QIODevice::ReadOnly))
            continue;
        QByteArray texto = f.readAll();
        // Replaces these exact bytes, so a declaration spelled differently passes unchanged. The
        // edit is made in the copy, and the installed schemas stay as they are.
        texto.replace("<xs:element ref=\"ds:Signature\"/>", "<xs:element ref=\"ds:Signature\" minOccurs=\"0\"/>");
        QFile copia(e->pasta.filePath(n));
        if (copia.open(QIODevice::WriteOnly))
            copia.write(texto);
        arquivos << copia.fileName();
    }
    // The model reads all the .xsd files of the package, so the modal's root is found in the same
    // model as the document's. The copies must be complete by now, because the compilation below
    // resolves relative includes inside the temporary folder; each file closes at the end of its
    // loop round.
    e->modelo = std::make_unique<TModelo>(arquivos);
    e->principal = Compila(e->pasta.filePath(p.raiz), erros);
    if (!p.modalXsd.isEmpty())
        e->modal = Compila(e->pasta.filePath(p.modalXsd), erros);
    return *e;
}

// Parses the XML and validates it, adding every finding to erros with nome in front, so that
// messages on the document and on the modal can be told apart.
inline void Valida(xmlSchemaPtr s, const QString &xml, const QString &nome, QStringList &erros)
{
    if (!s) {
        erros << QStringLiteral("%1: the schema did not compile").arg(nome);
        return;
    }
    const QByteArray dados = xml.toUtf8();
    xmlDocPtr doc = xmlReadMemory(dados.constData(), int(dados.size()), "tx2.xml", "UTF-8", XML_PARSE_NONET);
    if (!doc) {
        erros << QStringLiteral("%1: not well-formed").arg(nome);
        return;
    }
    // A list of its own, both to put the name before each message and to know afterwards whether
    // there were any.
    QStringList mensagens;
    xmlSchemaValidCtxtPtr v = xmlSchemaNewValidCtxt(s);
    xmlSchemaSetValidStructuredErrors(v, [](void *c, xmlErrorPtr e) { ColetaErro(c, e); }, &mensagens);
    const int r = xmlSchemaValidateDoc(v, doc);
    xmlSchemaFreeValidCtxt(v);
    xmlFreeDoc(doc);
    for (const QString &m : mensagens)
        erros << nome + QStringLiteral(" ") + m;
    // The return value is nonzero for an invalid document and for an internal failure. If no
    // message came with it, this line keeps the refusal from looking like a valid text.
    if (r != 0 && mensagens.isEmpty())
        erros << QStringLiteral("%1: refused by the schema").arg(nome);
}

}  // namespace detalhe

// The text (lines of one document) built into its XML and validated. A batch header ("NumLote",
// "Formato", "idLote") is left out; lines outside any block that carry no id are ignored.
inline TResultadoEsquema ValidaTX2(TLeiaute leiaute, const QStringList &linhas)
{
    using namespace detalhe;
    TResultadoEsquema r;
    // Comes first because the builder below takes its declarations from this model.
    TEsquemas &e = Esquemas(leiaute, r.erros);
    const TPacote p = Pacote(leiaute);
    TRegras regras;
    if (leiaute == TLeiaute::NFe400) {
        regras = {GruposNFe, RamosNFe, GrupoBlocoNFe};
    } else {
        regras.grupos = leiaute == TLeiaute::MDFe300 ? GruposMDFe : GruposCTe;
        // No branches are needed here: in CT-e the field number itself already names the ICMS
        // group, such as icms00 or icms90.
        regras.ramos = [](const TBloco &) { return QSet<QString>(); };
        regras.grupoDoBloco = GrupoBlocoDoc;
    }
    TConstrutor c(*e.modelo, p.raizNome, p.modalXsd.isEmpty() ? QString() : QStringLiteral("rodo"), regras);
    // Must precede documento(), which follows this pointer without a test.
    if (!c.m_raiz.decl) {
        r.erros << QStringLiteral("the schema has no element %1").arg(p.raizNome);
        return r;
    }
    const std::unique_ptr<TBloco> raiz = LeBlocos(linhas, r.erros);
    // Fields outside every block carry the batch's own lines only.
    for (const TCampo &f : raiz->campos)
        if (!f.id.isEmpty() && !f.linha.startsWith(QLatin1String("NumLote"), Qt::CaseInsensitive))
            r.erros << QStringLiteral("%1: outside every block").arg(f.linha);
    // The top blocks open the document (INCLUIR, incluirCTe, incluirenviMDFe) or one of its
    // groups, below the document's element.
    raiz->campos.clear();
    c.coloca(*raiz, c.documento());
    // Errors in building do not stop the run. The XML is still written and judged, so one report
    // shows both the misplaced fields and what the schema says of the rest.
    r.erros << c.erros;
    // The modal's version names its layout; the document's own part holds the modal's XML.
    if (c.m_modal.decl) {
        r.xmlModal.clear();
        // A modal in which nothing was placed is not written; xmlModal then stays empty, and the
        // modal is neither inserted nor validated.
        if (!c.m_modal.filhos.empty() || !c.m_modal.atributos.isEmpty())
            Escreve(c.m_modal, r.xmlModal, p.ns);
    }
    Escreve(c.m_raiz, r.xml, p.ns);
    if (!r.xmlModal.isEmpty()) {
        // The modal is joined as text just before the closing tag. That tag exists only if some
        // field of the document has created infModal; otherwise the modal stays out of the
        // document but is still validated alone below.
        const int i = r.xml.indexOf(QStringLiteral("</infModal>"));
        if (i >= 0)
            r.xml.insert(i, r.xmlModal);
    }
    Valida(e.principal, r.xml, p.raizNome, r.erros);
    if (!r.xmlModal.isEmpty())
        Valida(e.modal, r.xmlModal, QStringLiteral("rodo"), r.erros);
    return r;
}

// The layout a text names in its version line (the names in any case); none for a text without
// a version line or of another layout (NF-e 3.10, CT-e 2.00).
inline std::optional<TLeiaute> LeiauteDe(const QStringList &linhas)
{
    // The offsets 11 and 9 used below are the lengths of "VERSAO_A02=" and "VERSAO_2=", so mid()
    // starts at the value.
    const auto comeca = [](const QString &l, const char *nome) { return l.startsWith(QLatin1String(nome), Qt::CaseInsensitive); };
    for (const QString &l : linhas) {
        if (comeca(l, "VERSAO_A02="))
            return l.mid(11).trimmed() == QLatin1String("4.00") ? std::optional(TLeiaute::NFe400) : std::nullopt;
        // This line marks a CT-e or MDF-e, so the search for the NF-e version line ends here.
        if (comeca(l, "ID_3=CTe") || comeca(l, "ID_3=MDFe"))
            break;
    }
    bool mdfe = false;
    // The whole text is scanned before any version is read, because "3.00" is ambiguous: it means
    // MDFe300 if such a line exists anywhere and CTe300 otherwise. The version line may therefore
    // come before the ID line.
    for (const QString &l : linhas)
        mdfe = mdfe || comeca(l, "ID_3=MDFe");
    for (const QString &l : linhas)
        if (comeca(l, "VERSAO_2=")) {
            const QString v = l.mid(9).trimmed();
            if (mdfe)
                return v == QLatin1String("3.00") ? std::optional(TLeiaute::MDFe300) : std::nullopt;
            if (v == QLatin1String("3.00"))
                return TLeiaute::CTe300;
            if (v == QLatin1String("4.00"))
                return TLeiaute::CTe400;
            return std::nullopt;
        }
    return std::nullopt;
}

// The tax authority's validation rules of an NF-e 4.00 text (RegrasNFe.h, the same ones the
// local document service applies): a failure names each rule broken, its code and where.
inline void ConfereRegras(const QStringList &linhas)
{
    QStringList quebradas;
    // The arg() call with two values replaces both in a single pass, so a percent marker inside
    // motivo is not filled with detalhe.
    for (const edoc::regras::TRejeicao &r : edoc::regras::ConfereNFe(linhas))
        quebradas << QStringLiteral("%1 %2 (%3)").arg(r.codigo).arg(r.motivo, r.detalhe);
    // EXPECT_TRUE records the failure and carries on, so ConfereEsquema still runs the schema
    // check after a broken rule.
    EXPECT_TRUE(quebradas.isEmpty()) << "the authority's rules refuse the text:\n" << quebradas.join(QLatin1Char('\n')).toStdString();
}

// Every text a test writes is judged: a failure of the test names what the schema refuses and,
// for an NF-e, the authority's rules it breaks (ConfereRegras, also without the schemas). A
// text whose layout the check cannot name from its version line is refused as such, unless the
// caller says which layout it is (`leiaute`): nothing passes unchecked.
inline void ConfereEsquema(const QStringList &linhas, std::optional<TLeiaute> leiaute = std::nullopt)
{
    if (linhas.isEmpty()) {
        ADD_FAILURE() << "the schema check got an empty text";
        return;
    }
    // The caller's layout takes precedence, and the text is then not examined for one at all.
    const std::optional<TLeiaute> l = leiaute ? leiaute : LeiauteDe(linhas);
    if (l == TLeiaute::NFe400)
        ConfereRegras(linhas);
    // Comes before the test for an unnamed layout, so that failure appears only where the schemas
    // are installed.
    if (PastaEsquemas().isEmpty())
        return;
    if (!l) {
        ADD_FAILURE() << "the schema check cannot name the layout of the text (no version line of NF-e 4.00, CT-e 3.00/4.00 "
                         "or MDF-e 3.00); its first lines:\n"
                      << linhas.mid(0, 8).join(QLatin1Char('\n')).toStdString();
        // ADD_FAILURE does not leave the function, and the optional is dereferenced next.
        return;
    }
    const TResultadoEsquema r = ValidaTX2(*l, linhas);
    EXPECT_TRUE(r.erros.isEmpty()) << "the schema refuses the text:\n" << r.relatorio().toStdString();
}

}  // namespace edoc::teste
