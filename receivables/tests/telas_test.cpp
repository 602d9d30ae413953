// The receivable-title screens driven as a user drives them, against the database: the list's
// situations, a title inserted, altered, deleted and looked at through the editor; the save
// checks in their order with their messages; the editor's locks by origin, state and right;
// approval of manual titles; instalments; the CSV export read back by a CSV parser.
#include "Buttons.h"
#include "ComCtrls.h"
#include "DBCtrls.h"
#include "DBGrids.h"
#include "DataBaseFixture.h"
#include "Dialogs.h"
#include "Exceptions.h"
#include "ExtCtrls.h"
#include "StdCtrls.h"
#include "TDataSource.h"
#include "TField.h"
#include "TQuery.h"
#include "ToolEdit.h"
#include "U_ContextoTitulos.h"
#include "U_ExportacaoFormulario.h"
#include "U_ExportaTitulosCsv.h"
#include "U_GerarParcelasContasReceber.h"
#include "U_Titulo_Receber_Novo.h"
#include "U_Titulo_Receber_Novo_Detalhe.h"
#include "U_Titulo_Receber_Novo_Detalhe_Instrucao.h"
#include "U_Titulo_Receber_Novo_Observacao_Instrucao.h"
#include "U_Titulo_Receber_Inconsistencias.h"
#include "U_Acompanhamento_Titulo_Receber.h"
#include "U_Rel_Titulos_Receber.h"
#include "U_Preview.h"
#include "U_PesquisaGlobal.h"
#include <QFileInfo>
#include "UiTesting.h"

#include <QApplication>
#include <QJsonObject>
#include <functional>
#include <QJsonArray>
#include <QJsonDocument>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>

using namespace erp::test;

namespace {

QVariant S(const QString &s) { return erp::test::sql(s); }

class TitulosTest : public DataBaseTest {
protected:
    static void SetUpTestSuite()
    {
        static bool feito = false;  // once for the derived suites too
        if (std::exchange(feito, true))
            return;
        S("INSERT INTO erp.config_erp (moeda_nacional, calculo_faturamento) VALUES (1, 'METODO_A')");
        S("INSERT INTO erp_fis.empresa (codigo_empresa, razao_social, codigo_indice) VALUES"
          " (1, 'Frigorífico Um', 1), (2, 'Frigorífico Dois', 1)");
        S("INSERT INTO erp_fin.indice (codigo_indice, descricao, cifra) VALUES (1, 'Real', 'R$')");
        S("INSERT INTO erp_fin.especie_titulo VALUES (1, 'DM', 'Duplicata'), (2, 'NP', 'Nota Promissória')");
        S("INSERT INTO erp_ger.grupo_empenho VALUES (1, 'Receitas', 'R'), (2, 'Despesas', 'D')");
        S("INSERT INTO erp_ger.empenho VALUES (300, 'Vendas', 1, 1, 1), (400, 'Compras', 1, 1, 2)");
        S("INSERT INTO erp_ven.entidade (id_entidade, nome, ativa) VALUES (10, 'Cliente Ativo', 1), (11, 'Cliente Inativo', 0)");
        S("INSERT INTO erp_fin.cliente (codigo_cliente, razao_social, id_entidade, cgc) VALUES"
          " (50, 'Cliente Ativo', 10, '11222333000181'), (51, 'Cliente Inativo', 11, NULL)");
        S("INSERT INTO erp_fin.parametros (codigo_empresa, codigo_especie_cobranca, obrig_aprov_receber_manuais,"
          " obrigatorio_objeto_custo, separador_sufixo_parcela) VALUES (1, 1, 1, 0, '-'), (2, 1, 0, 1, '-')");
        S("INSERT INTO erp_rh.funcionario (codigo_funcionario, nome, username, visualizar_titulo_receber, alterar_titulo,"
          " permite_excluir_instrucoes) VALUES (1, 'Teste', upper(session_user), 1, 0, 1)");
    }
    void SetUp() override
    {
        DataBaseTest::SetUp();
        S("DELETE FROM erp_fin.titulo_receber");
        S("DELETE FROM erp.empresa_usuario");
        S("DELETE FROM erp_fis.empresa WHERE codigo_empresa = 3");
        S("DELETE FROM erp_fin.titulo_receber_anexo");
        S("DELETE FROM erp_fin.adiantamento_resarcimento");
        S("DELETE FROM erp_fin.recebimento_fatura");
        S("DELETE FROM erp_fin.titulo_receber_boleto");
        S("DELETE FROM erp_fin.titulo_receb_inconsistencia");
        S("DELETE FROM erp_fin.relacionamento_titulo_receber");
        S("UPDATE erp_rh.funcionario SET alterar_titulo = 0, visualizar_titulo_receber = 1");
        Local("SELECT set_config('erp.no_insert', '0', false), set_config('erp.no_update', '0', false),"
              " set_config('erp.no_delete', '0', false), erp.pkg_erp__set_empresa(1)");
    }
    void TearDown() override
    {
        dialogs.verify();
        QList<QPointer<TForm>> forms;
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *f = qobject_cast<TForm *>(w))
                forms << f;
        for (const QPointer<TForm> &f : forms)
            if (f && !f->Modal() && !f->parent())
                f->Free();
        QCoreApplication::processEvents();
        DataBaseTest::TearDown();
    }

    // A title stored directly; `extra` sets further columns ("origem = 'F', ...").
    static void Titulo(qint64 chave, const QString &numero, const QString &vencimento, const QString &extra = {})
    {
        S(QStringLiteral("INSERT INTO erp_fin.titulo_receber (sequencial_titulo_receber, codigo_empresa, codigo_empresa_local,"
                         " codigo_cliente, numero_titulo, sequencial_especie_titulo, codigo_empenho, data_emissao,"
                         " data_vencimento, data_vencimento_original, valor, origem, manual, situacao_aprovacao,"
                         " codigo_indice) VALUES (%1, 1, 1, 50, '%2', 1, 300, localtimestamp(0) - interval '40 day',"
                         " %3, %3, 100, 'D', 1, 'P', 1)")
              .arg(chave).arg(numero, vencimento));
        if (!extra.isEmpty())
            S(QStringLiteral("UPDATE erp_fin.titulo_receber SET %1 WHERE sequencial_titulo_receber = %2").arg(extra).arg(chave));
    }

    TF_Titulo_Receber_Novo *Lista()
    {
        F_Titulo_Receber_Novo = CreateForm<TF_Titulo_Receber_Novo>(Application);
        return F_Titulo_Receber_Novo;
    }
    // Opens the list as a container does.
    static void Abre(TF_Titulo_Receber_Novo *l, qint64 chave, const QString &a = "S", const QString &li = "S",
                     const QString &v = "S", qint64 empresa = 0)
    {
        TQuery *q = l->Q_Titulo_Receber;
        q->Close();
        q->ParamByName("EMPRESA")->SetAsLargeInt(empresa);
        q->ParamByName("CHAVE")->SetAsLargeInt(chave);
        q->ParamByName("ABERTO")->SetAsString(a);
        q->ParamByName("LIQUIDADO")->SetAsString(li);
        q->ParamByName("VENCIDO")->SetAsString(v);
        q->Open();
    }
    static QStringList Chaves(TQuery *q)
    {
        QStringList r;
        for (q->First(); !q->Eof(); q->Next())
            r << q->FieldByName("CHAVE")->AsString();
        r.sort();
        return r;
    }

    DialogScript dialogs;
};

}  // namespace

// ---- the list ------------------------------------------------------------------------------------

TEST_F(TitulosTest, SituationParametersSelectTheTitles)
{
    Titulo(1, "A", "localtimestamp(0) + interval '10 day'");                                   // open, not due
    Titulo(2, "B", "localtimestamp(0) - interval '10 day'");                                   // open, overdue
    Titulo(3, "C", "localtimestamp(0) - interval '10 day'", "data_baixa = localtimestamp(0)");  // settled
    Titulo(4, "D", "localtimestamp(0) + interval '10 day'", "data_baixa = localtimestamp(0)");  // settled early
    auto *l = Lista();
    struct Caso { const char *a, *li, *v; QStringList chaves; };
    const Caso casos[] = {
        {"S", "N", "N", {"1"}},
        {"S", "S", "N", {"1", "3", "4"}},
        {"S", "N", "S", {"1", "2"}},
        {"N", "S", "N", {"3", "4"}},
        {"N", "S", "S", {"2", "3"}},
        {"N", "N", "S", {"2"}},
        {"S", "S", "S", {"1", "2", "3", "4"}},
        {"N", "N", "N", {"1", "2", "3", "4"}},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(QStringLiteral("%1%2%3").arg(c.a, c.li, c.v).toStdString());
        Abre(l, 0, c.a, c.li, c.v);
        EXPECT_EQ(Chaves(l->Q_Titulo_Receber), c.chaves);
    }
    Abre(l, 3, "S", "N", "N");
    EXPECT_EQ(Chaves(l->Q_Titulo_Receber), QStringList{"3"}) << "a key ignores the situations";
    Abre(l, -1);
    EXPECT_TRUE(l->Q_Titulo_Receber->IsEmpty()) << "-1: an empty list ready for an insertion";
}

// A title whose local company, commitment or title species does not exist (a writer's slip; the
// list reaches a title through all three) is still listed: as the completing trigger would have
// made it, with the title's company as its origin and the "não informado" entries (code 0), for
// the clerk to correct. What is stored stays as written.
TEST_F(TitulosTest, ATitleNamingAMissingLocalCompanyCommitmentOrSpeciesIsListed)
{
    struct Caso { const char *extra, *origem, *empenho, *especie; };
    const Caso casos[] = {
        {"codigo_empresa_local = 77", "Frigorífico Um", "Vendas", "DM"},
        {"codigo_empenho = 424242", "Frigorífico Um", "NÃO INFORMADO", "DM"},
        {"sequencial_especie_titulo = 4242", "Frigorífico Um", "Vendas", "NI"},
        {"codigo_empresa_local = 77, codigo_empenho = 424242", "Frigorífico Um", "NÃO INFORMADO", "DM"},
        {"codigo_empresa_local = 2", "Frigorífico Dois", "Vendas", "DM"},  // an existing one is its own
    };
    qint64 chave = 10;
    auto *l = Lista();
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.extra);
        ++chave;
        Titulo(chave, QStringLiteral("T%1").arg(chave), "localtimestamp(0) + interval '10 day'", QLatin1String(c.extra));
        Abre(l, chave);
        TQuery *q = l->Q_Titulo_Receber;
        ASSERT_EQ(Chaves(q), QStringList{QString::number(chave)}) << "listed";
        EXPECT_EQ(q->FieldByName("RAZAO_SOCIAL_EMPRESA_ORIGEM")->AsString(), QString::fromUtf8(c.origem));
        EXPECT_EQ(q->FieldByName("DESCRICAO_EMPENHO")->AsString(), QString::fromUtf8(c.empenho));
        EXPECT_EQ(q->FieldByName("CODIGO_ESPECIE")->AsString(), QString::fromUtf8(c.especie));
    }
    EXPECT_EQ(S("SELECT concat_ws(' ', codigo_empresa_local, codigo_empenho) FROM erp_fin.titulo_receber"
                " WHERE sequencial_titulo_receber = 14").toString(),
              "77 424242")
        << "stored as written";
}

// The names the list reads by one code each: an existing code shows its name, a code that names
// nothing and a code left empty show nothing, and the title stays one row. The local company's
// name falls back to the title's company; the national currency's symbol is that of the
// configured currency (R$) on every row. Names as inserted here.
TEST_F(TitulosTest, EachNameReadByItsCodeShowsOrIsEmptyAndTheTitleStaysOneRow)
{
    S("INSERT INTO erp_fin.banco (codigo_banco, nome) VALUES (901, 'Banco Novecentos'), (902, 'Banco Correspondente')"
      " ON CONFLICT DO NOTHING");
    S("INSERT INTO erp_ger.objeto_custo VALUES (901, 'Desossa', 1) ON CONFLICT DO NOTHING");
    S("INSERT INTO erp_fin.tipo_baixa (codigo_tipo_baixa, descricao, tipo) VALUES (901, 'Baixa Manual', 'B')"
      " ON CONFLICT DO NOTHING");
    struct Caso {
        const char *nome, *extra;
        const char *emitente, *objeto, *banco, *correspondente, *baixa, *origem;  // nullptr: no name
    };
    const Caso casos[] = {
        {"every code filled",
         "codigo_cliente_emitente = 51, codigo_objeto_custo = 901, codigo_banco = 901, banco_correspondente = 902,"
         " codigo_tipo_baixa = 901, codigo_empresa_local = 2",
         "Cliente Inativo", "Desossa", "Banco Novecentos", "Banco Correspondente", "Baixa Manual", "Frigorífico Dois"},
        {"codes naming nothing",
         "codigo_cliente_emitente = 9999, codigo_objeto_custo = 9999, codigo_banco = 9999, banco_correspondente = 9999,"
         " codigo_tipo_baixa = 9999, codigo_empresa_local = 9999",
         nullptr, nullptr, nullptr, nullptr, nullptr, "Frigorífico Um"},
        {"codes left empty",
         "codigo_cliente_emitente = NULL, codigo_objeto_custo = NULL, codigo_banco = NULL, banco_correspondente = NULL,"
         " codigo_tipo_baixa = NULL, codigo_empresa_local = NULL",
         nullptr, nullptr, nullptr, nullptr, nullptr, "Frigorífico Um"},
    };
    auto *l = Lista();
    qint64 chave = 60;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        ++chave;
        Titulo(chave, QStringLiteral("N%1").arg(chave), "localtimestamp(0) + interval '10 day'", QLatin1String(c.extra));
        Abre(l, chave);
        TQuery *q = l->Q_Titulo_Receber;
        ASSERT_EQ(q->RecordCount(), 1);
        const std::pair<const char *, const char *> nomes[] = {
            {"EMITENTE", c.emitente}, {"DESCRICAO_OBJETO_CUSTO", c.objeto}, {"NOME_BANCO", c.banco},
            {"NOME_BANCO_CORRESPONDENTE", c.correspondente}, {"DESCRICAO_TIPO_BAIXA", c.baixa},
            {"RAZAO_SOCIAL_EMPRESA_ORIGEM", c.origem}, {"CIFRA_MOEDA_NACIONAL", "R$"}};
        for (const auto &[campo, nome] : nomes) {
            SCOPED_TRACE(campo);
            if (nome)
                EXPECT_EQ(q->FieldByName(QLatin1String(campo))->AsString(), QString::fromUtf8(nome));
            else
                EXPECT_TRUE(q->FieldByName(QLatin1String(campo))->IsNull());
        }
    }
    S("DELETE FROM erp_fin.titulo_receber");
    S("DELETE FROM erp_fin.banco WHERE codigo_banco IN (901, 902)");
    S("DELETE FROM erp_ger.objeto_custo WHERE codigo_objeto_custo = 901");
    S("DELETE FROM erp_fin.tipo_baixa WHERE codigo_tipo_baixa = 901");
}

// A foreign title's quotations in the list: the exchange rate and the converted value are those
// of its issue day (the latest quotation on or before it, 0 when there is none); its amounts in
// the foreign currency divide by the issue day's quotation, by today's when it has no issue date,
// and by 1 when that quotation is 0; today's quotation is the latest on or before today.
// Worked by hand: quotations 4.00 fifty days ago, 5.20 yesterday and 6.40 today; 100 open, not
// due (no fine, no interest).
TEST_F(TitulosTest, AForeignTitleListsTheQuotationsOfItsIssueAndOfToday)
{
    S("INSERT INTO erp_fin.indice (codigo_indice, descricao, cifra) VALUES (2, 'Dólar', 'US$') ON CONFLICT DO NOTHING");
    S("DELETE FROM erp_fin.cotacao_indice");
    S("INSERT INTO erp_fin.cotacao_indice VALUES (2, date_trunc('day', localtimestamp(0)) - interval '50 day', 4),"
      " (2, date_trunc('day', localtimestamp(0)) - interval '1 day', 5.2), (2, date_trunc('day', localtimestamp(0)), 6.4)");
    struct Caso {
        const char *nome, *emissao;
        double cambio, convertido, abertoDolar;
    };
    const Caso casos[] = {
        {"issued 40 days ago: the quotation of 50 days ago", "localtimestamp(0) - interval '40 day'", 4, 400, 25},
        {"issued before any quotation: none, a divisor of 1", "localtimestamp(0) - interval '60 day'", 0, 0, 100},
        {"no issue date: today's quotation divides", "NULL", 0, 0, 15.63},  // 100 / 6.4 = 15.625
    };
    auto *l = Lista();
    qint64 chave = 30;
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        ++chave;
        Titulo(chave, QStringLiteral("US%1").arg(chave), "localtimestamp(0) + interval '10 day'",
               QStringLiteral("codigo_indice = 2, data_emissao = %1").arg(QLatin1String(c.emissao)));
        Abre(l, chave);
        TQuery *q = l->Q_Titulo_Receber;
        ASSERT_EQ(Chaves(q), QStringList{QString::number(chave)});
        EXPECT_DOUBLE_EQ(q->FieldByName("COTACAO_HOJE")->AsFloat(), 6.4);
        EXPECT_DOUBLE_EQ(q->FieldByName("VALOR_CAMBIO")->AsFloat(), c.cambio);
        EXPECT_DOUBLE_EQ(q->FieldByName("VALOR_CONVERTIDO")->AsFloat(), c.convertido);
        EXPECT_DOUBLE_EQ(q->FieldByName("VALOR_ABERTO_DOLAR")->AsFloat(), c.abertoDolar);
        EXPECT_DOUBLE_EQ(q->FieldByName("VALOR_ATUALIZADO_DOLAR")->AsFloat(), c.abertoDolar);
    }
    S("DELETE FROM erp_fin.cotacao_indice");
}

// The list as the screen opens it (open titles not yet due), planned by the server: the title is
// joined to its company and three rows of names and amounts read by its codes, so the planner
// has four joins to order at every opening, not one per lookup (it had eighteen); and the open
// titles come out of their index in the list's order (due date, then key), so no row of the
// list is sorted, which the plan shows with sorting switched off.
TEST_F(TitulosTest, TheOpeningPlansFourJoinsAndReadsTheOpenTitlesInTheListsOrder)
{
    for (qint64 chave = 1; chave <= 6; ++chave)
        Titulo(chave, QStringLiteral("P%1").arg(chave), QStringLiteral("localtimestamp(0) + interval '%1 day'").arg(chave % 3));
    auto *l = Lista();
    Abre(l, 0, "S", "N", "N");
    ASSERT_EQ(l->Q_Titulo_Receber->RecordCount(), 6);
    TQuery plano;
    plano.SQL.SetText(QStringLiteral("EXPLAIN (FORMAT JSON) ") + l->Q_Titulo_Receber->SQL.Text());
    plano.Params.AssignValues(l->Q_Titulo_Receber->Params);
    Local("BEGIN");
    Local("SET LOCAL enable_sort = off");
    Local("SET LOCAL enable_incremental_sort = off");
    plano.Open();
    const QJsonArray raiz = QJsonDocument::fromJson(plano.Fields.Fields(0)->AsString().toUtf8()).array();
    plano.Close();
    Local("ROLLBACK");
    ASSERT_EQ(raiz.size(), 1);
    // The nodes of the statement's own plan, not those of the subqueries it runs per title.
    int juncoes = 0;
    QStringList ordenacoes;
    std::function<void(const QJsonObject &)> percorre = [&](const QJsonObject &no) {
        const QString tipo = no.value(QStringLiteral("Node Type")).toString();
        if (tipo == QLatin1String("Nested Loop") || tipo == QLatin1String("Hash Join") || tipo == QLatin1String("Merge Join"))
            ++juncoes;
        if (tipo.contains(QLatin1String("Sort")))
            ordenacoes << tipo;
        for (const QJsonValue &filho : no.value(QStringLiteral("Plans")).toArray()) {
            const QString papel = filho.toObject().value(QStringLiteral("Parent Relationship")).toString();
            if (papel != QLatin1String("SubPlan") && papel != QLatin1String("InitPlan") && papel != QLatin1String("Subquery"))
                percorre(filho.toObject());
        }
    };
    percorre(raiz.at(0).toObject().value(QStringLiteral("Plan")).toObject());
    EXPECT_LE(juncoes, 4) << "the title, its company and its three rows of names and amounts";
    EXPECT_TRUE(ordenacoes.isEmpty()) << ordenacoes.join(QLatin1Char(' ')).toStdString();
}

// Every opening of the list opens the current title's commission and cancelled-settlement
// histories again, with the same text: after the first the server keeps each statement
// prepared, so the next openings neither parse nor plan them.
TEST_F(TitulosTest, TheHistoriesOpenedAtEveryOpeningArePreparedOnce)
{
    Titulo(1, "H1", "localtimestamp(0) + interval '1 day'");
    Titulo(2, "H2", "localtimestamp(0) + interval '2 day'");
    auto *l = Lista();
    for (qint64 chave : {1, 2, 1})
        Abre(l, chave);
    EXPECT_EQ(l->Detalhe->Q_Comissao->RecordCount(), 0);
    EXPECT_EQ(Local("SELECT count(*) FROM pg_prepared_statements"
                    " WHERE statement LIKE '%erp_fin.v_titulo_conta_corrente_agente%'"
                    "    OR statement LIKE '%erp_fin.v_cancelamento_tit_receber%'").toInt(), 2);
}

// The list's statement for each set of blocks is prepared once by the session: opening again
// with the same situation reuses it (the same rows), another situation has a statement of its
// own, and inside a transaction nothing is prepared (a refusal there would end the transaction).
TEST_F(TitulosTest, EachSetOfTheListsBlocksIsPreparedOnceOutsideATransaction)
{
    Titulo(1, "P1", "localtimestamp(0) + interval '1 day'");
    Titulo(2, "P2", "localtimestamp(0) - interval '1 day'");
    const auto preparadas = [this] {
        return Local("SELECT count(*) FROM pg_prepared_statements"
                     " WHERE statement LIKE 'SELECT /*PRG #4049*/%'").toInt();
    };
    const int antes = preparadas();
    auto *l = Lista();
    struct Caso {
        const char *aberto, *liquidado, *vencido;
        int novas;  // statements the session holds after this opening, beyond those before
        const char *chaves;
    };
    const Caso casos[] = {
        {"S", "N", "N", 1, "1"},     // open, due later
        {"S", "N", "N", 1, "1"},     // the same blocks again
        {"S", "N", "S", 2, "1,2"},   // open whatever the due date: another text
        {"S", "N", "N", 2, "1"},     // back to the first
    };
    for (const Caso &c : casos) {
        Abre(l, 0, c.aberto, c.liquidado, c.vencido);
        EXPECT_EQ(Chaves(l->Q_Titulo_Receber).join(','), QString::fromLatin1(c.chaves)) << c.aberto << c.liquidado << c.vencido;
        EXPECT_EQ(preparadas() - antes, c.novas) << c.aberto << c.liquidado << c.vencido;
    }
    database->StartTransaction();
    Abre(l, 0, "N", "N", "S");
    EXPECT_EQ(Chaves(l->Q_Titulo_Receber).join(','), QStringLiteral("2"));
    EXPECT_EQ(preparadas() - antes, 2) << "nothing prepared inside the transaction";
    database->Rollback();
}

// The statement the session keeps for the list may be gone (the session's statements released)
// or out of date (the title table given a column since): the list then opens as its text does,
// and a second list open beside it meanwhile keeps showing the same titles.
TEST_F(TitulosTest, TheListOpensAsItsTextWhenItsKeptStatementIsGoneOrOutOfDate)
{
    Titulo(1, "K1", "localtimestamp(0) + interval '1 day'");
    Titulo(2, "K2", "localtimestamp(0) - interval '1 day'");
    struct AoFim {
        std::function<void()> faz;
        ~AoFim() { faz(); }
    } semColunaNova{[this] { Local("ALTER TABLE erp_fin.titulo_receber DROP COLUMN IF EXISTS coluna_nova"); }};
    auto *l = Lista();
    auto *outra = CreateForm<TF_Titulo_Receber_Novo>(Application);
    Abre(l, 0, "S", "N", "N");
    Abre(outra, 0, "S", "N", "N");
    struct Caso {
        const char *quando, *sql;
        const char *colunaNova;  // what the new column shows, or nullptr when the table has none
    };
    const Caso casos[] = {
        {"kept", nullptr, nullptr},
        {"released by the session", "DEALLOCATE ALL", nullptr},
        {"the table given a column", "ALTER TABLE erp_fin.titulo_receber ADD COLUMN coluna_nova integer DEFAULT 7", "7"},
        {"the column taken away again", "ALTER TABLE erp_fin.titulo_receber DROP COLUMN coluna_nova", nullptr},
    };
    for (const Caso &c : casos) {
        if (c.sql)
            Local(QString::fromLatin1(c.sql));
        for (TF_Titulo_Receber_Novo *f : {l, outra}) {
            Abre(f, 0, "S", "N", "N");
            TQuery *q = f->Q_Titulo_Receber;
            EXPECT_EQ(Chaves(q).join(','), QStringLiteral("1")) << c.quando;
            TField *nova = q->FindField(QStringLiteral("COLUNA_NOVA"));
            if (c.colunaNova) {
                ASSERT_NE(nova, nullptr) << c.quando;
                EXPECT_EQ(nova->AsString(), QString::fromLatin1(c.colunaNova)) << c.quando;
            } else {
                EXPECT_EQ(nova, nullptr) << c.quando;
            }
        }
    }
}

TEST_F(TitulosTest, AUserWhoMayNotSeeOthersTitlesSeesOnlyHisOwn)
{
    Titulo(1, "A", "localtimestamp(0) + interval '1 day'", "usuario_criacao = 'OUTRO'");
    Titulo(2, "B", "localtimestamp(0) + interval '1 day'");
    S("UPDATE erp_rh.funcionario SET visualizar_titulo_receber = 0");
    auto *l = Lista();
    Abre(l, 0);
    EXPECT_EQ(Chaves(l->Q_Titulo_Receber), QStringList{"2"});
    Abre(l, 1);
    EXPECT_TRUE(l->Q_Titulo_Receber->IsEmpty()) << "also when a caller passes somebody else's key";
}

TEST_F(TitulosTest, SearchByTypedCriterionAndConversionError)
{
    Titulo(1, "ABC-1", "localtimestamp(0) + interval '1 day'");
    Titulo(2, "XYZ-1", "localtimestamp(0) + interval '1 day'");
    auto *l = Lista();
    showAndActivate(l);
    EXPECT_EQ(Chaves(l->Q_Titulo_Receber), (QStringList{"1", "2"}));
    l->CB_Operador->SetItemIndex(1);  // "Iniciado"
    l->E_Conteudo->SetText("abc");
    l->B_Pesquisa->Click();
    EXPECT_EQ(Chaves(l->Q_Titulo_Receber), QStringList{"1"});
    l->CB_Campo->SetItemIndex(11);  // "Valor"
    l->CB_Campo->Click();
    l->CB_CampoChange(l->CB_Campo);
    l->E_Conteudo->SetText("cem");
    EXPECT_THROW(l->B_PesquisaClick(l), EConvertError);
    EXPECT_FALSE(l->Q_Titulo_Receber->Active()) << "the query stays closed";
}

// The invoice-number criterion compares a title's first invoice: its invoice of lowest key among
// those still stored, whose number the list's column shows. Titles of several invoices, of an
// invoice no longer stored, of a first invoice without number and of none, searched for 20 with
// each operator of the dialog; the titles come in the list's order (due date, then key).
//   title  due   invoices (key: number)                        first invoice's number
//   1      +6    101: 30, 102: 20                              30
//   2      +5    103: 20                                       20
//   3      +4    90 (no longer stored), 104: 10                10
//   4      +3    91 (no longer stored)                         none
//   5      +2    none                                          none
//   6      +1    105: no number, 106: 20                       none
//   7      +1    an order without invoice, 107: 25             25
//   8      +0    103: 20 (title 2's invoice), 109: 40          20
struct TitulosDasNotas : TitulosTest {
    void SetUp() override
    {
        TitulosTest::SetUp();
        const int dias[] = {6, 5, 4, 3, 2, 1, 1, 0};
        for (qint64 chave = 1; chave <= 8; ++chave)
            Titulo(chave, QStringLiteral("N%1").arg(chave),
                   QStringLiteral("TIMESTAMP '2030-01-10' + interval '%1 day'").arg(dias[chave - 1]));
        S("DELETE FROM erp_mat.nota_saida");
        S("INSERT INTO erp_mat.nota_saida (sequencial_nota_saida, codigo_empresa, numero_nota) VALUES"
          " (101, 1, 30), (102, 1, 20), (103, 1, 20), (104, 1, 10), (105, 1, NULL), (106, 1, 20), (107, 1, 25),"
          " (109, 1, 40)");
        S("INSERT INTO erp_fin.relacionamento_titulo_receber (sequencial_titulo_receber, sequencial_nota_saida,"
          " sequencial_pedido) VALUES (1, 102, NULL), (1, 101, NULL), (2, 103, NULL), (3, 104, NULL), (3, 90, NULL),"
          " (4, 91, NULL), (6, 106, NULL), (6, 105, NULL), (7, NULL, 5), (7, 107, NULL), (8, 109, NULL), (8, 103, NULL)");
    }
    void TearDown() override
    {
        S("DELETE FROM erp_mat.nota_saida");
        TitulosTest::TearDown();
    }
    // Searches the invoice number 20 with that operator of the dialog.
    TF_Titulo_Receber_Novo *Pesquisa(const QString &operador)
    {
        auto *l = Lista();
        showAndActivate(l);
        l->CB_Abertos->SetChecked(true);
        l->CB_Liquidados->SetChecked(true);
        l->CB_Vencidos->SetChecked(true);
        l->CB_Campo->SetItemIndex(6);  // Nota Saida
        l->CB_CampoChange(l->CB_Campo);
        const int o = l->CB_Operador->Items->IndexOf(operador);
        EXPECT_GE(o, 0) << operador.toStdString();
        l->CB_Operador->SetItemIndex(o);
        l->E_Conteudo->SetText(QStringLiteral("20"));
        l->B_PesquisaClick(l);
        return l;
    }
};

TEST_F(TitulosDasNotas, TheInvoiceNumberCriterionComparesEachTitlesFirstStoredInvoice)
{
    const struct {
        const char *operador;
        QStringList chaves;  // in the list's order
    } casos[] = {
        {"=", {"8", "2"}},
        {"<", {"3"}},
        {"<=", {"8", "3", "2"}},
        {">", {"7", "1"}},
        {">=", {"8", "7", "2", "1"}},
        {"<>", {"7", "3", "1"}},
    };
    const QMap<QString, QString> numeros{{"1", "30"}, {"2", "20"}, {"3", "10"}, {"7", "25"}, {"8", "20"}};
    for (const auto &c : casos) {
        SCOPED_TRACE(c.operador);
        auto *l = Pesquisa(QString::fromLatin1(c.operador));
        TQuery *q = l->Q_Titulo_Receber;
        ASSERT_EQ(l->CB_Operador->Text(), QString::fromLatin1(c.operador));
        QStringList chaves;
        for (q->First(); !q->Eof(); q->Next()) {
            chaves << q->FieldByName("CHAVE")->AsString();
            EXPECT_EQ(q->FieldByName("NOTA_SAIDA")->AsString(), numeros.value(chaves.last())) << "title " << chaves.last().toStdString();
        }
        EXPECT_EQ(chaves, c.chaves);
        l->Free();
    }
}

// The columns of the title's first invoice and of its order's export: species and series of the
// outgoing invoice, the commercial invoice of the container of the invoice's order (the link's
// order when it has one) and that invoice's sales order; the client's town by its postal code.
//   title 1: invoice 101 (NF, series 1) of order 501, shipped in container 1 under INV-77 of
//            sales order 9001; title 8: invoice 103 (NFE, series 2) of order 502, the link naming
//            order 503 (container 3, INV-99, sales order 9003), which wins; title 7: invoice 107
//            without order: no export invoice.
TEST_F(TitulosDasNotas, TheListShowsTheInvoicesSpeciesSeriesExportInvoiceAndTheClientsTown)
{
    S("UPDATE erp_mat.nota_saida SET especie = 'NF', serie = '1', sequencial_pedido = 501 WHERE sequencial_nota_saida = 101");
    S("UPDATE erp_mat.nota_saida SET especie = 'NFE', serie = '2', sequencial_pedido = 502 WHERE sequencial_nota_saida = 103");
    S("UPDATE erp_fin.relacionamento_titulo_receber SET sequencial_pedido = 503 WHERE sequencial_titulo_receber = 8"
      " AND sequencial_nota_saida = 103");
    S("DELETE FROM erp_ven.container WHERE id_container IN (9701, 9702, 9703)");
    S("DELETE FROM erp_ven.invoice WHERE id_invoice IN (9701, 9702, 9703)");
    S("INSERT INTO erp_ven.invoice (id_invoice, id_ordem_venda, numero_invoice) VALUES (9701, 9001, 'INV-77'),"
      " (9702, 9002, 'INV-88'), (9703, 9003, 'INV-99')");
    S("INSERT INTO erp_ven.container (id_container, sequencial_pedido, id_invoice) VALUES (9701, 501, 9701), (9702, 502, 9702),"
      " (9703, 503, 9703)");
    S("INSERT INTO erp_fin.cidade (id_cidade, codigo, descricao, uf) VALUES (9701, 9701, 'Barretos', 'SP') ON CONFLICT DO NOTHING");
    S("INSERT INTO erp_fin.cep (cep, codigo_cidade) VALUES ('14780-000', 9701) ON CONFLICT DO NOTHING");
    S("UPDATE erp_fin.cliente SET cep = '14780-000' WHERE codigo_cliente = 50");
    auto *l = Pesquisa(QStringLiteral(">="));
    TQuery *q = l->Q_Titulo_Receber;
    QStringList linhas;
    for (q->First(); !q->Eof(); q->Next())
        linhas << QStringList{q->FieldByName("CHAVE")->AsString(), q->FieldByName("NOTA_SAIDA")->AsString(),
                              q->FieldByName("ESPECIE_NOTA")->AsString(), q->FieldByName("SERIE_NOTA")->AsString(),
                              q->FieldByName("NUMERO_INVOICE")->AsString(), q->FieldByName("NUMERO_ORDEM_VENDA")->AsString(),
                              q->FieldByName("CIDADE_CLIENTE")->AsString()}.join('|');
    EXPECT_EQ(linhas, (QStringList{"8|20|NFE|2|INV-99|9003|Barretos", "7|25|||||Barretos", "2|20|NFE|2|INV-88|9002|Barretos",
                                   "1|30|NF|1|INV-77|9001|Barretos"}));
    l->Free();

    // The "Invoice" and "Ordem Venda" criteria find the titles by them.
    for (const auto &[campo, valor, chave] : {std::tuple{16, "INV-77", "1"}, std::tuple{17, "9003", "8"}}) {
        SCOPED_TRACE(valor);
        auto *b = Lista();
        showAndActivate(b);
        b->CB_Abertos->SetChecked(true);
        b->CB_Liquidados->SetChecked(true);
        b->CB_Vencidos->SetChecked(true);
        b->CB_Campo->SetItemIndex(campo);
        b->CB_CampoChange(b->CB_Campo);
        b->CB_Operador->SetItemIndex(b->CB_Operador->Items->IndexOf(QStringLiteral("=")));
        b->E_Conteudo->SetText(QString::fromLatin1(valor));
        b->B_PesquisaClick(b);
        EXPECT_EQ(Chaves(b->Q_Titulo_Receber), QStringList{QString::fromLatin1(chave)});
        b->Free();
    }
}

// The search reads the invoices of the number and their titles' other invoices, not every
// title's first invoice: beside the eight titles above, 200 titles without invoice, and the
// links of the titles to their invoices are read a handful of times (the three invoices
// numbered 20, the four titles linked to them, the two listed titles' column), not once a title
// (208 and more, as a subquery per title did).
TEST_F(TitulosDasNotas, TheInvoiceNumberSearchDoesNotLookUpEveryTitlesFirstInvoice)
{
    S("INSERT INTO erp_fin.titulo_receber (sequencial_titulo_receber, codigo_empresa, codigo_empresa_local, codigo_cliente,"
      " numero_titulo, sequencial_especie_titulo, codigo_empenho, data_emissao, data_vencimento, data_vencimento_original,"
      " valor, origem, manual, codigo_indice)"
      " SELECT 1000 + g, 1, 1, 50, 'S' || g, 1, 300, TIMESTAMP '2029-12-01', TIMESTAMP '2030-02-01',"
      "        TIMESTAMP '2030-02-01', 100, 'D', 1, 1 FROM generate_series(1, 200) g");
    S("ANALYZE erp_fin.titulo_receber");
    S("ANALYZE erp_fin.relacionamento_titulo_receber");
    S("ANALYZE erp_mat.nota_saida");
    auto *l = Pesquisa(QStringLiteral("="));
    ASSERT_EQ(l->Q_Titulo_Receber->RecordCount(), 2);
    TQuery plano;
    plano.SQL.SetText(QStringLiteral("EXPLAIN (ANALYZE, FORMAT JSON) ") + l->Q_Titulo_Receber->SQL.Text());
    plano.Params.AssignValues(l->Q_Titulo_Receber->Params);
    plano.Open();
    const QJsonArray raiz = QJsonDocument::fromJson(plano.Fields.Fields(0)->AsString().toUtf8()).array();
    plano.Close();
    ASSERT_EQ(raiz.size(), 1);
    int leituras = 0;
    std::function<void(const QJsonObject &)> percorre = [&](const QJsonObject &no) {
        if (no.value(QStringLiteral("Relation Name")).toString() == QLatin1String("relacionamento_titulo_receber"))
            leituras += no.value(QStringLiteral("Actual Loops")).toInt();
        for (const QJsonValue &filho : no.value(QStringLiteral("Plans")).toArray())
            percorre(filho.toObject());
    };
    percorre(raiz.at(0).toObject().value(QStringLiteral("Plan")).toObject());
    EXPECT_GE(leituras, 1);
    EXPECT_LE(leituras, 3 + 4 + 2);
}

// ---- the editor: insert, alter, delete, consult ------------------------------------------------

TEST_F(TitulosTest, ANewTitleTypedInTheEditorIsStoredWithItsDefaults)
{
    auto *l = Lista();
    Abre(l, -1, "N", "N", "N", 1);
    dialogs.expectModal<TF_Titulo_Receber_Novo_Detalhe>([&](TF_Titulo_Receber_Novo_Detalhe &e) {
        EXPECT_EQ(l->Q_Titulo_Receber->FieldByName("ORIGEM")->AsString(), "D");
        EXPECT_EQ(l->Q_Titulo_Receber->FieldByName("CODIGO_ESPECIE")->AsString(), "NP") << "the greatest species code";
        EXPECT_EQ(l->Q_Titulo_Receber->FieldByName("NUMERO_TITULO_BANCO")->AsString(), ".");
        EXPECT_TRUE(e.RG_Origem->Buttons(0)->isEnabled());
        EXPECT_TRUE(e.RG_Origem->Buttons(1)->isEnabled());
        EXPECT_FALSE(e.RG_Origem->Buttons(2)->isEnabled()) << "a new title is Diversos or Previsões only";
        type("DBEdit1", "NF-1");
        type("DBEdit2", "50");
        type("DBEdit3", "300");
        type("DBEdit4", "150,25");
        type("DBDateEdit_VencimentoOriginal", "15/01/2030");  // a Tuesday
        focus("DBEdit4");
        EXPECT_EQ(e.DBDateEdit_Vencimento->Text(), "15/01/2030") << "the original due date is copied";
        click("B_Grava");
    });
    l->B_Novo->Click();
    EXPECT_EQ(S("SELECT string_agg(numero_titulo || ' ' || valor || ' ' || origem || ' ' || manual || ' ' ||"
                " situacao_aprovacao || ' ' || sequencial_especie_titulo || ' ' || to_char(data_vencimento, 'DD/MM/YYYY'), ';')"
                " FROM erp_fin.titulo_receber").toString(),
              "NF-1 150.25 D 1 P 2 15/01/2030");
}

TEST_F(TitulosTest, ADueDateOnAWeekendMovesToMonday)
{
    Titulo(1, "A", "TIMESTAMP '2030-01-15'");
    auto *l = Lista();
    Abre(l, 1);
    dialogs.expectModal<TF_Titulo_Receber_Novo_Detalhe>([&](TF_Titulo_Receber_Novo_Detalhe &) {
        l->Q_Titulo_Receber->FieldByName("DATA_VENCIMENTO")->SetAsDateTime(EncodeDate(2030, 1, 19));  // Saturday
        click("B_Grava");
    });
    l->B_Altera->Click();
    EXPECT_EQ(S("SELECT to_char(data_vencimento, 'DD/MM/YYYY') FROM erp_fin.titulo_receber").toString(), "21/01/2030");
}

TEST_F(TitulosTest, DeleteAsksAndRemovesTheTitle)
{
    Titulo(1, "A", "localtimestamp(0) + interval '1 day'");
    Titulo(2, "B", "localtimestamp(0) + interval '1 day'");
    auto *l = Lista();
    Abre(l, 1);
    dialogs.expectMessage("Deseja excluir registro?", mrNo);
    l->B_Exclui->Click();
    EXPECT_EQ(S("SELECT count(*) FROM erp_fin.titulo_receber").toInt(), 2);
    dialogs.expectMessage("Deseja excluir registro?", mrYes);
    l->B_Exclui->Click();
    EXPECT_EQ(S("SELECT string_agg(numero_titulo, ',') FROM erp_fin.titulo_receber").toString(), "B");
}

TEST_F(TitulosTest, WithoutTheUpdateRightTheEditorOnlyShowsTheTitle)
{
    Titulo(1, "A", "localtimestamp(0) + interval '1 day'");
    Local("SELECT set_config('erp.no_update', '1', false)");
    auto *l = Lista();
    Abre(l, 1);
    dialogs.expectModal<TF_Titulo_Receber_Novo_Detalhe>([&](TF_Titulo_Receber_Novo_Detalhe &e) {
        EXPECT_TRUE(e.DBEdit4->ReadOnly());
        EXPECT_FALSE(e.B_Grava->isEnabled());
        click("B_Sair");
    });
    l->B_Altera->Click();
    EXPECT_EQ(S("SELECT valor FROM erp_fin.titulo_receber").toDouble(), 100);
}

// ---- save checks -------------------------------------------------------------------------------

TEST_F(TitulosTest, SaveChecksRefuseInOrderWithTheirMessages)
{
    S("INSERT INTO erp_fis.parametro_contabil (nome, valor_n) VALUES ('p$dias_emissao_titulo_avulso', 3)");
    struct Caso {
        const char *nome;
        std::function<void(TDataSet *)> prepara;
        QString mensagem;
        TMsgDlgType tipo;
    };
    const Caso casos[] = {
        {"origin Faturamento without the invoice screen", [](TDataSet *t) { t->FieldByName("ORIGEM")->SetAsString("F"); },
         "Não é possível incluir títulos com a Origem Faturamento!", mtInformation},
        {"account of an expense group", [](TDataSet *t) { t->FieldByName("CODIGO_EMPENHO")->SetAsInteger(400); },
         "O empenho deve pertencer a um grupo de empenho do tipo 'Receitas' ou 'Não Operacionais' !", mtError},
        {"company that requires a cost object", [](TDataSet *t) { t->FieldByName("CODIGO_EMPRESA")->SetAsInteger(2); },
         "Objeto de Custo Obrigatório", mtCustom},
        {"inactive client", [](TDataSet *t) {
             t->FieldByName("CODIGO_CLIENTE")->SetAsInteger(51);
             t->FieldByName("RAZAO_SOCIAL_CLIENTE")->SetAsString("Cliente Inativo");
         },
         "Atenção! Esse Cliente encontra-se inativado no Sistema. Verificar o Cadastro de Entidades! ", mtError},
        {"issue date before the window", [](TDataSet *t) {
             t->FieldByName("DATA_EMISSAO")->SetAsDateTime(DateOf(Now()) - 4);
         },
         "Data de Emissão não permitida!", mtWarning},
    };
    auto *l = Lista();
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        Abre(l, -1);
        TQuery *t = l->Q_Titulo_Receber;
        t->Insert();
        t->FieldByName("NUMERO_TITULO")->SetAsString("X");
        t->FieldByName("CODIGO_CLIENTE")->SetAsInteger(50);
        t->FieldByName("RAZAO_SOCIAL_CLIENTE")->SetAsString("Cliente Ativo");
        t->FieldByName("CODIGO_EMPENHO")->SetAsInteger(300);
        t->FieldByName("VALOR")->SetAsFloat(10);
        c.prepara(t);
        dialogs.expectMessage(c.mensagem).withType(c.tipo);
        EXPECT_THROW(t->Post(), EAbort);
        EXPECT_EQ(t->State(), dsInsert) << "the row stays as typed";
        t->Cancel();
    }
    EXPECT_EQ(S("SELECT count(*) FROM erp_fin.titulo_receber").toInt(), 0);

    // The window's bounds: today - 3 and today pass.
    for (int dias : {3, 0}) {
        Abre(l, -1);
        TQuery *t = l->Q_Titulo_Receber;
        t->Insert();
        t->FieldByName("NUMERO_TITULO")->SetAsString(QString::number(dias));
        t->FieldByName("CODIGO_EMPENHO")->SetAsInteger(300);
        t->FieldByName("DATA_EMISSAO")->SetAsDateTime(DateOf(Now()) - dias);
        t->FieldByName("DATA_VENCIMENTO")->SetAsDateTime(EncodeDate(2030, 1, 15));
        t->Post();
        t->ApplyUpdates();
        t->CommitUpdates();
    }
    EXPECT_EQ(S("SELECT count(*) FROM erp_fin.titulo_receber").toInt(), 2);
}

TEST_F(TitulosTest, AReimbursementTitleMayNotExceedItsAdvance)
{
    S("INSERT INTO erp_fin.adiantamento_fornecedor VALUES (7, TIMESTAMP '2026-01-10', 100, NULL)");
    Titulo(1, "A", "localtimestamp(0) + interval '1 day'", "valor = 60");
    Titulo(2, "B", "localtimestamp(0) + interval '1 day'", "valor = 40");
    S("INSERT INTO erp_fin.adiantamento_resarcimento VALUES (7, 1), (7, 2)");
    auto *l = Lista();
    Abre(l, 2);
    TQuery *t = l->Q_Titulo_Receber;
    t->Edit();
    t->FieldByName("VALOR")->SetAsFloat(40.01);
    dialogs.expectMessage("Este título pertence a um Adiantamento de Fornecedores do dia 10/01/2026.A somatória dos "
                          "ressarcimentos: 100,01 com valor compensado :0,00, ultrapassa o valor do adiantamento:100,00. "
                          "Por Favor, verifique!");
    EXPECT_THROW(t->Post(), EAbort);
    t->FieldByName("VALOR")->SetAsFloat(40);
    t->Post();  // equal to the advance: accepted
    EXPECT_EQ(t->State(), dsBrowse);
}

TEST_F(TitulosTest, AMarkChangeRunsNoCheckAndWritesNothingOfItsOwn)
{
    Titulo(1, "A", "localtimestamp(0) + interval '1 day'", "codigo_empenho = 400");  // would fail the group check
    auto *l = Lista();
    Abre(l, 1);
    l->MarcaTodos(1);
    EXPECT_EQ(l->Q_Titulo_Receber->FieldByName("check")->AsInteger(), 1);
    l->MarcaTodos(-1);
    EXPECT_EQ(l->Q_Titulo_Receber->FieldByName("check")->AsInteger(), 0);
}

// ---- the editor's locks ------------------------------------------------------------------------

TEST_F(TitulosTest, TheHeaderLocksFollowOriginStateAndRight)
{
    struct Caso {
        const char *nome;
        const char *extra;       // columns of the stored title
        int alterarTitulo;       // the user's right
        bool numero, cliente, valor, vencimento;  // editable?
        bool lookupCliente, moeda;                // enabled?
    };
    const Caso casos[] = {
        {"Diversos, no right", "origem = 'D'", 0, false, false, false, false, false, true},
        {"Diversos, with the right", "origem = 'D'", 1, true, true, true, true, true, true},
        {"Previsões", "origem = 'P', manual = 0", 0, true, false, true, true, false, true},
        {"Faturamento", "origem = 'F', manual = 0", 1, false, false, false, false, false, false},
        {"Mensalidades", "origem = 'M', manual = 0", 1, false, false, false, false, false, false},
        {"Contrato, with the right", "origem = 'T', manual = 0", 1, true, true, true, true, true, true},
        {"Diversos waiting for approval", "situacao_aprovacao = 'N'", 1, false, false, false, false, false, false},
        {"Diversos approved", "situacao_aprovacao = 'A'", 1, false, false, false, false, false, false},
        {"Diversos with an empty status", "situacao_aprovacao = NULL", 1, false, false, false, false, false, false},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        S("DELETE FROM erp_fin.titulo_receber");
        S(QStringLiteral("UPDATE erp_rh.funcionario SET alterar_titulo = %1").arg(c.alterarTitulo));
        Titulo(1, "A", "localtimestamp(0) + interval '1 day'", QString::fromLatin1(c.extra));
        auto *l = Lista();
        Abre(l, 1);
        dialogs.expectModal<TF_Titulo_Receber_Novo_Detalhe>([&](TF_Titulo_Receber_Novo_Detalhe &e) {
            EXPECT_EQ(!e.DBEdit1->ReadOnly(), c.numero) << "number";
            EXPECT_EQ(!e.DBEdit2->ReadOnly(), c.cliente) << "client";
            EXPECT_EQ(!e.DBEdit4->ReadOnly(), c.valor) << "value";
            EXPECT_EQ(!e.DBDateEdit_Vencimento->ReadOnly(), c.vencimento) << "due date";
            EXPECT_EQ(e.SB_Cliente->isEnabled(), c.lookupCliente) << "client lookup";
            EXPECT_EQ(e.DBEdit13->isEnabled(), c.moeda) << "currency";
            for (int i = 0; i < e.RG_Origem->Items->Count(); ++i)
                EXPECT_FALSE(e.RG_Origem->Buttons(i)->isEnabled()) << "an existing title keeps its origin";
            click("B_Sair");
        });
        l->B_Altera->Click();
        l->Free();
    }
}

TEST_F(TitulosTest, ANewTitleHasEverythingOpenAndATitleOfALoadListKeepsItsParties)
{
    auto *l = Lista();
    Abre(l, -1, "N", "N", "N", 1);
    dialogs.expectModal<TF_Titulo_Receber_Novo_Detalhe>([&](TF_Titulo_Receber_Novo_Detalhe &e) {
        for (TDBEdit *ed : {e.DBEdit1, e.DBEdit2, e.DBEdit3, e.DBEdit4, e.DBEdit12, e.DBEdit30})
            EXPECT_FALSE(ed->ReadOnly()) << ed->objectName().toStdString();
        EXPECT_TRUE(e.SB_Cliente->isEnabled());
        dialogs.expectMessage("Dados alterados. Deseja gravar o registro?", mrNo);
        click("B_Sair");
    });
    l->B_Novo->Click();
    EXPECT_EQ(S("SELECT count(*) FROM erp_fin.titulo_receber").toInt(), 0);

    Titulo(1, "A", "localtimestamp(0) + interval '1 day'", "sequencial_romaneio = 9");
    S("UPDATE erp_rh.funcionario SET alterar_titulo = 1");
    Abre(l, 1);
    dialogs.expectModal<TF_Titulo_Receber_Novo_Detalhe>([&](TF_Titulo_Receber_Novo_Detalhe &e) {
        EXPECT_FALSE(e.RG_Origem->isEnabled());
        EXPECT_FALSE(e.DBEdit2->isEnabled());
        EXPECT_FALSE(e.DBEdit11->isEnabled());
        EXPECT_FALSE(e.DBEdit30->isEnabled());
        click("B_Sair");
    });
    l->B_Altera->Click();
}

// ---- approval ----------------------------------------------------------------------------------

TEST_F(TitulosTest, SendingForApprovalStoresStatusAndReportAndTakingBackReopens)
{
    Titulo(1, "A", "localtimestamp(0) + interval '1 day'");
    S("UPDATE erp_rh.funcionario SET alterar_titulo = 1");
    auto *l = Lista();
    Abre(l, 1);
    dialogs.expectModal<TF_Titulo_Receber_Novo_Detalhe>([&](TF_Titulo_Receber_Novo_Detalhe &e) {
        ASSERT_TRUE(e.B_EnviarAprovacao->isVisible());
        EXPECT_EQ(e.B_EnviarAprovacao->Caption(), "Enviar Aprovação");
        dialogs.expectMessage("Deseja Enviar para Aprovação o Título à Receber?", mrNo);
        click("B_EnviarAprovacao");
        EXPECT_EQ(S("SELECT situacao_aprovacao FROM erp_fin.titulo_receber").toString(), "P");
        dialogs.expectMessage("Deseja Enviar para Aprovação o Título à Receber?", mrYes);
        click("B_EnviarAprovacao");
        EXPECT_EQ(e.B_EnviarAprovacao->Caption(), "Retornar Edição");
        EXPECT_TRUE(e.DBEdit1->ReadOnly()) << "locked while waiting";
        dialogs.expectMessage("Existem Solicitações Pendentes de Aprovação para este Título!").withType(mtError);
        click("B_EnviarAprovacao");
        click("B_Sair");
    });
    l->B_Altera->Click();
    EXPECT_EQ(S("SELECT situacao_aprovacao FROM erp_fin.titulo_receber").toString(), "N");
    EXPECT_TRUE(S("SELECT nome_relatorio FROM erp_fin.titulo_receber_anexo WHERE sequencial_titulo_receber = 1")
                    .toString().startsWith("TR1_"));
    EXPECT_TRUE(S("SELECT substr(relatorio_aprovacao, 1, 4) = '%PDF' FROM erp_fin.titulo_receber_anexo").toBool());

    // Approved outside; taken back to edition.
    S("UPDATE erp_fin.titulo_receber SET situacao_aprovacao = 'A', usuario_aprovacao = 'CHEFE'");
    Abre(l, 1);
    dialogs.expectModal<TF_Titulo_Receber_Novo_Detalhe>([&](TF_Titulo_Receber_Novo_Detalhe &e) {
        EXPECT_TRUE(e.DBEdit1->ReadOnly());
        dialogs.expectMessage("Título a Receber já Aprovado! Deseja Deseja remover a aprovação?", mrYes);
        click("B_EnviarAprovacao");
        EXPECT_FALSE(e.DBEdit1->ReadOnly()) << "editable again";
        EXPECT_EQ(e.B_EnviarAprovacao->Caption(), "Enviar Aprovação");
        dialogs.expectMessage("Dados alterados. Deseja gravar o registro?", mrNo);
        click("B_Sair");
    });
    l->B_Altera->Click();
    EXPECT_EQ(S("SELECT situacao_aprovacao || coalesce(usuario_aprovacao, '-') FROM erp_fin.titulo_receber").toString(), "P-");
}

TEST_F(TitulosTest, WhenTheApprovalReportFailsTheStatusStaysAsItWas)
{
    Titulo(1, "A", "localtimestamp(0) + interval '1 day'");
    S("CREATE OR REPLACE FUNCTION public.t_falha() RETURNS trigger LANGUAGE plpgsql AS"
      " $$ BEGIN RAISE EXCEPTION 'anexo recusado'; END $$");
    S("CREATE TRIGGER t_falha BEFORE INSERT ON erp_fin.titulo_receber_anexo FOR EACH ROW EXECUTE FUNCTION public.t_falha()");
    auto *l = Lista();
    Abre(l, 1);
    dialogs.expectModal<TF_Titulo_Receber_Novo_Detalhe>([&](TF_Titulo_Receber_Novo_Detalhe &e) {
        dialogs.expectMessage("Deseja Enviar para Aprovação o Título à Receber?", mrYes);
        dialogs.expectMessage("Falha ao enviar o Título à Receber para Aprovação. Erro: ").withType(mtError);
        click("B_EnviarAprovacao");
        EXPECT_EQ(e.B_EnviarAprovacao->Caption(), "Enviar Aprovação");
        click("B_Sair");
    });
    l->B_Altera->Click();
    S("DROP TRIGGER t_falha ON erp_fin.titulo_receber_anexo");
    EXPECT_EQ(S("SELECT situacao_aprovacao FROM erp_fin.titulo_receber").toString(), "P");
}

TEST_F(TitulosTest, ASettledTitleCannotBeSent)
{
    Titulo(1, "A", "localtimestamp(0) + interval '1 day'", "data_baixa = localtimestamp(0)");
    auto *l = Lista();
    Abre(l, 1);
    dialogs.expectModal<TF_Titulo_Receber_Novo_Detalhe>([&](TF_Titulo_Receber_Novo_Detalhe &) {
        dialogs.expectMessage("Operação não permitida! O Título já foi baixado.").withType(mtError);
        click("B_EnviarAprovacao");
        click("B_Sair");
    });
    l->B_Altera->Click();
}

// ---- instalments -------------------------------------------------------------------------------

TEST_F(TitulosTest, InstalmentsAreNumberedAndDatedFromTheSource)
{
    struct Caso {
        const char *nome;
        const char *numero;
        int parcelas;
        int prazo;  // 0 Fixo, 1 Projeção Dias
        const char *intervalo;
        const char *duplicado;  // a title already stored with this number ("" none)
        QString esperado;       // number and due date of each instalment, by key
    };
    const Caso casos[] = {
        {"projection of 30 days", "100-1", 3, 1, "30", "",
         "1002 14/02/2030;1003 16/03/2030;1004 15/04/2030"},
        {"fixed date", "100-1", 2, 0, "30", "", "1002 15/01/2030;1003 15/01/2030"},
        {"slash as separator", "200/4", 1, 1, "10", "", "2005 25/01/2030"},
        {"number without separator", "77", 2, 1, "1", "", "78 16/01/2030;79 17/01/2030"},
        {"duplicate stops the run", "100-1", 3, 1, "30", "1003", "1002 14/02/2030"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        S("DELETE FROM erp_fin.titulo_receber");
        Titulo(1, QString::fromLatin1(c.numero), "TIMESTAMP '2030-01-15'",
               "valor_recebido = 50, usuario_baixa = 'CAIXA', codigo_tipo_baixa = 3, numero_titulo_banco = '4321',"
               " linha_digitavel_boleto = '23791234139000000000102001234505613270000123456'");
        if (*c.duplicado)
            Titulo(2, QString::fromLatin1(c.duplicado), "TIMESTAMP '2030-01-15'",
                   "data_emissao = (SELECT data_emissao FROM erp_fin.titulo_receber WHERE sequencial_titulo_receber = 1)");
        auto *l = Lista();
        Abre(l, 1);
        auto *p = CreateForm<TF_GerarParcelasContasReceber>(l->Detalhe);
        p->E_Parcelas->SetText(QString::number(c.parcelas));
        p->RG_Prazo->SetItemIndex(c.prazo);
        p->E_Intervalo->SetText(QString::fromLatin1(c.intervalo));
        dialogs.expectMessage("Confirma a criação das parcelas?", mrYes);
        if (*c.duplicado)
            dialogs.expectMessage("Operação não permitida! Já existe um título a receber com este mesmo número, cliente, "
                                  "data emissão, espécie e empresa!").withType(mtWarning);
        else
            dialogs.expectMessage("Parcelas geradas com sucesso !");
        p->B_OKClick(p);
        EXPECT_EQ(S("SELECT string_agg(numero_titulo || ' ' || to_char(data_vencimento, 'DD/MM/YYYY'), ';'"
                    " ORDER BY sequencial_titulo_receber) FROM erp_fin.titulo_receber"
                    " WHERE sequencial_titulo_receber > 2").toString(),
                  c.esperado);
        EXPECT_EQ(S("SELECT count(*) FROM erp_fin.titulo_receber WHERE sequencial_titulo_receber > 2"
                    " AND (valor <> 100 OR data_vencimento_original <> data_vencimento OR valor_recebido IS NOT NULL"
                    "      OR usuario_baixa IS NOT NULL OR codigo_tipo_baixa IS NOT NULL"
                    "      OR numero_titulo_banco IS NOT NULL OR linha_digitavel_boleto IS NOT NULL)").toInt(), 0)
            << "full value, both due dates, no settlement columns, no our-number or typeable line of the source";
        EXPECT_EQ(S("SELECT numero_titulo || to_char(data_vencimento, 'DD/MM') FROM erp_fin.titulo_receber"
                    " WHERE sequencial_titulo_receber = 1").toString(), QString::fromLatin1(c.numero) + "15/01")
            << "the source is unchanged";
        EXPECT_EQ(int(l->Parcelas().size()), *c.duplicado ? 1 : c.parcelas) << "kept by this list for its invoice";
        l->Free();
    }
}

TEST_F(TitulosTest, AnsweringNoCreatesNothingAndAnEmptyCountIsRefused)
{
    Titulo(1, "100-1", "TIMESTAMP '2030-01-15'");
    auto *l = Lista();
    Abre(l, 1);
    auto *p = CreateForm<TF_GerarParcelasContasReceber>(l->Detalhe);
    p->E_Parcelas->SetText("");
    dialogs.expectMessage("Digite a quantidade de parcelas !").withType(mtError);
    p->B_OKClick(p);
    p->E_Parcelas->SetText("2");
    dialogs.expectMessage("Confirma a criação das parcelas?", mrNo);
    p->B_OKClick(p);
    EXPECT_EQ(S("SELECT count(*) FROM erp_fin.titulo_receber").toInt(), 1);
}

TEST_F(TitulosTest, FreeingTheListLinksItsInstalmentsToItsInvoiceOnly)
{
    S("INSERT INTO erp_mat.nota_saida (sequencial_nota_saida, codigo_empresa, numero_nota) VALUES (900, 1, 4521)");
    Titulo(1, "100-1", "TIMESTAMP '2030-01-15'");
    auto *l = Lista();
    auto *outra = CreateForm<TF_Titulo_Receber_Novo>(Application);  // a second list of the same session
    Abre(l, 1);
    l->vSeqNotaSaida = 900;
    l->vSeqPedido = 0;
    auto *p = CreateForm<TF_GerarParcelasContasReceber>(l->Detalhe);
    p->E_Parcelas->SetText("2");
    dialogs.expectMessage("Confirma a criação das parcelas?", mrYes);
    dialogs.expectMessage("Parcelas geradas com sucesso !");
    p->B_OKClick(p);
    outra->Free();  // would have emptied a shared key list
    l->Free();
    EXPECT_EQ(S("SELECT count(*) FROM erp_fin.relacionamento_titulo_receber WHERE sequencial_nota_saida = 900"
                " AND sequencial_pedido IS NULL").toInt(), 2);
}

// ---- CSV export ----------------------------------------------------------------------------------

TEST_F(TitulosTest, TheCsvIsReadBackIntoTheSameCells)
{
    const QString python = QStandardPaths::findExecutable("python3");
    if (python.isEmpty())
        GTEST_SKIP() << "python3 not installed";
    Titulo(1, "=2+3", "TIMESTAMP '2030-01-15'", "valor = 1234.5");
    S("UPDATE erp_fin.cliente SET razao_social = E'Açougue \"Boi\", Filial\\nCentro' WHERE codigo_cliente = 50");
    QTemporaryDir dir;
    auto *l = Lista();
    Abre(l, 1);
    dialogs.expectFileDialog(dir.filePath("titulos"));
    dialogs.expectMessage("Arquivo gerado !");
    l->B_Exportar->Click();
    S("UPDATE erp_fin.cliente SET razao_social = 'Cliente Ativo' WHERE codigo_cliente = 50");
    QProcess py;
    py.start(python, {"-c",
                      "import csv,sys,json\n"
                      "rows=list(csv.reader(open(sys.argv[1],encoding='utf-8-sig',newline='')))\n"
                      "print(json.dumps(rows))",
                      dir.filePath("titulos.csv")});
    ASSERT_TRUE(py.waitForFinished(10000));
    const QString saida = QString::fromUtf8(py.readAllStandardOutput()).trimmed();
    ASSERT_EQ(py.exitCode(), 0) << py.readAllStandardError().toStdString();
    const QJsonArray linhas = QJsonDocument::fromJson(saida.toUtf8()).array();
    ASSERT_EQ(linhas.size(), 2);
    QStringList cabecalho, linha;
    for (const auto &v : linhas[0].toArray()) cabecalho << v.toString();
    for (const auto &v : linhas[1].toArray()) linha << v.toString();
    EXPECT_EQ(cabecalho.first(), "Empresa");
    EXPECT_EQ(cabecalho.size(), 15);
    ASSERT_EQ(linha.size(), 15);
    EXPECT_EQ(linha[3], "'=2+3") << "a formula is neutralised";
    EXPECT_EQ(linha[4], QString::fromUtf8("Açougue \"Boi\", Filial\nCentro"));
    EXPECT_EQ(linha[10], "1234.50");
    EXPECT_EQ(linha[8], "15/01/2030");
}

TEST_F(TitulosTest, CsvExportRefusesAnEmptyNameAndAnEmptyList)
{
    auto *l = Lista();
    Abre(l, -1);
    dialogs.expectFileDialog(" ");
    dialogs.expectMessage("ATENÇÃO: Escolha um arquivo de saída válido !").withType(mtError);
    l->B_Exportar->Click();
    dialogs.expectFileDialog("/tmp/nada");
    dialogs.expectMessage("Não há dados para serem gerados !").withType(mtInformation);
    l->B_Exportar->Click();
    EXPECT_FALSE(QFile::exists("/tmp/nada.csv"));
    dialogs.expectFileDialogCancel();
    l->B_Exportar->Click();
}

// ---- the finance library's export --------------------------------------------------------------

extern "C" void ex_titulo_receber(void *, bool modal);

TEST_F(TitulosTest, TheExportShowsTheListAndChecksTheClocksWhenModal)
{
    Titulo(1, "A", "localtimestamp(0) + interval '1 day'");
    erp::shell::DefineRelogios([] { return Now(); }, [] { return Now(); });
    ex_titulo_receber(nullptr, false);
    ASSERT_TRUE(F_Titulo_Receber_Novo);
    EXPECT_TRUE(F_Titulo_Receber_Novo->isVisible());
    EXPECT_EQ(F_Titulo_Receber_Novo->Caption(), "Títulos a Receber");
    EXPECT_EQ(Chaves(F_Titulo_Receber_Novo->Q_Titulo_Receber), QStringList{"1"}) << "open titles not yet due";
    F_Titulo_Receber_Novo->Free();

    erp::shell::DefineRelogios([] { return Now() + 0.2; }, [] { return Now(); });
    dialogs.expectMessage("Data/hora do servidor é muito diferente do computador local.");
    ex_titulo_receber(nullptr, true);
    EXPECT_FALSE(F_Titulo_Receber_Novo) << "freed";
    erp::shell::DefineRelogios({}, {});
}

TEST_F(TitulosTest, TheListsAmountsAgreeWithTheTitlePackage)
{
    S("INSERT INTO erp_fin.tipo_baixa VALUES (1, 'A Vista', 'D', 1), (2, 'Cancelamento', 'N', 1) ON CONFLICT DO NOTHING");
    S("DELETE FROM erp_fin.recebimento_fatura");
    // Due at least ten days ago on a weekday (a due date on a weekend runs on from the next Monday).
    const int diaDaSemana = S("SELECT extract(isodow FROM localtimestamp(0) - interval '10 day')::int").toInt();
    const int atrasoA = 10 + (diaDaSemana == 6 ? 1 : diaDaSemana == 7 ? 2 : 0);
    Titulo(1, "A", QStringLiteral("date_trunc('day', localtimestamp(0)) - interval '%1 day'").arg(atrasoA),
           "multa = 2, mora_diaria = 0.5");
    Titulo(2, "B", "date_trunc('day', localtimestamp(0)) + interval '5 day'");
    Titulo(3, "C", "date_trunc('day', localtimestamp(0)) - interval '3 day'",
           "data_baixa = localtimestamp(0) - interval '1 day', valor_recebido = 100");
    S("INSERT INTO erp_fin.recebimento_fatura (id_recebimento_fatura, sequencial_titulo_receber, codigo_tipo_baixa, data, valor)"
      " VALUES (1, 1, 1, localtimestamp(0) - interval '2 day', 30), (2, 1, 2, localtimestamp(0) - interval '1 day', 5),"
      "        (3, 2, 1, localtimestamp(0) + interval '3 day', 40)");
    // Due on the last Saturday before today: late only from the Monday after.
    const int sabado = S("SELECT (extract(isodow FROM localtimestamp(0))::int + 1) % 7").toInt();  // days since Saturday
    const int diasAtras = sabado == 0 ? 7 : sabado;
    Titulo(4, "D", QStringLiteral("date_trunc('day', localtimestamp(0)) - interval '%1 day'").arg(diasAtras),
           "multa = 2, mora_diaria = 0.5");
    const int atraso = diasAtras - 2;
    // Received in part through a bank movement (30, yesterday) and by cheque (20, two days ago),
    // with a further bank receipt dated in three days.
    Titulo(5, "E", "date_trunc('day', localtimestamp(0)) + interval '5 day'");
    S("INSERT INTO erp_fin.recebimento_titulo (sequencial_movimento_bancario, sequencial_titulo_receber, valor_bruto,"
      " valor_liquido, data) VALUES (781, 5, 30, 30, localtimestamp(0) - interval '1 day'),"
      " (783, 5, 10, 10, localtimestamp(0) + interval '3 day')");
    S("INSERT INTO erp_fin.recebimento_titulo_cheque (id_recebimento_titulo_cheque, sequencial_titulo_receber,"
      " valor_bruto, valor_liquido, data) VALUES (782, 5, 20, 20, localtimestamp(0) - interval '2 day')");
    auto *l = Lista();
    Abre(l, 0);
    TQuery *q = l->Q_Titulo_Receber;
    int vistos = 0;
    for (q->First(); !q->Eof(); q->Next(), ++vistos) {
        const QString k = q->FieldByName("CHAVE")->AsString();
        SCOPED_TRACE(k.toStdString());
        const QString pacote = S(QStringLiteral(
            "SELECT erp_fin.pkg_titulo_receber__valor_aberto(%1, date_trunc('day', localtimestamp(0))) || ' ' ||"
            "       erp_fin.pkg_titulo_receber__valor_atualizado(%1, date_trunc('day', localtimestamp(0))) || ' ' ||"
            "       erp_fin.pkg_titulo_receber__valor_cancelado(%1) || ' ' ||"
            "       erp_fin.pkg_titulo_receber__valor_liquidado(%1, localtimestamp(0))").arg(k)).toString();
        const QStringList p = pacote.split(' ');
        EXPECT_DOUBLE_EQ(q->FieldByName("VALOR_ABERTO")->AsFloat(), p[0].toDouble());
        EXPECT_DOUBLE_EQ(q->FieldByName("VALOR_ATUALIZADO")->AsFloat(), p[1].toDouble());
        EXPECT_DOUBLE_EQ(q->FieldByName("VALOR_CANCELADO")->AsFloat(), p[2].toDouble());
        EXPECT_DOUBLE_EQ(q->FieldByName("VALOR_RECEBIDO_GRID")->AsFloat(), p[3].toDouble());
    }
    EXPECT_EQ(vistos, 5);
    q->Locate("CHAVE", 5);
    EXPECT_DOUBLE_EQ(q->FieldByName("VALOR_ABERTO")->AsFloat(), 50) << "100 less 30 by the bank and 20 by cheque";
    EXPECT_DOUBLE_EQ(q->FieldByName("VALOR_RECEBIDO_GRID")->AsFloat(), 50) << "the receipt dated in three days not yet";
    EXPECT_DOUBLE_EQ(q->FieldByName("VALOR_CANCELADO")->AsFloat(), 0);
    // Open 65, fine 2 and the interest of the days late on the face still open each day: 0,50 a
    // day on 100, less the 30 settled two days ago (2 days) and the 5 cancelled yesterday (1 day):
    // 0,50 x (100 x atrasoA - 30 x 2 - 5 x 1) / 100 = 0,50 x atrasoA - 0,325, to the cent half up
    // (atrasoA x 50 - 32 cents).
    q->Locate("CHAVE", 1);
    EXPECT_DOUBLE_EQ(q->FieldByName("VALOR_ATUALIZADO")->AsFloat(), 65 + 2 + (atrasoA * 50 - 32) / 100.0)
        << "open 65, fine 2, " << atrasoA << " days of 0.50";
    q->Locate("CHAVE", 4);
    EXPECT_DOUBLE_EQ(q->FieldByName("VALOR_ATUALIZADO")->AsFloat(), atraso > 0 ? 100 + 2 + 0.5 * atraso : 100)
        << atraso << " days late counted from the Monday";
}

// A late title received partly with its charges, then received what is shown. 3.000,00 due on a
// weekday W at least three days ago, fine 60,00, interest 1,00 a day on the whole face:
//  - received on W + 2: 1.062,00, of it 62,00 of charges (the fine and the days W + 1 and W + 2),
//    1.000,00 of the face. Updated that day: 2.000,00 (not 2.062,00, the fine and the two days
//    charged again); on W + 3 the interest of one day on the 2.000,00 still open, 2.000,00 x 1,00 /
//    3.000,00 = 0,67: 2.000,67, of it 0,67 of interest and no fine;
//  - today the list shows the days since W + 2 on 2.000,00: 2.000,00 + (today - W - 2) x 0,6667;
//  - received on W + 3: 2.000,67, of it 0,67 of interest: nothing updated or open on W + 3 nor
//    today, the face being settled and the interest paid up to the day it was.
TEST_F(TitulosTest, ALateTitleReceivedPartlyWithItsChargesAndThenWhatIsShown)
{
    const int k = S("SELECT min(k) FROM generate_series(3, 5) k "
                    "WHERE extract(isodow FROM localtimestamp(0) - k * interval '1 day') < 6").toInt();
    const QString w = QStringLiteral("date_trunc('day', localtimestamp(0)) - interval '%1 day'").arg(k);
    Titulo(7, "G", w, "valor = 3000, multa = 60, mora_diaria = 1");
    S(QStringLiteral("INSERT INTO erp_fin.recebimento_titulo (sequencial_movimento_bancario, sequencial_titulo_receber,"
                     " valor_bruto, valor_liquido, acrescimo1, data) VALUES (791, 7, 1000, 1062, 62, %1 + interval '2 day')")
          .arg(w));
    auto pacote = [&](int dia) {
        // in cents
        return S(QStringLiteral("SELECT round(erp_fin.pkg_titulo_receber__valor_atualizado(7, %1 + interval '%2 day') * 100) || '|' ||"
                                " round(erp_fin.pkg_titulo_receber__valor_multa(7, %1 + interval '%2 day') * 100) || '|' ||"
                                " round(erp_fin.pkg_titulo_receber__valor_mora(7, %1 + interval '%2 day') * 100)")
                     .arg(w).arg(dia)).toString();
    };
    EXPECT_EQ(pacote(2), "200000|0|0");
    EXPECT_EQ(pacote(3), "200067|0|67");
    auto *l = Lista();
    Abre(l, 7);
    TQuery *q = l->Q_Titulo_Receber;
    ASSERT_FALSE(q->IsEmpty());
    const qint64 juros = (qint64(k - 2) * 200000 + 1500) / 3000;  // (k - 2) days x 2.000,00 / 3.000,00, in cents, half up
    EXPECT_EQ(q->FieldByName("VALOR_ATUALIZADO")->AsCurrency(), Currency::fromCents(200000 + juros)) << k << " days";
    EXPECT_EQ(q->FieldByName("VALOR_ABERTO")->AsCurrency(), Currency::fromCents(200000));

    S(QStringLiteral("INSERT INTO erp_fin.recebimento_titulo (sequencial_movimento_bancario, sequencial_titulo_receber,"
                     " valor_bruto, valor_liquido, acrescimo1, data) VALUES (792, 7, 2000, 2000.67, 0.67, %1 + interval '3 day')")
          .arg(w));
    EXPECT_EQ(pacote(3), "0|0|0");
    EXPECT_EQ(pacote(k), "0|0|0");
    Abre(l, 7);
    EXPECT_EQ(q->FieldByName("VALOR_ATUALIZADO")->AsCurrency(), Currency());
    EXPECT_EQ(q->FieldByName("VALOR_ABERTO")->AsCurrency(), Currency());
}

// A late receivable on fixed dates. 2.824,10 due on Wednesday 23/12/2026, fine 2,00, 0,93 a day
// of interest on the whole face; on 29/12 it is 6 days late: 2,00 + 6 x 0,93 = 7,58 of charges.
//  - nothing received, 29/12: 2.824,10 + 7,58 = 2.831,68;
//  - 1.007,58 received on 29/12, 7,58 of it additions: 1.000,00 of the face and the charges up
//    to that day settled: 1.824,10 updated on 29/12 (not 1.831,68, the fine and the six days
//    charged again), no fine and no interest; on 30/12 one day on the 1.824,10 still open,
//    1.824,10 x 0,93 / 2.824,10 = 0,6007 -> 0,60: 1.824,70;
//  - then the 1.824,10 shown received on 29/12: nothing updated, no fine, no interest that day
//    or later.
TEST_F(TitulosTest, ALateTitleOnFixedDaysReceivedWithItsChargesThenWhatIsShown)
{
    S("DELETE FROM erp_fin.recebimento_titulo WHERE sequencial_titulo_receber = 8");
    Titulo(8, "H", "TIMESTAMP '2026-12-23 00:00:00'", "valor = 2824.10, multa = 2, mora_diaria = 0.93");
    auto pacote = [&](const char *dia) {
        // updated | fine | interest, in cents
        return S(QStringLiteral("SELECT round(erp_fin.pkg_titulo_receber__valor_atualizado(8, TIMESTAMP '%1') * 100) || '|' ||"
                                " round(erp_fin.pkg_titulo_receber__valor_multa(8, TIMESTAMP '%1') * 100) || '|' ||"
                                " round(erp_fin.pkg_titulo_receber__valor_mora(8, TIMESTAMP '%1') * 100)")
                     .arg(dia)).toString();
    };
    EXPECT_EQ(pacote("2026-12-29"), "283168|200|558");
    S("INSERT INTO erp_fin.recebimento_titulo (sequencial_movimento_bancario, sequencial_titulo_receber, valor_bruto,"
      " valor_liquido, acrescimo1, data) VALUES (793, 8, 1000, 1007.58, 7.58, TIMESTAMP '2026-12-29 00:00:00')");
    EXPECT_EQ(pacote("2026-12-29"), "182410|0|0");
    EXPECT_EQ(pacote("2026-12-30"), "182470|0|60");
    S("INSERT INTO erp_fin.recebimento_titulo (sequencial_movimento_bancario, sequencial_titulo_receber, valor_bruto,"
      " valor_liquido, acrescimo1, data) VALUES (794, 8, 1824.10, 1824.10, 0, TIMESTAMP '2026-12-29 00:00:00')");
    for (const char *dia : {"2026-12-29", "2026-12-30", "2027-01-29"}) {
        SCOPED_TRACE(dia);
        EXPECT_EQ(pacote(dia), "0|0|0");
    }
}

// ---- field exits -------------------------------------------------------------------------------

TEST_F(TitulosTest, ACollectionSpeciesOfTypeCOSetsTheBankAndTheValueGivesInterestAndFine)
{
    S("INSERT INTO erp_fin.banco (codigo_banco, nome) VALUES (341, 'Itaú') ON CONFLICT DO NOTHING");
    S("INSERT INTO erp_fin.especie_cobranca VALUES (1, 'Cobrança Itaú', 'CO', 341, 0.033, 2) ON CONFLICT DO NOTHING");
    struct Caso { const char *metodo; double mora, multa; };
    const Caso casos[] = {{"METODO_C", 0.033, 20}, {"METODO_A", 0.33, 2}};
    auto *l = Lista();
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.metodo);
        S(QStringLiteral("UPDATE erp.config_erp SET calculo_mora = '%1', calculo_multa = '%1'").arg(c.metodo));
        Abre(l, -1, "N", "N", "N", 1);
        dialogs.expectModal<TF_Titulo_Receber_Novo_Detalhe>([&](TF_Titulo_Receber_Novo_Detalhe &e) {
            type("DBEdit8", "1");
            focus("DBEdit4");
            TQuery *t = l->Q_Titulo_Receber;
            EXPECT_EQ(t->FieldByName("CODIGO_BANCO")->AsInteger(), 341);
            EXPECT_EQ(t->FieldByName("NOME_BANCO")->AsString(), "Itaú");
            EXPECT_FALSE(e.DBEdit27->isEnabled()) << "the bank follows the species";
            typeText("1000");
            focus("DBEdit1");
            EXPECT_DOUBLE_EQ(t->FieldByName("MORA_DIARIA")->AsFloat(), c.mora);
            EXPECT_DOUBLE_EQ(t->FieldByName("MULTA")->AsFloat(), c.multa);
            EXPECT_FALSE(e.DBEdit6->isEnabled());
            dialogs.expectMessage("Dados alterados. Deseja gravar o registro?", mrNo);
            click("B_Sair");
        });
        l->B_Novo->Click();
    }
}

TEST_F(TitulosTest, AnInactiveClientIsRefusedOnLeavingTheField)
{
    auto *l = Lista();
    Abre(l, -1, "N", "N", "N", 1);
    dialogs.expectModal<TF_Titulo_Receber_Novo_Detalhe>([&](TF_Titulo_Receber_Novo_Detalhe &e) {
        type("DBEdit2", "51");
        dialogs.expectMessage("Atenção! Esse Cliente encontra-se inativado no Sistema.").withType(mtError);
        EXPECT_FALSE(focus("DBEdit3"));
        EXPECT_EQ(focusedName(), "DBEdit2");
        retype("DBEdit2", "50");
        EXPECT_TRUE(focus("DBEdit3"));
        EXPECT_EQ(e.Label_CNPJ->text(), "11222333000181");
        dialogs.expectMessage("Dados alterados. Deseja gravar o registro?", mrNo);
        click("B_Sair");
    });
    l->B_Novo->Click();
}

// A company or local company that does not exist is refused on leaving its field, and the focus
// stays there until a company of the title is typed; a company the user may not see is refused as
// one that does not exist (the list would never show its titles).
TEST_F(TitulosTest, AnUnknownCompanyOrLocalCompanyIsRefusedOnLeavingItsField)
{
    S("INSERT INTO erp_fis.empresa (codigo_empresa, razao_social) VALUES (3, 'Frigorífico Três')");
    S("INSERT INTO erp.empresa_usuario (username, codigo_empresa) VALUES (upper(session_user), 1), (upper(session_user), 2)");
    struct Caso {
        const char *campo, *codigo, *mensagem, *certo;
    } casos[] = {
        {"DBEdit30", "77", "Empresa não permitida ou não cadastrada!", "2"},
        {"DBEdit30", "3", "Empresa não permitida ou não cadastrada!", "1"},
        {"DBEdit11", "77", "Empresa Local não cadastrada!", "3"},  // any company may collect
    };
    auto *l = Lista();
    for (const Caso &c : casos) {
        SCOPED_TRACE(std::string(c.campo) + " " + c.codigo);
        Abre(l, -1, "N", "N", "N", 1);
        dialogs.expectModal<TF_Titulo_Receber_Novo_Detalhe>([&](TF_Titulo_Receber_Novo_Detalhe &) {
            retype(c.campo, c.codigo);
            dialogs.expectMessage(QString::fromUtf8(c.mensagem)).withType(mtError);
            EXPECT_FALSE(focus("DBEdit1"));
            EXPECT_EQ(focusedName(), c.campo);
            retype(c.campo, c.certo);
            EXPECT_TRUE(focus("DBEdit1"));
            dialogs.expectMessage("Dados alterados. Deseja gravar o registro?", mrNo);
            click("B_Sair");
        });
        l->B_Novo->Click();
    }
    EXPECT_EQ(S("SELECT count(*) FROM erp_fin.titulo_receber").toInt(), 0);
}

// A title the list cannot show is not saved: one without a due date, or of a company that does not
// exist or the user may not see (set on the row as a driving screen may set it), is refused with
// its message and nothing is stored; the same title with its due date and company is saved and
// listed.
TEST_F(TitulosTest, ATitleTheListCannotShowIsNotSaved)
{
    struct Caso {
        const char *nome;
        std::function<void(TDataSet *)> prepara;
        const char *mensagem;
        TMsgDlgType tipo;
    };
    const Caso casos[] = {
        {"no due date", [](TDataSet *t) {
             t->FieldByName("DATA_VENCIMENTO_ORIGINAL")->Clear();
             t->FieldByName("DATA_VENCIMENTO")->Clear();
         },
         "Atenção! Informe a data de vencimento! ", mtInformation},
        {"company 77", [](TDataSet *t) { t->FieldByName("CODIGO_EMPRESA")->SetAsInteger(77); },
         "Empresa não permitida ou não cadastrada!", mtError},
        {"no company", [](TDataSet *t) { t->FieldByName("CODIGO_EMPRESA")->Clear(); },
         "Empresa não permitida ou não cadastrada!", mtError},
        {"saved", [](TDataSet *) {}, nullptr, mtCustom},
    };
    auto *l = Lista();
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        Abre(l, -1);
        TQuery *t = l->Q_Titulo_Receber;
        t->Insert();
        t->FieldByName("NUMERO_TITULO")->SetAsString("V-1");
        t->FieldByName("CODIGO_EMPRESA")->SetAsInteger(1);
        t->FieldByName("CODIGO_EMPRESA_LOCAL")->SetAsInteger(1);
        t->FieldByName("CODIGO_CLIENTE")->SetAsInteger(50);
        t->FieldByName("CODIGO_EMPENHO")->SetAsInteger(300);
        t->FieldByName("VALOR")->SetAsFloat(10);
        t->FieldByName("DATA_VENCIMENTO_ORIGINAL")->SetAsDateTime(EncodeDate(2030, 1, 15));
        t->FieldByName("DATA_VENCIMENTO")->SetAsDateTime(EncodeDate(2030, 1, 15));
        c.prepara(t);
        if (c.mensagem) {
            dialogs.expectMessage(QString::fromUtf8(c.mensagem)).withType(c.tipo);
            EXPECT_THROW(t->Post(), EAbort);
            EXPECT_EQ(t->State(), dsInsert) << "the row stays as typed";
            t->Cancel();
            EXPECT_EQ(S("SELECT count(*) FROM erp_fin.titulo_receber").toInt(), 0);
        } else {
            t->Post();
            t->ApplyUpdates();
            t->CommitUpdates();
        }
    }
    Abre(l, 0, "S", "N", "N", 1);
    EXPECT_EQ(Chaves(l->Q_Titulo_Receber).size(), 1) << "the title saved is listed";
}

// ---- instructions, comments, observations --------------------------------------------------------

class InstrucoesTest : public TitulosTest {
protected:
    void SetUp() override
    {
        TitulosTest::SetUp();
        S("DELETE FROM erp_fin.instrucao_titulo");
        S("DELETE FROM erp_fin.instrucao_cobranca");
        S("INSERT INTO erp_fin.instrucao_cobranca VALUES (1, 'Protestar', 1, 'C', 1, 0, NULL, 0),"
          " (2, 'Desconto', 1, 'C', 1, 0, 'T', 1), (4, 'Espécie', 1, 'C', 1, 0, 'I', 1), (5, 'Baixar', 0, 'V', 1, 0, NULL, 0)");
        Titulo(1, "A", "localtimestamp(0) + interval '1 day'");
        S("UPDATE erp_rh.funcionario SET alterar_titulo = 1");
    }
    void Instrucao(qint64 k, int codigo, const QString &criacao, const QString &extra = "NULL")
    {
        S(QStringLiteral("INSERT INTO erp_fin.instrucao_titulo (sequencial_instrucao_receber, sequencial_titulo_receber,"
                         " codigo_instrucao_cobranca, data, data_criacao, complemento, numero_remessa)"
                         " VALUES (%1, 1, %2, %3, %3, 'x', %4)").arg(k).arg(codigo).arg(criacao, extra));
    }
};

TEST_F(InstrucoesTest, AnInstructionAddedIsCommittedAndTheTitleRefreshedWithoutWritingIt)
{
    auto *l = Lista();
    Abre(l, 1);
    dialogs.expectModal<TF_Titulo_Receber_Novo_Detalhe>([&](TF_Titulo_Receber_Novo_Detalhe &e) {
        e.PageControl1->SetActivePage(e.TabSheet5);
        dialogs.expectModal<TF_Titulo_Receber_Novo_Detalhe_Instrucao>([&](TF_Titulo_Receber_Novo_Detalhe_Instrucao &i) {
            EXPECT_FALSE(i.DBEdit_Data->isEnabled()) << "the date of an instruction on a title being edited is locked";
            type("DBEdit_Codigo", "4");
            focus("DBEdit_Complemento");
            typeText("abc");
            dialogs.expectMessage("Instrução que altera a espécie de cobrança do titulo deverá ser cadastrada")
                .withCaption(".:: Atenção ::.");
            click("B_Grava");
            retype("DBEdit_Codigo", "1");
            focus("DBEdit_Complemento");
            retype("DBEdit_Complemento", "5 dias");
            click("B_Grava");
        });
        click("B_AdicionaInstrucao");
        EXPECT_EQ(e.Q_Instrucao->RecordCount(), 1);
        EXPECT_TRUE(e.B_ExcluiInstrucao->isEnabled());
        click("B_Sair");
    });
    l->B_Altera->Click();
    EXPECT_EQ(S("SELECT codigo_instrucao_cobranca || ' ' || complemento FROM erp_fin.instrucao_titulo").toString(), "1 5 dias");
    EXPECT_EQ(Local("SELECT count(*) FROM erp.clausula_in WHERE chave = 43 AND numero = 1").toInt(), 1)
        << "the refresh ran instead of an update of the title";
}

// The remittance that sent an instruction and the return that answered it give their dates: the
// remittance it is tied to (its number, 80, shown beside its date), else the one of its number
// among the title's account's (another account's remittance 77 is not it); an instruction in
// neither has none.
TEST_F(InstrucoesTest, TheInstructionsShowTheDatesOfTheirRemittanceAndReturn)
{
    S("UPDATE erp_fin.titulo_receber SET sequencial_conta_corrente = 601 WHERE sequencial_titulo_receber = 1");
    S("DELETE FROM erp_fin.remessa WHERE sequencial_remessa BETWEEN 9801 AND 9803");
    S("DELETE FROM erp_fin.retorno WHERE sequencial_retorno = 9811");
    S("INSERT INTO erp_fin.remessa (sequencial_remessa, codigo_empresa, data, numero_remessa, sequencial_conta_corrente) VALUES"
      " (9801, 1, TIMESTAMP '2026-03-02 08:00', 77, 601), (9802, 1, TIMESTAMP '2026-03-01 08:00', 77, 602),"
      " (9803, 1, TIMESTAMP '2026-03-05 09:30', 80, 602)");
    S("INSERT INTO erp_fin.retorno (sequencial_retorno, codigo_empresa, data, nome_arquivo) VALUES"
      " (9811, 1, TIMESTAMP '2026-03-04 10:00', 'CB0403.RET')");
    Instrucao(1, 1, "localtimestamp(0) - interval '3 day'", "77");
    Instrucao(2, 5, "localtimestamp(0) - interval '2 day'");
    Instrucao(3, 2, "localtimestamp(0) - interval '1 day'");
    S("UPDATE erp_fin.instrucao_titulo SET sequencial_retorno = 9811 WHERE sequencial_instrucao_receber = 1");
    S("UPDATE erp_fin.instrucao_titulo SET sequencial_remessa = 9803 WHERE sequencial_instrucao_receber = 3");
    auto *l = Lista();
    Abre(l, 1);
    dialogs.expectModal<TF_Titulo_Receber_Novo_Detalhe>([&](TF_Titulo_Receber_Novo_Detalhe &e) {
        e.PageControl1->SetActivePage(e.TabSheet5);
        QStringList linhas;
        for (e.Q_Instrucao->First(); !e.Q_Instrucao->Eof(); e.Q_Instrucao->Next())
            linhas << e.Q_Instrucao->FieldByName("SEQUENCIAL_INSTRUCAO_RECEBER")->AsString() + "|" +
                          e.Q_Instrucao->FieldByName("NUMERO_REMESSA")->AsString() + "|" +
                          e.Q_Instrucao->FieldByName("DATA_REMESSA")->AsString() + "|" +
                          e.Q_Instrucao->FieldByName("DATA_RETORNO")->AsString();
        EXPECT_EQ(linhas, (QStringList{"1|77|02/03/2026 08:00:00|04/03/2026 10:00:00", "2|||", "3|80|05/03/2026 09:30:00|"}));
        click("B_Sair");
    });
    l->B_Altera->Click();
}

TEST_F(InstrucoesTest, DeletingFollowsTheRightsTheRemittanceAndTheOrderOfCreation)
{
    Instrucao(1, 2, "localtimestamp(0) - interval '3 day'");
    Instrucao(2, 2, "localtimestamp(0) - interval '2 day'");
    Instrucao(3, 1, "localtimestamp(0) - interval '1 day'", "77");  // already in a remittance
    auto *l = Lista();
    Abre(l, 1);
    dialogs.expectModal<TF_Titulo_Receber_Novo_Detalhe>([&](TF_Titulo_Receber_Novo_Detalhe &e) {
        EXPECT_FALSE(e.DBEdit7->isEnabled()) << "a discount instruction locks the discount";
        e.PageControl1->SetActivePage(e.TabSheet5);
        e.Q_Instrucao->Locate("SEQUENCIAL_INSTRUCAO_RECEBER", 3);
        EXPECT_FALSE(e.B_ExcluiInstrucao->isEnabled()) << "sent to the bank";
        e.Q_Instrucao->Locate("SEQUENCIAL_INSTRUCAO_RECEBER", 1);
        ASSERT_TRUE(e.B_ExcluiInstrucao->isEnabled());
        S("UPDATE erp_rh.funcionario SET permite_excluir_instrucoes = 0");
        dialogs.expectMessage("Usuário não possui permissão para excluir a Instrução !").withType(mtInformation);
        click("B_ExcluiInstrucao");
        S("UPDATE erp_rh.funcionario SET permite_excluir_instrucoes = 1");
        dialogs.expectMessage("Deseja excluir registro?", mrYes);
        dialogs.expectMessage("Exclusão Não Permitida! As instruções que estão configuradas para atualizar dados do titulo")
            .withType(mtError);
        click("B_ExcluiInstrucao");
        e.Q_Instrucao->Locate("SEQUENCIAL_INSTRUCAO_RECEBER", 2);
        dialogs.expectMessage("Deseja excluir registro?", mrYes);
        click("B_ExcluiInstrucao");
        click("B_Sair");
    });
    l->B_Altera->Click();
    EXPECT_EQ(S("SELECT string_agg(sequencial_instrucao_receber::text, ',' ORDER BY 1) FROM erp_fin.instrucao_titulo").toString(),
              "1,3") << "the newest title-changing instruction went first";
}

TEST_F(TitulosTest, TheInconsistenciesOfATitleShowInTheOrderRecorded)
{
    Titulo(1, "A", "localtimestamp(0) + interval '1 day'");
    Titulo(2, "B", "localtimestamp(0) + interval '1 day'");
    for (const char *m : {"primeira", "segunda", "terceira"})
        TF_Titulo_Receber_Novo::InsereInconsistencia(1, QString::fromLatin1(m));
    auto *l = Lista();
    Abre(l, 0);
    l->Q_Titulo_Receber->Locate("CHAVE", 2);
    l->MostraInconsistencias();  // none: nothing shows
    l->Q_Titulo_Receber->Locate("CHAVE", 1);
    EXPECT_EQ(l->Q_Titulo_Receber->FieldByName("GERADO")->AsString(), "Não");
    dialogs.expectModal<TF_Titulo_Receber_Inconsistencias>([&](TF_Titulo_Receber_Inconsistencias &d) {
        QStringList m;
        for (d.Q_Inconsistencias->First(); !d.Q_Inconsistencias->Eof(); d.Q_Inconsistencias->Next())
            m << d.Q_Inconsistencias->FieldByName("MENSAGEM")->AsString();
        EXPECT_EQ(m, (QStringList{"primeira", "segunda", "terceira"}));
        click("B_Sair");
    });
    l->DBGrid1->OnCellClick(l->DBGrid1->ColumnByFieldName("GERADO"));
    S("DELETE FROM erp_fin.titulo_receb_inconsistencia");
}

// ---- history tabs and boleto buttons -------------------------------------------------------------

TEST_F(TitulosTest, HistoryShowsTheTitlesOwnSettlementUntilASettlementRowExists)
{
    S("DELETE FROM erp_fin.recebimento_fatura");
    S("INSERT INTO erp_fin.bordero (sequencial_bordero, codigo_banco) VALUES (5, 341) ON CONFLICT DO NOTHING");
    Titulo(1, "A", "localtimestamp(0) - interval '1 day'", "data_baixa = localtimestamp(0), valor_recebido = 100");
    Titulo(2, "B", "localtimestamp(0) + interval '1 day'", "sequencial_bordero = 5, id_especie_cobranca = 9");
    S("INSERT INTO erp_fin.especie_cobranca VALUES (9, 'Carteira', 'CA', NULL, 0, 0) ON CONFLICT DO NOTHING");
    auto *l = Lista();
    auto abre = [&](qint64 chave, std::function<void(TF_Titulo_Receber_Novo_Detalhe &)> veja) {
        Abre(l, chave);
        dialogs.expectModal<TF_Titulo_Receber_Novo_Detalhe>([&](TF_Titulo_Receber_Novo_Detalhe &e) {
            veja(e);
            click("B_Sair");
        });
        l->B_Altera->Click();
    };
    abre(1, [](TF_Titulo_Receber_Novo_Detalhe &e) {
        ASSERT_EQ(e.Q_Baixa->RecordCount(), 1);
        EXPECT_EQ(e.Q_Baixa->FieldByName("ESPECIE")->AsString(), "BAI");
        EXPECT_FALSE(e.TabSheet4->TabVisible()) << "never in a bordero";
    });
    S("INSERT INTO erp_fin.recebimento_fatura (id_recebimento_fatura, sequencial_titulo_receber, data, valor, valor_liquido)"
      " VALUES (1, 1, localtimestamp(0), 100, 100)");
    abre(1, [](TF_Titulo_Receber_Novo_Detalhe &e) {
        ASSERT_EQ(e.Q_Baixa->RecordCount(), 1);
        EXPECT_EQ(e.Q_Baixa->FieldByName("ESPECIE")->AsString(), "FAT");
    });
    // Receipts through a bank movement and by post-dated cheque belong to the history and the summary too.
    S("INSERT INTO erp_fin.conta_corrente (sequencial_conta_corrente, numero_conta, codigo_banco, codigo_agencia)"
      " VALUES (771, '12.345-6', 341, '0123') ON CONFLICT DO NOTHING");
    S("INSERT INTO erp_fin.movimento_bancario (sequencial_movimento_bancario, sequencial_conta_corrente,"
      " codigo_especie_movimento, documento, valor, data) VALUES (771, 771, 'DEP', '5501', 30, localtimestamp(0))");
    S("INSERT INTO erp_fin.recebimento_titulo (sequencial_movimento_bancario, sequencial_titulo_receber, valor_bruto,"
      " valor_liquido, acrescimo1, acrescimo2, data) VALUES (771, 1, 30, 33, 1, 2, localtimestamp(0) + interval '1 day')");
    S("INSERT INTO erp_fin.cheque_pre (sequencial_cheque_pre, codigo_banco, codigo_agencia, numero_conta, numero_cheque,"
      " valor) VALUES (772, '237', '0456', '99-1', '000123', 20)");
    S("INSERT INTO erp_fin.recebimento_titulo_cheque (id_recebimento_titulo_cheque, sequencial_titulo_receber,"
      " valor_bruto, valor_liquido, desconto1, data) VALUES (772, 1, 20, 19, 1, localtimestamp(0) + interval '2 day')");
    S("INSERT INTO erp_fin.link_recebimento_cheque VALUES (772, 772, 772)");
    abre(1, [](TF_Titulo_Receber_Novo_Detalhe &e) {
        ASSERT_EQ(e.Q_Baixa->RecordCount(), 3);
        QStringList linhas;
        for (e.Q_Baixa->First(); !e.Q_Baixa->Eof(); e.Q_Baixa->Next())
            linhas << QStringLiteral("%1 %2 %3/%4/%5 %6+%7-%8=%9")
                          .arg(e.Q_Baixa->FieldByName("ESPECIE")->AsString(), e.Q_Baixa->FieldByName("DOCUMENTO")->AsString(),
                               e.Q_Baixa->FieldByName("BANCO")->AsString(), e.Q_Baixa->FieldByName("AGENCIA")->AsString(),
                               e.Q_Baixa->FieldByName("CONTA")->AsString(), e.Q_Baixa->FieldByName("VALOR")->AsString(),
                               e.Q_Baixa->FieldByName("ACRESCIMOS")->AsString(), e.Q_Baixa->FieldByName("DESCONTOS")->AsString(),
                               e.Q_Baixa->FieldByName("VALOR_LIQUIDO")->AsString());
        EXPECT_EQ(linhas, (QStringList{"FAT A 0/0/0 100+0-0=100", "DEP 5501 341/123/123456 30+3-0=33",
                                       "PRE 000123 237/456/991 20+0-1=19"}));
        EXPECT_EQ(e.Q_Resumo->FieldByName("VALOR_LIQUIDO_N")->AsFloat(), 152.0);
    });
    S("DELETE FROM erp_fin.link_recebimento_cheque WHERE id_link_recebimento_cheque = 772");
    S("DELETE FROM erp_fin.recebimento_titulo_cheque WHERE id_recebimento_titulo_cheque = 772");
    S("DELETE FROM erp_fin.cheque_pre WHERE sequencial_cheque_pre = 772");
    S("DELETE FROM erp_fin.recebimento_titulo WHERE sequencial_movimento_bancario = 771");
    S("DELETE FROM erp_fin.movimento_bancario WHERE sequencial_movimento_bancario = 771");
    abre(2, [&](TF_Titulo_Receber_Novo_Detalhe &e) {
        EXPECT_TRUE(e.TabSheet4->TabVisible()) << "negotiated in bordero 5";
        e.PageControl1->SetActivePage(e.TabBoleto);
        EXPECT_TRUE(e.B_Visualiza->isEnabled()) << "a species and no invoice under METODO_A";
    });
    // Species "CA", origin Diversos, tied to an outgoing invoice: every boleto button is off.
    S("UPDATE erp_fin.titulo_receber SET sequencial_nota_saida = 77 WHERE sequencial_titulo_receber = 2");
    abre(2, [&](TF_Titulo_Receber_Novo_Detalhe &e) {
        e.PageControl1->SetActivePage(e.TabBoleto);
        for (TSpeedButton *b : {e.B_Visualiza, e.B_Envia, e.B_Atualizar, e.B_Substituir, e.B_Complementar})
            EXPECT_FALSE(b->isEnabled()) << b->objectName().toStdString();
    });
    S("DELETE FROM erp_fin.relacionamento_titulo_receber");
}

// The history tabs read what happened to the title: a settlement still waiting for the approval
// workflow, the conversion that turned it into two titles (and moved its commission there), its
// agent's commission, its cancelled settlements; every history column has its caption.
TEST_F(TitulosTest, HistoryTabsShowWorkflowSettlementsConversionsCommissionsAndCancellations)
{
    for (const char *t : {"erp_ger.recebimento_fatura_wf", "erp_fin.item_conversao_receber", "erp_fin.conta_corrente_agente",
                          "erp_fin.historico_cancelamento_liquida", "erp_fin.representante", "erp_fin.especie_comissao"})
        S(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
    S("INSERT INTO erp_fin.tipo_baixa (codigo_tipo_baixa, descricao, tipo, receber, gerar_estorno_comissao)"
      " VALUES (812, 'Conversão', 'V', 1, 2) ON CONFLICT (codigo_tipo_baixa) DO UPDATE SET gerar_estorno_comissao = 2");
    Titulo(1, "A", "localtimestamp(0) - interval '1 day'", "data_baixa = localtimestamp(0), codigo_tipo_baixa = 812");
    Titulo(3, "A-1", "localtimestamp(0) + interval '30 day'", "valor = 60");
    Titulo(4, "A-2", "localtimestamp(0) + interval '60 day'", "valor = 40");
    S("INSERT INTO erp_fin.item_conversao_receber (sequencial_item_conversao, sequencial_conversao, sequencial_titulo_origem,"
      " sequencial_titulo_destino, valor) VALUES (1, 900, 1, NULL, 100), (2, 900, NULL, 3, 60), (3, 900, NULL, 4, 40)");
    S("INSERT INTO erp_ger.recebimento_fatura_wf (id_recebimento_fatura_wf, sequencial_titulo_receber, data, valor,"
      " valor_liquido, numero_fatura, situacao) VALUES (1, 1, localtimestamp(0), 50, 50, 'F-77', 'P'),"
      " (2, 1, localtimestamp(0), 20, 20, 'F-78', 'A')");
    S("INSERT INTO erp_fin.relacionamento_titulo_receber (sequencial_titulo_receber, sequencial_pedido) VALUES (1, 7001)");
    S("INSERT INTO erp_fin.representante (codigo_representante, razao_social) VALUES (20, 'Agente Vinte')");
    S("INSERT INTO erp_fin.especie_comissao VALUES (3, 'Venda')");
    S("INSERT INTO erp_fin.conta_corrente_agente (id_conta_corrente_agente, codigo_representante, id_especie_comissao,"
      " sequencial_pedido, data_criacao, operacao, documento, valor_base, aliquota_comissao, valor)"
      " VALUES (55, 20, 3, 7001, localtimestamp(0), 'C', 'PED 7001', 100, 3, 3), (56, 20, 3, 7002, localtimestamp(0), 'C',"
      " 'PED 7002', 80, 3, 2.4)");
    S("INSERT INTO erp_fin.historico_cancelamento_liquida (id_historico_cancelamento_liquida, tipo, id_documento, data, valor,"
      " usuario, data_criacao) VALUES (1, 'R', 1, localtimestamp(0) - interval '3 day', 100, 'ANA', localtimestamp(0)),"
      " (2, 'P', 1, localtimestamp(0), 999, 'BETO', localtimestamp(0))");
    auto *l = Lista();
    Abre(l, 1);
    dialogs.expectModal<TF_Titulo_Receber_Novo_Detalhe>([&](TF_Titulo_Receber_Novo_Detalhe &e) {
        // the pending workflow settlement beside the title's own settlement (no settlement row yet);
        // the approved workflow row is already a settlement of its own table
        QStringList baixas;
        for (e.Q_Baixa->First(); !e.Q_Baixa->Eof(); e.Q_Baixa->Next())
            baixas << e.Q_Baixa->FieldByName("ESPECIE")->AsString() + " " + e.Q_Baixa->FieldByName("NUMERO_FATURA")->AsString()
                          + " " + e.Q_Baixa->FieldByName("SITUACAO")->AsString() + " " + e.Q_Baixa->FieldByName("CIFRA")->AsString();
        baixas.sort();
        EXPECT_EQ(baixas, (QStringList{QString::fromUtf8("BAI  Aprovação R$"), QString::fromUtf8("FAT F-77 Aguardando Aprovação R$")}));
        QStringList titulos;
        for (int c = 0; c < e.Grid_Baixa->ColumnCount(); ++c)
            titulos << e.Grid_Baixa->Columns(c)->Title();
        EXPECT_EQ(titulos, (QStringList{"Recebimento", "Crédito Conta", "Tipo Baixa", "Descrição", "Espécie", "Documento",
                                        "Banco", "Agência", "Conta", "Situação", "Código Transação", "Moeda", "Valor",
                                        "Acréscimos", "Descontos", "Valor Líquido", "Cotação", "Usuário", "Data Criação",
                                        "Comprov. Retenção", "Data Pagto", "Fatura", "Observação"}));

        e.PageControl1->SetActivePage(e.TabConversao);
        e.PageControl1Change(e.PageControl1);
        EXPECT_EQ(Local("SELECT string_agg(numero::text, ',') FROM erp.clausula_in WHERE chave = 50").toString(), "900");
        ASSERT_EQ(e.Q_Origem->RecordCount(), 1);
        EXPECT_EQ(e.Q_Origem->FieldByName("NUMERO_TITULO")->AsString(), "A");
        QStringList destinos;
        for (e.Q_Destino->First(); !e.Q_Destino->Eof(); e.Q_Destino->Next())
            destinos << e.Q_Destino->FieldByName("NUMERO_TITULO")->AsString() + "=" + e.Q_Destino->FieldByName("VALOR")->DisplayText();
        EXPECT_EQ(destinos, (QStringList{"A-1=60,00", "A-2=40,00"}));

        e.PageControl1->SetActivePage(e.TabSheet8);
        e.PageControl1Change(e.PageControl1);
        ASSERT_EQ(e.Q_Comissao->RecordCount(), 1) << "the entry of the title's own order only";
        EXPECT_EQ(e.Q_Comissao->FieldByName("NOME_REPRESENTANTE")->AsString(), "Agente Vinte");
        EXPECT_EQ(e.Q_Comissao->FieldByName("VALOR_COMISSAO")->DisplayText(), "3,00");
        EXPECT_TRUE(e.Panel_ComissaoTransferida->Visible());
        EXPECT_EQ(e.Label_ComissaoTransferida->Caption(), "A-1, chave 3\rA-2, chave 4\r");
        e.PageControl1->SetActivePage(e.TabSheet9);
        e.PageControl1Change(e.PageControl1);
        EXPECT_FALSE(e.Panel_ComissaoTransferida->Visible()) << "collapsed on every tab change";

        ASSERT_EQ(e.Q_HistCancelamentoBaixa->RecordCount(), 1) << "the receivable's cancellation, not the payable's";
        EXPECT_EQ(e.Q_HistCancelamentoBaixa->FieldByName("USUARIO")->AsString(), "ANA");
        EXPECT_EQ(e.Q_HistCancelamentoBaixa->FieldByName("VALOR")->DisplayText(), "100,00");
        EXPECT_EQ(e.Q_HistCancelamentoBaixa->FieldByName("TITULO")->AsString(), "A");
        click("B_Sair");
    });
    l->B_Altera->Click();
    // a destination title lists the same conversion; its commission moved nowhere
    Abre(l, 3);
    dialogs.expectModal<TF_Titulo_Receber_Novo_Detalhe>([&](TF_Titulo_Receber_Novo_Detalhe &e) {
        e.PageControl1->SetActivePage(e.TabConversao);
        e.PageControl1Change(e.PageControl1);
        EXPECT_EQ(e.Q_Origem->RecordCount(), 1);
        EXPECT_EQ(e.Q_Destino->RecordCount(), 2);
        e.PageControl1->SetActivePage(e.TabSheet8);
        e.PageControl1Change(e.PageControl1);
        EXPECT_FALSE(e.Panel_ComissaoTransferida->Visible());
        EXPECT_TRUE(e.Q_Comissao->IsEmpty());
        click("B_Sair");
    });
    l->B_Altera->Click();
    S("DELETE FROM erp_fin.relacionamento_titulo_receber");
    S("DELETE FROM erp_ger.recebimento_fatura_wf");
}

// The summary by currency: bank receipts in the foreign currency of the configuration count in
// its column, everything else in the national one.
TEST_F(TitulosTest, SummaryCountsEachReceiptInItsCurrency)
{
    S("INSERT INTO erp_fin.indice (codigo_indice, descricao, cifra) VALUES (2, 'Dólar', 'US$') ON CONFLICT DO NOTHING");
    S("UPDATE erp.config_erp SET moeda_estrangeira1 = 2");
    S("DELETE FROM erp_ger.recebimento_fatura_wf");
    Titulo(1, "A", "localtimestamp(0) + interval '1 day'");
    S("INSERT INTO erp_fin.recebimento_fatura (id_recebimento_fatura, sequencial_titulo_receber, data, valor, valor_liquido)"
      " VALUES (1, 1, localtimestamp(0), 40, 40)");
    S("INSERT INTO erp_fin.recebimento_titulo (sequencial_movimento_bancario, sequencial_titulo_receber, valor_bruto,"
      " valor_liquido, data, moeda_recebimento) VALUES (881, 1, 10, 10, localtimestamp(0), 2), (882, 1, 25, 25, localtimestamp(0), NULL)");
    auto *l = Lista();
    Abre(l, 1);
    dialogs.expectModal<TF_Titulo_Receber_Novo_Detalhe>([&](TF_Titulo_Receber_Novo_Detalhe &e) {
        // 40 + 25 national, 10 received in dollars
        EXPECT_EQ(e.Q_Resumo->FieldByName("VALOR_LIQUIDO_N")->DisplayText(), "65,00");
        EXPECT_EQ(e.Q_Resumo->FieldByName("VALOR_LIQUIDO_E1")->DisplayText(), "10,00");
        EXPECT_EQ(e.Q_Resumo->FieldByName("VALOR_LIQUIDO_E2")->DisplayText(), "0,00");
        QStringList moedas;
        for (e.Q_Baixa->First(); !e.Q_Baixa->Eof(); e.Q_Baixa->Next())
            moedas << e.Q_Baixa->FieldByName("VALOR_LIQUIDO")->DisplayText() + " " + e.Q_Baixa->FieldByName("CIFRA")->AsString();
        moedas.sort();
        EXPECT_EQ(moedas, (QStringList{"10,00 US$", "25,00 R$", "40,00 R$"}));
        click("B_Sair");
    });
    l->B_Altera->Click();
    S("DELETE FROM erp_fin.recebimento_titulo");
    S("UPDATE erp.config_erp SET moeda_estrangeira1 = NULL");
}

// "Código Transação" of the history: a bank receipt shows the latest transaction posted for the
// title under its settlement type's kind, a cheque receipt the transaction posted for that cheque
// settlement; a direct settlement and a receipt with nothing posted show none.
TEST_F(TitulosTest, HistoryShowsTheTransactionEachSettlementWasPostedUnder)
{
    for (const char *t : {"erp_fin.transacao_baixas_efetuadas", "erp_fin.transacao_tipo_baixa", "erp_fin.recebimento_titulo",
                          "erp_fin.link_recebimento_cheque", "erp_fin.recebimento_titulo_cheque", "erp_ger.recebimento_fatura_wf"})
        S(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
    S("INSERT INTO erp_fin.tipo_baixa (codigo_tipo_baixa, descricao, tipo, receber) VALUES (831, 'Banco', 'B', 1),"
      " (832, 'Cheque', 'C', 1), (833, 'Dinheiro', 'D', 1) ON CONFLICT (codigo_tipo_baixa) DO NOTHING");
    Titulo(1, "A", "localtimestamp(0) + interval '1 day'", "valor = 200");
    Titulo(2, "B", "localtimestamp(0) + interval '1 day'");
    S("INSERT INTO erp_fin.recebimento_fatura (id_recebimento_fatura, sequencial_titulo_receber, codigo_tipo_baixa, data,"
      " valor, valor_liquido) VALUES (11, 1, 833, localtimestamp(0) - interval '3 day', 10, 10)");
    S("INSERT INTO erp_fin.recebimento_titulo (sequencial_movimento_bancario, sequencial_titulo_receber, codigo_tipo_baixa,"
      " valor_bruto, valor_liquido, data) VALUES (861, 1, 831, 30, 30, localtimestamp(0) - interval '2 day')");
    S("INSERT INTO erp_fin.cheque_pre (sequencial_cheque_pre, codigo_banco, codigo_agencia, numero_conta, numero_cheque,"
      " valor) VALUES (862, '237', '0456', '99-1', '000124', 20) ON CONFLICT DO NOTHING");
    S("INSERT INTO erp_fin.recebimento_titulo_cheque (id_recebimento_titulo_cheque, sequencial_titulo_receber,"
      " codigo_tipo_baixa, valor_bruto, valor_liquido, data) VALUES (862, 1, 832, 20, 20, localtimestamp(0) - interval '1 day'),"
      " (863, 1, 832, 5, 5, localtimestamp(0))");
    S("INSERT INTO erp_fin.link_recebimento_cheque VALUES (862, 862, 862), (863, 863, 862)");
    S("INSERT INTO erp_fin.transacao_tipo_baixa (id_transacao_tipo_baixa, tipo, codigo_transacao) VALUES"
      " (1, 'B', 'TRB-0100'), (2, 'B', 'TRB-0200'), (3, 'C', 'TRC-0300')");
    // bank kind: an earlier and a later posting for title 1 (the later counts), one for title 2;
    // the cheque posting belongs to cheque settlement 862 only
    S("INSERT INTO erp_fin.transacao_baixas_efetuadas (id_transacao_baixa_efetuada, sequencial_titulo_receber,"
      " id_transacao_tipo_baixa, id_recebimento_titulo_cheque, data_criacao) VALUES"
      " (1, 1, 1, NULL, localtimestamp(0) - interval '2 day'), (2, 1, 2, NULL, localtimestamp(0) - interval '1 day'),"
      " (3, 2, 1, NULL, localtimestamp(0)), (4, 1, 3, 862, localtimestamp(0) - interval '1 day')");
    auto *l = Lista();
    Abre(l, 1);
    dialogs.expectModal<TF_Titulo_Receber_Novo_Detalhe>([&](TF_Titulo_Receber_Novo_Detalhe &e) {
        QStringList linhas;
        for (e.Q_Baixa->First(); !e.Q_Baixa->Eof(); e.Q_Baixa->Next())
            linhas << e.Q_Baixa->FieldByName("ESPECIE")->AsString() + " " + e.Q_Baixa->FieldByName("VALOR_LIQUIDO")->AsString()
                          + " [" + e.Q_Baixa->FieldByName("ID_TRANSACAO_LIQUIDACAO")->AsString() + "]";
        EXPECT_EQ(linhas, (QStringList{"FAT 10 []", " 30 [TRB-0200]", "PRE 20 [TRC-0300]", "PRE 5 []"}));
        click("B_Sair");
    });
    l->B_Altera->Click();
    for (const char *t : {"erp_fin.transacao_baixas_efetuadas", "erp_fin.transacao_tipo_baixa", "erp_fin.link_recebimento_cheque",
                          "erp_fin.recebimento_titulo_cheque", "erp_fin.recebimento_titulo"})
        S(QStringLiteral("DELETE FROM %1").arg(QLatin1String(t)));
    S("DELETE FROM erp_fin.cheque_pre WHERE sequencial_cheque_pre = 862");
}

// A foreign title shows today's quotation until it is fully settled; then the summary shows 0 in
// its place, while the title's row keeps its value and leaving asks nothing.
TEST_F(TitulosTest, AFullySettledForeignTitleShowsTodaysQuotationAsZero)
{
    S("INSERT INTO erp_fin.indice (codigo_indice, descricao, cifra) VALUES (2, 'Dólar', 'US$') ON CONFLICT DO NOTHING");
    S("DELETE FROM erp_fin.cotacao_indice");
    S("INSERT INTO erp_fin.cotacao_indice VALUES (2, date_trunc('day', localtimestamp(0)) - interval '10 day', 5.1234)");
    S("DELETE FROM erp_fin.recebimento_titulo; DELETE FROM erp_ger.recebimento_fatura_wf");
    Titulo(1, "US-1", "localtimestamp(0) + interval '10 day'", "codigo_indice = 2");
    struct Caso {
        const char *nome;
        const char *recebido;  // amount of the direct settlement of the title's 100; nullptr: none
        bool zerada;
    };
    const Caso casos[] = {
        {"nothing received", nullptr, false},
        {"half received", "50", false},
        {"fully received", "100", true},
    };
    auto *l = Lista();
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        S("DELETE FROM erp_fin.recebimento_fatura");
        if (c.recebido)
            S(QStringLiteral("INSERT INTO erp_fin.recebimento_fatura (id_recebimento_fatura, sequencial_titulo_receber, data, valor,"
                             " valor_liquido) VALUES (21, 1, localtimestamp(0) - interval '1 day', %1, %1)")
                  .arg(QLatin1String(c.recebido)));
        Abre(l, 1);
        dialogs.expectModal<TF_Titulo_Receber_Novo_Detalhe>([&](TF_Titulo_Receber_Novo_Detalhe &e) {
            EXPECT_EQ(e.Label_CotacaoZerada->isVisible(), c.zerada);
            EXPECT_EQ(e.DBText_CotacaoHoje->isVisible(), !c.zerada);
            if (c.zerada)
                EXPECT_EQ(e.Label_CotacaoZerada->Caption(), "0,0000");
            else
                EXPECT_EQ(e.DBText_CotacaoHoje->text(), "5,1234");  // what the data label shows
            // the row itself keeps today's quotation and is not changed by the display
            EXPECT_DOUBLE_EQ(e.Lista->Q_Titulo_Receber->FieldByName("COTACAO_HOJE")->AsFloat(), 5.1234);
            EXPECT_FALSE(e.Lista->Q_Titulo_Receber->Modified());
            // a tab change applies the same rule
            e.PageControl1->SetActivePage(e.TabSheet2);
            e.PageControl1Change(e.PageControl1);
            // the summary's own setting: its tab is not the one showing now
            EXPECT_EQ(e.Label_CotacaoZerada->Visible(), c.zerada);
            EXPECT_EQ(e.DBText_CotacaoHoje->Visible(), !c.zerada);
            click("B_Sair");
        });
        l->B_Altera->Click();
    }
    S("DELETE FROM erp_fin.recebimento_fatura; DELETE FROM erp_fin.cotacao_indice");
}

TEST_F(TitulosTest, BoletoButtonsSayWhenTheBoletoModuleIsMissing)
{
    Titulo(1, "A", "localtimestamp(0) + interval '1 day'", "id_especie_cobranca = 1");
    auto *l = Lista();
    Abre(l, 1);
    dialogs.expectModal<TF_Titulo_Receber_Novo_Detalhe>([&](TF_Titulo_Receber_Novo_Detalhe &e) {
        e.PageControl1->SetActivePage(e.TabBoleto);
        dialogs.expectMessage("A emissão de boletos não está disponível nesta instalação").withType(mtWarning);
        click("B_Visualiza");
        click("B_Sair");
    });
    l->B_Altera->Click();
    dialogs.expectMessage("Nenhum título foi selecionado.").withType(mtWarning);
    l->B_Boleto->Click();
}

TEST_F(TitulosTest, CommentsChangeOnlyByTheirAuthorAndDeleteAsTheSalesParametersAllow)
{
    S("DELETE FROM erp_fin.comentario_titulo_receber");
    S("DELETE FROM erp_ven.parametros_usuario_cobranca");
    S("INSERT INTO erp_ven.parametros (codigo_empresa) VALUES (1) ON CONFLICT DO NOTHING");
    S("UPDATE erp_ven.parametros SET bo_permite_usuario_excluir = 1, bo_permite_outros_excluir = 0");
    Titulo(1, "A", "localtimestamp(0) + interval '1 day'");
    S("INSERT INTO erp_fin.comentario_titulo_receber (id_comentario_titulo_receber, sequencial_titulo_receber, comentario,"
      " data_ocorrencia, usuario) VALUES (9999, 1, 'de outro', localtimestamp(0) - interval '1 day', 'OUTRO')");
    auto *l = Lista();
    Abre(l, 1);
    dialogs.expectModal<TF_Titulo_Receber_Novo_Detalhe>([&](TF_Titulo_Receber_Novo_Detalhe &e) {
        e.PageControl1->SetActivePage(e.TabSheet6);
        ASSERT_EQ(e.Q_Comentario->RecordCount(), 1);
        dialogs.expectMessage("Não foi possível alterar o comentário. Apenas o usuário de criação poderá altera-lo!")
            .withCaption("Mensagem do Sistema");
        click("B_ModificaComentario");
        dialogs.expectMessage("Não foi possível excluir o comentário. Por favor, verifique os parametros de \"Crédito e Cobrança\"")
            .withCaption("Mensagem do Sistema");
        click("B_ExcluiComentario");
        dialogs.expectModal<TF_Acompanhamento_Titulo_Receber>([&](TF_Acompanhamento_Titulo_Receber &a) {
            EXPECT_FALSE(a.CB_ProximoAcompanhamento->Checked());
            EXPECT_FALSE(a.DBDateEdit1->isEnabled()) << "no next date: locked";
            type("DBRichEdit1", "Cliente promete pagar sexta.");
            click("B_Grava");
        });
        click("B_AdicionaComentario");
        e.Q_Comentario->First();  // the newest first: our own
        EXPECT_EQ(e.Q_Comentario->FieldByName("COMENTARIO")->AsString(), "Cliente promete pagar sexta.");
        dialogs.expectMessage("Deseja excluir registro?", mrYes);
        click("B_ExcluiComentario");
        click("B_Sair");
    });
    l->B_Altera->Click();
    EXPECT_EQ(S("SELECT string_agg(comentario, ',') FROM erp_fin.comentario_titulo_receber").toString(), "de outro");
}

TEST_F(TitulosTest, InstalmentsFromTheEditorShowTheLastOneAndTheListSearchesForThemOnClose)
{
    auto *l = Lista();
    showAndActivate(l);
    dialogs.expectModal<TF_Titulo_Receber_Novo_Detalhe>([&](TF_Titulo_Receber_Novo_Detalhe &e) {
        type("DBEdit1", "500-1");
        type("DBEdit3", "300");
        type("DBEdit4", "80");
        type("DBDateEdit_VencimentoOriginal", "15/01/2030");
        focus("DBEdit4");
        dialogs.expectModal<TF_GerarParcelasContasReceber>([&](TF_GerarParcelasContasReceber &p) {
            EXPECT_EQ(p.E_Data->Text(), "15/01/2030");
            EXPECT_EQ(p.E_Valor->Text(), "80,00");
            EXPECT_EQ(p.RG_Prazo->ItemIndex(), 1);
            EXPECT_FALSE(p.L_ValorContrato->isVisible());
            retype("E_Parcelas", "2");
            dialogs.expectMessage("Confirma a criação das parcelas?", mrYes);
            dialogs.expectMessage("Parcelas geradas com sucesso !");
            click("B_OK");
            click("B_Sair");
        });
        click("b_parcela");
        EXPECT_EQ(e.gerou_parcela, 1);
        EXPECT_EQ(l->Q_Titulo_Receber->State(), dsEdit);
        EXPECT_EQ(l->Q_Titulo_Receber->FieldByName("NUMERO_TITULO")->AsString(), "5003") << "the last instalment";
        e.numero = "500";
        click("B_Sair");
    });
    l->B_Novo->Click();
    processEvents();
    EXPECT_EQ(S("SELECT count(*) FROM erp_fin.titulo_receber").toInt(), 3);
    EXPECT_EQ(l->E_Conteudo->Text(), "500");
    EXPECT_EQ(l->CB_Operador->Text(), "Contendo");
    EXPECT_EQ(Chaves(l->Q_Titulo_Receber).size(), 3) << "the list searched again for the number";
}

TEST_F(TitulosTest, AnObservationRowWithoutDayOrValueDisappears)
{
    S("UPDATE erp.config_erp SET codigo_cooperativa = 1");
    Titulo(1, "A", "localtimestamp(0) + interval '1 day'");
    auto *l = Lista();
    Abre(l, 1);
    dialogs.expectModal<TF_Titulo_Receber_Novo_Detalhe>([&](TF_Titulo_Receber_Novo_Detalhe &e) {
        EXPECT_TRUE(e.TabSheet3->TabVisible());
        e.PageControl1->SetActivePage(e.TabSheet3);
        click("B_AdicionaObservacao");
        e.Q_Observacao->FieldByName("DIA")->SetAsString("10");
        e.Q_Observacao->FieldByName("VALOR")->SetAsFloat(12.5);
        e.Q_Observacao->Post();
        click("B_AdicionaObservacao");
        e.Q_Observacao->FieldByName("DIA")->SetAsString("11");
        e.Q_Observacao->Post();  // no value: gone
        EXPECT_EQ(e.Q_Observacao->RecordCount(), 1);
        click("B_Grava");
    });
    l->B_Altera->Click();
    S("UPDATE erp.config_erp SET codigo_cooperativa = NULL");
    EXPECT_EQ(S("SELECT string_agg(observacao1 || '=' || observacao4, ',') FROM erp_fin.titulo_receber_observacao").toString(),
              "10=12.5");
}

TEST_F(TitulosTest, TheListReportTotalsTheListedTitles)
{
    Titulo(1, "A", "localtimestamp(0) + interval '1 day'", "valor = 1234.5");
    Titulo(2, "B", "localtimestamp(0) + interval '2 day'", "valor = 0.75");
    auto *l = Lista();
    showAndActivate(l);
    TF_Rel_Titulos_Receber r(nullptr);
    r.Monta(l->Q_Titulo_Receber, true, false, false, "FULANO", "<Todas>");
    EXPECT_EQ(r.QRL_TotalValor->Caption, "1.235,25");
    EXPECT_EQ(r.QRL_Abertos->Caption, "[X] Abertos");
    EXPECT_EQ(r.QRL_Liquidados->Caption, "[ ] Liquidados");
    QTemporaryDir dir;
    r.ExportToPDF(dir.filePath("lista.pdf"));
    EXPECT_GT(QFileInfo(dir.filePath("lista.pdf")).size(), 1000);
    dialogs.expectModal<TF_Preview>(mrCancel);
    l->B_Print->Click();
}

TEST_F(InstrucoesTest, TheComplementFollowsTheInstructionTypeAndLongObservationsScroll)
{
    S("UPDATE erp_fin.instrucao_cobranca SET tipo_complemento = 'D' WHERE codigo_instrucao_cobranca = 1");
    Instrucao(1, 1, "localtimestamp(0) - interval '1 day'");
    S("UPDATE erp_fin.instrucao_titulo SET observacao = repeat('x', 501)");
    auto *l = Lista();
    Abre(l, 1);
    dialogs.expectModal<TF_Titulo_Receber_Novo_Detalhe>([&](TF_Titulo_Receber_Novo_Detalhe &e) {
        e.PageControl1->SetActivePage(e.TabSheet5);
        dialogs.expectModal<TF_Titulo_Receber_Novo_Detalhe_Instrucao>([&](TF_Titulo_Receber_Novo_Detalhe_Instrucao &i) {
            type("DBEdit_Codigo", "5");
            focus("DBEdit_Complemento");
            EXPECT_EQ(e.Q_Instrucao->FieldByName("COMPLEMENTO")->AsString(), ".") << "type V: '.'";
            EXPECT_FALSE(i.DBEdit_Complemento->isEnabled());
            retype("DBEdit_Codigo", "1");
            focus("DBMemo_Observacao");
            EXPECT_EQ(i.DBEdit_Complemento->inputMask(), "99/99/0000") << "type D asks for a date";
            retype("DBEdit_Codigo", "99");
            dialogs.expectMessage("A instrução de cobrança informada não é válida.").withType(mtError);
            EXPECT_FALSE(focus("DBMemo_Observacao"));
            retype("DBEdit_Codigo", "");
            dialogs.expectMessage("Dados alterados. Deseja gravar o registro?", mrNo);
            click("B_Sair");
        });
        click("B_AdicionaInstrucao");
        e.Q_Instrucao->Locate("SEQUENCIAL_INSTRUCAO_RECEBER", 1);
        dialogs.expectModal<TF_Titulo_Receber_Novo_Observacao_Instrucao>([&](TF_Titulo_Receber_Novo_Observacao_Instrucao &v) {
            EXPECT_EQ(v.DBMemo1->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn) << "501 characters";
            EXPECT_TRUE(v.DBMemo1->ReadOnly());
            click("B_OK");
        });
        doubleClick("Grid_Instrucao");
        click("B_Sair");
    });
    l->B_Altera->Click();
}

TEST_F(TitulosTest, ABillingTitlesValueIsEditableOnlyWhileTheInvoiceScreenIsOpenAndTheCollectionDetailOnlyLooks)
{
    Titulo(1, "A", "localtimestamp(0) + interval '1 day'", "origem = 'F', manual = 0");
    auto *l = Lista();
    Abre(l, 1);
    bool notaAberta = true;
    receivables::Contexto().faturamentoNotaSaidaAberto = [&] { return notaAberta; };
    dialogs.expectModal<TF_Titulo_Receber_Novo_Detalhe>([&](TF_Titulo_Receber_Novo_Detalhe &e) {
        EXPECT_FALSE(e.DBEdit4->ReadOnly()) << "the manual invoice detail is open";
        EXPECT_TRUE(e.DBEdit2->ReadOnly());
        click("B_Sair");
    });
    l->B_Altera->Click();
    receivables::Contexto().faturamentoNotaSaidaAberto = nullptr;

    // The collection parameters open a title to look at its boleto details only.
    l->consulta = l->ConsultaParametrosCobranca = true;
    dialogs.expectModal<TF_Titulo_Receber_Novo_Detalhe>([&](TF_Titulo_Receber_Novo_Detalhe &e) {
        for (QWidget *w : std::initializer_list<QWidget *>{e.DBEdit1, e.DBEdit4, e.DBEdit11, e.SB_Local, e.B_Envia,
                                                           e.B_Atualizar, e.B_Substituir, e.B_Complementar})
            EXPECT_FALSE(w->isEnabled()) << w->objectName().toStdString();
        EXPECT_TRUE(e.B_Sair->isEnabled());
        EXPECT_FALSE(e.B_ExcluiInstrucao->isEnabled());
        click("B_Sair");
    });
    l->B_Altera->Click();
}

TEST_F(TitulosTest, TheBoletoActionRecordsWhyATitleGetsNoBoleto)
{
    S("INSERT INTO erp_fin.especie_cobranca VALUES (1, 'Cobrança Itaú', 'CO', 341, 0.033, 2) ON CONFLICT DO NOTHING");
    S("INSERT INTO erp_fin.especie_cobranca VALUES (9, 'Carteira', 'CA', NULL, 0, 0) ON CONFLICT DO NOTHING");
    S("DELETE FROM erp_fin.titulo_receber_boleto");
    Titulo(1, "A", "localtimestamp(0) + interval '1 day'", "id_especie_cobranca = 9");
    Titulo(2, "B", "localtimestamp(0) + interval '2 day'", "id_especie_cobranca = 1, data_baixa = localtimestamp(0)");
    Titulo(3, "C", "localtimestamp(0) + interval '3 day'", "id_especie_cobranca = 1");
    S("INSERT INTO erp_fin.titulo_receber_boleto (id_titulo_receber_boleto, sequencial_titulo_receber)"
      " VALUES (1, 1), (2, 2), (3, 3)");
    struct Acoes : receivables::AcoesBoleto {
        QStringList feitas;
        void Executa(const QString &acao, TF_Titulo_Receber_Novo_Detalhe &e) override
        {
            feitas << acao + " " + e.Lista->Q_Titulo_Receber->FieldByName("CHAVE")->AsString();
        }
    } acoes;
    receivables::DefineAcoesBoleto(&acoes);
    auto *l = Lista();
    Abre(l, 0);
    l->MarcaTodos(1);
    dialogs.expectMessage("Confirma a geração dos boletos dos Títulos selecionados?", mrYes);
    l->B_Boleto->Click();
    receivables::DefineAcoesBoleto(nullptr);
    EXPECT_EQ(acoes.feitas, QStringList{"DialogoBoleto 3"}) << "only the collectable open title reaches the boleto forms";
    EXPECT_EQ(S("SELECT string_agg(sequencial_titulo_receber || ': ' || mensagem, ' | ' ORDER BY 1)"
                " FROM erp_fin.titulo_receb_inconsistencia").toString(),
              "1: Somente é permitido gerar boletos para títulos de Espécie Cobrança do Tipo Cobrança! | "
              "2: Não é permitido gerar boleto de títulos liquidados!");
    l->Q_Titulo_Receber->Locate("CHAVE", 1);
    EXPECT_EQ(l->Q_Titulo_Receber->FieldByName("GERADO")->AsString(), "Não") << "reloaded";
    l->Q_Titulo_Receber->Locate("CHAVE", 3);
    EXPECT_EQ(l->Q_Titulo_Receber->FieldByName("GERADO")->AsString(), "Sim");
    S("DELETE FROM erp_fin.titulo_receb_inconsistencia");
}

TEST_F(TitulosTest, EveryHeaderLookupOpensItsListAndAChoiceRunsTheFieldsExit)
{
    F_PesquisaGlobal = CreateForm<TF_PesquisaGlobal>(Application);
    auto *l = Lista();
    Abre(l, -1, "N", "N", "N", 1);
    dialogs.expectModal<TF_Titulo_Receber_Novo_Detalhe>([&](TF_Titulo_Receber_Novo_Detalhe &e) {
        for (TSpeedButton *b : {e.SB_Emitente, e.SB_Agente, e.SB_Empenho, e.SB_Empresa, e.SB_Local, e.SB_Especie,
                                e.SB_EspecieCobranca, e.SB_Banco, e.SB_Indice, e.SB_ObjetoCusto, e.SB_Conta}) {
            SCOPED_TRACE(b->objectName().toStdString());
            dialogs.expectModal<TF_PesquisaGlobal>([&](TF_PesquisaGlobal &p) {
                EXPECT_TRUE(p.Query->Active()) << "the lookup's statement runs";
                click("B_Cancela");
            });
            b->Click();
        }
        dialogs.expectModal<TF_PesquisaGlobal>([&](TF_PesquisaGlobal &p) {
            ASSERT_TRUE(p.Query->Locate("Código", 50));
            click("B_OK");
        });
        e.SB_Cliente->Click();
        EXPECT_EQ(l->Q_Titulo_Receber->FieldByName("CODIGO_CLIENTE")->AsInteger(), 50);
        EXPECT_EQ(l->Q_Titulo_Receber->FieldByName("RAZAO_SOCIAL_CLIENTE")->AsString(), "Cliente Ativo");
        EXPECT_EQ(e.Label_CNPJ->text(), "11222333000181");
        dialogs.expectMessage("Dados alterados. Deseja gravar o registro?", mrNo);
        click("B_Sair");
    });
    l->B_Novo->Click();
    F_PesquisaGlobal->Free();
}

TEST_F(TitulosTest, UncheckingTheLastSituationChecksAnotherAgain)
{
    auto *l = Lista();
    showAndActivate(l);
    ASSERT_TRUE(l->CB_Abertos->Checked());
    click("CB_Abertos", l);
    EXPECT_TRUE(l->CB_Liquidados->Checked()) << "leaving Abertos checks Liquidados";
    click("CB_Liquidados", l);
    EXPECT_TRUE(l->CB_Abertos->Checked()) << "any other box checks Abertos";
}

TEST_F(TitulosTest, ASavedTitleIsLinkedToTheInvoiceOfTheScreenThatOpenedTheList)
{
    S("DELETE FROM erp_fin.relacionamento_titulo_receber");
    Titulo(1, "A", "localtimestamp(0) + interval '1 day'");
    receivables::Contexto().notaFaturadaAtual = [] {
        return std::optional<receivables::NotaVinculo>(receivables::NotaVinculo{321, 654});
    };
    auto *l = Lista();
    Abre(l, 1);
    dialogs.expectModal<TF_Titulo_Receber_Novo_Detalhe>([&](TF_Titulo_Receber_Novo_Detalhe &) {
        retype("DBEdit1", "A-2");
        click("B_Grava");
    });
    l->B_Altera->Click();
    l->Q_Titulo_Receber->Edit();
    l->Q_Titulo_Receber->FieldByName("NUMERO_TITULO")->SetAsString("A-3");
    l->Q_Titulo_Receber->Post();  // a second save updates the same link
    receivables::Contexto().notaFaturadaAtual = nullptr;
    EXPECT_EQ(S("SELECT string_agg(sequencial_titulo_receber || '/' || sequencial_nota_saida || '/' || sequencial_pedido, ',')"
                " FROM erp_fin.relacionamento_titulo_receber").toString(), "1/321/654");
}

TEST_F(TitulosTest, ProfitAndLossTakesTheOpenAmountInTheChosenIndexAtTheDueDate)
{
    S("UPDATE erp.config_erp SET controla_lucro_perda = 1");
    S("INSERT INTO erp_fin.indice (codigo_indice, descricao, cifra) VALUES (2, 'Dólar', 'US$') ON CONFLICT DO NOTHING");
    S("DELETE FROM erp_fin.cotacao_indice");
    S("INSERT INTO erp_fin.cotacao_indice VALUES (2, TIMESTAMP '2030-01-10', 5.5), (2, TIMESTAMP '2030-01-20', 6)");
    Titulo(1, "A", "TIMESTAMP '2030-01-15'");
    auto *l = Lista();
    Abre(l, 1);
    dialogs.expectModal<TF_Titulo_Receber_Novo_Detalhe>([&](TF_Titulo_Receber_Novo_Detalhe &e) {
        EXPECT_TRUE(e.TabSheet7->TabVisible());
        e.PageControl1->SetActivePage(e.TabSheet7);
        l->Q_Titulo_Receber->FieldByName("CODIGO_INDICE_LUCRO_PERDA")->SetAsInteger(2);
        e.IndiceLucroPerdaExit();
        EXPECT_DOUBLE_EQ(l->Q_Titulo_Receber->FieldByName("VALOR_LUCRO_PERDA")->AsFloat(), 550) << "100 open x 5.5";
        click("B_Grava");
    });
    l->B_Altera->Click();
    S("UPDATE erp.config_erp SET controla_lucro_perda = 0");
    EXPECT_EQ(S("SELECT codigo_indice_lucro_perda || ' ' || valor_lucro_perda FROM erp_fin.titulo_receber").toString(), "2 550");
}

TEST_F(TitulosTest, InsideAGoodsReturnTheTitleJoinsTheReturnsTransactionAndClosesWithoutQuestions)
{
    Titulo(1, "A", "localtimestamp(0) + interval '1 day'");
    S("UPDATE erp_rh.funcionario SET alterar_titulo = 1");
    receivables::Contexto().tituloDevolucao = [] { return true; };
    auto *l = Lista();
    Abre(l, 1);
    database->StartTransaction();  // the wizard's
    dialogs.expectModal<TF_Titulo_Receber_Novo_Detalhe>([&](TF_Titulo_Receber_Novo_Detalhe &) {
        retype("DBEdit1", "DEV-1");
        click("B_Grava");
    });
    l->B_Altera->Click();
    EXPECT_TRUE(database->InTransaction()) << "nothing committed behind the wizard";
    EXPECT_EQ(Local("SELECT numero_titulo FROM erp_fin.titulo_receber").toString(), "DEV-1");
    EXPECT_EQ(S("SELECT numero_titulo FROM erp_fin.titulo_receber").toString(), "A") << "other sessions";
    dialogs.expectModal<TF_Titulo_Receber_Novo_Detalhe>([&](TF_Titulo_Receber_Novo_Detalhe &) {
        retype("DBEdit1", "DEV-2");
        click("B_Sair");  // no "Dados alterados" question inside a return
    });
    l->B_Altera->Click();
    database->Rollback();
    receivables::Contexto().tituloDevolucao = nullptr;
    EXPECT_EQ(S("SELECT numero_titulo FROM erp_fin.titulo_receber").toString(), "A");
}

TEST_F(TitulosTest, TheIssueDateOpensWithTheWindowAndASettledTitleKeepsItsCurrency)
{
    S("DELETE FROM erp_fis.parametro_contabil");
    auto *l = Lista();
    Abre(l, -1, "N", "N", "N", 1);
    dialogs.expectModal<TF_Titulo_Receber_Novo_Detalhe>([&](TF_Titulo_Receber_Novo_Detalhe &e) {
        EXPECT_TRUE(e.AdrockDBDateTimeEdit1->ReadOnly()) << "no window configured";
        dialogs.expectMessage("Dados alterados. Deseja gravar o registro?", mrNo);
        click("B_Sair");
    });
    l->B_Novo->Click();
    S("INSERT INTO erp_fis.parametro_contabil (nome, valor_n) VALUES ('p$dias_emissao_titulo_avulso', 5)");
    Abre(l, -1, "N", "N", "N", 1);
    dialogs.expectModal<TF_Titulo_Receber_Novo_Detalhe>([&](TF_Titulo_Receber_Novo_Detalhe &e) {
        EXPECT_FALSE(e.AdrockDBDateTimeEdit1->ReadOnly()) << "a window of 5 days";
        dialogs.expectMessage("Dados alterados. Deseja gravar o registro?", mrNo);
        click("B_Sair");
    });
    l->B_Novo->Click();
    S("DELETE FROM erp_fis.parametro_contabil");

    S("UPDATE erp_rh.funcionario SET alterar_titulo = 1");
    Titulo(1, "A", "localtimestamp(0) + interval '1 day'");
    S("INSERT INTO erp_fin.recebimento_fatura (id_recebimento_fatura, sequencial_titulo_receber, data, valor)"
      " VALUES (1, 1, localtimestamp(0), 10)");
    Abre(l, 1);
    dialogs.expectModal<TF_Titulo_Receber_Novo_Detalhe>([&](TF_Titulo_Receber_Novo_Detalhe &e) {
        EXPECT_FALSE(e.DBEdit13->isEnabled()) << "a title with a settlement keeps its currency";
        EXPECT_FALSE(e.SB_Indice->isEnabled());
        EXPECT_FALSE(e.DBEdit1->ReadOnly()) << "the rest stays editable with the right";
        click("B_Sair");
    });
    l->B_Altera->Click();
}

TEST_F(TitulosTest, TheCurrencyPanelsShowForAForeignTitleOnly)
{
    S("INSERT INTO erp_fin.indice (codigo_indice, descricao, cifra) VALUES (2, 'Dólar', 'US$') ON CONFLICT DO NOTHING");
    Titulo(1, "A", "localtimestamp(0) + interval '1 day'");
    Titulo(2, "B", "localtimestamp(0) + interval '1 day'", "codigo_indice = 2");
    auto *l = Lista();
    for (auto [chave, estrangeira] : {std::pair{1, false}, {2, true}}) {
        SCOPED_TRACE(chave);
        Abre(l, chave);
        dialogs.expectModal<TF_Titulo_Receber_Novo_Detalhe>([&](TF_Titulo_Receber_Novo_Detalhe &e) {
            EXPECT_TRUE(e.Panel_Nacional->isVisible());
            EXPECT_EQ(e.Panel_Cotacao->isVisible(), estrangeira);
            EXPECT_EQ(e.Panel_Estrangeira->isVisible(), estrangeira);
            EXPECT_EQ(e.Label_MoedaNacional->text(), "Moeda Nacional (R$) ");
            if (estrangeira) {
                EXPECT_EQ(e.Label_MoedaEstrangeira->text(), "US$");
            }
            click("B_Sair");
            EXPECT_EQ(e.Label_MoedaNacional->text(), "Moeda Nacional") << "reset on close";
        });
        l->B_Altera->Click();
    }
}

// The foreign lines of the currency summary follow the configured currencies until the title
// receives in a foreign one; with international accounts they follow its receipts.
TEST_F(TitulosTest, TheForeignSummaryLinesFollowTheConfiguredAndTheReceivedCurrencies)
{
    S("INSERT INTO erp_fin.indice (codigo_indice, descricao, cifra) VALUES (2, 'Dólar', 'US$'), (3, 'Euro', '€')"
      " ON CONFLICT DO NOTHING");
    Titulo(2, "B", "localtimestamp(0) + interval '1 day'", "codigo_indice = 2");
    struct Caso {
        const char *nome;
        const char *e1, *e2;
        int contaInternacional;
        const char *recebidoEm;  // currency of a bank receipt of the title; nullptr: none
        bool linha1, linha2;
        const char *texto1, *texto2;
    };
    const Caso casos[] = {
        {"no foreign currency, nothing received abroad", "NULL", "NULL", 0, nullptr, false, false, "Liquidado", "Liquidado"},
        {"configured currencies, nothing received abroad", "2", "3", 0, nullptr, true, true, "Liquidado US$", "Liquidado €"},
        {"international accounts, received in euros", "2", "3", 1, "3", true, false, "Liquidado €", "Liquidado"},
        {"received in dollars", "2", "3", 0, "2", true, false, "Liquidado US$", "Liquidado"},
    };
    auto *l = Lista();
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        S(QStringLiteral("UPDATE erp.config_erp SET moeda_estrangeira1 = %1, moeda_estrangeira2 = %2, conta_moeda_internacional = %3")
              .arg(QLatin1String(c.e1), QLatin1String(c.e2)).arg(c.contaInternacional));
        S("DELETE FROM erp_fin.recebimento_titulo");
        if (c.recebidoEm)
            S(QStringLiteral("INSERT INTO erp_fin.recebimento_titulo (sequencial_movimento_bancario, sequencial_titulo_receber,"
                             " valor_bruto, valor_liquido, data, moeda_recebimento) VALUES (891, 2, 10, 10, localtimestamp(0), %1)")
                  .arg(QLatin1String(c.recebidoEm)));
        Abre(l, 2);
        dialogs.expectModal<TF_Titulo_Receber_Novo_Detalhe>([&](TF_Titulo_Receber_Novo_Detalhe &e) {
            EXPECT_EQ(!e.Label_LiquidadoE1->isHidden(), c.linha1);
            EXPECT_EQ(!e.Label_LiquidadoE2->isHidden(), c.linha2);
            if (c.linha1) {
                EXPECT_EQ(e.Label_LiquidadoE1->text(), QString::fromUtf8(c.texto1));
            }
            if (c.linha2) {
                EXPECT_EQ(e.Label_LiquidadoE2->text(), QString::fromUtf8(c.texto2));
            }
            click("B_Sair");
        });
        l->B_Altera->Click();
    }
    S("DELETE FROM erp_fin.recebimento_titulo");
    S("UPDATE erp.config_erp SET moeda_estrangeira1 = NULL, moeda_estrangeira2 = NULL, conta_moeda_internacional = 0");
}

TEST_F(TitulosTest, EveryTypedCriterionRunsWithEachOfItsOperators)
{
    Titulo(1, "ABC-1", "TIMESTAMP '2030-01-15'");
    auto *l = Lista();
    showAndActivate(l);
    const char *valores[18] = {"abc", "1", "dm", "x", "cliente", "ativo", "10", "15/01/2030", "15/01/2030",
                               "15/01/2030", "15/01/2030", "100", "rep", "vendas", "0", "50", "inv", "3"};
    l->CB_Abertos->SetChecked(true);
    l->CB_Liquidados->SetChecked(true);
    l->CB_Vencidos->SetChecked(true);
    for (int i = 0; i < 18; ++i) {
        l->CB_Campo->SetItemIndex(i);
        l->CB_CampoChange(l->CB_Campo);
        for (int o = 0; o < l->CB_Operador->Items->Count(); ++o) {
            SCOPED_TRACE(l->CB_Campo->Text().toStdString() + " " + l->CB_Operador->Items->Strings(o).toStdString());
            l->CB_Operador->SetItemIndex(o);
            l->E_Conteudo->SetText(QString::fromLatin1(valores[i]));
            EXPECT_NO_THROW(l->B_PesquisaClick(l));
            EXPECT_TRUE(l->Q_Titulo_Receber->Active());
        }
    }
    l->CB_Campo->SetItemIndex(3);
    l->CB_CampoChange(l->CB_Campo);
    l->E_Conteudo->SetText("x");
    l->B_PesquisaClick(l);
    EXPECT_TRUE(l->Q_Titulo_Receber->IsEmpty());
    l->CB_Campo->SetItemIndex(8);  // Data Vencimento, "="
    l->CB_CampoChange(l->CB_Campo);
    l->E_Conteudo->SetText("15/01/2030");
    l->B_PesquisaClick(l);
    EXPECT_EQ(Chaves(l->Q_Titulo_Receber), QStringList{"1"});
}
