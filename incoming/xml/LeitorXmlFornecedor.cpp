#include "LeitorXmlFornecedor.h"

#include <initializer_list>

namespace erp::entrada::xml {

namespace {

const QString kNsNFe = QStringLiteral("http://www.portalfiscal.inf.br/nfe");
const QString kNsCTe = QStringLiteral("http://www.portalfiscal.inf.br/cte");

using No = NoXml;

[[noreturn]] void Falha(const QString &mensagem) { throw EXmlFornecedor(mensagem); }

struct Localizado {
    TipoXml tipo = TipoXml::NFe;
    No documento;  // NFe or CTe
    No inf;        // infNFe or infCte
    bool autorizado = false;
    ProtocoloXml protocolo;
    QList<No> eventos;  // events that came beside the document
};

int Quantos(const No pai, QStringView nome)
{
    int n = 0;
    for (const No f : pai.filhos())
        n += f.nome() == nome;
    return n;
}

// The layouts give each wrapping and each document a fixed set of children, each at most once
// (the document's inf element exactly once): anything else is refused, so that what is read is
// what the signature covers and no second copy of a part can stand beside it.
void ConfereFilhos(const No pai, std::initializer_list<const char16_t *> permitidos, const QString &documento)
{
    for (const No f : pai.filhos()) {
        bool conhecido = false;
        for (const char16_t *p : permitidos)
            conhecido = conhecido || f.nome() == QStringView(p);
        if (!conhecido)
            Falha(QStringLiteral("O XML %1 tem o elemento <%2> dentro de <%3> (linha %4), fora do leiaute; o documento não "
                                 "será lido.")
                      .arg(documento, f.nome(), pai.nome())
                      .arg(f.linha()));
        if (Quantos(pai, f.nome()) > 1)
            Falha(QStringLiteral("O XML %1 tem mais de um elemento <%2> dentro de <%3>; o leiaute admite um só e o documento "
                                 "não será lido.")
                      .arg(documento, f.nome(), pai.nome()));
    }
}

ProtocoloXml LeProtocolo(const No prot, QStringView chave)
{
    ProtocoloXml p;
    if (!prot)
        return p;
    const No inf = prot->filho(u"infProt");
    if (!inf)
        return p;
    p.presente = true;
    p.chave = inf->textoEm(chave);
    p.situacao = inf->textoEm(u"cStat");
    p.motivo = inf->textoEm(u"xMotivo");
    p.numero = inf->textoEm(u"nProt");
    p.digVal = inf->textoEm(u"digVal");
    return p;
}

const No Descendente(const No no, QStringView nome)
{
    for (const No f : no.filhos()) {
        if (f.nome() == nome)
            return f;
        if (const No d = Descendente(f, nome))
            return d;
    }
    return {};
}

// The NFe/CTe element inside its wrapping, and its inf element.
Localizado Localiza(const No raiz)
{
    Localizado l;
    const QString nome = raiz.nome().toString();
    if (nome == u"nfeProc" || nome == u"NFe" || nome == u"enviNFe") {
        l.tipo = TipoXml::NFe;
        const QString oque = QStringLiteral("da NF-e");
        if (raiz.espaco() != kNsNFe)
            Falha(QStringLiteral("O XML <%1> não está no espaço de nomes da NF-e (%2).").arg(nome, kNsNFe));
        if (nome == u"enviNFe") {
            const int n = Quantos(raiz, u"NFe");
            if (n > 1)
                Falha(QStringLiteral("O lote contém %1 NF-e; importe uma NF-e por arquivo.").arg(n));
            ConfereFilhos(raiz, {u"idLote", u"indSinc", u"NFe"}, oque);
        } else if (nome == u"nfeProc") {
            ConfereFilhos(raiz, {u"NFe", u"protNFe", u"procEventoNFe", u"evento", u"retEvento"}, oque);
        }
        if (nome == u"NFe")
            l.documento = raiz;
        else {
            l.documento = raiz.filho(u"NFe");
            l.autorizado = nome == u"nfeProc" && raiz.filho(u"protNFe");
            l.protocolo = LeProtocolo(raiz.filho(u"protNFe"), u"chNFe");
        }
        if (!l.documento)
            Falha(QStringLiteral("Elemento obrigatório ausente no XML da NF-e: NFe."));
        ConfereFilhos(*l.documento, {u"infNFe", u"infNFeSupl", u"Signature"}, oque);
        l.inf = l.documento->filho(u"infNFe");
        if (!l.inf)
            Falha(QStringLiteral("Elemento obrigatório ausente no XML da NF-e: NFe/infNFe."));
        if (l.documento->espaco() != kNsNFe || l.inf->espaco() != kNsNFe)
            Falha(QStringLiteral("O XML <NFe> não está no espaço de nomes da NF-e (%1).").arg(kNsNFe));
    } else if (nome == u"cteProc" || nome == u"CTe") {
        l.tipo = TipoXml::CTe;
        const QString oque = QStringLiteral("do CT-e");
        if (raiz.espaco() != kNsCTe)
            Falha(QStringLiteral("O XML <%1> não está no espaço de nomes do CT-e (%2).").arg(nome, kNsCTe));
        if (nome == u"cteProc")
            ConfereFilhos(raiz, {u"CTe", u"protCTe", u"procEventoCTe", u"eventoCTe", u"retEventoCTe"}, oque);
        l.documento = nome == u"CTe" ? raiz : raiz.filho(u"CTe");
        l.autorizado = nome == u"cteProc" && raiz.filho(u"protCTe");
        if (nome == u"cteProc")
            l.protocolo = LeProtocolo(raiz.filho(u"protCTe"), u"chCTe");
        if (!l.documento)
            Falha(QStringLiteral("Elemento obrigatório ausente no XML do CT-e: CTe."));
        ConfereFilhos(*l.documento, {u"infCte", u"infCTeSupl", u"Signature"}, oque);
        l.inf = l.documento->filho(u"infCte");
        if (!l.inf)
            Falha(QStringLiteral("Elemento obrigatório ausente no XML do CT-e: CTe/infCte."));
        if (l.documento->espaco() != kNsCTe || l.inf->espaco() != kNsCTe)
            Falha(QStringLiteral("O XML <CTe> não está no espaço de nomes do CT-e (%1).").arg(kNsCTe));
    } else {
        Falha(QStringLiteral("O XML não é uma NF-e nem um CT-e (elemento raiz <%1>).").arg(nome));
    }
    if (l.documento != raiz)
        for (const No f : raiz.filhos())
            if (f.nome().startsWith(u"procEvento") || f.nome().startsWith(u"evento") || f.nome().startsWith(u"retEvento"))
                l.eventos << f;
    return l;
}

void ConfereVersao(TipoXml tipo, const QString &versao)
{
    if (tipo == TipoXml::NFe && !LeiautesNFeLidos().contains(versao))
        Falha(QStringLiteral("NF-e na versão \"%1\" do leiaute: só as versões %2 são importadas.")
                  .arg(versao, LeiautesNFeLidos().join(QStringLiteral(", "))));
    if (tipo == TipoXml::CTe && !LeiautesCTeLidos().contains(versao))
        Falha(QStringLiteral("CT-e na versão \"%1\" do leiaute: só as versões %2 são importadas.")
                  .arg(versao, LeiautesCTeLidos().join(QStringLiteral(", "))));
}

bool DecimalValido(QStringView t)
{
    qsizetype i = 0;
    if (i < t.size() && t[i] == u'-')
        ++i;
    const qsizetype inicio = i;
    while (i < t.size() && t[i] >= u'0' && t[i] <= u'9')
        ++i;
    if (i == inicio || i - inicio > 14)  // the layouts' amounts have at most 13 integer digits
        return false;
    if (i == t.size())
        return true;
    if (t[i] != u'.')
        return false;
    const qsizetype decimais = ++i;
    while (i < t.size() && t[i] >= u'0' && t[i] <= u'9')
        ++i;
    return i == t.size() && i > decimais && i - decimais <= 10;
}

// Reads the elements of one part of the document, naming the document in its messages.
class Leitor {
public:
    explicit Leitor(QString documento) : m_documento(std::move(documento)) {}

    // A required element's text; its absence (or an empty text) is an error naming its path.
    QString Obrigatorio(const No base, QStringView caminho, const QString &prefixo) const
    {
        const No no = base.em(caminho);
        if (!no || no->texto().isEmpty())
            Falha(QStringLiteral("Elemento obrigatório ausente no XML %1: %2/%3.")
                      .arg(m_documento, prefixo, caminho.toString()));
        return no->texto().toString();
    }
    // A decimal element: its text, checked as a decimal text of the layout.
    QString Decimal(const No base, QStringView caminho) const
    {
        const No no = base.em(caminho);
        if (!no)
            return {};
        if (!no->texto().isEmpty() && !DecimalValido(no->texto()))
            Falha(QStringLiteral("Valor numérico inválido no XML %1: <%2> na linha %3 contém \"%4\".")
                      .arg(m_documento, no->nome())
                      .arg(no->linha())
                      .arg(no->texto().left(40)));
        return no->texto().toString();
    }
    QString DecimalObrigatorio(const No base, QStringView caminho, const QString &prefixo) const
    {
        Obrigatorio(base, caminho, prefixo);
        return Decimal(base, caminho);
    }

private:
    QString m_documento;
};

// CNPJ, or CPF when the party has no CNPJ.
QString Documento(const No parte)
{
    if (!parte)
        return {};
    const QString cnpj = parte->textoEm(u"CNPJ");
    return cnpj.isEmpty() ? parte->textoEm(u"CPF") : cnpj;
}

// The ICMS group of an NF-e item (`icms` is the item's imposto/ICMS element).
IcmsXml LeIcmsNFe(const Leitor &le, const No icms)
{
    IcmsXml r;
    if (!icms || icms->filhos().empty())
        return r;
    const No g = icms->filhos().front();
    r.grupo = g.nome().toString();
    static const QStringList kGrupos = {
        QStringLiteral("ICMS00"),    QStringLiteral("ICMS02"),    QStringLiteral("ICMS10"),
        QStringLiteral("ICMS15"),    QStringLiteral("ICMS20"),    QStringLiteral("ICMS30"),
        QStringLiteral("ICMS40"),    QStringLiteral("ICMS51"),    QStringLiteral("ICMS53"),
        QStringLiteral("ICMS60"),    QStringLiteral("ICMS61"),    QStringLiteral("ICMS70"),
        QStringLiteral("ICMS90"),    QStringLiteral("ICMSPart"),  QStringLiteral("ICMSST"),
        QStringLiteral("ICMSSN101"), QStringLiteral("ICMSSN102"), QStringLiteral("ICMSSN201"),
        QStringLiteral("ICMSSN202"), QStringLiteral("ICMSSN500"), QStringLiteral("ICMSSN900")};
    r.conhecido = kGrupos.contains(g.nome());
    if (!r.conhecido)
        return r;
    r.origem = g.textoEm(u"orig");
    r.cst = g.nome().startsWith(u"ICMSSN") ? g.textoEm(u"CSOSN") : r.origem + g.textoEm(u"CST");
    r.aliquota = le.Decimal(g, u"pICMS");
    r.base = le.Decimal(g, u"vBC");
    r.valor = le.Decimal(g, u"vICMS");
    r.reducao = le.Decimal(g, u"pRedBC");
    r.aliquotaSt = le.Decimal(g, u"pICMSST");
    r.baseSt = le.Decimal(g, u"vBCST");
    r.valorSt = le.Decimal(g, u"vICMSST");
    r.reducaoSt = le.Decimal(g, u"pRedBCST");
    r.valorDesonerado = le.Decimal(g, u"vICMSDeson");
    r.aliquotaCreditoSn = le.Decimal(g, u"pCredSN");
    r.valorCreditoSn = le.Decimal(g, u"vCredICMSSN");
    r.baseStRetido = le.Decimal(g, u"vBCSTRet");
    r.aliquotaStRetido = le.Decimal(g, u"pST");
    r.valorStRetido = le.Decimal(g, u"vICMSSTRet");
    return r;
}

// The ICMS group of a CT-e (`icms` is imp/ICMS).
IcmsXml LeIcmsCTe(const Leitor &le, const No icms)
{
    IcmsXml r;
    if (!icms || icms->filhos().empty())
        return r;
    const No g = icms->filhos().front();
    r.grupo = g.nome().toString();
    // CST00 to CST90 are the groups of layout 1.04, with the same elements.
    static const QStringList kGrupos = {QStringLiteral("ICMS00"), QStringLiteral("ICMS20"),
                                        QStringLiteral("ICMS45"), QStringLiteral("ICMS60"),
                                        QStringLiteral("ICMS90"), QStringLiteral("ICMSOutraUF"),
                                        QStringLiteral("ICMSSN"),  QStringLiteral("CST00"),
                                        QStringLiteral("CST20"),  QStringLiteral("CST45"),
                                        QStringLiteral("CST80"),  QStringLiteral("CST81"),
                                        QStringLiteral("CST90")};
    r.conhecido = kGrupos.contains(g.nome());
    if (!r.conhecido)
        return r;
    r.cst = g.textoEm(u"CST");
    if (g.nome() == u"ICMSOutraUF") {
        r.aliquota = le.Decimal(g, u"pICMSOutraUF");
        r.base = le.Decimal(g, u"vBCOutraUF");
        r.valor = le.Decimal(g, u"vICMSOutraUF");
        r.reducao = le.Decimal(g, u"pRedBCOutraUF");
    } else {
        r.aliquota = le.Decimal(g, u"pICMS");
        r.base = le.Decimal(g, u"vBC");
        r.valor = le.Decimal(g, u"vICMS");
        r.reducao = le.Decimal(g, u"pRedBC");
    }
    r.baseStRetido = le.Decimal(g, u"vBCSTRet");
    r.aliquotaStRetido = le.Decimal(g, u"pICMSSTRet");
    r.valorStRetido = le.Decimal(g, u"vICMSSTRet");
    r.valorCredito = le.Decimal(g, u"vCred");
    return r;
}

// IPI, PIS or COFINS: the first of `grupos` that the item carries, with `aliquota` and `valor`
// named as in that tax's groups.
TributoXml LeTributo(const Leitor &le, const No tributo, std::initializer_list<const char16_t *> grupos,
                     QStringView aliquota, QStringView valor)
{
    TributoXml r;
    if (!tributo)
        return r;
    for (const char16_t *nome : grupos) {
        const No g = tributo->filho(QStringView(nome));
        if (!g)
            continue;
        r.grupo = g->nome().toString();
        r.cst = g->textoEm(u"CST");
        r.aliquota = le.Decimal(*g, aliquota);
        r.base = le.Decimal(*g, u"vBC");
        r.valor = le.Decimal(*g, valor);
        break;
    }
    return r;
}

void LeFatura(const Leitor &le, const No cobr, QString &numero, QString &original, QString &desconto,
              QString &liquido, QList<DuplicataXml> &duplicatas)
{
    if (!cobr)
        return;
    if (const No fat = cobr->filho(u"fat")) {
        numero = fat->textoEm(u"nFat");
        original = le.Decimal(*fat, u"vOrig");
        desconto = le.Decimal(*fat, u"vDesc");
        liquido = le.Decimal(*fat, u"vLiq");
    }
    for (const No d : cobr->filhos()) {
        if (d.nome() != u"dup")
            continue;
        duplicatas.append({d.textoEm(u"nDup"), d.textoEm(u"dVenc"), le.Decimal(d, u"vDup")});
    }
}

void LeNFe(const No inf, NFeXml &n, const QString &versao)
{
    const Leitor le(QStringLiteral("da NF-e"));
    const QString p = QStringLiteral("infNFe");
    n.id = inf.atributo(u"Id").toString();
    if (n.id.isEmpty())
        Falha(QStringLiteral("Elemento obrigatório ausente no XML da NF-e: o atributo Id de infNFe."));
    n.chaveAcesso = n.id.startsWith(u"NFe") ? n.id.mid(3) : n.id;
    n.uf = inf.textoEm(u"ide/cUF");
    n.tipoEmissao = inf.textoEm(u"ide/tpEmis");
    n.codigoNumerico = inf.textoEm(u"ide/cNF");
    n.digito = inf.textoEm(u"ide/cDV");
    // Layout 2.00 has the emission date alone (dEmi); 3.10 and later the date and time (dhEmi).
    n.dhEmi = versao == u"2.00" ? le.Obrigatorio(inf, u"ide/dEmi", p) : le.Obrigatorio(inf, u"ide/dhEmi", p);
    n.numero = le.Obrigatorio(inf, u"ide/nNF", p);
    n.serie = le.Obrigatorio(inf, u"ide/serie", p);
    n.modelo = le.Obrigatorio(inf, u"ide/mod", p);
    n.naturezaOperacao = inf.textoEm(u"ide/natOp");
    const No noEmit = inf.filho(u"emit");
    n.emitenteDocumento = Documento(noEmit);
    if (n.emitenteDocumento.isEmpty())
        Falha(QStringLiteral("Elemento obrigatório ausente no XML da NF-e: infNFe/emit/CNPJ ou infNFe/emit/CPF."));
    n.emitenteNome = noEmit->textoEm(u"xNome");
    n.emitenteUf = noEmit->textoEm(u"enderEmit/UF");
    if (const No dest = inf.filho(u"dest")) {
        n.destinatarioDocumento = Documento(dest);
        n.destinatarioNome = dest->textoEm(u"xNome");
        n.destinatarioUf = dest->textoEm(u"enderDest/UF");
    }

    const No tot = inf.em(u"total/ICMSTot");
    if (!tot)
        Falha(QStringLiteral("Elemento obrigatório ausente no XML da NF-e: infNFe/total/ICMSTot."));
    const QString pt = QStringLiteral("infNFe/total/ICMSTot");
    TotaisNFeXml &t = n.totais;
    struct Campo {
        const char16_t *nome;
        QString TotaisNFeXml::*campo;
    };
    static const Campo kTotais[] = {
        {u"vBC", &TotaisNFeXml::vBC},       {u"vICMS", &TotaisNFeXml::vICMS},
        {u"vICMSDeson", &TotaisNFeXml::vICMSDeson}, {u"vFCP", &TotaisNFeXml::vFCP},
        {u"vBCST", &TotaisNFeXml::vBCST},   {u"vST", &TotaisNFeXml::vST},
        {u"vFCPST", &TotaisNFeXml::vFCPST}, {u"vFCPSTRet", &TotaisNFeXml::vFCPSTRet},
        {u"vFrete", &TotaisNFeXml::vFrete}, {u"vSeg", &TotaisNFeXml::vSeg},
        {u"vDesc", &TotaisNFeXml::vDesc},   {u"vII", &TotaisNFeXml::vII},
        {u"vIPI", &TotaisNFeXml::vIPI},     {u"vIPIDevol", &TotaisNFeXml::vIPIDevol},
        {u"vPIS", &TotaisNFeXml::vPIS},     {u"vCOFINS", &TotaisNFeXml::vCOFINS},
        {u"vOutro", &TotaisNFeXml::vOutro}};
    for (const Campo &c : kTotais)
        t.*c.campo = le.Decimal(*tot, QStringView(c.nome));
    t.vProd = le.DecimalObrigatorio(*tot, u"vProd", pt);
    t.vNF = le.DecimalObrigatorio(*tot, u"vNF", pt);
    t.vServ = le.Decimal(inf, u"total/ISSQNtot/vServ");
    if (const No total = inf.filho(u"total"); total && total->filho(u"ISSQNtot")) {
        t.issqnTot = true;
        t.vBCIss = le.Decimal(inf, u"total/ISSQNtot/vBC");
        t.vIss = le.Decimal(inf, u"total/ISSQNtot/vISS");
        t.vPisServ = le.Decimal(inf, u"total/ISSQNtot/vPIS");
        t.vCofinsServ = le.Decimal(inf, u"total/ISSQNtot/vCOFINS");
    }

    if (const No transp = inf.filho(u"transp")) {
        n.modalidadeFrete = transp->textoEm(u"modFrete");
        for (const No v : transp->filhos()) {
            if (v.nome() != u"vol")
                continue;
            n.pesoBruto = le.Decimal(v, u"pesoB");
            n.pesoLiquido = le.Decimal(v, u"pesoL");
            n.especieVolumes = v.textoEm(u"esp");
        }
        n.placa = transp->textoEm(u"veicTransp/placa");
        n.ufTransportadora = transp->textoEm(u"transporta/UF");
    }
    LeFatura(le, inf.filho(u"cobr"), n.numeroFatura, n.valorOriginalFatura, n.valorDescontoFatura,
             n.valorLiquidoFatura, n.duplicatas);

    for (const No det : inf.filhos()) {
        if (det.nome() != u"det")
            continue;
        ItemNFeXml it;
        it.numero = det.atributo(u"nItem").toString();
        const QString pp = QStringLiteral("infNFe/det[%1]").arg(det.atributo(u"nItem").toString());
        const No prod = det.filho(u"prod");
        if (!prod)
            Falha(QStringLiteral("Elemento obrigatório ausente no XML da NF-e: %1/prod.").arg(pp));
        const QString ppp = pp + QStringLiteral("/prod");
        it.codigo = le.Obrigatorio(*prod, u"cProd", ppp);
        it.descricao = le.Obrigatorio(*prod, u"xProd", ppp);
        it.cfop = le.Obrigatorio(*prod, u"CFOP", ppp);
        it.unidade = le.Obrigatorio(*prod, u"uCom", ppp);
        it.quantidade = le.DecimalObrigatorio(*prod, u"qCom", ppp);
        it.valorUnitario = le.DecimalObrigatorio(*prod, u"vUnCom", ppp);
        it.valorProduto = le.DecimalObrigatorio(*prod, u"vProd", ppp);
        it.valorFrete = le.Decimal(*prod, u"vFrete");
        it.valorSeguro = le.Decimal(*prod, u"vSeg");
        it.valorDesconto = le.Decimal(*prod, u"vDesc");
        it.valorOutros = le.Decimal(*prod, u"vOutro");
        it.indicadorTotal = prod->textoEm(u"indTot");
        it.tipoOperacaoVeiculo = prod->textoEm(u"veicProd/tpOp");
        const No imposto = det.filho(u"imposto");
        if (!imposto)
            Falha(QStringLiteral("Elemento obrigatório ausente no XML da NF-e: %1/imposto.").arg(pp));
        it.icms = LeIcmsNFe(le, imposto->filho(u"ICMS"));
        it.valorImpostoImportacao = le.Decimal(*imposto, u"II/vII");
        if (const No icms = imposto->filho(u"ICMS"); icms && !icms->filhos().empty()) {
            it.valorFcp = le.Decimal(icms->filhos().front(), u"vFCP");
            it.valorFcpSt = le.Decimal(icms->filhos().front(), u"vFCPST");
            it.valorFcpStRetido = le.Decimal(icms->filhos().front(), u"vFCPSTRet");
        }
        it.valorIpiDevolvido = le.Decimal(det, u"impostoDevol/IPI/vIPIDevol");
        if (const No iss = imposto->filho(u"ISSQN")) {
            it.issqn = true;
            it.issqnBase = le.Decimal(*iss, u"vBC");
            it.issqnValor = le.Decimal(*iss, u"vISSQN");
        }
        it.ipi = LeTributo(le, imposto->filho(u"IPI"), {u"IPINT", u"IPITrib"}, u"pIPI", u"vIPI");
        it.pis = LeTributo(le, imposto->filho(u"PIS"), {u"PISAliq", u"PISNT", u"PISOutr", u"PISQtde"}, u"pPIS",
                           u"vPIS");
        it.cofins = LeTributo(le, imposto->filho(u"COFINS"),
                              {u"COFINSAliq", u"COFINSNT", u"COFINSOutr", u"COFINSQtde"}, u"pCOFINS", u"vCOFINS");
        n.itens.append(std::move(it));
    }
    if (n.itens.isEmpty())
        Falha(QStringLiteral("Elemento obrigatório ausente no XML da NF-e: infNFe/det (a nota não tem itens)."));
}

void LeCTe(const No inf, CTeXml &c)
{
    const Leitor le(QStringLiteral("do CT-e"));
    const QString p = QStringLiteral("infCte");
    c.id = inf.atributo(u"Id").toString();
    if (c.id.isEmpty())
        Falha(QStringLiteral("Elemento obrigatório ausente no XML do CT-e: o atributo Id de infCte."));
    c.chaveAcesso = c.id.size() == 47 ? c.id.mid(3) : c.id;
    c.uf = inf.textoEm(u"ide/cUF");
    c.tipoEmissao = inf.textoEm(u"ide/tpEmis");
    c.codigoNumerico = inf.textoEm(u"ide/cCT");
    c.digito = inf.textoEm(u"ide/cDV");
    c.dhEmi = le.Obrigatorio(inf, u"ide/dhEmi", p);
    c.numero = le.Obrigatorio(inf, u"ide/nCT", p);
    c.serie = le.Obrigatorio(inf, u"ide/serie", p);
    c.modelo = inf.textoEm(u"ide/mod");
    c.cfop = inf.textoEm(u"ide/CFOP");
    c.naturezaOperacao = inf.textoEm(u"ide/natOp");
    c.municipioInicio = inf.textoEm(u"ide/cMunIni");
    c.municipioFim = inf.textoEm(u"ide/cMunFim");
    c.ufInicio = inf.textoEm(u"ide/UFIni");
    c.ufFim = inf.textoEm(u"ide/UFFim");

    const No noEmit = inf.filho(u"emit");
    c.emitenteDocumento = Documento(noEmit);
    if (c.emitenteDocumento.isEmpty())
        Falha(QStringLiteral("Elemento obrigatório ausente no XML do CT-e: infCte/emit/CNPJ."));
    c.emitenteNome = noEmit->textoEm(u"xNome");
    c.emitenteUf = noEmit->textoEm(u"enderEmit/UF");
    c.remetenteDocumento = Documento(inf.filho(u"rem"));
    c.expedidorDocumento = Documento(inf.filho(u"exped"));
    c.recebedorDocumento = Documento(inf.filho(u"receb"));
    if (const No dest = inf.filho(u"dest")) {
        c.destinatarioDocumento = Documento(dest);
        c.destinatarioNome = dest->textoEm(u"xNome");
    }
    if (const No toma4 = inf.em(u"ide/toma4")) {
        c.tomador = toma4->textoEm(u"toma");
        c.tomadorDocumento = Documento(toma4);
    } else if (const No toma3 = inf.em(u"ide/toma3") ? inf.em(u"ide/toma3") : inf.em(u"ide/toma03")) {
        // toma03 in layouts 1.04 and 2.00
        c.tomador = toma3->textoEm(u"toma");
        const QString partes[] = {c.remetenteDocumento, c.expedidorDocumento, c.recebedorDocumento,
                                  c.destinatarioDocumento};
        bool ok = false;
        const int i = c.tomador.toInt(&ok);
        if (ok && i >= 0 && i < 4)
            c.tomadorDocumento = partes[i];
    }

    const No vPrest = inf.filho(u"vPrest");
    if (!vPrest)
        Falha(QStringLiteral("Elemento obrigatório ausente no XML do CT-e: infCte/vPrest/vTPrest."));
    c.valorPrestacao = le.DecimalObrigatorio(*vPrest, u"vTPrest", QStringLiteral("infCte/vPrest"));
    c.valorReceber = le.Decimal(*vPrest, u"vRec");
    for (const No comp : vPrest->filhos())
        if (comp.nome() == u"Comp")
            c.componentes.append({comp.textoEm(u"xNome"), le.Decimal(comp, u"vComp")});

    const No icms = inf.em(u"imp/ICMS");
    if (!icms)
        Falha(QStringLiteral("Elemento obrigatório ausente no XML do CT-e: infCte/imp/ICMS."));
    c.icms = LeIcmsCTe(le, icms);

    if (const No norm = inf.filho(u"infCTeNorm")) {
        LeFatura(le, norm->filho(u"cobr"), c.numeroFatura, c.valorOriginalFatura, c.valorDescontoFatura,
                 c.valorLiquidoFatura, c.duplicatas);
        if (const No infDoc = norm->filho(u"infDoc"))
            for (const No d : infDoc->filhos())
                if (d.nome() == u"infNFe")
                    c.nfesReferenciadas.append(d.textoEm(u"chave"));
    }
    // Layout 1.04 lists the sender's NF-e under rem.
    if (const No rem = inf.filho(u"rem"))
        for (const No d : rem->filhos())
            if (d.nome() == u"infNFe")
                c.nfesReferenciadas.append(d.textoEm(u"chave"));
    // The paper invoices carried: the sender's (1.04), else those of infCTeNorm.
    auto papel = [&](const No pai) {
        if (!pai)
            return;
        for (const No d : pai->filhos())
            if (d.nome() == u"infNF")
                c.notasPapel.append({d.textoEm(u"mod"), d.textoEm(u"serie"), d.textoEm(u"nDoc"), d.textoEm(u"dEmi"),
                                     le.Decimal(d, u"vNF")});
    };
    papel(inf.filho(u"rem"));
    if (c.notasPapel.isEmpty())
        if (const No norm = inf.filho(u"infCTeNorm"))
            papel(norm->filho(u"infDoc"));
    for (const No comp : inf.filhos()) {
        if (comp.nome() != u"infCteComp")
            continue;
        for (const No ch : comp.filhos())
            if (ch.nome() == u"chCTe" || ch.nome() == u"chave")
                c.ctesComplementados.append(ch.texto().toString());
    }
}

}  // namespace



namespace {

IdentificacaoXml Identifica(const No raiz)
{
    const Localizado l = Localiza(raiz);
    const QString id = l.inf->atributo(u"Id").toString();
    return {l.tipo, l.inf->atributo(u"versao").toString(), id.startsWith(u"NFe") || id.startsWith(u"CTe") ? id.mid(3) : id};
}

XmlFornecedor Le(const ArvoreXml &arvore);

}  // namespace

IdentificacaoXml IdentificaXmlFornecedor(const QByteArray &xml) { return Identifica(LeArvoreXml(xml).raiz()); }

IdentificacaoXml IdentificaXmlFornecedor(const ArvoreXml &arvore)
{
    if (!arvore.raiz())
        Falha(QStringLiteral("O arquivo não contém um documento XML."));
    return Identifica(arvore.raiz());
}

XmlFornecedor LeXmlFornecedor(const QByteArray &xml) { return Le(LeArvoreXml(xml)); }

XmlFornecedor LeXmlFornecedor(const ArvoreXml &arvore)
{
    if (!arvore.raiz())
        Falha(QStringLiteral("O arquivo não contém um documento XML."));
    return Le(arvore);
}

namespace {

XmlFornecedor Le(const ArvoreXml &arvore)
{
    const No raiz = arvore.raiz();
    const Localizado l = Localiza(raiz);
    XmlFornecedor doc;
    doc.tipo = l.tipo;
    doc.versao = l.inf->atributo(u"versao").toString();
    doc.autorizado = l.autorizado;
    doc.protocolo = l.protocolo;
    doc.resumoSha1 = QString::fromLatin1(arvore.ResumoCanonico(*l.inf, QCryptographicHash::Sha1).toBase64());
    doc.resumoSha256 = QString::fromLatin1(arvore.ResumoCanonico(*l.inf, QCryptographicHash::Sha256).toBase64());
    if (!doc.protocolo.digVal.isEmpty())
        doc.protocolo.vinculado = !doc.resumoSha1.isEmpty() &&
                                  (doc.protocolo.digVal == doc.resumoSha1 || doc.protocolo.digVal == doc.resumoSha256);
    ConfereVersao(doc.tipo, doc.versao);
    if (doc.tipo == TipoXml::NFe)
        LeNFe(*l.inf, doc.nfe, doc.versao);
    else
        LeCTe(*l.inf, doc.cte);
    // A cancellation event of this very key that came beside the document.
    const QString chave = doc.tipo == TipoXml::NFe ? doc.nfe.chaveAcesso : doc.cte.chaveAcesso;
    for (const No e : std::as_const(l.eventos)) {
        const No tipo = Descendente(*e, u"tpEvento");
        const No ch = Descendente(*e, doc.tipo == TipoXml::NFe ? u"chNFe" : u"chCTe");
        if (tipo && tipo->texto() == u"110111" && ch && ch->texto() == chave)
            doc.eventoCancelamento = true;
    }
    return doc;
}

}  // namespace

SituacaoAutorizacao SituacaoDoDocumento(const XmlFornecedor &doc)
{
    if (doc.eventoCancelamento)
        return SituacaoAutorizacao::Cancelado;
    if (!doc.protocolo.presente)
        return SituacaoAutorizacao::SemProtocolo;
    const QString chave = doc.tipo == TipoXml::NFe ? doc.nfe.chaveAcesso : doc.cte.chaveAcesso;
    const QString &c = doc.protocolo.situacao;
    // Cancelled and denied are told whatever key the protocol names; authorised only for this one.
    if (c == u"101" || c == u"151" || c == u"155")
        return SituacaoAutorizacao::Cancelado;
    if (c == u"110" || c == u"301" || c == u"302" || c == u"303")
        return SituacaoAutorizacao::Denegado;
    if ((c == u"100" || c == u"150") && doc.protocolo.chave == chave)
        return doc.protocolo.vinculado ? SituacaoAutorizacao::Autorizado : SituacaoAutorizacao::SemProtocolo;
    return SituacaoAutorizacao::Outra;
}

bool EhEventoXml(const ArvoreXml &arvore)
{
    const No raiz = arvore.raiz();
    if (!raiz)
        return false;
    const QStringView n = raiz.nome();
    return n == u"procEventoNFe" || n == u"procEventoCTe" || n == u"evento" || n == u"eventoCTe";
}

EventoCancelamentoXml LeEventoCancelamento(const ArvoreXml &arvore)
{
    const No raiz = arvore.raiz();
    if (!EhEventoXml(arvore))
        Falha(QStringLiteral("O XML não é um evento de NF-e nem de CT-e."));
    const QString nome = raiz.nome().toString();
    EventoCancelamentoXml e;
    e.tipo = nome.contains(u"CTe") ? TipoXml::CTe : TipoXml::NFe;
    const bool nfe = e.tipo == TipoXml::NFe;
    const QString oque = nfe ? QStringLiteral("do evento da NF-e") : QStringLiteral("do evento do CT-e");
    if (raiz.espaco() != (nfe ? kNsNFe : kNsCTe))
        Falha(QStringLiteral("O XML <%1> não está no espaço de nomes %2 (%3).").arg(nome, oque, nfe ? kNsNFe : kNsCTe));
    const QStringView nomeEvento = nfe ? u"evento" : u"eventoCTe";
    const QStringView nomeRetorno = nfe ? u"retEvento" : u"retEventoCTe";
    No evento = raiz, retorno;
    if (raiz.nome() != nomeEvento) {
        ConfereFilhos(raiz, {nfe ? u"evento" : u"eventoCTe", nfe ? u"retEvento" : u"retEventoCTe"}, oque);
        evento = raiz.filho(nomeEvento);
        retorno = raiz.filho(nomeRetorno);
    }
    if (!evento)
        Falha(QStringLiteral("Elemento obrigatório ausente no XML %1: %2.").arg(oque, nomeEvento));
    ConfereFilhos(*evento, {u"infEvento", u"Signature"}, oque);
    const No inf = evento->filho(u"infEvento");
    if (!inf)
        Falha(QStringLiteral("Elemento obrigatório ausente no XML %1: infEvento.").arg(oque));
    const QStringView campoChave = nfe ? u"chNFe" : u"chCTe";
    e.id = inf->atributo(u"Id").toString();
    e.chave = inf->textoEm(campoChave);
    e.autor = inf->textoEm(u"CNPJ");
    if (e.autor.isEmpty())
        e.autor = inf->textoEm(u"CPF");
    e.dataEvento = inf->textoEm(u"dhEvento");
    e.sequencia = inf->textoEm(u"nSeqEvento");
    const QString tipo = inf->textoEm(u"tpEvento");
    if (tipo != u"110111")
        Falha(QStringLiteral("O evento %1 (tpEvento %2) não é um cancelamento (110111); o arquivo não será lido.")
                  .arg(e.chave.left(60), tipo.left(10)));
    if (e.chave.isEmpty())
        Falha(QStringLiteral("Elemento obrigatório ausente no XML %1: infEvento/%2.").arg(oque, campoChave));
    if (const No det = inf->filho(u"detEvento")) {
        const No nProt = Descendente(*det, u"nProt");
        const No xJust = Descendente(*det, u"xJust");
        e.protocoloAutorizacao = nProt ? nProt->texto().toString() : QString();
        e.justificativa = xJust ? xJust->texto().toString() : QString();
    }
    if (retorno) {
        const No r = retorno->filho(u"infEvento");
        if (r) {
            e.situacaoRegistro = r->textoEm(u"cStat");
            e.motivoRegistro = r->textoEm(u"xMotivo");
            e.protocoloRegistro = r->textoEm(u"nProt");
            const QString &c = e.situacaoRegistro;
            e.registrado = (c == u"135" || c == u"136" || c == u"155") && r->textoEm(campoChave) == e.chave &&
                           r->textoEm(u"tpEvento") == u"110111";
        }
    }
    return e;
}

namespace {

int ValorCaractereChave(QChar c) { return c.unicode() - u'0'; }

bool SoDigitos(QStringView t)
{
    for (const QChar c : t)
        if (c < u'0' || c > u'9')
            return false;
    return !t.isEmpty();
}

}  // namespace

QString ChaveDasPartes(const XmlFornecedor &doc)
{
    const bool nfe = doc.tipo == TipoXml::NFe;
    const QString emissao = nfe ? doc.nfe.dhEmi : doc.cte.dhEmi;
    const QString k43 = (nfe ? doc.nfe.uf : doc.cte.uf).trimmed().rightJustified(2, u'0') + emissao.mid(2, 2) + emissao.mid(5, 2) +
                        (nfe ? doc.nfe.emitenteDocumento : doc.cte.emitenteDocumento).trimmed().toUpper().rightJustified(14, u'0') +
                        (nfe ? doc.nfe.modelo : doc.cte.modelo).trimmed().rightJustified(2, u'0') +
                        (nfe ? doc.nfe.serie : doc.cte.serie).trimmed().rightJustified(3, u'0') +
                        (nfe ? doc.nfe.numero : doc.cte.numero).trimmed().rightJustified(9, u'0') +
                        (nfe ? doc.nfe.tipoEmissao : doc.cte.tipoEmissao).trimmed().rightJustified(1, u'1') +
                        (nfe ? doc.nfe.codigoNumerico : doc.cte.codigoNumerico).trimmed().rightJustified(8, u'0');
    int soma = 0, peso = 2;
    for (qsizetype i = k43.size() - 1; i >= 0; --i) {
        soma += ValorCaractereChave(k43[i]) * peso;
        peso = peso == 9 ? 2 : peso + 1;
    }
    const int resto = soma % 11;
    return k43 + QChar(u'0' + (resto < 2 ? 0 : 11 - resto));
}

QString ConfereFormaChaveAcesso(QStringView chave)
{
    if (chave.size() != 44)
        return QStringLiteral("a chave deve ter 44 caracteres.");
    // Digits everywhere but in the first twelve characters of the issuer's CNPJ (positions 7 to
    // 18), which may be capital letters in an alphanumeric CNPJ; its two check digits are digits.
    for (qsizetype i = 0; i < 44; ++i) {
        const QChar c = chave[i];
        const bool digito = c >= u'0' && c <= u'9';
        const bool letra = c >= u'A' && c <= u'Z';
        if (!digito && !(letra && i >= 6 && i < 18))
            return QStringLiteral("a chave tem o caractere \"%1\" na posição %2.").arg(c).arg(i + 1);
    }
    int soma = 0, peso = 2;
    for (qsizetype i = 42; i >= 0; --i) {
        soma += ValorCaractereChave(chave[i]) * peso;
        peso = peso == 9 ? 2 : peso + 1;
    }
    const int resto = soma % 11;
    const int dv = resto < 2 ? 0 : 11 - resto;
    if (chave[43].unicode() - u'0' != dv)
        return QStringLiteral("o dígito verificador da chave não confere (a chave termina em %1, o cálculo dá %2).")
            .arg(chave[43])
            .arg(dv);
    return {};
}

QString ConfereChaveAcesso(const XmlFornecedor &doc)
{
    const bool nfe = doc.tipo == TipoXml::NFe;
    const QString &chave = nfe ? doc.nfe.chaveAcesso : doc.cte.chaveAcesso;
    if (const QString forma = ConfereFormaChaveAcesso(chave); !forma.isEmpty())
        return forma;

    const QString &uf = nfe ? doc.nfe.uf : doc.cte.uf;
    const QString &emissao = nfe ? doc.nfe.dhEmi : doc.cte.dhEmi;
    const QString &emitente = nfe ? doc.nfe.emitenteDocumento : doc.cte.emitenteDocumento;
    const QString &modelo = nfe ? doc.nfe.modelo : doc.cte.modelo;
    const QString &serie = nfe ? doc.nfe.serie : doc.cte.serie;
    const QString &numero = nfe ? doc.nfe.numero : doc.cte.numero;
    const QString &tipoEmissao = nfe ? doc.nfe.tipoEmissao : doc.cte.tipoEmissao;
    const QString &codigo = nfe ? doc.nfe.codigoNumerico : doc.cte.codigoNumerico;
    const QString &digito = nfe ? doc.nfe.digito : doc.cte.digito;
    QStringList erros;
    // A number of the document as the key writes it: zeros on the left to `casas` digits.
    auto parte = [&](const QString &valor, qsizetype inicio, qsizetype casas, const QString &nome) {
        const QString v = valor.trimmed();
        if (!SoDigitos(v) || v.size() > casas || QStringView(chave).mid(inicio, casas) != v.rightJustified(casas, u'0'))
            erros << QStringLiteral("%1 (%2 no documento, %3 na chave)")
                         .arg(nome, v.isEmpty() ? QStringLiteral("vazio") : v, chave.mid(inicio, casas));
    };
    parte(uf, 0, 2, QStringLiteral("estado"));
    const QString aamm = emissao.size() >= 7 ? emissao.mid(2, 2) + emissao.mid(5, 2) : QString();
    parte(aamm, 2, 4, QStringLiteral("ano e mês de emissão"));
    // Series 890 to 899 are the tax authority's own issue for a party without a CNPJ of its own.
    const int serieNumero = serie.trimmed().toInt();
    const QString documentoEmitente = emitente.trimmed().toUpper();
    if (!(serieNumero >= 890 && serieNumero <= 899)
        && chave.mid(6, 14) != documentoEmitente.rightJustified(14, u'0'))
        erros << QStringLiteral("CNPJ/CPF do emitente (%1 no documento, %2 na chave)").arg(documentoEmitente, chave.mid(6, 14));
    parte(modelo, 20, 2, QStringLiteral("modelo"));
    parte(serie, 22, 3, QStringLiteral("série"));
    parte(numero, 25, 9, QStringLiteral("número"));
    parte(tipoEmissao, 34, 1, QStringLiteral("tipo de emissão"));
    parte(codigo, 35, 8, QStringLiteral("código numérico"));
    parte(digito, 43, 1, QStringLiteral("dígito verificador (cDV)"));
    if (erros.isEmpty())
        return {};
    return QStringLiteral("a chave não confere com o documento: ") + erros.join(QStringLiteral("; ")) + u'.';
}

QString ConfereChaveEvento(const EventoCancelamentoXml &e)
{
    const QString &chave = e.chave;
    if (const QString forma = ConfereFormaChaveAcesso(chave); !forma.isEmpty())
        return forma;
    QStringList erros;
    const QString modelo = e.tipo == TipoXml::NFe ? QStringLiteral("55") : QStringLiteral("57");
    if (chave.mid(20, 2) != modelo)
        erros << QStringLiteral("modelo (%1 na chave, %2 no evento)").arg(chave.mid(20, 2), modelo);
    const int serie = chave.mid(22, 3).toInt();
    if (!(serie >= 890 && serie <= 899) && chave.mid(6, 14) != e.autor.trimmed().toUpper().rightJustified(14, u'0'))
        erros << QStringLiteral("CNPJ/CPF do emitente (%1 no evento, %2 na chave)").arg(e.autor.trimmed(), chave.mid(6, 14));
    const QString id = QStringLiteral("ID110111") + chave + e.sequencia.trimmed().rightJustified(2, u'0');
    if (e.id != id)
        erros << QStringLiteral("Id do evento (%1; o esperado é %2)").arg(e.id.left(60), id);
    if (erros.isEmpty())
        return {};
    return QStringLiteral("a chave não confere com o evento: ") + erros.join(QStringLiteral("; ")) + u'.';
}

Currency ValorXml(const QString &texto)
{
    if (texto.isEmpty())
        return Currency();
    if (!DecimalValido(texto))
        throw EConvertError(QStringLiteral("\"%1\" não é um valor decimal do XML.").arg(texto.left(40)));
    const bool negativo = texto.startsWith(u'-');
    const QStringView t = QStringView(texto).mid(negativo ? 1 : 0);
    const qsizetype ponto = t.indexOf(u'.');
    const QStringView inteiros = ponto < 0 ? t : t.left(ponto);
    const QStringView decimais = ponto < 0 ? QStringView() : t.mid(ponto + 1);
    qsizetype zeros = 0;
    while (zeros < inteiros.size() - 1 && inteiros[zeros] == u'0')
        ++zeros;
    if (inteiros.size() - zeros > 14)
        throw EOverflow();
    qint64 raw = 0;
    for (const QChar ch : inteiros.mid(zeros))
        raw = raw * 10 + (ch.unicode() - u'0');
    for (int i = 0; i < 4; ++i)
        raw = raw * 10 + (i < decimais.size() ? decimais[i].unicode() - u'0' : 0);
    if (decimais.size() > 4 && decimais[4] >= u'5')
        ++raw;  // half away from zero: the sign is applied after
    return Currency::fromRaw(negativo ? -raw : raw);
}

QDate DataXml(const QString &texto)
{
    return texto.size() >= 10 ? QDate::fromString(texto.left(10), QStringLiteral("yyyy-MM-dd")) : QDate();
}

QString DataXmlBrasileira(const QString &texto)
{
    return texto.mid(8, 2) + u'/' + texto.mid(5, 2) + u'/' + texto.mid(0, 4);
}

namespace {

enum class Divergencia { Todas, Recusadas, EmConferencia };

// The disagreements of the document's totals: all, those the authority refuses, or those of a CT-e
// it accepts and an import holds for the clerk.
QList<QString> Divergencias(const XmlFornecedor &doc, Divergencia quais)
{
    const bool recusadas = quais == Divergencia::Recusadas;
    QList<QString> r;
    const auto txt = [](Currency c) { return QString::number(c.toDouble(), 'f', 2); };
    const auto confere = [&](const QString &oque, Currency calculado, const QString &textoDocumento, const char *rejeicao) {
        const Currency declarado = ValorXml(textoDocumento);
        if (calculado.cents() != declarado.cents())
            r.append(QStringLiteral("%1: o documento declara %2, a soma dá %3%4.")
                         .arg(oque, txt(declarado), txt(calculado),
                              *rejeicao ? QStringLiteral(" (rejeição %1 da SEFAZ)").arg(QLatin1String(rejeicao)) : QString()));
    };
    if (doc.tipo == TipoXml::NFe) {
        const NFeXml &n = doc.nfe;
        Currency prod, bc, icms, bcSt, st, desc, frete, seguro, outro, ipi, ii, desonerado, fcp, fcpSt, fcpStRetido, ipiDevolvido,
            pis, cofins, servicos, bcIss, iss, pisServicos, cofinsServicos;
        bool importacao = false, faturamentoDireto = false;
        for (const ItemNFeXml &it : n.itens) {
            // indTot 0: the item does not make the document's total (absent in layout 2.00 and
            // older files: it does).
            if (it.indicadorTotal != u"0") {
                // a service's value is the services' total (ISSQNtot/vServ), not the goods'
                (it.issqn ? servicos : prod) += ValorXml(it.valorProduto);
                bc += ValorXml(it.icms.base);
                icms += ValorXml(it.icms.valor);
                bcSt += ValorXml(it.icms.baseSt);
                st += ValorXml(it.icms.valorSt);
                desonerado += ValorXml(it.icms.valorDesonerado);
                fcp += ValorXml(it.valorFcp);
                fcpSt += ValorXml(it.valorFcpSt);
                fcpStRetido += ValorXml(it.valorFcpStRetido);
            }
            // The PIS and COFINS of ICMSTot are those of the goods: an item of services (ISSQN,
            // no ICMS group) has its own in ISSQNtot.
            if (!it.icms.grupo.isEmpty()) {
                pis += ValorXml(it.pis.valor);
                cofins += ValorXml(it.cofins.valor);
            }
            if (it.issqn) {
                bcIss += ValorXml(it.issqnBase);
                iss += ValorXml(it.issqnValor);
                pisServicos += ValorXml(it.pis.valor);
                cofinsServicos += ValorXml(it.cofins.valor);
            }
            ipiDevolvido += ValorXml(it.valorIpiDevolvido);
            desc += ValorXml(it.valorDesconto);
            frete += ValorXml(it.valorFrete);
            seguro += ValorXml(it.valorSeguro);
            outro += ValorXml(it.valorOutros);
            ipi += ValorXml(it.ipi.valor);
            ii += ValorXml(it.valorImpostoImportacao);
            importacao = importacao || it.cfop.trimmed().startsWith(u'3');
            faturamentoDireto = faturamentoDireto || it.tipoOperacaoVeiculo.trimmed() == u"2";
        }
        const TotaisNFeXml &t = n.totais;
        confere(QStringLiteral("Total dos produtos (vProd)"), prod, t.vProd, "564");
        confere(QStringLiteral("Total da base de cálculo do ICMS (vBC)"), bc, t.vBC, "531");
        confere(QStringLiteral("Total do ICMS (vICMS)"), icms, t.vICMS, "532");
        confere(QStringLiteral("Total da base de cálculo do ICMS ST (vBCST)"), bcSt, t.vBCST, "533");
        confere(QStringLiteral("Total do ICMS ST (vST)"), st, t.vST, "534");
        confere(QStringLiteral("Total do frete (vFrete)"), frete, t.vFrete, "535");
        confere(QStringLiteral("Total do seguro (vSeg)"), seguro, t.vSeg, "536");
        confere(QStringLiteral("Total dos descontos (vDesc)"), desc, t.vDesc, "537");
        confere(QStringLiteral("Total do IPI (vIPI)"), ipi, t.vIPI, "538");
        confere(QStringLiteral("Total do imposto de importação (vII)"), ii, t.vII, "601");
        confere(QStringLiteral("Outras despesas (vOutro)"), outro, t.vOutro, "604");
        confere(QStringLiteral("Total do ICMS desonerado (vICMSDeson)"), desonerado, t.vICMSDeson, "795");
        confere(QStringLiteral("Total do FCP (vFCP)"), fcp, t.vFCP, "861");
        confere(QStringLiteral("Total do FCP retido por substituição tributária (vFCPST)"), fcpSt, t.vFCPST, "862");
        confere(QStringLiteral("Total do FCP retido anteriormente por substituição tributária (vFCPSTRet)"), fcpStRetido, t.vFCPSTRet,
                "859");
        confere(QStringLiteral("Total do IPI devolvido (vIPIDevol)"), ipiDevolvido, t.vIPIDevol, "863");
        confere(QStringLiteral("Total do PIS (vPIS)"), pis, t.vPIS, "602");
        confere(QStringLiteral("Total da COFINS (vCOFINS)"), cofins, t.vCOFINS, "603");
        if (t.issqnTot) {
            confere(QStringLiteral("Total dos serviços (ISSQNtot/vServ)"), servicos, t.vServ, "605");
            confere(QStringLiteral("Total da base de cálculo do ISS (ISSQNtot/vBC)"), bcIss, t.vBCIss, "606");
            confere(QStringLiteral("Total do ISS (ISSQNtot/vISS)"), iss, t.vIss, "607");
            confere(QStringLiteral("Total do PIS dos serviços (ISSQNtot/vPIS)"), pisServicos, t.vPisServ, "608");
            confere(QStringLiteral("Total da COFINS dos serviços (ISSQNtot/vCOFINS)"), cofinsServicos, t.vCofinsServ, "609");
        }
        const Currency vST = ValorXml(t.vST) + ValorXml(t.vFCPST);
        const Currency semSt = ValorXml(t.vProd) - ValorXml(t.vDesc) - ValorXml(t.vICMSDeson) + ValorXml(t.vFrete)
            + ValorXml(t.vSeg) + ValorXml(t.vOutro) + ValorXml(t.vII) + ValorXml(t.vIPI) + ValorXml(t.vIPIDevol) + ValorXml(t.vServ);
        const Currency nota = semSt + vST;
        const Currency declarado = ValorXml(t.vNF);
        // The authority's exceptions: no check of an import's total; a direct billing of new
        // vehicles sums without the ST; a total that did not subtract the relieved ICMS passes.
        const Currency pelaRegra = faturamentoDireto ? semSt : nota;
        const bool aceito = importacao || declarado.cents() == pelaRegra.cents() ||
                            declarado.cents() == (pelaRegra + ValorXml(t.vICMSDeson)).cents();
        if (quais == Divergencia::Todas || (recusadas && !aceito))
            confere(QStringLiteral("Valor total da nota (vNF)"), nota, t.vNF, "610");
        if (quais == Divergencia::EmConferencia)
            r.clear();
    } else {
        const CTeXml &c = doc.cte;
        // The amount to receive is at most the service's (the CT-e rules since layout 3.00; the
        // older layouts' documents were authorised without it).
        const bool leiauteAtual = doc.versao.trimmed() >= QStringLiteral("3.00");
        if (leiauteAtual && quais != Divergencia::EmConferencia) {
            const Currency prestacao = ValorXml(c.valorPrestacao), receber = ValorXml(c.valorReceber);
            if (receber > prestacao)
                r.append(QStringLiteral("Valor a receber (vRec): o documento declara %1, maior que o valor total da prestação (vTPrest) "
                                        "de %2 (rejeição 531 da SEFAZ para o CT-e).")
                             .arg(txt(receber), txt(prestacao)));
        }
        // The authority does not refuse components that do not add up to the service: held for the
        // clerk, never booked unseen.
        if (quais != Divergencia::Recusadas && !c.componentes.isEmpty()) {
            Currency soma;
            for (const ComponenteCTeXml &comp : c.componentes)
                soma += ValorXml(comp.valor);
            confere(QStringLiteral("Valor total da prestação (vTPrest)"), soma, c.valorPrestacao, "");
        }
    }
    return r;
}

}  // namespace

QList<QString> DivergenciasTotais(const XmlFornecedor &doc) { return Divergencias(doc, Divergencia::Todas); }

QList<QString> TotaisRecusados(const XmlFornecedor &doc) { return Divergencias(doc, Divergencia::Recusadas); }

QList<QString> TotaisEmConferencia(const XmlFornecedor &doc)
{
    return doc.tipo == TipoXml::CTe ? Divergencias(doc, Divergencia::EmConferencia) : QList<QString>();
}

CabecalhoXml CabecalhoDoXml(const XmlFornecedor &doc)
{
    CabecalhoXml c;
    const QString zero = QStringLiteral("0");
    if (doc.tipo == TipoXml::NFe) {
        const NFeXml &n = doc.nfe;
        c.chaveAcesso = n.chaveAcesso;
        c.dataEmissao = DataXmlBrasileira(n.dhEmi);
        c.numeroNota = n.numero;
        c.serie = n.serie;
        c.especie = n.modelo;
        c.despesasAcessorias = n.totais.vOutro;
        c.valorTotal = n.totais.vNF;
        c.descontos = n.totais.vDesc;
        c.totalProdutos = n.totais.vProd;
        c.valorIpiNota = n.totais.vIPI;
        c.valorFrete = n.totais.vFrete;
        c.substituicaoIcms = n.totais.vST;
        c.pesoBruto = n.pesoBruto;
        c.pesoLiquido = n.pesoLiquido;
        c.especieVolumes = n.especieVolumes;
        c.placaTransporte = n.placa;
        c.ufTransportadora = n.ufTransportadora;
        c.modalidadeFrete = n.modalidadeFrete == u"0" ? QStringLiteral("C") : QStringLiteral("F");
        c.cnpjEmitente = n.emitenteDocumento;
        c.cnpjDestinatario = n.destinatarioDocumento;
    } else {
        const CTeXml &t = doc.cte;
        c.chaveAcesso = t.chaveAcesso;
        c.dataEmissao = DataXmlBrasileira(t.dhEmi);
        c.numeroNota = t.numero;
        c.serie = t.serie;
        c.especie = QStringLiteral("57");
        c.valorTotal = t.valorPrestacao;
        c.valorServico = t.valorPrestacao;
        c.despesasAcessorias = c.descontos = c.totalProdutos = c.valorIpi = c.valorIpiNota = c.valorFrete =
            c.substituicaoIcms = c.pesoBruto = c.pesoLiquido = c.especieVolumes = zero;
        c.municipioOrigem = t.municipioInicio;
        c.municipioDestino = t.municipioFim;
        c.ufInicio = t.ufInicio;
        c.ufFim = t.ufFim;
        c.cnpjEmitente = t.emitenteDocumento;
        c.cnpjDestinatario = t.destinatarioDocumento;
    }
    c.valorTotalNumero = ValorXml(c.valorTotal);
    return c;
}

DocumentoPelaChave DocumentoDaChave(const QString &chave)
{
    DocumentoPelaChave d;
    d.modelo = chave.mid(20, 2);
    d.serie = chave.mid(22, 3);
    QString numero = chave.mid(25, 9);
    while (numero.size() > 1 && numero.startsWith(u'0'))
        numero.remove(0, 1);
    d.numero = numero;
    return d;
}

}  // namespace erp::entrada::xml
