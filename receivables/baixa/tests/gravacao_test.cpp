// Settlements written to the database: the bank movement with its rows, a direct settlement,
// the proposals of titles read back from the database; every write all or nothing, also when
// the last statement fails, and inside a caller's transaction without touching its work.
#include "DataBaseFixture.h"
#include "Exceptions.h"
#include "TDatabase.h"
#include "U_BaixasLiquidadas.h"
#include "U_GravaBaixa.h"
#include "U_Recebimento_Titulo.h"
#include "U_Recebimento_Titulo_Conversao.h"
#include "U_Recebimento_Titulo_Banco.h"
#include "U_Recebimento_Titulo_Banco_Detalhe.h"
#include "Buttons.h"
#include "Dialogs.h"
#include "StdCtrls.h"
#include "ToolEdit.h"
#include "UiTesting.h"
#include <QTableWidget>
#include "U_ERP_ClausulaIn.h"
#include "U_RRelatorioNotaPromissoria.h"
#include "U_Relatorio_Default.h"

#include <QFontMetricsF>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <QApplication>

using namespace receivables::baixa;


namespace {

QVariant S(const QString &s) { return erp::test::sql(s); }

class BaixaTest : public DataBaseTest {
protected:
    static void SetUpTestSuite()
    {
        S("DELETE FROM erp_fin.parametros WHERE codigo_empresa IN (1, 2)");
        S("DELETE FROM erp_fis.conta_contabil WHERE codigo_conta_contabil IN (901, 902, 903)");
        S("DELETE FROM erp_fis.filial WHERE codigo_empresa_filial = 2");
        // Account 3101 of company 1, another 3101 of company 3, and 4102 of company 1.
        S("INSERT INTO erp_fis.conta_contabil (codigo_conta_contabil, conta, codigo_empresa) VALUES"
          " (901, 3101, 1), (902, 3101, 3), (903, 4102, 1)");
        S("INSERT INTO erp_fis.filial (codigo_empresa, codigo_empresa_filial) VALUES (1, 2)");
        S("DELETE FROM erp_fin.tipo_baixa WHERE codigo_tipo_baixa IN (5, 9)");
        S("INSERT INTO erp_fin.tipo_baixa (codigo_tipo_baixa, descricao, tipo, receber) VALUES"
          " (5, 'Banco', 'B', 1), (9, 'Conversão', 'V', 1)");
        S("INSERT INTO erp_fin.parametros (codigo_empresa, rec_acrescimo1, rec_desconto2, rec_acrescimo1_multa,"
          " rec_acrescimo1_mora, rec_desconto2_desconto_ate, rec_desconto2_abatimento)"
          " VALUES (1, 901, 903, 1, 1, 1, 1)");
    }
    void SetUp() override
    {
        DataBaseTest::SetUp();
        Limpa();
        S("DELETE FROM erp_fin.recebimento_titulo");
        S("DELETE FROM erp_fin.recebimento_fatura");
        S("DELETE FROM erp_fin.movimento_bancario WHERE origem = 'R' OR sequencial_movimento_bancario >= 900000");
        S("DELETE FROM erp_fin.titulo_receber WHERE sequencial_titulo_receber BETWEEN 801 AND 859");
        S("DELETE FROM erp_fin.item_conversao_receber");
        S("DELETE FROM erp_fin.conversao_titulo_receber");
    }
    void TearDown() override
    {
        DataBaseTest::TearDown();
        Limpa();
    }

    static void Limpa()
    {
        for (const char *t : {"recebimento_titulo", "recebimento_fatura", "movimento_bancario", "item_conversao_receber",
                              "conversao_titulo_receber"})
            S(QStringLiteral("DROP TRIGGER IF EXISTS falha_teste ON erp_fin.%1").arg(QString::fromLatin1(t)));
    }
    // The database refuses the row of `titulo` in `tabela` (an error at that write).
    static void FalhaNoTitulo(const QString &tabela, qint64 titulo)
    {
        Falha(tabela, QStringLiteral("INSERT"), QStringLiteral("NEW.sequencial_titulo_receber = %1").arg(titulo));
    }
    // The database refuses the `evento` on `tabela` when `condicao` (on NEW or OLD) holds.
    static void Falha(const QString &tabela, const QString &evento, const QString &condicao)
    {
        const QString linha = evento == QLatin1String("DELETE") ? QStringLiteral("OLD") : QStringLiteral("NEW");
        S(QStringLiteral("CREATE OR REPLACE FUNCTION erp_fin.falha_teste() RETURNS trigger LANGUAGE plpgsql AS $$"
                         " BEGIN IF %1 THEN RAISE EXCEPTION 'falha injetada'; END IF;"
                         " RETURN %2; END $$").arg(condicao, linha));
        S(QStringLiteral("CREATE TRIGGER falha_teste BEFORE %1 ON erp_fin.%2 FOR EACH ROW"
                         " EXECUTE FUNCTION erp_fin.falha_teste()").arg(evento, tabela));
    }

    // Every settlement-related row, as text, seen from the session under test.
    QString Linhas()
    {
        return Local("SELECT concat_ws(' | ',"
                     " (SELECT string_agg(m::text, ';' ORDER BY m.sequencial_movimento_bancario) FROM erp_fin.movimento_bancario m),"
                     " (SELECT string_agg(r::text, ';' ORDER BY r.sequencial_movimento_bancario, r.sequencial_titulo_receber)"
                     "    FROM erp_fin.recebimento_titulo r),"
                     " (SELECT string_agg(f::text, ';' ORDER BY f.id_recebimento_fatura) FROM erp_fin.recebimento_fatura f),"
                     " (SELECT string_agg(t::text, ';' ORDER BY t.sequencial_titulo_receber) FROM erp_fin.titulo_receber t"
                     "   WHERE t.sequencial_titulo_receber BETWEEN 801 AND 859),"
                     " (SELECT string_agg(c::text, ';' ORDER BY c.sequencial_conversao) FROM erp_fin.conversao_titulo_receber c),"
                     " (SELECT string_agg(i::text, ';' ORDER BY i.sequencial_item_conversao) FROM erp_fin.item_conversao_receber i))")
            .toString();
    }

    static Proposta Prop(qint64 titulo, qint64 liquido)
    {
        Proposta p;
        p.chave = titulo;
        p.codigoTipoBaixa = 5;
        p.valorBruto = liquido;
        p.valorLiquido = liquido;
        p.data = QDate(2026, 3, 2);
        return p;
    }

    // The proposal of an origin title of a conversion (settlement type 9, "V").
    static Proposta Origem(qint64 titulo, qint64 bruto)
    {
        Proposta p = Prop(titulo, bruto);
        p.codigoTipoBaixa = 9;
        return p;
    }

    static MovimentoBaixa Mov()
    {
        MovimentoBaixa m;
        m.sequencialContaCorrente = 77;
        m.codigoEmpresa = 1;
        m.data = QDate(2026, 3, 3);
        m.codigoHistorico = 12;
        m.especie = QStringLiteral("DEP");
        m.documento = QStringLiteral("DIVERSOS");
        return m;
    }
};

}  // namespace

TEST_F(BaixaTest, OneMovementOfTheNetSumAndOneRowPerTitleWithItsKeyAndDate)
{
    QList<Proposta> ps{Prop(801, 10000), Prop(802, 5050), Prop(803, 50)};
    ps[0].acrescimo1 = 200;
    ps[0].contaAcrescimo1 = 3101;  // company 1's account 3101 is code 901, not company 3's 902
    ps[0].contaDesconto2 = 4102;   // deduction 2 is 0: no account kept
    ps[1].desconto2 = 150;
    ps[1].contaDesconto2 = 4102;
    const qint64 mov = GravaBaixaBanco(database.get(), ps, Mov(), 1);
    EXPECT_EQ(database->TransactionLevel(), 0);
    EXPECT_EQ(Local(QStringLiteral("SELECT concat_ws('/', valor, origem, documento, codigo_historico, codigo_especie_movimento,"
                                   " sequencial_conta_corrente, codigo_empresa, data::date)"
                                   " FROM erp_fin.movimento_bancario WHERE sequencial_movimento_bancario = %1").arg(mov)).toString(),
              QStringLiteral("151.00/R/DIVERSOS/12/DEP/77/1/2026-03-03"));
    EXPECT_EQ(Local(QStringLiteral("SELECT string_agg(concat_ws('/', sequencial_titulo_receber, valor_bruto, valor_liquido, acrescimo1,"
                                   " desconto2, coalesce(conta_acrescimo1, 0), coalesce(conta_desconto2, 0), data::date, codigo_tipo_baixa),"
                                   " ' ' ORDER BY sequencial_titulo_receber) FROM erp_fin.recebimento_titulo"
                                   " WHERE sequencial_movimento_bancario = %1").arg(mov)).toString(),
              QStringLiteral("801/100.00/100.00/2.00/0.00/901/0/2026-03-03/5 802/50.50/50.50/0.00/1.50/0/903/2026-03-03/5"
                             " 803/0.50/0.50/0.00/0.00/0/0/2026-03-03/5"));
    // A branch company finds the accounts of the company it belongs to.
    EXPECT_EQ(CodigoContaContabil(database.get(), 3101, 2), 901);
    EXPECT_EQ(CodigoContaContabil(database.get(), 3101, 4), 0);
    EXPECT_EQ(CodigoContaContabil(database.get(), 0, 1), 0);
}

TEST_F(BaixaTest, AMovementKeyDrawnBeforeIsTheOneWritten)
{
    MovimentoBaixa m = Mov();
    m.chave = 900123;
    EXPECT_EQ(GravaBaixaBanco(database.get(), {Prop(801, 100)}, m, 1), 900123);
    EXPECT_EQ(Local("SELECT count(*) FROM erp_fin.recebimento_titulo WHERE sequencial_movimento_bancario = 900123").toInt(), 1);
}

TEST_F(BaixaTest, AFailureAtTheLastWriteLeavesEveryRowAsItWas)
{
    GravaBaixaBanco(database.get(), {Prop(804, 700)}, Mov(), 1);  // rows that were there before
    GravaBaixaDireta(database.get(), Prop(805, 300), 1);
    const QString antes = Linhas();
    ASSERT_FALSE(antes.isEmpty());

    FalhaNoTitulo(QStringLiteral("recebimento_titulo"), 803);
    try {
        GravaBaixaBanco(database.get(), {Prop(801, 10000), Prop(802, 5050), Prop(803, 50)}, Mov(), 1);
        ADD_FAILURE() << "no error";
    } catch (const EDatabaseError &e) {
        EXPECT_TRUE(e.Message().contains(QStringLiteral("falha injetada"))) << e.Message().toStdString();
    }
    EXPECT_EQ(Linhas(), antes);
    EXPECT_FALSE(database->InTransaction());

    FalhaNoTitulo(QStringLiteral("recebimento_fatura"), 806);
    EXPECT_THROW(GravaBaixaDireta(database.get(), Prop(806, 100), 1), EDatabaseError);
    EXPECT_EQ(Linhas(), antes);
}

TEST_F(BaixaTest, InsideACallersTransactionASavepointKeepsTheCallersWork)
{
    database->StartTransaction();  // the goods-return wizard's transaction
    database->Execute(QStringLiteral("INSERT INTO erp_fin.movimento_bancario (sequencial_movimento_bancario,"
                                     " sequencial_conta_corrente, valor, origem) VALUES (900500, 1, 9, 'X')"));
    FalhaNoTitulo(QStringLiteral("recebimento_titulo"), 802);
    EXPECT_THROW(GravaBaixaBanco(database.get(), {Prop(801, 100), Prop(802, 200)}, Mov(), 1), EDatabaseError);
    EXPECT_EQ(database->TransactionLevel(), 1);
    EXPECT_EQ(Local("SELECT count(*) FROM erp_fin.movimento_bancario WHERE sequencial_movimento_bancario = 900500").toInt(), 1);
    EXPECT_EQ(Local("SELECT count(*) FROM erp_fin.recebimento_titulo").toInt(), 0);

    GravaBaixaBanco(database.get(), {Prop(801, 100)}, Mov(), 1);  // succeeds without committing the caller's work
    GravaBaixaDireta(database.get(), Prop(803, 100), 1);
    EXPECT_EQ(database->TransactionLevel(), 1);
    EXPECT_EQ(Local("SELECT count(*) FROM erp_fin.recebimento_titulo").toInt(), 1);
    database->Rollback();  // the wizard gives up: nothing of the settlement stays either
    EXPECT_EQ(Local("SELECT count(*) FROM erp_fin.recebimento_titulo").toInt(), 0);
    EXPECT_EQ(Local("SELECT count(*) FROM erp_fin.recebimento_fatura").toInt(), 0);
    EXPECT_EQ(Local("SELECT count(*) FROM erp_fin.movimento_bancario WHERE sequencial_movimento_bancario = 900500").toInt(), 0);
}

TEST_F(BaixaTest, ADirectSettlementRowCarriesItsAmountsAndAccounts)
{
    Proposta p = Prop(806, 102033);
    p.codigoTipoBaixa = 9;
    p.valorBruto = 100000;
    p.acrescimo1 = 2033;
    p.contaAcrescimo1 = 3101;
    p.desconto2 = 0;
    p.contaDesconto2 = 4102;
    p.observacao = QStringLiteral("pago no caixa");
    GravaBaixaDireta(database.get(), p, 1);
    EXPECT_EQ(Local("SELECT concat_ws('/', sequencial_titulo_receber, codigo_tipo_baixa, valor_bruto, valor_liquido, acrescimo1,"
                    " coalesce(conta_acrescimo1, 0), coalesce(conta_desconto2, 0), valor::numeric(12,2), acrescimo::numeric(12,2), desconto::numeric(12,2), data::date, observacao)"
                    " FROM erp_fin.recebimento_fatura").toString(),
              QStringLiteral("806/9/1000.00/1020.33/20.33/901/0/1000.00/20.33/0.00/2026-03-02/pago no caixa"));
}

TEST_F(BaixaTest, ProposalsOfTitlesReadFromTheDatabase)
{
    // 14 March 2026 is a Saturday; the title is due on the Monday after.
    S("INSERT INTO erp_fin.titulo_receber (sequencial_titulo_receber, codigo_empresa, numero_titulo, data_vencimento, valor,"
      " multa, mora_diaria, desconto, data_desconto, abatimento) VALUES"
      " (807, 1, 'T807', '2026-03-14', 1000, 20, 0.33, 5, '2026-03-10', 10),"
      " (808, 1, 'T808', '2026-03-10', 250.5, NULL, NULL, NULL, NULL, NULL)");
    ParametrosBaixa par;
    ASSERT_TRUE(CarregaParametros(database.get(), 1, par));
    EXPECT_EQ(par.contaAcrescimo1, 3101);
    EXPECT_EQ(par.contaDesconto2, 4102);
    EXPECT_TRUE(par.multaEmAcrescimo1 && par.moraEmAcrescimo1 && par.descontoAteEmDesconto2 && par.abatimentoEmDesconto2);
    EXPECT_FALSE(par.multaEmAcrescimo2 || par.descontoAteEmDesconto1);
    ParametrosBaixa nenhum;
    EXPECT_FALSE(CarregaParametros(database.get(), 99, nenhum));

    auto titulos = [&](const QDate &base) { return CarregaPendentes(database.get(), {807, 808}, base); };
    const QList<TituloPendente> ts = titulos(QDate(2026, 3, 16));
    ASSERT_EQ(ts.size(), 2);
    EXPECT_EQ(ts[0].chave, 808);  // by due date
    const Proposta seg = PropoeBaixa(ts[1], par, 5, QDate(2026, 3, 16));
    EXPECT_EQ(seg.acrescimo1, 0);
    EXPECT_EQ(seg.desconto2, 1000);
    EXPECT_EQ(seg.valorLiquido, 100000);
    const Proposta ter = PropoeBaixa(titulos(QDate(2026, 3, 17))[1], par, 5, QDate(2026, 3, 17));
    EXPECT_EQ(ter.acrescimo1, 2033);
    EXPECT_EQ(ter.valorLiquido, 102033);
    const Proposta antes = PropoeBaixa(titulos(QDate(2026, 3, 10))[1], par, 5, QDate(2026, 3, 10));
    EXPECT_EQ(antes.desconto2, 5000 + 1000);
    const Proposta vazio = PropoeBaixa(titulos(QDate(2026, 3, 20))[0], par, 5, QDate(2026, 3, 20));
    EXPECT_EQ(vazio.valorBruto, 25050);
    EXPECT_EQ(vazio.valorLiquido, 25050);
    EXPECT_EQ(Local("SELECT count(*) FROM erp.clausula_in WHERE chave = 1").toInt(), 2);
}

TEST_F(BaixaTest, TheProposalTakesThePackagesUpdatedValueAndBothMoveAWeekendDueDateToMonday)
{
    // 14 March 2026 is a Saturday, the 15th a Sunday, the 10th a Tuesday.
    S("INSERT INTO erp_fin.titulo_receber (sequencial_titulo_receber, codigo_empresa, codigo_empresa_local, codigo_cliente,"
      " numero_titulo, data_vencimento, valor, multa, mora_diaria) VALUES"
      " (807, 1, 1, 50, 'T807', '2026-03-14', 1000, 20, 0.33), (809, 1, 1, 50, 'T809', '2026-03-15', 1000, 20, 0.33),"
      " (810, 1, 1, 50, 'T810', '2026-03-10', 1000, 20, 0.333)");
    struct Caso {
        const char *nome;
        qint64 titulo;
        QDate base;
        qint64 multa, mora;
    } casos[] = {
        {"due on Saturday, paid on Monday: not late", 807, QDate(2026, 3, 16), 0, 0},
        {"due on Saturday, paid on Tuesday: one day late", 807, QDate(2026, 3, 17), 2000, 33},
        {"due on Sunday, paid on Monday: not late", 809, QDate(2026, 3, 16), 0, 0},
        {"due on Tuesday, paid on Wednesday: one day late", 810, QDate(2026, 3, 11), 2000, 33},
        {"ten days late: the interest product is rounded, not the rate", 810, QDate(2026, 3, 20), 2000, 333},
        {"before the due date", 810, QDate(2026, 3, 9), 0, 0},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        const QString dia = c.base.toString(Qt::ISODate);
        EXPECT_EQ(Local(QStringLiteral("SELECT concat_ws(' ', round(erp_fin.pkg_titulo_receber__valor_multa(%1, '%2') * 100),"
                                       " round(erp_fin.pkg_titulo_receber__valor_mora(%1, '%2') * 100),"
                                       " round(erp_fin.pkg_titulo_receber__valor_atualizado(%1, '%2') * 100))")
                            .arg(c.titulo).arg(dia)).toString(),
                  QStringLiteral("%1 %2 %3").arg(c.multa).arg(c.mora).arg(100000 + c.multa + c.mora));
        const PreparoBaixa p = PreparaBaixa(database.get(), 5, {c.titulo}, c.base, 1);
        ASSERT_TRUE(p.ok) << p.mensagem.toStdString();
        EXPECT_EQ(p.propostas[0].valorLiquido, 100000 + c.multa + c.mora);  // the package's updated value
        EXPECT_EQ(p.propostas[0].acrescimo1, c.multa + c.mora);             // fine and interest in addition 1
        EXPECT_EQ(p.propostas[0].valorBruto, 100000);
    }
    // Nothing open: no fine and no interest, however late.
    S("INSERT INTO erp_fin.recebimento_fatura (id_recebimento_fatura, sequencial_titulo_receber, codigo_tipo_baixa, data, valor)"
      " VALUES (991, 810, 5, '2026-03-12', 1000)");
    const PreparoBaixa pago = PreparaBaixa(database.get(), 5, {810}, QDate(2026, 3, 25), 1);
    ASSERT_TRUE(pago.ok);
    EXPECT_EQ(pago.propostas[0].valorLiquido + pago.propostas[0].acrescimo1 + pago.propostas[0].acrescimo2, 0);
    EXPECT_EQ(Local("SELECT erp_fin.pkg_titulo_receber__valor_atualizado(810, '2026-03-25')").toDouble(), 0.0);
}

namespace {
NovoTituloConversao Novo(qint64 chave, qint64 valor)
{
    NovoTituloConversao n;
    n.chave = chave;
    n.valor = valor;
    n.vencimento = QDate(2026, 4, 30);
    n.codigoEmpresa = 1;
    n.codigoCliente = 50;
    return n;
}
}  // namespace

TEST_F(BaixaTest, AConversionRecordsItsTitlesAndItemsOnlyWhenTheTotalsAgreeToTheCent)
{
    const QList<Proposta> origens{Prop(801, 10000), Prop(802, 5000)};
    QList<NovoTituloConversao> errados{Novo(850, 7500), Novo(851, 7499)};
    EXPECT_EQ(ConfereTotaisConversao(origens, errados),
              QStringLiteral("Valores do(s) Recebimento(s) e do(s) Títulos(s) não podem ser diferentes !\rProcessamento Cancelado."));
    EXPECT_EQ(ConfereTotaisConversao({}, {}), QStringLiteral("Dados inválidos ! Processo Cancelado."));
    const QString antes = Linhas();
    EXPECT_THROW(GravaConversao(database.get(), QDate(2026, 3, 2), 50, origens, errados), Exception);
    EXPECT_EQ(Linhas(), antes);

    QList<NovoTituloConversao> novos{Novo(850, 7500), Novo(0, 7500)};
    const qint64 conv = GravaConversao(database.get(), QDate(2026, 3, 2), 50, origens, novos);
    EXPECT_GT(novos[1].chave, 0);
    EXPECT_EQ(Local(QStringLiteral("SELECT concat_ws('/', data::date, codigo_cliente) FROM erp_fin.conversao_titulo_receber"
                                   " WHERE sequencial_conversao = %1").arg(conv)).toString(), QStringLiteral("2026-03-02/50"));
    EXPECT_EQ(Local(QStringLiteral("SELECT string_agg(concat_ws('/', coalesce(sequencial_titulo_origem, 0),"
                                   " coalesce(sequencial_titulo_destino, 0)), ' ' ORDER BY sequencial_item_conversao)"
                                   " FROM erp_fin.item_conversao_receber WHERE sequencial_conversao = %1").arg(conv)).toString(),
              QStringLiteral("801/0 802/0 0/850 0/%1").arg(novos[1].chave));
    EXPECT_EQ(Local(QStringLiteral("SELECT concat_ws('/', valor::numeric(12,2), numero_titulo, origem, data_emissao::date, data_vencimento::date)"
                                   " FROM erp_fin.titulo_receber WHERE sequencial_titulo_receber = %1").arg(novos[1].chave)).toString(),
              QStringLiteral("75.00/%1/D/2026-03-02/2026-04-30").arg(novos[1].chave));
    S(QStringLiteral("DELETE FROM erp_fin.titulo_receber WHERE sequencial_titulo_receber = %1").arg(novos[1].chave));
}

TEST_F(BaixaTest, AConversionSettlesItsOriginsAndItsCancellationTakesItsNewTitlesBack)
{
    S("INSERT INTO erp_fin.titulo_receber (sequencial_titulo_receber, codigo_empresa, codigo_empresa_local, codigo_cliente,"
      " numero_titulo, data_vencimento, valor) VALUES (801, 1, 1, 50, 'T801', '2026-03-20', 100),"
      " (802, 1, 1, 50, 'T802', '2026-03-25', 50)");
    // What the client owes, title by title.
    auto aberto = [&] {
        return Local("SELECT string_agg(sequencial_titulo_receber || '=' || erp_fin.pkg_titulo_receber__valor_aberto("
                     "sequencial_titulo_receber, localtimestamp(0))::numeric(12,2), ' ' ORDER BY sequencial_titulo_receber)"
                     " FROM erp_fin.titulo_receber WHERE sequencial_titulo_receber BETWEEN 801 AND 859").toString();
    };
    const QList<Proposta> origens{Origem(801, 10000), Origem(802, 5000)};
    QList<NovoTituloConversao> novos{Novo(850, 15000)};
    const qint64 conv = GravaConversao(database.get(), QDate(2026, 3, 2), 50, origens, novos);
    EXPECT_EQ(aberto(), QStringLiteral("801=0.00 802=0.00 850=150.00"));  // owed once, by the new title
    // The origins are settled by rows of the conversion type, and the settled list shows the conversion.
    EXPECT_EQ(Local("SELECT string_agg(concat_ws('/', sequencial_titulo_receber, codigo_tipo_baixa, valor::numeric(12,2),"
                    " data::date), ' ' ORDER BY sequencial_titulo_receber) FROM erp_fin.recebimento_fatura").toString(),
              QStringLiteral("801/9/100.00/2026-03-02 802/9/50.00/2026-03-02"));
    FiltroBaixas filtro;
    filtro.inicio = filtro.fim = QDate(2026, 3, 2);
    filtro.local = 1;
    const QList<BaixaLiquidada> lista = ListaBaixas(database.get(), filtro);
    ASSERT_EQ(lista.size(), 1);
    EXPECT_EQ(lista[0].tipo(), BaixaLiquidada::Conversao);
    EXPECT_EQ(lista[0].valor, 15000);
    EXPECT_EQ(TitulosDaBaixa(database.get(), lista[0]).size(), 2);

    // Cancelled: the origins are open again and the new title is gone, in one unit of work.
    CancelaConversao(database.get(), conv);
    EXPECT_EQ(aberto(), QStringLiteral("801=100.00 802=50.00"));
    EXPECT_EQ(Local("SELECT count(*) FROM erp_fin.item_conversao_receber").toInt()
                  + Local("SELECT count(*) FROM erp_fin.conversao_titulo_receber").toInt(), 0);

    // A new title that was settled or has a boleto keeps its conversion.
    struct Recusa {
        const char *nome;
        const char *linha;
        const char *tabela;
    } recusas[] = {
        {"a settlement of the new title", "INSERT INTO erp_fin.recebimento_fatura (id_recebimento_fatura,"
         " sequencial_titulo_receber, codigo_tipo_baixa, data, valor) VALUES (990, 850, 5, '2026-03-05', 10)",
         "erp_fin.recebimento_fatura WHERE id_recebimento_fatura = 990"},
        {"a boleto of the new title", "INSERT INTO erp_fin.titulo_receber_boleto (id_titulo_receber_boleto,"
         " sequencial_titulo_receber, nome_arquivo, data_criacao) VALUES (990, 850, 'B850.pdf', '2026-03-05')",
         "erp_fin.titulo_receber_boleto WHERE id_titulo_receber_boleto = 990"},
    };
    for (const Recusa &r : recusas) {
        SCOPED_TRACE(r.nome);
        QList<NovoTituloConversao> outra{Novo(850, 15000)};
        const qint64 c = GravaConversao(database.get(), QDate(2026, 3, 2), 50, origens, outra);
        S(QString::fromUtf8(r.linha));
        const QString antes = Linhas();
        try {
            CancelaConversao(database.get(), c);
            ADD_FAILURE() << "cancelled";
        } catch (const Exception &e) {
            EXPECT_EQ(e.Message(), QStringLiteral("Não é possível cancelar a conversão: o(s) título(s) gerado(s) por ela"
                                                  " já possui(em) baixa ou boleto."));
        }
        EXPECT_EQ(Linhas(), antes);
        EXPECT_FALSE(database->InTransaction());
        S(QStringLiteral("DELETE FROM %1").arg(QString::fromUtf8(r.tabela)));
        CancelaConversao(database.get(), c);
    }
    S("DELETE FROM erp_fin.titulo_receber_boleto WHERE id_titulo_receber_boleto = 990");
}

TEST_F(BaixaTest, AFailureAtTheLastWriteOfAConversionOrACancellationLeavesEveryRowAsItWas)
{
    // Conversion: the last write is the item of the last new title.
    const QList<Proposta> origens{Origem(801, 10000), Origem(802, 5000)};
    const QString vazio = Linhas();
    Falha(QStringLiteral("item_conversao_receber"), QStringLiteral("INSERT"), QStringLiteral("NEW.sequencial_titulo_destino = 851"));
    QList<NovoTituloConversao> novos{Novo(850, 7500), Novo(851, 7500)};
    EXPECT_THROW(GravaConversao(database.get(), QDate(2026, 3, 2), 50, origens, novos), EDatabaseError);
    EXPECT_EQ(Linhas(), vazio);
    EXPECT_FALSE(database->InTransaction());
    Limpa();

    // Settlements to cancel.
    const qint64 mov = GravaBaixaBanco(database.get(), {Prop(803, 10000), Prop(804, 5050)}, Mov(), 1);
    const qint64 conv = GravaConversao(database.get(), QDate(2026, 3, 2), 50, origens, novos);
    GravaBaixaDireta(database.get(), Prop(805, 300), 1);
    const qint64 direta = Local("SELECT max(id_recebimento_fatura) FROM erp_fin.recebimento_fatura").toLongLong();
    const QString antes = Linhas();

    Falha(QStringLiteral("movimento_bancario"), QStringLiteral("DELETE"), QStringLiteral("true"));
    EXPECT_THROW(CancelaBaixaBanco(database.get(), mov), EDatabaseError);
    EXPECT_EQ(Linhas(), antes);
    Limpa();
    Falha(QStringLiteral("conversao_titulo_receber"), QStringLiteral("DELETE"), QStringLiteral("true"));
    EXPECT_THROW(CancelaConversao(database.get(), conv), EDatabaseError);
    EXPECT_EQ(Linhas(), antes);
    Limpa();
    Falha(QStringLiteral("recebimento_fatura"), QStringLiteral("DELETE"), QStringLiteral("true"));
    EXPECT_THROW(CancelaBaixaDireta(database.get(), direta), EDatabaseError);
    EXPECT_EQ(Linhas(), antes);
    Limpa();
    Falha(QStringLiteral("movimento_bancario"), QStringLiteral("UPDATE"), QStringLiteral("true"));
    EXPECT_THROW(RetiraTituloDoMovimento(database.get(), mov, 804), EDatabaseError);
    EXPECT_EQ(Linhas(), antes);
    Limpa();

    // And without a failure each cancellation removes its rows.
    CancelaConversao(database.get(), conv);
    EXPECT_EQ(Local("SELECT count(*) FROM erp_fin.item_conversao_receber").toInt(), 0);
    EXPECT_EQ(Local("SELECT count(*) FROM erp_fin.conversao_titulo_receber").toInt(), 0);
    CancelaBaixaDireta(database.get(), direta);
    EXPECT_EQ(Local("SELECT count(*) FROM erp_fin.recebimento_fatura").toInt(), 0);
    CancelaBaixaBanco(database.get(), mov);
    EXPECT_EQ(Local(QStringLiteral("SELECT count(*) FROM erp_fin.movimento_bancario WHERE sequencial_movimento_bancario = %1").arg(mov)).toInt(), 0);
    EXPECT_EQ(Local("SELECT count(*) FROM erp_fin.recebimento_titulo").toInt(), 0);
}

TEST_F(BaixaTest, TakingTitlesOutOfAMovementLowersItAndTheLastOneDeletesIt)
{
    const qint64 mov = GravaBaixaBanco(database.get(), {Prop(801, 10000), Prop(802, 5050), Prop(803, 50)}, Mov(), 1);
    RetiraTituloDoMovimento(database.get(), mov, 802);
    const QString valor = QStringLiteral("SELECT valor::text FROM erp_fin.movimento_bancario WHERE sequencial_movimento_bancario = %1").arg(mov);
    EXPECT_EQ(Local(valor).toString(), QStringLiteral("100.50"));
    RetiraTituloDoMovimento(database.get(), mov, 801);
    EXPECT_EQ(Local(valor).toString(), QStringLiteral("0.50"));
    RetiraTituloDoMovimento(database.get(), mov, 803);
    EXPECT_FALSE(Local(valor).isValid());
}

namespace {
// The words of a PDF page with their boxes (points from the top-left), through pdftotext.
struct Palavra {
    QString texto;
    double x, y;
};
QList<Palavra> Palavras(const QString &pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    p.waitForFinished();
    const QString html = QString::fromUtf8(p.readAllStandardOutput());
    QList<Palavra> r;
    static const QRegularExpression re(QStringLiteral("<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\"[^>]*>([^<]*)</word>"));
    for (auto it = re.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        QString t = m.captured(3);
        t.replace(QStringLiteral("&amp;"), QStringLiteral("&"));
        r << Palavra{t, m.captured(1).toDouble(), m.captured(2).toDouble()};
    }
    return r;
}
QString Saida(const QString &programa, const QStringList &args)
{
    QProcess p;
    p.start(programa, args);
    p.waitForFinished();
    return QString::fromUtf8(p.readAllStandardOutput());
}
}  // namespace

TEST(NotaPromissoria, DueDateInWordsAndTwoFilledLines)
{
    EXPECT_EQ(VencimentoPorExtenso(QDate(2026, 4, 30)), QStringLiteral("trinta dia(s) do mês de Abril do ano de dois mil e vinte e seis"));
    EXPECT_EQ(VencimentoPorExtenso(QDate(2025, 3, 1)), QStringLiteral("um dia(s) do mês de Março do ano de dois mil e vinte e cinco"));
    const QFont f = erp::relatorio::FonteRelatorio(11);
    const QFontMetricsF fm(f);
    const double largura = fm.horizontalAdvance(QStringLiteral("mil, duzentos e trinta e quatro reais"));
    const auto l = DuasLinhas(QStringLiteral("mil, duzentos e trinta e quatro reais e cinquenta centavos"), f, largura);
    EXPECT_TRUE(l.first.startsWith(QStringLiteral("mil, duzentos e trinta e quatro reais"))) << l.first.toStdString();
    EXPECT_TRUE(l.second.startsWith(QStringLiteral("e cinquenta centavos *"))) << l.second.toStdString();
    EXPECT_LE(fm.horizontalAdvance(l.first), largura);
    EXPECT_GT(fm.horizontalAdvance(l.second + QStringLiteral(" *")), largura);  // filled to the width
    const auto muito = DuasLinhas(QStringLiteral("um dois três quatro cinco seis sete oito nove dez"), f,
                                  fm.horizontalAdvance(QStringLiteral("um dois três")));
    EXPECT_EQ(muito.first.section(QLatin1Char(' '), 0, 2), QStringLiteral("um dois três"));
    EXPECT_TRUE(muito.second.startsWith(QStringLiteral("quatro")));
    EXPECT_FALSE(muito.second.contains(QStringLiteral("dez")));
}

TEST_F(BaixaTest, ThePromissoryNotePdfHasItsPageSizeAndItsWordsInPlace)
{
    S("INSERT INTO erp_fis.empresa (codigo_empresa, razao_social, cnpj, cidade, uf) VALUES"
      " (1, 'Frigorífico Um', '11222333000181', 'Chapecó', 'SC') ON CONFLICT (codigo_empresa) DO UPDATE"
      " SET razao_social = EXCLUDED.razao_social, cnpj = EXCLUDED.cnpj, cidade = EXCLUDED.cidade, uf = EXCLUDED.uf");
    S("INSERT INTO erp_fin.cliente (codigo_cliente, razao_social, cgc, inscricao_estadual, endereco, numero, bairro, cidade, uf)"
      " VALUES (50, 'Açougue Central', '98765432000110', '123456', 'Rua A', '10', 'Centro', 'Xanxerê', 'SC')"
      " ON CONFLICT (codigo_cliente) DO UPDATE SET razao_social = EXCLUDED.razao_social, cgc = EXCLUDED.cgc,"
      " inscricao_estadual = EXCLUDED.inscricao_estadual, endereco = EXCLUDED.endereco, numero = EXCLUDED.numero,"
      " bairro = EXCLUDED.bairro, cidade = EXCLUDED.cidade, uf = EXCLUDED.uf");
    S("INSERT INTO erp_fin.titulo_receber (sequencial_titulo_receber, codigo_empresa, codigo_cliente, numero_titulo, valor,"
      " data_vencimento) VALUES (801, 1, 50, 'T801', 1000, '2026-02-10'), (802, 1, 50, 'T802', 234.5, '2026-02-20')");
    QList<NovoTituloConversao> novos{Novo(850, 123450)};
    novos[0].numeroTitulo = QStringLiteral("NP850");
    GravaConversao(database.get(), QDate(2026, 3, 2), 50, {Prop(801, 100000), Prop(802, 23450)}, novos);

    LimpaClausulaIn(0);
    InsereClausulaIn(0, QVariant(qint64(850)));
    TRelatorioNotaPromissoria r;
    r.Carrega(database.get());
    ASSERT_EQ(r.notas.size(), 1);
    EXPECT_EQ(r.notas[0].titulos.size(), 2);
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("nota.pdf"));
    erp::relatorio::GravaPDF(r, pdf);

    // 210.08 × 137.58 mm = 595.5 × 390 points.
    const QString info = Saida(QStringLiteral("pdfinfo"), {pdf});
    static const QRegularExpression tam(QStringLiteral("Page size:\\s+([0-9.]+) x ([0-9.]+) pts"));
    const auto m = tam.match(info);
    ASSERT_TRUE(m.hasMatch()) << info.toStdString();
    EXPECT_NEAR(m.captured(1).toDouble(), 595.5, 0.6);
    EXPECT_NEAR(m.captured(2).toDouble(), 390.0, 0.6);
    EXPECT_TRUE(info.contains(QRegularExpression(QStringLiteral("Pages:\\s+1\\b"))));

    const QString texto = Saida(QStringLiteral("pdftotext"), {QStringLiteral("-raw"), pdf, QStringLiteral("-")}).simplified();
    for (const char *esperado : {"Vencimento 30 de Abril de 2026", "Nº NP850", "R$ 1.234,50",
                                 "trinta dia(s) do mês de Abril do ano de dois mil e vinte e seis",
                                 "mil duzentos e trinta e quatro reais e cinquenta centavos",
                                 "pagarei por esta única via de NOTA PROMISSÓRIA", "ao Frigorífico Um", "CPF/CNPJ 11222333000181",
                                 "em moeda corrente deste país, pagável em Chapecó/SC", "Emitente: Açougue Central",
                                 "CPF/CNPJ: 98765432000110 RG: 123456", "Endereço: Rua A 10 - Centro - Xanxerê/SC",
                                 "Chapecó/SC, 02/03/2026", "Nota Promissória referente ao(s) Título(s) :", "T801", "1.000,00",
                                 "T802", "234,50"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(esperado))) << esperado << "\n" << texto.toStdString();

    // Places: 10 mm margin = 28.3 pt; the note band ends 89.1 mm = 252.6 pt from the top.
    const QList<Palavra> ps = Palavras(pdf);
    auto acha = [&](const QString &t) {
        for (const Palavra &p : ps)
            if (p.texto == t)
                return p;
        ADD_FAILURE() << "word not found: " << t.toStdString();
        return Palavra{};
    };
    const Palavra venc = acha(QStringLiteral("Vencimento"));
    EXPECT_GT(venc.x, 595.5 / 2);
    EXPECT_LT(venc.y, 28.3 + 15 * 2.835);
    const Palavra valor = acha(QStringLiteral("1.234,50"));
    EXPECT_GT(valor.x, 595.5 / 2);
    const Palavra emitente = acha(QStringLiteral("Emitente:"));
    EXPECT_LT(emitente.x, 60);
    EXPECT_GT(emitente.y, 28.3 + 58 * 2.835);
    EXPECT_LT(emitente.y, 252.6);
    const Palavra lista = acha(QStringLiteral("T801"));
    EXPECT_GT(lista.y, 252.6);
    EXPECT_GT(acha(QStringLiteral("T802")).y, lista.y);
    EXPECT_GT(acha(QStringLiteral("Ao")).y, venc.y);
}

namespace {
class BancoTelaTest : public BaixaTest {
protected:
    erp::test::DialogScript dialogs;
    void SetUp() override
    {
        BaixaTest::SetUp();
        S("DELETE FROM erp_fin.conta_corrente WHERE sequencial_conta_corrente = 77");
        S("INSERT INTO erp_fin.conta_corrente (sequencial_conta_corrente, numero_conta, nome, ativa, codigo_empresa)"
          " VALUES (77, '1234-5', 'Conta Movimento', 'S', 1)");
        S("DELETE FROM erp_fin.historico_bancario WHERE codigo_historico_bancario = 12");
        S("INSERT INTO erp_fin.historico_bancario (codigo_historico_bancario, descricao, codigo_especie_movimento)"
          " VALUES (12, 'Recebimento de títulos', 'DEP')");
        S("DELETE FROM erp_fin.tipo_baixa WHERE codigo_tipo_baixa = 5");
        S("INSERT INTO erp_fin.tipo_baixa (codigo_tipo_baixa, descricao, tipo, receber, sequencial_conta_corrente,"
          " permite_alterar_conta, codigo_historico_bancario, permite_alterar_historico) VALUES (5, 'Banco', 'B', 1, 77, 1, 12, 0)");
    }
    void TearDown() override
    {
        dialogs.verify();
        if (F_Recebimento_Titulo_Banco)
            F_Recebimento_Titulo_Banco->Free();
        BaixaTest::TearDown();
    }
    TF_Recebimento_Titulo_Banco *Dialogo(const QList<Proposta> &ps)
    {
        F_Recebimento_Titulo_Banco = CreateForm<TF_Recebimento_Titulo_Banco>(Application);
        auto *d = F_Recebimento_Titulo_Banco.data();
        d->propostas = ps;
        for (const Proposta &p : ps)
            d->numerosTitulos << QStringLiteral("DM|T%1").arg(p.chave);
        d->empresaLocal = 1;
        d->empresaTitulos = 1;
        d->codigoTipoBaixa = 5;
        d->DateEdit1->SetDate(QDateToDateTime(QDate(2026, 3, 3)));
        erp::test::showAndActivate(d);
        return d;
    }
};
}  // namespace

TEST_F(BancoTelaTest, TheDialogShowsTheTotalDropsAProposalAndShowsAFailedWriteWithNothingWritten)
{
    auto *d = Dialogo({Prop(801, 10000), Prop(802, 5050), Prop(803, 50)});
    EXPECT_EQ(d->Label9->Caption(), QStringLiteral("151,00"));
    EXPECT_EQ(d->Edit7->Text(), QStringLiteral("DIVERSOS"));
    EXPECT_EQ(d->Edit3->Text(), QStringLiteral("1234-5"));
    EXPECT_EQ(d->Edit6->Text(), QStringLiteral("DEP"));
    EXPECT_TRUE(d->Edit5->ReadOnly());

    d->DBGrid1->setCurrentCell(2, 0);
    dialogs.expectMessage(QStringLiteral("Deseja excluir registro?"), mrYes);
    erp::test::click(QStringLiteral("b_exclui"), d);
    EXPECT_EQ(d->Label9->Caption(), QStringLiteral("150,50"));
    EXPECT_EQ(d->DBGrid1->rowCount(), 2);

    const QString antes = Linhas();
    FalhaNoTitulo(QStringLiteral("recebimento_titulo"), 802);
    dialogs.expectMessage(QStringLiteral("falha injetada"), mrOk).withType(mtError);
    erp::test::click(QStringLiteral("B_OK"), d);
    EXPECT_EQ(Linhas(), antes);
    EXPECT_TRUE(d->isVisible());
    Limpa();

    // Written: the clerk is told so.
    dialogs.expectMessage(QStringLiteral("Baixa realizada com sucesso."), mrOk).withType(mtInformation);
    erp::test::click(QStringLiteral("B_OK"), d);
    ASSERT_GT(d->movimentoGravado, 0);
    EXPECT_EQ(Local(QStringLiteral("SELECT concat_ws('/', valor, documento, sequencial_conta_corrente, data::date) FROM"
                                   " erp_fin.movimento_bancario WHERE sequencial_movimento_bancario = %1").arg(d->movimentoGravado)).toString(),
              QStringLiteral("150.50/DIVERSOS/77/2026-03-03"));
    EXPECT_EQ(Local("SELECT string_agg(sequencial_titulo_receber::text, ' ' ORDER BY 1) FROM erp_fin.recebimento_titulo").toString(),
              QStringLiteral("801 802"));
}

TEST_F(BancoTelaTest, AnUnknownAccountIsRefusedAndOneTitleShowsItsNumber)
{
    auto *d = Dialogo({Prop(801, 10000)});
    EXPECT_EQ(d->Edit7->Text(), QStringLiteral("T801"));
    d->Edit3->SetText(QStringLiteral("999"));
    dialogs.expectMessage(QStringLiteral("Número de Conta Corrente Inválido !"), mrOk).withType(mtError);
    erp::test::click(QStringLiteral("B_OK"), d);
    EXPECT_EQ(Local("SELECT count(*) FROM erp_fin.recebimento_titulo").toInt(), 0);
}

TEST_F(BaixaTest, BaixarChecksTheTypeTheSpeciesTheParametersAndTheClientBeforeProposing)
{
    S("DELETE FROM erp_fin.tipo_baixa WHERE codigo_tipo_baixa BETWEEN 5 AND 9");
    S("INSERT INTO erp_fin.tipo_baixa (codigo_tipo_baixa, descricao, tipo, receber) VALUES"
      " (5, 'Banco', 'B', 1), (6, 'A Vista', 'D', 1), (7, 'Outro', 'X', 1), (8, 'Pagar', 'B', 0), (9, 'Conversão', 'V', 1)");
    S("DELETE FROM erp_fin.tipo_baixa_especie_cobranca");
    S("INSERT INTO erp_fin.tipo_baixa_especie_cobranca VALUES (6, 3)");
    S("INSERT INTO erp_fin.titulo_receber (sequencial_titulo_receber, codigo_empresa, codigo_cliente, numero_titulo, valor,"
      " data_vencimento, id_especie_cobranca, multa, mora_diaria) VALUES"
      " (801, 1, 50, 'T801', 100, '2026-03-10', 3, 2, 0.1), (802, 1, 50, 'T802', 50.5, '2026-03-10', NULL, 0, 0),"
      " (803, 1, 51, 'T803', 0.5, '2026-03-10', NULL, 0, 0)");
    const QDate base(2026, 3, 12);
    struct Caso {
        const char *nome;
        int tipo;
        QList<qint64> chaves;
        qint64 empresa;
        const char *mensagem;
    } casos[] = {
        {"type 0", 0, {801}, 1, "Tipo de baixa inválida !"},
        {"not a receiving type: silent", 8, {801}, 1, ""},
        {"no such type: silent", 99, {801}, 1, ""},
        {"a letter outside the list", 7, {801}, 1,
         "Tipo de baixa inválida !\nSó serão permitidas os tipos de baixa 'Cheque Pré-Datado', 'Banco', 'Cancelamento', "
         "'Desconto Folha', 'Conversão' e 'A Vista'."},
        {"the species refuses the type", 6, {801}, 1,
         "O tipo de baixa selecionado não é permitido para a espécie de cobrança do(s) título(s): T801!"},
        {"a company without parameters", 5, {801, 802}, 99, "Atenção! É preciso configurar a tabela de parâmetros financeiros!"},
        {"a conversion of two clients", 9, {802, 803}, 1, "ATENÇÃO: Os titulos devem ser do mesmo cliente !"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        const PreparoBaixa r = PreparaBaixa(database.get(), c.tipo, c.chaves, base, c.empresa);
        EXPECT_FALSE(r.ok);
        EXPECT_EQ(r.mensagem, QString::fromUtf8(c.mensagem));
        EXPECT_TRUE(r.propostas.isEmpty());
    }

    const PreparoBaixa b = PreparaBaixa(database.get(), 5, {801, 802, 803}, base, 1);
    ASSERT_TRUE(b.ok) << b.mensagem.toStdString();
    EXPECT_EQ(b.tipo, QStringLiteral("B"));
    ASSERT_EQ(b.propostas.size(), 3);
    EXPECT_EQ(b.propostas[0].valorLiquido, 10000 + 200 + 20);  // two days late: fine 2.00, interest 0.20
    EXPECT_EQ(b.propostas[0].acrescimo1, 220);                 // both in addition 1 by the parameters
    EXPECT_EQ(TotalLiquido(b.propostas), 10220 + 5050 + 50);
    EXPECT_EQ(Local("SELECT count(*) FROM erp_fin.recebimento_titulo").toInt(), 0);  // nothing written

    const PreparoBaixa integral = PreparaBaixa(database.get(), 6, {802}, base, 1, true);
    ASSERT_TRUE(integral.ok);
    EXPECT_EQ(integral.propostas[0].valorBruto + integral.propostas[0].valorLiquido + integral.propostas[0].contaAcrescimo1, 0);
}

TEST_F(BancoTelaTest, TheDetailComputesNetFromGrossAndBackAndAsksForTheAccountsOfItsAmounts)
{
    S("UPDATE erp_fin.parametros SET rec_acrescimo1_permite_conta = 1, rec_acrescimo2_permite_conta = 1,"
      " rec_desconto1_permite_conta = 1, rec_desconto2_permite_conta = 1, rec_acrescimo1_permite_valor = 1,"
      " rec_acrescimo2_permite_valor = 1, rec_desconto1_permite_valor = 1, rec_desconto2_permite_valor = 1"
      " WHERE codigo_empresa = 1");
    auto *d = CreateForm<TF_Recebimento_Titulo_Banco_Detalhe>(Application);
    d->proposta = Prop(801, 100000);
    d->empresaLocal = 1;
    erp::test::showAndActivate(d);
    EXPECT_TRUE(d->DBEdit6->ReadOnly());
    EXPECT_FALSE(d->DBEdit1->ReadOnly());
    EXPECT_FALSE(d->DBEdit10->ReadOnly());
    d->DBEdit7->SetText(QStringLiteral("20,00"));
    d->DBEdit10->SetText(QStringLiteral("5,00"));
    d->Atualiza_Valor();
    EXPECT_EQ(d->DBEdit6->Text(), QStringLiteral("1.015,00"));

    d->RB_Liquido->SetChecked(true);
    d->Verifica_Opcao();
    EXPECT_TRUE(d->DBEdit1->ReadOnly());
    d->DBEdit1->SetText(QStringLiteral("0,00"));
    d->Atualiza_Valor();
    EXPECT_EQ(d->DBEdit1->Text(), QStringLiteral("1.000,00"));

    dialogs.expectMessage(QStringLiteral("Falta Conta Acréscimo 1 !"), mrOk).withType(mtError);
    erp::test::click(QStringLiteral("B_OK"), d);
    EXPECT_FALSE(d->confirmado);
    d->DBEdit11->SetText(QStringLiteral("3101"));
    dialogs.expectMessage(QStringLiteral("Falta Conta Desconto 2 !"), mrOk).withType(mtError);
    erp::test::click(QStringLiteral("B_OK"), d);
    d->DBEdit14->SetText(QStringLiteral("4102"));
    erp::test::click(QStringLiteral("B_OK"), d);
    EXPECT_TRUE(d->confirmado);
    EXPECT_EQ(d->proposta.valorBruto, 100000);
    EXPECT_EQ(d->proposta.valorLiquido, 101500);
    EXPECT_EQ(d->proposta.contaDesconto2, 4102);
    d->Free();

    // A company that forbids changing deduction 2 shows its amount and account read-only.
    S("UPDATE erp_fin.parametros SET rec_desconto2_permite_conta = 0, rec_desconto2_permite_valor = 0 WHERE codigo_empresa = 1");
    auto *e = CreateForm<TF_Recebimento_Titulo_Banco_Detalhe>(Application);
    e->proposta = Prop(801, 100000);
    e->empresaLocal = 1;
    erp::test::showAndActivate(e);
    EXPECT_TRUE(e->DBEdit10->ReadOnly());
    EXPECT_TRUE(e->DBEdit14->ReadOnly());
    EXPECT_FALSE(e->DBEdit9->ReadOnly());
    e->Free();
}

TEST_F(BancoTelaTest, ACorrectedProposalChangesTheTotalAndIsWrittenAsCorrected)
{
    auto *d = Dialogo({Prop(801, 10000), Prop(802, 5050)});
    d->DBGrid1->setCurrentCell(0, 0);
    dialogs.expectModal<TF_Recebimento_Titulo_Banco_Detalhe>([&](TF_Recebimento_Titulo_Banco_Detalhe &det) {
        EXPECT_EQ(det.DBEdit1->Text(), QStringLiteral("100,00"));
        det.DBEdit7->SetText(QStringLiteral("20,00"));
        det.DBEdit11->SetText(QStringLiteral("3101"));
        erp::test::click(QStringLiteral("B_OK"), &det);
    });
    erp::test::click(QStringLiteral("b_modifica"), d);
    EXPECT_EQ(d->Label9->Caption(), QStringLiteral("170,50"));
    dialogs.expectMessage(QStringLiteral("Baixa realizada com sucesso."), mrOk).withType(mtInformation);
    erp::test::click(QStringLiteral("B_OK"), d);
    EXPECT_EQ(Local("SELECT concat_ws('/', valor_bruto, acrescimo1, valor_liquido, conta_acrescimo1) FROM erp_fin.recebimento_titulo"
                    " WHERE sequencial_titulo_receber = 801").toString(),
              QStringLiteral("100.00/20.00/120.00/901"));
}

TEST_F(BancoTelaTest, TheSettlementScreenHandsTheProposalsToTheBankDialogOrWritesADirectSettlement)
{
    S("DELETE FROM erp_fin.tipo_baixa WHERE codigo_tipo_baixa = 6");
    S("INSERT INTO erp_fin.tipo_baixa (codigo_tipo_baixa, descricao, tipo, receber) VALUES (6, 'A Vista', 'D', 1)");
    S("INSERT INTO erp_fin.titulo_receber (sequencial_titulo_receber, codigo_empresa, codigo_empresa_local, codigo_cliente,"
      " numero_titulo, valor, data_vencimento) VALUES (801, 1, 1, 50, 'T801', 100, '2026-03-10'),"
      " (802, 1, 1, 50, 'T802', 50.5, '2026-03-10')");
    auto *f = CreateForm<TF_Recebimento_Titulo>(Application);
    erp::test::showAndActivate(f);
    f->Edit_Local->SetText(QStringLiteral("1"));
    f->DataBase->SetDate(QDateToDateTime(QDate(2026, 3, 5)));
    for (const char *chave : {"801", "802"}) {
        f->Edit1->SetText(QString::fromLatin1(chave));
        f->Edit1Exit();
    }
    ASSERT_EQ(f->DBGrid3->rowCount(), 2);
    f->Edit3->SetText(QStringLiteral("0"));
    f->Edit3Exit();
    EXPECT_FALSE(f->b_baixar->Enabled());
    f->Edit3->SetText(QStringLiteral("5"));
    f->Edit3Exit();
    EXPECT_TRUE(f->b_baixar->Enabled());
    f->DBGrid3->item(0, 0)->setCheckState(Qt::Checked);
    f->DBGrid3->item(1, 0)->setCheckState(Qt::Checked);
    dialogs.expectModal<TF_Recebimento_Titulo_Banco>([&](TF_Recebimento_Titulo_Banco &b) {
        EXPECT_EQ(b.Label9->Caption(), QStringLiteral("150,50"));
        EXPECT_EQ(b.Edit7->Text(), QStringLiteral("DIVERSOS"));
        dialogs.expectMessage(QStringLiteral("Baixa realizada com sucesso."), mrOk).withType(mtInformation);
        erp::test::click(QStringLiteral("B_OK"), &b);
    });
    erp::test::click(QStringLiteral("b_baixar"), f);
    EXPECT_EQ(Local("SELECT count(*) FROM erp_fin.recebimento_titulo WHERE data = '2026-03-05'").toInt(), 2);
    EXPECT_EQ(f->DBGrid3->rowCount(), 0);  // settled: no longer pending

    S("INSERT INTO erp_fin.titulo_receber (sequencial_titulo_receber, codigo_empresa, codigo_empresa_local, codigo_cliente,"
      " numero_titulo, valor, data_vencimento) VALUES (803, 1, 1, 50, 'T803', 50.5, '2026-03-10')");
    f->Edit1->SetText(QStringLiteral("803"));
    f->Edit1Exit();
    f->Edit3->SetText(QStringLiteral("6"));
    f->Edit3Exit();
    f->DBGrid3->setCurrentCell(0, 0);
    dialogs.expectModal<TF_Recebimento_Titulo_Banco_Detalhe>([&](TF_Recebimento_Titulo_Banco_Detalhe &d) {
        EXPECT_EQ(d.DBEdit1->Text(), QStringLiteral("50,50"));
        erp::test::click(QStringLiteral("B_OK"), &d);
    });
    // The direct settlement is written once its dialog closes, and the clerk is told so.
    dialogs.expectMessage(QStringLiteral("Baixa realizada com sucesso."), mrOk).withType(mtInformation);
    erp::test::click(QStringLiteral("b_baixar"), f);
    EXPECT_EQ(Local("SELECT concat_ws('/', sequencial_titulo_receber, valor_liquido::numeric(12,2), codigo_tipo_baixa) FROM erp_fin.recebimento_fatura").toString(),
              QStringLiteral("803/50.50/6"));
    f->Free();
}

TEST_F(BancoTelaTest, TheConversionScreenProposesWhatIsMissingRefusesWrongTotalsAndWritesAllOrNothing)
{
    auto *f = CreateForm<TF_Recebimento_Titulo_Conversao>(Application);
    f->origens = {Prop(801, 10000), Prop(802, 5000), Prop(803, 2000)};
    for (qint64 k : {801, 802, 803}) {
        TituloPendente t;
        t.chave = k;
        t.codigoEmpresa = 1;
        t.codigoCliente = 50;
        t.numeroTitulo = QStringLiteral("T%1").arg(k);
        f->titulos << t;
    }
    f->data = QDate(2026, 3, 2);
    erp::test::showAndActivate(f);
    EXPECT_EQ(f->L_Total->Caption(), QStringLiteral("170,00"));

    // Removing an origin title lowers the total and so the next proposal.
    f->DBGrid1->setCurrentCell(2, 0);
    dialogs.expectMessage(QStringLiteral("Deseja excluir registro?"), mrYes);
    erp::test::click(QStringLiteral("b_exclui_origem"), f);
    EXPECT_EQ(f->L_Total->Caption(), QStringLiteral("150,00"));

    auto adiciona = [&](const char *valor, const char *proposto) {
        dialogs.expectModal<TF_Recebimento_Titulo_Conversao_Detalhe>([&](TF_Recebimento_Titulo_Conversao_Detalhe &d) {
            EXPECT_EQ(d.DBEdit_Valor->Text(), QString::fromLatin1(proposto));
            d.DBDateEdit_Vencimento->SetDate(QDateToDateTime(QDate(2026, 4, 30)));
            d.DBEdit_Valor->SetText(QString::fromLatin1(valor));
            erp::test::click(QStringLiteral("B_OK"), &d);
        });
        erp::test::click(QStringLiteral("b_adiciona"), f);
    };
    adiciona("60,00", "150,00");
    adiciona("89,99", "90,00");
    EXPECT_EQ(f->L_TotalDestino->Caption(), QStringLiteral("149,99"));

    const QString antes = Linhas();
    dialogs.expectMessage(QStringLiteral("Valores do(s) Recebimento(s) e do(s) Títulos(s) não podem ser diferentes !\r"
                                         "Processamento Cancelado."), mrOk).withType(mtWarning);
    erp::test::click(QStringLiteral("B_OK"), f);
    EXPECT_EQ(Linhas(), antes);

    f->novos[1].valor = 9000;  // corrected to 90,00
    Falha(QStringLiteral("item_conversao_receber"), QStringLiteral("INSERT"), QStringLiteral("NEW.sequencial_titulo_destino IS NOT NULL"));
    dialogs.expectMessage(QStringLiteral("falha injetada"), mrOk).withType(mtError);
    erp::test::click(QStringLiteral("B_OK"), f);
    EXPECT_EQ(Linhas(), antes);
    EXPECT_TRUE(f->isVisible());
    Limpa();

    erp::test::click(QStringLiteral("B_OK"), f);
    ASSERT_GT(f->conversao, 0);
    EXPECT_EQ(Local(QStringLiteral("SELECT string_agg(concat_ws('/', coalesce(sequencial_titulo_origem, 0),"
                                   " (SELECT t.valor::numeric(12,2) FROM erp_fin.titulo_receber t"
                                   "   WHERE t.sequencial_titulo_receber = i.sequencial_titulo_destino)), ' '"
                                   " ORDER BY sequencial_item_conversao)"
                                   " FROM erp_fin.item_conversao_receber i WHERE sequencial_conversao = %1").arg(f->conversao)).toString(),
              QStringLiteral("801 802 0/60.00 0/90.00"));
    Local(QStringLiteral("DELETE FROM erp_fin.titulo_receber WHERE sequencial_titulo_receber IN (SELECT sequencial_titulo_destino"
                         " FROM erp_fin.item_conversao_receber WHERE sequencial_conversao = %1)").arg(f->conversao));
    f->Free();
}

TEST_F(BancoTelaTest, AConversionWithNothingToConvertIsRefused)
{
    auto *f = CreateForm<TF_Recebimento_Titulo_Conversao>(Application);
    erp::test::showAndActivate(f);
    dialogs.expectMessage(QStringLiteral("Dados inválidos ! Processo Cancelado."), mrOk).withType(mtError);
    erp::test::click(QStringLiteral("B_OK"), f);
    f->Free();
}

TEST_F(BancoTelaTest, ASettlementOfTypeVHandsTheTitlesToTheConversionScreen)
{
    S("DELETE FROM erp_fin.tipo_baixa WHERE codigo_tipo_baixa = 7");
    S("INSERT INTO erp_fin.tipo_baixa (codigo_tipo_baixa, descricao, tipo, receber) VALUES (7, 'Conversao', 'V', 1)");
    S("INSERT INTO erp_fin.titulo_receber (sequencial_titulo_receber, codigo_empresa, codigo_empresa_local, codigo_cliente,"
      " numero_titulo, valor, data_vencimento) VALUES (801, 1, 1, 50, 'T801', 100, '2026-03-10'),"
      " (802, 1, 1, 50, 'T802', 50.5, '2026-03-10')");
    auto *f = CreateForm<TF_Recebimento_Titulo>(Application);
    erp::test::showAndActivate(f);
    f->Edit_Local->SetText(QStringLiteral("1"));
    f->DataBase->SetDate(QDateToDateTime(QDate(2026, 3, 5)));
    for (const char *chave : {"801", "802"}) {
        f->Edit1->SetText(QString::fromLatin1(chave));
        f->Edit1Exit();
    }
    f->Edit3->SetText(QStringLiteral("7"));
    f->Edit3Exit();
    ASSERT_TRUE(f->b_baixar->Enabled());
    f->DBGrid3->item(0, 0)->setCheckState(Qt::Checked);
    f->DBGrid3->item(1, 0)->setCheckState(Qt::Checked);
    dialogs.expectModal<TF_Recebimento_Titulo_Conversao>([&](TF_Recebimento_Titulo_Conversao &c) {
        EXPECT_EQ(c.L_Total->Caption(), QStringLiteral("150,50"));
        EXPECT_EQ(c.data, QDate(2026, 3, 5));
        EXPECT_EQ(c.DBGrid1->rowCount(), 2);
        erp::test::click(QStringLiteral("B_Cancela"), &c);
    });
    erp::test::click(QStringLiteral("b_baixar"), f);
    EXPECT_EQ(Local("SELECT count(*) FROM erp_fin.conversao_titulo_receber").toInt(), 0);
    f->Free();
}
