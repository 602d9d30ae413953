// The freight screens driven as the user drives them: the freight-bill list with its states,
// titles and printing, the editor of a new bill, the carried invoices and the generation of bills
// from billed invoices.
#include "Buttons.h"
#include "DBCtrls.h"
#include "DBGrids.h"
#include "DadosFrete.h"
#include "ExtCtrls.h"
#include "PrintOutput.h"
#include "ScriptedPrintDialogs.h"
#include "StdCtrls.h"
#include "TField.h"
#include "ToolEdit.h"
#include "U_ERP_Texto.h"
#include "U_Fretes_CTRC.h"
#include "U_Fretes_CTRC_Detalhe.h"
#include "U_Fretes_CTRC_Titulo.h"
#include "U_GerarFrete.h"
#include "U_ManifestoCarga.h"
#include "U_NumEdit.h"
#include "U_PesquisaGlobal2.h"
#include <QGroupBox>
#include "TestDatabase.h"
#include "UiDataBaseFixture.h"
#include <QSqlQuery>

#include <QAbstractItemModel>
#include <QDate>
#include <QFile>

#include "ComCtrls.h"

using namespace erp::test;

namespace {

QString U(const char *utf8) { return QString::fromUtf8(utf8); }

// The cells of a recorded page, by line and column: "line|column|styles|text".
QStringList Celulas(const erp::print::Page &pagina)
{
    std::vector<erp::print::Cell> cs = pagina.cells();
    std::stable_sort(cs.begin(), cs.end(), [](const auto &a, const auto &b) {
        return a.line != b.line ? a.line < b.line : a.column < b.column;
    });
    QStringList r;
    for (const erp::print::Cell &c : cs) {
        QStringList estilos;
        if (c.styles.contains(TEstilo::comp12)) estilos << QStringLiteral("comp12");
        if (c.styles.contains(TEstilo::comp17)) estilos << QStringLiteral("comp17");
        if (c.styles.contains(TEstilo::comp20)) estilos << QStringLiteral("comp20");
        if (c.text.trimmed().isEmpty())
            continue;
        r << QStringLiteral("%1|%2|%3|%4").arg(c.line).arg(c.column).arg(estilos.join(QLatin1Char(',')), c.text);
    }
    return r;
}

QStringList Esperado(const char *nome)
{
    QFile f(QStringLiteral(FREIGHT_PAGINAS_DIR "/") + QString::fromLatin1(nome));
    EXPECT_TRUE(f.open(QIODevice::ReadOnly | QIODevice::Text)) << nome;
    QStringList r;
    for (const QString &l : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n')))
        if (!l.isEmpty() && !l.startsWith(QLatin1Char('#')))
            r << l;
    return r;
}

class FretesTest : public UiDataBaseTest {
protected:
    void SetUp() override
    {
        UiDataBaseTest::SetUp();
        Local(QString::fromUtf8(frete::teste::kDados));
    }
    void TearDown() override
    {
        if (lista)
            lista->Free();
        UiDataBaseTest::TearDown();
    }
    // The list shown for company 1 from 01/12/2026, every state listed.
    TF_Fretes_CTRC *AbreLista()
    {
        lista = CreateForm<TF_Fretes_CTRC>(Application);
        lista->RDprint1.DefinirSaida(saida);
        showAndActivate(lista);
        lista->cbImpressos->SetChecked(true);
        lista->cbCancelados->SetChecked(true);
        lista->AdrockDateTimeEdit1->SetDate(EncodeDate(2026, 12, 1));
        lista->FiltrarTipo();
        return lista;
    }
    void Seleciona(std::initializer_list<qint64> ids)
    {
        lista->Selecionados = ids;
        ASSERT_TRUE(lista->VaiPara(*ids.begin()));
    }
    QString Texto(const QString &sql) { return Local(sql).toString(); }
    QPointer<TF_Fretes_CTRC> lista;
    std::shared_ptr<erp::print::RecordingOutput> saida = std::make_shared<erp::print::RecordingOutput>();
};

TEST_F(FretesTest, ButtonsFollowTheBillStateAndTheCteEnvironment)
{
    Local(frete::teste::FretePendente(1, 1) + frete::teste::FretePendente(2, 2) + frete::teste::FretePendente(3, 3)
          + "UPDATE erp_pec.frete_ctrc SET situacao = 'I' WHERE id_frete_ctrc = 2;"
            "UPDATE erp_pec.frete_ctrc SET situacao = 'C' WHERE id_frete_ctrc = 3;");
    struct Caso {
        const char *nome;
        int utilizaCte, ambiente;
        qint64 frete;
        const char *habilitados;  // Print Visualiza Cancela Libera Manifesto ImprimeManifesto Exclui
    } casos[] = {
        {"pending without CT-e", 0, 2, 1, "1100001"},
        {"printed without CT-e", 0, 2, 2, "0111110"},
        {"cancelled without CT-e", 0, 2, 3, "0101000"},
        {"printed, CT-e in test", 1, 2, 2, "0011110"},
        {"pending, CT-e in production", 1, 1, 1, "1000001"},
        {"printed, CT-e in production: printing keeps the state it had", 1, 1, 2, "1000000"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        Local(QStringLiteral("UPDATE erp_ven.parametros SET utiliza_cte = %1, identificacao_ambiente_cte = %2")
                  .arg(c.utilizaCte)
                  .arg(c.ambiente));
        AbreLista();
        lista->AbreParametros();
        ASSERT_TRUE(lista->VaiPara(c.frete));
        QString estado;
        for (TSpeedButton *b : {lista->B_Print, lista->B_Visualiza, lista->B_Cancela, lista->B_Libera, lista->SpeedButton1,
                                lista->SpeedButton2, lista->B_Exclui})
            estado += b->Enabled() ? QLatin1Char('1') : QLatin1Char('0');
        EXPECT_EQ(estado, QString::fromLatin1(c.habilitados));
        EXPECT_EQ(lista->b_liberar_emissao->Visible(), c.utilizaCte == 1);
        lista->Free();
    }
}

// A bill's row in the list carries its carrier's telephone and its driver's phone (the phone of
// the driver's entity).
TEST_F(FretesTest, TheListsRowCarriesTheCarriersTelephoneAndTheDriversPhone)
{
    Local(frete::teste::FretePendente(1, 1)
          + "INSERT INTO erp_ven.transportadora (sequencial_transportadora, razao_social, telefone)"
            " VALUES (71, 'Transportes Serra', '(54) 3221-7000');"
            "INSERT INTO erp_ven.entidade (id_entidade, codigo_entidade, nome, fone) VALUES (72, 72, 'Motorista Serra', '(54) 99876-5432');"
            "INSERT INTO erp_rh.funcionario (codigo_funcionario, nome, id_entidade) VALUES (72, 'Motorista Serra', 72);"
            "UPDATE erp_pec.frete_ctrc SET transportadora = 71, codigo_motorista = 72 WHERE id_frete_ctrc = 1;");
    AbreLista();
    ASSERT_TRUE(lista->VaiPara(1));
    EXPECT_EQ(lista->Q_Fretes.FieldByName("TELEFONE_TRANSPORTADORA")->AsString(), "(54) 3221-7000");
    EXPECT_EQ(lista->Q_Fretes.FieldByName("FONE_MOTORISTA")->AsString(), "(54) 99876-5432");
    lista->Free();
}

TEST_F(FretesTest, FilterBindsTheTickedStatesAndUntickingAllListsNothing)
{
    Local(frete::teste::FretePendente(1, 1) + frete::teste::FretePendente(2, 2)
          + "UPDATE erp_pec.frete_ctrc SET situacao = 'I' WHERE id_frete_ctrc = 2;"
            // without a collection town the bill is not listed
            + frete::teste::FretePendente(3, 3) + "UPDATE erp_pec.frete_ctrc SET id_cidade_coleta = NULL WHERE id_frete_ctrc = 3;");
    AbreLista();
    EXPECT_EQ(lista->Q_Fretes.RecordCount(), 2);
    click(QStringLiteral("cbImpressos"), lista);
    EXPECT_EQ(lista->Q_Fretes.RecordCount(), 1);
    click(QStringLiteral("cbPendentes"), lista);
    click(QStringLiteral("cbCancelados"), lista);
    EXPECT_EQ(lista->Q_Fretes.RecordCount(), 0);
}

TEST_F(FretesTest, PrintingGeneratesTheTitlesMarksPrintedAndFillsTheForm)
{
    Local(frete::teste::FretePendente(1, 12)
          + "UPDATE erp_pec.frete_ctrc SET data_emissao = '2026-12-17', codigo_frete = 5, id_entidade_consignatario = 300,"
            " endereco_consignatario = 'RUA XV 15', cidade_consignatario = 'CURITIBA', uf_consignatario = 'PR',"
            " qtde_volumes = 60, especie = 'CAIXAS', peso_fatura = 1200.5, total_fatura = 15000, nota_saida_transportada = 4501,"
            " marca_veiculo = 'VOLVO', placa = 'ABC1D23', id_cidade_placa = 10, valor_sec_cat = 0, valor_despesas = 0,"
            " valor_pedagio = 0, valor_outros = 0, aliquota = 12, valor_icms = 12.30, valor_total = 114.79,"
            " observacao = 'CARGA REFRIGERADA', seguradora = 'SEGURA SA', numero_apolice = 'AP-9', responsavel_seguro = 0;"
          + frete::teste::FretePendente(2, 13));
    AbreLista();
    Seleciona({1, 2});
    click(QStringLiteral("B_Print"), lista);
    ASSERT_EQ(saida->jobs().size(), 1u);
    const auto &paginas = saida->pages();
    ASSERT_EQ(paginas.size(), 2u) << "one bill per page";
    EXPECT_EQ(Celulas(paginas[0]), Esperado("frete_ctrc.txt"));
    EXPECT_TRUE(saida->lastJob().diagnostics().empty()) << "no cell over another or off the form";
    EXPECT_TRUE(Celulas(paginas[1]).contains(QStringLiteral("3|77||000013")));
    EXPECT_EQ(paginas[0].lineSpacing(40), TLPP::Oito);
    EXPECT_EQ(paginas[0].lineSpacing(38), TLPP::Seis);
    EXPECT_EQ(Texto("SELECT string_agg(situacao, '' ORDER BY id_frete_ctrc) FROM erp_pec.frete_ctrc"), "II");
    EXPECT_EQ(Local("SELECT count(*) FROM erp_pec.frete_ctrc_documento").toInt(), 2)
        << "no title data needed: the documents are generated with zeros";
}

TEST_F(FretesTest, PreviewChangesNothingAndAnUnknownExportIsReported)
{
    Local(frete::teste::FretePendente(1, 12));
    AbreLista();
    Seleciona({1});
    auto dialogos = std::make_shared<ScriptedPrintDialogs>();
    dialogos->answerPreview(false);
    lista->RDprint1.DefinirDialogos(dialogos);
    click(QStringLiteral("B_Visualiza"), lista);
    EXPECT_EQ(lista->RDprint1.Resultado(), TResultadoImpressao::Visualizado);
    EXPECT_EQ(Texto("SELECT situacao FROM erp_pec.frete_ctrc"), "P");
    EXPECT_EQ(Local("SELECT count(*) FROM erp_pec.frete_ctrc_documento").toInt(), 0);

    Local("UPDATE erp.config_erp SET imprime_ctrc = 'ex_impressao_ctrc_inexistente'");
    dialogs.expectMessage(U("Não foi possível executar a impressão do(s) Conhecimento(s) de Transportes Rodoviário de Cargas!"))
        .withType(mtError);
    click(QStringLiteral("B_Print"), lista);
    EXPECT_TRUE(saida->jobs().empty());
    EXPECT_EQ(Texto("SELECT situacao FROM erp_pec.frete_ctrc"), "P") << "nothing was printed: the bill stays pending";
    EXPECT_EQ(Local("SELECT count(*) FROM erp_pec.frete_ctrc_documento").toInt(), 0);
}

namespace {
class SaidaSemGerenciador : public erp::print::Output {
public:
    void print(const erp::print::Job &) override
    {
        throw EImpressao(QStringLiteral("O gerenciador de impressão (lp) não está instalado."));
    }
};
}  // namespace

// A bill becomes printed, with its documents, only when its print went out; a print that fails
// leaves it pending and in the list's "Pendentes", ready to be printed again.
TEST_F(FretesTest, ABillIsMarkedPrintedOnlyWhenItsPrintWentOut)
{
    Local(frete::teste::FretePendente(1, 12) + frete::teste::FretePendente(2, 13));
    AbreLista();
    Seleciona({1, 2});
    lista->RDprint1.DefinirSaida(std::make_shared<SaidaSemGerenciador>());
    dialogs.expectMessage(QStringLiteral("O gerenciador de impressão (lp) não está instalado.")).withType(mtError);
    click(QStringLiteral("B_Print"), lista);
    EXPECT_EQ(Texto("SELECT string_agg(situacao, '' ORDER BY id_frete_ctrc) FROM erp_pec.frete_ctrc"), "PP");
    EXPECT_EQ(Local("SELECT count(*) FROM erp_pec.frete_ctrc_documento").toInt(), 0);
    ASSERT_TRUE(lista->VaiPara(1));
    EXPECT_TRUE(lista->B_Print->Enabled());

    lista->RDprint1.DefinirSaida(saida);
    Seleciona({1, 2});
    click(QStringLiteral("B_Print"), lista);
    ASSERT_EQ(saida->jobs().size(), 1u);
    EXPECT_EQ(Texto("SELECT string_agg(situacao, '' ORDER BY id_frete_ctrc) FROM erp_pec.frete_ctrc"), "II");
    EXPECT_EQ(Local("SELECT count(*) FROM erp_pec.frete_ctrc_documento").toInt(), 2);
}

// Intra-group freight without titles asks only for the incoming invoice; when the cargo nature
// leaves that out there is nothing to ask, and the bill prints without an empty dialog.
TEST_F(FretesTest, IntraGroupFreightWhoseNatureHasNoPayableAsksNothing)
{
    Local(frete::teste::FretePendente(1, 12) + "UPDATE erp_pec.frete_ctrc SET id_entidade_destinatario = 300;"
          "UPDATE erp_pec.natureza_carga SET inclui_titulo_pagar = 0;");
    AbreLista();
    Seleciona({1});
    click(QStringLiteral("B_Print"), lista);   // an unexpected dialog fails the test
    ASSERT_EQ(saida->jobs().size(), 1u);
    EXPECT_EQ(Texto("SELECT situacao FROM erp_pec.frete_ctrc"), "I");
}

TEST_F(FretesTest, IntraGroupFreightAsksForTheTitleDataAndRefusesWhatIsMissing)
{
    // The recipient pays and is a branch of the group; the freight supplier is the company itself.
    Local(frete::teste::FretePendente(1, 12) + "UPDATE erp_pec.frete_ctrc SET id_entidade_destinatario = 300;"
          "UPDATE erp_pec.natureza_carga SET inclui_titulo_pagar = 1, objeto_custo_pagar = 15;"
          "INSERT INTO erp_ger.objeto_custo (codigo_objeto_custo, descricao, ativo) VALUES (15, 'FRETES', 1);"
          "INSERT INTO erp_fin.especie_cobranca (id_especie_cobranca, descricao) VALUES (4, 'CARTEIRA');"
          "UPDATE erp_ven.parametros SET especie_cobranca_frete = '4';");
    AbreLista();
    Seleciona({1});
    dialogs.expectModal<TF_Fretes_CTRC_Titulo>([&](TF_Fretes_CTRC_Titulo &d) {
        EXPECT_EQ(d.Panel1->Caption(), "Nota de Entrada") << "intra-group without titles: the incoming invoice";
        EXPECT_TRUE(d.Panel1->isVisibleTo(&d));
        EXPECT_FALSE(d.Panel2->isVisibleTo(&d));
        EXPECT_EQ(d.Edit1->Text(), "15") << "the cargo nature fixes the cost object";
        EXPECT_FALSE(d.Edit1->isEnabled());
        EXPECT_EQ(d.LblEdit1->Caption(), "FRETES");
        click(QStringLiteral("B_Cancela"));
    });
    dialogs.expectMessage(U("Processo Cancelado!\rO frete não será impresso.")).withType(mtInformation);
    click(QStringLiteral("B_Print"), lista);
    EXPECT_EQ(Texto("SELECT situacao FROM erp_pec.frete_ctrc"), "P");

    // With gerar_titulo_frete_ctrc both sides are asked; confirmed, the data reach the database.
    Local("UPDATE erp.config_erp SET gerar_titulo_frete_ctrc = 1");
    dialogs.expectModal<TF_Fretes_CTRC_Titulo>([&](TF_Fretes_CTRC_Titulo &d) {
        EXPECT_EQ(d.Panel1->Caption(), U("Título a Pagar"));
        EXPECT_TRUE(d.Panel2->isVisibleTo(&d));
        EXPECT_EQ(d.Edit3->Text(), "4");
        EXPECT_EQ(d.LblEdit3->Caption(), "CARTEIRA");
        d.Memo2->SetText(QStringLiteral("COBRAR NA ENTREGA"));
        click(QStringLiteral("B_OK"));
    });
    click(QStringLiteral("B_Print"), lista);
    EXPECT_EQ(Texto("SELECT concat_ws('|', objeto_custo_pagar, especie_cobranca_receber, observacao_receber)"
                    " FROM erp_pec.frete_ctrc_documento WHERE id_frete_ctrc = 1"),
              "15|4|COBRAR NA ENTREGA");
    EXPECT_EQ(Texto("SELECT situacao FROM erp_pec.frete_ctrc"), "I");
}

TEST_F(FretesTest, TitleDialogWarnsOfAPastDueDateButTodayPasses)
{
    Local(frete::teste::FretePendente(1, 12) + "UPDATE erp.config_erp SET gerar_titulo_frete_ctrc = 1;");
    AbreLista();
    Seleciona({1});
    dialogs.expectModal<TF_Fretes_CTRC_Titulo>([&](TF_Fretes_CTRC_Titulo &d) {
        d.Vencimento_Receber->SetDate(Date());
        d.VencimentoExit(d.Vencimento_Receber);
        dialogs.expectMessage(U("Data Inválida para o Vencimento")).withType(mtInformation);
        d.Vencimento_Receber->SetDate(Date() - 1);
        d.VencimentoExit(d.Vencimento_Receber);
        dialogs.expectMessage(U("Processo Cancelado!"));
        click(QStringLiteral("B_Cancela"));
    });
    click(QStringLiteral("B_Print"), lista);
}

TEST_F(FretesTest, StateChangesWalkTheSelectionAndStopAtAnAuthorisedCte)
{
    Local(frete::teste::FretePendente(1, 1) + frete::teste::FretePendente(2, 2) + frete::teste::FretePendente(3, 3)
          + "UPDATE erp_pec.frete_ctrc SET situacao = 'I';"
            "INSERT INTO erp_pec.frete_ctrc_documento (id_frete_ctrc) VALUES (1), (2), (3);");
    AbreLista();
    Seleciona({1, 2});
    dialogs.expectMessage(QStringLiteral("Deseja Realmente Cancelar o CTRC ???"), mrYes);
    click(QStringLiteral("B_Cancela"), lista);
    EXPECT_EQ(Texto("SELECT string_agg(situacao, '' ORDER BY id_frete_ctrc) FROM erp_pec.frete_ctrc"), "CCI");
    Seleciona({1});
    dialogs.expectMessage(QStringLiteral("Deseja Voltar o Frete para a Situação Pendente ???"), mrYes);
    click(QStringLiteral("B_Libera"), lista);
    EXPECT_EQ(Texto("SELECT situacao || alterado FROM erp_pec.frete_ctrc WHERE id_frete_ctrc = 1"), "P1");

    // Release for alteration: bill 3 returns, bill 2 has its CT-e authorised and stops the run.
    Local("UPDATE erp_ven.parametros SET utiliza_cte = 1, identificacao_ambiente_cte = 2;"
          "UPDATE erp_pec.frete_ctrc SET liberado = 1, situacao = 'I';"
          "UPDATE erp_pec.frete_ctrc SET situacao_cte = 'A' WHERE id_frete_ctrc = 2");
    lista->AbreParametros();
    lista->FiltrarTipo();
    Seleciona({3, 2, 1});
    EXPECT_EQ(lista->b_liberar_emissao->Caption(), U("Libera&r p/ Alteração"));
    dialogs.expectMessage(QStringLiteral("Deseja Liberar o Frete para alteração ???"), mrYes);
    dialogs.expectMessage(U("Não é possível Alterar o CTRC, pois o CTRC já está autorizado!")).withType(mtError);
    click(QStringLiteral("b_liberar_emissao"), lista);
    EXPECT_EQ(Texto("SELECT string_agg(situacao || liberado, ' ' ORDER BY id_frete_ctrc) FROM erp_pec.frete_ctrc"),
              "I1 I1 P0");
    EXPECT_EQ(Local("SELECT count(*) FROM erp_pec.frete_ctrc_documento WHERE id_frete_ctrc = 3").toInt(), 0);
}

TEST_F(FretesTest, ReleaseForIssueNeedsCarriedInvoicesAndReleasesTheFocusedBill)
{
    Local(frete::teste::FretePendente(1, 1) + "UPDATE erp_ven.parametros SET utiliza_cte = 1, identificacao_ambiente_cte = 2;");
    AbreLista();
    Seleciona({1});
    dialogs.expectMessage(U("Não é possível liberar o CTRC para emissão, pois não há notas transportadas cadastradas!"))
        .withType(mtError);
    click(QStringLiteral("b_liberar_emissao"), lista);
    Local("INSERT INTO erp_pec.frete_ctrc_nota (id_frete_ctrc_nota, id_frete_ctrc, modelo_nf, nota_fiscal_propria)"
          " VALUES (1, 1, '55', 1)");
    click(QStringLiteral("b_liberar_emissao"), lista);
    EXPECT_EQ(Texto("SELECT liberado || situacao_cte FROM erp_pec.frete_ctrc"), "1D")
        << "a bill that needs no title data is released too";
    EXPECT_EQ(Local("SELECT count(*) FROM erp_pec.frete_ctrc_documento").toInt(), 1);
}

TEST_F(FretesTest, DeletingSelectedPendingBillsCommitsEachOne)
{
    Local(frete::teste::FretePendente(1, 1) + frete::teste::FretePendente(2, 2) + frete::teste::FretePendente(3, 3));
    AbreLista();
    Seleciona({1, 3});
    dialogs.expectMessage(QStringLiteral("Deseja excluir registro?"), mrYes);
    click(QStringLiteral("B_Exclui"), lista);
    EXPECT_EQ(Texto("SELECT string_agg(id_frete_ctrc::text, ',') FROM erp_pec.frete_ctrc"), "2");
}

TEST_F(FretesTest, ManifestPrintBreaksAfterThirtyThreeInvoicesAndMarksOnlyWhatWasShown)
{
    Local(frete::teste::FretePendente(1, 12) + "UPDATE erp_pec.frete_ctrc SET situacao = 'I', placa = 'ABC1D23';"
          "INSERT INTO erp_pec.manifesto_carga (id_manifesto_carga, numero_manifesto, situacao, observacao, id_frete_ctrc)"
          " VALUES (1, 7, 'G', 'CONFERIR LACRES', 1);"
          "INSERT INTO erp_mat.nota_saida (sequencial_nota_saida, codigo_empresa, nota_saida, serie, codigo_cliente, valor_total)"
          " SELECT 2000 + g, 1, 5000 + g, '1', 500, 10 * g FROM generate_series(1, 34) g;"
          "INSERT INTO erp_pec.item_manifesto_carga (id_item_manifesto_carga, sequencial_nota_saida, valor_nota, id_manifesto_carga)"
          " SELECT g, 2000 + g, 10 * g, 1 FROM generate_series(1, 34) g;");
    AbreLista();
    Seleciona({1});
    auto dialogos = std::make_shared<ScriptedPrintDialogs>();
    dialogos->answerPreview(false);
    lista->RDprint.DefinirDialogos(dialogos);
    click(QStringLiteral("SpeedButton2"), lista);
    const auto &paginas = lista->RDprint.Trabalho().pages;
    ASSERT_EQ(paginas.size(), 2u);
    const QString dia = QDate::currentDate().toString(QStringLiteral("dd"));
    const QString mes = MesExtenso(QDate::currentDate().month()).toUpper();
    const QString ano = QDate::currentDate().toString(QStringLiteral("yyyy"));
    const QStringList primeira = Celulas(paginas[0]);
    EXPECT_TRUE(primeira.contains(QStringLiteral("9|2|comp17|12"))) << "first row on line 9";
    EXPECT_TRUE(primeira.contains(QStringLiteral("41|25|comp17|5033"))) << "33rd row on line 41";
    EXPECT_TRUE(primeira.contains(QStringLiteral("45|2|comp17|CONFERIR LACRES")));
    // The second page: the header, the 34th invoice and the footer, as the form's map places them.
    const QStringList esperada = {
        QStringLiteral("3|60|comp17|PLACA:"),
        QStringLiteral("3|68|comp17|ABC1D23"),
        QStringLiteral("4|123|comp17|CHAPECO"),
        QStringLiteral("4|151|comp12|000007"),
        QStringLiteral("5|122|comp17|") + dia,
        QStringLiteral("5|125|comp17|DE"),
        QStringLiteral("5|128|comp17|") + mes,
        QStringLiteral("5|141|comp17|DE"),
        QStringLiteral("5|144|comp17|") + ano,
        QStringLiteral("9|2|comp17|12"),
        QStringLiteral("9|17|comp17|U"),
        QStringLiteral("9|25|comp17|5034"),
        QStringLiteral("9|39|comp17|1"),
        QStringLiteral("9|58|comp17|340,00"),
        QStringLiteral("9|65|comp17|TRANSPORTES TESTE LTDA"),
        QStringLiteral("9|115|comp17|MERCADO CLIENTE LTDA"),
        QStringLiteral("45|2|comp17|CONFERIR LACRES"),
        QStringLiteral("45|114|comp17|CHAPECO"),
        QStringLiteral("45|131|comp17|/"),
        QStringLiteral("45|134|comp17|") + dia,
        QStringLiteral("45|137|comp17|DE"),
        QStringLiteral("45|140|comp17|") + mes,
        QStringLiteral("45|150|comp17|DE"),
        QStringLiteral("45|153|comp17|") + ano,
    };
    QStringList segunda = Celulas(paginas[1]);
    for (QString &c : segunda)
        if (c.startsWith(QLatin1String("45|131|")))
            c = QStringLiteral("45|131|comp17|/");
    EXPECT_EQ(segunda, esperada);
    EXPECT_EQ(Texto("SELECT situacao FROM erp_pec.manifesto_carga"), "I");

    // A bill without manifest invoices prints nothing and its manifests stay as they were.
    Local("DELETE FROM erp_pec.item_manifesto_carga; UPDATE erp_pec.manifesto_carga SET situacao = 'G'");
    click(QStringLiteral("SpeedButton2"), lista);
    EXPECT_EQ(lista->RDprint.Resultado(), TResultadoImpressao::Vazio);
    EXPECT_EQ(Texto("SELECT situacao FROM erp_pec.manifesto_carga"), "G");
}

TEST_F(FretesTest, NewBillGetsItsNumberSeriesAndFreightComposition)
{
    Local("UPDATE erp_ven.parametros SET icms_pago_tomador = 1;"
          "INSERT INTO erp_ven.natureza_operacao_frete VALUES ('SC', 'PR', 6352);"
          + frete::teste::FretePendente(1, 41));
    AbreLista();
    dialogs.expectModal<TF_Fretes_CTRC_Detalhe>([&](TF_Fretes_CTRC_Detalhe &d) {
        TQuery &q = lista->Q_Fretes;
        auto F = [&](const char *n) { return q.FieldByName(QString::fromLatin1(n)); };
        EXPECT_EQ(F("NUMERO_CTRC")->AsInteger(), 0) << "the number is drawn when the bill is saved";
        EXPECT_EQ(F("SERIE")->AsString(), "U") << "no freight order category";
        EXPECT_EQ(F("SITUACAO_CTE")->AsString(), "D");
        EXPECT_EQ(F("QUEMPAGA")->AsInteger(), 0);
        F("ID_ENTIDADE_REMETENTE")->SetAsInteger(100);
        d.RemetenteExit();
        F("ID_ENTIDADE_DESTINATARIO")->SetAsInteger(200);
        d.DestinatarioExit();
        EXPECT_EQ(F("ENDERECO_DESTINATARIO")->AsString(), "AV BRASIL 2000");
        EXPECT_EQ(F("UF_DESTINATARIO")->AsString(), "PR");
        F("ID_NATUREZA_CARGA")->SetAsInteger(1);
        d.NaturezaCargaExit();
        EXPECT_EQ(F("CODIGO_NATUREZA_OPERACAO")->AsString(), "6352") << "CFOP of the freight from SC to PR";
        F("PESO_FRETE")->SetAsFloat(10125.1);
        F("ID_PRECO_FRETE")->SetAsInteger(3);
        d.PrecoFreteEnter();
        d.PrecoFreteExit();
        EXPECT_EQ(F("TIPO_PRECO")->AsInteger(), 1);
        EXPECT_DOUBLE_EQ(F("VALOR_SUBTOTAL")->AsFloat(), 864.38) << "10125.1 kg at 85.37 per tonne";
        EXPECT_DOUBLE_EQ(F("VALOR_PEDAGIO")->AsFloat(), 0) << "the first price code of a new bill does not copy its toll";
        F("ALIQUOTA")->SetAsFloat(12);
        d.AliquotaExit();
        EXPECT_DOUBLE_EQ(F("VALOR_ICMS")->AsFloat(), 103.73);
        EXPECT_DOUBLE_EQ(F("VALOR_TOTAL")->AsFloat(), 968.11) << "the service taker pays the ICMS";
        F("ID_CIDADE_COLETA")->SetAsInteger(10);
        F("ID_CIDADE_ENTREGA")->SetAsInteger(20);
        click(QStringLiteral("B_Grava"));
    });
    click(QStringLiteral("B_Novo"), lista);
    EXPECT_EQ(Texto("SELECT concat_ws('|', numero_ctrc, serie, situacao, liberado, valor_subtotal, valor_icms, valor_total,"
                    " codigo_natureza_operacao, usuario_inclusao IS NOT NULL) FROM erp_pec.frete_ctrc WHERE numero_ctrc = 42"),
              "42|U|P|0|864.38|103.73|968.11|6352|t");
}

// The CT-e number is drawn by the bill's first save, inside its transaction: a new bill left
// without saving uses no number of the series (each gap would have to be voided at the tax
// authority), and in the test environment a bill saved by another clerk meanwhile is not numbered
// twice. The series does not take a number twice.
TEST_F(FretesTest, NewBillNumberIsDrawnWhenTheBillIsSaved)
{
    Local("UPDATE erp_ven.parametros SET icms_pago_tomador = 1;"
          "INSERT INTO erp_ven.natureza_operacao_frete VALUES ('SC', 'PR', 6352) ON CONFLICT DO NOTHING;"
          + frete::teste::FretePendente(1, 41));
    auto preenche = [&](TF_Fretes_CTRC_Detalhe &d) {
        TQuery &q = lista->Q_Fretes;
        auto F = [&](const char *n) { return q.FieldByName(QString::fromLatin1(n)); };
        F("ID_ENTIDADE_REMETENTE")->SetAsInteger(100);
        d.RemetenteExit();
        F("ID_ENTIDADE_DESTINATARIO")->SetAsInteger(200);
        d.DestinatarioExit();
        F("ID_NATUREZA_CARGA")->SetAsInteger(1);
        d.NaturezaCargaExit();
        F("PESO_FRETE")->SetAsFloat(10125.1);
        F("ID_PRECO_FRETE")->SetAsInteger(3);
        d.PrecoFreteEnter();
        d.PrecoFreteExit();
        F("ALIQUOTA")->SetAsFloat(12);
        d.AliquotaExit();
        F("ID_CIDADE_COLETA")->SetAsInteger(10);
        F("ID_CIDADE_ENTREGA")->SetAsInteger(20);
        // what a CT-e further asks of the bill
        F("TOTAL_FATURA")->SetAsFloat(25000);
        F("SITUACAO_TRIBUTACAO_ICMS")->SetAsString(QStringLiteral("000"));
        F("CODIGO_VEICULO")->SetAsString(QStringLiteral("7"));
    };
    Local("INSERT INTO erp_fis.situacao_tributaria (codigo_situacao_tributaria, descricao) VALUES ('000', 'Tributada') "
          "ON CONFLICT DO NOTHING");
    struct Caso {
        const char *nome;
        int utilizaCte, ambiente;
        const char *contador;  // the production counter after the bill left unsaved
    } casos[] = {
        {"CT-e in production: the database's counter", 1, 1, "41"},
        {"CT-e in the test environment: the highest number plus 1", 1, 2, "-"},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        Local(QStringLiteral("DELETE FROM erp_pec.frete_ctrc WHERE id_frete_ctrc <> 1; DELETE FROM erp_mat.numero_nfe;"
                             "UPDATE erp_ven.parametros SET utiliza_cte = %1, identificacao_ambiente_cte = %2, serie_cte = 'U'")
                  .arg(c.utilizaCte).arg(c.ambiente));
        if (c.ambiente == 1)
            Local("INSERT INTO erp_mat.numero_nfe (codigo_empresa, tipo_documento, ultimo_numero) VALUES (1, 'CTE', 41)");
        AbreLista();
        dialogs.expectModal<TF_Fretes_CTRC_Detalhe>([&](TF_Fretes_CTRC_Detalhe &d) {
            preenche(d);
            dialogs.expectMessage(QStringLiteral("Dados alterados. Deseja gravar o registro?"), mrNo);
            click(QStringLiteral("B_Sair"));
        });
        click(QStringLiteral("B_Novo"), lista);
        EXPECT_EQ(Texto("SELECT coalesce(max(ultimo_numero)::text, '-') FROM erp_mat.numero_nfe WHERE tipo_documento = 'CTE'"),
                  QString::fromLatin1(c.contador));
        EXPECT_EQ(Texto("SELECT count(*) FROM erp_pec.frete_ctrc"), "1");

        // Another clerk's bill 42 is saved while this one is typed: this one becomes 43.
        dialogs.expectModal<TF_Fretes_CTRC_Detalhe>([&](TF_Fretes_CTRC_Detalhe &d) {
            preenche(d);
            Local(frete::teste::FretePendente(2, 42));
            if (c.ambiente == 1)
                Local("UPDATE erp_mat.numero_nfe SET ultimo_numero = 42 WHERE tipo_documento = 'CTE'");
            click(QStringLiteral("B_Grava"));
        });
        click(QStringLiteral("B_Novo"), lista);
        EXPECT_EQ(Texto("SELECT string_agg(numero_ctrc::text, ',' ORDER BY numero_ctrc) FROM erp_pec.frete_ctrc"), "41,42,43");
        lista->Free();
    }
    // A number typed by hand that the series already holds is refused in words, the bill kept open.
    AbreLista();
    dialogs.expectModal<TF_Fretes_CTRC_Detalhe>([&](TF_Fretes_CTRC_Detalhe &d) {
        preenche(d);
        lista->Q_Fretes.FieldByName(QStringLiteral("NUMERO_CTRC"))->SetAsInteger(41);
        dialogs.expectMessage(U("Este número já está em uso em outro conhecimento de frete da série U desta empresa. "
                                "Informe outro número."));
        click(QStringLiteral("B_Grava"));
        EXPECT_EQ(d.ModalResult(), mrNone);
        dialogs.expectMessage(QStringLiteral("Dados alterados. Deseja gravar o registro?"), mrNo);
        click(QStringLiteral("B_Sair"));
    });
    click(QStringLiteral("B_Novo"), lista);
    EXPECT_EQ(Texto("SELECT count(*) FROM erp_pec.frete_ctrc"), "3");
    QSqlQuery duplicado(erp::test::TestDatabase::instance().open(QStringLiteral("frete_duplicado")));
    EXPECT_FALSE(duplicado.exec(frete::teste::FretePendente(9, 43))) << "a number twice in the company's series";
}

TEST_F(FretesTest, F3InACodedFieldChoosesFromItsRegisterAndRunsTheFieldsExit)
{
    Local(frete::teste::FretePendente(1, 1) + "UPDATE erp_pec.frete_ctrc SET peso_frete = 2000;");
    AbreLista();
    ASSERT_TRUE(lista->VaiPara(1));
    dialogs.expectModal<TF_Fretes_CTRC_Detalhe>([&](TF_Fretes_CTRC_Detalhe &d) {
        d.PageControl1->SetActivePageIndex(TF_Fretes_CTRC_Detalhe::PaginaDadosAdicionais);
        ASSERT_TRUE(focus(QStringLiteral("DBNumEdit21")));
        dialogs.expectModal<TF_PesquisaGlobal2>([&](TF_PesquisaGlobal2 &p) {
            EXPECT_EQ(p.Query->RecordCount(), 2);
            ASSERT_TRUE(p.Query->Locate(QStringLiteral("Cidade"), QStringLiteral("CHAPECO")));
            click(QStringLiteral("B_OK"), &p);
        });
        key(Qt::Key_F3);
        EXPECT_EQ(lista->Q_Fretes.FieldByName(QStringLiteral("ID_CIDADE_ENTREGA"))->AsInteger(), 10);
        d.PageControl1->SetActivePageIndex(TF_Fretes_CTRC_Detalhe::PaginaCTRC);
        ASSERT_TRUE(focus(QStringLiteral("DBNumEditPreco")));
        dialogs.expectModal<TF_PesquisaGlobal2>([&](TF_PesquisaGlobal2 &p) {
            EXPECT_EQ(p.Query->RecordCount(), 1) << "the company's price codes";
            click(QStringLiteral("B_OK"), &p);
        });
        key(Qt::Key_F3);
        EXPECT_EQ(lista->Q_Fretes.FieldByName(QStringLiteral("ID_PRECO_FRETE"))->AsInteger(), 3);
        EXPECT_DOUBLE_EQ(lista->Q_Fretes.FieldByName(QStringLiteral("VALOR_SUBTOTAL"))->AsFloat(), 170.74)
            << "the price code's exit ran: 2000 kg at 85.37";
        lista->Q_Fretes.Cancel();
        click(QStringLiteral("B_Sair"));
    });
    click(QStringLiteral("B_Altera"), lista);
}

// "Condições Especiais de Transpoortes" adds the keeping condition of the carried own invoice's
// products as a new line of the observation (frozen wins over chilled: it comes first); a bill of
// another's invoice gets an empty line. The plate's state must be a registered state.
TEST_F(FretesTest, SpecialConditionsComeFromTheCarriedInvoicesProductsAndThePlateStateIsChecked)
{
    Local(frete::teste::FretePendente(1, 1) +
          "DELETE FROM erp_ven.tipo_conservacao; DELETE FROM erp_ven.produto WHERE sequencial_produto IN (801, 802);"
          "INSERT INTO erp_ven.tipo_conservacao (id_tipo_conservacao, descricao) VALUES (1, ' CONGELADO'), (2, 'RESFRIADO'), (3, 'SECO');"
          "INSERT INTO erp_ven.produto (sequencial_produto, codigo_produto, nome, id_tipo_conservacao)"
          " VALUES (801, '801', 'COSTELA', 2), (802, '802', 'PICANHA', 1);"
          "UPDATE erp_ven.item_saida_produto SET sequencial_produto = 801;"
          "INSERT INTO erp_ven.item_saida_produto (id_item_saida_produto, sequencial_nota_saida, quantidade, peso)"
          " VALUES (4, 1002, 1, 10);"
          "INSERT INTO erp_mat.estado (uf, nome) VALUES ('SC', 'Santa Catarina') ON CONFLICT DO NOTHING;");
    const struct {
        const char *nome, *preparo, *observacao;
    } casos[] = {
        {"chilled only", "UPDATE erp_pec.frete_ctrc SET nota_saida_transportada = 4501, nota_propria = 1, observacao = 'LACRE 7'",
         "LACRE 7\r\nMANTER RESFRIADO DE 0C A 5C "},
        {"frozen and chilled",
         "UPDATE erp_ven.item_saida_produto SET sequencial_produto = 802 WHERE id_item_saida_produto = 4;"
         "UPDATE erp_pec.frete_ctrc SET nota_saida_transportada = 4502, nota_propria = 1, observacao = NULL",
         "MANTER CONGELADO DE -25C A -15C "},
        {"another's invoice", "UPDATE erp_pec.frete_ctrc SET nota_propria = 0, observacao = 'LACRE 7'", "LACRE 7\r\n"},
    };
    AbreLista();
    for (const auto &c : casos) {
        Local(QString::fromUtf8(c.preparo));
        lista->FiltrarTipo();
        ASSERT_TRUE(lista->VaiPara(1));
        dialogs.expectModal<TF_Fretes_CTRC_Detalhe>([&](TF_Fretes_CTRC_Detalhe &d) {
            d.PageControl1->SetActivePageIndex(TF_Fretes_CTRC_Detalhe::PaginaDadosAdicionais);
            click(QStringLiteral("B_CondicoesEspeciais"));
            EXPECT_EQ(lista->Q_Fretes.FieldByName(QStringLiteral("OBSERVACAO"))->AsString(), QString::fromUtf8(c.observacao)) << c.nome;
            lista->Q_Fretes.Cancel();
            click(QStringLiteral("B_Sair"));
        });
        click(QStringLiteral("B_Altera"), lista);
    }
    ASSERT_TRUE(lista->VaiPara(1));
    dialogs.expectModal<TF_Fretes_CTRC_Detalhe>([&](TF_Fretes_CTRC_Detalhe &d) {
        auto *mercadoria = d.findChild<QGroupBox *>(QStringLiteral("gbMercadoriaTransportada"));
        ASSERT_NE(mercadoria, nullptr);
        EXPECT_EQ(mercadoria->title(), QStringLiteral(" Mercadoria Transportada "));
        d.PageControl1->SetActivePageIndex(TF_Fretes_CTRC_Detalhe::PaginaCTRC);
        type(QStringLiteral("DBEditUFPlaca"), QStringLiteral("XX"));
        dialogs.expectMessage(U("Unidade de Federação não localizada! Verifique se foi informada corretamente.")).withType(mtInformation);
        pressTab();
        EXPECT_EQ(focusedName(), "DBEditUFPlaca");
        retype(QStringLiteral("DBEditUFPlaca"), QStringLiteral("SC"));
        pressTab();
        EXPECT_NE(focusedName(), "DBEditUFPlaca");
        lista->Q_Fretes.Cancel();
        click(QStringLiteral("B_Sair"));
    });
    click(QStringLiteral("B_Altera"), lista);
}

TEST_F(FretesTest, PostIsRefusedWithTheMessageOfTheFirstMissingField)
{
    Local(frete::teste::FretePendente(1, 1));
    struct Caso {
        const char *nome;
        const char *campo;
        QVariant valor;
        const char *mensagem;
    } casos[] = {
        {"no sender", "ID_ENTIDADE_REMETENTE", 0, "O campo Entidade do Remetente não foi informado!"},
        {"no delivery town", "ID_CIDADE_ENTREGA", 0, "O campo Local de Entrega não foi informado!"},
        {"no CFOP", "CODIGO_NATUREZA_OPERACAO", QString(), "O campo CFOP não foi informado!"},
        {"an incoming CFOP", "CODIGO_NATUREZA_OPERACAO", QStringLiteral("1352"), "Natureza de Operação inexistente !"},
    };
    AbreLista();
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        ASSERT_TRUE(lista->VaiPara(1));
        dialogs.expectModal<TF_Fretes_CTRC_Detalhe>([&](TF_Fretes_CTRC_Detalhe &) {
            lista->Q_Fretes.FieldByName(QString::fromLatin1(c.campo))->SetAsVariant(c.valor);
            dialogs.expectMessage(U(c.mensagem));
            click(QStringLiteral("B_Grava"));
            EXPECT_EQ(lista->Q_Fretes.State(), dsEdit) << "the bill stays in the editor";
            lista->Q_Fretes.Cancel();
            click(QStringLiteral("B_Sair"));
        });
        click(QStringLiteral("B_Altera"), lista);
    }
    EXPECT_EQ(Texto("SELECT concat_ws('|', id_entidade_remetente, id_cidade_entrega, codigo_natureza_operacao)"
                    " FROM erp_pec.frete_ctrc"),
              "100|20|6352") << "nothing refused was written";
}

TEST_F(FretesTest, CarriedInvoicesOfABillShareOneModel)
{
    Local(frete::teste::FretePendente(1, 1));
    AbreLista();
    ASSERT_TRUE(lista->VaiPara(1));
    dialogs.expectModal<TF_Fretes_CTRC_Detalhe>([&](TF_Fretes_CTRC_Detalhe &d) {
        d.PageControl1->SetActivePageIndex(TF_Fretes_CTRC_Detalhe::PaginaNotaTransportada);
        dialogs.expectModal<TF_Frete_CTRC_Nota>([&](TF_Frete_CTRC_Nota &) {
            d.Q_FreteCTRCNota.FieldByName(QStringLiteral("NUMERO_DOCUMENTO"))->SetAsInteger(4501);
            click(QStringLiteral("B_Grava"));
        });
        click(QStringLiteral("B_Adiciona"));
        EXPECT_EQ(d.Q_FreteCTRCNota.RecordCount(), 1);
        dialogs.expectModal<TF_Frete_CTRC_Nota>([&](TF_Frete_CTRC_Nota &) {
            d.Q_FreteCTRCNota.FieldByName(QStringLiteral("MODELO_NF"))->SetAsString(QStringLiteral("1A"));
            dialogs.expectMessage(U("Não é possível inserir a nota com a espécie informada, pois já existe(m) nota(s) "
                                    "cadastras com a espécie NFe!\rSomente é possível inserir notas com a mesma espécie."))
                .withType(mtError);
            click(QStringLiteral("B_Grava"));
            dialogs.expectMessage(QStringLiteral("Dados alterados. Deseja gravar o registro?"), mrNo);
            click(QStringLiteral("B_Sair"));
        });
        click(QStringLiteral("B_Adiciona"));
        click(QStringLiteral("B_Sair"));
    });
    click(QStringLiteral("B_Altera"), lista);
    EXPECT_EQ(Texto("SELECT string_agg(modelo_nf || nota_fiscal_propria || numero_documento, ',') FROM erp_pec.frete_ctrc_nota"),
              "5514501");
}

// The carried-invoice grid shows each invoice's key: the one typed for a third party's invoice,
// the NF-e's own key for an invoice of the company (stored on the NF-e, not on the bill's row).
TEST_F(FretesTest, CarriedInvoicesShowTheirAccessKey)
{
    Local(frete::teste::FretePendente(1, 1));
    const QString propria = QStringLiteral("43261211222333000181550010000045011000045019");
    const QString terceiros = QStringLiteral("35261299888777000166550010000000771000000770");
    Local(QStringLiteral("INSERT INTO erp_nfe.nota_fiscal (id_nota_fiscal, sequencial_nota, numero_documento, chave_acesso)"
                         " VALUES (94501, 94501, 4501, '%1')").arg(propria));
    Local(QStringLiteral("INSERT INTO erp_pec.frete_ctrc_nota (id_frete_ctrc_nota, id_frete_ctrc, modelo_nf, nota_fiscal_propria,"
                         " sequencial_nota_saida, numero_documento, chave_acesso_nfe) VALUES"
                         " (1, 1, '55', 1, 94501, 4501, NULL), (2, 1, '55', 0, NULL, 77, '%1')").arg(terceiros));
    AbreLista();
    ASSERT_TRUE(lista->VaiPara(1));
    QStringList chaves;
    dialogs.expectModal<TF_Fretes_CTRC_Detalhe>([&](TF_Fretes_CTRC_Detalhe &d) {
        d.PageControl1->SetActivePageIndex(TF_Fretes_CTRC_Detalhe::PaginaNotaTransportada);
        QAbstractItemModel *m = d.DBGridNotas->model();
        int coluna = -1;
        for (int c = 0; c < m->columnCount(); ++c)
            if (m->headerData(c, Qt::Horizontal).toString() == QLatin1String("Chave de Acesso"))
                coluna = c;
        ASSERT_GE(coluna, 0);
        for (int r = 0; r < m->rowCount(); ++r)
            chaves << m->index(r, coluna).data().toString();
        click(QStringLiteral("B_Sair"));
    });
    click(QStringLiteral("B_Altera"), lista);
    EXPECT_EQ(chaves, (QStringList{propria, terceiros}));
}

TEST_F(FretesTest, GenerationProposesTheInvoicesWeightAndTheLoadListPayer)
{
    dialogs.expectModal<TF_GerarFrete>([&](TF_GerarFrete &g) {
        EXPECT_DOUBLE_EQ(g.NumEdit4->Value(), 1200.5) << "the cancelled invoice weighs nothing";
        EXPECT_DOUBLE_EQ(g.NumEdit5->Value(), 1200.5);
        EXPECT_DOUBLE_EQ(g.NumEdit7->Value(), 60) << "nor has items";
        EXPECT_EQ(g.AdrockRadioGroup1->ItemIndex(), 0) << "load list with freight 'E': Pago";
        EXPECT_DOUBLE_EQ(g.NumEdit1->Value(), 100) << "the company's own entity sends";
        EXPECT_FALSE(g.NumEdit1->isEnabled());
        EXPECT_TRUE(g.GrupoManual->isVisibleTo(&g));
        EXPECT_FALSE(g.GrupoAutomatico->isVisibleTo(&g));
        g.NumEdit2->SetValue(3);
        g.PrecoFreteExit();
        EXPECT_DOUBLE_EQ(g.NumEdit6->Value(), 85.37);
        EXPECT_EQ(g.LblPrecoTipo->Caption(), "CARNE");
        g.NumEdit3->SetValue(1);
        g.NumEdit5->SetValue(1000);
        dialogs.expectModal<TF_Fretes_CTRC>([&](TF_Fretes_CTRC &l) {
            EXPECT_EQ(l.Q_Fretes.RecordCount(), 1) << "the new pending bill of today";
            click(QStringLiteral("B_Sair"));
        });
        click(QStringLiteral("SpeedButton1"));
    });
    frete::AbreGeracaoFrete(Application, 50, 1, {{1001, 9001}, {1003, 9003}});
    EXPECT_EQ(Texto("SELECT concat_ws('|', sequencial_nota_saida, peso_frete, valor_subtotal, quempaga, id_preco_frete)"
                    " FROM erp_pec.frete_ctrc"),
              "1001|1000.000|85.37|0|3");
}

// Several entities carry the company's CNPJ (its fleet without a town, its plants): the sender
// proposed is the first that has a town the freight bill can collect in, and it is locked only
// when it is the company's one such entity. Entity 100 is in Chapecó; 90 (the fleet) has no town,
// 95 is in a town the register does not know, 110 is in Curitiba.
TEST_F(FretesTest, TheSenderProposedIsTheCompanysEntityWithACollectionTown)
{
    Local("INSERT INTO erp_ven.entidade (id_entidade, nome, cpf_cnpj) VALUES (90, 'FROTA PROPRIA', '11222333000181')");
    Local("INSERT INTO erp_ven.entidade (id_entidade, nome, cpf_cnpj, cidade, uf) "
          "VALUES (95, 'TRANSPORTES TESTE LTDA', '11222333000181', 'ATLANTIDA', 'SC')");
    struct Caso {
        const char *nome, *sql;
        double remetente;
        bool livre;
    } casos[] = {
        {"the fleet and an unknown town beside the one that collects", "", 100, false},
        {"two that collect", "INSERT INTO erp_ven.entidade (id_entidade, nome, cpf_cnpj, cidade, uf) "
                             "VALUES (110, 'TRANSPORTES TESTE LTDA', '11222333000181', 'CURITIBA', 'PR')",
         100, true},
        {"none that collects", "UPDATE erp_ven.entidade SET cidade = NULL WHERE id_entidade IN (100, 110)", 90, true},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        if (*c.sql)
            Local(QString::fromLatin1(c.sql));
        dialogs.expectModal<TF_GerarFrete>([&](TF_GerarFrete &g) {
            EXPECT_DOUBLE_EQ(g.NumEdit1->Value(), c.remetente);
            EXPECT_EQ(g.NumEdit1->isEnabled(), c.livre);
            click(QStringLiteral("B_Sair"));
        });
        frete::AbreGeracaoFrete(Application, 50, 1, {{1001, 9001}, {1003, 9003}});
    }
}

TEST_F(FretesTest, TransportObservationNamesTheSubcontractedCarrierAndTheLoadListVehicle)
{
    Local("INSERT INTO erp_ven.transportadora (sequencial_transportadora, razao_social, aceita_obs_subcontrato)"
          " VALUES (31, 'RODOFRIO LTDA', 1), (32, 'OUTRA LTDA', 0) ON CONFLICT DO NOTHING");
    dialogs.expectModal<TF_GerarFrete>([&](TF_GerarFrete &g) {
        dialogs.expectMessage(QStringLiteral("Informe a Transportadora!")).withType(mtWarning);
        click(QStringLiteral("B_ObservacaoTransporte"));
        ASSERT_TRUE(focus(QStringLiteral("Edit1")));
        dialogs.expectModal<TF_PesquisaGlobal2>([&](TF_PesquisaGlobal2 &p) {
            EXPECT_EQ(p.Query->RecordCount(), 1) << "only carriers that accept the observation";
            click(QStringLiteral("B_OK"), &p);
        });
        key(Qt::Key_F3);
        EXPECT_EQ(g.Edit1->Text(), "31");
        g.Memo1->SetText(QStringLiteral("CARGA FRIA. "));
        click(QStringLiteral("B_ObservacaoTransporte"));
        EXPECT_EQ(g.Memo1->Text(), "CARGA FRIA. TRANSPORTE SUBCONTRATADO COM RODOFRIO LTDA, PROPRIETARIA DO VEICULO MARCA , "
                                   "PLACA ABC1D23, UF SC");
        g.Edit1->SetText(QStringLiteral("32"));
        g.TransportadoraExit();
        dialogs.expectMessage(U("Observação não permitida para esta Transportadora! ")).withType(mtInformation);
        click(QStringLiteral("B_ObservacaoTransporte"));
        click(QStringLiteral("B_Sair"));
    });
    frete::AbreGeracaoFrete(Application, 50, 1, {{1001, 9001}});
    EXPECT_EQ(Local("SELECT count(*) FROM erp_pec.frete_ctrc").toInt(), 0) << "leaving generates nothing";
}

TEST_F(FretesTest, NewManifestTakesTheNextNumberAndAddsEachInvoiceOfTheBillOnce)
{
    Local(frete::teste::FretePendente(1, 12) + "UPDATE erp_pec.frete_ctrc SET situacao = 'I', notas_manifesto = '4501, 4502,x';"
          "INSERT INTO erp_pec.manifesto_carga (id_manifesto_carga, numero_manifesto, situacao, codigo_empresa)"
          " VALUES (50, 9, 'I', 2);"
          "SELECT setval('erp_pec.sq_manifesto_carga', 60);");
    AbreLista();
    Seleciona({1});
    dialogs.expectModal<TF_ManifestoCargaDetalhe>([&](TF_ManifestoCargaDetalhe &d) {
        TQuery &m = d.Lista->Q_ManifestoCarga;
        EXPECT_EQ(m.FieldByName(QStringLiteral("NUMERO_MANIFESTO"))->AsInteger(), 10) << "highest of every company plus one";
        EXPECT_EQ(m.FieldByName(QStringLiteral("NUMERO_CTRC"))->AsInteger(), 12) << "the focused bill";
        // The bill looked up with F3 in "Frete CTRC": its number comes back; paid by the recipient
        // (QUEMPAGA 1) it reads "A Pagar".
        m.FieldByName(QStringLiteral("NUMERO_CTRC"))->Clear();
        dialogs.expectModal<TF_PesquisaGlobal2>([&](TF_PesquisaGlobal2 &p) {
            ASSERT_TRUE(p.Query->Locate(QStringLiteral("Número"), 12));
            EXPECT_EQ(p.Query->FieldByName(QStringLiteral("Situção"))->AsString(), "A Pagar");
            EXPECT_EQ(p.Query->FieldByName(QStringLiteral("Chave"))->AsInteger(), 1);
            click(QStringLiteral("B_OK"), &p);
        });
        ASSERT_TRUE(focus(QStringLiteral("DBNumEdit2")));
        key(Qt::Key_F3);
        EXPECT_EQ(m.FieldByName(QStringLiteral("NUMERO_CTRC"))->AsInteger(), 12);
        // Letters typed in the observation show as capitals.
        ASSERT_TRUE(focus(QStringLiteral("DBMemo1")));
        typeText(QStringLiteral("ok"));
        EXPECT_EQ(d.DBMemo1->toPlainText(), "OK");
        d.DBMemo1->setPlainText(QString());
        m.FieldByName(QStringLiteral("OBSERVACAO"))->SetAsString(QStringLiteral("conferir lacres"));
        // Meanwhile another session takes number 10: the manifest is saved with 11.
        erp::test::sql("INSERT INTO erp_pec.manifesto_carga (id_manifesto_carga, numero_manifesto, situacao, codigo_empresa)"
                       " VALUES (51, 10, 'G', 1)");
        click(QStringLiteral("SpeedButton2"));
        click(QStringLiteral("SpeedButton2"));
        EXPECT_EQ(d.Q_ManifestoCargaItem.RecordCount(), 2) << "the two invoices of the bill, once each";
        click(QStringLiteral("B_Sair"));
    });
    click(QStringLiteral("SpeedButton1"), lista);
    EXPECT_EQ(Texto("SELECT concat_ws('|', numero_manifesto, situacao, codigo_empresa, id_frete_ctrc, observacao,"
                    " usuario_emissao IS NOT NULL) FROM erp_pec.manifesto_carga WHERE id_manifesto_carga = 61"),
              "11|G|1|1|CONFERIR LACRES|t");
    EXPECT_EQ(Texto("SELECT string_agg(sequencial_nota_saida || '=' || valor_nota, ',' ORDER BY sequencial_nota_saida)"
                    " FROM erp_pec.item_manifesto_carga"),
              "1001=15000,1002=9000");
}

TEST_F(FretesTest, ARecipientsRuralPropertyGivesTheBillItsAddress)
{
    Local(frete::teste::FretePendente(1, 12) + "DELETE FROM erp_pec.propriedade_rural;"
          "INSERT INTO erp_pec.propriedade_rural (id_propriedade, id_entidade, descricao, cep, inscricao_produtor)"
          " VALUES (70, 200, 'SITIO BOA VISTA', '89800-000', 'PR-123');");
    AbreLista();
    ASSERT_TRUE(lista->VaiPara(1));
    dialogs.expectModal<TF_Fretes_CTRC_Detalhe>([&](TF_Fretes_CTRC_Detalhe &d) {
        EXPECT_FALSE(d.DBEditPropDestinatario->isVisibleTo(&d));
        click(QStringLiteral("cbRuralDestinatario"));
        EXPECT_TRUE(d.DBEditPropDestinatario->isVisibleTo(&d));
        ASSERT_TRUE(focus(QStringLiteral("DBEditPropDestinatario")));
        dialogs.expectModal<TF_PesquisaGlobal2>([&](TF_PesquisaGlobal2 &p) {
            EXPECT_EQ(p.Query->RecordCount(), 1) << "the properties of the recipient";
            click(QStringLiteral("B_OK"), &p);
        });
        key(Qt::Key_F3);
        click(QStringLiteral("B_Grava"));
    });
    click(QStringLiteral("B_Altera"), lista);
    EXPECT_EQ(Texto("SELECT concat_ws('|', propriedade_rural_destinatario, id_propriedade_destinatario, endereco_destinatario,"
                    " cidade_destinatario, uf_destinatario) FROM erp_pec.frete_ctrc"),
              "1|70|SITIO BOA VISTA|CHAPECO|SC");
    // Reopened unchanged, the typed address stays; unticking takes the property away.
    Local("UPDATE erp_pec.frete_ctrc SET endereco_destinatario = 'ESTRADA VELHA KM 3'");
    lista->FiltrarTipo();
    ASSERT_TRUE(lista->VaiPara(1));
    dialogs.expectModal<TF_Fretes_CTRC_Detalhe>([&](TF_Fretes_CTRC_Detalhe &d) {
        EXPECT_TRUE(d.DBEditPropDestinatario->isVisibleTo(&d));
        EXPECT_EQ(lista->Q_Fretes.FieldByName(QStringLiteral("ENDERECO_DESTINATARIO"))->AsString(), "ESTRADA VELHA KM 3");
        click(QStringLiteral("cbRuralDestinatario"));
        EXPECT_TRUE(lista->Q_Fretes.FieldByName(QStringLiteral("ID_PROPRIEDADE_DESTINATARIO"))->IsNull());
        click(QStringLiteral("B_Grava"));
    });
    click(QStringLiteral("B_Altera"), lista);
    EXPECT_EQ(Texto("SELECT concat_ws('|', propriedade_rural_destinatario, id_propriedade_destinatario, endereco_destinatario)"
                    " FROM erp_pec.frete_ctrc"),
              "0|ESTRADA VELHA KM 3");
}

TEST_F(FretesTest, WithTheUnifiedChartTheAccountDecidesThePayableCostObject)
{
    Local(frete::teste::FretePendente(1, 12)
          + "UPDATE erp.config_erp SET gerar_titulo_frete_ctrc = 1, plano_contas_unificado = 1;"
            "DELETE FROM erp_fis.conta_contabil_objeto_custo; DELETE FROM erp_fis.conta_contabil WHERE codigo_conta_contabil = 900;"
            "DELETE FROM erp_ger.empenho WHERE codigo_empenho = 3101;"
            "INSERT INTO erp_ger.empenho (codigo_empenho, descricao, ativo, tipo_empenho_financeiro) VALUES (3101, 'FRETES PAGOS', 1, 1);"
            "INSERT INTO erp_fis.conta_contabil (codigo_conta_contabil, conta, codigo_empresa, possui_centro_custo)"
            " VALUES (900, 3101, 1, 1);"
            "INSERT INTO erp_ger.objeto_custo (codigo_objeto_custo, descricao, ativo) VALUES (15, 'FRETES', 1), (16, 'LOGISTICA', 1)"
            " ON CONFLICT DO NOTHING;"
            "INSERT INTO erp_fis.conta_contabil_objeto_custo VALUES (900, 15);");
    AbreLista();
    Seleciona({1});
    dialogs.expectModal<TF_Fretes_CTRC_Titulo>([&](TF_Fretes_CTRC_Titulo &d) {
        struct Caso {
            const char *nome;
            const char *sql;
            const char *objeto;
            bool travado;
        } casos[] = {
            {"one linked cost object: filled and locked", "", "15", true},
            {"two linked cost objects: the user chooses", "INSERT INTO erp_fis.conta_contabil_objeto_custo VALUES (900, 16)", "15", false},
            {"no cost centre: cleared and locked", "UPDATE erp_fis.conta_contabil SET possui_centro_custo = 0", "", true},
        };
        for (const Caso &c : casos) {
            SCOPED_TRACE(c.nome);
            if (*c.sql)
                Local(QString::fromLatin1(c.sql));
            d.Edit5->SetText(QStringLiteral("3101"));
            d.EmpenhoExit(d.Edit5, d.LblEdit5);
            EXPECT_EQ(d.Edit1->Text(), QString::fromLatin1(c.objeto));
            EXPECT_EQ(d.Edit1->isReadOnly(), c.travado);
        }
        EXPECT_EQ(d.LblEdit5->Caption(), "FRETES PAGOS");
        dialogs.expectMessage(U("Processo Cancelado!"));
        click(QStringLiteral("B_Cancela"));
    });
    click(QStringLiteral("B_Print"), lista);
}

}  // namespace
