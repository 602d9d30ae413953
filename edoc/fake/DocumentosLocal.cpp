#include "DocumentosLocal.h"

#include "DanfeLocal.h"
#include "DesenhoLocal.h"
#include "ServicoEDocLocal.h"
#include "TextoTx2.h"

#include <QBuffer>
#include <QGuiApplication>
#include <QHash>
#include <QPageLayout>
#include <QPageSize>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTimeZone>
#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <functional>
#include <vector>

namespace edoc::local {

namespace {

using namespace desenho;

// ---- the TX2 text of a CT-e or an MDF-e -----------------------------------------------------

// Its blocks as sent: the document's own ("incluirCTe" / "incluirenviMDFe") and the ones inside
// or after it ("incluirInfNFe" ... "salvarInfNFe"), each with its fields (the first of a name
// kept) and the blocks it holds.
struct TBloco {
    QString nome;  // in lower case, without "incluir"
    QHash<QString, QString> campos;
    std::vector<TBloco> filhos;

    QString v(const char *campo) const { return campos.value(QLatin1String(campo)).trimmed(); }
    // The blocks of a name, at any depth, in their order.
    void junta(const QString &n, std::vector<const TBloco *> &saida) const
    {
        for (const TBloco &f : filhos) {
            if (f.nome == n)
                saida.push_back(&f);
            f.junta(n, saida);
        }
    }
    std::vector<const TBloco *> todos(const char *n) const
    {
        std::vector<const TBloco *> r;
        junta(QLatin1String(n), r);
        return r;
    }
};

TBloco LeBlocos(const QString &texto)
{
    TBloco raiz;
    std::vector<TBloco *> pilha{&raiz};
    for (QString linha : texto.split(QRegularExpression(QStringLiteral("\r?\n")))) {
        linha = linha.trimmed();
        if (linha.isEmpty())
            continue;
        const int igual = linha.indexOf(QLatin1Char('='));
        if (igual < 0 && linha.startsWith(QLatin1String("incluir"), Qt::CaseInsensitive)) {
            TBloco novo;
            novo.nome = linha.mid(7).toLower();
            pilha.back()->filhos.push_back(std::move(novo));
            pilha.push_back(&pilha.back()->filhos.back());
            continue;
        }
        if (igual < 0 && linha.startsWith(QLatin1String("salvar"), Qt::CaseInsensitive)) {
            if (pilha.size() > 1)
                pilha.pop_back();
            continue;
        }
        if (igual > 0) {
            const QString nome = linha.left(igual).trimmed().toUpper();
            if (!pilha.back()->campos.contains(nome))
                pilha.back()->campos.insert(nome, linha.mid(igual + 1));
        }
    }
    return raiz;
}

// ---- writing the XML ------------------------------------------------------------------------

class TXml {
public:
    explicit TXml(QString *saida) : m_w(saida) {}
    QXmlStreamWriter &w() { return m_w; }
    void abre(const char *tag) { m_w.writeStartElement(QLatin1String(tag)); }
    void fecha() { m_w.writeEndElement(); }
    void campo(const char *tag, const QString &valor)
    {
        if (!valor.trimmed().isEmpty())
            m_w.writeTextElement(QLatin1String(tag), valor.trimmed());
    }
    // <tag> with the fields of `b` named by the pairs (tag, field), when one of them has a value.
    void grupo(const TBloco &b, const char *tag, std::initializer_list<std::pair<const char *, const char *>> campos)
    {
        bool algum = false;
        for (const auto &[t, n] : campos)
            algum = algum || !b.v(n).isEmpty();
        if (!algum)
            return;
        abre(tag);
        for (const auto &[t, n] : campos)
            campo(t, b.v(n));
        fecha();
    }
    void campos(const TBloco &b, std::initializer_list<std::pair<const char *, const char *>> campos)
    {
        for (const auto &[t, n] : campos)
            campo(t, b.v(n));
    }
    // The authority's protocol: its time on the authority's clock, with that clock's offset.
    void protocolo(const char *tag, const char *chaveTag, const TDocumentoEDoc &d, const QString &tpAmb)
    {
        QDateTime quando = QDateTime::fromString(d.dtAutorizacao, QStringLiteral("dd/MM/yyyy HH:mm:ss"));
        quando.setTimeZone(QTimeZone(kOffsetAutorizador));
        abre(tag);
        m_w.writeAttribute(QStringLiteral("versao"), QStringLiteral("3.00"));
        abre("infProt");
        campo("tpAmb", tpAmb);
        campo(chaveTag, d.chave);
        if (quando.isValid())
            campo("dhRecbto", quando.toString(Qt::ISODate));
        campo("nProt", d.protocolo);
        campo("cStat", d.cstat);
        campo("xMotivo", d.motivo);
        fecha();
        fecha();
    }

private:
    QXmlStreamWriter m_w;
};

// ---- the XML read back ------------------------------------------------------------------------

struct TNo {
    QString nome;
    QString texto;
    std::vector<TNo> filhos;

    const TNo *filho(QStringView n) const
    {
        for (const TNo &f : filhos)
            if (f.nome == n)
                return &f;
        return nullptr;
    }
    // The first node at `caminho` ("emit/enderEmit/xMun") below this one.
    const TNo *no(const QString &caminho) const
    {
        const TNo *atual = this;
        for (const QString &parte : caminho.split(QLatin1Char('/'))) {
            atual = atual->filho(parte);
            if (!atual)
                return nullptr;
        }
        return atual;
    }
    QString v(const QString &caminho) const
    {
        const TNo *n = no(caminho);
        return n ? n->texto.trimmed() : QString();
    }
    // Every node named `n` at any depth below this one, in document order.
    void todos(const QString &n, std::vector<const TNo *> &saida) const
    {
        for (const TNo &f : filhos) {
            if (f.nome == n)
                saida.push_back(&f);
            f.todos(n, saida);
        }
    }
    std::vector<const TNo *> todos(const char *n) const
    {
        std::vector<const TNo *> r;
        todos(QLatin1String(n), r);
        return r;
    }
};

bool LeArvore(const QString &xml, TNo &raiz, QString *erro)
{
    QXmlStreamReader r(xml);
    std::vector<TNo *> pilha{&raiz};
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement()) {
            TNo n;
            n.nome = r.name().toString();
            for (const QXmlStreamAttribute &a : r.attributes()) {
                TNo at;
                at.nome = QLatin1Char('@') + a.name().toString();
                at.texto = a.value().toString();
                n.filhos.push_back(std::move(at));
            }
            pilha.back()->filhos.push_back(std::move(n));
            pilha.push_back(&pilha.back()->filhos.back());
        } else if (r.isEndElement()) {
            if (pilha.size() > 1)
                pilha.pop_back();
        } else if (r.isCharacters() && !r.isWhitespace()) {
            pilha.back()->texto += r.text();
        }
    }
    if (r.hasError()) {
        if (erro)
            *erro = QStringLiteral("XML do documento inválido: ") + r.errorString();
        return false;
    }
    return true;
}

// The document's information node (infCte, infMDFe, infNFe, infCFe) and its key (the Id without
// its prefix, else the protocol's).
struct TDocumento {
    TNo arvore;
    const TNo *inf = nullptr;
    const TNo *protocolo = nullptr;
    QString chave;
};

bool LeDocumento(const QString &xml, const char *info, const char *prefixo, TDocumento &doc, QString *erro)
{
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        if (erro)
            *erro = QStringLiteral("Impressão indisponível: o serviço não tem como desenhar o documento");
        return false;
    }
    if (!LeArvore(xml, doc.arvore, erro))
        return false;
    const std::vector<const TNo *> infs = doc.arvore.todos(info);
    if (infs.empty()) {
        if (erro)
            *erro = QStringLiteral("XML sem %1").arg(QLatin1String(info));
        return false;
    }
    doc.inf = infs.front();
    const std::vector<const TNo *> prot = doc.arvore.todos("infProt");
    doc.protocolo = prot.empty() ? nullptr : prot.front();
    doc.chave = doc.inf->v(QStringLiteral("@Id")).remove(QLatin1String(prefixo));
    if (doc.chave.isEmpty() && doc.protocolo)
        for (const char *c : {"chCTe", "chMDFe", "chNFe"})
            if (doc.chave.isEmpty())
                doc.chave = doc.protocolo->v(QLatin1String(c));
    return true;
}

// ---- one page of A4, or a roll of 80 mm -------------------------------------------------------

class TPagina {
public:
    TPagina(double larguraMm, double alturaMm, const QString &titulo)
        : m_saida(&m_pdf), m_escritor((m_saida.open(QIODevice::WriteOnly), &m_saida))
    {
        m_escritor.setPageLayout(QPageLayout(QPageSize(QSizeF(larguraMm, alturaMm), QPageSize::Millimeter), QPageLayout::Portrait,
                                             QMarginsF(0, 0, 0, 0)));
        m_escritor.setResolution(300);
        m_escritor.setTitle(titulo);
        m_escritor.setCreator(QStringLiteral("Manager eDoc local"));
        m_p.begin(&m_escritor);
    }
    TDesenho desenho() { return TDesenho(m_p, 300 / 25.4); }
    QByteArray fim()
    {
        m_p.end();
        return m_pdf;
    }

private:
    QByteArray m_pdf;
    QBuffer m_saida;
    QPdfWriter m_escritor;
    QPainter m_p;
};

constexpr double kX = 7, kW = 196;

QString Documento(const TNo *parte)
{
    if (!parte)
        return {};
    const QString cnpj = parte->v(QStringLiteral("CNPJ"));
    return Cnpj(cnpj.isEmpty() ? parte->v(QStringLiteral("CPF")) : cnpj);
}

// The header of a transport document (DACTE, DAMDFE): the issuer, the document's own box, the
// key with its Code 128 and the authorisation protocol. Returns the height it took.
double CabecalhoTransporte(TDesenho &d, const TDocumento &doc, const QString &sigla, const QString &nome, const QString &modelo,
                           const QString &serie, const QString &numero, const QString &dhEmi, const QString &consulta, QString *erro,
                           bool *ok)
{
    const TNo *emitente = doc.inf->no(QStringLiteral("emit"));
    const auto e = [emitente](const char *c) { return emitente ? emitente->v(QLatin1String(c)) : QString(); };
    double y = 6;
    const double h = 30;
    d.caixa(kX, y, 80, h);
    d.texto(kX, y + 1, 80, 7, e("xNome"), Qt::AlignCenter, 9, true);
    d.texto(kX, y + 9, 80, 4, e("enderEmit/xLgr") + QStringLiteral(", ") + e("enderEmit/nro") + QStringLiteral(" - ") + e("enderEmit/xBairro"),
            Qt::AlignCenter, 7);
    d.texto(kX, y + 13, 80, 4, e("enderEmit/xMun") + QStringLiteral(" - ") + e("enderEmit/UF") + QStringLiteral(" - CEP ")
                                   + Cep(e("enderEmit/CEP")),
            Qt::AlignCenter, 7);
    d.texto(kX, y + 17, 80, 4, QStringLiteral("CNPJ: ") + Cnpj(e("CNPJ")) + QStringLiteral("  IE: ") + e("IE"), Qt::AlignCenter, 7);
    d.texto(kX, y + 21, 80, 4, QStringLiteral("Fone: ") + e("enderEmit/fone"), Qt::AlignCenter, 7);

    d.caixa(kX + 80, y, 34, h);
    d.texto(kX + 80, y + 1, 34, 6, sigla, Qt::AlignCenter, 12, true);
    d.paragrafo(kX + 80, y + 7, 34, 7, nome, 5.5);
    d.texto(kX + 80, y + 15, 34, 3.5, QStringLiteral("MODELO ") + modelo, Qt::AlignCenter, 7);
    d.texto(kX + 80, y + 18.5, 34, 3.5, QStringLiteral("SÉRIE ") + serie + QStringLiteral("  Nº ") + numero, Qt::AlignCenter, 7, true);
    d.texto(kX + 80, y + 22, 34, 3.5, QStringLiteral("EMISSÃO ") + Data(dhEmi) + QLatin1Char(' ') + Hora(dhEmi), Qt::AlignCenter, 6);
    d.texto(kX + 80, y + 25.5, 34, 3.5, QStringLiteral("FOLHA 1/1"), Qt::AlignCenter, 6);

    const double xc = kX + 114, wc = kW - 114;
    d.caixa(xc, y, wc, 13);
    if (!d.codigoBarras(doc.chave, xc + 4, y + 1.5, wc - 8, 10, erro))
        *ok = false;
    d.campo(xc, y + 13, wc, 8, QStringLiteral("CHAVE DE ACESSO"), ChaveAgrupada(doc.chave), Qt::AlignCenter, 8);
    d.caixa(xc, y + 21, wc, h - 21);
    d.paragrafo(xc, y + 22, wc, h - 22, consulta, 6.5);
    y += h;
    const QString dh = doc.protocolo ? doc.protocolo->v(QStringLiteral("dhRecbto")) : QString();
    d.campo(kX, y, kW, 7, QStringLiteral("PROTOCOLO DE AUTORIZAÇÃO DE USO"),
            (doc.protocolo ? doc.protocolo->v(QStringLiteral("nProt")) : QString())
                + (dh.isEmpty() ? QString() : QStringLiteral(" - ") + Data(dh) + QLatin1Char(' ') + Hora(dh)),
            Qt::AlignCenter);
    return y + 8;
}

// A party of a transport document: name, document, registration, address, town and state.
double Parte(TDesenho &d, double x, double y, double w, const QString &titulo, const TNo *parte, const char *endereco)
{
    const auto v = [parte](const QString &c) { return parte ? parte->v(c) : QString(); };
    const QString e = QLatin1String(endereco) + QLatin1Char('/');
    d.caixa(x, y, w, 19);
    d.texto(x, y + 0.2, w, 3, titulo, Qt::AlignLeft | Qt::AlignTop, 6, true);
    d.texto(x, y + 3.2, w, 3.6, v(QStringLiteral("xNome")), Qt::AlignLeft | Qt::AlignVCenter, 7, true);
    d.texto(x, y + 6.8, w, 3.6, v(e + QStringLiteral("xLgr")) + QStringLiteral(", ") + v(e + QStringLiteral("nro")) + QStringLiteral(" - ")
                                    + v(e + QStringLiteral("xBairro")),
            Qt::AlignLeft | Qt::AlignVCenter, 6.5);
    d.texto(x, y + 10.4, w, 3.6, v(e + QStringLiteral("xMun")) + QStringLiteral(" - ") + v(e + QStringLiteral("UF")) + QStringLiteral("  CEP ")
                                     + Cep(v(e + QStringLiteral("CEP"))),
            Qt::AlignLeft | Qt::AlignVCenter, 6.5);
    d.texto(x, y + 14, w, 3.6, QStringLiteral("CNPJ/CPF: ") + Documento(parte) + QStringLiteral("  IE: ") + v(QStringLiteral("IE")),
            Qt::AlignLeft | Qt::AlignVCenter, 6.5);
    return y + 19;
}

}  // namespace

// ---- the CT-e -------------------------------------------------------------------------------

QString XmlCTeProc(const TDocumentoEDoc &d)
{
    const TBloco raiz = LeBlocos(d.texto);
    const TBloco *cte = nullptr;
    for (const TBloco &b : raiz.filhos)
        if (b.nome == QLatin1String("cte"))
            cte = &b;
    const TBloco vazio;
    const TBloco &c = cte ? *cte : vazio;
    const QString versao = c.v("VERSAO_2").isEmpty() ? QStringLiteral("3.00") : c.v("VERSAO_2");
    QString xml;
    TXml x(&xml);
    QXmlStreamWriter &w = x.w();
    x.abre("cteProc");
    w.writeAttribute(QStringLiteral("versao"), versao);
    w.writeDefaultNamespace(QStringLiteral("http://www.portalfiscal.inf.br/cte"));
    x.abre("CTe");
    x.abre("infCte");
    w.writeAttribute(QStringLiteral("Id"), QStringLiteral("CTe") + d.chave);
    w.writeAttribute(QStringLiteral("versao"), versao);
    x.abre("ide");
    x.campos(c, {{"cUF", "CUF_5"},         {"cCT", "CCT_6"},         {"CFOP", "CFOP_7"},        {"natOp", "NATOP_8"},
                 {"mod", "MOD_10"},        {"serie", "SERIE_11"},    {"nCT", "NCT_12"},         {"dhEmi", "DHEMI_13"},
                 {"tpImp", "TPIMP_14"},    {"tpEmis", "TPEMIS_15"},  {"cDV", "CDV_16"},         {"tpAmb", "TPAMB_17"},
                 {"tpCTe", "TPCTE_18"},    {"procEmi", "PROCEMI_19"}, {"verProc", "VERPROC_20"}, {"cMunEnv", "CMUNENV_672"},
                 {"xMunEnv", "XMUNENV_673"}, {"UFEnv", "UFENV_674"}, {"modal", "MODAL_25"},     {"tpServ", "TPSERV_26"},
                 {"cMunIni", "CMUNINI_27"}, {"xMunIni", "XMUNINI_28"}, {"UFIni", "UFINI_29"},   {"cMunFim", "CMUNFIM_30"},
                 {"xMunFim", "XMUNFIM_31"}, {"UFFim", "UFFIM_32"},   {"retira", "RETIRA_33"},   {"indIEToma", "INDIETOMA_1406"}});
    x.grupo(c, "toma3", {{"toma", "TOMA_36"}});
    x.fecha();
    x.grupo(c, "compl", {{"xObs", "XOBS_87"}});
    x.abre("emit");
    x.campos(c, {{"CNPJ", "CNPJ_95"}, {"IE", "IE_96"}, {"xNome", "XNOME_97"}, {"xFant", "XFANT_98"}});
    x.grupo(c, "enderEmit",
            {{"xLgr", "XLGR_100"}, {"nro", "NRO_101"}, {"xBairro", "XBAIRRO_103"}, {"cMun", "CMUN_104"}, {"xMun", "XMUN_105"},
             {"CEP", "CEP_106"}, {"UF", "UF_107"}, {"fone", "FONE_110"}});
    x.fecha();
    x.abre("rem");
    x.campos(c, {{"CNPJ", "CNPJ_112"}, {"IE", "IE_114"}, {"xNome", "XNOME_115"}, {"xFant", "XFANT_116"}, {"fone", "FONE_117"}});
    x.grupo(c, "enderReme",
            {{"xLgr", "XLGR_119"}, {"nro", "NRO_120"}, {"xBairro", "XBAIRRO_122"}, {"cMun", "CMUN_123"}, {"xMun", "XMUN_124"},
             {"CEP", "CEP_125"}, {"UF", "UF_126"}, {"cPais", "CPAIS_127"}, {"xPais", "XPAIS_128"}});
    x.fecha();
    x.abre("dest");
    x.campos(c, {{"CNPJ", "CNPJ_199"}, {"IE", "IE_201"}, {"xNome", "XNOME_202"}});
    x.grupo(c, "enderDest",
            {{"xLgr", "XLGR_206"}, {"nro", "NRO_207"}, {"xBairro", "XBAIRRO_209"}, {"cMun", "CMUN_210"}, {"xMun", "XMUN_211"},
             {"CEP", "CEP_212"}, {"UF", "UF_213"}, {"cPais", "CPAIS_214"}, {"xPais", "XPAIS_215"}});
    x.campo("email", c.v("EMAIL_608"));
    x.fecha();
    x.abre("vPrest");
    x.campos(c, {{"vTPrest", "VTPREST_228"}, {"vRec", "VREC_229"}});
    for (const TBloco *comp : raiz.todos("comp"))
        x.grupo(*comp, "Comp", {{"xNome", "XNOME_231"}, {"vComp", "VCOMP_232"}});
    x.fecha();
    x.abre("imp");
    x.abre("ICMS");
    // The CT-e's ICMS group by its situation: 00, 20, 45 (40, 41 and 51), 60, 90.
    const QString cst = c.v("CST_609");
    const char *grupoIcms = cst == QLatin1String("20")                                    ? "ICMS20"
                            : QStringList{QStringLiteral("40"), QStringLiteral("41"), QStringLiteral("51")}.contains(cst) ? "ICMS45"
                            : cst == QLatin1String("60")                                  ? "ICMS60"
                            : cst == QLatin1String("90")                                  ? "ICMS90"
                                                                                          : "ICMS00";
    x.grupo(c, grupoIcms, {{"CST", "CST_609"}, {"vBC", "VBC_610"}, {"pICMS", "PICMS_611"}, {"vICMS", "VICMS_612"}});
    x.fecha();
    x.fecha();
    x.abre("infCTeNorm");
    x.abre("infCarga");
    x.campos(c, {{"vCarga", "VCARGA_671"}, {"proPred", "PROPRED_271"}});
    for (const TBloco *q : raiz.todos("infq"))
        x.grupo(*q, "infQ", {{"cUnid", "CUNID_274"}, {"tpMed", "TPMED_275"}, {"qCarga", "QCARGA_276"}});
    x.fecha();
    const std::vector<const TBloco *> notas = raiz.todos("infnfe");
    if (!notas.empty()) {
        x.abre("infDoc");
        for (const TBloco *n : notas)
            x.grupo(*n, "infNFe", {{"chave", "CHAVE_156"}});
        x.fecha();
    }
    x.fecha();  // infCTeNorm
    x.fecha();  // infCte
    x.fecha();  // CTe
    x.protocolo("protCTe", "chCTe", d, c.v("TPAMB_17"));
    x.fecha();  // cteProc
    return xml;
}

QByteArray DactePdf(const QString &xml, QString *erro)
{
    TDocumento doc;
    if (!LeDocumento(xml, "infCte", "CTe", doc, erro))
        return {};
    const TNo &i = *doc.inf;
    TPagina pagina(210, 297, QStringLiteral("DACTE ") + doc.chave);
    TDesenho d = pagina.desenho();
    bool ok = true;
    QString erroBarras;
    double y = CabecalhoTransporte(d, doc, QStringLiteral("DACTE"), QStringLiteral("Documento Auxiliar do Conhecimento de Transporte Eletrônico"),
                                   i.v(QStringLiteral("ide/mod")), i.v(QStringLiteral("ide/serie")), i.v(QStringLiteral("ide/nCT")),
                                   i.v(QStringLiteral("ide/dhEmi")),
                                   QStringLiteral("Consulta de autenticidade no portal nacional do CT-e www.cte.fazenda.gov.br/portal ou no "
                                                  "site da Sefaz Autorizadora"),
                                   &erroBarras, &ok);
    static const QHash<QString, QString> tipos = {{QStringLiteral("0"), QStringLiteral("0 - Normal")},
                                                  {QStringLiteral("1"), QStringLiteral("1 - Complementar")},
                                                  {QStringLiteral("3"), QStringLiteral("3 - Substituto")}};
    static const QHash<QString, QString> servicos = {{QStringLiteral("0"), QStringLiteral("0 - Normal")},
                                                     {QStringLiteral("1"), QStringLiteral("1 - Subcontratação")},
                                                     {QStringLiteral("2"), QStringLiteral("2 - Redespacho")},
                                                     {QStringLiteral("3"), QStringLiteral("3 - Redespacho Intermediário")},
                                                     {QStringLiteral("4"), QStringLiteral("4 - Serviço Vinculado a Multimodal")}};
    const QString tpCTe = i.v(QStringLiteral("ide/tpCTe")), tpServ = i.v(QStringLiteral("ide/tpServ"));
    d.campo(kX, y, 30, 7, QStringLiteral("TIPO DO CT-E"), tipos.value(tpCTe, tpCTe));
    d.campo(kX + 30, y, 40, 7, QStringLiteral("TIPO DO SERVIÇO"), servicos.value(tpServ, tpServ));
    d.campo(kX + 70, y, kW - 70, 7, QStringLiteral("CFOP - NATUREZA DA PRESTAÇÃO"),
            i.v(QStringLiteral("ide/CFOP")) + QStringLiteral(" - ") + i.v(QStringLiteral("ide/natOp")));
    y += 7;
    d.campo(kX, y, kW / 2, 7, QStringLiteral("INÍCIO DA PRESTAÇÃO"),
            i.v(QStringLiteral("ide/xMunIni")) + QStringLiteral(" - ") + i.v(QStringLiteral("ide/UFIni")));
    d.campo(kX + kW / 2, y, kW / 2, 7, QStringLiteral("TÉRMINO DA PRESTAÇÃO"),
            i.v(QStringLiteral("ide/xMunFim")) + QStringLiteral(" - ") + i.v(QStringLiteral("ide/UFFim")));
    y += 8;

    // Parties: sender and recipient side by side, the taker under them.
    Parte(d, kX, y, kW / 2, QStringLiteral("REMETENTE"), i.no(QStringLiteral("rem")), "enderReme");
    y = Parte(d, kX + kW / 2, y, kW / 2, QStringLiteral("DESTINATÁRIO"), i.no(QStringLiteral("dest")), "enderDest");
    static const char *const tomadores[] = {"rem", "exped", "receb", "dest"};
    static const char *const enderecos[] = {"enderReme", "enderExped", "enderReceb", "enderDest"};
    const int toma = i.v(QStringLiteral("ide/toma3/toma")).toInt();
    if (toma >= 0 && toma <= 3 && !i.v(QStringLiteral("ide/toma3/toma")).isEmpty())
        y = Parte(d, kX, y, kW, QStringLiteral("TOMADOR DO SERVIÇO"), i.no(QLatin1String(tomadores[toma])), enderecos[toma]);
    y += 1;

    // Cargo.
    d.campo(kX, y, 90, 7, QStringLiteral("PRODUTO PREDOMINANTE"), i.v(QStringLiteral("infCTeNorm/infCarga/proPred")));
    d.campo(kX + 90, y, 36, 7, QStringLiteral("VALOR TOTAL DA CARGA"), Numero(i.v(QStringLiteral("infCTeNorm/infCarga/vCarga"))),
            Qt::AlignRight | Qt::AlignVCenter);
    QStringList quantidades;
    for (const TNo *q : i.todos("infQ"))
        quantidades << q->v(QStringLiteral("tpMed")) + QStringLiteral(": ") + Numero(q->v(QStringLiteral("qCarga")), 4);
    d.campo(kX + 126, y, kW - 126, 7, QStringLiteral("QUANTIDADES DA CARGA"), quantidades.join(QStringLiteral("  ")));
    y += 8;

    // The service's components and totals.
    d.tituloBloco(kX, y, QStringLiteral("COMPONENTES DO VALOR DA PRESTAÇÃO DO SERVIÇO"));
    y += 3.2;
    const std::vector<const TNo *> comps = i.todos("Comp");
    const double wComp = kW / 4;
    int k = 0;
    for (const TNo *comp : comps) {
        d.campo(kX + (k % 4) * wComp, y + (k / 4) * 7, wComp, 7, comp->v(QStringLiteral("xNome")), Numero(comp->v(QStringLiteral("vComp"))),
                Qt::AlignRight | Qt::AlignVCenter);
        ++k;
    }
    y += ((k + 3) / 4) * 7;
    d.campo(kX, y, kW / 2, 7, QStringLiteral("VALOR TOTAL DO SERVIÇO"), Numero(i.v(QStringLiteral("vPrest/vTPrest"))),
            Qt::AlignRight | Qt::AlignVCenter);
    d.campo(kX + kW / 2, y, kW / 2, 7, QStringLiteral("VALOR A RECEBER"), Numero(i.v(QStringLiteral("vPrest/vRec"))),
            Qt::AlignRight | Qt::AlignVCenter);
    y += 8;

    // ICMS.
    const TNo *icms = i.no(QStringLiteral("imp/ICMS"));
    const TNo *grupo = icms && !icms->filhos.empty() ? &icms->filhos.front() : nullptr;
    const auto g = [grupo](const char *c) { return grupo ? grupo->v(QLatin1String(c)) : QString(); };
    d.tituloBloco(kX, y, QStringLiteral("INFORMAÇÕES RELATIVAS AO IMPOSTO"));
    y += 3.2;
    d.campo(kX, y, 70, 7, QStringLiteral("SITUAÇÃO TRIBUTÁRIA"), g("CST"));
    d.campo(kX + 70, y, 42, 7, QStringLiteral("BASE DE CÁLCULO"), Numero(g("vBC")), Qt::AlignRight | Qt::AlignVCenter);
    d.campo(kX + 112, y, 42, 7, QStringLiteral("ALÍQ. ICMS"), Numero(g("pICMS")), Qt::AlignRight | Qt::AlignVCenter);
    d.campo(kX + 154, y, kW - 154, 7, QStringLiteral("VALOR DO ICMS"), Numero(g("vICMS")), Qt::AlignRight | Qt::AlignVCenter);
    y += 8;

    // The documents carried.
    d.tituloBloco(kX, y, QStringLiteral("DOCUMENTOS ORIGINÁRIOS"));
    y += 3.2;
    const std::vector<const TNo *> docs = i.todos("infNFe");
    k = 0;
    for (const TNo *n : docs) {
        d.campo(kX + (k % 2) * (kW / 2), y + (k / 2) * 7, kW / 2, 7, QStringLiteral("NF-E - CHAVE DE ACESSO"),
                ChaveAgrupada(n->v(QStringLiteral("chave"))));
        ++k;
    }
    y += qMax(1, (k + 1) / 2) * 7 + 1;

    // Observations.
    d.tituloBloco(kX, y, QStringLiteral("OBSERVAÇÕES"));
    y += 3.2;
    d.caixa(kX, y, kW, 20);
    QString obs = i.v(QStringLiteral("compl/xObs"));
    if (i.v(QStringLiteral("ide/tpAmb")) == QLatin1String("2"))
        obs.prepend(QStringLiteral("CT-e emitido em ambiente de homologação - SEM VALOR FISCAL. "));
    d.paragrafo(kX, y + 1, kW, 18, obs);
    const QByteArray pdf = pagina.fim();
    if (!ok) {
        if (erro)
            *erro = erroBarras;
        return {};
    }
    return pdf;
}

// ---- the MDF-e ------------------------------------------------------------------------------

QString XmlMDFeProc(const TDocumentoEDoc &d)
{
    const TBloco raiz = LeBlocos(d.texto);
    const TBloco *envio = nullptr;
    for (const TBloco &b : raiz.filhos)
        if (b.nome == QLatin1String("envimdfe"))
            envio = &b;
    const TBloco vazio;
    const TBloco &c = envio ? *envio : vazio;
    // The blocks after the document's own (municipalities, vehicles, drivers) follow it at the
    // top level of the text.
    const auto blocos = [&raiz](const char *n) { return raiz.todos(n); };
    const QString versao = c.v("VERSAO_2").isEmpty() ? QStringLiteral("3.00") : c.v("VERSAO_2");
    QString xml;
    TXml x(&xml);
    QXmlStreamWriter &w = x.w();
    x.abre("mdfeProc");
    w.writeAttribute(QStringLiteral("versao"), versao);
    w.writeDefaultNamespace(QStringLiteral("http://www.portalfiscal.inf.br/mdfe"));
    x.abre("MDFe");
    x.abre("infMDFe");
    w.writeAttribute(QStringLiteral("Id"), QStringLiteral("MDFe") + d.chave);
    w.writeAttribute(QStringLiteral("versao"), versao);
    x.abre("ide");
    x.campos(c, {{"cUF", "CUF_5"},     {"tpAmb", "TPAMB_6"},   {"tpEmit", "TPEMIT_7"},   {"mod", "MOD_8"},
                 {"serie", "SERIE_9"}, {"nMDF", "NMDF_10"},    {"cMDF", "CMDF_11"},      {"cDV", "CDV_12"},
                 {"modal", "MODAL_13"}, {"dhEmi", "DHEMI_14"}, {"tpEmis", "TPEMIS_15"},  {"procEmi", "PROCEMI_16"},
                 {"verProc", "VERPROC_17"}, {"UFIni", "UFINI_18"}, {"UFFim", "UFFIM_19"}});
    for (const TBloco *m : blocos("infmuncarrega"))
        x.grupo(*m, "infMunCarrega", {{"cMunCarrega", "CMUNCARREGA_21"}, {"xMunCarrega", "XMUNCARREGA_22"}});
    for (const TBloco *p : blocos("infpercurso"))
        x.grupo(*p, "infPercurso", {{"UFPer", "UFPER_24"}});
    x.fecha();
    x.abre("emit");
    x.campos(c, {{"CNPJ", "CNPJ_26"}, {"IE", "IE_27"}, {"xNome", "XNOME_28"}, {"xFant", "XFANT_29"}});
    x.grupo(c, "enderEmit",
            {{"xLgr", "XLGR_31"}, {"nro", "NRO_32"}, {"xBairro", "XBAIRRO_34"}, {"cMun", "CMUN_35"}, {"xMun", "XMUN_36"},
             {"CEP", "CEP_37"}, {"UF", "UF_38"}, {"fone", "FONE_39"}, {"email", "EMAIL_40"}});
    x.fecha();
    x.abre("infModal");
    w.writeAttribute(QStringLiteral("versaoModal"), c.v("VERSAOMODAL_42").isEmpty() ? versao : c.v("VERSAOMODAL_42"));
    x.abre("rodo");
    for (const TBloco *r : blocos("rodo")) {
        x.grupo(*r, "infANTT", {{"RNTRC", "RNTRC_RODO_2"}});
        x.abre("veicTracao");
        x.campos(*r, {{"cInt", "CINT_RODO_5"}, {"placa", "PLACA_RODO_6"}, {"tara", "TARA_RODO_7"}, {"capKG", "CAPKG_RODO_8"}});
        for (const TBloco *m : blocos("condutor"))
            x.grupo(*m, "condutor", {{"xNome", "XNOME_RODO_13"}, {"CPF", "CPF_RODO_14"}});
        x.campos(*r, {{"tpRod", "TPROD_RODO_34"}, {"tpCar", "TPCAR_RODO_35"}, {"UF", "UF_RODO_36"}});
        x.fecha();
    }
    for (const TBloco *r : blocos("veicreboque"))
        x.grupo(*r, "veicReboque",
                {{"cInt", "CINT_RODO_16"}, {"placa", "PLACA_RODO_17"}, {"tara", "TARA_RODO_18"}, {"capKG", "CAPKG_RODO_19"},
                 {"tpCar", "TPCAR_RODO_43"}, {"UF", "UF_RODO_44"}});
    x.fecha();  // rodo
    x.fecha();  // infModal
    x.abre("infDoc");
    for (const TBloco *m : blocos("infmundescarga")) {
        x.abre("infMunDescarga");
        x.campos(*m, {{"cMunDescarga", "CMUNDESCARGA_46"}, {"xMunDescarga", "XMUNDESCARGA_47"}});
        for (const TBloco *t : m->todos("infcte"))
            x.grupo(*t, "infCTe", {{"chCTe", "CHCTE_49"}});
        for (const TBloco *n : m->todos("infnfe"))
            x.grupo(*n, "infNFe", {{"chNFe", "CHNFE_58"}});
        x.fecha();
    }
    x.fecha();
    x.abre("tot");
    x.campos(c, {{"qCTe", "QCTE_69"}, {"qNFe", "QNFE_71"}, {"vCarga", "VCARGA_73"}, {"cUnid", "CUNID_74"}, {"qCarga", "QCARGA_75"}});
    x.fecha();
    for (const TBloco *l : blocos("lacres"))
        x.grupo(*l, "lacres", {{"nLacre", "NLACRE_77"}});
    x.grupo(c, "infAdic", {{"infAdFisco", "INFADFISCO_79"}, {"infCpl", "INFCPL_80"}});
    x.fecha();  // infMDFe
    x.fecha();  // MDFe
    x.protocolo("protMDFe", "chMDFe", d, c.v("TPAMB_6"));
    x.fecha();
    return xml;
}

QByteArray DamdfePdf(const QString &xml, QString *erro)
{
    TDocumento doc;
    if (!LeDocumento(xml, "infMDFe", "MDFe", doc, erro))
        return {};
    const TNo &i = *doc.inf;
    TPagina pagina(210, 297, QStringLiteral("DAMDFE ") + doc.chave);
    TDesenho d = pagina.desenho();
    bool ok = true;
    QString erroBarras;
    double y = CabecalhoTransporte(d, doc, QStringLiteral("DAMDFE"),
                                   QStringLiteral("Documento Auxiliar de Manifesto Eletrônico de Documentos Fiscais"),
                                   i.v(QStringLiteral("ide/mod")), i.v(QStringLiteral("ide/serie")), i.v(QStringLiteral("ide/nMDF")),
                                   i.v(QStringLiteral("ide/dhEmi")),
                                   QStringLiteral("Consulta de autenticidade no portal nacional do MDF-e "
                                                  "dfe-portal.svrs.rs.gov.br/MDFE/Consulta"),
                                   &erroBarras, &ok);
    static const QHash<QString, QString> modais = {{QStringLiteral("1"), QStringLiteral("RODOVIÁRIO")},
                                                   {QStringLiteral("2"), QStringLiteral("AÉREO")},
                                                   {QStringLiteral("3"), QStringLiteral("AQUAVIÁRIO")},
                                                   {QStringLiteral("4"), QStringLiteral("FERROVIÁRIO")}};
    QStringList carrega;
    for (const TNo *m : i.todos("infMunCarrega"))
        carrega << m->v(QStringLiteral("xMunCarrega"));
    d.campo(kX, y, 40, 7, QStringLiteral("MODAL"), modais.value(i.v(QStringLiteral("ide/modal")), i.v(QStringLiteral("ide/modal"))));
    d.campo(kX + 40, y, 30, 7, QStringLiteral("UF CARREGAMENTO"), i.v(QStringLiteral("ide/UFIni")), Qt::AlignCenter);
    d.campo(kX + 70, y, 30, 7, QStringLiteral("UF DESCARREGAMENTO"), i.v(QStringLiteral("ide/UFFim")), Qt::AlignCenter);
    d.campo(kX + 100, y, kW - 100, 7, QStringLiteral("MUNICÍPIOS DE CARREGAMENTO"), carrega.join(QStringLiteral(", ")));
    y += 7;
    const QString unidade = i.v(QStringLiteral("tot/cUnid")) == QLatin1String("02") ? QStringLiteral("TON") : QStringLiteral("KG");
    d.campo(kX, y, 40, 7, QStringLiteral("QTD. CT-E"), i.v(QStringLiteral("tot/qCTe")).isEmpty() ? QStringLiteral("0") : i.v(QStringLiteral("tot/qCTe")),
            Qt::AlignCenter);
    d.campo(kX + 40, y, 40, 7, QStringLiteral("QTD. NF-E"), i.v(QStringLiteral("tot/qNFe")).isEmpty() ? QStringLiteral("0") : i.v(QStringLiteral("tot/qNFe")),
            Qt::AlignCenter);
    d.campo(kX + 80, y, 58, 7, QStringLiteral("PESO TOTAL (") + unidade + QLatin1Char(')'), Numero(i.v(QStringLiteral("tot/qCarga")), 4),
            Qt::AlignRight | Qt::AlignVCenter);
    d.campo(kX + 138, y, kW - 138, 7, QStringLiteral("VALOR TOTAL DA CARGA"), Numero(i.v(QStringLiteral("tot/vCarga"))),
            Qt::AlignRight | Qt::AlignVCenter);
    y += 8;

    // Vehicles and drivers.
    d.tituloBloco(kX, y, QStringLiteral("MODAL RODOVIÁRIO DE CARGA"));
    y += 3.2;
    QStringList placas, rntrc;
    for (const char *v : {"veicTracao", "veicReboque"})
        for (const TNo *n : i.todos(v))
            placas << n->v(QStringLiteral("placa")) + QStringLiteral(" / ") + n->v(QStringLiteral("UF"));
    rntrc << i.v(QStringLiteral("infModal/rodo/infANTT/RNTRC"));
    QStringList condutores;
    for (const TNo *n : i.todos("condutor"))
        condutores << n->v(QStringLiteral("xNome")) + QStringLiteral(" - CPF ") + Cnpj(n->v(QStringLiteral("CPF")));
    d.campo(kX, y, 70, 7, QStringLiteral("VEÍCULOS (PLACA / UF)"), placas.join(QStringLiteral("  ")));
    d.campo(kX + 70, y, 30, 7, QStringLiteral("RNTRC"), rntrc.join(QStringLiteral(" ")));
    d.campo(kX + 100, y, kW - 100, 7, QStringLiteral("CONDUTORES"), condutores.join(QStringLiteral("; ")));
    y += 8;

    // The documents, by municipality of unloading.
    d.tituloBloco(kX, y, QStringLiteral("DOCUMENTOS VINCULADOS"));
    y += 3.2;
    for (const TNo *m : i.todos("infMunDescarga")) {
        std::vector<std::pair<QString, QString>> chaves;
        for (const TNo *t : m->todos("infCTe"))
            chaves.emplace_back(QStringLiteral("CT-E"), t->v(QStringLiteral("chCTe")));
        for (const TNo *n : m->todos("infNFe"))
            chaves.emplace_back(QStringLiteral("NF-E"), n->v(QStringLiteral("chNFe")));
        int k = 0;
        for (const auto &[tipo, chave] : chaves) {
            if (y > 270)
                break;  // the rest are in the XML
            d.campo(kX + (k % 2) * (kW / 2), y, kW / 2, 7, tipo + QStringLiteral(" - DESCARGA EM ") + m->v(QStringLiteral("xMunDescarga")),
                    ChaveAgrupada(chave));
            if (k % 2 == 1)
                y += 7;
            ++k;
        }
        if (k % 2 == 1)
            y += 7;
    }
    y += 1;
    d.tituloBloco(kX, y, QStringLiteral("OBSERVAÇÕES"));
    y += 3.2;
    d.caixa(kX, y, kW, qMin(20.0, 290 - y));
    QString obs = i.v(QStringLiteral("infAdic/infCpl"));
    if (i.v(QStringLiteral("ide/tpAmb")) == QLatin1String("2"))
        obs.prepend(QStringLiteral("MDF-e emitido em ambiente de homologação - SEM VALOR FISCAL. "));
    d.paragrafo(kX, y + 1, kW, qMin(18.0, 288 - y), obs);
    const QByteArray pdf = pagina.fim();
    if (!ok) {
        if (erro)
            *erro = erroBarras;
        return {};
    }
    return pdf;
}

// ---- the coupons' receipts ------------------------------------------------------------------

namespace {

// A receipt on an 80 mm roll: lines of text from the top, the key's bar code where it goes. The
// roll's length is worked out first, by running the same drawing on a page that does not print.
struct TLinhaCupom {
    QString texto;
    int alinha = Qt::AlignLeft;
    double pontos = 7;
    bool negrito = false;
    bool barras = false;  // the key's Code 128
    bool traco = false;   // a rule across the roll
    bool qr = false;      // the QR code of `texto`
};

constexpr double kLadoQr = 32;

constexpr double kLarguraCupom = 80, kMargemCupom = 4;

QByteArray Cupom(const QString &titulo, const QString &chave, const std::vector<TLinhaCupom> &linhas, QString *erro)
{
    double altura = 8;
    for (const TLinhaCupom &l : linhas)
        altura += l.qr ? kLadoQr + 2 : l.barras ? 13 : l.traco ? 2 : l.pontos * 0.5 + 1;
    TPagina pagina(kLarguraCupom, qMax(altura, 60.0), titulo);
    TDesenho d = pagina.desenho();
    const double w = kLarguraCupom - 2 * kMargemCupom;
    double y = 4;
    bool ok = true;
    QString erroBarras;
    for (const TLinhaCupom &l : linhas) {
        if (l.qr) {
            if (!d.codigoQr(l.texto, (kLarguraCupom - kLadoQr) / 2, y + 1, kLadoQr, &erroBarras))
                ok = false;
            y += kLadoQr + 2;
        } else if (l.barras) {
            if (!d.codigoBarras(chave, kMargemCupom, y + 1, w, 10, &erroBarras))
                ok = false;
            y += 13;
        } else if (l.traco) {
            d.linha(kMargemCupom, y + 1, kMargemCupom + w, y + 1);
            y += 2;
        } else {
            const double h = l.pontos * 0.5 + 1;
            d.texto(kMargemCupom, y, w, h, l.texto, l.alinha | Qt::AlignVCenter, l.pontos, l.negrito);
            y += h;
        }
    }
    const QByteArray pdf = pagina.fim();
    if (!ok) {
        if (erro)
            *erro = erroBarras;
        return {};
    }
    return pdf;
}

void Linha(std::vector<TLinhaCupom> &l, const QString &t, int alinha = Qt::AlignLeft, double pontos = 7, bool negrito = false)
{
    l.push_back({t, alinha, pontos, negrito, false, false});
}
void Traco(std::vector<TLinhaCupom> &l) { l.push_back({QString(), Qt::AlignLeft, 7, false, false, true}); }
void Barras(std::vector<TLinhaCupom> &l) { l.push_back({QString(), Qt::AlignLeft, 7, false, true, false}); }

// "Descrição ....... 1.234,56": a label and its value, the value at the right.
QString Par(const QString &rotulo, const QString &valor) { return rotulo + QStringLiteral("  ") + valor; }

}  // namespace

QByteArray DanfeNFCePdf(const QString &xml, QString *erro)
{
    TDocumento doc;
    if (!LeDocumento(xml, "infNFe", "NFe", doc, erro))
        return {};
    const TNo &i = *doc.inf;
    std::vector<TLinhaCupom> l;
    Linha(l, i.v(QStringLiteral("emit/xNome")), Qt::AlignHCenter, 8, true);
    Linha(l, QStringLiteral("CNPJ: ") + Cnpj(i.v(QStringLiteral("emit/CNPJ"))) + QStringLiteral("  IE: ") + i.v(QStringLiteral("emit/IE")),
          Qt::AlignHCenter, 6.5);
    Linha(l, i.v(QStringLiteral("emit/enderEmit/xLgr")) + QStringLiteral(", ") + i.v(QStringLiteral("emit/enderEmit/nro")) + QStringLiteral(" - ")
                 + i.v(QStringLiteral("emit/enderEmit/xMun")) + QStringLiteral(" - ") + i.v(QStringLiteral("emit/enderEmit/UF")),
          Qt::AlignHCenter, 6.5);
    Traco(l);
    Linha(l, QStringLiteral("DANFE NFC-e - Documento Auxiliar da Nota Fiscal de Consumidor Eletrônica"), Qt::AlignHCenter, 6, true);
    Traco(l);
    Linha(l, QStringLiteral("CÓDIGO  DESCRIÇÃO  QTDE  UN  VL. UNIT.  VL. TOTAL"), Qt::AlignLeft, 6, true);
    int quantidade = 0;
    for (const TNo *det : i.todos("det")) {
        ++quantidade;
        Linha(l, det->v(QStringLiteral("prod/cProd")) + QStringLiteral("  ") + det->v(QStringLiteral("prod/xProd")), Qt::AlignLeft, 6.5);
        Linha(l, Numero(det->v(QStringLiteral("prod/qCom")), 4) + QStringLiteral(" ") + det->v(QStringLiteral("prod/uCom")) + QStringLiteral(" x ")
                     + Numero(det->v(QStringLiteral("prod/vUnCom"))) + QStringLiteral(" = ") + Numero(det->v(QStringLiteral("prod/vProd"))),
              Qt::AlignRight, 6.5);
    }
    Traco(l);
    Linha(l, Par(QStringLiteral("QTD. TOTAL DE ITENS"), QString::number(quantidade)), Qt::AlignLeft, 7);
    Linha(l, Par(QStringLiteral("VALOR TOTAL R$"), Numero(i.v(QStringLiteral("total/ICMSTot/vProd")))), Qt::AlignLeft, 7);
    Linha(l, Par(QStringLiteral("DESCONTOS R$"), Numero(i.v(QStringLiteral("total/ICMSTot/vDesc")))), Qt::AlignLeft, 7);
    Linha(l, Par(QStringLiteral("VALOR A PAGAR R$"), Numero(i.v(QStringLiteral("total/ICMSTot/vNF")))), Qt::AlignLeft, 8, true);
    Linha(l, QStringLiteral("FORMA DE PAGAMENTO  VALOR PAGO R$"), Qt::AlignLeft, 6.5, true);
    static const QHash<QString, QString> formas = {
        {QStringLiteral("01"), QStringLiteral("Dinheiro")},          {QStringLiteral("02"), QStringLiteral("Cheque")},
        {QStringLiteral("03"), QStringLiteral("Cartão de Crédito")}, {QStringLiteral("04"), QStringLiteral("Cartão de Débito")},
        {QStringLiteral("05"), QStringLiteral("Crédito Loja")},      {QStringLiteral("10"), QStringLiteral("Vale Alimentação")},
        {QStringLiteral("11"), QStringLiteral("Vale Refeição")},     {QStringLiteral("15"), QStringLiteral("Boleto Bancário")},
        {QStringLiteral("17"), QStringLiteral("PIX")},               {QStringLiteral("99"), QStringLiteral("Outros")}};
    for (const TNo *p : i.todos("detPag")) {
        const QString t = p->v(QStringLiteral("tPag"));
        Linha(l, Par(formas.value(t, t), Numero(p->v(QStringLiteral("vPag")))), Qt::AlignLeft, 6.5);
    }
    if (!i.v(QStringLiteral("pag/vTroco")).isEmpty())
        Linha(l, Par(QStringLiteral("TROCO R$"), Numero(i.v(QStringLiteral("pag/vTroco")))), Qt::AlignLeft, 6.5);
    Linha(l, Par(QStringLiteral("Tributos Totais Incidentes (Lei Federal 12.741/2012) R$"), Numero(i.v(QStringLiteral("total/ICMSTot/vTotTrib")))),
          Qt::AlignLeft, 6);
    Traco(l);
    if (i.v(QStringLiteral("ide/tpAmb")) == QLatin1String("2"))
        Linha(l, QStringLiteral("EMITIDA EM AMBIENTE DE HOMOLOGAÇÃO - SEM VALOR FISCAL"), Qt::AlignHCenter, 6.5, true);
    // The consultation by the key at the address the document itself gives (infNFeSupl).
    const std::vector<const TNo *> supl = doc.arvore.todos("infNFeSupl");
    const QString urlChave = supl.empty() ? QString() : supl.front()->v(QStringLiteral("urlChave"));
    const QString qrCode = supl.empty() ? QString() : supl.front()->v(QStringLiteral("qrCode"));
    Linha(l, QStringLiteral("Consulte pela Chave de Acesso em ") + (urlChave.isEmpty() ? QStringLiteral("www.sefaz.rs.gov.br/nfce/consulta") : urlChave),
          Qt::AlignHCenter, 6);
    Linha(l, ChaveAgrupada(doc.chave), Qt::AlignHCenter, 6.5);
    Barras(l);
    const QString dest = Documento(i.no(QStringLiteral("dest")));
    Linha(l, dest.isEmpty() ? QStringLiteral("CONSUMIDOR NÃO IDENTIFICADO")
                            : QStringLiteral("CONSUMIDOR - CNPJ/CPF ") + dest + QLatin1Char(' ') + i.v(QStringLiteral("dest/xNome")),
          Qt::AlignHCenter, 6.5);
    const QString dhEmi = i.v(QStringLiteral("ide/dhEmi"));
    Linha(l, QStringLiteral("NFC-e nº ") + i.v(QStringLiteral("ide/nNF")) + QStringLiteral(" Série ") + i.v(QStringLiteral("ide/serie")) + QLatin1Char(' ')
                 + Data(dhEmi) + QLatin1Char(' ') + Hora(dhEmi),
          Qt::AlignHCenter, 6.5, true);
    const QString dh = doc.protocolo ? doc.protocolo->v(QStringLiteral("dhRecbto")) : QString();
    Linha(l, QStringLiteral("Protocolo de Autorização: ") + (doc.protocolo ? doc.protocolo->v(QStringLiteral("nProt")) : QString()),
          Qt::AlignHCenter, 6.5);
    Linha(l, QStringLiteral("Data de Autorização: ") + Data(dh) + QLatin1Char(' ') + Hora(dh), Qt::AlignHCenter, 6.5);
    if (!qrCode.isEmpty()) {
        Linha(l, QStringLiteral("Consulta via leitor de QR Code"), Qt::AlignHCenter, 6);
        l.push_back({qrCode, Qt::AlignHCenter, 7, false, false, false, true});
    }
    Linha(l, i.v(QStringLiteral("infAdic/infCpl")), Qt::AlignHCenter, 6);
    return Cupom(QStringLiteral("DANFE NFC-e ") + doc.chave, doc.chave, l, erro);
}

QString XmlCFe(const QString &texto, const QString &chave, const QString &numero, const QDateTime &emissao)
{
    const TTextoTx2 t = LeTextoTx2(texto.split(QRegularExpression(QStringLiteral("[\r\n]+"))));
    const TCamposTx2 &c = t.cab;
    const auto v = [](const TCamposTx2 &campos, const char *n) { return campos.value(QLatin1String(n)).trimmed(); };
    QString xml;
    TXml x(&xml);
    QXmlStreamWriter &w = x.w();
    x.abre("CFe");
    x.abre("infCFe");
    w.writeAttribute(QStringLiteral("Id"), QStringLiteral("CFe") + chave);
    w.writeAttribute(QStringLiteral("versao"), QStringLiteral("0.08"));
    w.writeAttribute(QStringLiteral("versaoDadosEnt"), v(c, "VERSAODADOSENT_A03"));
    x.abre("ide");
    x.campo("cUF", chave.left(2));
    x.campo("mod", QStringLiteral("59"));
    x.campo("nserieSAT", chave.mid(22, 9));
    x.campo("nCFe", numero);
    x.campo("dEmi", emissao.toString(QStringLiteral("yyyyMMdd")));
    x.campo("hEmi", emissao.toString(QStringLiteral("HHmmss")));
    x.campo("cDV", chave.right(1));
    x.campo("CNPJ", v(c, "CNPJ_B11"));
    x.campo("numeroCaixa", v(c, "NUMEROCAIXA_B14"));
    x.fecha();
    x.abre("emit");
    x.campo("CNPJ", v(c, "CNPJ_C02"));
    x.campo("xNome", v(c, "XNOME_C03"));
    x.campo("IE", v(c, "IE_C12"));
    x.fecha();
    x.abre("dest");
    x.campo("CNPJ", v(c, "CNPJ_E02"));
    x.campo("CPF", v(c, "CPF_E03"));
    x.campo("xNome", v(c, "XNOME_E04"));
    x.fecha();
    // The equipment works out each item's value and the sale's total (in cents).
    qint64 total = 0;
    const auto centavos = [](const QString &s) { return qRound64(s.toDouble() * 100); };
    int n = 0;
    for (const TCamposTx2 &i : t.itens) {
        ++n;
        const qint64 bruto = qRound64(v(i, "QCOM_I08").toDouble() * v(i, "VUNCOM_I09").toDouble() * 100);
        const qint64 item = bruto - centavos(v(i, "VDESC_I12")) + centavos(v(i, "VOUTRO_I13"));
        total += item;
        x.abre("det");
        w.writeAttribute(QStringLiteral("nItem"), v(i, "NITEM_H02").isEmpty() ? QString::number(n) : v(i, "NITEM_H02"));
        x.abre("prod");
        x.campo("cProd", v(i, "CPROD_I02"));
        x.campo("xProd", v(i, "XPROD_I04"));
        x.campo("NCM", v(i, "NCM_I05"));
        x.campo("CFOP", v(i, "CFOP_I06"));
        x.campo("uCom", v(i, "UCOM_I07"));
        x.campo("qCom", v(i, "QCOM_I08"));
        x.campo("vUnCom", v(i, "VUNCOM_I09"));
        x.campo("vProd", QString::number(bruto / 100.0, 'f', 2));
        x.campo("vDesc", v(i, "VDESC_I12"));
        x.campo("vItem", QString::number(item / 100.0, 'f', 2));
        x.fecha();
        x.fecha();
    }
    x.abre("total");
    x.campo("vCFe", QString::number(total / 100.0, 'f', 2));
    x.campo("vCFeLei12741", v(c, "VCFELEI12741_W22"));
    x.fecha();
    x.abre("pgto");
    qint64 pago = 0;
    for (const TCamposTx2 &p : t.pagamentos) {
        x.abre("MP");
        x.campo("cMP", v(p, "CMP_WA03"));
        x.campo("vMP", v(p, "VMP_WA04"));
        pago += centavos(v(p, "VMP_WA04"));
        x.fecha();
    }
    if (pago > total)
        x.campo("vTroco", QString::number((pago - total) / 100.0, 'f', 2));
    x.fecha();
    x.fecha();  // infCFe
    x.fecha();  // CFe
    return xml;
}

QByteArray ExtratoCFePdf(const QString &xml, QString *erro)
{
    TDocumento doc;
    if (!LeDocumento(xml, "infCFe", "CFe", doc, erro))
        return {};
    const TNo &i = *doc.inf;
    std::vector<TLinhaCupom> l;
    if (!i.v(QStringLiteral("emit/xNome")).isEmpty())
        Linha(l, i.v(QStringLiteral("emit/xNome")), Qt::AlignHCenter, 8, true);
    Linha(l, QStringLiteral("CNPJ: ") + Cnpj(i.v(QStringLiteral("emit/CNPJ"))) + QStringLiteral("  IE: ") + i.v(QStringLiteral("emit/IE")),
          Qt::AlignHCenter, 6.5);
    Traco(l);
    Linha(l, QStringLiteral("Extrato No. ") + i.v(QStringLiteral("ide/nCFe")), Qt::AlignHCenter, 7.5, true);
    Linha(l, QStringLiteral("CUPOM FISCAL ELETRÔNICO - SAT"), Qt::AlignHCenter, 7.5, true);
    Traco(l);
    const QString dest = Documento(i.no(QStringLiteral("dest")));
    Linha(l, QStringLiteral("CPF/CNPJ do Consumidor: ") + (dest.isEmpty() ? QStringLiteral("não informado") : dest), Qt::AlignLeft, 6.5);
    Traco(l);
    Linha(l, QStringLiteral("# | COD | DESC | QTD | UN | VL UN R$ | VL ITEM R$"), Qt::AlignLeft, 6, true);
    for (const TNo *det : i.todos("det")) {
        Linha(l, det->v(QStringLiteral("@nItem")) + QStringLiteral(" ") + det->v(QStringLiteral("prod/cProd")) + QStringLiteral(" ")
                     + det->v(QStringLiteral("prod/xProd")),
              Qt::AlignLeft, 6.5);
        Linha(l, Numero(det->v(QStringLiteral("prod/qCom")), 3) + QStringLiteral(" ") + det->v(QStringLiteral("prod/uCom")) + QStringLiteral(" x ")
                     + Numero(det->v(QStringLiteral("prod/vUnCom"))) + QStringLiteral(" = ") + Numero(det->v(QStringLiteral("prod/vItem"))),
              Qt::AlignRight, 6.5);
    }
    Traco(l);
    Linha(l, Par(QStringLiteral("TOTAL R$"), Numero(i.v(QStringLiteral("total/vCFe")))), Qt::AlignLeft, 8, true);
    static const QHash<QString, QString> meios = {
        {QStringLiteral("01"), QStringLiteral("Dinheiro")},          {QStringLiteral("02"), QStringLiteral("Cheque")},
        {QStringLiteral("03"), QStringLiteral("Cartão de Crédito")}, {QStringLiteral("04"), QStringLiteral("Cartão de Débito")},
        {QStringLiteral("05"), QStringLiteral("Crédito Loja")},      {QStringLiteral("10"), QStringLiteral("Vale Alimentação")},
        {QStringLiteral("11"), QStringLiteral("Vale Refeição")},     {QStringLiteral("99"), QStringLiteral("Outros")}};
    for (const TNo *mp : i.todos("MP")) {
        const QString c = mp->v(QStringLiteral("cMP"));
        Linha(l, Par(meios.value(c, c), Numero(mp->v(QStringLiteral("vMP")))), Qt::AlignLeft, 6.5);
    }
    if (!i.v(QStringLiteral("pgto/vTroco")).isEmpty())
        Linha(l, Par(QStringLiteral("Troco R$"), Numero(i.v(QStringLiteral("pgto/vTroco")))), Qt::AlignLeft, 6.5);
    if (!i.v(QStringLiteral("total/vCFeLei12741")).isEmpty())
        Linha(l, Par(QStringLiteral("Tributos Totais Incidentes (Lei Federal 12.741/2012) R$"), Numero(i.v(QStringLiteral("total/vCFeLei12741")))),
              Qt::AlignLeft, 6);
    Traco(l);
    const QString dEmi = i.v(QStringLiteral("ide/dEmi")), hEmi = i.v(QStringLiteral("ide/hEmi"));
    Linha(l, QStringLiteral("SAT No. ") + i.v(QStringLiteral("ide/nserieSAT")) + QStringLiteral("  ") + dEmi.mid(6, 2) + QLatin1Char('/')
                 + dEmi.mid(4, 2) + QLatin1Char('/') + dEmi.left(4) + QLatin1Char(' ') + hEmi.left(2) + QLatin1Char(':') + hEmi.mid(2, 2)
                 + QLatin1Char(':') + hEmi.mid(4, 2),
          Qt::AlignHCenter, 6.5, true);
    Linha(l, ChaveAgrupada(doc.chave), Qt::AlignHCenter, 6.5);
    Barras(l);
    Linha(l, QStringLiteral("Consulte o QR Code pelo aplicativo \"De olho na nota\""), Qt::AlignHCenter, 6);
    return Cupom(QStringLiteral("CF-e SAT ") + doc.chave, doc.chave, l, erro);
}

}  // namespace edoc::local
