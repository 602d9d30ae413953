#include "U_PlugBoletoTitulos.h"

#include "TField.h"
#include "TParams.h"
#include "TQuery.h"
#include "U_ERP_Sessao.h"

#include <QRegularExpression>

namespace plugboleto {

void GravaIdIntegracaoTitulo(const QString &id, qint64 titulo, const QString &tipoRemessa)
{
    TQuery q(QStringLiteral("Q_GravaIdIntegracao"));
    q.SQL.SetText(QStringLiteral("UPDATE erp_fin.titulo_receber SET id_integracao_plugboleto = :ID, tipo_remessa = :TIPO"
                                 " WHERE sequencial_titulo_receber = :TITULO"));
    q.ParamByName(QStringLiteral("ID"))->SetAsString(id);
    q.ParamByName(QStringLiteral("TIPO"))->SetAsString(tipoRemessa);
    q.ParamByName(QStringLiteral("TITULO"))->SetAsLargeInt(titulo);
    q.ExecSQL();
}

QString LeTipoRemessaConta(qint64 contaCorrente)
{
    TQuery q(QStringLiteral("Q_TipoRemessaConta"));
    q.SQL.SetText(QStringLiteral("SELECT tipo_remessa FROM erp_fin.conta_corrente WHERE sequencial_conta_corrente = :CONTA"));
    q.ParamByName(QStringLiteral("CONTA"))->SetAsLargeInt(contaCorrente);
    q.Open();
    return q.IsEmpty() ? QString() : q.FieldByName(QStringLiteral("TIPO_REMESSA"))->AsString();
}

void GravaIdsIncluidos(const TResultadoInclusao &inclusao)
{
    for (const TInclusaoBoleto &b : inclusao.boletos)
        if (b.situacao == TSituacaoInclusao::Incluido)
            GravaIdIntegracaoTitulo(b.idIntegracao, b.titulo, LeTipoRemessaConta(b.contaCorrente));
}

bool TituloSemBoletoArmazenado(qint64 titulo)
{
    TQuery q(QStringLiteral("Q_BoletoArmazenado"));
    q.SQL.SetText(QStringLiteral("SELECT count(*) AS n FROM erp_fin.titulo_receber_boleto WHERE sequencial_titulo_receber = :TITULO"));
    q.ParamByName(QStringLiteral("TITULO"))->SetAsLargeInt(titulo);
    q.Open();
    return q.FieldByName(QStringLiteral("N"))->AsInteger() == 0;
}

void GravaBoletoTitulo(const TBoletoPdf &boleto, const QString &origem, const QString &justificativa)
{
    const QString codigo = origem == QLatin1String("FINANCEIRO") ? QStringLiteral("M")
                           : origem == QLatin1String("GESTAO_VENDAS") ? QStringLiteral("A") : QString();
    TQuery q(QStringLiteral("Q_GravaBoletoTitulo"));
    q.SQL.SetText(QStringLiteral(
        "INSERT INTO erp_fin.titulo_receber_boleto (id_titulo_receber_boleto, sequencial_titulo_receber, nome_arquivo,"
        " boleto_impresso, usuario_criacao, data_criacao, origem, valor_boleto, justificativa)"
        " VALUES (nextval('erp_fin.sq_titulo_receber_boleto'), :TITULO, :NOME, :PDF, :USUARIO, localtimestamp(0), :ORIGEM,"
        " :VALOR, :JUSTIFICATIVA)"));
    q.ParamByName(QStringLiteral("TITULO"))->SetAsLargeInt(boleto.titulo);
    q.ParamByName(QStringLiteral("NOME"))->SetAsString(boleto.nomeArquivo);
    q.ParamByName(QStringLiteral("PDF"))->SetAsVariant(boleto.pdf);
    q.ParamByName(QStringLiteral("USUARIO"))->SetAsString(UsuarioAtual());
    q.ParamByName(QStringLiteral("ORIGEM"))->SetAsString(codigo);
    q.ParamByName(QStringLiteral("VALOR"))->SetAsFloat(boleto.valor);
    q.ParamByName(QStringLiteral("JUSTIFICATIVA"))->SetAsString(codigo.isEmpty() ? QString() : justificativa);
    q.ExecSQL();
}

int ArmazenaBoletos(const TResultadoConsulta &consulta, const QString &origem, const QString &modulo, const QString &justificativa)
{
    int gravados = 0;
    for (const TBoletoPdf &b : consulta.pdfs) {
        if (modulo == QLatin1String("E-DOC")) {
            if (!TituloSemBoletoArmazenado(b.titulo))
                continue;
        } else if (modulo == QLatin1String("TITULOS_RECEBER")) {
            TQuery q(QStringLiteral("Q_UltimoBoleto"));
            q.SQL.SetText(QStringLiteral("SELECT boleto_impresso FROM erp_fin.titulo_receber_boleto WHERE sequencial_titulo_receber = :TITULO"
                                         " ORDER BY data_criacao DESC, id_titulo_receber_boleto DESC LIMIT 1"));
            q.ParamByName(QStringLiteral("TITULO"))->SetAsLargeInt(b.titulo);
            q.Open();
            if (!q.IsEmpty() && q.FieldByName(QStringLiteral("BOLETO_IMPRESSO"))->Value().toByteArray() == b.pdf)
                continue;
        } else {
            continue;
        }
        GravaBoletoTitulo(b, origem, justificativa);
        ++gravados;
    }
    return gravados;
}

namespace {

qint64 PrimeiroTitulo(const QString &sql, const QList<QPair<QString, QVariant>> &parametros)
{
    TQuery q(QStringLiteral("Q_LocalizaTitulo"));
    q.SQL.SetText(sql);
    for (const auto &[nome, valor] : parametros)
        q.ParamByName(nome)->SetAsVariant(valor);
    q.Open();
    return q.IsEmpty() ? 0 : q.FieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"))->AsLargeInt();
}

}  // namespace

qint64 TituloPorNumeroBanco(const QString &nossoNumero)
{
    return PrimeiroTitulo(QStringLiteral("SELECT sequencial_titulo_receber FROM erp_fin.titulo_receber WHERE numero_titulo_banco = :NN"
                                         " ORDER BY sequencial_titulo_receber LIMIT 1"),
                          {{QStringLiteral("NN"), nossoNumero}});
}

qint64 LocalizaTituloPorNossoNumero(const QString &nossoNumero, int banco)
{
    QString digitos = nossoNumero;
    digitos.remove(QRegularExpression(QStringLiteral("[^0-9]")));
    if (!digitos.isEmpty()) {
        const qint64 t = PrimeiroTitulo(
            QStringLiteral("SELECT sequencial_titulo_receber FROM erp_fin.titulo_receber"
                           " WHERE NULLIF(regexp_replace(numero_titulo_banco, '[^0-9]', '', 'g'), '')::numeric = CAST(:DIGITOS AS numeric)"
                           " AND (codigo_banco = :BANCO OR banco_correspondente = :BANCO)"
                           " ORDER BY sequencial_titulo_receber LIMIT 1"),
            {{QStringLiteral("DIGITOS"), digitos}, {QStringLiteral("BANCO"), banco}});
        if (t != 0)
            return t;
    }
    return PrimeiroTitulo(QStringLiteral("SELECT sequencial_titulo_receber FROM erp_fin.titulo_receber"
                                         " WHERE numero_titulo_banco = :NN AND codigo_banco = :BANCO ORDER BY sequencial_titulo_receber LIMIT 1"),
                          {{QStringLiteral("NN"), nossoNumero}, {QStringLiteral("BANCO"), banco}});
}

int CodigoInstrucaoPorOcorrencia(const QString &codigoMovimento)
{
    TQuery q(QStringLiteral("Q_InstrucaoOcorrencia"));
    q.SQL.SetText(QStringLiteral("SELECT codigo_instrucao_cobranca FROM erp_fin.instrucao_cobranca WHERE ocorrencia_plugboleto = :CODIGO"
                                 " ORDER BY codigo_instrucao_cobranca LIMIT 1"));
    q.ParamByName(QStringLiteral("CODIGO"))->SetAsString(codigoMovimento.trimmed());
    q.Open();
    if (q.IsEmpty())
        throw Exception(QStringLiteral("Verifique em Codigo Instrucao Cobranca, a Ocorrencia do Plug Boleto"));
    return q.FieldByName(QStringLiteral("CODIGO_INSTRUCAO_COBRANCA"))->AsInteger();
}

void AtualizaDespesasTitulo(double valor, qint64 titulo)
{
    TQuery q(QStringLiteral("Q_DespesasTitulo"));
    q.SQL.SetText(QStringLiteral("UPDATE erp_fin.titulo_receber SET despesas = :VALOR WHERE sequencial_titulo_receber = :TITULO"));
    q.ParamByName(QStringLiteral("VALOR"))->SetAsFloat(valor);
    q.ParamByName(QStringLiteral("TITULO"))->SetAsLargeInt(titulo);
    q.ExecSQL();
}

}  // namespace plugboleto
