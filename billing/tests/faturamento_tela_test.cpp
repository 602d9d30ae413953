// The billing desk driven as the clerk drives it: the load lists of the period with their billing
// state ("<Todas>" limited to the user's companies, child load lists counted into the master),
// the billing button's refusals, a run confirmed to the end, a failing run shown and undone, and
// the order-file writers resolved by name.
#include "Buttons.h"
#include "ComCtrls.h"
#include "DBGrids.h"
#include "ExtCtrls.h"
#include "Exceptions.h"
#include "StdCtrls.h"
#include "TField.h"
#include "TQuery.h"
#include "ToolEdit.h"
#include "DateTime.h"
#include "U_ConsultaClienteSefaz.h"
#include "U_DocumentosInconsistentes.h"
#include "U_ERP_Auditoria.h"
#include "U_Exportacoes.h"
#include "U_Faturamento.h"
#include "U_FaturamentoAntecipadoContainer.h"
#include "U_FaturamentoMontagem.h"
#include "U_Faturamento_Agrupar_Romaneios.h"
#include "U_Faturamento_Detalhe_Romaneio.h"
#include "U_Faturamento_Detalhe.h"
#include "U_DigitacaoPedido.h"
#include "U_DigitacaoPedidoDetalhe.h"
#include "U_Gera_Nota_Saida.h"
#include "U_HistoricoTransacaoPagamento.h"
#include "U_IntegracaoMonitoramentoViagens.h"
#include "U_TelasFaturamento.h"
#include "U_VerificaPeso.h"
#include "U_Nota_Faturada.h"
#include "U_eDoc.h"
#include "U_Faturamento_Impressao_Parametros.h"
#include "U_NumEdit.h"
#include "U_MensagemNossoNumero.h"
#include "U_MultiCTe.h"
#include "UiDataBaseFixture.h"
#include "U_ERP_Arquivos.h"
#include "U_FaturamentoImpressao.h"
#include "U_Preview.h"
#include "TRDprint.h"

#include <QProcess>
#include <QStyleOptionViewItem>
#include <QTest>
#include <QSqlQuery>
#include <QTemporaryDir>

using namespace erp::test;

namespace {

QStringList Escritos;
void EscreveArquivoTeste(const faturamento::LinhaArquivoPedido *linha)
{
    Escritos << QStringLiteral("%1:%2:%3").arg(linha->comando).arg(linha->sequencialPedido).arg(linha->situacaoNota);
}

QStringList Duplicatas;
QString ChaveZero;  // key list 0 as the layout found it (the text-file forms read it)
void ImprimeDuplicataTeste(TF_Nota_Faturada **painel)
{
    Duplicatas << (*painel)->clausula_in + ((*painel)->VerificouCondEspeciais ? QStringLiteral(":V") : QString());
    TQuery q;  // key lists belong to the session of the desk
    q.SQL.SetText(QStringLiteral("SELECT string_agg(numero::bigint::text, ',' ORDER BY numero) FROM erp.clausula_in "
                                 "WHERE chave = 0"));
    q.Open();
    ChaveZero = q.Fields[0]->AsString();
}

}  // namespace

ERP_DEFINE_EXPORTACAO_ROTINA(1, ex_arquivo_pedido_teste, EscreveArquivoTeste)
ERP_DEFINE_EXPORTACAO_ROTINA(1, ex_duplicata_teste, ImprimeDuplicataTeste)

namespace {

const erp::shell::TExportacao kTabela[] = {
    ERP_ENTRADA_EXPORTACAO_ROTINA(1, ex_arquivo_pedido_teste, EscreveArquivoTeste)
    ERP_ENTRADA_EXPORTACAO_ROTINA(1, ex_duplicata_teste, ImprimeDuplicataTeste){}};

class DeskTest : public UiDataBaseTest {
protected:
    void SetUp() override
    {
        UiDataBaseTest::SetUp();
        for (const char *t : {"erp_ven.item_saida_produto", "erp_fin.relacionamento_titulo_receber", "erp_fin.titulo_receber",
                              "erp_mat.nota_saida", "erp_mat.numero_nfe", "erp_ven.item_pedido", "erp_ven.pedido",
                              "erp_ven.romaneio", "erp_ven.parametros", "erp.empresa_usuario", "erp_fis.empresa",
                              "erp_ven.arquivo_faturamento", "erp_ven.categoria_pedido", "erp_ven.item_pedido_exportacao"})
            sql(QStringLiteral("DELETE FROM %1").arg(QString::fromLatin1(t)));
        sql("INSERT INTO erp_fis.empresa (codigo_empresa, razao_social, ramo_atividade) VALUES "
            "(1, 'Alimentos Sul', 'OUTR'), (2, 'Frigorífico Norte', 'FRIG'), (3, 'Outra Empresa', 'OUTR')");
        // The user sees companies 1 and 2 only.
        sql("INSERT INTO erp.empresa_usuario (username, codigo_empresa) SELECT upper(session_user), c FROM "
            "unnest(ARRAY[1, 2]) c");
        sql("INSERT INTO erp_ven.parametros (codigo_empresa) VALUES (1), (2), (3)");
        Local("SELECT erp.pkg_erp__set_empresa(1)");
        const char *romaneios =
            "INSERT INTO erp_ven.romaneio (sequencial_romaneio, codigo_empresa, data, placa_veiculo, uf_placa, numero_lacre, "
            "codigo_modalidade_frete, sequencial_romaneio_mestre) VALUES "
            "(10, 1, current_date + time '08:00', 'ABC1234', 'RS', 'L10', 0, NULL),"  // apt
            "(11, 1, current_date + time '08:00', 'ABC1234', 'RS', NULL, 0, NULL),"   // no seal: pending
            "(12, 1, current_date + time '08:00', 'ABC1234', 'RS', 'L12', 0, NULL),"  // billed
            "(13, 1, current_date + time '08:00', 'ABC1234', 'RS', 'L13', 0, NULL),"  // authorised
            "(14, 2, current_date + time '08:00', 'XYZ9876', 'SC', 'L14', 0, NULL),"  // master
            "(15, 2, current_date + time '08:00', NULL, NULL, NULL, 0, 14),"          // its child
            "(16, 3, current_date + time '08:00', 'ABC1234', 'RS', 'L16', 0, NULL),"  // another user's company
            "(17, 1, current_date + time '08:00', NULL, NULL, 'L17', 9, NULL),"       // no freight: apt without plate
            "(18, 1, current_date - 5, 'ABC1234', 'RS', 'L18', 0, NULL)";             // out of the period
        sql(romaneios);
        sql("INSERT INTO erp_ven.pedido (sequencial_pedido, numero_pedido, codigo_empresa, codigo_cliente, sequencial_romaneio, "
            "situacao, observacao_nota) VALUES "
            "(100, 100, 1, 7, 10, 'A', 'Entregar pela manhã'), (101, 101, 1, 8, 10, 'A', NULL), (110, 110, 1, 7, 11, 'A', NULL),"
            "(120, 120, 1, 7, 12, 'F', NULL), (130, 130, 1, 7, 13, 'F', NULL), (140, 140, 2, 7, 14, 'A', NULL),"
            "(150, 150, 2, 8, 15, 'A', NULL), (160, 160, 3, 7, 16, 'A', NULL), (170, 170, 1, 7, 17, 'A', NULL),"
            "(180, 180, 1, 7, 18, 'A', NULL)");
        sql("INSERT INTO erp_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, quantidade, valor_unitario, "
            "tipo_unidade_medida) SELECT sequencial_pedido, sequencial_pedido, 2, 12.5, 'U' FROM erp_ven.pedido");
        // Orders of a category that asks no registry consultation (an order without a category is consulted).
        sql("INSERT INTO erp_ven.categoria_pedido (sequencial_categoria_pedido, descricao, ativa, consulta_sit_cliente_sefaz) "
            "VALUES (9901, 'Venda sem consulta', 1, 0)");
        sql("UPDATE erp_ven.pedido SET sequencial_categoria_pedido = 9901");
        sql("INSERT INTO erp_mat.nota_saida (sequencial_nota_saida, codigo_empresa, sequencial_pedido, situacao, nota_saida, "
            "origem, sequencial_romaneio, data_saida) VALUES (9001, 1, 120, 'G', 1, 'F', 12, current_date), "
            "(9002, 1, 130, 'I', 2, 'F', 13, current_date)");
        erp::shell::DefineTabelaExportacoes(kTabela);
        Escritos.clear();
    }

    TF_Faturamento *Abre()
    {
        auto *f = CreateForm<TF_Faturamento>(Application);
        showAndActivate(f);
        return f;
    }

    static void Marca(TF_Faturamento *f, std::initializer_list<int> romaneios, bool todosEstados = true)
    {
        Q_UNUSED(todosEstados);
        for (int r : romaneios) {
            ASSERT_TRUE(f->Q_Romaneio->Locate(QStringLiteral("SEQUENCIAL_ROMANEIO"), r)) << r;
            f->Q_Romaneio->Edit();
            f->Q_Romaneio->FieldByName(QStringLiteral("SELECAO_EDOC"))->SetAsInteger(1);
            f->Q_Romaneio->Post();
        }
    }

    static QString Linhas(TF_Faturamento *f)
    {
        QStringList l;
        for (f->Q_Romaneio->First(); !f->Q_Romaneio->Eof(); f->Q_Romaneio->Next())
            l << f->Q_Romaneio->FieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->AsString() + QLatin1Char(':')
                     + f->Q_Romaneio->FieldByName(QStringLiteral("TIPO_ROMANEIO"))->AsString()
                     + f->Q_Romaneio->FieldByName(QStringLiteral("PEDIDOS"))->AsString();
        return l.join(QLatin1Char(','));
    }

    static void TodosEstados(TF_Faturamento *f, bool p, bool a, bool fa, bool i)
    {
        f->cbPendentes->SetChecked(p);
        f->cbAptosFaturar->SetChecked(a);
        f->cbFaturados->SetChecked(fa);
        f->cbAutorizados->SetChecked(i);
        click(QStringLiteral("B_Localiza"), f);
    }
};

TEST_F(DeskTest, ListsTheLoadListsOfThePeriodWithTheirBillingState)
{
    TF_Faturamento *f = Abre();
    EXPECT_EQ(f->Caption(), QStringLiteral("Faturamento de Saída"));
    EXPECT_EQ(romaneio::F_Faturamento(), &f->Publico) << "the load-list forms reach the open desk";
    EXPECT_EQ(f->Publico.Q_Romaneio, f->Q_Romaneio);
    EXPECT_EQ(f->Publico.Q_Empresa, f->Q_Empresa);
    f->AdrockDateTimeEdit3->SetText(QStringLiteral("05/03/2026"));
    EXPECT_EQ(f->Publico.dataFaturamento, QDate(2026, 3, 5)) << "the forms read the desk's billing date";
    EXPECT_EQ(f->combo_empresas->Text(), QStringLiteral("(01) Alimentos Sul"));
    EXPECT_EQ(f->combo_empresas->Items->Count(), 3) << "<Todas> and the two companies of the user";

    // Company 1, every state: pending, apt (with seal and plate, or without freight), billed
    // (invoice not authorised) and authorised.
    TodosEstados(f, true, true, true, true);
    EXPECT_EQ(Linhas(f), QStringLiteral("17:A1,13:I1,12:F1,11:P1,10:A2"));

    // "<Todas>": the user's companies only; the master counts its child's order, the child is
    // not listed.
    f->SelecionaEmpresa(0);
    click(QStringLiteral("B_Localiza"), f);
    EXPECT_EQ(Linhas(f), QStringLiteral("17:A1,14:A2,13:I1,12:F1,11:P1,10:A2"));
    EXPECT_EQ(f->empresa, 1.0) << "<Todas> works with the current company";

    TodosEstados(f, false, true, false, false);
    EXPECT_EQ(Linhas(f), QStringLiteral("17:A1,14:A2,10:A2"));
    TodosEstados(f, false, false, false, false);
    EXPECT_EQ(Linhas(f), QString());

    // The custom period: both dates needed, in order.
    f->ComboPeriodo->SetItemIndex(6);
    f->ComboPeriodoChange(nullptr);
    f->DataFinal->Clear();
    dialogs.expectMessage(QStringLiteral("Data Inicial e Data Final não podem ser nulas !"));
    click(QStringLiteral("B_Localiza"), f);
    EXPECT_FALSE(f->Q_Romaneio->Active());
    f->DataInicial->SetDate(DateOf(Now()) - 5);
    f->DataFinal->SetDate(DateOf(Now()) - 6);
    dialogs.expectMessage(QStringLiteral("Data inicial não pode ser maior que a final !"));
    click(QStringLiteral("B_Localiza"), f);
    f->DataFinal->SetDate(DateOf(Now()) - 5);
    TodosEstados(f, true, true, true, true);
    EXPECT_EQ(Linhas(f), QStringLiteral("18:A1"));

    f->Free();
    EXPECT_EQ(romaneio::F_Faturamento(), nullptr);
}

// A load list with a returned order is not billed from the desk and is not listed; a returned
// order of no load list leaves the others alone. A master's row says it has children (RM 1: the
// fixture's 14 is the master of 15), the others not.
TEST_F(DeskTest, LeavesOutTheLoadListsWithAReturnedOrderAndMarksTheMasters)
{
    struct Caso {
        const char *nome, *devolucao;
        const char *linhas;
    };
    const Caso casos[] = {
        {"no returns", nullptr, "17:A1,14:A2,13:I1,12:F1,11:P1,10:A2"},
        {"an order of 10 returned", "UPDATE erp_ven.pedido SET nota_devolucao = 5 WHERE sequencial_pedido = 101",
         "17:A1,14:A2,13:I1,12:F1,11:P1"},
        {"a returned order of no load list",
         "INSERT INTO erp_ven.pedido (sequencial_pedido, numero_pedido, codigo_empresa, codigo_cliente, situacao,"
         " nota_devolucao) VALUES (190, 190, 1, 7, 'A', 6)",
         "17:A1,14:A2,13:I1,12:F1,11:P1,10:A2"},
    };
    TF_Faturamento *f = Abre();
    f->SelecionaEmpresa(0);
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.nome);
        sql("UPDATE erp_ven.pedido SET nota_devolucao = NULL; DELETE FROM erp_ven.pedido WHERE sequencial_pedido = 190");
        if (c.devolucao)
            sql(QString::fromLatin1(c.devolucao));
        TodosEstados(f, true, true, true, true);
        EXPECT_EQ(Linhas(f), QString::fromLatin1(c.linhas));
        QStringList mestres;
        for (f->Q_Romaneio->First(); !f->Q_Romaneio->Eof(); f->Q_Romaneio->Next())
            if (f->Q_Romaneio->FieldByName(QStringLiteral("RM"))->AsInteger() == 1)
                mestres << f->Q_Romaneio->FieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->AsString();
        EXPECT_EQ(mestres, QStringList{QStringLiteral("14")});
    }
    sql("UPDATE erp_ven.pedido SET nota_devolucao = NULL; DELETE FROM erp_ven.pedido WHERE sequencial_pedido = 190");
}

// A master counts the orders and invoices of its children whatever company the child load list is
// of: the search of the master's company lists it with them, the child's company does not list
// the child.
TEST_F(DeskTest, AMastersCountsTakeInAChildOfAnotherCompany)
{
    sql("INSERT INTO erp_ven.romaneio (sequencial_romaneio, codigo_empresa, data, sequencial_romaneio_mestre)"
        " VALUES (20, 1, current_date + time '09:00', 14);"
        " INSERT INTO erp_ven.pedido (sequencial_pedido, numero_pedido, codigo_empresa, codigo_cliente, sequencial_romaneio,"
        " situacao) VALUES (200, 200, 1, 7, 20, 'F');"
        " INSERT INTO erp_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, quantidade, valor_unitario,"
        " tipo_unidade_medida) VALUES (200, 200, 2, 12.5, 'U');"
        " INSERT INTO erp_mat.nota_saida (sequencial_nota_saida, codigo_empresa, sequencial_pedido, situacao, nota_saida,"
        " origem, sequencial_romaneio, data_saida) VALUES (9003, 1, 200, 'I', 3, 'F', 20, current_date)");
    TF_Faturamento *f = Abre();
    // Company 2: 14 with 140, its child 15's 150 and its child 20's 200 (billed, invoice printed):
    // 3 orders, 1 billed, 1 invoice, 1 authorised; plate and seal: apt.
    f->SelecionaEmpresa(2);
    TodosEstados(f, true, true, true, true);
    EXPECT_EQ(Linhas(f), QStringLiteral("14:A3"));
    ASSERT_TRUE(f->Q_Romaneio->Locate(QStringLiteral("SEQUENCIAL_ROMANEIO"), 14));
    for (const char *campo : {"PEDIDOS_FATURADOS", "NOTAS_FISCAIS", "NOTAS_IMPRESSAS"})
        EXPECT_EQ(f->Q_Romaneio->FieldByName(QString::fromLatin1(campo))->AsInteger(), 1) << campo;
    // Company 1: its own load lists as before, not the child.
    f->SelecionaEmpresa(1);
    click(QStringLiteral("B_Localiza"), f);
    EXPECT_EQ(Linhas(f), QStringLiteral("17:A1,13:I1,12:F1,11:P1,10:A2"));
}

// The search reads what the desk, its load-list forms and its write use of each load list, not
// what only other screens read by key: the warehouse return file the import stored, the route
// planner's route and the trip monitoring's sent and returned XML stay on the server, whatever
// their size, while the row's own data is all there.
TEST_F(DeskTest, TheSearchLeavesTheStoredFileTheRouteAndTheMonitoringXmlOnTheServer)
{
    sql("UPDATE erp_ven.romaneio SET arquivo_importado = convert_to('ARQUIVO-DO-ARMAZEM', 'UTF8'),"
        " xml_envio_monitoramento = '<viagem>XML-ENVIADO</viagem>', xml_retorno_monitoramento = '<ok>XML-RETORNO</ok>',"
        " polyline_roteirizador = 'ROTA-DO-ROTEIRIZADOR',"
        " observacoes = 'Carga refrigerada', placa_carreta = 'CAR0001', valor_frete = 150.25"
        " WHERE sequencial_romaneio = 10");
    TF_Faturamento *f = Abre();
    f->SelecionaEmpresa(0);
    TodosEstados(f, true, true, true, true);
    TQuery *q = f->Q_Romaneio;
    ASSERT_TRUE(q->Locate(QStringLiteral("SEQUENCIAL_ROMANEIO"), 10));
    for (const char *texto : {"ARQUIVO-DO-ARMAZEM", "ROTA-DO-ROTEIRIZADOR", "XML-ENVIADO", "XML-RETORNO"})
        for (int i = 0; i < q->Fields.Count(); ++i) {
            const QVariant v = q->Fields[i]->AsVariant();
            EXPECT_FALSE(v.toString().contains(QLatin1String(texto)) || v.toByteArray().contains(texto))
                << q->Fields[i]->FieldName().toStdString() << " holds " << texto;
        }
    for (const char *campo : {"ARQUIVO_IMPORTADO", "POLYLINE_ROTEIRIZADOR", "XML_ENVIO_MONITORAMENTO",
                              "XML_RETORNO_MONITORAMENTO"})
        EXPECT_EQ(q->FindField(QString::fromLatin1(campo)), nullptr) << campo;
    // The row's own columns, those the grid shows and those the closing form edits, as stored.
    EXPECT_EQ(q->FieldByName(QStringLiteral("OBSERVACOES_ROMANEIO"))->AsString(), QStringLiteral("Carga refrigerada"));
    EXPECT_EQ(q->FieldByName(QStringLiteral("OBSERVACOES"))->AsString(), QStringLiteral("Carga refrigerada"));
    EXPECT_EQ(q->FieldByName(QStringLiteral("PLACA_CARRETA"))->AsString(), QStringLiteral("CAR0001"));
    EXPECT_EQ(q->FieldByName(QStringLiteral("VALOR_FRETE"))->AsString(), QStringLiteral("150,25"));
    EXPECT_EQ(q->FieldByName(QStringLiteral("NUMERO_LACRE"))->AsString(), QStringLiteral("L10"));
    f->Free();
}

// The carrier's columns of a row: its name, and "MDFe Automático" empty without a carrier, "Sim"
// when the carrier generates its MDF-e automatically, "Não" otherwise (unset counts as no).
TEST_F(DeskTest, TheCarriersNameAndAutomaticMdfeOfEachLoadList)
{
    sql("DELETE FROM erp_fis.mdfe; DELETE FROM erp_ven.transportadora");
    sql("INSERT INTO erp_ven.transportadora (sequencial_transportadora, razao_social, gera_mdfe_automatico) VALUES "
        "(31, 'Cargas Sul', 1), (32, 'Rota Norte', NULL), (33, 'Frota Leste', 0)");
    sql("UPDATE erp_ven.romaneio SET sequencial_transportadora = CASE sequencial_romaneio WHEN 10 THEN 31 WHEN 11 THEN 32"
        " WHEN 12 THEN 33 END WHERE sequencial_romaneio IN (10, 11, 12)");
    struct Caso {
        int romaneio;
        const char *nome;  // nullptr: no carrier
        const char *mdfe;
    };
    const Caso casos[] = {{10, "Cargas Sul", "Sim"}, {11, "Rota Norte", "Não"}, {12, "Frota Leste", "Não"}, {13, nullptr, ""}};
    TF_Faturamento *f = Abre();
    f->SelecionaEmpresa(0);
    TodosEstados(f, true, true, true, true);
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.romaneio);
        ASSERT_TRUE(f->Q_Romaneio->Locate(QStringLiteral("SEQUENCIAL_ROMANEIO"), c.romaneio));
        TField *nome = f->Q_Romaneio->FieldByName(QStringLiteral("RAZAO_SOCIAL"));
        if (c.nome)
            EXPECT_EQ(nome->AsString(), QString::fromUtf8(c.nome));
        else
            EXPECT_TRUE(nome->IsNull());
        EXPECT_EQ(f->Q_Romaneio->FieldByName(QStringLiteral("GERA_MDFE_AUTOMATICO"))->AsString(), QString::fromUtf8(c.mdfe));
    }
    f->Free();
}

// A click on the box of a row that is not the current one ticks that row at once.
TEST_F(DeskTest, TheFirstClickOnAnotherLoadListsBoxTicksIt)
{
    TF_Faturamento *f = Abre();
    TodosEstados(f, true, true, true, true);
    f->Q_Romaneio->First();
    QCoreApplication::processEvents();
    TDBGrid *g = f->cxGrid1;
    int coluna = -1;
    for (int c = 0; c < g->ColumnCount(); ++c)
        if (g->Columns(c)->FieldName == QLatin1String("SELECAO_EDOC"))
            coluna = c;
    ASSERT_GE(coluna, 0);
    ASSERT_GE(g->model()->rowCount(), 2);
    const qint64 segundo = g->ValueAt(1, QStringLiteral("SEQUENCIAL_ROMANEIO")).toLongLong();
    QStyleOptionViewItem opcao;
    opcao.initFrom(g->viewport());
    opcao.rect = g->visualRect(g->model()->index(1, coluna));
    opcao.features |= QStyleOptionViewItem::HasCheckIndicator;
    const QRect caixa = g->style()->subElementRect(QStyle::SE_ItemViewItemCheckIndicator, &opcao, g);
    QTest::mouseClick(g->viewport(), Qt::LeftButton, Qt::NoModifier, caixa.center());
    QCoreApplication::processEvents();
    ASSERT_TRUE(f->Q_Romaneio->Locate(QStringLiteral("SEQUENCIAL_ROMANEIO"), segundo));
    EXPECT_EQ(f->Q_Romaneio->FieldByName(QStringLiteral("SELECAO_EDOC"))->AsInteger(), 1) << "ticked by the first click";
    f->Free();
}

// The orders' invoice observations of the current load list, under titles of their own and whole.
TEST_F(DeskTest, TheObservationsOfTheLoadListsOrdersShowUnderTheirTitles)
{
    TF_Faturamento *f = Abre();
    TodosEstados(f, true, true, true, true);
    ASSERT_TRUE(f->Q_Romaneio->Locate(QStringLiteral("SEQUENCIAL_ROMANEIO"), 10));
    QCoreApplication::processEvents();
    QAbstractItemModel *m = f->grdObservacoes->model();
    ASSERT_EQ(m->columnCount(), 2);
    EXPECT_EQ(m->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Pedido"));
    EXPECT_EQ(m->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Observação"));
    ASSERT_EQ(m->rowCount(), 1);
    EXPECT_EQ(m->data(m->index(0, 1)).toString(), QStringLiteral("Entregar pela manhã"));
    EXPECT_GE(f->grdObservacoes->columnWidth(1), f->grdObservacoes->fontMetrics().horizontalAdvance(QStringLiteral("Entregar pela manhã")));
    f->Free();
}

TEST_F(DeskTest, BillingButtonRefusesWhatCannotBeBilled)
{
    TF_Faturamento *f = Abre();
    TodosEstados(f, true, true, true, true);
    dialogs.expectMessage(QStringLiteral("Não foi selecionado um romaneio para gerar as notas fiscais."));
    click(QStringLiteral("b_faturar"), f);
    dialogs.expectMessage(QStringLiteral("Não foi selecionado um romaneio para gerar as notas fiscais."));
    key(Qt::Key_F, Qt::ControlModifier);  // Ctrl+F bills as the button does
    Marca(f, {10, 17});
    dialogs.expectMessage(QStringLiteral("É permitido selecionar apenas 1 romaneio para gerar as notas fiscais."));
    click(QStringLiteral("b_faturar"), f);
    f->SelecionaTodos(0);
    Marca(f, {11});
    dialogs.expectMessage(QStringLiteral("Para faturar o Romaneio deve estar com a situação \"Apto a Faturar\"."));
    click(QStringLiteral("b_faturar"), f);

    // Every order still being entered: nothing is billed.
    sql("UPDATE erp_ven.pedido SET situacao = 'E' WHERE sequencial_romaneio = 17");
    click(QStringLiteral("B_Localiza"), f);
    Marca(f, {17});
    dialogs.expectMessage(QStringLiteral("Todos os pedidos deste romaneio estão com a situação Pendente. \n"
                                         "Para faturar é necessário que haja pelo menos um pedido Aprovado."));
    click(QStringLiteral("b_faturar"), f);

    // The exit time, when the company asks for it.
    sql("UPDATE erp_ven.parametros SET hora_saida_faturamento = 1 WHERE codigo_empresa = 1");
    click(QStringLiteral("B_Localiza"), f);
    Marca(f, {10});
    dialogs.expectMessage(QStringLiteral("O horário de saída deve ser preenchido manualmente no Romaneio antes de faturar\"."));
    click(QStringLiteral("b_faturar"), f);
    EXPECT_EQ(sql("SELECT count(*) FROM erp_mat.nota_saida").toInt(), 2) << "nothing billed";
}

TEST_F(DeskTest, BillsTheTickedLoadListAfterConfirmation)
{
    TF_Faturamento *f = Abre();
    TodosEstados(f, true, true, true, true);
    Marca(f, {10});
    // Declined: nothing happens.
    dialogs.expectMessage(QStringLiteral("Confirma a geração do Faturamento ?"), mrNo);
    click(QStringLiteral("b_faturar"), f);
    EXPECT_EQ(sql("SELECT count(*) FROM erp_mat.nota_saida WHERE sequencial_romaneio = 10").toInt(), 0);

    Marca(f, {10});
    dialogs.expectMessage(QStringLiteral("Confirma a geração do Faturamento ?"), mrYes);
    dialogs.expectMessage(QStringLiteral("Processamento Concluído!"));
    click(QStringLiteral("b_faturar"), f);
    EXPECT_EQ(sql("SELECT string_agg(sequencial_pedido || '=' || valor_total, ',' ORDER BY 1) FROM erp_mat.nota_saida "
                  "WHERE sequencial_romaneio = 10").toString(), QStringLiteral("100=25.00,101=25.00"));
    // The list shows the load list billed, the selection cleared.
    ASSERT_TRUE(f->Q_Romaneio->Locate(QStringLiteral("SEQUENCIAL_ROMANEIO"), 10));
    EXPECT_EQ(f->Q_Romaneio->FieldByName(QStringLiteral("TIPO_ROMANEIO"))->AsString(), QStringLiteral("F"));
    EXPECT_EQ(f->QuantidadeRomaneiosSelecionados(), 0);
}

// The run's own checks before the confirmation: exported quantities against what is billed,
// a freight by the sender without value, a distribution to marchant clients still to be made.
TEST_F(DeskTest, BillingRunChecksExportsFreightAndTheMarchantDistribution)
{
    sql("DELETE FROM erp_ven.item_pedido_exportacao; DELETE FROM erp_ven.distribuicao_marchant_item;"
        " DELETE FROM erp_ven.distribuicao_marchant;"
        " INSERT INTO erp_ven.produto (sequencial_produto, codigo_produto, nome) VALUES (501, '501', 'Acém exportação')"
        " ON CONFLICT (sequencial_produto) DO UPDATE SET nome = excluded.nome;"
        " UPDATE erp_ven.item_pedido SET sequencial_produto = 501 WHERE sequencial_item_pedido = 100;"
        " INSERT INTO erp_ven.item_pedido_exportacao (id_item_pedido_exportacao, sequencial_item_pedido, quantidade_exportada)"
        " VALUES (1, 100, 3), (2, 100, 2)");
    TF_Faturamento *f = Abre();
    TodosEstados(f, true, true, true, true);
    struct Caso {
        const char *ajuste;
        QString mensagem;
        int romaneio;
    };
    const Caso casos[] = {
        {"", QStringLiteral("ATENÇÃO! Produto : Acém exportação, não encontrato para o Faturamento!"), 10},
        {"UPDATE erp_ven.item_pedido SET modo_embarque = 'B', quantidade_peso = 4.5 WHERE sequencial_item_pedido = 100",
         QStringLiteral("ATENÇÃO! O produto: Acém exportação, possui a quantidade a faturar de ( 4,5 ) e a quantidade "
                        "exportada de ( 5 ) !"), 10},
        {"UPDATE erp_ven.item_pedido SET quantidade_peso = 5 WHERE sequencial_item_pedido = 100;"
         " UPDATE erp_ven.parametros SET fechamento_frete_faturamento = 1;"
         " UPDATE erp_ven.romaneio SET frete = 'E', valor_frete = NULL WHERE sequencial_romaneio = 10",
         QStringLiteral("ATENÇÃO! Valor do Frete não informado no Romaneio."), 10},
        {"UPDATE erp_ven.parametros SET fechamento_frete_faturamento = 0, distribuicao_marchant = 'A';"
         " UPDATE erp_ven.romaneio SET distribuir = 'C' WHERE sequencial_romaneio = 14",
         QStringLiteral("É necessário fazer a distribuição! "), 14},
    };
    f->SelecionaEmpresa(0);  // "<Todas>": the FRIG company's load list too
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.mensagem.toStdString());
        if (*c.ajuste)
            sql(QString::fromUtf8(c.ajuste));
        click(QStringLiteral("B_Localiza"), f);
        f->SelecionaTodos(0);
        Marca(f, {c.romaneio});
        dialogs.expectMessage(c.mensagem);
        click(QStringLiteral("b_faturar"), f);
    }
    EXPECT_EQ(sql("SELECT count(*) FROM erp_mat.nota_saida").toInt(), 2) << "nothing billed";

    // With the distribution made the marchant load list goes on to the confirmation.
    sql("INSERT INTO erp_ven.distribuicao_marchant (id_distribuicao_marchant, codigo_cliente, sequencial_pedido) "
        "VALUES (1, 9, 140); INSERT INTO erp_ven.distribuicao_marchant_item (id_distribuicao_marchant_item, "
        "id_distribuicao_marchant, sequencial_produto, quantidade, valor_unitario) VALUES (1, 1, 501, 1, 10)");
    click(QStringLiteral("B_Localiza"), f);
    f->SelecionaTodos(0);
    Marca(f, {14});
    dialogs.expectMessage(QStringLiteral("Confirma a geração do Faturamento ?"), mrNo);
    click(QStringLiteral("b_faturar"), f);
}

// A marchant order (its sales agent is the client itself, with a commission type of composition
// 'R') makes its load list a marchant one without the load list being marked for distribution:
// the desk's row counts those orders (a master counts its children's), the distribution button is
// offered while the load list of a FRIG company is pending, and the billing run wants the
// distribution and makes its invoices ('A') or asks whether to distribute (any other value).
TEST_F(DeskTest, MarchantOrdersOfTheLoadListOfferTheDistributionAndItsInvoices)
{
    sql("DELETE FROM erp_ven.distribuicao_marchant_item; DELETE FROM erp_ven.distribuicao_marchant;"
        " DELETE FROM erp_fin.representante WHERE codigo_representante IN (70, 71, 72);"
        " DELETE FROM erp_fin.tipo_comissao WHERE id_tipo_comissao IN (7, 8);"
        " INSERT INTO erp_fin.tipo_comissao (id_tipo_comissao, descricao, composicao) VALUES"
        " (7, 'Marchant', 'R'), (8, 'Comum', 'C');"
        " INSERT INTO erp_fin.representante (codigo_representante, razao_social, codigo_entidade, id_tipo_comissao)"
        " VALUES (70, 'Marchant Um', 700, 7), (71, 'Vendedor', 701, 8), (72, 'Marchant Dois', 702, 7);"
        // 140 (FRIG master 14): its agent is its client, composition 'R': marchant.
        " UPDATE erp_ven.pedido SET codigo_representante = 70, codigo_entidade_cliente = 700 WHERE sequencial_pedido = 140;"
        // 150 (child 15 of 14): its agent is its client, composition 'C': not marchant.
        " UPDATE erp_ven.pedido SET codigo_representante = 71, codigo_entidade_cliente = 701 WHERE sequencial_pedido = 150;"
        // 100 (load list 10): composition 'R', but the client is another entity: not marchant.
        " UPDATE erp_ven.pedido SET codigo_representante = 72, codigo_entidade_cliente = 703 WHERE sequencial_pedido = 100;"
        " UPDATE erp_ven.romaneio SET numero_lacre = NULL WHERE sequencial_romaneio = 14");  // no seal: pending
    TF_Faturamento *f = Abre();
    f->SelecionaEmpresa(0);  // "<Todas>": the FRIG company's load lists too
    TodosEstados(f, true, true, true, true);
    ASSERT_TRUE(f->Q_Romaneio->Locate(QStringLiteral("SEQUENCIAL_ROMANEIO"), 10));
    EXPECT_EQ(f->Q_Romaneio->FieldByName(QStringLiteral("MARCHANT"))->AsInteger(), 0);

    struct Caso {
        const char *ajuste;
        const char *tipo;
        int marchant;
        bool botao;  // shown and enabled
    };
    const Caso casos[] = {
        {"", "P", 1, true},
        {"UPDATE erp_ven.pedido SET codigo_representante = 70, codigo_entidade_cliente = 700 WHERE sequencial_pedido = 150",
         "P", 2, true},
        // sealed: apt to bill, so no longer offered
        {"UPDATE erp_ven.romaneio SET numero_lacre = 'L14' WHERE sequencial_romaneio = 14", "A", 2, false},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.ajuste);
        if (*c.ajuste)
            sql(QString::fromUtf8(c.ajuste));
        click(QStringLiteral("B_Localiza"), f);
        ASSERT_TRUE(f->Q_Romaneio->Locate(QStringLiteral("SEQUENCIAL_ROMANEIO"), 10));
        ASSERT_TRUE(f->Q_Romaneio->Locate(QStringLiteral("SEQUENCIAL_ROMANEIO"), 14));
        EXPECT_EQ(f->Q_Romaneio->FieldByName(QStringLiteral("TIPO_ROMANEIO"))->AsString(), QString::fromLatin1(c.tipo));
        EXPECT_EQ(f->Q_Romaneio->FieldByName(QStringLiteral("MARCHANT"))->AsInteger(), c.marchant);
        EXPECT_EQ(f->b_distribuir->Visible(), c.botao);
        EXPECT_EQ(f->b_distribuir->Enabled(), c.botao);
    }
    sql("UPDATE erp_ven.pedido SET codigo_representante = 71, codigo_entidade_cliente = 701 WHERE sequencial_pedido = 150");

    // A save of the row leaves the count out of the load list's own columns.
    f->Q_Romaneio->Edit();
    f->Q_Romaneio->FieldByName(QStringLiteral("CODIGO_MODALIDADE_FRETE"))->SetAsInteger(9);
    f->Q_Romaneio->FieldByName(QStringLiteral("OBSERVACOES"))->SetAsString(QStringLiteral("Carga do marchant"));
    f->Q_Romaneio->Post();
    f->Q_Romaneio->ApplyUpdates();
    EXPECT_EQ(sql("SELECT concat_ws('|', observacoes, codigo_modalidade_frete, coalesce(marchant::text, 'nulo'))"
                  " FROM erp_ven.romaneio WHERE sequencial_romaneio = 14").toString(),
              QStringLiteral("Carga do marchant|9|nulo"));
    sql("UPDATE erp_ven.romaneio SET codigo_modalidade_frete = 0 WHERE sequencial_romaneio = 14");

    // Automatic marchant invoices: none without the distribution, then the distribution's invoice.
    sql("UPDATE erp_ven.parametros SET distribuicao_marchant = 'A' WHERE codigo_empresa = 2");
    click(QStringLiteral("B_Localiza"), f);
    Marca(f, {14});
    dialogs.expectMessage(QStringLiteral("É necessário fazer a distribuição! "));
    click(QStringLiteral("b_faturar"), f);
    EXPECT_EQ(sql("SELECT count(*) FROM erp_mat.nota_saida WHERE sequencial_romaneio = 14").toInt(), 0);

    sql("INSERT INTO erp_ven.produto (sequencial_produto, codigo_produto, nome) VALUES (501, '501', 'Acém')"
        " ON CONFLICT (sequencial_produto) DO UPDATE SET nome = excluded.nome;"
        " INSERT INTO erp_ven.distribuicao_marchant (id_distribuicao_marchant, codigo_cliente, sequencial_pedido)"
        " VALUES (1, 9, 140); INSERT INTO erp_ven.distribuicao_marchant_item (id_distribuicao_marchant_item,"
        " id_distribuicao_marchant, sequencial_produto, quantidade, valor_unitario) VALUES (1, 1, 501, 2, 10.25)");
    click(QStringLiteral("B_Localiza"), f);
    f->SelecionaTodos(0);
    Marca(f, {14});
    dialogs.expectMessage(QStringLiteral("Confirma a geração do Faturamento ?"), mrYes);
    dialogs.expectMessage(QStringLiteral("Processamento Concluído!"));
    click(QStringLiteral("b_faturar"), f);
    EXPECT_TRUE(f->Publico.distribuido);
    // The distribution's client is invoiced its item: 2 x 10.25 = 20.50.
    EXPECT_EQ(sql("SELECT string_agg(codigo_cliente || '=' || valor_total, ',') FROM erp_mat.nota_saida"
                  " WHERE sequencial_romaneio = 14 AND codigo_cliente = 9").toString(),
              QStringLiteral("9=20.50"));

    // Manual marchant invoices: the run asks, and declined it makes none.
    sql("UPDATE erp_ven.parametros SET distribuicao_marchant = 'M' WHERE codigo_empresa = 2;"
        " INSERT INTO erp_ven.romaneio (sequencial_romaneio, codigo_empresa, data, placa_veiculo, uf_placa, numero_lacre,"
        " codigo_modalidade_frete) VALUES (19, 2, current_date + time '09:00', 'XYZ9876', 'SC', 'L19', 0);"
        " INSERT INTO erp_ven.pedido (sequencial_pedido, numero_pedido, codigo_empresa, codigo_cliente, sequencial_romaneio,"
        " situacao, sequencial_categoria_pedido, codigo_representante, codigo_entidade_cliente)"
        " VALUES (190, 190, 2, 7, 19, 'A', 9901, 70, 700);"
        " INSERT INTO erp_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, quantidade, valor_unitario,"
        " tipo_unidade_medida) VALUES (190, 190, 2, 12.5, 'U')");
    click(QStringLiteral("B_Localiza"), f);
    f->SelecionaTodos(0);
    Marca(f, {19});
    EXPECT_EQ(f->Q_Romaneio->FieldByName(QStringLiteral("MARCHANT"))->AsInteger(), 1);
    dialogs.expectMessage(QStringLiteral("Confirma a geração do Faturamento ?"), mrYes);
    dialogs.expectMessage(QStringLiteral("Deseja distribuir?"), mrNo);
    dialogs.expectMessage(QStringLiteral("Processamento Concluído!"));
    click(QStringLiteral("b_faturar"), f);
    EXPECT_FALSE(f->Publico.distribuido);
    EXPECT_EQ(sql("SELECT string_agg(sequencial_pedido || '=' || valor_total, ',') FROM erp_mat.nota_saida"
                  " WHERE sequencial_romaneio = 19").toString(),
              QStringLiteral("190=25.00"));  // the order's own invoice only: 2 x 12.50
}

// The checks before the run read the load list itself: its company's billing date (also when the
// desk shows "<Todas>"), and the registry status of every order whose category does not waive it,
// orders without a category included.
TEST_F(DeskTest, BillingChecksReadTheLoadListsCompanyAndConsultOrdersWithoutCategory)
{
    sql("DELETE FROM erp_fis.controle_data_faturamento");
    sql("INSERT INTO erp_fis.controle_data_faturamento (codigo_empresa, data_faturamento, situacao) VALUES (1, current_date, 'A')");
    TF_Faturamento *f = Abre();
    f->SelecionaEmpresa(0);
    f->SetParametroControleDataFaturamento(1);
    TodosEstados(f, true, true, true, true);
    click(QStringLiteral("B_Localiza"), f);
    Marca(f, {10});
    dialogs.expectMessage(QStringLiteral("Confirma a geração do Faturamento ?"), mrNo);
    click(QStringLiteral("b_faturar"), f);

    sql("UPDATE erp_ven.pedido SET sequencial_categoria_pedido = NULL WHERE sequencial_pedido = 100");
    f->SelecionaTodos(0);
    Marca(f, {10});
    dialogs.expectModal<TF_FaturamentoConsultaClienteSefaz>([](TF_FaturamentoConsultaClienteSefaz &c) {
        c.bloqueado = true;
        c.qtdeNaoConsultado = 0;
        c.sMsg = QStringLiteral("Cliente 7: BLOQUEADO");
        c.SetModalResult(mrOk);
    });
    dialogs.expectMessage(QStringLiteral("OPERAÇÃO NÃO PERMITIDA! O Romaneio (10) possui Cliente(s) Bloqueado(s). \n"
                                         "Cliente 7: BLOQUEADO"))
        .withType(mtError);
    click(QStringLiteral("b_faturar"), f);
    EXPECT_EQ(sql("SELECT count(*) FROM erp_mat.nota_saida WHERE sequencial_romaneio = 10").toInt(), 0);
}

TEST_F(DeskTest, FailingRunIsShownAndLeavesNothing)
{
    TF_Faturamento *f = Abre();
    TodosEstados(f, true, true, true, true);
    f->ServicosFaturamento.AntesDaEtapa = [](faturamento::Etapa e) {
        if (e == faturamento::Etapa::Mdfe)
            throw Exception(QStringLiteral("Falha ao solicitar o MDF-e"));
    };
    Marca(f, {10});
    dialogs.expectMessage(QStringLiteral("Confirma a geração do Faturamento ?"), mrYes);
    dialogs.expectMessage(QStringLiteral("Falha ao solicitar o MDF-e"));
    click(QStringLiteral("b_faturar"), f);
    EXPECT_EQ(sql("SELECT count(*) FROM erp_mat.nota_saida WHERE sequencial_romaneio = 10").toInt(), 0);
    EXPECT_EQ(sql("SELECT string_agg(situacao, '') FROM erp_ven.pedido WHERE sequencial_romaneio = 10").toString(),
              QStringLiteral("AA"));
    EXPECT_EQ(sql("SELECT count(*) FROM erp_fin.titulo_receber").toInt(), 0);
    ASSERT_TRUE(f->Q_Romaneio->Locate(QStringLiteral("SEQUENCIAL_ROMANEIO"), 10));
    EXPECT_EQ(f->Q_Romaneio->FieldByName(QStringLiteral("TIPO_ROMANEIO"))->AsString(), QStringLiteral("A"));
}

TEST_F(DeskTest, OrderFilesGoToTheWriterNamedByTheClient)
{
    sql("INSERT INTO erp_ven.arquivo_faturamento (id_arquivo_faturamento, codigo_cliente, comando) VALUES "
        "(1, 7, 'ex_arquivo_pedido_teste'), (2, 7, 'ex_nao_existe')");
    TF_Faturamento *f = Abre();
    dialogs.expectMessage(QStringLiteral("Não foi possível gerar os arquivos de Exportação de Pedido!"));
    f->GeraArquivosPedido(12);
    EXPECT_EQ(Escritos, QStringList{QStringLiteral("ex_arquivo_pedido_teste:120:D")});
}

// "eDoc" hands the billed load list to the document console, which lists its invoices (a company
// without electronic invoices sees the print-only panel) and clears the key list when it closes.
TEST_F(DeskTest, EDocOpensTheConsoleOnTheLoadListsInvoices)
{
    sql("INSERT INTO erp_nfe.nota_fiscal (id_nota_fiscal, situacao, forma_emissao, numero_documento, codigo_empresa) "
        "VALUES (9501, 'D', 1, 1, 1)");
    sql("UPDATE erp_mat.nota_saida SET id_nota_fiscal = 9501 WHERE sequencial_nota_saida = 9001");
    TF_Faturamento *f = Abre();
    TodosEstados(f, true, true, true, true);
    Marca(f, {12});
    dialogs.expectModal<TF_eDoc>([&](TF_eDoc &c) {
        EXPECT_TRUE(c.TabSheetRomaneio->TabVisible());
        EXPECT_FALSE(c.TabSheetNFe->TabVisible());
        EXPECT_EQ(c.Q_Romaneio->RecordCount(), 1);
        EXPECT_TRUE(c.Pnl_Impressao->Visible());
        c.Close();
    });
    click(QStringLiteral("b_eDoc"), f);
    EXPECT_EQ(sql("SELECT count(*) FROM erp.clausula_in WHERE chave = 14").toInt(), 0);
    sql("DELETE FROM erp_nfe.nota_fiscal WHERE id_nota_fiscal = 9501");
}

// Every screen the desk leads to opens from its button: the orders of a load list billed order
// by order (its button runs the billing), the orders of the ticked load list, the manual invoices
// of a distributed load list after "Deseja distribuir?", the order editor from the expedition
// tab and, from the editor, the card-transaction history the library installs when it loads.
TEST_F(DeskTest, EachScreenOpensFromItsButton)
{
    RegistraTelasFaturamento();
    sql("INSERT INTO erp.config_erp (forma_faturamento) SELECT NULL WHERE NOT EXISTS (SELECT 1 FROM erp.config_erp)");
    sql("UPDATE erp.config_erp SET forma_faturamento = 'P'");
    TF_Faturamento *f = Abre();
    TodosEstados(f, true, true, true, true);
    Marca(f, {10});
    dialogs.expectModal<TF_Faturamento_Consulta_Pedidos>([&](TF_Faturamento_Consulta_Pedidos &c) {
        EXPECT_EQ(c.Q_Pedidos->RecordCount(), 2);
        dialogs.expectMessage(QStringLiteral("Confirma a geração do Faturamento ?"), mrYes);
        dialogs.expectMessage(QStringLiteral("Processamento Concluído!"));
        click(QStringLiteral("b_faturar"), &c);
    });
    click(QStringLiteral("b_faturar"), f);
    EXPECT_EQ(sql("SELECT count(*) FROM erp_mat.nota_saida WHERE sequencial_romaneio = 10").toInt(), 2);
    sql("UPDATE erp.config_erp SET forma_faturamento = NULL");

    f->SelecionaTodos(0);
    Marca(f, {13});
    dialogs.expectModal<TF_Faturamento_Detalhe>([&](TF_Faturamento_Detalhe &d) {
        EXPECT_EQ(d.Q_Pedido->RecordCount(), 1);
        click(QStringLiteral("B_Sair"), &d);
    });
    click(QStringLiteral("b_Pedidos"), f);

    // A distributed load list of a FRIG company whose marchant invoices are made by hand.
    sql("UPDATE erp_ven.parametros SET distribuicao_marchant = 'M' WHERE codigo_empresa = 2");
    sql("UPDATE erp_ven.romaneio SET distribuir = 'C' WHERE sequencial_romaneio = 14");
    f->SelecionaEmpresa(0);
    click(QStringLiteral("B_Localiza"), f);
    f->SelecionaTodos(0);
    Marca(f, {14});
    dialogs.expectMessage(QStringLiteral("Confirma a geração do Faturamento ?"), mrYes);
    dialogs.expectMessage(QStringLiteral("Deseja distribuir?"), mrYes);
    dialogs.expectModal<TF_Gera_Nota_Saida>([&](TF_Gera_Nota_Saida &g) {
        EXPECT_EQ(g.Caption(), QStringLiteral("Gera Nota Fiscal"));
        dialogs.expectMessage(QStringLiteral("Deseja Sair?"), mrYes);
        g.Close();
        dialogs.expectMessage(QStringLiteral("Processamento Concluído!"));
    });
    click(QStringLiteral("b_faturar"), f);
    EXPECT_TRUE(f->Publico.distribuido);

    // The expedition tab's order in the order editor, and its card-transaction history.
    sql("UPDATE erp_ven.parametros SET expedicao_manual_simplificada = 1 WHERE codigo_empresa = 1");
    sql("UPDATE erp_ven.item_pedido SET modo_embarque = 'B' WHERE sequencial_pedido = 110");
    sql("UPDATE erp_ven.pedido SET fechado = 1 WHERE sequencial_pedido = 110");  // a closed order: read, not changed
    TF_Faturamento *e = Abre();
    e->edtPedidoExpedicao->SetText(QStringLiteral("110"));
    click(QStringLiteral("btnLocalizaPedidos"), e);
    dialogs.expectModal<TF_DigitacaoPedidoDetalhe>([&](TF_DigitacaoPedidoDetalhe &editor) {
        EXPECT_TRUE(editor.FEdicaoDoRomaneio);
        dialogs.expectModal<TF_HistoricoTransacaoPagamento>([&](TF_HistoricoTransacaoPagamento &h) {
            click(QStringLiteral("B_Sair"), &h);
        });
        editor.btnSituacaoPagamentoClick(nullptr);
        editor.Close();
    });
    click(QStringLiteral("btnEditarPedido"), e);
    EXPECT_EQ(e->Q_Item_Pedido->RecordCount(), 1) << "the order is searched again";
}

TEST_F(DeskTest, ScreensNotInstalledAreReported)
{
    TF_Faturamento *f = Abre();
    f->AbreNotasFaturadas = nullptr;  // an installation without the invoiced-notes panel
    f->AbreConsoleEDoc = nullptr;     // ... and without the document console
    f->AbreConsoleMDFe = nullptr;
    TodosEstados(f, true, true, true, true);
    dialogs.expectMessage(QStringLiteral("O painel de notas faturadas não está disponível nesta instalação."));
    click(QStringLiteral("b_NotasFaturadas"), f);
    Marca(f, {12});
    dialogs.expectMessage(QStringLiteral("O console de documentos eletrônicos não está disponível nesta instalação."));
    click(QStringLiteral("b_eDoc"), f);
    f->SelecionaTodos(0);
    Marca(f, {10});
    dialogs.expectMessage(QStringLiteral("Para continuar todos os romaneios selecionados devem estar na situação"));
    click(QStringLiteral("b_eDoc"), f);

    // With the panel installed, the desk hands it the current load list.
    qint64 aberto = 0;
    f->AbreNotasFaturadas = [&](qint64 r) { aberto = r; };
    ASSERT_TRUE(f->Q_Romaneio->Locate(QStringLiteral("SEQUENCIAL_ROMANEIO"), 13));
    click(QStringLiteral("b_NotasFaturadas"), f);
    EXPECT_EQ(aberto, 13);
}

}  // namespace

namespace {

// Items that compute the ICMS-ST retained before need that much of each product on incoming
// invoices with retained ICMS-ST; without it the clerk decides, and going on is audited.
TEST_F(DeskTest, RetainedIcmsStWithoutStockAsksAndAudits)
{
    sql("DELETE FROM erp.log_erp; DELETE FROM erp.config_erp; DELETE FROM erp_mat.item_entrada; "
        "DELETE FROM erp_mat.nota_entrada; DELETE FROM erp_ven.item_grupo_icms");
    sql("INSERT INTO erp.config_erp (ativa_log_auditoria) VALUES (0)");  // 0: auditing on
    sql("INSERT INTO erp_mat.estado (uf, nome, codigo_regiao_uf) VALUES ('RS', 'Rio Grande do Sul', 'SUL') "
        "ON CONFLICT (uf) DO UPDATE SET codigo_regiao_uf = 'SUL'");
    sql("INSERT INTO erp_fin.cliente (codigo_cliente, razao_social, uf) VALUES (7, 'Cliente Sete', 'RS'), "
        "(8, 'Cliente Oito', 'RS') ON CONFLICT (codigo_cliente) DO UPDATE SET uf = 'RS'");
    sql("INSERT INTO erp_ven.categoria_pedido (sequencial_categoria_pedido, descricao, consulta_sit_cliente_sefaz) "
        "VALUES (50, 'Venda ST', 0)");
    sql("DELETE FROM erp_ven.produto WHERE sequencial_produto = 77");
    sql("INSERT INTO erp_ven.produto (sequencial_produto, codigo_produto, nome, codigo_material, id_grupo_icms) "
        "VALUES (77, 'ST77', 'Charque', 770, 5)");
    sql("INSERT INTO erp_ven.item_grupo_icms (sequencial_categoria_pedido, codigo_regiao_uf, id_grupo_icms, "
        "situacao_tributaria, calcula_icmsst_retido_ant) VALUES (50, 'SUL', 5, '060', 1)");
    sql("UPDATE erp_ven.pedido SET sequencial_categoria_pedido = 50 WHERE sequencial_romaneio = 10");
    sql("UPDATE erp_ven.item_pedido SET sequencial_produto = 77 WHERE sequencial_pedido = 100");
    // 4 of product 77 on the load list; the incoming invoices of company 1 hold 1.5 (company 3's
    // stock does not count).
    sql("INSERT INTO erp_mat.nota_entrada (sequencial_nota_entrada, codigo_empresa) VALUES (1, 1), (2, 3)");
    sql("INSERT INTO erp_mat.item_entrada (sequencial_item_entrada, sequencial_nota_entrada, codigo_material, quantidade, "
        "valor_icms_st_retido, base_icms_st_retido) VALUES (1, 1, 770, 1.5, 3.2, 20), (2, 2, 770, 10, 3.2, 20)");
    sql("UPDATE erp_ven.item_pedido SET sequencial_produto = 77 WHERE sequencial_pedido = 101");
    // An ordinary login: the cluster's superuser ERP is never audited.
    LoginDeTeste login(QStringLiteral("desk"));
    QSqlDatabase sessao = TestDatabase::instance().open(QStringLiteral("login_desk"), login.nome, login.senha);
    ASSERT_TRUE(sessao.isOpen());
    database.reset();
    database = std::make_unique<TDatabase>(QStringLiteral("Data_Base"));
    database->Attach(sessao);
    database->Params.SetValues("SERVER NAME", sessao.databaseName());
    database->Params.SetValues("HOST", sessao.hostName());
    database->Params.SetValues("PORT", QString::number(sessao.port()));
    database->Params.SetValues("USER NAME", login.nome);
    database->Params.SetValues("PASSWORD", login.senha);
    {
        QSqlQuery q(sessao);
        q.exec(QStringLiteral("SELECT erp.pkg_erp__set_empresa(1)"));
    }
    LogAuditoriaAtivo = true;

    TF_Faturamento *f = Abre();
    TodosEstados(f, true, true, true, true);
    const QString pergunta = QStringLiteral("O Romaneio selecionado possui ítens configurados para calcular o ICMS-ST Retido "
                                            "Anteriormente");
    Marca(f, {10});
    dialogs.expectMessage(pergunta, mrNo);
    click(QStringLiteral("b_faturar"), f);
    EXPECT_EQ(sql("SELECT count(*) FROM erp.log_erp").toInt(), 0);

    Marca(f, {10});
    dialogs.expectMessage(pergunta, mrYes);
    dialogs.expectMessage(QStringLiteral("Confirma a geração do Faturamento ?"), mrNo);
    click(QStringLiteral("b_faturar"), f);
    EXPECT_EQ(sql("SELECT form || '|' || action || '|' || observacao FROM erp.log_erp").toString(),
              QStringLiteral("F_Faturamento|Insert|SEQUENCIAL_ROMANEIO 10 - ICMS-ST Retido Anteriormente não foi gerado "
                             "para alguns itens porque não foi encontrado quantidade suficiente de alguns produtos nas "
                             "Notas de Entrada."));

    // Enough stock: no question.
    sql("UPDATE erp_mat.item_entrada SET quantidade = 4 WHERE sequencial_item_entrada = 1");
    f->SelecionaTodos(0);
    Marca(f, {10});
    dialogs.expectMessage(QStringLiteral("Confirma a geração do Faturamento ?"), mrNo);
    click(QStringLiteral("b_faturar"), f);
    LogAuditoriaAtivo = false;
    f->Free();
    QCoreApplication::processEvents();
    database->Detach();
    sessao.close();
}

}  // namespace

namespace {

// The MDF-e tab: authorised load lists with a carrier; generating is refused for a load list
// with a manifest, and for a carrier that does not issue its own documents while the company has
// no carrier of its own CNPJ.
TEST_F(DeskTest, MdfeTabGeneratesTheManifestOfAnAuthorisedLoadList)
{
    sql("DELETE FROM erp_fis.mdfe; DELETE FROM erp_ven.transportadora");
    sql("UPDATE erp_fis.empresa SET cnpj = '11111111000111' WHERE codigo_empresa = 1");
    sql("INSERT INTO erp_ven.transportadora (sequencial_transportadora, razao_social, cgc, gerar_conhecimento_transporte) "
        "VALUES (5, 'Transportes Serra', '55555555000155', 0)");
    sql("UPDATE erp_ven.romaneio SET sequencial_transportadora = 5 WHERE sequencial_romaneio IN (12, 13)");
    TF_Faturamento *f = Abre();
    f->pgcPrincipal->SetActivePage(f->tbsMDFe);
    f->B_LocalizaClick(nullptr);
    // Only 13: its invoices are all authorised (12's is not).
    ASSERT_EQ(f->Q_MDFe->RecordCount(), 1);
    EXPECT_EQ(f->Q_MDFe->FieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->AsInteger(), 13);

    dialogs.expectMessage(QStringLiteral("Não foi selecionado um Romaneio para gerar o MDFe."));
    click(QStringLiteral("btnGerarMDFe"), f);
    f->SelecionaMDFe(1);
    dialogs.expectMessage(QStringLiteral("Não é possível gerar o MDFe porque a transportadora \"5 - Transportes Serra\" está "
                                         "configurada para gerar o MDFe em nome da Empresa do Romaneio e não foi encontrada "
                                         "uma transportadora com o mesmo CNPJ cadastrado."));
    click(QStringLiteral("btnGerarMDFe"), f);
    EXPECT_EQ(sql("SELECT count(*) FROM erp_fis.mdfe").toInt(), 0);

    sql("INSERT INTO erp_ven.transportadora (sequencial_transportadora, razao_social, cgc) VALUES (6, 'Frota', '11111111000111')");
    dialogs.expectMessage(QStringLiteral("Operação concluída."));
    click(QStringLiteral("btnGerarMDFe"), f);
    EXPECT_EQ(sql("SELECT sequencial_romaneio || situacao_mdfe FROM erp_fis.mdfe WHERE numero_mdfe IS NOT NULL").toString(),
              QStringLiteral("13D"));

    // Numbered and typed: listed under "Abertos".
    f->cbMDFeAbertos->SetChecked(true);
    f->B_LocalizaClick(nullptr);
    ASSERT_EQ(f->Q_MDFe->RecordCount(), 1);
    f->SelecionaMDFe(1);
    dialogs.expectMessage(QStringLiteral("Para gerar o MDFe o Romaneio deve estar com a situação \"Sem MDFe\"."));
    click(QStringLiteral("btnGerarMDFe"), f);
    // The console opens on its MDF-e tab with the manifest in key list 16 (this company has no
    // document-service settings: the console says so).
    dialogs.expectMessage(QStringLiteral("Ocorreu um erro ao configurar os Parâmetros do eDoc."));
    dialogs.expectMessage(QStringLiteral("Não foi possível localizar o certificado digital."));
    dialogs.expectModal<TF_eDoc>([&](TF_eDoc &c) {
        EXPECT_TRUE(c.TabSheetMDFe->TabVisible());
        EXPECT_EQ(Local(QStringLiteral("SELECT count(*) FROM erp.clausula_in WHERE chave = 16")).toInt(), 1);
        c.Close();
    });
    click(QStringLiteral("b_eDocMDFe"), f);

    // Authorised: "Emitidos" only.
    sql("UPDATE erp_fis.mdfe SET situacao_mdfe = 'A'");
    f->cbMDFeAbertos->SetChecked(false);
    f->B_LocalizaClick(nullptr);
    EXPECT_EQ(f->Q_MDFe->RecordCount(), 0);
    f->cbMDFeEmitidos->SetChecked(true);
    f->B_LocalizaClick(nullptr);
    EXPECT_EQ(f->Q_MDFe->RecordCount(), 1);
}


// Billing a load list whose company's own fleet asks for the MDF-e: the tab lists it at once,
// with its manifest, under "Abertos"; "Localiza" on the expedition tab searches the
// typed order.
TEST_F(DeskTest, TheManifestRequestedByTheBillingShowsOnTheMdfeTab)
{
    sql("DELETE FROM erp_fis.mdfe; DELETE FROM erp_ven.transportadora");
    sql("UPDATE erp_fis.empresa SET cnpj = '11111111000111' WHERE codigo_empresa = 1");
    sql("INSERT INTO erp_ven.transportadora (sequencial_transportadora, razao_social, cgc, gera_mdfe_automatico) "
        "VALUES (6, 'Frota própria', '11111111000111', 1)");
    sql("UPDATE erp_ven.romaneio SET sequencial_transportadora = 6 WHERE sequencial_romaneio = 10");
    TF_Faturamento *f = Abre();
    TodosEstados(f, true, true, true, true);
    Marca(f, {10});
    dialogs.expectMessage(QStringLiteral("Confirma a geração do Faturamento ?"), mrYes);
    dialogs.expectMessage(QStringLiteral("Processamento Concluído!"));
    click(QStringLiteral("b_faturar"), f);
    f->pgcPrincipal->SetActivePage(f->tbsMDFe);
    f->cbMDFeAbertos->SetChecked(true);
    f->B_LocalizaClick(nullptr);
    ASSERT_EQ(f->Q_MDFe->RecordCount(), 1);
    EXPECT_EQ(f->Q_MDFe->FieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->AsInteger(), 10);
    EXPECT_EQ(f->Q_MDFe->FieldByName(QStringLiteral("SITUACAO_DESCRICAO"))->AsString(), QStringLiteral("Aberto"));
    EXPECT_FALSE(f->Q_MDFe->FieldByName(QStringLiteral("ID_MDFE"))->IsNull());

    sql("UPDATE erp_ven.parametros SET expedicao_manual_simplificada = 1 WHERE codigo_empresa = 1");
    sql("UPDATE erp_ven.item_pedido SET modo_embarque = 'B' WHERE sequencial_pedido = 110");
    TF_Faturamento *e = Abre();
    ASSERT_EQ(e->pgcPrincipal->ActivePage(), e->tbsExpedicao);
    dialogs.expectMessage(QStringLiteral("Informe o número do pedido!"));
    click(QStringLiteral("B_Localiza"), e);
    e->edtPedidoExpedicao->SetText(QStringLiteral("110"));
    click(QStringLiteral("B_Localiza"), e);
    EXPECT_EQ(e->Q_Item_Pedido->RecordCount(), 1);
}

}  // namespace

namespace {

// The our-number range: used up past its end, warned at its end and when it is running out.
TEST_F(DeskTest, OurNumberRangeWarnsAndStopsPastItsEnd)
{
    sql("DELETE FROM erp_fin.conta_corrente WHERE sequencial_conta_corrente = 901; "
        "DELETE FROM erp_fin.banco WHERE codigo_banco IN (901, 902)");
    sql("INSERT INTO erp_fin.banco (codigo_banco, nome, tipo_numeracao_boleto, numero_boleto) VALUES "
        "(901, 'BANCO PAMPA', 'B', 99), (902, 'BANCO SERRA', 'C', NULL)");
    sql("INSERT INTO erp_fin.conta_corrente (sequencial_conta_corrente, numero_conta, digito, codigo_banco, nome, "
        "nosso_numero_ini, nosso_numero_fim, numero_boleto, flag_mensagem, quantidade_resta_msg) VALUES "
        "(901, '1234', '5', 901, 'COBRANCA', 1, 100, 0, 1, 10), (902, '777', '1', 902, 'SIMPLES', 1, 500, 495, 1, 10)");
    struct Caso {
        const char *sql;
        int banco, conta;
        const char *mensagem;  // "" none
        bool acabou;
    };
    const Caso casos[] = {
        {"", 901, 901, "A faixa de nosso-número acabou!\rNosso-Número:  Atual  -> 100 Limite -> 100\rEntre em contato com o "
                       "Banco BANCO PAMPA, para obter uma nova faixa.", false},
        {"UPDATE erp_fin.banco SET numero_boleto = 100 WHERE codigo_banco = 901", 901, 901,
         "A faixa de nosso-número acabou!\rNosso-Número:  Atual  -> 101 Limite -> 100", true},
        {"UPDATE erp_fin.banco SET numero_boleto = 95 WHERE codigo_banco = 901", 901, 901,
         "A faixa de nosso-número atual está acabando!!\rNosso-Número:  Atual  -> 96", false},
        {"UPDATE erp_fin.conta_corrente SET flag_mensagem = 0 WHERE sequencial_conta_corrente = 901", 901, 901, "", false},
        {"", 902, 902, "A faixa de nosso-número atual da conta corrente 777-1(SIMPLES) está acabando!!", false},
        {"UPDATE erp_fin.conta_corrente SET numero_boleto = 500 WHERE sequencial_conta_corrente = 902", 902, 902,
         "A faixa de nosso-número da conta corrente 777-1(SIMPLES) acabou!", true},
        {"UPDATE erp_fin.conta_corrente SET nosso_numero_fim = NULL WHERE sequencial_conta_corrente = 902", 902, 902, "",
         false},
        {"", 901, 902, "", false},  // not an account of that bank
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(QString::fromUtf8(c.mensagem).toStdString() + " / " + c.sql);
        if (*c.sql)
            sql(QString::fromUtf8(c.sql));
        QString mostrada;
        if (*c.mensagem)
            dialogs.expectModal<TF_MensagemNossoNumero>([&](TF_MensagemNossoNumero &f) {
                mostrada = f.lblMensagem->Caption();
                EXPECT_EQ(f.SeqNumeroConta.toInt(), c.conta);
                f.B_Ok->Click();
            });
        EXPECT_EQ(AcabouFaixaNN(c.banco, c.conta), c.acabou);
        if (*c.mensagem) {
            EXPECT_TRUE(mostrada.startsWith(QString::fromUtf8(c.mensagem))) << mostrada.toStdString();
        }
        dialogs.verify();
    }
}

}  // namespace

namespace {

// Every post of a load-list row passes the desk's validation; a tick of the grid does not.
TEST_F(DeskTest, RowPostsAreValidatedButTicksAreNot)
{
    // Columns the closing form writes back with the row but nothing below changes.
    sql("UPDATE erp_ven.romaneio SET placa_carreta = 'CAR0001', observacoes = 'Carga refrigerada', uf_placa = 'RS',"
        " quantidade_pallet = 12, valor_descarga = 80.5 WHERE sequencial_romaneio = 11");
    TF_Faturamento *f = Abre();
    TodosEstados(f, true, true, true, true);
    f->Publico.grava_romaneio = false;
    Marca(f, {11});
    EXPECT_FALSE(f->Publico.grava_romaneio) << "a tick is not a save of the row";

    // The closing form saves: a seal typed now needs every order closed at shipping, and a
    // carrier is needed unless the freight modality needs no transport.
    f->Publico.grava_romaneio = true;
    ASSERT_TRUE(f->Q_Romaneio->Locate(QStringLiteral("SEQUENCIAL_ROMANEIO"), 11));
    f->Q_Romaneio->Edit();
    f->Q_Romaneio->FieldByName(QStringLiteral("NUMERO_LACRE"))->SetAsString(QStringLiteral("L11"));
    dialogs.expectMessage(QStringLiteral("Não é permitido gravar o número do lacre no romaneio, pois existem pedidos que não "
                                         "foram encerrados na Expedição. Por favor, verifique!"));
    EXPECT_THROW(f->Q_Romaneio->Post(), EAbort);
    EXPECT_EQ(f->Q_Romaneio->State(), dsEdit);
    sql("UPDATE erp_ven.pedido SET expedido = 1 WHERE sequencial_romaneio = 11");
    dialogs.expectMessage(QStringLiteral("É necessário selecionar a Transportadora !"));
    EXPECT_THROW(f->Q_Romaneio->Post(), EAbort);
    f->Q_Romaneio->FieldByName(QStringLiteral("CODIGO_MODALIDADE_FRETE"))->SetAsInteger(9);
    f->Publico.grava_romaneio = false;
    f->Q_Romaneio->Post();
    EXPECT_TRUE(f->Publico.grava_romaneio) << "a post of the row's data";
    f->Q_Romaneio->ApplyUpdates();
    EXPECT_EQ(sql("SELECT numero_lacre || codigo_modalidade_frete FROM erp_ven.romaneio WHERE sequencial_romaneio = 11")
                  .toString(),
              QStringLiteral("L119"));

    // What the freight, transport-document and delivery-sector fields of the load-list forms
    // change on the row reaches the table with the row.
    sql("INSERT INTO erp_ven.setor_entrega (id_setor_entrega, codigo_setor_entrega, descricao) VALUES (5, 50, 'Centro')");
    f->Q_Romaneio->Edit();
    f->Q_Romaneio->FieldByName(QStringLiteral("VALOR_PEDAGIO"))->SetAsString(QStringLiteral("12,34"));
    f->Q_Romaneio->FieldByName(QStringLiteral("JUSTIFICATIVA_ALTERACAO_FRETE"))->SetAsString(QStringLiteral("pedágio da serra"));
    f->Q_Romaneio->FieldByName(QStringLiteral("CEP_INICIAL"))->SetAsString(QStringLiteral("90000000"));
    f->Q_Romaneio->FieldByName(QStringLiteral("ID_SETOR_ENTREGA"))->SetAsInteger(5);
    f->Q_Romaneio->Post();
    f->Q_Romaneio->ApplyUpdates();
    EXPECT_EQ(sql("SELECT concat_ws('|', valor_pedagio, justificativa_alteracao_frete, cep_inicial, id_setor_entrega)"
                  " FROM erp_ven.romaneio WHERE sequencial_romaneio = 11")
                  .toString(),
              QStringLiteral("12.34|pedágio da serra|90000000|5"));
    EXPECT_EQ(sql("SELECT concat_ws('|', placa_carreta, observacoes, uf_placa, quantidade_pallet, valor_descarga)"
                  " FROM erp_ven.romaneio WHERE sequencial_romaneio = 11")
                  .toString(),
              QStringLiteral("CAR0001|Carga refrigerada|RS|12|80.5"));
}

}  // namespace

namespace {

// The closing form's save also weighs the hooks against the bone-in meat shipped and refuses a
// vehicle that is not registered or not active.
TEST_F(DeskTest, RowPostChecksHooksAndVehicle)
{
    sql("DELETE FROM erp_ven.item_pedido_lote WHERE sequencial_item_pedido = 170");
    sql("DELETE FROM erp_ven.produto WHERE sequencial_produto = 9170");
    sql("DELETE FROM erp_fro.equipamento WHERE codigo_equipamento IN (9171, 9172)");
    sql("INSERT INTO erp_ven.produto (sequencial_produto, codigo_produto, nome, tipo_classificacao) "
        "VALUES (9170, '9170', 'Traseiro com osso', 'CCO')");
    sql("INSERT INTO erp_fro.equipamento (codigo_equipamento, descricao, ativo_inativo) VALUES "
        "(9171, 'Truck ativo', 'A'), (9172, 'Truck parado', 'I')");
    sql("UPDATE erp_ven.pedido SET expedido = 1 WHERE sequencial_romaneio = 17");
    TF_Faturamento *f = Abre();
    TodosEstados(f, true, true, true, true);
    f->Publico.grava_romaneio = true;
    ASSERT_TRUE(f->Q_Romaneio->Locate(QStringLiteral("SEQUENCIAL_ROMANEIO"), 17));
    auto posta = [&](const std::function<void(TQuery *)> &muda, const QString &mensagem) {
        f->Q_Romaneio->Edit();
        muda(f->Q_Romaneio);
        if (mensagem.isEmpty()) {
            EXPECT_NO_THROW(f->Q_Romaneio->Post());
            f->Q_Romaneio->CancelUpdates();
        } else {
            dialogs.expectMessage(mensagem);
            EXPECT_THROW(f->Q_Romaneio->Post(), EAbort) << mensagem.toStdString();
            f->Q_Romaneio->Cancel();
        }
        dialogs.verify();
        f->Publico.grava_romaneio = true;
    };
    auto ganchos = [](int n) { return [n](TQuery *q) { q->FieldByName("QUANTIDADE_GANCHO")->SetAsInteger(n); }; };
    const QString semOsso = QStringLiteral("Operação não permitida! Foi informado a quantidade de ganchos, mas o romaneio não "
                                           "possui carregamento de carne com osso!");
    posta(ganchos(2), semOsso);
    // the order's item: 3 bone-in pieces shipped without batch
    sql("UPDATE erp_ven.item_pedido SET sequencial_produto = 9170, expedido = 1, quantidade_expedido = 3 "
        "WHERE sequencial_item_pedido = 170");
    const struct { int ganchos; const char *mensagem; } casos[] = {
        {3, ""}, {-3, ""}, {4, "Operação não permitida! Quantidade de ganchos maior que o carregamento de carne c/ osso (3)!"},
        {-4, "Operação não permitida! Quantidade de ganchos maior que o carregamento de carne c/ osso (3)!"}};
    for (const auto &c : casos)
        posta(ganchos(c.ganchos), QString::fromUtf8(c.mensagem));
    // shipped in two batches: the batches count
    sql("INSERT INTO erp_ven.item_pedido_lote (id_item_pedido_lote, sequencial_item_pedido, quantidade) VALUES "
        "(917001, 170, 1), (917002, 170, 2)");
    posta(ganchos(2), {});
    posta(ganchos(3), QStringLiteral("Operação não permitida! Quantidade de ganchos maior que o carregamento de carne c/ osso (2)!"));

    const struct { QVariant veiculo; const char *mensagem; } veiculos[] = {
        {9171, ""}, {9172, "Atenção! Veículo encontra-se Inativo no sistema. Verifique!"},
        {9173, "Atenção! Veículo não localizado. Verifique!"}};
    for (const auto &v : veiculos)
        posta([&](TQuery *q) { q->FieldByName("CODIGO_VEICULO")->SetAsVariant(v.veiculo); }, QString::fromUtf8(v.mensagem));
}

// The closing form's save asks for the transport operation while the multi-CT-e integration is on
// and clears it while it is off; a tick of the grid asks nothing.
TEST_F(DeskTest, RowPostAsksForTheTransportOperationUnderMultiCte)
{
    sql("INSERT INTO erp_ven.tipo_operacao_transp (id_tipo_operacao_transp, codigo_integracao_multicte, descricao) "
        "VALUES (9181, 'VENDA', 'Venda') ON CONFLICT DO NOTHING");
    TF_Faturamento *f = Abre();
    TodosEstados(f, true, true, true, true);
    const QString exigida = QStringLiteral("Operação não permitida! É obrigatório informar o Tipo Operação. Por favor verifique.");
    const struct {
        int multiCte;
        QVariant tipo;
        bool tique;
        const char *mensagem;
        QVariant gravado;
    } casos[] = {
        {1, QVariant(), false, "x", QVariant()},
        {1, 0, false, "x", QVariant()},
        {1, 9181, false, "", 9181},
        {1, QVariant(), true, "", QVariant()},
        {0, 9181, false, "", QVariant()},
        {0, QVariant(), false, "", QVariant()},
    };
    for (const auto &c : casos) {
        SCOPED_TRACE(testing::Message() << "multi " << c.multiCte << " tipo " << c.tipo.toString().toStdString()
                                        << (c.tique ? " tick" : ""));
        sql(QStringLiteral("UPDATE erp_ven.parametros SET ativar_integracao_multi_cte = %1").arg(c.multiCte));
        f->Q_Parametros->Close();
        f->Q_Parametros->Open();
        f->Publico.grava_romaneio = true;
        ASSERT_TRUE(f->Q_Romaneio->Locate(QStringLiteral("SEQUENCIAL_ROMANEIO"), 17));
        f->Q_Romaneio->Edit();
        f->Q_Romaneio->FieldByName(QStringLiteral("ID_TIPO_OPERACAO_TRANSP"))->SetAsVariant(c.tipo);
        if (c.tique)
            f->Q_Romaneio->FieldByName(QStringLiteral("SELECAO_EDOC"))->SetAsInteger(1);
        if (*c.mensagem) {
            dialogs.expectMessage(exigida);
            EXPECT_THROW(f->Q_Romaneio->Post(), EAbort);
            f->Q_Romaneio->Cancel();
        } else {
            EXPECT_NO_THROW(f->Q_Romaneio->Post());
            const QVariant gravado = f->Q_Romaneio->FieldByName(QStringLiteral("ID_TIPO_OPERACAO_TRANSP"))->AsVariant();
            EXPECT_EQ(gravado.isNull() ? QVariant() : QVariant(gravado.toLongLong()),
                      c.gravado.isNull() ? QVariant() : QVariant(c.gravado.toLongLong()));
            f->Q_Romaneio->CancelUpdates();
        }
        dialogs.verify();
    }
}

// The grid's transshipment, multi-CT-e, monitoring, CT-e and sales-region columns, read by their
// titles: the multi-CT-e cargo's CT-e while the integration is on, the company's own freight bills
// of a carrier that issues them while it is off, and the monitoring text of each provider.
TEST_F(DeskTest, TheGridShowsTransshipmentMultiCteMonitoringCteAndRegion)
{
    sql("UPDATE erp_ven.romaneio SET possui_romaneio_transbordo = 1, sequencial_regiao_venda = 1234, "
        "status_monitoramento = '2' WHERE sequencial_romaneio = 10");
    sql("UPDATE erp_ven.romaneio SET status_monitoramento = '0' WHERE sequencial_romaneio = 11");
    // load list 10 in a multi-CT-e cargo: one order integrated with its CT-e authorised, one not
    // integrated whose CT-e is not authorised yet, one without CT-e
    sql("INSERT INTO erp_ven.item_multicte (id_item_multicte, sequencial_romaneio, sequencial_pedido, integrado, "
        "cte_chave_acesso, cte_situacao) VALUES (9101, 10, 100, 1, '43260312345678000190570010000000011000000011', 'A'), "
        "(9102, 10, 101, 0, '43260312345678000190570010000000021000000022', 'P'), (9103, 10, 101, 1, NULL, NULL)");
    // load list 12's invoice carried by a carrier that issues its freight bills: one authorised,
    // one not yet, one cancelled
    sql("INSERT INTO erp_ven.transportadora (sequencial_transportadora, razao_social, gerar_conhecimento_transporte) "
        "VALUES (9105, 'Transportes Proprios', 1)");
    sql("UPDATE erp_ven.romaneio SET sequencial_transportadora = 9105 WHERE sequencial_romaneio = 12");
    sql("INSERT INTO erp_pec.frete_ctrc (id_frete_ctrc, sequencial_nota_saida, situacao, situacao_cte) VALUES "
        "(9106, 9001, 'I', 'A'), (9107, 9001, 'P', 'D'), (9108, 9001, 'C', 'A')");
    // the monitoring ids of the Ravex trip: load list 10 and its orders and items all carry
    // theirs, load list 11's order does not
    sql("UPDATE erp_ven.romaneio SET id_integracao_ravex = 'RX', id_viagem_monitoramento = 'V' "
        "WHERE sequencial_romaneio IN (10, 11)");
    sql("UPDATE erp_ven.pedido SET id_integracao_ravex = 'P' WHERE sequencial_romaneio = 10");
    sql("UPDATE erp_ven.item_pedido SET id_integracao_ravex = 'I' WHERE sequencial_pedido IN (100, 101)");

    const QStringList titulos = {QStringLiteral("Transbordo"), QStringLiteral("Multi CTe"), QStringLiteral("Monitoramento"),
                                 QStringLiteral("CTes "), QStringLiteral("CTes Autorizados"), QStringLiteral("Região de Venda")};
    const struct {
        int multiCte;
        const char *layout;
        int romaneio;
        const char *celulas;  // the six columns, '|' between them
    } casos[] = {
        {1, "T", 10, "1|Pendente|Efetivada|2|1|1234"},
        {1, "T", 11, "0||Pendente|0|0|"},
        {1, "T", 12, "0|||0|0|"},
        {0, "P", 10, "1|Pendente|Viagem em Liberacao|0|0|1234"},
        {0, "P", 12, "0|||2|1|"},
        {0, "X", 10, "1|Pendente|Enviada|0|0|1234"},
        {0, "X", 11, "0||Pendente|0|0|"},
        {0, "Z", 10, "1|Pendente||0|0|1234"},
    };
    TF_Faturamento *f = Abre();
    for (const auto &c : casos) {
        SCOPED_TRACE(testing::Message() << "multi " << c.multiCte << " layout " << c.layout << " load list " << c.romaneio);
        sql(QStringLiteral("UPDATE erp_ven.parametros SET ativar_integracao_multi_cte = %1, layout_integracao = '%2'")
                .arg(c.multiCte)
                .arg(QLatin1String(c.layout)));
        TodosEstados(f, true, true, true, true);
        ASSERT_TRUE(f->Q_Romaneio->Locate(QStringLiteral("SEQUENCIAL_ROMANEIO"), c.romaneio));
        const int linha = f->cxGrid1->Row();
        QStringList celulas;
        for (const QString &titulo : titulos) {
            int coluna = -1;
            for (int i = 0; i < f->cxGrid1->ColumnCount(); ++i)
                if (f->cxGrid1->Columns(i)->Title() == titulo)
                    coluna = i;
            ASSERT_GE(coluna, 0) << titulo.toStdString();
            celulas << f->cxGrid1->CellText(linha, coluna);
        }
        EXPECT_EQ(celulas.join(QLatin1Char('|')), QString::fromUtf8(c.celulas));
    }
    // in the desk's order, after "Rom. Mestre", "Notas Autorizadas" and "Duplicatas"
    QStringList ordem;
    for (int i = 0; i < f->cxGrid1->ColumnCount(); ++i)
        ordem << f->cxGrid1->Columns(i)->Title();
    EXPECT_EQ(ordem.indexOf(QStringLiteral("Transbordo")), ordem.indexOf(QStringLiteral("Rom. Mestre")) + 1);
    EXPECT_EQ(ordem.indexOf(QStringLiteral("Multi CTe")), ordem.indexOf(QStringLiteral("Notas Autorizadas")) + 1);
    EXPECT_EQ(ordem.indexOf(QStringLiteral("Região de Venda")), ordem.indexOf(QStringLiteral("Duplicatas")) + 1);
    f->Free();
}

// Grouping: only authorised load lists of the same day, billing date, plate, vehicle, carrier and
// driver, none with a manifest or a master.
TEST_F(DeskTest, GroupingChecksTheSelectedLoadLists)
{
    sql("INSERT INTO erp_ven.romaneio (sequencial_romaneio, codigo_empresa, data, placa_veiculo, uf_placa, numero_lacre) "
        "VALUES (19, 1, current_date + time '08:00', 'ABC1234', 'RS', 'L19')");
    sql("INSERT INTO erp_ven.pedido (sequencial_pedido, codigo_empresa, codigo_cliente, sequencial_romaneio, situacao) "
        "VALUES (190, 1, 7, 19, 'F')");
    sql("INSERT INTO erp_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, quantidade, valor_unitario) "
        "VALUES (190, 190, 1, 1)");
    sql("INSERT INTO erp_mat.nota_saida (sequencial_nota_saida, codigo_empresa, sequencial_pedido, situacao, nota_saida, "
        "origem, sequencial_romaneio, data_saida) VALUES (9019, 1, 190, 'I', 19, 'F', 19, current_date - 1)");
    TF_Faturamento *f = Abre();
    TodosEstados(f, true, true, true, true);
    dialogs.expectMessage(QStringLiteral("Selecione um romaneio para continuar."));
    click(QStringLiteral("b_Agrupar"), f);

    Marca(f, {13, 19});
    dialogs.expectMessage(QStringLiteral("Deseja agrupar os romaneios?"), mrYes);
    dialogs.expectMessage(QStringLiteral("Para continuar todos os romaneios selecionados devem ser da mesma \"Data Faturamento\"."));
    click(QStringLiteral("b_Agrupar"), f);

    sql("UPDATE erp_mat.nota_saida SET data_saida = current_date WHERE sequencial_nota_saida = 9019");
    f->SelecionaTodos(1);
    f->SelecionaTodos(0);
    Marca(f, {13, 19, 12});
    dialogs.expectMessage(QStringLiteral("Deseja agrupar os romaneios?"), mrYes);
    dialogs.expectMessage(QStringLiteral("Para continuar todos os romaneios selecionados devem estar \"Faturados\" e "
                                         "\"Autorizados\"."));
    click(QStringLiteral("b_Agrupar"), f);

    f->SelecionaTodos(0);
    Marca(f, {13, 19});
    QList<qint64> recebidos;
    f->AbreAgrupamento = [&](const QList<qint64> &r) { recebidos = r; };
    dialogs.expectMessage(QStringLiteral("Deseja agrupar os romaneios?"), mrYes);
    click(QStringLiteral("b_Agrupar"), f);
    EXPECT_EQ(recebidos, (QList<qint64>{19, 13}));
    EXPECT_EQ(Local("SELECT count(*) FROM erp.clausula_in WHERE chave = 14").toInt(), 2);
}


// A master load list is not grouped again: ticked with the whole list it is refused by its
// children, and once it has none a new search lets it through.
TEST_F(DeskTest, GroupingRefusesAMasterTickedWithTheWholeList)
{
    // 14 (master of 15) made authorised and like 13: same plate, day and billing day.
    sql("UPDATE erp_ven.romaneio SET placa_veiculo = 'ABC1234', uf_placa = 'RS' WHERE sequencial_romaneio = 14;"
        " UPDATE erp_ven.pedido SET situacao = 'F' WHERE sequencial_pedido IN (140, 150);"
        " INSERT INTO erp_mat.nota_saida (sequencial_nota_saida, codigo_empresa, sequencial_pedido, situacao, nota_saida,"
        " origem, sequencial_romaneio, data_saida) VALUES (9014, 2, 140, 'I', 14, 'F', 14, current_date),"
        " (9015, 2, 150, 'I', 15, 'F', 15, current_date)");
    TF_Faturamento *f = Abre();
    f->SelecionaEmpresa(0);
    TodosEstados(f, false, false, false, true);
    ASSERT_EQ(Linhas(f), QStringLiteral("14:I2,13:I1"));
    QList<qint64> recebidos;
    f->AbreAgrupamento = [&](const QList<qint64> &r) { recebidos = r; };
    click(QStringLiteral("btnSelecionarTodos"), f);
    dialogs.expectMessage(QStringLiteral("Deseja agrupar os romaneios?"), mrYes);
    dialogs.expectMessage(QStringLiteral("Para continuar nenhum romaneio selecionado pode ser um \"Romaneio Mestre\"."));
    click(QStringLiteral("b_Agrupar"), f);
    EXPECT_TRUE(recebidos.isEmpty());

    // The child gone, 14 stands alone.
    sql("DELETE FROM erp_mat.nota_saida WHERE sequencial_nota_saida = 9015;"
        " DELETE FROM erp_ven.item_pedido WHERE sequencial_pedido = 150; DELETE FROM erp_ven.pedido WHERE sequencial_pedido = 150;"
        " DELETE FROM erp_ven.romaneio WHERE sequencial_romaneio = 15");
    click(QStringLiteral("btnSelecionarTodos"), f);
    ASSERT_EQ(Linhas(f), QStringLiteral("14:I1,13:I1"));
    dialogs.expectMessage(QStringLiteral("Deseja agrupar os romaneios?"), mrYes);
    click(QStringLiteral("b_Agrupar"), f);
    EXPECT_EQ(recebidos, (QList<qint64>{14, 13}));
}

}  // namespace

namespace {

// After a committed billing the desk posts the owed webhooks, those left by earlier failures too;
// a failed post is reported and leaves the billing and the queued message in place.
TEST_F(DeskTest, WebhooksOwedArePostedAfterTheBilling)
{
    sql("DELETE FROM erp_ven.envio_webhook_faturamento");
    sql("INSERT INTO erp_ven.envio_webhook_faturamento (id_envio, sequencial_romaneio, operacao) VALUES (1, 13, 'I')");
    TF_Faturamento *f = Abre();
    TodosEstados(f, true, true, true, true);
    QList<qint64> postados;
    f->PostaWebhook = [&](qint64 r, const QString &) {
        postados << r;
        return QStringLiteral("Serviço indisponível");
    };
    Marca(f, {10});
    dialogs.expectMessage(QStringLiteral("Confirma a geração do Faturamento ?"), mrYes);
    dialogs.expectMessage(QStringLiteral("Processamento Concluído!"));
    dialogs.expectMessage(QStringLiteral("Erro ao comunicar com o WebHooks \nServiço indisponível"));
    click(QStringLiteral("b_faturar"), f);
    EXPECT_EQ(postados, QList<qint64>{13});
    EXPECT_EQ(sql("SELECT count(*) FROM erp_mat.nota_saida WHERE sequencial_romaneio = 10").toInt(), 2);
    EXPECT_EQ(sql("SELECT situacao || tentativas FROM erp_ven.envio_webhook_faturamento").toString(), QStringLiteral("P1"));

    // A FRIG company bills with the billing date: an empty date is refused and nothing is billed.
    sql("UPDATE erp_fis.empresa SET ramo_atividade = 'FRIG' WHERE codigo_empresa = 1");
    f->AdrockDateTimeEdit3->Clear();
    f->PostaWebhook = [](qint64, const QString &) { return QStringLiteral("OK"); };
    Marca(f, {17});
    dialogs.expectMessage(QStringLiteral("Confirma a geração do Faturamento ?"), mrYes);
    dialogs.expectMessage(QStringLiteral("Informe a Data de Faturamento."));
    click(QStringLiteral("b_faturar"), f);
    EXPECT_EQ(sql("SELECT count(*) FROM erp_mat.nota_saida WHERE sequencial_romaneio = 17").toInt(), 0);
}

}  // namespace

namespace {

// The closing button: one ticked load list, handed to the closing form on the desk's row, in
// freight mode when the company closes freight before billing and the sender pays it.
TEST_F(DeskTest, ClosingButtonOpensTheClosingFormOnTheTickedRow)
{
    sql("UPDATE erp_ven.parametros SET fechamento_frete_faturamento = 1 WHERE codigo_empresa = 1");
    TF_Faturamento *f = Abre();
    TodosEstados(f, true, true, true, true);
    dialogs.expectMessage(QStringLiteral("Não foi selecionado um romaneio para realizar o Fechamento."));
    click(QStringLiteral("b_fechamento"), f);
    Marca(f, {10, 11});
    dialogs.expectMessage(QStringLiteral("É permitido selecionar apenas 1 romaneio para realizar o Fechamento ."));
    click(QStringLiteral("b_fechamento"), f);
    f->SelecionaTodos(0);
    Marca(f, {11});
    qint64 aberto = 0;
    bool frete = false;
    f->AbreFechamentoRomaneio = [&] {
        aberto = f->Q_Romaneio->FieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->AsLargeInt();
        frete = romaneio::F_Faturamento()->frete;
    };
    click(QStringLiteral("b_fechamento"), f);
    EXPECT_EQ(aberto, 11);
    EXPECT_TRUE(frete) << "modality 0 with the freight closed before billing";
}

TEST_F(DeskTest, LeavingTheClosingFormWithoutEditsAsksNothing)
{
    TF_Faturamento *f = Abre();
    TodosEstados(f, true, true, true, true);
    Marca(f, {11});
    bool aberto = false;
    dialogs.expectModal<TF_Faturamento_Detalhe_Romaneio>([&](TF_Faturamento_Detalhe_Romaneio &d) {
        aberto = true;
        click(QStringLiteral("B_Sair"), &d);
    });
    click(QStringLiteral("b_fechamento"), f);
    EXPECT_TRUE(aberto);
    dialogs.verify();
}

}  // namespace

namespace {

// The simplified manual expedition: find an approved order, correct what was shipped, conclude.
TEST_F(DeskTest, ExpeditionTabShipsAnApprovedOrder)
{
    sql("UPDATE erp_ven.parametros SET expedicao_manual_simplificada = 1 WHERE codigo_empresa = 1");
    sql("UPDATE erp_ven.item_pedido SET modo_embarque = 'B' WHERE sequencial_pedido IN (110, 120)");
    sql("INSERT INTO erp_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, quantidade, modo_embarque) "
        "VALUES (1101, 110, 1, 'L')");
    sql("UPDATE erp_ven.pedido SET expedido = 1 WHERE sequencial_pedido = 120");
    TF_Faturamento *f = Abre();
    EXPECT_EQ(f->pgcPrincipal->ActivePage(), f->tbsExpedicao);

    dialogs.expectMessage(QStringLiteral("Informe o número do pedido!"));
    click(QStringLiteral("btnLocalizaPedidos"), f);
    f->edtPedidoExpedicao->SetText(QStringLiteral("999"));
    dialogs.expectMessage(QStringLiteral("Pedido não encontrado!"));
    click(QStringLiteral("btnLocalizaPedidos"), f);
    f->edtPedidoExpedicao->SetText(QStringLiteral("120"));
    dialogs.expectMessage(QStringLiteral("Pedido já faturado. Nenhuma alteração será permitida."));
    click(QStringLiteral("btnLocalizaPedidos"), f);
    EXPECT_FALSE(f->Q_Pedido->Active());

    f->edtPedidoExpedicao->SetText(QStringLiteral("110"));
    click(QStringLiteral("btnLocalizaPedidos"), f);
    ASSERT_EQ(f->Q_Item_Pedido->RecordCount(), 1) << "only the items shipped by hand";
    f->Q_Item_Pedido->Edit();
    f->Q_Item_Pedido->FieldByName(QStringLiteral("QUANTIDADE_EXPEDIDO"))->Clear();
    dialogs.expectMessage(QStringLiteral("A \"quantidade\" não pode ser menor que zero!"));
    EXPECT_THROW(f->Q_Item_Pedido->Post(), EAbort);
    f->Q_Item_Pedido->FieldByName(QStringLiteral("QUANTIDADE_EXPEDIDO"))->SetAsFloat(3);
    f->Q_Item_Pedido->FieldByName(QStringLiteral("QUANTIDADE_PESO"))->Clear();
    dialogs.expectMessage(QStringLiteral("O \"peso\" não pode ser menor zero!"));
    EXPECT_THROW(f->Q_Item_Pedido->Post(), EAbort);
    f->Q_Item_Pedido->FieldByName(QStringLiteral("QUANTIDADE_PESO"))->SetAsFloat(40.5);
    f->Q_Item_Pedido->Post();
    EXPECT_EQ(sql("SELECT quantidade_expedido || '/' || quantidade_peso || '/' || expedido FROM erp_ven.item_pedido "
                  "WHERE sequencial_item_pedido = 110").toString(),
              QStringLiteral("3/40.5/0"));

    dialogs.expectMessage(QStringLiteral("Deseja concluir a expedição do pedido?"), mrYes);
    click(QStringLiteral("btnConcluirExpedicao"), f);
    EXPECT_EQ(sql("SELECT string_agg(expedido::text, '') FROM erp_ven.item_pedido WHERE sequencial_pedido = 110").toString(),
              QStringLiteral("11")) << "every item of the order, the reader's too";
    EXPECT_FALSE(f->Q_Pedido->Active());
    EXPECT_TRUE(f->edtPedidoExpedicao->Text().isEmpty());
}

}  // namespace

namespace {

// The desk's buttons open the screens of the load lists and their invoices on the desk's own
// row: the invoiced-notes panel on the current load list, the closing form editing the ticked
// row in place (a change shows on the desk and is written), the grouping dialog listing the load
// lists that passed the checks and grouping them.
TEST_F(DeskTest, ButtonsOpenTheLoadListAndInvoiceScreensOnTheDesksRow)
{
    sql("INSERT INTO erp_ven.romaneio (sequencial_romaneio, codigo_empresa, data, placa_veiculo, uf_placa, numero_lacre) "
        "VALUES (19, 1, current_date + time '08:00', 'ABC1234', 'RS', 'L19')");
    sql("INSERT INTO erp_ven.pedido (sequencial_pedido, codigo_empresa, codigo_cliente, sequencial_romaneio, situacao) "
        "VALUES (190, 1, 7, 19, 'F')");
    sql("INSERT INTO erp_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, quantidade, valor_unitario) "
        "VALUES (190, 190, 1, 1)");
    sql("INSERT INTO erp_mat.nota_saida (sequencial_nota_saida, codigo_empresa, sequencial_pedido, situacao, nota_saida, "
        "origem, sequencial_romaneio, data_saida) VALUES (9019, 1, 190, 'I', 19, 'F', 19, current_date)");
    sql("DELETE FROM erp_rh.funcionario WHERE username = upper(session_user)");
    sql("INSERT INTO erp_rh.funcionario (codigo_funcionario, nome, username) VALUES (9901, 'Faturista', upper(session_user))");
    TF_Faturamento *f = Abre();
    TodosEstados(f, true, true, true, true);
    EXPECT_EQ(f->Publico.DS_AgruparRomaneios, f->DS_AgruparRomaneios);

    ASSERT_TRUE(f->Q_Romaneio->Locate(QStringLiteral("SEQUENCIAL_ROMANEIO"), 13));
    QList<qint64> notas;
    dialogs.expectModal<TF_Nota_Faturada>([&](TF_Nota_Faturada &p) {
        for (p.Q_Nota_Fiscal.First(); !p.Q_Nota_Fiscal.Eof(); p.Q_Nota_Fiscal.Next())
            notas << p.Q_Nota_Fiscal.FieldByName(QStringLiteral("sequencial_nota_saida"))->AsLargeInt();
        click(QStringLiteral("B_Sair"));
    });
    click(QStringLiteral("b_NotasFaturadas"), f);
    EXPECT_EQ(notas, QList<qint64>{9002});

    // The closing form edits the ticked row; what it saves is written through the desk's row.
    Marca(f, {11});
    sql("UPDATE erp_ven.pedido SET expedido = 1 WHERE sequencial_romaneio = 11");
    qint64 editado = 0;
    dialogs.expectModal<TF_Faturamento_Detalhe_Romaneio>([&](TF_Faturamento_Detalhe_Romaneio &) {
        editado = f->Q_Romaneio->FieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->AsLargeInt();
        EXPECT_EQ(f->Q_Romaneio->State(), dsEdit);
        f->Q_Romaneio->FieldByName(QStringLiteral("QUANTIDADE_PALLET"))->SetAsInteger(7);
        f->Q_Romaneio->FieldByName(QStringLiteral("CODIGO_MODALIDADE_FRETE"))->SetAsInteger(9);
        click(QStringLiteral("B_Grava"));
    });
    click(QStringLiteral("b_fechamento"), f);
    EXPECT_EQ(editado, 11);
    EXPECT_EQ(sql("SELECT quantidade_pallet FROM erp_ven.romaneio WHERE sequencial_romaneio = 11").toInt(), 7);

    // The grouping dialog lists the accepted load lists and moves them onto the lowest one.
    f->SelecionaTodos(0);
    Marca(f, {13, 19});
    QStringList listados;
    dialogs.expectMessage(QStringLiteral("Deseja agrupar os romaneios?"), mrYes);
    dialogs.expectModal<TF_Faturamento_Agrupar_Romaneios>([&](TF_Faturamento_Agrupar_Romaneios &) {
        for (f->Q_AgruparRomaneios->First(); !f->Q_AgruparRomaneios->Eof(); f->Q_AgruparRomaneios->Next())
            listados << f->Q_AgruparRomaneios->FieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->AsString() + QLatin1Char('/')
                            + f->Q_AgruparRomaneios->FieldByName(QStringLiteral("NOTAS_FISCAIS"))->AsString();
        dialogs.expectMessage(QStringLiteral("Deseja agrupar os romaneios? Esse processo não poderá ser desfeito."), mrYes);
        click(QStringLiteral("B_Grava"));
    });
    click(QStringLiteral("b_Agrupar"), f);
    EXPECT_EQ(listados, (QStringList{QStringLiteral("13/1"), QStringLiteral("19/1")}));
    EXPECT_EQ(sql("SELECT sequencial_romaneio FROM erp_ven.pedido WHERE sequencial_pedido = 190").toInt(), 13);
}

}  // namespace

namespace {

void MarcaPedido(TQuery *q, qint64 pedido)
{
    ASSERT_TRUE(q->Locate(QStringLiteral("SEQUENCIAL_PEDIDO"), pedido)) << pedido;
    q->Edit();
    q->FieldByName(QStringLiteral("SELECIONA"))->SetAsInteger(1);
    q->Post();
}

QString Ordem(TQuery *q)
{
    QStringList l;
    for (q->First(); !q->Eof(); q->Next())
        l << q->FieldByName(QStringLiteral("SEQUENCIAL_PEDIDO"))->AsString() + QLatin1Char('/')
                 + q->FieldByName(QStringLiteral("ORDEM_CARREGAMENTO"))->AsString();
    return l.join(QLatin1Char(' '));
}

// The assembly tab: expedited orders become a load list in memory, its loading order is fixed,
// and "&Grava" writes the load list and its orders together (delivery order reversed when the
// company asks); mixed freight modalities are refused with nothing written; an existing load list
// loses a removed order at once.
TEST_F(DeskTest, AssemblyTabBuildsAndReleasesALoadListOfExpeditedOrders)
{
    sql("UPDATE erp_ven.parametros SET expedicao_manual_simplificada = 1, utiliza_ordem_entrega = 1,"
        " validar_tipo_frete_romaneio = 1 WHERE codigo_empresa = 1");
    sql("INSERT INTO erp_ven.pedido (sequencial_pedido, numero_pedido, codigo_empresa, codigo_cliente, situacao, expedido, "
        "codigo_modalidade_frete, data_emissao) VALUES (200, 200, 1, 7, 'A', 1, 0, current_date), (201, 201, 1, 8, 'A', 1, 0, "
        "current_date), (202, 202, 1, 7, 'A', 1, 1, current_date), (203, 203, 1, 7, 'A', 1, 0, current_date), "
        "(204, 204, 1, 7, 'A', 0, 0, current_date)");
    sql("INSERT INTO erp_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, quantidade, valor_unitario, "
        "tipo_unidade_medida, expedido) SELECT sequencial_pedido, sequencial_pedido, 2, 12.5, 'P', 1 FROM erp_ven.pedido "
        "WHERE sequencial_pedido >= 200");
    sql("UPDATE erp_ven.item_pedido SET expedido = 0 WHERE sequencial_pedido = 204");
    // Clients that need no registry consultation (that check has a test of its own).
    sql("INSERT INTO erp_ven.categoria_pedido (sequencial_categoria_pedido, descricao, consulta_sit_cliente_sefaz) "
        "VALUES (900, 'Sem consulta', 0)");
    sql("UPDATE erp_ven.pedido SET sequencial_categoria_pedido = 900 WHERE sequencial_pedido >= 200");
    TF_Faturamento *f = Abre();
    faturamento::TMontagemRomaneio *m = f->Montagem;
    ASSERT_TRUE(f->tbsRomaneio->TabVisible());
    f->pgcPrincipal->SetActivePage(f->tbsRomaneio);
    EXPECT_EQ(Ordem(m->Q_PedidosExpedidos), QStringLiteral("203/ 202/ 201/ 200/")) << "every item expedited, no load list";
    dialogs.expectMessage(QStringLiteral("Não foi selecionado nenhum pedido para adicionar o Romaneio."));
    click(QStringLiteral("btnAdicionar"), f);

    MarcaPedido(m->Q_PedidosExpedidos, 200);
    MarcaPedido(m->Q_PedidosExpedidos, 201);
    click(QStringLiteral("btnAdicionar"), f);
    const qint64 novo = m->Q_RomaneioTMP->FieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->AsLargeInt();
    EXPECT_GT(novo, 0);
    EXPECT_EQ(m->lblNumeroRomaneio->Caption(), QStringLiteral("&Romaneio  - %1").arg(novo));
    EXPECT_EQ(Ordem(m->Q_Pedido_RomaneioTMP), QStringLiteral("201/1 200/2")) << "view order of the ticked orders";
    EXPECT_EQ(Ordem(m->Q_PedidosExpedidos), QStringLiteral("203/ 202/"));
    EXPECT_EQ(sql(QStringLiteral("SELECT count(*) FROM erp_ven.romaneio WHERE sequencial_romaneio = %1").arg(novo)).toInt(), 0)
        << "nothing written before the save";

    m->Q_Pedido_RomaneioTMP->First();
    click(QStringLiteral("btnOrdemDown"), f);
    EXPECT_EQ(Ordem(m->Q_Pedido_RomaneioTMP), QStringLiteral("200/1 201/2"));
    m->Q_Pedido_RomaneioTMP->First();
    click(QStringLiteral("btnOrdemUp"), f);  // the first cannot go up
    EXPECT_EQ(Ordem(m->Q_Pedido_RomaneioTMP), QStringLiteral("200/1 201/2"));

    m->Q_RomaneioTMP->Edit();
    m->Q_RomaneioTMP->FieldByName(QStringLiteral("NUMERO_LACRE"))->SetAsString(QStringLiteral("L77"));
    m->Q_RomaneioTMP->FieldByName(QStringLiteral("PLACA_VEICULO"))->SetAsString(QStringLiteral("abc1d23"));
    dialogs.expectMessage(QStringLiteral("Deseja liberar o Romaneio para o Faturamento?"), mrYes);
    click(QStringLiteral("btnGravaRomaneio"), f);
    EXPECT_EQ(sql(QStringLiteral("SELECT expedido || numero_lacre || placa_veiculo || codigo_empresa FROM erp_ven.romaneio"
                                 " WHERE sequencial_romaneio = %1").arg(novo)).toString(),
              QStringLiteral("1L77ABC1D231"));
    EXPECT_EQ(sql(QStringLiteral("SELECT string_agg(sequencial_pedido || '/' || ordem_carregamento, ' ' ORDER BY "
                                 "sequencial_pedido) FROM erp_ven.pedido WHERE sequencial_romaneio = %1").arg(novo)).toString(),
              QStringLiteral("200/2 201/1")) << "the delivery order is the loading order reversed";
    EXPECT_EQ(m->edtRomaneio->Text(), QStringLiteral("Novo"));
    EXPECT_FALSE(m->Q_Pedido_RomaneioTMP->Active());

    // Two freight modalities on one load list: refused, nothing written.
    m->AtualizaPedidosParaRomanear();
    MarcaPedido(m->Q_PedidosExpedidos, 202);
    MarcaPedido(m->Q_PedidosExpedidos, 203);
    click(QStringLiteral("btnAdicionar"), f);
    const qint64 misto = m->Q_RomaneioTMP->FieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->AsLargeInt();
    dialogs.expectMessage(QStringLiteral("Deseja liberar o Romaneio para o Faturamento?"), mrYes);
    dialogs.expectMessage(QStringLiteral("Não podem ser misturados em um mesmo Romaneio pedidos com Modalidades de Frete"));
    click(QStringLiteral("btnGravaRomaneio"), f);
    EXPECT_EQ(sql(QStringLiteral("SELECT count(*) FROM erp_ven.romaneio WHERE sequencial_romaneio = %1").arg(misto)).toInt(), 0);
    EXPECT_EQ(sql("SELECT count(*) FROM erp_ven.pedido WHERE sequencial_pedido IN (202, 203) AND sequencial_romaneio IS NOT NULL")
                  .toInt(), 0);
    EXPECT_TRUE(m->btnGravaRomaneio->Enabled()) << "a failed save keeps the assembly";
    dialogs.expectMessage(QStringLiteral("Deseja cancelar a liberação do Romaneio?"), mrYes);
    click(QStringLiteral("btnCancelaRomaneio"), f);
    EXPECT_EQ(Ordem(m->Q_PedidosExpedidos), QStringLiteral("203/ 202/"));

    // The saved load list is offered in the combo; removing an order from it writes at once.
    const QStringList itens = m->ComboRomaneio->Items->ToStringList();
    int i = -1;
    for (int k = 0; k < itens.size(); ++k)
        if (itens.at(k).startsWith(QString::number(novo) + QStringLiteral(" - ")))
            i = k;
    EXPECT_EQ(itens.value(0), QStringLiteral("Novo"));
    ASSERT_GT(i, 0) << m->ComboRomaneio->Items->Text().toStdString();
    m->ComboRomaneio->SetItemIndex(i);
    m->ComboRomaneioCloseUp();
    EXPECT_EQ(Ordem(m->Q_Pedido_RomaneioTMP), QStringLiteral("201/1 200/2"));
    MarcaPedido(m->Q_Pedido_RomaneioTMP, 200);
    click(QStringLiteral("btnRemover"), f);
    EXPECT_TRUE(sql("SELECT sequencial_romaneio FROM erp_ven.pedido WHERE sequencial_pedido = 200").isNull());
    EXPECT_EQ(Ordem(m->Q_Pedido_RomaneioTMP), QStringLiteral("201/1"));
}


// Releasing the assembled load list checks every order's client: an order whose client has a cheque
// the bank returned is asked about and, refused, left out while the others are saved.
TEST_F(DeskTest, AssemblyLeavesOutTheOrderOfAClientWithAReturnedCheque)
{
    sql("UPDATE erp_ven.parametros SET expedicao_manual_simplificada = 1, valida_cliente_dev_romaneio = 1"
        " WHERE codigo_empresa = 1");
    sql("DELETE FROM erp_fin.movimento_cheque_pre; DELETE FROM erp_fin.cheque_pre; DELETE FROM erp_fin.motivo_devolucao;"
        " DELETE FROM erp_fin.cliente WHERE codigo_cliente IN (7, 8);"
        " INSERT INTO erp_fin.cliente (codigo_cliente, razao_social) VALUES (7, 'Açougue Sete'), (8, 'Mercado Oito');"
        " INSERT INTO erp_fin.motivo_devolucao VALUES (12, 'Sem fundos');"
        " INSERT INTO erp_fin.cheque_pre (sequencial_cheque_pre, codigo_empresa_local, numero_cheque, vencimento, valor,"
        "   codigo_cliente) VALUES (1, 1, '000777', DATE '2026-03-02', 90, 7);"
        " INSERT INTO erp_fin.movimento_cheque_pre (id_movimento_cheque_pre, sequencial_cheque_pre, tipo, codigo_motivo_devolucao)"
        "   VALUES (1, 1, 2, 12)");
    sql("INSERT INTO erp_ven.categoria_pedido (sequencial_categoria_pedido, descricao, consulta_sit_cliente_sefaz) "
        "VALUES (900, 'Sem consulta', 0)");
    sql("INSERT INTO erp_ven.pedido (sequencial_pedido, numero_pedido, codigo_empresa, codigo_cliente, situacao, expedido, "
        "codigo_modalidade_frete, data_emissao, sequencial_categoria_pedido) VALUES (200, 200, 1, 7, 'A', 1, 0, current_date, 900),"
        " (201, 201, 1, 8, 'A', 1, 0, current_date, 900)");
    sql("INSERT INTO erp_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, quantidade, valor_unitario, "
        "tipo_unidade_medida, expedido) SELECT sequencial_pedido, sequencial_pedido, 2, 12.5, 'P', 1 FROM erp_ven.pedido "
        "WHERE sequencial_pedido >= 200");
    TF_Faturamento *f = Abre();
    faturamento::TMontagemRomaneio *m = f->Montagem;
    f->pgcPrincipal->SetActivePage(f->tbsRomaneio);
    MarcaPedido(m->Q_PedidosExpedidos, 200);
    MarcaPedido(m->Q_PedidosExpedidos, 201);
    click(QStringLiteral("btnAdicionar"), f);
    const qint64 novo = m->Q_RomaneioTMP->FieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->AsLargeInt();
    dialogs.expectMessage(QStringLiteral("Deseja liberar o Romaneio para o Faturamento?"), mrYes);
    dialogs.expectMessage(QString::fromUtf8("O cliente \"7 - Açougue Sete\" possui título vencido desde 02/03/2026. "
                                            "Confirma a inclusão deste pedido no Romaneio?"),
                          mrNo);
    click(QStringLiteral("btnGravaRomaneio"), f);
    EXPECT_EQ(sql(QStringLiteral("SELECT string_agg(sequencial_pedido::text, ' ' ORDER BY sequencial_pedido) FROM erp_ven.pedido"
                                 " WHERE sequencial_romaneio = %1").arg(novo)).toString(),
              QStringLiteral("201"));
    EXPECT_EQ(sql("SELECT usuario_inclusao_romaneio = upper(session_user) AND data_inclusao_romaneio IS NOT NULL"
                  " FROM erp_ven.pedido WHERE sequencial_pedido = 201").toBool(), true);
    EXPECT_TRUE(sql("SELECT sequencial_romaneio FROM erp_ven.pedido WHERE sequencial_pedido = 200").isNull());
    sql("DELETE FROM erp_fin.movimento_cheque_pre; DELETE FROM erp_fin.cheque_pre");
}

}  // namespace

namespace {

// Saving an assembled load list leaves out the orders of overdue clients the clerk does not
// accept, and a client blocked in the registry stops the whole save.
TEST_F(DeskTest, AssemblySaveChecksOverdueClientsAndTheRegistry)
{
    sql("UPDATE erp_ven.parametros SET expedicao_manual_simplificada = 1, valida_cliente_dev_romaneio = 1 "
        "WHERE codigo_empresa = 1");
    sql("DELETE FROM erp_fin.titulo_receber");
    sql("DELETE FROM erp_fin.especie_cobranca WHERE id_especie_cobranca = 99");
    sql("DELETE FROM erp_fin.cliente WHERE codigo_cliente IN (7, 8)");
    sql("INSERT INTO erp_fin.especie_cobranca (id_especie_cobranca, tipo) VALUES (99, 'CO')");
    sql("INSERT INTO erp_fin.cliente (codigo_cliente, razao_social) VALUES (7, 'Em Dia Ltda'), (8, 'Devedor Ltda')");
    sql("INSERT INTO erp_fin.titulo_receber (sequencial_titulo_receber, codigo_cliente, id_especie_cobranca, numero_titulo, "
        "data_vencimento, valor, codigo_empresa_local) VALUES (9001, 8, 99, '77', current_date - 3, 100, 1)");
    sql("INSERT INTO erp_ven.categoria_pedido (sequencial_categoria_pedido, descricao, consulta_sit_cliente_sefaz) "
        "VALUES (900, 'Sem consulta', 0), (901, 'Com consulta', 1)");
    sql("INSERT INTO erp_ven.pedido (sequencial_pedido, numero_pedido, codigo_empresa, codigo_cliente, situacao, expedido, "
        "codigo_modalidade_frete, data_emissao, sequencial_categoria_pedido) VALUES "
        "(200, 200, 1, 7, 'A', 1, 0, current_date, 900), (201, 201, 1, 8, 'A', 1, 0, current_date, 900), "
        "(202, 202, 1, 7, 'A', 1, 0, current_date, 901)");
    sql("INSERT INTO erp_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, quantidade, valor_unitario, "
        "tipo_unidade_medida, expedido) SELECT sequencial_pedido, sequencial_pedido, 2, 12.5, 'P', 1 FROM erp_ven.pedido "
        "WHERE sequencial_pedido >= 200");
    TF_Faturamento *f = Abre();
    faturamento::TMontagemRomaneio *m = f->Montagem;
    f->pgcPrincipal->SetActivePage(f->tbsRomaneio);

    // Client 8 is overdue; the clerk does not accept it: the load list is saved with order 200 only.
    MarcaPedido(m->Q_PedidosExpedidos, 200);
    MarcaPedido(m->Q_PedidosExpedidos, 201);
    click(QStringLiteral("btnAdicionar"), f);
    const qint64 primeiro = m->Q_RomaneioTMP->FieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->AsLargeInt();
    dialogs.expectMessage(QStringLiteral("Deseja liberar o Romaneio para o Faturamento?"), mrYes);
    dialogs.expectMessage(QStringLiteral("O cliente \"8 - Devedor Ltda\" possui título vencido desde"), mrNo);
    click(QStringLiteral("btnGravaRomaneio"), f);
    EXPECT_EQ(sql(QStringLiteral("SELECT string_agg(sequencial_pedido || ':' || usuario_inclusao_romaneio, ',') "
                                 "FROM erp_ven.pedido WHERE sequencial_romaneio = %1").arg(primeiro)).toString(),
              QStringLiteral("200:") + sql("SELECT upper(session_user)").toString());
    EXPECT_EQ(sql(QStringLiteral("SELECT expedido FROM erp_ven.romaneio WHERE sequencial_romaneio = %1").arg(primeiro)).toInt(), 1);
    EXPECT_TRUE(sql("SELECT sequencial_romaneio FROM erp_ven.pedido WHERE sequencial_pedido = 201").isNull());

    // A client blocked in the registry: refused, nothing of the load list written.
    m->AtualizaPedidosParaRomanear();
    MarcaPedido(m->Q_PedidosExpedidos, 202);
    click(QStringLiteral("btnAdicionar"), f);
    const qint64 segundo = m->Q_RomaneioTMP->FieldByName(QStringLiteral("SEQUENCIAL_ROMANEIO"))->AsLargeInt();
    dialogs.expectMessage(QStringLiteral("Deseja liberar o Romaneio para o Faturamento?"), mrYes);
    dialogs.expectModal<TF_ExpedicaoNovoConsultaClienteSefaz>([](TF_ExpedicaoNovoConsultaClienteSefaz &c) {
        c.bloqueado = true;
        c.qtdeNaoConsultado = 0;
        c.sMsg = QStringLiteral("Cliente 7 - Em Dia Ltda: BLOQUEADO");
        c.SetModalResult(mrOk);
    });
    dialogs.expectMessage(QStringLiteral("OPERAÇÃO NÃO PERMITIDA! O Romaneio (%1) possui Cliente(s) Bloqueado(s). \r"
                                         "Cliente 7 - Em Dia Ltda: BLOQUEADO").arg(segundo))
        .withType(mtError);
    click(QStringLiteral("btnGravaRomaneio"), f);
    EXPECT_EQ(sql(QStringLiteral("SELECT count(*) FROM erp_ven.romaneio WHERE sequencial_romaneio = %1").arg(segundo)).toInt(), 0);
    EXPECT_TRUE(sql("SELECT sequencial_romaneio FROM erp_ven.pedido WHERE sequencial_pedido = 202").isNull());
    EXPECT_TRUE(m->btnGravaRomaneio->Enabled()) << "a refused save keeps the assembly";
}

}  // namespace

namespace {

// The truck weighing against the shipped weight: within the tolerance nothing is asked and 0 is
// stored; outside it the difference is stored (and stays when the billing stops) and the release
// dialog decides whether the billing goes on.
TEST_F(DeskTest, WeightDifferenceOutsideTheToleranceNeedsTheRelease)
{
    sql("DELETE FROM erp_pec.pesagem");
    sql("INSERT INTO erp_pec.pesagem (id_pesagem, codigo_empresa, peso_bruto, tara, peso_liquido, data_criacao) "
        "VALUES (500, 1, 25995, 25000, 995, localtimestamp(0))");
    sql("UPDATE erp_ven.romaneio SET id_pesagem = 500 WHERE sequencial_romaneio = 10");
    sql("UPDATE erp_ven.item_pedido SET quantidade_peso = 495 WHERE sequencial_pedido IN (100, 101)");
    sql("UPDATE erp_ven.parametros SET peso_maximo_balancao = 5, peso_minimo_balancao = 5 WHERE codigo_empresa = 1");
    TF_Faturamento *f = Abre();
    TodosEstados(f, true, true, true, true);
    QList<qint64> pedidos;
    bool libera = false;
    f->VerificaPeso = [&](qint64 r) {
        pedidos << r;
        return libera;
    };
    // 995 − 990 = exactly the maximum: nothing stored, no release asked.
    Marca(f, {10});
    dialogs.expectMessage(QStringLiteral("Confirma a geração do Faturamento ?"), mrNo);
    click(QStringLiteral("b_faturar"), f);
    EXPECT_TRUE(pedidos.isEmpty());
    EXPECT_EQ(sql("SELECT diferenca_peso FROM erp_ven.romaneio WHERE sequencial_romaneio = 10").toDouble(), 0.0);

    // One kilogram more: stored; the release refused stops the billing, the difference stays.
    sql("UPDATE erp_pec.pesagem SET peso_liquido = 996");
    f->SelecionaTodos(0);
    Marca(f, {10});
    click(QStringLiteral("b_faturar"), f);
    EXPECT_EQ(pedidos, QList<qint64>{10});
    EXPECT_EQ(sql("SELECT diferenca_peso FROM erp_ven.romaneio WHERE sequencial_romaneio = 10").toDouble(), 6.0);
    EXPECT_EQ(sql("SELECT count(*) FROM erp_mat.nota_saida WHERE sequencial_romaneio = 10").toInt(), 0);

    // Released: the billing goes on.
    libera = true;
    f->SelecionaTodos(0);
    Marca(f, {10});
    dialogs.expectMessage(QStringLiteral("Confirma a geração do Faturamento ?"), mrYes);
    dialogs.expectMessage(QStringLiteral("Processamento Concluído!"));
    click(QStringLiteral("b_faturar"), f);
    EXPECT_EQ(pedidos.size(), 2);
    EXPECT_EQ(sql("SELECT count(*) FROM erp_mat.nota_saida WHERE sequencial_romaneio = 10").toInt(), 2);

    // Without the release screen installed the billing of a load list with a difference stops.
    f->VerificaPeso = nullptr;
    sql("UPDATE erp_ven.romaneio SET id_pesagem = 500, data_liberacao_peso = NULL WHERE sequencial_romaneio = 17");
    sql("UPDATE erp_ven.item_pedido SET quantidade_peso = 100 WHERE sequencial_pedido = 170");
    f->SelecionaTodos(0);
    Marca(f, {17});
    dialogs.expectMessage(QStringLiteral("A tela de liberação do peso de carregamento não está disponível nesta instalação."));
    click(QStringLiteral("b_faturar"), f);
    EXPECT_EQ(sql("SELECT count(*) FROM erp_mat.nota_saida WHERE sequencial_romaneio = 17").toInt(), 0);
}

}  // namespace

TEST_F(DeskTest, BillingDateControlOpensClosesAndGuardsTheBilling)
{
    sql("DELETE FROM erp_fis.controle_data_faturamento");
    sql("UPDATE erp_ven.parametros SET ativar_controle_dt_faturamento = 1 WHERE codigo_empresa = 1");
    TF_Faturamento *f = Abre();
    ASSERT_TRUE(f->pnl_DataFaturamento->isVisibleTo(f));
    EXPECT_FALSE(f->pnl_EtiquetaSituacaoFat->Visible()) << "no row: no status";
    EXPECT_TRUE(f->btn_abrir->Enabled());
    EXPECT_FALSE(f->btn_Fechar->Enabled());
    TodosEstados(f, true, true, true, true);
    const QString dia = f->AdrockDateTimeEdit3->Text();
    auto situacao = [&] {
        return sql("SELECT coalesce(max(situacao), '-') FROM erp_fis.controle_data_faturamento WHERE codigo_empresa = 1 "
                   "AND data_faturamento = current_date").toString();
    };

    // A date never opened cannot be billed.
    Marca(f, {10});
    dialogs.expectMessage(QStringLiteral("Operação não permitida! A Data de Faturamento escolhida não foi aberta!"));
    click(QStringLiteral("b_faturar"), f);

    // Opening asks first; declined, nothing changes.
    dialogs.expectMessage(QStringLiteral("Deseja Abrir o Faturamento do dia ") + dia + QStringLiteral("?"), mrNo);
    click(QStringLiteral("btn_abrir"), f);
    EXPECT_EQ(situacao(), QStringLiteral("-"));
    dialogs.expectMessage(QStringLiteral("Deseja Abrir o Faturamento do dia ") + dia + QStringLiteral("?"), mrYes);
    click(QStringLiteral("btn_abrir"), f);
    EXPECT_EQ(situacao(), QStringLiteral("A"));
    EXPECT_EQ(f->pnl_EtiquetaSituacaoFat->Caption(), QStringLiteral("ABERTO"));
    EXPECT_TRUE(f->pnl_EtiquetaSituacaoFat->Visible());
    EXPECT_FALSE(f->btn_abrir->Enabled());
    EXPECT_TRUE(f->btn_Fechar->Enabled());
    EXPECT_TRUE(f->lblDescAbertura->Caption().contains(dia)) << f->lblDescAbertura->Caption().toStdString();

    // Open: the billing goes on to its confirmation.
    f->SelecionaTodos(0);
    Marca(f, {10});
    dialogs.expectMessage(QStringLiteral("Confirma a geração do Faturamento ?"), mrNo);
    click(QStringLiteral("b_faturar"), f);

    // Closing with an untransmitted contingency invoice asks again; declined, the date stays open.
    sql("DELETE FROM erp_nfe.nota_fiscal WHERE id_nota_fiscal = 99001");
    sql("INSERT INTO erp_nfe.nota_fiscal (id_nota_fiscal, situacao, forma_emissao) VALUES (99001, 'P', 2)");
    sql("INSERT INTO erp_mat.nota_saida (sequencial_nota_saida, codigo_empresa, sequencial_pedido, situacao, nota_saida, "
        "origem, data_saida, id_nota_fiscal) VALUES (9003, 1, 100, 'G', 3, 'A', current_date, 99001)");
    dialogs.expectMessage(QStringLiteral("Deseja Fechar o Faturamento do dia ") + dia + QStringLiteral("?"), mrYes);
    dialogs.expectMessage(QStringLiteral("Encontramos notas em contingência que não foram transmitidas ainda. Deseja continuar?"),
                          mrNo);
    click(QStringLiteral("btn_Fechar"), f);
    EXPECT_EQ(situacao(), QStringLiteral("A"));
    dialogs.expectMessage(QStringLiteral("Deseja Fechar o Faturamento do dia ") + dia + QStringLiteral("?"), mrYes);
    dialogs.expectMessage(QStringLiteral("Encontramos notas em contingência"), mrYes);
    click(QStringLiteral("btn_Fechar"), f);
    EXPECT_EQ(situacao(), QStringLiteral("F"));
    EXPECT_EQ(f->pnl_EtiquetaSituacaoFat->Caption(), QStringLiteral("FECHADO"));
    EXPECT_TRUE(f->btn_abrir->Enabled());
    EXPECT_FALSE(f->btn_Fechar->Enabled());

    f->SelecionaTodos(0);
    Marca(f, {10});
    dialogs.expectMessage(QStringLiteral("Operação não permitida! A Data de Faturamento escolhida está Fechada!"));
    click(QStringLiteral("b_faturar"), f);
    EXPECT_EQ(sql("SELECT count(*) FROM erp_mat.nota_saida WHERE sequencial_romaneio = 10").toInt(), 0);

    // Another desk reopened the date meanwhile: the package's refusal is shown and the status follows the database.
    sql("UPDATE erp_fis.controle_data_faturamento SET situacao = 'A' WHERE codigo_empresa = 1");
    dialogs.expectMessage(QStringLiteral("Deseja Abrir o Faturamento do dia ") + dia + QStringLiteral("?"), mrYes);
    dialogs.expectMessage(QStringLiteral("Erro: ")).withType(mtInformation);
    click(QStringLiteral("btn_abrir"), f);
    EXPECT_EQ(situacao(), QStringLiteral("A"));
    EXPECT_EQ(f->pnl_EtiquetaSituacaoFat->Caption(), QStringLiteral("ABERTO"));
}

TEST_F(DeskTest, DuplicatasOfTheRangeGoToTheConfiguredLayout)
{
    sql("DELETE FROM erp.config_erp");
    sql("INSERT INTO erp.config_erp (imprime_duplicata) VALUES (' ex_duplicata_teste ')");
    Duplicatas.clear();
    TF_Faturamento *f = Abre();
    auto faixa = [&](int inicial, int final_, bool ok = true) {
        dialogs.expectModal<TF_Faturamento_Impressao_Parametros>([=](TF_Faturamento_Impressao_Parametros &d) {
            EXPECT_FALSE(d.boleto_1->isVisibleTo(&d)) << "no boleto fields for duplicatas";
            EXPECT_FALSE(d.CurrencyEdit1->isVisibleTo(&d));
            d.Romaneio_Inicial->SetValue(inicial);
            d.Romaneio_Final->SetValue(final_);
            if (ok)
                d.B_OKClick(nullptr);
            else
                d.B_CancelaClick(nullptr);
        });
    };

    // The ticked load lists are proposed; the boleto and bank captions go with their fields.
    TodosEstados(f, true, true, true, true);
    Marca(f, {13, 12});
    dialogs.expectModal<TF_Faturamento_Impressao_Parametros>([&](TF_Faturamento_Impressao_Parametros &d) {
        EXPECT_EQ(d.Romaneio_Inicial->Value(), 12);
        EXPECT_EQ(d.Romaneio_Final->Value(), 13);
        for (const char *rotulo : {"Label6", "Label4"}) {
            auto *l = d.findChild<QWidget *>(QString::fromLatin1(rotulo));
            ASSERT_NE(l, nullptr) << rotulo;
            EXPECT_FALSE(l->isVisibleTo(&d)) << rotulo << ": a caption without its field";
        }
        d.B_CancelaClick(nullptr);
    });
    click(QStringLiteral("b_imprime_duplicata"), f);
    f->SelecionaTodos(0);

    // A start above the end is refused in the dialog, which stays open.
    dialogs.expectModal<TF_Faturamento_Impressao_Parametros>([&](TF_Faturamento_Impressao_Parametros &d) {
        d.Romaneio_Inicial->SetValue(13);
        d.Romaneio_Final->SetValue(10);
        dialogs.expectMessage(QString::fromUtf8("Romaneio inicial não pode ser maior que o final !")).withType(mtError);
        d.B_OKClick(nullptr);
        EXPECT_EQ(d.ModalResult(), mrNone);
        d.B_CancelaClick(nullptr);
    });
    click(QStringLiteral("b_imprime_duplicata"), f);
    EXPECT_TRUE(Duplicatas.isEmpty());

    // Cancelled: nothing printed.
    faixa(12, 13, false);
    click(QStringLiteral("b_imprime_duplicata"), f);
    EXPECT_TRUE(Duplicatas.isEmpty());

    // Invoices without receivable titles have no duplicata to print.
    faixa(10, 13);
    dialogs.expectMessage(QStringLiteral("Não há duplicatas a serem impressas !"));
    click(QStringLiteral("b_imprime_duplicata"), f);
    EXPECT_TRUE(Duplicatas.isEmpty());

    // The billed and authorised invoices of the range, in load-list order, reach the layout through the panel
    // and through key list 0.
    sql("INSERT INTO erp_fin.titulo_receber (sequencial_titulo_receber, codigo_empresa, numero_titulo, data_vencimento, valor, "
        "sequencial_nota_saida) VALUES (90011, 1, '120-1', current_date + 30, 50, 9001)");
    faixa(10, 13);
    click(QStringLiteral("b_imprime_duplicata"), f);
    EXPECT_EQ(Duplicatas, QStringList{QStringLiteral("9001,9002")});
    EXPECT_EQ(ChaveZero, QStringLiteral("9001,9002"));

    // A range without invoices, then a layout this installation does not have.
    faixa(10, 11);
    dialogs.expectMessage(QStringLiteral("Não há duplicatas a serem impressas !"));
    click(QStringLiteral("b_imprime_duplicata"), f);
    sql("UPDATE erp.config_erp SET imprime_duplicata = 'ex_nao_existe'");
    faixa(12, 12);
    dialogs.expectMessage(QStringLiteral("Não foi possível executar a impressão da(s) duplicata(s)!")).withType(mtError);
    click(QStringLiteral("b_imprime_duplicata"), f);
    EXPECT_EQ(Duplicatas.size(), 1);
}

namespace {

// The billing date comes from the invoicing package for the chosen company: its newest open
// date, else today; choosing another company reads it again.
TEST_F(DeskTest, BillingDateIsReadAgainForTheChosenCompany)
{
    sql("DELETE FROM erp_fis.controle_data_faturamento");
    sql("INSERT INTO erp_fis.controle_data_faturamento (codigo_empresa, data_faturamento, situacao) VALUES "
        "(2, current_date + 3, 'A'), (2, current_date + 5, 'F'), (1, current_date - 2, 'F')");
    TF_Faturamento *f = Abre();
    const QDate hoje = sql("SELECT current_date").toDate();
    EXPECT_EQ(DateTimeToQDate(f->AdrockDateTimeEdit3->Date()), hoje) << "company 1 has no open date";
    f->SelecionaEmpresa(2);
    f->combo_empresasChange(nullptr);
    EXPECT_EQ(DateTimeToQDate(f->AdrockDateTimeEdit3->Date()), hoje.addDays(3));
    EXPECT_EQ(f->Publico.dataFaturamento, hoje.addDays(3)) << "the load-list forms see the same date";
    f->SelecionaEmpresa(1);
    f->combo_empresasChange(nullptr);
    EXPECT_EQ(DateTimeToQDate(f->AdrockDateTimeEdit3->Date()), hoje);
}

// The Multi CT-e and trip-monitoring buttons follow the company's parameters, refuse what the
// integrations cannot take, and report an integration this installation does not have.
TEST_F(DeskTest, MultiCteAndMonitoringCheckTheSelectionAndReportMissingIntegrations)
{
    sql("UPDATE erp_ven.parametros SET ativar_integracao_multi_cte = 1, utiliza_monitoramento_viagem = 1, "
        "layout_integracao = 'T' WHERE codigo_empresa = 1");
    sql("UPDATE erp_ven.romaneio SET status_monitoramento = 'P' WHERE sequencial_romaneio IN (12, 13)");
    TF_Faturamento *f = Abre();
    EXPECT_TRUE(f->b_MultiCTe->isVisibleTo(f));
    EXPECT_TRUE(f->b_Monitoramento->isVisibleTo(f));
    TodosEstados(f, true, true, true, true);

    struct Caso {
        const char *botao;
        std::initializer_list<int> marcados;
        const char *mensagem;
    };
    const Caso casos[] = {
        {"b_MultiCTe", {}, "Não foi selecionado um romaneio para realizar a integração Multi CTe."},
        {"b_MultiCTe", {12, 13}, "É permitido selecionar apenas 1 romaneio para realizar a integração Multi CTe."},
        {"b_MultiCTe", {12}, "Para continuar todas as NFes devem estar na situação \"Autorizado\"."},
        {"b_Monitoramento", {}, "Não foi selecionado um romaneio para realizar o monitoramento."},
        {"b_Monitoramento", {13, 12}, "Para continuar todas as NFes devem estar na situação \"Autorizado\"."},
    };
    for (const Caso &c : casos) {
        f->SelecionaTodos(0);
        Marca(f, c.marcados);
        dialogs.expectMessage(QString::fromUtf8(c.mensagem)).withType(mtWarning);
        click(QString::fromLatin1(c.botao), f);
    }
    EXPECT_EQ(sql("SELECT string_agg(status_monitoramento, '' ORDER BY sequencial_romaneio) FROM erp_ven.romaneio "
                  "WHERE sequencial_romaneio IN (12, 13)").toString(), QStringLiteral("PP"))
        << "nothing marked for an integration that is not there";

    // Installed: the integrations receive the authorised load list; layout 'T' sends its trip again.
    qint64 multi = 0, monitorado = 0;
    QString layout;
    f->AbreMultiCTe = [&](qint64 r) { multi = r; };
    f->AbreMonitoramentoViagens = [&](qint64, qint64 r, const QString &l) { monitorado = r; layout = l; };
    f->SelecionaTodos(0);
    Marca(f, {13});
    click(QStringLiteral("b_MultiCTe"), f);
    EXPECT_EQ(multi, 13);
    f->SelecionaTodos(0);
    Marca(f, {13});
    click(QStringLiteral("b_Monitoramento"), f);
    EXPECT_EQ(monitorado, 13);
    EXPECT_EQ(layout, QStringLiteral("T"));
    EXPECT_EQ(sql("SELECT string_agg(status_monitoramento, '' ORDER BY sequencial_romaneio) FROM erp_ven.romaneio "
                  "WHERE sequencial_romaneio IN (12, 13)").toString(), QStringLiteral("P0"));

    // Switched off for the company: both buttons hide.
    sql("UPDATE erp_ven.parametros SET ativar_integracao_multi_cte = 0, layout_integracao = 'Z' WHERE codigo_empresa = 1");
    f->combo_empresasChange(nullptr);
    EXPECT_FALSE(f->b_MultiCTe->isVisibleTo(f));
    EXPECT_FALSE(f->b_Monitoramento->isVisibleTo(f));
}

// A load list whose invoice is authorised but one of whose orders is not billed is held back by
// that order: the refusal names the load list and its orders, not its NF-e.
TEST_F(DeskTest, AnOrderNotBilledHoldsBackALoadListWithAuthorisedInvoices)
{
    sql("UPDATE erp_ven.parametros SET ativar_integracao_multi_cte = 1, utiliza_monitoramento_viagem = 1, "
        "layout_integracao = 'T' WHERE codigo_empresa = 1");
    sql("INSERT INTO erp_ven.pedido (sequencial_pedido, numero_pedido, codigo_empresa, codigo_cliente, sequencial_romaneio, "
        "situacao, sequencial_categoria_pedido) VALUES (131, 131, 1, 8, 13, 'E', 9901)");
    sql("INSERT INTO erp_ven.item_pedido (sequencial_item_pedido, sequencial_pedido, quantidade, valor_unitario, "
        "tipo_unidade_medida) VALUES (131, 131, 1, 10, 'U')");
    TF_Faturamento *f = Abre();
    TodosEstados(f, true, true, true, true);
    qint64 enviado = 0;
    f->AbreMultiCTe = [&](qint64 r) { enviado = r; };
    f->AbreMonitoramentoViagens = [&](qint64, qint64 r, const QString &) { enviado = r; };
    for (const char *botao : {"b_MultiCTe", "b_Monitoramento"}) {
        SCOPED_TRACE(botao);
        f->SelecionaTodos(0);
        Marca(f, {13});
        dialogs.expectMessage(QStringLiteral("Para continuar todos os pedidos do romaneio 13 devem estar na situação \"Faturado\"."))
            .withType(mtWarning);
        click(QString::fromLatin1(botao), f);
    }
    EXPECT_EQ(enviado, 0) << "nothing handed to an integration";
}

// NF-e the console authorised count as authorised on the desk once the console closes, printed
// or not: the load list is "Autorizado" and the trip monitoring takes it.
TEST_F(DeskTest, InvoicesTheConsoleAuthorisedCountWhenItCloses)
{
    sql("UPDATE erp_ven.parametros SET utiliza_monitoramento_viagem = 1, layout_integracao = 'T' WHERE codigo_empresa = 1");
    sql("INSERT INTO erp_nfe.nota_fiscal (id_nota_fiscal, situacao, forma_emissao, numero_documento, codigo_empresa) "
        "VALUES (9501, 'D', 1, 1, 1)");
    sql("UPDATE erp_mat.nota_saida SET id_nota_fiscal = 9501 WHERE sequencial_nota_saida = 9001");
    TF_Faturamento *f = Abre();
    TodosEstados(f, true, true, true, true);
    ASSERT_TRUE(Linhas(f).contains(QStringLiteral("12:F1")));
    Marca(f, {12});
    dialogs.expectModal<TF_eDoc>([&](TF_eDoc &c) {
        sql("UPDATE erp_nfe.nota_fiscal SET situacao = 'A' WHERE id_nota_fiscal = 9501");   // authorised, not printed
        c.Close();
    });
    click(QStringLiteral("b_eDoc"), f);
    EXPECT_TRUE(Linhas(f).contains(QStringLiteral("12:I1"))) << Linhas(f).toStdString();
    ASSERT_TRUE(f->Q_Romaneio->Locate(QStringLiteral("SEQUENCIAL_ROMANEIO"), 12));
    EXPECT_EQ(f->Q_Romaneio->FieldByName(QStringLiteral("NOTAS_IMPRESSAS"))->AsInteger(), 1) << "\"Notas Autorizadas\"";

    QList<qint64> monitorados;
    f->AbreMonitoramentoViagens = [&](qint64, qint64 r, const QString &) { monitorados << r; };
    f->SelecionaTodos(0);
    Marca(f, {12});
    click(QStringLiteral("b_Monitoramento"), f);
    EXPECT_EQ(monitorados, QList<qint64>{12});
    // Both authorised load lists ticked: each one's trip, in view order (the desk lists a day's
    // load lists from the highest number down).
    monitorados.clear();
    sql("UPDATE erp_ven.romaneio SET status_monitoramento = 'P' WHERE sequencial_romaneio IN (12, 13)");
    f->SelecionaTodos(0);
    Marca(f, {13, 12});
    click(QStringLiteral("b_Monitoramento"), f);
    EXPECT_EQ(monitorados, (QList<qint64>{13, 12}));
    EXPECT_EQ(sql("SELECT string_agg(status_monitoramento, '' ORDER BY sequencial_romaneio) FROM erp_ven.romaneio "
                  "WHERE sequencial_romaneio IN (12, 13)").toString(), QStringLiteral("00"))
        << "each sent again";
    sql("UPDATE erp_mat.nota_saida SET id_nota_fiscal = NULL WHERE sequencial_nota_saida = 9001");
    sql("DELETE FROM erp_nfe.nota_fiscal WHERE id_nota_fiscal = 9501");
}

// "Multi CTe" on one authorised load list opens the multi-CT-e console for it.
TEST_F(DeskTest, MultiCteOpensTheConsoleOfTheSelectedLoadList)
{
    sql("UPDATE erp_ven.parametros SET ativar_integracao_multi_cte = 1 WHERE codigo_empresa = 1");
    TF_Faturamento *f = Abre();
    TodosEstados(f, true, true, true, true);
    f->SelecionaTodos(0);
    Marca(f, {13});
    qint64 romaneio = 0;
    dialogs.expectModal<TF_MultiCTe>([&](TF_MultiCTe &m) {
        romaneio = m.FSequencialRomaneio;
        EXPECT_EQ(m.lblRomaneio->Caption(), QStringLiteral("13"));
        m.Close();
    });
    click(QStringLiteral("b_MultiCTe"), f);
    EXPECT_EQ(romaneio, 13);
}

// Without a hook of its own the desk opens the trip-monitoring console modally on the load list.
TEST_F(DeskTest, MonitoringButtonOpensTheTripConsoleOnTheLoadList)
{
    sql("UPDATE erp_ven.parametros SET utiliza_monitoramento_viagem = 1, layout_integracao = 'T' WHERE codigo_empresa = 1");
    TF_Faturamento *f = Abre();
    TodosEstados(f, true, true, true, true);
    f->SelecionaTodos(0);
    Marca(f, {13});
    double aberto = 0;
    QString caption;
    dialogs.expectModal<TF_IntegracaoMonitoramentoViagens>([&](TF_IntegracaoMonitoramentoViagens &m) {
        aberto = m.vSequencialRomaneio;
        caption = m.Caption();
        m.Close();
    });
    click(QStringLiteral("b_Monitoramento"), f);
    EXPECT_EQ(aberto, 13.0);
    EXPECT_EQ(caption, QStringLiteral("Integração Monitoramento de Viagens"));
}

// A container load marked for advance billing is billed against the invoice the clerk picks;
// the invoicing package's refusal leaves everything as it was.
TEST_F(DeskTest, AdvanceInvoicingBillsTheContainerLoadAgainstThePickedInvoice)
{
    sql("DELETE FROM erp_ven.container");
    sql("DELETE FROM erp_nfe.nota_fiscal WHERE id_nota_fiscal = 99101");
    sql("INSERT INTO erp_nfe.nota_fiscal (id_nota_fiscal, situacao, forma_emissao) VALUES (99101, 'A', 1)");
    // Load list 10 holds orders 100 (client 7, in the container) and 101 (client 8).
    sql("UPDATE erp_ven.pedido SET sequencial_romaneio = 11 WHERE sequencial_pedido = 101");
    sql("INSERT INTO erp_ven.container (id_container, sequencial_pedido, numero_container, faturamento_antecipado) "
        "VALUES (1, 100, 'MSCU1234567', 1)");
    sql("INSERT INTO erp_mat.nota_saida (sequencial_nota_saida, codigo_empresa, sequencial_pedido, situacao, nota_saida, "
        "origem, data_saida, id_nota_fiscal, codigo_cliente) VALUES (9101, 1, 180, 'I', 77, 'F', current_date - 10, 99101, 7),"
        " (9102, 1, 180, 'I', 78, 'F', current_date - 10, 99101, 8)");
    TF_Faturamento *f = Abre();
    TodosEstados(f, true, true, true, true);
    auto escolhe = [&](qint64 nota, bool confirma = true) {
        dialogs.expectModal<TF_FaturamentoAntecipadoContainer>([=](TF_FaturamentoAntecipadoContainer &d) {
            d.SequencialNotaFiscalAntecipada = nota;
            if (confirma)
                d.B_ConfirmaClick(nullptr);
            else
                d.B_SairClick(nullptr);
        });
    };
    auto fatura = [&] {
        f->SelecionaTodos(0);
        Marca(f, {10});
        click(QStringLiteral("b_faturar"), f);
    };
    auto estado = [&] {
        return sql("SELECT situacao || ':' || coalesce((SELECT string_agg(sequencial_nota_saida::text, ',') "
                   "FROM erp_mat.nota_saida WHERE sequencial_pedido_faturado = 100), '-') FROM erp_ven.pedido "
                   "WHERE sequencial_pedido = 100").toString();
    };

    escolhe(0, false);  // left without confirming
    fatura();
    escolhe(0);
    dialogs.expectMessage(QStringLiteral("ATENÇÃO! Nota Fiscal Antecipada não informada. O Faturamento será abortado."))
        .withType(mtError);
    fatura();
    escolhe(9102);  // another client's invoice
    dialogs.expectMessage(QStringLiteral("não é do cliente dos pedidos do romaneio 10"));
    fatura();
    EXPECT_EQ(estado(), QStringLiteral("A:-"));
    EXPECT_EQ(sql("SELECT count(*) FROM erp_mat.nota_saida WHERE sequencial_romaneio = 10").toInt(), 0)
        << "the regular billing never ran";

    escolhe(9101);
    fatura();
    EXPECT_EQ(estado(), QStringLiteral("F:9101"));

    // An invoice already used cannot be used again.
    sql("UPDATE erp_ven.pedido SET situacao = 'A' WHERE sequencial_pedido = 100");
    escolhe(9101);
    dialogs.expectMessage(QStringLiteral("já foi utilizada no pedido 100"));
    fatura();
    EXPECT_EQ(estado(), QStringLiteral("A:9101"));
}

// The truck-weight tolerance of the vehicle's fleet type replaces the company's when both of
// its limits are set.
TEST_F(DeskTest, FleetTypeToleranceReplacesTheCompanysInTheWeightStep)
{
    sql("DELETE FROM erp_pec.pesagem");
    sql("DELETE FROM erp_fro.equipamento");
    sql("DELETE FROM erp_fro.tipo_frota");
    sql("INSERT INTO erp_fro.tipo_frota (codigo_tipo, descricao, peso_maximo_frota_balancao, peso_minimo_frota_balancao) "
        "VALUES (1, 'Truck', 50, 50), (2, 'Toco', 50, 0)");
    sql("INSERT INTO erp_fro.equipamento (codigo_equipamento, descricao, codigo_tipo) VALUES (31, 'Truck 1', 1), "
        "(32, 'Toco 1', 2)");
    sql("INSERT INTO erp_pec.pesagem (id_pesagem, codigo_empresa, peso_bruto, tara, peso_liquido, data_criacao) "
        "VALUES (500, 1, 26010, 25000, 1010, localtimestamp(0))");
    sql("UPDATE erp_ven.item_pedido SET quantidade_peso = 495 WHERE sequencial_pedido IN (100, 101)");
    sql("UPDATE erp_ven.parametros SET peso_maximo_balancao = 5, peso_minimo_balancao = 5 WHERE codigo_empresa = 1");
    TF_Faturamento *f = Abre();
    // 1010 − 990 = 20 kg: inside the truck's 50 kg, outside the company's 5 kg (the "Toco" type has
    // one limit 0 and falls back to the company's).
    struct Caso {
        int veiculo;
        double gravada;
    };
    for (const Caso c : {Caso{31, 0.0}, Caso{32, 20.0}, Caso{0, 20.0}}) {
        sql(QStringLiteral("UPDATE erp_ven.romaneio SET id_pesagem = 500, data_liberacao_peso = NULL, diferenca_peso = NULL, "
                           "codigo_veiculo = %1 WHERE sequencial_romaneio = 10").arg(c.veiculo ? QString::number(c.veiculo)
                                                                                                 : QStringLiteral("NULL")));
        f->GravaDiferencaPesoRomaneio(500);
        EXPECT_EQ(sql("SELECT diferenca_peso FROM erp_ven.romaneio WHERE sequencial_romaneio = 10").toDouble(), c.gravada)
            << "vehicle " << c.veiculo;
    }
}

// A difference outside the tolerance stops billing at the weight check, which shows the weighing
// and what its load lists shipped, as the desk opened them for the load list being billed.
TEST_F(DeskTest, WeightCheckShowsTheWeighingOfTheLoadListBeingBilled)
{
    sql("DELETE FROM erp_pec.pesagem");
    sql("INSERT INTO erp_pec.pesagem (id_pesagem, codigo_empresa, peso_bruto, tara, peso_liquido, data_criacao) "
        "VALUES (500, 1, 26010, 25000, 1010, localtimestamp(0))");
    sql("UPDATE erp_ven.item_pedido SET quantidade_peso = 495 WHERE sequencial_pedido IN (100, 101)");
    sql("UPDATE erp_ven.parametros SET peso_maximo_balancao = 5, peso_minimo_balancao = 5 WHERE codigo_empresa = 1");
    sql("UPDATE erp_ven.romaneio SET id_pesagem = 500, data_liberacao_peso = NULL, diferenca_peso = NULL, codigo_veiculo = NULL "
        "WHERE sequencial_romaneio = 10");
    TF_Faturamento *f = Abre();
    TodosEstados(f, true, true, true, true);
    ASSERT_TRUE(f->Q_Romaneio->Locate(QStringLiteral("SEQUENCIAL_ROMANEIO"), 10));
    f->GravaDiferencaPesoRomaneio(500);
    // 1010 kg net on the scale against the 2 × 495 kg shipped: 20 kg over the company's 5 kg.
    dialogs.expectModal<TF_VerificaPeso>([](TF_VerificaPeso &v) {
        EXPECT_EQ(v.lbl_dif_peso_bruto->Caption(), QStringLiteral("20,000"));
        EXPECT_TRUE(v.lblPesagem->Caption().startsWith(QStringLiteral("500 - "))) << v.lblPesagem->Caption().toStdString();
        EXPECT_EQ(v.lblRomaneios->Caption(), QStringLiteral("10"));
        // each weight beside its caption: the scale's, the load list's and its weighing's
        const std::pair<const char *, const char *> valores[] = {
            {"PESO_LIQUIDO_PESAGEM", "1.010,000"}, {"TARA_PESAGEM", "25.000,000"}, {"PESO_BRUTO_PESAGEM", "26.010,000"},
            {"PESO_LIQUIDO_ROMANEIO", "990,000"}, {"QUANTIDADE_GANCHO", "0"}, {"QUANTIDADE_PESO", "990,000"},
            {"PESO_TOTAL_EXPEDIDO", "990,000"}};
        for (const auto &[campo, texto] : valores) {
            auto *l = v.findChild<TLabel *>(QStringLiteral("lbl_") + QString::fromLatin1(campo));
            ASSERT_NE(l, nullptr) << campo;
            EXPECT_EQ(l->Caption(), QString::fromLatin1(texto)) << campo;
        }
        auto *grupo = v.findChild<TGroupBox *>(QStringLiteral("gbRomaneioFaturar"));
        ASSERT_NE(grupo, nullptr);
        EXPECT_EQ(grupo->title(), QStringLiteral("Romaneio a Faturar"));
        v.SetModalResult(mrCancel);
    });
    EXPECT_FALSE(f->VerificaPeso(10)) << "left without a release, billing stops";
}

}  // namespace

namespace {

QStringList BoletosFormulario;
void ImprimeBoletoFormularioTeste(TQuery *titulos, TRDprint *rd)
{
    EXPECT_NE(rd, nullptr);
    for (titulos->First(); !titulos->Eof(); titulos->Next())
        BoletosFormulario << titulos->FieldByName(QStringLiteral("NUMERO_TITULO"))->AsString() + QLatin1Char('#')
                                 + titulos->FieldByName(QStringLiteral("NUMERO_PRIMEIRO_BOLETO"))->AsString();
}

class Lancador : public erp::DocumentLauncher {
public:
    QStringList impressos;
    bool Open(const QString &) override { return true; }
    bool Print(const QString &path) override
    {
        impressos << path;
        return true;
    }
};

QString TextoPdf(const QString &pdf)
{
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
    p.waitForFinished(30000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

}  // namespace

ERP_DEFINE_EXPORTACAO_ROTINA(2, ex_boleto_formulario_teste, ImprimeBoletoFormularioTeste)

namespace {

const erp::shell::TExportacao kTabelaBoletos[] = {
    ERP_ENTRADA_EXPORTACAO_ROTINA(2, ex_boleto_formulario_teste, ImprimeBoletoFormularioTeste){}};

// The desk's laser boleto by its rules, title by title.
TEST(BoletoLaserDesk, BankPaymentPlacePortfolioAndInstructions)
{
    faturamento::TituloBoletoLaser t;
    t.banco = 237;
    t.agencia = QStringLiteral("1234");
    t.conta = QStringLiteral("1234567");
    t.digitoConta = QStringLiteral("8");
    t.carteira = QStringLiteral("09");
    t.nossoNumero = QStringLiteral("123");
    t.vencimento = QDate(2026, 3, 15);
    t.valor = 300.00;
    t.cidade = QStringLiteral("Chapecó");
    t.numeroTitulo = QStringLiteral("55-1");
    t.notaSaida = QStringLiteral("55");
    t.pedido = QStringLiteral("700");
    t.codigoClienteRepresentante = QStringLiteral("7/3");
    t.cnpjCedente = QStringLiteral("11222333000181");
    faturamento::RegrasBoletoLaser regras;

    // 107 and 741 print as Bradesco; no payment place: the title's town, Itaú's own sentence for 341.
    t.banco = 107;
    auto b = faturamento::MontaBoletoLaser(t, regras);
    EXPECT_EQ(b.Calculado.BancoImpresso, QStringLiteral("237"));
    EXPECT_EQ(b.LocalPagamento, QStringLiteral("Chapecó"));
    t.banco = 341;
    t.agencia = QStringLiteral("1234");
    t.conta = QStringLiteral("12345");
    t.carteira = QStringLiteral("109");
    b = faturamento::MontaBoletoLaser(t, regras);
    EXPECT_EQ(b.LocalPagamento, QStringLiteral("APÓS O VENCIMENTO PAGUE SOMENTE NO ITAÚ"));

    // The observation's placeholders, the abatement sentence once.
    t.banco = 237;
    t.conta = QStringLiteral("1234567");
    t.carteira = QStringLiteral("09");
    t.observacao = QStringLiteral("NF <numero nota> Pedido <numero pedido><valor abatimento>");
    t.descontoAbatimento = 12.5;
    regras.descontoAbatimento = true;
    b = faturamento::MontaBoletoLaser(t, regras);
    EXPECT_EQ(b.Instrucoes, (QStringList{QStringLiteral("  "),
                                         QStringLiteral("NF 55 Pedido 700 Conceder Abatimento de R$12,50 sobre o Valor do Título")}));
    EXPECT_EQ(b.AbatimentoCentavos, 0) << "the observation already grants it";
    // Without the placeholder the abatement goes to its box; under METODO_E the discount is an
    // abatement too.
    t.observacao = QStringLiteral("NF <numero nota>");
    t.valorDesconto = 3.00;
    b = faturamento::MontaBoletoLaser(t, regras);
    EXPECT_EQ(b.AbatimentoCentavos, 1250);
    EXPECT_EQ(b.DescontoCentavos, 300);
    regras.metodoFaturamento = QStringLiteral("METODO_E");
    b = faturamento::MontaBoletoLaser(t, regras);
    EXPECT_EQ(b.AbatimentoCentavos, 1550);
    EXPECT_EQ(b.DescontoCentavos, 0);
    regras.metodoFaturamento.clear();
    t.valorDesconto = 0;

    // The drawer: only for a correspondent bank's title or an account that prints it.
    t.sacadorAvalista = QStringLiteral("Cerealista Garantia");
    EXPECT_EQ(faturamento::MontaBoletoLaser(t, regras).SacadorAvalista, QString());
    t.imprimeSacadorAvalista = 1;
    EXPECT_EQ(faturamento::MontaBoletoLaser(t, regras).SacadorAvalista,
              QStringLiteral("Cerealista Garantia - CNPJ/CPF: 11.222.333/0001-81"));
    t.imprimeSacadorAvalista = 0;
    t.bancoCorrespondente = QStringLiteral("320");
    EXPECT_FALSE(faturamento::MontaBoletoLaser(t, regras).SacadorAvalista.isEmpty());
    t.bancoCorrespondente.clear();
    t.sacadorAvalista.clear();

    // Company 1 under METODO_B: the protest line by the value.
    t.observacao.clear();
    t.empresaLocal = 1;
    regras.metodoFaturamento = QStringLiteral("METODO_B");
    regras.descontoAbatimento = false;
    b = faturamento::MontaBoletoLaser(t, regras);
    EXPECT_EQ(b.Instrucoes.value(1), QStringLiteral("PROTESTAR APOS 20 DIAS CORRIDOS DO VENCIMENTO"));
    EXPECT_EQ(b.Instrucoes.last(), QStringLiteral("(7/3) (NF: 55)"));
    t.valor = 300.01;
    b = faturamento::MontaBoletoLaser(t, regras);
    EXPECT_EQ(b.Instrucoes.value(1), QStringLiteral("PROTESTAR APOS 05 DIAS CORRIDOS DO VENCIMENTO"));

    // Banco do Brasil: an our-number of 17 characters makes the agreement its first 7.
    t.banco = 1;
    t.conta = QStringLiteral("12345");
    t.carteira = QStringLiteral("17");
    t.nossoNumero = QStringLiteral("12345670000000123");
    regras.metodoFaturamento.clear();
    b = faturamento::MontaBoletoLaser(t, regras);
    EXPECT_EQ(b.Cobranca.Convenio, QStringLiteral("1234567"));

    struct Carteira {
        int banco;
        const char *impressao, *metodo;
        int registrada, tipo;
        const char *esperada;
    };
    for (const Carteira c : {Carteira{453, "", "", 1, 0, "CS-46"}, Carteira{422, "", "METODO_H", 1, 0, "02"},
                             Carteira{399, "", "", 1, 0, "CSB"}, Carteira{399, "", "", 0, 0, "CNR"},
                             Carteira{741, "", "", 1, 0, "19"}, Carteira{237, "", "", 1, 0, ""},  // the rules' wallet
                             Carteira{741, "11", "", 1, 0, "19"}, Carteira{399, "11", "", 0, 0, "CNR"},
                             Carteira{399, "11", "", 1, 1, "11"}, Carteira{237, "06", "", 1, 0, "06"}})
        EXPECT_EQ(faturamento::CarteiraBoleto(c.banco, QString::fromLatin1(c.impressao), QString::fromLatin1(c.metodo),
                                              c.registrada, c.tipo),
                  QString::fromLatin1(c.esperada))
            << c.banco << " " << c.impressao;
}

// The desk's boleto box "Carteira" shows the wallet the bank's rules make of the account's code, as
// the free field carries it: Santander's remittance code "005" is wallet 101 (free field "9", the
// beneficiary's 7 digits, the our-number's 12 and its digit, IOF "0", wallet "101"); Bradesco's "9"
// is wallet 09. Never the code as typed beside another wallet in the bar code.
TEST(BoletoLaserDesk, TheWalletBoxShowsTheWalletTheBankRulesMake)
{
    struct Caso {
        int banco;
        const char *carteira, *cedente, *conta, *nosso;
        const char *impressa, *finalCampoLivre;
    };
    const Caso casos[] = {
        {33, "005", "1234567", "", "566612457800", "101", "56661245780020101"},
        {237, "9", "", "1234567", "123", "09", ""},
    };
    for (const Caso &c : casos) {
        SCOPED_TRACE(c.carteira);
        faturamento::TituloBoletoLaser t;
        t.banco = c.banco;
        t.agencia = QStringLiteral("1234");
        t.conta = QString::fromLatin1(c.conta);
        t.digitoConta = QStringLiteral("8");
        t.codigoCedente = QString::fromLatin1(c.cedente);
        t.carteira = QString::fromLatin1(c.carteira);
        t.nossoNumero = QString::fromLatin1(c.nosso);
        t.vencimento = QDate(2026, 3, 15);
        t.valor = 300.00;
        const auto b = faturamento::MontaBoletoLaser(t, faturamento::RegrasBoletoLaser{});
        // What the box prints: the account's printed wallet, else the rules', else the code.
        const QString caixa = !b.CarteiraImpressa.isEmpty()     ? b.CarteiraImpressa
                              : !b.Calculado.Carteira.isEmpty() ? b.Calculado.Carteira
                                                                : b.Cobranca.Carteira;
        EXPECT_EQ(caixa, QString::fromLatin1(c.impressa));
        if (*c.finalCampoLivre) {
            EXPECT_TRUE(b.Calculado.CampoLivre.endsWith(QLatin1String(c.finalCampoLivre))) << b.Calculado.CampoLivre.toStdString();
        }
    }
}

class DeskPrintTest : public DeskTest {
protected:
    void SetUp() override
    {
        DeskTest::SetUp();
        for (const char *s : {"DELETE FROM erp_fin.homologacao_boleto", "DELETE FROM erp_fin.banco WHERE codigo_banco IN (237, 341)",
                              "DELETE FROM erp_fin.conta_corrente WHERE sequencial_conta_corrente = 50",
                              "DELETE FROM erp_fin.especie_cobranca WHERE id_especie_cobranca = 99",
                              "DELETE FROM erp_fin.cliente WHERE codigo_cliente IN (7, 8)"})
            sql(s);
        sql("INSERT INTO erp_fin.conta_corrente (sequencial_conta_corrente, numero_conta, digito, codigo_banco, codigo_agencia, "
            "carteira_cobranca, nosso_numero_ini, nosso_numero_fim, nome) VALUES (50, '1234567', '8', 237, '1234', '09', 1, 99999, "
            "'Alimentos Sul Cobrança')");
        sql("INSERT INTO erp_fin.banco (codigo_banco, nome, sequencial_conta_corrente, local_pagamento, procedure_imprime_boleto) "
            "VALUES (237, 'Bradesco', 50, 'Pagável em qualquer banco', ' ex_boleto_formulario_teste '), (341, 'Itaú', NULL, NULL, NULL)");
        sql("INSERT INTO erp_fin.especie_cobranca (id_especie_cobranca, tipo) VALUES (99, 'CO')");
        sql("INSERT INTO erp_fin.homologacao_boleto (id_homologacao_boleto, id_especie_cobranca, sequencial_conta_corrente) VALUES (1, 99, 50)");
        sql("INSERT INTO erp_fin.cliente (codigo_cliente, razao_social, cgc, endereco, bairro, cep, cidade, uf) VALUES "
            "(7, 'Açougue Central', '98765432000110', 'Rua A, 10', 'Centro', '89800000', 'Chapecó', 'SC')");
        sql("INSERT INTO erp_fin.titulo_receber (sequencial_titulo_receber, codigo_empresa, codigo_cliente, numero_titulo, "
            "id_especie_cobranca, codigo_banco, data_emissao, data_vencimento, valor) VALUES "
            "(7001, 1, 7, '1-1', 99, 237, current_date, current_date + 30, 150.25), "
            "(7002, 1, 7, '2-1', 99, 237, current_date, current_date + 30, 99.90), "
            "(7003, 1, 7, '2-2', 99, 237, current_date, current_date + 60, 10.00)");
        sql("UPDATE erp_fin.titulo_receber SET data_baixa = current_date WHERE sequencial_titulo_receber = 7003");
        sql("INSERT INTO erp_fin.relacionamento_titulo_receber (sequencial_titulo_receber, sequencial_nota_saida, "
            "sequencial_pedido) VALUES (7001, 9001, 120), (7002, 9002, 130), (7003, 9002, 130)");
        erp::shell::DefineTabelaExportacoes(kTabelaBoletos);
        BoletosFormulario.clear();
        anterior = erp::SetDocumentLauncher(&lancador);
    }
    void TearDown() override
    {
        erp::SetDocumentLauncher(anterior);
        DeskTest::TearDown();
    }
    void Faixa(int inicial, int final_, const QString &metodo, int banco, int primeiro = 0)
    {
        dialogs.expectModal<TF_Faturamento_Impressao_Parametros>([=](TF_Faturamento_Impressao_Parametros &d) {
            EXPECT_TRUE(d.boleto_1->isVisibleTo(&d));
            d.Romaneio_Inicial->SetValue(inicial);
            d.Romaneio_Final->SetValue(final_);
            d.Metodo_Impressao = metodo;
            d.boleto_1->SetValue(primeiro);
            d.boleto_2->SetValue(primeiro);
            d.CurrencyEdit1->SetValue(banco);
            d.B_OKClick(nullptr);
        });
    }
    Lancador lancador;
    erp::DocumentLauncher *anterior = nullptr;
};

// Boletos of the range's open titles: on the bank's form through the layout the bank names, or
// drawn for the laser printer with their our-numbers drawn first.
TEST_F(DeskPrintTest, BoletosOfTheRangeGoToTheBanksFormOrTheLaserPrinter)
{
    TF_Faturamento *f = Abre();
    Faixa(10, 11, QStringLiteral("M"), 0, 500);
    dialogs.expectMessage(QStringLiteral("Não há boletos a serem impressos !")).withType(mtInformation);
    click(QStringLiteral("b_imprime_boleto"), f);
    Faixa(12, 13, QStringLiteral("M"), 341, 500);
    dialogs.expectMessage(QStringLiteral("Não há boletos a serem impressos para este banco!")).withType(mtError);
    click(QStringLiteral("b_imprime_boleto"), f);

    // Pre-printed form: the open titles, numbered from the typed first boleto.
    Faixa(12, 13, QStringLiteral("M"), 0, 500);
    click(QStringLiteral("b_imprime_boleto"), f);
    EXPECT_EQ(BoletosFormulario, (QStringList{QStringLiteral("1-1#500"), QStringLiteral("2-1#500")}));

    // A bank without a usable layout.
    sql("UPDATE erp_fin.banco SET procedure_imprime_boleto = 'ex_nao_existe' WHERE codigo_banco = 237");
    Faixa(12, 13, QStringLiteral("M"), 237, 500);
    dialogs.expectMessage(QStringLiteral("Não foi possível executar a impressão de boletos do banco"))
        .withCaption(QStringLiteral("Erro na impressão"));
    click(QStringLiteral("b_imprime_boleto"), f);
    EXPECT_EQ(BoletosFormulario.size(), 2);

    // Laser: our-numbers drawn from the account's range, one page per title, sent to the printer;
    // an abatement instruction of the title shows when the company prints abatements.
    sql("DELETE FROM erp_fin.instrucao_titulo WHERE sequencial_titulo_receber = 7001");
    sql("DELETE FROM erp_fin.instrucao_cobranca WHERE codigo_instrucao_cobranca = 901");
    sql("INSERT INTO erp_fin.instrucao_cobranca (codigo_instrucao_cobranca, descricao, tipo_complemento, campo_modificacao) "
        "VALUES (901, 'Abatimento', 'N', 'A')");
    sql("INSERT INTO erp_fin.instrucao_titulo (sequencial_instrucao_receber, sequencial_titulo_receber, codigo_instrucao_cobranca, "
        "complemento) VALUES (9901, 7001, 901, ' 12,5 ')");
    sql("UPDATE erp_ven.parametros SET desconto_abatimento_boleto = 1 WHERE codigo_empresa = 1");
    sql("UPDATE erp_fin.conta_corrente SET imprime_sacador_avalista = 1, sacador_avalista = 'Cerealista Garantia'");
    f->combo_empresasChange(nullptr);
    Faixa(12, 13, QStringLiteral("L"), 237);
    click(QStringLiteral("b_imprime_boleto"), f);
    EXPECT_EQ(sql("SELECT string_agg(numero_titulo_banco, ',' ORDER BY sequencial_titulo_receber) FROM erp_fin.titulo_receber "
                  "WHERE sequencial_titulo_receber IN (7001, 7002)").toString(), QStringLiteral("1,2"));
    EXPECT_TRUE(sql("SELECT numero_titulo_banco FROM erp_fin.titulo_receber WHERE sequencial_titulo_receber = 7003").isNull())
        << "a settled title gets no boleto";
    ASSERT_EQ(lancador.impressos, QStringList{f->UltimoArquivoBoletos});
    const QString texto = TextoPdf(f->UltimoArquivoBoletos);
    EXPECT_EQ(texto.count(QStringLiteral("Açougue Central")), 4) << "payer on receipt and slip of two boletos\n" << texto.toStdString();
    EXPECT_EQ(texto.count(QStringLiteral("12,50")), 1) << "the abatement box of the title that has it\n" << texto.toStdString();
    EXPECT_EQ(texto.count(QStringLiteral("Cerealista Garantia")), 2) << "the drawer on each slip";
    for (const char *esperado : {"237-2", "150,25", "99,90", "Pagável em qualquer banco", "Alimentos Sul Cobrança"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(esperado))) << esperado;
}

// The desk's current load list with a marchant order (its sales agent is the client itself, of a
// commission type of composition 'R') prints its laser boletos with each invoice's number and
// total in place of the title's, as a distributed one does.
TEST_F(DeskPrintTest, LaserBoletosOfAMarchantLoadListCarryTheInvoicesNumberAndTotal)
{
    sql("DELETE FROM erp_fin.representante WHERE codigo_representante = 70;"
        " DELETE FROM erp_fin.tipo_comissao WHERE id_tipo_comissao = 7;"
        " INSERT INTO erp_fin.tipo_comissao (id_tipo_comissao, descricao, composicao) VALUES (7, 'Marchant', 'R');"
        " INSERT INTO erp_fin.representante (codigo_representante, razao_social, codigo_entidade, id_tipo_comissao)"
        " VALUES (70, 'Marchant Um', 700, 7);"
        " UPDATE erp_ven.pedido SET codigo_representante = 70, codigo_entidade_cliente = 700 WHERE sequencial_pedido = 170;"
        " UPDATE erp_mat.nota_saida SET valor_total = 300.40 WHERE sequencial_nota_saida = 9001;"
        " UPDATE erp_mat.nota_saida SET valor_total = 120.70 WHERE sequencial_nota_saida = 9002");
    TF_Faturamento *f = Abre();
    TodosEstados(f, true, true, true, true);
    ASSERT_TRUE(f->Q_Romaneio->Locate(QStringLiteral("SEQUENCIAL_ROMANEIO"), 17));
    EXPECT_EQ(f->Q_Romaneio->FieldByName(QStringLiteral("MARCHANT"))->AsInteger(), 1);
    Faixa(12, 13, QStringLiteral("L"), 237);
    click(QStringLiteral("b_imprime_boleto"), f);
    ASSERT_EQ(lancador.impressos, QStringList{f->UltimoArquivoBoletos});
    const QString texto = TextoPdf(f->UltimoArquivoBoletos);
    // The open titles 7001 (invoice 9001) and 7002 (invoice 9002): the invoices' totals.
    for (const char *esperado : {"300,40", "120,70"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(esperado))) << esperado << "\n" << texto.toStdString();
    for (const char *titulo : {"150,25", "99,90"})
        EXPECT_FALSE(texto.contains(QString::fromUtf8(titulo))) << titulo;
}

// A title whose data do not fit its bank stops the laser run: the boletos made before it still
// reach the printer with their our-numbers kept, and the error is shown.
TEST_F(DeskPrintTest, LaserRunStoppedByATitlePrintsTheBoletosMadeBeforeIt)
{
    sql("DELETE FROM erp_fin.conta_corrente WHERE sequencial_conta_corrente = 51");
    sql("INSERT INTO erp_fin.conta_corrente (sequencial_conta_corrente, numero_conta, digito, codigo_banco, codigo_agencia, "
        "carteira_cobranca, nosso_numero_ini, nosso_numero_fim) VALUES (51, '1234567', '8', 237, '123456', '09', 1, 99999)");
    sql("UPDATE erp_fin.titulo_receber SET sequencial_conta_corrente = 51 WHERE sequencial_titulo_receber = 7002");
    sql("UPDATE erp_fin.banco SET tipo_numeracao_boleto = 'C' WHERE codigo_banco = 237");  // numbered per account
    TF_Faturamento *f = Abre();
    Faixa(12, 13, QStringLiteral("L"), 237);
    dialogs.expectMessage(QStringLiteral("Agência com mais de 4 dígitos"));
    click(QStringLiteral("b_imprime_boleto"), f);
    ASSERT_EQ(lancador.impressos.size(), 1);
    const QString texto = TextoPdf(lancador.impressos.first());
    EXPECT_TRUE(texto.contains(QStringLiteral("150,25")));
    EXPECT_FALSE(texto.contains(QStringLiteral("99,90")));
    EXPECT_EQ(sql("SELECT string_agg(sequencial_titulo_receber || ':' || numero_titulo_banco, ',' ORDER BY 1) FROM "
                  "erp_fin.titulo_receber WHERE sequencial_titulo_receber IN (7001, 7002)").toString(),
              QStringLiteral("7001:1,7002:1")) << "each account draws from its own range; both numbers kept";
}

// A title whose account has a wallet its bank refuses (Bradesco's is two digits: "109" is none of
// its wallets) stops the laser run before an our-number is drawn for it: the title keeps none and
// its account's counter does not move; the boleto made before it still reaches the printer.
TEST_F(DeskPrintTest, LaserRunRefusesAWalletBeforeDrawingItsOurNumber)
{
    sql("DELETE FROM erp_fin.conta_corrente WHERE sequencial_conta_corrente = 51");
    sql("INSERT INTO erp_fin.conta_corrente (sequencial_conta_corrente, numero_conta, digito, codigo_banco, codigo_agencia, "
        "carteira_cobranca, nosso_numero_ini, nosso_numero_fim, numero_boleto) VALUES (51, '1234567', '8', 237, '1234', '109', "
        "1, 99999, 699)");
    sql("UPDATE erp_fin.titulo_receber SET sequencial_conta_corrente = 51 WHERE sequencial_titulo_receber = 7002");
    sql("UPDATE erp_fin.banco SET tipo_numeracao_boleto = 'C' WHERE codigo_banco = 237");  // numbered per account
    TF_Faturamento *f = Abre();
    Faixa(12, 13, QStringLiteral("L"), 237);
    dialogs.expectMessage(QStringLiteral("A Carteira \"109\" da conta de cobrança do banco 237 não é uma carteira de boleto: o "
                                         "código de barras deste banco leva a carteira com dois dígitos. Corrija a Carteira "
                                         "da conta: o boleto não foi gerado."));
    click(QStringLiteral("b_imprime_boleto"), f);
    dialogs.verify();
    ASSERT_EQ(lancador.impressos.size(), 1);
    EXPECT_TRUE(TextoPdf(lancador.impressos.first()).contains(QStringLiteral("150,25")));
    EXPECT_EQ(sql("SELECT string_agg(sequencial_titulo_receber || ':' || coalesce(numero_titulo_banco, '-'), ',' "
                  "ORDER BY sequencial_titulo_receber) "
                  "FROM erp_fin.titulo_receber WHERE sequencial_titulo_receber IN (7001, 7002)").toString(),
              QStringLiteral("7001:1,7002:-"));
    EXPECT_EQ(sql("SELECT numero_boleto FROM erp_fin.conta_corrente WHERE sequencial_conta_corrente = 51").toInt(), 699)
        << "the counter is where it was";
}

// The delivery order of the range's invoices: one section per load list and client, with the
// items, the declaration and the signature lines, in the preview.
TEST_F(DeskPrintTest, DeliveryOrderListsTheItemsOfTheRangeInThePreview)
{
    sql("DELETE FROM erp_ven.item_saida_produto");
    sql("DELETE FROM erp_ven.produto WHERE sequencial_produto IN (801, 802)");
    sql("UPDATE erp_fis.empresa SET ramo_atividade = 'AGRI', cnpj = '11222333000181', cidade = 'Chapecó', uf = 'SC' "
        "WHERE codigo_empresa = 1");
    sql("INSERT INTO erp_ven.produto (sequencial_produto, codigo_produto, nome, codigo_unidade_medida, inf_peso_bruto_fecha_romaneio, "
        "romaneio_composicao) VALUES (801, '801', 'Adubo NPK 10-10-10', 'SC', 0, 0), (802, '802', 'Semente de Milho', 'KG', 0, 0)");
    sql("INSERT INTO erp_ven.item_saida_produto (id_item_saida_produto, sequencial_nota_saida, sequencial_produto, quantidade) "
        "VALUES (1, 9001, 801, 40), (2, 9001, 802, 1250), (3, 9002, 801, 5)");
    sql("UPDATE erp_mat.nota_saida SET codigo_cliente = 7");
    sql("UPDATE erp_ven.romaneio SET data_saida = DATE '2026-03-05', placa_veiculo = 'ABC1D23', codigo_motorista = NULL, "
        "nome_motorista = 'Motorista Avulso' WHERE sequencial_romaneio = 12");
    // The first invoice goes to the client's rural property: its address and the way there print.
    sql("UPDATE erp_fis.empresa SET fone = '(49) 3322-1100', fax = '(49) 3322-1101' WHERE codigo_empresa = 1");
    sql("UPDATE erp_fin.cliente SET fone = '(49) 99988-7766' WHERE codigo_cliente = 7");
    sql("INSERT INTO erp_coop.propriedade_rural (id_propriedade_rural, endereco, cidade, cep, uf, nome, complemento) VALUES "
        "(9901, 'Linha Barra Grande', 'Xaxim', '89825-000', 'SC', 'Sítio Boa Vista', 'BR-282 km 5, entrada à direita')");
    sql("UPDATE erp_mat.nota_saida SET id_propriedade_rural = 9901 WHERE sequencial_nota_saida = 9001");
    TF_Faturamento *f = Abre();
    EXPECT_TRUE(f->b_ordem_entrega->isVisibleTo(f)) << "shown for agricultural companies";

    auto faixa = [&](int inicial, int final_) {
        dialogs.expectModal<TF_Faturamento_Impressao_Parametros>([=](TF_Faturamento_Impressao_Parametros &d) {
            EXPECT_FALSE(d.boleto_1->isVisibleTo(&d));
            d.Romaneio_Inicial->SetValue(inicial);
            d.Romaneio_Final->SetValue(final_);
            d.B_OKClick(nullptr);
        });
    };
    faixa(10, 11);
    dialogs.expectMessage(QStringLiteral("Não há ordens de entrega a serem impressas !")).withType(mtInformation);
    click(QStringLiteral("b_ordem_entrega"), f);

    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("ordem.pdf"));
    int paginas = 0;
    faixa(12, 13);
    dialogs.expectModal<TF_Preview>([&](TF_Preview &p) {
        paginas = p.QuantidadePaginas();
        erp::relatorio::GravaPDF(*p.Relatorio(), pdf);
        p.B_SairClick(nullptr);
    });
    click(QStringLiteral("b_ordem_entrega"), f);
    EXPECT_EQ(paginas, 2) << "one delivery order per load list";
    const QString texto = TextoPdf(pdf).simplified();
    for (const char *esperado : {"Ordem de Entrega", "Nº 12", "05/03/2026", "11.222.333/0001-81", "Cliente: Açougue Central",
                                 "Placa: ABC1D23", "Adubo NPK 10-10-10", "1.250", "Semente de Milho",
                                 "Declaro para os devidos", "que retirei os produtos acima discriminados em perfeito estado e condições de uso.",
                                 "Responsável pela Entrega", "Nº 13",
                                 "Fone: (49) 3322-1100", "Fax: (49) 3322-1101", "Fone: (49) 99988-7766",
                                 "Endereço: Linha Barra Grande", "Xaxim", "89825-000",
                                 "Itinerário: BR-282 km 5, entrada à direita", "Motorista Avulso"})
        EXPECT_TRUE(texto.contains(QString::fromUtf8(esperado))) << esperado << "\n" << texto.toStdString();
}

}  // namespace

namespace {

// A dashboard tile lists the invoices of its state; "Exibir Notas" brings their load lists and
// period onto the desk.
TEST_F(DeskTest, DashboardTilesListTheirInvoicesAndBringTheLoadListsToTheDesk)
{
    sql("DELETE FROM erp_nfe.nota_fiscal WHERE id_nota_fiscal BETWEEN 99201 AND 99209");
    sql("INSERT INTO erp_nfe.nota_fiscal (id_nota_fiscal, situacao, forma_emissao) VALUES "
        "(99201, 'A', 1), (99202, 'P', 2), (99203, 'P', 2), (99204, 'C', 2), (99205, 'D', 1)");
    sql("INSERT INTO erp_mat.nota_saida (sequencial_nota_saida, codigo_empresa, sequencial_pedido, situacao, nota_saida, "
        "origem, sequencial_romaneio, data_saida, id_nota_fiscal) VALUES "
        "(9201, 1, 120, 'I', 201, 'A', 12, current_date, 99201), (9202, 1, 130, 'G', 202, 'A', 13, current_date, 99202), "
        "(9203, 1, 180, 'G', 203, 'A', 18, current_date - 4, 99203), (9204, 1, 130, 'C', 204, 'A', 13, current_date, 99204), "
        "(9205, 2, 140, 'G', 205, 'A', 14, current_date, 99205)");
    // Model: the document's own, else its order category's; a redelivery document says "Sim".
    sql("INSERT INTO erp_fis.modelo_documento_efd (id_modelo_documento_efd, codigo, descricao) VALUES "
        "(99255, '55', 'NF-e'), (99265, '65', 'NFC-e') ON CONFLICT DO NOTHING");
    sql("INSERT INTO erp_ven.categoria_pedido (sequencial_categoria_pedido, descricao, id_modelo_documento_efd) "
        "VALUES (99201, 'Venda NF-e', 99255)");
    sql("UPDATE erp_ven.pedido SET sequencial_categoria_pedido = 99201 WHERE sequencial_pedido IN (120, 130)");
    sql("UPDATE erp_nfe.nota_fiscal SET id_modelo_documento_efd = 99265, reentrega = 1 WHERE id_nota_fiscal = 99202");
    sql("UPDATE erp_ven.parametros SET ativar_controle_dt_faturamento = 1 WHERE codigo_empresa = 1");
    TF_Faturamento *f = Abre();
    QStringList colunas;
    auto lista = [&](const char *estado) {
        QStringList documentos;
        colunas.clear();
        dialogs.expectModal<TF_DocumentosInconsistentes>([&](TF_DocumentosInconsistentes &d) {
            EXPECT_EQ(d.B_Localiza->Caption(), QStringLiteral("Exibir Notas"));
            for (d.Q_DocumentosInconsistentes->First(); !d.Q_DocumentosInconsistentes->Eof(); d.Q_DocumentosInconsistentes->Next()) {
                TQuery *q = d.Q_DocumentosInconsistentes;
                documentos << q->FieldByName(QStringLiteral("NUMERO_DOCUMENTO"))->AsString();
                colunas << q->FieldByName(QStringLiteral("MODELO"))->AsString() + QLatin1Char('/') +
                               q->FieldByName(QStringLiteral("REENTREGA"))->AsString();
            }
            d.SetModalResult(mrCancel);
        });
        f->MostraDocumentosPainel(QString::fromLatin1(estado));
        return documentos.join(QLatin1Char(','));
    };
    EXPECT_EQ(lista("A"), QStringLiteral("201"));
    EXPECT_EQ(colunas.join(QLatin1Char(',')), QString::fromUtf8("55/Não")) << "the category's model";
    EXPECT_EQ(lista("F"), QStringLiteral("201")) << "every normal emission of the day";
    EXPECT_EQ(lista("CO"), QStringLiteral("202"));
    EXPECT_EQ(colunas.join(QLatin1Char(',')), QStringLiteral("65/Sim")) << "the document's own model";
    EXPECT_EQ(lista("COA"), QStringLiteral("203")) << "contingency still processing from an earlier day";
    for (const char *vazio : {"C", "DI"}) {
        dialogs.expectMessage(QStringLiteral("Sem dados para exibir!")).withType(mtInformation);
        EXPECT_THROW(f->MostraDocumentosPainel(QString::fromLatin1(vazio)), EAbort);
    }
    EXPECT_EQ(f->DBTXT_Canceladas->Caption(), QStringLiteral("1")) << "counted, though not listed";
    // each tile says what a click lists; the invoiced count's number alone carries no hint
    const struct { TLabel *numero; const char *dica; } dicas[] = {
        {f->DBTXT_Faturadas, "Clique aqui para visualizar as notas Faturadas"},
        {f->DBTXT_Autorizadas, "Clique aqui para visualizar as notas Autorizadas"},
        {f->DBTXT_Digitacao, "Clique aqui para visualizar as notas em Digitação"},
        {f->DBTXT_Processamento, "Clique aqui para visualizar as notas em Processamento"},
        {f->DBTXT_Contingencia, "Clique aqui para visualizar as notas em Contingência"},
        {f->DBTXT_Anteriores, "Clique aqui para visualizar as Contingências Anteriores"},
        {f->DBTXT_Denegadas, "Clique aqui para visualizar as notas Denegadas"},
        {f->DBTXT_Canceladas, "Clique aqui para visualizar as notas Canceladas"}};
    for (const auto &d : dicas) {
        auto *legenda = f->findChild<TLabel *>(QStringLiteral("lbl_") + d.numero->objectName());
        ASSERT_NE(legenda, nullptr) << d.dica;
        EXPECT_EQ(legenda->Hint(), QString::fromUtf8(d.dica));
        EXPECT_EQ(d.numero->Hint(), d.numero == f->DBTXT_Faturadas ? QString() : QString::fromUtf8(d.dica));
    }
    EXPECT_EQ(f->btnAtualizar->Hint(), QStringLiteral("Atualiza Controle Data Faturamento"));

    // "Exibir Notas": key list 99 and the load lists' period on the desk, every state ticked.
    f->cbPendentes->SetChecked(false);
    dialogs.expectModal<TF_DocumentosInconsistentes>([&](TF_DocumentosInconsistentes &d) { d.B_LocalizaClick(nullptr); });
    f->MostraDocumentosPainel(QStringLiteral("COA"));
    EXPECT_EQ(Local("SELECT string_agg(numero::text, ',') FROM erp.clausula_in WHERE chave = 99").toString(), QStringLiteral("18"));
    EXPECT_TRUE(f->cbPendentes->Checked());
    EXPECT_EQ(f->exibindoNotasPaineis, 1);
    EXPECT_EQ(DateTimeToQDate(f->DataInicial->Date()), sql("SELECT current_date - 5").toDate());
    EXPECT_TRUE(f->Q_Romaneio->Locate(QStringLiteral("SEQUENCIAL_ROMANEIO"), 18)) << "the earlier load list is on the desk";

    // "<Todas>": no company, nothing to list.
    f->SelecionaEmpresa(0);
    dialogs.expectMessage(QStringLiteral("Sem dados para exibir!"));
    EXPECT_THROW(f->MostraDocumentosPainel(QStringLiteral("A")), EAbort);
}

}  // namespace

namespace {

// A boleto of the correspondent bank "320" names the title's company (read as 3 and 4 for 1 and 2
// under METODO_E) as beneficiary, with its CNPJ and address; other banks keep the account's.
TEST_F(DeskTest, ABoletoOfTheCorrespondentBank320NamesTheCompanyAsBeneficiary)
{
    sql("UPDATE erp_fis.empresa SET razao_social = 'Alimentos Sul', cnpj = '11222333000181', endereco = 'Rua A, 1',"
        " cep = '89800-000', bairro = 'Centro', cidade = 'Chapecó', uf = 'SC' WHERE codigo_empresa = 1");
    sql("DELETE FROM erp_fis.empresa WHERE codigo_empresa = 3;"
        " INSERT INTO erp_fis.empresa (codigo_empresa, razao_social, cnpj) VALUES (3, 'Filial Três', '44555666000177')");
    faturamento::RegrasBoletoLaser regras;
    auto titulo = [](const char *banco) {
        faturamento::TituloBoletoLaser t;
        t.empresaLocal = 1;
        t.nomeCedente = QStringLiteral("Nome da Conta");
        t.bancoCorrespondente = QString::fromLatin1(banco);
        return t;
    };
    faturamento::TituloBoletoLaser t = titulo("320");
    faturamento::DadosCedenteCorrespondente(t, regras);
    EXPECT_EQ(t.nomeCedente, QStringLiteral("Alimentos Sul"));
    EXPECT_EQ(t.cnpjCedente, QStringLiteral("11222333000181"));
    EXPECT_EQ(t.enderecoCedente, QString::fromUtf8("Rua A, 1 - 89800000 - Centro - Chapecó/SC"));

    regras.metodoFaturamento = QStringLiteral("METODO_E");
    t = titulo("320");
    faturamento::DadosCedenteCorrespondente(t, regras);
    EXPECT_EQ(t.nomeCedente, QString::fromUtf8("Filial Três"));

    t = titulo("237");
    faturamento::DadosCedenteCorrespondente(t, regras);
    EXPECT_EQ(t.nomeCedente, QStringLiteral("Nome da Conta"));
    EXPECT_TRUE(t.enderecoCedente.isEmpty());
}

}  // namespace
