#include "U_FaturamentoExecucao.h"

#include "DateTime.h"
#include "EnvioReclassificacao.h"
#include "Exceptions.h"
#include "TDatabase.h"
#include "TQuery.h"
#include "U_ERP_ClausulaIn.h"
#include "U_ERP_Consultas.h"
#include "U_ERP_Validacoes.h"
#include "U_GeracaoBoleto.h"
#include "Webhooks_API_Reclassificacao.h"

#include <memory>

namespace faturamento {

namespace {

// The load list and its children, as a condition on a column holding a load-list key.
const char *const kRomaneioEFilhos =
    "(SELECT r.sequencial_romaneio FROM erp_ven.romaneio r "
    "WHERE r.sequencial_romaneio = :SEQ_ROMANEIO OR r.sequencial_romaneio_mestre = :SEQ_ROMANEIO)";

std::unique_ptr<TQuery> consulta(TDatabase *db, const QString &sql)
{
    auto q = std::make_unique<TQuery>();
    q->SetDatabaseName(db->DatabaseName());
    q->SQL.SetText(sql);
    return q;
}

}  // namespace

QString NomeEtapa(Etapa etapa)
{
    switch (etapa) {
    case Etapa::Inicio: return QStringLiteral("Inicio");
    case Etapa::Pacote: return QStringLiteral("Pacote");
    case Etapa::Boletos: return QStringLiteral("Boletos");
    case Etapa::NumeroTitulos: return QStringLiteral("NumeroTitulos");
    case Etapa::Marchant: return QStringLiteral("Marchant");
    case Etapa::Mdfe: return QStringLiteral("Mdfe");
    case Etapa::Reclassificacao: return QStringLiteral("Reclassificacao");
    case Etapa::Commit: return QStringLiteral("Commit");
    }
    return {};
}

TExecucaoFaturamento::TExecucaoFaturamento(TDatabase *database) : m_db(database) {}

bool TExecucaoFaturamento::FaturaComFilhos(const QString &ramoAtividade)
{
    return ramoAtividade == QLatin1String("FRIG") || ramoAtividade == QLatin1String("SOAP");
}

QList<qint64> TExecucaoFaturamento::RomaneioEFilhos(qint64 romaneio) const
{
    auto q = consulta(m_db, QStringLiteral(
        "SELECT /*PRG#4405*/ R.SEQUENCIAL_ROMANEIO FROM ERP_VEN.ROMANEIO R\n"
        "WHERE R.SEQUENCIAL_ROMANEIO = :SEQ_ROMANEIO OR R.SEQUENCIAL_ROMANEIO_MESTRE = :SEQ_ROMANEIO\n"
        "ORDER BY CASE WHEN R.SEQUENCIAL_ROMANEIO = :SEQ_ROMANEIO THEN 0 ELSE 1 END, R.SEQUENCIAL_ROMANEIO"));
    q->ParamByName(QStringLiteral("SEQ_ROMANEIO"))->SetAsLargeInt(romaneio);
    q->Open();
    QList<qint64> lista;
    for (; !q->Eof(); q->Next())
        lista << q->Fields[0]->AsLargeInt();
    if (lista.isEmpty())
        lista << romaneio;
    return lista;
}

bool TExecucaoFaturamento::GeraMDFeAutomatico(qint64 empresa) const
{
    auto q = consulta(m_db, QStringLiteral(
        "SELECT /*PRG#4405*/ NVL(T.GERA_MDFE_AUTOMATICO, 0) GERA_MDFE_AUTOMATICO\n"
        "FROM ERP_VEN.TRANSPORTADORA T JOIN ERP_FIS.EMPRESA E ON E.CNPJ = T.CGC\n"
        "WHERE E.CODIGO_EMPRESA = :EMPRESA ORDER BY T.SEQUENCIAL_TRANSPORTADORA LIMIT 1"));
    q->ParamByName(QStringLiteral("EMPRESA"))->SetAsLargeInt(empresa);
    q->Open();
    return !q->IsEmpty() && q->Fields[0]->AsInteger() == 1;
}

bool TExecucaoFaturamento::RomaneioPossuiReclassificacao(qint64 romaneio) const
{
    auto q = consulta(m_db, QStringLiteral(
        "SELECT /*PRG#4405*/ 1 FROM ERP_VEN.PEDIDO P\n"
        "JOIN ERP_VEN.ITEM_PEDIDO I ON I.SEQUENCIAL_PEDIDO = P.SEQUENCIAL_PEDIDO\n"
        "JOIN ERP_VEN.CONTA_CORRENTE_PRODUTO C ON C.SEQ_CONTA_CORRENTE = I.SEQ_CONTA_CORRENTE_ENTRADA\n"
        "JOIN ERP_VEN.PRODUTO PR ON PR.SEQUENCIAL_PRODUTO = C.CODIGO_PRODUTO\n"
        "JOIN ERP_MAT.MATERIAL M ON M.CODIGO_MATERIAL = PR.CODIGO_MATERIAL\n"
        "JOIN ERP_FIS.TIPO_ITEM_EFD E ON E.CODIGO_TIPO_ITEM_EFD = M.CODIGO_TIPO_ITEM_EFD\n"
        "WHERE P.SEQUENCIAL_ROMANEIO = :SEQ_ROMANEIO\n"
        "  AND EXISTS (SELECT 1 FROM ERP_VEN.ITEM_PEDIDO_LOTE L WHERE L.SEQUENCIAL_ITEM_PEDIDO = I.SEQUENCIAL_ITEM_PEDIDO)\n"
        "LIMIT 1"));
    q->ParamByName(QStringLiteral("SEQ_ROMANEIO"))->SetAsLargeInt(romaneio);
    q->Open();
    return !q->IsEmpty();
}

void TExecucaoFaturamento::geraBoletosPadrao(qint64 romaneio, qint64 empresa, bool somenteLinhaDigitavel)
{
    Q_UNUSED(empresa);
    auto notas = consulta(m_db, QStringLiteral(
        "SELECT /*PRG#4405*/ N.ID_NOTA_FISCAL, N.SEQUENCIAL_NOTA_SAIDA FROM ERP_MAT.NOTA_SAIDA N\n"
        "WHERE N.SEQUENCIAL_ROMANEIO IN %1 ORDER BY N.SEQUENCIAL_NOTA_SAIDA").arg(QLatin1String(kRomaneioEFilhos)));
    notas->ParamByName(QStringLiteral("SEQ_ROMANEIO"))->SetAsLargeInt(romaneio);
    notas->Open();

    // Keys 7 and 9 hold the invoices for the hand-off only; they are emptied again on every path:
    // at the end like any other step, after a failure by the run's rollback.
    struct Chaves {
        bool limpas = false;
        ~Chaves()
        {
            if (limpas)
                return;
            try {
                LimpaClausulaIn(7);
                LimpaClausulaIn(9);
            } catch (...) {
                // The transaction failed already: its rollback empties the keys as well.
            }
        }
        void Limpa()
        {
            limpas = true;
            LimpaClausulaIn(7);
            LimpaClausulaIn(9);
        }
    } chaves;
    LimpaClausulaIn(7);
    LimpaClausulaIn(9);
    for (; !notas->Eof(); notas->Next()) {
        if (!notas->FieldByName(QStringLiteral("ID_NOTA_FISCAL"))->IsNull())
            InsereClausulaIn(7, notas->FieldByName(QStringLiteral("ID_NOTA_FISCAL"))->AsVariant());
        InsereClausulaIn(9, notas->FieldByName(QStringLiteral("SEQUENCIAL_NOTA_SAIDA"))->AsVariant());
    }
    if (notas->IsEmpty())
        return chaves.Limpa();

    // ContasBoletoHomologadas: every (species, account) pair of the invoices' titles.
    auto pares = consulta(m_db, QStringLiteral(
        "SELECT /*PRG#4405*/ DISTINCT T.ID_ESPECIE_COBRANCA,\n"
        "       COALESCE(T.SEQ_CONTA_CORRESPONDENTE, T.SEQUENCIAL_CONTA_CORRENTE, B.SEQUENCIAL_CONTA_CORRENTE) CONTA_CORRENTE,\n"
        "       CC.NUMERO_CONTA || '-' || CC.DIGITO CONTA\n"
        "FROM ERP_FIN.TITULO_RECEBER T\n"
        "LEFT JOIN ERP_FIN.BANCO B ON B.CODIGO_BANCO = T.CODIGO_BANCO\n"
        "LEFT JOIN ERP_FIN.CONTA_CORRENTE CC\n"
        "  ON CC.SEQUENCIAL_CONTA_CORRENTE = COALESCE(T.SEQ_CONTA_CORRESPONDENTE, T.SEQUENCIAL_CONTA_CORRENTE,\n"
        "                                            B.SEQUENCIAL_CONTA_CORRENTE)\n"
        "WHERE T.SEQUENCIAL_NOTA_SAIDA IN (SELECT N.SEQUENCIAL_NOTA_SAIDA FROM ERP_MAT.NOTA_SAIDA N\n"
        "                                  WHERE N.SEQUENCIAL_ROMANEIO IN %1)\n"
        "  AND T.DATA_BAIXA IS NULL").arg(QLatin1String(kRomaneioEFilhos)));
    pares->ParamByName(QStringLiteral("SEQ_ROMANEIO"))->SetAsLargeInt(romaneio);
    pares->Open();
    if (pares->IsEmpty())
        return chaves.Limpa();  // no open title: nothing for the boleto generation to do
    for (; !pares->Eof(); pares->Next()) {
        if (pares->FieldByName(QStringLiteral("CONTA_CORRENTE"))->IsNull())
            continue;  // the boleto generation reports a title without account itself
        if (!BoletoHomologado(pares->FieldByName(QStringLiteral("CONTA"))->AsString(), true,
                              pares->FieldByName(QStringLiteral("ID_ESPECIE_COBRANCA"))->AsLargeInt(),
                              pares->FieldByName(QStringLiteral("CONTA_CORRENTE"))->AsLargeInt()))
            return chaves.Limpa();
    }
    erp::boleto::TGeracaoBoleto geracao(m_db);
    geracao.Origem = QStringLiteral("A");
    geracao.Faturamento = 1;
    geracao.Operacao = QStringLiteral("V");
    // Inside the billing every title must get its boleto: a title that fails (its row, its
    // typeable line, its our-number, a used-up range) fails the whole run, which rolls back.
    erp::boleto::TResultadoGeracao resultado;
    if (!geracao.GerenciarGeracaoBoleto(erp::boleto::TOperacaoBoleto::opVisualizar, false, somenteLinhaDigitavel,
                                        &resultado))
        throw Exception(QStringLiteral("Não foi possível gerar os boletos do romaneio %1.\n").arg(romaneio)
                        + resultado.Relatorio());
    chaves.Limpa();
}

namespace {

// The outgoing invoices whose titles take the invoice's number: not printed, of a company in NF-e
// production, of a fiscal category, without an NF-e text file yet. `romaneios` is a condition on
// N.SEQUENCIAL_ROMANEIO.
QString NotasRenumeraveis(const QString &romaneios)
{
    return QStringLiteral(
        "SELECT N.* FROM ERP_MAT.NOTA_SAIDA N\n"
        "  JOIN ERP_NFE.PARAMETROS NP ON NP.CODIGO_EMPRESA = N.CODIGO_EMPRESA AND NP.IDENTIFICACAO_AMBIENTE_NFE = 1\n"
        "  LEFT JOIN ERP_VEN.PEDIDO P ON P.SEQUENCIAL_PEDIDO = N.SEQUENCIAL_PEDIDO\n"
        "  LEFT JOIN ERP_VEN.CATEGORIA_PEDIDO C\n"
        "    ON C.SEQUENCIAL_CATEGORIA_PEDIDO = COALESCE(N.SEQUENCIAL_CATEGORIA_PEDIDO, P.SEQUENCIAL_CATEGORIA_PEDIDO)\n"
        " WHERE N.SEQUENCIAL_ROMANEIO %1 AND NVL(N.SITUACAO, 'G') <> 'I' AND N.NOTA_SAIDA IS NOT NULL\n"
        "   AND NVL(C.GERA_DOC_SEM_VALIDADE_FISCAL, 0) = 0\n"
        "   AND NOT EXISTS (SELECT 1 FROM ERP_MAT.ARQUIVO_TEXTO_NFE A WHERE A.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA)")
        .arg(romaneios);
}

// A receivable title's number under invoice N: the invoice number followed by the part of its old
// number from its first '-', prefixed "ICMS Antecipado / " when the title is the invoice's
// ICMS-ST paid in advance.
const char *const kNovoNumeroReceber =
    "CASE WHEN T.VALOR = N.VALOR_ICMS_ST_ANTECIPADO THEN 'ICMS Antecipado / ' ELSE '' END || N.NOTA_SAIDA::text ||\n"
    "  CASE WHEN STRPOS(T.NUMERO_TITULO, '-') > 0 THEN SUBSTR(T.NUMERO_TITULO, STRPOS(T.NUMERO_TITULO, '-')) ELSE '' END";

}  // namespace

void TExecucaoFaturamento::AtualizaNumeroTitulos(qint64 romaneio)
{
    // Q_Atualiza_Nr_Titulo: the titles of each such invoice (and its order); only numbers that
    // change are written.
    auto q = consulta(m_db, QStringLiteral(
        "UPDATE /*PRG#8110*/ ERP_FIN.TITULO_RECEBER U SET NUMERO_TITULO = X.NOVO\n"
        "  FROM (SELECT DISTINCT T.SEQUENCIAL_TITULO_RECEBER, %1 NOVO\n"
        "          FROM (%2) N\n"
        "          JOIN ERP_FIN.RELACIONAMENTO_TITULO_RECEBER R ON R.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA\n"
        "           AND NVL(R.SEQUENCIAL_PEDIDO, N.SEQUENCIAL_PEDIDO) IS NOT DISTINCT FROM N.SEQUENCIAL_PEDIDO\n"
        "          JOIN ERP_FIN.TITULO_RECEBER T ON T.SEQUENCIAL_TITULO_RECEBER = R.SEQUENCIAL_TITULO_RECEBER) X\n"
        " WHERE U.SEQUENCIAL_TITULO_RECEBER = X.SEQUENCIAL_TITULO_RECEBER AND U.NUMERO_TITULO IS DISTINCT FROM X.NOVO")
        .arg(QLatin1String(kNovoNumeroReceber), NotasRenumeraveis(QStringLiteral("IN ") + QLatin1String(kRomaneioEFilhos))));
    q->ParamByName(QStringLiteral("SEQ_ROMANEIO"))->SetAsLargeInt(romaneio);
    q->ExecSQL();
}

void TExecucaoFaturamento::AtualizaNumeroTitulosMarchant(qint64 romaneio)
{
    // Q_Atualiza_Nr_Titulo_Marchant: the lowest-numbered such invoice of the load list's own
    // orders numbers every receivable title of its order ...
    const QString primeira = QStringLiteral("SELECT * FROM (%1) Q ORDER BY Q.NOTA_SAIDA LIMIT 1")
                                 .arg(NotasRenumeraveis(QStringLiteral("= :SEQ_ROMANEIO")));
    auto receber = consulta(m_db, QStringLiteral(
        "UPDATE /*PRG#8110*/ ERP_FIN.TITULO_RECEBER U SET NUMERO_TITULO = X.NOVO\n"
        "  FROM (SELECT DISTINCT T.SEQUENCIAL_TITULO_RECEBER, %1 NOVO\n"
        "          FROM (%2) N\n"
        "          JOIN ERP_FIN.RELACIONAMENTO_TITULO_RECEBER R ON R.SEQUENCIAL_PEDIDO = N.SEQUENCIAL_PEDIDO\n"
        "          JOIN ERP_FIN.TITULO_RECEBER T ON T.SEQUENCIAL_TITULO_RECEBER = R.SEQUENCIAL_TITULO_RECEBER) X\n"
        " WHERE U.SEQUENCIAL_TITULO_RECEBER = X.SEQUENCIAL_TITULO_RECEBER AND U.NUMERO_TITULO IS DISTINCT FROM X.NOVO")
        .arg(QLatin1String(kNovoNumeroReceber), primeira));
    receber->ParamByName(QStringLiteral("SEQ_ROMANEIO"))->SetAsLargeInt(romaneio);
    receber->ExecSQL();
    // ... and each payable title of that invoice takes the letters of its old number, the
    // invoice number and its old suffix, or "-" and a running number when it had none.
    auto pagar = consulta(m_db, QStringLiteral(
        "UPDATE /*PRG#8110*/ ERP_FIN.TITULO_PAGAR U SET NUMERO_TITULO = X.NOVO\n"
        "  FROM (SELECT TP.SEQUENCIAL_TITULO_PAGAR,\n"
        "               REGEXP_REPLACE(CASE WHEN STRPOS(TP.NUMERO_TITULO, '-') > 0\n"
        "                                   THEN SUBSTR(TP.NUMERO_TITULO, 1, STRPOS(TP.NUMERO_TITULO, '-') - 1)\n"
        "                                   ELSE TP.NUMERO_TITULO END, '[^[:alpha:]]', '', 'g')\n"
        "               || N.NOTA_SAIDA::text ||\n"
        "               CASE WHEN STRPOS(TP.NUMERO_TITULO, '-') > 0 THEN SUBSTR(TP.NUMERO_TITULO, STRPOS(TP.NUMERO_TITULO, '-'))\n"
        "                    ELSE '-' || ROW_NUMBER() OVER (PARTITION BY STRPOS(TP.NUMERO_TITULO, '-') > 0\n"
        "                                                     ORDER BY TP.SEQUENCIAL_TITULO_PAGAR) END NOVO\n"
        "          FROM (%1) N\n"
        "          JOIN ERP_FIN.TITULO_PAGAR TP ON TP.SEQUENCIAL_NOTA_SAIDA = N.SEQUENCIAL_NOTA_SAIDA) X\n"
        " WHERE U.SEQUENCIAL_TITULO_PAGAR = X.SEQUENCIAL_TITULO_PAGAR AND U.NUMERO_TITULO IS DISTINCT FROM X.NOVO")
        .arg(primeira));
    pagar->ParamByName(QStringLiteral("SEQ_ROMANEIO"))->SetAsLargeInt(romaneio);
    pagar->ExecSQL();
}

void TExecucaoFaturamento::Executa(const DadosFaturamento &dados)
{
    const QString ramo = RamoAtividadeEmpresa(dados.codigoEmpresa);
    const bool comFilhos = FaturaComFilhos(ramo);
    const QList<qint64> romaneios = comFilhos ? RomaneioEFilhos(dados.romaneio) : QList<qint64>{dados.romaneio};
    auto etapa = [this](Etapa e) {
        if (Servicos.AntesDaEtapa)
            Servicos.AntesDaEtapa(e);
    };
    auto mensagem = [this](const QString &texto) {
        if (Servicos.Mensagem)
            Servicos.Mensagem(texto);
    };
    if (comFilhos && !dados.dataFaturamento.isValid())
        throw Exception(QStringLiteral("Informe a Data de Faturamento."));
    const TDateTime data = QDateToDateTime(dados.dataFaturamento);

    TTransactionScope transacao(m_db);
    etapa(Etapa::Inicio);
    if (dados.incluirLinhaDigitavelDanfe == 1)
        mensagem(QStringLiteral("Gerando o Faturamento..."));

    // The invoicing package, once per load list.
    etapa(Etapa::Pacote);
    {
        auto q = consulta(m_db, QStringLiteral(
            "SELECT /*PRG#4405*/ ERP_VEN.PKG_NOTA_SAIDA__FATURAMENTO(:SEQ_ROMANEIO, :DATA)"));
        for (qint64 r : romaneios) {
            q->ParamByName(QStringLiteral("SEQ_ROMANEIO"))->SetAsLargeInt(r);
            if (comFilhos)
                q->ParamByName(QStringLiteral("DATA"))->SetAsDateTime(data);
            else
                q->ParamByName(QStringLiteral("DATA"))->SetAsVariant(QVariant());
            q->ExecSQL();
        }
    }

    // Boletos' typeable lines.
    etapa(Etapa::Boletos);
    {
        auto contas = consulta(m_db, QStringLiteral(
            "SELECT /*PRG#4405*/ COUNT(1) QUANTIDADE_CONTAS FROM ERP_FIN.CONTA_CORRENTE_ESPECIE CE\n"
            "WHERE CE.TIPO_REMESSA IN ('PM', 'PA')\n"
            "  AND CE.ID_ESPECIE_COBRANCA IN (SELECT P.ID_ESPECIE_COBRANCA FROM ERP_VEN.PEDIDO P\n"
            "                                 WHERE P.SEQUENCIAL_ROMANEIO IN %1)").arg(QLatin1String(kRomaneioEFilhos)));
        contas->ParamByName(QStringLiteral("SEQ_ROMANEIO"))->SetAsLargeInt(dados.romaneio);
        contas->Open();
        if (contas->Fields[0]->AsInteger() == 0 && dados.incluirLinhaDigitavelDanfe == 1 && dados.quantidadeBoletos > 0) {
            mensagem(QStringLiteral("Atualizando Linha Digitável..."));
            mensagem(QStringLiteral("Gerando Boleto para os Títulos do Romaneio %1 ...").arg(dados.romaneio));
            if (Servicos.GeraBoletosRomaneio)
                Servicos.GeraBoletosRomaneio(dados.romaneio, dados.codigoEmpresa, true);
            else
                geraBoletosPadrao(dados.romaneio, dados.codigoEmpresa, true);
            auto linha = consulta(m_db, QStringLiteral(
                "SELECT ERP_NFE.PKG_NOTA_FISCAL__ATUALIZA_LINHA_DIGITAVEL(:P_SEQUENCIAL_ROMANEIO, :P_CODIGO_EMPRESA)"));
            linha->ParamByName(QStringLiteral("P_SEQUENCIAL_ROMANEIO"))->SetAsLargeInt(dados.romaneio);
            linha->ParamByName(QStringLiteral("P_CODIGO_EMPRESA"))->SetAsLargeInt(dados.codigoEmpresa);
            linha->ExecSQL();
        }
    }

    etapa(Etapa::NumeroTitulos);
    AtualizaNumeroTitulos(dados.romaneio);

    // Marchant invoices.
    etapa(Etapa::Marchant);
    if (comFilhos) {
        QString distribuir = dados.distribuir;
        auto valida = consulta(m_db, QStringLiteral(
            "SELECT /*PRG#4405*/ DISTRIBUIR FROM ERP_VEN.ROMANEIO WHERE SEQUENCIAL_ROMANEIO = :SEQ_ROMANEIO"));
        valida->ParamByName(QStringLiteral("SEQ_ROMANEIO"))->SetAsLargeInt(dados.romaneio);
        valida->Open();
        if (!valida->IsEmpty() && valida->Fields[0]->AsString() == QLatin1String("C"))
            distribuir = QStringLiteral("C");
        if (dados.marchant > 0 || distribuir == QLatin1String("C")) {
            if (dados.distribuicaoMarchant != QLatin1String("A")) {
                distribuido = Servicos.DistribuicaoManual ? Servicos.DistribuicaoManual(dados.romaneio) : false;
            } else {
                distribuido = true;
                auto q = consulta(m_db, QStringLiteral(
                    "SELECT /*PRG#4405*/ ERP_VEN.PKG_NOTA_SAIDA__GERA_NOTA_MARCHANT(:SEQUENCIAL_ROMANEIO, :DATA)"));
                q->ParamByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->SetAsLargeInt(dados.romaneio);
                q->ParamByName(QStringLiteral("DATA"))->SetAsDateTime(data);
                q->ExecSQL();
                AtualizaNumeroTitulosMarchant(dados.romaneio);
            }
        }
    }

    // MDF-e requested when the company's own carrier asks for it.
    etapa(Etapa::Mdfe);
    if (GeraMDFeAutomatico(dados.codigoEmpresa)) {
        auto q = consulta(m_db, QStringLiteral(
            "SELECT /*PRG#4405*/ ERP_FIS.PKG_MDFE__FATURAR_MDFE_ROMANEIO(:SEQ_ROMANEIO, 1)"));
        for (qint64 r : romaneios) {
            q->ParamByName(QStringLiteral("SEQ_ROMANEIO"))->SetAsLargeInt(r);
            q->ExecSQL();
        }
    }

    // The stock-reclassification message: owed now, posted after the commit.
    etapa(Etapa::Reclassificacao);
    if (RomaneioPossuiReclassificacao(dados.romaneio)
        && RecursoIntegracaoConfigurado(TReclassificacao::NomeApi, TReclassificacao::NomeRecurso)) {
        auto q = consulta(m_db, QStringLiteral(
            "INSERT INTO ERP_VEN.ENVIO_WEBHOOK_FATURAMENTO (ID_ENVIO, SEQUENCIAL_ROMANEIO, OPERACAO)\n"
            "VALUES (NEXTVAL('erp_ven.sq_envio_webhook_faturamento'), :SEQ_ROMANEIO, 'I')"));
        q->ParamByName(QStringLiteral("SEQ_ROMANEIO"))->SetAsLargeInt(dados.romaneio);
        q->ExecSQL();
    }

    etapa(Etapa::Commit);
    transacao.Commit();
}

QStringList EnviaWebhooksPendentes(TDatabase *database, qint64 romaneio,
                                   std::function<QString(qint64, const QString &)> posta)
{
    if (!posta) {
        posta = [](qint64 r, const QString &operacao) {
            TReclassificacao reclassificacao;
            return reclassificacao.Post_Reclassificacao(QString::number(r), operacao, QStringLiteral("FAT"),
                                                        QStringLiteral("N"));
        };
    }
    return integracao::EnviaReclassificacoesPendentes(
        database, {QStringLiteral("ERP_VEN.ENVIO_WEBHOOK_FATURAMENTO"), QStringLiteral("SEQUENCIAL_ROMANEIO")}, romaneio,
        posta);
}

}  // namespace faturamento
