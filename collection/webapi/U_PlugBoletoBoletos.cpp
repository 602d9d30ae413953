#include "U_PlugBoletoBoletos.h"

#include "TDataSet.h"
#include "TField.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QLocale>
#include <QThread>

#include <cmath>

namespace plugboleto {

namespace {

TDeDadosParaJSON S(const char *coluna, const char *membro) { return {QString::fromLatin1(coluna), QString::fromLatin1(membro), TJSONTipoCampo::tpString}; }

bool EhFloat(const QVariant &v) { return v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float; }
bool EhInteiro(const QVariant &v)
{
    switch (v.typeId()) {
    case QMetaType::Int: case QMetaType::UInt: case QMetaType::LongLong: case QMetaType::ULongLong:
    case QMetaType::Short: case QMetaType::UShort:
        return true;
    default:
        return false;
    }
}

QDateTime DataHora(const QVariant &v)
{
    if (v.typeId() == QMetaType::QDate)
        return QDateTime(v.toDate(), QTime(0, 0));
    if (v.typeId() == QMetaType::QDateTime)
        return v.toDateTime();
    const QString t = v.toString().trimmed();
    for (const char *f : {"dd/MM/yyyy HH:mm:ss", "dd/MM/yyyy", "yyyy-MM-ddTHH:mm:ss", "yyyy-MM-dd"}) {
        const QDateTime d = QDateTime::fromString(t, QLatin1String(f));
        if (d.isValid())
            return d;
    }
    throw EConvertError(QStringLiteral("'%1' não é uma data válida").arg(t));
}

const QString kAvisoFalha = QStringLiteral("Atenção! Boleto em situação de Falha, por favor, verifique os dados do título.");
const QString kErroImpressao = QStringLiteral("Ocorreu algum Erro ao Solicitar o Processo de Geração de Boletos. ");

void Espera(int ms)
{
    if (ms > 0)
        QThread::msleep(ms);
}

// The PDF of a print job: fetched after the wait; while the job is not finished (no PDF yet) it is
// asked again a few times. An unfinished job never gives a broken file.
QByteArray BuscaPdf(const TClientePlugBoleto &cliente, const QString &protocolo, int esperaMs)
{
    const auto &cfg = cliente.Configuracao();
    if (protocolo.isEmpty())
        throw Exception(QStringLiteral("O PlugBoleto não devolveu o protocolo da impressão."));
    Espera(esperaMs);
    const int tentativas = std::max(1, cfg.tentativasPdf);
    for (int i = 0; i < tentativas; ++i) {
        if (i > 0)
            Espera(cfg.esperaNovaTentativaMs);
        const TRespostaPlugBoleto r = cliente.Envia("GET", UrlImpressaoLoteProtocolo(cfg, protocolo));
        if (r.erroHttp())
            throw Exception(QStringLiteral("Erro HTTP %1 ao buscar o PDF dos boletos: %2").arg(r.status).arg(r.texto()));
        if (r.corpo.startsWith("%PDF-")) {
            // A PDF ends with its end-of-file mark; without it the file was cut on the way.
            if (!r.corpo.trimmed().endsWith("%%EOF"))
                throw Exception(QStringLiteral("O PDF dos boletos recebido do PlugBoleto está incompleto (protocolo %1): "
                                               "o arquivo não termina como um PDF. Nenhum boleto foi guardado; "
                                               "consulte novamente.").arg(protocolo));
            return r.corpo;
        }
    }
    throw Exception(QStringLiteral("O PDF dos boletos não ficou pronto no PlugBoleto (protocolo %1).").arg(protocolo));
}

QJsonArray Dados(const TRespostaPlugBoleto &r)
{
    return LeObjetoResposta(r.corpo).value(QStringLiteral("_dados")).toArray();
}

QByteArray Valor(const TLinhaDados &linha, const TDeDadosParaJSON &campo, bool impressao, bool *omitir)
{
    *omitir = false;
    const bool tem = !campo.NomeColunaDataSet.isEmpty() && linha.Tem(campo.NomeColunaDataSet);
    const QVariant v = tem ? linha.Valor(campo.NomeColunaDataSet) : QVariant();
    switch (campo.TipoDoCampoJSON) {
    case TJSONTipoCampo::tpString:
        if (!tem)
            return "\"\"";
        return EscreveValorJson(impressao ? TextoColuna(v) : TextoColuna(v).replace(QChar(0x00C1), QLatin1Char('A')));
    case TJSONTipoCampo::tpNumeric:
        if (!tem)
            return "0";
        if (EhFloat(v))
            return impressao ? EscreveValorJson(v.toDouble()) : EscreveValorJson(TextoColuna(v));
        if (EhInteiro(v))
            return QByteArray::number(v.toLongLong());
        *omitir = true;
        return {};
    case TJSONTipoCampo::tpInteger:
        return tem && !v.isNull() ? QByteArray::number(qint64(std::llround(v.toDouble()))) : QByteArray("0");
    case TJSONTipoCampo::tpBoolean:
        return tem && v.toBool() ? "true" : "false";
    case TJSONTipoCampo::tpDate:
        if (!tem || TextoColuna(v).trimmed().isEmpty())
            return "null";
        return EscreveValorJson(DataHora(v).toString(QStringLiteral("dd-MM-yyyy")));
    case TJSONTipoCampo::tpDateTime:
        if (!tem || TextoColuna(v).trimmed().isEmpty())
            return "null";
        return EscreveValorJson(DataHora(v).toString(impressao ? QStringLiteral("dd-MM-yyyy'T'HH:mm:ss:zzz")
                                                               : QStringLiteral("dd-MM-yyyy'T'HH:mm:ss.zzz")));
    case TJSONTipoCampo::tpMoney:
        if (impressao) {
            *omitir = true;
            return {};
        }
        if (!tem)
            return "0";
        if (EhFloat(v))
            return EscreveValorJson(FormataMilhar(v.toDouble()));
        *omitir = true;
        return {};
    }
    return "null";
}

}  // namespace

const QList<TDeDadosParaJSON> &ListaCamposBoleto()
{
    static const QList<TDeDadosParaJSON> lista = [] {
        QList<TDeDadosParaJSON> l = {
            S("LOCAL_PAGAMENTO", "TituloLocalPagamento"), S("CONTA_CORRENTE_DEFAULT", "CedenteContaNumero"),
            S("DIGITO_CONTA_CORRENTE_DEFAULT", "CedenteContaNumeroDV"), S("ID_ESPECIE_COBRANCA", "CedenteConvenioNumero"),
            S("CODIGO_BANCO", "CedenteContaCodigoBanco"), S("CNPJ_CLIENTE", "SacadoCPFCNPJ"), S("EMAIL_FINANCEIRO", "SacadoEmail"),
            S("ENDERECO_NUMERO_PLUGBOLETO", "SacadoEnderecoNumero"), S("BAIRRO", "SacadoEnderecoBairro"), S("CEP", "SacadoEnderecoCep"),
            S("CIDADE", "SacadoEnderecoCidade"), S("COMPLEMENTO_CEDENTE", "SacadoEnderecoComplemento"),
            S("ENDERECO", "SacadoEnderecoLogradouro"), S("SacadoEnderecoPais", "SacadoEnderecoPais"), S("UF", "SacadoEnderecoUf"),
            S("NOME_CLIENTE", "SacadoNome"), S("SacadoTelefone", "SacadoTelefone"), S("SacadoCelular", "SacadoCelular"),
            S("DATA_EMISSAO", "TituloDataEmissao"), S("DATA_VENCIMENTO", "TituloDataVencimento"),
            S("NUMERO_TITULO_BANCO", "TituloNossoNumero"), S("NUMERO_TITULO", "TituloNumeroDocumento"),
            {QStringLiteral("VALOR"), QStringLiteral("TituloValor"), TJSONTipoCampo::tpMoney},
            S("ACEITE_COBRANCA", "TituloAceite"), S("TituloDocEspecie", "TituloDocEspecie"), S("", "TituloCodDesconto"),
            S("DATA_DESCONTO", "TituloDataDesconto"), S("DESCONTO", "TituloValorDescontoTaxa"),
            S("", "TituloCodDesconto2"), S("", "TituloDataDesconto2"), S("", "TituloValorDescontoTaxa2"),
            S("", "TituloCodigoJuros"), S("", "TituloDataJuros"), S("", "TituloValorJuros"),
            S("TituloCodigoMulta", "TituloCodigoMulta"), S("TituloDataMulta", "TituloDataMulta"), S("MULTA", "TituloValorMultaTaxa"),
            S("TituloCodProtesto", "TituloCodProtesto"), S("DIAS_PROTESTO", "TituloPrazoProtesto")};
        for (const char *m : {"TituloCodBaixaDevolucao", "TituloPrazoBaixa", "TituloSacadorAvalista", "TituloSacadorAvalistaEndereco",
                              "TituloSacadorAvalistaCidade", "TituloSacadorAvalistaCEP", "TituloSacadorAvalistaUF",
                              "TituloInscricaoSacadorAvalista", "TituloEmissaoBoleto", "TituloCategoria", "TituloPostagemBoleto",
                              "TituloCodEmissaoBloqueto", "TituloOutrosAcrescimos", "TituloInformacoesAdicionais", "TituloInstrucoes",
                              "TituloParcela", "TituloVariacaoCarteira", "TituloCodigoReferencia", "TituloTipoCobranca"})
            l << S("", m);
        return l;
    }();
    return lista;
}

const QList<TDeDadosParaJSON> &ListaCamposImpressao()
{
    static const QList<TDeDadosParaJSON> lista = {
        {QStringLiteral("TIPO_IMPRESSAO_PLUGBOLETO"), QStringLiteral("TipoImpressao"), TJSONTipoCampo::tpInteger}};
    return lista;
}

// ---- rows ----

TLinhaDados::TLinhaDados(std::initializer_list<QPair<QString, QVariant>> colunas)
{
    for (const auto &c : colunas)
        Define(c.first, c.second);
}

int TLinhaDados::Indice(const QString &coluna) const
{
    for (int i = 0; i < m_colunas.size(); ++i)
        if (m_colunas.at(i).first.compare(coluna, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

void TLinhaDados::Define(const QString &coluna, const QVariant &valor)
{
    const int i = Indice(coluna);
    if (i >= 0)
        m_colunas[i].second = valor;
    else
        m_colunas.append({coluna, valor});
}

bool TLinhaDados::Tem(const QString &coluna) const { return Indice(coluna) >= 0; }
QVariant TLinhaDados::Valor(const QString &coluna) const
{
    const int i = Indice(coluna);
    return i >= 0 ? m_colunas.at(i).second : QVariant();
}
QString TLinhaDados::Texto(const QString &coluna) const { return TextoColuna(Valor(coluna)); }

TLinhaDados LinhaDoDataSet(const TDataSet &dados)
{
    TLinhaDados l;
    for (int i = 0; i < dados.FieldCount(); ++i) {
        const TField *f = dados.Fields.Fields(i);
        l.Define(f->FieldName(), f->Value());
    }
    return l;
}

QString TextoColuna(const QVariant &v)
{
    if (!v.isValid() || v.isNull())
        return {};
    if (v.typeId() == QMetaType::QDate)
        return v.toDate().toString(QStringLiteral("dd/MM/yyyy"));
    if (v.typeId() == QMetaType::QDateTime) {
        const QDateTime d = v.toDateTime();
        return d.time() == QTime(0, 0) ? d.toString(QStringLiteral("dd/MM/yyyy")) : d.toString(QStringLiteral("dd/MM/yyyy HH:mm:ss"));
    }
    if (EhFloat(v))
        return QString::number(v.toDouble(), 'g', 15).replace(QLatin1Char('.'), QLatin1Char(','));
    if (EhInteiro(v))
        return QString::number(v.toLongLong());
    if (v.typeId() == QMetaType::Bool)
        return v.toBool() ? QStringLiteral("True") : QStringLiteral("False");
    return v.toString();
}

QString FormataMilhar(double valor)
{
    static const QLocale br(QLocale::Portuguese, QLocale::Brazil);
    return br.toString(valor, 'f', 2);
}

QString FormataSimples(double valor)
{
    return QString::number(valor, 'f', 2).replace(QLatin1Char('.'), QLatin1Char(','));
}

// ---- bodies ----

QByteArray MontaJsonBoleto(const TLinhaDados &linha, const QStringList &mensagens)
{
    TObjetoJson o;
    for (const TDeDadosParaJSON &campo : ListaCamposBoleto()) {
        bool omitir = false;
        const QByteArray v = Valor(linha, campo, false, &omitir);
        if (!omitir)
            o.AdicionaTexto(campo.NomeColunaAPI, v);
    }
    for (int i = 0; i < mensagens.size() && i < 8; ++i)
        if (!mensagens.at(i).isEmpty())
            o.Adiciona(QStringLiteral("TituloMensagem%1").arg(i + 1, 2, 10, QLatin1Char('0')), mensagens.at(i));
    return o.Texto();
}

QByteArray MontaJsonImpressao(const TLinhaDados &linha, const QStringList &ids)
{
    TObjetoJson o;
    for (const TDeDadosParaJSON &campo : ListaCamposImpressao()) {
        bool omitir = false;
        const QByteArray v = Valor(linha, campo, true, &omitir);
        if (!omitir)
            o.AdicionaTexto(campo.NomeColunaAPI, v);
    }
    QJsonArray boletos;
    for (const QString &id : ids)
        boletos.append(id);
    o.Adiciona(QStringLiteral("Boletos"), boletos);
    return o.Texto();
}

// ---- observation ----

QString SubstituiObservacao(QString t, const TValoresObservacao &v)
{
    t.replace(QStringLiteral("<numero nota>"), v.numeroNota);
    t.replace(QStringLiteral("<numero pedido>"), v.numeroPedido);
    t.replace(QStringLiteral("<codigo cliente>"), v.codigoCliente);
    t.replace(QStringLiteral("<codigo agente>"), v.codigoAgente);
    t.replace(QStringLiteral("<valor abatimento>"),
              v.abatimento > 0 ? QStringLiteral(" Conceder Abatimento de R$") + FormataMilhar(v.abatimento) + QStringLiteral(" sobre o Valor do Título")
                               : QString());
    t.replace(QStringLiteral("<valor_multa>"), FormataSimples(v.multa));
    t.replace(QStringLiteral("<dias protesto>"),
              v.diasProtesto > 0 ? QStringLiteral("Sujeito a Protesto após ") + TextoColuna(v.diasProtesto) + QStringLiteral(" dias do Vencimento")
                                 : QString());
    return t;
}

QString RemoveAcento(const QString &texto)
{
    QString r;
    for (const QChar c : texto.normalized(QString::NormalizationForm_D))
        if (c.category() != QChar::Mark_NonSpacing)
            r += c;
    return r.normalized(QString::NormalizationForm_C);
}

QStringList MensagensObservacao(const QString &observacao)
{
    QStringList linhas;
    if (observacao.trimmed().isEmpty())
        return linhas;
    QString texto = observacao;
    texto.remove(QLatin1Char('\r')).remove(QLatin1Char('\n'));
    auto fimDeFrase = [](const QString &t) {
        for (int i = 0; i < t.size(); ++i)
            if (t.at(i) == QLatin1Char('.') && !(i > 0 && i + 1 < t.size() && t.at(i - 1).isDigit() && t.at(i + 1).isDigit()))
                return i;
        return -1;
    };
    for (int n = 0; n < 8; ++n) {
        const int p = fimDeFrase(texto);
        if (p < 0) {
            linhas << QString();
            continue;
        }
        linhas << RemoveAcento(texto.left(p + 1).trimmed().left(70));
        texto.remove(0, p + 1);
    }
    return linhas;
}

// ---- include ----

TResultadoInclusao IncluiBoletosPlugBoleto(const TClientePlugBoleto &cliente, const QList<TTituloInclusao> &titulos, bool comLog,
                                           TResultadoInclusao *parcial)
{
    TResultadoInclusao resultado;
    TResultadoInclusao &res = parcial ? *parcial : resultado;
    res = {};
    for (const TTituloInclusao &t : titulos) {
        TInclusaoBoleto b;
        b.titulo = t.linha.Valor(QStringLiteral("SEQUENCIAL_TITULO_RECEBER")).toLongLong();
        b.contaCorrente = t.linha.Valor(QStringLiteral("SEQ_CONTA_CORRENTE_DEFAULT")).toLongLong();
        b.nossoNumero = t.linha.Texto(QStringLiteral("NUMERO_TITULO_BANCO"));
        const QString idAtual = t.linha.Texto(QStringLiteral("ID_INTEGRACAO_PLUGBOLETO")).trimmed();
        if (!idAtual.isEmpty()) {
            // Registered already: a second include would create a second boleto for the same title.
            b.situacao = TSituacaoInclusao::JaRegistrado;
            b.idIntegracao = idAtual;
            res.boletos << b;
            continue;
        }
        TValoresObservacao valores = t.valores;
        if (valores.abatimento == 0)
            valores.abatimento = t.linha.Valor(QStringLiteral("DESCONTO_ABATIMENTO")).toDouble();
        if (valores.multa == 0)
            valores.multa = t.linha.Valor(QStringLiteral("VALOR_MULTA")).toDouble();
        if (valores.diasProtesto == 0)
            valores.diasProtesto = t.linha.Valor(QStringLiteral("DIAS_PROTESTO")).toDouble();
        const QByteArray corpo = '[' + MontaJsonBoleto(t.linha, MensagensObservacao(SubstituiObservacao(t.observacao, valores))) + ']';
        const TRespostaPlugBoleto r = cliente.Envia("POST", UrlBoletosLote(cliente.Configuracao()), corpo);
        b.status = r.status;
        b.resposta = r.texto();
        if (!r.erroHttp()) {
            const QJsonObject resposta = LeObjetoResposta(r.corpo);
            if (SituacaoRespostaInclusao(resposta) == QLatin1String("ERRO")) {
                b.situacao = TSituacaoInclusao::Recusado;
                res.erros << QStringLiteral("Ocorreu um erro:") + LeErrosResposta(r.corpo);
            } else {
                b.idIntegracao = LeIdIntegracaoResposta(resposta);
                if (b.idIntegracao.isEmpty()) {
                    b.situacao = TSituacaoInclusao::Recusado;
                    res.erros << QStringLiteral("Ocorreu um erro:") + QStringLiteral("o PlugBoleto não devolveu o id do boleto ") + b.nossoNumero;
                } else {
                    b.situacao = TSituacaoInclusao::Incluido;
                    res.sucessos << QStringLiteral("Boleto com título nosso número ") + b.nossoNumero + QStringLiteral(" foi incluído.");
                }
            }
        } else if (r.status == 400) {
            b.situacao = TSituacaoInclusao::Recusado400;
            if (comLog)
                res.erros << QStringLiteral("Boleto com o título nosso número ") + b.nossoNumero + QStringLiteral(" não foi incluído. ")
                          << QStringLiteral("Verifique os campos Cedente Conta Número, Cedente Código Banco e/ou Cedente Convenio Número. Campos Obrigatórios. ");
            b.aviso = QStringLiteral(" Boleto ") + b.nossoNumero + QStringLiteral(" não Gerado, Verifique os campos Cedente Conta Número, ")
                      + QStringLiteral("Cedente Código Banco e/ou Cedente Convenio Número. Campos Obrigatórios.");
        } else if (r.status == 403) {
            b.situacao = TSituacaoInclusao::Recusado403;
            if (comLog)
                res.erros << QStringLiteral("Boleto com título nosso número ") + b.nossoNumero + QStringLiteral(" não foi incluído. ")
                          << QStringLiteral("Número do Banco, Conta e/ou Dígito Verificador Inválidos. ");
            else
                b.aviso = QStringLiteral(" Boleto ") + b.nossoNumero + QStringLiteral(" não Gerado, Número do Banco, Conta e/ou Dígito Verificador Inválidos. ");
        } else {
            b.situacao = TSituacaoInclusao::ErroHttp;
            res.erros << QStringLiteral("Boleto com título nosso número %1 não foi incluído (erro HTTP %2).").arg(b.nossoNumero).arg(r.status);
        }
        res.boletos << b;
    }
    return res;
}

// ---- status query ----

TResultadoConsulta ConsultaBoletosPlugBoleto(const TClientePlugBoleto &cliente, const QList<TBoletoRequisicao> &boletos, const QDate &hoje,
                                             TResultadoConsulta *parcial)
{
    TResultadoConsulta resultado;
    TResultadoConsulta &res = parcial ? *parcial : resultado;
    res = {};
    const auto &cfg = cliente.Configuracao();
    auto exige = [](const TRespostaPlugBoleto &r) {
        if (r.erroHttp())
            throw Exception(QStringLiteral("Erro HTTP %1 do PlugBoleto: %2").arg(r.status).arg(r.texto()));
        return r;
    };
    for (const TBoletoRequisicao &b : boletos) {
        const QString id = b.idIntegracao.trimmed();
        if (id.isEmpty())
            continue;
        const QJsonArray dados = Dados(exige(cliente.Envia("GET", UrlBoletos(cfg, {id}))));
        if (dados.isEmpty())
            continue;
        if (!SituacaoBoletoValida(dados.first().toObject().value(QStringLiteral("situacao")).toString()))
            continue;
        const TRespostaPlugBoleto impressao =
            exige(cliente.Envia("POST", UrlImpressaoLote(cfg), MontaJsonImpressao(b.linha, {id})));
        if (impressao.corpo.contains("FALHA")) {
            const QJsonArray falha = Dados(exige(cliente.Envia("GET", UrlBoletos(cfg, {id}, QStringLiteral("idIntegracao")))));
            res.falha = true;
            res.aviso = kAvisoFalha;
            res.motivo = falha.isEmpty() ? QString() : TextoMembro(falha.first().toObject().value(QStringLiteral("motivo")));
            return res;
        }
        TBoletoPdf pdf;
        pdf.titulo = b.titulo;
        pdf.valor = b.valor;
        pdf.idIntegracao = id;
        pdf.nomeArquivo = QStringLiteral("pb_") + hoje.toString(QStringLiteral("dd-MM-yyyy")) + QLatin1Char('_') + id + QStringLiteral(".pdf");
        pdf.pdf = BuscaPdf(cliente, LeProtocoloResposta(impressao.corpo), cfg.esperaConsultaMs);
        res.pdfs << pdf;
    }
    return res;
}

// ---- print batch ----

TResultadoImpressao ImprimeBoletosPlugBoleto(const TClientePlugBoleto &cliente, const QList<TBoletoRequisicao> &boletos, const QString &acao,
                                             const QString &pasta, const std::function<void(const QString &, const QString &)> &abre)
{
    TResultadoImpressao res;
    const auto &cfg = cliente.Configuracao();
    const QString dir = pasta.isEmpty() ? QCoreApplication::applicationDirPath() : pasta;
    res.arquivo = QDir(dir).filePath(QStringLiteral("BRUMALISPlugBoleto.pdf"));

    QStringList ids;
    for (const TBoletoRequisicao &b : boletos)
        if (!b.idIntegracao.trimmed().isEmpty())
            ids << b.idIntegracao.trimmed();
    if (ids.isEmpty()) {
        res.erro = QStringLiteral("Nenhum boleto registrado no PlugBoleto para imprimir.");
        return res;
    }
    auto falhou = [&](const TRespostaPlugBoleto &r) {
        if (!r.erroHttp())
            return false;
        res.erro = kErroImpressao;
        if (r.status != 400 && r.status != 401 && r.status != 403 && r.status != 404)
            res.erro += QStringLiteral("(erro HTTP %1)").arg(r.status);
        return true;
    };
    const TRespostaPlugBoleto lista = cliente.Envia("GET", UrlBoletos(cfg, ids));
    if (falhou(lista))
        return res;
    const QJsonArray dados = Dados(lista);
    if (dados.isEmpty())
        res.log << QStringLiteral("Não foi possível solicitar os Boletos");
    for (const QJsonValue &v : dados) {
        const QJsonObject o = v.toObject();
        if (SituacaoBoletoValida(o.value(QStringLiteral("situacao")).toString())) {
            const QJsonValue id = o.contains(QStringLiteral("idintegracao")) ? o.value(QStringLiteral("idintegracao"))
                                                                           : o.value(QStringLiteral("IdIntegracao"));
            res.idsImpressos << TextoMembro(id);
        }
    }
    if (res.idsImpressos.isEmpty()) {
        res.erro = kErroImpressao;
        return res;
    }
    const TBoletoRequisicao &atual = boletos.last();
    const TRespostaPlugBoleto impressao = cliente.Envia("POST", UrlImpressaoLote(cfg), MontaJsonImpressao(atual.linha, res.idsImpressos));
    if (falhou(impressao))
        return res;
    QByteArray pdf;
    try {
        pdf = BuscaPdf(cliente, LeProtocoloResposta(impressao.corpo), cfg.esperaImpressaoMs);
    } catch (const Exception &e) {
        res.erro = kErroImpressao + e.Message();
        return res;
    }
    QFile::remove(res.arquivo);
    QFile f(res.arquivo);
    if (!f.open(QIODevice::WriteOnly) || f.write(pdf) != pdf.size()) {
        res.erro = QStringLiteral("Não foi possível gravar o arquivo %1.").arg(res.arquivo);
        return res;
    }
    f.close();
    res.gerado = true;
    if (acao == QLatin1String("Open") || acao == QLatin1String("Print")) {
        if (abre)
            abre(res.arquivo, acao);
        else
            QDesktopServices::openUrl(QUrl::fromLocalFile(res.arquivo));
    }
    return res;
}

}  // namespace plugboleto
