#include "U_ProcessaRetornoHomologacao.h"

#include "DateTime.h"
#include "ErroBanco.h"
#include "Exceptions.h"
#include "Format.h"
#include "TDatabase.h"
#include "TField.h"
#include "TQuery.h"
#include "U_ERP_Consultas.h"
#include "U_ERP_Sessao.h"

#include <QRegularExpression>

namespace cobranca {

namespace {

TDatabase *Banco()
{
    return TDatabase::DatabaseByName(QStringLiteral("Data_Base"));
}

using Parametros = QList<QPair<QString, QVariant>>;

void Executa(const QString &sql, const Parametros &p)
{
    TQuery q;
    q.SQL.SetText(sql);
    for (const auto &[nome, valor] : p) {
        if (valor.metaType() == QMetaType::fromType<Currency>())
            q.ParamByName(nome)->SetAsCurrency(valor.value<Currency>());
        else
            q.ParamByName(nome)->SetAsVariant(valor);
    }
    q.ExecSQL();
}

// An amount as a parameter, exact.
QVariant Dinheiro(Currency v) { return QVariant::fromValue(v); }
// To the cent, half away from zero.
double ArredondaDuasCasas(Currency v)
{
    const qint64 r = v.raw();
    const qint64 c = (r >= 0 ? r + 50 : r - 50) / 100;
    return double(c) / 100.0;
}
QVariant DataOuNulo(const QDate &d) { return d.isValid() ? QVariant(d) : QVariant(); }

// An amount of the row as the import stored it: empty is 0.
Currency Valor(TQuery &q, const char *c)
{
    TField *f = q.FieldByName(QLatin1String(c));
    return f->IsNull() ? Currency() : f->AsCurrency();
}
QDate Data(TQuery &q, const char *c)
{
    TField *f = q.FieldByName(QLatin1String(c));
    return f->IsNull() ? QDate() : DateTimeToQDate(f->AsDateTime());
}

// Raised inside a row for a complement that does not have its instruction's type.
struct ComplementoInvalido {
    int instrucao;
};

// 'D': a date the server reads in its date style; 'N': a number; any other type passes.
void ValidaComplemento(int instrucao, const QString &complemento)
{
    TQuery q;
    q.SQL.SetText(QStringLiteral("SELECT tipo_complemento FROM erp_fin.instrucao_cobranca WHERE codigo_instrucao_cobranca = :I"));
    q.ParamByName(QStringLiteral("I"))->SetAsInteger(instrucao);
    q.Open();
    const QString tipo = q.IsEmpty() ? QString() : q.Fields[0]->AsString().trimmed().toUpper();
    const QString texto = complemento.trimmed().isEmpty() ? QStringLiteral("-") : complemento.trimmed();
    if (tipo == QLatin1String("D")) {
        // Inside the run's transaction a statement that fails is undone alone (its own savepoint).
        TQuery d;
        d.SQL.SetText(QStringLiteral("SELECT CAST(CAST(:C AS text) AS date)"));
        d.ParamByName(QStringLiteral("C"))->SetAsString(texto);
        bool valida = true;
        try {
            d.Open();
        } catch (const EDatabaseError &) {
            valida = false;
        }
        if (!valida)
            throw ComplementoInvalido{instrucao};
    } else if (tipo == QLatin1String("N")) {
        double n;
        if (!TryStrToFloat(texto, n))
            throw ComplementoInvalido{instrucao};
    }
}

}  // namespace

TValoresCalculados CalculaValoresRetorno(const TValoresRetorno &v)
{
    TValoresCalculados r;
    const Currency V = v.ValorAberto, P = v.ValorPago;
    const bool noDesconto = v.DataDesconto.isValid() && v.DataMovimento.isValid() && v.DataMovimento <= v.DataDesconto;
    if (P > V) {
        r.Acrescimo = P - V;
        r.Bruto = V;
    } else if (noDesconto && v.PercentualDesconto > Currency() && v.QtdRecebimentos == 0) {
        // DESCONTO / 100 x V, to the fourth decimal.
        r.Desconto = Currency::fromRaw(qint64(__int128(v.PercentualDesconto.raw()) * V.raw() / 1000000));
        r.Bruto = P + r.Desconto;
    } else if (V > P && P != Currency()) {
        r.Desconto = V - P;
        r.Bruto = V;
    } else {
        r.Bruto = P;
    }
    return r;
}

qint64 LocalizaTituloRetorno(const QString &nossoNumero, int banco)
{
    QString digitos = nossoNumero;
    digitos.remove(QRegularExpression(QStringLiteral("[^0-9]")));
    TQuery q;
    if (!digitos.isEmpty()) {
        q.SQL.SetText(QStringLiteral(
            "SELECT sequencial_titulo_receber FROM erp_fin.titulo_receber"
            " WHERE nullif(regexp_replace(numero_titulo_banco, '[^0-9]', '', 'g'), '')::numeric = CAST(:DIGITOS AS numeric)"
            "   AND (codigo_banco = :BANCO OR banco_correspondente = :BANCO)"
            " ORDER BY sequencial_titulo_receber LIMIT 1"));
        q.ParamByName(QStringLiteral("DIGITOS"))->SetAsString(digitos);
        q.ParamByName(QStringLiteral("BANCO"))->SetAsInteger(banco);
        q.Open();
        if (!q.IsEmpty())
            return q.Fields[0]->AsLargeInt();
    }
    q.Close();
    q.SQL.SetText(QStringLiteral(
        "SELECT sequencial_titulo_receber FROM erp_fin.titulo_receber"
        " WHERE codigo_banco = :BANCO AND data_baixa IS NULL AND coalesce(trim(numero_titulo_banco), '') NOT IN ('', '.')"
        "   AND trim(numero_titulo_banco) = trim(:NN)"
        " ORDER BY sequencial_titulo_receber LIMIT 1"));
    q.ParamByName(QStringLiteral("NN"))->SetAsString(nossoNumero);
    q.ParamByName(QStringLiteral("BANCO"))->SetAsInteger(banco);
    q.Open();
    return q.IsEmpty() ? 0 : q.Fields[0]->AsLargeInt();
}

namespace {

struct TParametrosEmpresa {
    QString TipoDesconto, TipoAcrescimo;
    QVariant InstrucaoAbatimento;
};

struct TLinha {
    qint64 id = 0;
    qint64 titulo = 0;
    QString carteiraTitulo, carteiraBanco, nossoNumero, nossoNumeroCorrespondente, numeroTitulo, complemento, motivo;
    QVariant empresa;
    int ocorrencia = 0;
    bool atualizaNossoNumero = false, executaMovimento = false, executaInstrucao = false, vencido = false;
    // the row was booked by an earlier run; the bank gave no paid value
    bool processada = false, semValorPago = false;
    QDate dataMovimento, dataCredito, dataOperacao;
    Currency valorTitulo, valorPago, desconto, acrescimo, bruto;
    QVariant contaAcrescimo, contaDesconto, tipoBaixa, historico, especieMovimento;
};

TLinha LeLinha(TQuery &q)
{
    auto inteiro = [&q](const char *c) { return q.FieldByName(QLatin1String(c))->AsInteger(); };
    auto texto = [&q](const char *c) { return q.FieldByName(QLatin1String(c))->AsString(); };
    auto valor = [&q](const char *c) { return q.FieldByName(QLatin1String(c))->AsVariant(); };
    TLinha l;
    l.id = q.FieldByName(QStringLiteral("ID_ARQUIVO_RETORNO"))->AsLargeInt();
    l.titulo = q.FieldByName(QStringLiteral("SEQUENCIAL_TITULO_RECEBER"))->AsLargeInt();
    l.carteiraTitulo = texto("CARTEIRA_TITULO");
    l.carteiraBanco = texto("CARTEIRA_BANCO");
    l.nossoNumero = texto("NOSSO_NUMERO");
    l.nossoNumeroCorrespondente = texto("NOSSO_NUMERO_CORRESPONDENTE");
    l.numeroTitulo = texto("NUMERO_TITULO");
    l.complemento = texto("COMPLEMENTO");
    l.motivo = texto("MOTIVO_REJEICAO");
    l.empresa = valor("CODIGO_EMPRESA");
    l.ocorrencia = inteiro("CODIGO_OCORRENCIA");
    l.atualizaNossoNumero = inteiro("ATUALIZA_NOSSO_NUMERO") == 1;
    l.executaMovimento = inteiro("EXECUTA_MOV_BANCARIO") == 1;
    l.executaInstrucao = inteiro("EXECUTA_RET_INSTRUCAO") == 1;
    l.vencido = inteiro("VENCIDO") != 0;
    l.dataMovimento = Data(q, "DATA_MOVIMENTO");
    l.dataCredito = Data(q, "DATA_CREDITO");
    l.dataOperacao = Data(q, "DATA_OPERACAO");
    l.valorTitulo = Valor(q, "VALOR_TITULO");
    l.valorPago = Valor(q, "VALOR_PAGO");
    l.semValorPago = q.FieldByName(QStringLiteral("VALOR_PAGO"))->IsNull();
    l.processada = q.FieldByName(QStringLiteral("PROCESSADO"))->AsInteger() == 1;
    l.desconto = Valor(q, "VALOR_DESCONTO");
    l.acrescimo = Valor(q, "VALOR_ACRESCIMO");
    l.bruto = Valor(q, "VALOR_BRUTO");
    l.contaAcrescimo = valor("CONTA_ACRESCIMO1");
    l.contaDesconto = valor("CONTA_DESCONTO1");
    l.tipoBaixa = valor("CODIGO_TIPO_BAIXA");
    l.historico = valor("CODIGO_HISTORICO");
    l.especieMovimento = valor("CODIGO_ESPECIE_MOVIMENTO");
    return l;
}

// The title's open value, discount and receipts, and what settles it: the account's liquidation
// parameter for the title's carteira or the bank's, else the history and settlement type of the
// title's local company; the company's surcharge and discount accounts.
bool LeTitulo(TLinha &l, qint64 conta)
{
    TQuery q;
    q.SQL.SetText(QStringLiteral(
        "SELECT erp_fin.pkg_titulo_receber__valor_aberto(t.sequencial_titulo_receber, localtimestamp(0)) AS valor,"
        "       t.data_desconto, t.desconto,"
        "       (SELECT count(*) FROM erp_fin.recebimento_titulo r"
        "         WHERE r.sequencial_titulo_receber = t.sequencial_titulo_receber) AS qtd_recebimento,"
        "       coalesce(l.codigo_historico_bancario, p.codigo_historico) AS codigo_historico,"
        "       coalesce(l.codigo_tipo_baixa, p.codigo_tipo_baixa) AS codigo_tipo_baixa,"
        "       p.rec_acrescimo1 AS conta_acrescimo1, p.rec_desconto1 AS conta_desconto1,"
        "       (SELECT h.codigo_especie_movimento FROM erp_fin.historico_bancario h"
        "         WHERE h.codigo_historico_bancario = p.codigo_historico) AS codigo_especie_movimento"
        "  FROM erp_fin.titulo_receber t"
        "  LEFT JOIN LATERAL (SELECT x.codigo_historico_bancario, x.codigo_tipo_baixa"
        "     FROM erp_fin.pkg_conta_corrente__ppl_conta_corrente_retorno(:CONTA, t.sequencial_titulo_receber, :CARTEIRA) x"
        "     LIMIT 1) l ON true"
        "  LEFT JOIN erp_fin.parametros p ON p.codigo_empresa = t.codigo_empresa_local"
        " WHERE t.sequencial_titulo_receber = :T"));
    q.ParamByName(QStringLiteral("CONTA"))->SetAsLargeInt(conta);
    q.ParamByName(QStringLiteral("CARTEIRA"))->SetAsString(l.carteiraTitulo);
    q.ParamByName(QStringLiteral("T"))->SetAsLargeInt(l.titulo);
    q.Open();
    if (q.IsEmpty())
        return false;
    TValoresRetorno v;
    v.ValorAberto = Valor(q, "VALOR");
    v.ValorPago = l.valorPago;
    v.DataMovimento = l.dataMovimento;
    v.DataDesconto = Data(q, "DATA_DESCONTO");
    v.PercentualDesconto = Valor(q, "DESCONTO");
    v.QtdRecebimentos = q.FieldByName(QStringLiteral("QTD_RECEBIMENTO"))->AsInteger();
    const TValoresCalculados c = CalculaValoresRetorno(v);
    l.valorTitulo = v.ValorAberto;
    l.desconto = c.Desconto;
    l.acrescimo = c.Acrescimo;
    l.bruto = c.Bruto;
    l.contaAcrescimo = q.FieldByName(QStringLiteral("CONTA_ACRESCIMO1"))->AsVariant();
    l.contaDesconto = q.FieldByName(QStringLiteral("CONTA_DESCONTO1"))->AsVariant();
    l.tipoBaixa = q.FieldByName(QStringLiteral("CODIGO_TIPO_BAIXA"))->AsVariant();
    l.historico = q.FieldByName(QStringLiteral("CODIGO_HISTORICO"))->AsVariant();
    l.especieMovimento = q.FieldByName(QStringLiteral("CODIGO_ESPECIE_MOVIMENTO"))->AsVariant();
    return true;
}

// Re-dates a returned instruction the title already has; true when there was one.
bool InstrucaoJaGravada(const TLinha &l, int banco)
{
    const qint64 titulo = LocalizaTituloRetorno(l.nossoNumero, banco);
    TQuery q;
    q.SQL.SetText(QStringLiteral("SELECT 1 FROM erp_fin.instrucao_titulo WHERE sequencial_titulo_receber = :T"
                                 " AND codigo_instrucao_cobranca = :I LIMIT 1"));
    q.ParamByName(QStringLiteral("T"))->SetAsLargeInt(titulo);
    q.ParamByName(QStringLiteral("I"))->SetAsInteger(l.ocorrencia);
    q.Open();
    if (q.IsEmpty())
        return false;
    Executa(QStringLiteral("UPDATE erp_fin.instrucao_titulo SET data = localtimestamp(0) WHERE sequencial_instrucao_receber ="
                           " (SELECT i.sequencial_instrucao_receber FROM erp_fin.instrucao_titulo i"
                           "   WHERE i.sequencial_titulo_receber = :T AND i.codigo_instrucao_cobranca = :I"
                           "   ORDER BY i.sequencial_instrucao_receber LIMIT 1)"),
            {{QStringLiteral("T"), l.titulo}, {QStringLiteral("I"), l.ocorrencia}});
    return true;
}

const QString kInsereInstrucao = QStringLiteral(
    "INSERT INTO erp_fin.instrucao_titulo (sequencial_instrucao_receber, data, usuario, codigo_instrucao_cobranca,"
    " sequencial_titulo_receber, sequencial_retorno, complemento, observacao, data_criacao)"
    " VALUES (:SEQ, current_date, (SELECT oid FROM pg_roles WHERE rolname = session_user), :INSTRUCAO, :TITULO, :RETORNO,"
    " :COMPLEMENTO, :OBSERVACAO, localtimestamp(0))");

void LiquidaLinha(TLinha &l, const TContaRetorno &conta, const TParametrosEmpresa &p, const QString &dataBaixa)
{
    const bool existe = l.titulo > 0 && LeTitulo(l, conta.Conta);
    bool baixado = false;
    if (existe) {
        TQuery t;
        t.SQL.SetText(QStringLiteral("SELECT data_baixa IS NOT NULL FROM erp_fin.titulo_receber WHERE sequencial_titulo_receber = :T"));
        t.ParamByName(QStringLiteral("T"))->SetAsLargeInt(l.titulo);
        t.Open();
        baixado = !t.IsEmpty() && t.Fields[0]->AsBoolean();
    }
    const bool gravada = InstrucaoJaGravada(l, conta.Banco);

    const QString tipoDesconto = p.TipoDesconto.toUpper(), tipoAcrescimo = p.TipoAcrescimo.toUpper();
    const bool retido = l.executaMovimento &&
                        ((tipoDesconto == QLatin1String("N") && l.valorTitulo > l.valorPago) ||
                         (tipoAcrescimo == QLatin1String("N") && l.acrescimo > Currency() && !l.vencido) ||
                         (tipoAcrescimo == QLatin1String("T") && l.acrescimo > Currency()));
    const bool insereInstrucao = !retido && l.executaInstrucao && !gravada;
    const bool insereRecebimento = !retido && l.executaMovimento;
    const bool abatimento = !retido && p.TipoDesconto == QLatin1String("I") && !gravada;
    const bool parcial = !retido && p.TipoDesconto == QLatin1String("P") && l.desconto > Currency();

    if (l.executaInstrucao)
        ValidaComplemento(l.ocorrencia, l.complemento);
    // A receipt needs its title: a row of a title that is not there settles nothing.
    if (insereRecebimento && !baixado && !existe)
        throw Exception(QStringLiteral("Título %1 do retorno não encontrado.").arg(l.titulo));
    // Nor is an empty paid value a receipt of 0,00: the row is an inconsistency.
    if (insereRecebimento && !baixado && l.semValorPago)
        throw Exception(QStringLiteral("Título %1 do retorno sem valor pago.").arg(l.titulo));

    // The bank's numbers of a title still open, where it has none yet.
    if (l.atualizaNossoNumero)
        Executa(QStringLiteral("UPDATE erp_fin.titulo_receber SET numero_titulo_banco = :NN WHERE sequencial_titulo_receber = :T"
                               " AND coalesce(trim(numero_titulo_banco), '') IN ('', '.') AND data_baixa IS NULL"),
                {{QStringLiteral("NN"), l.nossoNumero}, {QStringLiteral("T"), l.titulo}});
    Executa(QStringLiteral("UPDATE erp_fin.titulo_receber SET nosso_numero_bcocorrespondente = :NNC, carteira_retorno_banco = :CART"
                           " WHERE sequencial_titulo_receber = :T AND coalesce(nosso_numero_bcocorrespondente, '') = ''"
                           " AND data_baixa IS NULL"),
            {{QStringLiteral("NNC"), l.nossoNumeroCorrespondente.isEmpty() ? QVariant() : QVariant(l.nossoNumeroCorrespondente)},
             {QStringLiteral("CART"), l.carteiraBanco.isEmpty() ? QVariant() : QVariant(l.carteiraBanco)},
             {QStringLiteral("T"), l.titulo}});
    Executa(QStringLiteral("UPDATE erp_fin.arquivo_retorno SET situacao = 'O' WHERE sequencial_titulo_receber = :T"
                           " AND sequencial_retorno = :R"),
            {{QStringLiteral("T"), l.titulo}, {QStringLiteral("R"), conta.Retorno}});
    if (insereInstrucao)
        Executa(kInsereInstrucao,
                {{QStringLiteral("SEQ"), ProximoSequencial(QStringLiteral("ERP_FIN.SQ_INSTRUCAO_TITULO"))},
                 {QStringLiteral("INSTRUCAO"), l.ocorrencia}, {QStringLiteral("TITULO"), l.titulo},
                 {QStringLiteral("RETORNO"), conta.Retorno},
                 {QStringLiteral("COMPLEMENTO"), l.complemento.isEmpty() ? QStringLiteral("-") : l.complemento.left(100)},
                 {QStringLiteral("OBSERVACAO"), l.motivo.left(1024)}});
    if (baixado || !insereRecebimento)
        return;

    // The bank movement of what was paid, dated by the account's rule: the credit date ('C') or
    // the movement date.
    const bool pelaCredito = dataBaixa.trimmed().toUpper() == QLatin1String("C");
    const QDate dataCredito = pelaCredito ? l.dataCredito : l.dataMovimento;
    const QDate dataOperacao = pelaCredito ? l.dataOperacao : QDate();
    const qint64 movimento = ProximoSequencial(QStringLiteral("ERP_FIN.SQ_MOVIMENTO_BANCARIO"));
    Executa(QStringLiteral("INSERT INTO erp_fin.movimento_bancario (sequencial_movimento_bancario, origem, codigo_historico, valor,"
                           " sequencial_conta_corrente, data, documento, codigo_especie_movimento, codigo_empresa, usuario,"
                           " data_criacao)"
                           " VALUES (:MOV, 'R', :HIST, :VALOR, :CONTA, :DATA, coalesce(left(:DOC, 20), '-'), left(:ESPECIE, 3),"
                           " :EMPRESA, :USUARIO, localtimestamp(0))"),
            {{QStringLiteral("MOV"), movimento}, {QStringLiteral("HIST"), l.historico}, {QStringLiteral("VALOR"), Dinheiro(l.valorPago)},
             {QStringLiteral("CONTA"), conta.Conta}, {QStringLiteral("DATA"), DataOuNulo(dataCredito)},
             {QStringLiteral("DOC"), l.numeroTitulo.isEmpty() ? QVariant() : QVariant(l.numeroTitulo)},
             {QStringLiteral("ESPECIE"), l.especieMovimento.isNull() ? QVariant() : QVariant(l.especieMovimento.toString())},
             {QStringLiteral("EMPRESA"), l.empresa}, {QStringLiteral("USUARIO"), UsuarioAtual().trimmed()}});

    // The receipt: with a partial settlement or a rebate the discount is no discount of the
    // receipt (gross = what was paid); the surcharge and discount accounts only with a value.
    const bool semDesconto = (parcial || abatimento);
    const bool comDesconto = l.desconto > Currency();
    const qint64 recebimento = ProximoSequencial(QStringLiteral("ERP_FIN.SQ_RECEB_TITULO"));
    Executa(QStringLiteral("INSERT INTO erp_fin.recebimento_titulo (sequencial_titulo_receber, sequencial_movimento_bancario,"
                           " codigo_tipo_baixa, data, valor_bruto, valor_liquido, acrescimo1, conta_acrescimo1, desconto1,"
                           " conta_desconto1, usuario, id_recebimento_titulo)"
                           " VALUES (:T, :MOV, :TIPO, :DATA, :BRUTO, :LIQUIDO, :ACRESCIMO, :CONTA_ACRESCIMO, :DESCONTO,"
                           " :CONTA_DESCONTO, :USUARIO, :ID)"),
            {{QStringLiteral("T"), l.titulo}, {QStringLiteral("MOV"), movimento}, {QStringLiteral("TIPO"), l.tipoBaixa},
             {QStringLiteral("DATA"), DataOuNulo(dataOperacao.isValid() ? dataOperacao : dataCredito)},
             {QStringLiteral("BRUTO"), Dinheiro(comDesconto && semDesconto ? l.valorPago : l.bruto)},
             {QStringLiteral("LIQUIDO"), Dinheiro(l.valorPago)}, {QStringLiteral("ACRESCIMO"), Dinheiro(l.acrescimo)},
             {QStringLiteral("CONTA_ACRESCIMO"), l.acrescimo == Currency() ? QVariant() : l.contaAcrescimo},
             {QStringLiteral("DESCONTO"), Dinheiro(semDesconto ? Currency() : l.desconto)},
             {QStringLiteral("CONTA_DESCONTO"), semDesconto || !comDesconto ? QVariant() : l.contaDesconto},
             {QStringLiteral("USUARIO"), UsuarioAtual().trimmed()}, {QStringLiteral("ID"), recebimento}});

    // The rebate the bank gave: an instruction holding its value, tied to the receipt.
    if (abatimento && comDesconto) {
        const qint64 instrucao = ProximoSequencial(QStringLiteral("ERP_FIN.SQ_INSTRUCAO_TITULO"));
        Executa(kInsereInstrucao,
                {{QStringLiteral("SEQ"), instrucao}, {QStringLiteral("INSTRUCAO"), p.InstrucaoAbatimento},
                 {QStringLiteral("TITULO"), l.titulo}, {QStringLiteral("RETORNO"), conta.Retorno},
                 {QStringLiteral("COMPLEMENTO"), FloatToStr(ArredondaDuasCasas(l.desconto)).left(100)},
                 {QStringLiteral("OBSERVACAO"), QVariant()}});
        Executa(QStringLiteral("INSERT INTO erp_fin.relac_abatimento_cobranca (id_relac_abatimento_cobranca,"
                               " sequencial_instrucao_receber, id_recebimento_titulo)"
                               " VALUES (nextval('erp_fin.sq_relac_abatimento_cobranca'), :INSTRUCAO, :RECEBIMENTO)"),
                {{QStringLiteral("INSTRUCAO"), instrucao}, {QStringLiteral("RECEBIMENTO"), recebimento}});
    }
}

}  // namespace

TResultadoRetorno ProcessaRetornoHomologacao(const TContaRetorno &conta)
{
    TDatabase *db = Banco();
    TResultadoRetorno r;

    TQuery p;
    p.SQL.SetText(QStringLiteral("SELECT tipo_desconto_cobranca, tipo_acrescimo_cobranca, instrucao_abatimento_cobranca"
                                 " FROM erp_fin.parametros WHERE codigo_empresa = :E"));
    p.ParamByName(QStringLiteral("E"))->SetAsLargeInt(conta.Empresa);
    p.Open();
    TParametrosEmpresa pe;
    if (!p.IsEmpty()) {
        pe.TipoDesconto = p.Fields[0]->AsString().trimmed();
        pe.TipoAcrescimo = p.Fields[1]->AsString().trimmed();
        pe.InstrucaoAbatimento = p.Fields[2]->AsVariant();
    }
    TQuery c;
    c.SQL.SetText(QStringLiteral("SELECT retorno_data_baixa_titulo FROM erp_fin.conta_corrente WHERE sequencial_conta_corrente = :C"));
    c.ParamByName(QStringLiteral("C"))->SetAsLargeInt(conta.Conta);
    c.Open();
    const QString dataBaixa = c.IsEmpty() ? QString() : c.Fields[0]->AsString();

    // A return already processed books nothing again.
    TQuery s;
    s.SQL.SetText(QStringLiteral("SELECT situacao_plugboleto FROM erp_fin.retorno WHERE sequencial_retorno = :R"));
    s.ParamByName(QStringLiteral("R"))->SetAsLargeInt(conta.Retorno);
    s.Open();
    if (!s.IsEmpty() && s.Fields[0]->AsString().trimmed().compare(QLatin1String("Processado"), Qt::CaseInsensitive) == 0) {
        r.JaProcessado = true;
        return r;
    }

    TQuery linhas;
    linhas.SQL.SetText(QStringLiteral("SELECT * FROM erp_fin.arquivo_retorno WHERE sequencial_retorno = :R ORDER BY id_arquivo_retorno"));
    linhas.ParamByName(QStringLiteral("R"))->SetAsLargeInt(conta.Retorno);
    linhas.Open();
    QList<TLinha> lidas;
    for (; !linhas.Eof(); linhas.Next())
        lidas << LeLinha(linhas);
    linhas.Close();

    db->StartTransaction();
    try {
        for (TLinha &l : lidas) {
            // A row an earlier run booked (one that stopped at an inconsistency of another row)
            // is never booked again.
            if (l.processada)
                continue;
            db->StartTransaction();  // the row's savepoint
            try {
                LiquidaLinha(l, conta, pe, dataBaixa);
                Executa(QStringLiteral("UPDATE erp_fin.arquivo_retorno SET processado = 1 WHERE id_arquivo_retorno = :ID"),
                        {{QStringLiteral("ID"), l.id}});
                db->Commit();
                ++r.Processadas;
            } catch (const ComplementoInvalido &e) {
                db->Rollback();
                r.ComplementoInvalido = true;
                r.InstrucaoComplemento = e.instrucao;
                break;
            } catch (const Exception &) {
                db->Rollback();
                ++r.Inconsistencias;
            }
        }
        if (r.ComplementoInvalido) {
            db->Rollback();
            r.Processadas = 0;
            return r;
        }
        // The end of the run: its failure tells the clerk the run must be done again.
        try {
            if (r.Inconsistencias == 0)
                Executa(QStringLiteral("UPDATE erp_fin.retorno SET situacao_plugboleto = 'Processado' WHERE sequencial_retorno = :R"),
                        {{QStringLiteral("R"), conta.Retorno}});
            db->Commit();
        } catch (const EAbort &) {
            throw;
        } catch (const Exception &e) {
            const QString banco = MensagemErroBanco(e);
            throw Exception((banco.isEmpty() ? e.Message() : banco) + QStringLiteral("\rProblemas ao executar processo.\rVerifique os erros e tente processar novamente!"));
        }
    } catch (...) {
        db->Rollback();
        throw;
    }
    return r;
}

}  // namespace cobranca
