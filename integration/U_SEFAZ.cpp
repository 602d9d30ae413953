#include "U_SEFAZ.h"

#include "Dialogs.h"
#include "Exceptions.h"
#include "ExtCtrls.h"
#include "Handlers.h"
#include "HttpClient.h"
#include "IntegracaoComum.h"
#include "StdCtrls.h"
#include "TDatabase.h"
#include "TField.h"
#include "TQuery.h"
#include "U_CEP.h"

#include <QApplication>
#include <QFormLayout>
#include <QRegularExpression>
#include <QUrlQuery>

using namespace integracao;

QPointer<TF_SEFAZ> F_SEFAZ;

namespace {

QString SoDigitos(const QString &s)
{
    QString out;
    for (const QChar c : s)
        if (c.isDigit())
            out += c;
    return out;
}

QString ComTraco(const QString &cep)
{
    return cep.isEmpty() ? cep : cep.left(5) + QLatin1Char('-') + cep.mid(5);
}

// The registry's town: xMun, else (empty or "-") the description of the IBGE code cMun in
// that state.
QString Cidade(const QString &texto, const QString &uf)
{
    QString cidade;
    if (texto.contains(QLatin1String("<xMun>")))
        cidade = DecodificaHtml(TF_SEFAZ::GetValueTag(QStringLiteral("xMun"), texto));
    if ((cidade.isEmpty() || cidade == QLatin1String("-")) && texto.contains(QLatin1String("<cMun>"))) {
        const QString cMun = TF_SEFAZ::GetValueTag(QStringLiteral("cMun"), texto).trimmed();
        bool numero = false;
        const qint64 codigo = cMun.toLongLong(&numero);
        if (numero)
            cidade = Valor(kDataBase,
                           QStringLiteral("SELECT descricao FROM erp_fin.cidade WHERE codigo_municipio_ibge = :CODIGO AND uf = :UF"),
                           {{QStringLiteral("CODIGO"), codigo}, {QStringLiteral("UF"), uf}})
                         .toString();
    }
    return cidade;
}

QString Endereco(const QString &texto)
{
    QString endereco = DecodificaHtml(TF_SEFAZ::GetValueTag(QStringLiteral("xLgr"), texto));
    const QString complemento = DecodificaHtml(TF_SEFAZ::GetValueTag(QStringLiteral("xCpl"), texto));
    if (!complemento.isEmpty())
        endereco += QStringLiteral(", ") + complemento;
    return endereco;
}

}  // namespace

QString DecodificaHtml(const QString &texto)
{
    static const QRegularExpression ref(QStringLiteral("&(#[0-9]+|#[xX][0-9a-fA-F]+|amp|lt|gt|quot|apos);"));
    QString out;
    int pos = 0;
    auto it = ref.globalMatch(texto);
    while (it.hasNext()) {
        const auto m = it.next();
        out += texto.mid(pos, m.capturedStart() - pos);
        const QString nome = m.captured(1);
        if (nome == QLatin1String("amp"))
            out += QLatin1Char('&');
        else if (nome == QLatin1String("lt"))
            out += QLatin1Char('<');
        else if (nome == QLatin1String("gt"))
            out += QLatin1Char('>');
        else if (nome == QLatin1String("quot"))
            out += QLatin1Char('"');
        else if (nome == QLatin1String("apos"))
            out += QLatin1Char('\'');
        else {
            bool ok = false;
            const uint code = nome.startsWith(QLatin1String("#x"), Qt::CaseInsensitive) ? nome.mid(2).toUInt(&ok, 16)
                                                                                         : nome.mid(1).toUInt(&ok, 10);
            if (ok && code > 0 && code <= 0x10FFFF) {
                const char32_t c = code;
                out += QString::fromUcs4(&c, 1);
            } else {
                out += m.captured(0);
            }
        }
        pos = m.capturedEnd();
    }
    out += texto.mid(pos);
    return out;
}

TF_SEFAZ::TF_SEFAZ(QObject *AOwner) : TF_Base_Form(AOwner)
{
    SetName(QStringLiteral("F_SEFAZ"));
    SetCaption(QStringLiteral("Consulta Cadastro"));
    auto *topo = new QWidget(this);
    auto *form = new QFormLayout(topo);
    cmbUF = new TComboBox(topo, QStringLiteral("cmbUF"));
    for (const char *uf : {"AC", "AL", "AM", "AP", "BA", "CE", "DF", "ES", "GO", "MA", "MG", "MS", "MT", "PA",
                           "PB", "PE", "PI", "PR", "RJ", "RN", "RO", "RR", "RS", "SC", "SE", "SP", "TO"})
        cmbUF->addItem(QString::fromLatin1(uf));
    cmbUF->setEditable(false);
    LTipoDocumento = new TLabel(topo, QStringLiteral("LTipoDocumento"), QStringLiteral("CNPJ"));
    edDocumento = new TEdit(topo, QStringLiteral("edDocumento"));
    edDocumento->setReadOnly(true);
    form->addRow(QStringLiteral("UF"), cmbUF);
    form->addRow(LTipoDocumento, edDocumento);
    LProgresso = new TLabel(topo, QStringLiteral("LProgresso"),
                            QStringLiteral("Selecione a UF do cadastro que deseja consultar e clique em \"Prosseguir\"."));
    form->addRow(LProgresso);
    cxButton1 = new TButton(topo, QStringLiteral("cxButton1"), QStringLiteral("&Prosseguir"));
    form->addRow(cxButton1);
    ClientLayout()->addWidget(topo);
    Panel1 = new TPanel(this, QStringLiteral("Panel1"));
    auto *painel = new QVBoxLayout(Panel1);
    L_nome = new TLabel(Panel1, QStringLiteral("L_nome"));
    R_endereco1 = new TRadioButton(Panel1, QStringLiteral("R_endereco1"));
    R_endereco1->SetChecked(true);
    R_endereco2 = new TRadioButton(Panel1, QStringLiteral("R_endereco2"));
    L_cep = new TLabel(Panel1, QStringLiteral("L_cep"));
    b_confirmar = new TButton(Panel1, QStringLiteral("b_confirmar"), QStringLiteral("C&onfirmar"));
    for (QWidget *w : std::initializer_list<QWidget *>{L_nome, R_endereco1, R_endereco2, L_cep, b_confirmar})
        painel->addWidget(w);
    ClientLayout()->addWidget(Panel1, 1);
    Panel1->setVisible(false);

    OnShow = Handler(this, &TF_SEFAZ::FormShow);
    cxButton1->OnClick = Handler(this, &TF_SEFAZ::cxButton1Click);
    b_confirmar->OnClick = Handler(this, &TF_SEFAZ::b_confirmarClick);
    _F_CEP = CreateForm<TF_CEP>(Application);
}

TF_SEFAZ::~TF_SEFAZ()
{
    if (_F_CEP)
        _F_CEP->Free();
}

QString TF_SEFAZ::GetValueTag(const QString &sTag, const QString &sXML)
{
    const QString abre = QLatin1Char('<') + sTag + QLatin1Char('>');
    const int i = sXML.indexOf(abre);
    const int j = sXML.indexOf(QStringLiteral("</") + sTag + QLatin1Char('>'));
    if (i < 0 || j < 0)
        return {};
    const int inicio = i + abre.size();
    return j < inicio ? QString() : sXML.mid(inicio, j - inicio);
}

bool TF_SEFAZ::FindString(const QString &sSubString, const QString &sString)
{
    return sString.contains(sSubString, Qt::CaseSensitive);
}

void TF_SEFAZ::Inicializa(double)
{
    XMLCadastro = TXMLCadastro{};
    _Resultado = -1;
}

QString TF_SEFAZ::NomeDocumento() const
{
    switch (_TipoDocumento) {
    case tdIE: return QStringLiteral("IE");
    case tdCPF: return QStringLiteral("CPF");
    default: return QStringLiteral("CNPJ");
    }
}

void TF_SEFAZ::Progresso(const QString &texto)
{
    LProgresso->SetCaption(texto);
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

TXMLCadastro TF_SEFAZ::ConsultaCadastroEDoc(const QString &CNPJ, const QString &UF)
{
    TXMLCadastro r;
    auto p = Abre(kDataBase, QStringLiteral(
        "SELECT e.cnpj, p.edoc_host, p.edoc_porta, p.edoc_grupo, p.edoc_usuario, p.edoc_senha\n"
        "  FROM erp_fis.empresa e JOIN erp_nfe.parametros p ON p.codigo_empresa = e.codigo_empresa\n"
        " WHERE e.codigo_empresa = erp.pkg_erp__get_empresa()"));
    if (p->IsEmpty()) {
        r.MotivoRetorno = QStringLiteral("Parametros NFE não configurado para a empresa");
        return r;
    }
    const QString emissor = p->FieldByName(QStringLiteral("CNPJ"))->AsString();
    const QString host = p->FieldByName(QStringLiteral("EDOC_HOST"))->AsString().trimmed();
    const QString porta = p->FieldByName(QStringLiteral("EDOC_PORTA"))->AsString();
    const QString grupo = p->FieldByName(QStringLiteral("EDOC_GRUPO"))->AsString();
    const QString usuario = p->FieldByName(QStringLiteral("EDOC_USUARIO"))->AsString();
    const QString senha = p->FieldByName(QStringLiteral("EDOC_SENHA"))->AsString();
    p.reset();
    // An address without a scheme is reached over TLS.
    const QString base = (host.left(4).compare(QLatin1String("http"), Qt::CaseInsensitive) == 0
                              ? host : QStringLiteral("https://") + host)
        + QLatin1Char(':') + porta;

    auto cache = Abre(kDataBase, QStringLiteral(
        "SELECT xml FROM erp.cache_cadastro\n"
        " WHERE cnpj = :PCNPJ AND uf = :PUF AND data >= localtimestamp - interval '1 day'\n"
        " ORDER BY data DESC"),
        {{QStringLiteral("PCNPJ"), CNPJ}, {QStringLiteral("PUF"), UF}});
    QString resposta;
    bool doCache = false;
    for (; !cache->Eof(); cache->Next()) {
        const QString xml = cache->Fields[0]->AsString();
        if (!GetValueTag(QStringLiteral("cStat"), xml).isEmpty()) {
            resposta = xml;
            doCache = true;
            break;
        }
    }
    cache.reset();

    try {
        if (!doCache) {
            QUrl url(base + QStringLiteral("/DizadazAVODoz/nfe/conscad"));
            const auto valor = [](const QString &v) { return QString::fromLatin1(QUrl::toPercentEncoding(v)); };
            url.setQuery(QStringLiteral("grupo=") + valor(grupo) + QStringLiteral("&cnpj=") + valor(emissor)
                             + QStringLiteral("&CNPJConsCad=") + valor(CNPJ) + QStringLiteral("&UF=") + valor(UF),
                         QUrl::StrictMode);
            erp::net::HttpRequest req;
            req.method = "GET";
            req.url = url;
            req.headers = {{"encode", "true"}, {"cnpj", emissor.toUtf8()}, {"grupo", grupo.toUtf8()},
                           {"Accept", "text/html,application/xhtml+xml,application/xml;q=0.9,*/*;q=0.8"}};
            req.auth = erp::net::HttpAuth::basic(usuario, senha);
            req.timeoutMs = TempoLimite;
            req.allowPlainHttp = erp::net::PermiteHttpSemTls();
            const erp::net::HttpResponse resp = erp::net::HttpClient().send(req);
            if (!resp.ok())
                throw Exception(resp.errorText);
            resposta = QString::fromUtf8(resp.body);
            if (resposta.size() <= 4000 && !GetValueTag(QStringLiteral("cStat"), resposta).isEmpty()) {
                TDatabase *banco = TDatabase::DatabaseByName(kDataBase);
                TTransactionScope transacao(banco);
                Executa(kDataBase, QStringLiteral("DELETE FROM erp.cache_cadastro WHERE data <= trunc(localtimestamp - 2)"));
                Executa(kDataBase, QStringLiteral("DELETE FROM erp.cache_cadastro WHERE cnpj = :PCNPJ AND uf = :PUF"),
                        {{QStringLiteral("PCNPJ"), CNPJ}, {QStringLiteral("PUF"), UF}});
                Executa(kDataBase, QStringLiteral("INSERT INTO erp.cache_cadastro (cnpj, uf, xml) VALUES (:PCNPJ, :PUF, :PXML)"),
                        {{QStringLiteral("PCNPJ"), CNPJ}, {QStringLiteral("PUF"), UF}, {QStringLiteral("PXML"), resposta}});
                transacao.Commit();
            }
        }
        r.XML = resposta;
        if (resposta.contains(QLatin1String("EXCEPTION")) || resposta.contains(QLatin1String("EspdManNFeException"))) {
            QString motivo = resposta;
            for (const char *s : {"EspdManNFeException", "EXCEPTION", "|", ";"})
                motivo.remove(QString::fromLatin1(s), Qt::CaseInsensitive);
            r.MotivoRetorno = motivo;
            return r;
        }
        r.SituacaoRetorno = GetValueTag(QStringLiteral("cStat"), resposta);
        r.MotivoRetorno = GetValueTag(QStringLiteral("xMotivo"), resposta);
        const QString inf = GetValueTag(QStringLiteral("infCad"), resposta);
        r.SituacaoCadastro = GetValueTag(QStringLiteral("cSit"), inf);
        r.Nome = DecodificaHtml(GetValueTag(QStringLiteral("xNome"), inf));
        r.Fantasia = DecodificaHtml(GetValueTag(QStringLiteral("xFant"), inf));
        r.CNPJ = GetValueTag(QStringLiteral("CNPJ"), inf);
        r.IE = GetValueTag(QStringLiteral("IE"), inf);
        r.Numero = GetValueTag(QStringLiteral("nro"), inf);
        r.UF = GetValueTag(QStringLiteral("UF"), inf);
        r.RegimeApuracao = GetValueTag(QStringLiteral("xRegApur"), inf);
        r.CNAE = GetValueTag(QStringLiteral("CNAE"), inf);
        r.Endereco = Endereco(inf);
        r.Bairro = DecodificaHtml(GetValueTag(QStringLiteral("xBairro"), inf));
        r.Cidade = Cidade(inf, r.UF);
        r.CEP = SoDigitos(GetValueTag(QStringLiteral("CEP"), inf));
    } catch (const EAbort &) {
        throw;
    } catch (const Exception &e) {
        r.SituacaoCadastro.clear();
        r.SituacaoRetorno.clear();
        r.MotivoRetorno = e.Message();
    }
    return r;
}

void TF_SEFAZ::MostraEndereco()
{
    L_nome->SetCaption(XMLCadastro.Nome);
    R_endereco1->SetCaption(XMLCadastro.Endereco + QLatin1Char(' ') + XMLCadastro.Numero + QLatin1Char(' ')
                            + XMLCadastro.Bairro + QLatin1Char(' ') + XMLCadastro.Cidade + QLatin1Char('-')
                            + XMLCadastro.UF);
    L_cep->SetCaption(XMLCadastro.CEP);
}

int TF_SEFAZ::ConsultaCNPJ(double CodigoEmpresa, const QString &CNPJ, const QString &UF)
{
    Progresso(QStringLiteral("Incializando variáveis de ambiente"));
    Inicializa(CodigoEmpresa);
    _TipoDocumento = tdCNPJ;
    _Documento = CNPJ;
    Progresso(QStringLiteral("Manager eDoc Consultando Sefaz"));
    TXMLCadastro r;
    try {
        r = ConsultaCadastroEDoc(CNPJ, UF);
        XMLCadastro.XML = r.XML;
        XMLCadastro.SituacaoRetorno = r.SituacaoRetorno;
        XMLCadastro.MotivoRetorno = r.MotivoRetorno;
        Progresso(QStringLiteral("Analisando retorno"));
        Progresso(QStringLiteral("Retorno: ") + r.SituacaoRetorno + QStringLiteral(" - ") + r.MotivoRetorno);
    } catch (const EAbort &) {
        throw;
    } catch (const Exception &e) {
        XMLCadastro.SituacaoRetorno.clear();
        XMLCadastro.MotivoRetorno = e.Message();
        Progresso(QStringLiteral("Conexão com eDoc falhou"));
    }
    // An empty status: the registry was not reached (see the class comment).
    if (XMLCadastro.SituacaoRetorno.isEmpty())
        return 9;
    if (XMLCadastro.SituacaoRetorno == QLatin1String("111")) {
        const QString xml = XMLCadastro.XML, status = XMLCadastro.SituacaoRetorno, motivo = XMLCadastro.MotivoRetorno;
        XMLCadastro = r;
        XMLCadastro.XML = xml;
        XMLCadastro.SituacaoRetorno = status;
        XMLCadastro.MotivoRetorno = motivo;
        XMLCadastro.CEP = ComTraco(r.CEP);
        MostraEndereco();
        return XMLCadastro.SituacaoCadastro == QLatin1String("1") ? 0 : 1;
    }
    if (XMLCadastro.SituacaoRetorno == QLatin1String("112")) {
        const QString ieCliente = SoDigitos(Valor(kDataBase, QStringLiteral(
            "SELECT inscricao_estadual FROM erp_fin.cliente\n"
            " WHERE regexp_replace(cgc, '[^0-9]', '', 'g') = regexp_replace(:CNPJ, '[^0-9]', '', 'g')\n"
            " ORDER BY codigo_cliente LIMIT 1"), {{QStringLiteral("CNPJ"), CNPJ}}).toString());
        QString resto = XMLCadastro.XML;
        const QString abre = QStringLiteral("<infCad>"), fecha = QStringLiteral("</infCad>");
        while (!resto.isEmpty() && resto.contains(fecha)) {
            const int a = resto.indexOf(abre);
            const int b = resto.indexOf(fecha) + fecha.size();
            const QString bloco = a >= 0 && a < b ? resto.mid(a, b - a) : QString();
            resto = resto.mid(b);
            if (!bloco.contains(abre))
                continue;
            XMLCadastro.SituacaoCadastro = GetValueTag(QStringLiteral("cSit"), bloco);
            XMLCadastro.Nome = DecodificaHtml(GetValueTag(QStringLiteral("xNome"), bloco));
            XMLCadastro.Fantasia = DecodificaHtml(GetValueTag(QStringLiteral("xFant"), bloco));
            XMLCadastro.CNPJ = GetValueTag(QStringLiteral("CNPJ"), bloco);
            XMLCadastro.IE = GetValueTag(QStringLiteral("IE"), bloco);
            XMLCadastro.RegimeApuracao = GetValueTag(QStringLiteral("xRegApur"), bloco);
            XMLCadastro.CNAE = GetValueTag(QStringLiteral("CNAE"), bloco);
            XMLCadastro.UF = GetValueTag(QStringLiteral("UF"), bloco);
            if (bloco.contains(QLatin1String("<ender>"))) {
                XMLCadastro.Endereco = Endereco(bloco);
                XMLCadastro.Numero = GetValueTag(QStringLiteral("nro"), bloco);
                XMLCadastro.Bairro = DecodificaHtml(GetValueTag(QStringLiteral("xBairro"), bloco));
                XMLCadastro.Cidade = Cidade(bloco, XMLCadastro.UF);
                XMLCadastro.CEP = ComTraco(GetValueTag(QStringLiteral("CEP"), bloco));
                MostraEndereco();
            }
            const int resultado = XMLCadastro.SituacaoCadastro == QLatin1String("1") ? 0 : 1;
            if (resultado == 0 || (!ieCliente.isEmpty() && SoDigitos(XMLCadastro.IE) == ieCliente))
                return resultado;
        }
        return 1;
    }
    return -1;
}

int TF_SEFAZ::ConsultaNovoCNPJ(double CodigoEmpresa, const QString &CNPJ)
{
    _CodigoEmpresa = CodigoEmpresa;
    _TipoDocumento = tdCNPJ;
    _Documento = CNPJ;
    _Resultado = -1;
    ShowModal();
    return _Resultado;
}

void TF_SEFAZ::FormShow(TObject *)
{
    LTipoDocumento->SetCaption(NomeDocumento());
    edDocumento->SetText(_Documento);
    Panel1->setVisible(false);
}

void TF_SEFAZ::cxButton1Click(TObject *)
{
    _Resultado = ConsultaCNPJ(_CodigoEmpresa, _Documento, cmbUF->Text());
    if (_Resultado == 0 || _Resultado == 1) {
        Progresso(QStringLiteral("Validando CEP..."));
        if (!XMLCadastro.CEP.isEmpty() && _F_CEP) {
            switch (_F_CEP->Consulta(XMLCadastro.CEP)) {
            case -1:
                Progresso(QStringLiteral("CEP não encontrado!"));
                R_endereco2->setEnabled(false);
                R_endereco2->SetCaption(QStringLiteral("CEP não encontrado!"));
                _Resultado = 3;
                break;
            case 0: {
                Progresso(QStringLiteral("Escolha o endereço e clique em \"Confirmar\"."));
                const TDadosCEP &d = _F_CEP->Dados;
                R_endereco2->setEnabled(true);
                R_endereco2->SetCaption(d.Endereco + QLatin1Char(' ') + d.Bairro + QLatin1Char(' ') + d.Municipio
                                        + QLatin1Char('-') + d.UF);
                _Resultado = 0;
                break;
            }
            default:
                Progresso(QStringLiteral("Problema de comunicação com WebService CEP. Verifique sua conexão com a Internet e tente consultar novamente."));
                _Resultado = 9;
                break;
            }
        }
    }
    if (_Resultado == 0 || _Resultado == 1 || _Resultado == 3) {
        Panel1->setVisible(true);
        b_confirmar->setEnabled(true);
        return;
    }
    if (MessageDlg(QStringLiteral("Deseja efetuar nova consulta?"), mtConfirmation, {mbYes, mbNo}) == mrYes) {
        cmbUF->setFocus();
        Abort();
    }
    SetModalResult(mrCancel);
}

void TF_SEFAZ::b_confirmarClick(TObject *)
{
    if (R_endereco2->Checked() && _F_CEP) {
        const TDadosCEP &d = _F_CEP->Dados;
        XMLCadastro.Endereco = d.Endereco;
        XMLCadastro.Bairro = d.Bairro;
        XMLCadastro.Cidade = d.Municipio;
        XMLCadastro.UF = d.UF;
        XMLCadastro.Numero.clear();
    }
    SetModalResult(mrOk);
}
