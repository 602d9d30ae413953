#include "U_ServicosHomologacao.h"

#include "Dialogs.h"
#include "TDatabase.h"
#include "TField.h"
#include "TParams.h"
#include "TQuery.h"
#include "U_ERP_Consultas.h"
#include "U_ERP_Validacoes.h"
#include "U_GeracaoBoleto.h"

#include <QDate>
#include <QRandomGenerator>

#include <cmath>

namespace plugboleto {

namespace {

QVariant Valor(TQuery &q, const char *coluna)
{
    TField *f = q.FieldByName(QLatin1String(coluna));
    return f->IsNull() ? QVariant() : f->Value();
}

QString LeConfiguracaoErp(const QString &coluna)
{
    try {
        return RetornaConfiguracao(coluna).toString().trimmed().toUpper();
    } catch (const std::exception &) {
        return {};
    }
}

// A random whole value from the fine (as a whole number) up to 50, 50 itself excluded unless
// both are 50.
double ValorAleatorio(double multa)
{
    const qint64 minimo = static_cast<qint64>(std::trunc(multa));
    if (minimo >= 50)
        return 50;
    if (minimo < 0)
        return static_cast<double>(QRandomGenerator::global()->bounded(qint64(0), qint64(50)));
    return static_cast<double>(QRandomGenerator::global()->bounded(minimo, qint64(50)));
}

}  // namespace

qint64 TServicosHomologacao::ProximoNumeroTituloHomologacao()
{
    TQuery q(QStringLiteral("Q_NumeroHomologacao"));
    q.SQL.SetText(QStringLiteral(
        "SELECT t.numero_titulo, coalesce(p.separador_sufixo_parcela, '-') AS separador"
        " FROM erp_fin.titulo_receber t"
        " LEFT JOIN erp_fin.parametros p ON p.codigo_empresa = t.codigo_empresa"
        " WHERE t.homologacao = 1"
        " ORDER BY t.sequencial_titulo_receber DESC LIMIT 1"));
    q.Open();
    if (q.IsEmpty())
        return 1;
    const QString numero = q.FieldByName(QStringLiteral("NUMERO_TITULO"))->AsString();
    const QString separador = q.FieldByName(QStringLiteral("SEPARADOR"))->AsString();
    qsizetype p = numero.indexOf(QLatin1Char('-'));
    if (p < 0 && !separador.isEmpty())
        p = numero.indexOf(separador);
    QString resto = p < 0 ? numero : numero.mid(p);
    resto.remove(QLatin1Char('-'));
    if (!separador.isEmpty())
        resto.remove(separador);
    resto = resto.trimmed();
    if (resto.isEmpty())
        resto = QStringLiteral("0");
    bool ok = false;
    const qint64 n = resto.toLongLong(&ok);
    if (!ok)
        throw Exception(QStringLiteral("'%1' não é um número válido.").arg(resto));
    return n + 1;
}

void TServicosHomologacao::GeraTitulosHomologacao(qint64 registro)
{
    m_titulos.clear();
    TQuery r(QStringLiteral("Q_RegistroHomologacao"));
    r.SQL.SetText(QStringLiteral(
        "SELECT pc.codigo_empresa, pc.sequencial_conta_corrente, pc.id_especie_cobranca, pc.codigo_empenho,"
        " pc.multa, pc.percentual_mora_diaria, pc.especie_cobranca, cc.codigo_banco,"
        " cc.seq_conta_correspondente, cor.codigo_banco AS banco_correspondente,"
        " p.n_prefixo_homolog, p.codigo_cliente_homolog, p.codigo_agente_homolog, p.codigo_moeda_homolog,"
        " p.conta_contabil_homolog, p.qt_titulos_homolog"
        " FROM erp_fin.parametros_cobranca pc"
        " JOIN erp_fin.conta_corrente cc ON cc.sequencial_conta_corrente = pc.sequencial_conta_corrente"
        " LEFT JOIN erp_fin.conta_corrente cor ON cor.sequencial_conta_corrente = cc.seq_conta_correspondente"
        " LEFT JOIN erp_fin.parametros p ON p.codigo_empresa = pc.codigo_empresa"
        " WHERE pc.sequencial_parametro_cobranca = :REGISTRO"));
    r.ParamByName(QStringLiteral("REGISTRO"))->SetAsLargeInt(registro);
    r.Open();
    if (r.IsEmpty())
        throw Exception(QStringLiteral("Parâmetro de cobrança %1 não encontrado.").arg(registro));

    static const struct {
        const char *coluna;
        const char *mensagem;
    } obrigatorios[] = {
        {"N_PREFIXO_HOMOLOG", "Por Favor, informe o Prefixo na aba de Parametros Gerais."},
        {"CODIGO_CLIENTE_HOMOLOG", "Por Favor, informe o Código do Cliente na aba de Parametros Gerais."},
        {"CODIGO_AGENTE_HOMOLOG", "Por Favor, informe o Código do Agente na aba de Parametros Gerais."},
        {"CODIGO_MOEDA_HOMOLOG", "Por Favor, informe o Código da Moeda na aba de Parametros Gerais."},
        {"CONTA_CONTABIL_HOMOLOG", "Por Favor, informe a Conta Contábil na aba de Parametros Gerais."},
        {"QT_TITULOS_HOMOLOG", "Por Favor, informe a Quantidade de Títulos na aba de Parametros Gerais."},
    };
    for (const auto &o : obrigatorios)
        if (r.FieldByName(QLatin1String(o.coluna))->AsString().trimmed().isEmpty())
            throw Exception(QString::fromUtf8(o.mensagem));

    const QString calculoMora = LeConfiguracaoErp(QStringLiteral("CALCULO_MORA"));
    const QString calculoMulta = LeConfiguracaoErp(QStringLiteral("CALCULO_MULTA"));

    const qint64 empresa = r.FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsLargeInt();
    const qint64 conta = r.FieldByName(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE"))->AsLargeInt();
    const qint64 banco = r.FieldByName(QStringLiteral("CODIGO_BANCO"))->AsLargeInt();
    const qint64 contaCor = r.FieldByName(QStringLiteral("SEQ_CONTA_CORRESPONDENTE"))->AsLargeInt();
    const qint64 bancoCor = r.FieldByName(QStringLiteral("BANCO_CORRESPONDENTE"))->AsLargeInt();
    const bool correspondente = conta != 0 && banco != 0 && contaCor != 0 && bancoCor != 0;
    const double multaRegistro = r.FieldByName(QStringLiteral("MULTA"))->AsFloat();
    const double moraRegistro = r.FieldByName(QStringLiteral("PERCENTUAL_MORA_DIARIA"))->AsFloat();
    const QString prefixo = r.FieldByName(QStringLiteral("N_PREFIXO_HOMOLOG"))->AsString();
    const int quantidade = r.FieldByName(QStringLiteral("QT_TITULOS_HOMOLOG"))->AsInteger();

    const QDate hoje = QDate::currentDate();
    qint64 numero = ProximoNumeroTituloHomologacao();
    for (int i = 1; i <= quantidade; ++i) {
        const QDate vencimento = hoje.addDays(31 + 10 * (i - 1));
        const double valor = ValorAleatorio(multaRegistro);
        double multa = multaRegistro > 0 ? multaRegistro : 0;
        if (calculoMulta == QStringLiteral("METODO_C") && multa != 0)
            multa = valor * multa / 100;
        double mora = moraRegistro > 0 ? moraRegistro : 0;
        if (calculoMora != QStringLiteral("METODO_C") && mora != 0)
            mora = valor * mora / 100;
        const QString numeroTitulo = FormataNumeroTitulo(prefixo, QString(), QString(), empresa, static_cast<int>(numero));
        const qint64 titulo = ProximoSequencial(QStringLiteral("ERP_FIN.SQ_TITULO_RECEBER"));

        TQuery t(QStringLiteral("Q_TituloReceber"));
        t.SQL.SetText(QStringLiteral(
            "INSERT INTO erp_fin.titulo_receber (sequencial_titulo_receber, id_especie_cobranca, codigo_indice,"
            " codigo_empenho, codigo_cliente, data_emissao, data_vencimento, data_vencimento_original, valor,"
            " numero_titulo, multa, mora_diaria, codigo_empresa, codigo_empresa_local, homologacao,"
            " sequencial_especie_titulo, codigo_representante, codigo_banco, sequencial_conta_corrente,"
            " banco_correspondente, seq_conta_correspondente, origem, situacao_aprovacao)"
            " VALUES (:TITULO, :ESPECIE, :INDICE, :EMPENHO, :CLIENTE, :EMISSAO, :VENCIMENTO, :VENCIMENTO, :VALOR,"
            " :NUMERO, :MULTA, :MORA, :EMPRESA, :EMPRESA, 1, :ESPECIE_TITULO, :REPRESENTANTE, :BANCO, :CONTA,"
            " :BANCO_COR, :CONTA_COR, 'D', 'A')"));
        auto par = [&t](const char *nome, const QVariant &v) { t.ParamByName(QLatin1String(nome))->SetAsVariant(v); };
        par("TITULO", titulo);
        par("ESPECIE", Valor(r, "ID_ESPECIE_COBRANCA"));
        par("INDICE", Valor(r, "CODIGO_MOEDA_HOMOLOG"));
        par("EMPENHO", Valor(r, "CODIGO_EMPENHO"));
        par("CLIENTE", Valor(r, "CODIGO_CLIENTE_HOMOLOG"));
        par("EMISSAO", hoje);
        par("VENCIMENTO", vencimento);
        par("VALOR", valor);
        par("NUMERO", numeroTitulo);
        par("MULTA", multa);
        par("MORA", mora);
        par("EMPRESA", empresa);
        par("ESPECIE_TITULO", Valor(r, "ESPECIE_COBRANCA"));
        par("REPRESENTANTE", Valor(r, "CODIGO_AGENTE_HOMOLOG"));
        par("BANCO", correspondente ? bancoCor : banco);
        par("CONTA", correspondente ? contaCor : conta);
        par("BANCO_COR", correspondente ? QVariant(banco) : QVariant());
        par("CONTA_COR", correspondente ? QVariant(conta) : QVariant());
        // A test title is approved at once: the boleto run refuses titles still pending (the
        // table's default), and no one edits a test title before its boleto.
        t.ExecSQL();
        ++numero;

        TQuery ins(QStringLiteral("Q_InstrucaoTitulo"));
        ins.SQL.SetText(QStringLiteral(
            "INSERT INTO erp_fin.instrucao_titulo (sequencial_instrucao_receber, codigo_instrucao_cobranca,"
            " sequencial_titulo_receber, data, usuario, situacao_aprovacao, usuario_criacao, observacao,"
            " data_criacao, complemento, origem)"
            " SELECT nextval('erp_fin.sq_instrucao_titulo'), 1, :TITULO, current_date,"
            " (SELECT oid FROM pg_roles WHERE rolname = session_user), 'A', upper(session_user),"
            " 'Instrução de Remessa de Inclusão p/ Boletos de Homologação', current_date, '.', 'M'"));
        ins.ParamByName(QStringLiteral("TITULO"))->SetAsLargeInt(titulo);
        ins.ExecSQL();

        TQuery nn(QStringLiteral("Q_NossoNumero"));
        nn.SQL.SetText(QStringLiteral("SELECT erp_fin.pkg_titulo_receber__geranossonumero(:TITULO)"));
        nn.ParamByName(QStringLiteral("TITULO"))->SetAsLargeInt(titulo);
        nn.Open();
        m_titulos.append(titulo);
    }
}

void TServicosHomologacao::GeraBoletosHomologacao(qint64)
{
    if (m_titulos.isEmpty())
        return;
    erp::boleto::TGeracaoBoleto geracao(TDatabase::DatabaseByName(QStringLiteral("Data_Base")));
    geracao.Origem = QStringLiteral("M");
    geracao.Justificativa = QStringLiteral("Boleto p/ Homologação");
    geracao.Enviar = true;
    const QList<qint64> titulos = m_titulos;
    m_titulos.clear();
    const erp::boleto::TResultadoGeracao res = geracao.Gerar(titulos);
    const QString relatorio = res.Relatorio();
    if (!relatorio.trimmed().isEmpty())
        MessageBox(relatorio, QStringLiteral("Atenção"), MB_OK | MB_ICONWARNING);
}

void InstalaServicosHomologacao()
{
    InstalaHomologacaoServicos(std::make_unique<TServicosHomologacao>());
}

}  // namespace plugboleto
