#include "DanfeLocal.h"

#include "ServicoEDocLocal.h"
#include "DesenhoLocal.h"
#include "TextoTx2.h"

#include <QBuffer>
#include <QCryptographicHash>
#include <QDateTime>
#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QHash>
#include <QList>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QXmlStreamReader>
#include <QTimeZone>
#include <QXmlStreamWriter>

#include <memory>
#include <vector>

#include <zint.h>

namespace edoc::local {

namespace {

using namespace desenho;

// ---- the TX2 text ---------------------------------------------------------------------------

using TCampos = TCamposTx2;
using TTexto = TTextoTx2;

TTexto LeTexto(const QString &texto) { return LeTextoTx2(texto.split(QRegularExpression(QStringLiteral("\r?\n")))); }

// Writes <tag> with the field's value when it has one.
class TEscrita {
public:
    explicit TEscrita(QString *saida) : m_w(saida) {}
    QXmlStreamWriter &w() { return m_w; }
    void campo(const TCampos &c, const char *tag, const char *nome)
    {
        const QString v = c.value(QLatin1String(nome)).trimmed();
        if (!v.isEmpty())
            m_w.writeTextElement(QLatin1String(tag), v);
    }
    // A group written only when one of its fields has a value.
    void grupo(const TCampos &c, const char *tag, std::initializer_list<std::pair<const char *, const char *>> campos)
    {
        bool algum = false;
        for (const auto &[t, n] : campos)
            algum = algum || !c.value(QLatin1String(n)).trimmed().isEmpty();
        if (!algum)
            return;
        m_w.writeStartElement(QLatin1String(tag));
        for (const auto &[t, n] : campos)
            campo(c, t, n);
        m_w.writeEndElement();
    }

private:
    QXmlStreamWriter m_w;
};

// The ICMS group of an item by its situation: ICMS00, ICMS10, ICMS20, ICMS30, ICMS40 (40, 41 and
// 50), ICMS51, ICMS60, ICMS70, ICMS90; ICMSSN<CSOSN> for the simple regime.
QString GrupoIcms(const TCampos &i)
{
    const QString csosn = i.value(QStringLiteral("CSOSN_N12A")).trimmed();
    if (!csosn.isEmpty())
        return QStringLiteral("ICMSSN") + (csosn == QLatin1String("103") || csosn == QLatin1String("300") || csosn == QLatin1String("400")
                                              ? QStringLiteral("102")
                                              : csosn == QLatin1String("203") ? QStringLiteral("202") : csosn);
    QString cst = i.value(QStringLiteral("CST_N12")).trimmed();
    if (cst.size() == 1)
        cst.prepend(QLatin1Char('0'));
    if (cst == QLatin1String("41") || cst == QLatin1String("50"))
        cst = QStringLiteral("40");
    return QStringLiteral("ICMS") + (cst.isEmpty() ? QStringLiteral("00") : cst);
}

// ---- the XML read back --------------------------------------------------------------------

// The NF-e as the DANFE reads it: every leaf of infNFe by its path below infNFe ("emit/xNome",
// "total/ICMSTot/vNF"), each item's leaves by their path below det with the ICMS group's name
// left out ("prod/xProd", "imposto/ICMS/CST"), the trade bills, and the protocol's leaves.
struct TNFe {
    QHash<QString, QString> campos;
    std::vector<QHash<QString, QString>> itens;
    std::vector<QHash<QString, QString>> duplicatas;
    QHash<QString, QString> protocolo;
    QString chave;

    QString v(const QString &caminho) const { return campos.value(caminho).trimmed(); }
};

bool LeXml(const QString &xml, TNFe &nfe, QString *erro)
{
    QXmlStreamReader r(xml);
    QStringList caminho;  // below infNFe / det / dup / infProt
    enum class TOnde { Fora, NFe, Item, Duplicata, Protocolo } onde = TOnde::Fora;
    bool achou = false;
    while (!r.atEnd()) {
        r.readNext();
        if (r.isStartElement()) {
            const QString nome = r.name().toString();
            if (nome == QLatin1String("infNFe")) {
                onde = TOnde::NFe;
                achou = true;
                caminho.clear();
                nfe.chave = r.attributes().value(QStringLiteral("Id")).toString().remove(QStringLiteral("NFe"));
                continue;
            }
            if (nome == QLatin1String("infProt")) {
                onde = TOnde::Protocolo;
                caminho.clear();
                continue;
            }
            if (onde == TOnde::NFe && caminho.isEmpty() && nome == QLatin1String("det")) {
                onde = TOnde::Item;
                nfe.itens.emplace_back();
                continue;
            }
            if (onde == TOnde::NFe && caminho == QStringList{QStringLiteral("cobr")} && nome == QLatin1String("dup")) {
                onde = TOnde::Duplicata;
                nfe.duplicatas.emplace_back();
                caminho.clear();
                continue;
            }
            // The ICMS group's own name (ICMS00, ICMSSN102, ...) is left out of an item's paths.
            if (!(onde == TOnde::Item && caminho == QStringList{QStringLiteral("imposto"), QStringLiteral("ICMS")}))
                caminho << nome;
            else
                caminho << QString();
            continue;
        }
        if (r.isEndElement()) {
            const QString nome = r.name().toString();
            if (onde == TOnde::Item && caminho.isEmpty() && nome == QLatin1String("det")) {
                onde = TOnde::NFe;
                continue;
            }
            if (onde == TOnde::Duplicata && caminho.isEmpty() && nome == QLatin1String("dup")) {
                onde = TOnde::NFe;
                caminho = QStringList{QStringLiteral("cobr")};
                continue;
            }
            if ((onde == TOnde::NFe && nome == QLatin1String("infNFe")) || (onde == TOnde::Protocolo && nome == QLatin1String("infProt"))) {
                onde = TOnde::Fora;
                caminho.clear();
                continue;
            }
            if (!caminho.isEmpty())
                caminho.removeLast();
            continue;
        }
        if (r.isCharacters() && !r.isWhitespace() && onde != TOnde::Fora) {
            QStringList partes = caminho;
            partes.removeAll(QString());
            const QString chave = partes.join(QLatin1Char('/'));
            switch (onde) {
            case TOnde::NFe: nfe.campos.insert(chave, r.text().toString()); break;
            case TOnde::Item: nfe.itens.back().insert(chave, r.text().toString()); break;
            case TOnde::Duplicata: nfe.duplicatas.back().insert(chave, r.text().toString()); break;
            case TOnde::Protocolo: nfe.protocolo.insert(chave, r.text().toString()); break;
            case TOnde::Fora: break;
            }
        }
    }
    if (r.hasError() || !achou) {
        if (erro)
            *erro = r.hasError() ? QStringLiteral("XML da NF-e inválido: ") + r.errorString() : QStringLiteral("XML sem infNFe");
        return false;
    }
    if (nfe.chave.isEmpty())
        nfe.chave = nfe.protocolo.value(QStringLiteral("chNFe"));
    return true;
}

// The freight mode in the wording of the current NF-e layout (modFrete, NT 2016.002).
QString ModalidadeFrete(const QString &m)
{
    static const QHash<QString, QString> nomes = {
        {QStringLiteral("0"), QStringLiteral("0-Contratação do Frete por conta do Remetente (CIF)")},
        {QStringLiteral("1"), QStringLiteral("1-Contratação do Frete por conta do Destinatário (FOB)")},
        {QStringLiteral("2"), QStringLiteral("2-Contratação do Frete por conta de Terceiros")},
        {QStringLiteral("3"), QStringLiteral("3-Transporte Próprio por conta do Remetente")},
        {QStringLiteral("4"), QStringLiteral("4-Transporte Próprio por conta do Destinatário")},
        {QStringLiteral("9"), QStringLiteral("9-Sem Ocorrência de Transporte")}};
    return nomes.value(m.trimmed(), m);
}

constexpr double kX = 7, kW = 196;  // the printed area's left edge and width (A4: 210 mm)

// The receipt stub, the issuer, the DANFE box, the key, the nature and protocol and the
// registrations: the top of every page (the stub on the first one only). Returns the next y.
double Cabecalho(TDesenho &d, const TNFe &n, int folha, int folhas, QString *erro, bool *ok)
{
    double y = 7;
    const QString numero = QStringLiteral("%1").arg(n.v(QStringLiteral("ide/nNF")).toLongLong(), 9, 10, QLatin1Char('0'));
    const QString numeroImpresso = numero.left(3) + QLatin1Char('.') + numero.mid(3, 3) + QLatin1Char('.') + numero.mid(6);
    const QString serie = n.v(QStringLiteral("ide/serie"));
    if (folha == 1) {
        d.caixa(kX, y, kW - 40, 6);
        d.texto(kX, y, kW - 40, 6,
                QStringLiteral("RECEBEMOS DE %1 OS PRODUTOS/SERVIÇOS CONSTANTES DA NOTA FISCAL INDICADA AO LADO")
                    .arg(n.v(QStringLiteral("emit/xNome"))),
                Qt::AlignLeft | Qt::AlignVCenter, 6);
        d.campo(kX, y + 6, 40, 8, QStringLiteral("DATA DE RECEBIMENTO"), QString());
        d.campo(kX + 40, y + 6, kW - 80, 8, QStringLiteral("IDENTIFICAÇÃO E ASSINATURA DO RECEBEDOR"), QString());
        d.caixa(kX + kW - 40, y, 40, 14);
        d.texto(kX + kW - 40, y + 1, 40, 4, QStringLiteral("NF-e"), Qt::AlignCenter, 10, true);
        d.texto(kX + kW - 40, y + 5, 40, 4, QStringLiteral("Nº ") + numeroImpresso, Qt::AlignCenter, 8, true);
        d.texto(kX + kW - 40, y + 9, 40, 4, QStringLiteral("SÉRIE ") + serie, Qt::AlignCenter, 8, true);
        y += 16;
        d.linha(kX, y - 1, kX + kW, y - 1);
    }
    // Issuer, DANFE box, bar code and key.
    const double h = 32;
    d.caixa(kX, y, 80, h);
    d.texto(kX, y + 1, 80, 8, n.v(QStringLiteral("emit/xNome")), Qt::AlignCenter, 10, true);
    const QString endereco = n.v(QStringLiteral("emit/enderEmit/xLgr")) + QStringLiteral(", ") + n.v(QStringLiteral("emit/enderEmit/nro"))
                             + (n.v(QStringLiteral("emit/enderEmit/xCpl")).isEmpty() ? QString() : QStringLiteral(" ") + n.v(QStringLiteral("emit/enderEmit/xCpl")));
    d.texto(kX, y + 10, 80, 4, endereco, Qt::AlignCenter, 7);
    d.texto(kX, y + 14, 80, 4,
            n.v(QStringLiteral("emit/enderEmit/xBairro")) + QStringLiteral(" - ") + Cep(n.v(QStringLiteral("emit/enderEmit/CEP"))),
            Qt::AlignCenter, 7);
    d.texto(kX, y + 18, 80, 4,
            n.v(QStringLiteral("emit/enderEmit/xMun")) + QStringLiteral(" - ") + n.v(QStringLiteral("emit/enderEmit/UF")), Qt::AlignCenter, 7);
    d.texto(kX, y + 22, 80, 4, QStringLiteral("Fone: ") + n.v(QStringLiteral("emit/enderEmit/fone")), Qt::AlignCenter, 7);

    d.caixa(kX + 80, y, 34, h);
    d.texto(kX + 80, y + 1, 34, 6, QStringLiteral("DANFE"), Qt::AlignCenter, 12, true);
    d.texto(kX + 80, y + 7, 34, 3, QStringLiteral("Documento Auxiliar da"), Qt::AlignCenter, 6);
    d.texto(kX + 80, y + 10, 34, 3, QStringLiteral("Nota Fiscal Eletrônica"), Qt::AlignCenter, 6);
    d.texto(kX + 82, y + 14, 20, 3, QStringLiteral("0 - ENTRADA"), Qt::AlignLeft | Qt::AlignVCenter, 6);
    d.texto(kX + 82, y + 17, 20, 3, QStringLiteral("1 - SAÍDA"), Qt::AlignLeft | Qt::AlignVCenter, 6);
    d.caixa(kX + 104, y + 14, 6, 6);
    d.texto(kX + 104, y + 14, 6, 6, n.v(QStringLiteral("ide/tpNF")), Qt::AlignCenter, 10, true);
    d.texto(kX + 80, y + 21, 34, 3.5, QStringLiteral("Nº ") + numeroImpresso, Qt::AlignCenter, 8, true);
    d.texto(kX + 80, y + 24.5, 34, 3.5, QStringLiteral("SÉRIE ") + serie, Qt::AlignCenter, 8, true);
    d.texto(kX + 80, y + 28, 34, 3.5, QStringLiteral("FOLHA %1/%2").arg(folha).arg(folhas), Qt::AlignCenter, 7);

    const double xc = kX + 114, wc = kW - 114;
    d.caixa(xc, y, wc, 13);
    if (!d.codigoBarras(n.chave, xc + 4, y + 1.5, wc - 8, 10, erro))
        *ok = false;
    d.campo(xc, y + 13, wc, 8, QStringLiteral("CHAVE DE ACESSO"), ChaveAgrupada(n.chave), Qt::AlignCenter, 8);
    d.caixa(xc, y + 21, wc, h - 21);
    d.paragrafo(xc, y + 22, wc, h - 22,
                QStringLiteral("Consulta de autenticidade no portal nacional da NF-e www.nfe.fazenda.gov.br/portal ou no site da "
                               "Sefaz Autorizadora"),
                7);
    y += h;

    const QString dhRecbto = n.protocolo.value(QStringLiteral("dhRecbto"));
    d.campo(kX, y, 114, 7, QStringLiteral("NATUREZA DA OPERAÇÃO"), n.v(QStringLiteral("ide/natOp")));
    d.campo(kX + 114, y, kW - 114, 7, QStringLiteral("PROTOCOLO DE AUTORIZAÇÃO DE USO"),
            n.protocolo.value(QStringLiteral("nProt"))
                + (dhRecbto.isEmpty() ? QString() : QStringLiteral(" - ") + Data(dhRecbto) + QLatin1Char(' ') + Hora(dhRecbto)),
            Qt::AlignCenter);
    y += 7;
    d.campo(kX, y, 65, 7, QStringLiteral("INSCRIÇÃO ESTADUAL"), n.v(QStringLiteral("emit/IE")));
    d.campo(kX + 65, y, 65, 7, QStringLiteral("INSCRIÇÃO ESTADUAL DO SUBST. TRIB."), n.v(QStringLiteral("emit/IEST")));
    const QString docEmit = n.v(QStringLiteral("emit/CNPJ")).isEmpty() ? n.v(QStringLiteral("emit/CPF")) : n.v(QStringLiteral("emit/CNPJ"));
    d.campo(kX + 130, y, kW - 130, 7, QStringLiteral("CNPJ / CPF"), Cnpj(docEmit));
    return y + 8;
}

struct TColuna {
    const char *titulo;
    double largura;
    int alinha;
};

const TColuna kColunas[] = {
    {"CÓDIGO", 14, Qt::AlignLeft},      {"DESCRIÇÃO DO PRODUTO / SERVIÇO", 48, Qt::AlignLeft}, {"NCM/SH", 13, Qt::AlignCenter},
    {"CST", 7, Qt::AlignCenter},        {"CFOP", 8, Qt::AlignCenter},   {"UNID", 8, Qt::AlignCenter},
    {"QUANT", 13, Qt::AlignRight},      {"VALOR UNIT", 14, Qt::AlignRight}, {"VALOR TOTAL", 15, Qt::AlignRight},
    {"B.CÁLC ICMS", 14, Qt::AlignRight}, {"VALOR ICMS", 12, Qt::AlignRight}, {"VALOR IPI", 11, Qt::AlignRight},
    {"ALÍQ. ICMS", 10, Qt::AlignRight},  {"ALÍQ. IPI", 9, Qt::AlignRight}};

QStringList CelulasItem(const QHash<QString, QString> &i)
{
    const auto v = [&i](const char *c) { return i.value(QLatin1String(c)).trimmed(); };
    QString cst = v("imposto/ICMS/orig") + v("imposto/ICMS/CST");
    if (!v("imposto/ICMS/CSOSN").isEmpty())
        cst = v("imposto/ICMS/orig") + v("imposto/ICMS/CSOSN");
    return {v("prod/cProd"), v("prod/xProd"), v("prod/NCM"), cst, v("prod/CFOP"), v("prod/uCom"),
            Numero(v("prod/qCom"), 4), Numero(v("prod/vUnCom"), 4), Numero(v("prod/vProd")),
            Numero(v("imposto/ICMS/vBC")), Numero(v("imposto/ICMS/vICMS")), Numero(v("imposto/IPI/IPITrib/vIPI")),
            Numero(v("imposto/ICMS/pICMS")), Numero(v("imposto/IPI/IPITrib/pIPI"))};
}

void TituloItens(TDesenho &d, double y)
{
    d.tituloBloco(kX, y, QStringLiteral("DADOS DO PRODUTO / SERVIÇO"));
    double x = kX;
    for (const TColuna &c : kColunas) {
        d.caixa(x, y + 3.2, c.largura, 5);
        d.rotulo(x, y + 3.2, c.largura, 5, QString::fromUtf8(c.titulo));
        x += c.largura;
    }
}

constexpr double kLinhaItem = 4.2;

}  // namespace

// ---- the XML --------------------------------------------------------------------------------

QString QrCodeNFCe(const QString &chave, const QString &tpAmb, const TCscNFCe &csc, QString *urlChave, QString *erro)
{
    // The consultation addresses each state publishes for its NFC-e (the QR code's, the key's).
    struct TEnderecos {
        const char *qrCode, *chave;
    };
    static const QHash<QString, TEnderecos> enderecos = {
        {QStringLiteral("43"), {"https://www.sefaz.rs.gov.br/NFCE/NFCE-COM.aspx", "www.sefaz.rs.gov.br/nfce/consulta"}},
    };
    const auto falha = [erro](const QString &m) {
        if (erro)
            *erro = m;
        return QString();
    };
    if (csc.codigo.trimmed().isEmpty() || csc.id.trimmed().isEmpty())
        return falha(QStringLiteral("CSC da NFC-e não configurado no serviço."));
    const auto it = enderecos.constFind(chave.left(2));
    if (it == enderecos.cend())
        return falha(QStringLiteral("Endereço de consulta da NFC-e da UF %1 não configurado no serviço.").arg(chave.left(2)));
    bool ok = false;
    const qlonglong id = csc.id.trimmed().toLongLong(&ok);
    if (!ok || id <= 0)
        return falha(QStringLiteral("Identificador do CSC inválido: %1.").arg(csc.id));
    const QString parametros = chave + QStringLiteral("|2|") + tpAmb.trimmed() + QLatin1Char('|') + QString::number(id);
    const QByteArray hash =
        QCryptographicHash::hash((parametros + csc.codigo.trimmed()).toUtf8(), QCryptographicHash::Sha1).toHex().toUpper();
    if (urlChave)
        *urlChave = QLatin1String(it->chave);
    return QLatin1String(it->qrCode) + QStringLiteral("?p=") + parametros + QLatin1Char('|') + QString::fromLatin1(hash);
}

QString XmlNFeProc(const TDocumentoEDoc &d, const TCscNFCe &csc)
{
    const TTexto t = LeTexto(d.texto);
    const TCampos &c = t.cab;
    QString xml;
    TEscrita e(&xml);
    QXmlStreamWriter &w = e.w();
    w.writeStartElement(QStringLiteral("nfeProc"));
    w.writeAttribute(QStringLiteral("versao"), QStringLiteral("4.00"));
    w.writeDefaultNamespace(QStringLiteral("http://www.portalfiscal.inf.br/nfe"));
    w.writeStartElement(QStringLiteral("NFe"));
    w.writeStartElement(QStringLiteral("infNFe"));
    w.writeAttribute(QStringLiteral("Id"), QStringLiteral("NFe") + d.chave);
    w.writeAttribute(QStringLiteral("versao"), QStringLiteral("4.00"));

    w.writeStartElement(QStringLiteral("ide"));
    e.campo(c, "cUF", "CUF_B02");
    e.campo(c, "cNF", "CNF_B03");
    e.campo(c, "natOp", "NATOP_B04");
    e.campo(c, "mod", "MOD_B06");
    w.writeTextElement(QStringLiteral("serie"), c.value(QStringLiteral("SERIE_B07"), d.serie));
    w.writeTextElement(QStringLiteral("nNF"), c.value(QStringLiteral("NNF_B08"), d.numero));
    e.campo(c, "dhEmi", "DHEMI_B09");
    e.campo(c, "dhSaiEnt", "DHSAIENT_B10");
    e.campo(c, "tpNF", "TPNF_B11");
    e.campo(c, "idDest", "IDDEST_B11A");
    e.campo(c, "cMunFG", "CMUNFG_B12");
    e.campo(c, "tpImp", "TPIMP_B21");
    e.campo(c, "tpEmis", "TPEMIS_B22");
    e.campo(c, "cDV", "CDV_B23");
    e.campo(c, "tpAmb", "TPAMB_B24");
    e.campo(c, "finNFe", "FINNFE_B25");
    e.campo(c, "indFinal", "INDFINAL_B25A");
    e.campo(c, "indPres", "INDPRES_B25B");
    e.campo(c, "procEmi", "PROCEMI_B26");
    e.campo(c, "verProc", "VERPROC_B27");
    w.writeEndElement();

    const std::initializer_list<std::pair<const char *, const char *>> enderEmit = {
        {"xLgr", "XLGR_C06"}, {"nro", "NRO_C07"},   {"xCpl", "XCPL_C08"}, {"xBairro", "XBAIRRO_C09"}, {"cMun", "CMUN_C10"},
        {"xMun", "XMUN_C11"}, {"UF", "UF_C12"},     {"CEP", "CEP_C13"},   {"cPais", "CPAIS_C14"},     {"xPais", "XPAIS_C15"},
        {"fone", "FONE_C16"}};
    w.writeStartElement(QStringLiteral("emit"));
    e.campo(c, "CNPJ", "CNPJ_C02");
    e.campo(c, "CPF", "CPF_C02A");
    e.campo(c, "xNome", "XNOME_C03");
    e.campo(c, "xFant", "XFANT_C04");
    e.grupo(c, "enderEmit", enderEmit);
    e.campo(c, "IE", "IE_C17");
    e.campo(c, "IEST", "IEST_C18");
    e.campo(c, "IM", "IM_C19");
    e.campo(c, "CRT", "CRT_C21");
    w.writeEndElement();

    const std::initializer_list<std::pair<const char *, const char *>> enderDest = {
        {"xLgr", "XLGR_E06"}, {"nro", "NRO_E07"},   {"xCpl", "XCPL_E08"}, {"xBairro", "XBAIRRO_E09"}, {"cMun", "CMUN_E10"},
        {"xMun", "XMUN_E11"}, {"UF", "UF_E12"},     {"CEP", "CEP_E13"},   {"cPais", "CPAIS_E14"},     {"xPais", "XPAIS_E15"},
        {"fone", "FONE_E16"}};
    w.writeStartElement(QStringLiteral("dest"));
    e.campo(c, "CNPJ", "CNPJ_E02");
    e.campo(c, "CPF", "CPF_E03");
    e.campo(c, "idEstrangeiro", "IDESTRANGEIRO_E03A");
    e.campo(c, "xNome", "XNOME_E04");
    e.grupo(c, "enderDest", enderDest);
    e.campo(c, "indIEDest", "INDIEDEST_E16A");
    e.campo(c, "IE", "IE_E17");
    e.campo(c, "email", "EMAIL_E19");
    w.writeEndElement();

    for (const TCampos &i : t.itens) {
        w.writeStartElement(QStringLiteral("det"));
        w.writeAttribute(QStringLiteral("nItem"), i.value(QStringLiteral("NITEM_H02")));
        e.grupo(i, "prod",
                {{"cProd", "CPROD_I02"},     {"cEAN", "CEAN_I03"},     {"xProd", "XPROD_I04"},   {"NCM", "NCM_I05"},
                 {"CEST", "CEST_I05C"},      {"CFOP", "CFOP_I08"},     {"uCom", "UCOM_I09"},     {"qCom", "QCOM_I10"},
                 {"vUnCom", "VUNCOM_I10A"},  {"vProd", "VPROD_I11"},   {"cEANTrib", "CEANTRIB_I12"}, {"uTrib", "UTRIB_I13"},
                 {"qTrib", "QTRIB_I14"},     {"vUnTrib", "VUNTRIB_I14A"}, {"vFrete", "VFRETE_I15"}, {"vSeg", "VSEG_I16"},
                 {"vDesc", "VDESC_I17"},     {"vOutro", "VOUTRO_I17A"}, {"indTot", "INDTOT_I17B"}, {"xPed", "XPED_I60"},
                 {"nItemPed", "NITEMPED_I61"}});
        w.writeStartElement(QStringLiteral("imposto"));
        e.campo(i, "vTotTrib", "VTOTTRIB_M02");
        w.writeStartElement(QStringLiteral("ICMS"));
        w.writeStartElement(GrupoIcms(i));
        e.campo(i, "orig", "ORIG_N11");
        e.campo(i, "CST", "CST_N12");
        e.campo(i, "CSOSN", "CSOSN_N12A");
        e.campo(i, "modBC", "MODBC_N13");
        e.campo(i, "pRedBC", "PREDBC_N14");
        e.campo(i, "vBC", "VBC_N15");
        e.campo(i, "pICMS", "PICMS_N16");
        e.campo(i, "vICMS", "VICMS_N17");
        e.campo(i, "modBCST", "MODBCST_N18");
        e.campo(i, "pMVAST", "PMVAST_N19");
        e.campo(i, "vBCST", "VBCST_N21");
        e.campo(i, "pICMSST", "PICMSST_N22");
        e.campo(i, "vICMSST", "VICMSST_N23");
        w.writeEndElement();
        w.writeEndElement();
        if (!i.value(QStringLiteral("CST_O09")).isEmpty()) {
            w.writeStartElement(QStringLiteral("IPI"));
            e.campo(i, "cEnq", "CENQ_O06");
            const bool tributado = !i.value(QStringLiteral("VIPI_O14")).isEmpty();
            w.writeStartElement(tributado ? QStringLiteral("IPITrib") : QStringLiteral("IPINT"));
            e.campo(i, "CST", "CST_O09");
            if (tributado) {
                e.campo(i, "vBC", "VBC_O10");
                e.campo(i, "pIPI", "PIPI_O13");
                e.campo(i, "vIPI", "VIPI_O14");
            }
            w.writeEndElement();
            w.writeEndElement();
        }
        e.grupo(i, "PIS", {{"CST", "CST_Q06"}, {"vBC", "VBC_Q07"}, {"pPIS", "PPIS_Q08"}, {"vPIS", "VPIS_Q09"}});
        e.grupo(i, "COFINS", {{"CST", "CST_S06"}, {"vBC", "VBC_S07"}, {"pCOFINS", "PCOFINS_S08"}, {"vCOFINS", "VCOFINS_S11"}});
        w.writeEndElement();  // imposto
        w.writeEndElement();  // det
    }

    w.writeStartElement(QStringLiteral("total"));
    e.grupo(c, "ICMSTot",
            {{"vBC", "VBC_W03"},     {"vICMS", "VICMS_W04"},   {"vICMSDeson", "VICMSDESON_W04A"},
             {"vFCPUFDest", "VFCPUFDEST_W04C"}, {"vICMSUFDest", "VICMSUFDEST_W04E"}, {"vICMSUFRemet", "VICMSUFREMET_W04G"},
             {"vFCP", "VFCP_W04H"},
             {"vBCST", "VBCST_W05"}, {"vST", "VST_W06"},       {"vFCPST", "VFCPST_W06A"},       {"vFCPSTRet", "VFCPSTRET_W06B"},
             {"vProd", "VPROD_W07"}, {"vFrete", "VFRETE_W08"}, {"vSeg", "VSEG_W09"},            {"vDesc", "VDESC_W10"},
             {"vII", "VII_W11"},     {"vIPI", "VIPI_W12"},     {"vIPIDevol", "VIPIDEVOL_W12A"}, {"vPIS", "VPIS_W13"},
             {"vCOFINS", "VCOFINS_W14"}, {"vOutro", "VOUTRO_W15"}, {"vNF", "VNF_W16"},           {"vTotTrib", "VTOTTRIB_W16A"}});
    w.writeEndElement();

    w.writeStartElement(QStringLiteral("transp"));
    e.campo(c, "modFrete", "MODFRETE_X02");
    e.grupo(c, "transporta",
            {{"CNPJ", "CNPJ_X04"}, {"CPF", "CPF_X05"}, {"xNome", "XNOME_X06"}, {"IE", "IE_X07"}, {"xEnder", "XENDER_X08"},
             {"xMun", "XMUN_X09"}, {"UF", "UF_X10"}});
    e.grupo(c, "veicTransp", {{"placa", "PLACA_X19"}, {"UF", "UF_X20"}, {"RNTC", "RNTC_X21"}});
    e.grupo(c, "vol",
            {{"qVol", "QVOL_X27"}, {"esp", "ESP_X28"}, {"marca", "MARCA_X29"}, {"nVol", "NVOL_X30"}, {"pesoL", "PESOL_X31"},
             {"pesoB", "PESOB_X32"}});
    w.writeEndElement();

    if (!t.cobrancas.empty()) {
        w.writeStartElement(QStringLiteral("cobr"));
        for (const TCampos &b : t.cobrancas) {
            e.grupo(b, "fat", {{"nFat", "NFAT_Y03"}, {"vOrig", "VORIG_Y04"}, {"vDesc", "VDESC_Y05"}, {"vLiq", "VLIQ_Y06"}});
            e.grupo(b, "dup", {{"nDup", "NDUP_Y08"}, {"dVenc", "DVENC_Y09"}, {"vDup", "VDUP_Y10"}});
        }
        w.writeEndElement();
    }
    // A consumer's NFC-e carries how it was paid (its receipt lists it).
    if (c.value(QStringLiteral("MOD_B06")).trimmed() == QLatin1String("65") && !t.pagamentos.empty()) {
        w.writeStartElement(QStringLiteral("pag"));
        QString troco;
        for (const TCampos &p : t.pagamentos) {
            e.grupo(p, "detPag", {{"tPag", "TPAG_YA02"}, {"vPag", "VPAG_YA03"}});
            if (troco.isEmpty())
                troco = p.value(QStringLiteral("VTROCO_YA09")).trimmed();
        }
        if (!troco.isEmpty())
            w.writeTextElement(QStringLiteral("vTroco"), troco);
        w.writeEndElement();
    }
    e.grupo(c, "infAdic", {{"infAdFisco", "INFADFISCO_Z02"}, {"infCpl", "INFCPL_Z03"}});
    w.writeEndElement();  // infNFe
    // An NFC-e's consultation QR code, outside the signed part (infNFeSupl).
    if (d.chave.mid(20, 2) == QLatin1String("65")) {
        QString urlChave;
        const QString qrCode = QrCodeNFCe(d.chave, c.value(QStringLiteral("TPAMB_B24")).trimmed(), csc, &urlChave);
        if (!qrCode.isEmpty()) {
            w.writeStartElement(QStringLiteral("infNFeSupl"));
            w.writeTextElement(QStringLiteral("qrCode"), qrCode);
            w.writeTextElement(QStringLiteral("urlChave"), urlChave);
            w.writeEndElement();
        }
    }
    w.writeEndElement();  // NFe

    // The authority's protocol: its time as the authority writes it, in Brasília's zone (the
    // service keeps it as dd/MM/yyyy HH:mm:ss of that clock), whatever zone this machine is in.
    QDateTime autorizacao = QDateTime::fromString(d.dtAutorizacao, QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    autorizacao.setTimeZone(QTimeZone(kOffsetAutorizador));
    w.writeStartElement(QStringLiteral("protNFe"));
    w.writeAttribute(QStringLiteral("versao"), QStringLiteral("4.00"));
    w.writeStartElement(QStringLiteral("infProt"));
    e.campo(c, "tpAmb", "TPAMB_B24");
    w.writeTextElement(QStringLiteral("chNFe"), d.chave);
    if (autorizacao.isValid())
        w.writeTextElement(QStringLiteral("dhRecbto"), autorizacao.toString(Qt::ISODate));
    w.writeTextElement(QStringLiteral("nProt"), d.protocolo);
    w.writeTextElement(QStringLiteral("cStat"), d.cstat);
    w.writeTextElement(QStringLiteral("xMotivo"), d.motivo);
    w.writeEndElement();
    w.writeEndElement();
    w.writeEndElement();  // nfeProc
    return xml;
}

// ---- the DANFE ------------------------------------------------------------------------------

QByteArray DanfePdf(const QString &xml, QString *erro)
{
    if (!qobject_cast<QGuiApplication *>(QCoreApplication::instance())) {
        if (erro)
            *erro = QStringLiteral("DANFE indisponível: o serviço não tem como desenhar o documento");
        return {};
    }
    TNFe n;
    if (!LeXml(xml, n, erro))
        return {};

    QByteArray pdf;
    QBuffer saida(&pdf);
    saida.open(QIODevice::WriteOnly);
    QPdfWriter escritor(&saida);
    escritor.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
    escritor.setResolution(300);
    escritor.setTitle(QStringLiteral("DANFE ") + n.chave);
    escritor.setCreator(QStringLiteral("Manager eDoc local"));
    QPainter p(&escritor);
    TDesenho d(p, 300 / 25.4);

    // The items' room: the first page holds the recipient, the bills, the taxes, the carrier and the
    // additional data; the next ones only the items.
    const double fimPagina = 290;
    const double alturaDadosAdicionais = 30;
    const double dadosAdicionais = fimPagina - alturaDadosAdicionais;
    const int porPrimeira = 12;
    const int porSeguinte = int((fimPagina - 72 - 8.2) / kLinhaItem);
    const int itens = int(n.itens.size());
    const int folhas = 1 + (itens > porPrimeira ? (itens - porPrimeira + porSeguinte - 1) / porSeguinte : 0);

    bool ok = true;
    QString erroBarras;
    std::size_t proximo = 0;
    for (int folha = 1; folha <= folhas; ++folha) {
        if (folha > 1)
            escritor.newPage();
        double y = Cabecalho(d, n, folha, folhas, &erroBarras, &ok);
        if (folha == 1) {
            // Recipient.
            d.tituloBloco(kX, y, QStringLiteral("DESTINATÁRIO / REMETENTE"));
            y += 3.2;
            const QString docDest = !n.v(QStringLiteral("dest/CNPJ")).isEmpty() ? n.v(QStringLiteral("dest/CNPJ"))
                                    : !n.v(QStringLiteral("dest/CPF")).isEmpty() ? n.v(QStringLiteral("dest/CPF"))
                                                                                  : n.v(QStringLiteral("dest/idEstrangeiro"));
            d.campo(kX, y, 120, 7, QStringLiteral("NOME / RAZÃO SOCIAL"), n.v(QStringLiteral("dest/xNome")));
            d.campo(kX + 120, y, 46, 7, QStringLiteral("CNPJ / CPF"), Cnpj(docDest));
            d.campo(kX + 166, y, kW - 166, 7, QStringLiteral("DATA DA EMISSÃO"), Data(n.v(QStringLiteral("ide/dhEmi"))), Qt::AlignCenter);
            y += 7;
            const QString enderecoDest = n.v(QStringLiteral("dest/enderDest/xLgr")) + QStringLiteral(", ")
                                         + n.v(QStringLiteral("dest/enderDest/nro"))
                                         + (n.v(QStringLiteral("dest/enderDest/xCpl")).isEmpty()
                                                ? QString()
                                                : QStringLiteral(" ") + n.v(QStringLiteral("dest/enderDest/xCpl")));
            d.campo(kX, y, 96, 7, QStringLiteral("ENDEREÇO"), enderecoDest);
            d.campo(kX + 96, y, 46, 7, QStringLiteral("BAIRRO / DISTRITO"), n.v(QStringLiteral("dest/enderDest/xBairro")));
            d.campo(kX + 142, y, 24, 7, QStringLiteral("CEP"), Cep(n.v(QStringLiteral("dest/enderDest/CEP"))), Qt::AlignCenter);
            d.campo(kX + 166, y, kW - 166, 7, QStringLiteral("DATA DA SAÍDA/ENTRADA"), Data(n.v(QStringLiteral("ide/dhSaiEnt"))),
                    Qt::AlignCenter);
            y += 7;
            d.campo(kX, y, 76, 7, QStringLiteral("MUNICÍPIO"), n.v(QStringLiteral("dest/enderDest/xMun")));
            d.campo(kX + 76, y, 40, 7, QStringLiteral("FONE / FAX"), n.v(QStringLiteral("dest/enderDest/fone")));
            d.campo(kX + 116, y, 10, 7, QStringLiteral("UF"), n.v(QStringLiteral("dest/enderDest/UF")), Qt::AlignCenter);
            d.campo(kX + 126, y, 40, 7, QStringLiteral("INSCRIÇÃO ESTADUAL"), n.v(QStringLiteral("dest/IE")));
            d.campo(kX + 166, y, kW - 166, 7, QStringLiteral("HORA DA SAÍDA/ENTRADA"), Hora(n.v(QStringLiteral("ide/dhSaiEnt"))),
                    Qt::AlignCenter);
            y += 8;

            // Invoice and trade bills.
            if (!n.duplicatas.empty()) {
                d.tituloBloco(kX, y, QStringLiteral("FATURA / DUPLICATAS"));
                y += 3.2;
                const double largura = kW / 7;
                int k = 0;
                for (const auto &dup : n.duplicatas) {
                    if (k == 14)
                        break;  // two rows of seven: the rest are in the XML
                    const double xd = kX + (k % 7) * largura, yd = y + (k / 7) * 9;
                    d.caixa(xd, yd, largura, 9);
                    d.texto(xd, yd + 0.3, largura, 2.8, QStringLiteral("Núm.: ") + dup.value(QStringLiteral("nDup")), Qt::AlignLeft, 6);
                    d.texto(xd, yd + 3.1, largura, 2.8, QStringLiteral("Venc.: ") + Data(dup.value(QStringLiteral("dVenc"))), Qt::AlignLeft, 6);
                    d.texto(xd, yd + 5.9, largura, 2.8, QStringLiteral("Valor: ") + Numero(dup.value(QStringLiteral("vDup"))), Qt::AlignLeft, 6);
                    ++k;
                }
                y += (k > 7 ? 18 : 9) + 1;
            }

            // Tax calculation.
            d.tituloBloco(kX, y, QStringLiteral("CÁLCULO DO IMPOSTO"));
            y += 3.2;
            const auto tot = [&n](const char *c) { return Numero(n.v(QStringLiteral("total/ICMSTot/") + QLatin1String(c))); };
            const double w6 = kW / 6, w9 = kW / 9;
            // Two rows of nine boxes, as the DANFE annex orders them since the destination's share
            // (NT 2015.003): the share's three boxes, the import tax, the approximate total of the
            // taxes, PIS and COFINS beside the ICMS, IPI and totals.
            const std::pair<const char *, const char *> linha1[] = {
                {"BASE DE CÁLC. DO ICMS", "vBC"},   {"VALOR DO ICMS", "vICMS"},        {"BASE DE CÁLC. ICMS S.T.", "vBCST"},
                {"VALOR DO ICMS SUBST.", "vST"},    {"V. IMP. IMPORTAÇÃO", "vII"},     {"V. ICMS UF REMET.", "vICMSUFRemet"},
                {"V. FCP UF DEST.", "vFCPUFDest"},  {"VALOR DO PIS", "vPIS"},          {"V. TOTAL PRODUTOS", "vProd"}};
            for (int k = 0; k < 9; ++k)
                d.campo(kX + k * w9, y, w9, 7, QString::fromUtf8(linha1[k].first), tot(linha1[k].second), Qt::AlignRight | Qt::AlignVCenter);
            y += 7;
            const std::pair<const char *, const char *> linha2[] = {
                {"VALOR DO FRETE", "vFrete"},       {"VALOR DO SEGURO", "vSeg"},       {"DESCONTO", "vDesc"},
                {"OUTRAS DESPESAS", "vOutro"},      {"VALOR TOTAL IPI", "vIPI"},       {"V. ICMS UF DEST.", "vICMSUFDest"},
                {"V. TOT. TRIB.", "vTotTrib"},      {"VALOR DA COFINS", "vCOFINS"},    {"VALOR TOTAL DA NOTA", "vNF"}};
            for (int k = 0; k < 9; ++k)
                d.campo(kX + k * w9, y, w9, 7, QString::fromUtf8(linha2[k].first), tot(linha2[k].second), Qt::AlignRight | Qt::AlignVCenter);
            y += 8;

            // Carrier and volumes.
            d.tituloBloco(kX, y, QStringLiteral("TRANSPORTADOR / VOLUMES TRANSPORTADOS"));
            y += 3.2;
            const QString docTransp = n.v(QStringLiteral("transp/transporta/CNPJ")).isEmpty() ? n.v(QStringLiteral("transp/transporta/CPF"))
                                                                                              : n.v(QStringLiteral("transp/transporta/CNPJ"));
            // The freight mode's wording is long: its box takes the room the name can spare.
            d.campo(kX, y, 50, 7, QStringLiteral("NOME / RAZÃO SOCIAL"), n.v(QStringLiteral("transp/transporta/xNome")));
            d.campo(kX + 50, y, 60, 7, QStringLiteral("FRETE POR CONTA"), ModalidadeFrete(n.v(QStringLiteral("transp/modFrete"))),
                    Qt::AlignLeft | Qt::AlignVCenter, 6);
            d.campo(kX + 110, y, 18, 7, QStringLiteral("CÓDIGO ANTT"), n.v(QStringLiteral("transp/veicTransp/RNTC")));
            d.campo(kX + 128, y, 20, 7, QStringLiteral("PLACA DO VEÍCULO"), n.v(QStringLiteral("transp/veicTransp/placa")));
            d.campo(kX + 148, y, 8, 7, QStringLiteral("UF"), n.v(QStringLiteral("transp/veicTransp/UF")), Qt::AlignCenter);
            d.campo(kX + 156, y, kW - 156, 7, QStringLiteral("CNPJ / CPF"), Cnpj(docTransp));
            y += 7;
            d.campo(kX, y, 100, 7, QStringLiteral("ENDEREÇO"), n.v(QStringLiteral("transp/transporta/xEnder")));
            d.campo(kX + 100, y, 46, 7, QStringLiteral("MUNICÍPIO"), n.v(QStringLiteral("transp/transporta/xMun")));
            d.campo(kX + 146, y, 10, 7, QStringLiteral("UF"), n.v(QStringLiteral("transp/transporta/UF")), Qt::AlignCenter);
            d.campo(kX + 156, y, kW - 156, 7, QStringLiteral("INSCRIÇÃO ESTADUAL"), n.v(QStringLiteral("transp/transporta/IE")));
            y += 7;
            const std::pair<const char *, QString> volumes[] = {
                {"QUANTIDADE", n.v(QStringLiteral("transp/vol/qVol"))},
                {"ESPÉCIE", n.v(QStringLiteral("transp/vol/esp"))},
                {"MARCA", n.v(QStringLiteral("transp/vol/marca"))},
                {"NUMERAÇÃO", n.v(QStringLiteral("transp/vol/nVol"))},
                {"PESO BRUTO", n.v(QStringLiteral("transp/vol/pesoB")).isEmpty() ? QString() : Numero(n.v(QStringLiteral("transp/vol/pesoB")), 3)},
                {"PESO LÍQUIDO", n.v(QStringLiteral("transp/vol/pesoL")).isEmpty() ? QString() : Numero(n.v(QStringLiteral("transp/vol/pesoL")), 3)}};
            for (int k = 0; k < 6; ++k)
                d.campo(kX + k * w6, y, w6, 7, QString::fromUtf8(volumes[k].first), volumes[k].second);
            y += 8;
        }

        // Items.
        TituloItens(d, y);
        y += 8.2;
        const double limite = folha == 1 ? dadosAdicionais - 1 : fimPagina;
        const int cabem = folha == 1 ? porPrimeira : porSeguinte;
        for (int k = 0; k < cabem && proximo < n.itens.size() && y + kLinhaItem <= limite; ++k, ++proximo) {
            const QStringList celulas = CelulasItem(n.itens[proximo]);
            double x = kX;
            for (int c = 0; c < celulas.size(); ++c) {
                d.caixa(x, y, kColunas[c].largura, kLinhaItem);
                d.texto(x, y, kColunas[c].largura, kLinhaItem, celulas.at(c), kColunas[c].alinha | Qt::AlignVCenter, 6);
                x += kColunas[c].largura;
            }
            y += kLinhaItem;
        }
        if (folha == 1) {
            // Additional data, at the foot of the first page.
            d.tituloBloco(kX, dadosAdicionais - 3.4, QStringLiteral("DADOS ADICIONAIS"));
            d.caixa(kX, dadosAdicionais, 130, alturaDadosAdicionais - 3);
            d.texto(kX, dadosAdicionais + 0.2, 130, 2.6, QStringLiteral("INFORMAÇÕES COMPLEMENTARES"), Qt::AlignLeft | Qt::AlignTop, 5);
            QString adicionais = n.v(QStringLiteral("infAdic/infCpl"));
            if (n.v(QStringLiteral("ide/tpAmb")) == QLatin1String("2"))
                adicionais.prepend(QStringLiteral("NF-e emitida em ambiente de homologação - SEM VALOR FISCAL. "));
            d.paragrafo(kX, dadosAdicionais + 3, 130, alturaDadosAdicionais - 6, adicionais);
            d.caixa(kX + 130, dadosAdicionais, kW - 130, alturaDadosAdicionais - 3);
            d.texto(kX + 130, dadosAdicionais + 0.2, kW - 130, 2.6, QStringLiteral("RESERVADO AO FISCO"), Qt::AlignLeft | Qt::AlignTop, 5);
            d.paragrafo(kX + 130, dadosAdicionais + 3, kW - 130, alturaDadosAdicionais - 6, n.v(QStringLiteral("infAdic/infAdFisco")));
        }
    }
    p.end();
    if (!ok) {
        if (erro)
            *erro = erroBarras;
        return {};
    }
    return pdf;
}

}  // namespace edoc::local
