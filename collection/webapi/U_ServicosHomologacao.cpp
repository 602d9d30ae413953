#include "U_ServicosHomologacao.h"

#include "Bancos.h"

#include "DateTime.h"
#include "Dialogs.h"
#include "TDatabase.h"
#include "TField.h"
#include "TParams.h"
#include "TQuery.h"
#include "U_ERP_Consultas.h"
#include "U_ERP_Sessao.h"
#include "U_ERP_Validacoes.h"
#include "U_GeracaoBoleto.h"
#include "U_PlugBoletoRemessa.h"
#include "U_PlugBoletoTitulos.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QFileInfo>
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

void Executa(const QString &sql, const QList<QPair<QString, QVariant>> &parametros)
{
    TQuery q(QStringLiteral("Q_Homologacao"));
    q.SQL.SetText(sql);
    for (const auto &[nome, valor] : parametros)
        q.ParamByName(nome)->SetAsVariant(valor);
    q.ExecSQL();
}

// What steps 3 and 4 read of the record: company, account, bank, account type, the account's
// remittance type and the company's folders.
struct TRegistro {
    qint64 empresa = 0, conta = 0, banco = 0, especie = 0;
    bool plugBoleto = false;
    QString tipoRemessa, pastaRemessa, pastaRetorno;
};

TRegistro LeRegistro(qint64 registro)
{
    TQuery q(QStringLiteral("Q_RegistroRemessa"));
    q.SQL.SetText(QStringLiteral(
        "SELECT pc.codigo_empresa, pc.sequencial_conta_corrente, pc.id_especie_cobranca, pc.tipo_cobranca_conta,"
        " cc.codigo_banco, cc.tipo_remessa,"
        " coalesce(nullif(trim(pc.diretorio_remessa_conta), ''), p.diretorio_remessa) AS pasta_remessa,"
        " p.diretorio_retorno"
        " FROM erp_fin.parametros_cobranca pc"
        " JOIN erp_fin.conta_corrente cc ON cc.sequencial_conta_corrente = pc.sequencial_conta_corrente"
        " LEFT JOIN erp_fin.parametros p ON p.codigo_empresa = pc.codigo_empresa"
        " WHERE pc.sequencial_parametro_cobranca = :REGISTRO"));
    q.ParamByName(QStringLiteral("REGISTRO"))->SetAsLargeInt(registro);
    q.Open();
    if (q.IsEmpty())
        throw Exception(QStringLiteral("Parâmetro de cobrança %1 não encontrado.").arg(registro));
    TRegistro r;
    r.empresa = q.FieldByName(QStringLiteral("CODIGO_EMPRESA"))->AsLargeInt();
    r.conta = q.FieldByName(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE"))->AsLargeInt();
    r.banco = q.FieldByName(QStringLiteral("CODIGO_BANCO"))->AsLargeInt();
    r.especie = q.FieldByName(QStringLiteral("ID_ESPECIE_COBRANCA"))->AsLargeInt();
    r.plugBoleto = q.FieldByName(QStringLiteral("TIPO_COBRANCA_CONTA"))->AsString() == QStringLiteral("P");
    r.tipoRemessa = q.FieldByName(QStringLiteral("TIPO_REMESSA"))->AsString().trimmed().toUpper();
    r.pastaRemessa = q.FieldByName(QStringLiteral("PASTA_REMESSA"))->AsString().trimmed();
    r.pastaRetorno = q.FieldByName(QStringLiteral("DIRETORIO_RETORNO"))->AsString().trimmed();
    return r;
}

// The record's homologation titles (key, integration id), by title number.
QList<QPair<qint64, QString>> TitulosHomologacao(const TRegistro &r)
{
    TQuery q(QStringLiteral("Q_BoletosHomolog"));
    q.SQL.SetText(QStringLiteral(
        "SELECT sequencial_titulo_receber, id_integracao_plugboleto FROM erp_fin.titulo_receber"
        " WHERE codigo_empresa = :EMPRESA AND homologacao = 1 AND id_especie_cobranca = :ESPECIE"
        " AND coalesce(seq_conta_correspondente, sequencial_conta_corrente) = :CONTA ORDER BY numero_titulo"));
    q.ParamByName(QStringLiteral("EMPRESA"))->SetAsLargeInt(r.empresa);
    q.ParamByName(QStringLiteral("ESPECIE"))->SetAsLargeInt(r.especie);
    q.ParamByName(QStringLiteral("CONTA"))->SetAsLargeInt(r.conta);
    q.Open();
    QList<QPair<qint64, QString>> titulos;
    for (q.First(); !q.Eof(); q.Next())
        titulos.append({q.FieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"))->AsLargeInt(),
                        q.FieldByName(QStringLiteral("ID_INTEGRACAO_PLUGBOLETO"))->AsString()});
    return titulos;
}

// The columns of ERP_FIN.ARQUIVO_RETORNO a return item may fill from the service's values.
const char *const kColunasArquivoRetorno[] = {
    "CODIGO_EMPRESA_BANCO", "EXECUTA_MOV_BANCARIO", "EXECUTA_RET_INSTRUCAO", "ATUALIZA_NOSSO_NUMERO", "REJEITADO",
    "PROCESSADO", "VALOR_ENCARGOS", "VALOR_BRUTO", "SELECIONA", "VALOR_PAGO", "VALOR_TITULO", "VALOR_DESPESA",
    "VALOR_ACRESCIMO", "VALOR_DESCONTO", "COMPLEMENTO", "SEU_NUMERO", "NOSSO_NUMERO", "NUMERO_TITULO",
    "NUMERO_CONTA_CORRENTE", "DIGITO_CONTA_CORRENTE", "NUMERO_AGENCIA", "DIGITO_AGENCIA", "DATA_OPERACAO",
    "DATA_CREDITO", "CARTEIRA_TITULO", "CODIGO_OCORRENCIA", "DESCRICAO_OCORRENCIA", "DATA_MOVIMENTO", "CONCILIADO",
};

void InsereItemRetorno(TLinhaDados linha, qint64 retorno, const TRegistro &r)
{
    linha.Define(QStringLiteral("SEQUENCIAL_RETORNO"), retorno);
    linha.Define(QStringLiteral("CODIGO_EMPRESA"), r.empresa);
    linha.Define(QStringLiteral("SEQUENCIAL_CONTA_CORRENTE"), r.conta);
    linha.Define(QStringLiteral("SEQUENCIAL_CONTA_ORIGINAL"), r.conta);
    QStringList colunas{QStringLiteral("SEQUENCIAL_RETORNO"), QStringLiteral("CODIGO_EMPRESA"),
                        QStringLiteral("SEQUENCIAL_CONTA_CORRENTE"), QStringLiteral("SEQUENCIAL_CONTA_ORIGINAL"),
                        QStringLiteral("SEQUENCIAL_TITULO_RECEBER")};
    for (const char *c : kColunasArquivoRetorno)
        if (linha.Tem(QLatin1String(c)))
            colunas << QLatin1String(c);
    QStringList valores;
    for (const QString &c : colunas)
        valores << QLatin1Char(':') + c;
    TQuery q(QStringLiteral("qryInserirArquivoRetorno"));
    q.SQL.SetText(QStringLiteral("INSERT INTO erp_fin.arquivo_retorno (id_arquivo_retorno, %1)"
                                 " VALUES (nextval('erp_fin.sq_arquivo_retorno'), %2)")
                      .arg(colunas.join(QStringLiteral(", ")).toLower(), valores.join(QStringLiteral(", "))));
    for (const QString &c : colunas)
        q.ParamByName(c)->SetAsVariant(linha.Valor(c));
    q.ExecSQL();
}

}  // namespace

void TServicosHomologacao::GeraRemessaHomologacao(qint64 registro)
{
    const TRegistro r = LeRegistro(registro);
    if (!r.plugBoleto)
        return;  // own-process accounts: the remittance comes from the regular collection processing
    if (r.pastaRemessa.isEmpty() || !QDir(r.pastaRemessa).exists())
        throw Exception(QStringLiteral("Caminho para salvar remessa vazio ou não existente. Por Favor, Verifique."));
    const auto titulos = TitulosHomologacao(r);

    // The remittance row, numbered on from the account's newest under the account's lock, and
    // its instructions.
    const qint64 remessa = ProximoSequencial(QStringLiteral("ERP_FIN.SQ_REMESSA"));
    {
        TQuery q(QStringLiteral("Q_NovaRemessa"));
        q.SQL.SetText(QStringLiteral("SELECT erp_fin.pkg_remessa__nova_remessa(:REMESSA, :EMPRESA, :BANCO, :CONTA, :USUARIO)"));
        q.ParamByName(QStringLiteral("REMESSA"))->SetAsLargeInt(remessa);
        q.ParamByName(QStringLiteral("EMPRESA"))->SetAsLargeInt(r.empresa);
        q.ParamByName(QStringLiteral("BANCO"))->SetAsLargeInt(r.banco);
        q.ParamByName(QStringLiteral("CONTA"))->SetAsLargeInt(r.conta);
        q.ParamByName(QStringLiteral("USUARIO"))->SetAsString(UsuarioAtual());
        q.Open();
    }
    QStringList ids;
    for (const auto &[titulo, id] : titulos) {
        Executa(QStringLiteral("UPDATE erp_fin.instrucao_titulo SET sequencial_remessa = :REMESSA WHERE sequencial_titulo_receber = :TITULO"),
                {{QStringLiteral("REMESSA"), remessa}, {QStringLiteral("TITULO"), titulo}});
        ids << id;
    }

    int tipo;
    if (r.tipoRemessa == QStringLiteral("PM"))
        tipo = 0;
    else if (r.tipoRemessa == QStringLiteral("PA"))
        tipo = 1;
    else
        return;  // no web-API remittance type: the row and the links stay, nothing is sent

    const TResultadoRemessa res = EnviaRemessaPlugBoleto(TClientePlugBoleto(Configuracao()), ids, tipo, r.pastaRemessa);
    auto atualiza = [&](const QString &situacao, const QVariant &arquivo, const QString &mensagem, const QString &nome) {
        Executa(QStringLiteral("UPDATE erp_fin.remessa SET situacao = :SITUACAO, arquivo = :ARQUIVO, mensagem = :MENSAGEM,"
                               " nome_arquivo = :NOME, data_envio = :DATA, usuario = :USUARIO WHERE sequencial_remessa = :REMESSA"),
                {{QStringLiteral("SITUACAO"), situacao}, {QStringLiteral("ARQUIVO"), arquivo}, {QStringLiteral("MENSAGEM"), mensagem},
                 {QStringLiteral("NOME"), nome}, {QStringLiteral("DATA"), DateTimeToQDate(Date())},
                 {QStringLiteral("USUARIO"), UsuarioAtual()}, {QStringLiteral("REMESSA"), remessa}});
    };
    if (res.automatica) {
        atualiza(QStringLiteral("E"), QVariant(), kMensagemRemessaAutomatica, NomeRemessaAutomatica(remessa));
    } else {
        for (const TArquivoRemessa &a : res.arquivos) {
            atualiza(a.situacao, QString::fromLatin1(a.texto), a.mensagem, a.nome);
            if (!a.caminho.isEmpty())
                MessageBox(QStringLiteral("Arquivo de Remessa salvo em: ") + res.pasta, QStringLiteral("Informação"),
                           MB_OK | MB_ICONINFORMATION);
        }
    }
    for (const QString &erro : res.erros)
        Executa(QStringLiteral("INSERT INTO erp_fin.erros_remessa_plugboleto (id_erro_remessa, sequencial_remessa, erro, data)"
                               " VALUES (nextval('erp_fin.sq_erros_remessa_plugboleto'), :REMESSA, :ERRO, localtimestamp(0))"),
                {{QStringLiteral("REMESSA"), remessa}, {QStringLiteral("ERRO"), erro}});
    if (!res.automatica && res.arquivos.isEmpty()) {
        // Nothing generated: the remittance failed and the record stays untied.
        atualiza(QStringLiteral("F"), QVariant(), res.erros.join(QLatin1Char('\n')), QString());
        throw Exception(QStringLiteral("A remessa não foi gerada pelo PlugBoleto.\n") + res.erros.join(QLatin1Char('\n')));
    }
    Executa(QStringLiteral(
                "UPDATE erp_fin.parametros_cobranca pc SET sequencial_remessa = r.sequencial_remessa, data_remessa = r.data_envio,"
                " usuario_remessa = r.usuario, nome_arquivo_remessa = r.nome_arquivo"
                " FROM erp_fin.remessa r WHERE r.sequencial_remessa = :REMESSA AND pc.sequencial_parametro_cobranca = :REGISTRO"),
            {{QStringLiteral("REMESSA"), remessa}, {QStringLiteral("REGISTRO"), registro}});
    if (res.automatica)
        MessageBox(kRemessaAutomaticaEnviada, QStringLiteral("PlugBoleto Automático"), MB_OK | MB_ICONINFORMATION);
}

void TServicosHomologacao::ImportaRetornoHomologacao(qint64 registro)
{
    const TRegistro r = LeRegistro(registro);
    if (!r.plugBoleto)
        return;  // own-process accounts: the return comes from the regular return processing
    TOpenDialog dialogo;
    dialogo.InitialDir = r.pastaRetorno;
    dialogo.DefaultExt = QStringLiteral("RET");
    if (!dialogo.Execute())
        return;
    const QString arquivo = dialogo.FileName;
    const QFileInfo info(arquivo);
    if (info.suffix() != QStringLiteral("RET")) {
        MessageBox(QStringLiteral("Extensão de arquivo inválida! Por favor, verifique!"), QStringLiteral("Erro"), MB_OK | MB_ICONERROR);
        return;
    }
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly))
        throw Exception(QStringLiteral("Não foi possível ler o arquivo de retorno %1: %2").arg(arquivo, f.errorString()));
    const QByteArray texto = f.readAll();
    Executa(QStringLiteral("UPDATE erp_fin.parametros SET diretorio_retorno = :PASTA WHERE codigo_empresa = :EMPRESA"),
            {{QStringLiteral("PASTA"), QDir::toNativeSeparators(info.absolutePath())}, {QStringLiteral("EMPRESA"), r.empresa}});

    const TClientePlugBoleto cliente(Configuracao());
    const QString token = EnviaArquivoRetornoPlugBoleto(cliente, texto);
    const qint64 retorno = ProximoSequencial(QStringLiteral("ERP_FIN.SQ_RETORNO"));
    Executa(QStringLiteral("INSERT INTO erp_fin.retorno (sequencial_retorno, codigo_empresa, codigo_banco, nome_arquivo, data,"
                           " sequencial_conta_corrente, token_retorno_plugboleto)"
                           " VALUES (:RETORNO, :EMPRESA, :BANCO, :NOME, localtimestamp(0), :CONTA, :TOKEN)"),
            {{QStringLiteral("RETORNO"), retorno}, {QStringLiteral("EMPRESA"), r.empresa}, {QStringLiteral("BANCO"), r.banco},
             {QStringLiteral("NOME"), arquivo}, {QStringLiteral("CONTA"), r.conta}, {QStringLiteral("TOKEN"), token}});

    const TResultadoRetorno res = ConsultaRetornoPlugBoleto(cliente, token);
    for (const TTituloConciliado &t : res.conciliados) {
        const QString nossoNumero = t.boleto.value(QStringLiteral("TituloNossoNumero")).toVariant().toString();
        const qint64 titulo = TituloPorNumeroBanco(nossoNumero);
        for (TLinhaDados linha : LinhasTituloConciliado(t)) {
            linha.Define(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"), titulo ? QVariant(titulo) : QVariant());
            linha.Define(QStringLiteral("CODIGO_OCORRENCIA"), CodigoInstrucaoPorOcorrencia(linha.Texto(QStringLiteral("OCORRENCIA_PLUGBOLETO"))));
            InsereItemRetorno(linha, retorno, r);
        }
        if (t.comMovimentos && titulo)
            AtualizaDespesasTitulo(NumeroRetorno(t.boleto.value(QStringLiteral("PagamentoValorOutrasDespesas")).toVariant().toString()), titulo);
    }
    for (const TTituloNaoConciliado &t : res.naoConciliados) {
        Executa(QStringLiteral("DELETE FROM erp_fin.arquivo_retorno WHERE nosso_numero = :NOSSO"),
                {{QStringLiteral("NOSSO"), t.nossoNumero}});
        TLinhaDados linha = LinhaTituloNaoConciliado(t);
        const qint64 titulo = LocalizaTituloPorNossoNumero(t.nossoNumero, static_cast<int>(r.banco));
        linha.Define(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"), titulo ? QVariant(titulo) : QVariant());
        InsereItemRetorno(linha, retorno, r);
    }
    Executa(QStringLiteral("UPDATE erp_fin.parametros_cobranca SET sequencial_retorno = :RETORNO, data_retorno = localtimestamp(0),"
                           " usuario_retorno = :USUARIO, nome_arquivo_retorno = :NOME WHERE sequencial_parametro_cobranca = :REGISTRO"),
            {{QStringLiteral("RETORNO"), retorno}, {QStringLiteral("USUARIO"), UsuarioAtual()},
             {QStringLiteral("NOME"), arquivo}, {QStringLiteral("REGISTRO"), registro}});
    MessageBox(kRetornoImportado, QStringLiteral("Informação"), MB_OK | MB_ICONINFORMATION);
}

void TServicosHomologacao::RemoveInstrucoesRemessa(qint64 remessa)
{
    if (remessa == 0)
        return;
    TQuery q(QStringLiteral("Q_RemoveInstrucoesRemessa"));
    q.SQL.SetText(QStringLiteral("SELECT erp_fin.pkg_instrucao_titulo__remove_instrucao_remessa(:REMESSA)"));
    q.ParamByName(QStringLiteral("REMESSA"))->SetAsLargeInt(remessa);
    q.Open();
}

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
        " coalesce(cc.carteira_cobranca, pc.carteira_impressao) AS carteira_boleto,"
        " cor.carteira_cobranca AS carteira_boleto_correspondente,"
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

    // A wallet the bank's boleto rules refuse makes no boleto: no test title is created and no
    // our-number drawn for it.
    {
        const QString carteira = r.FieldByName(correspondente ? QStringLiteral("CARTEIRA_BOLETO_CORRESPONDENTE")
                                                              : QStringLiteral("CARTEIRA_BOLETO"))->AsString();
        const QString motivo = correspondente && carteira.trimmed().isEmpty()
            ? QString()
            : erp::boleto::MotivoBancoSemRegraBoleto(QString::number(correspondente ? bancoCor : banco), carteira);
        if (!motivo.isEmpty())
            throw Exception(motivo);
    }
    const QDate hoje = DateTimeToQDate(Date());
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
