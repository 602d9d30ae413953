#include "U_GeracaoBoleto.h"

#include "BoletoPdf.h"
#include "TDatabase.h"
#include "U_ERP_Texto.h"
#include "U_ERP_Arquivos.h"
#include "U_BoletoWebApi.h"
#include "U_ImpressaoBoleto.h"
#include "U_InstrucoesBoleto.h"
#include "U_NotificacaoBoleto.h"
#include "U_ValidacaoHomologacaoBoleto.h"
#include "DateTime.h"
#include "Format.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QThread>
#include <QThreadPool>
#include <QVariant>

#include <algorithm>
#include <chrono>
#include <deque>
#include <future>
#include <memory>

namespace erp::boleto {

namespace {

// An error of one title; the run reports it and goes on.
class ETitulo : public Exception {
public:
    using Exception::Exception;
};

// The current row of a statement read by column name, the names looked up in one description of
// the row (each reading by name through the query describes the whole row again: every column's
// field and value copied).
class LinhaPorNome {
public:
    explicit LinhaPorNome(const QSqlQuery &q) : m_q(q), m_registro(q.record()) {}
    QVariant value(const char *coluna) const { return m_q.value(m_registro.indexOf(QString::fromLatin1(coluna))); }

private:
    const QSqlQuery &m_q;
    const QSqlRecord m_registro;
};

QString texto(const LinhaPorNome &l, const char *coluna)
{
    return l.value(coluna).toString().trimmed();
}

void executa(QSqlQuery &q)
{
    if (!q.exec())
        throw Exception(q.lastError().databaseText().isEmpty() ? q.lastError().text() : q.lastError().databaseText());
}

// The collection parameters of the title's account, those of its collection species first, and
// the wallet its boletos carry: the account's own, else the one its collection parameters print.
#define ERP_PARAMETROS_COBRANCA_CONTA \
    "  LEFT JOIN LATERAL ( \n" \
    "         SELECT p.codigo_operacao, p.codigo_convenio_pagamento, p.carteira_impressao \n" \
    "           FROM erp_fin.parametros_cobranca p \n" \
    "          WHERE p.sequencial_conta_corrente = c.sequencial_conta_corrente \n" \
    "          ORDER BY (p.id_especie_cobranca IS NOT DISTINCT FROM t.id_especie_cobranca) DESC, \n" \
    "                   p.sequencial_parametro_cobranca \n" \
    "          LIMIT 1) pc ON true \n"
#define ERP_CARTEIRA_BOLETO "coalesce(c.carteira_cobranca, pc.carteira_impressao)"
// The title's approval as its boleto reads it ('A' when empty). A title typed by hand ("Diversos")
// only waits for approval where its company requires it: elsewhere it stays "pending edition"
// ('P') for good, since no approval ever comes, and counts as approved.
#define ERP_SITUACAO_APROVACAO_BOLETO \
    "CASE WHEN t.situacao_aprovacao = 'P' AND t.manual = 1 AND t.origem = 'D' \n" \
    "          AND coalesce((SELECT pa.obrig_aprov_receber_manuais FROM erp_fin.parametros pa \n" \
    "                         WHERE pa.codigo_empresa = t.codigo_empresa), 0) <> 1 \n" \
    "     THEN 'A' ELSE coalesce(t.situacao_aprovacao, 'A') END"

const char *kLinhaTitulo = R"SQL(
SELECT t.sequencial_titulo_receber, t.numero_titulo, t.data_emissao, t.numero_titulo_banco,
       CASE WHEN CAST(:opcao1 AS integer) = 2 THEN CAST(:base1 AS timestamp) ELSE t.data_vencimento END AS data_vencimento,
       coalesce(CASE CAST(:opcao2 AS integer)
                  WHEN 1 THEN erp_fin.pkg_titulo_receber__valor_aberto(t.sequencial_titulo_receber,
                                CASE WHEN coalesce(t.codigo_indice, 1) = 1 THEN localtimestamp(0)
                                     ELSE CAST(:base2 AS timestamp) END)
                  WHEN 2 THEN erp_fin.pkg_titulo_receber__valor_atualizado(t.sequencial_titulo_receber,
                                CAST(:base3 AS timestamp))
                  ELSE t.valor END, 0) AS valor, )SQL" ERP_SITUACAO_APROVACAO_BOLETO R"SQL( AS situacao_aprovacao,
       t.multa, t.mora_diaria, coalesce(t.codigo_banco, c.codigo_banco) AS codigo_banco,
       c.sequencial_conta_corrente, c.numero_conta, c.digito AS digito_conta, c.codigo_agencia,
       a.digito_agencia, c.codigo_cedente, c.digito_cedente, c.codigo_empresa_banco,
       )SQL" ERP_CARTEIRA_BOLETO R"SQL( AS carteira_cobranca, c.nome AS nome_cedente, c.nome_beneficiario, coalesce(c.aceite_cobranca, 'N') AS aceite,
       b.nome AS nome_banco, b.local_pagamento,
       cl.razao_social AS nome_cliente, cl.cgc AS cnpj_cliente, cl.cep AS cep_cliente, cl.uf AS uf_cliente,
       e.razao_social AS razao_social_empresa, e.cnpj AS cnpj_empresa, e.endereco AS endereco_empresa,
       e.cidade AS cidade_empresa, e.uf AS uf_empresa,
       coalesce(ec.cobranca_registrada, 1) AS cobranca_registrada, t.codigo_cliente, t.codigo_representante,
       t.desconto, t.data_desconto, t.banco_correspondente,
       CASE WHEN c.utiliza_observacao_boleto = 1 THEN c.observacao_boleto ELSE b.observacao_boleto END AS observacao_boleto,
       CASE WHEN c.utiliza_observacao_boleto = 1 THEN coalesce(c.gerar_obs_padrao_variaveis, 0) ELSE 0 END
         AS gerar_obs_padrao_variaveis,
       CASE WHEN coalesce(t.codigo_banco, c.codigo_banco) IN (246, 643)
            THEN coalesce(c.codigo_convenio_pagamento, pc.codigo_convenio_pagamento)
            ELSE coalesce(c.codigo_operacao, pc.codigo_operacao) END AS operacao_boleto
  FROM erp_fin.titulo_receber t
  LEFT JOIN erp_fin.banco bt ON bt.codigo_banco = t.codigo_banco
  LEFT JOIN erp_fin.conta_corrente c
         ON c.sequencial_conta_corrente = coalesce(t.sequencial_conta_corrente, bt.sequencial_conta_corrente)
)SQL" ERP_PARAMETROS_COBRANCA_CONTA R"SQL(
  LEFT JOIN erp_fin.banco b ON b.codigo_banco = coalesce(t.codigo_banco, c.codigo_banco)
  LEFT JOIN erp_fin.agencia a ON a.codigo_banco = c.codigo_banco AND a.codigo_agencia = c.codigo_agencia
  LEFT JOIN erp_fin.cliente cl ON cl.codigo_cliente = t.codigo_cliente
  LEFT JOIN erp_fis.empresa e ON e.codigo_empresa = t.codigo_empresa
  LEFT JOIN erp_fin.especie_cobranca ec ON ec.id_especie_cobranca = t.id_especie_cobranca
 WHERE t.sequencial_titulo_receber = :titulo
)SQL";

qint64 centavos(const QVariant &v)
{
    return qRound64(v.toDouble() * 100.0);
}

QString seguro(const QString &parte)
{
    QString s;
    for (QChar c : parte)
        if ((c.isLetterOrNumber() && c.unicode() < 128) || c == QLatin1Char('-') || c == QLatin1Char('_'))
            s += c;
    return s;
}

}  // namespace

int TResultadoGeracao::Gerados() const
{
    int n = 0;
    for (const auto &t : Titulos)
        n += t.Gerado ? 1 : 0;
    return n;
}

QStringList TResultadoGeracao::Arquivos() const
{
    QStringList l;
    for (const auto &t : Titulos)
        if (t.Gerado)
            l << t.Arquivo;
    return l;
}

QStringList TResultadoGeracao::Coletados() const
{
    QStringList l;
    for (const auto &t : Titulos)
        if ((t.Gerado || t.Reutilizado) && t.Coletado)
            l << t.Arquivo;
    return l;
}

QString TResultadoGeracao::Relatorio() const
{
    QStringList l;
    for (const auto &t : Titulos)
        if (!t.Gerado && !t.Reutilizado)
            l << QStringLiteral("Título %1: %2").arg(t.Titulo).arg(t.Erro);
    if (Interrompida)
        l << QStringLiteral("Geração interrompida: %1").arg(ErroNossoNumero);
    return l.join(QLatin1Char('\n'));
}

TGeracaoBoleto::TGeracaoBoleto(TDatabase *database) : m_db(database) {}

TResultadoGeracao TGeracaoBoleto::GerarDaListaDeChaves()
{
    QSqlQuery q(m_db->Handle());
    if (Origem == QStringLiteral("A"))
        q.prepare(QStringLiteral(
            "SELECT DISTINCT t.sequencial_titulo_receber, ns.numero_nota "
            "  FROM erp_fin.titulo_receber t "
            "  JOIN erp_fin.relacionamento_titulo_receber r ON r.sequencial_titulo_receber = t.sequencial_titulo_receber "
            "  JOIN erp_mat.nota_saida ns ON ns.sequencial_nota_saida = r.sequencial_nota_saida "
            " WHERE t.data_baixa IS NULL "
            "   AND r.sequencial_nota_saida IN (SELECT numero FROM erp.clausula_in WHERE chave = 9) "
            " ORDER BY ns.numero_nota, t.sequencial_titulo_receber"));
    else
        q.prepare(QStringLiteral(
            "SELECT t.sequencial_titulo_receber FROM erp_fin.titulo_receber t "
            " WHERE t.data_baixa IS NULL "
            "   AND t.sequencial_titulo_receber IN (SELECT numero FROM erp.clausula_in WHERE chave = 10) "
            " ORDER BY t.sequencial_titulo_receber"));
    executa(q);
    QList<qint64> titulos;
    while (q.next())
        titulos << q.value(0).toLongLong();
    if (titulos.isEmpty())
        throw Exception(QStringLiteral("Não há boletos a serem impressos!"));
    return Gerar(titulos);
}

bool TGeracaoBoleto::GerenciarGeracaoBoleto(TOperacaoBoleto operacao, bool enviar, bool somenteLinhaDigitavel,
                                            TResultadoGeracao *resultado)
{
    Origem = QStringLiteral("A");
    Operacao = operacao == TOperacaoBoleto::opVisualizar ? QStringLiteral("I") : QStringLiteral("N");
    Justificativa.clear();
    Regerar = false;
    Enviar = enviar;
    SomenteLinhaDigitavel = somenteLinhaDigitavel;
    const TResultadoGeracao r = GerarDaListaDeChaves();
    if (resultado)
        *resultado = r;
    bool ok = !r.Interrompida;
    for (const TResultadoTitulo &t : r.Titulos)
        ok = ok && (t.Gerado || t.Reutilizado);
    if (r.ImpressaoFinal && Faturamento == 0) {
        const QStringList arquivos = r.Coletados();
        if (!arquivos.isEmpty())
            ok = ImprimeBoletosGerados(arquivos, Imprimir == 1) && ok;
    }
    return ok;
}

bool TGeracaoBoleto::ImpressaoLaser(TResultadoGeracao *resultado)
{
    const QString origem = Origem;
    const bool regerar = Regerar;
    const int opcao = OpcaoValor;
    const bool enviar = Enviar;
    struct Restaura {
        TGeracaoBoleto *g;
        QString origem;
        bool regerar, enviar;
        int opcao;
        ~Restaura()
        {
            g->m_semGravar = false;
            g->Origem = origem;
            g->Regerar = regerar;
            g->OpcaoValor = opcao;
            g->Enviar = enviar;
        }
    } restaura{this, origem, regerar, enviar, opcao};
    Origem = QStringLiteral("A");
    Regerar = true;
    OpcaoValor = 0;
    Enviar = false;
    m_semGravar = true;
    const TResultadoGeracao r = GerarDaListaDeChaves();
    if (resultado)
        *resultado = r;
    const QStringList arquivos = r.Arquivos();
    bool ok = !r.Interrompida && r.Gerados() == r.Titulos.size();
    if (!arquivos.isEmpty())
        ok = ImprimeBoletosGerados(arquivos, Imprimir != 0) && ok;
    return ok;
}

QString TGeracaoBoleto::NomeArquivoBoleto(const QString &nossoNumero, const QString &numeroDocumento,
                                          const QDateTime &quando)
{
    return QStringLiteral("Tit") + seguro(nossoNumero) + seguro(numeroDocumento) +
           quando.toString(QStringLiteral("ddMMyyyyhhmmsszzz")) + QStringLiteral(".pdf");
}

struct TGeracaoBoleto::TPreparo {
    TResultadoTitulo res;
    TBoletoImpressao boleto;
    QStringList armazenadas;  // the instruction lines kept with the stored boleto
    QString nome;             // the file's name, without its folder
    QVariant valor;           // the boleto's value as read
};

TResultadoGeracao TGeracaoBoleto::Gerar(const QList<qint64> &titulos)
{
    TResultadoGeracao r;
    // The boletos' files are rendered on worker threads while the next titles are checked,
    // numbered and read; each title is stored, in title order, in a nested transaction of its
    // own once its file is written. A title coming back in the list waits for its earlier turn
    // to be stored, so that it sees it.
    struct TPendente {
        qsizetype indice;  // in r.Titulos
        std::unique_ptr<TPreparo> preparo;
        std::shared_ptr<std::promise<QByteArray>> promessa;
        std::future<QByteArray> pdf;
    };
    QThreadPool desenho;
    desenho.setMaxThreadCount(qBound(1, QThread::idealThreadCount() - 1, 4));
    std::deque<TPendente> pendentes;
    const auto concluiPrimeiro = [&] {
        TPendente p = std::move(pendentes.front());
        pendentes.pop_front();
        TResultadoTitulo &t = r.Titulos[p.indice];
        const bool coletado = t.Coletado;
        m_nomesReservados.remove(p.preparo->nome);
        bool aberta = false;  // a file that could not be written leaves the caller's transaction alone
        try {
            const QByteArray pdf = p.pdf.get();
            m_db->StartTransaction();
            aberta = true;
            t = gravaTitulo(*p.preparo, pdf);
            m_db->Commit();
        } catch (const std::exception &e) {
            if (aberta && m_db->TransactionLevel() > 0)
                m_db->Rollback();
            QFile::remove(p.preparo->res.Arquivo);
            t = TResultadoTitulo{};
            t.Titulo = p.preparo->res.Titulo;
            t.Erro = QString::fromUtf8(e.what());
        }
        t.Coletado = coletado;
    };
    const auto concluiTodos = [&] {
        while (!pendentes.empty())
            concluiPrimeiro();
    };
    const size_t adiante = size_t(2 * desenho.maxThreadCount());
    try {
        for (qsizetype i = 0; i < titulos.size(); ++i) {
            if (Progresso)
                Progresso(int(i), int(titulos.size()));
            const qint64 titulo = titulos.at(i);
            if (std::any_of(pendentes.begin(), pendentes.end(),
                            [titulo](const TPendente &p) { return p.preparo->res.Titulo == titulo; }))
                concluiTodos();
            // A title that cannot have a boleto draws no our-number.
            const QString recusa = verificaTitulo(titulo);
            if (m_registradoApi) {
                // Registered through the web API: its boleto is the service's, nothing is made here.
                TResultadoTitulo t;
                t.Titulo = titulo;
                t.Gerado = true;
                r.Titulos << t;
                continue;
            }
            if (!recusa.isEmpty()) {
                TResultadoTitulo t;
                t.Titulo = titulo;
                t.Erro = recusa;
                r.Titulos << t;
                continue;
            }
            bool coletado = true;
            if (EnviaBoletoApenasSeNaoExistir == 1) {
                QSqlQuery &e = preparada(QStringLiteral("SELECT 1 FROM erp_fin.titulo_receber_boleto WHERE sequencial_titulo_receber = :t LIMIT 1"));
                e.bindValue(QStringLiteral(":t"), titulo);
                executa(e);
                coletado = !e.next();
                r.ImpressaoFinal = coletado;
            } else {
                r.ImpressaoFinal = true;
            }
            // A stored boleto is used as it is when the run does not regenerate.
            if (!Regerar) {
                const QString guardado = carregarBoleto(titulo);
                if (!guardado.isEmpty()) {
                    TResultadoTitulo t;
                    t.Titulo = titulo;
                    t.Reutilizado = true;
                    t.Arquivo = guardado;
                    t.Coletado = coletado;
                    if (Operacao == QLatin1String("N")) {
                        const TResultadoNotificacao n = GerarNotificacaoEnvioBoleto(titulo, guardado, Enviar, TelaTitulo);
                        t.EmailEnfileirado = n.Enfileirada;
                        t.AvisoEmail = n.Aviso;
                        if (!n.Resultado)
                            r.ImpressaoFinal = false;
                    }
                    r.Titulos << t;
                    continue;
                }
            }
            // Our-number, in a nested transaction of its own: a failure here stops the run.
            try {
                m_db->StartTransaction();
                QSqlQuery &q = preparada(QStringLiteral("SELECT erp_fin.pkg_titulo_receber__geranossonumero(:t)"));
                q.bindValue(QStringLiteral(":t"), titulo);
                executa(q);
                m_db->Commit();
            } catch (const std::exception &e) {
                if (m_db->TransactionLevel() > 0)
                    m_db->Rollback();
                r.Interrompida = true;
                r.ErroNossoNumero = QStringLiteral("Nosso número do título %1 não gerado: %2")
                                        .arg(titulo)
                                        .arg(QString::fromUtf8(e.what()));
                break;
            }
            // From the title screens the boleto is checked against the homologated parameters of its
            // account first; its divergence rows stay for the report even when the title stops.
            if (TelaTitulo) {
                QString aviso;
                const bool divergente = verificaHomologacao(titulo, aviso);
                if (!aviso.isEmpty())
                    r.Avisos << aviso;
                if (divergente) {
                    TResultadoTitulo t;
                    t.Titulo = titulo;
                    t.Erro = QStringLiteral("Chave inválida! Não é possível gerar o boleto porque a parametrização homologada foi alterada!");
                    t.DivergenciaHomologacao = true;
                    r.Titulos << t;
                    continue;
                }
            }
            // The title's row read and its boleto computed, in a nested transaction, so that a
            // failing statement leaves the caller's transaction usable.
            auto preparo = std::make_unique<TPreparo>();
            try {
                m_db->StartTransaction();
                *preparo = preparaTitulo(titulo);
                m_db->Commit();
            } catch (const std::exception &e) {
                if (m_db->TransactionLevel() > 0)
                    m_db->Rollback();
                TResultadoTitulo t;
                t.Titulo = titulo;
                t.Erro = QString::fromUtf8(e.what());
                t.Coletado = coletado;
                r.Titulos << t;
                continue;
            }
            TResultadoTitulo lugar;  // filled in when the title is stored
            lugar.Titulo = titulo;
            lugar.Coletado = coletado;
            r.Titulos << lugar;
            TPendente p{r.Titulos.size() - 1, std::move(preparo), std::make_shared<std::promise<QByteArray>>(), {}};
            p.pdf = p.promessa->get_future();
            m_nomesReservados.insert(p.preparo->nome);
            desenho.start([promessa = p.promessa, boleto = p.preparo->boleto, arquivo = p.preparo->res.Arquivo] {
                try {
                    GeraPdfBoletos({boleto}, arquivo);
                    QFile f(arquivo);
                    if (!f.open(QIODevice::ReadOnly))
                        throw ETitulo(QStringLiteral("Não foi possível ler o arquivo %1").arg(arquivo));
                    promessa->set_value(f.readAll());
                } catch (...) {
                    promessa->set_exception(std::current_exception());
                }
            });
            pendentes.push_back(std::move(p));
            while (!pendentes.empty() &&
                   (pendentes.size() > adiante ||
                    pendentes.front().pdf.wait_for(std::chrono::seconds(0)) == std::future_status::ready))
                concluiPrimeiro();
        }
        concluiTodos();
    } catch (...) {
        concluiTodos();  // what was rendered before the failure is still stored
        throw;
    }
    if (Progresso)
        Progresso(int(titulos.size()), int(titulos.size()));
    return r;
}

bool TGeracaoBoleto::verificaHomologacao(qint64 titulo, QString &aviso)
{
    QSqlQuery q(m_db->Handle());
    q.prepare(QStringLiteral(
        "SELECT coalesce(t.seq_conta_correspondente, c.sequencial_conta_corrente) AS conta, t.id_especie_cobranca, "
        "       b.local_pagamento, c.carteira_cobranca, c.nome, c.aceite_cobranca, c.codigo_cedente, c.digito_cedente, "
        "       c.codigo_empresa_banco, c.sequencial_conta_corrente, c.numero_conta, c.digito, t.multa, "
        "       coalesce(ec.cobranca_registrada, 1) AS cobranca_registrada, t.seq_conta_correspondente, "
        "       t.banco_correspondente, c.codigo_agencia, a.digito_agencia, c.nosso_numero_ini, c.nosso_numero_fim "
        "  FROM erp_fin.titulo_receber t "
        "  LEFT JOIN erp_fin.banco bt ON bt.codigo_banco = t.codigo_banco "
        "  LEFT JOIN erp_fin.conta_corrente c "
        "         ON c.sequencial_conta_corrente = coalesce(t.sequencial_conta_corrente, bt.sequencial_conta_corrente) "
        "  LEFT JOIN erp_fin.banco b ON b.codigo_banco = coalesce(t.codigo_banco, c.codigo_banco) "
        "  LEFT JOIN erp_fin.agencia a ON a.codigo_banco = c.codigo_banco AND a.codigo_agencia = c.codigo_agencia "
        "  LEFT JOIN erp_fin.especie_cobranca ec ON ec.id_especie_cobranca = t.id_especie_cobranca "
        " WHERE t.sequencial_titulo_receber = :t"));
    q.bindValue(QStringLiteral(":t"), titulo);
    executa(q);
    if (!q.next() || q.value("id_especie_cobranca").isNull() || q.value("conta").isNull())
        return false;
    const LinhaPorNome l(q);
    // The parameters this system keeps for a boleto, at their places in the key; the others
    // stay empty.
    QStringList v;
    for (int i = 0; i < kCamposChaveHomologacao; ++i)
        v << QString();
    auto numero = [&](const char *c) {
        const QVariant x = l.value(c);
        return x.isNull() ? QString() : FloatToStr(x.toDouble());
    };
    v[7] = texto(l, "local_pagamento");
    v[8] = texto(l, "carteira_cobranca");
    v[11] = texto(l, "nome");
    v[18] = texto(l, "aceite_cobranca");
    v[20] = texto(l, "codigo_cedente");
    v[21] = texto(l, "digito_cedente");
    v[22] = texto(l, "codigo_empresa_banco");
    v[24] = numero("sequencial_conta_corrente");
    v[25] = texto(l, "numero_conta");
    v[26] = texto(l, "digito");
    v[28] = numero("multa");
    v[30] = numero("cobranca_registrada");
    v[44] = numero("seq_conta_correspondente");
    v[45] = numero("banco_correspondente");
    v[46] = texto(l, "codigo_agencia");
    v[47] = texto(l, "digito_agencia");
    v[53] = numero("nosso_numero_ini");
    v[54] = numero("nosso_numero_fim");
    const TVerificacaoHomologacao h = ValidaHomologacaoBoleto(titulo, l.value("conta").toLongLong(),
                                                              l.value("id_especie_cobranca").toLongLong(),
                                                              MontaChaveHomologacaoBoleto(v));
    aviso = h.Mensagem;
    return h.Divergencias > 0;
}

QString TGeracaoBoleto::verificaTitulo(qint64 titulo)
{
    m_registradoApi = false;
    QSqlQuery &q = preparada(QStringLiteral(
        "SELECT " ERP_SITUACAO_APROVACAO_BOLETO ", coalesce(t.codigo_banco, c.codigo_banco), "
        "       c.sequencial_conta_corrente, t.numero_titulo, c.tipo_remessa, " ERP_CARTEIRA_BOLETO " "
        "  FROM erp_fin.titulo_receber t "
        "  LEFT JOIN erp_fin.banco bt ON bt.codigo_banco = t.codigo_banco "
        "  LEFT JOIN erp_fin.conta_corrente c "
        "         ON c.sequencial_conta_corrente = coalesce(t.sequencial_conta_corrente, bt.sequencial_conta_corrente) "
        ERP_PARAMETROS_COBRANCA_CONTA
        " WHERE t.sequencial_titulo_receber = :t"));
    q.bindValue(QStringLiteral(":t"), titulo);
    executa(q);
    if (!q.next())
        return QStringLiteral("Título não encontrado");
    if (q.value(0).toString() != QStringLiteral("A") && !SomenteLinhaDigitavel)
        return motivoNaoAprovado(titulo);
    if (q.value(1).isNull())
        return semBanco(titulo, q.value(3).toString());
    if (q.value(2).isNull())
        return QStringLiteral("Não existe Conta Corrente cadastrada no título e nenhuma conta default neste banco!");
    if (UsaBoletoWebApi(q.value(4).toString())) {
        // These accounts register their boletos through the web API, never here.
        try {
            TOpcoesBoletoWebApi opcoes;
            opcoes.OpcaoValor = OpcaoValor;
            opcoes.DataBase = DataBase;
            opcoes.Justificativa = Justificativa;
            BoletoWebApi().RegistraComOpcoes(titulo, opcoes);
            m_registradoApi = true;
            return {};
        } catch (const std::exception &e) {
            return QString::fromUtf8(e.what());
        }
    }
    // A bank (or Itaú wallet) whose boleto rule we do not have draws no our-number either.
    return MotivoBancoSemRegraBoleto(q.value(1).toString(), q.value(5).toString());
}

QString TGeracaoBoleto::semBanco(qint64 titulo, const QString &numeroTitulo)
{
    // The clerk finds the title by its invoice; a title of no invoice is named by its number.
    QSqlQuery &q = preparada(QStringLiteral(
        "SELECT coalesce(n.nota_saida, n.numero_nota) FROM erp_fin.titulo_receber t "
        "  JOIN erp_mat.nota_saida n ON n.sequencial_nota_saida = coalesce(t.sequencial_nota_saida, "
        "       (SELECT min(r.sequencial_nota_saida) FROM erp_fin.relacionamento_titulo_receber r "
        "         WHERE r.sequencial_titulo_receber = t.sequencial_titulo_receber)) "
        " WHERE t.sequencial_titulo_receber = :t"));
    q.bindValue(QStringLiteral(":t"), titulo);
    executa(q);
    if (q.next() && !q.value(0).isNull())
        return QStringLiteral("O título referente a nota %1 não esta relacionado a nenhum banco!").arg(q.value(0).toString());
    return QStringLiteral("O título %1 não esta relacionado a nenhum banco!").arg(numeroTitulo);
}

QString TGeracaoBoleto::motivoNaoAprovado(qint64 titulo)
{
    QSqlQuery &q = preparada(QStringLiteral(
        "SELECT t.numero_titulo, t.situacao_aprovacao, n.sequencial_nota_saida IS NOT NULL AS de_nota, f.situacao "
        "  FROM erp_fin.titulo_receber t "
        "  LEFT JOIN erp_mat.nota_saida n ON n.sequencial_nota_saida = coalesce(t.sequencial_nota_saida, "
        "       (SELECT min(r.sequencial_nota_saida) FROM erp_fin.relacionamento_titulo_receber r "
        "         WHERE r.sequencial_titulo_receber = t.sequencial_titulo_receber)) "
        "  LEFT JOIN erp_nfe.nota_fiscal f ON f.id_nota_fiscal = n.id_nota_fiscal "
        " WHERE t.sequencial_titulo_receber = :t"));
    q.bindValue(QStringLiteral(":t"), titulo);
    executa(q);
    const QString naoAutorizada =
        QStringLiteral("Atenção! Não é permitido gerar Boleto de Títulos a Receber originados de Notas de Saída não autorizada!");
    if (!q.next())
        return naoAutorizada;
    if (q.value(2).toBool() && q.value(3).toString() != QLatin1String("A"))
        return naoAutorizada;
    const QString situacao = q.value(1).toString();
    const QString descricao = situacao == QLatin1String("P")   ? QStringLiteral("pendente de aprovação")
                              : situacao == QLatin1String("N") ? QStringLiteral("aguardando aprovação")
                              : situacao == QLatin1String("R") ? QStringLiteral("reprovado")
                                                               : QStringLiteral("não aprovado");
    return QStringLiteral("Atenção! Não é permitido gerar Boleto do Título %1: o título está %2!")
        .arg(q.value(0).toString(), descricao);
}

QSqlQuery &TGeracaoBoleto::preparada(const QString &sql)
{
    // A statement that failed (to prepare or to run) is prepared afresh: its execution reports
    // the error as before, and the next title starts clean.
    std::shared_ptr<QSqlQuery> &q = m_preparadas[sql];
    if (!q || q->lastError().isValid()) {
        q = std::make_shared<QSqlQuery>(m_db->Handle());
        q->prepare(sql);
    }
    return *q;
}

TGeracaoBoleto::TPreparo TGeracaoBoleto::preparaTitulo(qint64 titulo)
{
    TPreparo p;
    TResultadoTitulo &res = p.res;
    res.Titulo = titulo;
    QSqlQuery &q = preparada(QString::fromLatin1(kLinhaTitulo));
    q.bindValue(QStringLiteral(":titulo"), titulo);
    // The base date as the wall-clock time the user chose: a QDateTime would travel with the
    // workstation's UTC offset and land on another day under another server time zone.
    const QVariant base = (DataBase.isValid() ? DataBase : DateTimeToQDateTime(Now()))
                              .toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
    q.bindValue(QStringLiteral(":opcao1"), OpcaoValor);
    q.bindValue(QStringLiteral(":opcao2"), OpcaoValor);
    q.bindValue(QStringLiteral(":base1"), base);
    q.bindValue(QStringLiteral(":base2"), base);
    q.bindValue(QStringLiteral(":base3"), base);
    executa(q);
    if (!q.next())
        throw ETitulo(QStringLiteral("Título não encontrado"));
    const LinhaPorNome l(q);
    if (texto(l, "situacao_aprovacao") != QStringLiteral("A") && !SomenteLinhaDigitavel)
        throw ETitulo(motivoNaoAprovado(titulo));
    if (l.value("codigo_banco").isNull())
        throw ETitulo(semBanco(titulo, texto(l, "numero_titulo")));
    if (l.value("sequencial_conta_corrente").isNull())
        throw ETitulo(QStringLiteral("Não existe Conta Corrente cadastrada no título e nenhuma conta default neste banco!"));

    // The our-number drawn for the title, read with its row.
    res.NossoNumero = l.value("numero_titulo_banco").toString();

    TBoletoImpressao &b = p.boleto;
    TDadosCobranca &d = b.Cobranca;
    d.Banco = texto(l, "codigo_banco");
    d.Agencia = texto(l, "codigo_agencia");
    d.DigitoAgencia = texto(l, "digito_agencia");
    d.Conta = texto(l, "numero_conta");
    d.DigitoConta = texto(l, "digito_conta");
    d.CodigoCedente = texto(l, "codigo_cedente");
    d.DigitoCedente = texto(l, "digito_cedente");
    d.Convenio = texto(l, "codigo_empresa_banco");
    d.Carteira = texto(l, "carteira_cobranca");
    d.Operacao = texto(l, "operacao_boleto");
    d.NumeroDocumento = texto(l, "numero_titulo");
    d.NossoNumero = res.NossoNumero;
    d.Vencimento = l.value("data_vencimento").toDate();
    d.ValorCentavos = centavos(l.value("valor"));
    d.CobrancaRegistrada = l.value("cobranca_registrada").toInt() == 1;
    b.Calculado = CalculaBoleto(d);
    b.NomeBanco = texto(l, "nome_banco");
    b.LocalPagamento = texto(l, "local_pagamento");
    if (b.LocalPagamento.isEmpty())
        b.LocalPagamento = d.Banco == QStringLiteral("341") ? QStringLiteral("APÓS O VENCIMENTO PAGUE SOMENTE NO ITAÚ")
                                                            : QStringLiteral("PAGÁVEL EM QUALQUER BANCO ATÉ O VENCIMENTO");
    b.Cedente = texto(l, "nome_cedente").isEmpty() ? texto(l, "razao_social_empresa") : texto(l, "nome_cedente");
    // Banco Industrial's boletos name the beneficiary the account is set up with for that bank.
    if (BancoImpresso(d.Banco) == QLatin1String("604") && !texto(l, "nome_beneficiario").isEmpty())
        b.Cedente = texto(l, "nome_beneficiario");
    b.CedenteDocumento = FormataCpfCnpj(texto(l, "cnpj_empresa"));
    b.EnderecoCedente = texto(l, "endereco_empresa");
    b.DataDocumento = l.value("data_emissao").toDate();
    b.DataProcessamento = DateTimeToQDate(Date());
    b.NumeroDocumento = texto(l, "numero_titulo");
    b.Aceite = texto(l, "aceite");
    b.Sacado = texto(l, "nome_cliente");
    b.SacadoDocumento = FormataCpfCnpj(texto(l, "cnpj_cliente"));
    if (!texto(l, "cep_cliente").isEmpty())
        b.SacadoEndereco << QStringLiteral("CEP: %1 %2").arg(texto(l, "cep_cliente"), texto(l, "uf_cliente"));
    // A boleto of the updated value already holds its fine and interest: it is payable up to its
    // due date only, and says so in place of the fine and interest lines.
    const bool valorAtualizado = OpcaoValor == 2;
    if (!valorAtualizado && l.value("multa").toDouble() > 0)
        b.Instrucoes << QStringLiteral("Apos o vencimento cobrar %1%").arg(QString::number(l.value("multa").toDouble(), 'f', 2).replace('.', ','));
    if (!valorAtualizado && l.value("mora_diaria").toDouble() > 0)
        b.Instrucoes << QStringLiteral("Mora diaria de R$ %1").arg(FormataValor(centavos(l.value("mora_diaria"))));
    if (valorAtualizado)
        b.Instrucoes << QStringLiteral("ESTE BOLETO DESTINA-SE A PAGAMENTO EXCLUSIVO ATÉ A DATA EXPRESSA NO CAMPO VENCIMENTO.")
                     << QStringLiteral("VALOR COBRADO ATUALIZADO COM JUROS, MULTA E DEDUÇÕES DEVIDOS.");

    // The bank's (or the account's own) observation, its variables replaced, goes first.
    QString observacao;
    if (!l.value("observacao_boleto").isNull()) {
        TVariaveisObservacao v;
        v.CodigoCliente = texto(l, "codigo_cliente");
        v.CodigoAgente = texto(l, "codigo_representante");
        v.Multa = l.value("multa");
        v.MoraDiaria = l.value("mora_diaria");
        v.Desconto = l.value("desconto");
        if (!l.value("desconto").isNull())
            v.ValorDesconto = qRound64(l.value("valor").toDouble() * l.value("desconto").toDouble()) / 100.0;
        if (!l.value("multa").isNull())
            v.ValorMulta = qRound64(l.value("valor").toDouble() * l.value("multa").toDouble()) / 100.0;
        v.DataDesconto = l.value("data_desconto").toDate();
        v.GerarObsPadraoVariaveis = l.value("gerar_obs_padrao_variaveis").toInt() == 1;
        observacao = SubstituiVariaveisObservacao(texto(l, "observacao_boleto"), v).Texto;
        QStringList impressas;
        if (texto(l, "banco_correspondente") != QStringLiteral("320"))
            impressas << QStringLiteral("  ");
        QString resto = QString(observacao).replace(QLatin1Char('\r'), QLatin1Char(' ')).replace(QLatin1Char('\n'), QLatin1Char(' '));
        while (!resto.isEmpty()) {  // printed in lines that fit the instruction box
            qsizetype corte = resto.size() <= 95 ? resto.size() : resto.lastIndexOf(QLatin1Char(' '), 95);
            if (corte <= 0)
                corte = qMin<qsizetype>(95, resto.size());
            impressas << resto.left(corte).trimmed();
            resto = resto.mid(corte).trimmed();
        }
        b.Instrucoes = impressas + b.Instrucoes;
    }
    p.armazenadas = LinhasInstrucaoArmazenadas(observacao, b.Instrucoes);
    p.valor = l.value("valor");

    // A name no file of the folder has, nor one of the files this run has still to write.
    const QString pasta = DiretorioTemporario();
    QString nome = NomeArquivoBoleto(res.NossoNumero, b.NumeroDocumento, QDateTime::currentDateTime());
    for (int n = 2; QFileInfo::exists(pasta + nome) || m_nomesReservados.contains(nome); ++n)
        nome = nome.left(nome.size() - 4).section(QLatin1Char('_'), 0, 0) + QStringLiteral("_%1.pdf").arg(n);
    p.nome = nome;
    res.Arquivo = pasta + nome;
    return p;
}

TResultadoTitulo TGeracaoBoleto::gravaTitulo(TPreparo &p, const QByteArray &pdf)
{
    TResultadoTitulo &res = p.res;
    const qint64 titulo = res.Titulo;
    const TBoletoImpressao &b = p.boleto;
    const QString &nome = p.nome;
    if (m_semGravar) {  // the print button: rendered for the printer only
        res.Gerado = true;
        res.LinhaDigitavel = b.Calculado.LinhaDigitavel;
        res.CodigoBarras = b.Calculado.CodigoBarras;
        return res;
    }

    const QStringList &linhas = p.armazenadas;
    if (IdSerasaPefinItem != 0) {
        QSqlQuery up(m_db->Handle());
        up.prepare(QStringLiteral(
            "UPDATE erp_fin.serasa_pefin_item SET boleto_impresso = :pdf, nome_arquivo = :nome, linha_digitavel = :ld, "
            "linha_instrucao_1 = :l1, linha_instrucao_2 = :l2, linha_instrucao_3 = :l3, linha_instrucao_4 = :l4, "
            "linha_instrucao_5 = :l5, linha_instrucao_6 = :l6, linha_instrucao_7 = :l7, linha_instrucao_8 = :l8, "
            "local_pagamento = :lp WHERE id_serasa_pefin_item = :item"));
        up.bindValue(QStringLiteral(":pdf"), pdf);
        up.bindValue(QStringLiteral(":nome"), nome);
        up.bindValue(QStringLiteral(":ld"), b.Calculado.LinhaDigitavel);
        for (int i = 0; i < 8; ++i) {
            const QString l = linhas.at(i).left(70);
            up.bindValue(QStringLiteral(":l%1").arg(i + 1), l.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(l));
        }
        up.bindValue(QStringLiteral(":lp"), b.LocalPagamento.left(70));
        up.bindValue(QStringLiteral(":item"), IdSerasaPefinItem);
        executa(up);
        res.Gerado = true;
        res.LinhaDigitavel = b.Calculado.LinhaDigitavel;
        res.CodigoBarras = b.Calculado.CodigoBarras;
        return res;
    }
    QSqlQuery &ins = preparada(QStringLiteral(
        "INSERT INTO erp_fin.titulo_receber_boleto (id_titulo_receber_boleto, sequencial_titulo_receber, "
        "nome_arquivo, boleto_impresso, origem, valor_boleto, justificativa, usuario_criacao, data_criacao, "
        "linha_instrucao_1, linha_instrucao_2, linha_instrucao_3, linha_instrucao_4, linha_instrucao_5, "
        "linha_instrucao_6, linha_instrucao_7, linha_instrucao_8, mensagem_completa) "
        "VALUES (nextval('erp_fin.sq_titulo_receber_boleto'), :t, :nome, :pdf, :origem, :valor, :just, "
        "upper(session_user), localtimestamp(0), :l1, :l2, :l3, :l4, :l5, :l6, :l7, :l8, :msg)"));
    ins.bindValue(QStringLiteral(":t"), titulo);
    ins.bindValue(QStringLiteral(":nome"), nome);
    ins.bindValue(QStringLiteral(":pdf"), pdf);
    ins.bindValue(QStringLiteral(":origem"), Origem);
    ins.bindValue(QStringLiteral(":valor"), p.valor);
    ins.bindValue(QStringLiteral(":just"), Justificativa.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(Justificativa));
    for (int i = 0; i < 8; ++i) {
        const QString l = linhas.at(i).left(70);
        ins.bindValue(QStringLiteral(":l%1").arg(i + 1), l.isEmpty() ? QVariant(QMetaType(QMetaType::QString)) : QVariant(l));
    }
    ins.bindValue(QStringLiteral(":msg"), b.Instrucoes.join(QLatin1Char('\n')));
    executa(ins);
    QSqlQuery &up = preparada(QStringLiteral("UPDATE erp_fin.titulo_receber SET linha_digitavel_boleto = :l WHERE sequencial_titulo_receber = :t"));
    up.bindValue(QStringLiteral(":l"), b.Calculado.LinhaDigitavel);
    up.bindValue(QStringLiteral(":t"), titulo);
    executa(up);
    const TResultadoNotificacao email = GerarNotificacaoEnvioBoleto(titulo, res.Arquivo, Enviar, TelaTitulo);
    res.EmailEnfileirado = email.Enfileirada;
    res.AvisoEmail = email.Aviso;
    res.Gerado = true;
    res.LinhaDigitavel = b.Calculado.LinhaDigitavel;
    res.CodigoBarras = b.Calculado.CodigoBarras;
    return res;
}

QString TGeracaoBoleto::MesclaBoletos(const TResultadoGeracao &resultado)
{
    return MesclaPDFs(resultado.Arquivos(),
                      QStringLiteral("Boletos%1.pdf").arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyyMMddhhmmsszzz"))));
}

}  // namespace erp::boleto
