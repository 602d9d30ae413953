#include "U_BoletoWebApiPlugBoleto.h"

#include "Exceptions.h"
#include "TField.h"
#include "TParams.h"
#include "TQuery.h"
#include "U_PlugBoletoTitulos.h"

namespace plugboleto {

namespace {
// The columns of the boleto data row that the tables hold; the others read as empty. VALOR is
// read as a float so that the amount member is always written.
const char *const kParametros =
    "SELECT t.sequencial_titulo_receber, t.data_emissao, t.numero_titulo_banco, t.desconto, t.data_desconto,"
    "       t.id_integracao_plugboleto, t.numero_titulo, t.data_vencimento, coalesce(t.valor, 0)::double precision AS valor,"
    "       t.codigo_empresa, cl.codigo_cliente, cl.razao_social, cl.razao_social AS nome_cliente,"
    "       cl.tipo_pessoa AS tipo_inscricao,"
    "       regexp_replace(coalesce(cl.cgc, ''), '[./-]', '', 'g') AS cnpj_cliente,"
    "       cl.endereco, cl.numero AS endereco_numero_plugboleto, cl.bairro,"
    "       regexp_replace(coalesce(cl.cep, ''), '[^0-9]', '', 'g') AS cep, cl.cidade, cl.uf,"
    "       'Brasil' AS sacadoenderecopais,"
    "       e.cnpj, e.razao_social AS nome_empresa,"
    "       ec.id_especie_cobranca, ec.multa, ec.codigo_carteira AS carteira,"
    "       coalesce(ec.cobranca_registrada, 1) AS cobranca_registrada,"
    "       ca.dias_protesto, ca.especie_boleto, ca.carteira_impressao,"
    "       b.codigo_banco, b.local_pagamento,"
    "       cc.sequencial_conta_corrente AS seq_conta_corrente_default, cc.numero_conta AS conta_corrente_default,"
    "       cc.digito AS digito_conta_corrente_default, cc.aceite_cobranca, cc.nome AS nome_cedente,"
    "       cc.tipo_remessa,"
    "       CASE WHEN coalesce(cc.utiliza_observacao_boleto, 0) = 1 THEN cc.observacao_boleto"
    "            ELSE b.observacao_boleto END AS observacao_boleto,"
    "       round(coalesce(t.valor, 0) * coalesce(t.multa, 0) / 100, 2) AS valor_multa"
    "  FROM erp_fin.titulo_receber t"
    "  LEFT JOIN erp_fin.cliente cl ON cl.codigo_cliente = t.codigo_cliente"
    "  LEFT JOIN erp_fis.empresa e ON e.codigo_empresa = t.codigo_empresa"
    "  LEFT JOIN erp_fin.especie_cobranca ec ON ec.id_especie_cobranca = t.id_especie_cobranca"
    "  LEFT JOIN erp_fin.carteira ca ON ca.codigo_carteira = ec.codigo_carteira"
    "  LEFT JOIN erp_fin.banco b ON b.codigo_banco = t.codigo_banco"
    "  LEFT JOIN erp_fin.conta_corrente cc"
    "         ON cc.sequencial_conta_corrente = coalesce(t.sequencial_conta_corrente, b.sequencial_conta_corrente)"
    " WHERE t.sequencial_titulo_receber = :TITULO AND t.data_baixa IS NULL";

QString Texto(const QString &s, const QString &padrao) { return s.trimmed().isEmpty() ? padrao : s; }

void GeraNossoNumero(qint64 titulo)
{
    // A failure leaves the row as it is; the service then judges the boleto.
    try {
        TQuery q(QStringLiteral("Q_GeraNossoNumeroPlugBoleto"));
        q.SQL.SetText(QStringLiteral("SELECT erp_fin.pkg_titulo_receber__geranossonumero(:TITULO)"));
        q.ParamByName(QStringLiteral("TITULO"))->SetAsLargeInt(titulo);
        q.Open();
    } catch (const std::exception &) {
    }
}
}  // namespace

TLinhaDados LeParametrosPlugBoleto(qint64 titulo)
{
    TQuery q(QStringLiteral("Q_ParametrosPlugBoleto"));
    q.SQL.SetText(QString::fromLatin1(kParametros));
    q.ParamByName(QStringLiteral("TITULO"))->SetAsLargeInt(titulo);
    q.Open();
    if (q.IsEmpty())
        return {};
    TLinhaDados linha = LinhaDoDataSet(q);
    // The map's key of the country member is spelled in mixed case.
    linha.Define(QStringLiteral("SacadoEnderecoPais"), QStringLiteral("Brasil"));
    return linha;
}

TBoletoWebApiPlugBoleto::TBoletoWebApiPlugBoleto(Fabrica fabrica) : m_fabrica(std::move(fabrica)) {}

TClientePlugBoleto TBoletoWebApiPlugBoleto::Cliente() const
{
    return m_fabrica ? m_fabrica() : CriaClienteHttpPlugBoleto();
}

void TBoletoWebApiPlugBoleto::Registra(qint64 titulo)
{
    TLinhaDados linha = LeParametrosPlugBoleto(titulo);
    if (!linha.Tem(QStringLiteral("SEQUENCIAL_TITULO_RECEBER")))
        throw Exception(QStringLiteral("Título não encontrado ou já baixado"));
    const QString nosso = linha.Texto(QStringLiteral("NUMERO_TITULO_BANCO")).trimmed();
    if (nosso.isEmpty() || nosso == QLatin1String(".")) {
        GeraNossoNumero(titulo);
        linha = LeParametrosPlugBoleto(titulo);
    }
    const TClientePlugBoleto cliente = Cliente();

    if (linha.Texto(QStringLiteral("ID_INTEGRACAO_PLUGBOLETO")).trimmed().isEmpty()) {
        TTituloInclusao t;
        t.linha = linha;
        t.observacao = linha.Texto(QStringLiteral("OBSERVACAO_BOLETO"));
        t.valores.numeroNota = {};
        t.valores.codigoCliente = linha.Texto(QStringLiteral("CODIGO_CLIENTE"));
        const TResultadoInclusao r = IncluiBoletosPlugBoleto(cliente, {t}, false);
        GravaIdsIncluidos(r);
        if (r.boletos.isEmpty())
            throw Exception(QStringLiteral("O boleto não foi incluído pela API de boletos."));
        const TInclusaoBoleto &b = r.boletos.first();
        if (b.situacao != TSituacaoInclusao::Incluido && b.situacao != TSituacaoInclusao::JaRegistrado) {
            QString motivo = Texto(b.aviso, r.erros.join(QLatin1Char(' ')));
            motivo = Texto(motivo, b.resposta);
            throw Exception(QStringLiteral("O boleto não foi incluído pela API de boletos: %1").arg(motivo.trimmed()));
        }
        if (b.situacao == TSituacaoInclusao::Incluido)
            linha.Define(QStringLiteral("ID_INTEGRACAO_PLUGBOLETO"), b.idIntegracao);
    }

    // The PDF of the registered boleto, stored on the title as the boleto dialog does.
    TBoletoRequisicao req;
    req.titulo = titulo;
    req.valor = linha.Valor(QStringLiteral("VALOR")).toDouble();
    req.idIntegracao = linha.Texto(QStringLiteral("ID_INTEGRACAO_PLUGBOLETO"));
    req.linha = linha;
    const TResultadoConsulta c = ConsultaBoletosPlugBoleto(cliente, {req});
    if (c.falha)
        throw Exception(QStringLiteral("%1 %2").arg(c.aviso, c.motivo).trimmed());
    ArmazenaBoletos(c, QStringLiteral("FINANCEIRO"), QStringLiteral("TITULOS_RECEBER"), QString());
}

QByteArray TBoletoWebApiPlugBoleto::Pdf(qint64 titulo)
{
    auto guardado = [titulo]() -> QByteArray {
        TQuery q(QStringLiteral("Q_PdfPlugBoleto"));
        q.SQL.SetText(QStringLiteral("SELECT boleto_impresso FROM erp_fin.titulo_receber_boleto"
                                     " WHERE sequencial_titulo_receber = :TITULO ORDER BY data_criacao DESC, id_titulo_receber_boleto DESC LIMIT 1"));
        q.ParamByName(QStringLiteral("TITULO"))->SetAsLargeInt(titulo);
        q.Open();
        return q.IsEmpty() ? QByteArray() : q.FieldByName(QStringLiteral("BOLETO_IMPRESSO"))->AsVariant().toByteArray();
    };
    QByteArray pdf = guardado();
    if (pdf.isEmpty()) {
        Registra(titulo);
        pdf = guardado();
    }
    if (pdf.isEmpty())
        throw Exception(QStringLiteral("A API de boletos não devolveu o PDF do boleto."));
    return pdf;
}

void InstalaBoletoWebApiPlugBoleto()
{
    static TBoletoWebApiPlugBoleto api;
    erp::boleto::DefineBoletoWebApi(&api);
}

}  // namespace plugboleto
